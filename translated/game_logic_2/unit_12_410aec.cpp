// Unit 12: guest 00410AECh-00411EDDh (game logic, second part).
//
// Built so far (00410AECh-004114A8h): the display objects of the game.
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
// Not held yet: the shape-shifter's computer-opponent routines
// (004114A8h-00411EDDh); their addresses are the no-translation fault.
//
// Guest leaders that no routine names carry made-up addresses, each marked
// at its label.
#include "runtime/log.h"
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Guest variables ------------------------------------------------------------
constexpr uint32_t ENGINE_TEMP_44 = 0x00524B44u;  // list scroll x (word), y (word +2); sort exchange flag
constexpr uint32_t ENGINE_TEMP_46 = 0x00524B46u;
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;  // anchor x offset (16.16)
constexpr uint32_t ENGINE_TEMP_50 = 0x00524B50u;  // anchor y offset (16.16)
constexpr uint32_t LIST_WINDOW_RIGHT_BOTTOM = 0x00524B5Cu;
constexpr uint32_t LIST_WINDOW_LEFT_TOP = 0x00524B60u;
constexpr uint32_t LIST_NO_MOVE = 0x00524B64u;
constexpr uint32_t DISPLAY_LIST_SELECTOR = 0x00524B74u;

constexpr uint32_t PLAYER1_STATE = 0x00524BC8u;
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu;
constexpr uint32_t PLAYER1_PROCESS = 0x00524BD4u;
constexpr uint32_t PLAYER1_CHARACTER = 0x00524BD8u;
constexpr uint32_t PLAYER1_SCORE = 0x00524BDCu;
constexpr uint32_t PLAYER1_ENERGY = 0x00524BE8u;
constexpr uint32_t PLAYER2_STATE = 0x00524C2Cu;
constexpr uint32_t PLAYER2_OBJECT = 0x00524C30u;
constexpr uint32_t PLAYER2_PROCESS = 0x00524C38u;
constexpr uint32_t PLAYER2_CHARACTER = 0x00524C3Cu;
constexpr uint32_t PLAYER2_SCORE = 0x00524C40u;
constexpr uint32_t PLAYER2_ENERGY = 0x00524C4Cu;
constexpr uint32_t PLAYER1_ROUND_WINS = 0x00524C91u;
constexpr uint32_t PLAYER2_ROUND_WINS = 0x00524C93u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t STAGE_LEFT_LIMIT = 0x00524C9Cu;
constexpr uint32_t STAGE_RIGHT_LIMIT = 0x00524CA0u;
constexpr uint32_t ANIMATED_OBJECTS = 0x00524CA8u;
constexpr uint32_t DRAW_BUFFER_PTR = 0x00524D1Cu;
constexpr uint32_t SHOWN_BUFFER_PTR = 0x00524D20u;
constexpr uint32_t SCREEN_BUFFER_A = 0x00524E68u;
constexpr uint32_t SCREEN_BUFFER_B = 0x00534868u;

constexpr uint32_t ROUND_TIMER_TENS = 0x00544475u;
constexpr uint32_t ROUND_TIMER_UNITS = 0x00544476u;
constexpr uint32_t DRAW_CLEAR_FLAG = 0x00544479u;
constexpr uint32_t MATCH_DISPLAY = 0x0054447Eu;
constexpr uint32_t BLINK_PHASE = 0x00544488u;
constexpr uint32_t MOTION_FROZEN = 0x00544489u;
constexpr uint32_t SINGLE_BUFFER_FLAG = 0x0054448Au;

constexpr uint32_t SPRITE_CUT_LEFT = 0x0054A230u;
constexpr uint32_t SPRITE_CUT_RIGHT = 0x0054A234u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t CLIP_WINDOW_LEFT_TOP = 0x0054A23Cu;  // words: left, top
constexpr uint32_t CLIP_WINDOW_LEFT = 0x0054A23Cu;
constexpr uint32_t CLIP_WINDOW_TOP = 0x0054A23Eu;
constexpr uint32_t CLIP_WINDOW_RIGHT_BOTTOM = 0x0054A240u;  // words: right, bottom
constexpr uint32_t CLIP_WINDOW_RIGHT = 0x0054A240u;
constexpr uint32_t CLIP_WINDOW_BOTTOM = 0x0054A242u;
constexpr uint32_t CLIP_WINDOW_SPARE_LEFT_TOP = 0x0054A244u;
constexpr uint32_t CLIP_WINDOW_SPARE_RIGHT_BOTTOM = 0x0054A248u;
constexpr uint32_t LIST_A_CLIP_ORIGIN = 0x0054A24Cu;
constexpr uint32_t OBJECT_POOL = 0x0054A250u;
constexpr uint32_t OBJECT_RECORD_SIZE = 76;
constexpr uint32_t OBJECT_POOL_COUNT = 650;

