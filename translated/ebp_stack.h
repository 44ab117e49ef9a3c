// The fighter code's second return stack, addressed by EBP: routines that
// may sleep are called through it so that a process keeps its own chain of
// return addresses while the guest stack is shared. A call is LEA EBP,[EBP-4],
// MOV [EBP],return address, JMP; a return is LEA EBP,[EBP+4], JMP [EBP-4].
// LEA moves EBP, so no flag changes.
#pragma once

#include "translated/contract.h"

inline void ebp_push(uint32_t return_eip) {
  reg[EBP] -= 4;
  ss_write32(reg[EBP], return_eip);
}
inline uint32_t ebp_pop() {
  reg[EBP] += 4;
  return ss_read32(reg[EBP] - 4);
}

// An EBP-stack call of an entry of this unit, or of a routine elsewhere.
#define EBP_CALL(target, return_eip) GUEST_CALL(ebp_push(return_eip), target, CALL_ON_EBP, GOTO_ENTRY)
#define EBP_CALL_OUT(target, return_eip) GUEST_CALL(ebp_push(return_eip), target, CALL_ON_EBP, LEAVE_UNIT)
// Return through the EBP stack: an indirect jump.
#define EBP_RET() GOTO_ENTRY(ebp_pop())
