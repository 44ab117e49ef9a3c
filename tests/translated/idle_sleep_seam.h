// The dispatch loop's idle sleeps as the tests of translated code see them.
// The test program is linked so that every idle_sleep_until call of the
// runtime comes here first; the sleep itself is the runtime's.
#pragma once

// How long the host held the calling thread back so far, by a HostHold of
// the thread (made at its first call here) that is read at the start and at
// the end of each of the thread's idle sleeps as well as at each call: the
// time lost between two readings without a sleep is measured too.
// Milliseconds; Linux only, elsewhere 0.
double idle_thread_held_ms();

// How long the calling thread's idle sleeps so far ended after they were due
// (their deadline, or the call where that had passed) beyond the time the
// host's scheduler counts as the thread waiting for a processor (which
// idle_thread_held_ms holds): a virtual machine's host may take that long
// to run a thread whose sleep is over without the machine's scheduler
// seeing it. Milliseconds; Linux only, elsewhere 0. A test that bounds the
// real time of a loop that idles leaves out both.
double idle_sleep_overrun_ms();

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
