// Unit 5's computer opponent: the decision loop as recorded calls, the stance
// pause, the answers in the air, the special move, the rush, the kind
// change, the attack sequence, the walk and the crouching attack.
#include "tests/translated/ai_fixture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fighter {
namespace {

constexpr uint32_t STANCE_PAUSE_CHANCE = 0x00509224u, AIR_ANSWER_CHANCE = 0x00509238u,
                   GROUND_ANSWER_CHANCE = 0x0050924Cu, CROUCH_UNTHROWABLE_CHANCE = 0x00509260u,
                   HISTORY_LIMIT_TABLE = 0x005094F0u,
                   SPECIAL_MOVE_ROUTINES = 0x00509504u, KIND_MOVE_AGE_TABLE = 0x00509550u,
                   THROW_DISTANCE_TABLE = 0x00509564u, RUSH_THRESHOLD_TABLE = 0x005095A0u;
constexpr uint32_t EMPTY_SCRIPT = 0x00607000u;  // a script at its end (dword 0)
constexpr uint32_t AI_CROUCH_ATTACK = 0x00408062u;

class AiLoopTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    uint32_t* r = g_cpu.regs;
    // Unit 6's services answer from the test.
    for (uint32_t a : {FIGHTER_RESET_STATE, AI_REACTION_DISPATCH, FIGHTER_START_STANCE}) stub(a);
    for (uint32_t a : {AI_GATED_CHANCE, OPPONENT_ACTION_IN_113_302_201, OPPONENT_MOVING_TOWARD})
      stub(a, [this, a] { answer(a); });
    stub(RANDOM_CHANCE_BY_LEVEL, [this, r] {
      set_eflags((materialize_eflags() & ~1u) | (chance[r[EAX]] ? 1u : 0u));
    });
    stub(OPPONENT_X_VELOCITY, [this, r] {
      r[EAX] = x_velocity;
      // The flags of a logical operation on the velocity: ZF, SF, CF = 0.
      set_eflags((materialize_eflags() & ~0xC1u) | (x_velocity == 0 ? ZF : 0u) | (x_velocity >> 31 ? SF : 0u));
    });
    stub(RANDOM_RANGE, [this, r] { r[EAX] = range_value; });
    end_at(RANDOM_TABLE_JUMP);
    cf_answer[OBJECT_FACES_OPPONENT] = true;
    distance = 50;
    plant_level_word(THROW_DISTANCE_TABLE, 0);
    plant_level_word(KIND_MOVE_AGE_TABLE, 0);
    plant_level_word(HISTORY_LIMIT_TABLE, 0);
  }
  std::vector<uint32_t> chance_tables() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == RANDOM_CHANCE_BY_LEVEL) out.push_back(c.regs[EAX]);
    return out;
  }
  std::map<uint32_t, bool> chance;
  uint32_t x_velocity = 0;
  uint32_t range_value = 1;
};

TEST_F(AiLoopTest, OnePassRunsTheDecisionsInOrder) {
  harness_set_reg(EBP, P1_PROCESS + 0x40);  // ai_fighter_main empties the data stack
  harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);
  constexpr uint32_t SPECIAL_MOVE = 0x00391300u;  // the kind has one, but the move check says no
  harness_plant32(SPECIAL_MOVE_ROUTINES, SPECIAL_MOVE);
  end_at(SPECIAL_MOVE);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  const std::vector<uint32_t> watched = {
      FIGHTER_RESET_STATE, AI_REACTION_DISPATCH, FIGHTER_START_STANCE, OBJECT_FACES_OPPONENT, MODE_DISPATCH,
      RANDOM_CHANCE_BY_LEVEL, OPPONENT_ACTION_IN_113_302_201, AI_MOVE_CHECK_DISTANCE, AI_GATED_CHANCE,
      SET_WALK_VELOCITY_TOWARD, PROCESS_SLEEP, SCRIPT_TICK, OPPONENT_DISTANCE_X, OBJECT_STOP,
      OPPONENT_IS_AIRBORNE, RANDOM_TABLE_JUMP};
  EXPECT_EQ(sequence(watched),
            (std::vector<uint32_t>{FIGHTER_RESET_STATE, AI_REACTION_DISPATCH, FIGHTER_START_STANCE,
                                   OBJECT_FACES_OPPONENT, MODE_DISPATCH, RANDOM_CHANCE_BY_LEVEL,
                                   OPPONENT_ACTION_IN_113_302_201, AI_MOVE_CHECK_DISTANCE, AI_GATED_CHANCE,
                                   // the approach: walk start, one tick, stop
                                   SET_WALK_VELOCITY_TOWARD, PROCESS_SLEEP, MODE_DISPATCH, SCRIPT_TICK,
                                   AI_REACTION_DISPATCH, OBJECT_FACES_OPPONENT, OPPONENT_DISTANCE_X, OBJECT_STOP,
                                   // the answer on the ground
                                   OPPONENT_IS_AIRBORNE, OPPONENT_ACTION_IN_113_302_201,
                                   OPPONENT_ACTION_IN_113_302_201, RANDOM_CHANCE_BY_LEVEL, RANDOM_TABLE_JUMP}));
  EXPECT_EQ(chance_tables(), (std::vector<uint32_t>{STANCE_PAUSE_CHANCE, GROUND_ANSWER_CHANCE}));
  EXPECT_EQ(last_call(RANDOM_TABLE_JUMP)->regs[EAX], 5u);
  EXPECT_EQ(last_call(RANDOM_TABLE_JUMP)->regs[EBX], 0x00509528u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x3Bu);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // The gated chance says yes: the per-kind move, before the approach.
  end_at(AI_KIND_MOVE);
  cf_answer[AI_GATED_CHANCE] = true;
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);  // the run before ended in a routine that hands nothing back
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, AI_KIND_MOVE);
  EXPECT_EQ(count_calls(SET_WALK_VELOCITY_TOWARD), 0);
  // An opponent behind the fighter: the pass turns at once, before the mode routine.
  end_at(AI_RESTART_SCRIPT16);
  cf_queue[OBJECT_FACES_OPPONENT] = {false};
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, AI_RESTART_SCRIPT16);
  EXPECT_EQ(count_calls(MODE_DISPATCH), 0);
  // The move check says yes: the kind's special move, before the gated chance.
  cf_queue.clear();
  cf_answer[AI_MOVE_CHECK_DISTANCE] = true;
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, SPECIAL_MOVE);
  EXPECT_EQ(count_calls(AI_MOVE_CHECK_DISTANCE), 1);
  EXPECT_EQ(count_calls(AI_GATED_CHANCE), 0);
}

TEST_F(AiLoopTest, GroundAnswerLeadsToTheCloseAttackOrTheSequence) {
  chance[GROUND_ANSWER_CHANCE] = true;
  harness_plant32(ENGINE_TEMP_40, 0xFFFF0000u);  // scratch holding another value
  // Grounded opponent: the close attack's sequence (budget 20, 2 ticks, 2/3, script 13h).
  halt_at(FIGHTER_STOP_AND_FACE, 0x00408287u);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  const uint32_t top = harness_reg(EBP);
  EXPECT_EQ(mem_read32(top), 0x13u);
  EXPECT_EQ(mem_read32(top + 4), 0u);
  EXPECT_EQ(mem_read32(top + 8), 3u);
  EXPECT_EQ(mem_read32(top + 12), 2u);
  EXPECT_EQ(mem_read32(top + 16), 0x00407F38u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x52), 20);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x3C), 2);
  // The close attack's own move check says yes: the kind's special move instead.
  constexpr uint32_t SPECIAL_MOVE = 0x00391300u;
  harness_plant32(SPECIAL_MOVE_ROUTINES, SPECIAL_MOVE);  // kind 0's
  end_at(SPECIAL_MOVE);
  cf_answer[AI_MOVE_CHECK_DISTANCE] = true;
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(AI_CLOSE_ATTACK));
  EXPECT_EQ(calls.back().address, SPECIAL_MOVE);
  EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 0);
}

