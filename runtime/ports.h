// The port dispatcher behind every IN and OUT of translated code.
#pragma once

#include <cstdint>

// Reads a port; size is 1, 2 or 4 bytes.
uint32_t port_in(uint32_t port, uint32_t size);
// Writes a port; size is 1, 2 or 4 bytes.
void port_out(uint32_t port, uint32_t value, uint32_t size);
