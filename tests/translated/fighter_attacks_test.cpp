// The attack moves and button routines of unit 8: the newest input-history
// entry with the second control scheme's toward button, the button routine
// with its player hook, the attacks built on fighter_prepare_and_play, the
// attack of script 25h, the airborne attacks of scripts 28h and 27h, and the
// hold while the block button is down.
#include "tests/translated/fighter_fixture.h"

#include <string>

namespace fighter {
namespace {

constexpr uint32_t PLAYER_SET_MOVE_TABLE_B = 0x0040B8F2u;
constexpr uint32_t LOOP_HEAD_RESUME = 0x00409D89u;
constexpr uint32_t FIGHTER_MOVE_010F = 0x0040AF87u, AIR_ATTACK_LOOP = 0x0040B002u;
constexpr uint32_t PLAYER_RECENT_MOVE_CODE = 0x0040B10Au, ATTACK_BUTTON_ROUTINE = 0x0040B135u,
                   FIGHTER_ATTACK_SCRIPT36H = 0x0040B1BFu, FIGHTER_ATTACK_SCRIPT26H = 0x0040B218u,
                   FIGHTER_ATTACK_SCRIPT3DH = 0x0040B269u, FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u,
                   ATTACK_BUTTON_SCRIPT28H = 0x0040B384u, ATTACK_BUTTON_SCRIPT27H = 0x0040B46Fu,
                   FIGHTER_HOLD_WHILE_BLOCK_HELD = 0x0040B530u, FIGHTER_PREPARE_AND_PLAY_BEHIND = 0x0040B963u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u, SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t FIGHTER_MOVE_41C699 = 0x0041C699u;
constexpr uint32_t P1_INPUT_HISTORY = 0x00524BF0u, P2_INPUT_HISTORY = 0x00524C54u;
constexpr uint32_t P1_HOOK = 0x00524CB0u, P2_HOOK = 0x00524CB4u;
constexpr uint32_t HOOK = 0x00390E40u;

constexpr uint32_t UP = 0x02, DOWN = 0x04, LEFT = 0x08, RIGHT = 0x10, BLOCK = 0x80;

class AttacksTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    for (uint32_t a : {SOUND_EFFECT_PLAYER, PLAYER_SET_MOVE_TABLE_B, FIGHTER_MOVE_010F}) stub(a);
    for (uint32_t a : {SCRIPT_RUN_THEN_CLEAR_ACTION, FIGHTER_ATTACK_SCRIPT36H, FIGHTER_ATTACK_SCRIPT26H,
                       FIGHTER_ATTACK_SCRIPT3DH, FIGHTER_PLAY_SCRIPT25H})
      ebp_stub(a);
    halt_at(PLAYER_SET_MOVE_TABLE_B, LOOP_HEAD_RESUME);
    harness_plant16(P1_PROCESS + 0x54, 0x0001);
    harness_plant16(P1_PROCESS + 0x40, 0xAAAA);
  }
  void scheme2() { harness_plant16(P1_PROCESS + 0x54, 0x1001); }
  void answer_cf(uint32_t address, bool cf) {
    ebp_stub(address, [cf] { set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u)); });
  }
  // An EBP stack whose caller is FIGHTER_HALT.
  static void ebp_caller() {
    const uint32_t ebp = P1_PROCESS + PROCESS_DATA_STACK - 4;
    mem_write32(ebp, FIGHTER_HALT);
    harness_set_reg(EBP, ebp);
  }
  std::vector<uint32_t> sleep_ticks() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP) out.push_back(c.regs[EAX] & 0xFFFFu);
    return out;
  }
  std::vector<uint32_t> called(std::initializer_list<uint32_t> of) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      for (uint32_t a : of)
        if (c.address == a) out.push_back(a);
    return out;
  }
};

