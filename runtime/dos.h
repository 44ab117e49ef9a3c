// DOS services: the part of the DOS/4GW protected-mode INT 21h interface the
// game and its run-time library use. Guest names resolve to host files under
// the working folder first and to entries of the data pack second, so the
// game reads from the pack while what it writes lands in host files.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int DOS_HANDLE_COUNT = 64;
constexpr int DOS_FIRST_HANDLE = 5;  // 0-4 are the standard handles, never allocated

// One guest file handle. A closed slot is all zero. Host files are positioned
// by their stream; size and position serve pack entries only.
struct DosFileHandle {
  uint32_t in_use;           // 1 while the slot holds an open file
  FILE* file;                // host stream (buffered, binary), or none for a pack entry
  const uint8_t* pack_data;  // first byte of the pack entry's content
  uint32_t size;             // length of the pack entry
  uint32_t position;         // read position in the pack entry
  uint32_t console;          // 1: the DOS device CON (writes go to standard error)
};

// The one running directory search; a new find first replaces it.
struct DosFindState {
  char pattern[64];        // wildcard pattern, at most 63 characters
  char host_folder[1024];  // host folder of the host phase; empty: the working folder
  char pack_prefix[512];   // upper-case pack-name prefix ending in '/', or empty
  int32_t pack_index;      // next pack entry to examine; -1 while the host phase runs
  int32_t host_match_count;  // host matches already returned
};

extern DosFileHandle g_dos_handles[DOS_HANDLE_COUNT];
extern DosFindState g_dos_find;

// Services one INT 21h; address is the INT instruction's (for the
// unhandled-call message only).
void dos_int21(uint32_t address);

// Advances the running search: fills the DTA and returns true, or returns
// false when no further file exists.
bool dos_find_next();

// Closes every open handle and clears the search (start of a test; the
// game's run never needs it).
void dos_reset();
