// Unit 13: the chance of turning into kind 7, the kind changes and morphs,
// the walks, the reactions after hits and the small tests of unit 12's
// reactions.
#include "tests/translated/shapeshifter_fixture.h"

namespace shapeshifter {
namespace {

class ShapeshifterKindsTest : public ShapeshifterTest {};

TEST_F(ShapeshifterKindsTest, DecideChancePicksItsChanceAndReturnsItsCarry) {
  struct Case {
    uint16_t kind7_count;
    uint32_t input_count;
    uint32_t opponent_wins;
    uint32_t per_mille;
    bool cf;
  };
  level_word(0x0050BD56u, 333);
  const Case cases[] = {
      {0, 640, 0, 20, true},  {0, 641, 0, 500, false}, {0, 1, 0, 100, true},
      {1, 5000, 0, 100, false}, {1, 5000, 2, 333, true}, {2, 5000, 2, 20, false},
  };
  for (const Case& c : cases) {
    calls.clear();
    harness_plant16(ME + 0x52, c.kind7_count);
    harness_plant32(INPUT_DATA + 0x18, c.input_count);
    opponent_wins = c.opponent_wins;
    cf_answer[RANDOM_CHANCE] = c.cf;
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(call(AI_DECIDE_CHANCE));
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{c.per_mille}) << c.kind7_count << " " << c.input_count;
    EXPECT_EQ(carry(), c.cf);
  }
}

TEST_F(ShapeshifterKindsTest, RandomKindSearchSkipsEmptySlotsAndKeepsTheKindWhenNoneIsLoaded) {
  slots = {{0, 0x00700000u}, {1, 0x00710000u}};
  ranges = {6};  // kind 5 first; slots 5 and 6 are empty
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_plant32(SCRIPT_REG, 0x2E);
  ASSERT_TRUE(call(FIGHTER_BECOME_RANDOM_KIND));
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 0u);
  EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{5, 6, 0}));
  EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{7});
  EXPECT_EQ(steps, std::vector<uint32_t>{script_address(0, 0x2E)});

  // No loaded slot at all: seven tries, then the kind stays.
  calls.clear();
  slots.clear();
  ranges = {3};
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_set_reg(EBX, 4);
  use_process(ME, ME_OBJECT);
  ASSERT_TRUE(ebp_call(FIGHTER_CHANGE_KIND_RANDOM));
  EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{2, 3, 4, 5, 6, 0, 1}));
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
  EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);
}

TEST_F(ShapeshifterKindsTest, MorphRunsTheOldKindsScriptAndStampsTheLastTick) {
  uint16_t action_during_script = 0;
  uint32_t script_during_run = 0;
  ebp_stub(SCRIPT_RUN, [&] {
    action_during_script = mem_read16(ME + 0x40);
    script_during_run = mem_read32(SCRIPT_REG);
  });
  on_sleep = [](int) { harness_plant32(INPUT_DATA + 0x18, 0x00012345u); };
  harness_plant32(INPUT_DATA + 0x18, 0x00011111u);
  harness_plant8(GAME_MODE_BYTE, 2);
  harness_set_reg(EAX, 3);
  harness_set_reg(EBX, 5);
  ASSERT_TRUE(ebp_call(FIGHTER_MORPH_TO_KIND));
  EXPECT_EQ(script_during_run, script_address(8, 3 + 7));
  EXPECT_EQ(args(SCRIPT_RUN), std::vector<uint32_t>{5});
  EXPECT_EQ(action_during_script, 0x506u);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 3u);
  EXPECT_EQ(mem_read16(ME + 0x40), 0u);
  EXPECT_EQ(mem_read16(ME + 0x20), 0x2345u);
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(args(SOUND_REQUEST_CL, ECX).size(), 1u);
  EXPECT_EQ(args(SOUND_REQUEST_CL, ECX)[0] & 0xFFu, 0xB3u);
  EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);

  // During the end-of-game sequences the morph is silent.
  calls.clear();
  harness_plant8(GAME_MODE_BYTE, 11);
  use_process(ME, ME_OBJECT);
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(ebp_call(FIGHTER_MORPH_TO_KIND));
  EXPECT_EQ(count_calls(SOUND_REQUEST_CL), 0);
  EXPECT_EQ(script_during_run, script_address(3, 2 + 7));
}

