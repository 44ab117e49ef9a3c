// The computer-controlled kind-7 fighter of unit 14: its behaviour loop and
// approach with the projectile, the close attacks and the attack choice, the
// aimed jumps with their landing, and the grab, hold and throw. Every call
// out of the unit is stubbed (the fighter fixture's recording stubs); the
// reactions to the opponent (00414405h) and the routines of unit 15 too.
#include "tests/translated/ai_fixture.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace fighter {
namespace {

// Routines of unit 14.
constexpr uint32_t K7_BEGIN = 0x0041364Cu, K7_BEGIN_PROJECTILE = 0x00413668u, K7_LOOP = 0x00413677u,
                   K7_TURN = 0x00413695u, K7_APPROACH = 0x004136ABu, K7_APPROACH_ON = 0x004136B0u,
                   K7_STAND_304 = 0x0041379Du, K7_WAIT_30A = 0x004137BEu, K7_PROJECTILE = 0x00413839u,
                   K7_CLOSE_ATTACK = 0x0041392Eu, K7_CLOSE_CHECK = 0x00413991u, K7_CLOSE_HIT = 0x004139F8u,
                   K7_FOLLOW_UP = 0x00413A57u, K7_CHOICE = 0x00413AD1u, K7_AFTER_AIR_BLOCK = 0x00413B8Bu,
                   K7_STRIKE = 0x00413BCAu, K7_STAND = 0x00413CC2u, K7_HOP = 0x00413CF2u, K7_LEAP = 0x00413D54u,
                   K7_FALL_TEST = 0x00413E45u, K7_JUMP_HIT = 0x00413E65u, K7_ACROSS = 0x00413F1Du,
                   K7_HOLD_THROW = 0x00414000u, K7_THROW_IF_GROUNDED = 0x00414198u, K7_THROW_START = 0x004141A3u,
                   K7_THROW_FINISH = 0x004141E5u, K7_THROWN = 0x00414342u, K7_REACT = 0x00414405u;
// Routines of unit 15.
constexpr uint32_t TAUNT_THEN_HOLD = 0x00415287u, SOUND_46_OR_47 = 0x004152D4u, SCRIPT_RUN_REACTING = 0x004152F4u,
                   WAIT_REACTING = 0x0041537Bu, BLOCK_AIRBORNE = 0x004153A6u, BLOCK_FLAG4 = 0x004153DBu,
                   ENSURE_STANCE = 0x0041540Fu, BALANCE_LEAD_CHECK = 0x00415451u;
// Routines of other units.
constexpr uint32_t FIGHTER_DRAW_IN_FRONT_R = 0x0040B90Du, OPPONENT_DRAW_IN_FRONT = 0x0040B926u,
                   KIND_JUMP_50EE9C = 0x00418784u, HOLDER_WAIT = 0x0041900Bu,
                   SOUND_PLAYER_OPPONENT = 0x0041918Eu, MARK_OPPONENT = 0x004191D9u, OPPONENT_RESET_ACTION = 0x00419260u,
                   OPPONENT_CALL_40B93F = 0x0041928Fu, SCRIPT_RUN_PAIR = 0x004195BAu, SCRIPT_STEP_PAIR = 0x004195D1u,
                   SCRIPT_RUN_COUNTED_UNTIL_END = 0x0041965Du, OBJECT_CHAIN_TO_GROUND = 0x004198E7u,
                   SELECT_SECOND_OPPONENT = 0x00419B71u, SELECT_SECOND = 0x00419B7Cu, ALIGN_AND_FLIP = 0x00419BA6u,
                   ALIGN_SECOND = 0x00419BBBu, SPAWN_KIND_EFFECT = 0x0041B85Du, SCRIPT_SEEK_LAST = 0x0041D42Bu,
                   FIGHTER_REACTION_5115E4 = 0x0041EC50u, START_SHAKE = 0x0041FAC9u;

// THROW_TIME and PROJECTILE_TIME are not durations: they hold the request count (the dword at
// INPUT_DATA + 18h) at the last throw or projectile, and the unit works with the difference to the
// present count. ROUND_WINNER is a single byte, so it is planted with harness_plant8.
constexpr uint32_t SPACING_HOLDOFF = 0x00524CACu, THROW_TIME = 0x00524CFCu, CLOSE_HOLD = 0x00524D00u,
                   PROJECTILE_TIME = 0x00524D04u, ROUND_WINNER = 0x00544472u;
// LEAP_CHANCES holds one 16-bit word per level, so level 3 reads LEAP_CHANCES + 6. JUMP_SPEEDS
// holds records of 8 bytes with the speed, in 16.16 fixed point, in the first dword.
constexpr uint32_t PROJECTILE_SPACING = 0x0050D35Cu, LEAP_CHANCES = 0x0050D370u, ATTACK_TABLE = 0x0050D384u,
                   JUMP_SPEEDS = 0x00500F3Cu;
constexpr uint32_t STAGE_LEFT = 0x00524C9Cu, STAGE_RIGHT_BASE = 0x00524CA0u;
// Guest addresses the stubs hand out for what the unit creates: CHAIN is the new projectile object
// and NEW_PROCESS its process record.
constexpr uint32_t CHAIN = 0x00605000u, NEW_PROCESS = 0x00604000u;
// The fighter under test is player 2 and its opponent player 1. The thrown-fighter test at the end
// turns this round, because there the routine runs in the opponent's process.
constexpr uint32_t ME = P2_OBJECT, MY_PROCESS = P2_PROCESS, FOE = P1_OBJECT, FOE_PROCESS = P1_PROCESS;
// 103E8h is 66536. A comparison or store that kept just the low word would see 1000, so the checks
// against REQUESTS tell a dword access from a word access.
constexpr uint32_t REQUESTS = 0x000103E8u;  // input_request_count: past 65535
// Scripts 5 and 11 of kind 7 lie at a 64 KiB boundary: the steps around
// their start cross it.
constexpr uint32_t K7_SCRIPT_5 = 0x00720000u, K7_SCRIPT_11 = 0x0071FFFCu;
// Must agree with the two script pointers that SetUp plants in the script table. K7_SCRIPT_11 + 4
// equals K7_SCRIPT_5, so the two scripts share memory from script 11's second dword on: a test
// that plants contents for script 11 overwrites script 5 as well.
inline uint32_t k7_script(uint32_t n) {
  return n == 5 ? K7_SCRIPT_5 : n == 11 ? K7_SCRIPT_11 : script_address(7, n);
}

// Runs one routine of the unit at a time with its callees replaced. A stub logs the call with its
// registers and return address in calls, answers come from cf_answer or, one per call, from
// cf_queue, and end_at marks an address where the run stops. Vectors such as shakes and falls keep
// arguments that lie in guest memory, since that memory may have changed by the time the run is
// over.
class Kind7FighterTest : public AiTest {
 protected:
  // Also called again by the table-driven tests, so every answer starts afresh.
  void SetUp() override {
    cf_answer.clear();
    cf_queue.clear();
    distances.clear();
    distance = 200;
    // A hook left from an earlier pass would change guest memory at its sleep number in the next
    // pass too, so it is dropped together with the answers and the recorded arguments.
    on_sleep = nullptr;
    left_of_opponent = true;
    shakes.clear();
    walk_speeds.clear();
    best_differences.clear();
    falls.clear();
    AiTest::SetUp();
    use_process(MY_PROCESS, ME);
    // Process registers and engine temporaries as earlier code leaves them:
    // high words that a full store must replace.
    harness_plant32(AUX_REG_5C, 0x00026666u);  // the approach's walk speed
    // The high word of 1 shows up a store that is too narrow. Writing 3 to ENGINE_TEMP_48 as a
    // word would leave 10003h, while the hold test expects 3.
    harness_plant32(ENGINE_TEMP_40, 0x00010000u);
    harness_plant32(ENGINE_TEMP_48, 0x00010000u);
    // A fall that wants no per-tick routine has to store 0 here itself. If it did not, the fourth
    // field of its entry in falls would still be 00413E45h.
    harness_plant32(ENGINE_TEMP_4C, 0x00413E45u);  // a fall's per-tick routine
    harness_plant32(AUX_REG_58, FOE);                // the hold's opponent
    harness_plant32(SPACING_HOLDOFF, 0x00010000u);
    // The dword at +48h of an object is its kind. It selects the script table, so the two fighters
    // get different kinds and a script taken from the wrong one has another address.
    harness_plant32(ME + 0x48, 7);
    harness_plant32(FOE + 0x48, 3);
    harness_plant32(INPUT_DATA + 0x18, REQUESTS);
    // The table has 400h bytes per kind and 4 per script, so script 5 of kind 7 has its pointer at
    // offset 1C14h. These two entries replace the regular ones and have to match k7_script.
    harness_plant32(SCRIPT_TABLES + 7 * 0x400u + 5 * 4, K7_SCRIPT_5);
    harness_plant32(SCRIPT_TABLES + 7 * 0x400u + 11 * 4, K7_SCRIPT_11);
    harness_plant32(MY_PROCESS + 0x44, 0x00010000u);  // the hit flag's dword as an earlier use left it
    // These two return a yes or no, which answer takes from the values the test prepared for that
    // address.
    for (uint32_t a : {OPPONENT_MOVING_TOWARD, BALANCE_LEAD_CHECK}) stub(a, [this, a] { answer(a); });
    for (uint32_t a : {K7_REACT, ENSURE_STANCE, SOUND_46_OR_47, FIGHTER_RESET_STATE, FIGHTER_DRAW_IN_FRONT_R,
                       OPPONENT_DRAW_IN_FRONT, KIND_JUMP_50EE9C, SOUND_PLAYER_OPPONENT, OPPONENT_RESET_ACTION,
                       OPPONENT_CALL_40B93F, SCRIPT_STEP_PAIR, OBJECT_CHAIN_TO_GROUND, SELECT_SECOND_OPPONENT,
                       SELECT_SECOND, ALIGN_AND_FLIP, ALIGN_SECOND, APPLY_DAMAGE})
      stub(a);
    // These routines return through the guest's EBP stack, not with an ordinary RET. A plain stub
    // would leave their return address on that stack and the run would not come back to the
    // caller.
    for (uint32_t a : {SCRIPT_RUN_REACTING, WAIT_REACTING, BLOCK_AIRBORNE, BLOCK_FLAG4, SCRIPT_RUN_PAIR,
                       SCRIPT_RUN_COUNTED_UNTIL_END})
      ebp_stub(a);
    // The argument must be read during the call: the hold keeps a script address in AUX_REG_5C
    // across its impacts, so after the run the register no longer shows what the shake was given.
    stub(START_SHAKE, [this] { shakes.push_back(mem_read32(AUX_REG_5C)); });
    // The grab tests look for the 504h that the unit writes at FOE_PROCESS + 0Ch, so the stub has
    // to hand back the opponent's real process record in EAX.
    stub(MARK_OPPONENT, [] { g_cpu.regs[EAX] = FOE_PROCESS; });
    // The new object gets its kind from ENGINE_TEMP_4C and comes back in EDI. Later calls made for
    // the projectile therefore show CHAIN in EDI, and those made for the fighter show ME.
    stub(SPAWN_KIND_EFFECT, [] {
      harness_plant32(CHAIN + 0x48, mem_read32(ENGINE_TEMP_4C));
      g_cpu.regs[EDI] = CHAIN;
    });
    // Leaves EAX as it was, which the fall after the leap across relies on: its recorded EAX is
    // still the speed. ENGINE_TEMP_4C holds the smallest speed difference found when an aim came
    // just before; after other code its value means nothing.
    stub(SET_WALK_VELOCITY_AWAY, [this] {
      walk_speeds.push_back(g_cpu.regs[EAX]);
      best_differences.push_back(mem_read32(ENGINE_TEMP_4C));
    });
    // The fall loop: the fall's arguments, then its return through the EBP stack.
    ebp_stub(OBJECT_FALL_LOOP, [this] {
      uint32_t* r = g_cpu.regs;
      // The per-tick routine is recorded but not run, so a leap in these tests goes straight from
      // the fall to the landing. K7_FALL_TEST is entered on its own in a separate test. An upward
      // speed is negative: 0 - BB800h is about 11.7 pixels per tick upward.
      falls.emplace_back(r[EAX], r[EBX], mem_read32(AUX_REG_58), mem_read32(ENGINE_TEMP_4C));
    });
    // The unit leaves for these by a jump and does not get control back, so the run stops there
    // and the address becomes the last entry of calls.
    for (uint32_t a : {FIGHTER_IDLE, RANDOM_TABLE_JUMP, TAUNT_THEN_HOLD, FIGHTER_REACTION_5115E4, AI_FLAG_80_ROUTINE})
      end_at(a);
  }

