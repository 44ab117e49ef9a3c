// The fighters' routines at the end of a round (unit 11): the loser check
// and round results entered by code pointers with the control loop's return
// address on the stack, the winner's dispatch by kind, the victory flash,
// the loser's stunned loop and the knocked-down fall.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t VICTORY_ROUTINE = 0x00390F30u;  // the per-kind table's target (stubbed)
constexpr uint32_t KIND_VICTORY_ROUTINES = 0x0050B298u;

class EndOfRoundTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    end_at(VICTORY_ROUTINE);
    for (uint32_t kind = 0; kind < 9; ++kind) harness_plant32(KIND_VICTORY_ROUTINES + 4 * kind, VICTORY_ROUTINE);
    fighter(1, 3, 0);
    harness_plant8(ROUND_WINNER, 1);
    harness_plant32(SCRIPT_REG, 0x0050B0A8u);  // a script pointer left from before
  }
  static void fighter(uint16_t id, uint32_t kind, uint16_t flags) {
    harness_plant16(FLOW_PROCESS + 4, id);
    harness_plant16(FLOW_PROCESS + 0x54, flags);
    harness_plant32(FLOW_OBJECT + 0x48, kind);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
  }
  // Enters a code-pointer routine as mode_dispatch does: with a return
  // address on the stack. Returns ESP before that push.
  uint32_t enter(uint32_t address) {
    calls.clear();
    sleeps.clear();
    const uint32_t esp = g_cpu.regs[ESP];
    guest_push32(CALLER_RETURN);
    EXPECT_TRUE(run(address));
    return esp;
  }
  std::vector<uint32_t> selected() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_of(SCRIPT_SELECT_FOR_KIND)) out.push_back(c.script_reg);
    return out;
  }
};

TEST_F(EndOfRoundTest, LoserCheckByRoundWins) {
  struct Case {
    uint16_t id;
    uint8_t wins1, wins2;
    uint16_t flags;
    uint32_t end;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 1, 0x0000, PROCESS_SLEEP_FOREVER},
                                         {2, 2, 1, 0x0000, PROCESS_SLEEP_FOREVER},
                                         {1, 1, 1, 0x0100, FIGHTER_AFTER_ROUND_AI},
                                         {2, 1, 1, 0x0001, FIGHTER_IDLE_INPUT},
                                         {1, 2, 0, 0x0001, FIGHTER_IDLE_INPUT},
                                         // Marked by the opponent (04h), the check is not done yet.
                                         {1, 1, 1, 0x0004, FIGHTER_AFTER_ROUND_AI}}) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << int(c.wins1) << ":" << int(c.wins2));
    fighter(c.id, 3, c.flags);
    harness_plant8(P1_ROUND_WINS, c.wins1);
    harness_plant8(P1_ROUND_WINS + 1, 0xFF);  // player 2's flawless marks after a lost round
    harness_plant8(P2_ROUND_WINS, c.wins2);
    harness_plant32(P2_ROUND_WINS + 1, 168);  // the floor line
    const uint32_t esp = enter(FIGHTER_LOSER_CHECK);
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // the return address was dropped
    EXPECT_EQ(calls.back().address, c.end);
    const bool lost = c.end == PROCESS_SLEEP_FOREVER;
    EXPECT_EQ(count(PLAYER_SET_MOVE_TABLE_A), lost ? 1 : 0);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x54), c.flags | (lost ? 0u : 2u));
    if (lost) {
      EXPECT_EQ(selected(), (std::vector<uint32_t>{0x41, 0x2A, 0x44}));
      EXPECT_EQ(arguments(SCRIPT_RUN, EAX), (std::vector<uint32_t>{4, 4}));
      EXPECT_EQ(arguments(SCRIPT_SET_DELAY, EAX), (std::vector<uint32_t>{5}));
      EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), (std::vector<uint32_t>{0xFFFFFFFFu}));
      EXPECT_EQ(count(OBJECT_CHAIN_DELETE_LINKED), 1);
      EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), 0x400);
    }
  }
  // A second entry returns to the control loop with its return address.
  fighter(1, 3, 0x0002);
  calls.clear();
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(call(FIGHTER_LOSER_CHECK));
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EndOfRoundTest, TheAfterRoundPointerGoesOnAsTheComputerFighter) {
  constexpr uint32_t AFTER_ROUND_AI_POINTER = 0x0040FD11u;
  fighter(2, 3, 0x0000);
  const uint32_t esp = enter(AFTER_ROUND_AI_POINTER);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].address, FIGHTER_AFTER_ROUND_AI);
  // A plain jump: the control loop's return address is still on the stack.
  EXPECT_EQ(g_cpu.regs[ESP], esp - 4);
  EXPECT_EQ(mem_read32(esp - 4), CALLER_RETURN);
}

