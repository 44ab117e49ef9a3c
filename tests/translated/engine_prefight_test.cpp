// Units 16 and 17: the pre-fight screens (versus screen and opponent ladder),
// the fighter selection screen, its cursor and count display. Portraits,
// images, texts and tables are small fixtures planted by the tests; the
// scene, text, sound, counter and palette services of other units are
// recording stubs. The screens are run either as one EBP-stack call with
// process_sleep returning at once (moving objects and the scroll by their
// speeds, as the frame would), or as real processes over scheduler passes.
#include "tests/translated/entry_set.h"
#include "tests/translated/object_fixture.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace objects;

// ---- Guest variables ---------------------------------------------------------------
constexpr uint32_t T44 = 0x00524B44u, T4C = 0x00524B4Cu, T64 = 0x00524B64u;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t PLAYER1 = 0x00524BC8u, PLAYER2 = 0x00524C2Cu;
constexpr uint32_t P1_PORTRAIT = 0x00524BD8u, P2_PORTRAIT = 0x00524C3Cu;
constexpr uint32_t GAME_MODE = 0x00544471u, MODE_NUMBER = 0x00544472u, TEXT_INDEX = 0x00544470u;
constexpr uint32_t VERSUS_COUNT = 0x00524CCCu, WIN_COUNT_1 = 0x00524CD0u, WIN_COUNT_2 = 0x00524CD4u;
constexpr uint32_t WINNER_COUNT = 0x00524CB8u;
constexpr uint32_t SINGLE_PLAYER_LIST = 0x00524CC4u, SINGLE_PLAYER_INDEX = 0x00524CC8u;
constexpr uint32_t SCROLL_Y = 0x0055634Cu, SCROLL_Y_WORD = 0x0055634Eu, SCROLL_VELOCITY = 0x00556348u;

// ---- Game data addresses ------------------------------------------------------------
constexpr uint32_t DIGIT_DESC = 0x0050DBACu, DIGIT_IMAGES = 0x0050DBBCu;
constexpr uint32_t PORTRAIT_IMAGES = 0x0050DBE4u, PORTRAIT_DESC = 0x0050DDECu;
constexpr uint32_t WINNER_DESC_1 = 0x0050DA6Cu, WINNER_DESC_2 = 0x0050DA7Cu;
constexpr uint32_t VERSUS_LAST_TEXTS = 0x0050DB84u;
constexpr uint32_t RUNG_POSITIONS = 0x0050DC50u, RUNG_TEXTS = 0x0050DCC0u, PAIR_TEXTS = 0x0050DCECu;
constexpr uint32_t RUNG_DESC = 0x0050DD58u, RUNG_IMAGES = 0x0050DD68u, LADDER_SCROLL_LIMIT = 0x0050DC30u;
constexpr uint32_t SELECT_PORTRAITS = 0x0050DDB4u, SELECT_POSITIONS = 0x0050DDB8u;
constexpr uint32_t CURSOR_DESC = 0x0050DE5Cu, CURSOR_PARTS = 0x0050DE3Cu;
constexpr uint32_t BLOCKED = 0x0050DE6Cu;  // up, down, left, right: 5 bytes each
constexpr uint32_t SELECT_PALETTES = 0x0050DE80u, COUNTER_NUMBERS = 0x0050DE9Cu, ANNOUNCE_SOUNDS = 0x0050DEA4u;
constexpr uint32_t FLASH_PALETTE = 0x00510042u;

// ---- Routines under test -------------------------------------------------------------
constexpr uint32_t ROUND_START_FLOW = 0x004168AFu, DRAW_LADDER_TEXT = 0x00417239u;
constexpr uint32_t DRAW_RUNG_IMAGE = 0x004172D8u, ATTACK_BUTTON_SKIP_TEST = 0x004171F6u;
constexpr uint32_t SCROLL_TO_RUNG = 0x0041709Cu, LADDER_INTRO_SCROLL = 0x0041713Au;
constexpr uint32_t FIGHTER_SELECT_FLOW = 0x004173A7u, FIGHTER_SELECT_JOIN = 0x00417348u;
constexpr uint32_t PLAYER1_SELECT = 0x004176A0u, PLAYER2_SELECT = 0x0041762Eu;
constexpr uint32_t COUNT_DISPLAY_PROCESS = 0x00417D98u;

// ---- Routines stood in for --------------------------------------------------------------
constexpr uint32_t CULL = 0x00404615u, START_SCENE = 0x00404D2Du, READ_COUNTER = 0x0040548Fu;
constexpr uint32_t ADD_TO_COUNTER = 0x004054A0u, INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u, LOAD_DESCRIPTOR24 = 0x00406698u,
                   CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t FIGHTER_DISPLAY_1 = 0x00407CA1u, FIGHTER_DISPLAY_2 = 0x00407CADu;
constexpr uint32_t PLAYERS_IN_GAME = 0x0040C9DEu, PLAYERS_RESET_MOVE_TABLES = 0x0040D849u;
constexpr uint32_t LOOKUP_BYTE = 0x0040DE1Eu, LOOKUP_PAIR = 0x0040DE30u;
constexpr uint32_t COUNT_OR_UNLIMITED = 0x0040EDC8u, FORMAT_COUNT_TEXT = 0x0040EDDDu;
constexpr uint32_t CLEAR_SCREENS_AND_PAUSE = 0x004101A2u, SELECT_SCREEN_PROCESS = 0x004134F7u;
constexpr uint32_t CLIP_WINDOW_FULL_WIDTH = 0x00413637u, SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT = 0x00418993u, SOUND_REQUEST_CL_MODE1 = 0x00418BB9u, SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu, ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u, KILL_TRANSIENT = 0x00419D0Eu;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu, DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u, OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u, OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t COLOUR_CYCLE = 0x0041A0B0u, PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u, FADE = 0x0042746Du, CLEAR_ALL_SCREENS = 0x00427397u;

// ---- Fixture data (outside the game's data object) ----------------------------------------
constexpr uint32_t DRIVER = 0x00690000u;
constexpr uint32_t LADDER_LIST = 0x00690100u;
constexpr uint32_t COUNT_TEXT = 0x00690200u;
constexpr uint32_t FLOW_START = 0x00390A00u, FLOW_DONE = 0x00390A10u, JOIN_START = 0x00390A20u;
constexpr uint32_t SLEEPER = 0x00390A30u;  // a process that only sleeps

constexpr uint16_t UP = 0x02, DOWN = 0x04, LEFT = 0x08, RIGHT = 0x10, BUTTON = 0x20;

class PrefightTest : public ObjectTest {
 protected:
  // Code of a process made up here: it keeps its record in ESI and hands on
  // its EBP stack, and EAX to process_sleep.
  static constexpr StubContract PROCESS_CODE = process_code(stub_regs({EBP, EAX}));
  // A process that only sleeps never writes EDI: it keeps its own object,
  // which process_sleep saves in +18h and process_resume gives back.
  static constexpr StubContract SLEEPER_CODE = process_code(stub_regs({EBP, EAX, EDI}));