  // The EAX of each call of address, in order.
  std::vector<uint32_t> eax_of(uint32_t address) const {
    // The result is empty when the address was not called, so a comparison with an empty vector
    // checks that the call did not happen.
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c.regs[EAX]);
    return out;
  }
  // Names the routine a run ended in only after run has returned true, because it is simply the
  // last logged call; 0 means nothing was logged.
  uint32_t last_end() const { return calls.empty() ? 0 : calls.back().address; }

  // walk_speeds and best_differences are filled by the same stub, so equal indexes belong to the
  // same call.
  std::vector<uint32_t> shakes, walk_speeds, best_differences;
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> falls;  // EAX, EBX, gravity, per-tick routine
};

// ---- Behaviour loop, approach, projectile ----------------------------------------

TEST_F(Kind7FighterTest, BeginChoosesByChanceAndCoin) {
  // RANDOM_CHANCE counts in thousandths, so 200 is a 20% draw. On a miss the fighter plays sound
  // 40h and enters the loop. On a hit the sign bit of RANDOM_STATE serves as a coin: clear (0 to
  // 7FFFFFFFh) picks the projectile, set (80000000h and up) picks the leap, and the rows sit on
  // both sides of that border.
  struct Case {
    bool chance;
    uint32_t random_state;
    uint32_t end;
  };
  for (const Case& c : {Case{false, 0x80000000u, K7_LOOP}, Case{true, 0x7FFFFFFFu, K7_BEGIN_PROJECTILE},
                        Case{true, 0u, K7_BEGIN_PROJECTILE}, Case{true, 0x80000000u, K7_LEAP},
                        Case{true, 0xFFFFFFFFu, K7_LEAP}}) {
    SetUp();
    // These are routines of the same unit. Ending the run at them keeps the test to the choice
    // itself, without what the chosen routine does.
    for (uint32_t a : {K7_LOOP, K7_BEGIN_PROJECTILE, K7_LEAP}) end_at(a);
    cf_answer[RANDOM_CHANCE] = c.chance;
    harness_plant32(RANDOM_STATE, c.random_state);
    ASSERT_TRUE(run(K7_BEGIN));
    EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{200});
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), c.chance ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x40});
    EXPECT_EQ(last_end(), c.end);
  }
}

TEST_F(Kind7FighterTest, LoopEmptiesTheEbpStackThenHandsOverOrApproaches) {
  // Bit 7 of the flags word at process + 54h decides. 80h has that bit alone and hands over to
  // AI_FLAG_80_ROUTINE; 7Fh has the seven bits below it and still goes on to the approach.
  struct Case {
    uint16_t flags;
    bool facing;
    uint32_t end;
  };
  for (const Case& c : {Case{0x80, true, AI_FLAG_80_ROUTINE}, Case{0x7F, true, K7_APPROACH}}) {
    SetUp();
    // K7_LOOP is the routine being run here, so an end placed on it would stop the run at its
    // first instruction.
    harness_unstub(K7_LOOP);
    end_at(K7_APPROACH);
    harness_plant16(MY_PROCESS + 0x54, c.flags);
    cf_answer[OBJECT_FACES_OPPONENT] = c.facing;
    // Puts EBP away from the base of the process's data stack, as if return addresses were left on
    // it. The loop has to set it back to the base, otherwise repeated passes would let the stack
    // creep.
    harness_set_reg(EBP, MY_PROCESS + 0x80);
    ASSERT_TRUE(run(K7_LOOP));
    EXPECT_EQ(calls.back().regs[EBP], MY_PROCESS + PROCESS_DATA_STACK);  // as the jump reaches its end
    EXPECT_EQ(count_calls(FIGHTER_RESET_STATE), 1);
    EXPECT_EQ(last_end(), c.end);
  }
}

TEST_F(Kind7FighterTest, NotFacingTurnsThroughScript16AndRestarts) {
  harness_unstub(K7_LOOP);
  // The first answer sends the fighter through the turn, the second lets the restarted loop go on.
  // That is why FIGHTER_RESET_STATE appears twice in the expected order, once for each pass of the
  // loop.
  cf_queue[OBJECT_FACES_OPPONENT] = {false, true};
  end_at(K7_APPROACH);
  ASSERT_TRUE(run(K7_LOOP));
  EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_PLAY_SCRIPT16, FIGHTER_RESET_STATE, K7_APPROACH}),
            (std::vector<uint32_t>{FIGHTER_RESET_STATE, OBJECT_STOP, FIGHTER_PLAY_SCRIPT16, FIGHTER_RESET_STATE,
                                   K7_APPROACH}));
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT16)->return_eip, 0x004136A9u);
}

