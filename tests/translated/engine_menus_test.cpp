// Unit 17's keyboard menus: the menu engine, the options menu with its
// working copy and hidden settings menu, and the key configuration screen.
// Menus, texts, key names and tables are small fixtures planted by the tests;
// the screen, scene and settings-file services are recording stubs, and
// process_sleep returns at once.
#include "tests/translated/entry_set.h"
#include "tests/translated/object_fixture.h"
#include "support/stop_seam.h"
#include "runtime/devices.h"
#include "runtime/input.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace objects;
using engine::ZF;

// Guest variables and game data.
constexpr uint32_t MENU_FIRST_ITEM = 0x005249DBu, MENU_SELECTED_ITEM = 0x005249DFu;
constexpr uint32_t JOYSTICK_A = 0x005249D8u, JOYSTICK_B = 0x005249D9u, HIDDEN_STATE = 0x005249DAu;
constexpr uint32_t HIDDEN_HANDLERS = 0x0050E52Fu;
constexpr uint32_t OPTIONS_MENU = 0x0050E173u, HIDDEN_MENU = 0x0050E2D4u;
constexpr uint32_t P1_LIST = 0x0050E183u, P2_LIST = 0x0050E19Fu;
constexpr uint32_t L_ONE = 0x005249E3u, L_TWO = 0x005249F3u, L_THREE = 0x00524A0Fu, L_FOUR = 0x00524A37u,
                   L_TWO_B = 0x00524A6Bu;
constexpr uint32_t OPTION = 0x005248CCu;  // option n at +4n
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t COPY_P1 = 0x00524A87u, COPY_P2 = 0x00524A8Bu, COPY_OPTION_1 = 0x00524A8Fu,
                   COPY_OPTION_4 = 0x00524A93u, COPY_FLAG_BITS = 0x00524AF3u, COPY_FLAGS = 0x00524B17u;
constexpr uint32_t COPY_KEYS_1 = 0x00524AABu, COPY_KEYS_2 = 0x00524ACFu, ENTRY_BUFFER = 0x00524B1Bu;
constexpr uint32_t OPTION_8 = 0x005248ECu;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t KEY_PROMPTS = 0x0050E8DCu, KEY_NAMES = 0x0050E7A4u, KEY_ASSIGNABLE = 0x0050E724u;

// Routines under test.
constexpr uint32_t MENU_REFRESH_CONTROL_LISTS = 0x00417E04u, MENU_ACTION_START_GAME = 0x00418000u;
constexpr uint32_t WAIT_KEY = 0x00418040u, FLAGS_UNPACK = 0x0041805Fu, FLAGS_PACK = 0x00418085u;
constexpr uint32_t MENU_KEY_LOOP = 0x0041827Cu, OPTIONS_MENU_ENTRY = 0x004183E8u, MENU_CURSOR_CREATE = 0x00417FABu;
constexpr uint32_t WAIT_RAW_KEY = 0x00418470u, WAIT_RAW_KEY_SCAN = 0x00418488u, KEY_NAME_LOOKUP = 0x00418744u;
constexpr uint32_t KEYS_PLAYER1 = 0x00418698u, KEYS_PLAYER2 = 0x004186EEu;

// Routines stood in for.
constexpr uint32_t APPLY_INPUT_SETTINGS = 0x0040068Cu, CULL = 0x00404615u, START_SCENE = 0x00404D2Du;
constexpr uint32_t UPDATE_CHECKSUM = 0x0040545Bu, SAVE_SETTINGS = 0x004054FEu;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u, LOAD_DESCRIPTOR24 = 0x00406698u,
                   CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t SESSION_OPTIONS_INIT = 0x0040E5D8u, GAME_FLOW = 0x0040E3F4u;
constexpr uint32_t PASS_TO_BIOS = 0x00415468u, TAKE_OVER = 0x00415472u, READ_JOYSTICK = 0x00416845u;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu, RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t TEST_ACTION = 0x00390A00u;  // in no unit

// Fixture data.
constexpr uint32_t MENU = 0x00680000u;
constexpr uint32_t LISTS = 0x00681000u;  // value lists, 100h apart
constexpr uint32_t VARS = 0x00682000u;   // the items' variables
constexpr uint32_t TEXTS = 0x00683000u;  // label and value texts
constexpr uint32_t DRIVER = 0x00684000u;

class MenuTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    record_sleeps();
    keys.clear();
    polls = 0;
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      ASSERT_EQ(vector, 0x16u);
      const uint32_t ah = (g_cpu.regs[EAX] >> 8) & 0xFF;
      if (ah == 1) {
        ++polls;
        const uint32_t f = harness_flags() & ~ZF;
        harness_set_flags(keys.empty() ? f | ZF : f);
        if (!keys.empty()) g_cpu.regs[EAX] = (g_cpu.regs[EAX] & 0xFFFF0000u) | keys.front();
      } else {
        ASSERT_FALSE(keys.empty());
        g_cpu.regs[EAX] = (g_cpu.regs[EAX] & 0xFFFF0000u) | keys.front();
        keys.pop_front();
      }
    });
    for (const auto& [address, name] : std::vector<std::pair<uint32_t, const char*>>{
             {DISPLAY_INIT, "display_init"}, {CULL, "cull"}, {APPLY_INPUT_SETTINGS, "apply_input_settings"},
             {UPDATE_CHECKSUM, "update_settings_checksum"}, {SAVE_SETTINGS, "save_settings"},
             {SESSION_OPTIONS_INIT, "session_options_init"}, {PASS_TO_BIOS, "keyboard_pass_to_bios"},
             {TAKE_OVER, "keyboard_take_over"}, {RESET_ROUND_PROCESSES, "reset_round_processes"}}) {
      const std::string n = name;
      harness_stub(address, [this, n] { calls.push_back(n); });
    }
    harness_stub(START_SCENE, [this] { calls.push_back("start_scene " + hex_text(g_cpu.regs[EAX])); });
    harness_stub(DISPLAY_RESET, [this] {
      calls.push_back("display_reset");
      g_cpu.regs[EAX] = 0;
    });
    // Joystick A is timed on the port bits of mask 3, joystick B on mask 12; another mask reads a wrong answer.
    harness_stub(READ_JOYSTICK, [this] {
      const uint32_t mask = g_cpu.regs[EAX] & 0xFF;
      g_cpu.regs[EAX] = mask == 3 ? joy_a : mask == 12 ? joy_b : 0x5Au;
    });
    harness_stub(PALETTE_ACQUIRE, [this] {
      palettes_asked.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = 7;
    });
    // load_descriptor24: the descriptor's first four dwords into aux_reg_5c,
    // aux_reg_58, script_reg and 00524B48h, EBX a drawing routine, EDI past
    // the descriptor.
    harness_stub(LOAD_DESCRIPTOR24, [this] {
      const uint32_t d = g_cpu.regs[EDI];
      loads.push_back(d);
      const uint32_t into[4] = {AUX_REG_5C, AUX_REG_58, SCRIPT_REG, TEMP_48};
      for (uint32_t i = 0; i < 4; ++i) mem_write32(into[i], mem_read32(d + 4 * i));
      g_cpu.regs[EBX] = 0x00390B00u;
      g_cpu.regs[EAX] = 0x11111111u;
      g_cpu.regs[EDI] += 24;
    });
    // The two drawing services return through the EBP stack.
    harness_stub(CALL_ON_EBP_STACK, [this] {
      drawn.push_back({g_cpu.regs[EDI], mem_read32(SCRIPT_REG)});
      styles.push_back(mem_read32(TEMP_48));
      guest_push32(ebp_pop_value());
    });
    harness_stub(CALL_DESCRIPTOR24, [this] {
      drawn.push_back({g_cpu.regs[EDI], 0xFFFFFFFFu});
      guest_push32(ebp_pop_value());
    });
    // A value's action: EBP-called in the menu's process, it comes back
    // through the EBP stack with the caller's EBP and the process in ESI.
    harness_stub(
        TEST_ACTION,
        [this] {
          actions.push_back({g_cpu.regs[EAX], g_cpu.regs[EBX], g_cpu.regs[ECX], g_cpu.regs[EDX]});
          guest_push32(ebp_pop_value());
        },
        StubContract{stub_regs({EBP, ESI}), 0, 0});
    harness_stub(GAME_FLOW, [this] { calls.push_back("game_flow"); });
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    const uint32_t handlers[3] = {0x00418176u, 0x00418182u, 0x0041818Eu};
    for (int i = 0; i < 3; ++i) harness_plant32(HIDDEN_HANDLERS + 4 * i, handlers[i]);
    drawn.clear();
    actions.clear();
    loads.clear();
    styles.clear();
    palettes_asked.clear();
  }
  static uint32_t ebp_pop_value() {
    g_cpu.regs[EBP] += 4;
    return ss_read32(g_cpu.regs[EBP] - 4);
  }

  // A value list at LISTS + 100h n: (value, text, action) entries.
  static uint32_t plant_list(int n, const std::vector<std::array<uint32_t, 3>>& entries) {
    const uint32_t list = LISTS + 0x100 * n;
    uint32_t a = list;
    for (const auto& e : entries) {
      for (int i = 0; i < 3; ++i) harness_plant32(a + 4 * i, e[i]);
      a += 12;
    }
    harness_plant32(a, 0xFFFFFFFFu);
    return list;
  }
  // An item at `item`: label text, variable, positions, list.
  static void plant_item(uint32_t item, uint32_t label, uint32_t variable, uint32_t list, uint32_t x = 40,
                         uint32_t y = 30) {
    const uint32_t words[7] = {label, variable, x, y, list, x + 100, y};
    for (int i = 0; i < 7; ++i) harness_plant32(item + 4 * i, words[i]);
    harness_plant32(item + 28, 0xFFFFFFFFu);
  }
  // Three items over variables VARS+0/4/8 with three values each (10, 20, 30).
  void plant_menu(uint32_t at = MENU) {
    for (int i = 0; i < 3; ++i) {
      const uint32_t list = plant_list(i, {{{10, TEXTS + 0x100 + 16 * i, 0}},
                                           {{20, TEXTS + 0x200, i == 1 ? TEST_ACTION : 0}},
                                           {{30, 0, 0}}});
      plant_item(at + 28 * i, TEXTS + 16 * i, VARS + 4 * i, list, 40, 30 + 20 * i);
      harness_plant32(VARS + 4 * i, 10);
      // Empty lists where a misread list pointer would lead (the pointer a
      // byte early, its low word, the value text's x): such a list ends at
      // once and its item draws no value text.
      harness_plant32(list << 8, 0xFFFFFFFFu);
      harness_plant32(list & 0xFFFF, 0xFFFFFFFFu);
    }
    harness_plant32(140, 0xFFFFFFFFu);
    harness_plant32(MENU_FIRST_ITEM, at);
    harness_plant32(MENU_SELECTED_ITEM, at);
  }
  size_t redraws() const {
    size_t n = 0;
    for (const auto& c : calls) n += c == "display_init";
    return n;
  }
  void type(std::initializer_list<uint16_t> words) { keys.insert(keys.end(), words); }

  // ---- The input driver's key table, typed into at the guest's own checks ----------
  // The typist acts at each check of a unit's pass, in the guest's thread, as
  // the keyboard and the timer would. Where wait_raw_key is ready for a key
  // (it has cleared the table and keeps the keys from the BIOS, +23h = 0) it
  // writes the next key into the table and raises the stop flag there: the key
  // comes at a stop, as the driver's keyboard handler brings it between the
  // scan's passes, and the scan, which leaves its unit only at a stop, finds
  // it when the run comes back. Elsewhere it raises the flag at every other
  // check, as the timer would stop the run: while the routine is not yet
  // ready, while a typed key waits for its read, and for a read past the last
  // key, which then goes from stop to stop until TYPED_BUDGET ends the call.
  // The check after a stop is the first pass after it, which runs on; nothing
  // is raised in front of a stand-in or once the call is back at its
  // sentinel. The stops run no timer ticks.
  //
  // It notes where each key was typed and where the run came back after that
  // stop, the code each read found (EAX at the first check after the key where
  // +23h is FFh again), and every stop that was not taken (the flag still up
  // at the next check) or came back elsewhere than at the pass it stopped, or
  // with other registers.
  struct Typist {
    std::vector<uint8_t> codes;
    size_t typed = 0;
    bool raised = false;        // at the check before
    bool typed_there = false;   // and a key typed there
    bool awaiting_read = false;
    uint32_t raised_eip = 0;
    std::array<uint32_t, 8> raised_regs{};
    uint64_t stops = 0;
    std::vector<std::string> typed_at, came_back;  // EIPs
    std::vector<uint32_t> read;
    std::vector<std::string> faults;  // the first few
  };
  void type_raw(std::vector<uint8_t> codes) {
    typist = Typist{};
    typist.codes = std::move(codes);
    g_pit.next_tick_ms = 1e12;
    stop_seam_on_check([this](uint64_t n) { return typist_check(n); }, StopKind::UNIT_PASS);
  }
  bool typist_check(uint64_t n) {
    Typist& t = typist;
    const uint32_t eip = stop_seam_pass_eip();
    std::array<uint32_t, 8> regs;
    std::copy(g_cpu.regs, g_cpu.regs + 8, regs.begin());
    if (t.awaiting_read && mem_read8(DRIVER + 0x23) != 0) {
      t.read.push_back(regs[EAX]);
      t.awaiting_read = false;
    }
    if (t.raised) {
      t.raised = false;
      const std::string at = "check " + std::to_string(n) + " at " + hex_text(eip) + ": ";
      const auto fault = [&t](const std::string& text) {
        if (t.faults.size() < 6) t.faults.push_back(text);
      };
      if (g_cpu.stop_flag.load() == 0) {
        ++t.stops;
      } else {
        fault(at + "the stop raised before it was not taken");
        // A scan whose stops are not taken spins in its unit, with no pass
        // for the budget to count: a read past the last key then ends with
        // an Escape of the typist's own.
        if (ready() && t.typed == t.codes.size()) mem_write8(DRIVER + 0x36 + 0x01, 0xFF);
      }
      if (eip != t.raised_eip) fault(at + "came back from a stop at " + hex_text(t.raised_eip));
      if (regs != t.raised_regs) fault(at + "registers changed over the stop");
      if (t.typed_there) t.came_back.push_back(hex_text(eip));
      return false;
    }
    StubContract stub;
    if (eip == HARNESS_SENTINEL_EIP || harness_stub_contract(eip, &stub)) return false;
    t.typed_there = ready() && t.typed < t.codes.size();
    if (t.typed_there) {
      mem_write8(DRIVER + 0x36 + t.codes[t.typed++], 0xFF);
      t.typed_at.push_back(hex_text(eip));
      t.awaiting_read = true;
    }
    t.raised = true;
    t.raised_eip = eip;
    t.raised_regs = regs;
    return true;
  }
  // Every key was typed while +23h was 0 and the table clear.
  bool typed_while_kept() const { return typist.typed == typist.codes.size(); }
  // Each key typed where wait_raw_key's scan had found the cleared table
  // empty (the pass of its loop at 00418488h), at a stop that came back
  // there, and read as typed; every stop taken and back where it was raised.
  void expect_typed_at_the_scan() const {
    EXPECT_TRUE(typed_while_kept()) << typist.typed << " of " << typist.codes.size()
                                    << " keys typed while +23h was 0 and the table clear";
    const std::vector<std::string> scan(typist.codes.size(), hex_text(WAIT_RAW_KEY_SCAN));
    EXPECT_EQ(typist.typed_at, scan) << "where each key was typed";
    EXPECT_EQ(typist.came_back, scan) << "where the run came back after each key's stop";
    EXPECT_EQ(typist.read, std::vector<uint32_t>(typist.codes.begin(), typist.codes.end())) << "the keys read";
    EXPECT_EQ(typist.faults, std::vector<std::string>{});
    EXPECT_GT(typist.stops, typist.codes.size()) << "stops beside the keys' own";
  }
  // wait_raw_key waits for a key: the table clear, +23h = 0.
  static bool ready() {
    if (mem_read8(DRIVER + 0x23) != 0) return false;
    for (uint32_t i = 0; i < 128; ++i)
      if (mem_read8(DRIVER + 0x36 + i) != 0) return false;
    return true;
  }

  struct Action {
    uint32_t eax, ebx, ecx, edx;
  };
  std::deque<uint16_t> keys;
  int polls = 0;
  uint32_t joy_a = 1, joy_b = 1;
  std::vector<std::pair<uint32_t, uint32_t>> drawn;  // text, position
  std::vector<uint32_t> loads;                        // descriptors loaded for the texts
  std::vector<uint32_t> styles;                       // [00524B48h] as each text is drawn
  std::vector<uint32_t> palettes_asked;               // EAX of each palette_acquire
  std::vector<Action> actions;
  Typist typist;
};