  void SetUp() override {
    ObjectTest::SetUp();
    screen = 0;
    portraits = {};
    tick = 0;
    in_game_tick = done_tick = -1;
    done_ebp = loaded = 0;
    flow_routine = FIGHTER_SELECT_FLOW;
    count_value = 5;
    counters.clear();
    for (auto* v : {&increments, &sounds, &effects, &chains_deleted, &deleted_b, &lists_freed}) v->clear();
    culled_at_scroll.clear();
    created.clear();
    palettes.clear();
    texts.clear();
    announcements.clear();
    displays.clear();
    on_sleep = nullptr;
    before_pass = nullptr;
    call(engine::PROCESS_POOL_INIT);
    // The engine's scratch dwords hold what earlier code left, high words too.
    for (uint32_t a = 0x00524B40u; a <= 0x00524B6Cu; a += 4) harness_plant32(a, 0x7E5A0000u | (a & 0xFF));
    harness_plant32(0x00524B74u, 0x005563C4u);  // the display-list selector: a list's head cell
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x10, 0xFFFFFFFFu);  // nothing held (active-low)
    harness_plant8(0x00544473u, 0xFF);  // beside the mode number: no follower waits
    for (const auto& [address, name] : std::vector<std::pair<uint32_t, const char*>>{
             {RESET_ROUND_PROCESSES, "reset_round_processes"}, {FADE, "fade"},
             {CLEAR_ALL_SCREENS, "clear_all_screens"}, {KILL_TRANSIENT, "kill_transient"},
             {PLAYERS_RESET_MOVE_TABLES, "players_reset_move_tables"}, {SOUND_STOP_ALL, "sound_stop_all"},
             {CLIP_WINDOW_FULL_WIDTH, "clip_window_full_width"}}) {
      const std::string n = name;
      harness_stub(address, [this, n] { calls.push_back(n); });
    }
    harness_stub(START_SCENE, [this] { calls.push_back("start_scene " + hex_text(r(EAX))); });
    harness_stub(CULL, [this] {
      calls.push_back("cull");
      culled_at_scroll.push_back(static_cast<int16_t>(mem_read16(SCROLL_Y_WORD)));
    });
    harness_stub(DELETE_OBJECTS_BY_TAG, [this] { calls.push_back("delete_objects_by_tag " + hex_text(r(EAX))); });
    harness_stub(PLAYERS_IN_GAME, [this] {
      calls.push_back("players_in_game");
      in_game_tick = tick;
      const bool a = mem_read32(PLAYER1) != 0, b = mem_read32(PLAYER2) != 0;
      if (a || b) set(EAX, a && b ? 0 : a ? 1 : 2);  // nobody: EAX as it came, CF = 1
      harness_set_flags(!a && !b ? 1u : 0u);
    });
    harness_stub(READ_COUNTER, [this] { set(EBX, counters[r(EAX)]); });
    harness_stub(ADD_TO_COUNTER, [this] { counters[r(EAX)] += r(EBX); });
    harness_stub(INCREMENT_COUNTER, [this] { increments.push_back(r(EAX)); });
    harness_stub(OBJECT_CREATE_FROM_DESC, [this] {
      const uint32_t desc = mem_read32(DESCRIPTOR_POINTER);
      const uint32_t o = mem_read32(OBJECT_FREE_LIST);
      ASSERT_NE(o, 0u);
      mem_write32(OBJECT_FREE_LIST, mem_read32(o));
      for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(o + i, 0);
      mem_write32(o + 0x2C, mem_read32(desc));
      mem_write16(o + 0x1C, r(EDX) & 0xFFFF);
      mem_write16(o + 0x34, mem_read16(desc + 8));
      mem_write16(o + 0x12, mem_read16(desc + 10));
      mem_write16(o + 0x16, mem_read16(desc + 12));
      mem_write32(T44, 0xC0DE0044u);  // a scratch dword the allocation does not keep
      set(EDI, o);
      set(EBX, mem_read32(desc));
      mem_write32(DESCRIPTOR_POINTER, desc + 16);
      created.push_back({desc, o});
    });
    harness_stub(OBJECT_CREATE_50F1BC, [this] {
      const uint32_t o = mem_read32(OBJECT_FREE_LIST);
      mem_write32(OBJECT_FREE_LIST, mem_read32(o));
      for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(o + i, 0);
      mem_write16(o + 0x2A, r(EAX) & 0xFFFF);
      mem_write32(o + 0x24, r(ECX));
      set(EDI, o);
      created.push_back({0x0050F1BCu, o});
    });
    harness_stub(OBJECT_SET_PALETTE, [this] { palettes.push_back({tick, r(EDI), r(EAX)}); });
    harness_stub(PALETTE_ACQUIRE, [] {
      g_cpu.regs[EAX] = 7;
      harness_set_flags(0);
    });
    harness_stub(LOAD_DESCRIPTOR24, [this] {
      loaded = r(EDI);
      // The descriptor's first four dwords into the engine registers it loads
      // (00524B48h among them), its routine into EBX, which call_on_ebp_stack
      // runs. EDI stays on the descriptor, by which the texts are told apart.
      const uint32_t d = r(EDI);
      mem_write32(AUX_REG_5C, mem_read32(d));
      mem_write32(AUX_REG_58, mem_read32(d + 4));
      mem_write32(SCRIPT_REG, mem_read32(d + 8));
      mem_write32(0x00524B48u, mem_read32(d + 0x0C));
      set(EDX, mem_read32(d + 0x0C));
      set(EBX, mem_read32(d + 0x10));
      set(EAX, mem_read32(d + 0x14));
    });
    harness_stub(CALL_ON_EBP_STACK, [this] {
      texts.push_back({loaded, r(EDI), mem_read32(SCRIPT_REG)});
      guest_push32(ebp_pop_value());
    });
    harness_stub(CALL_DESCRIPTOR24, [this] {
      texts.push_back({r(EDI), 0, 0});
      guest_push32(ebp_pop_value());
    });
    harness_stub(IMAGE_SCRIPT_RUN, [] { guest_push32(ebp_pop_value()); });
    harness_stub(CLEAR_SCREENS_AND_PAUSE, [this] {
      calls.push_back("clear_screens_and_pause");
      guest_push32(ebp_pop_value());
    });
    harness_stub(SOUND_REQUEST_CL, [this] { sounds.push_back(r(ECX) & 0xFF); });
    harness_stub(SOUND_REQUEST_CL_MODE1, [this] { announcements.push_back({r(ECX) & 0xFF, tick}); });
    harness_stub(SOUND_EFFECT, [this] { effects.push_back(r(EAX)); });
    harness_stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] = 3; });
    // Character tables: the looked-up byte is the index plus the table selector.
    harness_stub(LOOKUP_BYTE, [] { g_cpu.regs[EAX] = g_cpu.regs[EAX] + mem_read32(TEMP_50); });
    harness_stub(LOOKUP_PAIR, [] {
      const uint32_t pair = g_cpu.regs[EAX] & 0x0F;
      g_cpu.regs[ECX] = pair + mem_read32(T64);
      g_cpu.regs[EDX] = pair + mem_read32(T64) + 1;
    });
    harness_stub(ANIMATED_CHAIN_DELETE, [this] {
      chains_deleted.push_back(r(EDI));
      set(EDI, 0);
    });
    harness_stub(OBJECT_DELETE_B, [this] { deleted_b.push_back(r(EAX)); });
    harness_stub(OBJECT_LIST_FREE, [this] { lists_freed.push_back(mem_read32(TEMP_40)); });
    harness_stub(COUNT_OR_UNLIMITED, [this] { set(EAX, count_value); });
    harness_stub(FORMAT_COUNT_TEXT, [] { g_cpu.regs[EDI] = COUNT_TEXT; });
    // Process bodies of other units: they sleep; a fighter display notes its start.
    for (uint32_t body : {COLOUR_CYCLE, SELECT_SCREEN_PROCESS})
      harness_stub(body, [body] { sleep_from_stub(body, 30000); }, PROCESS_CODE);
    harness_stub(SLEEPER, [] { sleep_from_stub(SLEEPER, 30000); }, SLEEPER_CODE);
    for (uint32_t body : {FIGHTER_DISPLAY_1, FIGHTER_DISPLAY_2})
      harness_stub(
          body,
          [this] {
            displays.push_back({static_cast<uint32_t>(mem_read16(r(ESI) + 4)), mem_read32(SCRIPT_REG), tick});
            sleep_from_stub(SLEEPER, 30000);
          },
          SLEEPER_CODE);  // a display sleeps with its own chain in EDI
    // The game flow's process: an EBP-stack call of the routine in `flow_routine`.
    harness_stub(
        FLOW_START,
        [this] {
          ebp_push(FLOW_DONE);
          guest_push32(flow_routine);
        },
        PROCESS_CODE);
    harness_stub(
        FLOW_DONE,
        [this] {
          done_tick = tick;
          done_ebp = r(EBP);
          exit_from_stub();
        },
        PROCESS_CODE);
    // The game flow's jump for a joining player: EDX = the player's record.
    harness_stub(
        JOIN_START,
        [] {
          g_cpu.regs[EDX] = PLAYER2;
          guest_push32(FIGHTER_SELECT_JOIN);
        },
        StubContract{stub_regs({ESI, EBP}), stub_regs({EDX}), 0});
  }

  static uint32_t ebp_pop_value() {
    g_cpu.regs[EBP] += 4;
    return ss_read32(g_cpu.regs[EBP] - 4);
  }
  static void ebp_push(uint32_t v) {
    g_cpu.regs[EBP] -= 4;
    ss_write32(g_cpu.regs[EBP], v);
  }

  // process_sleep returns at once; each sleep is a frame: speeds move the
  // objects of lists B and C and the scroll, and `on_sleep` may act.
  void immediate_sleeps() {
    harness_stub(engine::PROCESS_SLEEP, [this] {
      sleeps.push_back({r(EAX) & 0xFFFF, 0, 0});
      for (uint32_t head : {LIST_B, LIST_C})
        for (uint32_t o : list_members(head)) mem_write32(o + 0x14, mem_read32(o + 0x14) + mem_read32(o + 0x0C));
      mem_write32(SCROLL_Y, mem_read32(SCROLL_Y) + mem_read32(SCROLL_VELOCITY));
      if (on_sleep) on_sleep();
    });
  }
  // A process record for the screens run as one call.
  void own_process() {
    const uint32_t p = create(SLEEPER, 0x5000);
    set(ESI, p);
    set(EBP, p + 0xAC);
  }
  static void hold(uint32_t player, uint16_t bits) {  // bits held, the others released
    const uint32_t a = DRIVER + 0x10 + 2 * player;
    mem_write16(a, static_cast<uint16_t>(~bits));
  }
  // Scheduler passes until `until` holds or `limit` passes ran.
  template <class F>
  void run_passes(int limit, F until) {
    for (int i = 0; i < limit && !until(); ++i) {
      ++tick;
      if (before_pass) before_pass();
      pass();
    }
  }
  static uint32_t find_id(uint16_t id) {
    for (uint32_t p : active())
      if (mem_read16(p + 4) == id) return p;
    return 0;
  }
  // Objects created from `desc`, in order.
  std::vector<uint32_t> made_from(uint32_t desc) const {
    std::vector<uint32_t> out;
    for (const auto& [d, o] : created)
      if (d == desc) out.push_back(o);
    return out;
  }

  // ---- Selection screen data ----------------------------------------------------------
  void plant_selection_data() {
    for (int n = 0; n < 7; ++n) {
      plant_image(n, 30, 40, 0, 0, palette(n));
      harness_plant32(SELECT_PORTRAITS + 8 * n, image(n));
      harness_plant16(SELECT_POSITIONS + 8 * n, static_cast<uint16_t>(20 + 40 * n));
      harness_plant16(SELECT_POSITIONS + 2 + 8 * n, static_cast<uint16_t>(30 + n));
      harness_plant32(SELECT_PALETTES + 4 * n, palette(10 + n));
      harness_plant8(COUNTER_NUMBERS + n, static_cast<uint8_t>(n == 3 ? 0xFE : 30 + n));
      harness_plant8(ANNOUNCE_SOUNDS + n, static_cast<uint8_t>(0x50 + n));
    }
    for (int i = 0; i < 4; ++i) {  // cursor rectangles: w, h, dx, dy
      harness_plant16(CURSOR_PARTS + 8 * i, static_cast<uint16_t>(10 + i));
      harness_plant16(CURSOR_PARTS + 8 * i + 2, static_cast<uint16_t>(20 + i));
      harness_plant16(CURSOR_PARTS + 8 * i + 4, static_cast<uint16_t>(i));
      harness_plant16(CURSOR_PARTS + 8 * i + 6, static_cast<uint16_t>(-i));
    }
    plant_image(20, 8, 8, 0, 0, 0);
    plant_image(21, 8, 8, 0, 0, 0);
    harness_plant_bytes(0x0051E018u, std::vector<uint8_t>(12, 0));
    block_nothing();
  }
  static void block_nothing() { harness_plant_bytes(BLOCKED, std::vector<uint8_t>(20, 0xEE)); }

  // A selection process of player 1 (6000h) or 2 (6001h), with its screen's
  // 7000h process holding the portrait chain when `with_screen`.
  uint32_t start_selection(int player, bool with_screen = true) {
    if (with_screen) {
      screen = create(SLEEPER, 0x7000);
      uint32_t prev = 0;
      for (int n = 0; n < 7; ++n) {
        const uint32_t o = mem_read32(OBJECT_FREE_LIST);
        mem_write32(OBJECT_FREE_LIST, mem_read32(o));
        for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(o + i, 0);
        mem_write32(o + 0x2C, image(n));
        portraits[n] = o;
        if (prev) mem_write32(prev + 4, o);
        else mem_write32(screen + 0x44, o);
        prev = o;
      }
    }
    const uint32_t p = create(player == 1 ? PLAYER1_SELECT : PLAYER2_SELECT, player == 1 ? 0x6000 : 0x6001);
    mem_write32(player == 1 ? PLAYER1 : PLAYER2, 3);
    return p;
  }

  uint32_t screen = 0;
  std::array<uint32_t, 7> portraits{};
  int tick = 0;
  int in_game_tick = -1;
  int done_tick = -1;
  uint32_t done_ebp = 0;
  uint32_t flow_routine = FIGHTER_SELECT_FLOW;
  uint32_t loaded = 0;
  uint32_t count_value = 5;
  std::map<uint32_t, uint32_t> counters;
  std::vector<uint32_t> increments, sounds, effects, chains_deleted, deleted_b, lists_freed;
  std::vector<int16_t> culled_at_scroll;
  std::vector<std::pair<uint32_t, uint32_t>> created;          // desc, object
  std::vector<std::tuple<int, uint32_t, uint32_t>> palettes;   // tick, object, palette
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> texts; // descriptor, text, position
  std::vector<std::pair<uint32_t, int>> announcements;         // sound, tick
  std::vector<std::tuple<uint32_t, uint32_t, int>> displays;   // id, script_reg, tick
  std::function<void()> on_sleep, before_pass;
};

// ---- Versus screen -------------------------------------------------------------------------

class VersusScreenTest : public PrefightTest {
 protected:
  void SetUp() override {
    PrefightTest::SetUp();
    immediate_sleeps();
    own_process();
    for (int d = 0; d < 10; ++d) {
      plant_image(d, static_cast<uint16_t>(10 + d), 12, 0, 0, 0);
      harness_plant32(DIGIT_IMAGES + 4 * d, image(d));
    }
    plant_image(11, 60, 80, 0, 0, palette(3));
    harness_plant32(PORTRAIT_IMAGES + 4 * 3, image(11));
    harness_plant32(PORTRAIT_IMAGES + 4 * 4, 0);  // draws nothing
    harness_plant32(P1_PORTRAIT, 3);
    harness_plant32(P2_PORTRAIT, 4);
    harness_plant32(PLAYER1, 1);
    harness_plant32(PLAYER2, 1);
    harness_plant8(TEXT_INDEX, 2);
    harness_plant8(GAME_MODE, 13);  // the byte after the stage, as the selection leaves it
    harness_plant32(VERSUS_LAST_TEXTS + 8, 0x0050DB70u);
    ds_write_count(0);
  }
  static void ds_write_count(uint32_t v) { harness_plant32(VERSUS_COUNT, v); }
  // The digits drawn: (digit, x).
  std::vector<std::pair<int, int>> digits() const {
    std::vector<std::pair<int, int>> out;
    for (uint32_t o : made_from(DIGIT_DESC))
      out.push_back({static_cast<int>((mem_read32(o + 0x2C) - image(0)) / 0x20), sx16(mem_read16(o + 0x12))});
    return out;
  }
};

