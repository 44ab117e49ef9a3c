// The second layer of a player's fighter in unit 7: crouching in both control
// schemes, the crouch block and the standing block, the attacks from the
// crouch, the button attack chain with its wait, the airborne attacks, the
// close attacks, the throw test and the throw.
#include "tests/translated/fighter_fixture.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace fighter {
namespace {

constexpr uint32_t PLAYER_SET_MOVE_TABLE_B = 0x0040B8F2u;
constexpr uint32_t LOOP_HEAD_RESUME = 0x00409D89u;  // the loop head's first call returns here
constexpr uint32_t FIGHTER_STAND_UP_RETURN = 0x0040A185u;
constexpr uint32_t FIGHTER_MOVE_0107 = 0x0040A271u, FIGHTER_MOVE_0113 = 0x0040A428u;
constexpr uint32_t FIGHTER_ATTACK_CHAIN = 0x0040A905u, FIGHTER_MOVE_010E = 0x0040ACAEu,
                   FIGHTER_MOVE_0114 = 0x0040AD86u, FIGHTER_THROW = 0x0040AE51u, FIGHTER_MOVE_010F = 0x0040AF87u;
constexpr uint32_t PLAYER_RECENT_MOVE_CODE = 0x0040B10Au, ATTACK_BUTTON_SCRIPT25H_THEN_LOOP = 0x0040B255u,
                   FIGHTER_PLAY_SCRIPT_ACTION0 = 0x0040B2B1u, FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t SOUND_RANDOM_3_FROM_5 = 0x0041883Au, SOUND_EFFECT_BY_KIND = 0x0041885Eu,
                   SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t THROWN_OPPONENT_RESTART = 0x0041900Bu, THROWN_OPPONENT_CONTINUE = 0x0041EB9Du;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u, MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u, SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu, OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu, SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t CLOSE_ATTACK_FOLLOWUP = 0x0041F81Bu;
constexpr uint32_t P1_INPUT_HISTORY = 0x00524BF0u;
constexpr uint32_t BLOCK_STARTED = 0x00544486u;
constexpr uint32_t MOVE_TABLE_CROUCH = 0x0050999Cu;
constexpr uint32_t DESCRIPTOR_TABLE = 0x00620000u, DESCRIPTORS = 0x00621000u;  // descriptor n at + n*20h

constexpr uint32_t UP = 0x02, DOWN = 0x04, LEFT = 0x08, RIGHT = 0x10, BLOCK = 0x80, BUTTON_2 = 0x20;

class MovesTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    for (uint32_t a : {OBJECT_CHAIN_FACE_OPPONENT, SOUND_RANDOM_3_FROM_5, SOUND_EFFECT_BY_KIND, SOUND_EFFECT_PLAYER,
                       SCRIPT_SEEK_LAST, OPPONENT_RESET_ACTION, OBJECT_CHAIN_TO_GROUND, PROCESS_RESTART,
                       PLAYER_SET_MOVE_TABLE_B})
      stub(a);
    for (uint32_t a : {SCRIPT_RUN_THEN_CLEAR_ACTION, SCRIPT_RUN_PAIR, FIGHTER_PREPARE_AND_PLAY,
                       FIGHTER_PLAY_SCRIPT_ACTION0, FIGHTER_PLAY_SCRIPT25H})
      ebp_stub(a);
    halt_at(PLAYER_SET_MOVE_TABLE_B, LOOP_HEAD_RESUME);
    stub(OPPONENT_ACTION_WORD, [] {
      g_cpu.regs[EAX] = mem_read32(g_cpu.regs[ESI] + 0x30);
      g_cpu.regs[EBX] = mem_read16(g_cpu.regs[EAX] + 0x40);
    });
    harness_plant32(KIND_DESCRIPTOR_TABLES, DESCRIPTOR_TABLE);
    for (uint32_t n = 0; n < 0x20; ++n) harness_plant32(DESCRIPTOR_TABLE + n * 4, DESCRIPTORS + n * 0x20);
    // A player's fighter, its counter and action word not yet what the moves make them.
    harness_plant16(P1_PROCESS + 0x54, 0x0001);
    harness_plant16(P1_PROCESS + 0x64, 0x00FF);  // the next tick carries into the high byte
    harness_plant16(P1_PROCESS + 0x40, 0xAAAA);
    harness_plant8(BLOCK_STARTED, 0);
  }

  void scheme2() { harness_plant16(P1_PROCESS + 0x54, 0x1001); }
  // The answer of a stubbed routine that returns through the EBP stack with CF.
  void answer_cf(uint32_t address, bool cf) {
    ebp_stub(address, [cf] { set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u)); });
  }
  // The same for fighter_prepare_and_play, noting the script, hit window,
  // descriptor and move table it is handed.
  struct Played {
    uint32_t script, window, descriptor, table;
  } played{};
  void answer_play(bool cf) {
    ebp_stub(FIGHTER_PREPARE_AND_PLAY, [this, cf] {
      played = {mem_read32(SCRIPT_REG), mem_read32(AUX_REG_58), mem_read32(AUX_REG_5C), mem_read32(P1_MOVE_TABLE)};
      set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u));
    });
  }
  // The EBX and script_reg of each run of script_run_with_action, in order.
  std::vector<std::pair<uint32_t, uint32_t>> runs_with_action() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const Call& c : calls)
      if (c.address == SCRIPT_RUN_WITH_ACTION) out.push_back({c.regs[EBX], 0});
    return out;
  }
  // Every sleep is of one tick and is followed by a turn toward the opponent.
  bool each_tick_one_and_turns() const {
    const std::vector<uint32_t> seq = sequence({PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT});
    for (size_t i = 0; i < seq.size(); ++i)
      if (seq[i] == PROCESS_SLEEP && (i + 1 == seq.size() || seq[i + 1] != OBJECT_CHAIN_FACE_OPPONENT)) return false;
    for (uint32_t t : sleep_ticks())
      if (t != 1) return false;
    return true;
  }
  std::vector<uint32_t> sleep_ticks() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP) out.push_back(c.regs[EAX] & 0xFFFFu);
    return out;
  }
  std::vector<uint32_t> scripts_at_runs;  // script_reg at each script_run_with_action
  void record_scripts() {
    ebp_stub(SCRIPT_RUN_WITH_ACTION, [this] { scripts_at_runs.push_back(mem_read32(SCRIPT_REG)); });
  }
};

// ---- Crouching ---------------------------------------------------------------------

TEST_F(MovesTest, CrouchCountsItsTicksAndStandsUpOnRelease) {
  uint32_t table_going_down = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [this, &table_going_down] {
    scripts_at_runs.push_back(mem_read32(SCRIPT_REG));
    table_going_down = mem_read32(P1_MOVE_TABLE);
  });
  harness_plant32(P1_MOVE_TABLE, 0);
  stub(MODE_DISPATCH, [] { g_cpu.regs[EAX] = 0; });  // no mode: it returns at once with EAX = 0
  hold(DOWN);
  uint32_t table_while_crouching = 0;
  on_sleep = [&](int n) {
    if (n == 1) table_while_crouching = mem_read32(P1_MOVE_TABLE);
    if (n == 7) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(table_going_down, MOVE_TABLE_A);
  EXPECT_EQ(table_while_crouching, MOVE_TABLE_CROUCH);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);  // standing up
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(7, 1));
  // The turn of script 7, each tick's turn and mode; the stand-up turns once more.
  std::vector<uint32_t> ticks = {OBJECT_CHAIN_FACE_OPPONENT};
  for (int i = 0; i < 7; ++i) ticks.insert(ticks.end(), {PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT, MODE_DISPATCH});
  ticks.push_back(OBJECT_CHAIN_FACE_OPPONENT);
  EXPECT_EQ(sequence({PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT, MODE_DISPATCH}), ticks);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0xFFu + 7);
  ASSERT_EQ(scripts_at_runs.size(), 1u);
  EXPECT_EQ(scripts_at_runs[0], script_address(0, 7));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x302u);
  const Call* up = last_call(SCRIPT_RUN_THEN_CLEAR_ACTION);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->return_eip, FIGHTER_STAND_UP_RETURN);
  EXPECT_EQ(up->regs[EBX], 0x301u);
  EXPECT_EQ(up->regs[EAX], 2u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x302u);  // the stand-up script clears it
}

