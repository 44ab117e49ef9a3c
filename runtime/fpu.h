// The emulated x87 floating-point unit.
#pragma once

#include <cstdint>

// Performs x87 operation code on the memory operand at the linear address
// (0 when none) and register ST(index).
void fpu_op(int32_t code, uint32_t address, uint32_t index);
// FSTSW/FNSTSW: the status word with the stack top in bits 11-13.
uint16_t fpu_status_word();
