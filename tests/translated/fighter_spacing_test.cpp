// The fighter spacing process of unit 10, one tick at a time: two one-part
// chains, their anchor x from the stubbed anchor routine, the walk
// velocities of both PlayerRecords; the objects' x speeds and the chain
// moves are what a tick leaves.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t CHAIN1 = 0x00601000u, CHAIN2 = 0x00601100u;
constexpr uint32_t UNWRITTEN = 0x12345u;  // x speed planted before a tick

struct Tick {
  uint32_t speed1, speed2;
  std::vector<std::pair<uint32_t, int32_t>> moves;  // chain, pixels
};

class SpacingTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    harness_plant32(P1_OBJECT, CHAIN1);
    harness_plant32(P2_OBJECT, CHAIN2);
    for (uint32_t chain : {CHAIN1, CHAIN2}) {
      harness_plant32(chain + 0x2C, 0x00700000u);
      harness_plant16(chain + 0x16, 50);
      harness_plant16(chain + 0x26, 100);
    }
  }

  // One pass of the process; the second sleep ends the run.
  Tick tick(uint32_t x1, uint32_t x2, int32_t walk1, int32_t walk2, uint32_t holdoff = 0) {
    calls.clear();
    sleeps.clear();
    anchor_x[CHAIN1] = x1;
    anchor_x[CHAIN2] = x2;
    harness_plant32(P1_WALK, static_cast<uint32_t>(walk1));
    harness_plant32(P2_WALK, static_cast<uint32_t>(walk2));
    harness_plant32(SPACING_HOLDOFF, holdoff);
    harness_plant32(CHAIN1 + 8, UNWRITTEN);
    harness_plant32(CHAIN2 + 8, UNWRITTEN);
    on_sleep = [](int n) {
      if (n == 2) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
    };
    const uint32_t esp = g_cpu.regs[ESP];
    EXPECT_TRUE(run(FIGHTER_SPACING_PROCESS));
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{1, 1}));
    Tick t{mem_read32(CHAIN1 + 8), mem_read32(CHAIN2 + 8), {}};
    for (const Call& c : calls_of(OBJECT_CHAIN_MOVE_UNMIRRORED)) {
      EXPECT_EQ(c.regs[EBX], 0u);
      t.moves.push_back({c.regs[EDI], static_cast<int32_t>(c.regs[EAX])});
    }
    return t;
  }
  static uint32_t s(int32_t v) { return static_cast<uint32_t>(v); }
  static uint32_t half(int32_t v) { return static_cast<uint32_t>(v >> 1); }  // the host's arithmetic shift
};

TEST_F(SpacingTest, CloseLevelBodiesAreDrivenApart) {
  Tick t = tick(100, 147, 0x10000, -0x10000);
  EXPECT_EQ(t.speed1, s(-0x26666));
  EXPECT_EQ(t.speed2, s(0x26666));
  t = tick(147, 100, 0, 0);  // player 1 on the right
  EXPECT_EQ(t.speed1, s(0x26666));
  EXPECT_EQ(t.speed2, s(-0x26666));
  t = tick(120, 120, 0x5000, 0x5000);  // equal x: player 1 goes left
  EXPECT_EQ(t.speed1, s(-0x26666));
  EXPECT_EQ(t.speed2, s(0x26666));
  t = tick(100, 148, -0x10000, 0x10000);  // 48 apart, walking away: unchanged
  EXPECT_EQ(t.speed1, s(-0x10000));
  EXPECT_EQ(t.speed2, s(0x10000));
  t = tick(120, 121, 0, 0);  // one pixel apart, player 1 on the left
  EXPECT_EQ(t.speed1, s(-0x26666));
  EXPECT_EQ(t.speed2, s(0x26666));
  EXPECT_TRUE(t.moves.empty());
  t = tick(120, 119, 0, 0);  // one pixel apart, player 1 on the right
  EXPECT_EQ(t.speed1, s(0x26666));
  EXPECT_EQ(t.speed2, s(-0x26666));
  // Positions compare unsigned: player 1 at x -10 counts as right of 20.
  t = tick(s(-10), 20, 0, 0);
  EXPECT_EQ(t.speed1, s(0x26666));
  EXPECT_EQ(t.speed2, s(-0x26666));
}

