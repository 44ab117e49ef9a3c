// The runtime's one time base.
#pragma once

// Takes the host performance counter and its frequency as the clock origin.
void clock_start();

// Milliseconds since clock_start, from the host performance counter.
double runtime_ms();

// runtime_ms at which the next frame is due; advanced by the dispatch loop,
// the int 16h key wait and the retrace model.
extern double next_frame_ms;
