// Unit 6's moves of the computer opponent: the landing prediction and its
// bound, the waits, the gated chance, the block hold, the follow-up of
// script 7, the per-tick abort checks of the jumps and the throws.
#include "tests/translated/ai_fixture.h"
#include "tests/translated/chosen_stop_run.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fighter {
namespace {

// The opponent's flight as a host loop of the same 32-bit steps, unbounded.
uint32_t host_landing_x(int32_t x, int32_t y, int32_t ground, uint32_t vx, uint32_t vy, uint32_t gravity) {
  uint32_t fx = static_cast<uint32_t>(x) << 16, fy = static_cast<uint32_t>(y) << 16;
  const int32_t g = static_cast<int32_t>(static_cast<uint32_t>(ground) << 16);
  do {
    fx += vx;
    vy += gravity;
    fy += vy;
  } while (g > static_cast<int32_t>(fy));
  return fx >> 16;
}

// The flight after `steps` steps: x, the y speed and y, in 16.16.
struct FlightState {
  uint32_t x, vy, y;
};
FlightState host_flight(int32_t x, int32_t y, uint32_t vx, uint32_t vy, uint32_t gravity, uint32_t steps) {
  FlightState s{static_cast<uint32_t>(x) << 16, vy, static_cast<uint32_t>(y) << 16};
  for (uint32_t n = 0; n < steps; ++n) {
    s.x += vx;
    s.vy += gravity;
    s.y += s.vy;
  }
  return s;
}

// The head of the flight's loop, where a stop inside it hands the run back.
constexpr uint32_t LANDING_LOOP = 0x00408E44u;

class AiLandingTest : public AiTest {
 protected:
  void plant_flight(int32_t x, int32_t y, int16_t ground, uint32_t vx, uint32_t vy, uint32_t gravity) {
    anchors[P2_OBJECT] = {x, y};
    harness_plant16(P2_PROCESS + 0x42, static_cast<uint16_t>(ground));
    harness_plant32(P2_PROCESS + 0x10, gravity);
    harness_plant32(P2_OBJECT + 0x08, vx);
    harness_plant32(P2_OBJECT + 0x0C, vy);
  }
  uint32_t landing(int32_t x, int32_t y, int16_t ground, uint32_t vx, uint32_t vy, uint32_t gravity) {
    plant_flight(x, y, ground, vx, vy, gravity);
    EXPECT_TRUE(call(OPPONENT_LANDING_X));
    return harness_reg(ECX);
  }
};

TEST_F(AiLandingTest, RealFlightsLandWhereAnUnboundedRunSays) {
  struct Flight {
    int32_t x, y;
    int16_t ground;
    uint32_t vx, vy, gravity;
  } flights[] = {
      {100, 150, 150, 0x33333u, 0xFFF83000u, 0x6400u},   // a jump toward the right
      {200, 150, 150, 0xFFFCCCCDu, 0xFFF83000u, 0x6400u}, // toward the left
      {50, 20, 150, 0x20000u, 0, 0x6400u},                // falling from high up
      {60, 140, 150, 0x10000u, 0x30000u, 0},              // no gravity, going down
      {300, 149, 150, 0xFFFF0000u, 0, 0x10000u},          // one step above the ground
      {10, 150, 150, 0x8000u, 0xFFFFF000u, 0x3000u},      // a hop
      {10, 150, 150, 0xFFFCCCCDu, 0xFFF83000u, 0x6400u},  // lands left of x 0: a logical shift
      {100, 250, 300, 0x33333u, 0xFFF83000u, 0x6400u},    // a ground line past 255
      {100, 10, 150, 0x33333u, 0xFFF83000u, 0x6400u},     // from high up, over the top (y < 0) and down
      {300, 149, 150, 0x10000u, 0xFFFFu, 0},              // 1/65536 above the ground after one step
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.x);
    EXPECT_EQ(landing(f.x, f.y, f.ground, f.vx, f.vy, f.gravity),
              host_landing_x(f.x, f.y, f.ground, f.vx, f.vy, f.gravity));
  }
}

TEST_F(AiLandingTest, AFlightThatNeverLandsEndsAtTheBound) {
  // No gravity with no speed or an upward speed: 1,000 steps, ECX from the x reached.
  EXPECT_EQ(landing(100, 100, 150, 0x100u, 0, 0), (uint32_t{100} * 0x10000u + 1000u * 0x100u) >> 16);
  EXPECT_EQ(landing(100, 100, 150, 0xFFFFFF00u, 0xFFFF0000u, 0),
            ((uint32_t{100} << 16) - 1000u * 0x100u) >> 16);
}

// A stop at each test of the stop flag in the flight's loop, in turn: the
// loop hands the run back at its head with x, the y speed and the steps so
// far in ECX, EDX and EAX, and y in 00524B40h; going on from there gives the
// landing of the run without stops, every register and scratch word alike,
// without asking for the anchor again. One flight lands; the other never
// does and ends at the bound.
TEST_F(AiLandingTest, AStopAtEachStepOfTheFlightComesBackAtTheLoopHead) {
  struct Flight {
    const char* what;
    int32_t x, y;
    int16_t ground;
    uint32_t vx, vy, gravity;
    uint32_t steps;  // to the ground, or to the bound
  } flights[] = {
      {"a jump toward the left", 200, 150, 150, 0xFFFCCCCDu, 0xFFF83000u, 0x6400u, 39},
      {"no gravity, no speed: the bound", 100, 100, 150, 0x100u, 0, 0, 1000},
  };
  constexpr uint32_t SCRATCH = ENGINE_TEMP_40, SCRATCH_END = ENGINE_TEMP_50 + 4;
  auto scratch = [] {
    std::vector<uint32_t> words;
    for (uint32_t a = SCRATCH; a < SCRATCH_END; a += 4) words.push_back(mem_read32(a));
    return words;
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.what);
    // The same machine for each run: the flight, what the routine writes
    // holding other values, the registers of the call.
    auto prepare = [this, &f] {
      calls.clear();
      plant_flight(f.x, f.y, f.ground, f.vx, f.vy, f.gravity);
      for (uint32_t a = SCRATCH; a < SCRATCH_END; a += 4) harness_plant32(a, 0xA5A50000u + a);
      for (int reg = EAX; reg <= EDI; ++reg)
        if (reg != ESP) harness_set_reg(static_cast<GuestReg>(reg), harness_start_reg(reg));
      use_process(P1_PROCESS, P1_OBJECT);
      harness_set_flags(0x202);
    };
    prepare();
    stop_seam_count(StopKind::IN_ROUTINE);
    ASSERT_TRUE(call(OPPONENT_LANDING_X));
    const uint64_t checks = stop_seam_checks();
    ASSERT_EQ(checks, f.steps - 1u) << "a test after each step but the last";
    const std::array<uint32_t, 8> landed = harness_regs();
    const uint32_t landed_flags = harness_flags();
    const std::vector<uint32_t> landed_scratch = scratch();
    const FlightState end = host_flight(f.x, f.y, f.vx, f.vy, f.gravity, f.steps);
    EXPECT_EQ(landed[ECX], end.x >> 16);
    EXPECT_EQ(landed[EAX], f.steps);

    for (uint64_t k = 0; k < checks; ++k) {
      SCOPED_TRACE(testing::Message() << "stop at check " << k);
      prepare();
      std::array<uint32_t, 8> written = harness_regs();
      guest_push32(HARNESS_SENTINEL_EIP);
      stop_seam_choose(k, StopKind::IN_ROUTINE);
      const uint32_t at = run_to_chosen_stop(OPPONENT_LANDING_X, HARNESS_SENTINEL_EIP);
      ASSERT_TRUE(stop_seam_stopped());
      EXPECT_EQ(at, LANDING_LOOP);
      // The stop came after step k + 1: that flight is written back.
      const FlightState s = host_flight(f.x, f.y, f.vx, f.vy, f.gravity, static_cast<uint32_t>(k) + 1);
      written[EAX] = static_cast<uint32_t>(k) + 1;
      written[ECX] = s.x;
      written[EDX] = s.vy;
      written[EBX] = f.gravity;
      written[ESP] -= 4;
      EXPECT_EQ(harness_regs(), written);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_40), s.y);
      ASSERT_TRUE(run(at, HARNESS_SENTINEL_EIP));
      ASSERT_TRUE(stop_seam_resumed());
      EXPECT_EQ(stop_seam_resumed_at(), LANDING_LOOP);
      EXPECT_EQ(stop_seam_regs_at_resume(), written);
      EXPECT_EQ(stop_seam_checks(), checks);
      EXPECT_EQ(harness_regs(), landed);
      EXPECT_EQ(harness_flags(), landed_flags);
      EXPECT_EQ(scratch(), landed_scratch);
      EXPECT_EQ(count_calls(OBJECT_ANCHOR_XY_OF), 1);
      if (HasFailure()) return;
    }
  }
}

