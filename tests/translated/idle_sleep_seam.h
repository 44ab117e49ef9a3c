// The dispatch loop's idle sleeps as the tests of translated code see them.
// The test program is linked so that every idle_sleep_until call of the
// runtime comes here first; the sleep itself is the runtime's.
#pragma once

// How long the calling thread's idle sleeps so far ended after they were due
// (their deadline, or the call where that had passed) beyond the time the
// host's scheduler counts as the thread waiting for a processor
// (thread_ready_wait_ms): a virtual machine's host may take that long to
// run a thread whose sleep is over without the machine's scheduler seeing
// it. Milliseconds; Linux only, elsewhere 0. A test that bounds the real
// time of a loop that idles takes it off with the thread's HostHold.
double idle_sleep_overrun_ms();
