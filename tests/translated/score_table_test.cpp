// The high-score table of unit 15: clearing, the qualifying test, sorted
// insertion with its shift (store_record_10 of unit 16 runs for real), and the
// table screen that draws the 15 rows (load_descriptor24 runs for real over
// planted descriptors; the text drawing itself is a recording stub).
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t SCORE_TABLE_CLEAR = 0x00416000u, SCORE_TABLE_QUALIFIES = 0x00416029u,
                   SCORE_TABLE_INSERT = 0x0041605Cu, SCORE_ENTRY_LOAD = 0x00416180u,
                   SHOW_SCORE_TABLE = 0x00415D0Fu;
constexpr uint32_t TABLE = 0x0052493Cu, CHECKSUM = 0x005249D2u;
constexpr uint32_t T40 = 0x00524B40u, T44 = 0x00524B44u, T48 = 0x00524B48u, T50 = 0x00524B50u;
constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u, MESSAGE_VALUE = 0x00524CB8u;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t CF = 0x1u, ZF = 0x40u;

struct Entry {
  uint8_t a = 0, b = 0, c = 0;
  uint16_t value = 0;
  uint32_t score = 0;
  bool operator==(const Entry&) const = default;
};
using Table = std::array<Entry, 15>;

void plant_table(const Table& t) {
  for (uint32_t i = 0; i < 15; ++i) {
    const uint32_t p = TABLE + 10 * i;
    harness_plant8(p, t[i].a);
    harness_plant8(p + 1, t[i].b);
    harness_plant8(p + 2, t[i].c);
    harness_plant8(p + 3, static_cast<uint8_t>(0xE0 + i));  // byte +3: each entry's own
    harness_plant16(p + 4, t[i].value);
    harness_plant32(p + 6, t[i].score);
  }
}
Table read_table() {
  Table t;
  for (uint32_t i = 0; i < 15; ++i) {
    const uint32_t p = TABLE + 10 * i;
    t[i] = {mem_read8(p), mem_read8(p + 1), mem_read8(p + 2), mem_read16(p + 4), mem_read32(p + 6)};
  }
  return t;
}
// A full table: values 150, 140, ... 10, letters from the rank.
Table full_table() {
  Table t;
  for (uint8_t i = 0; i < 15; ++i) t[i] = {i, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2),
                                           static_cast<uint16_t>(150 - 10 * i), 1000u * (15u - i)};
  return t;
}

class ScoreTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    g_cpu.seg_base[SEG_ES] = g_cpu.seg_base[SEG_DS];
    // The engine's scratch dwords as other code leaves them: high words that
    // a full store must replace.
    for (uint32_t a = 0x00524B44u; a <= 0x00524B60u; a += 4) harness_plant32(a, 0x00010000u);
  }
  static bool qualifies(uint32_t value) {
    g_cpu.regs[EAX] = value;
    EXPECT_TRUE(harness_call(SCORE_TABLE_QUALIFIES));
    return (harness_flags() & CF) != 0;
  }
  static void insert(const Entry& e, uint32_t value) {
    uint32_t* r = g_cpu.regs;
    r[EAX] = 0xAB00u | e.a;  // only AL, BL and the low byte of 00524B40h are letters
    r[EBX] = 0xCD00u | e.b;
    harness_plant32(T40, 0x00EFEF00u | e.c);
    r[ECX] = value;
    harness_plant32(T44, e.score);
    harness_plant32(T48, 0x48484848u);
    r[EDI] = 0x0D1D1D1Du;
    ASSERT_TRUE(harness_call(SCORE_TABLE_INSERT));
    // The entry registers come back as they went in.
    EXPECT_EQ(r[EAX], 0xAB00u | e.a);
    EXPECT_EQ(r[EBX], 0xCD00u | e.b);
    EXPECT_EQ(mem_read32(T40), 0x00EFEF00u | e.c);
    EXPECT_EQ(r[ECX], value);
    EXPECT_EQ(mem_read32(T44), e.score);
    EXPECT_EQ(mem_read32(T48), 0x48484848u);
    EXPECT_EQ(r[EDI], 0x0D1D1D1Du);
  }
};