TEST_F(AiLoopTest, StancePauseLasts33To64Ticks) {
  chance[STANCE_PAUSE_CHANCE] = true;
  halt_at(AI_MOVE_CHECK_DISTANCE, 0x00407DB5u);
  for (uint32_t r : {1u, 32u}) {
    SCOPED_TRACE(r);
    range_value = r;
    sleeps = 0;
    calls.clear();
    harness_plant16(P1_PROCESS + 0x64, 0xFF00u);
    ASSERT_TRUE(run(AI_FIGHTER_MAIN));
    EXPECT_EQ(sleeps, static_cast<int>(r + 32));
    // The fighter stops in its stance, then each tick of one: the mode, its script, the reactions.
    EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_START_STANCE, RANDOM_RANGE}),
              (std::vector<uint32_t>{FIGHTER_START_STANCE, OBJECT_STOP, FIGHTER_START_STANCE, RANDOM_RANGE}));
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
    EXPECT_EQ(count_calls(SCRIPT_TICK), static_cast<int>(r + 32));
    EXPECT_EQ(count_calls(MODE_DISPATCH), static_cast<int>(r + 33));         // and once before the pause
    EXPECT_EQ(count_calls(AI_REACTION_DISPATCH), static_cast<int>(r + 33));  // likewise
    EXPECT_EQ(count_calls(OPPONENT_ACTION_IN_113_302_201), static_cast<int>(r + 33));  // each tick, then step 7
    EXPECT_EQ(last_call(RANDOM_RANGE)->regs[EAX], 0x20u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0);
  }
  // A turn of the opponent ends the pause at once.
  end_at(AI_RESTART_SCRIPT16);
  cf_queue[OBJECT_FACES_OPPONENT] = {true, true, true, false};
  sleeps = 0;
  calls.clear();
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(calls.back().address, AI_RESTART_SCRIPT16);
}

TEST_F(AiLoopTest, AirborneOpponentAt24PixelsIsWaitedOutAt25Answered) {
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  halt_at(OBJECT_STOP, 0x00407EB8u);
  halt_at(OPPONENT_X_VELOCITY, 0x00407E40u);
  distances = {50, 24};
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, OBJECT_STOP);
  EXPECT_EQ(count_calls(OPPONENT_X_VELOCITY), 0);
  calls.clear();
  distances = {50, 25};
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, OPPONENT_X_VELOCITY);
  // A limit of 0 with no history: no chance drawn.
  EXPECT_EQ(chance_tables(), (std::vector<uint32_t>{STANCE_PAUSE_CHANCE}));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
}

TEST_F(AiLoopTest, AirAnswerChanceOnlyBelowTheHistoryLimit) {
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  halt_at(OBJECT_STOP, 0x00407EB8u);
  halt_at(OPPONENT_X_VELOCITY, 0x00407E40u);
  const uint16_t history[6] = {0x118, 0x118, 0, 0, 0x10E, 0x118};
  for (uint32_t i = 0; i < 6; ++i) harness_plant16(HISTORY_WORDS + 2 * i, history[i]);
  harness_plant32(ENGINE_TEMP_4C, 0xFFFF0000u);  // scratch dwords holding other values
  harness_plant32(ENGINE_TEMP_48, 0xFFFF0000u);
  struct Case {
    const char* name;
    int16_t limit;          // level 0's word of the limit table (level 1's is 4)
    uint16_t last_history;  // the sixth history word
    bool yes;               // the chance's answer
    uint32_t end;
    std::vector<uint32_t> chances;
  } const cases[] = {
      {"1 + 3 is not below 4: on to the velocity", 4, 0x118, false, OPPONENT_X_VELOCITY, {STANCE_PAUSE_CHANCE}},
      {"3 below 4: the chance, which says no", 4, 0, false, OBJECT_STOP, {STANCE_PAUSE_CHANCE, AIR_ANSWER_CHANCE}},
      {"3 below 4: the chance, which says yes", 4, 0, true, OPPONENT_X_VELOCITY,
       {STANCE_PAUSE_CHANCE, AIR_ANSWER_CHANCE}},
      // The compare is unsigned: a negative limit word is above any count, so the chance is drawn.
      {"a negative limit word", -1, 0, false, OBJECT_STOP, {STANCE_PAUSE_CHANCE, AIR_ANSWER_CHANCE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plant_level_table(HISTORY_LIMIT_TABLE, {c.limit, 4, 0, 0, 0, 0, 0, 0, 0, 0});  // level 0
    harness_plant16(HISTORY_WORDS + 10, c.last_history);
    chance[AIR_ANSWER_CHANCE] = c.yes;
    calls.clear();
    distances = {50, 40};
    ASSERT_TRUE(run(AI_FIGHTER_MAIN));
    EXPECT_EQ(calls.back().address, c.end);
    EXPECT_EQ(chance_tables(), c.chances);
  }
}

TEST_F(AiLoopTest, OpponentMovingAwayIsWaitedOutAtLevel4AnsweredAt5) {
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  halt_at(OBJECT_STOP, 0x00407EB8u);
  end_at(AI_KIND_MOVE);
  // Moving right or left: a negative velocity is not zero either.
  for (uint32_t velocity : {0x10000u, 0xFFFF0000u}) {
    x_velocity = velocity;
    for (uint32_t level : {4u, 5u}) {
      SCOPED_TRACE(testing::Message() << std::hex << velocity << " level " << level);
      harness_plant32(LEVEL_INDEX, level);
      calls.clear();
      use_process(P1_PROCESS, P1_OBJECT);
      distances = {50, 40};
      ASSERT_TRUE(run(AI_FIGHTER_MAIN));
      EXPECT_EQ(calls.back().address, level == 4 ? OBJECT_STOP : AI_KIND_MOVE);
      EXPECT_EQ(count_calls(OPPONENT_MOVING_TOWARD), 1);
    }
  }
}

// The wait in the stance: a tick at a time while the opponent is in the air,
// the turn (and a new start of the wait) when it is behind, a new decision
// when it has landed.
TEST_F(AiLoopTest, WaitWhileOpponentAirborneTurnsThenDecidesAgainOnLanding) {
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);  // ai_fighter_main's pass has begun
  cf_queue[OBJECT_FACES_OPPONENT] = {true, false, true};
  cf_queue[OPPONENT_IS_AIRBORNE] = {true, false};
  const uint32_t ebp = harness_reg(EBP);
  ASSERT_TRUE(run(AI_WAIT_WHILE_OPPONENT_AIRBORNE));
  const std::vector<uint32_t> tick = {PROCESS_SLEEP, SCRIPT_TICK, AI_REACTION_DISPATCH, OBJECT_FACES_OPPONENT};
  std::vector<uint32_t> want = {OBJECT_STOP, FIGHTER_START_STANCE};
  want.insert(want.end(), tick.begin(), tick.end());
  want.push_back(OPPONENT_IS_AIRBORNE);  // still up: the next tick
  want.insert(want.end(), tick.begin(), tick.end());
  want.insert(want.end(), {FIGHTER_PLAY_SCRIPT16, OBJECT_STOP, FIGHTER_START_STANCE});  // behind: turn, start again
  want.insert(want.end(), tick.begin(), tick.end());
  want.insert(want.end(), {OPPONENT_IS_AIRBORNE, FIGHTER_RESET_STATE});  // landed: a new decision
  EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_START_STANCE, PROCESS_SLEEP, SCRIPT_TICK, AI_REACTION_DISPATCH,
                      OBJECT_FACES_OPPONENT, OPPONENT_IS_AIRBORNE, FIGHTER_PLAY_SCRIPT16, FIGHTER_RESET_STATE}),
            want);
  for (const Call& c : calls) {
    if (c.address == PROCESS_SLEEP) {
      EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u);
    }
  }
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT16)->return_eip, 0x00407EF3u);
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT16)->regs[EBP], ebp);  // the turn's return left the data stack
  EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
}