TEST_F(SpacingTest, WalkerPushesAStandingOpponentAtHalfSpeed) {
  for (uint32_t dx : {48u, 49u, 50u}) {
    SCOPED_TRACE(dx);
    Tick t = tick(100, 100 + dx, 0x30001, 0);  // player 1 walks right into player 2
    EXPECT_EQ(t.speed1, half(0x30001));
    EXPECT_EQ(t.speed2, half(0x30001));
    t = tick(300, 300 - dx, -0x30001, -0x8000);  // walks left; player 2 walks away
    EXPECT_EQ(t.speed1, half(-0x30001));
    EXPECT_EQ(t.speed2, half(-0x30001));
    t = tick(100, 100 + dx, 0, -0x20003);  // player 2 walks left into player 1
    EXPECT_EQ(t.speed1, half(-0x20003));
    EXPECT_EQ(t.speed2, half(-0x20003));
    t = tick(100, 100 + dx, 0x20000, -0x20000);  // both walk in: both stop
    EXPECT_EQ(t.speed1, 0u);
    EXPECT_EQ(t.speed2, 0u);
  }
  Tick t = tick(100, 151, 0x30001, 0);  // 51 apart: no push
  EXPECT_EQ(t.speed1, s(0x30001));
  EXPECT_EQ(t.speed2, 0u);
  // 50 apart: the slowest walks, standing still, and positions that compare
  // unsigned (a fighter at x -10 counts as right of one at 40).
  struct Row {
    const char* what;
    uint32_t x1, x2;
    int32_t walk1, walk2;
    uint32_t speed1, speed2;
  };
  const Row rows[] = {
      {"player 1 stands, player 2 walks in", 150, 100, 0, 0x20000, half(0x20000), half(0x20000)},
      {"player 2 stands, player 1 walks in", 150, 100, -0x20000, 0, half(-0x20000), half(-0x20000)},
      {"player 1 walks left by 1", 150, 100, -1, 0, s(-1), s(-1)},
      {"player 1 walks right by 1", 100, 150, 1, 0, 0, 0},
      {"player 2 walks right by 1", 150, 100, 0, 1, 0, 0},
      {"player 2 walks left by 1", 100, 150, 0, -1, s(-1), s(-1)},
      {"player 2 creeps in by 1: both stop", 150, 100, -0x20000, 1, 0, 0},
      {"player 1 at -10 walks left", s(-10), 40, -0x20000, 0, half(-0x20000), half(-0x20000)},
      {"player 2 at -10, player 1 walks right", 40, s(-10), 0x20000, 0, half(0x20000), half(0x20000)},
      {"player 1 at -10, player 2 walks right", s(-10), 40, 0, 0x20000, half(0x20000), half(0x20000)},
      {"player 2 at -10 walks left", 40, s(-10), 0, -0x20000, half(-0x20000), half(-0x20000)},
      {"player 1 at 0 walks left, away", 0, 50, -0x20000, 0, s(-0x20000), 0},
      {"player 1 at -1 walks left", s(-1), 49, -0x20000, 0, half(-0x20000), half(-0x20000)},
      {"player 1 walks right, away from player 2 at 0", 50, 0, 0x20000, 0, s(0x20000), 0},
      {"player 2 at -1, player 1 walks right", 49, s(-1), 0x20000, 0, half(0x20000), half(0x20000)},
      {"player 1 at 0, player 2 walks right, away", 0, 50, 0, 0x20000, 0, s(0x20000)},
      {"player 1 at -1, player 2 walks right", s(-1), 49, 0, 0x20000, half(0x20000), half(0x20000)},
      {"player 2 at 0 walks left, away", 50, 0, 0, -0x20000, 0, s(-0x20000)},
      {"player 2 at -1 walks left", 49, s(-1), 0, -0x20000, half(-0x20000), half(-0x20000)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    t = tick(r.x1, r.x2, r.walk1, r.walk2);
    EXPECT_EQ(t.speed1, r.speed1);
    EXPECT_EQ(t.speed2, r.speed2);
    EXPECT_TRUE(t.moves.empty());
  }
}

TEST_F(SpacingTest, HoldoffSuspendsTheRulesAndCountsDown) {
  Tick t = tick(100, 120, 0x10000, 0x10000, 5);
  EXPECT_EQ(t.speed1, UNWRITTEN);  // nothing written
  EXPECT_EQ(t.speed2, UNWRITTEN);
  EXPECT_EQ(mem_read32(SPACING_HOLDOFF), 4u);
  t = tick(100, 149, 0x30001, 0, 2);
  EXPECT_EQ(t.speed1, s(0x30001));
  EXPECT_EQ(t.speed2, 0u);
  t = tick(100, 400, -0x10000, 0x10000, 2);  // no pull either
  EXPECT_EQ(t.speed1, s(-0x10000));
  EXPECT_EQ(t.speed2, s(0x10000));
  EXPECT_TRUE(t.moves.empty());
  t = tick(100, 120, 0x10000, 0x10000, 1);  // counted down to 0 first
  EXPECT_EQ(t.speed1, s(-0x26666));
}

TEST_F(SpacingTest, BodiesApartVerticallyKeepTheirWalkWithin38Pixels) {
  // Player 1 spans y 50-150: its bottom less 38 is 112.
  harness_plant16(CHAIN2 + 0x16, 112);  // still level: driven apart
  Tick t = tick(100, 110, 0x10000, 0x20000);
  EXPECT_EQ(t.speed1, s(-0x26666));
  harness_plant16(CHAIN2 + 0x16, 113);  // apart: walks pass through
  t = tick(100, 110, 0x10000, 0x20000);
  EXPECT_EQ(t.speed1, s(0x10000));
  EXPECT_EQ(t.speed2, s(0x20000));
  t = tick(100, 350, -0x10000, 0x20000);  // the pull still applies
  EXPECT_EQ(t.speed1, 0u);
  EXPECT_EQ(t.speed2, 0u);
  EXPECT_EQ(t.moves.size(), 2u);
  // Player 2 above: its bottom less 38 is 112.
  harness_plant16(CHAIN2 + 0x16, 50);
  harness_plant16(CHAIN1 + 0x16, 112);  // still level: driven apart
  t = tick(100, 110, 0x10000, 0x20000);
  EXPECT_EQ(t.speed1, s(-0x26666));
  EXPECT_EQ(t.speed2, s(0x26666));
  harness_plant16(CHAIN1 + 0x16, 113);  // apart: walks pass through
  t = tick(100, 110, 0x10000, 0x20000);
  EXPECT_EQ(t.speed1, s(0x10000));
  EXPECT_EQ(t.speed2, s(0x20000));
}

// Extents above the screen's top (negative y) and below row 255 (a scrolled
// stage) count as signed values; 00524B48h and 00524B50h hold high words from
// before.
TEST_F(SpacingTest, ExtentsAboveTheTopAndBelowRow255) {
  struct Row {
    int16_t y1, y2;  // each chain is 100 rows tall; player 1 at x 100
    uint32_t x2;
    int32_t walk1, walk2, speed1, speed2;
  };
  const Row rows[] = {
      {-60, 0, 110, 0x10000, 0x20000, -0x26666, 0x26666},  // overlapping: driven apart
      {0, -60, 110, 0x10000, 0x20000, -0x26666, 0x26666},
      {-150, -60, 110, 0x10000, 0x20000, 0x10000, 0x20000},  // player 1 wholly above: walks pass
      {-60, -150, 110, 0x10000, 0x20000, 0x10000, 0x20000},  // player 2 wholly above
      {-120, -150, 148, 0x20000, -0x20000, 0, 0},            // level, both walk in: both stop
      {350, 412, 110, 0x10000, 0x20000, -0x26666, 0x26666},  // 300 rows lower: still level
      {350, 413, 110, 0x10000, 0x20000, 0x10000, 0x20000},   // apart
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.y1 << " " << r.y2);
    harness_plant16(CHAIN1 + 0x16, static_cast<uint16_t>(r.y1));
    harness_plant16(CHAIN2 + 0x16, static_cast<uint16_t>(r.y2));
    harness_plant32(ENGINE_TEMP_48, 0x00500000u);
    harness_plant32(ENGINE_TEMP_50, 0x00550000u);
    const Tick t = tick(100, r.x2, r.walk1, r.walk2);
    EXPECT_EQ(t.speed1, s(r.speed1));
    EXPECT_EQ(t.speed2, s(r.speed2));
  }
}

