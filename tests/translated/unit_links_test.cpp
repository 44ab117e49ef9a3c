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
    {9,
     {
         0x0040ca2eu, 0x0040cb9eu, 0x0040cd40u, 0x0040cda1u, 0x0040cf63u, 0x0040cfb1u, 0x0040cfc0u,
         0x0040d25fu,
     }},
    {10,
     {
         0x0040e3a8u, 0x0040e3f4u, 0x0040e5d8u, 0x0040ec4cu, 0x0040ed3au, 0x0040ed84u, 0x0040edc8u,
         0x0040edddu, 0x0040eee0u, 0x0040f08eu, 0x0040f1f7u, 0x0040f32bu, 0x0040f3efu,
     }},
    {11,
     {
         0x0040f466u, 0x0040f632u, 0x0040f73eu, 0x0040f77au, 0x0040f7d9u, 0x0040fd18u, 0x004101a2u,
         0x004105dcu, 0x004105f0u, 0x0041063cu, 0x00410677u,
     }},
    {15,
     {
         0x00415468u, 0x00415472u, 0x0041548cu, 0x00416000u, 0x00416029u, 0x0041605cu,
     }},
    {21,
     {
         0x0041cad9u, 0x0041cae3u, 0x0041caedu, 0x0041cafcu, 0x0041cb13u, 0x0041cb18u, 0x0041cb31u,
         0x0041cb42u, 0x0041cb4cu, 0x0041cb5bu, 0x0041cb65u, 0x0041cb92u, 0x0041cb9cu, 0x0041cba1u,
         0x0041cba7u, 0x0041cbb8u, 0x0041cbd3u, 0x0041cbddu, 0x0041cbe7u, 0x0041cbf6u, 0x0041cc0au,
         0x0041cc14u, 0x0041cc19u, 0x0041cc28u, 0x0041cc32u, 0x0041cc4bu, 0x0041cc55u, 0x0041cc5au,
         0x0041cc61u, 0x0041cc66u, 0x0041cc6bu, 0x0041cc70u, 0x0041cc84u, 0x0041cc89u, 0x0041cc8eu,
         0x0041cc93u, 0x0041ccaeu, 0x0041ccb3u, 0x0041ccccu, 0x0041cce0u, 0x0041ccf9u, 0x0041cd08u,
         0x0041cd1cu, 0x0041cd2bu, 0x0041cd30u, 0x0041cd3au, 0x0041cd44u, 0x0041cd4eu, 0x0041cd58u,
         0x0041cd74u, 0x0041cd8au, 0x0041cd94u, 0x0041cd99u, 0x0041cd9eu, 0x0041cdbau, 0x0041cdceu,
         0x0041cdddu, 0x0041cdebu, 0x0041ce01u, 0x0041ce0du, 0x0041ce19u, 0x0041ce25u, 0x0041ce2fu,
         0x0041ce31u, 0x0041ce3du, 0x0041ce48u, 0x0041ce4eu, 0x0041ce5eu, 0x0041ce64u, 0x0041ce69u,
         0x0041ce73u, 0x0041ce78u, 0x0041ce96u, 0x0041ce9bu, 0x0041cea0u, 0x0041cea5u, 0x0041ceafu,
         0x0041ceb7u, 0x0041cebcu, 0x0041cecbu, 0x0041ced0u, 0x0041cedau, 0x0041cee1u, 0x0041cef0u,
         0x0041cefau, 0x0041cf0eu, 0x0041cf1fu, 0x0041cf27u, 0x0041cf31u, 0x0041cf40u, 0x0041cf4fu,
         0x0041cf63u, 0x0041cf72u, 0x0041cf8bu, 0x0041cf90u, 0x0041cf97u, 0x0041cfa1u, 0x0041cfa7u,
         0x0041cfbcu, 0x0041cfc6u, 0x0041cfd0u, 0x0041cfd5u, 0x0041d016u, 0x0041d020u, 0x0041d03bu,
         0x0041d045u, 0x0041d04cu, 0x0041d051u, 0x0041d056u, 0x0041d05bu, 0x0041d060u, 0x0041d068u,
         0x0041d072u, 0x0041d07cu, 0x0041d081u, 0x0041d086u, 0x0041d08eu, 0x0041d090u, 0x0041d09au,
         0x0041d0a9u, 0x0041d0b3u, 0x0041d0bdu, 0x0041d0c2u, 0x0041d0c7u, 0x0041d0cfu, 0x0041d0d4u,
     }},
};

// Targets that are no entry on purpose: the guest transfers there only when
// its data leads to a fault, which the unit reports as missing translation.
const std::set<uint32_t> kNoEntryTargets = {
    0x0043a453u,  // unit 47: a target of unit 46's decoded digit table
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
        if (unit >= 0 && unit != own) targets.push_back({address, path});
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
