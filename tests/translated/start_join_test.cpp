// Unit 8's start button handlers, joining a game, and the counter-triggered
// fighter appearance.
#include "tests/translated/match_flow_fixture.h"

namespace match_flow {
namespace {

constexpr uint32_t START_PRESSED_FLAG = 0x00544481u;

class StartJoinTest : public MatchFlowTest {
 protected:
  void SetUp() override {
    MatchFlowTest::SetUp();
    halt_at(PRE_MATCH_FLOW);
    harness_plant32(P1_WIN_COUNT, 9);
    harness_plant32(P2_WIN_COUNT, 9);
    // The process registers last held addresses: each value is stored whole over them.
    for (uint32_t r : {SCRIPT_REG, AUX_REG_58, AUX_REG_5C, ENGINE_TEMP_48, ENGINE_TEMP_50, ENGINE_TEMP_60})
      harness_plant32(r, 0x00391234u);
  }
  static void press(uint32_t player) {
    harness_plant32(ENGINE_TEMP_40, player == 0 ? P1_RECORD : P2_RECORD);
    harness_plant32(ENGINE_TEMP_44, player);
  }
};

TEST_F(StartJoinTest, PressWhileThePlayersStateIs1EndsTheProcessAndNothingElse) {
  harness_plant32(P1_RECORD, 0x0201);
  harness_plant8(GAME_STATE, 0);
  press(0);
  ASSERT_TRUE(run(START_NEW_GAME));
  EXPECT_EQ(order(), (std::vector<uint32_t>{PROCESS_EXIT}));
  EXPECT_EQ(mem_read8(GAME_STATE), 0);
  EXPECT_EQ(mem_read32(P1_WIN_COUNT), 9u);

  calls.clear();
  join_allowed = false;
  harness_plant32(P1_RECORD, 0);
  // The process again, as the first run ended in process_exit.
  harness_set_reg(ESI, PROCESS);
  harness_set_reg(EBP, PROCESS + DATA_STACK);
  ASSERT_TRUE(run(START_NEW_GAME));
  EXPECT_EQ(order(), (std::vector<uint32_t>{JOIN_ALLOWED, PROCESS_EXIT}));
}

TEST_F(StartJoinTest, NewGamePresentationThenJoin) {
  struct Case {
    uint32_t presser, p1_state, p2_state, descriptor;
  } cases[] = {{0, 0, 0, 0x00509A79u}, {1, 0x0102, 0, 0x00509AA2u}, {0, 0x0100, 0x0302, 0x00509AA2u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presser * 0x10000 + c.p1_state);
    calls.clear();
    sleeps.clear();
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_plant16(PROCESS + 4, 0x1234);
    harness_plant32(P1_RECORD, c.p1_state);
    harness_plant32(P2_RECORD, c.p2_state);
    harness_plant32(c.presser == 0 ? P1_WIN_COUNT : P2_WIN_COUNT, 9);
    harness_plant8(GAME_STATE, 0x0A);
    harness_plant16(OBJECT + 0x1C, 0x0011);
    // What the presentation sets, planted the other way.
    harness_plant8(MOTION_FROZEN, 0);
    harness_plant8(FLAG_54447B, 0);
    harness_plant32(LAYER_VELOCITY_FIRST, 0xFFFE7080u);
    // Bytes beside the flags it reads and sets: the round's winner; the fixed
    // draw buffer, damage off and the controller option, which stay.
    harness_plant8(GAME_STATE + 1, 2);
    harness_plant8(MOTION_FROZEN + 1, 1);
    harness_plant8(FLAG_54447B + 1, 1);
    harness_plant8(START_PRESSED_FLAG + 1, 1);
    harness_plant32(ENGINE_TEMP_40, 0x00617FE0u);  // scratch words: the press sets them in full
    harness_plant32(ENGINE_TEMP_44, 0x00617FE4u);
    // The scratch words that keep the states over the reset, left by an
    // earlier hit (its score value) and block test: the states are kept whole.
    harness_plant32(0x00524B64u, 0x00050001u);
    harness_plant32(0x00524B68u, 0x00FF0001u);
    // Through the handler table by game state.
    harness_plant32(START_HANDLERS + 4 * 0x0A, START_NEW_GAME);
    // Each panel a fresh object; what each shows when it is inserted.
    std::vector<std::pair<uint32_t, uint32_t>> panels;
    stub(OBJECT_CREATE_50F1BC, [] {
      g_cpu.regs[EDI] = OBJECT;
      harness_plant16(OBJECT + 0x1A, 0x5555);
      harness_plant16(OBJECT + 0x1C, 0x0112);  // flags in both bytes, bit 0 clear
    });
    stub(DISPLAY_INSERT_B, [&] { panels.push_back({mem_read16(OBJECT + 0x1A), mem_read16(OBJECT + 0x1C)}); });
    uint32_t created_5c = 0;
    stub(PROCESS_CREATE, [&] {
      if (!created_5c) created_5c = mem_read32(AUX_REG_5C);
      g_cpu.regs[EAX] = NEW_RECORD;
    });
    std::vector<uint32_t> states_asleep;
    on_sleep = [&](size_t) { states_asleep.push_back(mem_read8(GAME_STATE)); };
    // The descriptor's routine uses the scratch words that hold the press.
    ebp_stub(CALL_ON_EBP_STACK, [] {
      mem_write32(ENGINE_TEMP_40, 0xDEAD0040u);
      mem_write32(ENGINE_TEMP_44, 0xDEAD0044u);
    });
    ASSERT_TRUE(run(c.presser == 0 ? PLAYER1_START_PRESSED : PLAYER2_START_PRESSED));
    on_sleep = {};
    EXPECT_EQ(panels, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x4112}, {0, 0x4112}}));
    EXPECT_EQ(created_5c, 0x00509ACCu);  // the first process's data
    EXPECT_EQ(states_asleep, (std::vector<uint32_t>{0x0E, 0x0E, 0x0E}));
    const std::vector<uint32_t> want = {
        JOIN_ALLOWED, JOIN_COUNT_TAKE, CLEAR_LAYER_STATE, KILL_TRANSIENT_PROCESSES, DISPLAY_RESET, SOUND_STOP_ALL,
        SOUND_REQUEST_CL, LOAD_DESCRIPTOR24, CALL_ON_EBP_STACK, OBJECT_CREATE_50F1BC, OBJECT_SET_XY,
        DISPLAY_INSERT_B, OBJECT_CREATE_50F1BC, OBJECT_SET_XY, DISPLAY_INSERT_B, PROCESS_CREATE,
        FADE_PALETTES_512328, PROCESS_SLEEP, PROCESS_KILL, PROCESS_SLEEP, KILL_TRANSIENT_PROCESSES,
        FADE_PALETTES_51232C, PROCESS_CREATE, PROCESS_SLEEP, CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES,
        RESET_GAME_PLAYERS, CLEAR_FINISHED_PLAYERS, PRE_MATCH_FLOW};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{50, 80, 32}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x18}));
    EXPECT_EQ(mem_read8(START_PRESSED_FLAG), 1);
    EXPECT_EQ(calls[7].regs[EDI], 0x00509A60u);
    EXPECT_EQ(calls[8].regs[EDI], c.descriptor);
    // The two panels of the presentation: colour word and size of each.
    EXPECT_EQ(calls[9].regs[EAX] & 0xFFFFu, 0x0707u);
    EXPECT_EQ(calls[9].regs[ECX], 0x003200DBu);
    EXPECT_EQ(calls[12].regs[EAX] & 0xFFFFu, 0x0606u);
    EXPECT_EQ(calls[12].regs[ECX], 0x003600DFu);
    EXPECT_EQ(calls[10].regs[EDX], 0x002A0033u);
    EXPECT_EQ(calls[13].regs[EDX], 0x00280031u);
    EXPECT_EQ(mem_read8(MOTION_FROZEN), 1);
    EXPECT_EQ(mem_read8(FLAG_54447B), 1);
    EXPECT_EQ(mem_read8(MOTION_FROZEN + 1), 1);
    EXPECT_EQ(mem_read8(FLAG_54447B + 1), 1);
    EXPECT_EQ(mem_read8(START_PRESSED_FLAG + 1), 1);
    EXPECT_EQ(mem_read32(LAYER_VELOCITY_FIRST), 0u);
    EXPECT_EQ(mem_read16(OBJECT + 0x1C), 0x4112);
    EXPECT_EQ(calls[15].regs[EDX], 0x0041A0B0u);
    EXPECT_EQ(calls[15].regs[EBX] & 0xFFFFu, 0x3001u);
    EXPECT_EQ(calls[16].regs[EAX], 0x00509AD8u);
    EXPECT_EQ(calls[18].regs[EAX], NEW_RECORD);
    EXPECT_EQ(calls[21].regs[EAX], 0x00509ADCu);
    EXPECT_EQ(calls[22].regs[EDX], 0x004275F2u);
    EXPECT_EQ(calls[22].regs[EBX] & 0xFFFF, 0x3002u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x1000u);
    // The state dwords survive the reset; the presser joins.
    const uint32_t presser_record = c.presser == 0 ? P1_RECORD : P2_RECORD;
    const uint32_t other_record = c.presser == 0 ? P2_RECORD : P1_RECORD;
    const uint32_t presser_state = c.presser == 0 ? c.p1_state : c.p2_state;
    EXPECT_EQ(mem_read32(presser_record), (presser_state & 0xFFFFFF00u) | 3u);
    EXPECT_EQ(mem_read32(other_record), c.presser == 0 ? c.p2_state : c.p1_state);
    EXPECT_EQ(mem_read32(c.presser == 0 ? P1_WIN_COUNT : P2_WIN_COUNT), 0u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_40), presser_record);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_44), c.presser);
    EXPECT_EQ(mem_read16(PROCESS + 4), 0x7000);
    EXPECT_EQ(mem_read8(GAME_STATE), 4);
    // pre_match_flow returns into match_start; the EBP stack is balanced.
    EXPECT_EQ(calls.back().return_eip, MATCH_START);
    EXPECT_EQ(calls.back().regs[EBP], PROCESS + DATA_STACK);
  }
}