TEST_F(VersusScreenTest, CountDigitsCappedAndCounterRaised) {
  struct Case {
    uint32_t count;
    std::vector<int> shown;
    uint32_t counter_before, counter_after;
  };
  const std::vector<Case> cases = {{0, {0}, 7, 7}, {5, {5}, 50, 50}, {105, {1, 0, 5}, 50, 105},
                                   {1234, {9, 9, 9}, 1234, 1234}, {1234, {9, 9, 9}, 999, 1234},
                                   // The cap compares unsigned: a count with bit 31 set shows 999.
                                   {0x80000005u, {9, 9, 9}, 0x80000005u, 0x80000005u},
                                   // 1000 is capped too; a counter one below is raised; a raise past 16 bits.
                                   {1000, {9, 9, 9}, 1000, 1000}, {5, {5}, 4, 5}, {0x12345u, {9, 9, 9}, 5, 0x12345u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    ds_write_count(c.count);
    counters[13] = c.counter_before;
    run_ebp(ROUND_START_FLOW);
    std::vector<std::pair<int, int>> expected;
    int x = 204;
    for (int d : c.shown) {
      expected.push_back({d, x});
      x += 10 + d;
    }
    EXPECT_EQ(digits(), expected);
    for (uint32_t o : made_from(DIGIT_DESC)) EXPECT_EQ(mem_read16(o + 0x1C), 0x4002u);
    EXPECT_EQ(counters[13], c.counter_after);
    // The digits against host division.
    const uint32_t v = std::min<uint32_t>(c.count, 999);
    EXPECT_EQ(mem_read32(T64), v / 100);
    EXPECT_EQ(mem_read32(0x00524B68u), v % 100 / 10);
    EXPECT_EQ(mem_read32(0x00524B6Cu), v % 10);
    TearDown();
  }
}

// One digit: its object in list B, the x advanced by its width, and the
// caller's EAX, 00524B44h, the digit and the script register as they were.
TEST_F(VersusScreenTest, DrawDigitKeepsItsCallersValues) {
  constexpr uint32_t DRAW_DIGIT = 0x00416BA0u, DIGIT_X = 0x00524B48u, DIGIT = 0x00524B50u;
  harness_plant32(DIGIT, 7);
  harness_plant32(DIGIT_X, 204);
  harness_plant32(T44, 0xA5A50001u);
  harness_plant32(SCRIPT_REG, 0x00551234u);  // the caller's object
  harness_set_reg(EAX, 0x12345678u);
  const uint32_t esp = r(ESP);
  ASSERT_TRUE(harness_call(DRAW_DIGIT));
  EXPECT_EQ(r(ESP), esp);
  EXPECT_EQ(digits(), (std::vector<std::pair<int, int>>{{7, 204}}));
  EXPECT_EQ(mem_read32(DIGIT_X), 204u + 17u);
  EXPECT_EQ(mem_read32(DIGIT), 7u);
  EXPECT_EQ(mem_read32(T44), 0xA5A50001u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00551234u);
  EXPECT_EQ(harness_reg(EAX), 0x12345678u);
}

TEST_F(VersusScreenTest, PortraitsTextsAndTiming) {
  ds_write_count(42);
  // The bytes after those the screen clears or sets keep their values.
  const std::vector<std::pair<uint32_t, uint8_t>> beside = {{0x0054447Fu, 0x21}, {engine::GAME_RUNNING + 1, 0x23}};
  for (const auto& [a, v] : beside) harness_plant8(a, v);
  const uint32_t esp = r(ESP);
  run_ebp(ROUND_START_FLOW);
  EXPECT_EQ(r(ESP), esp);  // every call of the screen returned
  for (const auto& [a, v] : beside) EXPECT_EQ(mem_read8(a), v) << hex_text(a);
  const std::vector<uint32_t> portraits = made_from(PORTRAIT_DESC);
  ASSERT_EQ(portraits.size(), 1u) << "portrait entry 0 draws nothing";
  EXPECT_EQ(sx16(mem_read16(portraits[0] + 0x12)), 91);
  EXPECT_EQ(sx16(mem_read16(portraits[0] + 0x16)), 52);
  EXPECT_EQ(mem_read32(portraits[0] + 0x2C), image(11));
  EXPECT_EQ(mem_read16(portraits[0] + 0x1C), 0x4002u);
  ASSERT_EQ(palettes.size(), 1u);
  EXPECT_EQ(std::get<2>(palettes[0]), palette(3));
  EXPECT_EQ(list_members(LIST_B).size(), 3u) << "two digits and a portrait";
  // No winner line: no mode number.
  EXPECT_TRUE(made_from(WINNER_DESC_1).empty());
  const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> expected_texts = {
      {0x0050DAF8u, 0, 0}, {0x0050DB20u, 0x0050DB70u, std::get<2>(texts.at(1))}};
  EXPECT_EQ(texts, expected_texts);
  const std::vector<Sleep> expected_sleeps = {{1, 0, 0}, {112, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(sleeps, expected_sleeps);
  EXPECT_EQ(sounds, std::vector<uint32_t>{19});
  const std::vector<std::string> order = {"reset_round_processes", "players_in_game", "start_scene 50DA44",
                                          "cull", "fade", "clear_all_screens"};
  EXPECT_EQ(calls, order);
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING), 1u);

  // Player 2's portrait beside player 1's, at x 180.
  TearDown();
  SetUp();
  plant_image(12, 60, 80, 0, 0, palette(4));
  harness_plant32(PORTRAIT_IMAGES + 4 * 5, image(12));
  harness_plant32(P2_PORTRAIT, 5);
  mem_write32(TEMP_40, 0);
  run_ebp(ROUND_START_FLOW);
  const std::vector<uint32_t> both = made_from(PORTRAIT_DESC);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(mem_read32(both[1] + 0x2C), image(12));
  EXPECT_EQ(sx16(mem_read16(both[1] + 0x12)), 180);
  EXPECT_EQ(sx16(mem_read16(both[1] + 0x16)), 52);
  EXPECT_EQ(mem_read16(both[1] + 0x1C), 0x4002u);
}

TEST_F(VersusScreenTest, WinnerLineConditionsAndSide) {
  struct Case {
    uint32_t p2_plays;
    uint8_t mode;
    uint32_t wins1, wins2;
    bool drawn;
    int x;
    uint32_t winner;
    uint32_t second_text;
  };
  const std::vector<Case> cases = {
      {1, 1, 3, 0, true, 37, 3, 0x0050DAD0u}, {1, 2, 0, 1, true, 283, 1, 0x0050DAACu},
      {1, 2, 5, 0, true, 283, 0, 0x0050DAACu}, {1, 0, 3, 4, false, 0, 0, 0},
      {1, 1, 0, 0, false, 0, 0, 0},
      // Two wins already take the longer text; the test is unsigned.
      {1, 1, 2, 0, true, 37, 2, 0x0050DAD0u}, {1, 2, 0, 0x80000000u, true, 283, 0x80000000u, 0x0050DAD0u},
      // The two counts are added: a sum that wraps to 0 draws no line.
      {1, 1, 1, 0xFFFFFFFFu, false, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p2_plays << " " << int(c.mode) << " " << c.wins1 << " " << c.wins2);
    SetUp();
    harness_plant32(PLAYER2, c.p2_plays);
    harness_plant8(MODE_NUMBER, c.mode);
    harness_plant32(WIN_COUNT_1, c.wins1);
    harness_plant32(WIN_COUNT_2, c.wins2);
    harness_plant32(WINNER_COUNT, 0xABCDu);
    harness_plant16(WINNER_DESC_1 + 10, 10);
    harness_plant16(WINNER_DESC_2 + 10, 20);
    // A text routine free to use 00524B4Ch as scratch: the x is kept across it.
    harness_stub(CALL_ON_EBP_STACK, [this] {
      texts.push_back({loaded, r(EDI), mem_read32(SCRIPT_REG)});
      mem_write32(T4C, 0x00770077u);
      guest_push32(ebp_pop_value());
    });
    run_ebp(ROUND_START_FLOW);
    const std::vector<uint32_t> line = made_from(WINNER_DESC_1), line2 = made_from(WINNER_DESC_2);
    if (!c.drawn) {
      EXPECT_TRUE(line.empty());
      EXPECT_EQ(mem_read32(WINNER_COUNT), 0xABCDu);
      EXPECT_EQ(texts.size(), 2u);
      TearDown();
      continue;
    }
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(line2.size(), 1u);
    const int shift = c.x == 37 ? 0 : 246;
    EXPECT_EQ(sx16(mem_read16(line[0] + 0x12)), 10 + shift);
    EXPECT_EQ(sx16(mem_read16(line2[0] + 0x12)), 20 + shift);
    EXPECT_EQ(mem_read16(line[0] + 0x1C), 0x4002u);
    EXPECT_EQ(mem_read16(line2[0] + 0x1C), 0x4002u);
    const std::vector<uint32_t> shown = list_members(LIST_B);
    EXPECT_NE(std::find(shown.begin(), shown.end(), line[0]), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), line2[0]), shown.end());
    EXPECT_EQ(mem_read32(WINNER_COUNT), c.winner);
    // The sparkle process is started after the line.
    bool sparkle = false;
    for (uint32_t p : active()) sparkle |= mem_read16(p + 4) == 0x3001 && mem_read32(p + 0x1C) == 0x00416C4Eu;
    EXPECT_TRUE(sparkle);
    // Texts: one or two winner texts at x, then the two versus texts.
    ASSERT_GE(texts.size(), 3u);
    const size_t winner_texts = texts.size() - 2;
    EXPECT_EQ(winner_texts, c.second_text == 0x0050DAD0u ? 2u : 1u);
    for (size_t i = 0; i < winner_texts; ++i) EXPECT_EQ(std::get<2>(texts[i]) & 0xFFFF, static_cast<uint32_t>(c.x));
    EXPECT_EQ(std::get<0>(texts[winner_texts - 1]), c.second_text);
    if (winner_texts == 2) {
      EXPECT_EQ(std::get<0>(texts[0]), 0x0050DA8Cu);
    }
    TearDown();
  }
}

// The versus screen entered with player 2 out: no winner line either.
TEST_F(VersusScreenTest, WinnerLineNeedsBothPlayers) {
  for (uint32_t p1 : {0u, 1u}) {
    SetUp();
    harness_plant32(PLAYER1, p1);
    harness_plant32(PLAYER2, 1 - p1);
    harness_plant8(MODE_NUMBER, 1);
    harness_plant32(WIN_COUNT_1, 3);
    run_ebp(0x004168D5u);
    EXPECT_TRUE(made_from(WINNER_DESC_1).empty()) << p1;
    EXPECT_EQ(texts.size(), 2u);
    TearDown();
  }
}

TEST_F(VersusScreenTest, NobodyPlayingReturnsAtOnce) {
  harness_plant32(PLAYER1, 0);
  harness_plant32(PLAYER2, 0);
  harness_plant8(engine::GAME_RUNNING, 1);
  harness_plant8(0x0054447Eu, 1);
  set(EAX, 0x12345678u);
  run_ebp(ROUND_START_FLOW);
  EXPECT_EQ(r(EAX), 0u);  // cleared before the question, which leaves it
  EXPECT_EQ(calls, (std::vector<std::string>{"reset_round_processes", "players_in_game"}));
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING), 0u);
  EXPECT_EQ(mem_read8(0x0054447Eu), 0u);
  EXPECT_TRUE(sleeps.empty());
}

// The entry beside the nobody-plays exit only returns: registers, flags and
// the stack as they were.
TEST_F(VersusScreenTest, LoneReturnBesideTheNobodyExitChangesNothing) {
  for (int reg = EAX; reg <= EDI; ++reg)
    if (reg != ESP) set(static_cast<GuestReg>(reg), 0x01010101u * static_cast<uint32_t>(reg + 1));
  harness_set_flags(0x0A93u);  // CF, AF, SF, OF set, ZF and PF clear
  uint32_t before[8];
  for (int reg = EAX; reg <= EDI; ++reg) before[reg] = r(static_cast<GuestReg>(reg));
  const uint32_t flags = harness_flags() & 0x08D5u;
  call(0x004168AEu);
  for (int reg = EAX; reg <= EDI; ++reg) EXPECT_EQ(r(static_cast<GuestReg>(reg)), before[reg]) << reg;
  EXPECT_EQ(harness_flags() & 0x08D5u, flags);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(sleeps.empty());
}

// The sparkle jumps to its base plus 1-25 pixels right and down (random_range
// of 25 for each) before every run of its script, then sleeps 8; the base is
// moved 246 pixels right unless the mode number is 1.
TEST_F(VersusScreenTest, SparkleJumpsAroundItsBase) {
  constexpr uint32_t SPARKLE_DESC = 0x0050BB1Au, SPARKLE_SCRIPT = 0x0050BAEEu;
  for (uint8_t mode : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(int(mode));
    SetUp();
    harness_plant8(MODE_NUMBER, mode);
    // The jumps carry x (on the right) and y across a byte of the word.
    harness_plant16(SPARKLE_DESC + 10, 5);
    harness_plant16(SPARKLE_DESC + 12, static_cast<uint16_t>(-10));
    std::vector<uint32_t> bounds;
    harness_stub(RANDOM_RANGE, [&] {
      bounds.push_back(r(EAX));
      set(EAX, 4 * static_cast<uint32_t>(bounds.size()));  // 4, 8, 12, 16
    });
    std::vector<std::array<int, 4>> runs;  // x, y, script, EAX
    harness_stub(IMAGE_SCRIPT_RUN, [&] {
      runs.push_back({sx16(mem_read16(r(EDI) + 0x12)), sx16(mem_read16(r(EDI) + 0x16)),
                      static_cast<int>(mem_read32(SCRIPT_REG)), static_cast<int>(r(EAX))});
      guest_push32(ebp_pop_value());
    });
    on_sleep = [this] {
      if (sleeps.size() == 2) mem_write32(r(ESP), HARNESS_SENTINEL_EIP);  // stop after two rounds
    };
    // The record's +2Ch still names an object of its previous owner: the
    // sparkle moves only its own object.
    constexpr uint32_t STALE = 0x00695000u;
    mem_write32(r(ESI) + 0x2C, STALE);
    harness_plant16(STALE + 0x12, 0x0BADu);
    ASSERT_TRUE(harness_run(0x00416C4Eu, HARNESS_SENTINEL_EIP, 100000));
    EXPECT_EQ(mem_read16(STALE + 0x12), 0x0BADu);
    const std::vector<uint32_t> sparkle = made_from(SPARKLE_DESC);
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(mem_read16(sparkle[0] + 0x1A), 1u);
    EXPECT_EQ(mem_read16(sparkle[0] + 0x1C), 0x4002u);
    EXPECT_EQ(list_members(LIST_B), sparkle);
    const int x = mode == 1 ? 5 : 251;
    const int script = static_cast<int>(SPARKLE_SCRIPT);
    EXPECT_EQ(runs, (std::vector<std::array<int, 4>>{{x + 4, -10 + 8, script, 4}, {x + 12, -10 + 16, script, 4}}));
    EXPECT_EQ(bounds, (std::vector<uint32_t>{25, 25, 25, 25}));
    EXPECT_EQ(sleeps, (std::vector<Sleep>{{8, 0, 0}, {8, 0, 0}}));
    TearDown();
  }
}

// ---- Opponent ladder --------------------------------------------------------------------------

class LadderTest : public PrefightTest {
 protected:
  void SetUp() override {
    PrefightTest::SetUp();
    immediate_sleeps();
    own_process();
    harness_plant32(PLAYER1, 1);
    harness_plant32(PLAYER2, 0);
    harness_plant32(P1_PORTRAIT, 1);
    harness_plant8(MODE_NUMBER, 1);
    for (int c = 0; c < 8; ++c) {
      plant_image(c, 20, 20, 0, 0, palette(c));
      harness_plant32(RUNG_IMAGES + 8 * c, image(c));
      harness_plant32(RUNG_IMAGES + 8 * c + 4, palette(c));
      harness_plant32(RUNG_TEXTS + 4 * c, 0x00691000u + 0x10 * c);
    }
    for (int rung = 0; rung < 16; ++rung) {
      harness_plant16(RUNG_POSITIONS + 4 * rung, static_cast<uint16_t>(150 + rung));
      harness_plant16(RUNG_POSITIONS + 4 * rung + 2, static_cast<uint16_t>(700 - 40 * rung));
      harness_plant32(PAIR_TEXTS + 4 * rung, 0x00692000u + 0x10 * rung);
    }
    harness_plant16(LADDER_SCROLL_LIMIT, 40);
    plant_list({0x21, 4, 5});
    harness_plant32(SINGLE_PLAYER_INDEX, 0);
  }
  static void plant_list(const std::vector<uint8_t>& bytes) {
    harness_plant_bytes(LADDER_LIST, bytes);
    harness_plant8(LADDER_LIST + static_cast<uint32_t>(bytes.size()), 0x3C);  // whatever follows the list
    harness_plant32(SINGLE_PLAYER_LIST, LADDER_LIST);
  }
  static int rung_y(int rung) { return 700 - 40 * rung; }
  // Rung images drawn: (character, x, y).
  std::vector<std::array<int, 3>> rungs() const {
    std::vector<std::array<int, 3>> out;
    for (uint32_t o : made_from(RUNG_DESC))
      out.push_back({static_cast<int>((mem_read32(o + 0x2C) - image(0)) / 0x20), sx16(mem_read16(o + 0x12)),
                     sx16(mem_read16(o + 0x16))});
    return out;
  }
};