TEST_F(AttacksTest, RecentMoveCodeReportsFiveAsSixOnlyUnderTheSecondSchemeHoldingToward) {
  harness_plant32(P1_INPUT_HISTORY, 0x00120005u);
  harness_plant32(P2_INPUT_HISTORY, 0x00340005u);
  struct Case {
    uint16_t flags;
    uint32_t held;
    uint32_t want;
  } cases[] = {
      {0x0001, RIGHT, 0x00120005u},   // toward, normal scheme
      {0x1001, RIGHT, 0x00120006u},   // toward, second scheme
      {0x1001, LEFT, 0x00120005u},    // away
      {0x1001, 0, 0x00120005u},
      {0x2801, RIGHT, 0x00120005u},   // bits beside 1000h (0800h, 2000h) are no second scheme
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 100 + c.held);
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    hold(c.held);
    use_process(P1_PROCESS, P1_OBJECT);
    ASSERT_TRUE(call(PLAYER_RECENT_MOVE_CODE));
    EXPECT_EQ(harness_reg(EAX), c.want);
  }
  // Another code is never changed; player 2's fighter reads player 2's entry.
  harness_plant32(P1_INPUT_HISTORY, 0x00120007u);
  hold(RIGHT);
  ASSERT_TRUE(call(PLAYER_RECENT_MOVE_CODE));
  EXPECT_EQ(harness_reg(EAX), 0x00120007u);
  use_process(P2_PROCESS, P2_OBJECT);
  ASSERT_TRUE(call(PLAYER_RECENT_MOVE_CODE));
  EXPECT_EQ(harness_reg(EAX), 0x00340005u);
}

