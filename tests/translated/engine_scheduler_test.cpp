// The cooperative process scheduler and the frame step of unit 21: the pool,
// creation and linking, the wake rule, exits, kills and finds, and the order
// of one frame.
#include "tests/translated/engine_fixture.h"

#include "runtime/devices.h"

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t BODY_A = 0x00500100u;
constexpr uint32_t BODY_A_AFTER = 0x00500104u;
constexpr uint32_t BODY_B = 0x00500108u;
constexpr uint32_t BODY_C = 0x0050010Cu;

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    call(PROCESS_POOL_INIT);
  }
};

TEST_F(SchedulerTest, PoolInitChainsAllHundredRecordsAndKeepsTheirFields) {
  harness_plant32(PROCESS_POOL + 0x20, 0xABCD1234u);
  harness_plant32(PROCESS_LIST_HEAD, PROCESS_POOL + 172 * 5);  // a list from before: emptied
  call(PROCESS_POOL_INIT);
  EXPECT_EQ(r(ESI), PROCESS_LIST_HEAD);
  EXPECT_EQ(mem_read32(PROCESS_LIST_HEAD), 0u);
  uint32_t p = mem_read32(PROCESS_FREE_LIST);
  for (uint32_t i = 0; i < 100; ++i) {
    ASSERT_EQ(p, PROCESS_POOL + 172 * i);
    p = mem_read32(p);
  }
  EXPECT_EQ(p, 0u);
  EXPECT_EQ(PROCESS_POOL + 172 * 99, 0x0055A6A0u);
  EXPECT_EQ(mem_read32(PROCESS_POOL + 0x20), 0xABCD1234u);
}

TEST_F(SchedulerTest, CreateFillsTheRecordFromTheCreator) {
  harness_plant32(SCRIPT_REG, 0x11);
  harness_plant32(AUX_REG_58, 0x22);
  harness_plant32(AUX_REG_5C, 0x33);
  harness_plant32(PROCESS_POOL + 0x60, 0x5555u);  // an old owner's variable
  // An old owner's id, counter and flags: the new ones are written as words.
  harness_plant32(PROCESS_POOL + 0x04, 0xFFFFFFFFu);
  harness_plant32(PROCESS_POOL + 0x54, 0xFFFFFFFFu);
  set(EDI, 0x00600000u);
  set(EBP, 0x77);
  const uint32_t rec = create(BODY_A, 0x8123);
  EXPECT_EQ(rec, PROCESS_POOL);
  EXPECT_FALSE(zf());
  EXPECT_EQ(r(EBP), 0x77u);
  EXPECT_EQ(r(EDX), 0x11u);
  EXPECT_EQ(r(ECX), 0u);  // nothing followed the head
  EXPECT_EQ(mem_read16(rec + 4), 0x8123u);
  EXPECT_EQ(mem_read16(rec + 6), 1u);
  EXPECT_EQ(mem_read32(rec + 8), rec + 0xAC);
  EXPECT_EQ(mem_read32(rec + 0x0C), 0x33u);
  EXPECT_EQ(mem_read32(rec + 0x10), 0x22u);
  EXPECT_EQ(mem_read32(rec + 0x14), 0x11u);
  EXPECT_EQ(mem_read32(rec + 0x18), 0x00600000u);
  EXPECT_EQ(mem_read32(rec + 0x1C), BODY_A);
  EXPECT_EQ(mem_read16(rec + 0x54), 0u);
  EXPECT_EQ(mem_read16(rec + 0x56), 0xFFFFu);
  EXPECT_EQ(mem_read32(rec + 0x60), 0x5555u);
  // Linking at the front: the newest is first.
  const uint32_t second = create(BODY_B, 2);
  EXPECT_EQ(r(ECX), rec);
  EXPECT_EQ(active(), (std::vector<uint32_t>{second, rec}));
}

