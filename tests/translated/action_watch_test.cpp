// The action-watching processes and the value-driven image of unit 31: the
// watcher waits for action 303h without a y velocity, plays its series with
// random pauses, abandons a part when the action breaks; the split into two
// part processes (also with an empty pool); the part processes; and the
// image that distance_image_process chooses from the word at 00556392h.
#include "tests/translated/engine_fixture.h"
#include "translated/ebp_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <vector>

namespace {

using engine::EngineTest;


constexpr uint32_t WATCH_ACTION_303 = 0x00427784u;
constexpr uint32_t WATCH_SPLIT_PARTS = 0x00427A00u;
constexpr uint32_t WATCH_REMOVE_AND_EXIT = 0x004279C3u;
constexpr uint32_t PART_PROCESS = 0x00427A54u;
constexpr uint32_t ACTION_303_BROKEN = 0x004279E2u;
constexpr uint32_t PART_PROCESS_MOVED = 0x00427A37u;
constexpr uint32_t DISTANCE_IMAGE_PROCESS = 0x004276B4u;
constexpr uint32_t INSERT_INTO_5563A8 = 0x00427752u;
constexpr uint32_t RUN_SCRIPT_512822_AND_IDLE = 0x00427761u;
constexpr uint32_t RESTORE_PALETTE_KEEP = 0x00427690u;
constexpr uint32_t SET_PALETTE_FROM_RECORD = 0x004276A2u;

constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t SOUND_EFFECT = 0x004188F1u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_APPLY = 0x0041937Du;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_TAG = 0x0041945Eu;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t ANCHOR_Y = 0x00419710u, ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t ALIGN_TO = 0x0041983Bu;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t PROCESS_IDLE_FOREVER = 0x0041A121u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;

constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_5C = 0x00524B5Cu, TEMP_40 = 0x00524B40u;
constexpr uint32_t TEMP_48 = 0x00524B48u, DESCRIPTOR = 0x00524B60u, LIST_SELECT = 0x00524B74u;
constexpr uint32_t BLANK_IMAGE = 0x0050F264u;
constexpr uint32_t EFFECTS = 0x005193FBu;
constexpr uint32_t DISTANCE_VALUE = 0x00556392u;

constexpr uint32_t WATCHER = 0x00600000u;        // the watching process
constexpr uint32_t FIGHTER_PROCESS = 0x00600400u;
constexpr uint32_t FIGHTER = 0x00640000u;
constexpr uint32_t SINGLE = 0x00650000u;         // from object_create_from_desc_2
constexpr uint32_t CHAIN = 0x00651000u;          // from object_chain_create
constexpr uint32_t ZF = 0x40u;

class ActionWatchTest : public EngineTest {
 protected:
  struct Sleep { uint32_t ticks, resume, ebp, random; };  // random: the generator's state dword
  std::vector<Sleep> sleeps;
  std::vector<uint32_t> delay_scripts, effects, blank_images, blank_scripts, aligned_to;
  uint32_t sleep_limit = 100;
  std::function<void(size_t)> on_sleep = [](size_t) {};
  // The display and script calls, in order: the routine, EDI, EAX.
  struct Call {
    uint32_t at, edi, eax;
    bool operator==(const Call& o) const { return at == o.at && edi == o.edi && eax == o.eax; }
  };
  std::vector<Call> calls;
  void log_call(uint32_t at, uint32_t eax = 0) { calls.push_back({at, r(EDI), eax}); }
  std::vector<Call> calls_to(std::initializer_list<uint32_t> routines) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      for (uint32_t at : routines)
        if (c.at == at) out.push_back(c);
    return out;
  }

