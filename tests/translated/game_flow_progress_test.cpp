// The progress after a match (unit 9) and the choice of what comes next
// (units 9 and 10): stage and counters, the hidden match's test, the level
// after wins and losses, the opponent ladder, the demo match set-up and the
// final-opponent sequence.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t LADDER = 0x00606000u;
constexpr uint32_t LADDER_ROW = 0x00606100u;  // the human player's ladder row
constexpr uint32_t PAIR_ROW = 0x00606200u;    // the human player's pair row

class ProgressTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    options[0] = 1;
    options[1] = 3;  // difficulty 2
    harness_plant16(0x0050A2C6u, 1000);  // score-table period for option 0 = 1
  }
  static void plant_difficulty_byte(uint32_t table, int8_t value) {
    for (uint32_t d = 0; d < 5; ++d) harness_plant8(table + d, static_cast<uint8_t>(d == 2 ? value : 99));
  }
  // Runs next_opponent_pick as a call; false when its run ended elsewhere.
  bool pick() {
    guest_push32(CALLER_RETURN);
    return run(NEXT_OPPONENT_PICK);
  }
  // CF as the caller finds it at its return address.
  bool returned_carry() const {
    EXPECT_EQ(calls.back().address, CALLER_RETURN);
    return (calls.back().eflags & CF) != 0;
  }
};

TEST_F(ProgressTest, StageWrapsAfterFiveAndAfterTheSpecialStages) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 1);
  const uint8_t want[] = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
  for (uint8_t stage = 0; stage < 10; ++stage) {
    harness_plant8(STAGE_NUMBER, stage);
    harness_plant8(STAGE_NUMBER + 1, 2);  // the game mode beside it: fighting
    harness_plant8(STAGE4_COUNTDOWN, 3);
    ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
    EXPECT_EQ(mem_read8(STAGE_NUMBER), want[stage]) << int(stage);
  }
}

TEST_F(ProgressTest, CountersMoveOnAfterEveryMatch) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 0x101);
  harness_plant8(ROUND_WINNER, 1);
  harness_plant8(STAGE_NUMBER, 3);
  harness_plant8(STAGE4_COUNTDOWN, 0);
  harness_plant8(EVENT_COUNTDOWN, 2);
  harness_plant8(BONUS_COUNTDOWN, 0);
  harness_plant32(MATCH_NUMBER, 0x0001FFFFu);  // a whole dword: the carry out of its low word counts
  harness_plant32(MATCH_ROUND_COUNT, 3);
  harness_plant32(P1_FLAWLESS, 0x02010201u);
  harness_plant8(SPECIAL_MATCH, 1);
  harness_plant8(ROUND_WINNER + 1, 0xFF);   // no fighter waits
  harness_plant8(SPECIAL_MATCH + 1, 7);     // the action-7 mark
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read8(SPECIAL_MATCH + 1), 7);
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 4);
  EXPECT_EQ(mem_read8(STAGE4_COUNTDOWN), 10);  // the new stage is 4
  EXPECT_EQ(mem_read8(EVENT_COUNTDOWN), 1);
  EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 0xFF);
  EXPECT_EQ(mem_read32(MATCH_NUMBER), 0x00020000u);
  EXPECT_EQ(mem_read32(MATCH_ROUND_COUNT), 0u);
  EXPECT_EQ(mem_read32(P2_RECORD), 0x102u);  // the beaten side's state byte
  EXPECT_EQ(mem_read32(P1_RECORD), 1u);
  EXPECT_EQ(mem_read32(P1_FLAWLESS), 0u);
  EXPECT_EQ(mem_read8(SPECIAL_MATCH), 0);
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3001, 0x3003}));
  EXPECT_EQ(counters[9], 1u);
  // A countdown that runs keeps the stage-4 reset back.
  harness_plant8(STAGE_NUMBER, 3);
  harness_plant8(STAGE4_COUNTDOWN, 6);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read8(STAGE4_COUNTDOWN), 5);
  // Player 1 alone won: the ladder moves on and the level follows the win.
  plant_difficulty_byte(0x0050A2B2u, 2);
  harness_plant32(P2_RECORD, 0);
  harness_plant32(LADDER_STEP, 0);
  harness_plant32(WIN_STREAK, 0);
  harness_plant32(LEVEL_INDEX, 3);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(LADDER_STEP), 1u);
  EXPECT_EQ(mem_read32(WIN_STREAK), 1u);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 5u);
  // The bytes beside the ones it sets or counts down stay; a countdown at 0
  // stays there whatever the byte beside it holds.
  harness_plant8(STAGE_NUMBER, 1);
  harness_plant8(STAGE_NUMBER + 1, 3);  // the game state
  harness_plant8(EVENT_COUNTDOWN, 0);
  harness_plant8(EVENT_COUNTDOWN + 1, 1);  // the screen clear before drawing
  harness_plant8(STAGE4_COUNTDOWN, 3);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 2);
  EXPECT_EQ(mem_read8(STAGE_NUMBER + 1), 3);
  EXPECT_EQ(mem_read8(EVENT_COUNTDOWN), 0);
  EXPECT_EQ(mem_read8(EVENT_COUNTDOWN + 1), 1);
  EXPECT_EQ(mem_read8(STAGE4_COUNTDOWN), 2);
  harness_plant8(EVENT_COUNTDOWN, 3);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read8(STAGE4_COUNTDOWN), 1);
  EXPECT_EQ(mem_read8(EVENT_COUNTDOWN), 2);  // beside the stage-4 countdown
  EXPECT_EQ(mem_read8(EVENT_COUNTDOWN + 1), 1);
  // Player 2 won: player 1's state byte becomes 2.
  harness_plant32(P1_RECORD, 0x301);
  harness_plant32(P2_RECORD, 1);
  harness_plant8(ROUND_WINNER, 2);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(P1_RECORD), 0x302u);
  EXPECT_EQ(mem_read32(P2_RECORD), 1u);
  // A stage-4 countdown at 0 stays there when the new stage is not 4.
  harness_plant8(STAGE_NUMBER, 1);
  harness_plant8(STAGE4_COUNTDOWN, 0);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 2);
  EXPECT_EQ(mem_read8(STAGE4_COUNTDOWN), 0);
}

