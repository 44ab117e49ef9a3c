// INT n from translated code: BIOS, DOS, DPMI and the real-mode vectors.
#pragma once

#include <cstdint>

// Services interrupt vector (00h-FFh); address is the INT instruction's,
// used only in messages. Results are in the guest registers and memory.
void guest_interrupt(uint32_t vector, uint32_t address);

// Back to the start state: video mode 3, no vector logged as unhandled, no
// real-mode call counted as driverless.
void interrupts_reset();
