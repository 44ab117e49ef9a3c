// Unit 8's match flow: the fight-scene set-up, the round timer, the time-over
// sequence, round_end, the next-round path, the finish phase, match_decided
// with the score-table offer, and the service routines beside them.
#include "tests/translated/match_flow_fixture.h"

#include <algorithm>
#include <string>

namespace match_flow {
namespace {

// ---- The round timer ------------------------------------------------------------

class RoundTimerTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    harness_plant32(P1_KIND, 3);
    harness_plant32(P2_KIND, 5);
    harness_plant8(INPUT_DATA + 0x20, 1);  // cleared when the timer starts
    harness_plant8(GAME_STATE, 6);
    // The shown digits at each sleep and at each warning sound.
    on_sleep = [this](size_t) { shown_at_sleep.push_back(digits()); };
    stub(SOUND_REQUEST_CL, [this] {
      if ((g_cpu.regs[ECX] & 0xFF) == 0xB2) warned.push_back(digits());
    });
    // round_end asks for both players' values: the run ends there.
    halt_at(PLAYER_REMAINING);
  }
  static int digits() { return mem_read8(TIMER_DIGIT_TENS) * 10 + mem_read8(TIMER_DIGIT_ONES); }

  std::vector<int> shown_at_sleep, warned;
};

TEST_F(RoundTimerTest, CountsFrom99To00ThenTheTimeIsOver) {
  for (auto [kind1, kind] : {std::pair<uint32_t, uint32_t>{0, 5}, {0, 7}, {7, 5}}) {
    SCOPED_TRACE(kind1 * 10 + kind);
    calls.clear();
    sleeps.clear();
    shown_at_sleep.clear();
    warned.clear();
    harness_plant32(P1_KIND, kind1);
    harness_plant32(P2_KIND, kind);
    harness_plant8(INPUT_DATA + 0x20, 1);
    harness_plant8(INPUT_DATA + 0x21, 0x5A);  // the driver's next byte
    // What the time-over sets, planted the other way, with non-zero neighbours.
    harness_plant8(MOTION_FROZEN, 0);
    harness_plant8(MOTION_FROZEN + 1, 0xFF);
    harness_plant8(FLAG_54447B, 0);
    harness_plant8(DAMAGE_OFF, 2);
    harness_plant32(LAYER_VELOCITY_FIRST, 0xFFFE7080u);
    harness_plant8(0x00544477u, 7);  // the byte after the shown digits
    harness_plant32(SCRIPT_REG, 0x00617FF0u);  // a script pointer: the numbers are set in full
    harness_plant32(AUX_REG_58, 0x00617FF4u);  // so are the timer's tens and ones
    harness_plant32(AUX_REG_5C, 0x00617FF8u);
    // aux_reg_5c holds the timer's tens, 0 when the time is over; the new
    // process starts with the value it has at its creation.
    uint32_t created_5c = 0;
    stub(PROCESS_CREATE, [&created_5c] {
      g_cpu.regs[EAX] = NEW_RECORD;
      created_5c = mem_read32(AUX_REG_5C);
    });
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    ASSERT_TRUE(run(ROUND_FIGHT, 400000));
    const int per_unit = kind == 7 || kind1 == 7 ? 13 : 11;  // 39 or 33 ticks per unit
    std::vector<int> want_shown;
    for (int value = 99; value >= 1; --value)
      for (int i = 0; i < per_unit; ++i) want_shown.push_back(value);
    want_shown.push_back(0);  // the time-over's sleep
    ASSERT_EQ(shown_at_sleep.size(), want_shown.size());
    EXPECT_EQ(shown_at_sleep, want_shown);
    // Three-tick sleeps for the timer, then the time-over's 80.
    std::vector<uint32_t> want_sleeps(want_shown.size() - 1, 3);
    want_sleeps.push_back(80);
    EXPECT_EQ(sleeps, want_sleeps);
    std::vector<int> want_warned;
    for (int value = 19; value >= 0; --value) want_warned.push_back(value);
    EXPECT_EQ(warned, want_warned);
    EXPECT_EQ(digits(), 0);
    // The time-over sequence ran into round_end.
    std::vector<uint32_t> tail;
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].address != PROCESS_SLEEP && !(calls[i].address == SOUND_REQUEST_CL && (calls[i].regs[ECX] & 0xFF) == 0xB2))
        tail.push_back(calls[i].address);
    const std::vector<uint32_t> want_tail = {
        COMPARE_EAX_EDX, DELETE_TAG_3001, SOUND_REQUEST_CL, SOUND_REQUEST_CL, SOUND_REQUEST_CL, CLEAR_LAYER_STATE,
        KILL_TRANSIENT_PROCESSES, BUILD_OBJECTS_INTO_C, PROCESS_CREATE, DELETE_OBJECTS_BY_TAG, DELETE_TAG_3001,
        PLAYER_REMAINING};
    EXPECT_EQ(tail, want_tail);
    const std::vector<uint32_t> want_sounds_end = {0x00, 0x81, 0x80};
    const std::vector<uint32_t> all = sounds();
    EXPECT_EQ(std::vector<uint32_t>(all.end() - 3, all.end()), want_sounds_end);
    EXPECT_EQ(mem_read8(GAME_STATE), 5);
    EXPECT_EQ(mem_read8(INPUT_DATA + 0x20), 0);
    EXPECT_EQ(mem_read8(INPUT_DATA + 0x21), 0x5A);
    EXPECT_EQ(last(PROCESS_CREATE)->regs[EDX], 0x0041A0B0u);
    EXPECT_EQ(last(PROCESS_CREATE)->regs[EBX] & 0xFFFF, 0x3001u);
    EXPECT_EQ(last(BUILD_OBJECTS_INTO_C)->regs[EAX], 0x00509B56u);
    EXPECT_EQ(last(DELETE_OBJECTS_BY_TAG)->regs[EAX], 0x3001u);
    EXPECT_EQ(mem_read8(MOTION_FROZEN), 1);
    EXPECT_EQ(mem_read8(MOTION_FROZEN + 1), 0xFF);
    EXPECT_EQ(mem_read8(FLAG_54447B), 1);
    EXPECT_EQ(mem_read8(DAMAGE_OFF), 2);
    EXPECT_EQ(mem_read32(LAYER_VELOCITY_FIRST), 0u);
    EXPECT_EQ(created_5c, 0x00509B66u);  // the closing's image cycle table
    EXPECT_EQ(mem_read8(0x00544477u), 7);
  }
}

