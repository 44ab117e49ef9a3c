// Fighter utilities of unit 18: the fall loops, the waits, screen-edge
// distances, the opponent helpers and the per-player values. Routines of
// the game logic are stood in for.
#include "tests/translated/object_fixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace objects {
namespace {

constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du;
constexpr uint32_t OBJECT_REACHED_GROUND = 0x00419BCBu;
constexpr uint32_t WAIT_UNTIL_LANDED = 0x004190B3u;
constexpr uint32_t WAIT_WHILE_AIRBORNE = 0x004190D6u;
constexpr uint32_t IDLE_UNTIL_FLAG_544480 = 0x00418FE8u;
constexpr uint32_t WAIT_OPPONENT_ACTION_THEN_IDLE = 0x0041900Bu;
constexpr uint32_t OPPONENT_NEAR_SCREEN_EDGE = 0x0041902Eu;
constexpr uint32_t OPPONENT_SCREEN_EDGE_DISTANCE = 0x004190EDu;
constexpr uint32_t OBJECT_SCREEN_EDGE_DISTANCE = 0x00419120u;
constexpr uint32_t OPPONENT_SCROLL_EDGE_DISTANCE = 0x00419127u;
constexpr uint32_t OPPONENT_FLAG_4_TEST = 0x00419155u;
constexpr uint32_t MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t OPPONENT_CALL_40B93F = 0x0041928Fu;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t PLAYER_BALANCE = 0x00419B0Cu;
constexpr uint32_t PLAYER_BYTE_C91 = 0x00419B4Du;
constexpr uint32_t PLAYER_BYTE_C91_OPPONENT = 0x00419B64u;

constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t OPPONENT_STOP = 0x0040A70Cu;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t OPPONENT_SET_MOVE_TABLE_A = 0x0040B8E0u;
constexpr uint32_t APPLY_DAMAGE = 0x0040B93Fu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t TICK_ROUTINE = 0x00390F10u;  // in no unit

constexpr uint32_t SCORE_REQUEST = 0x00524B64u;
constexpr uint32_t IDLE_SIGNAL = 0x00544480u;
constexpr uint32_t SCENE_LEFT = 0x00524C9Cu, SCENE_RIGHT = 0x00524CA0u;
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu;
constexpr uint32_t P1_20 = 0x00524BE8u, P1_24 = 0x00524BECu, P2_20 = 0x00524C4Cu, P2_24 = 0x00524C50u;
constexpr uint32_t P1_BYTE = 0x00524C91u, P2_BYTE = 0x00524C93u;
constexpr uint32_t OBJECT = 0x00640000u, OPPONENT = 0x00640100u;

class FighterUtilsTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    record_sleeps();
    plant_image(1, 10, 20, 0, 0, 0);
    for (uint32_t o : {OBJECT, OPPONENT}) {
      harness_plant32(o + 0x2C, image(1));
      harness_plant32(o + 0x24, 0x0014000Au);
    }
    harness_plant32(PROCESS + 0x2C, OPPONENT);
    harness_plant32(PROCESS + 0x30, OPPONENT_PROCESS);
    set(EDI, OBJECT);
  }
  // Integer anchor point of an object with image 1 (anchor offset 0).
  static void place(uint32_t object, int32_t x, int32_t y) {
    harness_plant32(object + 0x10, static_cast<uint32_t>(x) << 16);
    harness_plant32(object + 0x14, static_cast<uint32_t>(y) << 16);
  }
  void record(uint32_t address, const std::string& name) {
    harness_stub(address, [this, name] { calls.push_back(name); });
  }
};

