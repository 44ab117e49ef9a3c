// The kind-7 fighter's reactions to the opponent (the end of unit 14) and
// its blocks, hit reactions, falls, timed loops and waits (the start of unit
// 15). Calls out of the two units are stubbed with the fighter fixture's
// recording stubs; the counting and per-level routines of unit 6 run for
// real over a planted action history and planted per-level tables.
#include "tests/translated/ai_fixture.h"
#include "tests/translated/entry_set.h"
#include "translated/units.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fighter {
namespace {

// Unit 14.
constexpr uint32_t K7_LOOP = 0x00413677u, K7_APPROACH = 0x004136ABu, K7_PROJECTILE = 0x00413839u,
                   K7_CLOSE_ATTACK = 0x0041392Eu, K7_CLOSE_CHECK = 0x00413991u, K7_CHOICE = 0x00413AD1u,
                   K7_STRIKE = 0x00413BCAu, K7_STAND = 0x00413CC2u, K7_HOP = 0x00413CF2u, K7_LEAP = 0x00413D54u,
                   K7_ACROSS = 0x00413F1Du, K7_THROW_IF_GROUNDED = 0x00414198u, K7_THROW_START = 0x004141A3u;
constexpr uint32_t K7_REACT = 0x00414405u, K7_RESUME = 0x0041443Cu, R107 = 0x00414442u, R_STANDING = 0x00414494u,
                   R_NEAR_CHANCE = 0x004144F8u, R116 = 0x0041451Bu, R110 = 0x00414582u, R_MARK_309 = 0x004145D6u,
                   R10F = 0x00414673u, R104 = 0x0041467Au, R103 = 0x00414681u, R112 = 0x004146BCu, R109 = 0x004146F7u,
                   R116_GRAB = 0x004147D4u, K7_THROW_IF_NEAR = 0x004147E8u, R10D = 0x004147FBu,
                   R109_ATTACK = 0x00414859u, R_EFFECT_2002 = 0x00414873u, R_COUNTER = 0x004148ACu,
                   R112_PROJECTILE = 0x004148ECu, K7_STAND_COUNT = 0x0041494Bu, K7_CHAIN_SIDE = 0x00414990u,
                   R10B = 0x004149DBu, R10C = 0x004149FCu, R115 = 0x00414A5Fu, R10D_BLOCK = 0x00414AA4u,
                   K7_REPEAT_CHANCE = 0x00414ACFu, R108 = 0x00414AE6u;
// Unit 15.
constexpr uint32_t MARK_501 = 0x00414B34u, BLOCK_AND_WAIT = 0x00414B3Fu, STRIKE_OR_CLOSE = 0x00414B99u,
                   NEAR_LEAP_OR_THROW = 0x00414BA7u, BLOCK_UNLESS_FAR = 0x00414BD9u, K7_BLOCK = 0x00414BEEu,
                   CLOSE_CHOICE = 0x00414C5Du, SCRIPT_HOP = 0x00414CA7u, SOUND_44_OR_45 = 0x00414CECu,
                   SCRIPT6_WITH_KIND = 0x00414D07u, SCRIPT6 = 0x00414D1Du, FALL_IF_AIRBORNE = 0x00414DDCu,
                   RECOIL_SHORT = 0x00414DFBu, RECOIL_COUNTER = 0x00414E32u, KNOCKDOWN_FAST = 0x00414E69u,
                   RECOIL_HIT = 0x00414EB9u, RECOIL_KIND_SOUND = 0x00414ECDu, KNOCKDOWN_SHAKEN = 0x00414F09u,
                   KNOCKDOWN_STOPPED = 0x00414F1Au, FALL_GIVEN = 0x00414F65u, RECOIL_SHAKEN = 0x00414FCBu,
                   KNOCKDOWN_LOW = 0x00414FEBu, RECOIL_503 = 0x00415045u, RECOIL_HIT_B = 0x0041508Bu,
                   GET_UP_DECISION = 0x00415152u, FINAL_POSE = 0x004151D0u, ROUND_LOST = 0x00415218u,
                   WALK_TO_85 = 0x00415259u, TAUNT = 0x00415287u, SOUND_46_OR_47 = 0x004152D4u,
                   RUN_REACTING = 0x004152F4u, RUN_REACTING_ON_ATTACK = 0x0041532Du, WAIT_REACTING = 0x0041537Bu,
                   BLOCK_AIRBORNE = 0x004153A6u, BLOCK_FLAG4 = 0x004153DBu, ENSURE_STANCE = 0x0041540Fu,
                   BALANCE_LEAD_CHECK = 0x00415451u;
// Other units.
constexpr uint32_t WAIT_1XX = 0x004099DFu, WAIT_EFFECTS = 0x00409A32u, PROCESS_FIND_EXACT = 0x00409A74u,
                   WAIT_UNTIL_LANDED = 0x004190B3u, OPPONENT_SCREEN_EDGE = 0x004190EDu,
                   OBJECT_SCREEN_EDGE = 0x00419120u, OPPONENT_SCROLL_EDGE = 0x00419127u,
                   PLAYER_BALANCE = 0x00419B0Cu, SLEEP_FOREVER = 0x0041A121u, FIGHTER_WAIT_ACTION = 0x0041D090u,
                   SCRIPT_SEEK_LAST = 0x0041D42Bu, ACTION_0503 = 0x0041DD0Eu, WORDS_58_FILL = 0x0041DD93u,
                   KIND_SOUND_B = 0x0041E8FCu, KIND_SOUND_A = 0x0041F39Du, START_SHAKE = 0x0041FAC9u,
                   SOUND_RANDOM_2_FROM_14 = 0x004187C0u, SOUND_RANDOM_4_FROM_0 = 0x0041882Eu,
                   SOUND_RANDOM_2_FROM_20 = 0x00418852u;

constexpr uint32_t REACT_RETURN = 0x00524B7Cu, REACTION_TABLE_50D464 = 0x0050D464u, REPEAT_CHANCES = 0x0050D60Cu;
constexpr uint32_t STANCE_SCRIPT_PTR = 0x0051293Cu;
constexpr uint32_t ME = P2_OBJECT, MY_PROCESS = P2_PROCESS, FOE = P1_OBJECT, FOE_PROCESS = P1_PROCESS;
constexpr uint32_t SECOND_LEVEL = 0x00660000u;  // a second-level reaction table of the fixture
constexpr uint32_t CALLER = 0x00390E00u;        // a caller's return address (in no unit)

using Fall = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;  // EAX, EBX, gravity, per-tick routine

class Kind7ReactionsTest : public AiTest {
 protected:
  void SetUp() override {
    cf_answer.clear();
    cf_queue.clear();
    distances.clear();
    distance = 200;
    on_sleep = nullptr;
    shakes.clear();
    walk_speeds.clear();
    scripts.clear();
    falls.clear();
    scripts_at.clear();
    AiTest::SetUp();
    use_process(MY_PROCESS, ME);
    // Process registers and engine temporaries as earlier code leaves them:
    // high words that a full store must replace.
    harness_plant32(AUX_REG_5C, 0x00026666u);
    harness_plant32(AUX_REG_58, 0x00604000u);
    harness_plant32(ENGINE_TEMP_40, 0x00010000u);
    harness_plant32(ENGINE_TEMP_48, 0x00010000u);
    harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);
    harness_plant32(ENGINE_TEMP_50, 0x00010000u);
    harness_plant32(ME + 0x48, 7);
    harness_plant32(FOE + 0x48, 3);
    for (uint32_t a : {OPPONENT_MOVING_TOWARD, PLAYER_BALANCE}) stub(a, [this, a] { answer(a); });
    for (uint32_t a : {ACTION_0503, WORDS_58_FILL, KIND_SOUND_A, KIND_SOUND_B, SOUND_EFFECT, SOUND_RANDOM_2_FROM_14,
                       SOUND_RANDOM_4_FROM_0, SOUND_RANDOM_2_FROM_20, FIGHTER_DRAW_IN_FRONT, FIGHTER_START_STANCE})
      stub(a);
    for (uint32_t a : {WAIT_1XX, WAIT_EFFECTS, WAIT_UNTIL_LANDED, FIGHTER_WAIT_ACTION}) ebp_stub(a);
    stub(START_SHAKE, [this] { shakes.push_back(mem_read32(AUX_REG_5C)); });
    stub(SET_WALK_VELOCITY_AWAY, [this] { walk_speeds.push_back(g_cpu.regs[EAX]); });
    ebp_stub(OBJECT_FALL_LOOP, [this] {
      uint32_t* r = g_cpu.regs;
      falls.emplace_back(r[EAX], r[EBX], mem_read32(AUX_REG_58), mem_read32(ENGINE_TEMP_4C));
    });
    stub(FIGHTER_IS_AIRBORNE, [this] { answer(FIGHTER_IS_AIRBORNE); });
    stub(SCRIPT_SEEK_LAST, [] {
      uint32_t p = mem_read32(SCRIPT_REG);
      while (mem_read32(p) != 0) p += 4;
      harness_plant32(SCRIPT_REG, p - 4);
    });
    stub(PROCESS_FIND_EXACT, [this] { g_cpu.regs[EAX] = found_process; });
    // script_select_for_kind: the number asked for is recorded.
    stub(SCRIPT_SELECT_FOR_KIND, [this] {
      const uint32_t n = mem_read32(SCRIPT_REG);
      scripts.push_back(n);
      const auto placed = scripts_at.find(n);
      const uint32_t address =
          placed != scripts_at.end() ? placed->second : script_address(mem_read32(g_cpu.regs[EDI] + 0x48), n);
      harness_plant32(SCRIPT_REG, address);
      g_cpu.regs[EAX] = address;
    });
    for (uint32_t a : {FIGHTER_IDLE, RANDOM_TABLE_JUMP, SLEEP_FOREVER}) end_at(a);
    // The action history holds nothing the reactions count unless a test says so.
    plant_history(0x999, 0);
    harness_plant16(FOE_PROCESS + 0x40, 0x0ABC);
  }

  // k copies of word at the front of the six history words, 0999h after.
  static void plant_history(uint32_t word, int k) {
    for (int i = 0; i < 6; ++i) harness_plant16(HISTORY_WORDS + 2 * i, static_cast<uint16_t>(i < k ? word : 0x999));
  }

  std::vector<uint32_t> eax_of(uint32_t address) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c.regs[EAX]);
    return out;
  }
  uint32_t last_end() const { return calls.empty() ? 0 : calls.back().address; }
  // The scripts selected (script_reg after script_select_for_kind), as script numbers.
  std::vector<uint32_t> selected_scripts() const { return scripts; }

  std::vector<uint32_t> shakes, walk_speeds, scripts;
  std::vector<Fall> falls;
  std::map<uint32_t, uint32_t> scripts_at;  // scripts placed elsewhere, by number
  uint32_t found_process = 0;
};