TEST_F(AttacksTest, ButtonRoutineChoosesByDirectionAndScheme) {
  struct Case {
    const char* what;
    uint16_t flags;
    uint32_t held;
    std::vector<uint32_t> want;
  } cases[] = {
      {"normal", 0x0001, 0, {FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H}},
      {"normal toward", 0x0001, RIGHT, {FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H}},
      {"normal away", 0x0001, LEFT, {FIGHTER_ATTACK_SCRIPT36H}},
      {"normal away down", 0x0001, LEFT | DOWN, {FIGHTER_ATTACK_SCRIPT36H}},
      {"second away", 0x1001, LEFT, {FIGHTER_ATTACK_SCRIPT36H}},
      {"second away down", 0x1001, LEFT | DOWN, {FIGHTER_PLAY_SCRIPT25H}},
      {"second away up", 0x1001, LEFT | UP, {FIGHTER_ATTACK_SCRIPT36H}},
      {"second toward", 0x1001, RIGHT, {FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT3DH}},
      {"second neither", 0x1001, 0, {FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H}},
      {"second both ways", 0x1001, LEFT | RIGHT, {FIGHTER_MOVE_010F, FIGHTER_PLAY_SCRIPT25H}},
      // Bits of the flags word beside 1000h (0800h, 2000h) are the normal scheme.
      {"other flags toward", 0x2801, RIGHT, {FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H}},
      {"other flags away down", 0x2801, LEFT | DOWN, {FIGHTER_ATTACK_SCRIPT36H}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    hold(c.held);
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant32(P1_MOVE_TABLE, 0);
    // The close-range move leaves a carry that is no answer to "holding away".
    stub(FIGHTER_MOVE_010F, [held = c.held] { set_eflags((materialize_eflags() & ~1u) | ((held & LEFT) ? 0u : 1u)); });
    ASSERT_TRUE(run(ATTACK_BUTTON_ROUTINE));
    EXPECT_EQ(called({FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H, FIGHTER_ATTACK_SCRIPT36H, FIGHTER_ATTACK_SCRIPT3DH,
                      FIGHTER_PLAY_SCRIPT25H}),
              c.want);
    EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  }
}

TEST_F(AttacksTest, APlayerHookReplacesTheAttackWithIdleAsItsReturn) {
  harness_plant32(P2_HOOK, 0x00390E50u);  // the other player's hook is not taken
  harness_plant32(P1_HOOK, HOOK);
  const uint32_t esp = harness_reg(ESP);
  const uint32_t ebp = harness_reg(EBP);
  ASSERT_TRUE(run(ATTACK_BUTTON_ROUTINE, HOOK));
  EXPECT_EQ(harness_reg(ESP), esp);  // the button routine's own return address is gone
  EXPECT_EQ(harness_reg(EBP), ebp - 4);
  EXPECT_EQ(mem_read32(ebp - 4), FIGHTER_IDLE);
  EXPECT_TRUE(called({FIGHTER_MOVE_010F, FIGHTER_ATTACK_SCRIPT26H, FIGHTER_ATTACK_SCRIPT36H}).empty());
  // Player 2's fighter takes player 2's hook.
  use_process(P2_PROCESS, P2_OBJECT);
  harness_plant16(P2_PROCESS + 0x54, 0x0001);
  ASSERT_TRUE(run(ATTACK_BUTTON_ROUTINE, 0x00390E50u));
}

TEST_F(AttacksTest, ThePreparedAttacksOfTheTable) {
  struct Case {
    uint32_t routine, script, action, ticks, descriptor, window, sleep_after_hit, recovery;
  } cases[] = {
      {FIGHTER_ATTACK_SCRIPT36H, 0x36, 0x105, 3, 0x13, 1, 10, 5},
      {FIGHTER_ATTACK_SCRIPT26H, 0x26, 0x103, 2, 5, 4, 18, 4},
      {FIGHTER_ATTACK_SCRIPT3DH, 0x3D, 0x104, 2, 6, 4, 18, 4},
  };
  uint32_t script = 0, window = 0, descriptor = 0;
  for (const Case& c : cases) {
    for (bool hit : {false, true}) {
      SCOPED_TRACE(std::to_string(c.script) + (hit ? " hit" : " miss"));
      calls.clear();
      FighterTest::SetUp();
      stub(PROCESS_RESET_POSE);
      // A sound routine that leaves the opposite carry behind.
      stub(SOUND_EFFECT_PLAYER, [hit] { set_eflags((materialize_eflags() & ~1u) | (hit ? 0u : 1u)); });
      ebp_stub(FIGHTER_PREPARE_AND_PLAY, [&, hit] {
        script = mem_read32(SCRIPT_REG);
        window = mem_read32(AUX_REG_58);
        descriptor = mem_read32(AUX_REG_5C);
        set_eflags((materialize_eflags() & ~1u) | (hit ? 1u : 0u));
      });
      // The registers last held an address: each number is stored whole over it.
      for (uint32_t r : {SCRIPT_REG, AUX_REG_58, AUX_REG_5C}) harness_plant32(r, 0x00391234u);
      ebp_caller();
      ASSERT_TRUE(run(c.routine));
      const Call* move = last_call(FIGHTER_PREPARE_AND_PLAY);
      ASSERT_NE(move, nullptr);
      EXPECT_EQ(script, c.script);
      EXPECT_EQ(move->regs[EBX], c.action);
      EXPECT_EQ(move->regs[EAX], c.ticks);
      EXPECT_EQ(descriptor, c.descriptor);
      EXPECT_EQ(window, c.window);
      EXPECT_EQ(sleep_ticks(), hit ? std::vector<uint32_t>{c.sleep_after_hit} : std::vector<uint32_t>{});
      const Call* recovery = last_call(SCRIPT_RUN_WITH_ACTION);
      ASSERT_NE(recovery, nullptr);
      EXPECT_EQ(recovery->regs[EAX], c.recovery);
      EXPECT_EQ(recovery->regs[EBX], 0u);
      EXPECT_EQ(count_calls(PROCESS_RESET_POSE), 1);
      EXPECT_EQ(count_calls(SOUND_EFFECT_PLAYER), c.script == 0x36 ? 1 : 0);
      if (c.script == 0x36) { EXPECT_EQ(last_call(SOUND_EFFECT_PLAYER)->regs[EAX], 9u); }
    }
  }
}

TEST_F(AttacksTest, Script25hTestsNoHitAgainstKind8) {
  FighterTest::SetUp();  // the routine itself, not its stub
  stub(SOUND_EFFECT_PLAYER);
  ebp_stub(FIGHTER_PREPARE_AND_PLAY_BEHIND);
  // Kind 8: the script without a hit test, recovery at 6 ticks with action 600h.
  harness_plant32(P2_OBJECT + 0x48, 8);
  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant32(SCRIPT_REG, 0x00123456u);
  uint32_t script = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&] {
    if (!script) script = mem_read32(SCRIPT_REG);
  });
  ebp_caller();
  ASSERT_TRUE(run(FIGHTER_PLAY_SCRIPT25H));
  EXPECT_EQ(count_calls(FIGHTER_PREPARE_AND_PLAY_BEHIND), 0);
  EXPECT_EQ(script, script_address(2, 0x25));  // the own kind's script 25h
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);  // stopped where it stands
  // The opponent is drawn in front: priority 50h for its chain, 4Fh for the own.
  std::vector<std::pair<uint32_t, uint32_t>> priorities;
  for (const Call& c : calls)
    if (c.address == OBJECT_CHAIN_SET_PRIORITY) priorities.push_back({c.regs[EDI], c.regs[EAX]});
  EXPECT_EQ(priorities, (std::vector<std::pair<uint32_t, uint32_t>>{{P2_OBJECT, 0x50}, {P1_OBJECT, 0x4F}}));
  ebp_stub(SCRIPT_RUN_WITH_ACTION);
  harness_plant32(P1_OBJECT + 0x48, 0);
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  for (const Call& c : calls)
    if (c.address == SCRIPT_RUN_WITH_ACTION) runs.push_back({c.regs[EAX], c.regs[EBX]});
  EXPECT_EQ(runs, (std::vector<std::pair<uint32_t, uint32_t>>{{4, 0x106}, {6, 0x600}}));
  EXPECT_EQ(last_call(SOUND_EFFECT_PLAYER)->regs[EAX], 9u);
  EXPECT_TRUE(sleep_ticks().empty());

  // Other kinds: the hit test behind the opponent; a hit waits 8 ticks and recovers at 8.
  for (bool hit : {false, true}) {
    SCOPED_TRACE(hit);
    calls.clear();
    harness_plant32(P2_OBJECT + 0x48, 3);
    answer_cf(FIGHTER_PREPARE_AND_PLAY_BEHIND, hit);
    use_process(P1_PROCESS, P1_OBJECT);
    for (uint32_t r : {AUX_REG_58, AUX_REG_5C}) harness_plant32(r, 0x00391234u);
    ebp_caller();
    ASSERT_TRUE(run(FIGHTER_PLAY_SCRIPT25H));
    const Call* move = last_call(FIGHTER_PREPARE_AND_PLAY_BEHIND);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->regs[EBX], 0x106u);
    EXPECT_EQ(move->regs[EAX], 3u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x25u);
    EXPECT_EQ(mem_read32(AUX_REG_58), 1u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 8u);
    EXPECT_EQ(sleep_ticks(), hit ? std::vector<uint32_t>{8} : std::vector<uint32_t>{});
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], hit ? 8u : 5u);
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x600u);
  }
}

