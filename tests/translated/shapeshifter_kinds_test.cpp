// Unit 13: the decision tail after a morph back, the chance of turning into
// kind 7, the kind changes and morphs, the walks and stands, the reactions,
// retreats and falls after hits, and the small tests of unit 12's reactions.
#include "tests/translated/shapeshifter_fixture.h"

namespace shapeshifter {
namespace {

// Unit 13.
constexpr uint32_t DECIDE_AGAIN = 0x00411EDDu, NEAR_OR_BACK_OFF = 0x00411EE2u,
                   AI_APPROACH_THEN_STAND = 0x00412104u, AI_APPROACH_SECOND_STAND = 0x0041213Bu,
                   AI_STAND_THEN_APPROACH = 0x00412174u, REACTION_RETREAT_TO_IDLE = 0x004123A2u,
                   FIGHTER_FALL_AND_LIE = 0x004123D4u, REACTION_SHAKE_KNOCKDOWN = 0x0041241Au,
                   REACTION_SOUND_RETREAT = 0x00412442u, SHAPESHIFTER_RANDOM_FORM = 0x004124F8u,
                   REACTION_HEAVY_KNOCKBACK = 0x00412516u, REACTION_SOUND_THEN_RETREAT = 0x0041258Eu,
                   FIGHTER_RETREAT = 0x00412593u, REACTION_RETREAT_STOP = 0x004125E0u,
                   REACTION_THROWN_UP = 0x00412614u, AI_LEVEL_CHANCE = 0x004126D2u,
                   FIGHTER_MORPH_BACK_AND_DISPATCH = 0x004126E9u;
// Other units.
constexpr uint32_t EFFECT_IMPACT_SPARKS = 0x0040F32Bu, FIGHTER_DISPATCH_BY_KIND = 0x0040F970u,
                   SOUND_RANDOM_4_FROM_0 = 0x0041882Eu, SOUND_RANDOM_2_FROM_20 = 0x00418852u,
                   PROCESS_SLEEP_FOREVER = 0x0041A121u, HIT_REACTION_SCRIPT_46_BODY = 0x0041E81Du,
                   FIGHTER_REACTION_5115E4 = 0x0041EC50u, SOUND_EFFECT_OPPONENT_KIND_A = 0x0041F39Du,
                   START_SHAKE_PROCESS = 0x0041FAC9u;

class ShapeshifterKindsTest : public ShapeshifterTest {
 protected:
  void SetUp() override {
    ShapeshifterTest::SetUp();
    harness_plant32(SCRIPT_REG, 0x00630077u);  // a script pointer left from before
    harness_plant8(ME + 0x57, 0x33);            // the byte after the hit counter
  }
  // shapeshifter_react stands aside, recorded; the chain's turn toward the
  // opponent leaves aux_reg_5c changed, as the callers expect of it.
  void watch_ticks(uint32_t aux_after_turn) {
    stub(SHAPESHIFTER_REACT);
    stub(OBJECT_CHAIN_FACE_OPPONENT, [aux_after_turn] { harness_plant32(AUX_REG_5C, aux_after_turn); });
    stub(SCRIPT_SET_DELAY, [this] { delay_scripts.push_back(mem_read32(SCRIPT_REG)); });
  }
  // Each tick of a walk, slide or stand: a one-tick sleep, the reaction
  // check, the script's tick.
  std::vector<uint32_t> tick_order() const { return sequence({PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK}); }
  static std::vector<uint32_t> ticks(int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), {PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK});
    return out;
  }
  std::vector<uint32_t> sleep_ticks() const {
    std::vector<uint32_t> out;
    for (uint32_t eax : args(PROCESS_SLEEP)) out.push_back(eax & 0xFFFFu);
    return out;
  }
  std::vector<uint32_t> delay_scripts;  // script_reg at each script_set_delay
};