// ---- kind7_react ------------------------------------------------------------------

TEST_F(Kind7ReactionsTest, ReactLooksUpNewActionsOnlyAndRemembersThem) {
  struct Case {
    uint16_t action, seen;
    bool table, routine;
    uint16_t seen_after;
  };
  const Case cases[] = {
      {0x0000, 0x0111, true, true, 0x0111},  // no action
      {0x0107, 0x0107, true, true, 0x0107},  // seen before
      {0x0207, 0x0111, false, true, 0x0207},  // no table for the high byte
      {0x0107, 0x0111, true, false, 0x0107},  // no routine for the low byte: still remembered
  };
  for (const Case& c : cases) {
    SetUp();
    harness_unstub(SCRIPT_SELECT_FOR_KIND);
    harness_plant16(FOE_PROCESS + 0x40, c.action);
    harness_plant16(MY_PROCESS + 0x66, c.seen);
    if (c.table) harness_plant32(REACTION_TABLE_50D464 + 4 * (c.action >> 8), SECOND_LEVEL);
    if (c.routine) harness_plant32(SECOND_LEVEL + 4 * (c.action & 0xFF), R_NEAR_CHANCE);
    harness_plant32(REACT_RETURN, 0x5A5A5A5Au);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(call(K7_REACT));
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x66), c.seen_after) << std::hex << c.action;
    EXPECT_EQ(mem_read32(REACT_RETURN), 0x5A5A5A5Au);
    EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);
  }
}

// A found routine (kind7_reaction_near_chance, at a distance that resumes)
// sees the second-level table in EAX and the low byte in EBX; its resume
// continues after the caller's call with both stacks as they were.
TEST_F(Kind7ReactionsTest, FoundRoutineGetsTheTableAndResumesTheCaller) {
  harness_plant16(FOE_PROCESS + 0x40, 0x0107);
  harness_plant32(REACTION_TABLE_50D464 + 4, SECOND_LEVEL);
  harness_plant32(SECOND_LEVEL + 4 * 7, R_NEAR_CHANCE);
  distance = 103;
  harness_set_reg(EBP, MY_PROCESS + 0x90);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(CALLER);
  ASSERT_TRUE(run(K7_REACT, CALLER));
  const Call* d = last_call(OPPONENT_DISTANCE_X);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->regs[EAX], SECOND_LEVEL);
  EXPECT_EQ(d->regs[EBX], 7u);
  EXPECT_EQ(d->regs[EDX], R_NEAR_CHANCE);
  EXPECT_EQ(mem_read32(REACT_RETURN), CALLER);
  EXPECT_EQ(mem_read16(MY_PROCESS + 0x66), 0x0107u);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(EBP), MY_PROCESS + 0x90);
  EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
}

// ---- The count-gated blocks ----------------------------------------------------------

struct GateRow {
  uint32_t entry, word;
  uint32_t lead;  // 0: no lead test
  uint32_t limit_table, threshold, chance_table;
};
const GateRow kGateRows[] = {
    {R107, 0x107, 200, 0x0050D484u, 2, 0x0050D498u}, {R116, 0x116, 200, 0x0050D4D4u, 3, 0x0050D4E8u},
    {R110, 0x110, 150, 0x0050D4FCu, 4, 0x0050D510u}, {R10F, 0x10F, 0, 0x0050D538u, 2, 0x0050D524u},
    {R104, 0x104, 0, 0x0050D538u, 2, 0x0050D524u},   {R103, 0x103, 0, 0x0050D538u, 2, 0x0050D524u},
    {R112, 0x112, 0, 0x0050D54Cu, 3, 0x0050D560u},   {R115, 0x115, 0, 0x0050D5D0u, 4, 0x0050D5E4u},
};
constexpr uint32_t LEVEL = 3;  // the per-level word used is the fourth

TEST_F(Kind7ReactionsTest, CountGatedRowsBlockOrResumeByLeadLimitRepeatAndLevel) {
  constexpr uint32_t LEVEL_CHANCE = 640;
  struct Case {
    bool lead;            // balance_lead_check's answer
    int count;            // copies of the word among the six
    int16_t limit;        // the level's limit N
    std::vector<bool> draws;  // answers of random_chance in order
    int expected_draws;   // -1: as many as answers
    bool blocks;
    std::vector<int> repeat_index;  // -2: the lead chance; -1: the level chance; else repeat table index
  };
  for (const GateRow& row : kGateRows) {
    std::vector<Case> cases = {
        {false, 0, 1, {false}, -1, false, {0}},               // count 0 is never at the limit
        {false, 0, 1, {true, true}, -1, true, {0, -1}},
        {false, 0, 1, {true, false}, -1, false, {0, -1}},
        {false, 2, 3, {}, -1, true, {}},                      // count + 1 reaches the limit
        {false, 1, 6, {true, false}, -1, false, {2, -1}},     // the repeat value 2
        {false, 1, 6, {false}, -1, false, {2}},
        // A repeat value above the threshold passes without a draw.
        {false, static_cast<int>(row.threshold), 9, {true}, -1, true, {-1}},
        {false, static_cast<int>(row.threshold), 9, {false}, -1, false, {-1}},
    };
    if (row.lead) {
      cases.push_back({true, 0, 1, {true}, -1, true, {-2}});
      cases.push_back({true, 1, 2, {false}, -1, false, {-2}});
    }
    for (const Case& c : cases) {
      SetUp();
      for (uint32_t a : {K7_BLOCK, K7_RESUME, K7_THROW_IF_NEAR}) end_at(a);
      stub(BALANCE_LEAD_CHECK, [&c] { set_eflags((materialize_eflags() & ~1u) | (c.lead ? 1u : 0u)); });
      harness_plant32(LEVEL_INDEX, LEVEL);
      harness_plant16(row.limit_table + 2 * LEVEL, static_cast<uint16_t>(c.limit));
      harness_plant16(row.chance_table + 2 * LEVEL, LEVEL_CHANCE);
      for (uint32_t i = 0; i < 6; ++i) harness_plant16(REPEAT_CHANCES + 2 * i, static_cast<uint16_t>(901 + i));
      plant_history(row.word, c.count);
      distance = 90;
      cf_queue[RANDOM_CHANCE] = c.draws;
      ASSERT_TRUE(run(row.entry)) << std::hex << row.entry;
      std::vector<uint32_t> expected;
      for (int i : c.repeat_index) expected.push_back(i == -2 ? row.lead : i == -1 ? LEVEL_CHANCE : 901u + i);
      EXPECT_EQ(eax_of(RANDOM_CHANCE), expected) << std::hex << row.entry << std::dec << " count " << c.count;
      EXPECT_EQ(last_end(), c.blocks ? K7_BLOCK : K7_RESUME) << std::hex << row.entry << std::dec << " " << c.count;
      EXPECT_EQ(count_calls(BALANCE_LEAD_CHECK), row.lead ? 1 : 0);
      if (!c.lead && !c.draws.empty() && c.repeat_index[0] >= 0) {
        EXPECT_EQ(mem_read32(ENGINE_TEMP_40), row.threshold);
      }
    }
  }
}

TEST_F(Kind7ReactionsTest, RowPreTestsNearOnlyAndRepeatedGrab) {
  struct Case {
    uint32_t entry;
    uint32_t distance;
    int count116;
    uint32_t end;
    int lead_checks;
  };
  const Case cases[] = {
      {R107, 103, 0, K7_RESUME, 0}, {R107, 102, 0, K7_RESUME, 1},
      {R116, 90, 4, K7_THROW_IF_NEAR, 0}, {R116, 90, 3, K7_RESUME, 1},
      // kind7_reaction_116_grab: three grabs or more go on to kind7_throw_if_near.
      {R116_GRAB, 10, 2, K7_RESUME, 0}, {R116_GRAB, 10, 3, K7_THROW_IF_GROUNDED, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_BLOCK, K7_RESUME, K7_THROW_IF_NEAR, K7_THROW_IF_GROUNDED}) end_at(a);
    stub(BALANCE_LEAD_CHECK, [] { set_eflags(materialize_eflags() & ~1u); });
    harness_plant16(0x0050D4D4u, 9);  // limit of 116h at level 0, above any count here
    plant_history(0x116, c.count116);
    distance = c.distance;
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(last_end(), c.end) << std::hex << c.entry << std::dec << " " << c.distance;
    EXPECT_EQ(count_calls(BALANCE_LEAD_CHECK), c.lead_checks);
    if (c.entry == R116_GRAB) {
      EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), c.count116 > 2 ? 1 : 0);
    }
  }
}

// kind7_reaction_109_attack and kind7_reaction_10d_block: the level's limit
// reached (the word's count + 1 at least N) attacks or blocks at once; below
// it the first resumes and the second draws the level's chance.
TEST_F(Kind7ReactionsTest, LimitGatedAttackAndBlock) {
  constexpr uint32_t LEVEL_CHANCE = 640;
  struct Case {
    uint32_t entry, word, limit_table, chance_table;  // chance table 0: none
    int count;
    int16_t limit;
    std::vector<bool> draws;
    uint32_t end;
  };
  const Case cases[] = {
      {R109_ATTACK, 0x109, 0x0050D580u, 0, 0, 1, {}, K7_RESUME},  // count 0 is never at the limit
      {R109_ATTACK, 0x109, 0x0050D580u, 0, 1, 2, {}, K7_CLOSE_ATTACK},
      {R109_ATTACK, 0x109, 0x0050D580u, 0, 1, 3, {}, K7_RESUME},
      {R10D_BLOCK, 0x10D, 0x0050D5F8u, 0x0050D5E4u, 2, 3, {}, K7_BLOCK},
      {R10D_BLOCK, 0x10D, 0x0050D5F8u, 0x0050D5E4u, 2, 4, {true}, K7_BLOCK},
      {R10D_BLOCK, 0x10D, 0x0050D5F8u, 0x0050D5E4u, 2, 4, {false}, K7_RESUME},
      {R10D_BLOCK, 0x10D, 0x0050D5F8u, 0x0050D5E4u, 0, 1, {false}, K7_RESUME},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_BLOCK, K7_RESUME, K7_CLOSE_ATTACK}) end_at(a);
    harness_plant32(LEVEL_INDEX, LEVEL);
    // The other levels' words would decide otherwise.
    plant_level_word(c.limit_table, 1);
    harness_plant16(c.limit_table + 2 * LEVEL, static_cast<uint16_t>(c.limit));
    if (c.chance_table != 0) {
      plant_level_word(c.chance_table, 0);
      harness_plant16(c.chance_table + 2 * LEVEL, LEVEL_CHANCE);
    }
    plant_history(c.word, c.count);
    cf_queue[RANDOM_CHANCE] = c.draws;
    distance = 100;  // near enough for other reactions' attacks
    ASSERT_TRUE(run(c.entry)) << std::hex << c.entry;
    EXPECT_EQ(last_end(), c.end) << std::hex << c.entry << std::dec << " count " << c.count << " limit " << c.limit;
    EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>(c.draws.size(), LEVEL_CHANCE));
  }
}

