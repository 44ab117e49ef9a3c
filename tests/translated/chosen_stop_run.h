// Runs of translated code with a stop chosen by the test (support/stop_seam.h),
// stepped as the dispatch loop steps them, so that a test can look at the
// machine at the moment the stop hands the run back to the loop, and at a
// guest jump to itself that only waits to be ended.
#pragma once

#include "runtime/dispatch.h"
#include "runtime/idle.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

// Steps the dispatch loop from eip until the chosen stop has handed the run
// back to it (the unit returned with the flag up), or until `until`; returns
// the EIP the run is at then. The flag stays up: the next step of the loop
// takes the stop, as it takes the timer's.
inline uint32_t run_to_chosen_stop(uint32_t eip, uint32_t until, uint64_t budget = HARNESS_DEFAULT_BUDGET) {
  for (uint64_t n = 0; n < budget && eip != until && !stop_seam_stopped(); ++n) eip = dispatch_step(eip);
  return eip;
}

// Bounds every run from now on: the stop flag is raised at the 100,000th
// check, so that a guest loop that no longer hands the run back by itself
// still ends (stop_seam_stopped() then says so).
inline void stop_runaway_loops() {
  stop_seam_on_check([](uint64_t n) { return n >= 100000; }, StopKind::ANY);
}

// The run is at `at`, a guest jump to itself where the guest only waits to be
// ended, and the unit `unit` has just handed it back. The unit is entered
// again as the dispatch loop enters it (the flag lowered first), but directly,
// so that no idle sleep of the loop runs:
// - each entry comes back at `at` by itself, having asked the loop to idle
//   (the jump is a wait, not work), a hundred times over;
// - with the stop chosen at each of `checks` in turn (counted from then on),
//   the stop is taken, every entry comes back at `at`, and the entry after
//   the stop comes back there with the registers of the arrival;
// `unchanged` checks that the wait wrote nothing.
inline void expect_self_jump_waits(ChunkFunction unit, uint32_t at, std::initializer_list<uint64_t> checks,
                                   const std::function<void()>& unchanged) {
  const std::array<uint32_t, 8> arrival = harness_regs();
  auto enter = [unit, at] {
    g_cpu.stop_flag.store(0, std::memory_order_relaxed);
    take_idle_request();
    return unit(at);
  };
  for (int pass = 0; pass < 100; ++pass) {
    stop_runaway_loops();
    ASSERT_EQ(enter(), at) << "pass " << pass;
    ASSERT_FALSE(stop_seam_stopped()) << "pass " << pass << " went round without handing the run back";
    ASSERT_TRUE(take_idle_request()) << "pass " << pass;
  }
  EXPECT_EQ(harness_regs(), arrival);
  for (uint64_t k : checks) {
    SCOPED_TRACE(testing::Message() << "stop at check " << k);
    stop_seam_choose(k, StopKind::UNIT_PASS);
    for (uint64_t entry = 0; entry <= k && !stop_seam_stopped(); ++entry) ASSERT_EQ(enter(), at) << "entry " << entry;
    ASSERT_TRUE(stop_seam_stopped());
    ASSERT_FALSE(stop_seam_resumed());
    EXPECT_EQ(enter(), at);
    ASSERT_TRUE(stop_seam_resumed());
    EXPECT_EQ(stop_seam_resumed_at(), at);
    EXPECT_EQ(stop_seam_regs_at_resume(), arrival);
    EXPECT_EQ(harness_regs(), arrival);
  }
  stop_seam_reset();
  g_cpu.stop_flag.store(0, std::memory_order_relaxed);
  take_idle_request();
  unchanged();
}
