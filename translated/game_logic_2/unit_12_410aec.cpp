// Unit 12: guest 00410AECh-00411EDDh (game logic, second part).
//
// The display objects of the game (00410AECh-004114A8h):
// - The per-frame world update: fighters kept inside the stage, chain
//   velocities copied to their parts, layer scroll positions advanced, the 14
//   display lists handed to display_list_move_and_draw (unit 11) in their
//   drawing order, and the status display (scores, round timer, round-win
//   marks, energy bars, character plates); the drawing of partial-width
//   objects that display_list_move_and_draw jumps to (00410AECh); clearing
//   the velocities of lists B, C and D.
// - The object pool of 650 records of 76 bytes with its free list, the 14
//   ordered display lists (insert, remove, sort), the test whether an object
//   lies outside the drawing window, the display reset, and the floor shadow
//   that a fighter part can carry (list A).
// - Object images and anchor points: a new image keeps the object's anchor
//   in place.
//
// The shape-shifter's computer opponent (004114A8h-00411EDDh): the fighter of
// kind 8 that takes the forms of kinds 0 to 7. It waits, backs off, approaches
// or morphs by the distance to the opponent, per-level chances and the time
// spent in a form; in another form it keeps that form's generic behaviour for
// a while. While it waits or walks, shapeshifter_react looks each new action
// word of the opponent up in a two-level routine table of the game's data and
// may leave the loop for a reaction routine, most of which take a suited form
// at once and play a move; a reaction that gives up jumps back into the loop
// that called shapeshifter_react (reaction_return), one that passes its gate
// resets the EBP data stack and owns the process. The edge check against the
// stage ends and the decision after a morph back to kind 8 end the unit; the
// latter goes on in unit 13. The unit is whole.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label.
#include "runtime/log.h"
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

inline int32_t sx16(uint32_t value) { return static_cast<int16_t>(value); }


// ---- Guest variables ------------------------------------------------------------
constexpr uint32_t LIST_WINDOW_RIGHT_BOTTOM = AUX_REG_5C;
constexpr uint32_t LIST_WINDOW_LEFT_TOP = ENGINE_TEMP_60;
constexpr uint32_t LIST_NO_MOVE = ENGINE_TEMP_64;



constexpr uint32_t CLIP_WINDOW_TOP = 0x0054A23Eu;
constexpr uint32_t CLIP_WINDOW_SPARE_RIGHT_BOTTOM = 0x0054A248u;
constexpr uint32_t OBJECT_RECORD_SIZE = 76;
constexpr uint32_t OBJECT_POOL_COUNT = 650;

constexpr uint32_t LAYER7_POSITION = 0x00556390u;
constexpr uint32_t LAYER_COUNT = 9;
constexpr uint32_t LIST_A = 0x005563B8u;

// Game data.
constexpr uint32_t PLAYER1_PLATES = 0x0050BA2Cu;  // {ImageHeader, position} per character
constexpr uint32_t PLAYER2_PLATES = 0x0050BA74u;
constexpr uint32_t SCORE_DIGIT_IMAGES = 0x0050BABCu;
constexpr uint32_t SCORE_DIGIT_OFFSETS = 0x0050BAE4u;
constexpr uint32_t ABSENT_PLAYER_IMAGE = 0x0051A14Cu;
constexpr uint32_t ENERGY_FRAME_IMAGE = 0x0051A158u;
constexpr uint32_t ROUND_WIN_IMAGE = 0x0051A164u;

// ---- Routines of this unit -----------------------------------------------------------
constexpr uint32_t PARTIAL_WIDTH_DRAW = 0x00410AECu;
constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t DRAW_TIMER_DIGIT = 0x00410F4Cu;
constexpr uint32_t FIGHTER_KEEP_IN_BOUNDS = 0x00410F6Au;
constexpr uint32_t DRAW_SCORE_DIGITS = 0x00410FB7u;
constexpr uint32_t CHAIN_COPY_VELOCITY = 0x00411003u;
constexpr uint32_t DISPLAY_LISTS_STOP = 0x00411023u;
constexpr uint32_t DISPLAY_LIST_SET_VELOCITY = 0x00411044u;
constexpr uint32_t OBJECT_ADD_LINKED = 0x00411053u;
constexpr uint32_t LINKED_OBJECT_REFRESH = 0x00411085u;
constexpr uint32_t DISPLAY_LISTS_SORT = 0x00411111u;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t DISPLAY_RESET_BUFFERS_AND_POOL = 0x00411201u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_A = 0x00411307u;
constexpr uint32_t DISPLAY_LIST_INSERT = 0x00411338u;
constexpr uint32_t DISPLAY_LIST_REMOVE = 0x00411378u;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
// Made-up addresses of internal routines.
constexpr uint32_t DISPLAY_LIST_SORT_PASS = 0x00411120u;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t FILL_SCREEN_320X200 = 0x00406BE3u;
constexpr uint32_t DISPLAY_LIST_MOVE_AND_DRAW = 0x00410AE0u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;

// ---- Operands -------------------------------------------------------------------

// The registers of draw_sprite for a status image of the game's data:
// size and pixel data from its ImageHeader, draw flags 2, palette slot EAX.
inline void load_status_image(uint32_t header, uint32_t position, uint32_t palette_slot) {
  reg[ECX] = ds_read32(header);
  reg[ESI] = ds_read32(header + 8);
  reg[EDI] = position;
  reg[EAX] = palette_slot;
  reg[EDX] = 2;
  reg[EBX] = 0;
}

inline uint32_t screen_position(uint32_t x, uint32_t y) { return (y << 16) | (x & 0xFFFFu); }

// ---- The shape-shifter's computer opponent ------------------------------------------
constexpr uint32_t PROCESS_DATA_STACK = 0xACu;
constexpr uint32_t WALK_AWAY_SPEED = 0x9999u;     // 0.6 pixel per tick
constexpr uint32_t WALK_TOWARD_SPEED = 0x6666u;   // 0.4 pixel per tick

// Game data.
constexpr uint32_t START_ROUTINES = 0x0050BB2Cu;      // three routines
constexpr uint32_t FORM_CHANCES = 0x0050BB38u;        // 13 per-mille words by time in form / 64
constexpr uint32_t KIND8_FAR_ROUTINES = 0x0050BB4Au;  // three routines
constexpr uint32_t MORPH_FORMS = 0x0050BB55u;         // bytes at +1..+4
constexpr uint32_t REACTION_TABLE = 0x0050BBBEu;      // per high byte: 0 or 256 routines

// Routines of this unit.
constexpr uint32_t SHAPESHIFTER_MORPH_RESTART = 0x004114C8u;
constexpr uint32_t SHAPESHIFTER_BACK_OFF = 0x0041153Fu;
constexpr uint32_t SHAPESHIFTER_BACK_OFF_STEP = 0x0041154Eu;
constexpr uint32_t SHAPESHIFTER_AI = 0x004115B0u;
constexpr uint32_t SHAPESHIFTER_KIND8_DECIDE = 0x00411608u;
constexpr uint32_t SHAPESHIFTER_RETREAT_AND_STAND = 0x00411663u;
constexpr uint32_t SHAPESHIFTER_RANDOM_MORPH = 0x004116FDu;
constexpr uint32_t SHAPESHIFTER_BECOME_KIND7 = 0x00411728u;
constexpr uint32_t SHAPESHIFTER_REACT = 0x0041177Bu;
constexpr uint32_t REACTION_GATE = 0x004117BAu;
constexpr uint32_t REACTION_ABANDON = 0x004117C4u;
constexpr uint32_t WAIT_WHILE_OPPONENT_APPROACHES = 0x00411A62u;
constexpr uint32_t REACTION_AFTER_EDGE_CHECK = 0x00411AE8u;
constexpr uint32_t REACTION_KIND2_IDLE = 0x00411BC7u;
constexpr uint32_t SHAPESHIFTER_EDGE_CHECK = 0x00411C85u;
constexpr uint32_t SHAPESHIFTER_AFTER_MORPH_BACK = 0x00411E8Au;

// Routines of unit 13.
constexpr uint32_t WALK_DONE_THEN_AI = 0x00411EDDu;
constexpr uint32_t AFTER_MORPH_BACK_STILL_AIR = 0x00411EE2u;
constexpr uint32_t AI_BACK_OFF_AND_DECIDE = 0x00411EF0u;
constexpr uint32_t AFTER_MORPH_BACK_FAR = 0x00411F1Eu;
constexpr uint32_t AI_DECIDE_CHANCE = 0x00411F23u;
constexpr uint32_t FIGHTER_BECOME_RANDOM_KIND = 0x00411F70u;
constexpr uint32_t FIGHTER_BECOME_KIND = 0x00411F8Fu;
constexpr uint32_t FIGHTER_CHANGE_KIND_RANDOM = 0x00411FB8u;
constexpr uint32_t FIGHTER_MORPH_TO_KIND = 0x00411FD7u;
constexpr uint32_t FIGHTER_MORPH_BACK_TO_KIND8 = 0x00412055u;
constexpr uint32_t AI_APPROACH_SECOND_STAND = 0x0041213Bu;
constexpr uint32_t FIGHTER_WALK_SETUP = 0x00412192u;
constexpr uint32_t WALK_DISTANCE_FROM_HERE = 0x004121A6u;
constexpr uint32_t WALK_UNTIL_OPPONENT_NEAR = 0x004121C9u;
constexpr uint32_t WALK_TOWARD_UNTIL_NEAR = 0x00412284u;
constexpr uint32_t FIGHTER_SLIDE_TO_STOP = 0x00412304u;
constexpr uint32_t AI_LEVEL_CHANCE = 0x004126D2u;
constexpr uint32_t OPPONENT_FARTHER_THAN = 0x004126DCu;

// Routines of units 5 to 8.
constexpr uint32_t AI_FIGHTER_MAIN = 0x00407CE4u;
constexpr uint32_t AI_FIGHTER_LOOP = 0x00407D0Cu;           // ai_fighter_main_loop
constexpr uint32_t AI_SPECIAL_MOVE_BY_KIND = 0x00407F3Du;   // ai_kind_special
constexpr uint32_t AI_INIT_PROCESS = 0x0040817Au;           // ai_fighter_setup
constexpr uint32_t AI_JUMP_AWAY = 0x0040860Du;
constexpr uint32_t AI_KIND_MOVE = 0x004086C4u;              // ai_next_action
constexpr uint32_t OPPONENT_X_VELOCITY = 0x00409077u;
constexpr uint32_t PLAYER_WORDS_58_LIMIT = 0x00409168u;     // player_words_58_count_reaches_level_limit
constexpr uint32_t FIGHTER_PLAY_BLOCK_SCRIPT = 0x00409291u;
constexpr uint32_t AI_SCRIPT7_THEN_FOLLOW_UP = 0x004097C6u; // ai_play_script7_and_wait
constexpr uint32_t AI_SCRIPT8_ACTION_301H = 0x00409844u;    // ai_play_script8
constexpr uint32_t AI_JUMP_TOWARD_OPPONENT = 0x00409901u;   // ai_leap_at_opponent
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t FIGHTER_RESET_STATE = 0x00409B1Eu;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
constexpr uint32_t RANDOM_TABLE_JUMP = 0x00409C3Au;         // random_jump
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t FIGHTER_PLAY_SCRIPT7 = 0x0040A221u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t FIGHTER_PLAY_SCRIPT16 = 0x0040A740u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OBJECT_FACES_OPPONENT = 0x0040BAE7u;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;

