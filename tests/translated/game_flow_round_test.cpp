// The round start and the fighters' set-up of units 9: players_in_game,
// the round-start resets and difficulty rules, the creation of the fighter
// processes, the next opponent's entry and a waiting fighter's entry.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace flow {
namespace {

uint32_t host_test_flags(uint32_t value) {
  uint32_t flags;
#if defined(__x86_64__)
  uint64_t f;
  __asm__ volatile("testl %1, %1\n\tpushfq\n\tpopq %0" : "=r"(f) : "r"(value) : "cc");
  flags = static_cast<uint32_t>(f);
#else
  __asm__ volatile("testl %1, %1\n\tpushfl\n\tpopl %0" : "=r"(flags) : "r"(value) : "cc");
#endif
  return flags;
}

TEST_F(GameFlowTest, PlayersInGameAnswersByBothWholeStateDwords) {
  constexpr uint32_t MASK = 0x8D5u;  // CF PF AF ZF SF OF
  const std::vector<uint32_t> states = {0, 1, 2, 3, 0x80000000u};
  for (uint32_t s1 : states) {
    for (uint32_t s2 : states) {
      SCOPED_TRACE(::testing::Message() << s1 << " " << s2);
      harness_plant32(P1_RECORD, s1);
      harness_plant32(P2_RECORD, s2);
      harness_set_reg(EAX, 0x12345678u);
      harness_set_flags(0x8D7u);
      ASSERT_TRUE(call(PLAYERS_IN_GAME));
      const uint32_t eax = s1 && s2 ? 0u : s1 ? 1u : s2 ? 2u : 0x12345678u;
      const bool cf = !s1 && !s2;
      EXPECT_EQ(harness_reg(EAX), eax);
      EXPECT_EQ(harness_flags() & MASK, (host_test_flags(s2) & MASK & ~CF) | (cf ? CF : 0u));
    }
  }
}

TEST_F(GameFlowTest, RoundNumberRunsOneToThree) {
  harness_plant32(MATCH_ROUND_COUNT, 0);
  harness_plant32(LADDER_TABLE, 0x00607000u);  // the dword beside the round count
  uint32_t rounds = 0;
  for (auto [before, after] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 1}, {1, 2}, {2, 3}, {3, 1}}) {
    harness_plant8(ROUND_NUMBER, before);
    harness_set_reg(EAX, 0xFFFFFF00u);  // the bits above AL are not the round number's
    ASSERT_TRUE(call(ROUND_START_RESET));
    EXPECT_EQ(mem_read8(ROUND_NUMBER), after) << int(before);
    EXPECT_EQ(mem_read32(MATCH_ROUND_COUNT), ++rounds);
  }
  // Its two small resets hand back EAX = 128 (the energy) and EAX = 0.
  constexpr uint32_t ROUND_STRENGTH_RESET = 0x0040DAA0u, FIGHT_FLAGS_RESET = 0x0040C9CAu;
  harness_set_reg(EAX, 0x12345678u);
  ASSERT_TRUE(call(ROUND_STRENGTH_RESET));
  EXPECT_EQ(g_cpu.regs[EAX], 128u);
  ASSERT_TRUE(call(FIGHT_FLAGS_RESET));
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
}