TEST_F(RoundTimerTest, KnockOutEndsTheRoundAfterItsSleep) {
  // The sleep during which the knock-out happens: early, and the last
  // sleep of the last unit (shown 01).
  for (size_t ko_sleep : {size_t{5}, size_t{99 * 11}}) {
    SCOPED_TRACE(ko_sleep);
    calls.clear();
    sleeps.clear();
    shown_at_sleep.clear();
    warned.clear();
    harness_plant8(KO_FLAG, 0);
    on_sleep = [this, ko_sleep](size_t n) {
      shown_at_sleep.push_back(digits());
      if (n == ko_sleep) harness_plant8(KO_FLAG, 1);
    };
    ASSERT_TRUE(run(ROUND_FIGHT, 400000));
    EXPECT_EQ(sleeps.size(), ko_sleep);
    EXPECT_EQ(count(DELETE_TAG_3001), 1);
    EXPECT_EQ(last(DELETE_TAG_3001)->return_eip, 0x0040BFB1u);
    for (uint32_t s : sounds()) EXPECT_EQ(s, 0xB2u);  // no time-over sounds
    EXPECT_EQ(warned.size(), ko_sleep == 5 ? 0u : 19u);
    EXPECT_EQ(mem_read8(GAME_STATE), 2);
  }
}

TEST_F(RoundTimerTest, DriverAbortDuringTheRoundEndsTheGame) {
  on_sleep = [](size_t n) {
    if (n == 40) harness_plant8(INPUT_DATA + 0x20, 1);
  };
  ASSERT_TRUE(run(ROUND_FIGHT, 100000));
  EXPECT_EQ(calls.back().address, GAME_OVER_TO_TITLE);
  EXPECT_EQ(sleeps.size(), 40u);
}

// ---- Match start and the fight scene ------------------------------------------------

TEST_F(MatchFlowTest, MatchStartRunsTheSceneSetUpInOrder) {
  harness_plant32(ROUND_COUNTER, 3);
  harness_plant32(P1_KIND, 7);  // the longer wait before the fight
  in_game = 1;
  harness_plant32(LADDER_TABLE, 0x00607000u);
  harness_plant32(LADDER_POSITION, 4);
  harness_plant8(0x00607005u, 6);  // the next opponent byte
  harness_plant8(NO_APPEARANCE, 1);
  harness_plant8(0x00544474u, 2);  // the round number, cleared by match_start
  harness_plant8(0x0054447Eu, 0);  // the match display, set on the way
  // Bytes beside flags it sets, left alone: the last round's winner, the
  // action-7 mark, the finishing-move flag and start pressed.
  harness_plant8(0x00544472u, 1);
  harness_plant8(0x00544486u, 7);
  harness_plant8(0x0054447Fu, 2);
  harness_plant8(0x00544481u, 1);
  harness_plant8(0x00544475u, 4);  // and the timer's tens digit, after the round number
  counter9 = 30;
  // The round introduction's picture script, second script and sound effect.
  uint32_t intro_script = 0, intro_second = 0xFFFFFFFFu, intro_effect = 0;
  ebp_stub(ROUND_INTRODUCTION, [&] {
    intro_script = mem_read32(SCRIPT_REG);
    intro_second = mem_read32(AUX_REG_5C);
    intro_effect = mem_read32(ENGINE_TEMP_48);
  });
  halt_at(END_PROCESS_IN_ATTRACT);
  harness_plant32(AUX_REG_5C, 0x12345678u);
  harness_plant32(ENGINE_TEMP_48, 0x00617FE8u);  // set in full to the effect
  ASSERT_TRUE(run(MATCH_START));
  const std::vector<uint32_t> want = {
      LADDER_ADVANCE, ROUND_START_FLOW, RESET_ROUND_PALETTES, PLAYERS_IN_GAME, STOP_PLAYING_SAMPLES,
      FLUSH_LEVEL_BANKS, FORGET_LOADED_SOUNDS, ROUND_COUNTER_NEXT, PLAY_SCENE_SOUND, SCENE_START_INDEXED,
      PROCESS_SLEEP, PROCESS_CREATE, PROCESS_CREATE, SCENE_FIGHTERS_PREPARE, CALL_DESCRIPTOR24, PROCESS_SLEEP,
      DELETE_OBJECTS_BY_TAG, READ_COUNTER, CLEAR_COUNTER, PROCESS_CREATE, PROCESS_SLEEP,
      SCENE_PREPARE_FOR_FIGHTERS, ROUND_INTRODUCTION, COMPARE_EAX_EDX, PROCESS_SLEEP, END_PROCESS_IN_ATTRACT};
  EXPECT_EQ(order(), want);
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{3, 48, 250, 64}));
  EXPECT_EQ(mem_read32(ROUND_COUNTER), 0u);
  EXPECT_EQ(mem_read8(NO_APPEARANCE), 0);  // cleared by match_next_opponent
  EXPECT_EQ(mem_read8(SCENE_SOUND_INDEX), 6);
  EXPECT_EQ(mem_read8(GAME_STATE), 6);
  EXPECT_EQ(mem_read8(0x00544480u), 1);
  EXPECT_EQ(mem_read8(0x00544472u), 1);
  EXPECT_EQ(mem_read8(0x00544486u), 7);
  EXPECT_EQ(mem_read8(0x0054447Fu), 2);
  EXPECT_EQ(mem_read8(0x00544481u), 1);
  EXPECT_EQ(mem_read8(0x00544475u), 4);
  EXPECT_EQ(last(END_PROCESS_IN_ATTRACT)->return_eip, ROUND_FIGHT);
  EXPECT_EQ(calls[11].regs[EDX], 0x0040DE9Eu);
  EXPECT_EQ(calls[11].regs[EBX] & 0xFFFF, 0x2001u);
  EXPECT_EQ(calls[12].regs[EDX], 0x00404DD6u);
  EXPECT_EQ(calls[12].regs[EBX] & 0xFFFF, 0x1002u);
  EXPECT_EQ(calls[14].regs[EDI], 0x00509B00u);
  EXPECT_EQ(calls[16].regs[EAX], 0x3003u);  // the objects tagged 3003h go
  EXPECT_EQ(calls[19].regs[EDX], BONUS_FIGHTER_APPEARANCE);
  EXPECT_EQ(calls[19].regs[EBX] & 0xFFFF, 0x201Eu);
  EXPECT_EQ(last(ROUND_INTRODUCTION)->return_eip, 0x0040BED1u);
  EXPECT_EQ(intro_script, 0x00509B26u);
  EXPECT_EQ(intro_second, 0u);  // one picture object
  EXPECT_EQ(intro_effect, 0x4Cu);
  EXPECT_EQ(mem_read8(0x00544474u), 0);
  EXPECT_EQ(mem_read8(0x0054447Eu), 1);
  // Player 2's kind 7 asks for the longer wait as well.
  calls.clear();
  sleeps.clear();
  harness_plant32(P1_KIND, 0);
  harness_plant32(P2_KIND, 7);
  harness_set_reg(ESI, PROCESS);
  harness_set_reg(EBP, PROCESS + DATA_STACK);
  ASSERT_TRUE(run(MATCH_START));
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps.back(), 64u);
  // Neither kind 7: no wait before the fight. The next opponent byte is not
  // 6: the stage stays what it was.
  calls.clear();
  sleeps.clear();
  harness_plant32(P1_KIND, 3);
  harness_plant32(P2_KIND, 5);
  harness_plant8(0x00607005u, 3);
  harness_plant8(SCENE_SOUND_INDEX, 2);
  harness_set_reg(ESI, PROCESS);
  harness_set_reg(EBP, PROCESS + DATA_STACK);
  ASSERT_TRUE(run(MATCH_START));
  EXPECT_EQ(mem_read8(SCENE_SOUND_INDEX), 2);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].address, COMPARE_EAX_EDX);
  EXPECT_EQ(calls.back().address, END_PROCESS_IN_ATTRACT);
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 64u), 0);
}

