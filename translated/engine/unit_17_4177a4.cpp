// Unit 17: guest 004177A4h-00418AC0h (engine core).
//
// Holds:
// - The fighter selection cursor (004177A4h-00417E04h): select_cursor_build,
//   which the two selection process bodies of unit 16 run on into, the cursor
//   loop with its moves and confirm, the announcer process and the count
//   display process.
// - The keyboard menus (00417E04h-0041875Ch): the menu engine (wait_key over
//   INT 16h, menu_draw, menu_cursor_create, menu_key_loop, menu_redraw), the
//   options menu with its working copy of the settings, the control items'
//   value lists, the hidden three-key sequence and the hidden settings menu,
//   and the key configuration screen (key_config_screen, key_config_read_key,
//   wait_raw_key, key_name_lookup and the two players' menu actions).
// - The sound-effect layer at the end of the unit (0041875Ch up to the unit's
//   end): the effect routines that look an effect number up in the effect
//   tables (sound_effect, sound_effect_player, sound_effect_for_player,
//   sound_effect_either_player), the routines that choose an effect by the
//   fighter's kind or at random, the kind-table jumps, sound_stop_all,
//   sound_channels_clear and the start of sound_sequence_run (its opcode
//   handlers lie at the start of unit 18).
//
// A confirm whose screen process (7000h) is gone has no portrait object: the
// portrait's colour, flashes and palette are then skipped and the rest goes on.
//
// The hidden sequence's three key codes are the operands of the CMP AL,imm8
// that each state handler (00418176h, 00418182h, 0041818Eh) of the loaded
// program begins with; where a handler does not begin with that instruction
// (3Ch), the codes are 'z', 'a' and 'r' (7Ah, 61h, 72h) in that order.
//
// wait_raw_key scans the driver's whole key table at once and starts the scan
// again from code 0 after a stop.
//
// A sequence whose channel byte, bits 2 and 3 cleared, is 10h or more would
// take a channel record inside the process pool: it runs without a channel
// record, as channel byte 0 does.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Engine temporaries and guest data -------------------------------------------
constexpr uint32_t TEMP_40 = ENGINE_TEMP_40;
constexpr uint32_t TEMP_44 = ENGINE_TEMP_44;
constexpr uint32_t MODE_FLAG = ENGINE_TEMP_70;
constexpr uint32_t SOUND_EFFECT_TABLE = 0x0050ED0Au;
constexpr uint32_t SOUND_EFFECT_TABLE_END = 0x0050EE0Au;
constexpr uint32_t PLAYER1_EFFECT_TABLE = 0x0050E904u;
constexpr uint32_t PLAYER2_EFFECT_TABLE = 0x0050EB16u;
constexpr uint32_t KIND_SOUND_TABLE_80 = 0x0050EE80u;
constexpr uint32_t KIND_SOUND_TABLE_9C = 0x0050EE9Cu;
constexpr uint32_t KIND_SOUND_TABLE_C0 = 0x0050EEC0u;
constexpr uint32_t SOUND_CHANNELS = 0x005563ECu;  // channel n at 005563E4h + 8n
constexpr uint32_t CHANNEL_RECORD_BASE = 0x005563E4u;
constexpr uint32_t SOUND_CHANNELS_SIZE = 32;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t SEQUENCE_OPCODE_1 = 0x00418AC0u;     // handlers of sound_sequence_run
constexpr uint32_t SEQUENCE_OPCODE_2_UP = 0x00418ACAu;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t SOUND_REQUEST = 0x00418BF9u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t SOUND_RANDOM_FROM_RANGE = 0x004188BEu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_SEQUENCE_RUN = 0x00418AAFu;
// Made-up resume points (see the labels).
constexpr uint32_t SELECT_PLAYER_TABLE = 0x0041897Au;
constexpr uint32_t TABLE_LOOKUP = 0x004189B0u;

inline uint32_t kind() { return ds_read32(reg[EDI] + 0x48); }

// Start of every effect routine: EAX, EBX, [00524B40h] and ECX pushed.
inline void effect_save() {
  guest_push32(reg[EAX]);
  guest_push32(reg[EBX]);
  guest_push32(ds_read32(TEMP_40));
  guest_push32(reg[ECX]);
}
// Its end: the four back, CF as given.
inline void effect_restore(uint32_t cf) {
  reg[ECX] = guest_pop32();
  ds_write32(TEMP_40, guest_pop32());
  reg[EBX] = guest_pop32();
  reg[EAX] = guest_pop32();
  set_carry(cf);
}

// CMP byte [sound_off],0: non-zero leaves CF = 0 and ZF = 0.
inline bool sound_is_off() { return guest_sub(ds_read8(SOUND_OFF), 0, 1) != 0; }

// The random effect ECX .. ECX+EDX-1.
inline void random_choice(uint32_t first, uint32_t count) {
  reg[ECX] = first;
  reg[EDX] = count;
}


// ---- Keyboard menus, options and key configuration ----------------------------------
constexpr uint32_t TEMP_48 = ENGINE_TEMP_48;
constexpr uint32_t KEY_PASS = 0x23u;       // input driver: FFh passes keys on to the BIOS
constexpr uint32_t KEY_STATE = 0x36u;      // input driver: 128-byte key state table
constexpr uint32_t MENU_FIRST_ITEM = 0x005249DBu;
constexpr uint32_t MENU_SELECTED_ITEM = 0x005249DFu;
constexpr uint32_t JOYSTICK_A = 0x005249D8u;
constexpr uint32_t JOYSTICK_B = 0x005249D9u;
constexpr uint32_t HIDDEN_SEQUENCE_STATE = 0x005249DAu;
constexpr uint32_t HIDDEN_STATE_HANDLERS = 0x0050E52Fu;
constexpr uint32_t MENU_ITEM_SIZE = 28;
constexpr uint32_t MENU_VALUE_SIZE = 12;
constexpr uint32_t LABEL_DESCRIPTOR = 0x0050DEDCu;
constexpr uint32_t ACTION_LABEL_DESCRIPTOR = 0x0050DEF5u;
constexpr uint32_t VALUE_DESCRIPTOR = 0x0050DF0Eu;
constexpr uint32_t CURSOR_IMAGE = 0x0051A170u;
constexpr uint32_t CURSOR_PALETTE = 0x0050F3A4u;
constexpr uint32_t OPTIONS_MENU_ITEMS = 0x0050E173u;
constexpr uint32_t HIDDEN_MENU_ITEMS = 0x0050E2D4u;
constexpr uint32_t PLAYER1_LIST_POINTER = 0x0050E183u;
constexpr uint32_t PLAYER2_LIST_POINTER = 0x0050E19Fu;
constexpr uint32_t LIST_ONE = 0x005249E3u;    // one entry
constexpr uint32_t LIST_TWO = 0x005249F3u;    // two entries
constexpr uint32_t LIST_THREE = 0x00524A0Fu;  // three
constexpr uint32_t LIST_FOUR = 0x00524A37u;   // four
constexpr uint32_t LIST_TWO_B = 0x00524A6Bu;  // two
constexpr uint32_t GAME_FLOW = 0x0040E3F4u;
// Settings block and the menu's working copy.
constexpr uint32_t COPY_P1_INPUT = 0x00524A87u;
constexpr uint32_t COPY_P2_INPUT = 0x00524A8Bu;
constexpr uint32_t COPY_OPTION_1 = 0x00524A8Fu;
constexpr uint32_t COPY_OPTION_4 = 0x00524A93u;
constexpr uint32_t COPY_OPTION_8 = 0x00524A97u;
constexpr uint32_t COPY_OPTIONS_5_7 = 0x00524A9Fu;
constexpr uint32_t COPY_KEYS = 0x00524AABu;  // 18 dwords; player 2's from 00524ACFh
constexpr uint32_t COPY_KEYS_PLAYER2 = 0x00524ACFu;
constexpr uint32_t COPY_FLAG_BITS = 0x00524AF3u;  // nine dwords, one bit each
constexpr uint32_t COPY_FLAGS = 0x00524B17u;
// Key configuration screen.
constexpr uint32_t ENTRY_BUFFER = 0x00524B1Bu;
constexpr uint32_t KEY_PROMPT = 0x005563D4u;
constexpr uint32_t KEY_STORE = 0x005563D8u;
constexpr uint32_t KEY_BUFFER_START = 0x005563DCu;
constexpr uint32_t KEY_ROW_Y = 0x005563E0u;
constexpr uint32_t KEY_OLD = 0x005563E4u;
constexpr uint32_t KEY_OTHER = 0x005563E8u;
constexpr uint32_t KEY_PROMPTS = 0x0050E8DCu;
constexpr uint32_t KEY_HEADING = 0x0050E53Bu;
constexpr uint32_t KEY_NAME_DESCRIPTOR = 0x0050E569u;
constexpr uint32_t KEY_NAMES = 0x0050E7A4u;
constexpr uint32_t KEY_ASSIGNABLE = 0x0050E724u;
// Hidden sequence: the key codes when the handlers are not CMP AL,imm8.
constexpr uint8_t HIDDEN_KEY_FALLBACK[3] = {'z', 'a', 'r'};
constexpr uint32_t HIDDEN_HANDLER[3] = {0x00418176u, 0x00418182u, 0x0041818Eu};