// One tick at the first distance, then (for a walk) a second tick at 82 with
// the opponent's action 304h, which ends the run at the stand.
TEST_F(Kind7FighterTest, ApproachDecidesByDistanceActionAndProjectileSpacing) {
  // Not a guest address. It marks the rows in which the first tick reaches no decision, so the run
  // goes on to a second tick and ends at K7_STAND_304.
  constexpr uint32_t WALK = 0;
  struct Case {
    uint32_t distance;
    uint16_t action;
    bool airborne, toward;
    uint32_t last_projectile;  // requests since the last projectile: REQUESTS - this
    bool lead;
    uint32_t end;  // WALK: walked one tick
    bool chance = true, facing = true;  // the 5% draw; object_faces_opponent
  };
  // Up to 82 pixels the opponent's action is looked at first: 304h and 30Ah have their own
  // routines, and other actions lead to the attack choice unless the opponent is airborne and
  // moving toward the fighter. From 128 pixels a projectile is possible when there is no lead, the
  // level's spacing of 300 requests has passed, the draw hits and the fighter faces the opponent.
  // Between 83 and 127 it just walks.
  const Case cases[] = {
      {82, 0x304, false, false, 0, false, K7_STAND_304},
      {82, 0x30A, false, false, 0, false, K7_WAIT_30A},
      {82, 0x100, false, false, 0, false, K7_CHOICE},
      {82, 0x100, true, false, 0, false, K7_CHOICE},
      {82, 0x100, true, true, 0, false, WALK},
      {83, 0x304, false, false, 0, false, WALK},
      {127, 0x304, false, false, 300, false, WALK},           // no projectile this near
      {128, 0x304, false, false, 300, false, K7_PROJECTILE},  // exactly the spacing
      {128, 0x304, false, false, 300, false, WALK, false},    // the 5% missed
      {128, 0x304, false, false, 300, false, WALK, true, false},  // not facing
      {128, 0x304, false, false, 299, false, WALK},           // one request short
      {400, 0x304, false, false, 300, true, WALK},            // a lead
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_STAND_304, K7_WAIT_30A, K7_CHOICE, K7_PROJECTILE, K7_TURN}) end_at(a);
    plant_level_word(PROJECTILE_SPACING, 300);
    // Turns the row's age into a stamp. For age 300 the stamp is 66236 and the difference equals
    // the spacing, which is enough; for 299 it is one request short.
    harness_plant32(PROJECTILE_TIME, REQUESTS - c.last_projectile);
    cf_answer[BALANCE_LEAD_CHECK] = c.lead;
    cf_answer[RANDOM_CHANCE] = c.chance;
    cf_answer[OBJECT_FACES_OPPONENT] = c.facing;
    cf_answer[OPPONENT_MOVING_TOWARD] = c.toward;
    // One answer is enough: the second tick of a walking row finds action 304h, which is tested
    // before the airborne question.
    cf_queue[OPPONENT_IS_AIRBORNE] = {c.airborne};
    harness_plant16(FOE_PROCESS + 0x40, c.action);
    distances = {c.distance, 82};
    // The tick sleeps before it looks at the opponent, so an action planted during the second
    // sleep is already seen in that tick. A walking row thus has two sleeps but one SCRIPT_TICK,
    // because the tick that decides does not advance the script.
    on_sleep = [](int n) {
      if (n == 2) harness_plant16(FOE_PROCESS + 0x40, 0x304);
    };
    stub(SET_WALK_VELOCITY_TOWARD, [] { g_cpu.regs[EAX] = 0x26666u; });
    harness_plant32(RANDOM_STATE, 0);  // not negative: the coin is 1
    harness_plant16(MY_PROCESS + 0x52, 0x100);  // a shape-shifter's count of changes into kind 7, past a byte
    ASSERT_TRUE(run(K7_APPROACH)) << c.distance;
    EXPECT_EQ(last_end(), c.end == WALK ? K7_STAND_304 : c.end) << c.distance << " " << c.action;
    EXPECT_EQ(sleeps, c.end == WALK ? 2 : 1) << c.distance;
    EXPECT_EQ(count_calls(SCRIPT_TICK), c.end == WALK ? 1 : 0) << c.distance;
    EXPECT_EQ(count_calls(K7_REACT), sleeps);
    EXPECT_EQ(count_calls(MODE_DISPATCH), sleeps + 1) << "the set-up's, then one per tick";
    EXPECT_TRUE(one_tick_sleeps());
    // Repeats the order of the unit's tests: whether the opponent is airborne is asked in close
    // range for ordinary actions, and whether it moves toward the fighter is asked after a yes to
    // that.
    const bool close_test = c.distance <= 82 && c.action != 0x304 && c.action != 0x30A;
    EXPECT_EQ(count_calls(OPPONENT_IS_AIRBORNE), close_test ? 1 : 0) << c.distance;
    EXPECT_EQ(count_calls(OPPONENT_MOVING_TOWARD), close_test && c.airborne ? 1 : 0) << c.distance;
    if (c.end == K7_PROJECTILE) {
      EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{50});
    }
    // Facing is the last condition of the projectile. Rows that fail on distance, lead, spacing or
    // the draw do not ask for it, so the count is 1 just for the row that throws and the row that
    // fails on facing.
    EXPECT_EQ(count_calls(OBJECT_FACES_OPPONENT), c.end == K7_PROJECTILE || !c.facing ? 1 : 0)
        << "facing decides the throw";
    // The set-up of the walk: 2.4 pixels per tick toward the opponent.
    EXPECT_EQ(eax_of(SET_WALK_VELOCITY_TOWARD), std::vector<uint32_t>{0x26666u});
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0x26666u);
    EXPECT_EQ(eax_of(SCRIPT_SET_DELAY), std::vector<uint32_t>{4});
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(7, 1));
    // The coin is stored as a whole word. A byte store over the planted 100h would give 101h.
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x52), 1u);
  }
}

TEST_F(Kind7FighterTest, CrossingSidesWhileWalkingTurnsRound) {
  // FFFD999Ah is -26666h, the same 2.4 pixels per tick toward -x. The sign of the speed returned
  // by the walk routine tells the unit on which side of the opponent it should still be.
  for (uint32_t speed : {0x26666u, 0xFFFD999Au}) {
    SetUp();
    end_at(K7_LOOP);
    stub(SET_WALK_VELOCITY_TOWARD, [speed] { g_cpu.regs[EAX] = speed; });
    // Walking toward +x the fighter is left of the opponent; it turns when it is not.
    left_of_opponent = speed == 0x26666u;
    // The fighter changes sides during the third sleep. The two ticks before it advance the
    // script, and the third goes to the turn instead, hence three sleeps and two script ticks.
    on_sleep = [this](int n) {
      if (n == 3) left_of_opponent = !left_of_opponent;
    };
    harness_plant32(RANDOM_STATE, speed == 0x26666u ? 0x80000000u : 0xFFFFFFFFu);  // negative: the coin is 0
    // 100 lies between the close range (82) and the projectile range (128), so nothing but the
    // change of sides can end the walk.
    distance = 100;
    ASSERT_TRUE(run(K7_APPROACH));
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(count_calls(SCRIPT_TICK), 2);
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x52), 0u);
    EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT16)->return_eip, 0x004136A9u);
    EXPECT_EQ(last_end(), K7_LOOP);
  }
}

TEST_F(Kind7FighterTest, Action304StandsFiveToTenTicksWithReactions) {
  // RANDOM_RANGE with 6 gives 1 to 6, and the stand lasts the drawn number plus 4 ticks. The two
  // ends of the range give 5 and 10.
  for (uint32_t drawn : {1u, 6u}) {
    SetUp();
    end_at(K7_LOOP);
    stub(RANDOM_RANGE, [drawn] {
      EXPECT_EQ(g_cpu.regs[EAX], 6u);
      g_cpu.regs[EAX] = drawn;
    });
    ASSERT_TRUE(run(K7_STAND_304));
    EXPECT_EQ(sleeps, static_cast<int>(drawn + 4));
    EXPECT_EQ(count_calls(K7_REACT), sleeps);
    EXPECT_EQ(count_calls(MODE_DISPATCH), sleeps);
    EXPECT_EQ(count_calls(SCRIPT_TICK), sleeps);
    EXPECT_TRUE(one_tick_sleeps());
    // Its own stop and stance, then those of the stand.
    EXPECT_EQ(sequence({OBJECT_STOP, ENSURE_STANCE}),
              (std::vector<uint32_t>{OBJECT_STOP, ENSURE_STANCE, OBJECT_STOP, ENSURE_STANCE}));
    EXPECT_EQ(count_calls(SOUND_46_OR_47), 0) << "straight from the stand to the loop, no jump";
    EXPECT_EQ(last_end(), K7_LOOP);
  }
}

TEST_F(Kind7FighterTest, Action30AIsWaitedOutThenSixteenTicksMore) {
  end_at(K7_APPROACH_ON);
  harness_plant16(FOE_PROCESS + 0x40, 0x30A);
  // The action changes during the third sleep. The wait ends in that tick and 16 more follow, 19
  // in total. Reactions to the opponent run in the last 16 alone, while the script advances in all
  // 19.
  on_sleep = [](int n) {
    if (n == 3) harness_plant16(FOE_PROCESS + 0x40, 0x101);
  };
  ASSERT_TRUE(run(K7_WAIT_30A));
  EXPECT_EQ(sequence({OBJECT_STOP, ENSURE_STANCE}), (std::vector<uint32_t>{OBJECT_STOP, ENSURE_STANCE}));
  EXPECT_TRUE(one_tick_sleeps());
  EXPECT_EQ(sleeps, 3 + 16);
  EXPECT_EQ(count_calls(K7_REACT), 16);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 3 + 16);
  EXPECT_EQ(last_end(), K7_APPROACH_ON);
}

TEST_F(Kind7FighterTest, ProjectileAttackThrowsAndEndsInIdle) {
  // A record of 0 stands for a PROCESS_CREATE that found no room. The throw must then still run to
  // its end, but without filling in the new process.
  for (uint32_t record : {NEW_PROCESS, 0u}) {
    SetUp();
    stub(PROCESS_CREATE, [record] { g_cpu.regs[EAX] = record; });
    std::vector<uint32_t> run_scripts;
    ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
    // With a record of 0 the fields +14h to +30h would fall on these low guest addresses. The
    // pattern shows whether something was written there.
    for (uint32_t a = 0x14; a < 0x34; a += 4) harness_plant32(a, 0xA5A5A5A5u);
    harness_plant32(PROJECTILE_TIME, 7);
    harness_plant32(CHAIN + 0x4C, 0x4C4C4C4Cu);
    ASSERT_TRUE(run(K7_PROJECTILE));
    EXPECT_EQ(last_end(), FIGHTER_IDLE);
    EXPECT_EQ(calls.back().regs[EBP], MY_PROCESS + PROCESS_DATA_STACK);  // as the jump reaches it
    // The attack starts two dwords into script 11. That address is 71FFFCh + 8 = 720004h; an
    // addition limited to the low word would give 710004h.
    const uint32_t attack = k7_script(11) + 8;
    EXPECT_EQ(run_scripts, (std::vector<uint32_t>{attack, attack, attack}));
    EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{3, 3, 4}));
    const Call* spawn = last_call(SPAWN_KIND_EFFECT);
    EXPECT_EQ(spawn->regs[EAX], 0x12u);
    EXPECT_EQ(spawn->regs[EDI], ME);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_50), ME);
    EXPECT_EQ(mem_read32(PROJECTILE_TIME), REQUESTS);
    EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EDI], CHAIN);
    EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EAX], 0x50u) << "the projectile's drawing priority";
    EXPECT_EQ(count_calls(SOUND_46_OR_47), 1) << "the throw's cry";
    EXPECT_EQ(last_call(DISPLAY_INSERT_CHAIN_B)->regs[EDI], CHAIN);
    ASSERT_NE(last_call(SCRIPT_STEP), nullptr);
    EXPECT_EQ(last_call(SCRIPT_STEP)->regs[EDI], CHAIN) << "the projectile's first image";
    EXPECT_EQ(mem_read32(CHAIN + 0x48), 7u);
    EXPECT_EQ(mem_read32(CHAIN + 0x4C), 0x4C4C4C4Cu) << "only the kind is set";
    const Call* create = last_call(PROCESS_CREATE);
    EXPECT_EQ(create->regs[EDX], 0x0041BB33u);
    // Just BX is compared: the upper half of EBX is not part of what this test fixes.
    EXPECT_EQ(create->regs[EBX] & 0xFFFFu, 0x201Du);
    EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{32});
    EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EDI], ME);
    if (record != 0) {
      // The new process gets the opponent's object and process, and its saved registers: +18h is
      // its saved EDI, so it starts with the projectile as its current object, and +14h is its
      // script pointer, set to script 13h of kind 7.
      EXPECT_EQ(mem_read32(record + 0x2C), FOE);
      EXPECT_EQ(mem_read32(record + 0x30), FOE_PROCESS);
      EXPECT_EQ(mem_read32(record + 0x18), CHAIN);
      EXPECT_EQ(mem_read32(record + 0x14), script_address(7, 0x13));
    } else {
      for (uint32_t a = 0x14; a < 0x34; a += 4) EXPECT_EQ(mem_read32(a), 0xA5A5A5A5u) << a;
    }
  }
}

