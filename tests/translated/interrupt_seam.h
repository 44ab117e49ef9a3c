// Interrupts seen by tests of translated code. The test program is linked so
// that every guest_interrupt call of the translated units comes here first; a
// test may answer the interrupts itself, and without a handler the runtime's
// own service runs.
#pragma once

#include <cstdint>
#include <functional>

using InterruptHandler = std::function<void(uint32_t vector, uint32_t address)>;

// Installs the handler (an empty one restores the runtime's service).
void set_interrupt_handler(InterruptHandler handler);

// Helpers for handlers: the carry flag as a service returns it (other flags kept).
void set_interrupt_carry(bool carry);
