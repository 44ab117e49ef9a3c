/*
 * Decides whether a pick holds the one accepted release and writes the verdict text. verify_source
 * empties the set, lists the pick, chooses an executable by name and checksum, and then looks for
 * the other game files beside it, under the same prefix. Reading every needed entry comes last,
 * after their presence is known. The verdict starts at 3 and becomes 1 only when all checks pass.
 * A damaged zip at any stage ends in report_damaged_zip, which drops the list, so entry pointers
 * must not be used after it.
 */
#include "setup/verify.h"

#include <zlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

VerdictReport g_verdict;

const char* const REQUIRED_FILES[6] = {"VX9.EXE", "RM.DRV", "SB16.DIG", "CMOS.VX9", "SAMPLES.DAT", "LEGAL.GRA"};
const char* const DATA_FOLDERS[2] = {"GRAPHICS", "SFX"};

namespace {

constexpr uint32_t kReleaseEntry = 0x0042CCF8;
constexpr uint32_t kReleaseStack = 0x0055D140;
// Indexed by object number minus 1, as LE object numbers count from 1.
constexpr uint32_t kObjectLoadAddress[2] = {0x00400000, 0x00500000};

constexpr const char* kPickHint = "Pick the folder that has VX9.EXE, GRAPHICS and SFX in it, or the game's .zip.";

// Reading byte by byte works at odd addresses and on any host byte order; the LE header may start
// at any offset.
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The attribute lets the compiler check the arguments from the fourth on against the format, which
// is the third.
void set_line(VerdictReport& report, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void set_line(VerdictReport& report, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(report.lines[line], VERDICT_LINE_SIZE, format, args);
  va_end(args);
}

// The result points into the argument, not to a copy. verify_source relies on this to cut its
// prefix buffer just after the last separator.
const char* base_name(const char* name) {
  const char* base = name;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\') base = c + 1;
  return base;
}

bool has_nes_rom(const SourceSet& set) {
  for (const SourceEntry& entry : set.entries) {
    const size_t n = std::strlen(entry.name);
    // The length test keeps name + n - 4 inside the name.
    if (n > 3 && upper_ascii(entry.name + n - 4) == ".NES") return true;
  }
  return false;
}

// A zip whose listing or entries contradict its own records: nothing of it
// is kept, so nothing of it can be installed.
void report_damaged_zip(SourceSet& set, VerdictReport& report) {
  source_set_drop_list(set);
  // Starts from an empty report, because verify_source may already have written the title, details
  // and prefix of an accepted executable.
  report = VerdictReport{};
  report.verdict = 3;
  set_line(report, 0, "That .zip is incomplete or damaged");
  set_line(report, 1, "It may still be downloading. Let the download finish and try again.");
}

// Every file the pack takes from a zip reads whole with its recorded CRC-32,
// as far as the reader knows the entry's method; false at the first damaged one.
bool game_files_intact(const SourceSet& set, const char* prefix) {
  // For a folder pick, or a zip method the reader does not know, this is true without reading
  // anything; only zip entries of a known method are read and checked.
  const auto intact = [&set](const SourceEntry& entry) {
    return !unreadable_means_damaged(set, entry) || read_source_entry(set, entry).has_value();
  };
  // The lookup result is dereferenced unchecked, so this may run only after verify_source has
  // found every required file.
  for (const char* name : REQUIRED_FILES)
    if (!intact(*find_game_file(set, prefix, name))) return false;
  for (const SourceEntry& entry : set.entries)
    for (const char* folder : DATA_FOLDERS)
      if (in_game_folder(entry, prefix, folder) && !intact(entry)) return false;
  return true;
}

// The executable that verification settled on.
struct Candidate {
  // Points into the set's entries and is valid only while the list stays unchanged.
  const SourceEntry* entry = nullptr;
  uint32_t crc = 0;
  bool release = false;  // the release by CRC (or by size and structure when no CRC is set)
};

}  // namespace

std::optional<uint32_t> expected_exe_crc() {
#ifdef VX9_EXPECTED_EXE_CRC
  return static_cast<uint32_t>(VX9_EXPECTED_EXE_CRC);
#else
  return std::nullopt;
#endif
}

uint32_t crc32_of(const uint8_t* bytes, size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (length > 0) {
    // zlib takes the length as a uInt, which can be narrower than size_t, so long data goes in
    // pieces of at most 1 GiB, each continuing from the CRC so far.
    const uInt chunk = length > 0x40000000u ? 0x40000000u : static_cast<uInt>(length);
    crc = crc32(crc, bytes, chunk);
    bytes += chunk;
    length -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

bool le_structure_matches(const uint8_t* bytes, size_t length) {
  if (length <= 12) return false;
  size_t header = 0;
  // The search starts at 1 so that a header of 0 can mean not found. The letters "LE" may also
  // occur by chance in the bytes ahead of the header, so two zero bytes and two fixed fields must
  // match as well. Only the first match is examined.
  for (size_t i = 1; i + 13 <= length; ++i) {
    if (bytes[i] == 'L' && bytes[i + 1] == 'E' && bytes[i + 2] == 0 && bytes[i + 3] == 0 &&
        read16(bytes + i + 8) == 2 && read16(bytes + i + 10) == 1) {
      header = i;
      break;
    }
  }
  // The last field read below is the four bytes at 0x44, which end at 0x48.
  if (header == 0 || header + 0x48 > length) return false;
  const uint8_t* le = bytes + header;
  if (read32(le + 0x44) != 2) return false;
  // Added in 64 bits, so a huge offset in the file cannot wrap round and pass the length test.
  const uint64_t object_table = static_cast<uint64_t>(header) + read32(le + 0x40);
  if (object_table + 2 * 24 > length) return false;
  const uint32_t entry_object = read32(le + 0x18), stack_object = read32(le + 0x20);
  // The object numbers index a table of two, so they must be 1 or 2 before they are used.
  if (entry_object < 1 || entry_object > 2 || stack_object < 1 || stack_object > 2) return false;
  // The file gives each address as an object number and an offset: object 1 with offset 0x2CCF8
  // gives 0x0042CCF8, and object 2 with offset 0x5D140 gives 0x0055D140.
  const uint64_t entry = static_cast<uint64_t>(kObjectLoadAddress[entry_object - 1]) + read32(le + 0x1C);
  const uint64_t stack = static_cast<uint64_t>(kObjectLoadAddress[stack_object - 1]) + read32(le + 0x24);
  return entry == kReleaseEntry && stack == kReleaseStack;
}

void format_size_text(uint32_t value, char* out, size_t size) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: in 1157222 before the
    // second digit (six left) and the fifth (three left). The test for i > 0 keeps 123456 from
    // starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  copy_text(out, size, text.c_str());
}

void verify_source(const char* path, SourceSet& set, VerdictReport& report, std::optional<uint32_t> expected_crc) {
  // This also closes the archive of an earlier pick. It wipes pick_text, so path must not point
  // into that buffer.
  source_set_clear(set);
  report = VerdictReport{};
  // The early returns below rely on this value and set only their text.
  report.verdict = 3;

  const int opened = open_source(set, path);
  if (opened == -1) {
    report_damaged_zip(set, report);
    return;
  }
  if (opened == 0) {
    set_line(report, 0, "Couldn't open that");
    set_line(report, 1, "Check the file still exists and isn't in use.");
    return;
  }
  if (set.entries.empty()) {
    set_line(report, 0, "This isn't Zarnok (DOS)");
    set_line(report, 1, "No VX9.EXE was found here.");
    set_line(report, 2, "%s", kPickHint);
    return;
  }

  // The executable: the first readable candidate, unless a later one is the
  // release and the first is not.
  Candidate choice;
  int candidates = 0;
  for (const SourceEntry& entry : set.entries) {
    // Only the last part of the name is compared, so the executable may lie in any listed folder.
    if (upper_ascii(base_name(entry.name)) != "VX9.EXE") continue;
    ++candidates;
    const std::optional<std::vector<uint8_t>> bytes = read_source_entry(set, entry);
    if (!bytes && unreadable_means_damaged(set, entry)) {
      // The list being looped over is emptied by this call, so the function must return at once.
      report_damaged_zip(set, report);
      return;
    }
    // Data shorter than the listed size means the file changed after listing.
    if (!bytes || bytes->size() < entry.size) continue;
    Candidate candidate;
    candidate.entry = &entry;
    candidate.crc = entry.size == 0 ? 0 : crc32_of(bytes->data(), entry.size);
    // With an expected CRC the size is not looked at here; it is tested before the release is
    // accepted below.
    candidate.release = expected_crc ? candidate.crc == *expected_crc
                                     : entry.size == VX9_EXE_SIZE && le_structure_matches(bytes->data(), entry.size);
    // The first readable candidate is kept until a release turns up, and a release is never
    // replaced, so of two release copies the first wins.
    if (!choice.entry || (candidate.release && !choice.release)) choice = candidate;
  }
  if (!choice.entry) {
    set_line(report, 0, "This isn't Zarnok (DOS)");
    if (has_nes_rom(set))
      set_line(report, 1, "It contains a NES ROM. Use the setup for that game instead.");
    else if (candidates > 0)
      set_line(report, 1, "VX9.EXE could not be read.");
    else
      set_line(report, 1, "No VX9.EXE was found here.");
    set_line(report, 2, "%s", kPickHint);
    return;
  }

  // "GAME/VX9.EXE" leaves the prefix "GAME/", and an executable at the top of the pick leaves an
  // empty one. All later lookups use it, so files of another copy elsewhere in the pick do not
  // count.
  copy_text(report.game_prefix, sizeof report.game_prefix, choice.entry->name);
  *const_cast<char*>(base_name(report.game_prefix)) = 0;
  char size_text[32];
  format_size_text(choice.entry->size, size_text, sizeof size_text);

  if (choice.release && choice.entry->size == VX9_EXE_SIZE) {
    set_line(report, 0, "Zarnok (1993)  -  MS-DOS  -  Norvane / Hexley");
    // Without a known release CRC nothing was compared that could be called an exact match.
    set_line(report, 1, "VX9.EXE  %s bytes  CRC-32 %08X  -  %s", size_text, choice.crc,
             expected_crc ? "exact match" : "matching release");
    // Only the first missing item is named, required files before the two folders.
    const char* missing = nullptr;
    for (const char* name : REQUIRED_FILES) {
      if (!find_game_file(set, report.game_prefix, name)) {
        missing = name;
        break;
      }
    }
    const int graphics = count_folder_files(set, report.game_prefix, "GRAPHICS");
    const int sounds = count_folder_files(set, report.game_prefix, "SFX");
    if (!missing && graphics == 0) missing = "the GRAPHICS folder";
    if (!missing && sounds == 0) missing = "the SFX folder";
    // The verdict stays 3 although the title already names the right release.
    if (missing) {
      set_line(report, 2, "But game files are missing: %s", missing);
      set_line(report, 3, "Pick the complete game folder (or .zip), not just VX9.EXE on its own.");
      return;
    }
    // Comes last because it reads each needed zip entry in full, and because it needs every
    // required file to be present.
    if (!game_files_intact(set, report.game_prefix)) {
      report_damaged_zip(set, report);
      return;
    }
    report.verdict = 1;
    set_line(report, 2, "Game data: %d graphics files, %d sound effects, samples, drivers - all present", graphics,
             sounds);
    set_line(report, 3, "Ready to install the native PC edition.");
    return;
  }

  // Reached when an executable was readable but none was the release; the size and CRC shown are
  // those of the first readable one.
  set_line(report, 0, "Zarnok (DOS) - different version");
  set_line(report, 1, "VX9.EXE  %s bytes  CRC-32 %08X", size_text, choice.crc);
  if (expected_crc)
    set_line(report, 2, "Needed:  1,157,222 bytes  CRC-32 %08X (DOS/4GW release, 1993)", *expected_crc);
  else
    set_line(report, 2, "Needed:  1,157,222 bytes (DOS/4GW release, 1993)");
  set_line(report, 3, "The native code was built from that exact program, so it can't run this one.");
}
