/*
 * Collects the game files of a verified pick into an ordered plan and writes that plan out as one
 * pack. write_data_pack joins the two stages: build_pack_plan settles names, order and lengths and
 * checks the limits, then write_pack turns the plan into header, directory and data. The directory
 * goes to disk before any game file is read, so the planned lengths are binding for the data that
 * follows. Planned items point into the SourceSet, which must stay alive and unchanged until the
 * pack is written. The generated driver configuration and the README texts are kept here too.
 */
#include "setup/pack_writer.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
// Joins the install folder and the pack's file name only; names inside the pack use '/' on every
// host.
constexpr char kHostSeparator = '\\';
#else
constexpr char kHostSeparator = '/';
#endif

const char DIG_INI_TEXT[] =
    ";\r\n"
    ";Sound library: driver configuration, V3.02 of 18-Jan-95\r\n"
    ";\r\n"
    "\r\n"
    "DEVICE      Creative Labs Sound Blaster 16 or AWE32\r\n"
    "DRIVER      SB16.DIG\r\n"
    "IO_ADDR     220h\r\n"
    "IRQ         5\r\n"
    "DMA_8_BIT   1\r\n"
    "DMA_16_BIT  5\r\n";
// The plan takes its length from the constant, not from the text, so an edit that changes the size
// must change both. The subtracted byte is the terminator, which is not packed.
static_assert(sizeof DIG_INI_TEXT - 1 == DIG_INI_LENGTH);

// Everything after the first line of FILES is the same in both builds.
#define README_SHARED_PART \
    "  vx9data.pak      All game graphics, sounds and data in one file.\n" \
    "  vx9native.ini    Your settings (created automatically).\n" \
    "  CMOS.VX9         Saved game settings and high scores (created when needed).\n" \
    "  vx9native.log    Start-up log (for problems).\n" \
    "\n" \
    "CONTROLS - PLAYER 1 (keyboard, modern layout)\n" \
    "  Move             W A S D\n" \
    "  Front punch      J (low punch)\n" \
    "  Back punch       I (high punch)\n" \
    "  Front kick       K (low kick)\n" \
    "  Back kick        L (high kick)\n" \
    "  Block            Shift\n" \
    "  Throw            Space (punch when close to the opponent)\n" \
    "  Start / coin     Enter\n" \
    "\n" \
    "CONTROLS - PLAYER 2 (PS4 controller, or any SDL-supported gamepad)\n" \
    "  Move             D-pad or left stick\n" \
    "  Front punch      Square\n" \
    "  Back punch       Triangle\n" \
    "  Front kick       Cross\n" \
    "  Back kick        Circle\n" \
    "  Block            R2, R1 or L2\n" \
    "  Throw            L1\n" \
    "  Start / coin     Options\n" \
    "  Settings menu    PS button or touchpad\n" \
    "  Without a controller: the arrow keys move, numpad 7 1 5 9 3 are the\n" \
    "  buttons and F2 starts. A second controller plays as player 1.\n" \
    "\n" \
    "SETTINGS (press F12 in game)\n" \
    "  Display mode: windowed, borderless full screen or exclusive full screen.\n" \
    "  Window size from 640x480 up to 2560x1440, and the full-screen resolution.\n" \
    "  Aspect ratio: \"4:3 original\", 16:9, 16:10, stretch or square pixels.\n" \
    "  Sharp or smooth scaling, integer scaling, VSync and volume.\n" \
    "  Alt+Enter switches between window and full screen at any time.\n" \
    "  The game pauses while the menu is open.\n" \
    "\n" \
    "NOTE\n" \
    "  The 1993 game has no stance switching, so Shift and L2 are Block,\n" \
    "  the game's fifth button.\n"

// The shared part is a macro because only string literals can be joined at compile time into one
// array. A change to it alters both builds' texts and the length checked below.
const char README_TEXT_WINDOWS[] =
    "ZARNOK (1993) - NATIVE WINDOWS VERSION\n"
    "======================================\n"
    "\n"
    "This is the original 1993 MS-DOS game, with the DOS game's own code\n"
    "statically recompiled into a native 64-bit Windows program. No emulator\n"
    "is involved: the game's code runs directly on your PC's processor.\n"
    "\n"
    "FILES\n"
    "  VX9.exe          The game. Double-click to play.\n"
    README_SHARED_PART;

