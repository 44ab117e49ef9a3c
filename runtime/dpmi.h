// DPMI 0.9 host services (int 31h): descriptors, DOS and extended memory,
// interrupt vectors, virtual interrupt state and the real-mode calls that
// lead into the translated real-mode drivers.
#pragma once

#include "runtime/cpu.h"

#include <cstdint>

constexpr int FIRST_FREE_DESCRIPTOR = 5;        // 1-4 are built in at start-up
constexpr uint16_t LAST_BUILT_IN_SELECTOR = 0x0027;
constexpr uint32_t EXTENDED_MEMORY_END = GUEST_MEMORY_SIZE;  // 04000000h
constexpr uint32_t EXTENDED_BLOCK_ALIGN = 0x1000u;
constexpr int32_t NO_DRIVER_LOG_LIMIT = 20;

// DPMI error codes.
constexpr uint16_t DPMI_DESCRIPTOR_UNAVAILABLE = 0x8011;
constexpr uint16_t DPMI_MEMORY_UNAVAILABLE = 0x8013;
constexpr uint16_t DOS_INSUFFICIENT_MEMORY = 0x0008;

// Offsets in the 50-byte real-mode call structure at ES:EDI.
enum RealModeCallField : uint32_t {
  RMC_EDI = 0x00, RMC_ESI = 0x04, RMC_EBP = 0x08, RMC_EBX = 0x10, RMC_EDX = 0x14,
  RMC_ECX = 0x18, RMC_EAX = 0x1C, RMC_FLAGS = 0x20, RMC_ES = 0x22, RMC_DS = 0x24,
  RMC_FS = 0x26, RMC_GS = 0x28, RMC_IP = 0x2A, RMC_CS = 0x2C, RMC_SP = 0x2E, RMC_SS = 0x30,
};

// Real-mode calls that found no driver (logged for the first 20 only).
extern int32_t no_driver_log_count;

inline uint16_t selector_of_index(int index) { return static_cast<uint16_t>(index * 8 + 7); }

// A selector is valid when its index lies in 1-511 and the entry is present.
bool selector_valid(uint32_t selector);

// Lowest index from 5 on that starts a run of count free entries; -1 when
// there is none.
int find_free_descriptors(int count);

// Takes the lowest free index for {base, limit, present} and returns its
// selector; out of descriptors is fatal.
uint16_t allocate_descriptor(uint32_t base, uint32_t limit);

// The 8-byte x86 segment descriptor image of a table entry (writable data,
// privilege 3, byte or page granularity as the limit needs).
void encode_descriptor_image(const SegmentDescriptor& d, uint8_t image[8]);
// The image of a selector that is not valid.
void invalid_descriptor_image(uint8_t image[8]);
// Base and limit from an image (access byte ignored; page granularity
// scales the limit by 4096 with the low 12 bits set).
void decode_descriptor_image(const uint8_t image[8], uint32_t* base, uint32_t* limit);

// 4096-aligned start of the next extended memory block above top.
inline uint32_t extended_block_base(uint32_t top) {
  return (top + (EXTENDED_BLOCK_ALIGN - 1)) & ~(EXTENDED_BLOCK_ALIGN - 1);
}
// True when size bytes from base stay inside extended memory (no wrap-around).
inline bool extended_block_fits(uint32_t base, uint32_t size) {
  return static_cast<uint64_t>(base) + size <= EXTENDED_MEMORY_END;
}

// int 31h; address is the INT instruction's, for messages.
void dpmi_interrupt(uint32_t address);

// Back to the start values (no real-mode call logged yet).
void dpmi_reset();