TEST_F(Kind7ReactionsTest, RepeatChanceDrawsUpToTheThresholdOnly) {
  for (uint32_t i = 0; i < 6; ++i) harness_plant16(REPEAT_CHANCES + 2 * i, static_cast<uint16_t>(901 + i));
  struct Case {
    uint32_t threshold, ecx;
    bool draws;
  };
  for (const Case& c : {Case{2, 0, true}, Case{2, 2, true}, Case{2, 3, false}, Case{1, 0xFFFFFFFFu, false},
                        Case{4, 4, true}}) {
    calls.clear();
    scripts.clear();
    harness_plant32(ENGINE_TEMP_40, c.threshold);
    harness_set_reg(ECX, c.ecx);
    harness_set_flags(0x202u);
    cf_answer[RANDOM_CHANCE] = false;
    ASSERT_TRUE(call(K7_REPEAT_CHANCE));
    EXPECT_EQ(eax_of(RANDOM_CHANCE), c.draws ? std::vector<uint32_t>{901 + c.ecx} : std::vector<uint32_t>{});
    EXPECT_EQ(carry(), !c.draws) << c.threshold << " " << c.ecx;
  }
}

// ---- Distances -----------------------------------------------------------------------

TEST_F(Kind7ReactionsTest, DistanceEdges) {
  const uint32_t FAR_TARGET = 0x00390E40u;
  struct Case {
    uint32_t entry;
    uint32_t distance;
    uint32_t end;
    std::function<void(std::map<uint32_t, bool>&)> setup;
  };
  auto none = [](std::map<uint32_t, bool>&) {};
  auto history = [](uint32_t word, int k) { return [word, k](std::map<uint32_t, bool>&) { plant_history(word, k); }; };
  auto chance = [](std::map<uint32_t, bool>& cf) { cf[RANDOM_CHANCE] = true; };
  auto miss = [](std::map<uint32_t, bool>& cf) { cf[RANDOM_CHANCE] = false; };
  auto standing = [](std::map<uint32_t, bool>& cf) { cf[RANDOM_CHANCE] = true; };
  // The opponent moving toward the fighter or not; the reaction's word twice
  // in the history, above the repeat threshold of 1: no repeat draw.
  auto moving = [](bool toward, uint32_t word = 0x999) {
    return [toward, word](std::map<uint32_t, bool>& cf) {
      cf[OPPONENT_MOVING_TOWARD] = toward;
      cf[RANDOM_CHANCE] = true;
      plant_history(word, 2);
      harness_set_reg(ECX, 1);  // what came before: the count must replace it
    };
  };
  // The opponent not coming closer; k copies of the word in the history
  // (at most one: a repeat draw at the repeat table's word k, here 777 as
  // well); the draws as given.
  auto drawn = [this](uint32_t word, int k, std::vector<bool> draws) {
    return [this, word, k, draws](std::map<uint32_t, bool>& cf) {
      cf[OPPONENT_MOVING_TOWARD] = false;
      cf_queue[RANDOM_CHANCE] = draws;
      plant_history(word, k);
      harness_plant16(REPEAT_CHANCES, 777);
      harness_plant16(REPEAT_CHANCES + 2, 777);
    };
  };
  auto lead = [this](std::map<uint32_t, bool>& cf) {
    cf[RANDOM_CHANCE] = true;
    plant_history(0x112, 3);
    stub(BALANCE_LEAD_CHECK, [] { set_eflags(materialize_eflags() | 1u); });
  };
  auto limit108 = [](std::map<uint32_t, bool>&) {
    harness_plant16(0x0050D628u, 1);
    plant_history(0x108, 1);
  };
  const Case cases[] = {
      {K7_THROW_IF_NEAR, 88, K7_THROW_IF_GROUNDED, none},
      {K7_THROW_IF_NEAR, 89, K7_RESUME, none},
      {R116_GRAB, 88, K7_THROW_IF_GROUNDED, history(0x116, 3)},
      {R116_GRAB, 89, K7_RESUME, history(0x116, 3)},
      {R10D, 88, K7_THROW_IF_GROUNDED, history(0x10D, 3)},
      {R10D, 89, K7_LEAP, history(0x10D, 3)},
      {R107, 103, K7_RESUME, none},
      {R_NEAR_CHANCE, 102, K7_BLOCK, chance},
      {R_NEAR_CHANCE, 103, K7_RESUME, chance},
      {R_NEAR_CHANCE, 102, K7_RESUME, miss},
      {NEAR_LEAP_OR_THROW, 102, K7_THROW_IF_GROUNDED, none},  // a coin that is not negative
      {NEAR_LEAP_OR_THROW, 102, K7_LEAP, [](std::map<uint32_t, bool>&) { harness_plant32(RANDOM_STATE, 0xFFFFFFFFu); }},
      {NEAR_LEAP_OR_THROW, 103, K7_LOOP, none},
      {CLOSE_CHOICE, 120, K7_CHOICE, none},
      {CLOSE_CHOICE, 121, K7_APPROACH, none},
      {R_MARK_309, 93, K7_RESUME, none},
      {R10B, 140, K7_BLOCK, moving(false, 0x10B)},
      {R10B, 141, K7_RESUME, moving(false, 0x10B)},
      {R10C, 141, K7_BLOCK, moving(true, 0x10C)},
      {R10C, 153, K7_BLOCK, moving(true, 0x10C)},
      {R10C, 154, K7_RESUME, moving(true, 0x10C)},
      {R10B, 140, K7_RESUME, drawn(0x10B, 2, {false, true})},  // the level's chance missed
      {R10B, 100, K7_RESUME, drawn(0x10B, 0, {false, true})},  // the repeat draw missed: no more draws
      {R10B, 100, K7_RESUME, drawn(0x10B, 1, {true, false})},  // once: still a repeat draw, then the level's
      {R_STANDING, 88, K7_THROW_START, standing},
      {R_STANDING, 89, K7_CLOSE_ATTACK, standing},
      {R_STANDING, 115, K7_CLOSE_ATTACK, standing},
      {R_STANDING, 116, K7_PROJECTILE, standing},
      {R_STANDING, 192, K7_PROJECTILE, standing},
      {R_STANDING, 193, K7_RESUME, standing},
      {R_STANDING, 100, K7_RESUME, moving(true)},  // coming closer
      {R_STANDING, 100, K7_RESUME, miss},
      {R_COUNTER, 100, K7_RESUME, lead},           // the fighter leads
      {R112_PROJECTILE, 100, K7_RESUME, lead},
      {R_COUNTER, 128, K7_CLOSE_ATTACK, chance},
      {R_COUNTER, 129, K7_PROJECTILE, chance},
      {R_COUNTER, 100, K7_RESUME, miss},
      {R_EFFECT_2002, 101, K7_CLOSE_ATTACK, none},
      {R_EFFECT_2002, 102, K7_RESUME, none},
      {R108, 103, STRIKE_OR_CLOSE, limit108},
      {R109, 89, K7_CLOSE_ATTACK, [](std::map<uint32_t, bool>&) { harness_plant32(FOE_PROCESS + 0x0C, 1); plant_history(0x109, 1); harness_plant16(0x0050D580u, 1); }},
      {R109, 90, K7_PROJECTILE, [](std::map<uint32_t, bool>&) { harness_plant32(FOE_PROCESS + 0x0C, 1); plant_history(0x109, 1); harness_plant16(0x0050D580u, 1); }},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_RESUME, K7_BLOCK, K7_THROW_IF_GROUNDED, K7_THROW_START, K7_LEAP, K7_CLOSE_ATTACK,
                       K7_PROJECTILE, K7_LOOP, K7_CHOICE, K7_APPROACH, STRIKE_OR_CLOSE, K7_STAND, FAR_TARGET})
      end_at(a);
    stub(BALANCE_LEAD_CHECK, [] { set_eflags(materialize_eflags() & ~1u); });
    harness_plant16(0x0050D484u, 9);
    c.setup(cf_answer);
    // Each chance drawn takes the level's word of its own table.
    const std::map<uint32_t, uint32_t> chance_tables = {
        {R_STANDING, 0x0050D4ACu}, {R_NEAR_CHANCE, 0x0050D4C0u}, {R_COUNTER, 0x0050D5A8u},
        {R10B, 0x0050D5BCu},       {R10C, 0x0050D5BCu}};
    const auto table = chance_tables.find(c.entry);
    harness_plant32(LEVEL_INDEX, LEVEL);
    if (table != chance_tables.end()) harness_plant16(table->second + 2 * LEVEL, 777);
    distance = c.distance;
    ASSERT_TRUE(run(c.entry)) << std::hex << c.entry;
    EXPECT_EQ(last_end(), c.end) << std::hex << c.entry << std::dec << " at " << c.distance;
    if (table != chance_tables.end()) {
      for (uint32_t drawn : eax_of(RANDOM_CHANCE)) EXPECT_EQ(drawn, 777u) << std::hex << c.entry;
    }
    // The counter stops and waits 14 ticks before its close attack; the
    // standing opponent's projectile comes after a stop.
    if (c.entry == R_COUNTER && c.end == K7_CLOSE_ATTACK) {
      EXPECT_EQ(count_calls(OBJECT_STOP), 1);
      EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{14});
    }
    if (c.entry == R_STANDING && c.end == K7_PROJECTILE) { EXPECT_EQ(count_calls(OBJECT_STOP), 1); }
    if (c.end == K7_BLOCK && (c.entry == R10B || c.entry == R10C)) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{777}) << "the level's chance only";
    }
    // Near enough, the opponent's attack is waited out first; the close
    // choice stops the fighter before it waits.
    if (c.entry == NEAR_LEAP_OR_THROW && c.end != K7_LOOP) {
      EXPECT_EQ(sequence({OBJECT_STOP, WAIT_1XX}), std::vector<uint32_t>{WAIT_1XX});
    }
    if (c.entry == CLOSE_CHOICE && c.end == K7_CHOICE) {
      EXPECT_EQ(sequence({OBJECT_STOP, WAIT_1XX}), (std::vector<uint32_t>{OBJECT_STOP, WAIT_1XX}));
    }
  }
  // kind7_strike_or_close_attack takes the distance in ECX.
  for (uint32_t d : {88u, 89u}) {
    SetUp();
    for (uint32_t a : {K7_STRIKE, K7_CLOSE_ATTACK}) end_at(a);
    harness_set_reg(ECX, d);
    ASSERT_TRUE(run(STRIKE_OR_CLOSE));
    EXPECT_EQ(last_end(), d == 88 ? K7_STRIKE : K7_CLOSE_ATTACK);
  }
  // kind7_block_unless_far: at 115 on at EAX, at 114 the block itself.
  for (uint32_t d : {114u, 115u}) {
    SetUp();
    for (uint32_t a : {K7_LOOP, FAR_TARGET}) end_at(a);
    harness_set_reg(EAX, FAR_TARGET);
    distance = d;
    ASSERT_TRUE(run(BLOCK_UNLESS_FAR));
    EXPECT_EQ(last_end(), d == 115 ? FAR_TARGET : K7_LOOP);
    EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_ACTION), d == 115 ? 0 : 1);
  }
}

