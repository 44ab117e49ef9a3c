/*
 * Measures elapsed milliseconds from a stored performance counter origin; the first runtime_ms
 * call sets that origin itself if clock_start has not run.
 */
#include "runtime/clock.h"

#include <SDL.h>

namespace {
uint64_t origin_counter = 0;
double counter_frequency = 0.0;
}  // namespace

double next_frame_ms = 0.0;

void clock_start() {
  counter_frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  origin_counter = SDL_GetPerformanceCounter();
}

double runtime_ms() {
  if (counter_frequency == 0.0) clock_start();
  return static_cast<double>(SDL_GetPerformanceCounter() - origin_counter) * 1000.0 / counter_frequency;
}
