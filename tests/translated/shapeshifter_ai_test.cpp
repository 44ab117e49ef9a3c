// Unit 12: the shape-shifter's waiting, backing off and form choice, its
// reaction mechanism and reaction routines, the edge check and the decision
// after a morph back.
#include "tests/translated/shapeshifter_fixture.h"

#include <algorithm>
#include <string>
#include <tuple>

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
  harness_plant16(ME + 0x54, 0x0100);
  harness_plant16(ME + 0x52, 0x0204);
  ASSERT_TRUE(start(SHAPESHIFTER_START));
  EXPECT_EQ(mem_read16(ME + 0x54), 0x0180u);
  EXPECT_EQ(mem_read16(ME + 0x52), 0u);
  EXPECT_EQ(count_calls(AI_INIT_PROCESS), 1);
  EXPECT_EQ(last(), RANDOM_TABLE_JUMP);
  EXPECT_EQ(calls.back().regs[EAX], 3u);
  EXPECT_EQ(calls.back().regs[EBX], 0x0050BB2Cu);
}

TEST_F(ShapeshifterAiTest, WaitBacksOffAt152KeepsWaitingAt153AndChangesFormWhenItRunsOut) {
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

  // An opponent that stays at 153: 66 ticks of the stance, each with its
  // turn and its script tick, then a random loaded form at 4 ticks per
  // image and the generic fighter's loop of that form.
  ebp_stub(FIGHTER_CHANGE_KIND_RANDOM);
  ranges = {2};
  distance = 153;
  sleeps = 0;
  harness_set_reg(EBX, 0x0B0B);
  harness_plant32(AUX_REG_5C, 0x00C80140u);  // the window corner the world update leaves there
  ASSERT_TRUE(start(SHAPESHIFTER_WAIT));
  EXPECT_EQ(last(), AI_FIGHTER_LOOP);
  EXPECT_EQ(sleeps, 66);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 66);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 66);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
  EXPECT_EQ(args(FIGHTER_CHANGE_KIND_RANDOM, EBX), std::vector<uint32_t>{4});
  const std::vector<uint32_t> order = sequence({SCRIPT_TICK, FIGHTER_CHANGE_KIND_RANDOM, AI_FIGHTER_LOOP});
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(order.end() - 3, order.end()),
            (std::vector<uint32_t>{SCRIPT_TICK, FIGHTER_CHANGE_KIND_RANDOM, AI_FIGHTER_LOOP}));
  EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
}

TEST_F(ShapeshifterAiTest, Kind8DecidesByDistance) {
  // The middle distances walk toward the opponent, slide to a stop and take
  // one of the four forms; near ones ask ai_decide_chance: yes becomes kind
  // 7, no retreats (its first call is the walk away).
  const uint8_t forms[] = {0x09, 5, 1, 6, 2};
  for (uint32_t i = 0; i < 5; ++i) harness_plant8(0x0050BB55u + i, forms[i]);
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_TOWARD_UNTIL_NEAR, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  ebp_stub(FIGHTER_SLIDE_TO_STOP);
  stub(AI_DECIDE_CHANCE, [this] { answer(AI_DECIDE_CHANCE); });
  struct Case {
    uint32_t distance;
    bool decide;  // the answer of ai_decide_chance
    uint32_t end;
  };
  for (const Case c : {Case{167, false, RANDOM_TABLE_JUMP}, Case{166, false, AI_SPECIAL_MOVE_BY_KIND},
                       Case{76, false, AI_SPECIAL_MOVE_BY_KIND}, Case{75, true, KIND7_BEHAVIOUR_LOOP},
                       Case{75, false, WALK_UNTIL_OPPONENT_NEAR}}) {
    SCOPED_TRACE(c.distance);
    distance = c.distance;
    cf_answer[AI_DECIDE_CHANCE] = c.decide;
    walk_distances.clear();
    ranges = {3};
    harness_plant32(AUX_REG_5C, 0x00085C5Cu);  // a shake's parameters left there
    harness_plant16(ME + 0x52, 1);
    ASSERT_TRUE(start(SHAPESHIFTER_KIND8_DECIDE));
    EXPECT_EQ(last(), c.end);
    EXPECT_EQ(count_calls(AI_DECIDE_CHANCE), c.distance <= 75 ? 1 : 0);
    // In its stance, facing away: it stops and turns before the round's check.
    const std::vector<uint32_t> first = {FIGHTER_RESET_STATE, FIGHTER_START_STANCE, OBJECT_FACES_OPPONENT,
                                         OBJECT_STOP,         FIGHTER_PLAY_SCRIPT16, MODE_DISPATCH};
    const std::vector<uint32_t> seen = sequence(first);
    ASSERT_GE(seen.size(), first.size());
    EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + 6), first);
    if (c.end == RANDOM_TABLE_JUMP) {
      EXPECT_EQ(calls.back().regs[EAX], 3u);
      EXPECT_EQ(calls.back().regs[EBX], 0x0050BB4Au);
    }
    if (c.end == AI_SPECIAL_MOVE_BY_KIND) {
      EXPECT_EQ(walk_distances, std::vector<uint32_t>{102});
      EXPECT_EQ(args(WALK_TOWARD_UNTIL_NEAR), std::vector<uint32_t>{0x6666u});
      EXPECT_EQ(sequence({WALK_TOWARD_UNTIL_NEAR, FIGHTER_SLIDE_TO_STOP, RANDOM_RANGE, FIGHTER_MORPH_TO_KIND}),
                (std::vector<uint32_t>{WALK_TOWARD_UNTIL_NEAR, FIGHTER_SLIDE_TO_STOP, RANDOM_RANGE,
                                       FIGHTER_MORPH_TO_KIND}));
      EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{4});
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{forms[3]});
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND, EBX), std::vector<uint32_t>{3});
    } else {
      EXPECT_EQ(count_calls(WALK_TOWARD_UNTIL_NEAR), 0);
    }
    if (c.end == KIND7_BEHAVIOUR_LOOP) {
      EXPECT_EQ(args(FIGHTER_MORPH_TO_KIND), std::vector<uint32_t>{7});
      EXPECT_EQ(mem_read16(ME + 0x52), 2u);
    }
    if (c.end == WALK_UNTIL_OPPONENT_NEAR) {
      EXPECT_EQ(calls.back().regs[EAX], 0x9999u);
      EXPECT_EQ(mem_read32(AUX_REG_5C), 204u);
      EXPECT_EQ(mem_read16(ME + 0x52), 1u);
    }
  }
}

