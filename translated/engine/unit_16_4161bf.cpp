// Unit 16: guest 004161BFh-004177A4h (engine core).
//
// Built so far: the game's outermost loop (engine set-up, one input request
// to the input driver through INT 80h per frame, the frame step, player
// countdowns, new button presses, pause and quit), the button action
// processes with the input history, the score table entries, the process
// stop with display reset, and the images of animated object chains. The
// pre-fight screens and the fighter selection of the unit (004168A8h up to
// the unit's end) are not built yet; their addresses are the no-translation
// fault.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Guest variables ------------------------------------------------------
constexpr uint32_t SAVED_MAIN_ESP = 0x005249D4u;
constexpr uint32_t FRAME_COUNTER = 0x0054990Cu;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
// Fields of the input driver's data area.
constexpr uint32_t DRIVER_PLAYER_BUTTONS = 0x10;
constexpr uint32_t DRIVER_REQUEST_COUNT = 0x18;
constexpr uint32_t DRIVER_QUIT_FLAG = 0x21;
constexpr uint32_t DRIVER_PAUSE_FLAG = 0x22;

constexpr uint32_t BUTTONS_PREV = 0x00524BA8u;
constexpr uint32_t BUTTONS_PREV2 = 0x00524BACu;
constexpr uint32_t PRESS_STACK_TOP = 0x00524BA4u;
constexpr uint32_t PRESS_STACK_FULL = 0x00524BB8u;   // lowest byte of the 16-byte stack
constexpr uint32_t PRESS_STACK_EMPTY = 0x00524BC8u;  // one past its top
constexpr uint32_t PRESS_ACTION_TABLE = 0x0050D9A0u; // 32 x {word id, dword start}
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t TICK_COUNT = 0x00549898u;
constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;
constexpr uint32_t PROCESS_FREE_LIST = 0x00556410u;

constexpr uint32_t GAME_MODE = 0x00544471u;
constexpr uint32_t PLAYER1_INPUT_OPTION = 0x005248D4u;
constexpr uint32_t PLAYER2_INPUT_OPTION = 0x005248D8u;
constexpr uint32_t INPUT_FLAG_TABLE = 0x0050D998u;
constexpr uint32_t BUTTON_HANDLERS = 0x00511EBCu;     // actions 5-9
constexpr uint32_t DIRECTION_HANDLERS = 0x00511ED0u;  // actions 1-4
constexpr uint32_t LAST_DIRECTION_PLAYER = 0x00524B68u;
constexpr uint32_t ACTION7_MARK = 0x00544486u;

// PlayerRecord fields of both players.
constexpr uint32_t PLAYER1 = 0x00524BC8u;
constexpr uint32_t PLAYER2 = 0x00524C2Cu;
constexpr uint32_t P1_OBJECT = PLAYER1 + 0x04, P2_OBJECT = PLAYER2 + 0x04;
constexpr uint32_t P1_MOVE_TABLE = PLAYER1 + 0x08, P2_MOVE_TABLE = PLAYER2 + 0x08;
constexpr uint32_t P1_PROCESS = PLAYER1 + 0x0C, P2_PROCESS = PLAYER2 + 0x0C;
constexpr uint32_t P1_BUTTON_HISTORY = PLAYER1 + 0x28, P2_BUTTON_HISTORY = PLAYER2 + 0x28;
constexpr uint32_t P1_DIRECTION_HISTORY = PLAYER1 + 0x40, P2_DIRECTION_HISTORY = PLAYER2 + 0x40;

constexpr uint32_t SCORE_SCRATCH_LETTER = 0x00524B40u;
constexpr uint32_t SCORE_SCRATCH_EXTRA = 0x00524B44u;
constexpr uint32_t SCORE_SCRATCH_ENTRY = 0x00524B50u;
constexpr uint32_t DEFAULT_SCORE_TABLE = 0x0050D902u;
constexpr uint32_t DEFAULT_SCORE_TABLE_END = 0x0050D998u;
constexpr uint32_t BLANK_IMAGE = 0x0050F264u;
constexpr uint32_t BACKDROP_COLOUR = 0x00544468u;

