// Unit 14: guest 00413499h-00414B34h (game logic, second part), the whole range.
//
// - 00413499h, the jump back into the message and portraits routine of
//   unit 13 (00413475h), which pushes it on the EBP stack as the return
//   address of play_effect_list;
// - play_effect_list (0041349Bh): a list of sound effects with pauses and
//   optional screen shakes;
// - blinds_transition_process (004134F7h), blinds_band_process (004135B8h)
//   and blinds_band_create (004135FDh): nine bands that cover the screen and
//   shrink away one by one from the top while the clip window's bottom moves
//   down;
// - clip_window_full_width (00413637h);
// - the computer-controlled kind-7 fighter (0041364Ch-00414405h):
//   kind7_begin, the behaviour loop (the EBP stack emptied each time, the
//   computer-opponent loop of unit 12 at 004115B0h for a process with flag
//   80h, the turn through script 16), the approach tick by tick with its decisions by distance and
//   by the opponent's action (stand for 304h, wait out 30Ah, close-range
//   choice, projectile), kind7_projectile_ready and the projectile attack
//   (process 201Dh at projectile_process);
//   the close attacks with their five hit tests, what follows a hit, the
//   close-range choice (block, leap, throw, or a routine of the attack table),
//   the strike and the stand with reactions;
//   the aimed hop and leap (flight time and the nearest speed of the jump
//   speed table, with the four divide-by-zero traps), the hit test while
//   falling, the heavy landing after a hit, the leap across and the landing;
//   the grab, the hold with its blows, the throw and the thrown fighter's own
//   process.
//   Where process_create finds no free record the projectile attack skips
//   the stores into the new record; the chain then stands without its process.
// - the kind-7 fighter's reactions to the opponent's actions
//   (00414405h-00414B34h): kind7_react, which looks the opponent's new action
//   word up in the two-level reaction table of the game's data and jumps to
//   its routine with the caller's return address kept in 00524B7Ch, and
//   kind7_react_resume, which continues the interrupted caller; the reaction
//   routines (count-gated blocks weighing the six-word action history
//   against per-level limits and chances, attacks and throws by distance, the
//   answer to a chain of process 2002h), kind7_repeat_chance,
//   kind7_chain_side_test and kind7_stand_count_reacting.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label. Transfers to other named routines of this unit go through
// the dispatch loop as well (JUMP).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }


// ---- Process registers and engine temporaries -----------------------------
constexpr uint32_t NEXT_BAND_Y = ENGINE_TEMP_48;
constexpr uint32_t OBJECT_DESC_PTR = ENGINE_TEMP_60;

// ---- Game state -------------------------------------------------------------
constexpr uint32_t BLINDS_BAND_DESC = 0x0050D34Cu;
constexpr uint32_t PROJECTILE_SPACING_TABLE = 0x0050D35Cu;  // words by level
constexpr uint32_t INPUT_REQUEST_COUNT = 0x18u;  // dword of the input driver's data

// ---- Routines of this unit ------------------------------------------------------
constexpr uint32_t PLAY_EFFECT_LIST = 0x0041349Bu;
constexpr uint32_t BLINDS_BAND_PROCESS = 0x004135B8u;
constexpr uint32_t BLINDS_BAND_CREATE = 0x004135FDu;

// ---- Routines elsewhere ---------------------------------------------------
constexpr uint32_t MESSAGE_EFFECT_LOOP = 0x00413475u;  // unit 13
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DISPLAY_INSERT_D = 0x00419D1Au;
constexpr uint32_t OBJECT_DELETE_D = 0x00419F84u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
constexpr uint32_t BALANCE_LEAD_CHECK = 0x00415451u;  // unit 15

constexpr uint32_t BLINDS_PROCESS_ID = 0x3001u;
constexpr uint32_t BAND_HEIGHT = 23;

// ---- The kind-7 fighter ------------------------------------------------------------
constexpr uint32_t DAMAGE_SCORE = ENGINE_TEMP_64;
constexpr uint32_t LAST_HIT_REACTED = ENGINE_TEMP_6C;  // set by attack_check_hit
constexpr uint32_t KIND7_THROW_TIME = 0x00524CFCu;
constexpr uint32_t KIND7_CLOSE_HOLD = 0x00524D00u;
constexpr uint32_t LEAP_CHANCE_TABLE = 0x0050D370u;  // per-mille by level
constexpr uint32_t KIND7_ATTACK_TABLE = 0x0050D384u;

// Process and object fields.
constexpr uint32_t PROC_SCRIPT_REG = 0x14u, PROC_AUX_5C = 0x0Cu, PROC_RESUME = 0x1Cu;
constexpr uint32_t PROC_OPPONENT = 0x2Cu, PROC_OPPONENT_PROCESS = 0x30u;
constexpr uint32_t PROC_COUNT_A = 0x3Cu, PROC_COUNT_B = 0x3Eu, PROC_ACTION = 0x40u, PROC_HIT_FLAG = 0x44u;
constexpr uint32_t PROC_COIN = 0x52u, PROC_FLAGS = 0x54u, PROC_DATA_STACK = 0xACu;
constexpr uint32_t OBJ_FLAGS = 0x1Cu, OBJ_Y_SPEED = 0x0Cu, OBJ_KIND = 0x48u;

// Flight of the jumps (16.16).
constexpr uint32_t AIM_RISE = 0xFFF5D800u;   // -A2800h
constexpr uint32_t LEAP_EXTRA = 0x19000u;    // the attack leaps start at -BB800h
constexpr uint32_t JUMP_GRAVITY = 0xD480u;
constexpr uint32_t HIT_FALL_GRAVITY = 0x14500u;
constexpr uint32_t ACROSS_SPEED = 0x4CCCCu;
constexpr uint32_t THROWN_RISE = 0xFFF9C000u;  // -64000h
constexpr uint32_t THROWN_GRAVITY = 0x6400u;

// Routines of this unit.
constexpr uint32_t KIND7_BEGIN_PROJECTILE = 0x00413668u;
constexpr uint32_t KIND7_BEHAVIOUR_LOOP = 0x00413677u;
constexpr uint32_t KIND7_TURN_AND_RESTART = 0x00413695u;
constexpr uint32_t KIND7_APPROACH = 0x004136ABu;
constexpr uint32_t KIND7_APPROACH_AFTER_DISPATCH = 0x004136B0u;
constexpr uint32_t KIND7_APPROACH_TICK = 0x004136EBu;
constexpr uint32_t KIND7_STAND_WHILE_304 = 0x0041379Du;
constexpr uint32_t KIND7_WAIT_OUT_30A = 0x004137BEu;
constexpr uint32_t KIND7_PROJECTILE_READY = 0x0041380Fu;
constexpr uint32_t KIND7_PROJECTILE_ATTACK = 0x00413839u;
constexpr uint32_t KIND7_PROJECTILE_DONE = 0x00413845u;
constexpr uint32_t KIND7_CLOSE_ATTACK_HIT = 0x004139F8u;
constexpr uint32_t KIND7_FOLLOW_UP = 0x00413A57u;
constexpr uint32_t KIND7_CLOSE_RANGE_CHOICE = 0x00413AD1u;
constexpr uint32_t KIND7_AIR_BLOCK = 0x00413B7Cu;
constexpr uint32_t KIND7_AFTER_AIR_BLOCK = 0x00413B8Bu;
constexpr uint32_t KIND7_STAND_REACTING = 0x00413CC2u;
constexpr uint32_t KIND7_LEAP_ATTACK = 0x00413D54u;
constexpr uint32_t KIND7_LEAP_DONE = 0x00413E40u;
constexpr uint32_t KIND7_JUMP_FALL_TEST = 0x00413E45u;
constexpr uint32_t KIND7_JUMP_HIT = 0x00413E65u;
constexpr uint32_t KIND7_LEAP_ACROSS = 0x00413F58u;  // the code of both entries
constexpr uint32_t KIND7_LAND = 0x00413F1Fu;
constexpr uint32_t KIND7_LANDED = 0x00413F2Eu;
constexpr uint32_t KIND7_IMPACT = 0x00414172u;
constexpr uint32_t KIND7_THROW_IF_GROUNDED = 0x00414198u;
constexpr uint32_t KIND7_THROW_START = 0x004141A3u;
constexpr uint32_t KIND7_THROW_FINISH = 0x004141E5u;
constexpr uint32_t KIND7_THROWN_PROCESS = 0x00414342u;
constexpr uint32_t KIND7_CLOSE_ATTACK = 0x0041392Eu;
constexpr uint32_t KIND7_HOP_ATTACK = 0x00413CF2u;
constexpr uint32_t KIND7_LEAP_ACROSS_FIRST = 0x00413F1Du;
constexpr uint32_t KIND7_REACT = 0x00414405u;  // reactions to the opponent's actions
constexpr uint32_t KIND7_REACT_RESUME = 0x0041443Cu;
constexpr uint32_t KIND7_THROW_IF_NEAR = 0x004147E8u;
constexpr uint32_t KIND7_STAND_COUNT_REACTING = 0x0041494Bu;
constexpr uint32_t KIND7_CHAIN_SIDE_TEST = 0x00414990u;
constexpr uint32_t KIND7_REPEAT_CHANCE = 0x00414ACFu;
constexpr uint32_t KIND7_PROJECTILE_STEP2 = 0x0041383Eu;  // made-up point of this unit

// Reactions: the tables of the game's data object.
constexpr uint32_t REACT_DISTANCE = ENGINE_TEMP_70;
constexpr uint32_t KIND7_REACTION_TABLE = 0x0050D464u;
constexpr uint32_t REPEAT_CHANCE_TABLE = 0x0050D60Cu;
constexpr uint32_t REACTION_109_ROUTINES = 0x0050D574u;
constexpr uint32_t PROC_STAND_COUNT = 0x64u, PROC_LAST_REACTED = 0x66u;
constexpr uint32_t OBJ_X_SPEED = 0x08u;

