// Unit 9's two ends of a game: the final victory and game over, with their
// common tail and closing scenes, run through the guest harness with every
// routine of other units stubbed.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t FINAL_VICTORY_FLOW = 0x0040CA2Eu, GAME_OVER_TO_ATTRACT = 0x0040CB9Eu,
                   SCENE_PROCESS = 0x004045F0u;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu, SCORE_ENTRY_CHECK = 0x0040C51Au, ATTRACT_RESUME = 0x0040E552u,
                   SCREEN_RESET = 0x0040E916u, SCENE_SETUP_INDEXED = 0x0041271Cu, FLASH_BACKDROP = 0x00412DB8u,
                   BUILD_OBJECTS_INTO_C = 0x00418CBFu, START_FADE_PROCESS_4275F2 = 0x0041916Bu,
                   DISPLAY_RESET = 0x00419C44u, RESET_ROUND_PROCESSES = 0x00419D04u,
                   KILL_TRANSIENT_PROCESSES = 0x00419D0Eu, RESET_DISPLAY_STATE = 0x004272BCu,
                   RANDOM_CHANCE = 0x00427353u, FADE_PALETTES_5122B8 = 0x004273EEu,
                   FADE_PALETTES_512302 = 0x00427437u, FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t SCENE_TABLE_0 = 0x00509E38u;
constexpr uint32_t CREDITS = 0x0054448Bu, MATCH_DISPLAY = 0x0054447Eu, SCENE_B_BLOCKED = 0x00544482u,
                   VELOCITY = 0x00556348u, SCROLL_Y = 0x0055634Eu;

class GameEndFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    chance = false;
    descriptors.clear();
    state_at_entry.clear();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {SAVE_SETTINGS, SCREEN_RESET, BUILD_OBJECTS_INTO_C, START_FADE_PROCESS_4275F2, DISPLAY_RESET,
                       RESET_ROUND_PROCESSES, KILL_TRANSIENT_PROCESSES, RESET_DISPLAY_STATE, FADE_PALETTES_5122B8,
                       FADE_PALETTES_512302, FILL_TABLE_556374})
      stub(a);
    for (uint32_t a : {FLASH_BACKDROP, SCENE_SETUP_INDEXED}) ebp_stub(a);
    ebp_stub(CALL_DESCRIPTOR24, [this, r] { descriptors.push_back(r[EDI]); });
    ebp_stub(SCORE_ENTRY_CHECK, [this] {
      state_at_entry.push_back(mem_read32(P1_RECORD));
      state_at_entry.push_back(mem_read32(P2_RECORD));
      mem_write8(GAME_MODE, 0x0A);  // the name entry's own mode
    });
    // Whether the game runs while the screens are cleared for a closing scene.
    stub(CLEAR_ALL_SCREENS, [this] { running_at_clear.push_back(mem_read8(GAME_RUNNING)); });
    running_at_clear.clear();
    harness_plant8(GAME_RUNNING, 1);
    stub(RANDOM_CHANCE, [this, r] { set_cf(chance && r[EAX] == 50); });
    end_at(ATTRACT_RESUME);
    harness_unstub(0x0040CBAFu);  // game over's own second step runs here
    harness_plant8(CREDITS, 1);
    harness_plant8(MATCH_DISPLAY, 1);
    harness_plant32(P1_KIND, 3);
    harness_plant32(P2_KIND, 5);
    // Scene table 0 (option 8 is 0): scene n's descriptor at 00700000h + 100h n.
    for (uint32_t n = 0; n < 8; ++n) harness_plant32(SCENE_TABLE_0 + 4 * n, 0x00700000u + 0x100u * n);
  }
  // The scenes started: the number whose descriptor the scene process gets.
  std::vector<uint32_t> scenes() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_of(PROCESS_CREATE))
      if (c.regs[EDX] == SCENE_PROCESS) out.push_back((c.aux_5c - 0x00700000u) / 0x100u);
    return out;
  }
  void expect_common_end() {
    EXPECT_EQ(mem_read32(P1_RECORD), 0u);
    EXPECT_EQ(mem_read32(P2_RECORD), 0u);
    EXPECT_EQ(mem_read8(CREDITS), 5u);
    EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);
    EXPECT_EQ(mem_read8(GAME_MODE), 11u);
    EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
    EXPECT_EQ(count(SAVE_SETTINGS), 1);
    EXPECT_EQ(count(ATTRACT_RESUME), 1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().address, ATTRACT_RESUME);
    EXPECT_EQ(calls[calls.size() - 2].address, KILL_TRANSIENT_PROCESSES);
  }
  bool chance = false;
  std::vector<uint32_t> descriptors, state_at_entry, running_at_clear;
};

