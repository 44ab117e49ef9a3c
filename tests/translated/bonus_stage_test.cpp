// The strength bonus stage of unit 11: the stage's set-up, countdown and
// outcome, the figures' charging and strike, the meters and the target
// markers with the block fragments.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t BONUS_RESULT = 0x0054446Cu, BONUS_LEVEL_P1 = 0x0054446Du, BONUS_LEVEL_P2 = 0x0054446Eu;
constexpr uint32_t LIST_D = 0x005563C8u, RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t TARGET_HEIGHTS = 0x0050B426u, COUNTDOWN_IMAGES = 0x0050BA04u;

constexpr uint32_t BONUS_FIGHTER_P1 = 0x0041032Du, BONUS_FIGHTER_P2 = 0x0041033Cu,
                   BONUS_FIGHTER_STRIKE = 0x004103B3u, CHARGING_RESUME = 0x00410387u;
constexpr uint32_t METER_DRAIN_PROCESS = 0x00410568u, METER_DRAIN = 0x004105A2u, METER_RAISE_P1 = 0x004105DCu,
                   METER_RAISE_P2 = 0x004105F0u, METER_STRIKE_P1 = 0x0041063Cu, METER_STRIKE_P2 = 0x00410677u;
constexpr uint32_t TARGET_MARKER_P1 = 0x004106CEu, TARGET_MARKER_P2 = 0x004106F1u,
                   BONUS_FRAGMENTS_BURST = 0x004107F1u, FRAGMENT_HIGH = 0x0041084Du, FRAGMENT_ARC = 0x00410870u,
                   FRAGMENT_FLY = 0x004108C6u, CHARGE_SOUND_A = 0x004109AAu, CHARGE_SOUND_B = 0x004109B6u;

constexpr uint32_t BANK_42_ADDRESS = 0x00401DFCu, START_SCENE = 0x00404D2Du, CULL_OFFSCREEN_SPRITES = 0x00404615u,
                   CALL_ON_EBP_STACK = 0x00405510u, LOAD_DESCRIPTOR24 = 0x00406698u,
                   PICK_OPPONENT_AND_START_ROUND = 0x0040BDD5u, DISPLAY_LISTS_STOP = 0x00411023u,
                   OBJECT_OUTSIDE_WINDOW = 0x004111B8u, DISPLAY_LIST_INSERT_B = 0x00411330u,
                   OBJECT_SET_IMAGE = 0x00411393u, KIND_JUMP_50EEC0 = 0x00418890u,
                   START_FADE_PROCESS_4275F2 = 0x0041916Bu, OBJECT_CREATE_50F1BC = 0x004191EEu,
                   OBJECT_SET_XY = 0x0041920Au, OBJECT_CHAIN_CREATE = 0x0041931Eu,
                   DISPLAY_INSERT_CHAIN_B = 0x00419378u, SCRIPT_STEP = 0x004194E1u,
                   OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u, OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu,
                   OBJECT_CHAIN_SET_FLAG_4000 = 0x00419730u, OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du,
                   IMAGE_SCRIPT_TICK = 0x00419AB0u, ANIMATED_CHAIN_ADD = 0x00419BFDu, DISPLAY_RESET = 0x00419C44u,
                   DISPLAY_INSERT_B = 0x00419D28u, RESET_ROUND_PROCESSES = 0x00419D04u,
                   KILL_TRANSIENT_PROCESSES = 0x00419D0Eu, OBJECT_CREATE_FROM_DESC = 0x00419E3Cu,
                   OBJECT_CREATE_FROM_DESC_SHOWN = 0x00419EF6u, OBJECT_LIST_FREE = 0x00419F43u,
                   OBJECT_DELETE_B = 0x00419F70u, OBJECT_SET_PALETTE = 0x0041A09Bu, PALETTE_ACQUIRE = 0x0041D866u,
                   RANDOM_PLUS_MINUS = 0x00427345u, SPRITE_SET_MIRRORED = 0x0042737Bu;

constexpr uint32_t OBJECTS = 0x00620000u;  // objects handed out by the makers, 80h apart
constexpr uint32_t METER = 0x0061F000u;

// The meter's drain and raise as the processor does them, from y and h.
void host_drain(int16_t y_in, int16_t h_in, uint16_t& y_out, uint16_t& h_out) {
  uint32_t y = static_cast<uint32_t>(static_cast<int32_t>(y_in));
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(h_in));
#if defined(__x86_64__) || defined(__i386__)
  uint32_t step;
  __asm__(
      "movl %1, %2\n\t"
      "sarl $5, %2\n\t"
      "jnz 1f\n\t"
      "movl $1, %2\n"
      "1:\n\t"
      "cmpl $4, %2\n\t"
      "jbe 2f\n\t"
      "movl $4, %2\n"
      "2:\n\t"
      "subl %2, %1\n\t"
      "addl %2, %0\n\t"
      "cmpl $2, %1\n\t"
      "ja 3f\n\t"
      "movl $155, %0\n\t"
      "movl $2, %1\n"
      "3:\n\t"
      : "+r"(y), "+r"(h), "=&r"(step)
      :
      : "cc");
#endif
  y_out = static_cast<uint16_t>(y);
  h_out = static_cast<uint16_t>(h);
}

void host_raise(int16_t y_in, int16_t h_in, uint16_t& y_out, uint16_t& h_out) {
  uint32_t y = static_cast<uint32_t>(static_cast<int32_t>(y_in));
  uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(h_in));
#if defined(__x86_64__) || defined(__i386__)
  __asm__(
      "subl $10, %0\n\t"
      "addl $10, %1\n\t"
      "cmpl $125, %1\n\t"
      "jbe 1f\n\t"
      "movl $32, %0\n\t"
      "movl $125, %1\n"
      "1:\n\t"
      : "+r"(y), "+r"(h)
      :
      : "cc");
#endif
  y_out = static_cast<uint16_t>(y);
  h_out = static_cast<uint16_t>(h);
}

class BonusStageTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {BANK_42_ADDRESS, RESET_ROUND_PROCESSES, START_SCENE, CULL_OFFSCREEN_SPRITES,
                       OBJECT_CHAIN_SET_ANCHOR_Y, OBJECT_CHAIN_SET_ANCHOR_X, OBJECT_CHAIN_SET_FLAG_4000,
                       OBJECT_SET_PALETTE, ANIMATED_CHAIN_ADD, DISPLAY_INSERT_CHAIN_B, DISPLAY_INSERT_B,
                       DISPLAY_LISTS_STOP, KILL_TRANSIENT_PROCESSES, DISPLAY_RESET, START_FADE_PROCESS_4275F2,
                       SCRIPT_STEP, KIND_JUMP_50EEC0, OBJECT_LIST_FREE, DISPLAY_LIST_INSERT_B,
                       IMAGE_SCRIPT_TICK, OBJECT_DELETE_B, PALETTE_ACQUIRE})
      stub(a);
    // The descriptor's routine (+10h), which call_on_ebp_stack runs next.
    stub(LOAD_DESCRIPTOR24, [r] { r[EBX] = mem_read32(r[EDI] + 0x10); });
    for (uint32_t a : {CALL_ON_EBP_STACK, OBJECT_FALL_LOOP_IMAGES}) ebp_stub(a);
    end_at(PICK_OPPONENT_AND_START_ROUND);
    for (uint32_t a : {OBJECT_CREATE_50F1BC, OBJECT_CHAIN_CREATE, OBJECT_CREATE_FROM_DESC_SHOWN,
                       OBJECT_CREATE_FROM_DESC})
      stub(a, [this, r] {
        r[EDI] = OBJECTS + 0x80u * made++;
        mem_write32(r[EDI] + 4, 0);
      });
    stub(OBJECT_SET_XY, [r] {
      mem_write16(r[EDI] + 0x12, r[EDX] & 0xFFFFu);
      mem_write16(r[EDI] + 0x16, r[EDX] >> 16);
    });
    stub(OBJECT_SET_IMAGE, [r] { mem_write32(r[EDI] + 0x2C, r[EBX]); });
    stub(SPRITE_SET_MIRRORED, [r] { mem_write16(r[EDI] + 0x1C, mem_read16(r[EDI] + 0x1C) | 0x10u); });
    stub(RANDOM_PLUS_MINUS, [r] { r[EAX] = 0xFFFFFF00u; });
    stub(OBJECT_OUTSIDE_WINDOW, [this, r] { r[EDX] = ++window_tests >= 3 ? 1u : 0u; });
    stub(SOUND_EFFECT_PLAYER, [this, r] { sound_ids.push_back(mem_read16(r[ESI] + 4)); });
    for (uint32_t level = 0; level < 5; ++level) harness_plant8(TARGET_HEIGHTS + level, 40 + 10 * level);
  }
  // Ends the run at the n-th sleep.
  void halt_at_sleep(int n) {
    on_sleep = [n](int k) {
      if (k == n) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
    };
  }
  // A meter of the given height; the words after y and the height are
  // non-zero, so a store wider than a word shows.
  static void meter(uint32_t address, int16_t height) {
    harness_plant16(address + 0x16, static_cast<uint16_t>(157 - height));
    harness_plant16(address + 0x18, NEIGHBOUR);
    harness_plant16(address + 0x26, static_cast<uint16_t>(height));
    harness_plant16(address + 0x28, NEIGHBOUR);
  }
  static bool neighbours_kept(uint32_t address) {
    return mem_read16(address + 0x18) == NEIGHBOUR && mem_read16(address + 0x28) == NEIGHBOUR;
  }
  static constexpr uint16_t NEIGHBOUR = 0x5AA5;

  uint32_t made = 0;
  int window_tests = 0;
  std::vector<uint32_t> sound_ids;
};

