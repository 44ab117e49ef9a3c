// Zip archive reading: the central directory is listed into SourceEntry
// records and single entries are read (stored) or inflated (raw DEFLATE)
// into memory.
//
// Nothing an archive says about sizes or offsets is taken on trust: a central
// directory or a listed entry that reaches outside the archive, a directory
// that ends before the record count of its end record is reached, or a record
// without a name makes the archive count as damaged. An entry whose local
// header disagrees with its record (method, or compressed size where the local
// header carries sizes), whose data or inflated size does not fit its record,
// or whose bytes do not have the CRC-32 of its record is unreadable. No buffer
// is larger than the archive itself, except an entry's output, which is
// bounded by the largest expansion DEFLATE can achieve on the entry's
// compressed bytes.
#pragma once

#include "setup/source_entry.h"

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
constexpr uint16_t ZIP_FLAG_DATA_DESCRIPTOR = 0x0008;  // sizes and CRC follow the data, not in the local header

// Lists the archive's central directory: appends its files to entries (on
// -1 some may have been appended) and gives the archive's length. 1 listed;
// 0 a read failed; -1 no end record, or a damaged directory.
int zip_list(FILE* archive, std::vector<SourceEntry>& entries, uint64_t& archive_length);

// The entry's uncompressed bytes (exactly its recorded size, with its
// recorded CRC-32), or none.
std::optional<std::vector<uint8_t>> zip_read_entry(FILE* archive, uint64_t archive_length, const SourceEntry& entry);

// The compression methods this reader can read: stored (0) and deflated (8).
// An entry of such a method that does not read is damaged; one of another
// method is only beyond this reader.
bool zip_method_supported(uint32_t method);
