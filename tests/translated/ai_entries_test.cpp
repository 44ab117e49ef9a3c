// The entry sets of units 5 and 6: the cases of each source are exactly the
// unit's whole list of named entries, each once, and other addresses of the
// range are the no-translation fault.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Two tests walk one table of units, so a further row is covered by both. The first reads a unit's
// source as text and compares its case labels, in both directions, with the entries listed for its
// built routines. The second takes the same labels and calls the compiled entry function with
// addresses that are not among them. The range is half-open: end is the first address past the
// unit.
struct UnitSource {
  int unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
  std::set<std::string> built;
  size_t count;  // the unit's whole list
};

const std::vector<UnitSource>& units() {
  static const std::vector<UnitSource> list = {
      {5, "translated/game_logic_1/unit_05_406d71.cpp", 0x00406D71u, 0x00408511u, chunk_406d71,
       {"8.104", "8.101", "8.102", "8.103"}, 474},
      {6, "translated/game_logic_1/unit_06_408511.cpp", 0x00408511u, 0x00409B88u, chunk_408511,
       {"8.111", "8.112", "8.113", "8.114"}, 672},
  };
  return list;
}

TEST(AiEntriesTest, CasesEqualTheNamedEntriesOfTheBuiltRoutines) {
  for (const UnitSource& u : units()) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t address : case_labels(source))
      EXPECT_TRUE(cases.insert(address).second) << "unit " << u.unit << " case twice: " << std::hex << address;
    const std::vector<uint32_t> listed = listed_entries(std::to_string(u.unit), u.built);
    std::set<uint32_t> want(listed.begin(), listed.end());
    // Comparing the sets alone would still pass if the list and the source lost the same entry;
    // the fixed count catches that.
    EXPECT_EQ(want.size(), u.count) << "unit " << u.unit;
    for (uint32_t a : want) EXPECT_TRUE(cases.count(a)) << "unit " << u.unit << " lacks " << std::hex << a;
    for (uint32_t a : cases) EXPECT_TRUE(want.count(a)) << "unit " << u.unit << " extra " << std::hex << a;
  }
}

TEST(AiEntriesTest, OtherAddressesOfTheRangeAreTheNoTranslationFault) {
  harness_reset();
  for (const UnitSource& u : units()) {
    const std::vector<uint32_t> labels = case_labels(unit_source(u.path));
    const std::set<uint32_t> entries(labels.begin(), labels.end());
    std::vector<uint32_t> samples = {u.end - 1};
    for (uint32_t a = u.first; a < u.end; a += 13) samples.push_back(a);
    // The byte after a case is the nearest miss, which the stride of 13 could step over.
    for (uint32_t e : entries) samples.push_back(e + 1);
    int checked = 0;
    for (uint32_t a : samples) {
      if (entries.count(a)) continue;
      // Cleared so that the address found below must come from this call.
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << "unit " << u.unit << " " << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
    // The stride alone gives 466 samples for unit 5 and 443 for unit 6, before entries are
    // skipped.
    EXPECT_GT(checked, 100) << u.unit;
    // Outside the range the address comes back unchanged instead of NO_TRANSLATION.
    EXPECT_EQ(u.entry(u.end), u.end);
    EXPECT_EQ(u.entry(u.first - 1), u.first - 1);
  }
}

}  // namespace