// ---- Close attacks and the attack choice --------------------------------------------

TEST_F(Kind7FighterTest, CloseAttackTestsItsHitFiveTimesAtMost) {
  for (uint32_t entry : {K7_CLOSE_ATTACK, K7_CLOSE_CHECK}) {
    // hit_at is the index of the first hit test that succeeds. At 5 the five tests all miss, and
    // the extra true at the end of the queue stays unused.
    for (uint32_t hit_at = 0; hit_at <= 5; ++hit_at) {
      SetUp();
      for (uint32_t a : {K7_CLOSE_HIT, K7_STAND}) end_at(a);
      cf_queue[ATTACK_CHECK_HIT] = std::vector<bool>(hit_at, false);
      cf_queue[ATTACK_CHECK_HIT].push_back(true);
      stub(RANDOM_RANGE, [] {
        EXPECT_EQ(g_cpu.regs[EAX], 16u);
        g_cpu.regs[EAX] = 11;
      });
      ASSERT_TRUE(run(entry));
      // One descriptor is asked for per hit test. With hit_at 2 there are three: {4, 0, 0} from
      // the full attack, whose first test uses descriptor 4, and {0, 0, 0} when entered at the
      // check.
      std::vector<uint32_t> descriptors(std::min(hit_at + 1, 5u), 0);
      if (entry == K7_CLOSE_ATTACK) descriptors[0] = 4;
      EXPECT_EQ(eax_of(KIND_ATTACK_DESCRIPTOR), descriptors) << hit_at;
      // The wind-up: stop, in front, the two sounds, script 11 at 3 ticks per image.
      const std::vector<uint32_t> wind_up = {OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_46_OR_47, SOUND_EFFECT_PLAYER};
      EXPECT_EQ(sequence(wind_up), entry == K7_CLOSE_ATTACK ? wind_up : std::vector<uint32_t>{});
      EXPECT_EQ(eax_of(SCRIPT_RUN), entry == K7_CLOSE_ATTACK ? std::vector<uint32_t>{3} : std::vector<uint32_t>{});
      // The check entry shows no image of its own: it starts at the four tests.
      EXPECT_EQ(count_calls(SCRIPT_STEP), entry == K7_CLOSE_CHECK ? 0 : hit_at == 0 ? 1 : 2) << hit_at;
      if (hit_at < 5) {
        EXPECT_EQ(last_end(), K7_CLOSE_HIT) << hit_at;
      } else {
        // After five misses the fighter plays the script out while reacting and then stands. The
        // drawn 11 goes to K7_STAND in AUX_REG_5C, which is that routine's tick count.
        EXPECT_EQ(last_end(), K7_STAND);
        EXPECT_EQ(mem_read32(AUX_REG_5C), 11u);
        EXPECT_EQ(eax_of(SCRIPT_RUN_REACTING), std::vector<uint32_t>{4});
      }
      // The full attack that misses throughout holds its first image for 3 ticks and then sleeps
      // one tick for each later test. The script pointer has moved one image on, from 71FFFCh to
      // 720000h, so this step also carries into the high word.
      if (entry == K7_CLOSE_ATTACK && hit_at == 5) {
        EXPECT_EQ(eax_of(PROCESS_SLEEP), (std::vector<uint32_t>{3, 1, 1, 1, 1}));
        EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), std::vector<uint32_t>{9});
        EXPECT_EQ(mem_read32(SCRIPT_REG), k7_script(11) + 4);
      }
    }
  }
}

TEST_F(Kind7FighterTest, CloseHitShowsTheLastImageAndPausesByTheReaction) {
  for (uint32_t reacted : {0u, 1u, 2u}) {
    SetUp();
    end_at(K7_FOLLOW_UP);
    // Script 11: two images and its end; the next script: two images and its
    // end. With one image in script 11 (the third pass), the step past its end
    // crosses the 64 KiB boundary script 11 lies at.
    const uint32_t s = k7_script(11);
    // A zero dword ends a script and the next one follows directly. The image wanted is 12 bytes
    // past the last image of script 11: over the end mark and the next script's first image to its
    // second. With two images that is s + 4 + 12 = s + 16, with one image s + 12.
    const uint32_t two[] = {0x00700000u, 0x00700010u, 0u, 0x00700020u, 0x00700030u, 0u};
    const uint32_t one[] = {0x00700000u, 0u, 0x00700020u, 0x00700030u, 0u, 0u};
    for (uint32_t i = 0; i < 6; ++i) harness_plant32(s + 4 * i, reacted == 2 ? one[i] : two[i]);
    // Walks to the end mark and steps back one dword. The script must hold at least one image; for
    // an empty one the pointer would end up in front of its start.
    stub(SCRIPT_SEEK_LAST, [] {
      uint32_t p = mem_read32(SCRIPT_REG);
      while (mem_read32(p) != 0) p += 4;
      harness_plant32(SCRIPT_REG, p - 4);
    });
    std::vector<uint32_t> stepped;
    stub(SCRIPT_STEP, [&] { stepped.push_back(mem_read32(SCRIPT_REG)); });
    harness_plant32(HIT_WAS_BLOCKED, reacted);
    harness_plant32(MY_PROCESS + 0x44, 0xEEEEEEEEu);
    ASSERT_TRUE(run(K7_CLOSE_HIT));
    EXPECT_EQ(stepped, std::vector<uint32_t>{reacted == 2 ? s + 12 : s + 16});
    EXPECT_EQ(mem_read32(MY_PROCESS + 0x44), reacted);
    // The pause depends on zero or not zero: 24 ticks without a reaction, 16 with one. The pass
    // with 2 shows that the value is not compared with 1. The full value is also kept in the dword
    // at process + 44h, for the follow-up.
    EXPECT_EQ(eax_of(WAIT_REACTING), std::vector<uint32_t>{reacted ? 16u : 24u});
    EXPECT_EQ(eax_of(SCRIPT_RUN_REACTING), std::vector<uint32_t>{6});
    EXPECT_EQ(last_end(), K7_FOLLOW_UP);
  }
}

TEST_F(Kind7FighterTest, FollowUpBlocksStrikesAgainOrLoops) {
  struct Case {
    uint32_t hit_flag;
    bool chance;
    uint32_t distance;
    bool blocks, script14;
  };
  // Near means below 160 pixels. After a hit with a reaction (flag 1) the fighter blocks when
  // near, without a draw. With flag 0 it draws 25%: near and lucky it plays script 14, near and
  // unlucky it blocks. At 160 and beyond it returns to the loop whatever the draw says.
  const Case cases[] = {
      {1, true, 159, true, false},  {1, true, 160, false, false}, {0, false, 159, true, false},
      {0, false, 160, false, false}, {0, true, 159, false, true},  {0, true, 160, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    end_at(K7_LOOP);
    harness_plant32(MY_PROCESS + 0x44, c.hit_flag);
    cf_answer[RANDOM_CHANCE] = c.chance;
    distance = c.distance;
    ASSERT_TRUE(run(K7_FOLLOW_UP));
    EXPECT_EQ(eax_of(RANDOM_CHANCE), c.hit_flag ? std::vector<uint32_t>{} : std::vector<uint32_t>{250});
    EXPECT_EQ(count_calls(BLOCK_FLAG4), c.blocks ? 1 : 0) << c.hit_flag << c.chance << c.distance;
    if (c.blocks) {
      // The loop's address is what the block returns to, so the fighter restarts its behaviour
      // without passing through the follow-up again.
      EXPECT_EQ(last_call(BLOCK_FLAG4)->return_eip, K7_LOOP);
    }
    EXPECT_EQ(eax_of(SCRIPT_RUN), c.script14 ? std::vector<uint32_t>{3} : std::vector<uint32_t>{});
    if (c.script14) {
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(7, 14));
    }
    EXPECT_EQ(last_end(), K7_LOOP);
  }
}

TEST_F(Kind7FighterTest, CloseRangeChoiceBlocksAnAirborneOpponent) {
  // Bit 2 of the opponent's flags word at process + 54h selects the block. 3 has both lower bits
  // set and must still take the other one.
  for (uint16_t flags : {0x0003u, 0x0004u}) {
    SetUp();
    for (uint32_t a : {K7_LOOP, K7_STAND}) end_at(a);
    cf_queue[OPPONENT_IS_AIRBORNE] = {true};
    harness_plant16(FOE_PROCESS + 0x54, flags);
    harness_plant32(LEVEL_INDEX, 2);
    std::vector<uint32_t> ranges;
    stub(RANDOM_RANGE, [&ranges] {
      ranges.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = 3;
    });
    ASSERT_TRUE(run(K7_CHOICE));
    if (flags & 4) {
      EXPECT_EQ(last_call(BLOCK_FLAG4)->return_eip, K7_LOOP);
      EXPECT_EQ(last_end(), K7_LOOP);
    } else {
      // Blocked until it lands, then (levels 0 to 4) a stand of 5 to 8 ticks.
      EXPECT_EQ(last_call(BLOCK_AIRBORNE)->return_eip, K7_AFTER_AIR_BLOCK);
      // Level 2 is within 0 to 4, so no chance is drawn. The stand lasts the number drawn from 1
      // to 4 plus 4: the stub's 3 gives 7 ticks.
      EXPECT_EQ(last_end(), K7_STAND);
      EXPECT_EQ(ranges, std::vector<uint32_t>{4});
      EXPECT_EQ(mem_read32(AUX_REG_5C), 7u);
      EXPECT_EQ(count_calls(RANDOM_CHANCE), 0);
    }
  }
}