TEST_F(ProgressTest, HiddenMatchOnlyWithAllSixConditions) {
  auto plant = [](int broken) {
    harness_plant32(P1_RECORD, broken == 0 ? 1 : 1);
    harness_plant32(P2_RECORD, broken == 0 ? 1 : 0);  // 0: both players in the game
    harness_plant8(STAGE_NUMBER, broken == 1 ? 3 : 4);
    harness_plant8(STAGE4_COUNTDOWN, broken == 2 ? 9 : 10);
    harness_plant8(HIDDEN_MATCH_BLOCK, broken == 3 ? 1 : 0);
    harness_plant8(ROUND_WINNER, 1);
    harness_plant8(P1_FLAWLESS, broken == 4 ? 1 : 2);
    harness_plant8(P2_FLAWLESS, 2);
    harness_plant8(FINISH_FLAG, broken == 5 ? 0 : 2);
    // The bytes beside those tested hold what a fight leaves in them: the game
    // state, the event countdown, the low-health side, no waiting fighter, the
    // round wins and fight_enabled.
    harness_plant8(STAGE_NUMBER + 1, 3);
    harness_plant8(STAGE4_COUNTDOWN + 1, 2);
    harness_plant8(HIDDEN_MATCH_BLOCK + 1, 1);
    harness_plant8(ROUND_WINNER + 1, 0xFF);
    harness_plant8(P1_FLAWLESS + 1, 2);
    harness_plant8(P2_FLAWLESS + 1, 1);
    harness_plant8(FINISH_FLAG + 1, 1);
  };
  for (int broken = -1; broken < 6; ++broken) {
    plant(broken);
    ASSERT_TRUE(call(SPECIAL_MATCH_TEST));
    EXPECT_EQ(carry(), broken < 0) << broken;
  }
  // The mark read is the round winner's.
  plant(-1);
  harness_plant8(ROUND_WINNER, 2);
  harness_plant8(P2_FLAWLESS, 1);
  ASSERT_TRUE(call(SPECIAL_MATCH_TEST));
  EXPECT_FALSE(carry());
  plant(-1);
  harness_plant8(ROUND_WINNER, 2);
  harness_plant8(P1_FLAWLESS, 1);
  ASSERT_TRUE(call(SPECIAL_MATCH_TEST));
  EXPECT_TRUE(carry());
}