// A stop (its sprite_clear_velocity), a turn or a script run, with the
// script then selected and the run's image delay.
struct Step {
  uint32_t routine, script, delay;
  bool operator==(const Step& o) const { return routine == o.routine && script == o.script && delay == o.delay; }
  friend std::ostream& operator<<(std::ostream& os, const Step& s) {
    return os << hex_text(s.routine) << " script " << hex_text(s.script) << " delay " << s.delay;
  }
};

TEST_F(MovesTest, CrouchBlockReleasedWithDownHeldCrouchesOn) {
  std::vector<Step> steps;
  for (uint32_t a : {SPRITE_CLEAR_VELOCITY, OBJECT_CHAIN_FACE_OPPONENT})
    stub(a, [&steps, a] { steps.push_back({a, mem_read32(SCRIPT_REG), 0}); });
  std::vector<uint32_t> tables_at_runs;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [this, &steps, &tables_at_runs] {
    scripts_at_runs.push_back(mem_read32(SCRIPT_REG));
    steps.push_back({SCRIPT_RUN_WITH_ACTION, mem_read32(SCRIPT_REG), g_cpu.regs[EAX]});
    tables_at_runs.push_back(mem_read32(P1_MOVE_TABLE));
  });
  harness_plant32(SCRIPT_REG, 0x5C5C5C5Cu);
  harness_plant16(P1_PROCESS + 0x64, 0x00FE);  // the block's first tick carries into the high byte
  stub(MODE_DISPATCH);  // no mode: it returns at once
  hold(DOWN | BLOCK);
  uint16_t action_while_blocking = 0;
  on_sleep = [&](int n) {
    if (n == 3) action_while_blocking = mem_read16(P1_PROCESS + 0x40);  // the block loop's word over the crouch's 302h
    if (n == 4) hold(DOWN);  // block released, still down
    if (n == 6) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(mem_read8(BLOCK_STARTED), 0xFFu);
  EXPECT_EQ(action_while_blocking, 0x201u);
  // Crouch, crouch block, its end, then crouching again until down is let go.
  const std::vector<uint32_t> scripts = {script_address(0, 7), script_address(0, 0x0B), script_address(0, 0x0C)};
  EXPECT_EQ(scripts_at_runs, scripts);
  std::vector<uint32_t> actions;
  for (const Call& c : calls)
    if (c.address == SCRIPT_RUN_WITH_ACTION) actions.push_back(c.regs[EBX]);
  EXPECT_EQ(actions, (std::vector<uint32_t>{0x302u, 0x201u, 0x302u}));
  // The crouch and the crouch block go down with move table a; the block ends at 3 ticks per image.
  EXPECT_EQ(std::vector<uint32_t>(tables_at_runs.begin(), tables_at_runs.begin() + 2),
            (std::vector<uint32_t>{MOVE_TABLE_A, MOVE_TABLE_A}));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  // The crouch, its first tick's turn, then the block: the fighter stops and
  // turns to its opponent before script 0Bh, which runs 3 ticks per image.
  const uint32_t crouch = script_address(0, 7), block = script_address(0, 0x0B);
  ASSERT_GE(steps.size(), 7u);
  EXPECT_EQ(std::vector<Step>(steps.begin(), steps.begin() + 7),
            (std::vector<Step>{{SPRITE_CLEAR_VELOCITY, 0x5C5C5C5Cu, 0},
                               {OBJECT_CHAIN_FACE_OPPONENT, 0x5C5C5C5Cu, 0},
                               {SCRIPT_RUN_WITH_ACTION, crouch, 2},
                               {OBJECT_CHAIN_FACE_OPPONENT, crouch, 0},
                               {SPRITE_CLEAR_VELOCITY, crouch, 0},
                               {OBJECT_CHAIN_FACE_OPPONENT, crouch, 0},
                               {SCRIPT_RUN_WITH_ACTION, block, 3}}));
  // Ticks 1 (crouch), 2-4 (block), 5-6 (crouch): every tick counts.
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0xFEu + 6);
  EXPECT_TRUE(each_tick_one_and_turns());
  EXPECT_EQ(count_calls(MODE_DISPATCH), 5);  // each tick but the first, which went into the block
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);

  // Down let go with the button still held: the block ends in the stand-up.
  calls.clear();
  scripts_at_runs.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  hold(DOWN | BLOCK);
  on_sleep = [](int n) {
    if (n == 3) hold(BLOCK);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B)}));
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
}

// Only bit 1000h is the second scheme: other bits of the flags word (the
// move checks' 0800h, 2000h) crouch at once with script 7.
TEST_F(MovesTest, CrouchSchemeIsBit1000hAlone) {
  harness_plant16(P1_PROCESS + 0x54, 0x2801);
  record_scripts();
  stub(MODE_DISPATCH);  // no mode: it returns at once
  hold(DOWN);
  size_t runs_at_first_tick = 99;
  on_sleep = [&](int n) {
    if (n == 1) runs_at_first_tick = scripts_at_runs.size();
    if (n == 2) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(runs_at_first_tick, 1u);  // script 7 went down before the first tick
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  // The crouch block too: the button let go, script 0Ch, and the crouch goes on.
  calls.clear();
  scripts_at_runs.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  hold(DOWN | BLOCK);
  on_sleep = [](int n) {
    if (n == 3) hold(DOWN);
    if (n == 5) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B),
                                                    script_address(0, 0x0C)}));
  EXPECT_EQ(count_calls(FIGHTER_PREPARE_AND_PLAY), 0);
  EXPECT_EQ(sleeps, 5);
}

// The crouch block lasts only while down is held: let go of it while the
// block is still held with left or up, the fighter stands up at that tick.
TEST_F(MovesTest, CrouchBlockEndsWhenDownIsLetGoWhateverElseIsHeld) {
  record_scripts();
  stub(MODE_DISPATCH);  // no mode: it returns at once
  for (uint32_t other : {LEFT, UP}) {
    SCOPED_TRACE(other);
    calls.clear();
    scripts_at_runs.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    hold(DOWN | BLOCK);
    on_sleep = [other](int n) {
      if (n == 3) hold(BLOCK | other);
    };
    ASSERT_TRUE(run(FIGHTER_CROUCH));
    EXPECT_EQ(sleeps, 3);
    EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B)}));
    EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  }
  // The second scheme's crouch block (away held): down let go while away and
  // up are held.
  calls.clear();
  scripts_at_runs.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  scheme2();
  hold(DOWN);
  on_sleep = [](int n) {
    if (n == 6) hold(DOWN | LEFT);
    if (n == 8) hold(LEFT | UP);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 8);
  EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B)}));
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
}

// After the crouching attack only down crouches on: left or up alone stand
// the fighter up after the attack's pause.
TEST_F(MovesTest, CrouchingAttackStandsUpWithoutDown) {
  for (uint32_t other : {LEFT, UP}) {
    SCOPED_TRACE(other);
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    answer_play(false);
    hold(other);
    halt_at(SCRIPT_RUN_THEN_CLEAR_ACTION, FIGHTER_STAND_UP_RETURN);
    ASSERT_TRUE(run(FIGHTER_MOVE_0113));
    EXPECT_EQ(sleeps, 1);  // the attack's pause only
    EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  }
}

// Down alone keeps the crouch: let go of it while left or up is held, the
// fighter stands up at that tick, in either scheme (in the second, left is
// toward the opponent here, so no crouch block).
TEST_F(MovesTest, CrouchEndsWhenDownIsLetGoWhateverElseIsHeld) {
  stub(MODE_DISPATCH);  // no mode: it returns at once
  for (bool second : {false, true}) {
    for (uint32_t other : {LEFT, UP}) {
      SCOPED_TRACE(testing::Message() << second << " " << other);
      calls.clear();
      sleeps = 0;
      use_process(P1_PROCESS, P1_OBJECT);
      harness_plant16(P1_PROCESS + 0x54, second ? 0x1001 : 0x0001);
      left_of_opponent = !second;
      hold(DOWN);
      const int release = second ? 7 : 3;  // past the second scheme's five-tick window
      on_sleep = [release, other](int n) {
        if (n == release) hold(other);
      };
      ASSERT_TRUE(run(FIGHTER_CROUCH));
      EXPECT_EQ(sleeps, release);
      EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
    }
  }
}