TEST_F(ScoreTableTest, ClearZeroesTheFifteenEntriesOnlyAndQualifiesAnyNonZeroValue) {
  for (uint32_t a = TABLE - 4; a < CHECKSUM + 4; ++a) harness_plant8(a, 0x5A);
  g_cpu.regs[ECX] = 0x1234u;
  g_cpu.regs[EDI] = 0x5678u;
  g_cpu.regs[EAX] = 0x9999u;
  ASSERT_TRUE(harness_call(SCORE_TABLE_CLEAR));
  for (uint32_t a = TABLE; a < CHECKSUM; ++a) ASSERT_EQ(mem_read8(a), 0u) << std::hex << a;
  EXPECT_EQ(mem_read32(TABLE - 4), 0x5A5A5A5Au);
  EXPECT_EQ(mem_read16(CHECKSUM), 0x5A5Au) << "the checksum is the caller's business";
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(g_cpu.regs[ECX], 0x1234u);
  EXPECT_EQ(g_cpu.regs[EDI], 0x5678u);
  EXPECT_TRUE(qualifies(1));
  EXPECT_FALSE(qualifies(0));
}

TEST_F(ScoreTableTest, QualifiesOnlyStrictlyAboveSomeEntry) {
  plant_table(full_table());
  EXPECT_FALSE(qualifies(10)) << "a tie with the lowest";
  EXPECT_TRUE(qualifies(11));
  EXPECT_TRUE(qualifies(70000));
  EXPECT_TRUE(qualifies(65536)) << "compared as a dword";
  EXPECT_FALSE(qualifies(0));
}

TEST_F(ScoreTableTest, InsertionsKeepTheOrderAndTheFifteenPlaces) {
  const Entry n{7, 8, 9, 0, 424242};
  struct Case {
    std::string name;
    Table before;
    uint32_t value;
    Table after;
  };
  std::vector<Case> cases;
  {  // Into an empty table, then a tie goes after its equal.
    Table empty{};
    Table one = empty;
    one[0] = {7, 8, 9, 5, 424242};
    cases.push_back({"empty", empty, 5, one});
    Table two = one;
    two[0] = {1, 2, 3, 5, 11};
    Table tie = two;
    tie[1] = {7, 8, 9, 5, 424242};
    cases.push_back({"tie", two, 5, tie});
  }
  {  // A full table whose lowest equals the value: unchanged.
    cases.push_back({"full equal", full_table(), 10, full_table()});
  }
  {  // Above all: entries 1-14 move down, the 15th is lost.
    Table after;
    after[0] = {7, 8, 9, 200, 424242};
    for (int i = 1; i < 15; ++i) after[i] = full_table()[i - 1];
    cases.push_back({"above all", full_table(), 200, after});
  }
  {  // Between the 14th (20) and the 15th (10): the 15th is overwritten.
    Table after = full_table();
    after[14] = {7, 8, 9, 15, 424242};
    cases.push_back({"15th", full_table(), 15, after});
  }
  {  // A tie in the middle goes after its equal.
    Table after = full_table();
    for (int i = 14; i > 7; --i) after[i] = after[i - 1];
    after[7] = {7, 8, 9, 90, 424242};  // after the 7th, whose value is 90
    cases.push_back({"middle tie", full_table(), 90, after});
  }
  {  // 70000 ranks above all but is stored as its low 16 bits, 4464.
    Table after;
    after[0] = {7, 8, 9, 4464, 424242};
    for (int i = 1; i < 15; ++i) after[i] = full_table()[i - 1];
    cases.push_back({"70000", full_table(), 70000, after});
  }
  {  // 65546 too, though its low 16 bits (10) tie with the lowest.
    Table after;
    after[0] = {7, 8, 9, 10, 424242};
    for (int i = 1; i < 15; ++i) after[i] = full_table()[i - 1];
    cases.push_back({"65546", full_table(), 65546, after});
  }
  {  // One above the 2nd (140): before it.
    Table after = full_table();
    for (int i = 14; i > 1; --i) after[i] = after[i - 1];
    after[1] = {7, 8, 9, 141, 424242};
    cases.push_back({"one above", full_table(), 141, after});
  }
  {  // "AAA" with value 1 and score 0 is an entry: a tie goes after it.
    Table before{};
    before[0] = {0, 0, 0, 1, 0};
    Table after = before;
    after[1] = {7, 8, 9, 1, 424242};
    cases.push_back({"AAA 1 0", before, 1, after});
  }
  {  // "AAA 0 0" counts as empty and is taken.
    Table before{};
    before[0] = {1, 1, 1, 3, 30};
    Table after = before;
    after[1] = {7, 8, 9, 2, 424242};
    cases.push_back({"empty AAA", before, 2, after});
  }
  {  // A value of 0 (a default record is inserted without qualifying) takes the first free place.
    Table before{};
    before[0] = {1, 1, 1, 3, 30};
    Table after = before;
    after[1] = {7, 8, 9, 0, 424242};
    cases.push_back({"value 0", before, 0, after});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    plant_table(c.before);
    for (uint32_t a = CHECKSUM; a < CHECKSUM + 16; ++a) harness_plant8(a, 0);
    insert(n, c.value);
    EXPECT_EQ(read_table(), c.after);
    for (uint32_t a = CHECKSUM; a < CHECKSUM + 16; ++a) EXPECT_EQ(mem_read8(a), 0u) << "past the table " << std::hex << a;
    // Byte +3 stays with its place whether the entry there moved or not.
    for (uint32_t i = 0; i < 15; ++i) EXPECT_EQ(mem_read8(TABLE + 10 * i + 3), 0xE0 + i) << i;
  }
}

