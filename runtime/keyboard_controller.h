// The 8042 keyboard controller as the game reads it: port 60h gives the
// output byte key_latch (the dispatch loop fills it from g_key_ring before
// IRQ 1), port 64h the status with "output buffer full" while codes wait.
#pragma once

#include <cstdint>

// Ports 60h and 64h.
uint8_t keyboard_port_read(uint32_t port);
