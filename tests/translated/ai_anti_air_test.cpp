// ai_reaction_408aa2 of unit 6: the answer to an opponent that jumps toward
// the fighter (where it comes down, ahead or behind, near or far) and to one
// that stands in the air or moves off; and a stop taken at its backward jump
// to ai_reaction_return.
#include "tests/translated/ai_fixture.h"
#include "tests/translated/chosen_stop_run.h"

#include <array>
#include <iterator>
#include <vector>

namespace fighter {
namespace {

constexpr uint32_t AI_REACTION_408AA2 = 0x00408AA2u;
constexpr uint32_t RETURN_MARK = 0x00395000u;  // the dispatcher's caller
constexpr uint32_t CHANCE_STAND = 0x005092C4u, CHANCE_ANTI_AIR = 0x005092D8u, CHANCE_NEAR_JUMP = 0x005092ECu;
constexpr uint32_t SEQUENCE_39H_LEVEL = 0x00407FAEu, SEQUENCE_HIGH = 0x00407FF4u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t MIRRORED = 0x10u;
constexpr int32_t OWN_X = 100;

// How a run ended.
enum End { RR, JS, KM, S25, MAIN, SEQ_39H, SEQ_HIGH, THROW, OTHER };

class AiAntiAirTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    uint32_t* r = g_cpu.regs;
    stub(RANDOM_CHANCE, [r] { set_cf(r[EAX] > 999u); });  // the largest draw, 999
    stub(FIGHTER_START_STANCE);
    ebp_stub(FIGHTER_PLAY_SCRIPT25H);
    stub(AI_THROW_DISTANCE_FOR_LEVEL, [this] { set_zf(throw_distance == 0); });
    stub(FIGHTER_CAN_THROW, [this] { set_cf(can_throw); });
    harness_plant32(0x00524B7Cu, RETURN_MARK);
    for (uint32_t a : {RETURN_MARK, AI_FIGHTER_MAIN, SEQUENCE_39H_LEVEL, SEQUENCE_HIGH}) end_at(a);
    halt_at(OBJECT_STOP, 0x00409388u);                // ai_jump_straight_then_script6
    halt_at(MODE_DISPATCH, 0x004086D3u);              // ai_kind_move
    halt_at(FIGHTER_PLAY_SCRIPT25H, 0x004085F0u);     // ai_script25h_follow_up
    halt_at(FIGHTER_THROW_BODY, 0x00408829u);         // ai_throw
    anchors[P1_OBJECT] = {OWN_X, 150};
    harness_plant32(P2_OBJECT + 0x0C, 0);  // the opponent's y speed: coming down
  }
  static void set_cf(bool cf) { set_eflags((materialize_eflags() & ~CF) | (cf ? CF : 0u)); }
  static void set_zf(bool zf) { set_eflags((materialize_eflags() & ~ZF) | (zf ? ZF : 0u)); }

  // An opponent coming toward the fighter (on its left) that lands at x: its
  // flight from the ground line is one step of -1 pixel.
  void jump_landing_at(int32_t x) {
    left_of_opponent = true;
    harness_plant32(P2_OBJECT + 0x08, 0xFFFF0000u);
    anchors[P2_OBJECT] = {x + 1, 150};
  }

  End run_reaction() {
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    if (!run(AI_REACTION_408AA2)) return OTHER;
    const Call& last = calls.back();
    if (last.address == RETURN_MARK) return RR;
    if (last.address == AI_FIGHTER_MAIN) return MAIN;
    if (last.address == SEQUENCE_39H_LEVEL) return SEQ_39H;
    if (last.address == SEQUENCE_HIGH) return SEQ_HIGH;
    if (last.address == OBJECT_STOP && last.return_eip == 0x00409388u) return JS;
    if (last.address == MODE_DISPATCH) return KM;
    if (last.address == FIGHTER_PLAY_SCRIPT25H) return S25;
    if (last.address == FIGHTER_THROW_BODY) return THROW;
    return OTHER;
  }

  uint32_t throw_distance = 0;
  bool can_throw = false;
};