// Routines of units 5 to 8.
constexpr uint32_t FIGHTER_RESET_STATE = 0x00409B1Eu;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
constexpr uint32_t RANDOM_JUMP = 0x00409C3Au;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT16 = 0x0040A740u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t OPPONENT_DRAW_IN_FRONT = 0x0040B926u;
constexpr uint32_t APPLY_DAMAGE = 0x0040B93Fu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OBJECT_FACES_OPPONENT = 0x0040BAE7u;
constexpr uint32_t OPPONENT_X_VELOCITY = 0x00409077u;
constexpr uint32_t WORDS_58_REACH_LEVEL_LIMIT = 0x00409168u;  // player_words_58_count_reaches_level_limit
constexpr uint32_t PLAYER_WORDS_58_COUNT = 0x00409188u;
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t PROCESS_FIND_EXACT = 0x00409A74u;
// The generic computer-opponent loop of unit 12.
constexpr uint32_t COMPUTER_OPPONENT_LOOP = 0x004115B0u;
// Routines of unit 15.
constexpr uint32_t KIND7_TAUNT_THEN_HOLD = 0x00415287u;
constexpr uint32_t SOUND_EFFECT_46_OR_47 = 0x004152D4u;
constexpr uint32_t SCRIPT_RUN_REACTING = 0x004152F4u;
constexpr uint32_t WAIT_REACTING = 0x0041537Bu;
constexpr uint32_t BLOCK_WHILE_OPPONENT_AIRBORNE = 0x004153A6u;
constexpr uint32_t BLOCK_WHILE_OPPONENT_FLAG4 = 0x004153DBu;
constexpr uint32_t FIGHTER_ENSURE_STANCE = 0x0041540Fu;
constexpr uint32_t KIND7_MARK_501_RESUME = 0x00414B34u;
constexpr uint32_t KIND7_BLOCK_AND_WAIT = 0x00414B3Fu;
constexpr uint32_t KIND7_STRIKE_OR_CLOSE_ATTACK = 0x00414B99u;
constexpr uint32_t KIND7_BLOCK = 0x00414BEEu;
// Routines of the engine core and of the sprite and random-number units.
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t WAIT_WHILE_HOLDER_ACTION = 0x0041900Bu;
constexpr uint32_t SOUND_EFFECT_PLAYER_OPPONENT = 0x0041918Eu;
constexpr uint32_t MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t OPPONENT_CALL_40B93F = 0x0041928Fu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t WAIT_UNTIL_LANDED = 0x004190B3u;
constexpr uint32_t OPPONENT_SCREEN_EDGE_DISTANCE = 0x004190EDu;
constexpr uint32_t OBJECT_SCREEN_EDGE_DISTANCE = 0x00419120u;
constexpr uint32_t OPPONENT_SCROLL_EDGE_DISTANCE = 0x00419127u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t PLAYER_WORDS_58_FILL = 0x0041DD93u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_STEP_PAIR = 0x004195D1u;
constexpr uint32_t SCRIPT_RUN_COUNTED_UNTIL_END = 0x0041965Du;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_SELECT_SECOND_OPPONENT = 0x00419B71u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t SECOND_OBJECT_ALIGN_AND_FLIP = 0x00419BA6u;
constexpr uint32_t SECOND_OBJECT_ALIGN_TO = 0x00419BBBu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t SPAWN_KIND_EFFECT = 0x0041B85Du;
constexpr uint32_t PROJECTILE_PROCESS_201D = 0x0041BB33u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t OPPONENT_PAUSE_AFTER_SCRIPT44 = 0x0041E5E7u;  // a resume address in unit 22
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;

constexpr uint32_t PROJECTILE_PROCESS_ID = 0x201Du;
constexpr uint32_t HOLD_ACTION = 0x504u;

inline uint32_t input_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + INPUT_REQUEST_COUNT); }
inline bool carry() { return unit_lazy_cf() != 0; }
// An unsigned compare that leaves the processor's flags (CMP value, limit; JA).
inline bool above(uint32_t value, uint32_t limit) {
  guest_sub(value, limit, 4);
  return value > limit;
}
// The script number of the kind for script_select_for_kind.
inline void select_script(uint32_t number) { ds_write32(SCRIPT_REG, number); }

// The grab: flag 2000h on the opponent's object, its process parked in
// the engine's wait loop (EDX for mark_opponent_and_restart).
inline void seize_opponent() {
  const uint32_t opponent = ds_read32(reg[ESI] + PROC_OPPONENT);
  ds_write16(opponent + OBJ_FLAGS, guest_logic(ds_read16(opponent + OBJ_FLAGS) | 0x2000u, 2));
  reg[EDX] = WAIT_WHILE_HOLDER_ACTION;
}
// After mark_opponent_and_restart (EAX = the opponent's process): the wait
// loop holds it while both action words are 504h.
inline void hold_opponent() {
  ds_write32(reg[EAX] + PROC_AUX_5C, HOLD_ACTION);
  ds_write16(reg[ESI] + PROC_ACTION, HOLD_ACTION);
}