// Routines of other units.
constexpr uint32_t APPLY_INPUT_SETTINGS = 0x0040068Cu;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t UPDATE_SETTINGS_CHECKSUM = 0x0040545Bu;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t COPY_SCREEN_320X200 = 0x004068CBu;
constexpr uint32_t SESSION_OPTIONS_INIT = 0x0040E5D8u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_D = 0x00411311u;
constexpr uint32_t KEYBOARD_PASS_TO_BIOS = 0x00415468u;
constexpr uint32_t KEYBOARD_TAKE_OVER = 0x00415472u;
constexpr uint32_t READ_JOYSTICK_TIMING = 0x00416845u;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;

// Menu routines of this unit.
constexpr uint32_t MENU_REFRESH_CONTROL_LISTS = 0x00417E04u;
constexpr uint32_t SETTINGS_TO_MENU_COPY = 0x00417EB7u;
constexpr uint32_t SETTINGS_FROM_MENU_SAVE = 0x00417F2Cu;
constexpr uint32_t MENU_CURSOR_CREATE = 0x00417FABu;
constexpr uint32_t MENU_LEAVE = 0x0041800Fu;
constexpr uint32_t MENU_SCREEN_INIT = 0x00418024u;
constexpr uint32_t WAIT_KEY = 0x00418040u;
constexpr uint32_t SETTINGS_FLAGS_UNPACK = 0x0041805Fu;
constexpr uint32_t SETTINGS_FLAGS_PACK = 0x00418085u;
constexpr uint32_t HIDDEN_SETTINGS_MENU = 0x004180B0u;
constexpr uint32_t HIDDEN_SEQUENCE_STEP = 0x00418163u;
constexpr uint32_t MENU_DRAW = 0x004181B4u;
constexpr uint32_t MENU_KEY_LOOP = 0x0041827Cu;
constexpr uint32_t MENU_REDRAW = 0x004183AFu;
constexpr uint32_t WAIT_RAW_KEY = 0x00418470u;
constexpr uint32_t KEY_CONFIG_READ_KEY = 0x0041849Fu;
constexpr uint32_t KEY_CONFIG_SCREEN = 0x004184E9u;
constexpr uint32_t KEY_NAME_LOOKUP = 0x00418744u;

// The current entry of a value list for `value`: the first entry holding it,
// or 0 when none does (the scan stopped at the terminator `end`).
inline uint32_t value_entry(uint32_t list, uint32_t value, uint32_t* end = nullptr) {
  uint32_t e = list;
  for (; ds_read32(e) != 0xFFFFFFFFu; e += MENU_VALUE_SIZE)
    if (ds_read32(e) == value) return e;
  if (end) *end = e;
  return 0;
}
// The entry of an item that drawing and Enter use (the first when none matches).
inline uint32_t item_entry(uint32_t item) {
  const uint32_t list = ds_read32(item + 0x10);
  const uint32_t e = value_entry(list, ds_read32(ds_read32(item + 4)));
  return e != 0 ? e : list;
}

// The key code that handler n compares AL with: its CMP AL,imm8 operand.
inline uint8_t hidden_key(int n) {
  const uint32_t at = HIDDEN_HANDLER[n];
  return ds_read8(at) == 0x3C ? ds_read8(at + 1) : HIDDEN_KEY_FALLBACK[n];
}

// Text position in script_reg: x low word, y high word.
inline void text_position(uint32_t x, uint32_t y) {
  ds_write16(SCRIPT_REG, x);
  ds_write16(SCRIPT_REG + 2, y);
}

inline bool in_nine(uint32_t base, uint32_t value) {
  for (uint32_t i = 0; i < 9; ++i)
    if (ds_read32(base + 4 * i) == value) return true;
  return false;
}


// ---- Fighter selection cursor and count display ------------------------------------
constexpr uint32_t TEMP_4C = ENGINE_TEMP_4C, TEMP_68 = ENGINE_TEMP_68, TEMP_6C = ENGINE_TEMP_6C;
constexpr uint32_t DESCRIPTOR_POINTER = ENGINE_TEMP_60;
constexpr uint32_t SELECT_CURSOR_DESC = 0x0050DE5Cu;
constexpr uint32_t BLOCKED_UP = 0x0050DE6Cu, BLOCKED_DOWN = 0x0050DE71u, BLOCKED_LEFT = 0x0050DE76u,
                   BLOCKED_RIGHT = 0x0050DE7Bu;
constexpr uint32_t SELECT_PALETTES = 0x0050DE80u;
constexpr uint32_t SELECT_COUNTER_NUMBERS = 0x0050DE9Cu;
constexpr uint32_t SELECT_ANNOUNCE_SOUNDS = KIND_SOUND_CODES;
constexpr uint32_t COUNT_TEXT = 0x0050DEACu, COUNT_TEXT_MODE3 = 0x0050DEC4u;
constexpr uint32_t PLAYER1_MARKER = 0x0051E018u, PLAYER2_MARKER = 0x0051E024u;
constexpr uint32_t FLASH_PALETTE = SHADOW_PALETTE;
// Routines of other units.
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t FIGHTER_DISPLAY_1 = 0x00407CA1u, FIGHTER_DISPLAY_2 = 0x00407CADu;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t COUNT_OR_UNLIMITED = 0x0040EDC8u;
constexpr uint32_t FORMAT_COUNT_TEXT = 0x0040EDDDu;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t FIND_PROCESS_BY_ID = 0x00419F39u;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
// Routines of this unit.
constexpr uint32_t BYTE_LIST5_CONTAINS = 0x00417C28u;
constexpr uint32_t SELECT_SOUND_EFFECT = 0x00417C59u;
constexpr uint32_t SELECT_CURSOR_MOVE = 0x00417C7Au;
constexpr uint32_t COUNT_DRAW_STEP = 0x00417DE2u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;

// Selection process 6000h is player 1's.
inline bool is_player1() { return ds_read16(reg[ESI] + 4) == 0x6000u; }
// The player whose portrait dword the process moves.
inline bool is_player1_portrait() { return ds_read32(reg[ESI] + 0x20) == PLAYER1_KIND; }

}  // namespace