TEST_F(BonusStageTest, DrainAndRaiseMatchTheProcessorOverEveryHeight) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P1_RECORD + 0x28, 0);
  harness_plant32(P1_RECORD + 0x40, METER);
  use_process(FLOW_PROCESS, METER);
  for (uint32_t h = 0; h < 0x10000u; ++h) {
    const auto height = static_cast<int16_t>(h);
    const auto y = static_cast<int16_t>(157 - height);
    uint16_t y_expected, h_expected;
    host_drain(y, height, y_expected, h_expected);
    meter(METER, height);
    use_process(FLOW_PROCESS, METER);  // the previous raise ended its process
    ASSERT_TRUE(call(METER_DRAIN));
    ASSERT_EQ(mem_read16(METER + 0x16), y_expected) << h;
    ASSERT_EQ(mem_read16(METER + 0x26), h_expected) << h;
    ASSERT_TRUE(neighbours_kept(METER)) << h;
    host_raise(y, height, y_expected, h_expected);
    meter(METER, height);
    ASSERT_TRUE(run(METER_RAISE_P1));
    ASSERT_EQ(mem_read16(METER + 0x16), y_expected) << h;
    ASSERT_EQ(mem_read16(METER + 0x26), h_expected) << h;
    ASSERT_TRUE(neighbours_kept(METER)) << h;
  }
  // The named cases.
  meter(METER, 120);
  use_process(FLOW_PROCESS, METER);
  ASSERT_TRUE(run(METER_RAISE_P1));
  EXPECT_EQ(mem_read16(METER + 0x16), 32);
  EXPECT_EQ(mem_read16(METER + 0x26), 125);
  meter(METER, 3);
  harness_set_reg(EDI, METER);  // the raise ended its process
  ASSERT_TRUE(call(METER_DRAIN));
  EXPECT_EQ(mem_read16(METER + 0x16), 155);
  EXPECT_EQ(mem_read16(METER + 0x26), 2);
}

TEST_F(BonusStageTest, PressesActOnlyWhileTheDoneFlagIsClear) {
  constexpr uint32_t METER2 = METER + 0x80;
  // Each player's first strike, the other player in the game and not done:
  // the strike sound 51h from the striking player's table (the process id
  // word becomes the player number), that player's done flag set, and that
  // player's figure restarted at its strike.
  struct Strike {
    uint32_t entry, record, other, figure;
    uint32_t player;
  };
  for (const Strike s : {Strike{METER_STRIKE_P1, P1_RECORD, P2_RECORD, 0x00605100u, 1},
                         Strike{METER_STRIKE_P2, P2_RECORD, P1_RECORD, 0x00605000u, 2}}) {
    SCOPED_TRACE(s.player);
    for (uint32_t record : {P1_RECORD, P2_RECORD}) {
      harness_plant32(record, 1);
      harness_plant32(record + 0x28, 0);
      harness_plant32(record + 0x0C, record == s.record ? s.figure : 0x00605200u);
    }
    harness_plant32(P1_RECORD + 0x40, METER);
    harness_plant32(P2_RECORD + 0x40, METER2);
    harness_plant16(FLOW_PROCESS + 4, 0x2077);
    meter(METER, 50);
    meter(METER2, 50);
    calls.clear();
    sound_ids.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(s.entry));
    EXPECT_EQ(sound_ids, (std::vector<uint32_t>{s.player}));
    EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{0x51}));
    EXPECT_EQ(mem_read32(s.record + 0x28), 1u);
    EXPECT_EQ(mem_read32(s.other + 0x28), 0u);
    ASSERT_EQ(calls_of(PROCESS_RESTART).size(), 1u);
    EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], s.figure);
    EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EDX], BONUS_FIGHTER_STRIKE);
    EXPECT_EQ(calls.back().address, PROCESS_EXIT);
    EXPECT_EQ(mem_read16(METER + 0x26), 50);
    EXPECT_EQ(mem_read16(METER2 + 0x26), 50);
  }
  // A second strike, a raise and the drain leave the meter alone.
  calls.clear();
  harness_plant32(P1_RECORD + 0x28, 1);
  use_process(FLOW_PROCESS, FLOW_OBJECT);  // each run ends in process_exit or a sleep: the scheduler starts the next
  ASSERT_TRUE(run(METER_STRIKE_P2));
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(METER_RAISE_P2));
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(METER_STRIKE_P1));
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(METER_RAISE_P1));
  halt_at_sleep(1);
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(METER_DRAIN_PROCESS));
  EXPECT_EQ(mem_read16(METER + 0x26), 50);
  EXPECT_EQ(mem_read16(METER2 + 0x26), 50);
  EXPECT_EQ(count(PROCESS_RESTART) + count(SOUND_EFFECT_PLAYER), 0);
  // Two ticks of the drain, one tick's sleep each: only the meters whose
  // done flag is clear drain, once a tick (50 by 1 a tick, 100 by 3).
  harness_plant32(P1_RECORD + 0x40, METER);
  for (const auto& [player1_done, player2_done] :
       {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
    SCOPED_TRACE(testing::Message() << player1_done << player2_done);
    harness_plant32(P1_RECORD + 0x28, player1_done ? 1 : 0);
    harness_plant32(P2_RECORD + 0x28, player2_done ? 1 : 0);
    meter(METER, 50);
    meter(METER2, 100);
    sleeps.clear();
    halt_at_sleep(2);
    ASSERT_TRUE(run(METER_DRAIN_PROCESS));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(mem_read16(METER + 0x26), player1_done ? 50 : 48);
    EXPECT_EQ(mem_read16(METER + 0x16), player1_done ? 107 : 109);
    EXPECT_EQ(mem_read16(METER2 + 0x26), player2_done ? 100 : 94);
    EXPECT_EQ(mem_read16(METER2 + 0x16), player2_done ? 57 : 63);
    EXPECT_TRUE(neighbours_kept(METER));
    EXPECT_TRUE(neighbours_kept(METER2));
  }
  // Player 1 not in the game: no strike, no raise.
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P1_RECORD + 0x28, 0);
  harness_plant32(P1_RECORD + 0x40, METER);
  meter(METER, 50);
  ASSERT_TRUE(run(METER_STRIKE_P1));
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(METER_RAISE_P1));
  EXPECT_EQ(mem_read32(P1_RECORD + 0x28), 0u);
  EXPECT_EQ(mem_read16(METER + 0x26), 50);
  // Player 2 in the game with its done flag clear (player 1 out and done):
  // player 2's raise lifts player 2's meter by 10, to at most 125 with y 32,
  // and leaves player 1's meter alone.
  harness_plant32(P1_RECORD + 0x28, 1);
  harness_plant32(P2_RECORD + 0x28, 0);
  struct Raise {
    int16_t height;
    uint16_t y_after, height_after;
  };
  for (const Raise r : {Raise{50, 97, 60}, Raise{120, 32, 125}}) {
    SCOPED_TRACE(r.height);
    meter(METER, 40);
    meter(METER2, r.height);
    calls.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);  // the previous run ended in process_exit
    ASSERT_TRUE(run(METER_RAISE_P2));
    EXPECT_EQ(mem_read16(METER2 + 0x16), r.y_after);
    EXPECT_EQ(mem_read16(METER2 + 0x26), r.height_after);
    EXPECT_TRUE(neighbours_kept(METER2));
    EXPECT_EQ(mem_read16(METER + 0x16), 117);
    EXPECT_EQ(mem_read16(METER + 0x26), 40);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().address, PROCESS_EXIT);
  }
  // Each player's presses and drain read that player's own flags only: the
  // other player out of the game and done, the countdown dword just before
  // the own done flag with its top byte set. A player out of the game and
  // not done cannot strike.
  struct Own {
    uint32_t record, other, meter, strike, raise;
  };
  for (const Own o : {Own{P1_RECORD, P2_RECORD, METER, METER_STRIKE_P1, METER_RAISE_P1},
                      Own{P2_RECORD, P1_RECORD, METER2, METER_STRIKE_P2, METER_RAISE_P2}}) {
    SCOPED_TRACE(o.record == P1_RECORD ? "player 1" : "player 2");
    harness_plant32(o.record, 1);
    harness_plant32(o.record + 0x24, 0xFF000000u);
    harness_plant32(o.record + 0x28, 0);
    harness_plant32(o.other, 0);
    harness_plant32(o.other + 0x24, 0);
    harness_plant32(o.other + 0x28, 1);
    harness_plant32(P1_RECORD + 0x40, METER);
    harness_plant32(P2_RECORD + 0x40, METER2);
    meter(METER, 50);
    meter(METER2, 50);
    sleeps.clear();
    halt_at_sleep(1);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(METER_DRAIN_PROCESS));
    EXPECT_EQ(mem_read16(o.meter + 0x26), 49);
    EXPECT_EQ(mem_read16((o.meter == METER ? METER2 : METER) + 0x26), 50);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(o.raise));
    EXPECT_EQ(mem_read16(o.meter + 0x26), 59);
    calls.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(o.strike));
    EXPECT_EQ(mem_read32(o.record + 0x28), 1u);
    EXPECT_EQ(count(PROCESS_RESTART), 1);
    // Out of the game, not done: no strike.
    harness_plant32(o.record, 0);
    harness_plant32(o.record + 0x28, 0);
    harness_plant32(o.other, 1);
    harness_plant32(o.other + 0x28, 0);
    calls.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(o.strike));
    EXPECT_EQ(mem_read32(o.record + 0x28), 0u);
    EXPECT_EQ(count(PROCESS_RESTART), 0);
  }
}