TEST_F(Kind7ReactionsTest, StandingOpponentWaitsWhileItRisesThenThrows) {
  end_at(K7_PROJECTILE);
  cf_answer[RANDOM_CHANCE] = true;
  harness_plant32(FOE + 0x0C, 0xFFFF0000u);
  on_sleep = [](int n) {
    if (n == 1) harness_plant32(FOE + 0x0C, 0xFFFFFFFFu);  // still rising, if barely
    if (n == 3) harness_plant32(FOE + 0x0C, 0);
  };
  distance = 150;
  ASSERT_TRUE(run(R_STANDING));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(eax_of(PROCESS_SLEEP), (std::vector<uint32_t>{1, 1, 1}));
  EXPECT_EQ(count_calls(SCRIPT_TICK), 3);
  EXPECT_EQ(count_calls(ENSURE_STANCE) + count_calls(FIGHTER_START_STANCE), 1);
  EXPECT_EQ(last_end(), K7_PROJECTILE);
}

// Only a still opponent (no x speed) is answered; a moving one resumes
// the caller before any draw.
TEST_F(Kind7ReactionsTest, StandingOpponentMustHaveNoXSpeed) {
  for (const uint32_t speed : {0x00010000u, 0xFFFF0000u, 0u}) {
    SetUp();
    for (uint32_t a : {K7_RESUME, K7_PROJECTILE}) end_at(a);
    cf_answer[RANDOM_CHANCE] = true;
    harness_plant32(FOE + 8, speed);
    harness_plant32(FOE + 0x0C, 0);
    distance = 150;
    ASSERT_TRUE(run(R_STANDING));
    EXPECT_EQ(last_end(), speed ? K7_RESUME : K7_PROJECTILE) << std::hex << speed;
    EXPECT_EQ(eax_of(RANDOM_CHANCE).empty(), speed != 0) << std::hex << speed;
  }
}

TEST_F(Kind7ReactionsTest, Reaction108EndsInHopStrikeBlockOrMark501) {
  struct Case {
    int count;
    int16_t limit;
    uint32_t distance;
    std::vector<bool> draws;
    uint32_t end;
  };
  const Case cases[] = {
      {1, 1, 104, {}, 0x0041383Eu},  // the projectile throw from its step 2
      {0, 1, 90, {false, true}, MARK_501},  // the repeat draw missed: no level chance
      {0, 1, 90, {true, false}, MARK_501},
      {0, 1, 90, {true, true}, BLOCK_AND_WAIT},
      // Below the limit, the count comes back as count + 1 in ECX: above the
      // repeat threshold of 1, so the level's chance only.
      {1, 9, 90, {false}, MARK_501},
      {2, 9, 90, {true}, BLOCK_AND_WAIT},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {BLOCK_AND_WAIT, FIGHTER_STOP_AND_FACE}) end_at(a);
    harness_plant16(0x0050D628u, static_cast<uint16_t>(c.limit));
    harness_plant16(0x0050D614u, 555);  // the level's chance
    plant_history(0x108, c.count);
    cf_queue[RANDOM_CHANCE] = c.draws;
    distance = c.distance;
    end_at(K7_RESUME);
    ASSERT_TRUE(run(R108));
    if (c.end == 0x0041383Eu) {
      EXPECT_EQ(last_end(), FIGHTER_STOP_AND_FACE);
      EXPECT_EQ(mem_read32(harness_reg(EBP)), K7_HOP);
    } else if (c.end == MARK_501) {
      EXPECT_EQ(last_end(), K7_RESUME);
      EXPECT_EQ(mem_read16(MY_PROCESS + 0x40), 0x501u);
    } else {
      EXPECT_EQ(last_end(), c.end);
    }
    if ((c.draws.size() == 2 && c.draws[0]) || c.count == 2) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE).back(), 555u);
    }
    if (c.limit == 9) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{555});
    }
  }
}

TEST_F(Kind7ReactionsTest, Effect2002BlocksAChainComingAtTheFighter) {
  constexpr uint32_t EFFECT_PROCESS = 0x00604400u, CHAIN = 0x00605200u;
  for (uint16_t action : {0x000u, 0x501u}) {
    SetUp();
    for (uint32_t a : {K7_RESUME, BLOCK_AND_WAIT}) end_at(a);
    harness_plant16(MY_PROCESS + 0x40, action);
    found_process = EFFECT_PROCESS;
    harness_plant32(EFFECT_PROCESS + 0x18, CHAIN);
    harness_plant32(CHAIN + 8, 0);  // a standing chain: CF = 0
    ASSERT_TRUE(run(R_EFFECT_2002));
    EXPECT_EQ(last_end(), action == 0x501 ? K7_RESUME : BLOCK_AND_WAIT);
    EXPECT_EQ(count_calls(PROCESS_FIND_EXACT), action == 0x501 ? 0 : 1);
    if (action != 0x501) {
      EXPECT_EQ(last_call(PROCESS_FIND_EXACT)->regs[EAX], 0x2002u);
    }
  }
  // A chain moving left whose right edge is already left of the fighter
  // (CF = 1): no block; far away, the caller goes on.
  SetUp();
  for (uint32_t a : {K7_RESUME, BLOCK_AND_WAIT}) end_at(a);
  found_process = EFFECT_PROCESS;
  harness_plant32(EFFECT_PROCESS + 0x18, CHAIN);
  harness_plant32(CHAIN + 8, 0xFFFF0000u);
  stub(OBJECT_CHAIN_RIGHT, [] { g_cpu.regs[ECX] = 100; });
  ASSERT_TRUE(run(R_EFFECT_2002));
  EXPECT_EQ(last_end(), K7_RESUME);
}

// Screen and scroll distances of the opponent or of the fighter itself.
TEST_F(Kind7ReactionsTest, EdgeDistancesAndHistoryPickLeapsStandsAndTableMoves) {
  struct Case {
    uint32_t entry;
    uint32_t left, right;        // the edge distances (00524B48h, 00524B4Ch)
    uint32_t scroll_left, scroll_right;
    uint32_t foe_x_speed;
    int count;                   // copies of the routine's word among the six
    std::vector<bool> draws;
    uint32_t end;
    uint32_t foe_held = 0;       // the opponent's saved 00524B5Ch (+0Ch of its process)
    bool facing = true;
  };
  const Case cases[] = {
      // kind7_reaction_10d, not repeated: a leap across from far inside the stage, else a stand.
      {R10D, 128, 128, 0, 0, 0, 2, {true}, K7_ACROSS},
      {R10D, 128, 128, 0, 0, 0, 2, {false}, K7_STAND},
      // Both distances must exceed 127 for the draw (a draw here would hit).
      {R10D, 127, 500, 0, 0, 0, 0, {true}, K7_STAND},
      {R10D, 500, 127, 0, 0, 0, 0, {true}, K7_STAND},
      // kind7_reaction_109 with its chance: near a screen edge nothing; room behind it, a table move.
      {R109, 101, 300, 0, 0, 0, 0, {true}, K7_RESUME},
      {R109, 300, 101, 0, 0, 0, 0, {true}, K7_RESUME},  // either edge
      // Exactly 102 of room behind the opponent is not enough for a table move.
      {R109, 102, 102, 102, 0, 0xFFFF0000u, 0, {true}, K7_PROJECTILE},
      {R109, 102, 102, 0, 102, 0x00010000u, 0, {true}, K7_PROJECTILE},
      {R109, 102, 102, 103, 0, 0xFFFF0000u, 0, {true}, RANDOM_TABLE_JUMP},
      {R109, 102, 102, 103, 0, 0x00010000u, 0, {true}, K7_PROJECTILE},
      {R109, 102, 102, 0, 103, 0x00010000u, 0, {true}, RANDOM_TABLE_JUMP},
      {R109, 102, 102, 103, 0, 0, 0, {true}, K7_PROJECTILE},  // a still opponent: the right distance
      {R109, 102, 102, 103, 0, 0xFFFFFFFFu, 0, {true}, RANDOM_TABLE_JUMP},
      // Only the sign of the whole dword counts: 128 pixels a tick toward +x is not negative.
      {R109, 102, 102, 103, 0, 0x00800000u, 0, {true}, K7_PROJECTILE},
      {R109, 102, 102, 0, 103, 0x00010000u, 0, {false}, K7_RESUME},
      {R109, 102, 102, 0, 103, 0x00010000u, 1, {false}, K7_RESUME},  // once, below the limit of 9
      // A held opponent (any non-zero dword, here with a low word of 0): no edge test.
      {R109, 101, 300, 0, 0, 0, 0, {true}, K7_PROJECTILE, 0x00050000u},
      {R109, 101, 300, 0, 0, 0, 0, {true}, K7_PROJECTILE, 0x00050000u, false},  // no turn
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_RESUME, K7_ACROSS, K7_STAND, K7_PROJECTILE, K7_CLOSE_ATTACK}) end_at(a);
    for (uint32_t a : {OPPONENT_SCREEN_EDGE, OBJECT_SCREEN_EDGE})
      stub(a, [c] {
        harness_plant32(ENGINE_TEMP_48, c.left);
        harness_plant32(ENGINE_TEMP_4C, c.right);
      });
    stub(OPPONENT_SCROLL_EDGE, [c] {
      harness_plant32(ENGINE_TEMP_48, c.scroll_left);
      harness_plant32(ENGINE_TEMP_4C, c.scroll_right);
    });
    harness_plant32(FOE + 8, c.foe_x_speed);
    harness_plant32(FOE_PROCESS + 0x0C, c.foe_held);
    harness_plant16(0x0050D580u, 9);  // the limit of 109h
    harness_plant16(0x0050D594u, 777);  // its chance
    plant_history(c.entry == R10D ? 0x10D : 0x109, c.count);
    cf_queue[RANDOM_CHANCE] = c.draws;
    cf_answer[OBJECT_FACES_OPPONENT] = c.facing;
    distance = 120;
    ASSERT_TRUE(run(c.entry));
    ASSERT_EQ(last_end(), c.end) << std::hex << c.entry << std::dec << " " << c.left << " " << c.scroll_left;
    if (c.end == K7_STAND) {
      EXPECT_EQ(mem_read32(AUX_REG_5C), 64u);
    }
    if (c.entry == R109) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{777});
    }
    if (c.entry == R10D && c.left > 127 && c.right > 127) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{300});
    }
    if (c.end == RANDOM_TABLE_JUMP) {
      EXPECT_EQ(calls.back().regs[EAX], 3u);
      EXPECT_EQ(calls.back().regs[EBX], 0x0050D574u);
    }
    if (c.end == K7_PROJECTILE) {
      // Facing: script 16 with action 200h, then the landing wait.
      EXPECT_EQ(selected_scripts(), c.facing ? std::vector<uint32_t>{16} : std::vector<uint32_t>{});
      if (c.facing) {
        EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 1u);
        EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX] & 0xFFFFu, 0x200u);
      }
      EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_ACTION), c.facing ? 1 : 0);
      EXPECT_EQ(count_calls(OBJECT_STOP), c.facing ? 1 : 0);
      EXPECT_EQ(mem_read16(MY_PROCESS + 0x40), 0x200u);
      EXPECT_EQ(count_calls(WAIT_UNTIL_LANDED), 1);
    }
  }
}