TEST_F(StartJoinTest, JoiningWhileTheStateIs4GoesOnInTheEngine) {
  // The selection screen's join takes the player's record in EDX.
  struct Case {
    uint32_t presser, record, win_count, other_win_count;
  } cases[] = {{0, P1_RECORD, P1_WIN_COUNT, P2_WIN_COUNT}, {1, P2_RECORD, P2_WIN_COUNT, P1_WIN_COUNT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presser);
    calls.clear();
    harness_set_reg(ESI, PROCESS);
    harness_set_reg(EDX, 0xEDEDEDEDu);
    harness_plant16(PROCESS + 4, 0x1234);
    harness_plant8(GAME_STATE, 4);
    harness_plant8(GAME_STATE + 1, 1);  // the last round's winner beside it
    harness_plant32(P1_RECORD, 0x0101);
    harness_plant32(P2_RECORD, 0x0202);
    harness_plant32(P1_WIN_COUNT, 0x00010009u);  // counts past 65535: cleared whole
    harness_plant32(P2_WIN_COUNT, 0x00010009u);
    press(c.presser);
    ASSERT_TRUE(run(JOIN_IN));
    ASSERT_EQ(order(), (std::vector<uint32_t>{JOIN_WHILE_JOINING}));
    EXPECT_EQ(calls[0].regs[EDX], c.record);
    EXPECT_EQ(calls[0].regs[ESI], PROCESS);
    EXPECT_EQ(mem_read32(c.win_count), 0u);
    EXPECT_EQ(mem_read32(c.other_win_count), 0x00010009u);
    EXPECT_EQ(mem_read32(P1_RECORD), 0x0101u);
    EXPECT_EQ(mem_read32(P2_RECORD), 0x0202u);
    EXPECT_EQ(mem_read8(GAME_STATE), 4);
    EXPECT_EQ(mem_read16(PROCESS + 4), 0x7000);
  }
}