TEST_F(MovesTest, SecondSchemeAwayWithinFiveTicksIsAMoveLaterABlock) {
  ebp_stub(FIGHTER_PLAY_SCRIPT25H);
  halt_at(FIGHTER_PLAY_SCRIPT25H, 0x0040B264u);
  halt_at(SCRIPT_RUN_WITH_ACTION, 0x0040A34Fu);  // the crouch block's script
  for (int tick : {1, 5, 6, 8}) {
    SCOPED_TRACE(tick);
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    scheme2();
    harness_plant16(P1_PROCESS + 0x64, 0x00FF);
    hold(DOWN);
    on_sleep = [&](int n) {
      if (n == tick) hold(DOWN | LEFT);  // left of the opponent: away
    };
    ASSERT_TRUE(run(FIGHTER_CROUCH));
    if (tick <= 5) {
      EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT25H), 1);
      EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_ACTION), 0);
      EXPECT_EQ(sleeps, tick);
    } else {
      EXPECT_EQ(count_calls(FIGHTER_PLAY_SCRIPT25H), 0);
      EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x201u);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0xFFu + (tick - 5));
    }
  }
}

TEST_F(MovesTest, SecondSchemeCrouchStandsUpWhenDownIsLetGo) {
  uint32_t table_going_down = 0, table_while_crouching = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [this, &table_going_down] {
    scripts_at_runs.push_back(mem_read32(SCRIPT_REG));
    table_going_down = mem_read32(P1_MOVE_TABLE);
  });
  scheme2();
  hold(DOWN);
  on_sleep = [&](int n) {
    if (n == 6) table_while_crouching = mem_read32(P1_MOVE_TABLE);
    if (n == 7) hold(0);  // the second tick after the five-tick window
  };
  harness_plant32(P1_MOVE_TABLE, 0);
  stub(MODE_DISPATCH);  // no mode: it returns at once
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 7);
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(7, 1));
  // Five ticks of the window, then two of the crouch: each turns and runs the mode.
  std::vector<uint32_t> ticks;
  for (int i = 0; i < 5; ++i) ticks.push_back(PROCESS_SLEEP);
  ticks.push_back(OBJECT_CHAIN_FACE_OPPONENT);  // script 7's turn
  for (int i = 0; i < 2; ++i) ticks.insert(ticks.end(), {PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT, MODE_DISPATCH});
  ticks.push_back(OBJECT_CHAIN_FACE_OPPONENT);
  EXPECT_EQ(sequence({PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT, MODE_DISPATCH}), ticks);
  EXPECT_EQ(table_going_down, MOVE_TABLE_A);
  EXPECT_EQ(table_while_crouching, MOVE_TABLE_CROUCH);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x302u);  // the crouch's action; the stand-up script clears it
  EXPECT_EQ(scripts_at_runs, std::vector<uint32_t>{script_address(0, 7)});
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0xFFu + 2);
  const Call* up = last_call(SCRIPT_RUN_THEN_CLEAR_ACTION);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->return_eip, FIGHTER_STAND_UP_RETURN);
  EXPECT_EQ(up->regs[EBX], 0x301u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
}

// Second scheme, crouch block without the button: it lasts while away is
// held; letting go of away ends it with script 0Ch and the crouch goes on.
TEST_F(MovesTest, SecondSchemeCrouchBlockEndsWhenAwayIsLetGo) {
  record_scripts();
  scheme2();
  stub(MODE_DISPATCH);  // no mode: it returns at once
  hold(DOWN);
  harness_plant8(BLOCK_STARTED + 1, 2);  // the low-health side beside the mark
  harness_plant16(P1_PROCESS + 0x64, 0x00FE);  // the block's first tick carries into the high byte
  uint32_t table_after_block = 0;
  uint16_t action_while_blocking = 0;
  on_sleep = [&](int n) {
    if (n == 8) action_while_blocking = mem_read16(P1_PROCESS + 0x40);
    if (n == 6) hold(DOWN | LEFT);  // away: the crouch block
    if (n == 9) hold(DOWN);         // away let go, still down
    if (n == 10) table_after_block = mem_read32(P1_MOVE_TABLE);
    if (n == 11) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 11);
  EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B),
                                                    script_address(0, 0x0C)}));
  std::vector<uint32_t> actions;
  for (const Call& c : calls)
    if (c.address == SCRIPT_RUN_WITH_ACTION) actions.push_back(c.regs[EBX]);
  EXPECT_EQ(actions, (std::vector<uint32_t>{0x302u, 0x201u, 0x302u}));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->return_eip, 0x0040A417u);
  EXPECT_EQ(table_after_block, MOVE_TABLE_CROUCH);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0xFEu + 6);  // ticks 6 to 11
  EXPECT_EQ(action_while_blocking, 0x201u);
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(11, 1));
  EXPECT_EQ(count_calls(MODE_DISPATCH), 5);  // ticks 7 to 11: tick 6 went into the block
  EXPECT_EQ(mem_read8(BLOCK_STARTED + 1), 2u);
  int faced_while_blocking = 0;  // ticks 7 to 9, each after its sleep
  for (const Call& c : calls) faced_while_blocking += c.address == OBJECT_CHAIN_FACE_OPPONENT && c.return_eip == 0x0040A3C5u;
  EXPECT_EQ(faced_while_blocking, 3);
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
  EXPECT_EQ(count_calls(FIGHTER_PREPARE_AND_PLAY), 0);

  // Down let go while away is still held: the stand-up, no end of the block.
  calls.clear();
  scripts_at_runs.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  hold(DOWN);
  on_sleep = [](int n) {
    if (n == 6) hold(DOWN | LEFT);
    if (n == 8) hold(LEFT);
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 8);
  EXPECT_EQ(scripts_at_runs, (std::vector<uint32_t>{script_address(0, 7), script_address(0, 0x0B)}));
  EXPECT_EQ(count_calls(SCRIPT_RUN_THEN_CLEAR_ACTION), 1);
}

TEST_F(MovesTest, SecondSchemeCrouchBlockWithTheButtonAndTowardIsMove107) {
  ebp_stub(FIGHTER_PREPARE_AND_PLAY);
  halt_at(FIGHTER_PREPARE_AND_PLAY, 0x0040A2C8u);
  scheme2();
  hold(DOWN);
  on_sleep = [&](int n) {
    if (n == 6) hold(DOWN | LEFT);             // away after the first five ticks: the block
    if (n == 7) hold(DOWN | BUTTON_2 | LEFT);  // button held, still away: blocks on
    if (n == 9) hold(DOWN | BUTTON_2);         // button without away
  };
  ASSERT_TRUE(run(FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 9);
  const Call* move = last_call(FIGHTER_PREPARE_AND_PLAY);
  EXPECT_EQ(move->regs[EBX], 0x107u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x0Fu);
}

TEST_F(MovesTest, StandingBlockTurnsIntoACrouchWithDownAndEndsOnRelease) {
  uint32_t table_at_block = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [this, &table_at_block] {
    scripts_at_runs.push_back(mem_read32(SCRIPT_REG));
    table_at_block = mem_read32(P1_MOVE_TABLE);
  });
  harness_plant32(P1_MOVE_TABLE, 0);
  harness_plant8(BLOCK_STARTED + 1, 2);  // the low-health side beside the mark
  hold(BLOCK);
  on_sleep = [&](int n) {
    if (n == 3) hold(BLOCK | DOWN);
  };
  ASSERT_TRUE(run(FIGHTER_BLOCK, FIGHTER_CROUCH));
  EXPECT_EQ(mem_read8(BLOCK_STARTED), 0xFFu);
  EXPECT_EQ(mem_read8(BLOCK_STARTED + 1), 2u);
  EXPECT_EQ(scripts_at_runs, std::vector<uint32_t>{script_address(0, 0x38)});
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x200u);
  // Move table a, a turn to the opponent, then the pose at 3 ticks per image; a tick at a time.
  EXPECT_EQ(table_at_block, MOVE_TABLE_A);
  EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_RUN_WITH_ACTION}).front(), OBJECT_CHAIN_FACE_OPPONENT);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>(3, 1));
  // Stopped before the pose; facing the opponent all along: no turn.
  EXPECT_EQ(sequence({SPRITE_CLEAR_VELOCITY, SCRIPT_RUN_WITH_ACTION}),
            (std::vector<uint32_t>{SPRITE_CLEAR_VELOCITY, SCRIPT_RUN_WITH_ACTION}));
  EXPECT_EQ(count_calls(SCRIPT_RUN), 0);
  EXPECT_EQ(count_calls(SCRIPT_SEEK_LAST), 0);

  // Released: the rest of the block script with action word 0, then the loop.
  calls.clear();
  sleeps = 0;
  use_process(P1_PROCESS, P1_OBJECT);
  hold(BLOCK);
  on_sleep = [&](int n) {
    if (n == 2) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_BLOCK));
  const Call* rest = last_call(SCRIPT_RUN_WITH_ACTION);
  EXPECT_EQ(rest->regs[EAX], 4u);
  EXPECT_EQ(rest->regs[EBX], 0u);
  EXPECT_EQ(rest->return_eip, 0x0040A8D1u);
  EXPECT_EQ(sleeps, 2);
}