TEST_F(AiTest, DescentWaitEndsAfter112TicksAndCallsItsRoutine) {
  // The per-tick routine the callers give is object_chain_face_opponent.
  constexpr uint32_t PER_TICK = 0x00390C00u;
  int per_tick = 0;
  stub(PER_TICK, [&per_tick] { ++per_tick; }, harness_routine_contract(OBJECT_CHAIN_FACE_OPPONENT));
  harness_plant32(ENGINE_TEMP_4C, PER_TICK);
  harness_plant32(P2_OBJECT + 0x0C, 0xFFFF0000u);  // still rising, always
  harness_plant32(AUX_REG_5C, 40);
  harness_plant32(AUX_REG_58, 0xFFFFFFFFu);  // the tick budget is set in full
  // Other processes use the scratch dword while this one sleeps.
  on_sleep = [](int) { mem_write32(ENGINE_TEMP_4C, 0xFFFF0000u); };
  ASSERT_TRUE(ebp_call(WAIT_FOR_OPPONENT_DESCENT));
  EXPECT_EQ(sleeps, 112);
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(per_tick, 112);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), PER_TICK);  // popped back
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // Without a routine nothing is called; a descent within the height ends it.
  harness_plant32(ENGINE_TEMP_4C, 0);
  harness_plant32(P2_OBJECT + 0x0C, 0x40010001u);  // coming down: a y speed that is not negative, however fast
  anchors[P2_OBJECT] = {200, 100};  // 50 above the ground line 150
  on_sleep = [this](int n) {
    if (n == 2) anchors[P2_OBJECT] = {200, 109};  // 41 above: not yet within 40
    if (n == 3) anchors[P2_OBJECT] = {200, 111};  // 39 above
  };
  sleeps = 0;
  ASSERT_TRUE(ebp_call(WAIT_FOR_OPPONENT_DESCENT));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(per_tick, 112);
  // An anchor below the ground line (a negative height) is no descent: the
  // wait goes on until it stands on the line.
  anchors[P2_OBJECT] = {200, 160};
  on_sleep = [this](int n) {
    if (n == 4) anchors[P2_OBJECT] = {200, 150};
  };
  sleeps = 0;
  ASSERT_TRUE(ebp_call(WAIT_FOR_OPPONENT_DESCENT));
  EXPECT_EQ(sleeps, 4);
  // The ground line is a whole word: 40 above a line of 300 is within the
  // height at the first tick.
  harness_plant16(P2_PROCESS + 0x42, 300);
  anchors[P2_OBJECT] = {200, 260};
  on_sleep = nullptr;
  sleeps = 0;
  ASSERT_TRUE(ebp_call(WAIT_FOR_OPPONENT_DESCENT));
  EXPECT_EQ(sleeps, 1);
}

TEST_F(AiTest, GatedChanceWithoutCounterDrawsNothing) {
  plant_level_word(0x00509274u, 1000);
  distance = 200;
  for (bool airborne : {false, true}) {
    SCOPED_TRACE(airborne);
    cf_answer[OPPONENT_IS_AIRBORNE] = airborne;
    cf_answer[RANDOM_CHANCE] = true;
    harness_plant32(P2_OBJECT + 8, 0);  // not moving
    harness_plant16(P1_PROCESS + 0x68, 0);
    calls.clear();
    harness_set_flags(0x203);
    ASSERT_TRUE(call(AI_GATED_CHANCE));
    EXPECT_FALSE(carry());
    EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
    harness_plant16(P1_PROCESS + 0x68, 0x0100);  // a word: its low byte 0 is no zero counter
    calls.clear();
    ASSERT_TRUE(call(AI_GATED_CHANCE));
    EXPECT_TRUE(carry());
    EXPECT_EQ(count_calls(RANDOM_CHANCE), 1);
  }
  // Near on the ground (58h) or action 401h: no chance either.
  cf_answer[OPPONENT_IS_AIRBORNE] = false;
  distance = 0x58;
  calls.clear();
  ASSERT_TRUE(call(AI_GATED_CHANCE));
  EXPECT_FALSE(carry());
  distance = 0x59;
  harness_plant16(P2_PROCESS + 0x40, 0x401);
  ASSERT_TRUE(call(AI_GATED_CHANCE));
  EXPECT_FALSE(carry());
  EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
}