TEST_F(AttacksTest, AirborneAttacks28hAnd27h) {
  uint32_t loop_script = 0, loop_gravity = 0, loop_ticks = 0, loop_action = 0, fall_action = 0, fall_4c = 0;
  for (uint32_t routine : {ATTACK_BUTTON_SCRIPT28H, ATTACK_BUTTON_SCRIPT27H}) {
    for (bool hit : {false, true}) {
      SCOPED_TRACE(std::to_string(routine) + (hit ? " hit" : " miss"));
      calls.clear();
      use_process(P1_PROCESS, P1_OBJECT);
      harness_plant16(P1_PROCESS + 0x40, 0xAAAA);
      harness_plant16(P1_PROCESS + 0x42, 0x5555);
      harness_plant32(ENGINE_TEMP_40, 0x00010007u);
      harness_plant32(ENGINE_TEMP_4C, 0x00020001u);
      harness_plant32(P1_MOVE_TABLE, 0);
      harness_plant32(AUX_REG_58, 0x00391234u);  // an address left from before
      ebp_stub(AIR_ATTACK_LOOP, [&, hit] {
        loop_script = mem_read32(SCRIPT_REG);
        loop_gravity = mem_read32(AUX_REG_58);
        loop_ticks = mem_read32(ENGINE_TEMP_40);
        loop_action = mem_read16(P1_PROCESS + 0x40);
        mem_write32(AUX_REG_58, 0x00395678u);  // the loop's own use of the register
        mem_write32(SCRIPT_REG, 0x00390100u);  // and of the script register, run on to an image
        set_eflags((materialize_eflags() & ~1u) | (hit ? 1u : 0u));
      });
      ebp_stub(OBJECT_FALL_LOOP, [&] {
        fall_action = mem_read16(P1_PROCESS + 0x40);
        fall_4c = mem_read32(ENGINE_TEMP_4C);
      });
      // 28h ends in the player's input loop once its landing script is played.
      ASSERT_TRUE(run(routine, routine == ATTACK_BUTTON_SCRIPT28H ? PLAYER_INPUT_LOOP : FIGHTER_IDLE));
      const Call* loop = last_call(AIR_ATTACK_LOOP);
      const bool is28 = routine == ATTACK_BUTTON_SCRIPT28H;
      if (is28) {
        EXPECT_EQ(calls.back().address, SCRIPT_RUN_THEN_CLEAR_ACTION);
        EXPECT_EQ(calls.back().return_eip, 0x0040B395u);
      }
      EXPECT_EQ(loop_script, is28 ? 0x28u : 0x27u);
      EXPECT_EQ(loop->regs[EAX], is28 ? 9u : 0x0Au);
      EXPECT_EQ(loop->regs[EBX], 0x10u);
      EXPECT_EQ(loop_gravity, 0x6400u);
      EXPECT_EQ(loop_ticks, 3u);  // ticks per image
      EXPECT_EQ(loop_action, is28 ? 0x10Bu : 0x10Cu);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 0x5555u);
      EXPECT_EQ(last_call(KIND_JUMP_50EEC0)->regs[EAX], 0x002E203Du);
      EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x29));
      EXPECT_EQ(count_calls(OBJECT_FALL_LOOP), hit ? 1 : 0);
      if (hit) {
        EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{8});
        EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
        const Call* fall = last_call(OBJECT_FALL_LOOP);
        EXPECT_EQ(fall->regs[EBX], 0u);
        EXPECT_EQ(fall->regs[EAX], 3u);
        EXPECT_EQ(mem_read32(AUX_REG_58), 0x9600u);
        EXPECT_EQ(fall_action, is28 ? 0x304u : 0x10Cu);
        EXPECT_EQ(fall_4c, 0u);
      }
      if (is28) {
        EXPECT_EQ(last_call(SCRIPT_RUN_THEN_CLEAR_ACTION)->regs[EBX], 0x304u);
        EXPECT_EQ(last_call(SCRIPT_RUN_THEN_CLEAR_ACTION)->regs[EAX], 3u);
      } else {
        EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
        EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x10Cu);
      }
    }
  }
}