// ---- Round end -----------------------------------------------------------------------

enum Outcome { GAME_OVER, DRAW, NEXT_ROUND, FINISH, DECIDED };

struct RoundEndCase {
  const char* name;
  uint32_t p1_20, p2_20, round_counter;
  uint32_t p1_remaining, p2_remaining;
  uint8_t p1_wins, p2_wins;
  uint32_t p1_kind, p2_kind;
  uint8_t tens, ones, flag_7b;
  Outcome outcome;
  uint8_t winner;  // 1 or 2 where a round was won
};

class RoundEndTest : public MatchFlowTest, public ::testing::WithParamInterface<RoundEndCase> {};

TEST_P(RoundEndTest, DecidesTheRound) {
  const RoundEndCase& c = GetParam();
  harness_plant32(P1_VALUE_20, c.p1_20);
  harness_plant32(P2_VALUE_20, c.p2_20);
  harness_plant32(ROUND_COUNTER, c.round_counter);
  remaining[P1_VALUE_20] = c.p1_remaining;
  remaining[P2_VALUE_20] = c.p2_remaining;
  harness_plant8(P1_ROUND_WINS, c.p1_wins);
  harness_plant8(P2_ROUND_WINS, c.p2_wins);
  harness_plant32(P1_KIND, c.p1_kind);
  harness_plant32(P2_KIND, c.p2_kind);
  harness_plant8(TIMER_DIGIT_TENS, c.tens);
  harness_plant8(TIMER_DIGIT_ONES, c.ones);
  harness_plant8(FLAG_54447B, c.flag_7b);
  harness_plant8(GAME_MODE, 0x77);
  harness_plant8(GAME_STATE, 2);
  harness_plant32(ENGINE_TEMP_48, 0xFFFF0099u);
  harness_plant8(KO_FLAG, 1);  // a knock-out ended the round: beside damage off
  // Bytes beside the ones it sets, which stay: no fighter waits, player 2's
  // flawless marks, the floor line.
  harness_plant8(0x00544473u, 0xFF);
  harness_plant8(0x00544474u, 2);  // the round number
  harness_plant32(ENGINE_TEMP_40, 0xDEAD0040u);  // a scratch word, set in full to each second cell
  harness_plant8(P2_ROUND_WINS - 1, 2);
  harness_plant32(P2_ROUND_WINS + 1, 160);
  // Each player's value is asked for with that player's own second cell.
  std::vector<uint32_t> second_cells;
  stub(PLAYER_REMAINING, [this, &second_cells] {
    second_cells.push_back(mem_read32(ENGINE_TEMP_40));
    g_cpu.regs[EAX] = remaining[g_cpu.regs[ECX]];
  });
  halt_at(ROUND_RESULT_SEQUENCE, 0x0040C2E0u);  // next-round path
  halt_at(PROCESS_CREATE, 0x0040C113u);         // finish phase
  halt_at(DELETE_OBJECTS_BY_TAG, 0x0040C1B2u);  // match decided
  ASSERT_TRUE(run(ROUND_END));
  const Call& end = calls.back();
  switch (c.outcome) {
    case GAME_OVER:
      EXPECT_EQ(end.address, GAME_OVER_TO_TITLE);
      EXPECT_EQ(count(PLAYER_REMAINING), 0);
      break;
    case DRAW:
      EXPECT_EQ(end.address, ROUND_RESULT_SEQUENCE);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 3u);
      EXPECT_EQ(count(ROUND_RESULT_PREPARE), 0);
      EXPECT_EQ(mem_read8(GAME_MODE), 0x77);
      EXPECT_EQ(mem_read8(GAME_STATE), 2);
      break;
    case NEXT_ROUND:
      EXPECT_EQ(end.address, ROUND_RESULT_SEQUENCE);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_48), c.winner);
      EXPECT_EQ(mem_read8(GAME_STATE), 5);
      EXPECT_EQ(mem_read8(DAMAGE_OFF), 1);
      EXPECT_EQ(mem_read8(0x00544473u), 0xFF);
      break;
    case FINISH:
      EXPECT_EQ(end.address, PROCESS_CREATE);
      EXPECT_EQ(end.regs[EDX], 0x0040CD40u);
      EXPECT_EQ(end.regs[EBX] & 0xFFFF, 0x2013u);
      EXPECT_EQ(mem_read8(GAME_MODE), 3);
      break;
    case DECIDED:
      EXPECT_EQ(end.address, DELETE_OBJECTS_BY_TAG);
      EXPECT_EQ(end.regs[EAX], 0x3001u);
      break;
  }
  if (c.outcome != GAME_OVER) {
    EXPECT_EQ(second_cells, (std::vector<uint32_t>{P1_VALUE_20 + 4, P2_VALUE_20 + 4}));
  }
  if (c.outcome == NEXT_ROUND || c.outcome == FINISH || c.outcome == DECIDED) {
    // The waiting fighter's entry is judged on player 1's value in EBX and
    // player 2's in 00524B40h.
    const Call* prepare = last(ROUND_RESULT_PREPARE);
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(prepare->regs[EBX], c.p1_remaining);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_40), c.p2_remaining);
  }
  if (c.outcome == NEXT_ROUND || c.outcome == DECIDED) {
    EXPECT_EQ(mem_read8(GAME_MODE), c.winner);
  }
  EXPECT_EQ(mem_read8(0x00544473u), 0xFF);
  EXPECT_EQ(mem_read8(0x00544474u), 2);
  EXPECT_EQ(mem_read8(KO_FLAG), 1);
  EXPECT_EQ(mem_read8(P2_ROUND_WINS - 1), 2);
  EXPECT_EQ(mem_read32(P2_ROUND_WINS + 1), 160u);
  if (c.outcome != GAME_OVER && c.outcome != DRAW) {
    EXPECT_EQ(mem_read8(P1_ROUND_WINS), c.p1_wins + (c.winner == 1));
    EXPECT_EQ(mem_read8(P2_ROUND_WINS), c.p2_wins + (c.winner == 2));
  } else {
    EXPECT_EQ(mem_read8(P1_ROUND_WINS), c.p1_wins);
    EXPECT_EQ(mem_read8(P2_ROUND_WINS), c.p2_wins);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundEndTest,
    ::testing::Values(
        RoundEndCase{"sum100h", 0x80, 0x80, 0, 1, 2, 0, 0, 0, 0, 3, 3, 0, GAME_OVER, 0},
        RoundEndCase{"sum100h_unequal", 0xC0, 0x40, 0, 1, 2, 0, 0, 0, 0, 3, 3, 0, GAME_OVER, 0},
        RoundEndCase{"counter5", 0x10, 0x20, 5, 1, 2, 0, 0, 0, 0, 3, 3, 0, GAME_OVER, 0},
        RoundEndCase{"counter4", 0x10, 0x20, 4, 9, 2, 0, 0, 0, 0, 3, 3, 0, NEXT_ROUND, 1},
        RoundEndCase{"draw", 0x10, 0x20, 1, 0x40, 0x40, 1, 0, 0, 0, 3, 3, 0, DRAW, 0},
        RoundEndCase{"p2larger", 0x10, 0x20, 1, 0x30, 0x31, 0, 0, 0, 0, 3, 3, 0, NEXT_ROUND, 2},
        RoundEndCase{"p1larger_by_one", 0x10, 0x20, 1, 0x31, 0x30, 0, 0, 0, 0, 3, 3, 0, NEXT_ROUND, 1},
        RoundEndCase{"p2unsigned", 0x10, 0x20, 1, 5, 0x80000001u, 0, 0, 0, 0, 3, 3, 0, NEXT_ROUND, 2},
        RoundEndCase{"p1unsigned", 0x10, 0x20, 1, 0x80000001u, 5, 0, 1, 0, 0, 3, 3, 0, NEXT_ROUND, 1},
        RoundEndCase{"finish", 0x10, 0x20, 2, 9, 2, 1, 0, 0, 0, 0, 1, 0, FINISH, 1},
        RoundEndCase{"timer00", 0x10, 0x20, 2, 9, 2, 1, 1, 0, 0, 0, 0, 0, DECIDED, 1},
        RoundEndCase{"timer_digits_wrap", 0x10, 0x20, 2, 2, 9, 1, 1, 0, 0, 0x80, 0x80, 0, DECIDED, 2},
        RoundEndCase{"kind8", 0x10, 0x20, 2, 9, 2, 1, 0, 8, 0, 4, 1, 0, DECIDED, 1},
        RoundEndCase{"kind7", 0x10, 0x20, 2, 2, 9, 0, 1, 0, 7, 4, 1, 0, DECIDED, 2},
        RoundEndCase{"p2kind8", 0x10, 0x20, 2, 2, 9, 0, 1, 0, 8, 4, 1, 0, DECIDED, 2},
        RoundEndCase{"p1kind7", 0x10, 0x20, 2, 9, 2, 1, 0, 7, 0, 4, 1, 0, DECIDED, 1},
        RoundEndCase{"tens_only", 0x10, 0x20, 2, 9, 2, 1, 0, 0, 0, 1, 0, 0, FINISH, 1},
        RoundEndCase{"flag7b", 0x10, 0x20, 2, 2, 9, 0, 1, 0, 0, 4, 1, 1, DECIDED, 2}),
    [](const ::testing::TestParamInfo<RoundEndCase>& info) { return std::string(info.param.name); });

