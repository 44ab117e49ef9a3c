// Unit 9's announcement pictures, indexed scene start, continue countdown and
// the players' margin and drop-out, run through the guest harness with every
// routine of other units stubbed.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t MATCH_DECIDED_ANNOUNCE = 0x0040CD40u, ANNOUNCE_PICTURES = 0x0040CDA1u,
                   SCENE_START_INDEXED = 0x0040CF63u, PLAYER_MARGIN_AT = 0x0040CFB1u,
                   CONTINUE_COUNTDOWN = 0x0040CFC0u, DROP_OUT_PLAYERS = 0x0040D25Fu;
constexpr uint32_t COUNT_OR_UNLIMITED = 0x0040EDC8u, OBJECT_SET_IMAGE = 0x00411393u,
                   BUILD_OBJECTS_INTO_D = 0x00418C56u, OBJECT_CREATE_50F1BC = 0x004191EEu,
                   OBJECT_SET_XY = 0x0041920Au, DISPLAY_RESET = 0x00419C44u, FILL_TABLE_556374 = 0x00419CC7u,
                   KILL_TRANSIENT_PROCESSES = 0x00419D0Eu, DISPLAY_INSERT_D = 0x00419D1Au,
                   DISPLAY_INSERT_C = 0x00419D21u, DISPLAY_INSERT_B = 0x00419D28u,
                   OBJECT_CREATE_FROM_DESC = 0x00419E3Cu, OBJECT_LIST_FREE = 0x00419F43u,
                   OBJECT_DELETE_C = 0x00419F7Au, IMAGE_SCRIPT_STEP = 0x0041A010u;
constexpr uint32_t PALETTE_CYCLE_WITH_PALETTE = 0x0041A0B7u, SCENE_PROCESS = 0x004045F0u;
constexpr uint32_t OBJECTS = 0x00620000u;  // objects handed out, 100h apart
constexpr uint32_t CONTROLLER_MODE_1 = 0x00544482u;
constexpr uint32_t OBJECT_DESC_POINTER = 0x00524B60u, OPTION_8 = 0x005248ECu, START_PRESSED = 0x00544481u;
constexpr uint32_t P1_MATCHES_WON = 0x00524CD0u, P2_MATCHES_WON = 0x00524CD4u;
constexpr uint32_t SCRIPT_FIRST = 0x00509D84u, SCRIPT_SECOND = 0x00509DB4u, SCRIPT_KIND6 = 0x00509DE4u;
constexpr uint32_t DIGIT_IMAGES = 0x0050F110u;

// The common stubs of the object and display routines.
class UnitNineObjectsTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    objects = 0;
    steps.clear();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {DISPLAY_RESET, FILL_TABLE_556374, KILL_TRANSIENT_PROCESSES, DISPLAY_INSERT_B, DISPLAY_INSERT_C,
                       DISPLAY_INSERT_D, OBJECT_LIST_FREE, OBJECT_DELETE_C, BUILD_OBJECTS_INTO_D, OBJECT_SET_IMAGE})
      stub(a);
    stub(OBJECT_CREATE_FROM_DESC, [this, r] {
      r[EDI] = pool_empty ? 0 : OBJECTS + 0x100u * objects++;
      mem_write32(OBJECT_DESC_POINTER, mem_read32(OBJECT_DESC_POINTER) + 16);
    });
    stub(OBJECT_CREATE_50F1BC, [this, r] {
      r[EDI] = pool_empty ? 0 : OBJECTS + 0x100u * objects++;
      if (r[EDI] == 0) return;
      mem_write16(r[EDI] + 0x2A, static_cast<uint16_t>(r[EAX]));
      mem_write32(r[EDI] + 0x24, r[ECX]);
    });
    stub(OBJECT_SET_XY, [r] {
      mem_write16(r[EDI] + 0x12, static_cast<uint16_t>(r[EDX]));
      mem_write16(r[EDI] + 0x16, static_cast<uint16_t>(r[EDX] >> 16));
    });
    // The guest's stepping: 0 ends a part (CF = 1), 1 jumps, else an image.
    stub(IMAGE_SCRIPT_STEP, [this, r] {
      const uint32_t at = mem_read32(SCRIPT_REG);
      const uint32_t value = mem_read32(at);
      mem_write32(SCRIPT_REG, value == 1 ? mem_read32(at + 4) : at + 4);
      steps.push_back({r[EDI], value});
      set_cf(value == 0);
    });
  }
  std::vector<std::pair<uint32_t, uint32_t>> steps;  // object, dword stepped
  uint32_t objects = 0;
};