// The pass budget of a call that type_raw types for. A right run takes the
// same passes at any load, since the typist's stops come at the checks it
// picks: a key screen about 350-370 (its own transfers and a stop at every
// other check, about 180-195), wait_raw_key alone 3. A run that waits for a
// key that never comes takes one stop per pass, and 10,000 passes end it in
// a few milliseconds.
constexpr uint64_t TYPED_BUDGET = 10000;

constexpr uint16_t UP = 0x4800, DOWN = 0x5000, LEFT = 0x4B00, RIGHT = 0x4D00, ENTER = 0x1C0D, ESC = 0x011B;

// ---- Menu engine ------------------------------------------------------------------------

TEST_F(MenuTest, WaitKeySleepsOneTickPerEmptyPoll) {
  harness_stub(engine::PROCESS_SLEEP, [this] {
    sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, 0, 0});
    if (sleeps.size() == 3) keys.push_back(0x2C7A);
  });
  run_ebp(WAIT_KEY);
  EXPECT_EQ(r(EAX) & 0xFFFF, 0x2C7Au);
  ASSERT_EQ(sleeps.size(), 3u);
  for (const auto& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  EXPECT_EQ(polls, 4);
  EXPECT_TRUE(keys.empty());
}

// The runtime's own INT 16h service: key words written into the BIOS queue
// while wait_key sleeps come out in order.
TEST_F(MenuTest, WaitKeyOverTheBiosQueue) {
  set_interrupt_handler({});
  harness_stub(engine::PROCESS_SLEEP, [this] {
    sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, 0, 0});
    if (sleeps.size() == 2) {
      for (uint16_t w : {uint16_t{0x5000}, uint16_t{0x1C0D}}) {
        g_bios_keys.words[g_bios_keys.write_index] = w;
        g_bios_keys.write_index = (g_bios_keys.write_index + 1) & 0x3F;
      }
    }
  });
  run_ebp(WAIT_KEY);
  EXPECT_EQ(r(EAX) & 0xFFFF, 0x5000u);
  run_ebp(WAIT_KEY);
  EXPECT_EQ(r(EAX) & 0xFFFF, 0x1C0Du);
  EXPECT_EQ(sleeps.size(), 2u);
}

// Host keys while the input driver passes keys on: Down, Right, Return and
// Keypad Enter reach menu_key_loop as 5000h, 4D00h, 1C0Dh and 1C0Dh.
TEST_F(MenuTest, HostKeysReachTheMenu) {
  set_interrupt_handler({});
  plant_menu();
  harness_plant8(DRIVER + 0x23, 0xFF);
  const std::pair<SDL_Scancode, SDL_Keycode> typed[] = {{SDL_SCANCODE_DOWN, SDLK_DOWN},
                                                        {SDL_SCANCODE_RIGHT, SDLK_RIGHT},
                                                        {SDL_SCANCODE_RETURN, SDLK_RETURN},
                                                        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
                                                        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}};
  for (const auto& [scancode, keycode] : typed) {
    host_key_event(scancode, keycode, 0, 1, keycode < 128 ? keycode : 0);
    host_key_event(scancode, keycode, 0, 0, keycode < 128 ? keycode : 0);
  }
  run_ebp(MENU_KEY_LOOP);
  EXPECT_EQ(mem_read32(MENU_SELECTED_ITEM), MENU + 28);
  EXPECT_EQ(mem_read32(VARS + 4), 20u);
  EXPECT_EQ(actions.size(), 2u) << "both Enter keys run the action";
  EXPECT_TRUE(bios_keys_empty(g_bios_keys));
}

TEST_F(MenuTest, CursorKeysWrapOverItemsAndValues) {
  struct Case {
    std::vector<uint16_t> typed;
    uint32_t selected;  // item index
    uint32_t v0, v1, v2;
  };
  const std::vector<Case> cases = {
      {{UP}, 2, 10, 10, 10},               // up from the first: the last
      {{DOWN, UP}, 0, 10, 10, 10},          // up onto the first item
      {{DOWN, DOWN, DOWN}, 0, 10, 10, 10},  // down from the last: the first
      {{LEFT}, 0, 30, 10, 10},              // left from the first value: the last
      {{RIGHT, RIGHT, RIGHT}, 0, 10, 10, 10},
      {{RIGHT, LEFT}, 0, 10, 10, 10},       // left from the second value: the first
      {{DOWN, RIGHT, DOWN, LEFT, LEFT}, 2, 10, 20, 20},
      {{0x1E61, 0x3B00, 0x4700}, 0, 10, 10, 10},  // other keys: nothing
  };
  for (const Case& c : cases) {
    plant_menu();
    calls.clear();
    keys.assign(c.typed.begin(), c.typed.end());
    keys.push_back(ESC);
    run_ebp(MENU_KEY_LOOP);
    EXPECT_EQ(mem_read32(MENU_SELECTED_ITEM), MENU + 28 * c.selected);
    EXPECT_EQ(mem_read32(VARS), c.v0);
    EXPECT_EQ(mem_read32(VARS + 4), c.v1);
    EXPECT_EQ(mem_read32(VARS + 8), c.v2);
    const size_t moving = c.typed.size() - (c.typed[0] == 0x1E61 ? 3 : 0);
    EXPECT_EQ(redraws(), moving) << "one redraw per handled key";
  }
}