// Only down turns the standing block into a crouch: left or up held with
// the button keep the block until the button is let go.
TEST_F(MovesTest, StandingBlockKeepsOnWithOtherDirections) {
  for (uint32_t other : {LEFT, UP}) {
    SCOPED_TRACE(other);
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    hold(BLOCK | other);
    on_sleep = [](int n) {
      if (n == 3) hold(0);
    };
    ASSERT_TRUE(run(FIGHTER_BLOCK));
    EXPECT_EQ(sleeps, 3);
    std::vector<uint32_t> actions;
    for (const Call& c : calls)
      if (c.address == SCRIPT_RUN_WITH_ACTION) actions.push_back(c.regs[EBX]);
    EXPECT_EQ(actions, (std::vector<uint32_t>{0x200u, 0u}));  // the block and its rest, no crouch
  }
}

TEST_F(MovesTest, StandingBlockTurnedRoundShowsThePoseAgainPastTheEndMark) {
  harness_plant16(P1_OBJECT + 0x1C, 0x10);  // mirrored while left of the opponent: not facing
  int turns = 0;
  ebp_stub(SCRIPT_RUN, [&] { turns += mem_read32(SCRIPT_REG) == script_address(0, 0x10); });
  stub(SCRIPT_STEP, [] { mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x100); });
  harness_plant32(SCRIPT_TABLES + 0x38 * 4, 0x0061FEFCu);  // the pose's end mark just below a 64K boundary
  hold(BLOCK);
  on_sleep = [&](int n) {
    if (n == 2) hold(0);
  };
  ASSERT_TRUE(run(FIGHTER_BLOCK));
  EXPECT_EQ(turns, 2);  // one turn on each tick
  EXPECT_EQ(count_calls(SCRIPT_SEEK_LAST), 2);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00620000u);
}

// ---- The attacks from the crouch ------------------------------------------------------

TEST_F(MovesTest, Move107WaitsByItsResult) {
  // Opponent: rising for 3 ticks, then falling at a height above its ground.
  auto run_107 = [&](bool hit, bool blocked, int height) {
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    answer_play(hit);
    harness_plant32(P1_MOVE_TABLE, 0);
    halt_at(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040A282u);
    harness_plant32(HIT_WAS_BLOCKED, blocked ? 1 : 0);
    harness_plant32(P2_OBJECT + 0x0C, 0xFFFF0000u);
    anchors[P2_OBJECT] = {200, 150 - height};
    on_sleep = [&](int n) {
      if (n == 3) mem_write32(P2_OBJECT + 0x0C, 0x8001u);  // falling, its lowest bit set
    };
    EXPECT_TRUE(run(FIGHTER_MOVE_0107));
    const Call* move = last_call(FIGHTER_PREPARE_AND_PLAY);
    EXPECT_EQ(move->regs[EBX], 0x107u);
    EXPECT_EQ(move->regs[EAX], 3u);
    // Script 0Ah, a hit window of one tick, descriptor 0Fh, with move table a.
    EXPECT_EQ(played.script, 0x0Au);
    EXPECT_EQ(played.window, 1u);
    EXPECT_EQ(played.descriptor, 0x0Fu);
    EXPECT_EQ(played.table, MOVE_TABLE_A);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x603u);
    EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT_ACTION0)->regs[EAX], 4u);
    EXPECT_EQ(last_call(SOUND_EFFECT_PLAYER)->regs[EAX], 9u);
    return sleep_ticks();
  };
  EXPECT_EQ(run_107(false, false, 0), std::vector<uint32_t>{6});
  EXPECT_EQ(run_107(true, true, 0), std::vector<uint32_t>{18});
  EXPECT_EQ(run_107(true, false, 119), std::vector<uint32_t>(3, 1));   // first falling tick ends it
  EXPECT_EQ(run_107(true, false, -119), std::vector<uint32_t>(3, 1));  // below counts the same
  EXPECT_EQ(run_107(true, false, 120), std::vector<uint32_t>(2 + 40, 1));  // 40 falling ticks
  // The opponent's ground line is a whole word: 119 above a line of 300.
  harness_plant16(P2_PROCESS + 0x42, 300);
  EXPECT_EQ(run_107(true, false, 150 - (300 - 119)), std::vector<uint32_t>(3, 1));
  // 10 above the opponent's line counts, not the 140 from the thrower's own.
  EXPECT_EQ(run_107(true, false, 150 - (300 - 10)), std::vector<uint32_t>(3, 1));
}

TEST_F(MovesTest, CrouchingAttackAddsToTheCounterAndCrouchesOnWhileDownIsHeld) {
  for (bool hit : {false, true}) {
    for (bool down : {false, true}) {
      SCOPED_TRACE(std::to_string(hit) + std::to_string(down));
      calls.clear();
      sleeps = 0;
      use_process(P1_PROCESS, P1_OBJECT);
      harness_plant16(P1_PROCESS + 0x64, 0x01FF);  // a long crouch: past 255 ticks
      answer_play(hit);
      hold(down ? DOWN : 0);
      halt_at(SCRIPT_RUN_THEN_CLEAR_ACTION, FIGHTER_STAND_UP_RETURN);
      on_sleep = [&](int n) {
        if (n == 2) hold(0);  // the crouch loop's first tick
      };
      ASSERT_TRUE(run(FIGHTER_MOVE_0113));
      const Call* move = &*std::find_if(calls.begin(), calls.end(),
                                        [](const Call& c) { return c.address == FIGHTER_PREPARE_AND_PLAY; });
      EXPECT_EQ(move->regs[EBX], 0x113u);
      EXPECT_EQ(move->regs[EAX], 3u);
      // Script 0Dh, a hit window of five ticks, descriptor 0Ch.
      EXPECT_EQ(played.script, 0x0Du);
      EXPECT_EQ(played.window, 5u);
      EXPECT_EQ(played.descriptor, 0x0Cu);
      EXPECT_EQ(sleep_ticks()[0], hit ? 0x10u : 8u);
      EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT_ACTION0)->regs[EAX], 4u);
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0x1FFu + 0x26 + (down ? 1 : 0));
      EXPECT_EQ(sleeps, down ? 2 : 1);
    }
  }
}

// ---- The button attack chain -----------------------------------------------------------

class AttackChainTest : public MovesTest {
 protected:
  static constexpr uint32_t CURRENT = 0xFFFFFFFFu;  // the script goes on where the last blow stopped
  struct Blow {
    uint32_t action, descriptor, script;
  };