// Each refusal, in the air and on the ground, beside a neighbour that lets
// the chance be drawn.
TEST_F(AiTest, GatedChanceRefusesOnEachConditionOfItsSide) {
  plant_level_table(0x00509274u, {1000, 10, 20, 30, 40, 50, 60, 70, 80, 90});  // level 0's chance is 1000
  cf_answer[RANDOM_CHANCE] = true;
  harness_plant16(P1_PROCESS + 0x68, 1);
  // The airborne test hands back the opponent's object in EAX and its ground
  // line in EBX (150 here), as the routine does: the 606h test must ask for
  // the action word again.
  uint32_t* r = g_cpu.regs;
  stub(OPPONENT_IS_AIRBORNE, [this, r] {
    r[EAX] = mem_read32(r[ESI] + 0x2C);
    r[EBX] = static_cast<uint32_t>(static_cast<int16_t>(mem_read16(mem_read32(r[ESI] + 0x30) + 0x42)));
    answer(OPPONENT_IS_AIRBORNE);
  });
  struct Case {
    const char* what;
    bool airborne;
    int32_t vx;           // the opponent's x speed
    bool left_of;         // this fighter left of the opponent
    uint16_t action;      // the opponent's action word
    bool kind5;           // object_kind_is 5
    uint16_t opp_flags;   // word +54h of the opponent's record
    uint32_t distance;
    bool cf;
  } cases[] = {
      {"air, nothing", true, 0, true, 0x100, false, 0, 0x10, true},
      {"air, coming in", true, 0x10000, false, 0x100, false, 0, 0x10, false},
      {"air, moving off", true, 0x10000, true, 0x100, false, 0, 0x10, true},
      {"air, 606h", true, 0, true, 0x606, false, 0, 0x10, false},
      {"air, 605h", true, 0, true, 0x605, false, 0, 0x10, true},
      {"air, kind 5, bit 2", true, 0, true, 0x100, true, 0x0004, 0x10, false},
      {"air, kind 5, other bits", true, 0, true, 0x100, true, 0xFFFB, 0x10, true},
      {"air, other kind, bit 2", true, 0, true, 0x100, false, 0x0004, 0x10, true},
      {"ground, 113h", false, 0, true, 0x113, false, 0, 0x59, false},
      {"ground, 112h", false, 0, true, 0x112, false, 0, 0x59, true},
      {"ground, 401h", false, 0, true, 0x401, false, 0, 0x59, false},
      {"air, 401h", true, 0, true, 0x401, false, 0, 0x10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cf_answer[OPPONENT_IS_AIRBORNE] = c.airborne;
    cf_answer[OBJECT_KIND_IS] = c.kind5;
    harness_plant32(P2_OBJECT + 8, static_cast<uint32_t>(c.vx));
    left_of_opponent = c.left_of;
    harness_plant16(P2_PROCESS + 0x40, c.action);
    harness_plant16(P2_PROCESS + 0x54, c.opp_flags);
    distance = c.distance;
    calls.clear();
    harness_set_flags(c.cf ? 0x202u : 0x203u);
    ASSERT_TRUE(call(AI_GATED_CHANCE));
    EXPECT_EQ(carry(), c.cf);
    EXPECT_EQ(count_calls(RANDOM_CHANCE), c.cf ? 1 : 0);
    if (c.cf) { EXPECT_EQ(last_call(RANDOM_CHANCE)->regs[EAX], 1000u); }
    if (c.kind5 || c.opp_flags != 0) {
      ASSERT_NE(last_call(OBJECT_KIND_IS), nullptr);
      EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 5u);
    }
  }
}

TEST_F(AiTest, KindMoveLowersTheCounterToZeroAndLeavesForTheKindsRoutine) {
  constexpr uint32_t ROUTINE = 0x00390D00u;
  end_at(ROUTINE);
  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant32(0x0050F2B4u + 2 * 4, ROUTINE);
  harness_plant32(INPUT_DATA + 0x18, 4321);
  for (uint16_t counter : {0x0201, 0x0100, 2, 1, 0}) {  // a word counter
    harness_plant16(P1_PROCESS + 0x68, counter);
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);  // the kind's routine took the process over
    ASSERT_TRUE(run(AI_KIND_MOVE));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x68), counter == 0 ? 0 : counter - 1);
    EXPECT_EQ(calls.back().address, ROUTINE);
    EXPECT_EQ(count_calls(MODE_DISPATCH), 1);
  }
  EXPECT_EQ(mem_read32(MOVE_INPUT_SNAPSHOT), 4321u);
  // The entry before it takes the kind's routine from the other table; the
  // snapshot is the full request count.
  constexpr uint32_t ROUTINE_A = 0x00390D40u;
  end_at(ROUTINE_A);
  harness_plant32(0x0050F2D8u + 2 * 4, ROUTINE_A);
  harness_plant32(INPUT_DATA + 0x18, 0x00056789u);
  harness_plant32(MOVE_INPUT_SNAPSHOT, 0xFFFFFFFFu);
  harness_plant32(ENGINE_TEMP_4C, 0xFFFFFFFFu);  // scratch holding another value
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(AI_KIND_MOVE_A));
  EXPECT_EQ(calls.back().address, ROUTINE_A);
  EXPECT_EQ(mem_read32(MOVE_INPUT_SNAPSHOT), 0x00056789u);
}

TEST_F(AiTest, BlockHoldsAtMost112TicksWhileTheOpponentAttacks) {
  end_at(AI_FIGHTER_MAIN);
  uint32_t script_at_run = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&script_at_run] { script_at_run = mem_read32(SCRIPT_REG); });
  harness_plant32(SCRIPT_REG, 0x0012345u);
  harness_plant32(AUX_REG_58, 0xFFFFFFFFu);  // the tick budget is set in full
  harness_plant16(P2_PROCESS + 0x40, 0x0185);  // an attack 1xxh: its whole high byte is 01h
  harness_plant32(REACTION_TABLE + 4 * 1, 0);  // no reaction to 1xxh: the dispatcher only remembers the word
  harness_plant16(P1_PROCESS + 0x66, 0);
  ASSERT_TRUE(run(FIGHTER_PLAY_BLOCK_SCRIPT));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0185);
  EXPECT_EQ(sleeps, 112);
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_ACTION), 1);
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 0);
  // The block picture: the kind's script 38h, facing the opponent, at 3 ticks per image.
  EXPECT_EQ(script_at_run, script_address(0, 0x38));
  EXPECT_EQ(sequence({OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_RUN_WITH_ACTION}),
            (std::vector<uint32_t>{OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_RUN_WITH_ACTION}));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x200u);
  // The attack ends on the fifth tick: the block is played once more.
  calls.clear();
  sleeps = 0;
  on_sleep = [](int n) {
    if (n == 5) harness_plant16(P2_PROCESS + 0x40, 0x8103);  // high byte 81h: no attack 1xxh
  };
  use_process(P1_PROCESS, P1_OBJECT);  // ai_fighter_main, where the first run ended, hands nothing back
  harness_plant8(GAME_MODE, 1);  // the round decided: no reactions, but the attack is still watched
  ASSERT_TRUE(run(FIGHTER_PLAY_BLOCK_SCRIPT));
  EXPECT_EQ(sleeps, 5);
  ASSERT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  EXPECT_EQ(last_call(SCRIPT_RUN_THEN_CLEAR_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_THEN_CLEAR_ACTION)->regs[EBX], 0x200u);
  EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
}

