// The entry sets of units 12 and 13, the whole of both units: every listed
// address of these routines, and every address their text names, is a case;
// cases lie in their unit's range once; no made-up resume point takes an
// address that the table lists.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// One row drives both tests. The range runs from first up to but not including end, so 00411EDDh
// closes unit 12 and opens unit 13. Addresses listed under built must be cases; those listed under
// all are closed to made-up cases.
struct ShapeshifterUnit {
  const char* unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
  std::set<std::string> built;
  std::set<std::string> all;
  std::set<uint32_t> also_named;  // named in the text, not in the table
};

// Built once on the first call and shared by reference. The order of rows matters: the fault test
// takes unit 13 by index 1.
const std::vector<ShapeshifterUnit>& shapeshifter_units() {
  static const std::vector<ShapeshifterUnit> list = {
      {"12", "translated/game_logic_2/unit_12_410aec.cpp", 0x00410AECu, 0x00411EDDu, chunk_410aec,
       {"9.110", "9.111", "9.112", "9.113", "9.114", "9.115"},
       {"9.110", "9.111", "9.112", "9.113", "9.114", "9.115"},
       {0x00411338u, 0x0041154Eu, 0x004115B5u, 0x00411AE8u,
        // the reaction routines
        0x004117CAu, 0x004117F6u, 0x00411818u, 0x00411840u, 0x00411859u, 0x0041198Eu, 0x004119ACu, 0x00411A85u,
        0x00411A99u, 0x00411B08u, 0x00411B42u, 0x00411B7Cu, 0x00411BE0u, 0x00411BF9u, 0x00411C12u, 0x00411C5Du,
        0x00411C71u, 0x00411CD8u, 0x00411CECu, 0x00411D10u, 0x00411D76u, 0x00411E27u, 0x00411E3Bu, 0x00411E7Bu}},
      {"13", "translated/game_logic_2/unit_13_411edd.cpp", 0x00411EDDu, 0x00413499u, chunk_411edd,
       {"9.120", "9.121", "9.122", "9.123", "9.124", "9.125", "9.126"},
       {"9.120", "9.121", "9.122", "9.123", "9.124", "9.125", "9.126"},
       {0x00411F0Eu, 0x00413475u}},
  };
  return list;
}

TEST(ShapeshifterEntriesTest, NamedAddressesAreCasesOnceInRangeAndMadeUpOnesAreUnlisted) {
  for (const ShapeshifterUnit& u : shapeshifter_units()) {
    const std::string source = unit_source(u.path);
    // Without its text a unit would yield no cases, so the test ends here, before any later unit
    // is checked.
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t a : case_labels(source)) {
      // insert reports false for an address already in the set, which is how a repeated label
      // shows.
      EXPECT_TRUE(cases.insert(a).second) << "unit " << u.unit << " case twice: " << std::hex << a;
      EXPECT_TRUE(a >= u.first && a < u.end) << "unit " << u.unit << " case outside: " << std::hex << a;
    }
    // Starts from the addresses only the text names, then adds the listed ones; the set absorbs
    // any overlap.
    std::set<uint32_t> named(u.also_named);
    for (uint32_t a : listed_entries(u.unit, u.built)) named.insert(a);
    for (uint32_t a : named) EXPECT_TRUE(cases.count(a)) << "unit " << u.unit << " lacks " << std::hex << a;
    const std::vector<uint32_t> table = listed_entries(u.unit, u.all);
    const std::set<uint32_t> listed(table.begin(), table.end());
    for (uint32_t a : cases) {
      // What is left is made up. It fails below if the table lists it under a name in all that
      // built lacks.
      if (named.count(a)) continue;
      EXPECT_FALSE(listed.count(a)) << "unit " << u.unit << " made-up case at a listed address " << std::hex << a;
    }
  }
}

TEST(ShapeshifterEntriesTest, AddressesOffTheEntriesOfUnit13AreTheNoTranslationFault) {
  harness_reset();
  const ShapeshifterUnit& u = shapeshifter_units()[1];
  // All three lie inside the unit's range, the first just one byte past its start, so being in
  // range is not enough to be an entry.
  for (uint32_t a : {0x00411EDEu, 0x00412873u, 0x00413454u}) {
    // Cleared each round so that a fault left by the previous address cannot pass for this one's.
    g_cpu.last_fault = 0;
    EXPECT_EQ(u.entry(a), NO_TRANSLATION) << std::hex << a;
    EXPECT_EQ(g_cpu.last_fault, a);
  }
  // The exclusive end, 00413499h, comes back unchanged instead of as NO_TRANSLATION.
  EXPECT_EQ(u.entry(u.end), u.end);
}

}  // namespace