  void SetUp() override {
    MovesTest::SetUp();
    stub(FIGHTER_MOVE_0114);
    stub(ATTACK_CHECK_HIT, [this] {
      const bool hit = hits(count_calls(ATTACK_CHECK_HIT));
      set_eflags((materialize_eflags() & ~1u) | (hit ? 1u : 0u));
    });
    ebp_stub(SCRIPT_RUN_WITH_ACTION, [this] {
      if (blows.empty()) table_at_first_blow = mem_read32(P1_MOVE_TABLE);
      blows.push_back({g_cpu.regs[EBX], 0, mem_read32(SCRIPT_REG)});
      waited = 0;
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x100);  // the blow's part played
      pending = blows.size() <= presses.size() ? presses[blows.size() - 1] : 0;
      if (!ending_scripts.empty()) ADD_FAILURE() << "a blow after the ending";
    });
    ebp_stub(SCRIPT_RUN, [this] { ending_scripts.push_back(mem_read32(SCRIPT_REG)); });
    halt_at(SCRIPT_RUN, 0x0040AA93u);
    halt_at(SCRIPT_RUN, 0x0040AC40u);
    harness_plant32(P1_INPUT_HISTORY, 0x00010003u);
    on_sleep = [this](int) {
      if (pending == 0 || ++waited < press_tick) return;
      mem_write32(P1_INPUT_HISTORY, (++stamp << 16) | pending);
      pending = 0;
    };
  }

  // A fresh chain for the next case: no calls, blows, endings or sleeps recorded.
  void start_over() {
    calls.clear();
    blows.clear();
    ending_scripts.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
  }

  // Runs the chain; the descriptor of each blow from its first hit test.
  // Every blow plays at 3 ticks per image and is tested at once; its wait
  // ticks one at a time for at most 5 ticks and tests the same descriptor;
  // an ending plays at 2 ticks per image.
  void run_chain() {
    harness_plant32(P1_MOVE_TABLE, 0);
    harness_plant32(AUX_REG_58, 0xFFFFFFFFu);  // what the chain hands its wait is set in full
    harness_plant32(AUX_REG_5C, 0x7FFFFFFFu);
    ASSERT_TRUE(run(FIGHTER_ATTACK_CHAIN));
    if (!blows.empty()) { EXPECT_EQ(table_at_first_blow, MOVE_TABLE_A); }
    size_t blow = 0;
    uint32_t tested = 0;
    int ticks = 0;
    uint32_t after_blow = 0;  // the first of these calls after the blow
    for (const Call& c : calls) {
      if (c.address == SCRIPT_RUN_WITH_ACTION) {
        if (blow > 0 && mem_read8(DAMAGE_OFF) == 0) {
          EXPECT_EQ(after_blow, ATTACK_CHECK_HIT) << "blow " << blow;
        }
        ++blow;
        tested = 0;
        ticks = 0;
        after_blow = 0;
        EXPECT_EQ(c.regs[EAX], 3u);
      }
      if (blow > 0 && after_blow == 0 &&
          (c.address == ATTACK_CHECK_HIT || c.address == PROCESS_SLEEP || c.address == SCRIPT_RUN))
        after_blow = c.address;
      if (c.address == SCRIPT_RUN) { EXPECT_EQ(c.regs[EAX], 2u); }
      if (c.address == PROCESS_SLEEP) {
        EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u);
        EXPECT_LE(++ticks, 5) << "blow " << blow;
      }
      if (c.address == ATTACK_CHECK_HIT && blow > 0) {
        if (tested == 0) tested = c.regs[EAX];
        EXPECT_EQ(c.regs[EAX], tested) << "blow " << blow;  // the wait tests the blow's own descriptor
        if (blows[blow - 1].descriptor == 0)
          blows[blow - 1].descriptor = (c.regs[EAX] - DESCRIPTORS) / 0x20 + 1;  // stored +1
      }
      if (c.address == SCRIPT_RUN && mem_read8(DAMAGE_OFF) == 0) {
        EXPECT_EQ(after_blow, ATTACK_CHECK_HIT) << "blow " << blow;
      }
    }
  }
  uint32_t table_at_first_blow = 0;

  void expect_blows(const std::vector<Blow>& want) {
    ASSERT_EQ(blows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(blows[i].action, want[i].action);
      EXPECT_EQ(blows[i].descriptor, want[i].descriptor + 1);
      const uint32_t script = want[i].script == CURRENT ? blows[i - 1].script + 0x100 : script_address(0, want[i].script);
      EXPECT_EQ(blows[i].script, script);
    }
  }

  std::function<bool(int)> hits = [](int) { return false; };
  std::vector<uint32_t> presses;  // the code pressed in each blow's wait (0: none)
  std::vector<Blow> blows;
  std::vector<uint32_t> ending_scripts;
  uint32_t pending = 0, stamp = 1;
  int press_tick = 1;  // the tick of the wait on which the press comes
  int waited = 0;
};

TEST_F(AttackChainTest, EveryTransitionOfTheTable) {
  // A-5-B-5-A-6-C-5-A-6-C-6-D-5-B-6-D-6-C, then no press: ending 14h.
  presses = {5, 5, 6, 5, 6, 6, 5, 6, 6, 0};
  run_chain();
  expect_blows({{0x101, 0, 0x39}, {0x101, 1, CURRENT}, {0x101, 0, CURRENT}, {0x102, 2, 0x11}, {0x101, 0, 0x16},
                {0x102, 2, 0x11}, {0x102, 3, CURRENT}, {0x101, 1, 0x17}, {0x102, 3, 0x12}, {0x102, 2, CURRENT}});
  EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x14)});
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 2u);
  EXPECT_EQ(count_calls(SOUND_EFFECT_BY_KIND), 6);  // stages A and C
  EXPECT_EQ(count_calls(SOUND_RANDOM_3_FROM_5), 10);
  EXPECT_EQ(count_calls(FIGHTER_MOVE_0114), 1);
  // Stopped, and drawn in front of the opponent, before the first blow.
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
  ASSERT_EQ(count_calls(OBJECT_CHAIN_SET_PRIORITY), 2);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EDI], P1_OBJECT);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EAX], 0x50u);
  // Every blow remembers the entry it started with.
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x4C), ((stamp) << 16) | 6u);
}

TEST_F(AttackChainTest, EachStageEndsWithItsOwnScript) {
  struct Case {
    std::vector<uint32_t> presses;
    uint32_t last_press;  // what comes in the last blow's wait
    uint32_t ending;
    int press_tick = 1;
  } cases[] = {
      {{}, 0, 0x3A},      // A, no entry
      {{5}, 0, 0x3B},     // B
      {{6}, 0, 0x14},     // C
      {{6, 6}, 0, 0x15},  // D
      {{5, 6}, 0, 0x15},  // D after B
      {{}, 7, 0x3A},      // another code ends it although an entry came
      {{5}, 4, 0x3B},
      {{6}, 7, 0x14},
      {{6, 6}, 1, 0x15},
      {{5}, 7, 0x3B},     // 7 is no 6 in B's wait
      {{6, 6}, 7, 0x15},  // nor in D's
      {{5}, 0, 0x3B, 3},  // a late press: the next wait still has its five ticks
      {{6, 6}, 0, 0x15, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    start_over();
    presses = c.presses;
    presses.push_back(c.last_press);
    press_tick = c.press_tick;
    run_chain();
    EXPECT_EQ(blows.size(), c.presses.size() + 1);
    EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, c.ending)});
    // Each press comes on its tick of the wait; the last wait runs its five
    // ticks unless another code ends it.
    const int pressed = static_cast<int>(c.presses.size()) + (c.last_press != 0 ? 1 : 0);
    EXPECT_EQ(sleeps, pressed * c.press_tick + (c.last_press != 0 ? 0 : 5));
  }
}

TEST_F(AttackChainTest, APressWhileNotFacingEndsTheChain) {
  presses = {5, 5};
  on_sleep = [this](int) {
    if (pending == 0) return;
    mem_write32(P1_INPUT_HISTORY, (++stamp << 16) | pending);
    pending = 0;
    if (blows.size() == 2) harness_plant16(P1_OBJECT + 0x1C, 0x10);  // turned away in B's wait
  };
  run_chain();
  EXPECT_EQ(blows.size(), 2u);
  EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x3B)});
}

TEST_F(AttackChainTest, AHitIsNotTestedAgainAMissIsTestedEveryTickOfTheWait) {
  // No press: the wait runs its 5 ticks.
  presses = {0};
  hits = [](int) { return false; };
  run_chain();
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 1 + 5);
  EXPECT_EQ(sleeps, 5);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);

  start_over();
  hits = [](int n) { return n == 1; };
  run_chain();
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 1);
  EXPECT_EQ(sleeps, 5);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0xFFFFFFFFu);

  // A hit found during the wait does not stop the wait's tests: their answer
  // is not used.
  start_over();
  hits = [](int n) { return n == 3; };
  run_chain();
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 1 + 5);

  // A hit marks only its own blow: the next blow that misses is tested again
  // on every tick of its wait (A hits, B misses; A, then C hits, D misses).
  struct Case {
    std::vector<uint32_t> presses;
    int hit;     // the number of the hit test that hits
    int tests;
  } cases[] = {{{5, 0}, 1, 1 + 1 + 5}, {{6, 6, 0}, 3, 1 + 1 + 1 + 1 + 5},
               {{6, 0}, 0, 1 + 1 + 1 + 5}};  // C misses: tested on every tick of its wait
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tests);
    start_over();
    presses = c.presses;
    const int hit = c.hit;
    hits = [hit](int n) { return n == hit; };
    run_chain();
    EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), c.tests);
  }
}