TEST_F(Kind7ReactionsTest, Mark309PushesTheWordThenTurnsOrChooses) {
  for (int facing = 0; facing < 3; ++facing) {
    SetUp();
    for (uint32_t a : {K7_RESUME, K7_CHOICE}) end_at(a);
    const bool lead = facing == 2;
    stub(BALANCE_LEAD_CHECK, [lead] { set_eflags((materialize_eflags() & ~1u) | (lead ? 1u : 0u)); });
    std::vector<uint32_t> pushed;
    stub(WORDS_58_FILL, [&] { pushed.push_back(mem_read32(ENGINE_TEMP_50)); });
    cf_answer[OBJECT_FACES_OPPONENT] = facing == 1;
    distance = 92;
    ASSERT_TRUE(run(R_MARK_309));
    EXPECT_EQ(pushed, lead ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x309});
    EXPECT_EQ(last_end(), lead ? K7_RESUME : K7_CHOICE);
    EXPECT_EQ(eax_of(SCRIPT_RUN), facing == 0 ? std::vector<uint32_t>{2} : std::vector<uint32_t>{});
    if (facing == 0) {
      EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{16});
    }
    EXPECT_EQ(count_calls(OBJECT_STOP), facing == 0 ? 1 : 0) << "stopped to turn";
  }
}

// A repeated projectile (112h three times): a stand of 15 ticks near a screen
// edge, 8 otherwise, reacting every tick, then the projectile.
TEST_F(Kind7ReactionsTest, RepeatedProjectileStandsCountingThenThrows) {
  struct Edges {
    uint32_t left, right;
    int ticks;
  };
  for (const Edges& edges : {Edges{400, 101, 15}, Edges{400, 102, 8}, Edges{101, 400, 15}, Edges{102, 400, 8}}) {
    SetUp();
    end_at(K7_RESUME);
    stub(K7_REACT);
    stub(BALANCE_LEAD_CHECK, [] { set_eflags(materialize_eflags() & ~1u); });
    stub(OPPONENT_SCREEN_EDGE, [edges] {
      harness_plant32(ENGINE_TEMP_48, edges.left);
      harness_plant32(ENGINE_TEMP_4C, edges.right);
    });
    plant_history(0x112, 3);
    harness_plant16(MY_PROCESS + 0x64, 0x0300);  // a tick count left in the record, past a byte
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(run(R112_PROJECTILE));
    const int ticks = edges.ticks;
    // The stand's ticks, then the projectile attack's own pause of 32.
    std::vector<uint32_t> expected_sleeps(ticks, 1);
    expected_sleeps.push_back(32);
    EXPECT_EQ(eax_of(PROCESS_SLEEP), expected_sleeps);
    EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
    // Stopped before the edges are measured, stopped again into the stance.
    EXPECT_EQ(sequence({OBJECT_STOP, OPPONENT_SCREEN_EDGE, FIGHTER_START_STANCE}),
              (std::vector<uint32_t>{OBJECT_STOP, OPPONENT_SCREEN_EDGE, OBJECT_STOP, FIGHTER_START_STANCE}));
    EXPECT_EQ(count_calls(K7_REACT), ticks);
    EXPECT_EQ(count_calls(SCRIPT_TICK), ticks);
    EXPECT_EQ(count_calls(MODE_DISPATCH), ticks);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_40), static_cast<uint32_t>(ticks));
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x64), 0u);
    EXPECT_EQ(last_end(), FIGHTER_IDLE);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(calls.back().regs[EBP], MY_PROCESS + PROCESS_DATA_STACK);  // as the jump reaches fighter_idle
  }
  // Seen twice only: no answer.
  SetUp();
  end_at(K7_RESUME);
  stub(BALANCE_LEAD_CHECK, [] { set_eflags(materialize_eflags() & ~1u); });
  plant_history(0x112, 2);
  ASSERT_TRUE(run(R112_PROJECTILE));
  EXPECT_EQ(last_end(), K7_RESUME);
  EXPECT_EQ(sleeps, 0);
}

// ---- CF against the processor's compares ------------------------------------------------

bool host_signed_greater(uint32_t a, uint32_t b) {
#if defined(__x86_64__) || defined(__i386__)
  uint8_t r;
  __asm__("cmpl %2, %1\n\tsetg %0" : "=q"(r) : "r"(a), "r"(b) : "cc");
  return r != 0;
#else
  return static_cast<int32_t>(a) > static_cast<int32_t>(b);
#endif
}
bool host_signed_greater_equal(uint32_t a, uint32_t b) {
#if defined(__x86_64__) || defined(__i386__)
  uint8_t r;
  __asm__("cmpl %2, %1\n\tsetge %0" : "=q"(r) : "r"(a), "r"(b) : "cc");
  return r != 0;
#else
  return static_cast<int32_t>(a) >= static_cast<int32_t>(b);
#endif
}
bool host_below_or_equal(uint32_t a, uint32_t b) {
#if defined(__x86_64__) || defined(__i386__)
  uint8_t r;
  __asm__("cmpl %2, %1\n\tsetbe %0" : "=q"(r) : "r"(a), "r"(b) : "cc");
  return r != 0;
#else
  return a <= b;
#endif
}
bool host_below(uint32_t a, uint32_t b) {
#if defined(__x86_64__) || defined(__i386__)
  uint8_t r;
  __asm__("cmpl %2, %1\n\tsetb %0" : "=q"(r) : "r"(a), "r"(b) : "cc");
  return r != 0;
#else
  return a < b;
#endif
}

const uint32_t kEdgeValues[] = {0u, 1u, 15u, 16u, 0x7FFFFFFFu, 0x80000000u};

TEST_F(Kind7ReactionsTest, BalanceLeadCheckIsASignedLeadOfAtLeast16) {
  for (uint32_t ecx : kEdgeValues) {
    for (uint32_t eax : kEdgeValues) {
      stub(PLAYER_BALANCE, [ecx, eax] {
        g_cpu.regs[ECX] = ecx;
        g_cpu.regs[EAX] = eax;
      });
      harness_set_flags(0x203u);
      ASSERT_TRUE(call(BALANCE_LEAD_CHECK));
      EXPECT_EQ(carry(), host_signed_greater(ecx, 0) && host_signed_greater_equal(eax, 16)) << ecx << " " << eax;
    }
  }
}

TEST_F(Kind7ReactionsTest, ChainSideTestComparesTheChainEdgeUnsigned) {
  constexpr uint32_t CHAIN = 0x00605200u;
  // 00800000h: 128 pixels a tick to the right, positive as a whole dword.
  for (uint32_t speed : {0u, 1u, 0x10000u, 0xFFFF0000u, 0x00800000u}) {
    const bool moving_right = static_cast<int32_t>(speed) > 0;
    for (uint32_t anchor : kEdgeValues) {
      for (uint32_t edge : kEdgeValues) {
        calls.clear();
        scripts.clear();
        anchors[ME] = {static_cast<int32_t>(anchor), 0};
        harness_plant32(CHAIN + 8, speed);
        // Each leaves the part it found in 00524B4Ch.
        stub(OBJECT_CHAIN_LEFT, [edge] {
          g_cpu.regs[EDX] = edge;
          harness_plant32(ENGINE_TEMP_4C, CHAIN);
        });
        stub(OBJECT_CHAIN_RIGHT, [edge] {
          g_cpu.regs[ECX] = edge;
          harness_plant32(ENGINE_TEMP_4C, CHAIN);
        });
        harness_plant32(ENGINE_TEMP_4C, 0x4C4C4C4Cu);
        harness_set_reg(EDI, ME);
        harness_set_reg(EAX, CHAIN);
        harness_set_flags(0x203u);
        const uint32_t esp = harness_reg(ESP);
        ASSERT_TRUE(call(K7_CHAIN_SIDE));
        bool expected = false;
        if (moving_right) expected = host_below_or_equal(edge, anchor);
        if (speed == 0xFFFF0000u) expected = host_below(edge, anchor);
        EXPECT_EQ(carry(), expected) << std::hex << speed << " " << anchor << " " << edge;
        EXPECT_EQ(mem_read32(ENGINE_TEMP_48), anchor);
        EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0x4C4C4C4Cu);
        EXPECT_EQ(harness_reg(EDI), ME);
        EXPECT_EQ(harness_reg(ESP), esp);
        if (speed != 0) {
          EXPECT_EQ(last_call(moving_right ? OBJECT_CHAIN_LEFT : OBJECT_CHAIN_RIGHT)->regs[EDI], CHAIN);
        }
      }
    }
  }
}

// ---- Hit reactions and falls -------------------------------------------------------------

