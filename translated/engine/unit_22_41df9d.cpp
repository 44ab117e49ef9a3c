// Unit 22: guest 0041DF9Dh-0041F80Ah (engine core).
//
// The reactions of a hit fighter, each running in the hit fighter's process
// (ESI = its ProcessRecord, EDI = its fighter object) after another process
// restarted it there: knock-downs and launches with their falls and the
// sinking finish, standing hit reactions (counted hits that may break away,
// debris bursts, the script-53 watch), guard reactions, the link sequence
// (bob loop, owner's pull, retreat, pull-in, flash process) and the hold
// (shiver, rebound process). Routines that may sleep are called through the
// process's EBP stack; the guest's own return addresses are kept where other
// code compares them (0041DFC2h, 0041E34Dh, 0041E5E7h, 0041EC50h, 0041F80Ah).
//
// The unit's shared module: kind_call_51162c and its hooks (the per-kind
// routine that opens most reactions), fighter_reaction_5115e4 and
// fighter_reaction_511608 with the recovery dispatch that ends most of them
// (the per-kind recovery routine, the crouching loop, or the end pose in
// which the process waits until another one restarts it), the short tails
// that guest data tables reach, check_near_screen_edge, kind_palette_511558
// and the two opponent-kind sound lookups.
//
// The mode byte that the recovery dispatch compares with the low byte of the
// process id is 00544472h.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Guest data ---------------------------------------------------------------
constexpr uint32_t HIT_ROUTINE_ARG = ENGINE_TEMP_4C;  // 0/1 before fighter_action_0503; fall tick routine
constexpr uint32_t OBJECT_DESC_PTR = ENGINE_TEMP_60;
constexpr uint32_t DAMAGE_ARG = ENGINE_TEMP_64;
constexpr uint32_t INPUT_STAMPS = MOVE_STAMPS_EC;
constexpr uint32_t SINKING_OBJECT_LIST = DISPLAY_LIST_A8;
constexpr uint32_t SINKING_CLEARED = DISPLAY_LIST_B0;

constexpr uint32_t LINK_IMAGE = 0x0051D170u;
constexpr uint32_t LINK_FLASH_IMAGE_A = 0x0051D164u;
constexpr uint32_t LINK_FLASH_IMAGE_B = 0x0051D158u;
constexpr uint32_t LINK_FLASH_DESC = 0x0051153Bu;
constexpr uint32_t PULL_IN_SCRIPTS = 0x0051154Bu;
constexpr uint32_t HOLD_FALL_SCRIPT = 0x00511554u;
constexpr uint32_t HOLD_DESCRIPTOR = 0x0051157Cu;
constexpr uint32_t HOLD_COLOUR_BLOCK = 0x005115A8u;
constexpr uint32_t BREAK_AWAY_LEVELS = 0x00511650u;
constexpr uint32_t FALL_TICKS_PER_KIND = 0x00511664u;

// Markers that other processes compare.
constexpr uint32_t BOB_FINAL_SLEEP_RESUME = 0x0041DFC2u;
constexpr uint32_t HOLD_MARKER = 0x0041E34Du;

// ---- Routines of this unit built elsewhere ---------------------------------------
constexpr uint32_t KIND_CALL_51162C = 0x0041EE81u;
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t FIGHTER_REACTION_511608 = 0x0041EC5Cu;
constexpr uint32_t CHECK_NEAR_SCREEN_EDGE = 0x0041EFB0u;
constexpr uint32_t KIND_PALETTE_511558 = 0x0041E3C4u;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_A = 0x0041F39Du;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_B = 0x0041E8FCu;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t CLEAR_LAYER_STATE = 0x004053B7u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t FIGHTER_AI_RESUME_409674 = 0x00409674u;
constexpr uint32_t FIGHTER_AI_GUARD_4092C3 = 0x004092C3u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_CROUCH_LOOP = 0x0040A130u;
constexpr uint32_t FIGHTER_STAND_40A16C = 0x0040A16Cu;
constexpr uint32_t FIGHTER_CROUCH_BLOCK_LOOP = 0x0040A357u;
constexpr uint32_t FIGHTER_CROUCH_40A3B6 = 0x0040A3B6u;
constexpr uint32_t OPPONENT_STOP = 0x0040A70Cu;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t FIGHTER_BLOCK_40A871 = 0x0040A871u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t OPPONENT_DRAW_IN_FRONT = 0x0040B926u;
constexpr uint32_t APPLY_DAMAGE = 0x0040B93Fu;
constexpr uint32_t HOLDING_AWAY_FROM_OPPONENT = 0x0040B9BFu;
constexpr uint32_t FIGHTER_IS_AIRBORNE = 0x0040BAC6u;
constexpr uint32_t FIGHTER_IS_INPUT_CONTROLLED = 0x0040BADDu;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t EFFECT_PROCESS_40F1F7 = 0x0040F1F7u;
constexpr uint32_t EFFECT_PROCESS_40F32B = 0x0040F32Bu;
constexpr uint32_t EFFECT_PROCESS_40F466 = 0x0040F466u;
constexpr uint32_t EFFECT_PROCESS_40F632 = 0x0040F632u;
constexpr uint32_t EFFECT_PROCESS_40F73E = 0x0040F73Eu;
constexpr uint32_t EFFECT_PROCESS_40F77A = 0x0040F77Au;
constexpr uint32_t EFFECT_PROCESS_40F7D9 = 0x0040F7D9u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t FIGHTER_CHANGE_KIND_RANDOM = 0x00411FB8u;
constexpr uint32_t FIGHTER_REACTION_SCRIPT6_WITH_KIND_EFFECTS = 0x00414D07u;
constexpr uint32_t FIGHTER_REACTION_SCRIPT6 = 0x00414D1Du;
constexpr uint32_t KIND_JUMP_50EE80 = 0x0041875Cu;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_RANDOM_2_FROM_14 = 0x004187C0u;
constexpr uint32_t SOUND_VOICE_40 = 0x004187CFu;
constexpr uint32_t SOUND_VOICE_34 = 0x004187EBu;
constexpr uint32_t SOUND_VOICE_38 = 0x0041880Fu;
constexpr uint32_t SOUND_RANDOM_4_FROM_0 = 0x0041882Eu;
constexpr uint32_t SOUND_RANDOM_2_FROM_10 = 0x00418846u;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t PROCESS_2005_BLANK_RESTART = 0x0041922Au;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_DELETE_LINKED = 0x0041946Cu;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_COUNTED = 0x00419608u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t PLAYER_BYTE_C91_OPPONENT = 0x00419B64u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t COLOUR_CYCLE_BASE_PALETTE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t STORE_INPUT_STAMP = 0x0041A148u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t REPLACE_OPPONENT_HELPERS = 0x0041D984u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t FIGHTER_ACTION_0503_GUARD = 0x0041DD50u;  // second entry: the guard hit
constexpr uint32_t FIGHTER_CHECK_EDGE_THROW = 0x0041DDC9u;
constexpr uint32_t EDGE_THROW = 0x0041DE02u;                 // its second entry: the throw itself
constexpr uint32_t LINK_RETREAT_DONE = 0x0041DF80u;          // unit 21: the bob loop again
constexpr uint32_t LINK_BOB_DOWN = 0x0041DF8Au;              // unit 21: the bob pass's first half
constexpr uint32_t CONTINUATION_41F80A = 0x0041F80Au;
constexpr uint32_t SELECT_ANIM_35_AND_RUN = 0x0041F859u;
constexpr uint32_t KNOCKDOWN_FALL = 0x0041F8EEu;
constexpr uint32_t KNOCKDOWN_FALL_LANDING = 0x0041F934u;
constexpr uint32_t SHAKE_PROCESS_6_8 = 0x0041FA88u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t DELAYED_SOUND_PROCESS = 0x0041FB06u;
constexpr uint32_t DELAYED_SOUND_PROCESS_B = 0x0041FB42u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;


// ---- The shared module: hooks, recovery dispatch, end pose, edge test --------
constexpr uint32_t MODE_BYTE = ROUND_WINNER;
constexpr uint32_t HOOK_ROUTINES = 0x0051162Cu;
constexpr uint32_t RECOVERY_ROUTINES_A = 0x005115E4u;
constexpr uint32_t RECOVERY_ROUTINES_B = 0x00511608u;
constexpr uint32_t KIND_PALETTES_511558 = 0x00511558u;
constexpr uint32_t OPPONENT_SOUNDS_B = 0x005115B4u;
constexpr uint32_t OPPONENT_SOUNDS_A = 0x0051166Du;
constexpr uint32_t HOOK_TABLE_50D63C = 0x0050D63Cu;
constexpr uint32_t HOOK_TABLE_50BD6A = 0x0050BD6Au;
constexpr uint32_t FIGHTER_END_POSE_AND_WAIT = 0x0041E765u;
constexpr uint32_t FIGHTER_RECOVERY_DISPATCH = 0x0041EC66u;
constexpr uint32_t FIGHTER_RESUME_AFTER_REACTION = 0x0041ECC5u;
constexpr uint32_t FIGHTER_RUN_SCRIPT_409886 = 0x00409886u;
constexpr uint32_t FIGHTER_RUN_SCRIPT_40989F = 0x0040989Fu;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t FIND_PROCESS_2005_FOR_OBJECT = 0x0040FBBFu;
constexpr uint32_t FIGHTER_FLAG_40_ROUTINE = 0x0040FCB2u;
constexpr uint32_t HOOK_REACTION_41236B = 0x0041236Bu;
constexpr uint32_t HOOK_REACTION_414DDC = 0x00414DDCu;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t EDGE_THROW_VICTIM = 0x0041F80Fu;
constexpr uint32_t PROCESS_2005_END_ROUTINE = 0x004279C3u;

