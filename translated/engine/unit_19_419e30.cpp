// Unit 19: guest 00419E30h-0041B387h (engine core).
//
// Holds:
// - objects made from 16-byte descriptors, object deletion (singly, by tag
//   and mask over display lists B, C and D, a whole private list), the
//   object palette change, the process-id shorthands over the scheduler's
//   search (00419E30h-0041A0B0h), the image scripts, the two colour-cycle
//   process bodies and the endless sleep (up to 0041A130h);
// - the special-move input detection (0041A130h-0041A313h): input_age,
//   store_input_stamp, the two starters of a special move,
//   test_player_buttons, match_input_sequence and the two history loaders;
// - the fighter special moves: move_rising_dash, move_grab_throw with the
//   grabbed opponent's grab_victim_hold and grab_victim_thrown
//   (0041A313h-0041A769h), move_afterimage_leap with afterimage_leap_tick and
//   afterimage_process (0041AA1Dh-0041ACEAh) and move_sliding_strike
//   (0041B0DEh-0041B212h);
// - the finishing moves (0041A769h-0041AA1Dh, 0041ACEAh-0041B0DEh and from
//   0041B212h): finishing_move_prelude, the projectile finish with
//   projectile_process, the capture finish with its walk-in entry and the
//   victim's capture_victim_reaction, capture_victim_finish and
//   capture_victim_final_shakes, and the summon finish with its walk-in
//   entry.
//
// When the afterimage's process cannot be created its record is not
// written; when process 1002h is not found it is neither written nor
// restarted. Where process_create finds the pool empty in a finishing move,
// the new record is not written and the move goes on without that process.
//
// An empty object pool when an object is made from a descriptor ends the
// program (the guest would write the object over the interrupt vectors at
// address 0), and so do all 24 palette slots taken wherever this unit
// acquires a palette.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Engine registers and temporaries ----------------------------------------
constexpr uint32_t TEMP_40 = ENGINE_TEMP_40;
constexpr uint32_t TEMP_44 = ENGINE_TEMP_44;  // receives the image scripts' flags
constexpr uint32_t TEMP_48 = ENGINE_TEMP_48;
constexpr uint32_t TEMP_4C = ENGINE_TEMP_4C;
constexpr uint32_t TEMP_50 = ENGINE_TEMP_50;
constexpr uint32_t DESCRIPTOR_POINTER = ENGINE_TEMP_60;

// ---- Guest variables and data ---------------------------------------------------
constexpr uint32_t BASE_PALETTE = SHADOW_PALETTE;
constexpr uint32_t COLOUR_LIST_END = 0x8000u;
constexpr uint32_t IMAGE_SCRIPT_IMAGE = 0x00100000u;  // this and above: an image
constexpr uint32_t DRIVER_PLAYER_BUTTONS = 0x10u;       // a bit is 0 while held
constexpr uint32_t DRIVER_REQUEST_COUNT = 0x18u;        // input_request_count
constexpr uint32_t PLAYER1_HISTORY_A = 0x00524C08u;  // PlayerRecord +40h, newest first
constexpr uint32_t PLAYER2_HISTORY_A = 0x00524C6Cu;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t FIGHTER_IS_AIRBORNE = 0x0040BAC6u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_REMOVE_D = 0x00411362u;
constexpr uint32_t DISPLAY_LIST_REMOVE_C = 0x0041136Au;
constexpr uint32_t DISPLAY_LIST_REMOVE_B = 0x00411372u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_KILL_MATCHING = 0x0041D6A3u;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t PALETTE_QUEUE_ADD = 0x0041D714u;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t PALETTE_FIND_SLOT = 0x0041D831u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t PALETTE_RELEASE = 0x0041D92Au;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DELETE_OBJECTS_BY_TAG_MASK = 0x00419F8Eu;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t IMAGE_SCRIPT_STEP = 0x0041A010u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t LOAD_INPUT_HISTORY_A = 0x0041A2DDu;
// Made-up resume points (see the labels).
constexpr uint32_t TAG_WALK = 0x00419FB5u;
constexpr uint32_t IMAGE_RUN_LOOP = 0x00419FEEu;
constexpr uint32_t IMAGE_STEP_SHOW = 0x0041A020u;
constexpr uint32_t IMAGE_STEP_FLAGS = 0x0041A050u;
constexpr uint32_t COLOUR_CYCLE_LOOP = 0x0041A0EDu;
constexpr uint32_t SPECIAL_MOVE_REFUSED = 0x0041A1A5u;
constexpr uint32_t HISTORY_COPY = 0x0041A2F0u;

// ---- Special moves: guest data and routines they reach ------------------------------
constexpr uint32_t HIT_SCORE_REQUEST = ENGINE_TEMP_64;
constexpr uint32_t HIT_FLAG = ENGINE_TEMP_6C;
constexpr uint32_t LEAP_SCREEN_WORD = SPACING_HOLDOFF;
constexpr uint32_t SYSTEM_PROCESS_LEAP_WRAP = 0x00404DD6u;
constexpr uint32_t SYSTEM_PROCESS_LEAP_START = 0x00405118u;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu;
constexpr uint32_t APPLY_DAMAGE = 0x0040B93Fu;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t WAIT_WHILE_AIRBORNE = 0x004190D6u;
constexpr uint32_t MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_RUN_COUNTED = 0x00419608u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_MOVE_UNMIRRORED = 0x0041975Au;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t PLAYER_WORDS_58_PUSH = 0x0041DD93u;
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t STORE_INPUT_STAMP = 0x0041A148u;
constexpr uint32_t GRAB_VICTIM_HOLD = 0x0041A65Du;
constexpr uint32_t GRAB_VICTIM_THROWN = 0x0041A686u;
constexpr uint32_t AFTERIMAGE_LEAP_TICK = 0x0041AB2Cu;
constexpr uint32_t AFTERIMAGE_PROCESS = 0x0041AC50u;

// ---- Finishing moves: guest data and routines they reach -----------------------------
constexpr uint32_t SINGLE_PLAYER_INDEX = LADDER_STEP;
constexpr uint32_t FREED_PALETTE_A = 0x0050FBC4u;
constexpr uint32_t PROJECTILE_DESC = 0x0050F294u;
constexpr uint32_t CAPTURE_OBJECT_DESC = 0x0050F2A4u;
constexpr uint32_t KIND_CAPTURE_PALETTES = KIND_PALETTES;  // per opponent kind
constexpr uint32_t KIND_CAPTURE_IMAGES = 0x005172C8u;    // per opponent kind
constexpr uint32_t CAPTURE_CHAIN_LIST = 0x005173C4u;
constexpr uint32_t CAPTURE_CHAIN_SCRIPT = 0x0051738Cu;
constexpr uint32_t SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t SHAKE_PROCESS_F08E = 0x0040F08Eu;
constexpr uint32_t FIGHTER_DISPATCH_BY_KIND = 0x0040F970u;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t SECOND_OBJECT_ALIGN_TO = 0x00419BBBu;
constexpr uint32_t OBJECT_ANCHOR_XY_SECOND = 0x00419CA4u;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t FINISHING_PRELUDE_RETURN = 0x0041B387u;  // unit 20's first address: an EBP return
constexpr uint32_t FINISHING_FADE_PROCESS = 0x0041B38Du;
constexpr uint32_t SUMMON_EFFECT_PROCESS = 0x0041B3DCu;
constexpr uint32_t RECOLOURED_VICTIM_REACTION = 0x0041B477u;
constexpr uint32_t EFFECT_DELETE_AND_EXIT = 0x0041C1D2u;
constexpr uint32_t FINISHING_MOVE_END_SOUND = 0x0041CA03u;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;
constexpr uint32_t PALETTE_FREE_BY_ADDRESS = 0x0041D959u;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t PROJECTILE_PROCESS = 0x0041A802u;
constexpr uint32_t FINISHING_MOVE_CAPTURE = 0x0041AD03u;
constexpr uint32_t CAPTURE_VICTIM_REACTION = 0x0041AFA8u;
constexpr uint32_t CAPTURE_VICTIM_FINISH = 0x0041B011u;
constexpr uint32_t FINISHING_MOVE_SUMMON = 0x0041B22Bu;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;

constexpr uint32_t FLAG_ZF = 0x40u;

inline bool zero_flag() { return (unit_materialize_eflags() & FLAG_ZF) != 0; }

// input_request_count of the input driver.
inline uint32_t request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_REQUEST_COUNT); }

// CMP word [address], value; true when equal.
inline bool cmp16_equal(uint32_t address, uint32_t value) {
  guest_sub(ds_read16(address), value, 2);
  return ds_read16(address) == (value & 0xFFFFu);
}

// palette_acquire reports all 24 slots taken with ZF = 1 and the palette's
// address still in EAX; used as a slot number it would make a later release
// write far past the slot table.
inline void require_palette_slot(uint32_t routine) {
  if (zero_flag()) guest_trap(routine, "no free palette slot");
}

// The flags command 0002xxxxh of an image script: bit 4 of 00524B44h
// cleared, then xxxx ORed in.
inline void apply_image_flags(uint32_t command) {
  ds_write32(TEMP_44, guest_logic((ds_read32(TEMP_44) & 0xFFFFFFEFu) | (command & 0xFFFFu), 4));
}
inline bool is_flags_command(uint32_t value) { return (value >> 16) == 2; }