TEST_F(ProgressTest, DueHiddenMatchLeavesForTheFinalOpponent) {
  end_at(FINAL_OPPONENT_SEQUENCE);
  harness_plant32(P1_RECORD, 1);
  harness_plant8(ROUND_WINNER, 1);
  harness_plant8(STAGE_NUMBER, 3);
  harness_plant8(STAGE4_COUNTDOWN, 0);
  harness_plant8(P1_FLAWLESS, 2);
  harness_plant8(FINISH_FLAG, 1);
  guest_push32(CALLER_RETURN);
  ASSERT_TRUE(run(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(calls.back().address, FINAL_OPPONENT_SEQUENCE);
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 2);  // not cleared on this way
}

TEST_F(ProgressTest, ScoreTableIsRestoredAtThePeriod) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 1);
  harness_plant16(0x0050A2C8u, 3);  // period for option 0 = 2
  options[0] = 2;
  counters[22] = 1;
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(counters[22], 2u);
  EXPECT_EQ(count(LOAD_SETUP_TABLE), 0);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(count(LOAD_SETUP_TABLE), 1);
  EXPECT_EQ(counters[22], 0u);
  // Option 0 = 0 counts as 1.
  options[0] = 0;
  counters[22] = 999;
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(count(LOAD_SETUP_TABLE), 2);
  counters[22] = 4;  // 5 reaches option 2's period (3) but not option 1's (1000)
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(count(LOAD_SETUP_TABLE), 2);
  EXPECT_EQ(counters[22], 5u);
  counters[22] = 500;  // 501 is beyond the period's low byte (E8h) but below 1000
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(count(LOAD_SETUP_TABLE), 2);
  EXPECT_EQ(counters[22], 501u);
}

TEST_F(ProgressTest, KindStatisticsCountWinsAndLosses) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 1);
  harness_plant32(P1_KIND, 7);
  harness_plant32(P2_KIND, 8);
  harness_plant8(ROUND_WINNER, 1);
  harness_plant8(ROUND_WINNER + 1, 0xFF);  // no fighter waits
  harness_plant32(0x00524B44u, 0xFFFFFFFFu);  // a kind of -1 left in the counter's number
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 1u);
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 0u);
  EXPECT_EQ(counters[25], 1u);
  harness_plant8(ROUND_WINNER, 2);
  harness_plant32(0x00524B44u, 0xFFFFFFFFu);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 1u);
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 1u);
  EXPECT_EQ(counters[26], 1u);
  // Kind 8 without kind 7: only kind 8's fights count.
  harness_plant32(P1_KIND, 3);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 2u);
  EXPECT_EQ(counters[25], 1u);
  EXPECT_EQ(counters[26], 1u);
  // Player 2's kind 7 against kind 3, player 2 winning: its fights count.
  harness_plant32(P1_KIND, 3);
  harness_plant32(P2_KIND, 7);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 2u);
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 2u);
  EXPECT_EQ(counters[25], 2u);
  harness_plant32(KIND7_FIGHTS, 1);
  // Kind 7 for player 1 alone, which lost: counter 26.
  harness_plant32(P1_KIND, 7);
  harness_plant32(P2_KIND, 3);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(counters[26], 2u);
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 1u);
  // The counts are whole dwords: a win carries out of the low word.
  harness_plant32(KIND7_FIGHTS, 0x0001FFFFu);
  harness_plant32(KIND8_FIGHTS, 0x0001FFFFu);
  harness_plant32(P2_KIND, 8);
  harness_plant8(ROUND_WINNER, 1);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 0x00020000u);
  harness_plant8(ROUND_WINNER, 2);
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 0x00020000u);
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 0x00020000u);
  // Neither kind 7: neither counter 25 nor 26, whatever carry the real
  // compare leaves (kind 3 is below 7).
  harness_unstub(COMPARE_EAX_EDX);
  harness_plant32(P1_KIND, 8);
  harness_plant32(P2_KIND, 3);
  const uint32_t won = counters[25], lost = counters[26];
  ASSERT_TRUE(call(PROGRESS_AFTER_MATCH));
  EXPECT_EQ(counters[25], won);
  EXPECT_EQ(counters[26], lost);
}

