#include "idle_sleep_seam.h"

#include "runtime/clock.h"

// idle_sleep_until(double, bool) under its linker name; the link option
// --wrap of that name sends the dispatch loop's calls to the wrapper below.
extern "C" bool __real__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events);
extern "C" bool __wrap__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events);

namespace {

thread_local double measuring_cpu_ms = 0.0;

}  // namespace

const HostHold& idle_thread_hold() {
  static thread_local const HostHold hold(runtime_ms);
  return hold;
}

MeasuringCpu::MeasuringCpu() : cpu_before_ms_(thread_cpu_ms()) {}
MeasuringCpu::~MeasuringCpu() { measuring_cpu_ms += thread_cpu_ms() - cpu_before_ms_; }

double idle_measuring_cpu_ms() { return measuring_cpu_ms; }

// Stands in for idle_sleep_until in this test program (linked with --wrap).
extern "C" bool __wrap__Z16idle_sleep_untildb(double deadline_ms, bool wake_for_events) {
#ifdef __linux__
  {
    const MeasuringCpu measuring;
    idle_thread_hold().read();
  }
  const bool event_waiting = __real__Z16idle_sleep_untildb(deadline_ms, wake_for_events);
  const MeasuringCpu measuring;
  idle_thread_hold().read_after_sleep(deadline_ms);
  return event_waiting;
#else
  return __real__Z16idle_sleep_untildb(deadline_ms, wake_for_events);
#endif
}