const char README_TEXT_LINUX[] =
    "ZARNOK (1993) - NATIVE LINUX VERSION\n"
    "====================================\n"
    "\n"
    "This is the original 1993 MS-DOS game, with the DOS game's own code\n"
    "statically recompiled into a native 64-bit Linux program. No emulator\n"
    "is involved: the game's code runs directly on your PC's processor.\n"
    "\n"
    "FILES\n"
    "  VX9              The game. Start it from the Zarnok menu entry.\n"
    README_SHARED_PART;
#undef README_SHARED_PART
static_assert(sizeof README_TEXT_WINDOWS - 1 == 1901);

const char* readme_text() {
#ifdef _WIN32
  return README_TEXT_WINDOWS;
#else
  return README_TEXT_LINUX;
#endif
}

namespace {

// Stores the lowest byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void put32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

// The files directly inside prefix + folder, named FOLDER/NAME (upper case, cut to 55).
std::vector<PackItem> folder_items(const SourceSet& set, const char* game_prefix, const char* folder) {
  // The prefix and folder are joined with nothing between them, so a prefix that isn't empty must
  // bring its own '/'.
  const std::string start = upper_ascii((std::string(game_prefix) + folder + "/").c_str());
  std::vector<PackItem> items;
  for (const SourceEntry& entry : set.entries) {
    const std::string name = upper_ascii(entry.name);
    // Keeps names that begin with start and have no further '/'. With the prefix "game/",
    // "game/graphics/a.bin" becomes "GRAPHICS/A.BIN", while "game/graphics/old/a.bin" is passed
    // over. A name shorter than start fails the first test, so the search never begins past its
    // end.
    if (name.compare(0, start.size(), start) != 0 || name.find('/', start.size()) != std::string::npos) continue;
    PackItem item{};
    const std::string pack_name = std::string(folder) + "/" + name.substr(start.size());
    copy_text(item.name, PACK_NAME_SIZE, pack_name.c_str());
    // Points into set.entries; the loop variable must stay a reference, or this would point at a
    // copy that is gone after the loop step.
    item.source = &entry;
    item.length = entry.size;
    items.push_back(item);
  }
  // Sorted by name; items of the same name keep their list order on every
  // host (a C library's qsort may swap them).
  std::stable_sort(items.begin(), items.end(),
                   [](const PackItem& a, const PackItem& b) { return compare_pack_entries(&a, &b) < 0; });
  return items;
}

}  // namespace

// Compares by byte value, so '/' and digits sort before upper-case letters. The sort in
// folder_items relies on it as well.
int compare_pack_entries(const void* a, const void* b) {
  return std::strcmp(static_cast<const PackItem*>(a)->name, static_cast<const PackItem*>(b)->name);
}

// Stops at the first problem and leaves in the plan whatever was gathered until then, so the plan
// is usable only after true. The error text is written only on failure.
bool build_pack_plan(const SourceSet& set, const char* game_prefix, std::vector<PackItem>& plan, char* error,
                     size_t error_size) {
  plan.clear();
  for (const char* name : REQUIRED_FILES) {
    const SourceEntry* entry = find_game_file(set, game_prefix, name);
    if (!entry) {
      std::snprintf(error, error_size, "Missing %s", name);
      return false;
    }
    PackItem item{};
    copy_text(item.name, PACK_NAME_SIZE, name);
    item.source = entry;
    item.length = entry->size;
    plan.push_back(item);
  }
  // The item keeps a null source; write_pack tells generated content from game files by data being
  // set.
  PackItem dig{};
  copy_text(dig.name, PACK_NAME_SIZE, "DIG.INI");
  dig.data = DIG_INI_TEXT;
  dig.length = DIG_INI_LENGTH;
  plan.push_back(dig);
  for (const char* folder : DATA_FOLDERS) {
    const std::vector<PackItem> items = folder_items(set, game_prefix, folder);
    plan.insert(plan.end(), items.begin(), items.end());
  }
  // Leaving files out would install a game with missing data and no word of it.
  if (plan.size() > static_cast<size_t>(PACK_MAX_ITEMS)) {
    std::snprintf(error, error_size, "Too many game files: vx9data.pak holds at most %d, this copy has %zu",
                  PACK_MAX_ITEMS, plan.size());
    return false;
  }
  // Offsets are 32-bit: a larger pack could not be addressed.
  uint64_t end = PACK_HEADER_SIZE + PACK_DIR_ENTRY_SIZE * plan.size();
  // The sum is 64-bit so that it can't wrap before the comparison. Passing this check is also what
  // keeps the 32-bit offsets in write_pack from overflowing.
  for (const PackItem& item : plan) end += item.length;
  if (end > UINT32_MAX) {
    std::snprintf(error, error_size, "The game files are too large for vx9data.pak (4 GB at most)");
    return false;
  }
  return true;
}