// From -5.0 with gravity 0.5 the speed is 0 after ten ticks: the ground is
// tested from then on. The tick routine runs once per tick before the script
// tick (it sees the script countdown not yet counted) and cannot change
// aux_reg_58. Landing grounds the chain.
TEST_F(FighterUtilsTest, FallLoopTestsTheGroundFromTheTenthTick) {
  std::vector<std::pair<size_t, uint32_t>> anchor_reads;  // ticks slept, y speed
  harness_stub(OBJECT_ANCHOR_POINT, [&] {
    anchor_reads.push_back({sleeps.size(), mem_read32(OBJECT + 0x0C)});
    if (anchor_reads.size() == 3) place(OBJECT, 0, 95);  // below the ground line
    uint32_t x, y;
    anchor_point(r(EDI), x, y);
    set(ECX, x);
    set(EDX, y);
  });
  std::vector<uint32_t> countdowns;
  // A per-tick routine runs with the process's registers and returns with
  // them (it leaves them only when it gives up the fall for good, and then
  // never returns).
  harness_stub(TICK_ROUTINE, [&] {
    countdowns.push_back(mem_read16(PROCESS + 0x3E));
    mem_write32(AUX_REG_58, 0x12345u);
  }, StubContract{stub_regs({EBP, ESI, EDI}), 0, 0});
  record(OBJECT_STOP, "stop");
  harness_plant32(SCRIPTS, 0);  // a script parked on its end
  harness_plant32(SCRIPT_REG, SCRIPTS);
  harness_plant16(PROCESS + 0x42, 90);
  place(OBJECT, 0, 40);
  harness_plant8(PROCESS + 0x56, 0x55);
  harness_plant32(TEMP_4C, TICK_ROUTINE);
  harness_plant32(AUX_REG_58, 0x8000u);
  set(EAX, 7);
  set(EBX, 0xFFFB0000u);
  run_ebp(OBJECT_FALL_LOOP);
  ASSERT_EQ(anchor_reads.size(), 4u);
  EXPECT_EQ(anchor_reads[0], (std::pair<size_t, uint32_t>{10, 0}));
  EXPECT_EQ(anchor_reads[1], (std::pair<size_t, uint32_t>{11, 0x8000}));
  EXPECT_EQ(anchor_reads[2], (std::pair<size_t, uint32_t>{12, 0x10000}));
  ASSERT_EQ(sleeps.size(), 12u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  EXPECT_EQ(countdowns, (std::vector<uint32_t>{1, 7, 6, 5, 4, 3, 2, 1, 7, 6, 5, 4}));
  EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(anchor_y(OBJECT), 90) << "the chain grounded";
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x8000u);
  EXPECT_EQ(mem_read32(PROCESS + 0x50), TICK_ROUTINE);
  EXPECT_EQ(mem_read8(PROCESS + 0x56), 0u);
  EXPECT_EQ(mem_read16(PROCESS + 0x3C), 7u) << "the script delay";
}