// ---- Announcement ---------------------------------------------------------------

class AnnounceFlowTest : public UnitNineObjectsTest {
 protected:
  // A script of three parts: two images, one, one.
  static void plant_script(uint32_t at, uint32_t first_image) {
    const uint32_t dwords[] = {first_image, first_image + 1, 0, first_image + 2, 0, first_image + 3, 0};
    for (uint32_t i = 0; i < 7; ++i) harness_plant32(at + 4 * i, dwords[i]);
  }
};

TEST_F(AnnounceFlowTest, RoundStartUseMakesStepsAndDeletesOneObjectWithAFortyEightTickFlash) {
  plant_script(0x00700000u, 0x00A00000u);
  harness_plant32(0x0070000Cu, 0x00A20000u);  // an image at a 64 KiB boundary does not end the part
  harness_plant32(SCRIPT_REG, 0x00700000u);
  harness_plant32(AUX_REG_5C, 0);
  harness_plant32(AUX_REG_58, OBJECTS + 0x700u);  // no second object: nothing of this is deleted
  harness_plant32(ENGINE_TEMP_48, 0x33);
  harness_plant16(FLOW_PROCESS + 0x3C, 0xA5A5);  // the effect and flash words are set whole
  harness_plant16(FLOW_PROCESS + 0x3E, 0xA500);
  ASSERT_TRUE(ebp_call(ANNOUNCE_PICTURES));
  EXPECT_EQ(objects, 1u);
  const uint32_t first = OBJECTS;
  const std::vector<std::pair<uint32_t, uint32_t>> want = {
      {first, 0x00A00000u}, {first, 0x00A00001u}, {first, 0}, {first, 0x00A20000u}, {first, 0x00A00003u}};
  EXPECT_EQ(steps, want);
  EXPECT_EQ(arguments(OBJECT_DELETE_C, EAX), std::vector<uint32_t>{first});
  EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX), std::vector<uint32_t>{0x33});
  // 4 before the first step, 3 per image, the flash (12 x 4 = 48 ticks), 3.
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{4, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3}));
  ASSERT_EQ(count(PROCESS_CREATE), 1);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX] & 0xFFFFu, 0x3003u);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], PALETTE_CYCLE_WITH_PALETTE);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].aux_5c, 0x00509E14u);
  EXPECT_EQ(arguments(PROCESS_KILL, EAX), std::vector<uint32_t>{NEW_RECORD});
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);  // restored after the flash's start
}

