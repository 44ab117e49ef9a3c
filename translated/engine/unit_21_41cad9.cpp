// Unit 21: guest 0041CAD9h-0041DF9Dh (engine core).
//
// The unit holds all its routines: the end of unit 20's scripted finish
// (its first address), the leap and spawn finishing moves with their walk-in
// entries, the spawn's effect chain and falling object processes and the
// tremble it imposes on the opponent, and walk_to_opponent_distance
// (0041CAD9h-0041D0DAh); the fighter actions 0309h and 2Bh with the process of the
// 0309h move's second chain, and the small services script_seek_last,
// voice_alternate_116_73, fighter_stop_and_face and read_player_buttons
// (0041D0DAh-0041D4A8h); the cooperative process scheduler with the frame
// step (0041D4A8h-0041D704h); the palette module (0041D704h-0041D984h): 24
// palette slots placed in the 256 DAC registers, a ring of queued colour
// ranges and the colour upload during vertical retrace; the reaction stubs
// that attack_check_hit calls in the attacker's process, with
// replace_opponent_helpers, the bounce reaction and its bouncing object,
// fighter_action_0503, the word history at PlayerRecord +58h,
// fighter_check_edge_throw, action_sound_111_115 and the first part of
// reaction_take_projectile, which goes on in unit 22 (0041D984h-0041DF9Dh).
//
// A process_create that finds the pool empty returns 0: the stores into the
// new record at 0041CAFCh are then skipped and the flow goes on.
//
// Calls between the routines of the moves and reactions go through the
// dispatch loop (as calls out of the unit do), so that each routine can be
// replaced on its own. Resume addresses that other processes compare are the
// guest's own:
// 0041D105h (the last sleep of the 0309h move) and 0041D399h (the hold loop
// of the 2Bh move).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Scheduler variables --------------------------------------------------
// ProcessRecord (172 bytes): +00 next, +04 id, +06 signed wait counter,
// +08 saved EBP, +0C/+10/+14 saved engine registers, +18 saved EDI,
// +1C resume address, +54 flags; the data stack grows down from +ACh.
constexpr uint32_t FRAME_STAT_LAST = 0x00556414u;
constexpr uint32_t FRAME_STAT_AVERAGE = 0x00556418u;
constexpr uint32_t PROCESS_POOL = 0x0055641Cu;
constexpr uint32_t PROCESS_RECORD_SIZE = 172;

// Engine registers, saved per process.


// ---- Palette variables -----------------------------------------------------
// PaletteSlot (8 bytes): +0 Palette address, +4 reference count, +6 first
// DAC register. PaletteQueue entry (8 bytes): +0 first colour word, +4 first
// register, +6 number of colours.
constexpr uint32_t SLOT_COUNT_FIELD = 0x005443ACu;
constexpr uint32_t PALETTE_QUEUE = 0x0055A750u;
constexpr uint32_t PALETTE_QUEUE_END = 0x0055A850u;
constexpr uint32_t PALETTE_QUEUE_READ = 0x0055A850u;
constexpr uint32_t PALETTE_QUEUE_WRITE = 0x0055A854u;
constexpr uint32_t PALETTE_PENDING = 0x0055A858u;

// VGA ports.
constexpr uint32_t VGA_INPUT_STATUS = 0x03DAu;
constexpr uint32_t DAC_WRITE_INDEX = 0x03C8u;
constexpr uint32_t DAC_DATA = 0x03C9u;

// ---- Routines of other units --------------------------------------------------
constexpr uint32_t PRESENT_BACK_BUFFER = 0x004067D0u;
constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t DISPLAY_LISTS_SORT = 0x00411111u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t WAIT_TICK = 0x0041688Fu;

// 15-bit colour to the three 6-bit DAC components: 5-bit c becomes 2c + 1.
inline uint32_t dac_red(uint32_t colour) { return ((colour >> 9) & 0x3Fu) | 1u; }
inline uint32_t dac_green(uint32_t colour) { return ((colour >> 4) & 0x3Fu) | 1u; }
inline uint32_t dac_blue(uint32_t colour) { return ((colour << 1) & 0x3Fu) | 1u; }

inline void dac_out(uint32_t value) {
  set_low8(EAX, value);
  port_out(reg[EDX] & 0xFFFFu, value & 0xFFu, 1);
}

// The engine registers saved into a record (through EDX, which ends holding
// script_reg) and restored from it.
inline void save_process_state(uint32_t record) {
  reg[EDX] = ds_read32(AUX_REG_5C);
  ds_write32(record + 0x0C, reg[EDX]);
  reg[EDX] = ds_read32(AUX_REG_58);
  ds_write32(record + 0x10, reg[EDX]);
  reg[EDX] = ds_read32(SCRIPT_REG);
  ds_write32(record + 0x14, reg[EDX]);
  ds_write32(record + 0x18, reg[EDI]);
}

// ---- Fighter moves and reactions ------------------------------------------------
constexpr uint32_t OBJECT_DESC_PTR = ENGINE_TEMP_60;
constexpr uint32_t HIT_FLAG = ENGINE_TEMP_6C;
constexpr uint32_t PLAYER1_WORDS_58 = 0x00524C20u;
constexpr uint32_t PLAYER2_WORDS_58 = 0x00524C84u;
constexpr uint32_t INPUT_STAMPS_309 = MOVE_STAMPS_F4;

constexpr uint32_t BOUNCE_PALETTES = KIND_PALETTES;
constexpr uint32_t DUST_DESC = PARTICLE_DESC;
constexpr uint32_t DUST_IMAGE = 0x0051BC04u;
constexpr uint32_t BOUNCING_OBJECT_DESC = 0x00511522u;
constexpr uint32_t PROJECTILE_SCRIPTS = 0x00511532u;
constexpr uint32_t HIT_ROUTINES_0503 = 0x005115C0u;

// Resume addresses that other processes compare.
constexpr uint32_t ACTION_0309_FINAL_SLEEP_RESUME = 0x0041D105u;
constexpr uint32_t HOLD_LOOP_SLEEP_RESUME = 0x0041D399u;

// Routines of this unit.
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t FIGHTER_ACTION_0309 = 0x0041D10Au;
constexpr uint32_t KIND2_CHAIN_PROCESS = 0x0041D240u;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t REPLACE_OPPONENT_HELPERS = 0x0041D984u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t BOUNCING_OBJECT_PROCESS = 0x0041D9EEu;
constexpr uint32_t BOUNCE_ONCE = 0x0041DB46u;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t PLAYER_WORDS_58 = 0x0041DDB6u;
constexpr uint32_t EDGE_THROW = 0x0041DE02u;

// Routines of other units.
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t KIND_TABLE_CALL = 0x00409C99u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t FIGHTER_OBJECT_CREATE_KIND2 = 0x0040A004u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t STORE_GROUND_Y = 0x0040A7D7u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_B = 0x0040B8F2u;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t FIGHTER_IS_AIRBORNE = 0x0040BAC6u;
constexpr uint32_t EFFECT_PROCESS_40F466 = 0x0040F466u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t CAPTURE_VICTIM_FINAL_SHAKES = 0x0041B01Bu;
constexpr uint32_t KIND_JUMP_50EE80 = 0x0041875Cu;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_RANDOM_2_FROM_14 = 0x004187C0u;
constexpr uint32_t SOUND_RANDOM_4_FROM_0 = 0x0041882Eu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_SCREEN_EDGE_DISTANCE = 0x00419120u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t STORE_INPUT_STAMP = 0x0041A148u;
constexpr uint32_t MOVE_CHAIN_PAIR_SLEEP_2 = 0x0041DFCCu;
constexpr uint32_t LINK_RETREAT = 0x0041E142u;
constexpr uint32_t LINK_FOLLOW_DISTANCE = 0x0041E17Au;
constexpr uint32_t EDGE_THROW_VICTIM = 0x0041F80Fu;
constexpr uint32_t KNOCKDOWN_FALL_LANDING = 0x0041F934u;
constexpr uint32_t HOLD_RELEASE_RECOVER = 0x0041F9F5u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;

// ---- Finishing moves and the walk to a distance ---------------------------------
constexpr uint32_t EFFECT_CHAIN_LIST = 0x0050B1A0u;
constexpr uint32_t EFFECT_CHAIN_SCRIPT = 0x0050B1ACu;
constexpr uint32_t SPAWN_CHAIN_LIST = 0x0050B284u;
constexpr uint32_t FALLING_OBJECT_SCRIPT = 0x0050B204u;
constexpr uint32_t VICTIM_SHIFT_TABLE = 0x0050F384u;  // a word per kind
constexpr uint32_t FALLING_OBJECT_DESC = 0x0050F394u;
constexpr uint32_t FALLING_OBJECT_IMAGE = 0x0051BC7Cu;

// Routines of this unit.
constexpr uint32_t FINISHING_MOVE_LEAP = 0x0041CB31u;
constexpr uint32_t ENTER_41B336_WITH_1 = 0x0041CCCCu;
constexpr uint32_t STEP_AUX_CHAIN_SLEEP_10 = 0x0041CE31u;
constexpr uint32_t EFFECT_CHAIN_PROCESS = 0x0041CE4Eu;
constexpr uint32_t VICTIM_TREMBLE_AND_FALL = 0x0041CEA0u;
constexpr uint32_t CHAIN_SHIFT_SLEEP_4 = 0x0041CF90u;
constexpr uint32_t FALLING_OBJECT_PROCESS = 0x0041CFA7u;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;

// Routines of other units.
constexpr uint32_t FIGHTER_START_WALK_FORWARD = 0x0040811Au;
constexpr uint32_t KIND_TABLE_WORD = 0x00409C8Au;
constexpr uint32_t SHAKE_PROCESS_EF4B = 0x0040EF4Bu;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;
constexpr uint32_t FINISHING_MOVE_END_SOUND = 0x0041CA03u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t HIT_REACTION_7_SCRIPT_51 = 0x0041F67Du;

inline bool carry() { return unit_lazy_cf() != 0; }
inline bool zero_flag() { return (unit_materialize_eflags() & 0x40u) != 0; }