TEST_F(ProgressTest, LevelFollowsTheSinglePlayersWinsAndLosses) {
  plant_difficulty_byte(0x0050A2B2u, 2);   // after a human win
  plant_difficulty_byte(0x0050A2B7u, -3);  // after a computer win
  plant_difficulty_byte(0x0050A2BCu, 4);   // floor beyond ladder step 7
  plant_difficulty_byte(0x0050A2C1u, 6);   // floor after a streak above 2
  harness_plant32(P1_RECORD, 1);
  struct Case {
    uint8_t winner;
    int32_t streak;
    uint32_t level, step;
    int32_t want_streak;
    uint32_t want_level;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 3, 0, 1, 5},
                                         {1, 1, 8, 0, 2, 9},    // clamped at 9
                                         {1, 1, 1, 0, 2, 3},    // streak 2: no floor yet
                                         {1, 2, 1, 0, 3, 6},    // streak 3: floor 6
                                         {1, -5, 1, 0, -4, 3},  // a negative streak is below 2
                                         {1, -1, 1, 0, 0, 3},   // back up to 0 in full
                                         {2, -2, 5, 0, -3, 2},  // down from a negative streak
                                         {1, 5, 8, 0, 6, 9},    // floor below the level
                                         {2, 0, 1, 7, -1, 0},   // clamped at 0
                                         {2, 0, 1, 8, -1, 4},   // beyond step 7: floor 4
                                         {2, 0, 6, 8, -1, 4},   // raised to the floor from one below
                                         {1, 2, 5, 0, 3, 7},    // the streak floor one below: kept
                                         {2, 3, 9, 9, 2, 6}}) {
    SCOPED_TRACE(::testing::Message() << int(c.winner) << " " << c.streak << " " << c.level << " " << c.step);
    harness_plant8(ROUND_WINNER, c.winner);
    harness_plant32(WIN_STREAK, static_cast<uint32_t>(c.streak));
    harness_plant32(LEVEL_INDEX, c.level);
    harness_plant32(LADDER_STEP, c.step);
    ASSERT_TRUE(call(LEVEL_ADJUST_AFTER_MATCH));
    EXPECT_EQ(static_cast<int32_t>(mem_read32(WIN_STREAK)), c.want_streak);
    EXPECT_EQ(mem_read32(LEVEL_INDEX), c.want_level);
  }
  // Two players: nothing moves, also when the winner's game has ended.
  for (uint32_t s2 : {1u, 2u}) {
    harness_plant32(P2_RECORD, s2);
    harness_plant32(WIN_STREAK, 0);
    harness_plant32(LEVEL_INDEX, 4);
    ASSERT_TRUE(call(LEVEL_ADJUST_AFTER_MATCH));
    EXPECT_EQ(mem_read32(WIN_STREAK), 0u) << s2;
    EXPECT_EQ(mem_read32(LEVEL_INDEX), 4u) << s2;
  }
  // Player 2 plays alone and wins: a human win.
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P2_RECORD, 1);
  harness_plant8(ROUND_WINNER, 2);
  harness_plant32(WIN_STREAK, 0);
  harness_plant32(LEVEL_INDEX, 3);
  ASSERT_TRUE(call(LEVEL_ADJUST_AFTER_MATCH));
  EXPECT_EQ(mem_read32(WIN_STREAK), 1u);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 5u);
}

