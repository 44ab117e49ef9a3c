// The entry sets of units 0, 2 and 3 for the image decoder, the scenery
// culling and the scene routines: every listed address of these routines is a
// case of its unit, and so are the addresses their text names (the decoder's
// self-jump, the image-cycle loop and its end in unit 3, the list helpers,
// the wrap step, the camera helpers); no label appears twice.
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
  std::vector<uint32_t> named;
};

const std::set<std::string> kBuilt = {"2.107", "2.108", "2.114", "2.116"};

TEST(SceneEntriesTest, ListedAndNamedAddressesAreCases) {
  const UnitSource units[] = {
      {"0", "translated/system/unit_00_400003.cpp", 0x00400003u, 0x00401401u, {0x00400579u}},
      {"2", "translated/system/unit_02_402e69.cpp", 0x00402E69u, 0x0040477Du, {0x0040474Au}},
      {"3", "translated/system/unit_03_40477d.cpp", 0x0040477Du, 0x00405A7Du,
       {0x0040477Du, 0x0040485Fu, 0x00404AFFu, 0x00404B9Au, 0x00404BA9u, 0x00404D13u, 0x0040506Bu, 0x0040507Eu,
        0x004050AAu}},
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
  EXPECT_EQ(listed_total, 50u);
}

}  // namespace