TEST_F(LadderTest, StartingScrollFollowsTheRung) {
  // -256: the rung's y is a signed word (zero-extended it would cap at 393).
  for (auto [y, expected] : std::vector<std::pair<int, int>>{{50, 6}, {105, 6}, {106, 7}, {491, 392}, {599, 393},
                                                             {30, 6}, {-256, 6}, {98, 6}, {101, 6}}) {
    SCOPED_TRACE(y);
    SetUp();
    harness_plant32(SINGLE_PLAYER_INDEX, 2);
    harness_plant16(RUNG_POSITIONS + 8 + 2, static_cast<uint16_t>(y));
    harness_plant16(RUNG_POSITIONS + 4 + 2, static_cast<uint16_t>(y));  // the figure's rung: no climb
    run_ebp(ROUND_START_FLOW);
    ASSERT_FALSE(culled_at_scroll.empty());
    EXPECT_EQ(culled_at_scroll[0], expected);
    TearDown();
  }
  // Without a mode number the ladder starts at the top.
  SetUp();
  harness_plant8(MODE_NUMBER, 0);
  harness_plant32(SINGLE_PLAYER_INDEX, 0);
  mem_write32(SCROLL_Y, 300u << 16);
  run_ebp(ROUND_START_FLOW);
  EXPECT_EQ(culled_at_scroll.at(0), 6);
}

TEST_F(LadderTest, RungsAndTextsInOrder) {
  // A plain rung, an empty one, a pair, an empty one skipped inside the pairs, the last pair.
  plant_list({2, 15, 0x23, 15, 4, 5});
  std::vector<uint32_t> acquired;  // the palette each rung image asks a slot for
  harness_stub(PALETTE_ACQUIRE, [&acquired] {
    acquired.push_back(g_cpu.regs[EAX]);
    g_cpu.regs[EAX] = 7;
    harness_set_flags(0);
  });
  std::vector<uint32_t> pair_codes;  // 00524B40h at each pair lookup
  harness_stub(LOOKUP_PAIR, [&pair_codes] {
    pair_codes.push_back(mem_read32(TEMP_40));
    const uint32_t pair = g_cpu.regs[EAX] & 0x0F;
    g_cpu.regs[ECX] = pair + mem_read32(T64);
    g_cpu.regs[EDX] = pair + mem_read32(T64) + 1;
  });
  mem_write32(SCRIPT_REG, 9);                   // the rung count starts at 0
  harness_plant32(SINGLE_PLAYER_INDEX + 4, 5);  // beside the player's step
  harness_plant8(engine::GAME_RUNNING, 0);
  harness_plant8(engine::GAME_RUNNING + 1, 0x23);  // the byte after it is kept
  run_ebp(ROUND_START_FLOW);
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING + 1), 0x23u);
  EXPECT_EQ(pair_codes, std::vector<uint32_t>{0x23u}) << "the pair byte is kept in 00524B40h";
  // Characters: plain = byte + 1 (the portrait), pair 3 -> 4 and 5.
  const std::vector<std::array<int, 3>> expected = {
      {3, 132, rung_y(0)}, {4, 127, rung_y(2)}, {5, 156, rung_y(2)}, {5, 130, rung_y(4)},
      {6, 130, rung_y(5)}, {1, 94, rung_y(0)}};
  EXPECT_EQ(rungs(), expected);
  std::vector<uint32_t> drawn;
  std::vector<uint32_t> positions;
  for (const auto& [d, text, position] : texts)
    if (d == 0x0050DD3Eu) {
      drawn.push_back(text);
      positions.push_back(position);
    }
  const std::vector<uint32_t> expected_texts = {0x00691030u, 0x00692020u, 0x0050DD20u, 0x0050DD25u};
  EXPECT_EQ(drawn, expected_texts);
  const std::vector<uint32_t> expected_positions = {
      ((700u + 8) << 16) | 150, ((620u + 8) << 16) | 152, ((540u + 8) << 16) | 154, ((500u + 8) << 16) | 155};
  EXPECT_EQ(positions, expected_positions);
  // The marker frame around the figure, and every rung took palette slot 7.
  const std::vector<uint32_t> marker = made_from(0x0050F1BCu);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(sx16(mem_read16(marker[0] + 0x12)), 94 - 2);
  EXPECT_EQ(sx16(mem_read16(marker[0] + 0x16)), rung_y(0) - 2);
  EXPECT_EQ(mem_read32(marker[0] + 0x24), 0x001D0018u);
  EXPECT_EQ(mem_read16(marker[0] + 0x2A), 0x0202u);
  const std::vector<uint32_t> shown = list_members(LIST_B);
  EXPECT_NE(std::find(shown.begin(), shown.end(), marker[0]), shown.end());
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING), 1u);
  // The clean-up (2021h) and cull (3001h) processes run beside the screen.
  bool cleanup = false, culling = false;
  for (uint32_t p : active()) {
    cleanup |= mem_read16(p + 4) == 0x2021 && mem_read32(p + 0x1C) == 0x0041704Bu;
    culling |= mem_read16(p + 4) == 0x3001 && mem_read32(p + 0x1C) == 0x00417336u;
  }
  EXPECT_TRUE(cleanup);
  EXPECT_TRUE(culling);
  for (uint32_t o : made_from(RUNG_DESC)) {
    EXPECT_EQ(mem_read16(o + 0x28), 7u);
    EXPECT_EQ(mem_read16(o + 0x1C), 2u) << "created with flags 2";
  }
  EXPECT_EQ(acquired, (std::vector<uint32_t>{palette(3), palette(4), palette(5), palette(5), palette(6), palette(1)}))
      << "each rung's palette from its character's entry";
  // The ladder's title and scene, and the marker's colour cycle.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(std::get<0>(texts[0]), 0x0050DC04u);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "start_scene 50DC28"), calls.end());
  bool cycling = false;
  for (uint32_t p : active())
    cycling |= mem_read16(p + 4) == 0x3001 && mem_read32(p + 0x1C) == COLOUR_CYCLE && mem_read32(p + 0x0C) == 0x0050DD34u;
  EXPECT_TRUE(cycling) << "the marker's colours cycle";
  // Every text's push and pop kept 00524B58h (which loading the text style
  // changes): the processes started after the texts inherit it as it was.
  for (uint32_t p : active()) {
    if (mem_read32(p + 0x1C) == COLOUR_CYCLE || mem_read32(p + 0x1C) == 0x00417336u) {
      EXPECT_EQ(mem_read32(p + 0x10), 0x7E5A0058u) << hex_text(mem_read32(p + 0x1C));
    }
  }
  EXPECT_EQ(list_members(LIST_C).size(), 6u);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{18, 30}));
  std::vector<Sleep> expected_sleeps(32, Sleep{1, 0, 0});  // the wait before the climb
  expected_sleeps.push_back({64, 0, 0});
  expected_sleeps.push_back({10, 0, 0});
  EXPECT_EQ(sleeps, expected_sleeps);
  EXPECT_EQ(calls.back(), "clear_all_screens");

  // The figure climbs from the rung below the player's step to it.
  SetUp();
  harness_plant32(SINGLE_PLAYER_INDEX, 2);
  run_ebp(ROUND_START_FLOW);
  ASSERT_FALSE(rungs().empty());
  EXPECT_EQ(rungs().back(), (std::array<int, 3>{1, 94, rung_y(2)}));
  EXPECT_EQ(mem_read32(0x00524B50u), static_cast<uint32_t>(rung_y(1)));  // the y it was drawn at

  // Rung 8 (counted, not the character) takes its own text; two pairs of
  // the lowest pair byte (10h: pair 0) follow.
  SetUp();
  plant_list({2, 15, 15, 15, 15, 15, 15, 15, 3, 0x10, 0x10, 4, 5});
  run_ebp(ROUND_START_FLOW);
  drawn.clear();
  for (const auto& [d, text, position] : texts)
    if (d == 0x0050DD3Eu) drawn.push_back(text);
  EXPECT_EQ(drawn, (std::vector<uint32_t>{0x00691030u, 0x0050DCDCu, 0x00692090u, 0x006920A0u, 0x0050DD20u,
                                          0x0050DD25u}));
  const std::vector<std::array<int, 3>> expected8 = {{3, 132, rung_y(0)},  {4, 132, rung_y(8)},
                                                     {1, 127, rung_y(9)},  {2, 156, rung_y(9)},
                                                     {1, 127, rung_y(10)}, {2, 156, rung_y(10)},
                                                     {5, 130, rung_y(11)}, {6, 130, rung_y(12)},
                                                     {1, 94, rung_y(0)}};
  EXPECT_EQ(rungs(), expected8);
}

// Player 2 alone: its portrait number selects the character tables and is
// the figure's character.
TEST_F(LadderTest, PlayerTwoAloneSelectsTheTablesByItsPortrait) {
  harness_plant32(PLAYER1, 0);
  harness_plant32(PLAYER2, 1);
  harness_plant32(P2_PORTRAIT, 2);
  run_ebp(ROUND_START_FLOW);
  // The list {21h, 4, 5}: pair 1 -> 3 and 4, then 4 + 2 and 5 + 2, the figure 2.
  const std::vector<std::array<int, 3>> expected = {
      {3, 127, rung_y(0)}, {4, 156, rung_y(0)}, {6, 130, rung_y(1)}, {7, 130, rung_y(2)}, {2, 94, rung_y(0)}};
  EXPECT_EQ(rungs(), expected);
}

TEST_F(LadderTest, RungTwelveAndBelowTextOffsets) {
  // The style's first four dwords, which loading it puts into the engine
  // registers 00524B5Ch-00524B48h.
  for (uint32_t i = 0; i < 4; ++i) harness_plant32(0x0050DD3Eu + 4 * i, 0x5A5A0000u + i);
  // The text drawing leaves its colour offset in 00524B4Ch.
  harness_stub(CALL_ON_EBP_STACK, [this] {
    texts.push_back({loaded, r(EDI), mem_read32(SCRIPT_REG)});
    mem_write32(T4C, 0x00000077u);
    guest_push32(ebp_pop_value());
  });
  for (auto [rung, dy] : std::vector<std::pair<uint32_t, uint32_t>>{{12, 8}, {13, 17}, {0, 8}}) {
    texts.clear();
    mem_write32(SCRIPT_REG, rung);
    mem_write32(TEMP_48, 0x00AB0111u);
    mem_write32(T4C, 0x00CD0222u);
    set(EDI, 0x00693000u);
    run_ebp(DRAW_LADDER_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::get<0>(texts[0]), 0x0050DD3Eu);
    EXPECT_EQ(std::get<1>(texts[0]), 0x00693000u);
    EXPECT_EQ(std::get<2>(texts[0]), ((700 - 40 * rung + dy) << 16) | (150 + rung));
    EXPECT_EQ(mem_read32(SCRIPT_REG), rung);
    EXPECT_EQ(mem_read32(TEMP_48), 0x00AB0111u);
    EXPECT_EQ(mem_read32(T4C), 0x00CD0222u);
  }
}

TEST_F(LadderTest, HeldChecksCountWithoutReset) {
  const uint32_t p = r(ESI);
  mem_write16(p + 0x3E, 0);
  std::vector<bool> results;
  // Player 2 does not play: its buttons are not looked at.
  for (int i = 0; i < 70; ++i) {
    mem_write32(DRIVER + 0x10, 0xFFFFFFFFu);
    if (i % 3 == 0) hold(1, BUTTON << 2);
    if (i % 2 == 0) hold(0, static_cast<uint16_t>(0x200));
    const uint32_t esp = r(ESP);
    call(ATTACK_BUTTON_SKIP_TEST);
    EXPECT_EQ(r(ESP), esp);
    results.push_back(cf());
  }
  // Held on even i only: the 32nd held check is i = 62.
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(results[i], i >= 62 && i % 2 == 0) << i;
  }
  // Directions and the other inputs alone never count: only the attack buttons (3E0h).
  mem_write16(p + 0x3E, 0);
  hold(0, static_cast<uint16_t>(~0x3E0u));
  for (int i = 0; i < 40; ++i) call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_EQ(mem_read16(p + 0x3E), 0u);

  // Player 2 alone: player 1's buttons are not looked at, player 2's are
  // bits 5-9 of the high word.
  mem_write32(PLAYER1, 0);
  mem_write32(PLAYER2, 1);
  mem_write16(p + 0x3E, 30);
  mem_write32(DRIVER + 0x10, 0xFFFFFFFFu);
  hold(0, 0xFFFF);
  call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_FALSE(cf());
  EXPECT_EQ(mem_read16(p + 0x3E), 30u);
  mem_write32(DRIVER + 0x10, 0xFFFFFFFFu);
  hold(1, 0x200);
  call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_FALSE(cf());
  call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_TRUE(cf());
  EXPECT_EQ(mem_read16(p + 0x3E), 32u);
  // Player 2's directions and other inputs alone never count either; bit 5,
  // its lowest attack button, does.
  mem_write16(p + 0x3E, 0);
  mem_write32(DRIVER + 0x10, 0xFFFFFFFFu);
  hold(1, static_cast<uint16_t>(~0x3E0u));
  for (int i = 0; i < 40; ++i) call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_EQ(mem_read16(p + 0x3E), 0u);
  hold(1, BUTTON);
  call(ATTACK_BUTTON_SKIP_TEST);
  EXPECT_EQ(mem_read16(p + 0x3E), 1u);
}