// A start speed of 0 keeps the object's speed and no tick routine is given;
// the image form sets the speed always and ends with sprite_clear_velocity,
// without grounding the chain or clearing byte +56h.
TEST_F(FighterUtilsTest, FallLoopVariants) {
  record(OBJECT_STOP, "stop");
  record(SPRITE_CLEAR_VELOCITY, "clear");
  harness_plant32(SCRIPTS, 0);
  harness_plant32(SCRIPT_REG, SCRIPTS);
  harness_plant16(PROCESS + 0x42, 100);
  place(OBJECT, 0, 100);
  harness_plant32(TEMP_4C, 0);
  harness_plant32(AUX_REG_58, 0x19000u);  // a gravity past 1.0
  harness_plant32(OBJECT + 0x0C, 0xFFFD0000u);
  set(EAX, 1);
  set(EBX, 0);
  run_ebp(OBJECT_FALL_LOOP);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(mem_read32(OBJECT + 0x0C), 0x2000u);
  EXPECT_EQ(mem_read32(PROCESS + 0x50), 0u);
  calls.clear();
  sleeps.clear();
  harness_plant8(PROCESS + 0x56, 0x55);
  harness_plant32(OBJECT + 0x0C, 0xFFFF8000u);
  place(OBJECT, 0, 101);
  // Three ticks per image: the first image at the first tick.
  harness_plant32(SCRIPTS, image(1));
  harness_plant32(SCRIPTS + 4, 0);
  harness_plant16(PROCESS + 0x3E, 5);
  images_set.clear();
  set(EAX, 3);
  set(EBX, 0);
  run_ebp(OBJECT_FALL_LOOP_IMAGES);
  EXPECT_EQ(images_set, (std::vector<std::pair<uint32_t, uint32_t>>{{OBJECT, image(1)}}));
  EXPECT_EQ(mem_read16(PROCESS + 0x3C), 3u);
  EXPECT_EQ(mem_read32(OBJECT + 0x0C), 0x19000u) << "the start speed 0 plus one tick's gravity";
  EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(mem_read8(PROCESS + 0x56), 0x55u);
  EXPECT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(anchor_y(OBJECT), 101) << "not grounded";

  // A tick routine that uses aux_reg_58 itself: the gravity past 1.0 comes back whole.
  harness_stub(TICK_ROUTINE, [] { mem_write32(AUX_REG_58, 0x12345u); },
               StubContract{stub_regs({EBP, ESI, EDI}), 0, 0});
  calls.clear();
  sleeps.clear();
  harness_plant32(SCRIPTS, 0);
  harness_plant32(SCRIPT_REG, SCRIPTS);
  place(OBJECT, 0, 100);
  harness_plant32(TEMP_4C, TICK_ROUTINE);
  harness_plant32(AUX_REG_58, 0x19000u);
  set(EAX, 1);
  set(EBX, 0xFFFD0000u);
  run_ebp(OBJECT_FALL_LOOP);
  EXPECT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(mem_read32(OBJECT + 0x0C), 0x2000u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x19000u);

  // A speed of -1 (1/65536 pixel a tick upward) is still rising: no ground
  // test until it reaches 0. Then, for the images, a fall that reaches the
  // ground only at the third tick.
  int land_at = 0;
  harness_stub(engine::PROCESS_SLEEP, [this, &land_at] {
    sleeps.push_back({r(EAX) & 0xFFFF, 0, 0});
    if (static_cast<int>(sleeps.size()) == land_at) place(OBJECT, 0, 100);
  });
  harness_plant32(TEMP_4C, 0);
  for (uint32_t routine : {OBJECT_FALL_LOOP, OBJECT_FALL_LOOP_IMAGES}) {
    calls.clear();
    sleeps.clear();
    place(OBJECT, 0, 100);
    harness_plant32(AUX_REG_58, 1);
    set(EAX, 1);
    set(EBX, 0xFFFFFFFEu);
    run_ebp(routine);
    EXPECT_EQ(sleeps.size(), 2u) << std::hex << routine;
  }
  calls.clear();
  sleeps.clear();
  place(OBJECT, 0, 50);
  land_at = 3;
  harness_plant32(AUX_REG_58, 0x10000u);
  set(EAX, 1);
  set(EBX, 0);
  run_ebp(OBJECT_FALL_LOOP_IMAGES);
  EXPECT_EQ(sleeps.size(), 3u);
  EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
}

// The ground test compares the anchor y with [ESI+42h] as signed values.
TEST_F(FighterUtilsTest, ReachedGroundIsSigned) {
  struct Case {
    int32_t y;
    int16_t ground;
    bool cf;
  };
  for (const Case& c : {Case{100, 100, true}, Case{99, 100, false}, Case{101, 100, true}, Case{-5, -4, false},
                        Case{-4, -5, true}, Case{5, -5, true}}) {
    SCOPED_TRACE(c.y);
    place(OBJECT, 0, c.y);
    harness_plant16(PROCESS + 0x42, static_cast<uint16_t>(c.ground));
    call(OBJECT_REACHED_GROUND);
    EXPECT_EQ(cf(), c.cf);
  }
}