// The next-round path after the result is shown: the palettes are reset, then
// a new round of the same match, or the title when neither player plays on.
TEST_F(MatchFlowTest, NextRoundPathStartsTheNextRoundUnlessBothPlayersLeft) {
  constexpr uint32_t ROUND_WON = 0x0040C2AFu;
  halt_at(STOP_PLAYING_SAMPLES, 0x0040BE2Cu);  // the first step of fight_scene_start
  struct Case {
    uint32_t p1_state, p2_state;
    bool next_round;
  } cases[] = {{0, 0, false}, {0, 0x100, true}, {0x80000000u, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.p1_state << " " << c.p2_state);
    calls.clear();
    harness_set_reg(ESI, PROCESS);  // the previous run may have ended in game_over_to_attract's stub
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant32(P1_RECORD, c.p1_state);
    harness_plant32(P2_RECORD, c.p2_state);
    harness_plant8(GAME_MODE, 2);
    harness_plant32(ENGINE_TEMP_48, 0x99);
    harness_plant8(0x00544473u, 3);  // no fighter waits after a won round
    ASSERT_TRUE(run(ROUND_WON));
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 2u);
    EXPECT_EQ(mem_read8(0x00544473u), 0xFF);
    ASSERT_NE(last(ROUND_RESULT_SEQUENCE), nullptr);
    EXPECT_EQ(last(ROUND_RESULT_SEQUENCE)->return_eip, 0x0040C2E0u);
    ASSERT_NE(last(RESET_ROUND_PALETTES), nullptr);
    EXPECT_EQ(last(RESET_ROUND_PALETTES)->return_eip, 0x0040C2E5u);
    if (c.next_round) {
      ASSERT_NE(last(NEXT_ROUND_PREPARE), nullptr);
      EXPECT_EQ(last(NEXT_ROUND_PREPARE)->return_eip, 0x0040C2FDu);
      EXPECT_EQ(calls.back().address, STOP_PLAYING_SAMPLES);
      EXPECT_EQ(count(GAME_OVER_TO_TITLE), 0);
    } else {
      EXPECT_EQ(calls.back().address, GAME_OVER_TO_TITLE);
      EXPECT_EQ(count(NEXT_ROUND_PREPARE), 0);
    }
  }
}

