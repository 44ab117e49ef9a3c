#include "idle_sleep_seam.h"

#include "runtime/clock.h"
#include "support/test_env.h"

#include <algorithm>

// idle_sleep_until(double, bool) under its linker name; the link option
// --wrap of that name sends the dispatch loop's calls to the wrapper below.
extern "C" bool __real__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events);
extern "C" bool __wrap__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events);

namespace {

const HostHold& thread_hold() {
  static thread_local const HostHold hold;
  return hold;
}

thread_local double overrun_ms = 0.0;
thread_local double measuring_cpu_ms = 0.0;

}  // namespace

MeasuringCpu::MeasuringCpu() : cpu_before_ms_(thread_cpu_ms()) {}
MeasuringCpu::~MeasuringCpu() { measuring_cpu_ms += thread_cpu_ms() - cpu_before_ms_; }

double idle_thread_held_ms() { return thread_hold().held_ms(); }

double idle_measuring_cpu_ms() { return measuring_cpu_ms; }

double idle_sleep_overrun_ms() { return overrun_ms; }

// Stands in for idle_sleep_until in this test program (linked with --wrap).
extern "C" bool __wrap__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events) {
#ifdef __linux__
  double called_ms = 0.0, waited_before = 0.0;
  {
    const MeasuringCpu measuring;
    idle_thread_held_ms();
    called_ms = runtime_ms();
    waited_before = thread_ready_wait_ms();
  }
  const bool event_waiting = __real__Z16idle_sleep_untildb(deadline_ms, wake_for_events);
  const MeasuringCpu measuring;
  if (!event_waiting) {
    const double late = runtime_ms() - std::max(deadline_ms, called_ms);
    overrun_ms += std::max(0.0, late - (thread_ready_wait_ms() - waited_before));
  }
  idle_thread_held_ms();
  return event_waiting;
#else
  return __real__Z16idle_sleep_untildb(deadline_ms, wake_for_events);
#endif
}
