// The fighters' entrances of unit 5: the drop from above the view, the jump
// in from a screen edge, the wait for a still opponent, the bank wait, the
// palette loop of a joining second player and the wait for the round.
#include "tests/translated/ai_fixture.h"

#include <cstdint>
#include <vector>

namespace fighter {
namespace {

constexpr uint32_t PLAYER1_DROP_IN = 0x0040791Du, PLAYER2_DROP_IN = 0x0040794Bu,
                   FIGHTER_BANKS_ENSURE_LOADED = 0x00407A82u, PLAYER1_JUMP_IN = 0x00407AC1u,
                   PLAYER2_JUMP_IN = 0x00407B06u, ENTRANCE_WAIT_OPPONENT_STILL = 0x00407BA4u,
                   SAME_KIND_PALETTE_LOOP = 0x00407C21u, PLAYER1_FIGHTER_START = 0x00407CA1u;
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u, SLOT_BANK_BASE = 0x00401DD4u, SCENE_PROCESS_RESUME = 0x004050FAu,
                   SCRIPT_SELECT_FOR_KIND = 0x00409CA6u, FIGHTER_START_STANCE = 0x00409CBEu,
                   FIGHTER_JUMP_DIAGONAL = 0x0040A614u, FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u,
                   OBJECT_CHAIN_SET_PALETTE = 0x00419435u, OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u,
                   SCRIPT_SEEK_LAST = 0x0041D42Bu, START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t P1_KIND = 0x00524BD8u, P2_KIND = 0x00524C3Cu, FLOOR_LINE = 0x00524C94u,
                   STILL_FLAG = 0x00524CACu, SCROLL_X = 0x00556392u, ROUND_ROUTINES = 0x005094CCu,
                   NORMAL_PALETTES = 0x0050F1CCu, ALTERNATE_PALETTES = 0x0050F1F0u;
constexpr uint32_t KIND_ROUTINE = 0x00391000u, SCENE_PROCESS = 0x00604800u, BANK_RECORD = 0x00604900u;

class AiEntranceTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {SCRIPT_SELECT_FOR_KIND, FIGHTER_START_STANCE, OBJECT_CHAIN_SET_PALETTE, OBJECT_CHAIN_SET_ANCHOR_Y,
                       SCRIPT_SEEK_LAST, START_SHAKE_PROCESS, LOAD_SLOT_BANKS})
      stub(a);
    stub(PLAYER1_FIGHTER_CREATE, [r] { r[EDI] = P1_OBJECT; });
    stub(PLAYER2_FIGHTER_CREATE, [r] { r[EDI] = P1_OBJECT; });
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [this, r] { r[EAX] = scene_process; });
    stub(SLOT_BANK_BASE, [this, r] { r[EAX] = bank_base; });
    ebp_stub(FIGHTER_JUMP_DIAGONAL);
    harness_plant32(FLOOR_LINE, 400);
    harness_plant32(P1_KIND, 3);
    harness_plant32(P2_KIND, 5);
    harness_plant32(P1_OBJECT + 0x48, 3);
    harness_plant32(ROUND_ROUTINES + 3 * 4, KIND_ROUTINE);
    end_at(KIND_ROUTINE);
  }
  const Call& only(uint32_t address) {
    EXPECT_EQ(count_calls(address), 1) << std::hex << address;
    static Call none{};
    const Call* c = last_call(address);
    return c ? *c : none;
  }
  uint32_t scene_process = SCENE_PROCESS;
  uint32_t bank_base = 0x00380000u;
};