// ---- Finish phase ---------------------------------------------------------------

TEST_F(MatchFlowTest, FinishPhaseWaitsThenDecides) {
  harness_plant8(SCENE_SOUND_INDEX, 2);
  harness_plant8(SCENE_SOUND_INDEX + 1, 3);  // the game state beside the stage
  harness_plant8(0x00544473u, 0xFF);          // no fighter waits, beside the round's winner
  harness_plant32(AUX_REG_5C, 0x00617FF8u);   // the waits' counts are set in full
  harness_plant8(0x00509B72u, 0x4D);  // the scene's sound
  halt_at(DELETE_OBJECTS_BY_TAG, 0x0040C1B2u);
  ASSERT_TRUE(run(FINISH_PHASE));
  EXPECT_EQ(mem_read8(0x00544473u), 0xFF);
  std::vector<uint32_t> want(40, 1);
  want.push_back(30);
  want.insert(want.end(), 100, 1);
  EXPECT_EQ(sleeps, want);
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x4D}));
  std::vector<uint32_t> sound_calls;
  for (const Call& c : calls)
    if (c.address == SOUND_STOP_ALL || c.address == SOUND_REQUEST_CL) sound_calls.push_back(c.address);
  EXPECT_EQ(sound_calls, (std::vector<uint32_t>{SOUND_STOP_ALL, SOUND_REQUEST_CL}));  // the scene's sound alone
  EXPECT_EQ(harness_reg(EBP), PROCESS + DATA_STACK);
}

TEST_F(MatchFlowTest, FinishReportEndsTheWaitsAndAllows200Ticks) {
  struct Case {
    size_t report_at;     // sleep after which 0054447Fh becomes 1
    size_t two_at;        // ... and 2 (0: never)
    size_t want_sleeps;
  } cases[] = {{3, 0, 3 + 200}, {3, 10, 10}, {45, 50, 50}};
  for (const Case& c : cases) {
    calls.clear();
    sleeps.clear();
    harness_plant8(FINISH_REPORT, 0);
    harness_plant8(DAMAGE_OFF, 0);
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    on_sleep = [c](size_t n) {
      if (n == c.report_at) harness_plant8(FINISH_REPORT, 1);
      if (n == c.two_at) harness_plant8(FINISH_REPORT, 2);
    };
    halt_at(DELETE_OBJECTS_BY_TAG, 0x0040C1B2u);
    ASSERT_TRUE(run(FINISH_PHASE));
    EXPECT_EQ(sleeps.size(), c.want_sleeps) << c.report_at << " " << c.two_at;
    for (size_t i = 0; i < sleeps.size(); ++i)
      if (i != 40) { EXPECT_EQ(sleeps[i], 1u) << i; }  // one tick each but the 30 after the first wait
    EXPECT_EQ(harness_reg(EBP), PROCESS + DATA_STACK);
  }
  // A decided round (damage off) ends the first wait at once.
  calls.clear();
  sleeps.clear();
  harness_plant8(FINISH_REPORT, 0);
  harness_plant8(DAMAGE_OFF, 0);
  on_sleep = [](size_t n) {
    if (n == 7) harness_plant8(DAMAGE_OFF, 1);
  };
  ASSERT_TRUE(run(FINISH_PHASE));
  EXPECT_EQ(sleeps.size(), 7u);
}

// ---- Match decided ----------------------------------------------------------------

class MatchDecidedTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    // Two stale return addresses on the EBP stack.
    harness_set_reg(EBP, PROCESS + DATA_STACK - 8);
    harness_plant32(P1_WIN_COUNT, 4);
    harness_plant32(P2_WIN_COUNT, 6);
    halt_at(ROUND_START_FLOW);  // the next opponent's match
    harness_plant32(ENGINE_TEMP_48, 0x00391234u);  // scratch left holding an address
    harness_plant8(P2_FLAWLESS_MARK, 0xFF);        // the byte after player 1's round wins
    harness_plant8(0x00544473u, 0xFF);             // no fighter waits: the byte after the winner
  }
  static constexpr uint32_t P2_FLAWLESS_MARK = 0x00524C92u;
};