TEST_F(LadderTest, HeldButtonsSkipFromTheIntroAndFromTheWait) {
  // Mode, the sleep at which the button is first held (0: from the start;
  // 50: the first tick of the intro's scroll down, after its 16 and 48
  // ticks), and the single ticks slept before the skip.
  for (auto [mode, held_from, single_ticks] : std::vector<std::tuple<uint8_t, size_t, int>>{
           {0, 0, 32}, {1, 0, 32}, {0, 50, 48 + 32}}) {
    SCOPED_TRACE(testing::Message() << int(mode) << " " << held_from);
    SetUp();
    harness_plant8(MODE_NUMBER, mode);
    harness_plant32(SINGLE_PLAYER_INDEX, 3);
    harness_plant16(LADDER_SCROLL_LIMIT, 300);  // the view still moves when the skip comes
    // The count starts over with each screen, whatever the flow's record held:
    // here a count with a high byte left from an earlier use of the record.
    harness_plant16(r(ESI) + 0x3E, 0x0514);
    if (held_from == 0) hold(0, BUTTON);
    on_sleep = [this, held_from = held_from] {
      if (sleeps.size() == held_from) hold(0, BUTTON);
    };
    run_ebp(ROUND_START_FLOW);  // the EBP stack is checked there
    std::vector<Sleep> expected;
    if (mode == 0) expected.push_back({16, 0, 0});
    for (int i = 0; i < single_ticks; ++i) expected.push_back({1, 0, 0});
    expected.push_back({10, 0, 0});
    EXPECT_EQ(sleeps, expected);
    EXPECT_EQ(sounds, (std::vector<uint32_t>{18, 30}));
    EXPECT_EQ(mem_read32(SCROLL_VELOCITY), 0u);
    const std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"kill_transient", "fade", "clear_all_screens"}));
    TearDown();
  }
}

TEST_F(LadderTest, IntroScrollStopsAtTheLimit) {
  mem_write16(SCROLL_Y_WORD, 6);
  harness_plant16(LADDER_SCROLL_LIMIT, 40);
  run_ebp(LADDER_INTRO_SCROLL);
  // 16, 48 single ticks, then 1.5625 pixels per tick from 6 to 40: 22 ticks.
  ASSERT_EQ(sleeps.size(), 1u + 48 + 22);
  EXPECT_EQ(sleeps[0].ticks, 16u);
  for (size_t i = 1; i < sleeps.size(); ++i) EXPECT_EQ(sleeps[i].ticks, 1u) << i;
  EXPECT_EQ(mem_read16(SCROLL_Y_WORD), 40u);
  EXPECT_EQ(mem_read32(SCROLL_VELOCITY), 0u);
  // Past the limit by more than a pixel (9.125 for 8): the view is put on it.
  sleeps.clear();
  mem_write32(SCROLL_Y, 6u << 16);
  harness_plant16(LADDER_SCROLL_LIMIT, 8);
  run_ebp(LADDER_INTRO_SCROLL);
  EXPECT_EQ(sleeps.size(), 1u + 48 + 2);
  EXPECT_EQ(mem_read16(SCROLL_Y_WORD), 8u);
  EXPECT_EQ(mem_read32(SCROLL_VELOCITY), 0u);
  // From 250 to 300, across a byte of the word: 32 ticks.
  sleeps.clear();
  mem_write32(SCROLL_Y, 250u << 16);
  harness_plant16(LADDER_SCROLL_LIMIT, 300);
  run_ebp(LADDER_INTRO_SCROLL);
  EXPECT_EQ(sleeps.size(), 1u + 48 + 32);
  EXPECT_EQ(mem_read16(SCROLL_Y_WORD), 300u);
  // A limit of 511 passed into the next byte of the word (512.5 after 8
  // ticks from 500): the whole word is put on the limit.
  sleeps.clear();
  mem_write32(SCROLL_Y, 500u << 16);
  harness_plant16(LADDER_SCROLL_LIMIT, 511);
  run_ebp(LADDER_INTRO_SCROLL);
  EXPECT_EQ(sleeps.size(), 1u + 48 + 8);
  EXPECT_EQ(mem_read16(SCROLL_Y_WORD), 511u);
  // The view word and the limit are compared as unsigned dwords: a view of
  // -2 after its first tick (from -3) is not below 40, so it is put on 40 at once.
  sleeps.clear();
  mem_write32(SCROLL_Y, 0xFFFD0000u);
  harness_plant16(LADDER_SCROLL_LIMIT, 40);
  run_ebp(LADDER_INTRO_SCROLL);
  EXPECT_EQ(sleeps.size(), 1u + 48 + 1);
  EXPECT_EQ(mem_read16(SCROLL_Y_WORD), 40u);
}

TEST_F(LadderTest, ClimbToTheRungWithTheView) {
  const uint32_t figure = mem_read32(OBJECT_FREE_LIST);
  mem_write32(OBJECT_FREE_LIST, mem_read32(figure));
  const uint32_t marker = mem_read32(OBJECT_FREE_LIST);
  mem_write32(OBJECT_FREE_LIST, mem_read32(marker));
  list_insert(LIST_B, figure);
  list_insert(LIST_B, marker);
  mem_write32(figure + 0x14, 300u << 16);
  mem_write32(marker + 0x14, 298u << 16);
  mem_write16(SCROLL_Y_WORD, 280);
  mem_write32(SCRIPT_REG, figure);
  set(EDI, marker);
  mem_write32(AUX_REG_5C, 3);  // rung 3: y 580 - 40 * 3 ... from the table: 700 - 120
  harness_plant16(RUNG_POSITIONS + 12 + 2, 200);
  std::vector<int> gaps;  // the marker keeps 2 pixels above the figure while they climb
  on_sleep = [&] { gaps.push_back(sx16(mem_read16(figure + 0x16)) - sx16(mem_read16(marker + 0x16))); };
  run_ebp(SCROLL_TO_RUNG);
  EXPECT_EQ(gaps, std::vector<int>(64, 2));
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  on_sleep = nullptr;
  EXPECT_EQ(mem_read16(figure + 0x16), 200u);
  EXPECT_EQ(mem_read16(marker + 0x16), 198u);
  EXPECT_EQ(mem_read32(figure + 0x0C), 0u);
  EXPECT_EQ(mem_read32(marker + 0x0C), 0u);
  EXPECT_EQ(mem_read32(SCROLL_VELOCITY), 0u);
  // 100 pixels at 1.5625: 64 ticks; the view moves once the figure is within 50.
  EXPECT_EQ(sleeps.size(), 64u);
  // 63 ticks of the view moving: 280 - 98.4375.
  EXPECT_EQ(static_cast<int16_t>(mem_read16(SCROLL_Y_WORD)), 181);
  // The view follows from the first check at which the figure is at most 50
  // pixels below its top (the figure 298 after one tick, 296 after two),
  // also from one pixel above it: 100 pixels from 300 to 200, the view
  // moving from the tick after that check on.
  for (auto [view, moving_ticks] : std::vector<std::pair<int, int>>{{247, 62}, {248, 63}, {297, 63}, {299, 63}}) {
    SCOPED_TRACE(view);
    sleeps.clear();
    mem_write32(figure + 0x14, 300u << 16);
    mem_write32(marker + 0x14, 298u << 16);
    mem_write32(SCROLL_Y, static_cast<uint32_t>(view) << 16);
    mem_write32(SCROLL_VELOCITY, 0);
    mem_write32(AUX_REG_5C, 3);
    mem_write32(SCRIPT_REG, figure);
    set(EDI, marker);
    run_ebp(SCROLL_TO_RUNG);
    EXPECT_EQ(sleeps.size(), 64u);
    const double expected = view - 1.5625 * moving_ticks;
    EXPECT_EQ(static_cast<int16_t>(mem_read16(SCROLL_Y_WORD)), static_cast<int>(std::floor(expected)));
  }
  // Rung 0: nothing moves.
  sleeps.clear();
  mem_write32(AUX_REG_5C, 0);
  run_ebp(SCROLL_TO_RUNG);
  EXPECT_TRUE(sleeps.empty());

  // The view at the top: once its word is not above 0 (-1 after the first
  // tick here), its position, fraction and speed are held at 0.
  sleeps.clear();
  mem_write32(figure + 0x14, 40u << 16);
  mem_write32(marker + 0x14, 38u << 16);
  mem_write32(SCROLL_Y, 0x00008000u);
  mem_write32(SCROLL_VELOCITY, 0xFFFF0000u);
  harness_plant16(RUNG_POSITIONS + 8 + 2, 20);
  mem_write32(AUX_REG_5C, 2);
  mem_write32(SCRIPT_REG, figure);
  set(EDI, marker);
  std::vector<uint32_t> views;  // the view after each tick's move
  on_sleep = [&] { views.push_back(mem_read32(SCROLL_Y)); };
  run_ebp(SCROLL_TO_RUNG);
  ASSERT_EQ(views.size(), 13u);
  EXPECT_EQ(views[0], 0xFFFF8000u);
  EXPECT_EQ(std::vector<uint32_t>(views.begin() + 1, views.end()), std::vector<uint32_t>(12, 0u)) << "held at 0";
  EXPECT_EQ(mem_read32(SCROLL_Y), 0u);
  EXPECT_EQ(mem_read32(SCROLL_VELOCITY), 0u);
  EXPECT_EQ(mem_read16(figure + 0x16), 20u);
  EXPECT_EQ(mem_read16(marker + 0x16), 18u);
  EXPECT_EQ(sleeps.size(), 13u);  // 20 pixels at 1.5625

  // The view word at 1 is still above 0: it moves once more, then is held.
  sleeps.clear();
  views.clear();
  mem_write32(figure + 0x14, 40u << 16);
  mem_write32(marker + 0x14, 38u << 16);
  mem_write32(SCROLL_Y, 1u << 16);
  mem_write32(SCROLL_VELOCITY, 0);
  mem_write32(AUX_REG_5C, 2);
  mem_write32(SCRIPT_REG, figure);
  set(EDI, marker);
  on_sleep = [&] { views.push_back(mem_read32(SCROLL_Y)); };
  run_ebp(SCROLL_TO_RUNG);
  ASSERT_EQ(views.size(), 13u);
  EXPECT_EQ(views[0], 1u << 16);
  EXPECT_EQ(views[1], 0xFFFF7000u);  // 1 - 1.5625
  EXPECT_EQ(std::vector<uint32_t>(views.begin() + 2, views.end()), std::vector<uint32_t>(11, 0u));

  // A climb that passes its rung within the last tick ends on the rung's y,
  // whole: from 299.39 to 256, the figure stops at 255.64; from 300 to 258,
  // the marker stops at 255.81.
  on_sleep = nullptr;
  struct Climb {
    uint16_t y;
    uint32_t from;  // the figure's y, 16.16; the marker 2 above
  };
  for (const Climb& c : {Climb{256, 299u << 16 | 0x6400u}, Climb{258, 300u << 16}}) {
    const uint16_t y = c.y;
    SCOPED_TRACE(y);
    mem_write32(figure + 0x14, c.from);
    mem_write32(marker + 0x14, c.from - (2u << 16));
    mem_write32(SCROLL_Y, 280u << 16);
    harness_plant16(RUNG_POSITIONS + 4 + 2, y);
    mem_write32(AUX_REG_5C, 1);
    mem_write32(SCRIPT_REG, figure);
    set(EDI, marker);
    run_ebp(SCROLL_TO_RUNG);
    EXPECT_EQ(mem_read16(figure + 0x16), y);
    EXPECT_EQ(mem_read16(marker + 0x16), y - 2);
  }
  // The figure's y and the rung's y are compared as unsigned dwords: a rung
  // y word of -10 (FFFFFFF6h) is not below a figure at 20, so the climb
  // ends after its first tick, both put on the rung.
  sleeps.clear();
  mem_write32(figure + 0x14, 20u << 16);
  mem_write32(marker + 0x14, 18u << 16);
  mem_write32(SCROLL_Y, 280u << 16);
  harness_plant16(RUNG_POSITIONS + 4 + 2, 0xFFF6u);
  mem_write32(AUX_REG_5C, 1);
  mem_write32(SCRIPT_REG, figure);
  set(EDI, marker);
  run_ebp(SCROLL_TO_RUNG);
  EXPECT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(mem_read16(figure + 0x16), 0xFFF6u);
  EXPECT_EQ(mem_read16(marker + 0x16), 0xFFF4u);
}

// The cull process of the ladder screen: cull, sleep 8, for ever.
TEST_F(LadderTest, CullProcessCullsEveryEightTicks) {
  calls.clear();
  on_sleep = [this] {
    calls.push_back("sleep");
    if (sleeps.size() == 3) mem_write32(r(ESP), HARNESS_SENTINEL_EIP);  // three rounds, then stop
  };
  ASSERT_TRUE(harness_run(0x00417336u, HARNESS_SENTINEL_EIP, 100000));
  EXPECT_EQ(calls, (std::vector<std::string>{"cull", "sleep", "cull", "sleep", "cull", "sleep"}));
  EXPECT_EQ(sleeps, (std::vector<Sleep>{{8, 0, 0}, {8, 0, 0}, {8, 0, 0}}));
}

