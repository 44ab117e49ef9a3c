// Verification of the user's copy: finds the DOS executable VX9.EXE in the
// pick, checks that it is the one release the native code was translated
// from, checks the required files and the two data folders, and fills the
// report shown on the verdict page. A zip in which the executable or a file
// the pack takes does not read whole with its recorded CRC-32 is reported
// as damaged, like a zip whose directory is, and nothing of it stays listed.
#pragma once

#include "setup/source_scan.h"

#include <cstddef>
#include <cstdint>
#include <optional>

constexpr uint32_t VX9_EXE_SIZE = 1157222;
constexpr size_t VERDICT_LINE_SIZE = 200;
constexpr int VERDICT_LINES = 7;

// The verdict page's report: verdict 1 verified, 3 cannot be used.
struct VerdictReport {
  int verdict;
  char lines[VERDICT_LINES][VERDICT_LINE_SIZE];  // 0 the title, 1..6 details
  char game_prefix[SOURCE_NAME_SIZE];  // the executable's folder inside the pick, with its '/'
};

extern VerdictReport g_verdict;

// The required files in pack order, and the two data folders.
extern const char* const REQUIRED_FILES[6];
extern const char* const DATA_FOLDERS[2];

// The release executable's CRC-32 as the build sets it; none when the build
// leaves it open, and then the exact size and the LE structure decide.
std::optional<uint32_t> expected_exe_crc();

// Empties the pick, lists path into it and fills the report.
void verify_source(const char* path, SourceSet& set, VerdictReport& report,
                   std::optional<uint32_t> expected_crc = expected_exe_crc());

// CRC-32 of zip and IEEE 802.3.
uint32_t crc32_of(const uint8_t* bytes, size_t length);

// True for an LE executable laid out as the release is: two objects, entry
// point 0042CCF8h and initial stack 0055D140h with object 1 loaded at
// 00400000h and object 2 at 00500000h.
bool le_structure_matches(const uint8_t* bytes, size_t length);

// Decimal with ',' between groups of three digits (1157222 -> "1,157,222").
void format_size_text(uint32_t value, char* out, size_t size);