TEST_F(AnnounceFlowTest, MatchDecidedPicksTheBeatenSidesScriptAndEffect) {
  struct Case {
    uint32_t energy2, damage2, kind1, kind2, script, effect;
  };
  const Case cases[] = {
      {30, 20, 6, 3, SCRIPT_KIND6, 4},    // player 2 ahead: player 1 beaten, kind 6
      {21, 20, 6, 3, SCRIPT_KIND6, 4},    // one point ahead
      {30, 20, 3, 6, SCRIPT_SECOND, 0x4B},
      {20, 20, 3, 6, SCRIPT_KIND6, 4},    // equal: player 2 beaten
      {10, 20, 6, 2, SCRIPT_SECOND, 0x4B},
      {5, 0xFFFFFFF0u, 6, 3, SCRIPT_KIND6, 4},  // signed: 5 is above -16, player 1 beaten
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();
    plant_script(SCRIPT_FIRST, 0x00A00000u);
    plant_script(SCRIPT_SECOND, 0x00B00000u);
    plant_script(SCRIPT_KIND6, 0x00C00000u);
    harness_plant32(P2_ENERGY, c.energy2);
    harness_plant32(P2_DAMAGE, c.damage2);
    harness_plant32(P1_KIND, c.kind1);
    harness_plant32(P2_KIND, c.kind2);
    std::vector<std::pair<uint32_t, uint32_t>> made;  // description, flags
    stub(OBJECT_CREATE_FROM_DESC, [this, &made] {
      made.push_back({mem_read32(OBJECT_DESC_POINTER), g_cpu.regs[EDX]});
      g_cpu.regs[EDI] = OBJECTS + 0x100u * objects++;
      mem_write32(OBJECT_DESC_POINTER, mem_read32(OBJECT_DESC_POINTER) + 16);
    });
    ASSERT_TRUE(run(MATCH_DECIDED_ANNOUNCE));
    EXPECT_EQ(made, (std::vector<std::pair<uint32_t, uint32_t>>{{0x00509E28u, 0x4002}, {0x00509E28u, 0x4002}}));
    EXPECT_EQ(arguments(DISPLAY_INSERT_C, EDI), (std::vector<uint32_t>{OBJECTS, OBJECTS + 0x100u}));
    EXPECT_EQ(count(PROCESS_EXIT), 1);
    EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX), std::vector<uint32_t>{c.effect});
    const uint32_t base = c.script == SCRIPT_KIND6 ? 0x00C00000u : 0x00B00000u;
    std::vector<uint32_t> second;
    for (const auto& s : steps)
      if (s.first == OBJECTS + 0x100u) second.push_back(s.second);
    EXPECT_EQ(second, (std::vector<uint32_t>{base, base + 1, 0, base + 2, base + 3}));
    std::vector<uint32_t> first;
    for (const auto& s : steps)
      if (s.first == OBJECTS) first.push_back(s.second);
    EXPECT_EQ(first, (std::vector<uint32_t>{0x00A00000u, 0x00A00001u, 0, 0x00A00002u, 0x00A00003u}));
    EXPECT_EQ(arguments(OBJECT_DELETE_C, EAX), (std::vector<uint32_t>{OBJECTS, OBJECTS + 0x100u}));
  }
}

TEST_F(AnnounceFlowTest, WithoutObjectsTheScriptsStillRunOutAndNothingIsTouched) {
  plant_script(0x00700000u, 0x00A00000u);
  plant_script(0x00710000u, 0x00B00000u);
  // The first script's second part jumps into another 64 KiB block: the jump
  // is a step of its own.
  harness_plant32(0x0070000Cu, 1);
  harness_plant32(0x00700010u, 0x00720100u);
  plant_script(0x00720100u - 12, 0x00A00000u);
  harness_plant32(SCRIPT_REG, 0x00700000u);
  harness_plant32(AUX_REG_5C, 0x00710000u);
  pool_empty = true;
  ASSERT_TRUE(ebp_call(ANNOUNCE_PICTURES));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(count(OBJECT_DELETE_C) + count(DISPLAY_INSERT_C) + count(PROCESS_KILL), 0);
  EXPECT_EQ(sleeps.size(), 18u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x0072010Cu);  // past the third part's end marker

  // A first script that starts with a jump, and one whose first image lies at
  // an address with a low word of 1: each first step moves as a jump or an image.
  for (const bool jump_first : {true, false}) {
    SCOPED_TRACE(jump_first);
    SetUp();
    plant_script(0x00700000u, 0x00A00000u);
    if (jump_first) {
      harness_plant32(0x006FFFF8u, 1);
      harness_plant32(0x006FFFFCu, 0x00700000u);
      harness_plant32(SCRIPT_REG, 0x006FFFF8u);
    } else {
      harness_plant32(0x00700000u, 0x00A10001u);
      harness_plant32(SCRIPT_REG, 0x00700000u);
    }
    harness_plant32(AUX_REG_5C, 0);
    pool_empty = true;
    ASSERT_TRUE(ebp_call(ANNOUNCE_PICTURES));
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00700018u);  // at the third part's end marker
    // 4; 3 for each further image of the first part (one more after a jump);
    // 3, 3 for the second; the flash's 12; 3 for the third.
    EXPECT_EQ(sleeps.size(), jump_first ? 18u : 17u);
  }
}