TEST_F(ShapeshifterKindsTest, DecideChancePicksItsChanceAndReturnsItsCarry) {
  struct Case {
    uint16_t kind7_count;
    uint32_t input_count;
    uint32_t opponent_wins;
    uint32_t per_mille;
    bool cf;
  };
  // The level's own word of the table: 333 at level 3, other levels differ.
  for (uint32_t level = 0; level < 10; ++level) harness_plant16(0x0050BD56u + 2 * level, 330 + level);
  harness_plant32(LEVEL_INDEX, 3);
  const Case cases[] = {
      {0, 640, 0, 20, true},  {0, 641, 0, 500, false}, {0, 1, 0, 100, true},
      {0, 0x00010064u, 0, 500, false},  // a dword count: above 640 though its low word is not
      {1, 5000, 0, 100, false}, {1, 5000, 2, 333, true}, {2, 5000, 2, 20, false},
      {0x100, 5000, 2, 20, false},  // 256 changes into kind 7: the count is a word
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

TEST_F(ShapeshifterKindsTest, DecisionTailAfterAMorphBack) {
  for (uint32_t a : {SHAPESHIFTER_AI, SHAPESHIFTER_BECOME_KIND7}) end_at(a);
  struct Case {
    uint32_t entry;
    uint32_t distance;
    std::vector<uint32_t> calls;
  };
  // The next action when nearer than 76 or far; the unit's first address decides again.
  const Case direct[] = {
      {NEAR_OR_BACK_OFF, 75, {OPPONENT_DISTANCE_X, AI_KIND_MOVE}},
      {AFTER_MORPH_BACK_FAR, 200, {AI_KIND_MOVE}},
      {DECIDE_AGAIN, 200, {SHAPESHIFTER_AI}},
  };
  for (const Case& c : direct) {
    calls.clear();
    distance = c.distance;
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(c.entry));
    std::vector<uint32_t> made;
    for (const Call& k : calls) made.push_back(k.address);
    EXPECT_EQ(made, c.calls) << std::hex << c.entry;
  }

  // From 76 on, and at ai_back_off_and_decide itself: a walk away until it
  // is 128 pixels from where it started (127 is not enough), then kind 7 or
  // a new decision by the 20 per mille chance.
  harness_plant16(ME + 0x52, 2);
  const Case backing[] = {
      {NEAR_OR_BACK_OFF, 76, {SHAPESHIFTER_BECOME_KIND7}},
      {AI_BACK_OFF_AND_DECIDE, 76, {SHAPESHIFTER_AI}},
  };
  for (const Case& c : backing) {
    calls.clear();
    sleeps = 0;
    distance = c.distance;
    cf_answer[RANDOM_CHANCE] = c.calls[0] == SHAPESHIFTER_BECOME_KIND7;
    harness_plant32(ME_OBJECT + 0x08, 0x10000);
    harness_plant16(ME + 0x5C, 0x7777);
    harness_plant32(ME + 0x58, 0);
    harness_plant32(AUX_REG_5C, 0x5C5C5C5Cu);
    watch_ticks(0x00010001u);
    anchors[ME_OBJECT] = {100, 150};
    on_sleep = [this](int n) { anchors[ME_OBJECT].first = n == 1 ? -27 : -28; };
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(last(), c.calls[0]) << std::hex << c.entry;
    EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), c.entry == NEAR_OR_BACK_OFF ? 1 : 0);
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(mem_read16(ME + 0x5C), 100u);
    EXPECT_EQ(mem_read32(ME + 0x58), 0x9999u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 128u);
    EXPECT_EQ(tick_order(), ticks(2));
    EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND}),
              (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND}));
    const int32_t v = 0x10000 - 0x9999;  // left of the opponent: away is to the left
    EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), v - (v >> 3));
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{20});
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterKindsTest, RandomKindSearchSkipsEmptySlotsAndKeepsTheKindWhenNoneIsLoaded) {
  slots = {{0, 0x00700000u}, {1, 0x00710000u}};
  ranges = {6};  // kind 5 first; slots 5 and 6 are empty
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_plant32(SCRIPT_REG, 0x2E);
  harness_plant16(ME + 0x54, 0x0180);
  std::vector<uint32_t> flags_at_palette;
  stub(RESTORE_KIND_PALETTE, [&] { flags_at_palette.push_back(mem_read16(ME + 0x54)); });
  ASSERT_TRUE(call(FIGHTER_BECOME_RANDOM_KIND));
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 0u);
  // The new kind's palette forced, its first image, the chain's images on the floor.
  EXPECT_EQ(flags_at_palette, std::vector<uint32_t>{0x01A0});
  const std::vector<uint32_t> change = {RESTORE_KIND_PALETTE, SCRIPT_STEP, OBJECT_CHAIN_UPDATE_IMAGES,
                                        OBJECT_CHAIN_BOTTOM_TO_FLOOR, STORE_GROUND_Y};
  EXPECT_EQ(sequence(change), change);
  EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{5, 6, 0}));
  EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{7});
  EXPECT_EQ(steps, std::vector<uint32_t>{script_address(0, 0x2E)});

  // fighter_change_kind_random: the same search (kind 2 first, slot 4 the
  // first loaded), then the morph into the kind found at the caller's ticks.
  calls.clear();
  slots = {{4, 0x00740000u}};
  ranges = {3};
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_set_reg(EBX, 5);
  use_process(ME, ME_OBJECT);
  uint32_t script_during_run = 0;
  ebp_stub(SCRIPT_RUN, [&] { script_during_run = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(ebp_call(FIGHTER_CHANGE_KIND_RANDOM));
  EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{2, 3, 4}));
  EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{7});
  EXPECT_EQ(script_during_run, script_address(8, 4 + 7)) << "kind 8's morph into kind 4";
  EXPECT_EQ(args(SCRIPT_RUN), std::vector<uint32_t>{5});
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 4u);
  EXPECT_EQ(harness_reg(EBP), ME + PROCESS_DATA_STACK);

  // From kind 5 the search tries kind 6 before it wraps to kind 0.
  calls.clear();
  slots = {{0, 0x00700000u}, {6, 0x00760000u}};
  ranges = {6};
  harness_plant32(ME_OBJECT + 0x48, 8);
  harness_set_reg(EBX, 5);
  use_process(ME, ME_OBJECT);
  ASSERT_TRUE(ebp_call(FIGHTER_CHANGE_KIND_RANDOM));
  EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{5, 6}));
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 6u);

  // No loaded slot at all: the search is bounded, seven tries from the
  // first kind round all seven slots, then the kind stays, for both routines.
  for (uint32_t routine : {FIGHTER_BECOME_RANDOM_KIND, FIGHTER_CHANGE_KIND_RANDOM}) {
    SCOPED_TRACE(routine);
    calls.clear();
    slots.clear();
    ranges = {7};  // kind 6 first
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_set_reg(EBX, 5);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(routine == FIGHTER_BECOME_RANDOM_KIND ? call(routine) : ebp_call(routine));
    EXPECT_EQ(args(SLOT_BANK_BASE), (std::vector<uint32_t>{6, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
  }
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
  const std::vector<uint32_t> morph = {SCRIPT_RUN,
                                       FIGHTER_START_STANCE,
                                       SCRIPT_STEP,
                                       OBJECT_CHAIN_UPDATE_IMAGES,
                                       OBJECT_CHAIN_BOTTOM_TO_FLOOR,
                                       STORE_GROUND_Y,
                                       PROCESS_SLEEP};
  EXPECT_EQ(sequence(morph), morph);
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
  harness_plant8(GAME_MODE_BYTE + 1, 0x5A);
  use_process(ME, ME_OBJECT);
  harness_set_reg(EAX, 2);
  harness_set_reg(EBX, 5);  // the ticks per image, as its callers give them
  ASSERT_TRUE(ebp_call(FIGHTER_MORPH_TO_KIND));
  EXPECT_EQ(count_calls(SOUND_REQUEST_CL), 0);
  EXPECT_EQ(script_during_run, script_address(3, 2 + 7));
}

TEST_F(ShapeshifterKindsTest, MorphBackShowsThreeImagesBackwardsAndMovesOnlyKind7Down) {
  for (uint32_t old_kind : {7u, 3u}) {
    calls.clear();
    steps.clear();
    // The script lies across a 64 KiB boundary: the steps back cross it.
    const uint32_t script = old_kind == 7 ? 0x0071FFF4u : 0x0072FFF8u;
    harness_plant32(SCRIPT_TABLES + 8 * 0x400u + (old_kind + 7) * 4, script);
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
    EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 1);
    const std::vector<uint32_t> end = {RESTORE_KIND_PALETTE, OBJECT_CHAIN_BOTTOM_TO_FLOOR, STORE_GROUND_Y};
    EXPECT_EQ(sequence(end), end);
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

TEST_F(ShapeshifterKindsTest, MorphBackAndDispatchShowsScript6ThenTheWinnersRoutine) {
  end_at(FIGHTER_DISPATCH_BY_KIND);
  const uint32_t morph = script_address(8, 3 + 7);
  harness_plant32(morph + 8, 0x00630000u);
  harness_plant32(0x00630000u, 0x00631000u);
  harness_plant32(ME_OBJECT + 0x48, 3);
  harness_plant32(SCRIPT_REG, 0x00630077u);
  ASSERT_TRUE(run(FIGHTER_MORPH_BACK_AND_DISPATCH));
  EXPECT_EQ(last(), FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), 8u);
  EXPECT_EQ(steps, (std::vector<uint32_t>{morph + 16, morph + 12, morph + 8, script_address(8, 6)}));
  std::vector<uint32_t> ticks;
  for (uint32_t eax : args(PROCESS_SLEEP)) ticks.push_back(eax & 0xFFFFu);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{4, 4, 4, 8}));
  EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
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

  // A crawl of 3/1024 pixel a tick is no block: the end test decides.
  calls.clear();
  sleeps = 0;
  harness_plant32(ME_OBJECT + 0x08, 0xC0);
  harness_plant32(AUX_REG_5C, 204);
  distance = 204;
  use_process(ME, ME_OBJECT);
  harness_set_reg(EAX, 0x9999);
  ASSERT_TRUE(ebp_call(WALK_UNTIL_OPPONENT_NEAR));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 1);
}