constexpr uint32_t SCROLL_Y_VELOCITY = 0x00556348u;
constexpr uint32_t SCROLL_Y_POSITION = 0x0055634Cu;  // integer word 0055634Eh
constexpr uint32_t SCROLL_Y = 0x0055634Eu;
constexpr uint32_t LAYER_VELOCITIES = 0x00556350u;  // layers 0-8, 4 bytes apart
constexpr uint32_t LAYER_POSITIONS = 0x00556374u;   // layers 0-8; integer words at +2
constexpr uint32_t LAYER7_POSITION = 0x00556390u;
constexpr uint32_t SCROLL_X = 0x00556392u;          // layer 7, the playing layer
constexpr uint32_t LAYER_COUNT = 9;
constexpr uint32_t LIST_HEADS = 0x00556398u;        // 14 head cells
constexpr uint32_t LIST_A = 0x005563B8u;
constexpr uint32_t LIST_B = 0x005563BCu;
constexpr uint32_t LIST_C = 0x005563C4u;
constexpr uint32_t LIST_D = 0x005563C8u;

// Game data.
constexpr uint32_t SHADOW_PALETTE = 0x00510042u;
constexpr uint32_t TIMER_DIGIT_IMAGES = 0x0050BA04u;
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
inline int32_t sx16(uint32_t value) { return static_cast<int16_t>(value); }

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

}  // namespace

// A jump that leaves this unit.
#define JUMP_OUT(target) return (target)