TEST_F(StartJoinTest, JoinIfAllowedBothForms) {
  for (uint32_t entry : {JOIN_IN_IF_ALLOWED, JOIN_IN_IF_ALLOWED_ALT}) {
    for (bool allowed : {false, true}) {
      SCOPED_TRACE(entry + allowed);
      calls.clear();
      harness_set_reg(ESI, PROCESS);  // a refused join ends in process_exit
      harness_set_reg(EBP, PROCESS + DATA_STACK);
      join_allowed = allowed;
      harness_plant8(GAME_STATE, 3);
      harness_plant8(GAME_STATE + 1, 1);  // the last round's winner beside it stays
      harness_plant32(P1_RECORD, 0);
      press(0);
      ASSERT_TRUE(run(entry));
      EXPECT_EQ(mem_read8(GAME_STATE + 1), 1);
      if (allowed) {
        EXPECT_EQ(order(),
                  (std::vector<uint32_t>{JOIN_ALLOWED, JOIN_COUNT_TAKE, CLEAR_FINISHED_PLAYERS, PRE_MATCH_FLOW}));
        EXPECT_EQ(mem_read32(P1_RECORD), 3u);
        EXPECT_EQ(mem_read8(GAME_STATE), 4);
      } else {
        EXPECT_EQ(order(), (std::vector<uint32_t>{JOIN_ALLOWED, PROCESS_EXIT}));
        EXPECT_EQ(mem_read8(GAME_STATE), 3);
      }
    }
  }
}