TEST_F(MatchDecidedTest, EqualWinsNamePlayer2AndTheEbpStackStartsEmpty) {
  harness_plant8(P1_ROUND_WINS, 2);
  harness_plant8(P2_ROUND_WINS, 2);
  harness_plant32(P2_WIN_COUNT, 0x0001FFFFu);  // win counts are whole dwords
  in_game = 0;
  harness_plant8(GAME_STATE, 2);
  uint32_t state_at_result = 0;
  ebp_stub(ROUND_RESULT_SEQUENCE, [&] { state_at_result = mem_read8(GAME_STATE); });
  ASSERT_TRUE(run(MATCH_DECIDED));
  EXPECT_EQ(state_at_result, 5u);
  EXPECT_EQ(count(COUNT_MATCH_PLAYED), 1);
  EXPECT_EQ(count(RESET_ROUND_PALETTES), 1);  // before the next opponent's match
  EXPECT_EQ(mem_read8(GAME_MODE), 2);
  EXPECT_EQ(mem_read32(P1_WIN_COUNT), 4u);
  EXPECT_EQ(mem_read32(P2_WIN_COUNT), 0x00020000u);
  ASSERT_NE(last(ROUND_RESULT_SEQUENCE), nullptr);
  EXPECT_EQ(last(ROUND_RESULT_SEQUENCE)->regs[EBP], PROCESS + DATA_STACK);
  EXPECT_EQ(count(PLAYERS_IN_GAME), 2);
  EXPECT_EQ(mem_read8(GAME_STATE), 7);
  EXPECT_EQ(mem_read8(DAMAGE_OFF), 1);
  EXPECT_EQ(mem_read8(0x00544473u), 0xFF);
}