TEST_F(AnnounceFlowTest, SceneStartPicksTheTableByOptionEight) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {0, 0x00509E38u}, {1, 0x00509E60u}, {2, 0x00509E88u}, {0xFFFFFFFFu, 0x00509E88u}, {0x10000u, 0x00509E88u}};
  for (const auto& c : cases) {
    SetUp();
    for (uint32_t t : {0x00509E38u, 0x00509E60u, 0x00509E88u}) harness_plant32(t + 4 * 3, t + 0x1000u);
    harness_plant16(c.second + 0x1000u + 0x0A, 0x0123);
    harness_plant32(OPTION_8, c.first);
    harness_plant32(AUX_REG_5C, 3);
    ASSERT_TRUE(call(SCENE_START_INDEXED));
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.second + 0x1000u) << c.first;
    EXPECT_EQ(arguments(FILL_TABLE_556374, EAX), std::vector<uint32_t>{0x01230000u});
    ASSERT_EQ(count(PROCESS_CREATE), 1);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], SCENE_PROCESS);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX] & 0xFFFFu, 0x1003u);
    EXPECT_EQ(g_cpu.regs[EAX], NEW_RECORD);
  }
}

// ---- Continue countdown ------------------------------------------------------------

class ContinueCountdownTest : public UnitNineObjectsTest {
 protected:
  void SetUp() override {
    UnitNineObjectsTest::SetUp();
    credits = 3;
    stub(COUNT_OR_UNLIMITED, [this] { g_cpu.regs[EAX] = credits; });
    for (uint32_t d = 0; d < 10; ++d) harness_plant32(DIGIT_IMAGES + 4 * d, 0x00B00000u + d);
    harness_plant32(INPUT_DATA + 0x10, 0xFFFFFFFFu);  // nothing pressed
    harness_plant32(P1_RECORD, 2);
    harness_plant32(P2_RECORD, 1);
    harness_plant32(P1_MATCHES_WON, 4);
    harness_plant32(P2_MATCHES_WON, 6);
    harness_plant32(P1_RECORD + 0x14, 0x01020304u);
    harness_plant32(P2_RECORD + 0x14, 0x05060708u);
    harness_plant32(P1_RECORD + 0x18, 0x09010203u);
    harness_plant32(P2_RECORD + 0x18, 0x04050607u);
    harness_plant8(CONTROLLER_MODE_1, 1);  // the byte after the start press
  }
  // Ticks slept in the digit waits (2-tick sleeps).
  uint32_t wait_ticks() const {
    uint32_t n = 0;
    for (uint32_t s : sleeps) n += s == 2 ? 2 : 0;
    return n;
  }
  std::vector<uint32_t> digits_shown() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_of(OBJECT_SET_IMAGE))
      if (c.regs[EDI] == mem_read32(SCRIPT_REG)) out.push_back(c.regs[EBX] - 0x00B00000u);
    return out;
  }
  uint32_t credits = 3;
};

TEST_F(ContinueCountdownTest, NoCreditDropsTheEndedPlayerAtOnce) {
  credits = 0;
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_TRUE(sleeps.empty());
  EXPECT_EQ(mem_read32(P1_RECORD), 0u);
  EXPECT_EQ(mem_read32(P2_RECORD), 1u);
  EXPECT_EQ(mem_read32(P1_MATCHES_WON), 0u);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x14), 0u);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x18), 0u);  // all eight score digits
  EXPECT_EQ(mem_read32(P2_MATCHES_WON), 6u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x14), 0x05060708u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x18), 0x04050607u);
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
}