// The flight time of the aimed jumps: the rise and the gravity go on the
// guest stack (the distance routine overwrites 00524B58h) and EAX =
// (2 x |rise|) / gravity, a signed division that traps at `trap`.
inline void aim_flight_time(uint32_t trap) {
  reg[EBX] = AIM_RISE;
  ds_write32(AUX_REG_58, JUMP_GRAVITY);
  guest_push32(reg[EBX]);
  guest_push32(ds_read32(AUX_REG_58));
  reg[EAX] = guest_shl(guest_neg(reg[EBX], 4), 1, 4);
  reg[EDX] = s32(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0u;
  guest_idiv(ds_read32(AUX_REG_58), 4, trap);
}

// The horizontal speed for the distance in ECX over the flight time in EAX:
// |(ECX << 16) / T|, a signed division that traps at `trap`.
inline void aim_speed(uint32_t trap) {
  reg[EBX] = reg[EAX];
  reg[EAX] = guest_shl(reg[ECX], 16, 4);
  reg[EDX] = s32(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0u;
  guest_idiv(reg[EBX], 4, trap);
  if (s32(reg[EAX]) < 0) reg[EAX] = guest_neg(reg[EAX], 4);
}

}  // namespace

// A jump to a named routine, through the dispatch loop.
#define JUMP(target) return (target)
// The end of most reactions: CF = 1 blocks, CF = 0 lets the caller go on.
#define BLOCK_OR_RESUME() do { if (carry()) JUMP(KIND7_BLOCK); JUMP(KIND7_REACT_RESUME); } while (0)

TRANSLATED_UNIT(chunk_413499, 0x00413499u, 0x00414B34u)

  // The return point that unit 13 leaves on the EBP stack: back to its loop.
  case 0x00413499:
    return MESSAGE_EFFECT_LOOP;

  // ==== play_effect_list: 00524B54h = the list; returns through the EBP stack ====
  case 0x0041349b: {
    reg[EAX] = ds_read16(ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 2);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) EBP_RET();
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x004134b8u);
  }
  case 0x004134b8: {  // made-up resume point
    const uint32_t record = ds_read32(SCRIPT_REG);
    reg[EAX] = ds_read16(record);
    ds_write32(AUX_REG_5C, ds_read32(record + 2));
    ds_write32(SCRIPT_REG, record + 6);
    guest_sub(ds_read32(AUX_REG_5C), 0, 4);
    if (ds_read32(AUX_REG_5C) == 0) GOTO_ENTRY(0x004134e2u);
    guest_push32(reg[EAX]);
    CALL_OUT(START_SHAKE_PROCESS, 0x004134e0u);
  }
  case 0x004134e0:  // made-up resume point
    reg[EAX] = guest_pop32();
    [[fallthrough]];
  case 0x004134e2:  // made-up resume point
    CALL_OUT(PROCESS_SLEEP, 0x004134f0u);
  case 0x004134f0:  // made-up resume point
    GOTO_ENTRY(PLAY_EFFECT_LIST);

  // ==== blinds_transition_process: process 3001h ====
  case 0x004134f7:
    ds_write32(CLIP_WINDOW_RIGHT, 0x140u);
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = ds_read32(OBJECT_FREE_LIST);
    ds_write32(SCRIPT_REG, reg[EAX]);
    ds_write32(AUX_REG_58, reg[EAX]);
    ds_write32(NEXT_BAND_Y, 0);
    [[fallthrough]];
  case 0x00413518:  // made-up resume point
    CALL_ENTRY(BLINDS_BAND_CREATE, 0x0041351du);
  case 0x0041351d: {  // made-up resume point
    const uint32_t y = ds_read32(NEXT_BAND_Y);
    ds_write16(reg[EDI] + 0x16, y);
    ds_write32(NEXT_BAND_Y, guest_add(y, BAND_HEIGHT, 4));
    guest_sub(ds_read32(NEXT_BAND_Y), 0xCFu, 4);
    if (ds_read32(NEXT_BAND_Y) != 0xCFu) GOTO_ENTRY(0x00413518u);
    ds_write32(reg[EDI] + 4, 0);
    ds_write32(AUX_REG_5C, 0);
  }
    [[fallthrough]];
  case 0x00413548: {  // made-up resume point
    uint32_t bottom = guest_add(ds_read32(AUX_REG_5C), BAND_HEIGHT, 4);
    guest_sub(bottom, 0xC6u, 4);
    if (static_cast<int32_t>(bottom) > 0xC6) bottom = 0xC7u;
    ds_write32(AUX_REG_5C, bottom);
    ds_write16(CLIP_WINDOW_BOTTOM, bottom);
    reg[EDX] = BLINDS_BAND_PROCESS;
    reg[EBX] = BLINDS_PROCESS_ID;
    CALL_OUT(PROCESS_CREATE, 0x00413580u);
  }
  case 0x00413580:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x00413590u);
  case 0x00413590:  // made-up resume point
    reg[EAX] = ds_read32(ds_read32(AUX_REG_58) + 4);
    ds_write32(AUX_REG_58, reg[EAX]);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x00413548u);
    return PROCESS_EXIT;

  // ==== blinds_band_process: process 3001h; 00524B58h = its band ====
  case 0x004135b8:
    ds_write32(AUX_REG_5C, 9);
    [[fallthrough]];
  case 0x004135c2: {  // made-up resume point
    const uint32_t band = ds_read32(AUX_REG_58);
    ds_write16(band + 0x26, guest_sub(ds_read16(band + 0x26), 2, 2));
    ds_write16(band + 0x16, guest_add(ds_read16(band + 0x16), 1, 2));
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x004135e0u);
  }
  case 0x004135e0:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_sub(ds_read32(AUX_REG_5C), 1, 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004135c2u);
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(OBJECT_DELETE_D, 0x004135f8u);
  case 0x004135f8:  // made-up resume point
    return PROCESS_EXIT;

  // ==== blinds_band_create: 00524B54h = the previous band; EDI = the new one ====
  case 0x004135fd:
    ds_write32(OBJECT_DESC_PTR, BLINDS_BAND_DESC);
    reg[EDX] = 0x400Cu;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00413614u);
  case 0x00413614:  // made-up resume point
    ds_write32(ds_read32(SCRIPT_REG) + 4, reg[EDI]);
    ds_write32(SCRIPT_REG, reg[EDI]);
    ds_write16(reg[EDI] + 0x24, 0x140u);
    ds_write16(reg[EDI] + 0x26, BAND_HEIGHT);
    ds_write16(reg[EDI] + 0x2A, 0x0909u);
    return DISPLAY_INSERT_D;

  // ==== clip_window_full_width ====
  case 0x00413637:
    ds_write32(CLIP_WINDOW, 0);
    ds_write32(CLIP_WINDOW_RIGHT, 0x140u);
    GUEST_RET(0);

  // ==== kind7_begin: a 20% chance of a projectile or a leap at the start ====
  case 0x0041364c:
    reg[EAX] = 200;
    CALL_OUT(RANDOM_CHANCE, 0x00413651u);
  case 0x00413651:  // made-up resume point
    if (!carry()) {
      reg[EAX] = 0x40;
      CALL_OUT(SOUND_EFFECT_PLAYER, 0x00413660u);
    }
    // The sign of the random state is the coin.
    guest_logic(ds_read32(RANDOM_STATE), 4);
    if (s32(ds_read32(RANDOM_STATE)) < 0) JUMP(KIND7_LEAP_ATTACK);
    JUMP(KIND7_BEGIN_PROJECTILE);
  case 0x00413660:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_behaviour_loop: the EBP stack emptied, then turn or approach ====
  case 0x00413677:
    reg[EBP] = reg[ESI] + PROC_DATA_STACK;
    CALL_OUT(FIGHTER_RESET_STATE, 0x00413680u);
  case 0x00413680:  // made-up resume point
    guest_logic(ds_read16(reg[ESI] + PROC_FLAGS) & 0x80u, 2);
    if (ds_read16(reg[ESI] + PROC_FLAGS) & 0x80u) JUMP(COMPUTER_OPPONENT_LOOP);
    [[fallthrough]];
  // ==== kind7_behaviour_resume: from the facing test on ====
  case 0x0041368e:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00413693u);
  case 0x00413693:  // made-up resume point
    if (carry()) JUMP(KIND7_APPROACH);
    [[fallthrough]];
  // ==== kind7_turn_and_restart: script 16 (turn), then the loop again ====
  case 0x00413695:
    CALL_OUT(OBJECT_STOP, 0x0041369au);
  case 0x0041369a:  // made-up resume point
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT16, 0x004136a9u);
  case 0x004136a9:
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_approach: walk toward the opponent, deciding by distance ====
  case 0x004136ab:
    CALL_OUT(MODE_DISPATCH, 0x004136b0u);
  case 0x004136b0:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004136b8u);
  case 0x004136b8:  // made-up resume point
    reg[EAX] = 0x26666u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x004136c4u);
  case 0x004136c4:  // made-up resume point
    ds_write32(AUX_REG_5C, reg[EAX]);
    select_script(1);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004136d4u);
  case 0x004136d4:  // made-up resume point
    guest_logic(ds_read32(RANDOM_STATE), 4);
    ds_write16(reg[ESI] + PROC_COIN, s32(ds_read32(RANDOM_STATE)) >= 0 ? 1 : 0);
    [[fallthrough]];
  case 0x004136eb:  // one tick of the approach
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004136f2u);
  case 0x004136f2:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x004136f8u);
  case 0x004136f8:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x004136feu);
  case 0x004136fe:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00413704u);
  case 0x00413704:  // made-up resume point
    guest_sub(reg[ECX], 0x52u, 4);
    if (reg[ECX] <= 0x52u) CALL_OUT(OPPONENT_ACTION_WORD, 0x0041370au);
    guest_sub(reg[ECX], 0x7Fu, 4);
    if (reg[ECX] <= 0x7Fu) GOTO_ENTRY(0x00413760u);
    CALL_ENTRY(KIND7_PROJECTILE_READY, 0x00413730u);
  case 0x0041370a:  // made-up resume point: the opponent is close
    guest_sub(reg[EBX], 0x304u, 4);
    if (reg[EBX] == 0x304u) JUMP(KIND7_STAND_WHILE_304);
    guest_sub(reg[EBX], 0x30Au, 4);
    if (reg[EBX] == 0x30Au) JUMP(KIND7_WAIT_OUT_30A);
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00413720u);
  case 0x00413720:  // made-up resume point
    if (!carry()) JUMP(KIND7_CLOSE_RANGE_CHOICE);
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00413728u);
  case 0x00413728:  // made-up resume point
    if (!carry()) JUMP(KIND7_CLOSE_RANGE_CHOICE);
    GOTO_ENTRY(0x00413760u);
  case 0x00413730:  // made-up resume point: far away, a projectile when allowed
    if (!carry()) GOTO_ENTRY(0x00413760u);
    reg[EAX] = 50;
    CALL_OUT(RANDOM_CHANCE, 0x00413740u);
  case 0x00413740:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x00413760u);
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00413750u);
  case 0x00413750:  // made-up resume point
    if (carry()) JUMP(KIND7_PROJECTILE_ATTACK);
    [[fallthrough]];
  case 0x00413760: {  // made-up resume point: walk on
    const uint32_t speed = ds_read32(AUX_REG_5C);
    ds_write32(ENGINE_TEMP_4C, s32(speed) < 0 ? 0u - speed : speed);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00413780u);
  }
  case 0x00413780:  // made-up resume point
    if (!carry()) ds_write32(ENGINE_TEMP_4C, guest_neg(ds_read32(ENGINE_TEMP_4C), 4));
    guest_sub(ds_read32(ENGINE_TEMP_4C), ds_read32(AUX_REG_5C), 4);
    // A changed sign: the two fighters crossed, so turn round.
    if (ds_read32(ENGINE_TEMP_4C) != ds_read32(AUX_REG_5C)) JUMP(KIND7_TURN_AND_RESTART);
    CALL_OUT(SCRIPT_TICK, 0x00413790u);
  case 0x00413790:  // made-up resume point
    GOTO_ENTRY(KIND7_APPROACH_TICK);

  // ==== kind7_stand_while_304: stand 5 to 10 ticks ====
  case 0x0041379d:
    CALL_OUT(OBJECT_STOP, 0x004137a2u);
  case 0x004137a2:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x004137a8u);
  case 0x004137a8:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(RANDOM_RANGE, 0x004137b0u);
  case 0x004137b0:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_add(reg[EAX], 4, 4));
    JUMP(KIND7_STAND_REACTING);

  // ==== kind7_wait_out_30a: wait while the action lasts, then 16 ticks ====
  case 0x004137be:
    CALL_OUT(OBJECT_STOP, 0x004137c3u);
  case 0x004137c3:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x004137c8u);
  case 0x004137c8:  // made-up resume point: while the action is 30Ah
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004137cfu);
  case 0x004137cf:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x004137d6u);
  case 0x004137d6:  // made-up resume point
    CALL_OUT(OPPONENT_ACTION_WORD, 0x004137ddu);
  case 0x004137dd:  // made-up resume point
    guest_sub(reg[EBX], 0x30Au, 4);
    if (reg[EBX] == 0x30Au) GOTO_ENTRY(0x004137c8u);
    ds_write32(AUX_REG_5C, 16);
    [[fallthrough]];
  case 0x004137e8:  // made-up resume point: 16 ticks with reactions
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004137efu);
  case 0x004137ef:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x004137f6u);
  case 0x004137f6:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x004137fdu);
  case 0x004137fd:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004137e8u);
    JUMP(KIND7_APPROACH_AFTER_DISPATCH);

  // ==== kind7_projectile_ready: CF = 1 when a projectile may be thrown ====
  // Enough input requests since the last projectile (unsigned difference)
  // and no lead reported by balance_lead_check.
  case 0x0041380f:
    reg[EAX] = PROJECTILE_SPACING_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00413819u);
  case 0x00413819:  // made-up resume point
    reg[ECX] = reg[EAX];
    reg[EBX] = guest_sub(ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + INPUT_REQUEST_COUNT),
                         ds_read32(KIND7_PROJECTILE_TIME), 4);
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] < reg[EAX]) {
      set_carry(0);
      GUEST_RET(0);
    }
    CALL_OUT(BALANCE_LEAD_CHECK, 0x00413836u);
  case 0x00413836:  // made-up resume point
    complement_carry();
    GUEST_RET(0);

  // ==== kind7_projectile_attack (both entries): stop, throw, back to idle ====
  case 0x00413668:
  case 0x00413839:
    ebp_push(KIND7_PROJECTILE_DONE);
    [[fallthrough]];
  case 0x0041383e:  // made-up resume point: step 2, also entered by kind7_reaction_108
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041384au);
  case 0x00413845:  // the end of the attack's script
    JUMP(FIGHTER_IDLE);
  case 0x0041384a:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x0041384fu);
  case 0x0041384f:  // made-up resume point
    select_script(11);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413858u);
  case 0x00413858:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413864u);
  case 0x00413864:  // made-up resume point: on into the script that follows
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041386eu);
  case 0x0041386e:  // made-up resume point
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EAX] = 0x12;
    ds_write32(ENGINE_TEMP_4C, 7);
    ds_write32(ENGINE_TEMP_50, reg[EDI]);
    CALL_OUT(SPAWN_KIND_EFFECT, 0x0041388au);
  case 0x0041388a:  // made-up resume point: EDI = the projectile chain
    ds_write32(KIND7_PROJECTILE_TIME, input_request_count());
    reg[EAX] = 0x50;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x00413896u);
  case 0x00413896:  // made-up resume point
    select_script(0x13);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004138a2u);
  case 0x004138a2:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x004138a8u);
  case 0x004138a8:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x004138aeu);
  case 0x004138ae:  // made-up resume point
    ds_write32(reg[EDI] + OBJ_KIND, 7);
    reg[EDX] = PROJECTILE_PROCESS_201D;
    reg[EBX] = PROJECTILE_PROCESS_ID;
    CALL_OUT(PROCESS_CREATE, 0x004138e0u);
  case 0x004138e0: {  // made-up resume point
    // With the process pool empty there is no record to fill: the chain
    // stays without its process.
    const uint32_t process = reg[EAX];
    if (process != 0) {
      ds_write32(process + PROC_OPPONENT, ds_read32(reg[ESI] + PROC_OPPONENT));
      ds_write32(process + PROC_OPPONENT_PROCESS, ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS));
      ds_write32(process + 0x18, reg[EDI]);
      ds_write32(process + PROC_SCRIPT_REG, ds_read32(SCRIPT_REG));
    }
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    reg[EAX] = 32;
    CALL_OUT(PROCESS_SLEEP, 0x0041390au);
  }
  case 0x0041390a:  // made-up resume point: the rest of the script, then 00413845h
    reg[EAX] = 4;
    JUMP(SCRIPT_RUN);


  // ==== kind7_close_attack: wind-up, then up to five hit tests ====
  case 0x0041392e:
    CALL_OUT(OBJECT_STOP, 0x00413933u);
  case 0x00413933:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x00413938u);
  case 0x00413938:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x0041393du);
  case 0x0041393d:  // made-up resume point
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00413944u);
  case 0x00413944:  // made-up resume point
    select_script(11);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041394eu);
  case 0x0041394e:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413958u);
  case 0x00413958:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x0041395du);
  case 0x0041395d:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x00413964u);
  case 0x00413964:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x00413969u);
  case 0x00413969:  // made-up resume point
    if (carry()) JUMP(KIND7_CLOSE_ATTACK_HIT);
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x00413970u);
  case 0x00413970:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x00413978u);
  case 0x00413978:  // made-up resume point: four tests one tick apart
    ds_write32(AUX_REG_5C, 4);
    [[fallthrough]];
  case 0x0041397c:  // made-up resume point
    reg[EAX] = 0;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x00413980u);
  case 0x00413980:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x00413984u);
  case 0x00413984:  // made-up resume point
    if (carry()) JUMP(KIND7_CLOSE_ATTACK_HIT);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00413988u);
  case 0x00413988:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041397cu);
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_REACTING, 0x0041398bu);
  case 0x0041398b:  // made-up resume point
    reg[EAX] = 16;
    CALL_OUT(RANDOM_RANGE, 0x0041398eu);
  case 0x0041398e:  // made-up resume point
    ds_write32(AUX_REG_5C, reg[EAX]);
    JUMP(KIND7_STAND_REACTING);

  // ==== kind7_close_attack_check: one test, then the four of the attack ====
  case 0x00413991:
    reg[EAX] = 0;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x00413996u);
  case 0x00413996:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041399bu);
  case 0x0041399b:  // made-up resume point
    if (carry()) JUMP(KIND7_CLOSE_ATTACK_HIT);
    GOTO_ENTRY(0x00413978u);

  // ==== kind7_close_attack_hit: the last image of the follow-on script ====
  case 0x004139f8:
    select_script(11);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004139fdu);
  case 0x004139fd:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x00413a02u);
  case 0x00413a02:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    CALL_OUT(SCRIPT_SEEK_LAST, 0x00413a0au);
  case 0x00413a0a:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x00413a10u);
  case 0x00413a10: {  // made-up resume point
    const uint32_t reacted = ds_read32(LAST_HIT_REACTED);
    ds_write32(reg[ESI] + PROC_HIT_FLAG, reacted);
    guest_logic(reacted, 4);
    reg[EAX] = reacted != 0 ? 16 : 24;
    EBP_CALL_OUT(WAIT_REACTING, 0x00413a30u);
  }
  case 0x00413a30:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_REACTING, 0x00413a40u);
  case 0x00413a40:  // made-up resume point
    JUMP(KIND7_FOLLOW_UP);

  // ==== kind7_follow_up: block, a second blow, or the loop ====
  case 0x00413a57:
    guest_logic(ds_read32(reg[ESI] + PROC_HIT_FLAG), 4);
    if (ds_read32(reg[ESI] + PROC_HIT_FLAG) != 0) GOTO_ENTRY(0x00413a64u);
    reg[EAX] = 250;
    CALL_OUT(RANDOM_CHANCE, 0x00413a60u);
  case 0x00413a60:  // made-up resume point
    if (carry()) CALL_OUT(OPPONENT_DISTANCE_X, 0x00413a80u);
    [[fallthrough]];
  case 0x00413a64:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00413a68u);
  case 0x00413a68:  // made-up resume point
    guest_sub(reg[ECX], 0x9Fu, 4);
    if (reg[ECX] > 0x9Fu) JUMP(KIND7_BEHAVIOUR_LOOP);
    ebp_push(KIND7_BEHAVIOUR_LOOP);
    JUMP(BLOCK_WHILE_OPPONENT_FLAG4);
  case 0x00413a80:  // made-up resume point: the 25% case
    guest_sub(reg[ECX], 0x9Fu, 4);
    if (reg[ECX] > 0x9Fu) JUMP(KIND7_BEHAVIOUR_LOOP);
    select_script(14);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413a90u);
  case 0x00413a90:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413aa0u);
  case 0x00413aa0:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_close_range_choice: block, leap, throw or an attack ====
  case 0x00413ad1:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00413ad6u);
  case 0x00413ad6: {  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x00413ae0u);
    const uint32_t flags = ds_read16(ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS) + PROC_FLAGS);
    guest_logic(flags & 4u, 2);
    if ((flags & 4u) == 0) GOTO_ENTRY(KIND7_AIR_BLOCK);
    ebp_push(KIND7_BEHAVIOUR_LOOP);
    JUMP(BLOCK_WHILE_OPPONENT_FLAG4);
  }
  case 0x00413ae0: {  // made-up resume point: the opponent is on the ground
    const uint32_t hold = ds_read32(KIND7_CLOSE_HOLD);
    guest_sub(hold, 0x17Fu, 4);
    if (hold != 0 && hold <= 0x17Fu) GOTO_ENTRY(0x00413b00u);
    reg[EAX] = LEAP_CHANCE_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00413af0u);
  }
  case 0x00413af0:  // made-up resume point
    CALL_OUT(RANDOM_CHANCE, 0x00413af8u);
  case 0x00413af8:  // made-up resume point
    if (carry()) JUMP(KIND7_LEAP_ATTACK);
    [[fallthrough]];
  case 0x00413b00:  // made-up resume point
    CALL_OUT(OPPONENT_ACTION_WORD, 0x00413b08u);
  case 0x00413b08: {  // made-up resume point
    const uint32_t action = reg[EBX];
    guest_sub(action, 0x10Du, 4);
    if (action == 0x115u || action == 0x112u || action == 0x116u || action == 0x10Du) {
      reg[EAX] = 2;
      reg[EBX] = KIND7_ATTACK_TABLE;
      JUMP(RANDOM_JUMP);
    }
    if (action == 0x201u || action == 0x302u) JUMP(KIND7_THROW_IF_GROUNDED);
    const uint32_t thrown = ds_read32(KIND7_THROW_TIME);
    const uint32_t since = guest_sub(input_request_count(), thrown, 4);
    reg[EAX] = (thrown == 0 || since > 0x100u) ? 4 : 2;
    reg[EBX] = KIND7_ATTACK_TABLE;
    JUMP(RANDOM_JUMP);
  }

  // The airborne opponent: block until it lands.
  case 0x00413b7c:
    EBP_CALL_OUT(BLOCK_WHILE_OPPONENT_AIRBORNE, KIND7_AFTER_AIR_BLOCK);

  // ==== kind7_after_air_block ====
  case 0x00413b8b:
    guest_sub(ds_read32(LEVEL_INDEX), 4, 4);
    if (ds_read32(LEVEL_INDEX) <= 4) GOTO_ENTRY(0x00413ba0u);
    reg[EAX] = 300;
    CALL_OUT(RANDOM_CHANCE, 0x00413b98u);
  case 0x00413b98:  // made-up resume point
    if (!carry()) JUMP(KIND7_APPROACH_AFTER_DISPATCH);
    [[fallthrough]];
  case 0x00413ba0:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(RANDOM_RANGE, 0x00413bb0u);
  case 0x00413bb0:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_add(reg[EAX], 4, 4));
    JUMP(KIND7_STAND_REACTING);

  // ==== kind7_strike: script 6 and one hit test ====
  case 0x00413bca:
    CALL_OUT(OBJECT_STOP, 0x00413bcfu);
  case 0x00413bcf:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x00413bd4u);
  case 0x00413bd4:  // made-up resume point
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00413bd9u);
  case 0x00413bd9:  // made-up resume point
    select_script(6);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413be0u);
  case 0x00413be0:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413be8u);
  case 0x00413be8:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x00413bf0u);
  case 0x00413bf0:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x00413bf8u);
  case 0x00413bf8:  // made-up resume point
    if (carry()) GOTO_ENTRY(0x00413c28u);
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00413c00u);
  case 0x00413c00:  // made-up resume point: a miss
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_REACTING, 0x00413c10u);
  case 0x00413c10:  // made-up resume point
    reg[EAX] = 16;
    EBP_CALL_OUT(WAIT_REACTING, 0x00413c20u);
  case 0x00413c20:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);
  case 0x00413c28: {  // made-up resume point: a hit
    const uint32_t reacted = ds_read32(LAST_HIT_REACTED);
    ds_write32(reg[ESI] + PROC_HIT_FLAG, reacted);
    guest_logic(reacted, 4);
    reg[EAX] = 6;
    if (reacted == 0) EBP_CALL_OUT(SCRIPT_RUN, 0x00413c50u);
    EBP_CALL_OUT(SCRIPT_RUN_REACTING, 0x00413c30u);
  }
  case 0x00413c30:  // made-up resume point
    reg[EAX] = 5;
    EBP_CALL_OUT(WAIT_REACTING, 0x00413c40u);
  case 0x00413c40:  // made-up resume point
    JUMP(KIND7_FOLLOW_UP);
  case 0x00413c50:  // made-up resume point
    reg[EAX] = 250;
    CALL_OUT(RANDOM_CHANCE, 0x00413c60u);
  case 0x00413c60:  // made-up resume point
    if (carry()) JUMP(KIND7_TAUNT_THEN_HOLD);
    JUMP(KIND7_FOLLOW_UP);

  // ==== kind7_stand_reacting: 00524B5Ch ticks of stance with reactions ====
  case 0x00413cc2:
    CALL_OUT(OBJECT_STOP, 0x00413cc7u);
  case 0x00413cc7:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x00413ccau);
  case 0x00413cca:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00413cd3u);
  case 0x00413cd3:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x00413cdau);
  case 0x00413cda:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x00413ce1u);
  case 0x00413ce1:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x00413ce8u);
  case 0x00413ce8:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00413ccau);
    JUMP(KIND7_BEHAVIOUR_LOOP);


  // ==== kind7_hop_attack: a jump over half the distance ====
  case 0x00413cf2:
    select_script(5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413cf7u);
  case 0x00413cf7:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413d00u);
  case 0x00413d00:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x00413d08u);
  case 0x00413d08:  // made-up resume point
    aim_flight_time(0x00413D3Bu);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00413d40u);
  case 0x00413d40:  // made-up resume point: half the distance
    reg[ECX] = guest_shr(reg[ECX], 1, 4);
    aim_speed(0x00413D50u);
    GOTO_ENTRY(0x00413dc0u);

  // ==== kind7_leap_attack: a jump onto the opponent ====
  case 0x00413d54:
    CALL_OUT(OBJECT_STOP, 0x00413d59u);
  case 0x00413d59:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00413d5eu);
  case 0x00413d5e:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x00413d63u);
  case 0x00413d63:  // made-up resume point
    select_script(5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413d6au);
  case 0x00413d6a:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413d74u);
  case 0x00413d74:  // made-up resume point
    aim_flight_time(0x00413DA7u);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00413dacu);
  case 0x00413dac:  // made-up resume point
    aim_speed(0x00413DBAu);
    [[fallthrough]];
  case 0x00413dc0: {  // made-up resume point: the nearest speed of the table
    const uint32_t wanted = reg[EAX];
    ds_write32(ENGINE_TEMP_4C, 0xFFFFFFFFu);
    ds_write32(ENGINE_TEMP_50, 0);
    for (uint32_t record = JUMP_SPEED_TABLE;; record += 8) {
      const uint32_t speed = ds_read32(record);
      guest_logic(speed, 4);
      if (speed == 0) break;
      uint32_t difference = guest_sub(speed, wanted, 4);
      if (s32(difference) < 0) difference = 0u - difference;
      guest_sub(ds_read32(ENGINE_TEMP_4C), difference, 4);
      if (ds_read32(ENGINE_TEMP_4C) >= difference) {
        ds_write32(ENGINE_TEMP_4C, difference);
        ds_write32(ENGINE_TEMP_50, speed);
      }
    }
    reg[EAX] = guest_neg(ds_read32(ENGINE_TEMP_50), 4);
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00413e10u);
  }
  case 0x00413e10:  // made-up resume point: the leap itself
    ds_write32(AUX_REG_58, guest_pop32());
    reg[EBX] = guest_sub(guest_pop32(), LEAP_EXTRA, 4);
    reg[EAX] = 3;
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - 4);
    ds_write32(ENGINE_TEMP_4C, KIND7_JUMP_FALL_TEST);
    ebp_push(KIND7_LEAP_DONE);
    GOTO_ENTRY(KIND7_LAND);
  case 0x00413e40:
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_jump_fall_test: each tick of the fall; a hit leaves the loop ====
  case 0x00413e45:
    guest_logic(ds_read32(reg[EDI] + OBJ_Y_SPEED), 4);
    if (s32(ds_read32(reg[EDI] + OBJ_Y_SPEED)) < 0) GUEST_RET(0);
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00413e4cu);
  case 0x00413e4c:  // made-up resume point
    if (carry()) GUEST_RET(0);
    reg[EAX] = 3;
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x00413e54u);
  case 0x00413e54:  // made-up resume point
    CALL_OUT(ATTACK_CHECK_HIT, 0x00413e5au);
  case 0x00413e5a:  // made-up resume point
    if (!carry()) GUEST_RET(0);
    // The fall loop's return address and its saved 00524B58h are dropped.
    reg[ESP] += 8;
    reg[EBP] = reg[ESI] + PROC_DATA_STACK;
    JUMP(KIND7_JUMP_HIT);

  // ==== kind7_jump_hit: a heavy landing, then a leap across or a stand ====
  case 0x00413e65:
    reg[EAX] = 0;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00413e6eu);
  case 0x00413e6e:  // made-up resume point
    ds_write32(SPACING_HOLDOFF, 0x40);
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x00413e7au);
  case 0x00413e7a:  // made-up resume point
    reg[EBX] = 0;
    ds_write32(ENGINE_TEMP_4C, 0);
    ds_write32(AUX_REG_58, HIT_FALL_GRAVITY);
    reg[EAX] = 0x7FF;
    EBP_CALL(KIND7_LAND, 0x00413e90u);
  case 0x00413e90:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(PROCESS_SLEEP, 0x00413e9au);
  case 0x00413e9a: {  // made-up resume point
    ds_write32(AUX_REG_5C, 48);
    const uint32_t resume = ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS) + PROC_RESUME);
    guest_sub(resume, OPPONENT_PAUSE_AFTER_SCRIPT44, 4);
    if (resume != OPPONENT_PAUSE_AFTER_SCRIPT44) JUMP(KIND7_STAND_REACTING);
    select_script(5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413eb0u);
  }
  case 0x00413eb0:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413ec0u);
  case 0x00413ec0:  // made-up resume point: straight up
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - 4);
    reg[EBX] = AIM_RISE;
    ds_write32(AUX_REG_58, JUMP_GRAVITY);
    ds_write32(ENGINE_TEMP_4C, 0);
    reg[EAX] = 3;
    EBP_CALL(KIND7_LAND, 0x00413ed0u);
  case 0x00413ed0:  // made-up resume point
    GOTO_ENTRY(KIND7_LEAP_ACROSS);

  // ==== kind7_leap_across (first entry) ====
  case 0x00413f1d:
    GOTO_ENTRY(KIND7_LEAP_ACROSS);

  // ==== kind7_land: the fall, a thud and a shake, the rest of the script ====
  case 0x00413f1f:
    EBP_CALL_OUT(OBJECT_FALL_LOOP, KIND7_LANDED);
  case 0x00413f2e:
    reg[EAX] = 0x34;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00413f38u);
  case 0x00413f38:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000A000Au);
    CALL_OUT(START_SHAKE_PROCESS, 0x00413f48u);
  case 0x00413f48:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 4);
    reg[EAX] = 3;
    JUMP(SCRIPT_RUN);

  // ==== kind7_leap_across: a leap toward the middle of the stage ====
  case 0x00413f58:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00413f5du);
  case 0x00413f5d:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x00413f62u);
  case 0x00413f62: {  // made-up resume point
    ds_write32(AUX_REG_58, ACROSS_SPEED);
    const uint32_t left = ds_read32(SCREEN_LEFT_X);
    const uint32_t half = guest_shr(guest_sub(ds_read32(SCREEN_RIGHT_BASE_X), left, 4), 1, 4);
    ds_write32(ENGINE_TEMP_44, guest_add(left, half, 4));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00413f90u);
  }
  case 0x00413f90:  // made-up resume point
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_44), 4);
    if (reg[ECX] >= ds_read32(ENGINE_TEMP_44)) ds_write32(AUX_REG_58, guest_neg(ds_read32(AUX_REG_58), 4));
    select_script(5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413fa0u);
  case 0x00413fa0:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413fb0u);
  case 0x00413fb0:  // made-up resume point
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00413fc0u);
  case 0x00413fc0:  // made-up resume point
    ds_write32(ENGINE_TEMP_4C, 0);
    reg[EBX] = AIM_RISE;
    ds_write32(AUX_REG_58, JUMP_GRAVITY);
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - 4);
    // EAX (ticks per image) stays as set_walk_velocity_away left it: the
    // pointer stands on the script's last image, so one image is shown and
    // the script's end holds it whatever the delay.
    EBP_CALL(KIND7_LAND, 0x00413fe0u);
  case 0x00413fe0:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);


  // ==== kind7_hold_throw: seize a grounded opponent, hold it, throw it ====
  case 0x00414000:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00414005u);
  case 0x00414005:  // after the airborne test's call: the grab
    if (carry()) JUMP(KIND7_BEHAVIOUR_LOOP);
    CALL_OUT(OBJECT_STOP, 0x0041400au);
  case 0x0041400a:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041400fu);
  case 0x0041400f:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x00414014u);
  case 0x00414014:  // made-up resume point
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x00414019u);
  case 0x00414019:  // made-up resume point
    CALL_OUT(OPPONENT_RESET_ACTION, 0x0041401eu);
  case 0x0041401e:  // made-up resume point
    seize_opponent();
    CALL_OUT(MARK_OPPONENT_AND_RESTART, 0x00414030u);
  case 0x00414030:  // made-up resume point
    hold_opponent();
    select_script(15);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414040u);
  case 0x00414040:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414048u);
  case 0x00414048:  // made-up resume point
    ds_write32(AUX_REG_5C, 78);
    CALL_OUT(SCRIPT_SELECT_SECOND_OPPONENT, 0x00414050u);
  case 0x00414050:  // made-up resume point
    ds_write32(AUX_REG_58, ds_read32(reg[ESI] + PROC_OPPONENT));
    CALL_OUT(SECOND_OBJECT_ALIGN_AND_FLIP, 0x00414058u);
  case 0x00414058: {  // made-up resume point
    const uint32_t kind = ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT) + OBJ_KIND);
    guest_sub(kind, 6, 4);
    reg[EAX] = kind == 6 ? 0x5Du : 0x75u;
    CALL_OUT(SOUND_EFFECT_PLAYER_OPPONENT, 0x00414060u);
  }
  case 0x00414060:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x00414068u);
  case 0x00414068:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00414070u);
  case 0x00414070:  // made-up resume point
    CALL_OUT(SCRIPT_STEP_PAIR, 0x00414078u);
  case 0x00414078:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(PROCESS_SLEEP, 0x00414080u);
  case 0x00414080:  // made-up resume point
    ds_write32(SPACING_HOLDOFF, 0xC0);
    select_script(17);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414088u);
  case 0x00414088:  // made-up resume point
    ds_write32(AUX_REG_5C, 77);
    CALL_OUT(SCRIPT_SELECT_SECOND_OPPONENT, 0x00414090u);
  case 0x00414090:  // made-up resume point
    CALL_OUT(SECOND_OBJECT_ALIGN_TO, 0x00414098u);
  case 0x00414098:  // made-up resume point
    CALL_OUT(SCRIPT_STEP_PAIR, 0x004140a0u);
  case 0x004140a0:  // made-up resume point
    reg[EAX] = 0x00030003u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED_UNTIL_END, 0x004140a8u);
  case 0x004140a8:  // made-up resume point
    CALL_ENTRY(KIND7_IMPACT, 0x004140b0u);
  case 0x004140b0:  // made-up resume point: the hold, 48 steps of 3 ticks
    ds_write16(reg[ESI] + PROC_COUNT_A, 4);
    ds_write16(reg[ESI] + PROC_COUNT_B, 48);
    [[fallthrough]];
  case 0x004140b8:  // made-up resume point
    CALL_OUT(SCRIPT_STEP_PAIR, 0x004140c0u);
  case 0x004140c0:  // made-up resume point
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x004140c8u);
  case 0x004140c8:  // made-up resume point
    guest_sub(ds_read8(ROUND_WINNER), 0, 1);
    if (ds_read8(ROUND_WINNER) != 0) GOTO_ENTRY(0x00414150u);
    ds_write16(reg[ESI] + PROC_COUNT_A, guest_dec(ds_read16(reg[ESI] + PROC_COUNT_A), 2));
    if (ds_read16(reg[ESI] + PROC_COUNT_A) != 0) GOTO_ENTRY(0x004140e0u);
    reg[EAX] = 2;
    CALL_OUT(OPPONENT_CALL_40B93F, 0x004140d0u);
  case 0x004140d0:  // made-up resume point: a blow of 2
    CALL_ENTRY(KIND7_IMPACT, 0x004140d8u);
  case 0x004140d8:  // made-up resume point
    ds_write16(reg[ESI] + PROC_COUNT_A, 4);
    [[fallthrough]];
  case 0x004140e0:  // made-up resume point
    ds_write16(reg[ESI] + PROC_COUNT_B, guest_dec(ds_read16(reg[ESI] + PROC_COUNT_B), 2));
    if (ds_read16(reg[ESI] + PROC_COUNT_B) != 0) GOTO_ENTRY(0x004140b8u);
    [[fallthrough]];
  case 0x00414150:  // made-up resume point: the final throw for 3
    ds_write32(SPACING_HOLDOFF, 0x40);
    ds_write32(ENGINE_TEMP_48, 3);
    JUMP(KIND7_THROW_FINISH);

  // ==== kind7_impact: a shake and a blow sound; 00524B5Ch kept ====
  case 0x00414172:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x00080006u);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041417eu);
  case 0x0041417e:  // made-up resume point
    reg[EAX] = 0x38;
    CALL_OUT(SOUND_EFFECT, 0x0041418au);
  case 0x0041418a:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_pop32());
    GUEST_RET(0);

  // ==== kind7_throw_if_grounded, kind7_throw_start: the direct throw for 27 ====
  case 0x00414198:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041419du);
  case 0x0041419d:  // made-up resume point
    if (carry()) JUMP(KIND7_BEHAVIOUR_LOOP);
    [[fallthrough]];
  case 0x004141a3:
    CALL_OUT(OBJECT_STOP, 0x004141a8u);
  case 0x004141a8:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x004141adu);
  case 0x004141ad:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x004141b2u);
  case 0x004141b2:  // made-up resume point
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x004141b7u);
  case 0x004141b7:  // made-up resume point
    CALL_OUT(OPPONENT_RESET_ACTION, 0x004141bcu);
  case 0x004141bc:  // made-up resume point
    seize_opponent();
    CALL_OUT(MARK_OPPONENT_AND_RESTART, 0x004141c8u);
  case 0x004141c8:  // made-up resume point
    hold_opponent();
    ds_write32(ENGINE_TEMP_48, 27);
    [[fallthrough]];
  // ==== kind7_throw_finish: 00524B48h = the damage ====
  case 0x004141e5:
    ebp_push(ds_read32(ENGINE_TEMP_48));
    ds_write32(KIND7_THROW_TIME, input_request_count());
    select_script(15);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004141f0u);
  case 0x004141f0:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004141f8u);
  case 0x004141f8:  // made-up resume point: the opponent's per-kind routine
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(reg[ESI] + PROC_OPPONENT);
    reg[ESI] = ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS);
    CALL_OUT(KIND_JUMP_50EE9C, 0x00414200u);
  case 0x00414200:  // made-up resume point
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    // Script 78 of the opponent's kind: the own kind stands in for the lookup.
    ds_write32(AUX_REG_5C, 78);
    ds_write32(ENGINE_TEMP_48, ds_read32(reg[EDI] + OBJ_KIND));
    ds_write32(reg[EDI] + OBJ_KIND, ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT) + OBJ_KIND));
    CALL_OUT(SCRIPT_SELECT_SECOND, 0x00414208u);
  case 0x00414208:  // made-up resume point
    ds_write32(reg[EDI] + OBJ_KIND, ds_read32(ENGINE_TEMP_48));
    ds_write32(AUX_REG_58, ds_read32(reg[ESI] + PROC_OPPONENT));
    reg[EAX] = reg[EDI];
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + PROC_OPPONENT);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00414210u);
  case 0x00414210:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00414218u);
  case 0x00414218:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x00414220u);
  case 0x00414220:  // made-up resume point
    reg[EAX] = 10;
    CALL_OUT(PROCESS_SLEEP, 0x00414228u);
  case 0x00414228:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x00414230u);
  case 0x00414230:  // made-up resume point
    CALL_OUT(OPPONENT_DRAW_IN_FRONT, 0x00414238u);
  case 0x00414238:  // made-up resume point
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x00414240u);
  case 0x00414240:  // made-up resume point
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + PROC_OPPONENT);
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00414248u);
  case 0x00414248:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x00414250u);
  case 0x00414250: {  // made-up resume point: the opponent is thrown
    const uint32_t damage = ebp_pop();
    ds_write32(ENGINE_TEMP_48, damage);
    const uint32_t opponent_process = ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS);
    ds_write16(opponent_process + PROC_COUNT_B, damage);
    ds_write32(opponent_process + PROC_SCRIPT_REG, ds_read32(AUX_REG_5C));
    reg[EAX] = opponent_process;
    reg[EDX] = KIND7_THROWN_PROCESS;
    CALL_OUT(PROCESS_RESTART, 0x00414258u);
  }
  case 0x00414258:  // made-up resume point: in the opponent's context
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(reg[ESI] + PROC_OPPONENT);
    reg[ESI] = ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS);
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x00414260u);
  case 0x00414260:  // made-up resume point
    ds_write32(reg[ESI] + PROC_SCRIPT_REG, ds_read32(AUX_REG_5C));
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414270u);
  case 0x00414270:  // made-up resume point
    JUMP(KIND7_TAUNT_THEN_HOLD);

  // ==== kind7_thrown_process: the thrown fighter's own process ====
  case 0x00414342:
    CALL_OUT(SCRIPT_STEP, 0x00414347u);
  case 0x00414347:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000A000Au);
    CALL_OUT(START_SHAKE_PROCESS, 0x00414350u);
  case 0x00414350:  // made-up resume point
    reg[EAX] = 0x34;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00414358u);
  case 0x00414358:  // made-up resume point
    ds_write32(DAMAGE_SCORE, 0);
    ds_write32(AUX_REG_58, ds_read16(reg[ESI] + PROC_COUNT_B));
    CALL_OUT(APPLY_DAMAGE, 0x00414368u);
  case 0x00414368:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(PROCESS_SLEEP, 0x00414370u);
  case 0x00414370:  // made-up resume point
    [[fallthrough]];
  // ==== kind7_knockback: bounce away, land, lie, then the reaction code ====
  case 0x00414383:
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041438cu);
  case 0x0041438c:  // made-up resume point
    reg[EAX] = 10;
    reg[EBX] = THROWN_RISE;
    ds_write32(AUX_REG_58, THROWN_GRAVITY);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x004143a0u);
  case 0x004143a0:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x00050008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x004143acu);
  case 0x004143ac:  // made-up resume point
    reg[EAX] = 0x34;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004143b4u);
  case 0x004143b4:  // made-up resume point
    select_script(0x44);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004143bcu);
  case 0x004143bc:  // made-up resume point
    reg[EAX] = 1;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004143c4u);
  case 0x004143c4:  // made-up resume point
    reg[EAX] = 6;
    CALL_OUT(PROCESS_SLEEP, 0x004143ccu);
  case 0x004143cc:  // made-up resume point
    JUMP(FIGHTER_REACTION_5115E4);

  // ==== kind7_react: called once per tick; a new opponent action may replace the caller ====
  case 0x00414405:
    CALL_OUT(OPPONENT_ACTION_WORD, 0x0041440au);
  case 0x0041440a: {  // made-up resume point
    guest_logic(reg[EBX], 4);
    if (reg[EBX] == 0) GUEST_RET(0);
    const uint32_t seen = ds_read16(reg[ESI] + PROC_LAST_REACTED);
    guest_sub(reg[EBX] & 0xFFFFu, seen, 2);
    if ((reg[EBX] & 0xFFFFu) == seen) GUEST_RET(0);
    ds_write16(reg[ESI] + PROC_LAST_REACTED, reg[EBX]);
    reg[EAX] = ds_read32(KIND7_REACTION_TABLE + (reg[EBX] >> 8) * 4);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    reg[EBX] = guest_logic(reg[EBX] & 0xFFu, 4);
    reg[EDX] = ds_read32(reg[EAX] + reg[EBX] * 4);
    guest_logic(reg[EDX], 4);
    if (reg[EDX] == 0) GUEST_RET(0);
    // The caller's return address is kept for kind7_react_resume.
    ds_write32(REACTION_RETURN, guest_pop32());
    GOTO_ENTRY(reg[EDX]);
  }

  // ==== kind7_react_resume: back after the interrupted routine's call ====
  case 0x0041443c:
    GOTO_ENTRY(ds_read32(REACTION_RETURN));

  // ==== kind7_reaction_107: near only; lead test, limit, repeat, level chance ====
  case 0x00414442:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414447u);
  case 0x00414447:  // made-up resume point
    if (above(reg[ECX], 102)) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(BALANCE_LEAD_CHECK, 0x0041444fu);
  case 0x0041444f:  // made-up resume point
    if (carry()) {
      reg[EAX] = 200;
      CALL_OUT(RANDOM_CHANCE, 0x0041448au);
    }
    reg[EAX] = 0x0050D484u;
    reg[EBX] = 0x107;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414460u);
  case 0x00414460:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 2);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x00414470u);
  case 0x00414470:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D498u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414480u);
  case 0x00414480:  // made-up resume point
  case 0x0041448a:  // made-up resume point: after the lead chance
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_standing_opponent: a still opponent by distance ====
  case 0x00414494:
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00414499u);
  case 0x00414499:  // made-up resume point
    if (carry()) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_X_VELOCITY, 0x004144a0u);
  case 0x004144a0:  // made-up resume point
    if (reg[EAX] != 0) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D4ACu;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x004144aau);
  case 0x004144aa:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004144b0u);
  case 0x004144b0:  // made-up resume point
    if (above(reg[ECX], 192)) JUMP(KIND7_REACT_RESUME);
    if (!above(reg[ECX], 88)) JUMP(KIND7_THROW_START);
    if (!above(reg[ECX], 115)) JUMP(KIND7_CLOSE_ATTACK);
    CALL_OUT(OBJECT_STOP, 0x004144c8u);
  case 0x004144c8:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x004144cdu);
  case 0x004144cd: {  // made-up resume point: wait while the opponent rises
    const uint32_t y_speed = ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT) + OBJ_Y_SPEED);
    guest_logic(y_speed, 4);
    if (s32(y_speed) >= 0) JUMP(KIND7_PROJECTILE_ATTACK);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004144e0u);
  }
  case 0x004144e0:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x004144e8u);
  case 0x004144e8:  // made-up resume point
    GOTO_ENTRY(0x004144cdu);

  // ==== kind7_reaction_near_chance ====
  case 0x004144f8:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004144fdu);
  case 0x004144fd:  // made-up resume point
    if (above(reg[ECX], 102)) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D4C0u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414510u);
  case 0x00414510:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_116: a repeated grab is answered by a throw ====
  case 0x0041451b:
    reg[EBX] = 0x116;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x00414525u);
  case 0x00414525:  // made-up resume point
    if (above(reg[ECX], 3)) JUMP(KIND7_THROW_IF_NEAR);
    CALL_OUT(BALANCE_LEAD_CHECK, 0x0041452fu);
  case 0x0041452f:  // made-up resume point
    if (carry()) {
      reg[EAX] = 200;
      CALL_OUT(RANDOM_CHANCE, 0x00414578u);
    }
    reg[EAX] = 0x0050D4D4u;
    reg[EBX] = 0x116;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414545u);
  case 0x00414545:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 3);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x00414555u);
  case 0x00414555:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D4E8u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414565u);
  case 0x00414565:  // made-up resume point
  case 0x00414578:  // made-up resume point: after the lead chance
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_110 ====
  case 0x00414582:
    CALL_OUT(BALANCE_LEAD_CHECK, 0x00414587u);
  case 0x00414587:  // made-up resume point
    if (carry()) {
      reg[EAX] = 150;
      CALL_OUT(RANDOM_CHANCE, 0x004145ccu);
    }
    reg[EAX] = 0x0050D4FCu;
    reg[EBX] = 0x110;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x0041459au);
  case 0x0041459a:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 4);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x004145aau);
  case 0x004145aa:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D510u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x004145bau);
  case 0x004145ba:  // made-up resume point
  case 0x004145cc:  // made-up resume point: after the lead chance
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_mark_309: 309h into the history, then a close answer ====
  case 0x004145d6:
    CALL_OUT(BALANCE_LEAD_CHECK, 0x004145dbu);
  case 0x004145db:  // made-up resume point
    if (carry()) JUMP(KIND7_REACT_RESUME);
    ds_write32(ENGINE_TEMP_50, 0x309);
    CALL_OUT(PLAYER_WORDS_58_FILL, 0x004145eau);
  case 0x004145ea:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004145efu);
  case 0x004145ef:  // made-up resume point
    if (above(reg[ECX], 92)) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x004145fau);
  case 0x004145fa:  // made-up resume point
    if (carry()) JUMP(KIND7_CLOSE_RANGE_CHOICE);
    CALL_OUT(OBJECT_STOP, 0x00414601u);
  case 0x00414601:  // made-up resume point
    select_script(16);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414610u);
  case 0x00414610:  // made-up resume point
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414620u);
  case 0x00414620:  // made-up resume point
    JUMP(KIND7_CLOSE_RANGE_CHOICE);

  // ==== kind7_reaction_10f, kind7_reaction_104, kind7_reaction_103: one body ====
  case 0x00414673:
    reg[EBX] = 0x10F;
    GOTO_ENTRY(0x00414688u);
  case 0x0041467a:
    reg[EBX] = 0x104;
    GOTO_ENTRY(0x00414688u);
  case 0x00414681:
    reg[EBX] = 0x103;
    [[fallthrough]];
  case 0x00414688:  // made-up resume point: the common body
    reg[EAX] = 0x0050D538u;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414692u);
  case 0x00414692:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 2);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x004146a0u);
  case 0x004146a0:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D524u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x004146aeu);
  case 0x004146ae:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_112 ====
  case 0x004146bc:
    reg[EAX] = 0x0050D54Cu;
    reg[EBX] = 0x112;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x004146c6u);
  case 0x004146c6:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 3);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x004146d4u);
  case 0x004146d4:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D560u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x004146e2u);
  case 0x004146e2:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_109: a table move near the edges, or turn, land and attack ====
  case 0x004146f7:
    reg[EAX] = 0x0050D580u;
    reg[EBX] = 0x109;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414701u);
  case 0x00414701:  // made-up resume point
    if (carry()) GOTO_ENTRY(0x00414718u);
    reg[EAX] = 0x0050D594u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x0041470cu);
  case 0x0041470c:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    [[fallthrough]];
  case 0x00414718: {  // made-up resume point: the move is answered
    const uint32_t held = ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS) + PROC_AUX_5C);
    guest_logic(held, 4);
    if (held != 0) GOTO_ENTRY(0x00414760u);
    CALL_OUT(OPPONENT_SCREEN_EDGE_DISTANCE, 0x00414725u);
  }
  case 0x00414725:  // made-up resume point
    if (!above(ds_read32(ENGINE_TEMP_48), 101) || !above(ds_read32(ENGINE_TEMP_4C), 101))
      JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_SCROLL_EDGE_DISTANCE, 0x00414740u);
  case 0x00414740: {  // made-up resume point
    const uint32_t x_speed = ds_read32(ds_read32(reg[ESI] + PROC_OPPONENT) + OBJ_X_SPEED);
    guest_logic(x_speed, 4);
    const uint32_t room = s32(x_speed) < 0 ? ds_read32(ENGINE_TEMP_48) : ds_read32(ENGINE_TEMP_4C);
    if (above(room, 102)) {
      reg[EAX] = 3;
      reg[EBX] = REACTION_109_ROUTINES;
      JUMP(RANDOM_JUMP);
    }
  }
    [[fallthrough]];
  case 0x00414760:  // made-up resume point
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00414765u);
  case 0x00414765:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x00414790u);
    CALL_OUT(OBJECT_STOP, 0x0041476au);
  case 0x0041476a:  // made-up resume point
    select_script(16);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414775u);
  case 0x00414775:  // made-up resume point
    reg[EAX] = 1;
    reg[EBX] = 0x200;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x00414790u);
  case 0x00414790:  // made-up resume point
    ds_write16(reg[ESI] + PROC_ACTION, 0x200);
    EBP_CALL_OUT(WAIT_UNTIL_LANDED, 0x004147a8u);
  case 0x004147a8:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004147adu);
  case 0x004147ad:  // made-up resume point
    if (above(reg[ECX], 89)) JUMP(KIND7_PROJECTILE_ATTACK);
    JUMP(KIND7_CLOSE_ATTACK);

  // ==== kind7_reaction_116_grab ====
  case 0x004147d4:
    reg[EBX] = 0x116;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x004147deu);
  case 0x004147de:  // made-up resume point
    if (!above(reg[ECX], 2)) JUMP(KIND7_REACT_RESUME);
    [[fallthrough]];
  // ==== kind7_throw_if_near ====
  case 0x004147e8:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004147edu);
  case 0x004147ed:  // made-up resume point
    if (above(reg[ECX], 88)) JUMP(KIND7_REACT_RESUME);
    JUMP(KIND7_THROW_IF_GROUNDED);

  // ==== kind7_reaction_10d: leap or throw when repeated, else leap across or stand ====
  case 0x004147fb:
    reg[EBX] = 0x10D;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x00414805u);
  case 0x00414805:  // made-up resume point
    if (!above(reg[ECX], 2)) GOTO_ENTRY(0x00414820u);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041480fu);
  case 0x0041480f:  // made-up resume point
    if (above(reg[ECX], 88)) JUMP(KIND7_LEAP_ATTACK);
    JUMP(KIND7_THROW_IF_GROUNDED);
  case 0x00414820:  // made-up resume point
    CALL_OUT(OBJECT_SCREEN_EDGE_DISTANCE, 0x00414825u);
  case 0x00414825:  // made-up resume point
    if (above(ds_read32(ENGINE_TEMP_48), 127) && above(ds_read32(ENGINE_TEMP_4C), 127)) {
      reg[EAX] = 300;
      CALL_OUT(RANDOM_CHANCE, 0x00414840u);
    }
    GOTO_ENTRY(0x00414848u);
  case 0x00414840:  // made-up resume point
    if (carry()) JUMP(KIND7_LEAP_ACROSS_FIRST);
    [[fallthrough]];
  case 0x00414848:  // made-up resume point
    ds_write32(AUX_REG_5C, 64);
    JUMP(KIND7_STAND_REACTING);

  // ==== kind7_reaction_109_attack ====
  case 0x00414859:
    reg[EAX] = 0x0050D580u;
    reg[EBX] = 0x109;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414863u);
  case 0x00414863:  // made-up resume point
    if (carry()) JUMP(KIND7_CLOSE_ATTACK);
    JUMP(KIND7_REACT_RESUME);

  // ==== kind7_reaction_effect_2002: a chain of process 2002h coming at the fighter ====
  case 0x00414873:
    guest_sub(ds_read16(reg[ESI] + PROC_ACTION), 0x501, 2);
    if (ds_read16(reg[ESI] + PROC_ACTION) == 0x501) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x2002;
    CALL_OUT(PROCESS_FIND_EXACT, 0x00414885u);
  case 0x00414885:  // made-up resume point
    if (reg[EAX] == 0) GOTO_ENTRY(0x00414898u);
    reg[EAX] = ds_read32(reg[EAX] + 0x18);
    CALL_OUT(KIND7_CHAIN_SIDE_TEST, 0x00414893u);
  case 0x00414893:  // made-up resume point
    if (!carry()) JUMP(KIND7_BLOCK_AND_WAIT);
    [[fallthrough]];
  case 0x00414898:  // made-up resume point
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041489du);
  case 0x0041489d:  // made-up resume point
    if (above(reg[ECX], 101)) JUMP(KIND7_REACT_RESUME);
    JUMP(KIND7_CLOSE_ATTACK);

  // ==== kind7_reaction_counter ====
  case 0x004148ac:
    CALL_OUT(BALANCE_LEAD_CHECK, 0x004148b1u);
  case 0x004148b1:  // made-up resume point
    if (carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D5A8u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x004148bbu);
  case 0x004148bb:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004148c2u);
  case 0x004148c2:  // made-up resume point
    if (above(reg[ECX], 128)) JUMP(KIND7_PROJECTILE_ATTACK);
    CALL_OUT(OBJECT_STOP, 0x004148d0u);
  case 0x004148d0:  // made-up resume point
    reg[EAX] = 14;
    CALL_OUT(PROCESS_SLEEP, 0x004148e0u);
  case 0x004148e0:  // made-up resume point
    JUMP(KIND7_CLOSE_ATTACK);

  // ==== kind7_reaction_112_projectile: stand with reactions, then a projectile ====
  case 0x004148ec:
    CALL_OUT(BALANCE_LEAD_CHECK, 0x004148f1u);
  case 0x004148f1:  // made-up resume point
    if (carry()) JUMP(KIND7_REACT_RESUME);
    reg[EBX] = 0x112;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x004148fbu);
  case 0x004148fb:  // made-up resume point
    if (!above(reg[ECX], 2)) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OBJECT_STOP, 0x00414905u);
  case 0x00414905:  // made-up resume point
    CALL_OUT(OPPONENT_SCREEN_EDGE_DISTANCE, 0x0041490au);
  case 0x0041490a: {  // made-up resume point
    const bool near_edge = !above(ds_read32(ENGINE_TEMP_48), 101) || !above(ds_read32(ENGINE_TEMP_4C), 101);
    ds_write32(ENGINE_TEMP_40, near_edge ? 15 : 8);
    EBP_CALL_OUT(KIND7_STAND_COUNT_REACTING, KIND7_PROJECTILE_ATTACK);
  }

  // ==== kind7_stand_count_reacting: 00524B40h ticks of stance with reactions ====
  case 0x0041494b:
    guest_push32(ds_read32(ENGINE_TEMP_40));
    CALL_OUT(OBJECT_STOP, 0x00414956u);
  case 0x00414956:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x0041495bu);
  case 0x0041495b: {  // made-up resume point
    const uint32_t ticks = guest_pop32();
    ds_write32(ENGINE_TEMP_40, ticks);
    ds_write16(reg[ESI] + PROC_STAND_COUNT, ticks);
  }
    [[fallthrough]];
  case 0x00414966:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041496du);
  case 0x0041496d:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x00414972u);
  case 0x00414972:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x00414977u);
  case 0x00414977:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x0041497cu);
  case 0x0041497c:  // made-up resume point
    ds_write16(reg[ESI] + PROC_STAND_COUNT, guest_dec(ds_read16(reg[ESI] + PROC_STAND_COUNT), 2));
    if (ds_read16(reg[ESI] + PROC_STAND_COUNT) != 0) GOTO_ENTRY(0x00414966u);
    EBP_RET();

  // ==== kind7_chain_side_test: EAX = a chain; CF by its motion past the fighter ====
  case 0x00414990:
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041499cu);
  case 0x0041499c: {  // made-up resume point
    ds_write32(ENGINE_TEMP_48, reg[ECX]);
    reg[EDI] = reg[EAX];
    const uint32_t x_speed = ds_read32(reg[EDI] + OBJ_X_SPEED);
    guest_logic(x_speed, 4);
    if (x_speed == 0) {
      set_carry(0);
      GOTO_ENTRY(0x004149d0u);
    }
    if (s32(x_speed) > 0) CALL_OUT(OBJECT_CHAIN_LEFT, 0x004149b0u);
    CALL_OUT(OBJECT_CHAIN_RIGHT, 0x004149c0u);
  }
  case 0x004149b0:  // made-up resume point: moving right, its left edge
    set_carry(reg[EDX] <= ds_read32(ENGINE_TEMP_48) ? 1 : 0);
    GOTO_ENTRY(0x004149d0u);
  case 0x004149c0:  // made-up resume point: moving left, its right edge
    set_carry(reg[ECX] < ds_read32(ENGINE_TEMP_48) ? 1 : 0);
    [[fallthrough]];
  case 0x004149d0:  // made-up resume point
    reg[EDI] = guest_pop32();
    ds_write32(ENGINE_TEMP_4C, guest_pop32());
    GUEST_RET(0);

  // ==== kind7_reaction_10b, kind7_reaction_10c: one body ====
  case 0x004149db:
    reg[EBX] = 0x10B;
    GOTO_ENTRY(0x00414a01u);
  case 0x004149fc:
    reg[EBX] = 0x10C;
    [[fallthrough]];
  case 0x00414a01:  // made-up resume point: the common body
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x00414a06u);
  case 0x00414a06:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, 1);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x00414a12u);
  case 0x00414a12:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414a1cu);
  case 0x00414a1c:  // made-up resume point
    ds_write32(REACT_DISTANCE, reg[ECX]);
    if (above(reg[ECX], 153)) JUMP(KIND7_REACT_RESUME);
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00414a30u);
  case 0x00414a30:  // made-up resume point
    if (!carry() && above(ds_read32(REACT_DISTANCE), 140)) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D5BCu;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414a50u);
  case 0x00414a50:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_115 ====
  case 0x00414a5f:
    reg[EAX] = 0x0050D5D0u;
    reg[EBX] = 0x115;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414a69u);
  case 0x00414a69:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    ds_write32(ENGINE_TEMP_40, 4);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x00414a79u);
  case 0x00414a79:  // made-up resume point
    if (!carry()) JUMP(KIND7_REACT_RESUME);
    reg[EAX] = 0x0050D5E4u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414a89u);
  case 0x00414a89:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_reaction_10d_block ====
  case 0x00414aa4:
    reg[EAX] = 0x0050D5F8u;
    reg[EBX] = 0x10D;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414aaeu);
  case 0x00414aae:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK);
    reg[EAX] = 0x0050D5E4u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414abcu);
  case 0x00414abc:  // made-up resume point
    BLOCK_OR_RESUME();

  // ==== kind7_repeat_chance: ECX = repeat value, 00524B40h = threshold ====
  case 0x00414acf:
    guest_sub(ds_read32(ENGINE_TEMP_40), reg[ECX], 4);
    if (ds_read32(ENGINE_TEMP_40) >= reg[ECX]) {
      reg[EAX] = ds_read16(REPEAT_CHANCE_TABLE + reg[ECX] * 2);
      JUMP(RANDOM_CHANCE);
    }
    set_carry(1);
    GUEST_RET(0);

  // ==== kind7_reaction_108: strike, projectile with a hop, block or mark 501h ====
  case 0x00414ae6:
    reg[EAX] = 0x0050D628u;
    reg[EBX] = 0x108;
    CALL_OUT(WORDS_58_REACH_LEVEL_LIMIT, 0x00414af0u);
  case 0x00414af0:  // made-up resume point
    if (!carry()) GOTO_ENTRY(0x00414b10u);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414af8u);
  case 0x00414af8:  // made-up resume point
    if (!above(reg[ECX], 103)) JUMP(KIND7_STRIKE_OR_CLOSE_ATTACK);
    // The projectile throw from its step 2, ending in the hop instead of idle.
    ebp_push(KIND7_HOP_ATTACK);
    GOTO_ENTRY(KIND7_PROJECTILE_STEP2);
  case 0x00414b10:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, 1);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x00414b1au);
  case 0x00414b1a:  // made-up resume point
    if (!carry()) JUMP(KIND7_MARK_501_RESUME);
    reg[EAX] = 0x0050D614u;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00414b28u);
  case 0x00414b28:  // made-up resume point
    if (carry()) JUMP(KIND7_BLOCK_AND_WAIT);
    JUMP(KIND7_MARK_501_RESUME);

TRANSLATED_UNIT_END