// Routines of units 14 and 15.
constexpr uint32_t KIND7_BEHAVIOUR_LOOP = 0x00413677u;
constexpr uint32_t KIND7_BEHAVIOUR_RESUME = 0x0041368Eu;
constexpr uint32_t KIND7_THROW_START = 0x004141A3u;
constexpr uint32_t KIND7_REPEAT_CHANCE = 0x00414ACFu;
constexpr uint32_t KIND7_BLOCK = 0x00414BEEu;
constexpr uint32_t BALANCE_LEAD_CHECK = 0x00415451u;

// Routines of the engine core and of unit 31.
constexpr uint32_t OPPONENT_NEAR_SCREEN_EDGE = 0x0041902Eu;
constexpr uint32_t WAIT_UNTIL_LANDED = 0x004190B3u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t MOVE_RISING_DASH = 0x0041A313u;          // fighter_leap_script5
constexpr uint32_t MOVE_SLIDING_STRIKE = 0x0041B0DEu;       // fighter_rush_script43
constexpr uint32_t FIGHTER_ACTION_0309 = 0x0041D10Au;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline bool zero() { return (unit_materialize_eflags() & 0x40u) != 0; }
inline uint32_t input_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18); }
// |value| of a signed difference, as NEG after a negative SUB leaves it.
inline uint32_t absolute(uint32_t value) {
  return static_cast<int32_t>(value) < 0 ? guest_neg(value, 4) : value;
}
// ECX (opponent_distance_x) against a bound, as CMP ECX,n leaves it.
inline bool distance_at_most(uint32_t n) {
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] <= n;
}

}  // namespace

// A jump that leaves this unit.
#define JUMP_OUT(target) return (target)

// The shape-shifter's calls, each with the resume point after it.
#define SLEEP(ticks, resume) do { set_low16(EAX, (ticks)); CALL_OUT(PROCESS_SLEEP, (resume)); } while (0)
#define DISTANCE(resume) CALL_OUT(OPPONENT_DISTANCE_X, (resume))
#define REPEAT_LIMIT(word, table, resume) \
  do { reg[EBX] = (word); reg[EAX] = (table); CALL_OUT(PLAYER_WORDS_58_LIMIT, (resume)); } while (0)
#define LEVEL_CHANCE(table, resume) do { reg[EAX] = (table); CALL_OUT(RANDOM_CHANCE_BY_LEVEL, (resume)); } while (0)
#define GATE(resume) CALL_ENTRY(REACTION_GATE, (resume))
// Form k with script n: an instant change of kind.
#define BECOME_KIND(kind, script, resume) \
  do { ds_write32(SCRIPT_REG, (script)); reg[EAX] = (kind); CALL_OUT(FIGHTER_BECOME_KIND, (resume)); } while (0)
// A random form with script n.
#define BECOME_RANDOM_KIND(script, resume) \
  do { ds_write32(SCRIPT_REG, (script)); CALL_OUT(FIGHTER_BECOME_RANDOM_KIND, (resume)); } while (0)
#define RANDOM_JUMP(count, list) do { reg[EAX] = (count); reg[EBX] = (list); JUMP_OUT(RANDOM_TABLE_JUMP); } while (0)
#define ABANDON() GOTO_ENTRY(REACTION_ABANDON)

