// One file of the user's pick, as the folder scan (source_scan.h) or the zip
// reader (zip_reader.h) lists it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t SOURCE_NAME_SIZE = 260;  // entry names, NUL included

struct SourceEntry {
  char name[SOURCE_NAME_SIZE];  // relative path, '/' between folders, case as found
  uint32_t size;                // file size (low 32 bits), or a zip entry's uncompressed size
  uint32_t local_header_offset; // zip only: offset of the entry's local header
  uint32_t compressed_size;     // zip only
  uint32_t method;              // zip only: 0 stored, 8 deflated
  uint32_t crc;                 // zip only: CRC-32 of the uncompressed bytes, from the central directory
  std::string full_path;        // folder scans only: host path of the file
};

// A new zero-filled entry at the end of a list; the first one makes room for 256.
inline SourceEntry& append_source_entry(std::vector<SourceEntry>& entries) {
  if (entries.capacity() == 0) entries.reserve(256);
  entries.push_back(SourceEntry{});
  return entries.back();
}