TEST_F(SpacingTest, ChainExtentSkipsBlankParts) {
  // Player 2's chain: a blank part reaching far up, then a part at 113.
  constexpr uint32_t PART = 0x00601200u;
  harness_plant32(CHAIN2 + 0x04, PART);
  harness_plant16(CHAIN2 + 0x16, 200);
  harness_plant16(CHAIN2 + 0x26, 10);
  harness_plant32(PART + 0x2C, 0x00700000u);
  harness_plant16(PART + 0x16, 150);
  harness_plant16(PART + 0x26, 20);
  constexpr uint32_t BLANK = 0x00601300u;
  harness_plant32(PART + 0x04, BLANK);
  harness_plant32(BLANK + 0x2C, 0x0050F264u);
  harness_plant16(BLANK + 0x16, 0);
  harness_plant16(BLANK + 0x26, 5);
  Tick t = tick(100, 110, 0x10000, 0x20000);  // top 150: apart
  EXPECT_EQ(t.speed1, s(0x10000));
  harness_plant16(BLANK + 0x26, 0);
  harness_plant32(BLANK + 0x2C, 0x00700000u);  // now counted: top 0, level
  t = tick(100, 110, 0x10000, 0x20000);
  EXPECT_EQ(t.speed1, s(-0x26666));
  // The extent on its own: a later part reaching lower sets the bottom.
  constexpr uint32_t CHAIN_VERTICAL_EXTENT = 0x0040E1EEu, FIGHTER_DISTANCE = 0x0040E1A7u;
  harness_plant32(PART + 0x04, 0);
  harness_set_reg(EAX, CHAIN2);
  ASSERT_TRUE(call(CHAIN_VERTICAL_EXTENT));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 150u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 210u);
  harness_plant16(PART + 0x26, 70);  // 220
  harness_set_reg(EAX, CHAIN2);
  ASSERT_TRUE(call(CHAIN_VERTICAL_EXTENT));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 220u);
  // A blank first part still gives the start values: top 100 here.
  harness_plant32(CHAIN2 + 0x2C, 0x0050F264u);
  harness_plant16(CHAIN2 + 0x16, 100);
  harness_set_reg(EAX, CHAIN2);
  ASSERT_TRUE(call(CHAIN_VERTICAL_EXTENT));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 100u);
  // ... and its height, a whole word: 300 rows reach below the later part.
  harness_plant16(CHAIN2 + 0x26, 300);
  harness_set_reg(EAX, CHAIN2);
  ASSERT_TRUE(call(CHAIN_VERTICAL_EXTENT));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 400u);
  harness_plant32(CHAIN2 + 0x2C, 0x00700000u);
  // Parts on both sides of the screen's top: signed extents.
  struct Parts {
    int16_t y1, h1, y2, h2;
    int32_t top, bottom;
  };
  // Heights are whole words too: a part taller than 255 rows, first or later.
  for (const Parts& p : {Parts{-30, 10, -10, 40, -30, 30}, Parts{10, 30, -10, 20, -10, 40},
                         Parts{10, 300, 20, 20, 10, 310}, Parts{10, 30, 20, 300, 10, 320},
                         Parts{10, 30, 11, 28, 10, 40}}) {  // a part one row lower, ending one row higher
    SCOPED_TRACE(p.y1);
    harness_plant16(CHAIN2 + 0x16, static_cast<uint16_t>(p.y1));
    harness_plant16(CHAIN2 + 0x26, static_cast<uint16_t>(p.h1));
    harness_plant16(PART + 0x16, static_cast<uint16_t>(p.y2));
    harness_plant16(PART + 0x26, static_cast<uint16_t>(p.h2));
    harness_set_reg(EAX, CHAIN2);
    ASSERT_TRUE(call(CHAIN_VERTICAL_EXTENT));
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), s(p.top));
    EXPECT_EQ(mem_read32(ENGINE_TEMP_50), s(p.bottom));
  }
  // The distance hands back player 2's object in 00524B54h as well.
  harness_plant32(SCRIPT_REG, 0);
  ASSERT_TRUE(call(FIGHTER_DISTANCE));
  EXPECT_EQ(mem_read32(SCRIPT_REG), CHAIN2);
  EXPECT_EQ(g_cpu.regs[EDI], CHAIN1);  // player 1's object again
}