// The waits: one tick each time round, until the opponent is down (or, for
// wait_until_landed, its record's +0Ch is set); idle_until_flag_544480 waits
// for the byte after starting the stance.
TEST_F(FighterUtilsTest, Waits) {
  std::vector<bool> airborne;
  harness_stub(OPPONENT_IS_AIRBORNE, [&] {
    const bool up = !airborne.empty() && airborne.front();
    if (!airborne.empty()) airborne.erase(airborne.begin());
    set_carry(up);
  });
  airborne = {true, true, false};
  run_ebp(WAIT_WHILE_AIRBORNE);
  EXPECT_EQ(sleeps.size(), 3u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  sleeps.clear();
  airborne = {true, true, true, false};
  run_ebp(WAIT_UNTIL_LANDED);
  EXPECT_EQ(sleeps.size(), 4u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  sleeps.clear();
  // Any bit of the dword ends the wait, its lowest and its highest byte too.
  for (uint32_t mark : {0x00010000u, 1u, 0x01000000u}) {
    airborne = {true, true, true, true};
    harness_plant32(OPPONENT_PROCESS + 0x0C, 0);
    harness_plant32(OPPONENT_PROCESS + 0x08, 0x00601234u);  // the fields around it
    harness_plant32(OPPONENT_PROCESS + 0x10, 0x00602300u);
    harness_stub(engine::PROCESS_SLEEP, [this, mark] {
      sleeps.push_back({r(EAX) & 0xFFFF, 0, 0});
      if (sleeps.size() == 2) mem_write32(OPPONENT_PROCESS + 0x0C, mark);
    });
    run_ebp(WAIT_UNTIL_LANDED);
    EXPECT_EQ(sleeps.size(), 2u) << std::hex << mark;
    sleeps.clear();
  }
  // The stance script is stepped once after each tick: three image lists.
  record(FIGHTER_START_STANCE, "stance");
  for (uint32_t i = 0; i < 3; ++i) harness_plant32(SCRIPTS + 4 * i, 0x00670000u + 0x100u * i);
  harness_plant32(SCRIPTS + 12, 0);
  harness_plant32(SCRIPT_REG, SCRIPTS);
  harness_plant16(PROCESS + 0x3C, 1);
  harness_plant16(PROCESS + 0x3E, 1);
  harness_plant32(OBJECT + 0x40, 0x00660100u);
  harness_stub(engine::PROCESS_SLEEP, [this] {
    sleeps.push_back({r(EAX) & 0xFFFF, mem_read32(OBJECT + 0x40), mem_read32(SCRIPT_REG)});
    if (sleeps.size() == 3) mem_write8(IDLE_SIGNAL, 1);
  });
  run_ebp(IDLE_UNTIL_FLAG_544480);
  EXPECT_EQ(calls, (std::vector<std::string>{"stance"}));
  EXPECT_EQ(sleeps, (std::vector<Sleep>{{1, 0x00660100u, SCRIPTS}, {1, 0x00670000u, SCRIPTS + 4}, {1, 0x00670100u, SCRIPTS + 8}}));
  EXPECT_EQ(mem_read32(OBJECT + 0x40), 0x00670200u);
}

// The process body waits three ticks at a time while the opponent's action
// word equals aux_reg_5c, then grounds the chain and goes idle.
TEST_F(FighterUtilsTest, WaitOpponentActionThenIdle) {
  harness_plant16(OPPONENT_PROCESS + 0x40, 0x0309);
  harness_plant32(AUX_REG_5C, 0xFFFF0309u);
  harness_stub(engine::PROCESS_SLEEP, [this] {
    sleeps.push_back({r(EAX) & 0xFFFF, 0, 0});
    if (sleeps.size() == 3) mem_write16(OPPONENT_PROCESS + 0x40, 0x0302);
  });
  harness_plant16(PROCESS + 0x42, 77);
  place(OBJECT, 0, 20);
  harness_stub(FIGHTER_IDLE, [this] {
    calls.push_back("idle");
    guest_push32(HARNESS_SENTINEL_EIP);  // the harness returns from the stub to the sentinel
  });
  ASSERT_TRUE(harness_run(WAIT_OPPONENT_ACTION_THEN_IDLE, HARNESS_SENTINEL_EIP));
  EXPECT_EQ(sleeps.size(), 3u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 3u);
  EXPECT_EQ(calls, (std::vector<std::string>{"idle"}));
  EXPECT_EQ(anchor_y(OBJECT), 77) << "the chain grounded first";
}

// opponent_near_screen_edge: within 88 pixels of a scene limit or standing
// still: CF = 0; otherwise CF = 1 when a screen edge lies less than 128
// pixels ahead, EAX = 1 to the left, 2 to the right.
TEST_F(FighterUtilsTest, OpponentNearScreenEdge) {
  harness_plant32(SCENE_LEFT, 0);
  harness_plant32(SCENE_RIGHT, 1000 - 319);
  struct Case {
    const char* what;
    int32_t x;
    int16_t scroll;
    int32_t speed;
    bool cf;
    uint32_t eax;
  };
  const std::vector<Case> cases = {
      {"88 from the left limit", 88, 0, -0x10000, false, 0},
      {"89 from the left limit", 89, 0, -0x10000, true, 1},
      {"88 from the right limit", 912, 681, 0x10000, false, 0},
      {"89 from the right limit", 911, 681, 0x10000, true, 2},
      {"left edge 127 ahead", 500, 373, -1, true, 1},
      {"left edge 128 ahead", 500, 372, -1, false, 1},
      {"left edge 127 ahead, scrolled left of 0", 97, -30, -1, true, 1},
      {"right edge 127 ahead", 500, 308, 1, true, 2},
      {"right edge 128 ahead", 500, 309, 1, false, 2},
      {"right edge behind, 127 away", 500, 308, -1, false, 1},
      {"1 past the left edge", 400, 401, -1, true, 1},
      {"127 past the left edge", 400, 527, -1, true, 1},
      {"128 past the left edge", 400, 528, -1, false, 1},
      {"right edge 1 ahead, from inside", 498, 180, 1, true, 2},
      {"1 past the right edge", 500, 180, 1, true, 2},
      {"127 past the right edge", 626, 180, 1, true, 2},
      {"128 past the right edge", 627, 180, 1, false, 2},
      {"standing still", 500, 373, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(OPPONENT, c.x, 10);
    harness_plant32(OPPONENT + 8, static_cast<uint32_t>(c.speed));
    harness_plant16(SCROLL_X, static_cast<uint16_t>(c.scroll));
    harness_plant32(TEMP_50, 0x5A5A5A5Au);  // what other routines left there
    set(EAX, 0);
    call(OPPONENT_NEAR_SCREEN_EDGE);
    EXPECT_EQ(cf(), c.cf);
    if (c.eax != 0) {
      EXPECT_EQ(r(EAX), c.eax);
    }
  }
}

// The distances from the scene limits and from the screen's edges.
TEST_F(FighterUtilsTest, EdgeDistances) {
  harness_plant32(SCENE_LEFT, 0xFFFFFF9Cu);  // -100
  harness_plant32(SCENE_RIGHT, 400);         // right limit 719
  harness_plant16(SCROLL_X, static_cast<uint16_t>(-30));
  place(OPPONENT, -150, 0);
  place(OBJECT, 800, 0);
  // The two scratch dwords hold what other routines left: the distances replace them whole.
  const auto scratch = [] {
    harness_plant32(TEMP_48, 0x5A5A5A5Au);
    harness_plant32(TEMP_4C, 0xA5A5A5A5u);
  };
  scratch();
  call(OPPONENT_SCREEN_EDGE_DISTANCE);
  EXPECT_EQ(mem_read32(TEMP_48), 50u);
  EXPECT_EQ(mem_read32(TEMP_4C), 869u);
  EXPECT_EQ(r(EDX), 869u);
  scratch();
  call(OBJECT_SCREEN_EDGE_DISTANCE);
  EXPECT_EQ(mem_read32(TEMP_48), 900u);
  EXPECT_EQ(mem_read32(TEMP_4C), 81u);
  scratch();
  call(OPPONENT_SCROLL_EDGE_DISTANCE);
  EXPECT_EQ(mem_read32(TEMP_48), 120u);
  EXPECT_EQ(r(EDX), 120u);
  EXPECT_EQ(mem_read32(TEMP_4C), 439u);
  EXPECT_EQ(r(EAX), 439u);
  // One pixel from each limit and each screen edge, on either side: the
  // distance is 1 whichever way the difference goes.
  struct Row {
    int32_t x;
    uint32_t left, right, scroll_left, scroll_right;
  };
  for (const Row& row : std::vector<Row>{{-99, 1, 818, 69, 388},
                                         {720, 820, 1, 750, 431},
                                         {-29, 71, 748, 1, 318},
                                         {290, 390, 429, 320, 1}}) {
    SCOPED_TRACE(row.x);
    place(OPPONENT, row.x, 0);
    scratch();
    call(OPPONENT_SCREEN_EDGE_DISTANCE);
    EXPECT_EQ(mem_read32(TEMP_48), row.left);
    EXPECT_EQ(mem_read32(TEMP_4C), row.right);
    scratch();
    call(OPPONENT_SCROLL_EDGE_DISTANCE);
    EXPECT_EQ(mem_read32(TEMP_48), row.scroll_left);
    EXPECT_EQ(mem_read32(TEMP_4C), row.scroll_right);
  }
}

// player_margin: +20h - +24h of EDI's player, 0 when negative; EBX = +24h.
// player_balance: player 1's margin less player 2's and the byte
// difference, both negated for any process but player 1's.
TEST_F(FighterUtilsTest, PlayerValues) {
  harness_plant32(PLAYER1_OBJECT, OBJECT);
  struct Margin {
    uint32_t object;
    int32_t a, b;
    uint32_t margin;
  };
  for (const Margin& m : {Margin{OBJECT, 50, 20, 30}, Margin{OBJECT, 20, 50, 0}, Margin{OPPONENT, 7, 3, 4},
                          Margin{OPPONENT, 3, 7, 0}, Margin{OBJECT, 9, 9, 0}, Margin{OBJECT, 0x12345, 0x10000, 0x2345},
                          Margin{OPPONENT, 0x30007, 0x10003, 0x20004}, Margin{OBJECT, 6, 7, 0}}) {
    harness_plant32(P1_20, 1000);
    harness_plant32(P1_24, 1);
    harness_plant32(P2_20, 1000);
    harness_plant32(P2_24, 2);
    harness_plant32(m.object == OBJECT ? P1_20 : P2_20, static_cast<uint32_t>(m.a));
    harness_plant32(m.object == OBJECT ? P1_24 : P2_24, static_cast<uint32_t>(m.b));
    set(EDI, m.object);
    call(PLAYER_MARGIN);
    EXPECT_EQ(r(EAX), m.margin) << m.a << " " << m.b;
    EXPECT_EQ(r(EBX), static_cast<uint32_t>(m.b));
  }
  struct Balance {
    int32_t p1_20, p1_24, p2_20, p2_24;
    int8_t b1, b2;
    uint16_t id;
    int32_t eax, ecx;
  };
  for (const Balance& b : {Balance{50, 20, 10, 5, 3, 7, 1, 25, -4}, Balance{50, 20, 10, 5, 3, 7, 2, -25, 4},
                           Balance{10, 20, 30, 5, 7, 3, 1, -25, 4}, Balance{10, 20, 5, 30, 0, 0, 0x2006, 0, 0},
                           Balance{0, 0, 0, 0, 100, -100, 1, 0, -56},
                           Balance{0x12345, 0x10000, 0x20005, 0x20000, 0, 0, 1, 0x2345 - 5, 0},
                           // margins of -1 count as 0; the identifier is a whole word
                           Balance{10, 5, 5, 6, 0, 0, 1, 5, 0}, Balance{5, 6, 10, 5, 0, 0, 1, -5, 0},
                           Balance{50, 20, 10, 5, 7, 3, 2, -25, -4}, Balance{50, 20, 10, 5, 3, 7, 0x0101, -25, 4},
                           Balance{0x10000, 0, 0, 0, 0, 0, 1, 0x10000, 0}}) {
    harness_plant32(P1_20, static_cast<uint32_t>(b.p1_20));
    harness_plant32(P1_24, static_cast<uint32_t>(b.p1_24));
    harness_plant32(P2_20, static_cast<uint32_t>(b.p2_20));
    harness_plant32(P2_24, static_cast<uint32_t>(b.p2_24));
    harness_plant8(P1_BYTE, static_cast<uint8_t>(b.b1));
    harness_plant8(P2_BYTE, static_cast<uint8_t>(b.b2));
    harness_plant16(PROCESS + 4, b.id);
    set(EBX, 0xB0B0B0B0u);
    call(PLAYER_BALANCE);
    EXPECT_EQ(static_cast<int32_t>(r(EAX)), b.eax);
    EXPECT_EQ(static_cast<int32_t>(r(ECX)), b.ecx);
    // EBX: player 2's margin (0 when negative), on either side.
    EXPECT_EQ(static_cast<int32_t>(r(EBX)), std::max(0, b.p2_20 - b.p2_24));
    EXPECT_EQ((harness_flags() & 0x80u) != 0, b.eax < 0) << "SF of EAX";
    EXPECT_EQ(zf(), b.eax == 0) << "ZF of EAX";
  }
  harness_plant8(P1_BYTE, 0x81);
  harness_plant8(P2_BYTE, 0x92);
  harness_plant8(P1_BYTE + 1, 0x3C);  // the bytes after them
  harness_plant8(P2_BYTE + 1, 0xB4);
  set(EDI, OBJECT);
  call(PLAYER_BYTE_C91);
  EXPECT_EQ(r(EAX), 0x81u);
  set(EDI, OPPONENT);
  call(PLAYER_BYTE_C91);
  EXPECT_EQ(r(EAX), 0x92u);
  set(EDI, 0x1234u);
  set(EAX, 0x81u);
  call(PLAYER_BYTE_C91_OPPONENT);
  EXPECT_EQ(r(EAX), 0x92u);
  EXPECT_EQ(r(EDI), 0x1234u);
  EXPECT_EQ(r(EDX), 0x1234u);
  // Player 2's process: its opponent is player 1.
  const uint32_t opponent = mem_read32(PROCESS + 0x2C);
  harness_plant32(PROCESS + 0x2C, OBJECT);
  call(PLAYER_BYTE_C91_OPPONENT);
  EXPECT_EQ(r(EAX), 0x81u);
  harness_plant32(PROCESS + 0x2C, opponent);
}

// The opponent helpers, with the game-logic routines recorded.
TEST_F(FighterUtilsTest, OpponentHelpers) {
  // mark_opponent_and_restart: bit 2 set, restarted at EDX.
  // (bit 0, the input-driven mark, is left as it was: a computer opponent stays one)
  harness_plant16(OPPONENT_PROCESS + 0x54, 0x8010);
  harness_stub(RESTART_OPPONENT_PROCESS, [this] { calls.push_back("restart " + hex_text(r(EDX))); });
  set(EDX, 0x0041A313u);
  set(ECX, 0x0C0C0C0Cu);
  call(MARK_OPPONENT_AND_RESTART);
  EXPECT_EQ(mem_read16(OPPONENT_PROCESS + 0x54), 0x8014u);
  EXPECT_EQ(calls, (std::vector<std::string>{"restart 41A313"}));
  // opponent_flag_4_test: airborne and marked.
  // (the carry left by the row before is the opposite of the answer expected)
  // Only bit 2 is the mark: every other flag set, it clear, is no mark.
  for (auto [up, flags, result] : {std::tuple{true, 0x8005, true}, {false, 0x8005, false}, {true, 0x8001, false},
                                   {true, 0x0004, true}, {true, 0xFFFB, false}}) {
    const bool airborne = up;
    harness_stub(OPPONENT_IS_AIRBORNE, [airborne] { set_carry(airborne); });
    harness_plant16(OPPONENT_PROCESS + 0x54, static_cast<uint16_t>(flags));
    call(OPPONENT_FLAG_4_TEST);
    EXPECT_EQ(cf(), result);
  }
  // opponent_reset_action: in the opponent's process and object for the
  // last two calls (its marked palette goes back to its kind's); ESI and EDI
  // come back.
  calls.clear();
  plant_palette(3);
  harness_plant32(0x0050F1CCu + 4 * 5, palette(3));
  harness_plant32(0x0050F1F0u + 4 * 5, palette(3));
  harness_plant32(OPPONENT + 0x48, 5);
  harness_plant16(OPPONENT_PROCESS + 0x54, 0x8025);
  record(OPPONENT_STOP, "opponent_stop");
  harness_stub(OPPONENT_SET_MOVE_TABLE_A, [this] { calls.push_back("table " + hex_text(mem_read32(0x00524CACu))); });
  harness_plant16(OPPONENT_PROCESS + 0x40, 0x0309);
  harness_plant32(0x00524CACu, 0x00010005u);
  harness_plant32(OPPONENT_PROCESS + 0x34, 0x00650000u);  // an extra object, dropped
  harness_plant32(PROCESS + 0x34, 0x00650000u);
  call(OPPONENT_RESET_ACTION);
  EXPECT_EQ(calls, (std::vector<std::string>{"opponent_stop", "table 40"}));
  EXPECT_EQ(mem_read32(OPPONENT_PROCESS + 0x34), 0u);
  EXPECT_EQ(mem_read32(PROCESS + 0x34), 0x00650000u);
  EXPECT_EQ(mem_read16(OPPONENT_PROCESS + 0x40), 0u);
  EXPECT_EQ(mem_read16(OPPONENT_PROCESS + 0x54), 0x8005u);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(OPPONENT + 0x28)), palette(3));
  EXPECT_EQ(r(ESI), PROCESS);
  EXPECT_EQ(r(EDI), OBJECT);
  // opponent_call_40b93f: apply_damage for the opponent, no score request.
  calls.clear();
  harness_plant32(SCORE_REQUEST, 0x50004u);
  harness_plant32(AUX_REG_58, 0x00550077u);  // the caller's own value, kept
  harness_stub(APPLY_DAMAGE, [this] {
    calls.push_back("damage " + hex_text(r(EDI)) + " " + hex_text(mem_read32(AUX_REG_58)) + " " + hex_text(mem_read32(SCORE_REQUEST)));
  });
  set(EAX, 12);
  call(OPPONENT_CALL_40B93F);
  EXPECT_EQ(calls, (std::vector<std::string>{"damage 640100 C 0"}));
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x00550077u);
  EXPECT_EQ(r(EDI), OBJECT);
  // compare_eax_edx.
  struct Compare {
    uint32_t eax, ebx, edx;
    bool zf;
  };
  for (const Compare& c : {Compare{5, 5, 5, true}, Compare{5, 6, 6, true}, Compare{5, 6, 7, false},
                           Compare{7, 6, 7, true}}) {
    set(EAX, c.eax);
    set(EBX, c.ebx);
    set(EDX, c.edx);
    call(COMPARE_EAX_EDX);
    EXPECT_EQ(zf(), c.zf);
  }
}

}  // namespace
}  // namespace objects
