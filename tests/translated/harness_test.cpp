// The guest harness running the hand-written test unit through the dispatch loop.
#include "runtime/clock.h"
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "tests/translated/test_unit.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace {

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    harness_add_unit(TEST_UNIT_FIRST, TEST_UNIT_END, test_unit_entry);
  }
};

TEST_F(HarnessTest, CallLoopsCallsAndReturnsThroughStub) {
  harness_plant32(0x10000, 5);
  harness_plant32(0x10004, 7);
  harness_plant32(0x10008, 0xFFFFFFFFu);
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 3);
  harness_set_reg(EBX, 0);
  const uint32_t esp = harness_reg(ESP);
  std::vector<uint32_t> seen_esi;
  harness_stub(TEST_OUTSIDE_ROUTINE, [&seen_esi] {
    seen_esi.push_back(g_cpu.regs[ESI]);
    g_cpu.regs[EBX] += 1;
  });

  ASSERT_TRUE(harness_call(TEST_SUM_WITH_CALLS));
  EXPECT_EQ(harness_reg(EAX), 11u);
  EXPECT_EQ(harness_reg(EBX), 3u);
  EXPECT_EQ(harness_reg(ECX), 0u);
  EXPECT_EQ(harness_reg(ESI), 0x1000Cu);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(seen_esi, (std::vector<uint32_t>{0x10004, 0x10008, 0x1000C}));
  EXPECT_EQ(harness_flags() & 0x40, 0x40u);  // ZF from the final DEC
  EXPECT_GT(harness_steps(), 3u);
}

TEST_F(HarnessTest, StubInsideAUnitWithoutCaseSeesItsArgument) {
  harness_stub(TEST_UNIT_5_TARGET, [] {
    // [ESP] is the return address, [ESP+4] the argument.
    EXPECT_EQ(mem_read32(g_cpu.regs[ESP]), 0x00380049u);
    g_cpu.regs[EAX] = mem_read32(g_cpu.regs[ESP] + 4) * 2;
  });
  const uint32_t esp = harness_reg(ESP);
  guest_push32(21);
  ASSERT_TRUE(harness_call(TEST_CALL_UNIT_5));
  EXPECT_EQ(harness_reg(EAX), 42u);
  EXPECT_EQ(harness_reg(ESP), esp);  // RET 4 released the argument
}

TEST_F(HarnessTest, ExhaustedBudgetFailsInsteadOfHanging) {
  int calls = 0;
  harness_stub(TEST_ENDLESS_TARGET, [&calls] { ++calls; });
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_ENDLESS, 100), "did not reach");
  EXPECT_EQ(harness_steps(), 100u);
  EXPECT_EQ(calls, 50);
}

TEST_F(HarnessTest, ResetRemovesStubsAndUnits) {
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {});
  harness_reset();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(dispatch_step(TEST_SUM_WITH_CALLS), testing::ExitedWithCode(1), "jump to unmapped address 00380000");
}

// With the "timer" thread running, a guest loop closed by a backward jump
// comes back to the dispatch loop within about a millisecond.
TEST_F(HarnessTest, TimerThreadBreaksGuestLoops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!start_timer_thread()) std::exit(2);
        for (int i = 0; i < 20; ++i) {
          const double start = runtime_ms();
          if (dispatch_step(TEST_SPIN) != TEST_SPIN) std::exit(3);
          // Generous: a loaded machine may deschedule us; a missed stop never returns.
          if (runtime_ms() - start > 1000.0) std::exit(4);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