// script n: script_reg = n before script_select_for_kind.
inline void set_script(uint32_t n) { ds_write32(SCRIPT_REG, n); }
// sleep n: AX = passes to wait.
inline void set_wait(uint32_t n) { set_low16(EAX, n); }
// create i at s: process_create's arguments.
inline void set_spawn(uint32_t start, uint32_t id) {
  reg[EDX] = start;
  reg[EBX] = id;
}
// fall d, s, g: object_fall_loop's arguments, no per-tick routine.
inline void set_fall(uint32_t delay, uint32_t speed, uint32_t gravity) {
  reg[EAX] = delay;
  reg[EBX] = speed;
  ds_write32(AUX_REG_58, gravity);
  ds_write32(ENGINE_TEMP_4C, 0);
}
inline void or16(uint32_t address, uint32_t bits) {
  ds_write16(address, guest_logic(ds_read16(address) | bits, 2));
}
// DEC of a loop counter kept in an engine register; returns the new value.
inline uint32_t count_down(uint32_t variable) {
  const uint32_t n = guest_dec(ds_read32(variable), 4);
  ds_write32(variable, n);
  return n;
}
// TEST dword [address], -1: true when it is 0.
inline bool dword_is_zero(uint32_t address) { return guest_logic(ds_read32(address), 4) == 0; }
// The absolute value of a signed difference (the NEG of a negative one).
inline uint32_t absolute(uint32_t d) { return (d & 0x80000000u) ? guest_neg(d, 4) : d; }

}  // namespace