TEST_F(AiTest, FollowUpOfScript7WaitsAt59hAndLeavesAt5Ah) {
  end_at(AI_FIGHTER_MAIN);
  end_at(AI_CROUCH_ATTACK_SEQUENCE);
  // ai_script_run_with_reactions, an EBP call.
  harness_stub(0x004078E0u, [this] {
    calls.push_back({0x004078E0u, 0, {}});
    uint32_t* r = g_cpu.regs;
    const uint32_t ret = mem_read32(r[EBP]);
    r[EBP] += 4;
    guest_push32(ret);
  });
  // 5Ah: script 8 with action 301h at once.
  distance = 0x5A;
  ASSERT_TRUE(run(AI_SCRIPT7_THEN_FOLLOW_UP));
  EXPECT_EQ(sleeps, 1 + 20);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x301);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
  EXPECT_EQ(count_calls(0x004078E0u), 1);
  // 59h: the wait of up to 128 ticks while the opponent attacks; it runs out.
  calls.clear();
  sleeps = 0;
  harness_plant16(P1_PROCESS + 0x40, 0);
  harness_plant16(P2_PROCESS + 0x40, 0x0101);
  distance = 0x59;
  use_process(P1_PROCESS, P1_OBJECT);  // the first run ended in a routine that hands nothing back
  // wait_while_opponent_action_1xx would hold for ever: the attack ends after it.
  on_sleep = [](int n) {
    if (n == 1) harness_plant16(P2_PROCESS + 0x40, 0x0303);
    if (n == 21) harness_plant16(P2_PROCESS + 0x40, 0x0101);
  };
  ASSERT_TRUE(run(AI_SCRIPT7_THEN_FOLLOW_UP));
  EXPECT_EQ(sleeps, 1 + 20 + 128);
  EXPECT_EQ(calls.back().address, AI_CROUCH_ATTACK_SEQUENCE);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0);
}

TEST_F(AiTest, AbortChecksDropTwoDwordsAndEmptyTheDataStack) {
  end_at(AI_FIGHTER_MAIN);
  end_at(FIGHTER_IDLE);
  struct Case {
    uint32_t check, near_distance, far_distance, move, end;
  } cases[] = {{AI_ABORT_WHEN_NEAR_NOT_106H, 0x73, 0x74, FIGHTER_MOVE_010E_AIRBORNE, AI_FIGHTER_MAIN},
               {AI_ABORT_WHEN_NEAR_66H, 0x66, 0x67, FIGHTER_ATTACK_SCRIPT28H, FIGHTER_IDLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    use_process(P1_PROCESS, P1_OBJECT);  // a run before ended in a routine that hands nothing back
    // Far: a plain RET.
    distance = c.far_distance;
    calls.clear();
    ASSERT_TRUE(call(c.check));
    EXPECT_TRUE(calls.empty() || calls.back().address == OPPONENT_DISTANCE_X);
    // Near: object_fall_loop's frame (aux_reg_58 pushed, then the call).
    distance = c.near_distance;
    harness_set_reg(EBP, P1_PROCESS + 0x80);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(0x6400);
    guest_push32(0x00419A80u);  // a return address inside object_fall_loop
    calls.clear();
    ASSERT_TRUE(run(c.check));
    EXPECT_EQ(harness_reg(ESP), esp);
    ASSERT_NE(last_call(c.move), nullptr);
    EXPECT_EQ(calls.back().address, c.end);
    EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);  // as the jump reaches it
  }
  // Action 106h keeps the straight jump going even when near.
  harness_plant16(P2_PROCESS + 0x40, 0x106);
  distance = 0x10;
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(call(AI_ABORT_WHEN_NEAR_NOT_106H));
  EXPECT_EQ(count_calls(FIGHTER_MOVE_010E_AIRBORNE), 0);
}

TEST_F(AiTest, ThrowEmptiesTheDataStackAndLowersTheThrowsUntested) {
  end_at(AI_FIGHTER_MAIN);
  harness_plant32(INPUT_DATA + 0x18, 0x00012345u);
  for (uint16_t throws : {3, 0, 0x0100}) {  // a word count
    harness_plant16(P1_PROCESS + 0x28, throws);
    use_process(P1_PROCESS, P1_OBJECT);  // the run before ended in ai_fighter_main, which hands nothing back
    harness_set_reg(EBP, P1_PROCESS + 0x90);
    harness_set_flags(0x203);  // CF set: the decrement keeps it
    calls.clear();
    ASSERT_TRUE(run(AI_THROW));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x28), static_cast<uint16_t>(throws - 1));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x2A), 0x2345);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x2C), P2_OBJECT);  // the stamp is a word
    ASSERT_NE(last_call(FIGHTER_THROW_BODY), nullptr);
    EXPECT_EQ(last_call(FIGHTER_THROW_BODY)->return_eip, 0x00408829u);
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
    EXPECT_EQ(calls.back().regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);  // as the jump reaches it
  }
}

TEST_F(AiTest, TryThrowSkipsAllChecksWhenTheThrowDistanceIsZero) {
  plant_level_word(0x00509564u, 0);
  cf_answer[AI_THROW_CHECK] = true;
  ASSERT_TRUE(call(AI_TRY_THROW));
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 0);
  // ai_throw_check changes aux_reg_58; ai_try_throw keeps it across the call.
  stub(AI_THROW_CHECK, [this] {
    harness_plant32(AUX_REG_58, 0);
    answer(AI_THROW_CHECK);
  });
  plant_level_word(0x00509564u, 40);
  // A distance and a no: back to the caller.
  cf_answer[AI_THROW_CHECK] = false;
  harness_plant32(AUX_REG_58, 0x00415858u);
  ASSERT_TRUE(call(AI_TRY_THROW));
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 1);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x00415858u);
  // A negative word is a distance too: the check is asked.
  plant_level_word(0x00509564u, -1);
  ASSERT_TRUE(call(AI_TRY_THROW));
  EXPECT_EQ(count_calls(AI_THROW_CHECK), 2);
  plant_level_word(0x00509564u, 40);
  // A distance and a yes: the throw, with this call's return address dropped.
  cf_answer[AI_THROW_CHECK] = true;
  end_at(AI_FIGHTER_MAIN);
  harness_plant32(AUX_REG_58, 0x00415858u);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(0x00390E00u);
  ASSERT_TRUE(run(AI_TRY_THROW));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x00415858u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 40u);
  EXPECT_EQ(count_calls(FIGHTER_THROW_BODY), 1);
}

}  // namespace
}  // namespace fighter

namespace fighter {
namespace {

TEST_F(AiTest, JumpAwayFliesAwayFromTheOpponent) {
  end_at(AI_FIGHTER_MAIN);
  constexpr uint32_t JUMP_AWAY = 0x0040860Du;
  constexpr uint32_t FIGHTER_JUMP_DIAGONAL = 0x0040A614u;
  ebp_stub(FIGHTER_JUMP_DIAGONAL);
  struct Case {
    bool left_of;
    uint32_t speed, script, mirrored_script;
  } cases[] = {{true, 0xFFFCCCCDu, 0x0F, 0x0E}, {false, 0x33333u, 0x0E, 0x0F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_of);
    left_of_opponent = c.left_of;
    use_process(P1_PROCESS, P1_OBJECT);  // the run before ended in ai_fighter_main, which hands nothing back
    calls.clear();
    ASSERT_TRUE(run(JUMP_AWAY));
    const Call* jump = last_call(FIGHTER_JUMP_DIAGONAL);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->return_eip, 0x0040864Du);
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.speed);
    EXPECT_EQ(jump->regs[EAX], c.script);
    EXPECT_EQ(jump->regs[EBX], c.mirrored_script);
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
  }
}