TEST_F(SpacingTest, FarApartStopsWideningAndPullsAboveThreePixels) {
  Tick t = tick(100, 343, -0x10000, 0x10000);  // 243: both walk away
  EXPECT_EQ(t.speed1, 0u);
  EXPECT_EQ(t.speed2, 0u);
  EXPECT_TRUE(t.moves.empty());
  t = tick(100, 346, 0x10000, -0x10000);  // excess 3: walking in is kept, no pull
  EXPECT_EQ(t.speed1, s(0x10000));
  EXPECT_EQ(t.speed2, s(-0x10000));
  EXPECT_TRUE(t.moves.empty());
  t = tick(100, 347, 0x10000, 0);  // excess 4: each closes 2
  EXPECT_EQ(t.speed1, s(0x10000));
  EXPECT_EQ(t.speed2, 0u);
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, 2}, {CHAIN2, -2}}));
  t = tick(400, 150, 0x10000, -0x10000);  // player 1 on the right, excess 7
  EXPECT_EQ(t.speed1, 0u);
  EXPECT_EQ(t.speed2, 0u);
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, -3}, {CHAIN2, 3}}));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 250u);
  t = tick(100, 342, -0x10000, 0x10000);  // 242: walking away is kept
  EXPECT_EQ(t.speed1, s(-0x10000));
  EXPECT_EQ(t.speed2, s(0x10000));
  EXPECT_TRUE(t.moves.empty());
  t = tick(400, 150, -1, 1);  // player 1 on the right: the slowest walks in are kept
  EXPECT_EQ(t.speed1, s(-1));
  EXPECT_EQ(t.speed2, 1u);
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, -3}, {CHAIN2, 3}}));
  t = tick(100, 350, 1, -1);  // player 1 on the left: the same
  EXPECT_EQ(t.speed1, 1u);
  EXPECT_EQ(t.speed2, s(-1));
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, 3}, {CHAIN2, -3}}));
  t = tick(s(-10), 240, 0, 0);  // x -10 counts as right of 240 (unsigned): excess 7
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, -3}, {CHAIN2, 3}}));
  t = tick(250, 0, 0, 0);  // right of 0: excess 7
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, -3}, {CHAIN2, 3}}));
  t = tick(250, s(-1), 0, 0);  // left of -1 (unsigned): excess 8, each closes 4
  EXPECT_EQ(t.moves, (std::vector<std::pair<uint32_t, int32_t>>{{CHAIN1, 4}, {CHAIN2, -4}}));
}

}  // namespace
}  // namespace flow