TEST_F(SchedulerTest, CreateOnAnEmptyPoolChangesNothing) {
  for (int i = 0; i < 100; ++i) ASSERT_NE(create(BODY_A, 1), 0u);
  const std::vector<uint32_t> before = active();
  set(ECX, 0xC0C0);
  set(EDX, 0xD0D0);
  set(EBX, 7);
  set(ESI, PROCESS_LIST_HEAD);
  call(PROCESS_CREATE);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(r(ECX), 0xC0C0u);
  EXPECT_EQ(r(EDX), 0xD0D0u);
  EXPECT_EQ(mem_read32(PROCESS_FREE_LIST), 0u);
  EXPECT_EQ(active(), before);
}

// The wake rule: a process created at the head runs in the first pass, then
// sleeps `wait` passes each time.
TEST_F(SchedulerTest, WakeRuleTable) {
  struct Case {
    uint32_t wait;
    int first_rerun_pass;     // pass number of the second run (first is pass 1)
    uint16_t counter_at_rerun;
  };
  const Case cases[] = {{0, 2, 0xFFFF}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {0x8000, 2, 0x7FFF}, {0xFFFF, 2, 0xFFFE}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<int> runs;
    std::vector<uint16_t> counters;
    int pass_number = 0;
    uint32_t rec = 0;
    harness_stub(BODY_A, [&] {
      runs.push_back(pass_number);
      counters.push_back(mem_read16(rec + 6));
      sleep_from_stub(BODY_A, c.wait);
    }, process_code(stub_regs({EAX})));
    rec = create(BODY_A, 1);
    for (pass_number = 1; pass_number <= 5; ++pass_number) pass();
    ASSERT_GE(runs.size(), 2u) << c.wait;
    EXPECT_EQ(runs[0], 1) << c.wait;
    EXPECT_EQ(runs[1], c.first_rerun_pass) << c.wait;
    EXPECT_EQ(counters[1], c.counter_at_rerun) << c.wait;
  }
}

TEST_F(SchedulerTest, SleepKeepsEbpEdiAndEngineRegistersAcrossPasses) {
  int visits = 0;
  uint32_t seen_ebp = 0, seen_edi = 0, seen_script = 0, seen_edx = 0;
  harness_stub(BODY_A, [&] {
    ++visits;
    if (visits == 1) {
      set(EBP, 0x1234);
      set(EDI, 0x5678);
      mem_write32(SCRIPT_REG, 0x9ABC);
      mem_write32(AUX_REG_58, 0x58);
      mem_write32(AUX_REG_5C, 0x5C);
    } else {
      seen_ebp = r(EBP);
      seen_edi = r(EDI);
      seen_script = mem_read32(SCRIPT_REG);
      seen_edx = r(EDX);
    }
    sleep_from_stub(BODY_A, 1);
  }, process_code(stub_regs({EAX, EBP, EDI})));
  create(BODY_A, 1);
  pass();
  // Another process changes the shared engine registers in between.
  mem_write32(SCRIPT_REG, 0);
  set(EBP, 0);
  pass();
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(seen_ebp, 0x1234u);
  EXPECT_EQ(seen_edi, 0x5678u);
  EXPECT_EQ(seen_script, 0x9ABCu);
  EXPECT_EQ(seen_edx, 0x9ABCu);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x58u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x5Cu);
}