TEST_F(GameFlowTest, RoundStartClearsExactlyItsSet) {
  // Every byte of the player records, the round globals and the flag bytes
  // starts at A5h; the kinds are then no special ones and the stage stays.
  constexpr uint32_t A_FIRST = 0x00524BC8u, A_END = 0x00524D20u, B_FIRST = 0x00544468u, B_END = 0x00544490u;
  for (uint32_t a = A_FIRST; a < A_END; ++a) harness_plant8(a, 0xA5);
  for (uint32_t a = B_FIRST; a < B_END; ++a) harness_plant8(a, 0xA5);
  for (uint32_t a = INPUT_DATA; a < INPUT_DATA + 0x30; ++a) harness_plant8(a, 0xA5);
  ASSERT_TRUE(call(ROUND_START_RESET));

  std::map<uint32_t, uint32_t> dwords;  // expected dwords that change
  for (uint32_t record : {P1_RECORD, P2_RECORD}) {
    for (uint32_t field : {0x1Cu, 0x24u, 0x28u, 0x2Cu, 0x30u, 0x40u, 0x44u, 0x48u, 0x58u, 0x5Cu, 0x60u})
      dwords[record + field] = 0;
    dwords[record + 0x20] = 128;
  }
  for (uint32_t a : {SPACING_HOLDOFF, 0x00524CB0u, 0x00524CB4u, 0x00524D10u, 0x00524D14u}) dwords[a] = 0;
  for (uint32_t a = 0x00524CDCu; a <= 0x00524D04u; a += 4) dwords[a] = 0;
  dwords[MATCH_ROUND_COUNT] = 0xA5A5A5A6u;
  std::map<uint32_t, uint8_t> bytes = {{ROUND_WINNER, 0},     {ROUND_NUMBER, 1},     {ROUND_TIMER_TENS, 9},
                                       {ROUND_TIMER_UNITS, 9}, {0x0054447Bu, 0},      {0x0054447Cu, 0},
                                       {FIGHTER_DEFEATED, 0},  {FINISH_FLAG, 0},      {FIGHT_ENABLED, 0},
                                       {0x00544484u, 0},       {HIDDEN_MATCH_BLOCK, 0}, {0x00544487u, 0},
                                       {0x00544489u, 0}};
  for (const auto& [address, value] : dwords)
    for (uint32_t i = 0; i < 4; ++i) bytes[address + i] = static_cast<uint8_t>(value >> (8 * i));
  for (uint32_t a = A_FIRST; a < A_END; ++a) {
    const uint8_t want = bytes.count(a) ? bytes[a] : 0xA5;
    EXPECT_EQ(mem_read8(a), want) << std::hex << a;
  }
  for (uint32_t a = B_FIRST; a < B_END; ++a) {
    const uint8_t want = bytes.count(a) ? bytes[a] : 0xA5;
    EXPECT_EQ(mem_read8(a), want) << std::hex << a;
  }
  EXPECT_EQ(mem_read32(INPUT_DATA + 0x14), 0xA5A5A5A5u);
  EXPECT_EQ(mem_read32(INPUT_DATA + 0x18), 0u);  // input_request_count
  EXPECT_EQ(mem_read32(INPUT_DATA + 0x1C), 0xA5A5A5A5u);
  ASSERT_EQ(count(PROCESS_CREATE), 1);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX], 0x200Cu);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], BLINK_PROCESS);
}

TEST_F(GameFlowTest, RoundStartChoosesTheStageForSpecialKinds) {
  struct Case {
    uint32_t k1, k2;
    uint8_t stage, want;
  };
  for (const Case& c : std::vector<Case>{{7, 3, 0, 6}, {3, 8, 0, 8}, {7, 8, 4, 6}, {8, 0, 4, 8}, {0, 3, 4, 7},
                                         {3, 2, 4, 7}, {0, 3, 3, 3}, {1, 3, 4, 4}, {2, 0, 5, 5}}) {
    SCOPED_TRACE(::testing::Message() << c.k1 << " " << c.k2 << " " << int(c.stage));
    harness_plant32(P1_KIND, c.k1);
    harness_plant32(P2_KIND, c.k2);
    harness_plant8(STAGE_NUMBER, c.stage);
    harness_plant8(GAME_MODE, 2);  // the game state beside the stage
    ASSERT_TRUE(call(ROUND_START_RESET));
    EXPECT_EQ(mem_read8(STAGE_NUMBER), c.want);
    EXPECT_EQ(mem_read8(GAME_MODE), 2);
  }
}

TEST_F(GameFlowTest, DifficultyFromOptionOneWithZeroAndHighValuesAsTwo) {
  const uint32_t want[] = {2, 0, 1, 2, 3, 4, 2, 2};
  for (uint32_t option = 0; option < 8; ++option) {
    options[1] = option;
    ASSERT_TRUE(call(DIFFICULTY_LEVEL));
    EXPECT_EQ(harness_reg(EAX), want[option]) << option;
  }
  options[1] = 0x80000001u;  // above 5 as an unsigned number
  ASSERT_TRUE(call(DIFFICULTY_LEVEL));
  EXPECT_EQ(harness_reg(EAX), 2u);
}