TEST_F(AiTest, JumpTowardOpponentHandsItsFlightToTheFallLoop) {
  end_at(AI_FIGHTER_MAIN);
  for (uint16_t flags : {0x0000, 0x0010, 0x70EF, 0x70FF}) {  // only flag 10h, mirrored, counts
    SCOPED_TRACE(flags);
    const bool mirrored = (flags & 0x10) != 0;
    harness_plant16(P1_OBJECT + 0x1C, flags);
    use_process(P1_PROCESS, P1_OBJECT);  // the run before ended in ai_fighter_main, which hands nothing back
    std::vector<uint32_t> scripts;
    stub(SCRIPT_SELECT_FOR_KIND, [&scripts] {
      scripts.push_back(mem_read32(SCRIPT_REG));
      harness_plant32(SCRIPT_REG, script_address(0, mem_read32(SCRIPT_REG)));
    });
    harness_plant32(SCRIPT_REG, 0xFFFFFFFFu);
    harness_plant32(AUX_REG_58, 0xFFFFFFFFu);
    harness_plant32(ENGINE_TEMP_4C, 0x00617FE0u);  // scratch holding an address: the tick routine is set whole
    calls.clear();
    ASSERT_TRUE(run(AI_JUMP_TOWARD_OPPONENT));
    EXPECT_EQ(scripts, (std::vector<uint32_t>{mirrored ? 0x0Eu : 0x0Fu, 0x29u}));
    EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 1);
    ASSERT_EQ(count_calls(SCRIPT_RUN), 1);  // the take-off at 3 ticks per image
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
    const Call* fall = last_call(OBJECT_FALL_LOOP);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->regs[EAX], 3u);
    EXPECT_EQ(fall->regs[EBX], 0xFFF83000u);
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), AI_ABORT_WHEN_NEAR_66H);
    EXPECT_EQ(last_call(SET_WALK_VELOCITY_AWAY)->regs[EAX], 0xFFFCCCCDu);
    EXPECT_EQ(last_call(SOUND_EFFECT_PLAYER)->regs[EAX], 0x10u);
    EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x19u);
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
  }
}

TEST_F(AiTest, WalkAwayStopsOnceTheDistanceIsCovered) {
  // A budget of 0 returns after the first tick.
  harness_plant32(AUX_REG_5C, 0);
  ASSERT_TRUE(ebp_call(AI_WALK_AWAY_DISTANCE));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x307);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x52), 100);
  // Backward at 2 pixels a tick, 4 ticks per image, facing the opponent.
  EXPECT_EQ(last_call(SET_WALK_VELOCITY_AWAY)->regs[EAX], 0x20000u);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 4u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 1);
  // 30 pixels either way: 3 pixels a tick takes 10 ticks. A start left of x 0
  // is kept as a signed word.
  struct Walk {
    int32_t start, step;
  } walks[] = {{100, 3}, {100, -3}, {-20, -3}, {-20, 3}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(testing::Message() << w.start << " " << w.step);
    const int step = w.step;
    sleeps = 0;
    anchors[P1_OBJECT] = {w.start, 150};
    on_sleep = [this, step](int) { anchors[P1_OBJECT].first += step; };
    harness_plant32(AUX_REG_5C, 30);
    ASSERT_TRUE(ebp_call(AI_WALK_AWAY_DISTANCE));
    EXPECT_EQ(sleeps, 10);
  }
  // Kind 5 walks with its own script 53h, the other kinds with script 3.
  for (bool kind5 : {true, false}) {
    SCOPED_TRACE(kind5);
    cf_answer[OBJECT_KIND_IS] = kind5;
    harness_plant32(SCRIPT_REG, 0xFFFF0000u);
    harness_plant32(AUX_REG_5C, 0);
    ASSERT_TRUE(ebp_call(AI_WALK_AWAY_DISTANCE));
    EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 5u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, kind5 ? 0x53 : 3));
  }
  // Every tick of every walk: one tick of sleep, the script, the mode.
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(count_calls(SCRIPT_TICK), count_calls(PROCESS_SLEEP));
  EXPECT_EQ(count_calls(MODE_DISPATCH), count_calls(PROCESS_SLEEP));
}

TEST_F(AiTest, FaceThenScript7ShowsTheLastImageWhenAlreadyCrouching) {
  constexpr uint32_t AI_FACE_THEN_SCRIPT7 = 0x00409713u, SCRIPT_SEEK_LAST = 0x0041D42Bu;
  stub(SCRIPT_SEEK_LAST);
  for (uint16_t action : {0x30A, 0x302, 0x113, 0x301}) {
    SCOPED_TRACE(action);
    harness_plant16(P1_PROCESS + 0x40, action);
    calls.clear();
    ASSERT_TRUE(ebp_call(AI_FACE_THEN_SCRIPT7));
    const bool crouching = action != 0x301;
    EXPECT_EQ(count_calls(SCRIPT_SEEK_LAST), crouching ? 1 : 0);
    EXPECT_EQ(count_calls(SCRIPT_STEP), crouching ? 1 : 0);
    EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT7), crouching ? 0 : 1);
    if (crouching) {
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 7));
    }
    EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  }
}

TEST_F(AiTest, PlayScriptWithReactionsMarksThePaletteOnce) {
  constexpr uint32_t PLAY_WITH_REACTIONS = 0x0040989Fu, SET_PALETTE_MARKED = 0x004193D6u;
  constexpr uint32_t SCRIPT = 0x00607100u;
  stub(SET_PALETTE_MARKED, [] { harness_plant8(P1_PROCESS + 0x54, mem_read8(P1_PROCESS + 0x54) | 0x20); });
  harness_plant8(P1_PROCESS + 0x54, 0xD5);  // other flags of the record: only flag 20h tells a marked palette
  end_at(FIGHTER_IDLE);
  for (uint32_t i = 0; i < 4; ++i) harness_plant32(SCRIPT + 4 * i, i < 3 ? 0x00010000u : 0);  // images, then the end
  harness_plant32(SCRIPT_REG, SCRIPT);
  harness_plant16(P1_PROCESS + 0x66, 0x0123);
  // Each tick steps the script one dword on.
  stub(SCRIPT_TICK, [] { harness_plant32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4); });
  ASSERT_TRUE(run(PLAY_WITH_REACTIONS));
  EXPECT_EQ(sleeps, 3);
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 4u);
  EXPECT_EQ(sequence({RESTORE_KIND_PALETTE, SCRIPT_STEP, FIGHTER_IDLE}),
            (std::vector<uint32_t>{RESTORE_KIND_PALETTE, SCRIPT_STEP, FIGHTER_IDLE}));
  ASSERT_EQ(count_calls(SET_PALETTE_MARKED), 1);
  EXPECT_EQ(last_call(SET_PALETTE_MARKED)->regs[EAX], 0x0050FBD4u);
  EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0));
  EXPECT_EQ(calls.back().address, FIGHTER_IDLE);
  // The remembered action is forgotten first: the opponent's ongoing action is
  // reacted to on the first tick.
  constexpr uint32_t SECOND_TABLE = 0x00606000u, REACTION = 0x00390A00u;
  harness_plant32(REACTION_TABLE + 0x01 * 4, SECOND_TABLE);
  harness_plant32(SECOND_TABLE + 0x23 * 4, REACTION);
  end_at(REACTION);
  harness_plant16(P2_PROCESS + 0x40, 0x0123);
  harness_plant16(P1_PROCESS + 0x66, 0x0123);
  harness_plant32(SCRIPT_REG, SCRIPT);
  use_process(P1_PROCESS, P1_OBJECT);
  calls.clear();
  sleeps = 0;
  ASSERT_TRUE(run(PLAY_WITH_REACTIONS));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(calls.back().address, REACTION);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0123);
}

