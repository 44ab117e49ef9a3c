// The start of unit 14: effect lists with shakes and pauses, the blinds
// transition with its band processes, and the full-width clip window; with
// the whole entry set of the unit.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t PLAY_EFFECT_LIST = 0x0041349Bu;
constexpr uint32_t BLINDS_TRANSITION_PROCESS = 0x004134F7u;
constexpr uint32_t BLINDS_BAND_PROCESS = 0x004135B8u;
constexpr uint32_t CLIP_WINDOW_FULL_WIDTH = 0x00413637u;

constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DISPLAY_INSERT_D = 0x00419D1Au;
constexpr uint32_t OBJECT_DELETE_D = 0x00419F84u;

constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u, AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t OBJECT_DESC_PTR = 0x00524B60u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t CLIP_WINDOW = 0x0054A23Cu;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t BLINDS_BAND_DESC = 0x0050D34Cu;

constexpr uint32_t LIST = 0x0066FFF0u;  // across a 64 KiB boundary
constexpr uint32_t EBP_STACK = 0x00680000u;
constexpr uint32_t RECORDS = 0x0060FF40u;  // across a 64 KiB boundary
constexpr uint32_t RECORD_SIZE = 0x60u;

// One call out of the unit: routine, EAX and one more value of interest.
using Event = std::tuple<uint32_t, uint32_t, uint32_t>;

class EffectBlindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    harness_stub(SOUND_EFFECT_EITHER_PLAYER, [this] { log(SOUND_EFFECT_EITHER_PLAYER, 0); });
    harness_stub(START_SHAKE_PROCESS, [this] {
      log(START_SHAKE_PROCESS, mem_read32(AUX_REG_5C));
      harness_set_reg(EAX, 0xDEAD0000u);  // the routine keeps no EAX
    });
    harness_stub(PROCESS_SLEEP, [this] { log(PROCESS_SLEEP, 0); });
    harness_stub(PROCESS_EXIT, [this] { log(PROCESS_EXIT, 0); });
  }
  void log(uint32_t routine, uint32_t value) { events.emplace_back(routine, harness_reg(EAX), value); }

  std::vector<Event> events;
};

void plant_record(uint32_t at, uint16_t effect, uint16_t ticks, uint32_t shake) {
  harness_plant16(at, effect);
  harness_plant16(at + 2, ticks);
  harness_plant32(at + 4, shake);
}

// Runs play_effect_list with the harness sentinel as its EBP-stack return.
void run_effect_list() {
  harness_plant32(EBP_STACK, HARNESS_SENTINEL_EIP);
  harness_set_reg(EBP, EBP_STACK);
  ASSERT_TRUE(harness_run(PLAY_EFFECT_LIST, HARNESS_SENTINEL_EIP));
  EXPECT_EQ(harness_reg(EBP), EBP_STACK + 4);
}

TEST_F(EffectBlindsTest, EffectListPlaysShakesAndSleepsInOrder) {
  plant_record(LIST, 5, 300, 0);
  plant_record(LIST + 8, 7, 3, 0x00030004u);
  plant_record(LIST + 16, 0x121, 1, 0x00010000u);
  harness_plant16(LIST + 24, 0);
  harness_plant32(SCRIPT_REG, LIST);
  run_effect_list();
  const std::vector<Event> expected = {
      {SOUND_EFFECT_EITHER_PLAYER, 5, 0},     {PROCESS_SLEEP, 300, 0},
      {SOUND_EFFECT_EITHER_PLAYER, 7, 0},     {START_SHAKE_PROCESS, 3, 0x00030004u},
      {PROCESS_SLEEP, 3, 0},                  {SOUND_EFFECT_EITHER_PLAYER, 0x121, 0},
      {START_SHAKE_PROCESS, 1, 0x00010000u},  {PROCESS_SLEEP, 1, 0},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(mem_read32(SCRIPT_REG), LIST + 26);
}

TEST_F(EffectBlindsTest, LeadingZeroReturnsAtOnce) {
  constexpr uint32_t AT = 0x0066FFFEu;  // the step past it crosses a 64 KiB boundary
  plant_record(AT, 0, 9, 0x00010001u);
  harness_plant32(SCRIPT_REG, AT);
  run_effect_list();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(SCRIPT_REG), AT + 2);
}