TEST_F(GameFlowTest, LevelForSpecialKindsBelowAtAndAboveTheThreshold) {
  options[1] = 3;  // difficulty 2
  // The real compare, whose second compare leaves CF set for a kind below 8:
  // only its ZF answers.
  harness_unstub(COMPARE_EAX_EDX);
  const uint8_t thresholds[5] = {9, 9, 4, 9, 9}, kind7_levels[5] = {1, 1, 5, 1, 1}, kind8_levels[5] = {1, 1, 6, 1, 1};
  for (uint32_t i = 0; i < 5; ++i) {
    harness_plant8(0x0050A2A8u + i, thresholds[i]);
    harness_plant8(0x0050A294u + i, kind7_levels[i]);
    harness_plant8(0x0050A29Eu + i, kind8_levels[i]);
  }
  struct Case {
    uint32_t k1, k2, fights7, fights8, level, want;
  };
  for (const Case& c : std::vector<Case>{{7, 0, 3, 0, 2, 5},    // below: raised
                                         {7, 0, 3, 0, 4, 5},    // raised from one below
                                         {0, 7, 3, 0, 7, 7},    // below: never lowered
                                         {7, 0, 4, 0, 7, 3},    // at: 3 even from higher
                                         {7, 0, 5, 0, 0, 3},    // above
                                         {8, 1, 0, 3, 2, 6},    // kind 8 below
                                         {1, 8, 9, 4, 8, 3},    // kind 8 at, kind-7 count ignored
                                         {7, 8, 0, 9, 2, 5},    // both: the kind-7 rule only
                                         {7, 0, 0x10003, 0, 2, 3},  // whole-dword counts past 65535
                                         {1, 8, 0, 0x10003, 2, 3},
                                         {1, 2, 9, 9, 2, 2}}) { // no special kind
    SCOPED_TRACE(::testing::Message() << c.k1 << " " << c.k2 << " " << c.fights7 << " " << c.fights8);
    harness_plant32(P1_KIND, c.k1);
    harness_plant32(P2_KIND, c.k2);
    harness_plant32(KIND7_FIGHTS, c.fights7);
    harness_plant32(KIND8_FIGHTS, c.fights8);
    harness_plant32(LEVEL_INDEX, c.level);
    ASSERT_TRUE(call(LEVEL_FROM_DIFFICULTY));
    EXPECT_EQ(mem_read32(LEVEL_INDEX), c.want);
  }
  // A threshold byte of FFh is FFFFFFFFh as an unsigned count: never reached.
  harness_plant8(0x0050A2A8u + 2, 0xFF);
  for (auto [k1, k2, want] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{7, 0, 5}, {1, 8, 6}}) {
    SCOPED_TRACE(::testing::Message() << k1 << " " << k2);
    harness_plant32(P1_KIND, k1);
    harness_plant32(P2_KIND, k2);
    harness_plant32(KIND7_FIGHTS, 20);
    harness_plant32(KIND8_FIGHTS, 20);
    harness_plant32(LEVEL_INDEX, 2);
    ASSERT_TRUE(call(LEVEL_FROM_DIFFICULTY));
    EXPECT_EQ(mem_read32(LEVEL_INDEX), want);
  }
}

TEST_F(GameFlowTest, FighterProcessesAreInputDrivenOnlyForStateOne) {
  for (auto [s1, s2] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {0, 1}, {3, 0}}) {
    calls.clear();
    created = 0;
    harness_plant32(P1_RECORD, s1);
    harness_plant32(P2_RECORD, s2);
    harness_plant32(P1_KIND, 3);
    harness_plant32(P2_KIND, 5);
    harness_plant32(SCRIPT_REG, 0x00509DB8u);  // a script pointer left by the announcement
    ASSERT_TRUE(call(CREATE_FIGHTER_PROCESSES));
    ASSERT_EQ(count(LOAD_SLOT_BANKS), 1);
    EXPECT_EQ(calls_of(LOAD_SLOT_BANKS)[0].regs[EAX], 3u);
    EXPECT_EQ(calls_of(LOAD_SLOT_BANKS)[0].regs[EDX], 5u);
    const auto made = calls_of(PROCESS_CREATE);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].regs[EBX], 1u);
    EXPECT_EQ(made[0].regs[EDX], s1 == 1 ? 0x00409CF2u : 0x00407CA1u);
    EXPECT_EQ(made[0].script_reg, 76u);
    EXPECT_EQ(made[1].regs[EBX], 2u);
    EXPECT_EQ(made[1].regs[EDX], s2 == 1 ? 0x00409D28u : 0x00407CADu);
    EXPECT_EQ(made[1].script_reg, 230u);
    EXPECT_EQ(harness_reg(EAX), NEW_RECORD + 0x100u);  // player 2's record
  }
}

