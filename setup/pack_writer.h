// The data pack vx9data.pak, which the game program reads, and its writer.
//
// Layout (integers unsigned 32-bit little-endian, offsets from the file's
// first byte):
//   0          8       magic "VX9PAK01", no terminator
//   8          4       N, the number of entries (at most 1024)
//   12         64 x N  directory entries, in pack order
//   12 + 64N   -       the entries' data, back to back, in pack order
// A directory entry: 56-byte name (at most 55 bytes, NUL-padded, upper-case
// ASCII letters, '/' between folder and file), data offset, data length.
//
// The pack order: the six required files, the generated DIG.INI, then the
// files directly inside GRAPHICS and then SFX, each folder sorted by name.
#pragma once

#include "setup/install_progress.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr char PACK_MAGIC[8] = {'V', 'X', '9', 'P', 'A', 'K', '0', '1'};
constexpr size_t PACK_HEADER_SIZE = 12;
constexpr size_t PACK_DIR_ENTRY_SIZE = 64;
constexpr size_t PACK_NAME_SIZE = 56;
constexpr size_t PACK_NAME_MAX = PACK_NAME_SIZE - 1;
constexpr int PACK_MAX_ITEMS = 1024;
constexpr const char* PACK_FILE_NAME = "vx9data.pak";

// The sound library's driver configuration for the emulated Sound Blaster 16
// (port 220h, IRQ 5, DMA 1 and 5): 204 bytes, CR LF line ends.
extern const char DIG_INI_TEXT[];
constexpr size_t DIG_INI_LENGTH = 204;

// README.txt for the install folder: the Windows build's text (1,901 bytes)
// and the Linux build's; readme_text() is the one of this build.
extern const char README_TEXT_WINDOWS[];
extern const char README_TEXT_LINUX[];
const char* readme_text();

// One planned pack entry.
struct PackItem {
  char name[PACK_NAME_SIZE];
  const SourceEntry* source;  // where the bytes come from, or none
  const char* data;           // generated content, or none
  uint32_t length;            // bytes the entry will have
};

// strcmp of two PackItem names, for qsort.
int compare_pack_entries(const void* a, const void* b);

// Plans the pack from the verified pick. False with the error text set when a
// required file is missing or the pick holds more files than a pack can.
bool build_pack_plan(const SourceSet& set, const char* game_prefix, std::vector<PackItem>& plan, char* error,
                     size_t error_size);

// Writes install_dir/vx9data.pak from the plan, with status, progress
// (0.25 to 0.85) and error text; pack_path receives the pack's full path.
bool write_pack(const char* install_dir, const SourceSet& set, const std::vector<PackItem>& plan,
                InstallProgress& progress, std::string& pack_path);

// The installer's pack stage: plan, then write. On success the caller adds
// pack_path to install.log.
bool write_data_pack(const char* install_dir, const SourceSet& set, const VerdictReport& report,
                     InstallProgress& progress, std::string& pack_path);