// Where each answer of a pass ends: the attack sequence of script 39h (seen at
// its fighter_stop_and_face, with the frame it pushed), the straight jump, the
// crouching attack, or a new pass of ai_fighter_main.
TEST_F(AiLoopTest, AnswersEndInTheirMoves) {
  constexpr uint32_t SEQUENCE_39H = 0x00408250u, MAIN_AGAIN = AI_FIGHTER_MAIN;
  halt_at(FIGHTER_STOP_AND_FACE, 0x00408287u);
  halt_at(FIGHTER_PLAY_SCRIPT13, 0x004083DDu);
  end_at(AI_JUMP_STRAIGHT_THEN_SCRIPT6);
  stub(FIGHTER_RESET_STATE, [this] {
    if (count_calls(FIGHTER_RESET_STATE) == 2) mem_write32(g_cpu.regs[ESP], FIGHTER_HALT);  // the next pass
  });
  chance[GROUND_ANSWER_CHANCE] = true;
  struct Row {
    const char* name;
    std::vector<bool> airborne;  // step 11, then the ground answer's own test
    bool crouching;              // opponent_action_in_113_302_201 of the ground answer
    uint32_t x_velocity, random_state;
    bool toward;
    uint32_t end;
  } rows[] = {
      {"air, straight up, coin negative", {true}, false, 0, 0x80000000u, false, SEQUENCE_39H},
      {"air, straight up, coin positive", {true}, false, 0, 0x7FFFFFFFu, true, AI_JUMP_STRAIGHT_THEN_SCRIPT6},
      {"air, coming in", {true}, false, 0x10000u, 0x7FFFFFFFu, true, SEQUENCE_39H},
      {"ground, crouching", {false}, true, 0, 0x7FFFFFFFu, true, FIGHTER_PLAY_SCRIPT13},
      {"ground, up again, straight up", {false, true}, false, 0, 0x7FFFFFFFu, false, SEQUENCE_39H},
      {"ground, up again, coming in", {false, true}, false, 0xFFFF0000u, 0x7FFFFFFFu, true, SEQUENCE_39H},
      {"ground, up again, going away", {false, true}, false, 0x10000u, 0x80000000u, false, MAIN_AGAIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    cf_queue.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    cf_queue[OPPONENT_IS_AIRBORNE] = row.airborne;
    // Both rush checks see no crouch; then the ground answer's own test.
    cf_queue[OPPONENT_ACTION_IN_113_302_201] = {false, false, row.crouching};
    cf_answer[OPPONENT_MOVING_TOWARD] = row.toward;
    x_velocity = row.x_velocity;
    harness_plant32(RANDOM_STATE, row.random_state);
    ASSERT_TRUE(run(AI_FIGHTER_MAIN));
    if (row.end == SEQUENCE_39H) {
      EXPECT_EQ(calls.back().address, FIGHTER_STOP_AND_FACE);
      const uint32_t top = harness_reg(EBP);
      EXPECT_EQ(mem_read32(top), 0x39u);
      EXPECT_EQ(mem_read32(top + 8), 1u);
      EXPECT_EQ(mem_read32(top + 12), 0u);
      EXPECT_EQ(mem_read32(top + 16), 0x00407FEFu);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x3C), 3);
    } else if (row.end == MAIN_AGAIN) {
      EXPECT_EQ(count_calls(FIGHTER_RESET_STATE), 2);
      EXPECT_EQ(calls.back().address, FIGHTER_RESET_STATE);
    } else {
      EXPECT_EQ(calls.back().address, row.end);
    }
  }
}

TEST_F(AiLoopTest, SpecialMoveTableZeroGoesOnWithTheGatedChance) {
  halt_at(AI_GATED_CHANCE, 0x00407DC0u);
  harness_plant32(P1_OBJECT + 0x48, 3);
  harness_plant32(SPECIAL_MOVE_ROUTINES + 3 * 4, 0);
  harness_plant16(P1_PROCESS + 0x26, 0x7777);
  ASSERT_TRUE(run(AI_SPECIAL_MOVE_BY_KIND));
  EXPECT_EQ(calls.back().address, AI_GATED_CHANCE);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x26), 0x7777);
  // A routine: its time stamp, then the jump.
  constexpr uint32_t ROUTINE = 0x00390D40u;
  end_at(ROUTINE);
  harness_plant32(SPECIAL_MOVE_ROUTINES + 3 * 4, ROUTINE);
  harness_plant32(INPUT_DATA + 0x18, 0x00056789u);
  harness_plant16(P1_PROCESS + 0x28, 0x4321);  // the throws left, next to the stamp word
  ASSERT_TRUE(run(AI_SPECIAL_MOVE_BY_KIND));
  EXPECT_EQ(calls.back().address, ROUTINE);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x26), 0x6789);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x28), 0x4321);
}

TEST_F(AiLoopTest, RushAtTheCrouchThresholdNotOneBelow) {
  cf_answer[OPPONENT_ACTION_IN_113_302_201] = true;
  // Crouches too short for a rush: the check returns.
  struct Short {
    const char* name;
    int16_t threshold;  // every level's word
    uint16_t crouch;    // the opponent's crouch counter
  } const too_short[] = {
      {"one below the threshold", 10, 9},
      {"the whole word counts: 11 is not reached at 10", 11, 10},
      // The compare is unsigned: a threshold word of -1 (FFFFh) is never reached.
      {"a threshold word of -1", -1, 10},
      // A threshold word of 8010h is 8010h ticks, not 10h.
      {"a threshold word of 8010h at 10h", static_cast<int16_t>(0x8010), 0x10},
  };
  for (const Short& c : too_short) {
    SCOPED_TRACE(c.name);
    plant_level_word(RUSH_THRESHOLD_TABLE, c.threshold);
    harness_plant16(P2_PROCESS + 0x64, c.crouch);
    ASSERT_TRUE(call(AI_RUSH_CHECK));
    EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 0);
  }
  plant_level_table(RUSH_THRESHOLD_TABLE, {10, 10, 11, 11, 11, 11, 11, 11, 11, 11});  // level 0
  harness_plant16(P2_PROCESS + 0x64, 10);
  harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);
  halt_at(FIGHTER_STOP_AND_FACE, 0x00408287u);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(0x00407DB0u);  // the CALL's return address: dropped
  ASSERT_TRUE(run(AI_RUSH_CHECK));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x39u);
  const uint32_t top = harness_reg(EBP);
  EXPECT_EQ(mem_read32(top + 4), AI_RUSH_THROW_HOOK);
  EXPECT_EQ(mem_read32(top + 16), 0x0040824Bu);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x3C), 1);
  // The crouch counter is unsigned too: a crouch of 8000h ticks or more is long enough.
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  harness_plant16(P2_PROCESS + 0x64, 0x8000);
  const uint32_t esp_again = harness_reg(ESP);
  guest_push32(0x00407DB0u);
  ASSERT_TRUE(run(AI_RUSH_CHECK));
  EXPECT_EQ(harness_reg(ESP), esp_again);
  EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
  // A threshold word of 8010h, sign-extended by level_table_word, is reached at 8010h ticks.
  plant_level_word(RUSH_THRESHOLD_TABLE, static_cast<int16_t>(0x8010));
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  harness_plant16(P2_PROCESS + 0x64, 0x8010);
  const uint32_t esp_third = harness_reg(ESP);
  guest_push32(0x00407DB0u);
  ASSERT_TRUE(run(AI_RUSH_CHECK));
  EXPECT_EQ(harness_reg(ESP), esp_third);
  EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
}

TEST_F(AiLoopTest, KindChangeOnEveryPassAndReEntry) {
  halt_at(RANDOM_CHANCE_BY_LEVEL, 0x00407D5Fu);
  harness_plant8(KIND4_FLAG_ALLOWED, 1);
  harness_plant8(KIND4_FLAG_ALLOWED + 1, 0xFF);  // the action-7 mark beside the byte
  harness_plant16(P1_PROCESS + 0x54, 0x100);
  for (uint32_t entry : {AI_FIGHTER_MAIN, 0x00407D26u, 0x00407D2Bu}) {
    for (uint32_t state : {0x80000001u, 0x7FFFFFFFu}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << state);
      harness_plant32(RANDOM_STATE, state);
      harness_plant32(P1_OBJECT + 0x48, 0);
      ASSERT_TRUE(run(entry));
      EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), state & 0x80000000u ? 5u : 4u);
    }
  }
  // Not the kind-changing fighter, or the byte 0: the kind stays.
  struct Stays {
    const char* name;
    uint16_t flags;  // the process's flags word
    uint8_t byte;    // the byte that allows the change
  } const stays[] = {
      {"not the kind-changing fighter", 0, 1},
      {"not the kind-changing fighter, every other flag set", 0xFEFF, 1},
      {"the byte 0", 0x100, 0},
  };
  for (const Stays& c : stays) {
    SCOPED_TRACE(c.name);
    harness_plant32(RANDOM_STATE, 0x80000000u);
    harness_plant32(P1_OBJECT + 0x48, 0);
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    harness_plant8(KIND4_FLAG_ALLOWED, c.byte);
    ASSERT_TRUE(run(0x00407D2Bu));
    EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), 0u);
  }
}

