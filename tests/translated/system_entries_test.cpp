// Entry sets of the start-up and system units 0-2: every listed entry of the
// routines built so far is a case of its unit, and so are the self-jumps of
// the slot routines and the first addresses of units 1 and 2 (the main-pool
// loader and guest_main run on into them); no label is repeated or outside
// its unit.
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
  ChunkFunction chunk;
  uint32_t first, end;
  std::vector<uint32_t> named;  // named addresses the entry list does not hold
};

const std::set<std::string> kBuilt = {"2.103", "2.104", "2.106"};

const std::vector<UnitEntries>& units() {
  static const std::vector<UnitEntries> list = {
      {"translated/system/unit_00_400003.cpp", "0", chunk_400003, 0x00400003u, 0x00401401u, {}},
      {"translated/system/unit_01_401401.cpp", "1", chunk_401401, 0x00401401u, 0x00402E69u,
       {0x00401401u, 0x00401C9Eu, 0x00401CA9u, 0x00401DDEu}},
      {"translated/system/unit_02_402e69.cpp", "2", chunk_402e69, 0x00402E69u, 0x0040477Du, {0x00402E69u}},
  };
  return list;
}

TEST(SystemEntries, ListedAndNamedAddressesAreCases) {
  size_t listed_total = 0;
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    ASSERT_FALSE(cases.empty());
    EXPECT_EQ(case_set.size(), cases.size()) << "a case label appears twice";
    std::vector<uint32_t> wanted = listed_entries(unit.unit, kBuilt);
    listed_total += wanted.size();
    wanted.insert(wanted.end(), unit.named.begin(), unit.named.end());
    for (uint32_t address : wanted) EXPECT_TRUE(case_set.count(address)) << std::hex << address;
    for (uint32_t address : case_set) {
      EXPECT_GE(address, unit.first) << std::hex << address;
      EXPECT_LT(address, unit.end) << std::hex << address;
    }
  }
  EXPECT_EQ(listed_total, 27u);
}

// An address of the range that is no entry ends in NO_TRANSLATION.
TEST(SystemEntries, NonEntriesEndInNoTranslation) {
  for (const UnitEntries& unit : units()) {
    SCOPED_TRACE(unit.source);
    const std::vector<uint32_t> cases = case_labels(unit_source(unit.source));
    const std::set<uint32_t> case_set(cases.begin(), cases.end());
    for (uint32_t address : {unit.first + 0x0Fu, unit.end - 1}) {
      if (case_set.count(address)) continue;
      g_cpu.last_fault = 0;
      g_cpu.stop_flag.store(0, std::memory_order_relaxed);
      EXPECT_EQ(unit.chunk(address), NO_TRANSLATION) << std::hex << address;
      EXPECT_EQ(g_cpu.last_fault, address);
    }
  }
}

}  // namespace