TEST_F(AiEntranceTest, DropInFallsLandsShakesAndGoesOnAtTheKindsRoutine) {
  harness_plant16(SCROLL_X, 0xFFF0u);  // -16
  anchors[P2_OBJECT] = {0, 150};
  harness_plant8(STAND_ENABLED, 0);
  harness_plant8(STAND_ENABLED + 1, 1);  // start pressed, the byte beside the flag
  on_sleep = [](int n) {
    if (n == 5) harness_plant8(STAND_ENABLED, 1);
  };
  harness_plant32(SCRIPT_REG, 0xABCD0077u);
  // The creator leaves the registers that the drop sets in full holding other values.
  uint32_t x_at_create = 0;
  stub(PLAYER1_FIGHTER_CREATE, [&x_at_create] {
    x_at_create = mem_read32(SCRIPT_REG);
    g_cpu.regs[EDI] = P1_OBJECT;
    harness_plant32(SCRIPT_REG, 0xABCD0000u);
    harness_plant32(ENGINE_TEMP_4C, 0x12345678u);  // the fall runs without a per-tick check
    harness_plant32(AUX_REG_58, 0xFFFFFFFFu);
  });
  std::vector<uint32_t> selected;
  stub(SCRIPT_SELECT_FOR_KIND, [&selected] { selected.push_back(mem_read32(SCRIPT_REG)); });
  // The last image of script 5 sits just below a 64K boundary.
  stub(SCRIPT_SEEK_LAST, [] { harness_plant32(SCRIPT_REG, 0x0038FFFCu); });
  uint32_t script_at_fall = 0, check_at_fall = 0;
  ebp_stub(OBJECT_FALL_LOOP, [&script_at_fall, &check_at_fall] {
    script_at_fall = mem_read32(SCRIPT_REG);
    check_at_fall = mem_read32(ENGINE_TEMP_4C);
  });
  std::vector<uint32_t> run_scripts;
  ebp_stub(SCRIPT_RUN, [&run_scripts] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
  ASSERT_TRUE(run(PLAYER1_DROP_IN));
  EXPECT_EQ(calls.back().address, KIND_ROUTINE);
  EXPECT_EQ(only(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X).regs[EAX], 0x9Fu);
  EXPECT_EQ(only(OBJECT_CHAIN_SET_ANCHOR_Y).regs[EAX], 400u - 287u);
  const Call& fall = only(OBJECT_FALL_LOOP);
  EXPECT_EQ(fall.regs[EBX], 0x25800u);
  EXPECT_EQ(fall.regs[EAX], 0x1Eu);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x7D00u);
  only(START_SHAKE_PROCESS);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x8000Au);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 1);
  EXPECT_EQ(only(PLAYER1_FIGHTER_CREATE).regs[EAX], 3u);
  // Sleeps: the wait (1), 32, 96, then the stance ticks until the flag.
  EXPECT_EQ(sleeps, 5);
  std::vector<uint32_t> ticks, sounds, speeds;
  for (const Call& c : calls) {
    if (c.address == PROCESS_SLEEP) ticks.push_back(c.regs[EAX] & 0xFFFFu);
    if (c.address == SOUND_EFFECT_PLAYER) sounds.push_back(c.regs[EAX]);
    if (c.address == SCRIPT_RUN) speeds.push_back(c.regs[EAX]);
  }
  EXPECT_EQ(ticks, (std::vector<uint32_t>{1, 0x20, 0x60, 1, 1}));
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0x34, 0x47}));  // the landing, then 47h after the turn
  EXPECT_EQ(x_at_create, 0x40u);
  // Script 5 is run on from 8 bytes past its last image; then script 0Ch at 8 ticks.
  EXPECT_EQ(selected, (std::vector<uint32_t>{5u, 0x0Cu}));
  EXPECT_EQ(script_at_fall, 0x00390004u);
  EXPECT_EQ(check_at_fall, 0u);
  EXPECT_EQ(speeds, (std::vector<uint32_t>{3, 8}));
  EXPECT_EQ(run_scripts, (std::vector<uint32_t>{0x00390004u, 0x0Cu}));
  // The chain is aligned to the fighter after each move: placed, landed, and each stance tick.
  const std::vector<uint32_t> steps = {OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, OBJECT_CHAIN_SET_ANCHOR_Y,
                                       OBJECT_CHAIN_ALIGN_TO, SCRIPT_SELECT_FOR_KIND, SCRIPT_SEEK_LAST,
                                       OBJECT_FALL_LOOP, SOUND_EFFECT_PLAYER, START_SHAKE_PROCESS, SCRIPT_RUN,
                                       OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_START_STANCE, SCRIPT_TICK};
  EXPECT_EQ(sequence(steps),
            (std::vector<uint32_t>{OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, OBJECT_CHAIN_SET_ANCHOR_Y,
                                   OBJECT_CHAIN_ALIGN_TO, SCRIPT_SELECT_FOR_KIND, SCRIPT_SEEK_LAST,
                                   OBJECT_FALL_LOOP, OBJECT_CHAIN_ALIGN_TO, SOUND_EFFECT_PLAYER,
                                   START_SHAKE_PROCESS, SCRIPT_RUN, OBJECT_CHAIN_FACE_OPPONENT,
                                   SOUND_EFFECT_PLAYER, SCRIPT_SELECT_FOR_KIND, SCRIPT_RUN, FIGHTER_START_STANCE,
                                   OBJECT_CHAIN_ALIGN_TO, SCRIPT_TICK, OBJECT_CHAIN_ALIGN_TO, SCRIPT_TICK}));
  for (const Call& c : calls)
    if (c.address == OBJECT_CHAIN_ALIGN_TO) { EXPECT_EQ(c.regs[EAX], P1_OBJECT); }
  EXPECT_EQ(sequence({FIND_PROCESS_BY_ID_KEEP_EBX, PLAYER1_FIGHTER_CREATE, OBJECT_FALL_LOOP, START_SHAKE_PROCESS,
                      FIGHTER_START_STANCE, KIND_ROUTINE}),
            (std::vector<uint32_t>{FIND_PROCESS_BY_ID_KEEP_EBX, PLAYER1_FIGHTER_CREATE, OBJECT_FALL_LOOP,
                                   START_SHAKE_PROCESS, FIGHTER_START_STANCE, KIND_ROUTINE}));
}

