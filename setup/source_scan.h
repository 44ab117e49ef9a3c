// The user's pick: a folder, a zip archive of the game, or a single file whose
// folder is listed. Whatever the pick, it becomes one flat list of files named
// by their path relative to the pick, with '/' between folders. A zip archive
// is never unpacked to disk: its central directory is listed and entries are
// inflated into memory when their bytes are needed (zip_reader.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

constexpr size_t SOURCE_NAME_SIZE = 260;   // entry names, NUL included
constexpr size_t PICK_TEXT_SIZE = 1024;    // the pick as the user gave it
constexpr int SCAN_DEPTH_LIMIT = 6;        // folders are entered at depths 0..5
constexpr size_t SCAN_ENTRY_LIMIT = 20000; // no new folder is entered past this

// One file of the pick.
struct SourceEntry {
  char name[SOURCE_NAME_SIZE];  // relative path, '/' between folders, case as found
  uint32_t size;                // file size (low 32 bits), or a zip entry's uncompressed size
  uint32_t local_header_offset; // zip only: offset of the entry's local header
  uint32_t compressed_size;     // zip only
  uint32_t method;              // zip only: 0 stored, 8 deflated
  std::string full_path;        // folder scans only: host path of the file
};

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

// The first entry named prefix + name, compared with ASCII letters upper-cased.
const SourceEntry* find_game_file(const SourceSet& set, const char* prefix, const char* name);

// How many entries lie directly in prefix + folder + '/' (upper-cased as above).
int count_folder_files(const SourceSet& set, const char* prefix, const char* folder);

// UTF-16 copy of a UTF-8 text; empty when the text is not valid UTF-8.
std::u16string utf8_to_wide(const char* text);

// 64-bit seek and length of an open file; false / none on failure.
bool file_seek(FILE* file, uint64_t offset);
std::optional<uint64_t> file_length(FILE* file);

// Copies at most size - 1 bytes of text and a NUL (nothing when size is 0).
void copy_text(char* out, size_t size, const char* text);

// ASCII a-z to upper case; every other byte unchanged.
std::string upper_ascii(const char* text);