// The opponent jumps in; the landing point decides, seen from the way the
// fighter faces.
TEST_F(AiAntiAirTest, LandingAheadOrBehindNearOrFarPicksTheAnswer) {
  plant_this_level_word(CHANCE_ANTI_AIR, 1000);
  struct Case {
    bool mirrored;
    int32_t landing;  // relative to the fighter's own x
    bool near_jump;   // the chance of 005092ECh
    End end;
    uint32_t first_move;  // fighter_start_stance or fighter_play_script7, 0 for neither
    uint32_t aux_5c = 0xFFFF0099u, temp_4c = 0x12345;  // as the waits leave them (planted FFFF0099h, 12345h)
  } cases[] = {
      {false, 0, false, SEQ_HIGH, FIGHTER_START_STANCE},  // equal x: ahead either way
      {true, 0, false, SEQ_HIGH, FIGHTER_START_STANCE},
      {false, 0, true, JS, 0},
      {false, 0x18, false, SEQ_HIGH, FIGHTER_START_STANCE},
      {false, 0x19, false, S25, FIGHTER_PLAY_SCRIPT7, 0x4B, OBJECT_CHAIN_FACE_OPPONENT},
      {false, 0x26, false, S25, FIGHTER_PLAY_SCRIPT7, 0x4B, OBJECT_CHAIN_FACE_OPPONENT},
      {false, 0x27, false, MAIN, FIGHTER_PLAY_SCRIPT7, 0x4E, 0},
      {false, 0x32, true, MAIN, FIGHTER_PLAY_SCRIPT7, 0x4E, 0},
      {false, 0x33, true, RR, 0},
      {false, -0x33, true, RR, 0},
      {true, -0x19, false, S25, FIGHTER_PLAY_SCRIPT7, 0x4B, OBJECT_CHAIN_FACE_OPPONENT},  // mirrored: left is ahead
      {true, -0x27, false, MAIN, FIGHTER_PLAY_SCRIPT7, 0x4E, 0},
      // Behind.
      {false, -1, false, SEQ_HIGH, FIGHTER_PLAY_SCRIPT7, 1, 0x12345},
      {false, -0x18, false, SEQ_HIGH, FIGHTER_PLAY_SCRIPT7, 1, 0x12345},
      {false, -0x18, true, JS, 0},
      {false, -0x19, true, SEQ_39H, FIGHTER_PLAY_SCRIPT7, 0x3E, OBJECT_CHAIN_FACE_OPPONENT},
      {true, 0x18, false, SEQ_HIGH, FIGHTER_PLAY_SCRIPT7, 1, 0x12345},
      {true, 1, false, SEQ_HIGH, FIGHTER_PLAY_SCRIPT7, 1, 0x12345},
      {true, 0x19, false, SEQ_39H, FIGHTER_PLAY_SCRIPT7, 0x3E, OBJECT_CHAIN_FACE_OPPONENT},
      {true, 0x32, false, SEQ_39H, FIGHTER_PLAY_SCRIPT7, 0x3E, OBJECT_CHAIN_FACE_OPPONENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << " landing " << c.landing << " near jump "
                                    << c.near_jump);
    // Bits 3 and 5 beside the mirrored bit 4 tell nothing of the facing.
    harness_plant16(P1_OBJECT + 0x1C, c.mirrored ? MIRRORED | 0x0101u : 0x0129u);
    plant_this_level_word(CHANCE_NEAR_JUMP, c.near_jump ? -3 : 0);
    harness_plant32(AUX_REG_5C, 0xFFFF0099u);  // the limits are set in full
    harness_plant32(ENGINE_TEMP_4C, 0x12345);
    jump_landing_at(OWN_X + c.landing);
    EXPECT_EQ(run_reaction(), c.end);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), static_cast<uint32_t>(OWN_X + c.landing));
    const std::vector<uint32_t> moves = sequence({FIGHTER_START_STANCE, FIGHTER_PLAY_SCRIPT7});
    EXPECT_EQ(moves.empty() ? 0u : moves.front(), c.first_move);
    if (c.end != RR && c.end != JS) {  // those set aux_reg_5c themselves
      EXPECT_EQ(mem_read32(AUX_REG_5C), c.aux_5c);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), c.temp_4c);
    }
    // Beyond 32h nothing stops; within it the fighter stops once.
    EXPECT_EQ(count_calls(OBJECT_STOP), c.end == RR ? 0 : 1 + (c.end == JS));
    // Ahead past 18h the fighter waits for the opponent's descent, a tick at least.
    if (c.end == S25 || c.end == MAIN) { EXPECT_GE(count_calls(PROCESS_SLEEP), 1); }
  }
  // Behind and near, the opponent still in the air for two ticks: the fighter
  // turns to it after each tick's sleep.
  harness_plant16(P1_OBJECT + 0x1C, 0x0101u);
  plant_this_level_word(CHANCE_NEAR_JUMP, 0);
  jump_landing_at(OWN_X - 1);
  cf_queue[OPPONENT_IS_AIRBORNE] = {true, true, false};
  sleeps = 0;
  EXPECT_EQ(run_reaction(), SEQ_HIGH);
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(sequence({PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT}),
            (std::vector<uint32_t>{PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT, PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT}));
  // Left of x 0: the landing x is a logical shift of the negative position
  // (FFDCh for -36), 1000Eh from a fighter at -50, whole: far beyond 32h.
  anchors[P1_OBJECT] = {-50, 150};
  jump_landing_at(-36);
  EXPECT_EQ(run_reaction(), RR);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0xFFDCu);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0x1000Eu);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  // A fighter left of x 0, the landing point 30 pixels to its right: the
  // positions compare as signed numbers, so that point is ahead of a fighter
  // facing right and behind one facing left.
  anchors[P1_OBJECT] = {-10, 150};
  jump_landing_at(20);
  EXPECT_EQ(run_reaction(), S25);
  harness_plant16(P1_OBJECT + 0x1C, MIRRORED | 0x0101u);
  EXPECT_EQ(run_reaction(), SEQ_39H);
  harness_plant16(P1_OBJECT + 0x1C, 0x0101u);
  anchors[P1_OBJECT] = {OWN_X, 150};
  // A missed chance of its level: no anti-air answer at all.
  plant_this_level_word(CHANCE_ANTI_AIR, 0);
  jump_landing_at(OWN_X);
  EXPECT_EQ(run_reaction(), RR);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
}

