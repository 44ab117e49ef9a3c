// Unit 16: guest 004161BFh-004177A4h (engine core).
//
// Holds the whole unit: the game's outermost loop (engine set-up, one input
// request to the input driver through INT 80h per frame, the frame step,
// player countdowns, new button presses, pause and quit), the button action
// processes with the input history, the score table entries, the process stop
// with display reset, the images of animated object chains, the pre-fight
// screens (round_start_flow: the versus screen and the opponent ladder, with
// their drawing routines and processes) and the fighter selection screen
// (fighter_select_flow, fighter_select_join and the two selection process
// bodies, which run on into unit 17 at select_cursor_build).
//
// draw_rung_image stores the slot that palette_acquire returns; a full slot
// table (ZF = 1, EAX still the palette's address) stops the program instead.
// fighter_select_join without the selection screen's process (7000h) restarts
// nothing and only ends the calling process.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Guest variables ------------------------------------------------------
constexpr uint32_t SAVED_MAIN_ESP = 0x005249D4u;
// Fields of the input driver's data area.
constexpr uint32_t DRIVER_PLAYER_BUTTONS = 0x10;
// Free-running count held by the input driver. Its low 16 bits stamp the entries of the input
// histories, and the pause loop counts it back so that paused time does not age them.
constexpr uint32_t DRIVER_REQUEST_COUNT = 0x18;
constexpr uint32_t DRIVER_QUIT_FLAG = 0x21;
constexpr uint32_t DRIVER_PAUSE_FLAG = 0x22;

// The samples of the last two frames. queue_new_button_presses moves them along by one on every
// call, even when no press is found.
constexpr uint32_t BUTTONS_PREV = 0x00524BA8u;
constexpr uint32_t BUTTONS_PREV2 = 0x00524BACu;
// Address of the byte to take next. The stack grows downwards from PRESS_STACK_EMPTY, so pushing
// decrements before the write and taking increments after the read.
constexpr uint32_t PRESS_STACK_TOP = 0x00524BA4u;
constexpr uint32_t PRESS_STACK_FULL = 0x00524BB8u;   // lowest byte of the 16-byte stack
constexpr uint32_t PRESS_STACK_EMPTY = PLAYER1_RECORD;  // one past its top
// Indexed by button bit number with 6 bytes per entry. An entry whose start address is 0 has no
// process: its press is taken off the stack and dropped.
constexpr uint32_t PRESS_ACTION_TABLE = 0x0050D9A0u; // 32 x {word id, dword start}

// Five dwords indexed by action - 5, ending where DIRECTION_HANDLERS begins (00511EBCh + 14h =
// 00511ED0h). An action outside 5-9 would therefore read a neighbouring table.
constexpr uint32_t BUTTON_HANDLERS = 0x00511EBCu;     // actions 5-9
constexpr uint32_t DIRECTION_HANDLERS = 0x00511ED0u;  // actions 1-4
// 0 after a direction of player 1, 1 after one of player 2. It shares its address with T68, which
// the versus screen uses for the tens digit, so the value does not outlive that screen.
constexpr uint32_t LAST_DIRECTION_PLAYER = ENGINE_TEMP_68;

// PlayerRecord fields of both players.
constexpr uint32_t P1_OBJECT = PLAYER1_RECORD + 0x04, P2_OBJECT = PLAYER2_RECORD + 0x04;
constexpr uint32_t P1_MOVE_TABLE = PLAYER1_RECORD + 0x08, P2_MOVE_TABLE = PLAYER2_RECORD + 0x08;
constexpr uint32_t P1_PROCESS = PLAYER1_RECORD + 0x0C, P2_PROCESS = PLAYER2_RECORD + 0x0C;
constexpr uint32_t P1_BUTTON_HISTORY = PLAYER1_RECORD + 0x28, P2_BUTTON_HISTORY = PLAYER2_RECORD + 0x28;
// Six dwords of history, newest first: 18h bytes from +28h reach exactly to +40h, so the button
// history cannot grow without running into the direction history.
constexpr uint32_t P1_DIRECTION_HISTORY = PLAYER1_RECORD + 0x40, P2_DIRECTION_HISTORY = PLAYER2_RECORD + 0x40;

// These three are the same variables as T40, T44 and T50 of the screens below. They carry
// arguments for one score entry and hold nothing between calls.
constexpr uint32_t SCORE_SCRATCH_LETTER = ENGINE_TEMP_40;
constexpr uint32_t SCORE_SCRATCH_EXTRA = ENGINE_TEMP_44;
constexpr uint32_t SCORE_SCRATCH_ENTRY = ENGINE_TEMP_50;
constexpr uint32_t DEFAULT_SCORE_TABLE = 0x0050D902u;
// The loop in load_setup_table tests for equality with this address, so the table must stay a
// whole number of 10-byte entries that ends right where INPUT_FLAG_TABLE starts.
constexpr uint32_t DEFAULT_SCORE_TABLE_END = INPUT_FLAG_TABLE;

constexpr uint32_t JOYSTICK_PORT = 0x0201u;
// Upper bound of 196607 port reads for each of the two wait loops of read_joystick_timing, so an
// unconnected or stuck port cannot hang the routine.
constexpr uint32_t JOYSTICK_POLLS = 0x2FFFFu;

// ---- Routines of other units ------------------------------------------------
constexpr uint32_t UPDATE_SETTINGS_CHECKSUM = 0x0040545Bu;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu;
constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
constexpr uint32_t ABSENT_PLAYER_PRESS_1 = 0x0040BB20u;
constexpr uint32_t ABSENT_PLAYER_PRESS_2 = 0x0040BB36u;
constexpr uint32_t FIRST_PROCESS_BODY = 0x0040E3A8u;
constexpr uint32_t MODE9_PLAYER1 = 0x004105DCu;
constexpr uint32_t MODE9_PLAYER2 = 0x004105F0u;
constexpr uint32_t MODE9_PLAYER1_BUTTON = 0x0041063Cu;
constexpr uint32_t MODE9_PLAYER2_BUTTON = 0x00410677u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t SCORE_TABLE_CLEAR = 0x00416000u;
constexpr uint32_t SCORE_TABLE_INSERT = 0x0041605Cu;
constexpr uint32_t OPTIONS_MENU_START = 0x004183E8u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t FRAME_STEP = 0x0041D4A8u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_POOL_INIT = 0x0041D5F2u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_KILL_MATCHING = 0x0041D6A3u;
constexpr uint32_t RANDOM_NEXT = 0x004272EFu;
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;

// CMP dword [address], value; true when equal.
inline bool cmp32_equal(uint32_t address, uint32_t value) {
  // The difference is dropped: guest_sub is called for the flags that a CMP leaves behind. The C++
  // result comes from the separate comparison below.
  guest_sub(ds_read32(address), value, 4);
  return ds_read32(address) == value;
}
// CMP byte [address], value; true when equal.
inline bool cmp8_equal(uint32_t address, uint32_t value) {
  guest_sub(ds_read8(address), value, 1);
  return ds_read8(address) == (value & 0xFFu);
}

// Input option flag word ORed into the body's process flags (+54h).
inline void or_input_flags(uint32_t option_address) {
  // The option value is a byte offset into a table of words, not an index: option 4 reads the word
  // at INPUT_FLAG_TABLE + 4, the third one. An odd value would straddle two words. ESI must be the
  // running process.
  reg[EDX] = ds_read32(option_address);
  // Just the low half of EBX is replaced. What remains in the upper half is cut off again by the
  // 16-bit store into +54h.
  set_low16(EBX, ds_read16(INPUT_FLAG_TABLE + reg[EDX]));
  ds_write16(reg[ESI] + 0x54, static_cast<uint16_t>(guest_logic(ds_read16(reg[ESI] + 0x54) | reg[EBX], 2)));
}

// ---- Pre-fight screens and fighter selection ---------------------------------
constexpr uint32_t T40 = ENGINE_TEMP_40, T44 = ENGINE_TEMP_44, T48 = ENGINE_TEMP_48, T4C = ENGINE_TEMP_4C, T50 = ENGINE_TEMP_50, T60 = ENGINE_TEMP_60, T64 = ENGINE_TEMP_64, T68 = ENGINE_TEMP_68, T6C = ENGINE_TEMP_6C;
// In the versus screen 1 selects player 1's match count and the left side, another non-zero value
// player 2's count and the right side, and 0 leaves out the winner line. In the ladder, 0 chooses
// the start at the top with the intro scroll.
constexpr uint32_t MODE_NUMBER = ROUND_WINNER;
constexpr uint32_t VERSUS_COUNT = MATCH_NUMBER;
// Counts rungs from 0 and indexes RUNG_POSITIONS. The player's figure is first drawn one rung
// lower in number and then climbs to this one.
constexpr uint32_t SINGLE_PLAYER_INDEX = LADDER_STEP;
// Number of the chosen fighter, or negative for no choice. fighter_select_flow stores FFFFFFFFh in
// both and later tests the sign to decide who plays.
constexpr uint32_t P1_PORTRAIT = PLAYER1_RECORD + 0x10, P2_PORTRAIT = PLAYER2_RECORD + 0x10;
constexpr uint32_t SCROLL_UP_SPEED = 0xFFFE7000u;  // -1.5625 pixels per tick
// 16.16 fixed point: 19000h / 10000h = 1.5625 pixels per tick, the same pace as the upward scroll.
constexpr uint32_t SCROLL_DOWN_SPEED = 0x00019000u;
// Game data of the versus screen and the ladder.
constexpr uint32_t DIGIT_DESC = 0x0050DBACu, DIGIT_IMAGES = 0x0050DBBCu;
constexpr uint32_t PORTRAIT_DESC = 0x0050DDECu;
constexpr uint32_t WINNER_DESC_1 = 0x0050DA6Cu, WINNER_DESC_2 = 0x0050DA7Cu;
constexpr uint32_t SPARKLE_DESC = 0x0050BB1Au, SPARKLE_SCRIPT = 0x0050BAEEu;
constexpr uint32_t WINNER_TEXT = 0x0050DA8Cu, WINNER_TEXT_ONE = 0x0050DAACu, WINNER_TEXT_MORE = 0x0050DAD0u;
constexpr uint32_t VERSUS_TEXT_1 = 0x0050DAF8u, VERSUS_TEXT_2 = 0x0050DB20u, VERSUS_LAST_TEXTS = 0x0050DB84u;
constexpr uint32_t VERSUS_SCENE = 0x0050DA44u, LADDER_SCENE = 0x0050DC28u, LADDER_SCROLL_LIMIT = 0x0050DC30u;
constexpr uint32_t LADDER_TITLE = 0x0050DC04u;
// One dword per rung, x in the low word and y in the high word. RUNG_Y is the same table read two
// bytes further on, so both must move together.
constexpr uint32_t RUNG_POSITIONS = 0x0050DC50u, RUNG_Y = 0x0050DC52u;
constexpr uint32_t RUNG_TEXTS = 0x0050DCC0u, RUNG_8_TEXT = 0x0050DCDCu, PAIR_TEXTS = 0x0050DCECu;
constexpr uint32_t LAST_PAIR_TEXT_1 = 0x0050DD20u, LAST_PAIR_TEXT_2 = 0x0050DD25u;
// RUNG_IMAGES holds 8 bytes per character: the image address, then the palette address.
constexpr uint32_t LADDER_TEXT_STYLE = 0x0050DD3Eu, RUNG_DESC = 0x0050DD58u, RUNG_IMAGES = 0x0050DD68u;
constexpr uint32_t MARKER_PALETTE = 0x0050DD34u;
// Game data of the selection screen.
constexpr uint32_t SELECT_SCENE = 0x005008CCu, SELECT_PORTRAITS = 0x0050DDB4u;
constexpr uint32_t SELECT_TITLE = 0x0050DDFCu;
constexpr uint32_t CURSOR_PALETTE_1 = 0x0050DE28u, CURSOR_PALETTE_2 = 0x0050DE32u;
constexpr uint32_t SELECT_CURSOR_PARTS = 0x0050DE3Cu;

// Routines of other units used by the screens.
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t READ_COUNTER = 0x0040548Fu;
constexpr uint32_t ADD_TO_COUNTER = 0x004054A0u;
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t FIGHTER_DISPLAY_1 = 0x00407CA1u, FIGHTER_DISPLAY_2 = 0x00407CADu;
constexpr uint32_t PLAYERS_IN_GAME = 0x0040C9DEu;
constexpr uint32_t PLAYERS_RESET_MOVE_TABLES = 0x0040D849u;
constexpr uint32_t LOOKUP_BYTE_IN_SELECTED_TABLE = 0x0040DE1Eu;
constexpr uint32_t LOOKUP_BYTE_PAIR_IN_SELECTED_TABLE = 0x0040DE30u;
constexpr uint32_t CLEAR_SCREENS_AND_PAUSE = 0x004101A2u;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t SELECT_SCREEN_PROCESS = 0x004134F7u;
constexpr uint32_t CLIP_WINDOW_FULL_WIDTH = 0x00413637u;
constexpr uint32_t SELECT_CURSOR_BUILD = 0x004177A4u;
constexpr uint32_t COUNT_DISPLAY_PROCESS = 0x00417D98u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t DISPLAY_INSERT_C = 0x00419D21u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t CREATE_PROCESS_IF_ABSENT = 0x00419F20u;
constexpr uint32_t FIND_PROCESS_BY_ID = 0x00419F39u;
constexpr uint32_t OBJECT_DELETE_C = 0x00419F7Au;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t COLOUR_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t FADE_PALETTES_51233C = 0x0042746Du;