TEST_F(BonusStageTest, ChargingRunsFasterTheFullerTheMeter) {
  constexpr uint32_t CHARGE_SCRIPTS = 0x0050B42Cu;
  harness_plant8(BONUS_LEVEL_P2, 3);
  harness_plant8(0x0054446Fu, 5);  // bonus_countdown, after player 2's level
  harness_plant32(P2_RECORD + 0x10, 4);
  harness_plant32(CHARGE_SCRIPTS + 16, 0x00515000u);
  harness_plant32(FLOW_PROCESS + 0x40, 0xAAAAAAAAu);  // left by the record's last process
  harness_plant32(FLOW_OBJECT + 0x48, 0x00AA0000u);
  harness_plant32(FLOW_PROCESS + 0x30, METER);
  const std::vector<int16_t> heights = {2, 125, 78, 77, 30, 100, 2};
  std::vector<uint32_t> delays;
  meter(METER, heights[0]);
  on_sleep = [&](int k) {
    if (k > 1) delays.push_back(mem_read16(FLOW_PROCESS + 0x3C));
    if (k == static_cast<int>(heights.size()) + 1) {
      mem_write32(g_cpu.regs[ESP], FLOW_HALT);
      return;
    }
    meter(METER, heights[k - 1]);
  };
  ASSERT_TRUE(run(BONUS_FIGHTER_P2));
  EXPECT_EQ(delays, (std::vector<uint32_t>{9, 4, 4, 5, 7, 4, 9}));
  EXPECT_EQ(sleeps, std::vector<uint32_t>(heights.size() + 1, 1u));  // one script tick a tick
  for (const Call& c : calls_of(PROCESS_SLEEP)) EXPECT_EQ(c.return_eip, CHARGING_RESUME);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), 3);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x42), 70);
  EXPECT_EQ(mem_read32(FLOW_OBJECT + 0x48), 4u);
  EXPECT_EQ(arguments(SCRIPT_SET_DELAY, EAX), (std::vector<uint32_t>{16}));
  EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].script_reg, 0x00515000u);
  EXPECT_EQ(mem_read32(AUX_REG_58), METER);

  // Player 1's figure takes player 1's level, target and kind (player 2's
  // stay 3 and 4).
  calls.clear();
  sleeps.clear();
  harness_plant8(BONUS_LEVEL_P1, 1);
  harness_plant32(P1_RECORD + 0x10, 2);
  harness_plant32(CHARGE_SCRIPTS + 8, 0x00515200u);
  harness_plant16(FLOW_PROCESS + 0x3C, 0x0303);
  harness_plant16(FLOW_PROCESS + 0x3E, NEIGHBOUR);
  harness_plant32(AUX_REG_58, 0);
  meter(METER, 2);
  halt_at_sleep(2);
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(BONUS_FIGHTER_P1));
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), 1);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x42), 50);
  EXPECT_EQ(mem_read32(FLOW_OBJECT + 0x48), 2u);
  EXPECT_EQ(arguments(SCRIPT_SET_DELAY, EAX), (std::vector<uint32_t>{16}));
  EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].script_reg, 0x00515200u);
  EXPECT_EQ(mem_read32(AUX_REG_58), METER);
  EXPECT_EQ(count(SCRIPT_TICK), 1);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x3C), 9);
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x3E), NEIGHBOUR) << "the delay is a word";
  EXPECT_EQ(calls_of(PROCESS_SLEEP)[1].return_eip, CHARGING_RESUME);
}