// Every 2 ticks the clean-up process deletes the objects of list C whose
// bottom edge (y + height) is at or above the scroll word, compared as signed
// words; the next object is taken before the deletion.
TEST_F(LadderTest, CleanupDeletesWhatScrolledOut) {
  constexpr uint32_t OBJECT_DELETE_C = 0x00419F7Au;
  struct Obj {
    int16_t y;
    uint16_t height;
    bool deleted;
  };
  struct Case {
    int16_t scroll;
    std::vector<Obj> objects;
  };
  const Case cases[] = {
      // On the edge, one below it, a negative y, far below, a sum past 7FFFh,
      // and a height past a byte that reaches below the edge.
      {100, {{90, 10, true}, {90, 11, false}, {-30, 20, true}, {200, 5, false}, {32752, 32, true}, {-200, 301, false}}},
      {-5, {{-10, 5, true}, {-10, 10, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll);
    SetUp();
    std::vector<uint32_t> objects, expected, deleted;
    for (const Obj& d : c.objects) {
      const uint32_t o = mem_read32(OBJECT_FREE_LIST);
      mem_write32(OBJECT_FREE_LIST, mem_read32(o));
      for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(o + i, 0);
      mem_write16(o + 0x16, static_cast<uint16_t>(d.y));
      mem_write16(o + 0x24, 0x7777);
      mem_write16(o + 0x26, d.height);
      objects.push_back(o);
      if (d.deleted) expected.push_back(o);
    }
    for (size_t i = 0; i < objects.size(); ++i) mem_write32(objects[i], i + 1 < objects.size() ? objects[i + 1] : 0);
    mem_write32(LIST_C, objects[0]);
    mem_write16(SCROLL_Y_WORD, static_cast<uint16_t>(c.scroll));
    harness_stub(OBJECT_DELETE_C, [&] {
      deleted.push_back(r(EAX));
      mem_write32(r(EAX), 0);  // the freed record's link no longer leads on
    });
    on_sleep = [this] {
      if (sleeps.size() == 2) mem_write32(r(ESP), HARNESS_SENTINEL_EIP);  // one walk, then stop
    };
    ASSERT_TRUE(harness_run(0x0041704Bu, HARNESS_SENTINEL_EIP, 100000));
    EXPECT_EQ(deleted, expected);
    EXPECT_EQ(sleeps, (std::vector<Sleep>{{2, 0, 0}, {2, 0, 0}}));
    TearDown();
  }
}

TEST_F(LadderTest, FullSlotTableAtARungDies) {
  harness_stub(PALETTE_ACQUIRE, [] { harness_set_flags(0x40); });
  mem_write32(TEMP_48, 2);
  EXPECT_EXIT(harness_call(DRAW_RUNG_IMAGE), testing::ExitedWithCode(1), "trap at 004172D8: no free palette slot");
}

// ---- Selection screen ----------------------------------------------------------------------------

class SelectScreenTest : public PrefightTest {
 protected:
  void SetUp() override {
    PrefightTest::SetUp();
    plant_selection_data();
    harness_plant32(PLAYER1, 1);
    harness_plant32(PLAYER2, 1);
  }
  uint32_t start_flow() {
    flow = create(FLOW_START, 0x7000);
    return flow;
  }
  bool done() const { return done_tick >= 0; }
  uint32_t flow = 0;
};

TEST_F(SelectScreenTest, NoChoiceEndsAfter960TicksOnTheCursors) {
  harness_plant16(0x00544468u, 0x1234);  // backdrop colour
  harness_plant8(0x00544480u, 1);
  harness_plant8(0x0054447Eu, 1);
  harness_plant8(engine::GAME_RUNNING, 1);
  // The bytes after those the screen clears or sets keep their values.
  const std::vector<std::pair<uint32_t, uint8_t>> beside = {
      {0x0054447Fu, 0x21}, {0x00544481u, 0x22}, {engine::GAME_RUNNING + 1, 0x23}, {GAME_MODE + 1, 0x24}};
  for (const auto& [a, v] : beside) harness_plant8(a, v);
  // The portraits take the records on either side of 00550000h.
  mem_write32(OBJECT_FREE_LIST, OBJECT_POOL + 312 * OBJECT_SIZE);
  start_flow();
  // The flow's record still names an object of its previous owner at +2Ch:
  // the screen ends its own portrait chain only.
  constexpr uint32_t STALE = 0x00695000u;
  mem_write32(flow + 0x2C, STALE);
  harness_plant32(STALE + 4, 0x00695100u);
  run_passes(1200, [this] { return done(); });
  ASSERT_TRUE(done());
  EXPECT_EQ(mem_read32(STALE + 4), 0x00695100u);
  EXPECT_EQ(mem_read8(engine::GAME_RUNNING), 0u);
  for (const auto& [a, v] : beside) EXPECT_EQ(mem_read8(a), v) << hex_text(a);
  // 320 looks 3 ticks apart from the first pass, no wait of 28 after the
  // last one, then 8 ticks after the fade.
  EXPECT_EQ(in_game_tick, 1 + 960);
  EXPECT_EQ(done_tick, 1 + 960 + 8);
  EXPECT_EQ(done_ebp, flow + 0xAC) << "returned through its EBP stack";
  EXPECT_EQ(mem_read32(PLAYER1), 1u);
  EXPECT_EQ(mem_read32(PLAYER2), 1u);
  EXPECT_EQ(mem_read32(P1_PORTRAIT), 1u);
  EXPECT_EQ(mem_read32(P2_PORTRAIT), 5u);
  EXPECT_EQ(increments, std::vector<uint32_t>{24});
  EXPECT_EQ(mem_read8(GAME_MODE), 13u);
  // The portraits: seven objects chained from the screen process's +44h,
  // moved to list B with the title.
  const std::vector<uint32_t> shown = made_from(0x0050DDECu);
  ASSERT_EQ(shown.size(), 7u);
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(mem_read32(shown[n] + 4), n < 6 ? shown[n + 1] : 0u);
    EXPECT_EQ(mem_read16(shown[n] + 0x2A), 0x0808u);
    EXPECT_EQ(mem_read16(shown[n] + 0x1C), 0x4002u);
  }
  EXPECT_EQ(mem_read32(flow + 0x44), shown[0]);
  // Each portrait shows its table entry's image and palette at the entry's
  // place, and the chain stands on list B.
  const std::vector<uint32_t> on_b = list_members(LIST_B), on_c = list_members(LIST_C);
  EXPECT_EQ(std::find(on_c.begin(), on_c.end(), shown[0]), on_c.end()) << "list C gave them up";
  for (uint32_t o : on_c) {
    EXPECT_GE(o, OBJECT_POOL) << "list C ends in a record";
    EXPECT_LT(o, OBJECT_POOL + POOL_RECORDS * OBJECT_SIZE) << "list C ends in a record";
  }
  bool screen_process = false;
  for (uint32_t p : active()) screen_process |= mem_read16(p + 4) == 0x3001 && mem_read32(p + 0x1C) == SELECT_SCREEN_PROCESS;
  EXPECT_TRUE(screen_process);
  for (int n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(mem_read32(shown[n] + 0x2C), image(n));
    EXPECT_EQ(sx16(mem_read16(shown[n] + 0x12)), 20 + 40 * n);
    EXPECT_EQ(sx16(mem_read16(shown[n] + 0x16)), 30 + n);
    EXPECT_NE(std::find(on_b.begin(), on_b.end(), shown[n]), on_b.end());
    bool paletted = false;
    for (const auto& [t, o, pal] : palettes) paletted |= o == shown[n] && pal == palette(n);
    EXPECT_TRUE(paletted);
  }
  // The screen's set-up: the selection scene, its music and title, a black
  // backdrop and both bytes cleared.
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 7),
            (std::vector<std::string>{"clear_all_screens", "reset_round_processes", "players_reset_move_tables",
                                      "sound_stop_all", "start_scene 5008CC", "cull", "clip_window_full_width"}));
  ASSERT_GE(sounds.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(sounds.begin(), sounds.begin() + 3), (std::vector<uint32_t>{129, 128, 1}));
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(std::get<0>(texts[0]), 0x0050DDFCu);
  EXPECT_EQ(mem_read16(0x00544468u), 0u);
  EXPECT_EQ(mem_read8(0x00544480u), 0u);
  EXPECT_EQ(mem_read8(0x0054447Eu), 0u);
  // Each player's cursor cycles its own colours; the count display runs.
  std::vector<uint32_t> cycled;
  bool count_display = false;
  for (uint32_t p : active()) {
    if (mem_read16(p + 4) == 0x3001 && mem_read32(p + 0x1C) == COLOUR_CYCLE) cycled.push_back(mem_read32(p + 0x0C));
    count_display |= mem_read16(p + 4) == 0x2010;
  }
  std::sort(cycled.begin(), cycled.end());
  EXPECT_EQ(cycled, (std::vector<uint32_t>{0x0050DE28u, 0x0050DE32u}));
  EXPECT_TRUE(count_display);
  // The fighter displays started with their scripts.
  ASSERT_EQ(displays.size(), 2u);
  std::sort(displays.begin(), displays.end());
  EXPECT_EQ(std::get<0>(displays[0]), 1u);
  EXPECT_EQ(std::get<1>(displays[0]), 32u);
  EXPECT_EQ(std::get<0>(displays[1]), 2u);
  EXPECT_EQ(std::get<1>(displays[1]), 284u);
  const std::vector<std::string> tail(calls.end() - 5, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"players_in_game", "delete_objects_by_tag 3008", "kill_transient",
                                            "fade", "clear_screens_and_pause"}));
}

TEST_F(SelectScreenTest, OnePlayerOrTheSamePortrait) {
  // Player 2 out: only player 1 plays, no counter.
  harness_plant32(PLAYER2, 0);
  start_flow();
  run_passes(1200, [this] { return done(); });
  EXPECT_EQ(mem_read32(PLAYER1), 1u);
  EXPECT_EQ(mem_read32(PLAYER2), 0u);
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P2_PORTRAIT)), -1);
  EXPECT_TRUE(increments.empty());

  // Player 1 neither plays nor chooses (+0 = 2): no selection, and at the
  // end it is out.
  SetUp();
  harness_plant32(PLAYER1, 2);
  start_flow();
  run_passes(1200, [this] { return done(); });
  EXPECT_EQ(mem_read32(PLAYER1), 0u);
  EXPECT_EQ(mem_read32(PLAYER2), 1u);
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_PORTRAIT)), -1);
  EXPECT_TRUE(increments.empty());

  // Both on one portrait: counter 23.
  SetUp();
  start_flow();
  before_pass = [this] {
    if (tick == 500) mem_write32(P2_PORTRAIT, mem_read32(P1_PORTRAIT));
  };
  run_passes(1200, [this] { return done(); });
  EXPECT_EQ(increments, std::vector<uint32_t>{23});

  // Portrait 0 is a choice: both play.
  SetUp();
  start_flow();
  before_pass = [this] {
    if (tick == 500) {
      mem_write32(P1_PORTRAIT, 0);
      mem_write32(P2_PORTRAIT, 0);
    }
  };
  run_passes(1200, [this] { return done(); });
  EXPECT_EQ(mem_read32(PLAYER1), 1u);
  EXPECT_EQ(mem_read32(PLAYER2), 1u);
  EXPECT_EQ(increments, std::vector<uint32_t>{23});
}

TEST_F(SelectScreenTest, EndComes28TicksAfterBothChoices) {
  start_flow();
  int gone = -1;
  before_pass = [&] {
    if (tick == 20) hold(0, BUTTON);
    if (tick == 25) hold(1, BUTTON);
  };
  run_passes(1200, [&] {
    if (gone < 0 && tick > 20 && !find_id(0x6000) && !find_id(0x6001)) gone = tick;
    return in_game_tick >= 0;
  });
  ASSERT_GT(gone, 0);
  // The flow looks every 3 ticks (passes 4, 7, ...), after the processes in
  // the pass, and ends its wait 28 ticks after the first look that finds none.
  int look = gone + 1;
  while (look % 3 != 1) ++look;
  EXPECT_EQ(in_game_tick, look + 28);
  EXPECT_EQ(mem_read32(PLAYER1), 1u);
  EXPECT_EQ(mem_read32(PLAYER2), 1u);
  // After the fade the screen is cleared 8 ticks later, and the flow returns.
  run_passes(20, [this] { return done(); });
  EXPECT_EQ(done_tick, in_game_tick + 8);
}

TEST_F(SelectScreenTest, JoinRestartsTheWaitAndStartsTheJoiner) {
  harness_plant32(PLAYER2, 0);
  start_flow();
  run_passes(100, [] { return false; });
  EXPECT_EQ(find_id(0x6001), 0u);
  // Player 1 moved onto portrait 5: the joiner starts on 4.
  mem_write32(P1_PORTRAIT, 5);
  const uint32_t joiner = create(JOIN_START, 0x4444);
  run_passes(3, [] { return false; });
  EXPECT_EQ(mem_read32(PLAYER2), 3u);
  EXPECT_NE(find_id(0x6001), 0u);
  EXPECT_EQ(mem_read32(P2_PORTRAIT), 4u);
  bool joiner_alive = false;
  for (uint32_t p : active()) joiner_alive |= p == joiner && mem_read16(p + 4) == 0x4444;
  EXPECT_FALSE(joiner_alive);
  EXPECT_EQ(find_id(0x6000) != 0, true) << "player 1's selection goes on";
  run_passes(1500, [this] { return done(); });
  ASSERT_TRUE(done());
  EXPECT_GE(done_tick, 100 + 960);
  EXPECT_EQ(done_ebp, flow + 0xAC);
  EXPECT_EQ(mem_read32(PLAYER2), 1u);
  EXPECT_EQ(increments, std::vector<uint32_t>{24});
}