TEST_F(Kind7FighterTest, AfterAirBlockAboveLevel4ApproachesOnAMiss) {
  // At level 5 a 30% draw decides: a hit stands, a miss goes straight back to the approach. Level
  // 4, run after this loop, is the highest level that stands without drawing.
  for (bool chance : {false, true}) {
    SetUp();
    for (uint32_t a : {K7_APPROACH_ON, K7_STAND}) end_at(a);
    harness_plant32(LEVEL_INDEX, 5);
    cf_answer[RANDOM_CHANCE] = chance;
    ASSERT_TRUE(run(K7_AFTER_AIR_BLOCK));
    EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{300});
    EXPECT_EQ(last_end(), chance ? K7_STAND : K7_APPROACH_ON);
  }
  // At level 4 the fighter stands without a draw.
  SetUp();
  for (uint32_t a : {K7_APPROACH_ON, K7_STAND}) end_at(a);
  harness_plant32(LEVEL_INDEX, 4);
  cf_answer[RANDOM_CHANCE] = false;
  ASSERT_TRUE(run(K7_AFTER_AIR_BLOCK));
  EXPECT_EQ(eax_of(RANDOM_CHANCE), std::vector<uint32_t>{});
  EXPECT_EQ(last_end(), K7_STAND);
}

TEST_F(Kind7FighterTest, CloseRangeChoiceLeapThrowOrAttackTable) {
  struct Case {
    uint32_t hold;         // 00524D00h
    bool leap;             // the leap chance hits
    uint16_t action;
    uint32_t throw_time;   // 0, or requests since the throw
    uint32_t end, n;       // n: random_jump's count
    bool leap_asked;
    uint32_t requests = REQUESTS;  // input_request_count
  };
  // The leap is asked for when the hold is 0 or at least 384, and left out from 1 to 383. Then
  // actions 201h and 302h lead to the throw. Otherwise the attack table is used with a count of 2
  // after a throw within 256 requests or for actions 10Dh, 112h, 115h and 116h, and with 4 in
  // other cases. In the row with 200 requests the stamp is 0: the difference of 200 would look
  // recent, but 0 means no throw yet.
  const Case cases[] = {
      {0, true, 0x100, 0, K7_LEAP, 0, true},
      {0, false, 0x100, 0, RANDOM_TABLE_JUMP, 4, true},
      {1, true, 0x100, 0, RANDOM_TABLE_JUMP, 4, false},
      {383, true, 0x100, 0, RANDOM_TABLE_JUMP, 4, false},
      {384, false, 0x100, 0, RANDOM_TABLE_JUMP, 4, true},
      {1, false, 0x100, 256, RANDOM_TABLE_JUMP, 2, false},
      {1, false, 0x100, 257, RANDOM_TABLE_JUMP, 4, false},
      {1, false, 0x100, 0x10000u + 100, RANDOM_TABLE_JUMP, 4, false},  // the whole dword counts
      {1, false, 0x100, 0u - 10u, RANDOM_TABLE_JUMP, 4, false},  // a throw time ahead: far, unsigned
      {1, false, 0x100, 0, RANDOM_TABLE_JUMP, 4, false, 200},           // no throw yet, early on
      {1, false, 0x115, 0, RANDOM_TABLE_JUMP, 2, false},
      {1, false, 0x112, 0, RANDOM_TABLE_JUMP, 2, false},
      {1, false, 0x116, 0, RANDOM_TABLE_JUMP, 2, false},
      {1, false, 0x10D, 0, RANDOM_TABLE_JUMP, 2, false},
      {1, false, 0x201, 0, K7_THROW_IF_GROUNDED, 0, false},
      {1, false, 0x302, 0, K7_THROW_IF_GROUNDED, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_LEAP, K7_THROW_IF_GROUNDED}) end_at(a);
    harness_plant32(CLOSE_HOLD, c.hold);
    // A different chance for each level, so that a wrong index shows: level 3 must ask for 123.
    for (uint32_t level = 0; level < 10; ++level) harness_plant16(LEAP_CHANCES + 2 * level, 120 + level);
    harness_plant32(LEVEL_INDEX, 3);  // its chance: 123
    cf_answer[RANDOM_CHANCE] = c.leap;
    harness_plant16(FOE_PROCESS + 0x40, c.action);
    harness_plant32(INPUT_DATA + 0x18, c.requests);
    // For the age 0 - 10 the stamp lies 10 requests ahead of the count. The unsigned difference
    // wraps to FFFFFFF6h, far above 256, so the throw does not count as recent.
    harness_plant32(THROW_TIME, c.throw_time ? c.requests - c.throw_time : 0);
    ASSERT_TRUE(run(K7_CHOICE));
    EXPECT_EQ(eax_of(RANDOM_CHANCE), c.leap_asked ? std::vector<uint32_t>{123} : std::vector<uint32_t>{})
        << c.hold;
    ASSERT_EQ(last_end(), c.end) << c.hold << " " << c.action << " " << c.throw_time;
    // The table is the same for both counts; a count of 2 lets the draw reach fewer of its
    // entries.
    if (c.end == RANDOM_TABLE_JUMP) {
      EXPECT_EQ(calls.back().regs[EAX], c.n) << c.action << " " << c.throw_time;
      EXPECT_EQ(calls.back().regs[EBX], ATTACK_TABLE);
    }
  }
}

TEST_F(Kind7FighterTest, StrikeMissHitWithAndWithoutReaction) {
  // The three vectors hold the ticks handed to SCRIPT_RUN_REACTING, WAIT_REACTING and SCRIPT_RUN
  // in order. A miss recovers with reactions and loops, a hit with a reaction recovers and follows
  // up, and a hit without one draws 25% for the taunt.
  struct Case {
    bool hit;
    uint32_t reacted;
    bool taunt;
    std::vector<uint32_t> reacting_runs, waits, runs;
    uint32_t end;
  };
  const Case cases[] = {
      {false, 0, false, {4}, {16}, {3}, K7_LOOP},
      {true, 1, false, {6}, {5}, {3}, K7_FOLLOW_UP},
      {true, 0, false, {}, {}, {3, 6}, K7_FOLLOW_UP},
      {true, 0, true, {}, {}, {3, 6}, TAUNT_THEN_HOLD},
  };
  for (const Case& c : cases) {
    SetUp();
    for (uint32_t a : {K7_LOOP, K7_FOLLOW_UP}) end_at(a);
    cf_answer[ATTACK_CHECK_HIT] = c.hit;
    cf_answer[RANDOM_CHANCE] = c.taunt;
    // The hit test also leaves the reaction in HIT_WAS_BLOCKED, so the stub sets it in the same
    // call that gives the answer. Planting it before the run would not show that the unit reads it
    // after the test.
    stub(ATTACK_CHECK_HIT, [this, c] {
      harness_plant32(HIT_WAS_BLOCKED, c.reacted);
      answer(ATTACK_CHECK_HIT);
    });
    ASSERT_TRUE(run(K7_STRIKE));
    const std::vector<uint32_t> opening = sequence({OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_EFFECT_PLAYER});
    // A miss plays a second sound, so just the first three calls are compared. The std::min keeps
    // the end iterator inside the vector when fewer calls were made, and the comparison then
    // reports the difference.
    EXPECT_EQ(std::vector<uint32_t>(opening.begin(), opening.begin() + std::min<size_t>(3, opening.size())),
              (std::vector<uint32_t>{OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_EFFECT_PLAYER}));
    EXPECT_EQ(eax_of(KIND_ATTACK_DESCRIPTOR), std::vector<uint32_t>{1});
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(7, 6)) << "the strike's script";
    EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), (c.hit ? std::vector<uint32_t>{9} : std::vector<uint32_t>{9, 9}));
    EXPECT_EQ(eax_of(SCRIPT_RUN_REACTING), c.reacting_runs);
    EXPECT_EQ(eax_of(WAIT_REACTING), c.waits);
    EXPECT_EQ(eax_of(SCRIPT_RUN), c.runs);
    if (c.hit) {
      // The reaction is saved at process + 44h, the flag K7_FOLLOW_UP decides by.
      EXPECT_EQ(mem_read32(MY_PROCESS + 0x44), c.reacted);
      EXPECT_EQ(eax_of(RANDOM_CHANCE), c.reacted == 0 ? std::vector<uint32_t>{250} : std::vector<uint32_t>{});
    }
    EXPECT_EQ(last_end(), c.end);
  }
}

// ---- Jumps and landing ------------------------------------------------------------------

// EDX:EAX = sign-extended dividend, divided by the processor's own IDIV.
int32_t host_idiv(int32_t dividend, int32_t divisor) {
#if defined(__x86_64__) || defined(__i386__)
  // cltd spreads the sign of EAX over EDX before idivl reads the divisor, so the early-clobber
  // mark on EDX is needed to keep the divisor out of that register. The divisor must not be 0 and
  // the quotient must fit in 32 bits, otherwise the processor raises a divide error.
  int32_t q, rest;
  __asm__("cltd\n\tidivl %2" : "=a"(q), "=&d"(rest) : "r"(divisor), "a"(dividend) : "cc");
  return q;
#else
  // C++ division of int32_t also truncates toward zero, so both branches agree for the values used
  // here.
  return dividend / divisor;
#endif
}