TEST_F(AttackChainTest, AHitInEveryStageIsNotTestedAgainInItsWait) {
  // A-6-C-6-D-5-B, then no press: every blow hits in its own test.
  harness_plant8(KO_FLAG, 1);  // only the damage-off byte ends a blow at once
  presses = {6, 6, 5, 0};
  hits = [](int) { return true; };
  run_chain();
  expect_blows({{0x101, 0, 0x39}, {0x102, 2, 0x11}, {0x102, 3, CURRENT}, {0x101, 1, 0x17}});
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 4);
  EXPECT_EQ(sleeps, 1 + 1 + 1 + 5);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0xFFFFFFFFu);
  EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x3B)});
  // Chains that end in C or D: their blows' hits are marked the same.
  const std::pair<std::vector<uint32_t>, uint32_t> endings[] = {{{6, 0}, 0x14}, {{6, 6, 0}, 0x15}};
  for (const auto& [chain, ending] : endings) {
    SCOPED_TRACE(ending);
    start_over();
    presses = chain;
    run_chain();
    EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, ending)});
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0xFFFFFFFFu);
  }
}

TEST_F(AttackChainTest, DamageOffEndsEveryBlowAtOnce) {
  harness_plant8(DAMAGE_OFF, 1);
  presses = {5};
  run_chain();
  EXPECT_EQ(blows.size(), 1u);
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 0);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x3A)});
}

// The chain starts from a press of button 5 or 6, whose entry is already the
// newest: with no press after it, the first blow ends the chain.
TEST_F(AttackChainTest, TheStartingPressIsNoNewEntry) {
  for (uint32_t code : {5u, 6u}) {
    SCOPED_TRACE(code);
    start_over();
    harness_plant32(P1_INPUT_HISTORY, 0x00010000u | code);
    presses = {0};
    run_chain();
    EXPECT_EQ(blows.size(), 1u);
    EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x3A)});
    EXPECT_EQ(sleeps, 5);
  }
}

// The round decided (damage off) while a blow waits for the next press: the
// blow that press starts ends at once, in every stage.
TEST_F(AttackChainTest, DamageOffDuringAWaitEndsTheNextBlowAtOnce) {
  struct Case {
    std::vector<uint32_t> presses;
    uint32_t ending;
    int tests;
  } cases[] = {{{5}, 0x3B, 2}, {{6}, 0x14, 2}, {{6, 6}, 0x15, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    start_over();
    harness_plant8(DAMAGE_OFF, 0);
    presses = c.presses;
    const size_t last = c.presses.size();
    on_sleep = [this, last](int) {
      if (pending == 0 || ++waited < press_tick) return;
      mem_write32(P1_INPUT_HISTORY, (++stamp << 16) | pending);
      pending = 0;
      if (blows.size() == last) harness_plant8(DAMAGE_OFF, 1);
    };
    run_chain();
    EXPECT_EQ(blows.size(), last + 1);
    EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), c.tests);  // each earlier blow and its one waited tick
    EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, c.ending)});
  }
}

TEST_F(AttackChainTest, SecondSchemeTowardTriesAThrowAwayBlocks) {
  scheme2();
  // Toward (right of a fighter left of its opponent), the throw possible.
  hold(RIGHT);
  uint32_t limit = 0;
  stub(FIGHTER_CAN_THROW, [&] {
    limit = mem_read32(ENGINE_TEMP_50);
    set_eflags(materialize_eflags() | CF);
  });
  ASSERT_TRUE(run(FIGHTER_ATTACK_CHAIN, 0x0040AE51u));
  EXPECT_EQ(limit, 0x40u);
  EXPECT_EQ(count_calls(FIGHTER_MOVE_0114), 0);

  // Not possible: stage C with script 13h.
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  stub(FIGHTER_CAN_THROW, [] { set_eflags(materialize_eflags() & ~CF); });
  presses = {0};
  run_chain();
  expect_blows({{0x102, 2, 0x13}});
  EXPECT_EQ(ending_scripts, std::vector<uint32_t>{script_address(0, 0x14)});
  // Stopped for the attempt, then drawn in front of the opponent.
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
  ASSERT_EQ(count_calls(OBJECT_CHAIN_SET_PRIORITY), 2);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EDI], P1_OBJECT);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EAX], 0x50u);

  // Away: the standing block.
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  hold(LEFT);
  ASSERT_TRUE(run(FIGHTER_ATTACK_CHAIN, FIGHTER_BLOCK));
  EXPECT_EQ(count_calls(FIGHTER_CAN_THROW), 0);

  // The first scheme: toward or away with the button is the chain itself,
  // also with other bits of the flags word than 1000h (0800h, 2000h).
  for (uint16_t flags : {0x0001, 0x2801}) {
    for (uint32_t side : {RIGHT, LEFT}) {
      SCOPED_TRACE(testing::Message() << flags << " " << side);
      start_over();
      harness_plant16(P1_PROCESS + 0x54, flags);
      hold(side);
      presses = {0};
      run_chain();
      expect_blows({{0x101, 0, 0x39}});
      EXPECT_EQ(count_calls(FIGHTER_CAN_THROW), 0);
    }
  }
  // The second scheme holding neither way: the chain as well.
  start_over();
  scheme2();
  hold(0);
  presses = {0};
  run_chain();
  expect_blows({{0x101, 0, 0x39}});
  EXPECT_EQ(count_calls(FIGHTER_CAN_THROW), 0);
}

// ---- Airborne attacks -------------------------------------------------------------------

class AirTest : public MovesTest {
 protected:
  void SetUp() override {
    MovesTest::SetUp();
    stub(ATTACK_CHECK_HIT, [this] {
      checked_descriptor = g_cpu.regs[EAX];
      set_eflags((materialize_eflags() & ~1u) | (hit ? 1u : 0u));
    });
    // The script of the airborne attack 1Ch: `first_part` images, the 0 end mark, the rest.
    stub(SCRIPT_TICK, [] {
      if (mem_read32(mem_read32(SCRIPT_REG)) != 0) mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    });
    ebp_stub(OBJECT_FALL_LOOP, [this] {
      fall_action = mem_read16(P1_PROCESS + 0x40);
      fall_velocity = mem_read32(P1_OBJECT + 0x0C);
      fall_script = mem_read32(SCRIPT_REG);
      fall_check = mem_read32(ENGINE_TEMP_4C);
    });
    harness_plant32(ENGINE_TEMP_4C, 0x12345678u);  // the fall must be handed no per-tick check
    harness_plant32(P1_PROCESS + 0x44, 0xFFFFFFFFu);  // the budget's dword as an earlier move left it
    halt_at(SCRIPT_RUN, 0x0040ACBFu);
    harness_plant32(P1_OBJECT + 0x0C, 0xFFFF0000u);  // rising at 1 pixel per tick
    anchors[P1_OBJECT] = {100, 150};                 // on its ground line once falling
  }
  void script(int first_part) {
    const uint32_t at = script_address(0, 0x1C);
    for (int i = 0; i < first_part; ++i) harness_plant32(at + 4 * i, 0x1111u);
    harness_plant32(at + 4 * first_part, 0);
    harness_plant32(at + 4 * first_part + 4, 0x2222u);
  }
  bool hit = false;
  uint32_t checked_descriptor = 0;
  uint32_t fall_action = 0, fall_velocity = 0, fall_script = 0, fall_check = 0;
};

TEST_F(AirTest, LandingBeforeTheHitTestMeansNoTest) {
  script(8);  // -10000h + 3 * 6400h >= 0: falling on the third tick, the script still in its first part
  harness_plant32(P1_MOVE_TABLE, 0);
  ASSERT_TRUE(run(FIGHTER_MOVE_010E));
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  // Turned to the opponent with the kind's sound; stopped on landing.
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 1);
  EXPECT_EQ(count_calls(SOUND_EFFECT_BY_KIND), 1);
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 0);
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_TO_GROUND), 1);
  EXPECT_EQ(count_calls(OBJECT_FALL_LOOP), 0);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x304u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 6));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 3u);
}