// Process ids.
constexpr uint32_t SHAKE_ID = 0x200Bu;
constexpr uint32_t DELAYED_SOUND_ID = 0x201Bu;
constexpr uint32_t EFFECT_ID = 0x2003u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline bool zero_flag() { return (unit_materialize_eflags() & 0x40u) != 0; }

// hit k: the argument of fighter_action_0503.
inline void set_hit(uint32_t k) { ds_write32(HIT_ROUTINE_ARG, k); }
// select n: the script number for script_select_for_kind.
inline void set_script(uint32_t n) { ds_write32(SCRIPT_REG, n); }
inline void add_script(uint32_t n) { ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + n); }
// shake a, c: the argument of start_shake_process.
inline void set_shake(uint32_t amplitude, uint32_t count) { ds_write32(AUX_REG_5C, (amplitude << 16) | count); }
// spawn P, i: process_create's arguments (linked after the own record in ESI).
inline void set_spawn(uint32_t start, uint32_t id) {
  reg[EDX] = start;
  set_low16(EBX, id);
}
// fall d, s, g: object_fall_loop's arguments, no per-tick routine.
inline void set_fall(uint32_t delay, uint32_t speed, uint32_t gravity) {
  ds_write32(HIT_ROUTINE_ARG, 0);
  ds_write32(AUX_REG_58, gravity);
  reg[EAX] = delay;
  reg[EBX] = speed;
}
// INC BYTE [ESI+56h]: the consecutive-hit counter (8-bit, wrapping).
inline uint32_t count_hit() {
  const uint32_t n = guest_inc(ds_read8(reg[ESI] + 0x56), 1);
  ds_write8(reg[ESI] + 0x56, n);
  return n;
}
// DEC of a loop counter kept in an engine register; returns the new value.
inline uint32_t count_down(uint32_t variable) {
  const uint32_t n = guest_dec(ds_read32(variable), 4);
  ds_write32(variable, n);
  return n;
}
inline bool mirrored(uint32_t object) { return (ds_read16(object + 0x1C) & 0x10u) != 0; }

}  // namespace