TRANSLATED_UNIT(chunk_41cad9, 0x0041CAD9u, 0x0041DF9Du)

  // ==== The end of unit 20's scripted finish: a shake aimed at the opponent ====
  case 0x0041cad9:
    set_wait(24);
    CALL_OUT(PROCESS_SLEEP, 0x0041CAE3u);
  case 0x0041cae3:
    reg[EAX] = 7;
    CALL_OUT(SOUND_EFFECT, 0x0041CAEDu);
  case 0x0041caed:
    set_spawn(SHAKE_PROCESS_EF4B, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041CAFCu);
  case 0x0041cafc:
    reg[EBX] = ds_read32(reg[ESI] + 0x30);
    reg[EDX] = ds_read16(reg[EBX] + 4);  // the opponent's process id
    // An empty pool: no record to fill.
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 0x24, reg[EDX]);
      ds_write32(reg[EAX] + 0x10, reg[EDI]);  // its saved aux_reg_58
    }
    set_wait(64);
    CALL_OUT(PROCESS_SLEEP, 0x0041CB13u);
  case 0x0041cb13:
    return CAPTURE_VICTIM_FINAL_SHAKES;

  // ==== finishing_move_leap_walk_in: to 128 pixels first ====
  case 0x0041cb18:
    ds_write32(AUX_REG_5C, 0x80u);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, FINISHING_MOVE_LEAP);

  // ==== finishing_move_leap: a leap onto the opponent, a second blow, idle ====
  case 0x0041cb31:
    reg[EAX] = 0;
    EBP_CALL_OUT(FINISHING_MOVE_PRELUDE, 0x0041CB42u);
  case 0x0041cb42:
    reg[EAX] = 54;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041CB4Cu);
  case 0x0041cb4c:
    set_script(66);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CB5Bu);
  case 0x0041cb5b:
    reg[EAX] = 0x66666u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x0041CB65u);
  case 0x0041cb65:
    set_fall(4, 0xFFFB5000u, 0x7D00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041CB92u);
  case 0x0041cb92:
    reg[EAX] = 17;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0041CB9Cu);
  case 0x0041cb9c:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041CBA1u);
  case 0x0041cba1:
    if (!carry()) GOTO_ENTRY(0x0041CC89u);
    [[fallthrough]];
  case 0x0041cba7:
    ds_write8(FINISH_FLAG, 1);
    set_wait(4);
    CALL_OUT(PROCESS_SLEEP, 0x0041CBB8u);
  case 0x0041cbb8:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CBD3u);
  case 0x0041cbd3:
    reg[EDX] = HIT_REACTION_7_SCRIPT_51;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041CBDDu);
  case 0x0041cbdd:
    set_wait(8);
    CALL_OUT(PROCESS_SLEEP, 0x0041CBE7u);
  case 0x0041cbe7:
    set_script(7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CBF6u);
  case 0x0041cbf6:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CC0Au);
  case 0x0041cc0a:
    set_wait(8);
    CALL_OUT(PROCESS_SLEEP, 0x0041CC14u);
  case 0x0041cc14:
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041CC19u);
  case 0x0041cc19:
    set_script(10);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CC28u);
  case 0x0041cc28:
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041CC32u);
  case 0x0041cc32:
    reg[EAX] = 3;
    reg[EBX] = 0x107u;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x0041CC4Bu);
  case 0x0041cc4b:
    reg[EAX] = 16;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0041CC55u);
  case 0x0041cc55:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041CC5Au);
  case 0x0041cc5a:
    reg[EAX] = 3;
    if (!carry()) GOTO_ENTRY(0x0041CC6Bu);
    [[fallthrough]];
  case 0x0041cc61:
    CALL_OUT(FINISHING_MOVE_END_SOUND, 0x0041CC66u);
  case 0x0041cc66:
    reg[EAX] = 24;
    [[fallthrough]];
  case 0x0041cc6b:  // 3 passes after a miss, 24 after a hit
    CALL_OUT(PROCESS_SLEEP, 0x0041CC70u);
  case 0x0041cc70:
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CC84u);
  case 0x0041cc84:
    return FIGHTER_IDLE;
  case 0x0041cc89:  // the leap missed: down to the ground line
    CALL_OUT(OBJECT_STOP, 0x0041CC8Eu);
  case 0x0041cc8e:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041CC93u);
  case 0x0041cc93:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CCAEu);
  case 0x0041ccae:
    return FIGHTER_IDLE;

  // ==== finishing_move_spawn_walk_in: to 76 pixels first ====
  case 0x0041ccb3:
    ds_write32(AUX_REG_5C, 0x4Cu);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, ENTER_41B336_WITH_1);

  // ==== enter_41b336_with_1: the spawn finish; a second chain and a falling
  // object, then the second chain's steps for ever ====
  case 0x0041cccc:
    reg[EAX] = 1;
    EBP_CALL_OUT(FINISHING_MOVE_PRELUDE, 0x0041CCE0u);
  case 0x0041cce0:
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041CCF9u);
  case 0x0041ccf9:
    set_script(66);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CD08u);
  case 0x0041cd08:
    reg[EAX] = 8;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CD1Cu);
  case 0x0041cd1c:
    set_spawn(EFFECT_CHAIN_PROCESS, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041CD2Bu);
  case 0x0041cd2b:
    CALL_OUT(OPPONENT_RESET_ACTION, 0x0041CD30u);
  case 0x0041cd30:
    reg[EDX] = VICTIM_TREMBLE_AND_FALL;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041CD3Au);
  case 0x0041cd3a:
    reg[EAX] = 50;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041CD44u);
  case 0x0041cd44:
    set_wait(64);
    CALL_OUT(PROCESS_SLEEP, 0x0041CD4Eu);
  case 0x0041cd4e:
    reg[EAX] = 51;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041CD58u);
  case 0x0041cd58:
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(ENGINE_TEMP_48, SPAWN_CHAIN_LIST);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041CD74u);
  case 0x0041cd74:
    // The new chain takes the fighter's kind.
    reg[EDX] = ds_read32(AUX_REG_5C);
    reg[EDX] = ds_read32(reg[EDX] + 0x48);
    ds_write32(reg[EDI] + 0x48, reg[EDX]);
    reg[EAX] = 81;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0041CD8Au);
  case 0x0041cd8a:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041CD94u);
  case 0x0041cd94:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041CD99u);
  case 0x0041cd99:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041CD9Eu);
  case 0x0041cd9e:
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    ds_write32(AUX_REG_5C, 67);
    CALL_OUT(SCRIPT_SELECT_SECOND, 0x0041CDBAu);
  case 0x0041cdba:
    reg[EAX] = 10;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x0041CDCEu);
  case 0x0041cdce:
    set_spawn(FALLING_OBJECT_PROCESS, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041CDDDu);
  case 0x0041cddd:
    reg[EDX] = ds_read32(AUX_REG_58);
    ds_write32(reg[ESI] + 0x34, reg[EDX]);
    CALL_OUT(FINISHING_MOVE_END_SOUND, 0x0041CDEBu);
  case 0x0041cdeb:  // for ever, until another process ends or restarts this one
    reg[EDX] = ds_read32(AUX_REG_5C);
    ds_write32(SCRIPT_REG, reg[EDX]);
    reg[EAX] = 53;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041CE01u);
  case 0x0041ce01:
    EBP_CALL_OUT(STEP_AUX_CHAIN_SLEEP_10, 0x0041CE0Du);
  case 0x0041ce0d:
    EBP_CALL_OUT(STEP_AUX_CHAIN_SLEEP_10, 0x0041CE19u);
  case 0x0041ce19:
    EBP_CALL_OUT(STEP_AUX_CHAIN_SLEEP_10, 0x0041CE25u);
  case 0x0041ce25:
    set_wait(12);
    CALL_OUT(PROCESS_SLEEP, 0x0041CE2Fu);
  case 0x0041ce2f:
    GOTO_ENTRY(0x0041CDEBu);

  // ==== step_aux_chain_sleep_10: one step of the chain in aux_reg_58 ====
  case 0x0041ce31:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(SCRIPT_STEP, 0x0041CE3Du);
  case 0x0041ce3d:
    reg[EDI] = guest_pop32();
    set_wait(10);
    CALL_OUT(PROCESS_SLEEP, 0x0041CE48u);
  case 0x0041ce48:
    EBP_RET();

  // ==== effect_chain_process (id 2003h): a chain beside the creator's object ====
  case 0x0041ce4e:
    guest_push32(reg[EDI]);
    ds_write32(ENGINE_TEMP_48, EFFECT_CHAIN_LIST);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041CE5Eu);
  case 0x0041ce5e:
    reg[EAX] = guest_pop32();  // the creator's object
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041CE64u);
  case 0x0041ce64:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041CE69u);
  case 0x0041ce69:
    reg[EAX] = 81;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0041CE73u);
  case 0x0041ce73:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041CE78u);
  case 0x0041ce78:
    ds_write32(SCRIPT_REG, EFFECT_CHAIN_SCRIPT);
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CE96u);
  case 0x0041ce96:
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x0041CE9Bu);
  case 0x0041ce9b:
    return PROCESS_EXIT;

  // ==== victim_tremble_and_fall: the opponent's process, restarted ====
  case 0x0041cea0:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041CEA5u);
  case 0x0041cea5:
    reg[EAX] = KIND_JUMP_ARGUMENT;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0041CEAFu);
  case 0x0041ceaf:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041CEB7u);
  case 0x0041ceb7:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041CEBCu);
  case 0x0041cebc:
    set_script(65);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CECBu);
  case 0x0041cecb:
    CALL_OUT(SCRIPT_STEP, 0x0041CED0u);
  case 0x0041ced0:
    reg[EAX] = VICTIM_SHIFT_TABLE;
    CALL_OUT(KIND_TABLE_WORD, 0x0041CEDAu);
  case 0x0041ceda:
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041CEE1u);
  case 0x0041cee1:
    set_spawn(EFFECT_PROCESS_40F466, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041CEF0u);
  case 0x0041cef0:
    ds_write32(AUX_REG_5C, 3);
    [[fallthrough]];
  case 0x0041cefa:  // tremble loop: 4 pixels there and back
    reg[EAX] = 4;
    EBP_CALL_OUT(CHAIN_SHIFT_SLEEP_4, 0x0041CF0Eu);
  case 0x0041cf0e:
    reg[EAX] = static_cast<uint32_t>(-4);
    EBP_CALL_OUT(CHAIN_SHIFT_SLEEP_4, 0x0041CF1Fu);
  case 0x0041cf1f:
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041CEFAu);
    [[fallthrough]];
  case 0x0041cf27:
    set_wait(48);
    CALL_OUT(PROCESS_SLEEP, 0x0041CF31u);
  case 0x0041cf31:
    set_spawn(EFFECT_PROCESS_40F466, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041CF40u);
  case 0x0041cf40:
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CF4Fu);
  case 0x0041cf4f:
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041CF63u);
  case 0x0041cf63:
    set_script(68);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041CF72u);
  case 0x0041cf72:
    reg[EAX] = 1;
    reg[EBX] = 0x502u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041CF8Bu);
  case 0x0041cf8b:
    return PROCESS_SLEEP_FOREVER;

  // ==== chain_shift_sleep_4: x by the caller's AX, then 4 passes ====
  case 0x0041cf90:
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041CF97u);
  case 0x0041cf97:
    set_wait(4);
    CALL_OUT(PROCESS_SLEEP, 0x0041CFA1u);
  case 0x0041cfa1:
    EBP_RET();

  // ==== falling_object_process (id 2003h): an object dropped to the floor ====
  case 0x0041cfa7:
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(OBJECT_DESC_PTR, FALLING_OBJECT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x0041CFBCu);
  case 0x0041cfbc:
    reg[EBX] = FALLING_OBJECT_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041CFC6u);
  case 0x0041cfc6:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041CFD0u);
  case 0x0041cfd0:
    CALL_OUT(DISPLAY_INSERT_B, 0x0041CFD5u);
  case 0x0041cfd5:
    reg[EDX] = guest_sub(ds_read32(FLOOR_LINE), 14, 4);
    ds_write16(reg[ESI] + 0x42, reg[EDX] & 0xFFFFu);
    ds_write32(SCRIPT_REG, FALLING_OBJECT_SCRIPT);
    set_fall(1000, 0, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041D016u);
  case 0x0041d016:
    reg[EAX] = 21;
    CALL_OUT(SOUND_EFFECT, 0x0041D020u);
  case 0x0041d020:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x0041D03Bu);
  case 0x0041d03b:
    set_wait(320);
    CALL_OUT(PROCESS_SLEEP, 0x0041D045u);
  case 0x0041d045:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x0041D04Cu);
  case 0x0041d04c:
    return PROCESS_EXIT;

  // ==== walk_to_opponent_distance: aux_reg_5c = the distance in pixels ====
  case 0x0041d051:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041D056u);
  case 0x0041d056:
    CALL_OUT(FIGHTER_START_WALK_FORWARD, 0x0041D05Bu);
  case 0x0041d05b:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041D060u);
  case 0x0041d060:
    guest_sub(ds_read32(AUX_REG_5C), reg[ECX], 4);
    if (ds_read32(AUX_REG_5C) < reg[ECX]) GOTO_ENTRY(0x0041D090u);
    [[fallthrough]];
  case 0x0041d068:  // closer or at the distance: back away
    set_wait(1);
    CALL_OUT(PROCESS_SLEEP, 0x0041D072u);
  case 0x0041d072:
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041D07Cu);
  case 0x0041d07c:
    CALL_OUT(SCRIPT_TICK, 0x0041D081u);
  case 0x0041d081:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041D086u);
  case 0x0041d086:
    guest_sub(ds_read32(AUX_REG_5C), reg[ECX], 4);
    if (ds_read32(AUX_REG_5C) > reg[ECX]) GOTO_ENTRY(0x0041D068u);
    [[fallthrough]];
  case 0x0041d08e:
    GOTO_ENTRY(0x0041D0CFu);
  case 0x0041d090:  // farther: approach (also entered by jump)
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0041D09Au);
  case 0x0041d09a:
    set_script(1);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D0A9u);
  case 0x0041d0a9:
    set_wait(1);
    CALL_OUT(PROCESS_SLEEP, 0x0041D0B3u);
  case 0x0041d0b3:
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x0041D0BDu);
  case 0x0041d0bd:
    CALL_OUT(SCRIPT_TICK, 0x0041D0C2u);
  case 0x0041d0c2:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041D0C7u);
  case 0x0041d0c7:
    guest_sub(reg[ECX], ds_read32(AUX_REG_5C), 4);
    if (reg[ECX] > ds_read32(AUX_REG_5C)) GOTO_ENTRY(0x0041D0A9u);
    [[fallthrough]];
  case 0x0041d0cf:
    CALL_OUT(OBJECT_STOP, 0x0041D0D4u);
  case 0x0041d0d4:
    EBP_RET();

  // ==== fighter_action_0309_then_idle: the move, then 12 passes in stance ====
  case 0x0041d0da:
    EBP_CALL_OUT(FIGHTER_ACTION_0309, 0x0041D0E6u);
  case 0x0041d0e6:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_B, 0x0041D0EBu);
  case 0x0041d0eb:
    CALL_OUT(PROCESS_RESET_POSE, 0x0041D0F0u);
  case 0x0041d0f0:
    CALL_OUT(FIGHTER_START_STANCE, 0x0041D0F5u);
  case 0x0041d0f5:
    or16(reg[EDI] + 0x1C, 0x1000u);
    set_wait(12);
    CALL_OUT(PROCESS_SLEEP, ACTION_0309_FINAL_SLEEP_RESUME);
  case 0x0041d105:
    return FIGHTER_IDLE;

  // ==== fighter_action_0309: a second chain, then the fighter at the opponent's side ====
  case 0x0041d10a:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041D10Fu);
  case 0x0041d10f:
    ds_write16(reg[ESI] + 0x40, 0x309);
    reg[EAX] = INPUT_STAMPS_309;
    CALL_OUT(STORE_INPUT_STAMP, 0x0041D11Fu);
  case 0x0041d11f:
    reg[EAX] = 8;
    CALL_OUT(SOUND_EFFECT, 0x0041D129u);
  case 0x0041d129:
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(ENGINE_TEMP_50, ds_read16(reg[ESI] + 0x54));
    CALL_OUT(FIGHTER_OBJECT_CREATE_KIND2, 0x0041D13Eu);
  case 0x0041d13e:
    // The creation cleared the process flags: they come back.
    ds_write16(reg[ESI] + 0x54, ds_read16(ENGINE_TEMP_50));
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041D14Du);
  case 0x0041d14d:
    ds_write32(reg[EDI] + 0x48, 2);
    set_script(24);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D163u);
  case 0x0041d163:
    CALL_OUT(SCRIPT_STEP, 0x0041D168u);
  case 0x0041d168:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041D172u);
  case 0x0041d172:
    reg[EAX] = MARKED_PALETTE;
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE_MARKED, 0x0041D17Cu);
  case 0x0041d17c:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041D181u);
  case 0x0041d181:
    set_spawn(KIND2_CHAIN_PROCESS, 0x2018u);
    CALL_OUT(PROCESS_CREATE, 0x0041D190u);
  case 0x0041d190:
    reg[EDI] = ds_read32(AUX_REG_5C);
    set_script(67);  // the x offset from the opponent
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_ANCHOR_XY_OF, 0x0041D1A8u);
  case 0x0041d1a8:
    reg[EBX] = guest_sub(guest_add(ds_read32(SCREEN_RIGHT_BASE_X), 319, 4), reg[ECX], 4);
    if ((reg[EBX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041D1BAu);
    [[fallthrough]];
  case 0x0041d1b8:
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x0041d1ba:
    guest_sub(reg[EBX], 102, 4);
    if (reg[EBX] <= 102u) GOTO_ENTRY(0x0041D1D6u);
    [[fallthrough]];
  case 0x0041d1bf:
    reg[EBX] = guest_sub(ds_read32(SCREEN_LEFT_X), reg[ECX], 4);
    if ((reg[EBX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041D1CBu);
    [[fallthrough]];
  case 0x0041d1c9:
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x0041d1cb:
    guest_sub(reg[EBX], 102, 4);
    if (reg[EBX] <= 102u) GOTO_ENTRY(0x0041D1D6u);
    [[fallthrough]];
  case 0x0041d1d0:
    ds_write32(SCRIPT_REG, guest_neg(ds_read32(SCRIPT_REG), 4));
    [[fallthrough]];
  case 0x0041d1d6:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041D1DEu);
  case 0x0041d1de:
    reg[EBX] = 0;
    reg[EAX] = ds_read32(SCRIPT_REG);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041D1EAu);
  case 0x0041d1ea:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041D1EFu);
  case 0x0041d1ef:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041D1F4u);
  case 0x0041d1f4:
    reg[EAX] = MARKED_PALETTE;
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE_MARKED, 0x0041D1FEu);
  case 0x0041d1fe:
    set_script(49);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D20Du);
  case 0x0041d20d:
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041D221u);
  case 0x0041d221:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041D226u);
  case 0x0041d226:
    set_script(0);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D235u);
  case 0x0041d235:
    CALL_OUT(SCRIPT_STEP, 0x0041D23Au);
  case 0x0041d23a:
    EBP_RET();

  // ==== kind2_chain_process (id 2018h): EDI = the move's second chain ====
  case 0x0041d240:
    set_script(24);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D24Fu);
  case 0x0041d24f:
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041D263u);
  case 0x0041d263:
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x0041D268u);
  case 0x0041d268:
    return PROCESS_EXIT;

  // ==== fighter_action_script_2b: the rush, the hold on contact, the retreat ====
  case 0x0041d26d:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041D272u);
  case 0x0041d272:
    or16(reg[EDI] + 0x1C, 0x2000u);
    reg[EAX] = 0x80000u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x0041D282u);
  case 0x0041d282:
    // The signed speed and the address of the player's walk velocity.
    ds_write32(AUX_REG_58, reg[EAX]);
    ds_write32(AUX_REG_5C, reg[EBX]);
    CALL_OUT(OBJECT_STOP, 0x0041D292u);
  case 0x0041d292:
    set_script(43);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D2A1u);
  case 0x0041d2a1:
    reg[EAX] = 3;
    reg[EBX] = 0x112u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041D2BAu);
  case 0x0041d2ba:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041D2CEu);
  case 0x0041d2ce:
    CALL_OUT(0x0041D448u, 0x0041D2D3u);  // voice_alternate_116_73
  case 0x0041d2d3:
    reg[EAX] = ds_read32(AUX_REG_58);
    reg[EDX] = ds_read32(AUX_REG_5C);
    ds_write32(reg[EDX], reg[EAX]);  // the walk velocity again
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041D2F4u);
  case 0x0041d2f4:
    ds_write32(AUX_REG_5C, 26);
    [[fallthrough]];
  case 0x0041d2fe:  // rush loop
    set_wait(1);
    CALL_OUT(PROCESS_SLEEP, 0x0041D308u);
  case 0x0041d308:
    reg[EAX] = 20;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0041D312u);
  case 0x0041d312:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041D317u);
  case 0x0041d317:
    if (carry()) GOTO_ENTRY(0x0041D32Bu);
    [[fallthrough]];
  case 0x0041d319:
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041D2FEu);
    [[fallthrough]];
  case 0x0041d321:
    CALL_OUT(OBJECT_STOP, 0x0041D326u);
  case 0x0041d326:
    return FIGHTER_IDLE;
  case 0x0041d32b:  // contact
    guest_sub(ds_read32(HIT_FLAG), 0, 4);
    if (ds_read32(HIT_FLAG) != 0) GOTO_ENTRY(0x0041D3DAu);
    [[fallthrough]];
  case 0x0041d33b:  // contact without a reaction: the hold
    reg[EAX] = 10;
    CALL_OUT(SOUND_EFFECT, 0x0041D345u);
  case 0x0041d345:
    reg[EDX] = ds_read32(AUX_REG_58);
    ds_write32(ENGINE_TEMP_4C, reg[EDX]);
    CALL_OUT(OPPONENT_RESET_ACTION, 0x0041D356u);
  case 0x0041d356:
    reg[EDX] = ds_read32(reg[ESI] + 0x2C);
    ds_write32(AUX_REG_58, reg[EDX]);
    reg[EAX] = PLAYER1_WALK_VELOCITY;
    reg[EBX] = PLAYER2_WALK_VELOCITY;
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0041D372u);
    [[fallthrough]];
  case 0x0041d371:
    {
      const uint32_t eax = reg[EAX];
      reg[EAX] = reg[EBX];
      reg[EBX] = eax;
    }
    [[fallthrough]];
  case 0x0041d372:
    // Both fighters take the same speed.
    reg[EDX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(reg[EAX], reg[EDX]);
    ds_write32(reg[EBX], reg[EDX]);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    ds_write32(reg[EAX] + 0x08, reg[EDX]);
    ds_write32(reg[EDI] + 0x08, reg[EDX]);
    ds_write32(AUX_REG_5C, 32);
    [[fallthrough]];
  case 0x0041d38f:  // hold loop
    set_wait(1);
    CALL_OUT(PROCESS_SLEEP, HOLD_LOOP_SLEEP_RESUME);
  case 0x0041d399:
    reg[EAX] = 0xFFFFFFFFu;
    if (dword_is_zero(PLAYER1_WALK_VELOCITY)) GOTO_ENTRY(0x0041D3C6u);
    [[fallthrough]];
  case 0x0041d3a6:
    if (dword_is_zero(PLAYER2_WALK_VELOCITY)) GOTO_ENTRY(0x0041D3C6u);
    [[fallthrough]];
  case 0x0041d3ae:
    if (dword_is_zero(reg[EDI] + 0x08)) GOTO_ENTRY(0x0041D3C6u);
    [[fallthrough]];
  case 0x0041d3b3:
    reg[EDX] = ds_read32(AUX_REG_58);
    if (dword_is_zero(reg[EDX] + 0x08)) GOTO_ENTRY(0x0041D3C6u);
    [[fallthrough]];
  case 0x0041d3be:
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041D38Fu);
    [[fallthrough]];
  case 0x0041d3c6:
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT, 0x0041D3D0u);
  case 0x0041d3d0:
    reg[EDX] = HOLD_RELEASE_RECOVER;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041D3DAu);
  case 0x0041d3da:  // the retreat
    ds_write16(reg[ESI] + 0x40, 0x602);
    set_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D3EFu);
  case 0x0041d3ef:
    reg[EAX] = 0x33333u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041D3F9u);
  case 0x0041d3f9:
    set_fall(2, 0xFFF9C000u, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041D426u);
  case 0x0041d426:
    return FIGHTER_IDLE;

  // ==== script_seek_last: script_reg to the last dword before the 0 ====
  case 0x0041d42b:
    reg[EDX] = ds_read32(SCRIPT_REG);
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    guest_sub(ds_read32(reg[EDX]), 0, 4);
    if (ds_read32(reg[EDX]) != 0) GOTO_ENTRY(0x0041D42Bu);
    [[fallthrough]];
  case 0x0041d440:
    ds_write32(SCRIPT_REG, guest_sub(ds_read32(SCRIPT_REG), 8, 4));
    GUEST_RET(0);

  // ==== voice_alternate_116_73: 116 on an odd count, 73 on an even one ====
  case 0x0041d448:
    reg[EAX] = 116;
    set_low8(EBX, ds_read8(VOICE_COUNTER));
    reg[EBX] = guest_inc(reg[EBX], 4);
    ds_write8(VOICE_COUNTER, reg[EBX]);
    set_low8(EBX, guest_shr(reg[EBX] & 0xFFu, 1, 1));
    if (carry()) GOTO_ENTRY(0x0041D463u);
    [[fallthrough]];
  case 0x0041d45e:
    reg[EAX] = 73;
    [[fallthrough]];
  case 0x0041d463:
    return SOUND_EFFECT_PLAYER;

  // ==== fighter_stop_and_face ====
  case 0x0041d468:
    CALL_OUT(OBJECT_STOP, 0x0041D46Du);
  case 0x0041d46d:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041D472u);
  case 0x0041d472:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041D477u);
  case 0x0041d477:
    or16(reg[EDI] + 0x1C, 0x1000u);
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041D482u);
  case 0x0041d482:
    or16(reg[ESI] + 0x54, 0x10u);
    return PLAYER_SET_MOVE_TABLE_A;

  // ==== read_player_buttons: EAX = mask; EDX = the fighter's pressed buttons ====
  // For player 1 the upper half still holds player 2's bits.
  case 0x0041d48c:
    reg[EDX] = ~ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x10);
    guest_sub(ds_read32(PLAYER1_OBJECT), reg[EDI], 4);
    if (ds_read32(PLAYER1_OBJECT) == reg[EDI]) GOTO_ENTRY(0x0041D4A2u);
    [[fallthrough]];
  case 0x0041d49f:
    reg[EDX] = guest_shr(reg[EDX], 16, 4);
    [[fallthrough]];
  case 0x0041d4a2:
    reg[EDX] = guest_logic(reg[EDX] & reg[EAX], 4);
    GUEST_RET(0);

  // ==== frame_step: sort, images, world, colours, present, tick, pass ====
  case 0x0041d4a8:
    ds_write32(FRAME_TOGGLE, guest_logic(ds_read32(FRAME_TOGGLE) ^ 1u, 4));
    CALL_OUT(DISPLAY_LISTS_SORT, 0x0041D4B4u);
  case 0x0041d4b4:
    guest_sub(ds_read8(GAME_RUNNING), 0, 1);
    if (ds_read8(GAME_RUNNING) == 0) GOTO_ENTRY(0x0041D542u);
    [[fallthrough]];
  case 0x0041d4c1:
    reg[EDI] = ds_read32(ANIMATED_OBJECTS);
    guest_logic(reg[EDI], 4);
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041D4D9u);
    [[fallthrough]];
  case 0x0041d4cb:
    reg[ESI] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x0041D4D2u);
  case 0x0041d4d2:
    reg[EDI] = ds_read32(reg[ESI] + 0x3C);
    guest_logic(reg[EDI], 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x0041D4CBu);
    [[fallthrough]];
  case 0x0041d4d9:
    ds_write32(FRAME_TOGGLE, 1);
    CALL_OUT(FRAME_UPDATE_WORLD, 0x0041D4EFu);
  case 0x0041d4ef:
    CALL_ENTRY(0x0041D73Du, 0x0041D4F4u);  // vblank_colour_service
  case 0x0041d4f4:
    CALL_OUT(PRESENT_BACK_BUFFER, 0x0041D4F9u);
  case 0x0041d4f9:
    GOTO_ENTRY(0x0041D54Cu);
  case 0x0041d542:  // the game is not running: colours and presentation only
    CALL_ENTRY(0x0041D73Du, 0x0041D547u);
  case 0x0041d547:
    CALL_OUT(PRESENT_BACK_BUFFER, 0x0041D54Cu);
  case 0x0041d54c:
    CALL_OUT(WAIT_TICK, 0x0041D551u);
  case 0x0041d551: {
    // Frame statistics from what present_back_buffer left in EAX; nothing
    // reads them.
    ds_write32(FRAME_STAT_LAST, reg[EAX]);
    reg[EAX] = guest_shl(reg[EAX], 1, 4);
    reg[EBX] = guest_add(ds_read32(FRAME_STAT_AVERAGE), reg[EAX], 4);
    reg[EBX] = guest_shr(reg[EBX], 1, 4);
    ds_write32(FRAME_STAT_AVERAGE, reg[EBX]);
    // ESI still points past the 64000-byte buffer that present_back_buffer
    // read last: this clears the doubleword 24 bytes beyond its end.
    ds_write32(reg[ESI] + 0x18, 0);
    reg[ESI] = PROCESS_LIST_HEAD;
    GOTO_ENTRY(0x0041D59Fu);
  }

  // ==== process_sleep: AX = passes to wait, ESI = own record ====
  case 0x0041d576:
    reg[EDX] = guest_pop32();  // the resume address
    [[fallthrough]];
  case 0x0041d577:  // second entry: EDX = resume address
    ds_write16(reg[ESI] + 0x06, static_cast<uint16_t>(reg[EAX]));
    ds_write32(reg[ESI] + 0x1C, reg[EDX]);
    ds_write32(reg[ESI] + 0x08, reg[EBP]);
    save_process_state(reg[ESI]);
    [[fallthrough]];

  // ==== scheduler_next: the pass goes on after record ESI ====
  case 0x0041d59f:
    reg[ESI] = guest_logic(ds_read32(reg[ESI]), 4);
    if (reg[ESI] == 0) GOTO_ENTRY(0x0041D5CFu);
    [[fallthrough]];
  case 0x0041d5a5: {
    // DEC, then JG: the process wakes when its counter, read as a signed
    // 16-bit number before the decrement, is 1 or less.
    const uint16_t counter = ds_read16(reg[ESI] + 0x06);
    ds_write16(reg[ESI] + 0x06, static_cast<uint16_t>(guest_dec(counter, 2)));
    if (static_cast<int16_t>(counter) > 1) GOTO_ENTRY(0x0041D59Fu);
    [[fallthrough]];
  }

  // ==== process_resume ====
  case 0x0041d5ab:
    reg[EBP] = ds_read32(reg[ESI] + 0x08);
    reg[EDX] = ds_read32(reg[ESI] + 0x0C);
    ds_write32(AUX_REG_5C, reg[EDX]);
    reg[EDX] = ds_read32(reg[ESI] + 0x10);
    ds_write32(AUX_REG_58, reg[EDX]);
    reg[EDX] = ds_read32(reg[ESI] + 0x14);
    ds_write32(SCRIPT_REG, reg[EDX]);
    reg[EDI] = ds_read32(reg[ESI] + 0x18);
    GOTO_ENTRY(ds_read32(reg[ESI] + 0x1C));
  case 0x0041d5cf:
    GUEST_RET(0);

  // ==== process_exit: ESI = own record ====
  case 0x0041d5d0:
    reg[EBX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d5d5:
    reg[EDX] = reg[EBX];
    reg[EBX] = ds_read32(reg[EBX]);
    guest_sub(reg[EBX], reg[ESI], 4);
    // A record missing from the list ends the walk at the list's end
    // instead of following links through address 0.
    if (reg[EBX] == 0) GOTO_ENTRY(0x0041D5CFu);
    if (reg[EBX] != reg[ESI]) GOTO_ENTRY(0x0041D5D5u);
    [[fallthrough]];
  case 0x0041d5dd:
    reg[EAX] = ds_read32(reg[EBX]);
    ds_write32(reg[EDX], reg[EAX]);
    reg[EAX] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EBX], reg[EAX]);
    ds_write32(PROCESS_FREE_LIST, reg[EBX]);
    reg[ESI] = reg[EDX];
    GOTO_ENTRY(0x0041D59Fu);

  // ==== process_pool_init: 100 free records, no active one ====
  case 0x0041d5f2:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[ECX] = 100;
    ds_write32(PROCESS_LIST_HEAD, 0);
    reg[EBX] = PROCESS_POOL;
    ds_write32(PROCESS_FREE_LIST, reg[EBX]);
    [[fallthrough]];
  case 0x0041d60f:
    reg[EAX] = reg[EBX];
    reg[EBX] = guest_add(reg[EBX], PROCESS_RECORD_SIZE, 4);
    ds_write32(reg[EAX], reg[EBX]);
    if (--reg[ECX] != 0) GOTO_ENTRY(0x0041D60Fu);  // LOOP
    [[fallthrough]];
  case 0x0041d61b:
    ds_write32(reg[EAX], reg[ECX]);
    reg[ESI] = PROCESS_LIST_HEAD;
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== process_kill: EAX = an active record other than ESI ====
  case 0x0041d626:
    guest_sub(reg[ESI], reg[EAX], 4);
    if (reg[ESI] == reg[EAX]) GOTO_ENTRY(0x0041D64Cu);
    [[fallthrough]];
  case 0x0041d62a:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d631:
    reg[EDX] = reg[EBX];
    reg[EBX] = ds_read32(reg[EBX]);
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] == 0) {  // not on the list: nothing to free
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GOTO_ENTRY(0x0041D64Cu);
    }
    if (reg[EBX] != reg[EAX]) GOTO_ENTRY(0x0041D631u);
    [[fallthrough]];
  case 0x0041d639:
    reg[EBX] = ds_read32(reg[EAX]);
    ds_write32(reg[EDX], reg[EBX]);
    reg[EBX] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EAX], reg[EBX]);
    ds_write32(PROCESS_FREE_LIST, reg[EAX]);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x0041d64c:
    GUEST_RET(0);

  // ==== process_create: EDX = start, BX = id, ESI = record to link after ====
  case 0x0041d64d:
    guest_push32(reg[EBP]);
    reg[EAX] = guest_logic(ds_read32(PROCESS_FREE_LIST), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041D6A1u);  // pool exhausted: ZF = 1
    [[fallthrough]];
  case 0x0041d657:
    // MOVs only: the flags stay as the test left them (ZF = 0, CF = 0).
    reg[ECX] = ds_read32(reg[EAX]);
    ds_write32(PROCESS_FREE_LIST, reg[ECX]);
    reg[ECX] = ds_read32(reg[ESI]);
    ds_write32(reg[EAX], reg[ECX]);
    ds_write32(reg[ESI], reg[EAX]);
    reg[EBP] = reg[EAX] + 0xAC;
    ds_write16(reg[EAX] + 0x06, 1);
    ds_write32(reg[EAX] + 0x1C, reg[EDX]);
    ds_write32(reg[EAX] + 0x08, reg[EBP]);
    save_process_state(reg[EAX]);
    ds_write16(reg[EAX] + 0x04, static_cast<uint16_t>(reg[EBX]));
    ds_write16(reg[EAX] + 0x54, 0);
    [[fallthrough]];
  case 0x0041d6a1:
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ==== process_kill_matching: EAX = id pattern, EBX = mask ====
  case 0x0041d6a3:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[EDI]);
    reg[EAX] = guest_logic(reg[EAX] & reg[EBX], 4);
    reg[EDX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d6ae:
    reg[ECX] = reg[EDX];
    reg[EDX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041D6DAu);
    [[fallthrough]];
  case 0x0041d6b6:
    set_low16(EDI, ds_read16(reg[EDX] + 0x04));
    reg[EDI] = guest_logic(reg[EDI] & reg[EBX], 4);
    guest_sub(reg[EDI], reg[EAX], 4);
    if (reg[EDI] != reg[EAX]) GOTO_ENTRY(0x0041D6AEu);
    [[fallthrough]];
  case 0x0041d6c0:
    guest_sub(reg[EDX], reg[ESI], 4);
    if (reg[EDX] == reg[ESI]) GOTO_ENTRY(0x0041D6AEu);
    [[fallthrough]];
  case 0x0041d6c4:
    reg[EDI] = ds_read32(reg[EDX]);
    ds_write32(reg[ECX], reg[EDI]);
    reg[EDI] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EDX], reg[EDI]);
    ds_write32(PROCESS_FREE_LIST, reg[EDX]);
    reg[EDX] = reg[ECX];
    GOTO_ENTRY(0x0041D6AEu);
  case 0x0041d6da:
    reg[EDI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== process_find: EAX = id pattern, EBX = mask; never the caller ====
  case 0x0041d6df:
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EAX] = guest_logic(reg[EAX] & reg[EBX], 4);
    reg[EDX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d6e8:
    reg[EDX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041D6FCu);
    [[fallthrough]];
  case 0x0041d6ee:
    set_low16(ECX, ds_read16(reg[EDX] + 0x04));
    reg[ECX] = guest_logic(reg[ECX] & reg[EBX], 4);
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] != reg[EAX]) GOTO_ENTRY(0x0041D6E8u);
    [[fallthrough]];
  case 0x0041d6f8:
    guest_sub(reg[EDX], reg[ESI], 4);
    if (reg[EDX] == reg[ESI]) GOTO_ENTRY(0x0041D6E8u);
    [[fallthrough]];
  case 0x0041d6fc:
    reg[EAX] = reg[EDX];
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_queue_rewind ====
  case 0x0041d704:
    reg[EAX] = PALETTE_QUEUE;
    ds_write32(PALETTE_QUEUE_READ, reg[EAX]);
    ds_write32(PALETTE_QUEUE_WRITE, reg[EAX]);
    GUEST_RET(0);

  // ==== palette_queue_add: EAX = colours, DX = first register, BX = count ====
  // The entry goes into the free place at the write pointer. A ring whose
  // write pointer would meet the read pointer would read as empty and lose
  // every unwritten entry: the new entry is dropped instead, so the ring
  // holds at most 31.
  case 0x0041d714:
    guest_push32(reg[ECX]);
    reg[ECX] = ds_read32(PALETTE_QUEUE_WRITE);
    ds_write32(reg[ECX], reg[EAX]);
    ds_write16(reg[ECX] + 4, static_cast<uint16_t>(reg[EDX]));
    ds_write16(reg[ECX] + 6, static_cast<uint16_t>(reg[EBX]));
    reg[ECX] = guest_add(reg[ECX], 8, 4);
    guest_sub(reg[ECX], PALETTE_QUEUE_END, 4);
    if (static_cast<int32_t>(reg[ECX]) < static_cast<int32_t>(PALETTE_QUEUE_END)) GOTO_ENTRY(0x0041D735u);
    [[fallthrough]];
  case 0x0041d730:
    reg[ECX] = PALETTE_QUEUE;
    [[fallthrough]];
  case 0x0041d735:
    if (reg[ECX] != ds_read32(PALETTE_QUEUE_READ)) ds_write32(PALETTE_QUEUE_WRITE, reg[ECX]);
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== vblank_colour_service: backdrop and queued colours into the DAC ====
  case 0x0041d73d:
    guest_logic(ds_read16(BACKDROP_COLOUR) & 0x8000u, 2);
    if ((ds_read16(BACKDROP_COLOUR) & 0x8000u) == 0) GOTO_ENTRY(0x0041D756u);
    [[fallthrough]];
  case 0x0041d748:
    reg[EBP] = ds_read32(PALETTE_QUEUE_READ);
    guest_sub(reg[EBP], ds_read32(PALETTE_QUEUE_WRITE), 4);
    if (reg[EBP] == ds_read32(PALETTE_QUEUE_WRITE)) GOTO_ENTRY(0x0041D704u);  // nothing to write
    [[fallthrough]];
  case 0x0041d756:
    set_low16(EDX, VGA_INPUT_STATUS);
    [[fallthrough]];
  case 0x0041d75a:
    // Waits for a vertical retrace (each poll yields to the dispatch loop).
    set_low8(EAX, port_in(reg[EDX] & 0xFFFFu, 1));
    guest_logic(reg[EAX] & 0x08u, 1);
    if ((reg[EAX] & 0x08u) == 0) {
      guest_idle();
      GOTO_ENTRY(0x0041D75Au);
    }
    [[fallthrough]];
  case 0x0041d75f:
    guest_logic(ds_read16(BACKDROP_COLOUR) & 0x8000u, 2);
    if ((ds_read16(BACKDROP_COLOUR) & 0x8000u) != 0) GOTO_ENTRY(0x0041D7A3u);
    [[fallthrough]];
  case 0x0041d76a:
    reg[EDX] = DAC_WRITE_INDEX;
    reg[EAX] = guest_logic(0, 4);
    dac_out(0);  // register 0: the backdrop
    reg[EDX] += 1;
    reg[EAX] = ds_read16(BACKDROP_COLOUR);
    reg[EDI] = reg[EAX];
    dac_out(dac_red(reg[EDI]));
    [[fallthrough]];
  case 0x0041d785:
    dac_out(dac_green(reg[EDI]));
    [[fallthrough]];
  case 0x0041d791:
    dac_out(dac_blue(reg[EDI]));
    ds_write16(BACKDROP_COLOUR, static_cast<uint16_t>(guest_logic(ds_read16(BACKDROP_COLOUR) | 0x8000u, 2)));
    [[fallthrough]];
  case 0x0041d7a3:
    reg[EBP] = ds_read32(PALETTE_QUEUE_READ);
    reg[EBX] = ds_read32(PALETTE_QUEUE_WRITE);
    GOTO_ENTRY(0x0041D810u);
  case 0x0041d7b1:
    reg[ECX] = ss_read16(reg[EBP] + 6);
    reg[ESI] = ss_read32(reg[EBP]);
    reg[EDI] = ss_read16(reg[EBP] + 4);
    reg[EBP] = guest_add(reg[EBP], 8, 4);
    // An entry with no colours or starting beyond register 255 would run the
    // colour loop about 2^32 times: it is skipped.
    if (reg[ECX] == 0 || reg[EDI] >= 0x100u) GOTO_ENTRY(0x0041D803u);
    reg[EAX] = guest_add(reg[ECX], reg[EDI], 4);
    guest_sub(reg[EAX], 0x100u, 4);
    if (reg[EAX] <= 0x100u) GOTO_ENTRY(0x0041D7D1u);
    [[fallthrough]];
  case 0x0041d7ca:
    // The range is cut to end at register 255.
    reg[EAX] = guest_sub(reg[EAX], 0x100u, 4);
    reg[ECX] = guest_sub(reg[ECX], reg[EAX], 4);
    [[fallthrough]];
  case 0x0041d7d1:
    reg[EAX] = reg[EDI];
    reg[EDX] = DAC_WRITE_INDEX;
    dac_out(reg[EAX]);
    reg[EDX] += 1;
    [[fallthrough]];
  case 0x0041d7dc:
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0041d7de:
    string_lods(2, false);
    reg[EDI] = reg[EAX];
    dac_out(dac_red(reg[EDI]));
    [[fallthrough]];
  case 0x0041d7ec:
    dac_out(dac_green(reg[EDI]));
    [[fallthrough]];
  case 0x0041d7f8:
    dac_out(dac_blue(reg[EDI]));
    if (--reg[ECX] != 0) GOTO_ENTRY(0x0041D7DEu);  // LOOP
    [[fallthrough]];
  case 0x0041d803:
    guest_sub(reg[EBP], PALETTE_QUEUE_END, 4);
    if (static_cast<int32_t>(reg[EBP]) < static_cast<int32_t>(PALETTE_QUEUE_END)) GOTO_ENTRY(0x0041D810u);
    [[fallthrough]];
  case 0x0041d80b:
    reg[EBP] = PALETTE_QUEUE;
    [[fallthrough]];
  case 0x0041d810:
    guest_sub(reg[EBX], reg[EBP], 4);
    if (reg[EBX] != reg[EBP]) GOTO_ENTRY(0x0041D7B1u);
    [[fallthrough]];
  case 0x0041d814:
    ds_write32(PALETTE_QUEUE_READ, reg[EBP]);
    ds_write32(PALETTE_PENDING, 0);
    GUEST_RET(0);

  // ==== object_release_palette: EAX = object ====
  case 0x0041d825:
    guest_push32(reg[EAX]);
    reg[EAX] = ds_read16(reg[EAX] + 0x28);
    CALL_ENTRY(0x0041D92Au, 0x0041D82Fu);
  case 0x0041d82f:
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_find_slot: EAX = Palette; lowest slot holding it ====
  case 0x0041d831:
    guest_push32(reg[EBX]);
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0041d834:
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D847u);
    [[fallthrough]];
  case 0x0041d83d:
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if ((reg[EBX] & 0xFFu) != 24) GOTO_ENTRY(0x0041D834u);
    [[fallthrough]];
  case 0x0041d843:
    reg[EAX] = guest_logic(0, 4);  // ZF = 1: no slot holds it
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  case 0x0041d847:
    reg[EAX] = reg[EBX];
    reg[EBX] = guest_inc(reg[EBX], 4);  // ZF = 0
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_queue_reset: empty queue, all 24 slots cleared ====
  case 0x0041d84c:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    CALL_ENTRY(0x0041D704u, 0x0041D854u);
  case 0x0041d854:
    reg[EDI] = PALETTE_SLOTS;
    reg[EAX] = guest_logic(0, 4);
    reg[ECX] = 0x30;
    string_stos(4, true);
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_acquire: EAX = Palette; EAX = slot number ====
  case 0x0041d866:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0041d86b:  // already held? (whatever the reference count)
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D91Cu);
    [[fallthrough]];
  case 0x0041d878:
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) < 24) GOTO_ENTRY(0x0041D86Bu);
    [[fallthrough]];
  case 0x0041d87e:
    reg[EBX] = guest_logic(0, 4);
    reg[EDX] = 1;
    [[fallthrough]];
  case 0x0041d885:  // first free slot; DX = end of the used range below it
    guest_sub(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 0, 2);
    if (ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8) == 0) GOTO_ENTRY(0x0041D8ACu);
    [[fallthrough]];
  case 0x0041d891:
    set_low8(EDX, ds_read8(PALETTE_SLOT_FIRST + reg[EBX] * 8));
    reg[ECX] = ds_read32(PALETTE_SLOTS + reg[EBX] * 8);
    set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[ECX]), 2));
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) < 24) GOTO_ENTRY(0x0041D885u);
    [[fallthrough]];
  case 0x0041d8a8:
    // No free slot: EAX still holds the Palette address, ZF = 1.
    reg[EBX] = 0;
    GOTO_ENTRY(0x0041D926u);
  case 0x0041d8ac:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    set_low16(EBX, ds_read16(reg[EAX]));
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    ds_write32(PALETTE_PENDING, 1);
    ds_write32(FRAME_TOGGLE, 0);
    CALL_ENTRY(0x0041D714u, 0x0041D8CDu);  // palette_queue_add
  case 0x0041d8cd:
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    ds_write32(PALETTE_SLOTS + reg[EBX] * 8, reg[EAX]);
    ds_write8(PALETTE_SLOT_FIRST + reg[EBX] * 8, static_cast<uint8_t>(reg[EDX]));
    guest_push32(reg[EBX]);
    [[fallthrough]];
  case 0x0041d8de:  // walk upward over the used slots that the new range reaches
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) >= 24) GOTO_ENTRY(0x0041D91Bu);
    [[fallthrough]];
  case 0x0041d8e4:
    guest_sub(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 0, 2);
    if (ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8) == 0) GOTO_ENTRY(0x0041D8DEu);
    [[fallthrough]];
  case 0x0041d8f0:
    set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[EAX]), 2));
    guest_sub(ds_read8(PALETTE_SLOT_FIRST + reg[EBX] * 8), reg[EDX], 1);
    if (ds_read8(PALETTE_SLOT_FIRST + reg[EBX] * 8) >= (reg[EDX] & 0xFFu)) GOTO_ENTRY(0x0041D91Bu);
    [[fallthrough]];
  case 0x0041d8fc:  // move this slot up behind its lower neighbour and queue it
    ds_write8(PALETTE_SLOT_FIRST + reg[EBX] * 8, static_cast<uint8_t>(reg[EDX]));
    reg[EAX] = ds_read32(PALETTE_SLOTS + reg[EBX] * 8);
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    set_low16(EBX, ds_read16(reg[EAX]));
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    CALL_ENTRY(0x0041D714u, 0x0041D917u);
  case 0x0041d917:
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(0x0041D8DEu);
  case 0x0041d91b:
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x0041d91c:
    reg[EAX] = reg[EBX];
    ds_write16(SLOT_COUNT_FIELD + reg[EBX] * 8,
             static_cast<uint16_t>(guest_inc(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 2)));
    [[fallthrough]];
  case 0x0041d926:
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_release: EAX = slot number ====
  case 0x0041d92a: {
    // DEC, then JG: the slot stays while the count before was above 1.
    const uint16_t count = ds_read16(SLOT_COUNT_FIELD + reg[EAX] * 8);
    ds_write16(SLOT_COUNT_FIELD + reg[EAX] * 8, static_cast<uint16_t>(guest_dec(count, 2)));
    if (static_cast<int16_t>(count) > 1) GOTO_ENTRY(0x0041D93Fu);
    [[fallthrough]];
  }
  case 0x0041d934:
    ds_write32(PALETTE_SLOTS + reg[EAX] * 8, 0);
    [[fallthrough]];
  case 0x0041d93f:
    GUEST_RET(0);

  // ==== palette_free_by_address: EAX = Palette; highest slot freed ====
  case 0x0041d959:
    guest_push32(reg[EBX]);
    reg[EBX] = 23;
    [[fallthrough]];
  case 0x0041d95f:
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D96Fu);
    [[fallthrough]];
  case 0x0041d968:
    reg[EBX] = guest_dec(reg[EBX], 4);
    if ((reg[EBX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041D95Fu);
    [[fallthrough]];
  case 0x0041d96b:
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x0041D980u);
  case 0x0041d96f:
    reg[EAX] = guest_logic(0, 4);
    ds_write32(PALETTE_SLOTS + reg[EBX] * 8, 0);
    ds_write16(SLOT_COUNT_FIELD + reg[EBX] * 8, 0);
    [[fallthrough]];
  case 0x0041d980:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== replace_opponent_helpers: EDX = the opponent's restart address ====
  // The opponent's companion processes end (2026h for player 1's process,
  // 2027h otherwise), then its process restarts at EDX.
  case 0x0041d984:
    reg[EAX] = 0x2026u;
    reg[EBX] = ds_read32(reg[ESI] + 0x30);
    guest_sub(ds_read16(reg[EBX] + 0x04), 1, 2);
    if (ds_read16(reg[EBX] + 0x04) == 1) GOTO_ENTRY(0x0041D998u);
    [[fallthrough]];
  case 0x0041d993:
    reg[EAX] = 0x2027u;
    [[fallthrough]];
  case 0x0041d998:
    CALL_OUT(KILL_PROCESSES_BY_ID, RESTART_OPPONENT_PROCESS);

  // ==== restart_opponent_process: process_restart returns to the caller ====
  case 0x0041d99d:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    return PROCESS_RESTART;
  case 0x0041d9a5:
    GUEST_RET(0);

  // ==== reaction stubs: run in the attacker's process, called by attack_check_hit ====
  // EDX = the reaction body; replace_opponent_helpers restarts the victim there.
#define RESTART_VICTIM_AT(body) \
  reg[EDX] = (body);            \
  GOTO_ENTRY(REPLACE_OPPONENT_HELPERS)
  case 0x0041d9a6:
    RESTART_VICTIM_AT(0x0041D9ADu);  // reaction_script_79_bounce

  // ==== reaction_script_79_bounce: the victim's process ====
  case 0x0041d9ad:
    CALL_OUT(KIND_JUMP_50EE80, 0x0041D9B2u);
  case 0x0041d9b2:
    set_script(79);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041D9C1u);
  case 0x0041d9c1:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 24, 4));
    CALL_OUT(SCRIPT_STEP, 0x0041D9CDu);
  case 0x0041d9cd:
    set_spawn(BOUNCING_OBJECT_PROCESS, 0x2022u);
    CALL_OUT(PROCESS_CREATE, 0x0041D9DCu);
  case 0x0041d9dc:
    // The new process's aux_reg_5c: this fighter's object. With the pool
    // exhausted there is no record to store into.
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x0C, reg[EDI]);
    set_wait(48);
    CALL_OUT(PROCESS_SLEEP, 0x0041D9E9u);
  case 0x0041d9e9:
    return CAPTURE_VICTIM_FINAL_SHAKES;

  // ==== bouncing_object_process (id 2022h): aux_reg_5c = the victim's object ====
  case 0x0041d9ee:
    reg[ECX] = 0xF8u;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041D9F8u);
  case 0x0041d9f8:
    ds_write32(OBJECT_DESC_PTR, BOUNCING_OBJECT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x0041DA07u);
  case 0x0041da07:
    reg[EDX] = ds_read32(AUX_REG_5C);
    reg[EDX] = ds_read32(reg[EDX] + 0x48);
    ds_write32(reg[EDI] + 0x48, reg[EDX]);
    set_script(85);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041DA22u);
  case 0x0041da22:
    reg[EBX] = ds_read32(ds_read32(SCRIPT_REG));  // the script's first image
    reg[EDX] = ds_read16(ds_read32(AUX_REG_5C) + 0x1C);
    CALL_OUT(OBJECT_SET_IMAGE_FLAGS, 0x0041DA39u);
  case 0x0041da39:
    ds_write16(reg[EDI] + 0x1A, 1);
    reg[EAX] = BOUNCE_PALETTES;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041DA49u);
  case 0x0041da49:
    CALL_OUT(PALETTE_ACQUIRE, 0x0041DA4Eu);
  case 0x0041da4e:
    // All 24 slots taken: the palette's address would be used as a slot
    // number and a later release would write far past the slot table.
    if (zero_flag()) guest_trap(0x0041DA49u, "no free palette slot");
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    reg[EAX] = ds_read32(FLOOR_LINE);
    ds_write32(ENGINE_TEMP_4C, reg[EAX]);
    reg[EAX] = guest_sub(reg[EAX], 112, 4);
    ds_write16(reg[EDI] + 0x16, reg[EAX]);
    reg[EDX] = ds_read32(AUX_REG_5C);
    set_low16(EDX, ds_read16(reg[EDX] + 0x12));
    ds_write16(reg[EDI] + 0x12, reg[EDX]);
    ds_write32(ENGINE_TEMP_4C, guest_sub(ds_read32(ENGINE_TEMP_4C), 12, 4));
    reg[EDX] = ds_read32(ENGINE_TEMP_4C);
    ds_write16(reg[ESI] + 0x42, reg[EDX]);
    CALL_OUT(DISPLAY_INSERT_B, 0x0041DA87u);
  case 0x0041da87:
    ds_write32(AUX_REG_5C, 0x80008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041DA96u);
  case 0x0041da96:
    // Toward the nearer screen edge's far side: the speed stays positive
    // only when the object is nearer the left edge.
    reg[EBX] = 0x16666u;
    reg[EDX] = ds_read16(reg[EDI] + 0x12);
    reg[EAX] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(SCROLL_X))));
    reg[ECX] = guest_add(reg[EAX], 319, 4);
    reg[EAX] = guest_sub(reg[EAX], reg[EDX], 4);
    if ((reg[EAX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041DAB4u);
    [[fallthrough]];
  case 0x0041dab2:
    reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0041dab4:
    reg[ECX] = guest_sub(reg[ECX], reg[EDX], 4);
    if ((reg[ECX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041DABAu);
    [[fallthrough]];
  case 0x0041dab8:
    reg[ECX] = guest_neg(reg[ECX], 4);
    [[fallthrough]];
  case 0x0041daba:
    guest_sub(reg[EAX], reg[ECX], 4);
    if (reg[EAX] < reg[ECX]) GOTO_ENTRY(0x0041DAC0u);
    [[fallthrough]];
  case 0x0041dabe:
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x0041dac0:
    ds_write32(reg[ESI] + 0x24, reg[EBX]);
    set_fall(6, 0xFFF83000u, 0x6400u);
    EBP_CALL(BOUNCE_ONCE, 0x0041DAEDu);
  case 0x0041daed:
    set_fall(6, 0xFFF9C000u, 0x4B00u);
    EBP_CALL(BOUNCE_ONCE, 0x0041DB17u);
  case 0x0041db17:
    set_fall(6, 0xFFFCE000u, 0x4B00u);
    EBP_CALL(BOUNCE_ONCE, 0x0041DB41u);
  case 0x0041db41:
    return PROCESS_SLEEP_FOREVER;

  // ==== bounce_once: one fall of the bouncing object, a shake and a dust cloud ====
  case 0x0041db46:
    reg[EDX] = ds_read32(reg[ESI] + 0x24);
    ds_write32(reg[EDI] + 0x08, reg[EDX]);
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x0041DB5Bu);
  case 0x0041db5b:
    ds_write32(AUX_REG_5C, 0x40004u);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041DB6Au);
  case 0x0041db6a:
    CALL_OUT(SOUND_RANDOM_2_FROM_14, 0x0041DB6Fu);
  case 0x0041db6f:
    reg[EAX] = 21;
    CALL_OUT(SOUND_EFFECT, 0x0041DB79u);
  case 0x0041db79:
    guest_push32(reg[EDI]);
    ds_write32(ENGINE_TEMP_48, reg[EDI]);
    ds_write32(OBJECT_DESC_PTR, DUST_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x0041DB8Fu);
  case 0x0041db8f:
    reg[EBX] = DUST_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041DB99u);
  case 0x0041db99:
    reg[EDX] = ds_read32(ENGINE_TEMP_48);  // the bouncing object
    reg[EAX] = guest_add(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(reg[EDX] + 0x16)))), 6, 4);
    ds_write16(reg[EDI] + 0x16, reg[EAX]);
    set_low16(EDX, ds_read16(reg[EDX] + 0x12));
    ds_write16(reg[EDI] + 0x12, reg[EDX]);
    ds_write16(reg[EDI] + 0x1A, 0);
    CALL_OUT(DISPLAY_INSERT_B, 0x0041DBBDu);
  case 0x0041dbbd:
    reg[EDI] = guest_pop32();
    EBP_RET();

  // ==== the other reaction stubs, 10 bytes apart ====
  case 0x0041dbc4:
    RESTART_VICTIM_AT(0x0041F294u);  // hit_reaction_shake_air_check
  case 0x0041dbce:
    RESTART_VICTIM_AT(0x0041E568u);  // knockdown_reaction_long_pause
  case 0x0041dbd8:
    RESTART_VICTIM_AT(0x0041E5ECu);  // knockdown_reaction_high
  case 0x0041dbe2:
    RESTART_VICTIM_AT(0x0041E6A8u);  // knockdown_reaction_far
  case 0x0041dbec:
    RESTART_VICTIM_AT(0x0041E6A8u);  // knockdown_reaction_far
  case 0x0041dbf6:
    RESTART_VICTIM_AT(0x0041DE6Fu);  // reaction_take_projectile
  case 0x0041dc00:
    RESTART_VICTIM_AT(0x0041E29Cu);  // shiver_hold_reaction
  case 0x0041dc0a:
    RESTART_VICTIM_AT(0x0041EFFBu);  // launch_reaction
  case 0x0041dc14:
    RESTART_VICTIM_AT(0x0041E7E6u);  // hit_reaction_script_46
  case 0x0041dc1e:
    RESTART_VICTIM_AT(0x0041F248u);  // hit_reaction_5_air_check
  case 0x0041dc28:
    RESTART_VICTIM_AT(0x0041F36Fu);  // hit_reaction_8_air_check
  case 0x0041dc32:
    RESTART_VICTIM_AT(0x0041F2D6u);  // hit_reaction_script_53_watch
  case 0x0041dc3c:
    RESTART_VICTIM_AT(0x0041F007u);  // launch_reaction_2
  case 0x0041dc46:
    RESTART_VICTIM_AT(0x0041F469u);  // hit_reaction_0_fall
  case 0x0041dc50:
    RESTART_VICTIM_AT(0x0041F3D6u);  // hit_reaction_debris_16
  case 0x0041dc5a:
    RESTART_VICTIM_AT(0x0041F3E2u);  // hit_reaction_debris_13
  case 0x0041dc64:
    RESTART_VICTIM_AT(0x0041F8C1u);  // knockdown_reaction_9
  case 0x0041dc6e:
    RESTART_VICTIM_AT(0x0041F5F6u);  // hit_reaction_debris_11
  case 0x0041dc78:
    RESTART_VICTIM_AT(0x0041F3AFu);  // hit_reaction_debris_0
  case 0x0041dc82:
    RESTART_VICTIM_AT(0x0041F822u);  // hit_reaction_11_stagger
  case 0x0041dc8c:
    RESTART_VICTIM_AT(0x0041ED9Au);  // hit_reaction_debris_burst
  case 0x0041dc96:
    RESTART_VICTIM_AT(0x0041F59Cu);  // hit_reaction_11_script_51
  case 0x0041dca0:
    RESTART_VICTIM_AT(0x0041EF07u);  // hit_reaction_script_52_counted
  case 0x0041dcaa:
    RESTART_VICTIM_AT(0x0041EEB9u);  // hit_reaction_script_51_counted
  case 0x0041dcb4:
    RESTART_VICTIM_AT(0x0041F48Eu);  // hit_reaction_12_by_action
  case 0x0041dcbe:
    RESTART_VICTIM_AT(0x0041EB20u);  // hit_reaction_script_48
  case 0x0041dcc8:
    RESTART_VICTIM_AT(0x0041F67Du);  // hit_reaction_7_script_51
  case 0x0041dcd2:
    RESTART_VICTIM_AT(0x0041E868u);  // hit_reaction_stagger_1
  case 0x0041dcdc:
    RESTART_VICTIM_AT(0x0041F779u);  // knockdown_reaction_7
  case 0x0041dce6:
    RESTART_VICTIM_AT(0x0041F779u);  // knockdown_reaction_7
  case 0x0041dcf0:
    RESTART_VICTIM_AT(0x0041F6B9u);  // knockdown_reaction_17
  case 0x0041dcfa:
    RESTART_VICTIM_AT(0x0041E4AAu);  // knockdown_reaction_15
  case 0x0041dd04:
    RESTART_VICTIM_AT(0x0041E428u);  // knockdown_reaction_5