  void SetUp() override {
    EngineTest::SetUp();
    harness_stub(PROCESS_SLEEP, [this] {
      sleeps.push_back({r(EAX) & 0xFFFF, stack_read32(0), r(EBP), mem_read32(0x00524BA0u)});
      on_sleep(sleeps.size());
      if (sleeps.size() >= sleep_limit) stack_write32(0, HARNESS_SENTINEL_EIP);
    });
    harness_stub(OBJECT_CREATE_FROM_DESC_2, [this] {
      EXPECT_EQ(mem_read32(DESCRIPTOR), 0x00519262u);
      harness_plant32(SINGLE + 4, 0x99659999u);  // cleared by the watcher, every byte
      set(EDI, SINGLE);
    });
    harness_stub(OBJECT_SET_IMAGE, [this] { if (r(EBX) == BLANK_IMAGE) blank_images.push_back(r(EDI)); });
    harness_stub(DISPLAY_INSERT_B, [this] { log_call(DISPLAY_INSERT_B); });
    harness_stub(ALIGN_TO, [this] { aligned_to.push_back(r(EAX)); log_call(ALIGN_TO, r(EAX)); });
    harness_stub(OBJECT_CHAIN_CREATE, [this] { EXPECT_EQ(mem_read32(TEMP_48), 0x005193DCu); set(EDI, CHAIN); });
    harness_stub(OBJECT_CHAIN_SET_TAG, [this] { log_call(OBJECT_CHAIN_SET_TAG, r(EAX) & 0xFFFF); });
    harness_stub(SET_PRIORITY, [this] { log_call(SET_PRIORITY, r(EAX)); });
    harness_stub(ANIMATED_CHAIN_ADD, [this] { log_call(ANIMATED_CHAIN_ADD); });
    harness_stub(OBJECT_SET_BLANK_SCRIPT, [this] { blank_scripts.push_back(r(EDI)); });
    harness_stub(DISPLAY_INSERT_CHAIN_B, [] {});
    harness_stub(SCRIPT_SET_DELAY, [this] {
      EXPECT_EQ(r(EAX) & 0xFFFF, 3u);
      delay_scripts.push_back(mem_read32(SCRIPT_REG));
    });
    harness_stub(SOUND_EFFECT, [this] {
      effects.push_back(r(EAX));
      EXPECT_EQ(mem_read32(TEMP_40), 0xFFFF8123u);  // the watched process's identifier, sign-extended
    });
    // Every script ends at its first tick.
    harness_stub(IMAGE_SCRIPT_TICK, [this] { log_call(IMAGE_SCRIPT_TICK); harness_set_flags(ZF); });
    harness_stub(SCRIPT_TICK, [this] { log_call(SCRIPT_TICK); harness_set_flags(ZF); });
    harness_plant8(EFFECTS, 0x31);
    harness_plant8(EFFECTS + 1, 0x32);
    harness_plant8(EFFECTS + 2, 0x33);
    harness_plant16(FIGHTER_PROCESS + 4, 0x8123);
    harness_plant16(FIGHTER_PROCESS + 0x40, 0x303);
    harness_plant32(FIGHTER + 0x08, 0x00028000u);  // x velocity
    harness_plant32(FIGHTER + 0x0C, 0);
    harness_plant32(0x00524BA0u, 0x43211234u);     // the generator's start state
  }

  void start_watcher() {
    set(ESI, WATCHER);
    set(EDI, FIGHTER);
    set(EBP, WATCHER + 0xAC);
    harness_plant32(SCRIPT_REG, FIGHTER_PROCESS);
    call(WATCH_ACTION_303);
  }
};

const std::vector<uint32_t> SERIES = {0x00519274u, 0x0051929Cu, 0x005192BCu, 0x005192E0u,
                                      0x00519274u, 0x0051930Cu, 0x00519338u};

