// The entry sets of units 7, 8 and 31: the cases of each unit's source are
// exactly the addresses that the built routines name (from the table of
// named entries), each once, and other addresses of the range are the
// no-translation fault.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct UnitSource {
  int unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
  std::set<std::string> built;  // groups of routines present in the source
};

const std::vector<UnitSource>& units() {
  static const std::vector<UnitSource> list = {
      {7, "translated/game_logic_1/unit_07_409b88.cpp", 0x00409B88u, 0x0040B10Au, chunk_409b88,
       {"8.127", "8.126", "8.121", "8.122", "8.123", "8.124", "8.125"}},
      {8, "translated/game_logic_1/unit_08_40b10a.cpp", 0x0040B10Au, 0x0040C6F5u, chunk_40b10a,
       {"8.131", "8.133", "8.132", "8.134", "8.135", "8.136", "8.137"}},
      {31, "translated/sprites/unit_31_426806.cpp", 0x00426806u, 0x00427DB0u, chunk_426806,
       {"7.231", "7.232", "7.233", "7.234", "7.235", "7.236", "7.237"}},
  };
  return list;
}

// unit -> addresses named by the built groups.
std::map<int, std::set<uint32_t>> expected_entries() {
  std::map<int, std::set<uint32_t>> expected;
  for (const UnitSource& u : units())
    for (uint32_t address : listed_entries(std::to_string(u.unit), u.built)) expected[u.unit].insert(address);
  return expected;
}

TEST(FighterEntriesTest, CasesEqualTheNamedEntriesOfTheBuiltRoutines) {
  const auto expected = expected_entries();
  for (const UnitSource& u : units()) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t address : case_labels(source))
      EXPECT_TRUE(cases.insert(address).second) << "unit " << u.unit << " case twice: " << std::hex << address;
    const std::set<uint32_t> want = expected.count(u.unit) ? expected.at(u.unit) : std::set<uint32_t>{};
    for (uint32_t a : want) EXPECT_TRUE(cases.count(a)) << "unit " << u.unit << " lacks " << std::hex << a;
    for (uint32_t a : cases) EXPECT_TRUE(want.count(a)) << "unit " << u.unit << " extra " << std::hex << a;
  }
}

TEST(FighterEntriesTest, OtherAddressesOfTheRangeAreTheNoTranslationFault) {
  harness_reset();
  for (const UnitSource& u : units()) {
    const std::vector<uint32_t> labels = case_labels(unit_source(u.path));
    const std::set<uint32_t> entries(labels.begin(), labels.end());
    std::vector<uint32_t> samples = {u.first, u.end - 1};
    for (uint32_t a = u.first; a < u.end; a += 11) samples.push_back(a);
    for (uint32_t e : entries) samples.push_back(e + 1);
    int checked = 0;
    for (uint32_t a : samples) {
      if (entries.count(a)) continue;
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << "unit " << u.unit << " " << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
    EXPECT_GT(checked, 100) << u.unit;
    // Outside the range: handed back unchanged.
    EXPECT_EQ(u.entry(u.end), u.end);
    EXPECT_EQ(u.entry(u.first - 1), u.first - 1);
  }
}

}  // namespace