TEST_F(ScoreTableTest, EntryLoadGivesTheRegistersAndZeroForAnEmptyEntry) {
  Table t{};
  t[3] = {0, 0, 0, 0, 0x80000000u};
  t[4] = {25, 2, 3, 0xFFFF, 99};
  t[5] = {0, 0, 1, 0, 0};
  plant_table(t);
  harness_plant32(T50, TABLE + 40);
  ASSERT_TRUE(harness_call(SCORE_ENTRY_LOAD));
  EXPECT_EQ(g_cpu.regs[EAX], 25u);
  EXPECT_EQ(g_cpu.regs[EBX], 2u);
  EXPECT_EQ(mem_read32(T40), 3u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xFFFFu);
  EXPECT_EQ(mem_read32(T44), 99u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xFFFFu | 25u | 2u | 3u | 99u);
  EXPECT_EQ(harness_flags() & ZF, 0u);
  harness_plant32(T50, TABLE + 30);
  harness_plant32(T48, 0);
  ASSERT_TRUE(harness_call(SCORE_ENTRY_LOAD));
  EXPECT_EQ(harness_flags() & ZF, 0u) << "a score alone makes the entry used";
  harness_plant32(T50, TABLE + 50);
  ASSERT_TRUE(harness_call(SCORE_ENTRY_LOAD));
  EXPECT_EQ(harness_flags() & ZF, 0u) << "the third letter alone makes the entry used";
  harness_plant32(T50, TABLE);
  ASSERT_TRUE(harness_call(SCORE_ENTRY_LOAD));
  EXPECT_NE(harness_flags() & ZF, 0u);
  EXPECT_EQ(g_cpu.regs[EDX], 0u);
}

// ---- The table screen -------------------------------------------------------------

constexpr uint32_t PROCESS = 0x00600000u, HALT = 0x00390F00u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u, CALL_DESCRIPTOR24 = 0x004066C7u, CALL_ON_EBP_STACK = 0x00405510u,
                   DISPLAY_INIT = 0x0041919Eu, DISPLAY_RESET = 0x00419C44u, START_SCENE = 0x00404D2Du,
                   CULL = 0x00404615u, FADE_IN = 0x004273EEu, FADE_OUT = 0x00427437u, PROCESS_SLEEP = 0x0041D576u;
// Descriptors of the rows: {address, its routine (identifies it), its own x, y}.
struct Descriptor {
  uint32_t address, routine, x, y;
};
constexpr Descriptor RANK{0x0050D87Cu, 0x00390101u, 11, 0x63}, LETTER{0x0050D8E2u, 0x00390102u, 3, 0x64},
    VALUE{0x0050D89Cu, 0x00390103u, 4, 0x65}, SCORE{0x0050D8C0u, 0x00390104u, 5, 0x66};

using Draw = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;  // routine, value, x, y

