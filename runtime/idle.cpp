#include "runtime/idle.h"

#include "runtime/clock.h"
#include "runtime/cpu.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

uint8_t idle_requested = 0;

namespace {

// SDL's timed event wait counts whole milliseconds of SDL_GetTicks and may
// end up to about a millisecond early or late: it covers the wait up to this
// margin before the deadline, and a precise sleep does the rest.
constexpr double EVENT_WAIT_MARGIN_MS = 1.5;

// SDL blocks in its event wait only with these video drivers; with the others
// (dummy, offscreen, no video) the wait polls every millisecond, which costs
// more than a plain sleep up to the next event poll.
bool event_wait_blocks() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  for (const char* name : {"x11", "wayland", "windows", "cocoa"})
    if (std::strcmp(driver, name) == 0) return true;
  return false;
}

void sleep_ms(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

}  // namespace

void guest_idle() {
  idle_requested = 1;
  g_cpu.stop_flag.store(1, std::memory_order_relaxed);
}

bool idle_sleep_until(double deadline_ms, bool wake_for_events) {
  const bool events = wake_for_events && SDL_WasInit(SDL_INIT_EVENTS) != 0 && event_wait_blocks();
  bool event_waiting = false;
  for (;;) {
    const double remaining = deadline_ms - runtime_ms();
    if (remaining <= 0.0) break;
    if (events && remaining >= EVENT_WAIT_MARGIN_MS + 1.0) {
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining - EVENT_WAIT_MARGIN_MS))) {
        event_waiting = true;
        break;
      }
      continue;
    }
    if (events && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      event_waiting = true;
      break;
    }
    sleep_ms(remaining);
    break;
  }
  // The waits leave SDL's end-of-poll marker in the queue ahead of events
  // that came in later; the next SDL_PollEvent would stop at it and leave
  // those events for a later poll.
  if (events) SDL_FlushEvent(SDL_POLLSENTINEL);
  return event_waiting;
}