TEST_F(ShapeshifterAiTest, BackOffEndsInForm2Within88OrWhenBlocked) {
  // 89 and 152 walk on, 153 decides again.
  harness_plant32(ME_OBJECT + 0x08, 0x10000);
  left_of_opponent = true;
  distances = {89, 152, 153};
  end_at(MODE_DISPATCH);  // shapeshifter_ai's first call
  ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
  EXPECT_EQ(last(), MODE_DISPATCH);
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 3);  // the walk animates each step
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
  // From a stand, left of the opponent: 0.6 to the left, seven eighths of it.
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), -0x9999 - (-0x9999 >> 3));
  // Right of it: to the right.
  harness_plant32(ME_OBJECT + 0x48, 8);
  left_of_opponent = false;
  ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
  EXPECT_EQ(last(), FIGHTER_IDLE);
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), 0x9999 - (0x9999 >> 3));
  // Any x velocity but 0, the smallest or one of 256 pixels a tick, is no blocked walk.
  for (uint32_t velocity : {1u, 0x01000000u}) {
    SCOPED_TRACE(velocity);
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant32(ME_OBJECT + 0x08, velocity);
    distances = {200};
    ASSERT_TRUE(start(SHAPESHIFTER_BACK_OFF));
    EXPECT_EQ(last(), MODE_DISPATCH);
  }
}