// One record of speed S: the best difference before the leap gives the
// wanted speed v = S - difference.
TEST_F(Kind7FighterTest, AimTakesTheFlightTimeOf24AndTheDistanceSpeed) {
  // The largest positive speed. No wanted speed in this test exceeds it, so the recorded
  // difference is S - v without an absolute value getting in the way, and v can be recovered
  // exactly.
  constexpr uint32_t S = 0x7FFFFFFFu;
  for (uint32_t entry : {K7_HOP, K7_LEAP}) {
    // The odd distances show that the hop's halving rounds down (101 gives 50). 40000 is there
    // because 40000 << 16 no longer fits a signed dword.
    for (uint32_t d : {0u, 1u, 7u, 100u, 101u, 317u, 640u, 1999u, 40000u}) {
      SetUp();
      end_at(K7_LOOP);
      harness_plant32(JUMP_SPEEDS, S);
      distance = d;
      const uint32_t esp = harness_reg(ESP);
      std::vector<uint32_t> run_scripts;
      ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
      ASSERT_TRUE(run(entry));
      ASSERT_FALSE(run_scripts.empty());
      EXPECT_EQ(run_scripts[0], k7_script(5)) << "the jump's script";
      const uint32_t travelled = entry == K7_HOP ? d >> 1 : d;
      // Twice the upward speed divided by gravity is the time until the jump is back at its
      // starting height: 1331200 / 54400 is 24.47, cut to 24 ticks.
      const int32_t t = host_idiv(2 * 0xA2800, 0xD480);
      ASSERT_EQ(t, 24);
      int32_t v = host_idiv(static_cast<int32_t>(travelled << 16), t);
      // For a leap of 40000 the dividend 9C400000h is negative as a signed number, -1673527296.
      // Divided by 24 it gives -69730304, and the unit goes on with 69730304.
      if (v < 0) v = -v;
      ASSERT_EQ(best_differences.size(), 1u);
      EXPECT_EQ(S - best_differences[0], static_cast<uint32_t>(v)) << entry << " " << d;
      // The speed goes to the routine for walking away, so it is negated to carry the fighter
      // toward the opponent.
      EXPECT_EQ(walk_speeds, std::vector<uint32_t>{0u - S});
      // Aimed with A2800h, the leap itself starts at BB800h upward with gravity D480h.
      EXPECT_EQ(falls, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>>{
                           {3, 0u - 0xBB800u, 0xD480, K7_FALL_TEST}}))
          << entry << " " << d;
      EXPECT_EQ(harness_reg(ESP), esp);
      // Script 5 at 3 ticks per image before the aim, the landing's at 3.
      EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{3, 3}));
      EXPECT_EQ(count_calls(SOUND_46_OR_47), 1);
    }
  }
}

TEST_F(Kind7FighterTest, LeapTakesTheNearestTableSpeedTheLaterOnATie) {
  struct Case {
    std::vector<uint32_t> table;
    uint32_t distance;  // 84 pixels: 3.5 pixels per tick
    uint32_t speed;
  };
  // The wanted speed is distance / 24. 84 pixels give 3.5, halfway between 3.0 and 4.0, and the
  // record later in the table wins in either order. 72 pixels give exactly 3.0: 2FFFFh is 1 away
  // and 30002h is 2 away. With an empty table the speed must be 0, not the value planted in
  // ENGINE_TEMP_50.
  const Case cases[] = {
      {{0x20000, 0x30000, 0x40000}, 84, 0x40000},
      {{0x40000, 0x30000, 0x20000}, 84, 0x30000},
      {{0x20000, 0x30000, 0x40000}, 72, 0x30000},
      {{0x2FFFF, 0x30002}, 72, 0x2FFFF},  // one below 3.0 is nearer than two above
      {{0x20000, 0x30000, 0x40000}, 400, 0x40000},
      {{0x20000, 0x30000, 0x40000}, 0, 0x20000},
      {{}, 84, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    end_at(K7_LOOP);
    for (size_t i = 0; i < c.table.size(); ++i) {
      // Records are 8 bytes apart. The second dword gets a value that would stand out if it were
      // taken for a speed.
      harness_plant32(JUMP_SPEEDS + 8 * static_cast<uint32_t>(i), c.table[i]);
      harness_plant32(JUMP_SPEEDS + 8 * static_cast<uint32_t>(i) + 4, 0x11111111u);
    }
    distance = c.distance;
    harness_plant32(ENGINE_TEMP_50, 0x00123456u);  // a best speed left from before
    ASSERT_TRUE(run(K7_LEAP));
    EXPECT_EQ(walk_speeds, std::vector<uint32_t>{0u - c.speed}) << c.distance << " " << c.table.size();
  }
}

TEST_F(Kind7FighterTest, LeapFallsWithTheFallTestThenLandsAndLoops) {
  end_at(K7_LOOP);
  harness_plant32(JUMP_SPEEDS, 0x30000);
  std::vector<uint32_t> run_scripts;
  ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
  // The distance routine uses 00524B44h and 00524B58h as scratch: it leaves
  // an anchor x and the opponent's object there.
  stub(OPPONENT_DISTANCE_X, [this] {
    // The distance comes back in ECX. Since AUX_REG_58 also carries the fall's gravity, the unit
    // has to store D480h there after asking for the distance; stored earlier, the fall would get
    // FOE as its gravity.
    g_cpu.regs[ECX] = distance;
    harness_plant32(ENGINE_TEMP_44, 0x150);
    harness_plant32(AUX_REG_58, FOE);
  });
  ASSERT_TRUE(run(K7_LEAP));
  const uint32_t s5 = k7_script(5);
  // The aim used A2800h; the leap starts at BB800h upward with gravity D480h.
  EXPECT_EQ(falls, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>>{
                       {3, 0u - 0xBB800u, 0xD480, K7_FALL_TEST}}));
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->return_eip, 0x00413F2Eu);
  EXPECT_EQ(run_scripts, (std::vector<uint32_t>{s5, s5}));
  EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{3, 3}));
  EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), std::vector<uint32_t>{0x34});
  EXPECT_EQ(shakes, std::vector<uint32_t>{0x000A000Au});
  EXPECT_EQ(last_call(SCRIPT_RUN)->return_eip, 0x00413E40u);
  EXPECT_EQ(sequence({OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SOUND_46_OR_47}),
            (std::vector<uint32_t>{OBJECT_STOP, OBJECT_CHAIN_FACE_OPPONENT, SOUND_46_OR_47}));
  EXPECT_EQ(harness_reg(EBP), MY_PROCESS + PROCESS_DATA_STACK);
}

TEST_F(Kind7FighterTest, FallTestHitsOnlyWhileFallingOntoAGroundedOpponent) {
  struct Case {
    uint32_t y_speed;
    bool airborne, hit;
    int tests;
  };
  // The dword at object + 0Ch is the vertical speed. While it is negative the fighter rises and no
  // hit is tested; 0 already counts as falling. An airborne opponent is not tested either.
  const Case cases[] = {
      {0xFFFF0000u, false, true, 0}, {0, true, true, 0}, {0x10000, false, false, 1}, {0, false, true, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    end_at(K7_JUMP_HIT);
    harness_plant32(ME + 0x0C, c.y_speed);
    cf_answer[OPPONENT_IS_AIRBORNE] = c.airborne;
    cf_answer[ATTACK_CHECK_HIT] = c.hit;
    harness_set_reg(EBP, MY_PROCESS + 0x90);
    const uint32_t esp = harness_reg(ESP);
    // Builds the stack as the fall loop leaves it when it calls its per-tick routine: the saved
    // register below, the return address on top.
    guest_push32(0xD480u);        // the fall loop's saved 00524B58h
    guest_push32(FIGHTER_HALT);   // and its return address
    ASSERT_TRUE(run(K7_FALL_TEST));
    EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), c.tests);
    const bool hits = c.tests == 1 && c.hit;
    if (hits) {
      EXPECT_EQ(eax_of(KIND_ATTACK_DESCRIPTOR), std::vector<uint32_t>{3});
    }
    EXPECT_EQ(last_end() == K7_JUMP_HIT, hits);
    // Without a hit the routine returns normally and pops its return address, so the saved dword
    // is still there at esp - 4. A hit abandons the fall loop: both dwords are dropped, the EBP
    // stack is emptied and control goes to K7_JUMP_HIT.
    EXPECT_EQ(harness_reg(ESP), hits ? esp : esp - 4);
    EXPECT_EQ(harness_reg(EBP), hits ? MY_PROCESS + PROCESS_DATA_STACK : MY_PROCESS + 0x90);
  }
}

TEST_F(Kind7FighterTest, JumpHitLandsHeavilyThenLeapsAcrossOrStands) {
  // The dword at process + 1Ch is where the opponent's process will resume. Just the exact address
  // 0041E5E7h leads to the two leaps; one byte further the fighter stands for 48 ticks.
  for (uint32_t resume : {0x0041E5E7u, 0x0041E5E8u}) {
    SetUp();
    for (uint32_t a : {K7_LOOP, K7_STAND}) end_at(a);
    harness_plant32(FOE_PROCESS + 0x1C, resume);
    harness_plant32(STAGE_LEFT, 0);
    harness_plant32(STAGE_RIGHT_BASE, 600);
    harness_plant32(ENGINE_TEMP_4C, K7_FALL_TEST);  // as the leap left it
    // Other processes run during a sleep and leave their own values in the engine temps.
    on_sleep = [](int) { harness_plant32(ENGINE_TEMP_4C, 0x00419999u); };
    std::vector<uint32_t> run_scripts;
    ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
    ASSERT_TRUE(run(K7_JUMP_HIT));
    EXPECT_EQ(count_calls(FIGHTER_DRAW_IN_FRONT_R), 1);
    // One run for the heavy landing, and for each of the two leaps one before the jump and one at
    // its landing: 1 + 2 * 2 = 5.
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>(resume == 0x0041E5E7u ? 5 : 1, 3));
    if (resume == 0x0041E5E7u) {
      // Script 5 before each jump; each landing runs on from where the jump's script was.
      const uint32_t s5 = k7_script(5);
      EXPECT_EQ(std::vector<uint32_t>(run_scripts.begin() + 1, run_scripts.end()),
                (std::vector<uint32_t>{s5, s5, s5, s5}));
    }
    EXPECT_EQ(mem_read32(SPACING_HOLDOFF), 0x40u);
    EXPECT_EQ(walk_speeds.front(), 0u);
    EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{6});
    using Fall = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;
    // The first fall starts with no upward speed and the stronger gravity 14500h, which brings the
    // fighter down from where it hit.
    std::vector<Fall> expected = {{0x7FF, 0, 0x14500, 0}};
    if (resume == 0x0041E5E7u) {
      expected.push_back({3, 0u - 0xA2800u, 0xD480, 0});  // straight up
      expected.push_back({0x4CCCC, 0u - 0xA2800u, 0xD480, 0});  // across, EAX as the speed call left it
      EXPECT_EQ(last_end(), K7_LOOP);
      EXPECT_EQ(walk_speeds, (std::vector<uint32_t>{0, 0x4CCCC}));
    } else {
      EXPECT_EQ(last_end(), K7_STAND);
      EXPECT_EQ(mem_read32(AUX_REG_5C), 48u);
    }
    EXPECT_EQ(falls, expected);
    // Each fall ends in a landing with its own shake, so there are three shakes with the leaps and
    // one without.
    EXPECT_EQ(count_calls(START_SHAKE), static_cast<int>(expected.size()));
  }
}