TEST_F(Kind7ReactionsTest, StaggerCountPlaysScript7FiveTimesThenCounters) {
  for (bool chance : {false, true}) {
    SetUp();
    for (uint32_t a : {K7_THROW_IF_GROUNDED, K7_CLOSE_CHECK}) end_at(a);
    harness_plant8(MY_PROCESS + 0x56, 0);
    harness_plant8(MY_PROCESS + 0x57, 0x5A);  // the byte after the count is not the count's
    cf_answer[RANDOM_CHANCE] = chance;
    for (int hit = 1; hit <= 6; ++hit) {
      calls.clear();
      scripts.clear();
      harness_plant16(FOE_PROCESS + 0x40, hit == 2 ? 0x101 : hit == 3 ? 0x102 : 0x103);
      use_process(MY_PROCESS, ME);
      ASSERT_TRUE(run(hit % 2 ? SCRIPT6 : SCRIPT6_WITH_KIND));
      EXPECT_EQ(mem_read8(MY_PROCESS + 0x56), hit);
      EXPECT_EQ(mem_read8(MY_PROCESS + 0x57), 0x5Au);
      if (hit <= 5) {
        EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{7});
        EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{hit == 2 || hit == 3 ? 3u : 2u}) << hit;
        EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
        EXPECT_EQ(last_end(), FIGHTER_IDLE);
      } else {
        EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{700});
        EXPECT_EQ(last_end(), chance ? K7_THROW_IF_GROUNDED : K7_CLOSE_CHECK);
        if (!chance) {
          EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{6});
          EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{3, 3}));
        }
      }
      // Each entry's own calls, in order, before the count; the counter of
      // the sixth hit stops the fighter once more.
      const bool with_kind = hit % 2 == 0;
      std::vector<uint32_t> expected =
          with_kind ? std::vector<uint32_t>{ACTION_0503, KIND_SOUND_B, OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT}
                    : std::vector<uint32_t>{OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SOUND_RANDOM_2_FROM_14};
      if (hit == 6 && !chance) {
        expected.push_back(OBJECT_STOP);
        expected.push_back(FIGHTER_DRAW_IN_FRONT);
      }
      EXPECT_EQ(sequence({ACTION_0503, KIND_SOUND_B, OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SOUND_RANDOM_2_FROM_14,
                          FIGHTER_DRAW_IN_FRONT}),
                expected)
          << hit;
    }
  }
}

// The stagger count is a byte: the hit after 255 counts 0, no counter.
TEST_F(Kind7ReactionsTest, StaggerCountWrapsAsAByte) {
  harness_plant8(MY_PROCESS + 0x56, 0xFF);
  harness_plant8(MY_PROCESS + 0x57, 0x5A);
  harness_plant16(FOE_PROCESS + 0x40, 0x103);
  use_process(MY_PROCESS, ME);
  ASSERT_TRUE(run(SCRIPT6));
  EXPECT_EQ(mem_read8(MY_PROCESS + 0x56), 0u);
  EXPECT_EQ(mem_read8(MY_PROCESS + 0x57), 0x5Au);
  EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
  EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{7});
  EXPECT_EQ(last_end(), FIGHTER_IDLE);
}

TEST_F(Kind7ReactionsTest, GetUpDecisionByFlagModeAndProcessId) {
  for (uint16_t flags : {0x0000u, 0x0008u, 0xFFF7u}) {  // only bit 3 keeps the fighter down
    for (uint8_t mode : {0x00, 0x01, 0x02, 0x03, 0xFF}) {
      for (uint16_t id : {0x0001u, 0x0002u, 0xFFFFu}) {
        SetUp();
        ebp_stub(RUN_REACTING_ON_ATTACK);
        harness_plant16(MY_PROCESS + 0x54, flags);
        harness_plant16(MY_PROCESS + 0x04, id);
        harness_plant16(MY_PROCESS + 0x66, 0x0107);
        harness_plant8(GAME_MODE, mode);
        harness_plant8(GAME_MODE + 1, 0x5A);  // the byte after is not the mode's
        // Script 9: two images and its end, then two lying images and their end.
        const uint32_t s9 = scripts_at[9] = 0x0071FFF4u;  // its lying images past a 64 KiB boundary
        const uint32_t words[] = {0x00700000u, 0x00700010u, 0u, 0x00700020u, 0x00700030u, 0u};
        for (uint32_t i = 0; i < 6; ++i) harness_plant32(s9 + 4 * i, words[i]);
        std::vector<uint32_t> stepped;
        stub(SCRIPT_STEP, [&] { stepped.push_back(mem_read32(SCRIPT_REG)); });
        ASSERT_TRUE(run(GET_UP_DECISION));
        EXPECT_EQ(mem_read16(MY_PROCESS + 0x66), 0u);
        const bool up =
            (flags & 8) == 0 && (mode == 0 || mode == 3 || static_cast<uint16_t>(static_cast<int8_t>(mode)) == id);
        EXPECT_EQ(last_end(), up ? FIGHTER_IDLE : SLEEP_FOREVER) << flags << " " << int(mode) << " " << id;
        if (up) {
          EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{0x0A});
          EXPECT_EQ(eax_of(RUN_REACTING_ON_ATTACK), std::vector<uint32_t>{4});
        } else if ((flags & 8) == 0) {
          EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{9});
          EXPECT_EQ(stepped, std::vector<uint32_t>{s9 + 16});  // the last lying image
          EXPECT_EQ(count_calls(OBJECT_STOP), 1) << "stopped where it lies";
        } else {
          EXPECT_TRUE(selected_scripts().empty());
        }
      }
    }
  }
}

TEST_F(Kind7ReactionsTest, KnockDownsFallWithTheirParametersThenTheTail) {
  struct Case {
    uint32_t entry;
    std::vector<uint32_t> sounds;  // sound_effect
    std::vector<uint32_t> shakes;  // before the tail's 000C0008h
    uint32_t walk;
    Fall fall;
    int stops;
  };
  const Case cases[] = {
      {KNOCKDOWN_FAST, {}, {}, 0x26666, {8, 0xFFFB5000u, 0x6400, 0}, 1},
      {KNOCKDOWN_SHAKEN, {0x12}, {0x000A0008u}, 0x26666, {8, 0xFFFB5000u, 0x6400, 0}, 1},
      {KNOCKDOWN_STOPPED, {0x12}, {}, 0x26666, {8, 0xFFFB5000u, 0x6400, 0}, 2},
      {KNOCKDOWN_LOW, {0x11}, {0x00060008u}, 0x19999, {8, 0xFFFB5000u, 0x4B00, 0}, 1},
      {FALL_IF_AIRBORNE, {0x12}, {0x00050005u}, 0x26666, {8, 0xFFF9C000u, 0x6400, 0}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    cf_answer[FIGHTER_IS_AIRBORNE] = true;
    harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);
    harness_plant32(RANDOM_STATE, 0x80000000u);
    const uint32_t s9 = scripts_at[9] = 0x0071FFF4u;  // its lying images past a 64 KiB boundary
    for (uint32_t i = 0; i < 4; ++i) harness_plant32(s9 + 4 * i, i == 2 ? 0u : 0x00700000u + i);
    std::vector<uint32_t> run_scripts;
    ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
    ebp_stub(RUN_REACTING_ON_ATTACK);
    // The walk leaves a work value in 00524B4Ch: the fall's own 0 replaces it whole.
    stub(SET_WALK_VELOCITY_AWAY, [this] {
      walk_speeds.push_back(g_cpu.regs[EAX]);
      harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);
    });
    ASSERT_TRUE(run(c.entry)) << std::hex << c.entry;
    EXPECT_EQ(eax_of(SOUND_EFFECT), c.sounds) << std::hex << c.entry;
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), std::vector<uint32_t>{0x44});
    std::vector<uint32_t> expected_shakes = c.shakes;
    expected_shakes.push_back(0x000C0008u);
    EXPECT_EQ(shakes, expected_shakes) << std::hex << c.entry;
    EXPECT_EQ(walk_speeds, std::vector<uint32_t>{c.walk});
    EXPECT_EQ(falls, std::vector<Fall>{c.fall}) << std::hex << c.entry;
    EXPECT_EQ(count_calls(OBJECT_STOP), c.stops);  // the tail's own stop included
    EXPECT_EQ(count_calls(SOUND_RANDOM_2_FROM_20), 1);
    // The tail: past script 9's last image and end marker, 4 ticks, 8 ticks' rest, then up.
    EXPECT_EQ(run_scripts, std::vector<uint32_t>{s9 + 12});
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{4});
    EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{8});
    EXPECT_EQ(selected_scripts(), (std::vector<uint32_t>{9, 9, 0x0A}));
    EXPECT_EQ(last_end(), FIGHTER_IDLE);
  }
}

// kind7_fall_given falls as the caller set it up; the first copy of the tail
// decides as the second does.
TEST_F(Kind7ReactionsTest, FallGivenAndTheFirstTailsDecision) {
  struct Case {
    uint16_t flags;
    uint8_t mode;
    uint16_t id;
    uint32_t end;
    int steps;
  };
  std::vector<Case> cases;
  for (uint16_t flags : {0x0000u, 0x0008u, 0xFFF7u}) {  // only bit 3 keeps the fighter down
    for (uint8_t mode : {0x00, 0x01, 0x02, 0x03, 0x04, 0xFF}) {
      for (uint16_t id : {0x0002u, 0x0101u, 0xFFFFu}) {  // a word: 0101h is not mode 1
        const bool down_for_good = (flags & 8) != 0;
        const bool up = !down_for_good &&
                        (mode == 0 || mode == 3 || static_cast<uint16_t>(static_cast<int8_t>(mode)) == id);
        cases.push_back({flags, mode, id, up ? FIGHTER_IDLE : SLEEP_FOREVER, up || down_for_good ? 0 : 1});
      }
    }
  }
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(MY_PROCESS + 0x04, c.id);
    harness_plant8(GAME_MODE + 1, 0x5A);  // the byte after is not the mode's
    ebp_stub(RUN_REACTING_ON_ATTACK);
    const uint32_t s9 = scripts_at[9] = 0x0071FFF4u;  // its lying images past a 64 KiB boundary
    for (uint32_t i = 0; i < 6; ++i) harness_plant32(s9 + 4 * i, i == 2 || i == 5 ? 0u : 0x00700000u + i);
    harness_plant16(MY_PROCESS + 0x54, c.flags);
    harness_plant8(GAME_MODE, c.mode);
    harness_plant16(MY_PROCESS + 0x66, 0x0107);
    harness_set_reg(EAX, 5);
    harness_set_reg(EBX, 0xFFFF0000u);
    harness_plant32(AUX_REG_58, 0x1234u);
    harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);
    std::vector<uint32_t> stepped;
    stub(SCRIPT_STEP, [&] { stepped.push_back(mem_read32(SCRIPT_REG)); });
    ASSERT_TRUE(run(FALL_GIVEN));
    EXPECT_EQ(falls, (std::vector<Fall>{Fall{5, 0xFFFF0000u, 0x1234u, 0x00413E45u}}));
    EXPECT_EQ(shakes, std::vector<uint32_t>{0x000C0008u});
    EXPECT_TRUE(walk_speeds.empty());
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x66), 0u);
    EXPECT_EQ(count_calls(SCRIPT_STEP), c.steps);
    if (c.steps == 1) {
      EXPECT_EQ(stepped, std::vector<uint32_t>{s9 + 16});  // the last lying image
    }
    // Staying down stops the fighter once more; getting up runs script 0Ah.
    EXPECT_EQ(count_calls(OBJECT_STOP), c.steps == 1 ? 2 : 1);
    if (c.end == FIGHTER_IDLE) {
      EXPECT_EQ(selected_scripts(), (std::vector<uint32_t>{9, 0x0A}));
      EXPECT_EQ(eax_of(RUN_REACTING_ON_ATTACK), std::vector<uint32_t>{4});
    }
    EXPECT_EQ(last_end(), c.end) << c.flags << " " << int(c.mode) << " " << c.id;
  }
}

