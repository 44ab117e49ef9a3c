// The host's hold of a thread between two readings of its clocks, as the
// timing tests of the idle waits take it off their bounds.
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct HoldCase {
  const char* what;
  ThreadClocks before, after;  // clock, processor time, ready wait (ms), voluntary switches
  double slept_until_ms;
  double held_ms, overslept_ms;
};

TEST(HostHoldTest, HoldBetweenTwoReadingsNeverTakesWhatTheThreadRan) {
  const HoldCase cases[] = {
      {"ran throughout", {0, 0, 0, 0}, {10, 10, 0, 0}, NO_SLEEP, 0, 0},
      {"waited for a processor", {0, 0, 0, 0}, {10, 4, 6, 0}, NO_SLEEP, 6, 0},
      {"lost 5 ms unseen while running", {0, 0, 0, 0}, {10, 4, 1, 0}, NO_SLEEP, 6, 0},
      {"gave up its processor to no known sleep: only the wait", {0, 0, 0, 0}, {10, 2, 3, 1}, NO_SLEEP, 3, 0},
      {"slept to 6, then waited 2 ms and lost 3 ms unseen", {0, 0, 0, 0}, {12, 1, 2, 1}, 6, 5, 3},
      {"woke for an event before its deadline", {0, 0, 0, 0}, {4, 0.5, 0, 1}, 6, 0, 0},
      {"deadline passed before the reading: no oversleep", {10, 0, 0, 0}, {13, 1, 1, 1}, 5, 2, 0},
      // Counted twice before: the processor time charged to the thread past
      // its deadline (a stall of a running thread, which the machine counts
      // as running) was taken for a late end of the sleep as well.
      {"ran 5 ms past its deadline", {0, 0, 0, 0}, {10, 6, 0, 1}, 5, 0, 0},
      // Counted twice before: a wait for a processor that began before the
      // sleep's end was also taken for a late end, where the wait before the
      // sleep was read after it had begun.
      {"waited 25 ms from before its deadline", {0, 0, 0, 0}, {30, 1, 25, 1}, 5, 25, 0},
      {"a wait read past the clock: no more than the time off", {0, 0, 0, 0}, {10, 4, 8, 0}, NO_SLEEP, 6, 0},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    const HoldStep step = hold_between(c.before, c.after, c.slept_until_ms);
    EXPECT_DOUBLE_EQ(step.held_ms, c.held_ms);
    EXPECT_DOUBLE_EQ(step.overslept_ms, c.overslept_ms);
    const double off = c.after.clock_ms - c.before.clock_ms - (c.after.cpu_ms - c.before.cpu_ms);
    EXPECT_LE(step.held_ms, std::max(0.0, off));
  }
}

}  // namespace
