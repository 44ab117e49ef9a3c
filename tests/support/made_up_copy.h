// A made-up copy of the DOS game for whole-program tests: a bound LE
// executable of the release's size and shape whose data is zero except for
// the few values the game's start-up reads, the two real-mode drivers in the
// layout the translated drivers expect, a settings file, and one picture bank
// compressed the way the game's image decoder reads it. Nothing of the real
// game is in it: every planted value is named after what it is, so a test can
// leave one out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace made_up {

// The guest's fatal messages for a file that cannot be opened and for one
// that is shorter than its record (the argument is the file name), as
// planted in the executable.
constexpr char OPEN_FAILED_MESSAGE[] = "Cannot open %s\n";
constexpr char SHORT_FILE_MESSAGE[] = "Short %s\n";

// One value planted in the executable's data. A pointer plant is written by a
// fixup record (as the linker would leave it), everything else as bytes.
// Plants that belong together (a record's fields, a table's entries) share
// their name.
struct Plant {
  std::string name;
  uint32_t address = 0;     // guest address, inside object 1 or object 2
  std::string bytes;        // raw bytes, when not a pointer
  bool pointer = false;     // a dword that the loader's fixup fills in
  uint32_t target = 0;      // the pointer's guest address
};

// The start-up values, in the order start-up first needs them.
std::vector<Plant> startup_plants();

// The executable: 1,157,222 bytes, an extender MZ image, a stub, an LE header
// with two objects (object 1 at 00400000h, object 2 at 00500000h), entry
// 0042CCF8h and initial ESP 0055D140h, page and fixup tables, and the pages.
std::string make_executable(const std::vector<Plant>& plants);

// RM.DRV (1,688 bytes) and SB16.DIG (2,812 bytes) as the translated drivers
// lay them out: entry jumps, data areas, tables and headers; the code bytes
// between are filler, since the program runs its translations.
std::string make_input_driver();
std::string make_sound_driver();

// The settings and high-score block as CMOS.VX9 (380 bytes, checksum right).
std::string make_settings_file();

// The first picture: 320 x 200 colour numbers 0-199 and its palette of 200
// 15-bit colours (red in bits 14-10, green 9-5, blue 4-0), little-endian words.
struct Picture {
  std::vector<uint8_t> indexes;   // 64,000
  std::vector<uint8_t> palette;   // 400 bytes
};
Picture first_picture();

// The picture bank file: the picture compressed with the game's LZW coding.
std::string make_picture_bank(const Picture& picture);

struct CopyOptions {
  std::vector<std::string> leave_out;  // names of plants to leave out
  std::string picture_bank_override;   // non-empty: these bytes as the picture bank
};

// Writes the game's files into folder (VX9.EXE, RM.DRV, SB16.DIG, CMOS.VX9,
// SAMPLES.DAT, LEGAL.GRA, GRAPHICS/..., SFX/...), as a user's copy lies on disk.
void write_game_folder(const std::string& folder, const CopyOptions& options = {});

}  // namespace made_up
