// Unit 12: the shape-shifter's waiting, backing off and form choice, its
// reaction mechanism and reaction routines, the edge check and the decision
// after a morph back.
#include "tests/translated/shapeshifter_fixture.h"

namespace shapeshifter {
namespace {

constexpr uint32_t WAIT_UNTIL_LANDED = 0x004190B3u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t FIGHTER_WALK_SETUP = 0x00412192u;
constexpr uint32_t WALK_UNTIL_OPPONENT_NEAR_END = 0x00411EDDu;
constexpr uint32_t SHAPESHIFTER_RETREAT_AND_STAND = 0x00411663u, SHAPESHIFTER_AFTER_ROUND = 0x004116CBu,
                   SHAPESHIFTER_RETREAT_AND_MORPH = 0x0041174Au;

class ShapeshifterAiTest : public ShapeshifterTest {
 protected:
  void SetUp() override {
    ShapeshifterTest::SetUp();
    ebp_stub(WAIT_UNTIL_LANDED);
    ebp_stub(FIGHTER_MORPH_TO_KIND);
    ebp_stub(FIGHTER_PLAY_SCRIPT25H);
    // Jumps inside a unit pass no stub: routines of unit 12 reached from unit
    // 12 show by their first call.
    for (uint32_t a : {AI_BACK_OFF_AND_DECIDE, AFTER_MORPH_BACK_FAR, AI_DECIDE_CHANCE, WALK_TOWARD_UNTIL_NEAR,
                       WALK_UNTIL_OPPONENT_NEAR, WALK_DISTANCE_FROM_HERE, FIGHTER_MORPH_BACK_TO_KIND8, AI_FIGHTER_MAIN})
      end_at(a);
  }
  // Runs a routine of the shape-shifter's process from a fresh EBP stack.
  bool start(uint32_t address) {
    calls.clear();
    use_process(ME, ME_OBJECT);
    return run(address);
  }
};

TEST_F(ShapeshifterAiTest, StartMarksTheShapeshifterAndPicksOneOfThree) {
  harness_plant16(ME + 0x54, 0x0001);
  harness_plant16(ME + 0x52, 4);
  ASSERT_TRUE(start(SHAPESHIFTER_START));
  EXPECT_EQ(mem_read16(ME + 0x54), 0x0081u);
  EXPECT_EQ(mem_read16(ME + 0x52), 0u);
  EXPECT_EQ(count_calls(AI_INIT_PROCESS), 1);
  EXPECT_EQ(last(), RANDOM_TABLE_JUMP);
  EXPECT_EQ(calls.back().regs[EAX], 3u);
  EXPECT_EQ(calls.back().regs[EBX], 0x0050BB2Cu);
}

TEST_F(ShapeshifterAiTest, WaitBacksOffAt152AndKeepsWaitingAt153) {
  ranges = {1};
  distances = {153, 152};
  end_at(FIGHTER_WALK_SETUP);  // the back-off's first call
  ASSERT_TRUE(start(SHAPESHIFTER_WAIT));
  EXPECT_EQ(last(), FIGHTER_WALK_SETUP);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 2u);
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 1);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 64u);
  EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{64});
}

TEST_F(ShapeshifterAiTest, Kind8DecidesByDistance) {
  struct Case {
    uint32_t distance;
    uint32_t end;
  };
  for (const Case c : {Case{167, RANDOM_TABLE_JUMP}, Case{166, WALK_TOWARD_UNTIL_NEAR},
                       Case{76, WALK_TOWARD_UNTIL_NEAR}, Case{75, AI_DECIDE_CHANCE}}) {
    distance = c.distance;
    ASSERT_TRUE(start(SHAPESHIFTER_KIND8_DECIDE));
    EXPECT_EQ(last(), c.end) << c.distance;
    if (c.end == RANDOM_TABLE_JUMP) {
      EXPECT_EQ(calls.back().regs[EBX], 0x0050BB4Au);
    }
    if (c.end == WALK_TOWARD_UNTIL_NEAR) {
      EXPECT_EQ(calls.back().regs[EAX], 0x6666u);
      EXPECT_EQ(mem_read32(AUX_REG_5C), 102u);
    }
  }
}

