// A one-instruction guest routine "INT n; RET" run through the guest harness,
// so that interrupt services are checked the way translated code reaches them.
#pragma once

#include "runtime/interrupts.h"
#include "runtime/machine.h"
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <string>

constexpr uint32_t INT_UNIT_FIRST = 0x00370000u;
constexpr uint32_t INT_UNIT_END = 0x00370010u;
constexpr uint32_t INT_INSTRUCTION = 0x00370000u;

inline uint32_t int_call_vector = 0;

inline TRANSLATED_UNIT(int_call_unit, INT_UNIT_FIRST, INT_UNIT_END)
  case 0x00370000:
    guest_interrupt(int_call_vector, INT_INSTRUCTION);
    GUEST_RET(0);
TRANSLATED_UNIT_END

// Fresh machine with the interrupt services at their start values.
inline void int_call_reset() {
  harness_reset();
  interrupts_reset();
  dos_memory_top = 0x00020000u;
  extended_memory_top = 0x01000000u;
  harness_add_unit(INT_UNIT_FIRST, INT_UNIT_END, int_call_unit);
}

// Executes INT vector in the guest.
inline void int_call(uint32_t vector) {
  int_call_vector = vector;
  ASSERT_TRUE(harness_call(INT_INSTRUCTION, 100));
}

// Executes INT vector and returns what it logged.
inline std::string int_call_logged(uint32_t vector) {
  ::testing::internal::CaptureStderr();
  int_call(vector);
  return ::testing::internal::GetCapturedStderr();
}
