// A small hand-written unit for the harness tests, at guest 00380000h-00380100h.
#pragma once

#include <cstdint>

constexpr uint32_t TEST_UNIT_FIRST = 0x00380000u;
constexpr uint32_t TEST_UNIT_END = 0x00380100u;

// Routines (32-bit code, flat segments):
// 00380000h sum_with_calls: EAX = sum of ECX doublewords at DS:ESI, calling
//   the local routine 00380030h for each and the outside routine 00390000h
//   after each; ECX ends at 0, ESI past the array.
constexpr uint32_t TEST_SUM_WITH_CALLS = 0x00380000u;
constexpr uint32_t TEST_OUTSIDE_ROUTINE = 0x00390000u;
// 00380040h call_unit_5(arg): calls 00406D71h (start of unit 5, which has no
//   case there) with one stack argument and returns with RET 4.
constexpr uint32_t TEST_CALL_UNIT_5 = 0x00380040u;
constexpr uint32_t TEST_UNIT_5_TARGET = 0x00406D71u;
// 00380050h endless: calls 00390010h over and over, never returns.
constexpr uint32_t TEST_ENDLESS = 0x00380050u;
constexpr uint32_t TEST_ENDLESS_TARGET = 0x00390010u;
// 00380060h spin: a jump to itself (returns only when the stop flag is set).
constexpr uint32_t TEST_SPIN = 0x00380060u;
// 00380070h call_then_jump: calls 00390000h, then jumps to the address held
//   at guest 00010F00h with the registers that call left.
constexpr uint32_t TEST_CALL_THEN_JUMP = 0x00380070u;
constexpr uint32_t TEST_JUMP_POINTER = 0x00010F00u;

uint32_t test_unit_entry(uint32_t eip);