TEST_F(ActionWatchTest, WaitsWhileTheFighterMovesVertically) {
  harness_plant32(FIGHTER + 0x0C, 0xFFFF0000u);
  harness_plant32(FIGHTER + 0x10, 0);
  on_sleep = [](size_t n) {
    // Action 203h is not 303h, its low byte alike; then velocities with only
    // their lowest or highest byte set still count.
    if (n == 1) {
      harness_plant16(FIGHTER_PROCESS + 0x40, 0x203);
      harness_plant32(FIGHTER + 0x0C, 0);
    }
    if (n == 2) {
      harness_plant16(FIGHTER_PROCESS + 0x40, 0x303);
      harness_plant32(FIGHTER + 0x0C, 0x00000080u);
    }
    if (n == 3) harness_plant32(FIGHTER + 0x0C, 0xFF000000u);
    if (n == 4) harness_plant32(FIGHTER + 0x0C, 0xFFFF0000u);
    if (n == 5) harness_plant32(FIGHTER + 0x0C, 0);
  };
  sleep_limit = 6;  // five waits and the first part's tick
  start_watcher();
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sleeps[i].ticks, 2u);
    EXPECT_EQ(sleeps[i].resume, 0x004277E4u);
  }
  // Only after the y velocity is gone does the series begin.
  EXPECT_EQ(delay_scripts, std::vector<uint32_t>({0x00519274u}));
  EXPECT_EQ(mem_read32(WATCHER + 0x2C), FIGHTER);
  EXPECT_EQ(mem_read32(WATCHER + 0x30), FIGHTER_PROCESS);
  EXPECT_EQ(mem_read32(WATCHER + 0x28), SINGLE);
  EXPECT_EQ(mem_read32(WATCHER + 0x24), CHAIN);
  EXPECT_EQ(mem_read32(SINGLE + 4), 0u);
  EXPECT_EQ(blank_images, std::vector<uint32_t>({SINGLE}));  // the single object starts blank
  EXPECT_EQ(blank_scripts, std::vector<uint32_t>({CHAIN}));
  // The single object is shown and both extras follow the fighter; the chain
  // is tagged 2005h, at priority 81, animated; the first part aligns its object again.
  const std::vector<Call> setup = {{DISPLAY_INSERT_B, SINGLE, 0},   {ALIGN_TO, SINGLE, FIGHTER},
                                   {OBJECT_CHAIN_SET_TAG, CHAIN, 0x2005u}, {SET_PRIORITY, CHAIN, 81},
                                   {ANIMATED_CHAIN_ADD, CHAIN, 0},  {ALIGN_TO, CHAIN, FIGHTER},
                                   {ALIGN_TO, SINGLE, FIGHTER}};
  EXPECT_EQ(calls, setup);
}

TEST_F(ActionWatchTest, SeriesWithRandomPauses) {
  // One wait, then per series 7 part ticks and a pause: six series.
  const int series_count = 6;
  sleep_limit = 1 + series_count * 8;
  // A script's tick may take a jump into another 64 KiB block: each script of
  // the series is still set whole.
  harness_stub(IMAGE_SCRIPT_TICK, [this] {
    log_call(IMAGE_SCRIPT_TICK);
    harness_plant32(SCRIPT_REG, 0x00630010u);
    harness_set_flags(ZF);
  });
  harness_stub(SCRIPT_TICK, [this] {
    log_call(SCRIPT_TICK);
    harness_plant32(SCRIPT_REG, 0x00640020u);
    harness_set_flags(ZF);
  });
  start_watcher();
  std::vector<uint32_t> expected_scripts;
  for (int i = 0; i < series_count; ++i) expected_scripts.insert(expected_scripts.end(), SERIES.begin(), SERIES.end());
  EXPECT_EQ(delay_scripts, expected_scripts);
  std::vector<uint32_t> pauses;
  for (int s = 0; s < series_count; ++s) {
    for (int p = 0; p < 7; ++p) EXPECT_EQ(sleeps[1 + 8 * s + p].ticks, 1u);
    const Sleep& pause = sleeps[8 + 8 * s];
    EXPECT_EQ(pause.resume, 0x004278B6u);
    EXPECT_EQ(pause.ebp, WATCHER + 0xAC);
    EXPECT_GE(pause.ticks, 17u);
    EXPECT_LE(pause.ticks, 32u);
    // 16 + random_range(16): 1 + the high dword of R x 16, R the state just drawn.
    EXPECT_EQ(pause.ticks, 17u + static_cast<uint32_t>((static_cast<uint64_t>(pause.random) * 16) >> 32));
    pauses.push_back(pause.ticks);
  }
  EXPECT_EQ(effects.size(), 7u * series_count);
  for (uint32_t e : effects) EXPECT_TRUE(e >= 0x31 && e <= 0x33) << e;
  EXPECT_EQ(mem_read32(SINGLE + 8), 0x00028000u);  // the fighter's x velocity
  EXPECT_EQ(mem_read32(CHAIN + 8), 0x00028000u);
  EXPECT_FALSE(pauses[0] == pauses[1] && pauses[1] == pauses[2]);
  for (uint32_t e : {0x31u, 0x32u, 0x33u}) EXPECT_NE(std::count(effects.begin(), effects.end(), e), 0) << e;
  // Each part aligns its object to the fighter and ticks its script on it.
  std::vector<Call> series;
  for (int s = 0; s < series_count; ++s) {
    for (int p = 0; p < 5; ++p) series.insert(series.end(), {{ALIGN_TO, SINGLE, FIGHTER}, {IMAGE_SCRIPT_TICK, SINGLE, 0}});
    for (int p = 0; p < 2; ++p) series.insert(series.end(), {{ALIGN_TO, CHAIN, FIGHTER}, {SCRIPT_TICK, CHAIN, 0}});
  }
  std::vector<Call> seen = calls_to({ALIGN_TO, IMAGE_SCRIPT_TICK, SCRIPT_TICK});
  ASSERT_GE(seen.size(), 2u);
  seen.erase(seen.begin(), seen.begin() + 2);  // the setup's two
  EXPECT_EQ(seen, series);
}

