/*
 * Turns a picked path into one flat list of files and fetches the bytes of listed files.
 * open_source decides how to list: a folder goes through scan_folder, a ".zip" through zip_list,
 * and anything else through a scan of the folder around it. read_source_entry later follows the
 * same choice by zip_mode, reading from the open archive or from the entry's host path. The set
 * must be emptied with source_set_clear before another pick, since open_source appends to the list
 * and overwrites zip_file without closing it. Name lookups ignore ASCII case because entries keep
 * the case they were found in.
 */
#include "setup/source_scan.h"

#include "platform/platform.h"
#include "setup/file_position.h"
#include "setup/zip_reader.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
constexpr char kHostSeparator = '\\';
#else
constexpr char kHostSeparator = '/';
#endif

SourceSet g_source_set;

namespace {

constexpr size_t kHostNameLimit = 520;   // one folder item's name in UTF-8
constexpr size_t kRelativeLimit = 1024;  // relative names while scanning

bool ends_with_ignoring_case(const char* text, const char* tail) {
  const size_t n = std::strlen(text), m = std::strlen(tail);
  // Without this test, text + n - m would point before the start of a text shorter than the tail.
  if (n < m) return false;
  return upper_ascii(text + n - m) == upper_ascii(tail);
}

void replace_char(char* text, char from, char to) {
  for (; *text; ++text)
    if (*text == from) *text = to;
}

}  // namespace

void copy_text(char* out, size_t size, const char* text) {
  if (size == 0) return;
  size_t n = std::strlen(text);
  if (n > size - 1) n = size - 1;
  std::memcpy(out, text, n);
  out[n] = 0;
}

