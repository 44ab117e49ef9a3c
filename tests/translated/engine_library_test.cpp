// Small library routines of unit 16 (score table entries, the process stop
// with display reset, object chain images) and the entry sets of units 16
// and 21.
#include "tests/translated/engine_fixture.h"
#include "tests/translated/entry_set.h"

#include "translated/units.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using LibraryTest = EngineTest;

constexpr uint32_t STORE_RECORD_10 = 0x004161BFu;
constexpr uint32_t LOAD_SETUP_TABLE = 0x004161E3u;
constexpr uint32_t STOP_ALL_BUT_PERSISTENT = 0x0041676Cu;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t BLANK_IMAGE = 0x0050F264u;

// The routine gathers one ten-byte entry from registers and globals: the low bytes of EAX, EBX and
// the dword at 0x00524B40, then the low word of ECX, then a full dword. The sources carry extra
// high bits, so 0x101, 0x202 and 0x0103 must land as 1, 2 and 3.
TEST_F(LibraryTest, StoreRecord10WritesOneEntryAndKeepsTheReservedByte) {
  constexpr uint32_t ENTRY = 0x00640000u;
  // A store wider than a byte at offset 2 would overwrite this marker.
  harness_plant8(ENTRY + 3, 0x77);
  harness_plant32(0x00524B50u, ENTRY);
  harness_plant32(0x00524B40u, 0x0103);
  harness_plant32(0x00524B44u, 0xDEADBEEFu);
  set(EAX, 0x101);
  set(EBX, 0x202);
  set(ECX, 0x12340500);
  call(STORE_RECORD_10);
  EXPECT_EQ(mem_read8(ENTRY), 1u);
  EXPECT_EQ(mem_read8(ENTRY + 1), 2u);
  EXPECT_EQ(mem_read8(ENTRY + 2), 3u);
  EXPECT_EQ(mem_read8(ENTRY + 3), 0x77u);
  EXPECT_EQ(mem_read16(ENTRY + 4), 0x0500u);
  EXPECT_EQ(mem_read32(ENTRY + 6), 0xDEADBEEFu);
  EXPECT_EQ(r(EDX), ENTRY);
  EXPECT_EQ(r(ECX), 0x12340500u);
}

// Each default's letters become indexes counted from 'A', so "ABZ" reaches the insert routine as
// 0, 1, 25. One shared log holds the calls of all four stubs, which lets the test check their
// order as well as their arguments.
TEST_F(LibraryTest, LoadSetupTableInsertsTheDefaultsThenSaves) {
  constexpr uint32_t DEFAULTS = 0x0050D902u;
  for (uint32_t i = 0; i < 15; ++i) {
    const uint32_t record = DEFAULTS + 10 * i;
    harness_plant8(record, static_cast<uint8_t>('A' + i));
    harness_plant8(record + 1, 'B');
    harness_plant8(record + 2, 'Z');
    harness_plant16(record + 4, static_cast<uint16_t>(1000 - i));
    harness_plant32(record + 6, 0x100 + i);
  }
  // Bytes and words are zero-extended: a letter byte and a value with the top bit set.
  harness_plant8(DEFAULTS + 10 * 14 + 2, 0xC1);
  harness_plant16(DEFAULTS + 10 * 14 + 4, 0x8123);
  harness_plant32(DEFAULTS + 10 * 14 + 6, 0x00ABCDEFu);  // an extra dword past a word
  std::vector<std::string> calls;
  harness_stub(0x00416000u, [&] { calls.push_back("clear"); });
  // Two indexes and the value arrive in registers; the third index and the dword arrive through
  // the same globals that the entry store reads.
  harness_stub(0x0041605Cu, [&] {
    calls.push_back("insert " + std::to_string(r(EAX)) + "," + std::to_string(r(EBX)) + "," +
                    std::to_string(mem_read32(0x00524B40u)) + " " + std::to_string(r(ECX)) + " " +
                    std::to_string(mem_read32(0x00524B44u)));
  });
  harness_stub(0x0040545Bu, [&] { calls.push_back("checksum"); });
  harness_stub(0x004054FEu, [&] { calls.push_back("save"); });
  call(LOAD_SETUP_TABLE);
  // One clear, fifteen inserts, one checksum and one save.
  ASSERT_EQ(calls.size(), 18u);
  EXPECT_EQ(calls[0], "clear");
  EXPECT_EQ(calls[1], "insert 0,1,25 1000 256");
  // 0xC1 - 0x41 = 128 and 0x8123 = 33059; sign extension would give other numbers for both.
  EXPECT_EQ(calls[15], "insert 14,1,128 33059 11259375");
  EXPECT_EQ(calls[16], "checksum");
  EXPECT_EQ(calls[17], "save");
}