TEST_F(ShapeshifterKindsTest, WalkVelocityIsSevenEighthsByArithmeticShift) {
  // An odd negative x speed: a logical shift or a division would differ.
  for (bool left : {false, true}) {
    left_of_opponent = left;
    const int32_t x_speed = -0x2000F;
    harness_plant32(ME_OBJECT + 0x08, static_cast<uint32_t>(x_speed));
    distances = {205, 204};  // near on the second tick's end test
    calls.clear();
    delay_scripts.clear();
    watch_ticks(0xFACEFACEu);
    harness_plant32(AUX_REG_5C, 204);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    harness_plant32(ME + 0x58, 0x12340000u);
    use_process(ME, ME_OBJECT);
    harness_set_reg(EAX, 0x9999);
    ASSERT_TRUE(ebp_call(WALK_UNTIL_OPPONENT_NEAR));
    const int32_t v = x_speed + (left ? -0x9999 : 0x9999);
    EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), v - (v >> 3)) << left;
    // Turned toward the opponent, the walk script 2 at 4 ticks an image, a
    // tick and the end test, twice.
    EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND, SCRIPT_SET_DELAY}),
              (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND, SCRIPT_SET_DELAY}));
    EXPECT_EQ(sequence({PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK, OPPONENT_DISTANCE_X}),
              (std::vector<uint32_t>{PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK, OPPONENT_DISTANCE_X,
                                     PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK, OPPONENT_DISTANCE_X}));
    EXPECT_EQ(delay_scripts, std::vector<uint32_t>{script_address(8, 2)});
    EXPECT_EQ(args(SCRIPT_SET_DELAY), std::vector<uint32_t>{4});
    EXPECT_EQ(sleep_ticks(), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(mem_read32(AUX_REG_5C), 204u);
    EXPECT_EQ(mem_read32(ME + 0x58), 0x9999u);
  }
}

