// The translation index: the guest's initial stack and entry address, and
// the 48 protected-mode units with the guest address range each covers.
#pragma once

#include "translated/contract.h"

#include <cstdint>

constexpr uint32_t UNIT_COUNT = 48;

struct ChunkEntry {
  uint32_t first;        // guest address of the unit's first byte
  uint32_t end;          // one past the unit's range (exclusive)
  ChunkFunction entry;   // the unit's entry function
};

struct TranslationHeader {
  uint32_t initial_esp;  // guest ESP at start
  uint32_t entry_eip;    // guest program's entry address
  uint32_t unit_count;
  ChunkEntry chunk_table[UNIT_COUNT];  // sorted by first, contiguous
};

extern const TranslationHeader translation_index;

// Binary search (unsigned comparisons) over rows sorted by first; the rows
// need not be contiguous. Returns the row holding eip, or nullptr.
inline const ChunkEntry* find_chunk(const ChunkEntry* rows, uint32_t count, uint32_t eip) {
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(count) - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const ChunkEntry& row = rows[mid];
    if (eip < row.first) hi = mid - 1;
    else if (eip < row.end) return &row;
    else lo = mid + 1;
  }
  return nullptr;
}

inline const ChunkEntry* find_chunk(uint32_t eip) {
  return find_chunk(translation_index.chunk_table, translation_index.unit_count, eip);
}