inline void m_add(uint32_t address, uint32_t value) { ds_write32(address, guest_add(ds_read32(address), value, 4)); }
// DEC dword [address]; true while the count is not 0.
inline bool m_count_down(uint32_t address) {
  const uint32_t v = guest_dec(ds_read32(address), 4);
  ds_write32(address, v);
  return v != 0;
}
// object_fall_loop's arguments besides the delay in EAX.
inline void m_fall_setup(uint32_t start_speed, uint32_t gravity, uint32_t tick_routine) {
  reg[EBX] = start_speed;
  ds_write32(AUX_REG_58, gravity);
  ds_write32(TEMP_4C, tick_routine);
}
// afterimage_process: the fighter's process (aux_reg_58) still leaps.
inline bool m_still_leaping() { return ds_read16(ds_read32(AUX_REG_58) + 0x40) == 0x109u; }
// CMP dword [00524CC8h], 9: from the ninth rung on (signed) two palettes are
// freed before a finishing move builds its objects.
inline bool m_late_rung() {
  const uint32_t v = ds_read32(SINGLE_PLAYER_INDEX);
  guest_sub(v, 9, 4);
  return static_cast<int32_t>(v) >= 9;
}
// MOVSX of a word.
inline uint32_t m_word_x(uint32_t address) { return static_cast<uint32_t>(static_cast<int16_t>(ds_read16(address))); }
// CDQ; IDIV EBX with the dividend given.
inline uint32_t m_idiv_ebx(uint32_t dividend, uint32_t address) {
  reg[EAX] = dividend;
  reg[EDX] = static_cast<int32_t>(dividend) < 0 ? 0xFFFFFFFFu : 0u;
  guest_idiv(reg[EBX], 4, address);
  return reg[EAX];
}

}  // namespace

#define M_SLEEP(n, resume) do { reg[EAX] = (n); CALL_OUT(PROCESS_SLEEP, resume); } while (0)
#define M_SELECT(n, resume) do { ds_write32(SCRIPT_REG, (n)); CALL_OUT(SCRIPT_SELECT_FOR_KIND, resume); } while (0)
#define M_RUN(d, resume) do { reg[EAX] = (d); EBP_CALL_OUT(SCRIPT_RUN, resume); } while (0)
#define M_CALL_EAX(routine, value, resume) do { reg[EAX] = (value); CALL_OUT(routine, resume); } while (0)