TEST_F(AiTest, BackOffWalksAwayFifteenTicksUnlessItGrabs) {
  constexpr uint32_t AI_BACK_OFF = 0x0040854Bu, MOVE_GRAB_THROW = 0x0041A4B8u;
  end_at(AI_FIGHTER_MAIN);
  end_at(MOVE_GRAB_THROW);
  // The even chance (500 per mille) leaves for the grab at once.
  cf_answer[RANDOM_CHANCE] = true;
  ASSERT_TRUE(run(AI_BACK_OFF));
  EXPECT_EQ(last_call(RANDOM_CHANCE)->regs[EAX], 500u);
  EXPECT_EQ(calls.back().address, MOVE_GRAB_THROW);
  EXPECT_EQ(sleeps, 0);
  cf_answer[RANDOM_CHANCE] = false;
  for (bool kind5 : {false, true}) {
    SCOPED_TRACE(kind5);
    cf_answer[OBJECT_KIND_IS] = kind5;
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant32(P1_OBJECT + 0x48, 1);  // the fighter's kind picks its script table
    harness_plant32(SCRIPT_REG, 0xFFFF0000u);
    harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);  // the count is set in full
    // A new opponent action with no reaction: each tick's dispatcher only remembers it.
    harness_plant32(REACTION_TABLE + 4 * 7, 0);
    harness_plant16(P2_PROCESS + 0x40, 0x0701);
    harness_plant16(P1_PROCESS + 0x66, 0);
    calls.clear();
    sleeps = 0;
    ASSERT_TRUE(run(AI_BACK_OFF));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0701);
    EXPECT_EQ(sleeps, 15);
    EXPECT_TRUE(one_tick_sleeps());
    EXPECT_EQ(count_calls(SCRIPT_TICK), 15);
    EXPECT_EQ(last_call(SET_WALK_VELOCITY_AWAY)->regs[EAX], 0x20000u);
    EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 5u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(1, kind5 ? 0x53u : 3u));
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 4u);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].address, OBJECT_STOP);
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
  }
}

TEST_F(AiTest, Script2BhMovesSelectTheScriptAndLeaveForTheChargeLaunch) {
  constexpr uint32_t MOVE_CHARGE_LAUNCH = 0x0041C699u;
  end_at(MOVE_CHARGE_LAUNCH);
  struct Case {
    uint32_t entry;
    int ticks;
    uint16_t action;
  } cases[] = {{0x00408792u, 0, 0x0303}, {0x004087B5u, 18, 0x0111}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    harness_plant16(P1_PROCESS + 0x40, 0x0303);
    harness_plant16(P1_PROCESS + 0x42, 0x4242);
    harness_plant16(P1_PROCESS + 0x52, 0x5252);
    harness_plant16(P1_PROCESS + 0x54, 0x5454);
    harness_plant32(SCRIPT_REG, 0xFFFF0000u);
    use_process(P1_PROCESS, P1_OBJECT);
    calls.clear();
    sleeps = 0;
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(sleeps, c.ticks);
    EXPECT_TRUE(one_tick_sleeps());
    EXPECT_EQ(count_calls(SCRIPT_TICK), c.ticks);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), c.action);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 0x4242);  // the action is a word
    EXPECT_EQ(count_calls(OBJECT_STOP), 1);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x2B));
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 2u);
    EXPECT_EQ(count_calls(SOUND_EFFECT), c.ticks ? 1 : 0);
    if (c.ticks) {
      EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x0Bu);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x52), 0);
    }
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x5454);  // the tick count is a word
    EXPECT_EQ(calls.back().address, MOVE_CHARGE_LAUNCH);
  }
}

// wait_until_process_objects_passed: a tick, then the first of 2002h, 200Dh
// and 2012h that exists; it ends when that one's object has passed the
// fighter or when none exists.
TEST_F(AiTest, WaitForPassingObjectsEndsWhenTheyPassOrGo) {
  constexpr uint32_t WAIT_UNTIL_PASSED = 0x00409A7Eu;
  // A record below this fighter's: process_find's last compare leaves CF = 1.
  constexpr uint32_t OTHER_PROCESS = 0x005FFC00u, OTHER_OBJECT = 0x00601200u;
  harness_plant32(OTHER_PROCESS + 0x18, OTHER_OBJECT);
  harness_plant32(OTHER_OBJECT + 0x08, 0xFFFF0000u);  // moving left
  uint32_t* r = g_cpu.regs;
  uint32_t present = 0;
  std::vector<uint32_t> ids;
  stub(PROCESS_FIND, [r, &present, &ids] {
    ids.push_back(r[EAX] & 0xFFFFu);
    r[EAX] = (r[EAX] & 0xFFFFu) == present ? OTHER_PROCESS : 0;
    set_eflags((materialize_eflags() & ~0x41u) | (r[EAX] == 0 ? ZF : r[EAX] < r[ESI] ? CF : 0u));
  });
  int32_t left = 200;
  stub(OBJECT_CHAIN_LEFT, [&left] { harness_plant32(ENGINE_TEMP_40, static_cast<uint32_t>(left)); });
  anchors[P1_OBJECT] = {150, 150};
  // The left edge moves 40 pixels a tick: 80 + 76 is still right of 150, 40 + 76 is not.
  // The first of 2002h, 200Dh and 2012h found is the one watched.
  for (uint32_t id : {0x2002u, 0x200Du, 0x2012u}) {
    SCOPED_TRACE(id);
    present = id;
    sleeps = 0;
    ids.clear();
    left = 200;
    on_sleep = [&left](int n) { left = 200 - 40 * n; };
    ASSERT_TRUE(ebp_call(WAIT_UNTIL_PASSED));
    EXPECT_EQ(sleeps, 4);
    EXPECT_EQ(ids.size(), 4u * (id == 0x2002u ? 1 : id == 0x200Du ? 2 : 3));
    EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  }
  EXPECT_EQ(std::vector<uint32_t>(ids.begin(), ids.begin() + 3), (std::vector<uint32_t>{0x2002u, 0x200Du, 0x2012u}));
  // No such process: the wait ends after its first tick.
  present = 0;
  sleeps = 0;
  left = 200;
  on_sleep = nullptr;
  ASSERT_TRUE(ebp_call(WAIT_UNTIL_PASSED));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
}