TEST_F(MenuTest, ValueNotInItsList) {
  // 10014h is not 20: the whole dword is compared.
  for (uint32_t value : {99u, 0x10014u}) {
    for (auto [key, expected] : {std::pair<uint16_t, uint32_t>{LEFT, 30}, {RIGHT, 20}}) {
      plant_menu();
      harness_plant32(VARS, value);
      type({key, ESC});
      run_ebp(MENU_KEY_LOOP);
      EXPECT_EQ(mem_read32(VARS), expected) << value;
    }
    plant_menu();
    harness_plant32(VARS, value);
    drawn.clear();
    type({DOWN, ESC});
    run_ebp(MENU_KEY_LOOP);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].first, TEXTS + 0x100) << value << ": drawn as the first entry";
  }
  // An entry whose value has a high word: 1Eh is not 0100001Eh.
  for (auto [key, expected] : {std::pair<uint16_t, uint32_t>{LEFT, 0x0100001Eu}, {RIGHT, 20}}) {
    plant_menu();
    harness_plant32(LISTS + 24, 0x0100001Eu);
    harness_plant32(VARS, 30);
    type({key, ESC});
    run_ebp(MENU_KEY_LOOP);
    EXPECT_EQ(mem_read32(VARS), expected);
  }
  // Drawn and entered as the first entry: its text, and Enter runs its action.
  plant_menu();
  harness_plant32(VARS, 99);
  harness_plant32(VARS + 4, 0x10014u);  // not 20
  harness_plant32(LISTS + 0x100 + 8, TEST_ACTION);  // item 1's first entry
  drawn.clear();
  type({DOWN, ENTER, ESC});
  run_ebp(MENU_KEY_LOOP);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].ebx, LISTS + 0x100);
  EXPECT_EQ(actions[0].ecx, 0x10014u);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], (std::pair<uint32_t, uint32_t>{TEXTS + 0x100, (30u << 16) | 140}));
}

TEST_F(MenuTest, EnterRunsTheValuesActionOnly) {
  plant_menu();
  type({ENTER, DOWN, ENTER, RIGHT, ENTER, ESC});  // item 1: 10 (none), 20 (action)
  run_ebp(MENU_KEY_LOOP);
  ASSERT_EQ(actions.size(), 1u);
  const uint32_t item = MENU + 28;
  EXPECT_EQ(actions[0].eax, item);
  EXPECT_EQ(actions[0].ebx, LISTS + 0x100 + 12);
  EXPECT_EQ(actions[0].ecx, 20u);
  EXPECT_EQ(actions[0].edx, LISTS + 0x100);
  EXPECT_EQ(redraws(), 3u) << "down, right and the action; not the plain Enters";
}

TEST_F(MenuTest, RedrawDrawsLabelsValuesAndCursor) {
  plant_menu();
  harness_plant32(VARS + 8, 0x0100001Eu);  // item 2's value has no text (a value with a high byte)
  harness_plant32(LISTS + 0x200 + 24, 0x0100001Eu);
  harness_plant32(MENU + 28 + 8, 290);     // item 1 further right: label, value and cursor past x 255
  harness_plant32(MENU + 28 + 0x14, 280);
  harness_plant32(280, 0xFFFFFFFFu);       // (an empty list there too)
  harness_plant32(LISTS + 4, 0x00690000u);  // item 0's value text at a zero low word
  harness_plant32(MENU + 56, 0x0069FFFFu);  // item 2's label at a low word FFFFh
  harness_plant32(LISTS + 0x200 + 24 + 8, 0x00390A01u);  // item 2's value: no text, an action (not run here)
  type({DOWN, ESC});
  const uint32_t free_before = mem_read32(OBJECT_FREE_LIST);
  harness_plant32(0x0051A170u, 0x000C0030u);  // the cursor image's size and anchor dwords
  harness_plant32(0x0051A174u, 0x00050006u);
  // The text styles' own positions, which each text's position replaces whole.
  for (uint32_t d : {0x0050DEDCu, 0x0050DF0Eu, 0x0050DEF5u}) harness_plant32(d + 8, 0xFFFFFFFFu);
  run_ebp(MENU_KEY_LOOP);
  // Each label, then each value that has a text, in its own text style.
  EXPECT_EQ(loads, (std::vector<uint32_t>{0x0050DEDCu, 0x0050DF0Eu, 0x0050DEDCu, 0x0050DF0Eu, 0x0050DEF5u}));
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {TEXTS, (30u << 16) | 40}, {0x00690000u, (30u << 16) | 140},
      {TEXTS + 16, (50u << 16) | 290}, {TEXTS + 0x110, (50u << 16) | 280},
      {0x0069FFFFu, (70u << 16) | 40}};
  EXPECT_EQ(drawn, expected);
  const uint32_t cursor = free_before;  // the first free object
  EXPECT_EQ(static_cast<int16_t>(mem_read16(cursor + 0x16)), 50 - 5);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(cursor + 0x12)), 290 - 27);
  EXPECT_EQ(mem_read16(cursor + 0x28), 7u);
  EXPECT_EQ(palettes_asked, std::vector<uint32_t>{0x0050F3A4u}) << "the cursor's palette";
  EXPECT_EQ(mem_read32(cursor + 0x2C), 0x0051A170u);
  EXPECT_EQ(mem_read32(cursor + 0x24), 0x000C0030u);
  EXPECT_EQ(mem_read32(cursor + 0x20), 0x00050006u);
  EXPECT_EQ(mem_read32(cursor + 0x1C), 0x4002u);
  const std::vector<std::string> order = {"display_init", "start_scene 500854", "cull", "display_reset"};
  EXPECT_EQ(calls, order);
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0].ticks, 2u);
  EXPECT_EQ(list_members(LIST_D), std::vector<uint32_t>{cursor});

  // No free object: no cursor, and the redraw goes on as before.
  int palettes = 0;
  harness_stub(PALETTE_ACQUIRE, [&palettes] {
    ++palettes;
    g_cpu.regs[EAX] = 7;
  });
  harness_plant32(OBJECT_FREE_LIST, 0);
  calls.clear();
  sleeps.clear();
  drawn.clear();
  type({DOWN, ESC});
  run_ebp(MENU_KEY_LOOP);
  EXPECT_EQ(mem_read32(MENU_SELECTED_ITEM), MENU + 56);
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(calls, order);
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0].ticks, 2u);
  EXPECT_EQ(palettes, 0);
  EXPECT_EQ(list_members(LIST_D), std::vector<uint32_t>{cursor});
  // menu_cursor_create on its own: every register as it was.
  const uint32_t values[8] = {0xA0A0A0A0u, 0xC1C1C1C1u, 0xD2D2D2D2u, 0xB3B3B3B3u,
                              0, 0xB5B5B5B5u, 0x5E5E5E5Eu, 0xD7D7D7D7u};
  for (int i = 0; i < 8; ++i)
    if (i != ESP) g_cpu.regs[i] = values[i];
  const uint32_t esp = g_cpu.regs[ESP];
  call(MENU_CURSOR_CREATE);
  for (int i = 0; i < 8; ++i) {
    if (i == ESP) continue;
    EXPECT_EQ(g_cpu.regs[i], values[i]) << i;
  }
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(palettes, 0);
}

// ---- Options menu -----------------------------------------------------------------------

