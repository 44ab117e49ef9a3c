// The translated program as one: every address that a unit names in another
// unit (its constants for other units' routines, its CALL_OUT and jump
// targets, the code pointers of its tables) is a case of the unit whose range
// holds it and none of that unit's made-up resume points; every case is found
// by the dispatch loop's unit search in its own unit and, with the stop flag
// set, comes back at once; the fully listed units hold exactly their lists.
#include "tests/translated/entry_set.h"
#include "translated/index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Targets that are no entry on purpose: the guest transfers there only when
// its data leads to a fault, which the unit reports as missing translation.
const std::set<uint32_t> kNoEntryTargets = {
    0x0043a453u,  // unit 47: a target of unit 46's decoded digit table
};

// Constants that look like code addresses but are data: no transfer goes there.
const std::set<uint32_t> kDataValues = {
    0x00450051u,  // unit 10: the opening animation's screen position (x 81, y 69)
};

// Units whose entry list is complete.
const std::set<int> kFullyListed = {5, 6, 7, 8, 16, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31};

int unit_holding(uint32_t address) {
  const ChunkEntry* row = find_chunk(address);
  return row ? static_cast<int>(row - translation_index.chunk_table) : -1;
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// What the sources say, read once.
struct Program {
  struct Target {
    uint32_t address;
    std::string source;
  };
  std::map<int, std::map<uint32_t, bool>> cases;  // unit -> case -> made up
  std::map<int, std::vector<uint32_t>> repeated;  // unit -> cases given twice
  std::vector<Target> targets;                     // named in a source outside its own unit

  Program() {
    for (const std::string& path : translated_sources()) {
      const std::string source = unit_source(path);
      const int own = source_unit(path);
      if (own >= 0) {
        cases[own];  // a unit with no case yet still has its source
        for (const MarkedCase& c : marked_case_labels(source)) {
          if (!cases[own].emplace(c.address, c.made_up).second) repeated[own].push_back(c.address);
        }
      }
      for (uint32_t address : code_address_constants(source)) {
        const int unit = unit_holding(address);
        if (unit >= 0 && unit != own && !kDataValues.count(address)) targets.push_back({address, path});
      }
    }
  }
};

const Program& program() {
  static const Program p;
  return p;
}

TEST(UnitLinksTest, SourcesAreFoundForEveryUnit) {
  const Program& p = program();
  size_t count = 0;
  for (int unit = 0; unit < static_cast<int>(UNIT_COUNT); ++unit) {
    EXPECT_TRUE(p.cases.count(unit)) << "no source of unit " << unit;
    if (p.cases.count(unit)) count += p.cases.at(unit).size();
  }
  EXPECT_EQ(p.cases.size(), static_cast<size_t>(UNIT_COUNT));
  EXPECT_GT(count, 8000u);
  EXPECT_GT(p.targets.size(), 1000u);
}

TEST(UnitLinksTest, TransfersBetweenUnitsLandOnNamedCases) {
  const Program& p = program();
  std::string faults;
  for (const Program::Target& t : p.targets) {
    const int unit = unit_holding(t.address);
    const auto& cases = p.cases.at(unit);
    const auto it = cases.find(t.address);
    if (it == cases.end()) {
      if (!kNoEntryTargets.count(t.address))
        faults += t.source + ": " + hex(t.address) + " is no case of unit " + std::to_string(unit) + "\n";
    } else if (it->second) {
      faults += t.source + ": " + hex(t.address) + " is a made-up resume point of unit " + std::to_string(unit) + "\n";
    }
  }
  EXPECT_EQ(faults, "");
}

TEST(UnitLinksTest, EveryCaseComesBackThroughTheUnitSearchWithTheStopFlagSet) {
  const Program& p = program();
  g_cpu.stop_flag.store(1);
  for (const auto& [unit, cases] : p.cases) {
    SCOPED_TRACE(testing::Message() << "unit " << unit);
    ASSERT_LT(unit, static_cast<int>(UNIT_COUNT));
    const ChunkEntry* own = &translation_index.chunk_table[unit];
    EXPECT_EQ(p.repeated.count(unit), 0u) << "case " << hex(p.repeated.count(unit) ? p.repeated.at(unit)[0] : 0);
    for (const auto& [address, made_up] : cases) {
      const ChunkEntry* row = find_chunk(address);
      EXPECT_EQ(row, own) << "case " << hex(address) << " is searched in another unit";
      if (row) {
        EXPECT_EQ(row->entry(address), address) << hex(address);
      }
    }
  }
  g_cpu.stop_flag.store(0);
}

TEST(UnitLinksTest, FullyListedUnitsHoldExactlyTheirLists) {
  const Program& p = program();
  for (int unit : kFullyListed) {
    SCOPED_TRACE(testing::Message() << "unit " << unit);
    const std::vector<uint32_t> list = all_listed_entries(std::to_string(unit));
    const std::set<uint32_t> listed(list.begin(), list.end());
    ASSERT_FALSE(listed.empty());
    for (const auto& [address, made_up] : p.cases.at(unit)) {
      EXPECT_TRUE(listed.count(address)) << hex(address) << " is not in the unit's list";
    }
    for (uint32_t address : listed) {
      EXPECT_TRUE(p.cases.at(unit).count(address)) << hex(address) << " is no case";
    }
  }
}

}  // namespace