TEST_F(ShapeshifterAiTest, BackOffEndsInForm2Within88OrWhenBlocked) {
  // 89 walks on, 153 decides again.
  harness_plant32(ME_OBJECT + 0x08, 0x10000);
  left_of_opponent = true;
  distances = {89, 153};
  end_at(MODE_DISPATCH);  // shapeshifter_ai's first call
  ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
  EXPECT_EQ(last(), MODE_DISPATCH);
  EXPECT_EQ(sleeps, 2);
  const int32_t v = 0x10000 - 0x9999;
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), v - (v >> 3));

  // Form 2 with its move 309h, then idle.
  distances = {88};
  ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
  EXPECT_EQ(last(), FIGHTER_IDLE);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 2u);
  EXPECT_EQ(count_calls(FIGHTER_ACTION_0309), 1);

  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_plant32(ME_OBJECT + 0x08, 0);
  distances = {200};
  ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
  EXPECT_EQ(last(), FIGHTER_IDLE);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 2u);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);
}

TEST_F(ShapeshifterAiTest, AFormIsKeptUpTo768FramesAndLeftFrom832) {
  for (uint32_t i = 0; i < 13; ++i) harness_plant16(0x0050BB38u + 2 * i, static_cast<uint16_t>(100 + i));
  struct Case {
    uint32_t kind;
    uint32_t count;  // the stamp is FFF0h: the difference wraps at 16 bits
    std::vector<uint32_t> chances;
    uint32_t end;
  };
  const Case cases[] = {
      {3, 0x000102F0u, {112}, AI_FIGHTER_LOOP},
      {7, 0x000102F0u, {112}, KIND7_BEHAVIOUR_RESUME},
      {3, 0x00010330u, {}, FIGHTER_MORPH_BACK_TO_KIND8},
      {3, 0x0001002Fu, {100}, AI_FIGHTER_LOOP},
      {8, 0x00010330u, {}, FIGHTER_RESET_STATE},  // shapeshifter_kind8_decide's first call
  };
  end_at(FIGHTER_RESET_STATE);
  for (const Case& c : cases) {
    harness_plant32(ME_OBJECT + 0x48, c.kind);
    harness_plant16(ME + 0x20, 0xFFF0);
    harness_plant32(INPUT_DATA + 0x18, c.count);
    calls.clear();
    use_process(ME, ME_OBJECT);
    harness_set_reg(EBP, ME + 0x40);
    ASSERT_TRUE(run(SHAPESHIFTER_AI));
    EXPECT_EQ(last(), c.end) << c.kind << " " << std::hex << c.count;
    EXPECT_EQ(args(RANDOM_CHANCE), c.chances);
    if (c.end != FIGHTER_MORPH_BACK_TO_KIND8) {
      EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
    } else {  // called through the EBP stack, back into the kind-8 decision
      EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK - 4);
      EXPECT_EQ(mem_read32(ME + PROCESS_DATA_STACK - 4), SHAPESHIFTER_AFTER_MORPH_BACK);
    }
  }
}

TEST_F(ShapeshifterAiTest, BecomingKind7IsCounted) {
  harness_plant16(ME + 0x52, 1);
  ASSERT_TRUE(start(SHAPESHIFTER_BECOME_KIND7));
  EXPECT_EQ(last(), KIND7_BEHAVIOUR_LOOP);
  EXPECT_EQ(mem_read16(ME + 0x52), 2u);
  EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{7});
  EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND, EBX), std::vector<uint32_t>{3});
}

