// Interrupts issued by translated code, seen by tests before the runtime.
//
// The test program is linked with --wrap for guest_interrupt, so every INT of
// a translated unit comes here first. With a handler installed, the handler
// services the interrupt instead of the runtime (it may set registers, memory
// and the carry flag); without one, the runtime's guest_interrupt runs.
#pragma once

#include <cstdint>
#include <functional>

using InterruptHandler = std::function<void(uint32_t vector, uint32_t address)>;

// Installs the handler; an empty function restores the runtime's service.
void intercept_interrupts(InterruptHandler handler);

// Sets or clears the guest carry flag, the other flags kept.
void set_guest_carry(bool carry);