// EAX selects the group to stop by bit 15 of the process id, and ESI names the calling process,
// which is spared. Pass one (0) stops 0x0002 and keeps its caller 0x0001; pass two (0x8000) stops
// 0x8001 and keeps its caller 0x8002.
TEST_F(LibraryTest, StopAllButPersistentKeepsTheOtherBit15Group) {
  call(PROCESS_POOL_INIT);
  std::vector<uint32_t> records;
  for (uint16_t id : {0x0001, 0x8001, 0x0002, 0x8002}) records.push_back(create(0x00500100u, id));
  int resets = 0, clears = 0;
  harness_stub(0x004272BCu, [&] { ++resets; });
  harness_stub(0x00427397u, [&] { ++clears; });
  // Both bytes are non-zero, so clearing only one of them would fail the check for 0 below.
  harness_plant16(BACKDROP_COLOUR, 0x8123);
  harness_plant8(GAME_RUNNING + 1, 0x5A);  // the byte after the flag is kept
  for (uint32_t pattern : {0u, 0x8000u}) {
    set(EAX, pattern);
    set(EBX, 0x4321);
    set(ESI, records[pattern ? 3 : 0]);  // the caller survives
    const uint32_t esp = r(ESP);
    call(STOP_ALL_BUT_PERSISTENT);
    EXPECT_EQ(r(ESP), esp);
    EXPECT_EQ(r(EAX), pattern);
    EXPECT_EQ(r(EBX), 0x4321u);
  }
  // The list runs from the newest process to the oldest, hence record 3 before record 0.
  EXPECT_EQ(active(), (std::vector<uint32_t>{records[3], records[0]}));
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_EQ(mem_read8(GAME_RUNNING + 1), 0x5Au);
}

// Part n of a chain shows image n of the list; parts past the list's end the
// blank image; images past the chain's end are not used.
TEST_F(LibraryTest, ObjectChainImagesFollowTheList) {
  constexpr uint32_t LIST = 0x00650000u;
  struct Case {
    int parts;
    int images;
  };
  for (const Case& c : {Case{3, 1}, Case{2, 4}, Case{2, 2}, Case{1, 0}}) {
    // The framework runs the set-up once per test, so each further case has to ask for it again.
    SetUp();
    std::vector<std::pair<uint32_t, uint32_t>> set_images;
    harness_stub(OBJECT_SET_IMAGE, [&] { set_images.push_back({r(EDI), r(EBX)}); });
    for (int i = 0; i < c.images; ++i) harness_plant32(LIST + 4 * i, 0x00660000u + 0x100 * i);
    // A zero dword ends the image list; with no images it is the first dword, and the single part
    // gets the blank image.
    harness_plant32(LIST + 4 * c.images, 0);
    std::vector<uint32_t> parts;
    for (int i = 0; i < c.parts; ++i) parts.push_back(0x00670000u + 0x100 * i);
    // Offset 4 links a part to the next one, and 0 ends the chain.
    for (int i = 0; i < c.parts; ++i) harness_plant32(parts[i] + 4, i + 1 < c.parts ? parts[i + 1] : 0);
    harness_plant32(parts[0] + 0x40, LIST);
    set(EDI, parts[0]);
    const uint32_t esp = r(ESP);
    call(OBJECT_CHAIN_UPDATE_IMAGES);
    EXPECT_EQ(r(ESP), esp);
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    for (int i = 0; i < c.parts; ++i)
      expected.push_back({parts[i], i < c.images ? 0x00660000u + 0x100 * i : BLANK_IMAGE});
    EXPECT_EQ(set_images, expected) << c.parts << " parts, " << c.images << " images";
    // The walk leaves EDI on the null link after the last part.
    EXPECT_EQ(r(EDI), 0u);
    // Offset 0x40 holds the wanted list and 0x44 the one last shown; their being equal is what
    // makes the next call do nothing.
    EXPECT_EQ(mem_read32(parts[0] + 0x44), LIST);

    // Shown already, or no list: nothing changes and EDI stays.
    set_images.clear();
    set(EDI, parts[0]);
    call(OBJECT_CHAIN_UPDATE_IMAGES);
    EXPECT_EQ(r(ESP), esp);
    // Offset 0x44 still holds the old list, so the two fields differ and only the test for a null
    // list can stop the update.
    harness_plant32(parts[0] + 0x40, 0);
    call(OBJECT_CHAIN_UPDATE_IMAGES);
    EXPECT_EQ(r(ESP), esp);
    EXPECT_TRUE(set_images.empty());
    EXPECT_EQ(r(EDI), parts[0]);
  }
}