TEST_F(ShapeshifterAiTest, RetreatAndStandWalksAwayStandsThenMorphsOrBecomesKind7) {
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_UNTIL_OPPONENT_NEAR, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  ebp_stub(FIGHTER_CHANGE_KIND_RANDOM);
  for (bool chance : {true, false}) {
    walk_distances.clear();
    sleeps = 0;
    ranges = {3};  // a stand of 67 ticks
    cf_answer[RANDOM_CHANCE] = chance;
    harness_plant32(AUX_REG_5C, 0x5C5C);
    harness_plant16(ME + 0x52, 4);
    harness_set_reg(EBX, 0x0B0B);
    ASSERT_TRUE(start(SHAPESHIFTER_RETREAT_AND_STAND));
    EXPECT_EQ(walk_distances, std::vector<uint32_t>{204}) << chance;
    EXPECT_EQ(args(WALK_UNTIL_OPPONENT_NEAR), std::vector<uint32_t>{0x9999u});
    EXPECT_EQ(sequence({WALK_UNTIL_OPPONENT_NEAR, OBJECT_STOP, FIGHTER_START_STANCE, RANDOM_RANGE}),
              (std::vector<uint32_t>{WALK_UNTIL_OPPONENT_NEAR, OBJECT_STOP, FIGHTER_START_STANCE, RANDOM_RANGE}));
    EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{32});
    EXPECT_EQ(sleeps, 67);
    EXPECT_EQ(count_calls(SCRIPT_TICK), 67);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{600});
    if (chance) {
      // The morph restart: a random loaded kind at 3 ticks per image, then
      // the generic fighter of that form.
      EXPECT_EQ(args(FIGHTER_CHANGE_KIND_RANDOM, EBX), std::vector<uint32_t>{3});
      EXPECT_EQ(last(), AI_FIGHTER_MAIN);
      EXPECT_EQ(count_calls(FIGHTER_MORPH_TO_KIND), 0);
      EXPECT_EQ(mem_read16(ME + 0x52), 4u);
    } else {
      EXPECT_EQ(count_calls(FIGHTER_CHANGE_KIND_RANDOM), 0);
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{7});
      EXPECT_EQ(last(), KIND7_BEHAVIOUR_LOOP);
      EXPECT_EQ(mem_read16(ME + 0x52), 5u);
    }
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterAiTest, RandomMorphTakesOneOfFourFormsAlsoAfterARetreat) {
  constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
  // 0050BB55h itself and the byte after the four forms are no forms.
  const uint8_t forms[] = {0x09, 5, 1, 6, 2, 0x0A};
  for (uint32_t i = 0; i < 6; ++i) harness_plant8(0x0050BB55u + i, forms[i]);
  for (uint32_t n = 1; n <= 4; ++n) {
    ranges = {n};
    ASSERT_TRUE(start(SHAPESHIFTER_RANDOM_MORPH));
    EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{4});
    EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{forms[n]}) << n;
    EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND, EBX), std::vector<uint32_t>{3});
    EXPECT_EQ(last(), AI_SPECIAL_MOVE_BY_KIND);
  }

  // The retreat first drops the EBP stack, the action and the extra object,
  // then walks away until the opponent is within 192 pixels.
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_UNTIL_OPPONENT_NEAR, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  harness_plant16(ME + 0x40, 0x0506);
  harness_plant32(AUX_REG_5C, 0x5C5C);
  ranges = {2};
  calls.clear();
  use_process(ME, ME_OBJECT);
  harness_set_reg(EBP, ME + 0x80);
  ASSERT_TRUE(run(SHAPESHIFTER_RETREAT_AND_MORPH));
  EXPECT_EQ(mem_read16(ME + 0x40), 0u);
  EXPECT_EQ(mem_read16(ME + 0x42), 150u);
  EXPECT_EQ(sequence({PROCESS_DROP_EXTRA_OBJECT, WALK_UNTIL_OPPONENT_NEAR, RANDOM_RANGE, FIGHTER_MORPH_TO_KIND,
                      AI_SPECIAL_MOVE_BY_KIND}),
            (std::vector<uint32_t>{PROCESS_DROP_EXTRA_OBJECT, WALK_UNTIL_OPPONENT_NEAR, RANDOM_RANGE,
                                   FIGHTER_MORPH_TO_KIND, AI_SPECIAL_MOVE_BY_KIND}));
  EXPECT_EQ(walk_distances, std::vector<uint32_t>{192});
  EXPECT_EQ(args(WALK_UNTIL_OPPONENT_NEAR), std::vector<uint32_t>{0x9999u});
  EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{forms[2]});
  EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
}

TEST_F(ShapeshifterAiTest, AfterRoundStopsAndReturnsToItsCaller) {
  use_process(ME, ME_OBJECT);
  calls.clear();
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(call(SHAPESHIFTER_AFTER_ROUND));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].address, OBJECT_STOP);
  EXPECT_EQ(calls[0].return_eip, HARNESS_SENTINEL_EIP);  // a tail jump, not a call
  EXPECT_EQ(harness_reg(ESP), esp);
}

// ---- The reaction mechanism ------------------------------------------------------------

constexpr uint32_t FAKE_REACTION = 0x00607000u;

