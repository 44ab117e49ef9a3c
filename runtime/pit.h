// Channel 0 of the 8253/8254 interval timer (ports 40h and 43h). Only the
// divisor matters: the dispatch loop turns it into the tick schedule in
// g_pit (devices.h). Channels 1 and 2 are not modelled.
#pragma once

#include <cstdint>

// Input clock of the timer in Hz.
constexpr double PIT_INPUT_HZ = 1193182.0;

// What a read of port 40h gives at time t (ms): a counter running at the
// input clock, low byte only; the programmed divisor does not enter.
uint8_t pit_counter_at(double t_ms);

// Port 43h: mode/command byte.
void pit_mode_write(uint8_t value);
// Port 40h: a data byte of channel 0's divisor; a completed divisor restarts
// the tick schedule at time now_ms and is logged.
void pit_data_write(uint8_t value, double now_ms);
