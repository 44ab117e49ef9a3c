// Unit 6's services of the computer opponent: the reaction dispatcher and its
// return, the per-level chance, the history-count limit, the opponent
// queries (flags against the processor's own TEST), and the waits.
#include "tests/translated/ai_fixture.h"

#include <cstdint>
#include <vector>

namespace fighter {
namespace {

constexpr uint32_t SECOND_TABLE = 0x00606000u;
constexpr uint32_t REACTION = 0x00390A00u;  // a reaction routine, in no unit
constexpr uint32_t CALLER_RESUME = 0x00390B00u;

class AiDispatchTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    harness_plant32(REACTION_TABLE + 0x01 * 4, SECOND_TABLE);
    harness_plant32(SECOND_TABLE + 0x23 * 4, REACTION);
    // The reaction changes both aux registers, then ends in ai_reaction_return.
    // Like the reaction routines it stands for, it runs in the fighter's
    // process and keeps ESI, EDI and the EBP stack.
    harness_stub(
        REACTION,
        [this] {
          ++reactions;
          reaction_esp = g_cpu.regs[ESP];
          harness_plant32(AUX_REG_58, 0xDEAD0058u);
          harness_plant32(AUX_REG_5C, 0xDEAD005Cu);
          guest_push32(AI_REACTION_RETURN);
        },
        StubContract{stub_regs({EBP, ESI, EDI}), 0, 0});
  }
  void opponent_action(uint16_t word) { harness_plant16(P2_PROCESS + 0x40, word); }
  // CALL ai_reaction_dispatch with CALLER_RESUME as the return address.
  bool dispatch() {
    guest_push32(CALLER_RESUME);
    return run(AI_REACTION_DISPATCH, CALLER_RESUME);
  }
  int reactions = 0;
  uint32_t reaction_esp = 0;
};

TEST_F(AiDispatchTest, ReactsOncePerActionWordChangeAndReturnsToTheCaller) {
  harness_plant32(AUX_REG_58, 0x0041981Cu);  // a routine a wait calls each tick
  harness_plant32(AUX_REG_5C, 0x00012222u);
  harness_plant8(GAME_MODE + 1, 0xFF);  // only the mode byte itself suppresses
  harness_plant16(P1_PROCESS + 0x68, 0x6868);
  opponent_action(0x0123);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(reactions, 1);
  EXPECT_EQ(reaction_esp, esp);  // the caller's return address was taken off
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x0041981Cu);  // restored
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00012222u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0123);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x68), 0x6868);  // a word store
  EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 1);
  // The same word again: nothing.
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(reactions, 1);
  // A change and back: one reaction for each change.
  opponent_action(0x0124);
  ASSERT_TRUE(dispatch());
  opponent_action(0x0123);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(reactions, 2);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0123);
}

TEST_F(AiDispatchTest, AZeroAtEitherTableLevelOnlyRemembersTheWord) {
  for (uint16_t word : {0x0223, 0x0124}) {  // high-byte entry 0; low-byte entry 0
    SCOPED_TRACE(word);
    harness_plant16(P1_PROCESS + 0x66, 0x0723);  // the low byte of 0223h: the whole word is compared
    opponent_action(word);
    ASSERT_TRUE(dispatch());
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), word);
  }
  // The top bit of the word counts: 8123h after 0123h is a change (its
  // high-byte entry 81h is 0).
  harness_plant32(REACTION_TABLE + 0x81 * 4, 0);
  harness_plant16(P1_PROCESS + 0x66, 0x0123);
  opponent_action(0x8123);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x8123);
  // The whole low byte picks the second entry: 1A3h is entry A3h (0), not 23h.
  harness_plant32(SECOND_TABLE + 0xA3 * 4, 0);
  opponent_action(0x01A3);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x01A3);
  EXPECT_EQ(reactions, 0);
  EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 0);
}

TEST_F(AiDispatchTest, ModeByteOrNoActionReturnsWithoutRemembering) {
  harness_plant16(P1_PROCESS + 0x66, 0x0777);
  opponent_action(0x0123);
  harness_plant8(GAME_MODE, 1);
  ASSERT_TRUE(dispatch());
  harness_plant8(GAME_MODE, 0);
  opponent_action(0);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(reactions, 0);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0777);
}

TEST_F(AiDispatchTest, ResetStateRearmsTheDispatcher) {
  opponent_action(0x0123);
  ASSERT_TRUE(dispatch());
  ASSERT_TRUE(call(FIGHTER_RESET_STATE));
  EXPECT_EQ(count_calls(PROCESS_RESET_POSE), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0);
  ASSERT_TRUE(dispatch());
  EXPECT_EQ(reactions, 2);
}