TEST_F(EffectBlindsTest, ReturnPointGoesBackToUnit13) {
  EXPECT_EQ(chunk_413499(0x00413499u), 0x00413475u);
}

TEST_F(EffectBlindsTest, TransitionBuildsNineBandsAndMovesTheClipBottom) {
  uint32_t next = RECORDS;
  std::vector<uint32_t> inserted;
  harness_stub(OBJECT_CREATE_FROM_DESC, [&] {
    EXPECT_EQ(mem_read32(OBJECT_DESC_PTR), BLINDS_BAND_DESC);
    EXPECT_EQ(harness_reg(EDX) & 0xFFFFu, 0x400Cu);
    harness_plant32(OBJECT_DESC_PTR, BLINDS_BAND_DESC + 16);
    harness_plant16(next + 0x16, 0xFF00u);  // y and height as a description may give them
    harness_plant16(next + 0x26, 0xFF00u);
    harness_plant32(next + 4, next + 3 * RECORD_SIZE);  // the free list's link, in no particular order
    harness_set_reg(EDI, next);
    next += RECORD_SIZE;
  });
  harness_stub(DISPLAY_INSERT_D, [&] { inserted.push_back(harness_reg(EDI)); });
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> created;  // entry, id, band, clip bottom
  harness_stub(PROCESS_CREATE, [&] {
    created.emplace_back(harness_reg(EDX), harness_reg(EBX) & 0xFFFFu, mem_read32(AUX_REG_58),
                         mem_read16(CLIP_WINDOW + 6));
    harness_set_reg(EAX, 0x00610000u);
  });
  harness_plant32(OBJECT_FREE_LIST, RECORDS);
  harness_plant32(CLIP_WINDOW, 0x00050003u);
  harness_plant32(CLIP_WINDOW + 4, 0x00C80130u);
  // Left over from the creator: another object in the script register, a
  // band y and a clip bottom; the bands start afresh from the top.
  harness_plant32(SCRIPT_REG, 0x00640000u);
  harness_plant32(0x00640004u, 0x5555u);
  // Nor through a register that kept the old high word with the free record's low word.
  const uint32_t mixed = 0x00640000u | (RECORDS & 0xFFFFu);
  harness_plant32(mixed + 4, 0x5555u);
  harness_plant32(0x00524B48u, 0x00010005u);
  harness_plant32(AUX_REG_5C, 0x00010007u);
  harness_plant8(GAME_RUNNING + 1, 0x5A);
  ASSERT_TRUE(harness_call(BLINDS_TRANSITION_PROCESS));
  EXPECT_EQ(mem_read32(0x00640004u), 0x5555u);
  EXPECT_EQ(mem_read32(mixed + 4), 0x5555u);

  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_EQ(mem_read8(GAME_RUNNING + 1), 0x5Au);
  EXPECT_EQ(mem_read16(CLIP_WINDOW + 4), 320u);
  EXPECT_EQ(mem_read16(CLIP_WINDOW + 6), 199u);
  EXPECT_EQ(mem_read32(CLIP_WINDOW), 0x00050003u);
  ASSERT_EQ(next, RECORDS + 9 * RECORD_SIZE);
  std::vector<uint32_t> bands;
  for (uint32_t k = 0; k < 9; ++k) bands.push_back(RECORDS + k * RECORD_SIZE);
  EXPECT_EQ(inserted, bands);
  for (uint32_t k = 0; k < 9; ++k) {
    const uint32_t band = bands[k];
    EXPECT_EQ(mem_read16(band + 0x16), 23 * k) << k;
    EXPECT_EQ(mem_read16(band + 0x24), 0x140u) << k;
    EXPECT_EQ(mem_read16(band + 0x26), 23u) << k;
    EXPECT_EQ(mem_read16(band + 0x2A), 0x0909u) << k;
    EXPECT_EQ(mem_read32(band + 4), k < 8 ? bands[k + 1] : 0u) << k;
  }
  const uint32_t bottoms[9] = {23, 46, 69, 92, 115, 138, 161, 184, 199};
  ASSERT_EQ(created.size(), 9u);
  for (uint32_t k = 0; k < 9; ++k)
    EXPECT_EQ(created[k], std::make_tuple(BLINDS_BAND_PROCESS, 0x3001u, bands[k], bottoms[k])) << k;
  std::vector<Event> expected(9, Event{PROCESS_SLEEP, 4, 0});
  expected.push_back({PROCESS_EXIT, 0, 0});
  EXPECT_EQ(events, expected);
}