// ladder_advance: only a match won by the single human player moves the
// ladder on (a dword step, here across a byte boundary).
TEST_F(ProgressTest, LadderStepMovesOnlyAfterTheSinglePlayersWin) {
  constexpr uint32_t LADDER_ADVANCE = 0x0040DD32u;
  struct Case {
    uint32_t s1, s2;
    uint8_t winner;
    uint32_t want_step;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 1, 0x100},
                                         {1, 0, 2, 0xFF},
                                         {0, 3, 2, 0x100},  // any non-zero state plays
                                         {0, 1, 1, 0xFF},
                                         {1, 1, 1, 0xFF},   // both players: no ladder
                                         {1, 1, 2, 0xFF},
                                         {0, 0, 1, 0xFF}}) {  // nobody
    SCOPED_TRACE(::testing::Message() << c.s1 << c.s2 << " " << int(c.winner));
    harness_plant32(P1_RECORD, c.s1);
    harness_plant32(P2_RECORD, c.s2);
    harness_plant8(ROUND_WINNER, c.winner);
    harness_plant32(LADDER_STEP, 0xFF);
    harness_plant32(LADDER_TABLE, LADDER);
    harness_set_reg(EAX, c.winner);  // what players_in_game leaves in EAX when nobody plays
    ASSERT_TRUE(call(LADDER_ADVANCE));
    EXPECT_EQ(mem_read32(LADDER_STEP), c.want_step);
    EXPECT_EQ(mem_read32(LADDER_TABLE), LADDER);
  }
}

TEST_F(ProgressTest, LadderBytesDecideTheNextOpponent) {
  harness_plant32(P1_RECORD, 1);  // player 1 plays alone
  harness_plant32(P1_KIND, 2);
  harness_plant32(ENGINE_TEMP_50, 0x00617FECu);  // set in full to the kind
  harness_plant32(0x0050A35Fu + 4 * 2, LADDER_ROW);
  harness_plant32(0x0050A3CFu + 4 * 2, PAIR_ROW);
  for (uint32_t i = 0; i < 16; ++i) {
    harness_plant8(LADDER_ROW + i, static_cast<uint8_t>(0x40 + i));
    harness_plant8(PAIR_ROW + 2 * i, static_cast<uint8_t>(0x50 + i));
    harness_plant8(PAIR_ROW + 2 * i + 1, static_cast<uint8_t>(0x60 + i));
  }
  struct Case {
    int8_t byte;
    uint32_t want_kind;     // player 2's kind afterwards
    uint8_t want_next;      // next_fighter_kind
    bool cf;
  };
  for (const Case& c : std::vector<Case>{{0, 0x40, 0xFF, false},
                                         {14, 0x4E, 0xFF, false},
                                         {16, 0x50, 0x60, false},
                                         {127, 0x5F, 0x6F, false},
                                         {-1, 0xFFFFFFFFu, 0xFF, true},
                                         {-2, 0xFFFFFFFFu, 0xFF, true},
                                         {-128, 0xFFFFFFFFu, 0xFF, true}}) {
    SCOPED_TRACE(int(c.byte));
    calls.clear();
    harness_plant32(P2_KIND, 0xFFFFFFFFu);  // as the selection screen leaves a side that chose nobody
    harness_plant32(LADDER_TABLE, LADDER);
    harness_plant32(LADDER_STEP, 3);
    harness_plant8(LADDER + 3, static_cast<uint8_t>(c.byte));
    harness_plant8(NEXT_FIGHTER_KIND, 1);
    harness_plant8(ROUND_NUMBER, 2);             // the byte after it
    harness_plant32(0x00524B64u, 0x00050000u);  // a score value's high word left in the row dword
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(pick());
    EXPECT_EQ(calls.back().address, CALLER_RETURN);
    EXPECT_EQ(calls.back().regs[ESP], esp);  // the caller's stack as it left it
    EXPECT_EQ(returned_carry(), c.cf);
    EXPECT_EQ(mem_read32(P2_KIND), c.want_kind);
    EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), c.want_next);
    EXPECT_EQ(mem_read8(ROUND_NUMBER), 2);
    EXPECT_EQ(mem_read32(LADDER_STEP), 3u);
  }
  // The pair routine on its own: ECX and EDX are the two bytes of pair
  // (AL AND 0Fh) of row [00524B64h], whole: the next pair's first byte beside
  // the second is no part of EDX (the ladder screen keeps EDX as a kind).
  harness_plant32(0x00524B64u, 2);
  harness_set_reg(EAX, 0x13u);  // pair 3
  harness_set_reg(ECX, 0xFFFFFFFFu);
  harness_set_reg(EDX, 0xFFFFFFFFu);
  ASSERT_TRUE(call(0x0040DE30u));
  EXPECT_EQ(g_cpu.regs[ECX], 0x53u);
  EXPECT_EQ(g_cpu.regs[EDX], 0x63u);
  // Nobody in the game: no ladder entry is read and CF = 0.
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P2_KIND, 0xFFFFFFFFu);
  harness_plant8(LADDER + 3, 5);
  harness_set_reg(EAX, 1);
  calls.clear();
  ASSERT_TRUE(pick());
  EXPECT_FALSE(returned_carry());
  EXPECT_EQ(mem_read32(P2_KIND), 0xFFFFFFFFu);
  harness_plant32(P1_RECORD, 1);
  // 15: the ladder moves on, the bonus stage follows for the caller's caller.
  calls.clear();
  harness_plant8(LADDER + 3, 15);
  harness_plant8(BONUS_COUNTDOWN, 2);
  guest_push32(CALLER_RETURN);
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(run(NEXT_OPPONENT_PICK));
  EXPECT_EQ(calls.back().address, BONUS_STAGE_RUN);
  EXPECT_EQ(g_cpu.regs[ESP], esp + 4);
  EXPECT_EQ(mem_read32(LADDER_STEP), 4u);
  EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 5);
}

