/*
 * Passes a redirected guest_interrupt call to the handler a test installed, or on to the runtime's
 * own routine when the handler is empty, and rewrites bit 0 of the guest flags for handlers that
 * answer through carry.
 */
#include "tests/translated/interrupt_intercept.h"

#include "runtime/cpu.h"

namespace {
InterruptHandler handler;
}  // namespace

// The linker's names for guest_interrupt(uint32_t, uint32_t) under --wrap.
extern "C" void __real__Z15guest_interruptjj(uint32_t vector, uint32_t address);
extern "C" void __wrap__Z15guest_interruptjj(uint32_t vector, uint32_t address) {
  if (handler) {
    handler(vector, address);
    return;
  }
  __real__Z15guest_interruptjj(vector, address);
}

void intercept_interrupts(InterruptHandler h) { handler = std::move(h); }

void set_guest_carry(bool carry) { set_eflags((materialize_eflags() & ~1u) | (carry ? 1u : 0u)); }
