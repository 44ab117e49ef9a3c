// The register check of every guest call the tests make. The test programs
// build the translated units with VX9_CALL_CHECK: each call reports its target
// once the return address is on a stack, and each pass of a unit's loop
// reports the EIP it runs next (translated/contract.h). A call of a routine
// with a row in the table of routines (or a stub with its contract) stays open
// under the guest address of its return address; when the guest arrives at
// that return address with the stack back where it was (the guest stack above
// the return address, less what a RET n releases; the EBP stack exactly), every
// register the routine keeps must hold its value of the call, or the running
// test fails naming the routine, the register, both values, the caller's
// return address and the test. A call that never comes back leaves an entry
// that the next call through the same stack slot replaces.
#pragma once

#include <cstdint>

// Forgets every open call and every stub's poison (a fresh machine, the start
// of each test).
void call_check_reset();

// A stub of the routine at `stub` left its poison in the register: from now
// on a guest memory access through an address formed from that poison fails
// the running test, naming the stub, the register, the address, the entry
// that made the access and the test (once per stub and register in a test).
void call_check_poisoned(uint32_t stub, int reg);

// The stub of the routine at `stub` is entered: an input of that routine
// (tests/support/routine_inputs.cpp) that holds a stub's poison fails the
// running test, as at every call of or jump to a translated routine.
void call_check_stub_entered(uint32_t stub);

// A routine the test itself called is back at its return address: checked
// like every other call against the registers it keeps.
void call_check_returned(uint32_t routine, uint32_t return_eip, const uint32_t* regs_at_call, uint8_t keeps);
