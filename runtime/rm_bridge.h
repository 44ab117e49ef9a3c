// The real-mode driver bridge: the one way into the translated real-mode
// drivers. It switches the guest to real-mode addressing, builds a frame
// that returns to FFFFh:FFFFh on a real-mode stack, runs the driver's entry
// function until it returns there (completing far transfers, chains to
// stored vectors and the sound driver's own IRQ 5 on the way), and puts the
// protected-mode state back.
#pragma once

#include <cstdint>

constexpr uint32_t BRIDGE_RETURN_SEGMENT = 0xFFFF;
constexpr uint32_t BRIDGE_RETURN_OFFSET = 0xFFFF;
constexpr uint16_t BRIDGE_STACK_SEGMENT = 0x1F00;
constexpr uint32_t BRIDGE_STACK_POINTER = 0x0FFE;   // the first word goes to 0FFCh
constexpr uint32_t BRIDGE_CALL_BUDGET = 4000000;    // entry calls per bridge call

// Runs the driver code at segment:offset. far_call: far-call frame (no FLAGS
// word) instead of an interrupt frame; irq: the line being served or -1;
// stack_segment:stack_pointer: the stack (both 0: the bridge's own);
// set_data_segments: DS and ES = segment. Returns 1 when a driver ran, 0
// (nothing changed) when no driver sits at the segment.
int run_real_mode_driver(uint32_t segment, uint32_t offset, int far_call, int irq, uint32_t stack_segment,
                         uint32_t stack_pointer, int set_data_segments);

// Runs the real-mode handler of vector (0-255) as an interrupt on the
// bridge's own stack with DS and ES = its segment; 0 when the vector does
// not point into a known driver.
int call_real_mode_vector(int vector, int irq);

// Forgets which drivers have had their budget line logged (start state).
void rm_bridge_reset();