// Expects a plan that build_pack_plan accepted. A failed write clears the written flag, which ends
// both loops and leads to the common close and error report at the end.
bool write_pack(const char* install_dir, const SourceSet& set, const std::vector<PackItem>& plan,
                InstallProgress& progress, std::string& pack_path) {
  pack_path = std::string(install_dir) + kHostSeparator + PACK_FILE_NAME;
  FILE* file = platform_open_file(pack_path.c_str(), "wb");
  if (!file) {
    install_set_error(progress, "Can't write vx9data.pak");
    return false;
  }
  const uint32_t count = static_cast<uint32_t>(plan.size());
  bool written = true;
  uint8_t header[PACK_HEADER_SIZE];
  std::memcpy(header, PACK_MAGIC, sizeof PACK_MAGIC);
  put32(header + 8, count);
  written = std::fwrite(header, 1, sizeof header, file) == sizeof header;

  // The first entry's data starts right behind the directory: with 7 entries at 12 + 64 * 7 = 460.
  // Each later offset adds the length of the entry before it.
  uint32_t offset = static_cast<uint32_t>(PACK_HEADER_SIZE + PACK_DIR_ENTRY_SIZE * plan.size());
  for (size_t i = 0; written && i < plan.size(); ++i) {
    uint8_t record[PACK_DIR_ENTRY_SIZE] = {};
    // Copies the name without its terminator; the zeroed record supplies the padding up to byte
    // 56, where the offset begins.
    std::memcpy(record, plan[i].name, std::strlen(plan[i].name));
    put32(record + 56, offset);
    put32(record + 60, plan[i].length);
    written = std::fwrite(record, 1, sizeof record, file) == sizeof record;
    offset += plan[i].length;
  }

  // Follows the directory's order, since the offsets are already on disk. Counting from 1 makes
  // the progress after the last item exactly the full share, 0.25 + 0.6 = 0.85.
  for (size_t j = 1; written && j <= plan.size(); ++j) {
    const PackItem& item = plan[j - 1];
    install_set_status(progress, "Packing %s", item.name);
    if (item.data) {
      written = std::fwrite(item.data, 1, item.length, file) == item.length;
    } else {
      const std::optional<std::vector<uint8_t>> bytes = read_source_entry(set, *item.source);
      // A file that changed size since it was listed no longer fits its directory entry.
      if (!bytes || bytes->size() != item.length) {
        // Closed before the deletion below, because Windows normally refuses to delete a file that
        // is still open.
        std::fclose(file);
        if (!bytes && unreadable_means_damaged(set, *item.source)) {
          // Nothing of a damaged archive is installed: the pack begun from it goes.
          platform_delete_file(pack_path.c_str());
          install_set_error(progress, "Couldn't read %s: that .zip is incomplete or damaged", item.name);
        } else {
          install_set_error(progress, "Couldn't read %s", item.name);
        }
        return false;
      }
      // An empty file counts as written without calling fwrite, as an empty vector's data() may be
      // null.
      written = bytes->empty() || std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    progress.progress = 0.25f + 0.6f * static_cast<float>(j) / static_cast<float>(plan.size());
  }

  // Closes on its own line so that it also happens after a failed write. Buffered bytes may reach
  // the disk only here, so a full disk can first show up as a failed close.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // An error text that is already set is kept.
    if (!install_has_error(progress)) install_set_error(progress, "Writing vx9data.pak failed (disk full?)");
    return false;
  }
  return true;
}

// When planning fails, nothing is created on disk and pack_path is left as it was.
bool write_data_pack(const char* install_dir, const SourceSet& set, const VerdictReport& report,
                     InstallProgress& progress, std::string& pack_path) {
  std::vector<PackItem> plan;
  char error[INSTALL_TEXT_SIZE];
  if (!build_pack_plan(set, report.game_prefix, plan, error, sizeof error)) {
    // Passed through "%s" because the text may hold file names, and a percent sign in it must not
    // be read as a format.
    install_set_error(progress, "%s", error);
    return false;
  }
  return write_pack(install_dir, set, plan, progress, pack_path);
}