TEST_F(SelectScreenTest, JoinWithoutTheScreenOnlyEndsTheCaller) {
  const uint32_t before = free_count();
  const uint32_t t44 = mem_read32(T44);
  create(JOIN_START, 0x4444);
  run_passes(2, [] { return false; });
  EXPECT_EQ(mem_read32(T44), t44);  // no record to read the restart's value from
  EXPECT_EQ(mem_read32(PLAYER2) & 0xFF, 3u);
  EXPECT_EQ(free_count(), before);
  EXPECT_TRUE(active().empty());
}

TEST_F(SelectScreenTest, StartingCursorAvoidsTheOtherChoice) {
  struct Case {
    int player;
    int32_t other;
    uint32_t start;
  };
  for (const Case& c : std::vector<Case>{{1, -1, 1}, {1, 1, 2}, {1, 5, 1}, {2, 5, 4}, {2, 1, 5}, {2, -1, 5}}) {
    SCOPED_TRACE(::testing::Message() << c.player << " " << c.other);
    SetUp();
    mem_write32(c.player == 1 ? P2_PORTRAIT : P1_PORTRAIT, static_cast<uint32_t>(c.other));
    // Portrait 5 at the right edge (x above 255); the rectangles start left of the origin.
    mem_write16(SELECT_POSITIONS + 8 * 5, 290);
    for (int i = 0; i < 4; ++i) mem_write16(CURSOR_PARTS + 8 * i + 4, static_cast<uint16_t>(i - 2));
    // The parts on either side of 00550000h: records 313 to 317.
    mem_write32(OBJECT_FREE_LIST, OBJECT_POOL + 313 * OBJECT_SIZE);
    const uint32_t p = start_selection(c.player, false);
    run_passes(1, [] { return false; });
    EXPECT_EQ(mem_read32(c.player == 1 ? P1_PORTRAIT : P2_PORTRAIT), c.start);
    // The cursor: four rectangles around the portrait and the marker.
    std::vector<uint32_t> parts;
    for (uint32_t o = mem_read32(p + 0x50); o != 0 && parts.size() < 10; o = mem_read32(o + 4)) parts.push_back(o);
    ASSERT_EQ(parts.size(), 5u);
    const int x0 = (c.start == 5 ? 290 : 20 + 40 * static_cast<int>(c.start)) - 3,
              y0 = 30 + static_cast<int>(c.start) - 3;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(sx16(mem_read16(parts[i] + 0x12)), x0 + i - 2);
      EXPECT_EQ(sx16(mem_read16(parts[i] + 0x16)), y0 - i);
      EXPECT_EQ(mem_read16(parts[i] + 0x24), 10u + i);
      EXPECT_EQ(mem_read16(parts[i] + 0x2A), c.player == 1 ? 0x0101u : 0x0202u);
      EXPECT_EQ(mem_read16(parts[i] + 0x1C), 0x400Cu);
      EXPECT_EQ(mem_read16(parts[i] + 0x26), 20u + i);
    }
    for (uint32_t q : parts) EXPECT_EQ(mem_read16(q + 0x1A), 1u) << "priority 1";
    EXPECT_EQ(made_from(CURSOR_DESC), parts) << "every part from the cursor's description";
    EXPECT_EQ(mem_read16(parts[4] + 0x1C), 0x4008u);
    EXPECT_EQ(mem_read16(parts[4] + 0x2A), c.player == 1 ? 0x0101u : 0x0202u);
    EXPECT_EQ(mem_read32(parts[4] + 0x2C), c.player == 1 ? 0x0051E018u : 0x0051E024u);
    EXPECT_EQ(sx16(mem_read16(parts[4] + 0x16)), y0 - 3 + (c.player == 1 ? 12 : 39));
    EXPECT_EQ(sx16(mem_read16(parts[4] + 0x12)), x0 + 1 - 27);
    EXPECT_EQ(list_members(LIST_B).size(), 5u);
    // The process's own fields: both halves of the button word it reads, the
    // two portrait dwords and its colour-cycling process.
    const uint32_t buttons = DRIVER + (c.player == 1 ? 0x10 : 0x12);
    EXPECT_EQ(mem_read32(p + 0x24), buttons);
    EXPECT_EQ(mem_read32(p + 0x28), buttons);
    EXPECT_EQ(mem_read32(p + 0x20), c.player == 1 ? P1_PORTRAIT : P2_PORTRAIT);
    EXPECT_EQ(mem_read32(p + 0x30), c.player == 1 ? P2_PORTRAIT : P1_PORTRAIT);
    uint32_t cycling = 0;
    for (uint32_t q : active())
      if (mem_read32(q + 0x1C) == COLOUR_CYCLE) cycling = q;
    EXPECT_NE(cycling, 0u);
    EXPECT_EQ(mem_read32(p + 0x48), cycling);
    TearDown();
  }
}

// ---- Cursor ---------------------------------------------------------------------------------

class SelectCursorTest : public SelectScreenTest {
 protected:
  // Starts player `player`'s selection with the 7000h screen and runs its set-up pass.
  uint32_t begin(int player, int32_t portrait = -1) {
    process = start_selection(player);
    run_passes(1, [] { return false; });
    if (portrait >= 0) mem_write32(player == 1 ? P1_PORTRAIT : P2_PORTRAIT, static_cast<uint32_t>(portrait));
    // The record's +44h and the shared scratch dwords hold what others left there.
    mem_write32(process + 0x44, 0x00070000u);
    mem_write32(0x00524B68u, 0x5A5A0000u);
    mem_write32(0x00524B6Cu, 0xA5A50000u);
    return process;
  }
  // Holds `bits` for `ticks` passes and returns the portraits after each move.
  std::vector<uint32_t> move(int player, uint16_t bits, int ticks) {
    std::vector<uint32_t> seen;
    const uint32_t dword = player == 1 ? P1_PORTRAIT : P2_PORTRAIT;
    hold(player - 1, bits);
    for (int i = 0; i < ticks; ++i) {
      const uint32_t before = mem_read32(dword);
      run_passes(1, [] { return false; });
      if (mem_read32(dword) != before) seen.push_back(mem_read32(dword));
    }
    hold(player - 1, 0);
    run_passes(13, [] { return false; });  // the repeat delay runs out
    return seen;
  }
  uint32_t process = 0;
};

TEST_F(SelectCursorTest, MovesAroundTheSevenPortraits) {
  struct Case {
    int32_t from;
    uint16_t bits;
    uint32_t to;
  };
  const std::vector<Case> cases = {{4, UP, 5}, {3, UP, 2},   {0, LEFT, 6}, {6, RIGHT, 0}, {5, LEFT, 1},
                                   {1, RIGHT, 5}, {5, DOWN, 4}, {2, DOWN, 3}, {3, LEFT, 2}, {2, RIGHT, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.bits);
    SetUp();
    begin(1, c.from);
    // Every part of the cursor (four rectangles and the marker) moves by the
    // two portraits' x and y differences.
    std::vector<std::pair<uint32_t, std::pair<int, int>>> built;
    for (uint32_t o = mem_read32(process + 0x50); o != 0 && built.size() < 10; o = mem_read32(o + 4))
      built.push_back({o, {sx16(mem_read16(o + 0x12)), sx16(mem_read16(o + 0x16))}});
    ASSERT_EQ(built.size(), 5u);
    EXPECT_EQ(move(1, c.bits, 1), std::vector<uint32_t>{c.to});
    const int dx = 40 * (static_cast<int>(c.to) - c.from), dy = static_cast<int>(c.to) - c.from;
    for (const auto& [part, at] : built) {
      EXPECT_EQ(sx16(mem_read16(part + 0x12)), at.first + dx) << std::hex << part;
      EXPECT_EQ(sx16(mem_read16(part + 0x16)), at.second + dy) << std::hex << part;
    }
    TearDown();
  }
  // Across the screen and back: the parts' x is above 255 on the right.
  SetUp();
  begin(1, 0);
  std::vector<std::pair<uint32_t, int>> built;
  for (uint32_t o = mem_read32(process + 0x50); o != 0 && built.size() < 10; o = mem_read32(o + 4))
    built.push_back({o, sx16(mem_read16(o + 0x12))});
  EXPECT_EQ(move(1, LEFT, 1), std::vector<uint32_t>{6});
  ASSERT_FALSE(built.empty());
  EXPECT_GT(sx16(mem_read16(built[0].first + 0x12)), 255);
  EXPECT_EQ(move(1, RIGHT, 1), std::vector<uint32_t>{0});
  for (const auto& [part, x] : built) EXPECT_EQ(sx16(mem_read16(part + 0x12)), x) << std::hex << part;
}

TEST_F(SelectCursorTest, BlockedDirectionsAndUpWithDown) {
  begin(1, 3);
  harness_plant8(BLOCKED + 2, 3);  // up is blocked on portrait 3
  EXPECT_TRUE(move(1, UP, 3).empty());
  EXPECT_EQ(move(1, UP | DOWN, 1), std::vector<uint32_t>{4});
  harness_plant8(BLOCKED + 15 + 4, 4);  // right is blocked on portrait 4
  EXPECT_TRUE(move(1, RIGHT, 3).empty());
  EXPECT_EQ(move(1, LEFT, 1), std::vector<uint32_t>{3});
  // A list is its five bytes from the first one: the byte after it blocks nothing.
  const std::pair<uint16_t, uint32_t> from[4] = {{UP, 3}, {DOWN, 2}, {LEFT, 3}, {RIGHT, 2}};
  for (uint32_t d = 0; d < 4; ++d)
    for (uint32_t at : {0u, 5u}) {
      SCOPED_TRACE(::testing::Message() << "list " << d << " byte " << at);
      block_nothing();
      harness_plant8(BLOCKED + 5 * d + at, static_cast<uint8_t>(from[d].second));
      mem_write32(P1_PORTRAIT, from[d].second);
      EXPECT_EQ(move(1, from[d].first, 1).empty(), at == 0);
    }
}

TEST_F(SelectCursorTest, OneMovePerTwelveHeldTicks) {
  begin(1, 1);
  effects.clear();
  std::vector<int> at;
  const uint32_t before = effects.size();
  hold(0, RIGHT);
  std::vector<uint32_t> seen;
  for (int i = 0; i < 40; ++i) {
    const uint32_t p = mem_read32(P1_PORTRAIT);
    run_passes(1, [] { return false; });
    if (mem_read32(P1_PORTRAIT) != p) {
      at.push_back(tick);
      seen.push_back(mem_read32(P1_PORTRAIT));
    }
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{5, 6, 0, 1}));
  ASSERT_EQ(at.size(), 4u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 12);
  EXPECT_EQ(effects.size() - before, 4u);
  for (uint32_t e : effects) EXPECT_EQ(e, 40u) << "player 1's move sound";
  // Each cursor part moved by the positions' difference: 1 -> 5 -> 6 -> 0 -> 1.
  const uint32_t first = mem_read32(process + 0x50);
  EXPECT_EQ(sx16(mem_read16(first + 0x12)), 20 + 40 * 1 - 3);
}

TEST_F(SelectCursorTest, DisplayRecreatedAndPlayersSideProcess) {
  begin(2, 1);
  effects.clear();
  displays.clear();
  // A 2005h process whose object carries player 2's tag, and one of player 1's.
  auto side = [this](uint16_t tag, uint16_t id = 0x2005) {
    const uint32_t o = mem_read32(OBJECT_FREE_LIST);
    mem_write32(OBJECT_FREE_LIST, mem_read32(o));
    mem_write16(o + 0x34, tag);
    const uint32_t p = create(SLEEPER, id);
    mem_write32(p + 0x2C, o);
    mem_write32(p + 0x24, 0x00694000u + tag);
    mem_write32(p + 0x28, 0x00695000u + tag);
    return p;
  };
  // Each fighter display body notes which one started.
  std::vector<uint32_t> started;
  for (uint32_t body : {FIGHTER_DISPLAY_1, FIGHTER_DISPLAY_2})
    harness_stub(
        body,
        [this, body, &started] {
          started.push_back(body);
          displays.push_back({static_cast<uint32_t>(mem_read16(r(ESI) + 4)), mem_read32(SCRIPT_REG), tick});
          sleep_from_stub(SLEEPER, 30000);
        },
        SLEEPER_CODE);
  const uint32_t mine = side(2), other = side(1);
  const uint32_t old_display = find_id(2);
  ASSERT_NE(old_display, 0u);
  mem_write32(old_display + 0x18, 0x00696000u);
  EXPECT_EQ(move(2, DOWN, 1), std::vector<uint32_t>{2});  // onto portrait 2: the 2005h process stays
  EXPECT_NE(find_id(0x2005), 0u);
  EXPECT_TRUE(deleted_b.empty());
  EXPECT_EQ(chains_deleted, std::vector<uint32_t>{0x00696000u});
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(std::get<0>(displays[0]), 2u);
  EXPECT_EQ(std::get<1>(displays[0]), 284u);
  EXPECT_EQ(effects, std::vector<uint32_t>{41});
  chains_deleted.clear();
  EXPECT_EQ(move(2, DOWN, 1), std::vector<uint32_t>{3});  // off portrait 2: player 2's ends
  const std::vector<uint32_t> running = active();
  const std::set<uint32_t> alive(running.begin(), running.end());
  EXPECT_FALSE(alive.count(mine));
  EXPECT_TRUE(alive.count(other));
  EXPECT_EQ(deleted_b, std::vector<uint32_t>{0x00695002u});
  ASSERT_EQ(chains_deleted.size(), 2u);
  EXPECT_EQ(chains_deleted[0], 0x00694002u);
  EXPECT_EQ(displays.size(), 2u);
  EXPECT_EQ(started, (std::vector<uint32_t>{FIGHTER_DISPLAY_2, FIGHTER_DISPLAY_2})) << "player 2's display body";

  // Player 1 the same way: the 2005h process tagged 1 ends, and display 1
  // starts again from its own start with script_reg 32. Another process
  // whose object is tagged 1, and a 2005h one whose whole tag word is not
  // 1, stay (created before and after, whatever the list's order).
  SetUp();
  begin(1, 2);
  std::vector<uint32_t> bodies;
  for (uint32_t body : {FIGHTER_DISPLAY_1, FIGHTER_DISPLAY_2})
    harness_stub(
        body,
        [this, body, &bodies] {
          bodies.push_back(body);
          displays.push_back({static_cast<uint32_t>(mem_read16(r(ESI) + 4)), mem_read32(SCRIPT_REG), tick});
          sleep_from_stub(SLEEPER, 30000);
        },
        SLEEPER_CODE);
  displays.clear();
  const std::vector<uint32_t> stay = {side(1, 0x2004), side(0x0101)};
  const uint32_t mine1 = side(1), other2 = side(2);
  const std::vector<uint32_t> stay_after = {side(1, 0x2004), side(0x0101)};
  const uint32_t display1 = find_id(1);
  ASSERT_NE(display1, 0u);
  mem_write32(display1 + 0x18, 0x00696000u);
  EXPECT_EQ(move(1, DOWN, 1), std::vector<uint32_t>{3});
  const std::vector<uint32_t> running1 = active();
  const std::set<uint32_t> alive1(running1.begin(), running1.end());
  EXPECT_FALSE(alive1.count(mine1));
  EXPECT_TRUE(alive1.count(other2));
  for (uint32_t p : stay) EXPECT_TRUE(alive1.count(p)) << std::hex << p;
  for (uint32_t p : stay_after) EXPECT_TRUE(alive1.count(p)) << std::hex << p;
  EXPECT_EQ(deleted_b, std::vector<uint32_t>{0x00695001u});
  EXPECT_EQ(chains_deleted, (std::vector<uint32_t>{0x00694001u, 0x00696000u}));
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(std::get<0>(displays[0]), 1u);
  EXPECT_EQ(std::get<1>(displays[0]), 32u);
  EXPECT_EQ(bodies, std::vector<uint32_t>{FIGHTER_DISPLAY_1});
}