TRANSLATED_UNIT(chunk_419e30, 0x00419E30u, 0x0041B387u)

  // ==== object_create_from_desc_4002 / _2 / object_create_from_desc ====
  case 0x00419e30:
    reg[EDX] = 0x4002u;
    GOTO_ENTRY(OBJECT_CREATE_FROM_DESC);
  case 0x00419e37:
    reg[EDX] = 2;
    [[fallthrough]];
  case 0x00419e3c:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    for (uint32_t a : {TEMP_4C, TEMP_50, SCRIPT_REG, AUX_REG_58}) guest_push32(ds_read32(a));
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(DESCRIPTOR_POINTER);
    CALL_OUT(OBJECT_ALLOC, 0x00419E60u);
  case 0x00419e60:  // made-up resume point
    reg[EDI] = reg[EAX];
    if (reg[EDI] == 0) guest_trap(0x00419E3Cu, "object pool exhausted");
    reg[EBX] = ds_read32(reg[ESI]);
    ds_write32(reg[EDI] + 0x2C, reg[EBX]);
    reg[EAX] = guest_logic(ds_read32(reg[ESI] + 4), 4);
    // Palette 0 stands for slot 0, taken without acquiring it.
    if (reg[EAX] == 0) goto desc_slot;
    CALL_OUT(PALETTE_ACQUIRE, 0x00419E75u);
  case 0x00419e75:  // made-up resume point
    require_palette_slot(0x00419E3Cu);
  desc_slot:
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    ds_write16(reg[EDI] + 0x34, ds_read16(reg[ESI] + 8));
    ds_write32(SCRIPT_REG, static_cast<uint32_t>(ds_read16(reg[ESI] + 0x0A)) << 16);
    ds_write32(AUX_REG_58, static_cast<uint32_t>(ds_read16(reg[ESI] + 0x0C)) << 16);
    reg[EAX] = ds_read32(reg[EBX]);
    reg[ECX] = ds_read32(reg[EBX] + 8);
    CALL_OUT(IMAGE_ANCHOR_OFFSET, 0x00419EB0u);
  case 0x00419eb0:  // made-up resume point
    ds_write32(reg[EDI] + 0x24, reg[EAX]);
    ds_write32(reg[EDI] + 0x20, reg[ECX]);
    ds_write16(reg[EDI] + 0x1C, reg[EDX]);
    ds_write32(reg[EDI] + 0x10, guest_sub(ds_read32(SCRIPT_REG), ds_read32(TEMP_4C), 4));
    ds_write32(reg[EDI] + 0x14, guest_sub(ds_read32(AUX_REG_58), ds_read32(TEMP_50), 4));
    ds_write32(reg[EDI] + 0x18, static_cast<uint32_t>(ds_read16(reg[ESI] + 0x0E)) << 16);
    ds_write32(DESCRIPTOR_POINTER, guest_add(ds_read32(DESCRIPTOR_POINTER), 16, 4));
    reg[ESI] = guest_pop32();
    for (uint32_t a : {AUX_REG_58, SCRIPT_REG, TEMP_50, TEMP_4C}) ds_write32(a, guest_pop32());
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_create_from_desc_shown: made, then into display list B ====
  case 0x00419ef6:
    CALL_ENTRY(OBJECT_CREATE_FROM_DESC, 0x00419EFBu);
  case 0x00419efb:  // made-up resume point
    return DISPLAY_INSERT_B;

  // ==== delete_objects_by_tag: EAX = tag, every bit compared ====
  case 0x00419f00:
    reg[EBX] = 0xFFFFFFFFu;
    GOTO_ENTRY(DELETE_OBJECTS_BY_TAG_MASK);

  // ==== kill_processes_by_id: AX = id ====
  case 0x00419f0a:
    reg[EBX] = 0xFFFFu;
    return PROCESS_KILL_MATCHING;

  // ==== create_process_unique: EAX = id, EDX = start ====
  case 0x00419f14:
    CALL_ENTRY(KILL_PROCESSES_BY_ID, 0x00419F19u);
  case 0x00419f19:  // made-up resume point
    reg[EBX] = reg[EAX];
    return PROCESS_CREATE;

  // ==== create_process_if_absent: CF = 1 when it created one ====
  case 0x00419f20:
    reg[EBX] = 0xFFFFu;
    guest_push32(reg[EAX]);
    CALL_OUT(PROCESS_FIND, 0x00419F2Bu);
  case 0x00419f2b:  // made-up resume point
    reg[EAX] = guest_pop32();
    if (!zero_flag()) {
      set_carry(0);
      GUEST_RET(0);
    }
    reg[EBX] = reg[EAX];
    CALL_OUT(PROCESS_CREATE, 0x00419F35u);
  case 0x00419f35:  // made-up resume point
    set_carry(1);
    GUEST_RET(0);

  // ==== find_process_by_id: AX = id ====
  case 0x00419f39:
    reg[EBX] = 0xFFFFu;
    return PROCESS_FIND;

  // ==== object_list_free: [00524B40h] = a list's head cell ====
  case 0x00419f43:
    reg[EDX] = ds_read32(TEMP_40);
    reg[EAX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    ds_write32(reg[EDX], 0);
    [[fallthrough]];
  case 0x00419f55:  // made-up resume point
    reg[EBX] = ds_read32(reg[EAX]);
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x00419F5Cu);
  case 0x00419f5c:  // made-up resume point
    reg[EDX] = ds_read32(OBJECT_FREE_LIST);
    ds_write32(reg[EAX], reg[EDX]);
    ds_write32(OBJECT_FREE_LIST, reg[EAX]);
    reg[EAX] = guest_logic(reg[EBX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x00419F55u);
    GUEST_RET(0);

  // ==== object_delete_b / _c / _d: EAX = object ====
  case 0x00419f70:
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x00419F75u);
  case 0x00419f75:  // made-up resume point
    return DISPLAY_LIST_REMOVE_B;
  case 0x00419f7a:
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x00419F7Fu);
  case 0x00419f7f:  // made-up resume point
    return DISPLAY_LIST_REMOVE_C;
  case 0x00419f84:
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x00419F89u);
  case 0x00419f89:  // made-up resume point
    return DISPLAY_LIST_REMOVE_D;

  // ==== delete_objects_by_tag_mask: EAX = tag, EBX = mask; lists B, C, D ====
  case 0x00419f8e:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    reg[EAX] = guest_logic(reg[EAX] & reg[EBX], 4);
    reg[ECX] = LIST_B;
    CALL_ENTRY(TAG_WALK, 0x00419F9Du);
  case 0x00419f9d:  // made-up resume point
    reg[ECX] = LIST_C;
    CALL_ENTRY(TAG_WALK, 0x00419FA7u);
  case 0x00419fa7:  // made-up resume point
    reg[ECX] = LIST_D;
    CALL_ENTRY(TAG_WALK, 0x00419FB1u);
  case 0x00419fb1:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);
  case 0x00419fb5:  // made-up resume point: the walk of one list from cell ECX
    // EDI = [ECX] is the object examined; after a deletion the same cell is
    // examined again, so neighbouring matches all go.
    reg[EDI] = guest_logic(ds_read32(reg[ECX]), 4);
    if (reg[EDI] == 0) GUEST_RET(0);
    reg[EDX] = guest_logic(ds_read16(reg[EDI] + 0x34) & reg[EBX], 4);
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] != reg[EAX]) {
      reg[ECX] = reg[EDI];
      GOTO_ENTRY(TAG_WALK);
    }
    guest_push32(reg[EAX]);
    reg[EAX] = ds_read16(reg[EDI] + 0x28);
    CALL_OUT(PALETTE_RELEASE, 0x00419FCAu);
  case 0x00419fca:  // made-up resume point
    reg[EAX] = guest_pop32();
    reg[EDX] = ds_read32(reg[EDI]);
    ds_write32(reg[ECX], reg[EDX]);
    reg[EDX] = ds_read32(OBJECT_FREE_LIST);
    ds_write32(reg[EDI], reg[EDX]);
    ds_write32(OBJECT_FREE_LIST, reg[EDI]);
    GOTO_ENTRY(TAG_WALK);

  // ==== image_script_run: jumped to, the return on the EBP stack ====
  // Every image, the last one included, is shown for the full time; a script
  // that ends at once still sleeps once.
  case 0x00419fe8:
    ebp_push(reg[EAX]);  // ticks per image
    [[fallthrough]];
  case 0x00419fee:  // made-up resume point
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x00419FF3u);
  case 0x00419ff3:  // made-up resume point
    reg[EAX] = ss_read32(reg[EBP]);
    if (unit_lazy_cf() != 0) {
      reg[EBP] += 4;  // the ticks come off before the last sleep
      CALL_OUT(PROCESS_SLEEP, 0x0041A008u);
    }
    CALL_OUT(PROCESS_SLEEP, 0x00419FFDu);
  case 0x00419ffd:  // made-up resume point
    GOTO_ENTRY(IMAGE_RUN_LOOP);
  case 0x0041a008:  // made-up resume point
    EBP_RET();

  // ==== image_script_step: CF = 1 when the script has ended ====
  case 0x0041a010:
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EBX] = ds_read32(reg[EDX]);
    ds_write32(SCRIPT_REG, reg[EDX] + 4);
    guest_sub(reg[EBX], IMAGE_SCRIPT_IMAGE, 4);
    if (reg[EBX] < IMAGE_SCRIPT_IMAGE) goto image_step_command;
    [[fallthrough]];
  case 0x0041a020:  // made-up resume point: show the image EBX
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041A025u);
  case 0x0041a025:  // made-up resume point: look at what follows the image
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EBX] = ds_read32(reg[EDX]);
    guest_sub(reg[EBX], IMAGE_SCRIPT_IMAGE, 4);
    if (reg[EBX] >= IMAGE_SCRIPT_IMAGE) {
      set_carry(0);
      GUEST_RET(0);
    }
    if (reg[EBX] == 0) {  // this image was the last
      set_carry(1);
      GUEST_RET(0);
    }
    if (reg[EBX] == 1) ds_write32(SCRIPT_REG, ds_read32(reg[EDX] + 4));  // taken at once
    set_carry(0);
    GUEST_RET(0);
  image_step_command:
    if (!is_flags_command(reg[EBX])) goto image_step_other;
    [[fallthrough]];
  case 0x0041a050:  // made-up resume point: a flags command in EBX
    apply_image_flags(reg[EBX]);
    // The next dword is looked at without being taken.
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EBX] = ds_read32(reg[EDX]);
    guest_sub(reg[EBX], IMAGE_SCRIPT_IMAGE, 4);
    if (reg[EBX] >= IMAGE_SCRIPT_IMAGE) {
      ds_write32(SCRIPT_REG, reg[EDX] + 4);
      GOTO_ENTRY(IMAGE_STEP_SHOW);
    }
    if (reg[EBX] == 1) {
      ds_write32(SCRIPT_REG, ds_read32(reg[EDX] + 4));
      GOTO_ENTRY(IMAGE_SCRIPT_STEP);
    }
    // A second flags command here would be examined again and again: scripts
    // hold no such pair.
    if (is_flags_command(reg[EBX])) GOTO_ENTRY(IMAGE_STEP_FLAGS);
  image_step_other:
    if (reg[EBX] == 0) {
      set_carry(1);
      GUEST_RET(0);
    }
    if (reg[EBX] == 1) ds_write32(SCRIPT_REG, ds_read32(reg[EDX] + 4));
    set_carry(0);  // anything else: one step without a new image
    GUEST_RET(0);

  // ==== object_set_palette: EDI = object, EAX = palette ====
  case 0x0041a09b:
    guest_push32(reg[EAX]);
    guest_push32(reg[EAX]);
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x0041A0A4u);
  case 0x0041a0a4:  // made-up resume point
    reg[EAX] = guest_pop32();
    CALL_OUT(PALETTE_ACQUIRE, 0x0041A0AAu);
  case 0x0041a0aa:  // made-up resume point
    require_palette_slot(0x0041A09Bu);
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== colour_cycle_base_palette_process / colour_cycle_process ====
  // aux_reg_5c = the parameter block: [palette,] DAC offset, period, colour
  // words ended by 8000h. One DAC register steps through the colours, one
  // per period, forever.
  case 0x0041a0b0:
    reg[EAX] = BASE_PALETTE;
    goto colour_cycle_parameters;
  case 0x0041a0b7:
    reg[EDX] = ds_read32(AUX_REG_5C);
    reg[EAX] = ds_read32(reg[EDX]);
    ds_write32(AUX_REG_5C, guest_add(ds_read32(AUX_REG_5C), 4, 4));
  colour_cycle_parameters:
    reg[EBX] = ds_read32(AUX_REG_5C);
    reg[EDX] = ds_read16(reg[EBX]);
    reg[ECX] = ds_read16(reg[EBX] + 2);
    ds_write32(AUX_REG_5C, guest_add(ds_read32(AUX_REG_5C), 4, 4));
    CALL_OUT(PALETTE_FIND_SLOT, 0x0041A0D5u);
  case 0x0041a0d5:  // made-up resume point
    // The offset is added to the slot's first register in 8 bits; the
    // decrement takes the whole register.
    set_low8(EDX, guest_add(reg[EDX], ds_read8(PALETTE_SLOT_FIRST + 8 * reg[EAX]), 1));
    reg[EDX] = guest_dec(reg[EDX], 4);
    ds_write32(AUX_REG_58, reg[EDX]);
    ds_write32(SCRIPT_REG, reg[ECX]);
    reg[EDI] = ds_read32(AUX_REG_5C);
    [[fallthrough]];
  case 0x0041a0ed:  // made-up resume point
    reg[EAX] = reg[EDI];
    set_low16(EDX, ds_read32(AUX_REG_58));
    set_low16(EBX, 1);
    CALL_OUT(PALETTE_QUEUE_ADD, 0x0041A100u);
  case 0x0041a100:  // made-up resume point
    reg[EAX] = ds_read32(SCRIPT_REG);
    CALL_OUT(PROCESS_SLEEP, 0x0041A10Au);
  case 0x0041a10a:  // made-up resume point
    reg[EDI] = guest_add(reg[EDI], 2, 4);
    guest_sub(ds_read16(reg[EDI]), COLOUR_LIST_END, 2);
    if (ds_read16(reg[EDI]) == COLOUR_LIST_END) reg[EDI] = ds_read32(AUX_REG_5C);
    GOTO_ENTRY(COLOUR_CYCLE_LOOP);

  // ==== process_sleep_forever: 64 ticks at a time, without end ====
  case 0x0041a121:
    reg[EAX] = 64;
    CALL_OUT(PROCESS_SLEEP, 0x0041A12Bu);
  case 0x0041a12b:  // made-up resume point
    GOTO_ENTRY(PROCESS_SLEEP_FOREVER);

  // ==== input_age: EDX = stamp pair; EBX = count - the player's stamp ====
  case 0x0041a130:
    if (!cmp16_equal(reg[EDI] + 0x34, 1)) reg[EDX] = guest_add(reg[EDX], 4, 4);
    reg[EAX] = ds_read32(reg[EDX]);
    reg[EBX] = guest_sub(request_count(), reg[EAX], 4);
    GUEST_RET(0);

  // ==== store_input_stamp: EAX = stamp pair ====
  case 0x0041a148:
    if (!cmp16_equal(reg[EDI] + 0x34, 1)) reg[EAX] = guest_add(reg[EAX], 4, 4);
    reg[EBX] = request_count();
    ds_write32(reg[EAX], reg[EBX]);
    GUEST_RET(0);

  // ==== start_special_move_if_opponent_grounded: jumped to by a watcher ====
  case 0x0041a15e:
    if (guest_sub(ds_read8(CONTROLLER_OPTION), 0, 1) != 0) return PROCESS_EXIT;
    guest_push32(reg[EDX]);
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041A16Bu);
  case 0x0041a16b:  // made-up resume point
    reg[EDX] = guest_pop32();
    if (unit_lazy_cf() != 0) return PROCESS_EXIT;
    [[fallthrough]];

  // ==== start_special_move: EDX = the move's routine; the watcher ends
  // whether or not the move starts ====
  case 0x0041a170:
    guest_push32(reg[EDX]);
    reg[EAX] = ds_read32(reg[ESI] + 0x50);
    if (guest_logic(ds_read16(reg[EAX] + 0x54) & 0x1Cu, 2) != 0) GOTO_ENTRY(SPECIAL_MOVE_REFUSED);
    guest_push32(reg[ESI]);
    reg[ESI] = reg[EAX];
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041A18Au);
  case 0x0041a18a:  // made-up resume point
    reg[ESI] = guest_pop32();
    if (unit_lazy_cf() != 0) GOTO_ENTRY(SPECIAL_MOVE_REFUSED);
    CALL_OUT(PLAYER_MARGIN, 0x0041A193u);
  case 0x0041a193:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(SPECIAL_MOVE_REFUSED);
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0041A19Au);
  case 0x0041a19a:  // made-up resume point
    reg[EAX] = ds_read32(reg[ESI] + 0x50);
    reg[EDX] = guest_pop32();
    CALL_OUT(PROCESS_RESTART, 0x0041A1A4u);
  case 0x0041a1a4:  // made-up resume point
    return PROCESS_EXIT;
  case 0x0041a1a5:  // made-up resume point: refused
    reg[EDX] = guest_pop32();
    return PROCESS_EXIT;

  // ==== test_player_buttons: CF = ZF = 1 when every button of AX is held ====
  case 0x0041a1aa:
    reg[EBX] = ~ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_PLAYER_BUTTONS);
    if (guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4) != 0) reg[EBX] = guest_shr(reg[EBX], 16, 4);
    set_low16(EBX, guest_logic(reg[EBX] & reg[EAX], 2));
    guest_sub(reg[EBX], reg[EAX], 2);
    set_carry((reg[EBX] & 0xFFFFu) == (reg[EAX] & 0xFFFFu));
    GUEST_RET(0);

  // ==== match_input_sequence: aux_reg_5c = MoveSequence; CF = 1 on a match ====
  case 0x0041a1cf:
    guest_push32(reg[EDI]);
    ds_write32(SCRIPT_REG, ds_read8(ds_read32(AUX_REG_5C)));  // the window
    ds_write32(AUX_REG_5C, ds_read32(AUX_REG_5C) + 1);
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(reg[ESI] + 0x50);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0041A1EFu);
  case 0x0041a1ef:  // made-up resume point
    reg[ESI] = guest_pop32();
    guest_push32(unit_materialize_eflags());
    CALL_ENTRY(LOAD_INPUT_HISTORY_A, 0x0041A1F6u);
  case 0x0041a1f6: {  // made-up resume point
    set_eflags(guest_pop32());
    // Left of the opponent: the first list; otherwise (equal x too) the second.
    if (unit_lazy_cf() == 0) ds_write32(AUX_REG_5C, guest_add(ds_read32(AUX_REG_5C), 6, 4));
    ds_write32(AUX_REG_58, request_count());
    const uint32_t entries[6] = {reg[EAX], reg[EBX], ds_read32(TEMP_40), reg[ECX], ds_read32(TEMP_44), ds_read32(TEMP_48)};
    uint32_t reference = entries[4];
    for (uint32_t i = 0; i < 6; ++i) {
      const uint32_t position = ds_read32(AUX_REG_5C);
      const uint32_t code = ds_read8(position);
      if (i < 5) ds_write32(AUX_REG_5C, position + 1);
      if (i >= 1 && code == 0) {  // the list has ended
        reference = entries[i - 1];
        break;
      }
      guest_sub(code, entries[i], 1);
      if (code != (entries[i] & 0xFFu)) {
        reg[EDI] = guest_pop32();
        set_carry(0);
        GUEST_RET(0);
      }
    }
    reg[EAX] = guest_shr(reference, 16, 4);  // its stamp
    reg[EDX] = guest_sub(ds_read32(AUX_REG_58), reg[EAX], 4);  // its age
    guest_sub(reg[EDX], ds_read32(SCRIPT_REG), 4);
    const uint32_t match = reg[EDX] <= ds_read32(SCRIPT_REG);
    reg[EDI] = guest_pop32();
    set_carry(match);
    GUEST_RET(0);
  }

  // ==== load_input_history_b / load_input_history_a: the six entries of
  // EDI's player into EAX, EBX, 00524B40h, ECX, 00524B44h, 00524B48h ====
  case 0x0041a2c9:
    reg[EAX] = PLAYER1_INPUT_HISTORY;
    if (guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4) != 0) reg[EAX] = PLAYER2_INPUT_HISTORY;
    GOTO_ENTRY(HISTORY_COPY);
  case 0x0041a2dd:
    reg[EAX] = PLAYER1_HISTORY_A;
    if (guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4) != 0) reg[EAX] = PLAYER2_HISTORY_A;
    [[fallthrough]];
  case 0x0041a2f0:  // made-up resume point: the copy from EAX
    ds_write32(TEMP_48, ds_read32(reg[EAX] + 0x14));
    ds_write32(TEMP_44, ds_read32(reg[EAX] + 0x10));
    reg[ECX] = ds_read32(reg[EAX] + 0x0C);
    reg[EDX] = ds_read32(reg[EAX] + 8);
    ds_write32(TEMP_40, reg[EDX]);
    reg[EBX] = ds_read32(reg[EAX] + 4);
    reg[EAX] = ds_read32(reg[EAX]);
    GUEST_RET(0);

  // ==== move_rising_dash: up to 175 pixels above the floor line, then a
  // flying attack toward the opponent ====
  case 0x0041a313:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041A316u);
  case 0x0041a316:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT, 44, 0x0041A319u);
  case 0x0041a319:  // made-up resume point
    M_SELECT(5, 0x0041A31Cu);
  case 0x0041a31c:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041A31Fu);
  case 0x0041a31f:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0xFFF6A000u);  // -96000h
    [[fallthrough]];
  case 0x0041a322:  // made-up resume point
    M_SLEEP(1, 0x0041A325u);
  case 0x0041a325:  // made-up resume point
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041A328u);
  case 0x0041a328:  // made-up resume point
    reg[EDX] = guest_sub(reg[EDX], ds_read32(FLOOR_LINE), 4);
    if (static_cast<int32_t>(reg[EDX]) < 0) reg[EDX] = guest_neg(reg[EDX], 4);
    guest_sub(reg[EDX], 175, 4);
    if (reg[EDX] < 175) GOTO_ENTRY(0x0041A322u);
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 46, 0x0041A32Bu);
  case 0x0041a32b:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0);
    M_SELECT(39, 0x0041A32Eu);
  case 0x0041a32e:  // made-up resume point
    M_CALL_EAX(SCRIPT_SET_DELAY, 3, 0x0041A331u);
  case 0x0041a331:  // made-up resume point
    M_CALL_EAX(SET_WALK_VELOCITY_AWAY, 0xFFF80000u, 0x0041A334u);  // -80000h: toward
  case 0x0041a334:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041A337u);
  case 0x0041a337:  // made-up resume point
    ds_write32(AUX_REG_5C, 26);
    [[fallthrough]];
  case 0x0041a33a:  // made-up resume point
    M_SLEEP(1, 0x0041A33Du);
  case 0x0041a33d:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x0041A340u);
  case 0x0041a340:  // made-up resume point
    M_CALL_EAX(KIND_ATTACK_DESCRIPTOR, 4, 0x0041A343u);
  case 0x0041a343:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041A346u);
  case 0x0041a346:  // made-up resume point
    if (unit_lazy_cf() != 0) GOTO_ENTRY(0x0041A35Bu);
    if (m_count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041A33Au);
    M_SELECT(5, 0x0041A349u);
  case 0x0041a349:  // made-up resume point
    m_add(SCRIPT_REG, 8);
    CALL_OUT(OBJECT_STOP, 0x0041A34Cu);
  case 0x0041a34c:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041A34Fu);
  case 0x0041a34f:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041A352u);
  case 0x0041a352:  // made-up resume point
    reg[EAX] = 6;
    m_fall_setup(0x19000u, 0xC800u, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041A355u);
  case 0x0041a355:  // made-up resume point
    return FIGHTER_IDLE;
  case 0x0041a35b:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041A35Eu);
  case 0x0041a35e:  // made-up resume point
    M_SELECT(39, 0x0041A361u);
  case 0x0041a361:  // made-up resume point
    m_add(SCRIPT_REG, 8);
    CALL_OUT(SCRIPT_STEP, 0x0041A364u);
  case 0x0041a364:  // made-up resume point
    M_SLEEP(10, 0x0041A367u);
  case 0x0041a367:  // made-up resume point
    M_CALL_EAX(SET_WALK_VELOCITY_AWAY, 0x19999u, 0x0041A36Au);
  case 0x0041a36a:  // made-up resume point
    M_SELECT(25, 0x0041A36Du);
  case 0x0041a36d:  // made-up resume point
    reg[EAX] = 4;
    m_fall_setup(0x3200u, 0x4B00u, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041A370u);
  case 0x0041a370:  // made-up resume point
    M_SELECT(6, 0x0041A373u);
  case 0x0041a373:  // made-up resume point
    M_RUN(4, 0x0041A376u);
  case 0x0041a376:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== move_grab_throw ====
  case 0x0041a4b8:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041A4BBu);
  case 0x0041a4bb:  // made-up resume point
    M_SELECT(9, 0x0041A4BEu);
  case 0x0041a4be:  // made-up resume point
    reg[EAX] = 0x30002u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x0041A4C1u);
  case 0x0041a4c1:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 9, 0x0041A4C4u);
  case 0x0041a4c4:  // made-up resume point
    reg[EAX] = 3;
    set_low16(EBX, 0x117u);
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041A4C7u);
  case 0x0041a4c7:  // made-up resume point
    reg[EAX] = 7;
    reg[EBX] = 8;
    reg[EDX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
    CALL_OUT(COMPARE_EAX_EDX, 0x0041A4CAu);
  case 0x0041a4ca:  // made-up resume point
    if (zero_flag()) GOTO_ENTRY(0x0041A512u);  // kinds 7 and 8 are never grabbed
    M_CALL_EAX(KIND_ATTACK_DESCRIPTOR, 7, 0x0041A4CDu);
  case 0x0041a4cd:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041A4D0u);
  case 0x0041a4d0:  // made-up resume point
    if (unit_lazy_cf() == 0) GOTO_ENTRY(0x0041A512u);
    if (guest_sub(ds_read32(HIT_FLAG), 0, 4) != 0) GOTO_ENTRY(0x0041A512u);
    CALL_OUT(OPPONENT_RESET_ACTION, 0x0041A4D3u);
  case 0x0041a4d3:  // made-up resume point
    reg[EDX] = GRAB_VICTIM_HOLD;
    CALL_OUT(MARK_OPPONENT_AND_RESTART, 0x0041A4D6u);
  case 0x0041a4d6:  // made-up resume point
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041A4D9u);
  case 0x0041a4d9:  // made-up resume point
    reg[EAX] = stack_read32(4);  // the fighter chain
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041A4DCu);
  case 0x0041a4dc:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041A4DFu);
  case 0x0041a4df:  // made-up resume point
    M_SELECT(62, 0x0041A4E2u);
  case 0x0041a4e2:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041A4E5u);
  case 0x0041a4e5:  // made-up resume point
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(SCRIPT_REG, guest_pop32());
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(reg[ESI] + 0x30);
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041A4E8u);
  case 0x0041a4e8:  // made-up resume point
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x0041A4EBu);
  case 0x0041a4eb:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 46, 0x0041A4EEu);
  case 0x0041a4ee:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x0041A4F1u);
  case 0x0041a4f1:  // made-up resume point
    reg[EDX] = GRAB_VICTIM_THROWN;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041A4F4u);
  case 0x0041a4f4:  // made-up resume point
    ds_write32(reg[EAX] + 0x14, ds_read32(AUX_REG_5C));
    CALL_OUT(SCRIPT_STEP, 0x0041A4F7u);
  case 0x0041a4f7:  // made-up resume point
    M_SLEEP(18, 0x0041A4FAu);
  case 0x0041a4fa:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041A4FDu);
  case 0x0041a4fd:  // made-up resume point
    M_SLEEP(18, 0x0041A500u);
  case 0x0041a500:  // made-up resume point
    return FIGHTER_IDLE;
  case 0x0041a512:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x60Bu);
    M_SLEEP(16, 0x0041A515u);
  case 0x0041a515:  // made-up resume point
    M_SELECT(24, 0x0041A518u);
  case 0x0041a518:  // made-up resume point
    M_RUN(6, 0x0041A51Bu);
  case 0x0041a51b:  // made-up resume point
    M_RUN(6, 0x0041A51Eu);
  case 0x0041a51e:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== grab_victim_hold: in the opponent's process, while the grabber
  // holds (action word 117h) ====
  case 0x0041a65d:
    ds_write32(AUX_REG_5C, 0x80u);
    [[fallthrough]];
  case 0x0041a660:  // made-up resume point
    M_SLEEP(1, 0x0041A663u);
  case 0x0041a663:  // made-up resume point
    if (cmp16_equal(ds_read32(reg[ESI] + 0x30) + 0x40, 0x117u)) GOTO_ENTRY(0x0041A660u);
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041A666u);
  case 0x0041a666:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== grab_victim_thrown: in the opponent's process ====
  case 0x0041a686:
    M_RUN(6, 0x0041A689u);
  case 0x0041a689:  // made-up resume point
    ds_write32(TEMP_50, 0x117u);
    CALL_OUT(PLAYER_WORDS_58_PUSH, 0x0041A68Cu);
  case 0x0041a68c:  // made-up resume point
    M_SELECT(42, 0x0041A68Fu);
  case 0x0041a68f:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041A692u);
  case 0x0041a692:  // made-up resume point
    m_add(SCRIPT_REG, 8);
    CALL_OUT(SCRIPT_STEP, 0x0041A695u);
  case 0x0041a695:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041A698u);
  case 0x0041a698:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000A000Au);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041A69Bu);
  case 0x0041a69b:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 52, 0x0041A69Eu);
  case 0x0041a69e:  // made-up resume point
    ds_write32(HIT_SCORE_REQUEST, 0x50004u);
    ds_write32(AUX_REG_58, 0x1Fu);
    CALL_OUT(APPLY_DAMAGE, 0x0041A6A1u);
  case 0x0041a6a1:  // made-up resume point
    M_SLEEP(6, 0x0041A6A4u);
  case 0x0041a6a4:  // made-up resume point
    M_CALL_EAX(SET_WALK_VELOCITY_AWAY, 0x19999u, 0x0041A6A7u);
  case 0x0041a6a7:  // made-up resume point
    reg[EAX] = 10;
    m_fall_setup(0xFFF9C000u, 0x6400u, 0);  // -64000h
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041A6AAu);
  case 0x0041a6aa:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000A000Au);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041A6ADu);
  case 0x0041a6ad:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 52, 0x0041A6B0u);
  case 0x0041a6b0:  // made-up resume point
    M_SLEEP(8, 0x0041A6B3u);
  case 0x0041a6b3:  // made-up resume point
    return FIGHTER_REACTION_5115E4;

  // ==== finishing_move_projectile: the prelude, then a homing projectile ====
  case 0x0041a769:
    reg[EAX] = 1;
    EBP_CALL(FINISHING_MOVE_PRELUDE, 0x0041A76Cu);
  case 0x0041a76c:  // made-up resume point
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041A76Fu);
  case 0x0041a76f:  // made-up resume point
    M_SELECT(66, 0x0041A772u);
  case 0x0041a772:  // made-up resume point
    M_RUN(4, 0x0041A775u);
  case 0x0041a775:  // made-up resume point
    ds_write32(AUX_REG_5C, reg[ESI]);
    reg[EDX] = PROJECTILE_PROCESS;
    reg[EBX] = 0x201Au;
    CALL_OUT(PROCESS_CREATE, 0x0041A778u);
  case 0x0041a778:  // made-up resume point
    if (reg[EAX] != 0) {  // none when the pool is empty
      ds_write32(reg[EAX] + 0x2C, ds_read32(reg[ESI] + 0x2C));
      ds_write32(reg[EAX] + 0x30, ds_read32(reg[ESI] + 0x30));
    }
    set_low8(ECX, 0xD3u);
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x0041A77Bu);
  case 0x0041a77b:  // made-up resume point
    set_low8(ECX, 0x71u);
    CALL_OUT(SOUND_REQUEST_CL, 0x0041A77Eu);
  case 0x0041a77e:  // made-up resume point
    M_SLEEP(96, 0x0041A781u);
  case 0x0041a781:  // made-up resume point
    CALL_OUT(FINISHING_MOVE_END_SOUND, 0x0041A784u);
  case 0x0041a784:  // made-up resume point
    return FIGHTER_DISPATCH_BY_KIND;

  // ==== projectile_process (id 201Ah): EDI = the fighter chain, aux_reg_5c =
  // the fighter's process; rises, falls, then homes in on the opponent ====
  case 0x0041a802:
    if (!m_late_rung()) GOTO_ENTRY(0x0041A808u);
    M_CALL_EAX(PALETTE_FREE_BY_ADDRESS, FREED_PALETTE_A, 0x0041A805u);
  case 0x0041a805:  // made-up resume point
    M_CALL_EAX(PALETTE_FREE_BY_ADDRESS, MARKED_PALETTE, 0x0041A808u);
  case 0x0041a808:  // made-up resume point
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(DESCRIPTOR_POINTER, PROJECTILE_DESC);
    CALL_ENTRY(OBJECT_CREATE_FROM_DESC_2, 0x0041A80Bu);
  case 0x0041a80b:  // made-up resume point
    ds_write32(reg[EDI] + 4, 0);
    M_CALL_EAX(OBJECT_CHAIN_ALIGN_TO, ds_read32(AUX_REG_58), 0x0041A80Eu);
  case 0x0041a80e:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0041A811u);
  case 0x0041a811:  // made-up resume point
    ds_write32(reg[EDI] + 0x48, 6);
    M_SELECT(67, 0x0041A814u);
  case 0x0041a814:  // made-up resume point
    reg[EAX] = 1;
    EBP_CALL(IMAGE_SCRIPT_RUN, 0x0041A817u);
  case 0x0041a817:  // made-up resume point
    // The side is the fighter's: its chain and its process swapped in.
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(AUX_REG_58);
    reg[ESI] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0041A81Au);
  case 0x0041a81a:  // made-up resume point
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ECX] = 0x4CCCCu;
    ds_write32(AUX_REG_5C, 0xFFFF9C00u);  // -6400h
    if (unit_lazy_cf() == 0) {  // not left of the opponent (level included)
      reg[ECX] = guest_neg(reg[ECX], 4);
      ds_write32(AUX_REG_5C, guest_neg(ds_read32(AUX_REG_5C), 4));
    }
    ds_write32(reg[EDI] + 8, reg[ECX]);
    M_SLEEP(4, 0x0041A81Du);
  case 0x0041a81d:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0xFFFC1800u);  // -3E800h
    [[fallthrough]];
  case 0x0041a820:  // made-up resume point: rising
    M_SLEEP(1, 0x0041A823u);
  case 0x0041a823:  // made-up resume point
    m_add(reg[EDI] + 8, ds_read32(AUX_REG_5C));
    m_add(reg[EDI] + 0x0C, 0x3200u);
    if (static_cast<int32_t>(ds_read32(reg[EDI] + 0x0C)) < 0) GOTO_ENTRY(0x0041A820u);
    [[fallthrough]];
  case 0x0041a826:  // made-up resume point: falling
    M_SLEEP(1, 0x0041A829u);
  case 0x0041a829:  // made-up resume point
    m_add(reg[EDI] + 8, ds_read32(AUX_REG_5C));
    m_add(reg[EDI] + 0x0C, 0x3200u);
    guest_sub(ds_read32(reg[EDI] + 0x0C), 0x19000u, 4);
    if (ds_read32(reg[EDI] + 0x0C) < 0x19000u) GOTO_ENTRY(0x0041A826u);
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041A82Cu);
  case 0x0041a82c:  // made-up resume point
    // The fighter chain's +30h holds its main process; that one's +2Ch the
    // opponent object.
    ds_write32(AUX_REG_58, ds_read32(ds_read32(AUX_REG_58) + 0x30));
    ds_write32(AUX_REG_58, ds_read32(ds_read32(AUX_REG_58) + 0x2C));
    CALL_OUT(OBJECT_ANCHOR_XY_SECOND, 0x0041A82Fu);
  case 0x0041a82f:  // made-up resume point
    // Speeds that reach the opponent's x and 6 pixels above the floor line
    // in 16 ticks, worked out once.
    reg[EAX] = guest_sub(reg[ECX], m_word_x(reg[EDI] + 0x12), 4);
    reg[EBX] = 16;
    ds_write32(reg[EDI] + 8, m_idiv_ebx(guest_shl(reg[EAX], 16, 4), 0x0041A82Fu));
    reg[EAX] = guest_sub(guest_sub(ds_read32(FLOOR_LINE), 6, 4), m_word_x(reg[EDI] + 0x16), 4);
    reg[EBX] = 16;
    ds_write32(reg[EDI] + 0x0C, m_idiv_ebx(guest_shl(reg[EAX], 16, 4), 0x0041A82Fu));
    M_SLEEP(16, 0x0041A832u);
  case 0x0041a832:  // made-up resume point: the burst
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(reg[EDI] + 0x48, 4);
    guest_push32(ds_read32(AUX_REG_58));
    M_SELECT(24, 0x0041A835u);
  case 0x0041a835:  // made-up resume point
    ds_write32(TEMP_48, ds_read32(SCRIPT_REG));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041A838u);
  case 0x0041a838:  // made-up resume point
    ds_write32(AUX_REG_58, guest_pop32());
    ds_write32(reg[EDI] + 0x48, 4);
    M_CALL_EAX(OBJECT_CHAIN_ALIGN_TO, ds_read32(AUX_REG_58), 0x0041A83Bu);
  case 0x0041a83b:  // made-up resume point
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_ENTRY(OBJECT_DELETE_B, 0x0041A83Eu);
  case 0x0041a83e:  // made-up resume point
    reg[EAX] = 0xFFFFFF9Au;  // -66h
    reg[EBX] = 0xFFFFFF90u;  // -70h
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041A841u);
  case 0x0041a841:  // made-up resume point
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041A844u);
  case 0x0041a844:  // made-up resume point
    M_CALL_EAX(OBJECT_CHAIN_SET_PRIORITY, 0x51u, 0x0041A847u);
  case 0x0041a847:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041A84Au);
  case 0x0041a84a:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041A84Du);
  case 0x0041a84d:  // made-up resume point
    reg[EDX] = RECOLOURED_VICTIM_REACTION;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041A850u);
  case 0x0041a850:  // made-up resume point
    M_SELECT(31, 0x0041A853u);
  case 0x0041a853:  // made-up resume point
    m_add(SCRIPT_REG, 0x1Cu);
    M_RUN(5, 0x0041A856u);
  case 0x0041a856:  // made-up resume point
    M_RUN(5, 0x0041A859u);
  case 0x0041a859:  // made-up resume point
    return EFFECT_DELETE_AND_EXIT;

  // ==== move_afterimage_leap: a leap that leaves an afterimage behind ====
  case 0x0041aa1d:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041AA20u);
  case 0x0041aa20:  // made-up resume point
    guest_push16(ds_read16(reg[ESI] + 0x54));
    ds_write32(AUX_REG_5C, reg[EDI]);
    reg[EAX] = ds_read32(reg[EDI] + 0x48);
    reg[EBX] = 0;
    CALL_OUT(FIGHTER_OBJECT_CREATE, 0x0041AA23u);
  case 0x0041aa23:  // made-up resume point
    ds_write32(reg[EDI] + 0x40, ds_read32(ds_read32(AUX_REG_5C) + 0x40));
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041AA26u);
  case 0x0041aa26:  // made-up resume point
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041AA29u);
  case 0x0041aa29:  // made-up resume point
    M_CALL_EAX(DISPLAY_INSERT_CHAIN_B, 0, 0x0041AA2Cu);
  case 0x0041aa2c:  // made-up resume point
    reg[EDX] = AFTERIMAGE_PROCESS;
    reg[EBX] = 0x2016u;
    CALL_OUT(PROCESS_CREATE, 0x0041AA2Fu);
  case 0x0041aa2f:  // made-up resume point
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x10, reg[ESI]);  // none when the pool is empty
    reg[EDI] = ds_read32(AUX_REG_5C);
    ds_write16(reg[ESI] + 0x54, guest_pop16());
    M_CALL_EAX(SOUND_EFFECT, 46, 0x0041AA32u);
  case 0x0041aa32:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x109u);
    M_CALL_EAX(FIND_PROCESS_BY_ID_KEEP_EBX, 0x1002u, 0x0041AA35u);
  case 0x0041aa35:  // made-up resume point
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041AA38u);  // no such process: nothing to restart
    ds_write32(reg[EAX] + 0x10, reg[ESI]);
    reg[EDX] = SYSTEM_PROCESS_LEAP_START;
    CALL_OUT(PROCESS_RESTART, 0x0041AA38u);
  case 0x0041aa38:  // made-up resume point
    ds_write32(LEAP_SCREEN_WORD, 0x40u);
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041AA3Bu);
  case 0x0041aa3b:  // made-up resume point
    M_SELECT(39, 0x0041AA3Eu);
  case 0x0041aa3e:  // made-up resume point
    M_CALL_EAX(SET_WALK_VELOCITY_AWAY, 0x66666u, 0x0041AA41u);
  case 0x0041aa41:  // made-up resume point
    ds_write32(AUX_REG_5C, 0);
    reg[EAX] = 3;
    m_fall_setup(0xFFFDA800u, 0x3E80u, AFTERIMAGE_LEAP_TICK);  // -25800h
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041AA44u);
  case 0x0041aa44:  // made-up resume point
    M_CALL_EAX(STORE_INPUT_STAMP, MOVE_STAMPS_E4, 0x0041AA47u);
  case 0x0041aa47:  // made-up resume point
    M_SELECT(41, 0x0041AA4Au);
  case 0x0041aa4a:  // made-up resume point
    M_RUN(4, 0x0041AA4Du);
  case 0x0041aa4d:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== afterimage_leap_tick: called by object_fall_loop each tick ====
  case 0x0041ab2c:
    M_CALL_EAX(KIND_ATTACK_DESCRIPTOR, 0x17u, 0x0041AB2Fu);
  case 0x0041ab2f:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041AB32u);
  case 0x0041ab32:  // made-up resume point
    if (unit_lazy_cf() != 0) {
      // The fall loop is left for good: its two return addresses dropped,
      // the EBP stack emptied.
      reg[ESP] += 8;
      reg[EBP] = reg[ESI] + 0xACu;
      GOTO_ENTRY(0x0041AB4Au);
    }
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041AB35u);
  case 0x0041ab35: {  // made-up resume point
    const int32_t scroll = static_cast<int16_t>(ds_read16(SCROLL_X));
    const int32_t x = static_cast<int32_t>(reg[ECX]);
    const int32_t speed = static_cast<int32_t>(ds_read32(reg[EDI] + 8));
    uint32_t move;
    if (speed >= 0 && x >= scroll + 319) move = static_cast<uint32_t>(-319);
    else if (speed < 0 && scroll >= x) move = 319;
    else GUEST_RET(0);
    guest_sub(reg[ECX], static_cast<uint32_t>(scroll), 4);
    ds_write32(TEMP_50, ds_read32(reg[EDI] + 8));
    ds_write32(TEMP_4C, 0);
    ds_write32(reg[EDI] + 8, 0);
    set_low16(EAX, move);
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE_UNMIRRORED, 0x0041AB38u);
  }
  case 0x0041ab38:  // made-up resume point
    ds_write32(reg[EDI] + 8, ds_read32(TEMP_50));
    ds_write32(LEAP_SCREEN_WORD, 0);
    M_CALL_EAX(FIND_PROCESS_BY_ID_KEEP_EBX, 0x1002u, 0x0041AB3Bu);
  case 0x0041ab3b:  // made-up resume point
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041AB3Eu);  // no such process: nothing to restart
    reg[EDX] = SYSTEM_PROCESS_LEAP_WRAP;
    CALL_OUT(PROCESS_RESTART, 0x0041AB3Eu);
  case 0x0041ab3e:  // made-up resume point
    ds_write32(AUX_REG_5C, 1);
    GUEST_RET(0);
  case 0x0041ab4a:  // made-up resume point
    M_SELECT(39, 0x0041AB4Du);
  case 0x0041ab4d:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041AB50u);
  case 0x0041ab50:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041AB53u);
  case 0x0041ab53:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041AB56u);
  case 0x0041ab56:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x607u);
    M_SLEEP(14, 0x0041AB59u);
  case 0x0041ab59:  // made-up resume point
    reg[EAX] = 3;
    m_fall_setup(0, 0x6400u, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041AB5Cu);
  case 0x0041ab5c:  // made-up resume point
    M_SELECT(41, 0x0041AB5Fu);
  case 0x0041ab5f:  // made-up resume point
    M_RUN(3, 0x0041AB62u);
  case 0x0041ab62:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== afterimage_process (id 2016h): EDI = the afterimage, aux_reg_58 =
  // the fighter's process; it ends once the fighter no longer leaps ====
  case 0x0041ac50:
    if (!m_still_leaping()) GOTO_ENTRY(0x0041AC6Eu);
    ds_write32(AUX_REG_5C, 6);
    [[fallthrough]];
  case 0x0041ac53:  // made-up resume point
    M_SLEEP(2, 0x0041AC56u);
  case 0x0041ac56:  // made-up resume point
    if (!m_still_leaping()) GOTO_ENTRY(0x0041AC6Eu);
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041AC59u);
  case 0x0041ac59:  // made-up resume point
    if (m_count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041AC53u);
    ds_write32(AUX_REG_5C, 4);
    [[fallthrough]];
  case 0x0041ac5c:  // made-up resume point
    set_low16(EAX, 0);
    set_low16(EBX, 200);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041AC5Fu);
  case 0x0041ac5f:  // made-up resume point
    M_SLEEP(3, 0x0041AC62u);
  case 0x0041ac62:  // made-up resume point
    if (!m_still_leaping()) GOTO_ENTRY(0x0041AC6Eu);
    set_low16(EAX, 0);
    set_low16(EBX, 0xFF38u);  // -200
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041AC65u);
  case 0x0041ac65:  // made-up resume point
    M_SLEEP(3, 0x0041AC68u);
  case 0x0041ac68:  // made-up resume point
    if (!m_still_leaping()) GOTO_ENTRY(0x0041AC6Eu);
    if (m_count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041AC5Cu);
    [[fallthrough]];
  case 0x0041ac6e:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x0041AC71u);
  case 0x0041ac71:  // made-up resume point
    return PROCESS_EXIT;

  // ==== finishing_move_capture_walk_in: to 40h pixels first ====
  case 0x0041acea:
    ds_write32(AUX_REG_5C, 0x40u);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, FINISHING_MOVE_CAPTURE);

  // ==== finishing_move_capture: the opponent held in a chain, its image
  // recoloured and finally made part of the chain ====
  case 0x0041ad03:
    reg[EAX] = 1;
    EBP_CALL(FINISHING_MOVE_PRELUDE, 0x0041AD06u);
  case 0x0041ad06:  // made-up resume point
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041AD09u);
  case 0x0041ad09:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041AD0Cu);
  case 0x0041ad0c:  // made-up resume point
    M_SELECT(63, 0x0041AD0Fu);
  case 0x0041ad0f:  // made-up resume point
    M_RUN(5, 0x0041AD12u);
  case 0x0041ad12:  // made-up resume point
    reg[EDX] = CAPTURE_VICTIM_REACTION;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041AD15u);
  case 0x0041ad15:  // made-up resume point
    ds_write32(LEAP_SCREEN_WORD, 0x200u);
    M_SLEEP(20, 0x0041AD18u);
  case 0x0041ad18:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 50, 0x0041AD1Bu);
  case 0x0041ad1b:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041AD1Eu);
  case 0x0041ad1e:  // made-up resume point
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(TEMP_48, CAPTURE_CHAIN_LIST);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041AD21u);
  case 0x0041ad21:  // made-up resume point
    M_CALL_EAX(OBJECT_CHAIN_ALIGN_TO, stack_read32(4), 0x0041AD24u);  // the fighter chain
  case 0x0041ad24:  // made-up resume point
    M_CALL_EAX(OBJECT_CHAIN_SET_PRIORITY, 0x51u, 0x0041AD27u);
  case 0x0041ad27:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041AD2Au);
  case 0x0041ad2a:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041AD2Du);
  case 0x0041ad2d:  // made-up resume point
    ds_write32(reg[ESI] + 0x34, reg[EDI]);
    ds_write32(reg[ESI] + 0x44, reg[EDI]);
    ds_write32(reg[ESI] + 0x48, CAPTURE_CHAIN_SCRIPT);
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EAX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);  // the opponent's kind
    ds_write32(DESCRIPTOR_POINTER, CAPTURE_OBJECT_DESC);
    CALL_ENTRY(OBJECT_CREATE_FROM_DESC_2, 0x0041AD30u);
  case 0x0041ad30:  // made-up resume point
    guest_push32(reg[EAX]);
    reg[EAX] = ds_read32(KIND_CAPTURE_PALETTES + 4 * reg[EAX]);
    CALL_OUT(PALETTE_ACQUIRE, 0x0041AD33u);
  case 0x0041ad33:  // made-up resume point
    require_palette_slot(FINISHING_MOVE_CAPTURE);
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    reg[EAX] = guest_pop32();
    reg[EBX] = ds_read32(KIND_CAPTURE_IMAGES + 4 * reg[EAX]);
    ds_write32(AUX_REG_5C, reg[EBX] + 4);
    reg[EBX] = ds_read32(reg[EBX]);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041AD36u);
  case 0x0041ad36:  // made-up resume point
    ds_write32(reg[EDI] + 4, 0);
    ds_write32(AUX_REG_58, reg[EDI]);
    reg[EDI] = guest_pop32();  // the fighter chain
    CALL_OUT(SECOND_OBJECT_ALIGN_TO, 0x0041AD39u);
  case 0x0041ad39:  // made-up resume point
    ds_write32(ds_read32(AUX_REG_58) + 0x18, 100);  // the priority, unshifted
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(DISPLAY_LIST_INSERT_B, 0x0041AD3Cu);
  case 0x0041ad3c:  // made-up resume point
    reg[EDX] = CAPTURE_VICTIM_FINISH;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041AD3Fu);
  case 0x0041ad3f:  // made-up resume point
    reg[EDX] = SHAKE_PROCESS_F08E;
    reg[EBX] = 0x2003u;
    CALL_OUT(PROCESS_CREATE, 0x0041AD42u);
  case 0x0041ad42:  // made-up resume point
    if (reg[EAX] != 0) {  // none when the pool is empty
      ds_write32(reg[EAX] + 0x24, ds_read16(reg[ESI] + 4));
      ds_write32(reg[EAX] + 0x10, ds_read32(reg[ESI] + 0x2C));
    }
    [[fallthrough]];
  case 0x0041ad45:  // made-up resume point: the chain's script run through
    ebp_push(reg[EDI]);
    ebp_push(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    M_RUN(7, 0x0041AD48u);
  case 0x0041ad48:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, ebp_pop());
    reg[EDI] = ebp_pop();
    M_SLEEP(32, 0x0041AD4Bu);
  case 0x0041ad4b:  // made-up resume point: the fighter's step
    CALL_OUT(SCRIPT_STEP, 0x0041AD4Eu);
  case 0x0041ad4e:  // made-up resume point: the captured image's step
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x0041AD51u);
  case 0x0041ad51:  // made-up resume point: the chain's step
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_OUT(SCRIPT_STEP, 0x0041AD54u);
  case 0x0041ad54:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    M_SLEEP(10, 0x0041AD57u);
  case 0x0041ad57:  // made-up resume point: the fighter's step
    CALL_OUT(SCRIPT_STEP, 0x0041AD5Au);
  case 0x0041ad5a:  // made-up resume point: the captured image's step
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x0041AD5Du);
  case 0x0041ad5d:  // made-up resume point: the chain's step
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_OUT(SCRIPT_STEP, 0x0041AD60u);
  case 0x0041ad60:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    M_SLEEP(10, 0x0041AD63u);
  case 0x0041ad63:  // made-up resume point: the chain's script run through
    ebp_push(reg[EDI]);
    ebp_push(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    M_RUN(7, 0x0041AD66u);
  case 0x0041ad66:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, ebp_pop());
    reg[EDI] = ebp_pop();
    [[fallthrough]];
  case 0x0041ad69:  // made-up resume point: the fighter's step
    CALL_OUT(SCRIPT_STEP, 0x0041AD6Cu);
  case 0x0041ad6c:  // made-up resume point: the captured image's step
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x0041AD6Fu);
  case 0x0041ad6f:  // made-up resume point: the chain's step
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_OUT(SCRIPT_STEP, 0x0041AD72u);
  case 0x0041ad72:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    M_SLEEP(10, 0x0041AD75u);
  case 0x0041ad75:  // made-up resume point: the fighter's step
    CALL_OUT(SCRIPT_STEP, 0x0041AD78u);
  case 0x0041ad78:  // made-up resume point: the captured image's step
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x0041AD7Bu);
  case 0x0041ad7b:  // made-up resume point: the chain's step
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_OUT(SCRIPT_STEP, 0x0041AD7Eu);
  case 0x0041ad7e:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    M_SLEEP(10, 0x0041AD81u);
  case 0x0041ad81:  // made-up resume point: the fighter's step
    CALL_OUT(SCRIPT_STEP, 0x0041AD84u);
  case 0x0041ad84:  // made-up resume point: the captured image's step
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(IMAGE_SCRIPT_STEP, 0x0041AD87u);
  case 0x0041ad87:  // made-up resume point: the chain's step
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_OUT(SCRIPT_STEP, 0x0041AD8Au);
  case 0x0041ad8a:  // made-up resume point
    ds_write32(reg[ESI] + 0x48, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    M_SLEEP(10, 0x0041AD8Du);
  case 0x0041ad8d:  // made-up resume point
    M_SLEEP(48, 0x0041AD90u);
  case 0x0041ad90:  // made-up resume point
    CALL_OUT(FINISHING_MOVE_END_SOUND, 0x0041AD93u);
  case 0x0041ad93:  // made-up resume point
    // The captured image joins the end of the chain.
    reg[EBX] = ds_read32(reg[ESI] + 0x34);
    while (ds_read32(reg[EBX] + 4) != 0) reg[EBX] = ds_read32(reg[EBX] + 4);
    ds_write32(ds_read32(AUX_REG_58) + 4, 0);
    ds_write32(reg[EBX] + 4, ds_read32(AUX_REG_58));
    GOTO_ENTRY(PROCESS_SLEEP_FOREVER);

  // ==== capture_victim_reaction: in the opponent's process, six trembles ====
  case 0x0041afa8:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041AFABu);
  case 0x0041afab:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041AFAEu);
  case 0x0041afae:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041AFB1u);
  case 0x0041afb1:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041AFB4u);
  case 0x0041afb4:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041AFB7u);
  case 0x0041afb7:  // made-up resume point
    M_CALL_EAX(OBJECT_CHAIN_ALIGN_TO, ds_read32(reg[ESI] + 0x2C), 0x0041AFBAu);
  case 0x0041afba:  // made-up resume point
    M_SELECT(79, 0x0041AFBDu);
  case 0x0041afbd:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041AFC0u);
  case 0x0041afc0:  // made-up resume point
    ds_write32(AUX_REG_58, 2);
    ds_write32(AUX_REG_5C, 0);
    ds_write32(TEMP_48, 6);
    [[fallthrough]];
  case 0x0041afc3:  // made-up resume point: one tremble, there and back
    // The count is kept in the record: 00524B48h does not survive a sleep.
    ds_write32(AUX_REG_58, guest_neg(ds_read32(AUX_REG_58), 4));
    ds_write32(AUX_REG_5C, guest_neg(ds_read32(AUX_REG_5C), 4));
    ds_write16(reg[ESI] + 0x3E, ds_read32(TEMP_48));
    reg[EAX] = ds_read32(AUX_REG_58);
    reg[EBX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041AFC6u);
  case 0x0041afc6:  // made-up resume point
    M_SLEEP(3, 0x0041AFC9u);
  case 0x0041afc9:  // made-up resume point
    ds_write32(AUX_REG_58, guest_neg(ds_read32(AUX_REG_58), 4));
    ds_write32(AUX_REG_5C, guest_neg(ds_read32(AUX_REG_5C), 4));
    reg[EAX] = ds_read32(AUX_REG_58);
    reg[EBX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041AFCCu);
  case 0x0041afcc:  // made-up resume point
    M_SLEEP(3, 0x0041AFCFu);
  case 0x0041afcf:  // made-up resume point
    reg[EAX] = guest_dec(ds_read16(reg[ESI] + 0x3E), 4);
    ds_write32(TEMP_48, reg[EAX]);
    if (reg[EAX] != 0) GOTO_ENTRY(0x0041AFC3u);
    M_SLEEP(40, CAPTURE_VICTIM_FINISH);

  // ==== capture_victim_finish: the kind's voice, then the final shakes ====
  case 0x0041b011:
    M_CALL_EAX(KIND_JUMP_50EEC0, KIND_JUMP_ARGUMENT, 0x0041B016u);
  case 0x0041b016:  // made-up resume point
    [[fallthrough]];

  // ==== capture_victim_final_shakes: also jumped to from unit 21 ====
  case 0x0041b01b:
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041B01Eu);
  case 0x0041b01e:  // made-up resume point
    M_RUN(8, 0x0041B021u);
  case 0x0041b021:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x40006u);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041B024u);
  case 0x0041b024:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041B027u);
  case 0x0041b027:  // made-up resume point
    M_RUN(8, 0x0041B02Au);
  case 0x0041b02a:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x40006u);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041B02Du);
  case 0x0041b02d:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041B030u);
  case 0x0041b030:  // made-up resume point
    GOTO_ENTRY(PROCESS_SLEEP_FOREVER);

  // ==== move_sliding_strike ====
  case 0x0041b0de:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B0E1u);
  case 0x0041b0e1:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x116u);
    M_CALL_EAX(SET_WALK_VELOCITY_TOWARD, 0x66666u, 0x0041B0E4u);
  case 0x0041b0e4:  // made-up resume point
    M_SELECT(67, 0x0041B0E7u);
  case 0x0041b0e7:  // made-up resume point
    M_CALL_EAX(SCRIPT_SET_DELAY, 4, 0x0041B0EAu);
  case 0x0041b0ea:  // made-up resume point
    M_CALL_EAX(SOUND_EFFECT, 47, 0x0041B0EDu);
  case 0x0041b0ed:  // made-up resume point
    ds_write32(AUX_REG_58, 8);
    [[fallthrough]];
  case 0x0041b0f0:  // made-up resume point
    M_SLEEP(1, 0x0041B0F3u);
  case 0x0041b0f3:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x0041B0F6u);
  case 0x0041b0f6:  // made-up resume point
    if (m_count_down(AUX_REG_58)) GOTO_ENTRY(0x0041B0F0u);
    ds_write32(AUX_REG_58, 20);
    [[fallthrough]];
  case 0x0041b0f9:  // made-up resume point
    M_SLEEP(1, 0x0041B0FCu);
  case 0x0041b0fc:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x0041B0FFu);
  case 0x0041b0ff:  // made-up resume point
    if (guest_sub(ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48), 8, 4) == 0) GOTO_ENTRY(0x0041B108u);
    M_CALL_EAX(KIND_ATTACK_DESCRIPTOR, 0x18u, 0x0041B102u);
  case 0x0041b102:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041B105u);
  case 0x0041b105:  // made-up resume point
    if (unit_lazy_cf() != 0) GOTO_ENTRY(0x0041B10Eu);
    [[fallthrough]];
  case 0x0041b108:  // made-up resume point
    if (m_count_down(AUX_REG_58)) GOTO_ENTRY(0x0041B0F9u);
    CALL_OUT(OBJECT_STOP, 0x0041B126u);
  case 0x0041b10e:  // made-up resume point
    if (guest_sub(ds_read32(HIT_FLAG), 0, 4) != 0) CALL_OUT(OBJECT_STOP, 0x0041B126u);
    M_SELECT(67, 0x0041B111u);
  case 0x0041b111:  // made-up resume point
    m_add(SCRIPT_REG, 4);
    CALL_OUT(SCRIPT_STEP, 0x0041B114u);
  case 0x0041b114:  // made-up resume point
    ds_write32(reg[EDI] + 8, guest_sar(ds_read32(reg[EDI] + 8), 1, 4));
    M_SLEEP(3, 0x0041B117u);
  case 0x0041b117:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041B11Au);
  case 0x0041b11a:  // made-up resume point
    EBP_CALL_OUT(WAIT_WHILE_AIRBORNE, 0x0041B129u);
  case 0x0041b126:  // made-up resume point: missed
    ds_write16(reg[EDI] + 0x1C, guest_logic((ds_read16(reg[EDI] + 0x1C) & 0xDFFFu) | 0x1000u, 2));
    ds_write16(reg[ESI] + 0x40, 0x60Au);
    M_SLEEP(22, 0x0041B129u);
  case 0x0041b129:  // made-up resume point
    M_SELECT(67, 0x0041B12Cu);
  case 0x0041b12c:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041B12Fu);
  case 0x0041b12f:  // made-up resume point
    M_SLEEP(3, 0x0041B132u);
  case 0x0041b132:  // made-up resume point
    M_CALL_EAX(STORE_INPUT_STAMP, MOVE_STAMPS_DC, 0x0041B135u);
  case 0x0041b135:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== finishing_move_summon_walk_in: to 73h pixels first ====
  case 0x0041b212:
    ds_write32(AUX_REG_5C, 0x73u);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, FINISHING_MOVE_SUMMON);

  // ==== finishing_move_summon: starts the 3001h effect process ====
  case 0x0041b22b:
    reg[EAX] = 1;
    EBP_CALL(FINISHING_MOVE_PRELUDE, 0x0041B22Eu);
  case 0x0041b22e:  // made-up resume point
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041B231u);
  case 0x0041b231:  // made-up resume point
    M_SELECT(43, 0x0041B234u);
  case 0x0041b234:  // made-up resume point
    set_low8(ECX, 0xCFu);
    CALL_OUT(SOUND_REQUEST_CL, 0x0041B237u);
  case 0x0041b237:  // made-up resume point
    M_RUN(6, 0x0041B23Au);
  case 0x0041b23a:  // made-up resume point
    M_SLEEP(20, 0x0041B23Du);
  case 0x0041b23d:  // made-up resume point
    if (!m_late_rung()) GOTO_ENTRY(0x0041B243u);
    M_CALL_EAX(PALETTE_FREE_BY_ADDRESS, FREED_PALETTE_A, 0x0041B240u);
  case 0x0041b240:  // made-up resume point
    M_CALL_EAX(PALETTE_FREE_BY_ADDRESS, MARKED_PALETTE, 0x0041B243u);
  case 0x0041b243:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x505u);
    M_CALL_EAX(SOUND_EFFECT_PLAYER, 98, 0x0041B246u);
  case 0x0041b246:  // made-up resume point
    set_low8(ECX, 0xAFu);
    CALL_OUT(SOUND_REQUEST_CL, 0x0041B249u);
  case 0x0041b249:  // made-up resume point
    M_SELECT(47, 0x0041B24Cu);
  case 0x0041b24c:  // made-up resume point
    M_RUN(5, 0x0041B24Fu);
  case 0x0041b24f:  // made-up resume point
    reg[EDX] = SUMMON_EFFECT_PROCESS;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0041B252u);
  case 0x0041b252:  // made-up resume point
    if (reg[EAX] != 0) {  // none when the pool is empty
      ds_write32(reg[EAX] + 0x2C, ds_read32(reg[ESI] + 0x2C));
      ds_write32(reg[EAX] + 0x30, ds_read32(reg[ESI] + 0x30));
    }
    M_SLEEP(48, 0x0041B255u);
  case 0x0041b255:  // made-up resume point
    M_RUN(5, 0x0041B258u);
  case 0x0041b258:  // made-up resume point
    M_SLEEP(64, 0x0041B25Bu);
  case 0x0041b25b:  // made-up resume point
    CALL_OUT(FINISHING_MOVE_END_SOUND, 0x0041B25Eu);
  case 0x0041b25e:  // made-up resume point
    GOTO_ENTRY(PROCESS_SLEEP_FOREVER);

  // ==== finishing_move_prelude: EBP-called with EAX = 1 (the whole
  // prelude) or 0 (stop and face only); its last instruction, the EBP
  // return, is unit 20's first address ====
  case 0x0041b336:
    guest_push32(reg[EAX]);
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B339u);
  case 0x0041b339:  // made-up resume point
    ds_write8(FINISH_FLAG, 1);
    reg[EAX] = guest_pop32();
    if (guest_logic(reg[EAX], 4) == 0) return FINISHING_PRELUDE_RETURN;
    CALL_OUT(SOUND_STOP_ALL, 0x0041B33Cu);
  case 0x0041b33c:  // made-up resume point
    set_low8(ECX, 0xEEu);
    CALL_OUT(SOUND_REQUEST_CL, 0x0041B33Fu);
  case 0x0041b33f:  // made-up resume point
    CALL_OUT(SINGLE_PLAYER_NEXT_BYTE, 0x0041B342u);
  case 0x0041b342:  // made-up resume point
    guest_sub(reg[EAX], 6, 4);
    if (reg[EAX] == 6) return FINISHING_PRELUDE_RETURN;
    [[fallthrough]];
  case 0x0041b345:  // made-up resume point: the opponent's flag 20h gone?
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (guest_logic(ds_read16(reg[EAX] + 0x54) & 0x20u, 2) == 0) GOTO_ENTRY(0x0041B34Bu);
    M_SLEEP(1, 0x0041B348u);
  case 0x0041b348:  // made-up resume point
    GOTO_ENTRY(0x0041B345u);
  case 0x0041b34b:  // made-up resume point
    reg[EDX] = FINISHING_FADE_PROCESS;
    reg[EBX] = 0x3002u;
    CALL_OUT(PROCESS_CREATE, FINISHING_PRELUDE_RETURN);

TRANSLATED_UNIT_END