inline void m_write(uint32_t address, uint32_t value) { ds_write32(address, value); }
inline uint32_t m_read(uint32_t address) { return ds_read32(address); }
// Widens a 16-bit coordinate with its sign, since the rest of the arithmetic is 32 bits wide:
// FFFEh becomes FFFFFFFEh, which is -2 and not 65534.
inline uint32_t sx16(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }
// CMP dword [address], 0 and the like: true when the value is not 0.
inline bool test32(uint32_t address) { return guest_logic(ds_read32(address), 4) != 0; }
// PUSH / POP of a guest dword variable.
inline void push_var(uint32_t address) { guest_push32(ds_read32(address)); }
// Variables must be popped in the reverse order of their pushes, as each value goes to whatever
// address the caller names here.
inline void pop_var(uint32_t address) { ds_write32(address, guest_pop32()); }
// The rung's y: the high word of its text position.
// palette_acquire reports a full slot table with ZF = 1 and the palette's
// address still in EAX, which must not be stored as a slot number.
inline void require_palette_slot(uint32_t routine) {
  // Must directly follow PALETTE_ACQUIRE: any guest_ arithmetic in between would replace the ZF
  // tested here (bit 40h of EFLAGS).
  if ((unit_materialize_eflags() & 0x40u) != 0) guest_trap(routine, "no free palette slot");
}
// Four bytes per rung: rung 3 reads the word at 0050DC52h + 12 = 0050DC5Eh.
inline uint32_t rung_y_of(uint32_t rung) { return sx16(ds_read16(RUNG_Y + 4 * rung)); }

}  // namespace


// Sleeps n ticks and goes on at the case label resume. EAX is overwritten. Values this unit needs
// after a sleep are kept in registers, process fields, SCRIPT_REG, AUX_REG_58 or AUX_REG_5C; the T
// variables are set afresh afterwards, because other processes use them meanwhile.
#define M_SLEEP(n, resume) do { reg[EAX] = (n); CALL_OUT(PROCESS_SLEEP, resume); } while (0)

