// The translated program as one: every address that a unit names in another
// unit (its constants for other units' routines, its CALL_OUT and jump
// targets, the code pointers of its tables) is a case of the unit whose range
// holds it and none of that unit's made-up resume points; every case is found
// by the dispatch loop's unit search in its own unit and, with the stop flag
// set, comes back at once; the fully listed units hold exactly their lists.
//
// Routines that are not translated yet are awaited on one list below; an
// address on it that has become a case fails the test, so the list only
// shrinks.
#include "tests/translated/entry_set.h"
#include "translated/index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct AwaitedUnit {
  int unit;
  std::vector<uint32_t> addresses;
};

// Addresses still awaiting their translation, by unit: targets that other
// units already name, and the listed entries of fully listed units, whose
// routines are not built yet. Remove an address once its routine is built
// (the test says which).
const AwaitedUnit kAwaitingTranslation[] = {
    {13,
     {
         0x0041271cu, 0x00412db8u, 0x004131e6u, 0x00413299u, 0x004132f1u, 0x00413455u, 0x00413475u,
     }},
};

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
  std::map<int, std::set<uint32_t>> awaited;       // the list above
  std::map<int, std::set<uint32_t>> needed;        // what is missing today, by unit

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
    for (const AwaitedUnit& a : kAwaitingTranslation) awaited[a.unit].insert(a.addresses.begin(), a.addresses.end());
    for (const Target& t : targets) {
      const int unit = unit_holding(t.address);
      if (!cases[unit].count(t.address) && !kNoEntryTargets.count(t.address)) needed[unit].insert(t.address);
    }
    for (int unit : kFullyListed) {
      for (uint32_t address : all_listed_entries(std::to_string(unit)))
        if (!cases[unit].count(address)) needed[unit].insert(address);
    }
  }

  bool is_awaited(uint32_t address) const {
    const auto it = awaited.find(unit_holding(address));
    return it != awaited.end() && it->second.count(address);
  }

  // The list as it should read today, for the failure message.
  std::string awaiting_list_today() const {
    std::string text;
    for (const auto& [unit, addresses] : needed) {
      if (addresses.empty()) continue;
      text += "    {" + std::to_string(unit) + ",\n     {";
      int column = 0;
      for (uint32_t a : addresses) {
        text += (column++ % 7 == 0 ? "\n         " : " ") + std::string("0x") + hex(a) + "u,";
      }
      text += "\n     }},\n";
    }
    return text;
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
      if (!p.is_awaited(t.address) && !kNoEntryTargets.count(t.address))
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
      EXPECT_TRUE(p.cases.at(unit).count(address) || p.is_awaited(address)) << hex(address) << " is no case";
    }
  }
}

// The list of awaited addresses holds only what is still missing: nothing
// that has become a case, nothing that nobody awaits any more.
TEST(UnitLinksTest, AwaitingListOnlyShrinks) {
  const Program& p = program();
  bool current = true;
  for (const AwaitedUnit& a : kAwaitingTranslation) {
    for (uint32_t address : a.addresses) {
      EXPECT_EQ(unit_holding(address), a.unit) << hex(address);
      const bool built = p.cases.count(a.unit) && p.cases.at(a.unit).count(address);
      EXPECT_FALSE(built) << hex(address) << " has become a case of unit " << a.unit << ": take it off the list";
      const bool needed = p.needed.count(a.unit) && p.needed.at(a.unit).count(address);
      EXPECT_TRUE(needed || built) << hex(address) << " is awaited by no unit and in no list";
      current = current && needed && !built;
    }
  }
  if (!current) ADD_FAILURE() << "the list as it reads today:\n" << p.awaiting_list_today();
}

}  // namespace