TEST_F(ShapeshifterKindsTest, EndTestsAtTheDistanceAndOneBeyond) {
  harness_plant32(AUX_REG_5C, 100);
  for (uint32_t d : {100u, 101u}) {
    distance = d;
    ASSERT_TRUE(call(TEST_OPPONENT_NEAR));
    EXPECT_EQ(carry(), d == 100) << d;
  }
  harness_plant16(ME + 0x5C, 300);
  for (int32_t x : {400, 200, 399, 201, 299}) {
    harness_plant32(ENGINE_TEMP_44, 0xABCD0000u);
    anchors[ME_OBJECT] = {x, 150};
    ASSERT_TRUE(call(TEST_WALKED_DISTANCE));
    EXPECT_EQ(carry(), x == 400 || x == 200) << x;
  }
  // A start x below 0 kept as its word: the word is zero-extended, so an
  // anchor x 4 pixels left of that start lies 65540 pixels from it.
  harness_plant16(ME + 0x5C, 0xFFF0);
  anchors[ME_OBJECT] = {-20, 150};
  ASSERT_TRUE(call(TEST_WALKED_DISTANCE));
  EXPECT_TRUE(carry());
}

TEST_F(ShapeshifterKindsTest, WalkTowardReturnsStillWalkingOrStopsWhenBlocked) {
  harness_plant32(ME_OBJECT + 0x08, 0x10000);
  distances = {103, 102};
  harness_plant32(AUX_REG_5C, 102);
  harness_plant32(SCRIPT_REG, 0x00630077u);
  harness_plant32(ME + 0x58, 0x12340000u);
  watch_ticks(0x000100C8u);
  harness_set_reg(EAX, 0x6666);
  ASSERT_TRUE(ebp_call(WALK_TOWARD_UNTIL_NEAR));
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  // Left of the opponent: toward is to the right.
  const int32_t v = 0x10000 + 0x6666;
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), v - (v >> 3));
  EXPECT_EQ(mem_read32(ME + 0x58), 0x6666u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 102u);
  EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND, SCRIPT_SET_DELAY}),
            (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_TO_GROUND, SCRIPT_SET_DELAY}));
  EXPECT_EQ(delay_scripts, std::vector<uint32_t>{script_address(8, 1)});
  EXPECT_EQ(args(SCRIPT_SET_DELAY), std::vector<uint32_t>{4});
  EXPECT_EQ(tick_order(), ticks(2));
  EXPECT_EQ(sleep_ticks(), (std::vector<uint32_t>{1, 1}));

  calls.clear();
  harness_plant32(ME_OBJECT + 0x08, 0);
  use_process(ME, ME_OBJECT);
  harness_set_reg(EAX, 0x6666);  // the speed, as its callers give it
  ASSERT_TRUE(ebp_call(WALK_TOWARD_UNTIL_NEAR));
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);

  // A crawl of 3/1024 pixel a tick is no block; right of the opponent,
  // toward is to the left.
  calls.clear();
  left_of_opponent = false;
  harness_plant32(ME_OBJECT + 0x08, 0xC0);
  distances = {102};
  use_process(ME, ME_OBJECT);
  harness_set_reg(EAX, 0x6666);
  ASSERT_TRUE(ebp_call(WALK_TOWARD_UNTIL_NEAR));
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 1);
  const int32_t left_v = 0xC0 - 0x6666;
  EXPECT_EQ(static_cast<int32_t>(mem_read32(P1_WALK_VELOCITY)), left_v - (left_v >> 3));
}

