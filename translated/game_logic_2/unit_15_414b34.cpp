// Unit 15: guest 00414B34h-004161BFh (game logic, second part).
//
// Built so far (00414B34h-00415468h), the last routines of the
// computer-controlled kind-7 fighter whose behaviour lies in unit 14:
// - the blocks and distance choices (00414B34h-00414CECh):
//   kind7_mark_501_resume, kind7_block_and_wait, kind7_strike_or_close_attack,
//   kind7_reaction_near_leap_or_throw (with the coin ending that
//   kind7_recoil_then_counter shares), kind7_block_unless_far, kind7_block,
//   kind7_reaction_close_choice and script_hop;
// - the hit reactions and falls (00414CECh-00415259h): sound_effect_44_or_45,
//   the stagger count of the two script-6 reactions, kind7_fall_if_airborne,
//   the recoils, the knock-downs with the two copies of the knock-down tail
//   and its get-up decision (00415152h is that of the second copy, also
//   entered from unit 23), kind7_final_pose and kind7_round_lost_lie_down;
// - the timed script loops, stance and waits (00415259h-00415468h):
//   walk_to_opponent_85, kind7_taunt_then_hold, sound_effect_46_or_47,
//   script_run_reacting, script_run_reacting_on_attack, wait_reacting, the two
//   blocking waits, fighter_ensure_stance and balance_lead_check.
//
// Not held yet: the name entry, its letter cursor, the high-score table
// screen and the score table operations (00415468h on); their addresses are
// the no-translation fault.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label. Transfers to other named routines of this unit go through
// the dispatch loop as well (JUMP).
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Process registers, engine temporaries and game state --------------------
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;  // per-tick routine of the fall loop
constexpr uint32_t ENGINE_TEMP_50 = 0x00524B50u;  // continuation of kind7_block_unless_far
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;    // its sign is the coin
constexpr uint32_t ROUND_WINNER = 0x00544472u;    // the mode byte of mode_dispatch
constexpr uint32_t STANCE_SCRIPT_PTR = 0x0051293Cu;
constexpr uint32_t STANCE_IMAGES_FIRST = 0x00512A80u, STANCE_IMAGES_LAST = 0x00512AB0u;

// Process and object fields.
constexpr uint32_t PROC_ID = 0x04u, PROC_OPPONENT_PROCESS = 0x30u, PROC_COUNT_B = 0x3Eu, PROC_ACTION = 0x40u;
constexpr uint32_t PROC_FLAGS = 0x54u, PROC_STAGGER = 0x56u, PROC_LAST_REACTED = 0x66u;
constexpr uint32_t OBJ_IMAGE_LIST = 0x40u;

// Falls (16.16).
constexpr uint32_t HOP_RISE = 0xFFF83000u, HOP_GRAVITY = 0x6400u;
constexpr uint32_t KNOCKDOWN_RISE = 0xFFFB5000u, AIR_KNOCKDOWN_RISE = 0xFFF9C000u;
constexpr uint32_t FALL_GRAVITY = 0x6400u, LOW_FALL_GRAVITY = 0x4B00u;
constexpr uint32_t WALK_FAST = 0x26666u, WALK_SLOW = 0x19999u;

// ---- Routines of this unit --------------------------------------------------------
constexpr uint32_t KIND7_COIN_ENDING = 0x00414BC0u;  // made-up point of this unit
constexpr uint32_t KIND7_BLOCK = 0x00414BEEu;
constexpr uint32_t SOUND_EFFECT_44_OR_45 = 0x00414CECu;
constexpr uint32_t KIND7_STAGGER_COUNT = 0x00414D31u;  // made-up point of this unit
constexpr uint32_t KIND7_KNOCKDOWN_STOPPED_ON = 0x00414F1Fu;  // made-up: after its object_stop
constexpr uint32_t KIND7_FALL_GIVEN = 0x00414F65u;
constexpr uint32_t KIND7_RECOIL_TAIL = 0x00415058u;  // made-up: the common recoil tail
constexpr uint32_t KIND7_RECOIL_503 = 0x00415045u;
constexpr uint32_t SOUND_EFFECT_46_OR_47 = 0x004152D4u;
constexpr uint32_t SCRIPT_RUN_REACTING_TICK = 0x00415311u;  // made-up: after its kind7_react
constexpr uint32_t SCRIPT_RUN_REACTING_ON_ATTACK = 0x0041532Du;
constexpr uint32_t FIGHTER_ENSURE_STANCE = 0x0041540Fu;

