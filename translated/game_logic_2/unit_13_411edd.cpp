// Unit 13: guest 00411EDDh-00413499h (game logic, second part).
//
// The whole range:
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
// - The ending: the two picture pages of the winner's character, the common
//   ending with the parade of kinds 0 to 6, the kind-7 act and the credits
//   roll with its rising lines and their reaper (0041271Ch-00412DB8h).
// - The final victory: the white flashes, the shape-shifter's defeat with
//   its trembling, the released figures, the backdrop flicker and the
//   vanishing effect (00412DB8h-00413299h).
// - The text message process, the falling portraits screen and the sound
//   sequence process, whose loop unit 14 continues at 00413475h
//   (00413299h-00413499h).
//
// Kept sound where the guest would not be: the common ending restarts the
// kind-7 fighter's process only when it was created, and the final victory
// restarts a process 1002h only when one exists.
//
// The kind search of the random kind changes relies on a loaded bank slot
// among 0 to 6; after seven slots without one it keeps the fighter's kind.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Guest variables ------------------------------------------------------------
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

// ---- Endings, credits, final victory, portraits (0041271Ch-00413499h) ----------------
constexpr uint32_t OBJECT_DESC_PTR = ENGINE_TEMP_60;
constexpr uint32_t WHITE = 0x7FFFu;
constexpr uint32_t CREDIT_RISE_SPEED = 0xFFFF3800u;  // -0.78 pixel per tick
constexpr int16_t CREDIT_TOP = -12;
constexpr int16_t PORTRAIT_BOTTOM = 198;
constexpr uint32_t PORTRAIT_FALL_SPEED = 0x25800u;   // 2.34 pixels per tick
constexpr uint32_t PORTRAIT_ROW_STEP = 0x00390000u;  // 57 pixels down
constexpr uint32_t PORTRAIT_SECOND_COLUMN = 0x10Au;  // x 270 beside x 4

// Game data of the endings and credits.
constexpr uint32_t PAGE0_SCENES = 0x0050BDD0u, PAGE1_SCENES = 0x0050BDF0u;
constexpr uint32_t PAGE0_TEXTS = 0x0050CC60u, PAGE1_TEXTS = 0x0050CC80u;
constexpr uint32_t PAGE_POSITIONS = 0x0050CCA0u, PAGE_PICTURES = 0x0050CCD8u;
constexpr uint32_t FIRST_LINE = 0x0050D092u, PARADE_LINES = 0x0050D0B6u;
constexpr uint32_t LINE_DESCRIPTOR = 0x0050D17Cu;
constexpr uint32_t KIND7_TEXT_1 = 0x0050D198u, KIND7_TEXT_2 = 0x0050D1D8u, KIND7_TEXT_3 = 0x0050D21Cu;
constexpr uint32_t CREDITS_1 = 0x0050CD10u, CREDITS_2 = 0x0050CE33u, CREDITS_3 = 0x0050CFAFu;
constexpr uint32_t PARADE_SPEEDS = 0x0050D250u;
constexpr uint32_t MESSAGE_TEXT_1 = 0x0050D26Cu, MESSAGE_TEXT_2 = 0x0050D27Au;
constexpr uint32_t MESSAGE_CYCLE_DATA = 0x0050D288u, PORTRAIT_CYCLE_DATA = 0x0050D292u;
constexpr uint32_t PORTRAIT_SCENE = 0x005008F4u, PORTRAIT_DESC = 0x0050D29Cu, PORTRAIT_HEADERS = PORTRAIT_IMAGES;
constexpr uint32_t FIRST_EFFECT_LIST = 0x0050D2ACu, EFFECT_LISTS = 0x0050D338u;

// Routines of this unit.
constexpr uint32_t FIGHTER_FALL_AND_LIE = 0x004123D4u;
constexpr uint32_t FIGHTER_MORPH_BACK_AND_DISPATCH = 0x004126E9u;
constexpr uint32_t ENDING_PICTURE_POSITION = 0x00412872u;
constexpr uint32_t ENDING_FADE_OUT_PAGE = 0x0041288Du;
constexpr uint32_t ENDING_DRAW_PICTURE = 0x004128BBu;
constexpr uint32_t ENDING_FADE_IN_PAGE = 0x004128D7u;
constexpr uint32_t ENDING_SHOW_SCENE = 0x0041290Fu;
constexpr uint32_t ENDING_RUN_TEXTS = 0x00412922u;
constexpr uint32_t COMMON_ENDING = 0x00412947u;
constexpr uint32_t CREDITS_SCROLL_TEXTS = 0x00412BFCu;
constexpr uint32_t CREDITS_SHOW_LINE = 0x00412C2Bu;
constexpr uint32_t CREDITS_RISE_NEW_TEXTS = 0x00412C5Bu;
constexpr uint32_t CREDITS_TEXT_REAPER = 0x00412C9Au;
constexpr uint32_t ENDING_PARADE_FIGHTER = 0x00412CCEu;
constexpr uint32_t ENDING_PARADE_ENTRANCE = 0x00412D3Du;
constexpr uint32_t FLASH_SCREEN_WHITE = 0x00412ED4u;
constexpr uint32_t SHAPESHIFTER_DEFEAT_SHAKE = 0x00412F25u;
constexpr uint32_t RELEASE_FIGURES = 0x00412FB5u;
constexpr uint32_t RELEASED_FIGURE_RIGHT = 0x00413013u;
constexpr uint32_t RELEASED_FIGURE_LEFT = 0x0041301Au;
constexpr uint32_t RELEASED_FIGURE_MAKE = 0x0041314Du;
constexpr uint32_t RESTORE_PALETTE_FORCED = 0x004131A5u;
constexpr uint32_t BACKDROP_FLICKER = 0x004131AFu;
constexpr uint32_t SET_BACKDROP_AND_WAIT = 0x004131D0u;
constexpr uint32_t FIGURE_VANISH = 0x004131E6u;
constexpr uint32_t PORTRAIT_RAIN = 0x00413349u;
constexpr uint32_t PORTRAIT_DROP = 0x0041340Bu;
constexpr uint32_t SOUND_SEQUENCE_CHOICE = 0x00413475u;