TEST_F(ShapeshifterKindsTest, SlideStopsAt4CCBhAndGoesOnAt4CCCh) {
  struct Case {
    int32_t speed;
    int ticks;
  };
  for (const Case c : {Case{0x4CCB, 1}, Case{-0x4CCB, 1}, Case{0x4CCC, 2}, Case{-0x4CCD, 2}, Case{-0x33333, 2},
                       Case{-1, 1}}) {
    calls.clear();
    sleeps = 0;
    watch_ticks(0);
    harness_plant32(ME_OBJECT + 0x08, static_cast<uint32_t>(c.speed));
    on_sleep = [](int n) {
      if (n == 2) harness_plant32(ME_OBJECT + 0x08, 0);
    };
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(ebp_call(FIGHTER_SLIDE_TO_STOP));
    EXPECT_EQ(sleeps, c.ticks) << c.speed;
    EXPECT_EQ(tick_order(), ticks(c.ticks));
    EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(c.ticks, 1));
    EXPECT_EQ(count_calls(OBJECT_STOP), 1);
    if (c.ticks == 2) {
      EXPECT_EQ(static_cast<int32_t>(args(SET_WALK_VELOCITY_AWAY).at(0)), c.speed - (c.speed >> 3));
    }
  }
}

TEST_F(ShapeshifterKindsTest, StandOfOneTickStandsOneTick) {
  harness_plant32(AUX_REG_5C, 1);
  watch_ticks(0);
  ASSERT_TRUE(ebp_call(FIGHTER_STAND_TICKS));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(sequence({FIGHTER_START_STANCE, PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK}),
            (std::vector<uint32_t>{FIGHTER_START_STANCE, PROCESS_SLEEP, SHAPESHIFTER_REACT, SCRIPT_TICK}));
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{1});
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
}

TEST_F(ShapeshifterKindsTest, ApproachesAndStandsOf64TicksThenDecideAgain) {
  end_at(SHAPESHIFTER_KIND8_DECIDE);
  // The stance starts each stand; the walk script goes onto the ground first.
  constexpr uint32_t STAND = FIGHTER_START_STANCE, WALK = OBJECT_CHAIN_TO_GROUND;
  struct Case {
    uint32_t entry;
    int walk_ticks;
    int stands;
    std::vector<uint32_t> order;
  };
  const Case cases[] = {
      {AI_STAND_THEN_APPROACH, 2, 3, {STAND, WALK, STAND, STAND}},
      {AI_APPROACH_THEN_STAND, 2, 2, {WALK, STAND, STAND}},
      {AI_APPROACH_SECOND_STAND, 0, 1, {STAND}},
  };
  for (const Case& c : cases) {
    calls.clear();
    sleeps = 0;
    distances = {77, 76};  // the walk toward ends within 76 pixels, still walking
    harness_plant32(ME_OBJECT + 0x08, 0x10000);
    harness_plant32(ME + 0x58, 0);
    harness_plant32(AUX_REG_5C, 0x5C5C5C5Cu);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(c.entry, FIGHTER_HALT, 100000));
    EXPECT_EQ(last(), SHAPESHIFTER_KIND8_DECIDE) << std::hex << c.entry;
    EXPECT_EQ(sleeps, c.walk_ticks + 64 * c.stands);
    EXPECT_EQ(count_calls(SCRIPT_TICK), c.walk_ticks + 64 * c.stands);
    EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), c.walk_ticks);
    EXPECT_EQ(sequence({STAND, WALK}), c.order);
    EXPECT_EQ(count_calls(OBJECT_STOP), 0);
    EXPECT_EQ(mem_read32(ME + 0x58), c.walk_ticks ? 0x6666u : 0u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterKindsTest, AirHitOnTheGroundGoesOnAtEaxWithTheCounterUntouched) {
  // Kind 8's hook has taken its caller's return address off the stack and
  // hands the routine to go on with in EAX; what lies below on the stack
  // (here a decoy) is not a return into the reaction.
  for (uint32_t anchor_y : {147u, 153u}) {  // 3 pixels above and below the ground line
    calls.clear();
    harness_plant32(ME_OBJECT + 0x0C, 0);
    anchors[ME_OBJECT] = {100, anchor_y};
    harness_plant8(ME + 0x56, 1);
    harness_plant32(ENGINE_TEMP_4C, 0x4C4C0000u);
    use_process(ME, ME_OBJECT);
    guest_push32(AI_KIND_MOVE);
    harness_set_reg(EAX, FIGHTER_IDLE);
    ASSERT_TRUE(run(REACTION_AIR_HIT)) << anchor_y;
    EXPECT_EQ(last(), FIGHTER_IDLE) << anchor_y;
    EXPECT_EQ(count_calls(AI_KIND_MOVE), 0) << anchor_y;
    EXPECT_EQ(mem_read8(ME + 0x56), 1u) << anchor_y;
    EXPECT_EQ(count_calls(FIGHTER_ACTION_0503), 1) << anchor_y;
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 1u) << anchor_y;
  }
}