TEST_F(ShapeshifterAiTest, AFormIsKeptUpTo768FramesAndLeftFrom832) {
  for (uint32_t i = 0; i < 13; ++i) harness_plant16(0x0050BB38u + 2 * i, static_cast<uint16_t>(300 + i));
  struct Case {
    uint32_t kind;
    uint32_t count;  // the stamp is FFF0h: the difference wraps at 16 bits
    std::vector<uint32_t> chances;
    uint32_t end;
  };
  const Case cases[] = {
      {3, 0x000102F0u, {312}, AI_FIGHTER_LOOP},
      {7, 0x000102F0u, {312}, KIND7_BEHAVIOUR_RESUME},
      {3, 0x00010330u, {}, FIGHTER_MORPH_BACK_TO_KIND8},
      {3, 0x0001002Fu, {300}, AI_FIGHTER_LOOP},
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
  harness_plant16(ME + 0x52, 0x1FF);  // the count is a word: its low byte carries into the high one
  ASSERT_TRUE(start(SHAPESHIFTER_BECOME_KIND7));
  EXPECT_EQ(last(), KIND7_BEHAVIOUR_LOOP);
  EXPECT_EQ(mem_read16(ME + 0x52), 0x200u);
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
    harness_plant32(AUX_REG_5C, 0x00085C5Cu);  // a shake's parameters left there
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
  harness_plant32(AUX_REG_5C, 0x00085C5Cu);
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

// Each tick of the wait, the back-off and the stand after a retreat sleeps
// one tick, then looks for a reaction to the opponent's new move.
TEST_F(ShapeshifterAiTest, LoopsLookForAReactionAfterEachTick) {
  constexpr uint32_t REACTION = 0x00607100u;
  end_at(REACTION);
  reaction_entry(0x0321, REACTION);
  ebp_stub(WALK_UNTIL_OPPONENT_NEAR);
  constexpr uint32_t STANCE = FIGHTER_START_STANCE, LEFT = OBJECT_LEFT_OF_OPPONENT, PALETTE = RESTORE_KIND_PALETTE;
  struct Row {
    uint32_t entry;
    std::vector<uint32_t> order;
  };
  const Row rows[] = {
      {SHAPESHIFTER_WAIT, {STANCE, RANDOM_RANGE, PROCESS_SLEEP, PALETTE, REACTION}},
      {SHAPESHIFTER_BACK_OFF, {LEFT, PROCESS_SLEEP, PALETTE, REACTION}},
      {SHAPESHIFTER_RETREAT_AND_STAND, {STANCE, RANDOM_RANGE, PROCESS_SLEEP, PALETTE, REACTION}},
      // The screen-edge reaction's wait as kind 7 (the form change restores the palette first).
      {0x00411859u, {PALETTE, PROCESS_SLEEP, PALETTE, REACTION}},
  };
  cf_answer[OPPONENT_NEAR_SCREEN_EDGE] = true;
  level_word(0x0050BC16u, 1);
  for (uint32_t i = 0; i < 3; ++i) harness_plant16(HISTORY_WORDS + 2 * i, 0x109);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry);
    harness_plant16(ME + 0x66, 0x0777);
    opponent_action(0x0321);
    harness_plant32(ME_OBJECT + 0x08, 0x10000);
    distance = 100;
    ASSERT_TRUE(start(r.entry));
    EXPECT_EQ(sequence({STANCE, RANDOM_RANGE, LEFT, PROCESS_SLEEP, PALETTE, REACTION}), r.order);
    for (uint32_t eax : args(PROCESS_SLEEP)) EXPECT_EQ(eax & 0xFFFFu, 1u);
  }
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
    harness_plant32(SCRIPT_REG, 0x00630077u);
    ASSERT_TRUE(start(0x004117F6u));
    EXPECT_EQ(last(), AI_KIND_MOVE);
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), c.kind) << c.distance;
    EXPECT_EQ(steps.back(), script_address(c.kind, 0)) << c.distance;  // the new form's script 0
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
  harness_plant32(ENGINE_TEMP_40, 0x00120000u);
  // 110h absent from the history: no repeat, ECX = 0 goes on.
  ASSERT_TRUE(start(0x004119ACu));
  EXPECT_EQ(args(KIND7_REPEAT_CHANCE, ECX), std::vector<uint32_t>{0});
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 3u);
  EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{700});
  EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT7), 1);
  EXPECT_EQ(last(), AI_SCRIPT8_ACTION_301H);
  // A miss of the kind-7 chance, or then of the level's chance, abandons.
  harness_plant32(REACTION_RETURN, FIGHTER_HALT);
  for (bool kind7 : {false, true}) {
    SCOPED_TRACE(kind7);
    cf_answer[KIND7_REPEAT_CHANCE] = kind7;
    cf_answer[RANDOM_CHANCE] = false;
    ASSERT_TRUE(start(0x004119ACu));
    EXPECT_EQ(last(), kind7 ? RANDOM_CHANCE : KIND7_REPEAT_CHANCE);
    EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT7), 0);
  }
  cf_answer[KIND7_REPEAT_CHANCE] = true;
  cf_answer[RANDOM_CHANCE] = true;

  // Twice in the history: form 2, script 7, then the kind's special move.
  harness_plant16(HISTORY_WORDS, 0x110);
  harness_plant16(HISTORY_WORDS + 4, 0x110);
  harness_plant32(SCRIPT_REG, 0x00630077u);
  steps.clear();
  ASSERT_TRUE(start(0x004119ACu));
  EXPECT_EQ(count_calls(KIND7_REPEAT_CHANCE), 0);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 2u);
  EXPECT_EQ(steps, std::vector<uint32_t>{script_address(2, 0)});
  // Script 7, then a tick's wait (the opponent stands still).
  EXPECT_EQ(sequence({FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, AI_SPECIAL_MOVE_BY_KIND}),
            (std::vector<uint32_t>{FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, AI_SPECIAL_MOVE_BY_KIND}));
  EXPECT_EQ(last(), AI_SPECIAL_MOVE_BY_KIND);

  // A clear lead skips the repeat test for a draw of 150 per mille: a miss
  // abandons, a hit plays script 7 in a random form and waits while the
  // opponent keeps coming (here two more ticks), then script 8.
  cf_answer[BALANCE_LEAD_CHECK] = true;
  slots[4] = 0x00700400u;
  // Any x velocity of the opponent but 0, the smallest and the largest, keeps the wait going.
  for (uint32_t velocity : {1u, 0xFFFFFFFFu, 0x01000000u}) for (bool draw : {false, true}) {
    SCOPED_TRACE(std::to_string(velocity) + (draw ? " draw" : " miss"));
    harness_plant32(OPPONENT_OBJECT + 0x08, velocity);
    cf_answer[RANDOM_CHANCE] = draw;
    cf_queue[OPPONENT_MOVING_TOWARD] = {true, true, false};
    ranges = {5};
    sleeps = 0;
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant32(REACTION_RETURN, FIGHTER_HALT);
    ASSERT_TRUE(start(0x004119ACu));
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{150});
    EXPECT_EQ(count_calls(PROCESS_SLEEP) + count_calls(KIND7_REPEAT_CHANCE), draw ? 3 : 0);
    if (!draw) {
      EXPECT_EQ(last(), RANDOM_CHANCE);
      EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
      continue;
    }
    EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{7});
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 4u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(4, 0) + 4);
    EXPECT_EQ(sequence({FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, OPPONENT_MOVING_TOWARD, AI_SCRIPT8_ACTION_301H}),
              (std::vector<uint32_t>{FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, OPPONENT_MOVING_TOWARD, PROCESS_SLEEP,
                                     OPPONENT_MOVING_TOWARD, PROCESS_SLEEP, OPPONENT_MOVING_TOWARD,
                                     AI_SCRIPT8_ACTION_301H}));
    for (uint32_t ticks : args(PROCESS_SLEEP)) EXPECT_EQ(ticks & 0xFFFFu, 1u);  // AX ticks
    EXPECT_EQ(last(), AI_SCRIPT8_ACTION_301H);
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