TEST_F(MatchDecidedTest, PathsAfterTheWinner) {
  struct Case {
    const char* name;
    uint8_t p1_wins, p2_wins;
    int in_game;
    int8_t ladder_byte;
    bool ladder_carry;
    uint32_t ladder_eax;
    uint32_t want_end;
  } cases[] = {
      {"nobody", 2, 0, -1, 0, false, 0, GAME_OVER_TO_TITLE},
      {"alone_ladder_done", 2, 1, 1, -1, false, 0, LADDER_COMPLETE_FLOW},
      {"alone_loser", 1, 2, 1, -1, false, 0, ROUND_START_FLOW},
      {"advance_carry", 2, 0, 1, 3, true, 0, LADDER_COMPLETE_FLOW},
      {"special", 2, 0, 1, 3, false, 7, KILL_PROCESSES_BY_ID},
      {"next", 2, 0, 0, 3, false, 6, ROUND_START_FLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    harness_set_reg(ESI, PROCESS);  // the previous run ended in a stub that did not keep it
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant8(P1_ROUND_WINS, c.p1_wins);
    harness_plant8(P2_ROUND_WINS, c.p2_wins);
    harness_plant32(LADDER_TABLE, 0x00607000u);
    harness_plant32(LADDER_POSITION, 0);
    harness_plant8(0x00607001u, static_cast<uint8_t>(c.ladder_byte));
    in_game = c.in_game;
    ladder_carry = c.ladder_carry;
    ladder_eax = c.ladder_eax;
    halts.insert({KILL_PROCESSES_BY_ID, 0});
    ASSERT_TRUE(run(MATCH_DECIDED));
    EXPECT_EQ(calls.back().address, c.want_end);
    if (c.in_game < 0) {  // straight to the title: no result shown, no match counted
      EXPECT_EQ(count(ROUND_RESULT_SEQUENCE), 0);
      EXPECT_EQ(count(COUNT_MATCH_PLAYED), 0);
    }
  }
}

// Nobody left after the score-table offer and the countdown that follows it:
// game over, no next opponent.
TEST_F(MatchDecidedTest, NobodyLeftAfterTheCountdownIsGameOver) {
  harness_plant8(P1_ROUND_WINS, 2);
  harness_plant32(P1_RECORD, 2);
  harness_plant32(P2_RECORD, 0);
  harness_plant32(LADDER_TABLE, 0x00607000u);
  harness_plant32(LADDER_POSITION, 0);
  harness_plant8(0x00607001u, 3);
  in_game = 1;
  ebp_stub(RESET_LOSERS_SCORES, [this] { in_game = -1; });
  ASSERT_TRUE(run(MATCH_DECIDED));
  EXPECT_EQ(count(RESET_LOSERS_SCORES), 1);
  EXPECT_EQ(calls.back().address, GAME_OVER_TO_TITLE);
  EXPECT_EQ(count(LADDER_ADVANCE), 0);
}

TEST_F(MatchDecidedTest, PlayersInState2AreOfferedTheScoreTable) {
  harness_plant8(P1_ROUND_WINS, 2);
  harness_plant32(P1_RECORD, 2);
  harness_plant32(P2_RECORD, 2);
  harness_plant32(P1_WIN_COUNT, 4);  // 5 after this match
  for (uint32_t n = 0; n < 8; ++n) harness_plant8(P1_DIGITS + n, static_cast<uint8_t>(n + 1));
  qualifying = {5};
  harness_plant32(LADDER_TABLE, 0x00607000u);
  harness_plant32(LADDER_POSITION, 0);
  for (int players : {0, 1}) {
    SCOPED_TRACE(players);
    calls.clear();
    harness_set_reg(ESI, PROCESS);  // the previous run ended in round_start_flow's stub
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant32(P1_WIN_COUNT, 4);
    in_game = players;
    ladder_eax = 7;  // no special opponent after the offer (game_state 3)
    ASSERT_TRUE(run(MATCH_DECIDED));
    EXPECT_EQ(count(KILL_PROCESSES_BY_ID), 0);
    EXPECT_EQ(count(SCORE_NAME_ENTRY), players == 0 ? 2 : 1);
    const Call* entry = last(SCORE_NAME_ENTRY);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(mem_read16(PROCESS + 0x54), 0);
    EXPECT_EQ(mem_read32(PROCESS + 0x34), 12345670u);
    EXPECT_EQ(mem_read32(PROCESS + 0x38), 5u);
    EXPECT_EQ(entry->return_eip, 0x0040C267u);
    EXPECT_EQ(last(RESET_LOSERS_SCORES)->return_eip, 0x0040C27Du);
    EXPECT_EQ(mem_read8(GAME_STATE), 7);  // 3 after the offer, then the next opponent
    EXPECT_EQ(mem_read8(GAME_MODE), 1);   // the winner, beside it
  }
  // Either player alone in state 2 is offered the table (once per call of the offer).
  for (auto [s1, s2] : {std::pair<uint32_t, uint32_t>{2, 1}, std::pair<uint32_t, uint32_t>{1, 2}}) {
    SCOPED_TRACE(s1);
    calls.clear();
    harness_set_reg(ESI, PROCESS);
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant32(P1_RECORD, s1);
    harness_plant32(P2_RECORD, s2);
    harness_plant32(P1_WIN_COUNT, 4);
    qualifying = {5, 6};
    in_game = 0;
    ASSERT_TRUE(run(MATCH_DECIDED));
    EXPECT_EQ(count(SCORE_NAME_ENTRY), 2);
  }
}

// ---- Service routines -----------------------------------------------------------

TEST_F(MatchFlowTest, ScoreDigitsValueReadsSevenDigits) {
  struct Case {
    uint8_t digits[8];
    uint32_t want;
  } cases[] = {{{1, 2, 3, 4, 5, 6, 7, 8}, 12345670u},
               {{0, 0, 0, 0, 0, 0, 0, 9}, 0u},
               {{9, 9, 9, 9, 9, 9, 9, 9}, 99999990u},
               {{0, 0, 0, 0, 0, 1, 0xFF, 0}, 90u}};  // digits are signed bytes
  for (const Case& c : cases) {
    for (uint32_t n = 0; n < 8; ++n) harness_plant8(P2_DIGITS + n, c.digits[n]);
    harness_set_reg(EAX, P2_DIGITS);
    ASSERT_TRUE(harness_call(SCORE_DIGITS_VALUE));
    EXPECT_EQ(harness_reg(EAX), c.want);
    EXPECT_EQ(harness_reg(EBX), P2_DIGITS);
    EXPECT_EQ(harness_reg(ECX), static_cast<uint32_t>(static_cast<int8_t>(c.digits[6]) * 10));
  }
}

TEST_F(MatchFlowTest, EnterScoreTableChoosesTheQualifiedPlayer) {
  struct Case {
    uint32_t p1_state, p2_state;
    std::set<uint32_t> qualify;
    int want_player;  // -1: returns without an entry
  } cases[] = {{0, 0, {3, 8}, -1},   {2, 2, {3}, 0},  {2, 2, {8}, 1},     {2, 2, {}, -1},
               {1, 2, {3, 8}, 1},    {2, 3, {8}, -1}, {0x102, 2, {3}, -1}, {2, 0, {3}, 0},
               {0, 2, {8}, 1}};
  harness_plant32(P1_WIN_COUNT, 3);
  harness_plant32(P2_WIN_COUNT, 8);
  for (uint32_t n = 0; n < 8; ++n) harness_plant8(P1_DIGITS + n, 1);
  for (uint32_t n = 0; n < 8; ++n) harness_plant8(P2_DIGITS + n, 2);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    calls.clear();
    harness_plant32(P1_RECORD, c.p1_state);
    harness_plant32(P2_RECORD, c.p2_state);
    harness_plant16(PROCESS + 0x54, 0xFFFF);
    harness_plant32(ENGINE_TEMP_50, 0x00010001u);
    harness_plant32(ENGINE_TEMP_48, 0xFFFF0000u);  // scratch left holding other values
    harness_plant32(ENGINE_TEMP_4C, 0xFFFF0000u);
    harness_plant32(PROCESS + 0x38, 0xFFFFFFFFu);
    qualifying = c.qualify;
    harness_set_reg(EBP, PROCESS + DATA_STACK - 4);
    harness_plant32(PROCESS + DATA_STACK - 4, HALT);  // the caller's return through the EBP stack
    ASSERT_TRUE(run(ENTER_SCORE_TABLE_IF_QUALIFIED));
    EXPECT_EQ(harness_reg(EBP), PROCESS + DATA_STACK);
    if (c.want_player < 0) {
      EXPECT_EQ(count(SCORE_NAME_ENTRY), 0);
      EXPECT_EQ(mem_read16(PROCESS + 0x54), 0xFFFF);
    } else {
      ASSERT_EQ(count(SCORE_NAME_ENTRY), 1);
      EXPECT_EQ(mem_read16(PROCESS + 0x54), c.want_player);
      EXPECT_EQ(mem_read32(PROCESS + 0x34), c.want_player == 0 ? 11111110u : 22222220u);
      EXPECT_EQ(mem_read32(PROCESS + 0x38), c.want_player == 0 ? 3u : 8u);
    }
  }
  // Player 2's own digits, not shifted by one.
  for (uint32_t n = 0; n < 8; ++n) harness_plant8(P2_DIGITS + n, static_cast<uint8_t>(n + 1));
  harness_plant32(P1_RECORD, 2);
  harness_plant32(P2_RECORD, 2);
  qualifying = {8};
  harness_set_reg(EBP, PROCESS + DATA_STACK - 4);
  harness_plant32(PROCESS + DATA_STACK - 4, HALT);
  ASSERT_TRUE(run(ENTER_SCORE_TABLE_IF_QUALIFIED));
  EXPECT_EQ(mem_read32(PROCESS + 0x34), 12345670u);
  // Win counts past 65535 are ranked and entered whole, for either player.
  for (int player : {0, 1}) {
    SCOPED_TRACE(player);
    calls.clear();
    harness_plant32(P1_WIN_COUNT, 0x00010003u);
    harness_plant32(P2_WIN_COUNT, 0x00020008u);
    harness_plant32(PROCESS + 0x38, 0xFFFFFFFFu);
    qualifying = {player == 0 ? 0x00010003u : 0x00020008u};
    harness_set_reg(EBP, PROCESS + DATA_STACK - 4);
    harness_plant32(PROCESS + DATA_STACK - 4, HALT);
    ASSERT_TRUE(run(ENTER_SCORE_TABLE_IF_QUALIFIED));
    ASSERT_EQ(count(SCORE_NAME_ENTRY), 1);
    EXPECT_EQ(mem_read16(PROCESS + 0x54), player);
    EXPECT_EQ(mem_read32(PROCESS + 0x38), player == 0 ? 0x00010003u : 0x00020008u);
  }
}