TEST_F(ShapeshifterKindsTest, AirHitInTheAirPushesTheOpponentBackFromTheSecondHit) {
  for (uint8_t counter : {0, 1, 0x7F}) {  // 7Fh: 80h after the hit, 2 or more unsigned
    calls.clear();
    harness_plant32(ME_OBJECT + 0x0C, 0xFFFF0000u);
    harness_plant8(ME + 0x56, counter);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    use_process(ME, ME_OBJECT);
    harness_set_reg(EAX, 0x00001234u);  // the value each caller hands in to be kept
    ASSERT_TRUE(run(REACTION_AIR_HIT));
    EXPECT_EQ(last(), KNOCKDOWN_FALL);
    EXPECT_EQ(mem_read8(ME + 0x56), counter + 1u);
    EXPECT_EQ(mem_read8(ME + 0x57), 0x33u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x0Fu);
    if (counter >= 1) {
      EXPECT_EQ(args(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{0x0041F80Fu});
    } else {
      EXPECT_EQ(count_calls(RESTART_OPPONENT_PROCESS), 0);
    }
  }
}

// A script run leaves the pointer past the script's end marker (third dword).
void run_past_end_marker(std::vector<uint32_t>& scripts) {
  scripts.push_back(mem_read32(SCRIPT_REG));
  mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x0C);
}