// The wrappers of attack moves play their move through the data stack and
// then decide again from ai_fighter_main, except script 36h's, which goes on
// with the kind change and the rest of the pass; ai_main_again only jumps.
TEST_F(AiLoopTest, MoveWrappersAndMainAgainEndInANewDecision) {
  constexpr uint32_t AI_ATTACK_SCRIPT26H = 0x0040803Au, AI_ATTACK_SCRIPT3DH = 0x0040804Eu,
                     AI_ATTACK_SCRIPT36H = 0x004083B4u, AI_MAIN_AGAIN = 0x004081BAu;
  constexpr uint32_t FIGHTER_ATTACK_SCRIPT26H = 0x0040B218u, FIGHTER_ATTACK_SCRIPT3DH = 0x0040B269u,
                     FIGHTER_ATTACK_SCRIPT36H = 0x0040B1BFu;
  for (uint32_t a : {FIGHTER_ATTACK_SCRIPT26H, FIGHTER_ATTACK_SCRIPT3DH, FIGHTER_ATTACK_SCRIPT36H}) ebp_stub(a);
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);     // ai_fighter_main's pass has begun
  halt_at(RANDOM_CHANCE_BY_LEVEL, 0x00407D5Fu);  // the stance pause chance after the kind change
  harness_plant8(KIND4_FLAG_ALLOWED, 1);
  harness_plant32(RANDOM_STATE, 0x80000000u);
  struct Row {
    const char* name;
    uint32_t entry, move, ret;
    bool from_main;
  } rows[] = {
      {"26h", AI_ATTACK_SCRIPT26H, FIGHTER_ATTACK_SCRIPT26H, 0x00408049u, true},
      {"3Dh", AI_ATTACK_SCRIPT3DH, FIGHTER_ATTACK_SCRIPT3DH, 0x0040805Du, true},
      {"36h", AI_ATTACK_SCRIPT36H, FIGHTER_ATTACK_SCRIPT36H, 0x004083C3u, false},
      {"main again", AI_MAIN_AGAIN, 0, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EBP, P1_PROCESS + 0x9C);  // values of an earlier move left on the data stack
    harness_plant16(P1_PROCESS + 0x54, 0x0100);
    harness_plant32(ENGINE_TEMP_44, 0xFFFFFFFFu);
    harness_plant32(P1_OBJECT + 0x48, 0);
    ASSERT_TRUE(run(row.entry));
    ASSERT_FALSE(calls.empty());
    if (row.move != 0) {
      EXPECT_EQ(calls.front().address, row.move);
      EXPECT_EQ(calls.front().return_eip, row.ret);
      EXPECT_EQ(count_calls(row.move), 1);
    }
    if (row.from_main) {
      EXPECT_EQ(calls.back().address, FIGHTER_RESET_STATE);
      EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0x0100u);
      EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), 0u);  // stopped before the kind change
    } else {
      EXPECT_EQ(calls.back().address, RANDOM_CHANCE_BY_LEVEL);
      EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), 5u);
      EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + 0x9C);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0xFFFFFFFFu);
      for (uint32_t skipped : {FIGHTER_RESET_STATE, OBJECT_FACES_OPPONENT, MODE_DISPATCH})
        EXPECT_EQ(count_calls(skipped), 0) << std::hex << skipped;
    }
  }
}

TEST_F(AiLoopTest, FlagBitsSendTheFighterElsewhere) {
  end_at(AI_FLAG_40_ROUTINE);
  end_at(AI_FLAG_80_ROUTINE);
  harness_plant16(P1_PROCESS + 0x54, 0xC1);
  harness_plant16(P1_PROCESS + 0x56, 0x5A5A);  // the word after it is not part of the value
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, AI_FLAG_40_ROUTINE);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0xC1u);
  // The first run ended in a routine that never returns: the fighter's
  // process and object come back as ai_fighter_main's callers give them.
  use_process(P1_PROCESS, P1_OBJECT);
  harness_plant16(P1_PROCESS + 0x54, 0x81);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, AI_FLAG_80_ROUTINE);
  // Bits 6 and 7 clear, every other bit set: the decision loop.
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);
  use_process(P1_PROCESS, P1_OBJECT);
  harness_plant16(P1_PROCESS + 0x54, 0xFF3F);
  ASSERT_TRUE(run(AI_FIGHTER_MAIN));
  EXPECT_EQ(calls.back().address, FIGHTER_RESET_STATE);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0xFF3Fu);
}

TEST_F(AiLoopTest, InitProcessSetsTheCountersFromTheLevelTables) {
  harness_plant32(LEVEL_INDEX, 2);
  plant_level_table(0x00509578u, {1, 2, 7, 4, 5, 6, 7, 8, 9, 10});
  plant_level_table(0x0050958Cu, {1, 2, -3, 4, 5, 6, 7, 8, 9, 10});
  harness_plant16(P1_PROCESS + 0x54, 0x8103);
  harness_plant16(P1_PROCESS + 0x26, 0x1111);
  harness_plant16(P1_PROCESS + 0x2A, 0x2222);
  harness_plant16(P1_PROCESS + 0x6A, 0x1234);
  ASSERT_TRUE(call(AI_INIT_PROCESS));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x8102);  // bit 0 alone cleared
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x28), 7);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x68), 0xFFFD);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x6A), 0x1234) << "+68h is a word";
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x26), 0);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x2A), 0);
  EXPECT_EQ(count_calls(FIGHTER_RESET_STATE), 1);
  // ai_fighter_start: the set-up, then ai_fighter_main from its start (flags word
  // stored, data stack emptied) up to the first call of its loop.
  calls.clear();
  harness_plant16(P1_PROCESS + 0x54, 0x0105);
  harness_plant16(P1_PROCESS + 0x28, 0);
  harness_plant32(ENGINE_TEMP_44, 0xFFFFFFFFu);
  harness_set_reg(EBP, P1_PROCESS + 0x40);
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);
  ASSERT_TRUE(run(AI_FIGHTER_START));
  EXPECT_EQ(count_calls(FIGHTER_RESET_STATE), 2);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x28), 7);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0x0104u);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
}

// ---- ai_attack_sequence ----------------------------------------------------------

class AiAttackTest : public AiLoopTest {
 protected:
  void SetUp() override {
    AiLoopTest::SetUp();
    harness_plant32(ENGINE_TEMP_40, 2);
    harness_set_reg(ECX, 3);
    harness_plant32(ENGINE_TEMP_44, 0);
    harness_plant32(SCRIPT_REG, 0x13);
  }
  std::vector<uint32_t> descriptors() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == KIND_ATTACK_DESCRIPTOR) out.push_back(c.regs[EAX]);
    return out;
  }
  bool sequence_run(uint32_t budget, uint32_t ticks) {
    harness_set_reg(EAX, budget);
    harness_set_reg(EBX, ticks);
    return ebp_call(AI_ATTACK_SEQUENCE);
  }
};

TEST_F(AiAttackTest, BudgetOfOneGivesOneSwingAndScriptPlusTwo) {
  cf_answer[ATTACK_CHECK_HIT] = true;
  uint32_t swing_script = 0;
  ebp_stub(SCRIPT_RUN_THEN_CLEAR_ACTION, [&swing_script] { swing_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(sequence_run(1, 4));
  EXPECT_EQ(swing_script, script_address(0, 0x13));  // the script number handed in, of the fighter's kind
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  EXPECT_EQ(last_call(SCRIPT_RUN_THEN_CLEAR_ACTION)->regs[EBX], 0x102u);
  EXPECT_EQ(descriptors(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(count_calls(SCRIPT_RUN), 1);
}

TEST_F(AiAttackTest, ClosingScriptFollowsTheLastSwingsDescriptor) {
  struct Case {
    uint32_t budget;
    std::vector<bool> hits;
    std::vector<uint32_t> descriptors;
    uint32_t script;
    int sleeps;
  } cases[] = {
      {1, {true}, {2}, 0x15, 0},
      {5, {false}, {2}, 0x15, 0},
      {5, {true, false}, {2, 3}, 0x14, 1},
      {2, {true, true}, {2, 3}, 0x14, 1},
      {5, {true, true, false}, {2, 3, 2}, 0x15, 2},
      {0, {true, true, true, true, true, false}, {2, 3, 2, 3, 2, 3}, 0x14, 5},  // budget 0 swings on
      {0x101, {true, true, false}, {2, 3, 2}, 0x15, 2},  // the budget is a word: 257 goes down to 255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.budget << " " << c.hits.size());
    calls.clear();
    sleeps = 0;
    cf_queue[ATTACK_CHECK_HIT] = c.hits;
    // The closing script is selected from script_reg: observe it at script_run.
    uint32_t closing = 0;
    harness_stub(SCRIPT_RUN, [this, &closing] {
      closing = mem_read32(SCRIPT_REG);
      uint32_t* r = g_cpu.regs;
      const uint32_t ret = mem_read32(r[EBP]);
      r[EBP] += 4;
      guest_push32(ret);
      calls.push_back({SCRIPT_RUN, ret, {}});
    });
    harness_plant32(SCRIPT_REG, 0x13);
    ASSERT_TRUE(sequence_run(c.budget, 6));
    EXPECT_EQ(descriptors(), c.descriptors);
    EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), static_cast<int>(c.descriptors.size()));
    for (const Call& swing : calls)
      if (swing.address == SCRIPT_RUN_THEN_CLEAR_ACTION) {
        EXPECT_EQ(swing.regs[EAX], 3u);
        EXPECT_EQ(swing.regs[EBX], 0x102u);
      }
    EXPECT_EQ(closing, script_address(0, c.script));
    EXPECT_EQ(sleeps, c.sleeps);
    if (c.sleeps > 0) {
      EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 6u);
    }
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x52),
              static_cast<uint16_t>(c.budget - static_cast<uint32_t>(c.descriptors.size()) +
                                    (c.hits.back() ? 0 : 1)));
  }
}