TEST_F(ShapeshifterAiTest, ReactionsFireOncePerNewWordAndWord0IsIgnored) {
  int fired = 0;
  // A reaction that gives up at once leaves the fighter's process registers.
  harness_stub(
      FAKE_REACTION,
      [&] {
        ++fired;
        guest_push32(mem_read32(REACTION_RETURN));  // the reaction abandons
      },
      StubContract{stub_regs({EBP, ESI, EDI}), 0, 0});
  reaction_entry(0x0123, FAKE_REACTION);
  reaction_entry(0x0124, 0);  // a table without an entry for this word
  harness_plant16(ME + 0x66, 0x0777);
  struct Step {
    uint16_t word;
    int fired;
    uint16_t remembered;
  };
  const Step steps_[] = {{0, 0, 0x0777}, {0x0123, 1, 0x0123}, {0x0123, 1, 0x0123},
                         {0x0124, 1, 0x0124}, {0x0555, 1, 0x0555}, {0x0123, 2, 0x0123}};
  for (const Step& s : steps_) {
    opponent_action(s.word);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(call(SHAPESHIFTER_REACT));
    EXPECT_EQ(fired, s.fired) << std::hex << s.word;
    EXPECT_EQ(mem_read16(ME + 0x66), s.remembered);
  }
  EXPECT_EQ(mem_read32(REACTION_RETURN), HARNESS_SENTINEL_EIP);
}

TEST_F(ShapeshifterAiTest, AnAbandonResumesTheLoopInTheSameTick) {
  // Reaction 00411B08h abandons when the opponent is farther than 89.
  reaction_entry(0x0105, 0x00411B08u);
  opponent_action(0x0105);
  distance = 200;
  harness_plant32(AUX_REG_5C, 2);
  use_process(ME, ME_OBJECT);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(ebp_call(FIGHTER_STAND_TICKS));
  EXPECT_EQ(sequence({PROCESS_SLEEP, OPPONENT_DISTANCE_X, SCRIPT_TICK}),
            (std::vector<uint32_t>{PROCESS_SLEEP, OPPONENT_DISTANCE_X, SCRIPT_TICK, PROCESS_SLEEP, SCRIPT_TICK}));
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
  EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);
  EXPECT_EQ(harness_reg(ESP), esp);
}

TEST_F(ShapeshifterAiTest, TheGateResetsTheEbpStackOrAbandons) {
  reaction_entry(0x0201, 0x00411A85u);
  level_word(0x0050BC8Au, 250);
  for (bool chance : {true, false}) {
    calls.clear();
    harness_plant16(ME + 0x66, 0);
    opponent_action(0x0201);
    cf_answer[RANDOM_CHANCE] = chance;
    use_process(ME, ME_OBJECT);
    harness_set_reg(EBP, ME + 0x80);
    if (chance) {
      ASSERT_TRUE(run(SHAPESHIFTER_REACT));
      EXPECT_EQ(last(), FIGHTER_PLAY_BLOCK_SCRIPT);
      EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x38) + 4);  // past its first image
    } else {
      ASSERT_TRUE(call(SHAPESHIFTER_REACT));
      EXPECT_EQ(harness_reg(EBP), ME + 0x80u);
      EXPECT_EQ(count_calls(FIGHTER_PLAY_BLOCK_SCRIPT), 0);
    }
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{250});
  }
}

// ---- Reaction routines and their thresholds -------------------------------------------

TEST_F(ShapeshifterAiTest, Reaction4117F6TakesForm4BetweenThresholds) {
  struct Case {
    uint32_t distance, kind;
  };
  for (const Case c : {Case{212, 5}, Case{211, 4}, Case{154, 4}, Case{153, 5}}) {
    distance = c.distance;
    ASSERT_TRUE(start(0x004117F6u));
    EXPECT_EQ(last(), AI_KIND_MOVE);
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), c.kind) << c.distance;
  }
}

TEST_F(ShapeshifterAiTest, Reaction4119ACHandsTheRepeatCountToTheKind7Chance) {
  constexpr uint32_t BALANCE_LEAD_CHECK = 0x00415451u, KIND7_REPEAT_CHANCE = 0x00414ACFu;
  stub(BALANCE_LEAD_CHECK, [this] { answer(BALANCE_LEAD_CHECK); });
  stub(KIND7_REPEAT_CHANCE, [this] { answer(KIND7_REPEAT_CHANCE); });
  level_word(0x0050BC62u, 1);
  level_word(0x0050BC76u, 700);
  cf_answer[KIND7_REPEAT_CHANCE] = true;
  cf_answer[RANDOM_CHANCE] = true;
  harness_plant32(OPPONENT_OBJECT + 0x08, 0);
  end_at(AI_SCRIPT8_ACTION_301H);
  // 110h absent from the history: no repeat, ECX = 0 goes on.
  ASSERT_TRUE(start(0x004119ACu));
  EXPECT_EQ(args(KIND7_REPEAT_CHANCE, ECX), std::vector<uint32_t>{0});
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 3u);
  EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{700});
  EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT7), 1);
  EXPECT_EQ(last(), AI_SCRIPT8_ACTION_301H);

  // Twice in the history: form 2, script 7, then the kind's special move.
  harness_plant16(HISTORY_WORDS, 0x110);
  harness_plant16(HISTORY_WORDS + 4, 0x110);
  ASSERT_TRUE(start(0x004119ACu));
  EXPECT_EQ(count_calls(KIND7_REPEAT_CHANCE), 0);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 2u);
  EXPECT_EQ(last(), AI_SPECIAL_MOVE_BY_KIND);
}