TRANSLATED_UNIT(chunk_41df9d, 0x0041DF9Du, 0x0041F80Au)

  // ==== link_bob_loop: reached by the EBP return of unit 21's first half-pass ====
  case 0x0041df9d:
    reg[EAX] = 0;
    reg[EBX] = 0xFFFFFFFEu;  // up 2
    EBP_CALL(0x0041DFCCu, 0x0041DFAEu);
  case 0x0041dfae:  // made-up resume point
    if (count_down(AUX_REG_58) != 0) return LINK_BOB_DOWN;
    reg[EAX] = 16;
    CALL_OUT(PROCESS_SLEEP, BOB_FINAL_SLEEP_RESUME);
  case 0x0041dfc2:
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0041DFC7u);
  case 0x0041dfc7:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== move_chain_pair_sleep_2: both chains by AX, BX, then 2 ticks ====
  case 0x0041dfcc:
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041DFD1u);
  case 0x0041dfd1:  // made-up resume point
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041DFDEu);
  case 0x0041dfde:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x0041DFE9u);
  case 0x0041dfe9:  // made-up resume point
    EBP_RET();

  // ==== link_owner_reaction: the owner's object struck ====
  case 0x0041dfee:
    set_script(27);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041DFFDu);
  case 0x0041dffd:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041E002u);
  case 0x0041e002:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041E007u);
  case 0x0041e007:  // made-up resume point
    reg[EAX] = 36;
    CALL_OUT(PROCESS_SLEEP, 0x0041E00Fu);
  case 0x0041e00f:  // made-up resume point
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    guest_sub(ds_read32(reg[EAX] + 0x1C), BOB_FINAL_SLEEP_RESUME, 4);
    if (ds_read32(reg[EAX] + 0x1C) != BOB_FINAL_SLEEP_RESUME) GOTO_ENTRY(0x0041E07Cu);
    reg[EDX] = 0x0041E206u;  // link_pull_in
    CALL_OUT(REPLACE_OPPONENT_HELPERS, 0x0041E027u);
  case 0x0041e027:  // made-up resume point
    reg[EAX] = 45;
    CALL_OUT(SOUND_EFFECT, 0x0041E031u);
  case 0x0041e031: {  // made-up resume point
    const uint32_t n = guest_inc(ds_read8(VOICE_COUNTER), 1);
    ds_write8(VOICE_COUNTER, n);
    reg[EAX] = (n & 1u) ? 118 : 119;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041E04Au);
  }
  case 0x0041e04a:  // made-up resume point
    set_spawn(0x0041E0B3u, 0x201Fu);  // link_flash_process
    CALL_OUT(PROCESS_CREATE, 0x0041E058u);
  case 0x0041e058:  // made-up resume point
    add_script(4);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E06Cu);
  case 0x0041e06c:  // made-up resume point
    reg[EAX] = 24;
    CALL_OUT(PROCESS_SLEEP, 0x0041E07Cu);
  case 0x0041e07c:  // made-up resume point
    reg[EAX] = INPUT_STAMPS;
    CALL_OUT(STORE_INPUT_STAMP, 0x0041E086u);
  case 0x0041e086:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== plain_hit_stagger ====
  case 0x0041e095:
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E0A4u);
  case 0x0041e0a4:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041E0A9u);
  case 0x0041e0a9:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041E0AEu);
  case 0x0041e0ae:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== link_flash_process (id 201Fh): EDI = the creator's fighter object ====
  // An empty object pool is object_create_from_desc's own fatal error.
  case 0x0041e0b3:
    reg[EAX] = reg[EDI];
    ds_write32(OBJECT_DESC_PTR, LINK_FLASH_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x0041E0C4u);
  case 0x0041e0c4:  // made-up resume point
    ds_write32(reg[EDI] + 0x04, 0);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041E0D0u);
  case 0x0041e0d0:  // made-up resume point
    ds_write16(reg[EDI] + 0x16, guest_dec(ds_read16(reg[EDI] + 0x16), 2));
    ds_write16(reg[EDI] + 0x12, ds_read16(reg[EDI] + 0x12) + (mirrored(reg[EDI]) ? 0xFFF9u : 7u));
    CALL_OUT(DISPLAY_INSERT_B, 0x0041E0EEu);
  case 0x0041e0ee:  // made-up resume point
    ds_write32(AUX_REG_5C, 4);
    [[fallthrough]];
  case 0x0041e0f8:  // made-up resume point
    reg[EBX] = LINK_FLASH_IMAGE_A;
    EBP_CALL(0x0041E12Du, 0x0041E108u);
  case 0x0041e108:  // made-up resume point
    reg[EBX] = LINK_FLASH_IMAGE_B;
    EBP_CALL(0x0041E12Du, 0x0041E118u);
  case 0x0041e118:  // made-up resume point
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041E0F8u);
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x0041E128u);
  case 0x0041e128:  // made-up resume point
    return PROCESS_EXIT;

  // ==== set_image_sleep_4: image EBX, then 4 ticks ====
  case 0x0041e12d:
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041E132u);
  case 0x0041e132:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x0041E13Au);
  case 0x0041e13a:  // made-up resume point
    EBP_RET();

  // ==== link_retreat: back away until stopped or beyond 115 pixels ====
  case 0x0041e142:
    reg[EAX] = 0x66666u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E14Cu);
  case 0x0041e14c:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041E154u);
  case 0x0041e154:  // made-up resume point
    guest_push32(reg[EDI]);
    CALL_ENTRY(0x0041E17Au, 0x0041E15Au);
  case 0x0041e15a:  // made-up resume point
    reg[EDI] = guest_pop32();
    guest_sub(ds_read32(reg[EDI] + 0x08), 0, 4);
    if (ds_read32(reg[EDI] + 0x08) == 0) GOTO_ENTRY(0x0041E170u);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041E168u);
  case 0x0041e168:  // made-up resume point
    guest_sub(reg[ECX], 115, 4);
    if (reg[ECX] > 115u) GOTO_ENTRY(0x0041E170u);
    GOTO_ENTRY(0x0041E14Cu);
  case 0x0041e170:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041E175u);
  case 0x0041e175:  // made-up resume point
    return LINK_RETREAT_DONE;

  // ==== link_follow_distance: the linked object spans the gap (CALL/RET) ====
  case 0x0041e17a:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_5C);
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041E18Au);
  case 0x0041e18a:  // made-up resume point
    reg[EBX] = LINK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041E194u);
  case 0x0041e194:  // made-up resume point
    reg[EDI] = guest_pop32();
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041E19Au);
  case 0x0041e19a: {  // made-up resume point
    reg[EDX] = ds_read32(AUX_REG_5C);
    const uint32_t width = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(reg[EDX] + 0x24))));
    if (mirrored(reg[EDX])) ds_write16(reg[EDX] + 0x12, reg[ECX] - 5);
    else ds_write16(reg[EDX] + 0x12, reg[ECX] - width + 8);
    guest_push32(reg[EDI]);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041E1C8u);
  }
  case 0x0041e1c8: {  // made-up resume point
    reg[EDX] = ds_read32(AUX_REG_5C);
    uint32_t gap = guest_sub(reg[ECX], ds_read16(reg[EDX] + 0x24), 2);
    if (gap & 0x8000u) gap = guest_neg(gap, 2);
    gap = guest_add(gap, 38, 2);
    set_low16(EAX, gap);
    if (mirrored(reg[EDX])) {
      set_low8(EBX, gap);
      set_low8(ECX, 0);
    } else {
      set_low8(ECX, gap);
      set_low8(EBX, 0);
    }
    reg[EDI] = reg[EDX];
    ds_write16(reg[EDI] + 0x1C, ds_read16(reg[EDI] + 0x1C) | 0x80u);
    ds_write8(reg[EDI] + 0x36, reg[ECX]);  // only the low byte: 256 and more wrap
    ds_write8(reg[EDI] + 0x37, reg[EBX]);
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  }

  // ==== link_pull_in: the owner pulls the struck fighter in ====
  case 0x0041e206:
    reg[EDX] = ds_read32(reg[ESI] + 0x34);
    ds_write32(AUX_REG_5C, reg[EDX]);
    reg[EAX] = 0xFFF9999Au;  // toward the opponent
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E21Au);
  case 0x0041e21a:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041E222u);
  case 0x0041e222:  // made-up resume point
    CALL_ENTRY(0x0041E17Au, 0x0041E227u);
  case 0x0041e227:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041E22Cu);
  case 0x0041e22c:  // made-up resume point
    guest_sub(reg[ECX], 52, 4);
    if (reg[ECX] >= 52u) GOTO_ENTRY(0x0041E21Au);
    CALL_OUT(OBJECT_STOP, 0x0041E239u);
  case 0x0041e239:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x605u);
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0041E244u);
  case 0x0041e244:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E24Eu);
  case 0x0041e24e:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x0041E25Eu);
    reg[EBX] = 3;
    EBP_CALL_OUT(FIGHTER_CHANGE_KIND_RANDOM, 0x0041E25Eu);
  case 0x0041e25e:  // made-up resume point
    reg[EAX] = PULL_IN_SCRIPTS;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041E268u);
  case 0x0041e268:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E272u);
  case 0x0041e272:  // made-up resume point
    ds_write32(AUX_REG_5C, 8);
    [[fallthrough]];
  case 0x0041e27c:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041E281u);
  case 0x0041e281:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0041E289u);
  case 0x0041e289:  // made-up resume point
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041E27Cu);
    return FIGHTER_IDLE;

  // ==== shiver_hold_reaction ====
  case 0x0041e29c:
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E2ABu);
  case 0x0041e2ab:  // made-up resume point
    guest_sub(ds_read32(SCRIPT_REG), HOLD_MARKER, 4);
    if (ds_read32(SCRIPT_REG) != HOLD_MARKER) GOTO_ENTRY(0x0041E2CAu);
    // Already held: the attacker is held instead.
    reg[EDX] = 0x0041E29Cu;
    CALL_OUT(REPLACE_OPPONENT_HELPERS, 0x0041E2BCu);
  case 0x0041e2bc:  // made-up resume point
    set_spawn(0x0041E3D3u, 0x3001u);  // hold_rebound_process
    CALL_OUT(PROCESS_CREATE, 0x0041E2C5u);
  case 0x0041e2c5:  // made-up resume point
    GOTO_ENTRY(HOLD_MARKER);
  case 0x0041e2ca:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041E2CFu);
  case 0x0041e2cf:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x0041E2E6u);
    ds_write32(AUX_REG_58, reg[ESI]);
    set_spawn(DELAYED_SOUND_PROCESS_B, DELAYED_SOUND_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E2E6u);
  case 0x0041e2e6:  // made-up resume point
    reg[EAX] = 51;
    CALL_OUT(SOUND_EFFECT, 0x0041E2F0u);
  case 0x0041e2f0:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041E2F5u);
  case 0x0041e2f5:  // made-up resume point
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x1000u, 2));
    CALL_OUT(OPPONENT_DRAW_IN_FRONT, 0x0041E300u);
  case 0x0041e300:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x401u);
    CALL_OUT(KIND_PALETTE_511558, 0x0041E30Bu);
  case 0x0041e30b:  // made-up resume point
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) & ~0x2000u, 2));
    ds_write32(SCRIPT_REG, HOLD_MARKER);
    ds_write32(AUX_REG_5C, 12);
    [[fallthrough]];
  case 0x0041e325:  // made-up resume point
    reg[EAX] = 2;
    EBP_CALL(0x0041E3ADu, 0x0041E333u);
  case 0x0041e333:  // made-up resume point
    reg[EAX] = 0xFFFFFFFEu;
    EBP_CALL(0x0041E3ADu, 0x0041E341u);
  case 0x0041e341:  // made-up resume point
    if (count_down(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041E325u);
    reg[EAX] = 144;
    CALL_OUT(PROCESS_SLEEP, HOLD_MARKER);
  case 0x0041e34d:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041E352u);
  case 0x0041e352:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041E357u);
  case 0x0041e357:  // made-up resume point
    if (!carry()) return FIGHTER_IDLE;
    reg[EAX] = 256;
    reg[EBX] = 0;
    ds_write32(HIT_ROUTINE_ARG, 0);
    ds_write32(SCRIPT_REG, HOLD_FALL_SCRIPT);
    ds_write32(AUX_REG_58, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041E3A8u);
  case 0x0041e3a8:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== move_chain_x_sleep_2: the chain by AX (mirrored: -AX), then 2 ticks ====
  case 0x0041e3ad:
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041E3B4u);
  case 0x0041e3b4:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x0041E3BCu);
  case 0x0041e3bc:  // made-up resume point
    EBP_RET();

  // ==== kind_palette_511558: the kind's palette on the chain, marked ====
  case 0x0041e3c4:
    reg[EAX] = KIND_PALETTES_511558;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041E3CEu);
  case 0x0041e3ce:  // made-up resume point
    return OBJECT_CHAIN_SET_PALETTE_MARKED;  // its return is the caller's

  // ==== hold_rebound_process (id 3001h) ====
  case 0x0041e3d3:
    reg[EDI] = HOLD_DESCRIPTOR;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0041E3E4u);
  case 0x0041e3e4:  // made-up resume point
    ds_write32(AUX_REG_5C, HOLD_COLOUR_BLOCK);
    set_spawn(COLOUR_CYCLE_BASE_PALETTE_PROCESS, 0x3001u);
    CALL_OUT(PROCESS_CREATE, 0x0041E3FCu);
  case 0x0041e3fc:  // made-up resume point
    ds_write32(AUX_REG_5C, reg[EAX]);
    reg[EAX] = 128;
    CALL_OUT(PROCESS_SLEEP, 0x0041E409u);
  case 0x0041e409:  // made-up resume point
    reg[EAX] = ds_read32(AUX_REG_5C);
    // A full pool gave no colour-cycle process: nothing to end.
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041E416u);
    CALL_OUT(PROCESS_KILL, 0x0041E416u);
  case 0x0041e416:  // made-up resume point
    reg[EAX] = 0x3003u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0041E420u);
  case 0x0041e420:  // made-up resume point
    return PROCESS_EXIT;

  // ==== knockdown_reaction_5 ====
  case 0x0041e428:
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041E432u);
  case 0x0041e432:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041E437u);
  case 0x0041e437:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(KIND_CALL_51162C, 0x0041E441u);
  case 0x0041e441:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E450u);
  case 0x0041e450:  // made-up resume point
    set_shake(8, 8);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041E45Fu);
  case 0x0041e45f:  // made-up resume point
    reg[EAX] = 0x33333u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E469u);
  case 0x0041e469:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E478u);
  case 0x0041e478:  // made-up resume point
    set_fall(8, 0xFFFE7000u, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041E4A5u);
  case 0x0041e4a5:
    GOTO_ENTRY(0x0041E527u);

  // ==== knockdown_reaction_15 ====
  case 0x0041e4aa:
    reg[EAX] = 15;
    CALL_OUT(KIND_CALL_51162C, 0x0041E4B4u);
  case 0x0041e4b4:  // made-up resume point
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041E4BEu);
  case 0x0041e4be:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E4CDu);
  case 0x0041e4cd:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041E4D2u);
  case 0x0041e4d2:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E4E0u);
  case 0x0041e4e0:  // made-up resume point
    reg[EAX] = 0x33333u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E4EAu);
  case 0x0041e4ea:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E4F9u);
  case 0x0041e4f9:  // made-up resume point
    set_fall(8, 0xFFFDA800u, 0x3200u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041E527u);

  // ==== knockdown_landing_tail ====
  case 0x0041e527:
    CALL_OUT(OBJECT_STOP, 0x0041E52Cu);
  case 0x0041e52c:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E53Au);
  case 0x0041e53a:  // made-up resume point
    reg[EAX] = 3;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041E544u);
  case 0x0041e544:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E558u);
  case 0x0041e558:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(PROCESS_SLEEP, 0x0041E560u);
  case 0x0041e560:  // made-up resume point
    return FIGHTER_REACTION_5115E4;

  // ==== knockdown_reaction_long_pause ====
  case 0x0041e568:
    CALL_OUT(KIND_JUMP_50EE80, 0x0041E56Du);
  case 0x0041e56d:  // made-up resume point
    reg[EAX] = 52;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041E577u);
  case 0x0041e577:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E586u);
  case 0x0041e586:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x0041E58Eu);
  case 0x0041e58e:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E59Du);
  case 0x0041e59d:  // made-up resume point
    add_script(8);
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E5B8u);
  case 0x0041e5b8:  // made-up resume point
    set_script(68);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E5C7u);
  case 0x0041e5c7:  // made-up resume point
    reg[EAX] = 1;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E5DAu);
  case 0x0041e5da:  // made-up resume point
    reg[EAX] = 96;
    CALL_OUT(PROCESS_SLEEP, 0x0041E5E7u);  // unit 14 looks for this resume address
  case 0x0041e5e7:
    return FIGHTER_REACTION_5115E4;

  // ==== knockdown_reaction_high ====
  case 0x0041e5ec:
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E5FBu);
  case 0x0041e5fb:  // made-up resume point
    reg[EAX] = 56;
    CALL_OUT(SOUND_EFFECT, 0x0041E605u);
  case 0x0041e605:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041E60Au);
  case 0x0041e60a:  // made-up resume point
    set_shake(12, 10);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041E619u);
  case 0x0041e619:  // made-up resume point
    ds_write32(AUX_REG_58, reg[ESI]);
    set_spawn(DELAYED_SOUND_PROCESS, DELAYED_SOUND_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E62Du);
  case 0x0041e62d:  // made-up resume point
    reg[EAX] = 0xCCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E637u);
  case 0x0041e637:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E646u);
  case 0x0041e646:  // made-up resume point
    set_fall(8, 0xFFF5D800u, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041E673u);
  case 0x0041e673:  // made-up resume point
    set_shake(12, 10);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041E682u);
  case 0x0041e682:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041E687u);
  case 0x0041e687:  // made-up resume point
    add_script(4);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E6A3u);
  case 0x0041e6a3:  // made-up resume point
    return FIGHTER_REACTION_5115E4;

  // ==== knockdown_reaction_far ====
  case 0x0041e6a8:
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E6B7u);
  case 0x0041e6b7:  // made-up resume point
    set_shake(8, 8);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041E6C6u);
  case 0x0041e6c6:  // made-up resume point
    reg[EAX] = 17;
    CALL_OUT(SOUND_EFFECT, 0x0041E6D0u);
  case 0x0041e6d0:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041E6D5u);
  case 0x0041e6d5:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x503u);
    ds_write32(AUX_REG_58, reg[ESI]);
    set_spawn(DELAYED_SOUND_PROCESS, DELAYED_SOUND_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E6F0u);
  case 0x0041e6f0:  // made-up resume point
    reg[EAX] = 0x4CCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E6FAu);
  case 0x0041e6fa:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E709u);
  case 0x0041e709:  // made-up resume point
    set_fall(8, 0xFFFB5000u, 0x3200u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041E736u);
  case 0x0041e736:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E744u);
  case 0x0041e744:  // made-up resume point
    add_script(4);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E760u);
  case 0x0041e760:  // made-up resume point
    return FIGHTER_REACTION_5115E4;

  // ==== fighter_end_pose_and_wait: the last pose, then asleep until restarted ====
  case 0x0041e765:
    reg[EAX] = 2;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E76Fu);
  case 0x0041e76f:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x0041E787u);
    CALL_OUT(FIND_PROCESS_2005_FOR_OBJECT, 0x0041E776u);
  case 0x0041e776:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0041E787u);
    reg[EDX] = PROCESS_2005_END_ROUTINE;
    CALL_OUT(PROCESS_RESTART, 0x0041E787u);
  case 0x0041e787:  // made-up resume point
    // A chain whose first part lies behind keeps its priorities.
    guest_logic(ds_read32(reg[EDI] + 0x18), 4);
    if (ds_read32(reg[EDI] + 0x18) & 0x80000000u) GOTO_ENTRY(0x0041E79Bu);
    reg[EAX] = 0;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0041E79Bu);
  case 0x0041e79b:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E7A5u);
  case 0x0041e7a5:  // made-up resume point
    if (carry()) {
      set_script(17);
    } else {
      set_script(69);
      guest_sub(ds_read32(AUX_REG_5C), RECOVERY_ROUTINES_B, 4);
      if (ds_read32(AUX_REG_5C) != RECOVERY_ROUTINES_B) set_script(68);
    }
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E7CEu);
  case 0x0041e7ce:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041E7D3u);
  case 0x0041e7d3:  // made-up resume point
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x200u, 2));
    CALL_OUT(OBJECT_CHAIN_DELETE_LINKED, 0x0041E7E0u);
  case 0x0041e7e0:  // made-up resume point
    return PROCESS_SLEEP_FOREVER;

  // ==== hit_reaction_script_46 ====
  case 0x0041e7e6:
    CALL_OUT(SOUND_VOICE_40, 0x0041E7EBu);
  case 0x0041e7eb:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(KIND_CALL_51162C, 0x0041E7F5u);
  case 0x0041e7f5:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E804u);
  case 0x0041e804:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041E809u);
  case 0x0041e809:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041E80Eu);
  case 0x0041e80e:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041E81Du);
  case 0x0041e81d:  // hit_reaction_script_46_body
    set_script(46);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E82Cu);
  case 0x0041e82c:  // made-up resume point
    reg[EAX] = 0x4000Du;  // 13 images, 4 ticks each
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x0041E840u);
  case 0x0041e840:  // made-up resume point
    set_script(8);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E84Fu);
  case 0x0041e84f:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E863u);
  case 0x0041e863:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== hit_reaction_stagger_1 ====
  case 0x0041e868:
    reg[EAX] = 1;
    CALL_OUT(KIND_CALL_51162C, 0x0041E872u);
  case 0x0041e872:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E881u);
  case 0x0041e881:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041E886u);
  case 0x0041e886:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041E88Bu);
  case 0x0041e88b:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== guard_reaction_shake (no kind test) ====
  case 0x0041e890:
    CALL_OUT(FIGHTER_ACTION_0503_GUARD, 0x0041E895u);
  case 0x0041e895:  // made-up resume point
    reg[EAX] = 57;
    CALL_OUT(SOUND_EFFECT, 0x0041E89Fu);
  case 0x0041e89f:  // made-up resume point
    set_shake(4, 6);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041E8AEu);
  case 0x0041e8ae:  // made-up resume point
    set_script(45);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E8BDu);
  case 0x0041e8bd:  // made-up resume point
    reg[EAX] = 0x26666u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E8C7u);
  case 0x0041e8c7:  // made-up resume point
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E8DBu);
  case 0x0041e8db:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== guard_reaction_kind_sound ====
  case 0x0041e8e0:
    CALL_OUT(FIGHTER_ACTION_0503_GUARD, 0x0041E8E5u);
  case 0x0041e8e5:  // made-up resume point
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E8EFu);
  case 0x0041e8ef:  // made-up resume point
    if (carry()) return FIGHTER_REACTION_SCRIPT6_WITH_KIND_EFFECTS;
    CALL_OUT(SOUND_EFFECT_OPPONENT_KIND_B, 0x0041E8FAu);
  case 0x0041e8fa:  // made-up resume point
    GOTO_ENTRY(0x0041E939u);

  // ==== sound_effect_opponent_kind_b: the effect chosen by the opponent's kind ====
  case 0x0041e8fc:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    reg[EDX] = ds_read32(reg[EAX] + 0x48);
    reg[EAX] = ds_read8(OPPONENT_SOUNDS_B + reg[EDX]);
    return SOUND_EFFECT;  // it returns to the caller

  // ==== guard_reaction_push ====
  case 0x0041e90e:
    CALL_OUT(FIGHTER_ACTION_0503_GUARD, 0x0041E913u);
  case 0x0041e913:  // made-up resume point
    reg[EAX] = 0x26666u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E91Du);
  case 0x0041e91d:  // made-up resume point
    GOTO_ENTRY(0x0041E924u);

  // ==== guard_reaction ====
  case 0x0041e91f:
    CALL_OUT(FIGHTER_ACTION_0503_GUARD, 0x0041E924u);
  case 0x0041e924:  // made-up resume point
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E92Eu);
  case 0x0041e92e:  // made-up resume point
    if (carry()) return FIGHTER_REACTION_SCRIPT6;
    CALL_OUT(SOUND_RANDOM_2_FROM_14, 0x0041E939u);

  // ==== guard_decide: crouching or standing guard ====
  case 0x0041e939:
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041E93Eu);
  case 0x0041e93e:  // made-up resume point
    if (carry()) {
      reg[EAX] = ds_read32(reg[ESI] + 0x24);
      guest_logic(ds_read16(reg[EAX]) & 0x04u, 2);  // active low: clear = down held
      if ((ds_read16(reg[EAX]) & 0x04u) == 0) GOTO_ENTRY(0x0041EA2Fu);
      GOTO_ENTRY(0x0041E95Du);
    }
    guest_sub(ds_read16(reg[ESI] + 0x40), 0x201u, 2);
    if (ds_read16(reg[ESI] + 0x40) == 0x201u) GOTO_ENTRY(0x0041EA2Fu);
    [[fallthrough]];

  // ==== guard_standing ====
  case 0x0041e95d: {
    set_script(45);
    const uint32_t hits = count_hit();
    guest_sub(hits, 5, 1);
    if (hits > 5) return CHECK_NEAR_SCREEN_EDGE;
    guest_sub(hits, 2, 1);
    if (hits <= 2) GOTO_ENTRY(0x0041E99Au);
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041E97Du);
  }
  case 0x0041e97d:  // made-up resume point
    if (!carry()) {
      guest_sub(ds_read32(LEVEL_INDEX), 3, 4);
      if (ds_read32(LEVEL_INDEX) > 3u) return CHECK_NEAR_SCREEN_EDGE;
    }
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0041E995u);
  case 0x0041e995:  // made-up resume point
    if (carry()) return CHECK_NEAR_SCREEN_EDGE;
    [[fallthrough]];
  case 0x0041e99a:  // made-up resume point
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041E99Fu);
  case 0x0041e99f:  // made-up resume point
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041E9B3u);
  case 0x0041e9b3:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041E9B8u);
  case 0x0041e9b8:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x0041E9C0u);
  case 0x0041e9c0:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041E9C5u);
  case 0x0041e9c5:  // made-up resume point
    return carry() ? FIGHTER_BLOCK_40A871 : FIGHTER_AI_GUARD_4092C3;

  // ==== guard_reaction_crouch ====
  case 0x0041e9d1:
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041E9DBu);
  case 0x0041e9db:  // made-up resume point
    if (carry()) return FIGHTER_REACTION_SCRIPT6;
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041E9E6u);
  case 0x0041e9e6:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_14, 0x0041E9EBu);
  case 0x0041e9eb:  // made-up resume point
    reg[EAX] = 0x26666u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041E9F5u);
  case 0x0041e9f5:  // made-up resume point
    set_script(44);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EA04u);
  case 0x0041ea04:  // made-up resume point
    reg[EAX] = 2;
    reg[EBX] = 0x201u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041EA1Au);
  case 0x0041ea1a:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041EA1Fu);
  case 0x0041ea1f:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041EA24u);
  case 0x0041ea24:  // made-up resume point
    if (carry()) GOTO_ENTRY(0x0041EA98u);
    return FIGHTER_AI_RESUME_409674;

  // ==== guard_crouching ====
  case 0x0041ea2f:
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041EA39u);
  case 0x0041ea39:  // made-up resume point
    if (carry()) return FIGHTER_REACTION_SCRIPT6;
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0041EA44u);
  case 0x0041ea44:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041EA49u);
  case 0x0041ea49:  // made-up resume point
    set_script(44);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EA58u);
  case 0x0041ea58:  // made-up resume point
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041EA62u);
  case 0x0041ea62:  // made-up resume point
    reg[EAX] = 2;
    reg[EBX] = 0x201u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041EA78u);
  case 0x0041ea78:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041EA7Du);
  case 0x0041ea7d: {  // made-up resume point
    const uint32_t hits = count_hit();
    guest_sub(hits, 5, 1);
    if (hits > 5) return CHECK_NEAR_SCREEN_EDGE;
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041EA8Eu);
  }
  case 0x0041ea8e:  // made-up resume point
    if (!carry()) return FIGHTER_AI_RESUME_409674;
    [[fallthrough]];

  // ==== block_return_pose ====
  case 0x0041ea98:
    CALL_OUT(PROCESS_RESET_POSE, 0x0041EA9Du);
  case 0x0041ea9d:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041EAA2u);
  case 0x0041eaa2:  // made-up resume point
    CALL_OUT(READ_DIRECTION_BITS, 0x0041EAA7u);
  case 0x0041eaa7:  // made-up resume point
    guest_logic(reg[EAX] & 0x04u, 1);
    if ((reg[EAX] & 0x04u) == 0) return FIGHTER_STAND_40A16C;
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1000u) != 0) return FIGHTER_CROUCH_40A3B6;
    CALL_OUT(BLOCK_BUTTON_HELD, 0x0041EABEu);
  case 0x0041eabe:  // made-up resume point
    if (carry()) return FIGHTER_CROUCH_BLOCK_LOOP;
    set_script(7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EAD2u);
  case 0x0041ead2:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041EAD7u);
  case 0x0041ead7:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041EADCu);
  case 0x0041eadc:  // made-up resume point
    return FIGHTER_CROUCH_LOOP;

  // ==== sleep_8_then_idle ====
  case 0x0041eb11:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0041EB1Bu);
  case 0x0041eb1b:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== hit_reaction_script_48 ====
  case 0x0041eb20:
    reg[EAX] = 1;
    CALL_OUT(KIND_CALL_51162C, 0x0041EB2Au);
  case 0x0041eb2a:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041EB39u);
  case 0x0041eb39:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041EB3Eu);
  case 0x0041eb3e:  // made-up resume point
    CALL_OUT(SOUND_VOICE_38, 0x0041EB43u);
  case 0x0041eb43:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041EB48u);
  case 0x0041eb48:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041EB4Du);
  case 0x0041eb4d:  // made-up resume point
    set_script(48);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EB5Cu);
  case 0x0041eb5c:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041EB70u);
  case 0x0041eb70:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041EB75u);
  case 0x0041eb75:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EB83u);
  case 0x0041eb83:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041EB97u);
  case 0x0041eb97:  // made-up resume point
    return FIGHTER_REACTION_511608;

  // ==== thrown_landing_reaction: script_reg = the script the thrower chose ====
  case 0x0041eb9d:
    reg[EAX] = 0x59999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041EBA7u);
  case 0x0041eba7:  // made-up resume point
    set_fall(6, 0, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041EBCEu);
  case 0x0041ebce:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041EBD3u);
  case 0x0041ebd3:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041EBD8u);
  case 0x0041ebd8:  // made-up resume point
    reg[EAX] = 0x59999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041EBE2u);
  case 0x0041ebe2:  // made-up resume point
    ds_write32(HIT_ROUTINE_ARG, 0);  // aux_reg_58 keeps the first fall's gravity
    reg[EAX] = 6;
    reg[EBX] = 0;
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041EC03u);
  case 0x0041ec03:  // made-up resume point
    ds_write32(DAMAGE_ARG, 0x50004u);
    ds_write32(AUX_REG_58, 31);
    CALL_OUT(APPLY_DAMAGE, 0x0041EC1Bu);
  case 0x0041ec1b:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041EC20u);
  case 0x0041ec20:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EC2Eu);
  case 0x0041ec2e:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041EC42u);
  case 0x0041ec42:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, FIGHTER_REACTION_5115E4);  // resumes in the recovery dispatch

  // ==== fighter_reaction_5115e4 / fighter_reaction_511608: the recovery table ====
  case 0x0041ec50:
    ds_write32(AUX_REG_5C, RECOVERY_ROUTINES_A);
    GOTO_ENTRY(FIGHTER_RECOVERY_DISPATCH);
  case 0x0041ec5c:
    ds_write32(AUX_REG_5C, RECOVERY_ROUTINES_B);
    [[fallthrough]];

  // ==== fighter_recovery_dispatch: aux_reg_5c = the per-kind routine table ====
  case 0x0041ec66: {
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x48u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x48u) != 0) GOTO_ENTRY(FIGHTER_END_POSE_AND_WAIT);
    // The mode byte: 0, 3 or the low byte of this process's id let it recover.
    set_low8(EAX, ds_read8(MODE_BYTE));
    const uint32_t mode = reg[EAX] & 0xFFu;
    if (guest_logic(mode, 1) == 0) GOTO_ENTRY(0x0041EC8Au);
    guest_sub(mode, 3, 1);
    if (mode == 3) GOTO_ENTRY(0x0041EC8Au);
    guest_sub(mode, ds_read8(reg[ESI] + 0x04), 1);
    if (mode != ds_read8(reg[ESI] + 0x04)) GOTO_ENTRY(FIGHTER_END_POSE_AND_WAIT);
    [[fallthrough]];
  }
  case 0x0041ec8a:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041EC8Fu);
  case 0x0041ec8f:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x0041EC9Bu);
    CALL_OUT(READ_DIRECTION_BITS, 0x0041EC96u);
  case 0x0041ec96:  // made-up resume point
    guest_logic(reg[EAX] & 0x04u, 1);
    if ((reg[EAX] & 0x04u) != 0) GOTO_ENTRY(0x0041ECB0u);  // down held
    [[fallthrough]];
  case 0x0041ec9b:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x30A);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(KIND_TABLE_DWORD, 0x0041ECABu);
  case 0x0041ecab:  // made-up resume point
    return reg[EAX];  // the kind's recovery routine (EBX = the kind)
  case 0x0041ecb0:  // made-up resume point
    // Down held: the last image of script 7 at once, then crouching.
    set_script(7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041ECB8u);
  case 0x0041ecb8:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041ECBDu);
  case 0x0041ecbd:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041ECC2u);
  case 0x0041ecc2:  // made-up resume point
    [[fallthrough]];

  // ==== fighter_resume_after_reaction ====
  case 0x0041ecc5:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) & 0xFFFBu, 2));
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x40u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x40u) != 0) return FIGHTER_FLAG_40_ROUTINE;
    return FIGHTER_CROUCH_LOOP;

  // ==== sleep_1_then_idle ====
  case 0x0041ecdb:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041ECE5u);
  case 0x0041ece5:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== run_script_32_then_idle / run_script_49_then_idle ====
  case 0x0041ecea:
    set_script(32);
    GOTO_ENTRY(0x0041ED00u);
  case 0x0041ecf6:
    set_script(49);
    [[fallthrough]];
  case 0x0041ed00:  // made-up resume point
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041ED05u);
  case 0x0041ed05:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041ED0Au);
  case 0x0041ed0a:  // made-up resume point
    if (!carry()) return FIGHTER_RUN_SCRIPT_409886;
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041ED22u);
  case 0x0041ed22:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== flash_run_script_32_then_idle / flash_run_script_49_then_idle ====
  case 0x0041ed29:
    set_script(32);
    GOTO_ENTRY(0x0041ED3Fu);
  case 0x0041ed35:
    set_script(49);
    [[fallthrough]];
  case 0x0041ed3f:  // made-up resume point
    reg[EAX] = 13;
    CALL_OUT(SOUND_EFFECT, 0x0041ED49u);
  case 0x0041ed49:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041ED4Eu);
  case 0x0041ed4e:  // made-up resume point
    reg[EAX] = MARKED_PALETTE;
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE_MARKED, 0x0041ED58u);
  case 0x0041ed58:  // made-up resume point
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041ED5Du);
  case 0x0041ed5d:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041ED62u);
  case 0x0041ed62:  // made-up resume point
    if (!carry()) return FIGHTER_RUN_SCRIPT_40989F;
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041ED76u);
  case 0x0041ed76:  // made-up resume point
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041ED7Bu);
  case 0x0041ed7b:  // made-up resume point
    set_script(0);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041ED8Au);
  case 0x0041ed8a:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041ED8Fu);
  case 0x0041ed8f:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== hit_reaction_debris_burst ====
  case 0x0041ed9a:
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041EDA9u);
  case 0x0041eda9:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041EDAEu);
  case 0x0041edae:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041EDB3u);
  case 0x0041edb3:  // made-up resume point
    ds_write32(AUX_REG_5C, 3);
    CALL_ENTRY(0x0041EDEFu, 0x0041EDC2u);
  case 0x0041edc2:  // made-up resume point
    set_script(51);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EDD1u);
  case 0x0041edd1:  // made-up resume point
    reg[EAX] = 3;
    reg[EBX] = 0x500u;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x0041EDEAu);
  case 0x0041edea:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== spawn_debris_burst: six effect processes (CALL/RET) ====
  case 0x0041edef:
    ds_write32(AUX_REG_58, 0x4B00u);
    reg[EAX] = 0x19999u;
    CALL_OUT(RANDOM_RANGE, 0x0041EE03u);
  case 0x0041ee03:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 0x26666u, 4));
    set_spawn(EFFECT_PROCESS_40F7D9, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE1Au);
  case 0x0041ee1a:  // made-up resume point
    guest_push32(reg[EAX]);
    reg[EAX] = 8;
    CALL_OUT(RANDOM_RANGE, 0x0041EE2Bu);
  case 0x0041ee2b:  // made-up resume point
    reg[EDX] = guest_add(ds_read32(FLOOR_LINE) - 1, reg[EAX], 4);
    reg[EAX] = guest_pop32();
    // A full pool gave no record: its ground line is not written.
    if (reg[EAX] != 0) ds_write16(reg[EAX] + 0x42, reg[EDX]);
    set_spawn(EFFECT_PROCESS_40F77A, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE48u);
  case 0x0041ee48:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F77A, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE56u);
  case 0x0041ee56:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F77A, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE64u);
  case 0x0041ee64:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F77A, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE72u);
  case 0x0041ee72:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F73E, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EE80u);
  case 0x0041ee80:  // made-up resume point
    GUEST_RET(0);

  // ==== kind_call_51162c: EAX = the hook argument; the kind's hook returns to the caller ====
  case 0x0041ee81:
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    reg[EAX] = HOOK_ROUTINES;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041EE90u);
  case 0x0041ee90:  // made-up resume point
    return reg[EAX];

  // ==== kind_hook_none ====
  case 0x0041ee92:
    GUEST_RET(0);

  // ==== kind_hook_50d63c / kind_hook_50bd6a: a reaction of their own ====
  // EBX = the hook caller's return address, EDX = the argument, EAX = the
  // table's routine for it.
  case 0x0041ee93:
    reg[EBX] = guest_pop32();
    reg[EDX] = ds_read32(ENGINE_TEMP_48);
    reg[EAX] = ds_read32(HOOK_TABLE_50D63C + reg[EDX] * 4);
    return HOOK_REACTION_414DDC;
  case 0x0041eea6:
    reg[EBX] = guest_pop32();
    reg[EDX] = ds_read32(ENGINE_TEMP_48);
    reg[EAX] = ds_read32(HOOK_TABLE_50BD6A + reg[EDX] * 4);
    return HOOK_REACTION_41236B;

  // ==== hit_reaction_script_51_counted ====
  case 0x0041eeb9:
    reg[EAX] = 10;
    CALL_OUT(KIND_CALL_51162C, 0x0041EEC3u);
  case 0x0041eec3:  // made-up resume point
    // The action word from before this hit: a guard goes to the script-55 variant.
    guest_sub(ds_read16(reg[ESI] + 0x40), 0x201u, 2);
    if (ds_read16(reg[ESI] + 0x40) == 0x201u) GOTO_ENTRY(0x0041F518u);
    guest_sub(ds_read16(reg[ESI] + 0x40), 0x302u, 2);
    if (ds_read16(reg[ESI] + 0x40) == 0x302u) GOTO_ENTRY(0x0041F518u);
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041EEE0u);
  case 0x0041eee0:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041EEE5u);
  case 0x0041eee5:  // made-up resume point
    set_script(51);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EEF4u);
  case 0x0041eef4:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_10, 0x0041EF05u);
  case 0x0041ef05:
    GOTO_ENTRY(0x0041EF57u);

  // ==== hit_reaction_script_52_counted ====
  case 0x0041ef07:
    reg[EAX] = 10;
    CALL_OUT(KIND_CALL_51162C, 0x0041EF11u);
  case 0x0041ef11:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041EF20u);
  case 0x0041ef20:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041EF25u);
  case 0x0041ef25:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EF33u);
  case 0x0041ef33:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041EF41u);
  case 0x0041ef41:  // made-up resume point
    set_script(52);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041EF50u);
  case 0x0041ef50:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041EF55u);
  case 0x0041ef55:  // made-up resume point
    GOTO_ENTRY(0x0041EF57u);

  // ==== hit_streak_tail: count the hit, maybe break away ====
  case 0x0041ef57:
    CALL_OUT(OBJECT_STOP, 0x0041EF5Cu);
  case 0x0041ef5c:  // made-up resume point
    CALL_OUT(SOUND_VOICE_34, 0x0041EF61u);
  case 0x0041ef61:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041EF66u);
  case 0x0041ef66: {  // made-up resume point
    const bool player = carry();
    count_hit();
    if (player) GOTO_ENTRY(0x0041EF85u);
    reg[EAX] = BREAK_AWAY_LEVELS;
    CALL_OUT(LEVEL_TABLE_WORD, 0x0041EF78u);
  }
  case 0x0041ef78:  // made-up resume point
    guest_sub(ds_read8(reg[ESI] + 0x56), reg[EAX], 1);
    if (ds_read8(reg[ESI] + 0x56) < (reg[EAX] & 0xFFu)) GOTO_ENTRY(0x0041EF9Eu);
    return CHECK_NEAR_SCREEN_EDGE;
  case 0x0041ef85:  // made-up resume point
    guest_sub(ds_read8(reg[ESI] + 0x56), 5, 1);
    if (ds_read8(reg[ESI] + 0x56) > 5u) return CHECK_NEAR_SCREEN_EDGE;
    guest_sub(ds_read8(reg[ESI] + 0x56), 2, 1);
    if (ds_read8(reg[ESI] + 0x56) <= 2u) GOTO_ENTRY(0x0041EF9Eu);
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0041EF99u);
  case 0x0041ef99:  // made-up resume point
    if (carry()) return CHECK_NEAR_SCREEN_EDGE;
    [[fallthrough]];
  case 0x0041ef9e:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041EFA6u);
  case 0x0041efa6:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041EFABu);
  case 0x0041efab:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== check_near_screen_edge: near a test point the opponent is thrown ====
  // The test points lie 46 pixels inside the left limit and 38 inside the
  // right edge, each 15 pixels either side.
  case 0x0041efb0:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041EFB5u);
  case 0x0041efb5: {  // made-up resume point
    uint32_t d = guest_sub(guest_add(ds_read32(SCREEN_LEFT_X), 46, 4), reg[ECX], 4);
    if (d & 0x80000000u) d = guest_neg(d, 4);
    guest_sub(d, 15, 4);
    if (d <= 15u) GOTO_ENTRY(0x0041EFDBu);
    d = guest_sub(guest_add(ds_read32(SCREEN_RIGHT_BASE_X), 281, 4), reg[ECX], 4);
    if (d & 0x80000000u) d = guest_neg(d, 4);
    guest_sub(d, 15, 4);
    if (d > 15u) return SELECT_ANIM_35_AND_RUN;
    [[fallthrough]];
  }
  case 0x0041efdb:  // made-up resume point
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041EFE0u);
  case 0x0041efe0:  // made-up resume point
    if (carry()) return SELECT_ANIM_35_AND_RUN;
    reg[EDX] = EDGE_THROW_VICTIM;
    CALL_OUT(REPLACE_OPPONENT_HELPERS, 0x0041EFF5u);
  case 0x0041eff5:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== launch_reaction / launch_reaction_2: aux_reg_5c = the initial speed ====
  case 0x0041effb:
    ds_write32(AUX_REG_5C, 0xFFF06000u);
    GOTO_ENTRY(0x0041F030u);
  case 0x0041f007:
    reg[EAX] = 2;
    CALL_OUT(KIND_CALL_51162C, 0x0041F011u);
  case 0x0041f011:  // made-up resume point
    ds_write32(AUX_REG_58, reg[ESI]);
    set_spawn(DELAYED_SOUND_PROCESS, DELAYED_SOUND_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F026u);
  case 0x0041f026:  // made-up resume point
    ds_write32(AUX_REG_5C, 0xFFF6A000u);
    [[fallthrough]];

  // ==== launch_reaction_body ====
  case 0x0041f030:
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F03Fu);
  case 0x0041f03f:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x606u);
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F053u);
  case 0x0041f053:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F32B, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F061u);
  case 0x0041f061:  // made-up resume point
    reg[EAX] = 17;
    CALL_OUT(SOUND_EFFECT, 0x0041F06Bu);
  case 0x0041f06b:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041F070u);
  case 0x0041f070:  // made-up resume point
    guest_sub(ds_read8(CONTROLLER_OPTION), 0, 1);
    if (ds_read8(CONTROLLER_OPTION) != 0) GOTO_ENTRY(0x0041F0A0u);
    guest_sub(ds_read8(STAGE_NUMBER), 3, 1);
    if (ds_read8(STAGE_NUMBER) != 3) GOTO_ENTRY(0x0041F0A0u);
    CALL_OUT(PLAYER_MARGIN, 0x0041F088u);
  case 0x0041f088:  // made-up resume point
    // player_margin hands back no flags: test its margin in EAX.
    if (guest_logic(reg[EAX], 4) != 0) GOTO_ENTRY(0x0041F0A0u);
    CALL_OUT(PLAYER_BYTE_C91_OPPONENT, 0x0041F093u);
  case 0x0041f093:  // made-up resume point
    guest_sub(reg[EAX], 2, 4);
    if (reg[EAX] == 2) GOTO_ENTRY(0x0041F0E6u);
    [[fallthrough]];
  case 0x0041f0a0:  // made-up resume point
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F0AAu);
  case 0x0041f0aa:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F0B9u);
  case 0x0041f0b9:  // made-up resume point
    reg[EAX] = FALL_TICKS_PER_KIND;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041F0C3u);
  case 0x0041f0c3:  // made-up resume point
    reg[EBX] = ds_read32(AUX_REG_5C);
    ds_write32(AUX_REG_58, 0x4B00u);
    ds_write32(HIT_ROUTINE_ARG, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, KNOCKDOWN_FALL_LANDING);

  // ==== sinking_finish: the fighter drops through the floor ====
  case 0x0041f0e6:
    reg[EAX] = 0x656464u;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0041F0F0u);
  case 0x0041f0f0:  // made-up resume point
    CALL_OUT(OPPONENT_STOP, 0x0041F0F5u);
  case 0x0041f0f5:  // made-up resume point
    reg[EDX] = PROCESS_SLEEP_FOREVER;
    CALL_OUT(REPLACE_OPPONENT_HELPERS, 0x0041F0FFu);
  case 0x0041f0ff:  // made-up resume point
    reg[EAX] = 0xCCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F109u);
  case 0x0041f109:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F118u);
  case 0x0041f118:  // made-up resume point
    reg[EAX] = FALL_TICKS_PER_KIND;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041F122u);
  case 0x0041f122:  // made-up resume point
    reg[EBX] = ds_read32(AUX_REG_5C);
    ds_write32(AUX_REG_58, 0x4B00u);
    ds_write32(HIT_ROUTINE_ARG, 0x0041F1E3u);  // sinking_fall_tick
    ds_write32(AUX_REG_5C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041F154u);
  case 0x0041f154:  // made-up resume point
    reg[ECX] = 156;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041F15Eu);
  case 0x0041f15e:  // made-up resume point
    reg[EAX] = 0x686767u;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0041F168u);
  case 0x0041f168:  // made-up resume point
    reg[EAX] = 0x2000u;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0041F172u);
  case 0x0041f172:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, SINKING_OBJECT_LIST);
    CALL_OUT(OBJECT_LIST_FREE, 0x0041F181u);
  case 0x0041f181:  // made-up resume point
    ds_write32(SINKING_CLEARED, 0);
    CALL_OUT(CLEAR_LAYER_STATE, 0x0041F190u);
  case 0x0041f190:  // made-up resume point
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_DELETE_LINKED, 0x0041F196u);
  case 0x0041f196:  // made-up resume point
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_DELETE_LINKED, 0x0041F19Eu);
  case 0x0041f19e:  // made-up resume point
    reg[EDI] = guest_pop32();
    CALL_OUT(PROCESS_2005_BLANK_RESTART, 0x0041F1A4u);
  case 0x0041f1a4:  // made-up resume point
    set_shake(8, 12);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041F1B3u);
  case 0x0041f1b3:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F1F7, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F1C1u);
  case 0x0041f1c1:  // made-up resume point
    add_script(4);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F1DDu);
  case 0x0041f1dd:  // made-up resume point
    return PROCESS_SLEEP_FOREVER;

  // ==== sinking_fall_tick: per-tick routine of the sinking fall (CALL/RET) ====
  case 0x0041f1e3:
    guest_sub(ds_read32(AUX_REG_5C), 0, 4);
    if (ds_read32(AUX_REG_5C) != 0) GUEST_RET(0);  // it has acted already
    guest_sub(ds_read32(reg[EDI] + 0x0C), 0, 4);
    if (static_cast<int32_t>(ds_read32(reg[EDI] + 0x0C)) < 0) GUEST_RET(0);  // still rising
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041F1FAu);
  case 0x0041f1fa: {  // made-up resume point
    reg[EAX] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(SCROLL_Y)))) + 25u;
    guest_sub(reg[EDX], reg[EAX], 4);
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EAX])) GUEST_RET(0);
    ds_write32(AUX_REG_5C, 1);
    ds_write16(reg[ESI] + 0x42, ds_read16(reg[ESI] + 0x42) + 562u);
    ds_write32(FLOOR_LINE, guest_add(ds_read32(FLOOR_LINE), 562, 4));
    reg[EAX] = 0x1002u;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x0041F229u);
  }
  case 0x0041f229:  // made-up resume point
    // A missing process gets nothing (the stores would reach the vector table).
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 0x0C, 1);
      ds_write32(reg[EAX] + 0x24, reg[EDI]);
    }
    reg[EAX] = 0x1003u;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x0041F23Du);
  case 0x0041f23d:  // made-up resume point
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x10, 1);
    GUEST_RET(0);

  // ==== hit_reaction_5_air_check ====
  case 0x0041f248:
    reg[EAX] = 5;
    CALL_OUT(SOUND_EFFECT, 0x0041F252u);
  case 0x0041f252:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041F257u);
  case 0x0041f257:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F466, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F265u);
  case 0x0041f265:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(KIND_CALL_51162C, 0x0041F26Fu);
  case 0x0041f26f:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F27Eu);
  case 0x0041f27e:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F283u);
  case 0x0041f283:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041F288u);
  case 0x0041f288:  // made-up resume point
    return carry() ? EDGE_THROW : SELECT_ANIM_35_AND_RUN;

  // ==== hit_reaction_shake_air_check ====
  case 0x0041f294:
    reg[EAX] = 1;
    CALL_OUT(SOUND_EFFECT, 0x0041F29Eu);
  case 0x0041f29e:  // made-up resume point
    reg[EAX] = 65;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041F2A8u);
  case 0x0041f2a8:  // made-up resume point
    set_shake(4, 4);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041F2B7u);
  case 0x0041f2b7:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F2C6u);
  case 0x0041f2c6:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041F2CBu);
  case 0x0041f2cb:  // made-up resume point
    return carry() ? EDGE_THROW : SELECT_ANIM_35_AND_RUN;

  // ==== hit_reaction_script_53_watch: down input or the script's end ====
  case 0x0041f2d6:
    reg[EAX] = 8;
    CALL_OUT(KIND_CALL_51162C, 0x0041F2E0u);
  case 0x0041f2e0:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F2EFu);
  case 0x0041f2ef:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F2F4u);
  case 0x0041f2f4:  // made-up resume point
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F2FEu);
  case 0x0041f2fe:  // made-up resume point
    set_script(53);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F30Du);
  case 0x0041f30d:  // made-up resume point
    set_low16(EAX, 4);
    CALL_OUT(SCRIPT_SET_DELAY, 0x0041F316u);
  case 0x0041f316:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041F31Eu);
  case 0x0041f31e:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x0041F323u);
  case 0x0041f323:  // made-up resume point
    CALL_OUT(READ_DIRECTION_BITS, 0x0041F328u);
  case 0x0041f328:  // made-up resume point
    guest_logic(reg[EAX] & 0x04u, 1);
    if ((reg[EAX] & 0x04u) != 0) CALL_OUT(OBJECT_STOP, 0x0041F334u);  // down held
    guest_sub(ds_read32(ds_read32(SCRIPT_REG)), 0, 4);
    if (ds_read32(ds_read32(SCRIPT_REG)) == 0) GOTO_ENTRY(0x0041F35Cu);
    GOTO_ENTRY(0x0041F316u);
  case 0x0041f334:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x0041F339u);
  case 0x0041f339:  // made-up resume point
    set_script(7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F348u);
  case 0x0041f348:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041F34Du);
  case 0x0041f34d:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041F352u);
  case 0x0041f352:  // made-up resume point
    return FIGHTER_CROUCH_LOOP;
  case 0x0041f35c:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F361u);
  case 0x0041f361:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== hit_reaction_8_air_check ====
  case 0x0041f36f:
    reg[EAX] = 8;
    CALL_OUT(KIND_CALL_51162C, 0x0041F379u);
  case 0x0041f379:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F388u);
  case 0x0041f388:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_OPPONENT_KIND_A, 0x0041F38Du);
  case 0x0041f38d:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x0041F392u);
  case 0x0041f392:  // made-up resume point
    return carry() ? EDGE_THROW : SELECT_ANIM_35_AND_RUN;

  // ==== sound_effect_opponent_kind_a: the effect chosen by the opponent's kind ====
  case 0x0041f39d:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    reg[EDX] = ds_read32(reg[EAX] + 0x48);
    reg[EAX] = ds_read8(OPPONENT_SOUNDS_A + reg[EDX]);
    return SOUND_EFFECT;  // it returns to the caller

  // ==== hit_reaction_debris_0 ====
  case 0x0041f3af:
    reg[EAX] = 28;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041F3B9u);
  case 0x0041f3b9:  // made-up resume point
    reg[EAX] = guest_logic(0, 4);
    CALL_OUT(KIND_CALL_51162C, 0x0041F3C0u);
  case 0x0041f3c0:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F3CFu);
  case 0x0041f3cf:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F3D4u);
  case 0x0041f3d4:
    GOTO_ENTRY(0x0041F40Au);

  // ==== hit_reaction_debris_16 and hit_reaction_debris_13 ====
  case 0x0041f3d6:
    reg[EAX] = 16;
    CALL_OUT(KIND_CALL_51162C, 0x0041F3E0u);
  case 0x0041f3e0:  // made-up resume point
    GOTO_ENTRY(0x0041F3ECu);
  case 0x0041f3e2:
    reg[EAX] = 13;
    CALL_OUT(KIND_CALL_51162C, 0x0041F3ECu);
  case 0x0041f3ec:  // made-up resume point
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041F3F6u);
  case 0x0041f3f6:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F405u);
  case 0x0041f405:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F40Au);

  // ==== debris_tail: five debris processes, a shake, the stagger ====
  case 0x0041f40a:
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F418u);
  case 0x0041f418:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F426u);
  case 0x0041f426:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F434u);
  case 0x0041f434:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F442u);
  case 0x0041f442:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F450u);
  case 0x0041f450:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F45Eu);
  case 0x0041f45e:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== hit_reaction_0_fall ====
  case 0x0041f469:
    reg[EAX] = guest_logic(0, 4);
    CALL_OUT(KIND_CALL_51162C, 0x0041F470u);
  case 0x0041f470:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F47Fu);
  case 0x0041f47f:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F484u);
  case 0x0041f484:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041F489u);
  case 0x0041f489:  // made-up resume point
    return KNOCKDOWN_FALL;

  // ==== hit_reaction_12_by_action ====
  case 0x0041f48e:
    reg[EAX] = 12;
    CALL_OUT(KIND_CALL_51162C, 0x0041F498u);
  case 0x0041f498:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read16(reg[ESI] + 0x40));  // the action word from before the hit
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F4B1u);
  case 0x0041f4b1:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F4B6u);
  case 0x0041f4b6:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041F4BBu);
  case 0x0041f4bb:  // made-up resume point
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EAX] = 0x113u;
    reg[EBX] = 0x302u;
    CALL_OUT(COMPARE_EAX_EDX, 0x0041F4D3u);
  case 0x0041f4d3:  // made-up resume point
    if (!zero_flag()) GOTO_ENTRY(0x0041F59Cu);
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F4E3u);
  case 0x0041f4e3:  // made-up resume point
    set_script(55);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F4F2u);
  case 0x0041f4f2:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F506u);
  case 0x0041f506:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F50Bu);
  case 0x0041f50b:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041F510u);
  case 0x0041f510:  // made-up resume point
    return carry() ? FIGHTER_CROUCH_LOOP : FIGHTER_AI_RESUME_409674;

  // ==== hit_reaction_script_55_counted: fixed thresholds for both sides ====
  case 0x0041f518:
    reg[EAX] = guest_logic(0, 4);
    CALL_OUT(KIND_CALL_51162C, 0x0041F51Fu);
  case 0x0041f51f:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F52Eu);
  case 0x0041f52e:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F533u);
  case 0x0041f533:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F538u);
  case 0x0041f538:  // made-up resume point
    CALL_OUT(SOUND_VOICE_34, 0x0041F53Du);
  case 0x0041f53d:  // made-up resume point
    set_script(55);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F54Cu);
  case 0x0041f54c:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_10, 0x0041F551u);
  case 0x0041f551: {  // made-up resume point
    const uint32_t hits = count_hit();
    guest_sub(hits, 6, 1);
    if (hits >= 6) GOTO_ENTRY(0x0041F56Fu);
    guest_sub(hits, 2, 1);
    if (hits <= 2) GOTO_ENTRY(0x0041F579u);
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0041F56Au);
  }
  case 0x0041f56a:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x0041F579u);
    [[fallthrough]];
  case 0x0041f56f:  // made-up resume point
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F579u);
  case 0x0041f579:  // made-up resume point
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F58Du);
  case 0x0041f58d:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F592u);
  case 0x0041f592:  // made-up resume point
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041F597u);
  case 0x0041f597:  // made-up resume point
    if (carry()) GOTO_ENTRY(0x0041EA98u);  // block_return_pose
    return FIGHTER_AI_RESUME_409674;

  // ==== hit_reaction_11_script_51 ====
  case 0x0041f59c:
    reg[EAX] = 11;
    CALL_OUT(KIND_CALL_51162C, 0x0041F5A6u);
  case 0x0041f5a6:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F5B5u);
  case 0x0041f5b5:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F5BAu);
  case 0x0041f5ba:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x0041F5BFu);
  case 0x0041f5bf:  // made-up resume point
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F5C9u);

  // ==== script_51_then_idle ====
  case 0x0041f5c9:
    set_script(51);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F5D8u);
  case 0x0041f5d8:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F5ECu);
  case 0x0041f5ec:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F5F1u);
  case 0x0041f5f1:  // made-up resume point
    return FIGHTER_IDLE;

  // ==== hit_reaction_debris_11 ====
  case 0x0041f5f6:
    reg[EAX] = 11;
    CALL_OUT(KIND_CALL_51162C, 0x0041F600u);
  case 0x0041f600:  // made-up resume point
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041F60Au);
  case 0x0041f60a:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F619u);
  case 0x0041f619:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F61Eu);
  case 0x0041f61e:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F62Cu);
  case 0x0041f62c:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F63Au);
  case 0x0041f63a:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F648u);
  case 0x0041f648:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F656u);
  case 0x0041f656:  // made-up resume point
    set_spawn(EFFECT_PROCESS_40F632, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F664u);
  case 0x0041f664:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F672u);
  case 0x0041f672:  // made-up resume point
    return SELECT_ANIM_35_AND_RUN;

  // ==== hit_reaction_7_script_51 ====
  case 0x0041f67d:
    reg[EAX] = 7;
    CALL_OUT(KIND_CALL_51162C, 0x0041F687u);
  case 0x0041f687:  // made-up resume point
    set_hit(1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F696u);
  case 0x0041f696:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F69Bu);
  case 0x0041f69b:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F6A9u);
  case 0x0041f6a9:  // made-up resume point
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041F6B3u);
  case 0x0041f6b3:  // made-up resume point
    GOTO_ENTRY(0x0041F5C9u);

  // ==== knockdown_reaction_17 ====
  case 0x0041f6b9:
    reg[EAX] = 17;
    CALL_OUT(KIND_CALL_51162C, 0x0041F6C3u);
  case 0x0041f6c3:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F6D2u);
  case 0x0041f6d2:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F6D7u);
  case 0x0041f6d7:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_10, 0x0041F6DCu);
  case 0x0041f6dc:  // made-up resume point
    reg[EAX] = 34;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041F6E6u);
  case 0x0041f6e6:  // made-up resume point
    reg[EAX] = 0x26666u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F6F0u);
  case 0x0041f6f0:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F6FFu);
  case 0x0041f6ff:  // made-up resume point
    set_fall(4, 0xFFFB5000u, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041F72Cu);
  case 0x0041f72c:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F731u);
  case 0x0041f731:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F740u);
  case 0x0041f740:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041F745u);
  case 0x0041f745:  // made-up resume point
    add_script(8);  // past the last image and the end marker
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041F751u);
  case 0x0041f751:  // made-up resume point
    set_shake(4, 4);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041F760u);
  case 0x0041f760:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F774u);
  case 0x0041f774:  // made-up resume point
    return FIGHTER_REACTION_5115E4;

  // ==== knockdown_reaction_7: two scripts, then unit 23 ====
  case 0x0041f779:
    reg[EAX] = 7;
    CALL_OUT(KIND_CALL_51162C, 0x0041F783u);
  case 0x0041f783:  // made-up resume point
    set_hit(0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F792u);
  case 0x0041f792:  // made-up resume point
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F797u);
  case 0x0041f797:  // made-up resume point
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041F7A1u);
  case 0x0041f7a1:  // made-up resume point
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041F7A6u);
  case 0x0041f7a6:  // made-up resume point
    reg[EAX] = 0x4CCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F7B0u);
  case 0x0041f7b0:  // made-up resume point
    set_script(42);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F7BFu);
  case 0x0041f7bf:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F7D3u);
  case 0x0041f7d3:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041F7D8u);
  case 0x0041f7d8:  // made-up resume point
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F7E6u);
  case 0x0041f7e6:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F7FAu);
  case 0x0041f7fa:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041F7FFu);
  case 0x0041f7ff:  // made-up resume point
    reg[EAX] = 22;
    CALL_OUT(PROCESS_SLEEP, CONTINUATION_41F80A);

TRANSLATED_UNIT_END