TEST_F(ShapeshifterKindsTest, RetreatsMoveAwayAt33333hWithScript13hThenIdle) {
  stub(SOUND_RANDOM_4_FROM_0);
  stub(SOUND_EFFECT_OPPONENT_KIND_A);
  std::vector<uint32_t> run_scripts, tick_scripts;
  ebp_stub(SCRIPT_RUN, [&] { run_past_end_marker(run_scripts); });
  stub(SCRIPT_TICK, [&] { tick_scripts.push_back(mem_read32(SCRIPT_REG)); });
  // The script lies across a 64 KiB boundary: the step back to its last image crosses it.
  const uint32_t script = 0x0071FFF8u;
  harness_plant32(SCRIPT_TABLES + 5 * 0x400u + 0x13 * 4, script);
  constexpr uint32_t AWAY = SET_WALK_VELOCITY_AWAY, RUN = SCRIPT_RUN;
  struct Case {
    uint32_t entry;
    std::vector<uint32_t> order;
  };
  const Case cases[] = {
      {REACTION_RETREAT_TO_IDLE, {AWAY, RUN, FIGHTER_IDLE}},
      {REACTION_SOUND_RETREAT, {SOUND_EFFECT_OPPONENT_KIND_A, AWAY, RUN, FIGHTER_IDLE}},
      {REACTION_RETREAT_STOP, {AWAY, RUN, OBJECT_STOP, FIGHTER_IDLE}},
      // The slide shows the script's last image once more and stops at once.
      {FIGHTER_RETREAT, {AWAY, RUN, PROCESS_SLEEP, SCRIPT_TICK, OBJECT_STOP, FIGHTER_IDLE}},
      {REACTION_SOUND_THEN_RETREAT,
       {SOUND_RANDOM_4_FROM_0, AWAY, RUN, PROCESS_SLEEP, SCRIPT_TICK, OBJECT_STOP, FIGHTER_IDLE}},
  };
  for (const Case& c : cases) {
    calls.clear();
    run_scripts.clear();
    tick_scripts.clear();
    harness_plant32(ME_OBJECT + 0x48, 5);
    harness_plant32(ME_OBJECT + 0x08, 0x4000);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    use_process(ME, ME_OBJECT);
    SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(sequence({SOUND_RANDOM_4_FROM_0, SOUND_EFFECT_OPPONENT_KIND_A, AWAY, RUN, PROCESS_SLEEP, SCRIPT_TICK,
                        OBJECT_STOP, FIGHTER_IDLE}),
              c.order);
    EXPECT_EQ(args(AWAY), std::vector<uint32_t>{0x33333u});
    EXPECT_EQ(args(RUN), std::vector<uint32_t>{4});
    EXPECT_EQ(run_scripts, std::vector<uint32_t>{script});
    if (count_calls(SCRIPT_TICK) != 0) {
      EXPECT_EQ(tick_scripts, std::vector<uint32_t>{script + 4});
    }
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterKindsTest, FallsAndKnockBacksPlayScript0Fh) {
  stub(SOUND_RANDOM_2_FROM_20);
  std::vector<uint32_t> shakes, run_scripts;
  stub(START_SHAKE_PROCESS, [&] {
    shakes.push_back(mem_read32(AUX_REG_5C));
    mem_write32(AUX_REG_5C, 0);
  });
  ebp_stub(SCRIPT_RUN, [&] { run_past_end_marker(run_scripts); });
  struct Fall {
    uint32_t script, gravity, temp_4c;
  };
  std::vector<Fall> falls;
  ebp_stub(OBJECT_FALL_LOOP, [&] {
    falls.push_back({mem_read32(SCRIPT_REG), mem_read32(AUX_REG_58), mem_read32(ENGINE_TEMP_4C)});
    mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x20);  // where the landing left the script
  });
  end_at(PROCESS_SLEEP_FOREVER);
  end_at(FIGHTER_REACTION_5115E4);
  // The script lies across a 64 KiB boundary: the step past the landing crosses it.
  const uint32_t script = 0x0071FFDCu;
  harness_plant32(SCRIPT_TABLES + 5 * 0x400u + 0x0F * 4, script);
  constexpr uint32_t SHAKE = START_SHAKE_PROCESS, SOUND2 = SOUND_RANDOM_2_FROM_20, RUN = SCRIPT_RUN,
                     AWAY = SET_WALK_VELOCITY_AWAY, FALL = OBJECT_FALL_LOOP;
  const std::vector<uint32_t> watched = {SOUND_EFFECT, SHAKE, PROCESS_CREATE, AWAY, OBJECT_CHAIN_TO_GROUND, FALL,
                                         RUN, SOUND2, OBJECT_STOP, PROCESS_SLEEP};
  struct Case {
    uint32_t entry;
    std::vector<uint32_t> order;
    uint32_t end;
    std::vector<uint32_t> away, runs, run_scripts;
    int shakes;
  };
  const Case cases[] = {
      {FIGHTER_FALL_AND_LIE, {RUN, SOUND2, RUN, OBJECT_STOP}, PROCESS_SLEEP_FOREVER, {}, {4, 4},
       {script, script + 0x0C}, 0},
      {REACTION_SHAKE_KNOCKDOWN, {SOUND_EFFECT, SHAKE}, KNOCKDOWN_FALL, {}, {}, {}, 1},
      {REACTION_HEAVY_KNOCKBACK,
       {SOUND_EFFECT, SHAKE, AWAY, OBJECT_CHAIN_TO_GROUND, RUN, SOUND2, OBJECT_STOP, RUN, PROCESS_SLEEP},
       FIGHTER_REACTION_5115E4, {0x4CCCCu}, {5, 5}, {script, script + 0x0C}, 1},
      {REACTION_THROWN_UP, {SHAKE, PROCESS_CREATE, SOUND_EFFECT, AWAY, FALL, SHAKE, SOUND2, RUN},
       FIGHTER_REACTION_5115E4, {0x19999u}, {4}, {script + 0x28}, 2},
  };
  for (const Case& c : cases) {
    calls.clear();
    shakes.clear();
    run_scripts.clear();
    falls.clear();
    harness_plant32(ME_OBJECT + 0x48, 5);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    harness_plant32(AUX_REG_5C, 0x5C5C);
    harness_plant32(AUX_REG_58, 0x58585858u);
    harness_plant32(ENGINE_TEMP_4C, 0x4C4C4C4Cu);
    use_process(ME, ME_OBJECT);
    SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(sequence(watched), c.order);
    EXPECT_EQ(last(), c.end);
    EXPECT_EQ(args(AWAY), c.away);
    EXPECT_EQ(args(RUN), c.runs);
    EXPECT_EQ(run_scripts, c.run_scripts);
    EXPECT_EQ(shakes, std::vector<uint32_t>(c.shakes, 0x00060006u));
    if (count_calls(SOUND_EFFECT) != 0) {
      EXPECT_EQ(args(SOUND_EFFECT), std::vector<uint32_t>{0x11});
    }
    if (c.end == KNOCKDOWN_FALL) {
      EXPECT_EQ(mem_read32(SCRIPT_REG), 0x0Fu);
    }
    if (c.entry == REACTION_HEAVY_KNOCKBACK) {
      EXPECT_EQ(args(PROCESS_SLEEP)[0] & 0xFFFFu, 32u);
    }
    if (c.entry == REACTION_THROWN_UP) {
      // Sparks after the fighter's own process, for its object.
      const Call* sparks = last_call(PROCESS_CREATE);
      EXPECT_EQ(sparks->regs[EDX], EFFECT_IMPACT_SPARKS);
      EXPECT_EQ(sparks->regs[EBX] & 0xFFFFu, 0x2003u);
      EXPECT_EQ(sparks->regs[EDI], ME_OBJECT);
      EXPECT_EQ(sparks->regs[ESI], ME);
      // Up at 9.375 pixels per tick; the ticks per image are what EAX holds
      // after the script's selection.
      const Call* fall = last_call(FALL);
      EXPECT_EQ(fall->regs[EBX], 0xFFF6A000u);
      EXPECT_EQ(fall->regs[EAX], script);
      ASSERT_EQ(falls.size(), 1u);
      EXPECT_EQ(falls[0].script, script);
      EXPECT_EQ(falls[0].gravity, 0x4B00u);
      EXPECT_EQ(falls[0].temp_4c, 0u);
    }
    EXPECT_EQ(calls.back().regs[EBP], ME + PROCESS_DATA_STACK);
  }
}