TEST_F(MenuTest, ControlListsFollowJoysticksAndTheOtherPlayer) {
  harness_plant8(HIDDEN_STATE, 3);  // the byte after joystick B: as while the hidden menu runs
  for (uint32_t a : {0u, 1u})
    for (uint32_t b : {0u, 1u})
      for (uint32_t p1 : {0u, 1u, 2u, 6u})
        for (uint32_t p2 : {0u, 1u, 2u, 6u}) {
          harness_plant8(JOYSTICK_A, a);
          harness_plant8(JOYSTICK_B, b);
          harness_plant32(COPY_P1, p1);
          harness_plant32(COPY_P2, p2);
          call(MENU_REFRESH_CONTROL_LISTS);
          uint32_t q1 = p1, q2 = p2, l1, l2;
          if (!a || p2 == 2) q1 = 0;
          l1 = (!a || p2 == 2) ? L_ONE : (p2 == 0 || p2 == 6) ? L_FOUR : L_THREE;
          if (a && b) l2 = q1 == 0 ? L_FOUR : q1 == 2 ? L_TWO_B : L_THREE;
          else if (a) l2 = q1 < 2 ? L_TWO : L_ONE;
          else if (b) l2 = L_THREE;
          else { l2 = L_ONE; q2 = 0; }
          SCOPED_TRACE(::testing::Message() << a << b << " " << p1 << " " << p2);
          EXPECT_EQ(mem_read32(P1_LIST), l1);
          EXPECT_EQ(mem_read32(P2_LIST), l2);
          EXPECT_EQ(mem_read32(COPY_P1), q1);
          EXPECT_EQ(mem_read32(COPY_P2), q2);
        }
  // Joystick A only, player 2 on option 2 and player 1 on 1: player 1 is
  // forced to 0 first, so player 2's list is the two-entry one.
  harness_plant8(JOYSTICK_A, 1);
  harness_plant8(JOYSTICK_B, 0);
  harness_plant32(COPY_P1, 2);
  harness_plant32(COPY_P2, 2);
  const uint32_t esp = g_cpu.regs[ESP];
  call(MENU_REFRESH_CONTROL_LISTS);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(mem_read32(COPY_P1), 0u);
  EXPECT_EQ(mem_read32(P2_LIST), L_TWO);
}

class OptionsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Options menu: the two control items, option 1 (with the start action on
    // value 1) and option 4.
    plant_list(0, {{{0, 0, 0}}, {{1, 0, 0}}});
    plant_list(1, {{{0, 0, 0}}, {{1, 0, MENU_ACTION_START_GAME}}, {{2, 0, 0}}});
    plant_item(OPTIONS_MENU, TEXTS, COPY_P1, L_ONE);
    plant_item(OPTIONS_MENU + 28, TEXTS + 16, COPY_P2, L_ONE);
    plant_item(OPTIONS_MENU + 56, TEXTS + 32, COPY_OPTION_1, LISTS + 0x100);
    plant_item(OPTIONS_MENU + 84, TEXTS + 48, COPY_OPTION_4, LISTS);
    plant_list(2, {{{0, 0, 0}}});
    for (uint32_t l : {L_ONE, L_TWO, L_THREE, L_FOUR, L_TWO_B}) harness_plant32(l, 0xFFFFFFFFu);
    harness_plant32(L_ONE, 0);
    harness_plant32(L_ONE + 12, 0xFFFFFFFFu);
    for (uint32_t n = 0; n < 28; ++n) harness_plant32(OPTION + 4 * n, 0x100 + n);
    harness_plant32(OPTION + 4, 0);
    harness_plant32(OPTION + 16, 0);
    harness_plant32(SETTINGS_FLAGS, 0xFFFF0155u);
    joy_a = joy_b = 0;
    set(ESI, PROCESS);
    set(EBP, PROCESS + 0x80);
  }
  // The menu's calls all return where they were made: the stack is as it was at the entry.
  void run_options() {
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(harness_run(OPTIONS_MENU_ENTRY, GAME_FLOW, 5000000));
    EXPECT_EQ(g_cpu.regs[ESP], esp);
  }
  std::vector<uint32_t> settings() const {
    std::vector<uint32_t> s;
    for (uint32_t n = 0; n < 28; ++n) s.push_back(mem_read32(OPTION + 4 * n));
    return s;
  }
};

TEST_F(OptionsTest, EscapeLeavesTheSettingsUnchanged) {
  harness_plant32(OPTION + 4, 1);   // option 1: 2, then back to the first value
  harness_plant32(OPTION + 16, 1);  // option 4: back to the first value
  const auto before = settings();
  harness_plant8(JOYSTICK_A, 0x77);  // read again: no joystick now
  harness_plant8(JOYSTICK_B, 0x77);
  harness_plant8(0x0054447Eu, 1);  // the match display
  // The cursor is on its list and the 2-tick sleep is over when the display is reset.
  size_t cursors = 0;
  std::vector<std::pair<size_t, size_t>> at_reset;  // sleeps, cursors
  harness_stub(DISPLAY_LIST_INSERT_D, [&cursors] {
    ++cursors;
    list_insert(LIST_D, g_cpu.regs[EAX]);
  });
  harness_stub(DISPLAY_RESET, [&] {
    calls.push_back("display_reset");
    at_reset.push_back({sleeps.size(), cursors});
    g_cpu.regs[EAX] = 0;
  });
  // The working copy holds what an earlier visit left: the menu copies over it.
  for (uint32_t a = COPY_P1; a < COPY_FLAGS + 4; a += 4) harness_plant32(a, 0xEE000000u + a);
  type({DOWN, DOWN, RIGHT, RIGHT, DOWN, RIGHT, ESC});
  run_options();
  EXPECT_EQ(mem_read32(COPY_OPTION_4), 0u) << "option 4 stepped from the saved 1";
  ASSERT_FALSE(at_reset.empty());
  EXPECT_EQ(at_reset[0], (std::pair<size_t, size_t>{1, 1}));
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(mem_read8(JOYSTICK_A), 0u);
  EXPECT_EQ(mem_read8(JOYSTICK_B), 0u);
  EXPECT_EQ(mem_read8(0x0054447Eu), 0u);
  // The menu's screen is set up, shown for 2 ticks, and the display reset.
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[2], "display_init");
  EXPECT_EQ(calls[4], "cull");
  EXPECT_EQ(calls[5], "display_reset");
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps[0].ticks, 2u);
  EXPECT_EQ(mem_read32(COPY_OPTION_1), 0u) << "the working copy was stepped twice from the saved 1";
  EXPECT_EQ(mem_read32(COPY_P1), 0u) << "no joystick: forced to 0";
  EXPECT_EQ(r(EBP), PROCESS + 0xAC);
  for (const char* c : {"save_settings", "apply_input_settings"})
    EXPECT_EQ(std::count(calls.begin(), calls.end(), c), 0) << c;
  EXPECT_EQ(calls.back(), "session_options_init");
  EXPECT_EQ(calls[calls.size() - 2], "keyboard_take_over");
  EXPECT_EQ(calls[0], "reset_round_processes");
  EXPECT_EQ(calls[1], "keyboard_pass_to_bios");
}