TEST_F(GameFlowTest, NextOpponentEntersAndTheSurvivorStartsOver) {
  // Active list: A (id 2) -> B (id 1) -> C (id 2) -> D (id 1002h, only its low byte alike).
  const uint32_t a = 0x00605000u, b = 0x00605200u, c = 0x00605400u, d = 0x00605600u;
  harness_plant32(a, b);
  harness_plant16(a + 4, 2);
  harness_plant32(b, c);
  harness_plant16(b + 4, 1);
  harness_plant32(c, d);
  harness_plant16(c + 4, 2);
  harness_plant32(d, 0);
  harness_plant16(d + 4, 0x1002);
  by_id[1] = b;
  harness_plant32(P1_KIND, 3);
  harness_plant32(P2_KIND, 4);
  harness_plant8(ROUND_WINNER, 1);
  harness_plant8(P1_ROUND_WINS, 2);
  harness_plant8(P2_ROUND_WINS, 1);
  harness_plant8(NEXT_FIGHTER_KIND, 3);
  harness_plant8(FIGHTER_DEFEATED, 1);
  harness_plant32(SPACING_HOLDOFF, 50);
  harness_plant8(0x0054447Cu, 1);
  harness_plant8(FIGHT_ENABLED, 1);  // the beaten match's fighters were still free
  // Bytes beside the ones it sets, which it leaves alone: start pressed,
  // player 2's flawless marks and the floor line; and a script pointer that
  // the side's identifier replaces in full.
  harness_plant8(FIGHT_ENABLED + 1, 1);
  harness_plant8(P2_FLAWLESS, 2);
  harness_plant32(P2_ROUND_WINS + 1, 160);
  harness_plant32(SCRIPT_REG, 0x00617FF0u);
  // The head in unit 8 pushed the opponent's object, then its process.
  g_cpu.regs[EBP] -= 8;
  mem_write32(g_cpu.regs[EBP] + 4, 0x00601000u);
  mem_write32(g_cpu.regs[EBP], b);
  const uint32_t ebp = g_cpu.regs[EBP] + 8;
  harness_set_reg(EAX, a);
  harness_set_reg(ECX, 0xABCD0002u);
  ASSERT_TRUE(run(NEXT_OPPONENT_ENTER));

  // The fighters are held from the new opponent's creation until the last
  // sleep: the sound 14h, the wait of 192, the survivor's restart and the
  // wait of 32 all run with fight_enabled 0; level_from_difficulty and the
  // round clock come after it is set again.
  {
    size_t created_at = 0, last_sleep = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].address == PROCESS_CREATE) created_at = i;
      if (calls[i].address == PROCESS_SLEEP) last_sleep = i;
    }
    ASSERT_LT(created_at, last_sleep);
    for (size_t i = 0; i < calls.size(); ++i)
      EXPECT_EQ(calls[i].fight_enabled, i <= created_at || i > last_sleep ? 1 : 0)
          << std::hex << calls[i].address << " at " << std::dec << i;
  }

  const auto restarts = calls_of(PROCESS_RESTART);
  ASSERT_EQ(restarts.size(), 3u);
  EXPECT_EQ(restarts[0].regs[EAX], a);
  EXPECT_EQ(restarts[0].regs[EDX], 0x004131E6u);
  EXPECT_EQ(restarts[1].regs[EAX], c);
  EXPECT_EQ(restarts[1].regs[EDX], 0x004131E6u);
  EXPECT_EQ(restarts[2].regs[EAX], b);  // the surviving fighter (identifier 1)
  EXPECT_EQ(restarts[2].regs[EDX], FIGHTER_IDLE_INPUT);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0xB1, 0x14}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{64, 192, 32}));
  const auto made = calls_of(PROCESS_CREATE);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].regs[EBX], 2u);
  EXPECT_EQ(made[0].regs[EDX], 0x0040794Bu);
  EXPECT_EQ(made[0].script_reg, 1u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), 0x00601000u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), b);
  EXPECT_EQ(g_cpu.regs[EBP], ebp);
  EXPECT_EQ(mem_read32(MATCH_ROUND_COUNT), 1u);
  EXPECT_EQ(mem_read32(P1_ENERGY), 128u);
  EXPECT_EQ(mem_read32(P2_ENERGY), 128u);
  EXPECT_EQ(mem_read8(ROUND_WINNER), 0);
  EXPECT_EQ(mem_read8(P1_ROUND_WINS), 0);
  EXPECT_EQ(mem_read8(P2_ROUND_WINS), 0);
  EXPECT_EQ(mem_read8(FIGHT_ENABLED), 1);
  EXPECT_EQ(mem_read8(FIGHT_ENABLED + 1), 1);
  EXPECT_EQ(mem_read8(P2_FLAWLESS), 2);
  EXPECT_EQ(mem_read32(P2_ROUND_WINS + 1), 160u);
  EXPECT_EQ(mem_read8(FIGHTER_DEFEATED), 0);
  EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
  EXPECT_EQ(mem_read32(SPACING_HOLDOFF), 0u);
  EXPECT_EQ(mem_read8(0x0054447Cu), 0);
  ASSERT_EQ(count(LOAD_SLOT_BANKS), 1);
  EXPECT_EQ(calls_of(LOAD_SLOT_BANKS)[0].regs[EAX], 3u);
  EXPECT_EQ(calls_of(LOAD_SLOT_BANKS)[0].regs[EDX], 4u);
  EXPECT_EQ(arguments(COMPARE_EAX_EDX, EDX), (std::vector<uint32_t>{7, 8}));  // level_from_difficulty
  EXPECT_EQ(calls.back().address, ROUND_CLOCK);

  // Player 1's side of kind 7 is the computer's: the new opponent is process 1
  // and player 2's fighter (process 2) starts over.
  SetUp();
  options[1] = 3;
  harness_plant32(a, 0);
  harness_plant16(a + 4, 1);
  by_id[2] = c;
  harness_plant32(P1_KIND, 7);
  harness_plant32(SCRIPT_REG, 0x00617FF0u);
  g_cpu.regs[EBP] -= 8;
  mem_write32(g_cpu.regs[EBP] + 4, 0x00601000u);
  mem_write32(g_cpu.regs[EBP], c);
  harness_set_reg(EAX, a);
  harness_set_reg(ECX, 1);
  ASSERT_TRUE(run(NEXT_OPPONENT_ENTER));
  const auto made7 = calls_of(PROCESS_CREATE);
  ASSERT_EQ(made7.size(), 1u);
  EXPECT_EQ(made7[0].regs[EBX], 1u);
  EXPECT_EQ(made7[0].regs[EDX], 0x0040791Du);
  EXPECT_EQ(made7[0].script_reg, 2u);
  EXPECT_EQ(arguments(FIND_PROCESS_BY_ID_KEEP_EBX, EAX), (std::vector<uint32_t>{2}));
  const auto restarts7 = calls_of(PROCESS_RESTART);
  ASSERT_EQ(restarts7.size(), 2u);
  EXPECT_EQ(restarts7[0].regs[EAX], a);
  EXPECT_EQ(restarts7[1].regs[EAX], c);
  EXPECT_EQ(restarts7[1].regs[EDX], FIGHTER_IDLE_INPUT);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), 0x00601000u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), c);
  EXPECT_EQ(calls.back().address, ROUND_CLOCK);
}

