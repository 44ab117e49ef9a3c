// The emulated x87 floating-point unit.
//
// The guest's run-time library uses a handful of x87 instructions: the
// coprocessor test, control-word and environment handling, and a few loads,
// stores and conversions. Translated code turns each one into an fpu_op call
// with an operation code; FSTSW/FNSTSW AX read fpu_status_word.
//
// The unit is a stack of eight extended-precision registers with its top
// pointer, a status word and a control word. All arithmetic is done in
// software on the 80-bit format, so results do not depend on the host's own
// floating-point settings. Exceptions are never raised: every operation gives
// the x87's masked default (NaN for invalid operations, infinity for division
// by zero, denormals or zero on underflow). Rounding is always to nearest-even;
// the control word is only stored, loaded and saved.
#pragma once

#include <cstdint>

// One register in the x87 extended format: 64-bit significand with an explicit
// integer bit (bit 63), then sign (bit 15) and 15-bit biased exponent, exactly
// as FLD/FSTP m80 keep it in memory.
struct Fpu80 {
  uint64_t significand;
  uint16_t sign_exponent;
};

inline bool operator==(const Fpu80& a, const Fpu80& b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// The unit's state. Only fpu_op and fpu_status_word change it while the game
// runs; tests may reset or inspect it directly.
struct FpuState {
  Fpu80 registers[8];  // physical registers 0-7; ST(i) is registers[(top + i) & 7]
  uint32_t top;        // stack-top index 0-7
  uint16_t status;     // C0 bit 8, C2 bit 10, C3 bit 14; bits 11-13 replaced by top on read
  uint16_t control;    // kept for FLDCW/FNSTCW/FNSTENV/FNSAVE/FRSTOR only
};

constexpr uint16_t FPU_CONTROL_INITIAL = 0x037F;
constexpr uint16_t FPU_C0 = 0x0100;
constexpr uint16_t FPU_C2 = 0x0400;
constexpr uint16_t FPU_C3 = 0x4000;
constexpr uint32_t FPU_ENVIRONMENT_SIZE = 28;  // FNSTENV/FLDENV area, 32-bit form
constexpr uint32_t FPU_SAVE_SIZE = 108;        // FNSAVE/FRSTOR area: environment + 8 registers

extern FpuState g_fpu;

// Performs x87 operation code on the memory operand at the linear address
// (0 when none) and register ST(index).
void fpu_op(int32_t code, uint32_t address, uint32_t index);
// FSTSW/FNSTSW: the status word with the stack top in bits 11-13.
uint16_t fpu_status_word();

// ---- Pure arithmetic on the extended format ---------------------------------

// Exact widening of IEEE single and double values (signalling NaNs become quiet).
Fpu80 fpu80_from_float32(uint32_t bits);
Fpu80 fpu80_from_float64(uint64_t bits);
// Narrowing with round-to-nearest-even, overflow to infinity, gradual underflow.
uint32_t fpu80_to_float32(Fpu80 value);
uint64_t fpu80_to_float64(Fpu80 value);
// dividend / divisor, rounded to nearest-even in the extended format.
Fpu80 fpu80_divide(Fpu80 dividend, Fpu80 divisor);
// Condition bits of FCOM a, b: C3|C2|C0 unordered, C0 less, C3 equal, 0 greater.
uint16_t fpu80_compare(Fpu80 a, Fpu80 b);
