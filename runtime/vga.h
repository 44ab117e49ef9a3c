// The VGA as the game drives it in mode 13h: the palette DAC (ports 3C7h,
// 3C8h, 3C9h) and the input status register (3BAh/3DAh) with a modelled
// 70 Hz vertical retrace. The attribute, sequencer, graphics and CRT
// controller registers are accepted and ignored.
#pragma once

#include <cstdint>

// One refresh of the emulated display in ms (70 Hz).
constexpr double VGA_REFRESH_MS = 1000.0 / 70.0;
// Length of the vertical retrace at the start of each refresh, in ms.
constexpr double VGA_RETRACE_MS = 1.2;

// 3C7h, 3C9h reads.
uint8_t dac_port_read(uint32_t port);
// 3C7h, 3C8h, 3C9h writes.
void dac_port_write(uint32_t port, uint8_t value);

// Input status read at time t (ms). Sets the stop flag and status_polled;
// at the start of a retrace presents a frame that is due (within 2 ms) and
// reschedules it.
uint8_t vga_status_read_at(double t_ms);

// 1 once the guest read the input status; the dispatch loop clears it at
// each stop. A guest that idles after such a read waits for the retrace.
extern uint8_t status_polled;

// The first time after t (ms) at which the retrace bit of the input status
// changes: the end of the retrace when t lies in one, else the next start.
double vga_next_status_change(double t_ms);