TEST_F(GameFlowTest, WaitingFighterEntersOnlyWithAnEqualOrLargerMargin) {
  struct Case {
    uint8_t next_kind;
    uint32_t s1, s2, margin1, margin2;
    bool enters;
  };
  const uint32_t old_process = 0x00605000u;
  for (const Case& c : std::vector<Case>{{0x80, 1, 0, 50, 10, false},
                                         {0xFE, 1, 0, 50, 10, false},
                                         {3, 1, 1, 50, 10, false},
                                         {3, 1, 0, 9, 10, false},
                                         {3, 1, 0, 10, 10, true},
                                         {3, 0, 1, 10, 9, false},
                                         {3, 0, 1, 9, 9, true},
                                         {0, 1, 0, 10, 10, true},     // kind 0 is a fighter
                                         {0xFF, 1, 0, 50, 10, false},  // FFh: none
                                         {3, 1, 1, 10, 50, false},     // both players, whatever the margins
                                         {3, 0, 0, 10, 10, false}}) {  // nobody in the game
    SetUp();
    SCOPED_TRACE(::testing::Message() << int(c.next_kind) << " " << c.s1 << c.s2 << " " << c.margin1 << "/"
                                      << c.margin2);
    const uint32_t side = c.s1 ? 2 : 1;  // the computer's side
    by_id[side] = old_process;
    harness_plant16(old_process + 0x54, 0x0201);
    harness_plant32(old_process + 0x2C, 0x00601000u);
    harness_plant32(old_process + 0x30, 0x00605200u);
    harness_plant32(P1_RECORD, c.s1);
    harness_plant32(P2_RECORD, c.s2);
    harness_plant32(P1_KIND, 1);
    harness_plant32(P2_KIND, 2);
    harness_plant32(P1_ENERGY, 20);
    harness_plant32(P2_ENERGY, 30);
    harness_plant32(P1_DAMAGE, 7);
    harness_plant32(P2_DAMAGE, 8);
    harness_plant8(NEXT_FIGHTER_KIND, c.next_kind);
    harness_plant8(STAGE_NUMBER, 3);
    harness_plant8(STAGE_NUMBER + 1, 2);  // the game mode beside it: fighting
    harness_plant32(AUX_REG_5C, 0x00617FF8u);  // set in full to the stage
    harness_plant8(0x00509CB8u + 3, 0x33);  // stage music
    harness_plant8(0x00509CB8u + 2, 0x32);
    harness_set_reg(EBX, c.margin1);
    harness_plant32(ENGINE_TEMP_40, c.margin2);
    // The sound sequence follows only when the whole of EAX is 6.
    const uint32_t next_byte = c.margin1 == 9 ? 0x106u : 6u;
    stub(SINGLE_PLAYER_NEXT_BYTE, [next_byte] { g_cpu.regs[EAX] = next_byte; });
    harness_plant8(FIGHT_ENABLED, 1);
    harness_plant8(FIGHT_ENABLED + 1, 1);  // start pressed, the byte beside it
    // The round goes on: its number and the match display, beside bytes the
    // reset clears, stay.
    harness_plant8(ROUND_NUMBER, 2);
    harness_plant8(0x0054447Eu, 1);
    guest_push32(CALLER_RETURN);  // the caller's return address
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run(PENDING_FIGHTER_ENTER));
    if (!c.enters) {
      EXPECT_EQ(calls.back().address, CALLER_RETURN);  // back to the caller
      EXPECT_EQ(g_cpu.regs[ESP], esp + 4);
      EXPECT_EQ(count(PROCESS_CREATE), 0);
      EXPECT_EQ(mem_read32(P1_KIND), 1u);
      EXPECT_EQ(mem_read32(P2_KIND), 2u);
      continue;
    }
    EXPECT_EQ(g_cpu.regs[ESP], esp + 4);  // the return address was dropped
    EXPECT_EQ(calls.back().address, ROUND_CLOCK);
    const uint32_t record = side == 1 ? P1_RECORD : P2_RECORD;
    EXPECT_EQ(mem_read32(record + 0x10), c.next_kind);
    EXPECT_EQ(mem_read32(record + 0x20), 128u);
    EXPECT_EQ(mem_read32(record + 0x24), 0u);
    EXPECT_EQ(mem_read16(old_process + 0x54), 0x0041);
    const auto made = calls_of(PROCESS_CREATE);
    ASSERT_EQ(made.size(), next_byte == 6 ? 2u : 1u);
    EXPECT_EQ(made[0].regs[EBX], side);
    EXPECT_EQ(made[0].regs[EDX], side == 1 ? 0x00407AC1u : 0x00407B06u);
    if (next_byte == 6) {
      EXPECT_EQ(made[1].regs[EBX], 0x2014u);
      EXPECT_EQ(made[1].regs[EDX], 0x00413455u);
    }
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x0C), old_process);
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), 0x00601000u);
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), 0x00605200u);
    EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
    EXPECT_EQ(mem_read8(FIGHT_ENABLED), 1);
    EXPECT_EQ(mem_read8(FIGHT_ENABLED + 1), 1);
    EXPECT_EQ(mem_read8(ROUND_NUMBER), 2);
    EXPECT_EQ(mem_read8(0x0054447Eu), 1);
    // Held from the replacement's creation on: the sounds, the wait of 96,
    // the next single-player byte and the stage music run with fight_enabled
    // 0; only the round clock finds it set again.
    size_t created_at = 0;
    while (created_at < calls.size() && calls[created_at].address != PROCESS_CREATE) ++created_at;
    ASSERT_LT(created_at, calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
      EXPECT_EQ(calls[i].fight_enabled, i <= created_at || i + 1 == calls.size() ? 1 : 0)
          << std::hex << calls[i].address << " at " << std::dec << i;
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x10, 0x33}));
    EXPECT_EQ(sequence({SOUND_STOP_ALL, SOUND_REQUEST_CL}),
              (std::vector<uint32_t>{SOUND_STOP_ALL, SOUND_REQUEST_CL, SOUND_REQUEST_CL}));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{96}));
    EXPECT_EQ(mem_read32(AUX_REG_5C), 3u);
  }
}