TRANSLATED_UNIT(chunk_410aec, 0x00410AECu, 0x00411EDDu)

  // ==== Partial-width drawing: EBP = object, from display_list_move_and_draw ====
  // ESI, ECX, EDI and the top and bottom cuts are prepared; DL = flags byte.
  // The object shows only the columns between its own two cuts.
  case 0x00410aec:
    guest_push32(reg[EBP]);
    set_low8(EDX, guest_logic((reg[EDX] & 0x7Fu) | 0x40u, 1));
    reg[EAX] = ds_read8(reg[EBP] + 0x36);
    ds_write32(CLIP_LEFT_PIXELS, reg[EAX]);
    reg[EAX] = ds_read8(reg[EBP] + 0x37);
    ds_write32(CLIP_RIGHT_PIXELS, reg[EAX]);
    reg[EAX] = ds_read32(reg[EBP] + 0x28);
    CALL_OUT(DRAW_SPRITE, 0x00410AEDu);
  case 0x00410aed:  // made-up resume point: after draw_sprite
    reg[EBP] = guest_pop32();
    JUMP_OUT(DISPLAY_LIST_MOVE_AND_DRAW);

  // ==== frame_update_world: one frame of the world, drawn ====
  case 0x00410b10:
    guest_sub(ds_read8(DRAW_CLEAR_FLAG), 0, 1);
    if (ds_read8(DRAW_CLEAR_FLAG) == 0) GOTO_ENTRY(0x00410B11u);
    reg[EDI] = ds_read32(DRAW_BUFFER_PTR);
    reg[EAX] = 0;
    reg[EBX] = 320;
    CALL_OUT(FILL_SCREEN_320X200, 0x00410B11u);
  case 0x00410b11:  // made-up resume point: after the screen clear; the fighters' bounds
    reg[ESI] = guest_add(ds_read32(SCREEN_LEFT_X), 46, 4);
    reg[EBP] = guest_add(ds_read32(SCREEN_RIGHT_BASE_X), 281, 4);
    reg[EDI] = ds_read32(PLAYER1_OBJECT);
    CALL_ENTRY(FIGHTER_KEEP_IN_BOUNDS, 0x00410B12u);
  case 0x00410b12:  // made-up resume point: after player 1's bounds
    reg[EDI] = ds_read32(PLAYER2_OBJECT);
    CALL_ENTRY(FIGHTER_KEEP_IN_BOUNDS, 0x00410B13u);
  case 0x00410b13:  // made-up resume point: after player 2's bounds
    reg[ESI] = ds_read32(ANIMATED_OBJECTS);
    [[fallthrough]];
  case 0x00410b14:  // made-up resume point: the animated chains, one a pass
    guest_logic(reg[ESI], 4);
    if (reg[ESI] == 0) GOTO_ENTRY(0x00410B16u);
    CALL_ENTRY(CHAIN_COPY_VELOCITY, 0x00410B15u);
  case 0x00410b15:  // made-up resume point: after chain_copy_velocity
    reg[ESI] = ds_read32(reg[ESI] + 0x3C);
    GOTO_ENTRY(0x00410B14u);
  case 0x00410b16:  // made-up resume point: scroll, then the lists' inputs
    reg[EAX] = ds_read32(LAYER_VELOCITY_FIRST);
    ds_write32(SCROLL_Y_POSITION, guest_add(ds_read32(SCROLL_Y_POSITION), reg[EAX], 4));
    for (uint32_t i = 0; i < LAYER_COUNT; ++i) {
      reg[EAX] = ds_read32(LAYER_VELOCITIES + 4 * i);
      ds_write32(LAYER_POSITIONS + 4 * i, guest_add(ds_read32(LAYER_POSITIONS + 4 * i), reg[EAX], 4));
    }
    ds_write32(LIST_NO_MOVE, ds_read8(MOTION_FROZEN));
    ds_write16(ENGINE_TEMP_46, ds_read16(SCROLL_Y));
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(CLIP_WINDOW));
    ds_write32(LIST_WINDOW_RIGHT_BOTTOM, ds_read32(CLIP_WINDOW_RIGHT));
    // Step 1: list 13 with layer 0's scroll.
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 13;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B20u);
  case 0x00410b20:  // made-up resume point: list 0, layer 0
    reg[EBP] = DISPLAY_LIST_HEADS;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B21u);
  case 0x00410b21:  // made-up resume point: list 1, layer 1
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 1 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 1;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B22u);
  case 0x00410b22:  // made-up resume point: list 2, layer 2
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 2 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 2;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B23u);
  case 0x00410b23:  // made-up resume point: list 3, layer 3
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 3 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 3;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B24u);
  case 0x00410b24:  // made-up resume point: list 4, layer 4
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 4 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 4;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B25u);
  case 0x00410b25:  // made-up resume point: list 5, layer 5
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 5 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 5;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B26u);
  case 0x00410b26:  // made-up resume point: list 6, layer 6
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 6 + 2));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 6;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B27u);
  case 0x00410b27:  // made-up resume point: list 7, layer 7
    ds_write16(ENGINE_TEMP_44, ds_read16(SCROLL_X));
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 7;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B28u);
  case 0x00410b28:  // made-up resume point: list A with its own window corner
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(LIST_A_CLIP_ORIGIN));
    reg[EBP] = LIST_A;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B29u);
  case 0x00410b29:  // made-up resume point: list B
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(CLIP_WINDOW));
    reg[EBP] = LIST_B;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B2Au);
  case 0x00410b2a:  // made-up resume point: list 10, layer 8, always moving
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 8 + 2));
    ds_write32(LIST_NO_MOVE, 0);
    reg[EBP] = DISPLAY_LIST_HEADS + 4 * 10;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B2Bu);
  case 0x00410b2b:  // made-up resume point: list C, layer 7 again
    ds_write16(ENGINE_TEMP_44, ds_read16(SCROLL_X));
    ds_write32(LIST_NO_MOVE, ds_read8(MOTION_FROZEN));
    reg[EBP] = LIST_C;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B2Cu);
  case 0x00410b2c:  // made-up resume point: list D
    reg[EBP] = LIST_D;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B2Du);
  case 0x00410b2d:  // made-up resume point: the status display
    guest_sub(ds_read8(MATCH_DISPLAY), 0, 1);
    if (ds_read8(MATCH_DISPLAY) == 0) GUEST_RET(0);
    guest_sub(ds_read32(PLAYER1_RECORD), 0, 4);
    if (ds_read32(PLAYER1_RECORD) == 0) GOTO_ENTRY(0x00410B40u);
    reg[ESI] = PLAYER1_SCORE;
    reg[EDI] = screen_position(22, 10);
    set_low8(EBX, 1);
    CALL_ENTRY(DRAW_SCORE_DIGITS, 0x00410B41u);
  case 0x00410b40:  // made-up resume point: player 1 absent
    guest_sub(ds_read8(BLINK_PHASE), 0, 1);
    if (ds_read8(BLINK_PHASE) != 0) GOTO_ENTRY(0x00410B41u);
    load_status_image(ABSENT_PLAYER_IMAGE, screen_position(22, 10), 0);
    CALL_OUT(DRAW_SPRITE, 0x00410B41u);
  case 0x00410b41:  // made-up resume point: player 2's score
    guest_sub(ds_read32(PLAYER2_RECORD), 0, 4);
    if (ds_read32(PLAYER2_RECORD) == 0) GOTO_ENTRY(0x00410B42u);
    reg[ESI] = PLAYER2_SCORE;
    reg[EDI] = screen_position(228, 10);
    set_low8(EBX, 0);
    CALL_ENTRY(DRAW_SCORE_DIGITS, 0x00410B43u);
  case 0x00410b42:  // made-up resume point: player 2 absent
    guest_sub(ds_read8(BLINK_PHASE), 0, 1);
    if (ds_read8(BLINK_PHASE) != 0) GOTO_ENTRY(0x00410B43u);
    load_status_image(ABSENT_PLAYER_IMAGE, screen_position(216, 10), 0);
    CALL_OUT(DRAW_SPRITE, 0x00410B43u);
  case 0x00410b43:  // made-up resume point: the round timer
    reg[EBX] = ds_read8(ROUND_TIMER_TENS);
    reg[EDI] = screen_position(149, 5);
    CALL_ENTRY(DRAW_TIMER_DIGIT, 0x00410B44u);
  case 0x00410b44:  // made-up resume point: after the tens digit
    reg[EBX] = ds_read8(ROUND_TIMER_UNITS);
    reg[EDI] = screen_position(161, 5);
    CALL_ENTRY(DRAW_TIMER_DIGIT, 0x00410B45u);
  case 0x00410b45:  // made-up resume point: player 1's round-win marks
    guest_sub(ds_read8(PLAYER1_ROUND_WINS), 0, 1);
    if (ds_read8(PLAYER1_ROUND_WINS) == 0) GOTO_ENTRY(0x00410B47u);
    load_status_image(ROUND_WIN_IMAGE, screen_position(24, 35), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B46u);
  case 0x00410b46:  // made-up resume point: player 1's second mark
    guest_sub(ds_read8(PLAYER1_ROUND_WINS), 2, 1);
    if (ds_read8(PLAYER1_ROUND_WINS) < 2) GOTO_ENTRY(0x00410B47u);
    load_status_image(ROUND_WIN_IMAGE, screen_position(33, 35), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B47u);
  case 0x00410b47:  // made-up resume point: player 2's round-win marks
    guest_sub(ds_read8(PLAYER2_ROUND_WINS), 0, 1);
    if (ds_read8(PLAYER2_ROUND_WINS) == 0) GOTO_ENTRY(0x00410B49u);
    load_status_image(ROUND_WIN_IMAGE, screen_position(289, 35), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B48u);
  case 0x00410b48:  // made-up resume point: player 2's second mark
    guest_sub(ds_read8(PLAYER2_ROUND_WINS), 2, 1);
    if (ds_read8(PLAYER2_ROUND_WINS) < 2) GOTO_ENTRY(0x00410B49u);
    load_status_image(ROUND_WIN_IMAGE, screen_position(280, 35), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B49u);
  case 0x00410b49:  // made-up resume point: the energy bar frames
    load_status_image(ENERGY_FRAME_IMAGE, screen_position(20, 22), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B4Au);
  case 0x00410b4a:  // made-up resume point: player 2's bar frame
    load_status_image(ENERGY_FRAME_IMAGE, screen_position(170, 22), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B4Bu);
  case 0x00410b4b:  // made-up resume point: player 1's energy bar
    // The bar has no image: the sprite routine of draw flags 0Ch fills w
    // columns of 8 rows; ESI is not loaded.
    reg[ECX] = ds_read8(PLAYER1_ENERGY);
    guest_logic(reg[ECX], 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x00410B4Cu);
    reg[ECX] |= 0x00080000u;
    reg[EDI] = screen_position(21, 23);
    reg[EDX] = 0x0C;
    reg[EAX] = 0x03030000u;
    reg[EBX] = 0;
    CALL_OUT(DRAW_SPRITE, 0x00410B4Cu);
  case 0x00410b4c:  // made-up resume point: player 2's energy bar, growing leftward from x 299
    reg[ECX] = ds_read8(PLAYER2_ENERGY);
    guest_logic(reg[ECX], 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x00410B4Du);
    reg[EDI] = screen_position(guest_sub(299, reg[ECX], 2), 23);
    reg[ECX] |= 0x00080000u;
    reg[EDX] = 0x0C;
    reg[EAX] = 0x03030000u;
    reg[EBX] = 0;
    CALL_OUT(DRAW_SPRITE, 0x00410B4Du);
  case 0x00410b4d:  // made-up resume point: the character plates
    reg[EAX] = ds_read32(PLAYER1_KIND);
    load_status_image(ds_read32(PLAYER1_PLATES + 8 * reg[EAX]), ds_read32(PLAYER1_PLATES + 4 + 8 * reg[EAX]), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B4Eu);
  case 0x00410b4e:  // made-up resume point: player 2's plate, drawn by a tail jump
    reg[EAX] = ds_read32(PLAYER2_KIND);
    load_status_image(ds_read32(PLAYER2_PLATES + 8 * reg[EAX]), ds_read32(PLAYER2_PLATES + 4 + 8 * reg[EAX]), 1);
    JUMP_OUT(DRAW_SPRITE);

  // ==== draw_timer_digit: EBX = digit, EDI = position ====
  case 0x00410f4c:
    load_status_image(ds_read32(TIMER_DIGIT_IMAGES + 4 * reg[EBX]), reg[EDI], 1);
    JUMP_OUT(DRAW_SPRITE);

  // ==== fighter_keep_in_bounds: EDI = fighter or 0, ESI = left, EBP = right ====
  case 0x00410f6a:
    guest_logic(reg[EDI], 4);
    if (reg[EDI] == 0) GUEST_RET(0);
    CALL_ENTRY(OBJECT_ANCHOR_POINT, 0x00410F6Bu);
  case 0x00410f6b: {  // made-up resume point: after object_anchor_point
    reg[ECX] = guest_shr(reg[ECX], 16, 4);
    reg[EAX] = ds_read32(reg[EDI] + 0x08);
    guest_logic(reg[EAX], 4);
    const uint32_t x = reg[ECX], left = reg[ESI], right = reg[EBP];
    if (static_cast<int32_t>(reg[EAX]) < 0) {  // moving left
      guest_sub(x, left, 4);
      if (x > left) GUEST_RET(0);
      reg[EAX] = guest_sub(left, x, 4);
    } else if (reg[EAX] != 0) {  // moving right
      guest_sub(x, right, 4);
      if (x < right) GUEST_RET(0);
      reg[EAX] = guest_sub(right, x, 4);
    } else {  // standing
      guest_sub(x, left, 4);
      if (x < left) {
        reg[EAX] = guest_sub(left, x, 4);
      } else {
        guest_sub(x, right, 4);
        if (x <= right) GUEST_RET(0);
        reg[EAX] = guest_sub(right, x, 4);
      }
    }
    reg[EBX] = reg[EDI];
    [[fallthrough]];
  }
  case 0x00410f6c:  // made-up resume point: move every part of the chain by AX
    ds_write16(reg[EBX] + 0x12, guest_add(ds_read16(reg[EBX] + 0x12), reg[EAX], 2));
    reg[EBX] = ds_read32(reg[EBX] + 0x04);
    guest_logic(reg[EBX], 4);
    if (reg[EBX] != 0) GOTO_ENTRY(0x00410F6Cu);
    ds_write32(reg[EDI] + 0x08, 0);
    GUEST_RET(0);

  // ==== draw_score_digits: ESI = 8 digit bytes, EDI = position, BL = left-aligned ====
  case 0x00410fb7:
    set_high8(EBX, 0);
    set_low8(EDX, 2);
    set_low8(ECX, 8);
    [[fallthrough]];
  case 0x00410fb8:  // made-up resume point: one digit a pass
    reg[EAX] = ds_read8(reg[ESI]);
    guest_logic(reg[EAX] | ((reg[EBX] >> 8) & 0xFFu), 1);
    if (reg[EAX] == 0 && ((reg[EBX] >> 8) & 0xFFu) == 0) {
      // A leading zero: a right-aligned number keeps its cell.
      guest_logic(reg[EBX], 1);
      if ((reg[EBX] & 0xFFu) == 0) reg[EDI] = guest_add(reg[EDI], 9, 4);
      GOTO_ENTRY(0x00410FBAu);
    }
    set_high8(EBX, guest_inc((reg[EBX] >> 8) & 0xFFu, 1));
    guest_pushad();
    reg[EDI] = guest_add(reg[EDI], ds_read8(SCORE_DIGIT_OFFSETS + reg[EAX]), 4);
    reg[EBX] = ds_read32(SCORE_DIGIT_IMAGES + 4 * reg[EAX]);
    reg[ECX] = ds_read32(reg[EBX]);
    reg[ESI] = ds_read32(reg[EBX] + 8);
    reg[EAX] = 0;
    reg[EBX] = 0;
    CALL_OUT(DRAW_SPRITE, 0x00410FB9u);
  case 0x00410fb9:  // made-up resume point: after draw_sprite
    guest_popad();
    reg[EDI] = guest_add(reg[EDI], 9, 4);
    [[fallthrough]];
  case 0x00410fba:  // made-up resume point: from the fifth digit on, zeros are drawn
    guest_sub(reg[ECX], 6, 1);
    if ((reg[ECX] & 0xFFu) < 6) set_high8(EBX, guest_inc((reg[EBX] >> 8) & 0xFFu, 1));
    reg[ESI] = guest_inc(reg[ESI], 4);
    set_low8(ECX, guest_dec(reg[ECX] & 0xFFu, 1));
    if ((reg[ECX] & 0xFFu) != 0) GOTO_ENTRY(0x00410FB8u);
    GUEST_RET(0);

  // ==== chain_copy_velocity: ESI = first part ====
  case 0x00411003:
    reg[EAX] = ds_read32(reg[ESI] + 0x08);
    reg[EDX] = ds_read32(reg[ESI] + 0x0C);
    reg[EBX] = reg[ESI];
    [[fallthrough]];
  case 0x00411004:  // made-up resume point: one part a pass; the shadow follows in x
    ds_write32(reg[EBX] + 0x08, reg[EAX]);
    ds_write32(reg[EBX] + 0x0C, reg[EDX]);
    reg[ECX] = ds_read32(reg[EBX] + 0x38);
    guest_logic(reg[ECX], 4);
    if (reg[ECX] != 0) ds_write32(reg[ECX] + 0x08, reg[EAX]);
    reg[EBX] = ds_read32(reg[EBX] + 0x04);
    guest_logic(reg[EBX], 4);
    if (reg[EBX] != 0) GOTO_ENTRY(0x00411004u);
    GUEST_RET(0);

  // ==== display_lists_stop: velocities of lists B, C and D = 0 ====
  case 0x00411023:
    reg[EAX] = guest_logic(0, 4);
    reg[EBX] = LIST_B;
    CALL_ENTRY(DISPLAY_LIST_SET_VELOCITY, 0x00411024u);
  case 0x00411024:  // made-up resume point: list C
    reg[EBX] = LIST_C;
    CALL_ENTRY(DISPLAY_LIST_SET_VELOCITY, 0x00411025u);
  case 0x00411025:  // made-up resume point: list D
    reg[EBX] = LIST_D;
    CALL_ENTRY(DISPLAY_LIST_SET_VELOCITY, 0x00411026u);
  case 0x00411026:  // made-up resume point: after list D
    GUEST_RET(0);

  // ==== display_list_set_velocity: EBX = head cell, EAX = value ====
  case 0x00411044:
    reg[EBX] = ds_read32(reg[EBX]);
    guest_logic(reg[EBX], 4);
    if (reg[EBX] == 0) GUEST_RET(0);
    ds_write32(reg[EBX] + 0x08, reg[EAX]);
    ds_write32(reg[EBX] + 0x0C, reg[EAX]);
    GOTO_ENTRY(DISPLAY_LIST_SET_VELOCITY);

  // ==== object_add_linked: EDI = owner, CX = tag; EAX = the floor shadow ====
  case 0x00411053:
    CALL_ENTRY(OBJECT_ALLOC, 0x00411054u);
  case 0x00411054:  // made-up resume point: after object_alloc (ZF = 1: pool empty)
    if (reg[EAX] == 0) GUEST_RET(0);
    CALL_ENTRY(LINKED_OBJECT_REFRESH, 0x00411055u);
  case 0x00411055:  // made-up resume point: after linked_object_refresh
    CALL_ENTRY(DISPLAY_LIST_INSERT_A, 0x00411056u);
  case 0x00411056:  // made-up resume point: after display_list_insert_a
    ds_write16(reg[EAX] + 0x34, reg[ECX]);
    guest_push32(reg[EAX]);
    reg[EAX] = SHADOW_PALETTE;
    CALL_OUT(PALETTE_ACQUIRE, 0x00411057u);
  case 0x00411057:  // made-up resume point: after palette_acquire
    // ZF = 1: every palette slot was taken and EAX still holds the palette's
    // address, which would become the shadow's slot number.
    if (unit_materialize_eflags() & 0x40u) guest_trap(OBJECT_ADD_LINKED, "no free palette slot");
    reg[EDX] = guest_logic(reg[EAX] | 0x09090000u, 4);
    reg[EAX] = guest_pop32();
    ds_write32(reg[EAX] + 0x28, reg[EDX]);
    ds_write32(reg[EAX] + 0x38, reg[EDI]);
    ds_write32(reg[EDI] + 0x38, reg[EAX]);
    GUEST_RET(0);

  // ==== linked_object_refresh: EAX = shadow, EDI = owner ====
  case 0x00411085: {
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    const uint32_t shadow = reg[EAX], owner = reg[EDI];
    ds_write32(shadow + 0x20, ds_read32(owner + 0x20));
    ds_write32(shadow + 0x08, ds_read32(owner + 0x08));
    ds_write32(shadow + 0x10, ds_read32(owner + 0x10));
    ds_write32(shadow + 0x2C, ds_read32(owner + 0x2C));
    ds_write16(shadow + 0x24, ds_read16(owner + 0x24));
    ds_write16(shadow + 0x26, guest_sar(ds_read16(owner + 0x26), 2, 2));
    ds_write16(shadow + 0x1C, guest_logic((ds_read16(owner + 0x1C) & 0xFFF0u) | 0x28u, 2));
    ds_write16(shadow + 0x1E, reg[ECX]);
    // The owner's ground line: word +42h of its player's fighter process.
    guest_sub(ds_read16(owner + 0x34), 1, 2);
    reg[EBX] = ds_read32(ds_read16(owner + 0x34) == 1 ? PLAYER1_PROCESS : PLAYER2_PROCESS);
    reg[EBX] = ds_read16(reg[EBX] + 0x42);                          // G
    reg[EDX] = ds_read16(ds_read32(owner + 0x2C) + 6);               // A
    reg[EDX] = guest_add(reg[EDX], ds_read16(owner + 0x16), 2);      // A + Y
    reg[EBX] = guest_sub(reg[EBX], reg[EDX], 2);                     // G - (A + Y)
    reg[EBX] = guest_sar(reg[EBX], 2, 2);
    reg[EDX] = guest_sub(ds_read16(FLOOR_LINE), ds_read16(owner + 0x16), 2);  // F - Y
    reg[EDX] = guest_sar(reg[EDX], 2, 2);
    reg[EBX] = guest_add(reg[EBX], ds_read16(FLOOR_LINE), 2);
    reg[EBX] = guest_sub(reg[EBX], reg[EDX], 2);
    reg[EBX] = guest_sub(reg[EBX], 3, 2);
    ds_write16(shadow + 0x16, reg[EBX]);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  }

  // ==== display_lists_sort: lists B, C and D by (priority, y) ====
  case 0x00411111:
    ds_write32(ENGINE_TEMP_44, 0);
    reg[EAX] = LIST_B;
    CALL_ENTRY(DISPLAY_LIST_SORT_PASS, 0x00411112u);
  case 0x00411112:  // made-up resume point: list B again while a pass exchanged
    guest_sub(ds_read32(ENGINE_TEMP_44), 0, 4);
    if (ds_read32(ENGINE_TEMP_44) != 0) GOTO_ENTRY(DISPLAY_LISTS_SORT);
    [[fallthrough]];
  case 0x00411113:  // made-up resume point: list C
    ds_write32(ENGINE_TEMP_44, 0);
    reg[EAX] = LIST_C;
    CALL_ENTRY(DISPLAY_LIST_SORT_PASS, 0x00411114u);
  case 0x00411114:  // made-up resume point: after a pass over list C
    guest_sub(ds_read32(ENGINE_TEMP_44), 0, 4);
    if (ds_read32(ENGINE_TEMP_44) != 0) GOTO_ENTRY(0x00411113u);
    [[fallthrough]];
  case 0x00411115:  // made-up resume point: list D
    ds_write32(ENGINE_TEMP_44, 0);
    reg[EAX] = LIST_D;
    CALL_ENTRY(DISPLAY_LIST_SORT_PASS, 0x00411116u);
  case 0x00411116:  // made-up resume point: after a pass over list D
    guest_sub(ds_read32(ENGINE_TEMP_44), 0, 4);
    if (ds_read32(ENGINE_TEMP_44) != 0) GOTO_ENTRY(0x00411115u);
    GUEST_RET(0);

  // ---- display_list_sort_pass: EAX = head cell; one exchange pass ----------------
  // EBX, EDX = priority and y of the last object in order (EAX), ECX = the
  // link that points at EAX, ESI = the node looked at.
  case 0x00411120:  // made-up address of this internal routine
    reg[EBX] = 0x80000000u;
    reg[EDX] = 0x80000000u;
    [[fallthrough]];
  case 0x00411121: {  // made-up resume point: one node a pass
    reg[ESI] = ds_read32(reg[EAX]);
    guest_logic(reg[ESI], 4);
    if (reg[ESI] == 0) GUEST_RET(0);
    reg[EDI] = ds_read32(reg[ESI] + 0x18);
    guest_sub(reg[EDI], reg[EBX], 4);
    const int32_t q = static_cast<int32_t>(reg[EDI]), p = static_cast<int32_t>(reg[EBX]);
    bool in_order = q > p;
    if (q == p) {
      guest_sub(ds_read32(reg[ESI] + 0x14), reg[EDX], 4);
      in_order = static_cast<int32_t>(ds_read32(reg[ESI] + 0x14)) >= static_cast<int32_t>(reg[EDX]);
    }
    if (in_order) {
      reg[EBX] = reg[EDI];
      reg[EDX] = ds_read32(reg[ESI] + 0x14);
      reg[ECX] = reg[EAX];
      reg[EAX] = reg[ESI];
      GOTO_ENTRY(0x00411121u);
    }
    // Exchange the node with the object before it (EAX).
    ds_write32(reg[ECX], reg[ESI]);
    reg[EDI] = ds_read32(reg[ESI]);
    ds_write32(reg[EAX], reg[EDI]);
    ds_write32(reg[ESI], reg[EAX]);
    reg[ECX] = reg[ESI];
    ds_write32(ENGINE_TEMP_44, 1);
    GOTO_ENTRY(0x00411121u);
  }

  // ==== object_outside_window: EDI = object; EDX = 1 (ZF = 0) when outside ====
  // The playing layer's scroll; 16-bit signed arithmetic.
  case 0x004111b8: {
    bool outside = false;
    set_low16(EDX, guest_sub(ds_read16(reg[EDI] + 0x12), ds_read16(SCROLL_X), 2));  // X
    guest_sub(reg[EDX], ds_read16(CLIP_WINDOW_RIGHT), 2);
    if (sx16(reg[EDX]) >= sx16(ds_read16(CLIP_WINDOW_RIGHT))) outside = true;
    if (!outside) {
      set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[EDI] + 0x24), 2));  // X + width
      guest_sub(ds_read16(CLIP_WINDOW), reg[EDX], 2);
      if (sx16(ds_read16(CLIP_WINDOW)) >= sx16(reg[EDX])) outside = true;
    }
    if (!outside) {
      set_low16(EDX, guest_sub(ds_read16(reg[EDI] + 0x16), ds_read16(SCROLL_Y), 2));  // Y
      guest_sub(reg[EDX], ds_read16(CLIP_WINDOW_BOTTOM), 2);
      if (sx16(reg[EDX]) >= sx16(ds_read16(CLIP_WINDOW_BOTTOM))) outside = true;
    }
    if (!outside) {
      set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[EDI] + 0x26), 2));  // Y + height
      guest_sub(ds_read16(CLIP_WINDOW_TOP), reg[EDX], 2);
      if (sx16(ds_read16(CLIP_WINDOW_TOP)) >= sx16(reg[EDX])) outside = true;
    }
    reg[EDX] = guest_logic(outside ? 1u : 0u, 4);
    GUEST_RET(0);
  }

  // ==== display_reset_buffers_and_pool ====
  // List 10, layer 8's velocity and the positions of layers 0-6 and 8 stay.
  case 0x00411201:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[EAX] = guest_logic(0, 4);
    ds_write32(CLIP_WINDOW, reg[EAX]);
    ds_write32(CLIP_WINDOW_SPARE, reg[EAX]);
    ds_write32(LIST_A_CLIP_ORIGIN, reg[EAX]);
    ds_write32(CLIP_WINDOW_RIGHT, 0x00C80140u);
    ds_write32(CLIP_WINDOW_SPARE_RIGHT_BOTTOM, 0x00C80140u);
    ds_write8(FIXED_DRAW_BUFFER, reg[EAX]);
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_B);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(ANIMATED_OBJECTS, reg[EAX]);
    ds_write32(SCROLL_Y_POSITION, reg[EAX]);
    ds_write32(LAYER7_POSITION, reg[EAX]);
    ds_write32(LAYER_VELOCITY_FIRST, reg[EAX]);
    for (uint32_t layer = 0; layer < 8; ++layer) ds_write32(LAYER_VELOCITIES + 4 * layer, reg[EAX]);
    for (uint32_t list = 0; list < 14; ++list)
      if (list != 10) ds_write32(DISPLAY_LIST_HEADS + 4 * list, reg[EAX]);
    // The pool: every record links to the next in address order.
    reg[EAX] = OBJECT_POOL;
    ds_write32(OBJECT_FREE_LIST, reg[EAX]);
    reg[ECX] = OBJECT_POOL_COUNT - 1;
    [[fallthrough]];
  case 0x00411202:  // made-up resume point: one record a pass
    reg[EBX] = reg[EAX] + OBJECT_RECORD_SIZE;
    ds_write32(reg[EAX], reg[EBX]);
    reg[EAX] = reg[EBX];
    reg[ECX] = guest_dec(reg[ECX], 4);
    if (reg[ECX] != 0) GOTO_ENTRY(0x00411202u);
    ds_write32(reg[EAX], 0);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_alloc: EAX = a zeroed record (ZF = 0), or 0 (ZF = 1) ====
  case 0x004112de:
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    reg[EAX] = ds_read32(OBJECT_FREE_LIST);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] != 0) {
      ds_write32(OBJECT_FREE_LIST, ds_read32(reg[EAX]));
      reg[EDI] = reg[EAX];
      guest_push32(reg[EAX]);
      reg[EAX] = 0;
      reg[ECX] = OBJECT_RECORD_SIZE / 4;
      string_stos(4, true);
      reg[EAX] = guest_pop32();
      guest_logic(reg[EAX], 4);
    }
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== display_list_insert_a/_d/_c/_selected/_b: EAX = object ====
  case 0x00411307:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EDX] = LIST_A;
    GOTO_ENTRY(DISPLAY_LIST_INSERT);
  case 0x00411311:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EDX] = LIST_D;
    GOTO_ENTRY(DISPLAY_LIST_INSERT);
  case 0x0041131b:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EDX] = LIST_C;
    GOTO_ENTRY(DISPLAY_LIST_INSERT);
  case 0x00411325:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EDX] = ds_read32(DISPLAY_LIST_SELECTOR);
    GOTO_ENTRY(DISPLAY_LIST_INSERT);
  case 0x00411330:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EDX] = LIST_B;
    [[fallthrough]];
  // ---- display_list_insert: EAX = object, EDX = head cell; EBX, ECX, ESI pushed --
  // Before the first object of a higher priority, or of the same priority
  // and an equal or greater y.
  case 0x00411338:
    reg[ECX] = ds_read32(reg[EAX] + 0x18);
    reg[EBX] = ds_read32(reg[EAX] + 0x14);
    [[fallthrough]];
  case 0x00411339: {  // made-up resume point: one node a pass; EDX = the link before it
    reg[ESI] = ds_read32(reg[EDX]);
    guest_logic(reg[ESI], 4);
    bool advance = false;
    if (reg[ESI] != 0) {
      const int32_t q = static_cast<int32_t>(ds_read32(reg[ESI] + 0x18));
      guest_sub(static_cast<uint32_t>(q), reg[ECX], 4);
      if (q < static_cast<int32_t>(reg[ECX])) {
        advance = true;
      } else if (q == static_cast<int32_t>(reg[ECX])) {
        guest_sub(ds_read32(reg[ESI] + 0x14), reg[EBX], 4);
        advance = static_cast<int32_t>(ds_read32(reg[ESI] + 0x14)) < static_cast<int32_t>(reg[EBX]);
      }
    }
    if (advance) {
      reg[EDX] = reg[ESI];
      GOTO_ENTRY(0x00411339u);
    }
    ds_write32(reg[EAX], reg[ESI]);
    ds_write32(reg[EDX], reg[EAX]);
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  }

  // ==== display_list_remove_a/_d/_c/_b: EAX = object ====
  case 0x0041135a:
    guest_push32(reg[ECX]);
    reg[EDX] = LIST_A;
    GOTO_ENTRY(DISPLAY_LIST_REMOVE);
  case 0x00411362:
    guest_push32(reg[ECX]);
    reg[EDX] = LIST_D;
    GOTO_ENTRY(DISPLAY_LIST_REMOVE);
  case 0x0041136a:
    guest_push32(reg[ECX]);
    reg[EDX] = LIST_C;
    GOTO_ENTRY(DISPLAY_LIST_REMOVE);
  case 0x00411372:
    guest_push32(reg[ECX]);
    reg[EDX] = LIST_B;
    [[fallthrough]];
  // ---- display_list_remove: EAX = object, EDX = head cell; ECX pushed ------------
  // The record is unlinked and pushed on the free list. An object that is not
  // on the list ends the walk at the list's end with nothing changed.
  case 0x00411378:
    reg[ECX] = reg[EDX];
    reg[EDX] = ds_read32(reg[EDX]);
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] != reg[EAX]) {
      if (reg[EDX] == 0) {
        log_message("display_list_remove: object %08X is not on its list\n", reg[EAX]);
        reg[ECX] = guest_pop32();
        GUEST_RET(0);
      }
      GOTO_ENTRY(0x00411379u);
    }
    GOTO_ENTRY(0x0041137Au);
  case 0x00411379:  // made-up resume point: the walk, one node a pass
    reg[ECX] = reg[EDX];
    reg[EDX] = ds_read32(reg[EDX]);
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] != reg[EAX]) {
      if (reg[EDX] == 0) {
        log_message("display_list_remove: object %08X is not on its list\n", reg[EAX]);
        reg[ECX] = guest_pop32();
        GUEST_RET(0);
      }
      GOTO_ENTRY(0x00411379u);
    }
    [[fallthrough]];
  case 0x0041137a:  // made-up resume point: unlink and free
    reg[EDX] = ds_read32(reg[EAX]);
    ds_write32(reg[ECX], reg[EDX]);
    reg[EDX] = ds_read32(OBJECT_FREE_LIST);
    ds_write32(reg[EAX], reg[EDX]);
    ds_write32(OBJECT_FREE_LIST, reg[EAX]);
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_set_image: EBX = ImageHeader, the object's own flags ====
  case 0x00411393:
    reg[EDX] = ds_read16(reg[EDI] + 0x1C);
    [[fallthrough]];
  // ==== object_set_image_flags: EBX = ImageHeader, EDX = flags dword ====
  // The anchor point stays where it is.
  case 0x00411397:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EBP]);
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(ds_read32(ENGINE_TEMP_50));
    reg[ECX] = ds_read16(reg[EDI] + 0x1C);  // old flags
    reg[EAX] = ds_read32(reg[EDI] + 0x2C);  // old image
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] == reg[EAX]) {
      guest_sub(reg[EDX], reg[ECX], 4);
      if (reg[EDX] == reg[ECX]) {
        // Unchanged: only the shadow's x velocity follows the owner.
        reg[EAX] = ds_read32(reg[EDI] + 0x38);
        guest_logic(reg[EAX], 4);
        if (reg[EAX] != 0) {
          reg[EDX] = ds_read32(reg[EDI] + 0x08);
          ds_write32(reg[EAX] + 0x08, reg[EDX]);
        }
        GOTO_ENTRY(0x0041139Bu);
      }
    }
    // The old image's offsets, with the old size and flags.
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    reg[EAX] = ds_read32(reg[EDI] + 0x24);
    reg[EDX] = reg[ECX];
    CALL_ENTRY(IMAGE_ANCHOR_OFFSET, 0x00411398u);
  case 0x00411398:  // made-up resume point: the new image's offsets
    reg[ECX] = ds_read32(ENGINE_TEMP_4C);
    reg[EBP] = ds_read32(ENGINE_TEMP_50);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EAX] = ds_read32(reg[EBX]);
    CALL_ENTRY(IMAGE_ANCHOR_OFFSET, 0x00411399u);
  case 0x00411399:  // made-up resume point: store the new state, keep the anchor
    ds_write16(reg[EDI] + 0x36, 0);
    ds_write32(reg[EDI] + 0x24, reg[EAX]);
    reg[EAX] = ds_read32(reg[EBX] + 0x08);
    ds_write32(reg[EDI] + 0x20, reg[EAX]);
    ds_write32(reg[EDI] + 0x1C, reg[EDX]);
    ds_write32(reg[EDI] + 0x2C, reg[EBX]);
    reg[EBP] = guest_sub(reg[EBP], ds_read32(ENGINE_TEMP_50), 4);
    ds_write32(reg[EDI] + 0x14, guest_add(ds_read32(reg[EDI] + 0x14), reg[EBP], 4));
    reg[ECX] = guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_4C), 4);
    ds_write32(reg[EDI] + 0x10, guest_add(ds_read32(reg[EDI] + 0x10), reg[ECX], 4));
    reg[EAX] = ds_read32(reg[EDI] + 0x38);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041139Bu);
    CALL_ENTRY(LINKED_OBJECT_REFRESH, 0x0041139Au);
  case 0x0041139a:  // made-up resume point: after linked_object_refresh
    [[fallthrough]];
  case 0x0041139b:  // made-up resume point: restore and return
    ds_write32(ENGINE_TEMP_50, guest_pop32());
    ds_write32(ENGINE_TEMP_4C, guest_pop32());
    reg[EBP] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_anchor_point: EDI = object; ECX, EDX = anchor x, y (16.16) ====
  case 0x0041142c:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(ds_read32(ENGINE_TEMP_50));
    reg[EBX] = ds_read32(reg[EDI] + 0x2C);
    reg[EAX] = ds_read32(reg[EDI] + 0x24);
    set_low8(EDX, ds_read8(reg[EDI] + 0x1C));
    CALL_ENTRY(IMAGE_ANCHOR_OFFSET, 0x0041142Du);
  case 0x0041142d:  // made-up resume point: after image_anchor_offset
    reg[ECX] = guest_add(ds_read32(reg[EDI] + 0x10), ds_read32(ENGINE_TEMP_4C), 4);
    reg[EDX] = guest_add(ds_read32(reg[EDI] + 0x14), ds_read32(ENGINE_TEMP_50), 4);
    ds_write32(ENGINE_TEMP_50, guest_pop32());
    ds_write32(ENGINE_TEMP_4C, guest_pop32());
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== image_anchor_offset: EBX = ImageHeader, EAX = size, DL = flags ====
  // A mirrored image counts its anchor x from the right edge.
  case 0x00411469:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    reg[ECX] = ds_read32(reg[EBX] + 4);
    ds_write32(ENGINE_TEMP_50, guest_logic(reg[ECX] & 0xFFFF0000u, 4));
    ds_write32(ENGINE_TEMP_4C, guest_shl(reg[ECX], 16, 4));
    reg[EAX] = guest_shl(guest_sub(reg[EAX], 0x00010001u, 4), 16, 4);
    guest_logic(reg[EDX] & 0x10u, 1);
    if (reg[EDX] & 0x10u) ds_write32(ENGINE_TEMP_4C, guest_sub(reg[EAX], ds_read32(ENGINE_TEMP_4C), 4));
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== shapeshifter_start: the shape-shifter's start routine ====
  case 0x004114a8:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x80u, 2));
    ds_write16(reg[ESI] + 0x52, 0);
    CALL_OUT(AI_INIT_PROCESS, 0x004114A9u);
  case 0x004114a9:  // made-up resume point: after ai_init_process
    RANDOM_JUMP(3, START_ROUTINES);

  // ==== shapeshifter_morph_restart: a random loaded kind, then the generic fighter ====
  case 0x004114c8:
    reg[EBX] = 3;
    EBP_CALL_OUT(FIGHTER_CHANGE_KIND_RANDOM, 0x004114C9u);
  case 0x004114c9:  // made-up resume point: after the change of kind
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ==== shapeshifter_wait: stance for 65..128 ticks while the opponent stays far ====
  case 0x004114e1:
    CALL_OUT(FIGHTER_START_STANCE, 0x004114E2u);
  case 0x004114e2:  // made-up resume point: the length of the wait
    reg[EAX] = 64;
    CALL_OUT(RANDOM_RANGE, 0x004114E3u);
  case 0x004114e3:  // made-up resume point: after random_range
    ds_write32(AUX_REG_5C, guest_add(reg[EAX], 64, 4));
    [[fallthrough]];
  case 0x004114e4:  // made-up resume point: one tick of the wait
    SLEEP(1, 0x004114E5u);
  case 0x004114e5:  // made-up resume point: after the sleep
    CALL_ENTRY(SHAPESHIFTER_REACT, 0x004114E6u);
  case 0x004114e6:  // made-up resume point: after shapeshifter_react
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004114E7u);
  case 0x004114e7:  // made-up resume point: after the turn
    DISTANCE(0x004114E8u);
  case 0x004114e8:  // made-up resume point: near enough backs off
    if (distance_at_most(152)) GOTO_ENTRY(SHAPESHIFTER_BACK_OFF);
    CALL_OUT(SCRIPT_TICK, 0x004114E9u);
  case 0x004114e9:  // made-up resume point: count the tick
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004114E4u);
    reg[EBX] = 4;
    EBP_CALL_OUT(FIGHTER_CHANGE_KIND_RANDOM, 0x004114EAu);
  case 0x004114ea:  // made-up resume point: after the change of kind
    JUMP_OUT(AI_FIGHTER_LOOP);

  // ==== shapeshifter_back_off: walks away while the opponent is within 152 ====
  case 0x0041153f:
    ds_write32(SCRIPT_REG, 2);
    CALL_OUT(FIGHTER_WALK_SETUP, SHAPESHIFTER_BACK_OFF_STEP);
  case 0x0041154e:  // one step: seven eighths of (x speed + 0.6 away)
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0041154Fu);
  case 0x0041154f: {  // made-up resume point: the walk velocity
    reg[EAX] = WALK_AWAY_SPEED;
    if (carry()) reg[EAX] = guest_neg(reg[EAX], 4);
    reg[EAX] = guest_add(reg[EAX], ds_read32(reg[EDI] + 0x08), 4);
    reg[EBX] = guest_sar(reg[EAX], 3, 4);
    reg[EAX] = guest_sub(reg[EAX], reg[EBX], 4);
    CALL_OUT(PLAYER_SET_WALK_VELOCITY, 0x00411550u);
  }
  case 0x00411550:  // made-up resume point: the tick
    SLEEP(1, 0x00411551u);
  case 0x00411551:  // made-up resume point: after the sleep
    CALL_ENTRY(SHAPESHIFTER_REACT, 0x00411552u);
  case 0x00411552:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x00411553u);
  case 0x00411553:  // made-up resume point: a blocked walk ends in form 2
    if (guest_logic(ds_read32(reg[EDI] + 0x08), 4) == 0) GOTO_ENTRY(REACTION_KIND2_IDLE);
    DISTANCE(0x00411554u);
  case 0x00411554:  // made-up resume point: by the distance
    if (distance_at_most(88)) GOTO_ENTRY(REACTION_KIND2_IDLE);
    if (distance_at_most(152)) GOTO_ENTRY(SHAPESHIFTER_BACK_OFF_STEP);
    GOTO_ENTRY(SHAPESHIFTER_AI);

  // ==== shapeshifter_ai: kind 8 decides; another form keeps or leaves its form ====
  case 0x004115b0:
    CALL_OUT(MODE_DISPATCH, 0x004115B5u);
  case 0x004115b5:
    reg[EBP] = reg[ESI] + PROCESS_DATA_STACK;
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x004115B6u);
  case 0x004115b6: {  // made-up resume point: the time in the form, in units of 64 frames
    if (carry()) GOTO_ENTRY(SHAPESHIFTER_KIND8_DECIDE);
    reg[EAX] = guest_sub(input_request_count(), ds_read16(reg[ESI] + 0x20), 2);
    reg[EAX] = guest_shr(reg[EAX], 6, 4);
    guest_sub(reg[EAX], 12, 4);
    if (reg[EAX] > 12) GOTO_ENTRY(0x004115B8u);
    reg[EAX] = ds_read16(FORM_CHANCES + 2 * reg[EAX]);
    CALL_OUT(RANDOM_CHANCE, 0x004115B7u);
  }
  case 0x004115b7:  // made-up resume point: a miss keeps the form
    if (carry()) GOTO_ENTRY(0x004115B8u);
    guest_sub(ds_read32(reg[EDI] + 0x48), 7, 4);
    if (ds_read32(reg[EDI] + 0x48) == 7) JUMP_OUT(KIND7_BEHAVIOUR_RESUME);
    JUMP_OUT(AI_FIGHTER_LOOP);
  case 0x004115b8:  // made-up resume point: back to kind 8, then its decision
    EBP_CALL_OUT(FIGHTER_MORPH_BACK_TO_KIND8, SHAPESHIFTER_AFTER_MORPH_BACK);

  // ==== shapeshifter_kind8_decide: by the distance to the opponent ====
  case 0x00411608:
    CALL_OUT(FIGHTER_RESET_STATE, 0x00411609u);
  case 0x00411609:  // made-up resume point: after fighter_reset_state
    CALL_OUT(FIGHTER_START_STANCE, 0x0041160Au);
  case 0x0041160a:  // made-up resume point: after the stance
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0041160Bu);
  case 0x0041160b:  // made-up resume point: a fighter facing away turns first
    if (carry()) GOTO_ENTRY(0x0041160Du);
    CALL_OUT(OBJECT_STOP, 0x0041160Cu);
  case 0x0041160c:  // made-up resume point: the turn-around script
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT16, 0x0041160Du);
  case 0x0041160d:  // made-up resume point: the round may be over
    CALL_OUT(MODE_DISPATCH, 0x0041160Eu);
  case 0x0041160e:  // made-up resume point: the distance
    DISTANCE(0x0041160Fu);
  case 0x0041160f:  // made-up resume point: far, middle or near
    if (!distance_at_most(166)) RANDOM_JUMP(3, KIND8_FAR_ROUTINES);
    if (distance_at_most(75)) GOTO_ENTRY(0x00411612u);
    ds_write32(AUX_REG_5C, 102);
    reg[EAX] = WALK_TOWARD_SPEED;
    EBP_CALL_OUT(WALK_TOWARD_UNTIL_NEAR, 0x00411610u);
  case 0x00411610:  // made-up resume point: the slide to a stop
    EBP_CALL_OUT(FIGHTER_SLIDE_TO_STOP, 0x00411611u);
  case 0x00411611:  // made-up resume point: then a random form
    GOTO_ENTRY(SHAPESHIFTER_RANDOM_MORPH);
  case 0x00411612:  // made-up resume point: near: kind 7, or retreat
    CALL_OUT(AI_DECIDE_CHANCE, 0x00411613u);
  case 0x00411613:  // made-up resume point: after ai_decide_chance
    if (carry()) GOTO_ENTRY(SHAPESHIFTER_BECOME_KIND7);
    [[fallthrough]];

  // ==== shapeshifter_retreat_and_stand: away to 204 pixels, a stand, then a form ====
  case 0x00411663:
    reg[EAX] = WALK_AWAY_SPEED;
    ds_write32(AUX_REG_5C, 204);
    EBP_CALL_OUT(WALK_UNTIL_OPPONENT_NEAR, 0x00411664u);
  case 0x00411664:  // made-up resume point: the stand
    CALL_OUT(OBJECT_STOP, 0x00411665u);
  case 0x00411665:  // made-up resume point: after object_stop
    CALL_OUT(FIGHTER_START_STANCE, 0x00411666u);
  case 0x00411666:  // made-up resume point: the length of the stand
    reg[EAX] = 32;
    CALL_OUT(RANDOM_RANGE, 0x00411667u);
  case 0x00411667:  // made-up resume point: after random_range
    ds_write32(AUX_REG_5C, guest_add(reg[EAX], 64, 4));
    [[fallthrough]];
  case 0x00411668:  // made-up resume point: one tick of the stand
    SLEEP(1, 0x00411669u);
  case 0x00411669:  // made-up resume point: after the sleep
    CALL_ENTRY(SHAPESHIFTER_REACT, 0x0041166Au);
  case 0x0041166a:  // made-up resume point: after shapeshifter_react
    CALL_OUT(SCRIPT_TICK, 0x0041166Bu);
  case 0x0041166b:  // made-up resume point: count the tick
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00411668u);
    reg[EAX] = 600;
    CALL_OUT(RANDOM_CHANCE, 0x0041166Cu);
  case 0x0041166c:  // made-up resume point: a random form or kind 7
    if (carry()) GOTO_ENTRY(SHAPESHIFTER_MORPH_RESTART);
    GOTO_ENTRY(SHAPESHIFTER_BECOME_KIND7);

  // ==== shapeshifter_after_round: object_stop returns to the caller's caller ====
  case 0x004116cb:
    JUMP_OUT(OBJECT_STOP);

  // ==== shapeshifter_random_morph: one of four forms, then its special move ====
  case 0x004116fd:
    reg[EAX] = 4;
    CALL_OUT(RANDOM_RANGE, 0x004116FEu);
  case 0x004116fe:  // made-up resume point: the morph
    reg[EAX] = ds_read8(MORPH_FORMS + reg[EAX]);
    reg[EBX] = 3;
    EBP_CALL_OUT(FIGHTER_MORPH_TO_KIND, 0x004116FFu);
  case 0x004116ff:  // made-up resume point: after the morph
    JUMP_OUT(AI_SPECIAL_MOVE_BY_KIND);

  // ==== shapeshifter_become_kind7 ====
  case 0x00411728:
    reg[EAX] = 7;
    reg[EBX] = 3;
    EBP_CALL_OUT(FIGHTER_MORPH_TO_KIND, 0x00411729u);
  case 0x00411729:  // made-up resume point: count the change into kind 7
    ds_write16(reg[ESI] + 0x52, guest_inc(ds_read16(reg[ESI] + 0x52), 2));
    JUMP_OUT(KIND7_BEHAVIOUR_LOOP);

  // ==== shapeshifter_retreat_and_morph: away to 192 pixels, then a random form ====
  case 0x0041174a:
    reg[EBP] = reg[ESI] + PROCESS_DATA_STACK;
    ds_write16(reg[ESI] + 0x40, 0);
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0041174Bu);
  case 0x0041174b:  // made-up resume point: the walk
    reg[EAX] = WALK_AWAY_SPEED;
    ds_write32(AUX_REG_5C, 192);
    EBP_CALL_OUT(WALK_UNTIL_OPPONENT_NEAR, 0x0041174Cu);
  case 0x0041174c:  // made-up resume point: then a random form
    GOTO_ENTRY(SHAPESHIFTER_RANDOM_MORPH);

  // ==== shapeshifter_react: a new action word of the opponent may start a reaction ====
  // The reaction routine runs with the stack as it was before this call; the
  // call's return address waits in reaction_return for an abandon.
  case 0x0041177b:
    CALL_OUT(OPPONENT_ACTION_WORD, 0x0041177Cu);
  case 0x0041177c: {  // made-up resume point: look the word up
    const uint32_t word = reg[EBX] & 0xFFFFu;
    if (guest_logic(reg[EBX], 4) == 0) GUEST_RET(0);
    guest_sub(word, ds_read16(reg[ESI] + 0x66), 2);
    if (word == ds_read16(reg[ESI] + 0x66)) GUEST_RET(0);
    ds_write16(reg[ESI] + 0x66, word);
    reg[EAX] = guest_logic(ds_read32(REACTION_TABLE + 4 * (word >> 8)), 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    reg[EBX] = guest_logic(ds_read32(reg[EAX] + 4 * (word & 0xFFu)), 4);
    if (reg[EBX] == 0) GUEST_RET(0);
    ds_write32(REACTION_RETURN, guest_pop32());
    guest_push32(reg[EBX]);
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041177Du);
  }
  case 0x0041177d:  // made-up resume point: into the reaction routine
    reg[EBX] = guest_pop32();
    GOTO_ENTRY(reg[EBX]);

  // ==== reaction_gate: CF of a chance routine; CF = 0 abandons ====
  case 0x004117ba:
    if (carry()) {
      reg[EBP] = reg[ESI] + PROCESS_DATA_STACK;
      GUEST_RET(0);
    }
    reg[ESP] += 4;
    [[fallthrough]];
  // ==== reaction_abandon: back into the loop that called shapeshifter_react ====
  case 0x004117c4:
    GOTO_ENTRY(ds_read32(REACTION_RETURN));

  // ==== reaction 004117CAh: a repeated word, or the chance, picks one of four ====
  case 0x004117ca:
    REPEAT_LIMIT(0x115u, 0x0050BBDEu, 0x004117CBu);
  case 0x004117cb:  // made-up resume point: after the repeat test
    if (carry()) RANDOM_JUMP(4, 0x0050BC06u);
    LEVEL_CHANCE(0x0050BBF2u, 0x004117CCu);
  case 0x004117cc:  // made-up resume point: after the chance
    if (!carry()) ABANDON();
    RANDOM_JUMP(4, 0x0050BC06u);

  // ==== reaction 004117F6h: form 5 near or far, form 4 between ====
  case 0x004117f6:
    DISTANCE(0x004117F7u);
  case 0x004117f7: {  // made-up resume point: the form by the distance
    uint32_t kind = 5;
    if (distance_at_most(211) && !distance_at_most(153)) kind = 4;
    BECOME_KIND(kind, 0, 0x004117F8u);
  }
  case 0x004117f8:  // made-up resume point: after the change
    JUMP_OUT(AI_KIND_MOVE);

  // ==== reaction 00411818h: form 2 and its move 309h ====
  case 0x00411818:
    BECOME_KIND(2, 0, 0x00411819u);
  case 0x00411819:  // made-up resume point: the move
    EBP_CALL_OUT(FIGHTER_ACTION_0309, 0x0041181Au);
  case 0x0041181a:  // made-up resume point: after the move
    JUMP_OUT(AI_KIND_MOVE);

  // ==== reaction 00411840h: form 7 blocks ====
  case 0x00411840:
    BECOME_KIND(7, 0, 0x00411841u);
  case 0x00411841:  // made-up resume point: after the change
    JUMP_OUT(KIND7_BLOCK);

  // ==== reaction 00411859h: the opponent runs toward a screen edge ====
  case 0x00411859:
    CALL_OUT(OPPONENT_NEAR_SCREEN_EDGE, 0x0041185Au);
  case 0x0041185a:  // made-up resume point: the side, then the repeat test
    if (!carry()) ABANDON();
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    REPEAT_LIMIT(0x109u, 0x0050BC16u, 0x0041185Bu);
  case 0x0041185b:  // made-up resume point: after the repeat test
    if (carry()) GOTO_ENTRY(0x0041185Du);
    LEVEL_CHANCE(0x0050BC2Au, 0x0041185Cu);
  case 0x0041185c:  // made-up resume point: after the chance
    if (!carry()) ABANDON();
    [[fallthrough]];
  case 0x0041185d:  // made-up resume point: the fighter stops
    CALL_OUT(OBJECT_STOP, 0x0041185Eu);
  case 0x0041185e:  // made-up resume point: many repeats answer as kind 7
    guest_sub(reg[ECX], 3, 4);
    if (reg[ECX] <= 3) GOTO_ENTRY(0x00411866u);
    BECOME_KIND(7, 0x10u, 0x0041185Fu);
  case 0x0041185f:  // made-up resume point: the script by the facing
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00411860u);
  case 0x00411860:  // made-up resume point: after object_faces_opponent
    ds_write32(SCRIPT_REG, carry() ? 0x10u : 0u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00411861u);
  case 0x00411861:  // made-up resume point: one tick until the opponent is near
    SLEEP(1, 0x00411862u);
  case 0x00411862:  // made-up resume point: after the sleep
    DISTANCE(0x00411863u);
  case 0x00411863:  // made-up resume point: near enough throws
    if (distance_at_most(95)) JUMP_OUT(KIND7_THROW_START);
    CALL_OUT(SCRIPT_TICK, 0x00411864u);
  case 0x00411864:  // made-up resume point: after script_tick
    CALL_ENTRY(SHAPESHIFTER_REACT, 0x00411865u);
  case 0x00411865:  // made-up resume point: the next tick
    GOTO_ENTRY(0x00411861u);
  case 0x00411866:  // made-up resume point: the screen edges in world x
    reg[EAX] = static_cast<uint32_t>(sx16(ds_read16(SCROLL_X)));
    ds_write32(ENGINE_TEMP_4C, reg[EAX]);
    ds_write32(ENGINE_TEMP_50, guest_add(reg[EAX], 319, 4));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00411867u);
  case 0x00411867:  // made-up resume point: the distance to the watched edge
    guest_sub(ds_read32(ENGINE_TEMP_48), 2, 4);
    if (ds_read32(ENGINE_TEMP_48) != 2) {
      reg[EAX] = absolute(guest_sub(ds_read32(ENGINE_TEMP_50), reg[ECX], 4));
      GOTO_ENTRY(0x00411869u);
    }
    guest_push32(reg[ECX]);
    reg[EAX] = 600;
    CALL_OUT(RANDOM_CHANCE, 0x00411868u);
  case 0x00411868:  // made-up resume point: the draw may take the far branch
    reg[ECX] = guest_pop32();
    if (carry()) GOTO_ENTRY(0x0041186Bu);
    reg[EAX] = absolute(guest_sub(ds_read32(ENGINE_TEMP_4C), reg[ECX], 4));
    [[fallthrough]];
  case 0x00411869:  // made-up resume point: near the edge blocks
    guest_sub(reg[EAX], 107, 4);
    if (reg[EAX] > 107) GOTO_ENTRY(0x0041186Bu);
    BECOME_RANDOM_KIND(0x38u, 0x0041186Au);
  case 0x0041186a:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x0041186b:  // made-up resume point: the far branch jumps
    BECOME_RANDOM_KIND(0, 0x0041186Cu);
  case 0x0041186c:  // made-up resume point: until the fighter lands
    EBP_CALL_OUT(WAIT_UNTIL_LANDED, 0x0041186Du);
  case 0x0041186d:  // made-up resume point: after the landing
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041186Eu);
  case 0x0041186e:  // made-up resume point: after the turn
    JUMP_OUT(AI_JUMP_AWAY);

  // ==== reaction 0041198Eh: one of four routines ====
  case 0x0041198e:
    REPEAT_LIMIT(0x112u, 0x0050BC3Eu, 0x0041198Fu);
  case 0x0041198f:  // made-up resume point: the result is not used
    RANDOM_JUMP(4, 0x0050BC52u);

  // ==== reaction 004119ACh: by the lead, the repeats and the chances ====
  case 0x004119ac:
    CALL_OUT(BALANCE_LEAD_CHECK, 0x004119ADu);
  case 0x004119ad:  // made-up resume point: a clear lead draws 150 per mille
    if (!carry()) GOTO_ENTRY(0x004119AFu);
    reg[EAX] = 150;
    CALL_OUT(RANDOM_CHANCE, 0x004119AEu);
  case 0x004119ae:  // made-up resume point: after the draw
    if (!carry()) ABANDON();
    GOTO_ENTRY(0x004119B7u);
  case 0x004119af:  // made-up resume point: the repeat test
    REPEAT_LIMIT(0x110u, 0x0050BC62u, 0x004119B0u);
  case 0x004119b0:  // made-up resume point: a repeated word: form 2
    if (!carry()) GOTO_ENTRY(0x004119B4u);
    BECOME_KIND(2, 0, 0x004119B1u);
  case 0x004119b1:  // made-up resume point: script 7
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x004119B2u);
  case 0x004119b2:  // made-up resume point: the wait
    EBP_CALL(WAIT_WHILE_OPPONENT_APPROACHES, 0x004119B3u);
  case 0x004119b3:  // made-up resume point: after the wait
    JUMP_OUT(AI_SPECIAL_MOVE_BY_KIND);
  case 0x004119b4:  // made-up resume point: the kind-7 repeat chance with the count in ECX
    ds_write32(ENGINE_TEMP_40, 3);
    CALL_OUT(KIND7_REPEAT_CHANCE, 0x004119B5u);
  case 0x004119b5:  // made-up resume point: after kind7_repeat_chance
    if (!carry()) ABANDON();
    LEVEL_CHANCE(0x0050BC76u, 0x004119B6u);
  case 0x004119b6:  // made-up resume point: after the chance
    if (!carry()) ABANDON();
    [[fallthrough]];
  case 0x004119b7:  // made-up resume point: a random form, script 7, the wait
    BECOME_RANDOM_KIND(0, 0x004119B8u);
  case 0x004119b8:  // made-up resume point: script 7
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x004119B9u);
  case 0x004119b9:  // made-up resume point: the wait
    EBP_CALL(WAIT_WHILE_OPPONENT_APPROACHES, 0x004119BAu);
  case 0x004119ba:  // made-up resume point: after the wait
    JUMP_OUT(AI_SCRIPT8_ACTION_301H);

  // ==== wait_while_opponent_approaches: EBP-stack routine ====
  case 0x00411a62:
    SLEEP(1, 0x00411A63u);
  case 0x00411a63:  // made-up resume point: a still opponent ends the wait
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    if (guest_logic(ds_read32(reg[EAX] + 0x08), 4) == 0) EBP_RET();
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00411A64u);
  case 0x00411a64:  // made-up resume point: one moving away too
    if (!carry()) EBP_RET();
    GOTO_ENTRY(WAIT_WHILE_OPPONENT_APPROACHES);

  // ==== reaction 00411A85h: chance, gate, the block script in a random form ====
  case 0x00411a85:
    LEVEL_CHANCE(0x0050BC8Au, 0x00411A86u);
  case 0x00411a86:  // made-up resume point: after the chance
    GATE(0x00411A87u);
  case 0x00411a87:  // made-up resume point: the block script
    BECOME_RANDOM_KIND(0x38u, 0x00411A88u);
  case 0x00411a88:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ==== reaction 00411A99h: the opponent comes closer ====
  case 0x00411a99:
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00411A9Au);
  case 0x00411a9a:  // made-up resume point: still far away: the next action
    if (!carry()) ABANDON();
    reg[EAX] = 179;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x00411A9Bu);
  case 0x00411a9b:  // made-up resume point: after opponent_farther_than
    if (carry()) JUMP_OUT(AI_KIND_MOVE);
    LEVEL_CHANCE(0x0050BC9Eu, 0x00411A9Cu);
  case 0x00411a9c:  // made-up resume point: after the chance
    GATE(0x00411A9Du);
  case 0x00411a9d:  // made-up resume point: the level's chance
    CALL_OUT(AI_LEVEL_CHANCE, 0x00411A9Eu);
  case 0x00411a9e:  // made-up resume point: a miss blocks in a random form
    if (carry()) GOTO_ENTRY(0x00411AA0u);
    BECOME_RANDOM_KIND(0x38u, 0x00411A9Fu);
  case 0x00411a9f:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x00411aa0:  // made-up resume point: the distance
    DISTANCE(0x00411AA1u);
  case 0x00411aa1:  // made-up resume point: near goes to form 2
    if (distance_at_most(88)) GOTO_ENTRY(REACTION_KIND2_IDLE);
    CALL_ENTRY(SHAPESHIFTER_EDGE_CHECK, 0x00411AA2u);
  case 0x00411aa2:  // made-up resume point: near a stage end (the check returns only so)
    if (carry()) GOTO_ENTRY(REACTION_KIND2_IDLE);
    [[fallthrough]];
  case 0x00411ae8:
    LEVEL_CHANCE(0x0050BC8Au, 0x00411AE9u);
  case 0x00411ae9:  // made-up resume point: after the chance
    GATE(0x00411AEAu);
  case 0x00411aea:  // made-up resume point: the level's chance
    CALL_OUT(AI_LEVEL_CHANCE, 0x00411AEBu);
  case 0x00411aeb:  // made-up resume point: form 2, or a jump in a random form
    if (carry()) GOTO_ENTRY(REACTION_KIND2_IDLE);
    BECOME_RANDOM_KIND(0, 0x00411AECu);
  case 0x00411aec:  // made-up resume point: after the change
    JUMP_OUT(AI_JUMP_AWAY);

  // ==== reactions 00411B08h and 00411B42h: within 89 pixels ====
  case 0x00411b08:
    reg[EAX] = 89;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x00411B09u);
  case 0x00411b09:  // made-up resume point: farther abandons
    if (carry()) ABANDON();
    LEVEL_CHANCE(0x0050BCB2u, 0x00411B0Au);
  case 0x00411b0a:  // made-up resume point: after the chance
    GATE(0x00411B0Bu);
  case 0x00411b0b:  // made-up resume point: the level's chance
    CALL_OUT(AI_LEVEL_CHANCE, 0x00411B0Cu);
  case 0x00411b0c:  // made-up resume point: one of two, or script 7 in a random form
    if (carry()) RANDOM_JUMP(2, 0x0050BCC6u);
    BECOME_RANDOM_KIND(0, 0x00411B0Du);
  case 0x00411b0d:  // made-up resume point: after the change
    JUMP_OUT(AI_SCRIPT7_THEN_FOLLOW_UP);
  case 0x00411b42:
    reg[EAX] = 89;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x00411B43u);
  case 0x00411b43:  // made-up resume point: farther abandons
    if (carry()) ABANDON();
    LEVEL_CHANCE(0x0050BC8Au, 0x00411B44u);
  case 0x00411b44:  // made-up resume point: after the chance
    GATE(0x00411B45u);
  case 0x00411b45:  // made-up resume point: the level's chance
    CALL_OUT(AI_LEVEL_CHANCE, 0x00411B46u);
  case 0x00411b46:  // made-up resume point: one of three, or script 7 in a random form
    if (carry()) RANDOM_JUMP(3, 0x0050BCCEu);
    BECOME_RANDOM_KIND(0, 0x00411B47u);
  case 0x00411b47:  // made-up resume point: after the change
    JUMP_OUT(AI_SCRIPT7_THEN_FOLLOW_UP);

  // ==== reaction 00411B7Ch: within 89 pixels, form 2 or a block ====
  case 0x00411b7c:
    reg[EAX] = 89;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x00411B7Du);
  case 0x00411b7d:  // made-up resume point: farther abandons
    if (carry()) ABANDON();
    LEVEL_CHANCE(0x0050BC8Au, 0x00411B7Eu);
  case 0x00411b7e:  // made-up resume point: after the chance
    GATE(0x00411B7Fu);
  case 0x00411b7f:  // made-up resume point: the level's chance
    CALL_OUT(AI_LEVEL_CHANCE, 0x00411B80u);
  case 0x00411b80:  // made-up resume point: form 2, or a block in a random form
    if (carry()) GOTO_ENTRY(REACTION_KIND2_IDLE);
    BECOME_RANDOM_KIND(0x38u, 0x00411B81u);
  case 0x00411b81:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ==== reaction_kind2_idle: form 2, its move 309h, then idle ====
  case 0x00411bc7:
    BECOME_KIND(2, 0, 0x00411BC8u);
  case 0x00411bc8:  // made-up resume point: the move
    EBP_CALL_OUT(FIGHTER_ACTION_0309, 0x00411BC9u);
  case 0x00411bc9:  // made-up resume point: after the move
    JUMP_OUT(FIGHTER_IDLE);

  // ==== reactions 00411BE0h-00411C71h: a form and a move ====
  case 0x00411be0:
    BECOME_KIND(6, 0, 0x00411BE1u);
  case 0x00411be1:  // made-up resume point: after the change
    JUMP_OUT(MOVE_RISING_DASH);
  case 0x00411bf9:
    BECOME_KIND(4, 0, 0x00411BFAu);
  case 0x00411bfa:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x00411c12:
    BECOME_KIND(1, 0, 0x00411C13u);
  case 0x00411c13:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x00411c5d:
    BECOME_RANDOM_KIND(0, 0x00411C5Eu);
  case 0x00411c5e:  // made-up resume point: after the change
    JUMP_OUT(AI_JUMP_AWAY);
  case 0x00411c71:
    BECOME_RANDOM_KIND(0x38u, 0x00411C72u);
  case 0x00411c72:  // made-up resume point: after the change
    JUMP_OUT(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ==== shapeshifter_edge_check: CF = 1 within 178 pixels of a stage end ====
  // Farther from both ends, the fighter walks away and decides again; the
  // caller never gets its result then.
  case 0x00411c85:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00411C86u);
  case 0x00411c86:
    // made-up resume point: the two ends
    reg[EAX] = absolute(guest_sub(ds_read32(SCREEN_LEFT_X), reg[ECX], 4));
    guest_sub(reg[EAX], 179, 4);
    if (reg[EAX] < 179) GUEST_RET(0);
    reg[EAX] = absolute(guest_sub(guest_add(ds_read32(SCREEN_RIGHT_BASE_X), 319, 4), reg[ECX], 4));
    guest_sub(reg[EAX], 179, 4);
    if (reg[EAX] < 179) GUEST_RET(0);
    reg[ESP] += 4;
    reg[EAX] = WALK_AWAY_SPEED;
    ds_write32(AUX_REG_5C, 192);
    EBP_CALL_OUT(WALK_UNTIL_OPPONENT_NEAR, 0x00411C87u);
  case 0x00411c87:  // made-up resume point: after the walk
    GOTO_ENTRY(SHAPESHIFTER_AI);

  // ==== reaction 00411CD8h: the move 309h, then idle ====
  case 0x00411cd8:
    EBP_CALL_OUT(FIGHTER_ACTION_0309, 0x00411CD9u);
  case 0x00411cd9:  // made-up resume point: after the move
    JUMP_OUT(FIGHTER_IDLE);

  // ==== reaction 00411CECh: within 76 pixels, the second stand ====
  case 0x00411cec:
    DISTANCE(0x00411CEDu);
  case 0x00411ced:  // made-up resume point: by the distance
    if (!distance_at_most(76)) ABANDON();
    JUMP_OUT(AI_APPROACH_SECOND_STAND);

  // ==== reaction 00411D10h: by the distance, away, walk or script 25h ====
  case 0x00411d10:
    REPEAT_LIMIT(0x10Du, 0x0050BCDAu, 0x00411D11u);
  case 0x00411d11:  // made-up resume point: no repeat asks the chance
    if (carry()) GOTO_ENTRY(0x00411D13u);
    LEVEL_CHANCE(0x0050BCEEu, 0x00411D12u);
  case 0x00411d12:  // made-up resume point: after the chance
    GATE(0x00411D13u);
  case 0x00411d13:  // made-up resume point: the distance
    DISTANCE(0x00411D14u);
  case 0x00411d14:  // made-up resume point: far, middle or near
    if (!distance_at_most(185)) CALL_OUT(OBJECT_STOP, 0x00411D15u);
    if (!distance_at_most(172)) {
      reg[EAX] = WALK_AWAY_SPEED;
      ds_write32(AUX_REG_5C, 76);
      EBP_CALL_OUT(WALK_DISTANCE_FROM_HERE, 0x00411D16u);
    }
    BECOME_RANDOM_KIND(0x25u, 0x00411D17u);
  case 0x00411d15:  // made-up resume point: after object_stop
    JUMP_OUT(AI_KIND_MOVE);
  case 0x00411d16:  // made-up resume point: after the walk
    GOTO_ENTRY(SHAPESHIFTER_AI);
  case 0x00411d17:  // made-up resume point: script 25h
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT25H, 0x00411D18u);
  case 0x00411d18:  // made-up resume point: after the script
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ==== reaction 00411D76h: a rush near, else by a coin toss ====
  // The path without the gate keeps the EBP data stack as it was.
  case 0x00411d76:
    REPEAT_LIMIT(0x108u, 0x0050BD02u, 0x00411D77u);
  case 0x00411d77:  // made-up resume point: no repeat asks the chance
    if (carry()) GOTO_ENTRY(0x00411D79u);
    LEVEL_CHANCE(0x0050BD16u, 0x00411D78u);
  case 0x00411d78:  // made-up resume point: after the chance
    if (!carry()) ABANDON();
    [[fallthrough]];
  case 0x00411d79:  // made-up resume point: the distance
    DISTANCE(0x00411D7Au);
  case 0x00411d7a:  // made-up resume point: near rushes in form 5
    guest_sub(reg[ECX], 64, 4);
    if (reg[ECX] < 64) BECOME_KIND(5, 0x43u, 0x00411D7Bu);
    // The sign bit of the random state tosses a coin.
    if (guest_logic(ds_read32(RANDOM_STATE), 4) < 0x80000000u) {
      reg[EAX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
      GOTO_ENTRY(ds_read32(0x0050BD2Au + 4 * reg[EAX]));
    }
    DISTANCE(0x00411D7Cu);
  case 0x00411d7b:  // made-up resume point: after the change
    JUMP_OUT(MOVE_SLIDING_STRIKE);
  case 0x00411d7c:  // made-up resume point: one of two, or a leap in a random form
    guest_sub(reg[ECX], 145, 4);
    if (reg[ECX] < 145) RANDOM_JUMP(2, 0x0050BD4Eu);
    BECOME_RANDOM_KIND(0, 0x00411D7Du);
  case 0x00411d7d:  // made-up resume point: after the change
    JUMP_OUT(AI_JUMP_TOWARD_OPPONENT);

  // ==== reaction 00411E27h: script 7 in a random form ====
  case 0x00411e27:
    BECOME_RANDOM_KIND(0, 0x00411E28u);
  case 0x00411e28:  // made-up resume point: after the change
    JUMP_OUT(AI_SCRIPT7_THEN_FOLLOW_UP);

  // ==== reaction 00411E3Bh: the opponent's own form ====
  case 0x00411e3b:
    reg[EAX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
    DISTANCE(0x00411E3Cu);
  case 0x00411e3c:  // made-up resume point: near at once, else the morph
    if (distance_at_most(152)) BECOME_KIND(reg[EAX], 0, 0x00411E3Du);
    reg[EBX] = 3;
    EBP_CALL_OUT(FIGHTER_MORPH_TO_KIND, 0x00411E3Du);
  case 0x00411e3d:  // made-up resume point: after the change
    JUMP_OUT(AI_KIND_MOVE);

  // ==== reaction 00411E7Bh: back to kind 8 ====
  case 0x00411e7b:
    EBP_CALL_OUT(FIGHTER_MORPH_BACK_TO_KIND8, SHAPESHIFTER_AFTER_MORPH_BACK);

  // ==== shapeshifter_after_morph_back: kind 8 decides by the opponent ====
  case 0x00411e8a:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00411E8Bu);
  case 0x00411e8b:  // made-up resume point: on the ground or in the air
    if (!carry()) GOTO_ENTRY(0x00411E8Fu);
    CALL_OUT(OPPONENT_X_VELOCITY, 0x00411E8Cu);
  case 0x00411e8c:  // made-up resume point: a straight jump
    if (zero()) JUMP_OUT(AFTER_MORPH_BACK_STILL_AIR);
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00411E8Du);
  case 0x00411e8d:  // made-up resume point: a jump away
    if (!carry()) JUMP_OUT(AI_KIND_MOVE);
    CALL_ENTRY(SHAPESHIFTER_REACT, 0x00411E8Eu);
  case 0x00411e8e:  // made-up resume point: a jump toward: walk away
    reg[EAX] = WALK_AWAY_SPEED;
    ds_write32(AUX_REG_5C, 204);
    EBP_CALL_OUT(WALK_UNTIL_OPPONENT_NEAR, WALK_DONE_THEN_AI);
  case 0x00411e8f:  // made-up resume point: on the ground, by the distance
    DISTANCE(0x00411E90u);
  case 0x00411e90:  // made-up resume point: after opponent_distance_x
    if (distance_at_most(88)) JUMP_OUT(AI_BACK_OFF_AND_DECIDE);
    if (distance_at_most(128)) JUMP_OUT(AI_KIND_MOVE);
    JUMP_OUT(AFTER_MORPH_BACK_FAR);

TRANSLATED_UNIT_END