// random_chance_by_level runs into the real random_chance.
TEST_F(AiTest, ChanceByLevelReadsTheLevelWordAndLevelFiveAboveNine) {
  harness_unstub(RANDOM_CHANCE);
  constexpr uint32_t TABLE = 0x00509274u;
  struct Case {
    uint32_t level;
    int16_t level5, level9;
    bool cf;
    uint32_t ebx;
  } cases[] = {
      {9, 0, 1000, true, 9},  {9, 1000, 0, false, 9},   {10, 0, 1000, false, 5},
      {10, 1000, 0, true, 5}, {10, -1, 0, true, 5},     {9, 0, -2, true, 9},
      {0x80000000u, 0, 0, false, 0x80000000u},  // a negative level is not corrected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    harness_plant16(TABLE + 10, static_cast<uint16_t>(c.level5));
    harness_plant16(TABLE + 18, static_cast<uint16_t>(c.level9));
    harness_plant32(LEVEL_INDEX, c.level);
    if (c.level == 0x80000000u) harness_plant16(TABLE + 0x80000000u * 2, 0);
    harness_set_reg(EAX, TABLE);
    ASSERT_TRUE(call(RANDOM_CHANCE_BY_LEVEL));
    EXPECT_EQ(carry(), c.cf);
    EXPECT_EQ(harness_reg(EBX), c.ebx);
  }
}

TEST_F(AiTest, HistoryLimitCountsTheCodeAmongTheSixWords) {
  constexpr uint32_t TABLE = 0x005096B0u;
  const uint16_t history[6] = {0x10E, 0x200, 0x118, 0x10E, 0x000, 0x300};
  for (uint32_t i = 0; i < 6; ++i) harness_plant16(HISTORY_WORDS + 2 * i, history[i]);
  struct Case {
    uint32_t code;
    int16_t limit;
    bool cf;
  } cases[] = {
      {0x555, 0, false}, {0x555, 1, false}, {0x555, -1, false},  // absent
      {0x118, 0, true},  {0x118, 1, true},  {0x118, 2, true},    {0x118, 3, false},
      {0x10E, 3, true},  {0x10E, 4, false}, {0x10E, -1, false},  {0x10E, -32768, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << " limit " << std::dec << c.limit);
    plant_level_word(TABLE, c.limit);
    harness_set_reg(EAX, TABLE);
    harness_set_reg(EBX, c.code);
    ASSERT_TRUE(call(WORDS_58_LIMIT));
    EXPECT_EQ(carry(), c.cf);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_44), static_cast<uint32_t>(static_cast<int32_t>(c.limit)));
  }
  // The count alone, with its ZF and EAX past the six words.
  harness_set_reg(EBX, 0x10E);
  ASSERT_TRUE(call(WORDS_58_COUNT));
  EXPECT_EQ(harness_reg(ECX), 2u);
  EXPECT_EQ(harness_reg(EAX), HISTORY_WORDS + 12);
  EXPECT_EQ(harness_flags() & ZF, 0u);
  harness_set_reg(EBX, 0x1010E);  // not a zero-extended word: never equal
  ASSERT_TRUE(call(WORDS_58_COUNT));
  EXPECT_EQ(harness_reg(ECX), 0u);
  EXPECT_EQ(harness_flags() & ZF, ZF);
}

#if defined(__x86_64__) || defined(__i386__)
// The flags of the processor's TEST of a value with itself (ZF, SF, PF; CF
// and OF 0).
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

TEST_F(AiTest, QueryFlagsAreThoseOfTheProcessorsTest) {
  constexpr uint32_t MASK = 0x8D5u;  // CF PF AF ZF SF OF
  for (uint32_t v : {0u, 1u, 0x80000000u, 0x7FFFFFFFu, 0xFF00u, 0x00030000u}) {
    SCOPED_TRACE(v);
    harness_plant32(P2_OBJECT + 8, v);
    harness_set_flags(0x8D7u);
    ASSERT_TRUE(call(OPPONENT_X_VELOCITY));
    EXPECT_EQ(harness_reg(EAX), v);
    EXPECT_EQ(harness_flags() & MASK & ~0x10u, host_test_flags(v) & MASK & ~0x10u);
  }
  for (uint16_t w : {uint16_t{0}, uint16_t{0x8000}, uint16_t{0x0100}, uint16_t{0x0303}}) {
    SCOPED_TRACE(w);
    harness_plant16(P2_PROCESS + 0x40, w);
    harness_set_reg(EBX, 0xFFFFFFFFu);
    ASSERT_TRUE(call(OPPONENT_ACTION_WORD));
    EXPECT_EQ(harness_reg(EAX), P2_PROCESS);
    EXPECT_EQ(harness_reg(EBX), w);
    EXPECT_EQ(harness_flags() & MASK & ~0x10u, host_test_flags(w) & MASK & ~0x10u);
  }
}
#endif