TEST_F(ShapeshifterKindsTest, MorphBackShowsThreeImagesBackwardsAndMovesOnlyKind7Down) {
  for (uint32_t old_kind : {7u, 3u}) {
    calls.clear();
    steps.clear();
    const uint32_t script = script_address(8, old_kind + 7);
    harness_plant32(script + 8, 0x00630000u);            // third dword: an image list
    harness_plant32(0x00630000u, 0x00631000u);           // its first image header
    harness_plant32(0x00631000u + 0x0C, 0x00632000u + old_kind);  // that header's palette
    harness_plant32(ME_OBJECT + 0x48, old_kind);
    harness_plant8(GAME_MODE_BYTE, 11);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(ebp_call(FIGHTER_MORPH_BACK_TO_KIND8));
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
    EXPECT_EQ(args(OBJECT_CHAIN_SET_PALETTE_MARKED), std::vector<uint32_t>{0x00632000u + old_kind});
    EXPECT_EQ(steps, (std::vector<uint32_t>{script + 16, script + 12, script + 8}));
    std::vector<uint32_t> ticks;
    for (uint32_t eax : args(PROCESS_SLEEP)) ticks.push_back(eax & 0xFFFFu);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{4, 4, 4}));
    EXPECT_EQ(count_calls(SOUND_REQUEST_CL), 1);
    EXPECT_EQ(mem_read16(ME + 0x40), 0x506u);
    if (old_kind == 7) {
      ASSERT_EQ(count_calls(OBJECT_CHAIN_MOVE), 1);
      EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EBX], 18u);
      EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EAX] & 0xFFFFu, 0u);
    } else {
      EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), 0);
    }
    EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterKindsTest, BlockedWalkEndsAfterOneTickWithoutItsTest) {
  harness_plant32(ME_OBJECT + 0x08, 0);
  harness_plant32(AUX_REG_5C, 204);
  harness_set_reg(EAX, 0x9999);
  ASSERT_TRUE(ebp_call(WALK_UNTIL_OPPONENT_NEAR));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);
}

TEST_F(ShapeshifterKindsTest, WalkVelocityIsSevenEighthsByArithmeticShift) {
  // An odd negative x speed: a logical shift or a division would differ.
  for (bool left : {false, true}) {
    left_of_opponent = left;
    const int32_t x_speed = -0x2000F;
    harness_plant32(ME_OBJECT + 0x08, static_cast<uint32_t>(x_speed));
    on_sleep = [](int) { harness_plant32(ME_OBJECT + 0x08, 0); };
    use_process(ME, ME_OBJECT);
    harness_set_reg(EAX, 0x9999);
    ASSERT_TRUE(ebp_call(WALK_UNTIL_OPPONENT_NEAR));
    const int32_t v = x_speed + (left ? -0x9999 : 0x9999);
    EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), v - (v >> 3)) << left;
  }
}

TEST_F(ShapeshifterKindsTest, EndTestsAtTheDistanceAndOneBeyond) {
  harness_plant32(AUX_REG_5C, 100);
  for (uint32_t d : {100u, 101u}) {
    distance = d;
    ASSERT_TRUE(call(TEST_OPPONENT_NEAR));
    EXPECT_EQ(carry(), d == 100) << d;
  }
  harness_plant16(ME + 0x5C, 150);
  for (int32_t x : {250, 50, 249, 51}) {
    anchors[ME_OBJECT] = {x, 150};
    ASSERT_TRUE(call(TEST_WALKED_DISTANCE));
    EXPECT_EQ(carry(), x == 250 || x == 50) << x;
  }
}

TEST_F(ShapeshifterKindsTest, WalkTowardReturnsStillWalkingOrStopsWhenBlocked) {
  harness_plant32(ME_OBJECT + 0x08, 0x10000);
  distances = {103, 102};
  harness_plant32(AUX_REG_5C, 102);
  harness_set_reg(EAX, 0x6666);
  ASSERT_TRUE(ebp_call(WALK_TOWARD_UNTIL_NEAR));
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  EXPECT_NE(mem_read32(P1_WALK_VELOCITY), 0u);

  calls.clear();
  harness_plant32(ME_OBJECT + 0x08, 0);
  use_process(ME, ME_OBJECT);
  ASSERT_TRUE(ebp_call(WALK_TOWARD_UNTIL_NEAR));
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);
}

TEST_F(ShapeshifterKindsTest, SlideStopsAt4CCBhAndGoesOnAt4CCCh) {
  struct Case {
    int32_t speed;
    int ticks;
  };
  for (const Case c : {Case{0x4CCB, 1}, Case{-0x4CCB, 1}, Case{0x4CCC, 2}, Case{-0x4CCD, 2}}) {
    calls.clear();
    sleeps = 0;
    harness_plant32(ME_OBJECT + 0x08, static_cast<uint32_t>(c.speed));
    on_sleep = [](int n) {
      if (n == 2) harness_plant32(ME_OBJECT + 0x08, 0);
    };
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(ebp_call(FIGHTER_SLIDE_TO_STOP));
    EXPECT_EQ(sleeps, c.ticks) << c.speed;
    EXPECT_EQ(count_calls(OBJECT_STOP), 1);
    if (c.ticks == 2) {
      EXPECT_EQ(static_cast<int32_t>(args(SET_WALK_VELOCITY_AWAY).at(0)), c.speed - (c.speed >> 3));
    }
  }
}

