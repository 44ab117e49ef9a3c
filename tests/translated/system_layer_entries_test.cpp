// The entry sets of units 3 and 4 for the settings block, the EBP-stack
// dispatch, text expansion and drawing, draw_sprite and the screen buffers:
// every listed address of these routines is a case of its unit, and so are
// the return point of call_on_ebp_stack and the row loops of the copy and
// the fill; no label appears twice, and every label lies in its unit.
#include "tests/translated/entry_set.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct UnitSource {
  const char* unit;
  const char* path;
  uint32_t first, end;
  std::vector<uint32_t> named;  // named in the text of the routines, not in the table
};

const std::set<std::string> kBuilt = {"2.109", "2.110", "2.111", "2.112", "2.113", "2.115"};

TEST(SystemLayerEntriesTest, ListedAndNamedAddressesAreCases) {
  const UnitSource units[] = {
      {"3", "translated/system/unit_03_40477d.cpp", 0x0040477Du, 0x00405A7Du, {0x0040552Du}},
      {"4", "translated/system/unit_04_405a7d.cpp", 0x00405A7Du, 0x00406D71u,
       {0x004068D0u, 0x00406BE8u}},
  };
  size_t listed_total = 0;
  for (const UnitSource& u : units) {
    SCOPED_TRACE(u.unit);
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty());
    std::set<uint32_t> cases;
    for (uint32_t a : case_labels(source)) {
      EXPECT_TRUE(cases.insert(a).second) << "twice: " << std::hex << a;
      EXPECT_TRUE(a >= u.first && a < u.end) << std::hex << a;
    }
    std::vector<uint32_t> want = listed_entries(u.unit, kBuilt);
    listed_total += want.size();
    want.insert(want.end(), u.named.begin(), u.named.end());
    for (uint32_t a : want) EXPECT_TRUE(cases.count(a)) << "no case " << std::hex << a;
  }
  EXPECT_EQ(listed_total, 44u);
}

}  // namespace
