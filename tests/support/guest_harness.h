// The guest test harness: a fresh machine, planted guest bytes, registers and
// flags, and calls of guest routines through the real dispatch loop with a
// sentinel return address and a step budget. Any guest address can be
// replaced by a host stub, and hand-written test units can be placed over
// the index, through an overlay table that only tests install.
#pragma once

#include "runtime/cpu.h"
#include "runtime/dispatch.h"
#include "translated/contract.h"

#include <cstdint>
#include <functional>
#include <vector>

// Return address pushed by harness_call: below every unit, not a runtime address.
constexpr uint32_t HARNESS_SENTINEL_EIP = 0x003FFF00u;
constexpr uint64_t HARNESS_DEFAULT_BUDGET = 1000000;

// Fresh machine: zeroed guest memory, start-up's descriptors, vectors, BIOS
// data and registers, devices at power-on, loop state reset, no hooks, no
// stubs or test units, stop flag clear. The timer thread is not started.
void harness_reset();

void harness_plant8(uint32_t address, uint8_t value);
void harness_plant16(uint32_t address, uint16_t value);
void harness_plant32(uint32_t address, uint32_t value);
void harness_plant_bytes(uint32_t address, const std::vector<uint8_t>& bytes);

void harness_set_reg(GuestReg reg, uint32_t value);
uint32_t harness_reg(GuestReg reg);
// Stores an EFLAGS value (kind STORED; IF and DF from bits 9 and 10).
void harness_set_flags(uint32_t eflags);
uint32_t harness_flags();

// Replaces the guest routine at address by a host function. The stub sees and
// may change g_cpu and guest memory; afterwards the harness returns like a
// RET: it pops the return address and continues there. Works for addresses in
// a unit (whether or not it has a case there) and in no unit.
void harness_stub(uint32_t address, std::function<void()> stub);

// Removes the stub at address (the guest routine runs again).
void harness_unstub(uint32_t address);

// Places a unit entry function over [first, end), ahead of the index.
void harness_add_unit(uint32_t first, uint32_t end, ChunkFunction entry);

// Calls the guest routine at address: pushes HARNESS_SENTINEL_EIP and runs the
// dispatch loop until the EIP is the sentinel. Fails the running test (and
// returns false) when the budget of passes runs out.
bool harness_call(uint32_t address, uint64_t budget = HARNESS_DEFAULT_BUDGET);
// Runs the loop from eip until until_eip; same budget rule.
bool harness_run(uint32_t eip, uint32_t until_eip, uint64_t budget = HARNESS_DEFAULT_BUDGET);
// Passes used by the last harness_call or harness_run.
uint64_t harness_steps();