TEST_F(ShapeshifterKindsTest, StandOfOneTickStandsOneTick) {
  harness_plant32(AUX_REG_5C, 1);
  ASSERT_TRUE(ebp_call(FIGHTER_STAND_TICKS));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 1);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
}

TEST_F(ShapeshifterKindsTest, AirHitOnTheGroundReturnsWithEaxAndCounter) {
  harness_plant32(ME_OBJECT + 0x0C, 0);
  anchors[ME_OBJECT] = {100, 153};  // 3 pixels below the ground line
  harness_plant8(ME + 0x56, 1);
  harness_set_reg(EAX, 0xDEADBEEFu);
  ASSERT_TRUE(call(REACTION_AIR_HIT));
  EXPECT_EQ(harness_reg(EAX), 0xDEADBEEFu);
  EXPECT_EQ(mem_read8(ME + 0x56), 1u);
  EXPECT_EQ(count_calls(FIGHTER_ACTION_0503), 1);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 1u);
}

TEST_F(ShapeshifterKindsTest, AirHitInTheAirPushesTheOpponentBackFromTheSecondHit) {
  for (uint8_t counter : {0, 1}) {
    calls.clear();
    harness_plant32(ME_OBJECT + 0x0C, 0xFFFF0000u);
    harness_plant8(ME + 0x56, counter);
    harness_plant32(SCRIPT_REG, 0);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(REACTION_AIR_HIT));
    EXPECT_EQ(last(), KNOCKDOWN_FALL);
    EXPECT_EQ(mem_read8(ME + 0x56), counter + 1u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x0Fu);
    if (counter == 1) {
      EXPECT_EQ(args(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{0x0041F80Fu});
    } else {
      EXPECT_EQ(count_calls(RESTART_OPPONENT_PROCESS), 0);
    }
  }
}

TEST_F(ShapeshifterKindsTest, HitReactionRetreatsTwiceThenChangesForm) {
  struct Case {
    uint8_t counter;
    bool chance;
    uint32_t end;
    uint32_t kind;
    uint32_t script;
  };
  const Case cases[] = {
      {0, false, FIGHTER_IDLE, 8, 0x13},
      {1, false, FIGHTER_IDLE, 8, 0x13},
      {2, true, KIND7_HOLD_THROW, 7, 0x0F},
      {5, false, CHECK_NEAR_SCREEN_EDGE, 4, 0x35},
  };
  for (const Case& c : cases) {
    calls.clear();
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant8(ME + 0x56, c.counter);
    cf_answer[RANDOM_CHANCE] = c.chance;
    ranges = {5};
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(SHAPESHIFTER_HIT_REACTION));
    EXPECT_EQ(last(), c.end) << int(c.counter);
    EXPECT_EQ(mem_read8(ME + 0x56), c.counter + 1u);
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), c.kind);
    // A change of kind steps the new script's first image.
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(c.kind, c.script) + (c.counter >= 2 ? 4u : 0u));
    EXPECT_EQ(args(SET_WALK_VELOCITY_AWAY), std::vector<uint32_t>{0xCCCCu});
    EXPECT_EQ(args(RANDOM_CHANCE), c.counter >= 2 ? std::vector<uint32_t>{400} : std::vector<uint32_t>{});
    EXPECT_EQ(count_calls(SLOT_BANK_BASE), 0);
  }
}

TEST_F(ShapeshifterKindsTest, ClearlyAirborneFromFourPixelsOrWithAYSpeed) {
  struct Case {
    int32_t y;
    uint32_t y_speed;
    bool cf;
  };
  for (const Case c : {Case{147, 0, false}, Case{153, 0, false}, Case{146, 0, true}, Case{154, 0, true},
                       Case{150, 0x8000u, true}}) {
    anchors[ME_OBJECT] = {100, c.y};
    harness_plant32(ME_OBJECT + 0x0C, c.y_speed);
    ASSERT_TRUE(call(FIGHTER_CLEARLY_AIRBORNE));
    EXPECT_EQ(carry(), c.cf) << c.y;
  }
}

TEST_F(ShapeshifterKindsTest, OpponentFartherThanOnlyAboveEax) {
  for (uint32_t d : {89u, 90u}) {
    distance = d;
    harness_set_reg(EAX, 89);
    ASSERT_TRUE(call(OPPONENT_FARTHER_THAN));
    EXPECT_EQ(carry(), d == 90) << d;
    EXPECT_EQ(harness_reg(EAX), 89u);
  }
}

}  // namespace
}  // namespace shapeshifter
