// Entry sets of the sprite run/driver units 26-30 and of unit 5's screen
// update: the case labels of each unit's source are exactly the listed entry
// addresses of the routines built so far, and an address of the unit's range
// that is no entry ends in NO_TRANSLATION.
#include "tests/translated/entry_set.h"
#include "translated/contract.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct UnitEntries {
  const char* source;        // path below the source folder
  const char* unit;          // first column of the entry list
  std::set<std::string> groups;  // fourth-column values of the routine groups built so far
  ChunkFunction chunk;
  uint32_t first, end;
};

const std::vector<UnitEntries>& units() {
  static const std::vector<UnitEntries> list = {
      {"translated/game_logic_1/unit_05_406d71.cpp", "5", {"8.104", "8.101", "8.102", "8.103"}, chunk_406d71, 0x00406D71u,
       0x00408511u},
      {"translated/sprites/unit_26_422338.cpp", "26", {"7.202"}, chunk_422338, 0x00422338u,
       0x00423124u},
      {"translated/sprites/unit_27_423124.cpp", "27", {"7.201", "7.202"}, chunk_423124, 0x00423124u,
       0x00423EFCu},
      {"translated/sprites/unit_28_423efc.cpp", "28", {"7.211", "7.212"}, chunk_423efc, 0x00423EFCu,
       0x00424C30u},
      {"translated/sprites/unit_29_424c30.cpp", "29", {"7.221"}, chunk_424c30, 0x00424C30u,
       0x00425908u},
      {"translated/sprites/unit_30_425908.cpp", "30", {"7.221", "7.222", "7.223", "7.224"}, chunk_425908, 0x00425908u,
       0x00426806u},
  };
  return list;
}

TEST(SpriteScreenEntries, CaseLabelsEqualTheListedEntries) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> listed = listed_entries(unit.unit, unit.groups);
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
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
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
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