// Each row enters a reaction routine with the opponent's distances, the
// answers of the per-mille draws and the history of action words, and names
// where the routine ends (an abandon resumes the waiting loop), the form it
// takes with its script, the draws it made (each chance table holds its own
// word), the routine it calls through the EBP stack, and whether it passed a
// gate (the EBP stack is reset from the loop's depth).
TEST_F(ShapeshifterAiTest, ReactionRoutinesTakeTheirFormAndMove) {
  constexpr uint32_t KIND7_BLOCK = 0x00414BEEu, FIGHTER_LEAP_SCRIPT5 = 0x0041A313u,
                     FIGHTER_RUSH_SCRIPT43 = 0x0041B0DEu, AI_APPROACH_SECOND_STAND = 0x0041213Bu,
                     AI_LEAP_AT_OPPONENT = 0x00409901u;
  constexpr uint32_t LOOP_RESUME = 0x00607200u, KIND3_ROUTINE = 0x00607300u;  // of the test
  for (uint32_t a : {KIND7_BLOCK, FIGHTER_LEAP_SCRIPT5, FIGHTER_RUSH_SCRIPT43, AI_APPROACH_SECOND_STAND,
                     AI_LEAP_AT_OPPONENT, AI_SCRIPT7_THEN_FOLLOW_UP, LOOP_RESUME, KIND3_ROUTINE, MODE_DISPATCH})
    end_at(a);
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_UNTIL_OPPONENT_NEAR, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  ebp_stub(FIGHTER_MORPH_BACK_TO_KIND8);
  level_word(0x0050BBDEu, 3);  // repeat limits: a word twice in the history
  level_word(0x0050BC3Eu, 3);
  level_word(0x0050BD02u, 3);
  level_word(0x0050BBF2u, 212);  // chances
  level_word(0x0050BC8Au, 281);
  level_word(0x0050BC9Eu, 291);
  level_word(0x0050BCB2u, 301);
  level_word(0x0050BD16u, 316);
  level_word(0x0050BDBAu, 400);  // ai_level_chance's table
  level_word(0x0050BCDAu, 3);
  level_word(0x0050BCEEu, 326);
  harness_plant32(STAGE_LEFT, 0);
  harness_plant32(STAGE_RIGHT, 400);  // the stage ends are 0 and 719
  harness_plant32(OPPONENT_OBJECT + 0x48, 3);
  for (uint32_t kind = 0; kind < 9; ++kind) harness_plant32(0x0050BD2Au + 4 * kind, 0);
  harness_plant32(0x0050BD2Au + 4 * 3, KIND3_ROUTINE);
  slots[4] = 0x00700400u;  // random_range(7) = 5 takes kind 4

  constexpr int NONE = -1, RANDOM = -2;
  struct Row {
    const char* what;
    uint32_t entry;
    std::vector<uint32_t> distances = {};
    std::vector<bool> draws = {};  // random_chance's answers, in order
    std::vector<uint16_t> history = {};
    int kind = NONE;  // the form taken: a kind, or RANDOM (kind 4)
    uint32_t script = 0;
    std::vector<uint32_t> per_mille = {};  // the draws made
    std::vector<uint32_t> ebp_calls = {};
    bool gated = false;
    uint32_t end = LOOP_RESUME;
    uint32_t count = 0, list = 0;  // random_jump's choice
    bool moving_toward = true;
    bool random_sign = false;  // the sign bit of random_state
    int32_t x = 300;           // the fighter's anchor x
  };
  const uint32_t A0309 = FIGHTER_ACTION_0309;
  const Row rows[] = {
      {.what = "4117CA: 115h twice", .entry = 0x004117CAu, .history = {0x115, 0x115},
       .end = RANDOM_TABLE_JUMP, .count = 4, .list = 0x0050BC06u},
      {.what = "4117CA: once, the chance hits", .entry = 0x004117CAu, .draws = {true}, .history = {0x115},
       .per_mille = {212}, .end = RANDOM_TABLE_JUMP, .count = 4, .list = 0x0050BC06u},
      {.what = "4117CA: the chance misses", .entry = 0x004117CAu, .draws = {false}, .history = {0x115},
       .per_mille = {212}},
      {.what = "411818", .entry = 0x00411818u, .kind = 2, .ebp_calls = {A0309}, .end = AI_KIND_MOVE},
      {.what = "411840", .entry = 0x00411840u, .kind = 7, .end = KIND7_BLOCK},
      {.what = "41198E", .entry = 0x0041198Eu, .end = RANDOM_TABLE_JUMP, .count = 4, .list = 0x0050BC52u},
      {.what = "41198E: 112h twice", .entry = 0x0041198Eu, .history = {0x112, 0x112}, .end = RANDOM_TABLE_JUMP,
       .count = 4, .list = 0x0050BC52u},
      {.what = "411A99: moving away", .entry = 0x00411A99u, .moving_toward = false},
      {.what = "411A99: beyond 179", .entry = 0x00411A99u, .distances = {180}, .end = AI_KIND_MOVE},
      {.what = "411A99: the chance misses", .entry = 0x00411A99u, .distances = {179}, .draws = {false},
       .per_mille = {291}},
      {.what = "411A99: the level misses", .entry = 0x00411A99u, .distances = {179}, .draws = {true, false},
       .kind = RANDOM, .script = 0x38, .per_mille = {291, 400}, .gated = true, .end = FIGHTER_PLAY_BLOCK_SCRIPT},
      {.what = "411A99: within 88", .entry = 0x00411A99u, .distances = {179, 88}, .draws = {true, true},
       .kind = 2, .per_mille = {291, 400}, .ebp_calls = {A0309}, .gated = true, .end = FIGHTER_IDLE},
      {.what = "411A99: 178 from the left end", .entry = 0x00411A99u, .distances = {179, 89},
       .draws = {true, true}, .kind = 2, .per_mille = {291, 400}, .ebp_calls = {A0309}, .gated = true,
       .end = FIGHTER_IDLE, .x = 178},
      {.what = "411A99: far from both ends", .entry = 0x00411A99u, .distances = {179, 89}, .draws = {true, true},
       .per_mille = {291, 400}, .ebp_calls = {WALK_UNTIL_OPPONENT_NEAR}, .gated = true, .end = MODE_DISPATCH},
      {.what = "411AE8: the chance misses", .entry = 0x00411AE8u, .draws = {false}, .per_mille = {281}},
      {.what = "411AE8: the level hits", .entry = 0x00411AE8u, .draws = {true, true}, .kind = 2,
       .per_mille = {281, 400}, .ebp_calls = {A0309}, .gated = true, .end = FIGHTER_IDLE},
      {.what = "411AE8: the level misses", .entry = 0x00411AE8u, .draws = {true, false}, .kind = RANDOM,
       .per_mille = {281, 400}, .gated = true, .end = AI_JUMP_AWAY},
      {.what = "411B08: beyond 89", .entry = 0x00411B08u, .distances = {90}},
      {.what = "411B08: the chance misses", .entry = 0x00411B08u, .distances = {89}, .draws = {false},
       .per_mille = {301}},
      {.what = "411B08: the level hits", .entry = 0x00411B08u, .distances = {89}, .draws = {true, true},
       .per_mille = {301, 400}, .gated = true, .end = RANDOM_TABLE_JUMP, .count = 2, .list = 0x0050BCC6u},
      {.what = "411B08: the level misses", .entry = 0x00411B08u, .distances = {89}, .draws = {true, false},
       .kind = RANDOM, .per_mille = {301, 400}, .gated = true, .end = AI_SCRIPT7_THEN_FOLLOW_UP},
      {.what = "411B42: beyond 89", .entry = 0x00411B42u, .distances = {90}},
      {.what = "411B42: the chance misses", .entry = 0x00411B42u, .distances = {89}, .draws = {false},
       .per_mille = {281}},
      {.what = "411B42: the level hits", .entry = 0x00411B42u, .distances = {89}, .draws = {true, true},
       .per_mille = {281, 400}, .gated = true, .end = RANDOM_TABLE_JUMP, .count = 3, .list = 0x0050BCCEu},
      {.what = "411B42: the level misses", .entry = 0x00411B42u, .distances = {89}, .draws = {true, false},
       .kind = RANDOM, .per_mille = {281, 400}, .gated = true, .end = AI_SCRIPT7_THEN_FOLLOW_UP},
      {.what = "411B7C: beyond 89", .entry = 0x00411B7Cu, .distances = {90}},
      {.what = "411B7C: the chance misses", .entry = 0x00411B7Cu, .distances = {89}, .draws = {false},
       .per_mille = {281}},
      {.what = "411B7C: the level hits", .entry = 0x00411B7Cu, .distances = {89}, .draws = {true, true},
       .kind = 2, .per_mille = {281, 400}, .ebp_calls = {A0309}, .gated = true, .end = FIGHTER_IDLE},
      {.what = "411B7C: the level misses", .entry = 0x00411B7Cu, .distances = {89}, .draws = {true, false},
       .kind = RANDOM, .script = 0x38, .per_mille = {281, 400}, .gated = true, .end = FIGHTER_PLAY_BLOCK_SCRIPT},
      {.what = "411BE0", .entry = 0x00411BE0u, .kind = 6, .end = FIGHTER_LEAP_SCRIPT5},
      {.what = "411BF9", .entry = 0x00411BF9u, .kind = 4, .end = FIGHTER_PLAY_BLOCK_SCRIPT},
      {.what = "411C12", .entry = 0x00411C12u, .kind = 1, .end = FIGHTER_PLAY_BLOCK_SCRIPT},
      {.what = "411C5D", .entry = 0x00411C5Du, .kind = RANDOM, .end = AI_JUMP_AWAY},
      {.what = "411C71", .entry = 0x00411C71u, .kind = RANDOM, .script = 0x38, .end = FIGHTER_PLAY_BLOCK_SCRIPT},
      {.what = "411CD8", .entry = 0x00411CD8u, .ebp_calls = {A0309}, .end = FIGHTER_IDLE},
      {.what = "411D10: 10Dh twice, far", .entry = 0x00411D10u, .distances = {186}, .history = {0x10D, 0x10D},
       .end = AI_KIND_MOVE},
      {.what = "411D10: the chance hits, far", .entry = 0x00411D10u, .distances = {186}, .draws = {true},
       .per_mille = {326}, .gated = true, .end = AI_KIND_MOVE},
      {.what = "411D10: the chance misses", .entry = 0x00411D10u, .draws = {false}, .per_mille = {326}},
      {.what = "411CEC: beyond 76", .entry = 0x00411CECu, .distances = {77}},
      {.what = "411CEC: within 76", .entry = 0x00411CECu, .distances = {76}, .end = AI_APPROACH_SECOND_STAND},
      {.what = "411D76: 108h twice, within 63", .entry = 0x00411D76u, .distances = {63}, .history = {0x108, 0x108},
       .kind = 5, .script = 0x43, .end = FIGHTER_RUSH_SCRIPT43},
      {.what = "411D76: the chance misses", .entry = 0x00411D76u, .draws = {false}, .history = {0x108},
       .per_mille = {316}},
      {.what = "411D76: heads, the opponent's kind", .entry = 0x00411D76u, .distances = {64}, .draws = {true},
       .per_mille = {316}, .end = KIND3_ROUTINE},
      {.what = "411D76: tails, within 144", .entry = 0x00411D76u, .distances = {64, 144}, .draws = {true},
       .per_mille = {316}, .end = RANDOM_TABLE_JUMP, .count = 2, .list = 0x0050BD4Eu, .random_sign = true},
      {.what = "411D76: tails, 145", .entry = 0x00411D76u, .distances = {64, 145}, .draws = {true}, .kind = RANDOM,
       .per_mille = {316}, .end = AI_LEAP_AT_OPPONENT, .random_sign = true},
      {.what = "411E27", .entry = 0x00411E27u, .kind = RANDOM, .end = AI_SCRIPT7_THEN_FOLLOW_UP},
      {.what = "411E7B", .entry = 0x00411E7Bu, .distances = {88}, .ebp_calls = {FIGHTER_MORPH_BACK_TO_KIND8},
       .end = AI_BACK_OFF_AND_DECIDE},
  };
  constexpr uint32_t LOOP_DEPTH = ME + 0x80;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    distance = 500;  // a distance read beyond the row's list shows
    distances = r.distances;
    cf_queue[RANDOM_CHANCE] = r.draws;
    cf_answer[OPPONENT_MOVING_TOWARD] = r.moving_toward;
    for (uint32_t i = 0; i < 6; ++i)
      harness_plant16(HISTORY_WORDS + 2 * i, i < r.history.size() ? r.history[i] : 0x0777);
    harness_plant32(RANDOM_STATE, r.random_sign ? 0x80000000u : 0x7FFFFFFFu);  // only the sign bit counts
    anchors[ME_OBJECT] = {r.x, 150};
    ranges = {5};
    walk_distances.clear();
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant32(SCRIPT_REG, 0x5C5C5C5Cu);
    harness_plant32(AUX_REG_5C, 0x1234u);
    harness_plant32(REACTION_RETURN, LOOP_RESUME);
    calls.clear();
    use_process(ME, ME_OBJECT);
    harness_set_reg(EBP, LOOP_DEPTH);
    ASSERT_TRUE(run(r.entry));
    EXPECT_EQ(last(), r.end);
    EXPECT_EQ(calls.back().regs[EBP], r.gated ? ME + PROCESS_DATA_STACK : LOOP_DEPTH);
    EXPECT_EQ(args(RANDOM_CHANCE), r.per_mille);
    EXPECT_TRUE(distances.empty());
    EXPECT_EQ(sequence({FIGHTER_ACTION_0309, WALK_UNTIL_OPPONENT_NEAR, FIGHTER_MORPH_BACK_TO_KIND8}), r.ebp_calls);
    if (r.end == RANDOM_TABLE_JUMP) {
      EXPECT_EQ(calls.back().regs[EAX], r.count);
      EXPECT_EQ(calls.back().regs[EBX], r.list);
    }
    if (r.kind == NONE) {
      EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
      EXPECT_EQ(mem_read32(SCRIPT_REG), 0x5C5C5C5Cu);
      EXPECT_EQ(count_calls(SCRIPT_STEP), 0);
    } else {
      const uint32_t kind = r.kind == RANDOM ? 4u : static_cast<uint32_t>(r.kind);
      EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), kind);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(kind, r.script) + 4);  // its first image shown
      EXPECT_EQ(args(RANDOM_RANGE), r.kind == RANDOM ? std::vector<uint32_t>{7} : std::vector<uint32_t>{});
      if (!r.ebp_calls.empty()) {  // the form first, then the move
        EXPECT_EQ(sequence({SCRIPT_STEP, r.ebp_calls[0]}), (std::vector<uint32_t>{SCRIPT_STEP, r.ebp_calls[0]}));
      }
    }
    if (r.end == MODE_DISPATCH) {  // away until the opponent is within 192, then decide again
      EXPECT_EQ(walk_distances, std::vector<uint32_t>{192});
    }
  }
}