TEST_F(OptionsTest, StartGameSavesAllButOption4) {
  // Both joysticks answer: the two players' controls go through the menu as they were.
  joy_a = joy_b = 1;
  harness_plant32(OPTION + 8, 3);
  harness_plant32(OPTION + 12, 6);
  auto expected = settings();
  // Option 4 := 7, then option 1 := 1, whose value carries the start action.
  type({DOWN, DOWN, DOWN, RIGHT, UP, RIGHT, ENTER});
  plant_list(0, {{{0, 0, 0}}, {{7, 0, 0}}});
  // The working copy holds what an earlier visit left: the menu copies over it.
  for (uint32_t a = COPY_P1; a < COPY_FLAGS + 4; a += 4) harness_plant32(a, 0xEE000000u + a);
  // Player 1's control, options 5 to 8, the keys and the flags as the menu's pages left them:
  // saved as they are.
  const uint32_t COPY_OPTION_8 = COPY_OPTION_4 + 4, COPY_OPTIONS_5_7 = COPY_OPTION_8 + 8;
  // The working copy as the first screen finds it: the settings block's options.
  std::vector<std::pair<uint32_t, uint32_t>> copied, want_copied = {
      {COPY_P1, 3}, {COPY_P2, 6}, {COPY_OPTION_1, 0}, {COPY_OPTION_4, 0}, {COPY_OPTION_8, 0x108},
      {COPY_FLAGS, 0xFFFF0155u}};
  for (uint32_t n = 0; n < 3; ++n) want_copied.push_back({COPY_OPTIONS_5_7 + 4 * n, 0x105 + n});
  for (uint32_t n = 0; n < 18; ++n) want_copied.push_back({COPY_KEYS_1 + 4 * n, 0x109 + n});
  want_copied.push_back({COPY_FLAG_BITS, 0xEE000000u + COPY_FLAG_BITS});  // past the keys: not copied
  harness_stub(DISPLAY_INIT, [&] {
    calls.push_back("display_init");
    if (copied.empty())
      for (const auto& [a, v] : want_copied) copied.push_back({a, mem_read32(a)});
    // Each control a value of its own, neither the saved one nor option 1's.
    mem_write32(COPY_P1, 4);
    mem_write32(COPY_P2, 5);
    for (uint32_t n = 0; n < 3; ++n) mem_write32(COPY_OPTIONS_5_7 + 4 * n, 0x505 + n);
    mem_write32(COPY_OPTION_8, 0x508);
    for (uint32_t n = 0; n < 18; ++n) mem_write32(COPY_KEYS_1 + 4 * n, 0x509 + n);
    // Every bit of the low word the other of the saved flags', and a high
    // word of neither's (bits above 8 as a settings file may hold them).
    mem_write32(COPY_FLAGS, 0x5AA5FEAAu);
  });
  for (uint32_t n = 5; n < 27; ++n) expected[n] = 0x500 + n;
  expected[27] = 0x5AA5FEAAu;
  expected[2] = 4;
  expected[3] = 5;
  run_options();
  EXPECT_EQ(copied, want_copied);
  EXPECT_EQ(mem_read32(SETTINGS_FLAGS), 0x5AA5FEAAu);
  expected[1] = 1;
  EXPECT_EQ(settings(), expected) << "option 4 not saved";
  EXPECT_EQ(mem_read32(COPY_OPTION_4), 7u);
  const std::vector<std::string> tail = {"apply_input_settings", "update_settings_checksum", "save_settings",
                                         "keyboard_take_over", "session_options_init"};
  ASSERT_GE(calls.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(calls.end() - tail.size(), calls.end()), tail);
  EXPECT_EQ(r(EBP), PROCESS + 0xAC);
  EXPECT_EQ(r(ESI), PROCESS);
}

TEST_F(MenuTest, FlagsPackAfterUnpackKeepsBits0To8) {
  harness_plant32(COPY_FLAGS, 0xFFFFFE5Bu);
  const uint32_t esp = g_cpu.regs[ESP];
  call(FLAGS_UNPACK);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  for (uint32_t n = 0; n < 9; ++n) EXPECT_EQ(mem_read8(COPY_FLAG_BITS + 4 * n), (0x05Bu >> n) & 1u) << n;
  harness_plant8(COPY_FLAG_BITS + 4 * 8, 1);
  call(FLAGS_PACK);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(mem_read32(COPY_FLAGS), 0x15Bu) << "bit 9 from nothing";
  // Bit 0 clear: the packed dword starts from 0; each byte gives only its bit 0.
  const uint8_t bytes[9] = {0xFE, 0x03, 0x02, 0xFF, 0x80, 0x01, 0x00, 0x11, 0xF0};
  for (uint32_t n = 0; n < 9; ++n) harness_plant8(COPY_FLAG_BITS + 4 * n, bytes[n]);
  harness_plant32(COPY_FLAGS, 0xFFFFFFFFu);
  call(FLAGS_PACK);
  EXPECT_EQ(mem_read32(COPY_FLAGS), 0x0AAu);
}

// ---- Hidden sequence ------------------------------------------------------------------