TEST_F(ProgressTest, FirstPickChoosesOneOfFourLaddersForPlayerTwo) {
  harness_plant32(P2_RECORD, 1);  // player 2 plays alone
  harness_plant32(P2_KIND, 1);
  harness_plant32(ENGINE_TEMP_50, 0x00617FECu);  // set in full to the kind
  harness_plant32(0x0050A35Fu + 4 * 1, LADDER_ROW);
  harness_plant8(LADDER_ROW + 0, 6);
  for (uint32_t i = 0; i < 4; ++i) harness_plant32(0x0050A310u + 4 * i, LADDER + 0x10 * i);
  harness_plant8(LADDER + 0x20, 0);
  randoms = {3};
  ASSERT_TRUE(pick());
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{4}));
  EXPECT_EQ(mem_read32(LADDER_TABLE), LADDER + 0x20);
  EXPECT_EQ(mem_read32(P1_KIND), 6u);
  EXPECT_FALSE(returned_carry());
  // The next pick keeps the chosen ladder, also while its step is still 0.
  calls.clear();
  randoms = {1};
  ASSERT_TRUE(pick());
  EXPECT_TRUE(arguments(RANDOM_RANGE, EAX).empty());
  EXPECT_EQ(mem_read32(LADDER_TABLE), LADDER + 0x20);
}

TEST_F(ProgressTest, TwoPlayersGetTheBonusStageWhenItsCountdownIsOut) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 3);
  harness_plant32(LADDER_STEP, 2);
  harness_plant8(BONUS_COUNTDOWN, 1);
  ASSERT_TRUE(pick());
  EXPECT_EQ(calls.back().address, CALLER_RETURN);
  EXPECT_FALSE(returned_carry());
  calls.clear();
  harness_plant8(BONUS_COUNTDOWN, 0);
  harness_plant8(STAGE_NUMBER, 3);  // the byte after the countdown
  ASSERT_TRUE(pick());
  EXPECT_EQ(calls.back().address, BONUS_STAGE_RUN);
  EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 5);
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 3);
  EXPECT_EQ(mem_read32(LADDER_STEP), 2u);
  // Nobody in the game: CF = 0 at once.
  SetUp();
  set_cf(true);
  ASSERT_TRUE(pick());
  EXPECT_EQ(calls.back().address, CALLER_RETURN);
  EXPECT_FALSE(returned_carry());
}

