// Stops at a chosen check. The test programs build the translated units with
// VX9_CALL_CHECK, in which every test of the stop flag reports itself first
// (translated/contract.h): the top of each pass of a unit's loop, and the
// tests inside routines (a backward jump that stays in the routine, a
// real-mode driver's backward jumps and calls). A test chooses the k-th check
// from now, of one kind or of either; at that check the seam raises the stop
// flag, as the timer would just before it, and translated code then takes the
// stop exactly as it takes one from the timer. The seam also notes where the
// run comes back after it: the EIP of the next pass of a unit's loop, and the
// registers at that moment (what the stop wrote back). Nothing here depends
// on how fast the host runs the test.
#pragma once

#include "translated/contract.h"

#include <array>
#include <cstdint>
#include <functional>

enum class StopKind { ANY, UNIT_PASS, IN_ROUTINE };

// Raises the stop flag at the k-th check (from 0) of that kind made from now
// on, and counts the checks from 0 again.
void stop_seam_choose(uint64_t k, StopKind kind = StopKind::IN_ROUTINE);
// Counts the checks of that kind from now on and raises nothing.
void stop_seam_count(StopKind kind = StopKind::IN_ROUTINE);
// Calls `at_check` at every check of that kind from now on, with the number
// of the check (from 0); the flag is raised there when it answers true. For a
// test that acts at the guest's own moments, as a device or the timer would
// (a key typed once the routine waits for it), in the guest's thread.
void stop_seam_on_check(std::function<bool(uint64_t)> at_check, StopKind kind = StopKind::UNIT_PASS);
// No chosen check, nothing counted (a fresh machine: harness_reset).
void stop_seam_reset();

// Checks of the counted kind since the last choose or count.
uint64_t stop_seam_checks();
// Whether the chosen check came (or `at_check` answered true) and the flag
// was raised there: the first such stop is the one noted below.
bool stop_seam_stopped();
// After the chosen stop: whether a pass of a unit's loop has come since, the
// EIP it ran (where the run came back) and the registers it found.
bool stop_seam_resumed();
uint32_t stop_seam_resumed_at();
const std::array<uint32_t, 8>& stop_seam_regs_at_resume();
// The EIP of the latest pass of a unit's loop: for an `at_check` function
// called at a pass's check, the pass that made it (where a stop raised there
// is taken, and where the run comes back after it).
uint32_t stop_seam_pass_eip();

// Called by the register check for each pass of a unit's loop.
void stop_seam_transfer(uint32_t eip);
