// The runtime's one time base.
#pragma once

// Takes the host performance counter and its frequency as the clock origin.
void clock_start();

// Milliseconds since clock_start, from the host performance counter.
double runtime_ms();