TEST_F(Kind7ReactionsTest, FallIfAirborneOnTheGroundGoesOnAtEax) {
  constexpr uint32_t GO_ON = 0x00390E60u;
  end_at(GO_ON);
  cf_answer[FIGHTER_IS_AIRBORNE] = false;
  harness_set_reg(EAX, GO_ON);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(run(FALL_IF_AIRBORNE));
  EXPECT_EQ(last_end(), GO_ON);
  EXPECT_EQ(count_calls(ACTION_0503), 1);
  EXPECT_EQ(last_call(ACTION_0503)->regs[EAX], GO_ON);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 1u);
  EXPECT_EQ(count_calls(SOUND_EFFECT_PLAYER) + count_calls(SOUND_EFFECT), 0);
  EXPECT_EQ(harness_reg(ESP), esp);
}

TEST_F(Kind7ReactionsTest, RecoilsSoundsWalksAndScripts) {
  struct Case {
    uint32_t entry;
    std::vector<uint32_t> sounds, shakes, walks, scripts;
    uint32_t end;
    bool action_0503;
    std::vector<uint32_t> sound_calls;
  };
  // The sounds in their order: the coin's cry (sound_effect_player 44h with
  // the coin negative), the random ones and the opponent's kind sound.
  constexpr uint32_t CRY = SOUND_EFFECT_PLAYER;
  const std::vector<uint32_t> cry_random = {CRY, SOUND_RANDOM_4_FROM_0}, cry_effect = {CRY, SOUND_EFFECT};
  const std::vector<uint32_t> kind_cry = {KIND_SOUND_A, CRY};
  const Case cases[] = {
      {RECOIL_SHORT, {}, {}, {}, {8}, FIGHTER_IDLE, false, cry_random},
      {RECOIL_COUNTER, {}, {}, {}, {8}, K7_LEAP, false, cry_random},
      {RECOIL_503, {}, {}, {0x19999}, {2}, FIGHTER_IDLE, true, {}},
      {RECOIL_HIT, {0x12}, {}, {0x19999}, {2}, FIGHTER_IDLE, true, cry_effect},
      {RECOIL_HIT_B, {0x12}, {}, {0x19999}, {2}, FIGHTER_IDLE, true, cry_effect},
      {RECOIL_KIND_SOUND, {}, {}, {0x19999}, {2}, FIGHTER_IDLE, false, kind_cry},
      {RECOIL_SHAKEN, {5}, {0x00060008u}, {0x19999}, {2}, FIGHTER_IDLE, false, cry_effect},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_LEAP, K7_THROW_IF_GROUNDED}) end_at(a);
    harness_plant32(RANDOM_STATE, 0x80000000u);
    harness_plant32(ENGINE_TEMP_4C, 0x4C4C4C4Cu);
    std::vector<uint32_t> temp_at_0503;
    stub(ACTION_0503, [&temp_at_0503] { temp_at_0503.push_back(mem_read32(ENGINE_TEMP_4C)); });
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(eax_of(SOUND_EFFECT), c.sounds) << std::hex << c.entry;
    EXPECT_EQ(sequence({SOUND_EFFECT_PLAYER, SOUND_RANDOM_4_FROM_0, SOUND_EFFECT, KIND_SOUND_A}), c.sound_calls)
        << std::hex << c.entry;
    for (uint32_t cry : eax_of(SOUND_EFFECT_PLAYER)) EXPECT_EQ(cry, 0x44u) << std::hex << c.entry;
    EXPECT_EQ(shakes, c.shakes);
    EXPECT_EQ(walk_speeds, c.walks);
    EXPECT_EQ(selected_scripts(), c.scripts);
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{4});
    EXPECT_EQ(count_calls(ACTION_0503), c.action_0503 ? 1 : 0);
    EXPECT_EQ(count_calls(OBJECT_STOP), c.entry == RECOIL_KIND_SOUND ? 0 : 1) << std::hex << c.entry;
    if (c.action_0503) {
      EXPECT_EQ(temp_at_0503, std::vector<uint32_t>{1}) << std::hex << c.entry;
      const std::vector<uint32_t> tail = {ACTION_0503, OBJECT_STOP, SET_WALK_VELOCITY_AWAY, SCRIPT_SELECT_FOR_KIND,
                                          SCRIPT_RUN};
      EXPECT_EQ(sequence(tail), tail) << std::hex << c.entry;
    }
    EXPECT_EQ(last_end(), c.end) << std::hex << c.entry;
  }
  // The counter by the coin.
  harness_plant32(RANDOM_STATE, 0x7FFFFFFFu);
  calls.clear();
  scripts.clear();
  use_process(MY_PROCESS, ME);  // the last run ended in a stub that kept neither
  ASSERT_TRUE(run(RECOIL_COUNTER));
  EXPECT_EQ(last_end(), K7_THROW_IF_GROUNDED);
}

TEST_F(Kind7ReactionsTest, CoinSoundsAndEndings) {
  for (uint32_t state : {0x80000000u, 0xFFFFFFFFu, 0u, 0x7FFFFFFFu}) {
    const bool negative = (state & 0x80000000u) != 0;
    harness_plant32(RANDOM_STATE, state);
    calls.clear();
    scripts.clear();
    use_process(MY_PROCESS, ME);  // the previous run ended in process_sleep_forever
    ASSERT_TRUE(call(SOUND_44_OR_45));
    ASSERT_TRUE(call(SOUND_46_OR_47));
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), (std::vector<uint32_t>{negative ? 0x44u : 0x45u, negative ? 0x46u : 0x47u}));
    calls.clear();
    scripts.clear();
    use_process(MY_PROCESS, ME);
    ASSERT_TRUE(run(FINAL_POSE));
    EXPECT_EQ(sequence({OBJECT_STOP, SOUND_EFFECT_PLAYER}), (std::vector<uint32_t>{OBJECT_STOP, SOUND_EFFECT_PLAYER}));
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), std::vector<uint32_t>{negative ? 0x46u : 0x47u});
    EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{negative ? 0x0Eu : 0x0Cu});
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{8});
    EXPECT_EQ(last_end(), SLEEP_FOREVER);
  }
  calls.clear();
  scripts.clear();
  use_process(MY_PROCESS, ME);
  ASSERT_TRUE(run(ROUND_LOST));
  EXPECT_EQ(sequence({SCRIPT_RUN, OBJECT_STOP}), (std::vector<uint32_t>{SCRIPT_RUN, SCRIPT_RUN, OBJECT_STOP}));
  EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{9});
  EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{4, 4}));
  EXPECT_EQ(last_end(), SLEEP_FOREVER);
}

// ---- Blocks, hop, timed loops ----------------------------------------------------------------

TEST_F(Kind7ReactionsTest, BlockEndsEarlyOnOpponentAction101Or102) {
  for (uint16_t action : {0x101u, 0x102u, 0x103u}) {
    SetUp();
    end_at(K7_LOOP);
    harness_plant16(FOE_PROCESS + 0x40, action);
    ASSERT_TRUE(run(K7_BLOCK));
    const Call* first = last_call(SCRIPT_RUN_WITH_ACTION);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->regs[EAX], 3u);
    EXPECT_EQ(first->regs[EBX] & 0xFFFFu, 0x200u);
    EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{4});
    const bool early = action != 0x103;
    EXPECT_EQ(count_calls(WAIT_1XX), early ? 0 : 1);
    EXPECT_EQ(eax_of(SCRIPT_RUN_THEN_CLEAR_ACTION), early ? std::vector<uint32_t>{} : std::vector<uint32_t>{3});
    EXPECT_EQ(last_end(), K7_LOOP);
    // The fighter is stopped first; the rest of the script keeps action 200h.
    const std::vector<uint32_t> order = early ? std::vector<uint32_t>{OBJECT_STOP, SCRIPT_RUN_WITH_ACTION, K7_LOOP}
                                              : std::vector<uint32_t>{OBJECT_STOP, SCRIPT_RUN_WITH_ACTION, WAIT_1XX,
                                                                      SCRIPT_RUN_THEN_CLEAR_ACTION, K7_LOOP};
    EXPECT_EQ(sequence({OBJECT_STOP, SCRIPT_RUN_WITH_ACTION, WAIT_1XX, SCRIPT_RUN_THEN_CLEAR_ACTION, K7_LOOP}), order);
    ASSERT_NE(last_call(OBJECT_STOP), nullptr);
    EXPECT_EQ(last_call(OBJECT_STOP)->regs[EDI], ME);
    if (!early) {
      const Call* rest = last_call(SCRIPT_RUN_THEN_CLEAR_ACTION);
      ASSERT_NE(rest, nullptr);
      EXPECT_EQ(rest->regs[EBX] & 0xFFFFu, 0x200u);
    }
  }
  // kind7_block_and_wait: then at most 128 ticks while the effect processes exist.
  SetUp();
  end_at(K7_LOOP);
  ASSERT_TRUE(run(BLOCK_AND_WAIT));
  // The block's own start: stopped, script 4 run with action 200h.
  EXPECT_EQ(sequence({OBJECT_STOP, SCRIPT_RUN_WITH_ACTION, WAIT_1XX, WAIT_EFFECTS, K7_LOOP}),
            (std::vector<uint32_t>{OBJECT_STOP, SCRIPT_RUN_WITH_ACTION, WAIT_1XX, WAIT_EFFECTS, K7_LOOP}));
  EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{4});
  ASSERT_NE(last_call(SCRIPT_RUN_WITH_ACTION), nullptr);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX] & 0xFFFFu, 0x200u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x80u);
}

TEST_F(Kind7ReactionsTest, ScriptHopFallsThenFinishesTheScript) {
  harness_plant32(SCRIPT_REG, 0x00720000u);  // on a 64 KiB boundary
  harness_set_reg(EBP, MY_PROCESS + 0x90);
  std::vector<uint32_t> run_scripts, fall_scripts;
  ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
  ebp_stub(OBJECT_FALL_LOOP, [&] {
    uint32_t* r = g_cpu.regs;
    falls.emplace_back(r[EAX], r[EBX], mem_read32(AUX_REG_58), mem_read32(ENGINE_TEMP_4C));
    fall_scripts.push_back(mem_read32(SCRIPT_REG));
  });
  harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);  // a per-tick routine of an earlier fall
  g_cpu.regs[EBP] -= 4;
  mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
  ASSERT_TRUE(run(SCRIPT_HOP));
  EXPECT_EQ(falls, (std::vector<Fall>{Fall{3, 0xFFF83000u, 0x6400, 0}}));
  EXPECT_EQ(fall_scripts, std::vector<uint32_t>{0x0071FFFCu}) << "the image before";
  EXPECT_EQ(run_scripts, std::vector<uint32_t>{0x00720000u});
  EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{3});
  EXPECT_EQ(harness_reg(EBP), MY_PROCESS + 0x90);
}

