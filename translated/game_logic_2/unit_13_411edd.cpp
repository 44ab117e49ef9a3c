// Unit 13: guest 00411EDDh-00413499h (game logic, second part).
//
// Built so far (00411EDDh-0041271Ch):
// - The last blocks of the shape-shifter's computer opponent of unit 12: a
//   distance test, a back-off walk with a chance decision, and the jumps back
//   into unit 12 (00411EDDh-00411F23h).
// - Kind changes of a fighter: at once (a random loaded kind or a given one),
//   by the morph animation into a kind, and the morph played backwards into
//   kind 8; the chance of turning into kind 7.
// - Walks moved by game logic: away until the opponent is near or until a
//   distance is walked, toward the opponent until it is near, a slide to a
//   stop, a stand of n ticks, and two approach-and-stand sequences. Every
//   tick of them calls shapeshifter_react (unit 12), which may leave the walk
//   for a reaction.
// - Reactions and retreats after hits and throws: knock-backs, retreats to
//   the idle routine, the fall of a defeated fighter, the shape-shifter's hit
//   reactions; the airborne test, the level chance and the distance test of
//   unit 12's reactions, and the morph back before the winner's routine.
//
// Not held yet: the ending pictures, the common ending and credits roll, the
// final victory and the shape-shifter's defeat, the text message process,
// the falling portraits and the sound sequence process (0041271Ch-00413499h);
// their addresses are the no-translation fault.
//
// The kind search of the random kind changes relies on a loaded bank slot
// among 0 to 6; after seven slots without one it keeps the fighter's kind.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Guest variables ------------------------------------------------------------
constexpr uint32_t ENGINE_TEMP_44 = 0x00524B44u;  // start x of a measured walk
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;  // per-tick routine of object_fall_loop
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;  // +18h input_request_count
constexpr uint32_t GAME_MODE = 0x00544471u;
constexpr uint32_t PROCESS_DATA_STACK = 0xACu;
constexpr uint32_t WALK_AWAY_SPEED = 0x9999u;     // 0.6 pixel per tick
constexpr uint32_t WALK_TOWARD_SPEED = 0x6666u;   // 0.4 pixel per tick
constexpr uint32_t RETREAT_SPEED = 0x33333u;      // 3.2 pixels per tick
constexpr uint32_t SHAKE_6_BY_6 = 0x00060006u;    // amplitude 6, count 6
constexpr uint32_t MORPH_SOUND = 0xB3u;
constexpr uint32_t MORPH_ACTION = 0x506u;
constexpr uint32_t END_GAME_MODE = 11;
constexpr uint32_t KIND_SEARCH_TRIES = 7;

// Game data.
constexpr uint32_t DECIDE_CHANCES = 0x0050BD56u;  // per level
constexpr uint32_t LEVEL_CHANCES = 0x0050BDBAu;   // per level

// ---- Routines of this unit ----------------------------------------------------------
constexpr uint32_t AI_BACK_OFF_AND_DECIDE = 0x00411EF0u;
constexpr uint32_t AI_BACK_OFF_DECIDE = 0x00411F0Eu;
constexpr uint32_t AI_DECIDE_CHANCE = 0x00411F23u;
constexpr uint32_t FIGHTER_BECOME_KIND = 0x00411F8Fu;
constexpr uint32_t FIGHTER_MORPH_TO_KIND = 0x00411FD7u;
constexpr uint32_t FIGHTER_MORPH_BACK_TO_KIND8 = 0x00412055u;
constexpr uint32_t SCRIPT_STEP_BACK_TWO = 0x004120E8u;
constexpr uint32_t AI_APPROACH_THEN_STAND = 0x00412104u;
constexpr uint32_t AI_APPROACH_SECOND_STAND = 0x0041213Bu;
constexpr uint32_t FIGHTER_WALK_SETUP = 0x00412192u;
constexpr uint32_t WALK_DISTANCE_FROM_HERE = 0x004121A6u;
constexpr uint32_t WALK_UNTIL = 0x004121E1u;
constexpr uint32_t TEST_OPPONENT_NEAR = 0x00412250u;
constexpr uint32_t TEST_WALKED_DISTANCE = 0x00412261u;
constexpr uint32_t WALK_TOWARD_UNTIL_NEAR = 0x00412284u;
constexpr uint32_t FIGHTER_SLIDE_TO_STOP = 0x00412304u;
constexpr uint32_t FIGHTER_STAND_TICKS = 0x00412344u;
constexpr uint32_t FIGHTER_RETREAT = 0x00412593u;
constexpr uint32_t FIGHTER_CLEARLY_AIRBORNE = 0x004126B1u;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t SLOT_BANK_BASE = 0x00401DD4u;
constexpr uint32_t AI_KIND_MOVE = 0x004086C4u;              // ai_next_action
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t STORE_GROUND_Y = 0x0040A7D7u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t EFFECT_IMPACT_SPARKS = 0x0040F32Bu;     // particle process entry
constexpr uint32_t FIGHTER_DISPATCH_BY_KIND = 0x0040F970u;
constexpr uint32_t SHAPESHIFTER_AI = 0x004115B0u;
constexpr uint32_t SHAPESHIFTER_KIND8_DECIDE = 0x00411608u;
constexpr uint32_t SHAPESHIFTER_BECOME_KIND7 = 0x00411728u;
constexpr uint32_t SHAPESHIFTER_REACT = 0x0041177Bu;
constexpr uint32_t KIND7_HOLD_THROW = 0x00414000u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t SOUND_RANDOM_4_FROM_0 = 0x0041882Eu;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t PLAYER_BYTE_C91_OPPONENT = 0x00419B64u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t HIT_REACTION_SCRIPT_46_BODY = 0x0041E81Du;  // script 2Eh, script 8, idle
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t CHECK_NEAR_SCREEN_EDGE = 0x0041EFB0u;     // check_near_left_edge
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_A = 0x0041F39Du;
constexpr uint32_t EDGE_THROW_VICTIM = 0x0041F80Fu;          // the opponent's pushed-back reaction
constexpr uint32_t KNOCKDOWN_FALL = 0x0041F8F8u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline uint32_t input_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18); }
inline uint32_t absolute(uint32_t value) {
  return static_cast<int32_t>(value) < 0 ? guest_neg(value, 4) : value;
}
// ECX (opponent_distance_x) against a bound, as CMP ECX,n leaves it.
inline bool distance_below(uint32_t n) {
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] < n;
}
inline bool distance_at_most(uint32_t n) {
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] <= n;
}
// EAX = v - sar(v, 3), seven eighths of v; EBX = sar(v, 3).
inline void seven_eighths(uint32_t v) {
  reg[EBX] = guest_sar(v, 3, 4);
  reg[EAX] = guest_sub(v, reg[EBX], 4);
}

}  // namespace

