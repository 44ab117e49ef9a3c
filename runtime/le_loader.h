// Loader for VX9.EXE, the game's DOS/4GW executable in the LE (linear
// executable) format: an MZ stub, then the LE header with its object table,
// object page table, fixup page and record tables, and the data pages.
// The translated code was made for one image, so the two objects go to fixed
// addresses (not the bases the object table asks for) and every 32-bit
// offset fixup is applied against those addresses.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t LE_OBJECT1_ADDRESS = 0x00400000u;
constexpr uint32_t LE_OBJECT2_ADDRESS = 0x00500000u;
constexpr uint32_t LE_DUMP_SIZE = 0x00600000u;  // VX9_DUMPIMG writes this much guest memory
constexpr uint32_t LE_MAX_FIXUP_PAGES = 1023;

enum LeStatus : int {
  LE_OK = 0,
  LE_NO_HEADER,      // no header, or a header whose fields reach past the file or guest memory
  LE_OBJECT_COUNT,   // not two objects (detail: the count)
  LE_FIXUP_LIST,     // a fixup record with a source list
  LE_FIXUP_TYPE,     // a fixup that is not a 32-bit offset into object 1 or 2 (detail: source type byte)
};

struct LeLoadResult {
  LeStatus status = LE_NO_HEADER;
  uint32_t header_offset = 0;  // file offset of "LE"
  uint32_t stub_base = 0;      // file offset of the MZ stub the data pages count from
  uint32_t fixup_count = 0;    // records applied or skipped
  uint32_t detail = 0;
};

// File offset of the LE header: the lowest offset with "LE" 0 0 and the
// processor and target words 2 and 1; 0 when there is none (a header at
// offset 0 has no stub and counts as none).
uint32_t le_find_header(const uint8_t* file, size_t size);

// The MZ stub whose new-header pointer names the LE header at header_offset;
// 0 when there is none.
uint32_t le_find_stub_base(const uint8_t* file, size_t size, uint32_t header_offset);

// Copies both objects into memory (memory_size bytes of guest memory, the
// guest address being the index) and applies the fixups. Touches nothing
// outside the file and the memory; returns what went wrong instead of ending
// the program.
LeLoadResult le_load_image(const uint8_t* file, size_t size, uint8_t* memory, size_t memory_size);

// The fatal-error text for a failed load.
void le_failure_text(const LeLoadResult& result, char* text, size_t text_size);

// Start-up: loads VX9.EXE from the program's pack or, failing that, from the
// working folder (any case of the name on hosts with case-sensitive names)
// into guest memory, logs the result and writes the VX9_DUMPIMG dump when
// asked. Every failure ends the program through fatal_error.
void le_load_vx9();
