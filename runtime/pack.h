// The reader of the data pack vx9data.pak (layout in setup/pack_format.h),
// held whole in memory for the run.
// The DOS services open entries as read-only files through pack_find and
// the entry accessors below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "setup/pack_format.h"

constexpr size_t PACK_NORMALIZED_NAME_SIZE = 512;  // output buffer of pack_normalize_name

// A pack as it lies in memory: the file's bytes and its entry count.
// A pack with no bytes is "no pack".
struct PackView {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  uint32_t count = 0;
};

enum PackStatus : int {
  PACK_OK = 0,
  PACK_NOT_A_PACK,  // shorter than 12 bytes or wrong magic: ignored silently
  PACK_DAMAGED,     // directory or an entry reaches past the end of the file
};

struct PackCheck {
  PackStatus status = PACK_NOT_A_PACK;
  uint32_t count = 0;
  char reason[128] = {};  // for PACK_DAMAGED: what is wrong, for the log line
};

// Checks a whole pack file's bytes: magic, directory and every entry within
// the file, every name terminated inside its 56 bytes.
PackCheck pack_check(const uint8_t* bytes, size_t size);

// One directory entry of a checked pack.
struct PackEntry {
  const char* name;     // terminated
  const uint8_t* data;  // inside the pack's bytes
  uint32_t length;
};
PackEntry pack_entry_of(const PackView& pack, uint32_t index);

// Writes the pack-entry form of a guest DOS path into out (at least 512
// bytes): drive and leading separators dropped, '\' made '/', upper case,
// cut after 511 characters.
void pack_normalize_name(const char* path, char* out);

// Index of the first entry named like the guest path, or -1.
int32_t pack_find_in(const PackView& pack, const char* path);

// ---- The program's pack ----------------------------------------------------

// Reads "<folder>/vx9data.pak" whole and makes it the program's pack when it
// checks out; a damaged pack is logged in one line and not used, anything
// else that fails leaves no pack without a word. Returns true when a pack is
// in use.
bool pack_read(const char* folder);

// Makes a copy of the given bytes the program's pack when they check out
// (the same checks and log line as pack_read); otherwise there is no pack.
bool pack_use_bytes(const uint8_t* bytes, size_t size);

// The program's pack (no bytes when there is none).
const PackView& pack_current();

int32_t pack_find(const char* path);
uint32_t pack_entry_count();
// index below pack_entry_count().
PackEntry pack_entry(uint32_t index);