// The unit is one switch over guest addresses. A case label marks a place that a jump, a returning
// call or a waking process can name, so the resume address given to a CALL macro needs a case of
// its own. Returning an address outside the range is a jump to another unit.
TRANSLATED_UNIT(chunk_4161bf, 0x004161BFu, 0x004177A4u)

  // ==== store_record_10: one ScoreEntry at [00524B50h] ====
  case 0x004161bf:
    // ECX carries the word for +4 and then serves as a copy register, hence the push. Byte +3 of
    // the ten is not written and keeps its old content.
    guest_push32(reg[ECX]);
    reg[EDX] = ds_read32(SCORE_SCRATCH_ENTRY);
    ds_write8(reg[EDX], static_cast<uint8_t>(reg[EAX]));
    ds_write8(reg[EDX] + 1, static_cast<uint8_t>(reg[EBX]));
    ds_write16(reg[EDX] + 4, static_cast<uint16_t>(reg[ECX]));
    reg[ECX] = ds_read32(SCORE_SCRATCH_LETTER);
    ds_write8(reg[EDX] + 2, static_cast<uint8_t>(reg[ECX]));
    reg[ECX] = ds_read32(SCORE_SCRATCH_EXTRA);
    ds_write32(reg[EDX] + 6, reg[ECX]);
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== load_setup_table: the default score table into the settings ====
  case 0x004161e3:
    // The table is cleared first, so that the entries inserted below meet no earlier scores.
    CALL_OUT(SCORE_TABLE_CLEAR, 0x004161E8u);
  case 0x004161e8:
    reg[EDI] = DEFAULT_SCORE_TABLE;
    [[fallthrough]];
  case 0x004161ed:
    // Subtracting 41h turns a capital letter into its place in the alphabet, counted from 0: 'C'
    // (43h) becomes 2. The first two letters travel in EAX and EBX, the third in a scratch
    // variable.
    reg[EAX] = guest_sub(ds_read8(reg[EDI]), 0x41, 4);
    reg[EBX] = guest_sub(ds_read8(reg[EDI] + 1), 0x41, 4);
    ds_write32(SCORE_SCRATCH_LETTER, guest_sub(ds_read8(reg[EDI] + 2), 0x41, 4));
    reg[ECX] = ds_read16(reg[EDI] + 4);
    ds_write32(SCORE_SCRATCH_EXTRA, ds_read32(reg[EDI] + 6));
    CALL_OUT(SCORE_TABLE_INSERT, 0x0041621Du);
  case 0x0041621d:
    // EDI is the loop's cursor over the default entries and has to come back unchanged from
    // SCORE_TABLE_INSERT.
    reg[EDI] = guest_add(reg[EDI], 10, 4);
    guest_sub(reg[EDI], DEFAULT_SCORE_TABLE_END, 4);
    if (reg[EDI] != DEFAULT_SCORE_TABLE_END) GOTO_ENTRY(0x004161EDu);
    [[fallthrough]];
  case 0x00416228:
    // Placed after the loop, so the settings are written once for the whole table and not once per
    // entry.
    CALL_OUT(UPDATE_SETTINGS_CHECKSUM, 0x0041622Du);
  case 0x0041622d:
    CALL_OUT(SAVE_SETTINGS, 0x00416232u);
  case 0x00416232:
    GUEST_RET(0);

  // ==== game_main_loop ====
  case 0x00416241:
    // The registers are saved and ESP is recorded behind them. The quit path reloads this ESP, so
    // it finds the saved registers whatever has been left on the guest stack since.
    guest_pushad();
    ds_write32(SAVED_MAIN_ESP, reg[ESP]);
    CALL_OUT(INIT_SCREEN_BUFFERS, 0x0041624Du);
  case 0x0041624d:
    CALL_ENTRY(0x00416742u, 0x00416252u);  // game_init
  case 0x00416252:
    ds_write8(GAME_RUNNING, 1);
    // PROCESS_CREATE is given the list head in ESI, the start address in EDX and the identifier in
    // EBX. The first process gets 5000h, the identifier that start_button_process later takes
    // over.
    reg[ESI] = PROCESS_LIST_HEAD;
    reg[EDX] = FIRST_PROCESS_BODY;
    reg[EBX] = 0x5000;
    CALL_OUT(PROCESS_CREATE, 0x0041626Du);
  case 0x0041626d:
    ds_write8(STAGE4_COUNTDOWN, 0x0A);
    ds_write8(EVENT_COUNTDOWN, 0x05);
    set_low8(EAX, 1);
    guest_interrupt(0x80, 0x0041627Du);  // input request 1 (calibrate)
    [[fallthrough]];
  case 0x0041627f:  // frame loop
    ds_write32(FRAME_COUNTER, guest_inc(ds_read32(FRAME_COUNTER), 4));
    // Clears EAX, so AL = 0 selects the plain input request. The frame step that follows then
    // works on this frame's input.
    reg[EAX] = guest_logic(0, 4);
    guest_interrupt(0x80, 0x0041628Au);  // input request 0
    CALL_OUT(FRAME_STEP, 0x00416291u);
  case 0x00416291:
    // Per-player countdowns: any non-zero value is decremented.
    reg[EAX] = 0xFFFFFFFFu;
    // EAX is all ones, so the AND tests the whole dword. A countdown at 0 is skipped; without the
    // test it would wrap to FFFFFFFFh and start running again.
    if (guest_logic(ds_read32(PLAYER1_RECORD + 0x24) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162ACu);
    [[fallthrough]];
  case 0x0041629e:
    ds_write32(PLAYER1_RECORD + 0x24, guest_dec(ds_read32(PLAYER1_RECORD + 0x24), 4));
    [[fallthrough]];
  case 0x004162ac:
    if (guest_logic(ds_read32(PLAYER1_RECORD + 0x20) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162BAu);
    [[fallthrough]];
  case 0x004162b2:
    ds_write32(PLAYER1_RECORD + 0x20, guest_dec(ds_read32(PLAYER1_RECORD + 0x20), 4));
    [[fallthrough]];
  case 0x004162ba:
    // Player 2's two countdowns follow the same rule: they stop at 0.
    if (guest_logic(ds_read32(PLAYER2_RECORD + 0x24) & reg[EAX], 4) != 0)
      ds_write32(PLAYER2_RECORD + 0x24, guest_dec(ds_read32(PLAYER2_RECORD + 0x24), 4));
    if (guest_logic(ds_read32(PLAYER2_RECORD + 0x20) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162CEu);
    [[fallthrough]];
  case 0x004162c8:
    ds_write32(PLAYER2_RECORD + 0x20, guest_dec(ds_read32(PLAYER2_RECORD + 0x20), 4));
    [[fallthrough]];
  case 0x004162ce:
    // Runs after the frame step, so the processes for new presses are created between two steps
    // and not while the process list is being walked.
    CALL_ENTRY(0x004167FAu, 0x004162D3u);  // queue_new_button_presses
  case 0x004162d3:
    // Loaded once for all passes of the loop below, which relies on PROCESS_CREATE leaving ESI
    // alone.
    reg[ESI] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x004162d8:  // one process per waiting press, most recent first
    reg[ECX] = ds_read32(PRESS_STACK_TOP);
    // Top equal to the address past the stack means no press is waiting.
    guest_sub(reg[ECX], PRESS_STACK_EMPTY, 4);
    if (reg[ECX] == PRESS_STACK_EMPTY) GOTO_ENTRY(0x00416316u);
    [[fallthrough]];
  case 0x004162e6:
    // With the pool exhausted the codes wait for a later frame.
    if (cmp32_equal(PROCESS_FREE_LIST, 0)) GOTO_ENTRY(0x00416316u);
    [[fallthrough]];
  case 0x004162f2:
    // Takes the newest code and steps the top up by one byte. From here on the press is used up,
    // even if its table entry turns out to have no process.
    reg[EAX] = ds_read8(reg[ECX]);
    ds_write32(PRESS_STACK_TOP, guest_inc(ds_read32(PRESS_STACK_TOP), 4));
    // Six bytes per entry: code 5 reads the identifier at PRESS_ACTION_TABLE + 30 and the start
    // address at + 32.
    reg[EDX] = PRESS_ACTION_TABLE + 6 * reg[EAX];
    reg[EBX] = ds_read16(reg[EDX]);
    reg[EDX] = guest_logic(ds_read32(reg[EDX] + 2), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x004162D8u);
    [[fallthrough]];
  case 0x0041630f:
    CALL_OUT(PROCESS_CREATE, 0x00416314u);
  case 0x00416314:
    GOTO_ENTRY(0x004162D8u);
  case 0x00416316:
    // Moves the random generator on once per frame. The pause loop below does not pass here, so a
    // pause leaves the sequence where it was.
    CALL_OUT(RANDOM_NEXT, 0x0041631Bu);
  case 0x0041631b:
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    if (cmp8_equal(reg[EAX] + DRIVER_PAUSE_FLAG, 0)) GOTO_ENTRY(0x00416338u);
    [[fallthrough]];
  case 0x00416326:  // paused: input requests only, the request count held
    // AL has to be cleared on each pass, because EAX holds the driver's data address by the time
    // the loop comes round.
    set_low8(EAX, 0);
    guest_interrupt(0x80, 0x00416328u);
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    // Takes back one count per request made here, so that the stamps in the input histories show
    // no gap for the pause.
    ds_write32(reg[EAX] + DRIVER_REQUEST_COUNT, guest_dec(ds_read32(reg[EAX] + DRIVER_REQUEST_COUNT), 4));
    if (!cmp8_equal(reg[EAX] + DRIVER_PAUSE_FLAG, 0)) GOTO_ENTRY(0x00416326u);
    [[fallthrough]];
  case 0x00416338:
    // Tested after the pause loop has ended, so a quit request made during a pause takes effect
    // once the pause flag is cleared.
    if (cmp8_equal(reg[EAX] + DRIVER_QUIT_FLAG, 0)) GOTO_ENTRY(0x0041627Fu);
    [[fallthrough]];
  case 0x00416342:
    CALL_OUT(SAVE_SETTINGS, 0x00416347u);
  case 0x00416347:
    // Restores the stack as it was at the start of game_main_loop. Without this, the pops and the
    // return below would read whatever lies on top at the time of quitting.
    reg[ESP] = ds_read32(SAVED_MAIN_ESP);
    guest_popad();
    GUEST_RET(0);

  // ==== Direction bodies (actions 1-4) of player 2 ====
  case 0x0041634f:  // action 4
    // With input option 4 and game mode 9 the press goes to the mode 9 routine and does not enter
    // the history. In all other cases EAX gets the action number. Actions 1 and 2 have no such
    // detour.
    if (!cmp32_equal(PLAYER2_INPUT_OPTION, 4)) GOTO_ENTRY(0x00416365u);
    [[fallthrough]];
  case 0x00416358:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2;
    [[fallthrough]];
  case 0x00416365:
    reg[EAX] = 4;
    GOTO_ENTRY(0x00416395u);
  case 0x0041636c:  // action 3
    if (!cmp32_equal(PLAYER2_INPUT_OPTION, 4)) GOTO_ENTRY(0x00416382u);
    [[fallthrough]];
  case 0x00416375:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2;
    [[fallthrough]];
  case 0x00416382:
    reg[EAX] = 3;
    GOTO_ENTRY(0x00416395u);
  case 0x00416389:  // action 1
    reg[EAX] = 1;
    GOTO_ENTRY(0x00416395u);
  case 0x00416390:  // action 2
    reg[EAX] = 2;
    [[fallthrough]];
  case 0x00416395:
    // Comes back only if the press counts. Otherwise the check drops this return address and ends
    // the process, so nothing below runs. EAX, the action number, passes through unchanged.
    CALL_ENTRY(0x004164D7u, 0x0041639Au);  // player2_check_direction
  case 0x0041639a:
    reg[EBX] = P2_DIRECTION_HISTORY;
    CALL_ENTRY(0x00416480u, 0x004163A4u);  // input_history_push
  case 0x004163a4:
    // From here the process is prepared for its handler: opponent's object in +2Ch, opponent's
    // process in +30h, own process in +50h and own object in EDI.
    or_input_flags(PLAYER2_INPUT_OPTION);
    ds_write32(reg[ESI] + 0x2C, ds_read32(P1_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P1_PROCESS));
    ds_write32(reg[ESI] + 0x50, ds_read32(P2_PROCESS));
    reg[EDI] = ds_read32(P2_OBJECT);
    ds_write32(LAST_DIRECTION_PLAYER, 1);
    // Both players share the dispatch at 00416476h. What makes it player 2's is the content of the
    // process fields and EDI.
    GOTO_ENTRY(0x00416476u);

  // ==== Direction bodies (actions 1-4) of player 1 ====
  case 0x004163e5:  // action 4
    if (!cmp32_equal(PLAYER1_INPUT_OPTION, 4)) GOTO_ENTRY(0x004163FBu);
    [[fallthrough]];
  case 0x004163ee:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1;
    [[fallthrough]];
  case 0x004163fb:
    reg[EAX] = 4;
    GOTO_ENTRY(0x0041642Bu);
  case 0x00416402:  // action 3
    if (!cmp32_equal(PLAYER1_INPUT_OPTION, 4)) GOTO_ENTRY(0x00416418u);
    [[fallthrough]];
  case 0x0041640b:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1;
    [[fallthrough]];
  case 0x00416418:
    reg[EAX] = 3;
    GOTO_ENTRY(0x0041642Bu);
  case 0x0041641f:  // action 1
    reg[EAX] = 1;
    GOTO_ENTRY(0x0041642Bu);
  case 0x00416426:  // action 2
    reg[EAX] = 2;
    [[fallthrough]];
  case 0x0041642b:
    // Player 1's side mirrors player 2's above, with own and opponent swapped. A change to one
    // normally has to be made in the other as well.
    CALL_ENTRY(0x00416521u, 0x00416430u);  // player1_check_direction
  case 0x00416430:
    reg[EBX] = P1_DIRECTION_HISTORY;
    CALL_ENTRY(0x00416480u, 0x0041643Au);
  case 0x0041643a:
    or_input_flags(PLAYER1_INPUT_OPTION);
    ds_write32(reg[ESI] + 0x2C, ds_read32(P2_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P2_PROCESS));
    ds_write32(reg[ESI] + 0x50, ds_read32(P1_PROCESS));
    reg[EDI] = ds_read32(P1_OBJECT);
    ds_write32(LAST_DIRECTION_PLAYER, 0);
    [[fallthrough]];
  case 0x00416476:
    // Actions 1-4 become indices 0-3: action 3 jumps to the dword at DIRECTION_HANDLERS + 8.
    reg[EAX] = guest_dec(reg[EAX], 4);
    GOTO_ENTRY(ds_read32(DIRECTION_HANDLERS + 4 * reg[EAX]));

  // ==== input_history_push: EAX = action, EBX = six-entry history ====
  // The stamp is the low 16 bits of the driver's request count.
  case 0x00416480: {
    // The count is shifted up 16 bits and its upper half falls away: with count 12345h and action
    // 3 the entry is 23450003h. Stamps thus wrap after 65536 requests, and differences between
    // them have to be taken in 16 bits.
    const uint32_t count = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_REQUEST_COUNT);
    reg[ECX] = guest_logic(guest_shl(count, 16, 4) | reg[EAX], 4);
    // Five exchanges carry each entry one place back, with the new one landing at +0. The write at
    // +14h after the loop stores the former fifth entry as the sixth, and the former sixth is
    // lost. EAX is kept for the caller.
    for (uint32_t offset = 0; offset < 0x14; offset += 4) {
      const uint32_t older = ds_read32(reg[EBX] + offset);
      ds_write32(reg[EBX] + offset, reg[ECX]);
      reg[ECX] = older;
    }
    ds_write32(reg[EBX] + 0x14, reg[ECX]);
    GUEST_RET(0);
  }

  // ==== player2_check_button ====
  case 0x004164a0:
    // Three outcomes: a playing player in game mode 2 gets a normal return; a playing player in
    // another mode has the press discarded; for a player who is not playing, the input option
    // decides.
    if (!cmp32_equal(PLAYER2_RECORD, 1)) GOTO_ENTRY(0x004164B9u);
    [[fallthrough]];
  case 0x004164a9:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164b2:
    GUEST_RET(0);
  case 0x004164b3:  // the press ends its process
    // PROCESS_EXIT is jumped to and not called, so the return address of the check must first come
    // off the guest stack. player2_check_direction ends here too, with the same single address on
    // the stack.
    reg[EDX] = guest_pop32();
    return PROCESS_EXIT;
  case 0x004164b9:
    // Options 0 and 6 give an absent player nothing to do, so the press just ends.
    if (cmp32_equal(PLAYER2_INPUT_OPTION, 0)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164c2:
    if (cmp32_equal(PLAYER2_INPUT_OPTION, 6)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164cb:
    // The caller is abandoned here as well: the process goes on as ABSENT_PLAYER_PRESS_2, after
    // its identifier in +4 has been cleared.
    reg[EDX] = guest_pop32();
    ds_write16(reg[ESI] + 4, 0);
    return ABSENT_PLAYER_PRESS_2;

  // ==== player2_check_direction ====
  case 0x004164d7:
    // Unlike a button, a direction from a player who is not playing simply ends its process.
    if (!cmp32_equal(PLAYER2_RECORD, 1)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164e0:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164e9:
    GUEST_RET(0);

  // ==== player1_check_button ====
  case 0x004164ea:
    // Same decisions as player2_check_button, with player 1's record, option and routine.
    if (!cmp32_equal(PLAYER1_RECORD, 1)) GOTO_ENTRY(0x00416503u);
    [[fallthrough]];
  case 0x004164f3:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x004164fc:
    GUEST_RET(0);
  case 0x004164fd:
    reg[EDX] = guest_pop32();
    return PROCESS_EXIT;
  case 0x00416503:
    if (cmp32_equal(PLAYER1_INPUT_OPTION, 0)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x0041650c:
    if (cmp32_equal(PLAYER1_INPUT_OPTION, 6)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x00416515:
    reg[EDX] = guest_pop32();
    ds_write16(reg[ESI] + 4, 0);
    return ABSENT_PLAYER_PRESS_1;

  // ==== player1_check_direction ====
  case 0x00416521:
    // Shares the exit at 004164FDh with the button check, which works because both are entered
    // with one return address on the stack.
    if (!cmp32_equal(PLAYER1_RECORD, 1)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x0041652a:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x00416533:
    GUEST_RET(0);

  // ==== start_button_process ====
  case 0x00416534:
    // The start button has an effect in game mode 1 alone; in other modes the process ends at
    // once.
    if (!cmp8_equal(GAME_MODE, 1)) GOTO_ENTRY(0x00416548u);
    [[fallthrough]];
  case 0x0041653d:
    ds_write16(reg[ESI] + 4, 0x5000);  // takes the first process's identifier
    return OPTIONS_MENU_START;
  case 0x00416548:
    return PROCESS_EXIT;

  // ==== Button bodies (actions 5-9) of player 1 ====
  case 0x0041654d:  // action 5
    // In mode 9 this action depends on the input option: 4 leads to the mode 9 button routine, 2
    // to the routine that directions use, and any other option goes on as a normal press.
    if (!cmp32_equal(PLAYER1_INPUT_OPTION, 4)) GOTO_ENTRY(0x00416563u);
    [[fallthrough]];
  case 0x00416556:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1_BUTTON;
    [[fallthrough]];
  case 0x00416563:
    if (!cmp32_equal(PLAYER1_INPUT_OPTION, 2)) GOTO_ENTRY(0x00416579u);
    [[fallthrough]];
  case 0x0041656c:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1;
    [[fallthrough]];
  case 0x00416579:
    reg[EAX] = 5;
    GOTO_ENTRY(0x004165DCu);
  case 0x00416580:  // action 6
    // Actions 6, 7 and 9 leave for mode 9 without looking at the input option.
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1;
    [[fallthrough]];
  case 0x0041658d:
    reg[EAX] = 6;
    GOTO_ENTRY(0x004165DCu);
  case 0x00416594:  // action 7
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1_BUTTON;
    [[fallthrough]];
  case 0x004165a1:
    reg[EAX] = 7;
    // Written before player1_check_button decides, so the mark is set even by a press that is then
    // discarded.
    ds_write8(ACTION7_MARK, 7);
    GOTO_ENTRY(0x004165DCu);
  case 0x004165ad:  // action 8
    if (!cmp32_equal(PLAYER1_INPUT_OPTION, 4)) GOTO_ENTRY(0x004165C3u);
    [[fallthrough]];
  case 0x004165b6:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1_BUTTON;
    [[fallthrough]];
  case 0x004165c3:
    reg[EAX] = 8;
    GOTO_ENTRY(0x004165DCu);
  case 0x004165ca:  // action 9
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER1;
    [[fallthrough]];
  case 0x004165d7:
    reg[EAX] = 9;
    [[fallthrough]];
  case 0x004165dc:
    or_input_flags(PLAYER1_INPUT_OPTION);
    // The action number is kept in +3Ch because EAX is soon reduced to a table index and then
    // overwritten with a process address. 0041663Eh reads it back to choose the handler.
    ds_write16(reg[ESI] + 0x3C, static_cast<uint16_t>(reg[EAX]));
    CALL_ENTRY(0x004164EAu, 0x004165F6u);  // player1_check_button
  case 0x004165f6:
    reg[EBX] = P1_BUTTON_HISTORY;
    CALL_ENTRY(0x00416480u, 0x00416600u);
  case 0x00416600:
    // The move table holds one start address for each of actions 5-9. A 0 means the press does not
    // interrupt the fighter, and just the handler below runs.
    reg[EBX] = ds_read32(P1_MOVE_TABLE);
    reg[ECX] = ds_read32(P1_PROCESS);
    // Action 7 becomes index 2 and reads the dword at +8 of the move table.
    reg[EAX] = guest_sub(reg[EAX], 5, 4);
    reg[EDX] = guest_logic(ds_read32(reg[EBX] + 4 * reg[EAX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041661Du);
    [[fallthrough]];
  case 0x00416616:  // the fighter process starts over at the move's address
    reg[EAX] = reg[ECX];
    CALL_OUT(PROCESS_RESTART, 0x0041661Du);
  case 0x0041661d:
    // Filled in after a possible restart and before the jump to the handler, which finds ESI at
    // this process and EDI at the player's own object.
    ds_write32(reg[ESI] + 0x50, ds_read32(P1_PROCESS));
    ds_write32(reg[ESI] + 0x2C, ds_read32(P2_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P2_PROCESS));
    reg[EDI] = ds_read32(P1_OBJECT);
    [[fallthrough]];
  case 0x0041663e:
    // Common end for both players; player 2's path jumps here after filling in its own fields.
    reg[EAX] = guest_sub(ds_read16(reg[ESI] + 0x3C), 5, 4);
    GOTO_ENTRY(ds_read32(BUTTON_HANDLERS + 4 * reg[EAX]));

  // ==== Button bodies (actions 5-9) of player 2 ====
  case 0x0041664c:  // action 5
    // Player 2's button actions repeat player 1's step by step, with swapped records and routines.
    // Apart from input_history_push and the final dispatch no code is shared, so a change in one
    // set has to be repeated in the other.
    if (!cmp32_equal(PLAYER2_INPUT_OPTION, 4)) GOTO_ENTRY(0x00416662u);
    [[fallthrough]];
  case 0x00416655:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2_BUTTON;
    [[fallthrough]];
  case 0x00416662:
    if (!cmp32_equal(PLAYER2_INPUT_OPTION, 2)) GOTO_ENTRY(0x00416678u);
    [[fallthrough]];
  case 0x0041666b:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2;
    [[fallthrough]];
  case 0x00416678:
    reg[EAX] = 5;
    GOTO_ENTRY(0x004166DBu);
  case 0x0041667f:  // action 6
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2;
    [[fallthrough]];
  case 0x0041668c:
    reg[EAX] = 6;
    GOTO_ENTRY(0x004166DBu);
  case 0x00416693:  // action 7
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2_BUTTON;
    [[fallthrough]];
  case 0x004166a0:
    reg[EAX] = 7;
    ds_write8(ACTION7_MARK, 7);
    GOTO_ENTRY(0x004166DBu);
  case 0x004166ac:  // action 8
    if (!cmp32_equal(PLAYER2_INPUT_OPTION, 4)) GOTO_ENTRY(0x004166C2u);
    [[fallthrough]];
  case 0x004166b5:
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2_BUTTON;
    [[fallthrough]];
  case 0x004166c2:
    reg[EAX] = 8;
    GOTO_ENTRY(0x004166DBu);
  case 0x004166c9:  // action 9
    if (cmp8_equal(GAME_MODE, 9)) return MODE9_PLAYER2;
    [[fallthrough]];
  case 0x004166d6:
    reg[EAX] = 9;
    [[fallthrough]];
  case 0x004166db:
    or_input_flags(PLAYER2_INPUT_OPTION);
    ds_write16(reg[ESI] + 0x3C, static_cast<uint16_t>(reg[EAX]));
    CALL_ENTRY(0x004164A0u, 0x004166F5u);  // player2_check_button
  case 0x004166f5:
    reg[EBX] = P2_BUTTON_HISTORY;
    CALL_ENTRY(0x00416480u, 0x004166FFu);
  case 0x004166ff:
    // EDX gets the move's start address and ECX the fighter process. As for player 1, an entry of
    // 0 skips the restart.
    reg[EBX] = ds_read32(P2_MOVE_TABLE);
    reg[ECX] = ds_read32(P2_PROCESS);
    reg[EAX] = guest_sub(reg[EAX], 5, 4);
    reg[EDX] = guest_logic(ds_read32(reg[EBX] + 4 * reg[EAX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041671Cu);
    [[fallthrough]];
  case 0x00416715:
    reg[EAX] = reg[ECX];
    CALL_OUT(PROCESS_RESTART, 0x0041671Cu);
  case 0x0041671c:
    ds_write32(reg[ESI] + 0x50, ds_read32(P2_PROCESS));
    ds_write32(reg[ESI] + 0x2C, ds_read32(P1_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P1_PROCESS));
    reg[EDI] = ds_read32(P2_OBJECT);
    GOTO_ENTRY(0x0041663Eu);

  // ==== game_init ====
  case 0x00416742:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00416747u);
  case 0x00416747:
    g_cpu.if_flag = 1;  // STI
    // A fixed seed: the generator starts from the same state on every run, and differences come
    // from how often it is called before a value is used.
    ds_write32(RANDOM_STATE, 0x43211234u);
    // Makes the stack empty. This must happen before the first queue_new_button_presses, which
    // pushes relative to this pointer.
    ds_write32(PRESS_STACK_TOP, PRESS_STACK_EMPTY);
    CALL_ENTRY(0x00416795u, 0x00416761u);  // read_controller_mode_flags
  case 0x00416761:
    CALL_OUT(PROCESS_POOL_INIT, 0x00416766u);
  case 0x00416766:
    CALL_OUT(RESET_DISPLAY_STATE, 0x0041676Bu);
  case 0x0041676b:
    GUEST_RET(0);

  // ==== stop_all_but_persistent: EAX = identifier pattern ====
  case 0x0041676c:
    // Both registers are restored for the caller. EAX reaches PROCESS_KILL_MATCHING as it came in,
    // while EBX is replaced by 8000h.
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    reg[EBX] = 0x8000;
    CALL_OUT(PROCESS_KILL_MATCHING, 0x00416778u);
  case 0x00416778:
    CALL_OUT(RESET_DISPLAY_STATE, 0x0041677Du);
  case 0x0041677d:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00416782u);
  case 0x00416782:
    ds_write16(BACKDROP_COLOUR, 0);
    ds_write8(GAME_RUNNING, 1);
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== read_controller_mode_flags ====
  case 0x00416795:
    // The settings bits are stored inverted: a set bit gives 0, a clear one 1. With SETTINGS_FLAGS
    // = 2, CONTROLLER_OPTION becomes 1 and PARTICLES_OFF becomes 0.
    reg[EBX] = guest_logic(0, 4);
    if (guest_logic(ds_read32(SETTINGS_FLAGS) & 1u, 4) != 0) GOTO_ENTRY(0x004167A4u);
    [[fallthrough]];
  case 0x004167a3:
    reg[EBX] = guest_inc(reg[EBX], 4);
    [[fallthrough]];
  case 0x004167a4:
    ds_write8(CONTROLLER_OPTION, static_cast<uint8_t>(reg[EBX]));
    reg[EBX] = guest_logic(0, 4);
    if (guest_logic(ds_read32(SETTINGS_FLAGS) & 2u, 4) != 0) GOTO_ENTRY(0x004167B9u);
    [[fallthrough]];
  case 0x004167b8:
    reg[EBX] = guest_inc(reg[EBX], 4);
    [[fallthrough]];
  case 0x004167b9:
    ds_write8(PARTICLES_OFF, static_cast<uint8_t>(reg[EBX]));
    GUEST_RET(0);

  // ==== object_chain_update_images: EDI = first object of a chain ====
  case 0x004167c0:
    // The first object names the wanted image list in +40h and the list last applied in +44h. No
    // list means the images stay as they are.
    reg[ECX] = guest_logic(ds_read32(reg[EDI] + 0x40), 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x004167EBu);
    [[fallthrough]];
  case 0x004167c7:
    // The lists are compared by address, so altering a list in place has no effect until a
    // different address is set or +44h is cleared.
    guest_sub(reg[ECX], ds_read32(reg[EDI] + 0x44), 4);
    if (reg[ECX] == ds_read32(reg[EDI] + 0x44)) GOTO_ENTRY(0x004167EBu);  // already shown
    [[fallthrough]];
  case 0x004167ce:
    ds_write32(reg[EDI] + 0x44, reg[ECX]);
    [[fallthrough]];
  case 0x004167d1:  // part n shows image n of the list
    // List and chain are walked in step, the chain through +4. With parts P1, P2, P3 and a list
    // {A, B, 0}, P1 shows A, P2 shows B and P3 is blanked. If the chain ends first, the rest of
    // the list is ignored.
    reg[EBX] = ds_read32(reg[ECX]);
    reg[ECX] = guest_add(reg[ECX], 4, 4);
    if (guest_logic(reg[EBX], 4) != 0) GOTO_ENTRY(0x004167EDu);
    [[fallthrough]];
  case 0x004167da:  // past the list's end: the blank image
    // Once the terminator has been met the list is not read any more; this inner loop blanks all
    // parts that are left, so none keeps an image of the previous list.
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x004167E4u);
  case 0x004167e4:
    reg[EDI] = guest_logic(ds_read32(reg[EDI] + 4), 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x004167DAu);
    [[fallthrough]];
  case 0x004167eb:
    GUEST_RET(0);
  case 0x004167ed:
    CALL_OUT(OBJECT_SET_IMAGE, 0x004167F2u);
  case 0x004167f2:
    reg[EDI] = guest_logic(ds_read32(reg[EDI] + 4), 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x004167D1u);
    [[fallthrough]];
  case 0x004167f9:
    GUEST_RET(0);

  // ==== queue_new_button_presses ====
  // A bit counts as a new press when the button was released in both of the
  // two earlier frames and is pressed now (0 = pressed).
  case 0x004167fa:
    // Bits 0-15 belong to player 1 and bits 16-31 to player 2. The two older samples are moved
    // along before the test, so they stay right on frames without a press as well.
    reg[EAX] = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_PLAYER_BUTTONS);
    reg[EBX] = ds_read32(BUTTONS_PREV);
    reg[EDX] = ds_read32(BUTTONS_PREV2);
    ds_write32(BUTTONS_PREV2, reg[EBX]);
    ds_write32(BUTTONS_PREV, reg[EAX]);
    // Requires 1, 1, 0 over three frames. A button let go for a single frame gives 0, 1, 0 and is
    // not taken for a new press, which filters out contact bounce.
    reg[EDX] = guest_logic(reg[EDX] & reg[EBX] & ~reg[EAX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x00416844u);
    [[fallthrough]];
  case 0x00416821:
    reg[EAX] = ds_read32(PRESS_STACK_TOP);
    // Running bit number, started at -1 because every step below adds the distance to the next set
    // bit plus one.
    reg[EBX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x0041682b:
    // A full stack drops the rest of this frame's presses.
    guest_sub(reg[EAX], PRESS_STACK_FULL, 4);
    // The samples have already been moved on, so a press dropped here is not found again in the
    // next frame.
    if (reg[EAX] == PRESS_STACK_FULL) GOTO_ENTRY(0x0041683Fu);
    [[fallthrough]];
  case 0x00416832:
    // BSF: ECX = the lowest set bit; only ZF is defined (clear, EDX is not 0).
    reg[ECX] = static_cast<uint32_t>(__builtin_ctz(reg[EDX]));
    set_eflags(unit_materialize_eflags() & ~0x40u);
    reg[ECX] = guest_inc(reg[ECX], 4);
    reg[EBX] = guest_add(reg[EBX], reg[ECX], 4);
    reg[EAX] = guest_dec(reg[EAX], 4);
    ds_write8(reg[EAX], static_cast<uint8_t>(reg[EBX]));
    reg[EDX] = guest_shr(reg[EDX], reg[ECX], 4);  // count taken modulo 32
    if (reg[EDX] != 0) GOTO_ENTRY(0x0041682Bu);
    [[fallthrough]];
  case 0x0041683f:
    // Bits were pushed in rising order, so the highest button number of the frame lies on top and
    // gets its process first.
    ds_write32(PRESS_STACK_TOP, reg[EAX]);
    [[fallthrough]];
  case 0x00416844:
    GUEST_RET(0);

  // ==== read_joystick_timing: AL = mask of the game port bits to time ====
  case 0x00416845:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    // The mask moves to EBX because every port read overwrites AL.
    reg[EBX] = reg[EAX];
    reg[ECX] = JOYSTICK_POLLS;
    reg[EDX] = JOYSTICK_PORT;
    [[fallthrough]];
  case 0x00416854:  // wait for the masked bits to be idle
    set_low8(EAX, port_in(reg[EDX] & 0xFFFFu, 1));
    [[fallthrough]];
  case 0x00416857:
    if (guest_logic(reg[EAX] & reg[EBX] & 0xFFu, 1) == 0) GOTO_ENTRY(0x0041685Fu);
    [[fallthrough]];
  case 0x0041685b:
    // LOOP changes no flags, hence the plain C++ decrement instead of guest_dec.
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00416854u);  // LOOP
    [[fallthrough]];
  case 0x0041685d:
    GOTO_ENTRY(0x0041687Eu);
  case 0x0041685f:  // trigger the one-shots
    reg[EAX] = guest_logic(0, 4);
    reg[ECX] = JOYSTICK_POLLS;
    // Any write starts the game port's timers; the value does not matter. The bits must have been
    // idle before, or the wait below would measure the rest of an earlier pulse.
    port_out(reg[EDX] & 0xFFFFu, reg[EAX] & 0xFFu, 1);
    [[fallthrough]];
  case 0x00416869:
  case 0x0041686b:
  case 0x0041686d:
  case 0x0041686f:
  case 0x00416871:  // time until the masked bits drop
    // Same test as above, now waiting for the pulse to end. The number of polls is not handed
    // back, since ECX is restored on both exits: the result tells merely whether the bits dropped
    // in time.
    set_low8(EAX, port_in(reg[EDX] & 0xFFFFu, 1));
    [[fallthrough]];
  case 0x00416874:
  case 0x00416876:
  case 0x00416878:
    if (guest_logic(reg[EAX] & reg[EBX] & 0xFFu, 1) == 0) GOTO_ENTRY(0x00416884u);
    [[fallthrough]];
  case 0x0041687c:
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00416871u);  // LOOP
    [[fallthrough]];
  case 0x0041687e:  // time-out: EAX = 0, ZF = 1
    // Both loops end here when their polls run out. The pops that follow leave the flags alone, so
    // ZF still reports the result to the caller.
    reg[EAX] = guest_logic(0, 4);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  case 0x00416884:  // success: EAX = 1, ZF = 0
    reg[EAX] = guest_logic(1, 4);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== wait_tick: at least one 60 Hz tick; surplus ticks are discarded ====
  case 0x0041688f:
    // Interrupts have to be on, as TICK_COUNT would otherwise stay at 0 and the loop would not
    // end.
    g_cpu.if_flag = 1;  // STI
    [[fallthrough]];
  case 0x00416890:
    guest_sub(ds_read32(TICK_COUNT), 0, 4);
    if (ds_read32(TICK_COUNT) == 0) {
      guest_idle();  // only the timer interrupt ends this wait
      GOTO_ENTRY(0x00416890u);
    }
    [[fallthrough]];
  case 0x0041689c:
    // Ticks that were already waiting at the call count too: if one is pending, the routine
    // returns without waiting. Resetting to 0 instead of subtracting 1 keeps a slow frame from
    // being followed by a burst of short ones.
    ds_write32(TICK_COUNT, 0);
    GUEST_RET(0);

  // ==== round_start_flow: the versus screen or the opponent ladder ====
  case 0x004168a8:  // nobody plays
    // The flow sleeps, so it is called through the EBP stack and every way out is an EBP_RET.
    EBP_RET();
  case 0x004168ae:
    GUEST_RET(0);
  case 0x004168af:
    // Entry of the flow. +3Eh counts the checks that saw a button held and is cleared here once,
    // so it adds up over the intro scroll and the wait after it.
    ds_write16(reg[ESI] + 0x3E, 0);
    CALL_OUT(RESET_ROUND_PROCESSES, 0x004168BAu);
  case 0x004168ba:
    reg[EAX] = guest_logic(0, 4);
    // Kept at 0 while the screen is being built, and set to 1 when everything is in place.
    ds_write8(GAME_RUNNING, 0);
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(PLAYERS_IN_GAME, 0x004168CBu);
  case 0x004168cb:
    // PLAYERS_IN_GAME answers in two parts: CF = 1 when nobody plays; otherwise EAX is 0 for two
    // players and non-zero for one, who gets the ladder.
    if (unit_lazy_cf()) GOTO_ENTRY(0x004168A8u);
    [[fallthrough]];
  case 0x004168cd:
    if (guest_logic(reg[EAX], 4) != 0) GOTO_ENTRY(0x00416CF0u);
    [[fallthrough]];
  case 0x004168d5:  // versus screen
    reg[EAX] = VERSUS_SCENE;
    CALL_OUT(START_SCENE, 0x004168DFu);
  case 0x004168df:
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x004168E4u);
  case 0x004168e4:
    M_SLEEP(1, 0x004168EEu);
  case 0x004168ee:
    // Settings counter 13 is raised to the shown count when it was lower.
    m_write(T40, m_read(VERSUS_COUNT));
    reg[EAX] = 13;
    CALL_OUT(READ_COUNTER, 0x00416904u);
  case 0x00416904:
    // EBX = stored - shown. With 7 stored and 10 shown this is -3, which is negated, and 3 is
    // added to the counter. A stored value that is equal or higher is left alone.
    reg[EBX] = guest_sub(reg[EBX], m_read(T40), 4);
    if (static_cast<int32_t>(reg[EBX]) >= 0) GOTO_ENTRY(0x00416918u);
    [[fallthrough]];
  case 0x0041690c:
    reg[EBX] = guest_neg(reg[EBX], 4);
    reg[EAX] = 13;
    CALL_OUT(ADD_TO_COUNTER, 0x00416918u);
  case 0x00416918:  // the winner line needs both players, a mode and a count
    if (!test32(PLAYER1_RECORD)) GOTO_ENTRY(0x00416A53u);
    [[fallthrough]];
  case 0x00416928:
    if (!test32(PLAYER2_RECORD)) GOTO_ENTRY(0x00416A53u);
    [[fallthrough]];
  case 0x00416938:
    if (cmp8_equal(MODE_NUMBER, 0)) GOTO_ENTRY(0x00416A53u);
    [[fallthrough]];
  case 0x00416945:
    // With no match won by either side there is no winner to name, so the line is skipped.
    reg[EAX] = guest_add(m_read(PLAYER1_MATCHES_WON), m_read(PLAYER2_MATCHES_WON), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00416A53u);
    [[fallthrough]];
  case 0x00416956:  // winner line
    reg[EDX] = 0x4002;
    m_write(T60, WINNER_DESC_1);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0041696Au);
  case 0x0041696a:
    // The first object moves to SCRIPT_REG because the second creation returns its object in EDI
    // too.
    m_write(SCRIPT_REG, reg[EDI]);
    reg[EDX] = 0x4002;
    m_write(T60, WINNER_DESC_2);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00416984u);
  case 0x00416984:
    // Text x for the left side. The other side lies 246 pixels further right, for the text (37 +
    // 246 = 283) as for the two objects.
    m_write(T4C, 37);
    if (cmp8_equal(MODE_NUMBER, 1)) GOTO_ENTRY(0x004169B3u);
    [[fallthrough]];
  case 0x00416997:  // the other side of the screen
    ds_write16(reg[EDI] + 0x12, guest_add(ds_read16(reg[EDI] + 0x12), 246, 2));
    ds_write16(m_read(SCRIPT_REG) + 0x12, guest_add(ds_read16(m_read(SCRIPT_REG) + 0x12), 246, 2));
    m_write(T4C, 283);
    [[fallthrough]];
  case 0x004169b3:
    // Inserted after both objects have their final x. The second one created goes in first, from
    // EDI.
    CALL_OUT(DISPLAY_INSERT_B, 0x004169B8u);
  case 0x004169b8:
    reg[EAX] = m_read(SCRIPT_REG);
    CALL_OUT(DISPLAY_LIST_INSERT_B, 0x004169C2u);
  case 0x004169c2:
    reg[EDX] = 0x00416C4Eu;  // sparkle_process
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x004169D1u);
  case 0x004169d1:
    reg[EDI] = WINNER_TEXT;
    reg[EAX] = m_read(PLAYER1_MATCHES_WON);
    if (cmp8_equal(MODE_NUMBER, 1)) GOTO_ENTRY(0x004169E9u);
    [[fallthrough]];
  case 0x004169e4:
    reg[EAX] = m_read(PLAYER2_MATCHES_WON);
    [[fallthrough]];
  case 0x004169e9:
    m_write(MESSAGE_VALUE, reg[EAX]);
    // Unsigned compare: a count of 0 or 1 shows the single text WINNER_TEXT_ONE, and from 2 on
    // WINNER_TEXT is followed by WINNER_TEXT_MORE.
    guest_sub(reg[EAX], 2, 4);
    if (reg[EAX] >= 2) GOTO_ENTRY(0x00416A00u);
    [[fallthrough]];
  case 0x004169f3:
    reg[EDI] = WINNER_TEXT_ONE;
    // Both ways meet at 00416A2Ch, which ends by popping T4C. This push keeps the stack balanced
    // on the short way.
    push_var(T4C);
    GOTO_ENTRY(0x00416A2Cu);
  case 0x00416a00:
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00416A05u);
  case 0x00416a05:
    // Replaces just the low word, the x, of the position that the descriptor loaded; the y in the
    // high word stays. The order matters, because loading the descriptor afterwards would undo it.
    ds_write16(SCRIPT_REG, m_read(T4C));
    push_var(T4C);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00416A27u);
  case 0x00416a27:
    reg[EDI] = WINNER_TEXT_MORE;
    [[fallthrough]];
  case 0x00416a2c:
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00416A31u);
  case 0x00416a31:
    pop_var(T4C);
    ds_write16(SCRIPT_REG, m_read(T4C));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00416A53u);
  case 0x00416a53:  // the count, at most 999
    reg[EAX] = m_read(VERSUS_COUNT);
    // Limits the value to three digits, as the division below would otherwise give a hundreds
    // figure above 9 and index past the digit images.
    guest_sub(reg[EAX], 999, 4);
    if (reg[EAX] <= 999) GOTO_ENTRY(0x00416A64u);
    [[fallthrough]];
  case 0x00416a5f:
    reg[EAX] = 999;
    [[fallthrough]];
  case 0x00416a64:
    m_write(T48, 204);
    // EDX is the high half of the dividend and must be 0 before each division. 347 gives 3 with
    // remainder 47, then 4 with remainder 7, so T64, T68 and T6C hold 3, 4 and 7.
    reg[EDX] = 0;
    reg[ECX] = 100;
    guest_div(reg[ECX], 4, 0x00416A64u);
    m_write(T64, reg[EAX]);
    reg[EBX] = reg[EDX];
    reg[EAX] = reg[EBX];
    reg[EDX] = 0;
    reg[ECX] = 10;
    guest_div(reg[ECX], 4, 0x00416A64u);
    m_write(T68, reg[EAX]);
    m_write(T6C, reg[EDX]);
    m_write(T50, m_read(T64));
    // Leading zeros are left out: 47 draws 4 and 7, and 7 draws one digit. Once there are
    // hundreds, the tens are drawn even when 0, so 105 shows as 1, 0, 5.
    if (guest_logic(m_read(T50), 4) == 0) GOTO_ENTRY(0x00416AD8u);
    [[fallthrough]];
  case 0x00416aaf:
    CALL_ENTRY(0x00416BA0u, 0x00416AB4u);  // draw_digit
  case 0x00416ab4:
    m_write(T50, m_read(T68));
    CALL_ENTRY(0x00416BA0u, 0x00416AC5u);
  case 0x00416ac5:
    m_write(T50, m_read(T6C));
    CALL_ENTRY(0x00416BA0u, 0x00416AD6u);
  case 0x00416ad6:
    GOTO_ENTRY(0x00416AFEu);
  case 0x00416ad8:  // no hundreds: the tens only when not 0
    m_write(T50, m_read(T68));
    if (guest_logic(m_read(T50), 4) == 0) GOTO_ENTRY(0x00416AEDu);
    [[fallthrough]];
  case 0x00416ae8:
    CALL_ENTRY(0x00416BA0u, 0x00416AEDu);
  case 0x00416aed:
    m_write(T50, m_read(T6C));
    CALL_ENTRY(0x00416BA0u, 0x00416AFEu);
  case 0x00416afe:  // the two portraits
    reg[EAX] = m_read(P1_PORTRAIT);
    m_write(T40, 91);
    reg[ECX] = 52;
    CALL_ENTRY(0x00416C0Cu, 0x00416B17u);  // draw_portrait
  case 0x00416b17:
    reg[EAX] = m_read(P2_PORTRAIT);
    m_write(T40, 180);
    reg[ECX] = 52;
    CALL_ENTRY(0x00416C0Cu, 0x00416B30u);
  case 0x00416b30:
    reg[EDI] = VERSUS_TEXT_1;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00416B44u);
  case 0x00416b44:
    reg[EDI] = VERSUS_TEXT_2;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00416B4Eu);
  case 0x00416b4e:
    // EDI is set after the descriptor has been loaded, so the same layout serves a text picked by
    // the stage number.
    reg[EDI] = m_read(VERSUS_LAST_TEXTS + 4 * ds_read8(STAGE_NUMBER));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00416B6Bu);
  case 0x00416b6b:
    ds_write8(GAME_RUNNING, 1);
    reg[ECX] = 19;
    CALL_OUT(SOUND_REQUEST_CL, 0x00416B7Cu);
  case 0x00416b7c:
    // The finished screen stays for 112 ticks. Nothing here tests for a button, so unlike the
    // ladder it cannot be skipped.
    M_SLEEP(112, 0x00416B86u);
  case 0x00416b86:
    CALL_OUT(FADE_PALETTES_51233C, 0x00416B8Bu);
  case 0x00416b8b:
    M_SLEEP(10, 0x00416B95u);
  case 0x00416b95:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x00416B9Au);
  case 0x00416b9a:
    EBP_RET();

  // ==== draw_digit: digit [00524B50h] at x [00524B48h], which advances ====
  case 0x00416ba0:
    // T44, T50, SCRIPT_REG and EAX are kept for the caller. T48 is deliberately not saved, since
    // its change is how the next digit finds its place.
    guest_push32(reg[EAX]);
    push_var(T44);
    push_var(T50);
    push_var(SCRIPT_REG);
    reg[EDX] = 0x4002;
    m_write(T60, DIGIT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00416BC7u);
  case 0x00416bc7:
    reg[EBX] = m_read(DIGIT_IMAGES + 4 * m_read(T50));
    CALL_OUT(OBJECT_SET_IMAGE, 0x00416BD9u);
  case 0x00416bd9:
    ds_write16(reg[EDI] + 0x12, m_read(T48));
    // +24h is the image width, valid only after OBJECT_SET_IMAGE. An image 14 pixels wide moves
    // the next digit from 204 to 218.
    m_write(T48, guest_add(m_read(T48), ds_read16(reg[EDI] + 0x24), 4));
    m_write(SCRIPT_REG, reg[EDI]);
    CALL_OUT(DISPLAY_INSERT_B, 0x00416BF8u);
  case 0x00416bf8:
    pop_var(SCRIPT_REG);
    pop_var(T50);
    pop_var(T44);
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== draw_portrait: EAX = portrait, x [00524B40h], y ECX ====
  case 0x00416c0c:
    // A portrait without an image is left out silently, and the caller carries on without an
    // object.
    reg[EAX] = guest_logic(m_read(PORTRAIT_IMAGES + 4 * reg[EAX]), 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    [[fallthrough]];
  case 0x00416c17:
    reg[EDX] = 0x4002;
    m_write(T60, PORTRAIT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00416C2Bu);
  case 0x00416c2b:
    // The image address moves to EBX for OBJECT_SET_IMAGE, and the palette address comes from the
    // image's own header at +0Ch. ECX has to survive these calls, as it still holds the y.
    reg[EBX] = reg[EAX];
    reg[EAX] = ds_read32(reg[EBX] + 0x0C);
    CALL_OUT(OBJECT_SET_PALETTE, 0x00416C35u);
  case 0x00416c35:
    CALL_OUT(OBJECT_SET_IMAGE, 0x00416C3Au);
  case 0x00416c3a:
    ds_write16(reg[EDI] + 0x12, m_read(T40));
    ds_write16(reg[EDI] + 0x16, reg[ECX]);
    CALL_OUT(DISPLAY_INSERT_B, 0x00416C4Du);
  case 0x00416c4d:
    GUEST_RET(0);

  // ==== sparkle_process (3001h): jumps about the winner line ====
  case 0x00416c4e:
    reg[EDX] = 0x4002;
    m_write(T60, SPARKLE_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00416C62u);
  case 0x00416c62:
    CALL_OUT(DISPLAY_INSERT_B, 0x00416C67u);
  case 0x00416c67:
    ds_write16(reg[EDI] + 0x1A, 1);
    // The start position is kept apart from the object, because the object's own x and y are
    // overwritten on every jump.
    m_write(AUX_REG_58, ds_read16(reg[EDI] + 0x12));
    m_write(AUX_REG_5C, sx16(ds_read16(reg[EDI] + 0x16)));
    if (cmp8_equal(MODE_NUMBER, 1)) GOTO_ENTRY(0x00416C9Eu);
    [[fallthrough]];
  case 0x00416c8a:
    m_write(AUX_REG_58, guest_add(m_read(AUX_REG_58), 246, 4));
    ds_write16(reg[EDI] + 0x12, m_read(AUX_REG_58));
    [[fallthrough]];
  case 0x00416c9e:
    reg[EAX] = 25;
    // Random offsets are added to the stored base and not to the last position, so the sparkle
    // stays near the winner line and does not wander off.
    CALL_OUT(RANDOM_RANGE, 0x00416CA8u);
  case 0x00416ca8:
    ds_write16(reg[EDI] + 0x12, guest_add(reg[EAX], m_read(AUX_REG_58), 4));
    reg[EAX] = 25;
    CALL_OUT(RANDOM_RANGE, 0x00416CBCu);
  case 0x00416cbc:
    ds_write16(reg[EDI] + 0x16, guest_add(reg[EAX], m_read(AUX_REG_5C), 4));
    // Set again on each pass, so the image script starts from its beginning after every jump.
    m_write(SCRIPT_REG, SPARKLE_SCRIPT);
    reg[EAX] = 4;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x00416CE4u);
  case 0x00416ce4:
    M_SLEEP(8, 0x00416CEEu);
  case 0x00416cee:
    GOTO_ENTRY(0x00416C9Eu);

  // ==== round_start_flow: the opponent ladder ====
  case 0x00416cf0:
    reg[EDX] = 0x0041704Bu;  // scrolled_out_cleanup_process
    reg[EBX] = 0x2021;
    CALL_OUT(PROCESS_CREATE, 0x00416CFFu);
  case 0x00416cff:
    reg[EDI] = LADDER_TITLE;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00416D13u);
  case 0x00416d13:
    reg[ECX] = 18;
    CALL_OUT(SOUND_REQUEST_CL, 0x00416D1Du);
  case 0x00416d1d:
    reg[EAX] = LADDER_SCENE;
    CALL_OUT(START_SCENE, 0x00416D27u);
  case 0x00416d27:
    // In this case the view starts at the top and ladder_intro_scroll takes it down later.
    if (!cmp8_equal(MODE_NUMBER, 0)) GOTO_ENTRY(0x00416D3Bu);
    [[fallthrough]];
  case 0x00416d30:
    ds_write16(SCROLL_Y, 6);
    GOTO_ENTRY(0x00416D6Eu);
  case 0x00416d3b:  // start near the player's rung
    // Puts the rung 99 pixels below the top of the view, limited to 6-393. A rung y of 300 gives
    // 201, 80 gives -19 and so 6, 500 gives 401 and so 393. The sign is tested first because the
    // compares after it are unsigned.
    reg[EAX] = guest_sub(rung_y_of(m_read(SINGLE_PLAYER_INDEX)), 99, 4);
    if (static_cast<int32_t>(reg[EAX]) < 0) GOTO_ENTRY(0x00416D62u);
    [[fallthrough]];
  case 0x00416d4e:
    guest_sub(reg[EAX], 392, 4);
    if (reg[EAX] <= 392) GOTO_ENTRY(0x00416D5Du);
    [[fallthrough]];
  case 0x00416d56:
    reg[EAX] = 393;
    GOTO_ENTRY(0x00416D67u);
  case 0x00416d5d:
    guest_sub(reg[EAX], 6, 4);
    if (reg[EAX] > 6) GOTO_ENTRY(0x00416D67u);
    [[fallthrough]];
  case 0x00416d62:
    reg[EAX] = 6;
    [[fallthrough]];
  case 0x00416d67:
    ds_write16(SCROLL_Y, reg[EAX]);
    [[fallthrough]];
  case 0x00416d6e:
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x00416D73u);
  case 0x00416d73:  // the playing player's portrait selects the character tables
    if (!test32(PLAYER1_RECORD)) GOTO_ENTRY(0x00416D85u);
    reg[EBX] = m_read(P1_PORTRAIT);
    GOTO_ENTRY(0x00416D8Bu);
  case 0x00416d85:
    reg[EBX] = m_read(P2_PORTRAIT);
    [[fallthrough]];
  case 0x00416d8b:
    // The portrait number stays on the guest stack through the whole drawing of the rungs;
    // 00416F40h takes it back for the player's own figure. Every push in between must therefore be
    // matched.
    guest_push32(reg[EBX]);
    m_write(SCRIPT_REG, 0);  // the rung
    reg[ECX] = m_read(LADDER_TABLE);
    [[fallthrough]];
  case 0x00416d9c:  // one rung per list byte: plain rungs first
    // Meaning of a list byte: below 15 a single character, 15 a rung left empty, 16 and above a
    // pair. The expected order is single rungs, pairs, then two final single ones.
    reg[EDX] = ds_read8(reg[ECX]);
    reg[ECX] = guest_inc(reg[ECX], 4);
    guest_sub(reg[EDX], 16, 4);
    if (reg[EDX] >= 16) GOTO_ENTRY(0x00416E12u);
    [[fallthrough]];
  case 0x00416da5:
    guest_sub(reg[EDX], 15, 4);
    if (reg[EDX] == 15) GOTO_ENTRY(0x00416E0Au);  // an empty rung
    [[fallthrough]];
  case 0x00416daa:
    reg[EAX] = reg[EDX];
    // The lookup reads the portrait from T50, and rung_y afterwards reuses T50 for the y.
    // Exchanging the two calls would look up with a coordinate.
    m_write(T50, reg[EBX]);
    CALL_OUT(LOOKUP_BYTE_IN_SELECTED_TABLE, 0x00416DB7u);
  case 0x00416db7:
    m_write(T48, reg[EAX]);
    CALL_ENTRY(0x00417087u, 0x00416DC1u);  // rung_y
  case 0x00416dc1:
    m_write(T4C, 132);
    CALL_ENTRY(0x004172D8u, 0x00416DD0u);  // draw_rung_image
  case 0x00416dd0:
    reg[EDI] = m_read(RUNG_TEXTS + 4 * m_read(T48));
    // Texts are chosen by character, but rung 8 has a fixed text of its own.
    guest_sub(m_read(SCRIPT_REG), 8, 4);
    if (m_read(SCRIPT_REG) != 8) GOTO_ENTRY(0x00416DEBu);
    [[fallthrough]];
  case 0x00416de6:
    reg[EDI] = RUNG_8_TEXT;
    [[fallthrough]];
  case 0x00416deb:
    // EBX (portrait), ECX (list position) and AUX_REG_58 are needed for the next rungs, and the
    // text routine does not preserve them itself.
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    push_var(AUX_REG_58);
    EBP_CALL(0x00417239u, 0x00416E02u);  // draw_ladder_text
  case 0x00416e02:
    pop_var(AUX_REG_58);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x00416e0a:
    // An empty rung draws nothing but still counts, so the rungs after it keep their positions.
    m_write(SCRIPT_REG, guest_inc(m_read(SCRIPT_REG), 4));
    GOTO_ENTRY(0x00416D9Cu);
  case 0x00416e12:  // pair rungs
    // The loop above has already stepped past this byte, while the pair loop steps before it
    // reads. Going back one makes ECX point at the current byte, as that loop expects.
    reg[ECX] = guest_dec(reg[ECX], 4);
    [[fallthrough]];
  case 0x00416e13:
    // The pair lookup takes the list byte and the portrait in T40 and T64 and returns two
    // characters in ECX and EDX, which is why the list position is pushed first.
    m_write(T40, reg[EDX]);
    m_write(T64, reg[EBX]);
    guest_push32(reg[ECX]);
    reg[EAX] = reg[EDX];
    CALL_OUT(LOOKUP_BYTE_PAIR_IN_SELECTED_TABLE, 0x00416E27u);
  case 0x00416e27:
    m_write(T48, reg[ECX]);
    m_write(T44, reg[EDX]);
    m_write(T4C, 127);
    CALL_ENTRY(0x00417087u, 0x00416E42u);
  case 0x00416e42:
    CALL_ENTRY(0x004172D8u, 0x00416E47u);
  case 0x00416e47:
    // The second character waited in T44, which draw_rung_image saves and restores. It stands 29
    // pixels to the right of the first, at 127 + 29 = 156.
    m_write(T48, m_read(T44));
    m_write(T4C, guest_add(m_read(T4C), 29, 4));
    CALL_ENTRY(0x00417087u, 0x00416E5Fu);
  case 0x00416e5f:
    CALL_ENTRY(0x004172D8u, 0x00416E64u);
  case 0x00416e64:
    reg[ECX] = guest_pop32();
    // Pair texts are indexed by rung number, unlike the single rungs, whose texts go by character.
    reg[EDI] = m_read(PAIR_TEXTS + 4 * m_read(SCRIPT_REG));
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    push_var(AUX_REG_58);
    EBP_CALL(0x00417239u, 0x00416E8Cu);
  case 0x00416e8c:
    pop_var(AUX_REG_58);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x00416e94:
    m_write(SCRIPT_REG, guest_inc(m_read(SCRIPT_REG), 4));
    reg[ECX] = guest_inc(reg[ECX], 4);
    // Bytes of 15 are passed over with a rung counted for each. The first byte below 15 ends the
    // pairs.
    reg[EDX] = ds_read8(reg[ECX]);
    guest_sub(reg[EDX], 15, 4);
    if (reg[EDX] == 15) GOTO_ENTRY(0x00416E94u);
    [[fallthrough]];
  case 0x00416ea3:
    guest_sub(reg[EDX], 16, 4);
    if (reg[EDX] >= 16) GOTO_ENTRY(0x00416E13u);
    [[fallthrough]];
  case 0x00416eac:  // the last pair: two rungs of their own
    // The last two bytes are single characters again, drawn at x 130 with fixed texts. This block
    // and the next assume that exactly two are left; no end mark is tested.
    reg[EAX] = reg[EDX];
    m_write(T50, reg[EBX]);
    CALL_OUT(LOOKUP_BYTE_IN_SELECTED_TABLE, 0x00416EB9u);
  case 0x00416eb9:
    m_write(T48, reg[EAX]);
    m_write(T4C, 130);
    CALL_ENTRY(0x00417087u, 0x00416ECDu);
  case 0x00416ecd:
    CALL_ENTRY(0x004172D8u, 0x00416ED2u);
  case 0x00416ed2:
    reg[EDI] = LAST_PAIR_TEXT_1;
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    push_var(AUX_REG_58);
    EBP_CALL(0x00417239u, 0x00416EEEu);
  case 0x00416eee:
    pop_var(AUX_REG_58);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[ECX] = guest_inc(reg[ECX], 4);
    reg[EAX] = ds_read8(reg[ECX]);
    m_write(SCRIPT_REG, guest_inc(m_read(SCRIPT_REG), 4));
    m_write(T50, reg[EBX]);
    CALL_OUT(LOOKUP_BYTE_IN_SELECTED_TABLE, 0x00416F0Bu);
  case 0x00416f0b:
    m_write(T48, reg[EAX]);
    m_write(T4C, 130);
    CALL_ENTRY(0x00417087u, 0x00416F1Fu);
  case 0x00416f1f:
    CALL_ENTRY(0x004172D8u, 0x00416F24u);
  case 0x00416f24:
    reg[EDI] = LAST_PAIR_TEXT_2;
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    push_var(AUX_REG_58);
    EBP_CALL(0x00417239u, 0x00416F40u);
  case 0x00416f40:  // the player's own figure, on the rung below the current one
    pop_var(AUX_REG_58);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    // Takes the portrait number pushed before the first rung. It is used directly as the character
    // number for draw_rung_image, without a table lookup.
    pop_var(T48);
    m_write(T4C, 94);
    // The figure starts one rung before its goal: step 4 is drawn on rung 3 and then climbs to 4.
    // Step 0 stays on rung 0, where scroll_to_rung has nothing to do.
    reg[EDX] = guest_logic(m_read(SINGLE_PLAYER_INDEX), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x00416F63u);
    [[fallthrough]];
  case 0x00416f62:
    reg[EDX] = guest_dec(reg[EDX], 4);
    [[fallthrough]];
  case 0x00416f63:
    m_write(T50, rung_y_of(reg[EDX]));
    CALL_ENTRY(0x004172D8u, 0x00416F76u);
  case 0x00416f76:  // its marker frame
    // From here on SCRIPT_REG is the figure and EDI the marker. scroll_to_rung relies on both, so
    // they must not change before it is called.
    m_write(SCRIPT_REG, reg[EDI]);
    reg[EAX] = 0x202;
    reg[ECX] = 0x001D0018u;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x00416F8Bu);
  case 0x00416f8b:
    // The marker sits 2 pixels left of and above the figure. scroll_to_rung restores the same
    // vertical distance at the end of the climb.
    ds_write16(reg[EDI] + 0x12, guest_sub(ds_read16(m_read(SCRIPT_REG) + 0x12), 2, 2));
    ds_write16(reg[EDI] + 0x16, guest_sub(ds_read16(m_read(SCRIPT_REG) + 0x16), 2, 2));
    CALL_OUT(DISPLAY_INSERT_B, 0x00416FACu);
  case 0x00416fac:
    m_write(AUX_REG_5C, MARKER_PALETTE);
    reg[EDX] = COLOUR_CYCLE_PROCESS;
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x00416FC5u);
  case 0x00416fc5:
    ds_write8(GAME_RUNNING, 1);
    reg[EDX] = 0x00417336u;  // cull_process
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x00416FDBu);
  case 0x00416fdb:
    if (!cmp8_equal(MODE_NUMBER, 0)) GOTO_ENTRY(0x00416FF3u);
    [[fallthrough]];
  case 0x00416fe4:
    EBP_CALL(0x0041713Au, 0x00416FF3u);  // ladder_intro_scroll
  case 0x00416ff3:
    // AUX_REG_5C passes the goal to scroll_to_rung as a rung number. AUX_REG_58 counts 32 waits of
    // one tick, during which held buttons can still skip the climb.
    m_write(AUX_REG_5C, m_read(SINGLE_PLAYER_INDEX));
    m_write(AUX_REG_58, 32);
    [[fallthrough]];
  case 0x00417009:
    M_SLEEP(1, 0x00417013u);
  case 0x00417013:
    CALL_ENTRY(0x004171F6u, 0x00417018u);  // attack_button_skip_test
  case 0x00417018:
    if (unit_lazy_cf()) GOTO_ENTRY(0x004171CDu);
    [[fallthrough]];
  case 0x0041701e:
    m_write(AUX_REG_58, guest_dec(m_read(AUX_REG_58), 4));
    if (m_read(AUX_REG_58) != 0) GOTO_ENTRY(0x00417009u);
    [[fallthrough]];
  case 0x00417026:
    EBP_CALL(0x0041709Cu, 0x00417032u);  // scroll_to_rung
  case 0x00417032:
    reg[ECX] = 30;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041703Cu);
  case 0x0041703c:
    M_SLEEP(64, 0x00417046u);
  case 0x00417046:
    // Joins the finish behind its sound request, because sound 30 has already been requested
    // above.
    GOTO_ENTRY(0x004171D7u);

  // ==== scrolled_out_cleanup_process (2021h): list C objects above the view ====
  case 0x0041704b:
    M_SLEEP(2, 0x00417055u);
  case 0x00417055:
    reg[EAX] = m_read(LIST_C);
    [[fallthrough]];
  case 0x0041705e:
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00417085u);
    // The next object is read before a possible deletion, after which the link in this object can
    // no longer be relied on.
    m_write(T44, ds_read32(reg[EAX]));
    // y plus height (+26h) is the object's lower edge. With y 40 and height 30, the object is
    // deleted once the view's top has reached 70. The compare is signed, so a negative coordinate
    // works.
    reg[EBX] = guest_add(sx16(ds_read16(reg[EAX] + 0x16)), ds_read16(reg[EAX] + 0x26), 4);
    guest_sub(ds_read16(SCROLL_Y), reg[EBX], 2);
    if (static_cast<int16_t>(ds_read16(SCROLL_Y)) < static_cast<int16_t>(reg[EBX])) GOTO_ENTRY(0x0041707Cu);
    [[fallthrough]];
  case 0x00417077:
    CALL_OUT(OBJECT_DELETE_C, 0x0041707Cu);
  case 0x0041707c:
    reg[EAX] = m_read(T44);
    GOTO_ENTRY(0x0041705Eu);
  case 0x00417085:
    GOTO_ENTRY(0x0041704Bu);

  // ==== rung_y: [00524B50h] = the y of rung [00524B54h] ====
  case 0x00417087:
    reg[EDX] = rung_y_of(m_read(SCRIPT_REG));
    m_write(T50, reg[EDX]);
    GUEST_RET(0);

  // ==== scroll_to_rung: the figure and marker climb to rung [00524B5Ch] ====
  case 0x0041709c:
    // At rung 0 the figure was already drawn in its place.
    if (guest_logic(m_read(AUX_REG_5C), 4) == 0) GOTO_ENTRY(0x00417134u);
    [[fallthrough]];
  case 0x004170aa:
    // Turns the rung number into its y. AUX_REG_5C is a coordinate from here on.
    m_write(AUX_REG_5C, rung_y_of(m_read(AUX_REG_5C)));
    reg[EAX] = SCROLL_UP_SPEED;
    // +0Ch is the vertical speed. Figure and marker get the same value, so they move as one.
    ds_write32(reg[EDI] + 0x0C, reg[EAX]);
    ds_write32(m_read(SCRIPT_REG) + 0x0C, reg[EAX]);
    [[fallthrough]];
  case 0x004170c9:
    M_SLEEP(1, 0x004170D3u);
  case 0x004170d3:
    reg[EDX] = m_read(SCRIPT_REG);
    reg[EAX] = sx16(ds_read16(reg[EDX] + 0x16));
    reg[ECX] = sx16(ds_read16(SCROLL_Y));
    // Distance between the view's top and the figure, made positive below. Over 50 pixels the view
    // stands still while the figure climbs.
    reg[EBX] = guest_sub(reg[ECX], reg[EAX], 4);
    if (static_cast<int32_t>(reg[EBX]) >= 0) GOTO_ENTRY(0x004170ECu);
    [[fallthrough]];
  case 0x004170ea:
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x004170ec:  // the view follows once the figure comes near its top
    guest_sub(reg[EBX], 50, 4);
    if (reg[EBX] > 50) GOTO_ENTRY(0x00417109u);
    [[fallthrough]];
  case 0x004170f1:
    // At the top of the picture the scroll is pinned to 0 and stopped, and the figure goes on
    // alone.
    guest_sub(reg[ECX], 0, 4);
    if (static_cast<int32_t>(reg[ECX]) > 0) GOTO_ENTRY(0x00417103u);
    [[fallthrough]];
  case 0x004170fb:
    m_write(SCROLL_Y_POSITION, 0);
    m_write(LAYER_VELOCITY_FIRST, 0);
    GOTO_ENTRY(0x00417109u);
  case 0x00417103:
    m_write(LAYER_VELOCITY_FIRST, SCROLL_UP_SPEED);
    [[fallthrough]];
  case 0x00417109:
    // Ends once the figure has reached or passed the goal. With steps of 1.5625 pixels it seldom
    // lands exactly, so the code below stops all movement and sets the final coordinates.
    guest_sub(reg[EAX], m_read(AUX_REG_5C), 4);
    if (reg[EAX] > m_read(AUX_REG_5C)) GOTO_ENTRY(0x004170C9u);
    [[fallthrough]];
  case 0x00417111:
    m_write(LAYER_VELOCITY_FIRST, 0);
    ds_write32(reg[EDI] + 0x0C, 0);
    ds_write32(reg[EDX] + 0x0C, 0);
    ds_write16(reg[EDX] + 0x16, m_read(AUX_REG_5C));
    ds_write16(reg[EDI] + 0x16, m_read(AUX_REG_5C) - 2);
    EBP_RET();
  case 0x00417134:
    EBP_RET();

  // ==== ladder_intro_scroll: wait, then scroll down to the limit ====
  case 0x0041713a:
    // These 16 ticks pass without a button test; the 48 after them can be cut short. The scroll
    // begins after 64 ticks at the earliest.
    M_SLEEP(16, 0x00417144u);
  case 0x00417144:
    m_write(AUX_REG_5C, 48);
    [[fallthrough]];
  case 0x0041714e:
    M_SLEEP(1, 0x00417158u);
  case 0x00417158:
    CALL_ENTRY(0x004171F6u, 0x0041715Du);
  case 0x0041715d:
    if (unit_lazy_cf()) GOTO_ENTRY(0x004171BDu);
    [[fallthrough]];
  case 0x0041715f:
    m_write(AUX_REG_5C, guest_dec(m_read(AUX_REG_5C), 4));
    if (m_read(AUX_REG_5C) != 0) GOTO_ENTRY(0x0041714Eu);
    [[fallthrough]];
  case 0x00417167:
    m_write(AUX_REG_5C, sx16(ds_read16(LADDER_SCROLL_LIMIT)));
    m_write(LAYER_VELOCITY_FIRST, SCROLL_DOWN_SPEED);
    [[fallthrough]];
  case 0x00417180:
    M_SLEEP(1, 0x0041718Au);
  case 0x0041718a:
    CALL_ENTRY(0x004171F6u, 0x0041718Fu);
  case 0x0041718f:
    if (unit_lazy_cf()) GOTO_ENTRY(0x004171BDu);
    [[fallthrough]];
  case 0x00417191:
    reg[EAX] = sx16(ds_read16(SCROLL_Y));
    guest_sub(reg[EAX], m_read(AUX_REG_5C), 4);
    // The speed set above moves the view; this loop just watches it and then sets the exact limit,
    // as the last step may go beyond it.
    if (reg[EAX] < m_read(AUX_REG_5C)) GOTO_ENTRY(0x00417180u);
    [[fallthrough]];
  case 0x004171a0:
    m_write(LAYER_VELOCITY_FIRST, 0);
    ds_write16(SCROLL_Y, m_read(AUX_REG_5C));
    EBP_RET();
  case 0x004171bd:  // skipped: the finish of round_start_flow, its return dropped
    m_write(LAYER_VELOCITY_FIRST, 0);
    // Drops the return address 00416FF3h that the call pushed. The EBP_RET at the end of the
    // finish therefore goes to the caller of round_start_flow and not back into the ladder.
    reg[EBP] += 4;
    [[fallthrough]];
  case 0x004171cd:
    // Also reached from the wait loop of round_start_flow, which has no extra address on the EBP
    // stack and so enters below the adjustment.
    reg[ECX] = 30;
    CALL_OUT(SOUND_REQUEST_CL, 0x004171D7u);
  case 0x004171d7:  // finish of the ladder screen
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x004171DCu);
  case 0x004171dc:
    CALL_OUT(FADE_PALETTES_51233C, 0x004171E1u);
  case 0x004171e1:
    M_SLEEP(10, 0x004171EBu);
  case 0x004171eb:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x004171F0u);
  case 0x004171f0:
    EBP_RET();

  // ==== attack_button_skip_test: CF = 1 once 32 checks saw a button held ====
  case 0x004171f6:
    // Builds the mask of buttons that may skip: bits 5-9 for player 1 and the same bits 16 places
    // higher for player 2, each only if that player is in the game.
    reg[ECX] = guest_logic(0, 4);
    if (!test32(PLAYER1_RECORD)) GOTO_ENTRY(0x0041720Au);
    [[fallthrough]];
  case 0x00417204:
    reg[ECX] = guest_logic(reg[ECX] | 0x3E0u, 4);
    [[fallthrough]];
  case 0x0041720a:
    if (!test32(PLAYER2_RECORD)) GOTO_ENTRY(0x0041721Cu);
    [[fallthrough]];
  case 0x00417216:
    reg[ECX] = guest_logic(reg[ECX] | 0x03E00000u, 4);
    [[fallthrough]];
  case 0x0041721c:
    // The buttons are active-low.
    reg[EAX] = m_read(INPUT_DRIVER_IMAGE);
    reg[EAX] = guest_logic(reg[ECX] & ~ds_read32(reg[EAX] + DRIVER_PLAYER_BUTTONS), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00417237u);
    [[fallthrough]];
  case 0x0041722a:
    // Counts checks and not presses. Letting go does not clear it, so 32 checks in total are
    // enough, even over several presses.
    ds_write16(reg[ESI] + 0x3E, guest_inc(ds_read16(reg[ESI] + 0x3E), 2));
    guest_sub(ds_read16(reg[ESI] + 0x3E), 32, 2);
    if (ds_read16(reg[ESI] + 0x3E) < 32) GOTO_ENTRY(0x00417237u);
    [[fallthrough]];
  case 0x00417235:
    // CF is written last, because the arithmetic above changes it and the callers test nothing
    // else.
    set_carry(1);
    GUEST_RET(0);
  case 0x00417237:
    set_carry(0);
    GUEST_RET(0);

  // ==== draw_ladder_text: text EDI beside rung [00524B54h] ====
  case 0x00417239:
    push_var(T48);
    push_var(T4C);
    push_var(SCRIPT_REG);
    guest_push32(reg[EDI]);
    // SCRIPT_REG is pushed a second time so that the rung number is back after loading the style,
    // while the first copy waits for the caller. EDI, the text, is saved for the same reason.
    push_var(SCRIPT_REG);
    reg[EDI] = LADDER_TEXT_STYLE;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0041725Cu);
  case 0x0041725c:
    pop_var(SCRIPT_REG);
    reg[EDI] = guest_pop32();
    m_write(T60, 8);
    // Rungs 0-12 get their text 8 pixels below the stored y, the later ones 17.
    guest_sub(m_read(SCRIPT_REG), 12, 4);
    if (m_read(SCRIPT_REG) <= 12) GOTO_ENTRY(0x00417280u);
    [[fallthrough]];
  case 0x00417276:
    m_write(T60, 17);
    [[fallthrough]];
  case 0x00417280: {
    const uint32_t rung = m_read(SCRIPT_REG);
    m_write(SCRIPT_REG, m_read(RUNG_POSITIONS + 4 * rung));
    // The y lies in the high word, so the offset is shifted there before the add: 001E0040h plus
    // 00080000h is 00260040h, y 38 instead of 30 with x unchanged.
    m_write(T60, guest_shl(m_read(T60), 16, 4));
    m_write(SCRIPT_REG, guest_add(m_read(SCRIPT_REG), m_read(T60), 4));  // y down by 8 or 17
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x004172C0u);
  }
  case 0x004172c0:
    pop_var(SCRIPT_REG);
    pop_var(T4C);
    pop_var(T48);
    EBP_RET();

  // ==== draw_rung_image: character [00524B48h] at x [00524B4Ch], y [00524B50h] ====
  case 0x004172d8:
    // Leaves the new object in EDI; the ladder uses this to get hold of the player's figure. T44
    // is kept because the second character of a pair waits there.
    guest_push32(reg[EBX]);
    push_var(T44);
    m_write(T60, RUNG_DESC);
    reg[EDX] = 2;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x004172F3u);
  case 0x004172f3:
    reg[EDX] = m_read(T48);
    // Character 2 reads its image at RUNG_IMAGES + 16 and its palette at + 20. The palette address
    // has to stay in EAX through OBJECT_SET_IMAGE, because PALETTE_ACQUIRE takes it next.
    reg[EBX] = m_read(RUNG_IMAGES + 8 * reg[EDX]);
    reg[EAX] = m_read(RUNG_IMAGES + 4 + 8 * reg[EDX]);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041730Cu);
  case 0x0041730c:
    CALL_OUT(PALETTE_ACQUIRE, 0x00417311u);
  case 0x00417311:
    require_palette_slot(0x004172D8u);
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    ds_write16(reg[EDI] + 0x12, m_read(T4C));
    ds_write16(reg[EDI] + 0x16, m_read(T50));
    CALL_OUT(DISPLAY_INSERT_C, 0x0041732Eu);
  case 0x0041732e:
    pop_var(T44);
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== cull_process (3001h) ====
  case 0x00417336:
    // Repeats the cull every 8 ticks, since the scroll keeps bringing other sprites into and out
    // of view.
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x0041733Bu);
  case 0x0041733b:
    M_SLEEP(8, 0x00417345u);
  case 0x00417345:
    GOTO_ENTRY(0x00417336u);

  // ==== fighter_select_join: EDX = the joining player's record ====
  case 0x00417348:
    // State 3 marks a player who is choosing; start_select_processes looks for it. It must be
    // written before the restart, so that the restarted process finds it.
    ds_write8(reg[EDX], 3);
    reg[EAX] = 0x7000;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x00417355u);
  case 0x00417355:
    // Without the selection screen's process there is nothing to restart.
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041736Au);
    // +8 is the process's saved EBP. Both this pointer and the return address it points to are
    // kept, because the restart may overwrite them.
    reg[ECX] = ds_read32(reg[EAX] + 8);
    m_write(T44, ds_read32(reg[ECX]));
    reg[EDX] = 0x00417504u;
    CALL_OUT(PROCESS_RESTART, 0x0041736Au);
  case 0x0041736a:
    // It keeps its EBP stack, so fighter_select_flow still returns to its caller.
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 8, reg[ECX]);
      ds_write32(reg[ECX], m_read(T44));
    }
    return PROCESS_EXIT;

  // ==== fighter_select_flow ====
  case 0x004173a7:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x004173ACu);
  case 0x004173ac:
    CALL_OUT(RESET_ROUND_PROCESSES, 0x004173B1u);
  case 0x004173b1:
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(PLAYERS_RESET_MOVE_TABLES, 0x004173BDu);
  case 0x004173bd:
    CALL_OUT(SOUND_STOP_ALL, 0x004173C2u);
  case 0x004173c2:
    reg[ECX] = 129;
    CALL_OUT(SOUND_REQUEST_CL, 0x004173CCu);
  case 0x004173cc:
    reg[ECX] = 128;
    CALL_OUT(SOUND_REQUEST_CL, 0x004173D6u);
  case 0x004173d6:
    ds_write8(GAME_RUNNING, 0);
    reg[EAX] = SELECT_SCENE;
    CALL_OUT(START_SCENE, 0x004173E7u);
  case 0x004173e7:
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x004173ECu);
  case 0x004173ec:
    ds_write16(BACKDROP_COLOUR, 0);
    CALL_OUT(CLIP_WINDOW_FULL_WIDTH, 0x004173FAu);
  case 0x004173fa:
    // 0 goes to FIGHT_ENABLED, and its complement FFFFFFFFh marks both portraits as not chosen.
    reg[EAX] = guest_logic(0, 4);
    ds_write8(FIGHT_ENABLED, reg[EAX]);
    reg[EAX] = ~reg[EAX];
    m_write(P1_PORTRAIT, reg[EAX]);
    m_write(P2_PORTRAIT, reg[EAX]);
    // The seven portraits, chained from the object the next allocation returns.
    m_write(AUX_REG_5C, 7);
    m_write(T50, SELECT_PORTRAITS);
    // The head of the free list is the object that the first creation will return, so the chain's
    // start is known in advance and kept in +44h. Nothing may allocate an object between here and
    // that creation.
    m_write(SCRIPT_REG, m_read(OBJECT_FREE_LIST));
    ds_write32(reg[ESI] + 0x44, m_read(SCRIPT_REG));
    [[fallthrough]];
  case 0x00417436:
    reg[EDX] = m_read(T50);
    reg[ECX] = ds_read32(reg[EDX]);
    m_write(T50, guest_add(m_read(T50), 4, 4));
    reg[EDX] = 0x4002;
    m_write(T60, PORTRAIT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00417459u);
  case 0x00417459:
    // Links the previous object to the new one. On the first pass both are the same object, so it
    // points to itself until the second pass corrects the link.
    ds_write32(m_read(SCRIPT_REG) + 4, reg[EDI]);
    m_write(SCRIPT_REG, reg[EDI]);
    reg[EBX] = reg[ECX];
    reg[EAX] = ds_read32(reg[EBX] + 0x0C);
    CALL_OUT(OBJECT_SET_PALETTE, 0x00417472u);
  case 0x00417472:
    CALL_OUT(OBJECT_SET_IMAGE, 0x00417477u);
  case 0x00417477:
    reg[EDX] = m_read(T50);
    // T50 has been moved past the image address and now points at the x and y words. The add below
    // completes the step of 8 bytes per entry.
    ds_write16(reg[EDI] + 0x12, ds_read16(reg[EDX]));
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EDX] + 2));
    m_write(T50, guest_add(m_read(T50), 4, 4));
    ds_write16(reg[EDI] + 0x2A, 0x0808);
    CALL_OUT(DISPLAY_INSERT_C, 0x0041749Eu);
  case 0x0041749e:
    m_write(AUX_REG_5C, guest_dec(m_read(AUX_REG_5C), 4));
    if (m_read(AUX_REG_5C) != 0) GOTO_ENTRY(0x00417436u);
    [[fallthrough]];
  case 0x004174a6:
    // Ends the chain: the last portrait has no successor.
    ds_write32(reg[EDI] + 4, 0);
    reg[EDI] = SELECT_TITLE;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x004174C1u);
  case 0x004174c1:
    // Everything inserted through DISPLAY_INSERT_C so far becomes list B as a whole, replacing
    // what B held, and list C starts empty.
    m_write(LIST_B, m_read(LIST_C));
    m_write(LIST_C, 0);
    reg[ECX] = 1;
    CALL_OUT(SOUND_REQUEST_CL, 0x004174DFu);
  case 0x004174df:
    reg[EDX] = COUNT_DISPLAY_PROCESS;
    reg[EBX] = 0x2010;
    CALL_OUT(PROCESS_CREATE, 0x004174EEu);
  case 0x004174ee:
    CALL_ENTRY(0x004175D7u, 0x004174F3u);  // start_select_processes
  case 0x004174f3:
    reg[EDX] = SELECT_SCREEN_PROCESS;
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x00417502u);
  case 0x00417502:
    // The first start has already called start_select_processes above, so it passes over the entry
    // used by a join.
    GOTO_ENTRY(0x00417509u);
  case 0x00417504:  // a join restarts the process here
    CALL_ENTRY(0x004175D7u, 0x00417509u);
  case 0x00417509:
    // 320 rounds of 3 ticks limit the choice to 960 ticks. A join comes through here again and so
    // restores the full time.
    m_write(AUX_REG_5C, 320);
    [[fallthrough]];
  case 0x00417513:
    M_SLEEP(3, 0x0041751Du);
  case 0x0041751d:
    m_write(AUX_REG_5C, guest_dec(m_read(AUX_REG_5C), 4));
    if (m_read(AUX_REG_5C) == 0) GOTO_ENTRY(0x00417547u);
    [[fallthrough]];
  case 0x00417525:
    // The wait ends early when neither 6000h nor 6001h exists any more, followed by a pause of 28
    // ticks. Running out of time skips that pause.
    reg[EAX] = 0x6000;
    CALL_OUT(FIND_PROCESS_BY_ID, 0x0041752Fu);
  case 0x0041752f:
    if (reg[EAX] != 0) GOTO_ENTRY(0x00417513u);
    [[fallthrough]];
  case 0x00417531:
    reg[EAX] = 0x6001;
    CALL_OUT(FIND_PROCESS_BY_ID, 0x0041753Bu);
  case 0x0041753b:
    if (reg[EAX] != 0) GOTO_ENTRY(0x00417513u);
    [[fallthrough]];
  case 0x0041753d:
    M_SLEEP(28, 0x00417547u);
  case 0x00417547:  // who has chosen plays
    reg[EAX] = 1;
    // The sign decides: a portrait of 0 or more puts 1 into the player's record, a negative one 0.
    // This also replaces the state 3 used while choosing.
    if (static_cast<int32_t>(guest_logic(m_read(P1_PORTRAIT), 4)) >= 0) GOTO_ENTRY(0x0041755Au);
    [[fallthrough]];
  case 0x00417558:
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0041755a:
    m_write(PLAYER1_RECORD, reg[EAX]);
    reg[EAX] = 1;
    if (static_cast<int32_t>(guest_logic(m_read(P2_PORTRAIT), 4)) >= 0) GOTO_ENTRY(0x00417572u);
    [[fallthrough]];
  case 0x00417570:
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00417572:
    m_write(PLAYER2_RECORD, reg[EAX]);
    CALL_OUT(PLAYERS_IN_GAME, 0x0041757Cu);
  case 0x0041757c:
    if (guest_logic(reg[EAX], 4) != 0) GOTO_ENTRY(0x0041759Du);
    [[fallthrough]];
  case 0x00417580:  // both play: counter 23 for the same fighter, else 24
    reg[EAX] = 24;
    reg[EBX] = m_read(P1_PORTRAIT);
    // Runs for two players only. Equal portrait numbers count in counter 23, different ones in 24.
    guest_sub(reg[EBX], m_read(P2_PORTRAIT), 4);
    if (reg[EBX] != m_read(P2_PORTRAIT)) GOTO_ENTRY(0x00417598u);
    [[fallthrough]];
  case 0x00417593:
    reg[EAX] = 23;
    [[fallthrough]];
  case 0x00417598:
    CALL_OUT(INCREMENT_COUNTER, 0x0041759Du);
  case 0x0041759d:
    ds_write8(GAME_MODE, 13);
    reg[EAX] = 0x3008;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x004175AEu);
  case 0x004175ae:
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x004175B3u);
  case 0x004175b3:
    CALL_OUT(FADE_PALETTES_51233C, 0x004175B8u);
  case 0x004175b8:
    M_SLEEP(8, 0x004175C2u);
  case 0x004175c2:
    EBP_CALL_OUT(CLEAR_SCREENS_AND_PAUSE, 0x004175D1u);
  case 0x004175d1:
    EBP_RET();

  // ==== start_select_processes ====
  case 0x004175d7:
    // Players already in the game (1) are moved to the choosing state (3), and those in state 3
    // get a process. A record of 0 passes both tests untouched.
    if (!cmp32_equal(PLAYER1_RECORD, 1)) GOTO_ENTRY(0x004175EAu);
    [[fallthrough]];
  case 0x004175e0:
    m_write(PLAYER1_RECORD, 3);
    [[fallthrough]];
  case 0x004175ea:
    if (!cmp32_equal(PLAYER1_RECORD, 3)) GOTO_ENTRY(0x00417602u);
    [[fallthrough]];
  case 0x004175f3:
    reg[EDX] = 0x004176A0u;  // player1_select_process
    reg[EAX] = 0x6000;
    // Creates a process only if none has this identifier, so a join does not give the player
    // already choosing a second cursor.
    CALL_OUT(CREATE_PROCESS_IF_ABSENT, 0x00417602u);
  case 0x00417602:
    if (!cmp32_equal(PLAYER2_RECORD, 1)) GOTO_ENTRY(0x00417615u);
    [[fallthrough]];
  case 0x0041760b:
    m_write(PLAYER2_RECORD, 3);
    [[fallthrough]];
  case 0x00417615:
    if (!cmp32_equal(PLAYER2_RECORD, 3)) GOTO_ENTRY(0x0041762Du);
    [[fallthrough]];
  case 0x0041761e:
    reg[EDX] = 0x0041762Eu;  // player2_select_process
    reg[EAX] = 0x6001;
    // Written as a jump with a hand-pushed return address, which makes the callee come back to
    // 0041762Dh just like a normal call.
    guest_push32(0x0041762Du);
    return CREATE_PROCESS_IF_ABSENT;
  case 0x0041762d:
    GUEST_RET(0);

  // ==== player2_select_process (6001h) ====
  case 0x0041762e:
    m_write(SCRIPT_REG, 284);
    reg[EDX] = FIGHTER_DISPLAY_2;
    reg[EBX] = 2;
    CALL_OUT(PROCESS_CREATE, 0x00417647u);
  case 0x00417647:
    m_write(AUX_REG_5C, CURSOR_PALETTE_2);
    reg[EDX] = COLOUR_CYCLE_PROCESS;
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x00417660u);
  case 0x00417660:
    ds_write32(reg[ESI] + 0x48, reg[EAX]);
    // The upper word of the driver's button dword, where player 2's bits lie; player 1 uses +10h.
    // The selection code can thus read either player's word with the same bit numbers.
    ds_write32(reg[ESI] + 0x24, m_read(INPUT_DRIVER_IMAGE) + 0x12);
    ds_write32(reg[ESI] + 0x28, m_read(INPUT_DRIVER_IMAGE) + 0x12);
    // +20h points to the player's own choice and +30h to the opponent's. The shared code below
    // works through these pointers and needs no knowledge of the player.
    ds_write32(reg[ESI] + 0x20, P2_PORTRAIT);
    ds_write32(reg[ESI] + 0x30, P1_PORTRAIT);
    m_write(AUX_REG_5C, 514);
    // Preferred start position of the cursor, with the alternative in DISPLAY_LIST_SELECTOR: 5 or
    // 4 for player 2, 1 or 2 for player 1.
    m_write(T44, 5);
    m_write(DISPLAY_LIST_SELECTOR, 4);
    GOTO_ENTRY(0x00417710u);

  // ==== player1_select_process (6000h) ====
  case 0x004176a0:
    m_write(SCRIPT_REG, 32);
    reg[EDX] = FIGHTER_DISPLAY_1;
    reg[EBX] = 1;
    CALL_OUT(PROCESS_CREATE, 0x004176B9u);
  case 0x004176b9:
    m_write(AUX_REG_5C, CURSOR_PALETTE_1);
    reg[EDX] = COLOUR_CYCLE_PROCESS;
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x004176D2u);
  case 0x004176d2:
    ds_write32(reg[ESI] + 0x48, reg[EAX]);
    ds_write32(reg[ESI] + 0x24, m_read(INPUT_DRIVER_IMAGE) + 0x10);
    ds_write32(reg[ESI] + 0x28, m_read(INPUT_DRIVER_IMAGE) + 0x10);
    ds_write32(reg[ESI] + 0x20, P1_PORTRAIT);
    ds_write32(reg[ESI] + 0x30, P2_PORTRAIT);
    m_write(AUX_REG_5C, 257);
    m_write(T44, 1);
    m_write(DISPLAY_LIST_SELECTOR, 2);
    [[fallthrough]];
  case 0x00417710:  // the buttons held now are no press
    reg[EDX] = ds_read32(m_read(INPUT_DRIVER_IMAGE) + DRIVER_PLAYER_BUTTONS);
    // The identifier tells the players apart: 6000h keeps the low word, 6001h shifts its own word
    // down. Starting this body under another identifier would make it read player 2's buttons.
    guest_sub(ds_read16(reg[ESI] + 4), 0x6000, 2);
    if (ds_read16(reg[ESI] + 4) == 0x6000) GOTO_ENTRY(0x00417724u);
    [[fallthrough]];
  case 0x00417721:
    reg[EDX] = guest_shr(reg[EDX], 16, 4);
    [[fallthrough]];
  case 0x00417724:
    reg[EDX] = guest_logic(reg[EDX] & 0x3E0u, 4);
    // Both earlier samples start with the current state, so a button still held from the previous
    // screen does not choose a fighter at once.
    ds_write32(reg[ESI] + 0x5C, reg[EDX]);
    ds_write32(reg[ESI] + 0x60, reg[EDX]);
    // Negative means that the opponent has no position yet, and the preferred one is free.
    reg[EAX] = guest_logic(ds_read32(ds_read32(reg[ESI] + 0x30)), 4);
    if (static_cast<int32_t>(reg[EAX]) < 0) GOTO_ENTRY(0x0041774Du);
    [[fallthrough]];
  case 0x00417739:  // the other player's portrait: start on the alternative
    // Example: player 2 joins while player 1's cursor stands on 5, so player 2 starts on 4.
    guest_sub(reg[EAX], m_read(T44), 4);
    if (reg[EAX] != m_read(T44)) GOTO_ENTRY(0x0041774Du);
    [[fallthrough]];
  case 0x00417741:
    m_write(T44, m_read(DISPLAY_LIST_SELECTOR));
    [[fallthrough]];
  case 0x0041774d: {
    const uint32_t cursor = m_read(T44);
    // The start position is stored as the player's choice right away, so the portrait is no longer
    // negative once the cursor exists, and the opponent's process can compare against it.
    ds_write32(ds_read32(reg[ESI] + 0x20), cursor);
    // 8 bytes per position, x first. The cursor starts 3 pixels left of and above the stored
    // position.
    m_write(T48, sx16(ds_read16(SELECT_POSITIONS + 8 * cursor)) - 3);
    m_write(T4C, sx16(ds_read16(SELECT_POSITIONS + 2 + 8 * cursor)) - 3);
    reg[EAX] = SELECT_CURSOR_PARTS;
    // As with the portraits, the free list's head is noted as the first cursor part before it is
    // allocated, and is kept in +50h. The build routine must follow with no other allocation in
    // between.
    m_write(SCRIPT_REG, m_read(OBJECT_FREE_LIST));
    m_write(AUX_REG_58, m_read(SCRIPT_REG));
    ds_write32(reg[ESI] + 0x50, m_read(SCRIPT_REG));
    return SELECT_CURSOR_BUILD;  // runs on into unit 17
  }

TRANSLATED_UNIT_END