TEST_F(AiAntiAirTest, FarLandingAheadEndsWithScript10AndBehindWatchesFacing) {
  plant_this_level_word(CHANCE_ANTI_AIR, 1000);
  jump_landing_at(OWN_X + 0x30);
  ASSERT_EQ(run_reaction(), MAIN);
  EXPECT_EQ(sequence({FIGHTER_PLAY_SCRIPT7, OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_PLAY_SCRIPT10_WITH_SOUND}),
            (std::vector<uint32_t>{FIGHTER_PLAY_SCRIPT7, FIGHTER_PLAY_SCRIPT10_WITH_SOUND}));  // no routine per tick
  // Behind and far: the facing wait asks whether the opponent is airborne.
  jump_landing_at(OWN_X - 0x30);
  ASSERT_EQ(run_reaction(), SEQ_39H);
  EXPECT_EQ(sequence({FIGHTER_PLAY_SCRIPT7, OPPONENT_IS_AIRBORNE, OBJECT_CHAIN_FACE_OPPONENT}),
            (std::vector<uint32_t>{FIGHTER_PLAY_SCRIPT7, OPPONENT_IS_AIRBORNE, OBJECT_CHAIN_FACE_OPPONENT}));
}

TEST_F(AiAntiAirTest, NearAheadReactsEachTickUntilTheOpponentLandsThenTheCheckStep) {
  plant_this_level_word(CHANCE_ANTI_AIR, 1000);
  jump_landing_at(OWN_X + 4);
  cf_queue[OPPONENT_IS_AIRBORNE] = {true, true, false};  // lands at the third tick
  harness_plant32(REACTION_TABLE + 4 * 1, 0);  // no reaction to 1xxh: the dispatcher only remembers the word
  harness_plant16(P2_PROCESS + 0x40, 0x0104);
  harness_plant16(P1_PROCESS + 0x66, 0);
  ASSERT_EQ(run_reaction(), SEQ_HIGH);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), 0x0104);
  EXPECT_EQ(sleeps, 3);
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(count_calls(SCRIPT_TICK), 3);
  // The check step: a throw distance and a throw that can be made.
  struct Check {
    uint32_t distance;
    bool can;
    End end;
  } checks[] = {{0, true, SEQ_HIGH}, {5, false, SEQ_HIGH}, {5, true, THROW}};
  for (const Check& c : checks) {
    throw_distance = c.distance;
    can_throw = c.can;
    EXPECT_EQ(run_reaction(), c.end) << c.distance << " " << c.can;
    EXPECT_EQ(count_calls(FIGHTER_CAN_THROW), c.distance != 0 ? 1 : 0);
  }
}

