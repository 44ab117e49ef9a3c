// The writer of the data pack vx9data.pak (layout in setup/pack_format.h);
// at most 1024 entries.
//
// The pack order: the six required files, the generated DIG.INI, then the
// files directly inside GRAPHICS and then SFX, each folder sorted by name.
#pragma once

#include "setup/install_progress.h"
#include "setup/pack_format.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t PACK_NAME_MAX = PACK_NAME_SIZE - 1;
constexpr int PACK_MAX_ITEMS = 1024;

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
// (0.25 to 0.85) and error text; pack_path receives the pack's full path. A
// zip entry found damaged on the way deletes the pack begun; after any other
// failure a begun pack stays.
bool write_pack(const char* install_dir, const SourceSet& set, const std::vector<PackItem>& plan,
                InstallProgress& progress, std::string& pack_path);

// The installer's pack stage: plan, then write. On success the caller adds
// pack_path to install.log.
bool write_data_pack(const char* install_dir, const SourceSet& set, const VerdictReport& report,
                     InstallProgress& progress, std::string& pack_path);