TEST_F(BonusStageTest, StrikeBreaksAtTheTargetAndFailsOneLower) {
  constexpr uint32_t BLOCK = 0x00618000u;
  constexpr uint32_t SCORE_VALUES = 0x0050B4A8u, POINTS_VALUES = 0x0050B494u, BROKEN_BLOCK_LISTS = 0x0050B464u,
                     BREAK_SOUNDS = 0x0050B4E8u;
  harness_plant32(SCORE_VALUES + 16, 0x00050003u);
  harness_plant32(POINTS_VALUES + 16, 100000);
  harness_plant32(BROKEN_BLOCK_LISTS + 16, 0x00516000u);
  harness_plant8(BREAK_SOUNDS + 4, 0x66);
  harness_plant8(BREAK_SOUNDS + 5, 0x2C);  // the line positions follow the table
  // The kind's strike and victory scripts (kind of the fighter object).
  const uint32_t kind = mem_read32(FLOW_OBJECT + 0x48);
  harness_plant32(0x0050B448u + 4 * kind, 0x00533100u);
  harness_plant32(0x0050B478u + 4 * kind, 0x00543200u);
  std::vector<uint32_t> results_at_sleeps, sides;  // sides: aux_reg_58 as each fragment starts
  on_sleep = [&](int) { results_at_sleeps.push_back(mem_read8(BONUS_RESULT)); };
  // The points text's descriptor puts its position in 00524B54h.
  stub(LOAD_DESCRIPTOR24, [] {
    g_cpu.regs[EBX] = mem_read32(g_cpu.regs[EDI] + 0x10);
    mem_write32(SCRIPT_REG, 0x00640020u);
  });
  stub(PROCESS_CREATE, [&] {
    sides.push_back(mem_read32(AUX_REG_58));
    g_cpu.regs[EAX] = NEW_RECORD + 0x100u * created++;
  });
  for (const int16_t height : {int16_t{80}, int16_t{79}}) {
    for (const uint16_t player : {uint16_t{1}, uint16_t{2}}) {
      SCOPED_TRACE(::testing::Message() << height << " player " << player);
      calls.clear();
      sleeps.clear();
      sound_ids.clear();
      created = 0;
      harness_plant16(FLOW_PROCESS + 4, player);
      harness_plant16(FLOW_PROCESS + 0x40, 4);
      harness_plant16(FLOW_PROCESS + 0x42, 80);
      harness_plant32(FLOW_PROCESS + 0x30, METER);
      harness_plant32(FLOW_PROCESS + 0x2C, BLOCK);
      harness_plant8(BONUS_RESULT, 0);
      harness_plant8(BONUS_LEVEL_P1, 4);
      harness_plant8(BONUS_LEVEL_P2, 4);
      meter(METER, height);
      by_id.clear();
      if (player == 2) by_id[0x200B] = 0x00607000u;
      results_at_sleeps.clear();
      sides.clear();
      harness_plant32(AUX_REG_58, METER);  // the charging loop's meter
      harness_plant32(SCRIPT_REG, 0x77);
      harness_plant32(MESSAGE_VALUE, 0xAAAA0000u);
      use_process(FLOW_PROCESS, FLOW_OBJECT);
      ASSERT_TRUE(run(BONUS_FIGHTER_STRIKE));
      EXPECT_EQ(calls.back().address, PROCESS_EXIT);
      // The strike script's first image, then the script at 4 ticks an image.
      ASSERT_EQ(calls_of(SCRIPT_STEP).size(), 1u);
      EXPECT_EQ(calls_of(SCRIPT_STEP)[0].script_reg, 0x00533100u);
      ASSERT_GE(calls_of(SCRIPT_RUN).size(), 1u);
      EXPECT_EQ(calls_of(SCRIPT_RUN)[0].regs[EAX], 4u);
      EXPECT_EQ(arguments(KIND_JUMP_50EEC0, EAX), std::vector<uint32_t>{0x7C5757u});
      EXPECT_EQ(count(START_SHAKE_PROCESS), player == 1 ? 1 : 0);
      ASSERT_EQ(calls_of(PROCESS_FIND).size(), 1u);  // the shake process, by its whole id
      EXPECT_EQ(calls_of(PROCESS_FIND)[0].regs[EAX], 0x200Bu);
      EXPECT_EQ(calls_of(PROCESS_FIND)[0].regs[EBX] & 0xFFFFu, 0xFFFFu);
      if (player == 1) {
        EXPECT_EQ(calls_of(START_SHAKE_PROCESS)[0].aux_5c, 0x8000Au);
      }
      if (height < 80) {
        EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{0x56, 0x0F}));
        EXPECT_EQ(count(OBJECT_LIST_FREE) + count(SCORE_ADD) + static_cast<int>(created), 0);
        EXPECT_EQ(mem_read8(BONUS_RESULT), 0);
        continue;
      }
      EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{0x56, 0x66, 0x48}));
      EXPECT_EQ(mem_read32(0x00524B40u), LIST_D);
      EXPECT_EQ(mem_read8(player == 1 ? BONUS_LEVEL_P1 : BONUS_LEVEL_P2), 0);  // level 4 wraps
      EXPECT_EQ(mem_read8(player == 1 ? BONUS_LEVEL_P2 : BONUS_LEVEL_P1), 4);
      EXPECT_EQ(mem_read32(BLOCK + 0x40), 0x00516000u);
      EXPECT_EQ(created, 35u);
      const std::vector<Call> made_processes = calls_of(PROCESS_CREATE);
      EXPECT_EQ(made_processes[0].regs[EDI], BLOCK);
      EXPECT_EQ(made_processes[0].aux_5c, 4u);
      EXPECT_EQ(mem_read8(BONUS_RESULT), 3);
      EXPECT_EQ(results_at_sleeps, (std::vector<uint32_t>{0, 1, 3}));  // broken, then the pair of sounds
      EXPECT_EQ(count(OBJECT_LIST_FREE), 1);
      ASSERT_FALSE(sides.empty());
      EXPECT_EQ(sides[0], player - 1u);  // the burst flies from the player's side
      // The victory script at 8 ticks an image.
      ASSERT_EQ(calls_of(SCRIPT_RUN).size(), 2u);
      EXPECT_EQ(calls_of(SCRIPT_RUN)[1].regs[EAX], 8u);
      EXPECT_EQ(calls_of(SCRIPT_RUN)[1].script_reg, 0x00543200u);
      EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x7E, 0x79}));
      EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32}));
      EXPECT_EQ(mem_read32(MESSAGE_VALUE), 100000u);
      EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x0050B4BCu});  // the points text
      ASSERT_EQ(calls_of(CALL_ON_EBP_STACK).size(), 1u);
      EXPECT_EQ(calls_of(CALL_ON_EBP_STACK)[0].script_reg, player == 2 ? 0xAB00E6u : 0x00640020u);
      ASSERT_EQ(calls_of(SCORE_ADD).size(), 1u);
      EXPECT_EQ(calls_of(SCORE_ADD)[0].regs[EBX], player - 1u);
      EXPECT_EQ(calls_of(SCORE_ADD)[0].score_argument, 0x00050003u);
    }
  }
  // Below level 4 a success raises the level by one.
  calls.clear();
  harness_plant16(FLOW_PROCESS + 4, 2);
  harness_plant8(BONUS_LEVEL_P2, 3);
  meter(METER, 90);
  on_sleep = {};
  use_process(FLOW_PROCESS, FLOW_OBJECT);  // the last run ended in a stub of process_exit
  ASSERT_TRUE(run(BONUS_FIGHTER_STRIKE));
  EXPECT_EQ(mem_read8(BONUS_LEVEL_P2), 4);
  // A result already 3 makes no second pair of sounds.
  calls.clear();
  sleeps.clear();
  harness_plant16(FLOW_PROCESS + 4, 1);
  harness_plant8(BONUS_LEVEL_P1, 1);  // becomes 2, beside the result byte
  meter(METER, 90);
  on_sleep = [](int k) {
    if (k == 2) mem_write8(BONUS_RESULT, 3);
  };
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  ASSERT_TRUE(run(BONUS_FIGHTER_STRIKE));
  EXPECT_EQ(count(SOUND_REQUEST_CL), 0);
}

// The whole stage: set-up, slide, countdown, outcome and teardown.
class BonusStageRunTest : public BonusStageTest {
 protected:
  void SetUp() override {
    BonusStageTest::SetUp();
    harness_unstub(BONUS_STAGE_RUN);
    for (uint32_t n = 0; n < 10; ++n) harness_plant32(COUNTDOWN_IMAGES + 4 * n, 0x00517000u + n);
    harness_plant32(P1_RECORD, 1);
    harness_plant32(P2_RECORD, 1);
    harness_plant32(P1_RECORD + 0x10, 6);
    harness_plant32(P2_RECORD + 0x10, 6);
    harness_plant32(P1_RECORD + 0x28, 0x00070007u);  // the input history's first dword
    harness_plant32(P2_RECORD + 0x28, 0x00070007u);
    harness_plant8(0x0054446Fu, 5);  // bonus_countdown, set as the stage was chosen
  }
  std::vector<uint32_t> digits() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_of(OBJECT_SET_IMAGE)) out.push_back(c.regs[EBX] - 0x00517000u);
    return out;
  }
};