TEST_F(GameEndFlowTest, VictoryShowsThreeMessagesThenOnlyPlayerOnesEnding) {
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P2_RECORD, 1);
  harness_plant8(GAME_MODE, 2);
  harness_plant8(ROUND_WINNER, 3);  // the match is decided: the fighters stay out of play
  std::vector<uint32_t> modes, winners;
  on_sleep = [&modes, &winners](int) {
    modes.push_back(mem_read8(GAME_MODE));
    winners.push_back(mem_read8(ROUND_WINNER));
  };
  ASSERT_TRUE(run(FINAL_VICTORY_FLOW));
  on_sleep = {};
  EXPECT_EQ(std::vector<uint32_t>(modes.begin(), modes.begin() + 4), std::vector<uint32_t>(4, 11u));
  EXPECT_EQ(winners, std::vector<uint32_t>(winners.size(), 3u));
  EXPECT_EQ(mem_read8(ROUND_WINNER), 3u);
  EXPECT_EQ(counters[8], 1u);
  EXPECT_EQ(count(FLASH_BACKDROP), 1);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{0x1F});
  EXPECT_EQ(descriptors, (std::vector<uint32_t>{0x00509CCCu, 0x00509CF5u, 0x00509D2Fu}));
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3003, 0x3003, 0x3003}));
  // The victory's colour cycle starts before the messages, with its own table.
  ASSERT_FALSE(calls_of(PROCESS_CREATE).empty());
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], 0x0041A0B0u);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX] & 0xFFFF, 0x3001u);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].aux_5c, 0x00509CC2u);
  // Messages 150, 256, 256 apart, a 32-tick fade; the tail's 30; scene A's 2, 2, 300.
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{150, 256, 256, 32, 30, 2, 2, 300}));
  EXPECT_EQ(arguments(FADE_PALETTES_512364, EAX), std::vector<uint32_t>{0x00509ADCu});
  EXPECT_EQ(arguments(SCENE_SETUP_INDEXED, EAX), std::vector<uint32_t>{3});
  EXPECT_EQ(state_at_entry, (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(sequence({SCREEN_RESET, SCENE_SETUP_INDEXED, RESET_ROUND_PROCESSES, SCORE_ENTRY_CHECK, SAVE_SETTINGS}),
            (std::vector<uint32_t>{SCREEN_RESET, SCENE_SETUP_INDEXED, RESET_ROUND_PROCESSES, SCORE_ENTRY_CHECK,
                                   SAVE_SETTINGS}));
  expect_common_end();
}

TEST_F(GameEndFlowTest, VictoryGivesPlayerTwoItsEndingOrNobodyAny) {
  harness_plant32(P2_RECORD, 1);
  ASSERT_TRUE(run(FINAL_VICTORY_FLOW));
  EXPECT_EQ(arguments(SCENE_SETUP_INDEXED, EAX), std::vector<uint32_t>{5});
  EXPECT_EQ(state_at_entry, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(sequence({SCENE_SETUP_INDEXED, RESET_ROUND_PROCESSES, SCORE_ENTRY_CHECK}),
            (std::vector<uint32_t>{SCENE_SETUP_INDEXED, RESET_ROUND_PROCESSES, SCORE_ENTRY_CHECK}));
  expect_common_end();

  SetUp();
  ASSERT_TRUE(run(FINAL_VICTORY_FLOW));
  EXPECT_EQ(count(SCENE_SETUP_INDEXED) + count(SCORE_ENTRY_CHECK), 0);
  EXPECT_EQ(count(RESET_ROUND_PROCESSES), 1);
  expect_common_end();
}

TEST_F(GameEndFlowTest, GameOverSavesAndPicksSceneBOnlyWhenAllowedAndDrawn) {
  struct Case {
    uint8_t blocked;
    bool chance;
    uint32_t scene;
  };
  const Case cases[] = {{0, false, 5}, {1, true, 5}, {0, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SetUp();
    harness_plant32(P1_RECORD, 2);
    harness_plant32(P2_RECORD, 2);
    harness_plant8(SCENE_B_BLOCKED, c.blocked);
    // Bytes beside those it reads and sets: particles off, the round's
    // winner, the finishing-move flag; they stay.
    harness_plant8(SCENE_B_BLOCKED + 1, 1);
    harness_plant8(ROUND_WINNER, 2);
    harness_plant8(FINISH_FLAG, 1);
    harness_plant32(AUX_REG_5C, 0x00617FF8u);  // the scene number is set in full
    harness_plant16(SCROLL_Y, 600);
    chance = c.chance;
    ASSERT_TRUE(run(GAME_OVER_TO_ATTRACT));
    EXPECT_EQ(mem_read8(ROUND_WINNER), 2);
    EXPECT_EQ(mem_read8(FINISH_FLAG), 1);
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{2});
    EXPECT_EQ(scenes(), std::vector<uint32_t>{c.scene});
    EXPECT_EQ(running_at_clear, std::vector<uint32_t>{0});
    EXPECT_EQ(arguments(FADE_PALETTES_5122B8, EAX), std::vector<uint32_t>{0x00509ADCu});
    EXPECT_EQ(arguments(FADE_PALETTES_512302, EAX), std::vector<uint32_t>{0x00509ADCu});
    EXPECT_EQ(count(RANDOM_CHANCE), c.blocked ? 0 : 1);
    EXPECT_EQ(arguments(BUILD_OBJECTS_INTO_C, EAX), std::vector<uint32_t>{0x00509D74u});
    ASSERT_EQ(count(PROCESS_CREATE), 2);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[1].aux_5c, 0x00509B66u);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[1].regs[EDX], 0x0041A0B0u);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[1].regs[EBX] & 0xFFFFu, 0x3001u);
    EXPECT_EQ(sequence({SAVE_SETTINGS, KILL_TRANSIENT_PROCESSES, DISPLAY_RESET, START_FADE_PROCESS_4275F2,
                        RESET_DISPLAY_STATE, FILL_TABLE_556374, FADE_PALETTES_5122B8, FADE_PALETTES_512302}),
              (std::vector<uint32_t>{SAVE_SETTINGS, KILL_TRANSIENT_PROCESSES, DISPLAY_RESET,
                                     START_FADE_PROCESS_4275F2, KILL_TRANSIENT_PROCESSES, RESET_DISPLAY_STATE,
                                     FILL_TABLE_556374, FADE_PALETTES_5122B8, FADE_PALETTES_512302,
                                     KILL_TRANSIENT_PROCESSES}));
    expect_common_end();
  }
}