TEST_F(ProgressTest, DemoMatchKeepsSoundOffAndPlaysAtLevelFive) {
  // The sound_off byte as the attract sequence left it comes back after
  // new_game_reset has cleared it, set or clear.
  for (const uint8_t sound_off : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{sound_off});
    SetUp();
    harness_plant8(SOUND_OFF, sound_off);
    harness_plant8(SOUND_OFF + 1, 1);  // flash_off, which no reset touches
    harness_plant32(P1_RECORD, 1);
    harness_plant32(LADDER_TABLE, LADDER);
    harness_plant32(LADDER_STEP, 4);
    harness_plant32(WIN_STREAK, 3);
    harness_plant8(0x0050A3EBu + 2, 7);  // the starting level for difficulty 2
    // Bytes after the stage number that new_game_reset leaves alone: the
    // attract mode and no follower.
    harness_plant8(GAME_MODE, 1);
    harness_plant8(NEXT_FIGHTER_KIND, 0xFF);
    randoms = {6, 7, 1};
    harness_plant32(P2_KIND, 3);  // the last match's kind
    ASSERT_TRUE(run(DEMO_MATCH_SETUP));
    EXPECT_EQ(calls.back().address, MATCH_START);
    EXPECT_EQ(mem_read8(SOUND_OFF), sound_off);
    EXPECT_EQ(mem_read8(SOUND_OFF + 1), 1);
    EXPECT_EQ(mem_read8(STAGE_NUMBER), 5);
    // The stage number is a byte: its neighbours stay as new_game_reset left them.
    EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 5);
    EXPECT_EQ(mem_read8(GAME_MODE), 1);
    EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
    EXPECT_EQ(mem_read32(P1_KIND), 6u);
    EXPECT_EQ(mem_read32(P2_KIND), 0u);
    EXPECT_EQ(mem_read32(LEVEL_INDEX), 5u);
    EXPECT_EQ(mem_read32(P1_RECORD), 0u);
    EXPECT_EQ(mem_read32(LADDER_TABLE), 0u);
    EXPECT_EQ(mem_read32(LADDER_STEP), 0u);
    EXPECT_EQ(mem_read32(WIN_STREAK), 0u);
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{6, 7, 7}));
  }
  // Without the demo's override the progression reset takes the table's level;
  // a streak that the computer's wins left negative is cleared whole.
  harness_plant32(LEVEL_INDEX, 0);
  harness_plant32(WIN_STREAK, 0xFFFFFFFFu);
  ASSERT_TRUE(call(PROGRESSION_RESET));
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 7u);
  EXPECT_EQ(mem_read32(WIN_STREAK), 0u);
}

TEST_F(ProgressTest, SmallMatchFlowRoutines) {
  for (auto [level, change, want] : std::vector<std::tuple<uint32_t, int32_t, uint32_t>>{
           {0, -1, 0}, {9, 1, 9}, {4, 3, 7}, {2, -2, 0}, {5, 100, 9}}) {
    harness_plant32(LEVEL_INDEX, level);
    harness_set_reg(EBX, static_cast<uint32_t>(change));
    ASSERT_TRUE(call(LEVEL_INDEX_ADD));
    EXPECT_EQ(mem_read32(LEVEL_INDEX), want);
    EXPECT_EQ(harness_reg(EAX), want);
  }
  for (auto [s1, s2, cf] : std::vector<std::tuple<uint32_t, uint32_t, bool>>{
           {1, 0, true}, {0x101, 2, true}, {1, 1, false}, {2, 3, false}, {0, 0x201, true},
           {2, 0x101, true},                    // the state byte, not the dword
           {0x81, 0, false}, {0, 0x81, false}}) {  // a byte of 81h is not 1
    harness_plant32(P1_RECORD, s1);
    harness_plant32(P2_RECORD, s2);
    ASSERT_TRUE(call(ONE_PLAYER_ACTIVE));
    EXPECT_EQ(carry(), cf) << s1 << " " << s2;
    EXPECT_EQ(harness_reg(EAX), s1);
    EXPECT_EQ(harness_reg(EBX), s2);
  }
  // end_process_in_attract: in the attract mode the calling process ends
  // there, its return address dropped; in any other mode it returns.
  constexpr uint32_t END_PROCESS_IN_ATTRACT = 0x0040E25Cu;
  for (auto [mode, next_byte, ends] : std::vector<std::tuple<uint8_t, uint8_t, bool>>{
           {1, 0x22, true}, {0, 1, false}, {2, 1, false}, {0x0B, 0, false}}) {
    SCOPED_TRACE(testing::Message() << int{mode});
    calls.clear();
    harness_plant8(GAME_MODE, mode);
    harness_plant8(GAME_MODE + 1, next_byte);
    guest_push32(CALLER_RETURN);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(run(END_PROCESS_IN_ATTRACT));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().address, ends ? PROCESS_EXIT : CALLER_RETURN);
    EXPECT_EQ(calls.back().regs[ESP], esp + 4);  // the return address used or dropped
  }
}

