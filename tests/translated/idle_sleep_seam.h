// The dispatch loop's idle sleeps as the tests of translated code see them.
// The test program is linked so that every idle_sleep_until call of the
// runtime comes here first; the sleep itself is the runtime's.
#pragma once

#include "support/test_env.h"

// The host's hold of the calling thread (made at its first call here, on
// the runtime's clock, runtime_ms), read at the start and at the end of each
// of the thread's idle sleeps as well as at each read() of a test: the time
// lost between two readings without a sleep is measured too, and so is the
// time by which a sleep ended after it was due (its deadline, or the start
// of the call where that had passed) beyond the time the thread waited for a
// processor or ran: a virtual machine's host may take that long to run a
// thread whose sleep is over without the machine's scheduler seeing it
// (overslept_ms). Linux only; elsewhere the hold reads as 0. A test that
// bounds the real time of a loop that idles leaves it out.
const HostHold& idle_thread_hold();

// The processor time the calling thread spent on the test's readings of the
// host's counters (a few system calls each, which a busy host and the
// sanitizers make costly) in the idle sleeps (Linux only) and within a
// MeasuringCpu's life. A test that bounds the processor time of a loop
// leaves it out, for readings that come once per sleep or once per event the
// clock paces: not for readings at every pass of the loop, whose count grows
// where the loop spins. Milliseconds.
double idle_measuring_cpu_ms();

// Counts the calling thread's processor time from its making to its end in
// idle_measuring_cpu_ms.
class MeasuringCpu {
 public:
  MeasuringCpu();
  ~MeasuringCpu();
  MeasuringCpu(const MeasuringCpu&) = delete;
  MeasuringCpu& operator=(const MeasuringCpu&) = delete;

 private:
  double cpu_before_ms_;
};