TEST_F(AiAttackTest, SavedValuesComeBack) {
  cf_answer[ATTACK_CHECK_HIT] = false;
  harness_plant32(ENGINE_TEMP_40, 0x11);
  harness_set_reg(ECX, 0x22);
  harness_plant32(ENGINE_TEMP_44, AI_RUSH_THROW_HOOK);
  distance = 61;  // the hook returns
  harness_plant32(SCRIPT_REG, 0x39);
  harness_set_reg(EBP, P1_PROCESS + 0x9C);
  // Other processes use the engine temps while the swing plays.
  ebp_stub(SCRIPT_RUN_THEN_CLEAR_ACTION, [] {
    harness_plant32(ENGINE_TEMP_40, 0xFFFFFFFFu);
    harness_plant32(ENGINE_TEMP_44, 0xFFFFFFFFu);
  });
  ASSERT_TRUE(sequence_run(3, 1));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 0x11u);
  EXPECT_EQ(harness_reg(EDX), 0x11u);
  EXPECT_EQ(harness_reg(ECX), 0x22u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), AI_RUSH_THROW_HOOK);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x39u);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + 0x9C);
  EXPECT_EQ(descriptors(), (std::vector<uint32_t>{0x11}));
}

TEST_F(AiAttackTest, RushHookLeavesForTheThrowWithAnEmptyDataStack) {
  end_at(AI_THROW);
  cf_answer[ATTACK_CHECK_HIT] = true;
  harness_plant32(ENGINE_TEMP_44, AI_RUSH_THROW_HOOK);
  // Far (61) on the first swing: the hook returns and the hit test runs; near (60) next.
  distances = {61, 60};
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(sequence_run(20, 1));
  EXPECT_EQ(calls.back().address, AI_THROW);
  EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  EXPECT_EQ(calls.back().regs[ESP], esp);
  EXPECT_EQ(descriptors(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(count_calls(OPPONENT_IS_BLOCKING), 2);
  // A blocking opponent is never thrown. The first sequence ended in ai_throw,
  // which hands nothing back: the second gets its process and arguments anew.
  use_process(P1_PROCESS, P1_OBJECT);
  harness_set_reg(ECX, 3);
  harness_plant32(SCRIPT_REG, 0x13);
  calls.clear();
  distances = {};
  distance = 10;
  cf_answer[OPPONENT_IS_BLOCKING] = true;
  cf_queue[ATTACK_CHECK_HIT] = {true, false};
  ASSERT_TRUE(sequence_run(20, 1));
  EXPECT_EQ(count_calls(AI_THROW), 0);
}

// The rush, carried through: the dropped return address of the check, the
// walk to 57 pixels, the sequence (budget 20, one tick, 2/3, script 13h) with
// the throw hook before each hit test, then a new decision.
TEST_F(AiAttackTest, RushWalksInSwingsWithTheHookThenDecidesAgain) {
  end_at(AI_THROW);
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);  // ai_fighter_main's pass has begun
  cf_answer[OPPONENT_ACTION_IN_113_302_201] = true;
  plant_level_word(RUSH_THRESHOLD_TABLE, 10);
  harness_plant16(P2_PROCESS + 0x64, 0x0100);  // a long crouch: the counter is a word
  cf_answer[OPPONENT_IS_BLOCKING] = true;  // the hook returns at once
  cf_queue[ATTACK_CHECK_HIT] = {true, true, false};
  distance = 57;
  harness_plant32(ENGINE_TEMP_40, 0x00617F77u);  // an address left there: the rush sets the dword in full
  harness_plant32(ENGINE_TEMP_44, 0xFFFFFFFFu);
  harness_plant32(SCRIPT_REG, 0x66u);
  harness_plant16(P1_PROCESS + 0x54, 0x0A02);
  harness_set_reg(EBP, P1_PROCESS + 0x9C);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(0x00407DB0u);  // the CALL's return address: dropped
  ASSERT_TRUE(run(AI_RUSH_CHECK));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x39u);
  EXPECT_EQ(count_calls(SET_WALK_VELOCITY_TOWARD), 1);
  EXPECT_EQ(descriptors(), (std::vector<uint32_t>{2, 3, 2}));
  EXPECT_EQ(sequence({OPPONENT_IS_BLOCKING, ATTACK_CHECK_HIT}),
            (std::vector<uint32_t>{OPPONENT_IS_BLOCKING, ATTACK_CHECK_HIT, OPPONENT_IS_BLOCKING, ATTACK_CHECK_HIT,
                                   OPPONENT_IS_BLOCKING, ATTACK_CHECK_HIT}));
  EXPECT_EQ(count_calls(AI_THROW), 0);
  EXPECT_EQ(sleeps, 1 + 2);  // the walk's tick, then one tick after each hit
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 1u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x52), 18);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x13u);  // the sequence's saved arguments came back
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 2u);
  EXPECT_EQ(calls.back().address, FIGHTER_RESET_STATE);
  EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0x0A02u);  // ai_fighter_main's copy of the flags word
}

// The preset forms hand the sequence their budget (the level's word or a
// fixed one), pause, descriptors, no hook and script, and go on where each
// says: a new decision, or the back-off after its chance. One hit, then a miss.
TEST_F(AiAttackTest, PresetsHandTheSequenceTheirArgumentsAndGoOn) {
  constexpr uint32_t BUDGET_TABLE = 0x0050953Cu, AI_ATTACK_SEQUENCE_39H_BACK_OFF = 0x00407F6Du,
                     AI_ATTACK_SEQUENCE_13H_LEVEL = 0x00407FF4u;
  plant_level_table(BUDGET_TABLE, {7, 7, 9, 9, 9, 9, 9, 9, 9, 9});  // level 0
  halt_at(FIGHTER_RESET_STATE, 0x00407D11u);  // ai_fighter_main's pass has begun
  end_at(AI_BACK_OFF_AFTER_CHANCE);
  struct Frame {
    uint32_t script, hook, second, first, ret;
    uint16_t budget, ticks;
  } frame{};
  stub(FIGHTER_STOP_AND_FACE, [&frame] {
    const uint32_t top = g_cpu.regs[EBP];
    frame = {mem_read32(top),          mem_read32(top + 4),  mem_read32(top + 8),
             mem_read32(top + 12),     mem_read32(top + 16), mem_read16(g_cpu.regs[ESI] + 0x52),
             mem_read16(g_cpu.regs[ESI] + 0x3C)};
  });
  uint32_t closing = 0;
  ebp_stub(SCRIPT_RUN, [&closing] { closing = mem_read32(SCRIPT_REG); });
  struct Row {
    const char* name;
    uint32_t entry;
    uint16_t budget, ticks;
    uint32_t first, second, script, ret;
    bool decides_again;
  } rows[] = {
      {"39h level", AI_ATTACK_SEQUENCE_39H_LEVEL, 7, 3, 0, 1, 0x39, 0x00407FEFu, true},
      {"13h level", AI_ATTACK_SEQUENCE_13H_LEVEL, 7, 1, 2, 3, 0x13, 0x00408035u, true},
      {"39h back off", AI_ATTACK_SEQUENCE_39H_BACK_OFF, 2, 3, 0, 1, 0x39, 0x00407FA9u, false},
      {"close attack", AI_CLOSE_ATTACK, 20, 2, 2, 3, 0x13, 0x00407F38u, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    sleeps = 0;
    frame = {};
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant16(P1_PROCESS + 0x50, 0x5050);
    harness_plant16(P1_PROCESS + 0x52, 0xA5A5);
    harness_plant16(P1_PROCESS + 0x54, 0x0A02);
    harness_plant16(P1_PROCESS + 0x3C, 0xC3C3);
    harness_plant16(P1_PROCESS + 0x3E, 0x3E3E);
    harness_plant32(ENGINE_TEMP_44, 0xFFFFFFFFu);
    harness_plant32(ENGINE_TEMP_40, 0x00617FE0u);  // what the process last left there, set in full
    harness_plant32(SCRIPT_REG, 0x00617FF0u);
    cf_queue[ATTACK_CHECK_HIT] = {true, false};
    ASSERT_TRUE(run(row.entry));
    EXPECT_EQ(frame.script, row.script);
    EXPECT_EQ(frame.hook, 0u);
    EXPECT_EQ(frame.second, row.second);
    EXPECT_EQ(frame.first, row.first);
    EXPECT_EQ(frame.ret, row.ret);
    EXPECT_EQ(frame.budget, row.budget);
    EXPECT_EQ(frame.ticks, row.ticks);
    EXPECT_EQ(descriptors(), (std::vector<uint32_t>{row.first, row.second}));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, row.ticks);
    EXPECT_EQ(closing, script_address(0, row.script + 1));  // the miss was the second swing
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x52), row.budget - 1);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x50), 0x5050);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x3E), 0x3E3E);
    if (row.decides_again) {
      EXPECT_EQ(calls.back().address, FIGHTER_RESET_STATE);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0x0A02u);  // ai_fighter_main's copy of the flags
    } else {
      EXPECT_EQ(calls.back().address, AI_BACK_OFF_AFTER_CHANCE);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0u);  // the sequence's saved hook
    }
    EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  }
}