TEST_F(ShapeshifterAiTest, ScreenEdgeReactionBlocksWithin107OfTheWatchedEdge) {
  cf_answer[OPPONENT_NEAR_SCREEN_EDGE] = true;
  level_word(0x0050BC16u, 1);
  level_word(0x0050BC2Au, 900);
  harness_plant16(SCROLL_X, 0);
  struct Case {
    uint32_t side;
    int32_t x;
    std::vector<bool> draws;  // the level chance, then for side 2 the 600 per mille
    uint32_t end;
  };
  const Case cases[] = {
      {1, 212, {true}, FIGHTER_PLAY_BLOCK_SCRIPT},       // 319 - 212 = 107
      {1, 211, {true}, AI_JUMP_AWAY},                    // 108
      {2, 107, {true, false}, FIGHTER_PLAY_BLOCK_SCRIPT},
      {2, 108, {true, false}, AI_JUMP_AWAY},
      {2, 10, {true, true}, AI_JUMP_AWAY},               // the draw takes the far branch
      {1, 212, {false}, 0},                              // neither repeats nor the chance: abandon
  };
  for (const Case& c : cases) {
    edge_side = c.side;
    anchors[ME_OBJECT] = {c.x, 150};
    cf_queue[RANDOM_CHANCE] = c.draws;
    harness_plant32(REACTION_RETURN, FIGHTER_HALT);
    ASSERT_TRUE(start(0x00411859u));
    if (c.end == 0) {
      EXPECT_EQ(count_calls(OBJECT_STOP), 0);
      continue;
    }
    EXPECT_EQ(last(), c.end) << c.side << " " << c.x;
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), c.side);
    EXPECT_EQ(count_calls(WAIT_UNTIL_LANDED), c.end == AI_JUMP_AWAY ? 1 : 0);
  }
}

TEST_F(ShapeshifterAiTest, ScreenEdgeReactionWaitsAsKind7ForAThrowOnlyAfterThreeRepeats) {
  cf_answer[OPPONENT_NEAR_SCREEN_EDGE] = true;
  cf_answer[OBJECT_FACES_OPPONENT] = true;
  level_word(0x0050BC16u, 1);  // one occurrence reaches the limit
  harness_plant16(SCROLL_X, 0);
  constexpr uint32_t KIND7_THROW_START = 0x004141A3u;
  end_at(KIND7_THROW_START);
  // 109h three times in the history (count + 1 = 4): form 7, script 10h, and
  // a throw once the opponent is within 95.
  harness_plant16(HISTORY_WORDS, 0x109);
  harness_plant16(HISTORY_WORDS + 2, 0x109);
  harness_plant16(HISTORY_WORDS + 6, 0x109);
  distances = {96, 95};
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(last(), KIND7_THROW_START);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 7u);
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  // Twice (count + 1 = 3): the edge branch.
  harness_plant16(HISTORY_WORDS + 6, 0);
  edge_side = 1;
  anchors[ME_OBJECT] = {212, 150};
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(last(), FIGHTER_PLAY_BLOCK_SCRIPT);
}

TEST_F(ShapeshifterAiTest, EdgeCheckReturnsWithin178OfAStageEndAndWalksOtherwise) {
  harness_plant32(STAGE_LEFT, 100);
  harness_plant32(STAGE_RIGHT, 400);  // the right end is 719
  for (int32_t x : {278, 541, 22}) {
    anchors[ME_OBJECT] = {x, 150};
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(call(SHAPESHIFTER_EDGE_CHECK));
    EXPECT_TRUE(carry()) << x;
  }
  for (int32_t x : {279, 540}) {
    anchors[ME_OBJECT] = {x, 150};
    ASSERT_TRUE(start(SHAPESHIFTER_EDGE_CHECK));
    EXPECT_EQ(last(), WALK_UNTIL_OPPONENT_NEAR) << x;
    EXPECT_EQ(calls.back().regs[EAX], 0x9999u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 192u);
  }
}