TEST_F(StartJoinTest, DispatchByPlayerStateUsesTheStateByte) {
  // The handler of state 3, a stand-in: the real handlers are start routines,
  // which take nothing but the process.
  constexpr uint32_t STATE3_HANDLER = 0x00390E10u;  // in no unit
  jump_stub(STATE3_HANDLER);
  stub(RESET_GAME_PLAYERS);  // leaves the state as it is here
  harness_plant32(P2_RECORD, 0x0103);
  harness_plant32(START_HANDLERS_BY_PLAYER_STATE + 4 * 3, STATE3_HANDLER);
  press(1);
  ASSERT_TRUE(run(START_DISPATCH_BY_PLAYER_STATE));
  EXPECT_EQ(order(), (std::vector<uint32_t>{JOIN_ALLOWED, LADDER_RESET, RESET_GAME_PLAYERS, STATE3_HANDLER}));
  EXPECT_EQ(calls.back().regs[EBX], 3u);

  calls.clear();
  join_allowed = false;
  harness_set_reg(ESI, PROCESS);  // the previous run ended in the handler's stand-in, which ends the process
  ASSERT_TRUE(run(START_DISPATCH_BY_PLAYER_STATE));
  EXPECT_EQ(order(), (std::vector<uint32_t>{JOIN_ALLOWED, PROCESS_EXIT}));
}

// ---- Counter-triggered fighter appearance -----------------------------------------

TEST_F(MatchFlowTest, BonusAppearanceByCounter) {
  struct Case {
    uint8_t no_appearance, game_state;
    uint32_t counter;
    bool reads, starts;
  } cases[] = {{0, 6, 19, true, false}, {0, 6, 20, true, true},  {1, 6, 500, false, false},
               {0, 1, 500, false, false}, {0, 2, 0xFFFFFFFFu, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    calls.clear();
    sleeps.clear();
    harness_plant8(NO_APPEARANCE, c.no_appearance);
    harness_plant8(GAME_STATE, c.game_state);
    counter9 = c.counter;
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(BONUS_APPEARANCE_CHECK));
    EXPECT_EQ(count(READ_COUNTER), c.reads ? 1 : 0);
    if (c.starts) {
      EXPECT_EQ(order(), (std::vector<uint32_t>{READ_COUNTER, CLEAR_COUNTER, PROCESS_CREATE, PROCESS_SLEEP}));
      EXPECT_EQ(calls[1].regs[EAX], 9u);
      EXPECT_EQ(calls[2].regs[EDX], BONUS_FIGHTER_APPEARANCE);
      EXPECT_EQ(calls[2].regs[EBX] & 0xFFFF, 0x201Eu);
      EXPECT_EQ(sleeps, (std::vector<uint32_t>{250}));
      // The sleep ran with the return address on the EBP stack.
      EXPECT_EQ(calls[3].regs[ESP], esp - 4);
    } else {
      EXPECT_EQ(count(PROCESS_CREATE), 0);
    }
    EXPECT_EQ(harness_reg(EBP), PROCESS + DATA_STACK);
    EXPECT_EQ(harness_reg(ESP), esp);
  }
}