TEST_F(EffectBlindsTest, BandShrinksAboutItsMiddleThenGoes) {
  const uint32_t band = RECORDS;
  harness_plant16(band + 0x16, 46);
  harness_plant16(band + 0x26, 23);
  harness_plant32(AUX_REG_58, band);
  harness_plant32(AUX_REG_5C, 0x00010000u);  // the process register as the creator left it
  std::vector<std::pair<uint32_t, uint32_t>> shapes;  // y, height at each sleep
  harness_stub(PROCESS_SLEEP, [&] {
    log(PROCESS_SLEEP, 0);
    shapes.emplace_back(mem_read16(band + 0x16), mem_read16(band + 0x26));
  });
  harness_stub(OBJECT_DELETE_D, [this] { log(OBJECT_DELETE_D, 0); });
  ASSERT_TRUE(harness_call(BLINDS_BAND_PROCESS));
  std::vector<std::pair<uint32_t, uint32_t>> expected_shapes;
  for (uint32_t k = 1; k <= 9; ++k) expected_shapes.emplace_back(46 + k, 23 - 2 * k);
  EXPECT_EQ(shapes, expected_shapes);
  std::vector<Event> expected(9, Event{PROCESS_SLEEP, 2, 0});
  expected.push_back({OBJECT_DELETE_D, band, 0});
  expected.push_back({PROCESS_EXIT, band, 0});
  EXPECT_EQ(events, expected);
}

TEST_F(EffectBlindsTest, FullWidthClipWindowLeavesTheBottomAtZero) {
  harness_plant32(CLIP_WINDOW, 0x00140010u);
  harness_plant32(CLIP_WINDOW + 4, 0x00C700F0u);
  ASSERT_TRUE(harness_call(CLIP_WINDOW_FULL_WIDTH));
  EXPECT_EQ(mem_read32(CLIP_WINDOW), 0u);
  EXPECT_EQ(mem_read16(CLIP_WINDOW + 4), 320u);
  EXPECT_EQ(mem_read16(CLIP_WINDOW + 6), 0u);
}

// ---- kind7_projectile_ready ------------------------------------------------------

TEST(Kind7ProjectileReadyTest, SpacingInInputRequestsThenNoLead) {
  constexpr uint32_t READY = 0x0041380Fu;
  constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u, BALANCE_LEAD_CHECK = 0x00415451u;
  constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u, DRIVER = 0x00650000u;
  constexpr uint32_t PROJECTILE_TIME = 0x00524D04u;
  struct Case {
    uint32_t count, last;  // input_request_count, kind7_projectile_time
    uint32_t lead_cf;      // what balance_lead_check reports
    bool checks_lead;
    uint32_t cf;
  };
  const Case cases[] = {
      {1099, 1000, 0, false, 0},        // one request short of the spacing of 100
      {1100, 1000, 0, true, 1},         // exactly the spacing, no lead
      {1100, 1000, 1, true, 0},         // a lead refuses it
      {5000, 1000, 0, true, 1},         // long past
      {0x10000u + 1050, 1000, 0, true, 1},  // 65,586 requests: the whole dword counts
      {0x10000u + 1050, 0x10000u + 1000, 0, false, 0},  // 50 requests, both past 65,535
      {10, 0xFFFFFFF0u, 0, false, 0},   // 26 requests across the wrap
      {500, 1000, 0, true, 1},          // a later last time: the unsigned difference is large
  };
  for (const Case& c : cases) {
    harness_reset();
    bool lead_checked = false;
    harness_stub(LEVEL_TABLE_WORD, [] {
      EXPECT_EQ(harness_reg(EAX), 0x0050D35Cu);
      harness_set_reg(EAX, 100);
    });
    harness_stub(BALANCE_LEAD_CHECK, [&] {
      lead_checked = true;
      harness_set_flags(0x202u | c.lead_cf);
    });
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x18, c.count);
    harness_plant32(PROJECTILE_TIME, c.last);
    harness_set_flags(0x203u);  // CF set on entry must not leak through
    ASSERT_TRUE(harness_call(READY));
    EXPECT_EQ(lead_checked, c.checks_lead) << c.count << " " << c.last;
    EXPECT_EQ(harness_flags() & 1u, c.cf) << c.count << " " << c.last << " lead " << c.lead_cf;
    EXPECT_EQ(harness_reg(ECX), 100u);
  }
}