// The anchor y is compared with the ground line as a signed value: a fighter
// above the top of the screen is still in the air. The ground line is a
// whole word: over a floor past row 255 the fighter is in the air until its
// anchor reaches that line.
TEST_F(AirTest, AnAnchorAboveTheScreenTopIsStillInTheAir) {
  struct Case {
    int32_t air_y;
    int16_t ground;
  } cases[] = {{-10, 150}, {260, 300}, {149, 150}};  // one pixel above the line is in the air too
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    calls.clear();
    sleeps = 0;
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant32(P1_OBJECT + 0x0C, 0xFFFF0000u);
    script(8);
    harness_plant16(P1_PROCESS + 0x42, static_cast<uint16_t>(c.ground));
    anchors[P1_OBJECT] = {100, c.air_y};
    on_sleep = [&](int n) {
      if (n == 5) anchors[P1_OBJECT] = {100, c.ground};
    };
    ASSERT_TRUE(run(FIGHTER_MOVE_010E));
    EXPECT_EQ(sleeps, 5);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_TO_GROUND), 1);
    EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 0);
  }
}

TEST_F(AirTest, AHitHangsEightTicksThenFallsWithTheSameVelocityAndStrongerGravity) {
  // Script 1Ch with its 0 end mark just below a 64K boundary.
  harness_plant32(SCRIPT_TABLES + 0x1C * 4, 0x0061FFF8u);
  harness_plant32(0x0061FFF8u, 0x1111u);
  harness_plant32(0x0061FFFCu, 0);
  hit = true;
  uint32_t velocity_in_pause = 1, x_in_pause = 0;
  harness_plant32(P1_OBJECT + 0x10, 0x00643333u);  // x with a fraction from a diagonal jump
  on_sleep = [&](int n) {
    if (n == 2) velocity_in_pause = mem_read32(P1_OBJECT + 0x0C);
    if (n == 2) x_in_pause = mem_read32(P1_OBJECT + 0x10);
  };
  ASSERT_TRUE(run(FIGHTER_MOVE_010E));
  EXPECT_EQ(checked_descriptor, DESCRIPTORS + 0x0B * 0x20);
  EXPECT_EQ(sleep_ticks(), (std::vector<uint32_t>{1, 8}));
  EXPECT_EQ(velocity_in_pause, 0u);
  EXPECT_EQ(x_in_pause, 0x00643333u);  // only the y velocity stops
  // Hit on the first tick: -10000h + 6400h is not added before the test.
  EXPECT_EQ(fall_velocity, 0xFFFF0000u);
  EXPECT_EQ(fall_action, 0x609u);
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  ASSERT_NE(fall, nullptr);
  EXPECT_EQ(fall->regs[EBX], 0u);
  EXPECT_EQ(fall->regs[EAX], 3u);
  EXPECT_EQ(fall_script, 0x00620000u);  // the script goes on past its 0 end mark
  EXPECT_EQ(fall_check, 0u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0xAF00u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x304u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 6));
}

TEST_F(AirTest, ABudgetSpentFallsWithTheAttacksGravity) {
  // Rising fast: 16 hit tests (the budget of 010Eh) all miss in the air.
  script(1);
  harness_plant32(P1_OBJECT + 0x0C, 0xFFF00000u);
  harness_plant16(P1_PROCESS + 0x42, 300);  // the budget counts alone, beside a floor past row 255
  anchors[P1_OBJECT] = {100, 300};
  ASSERT_TRUE(run(FIGHTER_MOVE_010E));
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 0x10);
  // Gravity added after each of the first 15 tests; the 16th ends the budget.
  EXPECT_EQ(fall_velocity, 0xFFF00000u + 15 * 0x6400u);
  ASSERT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 3u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0u);
  EXPECT_EQ(fall_script, script_address(0, 0x1C) + 8);  // the script goes on past its 0 end mark
  EXPECT_EQ(fall_check, 0u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
  EXPECT_EQ(fall_action, 0x10Eu);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x304u);
}

TEST_F(AirTest, Move118IsTheAirborneAttackWithItsOwnScriptDescriptorAndBudget) {
  constexpr uint32_t FIGHTER_MOVE_0118 = 0x0040AC6Du;
  // Script 27h: two images, the second with a zero low word, then the 0 end
  // mark just below a 64K boundary.
  const uint32_t at = 0x0061FFF4u;
  harness_plant32(SCRIPT_TABLES + 0x27 * 4, at);
  harness_plant32(at, 0x1111u);
  harness_plant32(at + 4, 0x00010000u);
  harness_plant32(at + 8, 0);
  harness_plant32(at + 12, 0x2222u);
  harness_plant32(P1_OBJECT + 0x0C, 0xFFF00000u);  // rising fast: every test in the air
  harness_plant32(ENGINE_TEMP_40, 0x12340099u);
  harness_plant32(P1_MOVE_TABLE, 0);
  halt_at(SCRIPT_RUN, 0x0040AC7Eu);
  ASSERT_TRUE(run(FIGHTER_MOVE_0118));
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  EXPECT_EQ(fall_script, at + 12);  // script 27h, on past its 0 end mark
  EXPECT_EQ(count_calls(ATTACK_CHECK_HIT), 8);
  EXPECT_EQ(sleeps, 1 + 8);  // the second image's tick, then one per test
  EXPECT_EQ(checked_descriptor, DESCRIPTORS + 0x0A * 0x20);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 3u);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 3u);
  EXPECT_EQ(count_calls(SOUND_EFFECT_BY_KIND), 1);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 0);
  EXPECT_EQ(fall_action, 0x118u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x304u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 6));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
}

// ---- Close attacks --------------------------------------------------------------------------

TEST_F(MovesTest, CloseAttacksTakeOverAt51PixelsFromAGroundedOpponent) {
  constexpr uint32_t CALLER = 0x00390E00u;
  stub(CALLER);
  struct Case {
    uint32_t move, action, script, descriptor, delay;
  } moves[] = {{FIGHTER_MOVE_0114, 0x114, 0x1D, 0x0D, 4}, {FIGHTER_MOVE_010F, 0x10F, 0x24, 0x0E, 3}};
  for (const Case& m : moves) {
    for (int distance : {51, 52, -51}) {
      for (bool airborne : {false, true}) {
        SCOPED_TRACE(std::to_string(m.action) + " " + std::to_string(distance) + " " + std::to_string(airborne));
        calls.clear();
        use_process(P1_PROCESS, P1_OBJECT);
        anchors[P2_OBJECT] = {100 + distance, 150};
        harness_plant32(P2_OBJECT + 0x0C, airborne ? 0x100u : 0u);
        answer_cf(FIGHTER_PREPARE_AND_PLAY, false);
        harness_plant32(SCRIPT_REG, script_address(0, 6));  // the last script played
        harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);            // a blow's hit mark
        halt_at(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040ADF7u);
        halt_at(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040AFA5u);
        const uint32_t esp = harness_reg(ESP);
        guest_push32(CALLER);
        const bool applies = distance != 52 && !airborne;
        ASSERT_TRUE(run(m.move, applies ? FIGHTER_HALT : CALLER));
        EXPECT_EQ(harness_reg(ESP), esp);  // dropped, or taken by the return
        EXPECT_EQ(count_calls(FIGHTER_PREPARE_AND_PLAY), applies ? 1 : 0);
        if (!applies) continue;
        const Call* move = last_call(FIGHTER_PREPARE_AND_PLAY);
        EXPECT_EQ(move->regs[EBX], m.action);
        EXPECT_EQ(move->regs[EAX], m.delay);
        EXPECT_EQ(mem_read32(SCRIPT_REG), m.script);
        EXPECT_EQ(mem_read32(AUX_REG_58), 1u);
        EXPECT_EQ(mem_read32(AUX_REG_5C), m.descriptor);
        EXPECT_TRUE(sleep_ticks().empty());  // a miss does not wait
      }
    }
  }
}

TEST_F(MovesTest, CloseAttackHitsWaitOr010FFollowsAnAirborneOpponent) {
  anchors[P2_OBJECT] = {130, 150};
  answer_cf(FIGHTER_PREPARE_AND_PLAY, true);
  halt_at(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040ADF7u);
  guest_push32(0x00390E00u);
  ASSERT_TRUE(run(FIGHTER_MOVE_0114));
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{0x12});
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT_ACTION0)->regs[EAX], 4u);

  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  halt_at(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040AFA5u);
  guest_push32(0x00390E00u);
  ASSERT_TRUE(run(FIGHTER_MOVE_010F));
  EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{0x14});
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT_ACTION0)->regs[EAX], 6u);

  // Launched by the hit: the follow-up of unit 23 carries the move on.
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);
  answer_cf(FIGHTER_PREPARE_AND_PLAY, true);
  ebp_stub(FIGHTER_PREPARE_AND_PLAY, [] {
    mem_write32(P2_OBJECT + 0x0C, 0xFFFF0000u);
    set_eflags(materialize_eflags() | CF);
  });
  guest_push32(0x00390E00u);
  ASSERT_TRUE(run(FIGHTER_MOVE_010F, CLOSE_ATTACK_FOLLOWUP));
  EXPECT_TRUE(sleep_ticks().empty());
  EXPECT_EQ(mem_read32(harness_reg(EBP)), 0x0040AFA5u);  // the loop head waits on the EBP stack
}