TEST_F(AiEntranceTest, AtGameOverNeitherDropInTurnsAndOnlyPlayer2Waits) {
  harness_plant8(GAME_STATE, 0x0B);
  harness_plant8(GAME_MODE, 3);  // the byte beside it: the last round's winner
  harness_plant32(SCRIPT_REG, 0xABCD0077u);
  std::vector<uint32_t> xs_at_create;
  for (uint32_t create : {PLAYER1_FIGHTER_CREATE, PLAYER2_FIGHTER_CREATE})
    stub(create, [&xs_at_create] {
      xs_at_create.push_back(mem_read32(SCRIPT_REG));
      g_cpu.regs[EDI] = P1_OBJECT;
      harness_plant32(SCRIPT_REG, 0xABCD0077u);
    });
  // Game over skips the wait and the turn, not the effect 47h after the landing.
  auto sounds = [this] {
    std::vector<uint32_t> played;
    for (const Call& c : calls)
      if (c.address == SOUND_EFFECT_PLAYER) played.push_back(c.regs[EAX]);
    return played;
  };
  ASSERT_TRUE(run(PLAYER1_DROP_IN));
  EXPECT_EQ(count_calls(FIND_PROCESS_BY_ID_KEEP_EBX), 0);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 0);
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x34, 0x47}));
  calls.clear();
  use_process(P1_PROCESS, P1_OBJECT);  // the kind's routine took the process over
  harness_plant32(SCRIPT_REG, 0xABCD0077u);
  ASSERT_TRUE(run(PLAYER2_DROP_IN));
  EXPECT_EQ(count_calls(FIND_PROCESS_BY_ID_KEEP_EBX), 1);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FACE_OPPONENT), 0);
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x34, 0x47}));
  EXPECT_EQ(only(PLAYER2_FIGHTER_CREATE).regs[EAX], 5u);
  EXPECT_EQ(xs_at_create, (std::vector<uint32_t>{0x40u, 0x40u}));  // both drop in at screen x 40h
}