TEST_F(EndOfRoundTest, RoundResultsSendWinnerAndLoserTheirWays) {
  // Player 1's result entered by player 1's fighter: the winner's table.
  uint32_t esp = enter(FIGHTER_ROUND_RESULT_P1);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(sequence({OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, VICTORY_ROUTINE}),
            (std::vector<uint32_t>{OBJECT_STOP, VICTORY_ROUTINE}));
  // Player 2's result entered by player 1's fighter of kind 7 in a decided match.
  harness_plant8(ROUND_WINNER, 3);
  fighter(1, 7, 0x0000);
  harness_plant16(FLOW_OBJECT + 0x1C, 0x0010);
  esp = enter(FIGHTER_ROUND_RESULT_P2);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(sequence({OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, KIND7_ROUND_LOST_LIE_DOWN}),
            (std::vector<uint32_t>{PLAYER_SET_MOVE_TABLE_A, KIND7_ROUND_LOST_LIE_DOWN}));
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x54), 0x0008);
  EXPECT_EQ(mem_read16(FLOW_OBJECT + 0x1C), 0x1010);
  // A kind-8 loser falls its own way.
  fighter(2, 8, 0x0000);
  esp = enter(FIGHTER_ROUND_RESULT_P1);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(calls.back().address, FIGHTER_FALL_AND_LIE);
  // Player 2's result entered by player 2's fighter: the winner's table.
  fighter(2, 3, 0x0000);
  esp = enter(FIGHTER_ROUND_RESULT_P2);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(sequence({OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, VICTORY_ROUTINE}),
            (std::vector<uint32_t>{OBJECT_STOP, VICTORY_ROUTINE}));
}

TEST_F(EndOfRoundTest, ChangedFighterMorphsBackButKindEightUsesTheTable) {
  fighter(1, 8, 0x0080);
  enter(FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(calls.back().address, VICTORY_ROUTINE);
  EXPECT_EQ(count(FIGHTER_MORPH_BACK_TO_KIND8), 0);
  fighter(1, 3, 0x0080);
  enter(FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(sequence({FIGHTER_MORPH_BACK_TO_KIND8, OBJECT_STOP, PROCESS_DROP_EXTRA_OBJECT, SCRIPT_RUN,
                      PROCESS_SLEEP_FOREVER}),
            (std::vector<uint32_t>{OBJECT_STOP, FIGHTER_MORPH_BACK_TO_KIND8, OBJECT_STOP, PROCESS_DROP_EXTRA_OBJECT,
                                   SCRIPT_RUN, PROCESS_SLEEP_FOREVER}));
  EXPECT_EQ(selected(), (std::vector<uint32_t>{6}));
  EXPECT_EQ(arguments(SCRIPT_RUN, EAX), (std::vector<uint32_t>{6}));
  EXPECT_EQ(g_cpu.regs[EBP], FLOW_PROCESS + DATA_STACK);
  // Only bit 7 of the flags tells a changed fighter.
  fighter(1, 3, 0x7F7F);
  enter(FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(calls.back().address, VICTORY_ROUTINE);
  fighter(1, 3, 0x0000);
  enter(FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(calls.back().address, VICTORY_ROUTINE);
  // Entered at its start, the winner stops and takes move table A first.
  EXPECT_EQ(sequence({OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, VICTORY_ROUTINE}),
            (std::vector<uint32_t>{OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, VICTORY_ROUTINE}));
}

TEST_F(EndOfRoundTest, StunnedLoopEndsOnlyWhenTheMatchIsNotBeingFinished) {
  harness_plant8(ROUND_WINNER, 3);
  harness_plant8(NEXT_FIGHTER_KIND, 5);  // the bytes after the two read ones
  harness_plant8(FINISH_FLAG, 0);
  harness_plant8(FIGHT_ENABLED, 1);
  harness_plant16(FLOW_PROCESS + 0x54, 0x0100);
  harness_plant16(FLOW_OBJECT + 0x1C, 0x4000);
  on_sleep = [](int n) {
    if (n == 2) {
      mem_write8(ROUND_WINNER, 1);
      mem_write8(FINISH_FLAG, 1);
    }
    if (n == 3) mem_write8(FINISH_FLAG, 0);
  };
  guest_push32(CALLER_RETURN);
  ASSERT_TRUE(run(FIGHTER_ROUND_LOST));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{2, 2, 2}));
  EXPECT_EQ(count(SCRIPT_TICK), 3);
  EXPECT_EQ(count(RESTORE_KIND_PALETTE), 1);  // its own palette before script 41h
  EXPECT_EQ(calls.back().address, PROCESS_SLEEP_FOREVER);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x54), 0x0108);
  EXPECT_EQ(mem_read16(FLOW_OBJECT + 0x1C), 0x5000);
}