TEST_F(ShapeshifterAiTest, Reaction411D10ByDistance) {
  level_word(0x0050BCDAu, 9);
  level_word(0x0050BCEEu, 500);
  cf_answer[RANDOM_CHANCE] = true;
  struct Case {
    uint32_t distance, end;
  };
  for (const Case c : {Case{186, AI_KIND_MOVE}, Case{185, WALK_DISTANCE_FROM_HERE},
                       Case{173, WALK_DISTANCE_FROM_HERE}, Case{172, AI_FIGHTER_MAIN}}) {
    distance = c.distance;
    ASSERT_TRUE(start(0x00411D10u));
    EXPECT_EQ(last(), c.end) << c.distance;
    EXPECT_EQ(count_calls(OBJECT_STOP), c.end == AI_KIND_MOVE ? 1 : 0);
    if (c.end == WALK_DISTANCE_FROM_HERE) {
      EXPECT_EQ(mem_read32(AUX_REG_5C), 76u);
    }
    if (c.end == AI_FIGHTER_MAIN) {
      EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT25H), 1);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x25) + 4);
    }
  }
}

TEST_F(ShapeshifterAiTest, FormCopyIsInstantWithin152AndAMorphBeyond) {
  harness_plant32(OPPONENT_OBJECT + 0x48, 3);
  for (uint32_t d : {152u, 153u}) {
    distance = d;
    harness_plant32(ME_OBJECT + 0x48, 8);
    ASSERT_TRUE(start(0x00411E3Bu));
    EXPECT_EQ(last(), AI_KIND_MOVE);
    if (d == 152) {
      EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 3u);
      EXPECT_EQ(count_calls(FIGHTER_MORPH_TO_KIND), 0);
    } else {
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{3});
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND, EBX), std::vector<uint32_t>{3});
    }
  }
}

TEST_F(ShapeshifterAiTest, AfterMorphBackGoesByDistanceOnTheGroundAndByTheJumpInTheAir) {
  struct Case {
    uint32_t distance, end;
  };
  for (const Case c : {Case{88, AI_BACK_OFF_AND_DECIDE}, Case{89, AI_KIND_MOVE}, Case{128, AI_KIND_MOVE},
                       Case{129, AFTER_MORPH_BACK_FAR}}) {
    distance = c.distance;
    ASSERT_TRUE(start(SHAPESHIFTER_AFTER_MORPH_BACK));
    EXPECT_EQ(last(), c.end) << c.distance;
  }
  // An airborne opponent: a straight jump goes on to the distance test of
  // unit 13, a jump away to the next action, and a jump toward it walks away
  // at 9999h, coming back at the first address of unit 13.
  constexpr uint32_t STRAIGHT_JUMP_DISTANCE_TEST = 0x00411EE2u;
  end_at(STRAIGHT_JUMP_DISTANCE_TEST);
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  struct Airborne {
    uint32_t x_velocity;
    bool moving_toward;
    uint32_t end;
  };
  for (const Airborne c : {Airborne{0, true, STRAIGHT_JUMP_DISTANCE_TEST}, Airborne{0xFFFE0000u, false, AI_KIND_MOVE},
                           Airborne{0x20000, true, WALK_UNTIL_OPPONENT_NEAR}}) {
    SCOPED_TRACE(c.x_velocity);
    cf_answer[OPPONENT_MOVING_TOWARD] = c.moving_toward;
    harness_plant32(OPPONENT_OBJECT + 0x08, c.x_velocity);
    harness_plant32(AUX_REG_5C, 0x1234u);
    ASSERT_TRUE(start(SHAPESHIFTER_AFTER_MORPH_BACK));
    EXPECT_EQ(last(), c.end);
    EXPECT_EQ(count_calls(OPPONENT_MOVING_TOWARD), c.x_velocity == 0 ? 0 : 1);
    if (c.end == WALK_UNTIL_OPPONENT_NEAR) {
      EXPECT_EQ(calls.back().regs[EAX], 0x9999u);
      EXPECT_EQ(mem_read32(ME + PROCESS_DATA_STACK - 4), WALK_UNTIL_OPPONENT_NEAR_END);
      EXPECT_EQ(mem_read32(AUX_REG_5C), 204u);
    }
  }
}

}  // namespace
}  // namespace shapeshifter