// Routines of other units used by the endings and the final victory.
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u;
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t PROCESS_1002_RESUME = 0x00404F52u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t FIGHTER_PROCESS_START_P1 = 0x0040791Du;
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t PLAYER1_FIGHTER_CREATE = 0x00409E22u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;
constexpr uint32_t SCENE_START_INDEXED = 0x0040CF63u;
constexpr uint32_t DRAW_PICTURE = 0x0040EC4Cu;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t PLAY_EFFECT_LIST = 0x0041349Bu;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t BUILD_OBJECTS_50EFEC = 0x00418D63u;
constexpr uint32_t START_FADE_PROCESS_4275F2 = 0x0041916Bu;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t DELETE_TAG_3001 = 0x00419216u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_RUN_COUNTED = 0x00419608u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t CLIP_WINDOW_RESET = 0x00419D2Fu;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t OBJECT_DELETE_D = 0x00419F84u;
constexpr uint32_t PALETTE_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;
constexpr uint32_t FADE_PALETTES_5122B8 = 0x004273EEu;
constexpr uint32_t FADE_PALETTES_512302 = 0x00427437u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;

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

  // ==== reaction_air_hit: EAX = the continuation on the ground ====
  // Entered from kind 8's hook, which has taken its caller's return address
  // off the stack and handed the routine to go on with in EAX.
  case 0x0041236b:
    guest_push32(reg[EAX]);
    ds_write32(ENGINE_TEMP_4C, 1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041236Cu);
  case 0x0041236c:  // made-up resume point: on the ground it goes on at EAX
    CALL_ENTRY(FIGHTER_CLEARLY_AIRBORNE, 0x0041236Du);
  case 0x0041236d:  // made-up resume point: after the airborne test
    reg[EAX] = guest_pop32();
    if (!carry()) JUMP_OUT(reg[EAX]);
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

  // ==== scene_setup_indexed: the two picture pages of character EAX; EBP-stack routine ====
  case 0x0041271c:
    guest_sub(reg[EAX], 6, 4);
    if (reg[EAX] > 6) EBP_RET();
    ds_write16(reg[ESI] + 0x3C, reg[EAX]);
    CALL_OUT(DISPLAY_INIT, 0x0041271Du);
  case 0x0041271d:  // made-up resume point: page 0's scene
    reg[EAX] = ds_read16(reg[ESI] + 0x3C);
    reg[EBX] = PAGE0_SCENES;
    EBP_CALL(ENDING_SHOW_SCENE, 0x0041271Eu);
  case 0x0041271e:  // made-up resume point: page 0's picture
    ds_write32(AUX_REG_58, 0);
    CALL_ENTRY(ENDING_PICTURE_POSITION, 0x0041271Fu);
  case 0x0041271f:  // made-up resume point: drawn
    reg[EAX] = 0;
    CALL_ENTRY(ENDING_DRAW_PICTURE, 0x00412720u);
  case 0x00412720:  // made-up resume point: page 0 faded down
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x00412721u);
  case 0x00412721:  // made-up resume point: the frame step on
    ds_write8(GAME_RUNNING, 1);
    SLEEP(2, 0x00412722u);
  case 0x00412722:  // made-up resume point: the display lists emptied
    CALL_OUT(DISPLAY_RESET, 0x00412723u);
  case 0x00412723:  // made-up resume point: page 0's texts
    reg[EAX] = ds_read16(reg[ESI] + 0x3C);
    reg[EBX] = PAGE0_TEXTS;
    EBP_CALL(ENDING_RUN_TEXTS, 0x00412724u);
  case 0x00412724:  // made-up resume point: after the texts
    SLEEP(2, 0x00412725u);
  case 0x00412725:  // made-up resume point: the display lists emptied
    CALL_OUT(DISPLAY_RESET, 0x00412726u);
  case 0x00412726:  // made-up resume point: page 0 shown
    EBP_CALL(ENDING_FADE_IN_PAGE, 0x00412727u);
  case 0x00412727:  // made-up resume point: held
    SLEEP(500, 0x00412728u);
  case 0x00412728:  // made-up resume point: page 0 gone
    EBP_CALL(ENDING_FADE_OUT_PAGE, 0x00412729u);
  case 0x00412729:  // made-up resume point: page 1
    CALL_OUT(DISPLAY_INIT, 0x0041272Au);
  case 0x0041272a:  // made-up resume point: page 1's scene
    reg[EAX] = ds_read16(reg[ESI] + 0x3C);
    reg[EBX] = PAGE1_SCENES;
    EBP_CALL(ENDING_SHOW_SCENE, 0x0041272Bu);
  case 0x0041272b:  // made-up resume point: page 1's picture
    ds_write32(AUX_REG_58, 1);
    CALL_ENTRY(ENDING_PICTURE_POSITION, 0x0041272Cu);
  case 0x0041272c:  // made-up resume point: drawn
    reg[EAX] = 1;
    CALL_ENTRY(ENDING_DRAW_PICTURE, 0x0041272Du);
  case 0x0041272d:  // made-up resume point: page 1 faded down
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x0041272Eu);
  case 0x0041272e:  // made-up resume point: the frame step on
    ds_write8(GAME_RUNNING, 1);
    SLEEP(2, 0x0041272Fu);
  case 0x0041272f:  // made-up resume point: the display lists emptied
    CALL_OUT(DISPLAY_RESET, 0x00412730u);
  case 0x00412730:  // made-up resume point: page 1's texts
    reg[EAX] = ds_read16(reg[ESI] + 0x3C);
    reg[EBX] = PAGE1_TEXTS;
    EBP_CALL(ENDING_RUN_TEXTS, 0x00412731u);
  case 0x00412731:  // made-up resume point: after the texts
    SLEEP(2, 0x00412732u);
  case 0x00412732:  // made-up resume point: the display lists emptied
    CALL_OUT(DISPLAY_RESET, 0x00412733u);
  case 0x00412733:  // made-up resume point: page 1 shown
    EBP_CALL(ENDING_FADE_IN_PAGE, 0x00412734u);
  case 0x00412734:  // made-up resume point: held
    SLEEP(500, 0x00412735u);
  case 0x00412735:  // made-up resume point: page 1 gone, then the common ending
    EBP_CALL(ENDING_FADE_OUT_PAGE, COMMON_ENDING);

  // ==== ending_picture_position: aux_reg_58 = page in, position out ====
  case 0x00412872:
    reg[EAX] = PAGE_POSITIONS + ds_read16(reg[ESI] + 0x3C) * 8u + ds_read32(AUX_REG_58) * 4u;
    ds_write32(AUX_REG_58, ds_read32(reg[EAX]));
    GUEST_RET(0);

  // ==== ending_fade_out_page; EBP-stack routine ====
  case 0x0041288d:
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0041288Eu);
  case 0x0041288e:  // made-up resume point: while the fade runs
    SLEEP(16, 0x0041288Fu);
  case 0x0041288f:  // made-up resume point: black
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00412890u);
  case 0x00412890:  // made-up resume point: sounds, display and processes reset
    CALL_OUT(RESET_ROUND_PROCESSES, 0x00412891u);
  case 0x00412891:  // made-up resume point: two ticks
    SLEEP(2, 0x00412892u);
  case 0x00412892:  // made-up resume point: done
    EBP_RET();

  // ==== ending_draw_picture: EAX = page; draw_picture returns to the caller ====
  case 0x004128bb:
    reg[EAX] = ds_read32(PAGE_PICTURES + ds_read16(reg[ESI] + 0x3C) * 8u + reg[EAX] * 4u);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x004128BCu);
  case 0x004128bc:  // made-up resume point: the picture record
    reg[EDI] = reg[EAX];
    reg[EAX] = 0;
    JUMP_OUT(DRAW_PICTURE);

  // ==== ending_fade_in_page; EBP-stack routine ====
  case 0x004128d7:
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x004128D8u);
  case 0x004128d8:  // made-up resume point: one tick
    SLEEP(1, 0x004128D9u);
  case 0x004128d9:  // made-up resume point: buffer A shown, faded up
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_A);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x004128DAu);
  case 0x004128da:  // made-up resume point: while the fade runs
    SLEEP(30, 0x004128DBu);
  case 0x004128db:  // made-up resume point: done
    EBP_RET();

  // ==== ending_show_scene: EAX = character, EBX = table; EBP-stack routine ====
  case 0x0041290f:
    reg[EAX] = ds_read32(reg[EBX] + reg[EAX] * 4u);
    CALL_OUT(START_SCENE, 0x00412910u);
  case 0x00412910:  // made-up resume point: the scenery outside the window goes
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x00412911u);
  case 0x00412911:  // made-up resume point: done
    EBP_RET();

  // ==== ending_run_texts: EAX = character, EBX = table of text lists; EBP-stack routine ====
  case 0x00412922:
    reg[EBX] = ds_read32(reg[EBX] + reg[EAX] * 4u);
    [[fallthrough]];
  case 0x00412923:  // made-up resume point: the next descriptor of the list
    reg[EDI] = ds_read32(reg[EBX]);
    reg[EBX] = guest_add(reg[EBX], 4, 4);
    if (guest_logic(reg[EDI], 4) == 0) EBP_RET();
    guest_push32(reg[EBX]);
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00412924u);
  case 0x00412924:  // made-up resume point: after the descriptor
    reg[EBX] = guest_pop32();
    GOTO_ENTRY(0x00412923u);

  // ==== common_ending: the parade, the shape-shifter, the credits ====
  case 0x00412947:
    ds_write8(GAME_MODE, END_GAME_MODE);
    ds_write8(GAME_RUNNING, 0);
    ds_write32(AUX_REG_5C, 5);
    CALL_OUT(SCENE_START_INDEXED, 0x00412948u);
  case 0x00412948:  // made-up resume point: two ticks
    SLEEP(2, 0x00412949u);
  case 0x00412949:  // made-up resume point: the reaper
    ds_write8(GAME_RUNNING, 1);
    reg[EDX] = CREDITS_TEXT_REAPER;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0041294Au);
  case 0x0041294a:  // made-up resume point: the first line
    reg[EDI] = FIRST_LINE;
    EBP_CALL(CREDITS_SHOW_LINE, 0x0041294Bu);
  case 0x0041294b:  // made-up resume point: its time
    SLEEP(192, 0x0041294Cu);
  case 0x0041294c:  // made-up resume point: the parade's first line
    ds_write16(reg[ESI] + 0x3E, 0);
    reg[EDI] = PARADE_LINES;
    EBP_CALL(CREDITS_SHOW_LINE, 0x0041294Du);
  case 0x0041294d:  // made-up resume point: one parade fighter a pass
    ds_write32(AUX_REG_5C, ds_read16(reg[ESI] + 0x3E));
    reg[EDX] = ENDING_PARADE_FIGHTER;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0041294Eu);
  case 0x0041294e:  // made-up resume point: its entrance
    SLEEP(166, 0x0041294Fu);
  case 0x0041294f:  // made-up resume point: everything stands still
    ds_write8(MOTION_FROZEN, 1);
    SLEEP(80, 0x00412950u);
  case 0x00412950:  // made-up resume point: the next kind
    ds_write8(MOTION_FROZEN, 0);
    ds_write16(reg[ESI] + 0x3E, guest_inc(ds_read16(reg[ESI] + 0x3E), 2));
    guest_sub(ds_read16(reg[ESI] + 0x3E), 7, 2);
    if (ds_read16(reg[ESI] + 0x3E) == 7) GOTO_ENTRY(0x00412951u);
    EBP_CALL(CREDITS_SHOW_LINE, 0x0041294Du);
  case 0x00412951:  // made-up resume point: the parade ends
    SLEEP(150, 0x00412952u);
  case 0x00412952:  // made-up resume point: its processes end
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x00412953u);
  case 0x00412953:  // made-up resume point: fade out
    CALL_OUT(START_FADE_PROCESS_4275F2, 0x00412954u);
  case 0x00412954:  // made-up resume point: while the fade runs
    SLEEP(48, 0x00412955u);
  case 0x00412955:  // made-up resume point: black
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00412956u);
  case 0x00412956:  // made-up resume point: reset
    CALL_OUT(RESET_ROUND_PROCESSES, 0x00412957u);
  case 0x00412957:  // made-up resume point: the shape-shifter's scene
    ds_write8(GAME_RUNNING, 0);
    ds_write32(AUX_REG_5C, 2);
    CALL_OUT(SCENE_START_INDEXED, 0x00412958u);
  case 0x00412958:  // made-up resume point: two ticks
    SLEEP(2, 0x00412959u);
  case 0x00412959:  // made-up resume point: faded up
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x0041295Au);
  case 0x0041295a:  // made-up resume point: while the fade runs
    SLEEP(30, 0x0041295Bu);
  case 0x0041295b:  // made-up resume point: the fade processes end
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0041295Cu);
  case 0x0041295c:  // made-up resume point: player 1's fighter of kind 7
    ds_write32(PLAYER1_KIND, 7);
    ds_write8(FIGHT_ENABLED, 0);
    reg[EDX] = FIGHTER_PROCESS_START_P1;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0041295Du);
  case 0x0041295d:  // made-up resume point: its record kept
    ds_write32(reg[ESI] + 0x24, reg[EAX]);
    SLEEP(80, 0x0041295Eu);
  case 0x0041295e:  // made-up resume point: the first text
    reg[EDI] = KIND7_TEXT_1;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0041295Fu);
  case 0x0041295f:  // made-up resume point: its time
    SLEEP(160, 0x00412960u);
  case 0x00412960:  // made-up resume point: the text goes
    reg[EAX] = 0x3003u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x00412961u);
  case 0x00412961:  // made-up resume point: a pause
    SLEEP(10, 0x00412962u);
  case 0x00412962:  // made-up resume point: the second text
    reg[EDI] = KIND7_TEXT_2;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00412963u);
  case 0x00412963:  // made-up resume point: its time
    SLEEP(208, 0x00412964u);
  case 0x00412964:  // made-up resume point: kind 7 turns into kind 8
    // Only a fighter process that was created is restarted.
    reg[EAX] = ds_read32(reg[ESI] + 0x24);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00412965u);
    reg[EDX] = FIGHTER_MORPH_BACK_AND_DISPATCH;
    CALL_OUT(PROCESS_RESTART, 0x00412965u);
  case 0x00412965:  // made-up resume point: the text goes
    reg[EAX] = 0x3003u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x00412966u);
  case 0x00412966:  // made-up resume point: a pause
    SLEEP(10, 0x00412967u);
  case 0x00412967:  // made-up resume point: the third text
    reg[EDI] = KIND7_TEXT_3;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00412968u);
  case 0x00412968:  // made-up resume point: its time
    SLEEP(192, 0x00412969u);
  case 0x00412969:  // made-up resume point: the act's processes end
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0041296Au);
  case 0x0041296a:  // made-up resume point: fade out
    CALL_OUT(START_FADE_PROCESS_4275F2, 0x0041296Bu);
  case 0x0041296b:  // made-up resume point: while the fade runs
    SLEEP(48, 0x0041296Cu);
  case 0x0041296c:  // made-up resume point: black
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0041296Du);
  case 0x0041296d:  // made-up resume point: reset
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0041296Eu);
  case 0x0041296e:  // made-up resume point: the credits' scene
    ds_write8(GAME_RUNNING, 0);
    ds_write32(AUX_REG_5C, 3);
    CALL_OUT(SCENE_START_INDEXED, 0x0041296Fu);
  case 0x0041296f:  // made-up resume point: two ticks
    SLEEP(2, 0x00412970u);
  case 0x00412970:  // made-up resume point: scrolled, faded up
    ds_write16(SCROLL_Y, 35);
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x00412971u);
  case 0x00412971:  // made-up resume point: while the fade runs
    SLEEP(40, 0x00412972u);
  case 0x00412972:  // made-up resume point: the reaper
    reg[EDX] = CREDITS_TEXT_REAPER;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x00412973u);
  case 0x00412973:  // made-up resume point: the first list
    reg[EAX] = 64;
    reg[EDI] = CREDITS_1;
    EBP_CALL(CREDITS_SCROLL_TEXTS, 0x00412974u);
  case 0x00412974:  // made-up resume point: a pause
    SLEEP(64, 0x00412975u);
  case 0x00412975:  // made-up resume point: the second list
    reg[EAX] = 27;
    reg[EDI] = CREDITS_2;
    EBP_CALL(CREDITS_SCROLL_TEXTS, 0x00412976u);
  case 0x00412976:  // made-up resume point: a pause
    SLEEP(96, 0x00412977u);
  case 0x00412977:  // made-up resume point: the third list
    reg[EAX] = 48;
    reg[EDI] = CREDITS_3;
    EBP_CALL(CREDITS_SCROLL_TEXTS, 0x00412978u);
  case 0x00412978:  // made-up resume point: the last lines rise away
    SLEEP(300, 0x00412979u);
  case 0x00412979:  // made-up resume point: the page's fade-out returns to the caller
    GOTO_ENTRY(ENDING_FADE_OUT_PAGE);

  // ==== credits_scroll_texts: EAX = ticks between lines, EDI = list; EBP-stack routine ====
  case 0x00412bfc:
    ds_write16(reg[ESI] + 0x3C, reg[EAX]);
    [[fallthrough]];
  case 0x00412bfd:  // made-up resume point: the next text of the list
    reg[EAX] = static_cast<uint32_t>(static_cast<int8_t>(ds_read8(reg[EDI])));
    if (guest_logic(reg[EAX], 4) == 0) {
      reg[EDI] = guest_inc(reg[EDI], 4);  // a blank line
      GOTO_ENTRY(0x00412BFEu);
    }
    guest_sub(reg[EAX], 0xFFFFFFFFu, 4);
    if (reg[EAX] == 0xFFFFFFFFu) EBP_RET();
    EBP_CALL(CREDITS_SHOW_LINE, 0x00412BFEu);
  case 0x00412bfe:  // made-up resume point: one period
    SLEEP(ds_read16(reg[ESI] + 0x3C), 0x00412BFDu);

  // ==== credits_show_line: EDI = text; EBP-stack routine, EDI past the text ====
  case 0x00412c2b:
    if (ds_read8(reg[EDI]) == 0) {
      reg[EDI] = guest_inc(reg[EDI], 4);
      EBP_RET();
    }
    guest_push32(reg[EDI]);
    reg[EDI] = LINE_DESCRIPTOR;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00412C2Cu);
  case 0x00412c2c:  // made-up resume point: the text placed by the descriptor's routine
    reg[EDI] = guest_pop32();
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00412C2Du);
  case 0x00412c2d:  // made-up resume point: the new line rises
    CALL_ENTRY(CREDITS_RISE_NEW_TEXTS, 0x00412C2Eu);
  case 0x00412c2e:  // made-up resume point: done
    EBP_RET();

  // ==== credits_rise_new_texts: list C's chain rises at the end of list D ====
  case 0x00412c5b: {
    const uint32_t chain = ds_read32(LIST_C);
    if (guest_logic(chain, 4) == 0) GUEST_RET(0);
    ds_write32(LIST_C, 0);
    for (uint32_t object = chain; object != 0; object = ds_read32(object)) {
      ds_write32(object + 0x0C, CREDIT_RISE_SPEED);
    }
    uint32_t link = LIST_D;
    while (ds_read32(link) != 0) link = ds_read32(link);
    ds_write32(link, chain);
    GUEST_RET(0);
  }

  // ==== credits_text_reaper: process 3001h; lines at y -12 or above go ====
  case 0x00412c9a:
    SLEEP(16, 0x00412C9Bu);
  case 0x00412c9b:  // made-up resume point: the walk of list D
    reg[EAX] = ds_read32(LIST_D);
    [[fallthrough]];
  case 0x00412c9c:  // made-up resume point: one object a pass
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(CREDITS_TEXT_REAPER);
    ds_write32(ENGINE_TEMP_40, ds_read32(reg[EAX]));
    if (static_cast<int16_t>(ds_read16(reg[EAX] + 0x16)) > CREDIT_TOP) {
      reg[EAX] = ds_read32(ENGINE_TEMP_40);
      GOTO_ENTRY(0x00412C9Cu);
    }
    CALL_OUT(OBJECT_DELETE_D, 0x00412C9Du);
  case 0x00412c9d:  // made-up resume point: the next object
    reg[EAX] = ds_read32(ENGINE_TEMP_40);
    GOTO_ENTRY(0x00412C9Cu);

  // ==== ending_parade_fighter: process 3001h, aux_reg_5c = kind ====
  case 0x00412cce:
    reg[EAX] = ds_read32(AUX_REG_5C);
    reg[EDX] = reg[EAX];
    CALL_OUT(LOAD_SLOT_BANKS, 0x00412CCFu);
  case 0x00412ccf:  // made-up resume point: player 1's fighter of the kind
    ds_write32(SCRIPT_REG, 0x12Eu);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(PLAYER1_FIGHTER_CREATE, 0x00412CD0u);
  case 0x00412cd0:  // made-up resume point: facing the other way
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00412CD1u);
  case 0x00412cd1:  // made-up resume point: the kind's sound
    reg[EAX] = KIND_SOUND_CODES;
    CALL_OUT(KIND_TABLE_BYTE, 0x00412CD2u);
  case 0x00412cd2:  // made-up resume point: played in mode 1
    set_low8(ECX, reg[EAX]);
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x00412CD3u);
  case 0x00412cd3:  // made-up resume point: the jump in
    EBP_CALL(ENDING_PARADE_ENTRANCE, 0x00412CD4u);
  case 0x00412cd4:  // made-up resume point: the landing script
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00412CD5u);
  case 0x00412cd5:  // made-up resume point: five ticks
    SLEEP(5, 0x00412CD6u);
  case 0x00412cd6:  // made-up resume point: sound 40h
    set_low8(ECX, 0x40u);
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x00412CD7u);
  case 0x00412cd7:  // made-up resume point: the kind's victory routine
    JUMP_OUT(FIGHTER_DISPATCH_BY_KIND);

  // ==== ending_parade_entrance: a jump in from the side; EBP-stack routine ====
  case 0x00412d3d:
    reg[EAX] = PARADE_SPEEDS;
    CALL_OUT(KIND_TABLE_DWORD, 0x00412D3Eu);
  case 0x00412d3e:  // made-up resume point: the speed, the kind as priority
    ds_write32(reg[EDI] + 0x08, reg[EAX]);
    reg[EAX] = reg[EBX];
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x00412D3Fu);
  case 0x00412d3f:  // made-up resume point: script 0Eh
    ds_write32(SCRIPT_REG, 0x0Eu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412D40u);
  case 0x00412d40:  // made-up resume point: sound 10h
    reg[EAX] = 0x10u;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00412D41u);
  case 0x00412d41:  // made-up resume point: up 7.8 pixels per tick, down again
    reg[EAX] = 3;
    reg[EBX] = 0xFFF83000u;
    ds_write32(AUX_REG_58, 0x6400u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x00412D42u);
  case 0x00412d42:  // made-up resume point: script 29h
    ds_write32(SCRIPT_REG, 0x29u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412D43u);
  case 0x00412d43:  // made-up resume point: sound 19h
    reg[EAX] = 0x19u;
    CALL_OUT(SOUND_EFFECT, 0x00412D44u);
  case 0x00412d44:  // made-up resume point: done
    EBP_RET();

  // ==== flash_backdrop: the final victory's flashes and the shape-shifter's defeat ====
  case 0x00412db8:
    set_low8(ECX, 0);
    CALL_OUT(SOUND_REQUEST_CL, 0x00412DB9u);
  case 0x00412db9:  // made-up resume point: nothing more when flashes are off
    if (ds_read8(FLASH_OFF) != 0) EBP_RET();
    set_low8(ECX, 0xF8u);
    CALL_OUT(SOUND_REQUEST_CL, 0x00412DBAu);
  case 0x00412dba:  // made-up resume point: six flashes
    EBP_CALL(FLASH_SCREEN_WHITE, 0x00412DBBu);
  case 0x00412dbb:  // made-up resume point: sound FFh
    set_low8(ECX, 0xFFu);
    CALL_OUT(SOUND_REQUEST_CL, 0x00412DBCu);
  case 0x00412dbc:  // made-up resume point: which side is the shape-shifter
    reg[EAX] = ds_read32(PLAYER1_PROCESS);
    reg[EDI] = ds_read32(PLAYER1_OBJECT);
    if ((ds_read16(reg[EAX] + 0x54) & 0x80u) == 0) {
      reg[EAX] = ds_read32(PLAYER2_PROCESS);
      reg[EDI] = ds_read32(PLAYER2_OBJECT);
      if ((ds_read16(reg[EAX] + 0x54) & 0x80u) == 0) EBP_RET();
    }
    ebp_push(reg[EAX]);
    ds_write32(AUX_REG_5C, 192);
    [[fallthrough]];
  case 0x00412dbd:  // made-up resume point: one tick of the wait for rest
    SLEEP(1, 0x00412DBEu);
  case 0x00412dbe:  // made-up resume point: 192 ticks at most
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0 &&
        (ds_read32(reg[EDI] + 0x08) != 0 || ds_read32(reg[EDI] + 0x0C) != 0)) {
      GOTO_ENTRY(0x00412DBDu);
    }
    ds_write32(reg[EDI] + 0x08, 0);
    ds_write32(reg[EDI] + 0x0C, 0);
    reg[EAX] = ebp_pop();
    reg[EDX] = SHAPESHIFTER_DEFEAT_SHAKE;
    CALL_OUT(PROCESS_RESTART, 0x00412DBFu);
  case 0x00412dbf:  // made-up resume point: the flicker
    ds_write32(AUX_REG_58, reg[EAX]);
    reg[EDX] = BACKDROP_FLICKER;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x00412DC0u);
  case 0x00412dc0:  // made-up resume point: the process 1002h
    reg[EAX] = 0x1002u;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x00412DC1u);
  case 0x00412dc1:  // made-up resume point: it takes the shape-shifter's object
    // Without a process 1002h nothing is restarted.
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00412DC2u);
    ds_write32(reg[EAX] + 0x18, reg[EDI]);
    reg[EDX] = PROCESS_1002_RESUME;
    CALL_OUT(PROCESS_RESTART, 0x00412DC2u);
  case 0x00412dc2:  // made-up resume point: the defeat plays
    SLEEP(320, 0x00412DC3u);
  case 0x00412dc3:  // made-up resume point: silence
    CALL_OUT(SOUND_STOP_ALL, 0x00412DC4u);
  case 0x00412dc4:  // made-up resume point: flicker and releases end
    reg[EAX] = 0x3001u;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x00412DC5u);
  case 0x00412dc5:  // made-up resume point: sound F8h
    set_low8(ECX, 0xF8u);
    CALL_OUT(SOUND_REQUEST_CL, 0x00412DC6u);
  case 0x00412dc6:  // made-up resume point: six flashes
    EBP_CALL(FLASH_SCREEN_WHITE, 0x00412DC7u);
  case 0x00412dc7:  // made-up resume point: the shape-shifter falls
    reg[EAX] = ds_read32(AUX_REG_58);
    reg[EDX] = FIGHTER_FALL_AND_LIE;
    CALL_OUT(PROCESS_RESTART, 0x00412DC8u);
  case 0x00412dc8:  // made-up resume point: done
    EBP_RET();

  // ==== flash_screen_white: six white flashes; EBP-stack routine ====
  case 0x00412ed4:
    ds_write32(AUX_REG_5C, 6);
    [[fallthrough]];
  case 0x00412ed5:  // made-up resume point: one flash
    ds_write8(GAME_RUNNING, 0);
    ds_write16(BACKDROP_COLOUR, WHITE);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00412ED6u);
  case 0x00412ed6:  // made-up resume point: white for 4 ticks
    SLEEP(4, 0x00412ED7u);
  case 0x00412ed7:  // made-up resume point: black for 4 ticks
    ds_write8(GAME_RUNNING, 1);
    ds_write16(BACKDROP_COLOUR, 0);
    SLEEP(4, 0x00412ED8u);
  case 0x00412ed8:  // made-up resume point: the count
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00412ED5u);
    EBP_RET();

  // ==== shapeshifter_defeat_shake: the shape-shifter's process, trembling ====
  case 0x00412f25:
    reg[EDX] = RELEASE_FIGURES;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x00412F26u);
  case 0x00412f26:  // made-up resume point: still, back in kind 8
    ds_write32(reg[EDI] + 0x08, 0);
    if (ds_read32(reg[EDI] + 0x48) == 8) GOTO_ENTRY(0x00412F27u);
    EBP_CALL(FIGHTER_MORPH_BACK_TO_KIND8, 0x00412F27u);
  case 0x00412f27:  // made-up resume point: the opponent's process 2001h ends
    reg[EAX] = 0x2001u;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x00412F28u);
  case 0x00412f28:  // made-up resume point: script 14h
    ds_write32(SCRIPT_REG, 0x14u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00412F29u);
  case 0x00412f29:  // made-up resume point: its first image
    CALL_OUT(SCRIPT_STEP, 0x00412F2Au);
  case 0x00412f2a:  // made-up resume point: one tick
    SLEEP(1, 0x00412F2Bu);
  case 0x00412f2b:  // made-up resume point: onto the floor
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x00412F2Cu);
  case 0x00412f2c:  // made-up resume point: 5 pixels forward
    reg[EAX] = 5;
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x00412F2Du);
  case 0x00412f2d:  // made-up resume point: an image
    CALL_OUT(SCRIPT_STEP, 0x00412F2Eu);
  case 0x00412f2e:  // made-up resume point: 4 ticks
    SLEEP(4, 0x00412F2Fu);
  case 0x00412f2f:  // made-up resume point: 5 pixels back
    reg[EAX] = 0xFFFFFFFBu;
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x00412F30u);
  case 0x00412f30:  // made-up resume point: an image
    CALL_OUT(SCRIPT_STEP, 0x00412F31u);
  case 0x00412f31:  // made-up resume point: 4 ticks, and again
    SLEEP(4, 0x00412F2Cu);

  // ==== release_figures: process 3001h, EDI = the shape-shifter; a figure every 27 ticks ====
  case 0x00412fb5:
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(AUX_REG_58, 7);
    [[fallthrough]];
  case 0x00412fb6:  // made-up resume point: one to the left
    reg[EDX] = RELEASED_FIGURE_LEFT;
    reg[EBX] = 0x2024u;
    CALL_OUT(PROCESS_CREATE, 0x00412FB7u);
  case 0x00412fb7:  // made-up resume point: the next kind
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) == 0) ds_write32(AUX_REG_58, 7);
    SLEEP(27, 0x00412FB8u);
  case 0x00412fb8:  // made-up resume point: one to the right
    reg[EDX] = RELEASED_FIGURE_RIGHT;
    reg[EBX] = 0x2024u;
    CALL_OUT(PROCESS_CREATE, 0x00412FB9u);
  case 0x00412fb9:  // made-up resume point: 27 ticks
    SLEEP(27, 0x00412FBAu);
  case 0x00412fba:  // made-up resume point: the next kind
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) == 0) ds_write32(AUX_REG_58, 7);
    GOTO_ENTRY(0x00412FB6u);

  // ==== released_figure_right / _left: process 2024h, a copy flying out ====
  case 0x00413013:
    CALL_ENTRY(RELEASED_FIGURE_MAKE, 0x00413014u);
  case 0x00413014:  // made-up resume point: the flight
    GOTO_ENTRY(0x0041301Du);
  case 0x0041301a:
    CALL_ENTRY(RELEASED_FIGURE_MAKE, 0x0041301Bu);
  case 0x0041301b:  // made-up resume point: facing left
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041301Cu);
  case 0x0041301c:  // made-up resume point: flying left
    ds_write32(ENGINE_TEMP_4C, guest_neg(ds_read32(ENGINE_TEMP_4C), 4));
    [[fallthrough]];
  case 0x0041301d:  // made-up resume point: the flight with the target kind's sound
    ds_write32(reg[EDI] + 0x08, ds_read32(ENGINE_TEMP_4C));
    set_low8(ECX, ds_read8(KIND_SOUND_CODES + ds_read32(reg[ESI] + 0x44)));
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x0041301Eu);
  case 0x0041301e:  // made-up resume point: 8 ticks
    SLEEP(8, 0x0041301Fu);
  case 0x0041301f:  // made-up resume point: the morph into the target kind
    reg[EAX] = ds_read32(reg[ESI] + 0x44);
    reg[EBX] = 6;
    EBP_CALL(FIGHTER_MORPH_TO_KIND, 0x00413020u);
  case 0x00413020:  // made-up resume point: stopped; the kind's bank
    ds_write32(reg[EDI] + 0x08, 0);
    reg[EAX] = ds_read32(reg[ESI] + 0x44);
    ds_write32(reg[EDI] + 0x48, reg[EAX]);
    CALL_OUT(SLOT_BANK_BASE, 0x00413021u);
  case 0x00413021:  // made-up resume point: the kind's own scripts when loaded
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00413028u);
    ds_write32(SCRIPT_REG, 0x41u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413022u);
  case 0x00413022:  // made-up resume point: 4 images at 4 ticks
    reg[EAX] = 0x40004u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x00413023u);
  case 0x00413023:  // made-up resume point: script 2Ah
    ds_write32(SCRIPT_REG, 0x2Au);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00413024u);
  case 0x00413024:  // made-up resume point: at 3 ticks
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00413025u);
  case 0x00413025:  // made-up resume point: a shake
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x00413026u);
  case 0x00413026:  // made-up resume point: the next part at 3 ticks
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041302Cu);
  case 0x00413028:  // made-up resume point: an empty slot: the morph's script goes on
    reg[EAX] = 0x40004u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x00413029u);
  case 0x00413029:  // made-up resume point: 6 images at 3 ticks
    reg[EAX] = 0x30006u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x0041302Au);
  case 0x0041302a:  // made-up resume point: a shake
    ds_write32(AUX_REG_5C, SHAKE_6_BY_6);
    CALL_OUT(START_SHAKE_PROCESS, 0x0041302Bu);
  case 0x0041302b:  // made-up resume point: 2 images at 3 ticks
    reg[EAX] = 0x30002u;
    EBP_CALL_OUT(SCRIPT_RUN_COUNTED, 0x0041302Cu);
  case 0x0041302c:  // made-up resume point: sound B1h, then it vanishes
    set_low8(ECX, 0xB1u);
    CALL_OUT(SOUND_REQUEST_CL, FIGURE_VANISH);

  // ==== released_figure_make: a kind-8 copy on the shape-shifter ====
  case 0x0041314d:
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    ds_write32(reg[ESI] + 0x44, ds_read32(AUX_REG_58));
    reg[EAX] = 8;  // EBX as the process started
    CALL_OUT(FIGHTER_OBJECT_CREATE, 0x0041314Eu);
  case 0x0041314e:  // made-up resume point: script 0
    ds_write32(SCRIPT_REG, 0);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041314Fu);
  case 0x0041314f:  // made-up resume point: its palette
    CALL_ENTRY(RESTORE_PALETTE_FORCED, 0x00413150u);
  case 0x00413150:  // made-up resume point: animated
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x00413151u);
  case 0x00413151:  // made-up resume point: onto the shape-shifter
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00413152u);
  case 0x00413152:  // made-up resume point: shown
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x00413153u);
  case 0x00413153:  // made-up resume point: its speed
    reg[EAX] = 0x26666u;
    CALL_OUT(RANDOM_RANGE, 0x00413154u);
  case 0x00413154:  // made-up resume point: 1.6 to 4.0 pixels per tick
    ds_write32(ENGINE_TEMP_4C, guest_add(reg[EAX], 0x19999u, 4));
    GUEST_RET(0);

  // ==== restore_palette_forced ====
  case 0x004131a5:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x20u, 2));
    JUMP_OUT(RESTORE_KIND_PALETTE);

  // ==== backdrop_flicker: process 3001h, black and white every 4 ticks ====
  case 0x004131af:
    reg[EAX] = 0;
    EBP_CALL(SET_BACKDROP_AND_WAIT, 0x004131B0u);
  case 0x004131b0:  // made-up resume point: white
    reg[EAX] = WHITE;
    EBP_CALL(SET_BACKDROP_AND_WAIT, BACKDROP_FLICKER);

  // ==== set_backdrop_and_wait: AX = colour; EBP-stack routine ====
  case 0x004131d0:
    ds_write16(BACKDROP_COLOUR, reg[EAX]);
    SLEEP(4, 0x004131D1u);
  case 0x004131d1:  // made-up resume point: done
    EBP_RET();

  // ==== figure_vanish: EDI = the object; kind 4's effect, then the process ends ====
  case 0x004131e6:
    ds_write32(reg[EDI] + 0x48, 4);
    ds_write32(reg[ESI] + 0x44, reg[EDI]);
    ds_write32(SCRIPT_REG, 0x18u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004131E7u);
  case 0x004131e7:  // made-up resume point: the effect chain from that image list
    ds_write32(ENGINE_TEMP_48, ds_read32(SCRIPT_REG));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x004131E8u);
  case 0x004131e8:  // made-up resume point: onto the object
    ds_write32(reg[EDI] + 0x48, 4);
    reg[EAX] = ds_read32(reg[ESI] + 0x44);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x004131E9u);
  case 0x004131e9:  // made-up resume point: moved by (-102, -18)
    reg[EAX] = 0xFFFFFF9Au;
    reg[EBX] = 0xFFFFFFEEu;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x004131EAu);
  case 0x004131ea:  // made-up resume point: no script of its own
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x004131EBu);
  case 0x004131eb:  // made-up resume point: priority 51h
    reg[EAX] = 0x51u;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x004131ECu);
  case 0x004131ec:  // made-up resume point: animated
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x004131EDu);
  case 0x004131ed:  // made-up resume point: shown
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x004131EEu);
  case 0x004131ee:  // made-up resume point: script 1Fh, seven dwords on
    ds_write32(SCRIPT_REG, 0x1Fu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004131EFu);
  case 0x004131ef:  // made-up resume point: at 5 ticks
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 0x1Cu, 4));
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004131F0u);
  case 0x004131f0:  // made-up resume point: the object goes
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x44);
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x004131F1u);
  case 0x004131f1:  // made-up resume point: the effect's next part
    reg[EDI] = guest_pop32();
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004131F2u);
  case 0x004131f2:  // made-up resume point: the effect goes
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x004131F3u);
  case 0x004131f3:  // made-up resume point: the end
    JUMP_OUT(PROCESS_EXIT);

  // ==== text_message_process: process 3001h; one of two texts, two sounds ====
  case 0x00413299:
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    reg[EAX] = ds_read32(AUX_REG_5C) == 0 ? MESSAGE_TEXT_1 : MESSAGE_TEXT_2;
    CALL_OUT(BUILD_OBJECTS_50EFEC, 0x0041329Au);
  case 0x0041329a:  // made-up resume point: its colours cycle
    ds_write32(AUX_REG_5C, MESSAGE_CYCLE_DATA);
    reg[EDX] = PALETTE_CYCLE_PROCESS;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0041329Bu);
  case 0x0041329b:  // made-up resume point: sound 26h
    reg[EAX] = 0x26u;
    CALL_OUT(SOUND_EFFECT, 0x0041329Cu);
  case 0x0041329c:  // made-up resume point: 48 ticks
    SLEEP(48, 0x0041329Du);
  case 0x0041329d:  // made-up resume point: text and processes 3001h go
    CALL_OUT(DELETE_TAG_3001, 0x0041329Eu);
  case 0x0041329e:  // made-up resume point: sound 72h
    reg[EAX] = 0x72u;
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0041329Fu);
  case 0x0041329f:  // made-up resume point: the end
    JUMP_OUT(PROCESS_EXIT);

  // ==== falling_portraits_screen: EBP-stack routine; the screen stays ====
  case 0x004132f1:
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(CLIP_WINDOW_RESET, 0x004132F2u);
  case 0x004132f2:  // made-up resume point: the scene
    reg[EAX] = PORTRAIT_SCENE;
    CALL_OUT(START_SCENE, 0x004132F3u);
  case 0x004132f3:  // made-up resume point: the scenery outside the window goes
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x004132F4u);
  case 0x004132f4:  // made-up resume point: two ticks
    SLEEP(2, 0x004132F5u);
  case 0x004132f5:  // made-up resume point: the display lists emptied
    CALL_OUT(DISPLAY_RESET, 0x004132F6u);
  case 0x004132f6:  // made-up resume point: the rain
    reg[EDX] = PORTRAIT_RAIN;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x004132F7u);
  case 0x004132f7:  // made-up resume point: the colour cycle
    ds_write32(AUX_REG_5C, PORTRAIT_CYCLE_DATA);
    reg[EDX] = PALETTE_CYCLE_PROCESS;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x004132F8u);
  case 0x004132f8:  // made-up resume point: done
    EBP_RET();

  // ==== portrait_rain: process 3001h; two columns of five, recycled without end ====
  case 0x00413349:
    ds_write8(MOTION_FROZEN, 1);
    reg[EBX] = 0xFFE00004u;
    ds_write32(AUX_REG_5C, 5);
    [[fallthrough]];
  case 0x0041334a:  // made-up resume point: one row
    CALL_ENTRY(PORTRAIT_DROP, 0x0041334Bu);
  case 0x0041334b:  // made-up resume point: its right one
    reg[EBX] = guest_add(reg[EBX], PORTRAIT_SECOND_COLUMN, 4);
    CALL_ENTRY(PORTRAIT_DROP, 0x0041334Cu);
  case 0x0041334c:  // made-up resume point: the next row, 57 down
    reg[EBX] = guest_add(reg[EBX] - PORTRAIT_SECOND_COLUMN, PORTRAIT_ROW_STEP, 4);
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041334Au);
    ds_write8(MOTION_FROZEN, 0);
    [[fallthrough]];
  case 0x0041334d:  // made-up resume point: 3 ticks between walks
    SLEEP(3, 0x0041334Eu);
  case 0x0041334e:  // made-up resume point: the walk of list B
    reg[EDI] = ds_read32(LIST_B);
    [[fallthrough]];
  case 0x0041334f:  // made-up resume point: one object a pass
    if (guest_logic(reg[EDI], 4) == 0) GOTO_ENTRY(0x0041334Du);
    if (static_cast<int16_t>(ds_read16(reg[EDI] + 0x16)) <= PORTRAIT_BOTTOM) {
      reg[EDI] = ds_read32(reg[EDI]);
      GOTO_ENTRY(0x0041334Fu);
    }
    reg[EBX] = ds_read32(LIST_B);
    [[fallthrough]];
  case 0x00413350:  // made-up resume point: the column's top one, at or above the top edge
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x0041334Du);  // none yet: the walk ends
    if (ds_read16(reg[EBX] + 0x12) != ds_read16(reg[EDI] + 0x12) ||
        static_cast<int16_t>(ds_read16(reg[EBX] + 0x16)) > 0) {
      reg[EBX] = ds_read32(reg[EBX]);
      GOTO_ENTRY(0x00413350u);
    }
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EBX] + 0x16) - 57u);
    guest_push32(reg[EDI]);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x00413351u);
  case 0x00413351:  // made-up resume point: a kind other than the one above
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_dec(reg[EAX], 4);
    if (reg[ECX] == ds_read32(reg[EBX] + 0x48)) {
      reg[ECX] = guest_inc(reg[ECX], 4);
      if (reg[ECX] == 7) reg[ECX] = 0;
    }
    ds_write32(reg[EDI] + 0x48, reg[ECX]);
    reg[EBX] = ds_read32(PORTRAIT_HEADERS + reg[ECX] * 4u);
    reg[EAX] = ds_read32(reg[EBX] + 0x0C);
    CALL_OUT(PALETTE_ACQUIRE, 0x00413352u);
  case 0x00413352:  // made-up resume point: its image
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_SET_IMAGE, 0x00413353u);
  case 0x00413353:  // made-up resume point: the walk goes on
    reg[EDI] = guest_pop32();
    reg[EDI] = ds_read32(reg[EDI]);
    GOTO_ENTRY(0x0041334Fu);

  // ==== portrait_drop: EBX = position, aux_reg_5c = kind; EBX kept ====
  case 0x0041340b:
    guest_push32(reg[EBX]);
    ds_write32(OBJECT_DESC_PTR, PORTRAIT_DESC);
    reg[EDX] = 0x4002u;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0041340Cu);
  case 0x0041340c:  // made-up resume point: the kind's portrait and palette
    ds_write32(reg[EDI] + 0x48, ds_read32(AUX_REG_5C));
    reg[EBX] = ds_read32(PORTRAIT_HEADERS + ds_read32(AUX_REG_5C) * 4u);
    reg[EAX] = ds_read32(reg[EBX] + 0x0C);
    CALL_OUT(PALETTE_ACQUIRE, 0x0041340Du);
  case 0x0041340d:  // made-up resume point: its image
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041340Eu);
  case 0x0041340e:  // made-up resume point: falling, placed
    ds_write32(reg[EDI] + 0x0C, PORTRAIT_FALL_SPEED);
    reg[EDX] = stack_read32(0);
    CALL_OUT(OBJECT_SET_XY, 0x0041340Fu);
  case 0x0041340f:  // made-up resume point: shown
    CALL_OUT(DISPLAY_INSERT_B, 0x00413410u);
  case 0x00413410:  // made-up resume point: done
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== sound_sequence_process: process 2014h; effect lists without end ====
  case 0x00413455:
    SLEEP(128, 0x00413456u);
  case 0x00413456:  // made-up resume point: the fixed list first
    ds_write32(SCRIPT_REG, FIRST_EFFECT_LIST);
    EBP_CALL_OUT(PLAY_EFFECT_LIST, SOUND_SEQUENCE_CHOICE);
  case 0x00413475:  // then one of five lists at random; unit 14 jumps back here
    reg[EAX] = 5;
    CALL_OUT(RANDOM_RANGE, 0x00413476u);
  case 0x00413476:  // made-up resume point: the chosen list
    ds_write32(SCRIPT_REG, ds_read32(EFFECT_LISTS + guest_dec(reg[EAX], 4) * 4u));
    EBP_CALL_OUT(PLAY_EFFECT_LIST, 0x00413499u);

TRANSLATED_UNIT_END