TEST_F(AiEntranceTest, WaitRestartsTheSceneProcessOnceTheOpponentStandsStill) {
  harness_plant32(P2_OBJECT + 8, 0x10000u);
  on_sleep = [](int n) {
    if (n == 3) harness_plant32(P2_OBJECT + 8, 0);
  };
  harness_plant16(SCROLL_X, 300);
  harness_plant16(P2_OBJECT + 0x12, 240);
  harness_plant32(STILL_FLAG, 0xFFFFFFFFu);
  ASSERT_TRUE(ebp_call(ENTRANCE_WAIT_OPPONENT_STILL));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(only(FIND_PROCESS_BY_ID_KEEP_EBX).regs[EAX], 0x1002u);
  const Call& restart = only(PROCESS_RESTART);
  EXPECT_EQ(restart.regs[EAX], SCENE_PROCESS);
  EXPECT_EQ(restart.regs[EDX], SCENE_PROCESS_RESUME);
  EXPECT_EQ(mem_read32(STILL_FLAG), 0x40u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 60u);
  // Opponent to the right of the scroll x: the distance is made positive.
  harness_plant16(P2_OBJECT + 0x12, 500);
  ASSERT_TRUE(ebp_call(ENTRANCE_WAIT_OPPONENT_STILL));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 200u);
  // Still in x but falling straight down: only the x velocity holds the wait.
  // Left of the scroll x by an odd distance: the distance is kept as it is.
  harness_plant32(P2_OBJECT + 0x0C, 0x00018CCDu);
  harness_plant16(P2_OBJECT + 0x12, 239);
  sleeps = 0;
  ASSERT_TRUE(ebp_call(ENTRANCE_WAIT_OPPONENT_STILL));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 61u);
  // The x velocity is the whole dword: 1000000h (256 pixels a tick) is not 0 and holds the wait.
  harness_plant32(P2_OBJECT + 8, 0x01000000u);
  sleeps = 0;
  ASSERT_TRUE(ebp_call(ENTRANCE_WAIT_OPPONENT_STILL));
  EXPECT_EQ(sleeps, 3);
}

TEST_F(AiEntranceTest, WaitSkipsTheRestartWhenNoSceneProcessIsFound) {
  scene_process = 0;
  ASSERT_TRUE(ebp_call(ENTRANCE_WAIT_OPPONENT_STILL));
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  EXPECT_EQ(mem_read32(STILL_FLAG), 0x40u);
}