TEST(ScoreScreenTest, FifteenRowsAtTheirPlacesBetweenTheFades) {
  harness_reset();
  // What other code left: high words and neighbours that the screen must not take up.
  for (uint32_t a = 0x00524B40u; a <= 0x00524B60u; a += 4) harness_plant32(a, 0x00010000u);
  harness_plant32(MESSAGE_VALUE, 0x12345678u);
  harness_plant16(PROCESS + 0x3E, 0x7700);
  harness_plant8(GAME_RUNNING + 1, 0x5A);
  Table t{};
  t[0] = {1, 2, 3, 9, 12345678};
  t[1] = {25, 0, 12, 7, 500};
  plant_table(t);
  for (const Descriptor& d : {RANK, LETTER, VALUE, SCORE}) {
    harness_plant32(d.address + 4, 0x58585858u);  // what the descriptor loads into aux_reg_58
    harness_plant32(d.address + 8, d.y << 16 | d.x);
    harness_plant32(d.address + 0x10, d.routine);
  }
  std::vector<std::string> order;
  std::vector<uint32_t> sleeps;
  std::vector<Draw> draws;
  uint32_t* r = g_cpu.regs;
  auto note = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
  harness_stub(DISPLAY_INIT, note("display_init"));
  harness_stub(DISPLAY_RESET, note("display_reset"));
  harness_stub(CULL, note("cull"));
  harness_stub(START_SCENE, [&] { order.push_back("scene " + std::to_string(r[EAX])); });
  harness_stub(FADE_IN, [&] { order.push_back("fade in " + std::to_string(r[EAX])); });
  harness_stub(FADE_OUT, [&] { order.push_back("fade out " + std::to_string(r[EAX])); });
  harness_stub(PROCESS_SLEEP, [&] {
    sleeps.push_back(r[EAX] & 0xFFFF);
    order.push_back("sleep " + std::to_string(r[EAX] & 0xFFFF) + (mem_read8(GAME_RUNNING) == 1 ? " running" : ""));
    r[EAX] = r[EBX] = r[ECX] = r[EDX] = 0xDEAD;  // a sleep keeps none of these
  });
  harness_stub(CALL_DESCRIPTOR24, [&] {
    order.push_back("title " + std::to_string(r[EDI]));
    r[EBP] += 4;
    guest_push32(mem_read32(r[EBP] - 4));
  });
  // The text drawing: recorded; EDI comes back past the text's arguments,
  // and the registers and engine values it works with are changed.
  harness_stub(CALL_ON_EBP_STACK, [&] {
    const uint32_t position = mem_read32(SCRIPT_REG);
    draws.emplace_back(r[EBX], mem_read32(MESSAGE_VALUE), position & 0xFFFF, position >> 16);
    r[EDI] = 0xBAD;
    r[EAX] = r[EBX] = r[ECX] = 0xBAD0BAD0u;
    for (uint32_t a : {T40, T44, SCRIPT_REG, AUX_REG_58}) harness_plant32(a, 0xBAD0BAD0u);
    r[EBP] += 4;
    guest_push32(mem_read32(r[EBP] - 4));
  });
  harness_set_reg(ESI, PROCESS);
  harness_set_reg(EBP, PROCESS + 0xAC - 4);
  harness_plant32(PROCESS + 0xAC - 4, HALT);
  ASSERT_TRUE(harness_run(SHOW_SCORE_TABLE, HALT));

  std::vector<Draw> expected;
  for (uint32_t k = 1; k <= 15; ++k) {
    const Entry& e = t[k - 1];
    const uint32_t y = 25 + 11 * (k - 1);
    expected.emplace_back(RANK.routine, k, RANK.x, y);
    expected.emplace_back(LETTER.routine, e.a + 0x41u, 61, y);
    expected.emplace_back(LETTER.routine, e.b + 0x41u, 71, y);
    expected.emplace_back(LETTER.routine, e.c + 0x41u, 81, y);
    expected.emplace_back(VALUE.routine, e.value, 179, y);
    expected.emplace_back(SCORE.routine, e.score, 290, y);
  }
  EXPECT_EQ(draws, expected);
  EXPECT_EQ(order, (std::vector<std::string>{"display_init", "scene " + std::to_string(0x00500854u), "cull",
                                             "fade in " + std::to_string(0x00509ADCu), "sleep 4 running",
                                             "display_reset", "title " + std::to_string(0x0050D84Bu),
                                             "fade out " + std::to_string(0x00509ADCu), "sleep 30 running"}));
  EXPECT_EQ(r[EBP], PROCESS + 0xAC);
  EXPECT_EQ(mem_read16(PROCESS + 0x3E), 16u) << "the rank counter";
  EXPECT_EQ(mem_read8(GAME_RUNNING + 1), 0x5Au);
}

}  // namespace
