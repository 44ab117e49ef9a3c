// Unit 15: guest 00414B34h-004161BFh (game logic, second part).
//
// The last routines of the computer-controlled kind-7 fighter whose behaviour
// lies in unit 14 (00414B34h-00415468h):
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
// Then the high-score table and its name entry (00415468h to the end):
// - the keyboard hand-over and the entry screen (00415468h-00415752h):
//   keyboard_pass_to_bios, keyboard_take_over, high_score_name_entry,
//   draw_char_at, the two players' screen texts and pick_for_player;
// - the letter cursor process (00415752h-00415D0Fh):
//   name_entry_cursor_process with its two letter restarts and the sleeps at
//   004158A9h that tell the screen the letters are done, grid_select (the
//   keyboard read through int 16h, fire and the held directions),
//   check_rub_out, cursor_box_sound_erase and draw_cursor_box;
// - the table screen (00415D0Fh-00416000h): show_score_table,
//   draw_score_table, draw_table_letter and score_table_scene_start;
// - the score table operations (00416000h-004161BFh): score_table_clear,
//   score_table_qualifies, score_table_insert, score_table_shift_down and
//   score_entry_load.
//
// The whole range is held. Guest leaders that no routine names carry made-up
// addresses, each marked at its label. Transfers to other named routines of
// this unit go through the dispatch loop as well (JUMP).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }


// ---- Process registers, engine temporaries and game state --------------------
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

// ---- The name entry and the score table ------------------------------------------------
constexpr uint32_t SCORE_SCRATCH_60 = ENGINE_TEMP_60;
constexpr uint32_t PLAYER_CHOICE = ENGINE_TEMP_64, PLAYER_CHOICE_2 = ENGINE_TEMP_68;  // pick_for_player
constexpr uint32_t DRIVER_BUTTONS = 0x10u, DRIVER_KEY_PASS = 0x23u, DRIVER_KEY_STATE = 0x36u;

// score_table: 15 entries of 10 bytes inside the settings block.
constexpr uint32_t SCORE_TABLE = 0x0052493Cu, SCORE_TABLE_LAST = 0x005249C8u, SCORE_TABLE_14TH = 0x005249BEu,
                   SCORE_TABLE_END = SETTINGS_CHECKSUM;
constexpr uint32_t ENTRY_SIZE = 10;

// Records of the game's data object.
constexpr uint32_t ENTRY_SCENE_P1 = 0x0050087Cu, ENTRY_SCENE_P2 = 0x005008A4u, TABLE_SCENE = MENU_SCENE;
constexpr uint32_t ENTRY_COLOURS = 0x0050D684u, CURSOR_MOVE_MASKS = 0x0050D83Bu;
constexpr uint32_t LETTER_TEXT = 0x0050D690u;
constexpr uint32_t TEXTS_P1[3] = {0x0050D6B0u, 0x0050D6D6u, 0x0050D74Eu};
constexpr uint32_t TEXTS_P2[3] = {0x0050D777u, 0x0050D79Du, 0x0050D812u};
constexpr uint32_t TABLE_TITLE = 0x0050D84Bu, TABLE_RANK = 0x0050D87Cu, TABLE_VALUE = 0x0050D89Cu,
                   TABLE_SCORE = 0x0050D8C0u, TABLE_LETTER = 0x0050D8E2u;

// Fields of the name entry's processes.
constexpr uint32_t PROC_RESUME = 0x1Cu, PROC_DIRECTIONS = 0x20u, PROC_STEPS = 0x24u, PROC_SCORE = 0x34u,
                   PROC_BOX_THICKNESS = 0x38u, PROC_VALUE = 0x38u, PROC_RANK = 0x3Eu, PROC_LETTER3 = 0x40u,
                   PROC_COLUMN_STEP = 0x44u, PROC_BOX_SIZE = 0x48u, PROC_LETTER1 = 0x50u, PROC_LETTER2 = 0x52u,
                   PROC_PLAYER = 0x54u, PROC_MASKS = 0x58u, PROC_BOX_COLOUR = 0x5Cu, PROC_FIRE_MASK = 0x60u;
constexpr uint32_t ERASE_COLOUR = 0x09090000u, HIGHLIGHT_COLOUR = 0x07070000u;
constexpr uint32_t RUB_OUT = 0x1Au;  // the "<" cell, Delete and Backspace

// Routines of this unit the name entry names.
constexpr uint32_t KEYBOARD_PASS_TO_BIOS = 0x00415468u;
constexpr uint32_t KEYBOARD_TAKE_OVER = 0x00415472u;
constexpr uint32_t DRAW_CHAR_AT = 0x00415682u;
constexpr uint32_t NAME_ENTRY_TEXTS_PLAYER1 = 0x004156BDu, NAME_ENTRY_TEXTS_PLAYER2 = 0x004156F6u;
constexpr uint32_t PICK_FOR_PLAYER = 0x0041573Du;
constexpr uint32_t NAME_ENTRY_CURSOR_PROCESS = 0x00415752u;
constexpr uint32_t NAME_ENTRY_REDO_LETTER1 = 0x00415812u;
constexpr uint32_t NAME_ENTRY_LETTER1_RETURN = 0x00415821u;
constexpr uint32_t NAME_ENTRY_REDO_LETTER2 = 0x00415842u;
constexpr uint32_t NAME_ENTRY_LETTERS_DONE = 0x004158A9u;
constexpr uint32_t GRID_SELECT = 0x004158ABu;
constexpr uint32_t CHECK_RUB_OUT = 0x004159CAu;
constexpr uint32_t INT16_PEEK_SITE = 0x00415A95u, INT16_READ_SITE = 0x00415A9Bu;
constexpr uint32_t CURSOR_BOX_SOUND_ERASE = 0x00415C65u;
constexpr uint32_t DRAW_CURSOR_BOX = 0x00415C81u;
constexpr uint32_t DRAW_SCORE_TABLE = 0x00415D5Fu;
constexpr uint32_t DRAW_TABLE_LETTER = 0x00415F8Fu;
constexpr uint32_t SCORE_TABLE_SCENE_START = 0x00415FF0u;
constexpr uint32_t SCORE_TABLE_INSERT = 0x0041605Cu;
constexpr uint32_t SCORE_TABLE_SHIFT_DOWN = 0x00416107u;
constexpr uint32_t SCORE_ENTRY_LOAD = 0x00416180u;