TEST_F(AiEntranceTest, JumpInStartsAtTheEdgeAwayFromTheOpponentAndJumpsTowardIt) {
  harness_plant32(P2_OBJECT + 0x48, 6);
  struct Row {
    int16_t opponent_x;
    bool left_of;
    uint32_t start_x, speed, eax, ebx;
  } rows[] = {
      {159, true, 1, 0x26666u, 0x0E, 0x0F},
      {158, false, 340, 0xFFFD999Au, 0x0F, 0x0E},
      {300, true, 1, 0x26666u, 0x0E, 0x0F},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.opponent_x);
    calls.clear();
    sleeps = 0;
    left_of_opponent = row.left_of;
    harness_plant16(SCROLL_X, 0);
    harness_plant16(P2_OBJECT + 0x12, static_cast<uint16_t>(row.opponent_x));
    harness_plant32(SCRIPT_REG, 0xFFFFFFFFu);
    harness_plant32(0x00524BE8u, 0xFFFFFFFFu);
    harness_plant32(0x00524BECu, 0xFFFFFFFFu);
    use_process(P1_PROCESS, P1_OBJECT);
    ASSERT_TRUE(run(PLAYER1_JUMP_IN));
    EXPECT_EQ(calls.back().address, KIND_ROUTINE);
    EXPECT_EQ(only(PLAYER1_FIGHTER_CREATE).regs[EAX], 3u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), row.start_x);
    const Call& jump = only(FIGHTER_JUMP_DIAGONAL);
    EXPECT_EQ(jump.regs[EAX], row.eax);
    EXPECT_EQ(jump.regs[EBX], row.ebx);
    EXPECT_EQ(mem_read32(AUX_REG_5C), row.speed);
    // One turn toward the opponent, and no flip of the chain besides.
    const std::vector<uint32_t> watched = {OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_FLIP, OBJECT_CHAIN_ALIGN_TO,
                                           OBJECT_LEFT_OF_OPPONENT, FIGHTER_JUMP_DIAGONAL};
    EXPECT_EQ(sequence(watched), (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_ALIGN_TO,
                                                         OBJECT_LEFT_OF_OPPONENT, FIGHTER_JUMP_DIAGONAL,
                                                         OBJECT_CHAIN_ALIGN_TO}));
    EXPECT_EQ(mem_read32(0x00524BE8u), 0x80u);
    EXPECT_EQ(mem_read32(0x00524BECu), 0u);
    EXPECT_EQ(count_calls(IDLE_UNTIL_FLAG_544480), 1);
    // Both kinds' banks are loaded before the fighter is made.
    const Call& load = only(LOAD_SLOT_BANKS);
    EXPECT_EQ(load.regs[EAX], 3u);
    EXPECT_EQ(load.regs[EDX], 6u);
    EXPECT_EQ(sequence({LOAD_SLOT_BANKS, PLAYER1_FIGHTER_CREATE}),
              (std::vector<uint32_t>{LOAD_SLOT_BANKS, PLAYER1_FIGHTER_CREATE}));
  }
  // Player 2: the same wait, start x and bank load, and its own record words.
  calls.clear();
  harness_plant16(P2_OBJECT + 0x12, 100);
  harness_plant32(0x00524C4Cu, 0xFFFFFFFFu);
  harness_plant32(0x00524C50u, 0xFFFFFFFFu);
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(run(PLAYER2_JUMP_IN));
  only(FIND_PROCESS_BY_ID_KEEP_EBX);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 340u);
  EXPECT_EQ(only(LOAD_SLOT_BANKS).regs[EAX], 5u);
  EXPECT_EQ(only(PLAYER2_FIGHTER_CREATE).regs[EAX], 5u);
  EXPECT_EQ(mem_read32(0x00524C4Cu), 0x80u);
  EXPECT_EQ(mem_read32(0x00524C50u), 0u);
}

TEST_F(AiEntranceTest, BankWaitLoadsAtOnceWhenInMemoryElseWatchesTheRecordFlag) {
  harness_plant32(P2_OBJECT + 0x48, 6);
  harness_set_reg(EAX, 4);
  ASSERT_TRUE(ebp_call(FIGHTER_BANKS_ENSURE_LOADED));
  EXPECT_EQ(sleeps, 0);
  const Call& load = only(LOAD_SLOT_BANKS);
  EXPECT_EQ(load.regs[EAX], 4u);
  EXPECT_EQ(load.regs[EDX], 6u);
  EXPECT_EQ(only(SLOT_BANK_BASE).regs[EAX], 4u);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  // Not in memory: one tick per test of bit 200h of word +54h, never asked again.
  calls.clear();
  bank_base = 0;
  harness_plant32(AUX_REG_5C, BANK_RECORD);
  harness_plant16(BANK_RECORD + 0x54, 0xFDFFu);  // every bit but 9
  on_sleep = [](int n) {
    if (n == 4) harness_plant16(BANK_RECORD + 0x54, 0x0200u);
  };
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(ebp_call(FIGHTER_BANKS_ENSURE_LOADED));
  EXPECT_EQ(sleeps, 4);
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
  EXPECT_EQ(count_calls(SLOT_BANK_BASE), 1);
  EXPECT_EQ(only(LOAD_SLOT_BANKS).regs[EAX], 2u);
}

