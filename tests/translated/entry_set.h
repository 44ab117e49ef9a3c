// Entry sets of translated units, for the tests that check them: the case
// labels a unit source holds, and the listed entry addresses of each unit
// from tests/data/entries.tsv (columns: unit, address, routine, parts).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The text of a source below the source folder (empty when it cannot be read).
std::string unit_source(const std::string& path);

// The `case 0x........:` labels of a source text, in source order, repeats kept.
std::vector<uint32_t> case_labels(const std::string& source);

struct EntryRow {
  std::string unit;     // "7", "41", "RM"
  uint32_t address;
  std::string routine;  // empty for unnamed entries
  std::string parts;    // one group or several, comma-separated
};

// The rows of `unit` whose part list names one of the `built` groups, in file
// order.
std::vector<EntryRow> listed_entry_rows(const std::string& unit, const std::set<std::string>& built);

// The same rows' addresses.
std::vector<uint32_t> listed_entries(const std::string& unit, const std::set<std::string>& built);

// ---- Whole-program checks ------------------------------------------------------

// The unit sources and the headers beside them: paths below the source folder
// (translated/<group>/...), sorted; the real-mode drivers are left out.
std::vector<std::string> translated_sources();

// The unit number of a source path (translated/<group>/unit_NN_*.cpp), or -1
// for a header.
int source_unit(const std::string& path);

// A case label outside comments, with whether the source marks it as a
// made-up resume point (a comment saying "made-up" on its line, or on the
// comment line just above it).
struct MarkedCase {
  uint32_t address;
  bool made_up;
};
std::vector<MarkedCase> marked_case_labels(const std::string& source);

// The code-address constants (0x004xxxxx) of a source outside comments and
// outside its TRANSLATED_UNIT(...) range line, in source order, repeats kept.
std::vector<uint32_t> code_address_constants(const std::string& source);

// Every listed entry address of a unit, whatever its part list.
std::vector<uint32_t> all_listed_entries(const std::string& unit);