TEST_F(AiTest, ObjectPassedCountsFrom76PixelsInItsDirectionOfTravel) {
  constexpr uint32_t OBJECT_PASSED = 0x00409ABFu;
  constexpr uint32_t OTHER_PROCESS = 0x00600400u, OTHER_OBJECT = 0x00601200u;
  harness_plant32(OTHER_PROCESS + 0x18, OTHER_OBJECT);
  anchors[P1_OBJECT] = {150, 150};
  uint32_t* r = g_cpu.regs;
  int32_t edge = 0;
  stub(OBJECT_CHAIN_RIGHT, [&edge, r] { r[ECX] = static_cast<uint32_t>(edge); });
  stub(OBJECT_CHAIN_LEFT, [&edge] { harness_plant32(ENGINE_TEMP_40, static_cast<uint32_t>(edge)); });
  struct Case {
    int32_t vx, edge;
    bool cf;
  } cases[] = {{0x10000, 150 + 75, false}, {0x10000, 150 + 76, true}, {0, 300, true},
               {-0x10000, 150 - 75, false}, {-0x10000, 150 - 76, true}, {-0x10000, 200, false},
               {-0x10000, -10, true},   // a left edge off the screen, 66 with the 76
               {-1, 150 - 75, false},   // the least speed to the left
               {-1, 150 - 76, true},    // and by the 76 itself
               {-0x10000, -200, true},  // flown on far off the left: long passed
               {0x10000, 30, false}};   // still short of the fighter, right edge under 76
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vx << " " << c.edge);
    harness_plant32(OTHER_OBJECT + 8, static_cast<uint32_t>(c.vx));
    edge = c.edge;
    harness_set_reg(EAX, OTHER_PROCESS);
    ASSERT_TRUE(call(OBJECT_PASSED));
    EXPECT_EQ(carry(), c.cf);
    EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
    if (c.vx >= 0) { EXPECT_EQ(last_call(OBJECT_CHAIN_RIGHT)->regs[EDI], OTHER_OBJECT); }  // the other object's edge
  }
  // Left of x 0 the positions and edges are negative dwords, compared whole:
  // one pixel short of the 76 has not passed, either way; the 76 itself has.
  struct LeftCase {
    int32_t own_x, vx, edge;
    bool cf;
  } left_cases[] = {{-10, 0x10000, -10 + 75, false}, {-150, -0x10000, -150 - 75, false},
                    {-10, 0x10000, -10 + 76, true}, {-150, -0x10000, -150 - 76, true},
                    {10, -0x10000, -50, false}};  // a left edge off the screen whose 76 reaches past x 0
  for (const LeftCase& c : left_cases) {
    SCOPED_TRACE(testing::Message() << "own x " << c.own_x);
    anchors[P1_OBJECT] = {c.own_x, 150};
    harness_plant32(OTHER_OBJECT + 8, static_cast<uint32_t>(c.vx));
    edge = c.edge;
    harness_set_reg(EAX, OTHER_PROCESS);
    ASSERT_TRUE(call(OBJECT_PASSED));
    EXPECT_EQ(carry(), c.cf);
  }
  anchors[P1_OBJECT] = {150, 150};
  // The chain's own left edge: the object's one part at x 74 has passed an
  // own x of 150 (the chain walk leaves the own x in ECX alone).
  harness_unstub(OBJECT_CHAIN_LEFT);
  harness_plant32(OTHER_OBJECT + 8, 0xFFFF0000u);
  harness_plant16(OTHER_OBJECT + 0x12, 74);
  harness_set_reg(EAX, OTHER_PROCESS);
  ASSERT_TRUE(call(OBJECT_PASSED));
  EXPECT_TRUE(carry());
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 74u + 0x4Cu);
}

}  // namespace
}  // namespace fighter

namespace fighter {
namespace {

TEST_F(AiTest, StandUpAndTurnPlayTheirScriptThenDecideAgain) {
  constexpr uint32_t FIGHTER_STAND_UP_SCRIPT = 0x0040A203u;
  end_at(AI_FIGHTER_MAIN);
  ebp_stub(FIGHTER_STAND_UP_SCRIPT);
  struct Case {
    uint32_t routine, script, resume, data_stack;  // the EBP the script is called with, less 4
  } cases[] = {{AI_STAND_UP, FIGHTER_STAND_UP_SCRIPT, 0x00408525u, P1_PROCESS + 0x90},
               {AI_RESTART_SCRIPT16, FIGHTER_PLAY_SCRIPT16, 0x0040878Du, P1_PROCESS + PROCESS_DATA_STACK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EBP, P1_PROCESS + 0x90);  // a data stack with calls on it: only the turn empties it
    calls.clear();
    ASSERT_TRUE(run(c.routine));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].address, c.script);
    EXPECT_EQ(calls[0].return_eip, c.resume);
    EXPECT_EQ(calls[0].regs[EBP], c.data_stack);
    EXPECT_EQ(calls[1].address, AI_FIGHTER_MAIN);
  }
}

TEST_F(AiTest, AirborneWaitsTickUntilTheOpponentLandsOrTurnsAway) {
  constexpr uint32_t WAIT_FACING = 0x00408D2Du, WAIT_CALLING = 0x00408D47u;
  constexpr uint32_t ROUTINE = OBJECT_CHAIN_FACE_OPPONENT;  // as the anti-air reaction passes it
  // Facing: the opponent comes down after three ticks.
  cf_queue[OPPONENT_IS_AIRBORNE] = {true, true, true, false};
  cf_answer[OBJECT_FACES_OPPONENT] = true;
  ASSERT_TRUE(ebp_call(WAIT_FACING));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(count_calls(OBJECT_FACES_OPPONENT), 3);
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 1u);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // ... or the fighter no longer faces it, while it is still in the air.
  sleeps = 0;
  calls.clear();
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  cf_queue[OBJECT_FACES_OPPONENT] = {true, false};
  ASSERT_TRUE(ebp_call(WAIT_FACING));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(count_calls(OBJECT_FACES_OPPONENT), 2);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // Calling: the routine in aux_reg_58 after each tick; none for 0.
  for (uint32_t routine : {ROUTINE, 0u}) {
    SCOPED_TRACE(routine);
    sleeps = 0;
    calls.clear();
    cf_queue[OPPONENT_IS_AIRBORNE] = {true, true, false};
    harness_plant32(AUX_REG_58, routine);
    ASSERT_TRUE(ebp_call(WAIT_CALLING));
    EXPECT_EQ(sleeps, 2);
    EXPECT_TRUE(one_tick_sleeps());
    const std::vector<uint32_t> ticks = sequence({PROCESS_SLEEP, ROUTINE});
    EXPECT_EQ(ticks, routine ? (std::vector<uint32_t>{PROCESS_SLEEP, ROUTINE, PROCESS_SLEEP, ROUTINE})
                             : (std::vector<uint32_t>{PROCESS_SLEEP, PROCESS_SLEEP}));
    if (routine) {
      ASSERT_NE(last_call(ROUTINE), nullptr);
      EXPECT_EQ(last_call(ROUTINE)->return_eip, 0x00408D6Au);
    }
    EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  }
}