TRANSLATED_UNIT(chunk_4177a4, 0x004177A4u, 0x00418AC0u)

  // ==== select_cursor_build: four rectangles and the player marker ====
  case 0x004177a4:
    reg[ECX] = reg[EAX];  // the entry of select_cursor_parts
    [[fallthrough]];
  case 0x004177a6:  // made-up resume point
    reg[EDX] = 0x400C;
    ds_write32(DESCRIPTOR_POINTER, SELECT_CURSOR_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x004177B7u);
  case 0x004177b7:  // made-up resume point
    ds_write32(ds_read32(SCRIPT_REG) + 4, reg[EDI]);
    ds_write16(reg[EDI] + 0x2A, ds_read32(AUX_REG_5C));
    ds_write16(reg[EDI] + 0x24, ds_read16(reg[ECX]));
    ds_write16(reg[EDI] + 0x26, ds_read16(reg[ECX] + 2));
    ds_write16(reg[EDI] + 0x12, ds_read16(reg[ECX] + 4) + ds_read32(TEMP_48));
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[ECX] + 6) + ds_read32(TEMP_4C));
    ds_write16(reg[EDI] + 0x1A, 1);
    CALL_OUT(DISPLAY_INSERT_B, 0x004177F0u);
  case 0x004177f0:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EDI]);
    reg[ECX] = guest_add(reg[ECX], 8, 4);
    guest_sub(reg[ECX], SELECT_CURSOR_DESC, 4);
    if (reg[ECX] != SELECT_CURSOR_DESC) GOTO_ENTRY(0x004177A6u);
    reg[EDX] = 0x4008;
    ds_write32(DESCRIPTOR_POINTER, SELECT_CURSOR_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00417810u);
  case 0x00417810:  // made-up resume point
    if (is_player1()) {
      reg[EBX] = PLAYER1_MARKER;
      ds_write32(TEMP_48, 12);
    } else {
      reg[EBX] = PLAYER2_MARKER;
      ds_write32(TEMP_48, 39);
    }
    CALL_OUT(OBJECT_SET_IMAGE, 0x00417830u);
  case 0x00417830: {  // made-up resume point: the marker beside the last rectangle
    const uint32_t last = ds_read32(SCRIPT_REG);
    ds_write32(last + 4, reg[EDI]);
    ds_write16(reg[EDI] + 0x2A, ds_read16(last + 0x2A));
    ds_write16(reg[EDI] + 0x16, ds_read16(last + 0x16) + ds_read32(TEMP_48));
    ds_write16(reg[EDI] + 0x12, ds_read16(last + 0x12) - 27);
    ds_write16(reg[EDI] + 0x1A, 1);
    CALL_OUT(DISPLAY_INSERT_B, 0x00417880u);
  }
  case 0x00417880:  // made-up resume point
    ds_write32(reg[EDI] + 4, 0);
    reg[EDI] = ds_read32(AUX_REG_58);  // the first part
    ds_write32(AUX_REG_58, 0);
    [[fallthrough]];

  // ==== select_cursor_loop: one pass per tick, EDI = the cursor chain ====
  case 0x0041789e:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004178A8u);
  case 0x004178a8: {  // made-up resume point
    if (guest_logic(ds_read32(AUX_REG_58), 4) != 0)
      ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    reg[EAX] = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x10);
    if (!is_player1()) reg[EAX] = guest_shr(reg[EAX], 16, 4);
    reg[EAX] = guest_logic(reg[EAX] & 0x3E0u, 4);
    // A press: released in the two samples before, pressed (0) now.
    const uint32_t pressed = ds_read32(reg[ESI] + 0x60) & ds_read32(reg[ESI] + 0x5C) & ~reg[EAX];
    ds_write32(reg[ESI] + 0x60, ds_read32(reg[ESI] + 0x5C));
    ds_write32(reg[ESI] + 0x5C, reg[EAX]);
    if (guest_logic(pressed, 4) != 0) GOTO_ENTRY(0x00417A7Bu);
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 1u, 2));
    CALL_OUT(READ_DIRECTION_BITS, 0x004178F0u);
  }
  case 0x004178f0:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0041789Eu);
    if (guest_logic(ds_read32(AUX_REG_58), 4) != 0) GOTO_ENTRY(0x0041789Eu);
    ds_write32(AUX_REG_58, 12);  // the repeat delay
    reg[EBX] = ds_read32(ds_read32(reg[ESI] + 0x20));
    if ((reg[EAX] & 0x02u) == 0) GOTO_ENTRY(0x00417930u);
    ds_write32(TEMP_40, BLOCKED_UP);
    CALL_ENTRY(BYTE_LIST5_CONTAINS, 0x00417910u);
  case 0x00417910:  // made-up resume point: up
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00417930u);
    ds_write32(TEMP_40, reg[EBX] == 4 ? 1u : 0xFFFFFFFFu);
    GOTO_ENTRY(SELECT_CURSOR_MOVE);
  case 0x00417930:  // made-up resume point
    if ((reg[EAX] & 0x04u) == 0) GOTO_ENTRY(0x00417960u);
    ds_write32(TEMP_40, BLOCKED_DOWN);
    CALL_ENTRY(BYTE_LIST5_CONTAINS, 0x00417940u);
  case 0x00417940:  // made-up resume point: down
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00417960u);
    ds_write32(TEMP_40, reg[EBX] == 5 ? 0xFFFFFFFFu : 1u);
    GOTO_ENTRY(SELECT_CURSOR_MOVE);
  case 0x00417960:  // made-up resume point
    if ((reg[EAX] & 0x08u) == 0) GOTO_ENTRY(0x00417990u);
    ds_write32(TEMP_40, BLOCKED_LEFT);
    CALL_ENTRY(BYTE_LIST5_CONTAINS, 0x00417970u);
  case 0x00417970:  // made-up resume point: left
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00417990u);
    ds_write32(TEMP_40, reg[EBX] == 5 ? 0xFFFFFFFCu : reg[EBX] == 0 ? 6u : 0xFFFFFFFFu);
    GOTO_ENTRY(SELECT_CURSOR_MOVE);
  case 0x00417990:  // made-up resume point
    if ((reg[EAX] & 0x10u) == 0) GOTO_ENTRY(0x0041789Eu);
    ds_write32(TEMP_40, BLOCKED_RIGHT);
    CALL_ENTRY(BYTE_LIST5_CONTAINS, 0x004179A0u);
  case 0x004179a0:  // made-up resume point: right
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0041789Eu);
    ds_write32(TEMP_40, reg[EBX] == 1 ? 4u : reg[EBX] == 6 ? 0xFFFFFFFAu : 1u);
    GOTO_ENTRY(SELECT_CURSOR_MOVE);

  // ==== select_cursor_confirm: the choice is made ====
  case 0x00417a7b:
    // The announcer gets the portrait in aux_reg_58; ours comes back after.
    guest_push32(ds_read32(AUX_REG_58));
    ds_write32(AUX_REG_58, ds_read32(ds_read32(reg[ESI] + 0x20)));
    reg[EDX] = 0x00417BD7u;  // select_announce_process
    reg[EBX] = 0x2020;
    CALL_OUT(PROCESS_CREATE, 0x00417A90u);
  case 0x00417a90:  // made-up resume point
    ds_write32(AUX_REG_58, guest_pop32());
    reg[EAX] = static_cast<uint32_t>(static_cast<int8_t>(
        ds_read8(SELECT_COUNTER_NUMBERS + ds_read32(ds_read32(reg[ESI] + 0x20)))));
    CALL_OUT(INCREMENT_COUNTER, 0x00417AA0u);
  case 0x00417aa0:  // made-up resume point
    reg[EAX] = 0x7000;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x00417AB0u);
  case 0x00417ab0: {  // made-up resume point: the chosen portrait object
    const uint32_t p = ds_read32(ds_read32(reg[ESI] + 0x20));
    // Without the screen's process there is no portrait object: its uses are skipped.
    reg[EDI] = reg[EAX] != 0 ? ds_read32(reg[EAX] + 0x44) : 0;
    for (uint32_t i = 0; i < p && reg[EDI] != 0; ++i) reg[EDI] = ds_read32(reg[EDI] + 4);
    ds_write32(reg[ESI] + 0x44, p);
    if (reg[EDI] != 0) ds_write16(reg[EDI] + 0x2A, 0x0808);
    ds_write32(TEMP_68, 42);
    ds_write32(TEMP_6C, 43);
    CALL_ENTRY(SELECT_SOUND_EFFECT, 0x00417AE0u);
  }
  case 0x00417ae0:  // made-up resume point
    ds_write32(SCRIPT_REG, 0x4002);
    ds_write32(AUX_REG_58, 0x400E);
    ds_write16(reg[ESI] + 0x40, 999);
    reg[EAX] = is_player1() ? 0x6001u : 0x6000u;
    reg[EBX] = 0xFFFF;
    CALL_OUT(PROCESS_FIND, 0x00417B00u);
  case 0x00417b00:  // made-up resume point
    // The other player, confirmed on this same portrait, is stopped.
    if (reg[EAX] != 0 && reg[EDI] != 0 && ds_read16(reg[EAX] + 0x40) == 999 &&
        ds_read32(reg[EAX] + 0x18) == reg[EDI])
      CALL_OUT(PROCESS_KILL, 0x00417B20u);
    [[fallthrough]];
  case 0x00417b20:  // made-up resume point
    ds_write32(AUX_REG_5C, 6);  // flashes
    [[fallthrough]];
  case 0x00417b28:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x00417B38u);
    reg[EAX] = FLASH_PALETTE;
    CALL_OUT(OBJECT_SET_PALETTE, 0x00417B38u);
  case 0x00417b38:  // made-up resume point
    if (reg[EDI] != 0) ds_write16(reg[EDI] + 0x1C, ds_read32(AUX_REG_58));
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x00417B48u);
  case 0x00417b48:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x00417B60u);
    ds_write16(reg[EDI] + 0x1C, ds_read32(SCRIPT_REG));
    reg[EAX] = ds_read32(ds_read32(reg[EDI] + 0x2C) + 0x0C);
    CALL_OUT(OBJECT_SET_PALETTE, 0x00417B60u);
  case 0x00417b60:  // made-up resume point
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x00417B70u);
  case 0x00417b70:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00417B28u);
    if (reg[EDI] == 0) GOTO_ENTRY(0x00417B88u);
    reg[EAX] = ds_read32(SELECT_PALETTES + 4 * ds_read32(reg[ESI] + 0x44));
    CALL_OUT(OBJECT_SET_PALETTE, 0x00417B88u);
  case 0x00417b88:  // made-up resume point
    reg[EDI] = ds_read32(reg[ESI] + 0x50);
    [[fallthrough]];
  case 0x00417b90:  // made-up resume point: the cursor parts go
    if (reg[EDI] == 0) GOTO_ENTRY(0x00417BA8u);
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x00417BA0u);
  case 0x00417ba0:  // made-up resume point
    reg[EDI] = guest_logic(ds_read32(reg[EDI] + 4), 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x00417B90u);
    [[fallthrough]];
  case 0x00417ba8:  // made-up resume point
    ds_write32(is_player1() ? PLAYER1_RECORD : PLAYER2_RECORD, 4);
    return PROCESS_EXIT;

  // ==== select_announce_process (2020h): aux_reg_58 = the portrait ====
  case 0x00417bd7:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00417BE1u);
  case 0x00417be1:
    reg[EAX] = 0x2020;
    reg[EBX] = 0xFFFF;
    CALL_OUT(PROCESS_FIND, 0x00417BF0u);
  case 0x00417bf0:  // made-up resume point
    // Another announcer past its first sleep goes first.
    if (reg[EAX] == 0 || ds_read32(reg[EAX] + 0x1C) == 0x00417BE1u) GOTO_ENTRY(0x00417C08u);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00417C00u);
  case 0x00417c00:  // made-up resume point
    GOTO_ENTRY(0x00417BE1u);
  case 0x00417c08:  // made-up resume point
    set_low8(ECX, ds_read8(SELECT_ANNOUNCE_SOUNDS + ds_read32(AUX_REG_58)));
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x00417C14u);
  case 0x00417c14:  // made-up resume point
    reg[EAX] = 48;
    CALL_OUT(PROCESS_SLEEP, 0x00417C20u);
  case 0x00417c20:  // made-up resume point
    return PROCESS_EXIT;

  // ==== byte_list5_contains: CF = 0 when one of 5 bytes at [00524B40h] is EBX ====
  case 0x00417c28:
    reg[EDX] = ds_read32(TEMP_40);
    for (reg[ECX] = 5; reg[ECX] != 0; --reg[ECX], ++reg[EDX]) {
      guest_sub(ds_read8(reg[EDX]), reg[EBX], 4);
      if (ds_read8(reg[EDX]) == reg[EBX]) {
        set_carry(0);
        GUEST_RET(0);
      }
    }
    set_carry(1);
    GUEST_RET(0);

  // ==== select_sound_effect: [00524B68h] for player 1, [00524B6Ch] for player 2 ====
  case 0x00417c59:
    guest_push32(reg[EAX]);
    if (!is_player1()) ds_write32(TEMP_68, ds_read32(TEMP_6C));
    reg[EAX] = ds_read32(TEMP_68);
    CALL_OUT(SOUND_EFFECT, 0x00417C70u);  // through the dispatch loop
  case 0x00417c70:  // made-up resume point
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== select_cursor_move: EBX = old portrait, [00524B40h] = step ====
  case 0x00417c7a:
    reg[EAX] = reg[EBX] + ds_read32(TEMP_40);
    ds_write32(TEMP_68, 40);
    ds_write32(TEMP_6C, 41);
    CALL_ENTRY(SELECT_SOUND_EFFECT, 0x00417C90u);
  case 0x00417c90: {  // made-up resume point
    const uint32_t q = reg[EAX];
    const uint32_t p = ds_read32(ds_read32(reg[ESI] + 0x20));
    ds_write32(ds_read32(reg[ESI] + 0x20), q);  // XCHG
    reg[EAX] = p;
    set_low16(ECX, ds_read16(SELECT_POSITIONS + 8 * q) - ds_read16(SELECT_POSITIONS + 8 * p));
    set_low16(EDX, ds_read16(SELECT_POSITIONS + 2 + 8 * q) - ds_read16(SELECT_POSITIONS + 2 + 8 * p));
    for (uint32_t part = reg[EDI]; part != 0; part = ds_read32(part + 4)) {
      ds_write16(part + 0x12, ds_read16(part + 0x12) + reg[ECX]);
      ds_write16(part + 0x16, ds_read16(part + 0x16) + reg[EDX]);
    }
    if (q == 2) GOTO_ENTRY(0x00417D00u);
    // The player's 2005h process (its object tagged with the player number) ends.
    const uint32_t n = is_player1() ? 1u : 2u;
    for (uint32_t proc = ds_read32(PROCESS_LIST_HEAD); proc != 0; proc = ds_read32(proc)) {
      if (ds_read16(proc + 4) != 0x2005u || ds_read16(ds_read32(proc + 0x2C) + 0x34) != n) continue;
      guest_push32(ds_read32(proc + 0x28));
      guest_push32(ds_read32(proc + 0x24));
      reg[EAX] = proc;
      CALL_OUT(PROCESS_KILL, 0x00417CE0u);
    }
    GOTO_ENTRY(0x00417D00u);
  }
  case 0x00417ce0:  // made-up resume point
    reg[EDI] = guest_pop32();
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x00417CF0u);
  case 0x00417cf0:  // made-up resume point
    reg[EAX] = guest_pop32();
    CALL_OUT(OBJECT_DELETE_B, 0x00417D00u);
  case 0x00417d00:  // made-up resume point: the fighter display starts over
    ds_write32(TEMP_4C, is_player1_portrait() ? 1u : 2u);
    reg[EAX] = ds_read32(TEMP_4C);
    CALL_OUT(FIND_PROCESS_BY_ID, 0x00417D20u);
  case 0x00417d20:  // made-up resume point
    if (reg[EAX] == 0) {
      // The guest divides by a register it has just cleared.
      reg[ECX] = guest_logic(0, 4);
      guest_div(reg[ECX], 4, 0x00417D96u);
    }
    reg[EDI] = ds_read32(reg[EAX] + 0x18);
    CALL_OUT(PROCESS_KILL, 0x00417D38u);
  case 0x00417d38:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x00417D48u);
  case 0x00417d48:  // made-up resume point
    reg[EBX] = ds_read32(TEMP_4C);
    reg[EDX] = reg[EBX] == 1 ? FIGHTER_DISPLAY_1 : FIGHTER_DISPLAY_2;
    ds_write32(SCRIPT_REG, reg[EBX] == 1 ? 32u : 284u);
    CALL_OUT(PROCESS_CREATE, 0x00417D70u);
  case 0x00417d70:  // made-up resume point
    reg[EDI] = ds_read32(reg[ESI] + 0x50);
    GOTO_ENTRY(0x0041789Eu);

  // ==== count_display_process (2010h): the count text, redrawn on a change ====
  case 0x00417d98:
    EBP_CALL(COUNT_DRAW_STEP, 0x00417D9Du);
  case 0x00417d9d:  // made-up resume point
    CALL_OUT(COUNT_OR_UNLIMITED, 0x00417DA2u);
  case 0x00417da2:  // made-up resume point
    ds_write32(AUX_REG_58, reg[EAX]);
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x00417DB1u);
  case 0x00417db1:  // made-up resume point
    CALL_OUT(COUNT_OR_UNLIMITED, 0x00417DB6u);
  case 0x00417db6:  // made-up resume point
    guest_sub(reg[EAX], ds_read32(AUX_REG_58), 4);
    if (reg[EAX] == ds_read32(AUX_REG_58)) GOTO_ENTRY(0x00417D9Du);
    ds_write32(TEMP_40, LIST_C);
    CALL_OUT(OBJECT_LIST_FREE, 0x00417DCFu);
  case 0x00417dcf:  // made-up resume point
    EBP_CALL(COUNT_DRAW_STEP, 0x00417D9Du);
  case 0x00417de2:  // the drawing step
    reg[EDI] = ds_read8(GAME_MODE) == 3 ? COUNT_TEXT_MODE3 : COUNT_TEXT;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00417DF0u);
  case 0x00417df0:  // made-up resume point
    CALL_OUT(FORMAT_COUNT_TEXT, 0x00417DF8u);
  case 0x00417df8:  // made-up resume point
    return CALL_ON_EBP_STACK;


  // ==== menu_refresh_control_lists: the value lists of the two control items ====
  case 0x00417e04: {
    const uint32_t a = ds_read8(JOYSTICK_A), b = ds_read8(JOYSTICK_B);
    uint32_t l1, l2;
    if (a == 0) {
      ds_write32(COPY_P1_INPUT, 0);
      l1 = LIST_ONE;
    } else {
      const uint32_t p2 = ds_read32(COPY_P2_INPUT);
      if (p2 == 2) {
        ds_write32(COPY_P1_INPUT, 0);
        l1 = LIST_ONE;
      } else {
        l1 = (p2 == 0 || p2 == 6) ? LIST_FOUR : LIST_THREE;
      }
    }
    const uint32_t p1 = ds_read32(COPY_P1_INPUT);  // as step one left it
    if (a != 0 && b != 0) {
      l2 = p1 == 0 ? LIST_FOUR : p1 == 2 ? LIST_TWO_B : LIST_THREE;
    } else if (a != 0) {
      l2 = p1 < 2 ? LIST_TWO : LIST_ONE;
    } else if (b != 0) {
      l2 = LIST_THREE;
    } else {
      ds_write32(COPY_P2_INPUT, 0);
      l2 = LIST_ONE;
    }
    ds_write32(PLAYER1_LIST_POINTER, l1);
    ds_write32(PLAYER2_LIST_POINTER, l2);
    GUEST_RET(0);
  }

  // ==== settings_to_menu_copy ====
  case 0x00417eb7:
    ds_write32(COPY_P1_INPUT, ds_read32(OPTION_BASE + 4 * 2));
    ds_write32(COPY_P2_INPUT, ds_read32(OPTION_BASE + 4 * 3));
    ds_write32(COPY_OPTION_1, ds_read32(OPTION_BASE + 4 * 1));
    ds_write32(COPY_OPTION_4, ds_read32(OPTION_BASE + 4 * 4));
    for (uint32_t i = 0; i < 3; ++i) ds_write32(COPY_OPTIONS_5_7 + 4 * i, ds_read32(OPTION_BASE + 4 * (5 + i)));
    ds_write32(COPY_OPTION_8, ds_read32(OPTION_8));
    ds_write32(COPY_FLAGS, ds_read32(SETTINGS_FLAGS));
    for (uint32_t i = 0; i < 18; ++i) ds_write32(COPY_KEYS + 4 * i, ds_read32(OPTION_BASE + 4 * (9 + i)));
    reg[ECX] = 0;
    GUEST_RET(0);

  // ==== settings_from_menu_save: all but option 4 back, then applied and saved ====
  case 0x00417f2c:
    ds_write32(OPTION_BASE + 4 * 2, ds_read32(COPY_P1_INPUT));
    ds_write32(OPTION_BASE + 4 * 3, ds_read32(COPY_P2_INPUT));
    ds_write32(OPTION_BASE + 4 * 1, ds_read32(COPY_OPTION_1));
    for (uint32_t i = 0; i < 3; ++i) ds_write32(OPTION_BASE + 4 * (5 + i), ds_read32(COPY_OPTIONS_5_7 + 4 * i));
    ds_write32(OPTION_8, ds_read32(COPY_OPTION_8));
    ds_write32(SETTINGS_FLAGS, ds_read32(COPY_FLAGS));
    for (uint32_t i = 0; i < 18; ++i) ds_write32(OPTION_BASE + 4 * (9 + i), ds_read32(COPY_KEYS + 4 * i));
    reg[ECX] = 0;
    CALL_OUT(APPLY_INPUT_SETTINGS, 0x00417F80u);
  case 0x00417f80:  // made-up resume point
    CALL_OUT(UPDATE_SETTINGS_CHECKSUM, 0x00417F90u);
  case 0x00417f90:  // made-up resume point
    CALL_OUT(SAVE_SETTINGS, 0x00417FA0u);
  case 0x00417fa0:  // made-up resume point
    EBP_RET();

  // ==== menu_cursor_create: the cursor object beside the selected item ====
  case 0x00417fab:
    guest_pushad();
    CALL_OUT(OBJECT_ALLOC, 0x00417FB0u);
  case 0x00417fb0: {  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) {  // no free object: no cursor
      guest_popad();
      GUEST_RET(0);
    }
    reg[EDI] = reg[EAX];
    const uint32_t item = ds_read32(MENU_SELECTED_ITEM);
    ds_write16(reg[EDI] + 0x16, ds_read16(item + 0x0C) - 5);
    ds_write16(reg[EDI] + 0x12, ds_read16(item + 8) - 27);
    reg[EAX] = CURSOR_PALETTE;
    CALL_OUT(PALETTE_ACQUIRE, 0x00417FC0u);
  }
  case 0x00417fc0:  // made-up resume point
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    ds_write32(reg[EDI] + 0x2C, CURSOR_IMAGE);
    ds_write32(reg[EDI] + 0x24, ds_read32(CURSOR_IMAGE));
    ds_write32(reg[EDI] + 0x20, ds_read32(CURSOR_IMAGE + 4));
    ds_write32(reg[EDI] + 0x1C, 0x4002);
    reg[EAX] = reg[EDI];
    CALL_OUT(DISPLAY_LIST_INSERT_D, 0x00417FF0u);
  case 0x00417ff0:  // made-up resume point
    guest_popad();
    GUEST_RET(0);

  // ==== menu_action_start_game: save, then leave ====
  case 0x00418000:
    EBP_CALL(SETTINGS_FROM_MENU_SAVE, 0x0041800Au);
  case 0x0041800a:  // made-up resume point
    [[fallthrough]];
  // ==== menu_leave: on into the game flow with a fresh EBP stack ====
  case 0x0041800f:
    CALL_OUT(KEYBOARD_TAKE_OVER, 0x00418014u);
  case 0x00418014:  // made-up resume point
    CALL_OUT(SESSION_OPTIONS_INIT, 0x0041801Au);
  case 0x0041801a:  // made-up resume point
    reg[EBP] = reg[ESI] + 0xAC;
    return GAME_FLOW;

  // ==== menu_screen_init ====
  case 0x00418024:
    CALL_OUT(DISPLAY_INIT, 0x00418029u);
  case 0x00418029:  // made-up resume point
    reg[EAX] = MENU_SCENE;
    CALL_OUT(START_SCENE, 0x00418030u);
  case 0x00418030:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x00418036u);
  case 0x00418036:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    GUEST_RET(0);

  // ==== wait_key: a BIOS key word in AX, one tick of sleep per empty poll ====
  case 0x00418040:
    reg[EAX] = 0x100;
    guest_interrupt(0x16, 0x00418045u);
    if ((unit_materialize_eflags() & 0x40u) != 0) {  // no key waiting
      reg[EAX] = 1;
      CALL_OUT(PROCESS_SLEEP, 0x00418054u);
    }
    reg[EAX] = 0;
    guest_interrupt(0x16, 0x00418050u);
    EBP_RET();
  case 0x00418054:  // made-up resume point: poll again
    GOTO_ENTRY(WAIT_KEY);

  // ==== settings_flags_unpack: bits 0-8 to one byte each ====
  case 0x0041805f:
    for (uint32_t n = 0; n < 9; ++n) ds_write8(COPY_FLAG_BITS + 4 * n, (ds_read32(COPY_FLAGS) >> n) & 1u);
    GUEST_RET(0);

  // ==== settings_flags_pack: the nine bytes back to bits 0-8, bits 9-31 cleared ====
  case 0x00418085: {
    uint32_t flags = 0;
    for (uint32_t n = 0; n < 9; ++n) flags |= (ds_read8(COPY_FLAG_BITS + 4 * n) & 1u) << n;
    ds_write32(COPY_FLAGS, flags);
    GUEST_RET(0);
  }

  // ==== hidden_settings_menu: the settings flags bit by bit, then the outer menu ====
  case 0x004180b0:
    ebp_push(ds_read32(MENU_FIRST_ITEM));
    ebp_push(ds_read32(MENU_SELECTED_ITEM));
    CALL_ENTRY(SETTINGS_FLAGS_UNPACK, 0x004180C0u);
  case 0x004180c0:  // made-up resume point
    CALL_ENTRY(MENU_SCREEN_INIT, 0x004180C8u);
  case 0x004180c8:  // made-up resume point
    ds_write32(MENU_FIRST_ITEM, HIDDEN_MENU_ITEMS);
    ds_write32(MENU_SELECTED_ITEM, HIDDEN_MENU_ITEMS);
    reg[EDX] = HIDDEN_MENU_ITEMS;
    EBP_CALL(MENU_DRAW, 0x004180D8u);
  case 0x004180d8:  // made-up resume point
    CALL_ENTRY(MENU_CURSOR_CREATE, 0x004180E0u);
  case 0x004180e0:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x004180E8u);
  case 0x004180e8:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x004180F0u);
  case 0x004180f0:  // made-up resume point
    EBP_CALL(MENU_KEY_LOOP, 0x004180F8u);
  case 0x004180f8:  // made-up resume point: Escape
    CALL_ENTRY(SETTINGS_FLAGS_PACK, 0x00418100u);
  case 0x00418100:  // made-up resume point
    ds_write32(MENU_SELECTED_ITEM, ebp_pop());
    ds_write32(MENU_FIRST_ITEM, ebp_pop());
    CALL_ENTRY(MENU_SCREEN_INIT, 0x00418110u);
  case 0x00418110:  // made-up resume point
    reg[EDX] = ds_read32(MENU_FIRST_ITEM);
    EBP_CALL(MENU_DRAW, 0x00418120u);
  case 0x00418120:  // made-up resume point
    CALL_ENTRY(MENU_CURSOR_CREATE, 0x00418128u);
  case 0x00418128:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x00418130u);
  case 0x00418130:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x00418138u);
  case 0x00418138:  // made-up resume point
    EBP_RET();

  // ==== hidden_sequence_step: AX = the key word ====
  case 0x00418163:
    reg[EBX] = ds_read8(HIDDEN_SEQUENCE_STATE);
    guest_sub(reg[EBX], 2, 4);
    if (reg[EBX] > 2) EBP_RET();
    GOTO_ENTRY(ds_read32(HIDDEN_STATE_HANDLERS + 4 * reg[EBX]));
  case 0x00418176:  // first key
    if (guest_sub(reg[EAX] & 0xFFu, hidden_key(0), 1) != 0) GOTO_ENTRY(0x004181A8u);
    ds_write8(HIDDEN_SEQUENCE_STATE, guest_inc(ds_read8(HIDDEN_SEQUENCE_STATE), 1));
    EBP_RET();
  case 0x00418182:  // second key
    if (guest_sub(reg[EAX] & 0xFFu, hidden_key(1), 1) != 0) GOTO_ENTRY(0x004181A8u);
    ds_write8(HIDDEN_SEQUENCE_STATE, guest_inc(ds_read8(HIDDEN_SEQUENCE_STATE), 1));
    EBP_RET();
  case 0x0041818e:  // third key: the hidden menu
    if (guest_sub(reg[EAX] & 0xFFu, hidden_key(2), 1) != 0) GOTO_ENTRY(0x004181A8u);
    ds_write8(HIDDEN_SEQUENCE_STATE, guest_inc(ds_read8(HIDDEN_SEQUENCE_STATE), 1));
    EBP_CALL(HIDDEN_SETTINGS_MENU, 0x004181A8u);
  case 0x004181a8:  // made-up resume point: back to the start of the sequence
    ds_write8(HIDDEN_SEQUENCE_STATE, 0);
    EBP_RET();

  // ==== menu_draw: EDX = first item; every item's label and value text ====
  case 0x004181b4:
    CALL_ENTRY(MENU_REFRESH_CONTROL_LISTS, 0x004181B9u);
  case 0x004181b9:  // made-up resume point
    reg[ECX] = ds_read32(ds_read32(reg[EDX] + 4));
    reg[EBX] = item_entry(reg[EDX]);
    reg[EDI] = ds_read32(reg[EBX] + 8) != 0 ? ACTION_LABEL_DESCRIPTOR : LABEL_DESCRIPTOR;
    ebp_push(reg[EBX]);
    guest_push32(reg[EDX]);
    CALL_OUT(LOAD_DESCRIPTOR24, 0x004181E0u);
  case 0x004181e0:  // made-up resume point
    reg[EDX] = guest_pop32();
    text_position(ds_read32(reg[EDX] + 8), ds_read32(reg[EDX] + 0x0C));
    reg[EDI] = ds_read32(reg[EDX]);
    ebp_push(reg[EDX]);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00418200u);
  case 0x00418200:  // made-up resume point: the label is drawn
    reg[EDX] = ebp_pop();
    reg[ECX] = ebp_pop();
    if (guest_sub(ds_read32(reg[ECX] + 4), 0, 4) == 0) GOTO_ENTRY(0x00418240u);
    reg[EDI] = VALUE_DESCRIPTOR;
    guest_push32(reg[EDX]);
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00418220u);
  case 0x00418220:  // made-up resume point
    reg[EDX] = guest_pop32();
    reg[EDI] = ds_read32(reg[ECX] + 4);
    text_position(ds_read32(reg[EDX] + 0x14), ds_read32(reg[EDX] + 0x18));
    ebp_push(reg[EDX]);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00418238u);
  case 0x00418238:  // made-up resume point: the value text is drawn
    reg[EDX] = ebp_pop();
    [[fallthrough]];
  case 0x00418240:  // made-up resume point: the next item
    reg[EDX] += MENU_ITEM_SIZE;
    if (guest_sub(ds_read32(reg[EDX]), 0xFFFFFFFFu, 4) == 0) EBP_RET();
    GOTO_ENTRY(MENU_DRAW);

  // ==== menu_key_loop: until Escape ====
  case 0x0041827c:
    EBP_CALL(WAIT_KEY, 0x00418285u);
  case 0x00418285:  // made-up resume point
    EBP_CALL(HIDDEN_SEQUENCE_STEP, 0x0041828Eu);
  case 0x0041828e: {  // made-up resume point
    const uint32_t key = reg[EAX] & 0xFFFFu;
    const uint32_t item = ds_read32(MENU_SELECTED_ITEM);
    if ((key & 0xFFu) == 0x1B) EBP_RET();
    if ((key & 0xFFu) == 0x0D) {
      const uint32_t entry = item_entry(item);
      if (guest_sub(ds_read32(entry + 8), 0, 4) == 0) GOTO_ENTRY(MENU_KEY_LOOP);
      reg[EAX] = item;
      reg[EBX] = entry;
      reg[ECX] = ds_read32(ds_read32(item + 4));
      reg[EDX] = ds_read32(item + 0x10);
      EBP_CALL(ds_read32(entry + 8), 0x004182C0u);
    }
    if (key == 0x4800) {  // up
      uint32_t next = item - MENU_ITEM_SIZE;
      if (next < ds_read32(MENU_FIRST_ITEM)) {
        next = ds_read32(MENU_FIRST_ITEM);
        while (ds_read32(next + MENU_ITEM_SIZE) != 0xFFFFFFFFu) next += MENU_ITEM_SIZE;
      }
      ds_write32(MENU_SELECTED_ITEM, next);
      GOTO_ENTRY(MENU_REDRAW);
    }
    if (key == 0x5000) {  // down
      uint32_t next = item + MENU_ITEM_SIZE;
      if (ds_read32(next) == 0xFFFFFFFFu) next = ds_read32(MENU_FIRST_ITEM);
      ds_write32(MENU_SELECTED_ITEM, next);
      GOTO_ENTRY(MENU_REDRAW);
    }
    if (key == 0x4B00 || key == 0x4D00) {  // left, right
      const uint32_t list = ds_read32(item + 0x10);
      const uint32_t variable = ds_read32(item + 4);
      uint32_t end = 0;
      uint32_t e = value_entry(list, ds_read32(variable), &end);
      if (key == 0x4B00) {
        e = (e != 0 ? e : end) - MENU_VALUE_SIZE;
        if (e < list) {
          e = list;
          while (ds_read32(e + MENU_VALUE_SIZE) != 0xFFFFFFFFu) e += MENU_VALUE_SIZE;
        }
      } else {
        e = (e != 0 ? e : list) + MENU_VALUE_SIZE;
        if (ds_read32(e) == 0xFFFFFFFFu) e = list;
      }
      ds_write32(variable, ds_read32(e));
      GOTO_ENTRY(MENU_REDRAW);
    }
    GOTO_ENTRY(MENU_KEY_LOOP);
  }
  case 0x004182c0:  // made-up resume point: the action has returned
    GOTO_ENTRY(MENU_REDRAW);

  // ==== menu_redraw: the whole screen again, then the next key ====
  case 0x004183af:
    CALL_ENTRY(MENU_SCREEN_INIT, 0x004183B4u);
  case 0x004183b4:  // made-up resume point
    reg[EDX] = ds_read32(MENU_FIRST_ITEM);
    EBP_CALL(MENU_DRAW, 0x004183C0u);
  case 0x004183c0:  // made-up resume point
    CALL_ENTRY(MENU_CURSOR_CREATE, 0x004183C8u);
  case 0x004183c8:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x004183D0u);
  case 0x004183d0:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x004183D8u);
  case 0x004183d8:  // made-up resume point
    GOTO_ENTRY(MENU_KEY_LOOP);

  // ==== options_menu: jumped to from the start button's process ====
  case 0x004183e8:
    reg[EAX] = 3;
    CALL_OUT(READ_JOYSTICK_TIMING, 0x004183F0u);
  case 0x004183f0:  // made-up resume point
    ds_write8(JOYSTICK_A, reg[EAX]);
    reg[EAX] = 12;
    CALL_OUT(READ_JOYSTICK_TIMING, 0x00418400u);
  case 0x00418400:  // made-up resume point
    ds_write8(JOYSTICK_B, reg[EAX]);
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(RESET_ROUND_PROCESSES, 0x00418410u);
  case 0x00418410:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    CALL_OUT(KEYBOARD_PASS_TO_BIOS, 0x00418418u);
  case 0x00418418:  // made-up resume point
    CALL_ENTRY(SETTINGS_TO_MENU_COPY, 0x00418420u);
  case 0x00418420:  // made-up resume point
    CALL_ENTRY(MENU_SCREEN_INIT, 0x00418428u);
  case 0x00418428:  // made-up resume point
    ds_write32(MENU_FIRST_ITEM, OPTIONS_MENU_ITEMS);
    ds_write32(MENU_SELECTED_ITEM, OPTIONS_MENU_ITEMS);
    reg[EDX] = OPTIONS_MENU_ITEMS;
    EBP_CALL(MENU_DRAW, 0x00418438u);
  case 0x00418438:  // made-up resume point
    CALL_ENTRY(MENU_CURSOR_CREATE, 0x00418440u);
  case 0x00418440:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x00418448u);
  case 0x00418448:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x00418450u);
  case 0x00418450:  // made-up resume point
    EBP_CALL(MENU_KEY_LOOP, 0x00418458u);
  case 0x00418458:  // made-up resume point: Escape, nothing saved
    GOTO_ENTRY(MENU_LEAVE);

  // ==== wait_raw_key: the first key of the driver's cleared key table ====
  case 0x00418470:
    reg[EDX] = ds_read32(INPUT_DRIVER_IMAGE);
    ds_write8(reg[EDX] + KEY_PASS, 0);
    for (uint32_t i = 0; i < 128; i += 4) ds_write32(reg[EDX] + KEY_STATE + i, 0);
    [[fallthrough]];
  case 0x00418488:  // made-up resume point: one scan of the table
    for (reg[EAX] = 0; reg[EAX] < 128; ++reg[EAX]) {
      if (ds_read8(reg[EDX] + KEY_STATE + reg[EAX]) != 0) {
        ds_write8(reg[EDX] + KEY_PASS, 0xFF);
        GUEST_RET(0);
      }
    }
    GOTO_ENTRY(0x00418488u);

  // ==== key_config_read_key: an acceptable key (CF = 0) or Escape (CF = 1) ====
  case 0x0041849f:
    CALL_ENTRY(WAIT_RAW_KEY, 0x004184A4u);
  case 0x004184a4: {  // made-up resume point
    const uint32_t code = reg[EAX];
    if (guest_sub(code & 0xFFu, 1, 1) == 0) {  // Escape
      set_carry(1);
      EBP_RET();
    }
    if ((code & 0x80u) != 0 || in_nine(ds_read32(KEY_BUFFER_START), code) || in_nine(ds_read32(KEY_OTHER), code) ||
        ds_read8(KEY_ASSIGNABLE + code) == 0)
      GOTO_ENTRY(KEY_CONFIG_READ_KEY);
    set_carry(0);
    EBP_RET();
  }

  // ==== key_config_screen: EDI = own working keys, ECX = the other player's ====
  case 0x004184e9:
    ds_write32(KEY_PROMPT, KEY_PROMPTS);
    ds_write32(KEY_ROW_Y, 20);
    ds_write32(KEY_OLD, reg[EDI]);
    ds_write32(KEY_OTHER, reg[ECX]);
    ds_write32(KEY_STORE, ENTRY_BUFFER);
    ds_write32(KEY_BUFFER_START, ENTRY_BUFFER);
    for (uint32_t i = 0; i < 9; ++i) ds_write32(ENTRY_BUFFER + 4 * i, 0xFFFFFFFFu);
    CALL_ENTRY(MENU_SCREEN_INIT, 0x00418520u);
  case 0x00418520:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x00418528u);
  case 0x00418528:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x00418530u);
  case 0x00418530:  // made-up resume point
    reg[EDI] = KEY_HEADING;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00418540u);
  case 0x00418540:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x00418548u);
  case 0x00418548:  // made-up resume point: the next row
    reg[EDI] = ds_read32(ds_read32(KEY_PROMPT));
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x00418558u);
  case 0x00418558:  // made-up resume point
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00418560u);
  case 0x00418560:  // made-up resume point: save the picture
    guest_pushad();
    reg[ESI] = SCREEN_BUFFER_A;
    reg[EDI] = SCREEN_BUFFER_B;
    CALL_OUT(COPY_SCREEN_320X200, 0x00418568u);
  case 0x00418568:  // made-up resume point: show the old key
    guest_popad();
    reg[EDI] = KEY_NAME_DESCRIPTOR;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00418578u);
  case 0x00418578:  // made-up resume point
    ds_write32(SCRIPT_REG, (ds_read32(KEY_ROW_Y) << 16) + 244);
    reg[ECX] = ds_read32(ds_read32(KEY_OLD));
    ds_write32(TEMP_48, 0x06060000u);
    CALL_ENTRY(KEY_NAME_LOOKUP, 0x00418588u);
  case 0x00418588:  // made-up resume point
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x00418590u);
  case 0x00418590:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(PROCESS_SLEEP, 0x00418598u);
  case 0x00418598:  // made-up resume point
    EBP_CALL(KEY_CONFIG_READ_KEY, 0x004185A0u);
  case 0x004185a0:  // made-up resume point
    if (unit_lazy_cf() != 0) EBP_RET();  // Escape, CF = 1
    guest_pushad();
    reg[ESI] = SCREEN_BUFFER_B;
    reg[EDI] = SCREEN_BUFFER_A;
    CALL_OUT(COPY_SCREEN_320X200, 0x004185B0u);
  case 0x004185b0:  // made-up resume point: store and show the new key
    guest_popad();
    ds_write32(ds_read32(KEY_STORE), reg[EAX]);
    reg[EDI] = KEY_NAME_DESCRIPTOR;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x004185C8u);
  case 0x004185c8:  // made-up resume point
    ds_write32(SCRIPT_REG, (ds_read32(KEY_ROW_Y) << 16) + 244);
    reg[ECX] = ds_read32(ds_read32(KEY_STORE));
    ds_write32(TEMP_48, 0x06060000u);
    CALL_ENTRY(KEY_NAME_LOOKUP, 0x004185D8u);
  case 0x004185d8:  // made-up resume point
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x004185E0u);
  case 0x004185e0:  // made-up resume point: the next prompt
    ds_write32(KEY_STORE, ds_read32(KEY_STORE) + 4);
    ds_write32(KEY_ROW_Y, ds_read32(KEY_ROW_Y) + 15);
    ds_write32(KEY_OLD, ds_read32(KEY_OLD) + 4);
    ds_write32(KEY_PROMPT, ds_read32(KEY_PROMPT) + 4);
    if (guest_sub(ds_read32(ds_read32(KEY_PROMPT)), 0, 4) != 0) GOTO_ENTRY(0x00418548u);
    set_carry(0);
    EBP_RET();

  // ==== menu_action_keys_player1 / _player2: the key screen for one player ====
  case 0x00418698:
    reg[EDI] = COPY_KEYS;
    reg[ECX] = COPY_KEYS_PLAYER2;
    ebp_push(ds_read32(OPTION_8));
    ds_write32(OPTION_8, 2);
    EBP_CALL(KEY_CONFIG_SCREEN, 0x004186C7u);
  case 0x004186c7:  // player 1's continuation
    ds_write32(OPTION_8, ebp_pop());
    if (unit_lazy_cf() != 0) EBP_RET();
    reg[EDI] = COPY_KEYS;
    GOTO_ENTRY(0x004186D8u);
  case 0x004186d8:  // made-up resume point: the new keys into the working copy
    guest_push32(reg[ESI]);
    reg[ESI] = ENTRY_BUFFER;
    reg[ECX] = 9;
    string_movs(4, true);
    reg[ESI] = guest_pop32();
    EBP_RET();
  case 0x004186ee:
    reg[EDI] = COPY_KEYS_PLAYER2;
    reg[ECX] = COPY_KEYS;
    ebp_push(ds_read32(OPTION_8));
    ds_write32(OPTION_8, 2);
    EBP_CALL(KEY_CONFIG_SCREEN, 0x0041871Du);
  case 0x0041871d:  // player 2's continuation
    ds_write32(OPTION_8, ebp_pop());
    if (unit_lazy_cf() != 0) EBP_RET();
    reg[EDI] = COPY_KEYS_PLAYER2;
    GOTO_ENTRY(0x004186D8u);

  // ==== key_name_lookup: ECX = key code; EDI = its name ====
  case 0x00418744:
    guest_push32(reg[ECX]);
    guest_push32(reg[EAX]);
    reg[EDI] = KEY_NAMES;
    for (;;) {
      reg[ECX] = guest_dec(reg[ECX], 4);
      if (static_cast<int32_t>(reg[ECX]) < 0) break;
      while (ds_read8(reg[EDI]) != 0) ++reg[EDI];
      ++reg[EDI];
    }
    reg[EAX] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== kind_jump_50ee80: the kind's entry of table 0050EE80h ====
  case 0x0041875c:
    reg[EAX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_80 + 4 * reg[EAX]));

  // ==== targets of the kind tables: a fixed or random effect of the player ====
  case 0x00418766:  // sound_player_47
    reg[EAX] = 47;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x00418770:  // sound_player_57
    reg[EAX] = 57;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x0041877a:  // sound_player_94
    reg[EAX] = 94;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== kind_jump_50ee9c ====
  case 0x00418784:
    reg[EAX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_9C + 4 * reg[EAX]));

  case 0x0041878e:  // sound_random_3_from_88
    random_choice(88, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x0041879d:  // sound_player_57_b
    reg[EAX] = 57;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004187a7:  // sound_random_3_from_91
    random_choice(91, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x004187b6:  // sound_player_67
    reg[EAX] = 67;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== random effects of the player ====
  case 0x004187c0:  // sound_random_2_from_14
    random_choice(14, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_voice_40: 56 for kind 3, else 40 ====
  case 0x004187cf:
    reg[EAX] = 40;
    guest_sub(kind(), 3, 4);
    if (kind() == 3) reg[EAX] = 56;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_voice_34: 120-122 for kind 6, else 34-36 ====
  case 0x004187eb:
    guest_sub(kind(), 6, 4);
    if (kind() == 6) random_choice(120, 3);
    else random_choice(34, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_voice_38: 109-110 for kind 6, else 38-39 ====
  case 0x0041880f:
    guest_sub(kind(), 6, 4);
    if (kind() == 6) random_choice(109, 2);
    else random_choice(38, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  case 0x0041882e:  // sound_random_4_from_0
    random_choice(0, 4);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x0041883a:  // sound_random_3_from_5
    random_choice(5, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x00418846:  // sound_random_2_from_10
    random_choice(10, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x00418852:  // sound_random_2_from_20
    random_choice(20, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_effect_by_kind: 61, 107 or 32, plus 1 when bit 31 is clear ====
  case 0x0041885e:
    reg[EAX] = 32;
    if (kind() == 3) reg[EAX] = 61;
    if (kind() == 6) reg[EAX] = 107;
    if (static_cast<int32_t>(guest_logic(ds_read32(RANDOM_STATE), 4)) >= 0) reg[EAX] += 1;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== kind_jump_50eec0: EAX holds three effect numbers ====
  case 0x00418890:
    reg[EBX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_C0 + 4 * reg[EBX]));

  case 0x0041889a:  // sound_player_byte2
    reg[EAX] = guest_shr(reg[EAX], 16, 4);
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004188a7:  // sound_player_byte0
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004188b1:  // sound_player_byte1
    reg[EAX] = guest_shr(reg[EAX], 8, 4);
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_random_from_range: ECX = first, EDX = how many ====
  case 0x004188be:
    reg[EAX] = reg[EDX];
    CALL_OUT(RANDOM_RANGE, 0x004188C5u);
  case 0x004188c5:  // made-up resume point
    reg[EAX] = guest_dec(reg[EAX], 4);
    reg[EAX] = guest_add(reg[EAX], reg[ECX], 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_stop_all: sound code 0, then every channel free ====
  case 0x004188cd:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    reg[ECX] = guest_logic(0, 4);
    CALL_OUT(SOUND_REQUEST_CL, 0x004188D6u);
  case 0x004188d6:  // made-up resume point
    CALL_ENTRY(0x004188DEu, 0x004188DBu);
  case 0x004188db:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== sound_channels_clear: the 32 bytes, one byte store at a time ====
  case 0x004188de:
    reg[EBX] = SOUND_CHANNELS;
    reg[ECX] = SOUND_CHANNELS_SIZE;
    reg[EAX] = guest_logic(0, 4);
    do {
      ds_write8(reg[EBX], reg[EAX]);
      reg[EBX] = guest_inc(reg[EBX], 4);
    } while (--reg[ECX] != 0);  // LOOP
    GUEST_RET(0);

  // ==== sound_effect_for_player: EDX = a process id ====
  case 0x004188f1:
    effect_save();
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    GOTO_ENTRY(SELECT_PLAYER_TABLE);

  // ==== sound_effect_either_player: the table whose channel is held lower ====
  // A channel number above 4 in the tables reads past the channel records;
  // only reads happen there.
  case 0x00418904: {
    effect_save();
    const uint32_t n = reg[EAX];
    uint32_t k1 = (ds_read32(PLAYER1_EFFECT_TABLE + 4 * n) >> 24) & 0x7Fu;
    uint32_t k2 = (ds_read32(PLAYER2_EFFECT_TABLE + 4 * n) >> 24) & 0x7Fu;
    const uint32_t i1 = k1 == 0 ? 0 : k1 - 1;
    const uint32_t i2 = k2 == 0 ? 0 : k2 - 1;
    reg[ECX] = ds_read16(SOUND_CHANNELS + 8 * i1);
    ds_write32(TEMP_44, ds_read16(SOUND_CHANNELS + 8 * i2));
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    guest_sub(ds_read32(TEMP_44), reg[ECX], 4);
    reg[EDX] = ds_read32(TEMP_44) < reg[ECX] ? 2 : 1;  // a tie: player 1's table
    GOTO_ENTRY(SELECT_PLAYER_TABLE);
  }

  // ==== sound_effect_player: the table by the process id ====
  case 0x00418965:
    if (sound_is_off()) GUEST_RET(0);
    effect_save();
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    reg[EDX] = ds_read16(reg[ESI] + 4);
    [[fallthrough]];
  case 0x0041897a:  // made-up resume point: EDX = 1 selects player 1's table
    guest_sub(reg[EDX], 1, 4);
    if (reg[EDX] != 1) reg[EBX] = PLAYER2_EFFECT_TABLE;
    reg[EBX] += 4 * reg[EAX];  // not bounded
    GOTO_ENTRY(TABLE_LOOKUP);

  // ==== sound_effect: numbers 0-63 of sound_effect_table ====
  case 0x00418993:
    if (sound_is_off()) GUEST_RET(0);
    effect_save();
    reg[EBX] = SOUND_EFFECT_TABLE + 4 * reg[EAX];
    guest_sub(reg[EBX], SOUND_EFFECT_TABLE_END, 4);
    if (reg[EBX] >= SOUND_EFFECT_TABLE_END) {
      effect_restore(1);
      GUEST_RET(0);
    }
    [[fallthrough]];
  case 0x004189b0: {  // made-up resume point: the table lookup, EBX = the entry's address
    ds_write32(MODE_FLAG, 0);
    reg[EBX] = ds_read32(reg[EBX]);
    if (guest_logic(reg[EBX], 4) == 0) {
      effect_restore(1);
      GUEST_RET(0);
    }
    if (reg[EBX] < 0x10000u) {  // a plain sound code
      reg[EAX] = reg[EBX] & 0xFFu;
      CALL_OUT(SOUND_REQUEST, 0x004189DAu);
    }
    const uint32_t channel = reg[EBX] >> 24;
    if ((channel & 0x7Fu) >= 1 && (channel & 0x7Fu) <= 4) {  // a single sound
      if (channel & 0x80u) ds_write32(MODE_FLAG, 1);
      reg[ECX] = reg[EBX] & 0xFFu;
      if (ds_read32(MODE_FLAG) != 0) {
        reg[EAX] = reg[ECX] | 0x100u;
        CALL_OUT(SOUND_REQUEST, 0x004189DAu);
      }
      if (guest_logic(reg[ECX], 4) != 0) {
        reg[EAX] = reg[ECX];
        CALL_OUT(SOUND_REQUEST, 0x004189DAu);
      }
      GOTO_ENTRY(0x004189DAu);
    }
    // A SoundSequence: channel byte k, priority p, then the program.
    const uint32_t head = ds_read16(reg[EBX]);
    reg[EBX] += 2;
    const uint32_t k = head >> 8, p = head & 0xFFu;
    uint32_t n = k & 0xF3u;
    if (k == 0 || n >= 0x10u) {
      reg[EAX] = 0;  // no channel record
      CALL_ENTRY(SOUND_SEQUENCE_RUN, 0x004189DAu);
    }
    if (n == 0) n = 1;
    reg[EAX] = CHANNEL_RECORD_BASE + 8 * n;
    guest_sub(p, ds_read16(reg[EAX]), 4);
    if (p < ds_read16(reg[EAX])) {  // the channel is held higher
      effect_restore(1);
      GUEST_RET(0);
    }
    ds_write16(reg[EAX], p);
    CALL_ENTRY(SOUND_SEQUENCE_RUN, 0x004189DAu);
  }
  case 0x004189da:  // made-up resume point: played
    effect_restore(0);
    GUEST_RET(0);

  // ==== sound_sequence_run: EAX = channel record or 0, EBX = next word ====
  // The opcode handlers follow at the start of unit 18.
  case 0x00418aaf:
    set_low16(EDX, ds_read16(reg[EBX]));
    reg[EBX] = guest_add(reg[EBX], 2, 4);
    guest_sub(reg[EDX], 1, 1);
    if ((reg[EDX] & 0xFFu) == 1) return SEQUENCE_OPCODE_1;
    return SEQUENCE_OPCODE_2_UP;

TRANSLATED_UNIT_END