// Routines of other units the name entry and the table screen call.
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t UPDATE_SETTINGS_CHECKSUM = 0x0040545Bu;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t STORE_RECORD_10 = 0x004161BFu;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t PALETTE_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;
constexpr uint32_t FADE_PALETTES_5122B8 = 0x004273EEu;
constexpr uint32_t FADE_PALETTES_512302 = 0x00427437u;

inline bool carry() { return unit_lazy_cf() != 0; }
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

// ---- Name entry helpers ---------------------------------------------------------------
inline uint32_t driver_data() { return ds_read32(INPUT_DRIVER_IMAGE); }
// The two alternatives for pick_for_player.
inline void offer_choices(uint32_t player1, uint32_t player2) {
  ds_write32(PLAYER_CHOICE, player1);
  ds_write32(PLAYER_CHOICE_2, player2);
}
// The letter code of a selection (aux_reg_5c): byte 1 AND 7Fh after a typed
// key (its bit 15 set), else the cell index in the low byte.
inline uint32_t selection_code() {
  const uint32_t selection = ds_read32(AUX_REG_5C);
  return (selection & 0x8000u) ? (selection >> 8) & 0x7Fu : selection & 0xFFu;
}
// The player's fire buttons held (a button bit is 0 while pressed).
inline bool fire_held() {
  const uint32_t held = ~ds_read32(driver_data() + DRIVER_BUTTONS) & ds_read32(reg[ESI] + PROC_FIRE_MASK);
  guest_logic(held, 4);
  return held != 0;
}
// Whether the movement mask at +offset lets the box leave its cell.
inline bool cursor_may_leave(uint32_t offset) {
  const uint32_t mask = ds_read32(ds_read32(reg[ESI] + PROC_MASKS) + offset);
  const uint32_t cell = ds_read32(AUX_REG_5C) & 0xFFFFu;
  return ((mask >> (cell & 31u)) & 1u) == 0;
}
// One bar of the cursor box for draw_sprite. The box routine keeps the
// position at [ESP], the colour at [ESP+4] and the caller's registers above.
inline void cursor_box_bar(int bar) {
  const uint32_t position = stack_read32(0);
  const uint32_t process = stack_read32(8 + pushad_slot(ESI));
  const uint32_t thickness = ds_read32(process + PROC_BOX_THICKNESS) & 0xFFFFu;
  const uint32_t width = ds_read16(process + PROC_BOX_SIZE);
  const uint32_t height = ds_read16(process + PROC_BOX_SIZE + 2);
  uint32_t at = position;
  uint32_t size = thickness << 16 | width;                // top
  if (bar == 1) size = height << 16 | thickness;          // left
  if (bar == 2) at = position + ((height - thickness) << 16);  // bottom
  if (bar == 3) {                                          // right
    at = position + (width - thickness);
    size = height << 16 | thickness;
  }
  reg[EAX] = stack_read32(4);
  reg[ECX] = size;
  reg[EDX] = 0x0C;
  reg[EDI] = at;
  reg[ESI] = at;
}
// The entry registers of a score entry: EAX, EBX and 00524B40h the letters,
// ECX the ranking value, 00524B44h the score.
inline void load_entry(uint32_t entry) {
  reg[EAX] = ds_read8(entry);
  reg[EBX] = ds_read8(entry + 1);
  ds_write32(ENGINE_TEMP_40, ds_read8(entry + 2));
  reg[ECX] = ds_read16(entry + 4);
  ds_write32(ENGINE_TEMP_44, ds_read32(entry + 6));
  reg[EDX] = guest_logic(reg[EAX] | reg[EBX] | reg[ECX] | ds_read32(ENGINE_TEMP_40) | ds_read32(ENGINE_TEMP_44), 4);
}
// Pushes and pops of the text drawing that keeps the entry registers and the
// positions: EAX, EBX, 00524B40h, ECX, 00524B44h, script_reg, aux_reg_58.
inline void push_entry_and_positions() {
  guest_push32(reg[EAX]);
  guest_push32(reg[EBX]);
  guest_push32(ds_read32(ENGINE_TEMP_40));
  guest_push32(reg[ECX]);
  guest_push32(ds_read32(ENGINE_TEMP_44));
  guest_push32(ds_read32(SCRIPT_REG));
  guest_push32(ds_read32(AUX_REG_58));
}
inline void pop_entry_and_positions() {
  ds_write32(AUX_REG_58, guest_pop32());
  ds_write32(SCRIPT_REG, guest_pop32());
  ds_write32(ENGINE_TEMP_44, guest_pop32());
  reg[ECX] = guest_pop32();
  ds_write32(ENGINE_TEMP_40, guest_pop32());
  reg[EBX] = guest_pop32();
  reg[EAX] = guest_pop32();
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

  // ==== keyboard_pass_to_bios: the input driver passes key interrupts on ====
  case 0x00415468:
    reg[EAX] = driver_data();
    ds_write8(reg[EAX] + DRIVER_KEY_PASS, 0xFF);
    GUEST_RET(0);

  // ==== keyboard_take_over: the driver keeps the keys; its key table cleared ====
  case 0x00415472:
    reg[EAX] = driver_data();
    ds_write8(reg[EAX] + DRIVER_KEY_PASS, 0);
    reg[EDX] = reg[EDI];
    reg[EDI] = reg[EAX] + DRIVER_KEY_STATE;
    reg[ECX] = 32;
    reg[EAX] = 0;
    string_stos(4, true);
    reg[EDI] = reg[EDX];
    GUEST_RET(0);

  // ==== high_score_name_entry: the entry screen; returns through the EBP stack ====
  case 0x0041548c:
    CALL_ENTRY(KEYBOARD_PASS_TO_BIOS, 0x00415491u);
  case 0x00415491:  // made-up resume point
    set_low8(ECX, 0x1F);
    CALL_OUT(SOUND_REQUEST_CL, 0x00415498u);
  case 0x00415498:  // made-up resume point
    ds_write8(GAME_MODE, 0x0A);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x004154a4u);
  case 0x004154a4:  // made-up resume point
    CALL_OUT(RESET_ROUND_PROCESSES, 0x004154a9u);
  case 0x004154a9:  // made-up resume point: the display values of display_init
    ds_write8(MATCH_DISPLAY, 0);
    ds_write8(GAME_RUNNING, 0);
    ds_write8(DRAW_CLEAR_FLAG, 0);
    ds_write8(FIXED_DRAW_BUFFER, 0xFF);
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    offer_choices(ENTRY_SCENE_P1, ENTRY_SCENE_P2);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x004154e0u);
  case 0x004154e0:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER_CHOICE);
    CALL_OUT(START_SCENE, 0x004154eau);
  case 0x004154ea:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x004154efu);
  case 0x004154ef:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x004154fbu);
  case 0x004154fb:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x00415500u);
  case 0x00415500:  // made-up resume point
    offer_choices(NAME_ENTRY_TEXTS_PLAYER1, NAME_ENTRY_TEXTS_PLAYER2);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x00415514u);
  case 0x00415514:  // made-up resume point: the player's texts, by an indirect call
    CALL_ENTRY(ds_read32(PLAYER_CHOICE), 0x0041551au);
  case 0x0041551a:  // made-up resume point: the letter grid
    offer_choices(0x0021001Bu, 0x002100BFu);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x00415533u);
  case 0x00415533:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, ds_read32(PLAYER_CHOICE));
    ds_write32(ENGINE_TEMP_44, 6);
    reg[EAX] = 'A';
    [[fallthrough]];
  case 0x0041553f:  // made-up resume point: one cell
    CALL_ENTRY(DRAW_CHAR_AT, 0x00415544u);
  case 0x00415544: {  // made-up resume point
    const uint32_t column = guest_dec(ds_read32(ENGINE_TEMP_44), 4);
    ds_write32(ENGINE_TEMP_44, column);
    if (column == 0) {  // the next row: 21 pixels down, 114 back
      ds_write32(ENGINE_TEMP_44, 6);
      ds_write32(ENGINE_TEMP_40, ds_read32(ENGINE_TEMP_40) + 0x00150000u - 0x72u);
    }
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 0x13, 4));
    reg[EAX] = guest_inc(reg[EAX], 4);
    guest_sub(reg[EAX], 0x5B, 4);
    if (reg[EAX] != 0x5B) GOTO_ENTRY(0x0041553fu);
    reg[EAX] = '<';  // the rub-out cell after "Z"
    CALL_ENTRY(DRAW_CHAR_AT, 0x00415580u);
  }
  case 0x00415580:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0041558au);
  case 0x0041558a:  // made-up resume point: the screen's colours cycle
    ds_write32(AUX_REG_5C, ENTRY_COLOURS);
    reg[EDX] = PALETTE_CYCLE_PROCESS;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x0041559eu);
  case 0x0041559e:  // made-up resume point: the letter cursor
    reg[EDX] = NAME_ENTRY_CURSOR_PROCESS;
    set_low16(EBX, 0x2019);
    CALL_OUT(PROCESS_CREATE, 0x004155acu);
  case 0x004155ac:  // made-up resume point
    // A pool without a free record gives 0: nothing is written there, and
    // the time limit ends the screen.
    if (reg[EAX] != 0) ds_write16(reg[EAX] + PROC_PLAYER, ds_read16(reg[ESI] + PROC_PLAYER));
    ds_write32(AUX_REG_58, reg[EAX]);
    ds_write32(AUX_REG_5C, 3000);
    [[fallthrough]];
  case 0x004155c0:  // made-up resume point: one poll a tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004155cau);
  case 0x004155ca: {  // made-up resume point
    const uint32_t cursor = ds_read32(AUX_REG_58);
    const bool done = cursor != 0 && ds_read32(cursor + PROC_RESUME) == NAME_ENTRY_LETTERS_DONE;
    if (done) {
      reg[EAX] = ds_read16(cursor + PROC_LETTER1);
      reg[EBX] = ds_read16(cursor + PROC_LETTER2);
      ds_write32(ENGINE_TEMP_40, ds_read16(cursor + PROC_LETTER3));
      ds_write32(ENGINE_TEMP_44, ds_read32(reg[ESI] + PROC_SCORE));
      reg[ECX] = ds_read32(reg[ESI] + PROC_VALUE);
      CALL_ENTRY(SCORE_TABLE_INSERT, 0x0041561fu);
    }
    const uint32_t left = guest_dec(ds_read32(AUX_REG_5C), 4);
    ds_write32(AUX_REG_5C, left);
    if (left != 0) GOTO_ENTRY(0x004155c0u);
    if (cursor == 0) GOTO_ENTRY(0x004155f8u);
    reg[EAX] = cursor;
    CALL_OUT(PROCESS_KILL, 0x004155f8u);
  }
  case 0x004155f8:  // made-up resume point: the time is up; fixed letters
    reg[EAX] = 2;
    reg[EBX] = 0x11;
    ds_write32(ENGINE_TEMP_40, 0x0B);
    ds_write32(ENGINE_TEMP_44, ds_read32(reg[ESI] + PROC_SCORE));
    reg[ECX] = ds_read32(reg[ESI] + PROC_VALUE);
    CALL_ENTRY(SCORE_TABLE_INSERT, 0x0041561fu);
  case 0x0041561f:  // made-up resume point
    CALL_OUT(UPDATE_SETTINGS_CHECKSUM, 0x00415624u);
  case 0x00415624:  // made-up resume point
    ds_write32(ds_read16(reg[ESI] + PROC_PLAYER) != 0 ? PLAYER2_MATCHES_WON : PLAYER1_MATCHES_WON, 0);
    CALL_ENTRY(KEYBOARD_TAKE_OVER, 0x0041563au);
  case 0x0041563a:  // made-up resume point
    EBP_RET();

  // ==== draw_char_at: EAX = character at 00524B40h; EAX, ECX, 00524B44h kept ====
  case 0x00415682:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(ds_read32(ENGINE_TEMP_44));
    ds_write32(MESSAGE_VALUE, reg[EAX]);
    reg[EDI] = LETTER_TEXT;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00415699u);
  case 0x00415699:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(ENGINE_TEMP_40));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x004156aau);
  case 0x004156aa:  // made-up resume point
    ds_write32(ENGINE_TEMP_44, guest_pop32());
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== name_entry_texts_player1 / name_entry_texts_player2 ====
  case 0x004156bd:
    ds_write32(MESSAGE_VALUE, ds_read32(PLAYER1_MATCHES_WON));
    reg[EDI] = TEXTS_P1[0];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x004156d2u);
  case 0x004156d2:  // made-up resume point
    reg[EDI] = TEXTS_P1[1];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x004156e1u);
  case 0x004156e1:  // made-up resume point
    reg[EDI] = TEXTS_P1[2];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x004156f0u);
  case 0x004156f0:  // made-up resume point
    GUEST_RET(0);
  case 0x004156f6:
    ds_write32(MESSAGE_VALUE, ds_read32(PLAYER2_MATCHES_WON));
    reg[EDI] = TEXTS_P2[0];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0041570bu);
  case 0x0041570b:  // made-up resume point
    reg[EDI] = TEXTS_P2[1];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0041571au);
  case 0x0041571a:  // made-up resume point
    reg[EDI] = TEXTS_P2[2];
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00415729u);
  case 0x00415729:  // made-up resume point
    GUEST_RET(0);

  // ==== pick_for_player: player 2's alternative when word +54h is non-zero ====
  case 0x0041573d:
    if (guest_logic(ds_read16(reg[ESI] + PROC_PLAYER), 2) != 0) ds_write32(PLAYER_CHOICE, ds_read32(PLAYER_CHOICE_2));
    GUEST_RET(0);

  // ==== name_entry_cursor_process: three letters into +50h, +52h and +40h ====
  case 0x00415752:
    offer_choices(0x000003E0u, 0x03E00000u);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x00415766u);
  case 0x00415766:  // made-up resume point
    ds_write32(reg[ESI] + PROC_FIRE_MASK, ds_read32(PLAYER_CHOICE));
    offer_choices(driver_data() + 0x10, driver_data() + 0x12);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x0041577fu);
  case 0x0041577f:  // made-up resume point
    ds_write32(reg[ESI] + PROC_DIRECTIONS, ds_read32(PLAYER_CHOICE));
    offer_choices(0x0021001Bu, 0x002100BFu);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x00415798u);
  case 0x00415798: {  // made-up resume point: the box 7 left of and 4 above the first cell
    const uint32_t cell = ds_read32(PLAYER_CHOICE);
    ds_write32(SCRIPT_REG, ((cell - 0x00040000u) & 0xFFFF0000u) | ((cell - 7u) & 0xFFFFu));
    ds_write32(reg[ESI] + PROC_BOX_COLOUR, HIGHLIGHT_COLOUR);
    offer_choices(0x0094004Du, 0x009400F1u);
    CALL_ENTRY(PICK_FOR_PLAYER, 0x004157e0u);
  }
  case 0x004157e0:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, ds_read32(PLAYER_CHOICE));
    ds_write32(AUX_REG_5C, 0);
    [[fallthrough]];
  // ==== name_entry_redo_letter1: letter 1 ====
  case 0x00415812:
    EBP_CALL(GRID_SELECT, NAME_ENTRY_LETTER1_RETURN);
  case 0x00415821:
    CALL_ENTRY(CHECK_RUB_OUT, 0x00415826u);
  case 0x00415826:  // made-up resume point
    ds_write16(reg[ESI] + PROC_LETTER1, reg[EAX]);
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 12, 4));
    [[fallthrough]];
  // ==== name_entry_redo_letter2: letter 2 ====
  case 0x00415842:
    EBP_CALL(GRID_SELECT, 0x00415851u);
  case 0x00415851:  // made-up resume point: a rub-out chooses letter 1 again
    reg[EBX] = NAME_ENTRY_REDO_LETTER1;
    CALL_ENTRY(CHECK_RUB_OUT, 0x0041585bu);
  case 0x0041585b:  // made-up resume point
    ds_write16(reg[ESI] + PROC_LETTER2, reg[EAX]);
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 12, 4));
    EBP_CALL(GRID_SELECT, 0x00415878u);
  case 0x00415878:  // made-up resume point: letter 3; a rub-out chooses letter 2 again
    reg[EBX] = NAME_ENTRY_REDO_LETTER2;
    CALL_ENTRY(CHECK_RUB_OUT, 0x00415882u);
  case 0x00415882:  // made-up resume point
    ds_write16(reg[ESI] + PROC_LETTER3, reg[EAX]);
    reg[EAX] = 0x40;
    CALL_OUT(PROCESS_SLEEP, NAME_ENTRY_LETTERS_DONE);
  // The letters are done: 64 ticks at a time, for ever.
  case 0x004158a9:
    reg[EAX] = 0x40;
    CALL_OUT(PROCESS_SLEEP, NAME_ENTRY_LETTERS_DONE);

  // ==== grid_select: one letter; returns through the EBP stack ====
  case 0x004158ab:
    ebp_push(ds_read32(ENGINE_TEMP_40));
    ds_write32(reg[ESI] + PROC_BOX_SIZE, 0x00140015u);
    ds_write32(reg[ESI] + PROC_BOX_THICKNESS, 3);
    ds_write32(reg[ESI] + PROC_STEPS, 0x00060001u);
    ds_write32(reg[ESI] + PROC_COLUMN_STEP, 0x13);
    ds_write32(reg[ESI] + PROC_MASKS, CURSOR_MOVE_MASKS);
    ds_write32(AUX_REG_5C, guest_logic(ds_read32(AUX_REG_5C) & 0xFFu, 4));  // a typed key is forgotten
    reg[EDI] = 0;
    ds_write32(ENGINE_TEMP_44, 0);
    CALL_ENTRY(DRAW_CURSOR_BOX, 0x004158e0u);
  case 0x004158e0:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004158e9u);
  case 0x004158e9: {  // made-up resume point
    if (reg[EDI] != 0) reg[EDI] = guest_dec(reg[EDI], 4);
    // The keyboard through the BIOS: a waiting key word is read and decoded.
    set_high8(EAX, 0x01);
    guest_interrupt(0x16, INT16_PEEK_SITE);
    if ((unit_materialize_eflags() & 0x40u) == 0) {
      set_high8(EAX, 0x00);
      guest_interrupt(0x16, INT16_READ_SITE);
      const uint32_t word = reg[EAX] & 0xFFFFu, character = word & 0xFFu;
      uint32_t code = 0xFFFFFFFFu;
      if (word == 0x5300u || character == 0x08) code = RUB_OUT;  // Delete, Backspace
      else if (character >= 'a' && character <= 'z') code = character - 0x61;
      else if (character >= 'A' && character <= 'Z') code = character - 0x41;
      if (code != 0xFFFFFFFFu) {
        ds_write8(AUX_REG_5C + 1, 0x80 | code);
        CALL_ENTRY(CURSOR_BOX_SOUND_ERASE, 0x00415950u);
      }
    }
    // Fire takes the marked cell.
    if (fire_held()) {
      ds_write32(ENGINE_TEMP_44, 0);
      CALL_ENTRY(DRAW_CURSOR_BOX, 0x00415950u);
    }
    const uint32_t directions = guest_logic(~ds_read8(ds_read32(reg[ESI] + PROC_DIRECTIONS)) & 0x1Eu, 4);
    if (directions == 0) {
      reg[EDI] = 0;
      ds_write32(ENGINE_TEMP_44, 0);
      CALL_ENTRY(DRAW_CURSOR_BOX, 0x004158e0u);
    }
    if (guest_logic(reg[EDI], 4) != 0) GOTO_ENTRY(0x004158e0u);  // the repeat delay runs
    reg[EDI] = 8;
    reg[EAX] = directions;
    // One row up.
    if ((reg[EAX] & 0x02u) && cursor_may_leave(0x0)) CALL_ENTRY(CURSOR_BOX_SOUND_ERASE, 0x00415915u);
    GOTO_ENTRY(0x00415920u);
  }
  case 0x00415915:  // made-up resume point
    ds_write16(AUX_REG_5C, ds_read16(AUX_REG_5C) - ds_read16(reg[ESI] + PROC_STEPS + 2));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - (static_cast<uint32_t>(ds_read16(reg[ESI] + PROC_BOX_SIZE)) << 16));
    [[fallthrough]];
  case 0x00415920:  // made-up resume point: one row down
    if ((reg[EAX] & 0x04u) && (ds_read16(AUX_REG_5C) <= 30) && cursor_may_leave(0x4))
      CALL_ENTRY(CURSOR_BOX_SOUND_ERASE, 0x00415925u);
    GOTO_ENTRY(0x00415930u);
  case 0x00415925:  // made-up resume point
    ds_write16(AUX_REG_5C, ds_read16(AUX_REG_5C) + ds_read16(reg[ESI] + PROC_STEPS + 2));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + (static_cast<uint32_t>(ds_read16(reg[ESI] + PROC_BOX_SIZE)) << 16));
    [[fallthrough]];
  case 0x00415930:  // made-up resume point: one column left
    if ((reg[EAX] & 0x08u) && cursor_may_leave(0x8)) CALL_ENTRY(CURSOR_BOX_SOUND_ERASE, 0x00415935u);
    GOTO_ENTRY(0x00415940u);
  case 0x00415935:  // made-up resume point
    ds_write32(AUX_REG_5C, ds_read32(AUX_REG_5C) - static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[ESI] + PROC_STEPS))));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) - static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[ESI] + PROC_COLUMN_STEP))));
    [[fallthrough]];
  case 0x00415940:  // made-up resume point: one column right
    if ((reg[EAX] & 0x10u) && ds_read16(AUX_REG_5C) != 31 && cursor_may_leave(0xC))
      CALL_ENTRY(CURSOR_BOX_SOUND_ERASE, 0x00415945u);
    GOTO_ENTRY(0x00415948u);
  case 0x00415945:  // made-up resume point
    ds_write32(AUX_REG_5C, ds_read32(AUX_REG_5C) + static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[ESI] + PROC_STEPS))));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[ESI] + PROC_COLUMN_STEP))));
    [[fallthrough]];
  case 0x00415948:  // made-up resume point: the box at its new cell
    ds_write32(ENGINE_TEMP_44, 0);
    CALL_ENTRY(DRAW_CURSOR_BOX, 0x004158e0u);
  case 0x00415950: {  // made-up resume point: the choice
    reg[EAX] = selection_code() + 0x41;
    ds_write32(MESSAGE_VALUE, reg[EAX]);
    ds_write32(ENGINE_TEMP_40, ebp_pop());
    guest_sub(reg[EAX], 0x5B, 4);
    if (reg[EAX] != 0x5B) {  // a letter, written at the name position
      guest_push32(reg[EAX]);
      guest_push32(reg[EBX]);
      guest_push32(ds_read32(SCRIPT_REG));
      guest_push32(ds_read32(AUX_REG_5C));
      reg[EDI] = LETTER_TEXT;
      CALL_OUT(LOAD_DESCRIPTOR24, 0x00415970u);
    }
    // A rub-out during letter 1 only starts the letter again.
    if (ss_read32(reg[EBP]) == NAME_ENTRY_LETTER1_RETURN) GOTO_ENTRY(GRID_SELECT);
    // Letter 2 or 3: the previous letter's place is cleared.
    ds_write32(ENGINE_TEMP_40, ds_read32(ENGINE_TEMP_40) - 12);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(ENGINE_TEMP_40);
    reg[ECX] = 0x000D000Du;
    reg[EAX] = ERASE_COLOUR;
    reg[EDX] = 0x0C;
    reg[EBX] = 0;
    CALL_OUT(DRAW_SPRITE, 0x00415990u);
  }
  case 0x00415970:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(ENGINE_TEMP_40));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00415980u);
  case 0x00415980:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_pop32());
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(0x004159a0u);
  case 0x00415990:  // made-up resume point
    reg[ESI] = guest_pop32();
    [[fallthrough]];
  case 0x004159a0:  // made-up resume point: the fire buttons released
    // The name position is kept on the EBP stack while the process waits.
    ebp_push(ds_read32(ENGINE_TEMP_40));
    [[fallthrough]];
  case 0x004159a8:  // made-up resume point
    if (fire_held()) {
      reg[EAX] = 1;
      CALL_OUT(PROCESS_SLEEP, 0x004159a8u);
    }
    ds_write32(ENGINE_TEMP_44, 1);
    CALL_ENTRY(DRAW_CURSOR_BOX, 0x004159c0u);
  case 0x004159c0:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, ebp_pop());
    reg[EAX] = selection_code() + 0x41;
    EBP_RET();

  // ==== check_rub_out: AL = the letter code; a rub-out plays 0EBh and goes on at EBX ====
  case 0x004159ca:
    set_low8(EAX, selection_code());
    guest_sub(reg[EAX] & 0xFFu, RUB_OUT, 1);
    if ((reg[EAX] & 0xFFu) != RUB_OUT) GUEST_RET(0);
    guest_push32(reg[EBX]);
    set_low8(ECX, 0xEB);
    CALL_OUT(SOUND_REQUEST_CL, 0x004159e0u);
  case 0x004159e0:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[ESP] += 4;  // the return address is dropped
    GOTO_ENTRY(reg[EBX]);

  // ==== cursor_box_sound_erase: sound 0A4h, the box in the erase colour; EAX kept ====
  case 0x00415c65:
    guest_push32(reg[EAX]);
    set_low8(ECX, 0xA4);
    CALL_OUT(SOUND_REQUEST_CL, 0x00415c6fu);
  case 0x00415c6f:  // made-up resume point
    ds_write32(ENGINE_TEMP_44, 1);
    CALL_ENTRY(DRAW_CURSOR_BOX, 0x00415c7eu);
  case 0x00415c7e:  // made-up resume point
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== draw_cursor_box: four bars at script_reg; all registers kept ====
  case 0x00415c81:
    guest_pushad();
    guest_push32(ds_read32(ENGINE_TEMP_44) != 0 ? ERASE_COLOUR : ds_read32(reg[ESI] + PROC_BOX_COLOUR));
    guest_push32(ds_read32(SCRIPT_REG));
    cursor_box_bar(0);
    CALL_OUT(DRAW_SPRITE, 0x00415ca0u);
  case 0x00415ca0:  // made-up resume point
    cursor_box_bar(1);
    CALL_OUT(DRAW_SPRITE, 0x00415cc0u);
  case 0x00415cc0:  // made-up resume point
    cursor_box_bar(2);
    CALL_OUT(DRAW_SPRITE, 0x00415ce0u);
  case 0x00415ce0:  // made-up resume point
    cursor_box_bar(3);
    CALL_OUT(DRAW_SPRITE, 0x00415d00u);
  case 0x00415d00:  // made-up resume point
    reg[ESP] += 8;
    guest_popad();
    GUEST_RET(0);

  // ==== show_score_table: the table screen; returns through the EBP stack ====
  case 0x00415d0f:
    CALL_OUT(DISPLAY_INIT, 0x00415d14u);
  case 0x00415d14:  // made-up resume point
    CALL_ENTRY(SCORE_TABLE_SCENE_START, 0x00415d19u);
  case 0x00415d19:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x00415d23u);
  case 0x00415d23:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x00415d31u);
  case 0x00415d31:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x00415d36u);
  case 0x00415d36:  // made-up resume point
    EBP_CALL(DRAW_SCORE_TABLE, 0x00415d41u);
  case 0x00415d41:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x00415d4bu);
  case 0x00415d4b:  // made-up resume point
    reg[EAX] = 0x1E;
    CALL_OUT(PROCESS_SLEEP, 0x00415d55u);
  case 0x00415d55:  // made-up resume point
    EBP_RET();

  // ==== draw_score_table: the title and 15 rows; returns through the EBP stack ====
  case 0x00415d5f:
    reg[EDI] = TABLE_TITLE;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00415d6eu);
  case 0x00415d6e:  // made-up resume point
    ds_write32(SCRIPT_REG, 0x00190014u);
    ds_write32(ENGINE_TEMP_50, SCORE_TABLE);
    ds_write16(reg[ESI] + PROC_RANK, 1);
    [[fallthrough]];
  case 0x00415d90:  // made-up resume point: one row; the rank at the descriptor's x
    ds_write32(AUX_REG_58, ds_read32(SCRIPT_REG));
    ds_write32(MESSAGE_VALUE, ds_read16(reg[ESI] + PROC_RANK));
    guest_push32(ds_read32(SCRIPT_REG));
    guest_push32(ds_read32(AUX_REG_58));
    reg[EDI] = TABLE_RANK;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00415dc0u);
  case 0x00415dc0:  // made-up resume point
    ds_write32(SCRIPT_REG, (stack_read32(4) & 0xFFFF0000u) | (ds_read32(SCRIPT_REG) & 0xFFFFu));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00415dd0u);
  case 0x00415dd0:  // made-up resume point
    ds_write32(AUX_REG_58, guest_pop32());
    ds_write32(SCRIPT_REG, guest_pop32());
    CALL_ENTRY(SCORE_ENTRY_LOAD, 0x00415de0u);
  case 0x00415de0:  // made-up resume point: the three letters
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_58) + 0x29);
    ds_write32(MESSAGE_VALUE, reg[EAX] + 0x41);
    EBP_CALL(DRAW_TABLE_LETTER, 0x00415df0u);
  case 0x00415df0:  // made-up resume point
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_58) + 10);
    ds_write32(MESSAGE_VALUE, reg[EBX] + 0x41);
    EBP_CALL(DRAW_TABLE_LETTER, 0x00415e00u);
  case 0x00415e00:  // made-up resume point
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_58) + 10);
    ds_write32(MESSAGE_VALUE, ds_read32(ENGINE_TEMP_40) + 0x41);
    EBP_CALL(DRAW_TABLE_LETTER, 0x00415e10u);
  case 0x00415e10:  // made-up resume point: the ranking value, drawn as a letter is
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_58) + 0x62);
    ds_write32(MESSAGE_VALUE, reg[ECX] & 0xFFFFu);
    push_entry_and_positions();
    reg[EDI] = TABLE_VALUE;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00415e40u);
  case 0x00415e40:  // made-up resume point
    ds_write32(SCRIPT_REG, stack_read32(0));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00415e50u);
  case 0x00415e50:  // made-up resume point: the score at x 290
    pop_entry_and_positions();
    ds_write32(MESSAGE_VALUE, ds_read32(ENGINE_TEMP_44));
    guest_push32(ds_read32(SCRIPT_REG));
    guest_push32(ds_read32(AUX_REG_58));
    reg[EDI] = TABLE_SCORE;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00415e80u);
  case 0x00415e80:  // made-up resume point
    ds_write32(SCRIPT_REG, (stack_read32(0) & 0xFFFF0000u) | 0x122u);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00415e90u);
  case 0x00415e90: {  // made-up resume point: the next row
    ds_write32(AUX_REG_58, guest_pop32());
    ds_write32(SCRIPT_REG, guest_pop32() + 0x000B0000u);
    ds_write32(ENGINE_TEMP_50, ds_read32(ENGINE_TEMP_50) + ENTRY_SIZE);
    const uint32_t rank = guest_inc(ds_read16(reg[ESI] + PROC_RANK), 2);
    ds_write16(reg[ESI] + PROC_RANK, rank);
    guest_sub(rank, 15, 2);
    if (rank > 15) EBP_RET();
    GOTO_ENTRY(0x00415d90u);
  }

  // ==== draw_table_letter: 00524CB8h at 00524B58h; returns through the EBP stack ====
  case 0x00415f8f:
    push_entry_and_positions();
    reg[EDI] = TABLE_LETTER;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00415fc0u);
  case 0x00415fc0:  // made-up resume point: the position the caller gave
    ds_write32(SCRIPT_REG, stack_read32(0));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00415fd0u);
  case 0x00415fd0:  // made-up resume point
    pop_entry_and_positions();
    EBP_RET();

  // ==== score_table_scene_start ====
  case 0x00415ff0:
    reg[EAX] = TABLE_SCENE;
    CALL_OUT(START_SCENE, 0x00415ff5u);
  case 0x00415ff5:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x00415ffau);
  case 0x00415ffa:  // made-up resume point
    GUEST_RET(0);

  // ==== score_table_clear: the 150 bytes of the table zeroed; ECX and EDI kept ====
  case 0x00416000:
    guest_push32(reg[EDI]);
    guest_push32(reg[ECX]);
    reg[EAX] = guest_logic(0, 4);
    reg[EDI] = SCORE_TABLE;
    reg[ECX] = 15 * ENTRY_SIZE;
    string_stos(1, true);
    reg[ECX] = guest_pop32();
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== score_table_qualifies: CF = 1 when an entry's value is below EAX ====
  case 0x00416029:
    ds_write32(SCORE_SCRATCH_60, reg[EAX]);
    ds_write32(ENGINE_TEMP_50, SCORE_TABLE);
    [[fallthrough]];
  case 0x00416038:  // made-up resume point: one entry
    CALL_ENTRY(SCORE_ENTRY_LOAD, 0x0041603du);
  case 0x0041603d: {  // made-up resume point
    const uint32_t candidate = ds_read32(SCORE_SCRATCH_60);
    guest_sub(reg[ECX], candidate, 4);
    if (reg[ECX] < candidate) {
      set_carry(1);
      GUEST_RET(0);
    }
    const uint32_t next = guest_add(ds_read32(ENGINE_TEMP_50), ENTRY_SIZE, 4);
    ds_write32(ENGINE_TEMP_50, next);
    guest_sub(next, SCORE_TABLE_END, 4);
    if (next == SCORE_TABLE_END) {
      set_carry(0);
      GUEST_RET(0);
    }
    GOTO_ENTRY(0x00416038u);
  }

  // ==== score_table_insert: the entry registers into their sorted place ====
  case 0x0041605c:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(ENGINE_TEMP_40));
    guest_push32(reg[ECX]);
    guest_push32(ds_read32(ENGINE_TEMP_44));
    guest_push32(ds_read32(ENGINE_TEMP_48));
    guest_push32(reg[EDI]);
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    ds_write32(ENGINE_TEMP_4C, reg[EBX]);
    reg[EDI] = ds_read32(ENGINE_TEMP_40);
    ds_write32(SCRIPT_REG, reg[ECX]);
    ds_write32(AUX_REG_58, ds_read32(ENGINE_TEMP_44));
    ds_write32(ENGINE_TEMP_50, SCORE_TABLE);
    [[fallthrough]];
  case 0x00416090:  // made-up resume point: one entry
    CALL_ENTRY(SCORE_ENTRY_LOAD, 0x00416095u);
  case 0x00416095: {  // made-up resume point
    if (reg[EDX] == 0) GOTO_ENTRY(0x004160c0u);  // a free place
    const uint32_t value = ds_read32(SCRIPT_REG);
    guest_sub(reg[ECX], value, 4);
    if (reg[ECX] < value) CALL_ENTRY(SCORE_TABLE_SHIFT_DOWN, 0x004160c0u);
    const uint32_t next = guest_add(ds_read32(ENGINE_TEMP_50), ENTRY_SIZE, 4);
    ds_write32(ENGINE_TEMP_50, next);
    guest_sub(next, SCORE_TABLE_END - 1, 4);
    if (next > SCORE_TABLE_END - 1) GOTO_ENTRY(0x004160e0u);  // full, none lower
    GOTO_ENTRY(0x00416090u);
  }
  case 0x004160c0:  // made-up resume point: the kept entry written here
    reg[EAX] = ds_read32(ENGINE_TEMP_48);
    reg[EBX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(ENGINE_TEMP_40, reg[EDI]);
    reg[ECX] = ds_read32(SCRIPT_REG);
    ds_write32(ENGINE_TEMP_44, ds_read32(AUX_REG_58));
    CALL_OUT(STORE_RECORD_10, 0x004160e0u);
  case 0x004160e0:  // made-up resume point
    reg[EDI] = guest_pop32();
    ds_write32(ENGINE_TEMP_48, guest_pop32());
    ds_write32(ENGINE_TEMP_44, guest_pop32());
    reg[ECX] = guest_pop32();
    ds_write32(ENGINE_TEMP_40, guest_pop32());
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== score_table_shift_down: entries from 00524B50h on one place down ====
  case 0x00416107: {
    const uint32_t place = ds_read32(ENGINE_TEMP_50);
    ds_write32(AUX_REG_5C, place - ENTRY_SIZE);
    guest_sub(place, SCORE_TABLE_LAST, 4);
    if (place == SCORE_TABLE_LAST) GUEST_RET(0);  // the 15th is simply overwritten
    ds_write32(ENGINE_TEMP_50, SCORE_TABLE_14TH);
    ds_write32(SCORE_SCRATCH_60, SCORE_TABLE_LAST);
  }
    [[fallthrough]];
  case 0x00416130:  // made-up resume point: one entry, from the bottom up
    CALL_ENTRY(SCORE_ENTRY_LOAD, 0x00416135u);
  case 0x00416135:  // made-up resume point
    guest_push32(ds_read32(ENGINE_TEMP_50));
    ds_write32(ENGINE_TEMP_50, ds_read32(SCORE_SCRATCH_60));
    CALL_OUT(STORE_RECORD_10, 0x00416145u);
  case 0x00416145: {  // made-up resume point
    const uint32_t source = guest_sub(guest_pop32(), ENTRY_SIZE, 4);
    ds_write32(ENGINE_TEMP_50, source);
    ds_write32(SCORE_SCRATCH_60, ds_read32(SCORE_SCRATCH_60) - ENTRY_SIZE);
    guest_sub(source, ds_read32(AUX_REG_5C), 4);
    if (source != ds_read32(AUX_REG_5C)) GOTO_ENTRY(0x00416130u);
    ds_write32(ENGINE_TEMP_50, source + ENTRY_SIZE);
    GUEST_RET(0);
  }

  // ==== score_entry_load: the entry at 00524B50h; ZF = 1 for an empty one ====
  case 0x00416180:
    load_entry(ds_read32(ENGINE_TEMP_50));
    GUEST_RET(0);

TRANSLATED_UNIT_END