TEST_F(ProgressTest, FinalOpponentSequenceFlashesAndStartsTheHiddenMatch) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_KIND, 2);
  harness_plant32(P1_FLAWLESS, 0x02030201u);
  harness_plant32(AUX_REG_5C, 0x00010000u);  // a high word left in the register
  harness_plant8(GAME_MODE, 3);              // the bytes after the stage number and the special match
  harness_plant8(HIDDEN_MATCH_BLOCK, 1);
  std::vector<uint16_t> backdrops;
  std::vector<uint32_t> running;
  on_sleep = [&backdrops, &running](int) {
    backdrops.push_back(mem_read16(BACKDROP_COLOUR));
    running.push_back(mem_read8(GAME_RUNNING));
  };
  guest_push32(CALLER_RETURN);
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(run(FINAL_OPPONENT_SEQUENCE));
  // The game stands still during each white flash.
  for (size_t i = 0; i + 1 < running.size(); ++i) EXPECT_EQ(running[i], i < 40 && i % 2 == 0 ? 0u : 1u) << i;
  EXPECT_EQ(count(RESET_ROUND_PALETTES), 1);
  EXPECT_EQ(calls.back().address, MATCH_START);
  EXPECT_EQ(g_cpu.regs[ESP], esp + 4);  // the return address was used by increment_counter
  EXPECT_EQ(counters[28], 1u);
  std::vector<uint32_t> want_sleeps;
  std::vector<uint16_t> want_backdrops;
  for (int i = 0; i < 20; ++i) {
    want_sleeps.insert(want_sleeps.end(), {4, 4});
    want_backdrops.insert(want_backdrops.end(), {0x7FFF, 6});
  }
  want_sleeps.insert(want_sleeps.end(), {432, 64});
  want_backdrops.insert(want_backdrops.end(), {6, 0});
  EXPECT_EQ(sleeps, want_sleeps);
  EXPECT_EQ(backdrops, want_backdrops);
  EXPECT_EQ(count(CLEAR_ALL_SCREENS), 21);
  EXPECT_EQ(arguments(FADE_PALETTES_512364, EAX), (std::vector<uint32_t>{0x00509ADCu}));
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x1F}));
  EXPECT_EQ(calls_of(CALL_DESCRIPTOR24)[0].regs[EDI], 0x0050A3F0u);
  EXPECT_EQ(mem_read8(SPECIAL_MATCH), 1);
  EXPECT_EQ(mem_read32(P2_KIND), 4u);
  EXPECT_EQ(mem_read32(P1_FLAWLESS), 0u);
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 9);
  EXPECT_EQ(mem_read8(GAME_MODE), 3);
  EXPECT_EQ(mem_read8(HIDDEN_MATCH_BLOCK), 1);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 9u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1);
  // Player 2 alone: player 1's side becomes the fixed opponent.
  SetUp();
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P2_RECORD, 1);
  harness_plant32(P1_KIND, 2);
  harness_plant32(P2_KIND, 3);
  guest_push32(CALLER_RETURN);
  ASSERT_TRUE(run(FINAL_OPPONENT_SEQUENCE));
  EXPECT_EQ(calls.back().address, MATCH_START);
  EXPECT_EQ(mem_read32(P1_KIND), 4u);
  EXPECT_EQ(mem_read32(P2_KIND), 3u);
}

}  // namespace
}  // namespace flow
