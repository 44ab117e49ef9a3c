// The user's pick: a folder, a zip archive of the game, or a single file whose
// folder is listed. Whatever the pick, it becomes one flat list of files named
// by their path relative to the pick, with '/' between folders. A zip archive
// is never unpacked to disk: its central directory is listed and entries are
// inflated into memory when their bytes are needed (zip_reader.h).
#pragma once

#include "setup/source_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

constexpr size_t PICK_TEXT_SIZE = 1024;    // the pick as the user gave it
constexpr int SCAN_DEPTH_LIMIT = 6;        // folders are entered at depths 0..5
constexpr size_t SCAN_ENTRY_LIMIT = 20000; // no new folder is entered past this

// The one scanned pick of the program.
struct SourceSet {
  char pick_text[PICK_TEXT_SIZE];  // the path exactly as given (shown as "From:")
  bool zip_mode;                   // the list came from a zip archive
  FILE* zip_file;                  // the archive, open while the list lives
  uint64_t zip_length;             // the archive's length in bytes
  std::vector<SourceEntry> entries;
};

extern SourceSet g_source_set;

// Frees the list, closes the archive and zero-fills every field.
void source_set_clear(SourceSet& set);

// Empties the list and closes the archive; the pick text stays.
void source_set_drop_list(SourceSet& set);

// Lists the pick. 1: the list is ready (possibly empty); 0: the pick cannot
// be opened or read; -1: a ".zip" that has no end-of-central-directory record
// or whose directory is damaged.
int open_source(SourceSet& set, const char* path);

// Appends every file below base + relative, entering subfolders up to depth 5.
void scan_folder(SourceSet& set, const char* base, const char* relative, int depth);

// A new zero-filled entry at the end of the list.
SourceEntry& add_source_entry(SourceSet& set);

// The whole file's bytes, or none when it cannot be opened or read completely.
std::optional<std::vector<uint8_t>> read_whole_file(const char* path);

// The bytes of one listed file, from the archive or from its host path.
std::optional<std::vector<uint8_t>> read_source_entry(const SourceSet& set, const SourceEntry& entry);

// Whether a listed file that did not read makes the pick damaged: a zip entry
// of a method the reader knows (its bytes disagree with its records), as
// opposed to a file of a folder that could not be read or a zip entry of a
// method the reader does not know.
bool unreadable_means_damaged(const SourceSet& set, const SourceEntry& entry);

// The first entry named prefix + name, compared with ASCII letters upper-cased.
const SourceEntry* find_game_file(const SourceSet& set, const char* prefix, const char* name);

// Whether the entry lies directly in prefix + folder + '/' (upper-cased as above).
bool in_game_folder(const SourceEntry& entry, const char* prefix, const char* folder);

// How many entries lie directly in prefix + folder + '/'.
int count_folder_files(const SourceSet& set, const char* prefix, const char* folder);

// UTF-16 copy of a UTF-8 text; empty when the text is not valid UTF-8.
std::u16string utf8_to_wide(const char* text);

// Copies at most size - 1 bytes of text and a NUL (nothing when size is 0).
void copy_text(char* out, size_t size, const char* text);

// ASCII a-z to upper case; every other byte unchanged.
std::string upper_ascii(const char* text);