// The mark on its own: the record found by identifier gets bit 40h set and
// bit 200h cleared in its flags word, and is handed back in EAX and 00524B48h.
TEST_F(GameFlowTest, ProcessMarkFlagsTheFoundRecordAndNamesIt) {
  constexpr uint32_t FIGHTER_PROCESS_MARK = 0x0040C999u;
  const uint32_t record = 0x00605000u;
  by_id[1] = 0x00605400u;
  by_id[2] = record;
  harness_plant16(record + 0x54, 0xA3B4);
  harness_plant16(record + 0x56, 0x7E7E);
  harness_plant32(ENGINE_TEMP_48, 0xDEAD0000u);
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(call(FIGHTER_PROCESS_MARK));
  EXPECT_EQ(arguments(FIND_PROCESS_BY_ID_KEEP_EBX, EAX), (std::vector<uint32_t>{2}));
  EXPECT_EQ(mem_read16(record + 0x54), 0xA1F4);  // the input-driven bit 1 stays clear
  EXPECT_EQ(mem_read16(record + 0x56), 0x7E7E);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), record);
  EXPECT_EQ(harness_reg(EAX), record);
}

TEST_F(GameFlowTest, WaitingFighterWithNoRecordsLeavesAddressZeroAlone) {
  pool_empty = true;  // neither the search nor the creation gives a record
  harness_plant32(P1_RECORD, 1);
  harness_plant8(NEXT_FIGHTER_KIND, 3);
  harness_set_reg(EBX, 10);
  harness_plant32(ENGINE_TEMP_40, 10);
  for (uint32_t a = 0; a < 0x100; a += 4) harness_plant32(a, 0xC0DE0000u + (a << 8));
  guest_push32(CALLER_RETURN);
  ASSERT_TRUE(run(PENDING_FIGHTER_ENTER));
  for (uint32_t a = 0; a < 0x100; a += 4) EXPECT_EQ(mem_read32(a), 0xC0DE0000u + (a << 8)) << a;
  EXPECT_EQ(calls.back().address, ROUND_CLOCK);

  // The replacement is made but no old fighter process is found: it gets no
  // opponent links from address 0.
  SetUp();
  harness_plant32(P1_RECORD, 1);
  harness_plant8(NEXT_FIGHTER_KIND, 3);
  harness_set_reg(EBX, 10);
  harness_plant32(ENGINE_TEMP_40, 10);
  for (uint32_t a = 0; a < 0x100; a += 4) harness_plant32(a, 0xC0DE0000u + (a << 8));
  harness_plant32(NEW_RECORD + 0x2C, 0x00601100u);
  harness_plant32(NEW_RECORD + 0x30, 0x00605100u);
  guest_push32(CALLER_RETURN);
  ASSERT_TRUE(run(PENDING_FIGHTER_ENTER));
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x0C), 0u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), 0x00601100u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), 0x00605100u);
  for (uint32_t a = 0; a < 0x100; a += 4) EXPECT_EQ(mem_read32(a), 0xC0DE0000u + (a << 8)) << a;
  EXPECT_EQ(calls.back().address, ROUND_CLOCK);
}