TEST_F(BonusStageRunTest, BothStruckEndsTheCountdown128TicksLater) {
  std::vector<uint32_t> descriptors;  // 00524B60h at each creation from a descriptor
  stub(OBJECT_CREATE_FROM_DESC_SHOWN, [this, &descriptors] {
    descriptors.push_back(mem_read32(0x00524B60u));
    g_cpu.regs[EDI] = OBJECTS + 0x80u * made++;
    mem_write32(g_cpu.regs[EDI] + 4, 0);
  });
  std::vector<uint32_t> running_ticks;  // sleeps while the frame step runs
  on_sleep = [&](int k) {
    if (mem_read8(GAME_RUNNING) != 0) running_ticks.push_back(sleeps.back());
    if (k == 3) {
      EXPECT_EQ(mem_read32(P1_RECORD + 0x28), 0u);
      EXPECT_EQ(mem_read32(P2_RECORD + 0x28), 0u);
    }
    if (k == 4) {
      mem_write32(P1_RECORD + 0x28, 1);
      mem_write32(P2_RECORD + 0x28, 1);
    }
  };
  harness_plant8(GAME_RUNNING, 1);
  harness_plant32(0x00524B70u, 1);         // left by an earlier stage's player 2
  harness_plant32(AUX_REG_5C, 0x00010000u);  // a high word left in the register
  harness_plant8(BONUS_LEVEL_P1, 2);       // beside the result byte
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(calls.back().address, PICK_OPPONENT_AND_START_ROUND);
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 32, 128, 16, 21, 5}));
  // The stage's scene, each player's box and meter, the slide, the
  // countdown, the teardown and the pause with the frame step stopped.
  const std::vector<uint32_t> stage = {BANK_42_ADDRESS, RESET_ROUND_PROCESSES, START_SCENE, CULL_OFFSCREEN_SPRITES,
                                       DISPLAY_INSERT_B, DISPLAY_INSERT_B, DISPLAY_INSERT_B, DISPLAY_INSERT_B,
                                       SOUND_EFFECT, DISPLAY_LISTS_STOP,
                                       OBJECT_CREATE_FROM_DESC_SHOWN, SOUND_STOP_ALL, KILL_TRANSIENT_PROCESSES,
                                       DISPLAY_RESET, START_FADE_PROCESS_4275F2, RESET_ROUND_PROCESSES,
                                       CLEAR_ALL_SCREENS};
  EXPECT_EQ(sequence({BANK_42_ADDRESS, RESET_ROUND_PROCESSES, START_SCENE, CULL_OFFSCREEN_SPRITES, DISPLAY_INSERT_B,
                      SOUND_EFFECT, DISPLAY_LISTS_STOP, OBJECT_CREATE_FROM_DESC_SHOWN, SOUND_STOP_ALL,
                      KILL_TRANSIENT_PROCESSES, DISPLAY_RESET, START_FADE_PROCESS_4275F2, CLEAR_ALL_SCREENS}),
            stage);
  EXPECT_EQ(arguments(SOUND_EFFECT, EAX), std::vector<uint32_t>{0x10});
  // Each player's figure, block and frame are animated and shown; the frame first takes flag 4000h.
  constexpr uint32_t ADD = ANIMATED_CHAIN_ADD, SHOW = DISPLAY_INSERT_CHAIN_B, FLAG = OBJECT_CHAIN_SET_FLAG_4000;
  EXPECT_EQ(sequence({ADD, SHOW, FLAG}),
            (std::vector<uint32_t>{ADD, SHOW, ADD, SHOW, FLAG, ADD, SHOW, ADD, SHOW, ADD, SHOW, FLAG, ADD, SHOW}));
  EXPECT_EQ(descriptors, std::vector<uint32_t>{0x0050B384u});
  EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_SHOWN)[0].regs[EDX] & 0xFFFFu, 0x4002u);
  EXPECT_EQ(calls_of(PROCESS_CREATE).back().regs[EBX] & 0xFFFFu, 0x2017u);
  EXPECT_EQ(running_ticks, (std::vector<uint32_t>{32, 48, 32, 32, 128, 16, 21}));
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_EQ(digits(), (std::vector<uint32_t>{9, 8}));
  EXPECT_EQ(mem_read8(GAME_MODE), 9);
  // The meters and frames slide in at 6666h a tick (32 pixels in the 80 ticks before the stop).
  const uint32_t meter1 = mem_read32(P1_RECORD + 0x40), meter2 = mem_read32(P2_RECORD + 0x40);
  EXPECT_EQ(mem_read32(meter1 + 8), 0x6666u);
  EXPECT_EQ(mem_read32(mem_read32(meter1 + 4) + 8), 0x6666u);
  EXPECT_EQ(mem_read32(meter2 + 8), 0xFFFF999Au);
  EXPECT_EQ(mem_read32(mem_read32(meter2 + 4) + 8), 0xFFFF999Au);
  EXPECT_EQ(mem_read16(meter1 + 0x12), 0xFFF4u);
  EXPECT_EQ(mem_read16(meter2 + 0x12), 311u);
  EXPECT_EQ(mem_read16(meter1 + 0x1C), 0x400Cu);
  // Player 2's figure of kind 6 against a kind 6 takes the other palette.
  ASSERT_EQ(calls_of(OBJECT_SET_PALETTE).size(), 1u);
  EXPECT_EQ(calls_of(OBJECT_SET_PALETTE)[0].regs[EAX], 0x0050F6A0u);
  std::vector<uint32_t> started;
  for (const Call& c : calls_of(PROCESS_CREATE)) started.push_back(c.regs[EDX]);
  EXPECT_EQ(started, (std::vector<uint32_t>{BONUS_FIGHTER_P1, TARGET_MARKER_P1, BONUS_FIGHTER_P2, TARGET_MARKER_P2,
                                            METER_DRAIN_PROCESS}));
  EXPECT_EQ(mem_read32(P1_RECORD + 0x0C), NEW_RECORD);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x0C), NEW_RECORD + 0x200u);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{1, 0x19, 0xB7, 0xB8, 0x7F, 0x1A}));
}

// The set-up up to the first sleep: each player's texts, figure, box,
// process, block, meter, frame and marker, with their places and tables.
TEST_F(BonusStageRunTest, SetUpPlacesEachPlayersObjects) {
  constexpr uint32_t PLAYER_TEXTS = 0x0050B3B2u, BLOCK_IMAGES = 0x0050B3C6u, BLOCK_LISTS = 0x0050B3DAu,
                     FRAME_IMAGES = 0x0050B3EEu, FIGURE_IMAGES = 0x0050B40Au, LIST_C = 0x005563C4u;
  harness_plant8(BONUS_LEVEL_P1, 1);
  harness_plant8(BONUS_LEVEL_P2, 3);
  harness_plant32(P1_RECORD + 0x10, 5);
  harness_plant32(FIGURE_IMAGES + 4 * 5, 0x00530500u);
  harness_plant32(FIGURE_IMAGES + 4 * 6, 0x00530600u);
  for (uint32_t level = 0; level < 5; ++level) {
    harness_plant32(PLAYER_TEXTS + 4 * level, 0x00533000u + level);
    harness_plant32(BLOCK_IMAGES + 4 * level, 0x00531000u + level);
    harness_plant32(BLOCK_LISTS + 4 * level, 0x00532000u + level);
  }
  harness_plant32(LIST_C, 0x00612340u);
  harness_plant32(LIST_D, 0x00655550u);
  harness_plant8(BONUS_RESULT, 5);
  harness_plant8(0x0054447Eu, 1);
  harness_plant32(ENGINE_TEMP_48, 0x0050B3EEu);  // an image list left from before
  harness_plant32(ENGINE_TEMP_50, 0x00556500u);  // a process record left from before
  // The text routine leaves its drawing mode (objects, shadowed, centred) in
  // 00524B60h, where player 1's level address was.
  ebp_stub(CALL_ON_EBP_STACK, [] { mem_write32(0x00524B60u, 0x00018001u); });
  std::vector<uint32_t> lists, chains;
  stub(OBJECT_CHAIN_CREATE, [this, &lists, &chains] {
    lists.push_back(mem_read32(ENGINE_TEMP_48));
    g_cpu.regs[EDI] = OBJECTS + 0x80u * made++;
    mem_write32(g_cpu.regs[EDI] + 4, 0);
    chains.push_back(g_cpu.regs[EDI]);
  });
  stub(OBJECT_CREATE_50F1BC, [this] {
    g_cpu.regs[EDI] = OBJECTS + 0x80u * made++;
    mem_write32(g_cpu.regs[EDI] + 4, 0);
    mem_write16(g_cpu.regs[EDI] + 0x1A, 0xFFFF);
  });
  halt_at_sleep(1);
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(mem_read8(BONUS_RESULT), 0);
  EXPECT_EQ(mem_read8(0x0054447Eu), 0);
  // Texts: the players' by their levels, then the stage's; the first ones move to list D.
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050B2BCu, 0x0050B2D5u}));
  EXPECT_EQ(arguments(CALL_ON_EBP_STACK, EDI), (std::vector<uint32_t>{0x00533001u, 0x00533003u}));
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050B2EEu, 0x0050B337u}));
  EXPECT_EQ(mem_read32(LIST_D), 0x00612340u);
  EXPECT_EQ(mem_read32(LIST_C), 0u);
  EXPECT_EQ(arguments(START_SCENE, EAX), (std::vector<uint32_t>{0x00500804u}));
  // Figure, block and frame chains of player 1, then of player 2.
  EXPECT_EQ(lists, (std::vector<uint32_t>{0x00530500u, 0x00531001u, FRAME_IMAGES, 0x00530600u, 0x00531003u,
                                          FRAME_IMAGES}));
  EXPECT_EQ(arguments(OBJECT_CHAIN_SET_ANCHOR_X, EAX), (std::vector<uint32_t>{100, 96, 1, 236, 235, 322}));
  EXPECT_EQ(arguments(OBJECT_CHAIN_SET_ANCHOR_Y, EAX), (std::vector<uint32_t>{43, 106, 25, 43, 106, 25}));
  EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), (std::vector<uint32_t>{3, 4, 2, 3, 4, 2}));
  ASSERT_EQ(chains.size(), 6u);
  EXPECT_EQ(mem_read32(chains[1] + 0x40), 0x00532001u);
  EXPECT_EQ(mem_read32(chains[4] + 0x40), 0x00532003u);
  // Boxes and meters.
  std::vector<std::pair<uint32_t, uint32_t>> made_50f1bc;
  for (const Call& c : calls_of(OBJECT_CREATE_50F1BC)) made_50f1bc.push_back({c.regs[EAX] & 0xFFFFu, c.regs[ECX]});
  EXPECT_EQ(made_50f1bc, (std::vector<std::pair<uint32_t, uint32_t>>{
                             {0x909, 0x120033}, {0x606, 0x20016}, {0x909, 0x120033}, {0x606, 0x20016}}));
  EXPECT_EQ(arguments(OBJECT_SET_XY, EDX),
            (std::vector<uint32_t>{(144u << 16) | 76u, (155u << 16) | 0xFFF4u, (144u << 16) | 211u,
                                   (155u << 16) | 311u}));
  // The figures' processes carry the figure, the block and the meter.
  const std::vector<Call> started = calls_of(PROCESS_CREATE);
  ASSERT_EQ(started.size(), 4u);
  std::vector<uint32_t> ids;
  for (const Call& c : started) ids.push_back(c.regs[EBX] & 0xFFFFu);
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 0x3001, 2, 0x3001}));
  EXPECT_EQ(started[0].regs[EDI], chains[0]);
  EXPECT_EQ(started[2].regs[EDI], chains[3]);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x0C), NEW_RECORD);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), chains[1]);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), mem_read32(P1_RECORD + 0x40));
  EXPECT_EQ(mem_read32(P2_RECORD + 0x0C), NEW_RECORD + 0x200u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x200u + 0x2C), chains[4]);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x200u + 0x30), mem_read32(P2_RECORD + 0x40));
  EXPECT_EQ(mem_read16(mem_read32(P1_RECORD + 0x40) + 0x1A), 0u);
  EXPECT_EQ(mem_read16(mem_read32(P2_RECORD + 0x40) + 0x1A), 0u);
  // Each meter's next part is its frame.
  EXPECT_EQ(mem_read32(mem_read32(P1_RECORD + 0x40) + 4), chains[2]);
  EXPECT_EQ(mem_read32(mem_read32(P2_RECORD + 0x40) + 4), chains[5]);
}