TEST_F(ShapeshifterAiTest, ScreenEdgeReactionBlocksWithin107OfTheWatchedEdge) {
  cf_answer[OPPONENT_NEAR_SCREEN_EDGE] = true;
  level_word(0x0050BC16u, 1);
  level_word(0x0050BC2Au, 900);
  struct Case {
    uint32_t side;
    int32_t x;
    std::vector<bool> draws;  // the level chance, then for side 2 the 600 per mille
    uint32_t end;
    int16_t scroll = 300;  // the screen's edges at 300 and 619
  };
  const Case cases[] = {
      {1, 512, {true}, FIGHTER_PLAY_BLOCK_SCRIPT},       // 619 - 512 = 107
      {1, 511, {true}, AI_JUMP_AWAY},                    // 108
      {2, 407, {true, false}, FIGHTER_PLAY_BLOCK_SCRIPT},
      {2, 408, {true, false}, AI_JUMP_AWAY},
      {2, 310, {true, true}, AI_JUMP_AWAY},              // the draw takes the far branch
      {1, 512, {false}, 0},                              // neither repeats nor the chance: abandon
      // A view left of x 0 (a scene whose scroll limit is negative): edges at -400 and -81.
      {1, -188, {true}, FIGHTER_PLAY_BLOCK_SCRIPT, -400},
      {2, -507, {true, false}, FIGHTER_PLAY_BLOCK_SCRIPT, -400},
      // One pixel inside the left edge, one beyond the right edge: 1 from the edge.
      {2, 301, {true, false}, FIGHTER_PLAY_BLOCK_SCRIPT},
      {1, 620, {true}, FIGHTER_PLAY_BLOCK_SCRIPT},
  };
  for (const Case& c : cases) {
    harness_plant16(SCROLL_X, static_cast<uint16_t>(c.scroll));
    edge_side = c.side;
    anchors[ME_OBJECT] = {c.x, 150};
    cf_queue[RANDOM_CHANCE] = c.draws;
    harness_plant32(REACTION_RETURN, FIGHTER_HALT);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    harness_plant32(ENGINE_TEMP_4C, 0x00012345u);
    harness_plant32(ENGINE_TEMP_48, 0x0050B40Au);  // an image list left by an object's creation
    harness_plant32(ENGINE_TEMP_50, 0x00500000u);  // an anchor's y offset, 16.16
    ASSERT_TRUE(start(0x00411859u));
    if (c.end == 0) {
      EXPECT_EQ(count_calls(OBJECT_STOP), 0);
      continue;
    }
    EXPECT_EQ(last(), c.end) << c.side << " " << c.x;
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), c.side);
    EXPECT_EQ(count_calls(WAIT_UNTIL_LANDED), c.end == AI_JUMP_AWAY ? 1 : 0);
    // A random form: script 38h to block, script 0 to jump away turned toward the opponent.
    EXPECT_EQ(steps.back(), script_address(0, c.end == FIGHTER_PLAY_BLOCK_SCRIPT ? 0x38 : 0)) << c.side << " " << c.x;
    EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), c.end == AI_JUMP_AWAY ? 1 : 0);
    const std::vector<uint32_t> chances = args(RANDOM_CHANCE);
    EXPECT_EQ(std::count(chances.begin(), chances.end(), 600u), c.side == 2 ? 1 : 0);
    EXPECT_EQ(std::count(chances.begin(), chances.end(), 900u), 1);  // the level's chance
  }
  // An opponent that runs toward neither edge: abandoned at once.
  cf_answer[OPPONENT_NEAR_SCREEN_EDGE] = false;
  cf_queue[RANDOM_CHANCE] = {true};
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  EXPECT_TRUE(args(RANDOM_CHANCE).empty());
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
  std::vector<uint32_t> tick_scripts;
  stub(SCRIPT_TICK, [&] { tick_scripts.push_back(mem_read32(SCRIPT_REG)); });
  harness_plant32(SCRIPT_REG, 0x00630077u);
  steps.clear();
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(last(), KIND7_THROW_START);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 7u);
  EXPECT_EQ(steps, std::vector<uint32_t>{script_address(7, 0x10)});  // form 7's first image
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  // Facing the opponent: script 10h, a tick at a time until it is within 95.
  EXPECT_EQ(sequence({OBJECT_FACES_OPPONENT, PROCESS_SLEEP, SCRIPT_TICK}),
            (std::vector<uint32_t>{OBJECT_FACES_OPPONENT, PROCESS_SLEEP, SCRIPT_TICK, PROCESS_SLEEP}));
  EXPECT_EQ(tick_scripts, std::vector<uint32_t>{script_address(7, 0x10)});
  for (uint32_t eax : args(PROCESS_SLEEP)) EXPECT_EQ(eax & 0xFFFFu, 1u);
  // Facing away: script 0.
  cf_answer[OBJECT_FACES_OPPONENT] = false;
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_plant32(SCRIPT_REG, 0x00630077u);
  distances = {96, 95};
  tick_scripts.clear();
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(last(), KIND7_THROW_START);
  EXPECT_EQ(tick_scripts, std::vector<uint32_t>{script_address(7, 0)});
  // Twice (count + 1 = 3): the edge branch.
  harness_plant16(HISTORY_WORDS + 6, 0);
  edge_side = 1;
  anchors[ME_OBJECT] = {212, 150};
  ASSERT_TRUE(start(0x00411859u));
  EXPECT_EQ(last(), FIGHTER_PLAY_BLOCK_SCRIPT);
}