TEST_F(GameEndFlowTest, SceneBScrollsUntilTheWordReaches587) {
  chance = true;
  harness_plant16(SCROLL_Y, 0);
  harness_plant32(VELOCITY, 0xFFFF0000u);  // a velocity left upward: set in full
  harness_plant32(AUX_REG_5C, 0x00617FF8u);  // the scene number is set in full
  std::vector<uint32_t> velocity_seen;
  on_sleep = [this, &velocity_seen](int) {
    if (sleeps.back() != 1) return;
    velocity_seen.push_back(mem_read32(VELOCITY));
    mem_write16(SCROLL_Y, static_cast<uint16_t>(mem_read16(SCROLL_Y) + 1));
  };
  ASSERT_TRUE(run(GAME_OVER_TO_ATTRACT));
  EXPECT_EQ(velocity_seen.size(), 587u);
  EXPECT_EQ(velocity_seen.front(), 0xC800u);
  EXPECT_EQ(mem_read32(VELOCITY), 0u);
  EXPECT_EQ(sleeps.back(), 150u);
  EXPECT_EQ(sleeps[sleeps.size() - 589], 200u);
  expect_common_end();

  // A negative scroll word ends the wait at once (as an unsigned number it is large).
  SetUp();
  chance = true;
  harness_plant16(SCROLL_Y, 0x8000);
  ASSERT_TRUE(run(GAME_OVER_TO_ATTRACT));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{30, 2, 2, 200, 1, 150}));
}

TEST_F(GameEndFlowTest, TheRealFiftyPerMilleDrawDecidesSceneB) {
  constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
  // The real routine's draw depends on the random state alone, so it is
  // called again and again in one set-up. Whether the draw from `state` is
  // below `per_mille`:
  harness_unstub(RANDOM_CHANCE);
  const auto below = [](uint32_t state, uint32_t per_mille) {
    harness_plant32(RANDOM_STATE, state);
    harness_set_reg(EAX, per_mille);
    EXPECT_TRUE(call(RANDOM_CHANCE));
    return carry();
  };
  struct Seed {
    uint32_t state;
    uint32_t draw;  // 0-999: the routine hits for every chance above it
  };
  std::vector<Seed> hits, misses;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const uint32_t state = seed * 0x9E3779B9u;
    uint32_t low = 0, high = 999;
    while (low < high) {
      const uint32_t mid = (low + high + 1) / 2;
      if (below(state, mid)) high = mid - 1;
      else low = mid;
    }
    (below(state, 50) ? hits : misses).push_back({state, low});
  }
  EXPECT_GT(hits.size(), 0u) << "no draw hit among the seeds";
  EXPECT_LT(hits.size(), 30u);
  for (const Seed& s : hits) EXPECT_LT(s.draw, 50u) << std::hex << s.state;
  for (const Seed& s : misses) EXPECT_GE(s.draw, 50u) << std::hex << s.state;

  // The game over draws from the same states: scene B (3) for the two hits
  // and scene 5 for the two misses nearest the 50 per mille line, so that
  // the chance it asks for is pinned as closely as these seeds allow.
  const auto by_draw = [](const Seed& a, const Seed& b) { return a.draw < b.draw; };
  std::sort(hits.begin(), hits.end(), by_draw);
  std::sort(misses.begin(), misses.end(), by_draw);
  std::vector<std::pair<Seed, uint32_t>> runs;
  for (size_t i = 0; i < 2 && i < hits.size(); ++i) runs.push_back({hits[hits.size() - 1 - i], 3u});
  for (size_t i = 0; i < 2 && i < misses.size(); ++i) runs.push_back({misses[i], 5u});
  for (const auto& [seed, scene] : runs) {
    SetUp();
    harness_unstub(RANDOM_CHANCE);
    harness_plant32(RANDOM_STATE, seed.state);
    harness_plant16(SCROLL_Y, 600);
    ASSERT_TRUE(run(GAME_OVER_TO_ATTRACT));
    EXPECT_EQ(scenes(), std::vector<uint32_t>{scene}) << "draw " << seed.draw << ", state " << std::hex << seed.state;
  }
}

}  // namespace
}  // namespace flow