// ---- Entry sets ------------------------------------------------------------

struct UnitSource {
  const char* unit;
  const char* path;
  // The range is half open: first belongs to the unit, end does not.
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
};
const UnitSource kUnits[] = {
    {"16", "translated/engine/unit_16_4161bf.cpp", 0x004161BFu, 0x004177A4u, chunk_4161bf},
    {"21", "translated/engine/unit_21_41cad9.cpp", 0x0041CAD9u, 0x0041DF9Du, chunk_41cad9},
};

// Units 16 and 21 have every entry named: their cases are exactly the
// addresses listed for the routines built so far.
TEST(EngineEntriesTest, CasesEqualTheListedEntries) {
  // The routine groups built so far.
  const std::set<std::string> built = {"6.101", "6.102", "6.103", "6.104", "6.105", "6.106",
                                       "6.107", "6.108", "6.109", "6.110"};
  std::map<std::string, std::set<uint32_t>> listed;
  for (const UnitSource& u : kUnits)
    for (uint32_t address : listed_entries(u.unit, built)) listed[u.unit].insert(address);
  // These totals depend on the groups in built and must change along with it.
  EXPECT_EQ(listed["16"].size(), 430u);
  EXPECT_EQ(listed["21"].size(), 449u);  // the whole unit
  for (const UnitSource& u : kUnits) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    // The set would silently swallow a repeated label, so the insert result is checked.
    for (uint32_t address : case_labels(source))
      EXPECT_TRUE(cases.insert(address).second) << "case twice: " << std::hex << address;
    EXPECT_EQ(cases, listed[u.unit]) << "unit " << u.unit;
  }
}

TEST(EngineEntriesTest, OtherAddressesAreTheNoTranslationFault) {
  harness_reset();
  for (const UnitSource& u : kUnits) {
    const std::set<uint32_t> entries = [&] {
      const std::vector<uint32_t> labels = case_labels(unit_source(u.path));
      return std::set<uint32_t>(labels.begin(), labels.end());
    }();
    std::vector<uint32_t> samples = {u.first, u.end - 1};
    // The samples are both ends of the range, every seventh address, and the byte after each
    // entry, where an off-by-one label would show.
    for (uint32_t a = u.first; a < u.end; a += 7) samples.push_back(a);
    for (uint32_t e : entries) samples.push_back(e + 1);
    int checked = 0;
    for (uint32_t a : samples) {
      // An address after an entry can be an entry itself or equal the end; a real entry would run
      // its routine instead of faulting.
      if (entries.count(a) || a >= u.end) continue;
      // Cleared each time so that a value left by an earlier sample cannot satisfy the check.
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << "unit " << u.unit << " " << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT(checked, 100);
    // Outside the range: returned unchanged.
    EXPECT_EQ(u.entry(u.end), u.end);
    EXPECT_EQ(u.entry(u.first - 1), u.first - 1);
  }
}

}  // namespace
}  // namespace engine