TEST_F(AiTest, MovingTowardFollowsTheSpeedsSignAndTheSides) {
  struct Case {
    int32_t vx;
    bool left_of;
    bool cf;
  } cases[] = {{0, true, false}, {0, false, false}, {0x10000, true, false},
               {0x10000, false, true}, {-0x10000, true, true}, {-0x10000, false, false},
               {1, false, true}, {-1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vx << " " << c.left_of);
    harness_plant32(P2_OBJECT + 8, static_cast<uint32_t>(c.vx));
    left_of_opponent = c.left_of;
    calls.clear();
    ASSERT_TRUE(call(OPPONENT_MOVING_TOWARD));
    EXPECT_EQ(carry(), c.cf);
    EXPECT_EQ(count_calls(OBJECT_LEFT_OF_OPPONENT), c.vx == 0 ? 0 : 1);
  }
  // Only the x speed dword counts: a still opponent with a y speed, its chain
  // going on to a part high in memory.
  harness_plant32(P2_OBJECT + 8, 0);
  harness_plant32(P2_OBJECT + 0x0C, 0xFFF83001u);
  harness_plant32(P2_OBJECT + 4, 0x02000000u);
  calls.clear();
  ASSERT_TRUE(call(OPPONENT_MOVING_TOWARD));
  EXPECT_FALSE(carry());
  EXPECT_EQ(count_calls(OBJECT_LEFT_OF_OPPONENT), 0);
}

TEST_F(AiTest, CrouchActionsAnswerAcrossTheUnitBoundary) {
  for (uint16_t w : {0x113, 0x302, 0x201, 0x112, 0x301, 0}) {
    SCOPED_TRACE(w);
    harness_plant16(P2_PROCESS + 0x40, w);
    ASSERT_TRUE(call(OPPONENT_ACTION_IN_113_302_201));
    EXPECT_EQ(carry(), w == 0x113 || w == 0x302 || w == 0x201);
  }
}

TEST_F(AiTest, ProcessWaitBudgetOfOneReturnsWithoutSleeping) {
  harness_plant32(AUX_REG_58, 1);
  ASSERT_TRUE(ebp_call(WAIT_WHILE_PROCESSES));
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // With a budget of 5 and no such process: one sleep, one search of the three ids.
  harness_plant32(AUX_REG_58, 5);
  calls.clear();
  ASSERT_TRUE(ebp_call(WAIT_WHILE_PROCESSES));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 1u);  // a tick at a time
  std::vector<uint32_t> ids;
  for (const Call& c : calls)
    if (c.address == PROCESS_FIND) {
      ids.push_back(c.regs[EAX] & 0xFFFFu);
      EXPECT_EQ(c.regs[EBX], 0xFFFFu);
    }
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x2002, 0x200D, 0x2012}));
  // A budget of 0 wraps to FFFFFFFFh: one sleep, one search, as with 5.
  harness_plant32(AUX_REG_58, 0);
  sleeps = 0;
  ASSERT_TRUE(ebp_call(WAIT_WHILE_PROCESSES));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0xFFFFFFFFu);
  // A 2002h process (its record below this fighter's: process_find's last
  // compare leaves CF = 1) that ends at the third tick: the search stops at the
  // first id found, and the wait at the tick that finds none.
  uint32_t* r = g_cpu.regs;
  bool present = true;
  ids.clear();
  stub(PROCESS_FIND, [r, &present, &ids] {
    ids.push_back(r[EAX] & 0xFFFFu);
    r[EAX] = present && (r[EAX] & 0xFFFFu) == 0x2002u ? 0x005FFC00u : 0;
    set_eflags((materialize_eflags() & ~0x41u) | (r[EAX] == 0 ? ZF : r[EAX] < r[ESI] ? CF : 0u));
  });
  on_sleep = [&present](int n) { present = n < 3; };
  harness_plant32(AUX_REG_58, 5);
  sleeps = 0;
  ASSERT_TRUE(ebp_call(WAIT_WHILE_PROCESSES));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x2002, 0x2002, 0x2002, 0x200D, 0x2012}));
  EXPECT_EQ(mem_read32(AUX_REG_58), 2u);
}

}  // namespace
}  // namespace fighter
