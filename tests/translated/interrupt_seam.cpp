#include "interrupt_seam.h"

#include "runtime/cpu.h"

// guest_interrupt(uint32_t, uint32_t) under its linker name; the link option
// --wrap of that name sends the units' calls to the wrapper below.
extern "C" void __real__Z15guest_interruptjj(uint32_t vector, uint32_t address);
extern "C" void __wrap__Z15guest_interruptjj(uint32_t vector, uint32_t address);

namespace {
InterruptHandler g_handler;
}

void set_interrupt_handler(InterruptHandler handler) { g_handler = std::move(handler); }

void set_interrupt_carry(bool carry) {
  set_eflags((materialize_eflags() & ~1u) | (carry ? 1u : 0u) | 2u);
}

// Stands in for guest_interrupt in this test program (linked with --wrap).
extern "C" void __wrap__Z15guest_interruptjj(uint32_t vector, uint32_t address) {
  if (g_handler) {
    InterruptHandler handler = g_handler;  // a handler may replace itself
    handler(vector, address);
    return;
  }
  __real__Z15guest_interruptjj(vector, address);
}