std::string upper_ascii(const char* text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The lead byte gives the number of continuation bytes and the smallest value that length may
// encode. C0 80 decodes to 0, below its minimum of 0x80, and is refused. A text cut off inside a
// character fails too, because its final NUL is not a continuation byte.
std::u16string utf8_to_wide(const char* text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    uint32_t c = *s;
    int extra = 0;
    uint32_t min = 0;
    if (c < 0x80) {
    } else if ((c & 0xE0) == 0xC0) {
      c &= 0x1F, extra = 1, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      c &= 0x0F, extra = 2, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      c &= 0x07, extra = 3, min = 0x10000;
    } else {
      return {};
    }
    ++s;
    for (int i = 0; i < extra; ++i, ++s) {
      if ((*s & 0xC0) != 0x80) return {};
      c = (c << 6) | (*s & 0x3F);
    }
    // Overlong forms, surrogate code points and values past U+10FFFF are not UTF-8.
    if (c < min || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {};
    if (c >= 0x10000) {
      // Values above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
      // ten bits 0x3D and lower ten bits 0x200 give D83D DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Clearing the entries ends the life of every SourceEntry pointer or reference taken from the
// list, so callers must not use one afterwards.
void source_set_drop_list(SourceSet& set) {
  if (set.zip_file) std::fclose(set.zip_file);
  set.entries.clear();
  set.zip_mode = false;
  set.zip_file = nullptr;
  set.zip_length = 0;
}

void source_set_clear(SourceSet& set) {
  source_set_drop_list(set);
  set.entries.shrink_to_fit();
  std::memset(set.pick_text, 0, sizeof set.pick_text);
}

SourceEntry& add_source_entry(SourceSet& set) { return append_source_entry(set.entries); }

int open_source(SourceSet& set, const char* path) {
  copy_text(set.pick_text, sizeof set.pick_text, path);
  if (platform_is_folder(path)) {
    // The result is 1 even when the folder cannot be listed; the caller sees that as an empty
    // list.
    scan_folder(set, path, "", 0);
    return 1;
  }
  if (std::strlen(path) > 3 && ends_with_ignoring_case(path, ".zip")) {
    FILE* file = platform_open_file(path, "rb");
    if (!file) return 0;
    const int result = zip_list(file, set.entries, set.zip_length);
    if (result != 1) {
      // zip_list may have appended entries before it failed, so they are removed here and a failed
      // pick leaves neither a partial list nor an open file.
      std::fclose(file);
      set.entries.clear();
      set.zip_length = 0;
      return result;
    }
    // The archive stays open because zip_read_entry reads from it later; source_set_drop_list
    // closes it.
    set.zip_file = file;
    set.zip_mode = true;
    return 1;
  }
  // Any other file (or a path that does not exist): list the folder it is in.
  std::string folder(path);
#ifdef _WIN32
  const size_t cut = folder.find_last_of("\\/");
#else
  const size_t cut = folder.find_last_of('/');
#endif
  folder = cut == std::string::npos ? std::string(".") : folder.substr(0, cut);
  // Starting at depth 2 instead of 0 keeps this scan shallower: the file's own folder and three
  // levels below it, at depths 3, 4 and 5, are entered.
  scan_folder(set, folder.c_str(), "", 2);
  return 1;
}

void scan_folder(SourceSet& set, const char* base, const char* relative, int depth) {
  // The entry limit is tested only on entering a folder, so a folder already being listed is
  // finished and the list can grow past the limit.
  if (depth >= SCAN_DEPTH_LIMIT || set.entries.size() > SCAN_ENTRY_LIMIT) return;
  std::string folder(base);
  if (*relative) {
    folder += kHostSeparator;
    folder += relative;
  }
  std::vector<PlatformFolderItem> items;
  if (!platform_list_folder(folder.c_str(), items)) return;
  // The host lists a folder in no fixed order; take its items sorted by name
  // so that the same folder always gives the same list.
  for (PlatformFolderItem& item : items)
    if (item.name.size() > kHostNameLimit) item.name.resize(kHostNameLimit);
  std::sort(items.begin(), items.end(),
            [](const PlatformFolderItem& a, const PlatformFolderItem& b) { return a.name < b.name; });

  for (const PlatformFolderItem& item : items) {
    // These two names stand for the folder itself and its parent; following them would list the
    // same files again or leave the pick.
    if (item.name == "." || item.name == "..") continue;
    std::string relative_name(relative);
    if (*relative) relative_name += '/';
    relative_name += item.name;
    if (relative_name.size() > kRelativeLimit - 1) relative_name.resize(kRelativeLimit - 1);
    if (item.is_folder) {
#ifdef _WIN32
      // The name is joined to base as a host path in the next call, so it needs host separators
      // there; entry names get their '/' back below.
      std::replace(relative_name.begin(), relative_name.end(), '/', '\\');
#endif
      scan_folder(set, base, relative_name.c_str(), depth + 1);
    } else if (relative_name.size() < SOURCE_NAME_SIZE - 1) {
      SourceEntry& entry = add_source_entry(set);
      copy_text(entry.name, sizeof entry.name, relative_name.c_str());
      replace_char(entry.name, '\\', '/');
      entry.size = static_cast<uint32_t>(item.size);
      // full_path keeps the host's own spelling, because it is what read_whole_file opens;
      // entry.name serves for matching only.
      entry.full_path = folder + kHostSeparator + item.name;
    }
  }
}

std::optional<std::vector<uint8_t>> read_whole_file(const char* path) {
  FILE* file = platform_open_file(path, "rb");
  if (!file) return std::nullopt;
  const std::optional<uint64_t> length = file_length(file);
  // The seek makes the read start at the first byte wherever file_length left the position. Files
  // of 4 GiB or more are refused.
  if (!length || *length > UINT32_MAX || !file_seek(file, 0)) {
    std::fclose(file);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(*length));
  // An empty file gives an empty vector, which differs from none: it was read completely.
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> read_source_entry(const SourceSet& set, const SourceEntry& entry) {
  if (set.zip_mode) return zip_read_entry(set.zip_file, set.zip_length, entry);
  return read_whole_file(entry.full_path.c_str());
}

bool unreadable_means_damaged(const SourceSet& set, const SourceEntry& entry) {
  return set.zip_mode && zip_method_supported(entry.method);
}

const SourceEntry* find_game_file(const SourceSet& set, const char* prefix, const char* name) {
  // Both sides are upper-cased, so "GAME/" + "RM.DRV" finds "Game/rm.drv". If two entries differ
  // only in case, the earlier one in the list is returned.
  const std::string wanted = upper_ascii((std::string(prefix) + name).c_str());
  for (const SourceEntry& entry : set.entries)
    if (upper_ascii(entry.name) == wanted) return &entry;
  return nullptr;
}

bool in_game_folder(const SourceEntry& entry, const char* prefix, const char* folder) {
  const std::string start = upper_ascii((std::string(prefix) + folder + "/").c_str());
  const std::string name = upper_ascii(entry.name);
  // With start "GAME/SFX/", the name "GAME/SFX/A.DAT" passes, while "GAME/SFX/OLD/A.DAT" has
  // another '/' after the start and does not.
  return name.compare(0, start.size(), start) == 0 && name.find('/', start.size()) == std::string::npos;
}

int count_folder_files(const SourceSet& set, const char* prefix, const char* folder) {
  int count = 0;
  for (const SourceEntry& entry : set.entries)
    if (in_game_folder(entry, prefix, folder)) ++count;
  return count;
}