// ---- The kind-7 routines of unit 14 -------------------------------------------------
constexpr uint32_t KIND7_BEHAVIOUR_LOOP = 0x00413677u;
constexpr uint32_t KIND7_APPROACH = 0x004136ABu;
constexpr uint32_t KIND7_CLOSE_ATTACK = 0x0041392Eu;
constexpr uint32_t KIND7_CLOSE_ATTACK_CHECK = 0x00413991u;
constexpr uint32_t KIND7_CLOSE_RANGE_CHOICE = 0x00413AD1u;
constexpr uint32_t KIND7_STRIKE = 0x00413BCAu;
constexpr uint32_t KIND7_LEAP_ATTACK = 0x00413D54u;
constexpr uint32_t KIND7_THROW_IF_GROUNDED = 0x00414198u;
constexpr uint32_t KIND7_REACT = 0x00414405u;
constexpr uint32_t KIND7_REACT_RESUME = 0x0041443Cu;

// ---- Routines of units 5 to 8 ---------------------------------------------------------
constexpr uint32_t WAIT_WHILE_OPPONENT_ACTION_1XX = 0x004099DFu;
constexpr uint32_t WAIT_WHILE_PROCESSES_2002_200D_2012 = 0x00409A32u;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t FIGHTER_IS_AIRBORNE = 0x0040BAC6u;

// ---- Routines of the engine core and of the sprite and random-number units -------------
constexpr uint32_t SOUND_RANDOM_2_FROM_14 = 0x004187C0u;
constexpr uint32_t SOUND_RANDOM_4_FROM_0 = 0x0041882Eu;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t PLAYER_BALANCE = 0x00419B0Cu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t FIGHTER_WAIT_ACTION = 0x0041D090u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_B = 0x0041E8FCu;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_A = 0x0041F39Du;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }
// The script number of the kind for script_select_for_kind.
inline void select_script(uint32_t number) { ds_write32(SCRIPT_REG, number); }
// An unsigned compare that leaves the processor's flags (CMP value, limit; JA).
inline bool above(uint32_t value, uint32_t limit) {
  guest_sub(value, limit, 4);
  return value > limit;
}
// The coin: the sign of the random generator's state.
inline bool coin_negative() {
  const uint32_t state = ds_read32(RANDOM_STATE);
  guest_logic(state, 4);
  return s32(state) < 0;
}
inline bool opponent_action_101_or_102() {
  guest_sub(reg[EBX], 0x101, 4);
  return reg[EBX] == 0x101 || reg[EBX] == 0x102;
}
// The parameters of object_fall_loop: ticks per image, starting y speed,
// gravity, no per-tick routine.
inline void fall_parameters(uint32_t ticks, uint32_t rise, uint32_t gravity) {
  reg[EAX] = ticks;
  reg[EBX] = rise;
  ds_write32(AUX_REG_58, gravity);
  ds_write32(ENGINE_TEMP_4C, 0);
}
// The get-up decision after +66h is cleared and flag 08h is tested: true when
// the fighter gets up (mode byte 0 or 3, or sign-extended equal to the process id).
inline bool gets_up() {
  const uint32_t mode = ds_read8(ROUND_WINNER);
  guest_logic(mode, 1);
  if (mode == 0) return true;
  guest_sub(mode, 3, 1);
  if (mode == 3) return true;
  const uint32_t extended = static_cast<uint32_t>(static_cast<int8_t>(mode)) & 0xFFFFu;
  guest_sub(extended, ds_read16(reg[ESI] + PROC_ID), 2);
  return extended == ds_read16(reg[ESI] + PROC_ID);
}
inline bool stays_down_for_good() {
  const uint32_t flags = ds_read16(reg[ESI] + PROC_FLAGS);
  guest_logic(flags & 8u, 2);
  return (flags & 8u) != 0;
}

}  // namespace

