// The port dispatcher behind every IN and OUT of translated code.
#pragma once

#include <cstdint>

// Reads a port; size is 1, 2 or 4 bytes. A word read (outside the Sound
// Blaster's ports) is two byte reads; every other access reads one byte.
uint32_t port_in(uint32_t port, uint32_t size);
// Writes a port; size is 1, 2 or 4 bytes. A word write is two byte writes
// (at 3C9h: the low byte, then 0); every other size writes the low byte.
void port_out(uint32_t port, uint32_t value, uint32_t size);