TEST_F(Kind7FighterTest, LeapAcrossHeadsForTheMiddleOfTheStage) {
  struct Case {
    int32_t x;
    bool left_of;    // the fighter is left of the opponent
    uint32_t speed;  // handed to set_walk_velocity_away
    int direction;   // of the leap, once that routine has signed the speed
    int32_t left = 100, right_base = 700;  // the scene's limits, signed words stored as dwords
    uint32_t middle = 400;
  };
  // The middle: 100 + (700 - 100) / 2 = 400. set_walk_velocity_away negates
  // the speed for a fighter left of the opponent.
  const Case cases[] = {
      {399, false, 0x4CCCCu, +1},
      {399, true, 0x4CCCCu, -1},
      {400, false, 0u - 0x4CCCCu, -1},
      {520, true, 0u - 0x4CCCCu, +1},
      // A stage from -50: the middle -50 + (-8 + 50) / 2 = -29, compared unsigned.
      {-100, false, 0x4CCCCu, +1, -50, -8, 0xFFFFFFE3u},
      {10, false, 0x4CCCCu, +1, -50, -8, 0xFFFFFFE3u},  // right of it, yet below it unsigned
  };
  for (const Case& c : cases) {
    SetUp();
    end_at(K7_LOOP);
    harness_plant32(STAGE_LEFT, static_cast<uint32_t>(c.left));
    harness_plant32(STAGE_RIGHT_BASE, static_cast<uint32_t>(c.right_base));
    // The unit compares this x with the middle. Equal counts as right of it, which is why 400
    // gives the negative speed and 399 the positive one; 4CCCCh is 4.8 pixels per tick.
    anchors[ME] = {c.x, 150};
    left_of_opponent = c.left_of;
    harness_plant32(ENGINE_TEMP_4C, K7_FALL_TEST);  // a per-tick routine left from before
    std::vector<uint32_t> run_scripts;
    ebp_stub(SCRIPT_RUN, [&] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
    ASSERT_TRUE(run(K7_ACROSS));
    EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, SOUND_46_OR_47}),
              (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, SOUND_46_OR_47}));
    EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{3, 3}));
    EXPECT_EQ(run_scripts, (std::vector<uint32_t>{k7_script(5), k7_script(5)}));
    EXPECT_EQ(mem_read32(ENGINE_TEMP_44), c.middle);
    EXPECT_EQ(walk_speeds, std::vector<uint32_t>{c.speed}) << c.x << " " << c.left_of;
    // Applies the sign change that the stubbed walk routine would make. For x 520 left of the
    // opponent the unit hands over -4CCCCh, the routine negates it, and the fighter moves toward
    // +x.
    const int32_t walk = c.left_of ? -static_cast<int32_t>(c.speed) : static_cast<int32_t>(c.speed);
    EXPECT_EQ(walk > 0 ? +1 : -1, c.direction) << c.x;
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(std::get<1>(falls[0]), 0u - 0xA2800u);
    EXPECT_EQ(std::get<2>(falls[0]), 0xD480u);
    EXPECT_EQ(std::get<3>(falls[0]), 0u);
    EXPECT_EQ(last_end(), K7_LOOP);
  }
}

// ---- Grab, hold and throw -----------------------------------------------------------------

TEST_F(Kind7FighterTest, AnAirborneOpponentIsNeverSeized) {
  // Both entries ask before touching the opponent. Without a call of MARK_OPPONENT the opponent's
  // process is not taken over, and the fighter just returns to its loop.
  for (uint32_t entry : {K7_HOLD_THROW, K7_THROW_IF_GROUNDED}) {
    SetUp();
    end_at(K7_LOOP);
    cf_answer[OPPONENT_IS_AIRBORNE] = true;
    ASSERT_TRUE(run(entry));
    EXPECT_EQ(last_end(), K7_LOOP);
    EXPECT_EQ(count_calls(MARK_OPPONENT), 0);
  }
}

TEST_F(Kind7FighterTest, FullHoldDealsTwelveBlowsOfTwoThenThrowsForThree) {
  // Kind 6 has its own cry, 5Dh; kind 3 stands for the others with 75h.
  for (uint32_t kind : {3u, 6u}) {
    SetUp();
    end_at(K7_THROW_FINISH);
    harness_plant32(FOE + 0x48, kind);
    harness_plant16(FOE + 0x1C, 0x4010);  // other flags kept
    harness_plant32(AUX_REG_5C, 0x00021234u);
    harness_plant16(MY_PROCESS + 0x3C, 0x0100);  // counts as earlier scripts left them
    harness_plant16(MY_PROCESS + 0x3E, 0x0100);
    harness_plant32(AUX_REG_58, 0x00010000u);  // scratch of earlier code: the pair's second object is set here
    std::vector<uint32_t> impact_sounds;
    stub(SOUND_EFFECT, [&] { impact_sounds.push_back(g_cpu.regs[EAX]); });
    // The pictures: the fighter's scripts and the opponent's second scripts.
    std::vector<uint32_t> own_scripts, second_scripts;
    ebp_stub(SCRIPT_RUN, [&] { own_scripts.push_back(mem_read32(SCRIPT_REG)); });
    uint32_t holdoff_in_throw = 0;
    // The holdoff is C0h during the throw and 40h once it is over, so it has to be read inside the
    // call.
    ebp_stub(SCRIPT_RUN_COUNTED_UNTIL_END, [&] {
      own_scripts.push_back(mem_read32(SCRIPT_REG));
      holdoff_in_throw = mem_read32(SPACING_HOLDOFF);
    });
    // AUX_REG_5C goes in as a script number and comes back as that script's address. The stub must
    // make this change, because the hold is later expected to still have the address of script 77.
    stub(SELECT_SECOND_OPPONENT, [&] {
      second_scripts.push_back(mem_read32(AUX_REG_5C));
      harness_plant32(AUX_REG_5C, script_address(kind, mem_read32(AUX_REG_5C)));  // the script's address
    });
    ASSERT_TRUE(run(K7_HOLD_THROW, FIGHTER_HALT, 100000));
    EXPECT_EQ(holdoff_in_throw, 0xC0u);
    // The pair: aligned and flipped, run at 6 ticks, a step; aligned again,
    // a step, then one step per hold tick.
    std::vector<uint32_t> pair = {ALIGN_AND_FLIP, SCRIPT_RUN_PAIR, SCRIPT_STEP_PAIR, ALIGN_SECOND, SCRIPT_STEP_PAIR};
    pair.insert(pair.end(), 48, SCRIPT_STEP_PAIR);
    EXPECT_EQ(sequence({ALIGN_AND_FLIP, SCRIPT_RUN_PAIR, SCRIPT_STEP_PAIR, ALIGN_SECOND}), pair);
    EXPECT_EQ(eax_of(SCRIPT_RUN_PAIR), std::vector<uint32_t>{6});
    EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{6});
    EXPECT_EQ(own_scripts, (std::vector<uint32_t>{script_address(7, 15), script_address(7, 17)}));
    EXPECT_EQ(second_scripts, (std::vector<uint32_t>{78, 77}));
    // The grab.
    EXPECT_EQ(mem_read16(FOE + 0x1C), 0x6010u);
    EXPECT_EQ(last_call(MARK_OPPONENT)->regs[EDX], HOLDER_WAIT);
    EXPECT_EQ(mem_read32(FOE_PROCESS + 0x0C), 0x504u);
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x40), 0x504u);
    EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_46_OR_47, FIGHTER_STOP_AND_FACE,
                        OPPONENT_RESET_ACTION, MARK_OPPONENT}),
              (std::vector<uint32_t>{OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_46_OR_47, FIGHTER_STOP_AND_FACE,
                                     OPPONENT_RESET_ACTION, MARK_OPPONENT}));
    // The hold.
    EXPECT_EQ(eax_of(SOUND_PLAYER_OPPONENT), std::vector<uint32_t>{kind == 6 ? 0x5Du : 0x75u});
    // Twelve blows of 2 and the closing 3 add up to 27, the same damage the direct throw deals at
    // once.
    EXPECT_EQ(eax_of(OPPONENT_CALL_40B93F), std::vector<uint32_t>(12, 2));
    // A blow at the end of every fourth step of the hold, after the two sleeps before it.
    std::vector<uint32_t> blows = {PROCESS_SLEEP, PROCESS_SLEEP};
    for (int b = 0; b < 12; ++b) {
      blows.insert(blows.end(), 4, PROCESS_SLEEP);
      blows.push_back(OPPONENT_CALL_40B93F);
    }
    EXPECT_EQ(sequence({PROCESS_SLEEP, OPPONENT_CALL_40B93F}), blows);
    // There are 13 impacts, one more than the blows, and each has a shake and sound 38h.
    EXPECT_EQ(shakes, std::vector<uint32_t>(13, 0x00080006u));
    EXPECT_EQ(impact_sounds, std::vector<uint32_t>(13, 0x38));
    std::vector<uint32_t> expected_sleeps = {8, 6};
    expected_sleeps.insert(expected_sleeps.end(), 48, 3);
    EXPECT_EQ(eax_of(PROCESS_SLEEP), expected_sleeps);
    EXPECT_EQ(eax_of(SCRIPT_RUN_COUNTED_UNTIL_END), std::vector<uint32_t>{0x00030003u});
    EXPECT_EQ(mem_read32(AUX_REG_58), FOE);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 3u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), script_address(kind, 77));  // kept through every impact
    EXPECT_EQ(mem_read32(SPACING_HOLDOFF), 0x40u);
    EXPECT_EQ(last_end(), K7_THROW_FINISH);
  }
}