// The opponent does not come toward the fighter.
TEST_F(AiAntiAirTest, OpponentNotComingStandsUntilItFallsOrJumpsOrLetsGo) {
  plant_this_level_word(CHANCE_ANTI_AIR, 0);
  harness_plant32(P2_OBJECT + 0x08, 0x10000u);  // moving right, away from a fighter on its left
  EXPECT_EQ(run_reaction(), RR);
  // Level with the fighter and moving off to the left: not coming, yet
  // moving, so no answer either. The side routine's compare of the two equal
  // anchors leaves ZF set beside its CF = 0.
  StubContract level = harness_routine_contract(OBJECT_LEFT_OF_OPPONENT);
  level.flags |= STUB_ZF;
  stub(OBJECT_LEFT_OF_OPPONENT, [] { set_eflags((materialize_eflags() & ~CF) | ZF); }, level);
  harness_plant32(P2_OBJECT + 0x08, 0xFFFF0000u);
  distance = 0x80;
  plant_this_level_word(CHANCE_STAND, -1);
  EXPECT_EQ(run_reaction(), RR);
  EXPECT_EQ(count_calls(OBJECT_STOP), 0);
  stub(OBJECT_LEFT_OF_OPPONENT, [this] { set_cf(left_of_opponent); });
  harness_plant32(P2_OBJECT + 0x08, 0);
  struct Case {
    uint32_t distance;
    int16_t chance;
    End end;
  } cases[] = {{0xB4, 1000, RR}, {0xB3, 0, RR}, {0xB3, -1, KM}, {0x61, 1000, KM}, {0x60, 1000, JS}, {0, -8, JS}};
  for (const Case& c : cases) {
    distance = c.distance;
    plant_this_level_word(CHANCE_STAND, c.chance);
    EXPECT_EQ(run_reaction(), c.end) << std::hex << c.distance;
  }
  // Standing: one tick at a time while the opponent still rises, then a
  // pause of 6 for kind 4 before the kind's move.
  distance = 0x80;
  plant_this_level_word(CHANCE_STAND, 1000);
  for (bool kind4 : {false, true}) {
    cf_answer[OBJECT_KIND_IS] = kind4;
    sleeps = 0;
    harness_plant32(P2_OBJECT + 0x0C, 0xFFFF8000u);
    on_sleep = [kind4](int n) {  // at the third tick it comes down: its y speed no longer negative
      if (n == 3) mem_write32(P2_OBJECT + 0x0C, kind4 ? 0 : 0x40018001u);
    };
    ASSERT_EQ(run_reaction(), KM);
    EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_START_STANCE}), (std::vector<uint32_t>{OBJECT_STOP, FIGHTER_START_STANCE}));
    EXPECT_EQ(count_calls(SCRIPT_TICK), 3);
    EXPECT_EQ(sleeps, kind4 ? 4 : 3);
    EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, kind4 ? 6u : 1u);
    EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 4u);
  }
}

// The jump from the copy at 00408AB0h back to ai_reaction_return goes
// through the unit's loop, which tests the stop flag first. A stop at each
// pass of the run in turn: the run comes back where it stopped, at 00408AAEh
// itself, at the jump's target 0040888Fh with aux_reg_58 and aux_reg_5c not
// yet restored, or (the pass that hands the return address out of the unit)
// at the dispatcher's caller, with the registers of the entry; going on from
// there restores them and returns as the run without a stop does.
TEST_F(AiAntiAirTest, StopAtTheBackwardJumpReturnsItsTarget) {
  constexpr uint32_t COPY = 0x00408AAEu;  // ai_reaction_408aa2 after opponent_x_velocity
  auto prepare = [this] {
    calls.clear();
    harness_plant32(0x00524B8Cu, 0x58585858u);
    harness_plant32(0x00524B90u, 0x5C5C5C5Cu);
    harness_plant32(AUX_REG_58, 1);
    harness_plant32(AUX_REG_5C, 2);
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_flags(0x202);  // ZF = 0: the opponent moves, no reaction
  };
  prepare();
  stop_seam_count(StopKind::UNIT_PASS);
  ASSERT_TRUE(run(COPY));
  const std::array<uint32_t, 8> returned = harness_regs();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].address, RETURN_MARK);
  const uint32_t comes_back[] = {COPY, AI_REACTION_RETURN, RETURN_MARK};
  ASSERT_EQ(stop_seam_checks(), std::size(comes_back));

  for (uint64_t k = 0; k < std::size(comes_back); ++k) {
    SCOPED_TRACE(testing::Message() << "stop at pass " << k);
    prepare();
    const std::array<uint32_t, 8> entered = harness_regs();
    stop_seam_choose(k, StopKind::UNIT_PASS);
    const uint32_t at = run_to_chosen_stop(COPY, FIGHTER_HALT);
    ASSERT_TRUE(stop_seam_stopped());
    EXPECT_EQ(at, comes_back[k]);
    EXPECT_EQ(harness_regs(), entered);
    const bool restored = at == RETURN_MARK;
    EXPECT_EQ(mem_read32(AUX_REG_58), restored ? 0x58585858u : 1u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), restored ? 0x5C5C5C5Cu : 2u);
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(run(at));
    // The return address is no pass of a unit: the run goes on outside.
    EXPECT_EQ(stop_seam_resumed(), !restored);
    if (!restored) {
      EXPECT_EQ(stop_seam_resumed_at(), comes_back[k]);
      EXPECT_EQ(stop_seam_regs_at_resume(), entered);
    }
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x58585858u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0x5C5C5C5Cu);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, RETURN_MARK);
    EXPECT_EQ(harness_regs(), returned);
  }
}

}  // namespace
}  // namespace fighter