TEST_F(ShapeshifterAiTest, EdgeCheckReturnsWithin178OfAStageEndAndWalksOtherwise) {
  // The scene's limits are signed words: a stage from -50 to 311 too.
  for (const auto& [left, right_base, near_xs] :
       {std::tuple<int32_t, int32_t, std::vector<int32_t>>{-50, -8, {100, 300}},
        std::tuple<int32_t, int32_t, std::vector<int32_t>>{100, 400, {278, 541, 22}},  // the right end is 719
        std::tuple<int32_t, int32_t, std::vector<int32_t>>{-700, -400, {-150}}}) {  // a stage left of x 0, to -81
    harness_plant32(STAGE_LEFT, static_cast<uint32_t>(left));
    harness_plant32(STAGE_RIGHT, static_cast<uint32_t>(right_base));
    for (int32_t x : near_xs) {
      anchors[ME_OBJECT] = {x, 150};
      use_process(ME, ME_OBJECT);
      ASSERT_TRUE(call(SHAPESHIFTER_EDGE_CHECK)) << x;
      EXPECT_TRUE(carry()) << x;
    }
  }
  // Farther from both: the return address is dropped, the fighter walks
  // away until the opponent is within 192, then decides again. 279 and 540
  // are 179 from the ends of the stage from 100 to 719.
  harness_plant32(STAGE_LEFT, 100);
  harness_plant32(STAGE_RIGHT, 400);
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_UNTIL_OPPONENT_NEAR, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  end_at(MODE_DISPATCH);  // shapeshifter_ai's first call
  for (int32_t x : {279, 540}) {
    SCOPED_TRACE(x);
    anchors[ME_OBJECT] = {x, 150};
    walk_distances.clear();
    calls.clear();
    use_process(ME, ME_OBJECT);
    const uint32_t esp = harness_reg(ESP);
    harness_set_reg(ESP, esp - 4);
    mem_write32(esp - 4, 0x00411AA2u);  // the reaction's return address
    ASSERT_TRUE(run(SHAPESHIFTER_EDGE_CHECK));
    EXPECT_EQ(sequence({WALK_UNTIL_OPPONENT_NEAR, MODE_DISPATCH}),
              (std::vector<uint32_t>{WALK_UNTIL_OPPONENT_NEAR, MODE_DISPATCH}));
    EXPECT_EQ(args(WALK_UNTIL_OPPONENT_NEAR), std::vector<uint32_t>{0x9999u});
    EXPECT_EQ(walk_distances, std::vector<uint32_t>{192});
    EXPECT_EQ(calls.back().regs[ESP], esp - 4);  // dropped: only the call of mode_dispatch
  }
}