TEST_F(Kind7FighterTest, ARoundWinnerEndsTheHoldAtTheNextStep) {
  end_at(K7_THROW_FINISH);
  harness_plant8(ROUND_WINNER + 1, 0x5A);  // the byte after is not the winner's
  // Sleeps 1 and 2 come before the hold, so sleep 11 is its ninth step. The hold ends with that
  // step; blows fell after steps 4 and 8, which makes two, and the closing damage of 3 is still
  // set.
  on_sleep = [](int n) {
    if (n == 2 + 9) harness_plant8(ROUND_WINNER, 1);  // during the ninth step
  };
  ASSERT_TRUE(run(K7_HOLD_THROW, FIGHTER_HALT, 100000));
  EXPECT_EQ(sleeps, 2 + 9);
  EXPECT_EQ(eax_of(OPPONENT_CALL_40B93F), std::vector<uint32_t>(2, 2));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 3u);
  EXPECT_EQ(last_end(), K7_THROW_FINISH);
}

// The throw from the ground, and its grab entered on its own (no airborne
// test: an opponent in the air is seized too).
TEST_F(Kind7FighterTest, DirectThrowGrabsThenHandsTheOpponentToItsThrownProcess) {
  for (uint32_t entry : {K7_THROW_IF_GROUNDED, K7_THROW_START}) {
    SCOPED_TRACE(testing::Message() << std::hex << entry);
    SetUp();
    end_at(K7_LOOP);
    // The second entry is given an airborne opponent. It must throw all the same and not ask the
    // question.
    cf_answer[OPPONENT_IS_AIRBORNE] = entry == K7_THROW_START;
    harness_plant16(FOE + 0x1C, 0x4010);
    // The flags at +1Ch are changed as a word: 4010h becomes 6010h, with bit 2000h added. The
    // pattern in the following word shows a store that is too wide, and the words at process + 40h
    // and + 42h are paired in the same way.
    harness_plant16(FOE + 0x1E, 0x5AA5);
    harness_plant32(FOE_PROCESS + 0x0C, 0xFFFFFFFFu);
    harness_plant16(MY_PROCESS + 0x40, 0x0123);
    harness_plant16(MY_PROCESS + 0x42, 0x5AA5);
    harness_plant32(ME + 0x48, 7);
    harness_plant32(FOE + 0x48, 4);
    harness_plant32(THROW_TIME, 5);
    harness_plant32(FOE_PROCESS + 0x18, FOE);  // its saved EDI
    harness_plant16(FOE_PROCESS + 0x3E, 0x0100);  // a count its own scripts left
    harness_plant32(AUX_REG_58, 0x00010000u);  // scratch of earlier code: the pair's second object is set here
    std::vector<uint32_t> select_kinds, second_scripts, own_scripts;
    // The kind is read through EDI at the moment of the call, because the script number must be
    // looked up for the opponent's kind, 4. The fighter's own kind has to be 7 when the throw is
    // over.
    stub(SELECT_SECOND, [&] {
      select_kinds.push_back(mem_read32(g_cpu.regs[EDI] + 0x48));
      second_scripts.push_back(mem_read32(AUX_REG_5C));
      harness_plant32(AUX_REG_5C, script_address(4, 78));  // the script's address for the number
    });
    ebp_stub(SCRIPT_RUN, [&] { own_scripts.push_back(mem_read32(SCRIPT_REG)); });
    std::vector<std::pair<uint32_t, uint32_t>> per_kind;  // EDI, ESI
    // This routine must run with the opponent's object and process in EDI and ESI. The fighter's
    // own registers have to be back afterwards, which the checks of EDI and ESI after the run
    // cover.
    stub(KIND_JUMP_50EE9C, [&] { per_kind.emplace_back(g_cpu.regs[EDI], g_cpu.regs[ESI]); });
    const uint32_t ebp = harness_reg(EBP);
    ASSERT_TRUE(run(entry, FIGHTER_HALT, 100000));
    ASSERT_EQ(last_end(), TAUNT_THEN_HOLD);
    EXPECT_EQ(harness_reg(EBP), ebp);
    EXPECT_EQ(harness_reg(EDI), ME);
    EXPECT_EQ(harness_reg(ESI), MY_PROCESS);
    // The grab.
    EXPECT_EQ(count_calls(OPPONENT_IS_AIRBORNE), entry == K7_THROW_START ? 0 : 1);
    EXPECT_EQ(sequence({OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_46_OR_47, FIGHTER_STOP_AND_FACE,
                        OPPONENT_RESET_ACTION, MARK_OPPONENT}),
              (std::vector<uint32_t>{OBJECT_STOP, FIGHTER_DRAW_IN_FRONT_R, SOUND_46_OR_47, FIGHTER_STOP_AND_FACE,
                                     OPPONENT_RESET_ACTION, MARK_OPPONENT}));
    EXPECT_EQ(mem_read16(FOE + 0x1C), 0x6010u);
    EXPECT_EQ(mem_read16(FOE + 0x1E), 0x5AA5u);
    EXPECT_EQ(last_call(MARK_OPPONENT)->regs[EDX], HOLDER_WAIT);
    EXPECT_EQ(mem_read32(FOE_PROCESS + 0x0C), 0x504u);
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x40), 0x504u);
    EXPECT_EQ(mem_read16(MY_PROCESS + 0x42), 0x5AA5u);
    EXPECT_EQ(mem_read32(THROW_TIME), REQUESTS);
    EXPECT_EQ(per_kind, (std::vector<std::pair<uint32_t, uint32_t>>{{FOE, FOE_PROCESS}}));
    EXPECT_EQ(select_kinds, std::vector<uint32_t>{4});
    EXPECT_EQ(second_scripts, std::vector<uint32_t>{78}) << "the opponent's thrown script";
    ASSERT_EQ(own_scripts.size(), 2u);
    EXPECT_EQ(own_scripts[0], script_address(7, 15));
    EXPECT_EQ(count_calls(OPPONENT_DRAW_IN_FRONT), 1);
    EXPECT_EQ(mem_read32(ME + 0x48), 7u);
    EXPECT_EQ(mem_read32(AUX_REG_58), FOE);
    const Call* align = last_call(OBJECT_CHAIN_ALIGN_TO);
    EXPECT_EQ(align->regs[EDI], FOE);
    EXPECT_EQ(align->regs[EAX], ME);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 2);
    // last_call would show just the second flip, so the loop goes through the log and checks both.
    for (const Call& c : calls) {
      if (c.address == OBJECT_CHAIN_FLIP) {
        EXPECT_EQ(c.regs[EDI], FOE);
      }
    }
    EXPECT_EQ(eax_of(SCRIPT_RUN_PAIR), std::vector<uint32_t>(4, 6));
    EXPECT_EQ(eax_of(PROCESS_SLEEP), std::vector<uint32_t>{10});
    EXPECT_EQ(eax_of(SCRIPT_RUN), (std::vector<uint32_t>{6, 6}));
    // The hand-over: the damage, the script pointer, the restart.
    EXPECT_EQ(mem_read16(FOE_PROCESS + 0x3E), 27u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 27u);
    EXPECT_EQ(mem_read32(FOE_PROCESS + 0x14), mem_read32(AUX_REG_5C));
    EXPECT_EQ(mem_read32(FOE_PROCESS + 0x18), FOE);
    const Call* restart = last_call(PROCESS_RESTART);
    EXPECT_EQ(restart->regs[EAX], FOE_PROCESS);
    EXPECT_EQ(restart->regs[EDX], K7_THROWN);
    const Call* ground = last_call(OBJECT_CHAIN_TO_GROUND);
    EXPECT_EQ(ground->regs[EDI], FOE);
    EXPECT_EQ(ground->regs[ESI], FOE_PROCESS);
  }
}

TEST_F(Kind7FighterTest, ThrownFighterTakesTheDamageBouncesAndReacts) {
  // The thrown routine runs as the opponent's own process, so the roles are exchanged: the current
  // object is FOE, kind 3, and its scripts come from that kind's table.
  use_process(FOE_PROCESS, FOE);
  // 11Bh is 283. Reading just the low byte would deal 27.
  harness_plant16(FOE_PROCESS + 0x3E, 0x011B);  // a word: its high byte counts
  harness_plant32(HIT_SCORE_VALUE, 0x00990099u);
  std::vector<uint32_t> damages;
  // The score value has to be cleared before the damage is applied, so it is checked inside the
  // call; after the run the order could no longer be seen.
  stub(APPLY_DAMAGE, [&] {
    damages.push_back(mem_read32(AUX_REG_58));
    EXPECT_EQ(mem_read32(HIT_SCORE_VALUE), 0u);
  });
  ASSERT_TRUE(run(K7_THROWN));
  EXPECT_EQ(damages, std::vector<uint32_t>{0x011B});
  EXPECT_EQ(shakes, (std::vector<uint32_t>{0x000A000Au, 0x00050008u}));
  EXPECT_EQ(eax_of(SOUND_EFFECT_PLAYER), (std::vector<uint32_t>{0x34, 0x34}));
  EXPECT_EQ(walk_speeds, std::vector<uint32_t>{0x19999u});
  // After the first impact the fighter bounces: 64000h is 6.25 pixels per tick upward, under a
  // gravity of 6400h, about 0.39. The second impact has the smaller shake, and no per-tick routine
  // is set for this fall.
  EXPECT_EQ(falls, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>>{{10, 0u - 0x64000u, 0x6400, 0}}));
  EXPECT_EQ(eax_of(SCRIPT_RUN), std::vector<uint32_t>{1});
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(3, 0x44));
  EXPECT_EQ(eax_of(PROCESS_SLEEP), (std::vector<uint32_t>{6, 6}));
  EXPECT_EQ(count_calls(SCRIPT_STEP), 1);
  EXPECT_EQ(last_end(), FIGHTER_REACTION_5115E4);
}

}  // namespace
}  // namespace fighter