// A creates B after itself (same pass) and C after the head (next pass).
// A's code never writes EDI: B and C inherit the EDI that A resumed with.
TEST_F(SchedulerTest, CreatedProcessesRunInThisOrTheNextPass) {
  std::string order;
  int pass_number = 0;
  uint32_t rec_a = 0;
  harness_stub(BODY_A, [&] {
    order += "A" + std::to_string(pass_number);
    if (pass_number == 1) {
      set(EDX, BODY_B);
      set(EBX, 2);
      call_from_stub(PROCESS_CREATE, BODY_A_AFTER);  // ESI = A's own record
    } else {
      sleep_from_stub(BODY_A, 1);
    }
  }, process_code(stub_regs({EAX, EDX, EBX, EDI})));
  harness_stub(BODY_A_AFTER, [&] {
    if (mem_read16(rec_a + 0x60) == 0) {
      mem_write16(rec_a + 0x60, 1);
      set(EDX, BODY_C);
      set(EBX, 3);
      set(ESI, PROCESS_LIST_HEAD);
      call_from_stub(PROCESS_CREATE, BODY_A_AFTER);
      return;
    }
    set(ESI, rec_a);
    sleep_from_stub(BODY_A, 1);
  }, process_code(stub_regs({EAX, EDX, EBX, EDI})));
  harness_stub(BODY_B, [&] {
    order += "B" + std::to_string(pass_number);
    sleep_from_stub(BODY_B, 1);
  }, process_code(stub_regs({EAX})));
  harness_stub(BODY_C, [&] {
    order += "C" + std::to_string(pass_number);
    exit_from_stub();
  }, process_code());
  rec_a = create(BODY_A, 1);
  for (pass_number = 1; pass_number <= 3; ++pass_number) pass();
  EXPECT_EQ(order, "A1B1C2A2B2A3B3");
  EXPECT_EQ(active().size(), 2u);  // C has exited
  EXPECT_EQ(free_count(), 98u);
}

TEST_F(SchedulerTest, ExitOfAMiddleRecordLetsThePassGoOn) {
  std::string order;
  harness_stub(BODY_A, [&] { order += "A"; sleep_from_stub(BODY_A, 1); }, process_code(stub_regs({EAX})));
  harness_stub(BODY_B, [&] { order += "B"; exit_from_stub(); }, process_code());
  harness_stub(BODY_C, [&] { order += "C"; exit_from_stub(); }, process_code());
  const uint32_t c = create(BODY_C, 3);  // last
  const uint32_t b = create(BODY_B, 2);
  create(BODY_A, 1);  // first
  pass();
  EXPECT_EQ(order, "ABC");
  pass();
  EXPECT_EQ(order, "ABCA");
  EXPECT_EQ(mem_read32(PROCESS_FREE_LIST), c);  // freed last, taken first
  EXPECT_EQ(mem_read32(c), b);
}

TEST_F(SchedulerTest, KillNeverTakesTheCallerAndFreesOthers) {
  const uint32_t a = create(BODY_A, 1);
  const uint32_t b = create(BODY_B, 2);
  set(EAX, a);
  set(ESI, a);
  set(EBX, 0xB0);
  set(EDX, 0xD0);
  call(PROCESS_KILL);
  EXPECT_EQ(active(), (std::vector<uint32_t>{b, a}));
  set(ESI, b);
  const uint32_t free_before = mem_read32(PROCESS_FREE_LIST);
  call(PROCESS_KILL);
  EXPECT_EQ(active(), (std::vector<uint32_t>{b}));
  EXPECT_EQ(mem_read32(PROCESS_FREE_LIST), a);
  EXPECT_EQ(mem_read32(a), free_before);  // the freed record heads the free list
  EXPECT_EQ(r(EAX), a);
  EXPECT_EQ(r(EBX), 0xB0u);
  EXPECT_EQ(r(EDX), 0xD0u);
}

TEST_F(SchedulerTest, KillMatchingAndFindSkipTheCallerAndKeepBit15) {
  const uint32_t p1 = create(BODY_A, 0x0001);
  const uint32_t p2 = create(BODY_A, 0x8001);
  const uint32_t me = create(BODY_A, 0x0003);
  const uint32_t p3 = create(BODY_A, 0x0002);
  const uint32_t p4 = create(BODY_A, 0x8002);

  // Find: never the caller; first match in list order; ECX and EDX kept.
  set(ESI, me);
  set(EAX, 0x0003);
  set(EBX, 0xFFFF);
  set(ECX, 0xFFFF0C0Cu);
  set(EDX, 0x0D0D0D0Du);
  call(PROCESS_FIND);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  set(EAX, 0x8000);
  set(EBX, 0x8000);
  call(PROCESS_FIND);
  EXPECT_EQ(r(EAX), p4);
  EXPECT_FALSE(zf());
  EXPECT_EQ(r(ECX), 0xFFFF0C0Cu);
  EXPECT_EQ(r(EDX), 0x0D0D0D0Du);
  EXPECT_EQ(r(EBX), 0x8000u);

  set(EAX, 0);
  set(EBX, 0x8000);
  set(ECX, 0xCC);
  set(EDX, 0xDD);
  set(EDI, 0xEE);
  call(PROCESS_KILL_MATCHING);
  EXPECT_EQ(active(), (std::vector<uint32_t>{p4, me, p2}));
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(r(EBX), 0x8000u);
  EXPECT_EQ(r(ECX), 0xCCu);
  EXPECT_EQ(r(EDX), 0xDDu);
  EXPECT_EQ(r(EDI), 0xEEu);
  EXPECT_EQ(free_count(), 97u);
  (void)p1;
  (void)p3;
}