TEST_F(Kind7ReactionsTest, WaitReactingCountsAWordOfTicks) {
  for (uint32_t ax : {1u, 0u}) {
    SetUp();
    stub(K7_REACT);
    harness_plant16(MY_PROCESS + 0x3E, 0x7700);  // what an earlier count left
    harness_set_reg(EAX, 0xABCD0000u | ax);
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    ASSERT_TRUE(run(WAIT_REACTING, FIGHTER_HALT, 2000000));
    const int ticks = ax == 0 ? 65536 : 1;
    EXPECT_EQ(sleeps, ticks);
    EXPECT_TRUE(one_tick_sleeps());
    EXPECT_EQ(count_calls(K7_REACT), ticks);
    EXPECT_EQ(harness_reg(EBP), MY_PROCESS + PROCESS_DATA_STACK);
  }
}

// A script of five images; the opponent attacks (1xxh) from the third tick,
// then stands again: kind7_react runs from the third tick on, every tick.
// Without an attack the script runs to its end without a reaction.
TEST_F(Kind7ReactionsTest, RunReactingOnAttackReactsFromTheFirstAttackOn) {
  const std::pair<uint32_t, bool> cases[] = {
      {RUN_REACTING_ON_ATTACK, true}, {RUN_REACTING, true}, {RUN_REACTING_ON_ATTACK, false}};
  for (const auto& [entry, attack] : cases) {
    SetUp();
    const uint32_t script = 0x00700200u;
    for (uint32_t i = 0; i < 5; ++i) harness_plant32(script + 4 * i, 0x00710000u + (i << 16));  // low words 0
    harness_plant32(script + 20, 0);
    harness_plant32(SCRIPT_REG, script);
    stub(SCRIPT_TICK, [] {
      const uint32_t p = mem_read32(SCRIPT_REG);
      if (mem_read32(p) != 0) harness_plant32(SCRIPT_REG, p + 4);
    });
    harness_plant16(FOE_PROCESS + 0x40, 0x0304);
    std::vector<int> react_ticks;
    stub(K7_REACT, [&] { react_ticks.push_back(sleeps); });
    on_sleep = [attack = attack](int n) {
      harness_plant16(FOE_PROCESS + 0x40, n == 3 && attack ? 0x0105 : n == 4 ? 0x0200 : 0x0304);
    };
    harness_set_reg(EAX, 6);
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    ASSERT_TRUE(run(entry));
    EXPECT_EQ(sleeps, 5);
    EXPECT_TRUE(one_tick_sleeps());
    EXPECT_EQ(eax_of(SCRIPT_SET_DELAY), std::vector<uint32_t>{6});
    EXPECT_EQ(react_ticks, entry == RUN_REACTING ? (std::vector<int>{1, 2, 3, 4, 5})
                           : attack              ? (std::vector<int>{3, 4, 5})
                                                 : std::vector<int>{});
    EXPECT_EQ(mem_read32(SCRIPT_REG), script + 20);
  }
}

TEST_F(Kind7ReactionsTest, BlockingWaitsHoldUntilTheOpponentLandsOrDropsFlag4) {
  for (uint32_t entry : {BLOCK_AIRBORNE, BLOCK_FLAG4}) {
    SetUp();
    stub(K7_REACT);
    stub(ENSURE_STANCE);
    cf_queue[OPPONENT_IS_AIRBORNE] = {true, true, false};
    harness_plant8(FOE_PROCESS + 0x54, 0x04);
    on_sleep = [](int n) {
      if (n == 3) harness_plant8(FOE_PROCESS + 0x54, 0xFF);
      if (n == 4) harness_plant8(FOE_PROCESS + 0x54, 0xFB);
    };
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    ASSERT_TRUE(run(entry));
    const int ticks = entry == BLOCK_AIRBORNE ? 3 : 4;
    EXPECT_EQ(sleeps, ticks);
    EXPECT_EQ(count_calls(SCRIPT_TICK), ticks);
    EXPECT_EQ(count_calls(MODE_DISPATCH), ticks);
    EXPECT_EQ(count_calls(K7_REACT), entry == BLOCK_AIRBORNE ? ticks : 0);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 1);
    // Stop, stance and facing first; then each tick sleeps one tick.
    std::vector<uint32_t> order = {OBJECT_STOP, ENSURE_STANCE, OBJECT_CHAIN_FACE_OPPONENT};
    for (int t = 0; t < ticks; ++t) {
      order.insert(order.end(), {PROCESS_SLEEP, SCRIPT_TICK});
      if (entry == BLOCK_AIRBORNE) order.push_back(K7_REACT);
      order.push_back(MODE_DISPATCH);
      if (entry == BLOCK_AIRBORNE) order.push_back(OPPONENT_IS_AIRBORNE);
    }
    EXPECT_EQ(sequence({OBJECT_STOP, ENSURE_STANCE, OBJECT_CHAIN_FACE_OPPONENT, PROCESS_SLEEP, SCRIPT_TICK, K7_REACT,
                        MODE_DISPATCH, OPPONENT_IS_AIRBORNE}),
              order);
    std::vector<uint32_t> sleep_ticks;
    for (uint32_t eax : eax_of(PROCESS_SLEEP)) sleep_ticks.push_back(eax & 0xFFFFu);
    EXPECT_EQ(sleep_ticks, std::vector<uint32_t>(ticks, 1u));
  }
}

TEST_F(Kind7ReactionsTest, EnsureStanceKeepsTheStanceInsideBothRanges) {
  constexpr uint32_t STANCE = 0x00700300u;
  struct Case {
    uint32_t script, images;
    bool keeps;
  };
  const Case cases[] = {
      {STANCE + 0x1C, 0x00512AB0u, true},  {STANCE + 0x1D, 0x00512AB0u, false},
      {STANCE, 0x00512A80u, true},         {STANCE - 1, 0x00512A80u, false},
      {STANCE + 4, 0x00512AB1u, false},    {STANCE + 4, 0x00512A7Fu, false},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(STANCE_SCRIPT_PTR, STANCE);
    harness_plant32(SCRIPT_REG, c.script);
    harness_plant32(ME + 0x40, c.images);
    harness_plant16(MY_PROCESS + 0x40, 0x0111);
    ASSERT_TRUE(call(ENSURE_STANCE));
    EXPECT_EQ(count_calls(FIGHTER_START_STANCE), c.keeps ? 0 : 1) << std::hex << c.script << " " << c.images;
    EXPECT_EQ(eax_of(SCRIPT_SET_DELAY), c.keeps ? std::vector<uint32_t>{5} : std::vector<uint32_t>{});
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x40), c.keeps ? 0x303u : 0x111u);
  }
}

TEST_F(Kind7ReactionsTest, WalkTo85AndTauntThenHold) {
  for (bool leap : {false, true}) {
    SetUp();
    for (uint32_t a : {K7_LEAP, K7_CHOICE}) end_at(a);
    cf_answer[RANDOM_CHANCE] = leap;
    ASSERT_TRUE(run(WALK_TO_85));
    EXPECT_EQ(count_calls(FIGHTER_WAIT_ACTION), 1);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 85u);
    EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{450});
    EXPECT_EQ(last_end(), leap ? K7_LEAP : K7_CHOICE);
  }
  // The taunt by the coin: cry 46h and script 0Eh, or cry 47h and script 0Ch.
  for (uint32_t state : {0x80000000u, 0xFFFFFFFFu, 0u, 0x7FFFFFFFu}) {
    SetUp();
    end_at(K7_LOOP);
    harness_plant32(RANDOM_STATE, state);
    ASSERT_TRUE(run(TAUNT));
    const bool negative = (state & 0x80000000u) != 0;
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), std::vector<uint32_t>{negative ? 0x46u : 0x47u});
    EXPECT_EQ(selected_scripts(), std::vector<uint32_t>{negative ? 0x0Eu : 0x0Cu});
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{8});
    EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{16});
    EXPECT_EQ(last_end(), K7_LOOP);
  }
}

// ---- Entry sets -----------------------------------------------------------------------------

constexpr const char* UNIT15_PATH = "translated/game_logic_2/unit_15_414b34.cpp";
constexpr uint32_t UNIT15_FIRST = 0x00414B34u, UNIT15_END = 0x004161BFu;

TEST(Unit15EntriesTest, ListedAddressesAreCasesOnceAndMadeUpOnesOffThem) {
  const std::string source = unit_source(UNIT15_PATH);
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t a : case_labels(source)) {
    EXPECT_TRUE(cases.insert(a).second) << "case twice: " << std::hex << a;
    EXPECT_TRUE(a >= UNIT15_FIRST && a < UNIT15_END) << "case outside: " << std::hex << a;
  }
  const std::vector<uint32_t> built =
      listed_entries("15", {"9.140", "9.141", "9.142", "9.143", "9.144", "9.145", "9.146"});
  EXPECT_EQ(built.size(), 8u + 19u + 10u + 7u + 7u + 4u + 5u);
  for (uint32_t a : built) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
  // Named by the name entry's text: letter 1's return and the sleeps after the third letter.
  std::set<uint32_t> own(built.begin(), built.end());
  own.insert({0x00415821u, 0x004158A9u});
  for (const MarkedCase& c : marked_case_labels(source)) {
    if (own.count(c.address)) {
      EXPECT_FALSE(c.made_up) << "named address marked made-up: " << std::hex << c.address;
    } else {
      EXPECT_TRUE(c.made_up) << "unlisted case not marked made-up: " << std::hex << c.address;
    }
  }
  for (uint32_t a : own) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
}

TEST(Unit15EntriesTest, AddressesWithoutACaseAreTheNoTranslationFault) {
  harness_reset();
  const std::vector<uint32_t> labels = case_labels(unit_source(UNIT15_PATH));
  const std::set<uint32_t> cases(labels.begin(), labels.end());
  int checked = 0;
  for (uint32_t a = UNIT15_FIRST; a < UNIT15_END; a += 5) {
    if (cases.count(a)) continue;
    g_cpu.last_fault = 0;
    ASSERT_EQ(chunk_414b34(a), NO_TRANSLATION) << std::hex << a;
    ASSERT_EQ(g_cpu.last_fault, a);
    ++checked;
  }
  EXPECT_GT(checked, 500);
  EXPECT_EQ(chunk_414b34(UNIT15_END), UNIT15_END);
  EXPECT_EQ(chunk_414b34(UNIT15_FIRST - 1), UNIT15_FIRST - 1);
}

}  // namespace
}  // namespace fighter