TEST_F(MenuTest, HiddenSequenceOpensTheHiddenMenuOnce) {
  for (bool planted : {false, true}) {
    SCOPED_TRACE(planted ? "planted codes" : "fallback codes");
    const uint8_t k[3] = {static_cast<uint8_t>(planted ? 'q' : 'z'), static_cast<uint8_t>(planted ? 'w' : 'a'),
                          static_cast<uint8_t>(planted ? 'e' : 'r')};
    const uint32_t handlers[3] = {0x00418176u, 0x00418182u, 0x0041818Eu};
    for (int i = 0; i < 3; ++i) {
      harness_plant32(HIDDEN_HANDLERS + 4 * i, handlers[i]);
      harness_plant8(handlers[i], planted ? 0x3C : 0x90);
      harness_plant8(handlers[i] + 1, planted ? k[i] : 0);
    }
    // The outer menu is the options menu, where the game has it.
    plant_menu(OPTIONS_MENU);
    plant_item(HIDDEN_MENU, TEXTS + 0x300, COPY_FLAG_BITS, plant_list(5, {{{0, 0, 0}}, {{1, 0, 0}}}));
    harness_plant32(COPY_FLAGS, 0x1FEu);
    harness_plant8(HIDDEN_STATE, 0);
    drawn.clear();
    // The last key of the sequence typed again in the hidden menu does not open it again.
    type({k[0], k[1], 0x2D78, k[0], k[1], k[2], k[2], RIGHT, ESC, DOWN, ESC});
    calls.clear();
    sleeps.clear();
    run_ebp(MENU_KEY_LOOP);
    // The hidden menu's screen, it again after the right key, the outer one's
    // and it again after the down key: each set up, shown 2 ticks, the
    // display reset.
    std::vector<std::string> screens;
    for (const std::string& c : calls)
      if (c == "display_init" || c == "display_reset") screens.push_back(c);
    std::vector<std::string> four_screens;
    for (int i = 0; i < 4; ++i) four_screens.insert(four_screens.end(), {"display_init", "display_reset"});
    EXPECT_EQ(screens, four_screens);
    std::vector<uint32_t> ticks;
    for (const auto& s : sleeps) ticks.push_back(s.ticks);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{2, 2, 2, 2}));
    size_t hidden_draws = 0;
    for (const auto& d : drawn) hidden_draws += d.first == TEXTS + 0x300;
    EXPECT_EQ(hidden_draws, 2u) << "opened once, redrawn once after the right key";
    EXPECT_EQ(mem_read32(COPY_FLAGS), 0x1FFu) << "bit 0 stepped in the hidden menu";
    EXPECT_EQ(mem_read32(MENU_FIRST_ITEM), OPTIONS_MENU);
    EXPECT_EQ(mem_read32(MENU_SELECTED_ITEM), OPTIONS_MENU + 28) << "the outer menu went on after it";
    EXPECT_EQ(mem_read8(HIDDEN_STATE), 0u);
    EXPECT_TRUE(keys.empty());
  }
  // The outer menu's selection away from its first item when the hidden menu
  // opens: both come back to their own places, and the outer menu is drawn
  // again from its first item with the cursor at the selected one.
  const uint8_t k[3] = {'q', 'w', 'e'};
  const uint32_t handlers[3] = {0x00418176u, 0x00418182u, 0x0041818Eu};
  for (int i = 0; i < 3; ++i) {
    harness_plant8(handlers[i], 0x3C);
    harness_plant8(handlers[i] + 1, k[i]);
  }
  plant_menu();
  harness_plant8(HIDDEN_STATE, 0);
  drawn.clear();
  std::vector<int16_t> cursor_rows;  // integer y of each cursor as it is put on its list
  harness_stub(DISPLAY_LIST_INSERT_D, [&cursor_rows] {
    cursor_rows.push_back(static_cast<int16_t>(mem_read16(g_cpu.regs[EAX] + 0x16)));
    list_insert(LIST_D, g_cpu.regs[EAX]);
  });
  type({DOWN, k[0], k[1], k[2], RIGHT, ESC, ESC});
  run_ebp(MENU_KEY_LOOP);
  EXPECT_EQ(mem_read32(MENU_FIRST_ITEM), MENU);
  EXPECT_EQ(mem_read32(MENU_SELECTED_ITEM), MENU + 28);
  size_t after_hidden = 0;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i].first == TEXTS + 0x300) after_hidden = i + 1;
  ASSERT_LT(after_hidden, drawn.size());
  EXPECT_EQ(drawn[after_hidden].first, TEXTS) << "the outer menu from its first item";
  // Down; the hidden menu opened and stepped; the outer menu back at item 1.
  EXPECT_EQ(cursor_rows, (std::vector<int16_t>{50 - 5, 30 - 5, 30 - 5, 50 - 5}));
  EXPECT_TRUE(keys.empty());

  // A wrong second or third key starts the sequence over: the right keys
  // after it open nothing, and the first Escape leaves the menu.
  for (const std::vector<uint16_t>& typed : {std::vector<uint16_t>{k[0], 0x2D78, k[2], ESC, ESC},
                                             std::vector<uint16_t>{k[0], k[1], 0x2D78, ESC, ESC},
                                             std::vector<uint16_t>{k[0], k[0], k[2], ESC, ESC}}) {
    SCOPED_TRACE(typed[1]);
    plant_menu();
    plant_item(HIDDEN_MENU, TEXTS + 0x300, COPY_FLAG_BITS, plant_list(5, {{{0, 0, 0}}, {{1, 0, 0}}}));
    harness_plant8(HIDDEN_STATE, 0);
    drawn.clear();
    keys.assign(typed.begin(), typed.end());
    run_ebp(MENU_KEY_LOOP);
    for (const auto& d : drawn) EXPECT_NE(d.first, TEXTS + 0x300u) << "the hidden menu opened";
    EXPECT_EQ(keys.size(), 1u) << "the first Escape left the menu";
    EXPECT_EQ(mem_read8(HIDDEN_STATE), 0u);
  }
}

// ---- Key configuration ----------------------------------------------------------------

class KeysTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    for (uint32_t i = 0; i < 9; ++i) {
      harness_plant32(KEY_PROMPTS + 4 * i, prompt(i));
      harness_plant32(COPY_KEYS_1 + 4 * i, 0x10 + i);  // player 1: 10h-18h
      harness_plant32(COPY_KEYS_2 + 4 * i, 0x20 + i);  // player 2: 20h-28h
    }
    harness_plant32(KEY_PROMPTS + 36, 0);
    for (uint32_t c = 2; c < 0x60; ++c) harness_plant8(KEY_ASSIGNABLE + c, 1);
    harness_plant8(KEY_ASSIGNABLE + 0x50, 0);
    harness_plant32(OPTION_8, 1);
    harness_plant8(DRIVER + 0x23, 0xFF);
    // The key names' descriptor brings a place and a colour of its own.
    harness_plant32(0x0050E569u + 8, (180u << 16) | 16);
    harness_plant32(0x0050E569u + 12, 0x00020001u);
    // The scratch dwords after the entry buffer hold what other routines left.
    harness_plant32(TEMP_40, 0x5A5A5A5Au);
  }
  // The prompts' descriptors; the fifth lies at a zero low word.
  static uint32_t prompt(uint32_t i) { return i == 4 ? 0x00510000u : 0x0050E600u + 0x20 * i; }
  std::vector<uint32_t> nine(uint32_t at) const {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 9; ++i) v.push_back(mem_read32(at + 4 * i));
    return v;
  }
};

TEST_F(KeysTest, RefusedKeysAndOwnOldKeys) {
  // 30h twice, 20h (player 2's) and 50h (not assignable) are refused; 12h and 10h (player 1's own) are taken, 10h on another row.
  // 12h again (the second key entered), 28h and 22h (player 2's last and third) are refused too.
  harness_stub(engine::PROCESS_SLEEP, [this] {
    sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, mem_read8(DRIVER + 0x23), mem_read32(OPTION_8)});
  });
  for (uint32_t a : {TEMP_48, TEMP_48 + 4}) harness_plant32(a, 0x5A5A5A5Au);
  type_raw({0x30, 0x30, 0x20, 0x50, 0x12, 0x12, 0x28, 0x22, 0x10, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36});
  harness_plant8(engine::GAME_RUNNING, 0);
  run_ebp(KEYS_PLAYER1, TYPED_BUDGET);
  expect_typed_at_the_scan();
  EXPECT_EQ(nine(COPY_KEYS_1), (std::vector<uint32_t>{0x30, 0x12, 0x10, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36}));
  // The screen set up and reset, 2 ticks, the heading, 2 ticks; each row:
  // its prompt, 1 tick, the old key's name, 5 ticks.
  std::vector<uint32_t> ticks, want_ticks = {2, 2};
  for (const auto& s : sleeps) ticks.push_back(s.ticks);
  for (int row = 0; row < 9; ++row) want_ticks.insert(want_ticks.end(), {1, 5});
  EXPECT_EQ(ticks, want_ticks);
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "display_init");
  EXPECT_EQ(calls[3], "display_reset");
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING), 1u);
  EXPECT_EQ(nine(COPY_KEYS_2)[0], 0x20u);
  EXPECT_EQ(mem_read32(OPTION_8), 1u);
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0xFFu) << "keys given back to the BIOS";
  for (const auto& s : sleeps) {
    if (s.ticks == 5) {
      EXPECT_EQ(s.requested, 0xFFu) << "the driver passes keys on between reads";
    }
  }
  // Old and new name of row 1: 10h then 30h at x 244, y 20.
  std::vector<uint32_t> names;
  for (const auto& d : drawn)
    if (d.second == ((20u << 16) | 244)) names.push_back(d.first);
  EXPECT_EQ(names, (std::vector<uint32_t>{KEY_NAMES + 0x10, KEY_NAMES + 0x30}));
  EXPECT_EQ(screen_copies.size(), 18u);
  // Each row: the picture saved (A to B) before the old key's name, and put
  // back (B to A) before the new one's.
  for (size_t i = 0; i < screen_copies.size(); ++i)
    EXPECT_EQ(screen_copies[i], (i % 2 == 0 ? std::pair<uint32_t, uint32_t>{0x00524E68u, 0x00534868u}
                                            : std::pair<uint32_t, uint32_t>{0x00534868u, 0x00524E68u})) << i;
  // The names in their own text style and colour; option 8 is 2 meanwhile.
  EXPECT_EQ(loads, std::vector<uint32_t>(18, 0x0050E569u));
  EXPECT_EQ(styles, std::vector<uint32_t>(18, 0x06060000u));
  for (const auto& s : sleeps) EXPECT_EQ(s.position, 2u);
  // Every row, 15 pixels below the one before: its old key's name, then the new one's.
  const uint32_t typed[9] = {0x30, 0x12, 0x10, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36};
  for (uint32_t row = 0; row < 9; ++row) {
    std::vector<uint32_t> row_names;
    for (const auto& d : drawn)
      if (d.second == (((20u + 15u * row) << 16) | 244)) row_names.push_back(d.first);
    EXPECT_EQ(row_names, (std::vector<uint32_t>{KEY_NAMES + 0x10 + row, KEY_NAMES + typed[row]})) << row;
  }
  // The heading, then the nine prompts in order.
  std::vector<uint32_t> texts, want_texts = {0x0050E53Bu};
  for (const auto& d : drawn)
    if (d.second == 0xFFFFFFFFu) texts.push_back(d.first);
  for (uint32_t i = 0; i < 9; ++i) want_texts.push_back(prompt(i));
  EXPECT_EQ(texts, want_texts);
}

