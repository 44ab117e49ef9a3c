// Entry sets of the sprite run/driver units 28-30 and of unit 5's screen
// update: the case labels of each unit's source are exactly the listed entry
// addresses of the routines built so far, and an address of the unit's range
// that is no entry ends in NO_TRANSLATION.
#include "support/test_env.h"
#include "translated/contract.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct UnitEntries {
  const char* source;        // path below the source folder
  const char* entries;       // rows of the entry list for this unit, below tests/data
  std::set<std::string> groups;  // fourth-column values of the routine groups built so far
  ChunkFunction chunk;
  uint32_t first, end;
};

const std::vector<UnitEntries>& units() {
  static const std::vector<UnitEntries> list = {
      {"translated/game_logic_1/unit_05_406d71.cpp", "entries_unit05.tsv", {"8.104"}, chunk_406d71, 0x00406D71u,
       0x00408511u},
      {"translated/sprites/unit_28_423efc.cpp", "entries_unit28.tsv", {"7.211", "7.212"}, chunk_423efc, 0x00423EFCu,
       0x00424C30u},
      {"translated/sprites/unit_29_424c30.cpp", "entries_unit29.tsv", {"7.221"}, chunk_424c30, 0x00424C30u,
       0x00425908u},
      {"translated/sprites/unit_30_425908.cpp", "entries_unit30.tsv", {"7.221"}, chunk_425908, 0x00425908u,
       0x00426806u},
  };
  return list;
}

std::vector<uint32_t> listed_entries(const UnitEntries& unit) {
  std::ifstream in(std::string(VX9_TEST_DATA_DIR) + "/" + unit.entries);
  std::vector<uint32_t> out;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    std::string cell;
    while (std::getline(row, cell, '\t')) cells.push_back(cell);
    if (cells.size() == 4 && unit.groups.count(cells[3])) out.push_back(std::stoul(cells[1], nullptr, 16));
  }
  return out;
}

std::vector<uint32_t> case_labels(const UnitEntries& unit) {
  const std::string text = read_text_file(std::string(VX9_SOURCE_DIR) + "/" + unit.source);
  const std::regex label("case 0x([0-9a-f]{8}):");
  std::vector<uint32_t> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it) {
    out.push_back(std::stoul((*it)[1].str(), nullptr, 16));
  }
  return out;
}

TEST(SpriteScreenEntries, CaseLabelsEqualTheListedEntries) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> listed = listed_entries(unit);
    const std::vector<uint32_t> cases = case_labels(unit);
    ASSERT_FALSE(listed.empty());
    const std::set<uint32_t> listed_set(listed.begin(), listed.end());
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    EXPECT_EQ(case_set.size(), cases.size()) << "a case label appears twice";
    EXPECT_EQ(case_set, listed_set);
    for (uint32_t address : case_set) {
      EXPECT_GE(address, unit.first);
      EXPECT_LT(address, unit.end);
    }
  }
}

// Sample addresses inside each range that are no entry: the byte after every
// entry, when that is no entry itself, and the unit's last byte.
TEST(SpriteScreenEntries, NonEntriesEndInNoTranslation) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> cases = case_labels(unit);
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    std::vector<uint32_t> samples = {unit.end - 1};
    for (uint32_t address : case_set) {
      if (!case_set.count(address + 1) && address + 1 < unit.end) samples.push_back(address + 1);
    }
    for (uint32_t address : samples) {
      if (case_set.count(address)) continue;
      g_cpu.last_fault = 0;
      EXPECT_EQ(unit.chunk(address), NO_TRANSLATION) << std::hex << address;
      EXPECT_EQ(g_cpu.last_fault, address);
    }
    // Outside the range the address comes back unchanged.
    EXPECT_EQ(unit.chunk(unit.end), unit.end);
  }
}

}  // namespace