TEST_F(ContinueCountdownTest, NeitherStateTwoClearsPlayerTwo) {
  credits = 0;
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_MATCHES_WON, 0x00010006u);  // a count past 65535 is cleared whole
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(mem_read32(P1_MATCHES_WON), 4u);
  EXPECT_EQ(mem_read32(P2_MATCHES_WON), 0u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x14), 0u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x18), 0u);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x18), 0x09010203u);
  EXPECT_EQ(mem_read32(P2_RECORD), 1u);
}

TEST_F(ContinueCountdownTest, EachDigitStaysNinetySixTicksAndTheWindowOpensFromTheMiddle) {
  // What the objects handed out held before: the opposite of what is set.
  for (uint32_t o = OBJECTS; o < OBJECTS + 0x400; o += 0x100) {
    harness_plant16(o + 0x1A, 0x5555);
    harness_plant16(o + 0x1C, 0x0100);  // a flag of the high byte the frames keep
  }
  harness_plant16(OBJECTS + 0x300 + 0x12, 0x00FF);  // the shadow digit's x crosses 256
  harness_plant16(OBJECTS + 0x300 + 0x16, 0x01FF);  // and so does its y
  // The process registers held other values before: each number is stored whole.
  harness_plant32(SCRIPT_REG, 0x00391234u);
  harness_plant32(AUX_REG_5C, 0x00010000u);
  harness_plant8(START_PRESSED, 1);  // a press before the countdown does not count
  std::vector<uint32_t> descs, lists;
  stub(OBJECT_CREATE_FROM_DESC, [this, &descs] {
    descs.push_back(mem_read32(OBJECT_DESC_POINTER));
    g_cpu.regs[EDI] = OBJECTS + 0x100u * objects++;
    mem_write32(OBJECT_DESC_POINTER, mem_read32(OBJECT_DESC_POINTER) + 16);
  });
  stub(OBJECT_LIST_FREE, [&lists] { lists.push_back(mem_read32(ENGINE_TEMP_40)); });
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(sequence({KILL_TRANSIENT_PROCESSES, COUNT_OR_UNLIMITED, KILL_PROCESSES_BY_ID, DISPLAY_RESET,
                      OBJECT_CREATE_50F1BC, DISPLAY_INSERT_B, OBJECT_LIST_FREE, BUILD_OBJECTS_INTO_D,
                      OBJECT_CREATE_FROM_DESC, DISPLAY_INSERT_D}),
            (std::vector<uint32_t>{KILL_TRANSIENT_PROCESSES, COUNT_OR_UNLIMITED, KILL_PROCESSES_BY_ID, DISPLAY_RESET,
                                   OBJECT_CREATE_50F1BC, DISPLAY_INSERT_B, OBJECT_CREATE_50F1BC, DISPLAY_INSERT_B,
                                   OBJECT_LIST_FREE, BUILD_OBJECTS_INTO_D, BUILD_OBJECTS_INTO_D, KILL_PROCESSES_BY_ID,
                                   OBJECT_CREATE_FROM_DESC, DISPLAY_INSERT_D, OBJECT_CREATE_FROM_DESC,
                                   DISPLAY_INSERT_D}));
  EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), (std::vector<uint32_t>{0x3002, 0x3001}));
  EXPECT_EQ(arguments(OBJECT_CREATE_FROM_DESC, EDX), (std::vector<uint32_t>{0x4008, 0x4008}));
  EXPECT_EQ(descs, (std::vector<uint32_t>{0x00509F10u, 0x00509F10u}));  // one description for both digits
  EXPECT_EQ(lists, std::vector<uint32_t>{0x005563C8u});                   // display list D emptied
  EXPECT_EQ(arguments(BUILD_OBJECTS_INTO_D, EAX), (std::vector<uint32_t>{0x00509EECu, 0x00509EFEu}));
  std::vector<uint32_t> second_digits;  // the shadow digit shows the same numbers
  for (const Call& c : calls_of(OBJECT_SET_IMAGE))
    if (c.regs[EDI] == OBJECTS + 0x300) second_digits.push_back(c.regs[EBX] - 0x00B00000u);
  EXPECT_EQ(second_digits, (std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(mem_read32(SCRIPT_REG), OBJECTS + 0x200);                     // the first digit
  EXPECT_EQ(mem_read16(OBJECTS + 0x2A), 0x505u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x100 + 0x2A), 0x808u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x1C), 0x4100u);  // bit 14 set on each frame, the rest kept
  EXPECT_EQ(mem_read16(OBJECTS + 0x100 + 0x1C), 0x4100u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x200 + 0x1A), 2u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x300 + 0x16), 0x201u);
  EXPECT_EQ(wait_ticks(), 960u);
  EXPECT_EQ(digits_shown(), (std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(count(OBJECT_SET_IMAGE), 20);
  EXPECT_EQ(sleeps[0], 8u);
  EXPECT_EQ(sleeps[1], 3u);
  int opening = 0;
  for (uint32_t s : sleeps) opening += s == 1;
  EXPECT_EQ(opening, 16);
  // The inner frame then the outer one: widths 140 and 144 at x 90 and 88.
  EXPECT_EQ(mem_read16(OBJECTS + 0x24), 140u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x12), 90u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x26), 86u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x100 + 0x24), 144u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x100 + 0x12), 88u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x1A), 1u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x100 + 0x1A), 0u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x1C) & 0x4000u, 0x4000u);
  // The digits: colours 202h and 909h, the second 2 pixels right and down.
  EXPECT_EQ(mem_read16(OBJECTS + 0x200 + 0x2A), 0x202u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x300 + 0x2A), 0x909u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x300 + 0x12), 0x101u);
  EXPECT_EQ(mem_read16(OBJECTS + 0x300 + 0x1A), 2u);
  EXPECT_EQ(mem_read32(P1_RECORD), 0u);  // nobody continued
  EXPECT_EQ(mem_read32(P2_RECORD), 1u);
  // The screen's sound, fade, text and processes.
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{6});
  EXPECT_EQ(arguments(FADE_PALETTES_512364, EAX), std::vector<uint32_t>{0x00509AD8u});
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x00509EBAu});
  const auto made = calls_of(PROCESS_CREATE);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].regs[EBX] & 0xFFFFu, 0x3002u);
  EXPECT_EQ(made[0].regs[EDX], 0x004275F2u);
  EXPECT_EQ(made[0].script_reg, 0x400u);
  EXPECT_EQ(made[1].regs[EBX] & 0xFFFFu, 0x4000u);
  EXPECT_EQ(made[1].regs[EDX], 0x00417D98u);
  EXPECT_EQ(made[2].regs[EBX] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(made[2].regs[EDX], 0x0041A0B7u);
  EXPECT_EQ(made[2].aux_5c, 0x00509F20u);
}