TEST_F(KeysTest, EscapeAtTheNinthPromptDiscardsAll) {
  harness_stub(engine::PROCESS_SLEEP, [this] { sleeps.push_back({mem_read32(OPTION_8), 0, 0}); });
  type_raw({0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x01});
  run_ebp(KEYS_PLAYER2, TYPED_BUDGET);
  expect_typed_at_the_scan();
  EXPECT_TRUE(cf());
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem_read32(COPY_KEYS_2 + 4 * i), 0x20 + i);
  EXPECT_EQ(nine(ENTRY_BUFFER),
            (std::vector<uint32_t>{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0xFFFFFFFFu}));
  EXPECT_EQ(mem_read32(OPTION_8), 1u);
  for (const auto& s : sleeps) EXPECT_EQ(s.ticks, 2u) << "option 8 is 2 during the screen";

  // Player 1's screen the same way: its own keys stay as they were.
  SetUp();
  harness_stub(engine::PROCESS_SLEEP, [this] { sleeps.push_back({mem_read32(OPTION_8), 0, 0}); });
  type_raw({0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x01});
  run_ebp(KEYS_PLAYER1, TYPED_BUDGET);
  expect_typed_at_the_scan();
  EXPECT_TRUE(cf());
  EXPECT_EQ(nine(COPY_KEYS_1), (std::vector<uint32_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}));
  EXPECT_EQ(nine(COPY_KEYS_2), (std::vector<uint32_t>{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}));
  EXPECT_EQ(mem_read32(OPTION_8), 1u);
}

TEST_F(KeysTest, HeldKeyIsNotSeen) {
  // Each prompt starts with 3Fh held (set during the sleep before the read);
  // the table is cleared, so only the typed keys count.
  harness_stub(engine::PROCESS_SLEEP, [] {
    if ((g_cpu.regs[EAX] & 0xFFFF) == 5) mem_write8(DRIVER + 0x36 + 0x3F, 0xFF);
  });
  // 10h, player 1's first key, is refused; 20h, player 2's own first, is
  // taken. The entry buffer holds what an escaped screen left, which does
  // not count, and the dword just past it, which is no part of it, reads 40h.
  for (uint32_t i = 0; i < 9; ++i) harness_plant32(ENTRY_BUFFER + 4 * i, 0x40 + i);
  harness_plant8(ENTRY_BUFFER + 36, 0x40);
  harness_plant32(TEMP_40, 0);
  type_raw({0x10, 0x40, 0x20, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48});
  run_ebp(KEYS_PLAYER2, TYPED_BUDGET);
  expect_typed_at_the_scan();
  EXPECT_FALSE(cf());
  EXPECT_EQ(nine(COPY_KEYS_2), (std::vector<uint32_t>{0x40, 0x20, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48}));
  // Each row shows player 2's own old key first.
  for (uint32_t row = 0; row < 9; ++row) {
    std::vector<uint32_t> row_names;
    for (const auto& d : drawn)
      if (d.second == (((20u + 15u * row) << 16) | 244)) row_names.push_back(d.first);
    ASSERT_FALSE(row_names.empty()) << row;
    EXPECT_EQ(row_names[0], KEY_NAMES + 0x20 + row) << row;
  }
}

TEST_F(MenuTest, WaitRawKeyClearsTheTableAndReturnsTheFirstCode) {
  harness_plant8(DRIVER + 0x23, 0xFF);
  harness_plant8(DRIVER + 0x24, 0x48);  // player 1's first key binding, after the pass byte
  harness_plant8(DRIVER + 0x35, 0x4D);  // player 2's last key binding, just before the table
  for (uint32_t held : {2u, 4u, 5u, 0x7Eu}) harness_plant8(DRIVER + 0x36 + held, 0xFF);  // held before: cleared
  harness_plant8(DRIVER + 0x36 + 0x80, 0x5A);  // the byte after the 128-byte table is not a key
  type_raw({0x7F});  // the last code of the table is scanned too
  const uint32_t esp = g_cpu.regs[ESP];
  call(WAIT_RAW_KEY, TYPED_BUDGET);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(r(EAX), 0x7Fu);
  EXPECT_EQ(r(EDX), DRIVER);
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0xFFu);
  for (uint32_t held : {2u, 4u, 5u, 0x7Eu}) EXPECT_EQ(mem_read8(DRIVER + 0x36 + held), 0u) << held;
  EXPECT_EQ(mem_read8(DRIVER + 0x36 + 0x80), 0x5Au);
  EXPECT_EQ(mem_read8(DRIVER + 0x24), 0x48u);
  EXPECT_EQ(mem_read8(DRIVER + 0x35), 0x4Du);
  expect_typed_at_the_scan();
}

TEST_F(MenuTest, KeyNameLookup) {
  uint32_t a = KEY_NAMES;
  std::vector<uint32_t> starts;
  for (int c = 0; c < 128; ++c) {
    starts.push_back(a);
    const std::string name = "k" + std::to_string(c);
    for (char ch : name) harness_plant8(a++, static_cast<uint8_t>(ch));
    harness_plant8(a++, 0);
  }
  for (uint32_t code : {0u, 1u, 127u}) {
    set(ECX, code);
    set(EAX, 0x12345678u);
    const uint32_t esp = g_cpu.regs[ESP];
    call(KEY_NAME_LOOKUP);
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(r(EDI), starts[code]) << code;
    EXPECT_EQ(r(ECX), code);
    EXPECT_EQ(r(EAX), 0x12345678u);
  }
}

TEST(MenuEntriesTest, ListedAndNamedAddressesAreCasesOnce) {
  const std::string source = unit_source("translated/engine/unit_17_4177a4.cpp");
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t address : case_labels(source))
    EXPECT_TRUE(cases.insert(address).second) << "case twice: " << std::hex << address;
  const std::vector<uint32_t> listed = listed_entries("17", {"6.120", "6.121", "6.122"});
  EXPECT_EQ(listed.size(), 22u);
  for (uint32_t address : listed) EXPECT_TRUE(cases.count(address)) << std::hex << address;
  for (uint32_t address : {0x00418176u, 0x00418182u, 0x0041818Eu, 0x004186C7u, 0x0041871Du})
    EXPECT_TRUE(cases.count(address)) << std::hex << address;
}

}  // namespace
