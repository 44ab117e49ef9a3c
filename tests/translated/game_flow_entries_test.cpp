// The entry sets of units 9, 10 and 11 as far as the game flow around the
// fights is built: every listed address of these routines (and the five
// named inside them) is a case, each case lies in its unit's range once, no
// made-up resume point takes an address the table lists, and the made-up
// points lie inside the stretches built here.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FlowUnit {
  const char* unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  std::set<std::string> built;
  std::set<std::string> all;
  std::set<uint32_t> also_named;
  std::vector<std::pair<uint32_t, uint32_t>> built_spans;
};

const std::vector<FlowUnit>& flow_units() {
  static const std::vector<FlowUnit> list = {
      {"9", "translated/game_logic_1/unit_09_40c6f5.cpp", 0x0040C6F5u, 0x0040DDD9u,
       {"8.201", "8.202", "8.203", "8.204", "8.205", "8.206", "8.207"},
       {"8.201", "8.202", "8.203", "8.204", "8.205", "8.206", "8.207"},
       {0x0040C88Fu, 0x0040DD1Au, 0x0040DD1Cu, 0x0040CBAFu, 0x0040CBBBu},
       {{0x0040C6F5u, 0x0040DDD9u}}},
      {"10", "translated/game_logic_1/unit_10_40ddd9.cpp", 0x0040DDD9u, 0x0040F427u,
       {"8.210", "8.211", "8.212", "8.213", "8.214", "8.215"},
       {"8.210", "8.211", "8.212", "8.213", "8.214", "8.215"},
       {0x0040E613u, 0x0040E633u, 0x0040E66Eu, 0x0040E6D1u, 0x0040E7A2u, 0x0040E84Cu, 0x0040E92Eu, 0x0040E9D3u,
        0x0040EAA6u, 0x0040EAF5u, 0x0040ED16u, 0x0040ED18u, 0x0040EFF1u, 0x0040F1CEu},
       {{0x0040DDD9u, 0x0040F427u}}},
      {"11", "translated/game_logic_2/unit_11_40f427.cpp", 0x0040F427u, 0x00410AECu,
       {"9.101", "9.102", "9.103", "9.104", "9.105", "9.106", "9.107"},
       {"9.101", "9.102", "9.103", "9.104", "9.105", "9.106", "9.107"},
       {0x00410349u, 0x00410387u, 0x00410602u},
       {{0x0040F427u, 0x00410AECu}}},
  };
  return list;
}

TEST(GameFlowEntriesTest, ListedAddressesAreCasesOnceInRangeAndMadeUpPointsAreFree) {
  for (const FlowUnit& u : flow_units()) {
    SCOPED_TRACE(u.unit);
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t a : case_labels(source)) {
      EXPECT_TRUE(cases.insert(a).second) << "case twice: " << std::hex << a;
      EXPECT_TRUE(a >= u.first && a < u.end) << "case outside the unit: " << std::hex << a;
      bool in_built = false;
      for (const auto& span : u.built_spans) in_built = in_built || (a >= span.first && a < span.second);
      EXPECT_TRUE(in_built) << "case outside the stretches built: " << std::hex << a;
    }
    std::set<uint32_t> named(u.also_named);
    for (uint32_t a : listed_entries(u.unit, u.built)) named.insert(a);
    for (uint32_t a : named) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
    const std::vector<uint32_t> table = listed_entries(u.unit, u.all);
    const std::set<uint32_t> listed(table.begin(), table.end());
    for (uint32_t a : cases) {
      if (!named.count(a)) {
        EXPECT_FALSE(listed.count(a)) << "made-up case at a listed address " << std::hex << a;
      }
    }
  }
  // The table's rows for these stretches: 37, 19 and 15 (units 9, 10 and 11).
  EXPECT_EQ(listed_entries("9", {"8.201", "8.205", "8.206", "8.207"}).size(), 37u);
  EXPECT_EQ(listed_entries("9", {"8.202", "8.203", "8.204"}).size(), 11u);
  EXPECT_EQ(listed_entries("10", {"8.212", "8.213", "8.214"}).size(), 19u);
  EXPECT_EQ(listed_entries("11", {"9.102"}).size(), 15u);
}

// Inside the end of game, the announcement and the countdown, an address that
// is no case stops with the no-translation fault.
TEST(GameFlowEntriesTest, OtherAddressesOfUnitNinesEndAndCountdownAreTheNoTranslationFault) {
  harness_reset();
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/game_logic_1/unit_09_40c6f5.cpp"));
  const std::set<uint32_t> cases(labels.begin(), labels.end());
  int checked = 0;
  for (uint32_t a = 0x0040CA2Eu; a < 0x0040D2A2u; a += 7) {
    if (cases.count(a)) continue;
    g_cpu.last_fault = 0;
    ASSERT_EQ(chunk_40c6f5(a), NO_TRANSLATION) << std::hex << a;
    ASSERT_EQ(g_cpu.last_fault, a);
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

}  // namespace