TEST_F(ContinueCountdownTest, AHeldFireButtonCountsNineToZeroInOneHundredTicks) {
  for (uint32_t bit : {0x20u, 0x2000000u}) {
    SetUp();
    harness_plant32(INPUT_DATA + 0x10, ~bit);
    ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
    EXPECT_EQ(wait_ticks(), 100u) << bit;
  }
  SetUp();
  harness_plant32(INPUT_DATA + 0x10, ~0x10u);  // not a fire button
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(wait_ticks(), 960u);
}

// A button pressed when 6 waits are left of a digit cuts them to 5.
TEST_F(ContinueCountdownTest, AButtonPressedLateInADigitLeavesFiveWaits) {
  on_sleep = [this](int) {
    int waits = 0;
    for (uint32_t s : sleeps) waits += s == 2;
    if (sleeps.back() == 2 && waits >= 43) mem_write32(INPUT_DATA + 0x10, ~0x20u);
  };
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(wait_ticks(), 2u * (47 + 9 * 5));
}

// With no object to be had, nothing is shown, moved or set, and the count
// still runs from 9 to 0.
TEST_F(ContinueCountdownTest, WithoutObjectsTheCountStillRunsOut) {
  pool_empty = true;
  for (uint32_t a = 0; a < 0x100; a += 4) harness_plant32(a, 0xC0DE0000u + (a << 8));
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(count(OBJECT_SET_XY) + count(DISPLAY_INSERT_B) + count(DISPLAY_INSERT_D) + count(OBJECT_SET_IMAGE), 0);
  EXPECT_EQ(wait_ticks(), 960u);
  for (uint32_t a = 0; a < 0x100; a += 4) EXPECT_EQ(mem_read32(a), 0xC0DE0000u + (a << 8)) << a;
  EXPECT_EQ(mem_read32(P1_RECORD), 0u);
}