#define JUMP_OUT(target) return (target)
#define SLEEP(ticks, resume) do { set_low16(EAX, (ticks)); CALL_OUT(PROCESS_SLEEP, (resume)); } while (0)

TRANSLATED_UNIT(chunk_411edd, 0x00411EDDu, 0x00413499u)

  // ==== the end of unit 12's walk after a morph back: decide again ====
  case 0x00411edd:
    JUMP_OUT(SHAPESHIFTER_AI);

  // ==== the opponent jumps straight up: near asks for the next action ====
  case 0x00411ee2:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00411EE3u);
  case 0x00411ee3:  // made-up resume point: after opponent_distance_x
    if (distance_below(76)) JUMP_OUT(AI_KIND_MOVE);
    [[fallthrough]];

  // ==== ai_back_off_and_decide: 128 pixels away, then kind 7 or a new decision ====
  case 0x00411ef0:
    reg[EAX] = WALK_AWAY_SPEED;
    ds_write32(AUX_REG_5C, 128);
    EBP_CALL(WALK_DISTANCE_FROM_HERE, AI_BACK_OFF_DECIDE);
  case 0x00411f0e:
    CALL_ENTRY(AI_DECIDE_CHANCE, 0x00411F13u);
  case 0x00411f13:  // made-up resume point: after ai_decide_chance
    if (carry()) JUMP_OUT(SHAPESHIFTER_BECOME_KIND7);
    JUMP_OUT(SHAPESHIFTER_AI);

  // ==== the opponent on the ground and far after a morph back ====
  case 0x00411f1e:
    JUMP_OUT(AI_KIND_MOVE);

  // ==== ai_decide_chance: CF = 1 for kind 7; the chance routine's CF ====
  case 0x00411f23:
    reg[EAX] = guest_logic(ds_read16(reg[ESI] + 0x52), 4);
    if (reg[EAX] == 0) {
      reg[EAX] = input_request_count();
      guest_sub(reg[EAX], 640, 4);
      if (reg[EAX] > 640) {
        reg[EAX] = 500;
        JUMP_OUT(RANDOM_CHANCE);
      }
    }
    guest_sub(reg[EAX], 1, 4);
    if (reg[EAX] > 1) {
      reg[EAX] = 20;
      JUMP_OUT(RANDOM_CHANCE);
    }
    CALL_OUT(PLAYER_BYTE_C91_OPPONENT, 0x00411F24u);
  case 0x00411f24:  // made-up resume point: by the opponent's round wins
    if (guest_logic(reg[EAX], 4) == 0) {
      reg[EAX] = 100;
      JUMP_OUT(RANDOM_CHANCE);
    }
    reg[EAX] = DECIDE_CHANCES;
    JUMP_OUT(RANDOM_CHANCE_BY_LEVEL);

  // ==== fighter_become_random_kind: a random kind with a loaded bank slot ====
  // script_reg = script number. EDX holds the kind searched, ECX (saved) the
  // tries.
  case 0x00411f70:
    guest_push32(reg[ECX]);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x00411F71u);
  case 0x00411f71:  // made-up resume point: the first kind to try
    reg[EDX] = guest_dec(reg[EAX], 4);
    reg[ECX] = KIND_SEARCH_TRIES;
    [[fallthrough]];
  case 0x00411f72:  // made-up resume point: one slot a pass
    reg[EAX] = reg[EDX];
    CALL_OUT(SLOT_BANK_BASE, 0x00411F73u);
  case 0x00411f73:  // made-up resume point: a loaded slot ends the search
    if (guest_logic(reg[EAX], 4) != 0) {
      reg[EAX] = reg[EDX];
    } else {
      reg[EDX] = guest_inc(reg[EDX], 4);
      if (reg[EDX] > 6) reg[EDX] = 0;
      reg[ECX] = guest_dec(reg[ECX], 4);
      if (reg[ECX] != 0) GOTO_ENTRY(0x00411F72u);
      reg[EAX] = ds_read32(reg[EDI] + 0x48);  // none loaded: the kind stays
    }
    reg[ECX] = guest_pop32();
    [[fallthrough]];

  // ==== fighter_become_kind: EAX = kind, script_reg = script number ====
  case 0x00411f8f:
    ds_write32(reg[EDI] + 0x48, reg[EAX]);
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x20u, 2));
    CALL_OUT(RESTORE_KIND_PALETTE, 0x00411F90u);
  case 0x00411f90:  // made-up resume point: the script of the new kind
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00411F91u);
  case 0x00411f91:  // made-up resume point: its first image
    CALL_OUT(SCRIPT_STEP, 0x00411F92u);
  case 0x00411f92:  // made-up resume point: the chain's images
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x00411F93u);
  case 0x00411f93:  // made-up resume point: onto the floor
    reg[EDI] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x00411F94u);
  case 0x00411f94:  // made-up resume point: the ground line, a tail jump
    JUMP_OUT(STORE_GROUND_Y);

  // ==== fighter_change_kind_random: EBX = ticks per image; EBP-stack routine ====
  case 0x00411fb8:
    guest_push32(reg[ECX]);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x00411FB9u);
  case 0x00411fb9:  // made-up resume point: the first kind to try
    reg[EDX] = guest_dec(reg[EAX], 4);
    reg[ECX] = KIND_SEARCH_TRIES;
    [[fallthrough]];
  case 0x00411fba:  // made-up resume point: one slot a pass
    reg[EAX] = reg[EDX];
    CALL_OUT(SLOT_BANK_BASE, 0x00411FBBu);
  case 0x00411fbb:  // made-up resume point: a loaded slot ends the search
    if (guest_logic(reg[EAX], 4) != 0) {
      reg[EAX] = reg[EDX];
    } else {
      reg[EDX] = guest_inc(reg[EDX], 4);
      if (reg[EDX] > 6) reg[EDX] = 0;
      reg[ECX] = guest_dec(reg[ECX], 4);
      if (reg[ECX] != 0) GOTO_ENTRY(0x00411FBAu);
      reg[EAX] = ds_read32(reg[EDI] + 0x48);  // none loaded: the kind stays
    }
    reg[ECX] = guest_pop32();
    [[fallthrough]];

  // ==== fighter_morph_to_kind: EAX = kind, EBX = ticks per image; EBP-stack routine ====
  // The morph into kind k is script k + 7 of the kind that morphs.
  case 0x00411fd7:
    guest_push32(reg[EBX]);
    guest_push32(reg[EAX]);
    guest_sub(ds_read8(GAME_MODE), END_GAME_MODE, 1);
    if (ds_read8(GAME_MODE) == END_GAME_MODE) GOTO_ENTRY(0x00411FD8u);
    set_low8(ECX, MORPH_SOUND);
    CALL_OUT(SOUND_REQUEST_CL, 0x00411FD8u);
  case 0x00411fd8:  // made-up resume point: the morph script of the old kind
    ds_write16(reg[ESI] + 0x40, MORPH_ACTION);
    ds_write32(SCRIPT_REG, guest_add(stack_read32(0), 7, 4));
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00411FD9u);
  case 0x00411fd9:  // made-up resume point: the new kind, the whole script
    ds_write32(reg[EDI] + 0x48, guest_pop32());
    reg[EAX] = guest_pop32();
    EBP_CALL_OUT(SCRIPT_RUN, 0x00411FDAu);
  case 0x00411fda:  // made-up resume point: the new kind's stance
    CALL_OUT(FIGHTER_START_STANCE, 0x00411FDBu);
  case 0x00411fdb:  // made-up resume point: its first image
    CALL_OUT(SCRIPT_STEP, 0x00411FDCu);
  case 0x00411fdc:  // made-up resume point: the chain's images
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x00411FDDu);
  case 0x00411fdd:  // made-up resume point: onto the floor
    reg[EDI] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x00411FDEu);
  case 0x00411fde:  // made-up resume point: the ground line
    CALL_OUT(STORE_GROUND_Y, 0x00411FDFu);
  case 0x00411fdf:  // made-up resume point: one tick
    SLEEP(1, 0x00411FE0u);
  case 0x00411fe0:  // made-up resume point: the morph is over
    ds_write16(reg[ESI] + 0x40, 0);
    ds_write16(reg[ESI] + 0x20, input_request_count());
    EBP_RET();

  // ==== fighter_morph_back_to_kind8: the morph played backwards; EBP-stack routine ====
  // The action word stays 506h for the callers.
  case 0x00412055:
    set_low8(ECX, MORPH_SOUND);
    CALL_OUT(SOUND_REQUEST_CL, 0x00412056u);
  case 0x00412056:  // made-up resume point: kind 8's script into the old kind
    ds_write16(reg[ESI] + 0x40, MORPH_ACTION);
    reg[EAX] = ds_read32(reg[EDI] + 0x48);
    reg[ECX] = reg[EAX];
    ds_write32(reg[EDI] + 0x48, 8);
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 7, 4));
    guest_push32(reg[ECX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412057u);
  case 0x00412057: {  // made-up resume point: the palette of the third dword's first image
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    const uint32_t image_list = ds_read32(ds_read32(SCRIPT_REG));
    reg[EAX] = ds_read32(ds_read32(image_list) + 0x0C);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE_MARKED, 0x00412058u);
  }
  case 0x00412058:  // made-up resume point: at the fifth dword; kind 7 moves down
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    reg[ECX] = guest_pop32();
    guest_sub(reg[ECX], 7, 4);
    if (reg[ECX] != 7) GOTO_ENTRY(0x00412059u);
    reg[EAX] = 0;
    reg[EBX] = 18;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x00412059u);
  case 0x00412059:  // made-up resume point: the fifth, fourth and third images
    EBP_CALL(SCRIPT_STEP_BACK_TWO, 0x0041205Au);
  case 0x0041205a:  // made-up resume point: the fourth
    EBP_CALL(SCRIPT_STEP_BACK_TWO, 0x0041205Bu);
  case 0x0041205b:  // made-up resume point: the third
    EBP_CALL(SCRIPT_STEP_BACK_TWO, 0x0041205Cu);
  case 0x0041205c:  // made-up resume point: kind 8's own palette
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041205Du);
  case 0x0041205d:  // made-up resume point: onto the floor
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x0041205Eu);
  case 0x0041205e:  // made-up resume point: the ground line
    CALL_OUT(STORE_GROUND_Y, 0x0041205Fu);
  case 0x0041205f:  // made-up resume point: done
    EBP_RET();

  // ==== script_step_back_two: one image, the pointer two dwords back, 4 ticks ====
  case 0x004120e8:
    CALL_OUT(SCRIPT_STEP, 0x004120E9u);
  case 0x004120e9:  // made-up resume point: back and sleep
    ds_write32(SCRIPT_REG, guest_sub(ds_read32(SCRIPT_REG), 8, 4));
    SLEEP(4, 0x004120EAu);
  case 0x004120ea:  // made-up resume point: after the sleep
    EBP_RET();

  // ==== ai_approach_then_stand: toward to 76 pixels, two stands of 64 ticks ====
  case 0x00412104:
    ds_write32(AUX_REG_5C, 76);
    reg[EAX] = WALK_TOWARD_SPEED;
    EBP_CALL(WALK_TOWARD_UNTIL_NEAR, 0x00412105u);
  case 0x00412105:  // made-up resume point: the first stand
    ds_write32(AUX_REG_5C, 64);
    EBP_CALL(FIGHTER_STAND_TICKS, AI_APPROACH_SECOND_STAND);
  case 0x0041213b:
    ds_write32(AUX_REG_5C, 64);
    EBP_CALL(FIGHTER_STAND_TICKS, 0x0041213Cu);
  case 0x0041213c:  // made-up resume point: decide again as kind 8
    JUMP_OUT(SHAPESHIFTER_KIND8_DECIDE);

  // ==== ai_stand_then_approach ====
  case 0x00412174:
    ds_write32(AUX_REG_5C, 64);
    EBP_CALL(FIGHTER_STAND_TICKS, 0x00412175u);
  case 0x00412175:  // made-up resume point: then the approach
    GOTO_ENTRY(AI_APPROACH_THEN_STAND);

  // ==== fighter_walk_setup: script_reg = walk script number ====
  case 0x00412192:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x00412193u);
  case 0x00412193:  // made-up resume point: the walk script
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412194u);
  case 0x00412194:  // made-up resume point: 4 ticks per image, a tail jump
    reg[EAX] = 4;
    JUMP_OUT(SCRIPT_SET_DELAY);

  // ==== walk_distance_from_here: EAX = speed away, aux_reg_5c = distance ====
  case 0x004121a6:
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(AUX_REG_5C));
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004121A7u);
  case 0x004121a7:  // made-up resume point: the start x
    ds_write32(AUX_REG_5C, guest_pop32());
    CALL_OUT(OBJECT_ANCHOR_XY, 0x004121A8u);
  case 0x004121a8:  // made-up resume point: the walk with its distance test
    ds_write16(reg[ESI] + 0x5C, reg[ECX]);
    reg[EAX] = guest_pop32();
    reg[EBX] = TEST_WALKED_DISTANCE;
    GOTO_ENTRY(WALK_UNTIL);

  // ==== walk_until_opponent_near: EAX = speed away, aux_reg_5c = distance ====
  case 0x004121c9:
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(AUX_REG_5C));
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004121CAu);
  case 0x004121ca:  // made-up resume point: the walk with its nearness test
    ds_write32(AUX_REG_5C, guest_pop32());
    reg[EAX] = guest_pop32();
    reg[EBX] = TEST_OPPONENT_NEAR;
    [[fallthrough]];

  // ==== walk_until: EAX = speed away, EBX = end test; EBP-stack routine ====
  // The end test waits on the EBP stack while the walk runs.
  case 0x004121e1:
    ebp_push(reg[EBX]);
    ds_write32(reg[ESI] + 0x58, reg[EAX]);
    ds_write32(SCRIPT_REG, 2);
    CALL_ENTRY(FIGHTER_WALK_SETUP, 0x004121E2u);
  case 0x004121e2:  // made-up resume point: one step
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x004121E3u);
  case 0x004121e3:  // made-up resume point: seven eighths of (x speed + speed away)
    reg[EAX] = ds_read32(reg[ESI] + 0x58);
    if (carry()) reg[EAX] = guest_neg(reg[EAX], 4);
    seven_eighths(guest_add(reg[EAX], ds_read32(reg[EDI] + 0x08), 4));
    CALL_OUT(PLAYER_SET_WALK_VELOCITY, 0x004121E4u);
  case 0x004121e4:  // made-up resume point: the tick
    SLEEP(1, 0x004121E5u);
  case 0x004121e5:  // made-up resume point: after the sleep
    CALL_OUT(SHAPESHIFTER_REACT, 0x004121E6u);
  case 0x004121e6:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x004121E7u);
  case 0x004121e7:  // made-up resume point: blocked, or the end test
    if (guest_logic(ds_read32(reg[EDI] + 0x08), 4) == 0) GOTO_ENTRY(0x004121E9u);
    reg[EAX] = ss_read32(reg[EBP]);
    CALL_ENTRY(reg[EAX], 0x004121E8u);
  case 0x004121e8:  // made-up resume point: after the end test
    if (!carry()) GOTO_ENTRY(0x004121E2u);
    [[fallthrough]];
  case 0x004121e9:  // made-up resume point: the end; the fighter keeps walking
    reg[EAX] = ebp_pop();
    EBP_RET();

  // ==== test_opponent_near: CF = 1 when the opponent is within aux_reg_5c ====
  case 0x00412250:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00412251u);
  case 0x00412251:  // made-up resume point: after opponent_distance_x
    set_carry(ds_read32(AUX_REG_5C) >= reg[ECX] ? 1u : 0u);
    GUEST_RET(0);

  // ==== test_walked_distance: CF = 1 at aux_reg_5c pixels from the start x ====
  case 0x00412261:
    ds_write32(ENGINE_TEMP_44, ds_read16(reg[ESI] + 0x5C));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00412262u);
  case 0x00412262:  // made-up resume point: either direction
    reg[ECX] = absolute(guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_44), 4));
    set_carry(reg[ECX] >= ds_read32(AUX_REG_5C) ? 1u : 0u);
    GUEST_RET(0);

  // ==== walk_toward_until_near: EAX = speed toward, aux_reg_5c = distance ====
  case 0x00412284:
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(AUX_REG_5C));
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00412285u);
  case 0x00412285:  // made-up resume point: the walk script 1
    ds_write32(AUX_REG_5C, guest_pop32());
    ds_write32(reg[ESI] + 0x58, guest_pop32());
    ds_write32(SCRIPT_REG, 1);
    CALL_ENTRY(FIGHTER_WALK_SETUP, 0x00412286u);
  case 0x00412286:  // made-up resume point: one step
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00412287u);
  case 0x00412287:  // made-up resume point: seven eighths of (x speed + speed toward)
    reg[EAX] = ds_read32(reg[ESI] + 0x58);
    if (!carry()) reg[EAX] = guest_neg(reg[EAX], 4);
    seven_eighths(guest_add(reg[EAX], ds_read32(reg[EDI] + 0x08), 4));
    CALL_OUT(PLAYER_SET_WALK_VELOCITY, 0x00412288u);
  case 0x00412288:  // made-up resume point: the tick
    SLEEP(1, 0x00412289u);
  case 0x00412289:  // made-up resume point: after the sleep
    CALL_OUT(SHAPESHIFTER_REACT, 0x0041228Au);
  case 0x0041228a:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x0041228Bu);
  case 0x0041228b:  // made-up resume point: a blocked walk stops
    if (guest_logic(ds_read32(reg[EDI] + 0x08), 4) == 0) CALL_OUT(OBJECT_STOP, 0x0041228Du);
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041228Cu);
  case 0x0041228c:  // made-up resume point: near enough ends the walk, still walking
    guest_sub(reg[ECX], ds_read32(AUX_REG_5C), 4);
    if (reg[ECX] <= ds_read32(AUX_REG_5C)) EBP_RET();
    GOTO_ENTRY(0x00412286u);
  case 0x0041228d:  // made-up resume point: after object_stop
    EBP_RET();

  // ==== fighter_slide_to_stop: seven eighths a tick until 4CCBh; EBP-stack routine ====
  case 0x00412304:
    SLEEP(1, 0x00412305u);
  case 0x00412305:  // made-up resume point: after the sleep
    CALL_OUT(SHAPESHIFTER_REACT, 0x00412306u);
  case 0x00412306:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x00412307u);
  case 0x00412307: {  // made-up resume point: slow enough stops
    const uint32_t v = ds_read32(reg[EDI] + 0x08);
    reg[EAX] = absolute(v);
    guest_sub(reg[EAX], 0x4CCBu, 4);
    if (reg[EAX] <= 0x4CCBu) CALL_OUT(OBJECT_STOP, 0x00412309u);
    seven_eighths(v);
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00412308u);
  }
  case 0x00412308:  // made-up resume point: the next tick
    GOTO_ENTRY(FIGHTER_SLIDE_TO_STOP);
  case 0x00412309:  // made-up resume point: after object_stop
    EBP_RET();

  // ==== fighter_stand_ticks: aux_reg_5c ticks in the stance; EBP-stack routine ====
  case 0x00412344:
    CALL_OUT(FIGHTER_START_STANCE, 0x00412345u);
  case 0x00412345:  // made-up resume point: one tick
    SLEEP(1, 0x00412346u);
  case 0x00412346:  // made-up resume point: after the sleep
    CALL_OUT(SHAPESHIFTER_REACT, 0x00412347u);
  case 0x00412347:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x00412348u);
  case 0x00412348:  // made-up resume point: count the tick
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00412345u);
    EBP_RET();

  // ==== reaction_air_hit: EAX kept for the caller ====
  case 0x0041236b:
    guest_push32(reg[EAX]);
    ds_write32(ENGINE_TEMP_4C, 1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041236Cu);
  case 0x0041236c:  // made-up resume point: on the ground it returns
    CALL_ENTRY(FIGHTER_CLEARLY_AIRBORNE, 0x0041236Du);
  case 0x0041236d:  // made-up resume point: after the airborne test
    reg[EAX] = guest_pop32();
    if (!carry()) GUEST_RET(0);
    ds_write8(reg[ESI] + 0x56, guest_inc(ds_read8(reg[ESI] + 0x56), 1));
    guest_sub(ds_read8(reg[ESI] + 0x56), 2, 1);
    if (ds_read8(reg[ESI] + 0x56) < 2) GOTO_ENTRY(0x0041236Eu);
    reg[EDX] = EDGE_THROW_VICTIM;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041236Eu);
  case 0x0041236e:  // made-up resume point: the knock-back fall
    ds_write32(SCRIPT_REG, 0x0Fu);
    JUMP_OUT(KNOCKDOWN_FALL);

  // ==== reaction_retreat_to_idle ====
  case 0x004123a2:
    reg[EAX] = RETREAT_SPEED;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x004123A3u);
  case 0x004123a3:  // made-up resume point: script 13h
    ds_write32(SCRIPT_REG, 0x13u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004123A4u);
  case 0x004123a4:  // made-up resume point: at 4 ticks per image
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004123A5u);
  case 0x004123a5:  // made-up resume point: after the retreat
    JUMP_OUT(FIGHTER_IDLE);

  // ==== fighter_fall_and_lie: script 0Fh in two parts, then still ====
  case 0x004123d4:
    ds_write32(SCRIPT_REG, 0x0Fu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004123D5u);
  case 0x004123d5:  // made-up resume point: the first part
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004123D6u);
  case 0x004123d6:  // made-up resume point: the sound
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x004123D7u);
  case 0x004123d7:  // made-up resume point: the rest
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004123D8u);
  case 0x004123d8:  // made-up resume point: still
    CALL_OUT(OBJECT_STOP, 0x004123D9u);
  case 0x004123d9:  // made-up resume point: for ever
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== reaction_shake_knockdown ====
  case 0x0041241a:
    reg[EAX] = 0x11u;
    CALL_OUT(SOUND_EFFECT, 0x0041241Bu);
  case 0x0041241b:  // made-up resume point: the shake
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041241Cu);
  case 0x0041241c:  // made-up resume point: the knock-back fall
    ds_write32(SCRIPT_REG, 0x0Fu);
    JUMP_OUT(KNOCKDOWN_FALL);

  // ==== reaction_sound_retreat ====
  case 0x00412442:
    CALL_OUT(SOUND_EFFECT_OPPONENT_KIND_A, 0x00412443u);
  case 0x00412443:  // made-up resume point: the retreat
    reg[EAX] = RETREAT_SPEED;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00412444u);
  case 0x00412444:  // made-up resume point: script 13h
    ds_write32(SCRIPT_REG, 0x13u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412445u);
  case 0x00412445:  // made-up resume point: at 4 ticks per image
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00412446u);
  case 0x00412446:  // made-up resume point: after the retreat
    JUMP_OUT(FIGHTER_IDLE);

  // ==== shapeshifter_hit_reaction: the third hit in a row changes the form ====
  case 0x00412479:
    reg[EAX] = 0xCCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041247Au);
  case 0x0041247a:  // made-up resume point: count the hit
    ds_write8(reg[ESI] + 0x56, guest_inc(ds_read8(reg[ESI] + 0x56), 1));
    guest_sub(ds_read8(reg[ESI] + 0x56), 2, 1);
    if (ds_read8(reg[ESI] + 0x56) > 2) GOTO_ENTRY(0x0041247Du);
    ds_write32(SCRIPT_REG, 0x13u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041247Bu);
  case 0x0041247b:  // made-up resume point: script 13h
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041247Cu);
  case 0x0041247c:  // made-up resume point: after the script
    JUMP_OUT(FIGHTER_IDLE);
  case 0x0041247d:  // made-up resume point: kind 7 or any kind
    reg[EAX] = 400;
    CALL_OUT(RANDOM_CHANCE, 0x0041247Eu);
  case 0x0041247e:  // made-up resume point: after the draw
    if (!carry()) GOTO_ENTRY(0x00412480u);
    reg[EAX] = 7;
    ds_write32(SCRIPT_REG, 0x0Fu);
    CALL_ENTRY(FIGHTER_BECOME_KIND, 0x0041247Fu);
  case 0x0041247f:  // made-up resume point: the kind-7 throw
    JUMP_OUT(KIND7_HOLD_THROW);
  case 0x00412480:  // made-up resume point: a kind 0 to 6, no bank test
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x00412481u);
  case 0x00412481:  // made-up resume point: script 35h of that kind
    reg[EAX] = guest_dec(reg[EAX], 4);
    ds_write32(SCRIPT_REG, 0x35u);
    CALL_ENTRY(FIGHTER_BECOME_KIND, 0x00412482u);
  case 0x00412482:  // made-up resume point: after the change
    JUMP_OUT(CHECK_NEAR_SCREEN_EDGE);

  // ==== shapeshifter_random_form: kind 1..5 with script 2Eh ====
  case 0x004124f8:
    reg[EAX] = 5;
    CALL_OUT(RANDOM_RANGE, 0x004124F9u);
  case 0x004124f9:  // made-up resume point: the change
    ds_write32(SCRIPT_REG, 0x2Eu);
    CALL_ENTRY(FIGHTER_BECOME_KIND, 0x004124FAu);
  case 0x004124fa:  // made-up resume point: after the change
    JUMP_OUT(HIT_REACTION_SCRIPT_46_BODY);

  // ==== reaction_heavy_knockback ====
  case 0x00412516:
    reg[EAX] = 0x11u;
    CALL_OUT(SOUND_EFFECT, 0x00412517u);
  case 0x00412517:  // made-up resume point: the shake
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x00412518u);
  case 0x00412518:  // made-up resume point: pushed away at 4.8 pixels per tick
    reg[EAX] = 0x4CCCCu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00412519u);
  case 0x00412519:  // made-up resume point: script 0Fh
    ds_write32(SCRIPT_REG, 0x0Fu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041251Au);
  case 0x0041251a:  // made-up resume point: on the ground line
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041251Bu);
  case 0x0041251b:  // made-up resume point: the first part
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041251Cu);
  case 0x0041251c:  // made-up resume point: the sound
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041251Du);
  case 0x0041251d:  // made-up resume point: still
    CALL_OUT(OBJECT_STOP, 0x0041251Eu);
  case 0x0041251e:  // made-up resume point: the second part
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041251Fu);
  case 0x0041251f:  // made-up resume point: 32 ticks down
    SLEEP(32, 0x00412520u);
  case 0x00412520:  // made-up resume point: after the sleep
    JUMP_OUT(FIGHTER_REACTION_5115E4);

  // ==== reaction_sound_then_retreat ====
  case 0x0041258e:
    CALL_OUT(SOUND_RANDOM_4_FROM_0, FIGHTER_RETREAT);

  // ==== fighter_retreat: a retreat, then a slide to a stop ====
  case 0x00412593:
    reg[EAX] = RETREAT_SPEED;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00412594u);
  case 0x00412594:  // made-up resume point: script 13h
    ds_write32(SCRIPT_REG, 0x13u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412595u);
  case 0x00412595:  // made-up resume point: at 4 ticks per image
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00412596u);
  case 0x00412596:  // made-up resume point: after the retreat
    // The pointer stood past the end marker: the last image shows once more.
    ds_write32(SCRIPT_REG, guest_sub(ds_read32(SCRIPT_REG), 8, 4));
    EBP_CALL(FIGHTER_SLIDE_TO_STOP, 0x00412597u);
  case 0x00412597:  // made-up resume point: after the slide
    JUMP_OUT(FIGHTER_IDLE);

  // ==== reaction_retreat_stop ====
  case 0x004125e0:
    reg[EAX] = RETREAT_SPEED;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x004125E1u);
  case 0x004125e1:  // made-up resume point: script 13h
    ds_write32(SCRIPT_REG, 0x13u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004125E2u);
  case 0x004125e2:  // made-up resume point: at 4 ticks per image
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004125E3u);
  case 0x004125e3:  // made-up resume point: after the retreat
    CALL_OUT(OBJECT_STOP, 0x004125E4u);
  case 0x004125e4:  // made-up resume point: after object_stop
    JUMP_OUT(FIGHTER_IDLE);

  // ==== reaction_thrown_up: a shake, sparks, a rise and fall ====
  case 0x00412614:
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x00412615u);
  case 0x00412615:  // made-up resume point: the particle process 2003h
    reg[EDX] = EFFECT_IMPACT_SPARKS;
    reg[EBX] = 0x2003u;
    CALL_OUT(PROCESS_CREATE, 0x00412616u);
  case 0x00412616:  // made-up resume point: the sound
    reg[EAX] = 0x11u;
    CALL_OUT(SOUND_EFFECT, 0x00412617u);
  case 0x00412617:  // made-up resume point: pushed away at 1.6 pixels per tick
    reg[EAX] = 0x19999u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00412618u);
  case 0x00412618:  // made-up resume point: script 0Fh
    ds_write32(SCRIPT_REG, 0x0Fu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412619u);
  case 0x00412619:  // made-up resume point: the rise and fall
    // EAX is not set: the script address's low word is the ticks per image.
    reg[EBX] = 0xFFF6A000u;
    ds_write32(AUX_REG_58, 0x4B00u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041261Au);
  case 0x0041261a:  // made-up resume point: landed: a shake
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041261Bu);
  case 0x0041261b:  // made-up resume point: the sound
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041261Cu);
  case 0x0041261c:  // made-up resume point: the rest of the script, two dwords on
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041261Du);
  case 0x0041261d:  // made-up resume point: after the script
    JUMP_OUT(FIGHTER_REACTION_5115E4);

  // ==== fighter_clearly_airborne: CF = 1 with a y speed or 4 pixels off the ground ====
  case 0x004126b1:
    if (guest_logic(ds_read32(reg[EDI] + 0x0C), 4) != 0) {
      set_carry(1);
      GUEST_RET(0);
    }
    reg[EBX] = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[ESI] + 0x42)));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x004126B2u);
  case 0x004126b2:  // made-up resume point: the distance from the ground line
    reg[EDX] = absolute(guest_sub(reg[EDX], reg[EBX], 4));
    set_carry(reg[EDX] > 3 ? 1u : 0u);
    GUEST_RET(0);

  // ==== ai_level_chance: the level's chance from 0050BDBAh ====
  case 0x004126d2:
    reg[EAX] = LEVEL_CHANCES;
    JUMP_OUT(RANDOM_CHANCE_BY_LEVEL);

  // ==== opponent_farther_than: CF = 1 when the distance is above EAX ====
  case 0x004126dc:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004126DDu);
  case 0x004126dd:  // made-up resume point: CMP EAX,ECX
    guest_sub(reg[EAX], reg[ECX], 4);
    GUEST_RET(0);

  // ==== fighter_morph_back_and_dispatch: process restart; the winner's routine ====
  case 0x004126e9:
    EBP_CALL(FIGHTER_MORPH_BACK_TO_KIND8, 0x004126EAu);
  case 0x004126ea:  // made-up resume point: script 6
    ds_write32(SCRIPT_REG, 6);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004126EBu);
  case 0x004126eb:  // made-up resume point: its first image
    CALL_OUT(SCRIPT_STEP, 0x004126ECu);
  case 0x004126ec:  // made-up resume point: 8 ticks
    SLEEP(8, 0x004126EDu);
  case 0x004126ed:  // made-up resume point: after the sleep
    JUMP_OUT(FIGHTER_DISPATCH_BY_KIND);

TRANSLATED_UNIT_END