TEST_F(AiTest, StraightJumpThenScript6AndStanceOf20TicksEndInMain) {
  constexpr uint32_t AI_STANCE_20_TICKS = 0x00409407u;
  end_at(AI_FIGHTER_MAIN);
  stub(FIGHTER_START_STANCE);
  std::vector<uint32_t> scripts;
  stub(SCRIPT_SELECT_FOR_KIND, [&scripts] { scripts.push_back(mem_read32(SCRIPT_REG)); });
  harness_plant32(AUX_REG_5C, 0x00012345u);
  harness_plant32(SCRIPT_REG, 0xFFFF0000u);
  ASSERT_TRUE(run(AI_JUMP_STRAIGHT_THEN_SCRIPT6));
  EXPECT_EQ(sequence({OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_JUMP_STRAIGHT, SCRIPT_RUN, AI_FIGHTER_MAIN}),
            (std::vector<uint32_t>{OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_JUMP_STRAIGHT, SCRIPT_RUN,
                                   AI_FIGHTER_MAIN}));
  EXPECT_EQ(last_call(FIGHTER_JUMP_STRAIGHT)->return_eip, 0x0040939Cu);
  EXPECT_EQ(mem_read32(AUX_REG_5C), AI_ABORT_WHEN_NEAR_NOT_106H);  // the check the jump hands on
  EXPECT_EQ(scripts, (std::vector<uint32_t>{6u}));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN)->return_eip, 0x004093BFu);
  // The stance: 20 ticks, each stepping the script.
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);  // ai_fighter_main hands nothing back
  harness_plant32(AUX_REG_5C, 0x00012345u);
  ASSERT_TRUE(run(AI_STANCE_20_TICKS));
  EXPECT_EQ(sleeps, 20);
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(count_calls(SCRIPT_TICK), 20);
  EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_START_STANCE, PROCESS_SLEEP}).size(), 22u);
  EXPECT_EQ(calls.front().address, OBJECT_STOP);
  EXPECT_EQ(calls[1].address, FIGHTER_START_STANCE);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
  EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
}

}  // namespace
}  // namespace fighter

namespace fighter {
namespace {

TEST_F(AiTest, Script25hFollowUpGoesOnWithScript7OnlyAfter106h) {
  constexpr uint32_t AI_SCRIPT25H_FOLLOW_UP = 0x004085E1u, FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
  constexpr uint32_t ROUTINE = 0x00390D00u;
  end_at(ROUTINE);
  ebp_stub(FIGHTER_PLAY_SCRIPT25H);
  halt_at(FIGHTER_PLAY_SCRIPT7, 0x004097D5u);  // ai_script7_then_follow_up goes on from there
  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant32(0x005095B4u + 2 * 4, ROUTINE);
  harness_plant32(0x005095B4u, 0x00390D10u);  // kind 0's routine: not taken
  for (uint16_t action : {0x0107, 0x0206, 0x0106}) {
    SCOPED_TRACE(action);
    harness_plant16(P2_PROCESS + 0x40, action);
    use_process(P1_PROCESS, P1_OBJECT);  // a run before ended where nothing is handed back
    calls.clear();
    ASSERT_TRUE(run(AI_SCRIPT25H_FOLLOW_UP));
    ASSERT_NE(last_call(FIGHTER_PLAY_SCRIPT25H), nullptr);
    EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT25H)->return_eip, 0x004085F0u);
    if (action == 0x0106) {
      EXPECT_EQ(calls.back().address, FIGHTER_PLAY_SCRIPT7);
      EXPECT_EQ(calls.back().return_eip, 0x004097D5u);
      EXPECT_EQ(count_calls(ROUTINE), 0);
    } else {
      EXPECT_EQ(calls.back().address, ROUTINE);
      EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT7), 0);
    }
  }
}

TEST_F(AiTest, FollowUpOfScript7EndsInScript10OrScript8WhenTheAttackStopsInTime) {
  end_at(AI_FIGHTER_MAIN);
  ebp_stub(0x004078E0u);  // ai_script_run_with_reactions
  uint32_t* r = g_cpu.regs;
  stub(RANDOM_CHANCE, [r] { set_eflags((materialize_eflags() & ~CF) | (r[EAX] > 999u ? CF : 0u)); });
  distance = 0x59;
  for (bool chance : {true, false}) {
    SCOPED_TRACE(chance);
    const int16_t word = chance ? 1000 : 0, others = chance ? 0 : 1000;  // level 0's word
    plant_level_table(0x005094A4u, {word, word, others, others, others, others, others, others, others, others});
    harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);  // the counts are set in full
    harness_plant16(P1_PROCESS + 0x40, 0x0202);
    harness_plant16(P2_PROCESS + 0x40, 0x0181);  // an attack 1xxh: its whole high byte is 01h
    harness_plant32(SCRIPT_REG, 0);
    // No reactions to 1xxh or 3xxh: the 20 ticks' dispatcher only remembers the words.
    harness_plant32(REACTION_TABLE + 4 * 1, 0);
    harness_plant32(REACTION_TABLE + 4 * 3, 0);
    harness_plant16(P1_PROCESS + 0x66, 0);
    use_process(P1_PROCESS, P1_OBJECT);
    calls.clear();
    sleeps = 0;
    // The attack ends after the first tick, comes back for the counted wait
    // and ends again on its ninth tick.
    on_sleep = [](int n) {
      if (n == 1) harness_plant16(P2_PROCESS + 0x40, 0x0303);
      if (n == 21) harness_plant16(P2_PROCESS + 0x40, 0x0181);
      if (n == 30) harness_plant16(P2_PROCESS + 0x40, 0x8103);  // high byte 81h: no attack 1xxh
    };
    ASSERT_TRUE(run(AI_SCRIPT7_THEN_FOLLOW_UP));
    EXPECT_EQ(sleeps, 1 + 20 + 9);
    EXPECT_TRUE(one_tick_sleeps());
    const std::vector<uint32_t> first = sequence({PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT});
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[1], OBJECT_CHAIN_FACE_OPPONENT);  // the wait turns to the attacker on its tick
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0x80u - 9);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0181);  // seen on the last of the 20 ticks
    EXPECT_EQ(calls.back().address, AI_FIGHTER_MAIN);
    if (chance) {
      ASSERT_NE(last_call(FIGHTER_PLAY_SCRIPT10_WITH_SOUND), nullptr);
      EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT10_WITH_SOUND)->return_eip, 0x00409881u);
      EXPECT_EQ(count_calls(0x004078E0u), 0);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x0202);
    } else {
      EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT10_WITH_SOUND), 0);
      ASSERT_NE(last_call(0x004078E0u), nullptr);
      EXPECT_EQ(last_call(0x004078E0u)->regs[EAX], 2u);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x0301);
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
    }
  }
}

}  // namespace
}  // namespace fighter