TEST_F(EndOfRoundTest, VictoryFlashRestartsTheKindProcessAndFlashesSixTimes) {
  constexpr uint32_t OTHER = 0x00605000u, WRONG_ID = 0x00605200u, ATTACHED = 0x00605400u;
  harness_plant32(PROCESS_LIST_HEAD, OTHER);
  harness_plant32(OTHER, WRONG_ID);
  harness_plant16(OTHER + 4, 0x2005);
  harness_plant32(OTHER + 0x0C, 0x00601800u);
  harness_plant32(WRONG_ID, ATTACHED);
  harness_plant16(WRONG_ID + 4, 0x3005);  // the low byte alone would match
  harness_plant32(WRONG_ID + 0x0C, FLOW_OBJECT);
  harness_plant16(ATTACHED + 4, 0x2005);
  harness_plant32(ATTACHED + 0x0C, FLOW_OBJECT);
  harness_plant8(SPECIAL_MATCH, 1);  // the byte after the fade flag
  for (uint8_t no_fade : {0, 1}) {
    SCOPED_TRACE(int(no_fade));
    harness_plant8(0x00544484u, no_fade);
    harness_plant32(AUX_REG_5C, 0x00010000u);  // a high word left in the register
    use_process(FLOW_PROCESS, FLOW_OBJECT);  // the previous run ended in process_sleep_forever
    enter(KIND_VICTORY_FLASH);
    EXPECT_EQ(calls.back().address, PROCESS_SLEEP_FOREVER);
    EXPECT_EQ(selected(), (std::vector<uint32_t>{0x40}));
    EXPECT_EQ(arguments(SCRIPT_RUN, EAX), (std::vector<uint32_t>{6}));
    ASSERT_EQ(count(PROCESS_RESTART), 1);
    EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], ATTACHED);
    EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EDX], 0x00427A00u);
    ASSERT_EQ(count(PROCESS_CREATE), no_fade ? 0 : 1);
    if (!no_fade) {
      EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX], 0x3002u);
      EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], 0x0040FAD2u);
    }
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0xB6}));
    std::vector<uint32_t> want = {8};
    for (int i = 0; i < 12; ++i) want.push_back(4);
    EXPECT_EQ(sleeps, want);
    EXPECT_EQ(count(KIND_PALETTE_511558), 6);
    EXPECT_EQ(count(RESTORE_KIND_PALETTE), 6);
  }
  // Without an attached process 2005h nothing is restarted.
  harness_plant32(PROCESS_LIST_HEAD, 0);
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  enter(KIND_VICTORY_FLASH);
  EXPECT_EQ(count(PROCESS_RESTART), 0);
  EXPECT_EQ(count(KIND_PALETTE_511558), 6);
  harness_plant32(PROCESS_LIST_HEAD, OTHER);
  // In the end-of-game sequences only script 40h plays.
  harness_plant8(GAME_MODE, 11);
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  enter(KIND_VICTORY_FLASH);
  EXPECT_EQ(sequence({SCRIPT_SELECT_FOR_KIND, SCRIPT_RUN, PROCESS_RESTART, PROCESS_SLEEP, PROCESS_SLEEP_FOREVER}),
            (std::vector<uint32_t>{SCRIPT_SELECT_FOR_KIND, SCRIPT_RUN, PROCESS_SLEEP_FOREVER}));
}

TEST_F(EndOfRoundTest, AttachedProcessSearchAnswersZeroWithZeroFlagSet) {
  harness_plant32(PROCESS_LIST_HEAD, 0x00605000u);
  harness_plant16(0x00605004u, 0x2005);
  harness_plant32(0x0060500Cu, 0x00601800u);
  harness_set_reg(EBX, 0x55u);
  ASSERT_TRUE(call(FIND_PROCESS_2005_FOR_OBJECT));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_NE(harness_flags() & ZF, 0u);
  harness_plant32(0x0060500Cu, FLOW_OBJECT);
  harness_set_reg(EDI, FLOW_OBJECT);
  ASSERT_TRUE(call(FIND_PROCESS_2005_FOR_OBJECT));
  EXPECT_EQ(harness_reg(EAX), 0x00605000u);
  EXPECT_NE(harness_flags() & ZF, 0u);
}