// bonus_figure_create on its own: player 2's figure (00524B70h non-zero)
// takes the second palette on every part when both players' kinds are 6;
// any other figure keeps its own.
TEST_F(BonusStageTest, FigureTakesTheSecondPaletteOnlyForPlayerTwoOfTwoKindSix) {
  constexpr uint32_t BONUS_FIGURE_CREATE = 0x004102B5u, BONUS_SIDE = 0x00524B70u, FIGURE_IMAGES = 0x0050B40Au;
  constexpr uint32_t CHAIN = OBJECTS, SECOND_PART = OBJECTS + 0x80u;
  struct Case {
    uint32_t side, kind1, kind2;
    bool palette;
  };
  for (const Case& c : std::vector<Case>{{1, 6, 6, true},
                                         {0x100, 6, 6, true},
                                         {0, 6, 6, false},
                                         {1, 6, 5, false},
                                         {1, 5, 6, false},
                                         {1, 0x106, 6, false},
                                         {1, 6, 0x106, false}}) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.kind1 << " " << c.kind2);
    calls.clear();
    harness_plant32(BONUS_SIDE, c.side);
    harness_plant32(P1_RECORD + 0x10, c.kind1);
    harness_plant32(P2_RECORD + 0x10, c.kind2);
    harness_plant32(FIGURE_IMAGES + 4 * 3, 0x00530300u);
    harness_plant32(ENGINE_TEMP_48, 3);  // the figure's kind
    harness_plant32(ENGINE_TEMP_50, 43);
    // A chain of two parts.
    uint32_t list = 0;
    stub(OBJECT_CHAIN_CREATE, [&list] {
      list = mem_read32(ENGINE_TEMP_48);
      g_cpu.regs[EDI] = CHAIN;
      mem_write32(CHAIN + 4, SECOND_PART);
      mem_write32(SECOND_PART + 4, 0);
    });
    harness_set_reg(EAX, 236);
    ASSERT_TRUE(call(BONUS_FIGURE_CREATE));
    EXPECT_EQ(list, 0x00530300u);
    EXPECT_EQ(arguments(OBJECT_CHAIN_SET_ANCHOR_X, EAX), (std::vector<uint32_t>{236}));
    EXPECT_EQ(arguments(OBJECT_CHAIN_SET_ANCHOR_Y, EAX), (std::vector<uint32_t>{43}));
    EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), (std::vector<uint32_t>{3}));
    std::vector<std::pair<uint32_t, uint32_t>> palettes, want;
    for (const Call& p : calls_of(OBJECT_SET_PALETTE)) palettes.push_back({p.regs[EDI], p.regs[EAX]});
    if (c.palette) want = {{CHAIN, 0x0050F6A0u}, {SECOND_PART, 0x0050F6A0u}};
    EXPECT_EQ(palettes, want);
    // Every part is coloured before the chain goes on the lists, as a whole.
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < want.size(); ++i) order.push_back(OBJECT_SET_PALETTE);
    order.insert(order.end(), {ANIMATED_CHAIN_ADD, DISPLAY_INSERT_CHAIN_B});
    EXPECT_EQ(sequence({OBJECT_SET_PALETTE, ANIMATED_CHAIN_ADD, DISPLAY_INSERT_CHAIN_B}), order);
    EXPECT_EQ(arguments(ANIMATED_CHAIN_ADD, EDI), (std::vector<uint32_t>{CHAIN}));
    EXPECT_EQ(arguments(DISPLAY_INSERT_CHAIN_B, EDI), (std::vector<uint32_t>{CHAIN}));
    EXPECT_EQ(harness_reg(EDI), CHAIN);
  }
}

// One player's strike does not end the countdown while the other still plays.
TEST_F(BonusStageRunTest, TheCountdownWaitsForBothPlayers) {
  // The countdown dwords just before the done flags, their top bytes set,
  // are neither read nor written; every settings bit but bit 2 leaves sound
  // request 1 in place.
  harness_plant32(P1_RECORD + 0x24, 0xFF000001u);
  harness_plant32(P2_RECORD + 0x24, 0xFF000002u);
  harness_plant32(0x005248DCu, 0xFFFFFFFBu);
  on_sleep = [](int k) {
    if (k == 3) mem_write32(P1_RECORD + 0x28, 1);
    if (k == 5) mem_write32(P2_RECORD + 0x28, 1);
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(digits(), (std::vector<uint32_t>{9, 8, 7}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 32, 32, 128, 16, 21, 5}));
  ASSERT_FALSE(calls_of(SOUND_REQUEST_CL).empty());
  EXPECT_EQ(calls_of(SOUND_REQUEST_CL)[0].regs[ECX] & 0xFFu, 1u);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x24), 0xFF000001u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x24), 0xFF000002u);
}

TEST_F(BonusStageRunTest, TheCountdownWaitsForPlayerOneWhenPlayerTwoStrikesFirst) {
  harness_plant32(P1_RECORD + 0x24, 0xFF000001u);
  harness_plant32(P2_RECORD + 0x24, 0xFF000002u);
  on_sleep = [](int k) {
    if (k == 3) mem_write32(P2_RECORD + 0x28, 1);
    if (k == 5) mem_write32(P1_RECORD + 0x28, 1);
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(digits(), (std::vector<uint32_t>{9, 8, 7}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 32, 32, 128, 16, 21, 5}));
  EXPECT_EQ(mem_read32(P1_RECORD + 0x24), 0xFF000001u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x24), 0xFF000002u);
}

// A player out of the game whose process dword still names a process of the
// fights gets no text and no objects, and keeps its done flag: the countdown
// ends as soon as the other player has struck.
TEST_F(BonusStageRunTest, PlayerOneOutOfTheGameSitsOutWhateverItsProcessDword) {
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P1_RECORD + 0x0C, 0x00605300u);
  on_sleep = [](int k) {
    if (k == 3) mem_write32(P2_RECORD + 0x28, 1);
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 128, 16, 21, 5}));
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050B2D5u}));
  EXPECT_EQ(count(OBJECT_CHAIN_CREATE), 3);  // player 2's figure, block and frame
  EXPECT_EQ(count(OBJECT_CREATE_50F1BC), 2);  // player 2's box and meter
}

TEST_F(BonusStageRunTest, PlayerTwoOutOfTheGameSitsOutWhateverItsProcessDword) {
  harness_plant32(P2_RECORD, 0);
  harness_plant32(P2_RECORD + 0x0C, 0x00605300u);
  on_sleep = [](int k) {
    if (k == 3) mem_write32(P1_RECORD + 0x28, 1);
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 128, 16, 21, 5}));
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050B2BCu}));
  EXPECT_EQ(count(OBJECT_CHAIN_CREATE), 3);
  EXPECT_EQ(count(OBJECT_CREATE_50F1BC), 2);
}

// One figure without a process: that player keeps its done flag and gets
// nothing past its figure and box; the other plays on and ends the countdown.
TEST_F(BonusStageRunTest, OnePlayersFigureWithoutAProcessSitsOut) {
  for (const uint32_t failing : {BONUS_FIGHTER_P1, BONUS_FIGHTER_P2}) {
    SCOPED_TRACE(failing == BONUS_FIGHTER_P1 ? "player 1" : "player 2");
    const uint32_t other = failing == BONUS_FIGHTER_P1 ? P2_RECORD : P1_RECORD;
    harness_plant32(P1_RECORD + 0x28, 0x00070007u);
    harness_plant32(P2_RECORD + 0x28, 0x00070007u);
    calls.clear();
    sleeps.clear();
    uint32_t next = NEW_RECORD;
    stub(PROCESS_CREATE, [failing, &next] {
      uint32_t* r = g_cpu.regs;
      r[EAX] = r[EDX] == failing ? 0u : next;
      if (r[EAX] != 0) next += 0x100u;
    });
    on_sleep = [other](int k) {
      if (k == 3) mem_write32(other + 0x28, 1);
    };
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(run(BONUS_STAGE_RUN));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 128, 16, 21, 5}));
    EXPECT_EQ(count(OBJECT_CHAIN_CREATE), 4);   // both figures, one block and one frame
    EXPECT_EQ(count(OBJECT_CREATE_50F1BC), 3);  // both boxes, one meter
  }
}