// The entry after fighter_play_script_action0 that routine tables may name:
// straight back to the player's input loop, with the process untouched.
TEST_F(AttacksTest, InputLoopEntryAfterScriptAction0) {
  harness_set_reg(EBP, P1_PROCESS + 0x90);
  ASSERT_TRUE(run(0x0040B2DCu, PLAYER_INPUT_LOOP));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(harness_reg(ESI), P1_PROCESS);
  EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + 0x90);
}

TEST_F(AttacksTest, HoldLeavesAfter128TicksOrAtOnceOnRelease) {
  for (int release : {0, 1, 3}) {
    SCOPED_TRACE(release);
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    // Mirrored, and a flag of the high byte (4000h) or not: 2000h comes on top.
    const uint16_t flags = release == 0 ? 0x4010 : 0x0010;
    harness_plant16(P1_OBJECT + 0x1C, flags);
    hold(BLOCK);
    on_sleep = [&](int n) {
      if (n == release) hold(0);
    };
    ASSERT_TRUE(run(FIGHTER_HOLD_WHILE_BLOCK_HELD, FIGHTER_MOVE_41C699));
    const int held = release == 0 ? 128 : release;
    EXPECT_EQ(sleeps, held);
    EXPECT_EQ(count_calls(SCRIPT_TICK), held);
    EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(held, 1u));
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), flags | 0x2000u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x111u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x2B));
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 2u);
    EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x0Bu);
    EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
  }
}

}  // namespace
}  // namespace fighter