// The victory routines of the per-kind table, step by step: the calls in
// order, each with its argument (the script number selected, the ticks per
// image, the sound, the sleep).
TEST_F(EndOfRoundTest, VictoryRoutinesPlayTheirStepsAndSleepForever) {
  using Step = std::pair<uint32_t, uint32_t>;
  struct Case {
    const char* what;
    uint32_t entry;
    std::vector<Step> steps;
  };
  const Step FOREVER = {PROCESS_SLEEP_FOREVER, 0};
  const std::vector<Case> cases = {
      {"kind_victory_sound", 0x0040F998u,
       {{SCRIPT_SELECT_FOR_KIND, 0x40}, {SCRIPT_RUN, 6}, {SOUND_EFFECT_PLAYER, 0x6A}, {SCRIPT_RUN, 6}, FOREVER}},
      {"kind_victory_pause", 0x0040F9DEu,
       {{SCRIPT_SELECT_FOR_KIND, 0x40},
        {SCRIPT_RUN, 6},
        {SOUND_EFFECT_EITHER_PLAYER, 0x7B},
        {PROCESS_SLEEP, 30},
        {SCRIPT_RUN, 6},
        FOREVER}},
      {"kind_victory", 0x0040FAEBu, {{SCRIPT_SELECT_FOR_KIND, 0x40}, {SCRIPT_RUN, 6}, FOREVER}},
      {"kind_victory_morphed", 0x0040FB13u,
       {{FIGHTER_MORPH_BACK_TO_KIND8, 0},
        {OBJECT_STOP, 0},
        {PROCESS_DROP_EXTRA_OBJECT, 0},
        {SCRIPT_SELECT_FOR_KIND, 6},
        {SCRIPT_RUN, 6},
        FOREVER}},
      {"kind_victory_slowing", 0x0040FB51u,
       {{SCRIPT_SELECT_FOR_KIND, 0x40},
        {SCRIPT_RUN, 20},
        {SCRIPT_RUN, 8},
        {SCRIPT_RUN, 2},
        {PROCESS_SLEEP, 8},
        {SCRIPT_RUN, 6},
        FOREVER}},
      {"flash_fade_process", 0x0040FAD2u,
       {{FADE_PALETTES_51235C, 0}, {PROCESS_SLEEP, 64}, {FADE_PALETTES_512360, 0}, {PROCESS_EXIT, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighter(2, 3, 0x0000);
    harness_plant32(SCRIPT_REG, 0x00500077u);
    enter(c.entry);
    std::vector<Step> steps;
    for (const Call& call : calls) {
      uint32_t argument = 0;
      if (call.address == SCRIPT_SELECT_FOR_KIND) argument = call.script_reg;
      if (call.address == SCRIPT_RUN || call.address == SOUND_EFFECT_PLAYER ||
          call.address == SOUND_EFFECT_EITHER_PLAYER || call.address == PROCESS_SLEEP)
        argument = call.regs[EAX];
      steps.push_back({call.address, argument});
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 4), 2u);
  }
}

TEST_F(EndOfRoundTest, KnockedDownFallShakesTheScreen) {
  enter(FIGHTER_FALL_SHAKE);
  EXPECT_EQ(sequence({OBJECT_STOP, SCRIPT_RUN, SOUND_RANDOM_2_FROM_20, OBJECT_CHAIN_SET_PRIORITY, START_SHAKE_PROCESS,
                      FIGHTER_LIE_DOWN}),
            (std::vector<uint32_t>{OBJECT_STOP, SCRIPT_RUN, SOUND_RANDOM_2_FROM_20, OBJECT_CHAIN_SET_PRIORITY,
                                   START_SHAKE_PROCESS, SCRIPT_RUN, FIGHTER_LIE_DOWN}));
  EXPECT_EQ(selected(), (std::vector<uint32_t>{0x2A}));
  EXPECT_EQ(arguments(SCRIPT_RUN, EAX), (std::vector<uint32_t>{3, 3}));
  EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), (std::vector<uint32_t>{0xFFFFFFFEu}));
  EXPECT_EQ(calls_of(START_SHAKE_PROCESS)[0].aux_5c, 0x60006u);
}

}  // namespace
}  // namespace flow