TEST_F(ContinueCountdownTest, ThreeStartsRestartTheFourthDoesNot) {
  // A start press at the 10th, 20th, 30th and 40th wait of the countdown.
  on_sleep = [this](int) {
    int waits = 0;
    for (uint32_t s : sleeps) waits += s == 2;
    if (sleeps.back() == 2 && waits % 10 == 0 && waits <= 40) mem_write8(START_PRESSED, 1);
  };
  harness_plant16(FLOW_PROCESS + 0x3E, 0xFFFF);  // the restart count is set whole
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(count(BUILD_OBJECTS_INTO_D), 8);
  EXPECT_EQ(count(OBJECT_LIST_FREE), 4);
  EXPECT_EQ(wait_ticks(), 2u * (30 + 480));
  EXPECT_EQ(mem_read8(START_PRESSED), 0u);
  EXPECT_EQ(mem_read8(CONTROLLER_MODE_1), 1u);  // only the press is taken back
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x3E), 0u);
}

TEST_F(ContinueCountdownTest, TheInputDriversEndByteStopsItAtOnce) {
  on_sleep = [this](int n) {
    if (n == 30) mem_write8(INPUT_DATA + 0x20, 1);
  };
  ASSERT_TRUE(ebp_call(CONTINUE_COUNTDOWN));
  EXPECT_EQ(sleeps.size(), 30u);
  EXPECT_EQ(mem_read32(P1_RECORD), 0u);
}

TEST_F(ContinueCountdownTest, MarginFloorsAtZeroAndDropOutTakesOnlyStateTwo) {
  const uint32_t cases[][3] = {{100, 30, 70}, {30, 100, 0}, {5, 5, 0}, {21, 22, 0}, {0x7FFFFFFFu, 0xFFFFFFFFu, 0}};
  for (const auto& c : cases) {
    harness_plant32(P1_ENERGY, c[0]);
    harness_plant32(P1_DAMAGE, c[1]);
    harness_plant32(ENGINE_TEMP_40, P1_DAMAGE);
    harness_set_reg(ECX, P1_ENERGY);
    ASSERT_TRUE(call(PLAYER_MARGIN_AT));
    EXPECT_EQ(g_cpu.regs[EAX], c[2]) << c[0] << " " << c[1];
  }
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 0x0302u);  // the byte test reads 2
  harness_plant32(P2_MATCHES_WON, 0x00010006u);  // a count past 65535 is cleared whole
  harness_set_reg(EAX, 7);
  ASSERT_TRUE(call(DROP_OUT_PLAYERS));
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(mem_read32(P1_RECORD), 1u);
  EXPECT_EQ(mem_read32(P2_RECORD), 0u);
  EXPECT_EQ(mem_read32(P2_MATCHES_WON), 0u);
  EXPECT_EQ(mem_read32(P1_MATCHES_WON), 4u);
  harness_set_reg(EAX, 7);
  ASSERT_TRUE(call(DROP_OUT_PLAYERS));
  EXPECT_EQ(g_cpu.regs[EAX], 7u);
}

}  // namespace
}  // namespace flow
