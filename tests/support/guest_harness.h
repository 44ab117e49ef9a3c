// The guest test harness: a fresh machine, planted guest bytes, registers and
// flags, and calls of guest routines through the real dispatch loop with a
// sentinel return address and a step budget. Any guest address can be
// replaced by a host stub, and hand-written test units can be placed over
// the index, through an overlay table that only tests install.
#pragma once

#include "runtime/cpu.h"
#include "runtime/dispatch.h"
#include "translated/contract.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Return address pushed by harness_call: below every unit, not a runtime address.
constexpr uint32_t HARNESS_SENTINEL_EIP = 0x003FFF00u;
constexpr uint64_t HARNESS_DEFAULT_BUDGET = 1000000;

// Fresh machine: zeroed guest memory, start-up's descriptors, vectors, BIOS
// data and registers, devices at power-on, loop state reset, no hooks, no
// stubs or test units, stop flag clear, no open calls. The timer thread is
// not started. The general registers but ESP hold distinct values that are
// not 0 (harness_start_reg): a test sets each register the routine reads.
void harness_reset();

// The general registers after harness_reset: every byte non-zero and no two
// registers alike, so that a routine that clears or swaps one is seen.
constexpr uint32_t harness_start_reg(int reg) { return 0xC0DE0000u + 0x1111u * static_cast<uint32_t>(reg + 1); }

void harness_plant8(uint32_t address, uint8_t value);
void harness_plant16(uint32_t address, uint16_t value);
void harness_plant32(uint32_t address, uint32_t value);
void harness_plant_bytes(uint32_t address, const std::vector<uint8_t>& bytes);

void harness_set_reg(GuestReg reg, uint32_t value);
uint32_t harness_reg(GuestReg reg);
// All eight general registers, EAX ... EDI, as they are now.
std::array<uint32_t, 8> harness_regs();
// Stores an EFLAGS value (kind STORED; IF and DF from bits 9 and 10).
void harness_set_flags(uint32_t eflags);
uint32_t harness_flags();

// What a replaced routine keeps and hands back: general registers it
// preserves and registers that carry its results (bit n for GuestReg n), and
// the arithmetic flags it returns (STUB_CF ...).
constexpr uint8_t STUB_CF = 1, STUB_ZF = 2, STUB_SF = 4, STUB_OF = 8;
struct StubContract {
  uint8_t keeps = 0;
  uint8_t returns = 0;
  uint8_t flags = 0;
};
constexpr uint8_t stub_regs(std::initializer_list<GuestReg> regs) {
  uint8_t mask = 0;
  for (GuestReg reg : regs) mask = static_cast<uint8_t>(mask | (1u << reg));
  return mask;
}

// What the routine at address keeps and returns, from the table of routines
// (tests/support/routine_registers.cpp); an unlisted address keeps nothing.
StubContract harness_routine_contract(uint32_t address);
// Whether the table has a row for the routine at address.
bool harness_routine_listed(uint32_t address);
// The bytes of stack arguments the routine at address removes with its RET n
// (0 for every routine that leaves them to its caller), or
// ROUTINE_NEVER_RETURNS for one that does not come back through its RET (a
// test's stand-in brings it back with the stack where it stands).
constexpr int32_t ROUTINE_NEVER_RETURNS = -1;
int32_t harness_routine_releases(uint32_t address);
// Gives a made-up routine of a test its RET n until the next harness_reset.
void harness_declare_releases(uint32_t address, int32_t bytes);
void harness_forget_declared_releases();

// The registers a routine is entered with as its inputs
// (tests/support/routine_inputs.cpp): `always`, and `conditional` only while
// the register when_reg ANDed with when_mask is non-zero.
struct RoutineInputs {
  uint8_t always = 0;
  uint8_t conditional = 0;
  GuestReg when_reg = EAX;
  uint32_t when_mask = 0;
};
// The inputs in force for the routine at address with these registers (bit n
// for GuestReg n); 0 for a routine without a row.
uint8_t harness_routine_inputs(uint32_t address, const uint32_t* regs);

// Poison left in a register the replaced routine does not keep or return:
// stub_poison(register) = STUB_POISON + 0x1111 * register.
constexpr uint32_t STUB_POISON = 0xDEAD0000u;
constexpr uint32_t stub_poison(int reg) { return STUB_POISON + 0x1111u * static_cast<uint32_t>(reg); }
// The arithmetic flags a stub leaves where the routine returns none: CF, PF
// and SF set, ZF, AF and OF clear.
constexpr uint32_t STUB_FLAG_PATTERN = 0x0085u;

// Replaces the guest routine at address by a host function. The stub sees and
// may change g_cpu and guest memory; afterwards the harness returns like a
// RET: it pops the return address and continues there. Works for addresses in
// a unit (whether or not it has a case there) and in no unit.
// The stub is as strict as the routine it stands for: after its body, every
// general register but ESP that the contract neither keeps nor returns holds
// poison, and the flags the routine does not return hold STUB_FLAG_PATTERN.
// Without a contract the routine's own row of the table holds; a test may
// narrow it.
void harness_stub(uint32_t address, std::function<void()> stub);
void harness_stub(uint32_t address, std::function<void()> stub, StubContract contract);

// Whether a stub stands at address, and with what contract.
bool harness_stub_contract(uint32_t address, StubContract* contract);

// Removes the stub at address (the guest routine runs again).
void harness_unstub(uint32_t address);

// Places a unit entry function over [first, end), ahead of the index.
void harness_add_unit(uint32_t first, uint32_t end, ChunkFunction entry);

// Calls the guest routine at address: pushes HARNESS_SENTINEL_EIP and runs the
// dispatch loop until the EIP is the sentinel. Fails the running test (and
// returns false) when the budget of passes runs out. Back at the sentinel,
// every register that the routine's row keeps must hold its value of the
// call, or the test fails; a test whose routine cannot keep its row there
// (it runs on into the scheduler, or never returns) is named in the harness's
// list of opt-outs with the reason.
bool harness_call(uint32_t address, uint64_t budget = HARNESS_DEFAULT_BUDGET);
// Runs the loop from eip until until_eip; same budget rule.
bool harness_run(uint32_t eip, uint32_t until_eip, uint64_t budget = HARNESS_DEFAULT_BUDGET);
// Passes used by the last harness_call or harness_run.
uint64_t harness_steps();

// A value in upper-case hexadecimal, zero-filled to at least `digits` digits:
// for test messages and recorded event texts.
std::string hex_text(uint32_t value, int digits = 1);
