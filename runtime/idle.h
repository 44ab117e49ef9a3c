// Idling: a guest loop that only waits for an interrupt, the timer or a
// device says so on each pass, and the dispatch loop then sleeps until the
// next thing due at a stop instead of running the loop at full speed.
#pragma once

#include <cstdint>

// Called by a translated wait loop on each pass that found nothing yet: the
// guest only waits. Asks for a stop at the loop's next backward jump; at that
// stop the main thread may sleep (see idle_sleep_until).
void guest_idle();

// 1 after guest_idle, until the next stop takes it.
extern uint8_t idle_requested;

// Takes the request: true when guest_idle was called since the last stop.
inline bool take_idle_request() {
  const bool requested = idle_requested != 0;
  idle_requested = 0;
  return requested;
}

// Sleeps until runtime_ms reaches deadline_ms, never past it by more than the
// host's sleep precision. With wake_for_events (someone drains SDL's event
// queue), and where SDL can block on the window system's events (X11,
// Wayland, Windows, Cocoa), it waits on SDL's event queue instead and returns
// early, with true, as soon as a host event is waiting; elsewhere events wait
// for the next poll.
bool idle_sleep_until(double deadline_ms, bool wake_for_events);