// ---- ai_walk_to_distance -------------------------------------------------------------

TEST_F(AiLoopTest, WalkSpendsOneTickWhenAlreadyClose) {
  harness_plant32(AUX_REG_5C, 59);
  distance = 59;
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x305);
  EXPECT_EQ(last_call(SET_WALK_VELOCITY_TOWARD)->regs[EAX], 0x20000u);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // The fast walk of the kind-changing fighter.
  harness_plant16(P1_PROCESS + 0x54, 0x100);
  harness_plant8(KIND4_FLAG_ALLOWED, 1);
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(last_call(SET_WALK_VELOCITY_TOWARD)->regs[EAX], 0x33333u);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 3u);
  // One pixel beyond the stop distance: one tick more.
  sleeps = 0;
  distances = {60, 59};
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(sleeps, 2);
  // An opponent behind the fighter ends the walk with the turn, unstopped.
  end_at(AI_RESTART_SCRIPT16);
  cf_queue[OBJECT_FACES_OPPONENT] = {false};
  calls.clear();
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(calls.back().address, AI_RESTART_SCRIPT16);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
}

// The start of a forward walk: script 1 (51h for kind 5) of the fighter's
// kind, then 4 ticks per image at 2 pixels per tick, or the fast walk (3
// ticks, 3.2 pixels) of the kind-changing fighter when byte 00544485h is 1.
TEST_F(AiLoopTest, StartWalkForwardPicksScriptDelayAndSpeed) {
  constexpr uint32_t FIGHTER_START_WALK_FORWARD = 0x0040811Au;
  harness_plant8(KIND4_FLAG_ALLOWED + 1, 0xFF);  // the action-7 mark beside the byte
  struct Case {
    uint32_t kind;
    uint16_t flags;
    uint8_t byte;
    uint32_t script, delay, velocity;
  } cases[] = {
      {3, 0x0000, 1, 1, 4, 0x20000u},     {5, 0x0000, 1, 0x51, 4, 0x20000u},
      {5, 0x0100, 1, 0x51, 3, 0x33333u},  {4, 0x0100, 1, 1, 3, 0x33333u},
      {4, 0x0100, 2, 1, 4, 0x20000u},     {4, 0x00FF, 1, 1, 4, 0x20000u},
      {4, 0xFEFF, 1, 1, 4, 0x20000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.flags << " " << int{c.byte});
    calls.clear();
    harness_plant32(P1_OBJECT + 0x48, c.kind);
    cf_answer[OBJECT_KIND_IS] = c.kind == 5;
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    harness_plant8(KIND4_FLAG_ALLOWED, c.byte);
    harness_plant32(SCRIPT_REG, 0x0BADBAD0u);
    ASSERT_TRUE(call(FIGHTER_START_WALK_FORWARD));
    EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 5u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(c.kind, c.script));
    EXPECT_EQ(sequence({SCRIPT_SET_DELAY, SET_WALK_VELOCITY_TOWARD}),
              (std::vector<uint32_t>{SCRIPT_SET_DELAY, SET_WALK_VELOCITY_TOWARD}));
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], c.delay);
    EXPECT_EQ(last_call(SET_WALK_VELOCITY_TOWARD)->regs[EAX], c.velocity);
  }
}

TEST_F(AiLoopTest, WalkPerKindCheckOnlyFromTheApproachAt102OrMore) {
  end_at(AI_KIND_MOVE);
  halt_at(OPPONENT_IS_AIRBORNE, 0x00407DE4u);
  cf_answer[AI_GATED_CHANCE] = true;
  cf_answer[RANDOM_CHANCE] = true;
  plant_level_table(KIND_MOVE_AGE_TABLE, {5, 5, 200, 200, 200, 200, 200, 200, 200, 200});  // level 0
  harness_plant32(MOVE_INPUT_SNAPSHOT, 990);  // age 10
  harness_plant32(AUX_REG_5C, 59);
  struct Case {
    uint32_t ret;
    uint32_t first_distance;
    bool kind_move;
  } cases[] = {{0x00407DDFu, 102, true}, {0x00407DDFu, 101, false}, {FIGHTER_HALT, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_distance);
    calls.clear();
    distances = {c.first_distance, 50};
    use_process(P1_PROCESS, P1_OBJECT);  // a run before may have ended in ai_kind_move, which hands nothing back
    harness_set_reg(EBP, P1_PROCESS + PROCESS_DATA_STACK - 4);
    mem_write32(harness_reg(EBP), c.ret);
    ASSERT_TRUE(run(AI_WALK_TO_DISTANCE));
    EXPECT_EQ(count_calls(AI_KIND_MOVE), c.kind_move ? 1 : 0);
    EXPECT_EQ(count_calls(AI_GATED_CHANCE), c.kind_move ? 1 : 0);
    if (c.kind_move) {
      EXPECT_EQ(last_call(RANDOM_CHANCE)->regs[EAX], 0x1Eu);
    }
  }
  // An age below the level's word: no check. An age equal to the word passes;
  // the age is an unsigned difference, so a snapshot ahead of the count (a
  // wrapped age) passes too. The count is a full dword: 4 across 64K is still 4.
  // A word of 0 turns the check off, whatever the age; a negative word is
  // sign-extended and compared unsigned: -1 is passed by an age of FFFFFFFFh alone.
  struct Age {
    uint32_t count, snapshot;
    int checks;
    int16_t word = 5;
  } ages[] = {{1000, 996, 0}, {1000, 995, 1}, {1000, 1001, 1}, {0x00020002u, 0x0001FFFEu, 0},
              {0x00030001u, 0x00010000u, 1},  // an age of 20001h, not 1
              {1000, 0, 0, 0},  {1000, 1001, 1, -1}, {1000, 1002, 0, -1}};
  for (const Age& a : ages) {
    SCOPED_TRACE(testing::Message() << a.snapshot << " word " << a.word);
    plant_level_table(KIND_MOVE_AGE_TABLE, {a.word, 5, 200, 200, 200, 200, 200, 200, 200, 200});  // level 0
    const int checks = a.checks;
    harness_plant32(INPUT_DATA + 0x18, a.count);
    harness_plant32(MOVE_INPUT_SNAPSHOT, a.snapshot);
    calls.clear();
    distances = {150, 50};
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EBP, P1_PROCESS + PROCESS_DATA_STACK - 4);
    mem_write32(harness_reg(EBP), 0x00407DDFu);
    ASSERT_TRUE(run(AI_WALK_TO_DISTANCE));
    EXPECT_EQ(count_calls(AI_GATED_CHANCE), checks);
  }
  // Either chance saying no: no per-kind move, the walk goes on to its stop distance.
  plant_level_table(KIND_MOVE_AGE_TABLE, {5, 5, 200, 200, 200, 200, 200, 200, 200, 200});  // level 0
  harness_plant32(INPUT_DATA + 0x18, 1000);
  harness_plant32(MOVE_INPUT_SNAPSHOT, 990);
  for (bool gated : {false, true}) {
    SCOPED_TRACE(gated);
    cf_answer[AI_GATED_CHANCE] = gated;
    cf_answer[RANDOM_CHANCE] = false;
    calls.clear();
    distances = {150, 50};
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EBP, P1_PROCESS + PROCESS_DATA_STACK - 4);
    mem_write32(harness_reg(EBP), 0x00407DDFu);
    ASSERT_TRUE(run(AI_WALK_TO_DISTANCE));
    EXPECT_EQ(count_calls(AI_GATED_CHANCE), 1);
    EXPECT_EQ(count_calls(RANDOM_CHANCE), gated ? 1 : 0);
    EXPECT_EQ(count_calls(AI_KIND_MOVE), 0);
    EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  }
}