// ---- Throws ----------------------------------------------------------------------------------

class CanThrowTest : public MovesTest {
 protected:
  bool stubs_can_throw() const override { return false; }
};

TEST_F(CanThrowTest, EveryConditionAndTheDistanceLimit) {
  harness_plant16(P2_PROCESS + 0x54, 0x0001);  // a player's opponent: its input counts
  struct Case {
    const char* what;
    std::function<void()> change;
    bool pass;
  } cases[] = {
      {"baseline", [] {}, true},
      {"kind 7", [] { harness_plant32(P2_OBJECT + 0x48, 7); }, false},
      {"kind 8", [] { harness_plant32(P2_OBJECT + 0x48, 8); }, false},
      {"kind 6", [] { harness_plant32(P2_OBJECT + 0x48, 6); }, true},
      {"held", [] { harness_plant16(P2_OBJECT + 0x1C, 0x2000); }, false},
      {"other flags", [] { harness_plant16(P2_OBJECT + 0x1C, 0x0003); }, true},
      {"in a special move", [] { harness_plant16(P2_OBJECT + 0x1C, 0x1000); }, true},
      {"screen position flag", [] { harness_plant16(P2_OBJECT + 0x1C, 0x4000); }, true},
      {"airborne", [] { harness_plant32(P2_OBJECT + 0x0C, 0xFFFF0000u); }, false},
      {"limit + 1", [this] { anchors[P2_OBJECT].first = 100 + 0x41; }, false},
      {"negative limit", [this] {  // compared unsigned: no distance is above it
         anchors[P2_OBJECT].first = 100 + 0x41;
         harness_plant32(ENGINE_TEMP_50, 0xFFFFFFF0u);
       }, true},
      {"not facing", [] { harness_plant16(P1_OBJECT + 0x1C, 0x10); }, false},
      {"landing", [] { harness_plant16(P2_PROCESS + 0x40, 0x304); }, false},
      {"other action", [] { harness_plant16(P2_PROCESS + 0x40, 0x303); }, true},
      {"holding away", [] { hold(0, LEFT); }, false},
      {"holding toward", [] { hold(0, RIGHT); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness_plant32(P2_OBJECT + 0x48, 0);
    harness_plant16(P2_OBJECT + 0x1C, 0);
    harness_plant16(P1_OBJECT + 0x1C, 0);
    harness_plant32(P2_OBJECT + 0x0C, 0);
    harness_plant16(P2_PROCESS + 0x40, 0);
    anchors[P2_OBJECT] = {100 + 0x40, 150};  // exactly at the limit
    hold(0, 0);
    harness_plant32(ENGINE_TEMP_50, 0x40);
    use_process(P1_PROCESS, P1_OBJECT);
    c.change();
    ASSERT_TRUE(call(FIGHTER_CAN_THROW));
    EXPECT_EQ(carry(), c.pass);
    EXPECT_EQ(harness_reg(ESI), P1_PROCESS);
    EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  }
  // The escape asks the opponent's side of the opponent's own object.
  ASSERT_NE(last_call(OBJECT_LEFT_OF_OPPONENT), nullptr);
  EXPECT_EQ(last_call(OBJECT_LEFT_OF_OPPONENT)->regs[EDI], P2_OBJECT);
}

TEST_F(MovesTest, ThrowMovesBothFightersAndLetsTheOpponentGoOn) {
  constexpr uint32_t PAIR_STOP = 0x00630000u;
  harness_plant32(P2_OBJECT + 0x48, 3);
  stub(MARK_OPPONENT_AND_RESTART, [] { g_cpu.regs[EAX] = mem_read32(g_cpu.regs[ESI] + 0x30); });
  uint32_t select_kind = 0, select_number = 0;
  stub(SCRIPT_SELECT_SECOND, [&] {
    select_kind = mem_read32(g_cpu.regs[EDI] + 0x48);
    select_number = mem_read32(AUX_REG_5C);
    mem_write32(AUX_REG_5C, script_address(select_kind, select_number));
  });
  uint32_t pair_second = 0, pair_script = 0;
  ebp_stub(SCRIPT_RUN_PAIR, [&] {
    pair_second = mem_read32(AUX_REG_58);
    pair_script = mem_read32(AUX_REG_5C);
    mem_write32(AUX_REG_5C, PAIR_STOP);
  });
  std::vector<uint32_t> run_scripts;
  ebp_stub(SCRIPT_RUN, [&run_scripts] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
  for (uint32_t kind : {6u, 2u}) {
    SCOPED_TRACE(kind);
    calls.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    harness_plant32(P1_OBJECT + 0x48, kind);
    harness_plant32(P2_PROCESS + 0x0C, 0xFFFFFFFFu);
    harness_plant32(P2_PROCESS + 0x14, 0);
    // The opponent's flags: 2000h comes on top of whatever it had.
    const uint16_t flags = kind == 6 ? 0x1000 : 0x0010;
    harness_plant16(P2_OBJECT + 0x1C, flags);
    run_scripts.clear();
    if (kind == 6) halt_at(SCRIPT_RUN, 0x0040AE5Du);
    ASSERT_TRUE(run(FIGHTER_THROW));
    // The thrower stops, faces and resets the opponent's action before the grab.
    EXPECT_EQ(sequence({FIGHTER_STOP_AND_FACE, OPPONENT_RESET_ACTION, MARK_OPPONENT_AND_RESTART}),
              (std::vector<uint32_t>{FIGHTER_STOP_AND_FACE, OPPONENT_RESET_ACTION, MARK_OPPONENT_AND_RESTART}));
    ASSERT_FALSE(run_scripts.empty());
    EXPECT_EQ(run_scripts[0], script_address(kind, 0x1E));  // the thrower's own script 1Eh
    EXPECT_EQ(mem_read16(P2_OBJECT + 0x1C), flags | 0x2000u);
    EXPECT_EQ(last_call(MARK_OPPONENT_AND_RESTART)->regs[EDX], THROWN_OPPONENT_RESTART);
    EXPECT_EQ(mem_read32(P2_PROCESS + 0x0C), 0x507u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x507u);
    EXPECT_EQ(select_kind, 3u);
    EXPECT_EQ(select_number, kind + 0x46);
    EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), kind);
    EXPECT_EQ(pair_second, P2_OBJECT);
    EXPECT_EQ(pair_script, script_address(3, kind + 0x46));
    EXPECT_EQ(last_call(SCRIPT_RUN_PAIR)->regs[EAX], 4u);
    EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EDI], P2_OBJECT);
    EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P1_OBJECT);
    EXPECT_EQ(last_call(OBJECT_CHAIN_FLIP)->regs[EDI], P2_OBJECT);
    EXPECT_EQ(mem_read32(P2_PROCESS + 0x14), PAIR_STOP);
    const Call* restart = last_call(PROCESS_RESTART);
    EXPECT_EQ(restart->regs[EAX], P2_PROCESS);
    EXPECT_EQ(restart->regs[EDX], THROWN_OPPONENT_CONTINUE);
    std::vector<uint32_t> runs, sounds;
    for (const Call& c : calls) {
      if (c.address == SCRIPT_RUN) runs.push_back(c.regs[EAX]);
      if (c.address == KIND_JUMP_50EEC0) sounds.push_back(c.regs[EAX]);
    }
    // The grab's sound after the first script, the throw's after the pair.
    EXPECT_EQ(sounds, (std::vector<uint32_t>{0x00702B2Bu, 0x00712C2Cu}));
    if (kind == 6) {
      EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{0x18});
      EXPECT_EQ(runs, (std::vector<uint32_t>{6, 4, 4}));
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(6, 0x20));
    } else {
      EXPECT_EQ(sleep_ticks(), std::vector<uint32_t>{0x14});
      EXPECT_EQ(runs, (std::vector<uint32_t>{6, 4}));
    }
  }
}

}  // namespace
}  // namespace fighter