TEST_F(ActionWatchTest, PartTicksUntilItsScriptEnds) {
  // The first script of one kind runs three ticks (ZF = 0, 0, then 1); every
  // other script ends at its first. The series then takes two ticks more.
  // script_tick's step after a script_cmd_image leaves CF = 1 with ZF = 0.
  constexpr uint32_t CF = 1u;
  struct Row { const char* name; uint32_t tick; uint32_t object; size_t parts; uint32_t running[2]; };
  const Row rows[] = {{"single object", IMAGE_SCRIPT_TICK, SINGLE, 5, {0, 0}},
                      {"chain", SCRIPT_TICK, CHAIN, 2, {CF, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sleeps.clear(); delay_scripts.clear(); calls.clear();
    int ticks = 0;
    harness_stub(row.tick, [this, &ticks, &row] {
      log_call(row.tick);
      ++ticks;
      harness_set_flags(ticks <= 2 ? row.running[ticks - 1] : ZF);
    });
    sleep_limit = 1 + 7 + 2 + 1;  // the wait, the parts' ticks, the pause
    start_watcher();
    ASSERT_EQ(sleeps.size(), sleep_limit);
    for (size_t i = 1; i < sleep_limit - 1; ++i) EXPECT_EQ(sleeps[i].ticks, 1u) << i;
    EXPECT_EQ(sleeps.back().resume, 0x004278B6u);  // the series' pause
    EXPECT_EQ(delay_scripts, SERIES);
    EXPECT_EQ(calls_to({row.tick}), std::vector<Call>(row.parts + 2, Call{row.tick, row.object, 0}));
    harness_stub(row.tick, [this, at = row.tick] { log_call(at); harness_set_flags(ZF); });
  }
}

TEST_F(ActionWatchTest, BrokenActionBlanksAndWaitsAgain) {
  // The action breaks during the third part (single object), and again during
  // the sixth (the chain); the next series starts from its first script.
  on_sleep = [](size_t n) {
    if (n == 4) harness_plant16(FIGHTER_PROCESS + 0x40, 0x201);
    if (n == 5) harness_plant16(FIGHTER_PROCESS + 0x40, 0x303);
    if (n == 11) harness_plant32(FIGHTER + 0x0C, 0x00010000u);  // a whole pixel per tick: its low word is 0
    if (n == 12) harness_plant32(FIGHTER + 0x0C, 0);
  };
  sleep_limit = 14;
  start_watcher();
  // sleeps: 1 wait; 2-4 parts 1-3 (breaks at the third); 5 wait; 6-11 parts 1-6 (breaks); 12 wait; 13-14 parts.
  EXPECT_EQ(sleeps[4].resume, 0x004277E4u);
  EXPECT_EQ(sleeps[4].ebp, WATCHER + 0xAC);  // the part's EBP return was dropped
  EXPECT_EQ(sleeps[11].resume, 0x004277E4u);
  EXPECT_EQ(sleeps[11].ebp, WATCHER + 0xAC);
  const std::vector<uint32_t> expected = {SERIES[0], SERIES[1], SERIES[2], SERIES[0], SERIES[1], SERIES[2],
                                          SERIES[3], SERIES[4], SERIES[5], SERIES[0], SERIES[1]};
  EXPECT_EQ(delay_scripts, expected);
  EXPECT_EQ(blank_images, std::vector<uint32_t>({SINGLE, SINGLE}));   // at start, then the broken part
  EXPECT_EQ(blank_scripts, std::vector<uint32_t>({CHAIN, CHAIN}));    // at creation, then the broken chain
}

// action_303_broken: CF = 0 only for action 303h with no y velocity at all.
TEST_F(ActionWatchTest, ActionBrokenUnlessAction303WithoutYVelocity) {
  struct Row { uint16_t action; uint32_t y_velocity; bool broken; };
  const Row rows[] = {{0x303, 0, false},         {0x203, 0, true},
                      {0x304, 0, true},          {0x303, 0x00000080u, true},
                      {0x303, 0xFF000000u, true}, {0x303, 0x00010000u, true}};
  for (const Row& row : rows) {
    harness_plant32(WATCHER + 0x30, FIGHTER_PROCESS);
    harness_plant16(FIGHTER_PROCESS + 0x40, row.action);
    harness_plant32(AUX_REG_5C, FIGHTER);
    harness_plant32(FIGHTER + 0x08, 0x00028000u);
    harness_plant32(FIGHTER + 0x0C, row.y_velocity);
    harness_plant32(FIGHTER + 0x10, 0);
    set(ESI, WATCHER);
    harness_set_flags(row.broken ? 0 : 1);  // the opposite carry going in
    call(ACTION_303_BROKEN);
    EXPECT_EQ((harness_flags() & 1u) != 0, row.broken) << std::hex << row.action << " " << row.y_velocity;
    EXPECT_EQ(r(ESI), WATCHER);
  }
}

TEST_F(ActionWatchTest, SplitStartsTwoPartProcessesForTheFighter) {
  std::vector<uint32_t> starts;
  std::vector<uint32_t> records = {0x00601000u, 0x00602000u};
  harness_stub(PROCESS_CREATE, [&] {
    EXPECT_EQ(r(EBX), 0x2023u);
    starts.push_back(r(EDX));
    set(EAX, records[starts.size() - 1]);
  });
  bool idle = false;
  harness_stub(PROCESS_IDLE_FOREVER, [&] { idle = true; });
  harness_plant32(WATCHER + 0x28, SINGLE);
  harness_plant32(WATCHER + 0x2C, FIGHTER);
  set(ESI, WATCHER);
  call(WATCH_SPLIT_PARTS);
  EXPECT_EQ(starts, std::vector<uint32_t>({PART_PROCESS, PART_PROCESS_MOVED}));
  EXPECT_EQ(mem_read32(records[0] + 0x0C), FIGHTER);
  EXPECT_EQ(mem_read32(records[1] + 0x0C), FIGHTER);
  EXPECT_EQ(blank_images, std::vector<uint32_t>({SINGLE}));
  EXPECT_TRUE(idle);

  // An empty pool: nothing is stored through the 0.
  records = {0, 0};
  starts.clear();
  idle = false;
  harness_plant32(0x0000000Cu, 0x5A5A5A5Au);
  set(ESI, WATCHER);
  call(WATCH_SPLIT_PARTS);
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_EQ(mem_read32(0x0000000Cu), 0x5A5A5A5Au);
  EXPECT_TRUE(idle);
}

TEST_F(ActionWatchTest, PartProcessesRunTheirScriptTwiceAndEnd) {
  std::vector<uint32_t> runs, moves, deleted;
  harness_stub(SCRIPT_RUN, [&] {
    runs.push_back(mem_read32(SCRIPT_REG));
    harness_plant32(SCRIPT_REG, 0x00630008u);  // past the end marker of a run that jumped into another block
    EXPECT_EQ(r(EAX), 4u);
    guest_push32(ebp_pop());
  });
  harness_stub(OBJECT_CHAIN_MOVE, [&] { moves.push_back(r(EAX)); EXPECT_EQ(r(EBX), 0u); });
  harness_stub(ANIMATED_CHAIN_DELETE, [&] { deleted.push_back(r(EDI)); });
  bool exited = false;
  uint32_t ebp_at_exit = 0;
  harness_stub(PROCESS_EXIT, [&] {
    exited = true;
    ebp_at_exit = r(EBP);
  });
  for (uint32_t entry : {PART_PROCESS, PART_PROCESS_MOVED}) {
    SCOPED_TRACE(entry);
    runs.clear(); moves.clear(); deleted.clear(); aligned_to.clear(); sleeps.clear();
    exited = false;
    ebp_at_exit = 0;
    harness_plant32(AUX_REG_5C, FIGHTER);
    harness_plant32(SCRIPT_REG, 0x00630000u);  // another block's address: the script is set whole
    set(ESI, WATCHER);
    set(EBP, WATCHER + 0xAC);
    call(entry);
    EXPECT_EQ(runs, std::vector<uint32_t>({0x0051969Au, 0x0051969Au}));
    EXPECT_EQ(aligned_to, std::vector<uint32_t>({FIGHTER, CHAIN}));
    EXPECT_EQ(moves, entry == PART_PROCESS_MOVED ? std::vector<uint32_t>({38u}) : std::vector<uint32_t>());
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].ticks, 8u);
    EXPECT_EQ(deleted, std::vector<uint32_t>({CHAIN}));
    EXPECT_TRUE(exited);
    EXPECT_EQ(ebp_at_exit, WATCHER + 0xAC);  // the data stack as the process began
  }
}