TEST_F(MatchFlowTest, BonusFighterShowsOneOfTheNineTexts) {
  for (uint32_t k = 0; k <= 10; ++k) harness_plant32(0x00509C84u + 4 * k, 0x00700000u + k);
  // The scripts it selects and the fall it takes: gravity and per-tick routine.
  std::vector<uint32_t> scripts;
  uint32_t gravity = 0, per_tick = 0;
  // Like the real one, the selection leaves the script's address in the register.
  stub(SCRIPT_SELECT_FOR_KIND, [&scripts] {
    scripts.push_back(mem_read32(SCRIPT_REG));
    mem_write32(SCRIPT_REG, 0x00390000u + 0x100u * mem_read32(SCRIPT_REG));
  });
  ebp_stub(OBJECT_FALL_LOOP, [&gravity, &per_tick] {
    gravity = mem_read32(AUX_REG_58);
    per_tick = mem_read32(ENGINE_TEMP_4C);
  });
  for (uint32_t n : {1u, 9u}) {
    SCOPED_TRACE(n);
    calls.clear();
    sleeps.clear();
    random_value = n;
    harness_plant32(OBJECT + 0x0C, 0);
    harness_set_reg(ESI, PROCESS);  // the previous run ended in process_exit
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    harness_set_reg(EDI, 0x00123456u);
    scripts.clear();
    harness_plant32(AUX_REG_58, 0x00396400u);  // an address left from before
    harness_plant32(ENGINE_TEMP_4C, 0x0040C392u);
    harness_plant32(SCRIPT_REG, 0x00397000u);
    ASSERT_TRUE(run(BONUS_FIGHTER_APPEARANCE));
    EXPECT_EQ(calls.back().address, PROCESS_EXIT);
    EXPECT_EQ(order(),
              (std::vector<uint32_t>{
                  SOUND_STOP_ALL, SOUND_REQUEST_CL, INCREMENT_COUNTER, FIGHTER_OBJECT_CREATE, STORE_GROUND_Y,
                  OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, OBJECT_CHAIN_SET_PALETTE, OBJECT_CHAIN_MOVE, ANIMATED_CHAIN_ADD,
                  DISPLAY_INSERT_CHAIN_B, SCRIPT_SELECT_FOR_KIND, OBJECT_FALL_LOOP, SCRIPT_SELECT_FOR_KIND, SCRIPT_RUN,
                  SCRIPT_SELECT_FOR_KIND, SCRIPT_RUN, SOUND_REQUEST_CL, LOAD_DESCRIPTOR24, RANDOM_RANGE,
                  CALL_ON_EBP_STACK, PROCESS_SLEEP, DELETE_OBJECTS_BY_TAG, PROCESS_SLEEP, SCRIPT_SELECT_FOR_KIND,
                  SCRIPT_STEP, PLAY_SCENE_SOUND, PROCESS_SLEEP, ANIMATED_CHAIN_DELETE, PROCESS_EXIT}));
    EXPECT_EQ(last(LOAD_DESCRIPTOR24)->regs[EDI], 0x00509B7Au);
    EXPECT_EQ(last(DELETE_OBJECTS_BY_TAG)->regs[EAX], 0x3003u);
    EXPECT_EQ(last(RANDOM_RANGE)->regs[EAX], 9u);
    EXPECT_EQ(last(CALL_ON_EBP_STACK)->regs[EDI], 0x00700000u + n);
    EXPECT_EQ(last(SCRIPT_STEP)->regs[EDI], OBJECT);  // EDI back from the EBP stack
    EXPECT_EQ(mem_read32(OBJECT + 0x0C), 0xFFF76800u);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{128, 32, 48}));
    EXPECT_EQ(calls.back().regs[EBP], PROCESS + DATA_STACK) << "the EBP stack as it was at the start";
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x10, 0xB0}));
    EXPECT_EQ(last(INCREMENT_COUNTER)->regs[EAX], 0x1Bu);
    EXPECT_EQ(last(FIGHTER_OBJECT_CREATE)->regs[EAX], 4u);
    EXPECT_EQ(last(FIGHTER_OBJECT_CREATE)->regs[EBX], 1u);
    EXPECT_EQ(last(OBJECT_CHAIN_MOVE)->regs[EBX], static_cast<uint32_t>(-236));
    EXPECT_EQ(last(OBJECT_CHAIN_SET_PALETTE)->regs[EAX], 0x005100E6u);
    const Call* fall = last(OBJECT_FALL_LOOP);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->regs[EAX], 3u);
    EXPECT_EQ(fall->regs[EBX], 0x6400u);
    EXPECT_EQ(gravity, 0x4B00u);
    EXPECT_EQ(per_tick, 0u);
    // It drops in at screen x 9Fh, straight down, plays scripts 6 and 40h at
    // 4 and 6 ticks per image, and leaves with one step of script 5.
    EXPECT_EQ(last(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X)->regs[EAX], 0x9Fu);
    EXPECT_EQ(last(OBJECT_CHAIN_MOVE)->regs[EAX] & 0xFFFFu, 0u);
    EXPECT_EQ(scripts, (std::vector<uint32_t>{5, 6, 0x40, 5}));
    std::vector<uint32_t> ticks;
    for (const Call& c : calls)
      if (c.address == SCRIPT_RUN) ticks.push_back(c.regs[EAX]);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{4, 6}));
    EXPECT_EQ(last(ANIMATED_CHAIN_DELETE)->return_eip, END_PROCESS);
  }
}

}  // namespace
}  // namespace match_flow