TEST_F(GameFlowTest, RoundOverCheckEndsTheGameWhenNobodyIsLeft) {
  guest_push32(CALLER_RETURN);
  const uint32_t esp = g_cpu.regs[ESP];
  harness_plant8(ROUND_WINNER, 2);  // beside the game state, which it sets alone
  ASSERT_TRUE(run(ROUND_OVER_PLAYERS_CHECK));
  EXPECT_EQ(g_cpu.regs[ESP], esp + 4);
  EXPECT_EQ(mem_read8(GAME_MODE), 11);
  EXPECT_EQ(mem_read8(ROUND_WINNER), 2);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{2}));
  EXPECT_EQ(calls.back().address, GAME_OVER_AFTER_SOUND);

  // Both players in the game: back to the caller, no pick (a pick with both
  // players would start the strength bonus stage once its countdown is out).
  SetUp();
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 2);
  harness_plant8(BONUS_COUNTDOWN, 0);
  harness_plant8(NEXT_FIGHTER_KIND, 3);
  harness_plant8(ROUND_NUMBER, 2);  // the byte beside it stays
  ASSERT_TRUE(call(ROUND_OVER_PLAYERS_CHECK));
  EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
  EXPECT_EQ(mem_read8(ROUND_NUMBER), 2);
  EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 0);
  EXPECT_EQ(count(SOUND_REQUEST_CL), 0);

  // One player in the special match: back to the caller, no pick.
  SetUp();
  harness_plant32(P2_RECORD, 1);
  harness_plant8(SPECIAL_MATCH, 1);
  harness_plant8(SPECIAL_MATCH + 1, 7);  // the action-7 mark beside it
  ASSERT_TRUE(call(ROUND_OVER_PLAYERS_CHECK));
  EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
  EXPECT_EQ(count(RANDOM_RANGE), 0);

  // One player in an ordinary match: the next opponent is picked from the
  // ladder (entry 5 of player 1's kind-2 row) for the computer's side, and
  // the check returns to its caller.
  constexpr uint32_t LADDER = 0x00606000u, LADDER_ROW = 0x00606100u;
  SetUp();
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P1_KIND, 2);
  harness_plant32(P2_KIND, 0x99);
  harness_plant8(SPECIAL_MATCH, 2);
  harness_plant8(NEXT_FIGHTER_KIND, 3);
  harness_plant32(LADDER_TABLE, LADDER);
  harness_plant32(LADDER_STEP, 1);
  harness_plant8(LADDER + 1, 5);
  harness_plant32(0x0050A35Fu + 4 * 2, LADDER_ROW);
  for (uint32_t i = 0; i < 8; ++i) harness_plant8(LADDER_ROW + i, static_cast<uint8_t>(0x40 + i));
  ASSERT_TRUE(call(ROUND_OVER_PLAYERS_CHECK));
  EXPECT_EQ(mem_read32(P2_KIND), 0x45u);
  EXPECT_EQ(mem_read32(P1_KIND), 2u);
  EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFF);
  EXPECT_EQ(mem_read32(LADDER_STEP), 1u);
  EXPECT_EQ(count(RANDOM_RANGE), 0);
  EXPECT_EQ(count(SOUND_REQUEST_CL), 0);
}