TEST_F(ActionWatchTest, RemoveAndExit) {
  uint32_t deleted_object = 0, deleted_chain = 0;
  bool exited = false;
  harness_stub(OBJECT_DELETE_B, [&] { deleted_object = r(EAX); });
  harness_stub(ANIMATED_CHAIN_DELETE, [&] { deleted_chain = r(EDI); });
  harness_stub(PROCESS_EXIT, [&] { exited = true; });
  harness_plant32(WATCHER + 0x28, SINGLE);
  harness_plant32(WATCHER + 0x24, CHAIN);
  set(ESI, WATCHER);
  call(WATCH_REMOVE_AND_EXIT);
  EXPECT_EQ(deleted_object, SINGLE);
  EXPECT_EQ(deleted_chain, CHAIN);
  EXPECT_TRUE(exited);
}

TEST_F(ActionWatchTest, DistanceImageFollowsTheValue) {
  std::vector<uint32_t> steps;
  // script_step reads the dword at script_reg and moves the pointer on; here
  // each step takes a jump into another 64 KiB block.
  harness_stub(SCRIPT_STEP, [&] {
    steps.push_back(mem_read32(SCRIPT_REG));
    harness_plant32(SCRIPT_REG, 0x00630004u + 0x10000u * static_cast<uint32_t>(steps.size()));
  });
  harness_stub(OBJECT_CHAIN_CREATE, [&] { EXPECT_EQ(mem_read32(TEMP_48), 0x005128FEu); set(EDI, CHAIN); });
  harness_stub(SET_PRIORITY, [&] { log_call(SET_PRIORITY, r(EAX)); });
  uint32_t anchor_x = 0, anchor_y = 0, callback = 0;
  harness_stub(ANCHOR_X, [&] { anchor_x = r(EAX); });
  harness_stub(ANCHOR_Y, [&] { anchor_y = r(EAX); });
  // object_chain_apply leaves EDI as its callback does; insert_into_display_list_5563a8
  // goes on in display_list_insert_selected, which keeps EDI (the chain stepped next).
  StubContract apply = harness_routine_contract(OBJECT_CHAIN_APPLY);
  apply.keeps |= stub_regs({EDI});
  harness_stub(OBJECT_CHAIN_APPLY, [&] { callback = r(EBX); }, apply);
  const std::vector<int16_t> values = {0, 169, 170, 400, 589, -1, 1200, 700, -32179, 530, 469, 471, 1020,
                                       8269, 15949, 16973};
  on_sleep = [&](size_t n) {
    if (n <= values.size()) harness_plant16(DISTANCE_VALUE, static_cast<uint16_t>(values[n - 1]));
    EXPECT_EQ(r(EAX) & 0xFFFF, 8u);
  };
  sleep_limit = values.size() + 1;
  set(ESI, WATCHER);
  call(DISTANCE_IMAGE_PROCESS);
  EXPECT_EQ(anchor_x, 558u);
  EXPECT_EQ(anchor_y, 42u);
  EXPECT_EQ(callback, INSERT_INTO_5563A8);
  EXPECT_EQ(calls, std::vector<Call>({{ANIMATED_CHAIN_ADD, CHAIN, 0}, {SET_PRIORITY, CHAIN, 0x10000u}}));
  const uint32_t table = 0x0051283Au;
  const std::vector<uint32_t> expected = {
      0x00512846u,     // the first step
      0x00512846u,     // 0
      0x00512846u,     // 169
      table + 4 * 6,   // 170: 419 / 60 = 6
      table + 4 * 3,   // 400: 189 / 60 = 3, the fourth dword
      table,           // 589
      table + 4 * 6,   // -1: 590 / 60 = 9, limited to 6
      table + 4 * 6,   // 1200: 611 / 60 = 10, limited to 6
      table + 4 * 1,   // 700: 111 / 60 = 1
      // -32179: 589 - x = 8000h, sign-extended to -32768; / 60 = -546 (FDDEh),
      // AL limited to 6 and AH kept, EAX = 0000FD06h
      table + 4 * 0xFD06u,
      table + 4 * 0,   // 530: 59 / 60 = 0, just below one step
      table + 4 * 2,   // 469: 120 / 60 = 2, exactly two steps
      table + 4 * 1,   // 471: 118 / 60 = 1
      table + 4 * 6,   // 1020: 589 - 1020 = -431, 431 / 60 = 7, limited to 6
      table + 4 * 6,   // 8269: 7680 / 60 = 128 (80h), limited to 6
      // 15949: 15360 / 60 = 256 (100h): AL = 0 is not above 6 and AH stays
      table + 4 * 0x100u,
      // 16973: 589 - x = -16384, 4000h; DX = 0, so 16384 / 60 = 273 (111h): AL limited to 6, AH kept
      table + 4 * 0x106u};
  EXPECT_EQ(steps, expected);

  // The callback puts each part into the list at 005563A8h.
  uint32_t inserted = 0;
  harness_stub(DISPLAY_LIST_INSERT_SELECTED, [&] { inserted = r(EAX); EXPECT_EQ(mem_read32(LIST_SELECT), 0x005563A8u); });
  set(EAX, 0x00652000u);
  call(INSERT_INTO_5563A8);
  EXPECT_EQ(inserted, 0x00652000u);
}