TEST_F(ShapeshifterKindsTest, RandomFormTakesKind1To5WithScript2Eh) {
  end_at(HIT_REACTION_SCRIPT_46_BODY);
  for (uint32_t drawn : {1u, 5u}) {
    calls.clear();
    steps.clear();
    ranges = {drawn};
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant32(SCRIPT_REG, 0x00630077u);
    use_process(ME, ME_OBJECT);
    ASSERT_TRUE(run(SHAPESHIFTER_RANDOM_FORM));
    EXPECT_EQ(last(), HIT_REACTION_SCRIPT_46_BODY);
    EXPECT_EQ(args(RANDOM_RANGE), std::vector<uint32_t>{5});
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), drawn);
    EXPECT_EQ(steps, std::vector<uint32_t>{script_address(drawn, 0x2E)});
    EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 1);
    EXPECT_EQ(count_calls(SLOT_BANK_BASE), 0);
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
      {0x7F, false, CHECK_NEAR_SCREEN_EDGE, 4, 0x35},  // 80h after the hit: above 2 unsigned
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
    EXPECT_EQ(mem_read8(ME + 0x57), 0x33u);
    EXPECT_EQ(mem_read32(ME_OBJECT + 0x48), c.kind);
    // A change of kind steps the new script's first image.
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(c.kind, c.script) + (c.counter >= 2 ? 4u : 0u));
    EXPECT_EQ(args(SET_WALK_VELOCITY_AWAY), std::vector<uint32_t>{0xCCCCu});
    EXPECT_EQ(args(RANDOM_CHANCE), c.counter >= 2 ? std::vector<uint32_t>{400} : std::vector<uint32_t>{});
    // The retreat script plays at 4 ticks an image; any kind is one of 0..6.
    EXPECT_EQ(args(SCRIPT_RUN), c.counter < 2 ? std::vector<uint32_t>{4} : std::vector<uint32_t>{});
    EXPECT_EQ(args(RANDOM_RANGE), c.end == CHECK_NEAR_SCREEN_EDGE ? std::vector<uint32_t>{7} : std::vector<uint32_t>{});
    EXPECT_EQ(count_calls(SLOT_BANK_BASE), 0);
  }
}

TEST_F(ShapeshifterKindsTest, ClearlyAirborneFromFourPixelsOrWithAYSpeed) {
  struct Case {
    int32_t y;
    uint32_t y_speed;
    bool cf;
  };
  harness_plant32(ME_OBJECT + 0x08, 0xFFFF0000u);  // moving left
  for (const Case c : {Case{147, 0, false}, Case{153, 0, false}, Case{149, 0, false}, Case{146, 0, true},
                       Case{154, 0, true}, Case{150, 0x8000u, true}, Case{150, 0x80u, true}}) {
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

TEST_F(ShapeshifterKindsTest, LevelChanceTakesTheLevelsWordOf50BDBAh) {
  plant_level_table(0x0050BDBAu, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  harness_plant32(LEVEL_INDEX, 3);
  for (bool cf : {true, false}) {
    calls.clear();
    cf_answer[RANDOM_CHANCE] = cf;
    ASSERT_TRUE(call(AI_LEVEL_CHANCE));
    EXPECT_EQ(args(RANDOM_CHANCE), std::vector<uint32_t>{40});
    EXPECT_EQ(carry(), cf);
  }
}

}  // namespace
}  // namespace shapeshifter