// A record that is not on the active list: the walk ends at the list's end
// and nothing is freed (instead of following links through address 0).
TEST_F(SchedulerTest, KillOfARecordNotOnTheListChangesNothing) {
  const uint32_t a = create(BODY_A, 1);
  const uint32_t stray = PROCESS_POOL + 50 * 172;
  set(EAX, stray);
  set(ESI, a);
  call(PROCESS_KILL);
  EXPECT_EQ(active(), (std::vector<uint32_t>{a}));
  EXPECT_EQ(free_count(), 99u);
}

// One frame: sort, animated images, world, colours, present, tick, pass.
TEST_F(SchedulerTest, FrameStepRunsItsStagesInOrder) {
  constexpr uint32_t CHAIN1 = 0x00600000u, CHAIN2 = 0x00600100u;
  constexpr uint32_t BUFFER_END = 0x00700000u;
  std::vector<std::string> order;
  harness_plant32(ANIMATED_OBJECTS, CHAIN1);
  harness_plant32(CHAIN1 + 0x3C, CHAIN2);
  harness_plant32(CHAIN2 + 0x3C, 0);
  harness_plant8(GAME_RUNNING, 1);
  harness_plant16(BACKDROP_COLOUR, 0x7FFF);  // to be written this frame
  harness_plant32(BUFFER_END + 0x18, 0xFFFFFFFFu);
  harness_plant32(BUFFER_END + 0x14, 0x11111111u);
  harness_plant32(BUFFER_END + 0x1C, 0x22222222u);
  harness_plant32(FRAME_TOGGLE, 0);
  std::vector<uint32_t> toggles;
  harness_stub(DISPLAY_LISTS_SORT, [&] {
    order.push_back("sort");
    toggles.push_back(mem_read32(FRAME_TOGGLE));
  });
  harness_stub(OBJECT_CHAIN_UPDATE_IMAGES, [&] { order.push_back("images " + std::to_string(r(EDI) >> 8)); });
  harness_stub(FRAME_UPDATE_WORLD, [&] { order.push_back("world"); });
  // present_back_buffer changes EAX and ESI; frame_step reads both as it
  // leaves them, so this stand-in leaves chosen values there.
  harness_stub(PRESENT_BACK_BUFFER, [&] {
    order.push_back(mem_read16(BACKDROP_COLOUR) & 0x8000 ? "present after colours" : "present");
    set(ESI, BUFFER_END);
    set(EAX, 40);
  }, StubContract{0, stub_regs({EAX, ESI}), 0});
  harness_stub(WAIT_TICK, [&] { order.push_back("tick"); });
  harness_stub(BODY_A, [&] {
    order.push_back("process");
    sleep_from_stub(BODY_A, 1);
  }, process_code(stub_regs({EAX})));
  create(BODY_A, 1);
  call(FRAME_STEP);
  const std::vector<std::string> expected = {"sort",  "images 24576", "images 24577", "world",
                                             "present after colours", "tick", "process"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(mem_read32(FRAME_STAT_LAST), 40u);
  EXPECT_EQ(mem_read32(0x00556418u), 40u);  // (0 + 80) / 2
  EXPECT_EQ(g_dac.rgb[0][0], 63);
  // The stray store 24 bytes past the presented buffer, and nothing beside it.
  EXPECT_EQ(mem_read32(BUFFER_END + 0x18), 0u);
  EXPECT_EQ(mem_read32(BUFFER_END + 0x14), 0x11111111u);
  EXPECT_EQ(mem_read32(BUFFER_END + 0x1C), 0x22222222u);

  // Not running: no images and no world update; the toggle flips back.
  order.clear();
  harness_plant8(GAME_RUNNING, 0);
  harness_plant16(BACKDROP_COLOUR, 0x001F);  // the colours are still uploaded
  call(FRAME_STEP);
  EXPECT_EQ(order, (std::vector<std::string>{"sort", "present after colours", "tick", "process"}));
  // Flipped at the start of each frame, set to 1 before the world update.
  EXPECT_EQ(toggles, (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(mem_read32(FRAME_TOGGLE), 0u);
}

// Whichever value the toggle had, the world update sees 1 (the flip at the
// frame's start gives 0 from a 1).
TEST_F(SchedulerTest, FrameStepHandsTheWorldUpdateToggleOne) {
  for (const uint32_t planted : {0u, 1u}) {
    SCOPED_TRACE(planted);
    std::vector<uint32_t> at_world;
    harness_plant8(GAME_RUNNING, 1);
    harness_plant32(ANIMATED_OBJECTS, 0);
    harness_plant32(FRAME_TOGGLE, planted);
    harness_plant16(BACKDROP_COLOUR, 0x8000);  // nothing to write
    harness_stub(DISPLAY_LISTS_SORT, [] {});
    harness_stub(FRAME_UPDATE_WORLD, [&] { at_world.push_back(mem_read32(FRAME_TOGGLE)); });
    harness_stub(PRESENT_BACK_BUFFER, [] { set(ESI, 0x00700000u); });
    harness_stub(WAIT_TICK, [] {});
    int image_updates = 0;  // no animated chain: none to update
    harness_stub(OBJECT_CHAIN_UPDATE_IMAGES, [&] { ++image_updates; });
    call(FRAME_STEP);
    EXPECT_EQ(at_world, std::vector<uint32_t>{1u});
    EXPECT_EQ(image_updates, 0);
  }
}

// The running average: (average + 2 * EAX) mod 2^32, halved with a logical
// shift; EAX is what present_back_buffer left.
TEST_F(SchedulerTest, FrameStepAverageWrapsAndShiftsLogically) {
  struct Case {
    uint32_t average, eax, expected;
  };
  const Case cases[] = {{0, 40, 40},
                        {0x70000000u, 0x10000000u, 0x48000000u},   // sum with bit 31 set
                        {0x90000000u, 0x40000010u, 0x08000010u},   // the sum wraps
                        {0x00000002u, 0xC0000000u, 0x40000001u}};  // the doubling wraps
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eax);
    harness_plant8(GAME_RUNNING, 0);
    harness_plant16(BACKDROP_COLOUR, 0x8000);  // nothing to write
    harness_plant32(0x00556418u, c.average);
    harness_stub(DISPLAY_LISTS_SORT, [] {});
    harness_stub(PRESENT_BACK_BUFFER, [&] {
      set(ESI, 0x00700000u);
      set(EAX, c.eax);
    }, StubContract{0, stub_regs({EAX, ESI}), 0});
    harness_stub(WAIT_TICK, [] {});
    call(FRAME_STEP);
    EXPECT_EQ(mem_read32(FRAME_STAT_LAST), c.eax);
    EXPECT_EQ(mem_read32(0x00556418u), c.expected);
  }
}

TEST_F(SchedulerTest, FrameStepWithNoProcessesReturnsAfterAnEmptyPass) {
  int ticks = 0;
  harness_stub(DISPLAY_LISTS_SORT, [] {});
  harness_stub(PRESENT_BACK_BUFFER, [] { set(ESI, 0x00700000u); });
  harness_stub(WAIT_TICK, [&] { ++ticks; });
  harness_plant16(BACKDROP_COLOUR, 0x8000);  // nothing to write
  call(FRAME_STEP);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace engine