// ---- Entry set ---------------------------------------------------------------

constexpr const char* UNIT14_PATH = "translated/game_logic_2/unit_14_413499.cpp";
constexpr uint32_t UNIT14_FIRST = 0x00413499u, UNIT14_END = 0x00414B34u;

TEST(Unit14EntriesTest, ListedAddressesAreCasesOnceAndInRange) {
  const std::string source = unit_source(UNIT14_PATH);
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t a : case_labels(source)) {
    EXPECT_TRUE(cases.insert(a).second) << "case twice: " << std::hex << a;
    EXPECT_TRUE(a >= UNIT14_FIRST && a < UNIT14_END) << "case outside: " << std::hex << a;
  }
  // The first address, every listed routine, the fourteen reaction routines
  // that the reaction table names, and the return and resume points named in
  // the routines' text.
  std::set<uint32_t> named = {0x00413499u, 0x004136A9u, 0x004136B0u, 0x004136EBu,
                              0x00413845u, 0x00413E40u, 0x00413F2Eu};
  const std::vector<uint32_t> table =
      listed_entries("14", {"9.130", "9.131", "9.132", "9.133", "9.134", "9.135"});
  for (uint32_t a : table) named.insert(a);
  const uint32_t reactions[] = {0x00414494u, 0x004144F8u, 0x004145D6u, 0x004146F7u, 0x004147D4u,
                                0x004147FBu, 0x00414859u, 0x00414873u, 0x004148ACu, 0x004148ECu,
                                0x004149DBu, 0x004149FCu, 0x00414AA4u, 0x00414AE6u};
  for (uint32_t a : reactions) named.insert(a);
  EXPECT_EQ(named.size(), 7u + 38u + 14u + 14u);
  for (uint32_t a : named) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
  const std::set<uint32_t> listed(table.begin(), table.end());
  // The division traps are no entries.
  for (uint32_t a : {0x00413D3Bu, 0x00413D50u, 0x00413DA7u, 0x00413DBAu}) EXPECT_FALSE(cases.count(a)) << std::hex << a;
  for (uint32_t a : cases) {
    if (named.count(a)) continue;
    EXPECT_FALSE(listed.count(a)) << "made-up case at a listed address " << std::hex << a;
  }
}

TEST(Unit14EntriesTest, AddressesWithoutACaseAreTheNoTranslationFault) {
  harness_reset();
  const std::vector<uint32_t> labels = case_labels(unit_source(UNIT14_PATH));
  const std::set<uint32_t> cases(labels.begin(), labels.end());
  int checked = 0;
  for (uint32_t a = UNIT14_FIRST; a < UNIT14_END; a += 7) {
    if (cases.count(a)) continue;
    g_cpu.last_fault = 0;
    ASSERT_EQ(chunk_413499(a), NO_TRANSLATION) << std::hex << a;
    ASSERT_EQ(g_cpu.last_fault, a);
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(chunk_413499(UNIT14_END), UNIT14_END);
  EXPECT_EQ(chunk_413499(UNIT14_FIRST - 1), UNIT14_FIRST - 1);
}

}  // namespace