// A time out with player 2 never in the game (its process dword 0) parks
// player 1's charging figure only.
TEST_F(BonusStageRunTest, TimeOutWithPlayerTwoNeverJoinedParksPlayerOnesFigure) {
  harness_plant32(P2_RECORD, 0);
  harness_plant32(P2_RECORD + 0x0C, 0);
  on_sleep = [](int k) {
    if (k == 3) mem_write32(NEW_RECORD + 0x1C, CHARGING_RESUME);
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(digits(), (std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(arguments(PROCESS_RESTART, EAX), std::vector<uint32_t>{NEW_RECORD});
  EXPECT_EQ(arguments(PROCESS_RESTART, EDX), std::vector<uint32_t>{PROCESS_SLEEP_FOREVER});
}

TEST_F(BonusStageRunTest, ALonePlayersPartnerFlagStaysSet) {
  harness_plant32(P2_RECORD, 0);
  harness_plant32(0x005248DCu, 4);  // no sound request 1
  on_sleep = [](int k) {
    if (k == 3) {
      mem_write32(P1_RECORD + 0x28, 1);
      mem_write8(BONUS_RESULT, 1);  // a broken block
    }
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 128, 160, 21, 5}));
  EXPECT_EQ(count(OBJECT_SET_PALETTE), 0);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x19, 0xB7}));
}

// Player 2 alone: its meter starts at (311, 155) whatever the temporaries held.
TEST_F(BonusStageRunTest, PlayerTwoAlonePlacesItsMeter) {
  harness_plant32(P1_RECORD, 0);
  harness_plant32(ENGINE_TEMP_44, 0x00AA0000u);
  halt_at_sleep(1);
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(mem_read16(mem_read32(P2_RECORD + 0x40) + 0x12), 311u);
  EXPECT_EQ(mem_read16(mem_read32(P2_RECORD + 0x40) + 0x16), 155u);
}

TEST_F(BonusStageRunTest, TimeOutParksOnlyChargingFigures) {
  on_sleep = [](int k) {
    if (k == 3) {
      mem_write32(NEW_RECORD + 0x1C, CHARGING_RESUME);
      mem_write32(NEW_RECORD + 0x200u + 0x1C, BONUS_FIGHTER_STRIKE + 3);
    }
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(digits(), (std::vector<uint32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // The time-out text, the parking, the failure sounds with 00524B5Ch = 0, the
  // transient processes' end, then the teardown.
  const std::vector<uint32_t> end = {DELETE_OBJECTS_BY_TAG, CALL_DESCRIPTOR24, PROCESS_RESTART, SOUND_STOP_ALL,
                                     KILL_TRANSIENT_PROCESSES, DISPLAY_RESET};
  const std::vector<uint32_t> seen = sequence(end);
  ASSERT_GE(seen.size(), end.size());
  EXPECT_EQ(std::vector<uint32_t>(seen.end() - static_cast<long>(end.size()), seen.end()), end);
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI).back(), 0x0050B35Fu);
  ASSERT_EQ(calls_of(SOUND_STOP_ALL).size(), 1u);
  EXPECT_EQ(calls_of(SOUND_STOP_ALL)[0].aux_5c, 0u);
  ASSERT_EQ(calls_of(PROCESS_RESTART).size(), 1u);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], NEW_RECORD);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EDX], PROCESS_SLEEP_FOREVER);
  EXPECT_EQ(mem_read32(P1_RECORD + 0x28), 1u);
  EXPECT_EQ(mem_read32(P2_RECORD + 0x28), 1u);
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3003}));
  EXPECT_EQ(sleeps.size(), 2u + 10u + 3u);
  EXPECT_EQ(sleeps[12], 48u);
}

TEST_F(BonusStageRunTest, TimeOutParksPlayerTwosChargingFigure) {
  on_sleep = [](int k) {
    if (k == 3) {
      mem_write32(NEW_RECORD + 0x1C, BONUS_FIGHTER_STRIKE + 3);
      mem_write32(NEW_RECORD + 0x200u + 0x1C, CHARGING_RESUME);
    }
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(arguments(PROCESS_RESTART, EAX), std::vector<uint32_t>{NEW_RECORD + 0x200u});
  EXPECT_EQ(arguments(PROCESS_RESTART, EDX), std::vector<uint32_t>{PROCESS_SLEEP_FOREVER});
}

TEST_F(BonusStageRunTest, WithoutAFigureProcessThatPlayerSitsOut) {
  pool_empty = true;
  on_sleep = [](int k) {
    if (k == 3) {
      EXPECT_EQ(mem_read32(P1_RECORD + 0x28), 1u);
      EXPECT_EQ(mem_read32(P2_RECORD + 0x28), 1u);
    }
  };
  ASSERT_TRUE(run(BONUS_STAGE_RUN));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 48, 32, 128, 16, 21, 5}));
  EXPECT_EQ(count(PROCESS_RESTART), 0);
}

TEST_F(BonusStageTest, TargetMarkerStandsAtTheTargetAndBlinks) {
  constexpr uint32_t LINE_POSITIONS = 0x0050B4EDu, MARKER_HEADER = 0x00519000u;
  harness_plant32(LINE_POSITIONS + 4, (0x164u << 16) | 300u);  // a y past a byte, replaced by the target's
  harness_plant8(BONUS_LEVEL_P2, 2);  // target 60: the line at y 97
  harness_plant8(0x0054446Fu, 5);     // bonus_countdown, after player 2's level
  harness_plant32(AUX_REG_58, 0x00010000u);  // a high word left in the register
  harness_plant16(MARKER_HEADER + 2, 9);
  // Mirroring keeps the anchor: the object moves 7 pixels to the left.
  stub(SPRITE_SET_MIRRORED, [] {
    const uint32_t marker = g_cpu.regs[EDI];
    mem_write16(marker + 0x1C, mem_read16(marker + 0x1C) | 0x10u);
    mem_write32(marker + 0x10, mem_read32(marker + 0x10) - (7u << 16));
  });
  std::vector<uint32_t> created_from;  // descriptor and flags of each object made
  stub(OBJECT_CREATE_FROM_DESC, [this, &created_from] {
    created_from.push_back(mem_read32(0x00524B60u));
    created_from.push_back(g_cpu.regs[EDX] & 0xFFFFu);
    mem_write32(0x00524B60u, mem_read32(0x00524B60u) + 16);  // past the descriptor it read
    g_cpu.regs[EDI] = OBJECTS + 0x80u * made++;
    mem_write32(g_cpu.regs[EDI] + 0x2C, MARKER_HEADER);
    mem_write16(g_cpu.regs[EDI] + 0x12, 40);
    mem_write16(g_cpu.regs[EDI] + 0x16, 0x133);  // the descriptor's y, past a byte
  });
  std::vector<uint32_t> marker_y;
  on_sleep = [&](int k) {
    marker_y.push_back(mem_read16(OBJECTS + 0x80 + 0x16));
    if (k == 5) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  };
  ASSERT_TRUE(run(TARGET_MARKER_P2));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{80, 16, 16, 16, 16}));
  const uint32_t line = OBJECTS, marker = OBJECTS + 0x80;
  EXPECT_EQ(mem_read16(line + 0x16), 97);
  EXPECT_EQ(mem_read16(line + 0x12), 300);
  EXPECT_EQ(mem_read32(line + 0x2C), 0x0051C144u);
  EXPECT_EQ(mem_read16(marker + 0x12), 275);  // set after the mirroring
  EXPECT_EQ(mem_read16(marker + 0x1C) & 0x10u, 0x10u);
  EXPECT_EQ(marker_y[2] - 1280u, 93u);
  EXPECT_EQ(marker_y[3], 93u);
  EXPECT_EQ(marker_y[4], 93u + 1280u);
  EXPECT_EQ(calls_of(DISPLAY_LIST_INSERT_B)[0].regs[EAX], line);
  EXPECT_EQ(calls_of(DISPLAY_INSERT_B)[0].regs[EDI], marker);
  // Player 1's marker keeps its descriptor's x.
  calls.clear();
  sleeps.clear();
  made = 0;
  created_from.clear();
  harness_plant32(0x00524B60u, 0x00777777u);
  harness_plant32(LINE_POSITIONS, (100u << 16) | 20u);
  harness_plant8(BONUS_LEVEL_P1, 1);  // target 50: the line at y 107; player 2's level follows
  harness_plant32(AUX_REG_58, 0x00010001u);
  harness_plant16(MARKER_HEADER + 2, 0x109);  // 265 rows: half of it (132) is past the line's y
  halt_at_sleep(2);
  ASSERT_TRUE(run(TARGET_MARKER_P1));
  EXPECT_EQ(mem_read16(marker + 0x12), 40);
  EXPECT_EQ(mem_read16(line + 0x12), 20);
  EXPECT_EQ(mem_read16(line + 0x16), 107);
  EXPECT_EQ(mem_read16(marker + 0x16), static_cast<uint16_t>(107 - 132));
  // The line and the marker: the marker's descriptor, shown with flags 4002h.
  EXPECT_EQ(created_from, (std::vector<uint32_t>{0x0050B4F5u, 0x4002u, 0x0050B4F5u, 0x4002u}));
  EXPECT_EQ(count(SPRITE_SET_MIRRORED), 0);
}

