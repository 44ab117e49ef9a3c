// The data pack vx9data.pak: the user's DOS game files in one file. The setup
// program writes it; the game program reads it whole.
//
// Layout (integers unsigned 32-bit little-endian, offsets from the file's
// first byte):
//   0          8       magic "VX9PAK01", no terminator
//   8          4       N, the number of entries
//   12         64 x N  directory entries, in pack order
//   12 + 64N   -       the entries' data, back to back, in pack order
// A directory entry: 56-byte name (at most 55 bytes, NUL-padded, upper-case
// ASCII letters, '/' between folder and file), data offset, data length.
#pragma once

#include <cstddef>

constexpr char PACK_MAGIC[8] = {'V', 'X', '9', 'P', 'A', 'K', '0', '1'};
constexpr size_t PACK_HEADER_SIZE = 12;
constexpr size_t PACK_DIR_ENTRY_SIZE = 64;
constexpr size_t PACK_NAME_SIZE = 56;
constexpr const char* PACK_FILE_NAME = "vx9data.pak";