TEST_F(ActionWatchTest, SmallPaletteAndScriptRoutines) {
  // restore_kind_palette_keep_script_reg keeps script_reg across the call.
  bool restored = false;
  harness_stub(RESTORE_KIND_PALETTE, [&] { restored = true; harness_plant32(SCRIPT_REG, 0xDEADu); });
  harness_plant32(SCRIPT_REG, 0x00512222u);
  const uint32_t esp = r(ESP);
  call(RESTORE_PALETTE_KEEP);
  EXPECT_TRUE(restored);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00512222u);
  EXPECT_EQ(r(ESP), esp);

  // set_palette_from_script_record: EAX = +0Ch of the record [[script_reg]].
  uint32_t palette = 0;
  harness_stub(OBJECT_CHAIN_SET_PALETTE_MARKED, [&] { palette = r(EAX); });
  harness_plant32(0x00660000u, 0x00660100u);
  harness_plant32(0x00660100u, 0x00660200u);
  harness_plant32(0x00660200u + 0x0C, 0x00123456u);
  harness_plant32(SCRIPT_REG, 0x00660000u);
  call(SET_PALETTE_FROM_RECORD);
  EXPECT_EQ(palette, 0x00123456u);

  // run_script_512822_and_idle: 5 ticks per image, then idle.
  uint32_t script = 0, ticks = 0;
  bool idle = false;
  harness_stub(SCRIPT_RUN, [&] { script = mem_read32(SCRIPT_REG); ticks = r(EAX); guest_push32(ebp_pop()); });
  harness_stub(PROCESS_IDLE_FOREVER, [&] { idle = true; });
  set(ESI, WATCHER);
  set(EBP, WATCHER + 0xAC);
  call(RUN_SCRIPT_512822_AND_IDLE);
  EXPECT_EQ(script, 0x00512822u);
  EXPECT_EQ(ticks, 5u);
  EXPECT_TRUE(idle);
}

}  // namespace