TEST_F(BonusStageTest, FragmentsBurstAndFly) {
  constexpr uint32_t PALETTES = 0x0050B584u, LISTS = 0x0050B598u, LIST = 0x0051A000u;
  harness_set_reg(EDI, 0x00618000u);
  harness_plant32(AUX_REG_5C, 2);
  ASSERT_TRUE(call(BONUS_FRAGMENTS_BURST));
  std::vector<uint32_t> started;
  for (const Call& c : calls_of(PROCESS_CREATE)) {
    EXPECT_EQ(c.regs[EBX] & 0xFFFFu, 0x3001u);
    started.push_back(c.regs[EDX]);
  }
  std::vector<uint32_t> expected;
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {FRAGMENT_ARC, FRAGMENT_FLY});
  for (int i = 0; i < 5; ++i) expected.push_back(FRAGMENT_HIGH);
  EXPECT_EQ(started, expected);
  // A fragment of level 2 from player 2's block: the second script of the list.
  harness_plant32(PALETTES + 8, 0x0051B000u);
  harness_plant32(LISTS + 8, LIST);
  harness_plant32(LIST, 0x00010003u);  // a count past 65,535
  harness_plant32(LIST + 8, 0x0051A100u);
  harness_plant32(0x0051A100u, 0x0051A200u);
  harness_plant32(AUX_REG_58, 1);
  stub(PALETTE_ACQUIRE, [] { g_cpu.regs[EAX] = 7; });  // the level's palette takes slot 7
  std::vector<uint32_t> descriptors;  // 00524B60h at each creation
  stub(OBJECT_CREATE_FROM_DESC, [this, &descriptors] {
    descriptors.push_back(mem_read32(0x00524B60u));
    g_cpu.regs[EDI] = OBJECTS + 0x80u * made++;
    mem_write32(g_cpu.regs[EDI] + 4, 0);
  });
  struct Case {
    uint32_t entry;
    uint32_t spread, rise_bound;  // PM(spread) x speed, R(rise_bound) of the upward speed
    uint32_t x_speed, upward;
  };
  for (const Case& c : std::vector<Case>{{FRAGMENT_ARC, 0x20000u, 0x40000u, 0xFFFFFF00u, 0xFFF9F000u},
                                         {FRAGMENT_HIGH, 0x10000u, 0x80000u, 0xFFFFFF00u, 0xFFF7F000u}}) {
    SCOPED_TRACE(c.entry);
    calls.clear();
    descriptors.clear();
    randoms = {2, 0x1000};
    harness_plant32(0x00524B60u, 0x0054446Du);  // a level byte's address left there
    harness_plant16(FLOW_PROCESS + 0x42, 0xAAAA);  // left by the record's last process
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    const uint32_t fragment = OBJECTS + 0x80u * made;  // the object the process makes
    harness_plant32(fragment + 0x28, 0xAAAA5555u);
    harness_plant16(fragment + 0x12, 0x1234);
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(mem_read32(fragment + 0x28), 7u);  // drawn with the level's palette
    EXPECT_EQ(descriptors, std::vector<uint32_t>{0x0050B571u});
    EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC)[0].regs[EDX] & 0xFFFFu, 0x4002u);
    EXPECT_EQ(mem_read16(fragment + 0x12), 230);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x42), 200);
    EXPECT_EQ(calls_of(PALETTE_ACQUIRE)[0].regs[EAX], 0x0051B000u);
    EXPECT_EQ(calls_of(OBJECT_SET_IMAGE)[0].regs[EBX], 0x0051A200u);
    // The list's count picks the script; then the fragment's own bounds.
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{0x00010003u, c.rise_bound}));
    EXPECT_EQ(arguments(RANDOM_PLUS_MINUS, EAX), (std::vector<uint32_t>{c.spread}));
    EXPECT_EQ(mem_read32(fragment + 8), c.x_speed);
    const Call fall = calls_of(OBJECT_FALL_LOOP_IMAGES)[0];
    EXPECT_EQ(fall.regs[EBX], c.upward);
    EXPECT_EQ(fall.regs[EAX], 3u);
    EXPECT_EQ(fall.script_reg, 0x0051A100u);
    // Made, shown, thrown up and landed, then deleted: the fragment each time.
    EXPECT_EQ(sequence({OBJECT_CREATE_FROM_DESC, DISPLAY_INSERT_B, OBJECT_FALL_LOOP_IMAGES, OBJECT_DELETE_B,
                        PROCESS_EXIT}),
              (std::vector<uint32_t>{OBJECT_CREATE_FROM_DESC, DISPLAY_INSERT_B, OBJECT_FALL_LOOP_IMAGES,
                                     OBJECT_DELETE_B, PROCESS_EXIT}));
    EXPECT_EQ(arguments(DISPLAY_INSERT_B, EDI), (std::vector<uint32_t>{fragment}));
    EXPECT_EQ(fall.regs[EDI], fragment);
    EXPECT_EQ(arguments(OBJECT_DELETE_B, EAX), (std::vector<uint32_t>{fragment}));
    EXPECT_EQ(calls.back().address, PROCESS_EXIT);
  }
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x4000u);
  // A flying fragment lives until it leaves the window.
  for (const uint32_t state : {0x00001234u, 0x80001234u, 0u, 0xFFFFFFFFu}) {  // 0 is not negative
    calls.clear();
    sleeps.clear();
    window_tests = 0;
    randoms = {2, 0x1000, 0x2000};
    harness_plant32(AUX_REG_58, 0);
    harness_plant32(AUX_REG_5C, 2);
    harness_plant32(RANDOM_STATE, state);
    use_process(FLOW_PROCESS, FLOW_OBJECT);  // the previous run ended in process_exit
    ASSERT_TRUE(run(FRAGMENT_FLY));
    const uint32_t fragment = calls.back().regs[EDI];  // the object when the process ended
    EXPECT_EQ(mem_read16(fragment + 0x12), 89);
    EXPECT_EQ(mem_read32(fragment + 8), state & 0x80000000u ? 0x41000u : 0xFFFBF000u);
    EXPECT_EQ(mem_read32(fragment + 0x0C), 0xFFFDE000u);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{4, 4, 4}));
    EXPECT_EQ(count(IMAGE_SCRIPT_TICK), 3);
    EXPECT_EQ(arguments(DISPLAY_INSERT_B, EDI), std::vector<uint32_t>{fragment});
    EXPECT_EQ(arguments(OBJECT_DELETE_B, EAX), std::vector<uint32_t>{fragment});
    EXPECT_EQ(arguments(SCRIPT_SET_DELAY, EAX), (std::vector<uint32_t>{1}));
    EXPECT_EQ(calls.back().address, PROCESS_EXIT);
    // After the fragment's own pick: x speed 40000h + R(40000h), y speed -(20000h + R(40000h)).
    const std::vector<uint32_t> ranges = arguments(RANDOM_RANGE, EAX);
    ASSERT_GE(ranges.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(ranges.end() - 2, ranges.end()), (std::vector<uint32_t>{0x40000, 0x40000}));
  }
}

TEST_F(BonusStageTest, ChargeSoundsFollowTheDelay) {
  for (const uint16_t delay : {uint16_t{7}, uint16_t{6}}) {
    calls.clear();
    harness_plant16(FLOW_PROCESS + 0x3C, delay);
    ASSERT_TRUE(call(CHARGE_SOUND_A));
    ASSERT_TRUE(call(CHARGE_SOUND_B));
    EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX),
              delay > 6 ? (std::vector<uint32_t>{0x53, 0x52}) : (std::vector<uint32_t>{0x55, 0x54}));
  }
}

}  // namespace
}  // namespace flow