TEST_F(AiLoopTest, ThrowDistanceZeroSkipsTheThrowChecks) {
  harness_plant32(AUX_REG_5C, 59);
  distances = {100, 80, 50};
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(sleeps, 3);
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 0);
  plant_level_table(THROW_DISTANCE_TABLE, {30, 30, 0, 0, 0, 0, 0, 0, 0, 0});  // level 0
  harness_plant32(ENGINE_TEMP_50, 0xFFFFFFFFu);
  distances = {100, 80, 50};
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 3);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 30u);
  // A negative word is not zero: the throw is checked too.
  plant_level_table(THROW_DISTANCE_TABLE, {-1, 30, 0, 0, 0, 0, 0, 0, 0, 0});
  calls.clear();
  distances = {100, 80, 50};
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 3);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0xFFFFFFFFu);
  // A throw check that says yes leaves the walk for the throw.
  end_at(AI_THROW);
  cf_answer[AI_THROW_CHECK] = true;
  calls.clear();
  distances = {100, 50};
  ASSERT_TRUE(ebp_call(AI_WALK_TO_DISTANCE));
  EXPECT_EQ(calls.back().address, AI_THROW);
  EXPECT_EQ(count_calls(OPPONENT_DISTANCE_X), 0);
}

// ---- ai_crouch_attack_sequence ---------------------------------------------------------

class AiCrouchTest : public AiLoopTest {
 protected:
  void SetUp() override {
    AiLoopTest::SetUp();
    harness_plant32(EMPTY_SCRIPT, 0);
    ebp_stub(FIGHTER_PLAY_SCRIPT13, [this] {
      ++attacks;
      bit13_during = (mem_read16(P1_OBJECT + 0x1C) & 0x2000u) != 0;
      harness_plant32(SCRIPT_REG, EMPTY_SCRIPT);
      answer(FIGHTER_PLAY_SCRIPT13);
      if (attacks == halt_on_attack) mem_write32(g_cpu.regs[ESP], FIGHTER_HALT);
    });
  }
  int attacks = 0;
  int halt_on_attack = 0;
  bool bit13_during = false;
};

TEST_F(AiCrouchTest, WaitsEightTicksAfterAMissSixteenAfterAHit) {
  halt_at(OPPONENT_DISTANCE_X, 0x0040841Cu);
  // ai_crouch_attack is the entry of the same sequence that guest data names.
  for (uint32_t entry : {AI_CROUCH_ATTACK_SEQUENCE, AI_CROUCH_ATTACK})
    for (bool hit : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::hex << entry << " " << hit);
      cf_answer[FIGHTER_PLAY_SCRIPT13] = hit;
      sleeps = 0;
      attacks = 0;
      bit13_during = false;
      use_process(P1_PROCESS, P1_OBJECT);
      harness_plant16(P1_OBJECT + 0x1C, 0x0001);
      ASSERT_TRUE(run(entry));
      EXPECT_EQ(attacks, 1);
      EXPECT_EQ(sleeps, hit ? 16 : 8);
      EXPECT_TRUE(bit13_during);
      EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x0001);
    }
}

// Neither closer nor beyond 102 for the whole wait: the fighter stands up with
// script 8 and action 301h and then decides again (through ai_resume_main).
TEST_F(AiCrouchTest, StandsUpWhenTheWaitRunsOutThenDecidesAgain) {
  end_at(AI_FIGHTER_MAIN);
  distance = 80;
  range_value = 5;  // 5 + 10h = 21 ticks of waiting
  harness_plant16(P1_PROCESS + 0x40, 0xAAAA);
  harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);  // the counters are set in full
  stub(AI_TRY_THROW);
  // The distance uses aux_reg_58 as scratch.
  stub(OPPONENT_DISTANCE_X, [this] {
    g_cpu.regs[ECX] = distance;
    harness_plant32(AUX_REG_58, 0xFFFFFFFFu);
  });
  ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
  EXPECT_EQ(attacks, 1);
  // The wait, the rest of the script, the waiting and the stand-up, tick by tick.
  std::vector<uint32_t> expected;
  auto ticks = [&expected](int n, std::vector<uint32_t> tick) {
    for (int i = 0; i < n; ++i) expected.insert(expected.end(), tick.begin(), tick.end());
  };
  ticks(8, {PROCESS_SLEEP, AI_REACTION_DISPATCH, AI_TRY_THROW});
  expected.insert(expected.end(), {OPPONENT_DISTANCE_X, SCRIPT_SET_DELAY});
  ticks(1, {PROCESS_SLEEP, SCRIPT_TICK, AI_REACTION_DISPATCH, AI_TRY_THROW, OPPONENT_IS_AIRBORNE});
  expected.push_back(RANDOM_RANGE);
  ticks(21, {PROCESS_SLEEP, AI_TRY_THROW, OBJECT_CHAIN_FACE_OPPONENT, AI_REACTION_DISPATCH, OPPONENT_DISTANCE_X,
             OPPONENT_IS_AIRBORNE});
  expected.push_back(SCRIPT_SET_DELAY);
  ticks(1, {PROCESS_SLEEP, AI_REACTION_DISPATCH, SCRIPT_TICK});
  EXPECT_EQ(sequence({PROCESS_SLEEP, AI_REACTION_DISPATCH, AI_TRY_THROW, SCRIPT_TICK, OPPONENT_IS_AIRBORNE,
                      OBJECT_CHAIN_FACE_OPPONENT, OPPONENT_DISTANCE_X, SCRIPT_SET_DELAY, RANDOM_RANGE}),
            expected);
  std::vector<uint32_t> delays;
  for (const Call& c : calls) {
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
    if (c.address == SCRIPT_SET_DELAY) delays.push_back(c.regs[EAX] & 0xFFFFu);
  }
  EXPECT_EQ(delays, (std::vector<uint32_t>{3, 2}));
  EXPECT_EQ(last_call(RANDOM_RANGE)->regs[EAX], 0x20u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 21);
  EXPECT_EQ(sleeps, 8 + 1 + 21 + 1);  // the wait, the script's end, the waiting, the stand-up
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x301);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 150);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 2u);
  EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
  EXPECT_EQ(count_calls(AI_SCRIPT8_ACTION_301H), 0);
  // An opponent in the air while the script runs out (the first test) or
  // while the fighter waits (the second): the stand-up routine at once.
  end_at(AI_STAND_UP);
  for (int airborne_at : {1, 2}) {
    SCOPED_TRACE(airborne_at);
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    cf_queue[OPPONENT_IS_AIRBORNE] = airborne_at == 1 ? std::vector<bool>{true} : std::vector<bool>{false, true};
    ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
    EXPECT_EQ(calls.back().address, AI_STAND_UP);
    EXPECT_EQ(count_calls(OPPONENT_IS_AIRBORNE), airborne_at);
    EXPECT_EQ(count_calls(RANDOM_RANGE), airborne_at - 1);
  }
}

// The level's chance after the wait makes the fighter unthrowable again
// while the script runs out, and bit 13 stays set when the sequence has ended.
TEST_F(AiCrouchTest, UnthrowableChanceSetsBit13AgainUntilTheEnd) {
  end_at(AI_FIGHTER_MAIN);
  distance = 80;
  std::vector<bool> bit13_at_ticks;
  stub(SCRIPT_TICK, [&bit13_at_ticks] { bit13_at_ticks.push_back((mem_read16(P1_OBJECT + 0x1C) & 0x2000u) != 0); });
  for (bool unthrowable : {false, true}) {
    SCOPED_TRACE(unthrowable);
    calls.clear();
    bit13_at_ticks.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    chance[CROUCH_UNTHROWABLE_CHANCE] = unthrowable;
    harness_plant16(P1_OBJECT + 0x1C, unthrowable ? 0x8000 : 0x4001);  // only bit 13 is set or cleared
    harness_plant16(P1_OBJECT + 0x1E, 0xDFFF);  // the word after it is not the flags word
    ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
    EXPECT_EQ(chance_tables(), (std::vector<uint32_t>{CROUCH_UNTHROWABLE_CHANCE}));
    EXPECT_EQ(bit13_at_ticks, (std::vector<bool>{unthrowable, unthrowable}));  // the run-out, the stand-up
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), unthrowable ? 0xA000 : 0x4001);
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1E), 0xDFFF);
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
  }
}

