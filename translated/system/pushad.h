// PUSHAD / POPAD in the processor's order, for translated units that save
// and restore all eight general registers on the processor stack.
#pragma once

#include "translated/contract.h"

inline void guest_pushad() {
  uint32_t* const r = g_cpu.regs;
  const uint32_t esp = r[ESP];
  for (GuestReg reg : {EAX, ECX, EDX, EBX}) guest_push32(r[reg]);
  guest_push32(esp);
  for (GuestReg reg : {EBP, ESI, EDI}) guest_push32(r[reg]);
}

inline void guest_popad() {
  uint32_t* const r = g_cpu.regs;
  for (GuestReg reg : {EDI, ESI, EBP}) r[reg] = guest_pop32();
  guest_pop32();  // the saved ESP is skipped
  for (GuestReg reg : {EBX, EDX, ECX, EAX}) r[reg] = guest_pop32();
}

// The slot of a register in the frame that guest_pushad left at ESP.
inline uint32_t pushad_slot(GuestReg reg) { return 28u - 4u * static_cast<uint32_t>(reg); }
