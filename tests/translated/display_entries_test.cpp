// The entry sets of units 11 and 12 as far as they are built: every listed address of these routines is a case, each case lies in
// its unit's range once, and no made-up resume point takes an address that
// the table lists.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct UnitSource {
  const char* unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
  std::set<std::string> built;
  std::set<std::string> all;     // every group of the unit
  std::set<uint32_t> also_named; // named in the text, not in the table
};

const std::vector<UnitSource>& units() {
  static const std::vector<UnitSource> list = {
      {"11", "translated/game_logic_2/unit_11_40f427.cpp", 0x0040F427u, 0x00410AECu, chunk_40f427,
       {"9.101", "9.102", "9.103", "9.104", "9.105", "9.106", "9.107"},
       {"9.101", "9.102", "9.103", "9.104", "9.105", "9.106", "9.107"},
       {0x00410349u, 0x00410387u, 0x00410602u}},
      {"12", "translated/game_logic_2/unit_12_410aec.cpp", 0x00410AECu, 0x00411EDDu, chunk_410aec,
       {"9.110", "9.111", "9.112", "9.113", "9.114", "9.115"}, {"9.110", "9.111", "9.112", "9.113", "9.114", "9.115"},
       {0x00411338u}},
  };
  return list;
}

TEST(DisplayEntriesTest, ListedAddressesAreCasesOnceAndInRange) {
  for (const UnitSource& u : units()) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t a : case_labels(source)) {
      EXPECT_TRUE(cases.insert(a).second) << "unit " << u.unit << " case twice: " << std::hex << a;
      EXPECT_TRUE(a >= u.first && a < u.end) << "unit " << u.unit << " case outside: " << std::hex << a;
    }
    std::set<uint32_t> named(u.also_named);
    for (uint32_t a : listed_entries(u.unit, u.built)) named.insert(a);
    for (uint32_t a : named) EXPECT_TRUE(cases.count(a)) << "unit " << u.unit << " lacks " << std::hex << a;
    const std::vector<uint32_t> table = listed_entries(u.unit, u.all);
    const std::set<uint32_t> listed(table.begin(), table.end());
    for (uint32_t a : cases) {
      if (named.count(a)) continue;
      EXPECT_FALSE(listed.count(a)) << "unit " << u.unit << " made-up case at a listed address " << std::hex << a;
    }
  }
  // display_list_move_and_draw's resume points lie between its entry and
  // the end of unit 11 (the cases before its stretch are other routines').
  for (uint32_t a : case_labels(unit_source(units()[0].path)))
    if (a >= 0x004109D0u) {
      EXPECT_TRUE(a >= 0x00410AE0u && a <= 0x00410AEBu) << std::hex << a;
    }
}

TEST(DisplayEntriesTest, AddressesWithoutACaseAreTheNoTranslationFault) {
  harness_reset();
  for (const UnitSource& u : units()) {
    const std::vector<uint32_t> labels = case_labels(unit_source(u.path));
    const std::set<uint32_t> cases(labels.begin(), labels.end());
    int checked = 0;
    for (uint32_t a = u.first; a < u.end; a += 7) {
      if (cases.count(a)) continue;
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(u.entry(u.end), u.end);
    EXPECT_EQ(u.entry(u.first - 1), u.first - 1);
  }
}

}  // namespace