#undef RESTART_VICTIM_AT

  // ==== fighter_action_0503: the victim stopped, facing, action word 503h ====
  case 0x0041dd0e:
    reg[EAX] = HIT_ROUTINES_0503;
    CALL_OUT(KIND_TABLE_CALL, 0x0041DD18u);
  case 0x0041dd18:
    guest_sub(ds_read16(reg[ESI] + 0x40), 0x506u, 2);
    if (ds_read16(reg[ESI] + 0x40) != 0x506u) GOTO_ENTRY(0x0041DD4Au);
    [[fallthrough]];
  case 0x0041dd20:
    set_script(0);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041DD2Fu);
  case 0x0041dd2f:
    CALL_OUT(SCRIPT_STEP, 0x0041DD34u);
  case 0x0041dd34:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041DD39u);
  case 0x0041dd39:
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x0041DD3Fu);
  case 0x0041dd3f:
    reg[EDI] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x0041DD45u);
  case 0x0041dd45:
    CALL_OUT(STORE_GROUND_Y, 0x0041DD4Au);
  case 0x0041dd4a:
    ds_write16(reg[ESI] + 0x40, 0x503);
    [[fallthrough]];
  case 0x0041dd50:  // second entry: the guard hit
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x8u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x8u) == 0) GOTO_ENTRY(0x0041DD5Fu);
    [[fallthrough]];
  case 0x0041dd58:
    ds_write8(DAMAGE_OFF, 1);
    [[fallthrough]];
  case 0x0041dd5f:
    or16(reg[ESI] + 0x54, 0x4u);
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0041DD69u);
  case 0x0041dd69:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) & 0xEFFFu, 2));
    or16(reg[EDI] + 0x1C, 0x2000u);
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041DD7Au);
  case 0x0041dd7a:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0041DD7Fu);
  case 0x0041dd7f:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041DD84u);
  case 0x0041dd84:
    CALL_OUT(OBJECT_STOP, 0x0041DD89u);
  case 0x0041dd89:
    reg[EDX] = ds_read16(reg[ESI] + 0x6A);  // the attacker's action word
    ds_write32(ENGINE_TEMP_50, reg[EDX]);
    [[fallthrough]];

  // ==== player_words_58_push: dword 00524B50h onto the fighter's word history ====
  case 0x0041dd93:
    CALL_OUT(PLAYER_WORDS_58, 0x0041DD98u);
  case 0x0041dd98: {
    reg[ECX] = ds_read32(ENGINE_TEMP_50);
    for (uint32_t offset = 0; offset < 0x0A; offset += 2) {  // XCHG CX, [EAX+offset]
      const uint32_t old = ds_read16(reg[EAX] + offset);
      ds_write16(reg[EAX] + offset, reg[ECX]);
      set_low16(ECX, old);
    }
    ds_write16(reg[EAX] + 0x0A, reg[ECX]);
    [[fallthrough]];
  }
  case 0x0041ddb5:
    GUEST_RET(0);

  // ==== player_words_58: EAX = the fighter's history at PlayerRecord +58h ====
  case 0x0041ddb6:
    reg[EAX] = PLAYER1_WORDS_58;
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0041DDC8u);
    [[fallthrough]];
  case 0x0041ddc3:
    reg[EAX] = PLAYER2_WORDS_58;
    [[fallthrough]];
  case 0x0041ddc8:
    GUEST_RET(0);

  // ==== fighter_check_edge_throw: returns for a grounded fighter ====
  case 0x0041ddc9:
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041DDCEu);
  case 0x0041ddce:
    if (!carry()) GOTO_ENTRY(0x0041DDB5u);
    [[fallthrough]];
  case 0x0041ddd0:
    // Airborne: the caller's return address is dropped and the throw
    // replaces the rest of the calling routine.
    reg[EAX] = guest_pop32();
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041DDD6u);
  case 0x0041ddd6:
    if (carry()) GOTO_ENTRY(EDGE_THROW);
    [[fallthrough]];
  case 0x0041ddd8:
    CALL_OUT(OBJECT_SCREEN_EDGE_DISTANCE, 0x0041DDDDu);
  case 0x0041dddd:
    guest_sub(ds_read32(ENGINE_TEMP_48), 70, 4);
    if (ds_read32(ENGINE_TEMP_48) < 70u) GOTO_ENTRY(0x0041DDF8u);
    [[fallthrough]];
  case 0x0041dde6:
    guest_sub(ds_read32(ENGINE_TEMP_4C), 70, 4);
    if (ds_read32(ENGINE_TEMP_4C) < 70u) GOTO_ENTRY(0x0041DDF8u);
    [[fallthrough]];
  case 0x0041ddef: {
    const uint32_t n = guest_inc(ds_read8(reg[ESI] + 0x56), 1);
    ds_write8(reg[ESI] + 0x56, n);
    guest_sub(n, 2, 1);
    if (n < 2u) GOTO_ENTRY(EDGE_THROW);
    [[fallthrough]];
  }
  case 0x0041ddf8:
    reg[EDX] = EDGE_THROW_VICTIM;
    CALL_OUT(REPLACE_OPPONENT_HELPERS, EDGE_THROW);
  case 0x0041de02:  // second entry: the throw itself
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041DE07u);
  case 0x0041de07:
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041DE11u);
  case 0x0041de11:
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041DE20u);
  case 0x0041de20:
    set_fall(8, 0xFFF9C000u, 0x6400u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041DE4Du);
  case 0x0041de4d:
    return KNOCKDOWN_FALL_LANDING;

  // ==== action_sound_111_115: sound request 7Fh for action words 111h and 115h ====
  case 0x0041de52:
    reg[EAX] = ds_read16(reg[ESI] + 0x40);
    guest_sub(reg[EAX], 0x115u, 4);
    if (reg[EAX] == 0x115u) GOTO_ENTRY(0x0041DE64u);
    [[fallthrough]];
  case 0x0041de5d:
    guest_sub(reg[EAX], 0x111u, 4);
    if (reg[EAX] != 0x111u) GOTO_ENTRY(0x0041DE6Eu);
    [[fallthrough]];
  case 0x0041de64:
    reg[ECX] = 0x7Fu;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041DE6Eu);
  case 0x0041de6e:
    GUEST_RET(0);

  // ==== reaction_take_projectile: the victim's process; goes on in unit 22 ====
  case 0x0041de6f:
    reg[EAX] = ds_read32(reg[ESI] + 0x50);
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0041DE77u);
  case 0x0041de77:
    reg[EAX] = 78;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0041DE81u);
  case 0x0041de81:
    guest_push32(reg[EDI]);
    reg[EAX] = 81;
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0041DE8Fu);
  case 0x0041de8f:
    reg[EDI] = guest_pop32();
    ds_write32(ENGINE_TEMP_4C, 0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041DE9Fu);
  case 0x0041de9f:
    CALL_OUT(OBJECT_STOP, 0x0041DEA4u);
  case 0x0041dea4:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041DEA9u);
  case 0x0041dea9:
    or16(reg[EDI] + 0x1C, 0x1000u);
    ds_write16(reg[ESI] + 0x40, 0x402);
    set_spawn(EFFECT_PROCESS_40F466, 0x2003u);
    CALL_OUT(PROCESS_CREATE, 0x0041DEC4u);
  case 0x0041dec4:
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041DEC9u);
  case 0x0041dec9:
    reg[ECX] = 0x9Cu;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041DED3u);
  case 0x0041ded3:
    reg[EAX] = PROJECTILE_SCRIPTS;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041DEDDu);
  case 0x0041dedd:
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041DEE7u);
  case 0x0041dee7:
    CALL_OUT(SCRIPT_STEP, 0x0041DEECu);
  case 0x0041deec:
    // The handed-over object stops its image list and takes the mirrored
    // bit opposite to the fighter's.
    reg[EDX] = ds_read32(reg[ESI] + 0x4C);
    ds_write32(AUX_REG_5C, reg[EDX]);
    ds_write32(reg[ESI] + 0x34, reg[EDX]);
    ds_write32(reg[EDX] + 0x40, 0);
    ds_write32(ENGINE_TEMP_48, ds_read16(reg[EDI] + 0x1C));
    ds_write32(ENGINE_TEMP_48, guest_logic(ds_read32(ENGINE_TEMP_48) & 0x10u, 4));
    ds_write32(ENGINE_TEMP_48, guest_logic(ds_read32(ENGINE_TEMP_48) ^ 0x10u, 4));
    reg[EDX] = ds_read32(AUX_REG_5C);
    ds_write32(ENGINE_TEMP_44, ds_read16(reg[EDX] + 0x1C));
    ds_write32(ENGINE_TEMP_44, guest_logic(ds_read32(ENGINE_TEMP_44) & 0xFFFFFFEFu, 4));
    reg[EDX] = ds_read32(ENGINE_TEMP_48);
    ds_write32(ENGINE_TEMP_44, guest_logic(ds_read32(ENGINE_TEMP_44) | reg[EDX], 4));
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_5C);
    [[fallthrough]];
  case 0x0041df41:  // every part of the object's chain blank
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041DF4Bu);
  case 0x0041df4b:
    reg[EDI] = guest_logic(ds_read32(reg[EDI] + 0x04), 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x0041DF41u);
    [[fallthrough]];
  case 0x0041df52:
    reg[EDI] = guest_pop32();
    reg[EAX] = guest_sub(ds_read32(FLOOR_LINE), 87, 4);
    reg[EDX] = ds_read32(AUX_REG_5C);
    ds_write16(reg[EDX] + 0x16, reg[EAX]);
    ds_write16(reg[EDX] + 0x1A, 0x4F);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041DF70u);
  case 0x0041df70:
    guest_sub(reg[ECX], 89, 4);
    if (reg[ECX] < 89u) return LINK_RETREAT;
    [[fallthrough]];
  case 0x0041df79:
    guest_push32(reg[EDI]);
    CALL_OUT(LINK_FOLLOW_DISTANCE, 0x0041DF7Fu);
  case 0x0041df7f:
    reg[EDI] = guest_pop32();
    [[fallthrough]];
  case 0x0041df80:
    ds_write32(AUX_REG_58, 6);
    [[fallthrough]];
  case 0x0041df8a:
    reg[EAX] = 0;
    reg[EBX] = 2;
    EBP_CALL_OUT(MOVE_CHAIN_PAIR_SLEEP_2, 0x0041DF9Du);  // unit 22 goes on there

TRANSLATED_UNIT_END