// A jump to a named routine, through the dispatch loop.
#define JUMP(target) return (target)

TRANSLATED_UNIT(chunk_414b34, 0x00414B34u, 0x004161BFu)

  // ==== kind7_mark_501_resume: action word 501h, then the interrupted routine ====
  case 0x00414b34:
    ds_write16(reg[ESI] + PROC_ACTION, 0x501);
    JUMP(KIND7_REACT_RESUME);

  // ==== kind7_block_and_wait: block, then wait out the opponent's effects ====
  case 0x00414b3f:
    CALL_OUT(OBJECT_STOP, 0x00414b44u);
  case 0x00414b44:  // made-up resume point
    select_script(4);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414b53u);
  case 0x00414b53:  // made-up resume point
    reg[EAX] = 3;
    reg[EBX] = 0x200;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x00414b6au);
  case 0x00414b6a:  // made-up resume point
    EBP_CALL_OUT(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00414b7au);
  case 0x00414b7a:  // made-up resume point
    ds_write32(AUX_REG_58, 0x80);
    EBP_CALL_OUT(WAIT_WHILE_PROCESSES_2002_200D_2012, 0x00414b94u);
  case 0x00414b94:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_strike_or_close_attack: ECX = the distance ====
  case 0x00414b99:
    guest_sub(reg[ECX], 0x59, 4);
    if (reg[ECX] < 0x59) JUMP(KIND7_STRIKE);
    JUMP(KIND7_CLOSE_ATTACK);

  // ==== kind7_reaction_near_leap_or_throw ====
  case 0x00414ba7:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414bacu);
  case 0x00414bac:  // made-up resume point
    if (above(reg[ECX], 102)) JUMP(KIND7_BEHAVIOUR_LOOP);
    EBP_CALL_OUT(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00414bc0u);
  case 0x00414bc0:  // made-up resume point: the coin ending (also of kind7_recoil_then_counter)
    if (coin_negative()) JUMP(KIND7_LEAP_ATTACK);
    JUMP(KIND7_THROW_IF_GROUNDED);

  // ==== kind7_block_unless_far: EAX = where to go on when far ====
  case 0x00414bd9:
    ds_write32(ENGINE_TEMP_50, reg[EAX]);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414be3u);
  case 0x00414be3:  // made-up resume point
    if (above(reg[ECX], 114)) GOTO_ENTRY(ds_read32(ENGINE_TEMP_50));
    [[fallthrough]];
  // ==== kind7_block: script 4 with action 200h; held while the opponent attacks ====
  case 0x00414bee:
    CALL_OUT(OBJECT_STOP, 0x00414bf3u);
  case 0x00414bf3:  // made-up resume point
    select_script(4);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414c02u);
  case 0x00414c02:  // made-up resume point
    reg[EAX] = 3;
    reg[EBX] = 0x200;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x00414c19u);
  case 0x00414c19:  // made-up resume point
    CALL_OUT(OPPONENT_ACTION_WORD, 0x00414c1eu);
  case 0x00414c1e:  // made-up resume point
    if (opponent_action_101_or_102()) JUMP(KIND7_BEHAVIOUR_LOOP);
    EBP_CALL_OUT(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00414c40u);
  case 0x00414c40:  // made-up resume point: the rest of the block script
    reg[EAX] = 3;
    reg[EBX] = 0x200;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x00414c58u);
  case 0x00414c58:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== kind7_reaction_close_choice ====
  case 0x00414c5d:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00414c62u);
  case 0x00414c62:  // made-up resume point
    if (above(reg[ECX], 120)) JUMP(KIND7_APPROACH);
    CALL_OUT(OBJECT_STOP, 0x00414c70u);
  case 0x00414c70:  // made-up resume point
    EBP_CALL_OUT(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00414c90u);
  case 0x00414c90:  // made-up resume point
    JUMP(KIND7_CLOSE_RANGE_CHOICE);

  // ==== script_hop: a hop on the running script's last image; returns through the EBP stack ====
  case 0x00414ca7:
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - 4);
    fall_parameters(3, HOP_RISE, HOP_GRAVITY);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x00414cd8u);
  case 0x00414cd8:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 4);
    reg[EAX] = 3;
    JUMP(SCRIPT_RUN);

  // ==== sound_effect_44_or_45: 44h on a negative coin ====
  case 0x00414cec:
    reg[EAX] = coin_negative() ? 0x44 : 0x45;
    JUMP(SOUND_EFFECT_PLAYER);

  // ==== fighter_reaction_script6_with_kind_effects ====
  case 0x00414d07:
    CALL_OUT(FIGHTER_ACTION_0503, 0x00414d0cu);
  case 0x00414d0c:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_OPPONENT_KIND_B, 0x00414d11u);
  case 0x00414d11:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x00414d16u);
  case 0x00414d16:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00414d1bu);
  case 0x00414d1b:  // made-up resume point
    GOTO_ENTRY(KIND7_STAGGER_COUNT);

  // ==== fighter_reaction_script6 ====
  case 0x00414d1d:
    CALL_OUT(OBJECT_STOP, 0x00414d22u);
  case 0x00414d22:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00414d27u);
  case 0x00414d27:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_14, 0x00414d31u);
  case 0x00414d31: {  // made-up resume point: the stagger count
    const uint32_t count = guest_inc(ds_read8(reg[ESI] + PROC_STAGGER), 1);
    ds_write8(reg[ESI] + PROC_STAGGER, count);
    guest_sub(count, 5, 1);
    if (count > 5) {
      reg[EAX] = 700;
      CALL_OUT(RANDOM_CHANCE, 0x00414d50u);
    }
    select_script(7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414d80u);
  }
  case 0x00414d50:  // made-up resume point: the sixth hit on
    if (carry()) JUMP(KIND7_THROW_IF_GROUNDED);
    CALL_OUT(OBJECT_STOP, 0x00414d58u);
  case 0x00414d58:  // made-up resume point
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x00414d5du);
  case 0x00414d5d:  // made-up resume point
    select_script(6);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414d66u);
  case 0x00414d66:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414d6eu);
  case 0x00414d6e:  // made-up resume point
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414d76u);
  case 0x00414d76:  // made-up resume point
    JUMP(KIND7_CLOSE_ATTACK_CHECK);
  case 0x00414d80:  // made-up resume point: script 7
    CALL_OUT(OPPONENT_ACTION_WORD, 0x00414d88u);
  case 0x00414d88:  // made-up resume point
    reg[EAX] = opponent_action_101_or_102() ? 3 : 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414dd0u);
  case 0x00414dd0:  // made-up resume point
    JUMP(FIGHTER_IDLE);

  // ==== kind7_fall_if_airborne: EAX = where a grounded fighter goes on ====
  case 0x00414ddc:
    guest_push32(reg[EAX]);
    ds_write32(ENGINE_TEMP_4C, 1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x00414de8u);
  case 0x00414de8:  // made-up resume point
    CALL_OUT(FIGHTER_IS_AIRBORNE, 0x00414dedu);
  case 0x00414ded:  // made-up resume point
    reg[EAX] = guest_pop32();
    if (!carry()) GOTO_ENTRY(reg[EAX]);
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414defu);
  case 0x00414def:  // made-up resume point
    reg[EAX] = 0x12;
    CALL_OUT(SOUND_EFFECT, 0x00414df1u);
  case 0x00414df1:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x00050005u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00414df3u);
  case 0x00414df3:  // made-up resume point
    reg[EAX] = WALK_FAST;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00414df5u);
  case 0x00414df5:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414df7u);
  case 0x00414df7:  // made-up resume point
    fall_parameters(8, AIR_KNOCKDOWN_RISE, FALL_GRAVITY);
    JUMP(KIND7_FALL_GIVEN);

  // ==== kind7_recoil_short ====
  case 0x00414dfb:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414e00u);
  case 0x00414e00:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x00414e05u);
  case 0x00414e05:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x00414e0au);
  case 0x00414e0a:  // made-up resume point
    select_script(8);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414e19u);
  case 0x00414e19:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414e2du);
  case 0x00414e2d:  // made-up resume point
    JUMP(FIGHTER_IDLE);

  // ==== kind7_recoil_then_counter: the short recoil, then leap or throw by the coin ====
  case 0x00414e32:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414e37u);
  case 0x00414e37:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_4_FROM_0, 0x00414e3cu);
  case 0x00414e3c:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x00414e41u);
  case 0x00414e41:  // made-up resume point
    select_script(8);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414e50u);
  case 0x00414e50:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414e64u);
  case 0x00414e64:  // made-up resume point
    GOTO_ENTRY(KIND7_COIN_ENDING);

  // ==== kind7_knockdown_fast ====
  case 0x00414e69:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414e6eu);
  case 0x00414e6e:  // made-up resume point
    reg[EAX] = WALK_FAST;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00414e78u);
  case 0x00414e78:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414e87u);
  case 0x00414e87:  // made-up resume point
    fall_parameters(8, KNOCKDOWN_RISE, FALL_GRAVITY);
    JUMP(KIND7_FALL_GIVEN);

  // ==== kind7_recoil_hit: two sounds, then kind7_recoil_503 ====
  case 0x00414eb9:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414ebeu);
  case 0x00414ebe:  // made-up resume point
    reg[EAX] = 0x12;
    CALL_OUT(SOUND_EFFECT, 0x00414ec8u);
  case 0x00414ec8:  // made-up resume point
    JUMP(KIND7_RECOIL_503);

  // ==== kind7_recoil_kind_sound ====
  case 0x00414ecd:
    CALL_OUT(SOUND_EFFECT_OPPONENT_KIND_A, 0x00414ed2u);
  case 0x00414ed2:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414ed7u);
  case 0x00414ed7:  // made-up resume point
    reg[EAX] = WALK_SLOW;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00414ee1u);
  case 0x00414ee1:  // made-up resume point
    select_script(2);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414ef0u);
  case 0x00414ef0:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414f04u);
  case 0x00414f04:  // made-up resume point
    JUMP(FIGHTER_IDLE);

  // ==== kind7_knockdown_shaken: a shake, then kind7_knockdown_stopped after its stop ====
  case 0x00414f09:
    ds_write32(AUX_REG_5C, 0x000A0008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00414f18u);
  case 0x00414f18:  // made-up resume point
    GOTO_ENTRY(KIND7_KNOCKDOWN_STOPPED_ON);

  // ==== kind7_knockdown_stopped ====
  case 0x00414f1a:
    CALL_OUT(OBJECT_STOP, 0x00414f1fu);
  case 0x00414f1f:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414f24u);
  case 0x00414f24:  // made-up resume point
    reg[EAX] = 0x12;
    CALL_OUT(SOUND_EFFECT, 0x00414f2eu);
  case 0x00414f2e:  // made-up resume point
    reg[EAX] = WALK_FAST;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00414f38u);
  case 0x00414f38:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414f47u);
  case 0x00414f47:  // made-up resume point
    fall_parameters(8, KNOCKDOWN_RISE, FALL_GRAVITY);
    [[fallthrough]];
  // ==== kind7_fall_given: the fall with the caller's parameters, then the first tail ====
  case 0x00414f65:
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x00414f74u);
  case 0x00414f74:  // made-up resume point: the knock-down tail (first copy)
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x00414f79u);
  case 0x00414f79:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000C0008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00414f7eu);
  case 0x00414f7e:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x00414f83u);
  case 0x00414f83:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414f88u);
  case 0x00414f88:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x00414f8du);
  case 0x00414f8d:  // made-up resume point: the lying images after the script
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00414f92u);
  case 0x00414f92:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00414f97u);
  case 0x00414f97:  // made-up resume point: the get-up decision (first copy)
    ds_write16(reg[ESI] + PROC_LAST_REACTED, 0);
    if (stays_down_for_good()) JUMP(PROCESS_SLEEP_FOREVER);
    if (gets_up()) {
      select_script(0x0A);
      CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414f9cu);
    }
    CALL_OUT(OBJECT_STOP, 0x00414fa6u);
  case 0x00414f9c:  // made-up resume point: getting up
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_REACTING_ON_ATTACK, 0x00414fa1u);
  case 0x00414fa1:  // made-up resume point
    JUMP(FIGHTER_IDLE);
  case 0x00414fa6:  // made-up resume point: staying down on the last lying image
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00414fabu);
  case 0x00414fab:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x00414fb0u);
  case 0x00414fb0:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    CALL_OUT(SCRIPT_SEEK_LAST, 0x00414fb5u);
  case 0x00414fb5:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x00414fbau);
  case 0x00414fba:  // made-up resume point
    JUMP(PROCESS_SLEEP_FOREVER);

  // ==== kind7_recoil_shaken ====
  case 0x00414fcb:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414fd0u);
  case 0x00414fd0:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(SOUND_EFFECT, 0x00414fd5u);
  case 0x00414fd5:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x00060008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00414fe0u);
  case 0x00414fe0:  // made-up resume point
    GOTO_ENTRY(KIND7_RECOIL_TAIL);

  // ==== kind7_knockdown_low: a slower walk and a lighter gravity; the second tail ====
  case 0x00414feb:
    reg[EAX] = 0x11;
    CALL_OUT(SOUND_EFFECT, 0x00414ff5u);
  case 0x00414ff5:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00414ffau);
  case 0x00414ffa:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x00060008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00415009u);
  case 0x00415009:  // made-up resume point
    reg[EAX] = WALK_SLOW;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00415013u);
  case 0x00415013:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00415022u);
  case 0x00415022:  // made-up resume point
    fall_parameters(8, KNOCKDOWN_RISE, LOW_FALL_GRAVITY);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x004150f0u);

  // ==== kind7_recoil_503: 00524B4Ch = 1, fighter_action_0503, the common recoil tail ====
  case 0x00415045:
    ds_write32(ENGINE_TEMP_4C, 1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x00415058u);
  case 0x00415058:  // made-up resume point: the common recoil tail
    CALL_OUT(OBJECT_STOP, 0x0041505du);
  case 0x0041505d:  // made-up resume point
    reg[EAX] = WALK_SLOW;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00415067u);
  case 0x00415067:  // made-up resume point
    select_script(2);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00415076u);
  case 0x00415076:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00415086u);
  case 0x00415086:  // made-up resume point
    JUMP(FIGHTER_IDLE);

  // ==== kind7_recoil_hit_b: two sounds, then kind7_recoil_503 ====
  case 0x0041508b:
    CALL_OUT(SOUND_EFFECT_44_OR_45, 0x00415090u);
  case 0x00415090:  // made-up resume point
    reg[EAX] = 0x12;
    CALL_OUT(SOUND_EFFECT, 0x0041509au);
  case 0x0041509a:  // made-up resume point
    JUMP(KIND7_RECOIL_503);

  // The knock-down tail (second copy).
  case 0x004150f0:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x004150f5u);
  case 0x004150f5:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x000C0008u);
    CALL_OUT(START_SHAKE_PROCESS, 0x00415104u);
  case 0x00415104:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x00415109u);
  case 0x00415109:  // made-up resume point
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00415118u);
  case 0x00415118:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041511du);
  case 0x0041511d:  // made-up resume point: the lying images after the script
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00415140u);
  case 0x00415140:  // made-up resume point
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00415152u);
  // The get-up decision of the second copy (also entered from unit 23).
  case 0x00415152:
    ds_write16(reg[ESI] + PROC_LAST_REACTED, 0);
    if (stays_down_for_good()) JUMP(PROCESS_SLEEP_FOREVER);
    if (gets_up()) {
      select_script(0x0A);
      CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00415188u);
    }
    CALL_OUT(OBJECT_STOP, 0x0041519au);
  case 0x00415188:  // made-up resume point: getting up
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_REACTING_ON_ATTACK, 0x00415195u);
  case 0x00415195:  // made-up resume point
    JUMP(FIGHTER_IDLE);
  case 0x0041519a:  // made-up resume point: staying down on the last lying image
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004151a9u);
  case 0x004151a9:  // made-up resume point
    CALL_OUT(SCRIPT_SEEK_LAST, 0x004151aeu);
  case 0x004151ae:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    CALL_OUT(SCRIPT_SEEK_LAST, 0x004151bau);
  case 0x004151ba:  // made-up resume point
    CALL_OUT(SCRIPT_STEP, 0x004151bfu);
  case 0x004151bf:  // made-up resume point
    JUMP(PROCESS_SLEEP_FOREVER);

  // ==== kind7_final_pose ====
  case 0x004151d0:
    CALL_OUT(OBJECT_STOP, 0x004151d5u);
  case 0x004151d5:  // made-up resume point
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x004151dau);
  case 0x004151da:  // made-up resume point
    select_script(coin_negative() ? 0x0E : 0x0C);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004151f0u);
  case 0x004151f0:  // made-up resume point
    reg[EAX] = 8;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00415210u);
  case 0x00415210:  // made-up resume point
    JUMP(PROCESS_SLEEP_FOREVER);

  // ==== kind7_round_lost_lie_down ====
  case 0x00415218:
    select_script(9);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00415227u);
  case 0x00415227:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00415237u);
  case 0x00415237:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00415247u);
  case 0x00415247:  // made-up resume point
    CALL_OUT(OBJECT_STOP, 0x0041524cu);
  case 0x0041524c:  // made-up resume point
    JUMP(PROCESS_SLEEP_FOREVER);

  // ==== walk_to_opponent_85: walk up to 85 pixels, then leap or choose ====
  case 0x00415259:
    ds_write32(AUX_REG_5C, 85);
    EBP_CALL_OUT(FIGHTER_WAIT_ACTION, 0x00415270u);
  case 0x00415270:  // made-up resume point
    reg[EAX] = 450;
    CALL_OUT(RANDOM_CHANCE, 0x0041527au);
  case 0x0041527a:  // made-up resume point
    if (carry()) JUMP(KIND7_LEAP_ATTACK);
    JUMP(KIND7_CLOSE_RANGE_CHOICE);

  // ==== kind7_taunt_then_hold ====
  case 0x00415287:
    CALL_OUT(SOUND_EFFECT_46_OR_47, 0x0041528cu);
  case 0x0041528c:  // made-up resume point
    select_script(coin_negative() ? 0x0E : 0x0C);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004152a5u);
  case 0x004152a5:  // made-up resume point
    reg[EAX] = 8;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004152b9u);
  case 0x004152b9:  // made-up resume point
    reg[EAX] = 16;
    CALL_OUT(PROCESS_SLEEP, 0x004152c3u);
  case 0x004152c3:  // made-up resume point
    JUMP(KIND7_BEHAVIOUR_LOOP);

  // ==== sound_effect_46_or_47: 46h on a negative coin ====
  case 0x004152d4:
    reg[EAX] = coin_negative() ? 0x46 : 0x47;
    JUMP(SOUND_EFFECT_PLAYER);

  // ==== script_run_reacting: EAX = ticks per image; the return on the EBP stack ====
  case 0x004152f4:
    ds_write32(AUX_REG_5C, ebp_pop());
    CALL_OUT(SCRIPT_SET_DELAY, 0x00415305u);
  case 0x00415305:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041530cu);
  case 0x0041530c:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x00415311u);
  case 0x00415311:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x00415316u);
  case 0x00415316: {  // made-up resume point
    const uint32_t next = ds_read32(ds_read32(SCRIPT_REG));
    guest_logic(next, 4);
    if (next == 0) GOTO_ENTRY(ds_read32(AUX_REG_5C));
    GOTO_ENTRY(0x00415305u);
  }

  // ==== script_run_reacting_on_attack: reacting from the first 1xxh action on ====
  case 0x0041532d:
    ds_write32(AUX_REG_5C, ebp_pop());
    CALL_OUT(SCRIPT_SET_DELAY, 0x0041533eu);
  case 0x0041533e:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00415345u);
  case 0x00415345:  // made-up resume point
    CALL_OUT(OPPONENT_ACTION_WORD, 0x0041534au);
  case 0x0041534a: {  // made-up resume point
    const uint32_t kind = guest_logic(reg[EBX] & 0x0F00u, 4);
    guest_sub(kind, 0x100, 4);
    // An attack: from here on the loop is that of script_run_reacting.
    if (kind == 0x100) CALL_OUT(KIND7_REACT, SCRIPT_RUN_REACTING_TICK);
    CALL_OUT(SCRIPT_TICK, 0x00415360u);
  }
  case 0x00415360: {  // made-up resume point
    const uint32_t next = ds_read32(ds_read32(SCRIPT_REG));
    guest_logic(next, 4);
    if (next == 0) GOTO_ENTRY(ds_read32(AUX_REG_5C));
    GOTO_ENTRY(0x0041533eu);
  }

  // ==== wait_reacting: AX = ticks (0 counts 65,536); the return on the EBP stack ====
  case 0x0041537b:
    ds_write32(AUX_REG_5C, ebp_pop());
    ds_write16(reg[ESI] + PROC_COUNT_B, reg[EAX]);
    [[fallthrough]];
  case 0x00415388:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041538fu);
  case 0x0041538f:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x00415394u);
  case 0x00415394:  // made-up resume point
    ds_write16(reg[ESI] + PROC_COUNT_B, guest_dec(ds_read16(reg[ESI] + PROC_COUNT_B), 2));
    if (ds_read16(reg[ESI] + PROC_COUNT_B) != 0) GOTO_ENTRY(0x00415388u);
    GOTO_ENTRY(ds_read32(AUX_REG_5C));

  // ==== block_while_opponent_airborne: returns through the EBP stack ====
  case 0x004153a6:
    CALL_OUT(OBJECT_STOP, 0x004153abu);
  case 0x004153ab:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x004153b0u);
  case 0x004153b0:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004153b5u);
  case 0x004153b5:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004153bcu);
  case 0x004153bc:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x004153c1u);
  case 0x004153c1:  // made-up resume point
    CALL_OUT(KIND7_REACT, 0x004153c6u);
  case 0x004153c6:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x004153cbu);
  case 0x004153cb:  // made-up resume point
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x004153d0u);
  case 0x004153d0:  // made-up resume point
    if (carry()) GOTO_ENTRY(0x004153b5u);
    EBP_RET();

  // ==== block_while_opponent_flag4: no reactions; returns through the EBP stack ====
  case 0x004153db:
    CALL_OUT(OBJECT_STOP, 0x004153e0u);
  case 0x004153e0:  // made-up resume point
    CALL_OUT(FIGHTER_ENSURE_STANCE, 0x004153e5u);
  case 0x004153e5:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004153eau);
  case 0x004153ea:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004153f1u);
  case 0x004153f1:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x004153f6u);
  case 0x004153f6:  // made-up resume point
    CALL_OUT(MODE_DISPATCH, 0x004153fbu);
  case 0x004153fb: {  // made-up resume point
    const uint32_t flags = ds_read8(ds_read32(reg[ESI] + PROC_OPPONENT_PROCESS) + PROC_FLAGS);
    guest_logic(flags & 4u, 1);
    if (flags & 4u) GOTO_ENTRY(0x004153eau);
    EBP_RET();
  }

  // ==== fighter_ensure_stance: keep a standing stance, else start it ====
  case 0x0041540f: {
    const uint32_t stance = ds_read32(STANCE_SCRIPT_PTR);
    const uint32_t script = ds_read32(SCRIPT_REG);
    const uint32_t images = ds_read32(reg[EDI] + OBJ_IMAGE_LIST);
    guest_sub(script, stance, 4);
    const bool standing = script >= stance && script <= stance + 0x1Cu && images >= STANCE_IMAGES_FIRST &&
                          images <= STANCE_IMAGES_LAST;
    if (!standing) JUMP(FIGHTER_START_STANCE);
    ds_write16(reg[ESI] + PROC_ACTION, 0x303);
    reg[EAX] = 5;
    JUMP(SCRIPT_SET_DELAY);
  }

  // ==== balance_lead_check: CF = 1 for a clear lead ====
  case 0x00415451:
    CALL_OUT(PLAYER_BALANCE, 0x00415456u);
  case 0x00415456:  // made-up resume point
    set_carry(s32(reg[ECX]) > 0 && s32(reg[EAX]) >= 16 ? 1 : 0);
    GUEST_RET(0);

TRANSLATED_UNIT_END