TEST_F(SelectCursorTest, MissingDisplayStopsWithDiv0) {
  begin(1, 2);
  // The display process is gone.
  const uint32_t display = find_id(1);
  ASSERT_NE(display, 0u);
  mem_write16(display + 4, 0x0999);
  hold(0, DOWN);
  EXPECT_EXIT(run_passes(2, [] { return false; }), testing::ExitedWithCode(1), "trap at 00417D96: div0");
}

TEST_F(SelectCursorTest, ButtonHeldAtTheStartIsNoPress) {
  for (const int player : {1, 2}) {  // each player's half of the button word
    SCOPED_TRACE(player);
    SetUp();
    hold(player - 1, BUTTON);
    begin(player);
    run_passes(6, [] { return false; });
    EXPECT_NE(find_id(player == 1 ? 0x6000 : 0x6001), 0u);
    EXPECT_TRUE(increments.empty());
    // Released for one sample only: no press.
    hold(player - 1, 0);
    run_passes(1, [] { return false; });
    hold(player - 1, BUTTON);
    run_passes(2, [] { return false; });
    EXPECT_TRUE(increments.empty());
    hold(player - 1, 0);
    run_passes(2, [] { return false; });
    hold(player - 1, BUTTON);
    run_passes(1, [] { return false; });
    EXPECT_EQ(increments.size(), 1u);
    if (player == 1) {
      EXPECT_EQ(increments, std::vector<uint32_t>{31}) << "confirmed on portrait 1";
    }
    TearDown();
    // Released at the start, pressed right after: a press, for the lowest
    // and the highest attack button alike.
    for (const uint16_t button : {BUTTON, uint16_t{0x200}}) {
      SetUp();
      hold(player - 1, 0);
      begin(player);
      hold(player - 1, button);
      run_passes(6, [] { return false; });
      EXPECT_EQ(increments.size(), 1u) << button;
      TearDown();
    }
  }
}

// Only the attack buttons (3E0h) confirm: F1 or F2 (bit 10 of the player's
// word), F10 (bit 15) and the bits outside the buttons, pressed after two
// released samples, are no press.
TEST_F(SelectCursorTest, FunctionKeysAndOtherBitsAreNoPress) {
  for (const int player : {1, 2}) {
    SCOPED_TRACE(player);
    SetUp();
    hold(player - 1, 0);
    begin(player);
    run_passes(3, [] { return false; });
    hold(player - 1, 0xFC01);
    run_passes(4, [] { return false; });
    EXPECT_TRUE(increments.empty());
    EXPECT_NE(find_id(player == 1 ? 0x6000 : 0x6001), 0u);
    TearDown();
  }
}

TEST_F(SelectCursorTest, ConfirmFlashesAndMarksThePlayer) {
  begin(1, 3);
  // No other selection process: guest address 0 is not read as its record.
  harness_plant16(0x40, 999);
  harness_plant32(0x18, portraits[3]);
  std::vector<uint32_t> parts;
  for (uint32_t o = mem_read32(process + 0x50); o != 0; o = mem_read32(o + 4)) parts.push_back(o);
  std::vector<uint32_t> flags_seen;
  uint32_t action = 0;
  before_pass = [&] {
    if (find_id(0x6000)) {
      action = mem_read16(process + 0x40);
      flags_seen.push_back(mem_read16(portraits[3] + 0x1C));
    }
  };
  hold(0, BUTTON);
  const int pressed_at = tick + 1;
  run_passes(100, [this] { return find_id(0x6000) == 0 && tick > 2; });
  EXPECT_EQ(increments, std::vector<uint32_t>{0xFFFFFFFEu}) << "the signed counter byte";
  EXPECT_EQ(action, 999u);
  EXPECT_EQ(mem_read32(process + 0x44), 3u);
  EXPECT_EQ(mem_read16(portraits[3] + 0x2A), 0x0808u);
  // Six flashes: the flash palette for 4 ticks, the portrait's own for 3, then the chosen one.
  ASSERT_EQ(palettes.size(), 13u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(std::get<1>(palettes[2 * i]), portraits[3]);
    EXPECT_EQ(std::get<2>(palettes[2 * i]), FLASH_PALETTE);
    EXPECT_EQ(std::get<2>(palettes[2 * i + 1]), palette(3));
    EXPECT_EQ(std::get<0>(palettes[2 * i + 1]) - std::get<0>(palettes[2 * i]), 4);
    if (i > 0) {
      EXPECT_EQ(std::get<0>(palettes[2 * i]) - std::get<0>(palettes[2 * i - 1]), 3);
    }
  }
  EXPECT_EQ(std::get<0>(palettes[0]), pressed_at);
  EXPECT_EQ(std::get<2>(palettes[12]), palette(13));
  EXPECT_NE(std::find(flags_seen.begin(), flags_seen.end(), 0x400Eu), flags_seen.end());
  EXPECT_EQ(mem_read16(portraits[3] + 0x1C), 0x4002u);
  EXPECT_EQ(deleted_b, parts);
  EXPECT_EQ(mem_read32(PLAYER1), 4u);
  EXPECT_EQ(effects.back(), 42u);
}

TEST_F(SelectCursorTest, TwoConfirmsAreAnnouncedInTurn) {
  begin(1, 3);
  start_selection(2, false);
  run_passes(1, [] { return false; });
  mem_write32(P2_PORTRAIT, 6);
  run_passes(3, [] { return false; });
  hold(1, BUTTON);
  run_passes(1, [] { return false; });
  run_passes(4, [] { return false; });
  hold(0, BUTTON);
  run_passes(200, [] { return false; });
  ASSERT_EQ(announcements.size(), 2u);
  EXPECT_EQ(announcements[0].first, 0x56u) << "player 2 confirmed first";
  EXPECT_EQ(announcements[1].first, 0x53u);
  EXPECT_EQ(announcements[1].second - announcements[0].second, 48) << "as soon as the first announcer is gone";
  // Each confirm sounds the player's own effect: 43 for player 2, 42 for player 1.
  std::vector<uint32_t> confirms;
  for (uint32_t e : effects)
    if (e == 42 || e == 43 || e == 44) confirms.push_back(e);
  EXPECT_EQ(confirms, (std::vector<uint32_t>{43, 42}));
  EXPECT_EQ(announcements[0].second, tick - 200 - 4 + 8);
  EXPECT_EQ(mem_read32(PLAYER1), 4u);
  EXPECT_EQ(mem_read32(PLAYER2), 4u);

  // Both on one portrait: player 1's confirm, while player 2's choice still
  // flashes, ends player 2's selection, which never marks its player.
  SetUp();
  begin(1, 3);
  const uint32_t second = start_selection(2, false);
  run_passes(1, [] { return false; });
  mem_write32(P2_PORTRAIT, 3);
  run_passes(3, [] { return false; });
  hold(1, BUTTON);
  run_passes(1, [] { return false; });
  ASSERT_EQ(mem_read16(second + 0x40), 999u) << "player 2 confirmed";
  run_passes(4, [] { return false; });
  hold(0, BUTTON);
  run_passes(200, [] { return false; });
  EXPECT_EQ(find_id(0x6001), 0u);
  EXPECT_EQ(find_id(0x6000), 0u);
  EXPECT_EQ(mem_read32(PLAYER2), 3u);
  EXPECT_EQ(mem_read32(PLAYER1), 4u);

  // The same the other way round: player 2's confirm ends player 1's.
  SetUp();
  const uint32_t first = begin(1, 3);
  start_selection(2, false);
  run_passes(1, [] { return false; });
  mem_write32(P2_PORTRAIT, 3);
  run_passes(3, [] { return false; });
  hold(0, BUTTON);
  run_passes(1, [] { return false; });
  ASSERT_EQ(mem_read16(first + 0x40), 999u) << "player 1 confirmed";
  run_passes(4, [] { return false; });
  hold(1, BUTTON);
  run_passes(200, [] { return false; });
  EXPECT_EQ(find_id(0x6001), 0u);
  EXPECT_EQ(find_id(0x6000), 0u);
  EXPECT_EQ(mem_read32(PLAYER1), 3u);
  EXPECT_EQ(mem_read32(PLAYER2), 4u);
}

TEST_F(SelectCursorTest, NoScreenProcessLeavesLowMemoryAlone) {
  // No record: nothing is read from guest address 0 on. Low memory there
  // would name a part chain that never ends (its +4 link is itself).
  harness_plant32(0x44, 0x00691000u);
  harness_plant32(0x00691004u, 0x00691000u);
  std::vector<uint8_t> low(0x400);
  for (uint32_t i = 0; i < 0x400; ++i) low[i] = mem_read8(i);
  process = start_selection(1, false);
  run_passes(1, [] { return false; });
  hold(0, BUTTON);
  run_passes(100, [this] { return find_id(0x6000) == 0; });
  EXPECT_EQ(find_id(0x6000), 0u);
  EXPECT_EQ(mem_read32(PLAYER1), 4u);
  EXPECT_TRUE(palettes.empty());
  for (uint32_t i = 0; i < 0x400; ++i) ASSERT_EQ(mem_read8(i), low[i]) << i;
}

TEST_F(SelectCursorTest, CountDisplayRedrawsOnlyOnAChange) {
  harness_plant8(GAME_MODE, 3);
  harness_plant8(MODE_NUMBER, 2);  // the byte after game_mode
  create(COUNT_DISPLAY_PROCESS, 0x2010);
  count_value = 5;
  std::vector<int> freed_at;
  harness_stub(OBJECT_LIST_FREE, [&] {
    lists_freed.push_back(mem_read32(TEMP_40));
    freed_at.push_back(tick);
  });
  before_pass = [this] {
    if (tick == 20) count_value = 4;
    if (tick == 30) harness_plant8(GAME_MODE, 4);
    if (tick == 40) count_value = 0xFFFFFFFFu;
  };
  run_passes(60, [] { return false; });
  std::vector<uint32_t> drawn;
  for (const auto& [d, text, position] : texts) {
    drawn.push_back(d);
    EXPECT_EQ(text, COUNT_TEXT);
  }
  EXPECT_EQ(drawn, (std::vector<uint32_t>{0x0050DEC4u, 0x0050DEC4u, 0x0050DEACu}));
  EXPECT_EQ(lists_freed, (std::vector<uint32_t>{LIST_C, LIST_C}));
  EXPECT_EQ(freed_at, (std::vector<int>{21, 41})) << "the count fetched again every 2 ticks";
}

// ---- Entries -------------------------------------------------------------------------------------

TEST(SelectCursorEntriesTest, NamedAddressesAreCasesOnce) {
  const std::string source = unit_source("translated/engine/unit_17_4177a4.cpp");
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t address : case_labels(source))
    EXPECT_TRUE(cases.insert(address).second) << "case twice: " << std::hex << address;
  const std::vector<uint32_t> listed = listed_entries("17", {"6.119"});
  EXPECT_EQ(listed.size(), 8u);
  for (uint32_t address : listed) EXPECT_TRUE(cases.count(address)) << std::hex << address;
  for (uint32_t address : {0x00417BE1u, 0x00417DE2u}) EXPECT_TRUE(cases.count(address)) << std::hex << address;
  // The made-up points of this module lie inside it.
  for (uint32_t address : cases) {
    if (address < 0x00417E04u) {
      EXPECT_GE(address, 0x004177A4u);
    }
  }
}

}  // namespace
