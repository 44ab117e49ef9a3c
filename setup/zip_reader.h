// Zip archive reading: the central directory is listed into the pick's
// SourceSet and single entries are read (stored) or inflated (raw DEFLATE)
// into memory.
//
// Nothing an archive says about sizes or offsets is taken on trust: a central
// directory or a listed entry that reaches outside the archive, or a
// directory that ends before the record count of its end record is reached,
// makes the archive count as damaged; an entry whose local header, data or inflated
// size does not fit its record is unreadable. No buffer is larger than the
// archive itself, except an entry's output, which is bounded by the largest
// expansion DEFLATE can achieve on the entry's compressed bytes.
#pragma once

#include "setup/source_scan.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

// Zip structures (little-endian).
constexpr uint32_t ZIP_END_SIGNATURE = 0x06054B50;      // "PK\5\6"
constexpr uint32_t ZIP_CENTRAL_SIGNATURE = 0x02014B50;  // "PK\1\2"
constexpr uint32_t ZIP_LOCAL_SIGNATURE = 0x04034B50;    // "PK\3\4"
constexpr size_t ZIP_END_SIZE = 22;
constexpr size_t ZIP_CENTRAL_SIZE = 46;
constexpr size_t ZIP_LOCAL_SIZE = 30;
constexpr size_t ZIP_TAIL_SEARCH = 66000;  // the end record lies in the last 66,000 bytes
constexpr uint32_t DEFLATE_MAX_RATIO = 1032;  // no DEFLATE stream expands further

// Lists the archive's central directory into set.entries (the file stays
// open; set's zip fields are left to the caller). 1 listed; 0 a read failed;
// -1 no end record, or a damaged directory.
int zip_list(SourceSet& set, FILE* file);

// The entry's uncompressed bytes (exactly its recorded size), or none.
std::optional<std::vector<uint8_t>> zip_read_entry(const SourceSet& set, const SourceEntry& entry);