constexpr uint32_t JOYSTICK_PORT = 0x0201u;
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
  reg[EDX] = ds_read32(option_address);
  set_low16(EBX, ds_read16(INPUT_FLAG_TABLE + reg[EDX]));
  ds_write16(reg[ESI] + 0x54, static_cast<uint16_t>(guest_logic(ds_read16(reg[ESI] + 0x54) | reg[EBX], 2)));
}

}  // namespace

TRANSLATED_UNIT(chunk_4161bf, 0x004161BFu, 0x004177A4u)

  // ==== store_record_10: one ScoreEntry at [00524B50h] ====
  case 0x004161bf:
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
    CALL_OUT(SCORE_TABLE_CLEAR, 0x004161E8u);
  case 0x004161e8:
    reg[EDI] = DEFAULT_SCORE_TABLE;
    [[fallthrough]];
  case 0x004161ed:
    reg[EAX] = guest_sub(ds_read8(reg[EDI]), 0x41, 4);
    reg[EBX] = guest_sub(ds_read8(reg[EDI] + 1), 0x41, 4);
    ds_write32(SCORE_SCRATCH_LETTER, guest_sub(ds_read8(reg[EDI] + 2), 0x41, 4));
    reg[ECX] = ds_read16(reg[EDI] + 4);
    ds_write32(SCORE_SCRATCH_EXTRA, ds_read32(reg[EDI] + 6));
    CALL_OUT(SCORE_TABLE_INSERT, 0x0041621Du);
  case 0x0041621d:
    reg[EDI] = guest_add(reg[EDI], 10, 4);
    guest_sub(reg[EDI], DEFAULT_SCORE_TABLE_END, 4);
    if (reg[EDI] != DEFAULT_SCORE_TABLE_END) GOTO_ENTRY(0x004161EDu);
    [[fallthrough]];
  case 0x00416228:
    CALL_OUT(UPDATE_SETTINGS_CHECKSUM, 0x0041622Du);
  case 0x0041622d:
    CALL_OUT(SAVE_SETTINGS, 0x00416232u);
  case 0x00416232:
    GUEST_RET(0);

  // ==== game_main_loop ====
  case 0x00416241:
    guest_pushad();
    ds_write32(SAVED_MAIN_ESP, reg[ESP]);
    CALL_OUT(INIT_SCREEN_BUFFERS, 0x0041624Du);
  case 0x0041624d:
    CALL_ENTRY(0x00416742u, 0x00416252u);  // game_init
  case 0x00416252:
    ds_write8(GAME_RUNNING, 1);
    reg[ESI] = PROCESS_LIST_HEAD;
    reg[EDX] = FIRST_PROCESS_BODY;
    reg[EBX] = 0x5000;
    CALL_OUT(PROCESS_CREATE, 0x0041626Du);
  case 0x0041626d:
    ds_write8(0x00544477u, 0x0A);
    ds_write8(0x00544478u, 0x05);
    set_low8(EAX, 1);
    guest_interrupt(0x80, 0x0041627Du);  // input request 1 (calibrate)
    [[fallthrough]];
  case 0x0041627f:  // frame loop
    ds_write32(FRAME_COUNTER, guest_inc(ds_read32(FRAME_COUNTER), 4));
    reg[EAX] = guest_logic(0, 4);
    guest_interrupt(0x80, 0x0041628Au);  // input request 0
    CALL_OUT(FRAME_STEP, 0x00416291u);
  case 0x00416291:
    // Per-player countdowns: any non-zero value is decremented.
    reg[EAX] = 0xFFFFFFFFu;
    if (guest_logic(ds_read32(PLAYER1 + 0x24) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162ACu);
    [[fallthrough]];
  case 0x0041629e:
    ds_write32(PLAYER1 + 0x24, guest_dec(ds_read32(PLAYER1 + 0x24), 4));
    [[fallthrough]];
  case 0x004162ac:
    if (guest_logic(ds_read32(PLAYER1 + 0x20) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162BAu);
    [[fallthrough]];
  case 0x004162b2:
    ds_write32(PLAYER1 + 0x20, guest_dec(ds_read32(PLAYER1 + 0x20), 4));
    [[fallthrough]];
  case 0x004162ba:
    if (guest_logic(ds_read32(PLAYER2 + 0x24) & reg[EAX], 4) != 0)
      ds_write32(PLAYER2 + 0x24, guest_dec(ds_read32(PLAYER2 + 0x24), 4));
    if (guest_logic(ds_read32(PLAYER2 + 0x20) & reg[EAX], 4) == 0) GOTO_ENTRY(0x004162CEu);
    [[fallthrough]];
  case 0x004162c8:
    ds_write32(PLAYER2 + 0x20, guest_dec(ds_read32(PLAYER2 + 0x20), 4));
    [[fallthrough]];
  case 0x004162ce:
    CALL_ENTRY(0x004167FAu, 0x004162D3u);  // queue_new_button_presses
  case 0x004162d3:
    reg[ESI] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x004162d8:  // one process per waiting press, most recent first
    reg[ECX] = ds_read32(PRESS_STACK_TOP);
    guest_sub(reg[ECX], PRESS_STACK_EMPTY, 4);
    if (reg[ECX] == PRESS_STACK_EMPTY) GOTO_ENTRY(0x00416316u);
    [[fallthrough]];
  case 0x004162e6:
    // With the pool exhausted the codes wait for a later frame.
    if (cmp32_equal(PROCESS_FREE_LIST, 0)) GOTO_ENTRY(0x00416316u);
    [[fallthrough]];
  case 0x004162f2:
    reg[EAX] = ds_read8(reg[ECX]);
    ds_write32(PRESS_STACK_TOP, guest_inc(ds_read32(PRESS_STACK_TOP), 4));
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
    CALL_OUT(RANDOM_NEXT, 0x0041631Bu);
  case 0x0041631b:
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    if (cmp8_equal(reg[EAX] + DRIVER_PAUSE_FLAG, 0)) GOTO_ENTRY(0x00416338u);
    [[fallthrough]];
  case 0x00416326:  // paused: input requests only, the request count held
    set_low8(EAX, 0);
    guest_interrupt(0x80, 0x00416328u);
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    ds_write32(reg[EAX] + DRIVER_REQUEST_COUNT, guest_dec(ds_read32(reg[EAX] + DRIVER_REQUEST_COUNT), 4));
    if (!cmp8_equal(reg[EAX] + DRIVER_PAUSE_FLAG, 0)) GOTO_ENTRY(0x00416326u);
    [[fallthrough]];
  case 0x00416338:
    if (cmp8_equal(reg[EAX] + DRIVER_QUIT_FLAG, 0)) GOTO_ENTRY(0x0041627Fu);
    [[fallthrough]];
  case 0x00416342:
    CALL_OUT(SAVE_SETTINGS, 0x00416347u);
  case 0x00416347:
    reg[ESP] = ds_read32(SAVED_MAIN_ESP);
    guest_popad();
    GUEST_RET(0);

  // ==== Direction bodies (actions 1-4) of player 2 ====
  case 0x0041634f:  // action 4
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
    CALL_ENTRY(0x004164D7u, 0x0041639Au);  // player2_check_direction
  case 0x0041639a:
    reg[EBX] = P2_DIRECTION_HISTORY;
    CALL_ENTRY(0x00416480u, 0x004163A4u);  // input_history_push
  case 0x004163a4:
    or_input_flags(PLAYER2_INPUT_OPTION);
    ds_write32(reg[ESI] + 0x2C, ds_read32(P1_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P1_PROCESS));
    ds_write32(reg[ESI] + 0x50, ds_read32(P2_PROCESS));
    reg[EDI] = ds_read32(P2_OBJECT);
    ds_write32(LAST_DIRECTION_PLAYER, 1);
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
    reg[EAX] = guest_dec(reg[EAX], 4);
    GOTO_ENTRY(ds_read32(DIRECTION_HANDLERS + 4 * reg[EAX]));

  // ==== input_history_push: EAX = action, EBX = six-entry history ====
  // The stamp is the low 16 bits of the driver's request count.
  case 0x00416480: {
    const uint32_t count = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_REQUEST_COUNT);
    reg[ECX] = guest_logic(guest_shl(count, 16, 4) | reg[EAX], 4);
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
    if (!cmp32_equal(PLAYER2, 1)) GOTO_ENTRY(0x004164B9u);
    [[fallthrough]];
  case 0x004164a9:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164b2:
    GUEST_RET(0);
  case 0x004164b3:  // the press ends its process
    reg[EDX] = guest_pop32();
    return PROCESS_EXIT;
  case 0x004164b9:
    if (cmp32_equal(PLAYER2_INPUT_OPTION, 0)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164c2:
    if (cmp32_equal(PLAYER2_INPUT_OPTION, 6)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164cb:
    reg[EDX] = guest_pop32();
    ds_write16(reg[ESI] + 4, 0);
    return ABSENT_PLAYER_PRESS_2;

  // ==== player2_check_direction ====
  case 0x004164d7:
    if (!cmp32_equal(PLAYER2, 1)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164e0:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164B3u);
    [[fallthrough]];
  case 0x004164e9:
    GUEST_RET(0);

  // ==== player1_check_button ====
  case 0x004164ea:
    if (!cmp32_equal(PLAYER1, 1)) GOTO_ENTRY(0x00416503u);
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
    if (!cmp32_equal(PLAYER1, 1)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x0041652a:
    if (!cmp8_equal(GAME_MODE, 2)) GOTO_ENTRY(0x004164FDu);
    [[fallthrough]];
  case 0x00416533:
    GUEST_RET(0);

  // ==== start_button_process ====
  case 0x00416534:
    if (!cmp8_equal(GAME_MODE, 1)) GOTO_ENTRY(0x00416548u);
    [[fallthrough]];
  case 0x0041653d:
    ds_write16(reg[ESI] + 4, 0x5000);  // takes the first process's identifier
    return OPTIONS_MENU_START;
  case 0x00416548:
    return PROCESS_EXIT;

  // ==== Button bodies (actions 5-9) of player 1 ====
  case 0x0041654d:  // action 5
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
    ds_write16(reg[ESI] + 0x3C, static_cast<uint16_t>(reg[EAX]));
    CALL_ENTRY(0x004164EAu, 0x004165F6u);  // player1_check_button
  case 0x004165f6:
    reg[EBX] = P1_BUTTON_HISTORY;
    CALL_ENTRY(0x00416480u, 0x00416600u);
  case 0x00416600:
    reg[EBX] = ds_read32(P1_MOVE_TABLE);
    reg[ECX] = ds_read32(P1_PROCESS);
    reg[EAX] = guest_sub(reg[EAX], 5, 4);
    reg[EDX] = guest_logic(ds_read32(reg[EBX] + 4 * reg[EAX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041661Du);
    [[fallthrough]];
  case 0x00416616:  // the fighter process starts over at the move's address
    reg[EAX] = reg[ECX];
    CALL_OUT(PROCESS_RESTART, 0x0041661Du);
  case 0x0041661d:
    ds_write32(reg[ESI] + 0x50, ds_read32(P1_PROCESS));
    ds_write32(reg[ESI] + 0x2C, ds_read32(P2_OBJECT));
    ds_write32(reg[ESI] + 0x30, ds_read32(P2_PROCESS));
    reg[EDI] = ds_read32(P1_OBJECT);
    [[fallthrough]];
  case 0x0041663e:
    reg[EAX] = guest_sub(ds_read16(reg[ESI] + 0x3C), 5, 4);
    GOTO_ENTRY(ds_read32(BUTTON_HANDLERS + 4 * reg[EAX]));

  // ==== Button bodies (actions 5-9) of player 2 ====
  case 0x0041664c:  // action 5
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
    ds_write32(RANDOM_STATE, 0x43211234u);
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
    reg[EBX] = guest_logic(0, 4);
    if (guest_logic(ds_read32(SETTINGS_FLAGS) & 1u, 4) != 0) GOTO_ENTRY(0x004167A4u);
    [[fallthrough]];
  case 0x004167a3:
    reg[EBX] = guest_inc(reg[EBX], 4);
    [[fallthrough]];
  case 0x004167a4:
    ds_write8(0x00544482u, static_cast<uint8_t>(reg[EBX]));
    reg[EBX] = guest_logic(0, 4);
    if (guest_logic(ds_read32(SETTINGS_FLAGS) & 2u, 4) != 0) GOTO_ENTRY(0x004167B9u);
    [[fallthrough]];
  case 0x004167b8:
    reg[EBX] = guest_inc(reg[EBX], 4);
    [[fallthrough]];
  case 0x004167b9:
    ds_write8(0x00544483u, static_cast<uint8_t>(reg[EBX]));
    GUEST_RET(0);

  // ==== object_chain_update_images: EDI = first object of a chain ====
  case 0x004167c0:
    reg[ECX] = guest_logic(ds_read32(reg[EDI] + 0x40), 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x004167EBu);
    [[fallthrough]];
  case 0x004167c7:
    guest_sub(reg[ECX], ds_read32(reg[EDI] + 0x44), 4);
    if (reg[ECX] == ds_read32(reg[EDI] + 0x44)) GOTO_ENTRY(0x004167EBu);  // already shown
    [[fallthrough]];
  case 0x004167ce:
    ds_write32(reg[EDI] + 0x44, reg[ECX]);
    [[fallthrough]];
  case 0x004167d1:  // part n shows image n of the list
    reg[EBX] = ds_read32(reg[ECX]);
    reg[ECX] = guest_add(reg[ECX], 4, 4);
    if (guest_logic(reg[EBX], 4) != 0) GOTO_ENTRY(0x004167EDu);
    [[fallthrough]];
  case 0x004167da:  // past the list's end: the blank image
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
    reg[EAX] = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + DRIVER_PLAYER_BUTTONS);
    reg[EBX] = ds_read32(BUTTONS_PREV);
    reg[EDX] = ds_read32(BUTTONS_PREV2);
    ds_write32(BUTTONS_PREV2, reg[EBX]);
    ds_write32(BUTTONS_PREV, reg[EAX]);
    reg[EDX] = guest_logic(reg[EDX] & reg[EBX] & ~reg[EAX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x00416844u);
    [[fallthrough]];
  case 0x00416821:
    reg[EAX] = ds_read32(PRESS_STACK_TOP);
    reg[EBX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x0041682b:
    // A full stack drops the rest of this frame's presses.
    guest_sub(reg[EAX], PRESS_STACK_FULL, 4);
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
    ds_write32(PRESS_STACK_TOP, reg[EAX]);
    [[fallthrough]];
  case 0x00416844:
    GUEST_RET(0);

  // ==== read_joystick_timing: AL = mask of the game port bits to time ====
  case 0x00416845:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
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
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00416854u);  // LOOP
    [[fallthrough]];
  case 0x0041685d:
    GOTO_ENTRY(0x0041687Eu);
  case 0x0041685f:  // trigger the one-shots
    reg[EAX] = guest_logic(0, 4);
    reg[ECX] = JOYSTICK_POLLS;
    port_out(reg[EDX] & 0xFFFFu, reg[EAX] & 0xFFu, 1);
    [[fallthrough]];
  case 0x00416869:
  case 0x0041686b:
  case 0x0041686d:
  case 0x0041686f:
  case 0x00416871:  // time until the masked bits drop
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
    g_cpu.if_flag = 1;  // STI
    [[fallthrough]];
  case 0x00416890:
    guest_sub(ds_read32(TICK_COUNT), 0, 4);
    if (ds_read32(TICK_COUNT) == 0) GOTO_ENTRY(0x00416890u);
    [[fallthrough]];
  case 0x0041689c:
    ds_write32(TICK_COUNT, 0);
    GUEST_RET(0);

TRANSLATED_UNIT_END