TEST_F(AiEntranceTest, PaletteLoopSwitchesOnceEachWayAndWaitsForPlayer1) {
  for (uint32_t kind = 0; kind < KINDS; ++kind) {
    harness_plant32(NORMAL_PALETTES + kind * 4, 0x00610100u + kind);
    harness_plant32(ALTERNATE_PALETTES + kind * 4, 0x00610200u + kind);
  }
  harness_plant32(P1_OBJECT + 0x48, 5);
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P1_KIND, 5);  // equal kinds, but player 1 has not chosen
  harness_plant32(AUX_REG_5C, 0xFFFFFFFFu);  // the flag is cleared in full before the first tick
  std::vector<uint32_t> palettes;
  std::vector<int> switched_at;
  stub(OBJECT_CHAIN_SET_PALETTE, [this, &palettes, &switched_at] {
    palettes.push_back(g_cpu.regs[EAX]);
    switched_at.push_back(sleeps);
  });
  on_sleep = [this](int n) {
    if (n == 3) harness_plant32(P1_RECORD, 1);
    if (n == 6) harness_plant32(P1_KIND, 2);
    if (n == 10) harness_plant32(P1_KIND, 5);
    if (n == 14) halt_at(SCRIPT_TICK, 0x00407C3Fu);  // the loop has no end of its own
  };
  ASSERT_TRUE(run(SAME_KIND_PALETTE_LOOP));
  EXPECT_EQ(sleeps, 14);
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
  EXPECT_EQ(palettes, (std::vector<uint32_t>{0x00610205u, 0x00610105u, 0x00610205u}));
  EXPECT_EQ(switched_at, (std::vector<int>{3, 6, 10}));  // on the tick each change is seen
  EXPECT_EQ(count_calls(FIGHTER_START_STANCE), 1);  // the way back skips the stance
}

TEST_F(AiEntranceTest, FighterStartWaitsForTheRoundThenTheKindsRoutine) {
  ASSERT_TRUE(run(PLAYER1_FIGHTER_START));
  EXPECT_EQ(only(PLAYER1_FIGHTER_CREATE).regs[EAX], 3u);
  EXPECT_EQ(sequence({PLAYER1_FIGHTER_CREATE, IDLE_UNTIL_FLAG_544480, KIND_ROUTINE}),
            (std::vector<uint32_t>{PLAYER1_FIGHTER_CREATE, IDLE_UNTIL_FLAG_544480, KIND_ROUTINE}));
  // Player 2's start: a joining player (game state 4) stays in the palette loop.
  constexpr uint32_t PLAYER2_FIGHTER_START = 0x00407CADu;
  halt_at(SCRIPT_TICK, 0x00407C3Fu);
  harness_plant8(GAME_MODE, 1);  // the byte beside the state: the last round's winner
  for (uint8_t state : {3, 4, 5}) {
    SCOPED_TRACE(state);
    harness_plant8(GAME_STATE, state);
    calls.clear();
    use_process(P2_PROCESS, P2_OBJECT);
    ASSERT_TRUE(run(PLAYER2_FIGHTER_START));
    EXPECT_EQ(only(PLAYER2_FIGHTER_CREATE).regs[EAX], 5u);
    if (state == 4) {
      EXPECT_EQ(sequence({FIGHTER_START_STANCE, IDLE_UNTIL_FLAG_544480, SCRIPT_TICK, KIND_ROUTINE}),
                (std::vector<uint32_t>{FIGHTER_START_STANCE, SCRIPT_TICK}));
    } else {
      EXPECT_EQ(sequence({FIGHTER_START_STANCE, IDLE_UNTIL_FLAG_544480, SCRIPT_TICK, KIND_ROUTINE}),
                (std::vector<uint32_t>{IDLE_UNTIL_FLAG_544480, KIND_ROUTINE}));
    }
  }
}

}  // namespace
}  // namespace fighter