TEST_F(MatchFlowTest, SinglePlayerNextByte) {
  harness_plant32(LADDER_TABLE, 0x00607000u);
  harness_plant32(LADDER_POSITION, 2);
  harness_plant8(0x00607003u, 0xF9);
  for (int players : {0, 1, 2}) {
    in_game = players;
    harness_set_reg(EAX, 0x55);
    ASSERT_TRUE(harness_call(SINGLE_PLAYER_NEXT_BYTE));
    EXPECT_EQ(harness_reg(EAX), players == 0 ? 0u : 0xFFFFFFF9u) << players;
    if (players != 0) {
      EXPECT_EQ(harness_reg(ECX), 3u);  // the position read
    }
  }
}

TEST_F(MatchFlowTest, SpecialOpponentSequenceHandsOnTheOtherPlayer) {
  harness_plant32(P1_PROCESS, OTHER_PROCESS_1);
  harness_plant32(P2_PROCESS, OTHER_PROCESS_2);
  harness_plant32(OTHER_PROCESS_1 + 0x2C, 0x00611A2Cu);  // whole addresses
  harness_plant32(OTHER_PROCESS_1 + 0x30, 0x00611A30u);
  harness_plant32(OTHER_PROCESS_2 + 0x2C, 0x00612A2Cu);
  harness_plant32(OTHER_PROCESS_2 + 0x30, 0x00612A30u);
  harness_plant32(0x0055640Cu, 0x00608000u);
  harness_plant16(0x00556392u, static_cast<uint16_t>(-20));
  harness_plant16(0x00556394u, 0x0100);  // the word after the scroll position
  struct Case {
    int players;
    uint32_t found;
    uint32_t low, high;  // the two scroll limits
    uint32_t want_ecx, want_process, want_restart;
  } cases[] = {{1, NEW_RECORD, 0xFFFFFFF0u, 100, 2, OTHER_PROCESS_2, 0x00404FF1u},
               {2, NEW_RECORD, 100, 0xFFFFFFF0u, 1, OTHER_PROCESS_1, 0x00405032u},
               // Limits left of the scroll position count by their distance.
               {1, NEW_RECORD, 0xFFFFFFE2u, 50, 2, OTHER_PROCESS_2, 0x00404FF1u},  // 10 against 70
               {1, NEW_RECORD, 50, 0xFFFFFFE2u, 2, OTHER_PROCESS_2, 0x00405032u},  // 70 against 10
               {1, NEW_RECORD, 0xFFFFFFE2u, 0xFFFFFFF6u, 2, OTHER_PROCESS_2, 0x00405032u},  // 10 against 10
               {1, NEW_RECORD, 0xFFFFFFF5u, 0xFFFFFFF6u, 2, OTHER_PROCESS_2, 0x00404FF1u},  // 9 against 10
               {1, NEW_RECORD, 0xFFFFFFEBu, 0xFFFFFFEEu, 2, OTHER_PROCESS_2, 0x00404FF1u},  // 1 against 2
               {1, NEW_RECORD, 0xFFFFFFEEu, 0xFFFFFFEBu, 2, OTHER_PROCESS_2, 0x00405032u},  // 2 against 1
               {0, 0, 100, 100, 0xFFFFFFFFu, OTHER_PROCESS_1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    calls.clear();
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant8(FINISH_REPORT, 1);
    harness_plant8(FINISH_REPORT + 1, 1);  // the fight signal, beside it
    harness_plant32(0x00524C9Cu, c.low);
    harness_plant32(0x00524CA0u, c.high);
    in_game = c.players;
    found_1002 = c.found;
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(run(SPECIAL_OPPONENT_SEQUENCE));
    // The registers it hands to the routine it continues in.
    const Call& next = calls.back();
    EXPECT_EQ(next.address, SPECIAL_OPPONENT_SEQUENCE_CONTINUE);
    EXPECT_EQ(next.regs[ECX], c.want_ecx);
    EXPECT_EQ(next.regs[EBX], c.want_process);
    EXPECT_EQ(next.regs[EAX], 0x00608000u);
    EXPECT_EQ(next.regs[ESP], esp);
    EXPECT_EQ(next.regs[EBP], PROCESS + DATA_STACK - 8);
    EXPECT_EQ(mem_read32(PROCESS + DATA_STACK - 4), mem_read32(c.want_process + 0x2C));
    EXPECT_EQ(mem_read32(PROCESS + DATA_STACK - 8), mem_read32(c.want_process + 0x30));
    EXPECT_EQ(mem_read8(FINISH_REPORT), 0);
    EXPECT_EQ(mem_read8(FINISH_REPORT + 1), 1);
    EXPECT_EQ(mem_read32(0x00524CACu), 500u);
    EXPECT_EQ(last(KILL_PROCESSES_BY_ID)->regs[EAX], 0x2014u);
    if (c.want_restart) {
      ASSERT_EQ(count(PROCESS_RESTART), 1);
      EXPECT_EQ(last(PROCESS_RESTART)->regs[EAX], c.found);
      EXPECT_EQ(last(PROCESS_RESTART)->regs[EDX], c.want_restart);
    } else {
      EXPECT_EQ(count(PROCESS_RESTART), 0);
    }
  }
}

}  // namespace
}  // namespace match_flow