TEST_F(GameFlowTest, NewGameResetClearsTheGameAndKeepsTheStates) {
  for (uint32_t a = P1_RECORD; a < 0x00524D20u; ++a) harness_plant8(a, 0xA5);
  for (uint32_t a = 0x0054446Cu; a < 0x00544490u; ++a) harness_plant8(a, 0xA5);
  ASSERT_TRUE(call(NEW_GAME_RESET));
  for (uint32_t record : {P1_RECORD, P2_RECORD}) {
    for (uint32_t field : {0x00u, 0x04u, 0x0Cu, 0x14u, 0x18u, 0x1Cu}) EXPECT_EQ(mem_read32(record + field), 0u);
    EXPECT_EQ(mem_read32(record + 0x08), 0x00509974u);
    EXPECT_EQ(mem_read32(record + 0x10), 0xA5A5A5A5u);  // the kind stays
    EXPECT_EQ(mem_read32(record + 0x20), 0xA5A5A5A5u);
  }
  EXPECT_EQ(mem_read32(P1_FLAWLESS), 0u);
  EXPECT_EQ(mem_read32(MATCH_ROUND_COUNT), 0u);
  EXPECT_EQ(mem_read32(MATCH_NUMBER), 1u);
  EXPECT_EQ(mem_read32(0x00524CD0u), 0u);
  EXPECT_EQ(mem_read32(0x00524CD4u), 0u);
  EXPECT_EQ(mem_read32(KIND7_FIGHTS), 0u);
  EXPECT_EQ(mem_read32(KIND8_FIGHTS), 0u);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 0xA5A5A5A5u);
  EXPECT_EQ(mem_read8(0x0054446Cu), 0xA5);  // bonus_result
  EXPECT_EQ(mem_read8(0x0054446Du), 0);
  EXPECT_EQ(mem_read8(0x0054446Eu), 0);
  EXPECT_EQ(mem_read8(BONUS_COUNTDOWN), 5);
  EXPECT_EQ(mem_read8(STAGE_NUMBER), 0);
  EXPECT_EQ(mem_read8(GAME_MODE), 0xA5);
  EXPECT_EQ(mem_read8(ROUND_WINNER), 0);
  EXPECT_EQ(mem_read8(SOUND_OFF), 0);
  EXPECT_EQ(mem_read8(SOUND_OFF + 1), 0xA5);  // the flash-off byte beside it stays
  EXPECT_EQ(harness_reg(EAX), 0x00509974u);
}

TEST_F(GameFlowTest, BlinkProcessTogglesEveryTenTicks) {
  std::vector<uint8_t> phases;
  on_sleep = [&phases](int n) {
    phases.push_back(mem_read8(0x00544488u));
    if (n == 4) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  };
  harness_plant8(0x00544488u, 7);
  harness_plant8(0x00544489u, 1);  // motion frozen, beside the phase
  ASSERT_TRUE(run(BLINK_PROCESS));
  EXPECT_EQ(phases, (std::vector<uint8_t>{0, 1, 0, 1}));
  EXPECT_EQ(mem_read8(0x00544489u), 1);
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{10, 10, 10, 10}));
}

TEST_F(GameFlowTest, NextOpponentWithNoRecordsLeavesAddressZeroAlone) {
  pool_empty = true;
  for (uint32_t a = 0; a < 0x100; a += 4) harness_plant32(a, 0xC0DE0000u + a);
  harness_plant32(0x00605000u, 0);
  harness_plant16(0x00605004u, 1);
  g_cpu.regs[EBP] -= 8;
  harness_set_reg(EAX, 0x00605000u);
  harness_set_reg(ECX, 2);
  ASSERT_TRUE(run(NEXT_OPPONENT_ENTER));
  for (uint32_t a = 0; a < 0x100; a += 4) EXPECT_EQ(mem_read32(a), 0xC0DE0000u + a) << a;
  EXPECT_EQ(count(PROCESS_RESTART), 0);
  EXPECT_EQ(calls.back().address, ROUND_CLOCK);
}

}  // namespace
}  // namespace flow