// The rest of the attack's script and the stand-up script each run while the
// next script dword is not 0; an image at an address with a low word of 0 is
// an image like any other.
TEST_F(AiCrouchTest, ScriptsRunOnWhileTheNextDwordIsNotZero) {
  constexpr uint32_t ATTACK_REST = 0x00607100u;
  const uint32_t stand_up = script_address(0, 8);
  for (uint32_t i = 0; i < 3; ++i) harness_plant32(ATTACK_REST + 4 * i, i < 2 ? 0x00010000u : 0);
  for (uint32_t i = 0; i < 4; ++i) harness_plant32(stand_up + 4 * i, i < 3 ? 0x00020000u : 0);
  ebp_stub(FIGHTER_PLAY_SCRIPT13, [this] {
    ++attacks;
    harness_plant32(SCRIPT_REG, ATTACK_REST);
    answer(FIGHTER_PLAY_SCRIPT13);
  });
  stub(SCRIPT_TICK, [] { harness_plant32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4); });
  end_at(AI_FIGHTER_MAIN);
  distance = 80;
  ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 2 + 3);
  EXPECT_EQ(mem_read32(SCRIPT_REG), stand_up + 12);
  EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
}

TEST_F(AiCrouchTest, RepeatsWhileTheOpponentComesCloserAndLeavesBeyond102) {
  end_at(AI_SCRIPT8_ACTION_301H);
  halt_on_attack = 2;
  distance = 80;         // no closer on the later ticks
  distances = {80, 79};  // after the wait, then on the first tick of step 7: one pixel closer
  ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
  EXPECT_EQ(attacks, 2);
  // Farther than 102: script 8 with action 301h.
  attacks = 0;
  halt_on_attack = 0;
  calls.clear();
  distances = {80, 80, 103};
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(calls.back().address, AI_SCRIPT8_ACTION_301H);
  EXPECT_EQ(mem_read32(AUX_REG_58), 80u);
  // Exactly 102 is not farther: the wait goes on, and a closer opponent is attacked again.
  attacks = 0;
  halt_on_attack = 2;
  calls.clear();
  distances = {80, 80, 102, 79};
  use_process(P1_PROCESS, P1_OBJECT);  // the run before ended in ai_script8_action_301h, which hands nothing back
  ASSERT_TRUE(run(AI_CROUCH_ATTACK_SEQUENCE));
  EXPECT_EQ(attacks, 2);
  EXPECT_EQ(count_calls(AI_SCRIPT8_ACTION_301H), 0);
}

}  // namespace
}  // namespace fighter

namespace fighter {
namespace {

TEST_F(AiTest, ScriptRunWithReactionsPlaysToTheEndThenReturns) {
  constexpr uint32_t RUN_WITH_REACTIONS = 0x004078E0u, SCRIPT = 0x00607200u;
  for (uint32_t i = 0; i < 5; ++i) harness_plant32(SCRIPT + 4 * i, i < 4 ? 0x00010000u : 0);  // image dwords, then the end
  harness_plant32(SCRIPT_REG, SCRIPT);
  stub(SCRIPT_TICK, [] { harness_plant32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4); });
  harness_plant16(P1_PROCESS + 0x66, 0x0123);
  harness_plant16(P2_PROCESS + 0x40, 0x0123);  // already acted on: the cleared +66h re-arms
  harness_plant16(P1_PROCESS + 0x68, 0x1234);  // the counter beside it
  harness_set_reg(EAX, 2);
  const uint32_t ebp = harness_reg(EBP);
  ASSERT_TRUE(ebp_call(RUN_WITH_REACTIONS));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x68), 0x1234) << "+66h is a word";
  EXPECT_EQ(sleeps, 4);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 2u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), FIGHTER_HALT);  // the return address moved out of the data stack
  EXPECT_EQ(harness_reg(EBP), ebp);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0123);  // the dispatcher saw the word again
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
  {
    // With a reaction for the word, the re-armed dispatcher takes the process over.
    constexpr uint32_t SECOND_TABLE = 0x00607400u, REACTION = 0x00391200u;
    harness_plant32(REACTION_TABLE + 0x01 * 4, SECOND_TABLE);
    harness_plant32(SECOND_TABLE + 0x00 * 4, REACTION);
    end_at(REACTION);
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant16(P1_PROCESS + 0x66, 0x0100);  // a low byte of 0: the whole word is cleared
    harness_plant16(P2_PROCESS + 0x40, 0x0100);
    harness_plant32(SCRIPT_REG, SCRIPT);
    harness_set_reg(EAX, 2);
    ASSERT_TRUE(ebp_call(RUN_WITH_REACTIONS));
    EXPECT_EQ(calls.back().address, REACTION);
    harness_plant32(REACTION_TABLE + 0x01 * 4, 0);
  }

  // ai_4078e0_then_idle: the same run at 4 ticks per image, then fighter_idle.
  constexpr uint32_t AI_4078E0_THEN_IDLE = 0x00409886u;
  end_at(FIGHTER_IDLE);
  calls.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  harness_plant32(SCRIPT_REG, SCRIPT + 8);  // two images left
  harness_set_reg(EAX, 0x00770002u);
  ASSERT_TRUE(run(AI_4078E0_THEN_IDLE));
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 4u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x0040989Au);
  EXPECT_EQ(calls.back().address, FIGHTER_IDLE);
  EXPECT_EQ(calls.back().regs[EBP], ebp);
  EXPECT_EQ(calls.back().regs[ESI], P1_PROCESS);
}

TEST_F(AiTest, Script7Action201hSkipsTheScriptWhenCrouchBlockingAndThrowsOrStands) {
  constexpr uint32_t SCRIPT7_ACTION_201H = 0x0040962Bu, CROUCH_BLOCK = 0x0040A249u;
  ebp_stub(CROUCH_BLOCK);
  uint32_t script_at_run = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&script_at_run] { script_at_run = mem_read32(SCRIPT_REG); });
  end_at(AI_FIGHTER_MAIN);
  end_at(0x004078E0u);  // ai_script_run_with_reactions: where script 8 plays
  struct Case {
    uint16_t action;
    int16_t throw_distance;
    bool throw_check;
    bool throws;
  } cases[] = {{0x302, 0, true, false}, {0x303, 20, false, false}, {0x303, 20, true, true},
               {0x303, -1, true, true}};  // a negative word is a distance too
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    harness_plant16(P1_PROCESS + 0x40, c.action);
    plant_level_word(0x00509564u, c.throw_distance);
    cf_answer[AI_THROW_CHECK] = c.throw_check;
    use_process(P1_PROCESS, P1_OBJECT);  // the case before ended in a stub that kept neither
    // The opponent's attack (1xxh: its whole high byte is 01h) lasts three
    // ticks: the fighter waits it out; 8103h is no attack 1xxh.
    harness_plant16(P2_PROCESS + 0x40, 0x0185);
    on_sleep = [](int n) {
      if (n == 3) harness_plant16(P2_PROCESS + 0x40, 0x8103);
    };
    sleeps = 0;
    calls.clear();
    ASSERT_TRUE(run(SCRIPT7_ACTION_201H));
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_ACTION), c.action == 0x302 ? 0 : 1);
    if (c.action != 0x302) {  // script 7 at 2 ticks per image, action 201h, facing the opponent
      const std::vector<uint32_t> moves = sequence({OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_RUN_WITH_ACTION});
      ASSERT_GE(moves.size(), 3u);
      EXPECT_EQ(moves[1], OBJECT_CHAIN_FACE_OPPONENT);
      EXPECT_EQ(script_at_run, script_address(0, 7));
      EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 2u);
      EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x201u);
    }
    EXPECT_EQ(count_calls(CROUCH_BLOCK), 1);
    EXPECT_EQ(count_calls(AI_THROW_CHECK), c.throw_distance != 0 ? 1 : 0);
    EXPECT_EQ(count_calls(FIGHTER_THROW_BODY), c.throws ? 1 : 0);
    if (!c.throws) {
      EXPECT_EQ(calls.back().address, 0x004078E0u);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x301);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
    }
  }
}

}  // namespace
}  // namespace fighter
