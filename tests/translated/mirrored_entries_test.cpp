// Entry sets of the mirrored sprite units 23-25: unit 24's and unit 25's case
// labels are exactly their listed entries, unit 23's those of the routine
// groups built so far; no label twice; an address of a unit's range that is
// no entry ends in NO_TRANSLATION.
#include "tests/translated/entry_set.h"
#include "translated/contract.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct UnitEntries {
  const char* source;
  const char* unit;
  std::set<std::string> groups;
  ChunkFunction chunk;
  uint32_t first, end;
  size_t count;  // entries of the built groups
};

const std::vector<UnitEntries>& units() {
  static const std::vector<UnitEntries> list = {
      {"translated/sprites/unit_23_41f80a.cpp", "23", {"7.101", "7.103", "7.104", "7.105"}, chunk_41f80a, 0x0041F80Au,
       0x0042071Au, 411},
      {"translated/sprites/unit_24_42071a.cpp", "24", {"7.102", "7.103"}, chunk_42071a, 0x0042071Au, 0x00421508u,
       43},
      {"translated/sprites/unit_25_421508.cpp", "25", {"7.102"}, chunk_421508, 0x00421508u, 0x00422338u, 16},
  };
  return list;
}

TEST(MirroredSpriteEntries, CaseLabelsEqualTheListedEntries) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> listed = listed_entries(unit.unit, unit.groups);
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
    EXPECT_EQ(listed.size(), unit.count);
    const std::set<uint32_t> listed_set(listed.begin(), listed.end());
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    EXPECT_EQ(case_set.size(), cases.size()) << "a case label appears twice";
    EXPECT_EQ(case_set, listed_set);
  }
}

// The byte after every entry that is no entry itself, and the last byte.
TEST(MirroredSpriteEntries, NonEntriesEndInNoTranslation) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    std::vector<uint32_t> samples = {unit.end - 1};
    for (uint32_t address : case_set) {
      if (!case_set.count(address + 1) && address + 1 < unit.end) samples.push_back(address + 1);
    }
    for (uint32_t address : samples) {
      g_cpu.last_fault = 0;
      EXPECT_EQ(unit.chunk(address), NO_TRANSLATION) << std::hex << address;
      EXPECT_EQ(g_cpu.last_fault, address);
    }
    EXPECT_EQ(unit.chunk(unit.end), unit.end);
  }
}

}  // namespace