TEST_F(ShapeshifterAiTest, Reaction411D10ByDistance) {
  level_word(0x0050BCDAu, 9);
  level_word(0x0050BCEEu, 500);
  cf_answer[RANDOM_CHANCE] = true;
  // The walk of 76 pixels away is followed by a new decision.
  std::vector<uint32_t> walk_distances;
  ebp_stub(WALK_DISTANCE_FROM_HERE, [&] { walk_distances.push_back(mem_read32(AUX_REG_5C)); });
  end_at(MODE_DISPATCH);  // shapeshifter_ai's first call
  struct Case {
    uint32_t distance, end;
  };
  for (const Case c : {Case{186, AI_KIND_MOVE}, Case{185, MODE_DISPATCH}, Case{173, MODE_DISPATCH},
                       Case{172, AI_FIGHTER_MAIN}}) {
    distance = c.distance;
    walk_distances.clear();
    ASSERT_TRUE(start(0x00411D10u));
    EXPECT_EQ(last(), c.end) << c.distance;
    EXPECT_EQ(count_calls(OBJECT_STOP), c.end == AI_KIND_MOVE ? 1 : 0);
    if (c.end == MODE_DISPATCH) {
      EXPECT_EQ(walk_distances, std::vector<uint32_t>{76});
      EXPECT_EQ(args(WALK_DISTANCE_FROM_HERE), std::vector<uint32_t>{0x9999u});
    } else {
      EXPECT_EQ(count_calls(WALK_DISTANCE_FROM_HERE), 0);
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
    harness_plant32(SCRIPT_REG, 0x00630077u);
    steps.clear();
    ASSERT_TRUE(start(0x00411E3Bu));
    EXPECT_EQ(last(), AI_KIND_MOVE);
    if (d == 152) {
      EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 3u);
      EXPECT_EQ(steps, std::vector<uint32_t>{script_address(3, 0)});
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
    harness_plant32(AUX_REG_5C, 0x00081234u);
    harness_plant16(ME + 0x66, 0x0777);
    opponent_action(0x0321);  // a new action, without a reaction in the table
    ASSERT_TRUE(start(SHAPESHIFTER_AFTER_MORPH_BACK));
    EXPECT_EQ(last(), c.end);
    // A jump toward it first looks for a reaction: the word is taken as seen.
    EXPECT_EQ(mem_read16(ME + 0x66), c.end == WALK_UNTIL_OPPONENT_NEAR ? 0x0321u : 0x0777u);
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