TRANSLATED_UNIT(chunk_410aec, 0x00410AECu, 0x00411EDDu)

  // ==== Partial-width drawing: EBP = object, from display_list_move_and_draw ====
  // ESI, ECX, EDI and the top and bottom cuts are prepared; DL = flags byte.
  // The object shows only the columns between its own two cuts.
  case 0x00410aec:
    guest_push32(reg[EBP]);
    set_low8(EDX, guest_logic((reg[EDX] & 0x7Fu) | 0x40u, 1));
    reg[EAX] = ds_read8(reg[EBP] + 0x36);
    ds_write32(SPRITE_CUT_LEFT, reg[EAX]);
    reg[EAX] = ds_read8(reg[EBP] + 0x37);
    ds_write32(SPRITE_CUT_RIGHT, reg[EAX]);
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
    reg[ESI] = guest_add(ds_read32(STAGE_LEFT_LIMIT), 46, 4);
    reg[EBP] = guest_add(ds_read32(STAGE_RIGHT_LIMIT), 281, 4);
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
    reg[EAX] = ds_read32(SCROLL_Y_VELOCITY);
    ds_write32(SCROLL_Y_POSITION, guest_add(ds_read32(SCROLL_Y_POSITION), reg[EAX], 4));
    for (uint32_t i = 0; i < LAYER_COUNT; ++i) {
      reg[EAX] = ds_read32(LAYER_VELOCITIES + 4 * i);
      ds_write32(LAYER_POSITIONS + 4 * i, guest_add(ds_read32(LAYER_POSITIONS + 4 * i), reg[EAX], 4));
    }
    ds_write32(LIST_NO_MOVE, ds_read8(MOTION_FROZEN));
    ds_write16(ENGINE_TEMP_46, ds_read16(SCROLL_Y));
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(CLIP_WINDOW_LEFT_TOP));
    ds_write32(LIST_WINDOW_RIGHT_BOTTOM, ds_read32(CLIP_WINDOW_RIGHT_BOTTOM));
    // Step 1: list 13 with layer 0's scroll.
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 2));
    reg[EBP] = LIST_HEADS + 4 * 13;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B20u);
  case 0x00410b20:  // made-up resume point: list 0, layer 0
    reg[EBP] = LIST_HEADS;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B21u);
  case 0x00410b21:  // made-up resume point: list 1, layer 1
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 1 + 2));
    reg[EBP] = LIST_HEADS + 4 * 1;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B22u);
  case 0x00410b22:  // made-up resume point: list 2, layer 2
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 2 + 2));
    reg[EBP] = LIST_HEADS + 4 * 2;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B23u);
  case 0x00410b23:  // made-up resume point: list 3, layer 3
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 3 + 2));
    reg[EBP] = LIST_HEADS + 4 * 3;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B24u);
  case 0x00410b24:  // made-up resume point: list 4, layer 4
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 4 + 2));
    reg[EBP] = LIST_HEADS + 4 * 4;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B25u);
  case 0x00410b25:  // made-up resume point: list 5, layer 5
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 5 + 2));
    reg[EBP] = LIST_HEADS + 4 * 5;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B26u);
  case 0x00410b26:  // made-up resume point: list 6, layer 6
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 6 + 2));
    reg[EBP] = LIST_HEADS + 4 * 6;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B27u);
  case 0x00410b27:  // made-up resume point: list 7, layer 7
    ds_write16(ENGINE_TEMP_44, ds_read16(SCROLL_X));
    reg[EBP] = LIST_HEADS + 4 * 7;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B28u);
  case 0x00410b28:  // made-up resume point: list A with its own window corner
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(LIST_A_CLIP_ORIGIN));
    reg[EBP] = LIST_A;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B29u);
  case 0x00410b29:  // made-up resume point: list B
    ds_write32(LIST_WINDOW_LEFT_TOP, ds_read32(CLIP_WINDOW_LEFT_TOP));
    reg[EBP] = LIST_B;
    CALL_OUT(DISPLAY_LIST_MOVE_AND_DRAW, 0x00410B2Au);
  case 0x00410b2a:  // made-up resume point: list 10, layer 8, always moving
    ds_write16(ENGINE_TEMP_44, ds_read16(LAYER_POSITIONS + 4 * 8 + 2));
    ds_write32(LIST_NO_MOVE, 0);
    reg[EBP] = LIST_HEADS + 4 * 10;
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
    guest_sub(ds_read32(PLAYER1_STATE), 0, 4);
    if (ds_read32(PLAYER1_STATE) == 0) GOTO_ENTRY(0x00410B40u);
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
    guest_sub(ds_read32(PLAYER2_STATE), 0, 4);
    if (ds_read32(PLAYER2_STATE) == 0) GOTO_ENTRY(0x00410B42u);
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
    reg[EAX] = ds_read32(PLAYER1_CHARACTER);
    load_status_image(ds_read32(PLAYER1_PLATES + 8 * reg[EAX]), ds_read32(PLAYER1_PLATES + 4 + 8 * reg[EAX]), 1);
    CALL_OUT(DRAW_SPRITE, 0x00410B4Eu);
  case 0x00410b4e:  // made-up resume point: player 2's plate, drawn by a tail jump
    reg[EAX] = ds_read32(PLAYER2_CHARACTER);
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
      guest_sub(ds_read16(CLIP_WINDOW_LEFT), reg[EDX], 2);
      if (sx16(ds_read16(CLIP_WINDOW_LEFT)) >= sx16(reg[EDX])) outside = true;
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
    ds_write32(CLIP_WINDOW_LEFT_TOP, reg[EAX]);
    ds_write32(CLIP_WINDOW_SPARE_LEFT_TOP, reg[EAX]);
    ds_write32(LIST_A_CLIP_ORIGIN, reg[EAX]);
    ds_write32(CLIP_WINDOW_RIGHT_BOTTOM, 0x00C80140u);
    ds_write32(CLIP_WINDOW_SPARE_RIGHT_BOTTOM, 0x00C80140u);
    ds_write8(SINGLE_BUFFER_FLAG, reg[EAX]);
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_B);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(ANIMATED_OBJECTS, reg[EAX]);
    ds_write32(SCROLL_Y_POSITION, reg[EAX]);
    ds_write32(LAYER7_POSITION, reg[EAX]);
    ds_write32(SCROLL_Y_VELOCITY, reg[EAX]);
    for (uint32_t layer = 0; layer < 8; ++layer) ds_write32(LAYER_VELOCITIES + 4 * layer, reg[EAX]);
    for (uint32_t list = 0; list < 14; ++list)
      if (list != 10) ds_write32(LIST_HEADS + 4 * list, reg[EAX]);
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

TRANSLATED_UNIT_END
