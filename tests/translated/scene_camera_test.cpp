// start_scene and the scrolling camera of unit 3: the scene's fields, the
// set-up call and the entry pointers; the 18 layer-speed routines against
// host arithmetic; the camera step's horizontal decision, threshold walk and
// vertical view, the vertical follow, and the scrolls towards an object or a
// fighter, each run as a process under the real scheduler.
#include "tests/translated/scene_fixture.h"

#include <random>

namespace {

using namespace scene;

constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t CAMERA_LOOP = 0x00404DEAu;
constexpr uint32_t CAMERA_PROCESS = 0x00404DD6u;
constexpr uint32_t SCROLL_TO_OBJECT = 0x00404F52u;
constexpr uint32_t SCROLL_RIGHT_TO_FIGHTER = 0x00404FF1u;
constexpr uint32_t SCROLL_LEFT_TO_FIGHTER = 0x00405032u;
constexpr uint32_t CAMERA_AFTER_PAUSE = 0x004050FAu;
constexpr uint32_t CAMERA_AFTER_OBJECT = 0x00405118u;
constexpr uint32_t CLEAR_LAYER_STATE = 0x004053B7u;

constexpr uint32_t BACKDROP_COLOUR = 0x00544468u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t VIEW_BASE = 0x00524C98u;
constexpr uint32_t LEFT_LIMIT = 0x00524C9Cu;
constexpr uint32_t RIGHT_LIMIT = 0x00524CA0u;
constexpr uint32_t BASE_SPEEDS = 0x00524CA4u;
constexpr uint32_t SCROLL_X_DWORD = 0x00556390u;  // its integer word is scroll_x (00556392h)
constexpr uint32_t DRAW_BUFFER_PTR = 0x00524D1Cu;
constexpr uint32_t SHOWN_BUFFER_PTR = 0x00524D20u;
constexpr uint32_t PLAYER_1 = 0x00524BC8u;
constexpr uint32_t PLAYER_2 = 0x00524C2Cu;
constexpr uint32_t THRESHOLDS_RIGHT = 0x00500F3Cu;
constexpr uint32_t THRESHOLDS_LEFT = 0x00500F88u;

constexpr uint32_t SCENE = 0x00660000u;
constexpr uint32_t POINTERS = 0x00661000u;
constexpr uint32_t SPEEDS = 0x00662000u;
constexpr uint32_t SETUP = 0x00700100u;  // the scene's set-up routine, stood in for

struct SpeedRoutine {
  uint32_t entry;
  int64_t whole;  // factor = whole + half/2 + quarter/4, signs as the table
  int half, quarter;
};
// v x factor with the fractions by arithmetic shifts.
const SpeedRoutine kSpeeds[18] = {
    {0x00405144u, 0, -1, 0}, {0x00405166u, 0, 1, 0},  {0x00405186u, -1, 0, 0}, {0x004051A6u, 1, 0, 0},
    {0x004051BFu, -1, 0, -1}, {0x004051E6u, 1, 0, 1}, {0x0040520Bu, -1, -1, 0}, {0x00405231u, 1, 1, 0},
    {0x00405255u, -2, 0, 0}, {0x00405277u, 2, 0, 0},  {0x00405297u, -3, 0, 0}, {0x004052BAu, 3, 0, 0},
    {0x004052DBu, -3, -1, 0}, {0x00405306u, 3, 1, 0}, {0x0040532Fu, -4, 0, 0}, {0x00405352u, 4, 0, 0},
    {0x00405373u, -5, 0, 0}, {0x00405396u, 5, 0, 0},
};
uint32_t host_speed(const SpeedRoutine& s, uint32_t v) {
  const int64_t sv = static_cast<int32_t>(v);
  const int64_t result = s.whole * sv + s.half * (sv >> 1) + s.quarter * (sv >> 2);
  return static_cast<uint32_t>(result);
}

class SceneCameraTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (uint32_t i = 0; i < 9; ++i) mem_write32(SPEEDS + 4 * i, base_speed(i));
    mem_write32(BASE_SPEEDS, SPEEDS);
    set_scroll_x(100);
    mem_write32(LEFT_LIMIT, 0xFFFFFFE0u);  // -32: a scene's limit word may be negative
    mem_write32(RIGHT_LIMIT, 1000);
    mem_write32(PLAYER_1 + 4, object(20));
    mem_write32(PLAYER_2 + 4, object(21));
    mem_write32(VIEW_BASE, 50);
    mem_write16(VERTICAL_SCROLL, 40);
    mem_write32(THRESHOLDS_RIGHT + 4, 0);  // empty tables unless a test plants one
    mem_write32(THRESHOLDS_LEFT + 4, 0);
  }
  // Odd and negative bases, so that the shifts show.
  static uint32_t base_speed(uint32_t i) { return i == 4 ? 0xFFFEDCBBu : 0x00010000u * (i + 1) + 0x1235u * i + 3; }
  static void set_scroll_x(int32_t x) { mem_write32(SCROLL_X_DWORD, static_cast<uint32_t>(x) << 16 | 0x8000u); }
  static void fighters(int32_t x1, int32_t x2, int32_t y1 = 100, int32_t y2 = 100) {
    mem_write16(object(20) + 0x12, static_cast<uint16_t>(x1));
    mem_write16(object(21) + 0x12, static_cast<uint16_t>(x2));
    mem_write16(object(20) + 0x16, static_cast<uint16_t>(y1));
    mem_write16(object(21) + 0x16, static_cast<uint16_t>(y2));
  }
  static std::vector<uint32_t> velocities() {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 9; ++i) v.push_back(mem_read32(LAYER_VELOCITIES + 4 * i));
    return v;
  }
  static std::vector<uint32_t> expected(uint32_t entry) {
    for (const SpeedRoutine& s : kSpeeds)
      if (s.entry == entry) {
        std::vector<uint32_t> v;
        for (uint32_t i = 0; i < 9; ++i) v.push_back(host_speed(s, mem_read32(SPEEDS + 4 * i)));
        return v;
      }
    return std::vector<uint32_t>(9, 0);
  }
  static void dirty_velocities() {
    for (uint32_t i = 0; i < 9; ++i) mem_write32(LAYER_VELOCITIES + 4 * i, 0xBAD00000u + i);
  }
};

TEST_F(SceneCameraTest, StartSceneInstallsTheSceneAndFillsTheEntryPointers) {
  mem_write32(SCENE + 0x00, 0x05001234u);
  mem_write16(SCENE + 0x04, 0x0123);
  mem_write16(SCENE + 0x06, 0xFFF0);  // -16
  mem_write16(SCENE + 0x08, 0xFFFB);  // -5
  mem_write16(SCENE + 0x0A, 0x0140);
  mem_write16(SCENE + 0x0C, 0xFFE0);  // -32
  mem_write16(SCENE + 0x0E, 0xFFF8);  // -8: a scene that never scrolls right of -8
  mem_write32(SCENE + 0x10, SETUP);
  mem_write32(SCENE + 0x14, SPEEDS);
  mem_write32(SCENE + 0x18, POINTERS);
  // {8-byte entry, 1, 8-byte entry, FFFFFFFFh}
  const uint32_t list[] = {0x11111111u, 0x22222222u, 1, 0x33333333u, 0x44444444u, 0xFFFFFFFFu};
  for (uint32_t k = 0; k < 6; ++k) mem_write32(SCENE + 0x1C + 4 * k, list[k]);
  for (uint32_t k = 0; k < 5; ++k) mem_write32(POINTERS + 4 * k, 0xCCCCCCCCu);
  mem_write32(BASE_SPEEDS, 0);
  mem_write32(LEFT_LIMIT, 0x12345678u);  // the previous scene's limits
  mem_write32(RIGHT_LIMIT, 0x12345678u);
  mem_write32(SHOWN_BUFFER_PTR, 0x00534868u);
  mem_write32(DRAW_BUFFER_PTR, 0x00524E68u);
  harness_stub(RESOLVE_BANK_ADDRESS, [this] { note("resolve " + hex_text(r(EAX))); });
  harness_stub(COPY_SCREEN_320X200, [this] {
    note("copy " + hex_text(r(ESI)) + " " + hex_text(r(EDI)));
    set(ESI, r(ESI) + 64000);
    set(EDI, r(EDI) + 64000);
  });
  harness_stub(SETUP, [this] {
    note("setup");
    // The set-up creates its processes after the caller's (process_create
    // links after ESI), so it runs with the caller's ESI, not the copies' end.
    EXPECT_EQ(r(ESI), 0x51515151u) << "the caller's process record";
    EXPECT_EQ(mem_read32(r(ESP) + 4), SCENE) << "the descriptor on the stack";
    EXPECT_EQ(mem_read32(LEFT_LIMIT), 0xFFFFFFE0u);
    EXPECT_EQ(mem_read32(BASE_SPEEDS), 0u) << "the speeds come after the set-up";
    set(EDI, 0);
    set(ESI, 0);
    set(ECX, 0);
  }, StubContract{stub_regs({EBP}), 0, 0});  // a scene's set-up only creates processes: EBP kept
  set(EAX, SCENE);
  set(EDI, 0xD1D1D1D1u);
  set(ESI, 0x51515151u);
  set(ECX, 0xC1C1C1C1u);
  call(START_SCENE);
  EXPECT_EQ(events, (std::vector<std::string>{"resolve 5001234", "copy 534868 524E68", "copy 534868 A0000",
                                              "fill 1400000", "setup"}));
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x0123);
  EXPECT_EQ(mem_read32(FLOOR_LINE), 0xFFFFFFF0u);
  EXPECT_EQ(mem_read32(VIEW_BASE), 0xFFFFFFFBu);
  EXPECT_EQ(mem_read16(VERTICAL_SCROLL), 0xFFFB);
  for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(mem_read32(LAYER_X + 4 * k), 0x01400000u);
  EXPECT_EQ(mem_read32(LEFT_LIMIT), 0xFFFFFFE0u);
  EXPECT_EQ(mem_read32(RIGHT_LIMIT), 0xFFFFFFF8u);
  EXPECT_EQ(mem_read32(BASE_SPEEDS), SPEEDS);
  EXPECT_EQ(mem_read32(POINTERS + 0), SCENE + 0x1C);
  EXPECT_EQ(mem_read32(POINTERS + 4), 1u);
  EXPECT_EQ(mem_read32(POINTERS + 8), SCENE + 0x28);
  EXPECT_EQ(mem_read32(POINTERS + 12), 0xCCCCCCCCu);
  EXPECT_EQ(r(EDI), 0xD1D1D1D1u);
  EXPECT_EQ(r(ESI), 0x51515151u);
  EXPECT_EQ(r(ECX), 0xC1C1C1C1u);
  EXPECT_EQ(r(EAX), SCENE);
}

// A scene's set-up (here the real one that starts the list image cycle)
// creates its processes in the caller's process list: they run.
TEST_F(SceneCameraTest, StartSceneSetUpProcessesJoinTheCallersList) {
  mem_write32(SCENE + 0x10, 0x00404C9Bu);  // scene_setup_image_cycle
  mem_write32(SCENE + 0x14, SPEEDS);
  mem_write32(SCENE + 0x18, POINTERS);
  mem_write32(SCENE + 0x1C, 0xFFFFFFFFu);
  mem_write32(SHOWN_BUFFER_PTR, 0x00534868u);
  mem_write32(DRAW_BUFFER_PTR, 0x00524E68u);
  harness_stub(RESOLVE_BANK_ADDRESS, [] {});
  harness_stub(COPY_SCREEN_320X200, [] {
    set(ESI, r(ESI) + 64000);
    set(EDI, r(EDI) + 64000);
  });
  const uint32_t caller = create(0x00700200u);
  set(EAX, SCENE);
  set(ESI, caller);
  call(START_SCENE);
  const std::vector<uint32_t> processes = active();
  ASSERT_EQ(processes.size(), 2u);
  EXPECT_EQ(processes[0], caller);
  EXPECT_EQ(mem_read32(processes[1] + 0x1C), 0x00404CABu) << "list_image_cycle_process";
  EXPECT_EQ(r(ESI), caller);
}

TEST_F(SceneCameraTest, LayerSpeedRoutinesAgainstHostArithmetic) {
  std::mt19937 random(1234);
  for (const SpeedRoutine& s : kSpeeds) {
    SCOPED_TRACE(hex_text(s.entry));
    for (int round = 0; round < 20; ++round) {
      for (uint32_t i = 0; i < 9; ++i) mem_write32(SPEEDS + 4 * i, static_cast<uint32_t>(random()));
      dirty_velocities();
      mem_write32(LAYER_X, 0x0BADF00Du);  // layer 0's position follows the nine velocities
      set(EDI, 0xD1D1D1D1u);
      set(ESI, 0x51515151u);
      set(ECX, 0xC1C1C1C1u);
      call(s.entry);
      ASSERT_EQ(velocities(), expected(s.entry));
      EXPECT_EQ(mem_read32(LAYER_X), 0x0BADF00Du) << "only the nine velocities are written";
      EXPECT_EQ(r(ECX) & 0xFF, 0u);
      EXPECT_EQ(r(EDI), 0xD1D1D1D1u);
      EXPECT_EQ(r(ESI), 0x51515151u);
    }
  }
  dirty_velocities();
  mem_write32(LAYER_X, 0x0BADF00Du);
  set(EAX, 0x1234);
  call(CLEAR_LAYER_STATE);
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  EXPECT_EQ(mem_read32(LAYER_X), 0x0BADF00Du) << "only the nine velocities are cleared";
  EXPECT_EQ(r(EAX), 0u);
}

// One camera step: a camera_loop process's first pass.
struct StepCase {
  const char* what;
  int32_t x1, x2;
  int direction;  // -1 left, 0 stop, 1 right
  int32_t scroll = 100;
};

TEST_F(SceneCameraTest, HorizontalStepTable) {
  // scroll_x 100: view centre 259, edge margins 132 and 387.
  const StepCase cases[] = {
      {"80 apart, centre +60", 279, 359, 0},
      {"80 apart, centre -60", 239, 159, 0},
      {"80 apart, centre +61", 280, 360, 1},
      {"80 apart, centre -61", 158, 238, -1},
      {"80 apart, centre -61, player 2 on the left", 238, 158, -1},
      {"81 apart, lo at the left margin", 132, 213, 0},
      {"81 apart, lo 1 left of the margin", 131, 212, -1},
      {"81 apart, hi at the right margin", 387, 306, 0},
      {"81 apart, hi 1 right of the margin", 388, 307, 1},
      {"81 apart, centred far off but inside the margins", 140, 221, 0},
      {"together, far right", 500, 500, 1},
      {"1 apart, centre -61", 198, 199, -1},
      // lo and hi are unsigned: a fighter at a negative x is the higher one.
      {"-10 and 400: lo 400, hi -10, far apart", -10, 400, 0},
      {"400 and -1: lo 400, hi -1, far apart", 400, -1, 0},
      {"-10 and 200: hi -10 is no farther right than the margin", -10, 200, 0},
      {"-200 and -100: lo -200 left of the margin", -200, -100, -1},
      {"together at -10, left of the centre", -10, -10, -1},
      {"scroll_x -100: 0 and 400, hi past the right margin", 400, 0, 1, -100},
      {"scroll_x at the right limit: scrolling left is allowed", 1000, 1010, -1, 1000},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    set_scroll_x(c.scroll);
    fighters(c.x1, c.x2);
    dirty_velocities();
    create(CAMERA_LOOP);
    pass();
    EXPECT_EQ(velocities(), c.direction == 0 ? std::vector<uint32_t>(9, 0)
                                             : expected(c.direction < 0 ? 0x004051BFu : 0x004051E6u));
    // Both anchors were taken, player 2's first.
    EXPECT_EQ(events, (std::vector<std::string>{"anchor " + hex_text(object(21)), "anchor " + hex_text(object(20))}));
  }
  // The scroll position is a whole word: at 356 the view centre is 515.
  SetUp();
  set_scroll_x(356);
  fighters(374, 454);  // 80 apart, centre 414: 101 left of the view's
  dirty_velocities();
  create(CAMERA_LOOP);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051BFu));
}

TEST_F(SceneCameraTest, LimitsRefuseAndZeroBasesNeverScroll) {
  // Scrolling left refused when the left limit is at scroll_x; right when
  // scroll_x is at the right limit.
  fighters(10, 20);
  mem_write32(LEFT_LIMIT, 100);
  dirty_velocities();
  create(CAMERA_LOOP);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  mem_write32(LEFT_LIMIT, 99);
  passes(1);
  EXPECT_EQ(velocities(), expected(0x004051BFu));

  fighters(600, 610);
  mem_write32(RIGHT_LIMIT, 100);
  passes(1);
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  mem_write32(RIGHT_LIMIT, 101);
  passes(1);
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  // A negative right limit, compared whole: scroll_x -8 is at the limit -8.
  set_scroll_x(-8);
  mem_write32(RIGHT_LIMIT, 0xFFFFFFF8u);
  passes(1);
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));

  // Base speeds 0: nothing moves, whatever the fighters and their velocities.
  for (uint32_t i = 0; i < 9; ++i) mem_write32(SPEEDS + 4 * i, 0);
  mem_write32(PLAYER_1 + 0x1C, 0x30000);
  for (int32_t x : {10, 600}) {
    fighters(x, x + 5);
    dirty_velocities();
    passes(1);
    EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  }
}

TEST_F(SceneCameraTest, ThresholdWalkTakesTheFirstLimitAtLeastTheVelocity) {
  // Right: {8000h, p05}, {18000h, p2}, {30000h, p4}, then a pair naming no
  // layer-speed routine ends the table. Left: one pair.
  const uint32_t right[] = {0x8000, 0x00405166u, 0x18000, 0x00405277u, 0x30000, 0x00405352u, 0x7FFFFFFF, 0x00400000u};
  for (uint32_t k = 0; k < 8; ++k) mem_write32(THRESHOLDS_RIGHT + 4 * k, right[k]);
  const uint32_t left[] = {0x10000, 0x00405373u, 0, 0};
  for (uint32_t k = 0; k < 4; ++k) mem_write32(THRESHOLDS_LEFT + 4 * k, left[k]);
  struct Case {
    int32_t v1, v2;
    bool go_left;
    uint32_t routine;
  };
  const Case cases[] = {
      {0x100, -0x8000, false, 0x00405166u},   // |v| = limit: this pair
      {-0x8001, 0x100, false, 0x00405277u},  // the larger absolute velocity
      {0x18000, 0, false, 0x00405277u},
      {0, -0x18001, false, 0x00405352u},
      {0x40000, 0x40000, false, 0x00405352u},  // above every limit: the last pair
      {0, 0, false, 0x004051E6u},              // both 0: the default
      {0x10000, 0, true, 0x00405373u},
      {0x10001, 0, true, 0x00405373u},
      {0x8001, 0x8000, false, 0x00405277u},   // player 1's by one: above the first limit
      {-0x8000, 0x100, false, 0x00405166u},  // |-8000h| is the first limit
      {-1, 0, false, 0x00405166u},
      {0, -1, false, 0x00405166u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v1) + " " + std::to_string(c.v2));
    SetUp();
    for (uint32_t k = 0; k < 8; ++k) mem_write32(THRESHOLDS_RIGHT + 4 * k, right[k]);
    for (uint32_t k = 0; k < 4; ++k) mem_write32(THRESHOLDS_LEFT + 4 * k, left[k]);
    mem_write32(PLAYER_1 + 0x1C, static_cast<uint32_t>(c.v1));
    mem_write32(PLAYER_2 + 0x1C, static_cast<uint32_t>(c.v2));
    c.go_left ? fighters(10, 20) : fighters(600, 610);
    dirty_velocities();
    create(CAMERA_LOOP);
    pass();
    EXPECT_EQ(velocities(), expected(c.routine));
  }
  // An empty table (its first pair names no routine): the default.
  SetUp();
  mem_write32(PLAYER_1 + 0x1C, 0x20000);
  fighters(10, 20);
  create(CAMERA_LOOP);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051BFu));
}

TEST_F(SceneCameraTest, VerticalStep) {
  // View base 50; the fighters' y against the vertical scroll word + 31.
  struct Case {
    int16_t ys;
    int32_t y1, y2;
    uint32_t velocity, position;  // position checked when the velocity is 0
    uint32_t base = 50;
  };
  const Case cases[] = {
      {40, 72, 80, 0x00012C00u, 0},       // both low enough, below the base: down
      {40, 71, 80, 0xFFFED400u, 0},       // one at ys + 31: up
      {40, 80, 71, 0xFFFED400u, 0},       // the other at ys + 31: up
      {40, 80, -5, 0xFFFED400u, 0},       // one above the screen's top: up
      {40, -5, 80, 0xFFFED400u, 0},
      {300, 400, 400, 0, 50u << 16},      // a view far down (after a vertical follow): back on the base
      {50, 90, 90, 0, 50u << 16},         // at the base: held there
      {53, 90, 90, 0, 50u << 16},         // above the base: put back on it
      {38, 60, 60, 0, 38u << 16},         // base - 12 reached: held there
      {39, 60, 60, 0xFFFED400u, 0},
      {40, 80, 72, 0x00012C00u, 0},       // the other just below ys + 31: down
      {49, 90, 90, 0x00012C00u, 0},       // one above the base: down
      {-5, 90, 90, 0x00012C00u, 0},       // a negative scroll word is above the base
      {-5, 20, 60, 0, 38u << 16},         // and below base - 12: held at base - 12
      // base - 12 wraps around in 32 bits to 7FFFFFF9h, above any scroll word.
      {40, 60, 60, 0, 0xFFF90000u, 0x80000005u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ys);
    SetUp();
    mem_write32(VIEW_BASE, c.base);
    mem_write16(VERTICAL_SCROLL, static_cast<uint16_t>(c.ys));
    mem_write32(VERTICAL_VELOCITY, 0x00015555u);
    mem_write32(0x00524B4Cu, 0x00010000u);  // engine scratch words of other users
    mem_write32(0x00524B50u, 0x00010000u);
    fighters(279, 359, c.y1, c.y2);
    create(CAMERA_LOOP);
    pass();
    EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), c.velocity);
    if (c.velocity == 0) {
      EXPECT_EQ(mem_read32(VERTICAL_POSITION), c.position);
    }
  }
}

TEST_F(SceneCameraTest, VerticalFollowCopiesTheObjectsVelocityUntilItsEnd) {
  fighters(279, 359);
  const uint32_t followed = object(22);
  mem_write32(followed + 0x0C, 0x00023456u);
  mem_write32(AUX_REG_5C, 1);
  const uint32_t process = create(CAMERA_LOOP);
  mem_write32(process + 0x24, followed);
  mem_write32(VERTICAL_POSITION, 0x02300000u);
  pass();
  EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), 0x00023456u);
  mem_write32(VERTICAL_POSITION, 0xFFF00000u);  // above the top: a negative position goes on
  pass();
  EXPECT_EQ(active().size(), 1u);
  mem_write32(followed + 0x0C, 0x00011111u);
  mem_write32(VERTICAL_POSITION, 0x023EFFFFu);
  pass();
  EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), 0x00011111u);
  EXPECT_EQ(active().size(), 1u);
  events.clear();
  mem_write32(VERTICAL_POSITION, 0x023F0000u);
  pass();
  EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), 0u);
  EXPECT_EQ(mem_read32(VERTICAL_POSITION), 0x024B8000u);
  EXPECT_TRUE(active().empty());
  EXPECT_TRUE(events.empty()) << "no camera step any more";
}

TEST_F(SceneCameraTest, CameraProcessClearsTheFollowAndWaitsFourTicks) {
  fighters(600, 610);
  mem_write32(AUX_REG_5C, 0x0050EEECu);  // left by the text printer (a font)
  create(CAMERA_PROCESS);
  passes(4);
  EXPECT_TRUE(events.empty());
  pass();
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  pass();
  EXPECT_EQ(active().size(), 1u) << "aux_reg_5c was cleared: no follow";
  EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), 0x00012C00u);  // the vertical step: down towards the base
}

// distance_from_view_left: abs(scroll_x - the object's anchor x), with the
// view left of the object and right of it.
TEST_F(SceneCameraTest, DistanceFromViewLeftIsAbsolute) {
  const struct {
    int32_t scroll_x, object_x;
    uint32_t distance;
  } cases[] = {{50, 200, 150}, {200, 50, 150}, {-30, -100, 70}, {7, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scroll_x) + " " + std::to_string(c.object_x));
    set_scroll_x(c.scroll_x);
    mem_write16(object(5) + 0x12, static_cast<uint16_t>(c.object_x));
    set(EDI, object(5));
    call(0x0040506Bu);
    EXPECT_EQ(r(EAX), c.distance);
  }
}

TEST_F(SceneCameraTest, ScrollToObjectStopsPast150Or151) {
  struct Case {
    int32_t object_x;
    uint32_t routine;
    int32_t last_moving, stopping;  // scroll_x values: distance_from_view_left 150/151 or 152/151
  };
  // Left: a = 100 <= b = 219; goes on while the distance is at most 150.
  // Right: a = 250 > b = 69; goes on while it is above 151.
  const Case cases[] = {{200, 0x004051BFu, 50, 49}, {350, 0x004051E6u, 198, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object_x);
    SetUp();
    mem_write16(object(5) + 0x12, static_cast<uint16_t>(c.object_x));
    set(EDI, object(5));
    mem_write32(VERTICAL_VELOCITY, 0x00011234u);
    mem_write16(VERTICAL_SCROLL, 300);
    create(SCROLL_TO_OBJECT);
    pass();
    EXPECT_EQ(mem_read32(VERTICAL_VELOCITY), 0u);
    EXPECT_EQ(mem_read16(VERTICAL_SCROLL), 20);
    EXPECT_EQ(velocities(), expected(c.routine));
    set_scroll_x(c.last_moving);
    passes(3);
    EXPECT_EQ(active().size(), 1u);
    EXPECT_EQ(velocities(), expected(c.routine));
    set_scroll_x(c.stopping);
    pass();
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  }
  // The limits end it too, each in either direction: scroll_x reaching the
  // left limit or the right limit, while scrolling left or right.
  // A negative right limit (-8) is compared whole.
  struct Limit {
    int32_t object_x;
    uint32_t routine, limit;
    int32_t at;  // scroll_x and the limit
  };
  for (const Limit& l : {Limit{200, 0x004051BFu, LEFT_LIMIT, 100}, Limit{350, 0x004051E6u, RIGHT_LIMIT, 100},
                         Limit{200, 0x004051BFu, RIGHT_LIMIT, 100}, Limit{350, 0x004051E6u, LEFT_LIMIT, 100},
                         Limit{100, 0x004051BFu, RIGHT_LIMIT, -8}, Limit{350, 0x004051E6u, RIGHT_LIMIT, -8}}) {
    SCOPED_TRACE(l.object_x);
    SetUp();
    mem_write16(object(5) + 0x12, static_cast<uint16_t>(l.object_x));
    set(EDI, object(5));
    create(SCROLL_TO_OBJECT);
    pass();
    EXPECT_EQ(active().size(), 1u);
    EXPECT_EQ(velocities(), expected(l.routine));
    set_scroll_x(l.at);
    mem_write32(l.limit, static_cast<uint32_t>(l.at));  // scroll_x at the limit
    pass();
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  }
  // Inside the limits it goes on: one short of either limit, a negative
  // scroll_x against a positive right limit, and scroll_x 356 (a whole word)
  // right of a left limit of 200.
  struct Inside {
    int32_t object_x;
    uint32_t routine;
    int32_t scroll;
    uint32_t left, right;
  };
  for (const Inside& n : {Inside{200, 0x004051BFu, 100, 99, 1000}, Inside{200, 0x004051BFu, 100, 0xFFFFFFE0u, 101},
                          Inside{350, 0x004051E6u, 100, 99, 1000}, Inside{350, 0x004051E6u, 100, 0xFFFFFFE0u, 101},
                          Inside{50, 0x004051BFu, -8, 0xFFFFFFE0u, 1000}, Inside{250, 0x004051E6u, -8, 0xFFFFFFE0u, 1000},
                          Inside{400, 0x004051BFu, 356, 200, 1000}, Inside{650, 0x004051E6u, 356, 200, 1000}}) {
    SCOPED_TRACE(std::to_string(n.object_x) + " at " + std::to_string(n.scroll));
    SetUp();
    set_scroll_x(n.scroll);
    mem_write32(LEFT_LIMIT, n.left);
    mem_write32(RIGHT_LIMIT, n.right);
    mem_write16(object(5) + 0x12, static_cast<uint16_t>(n.object_x));
    set(EDI, object(5));
    create(SCROLL_TO_OBJECT);
    passes(2);
    EXPECT_EQ(active().size(), 1u);
    EXPECT_EQ(velocities(), expected(n.routine));
  }
}

TEST_F(SceneCameraTest, ScrollToFighterStopsAt76ThenPausesAndRunsTheCamera) {
  // Right: the tracked fighter (player 1) 100 to the right of scroll_x.
  fighters(200, 210);
  create(SCROLL_RIGHT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  set_scroll_x(123);  // distance 77: tested again every tick
  passes(2);
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  set_scroll_x(124);  // distance 76
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  events.clear();
  passes(63);
  EXPECT_TRUE(events.empty());
  pass();
  EXPECT_EQ(events.size(), 2u) << "the camera step after 64 ticks";

  // Player 1 of kind 7: player 2 is tracked. Left: distance_from_view_right.
  SetUp();
  mem_write32(PLAYER_1 + 0x10, 7);
  fighters(900, 300);  // player 2: |100 - 300 + 319| = 119
  create(SCROLL_LEFT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051BFu));
  set_scroll_x(58);  // 77
  pass();
  EXPECT_EQ(velocities(), expected(0x004051BFu));
  set_scroll_x(57);  // 76
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  events.clear();
  passes(63);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  pass();
  // The camera step: both anchors, player 2's first; player 1 is past the
  // right margin (900 > 57 + 287), so the view scrolls right.
  EXPECT_EQ(events, (std::vector<std::string>{"anchor " + hex_text(object(21)), "anchor " + hex_text(object(20))}));
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  // Player 2 76 past the right edge: |100 - 495 + 319| = 76, far enough to
  // start scrolling left, and one tick later near enough to stop.
  SetUp();
  mem_write32(PLAYER_1 + 0x10, 7);
  fighters(900, 495);
  create(SCROLL_LEFT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051BFu));
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));

  // Already within 76, or at the limit: no scrolling at all.
  SetUp();
  fighters(175, 10);
  dirty_velocities();
  create(SCROLL_RIGHT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  SetUp();
  fighters(200, 210);
  mem_write32(RIGHT_LIMIT, 100);  // scroll_x 100: at the right limit
  dirty_velocities();
  create(SCROLL_RIGHT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  SetUp();
  fighters(200, 210);
  set_scroll_x(-8);
  mem_write32(RIGHT_LIMIT, 0xFFFFFFF8u);  // -8, compared whole: at the limit
  dirty_velocities();
  create(SCROLL_RIGHT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  SetUp();
  mem_write32(PLAYER_1 + 0x10, 7);
  fighters(900, 300);
  set_scroll_x(56);  // player 2 75 from the right edge
  dirty_velocities();
  create(SCROLL_LEFT_TO_FIGHTER);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));

  // Where each starts: the distance (an absolute value, 1 when the fighter
  // is one pixel off), the limit against scroll_x, compared whole (scroll_x
  // 356 is a whole word; -8 is left of a right limit of 1000).
  struct Start {
    const char* what;
    bool left;
    int32_t scroll, tracked_x;
    uint32_t limit;  // the left limit when scrolling left, else the right one
    bool scrolls;
  };
  const Start starts[] = {
      {"right: distance 76", false, 100, 176, 1000, true},
      {"right: distance 1, the fighter right of scroll_x", false, 100, 101, 1000, false},
      {"right: one short of the limit", false, 100, 200, 101, true},
      {"right: scroll_x -8", false, -8, 200, 1000, true},
      {"right: scroll_x 356, distance 64", false, 356, 420, 1000, false},
      {"right: scroll_x 356 at the limit", false, 356, 500, 356, false},
      {"left: distance 1, the fighter 320 right of scroll_x", true, 100, 420, 0xFFFFFFE0u, false},
      {"left: the limit at scroll_x", true, 100, 300, 100, false},
      {"left: the limit one short of scroll_x", true, 100, 300, 99, true},
      {"left: scroll_x 356, distance 64", true, 356, 611, 0xFFFFFFE0u, false},
      {"left: scroll_x 356, right of a limit of 300", true, 356, 500, 300, true},
  };
  for (const Start& t : starts) {
    SCOPED_TRACE(t.what);
    SetUp();
    set_scroll_x(t.scroll);
    mem_write32(0x00556394u, 0);  // layer 8's position, after the scroll word
    if (t.left) {
      mem_write32(PLAYER_1 + 0x10, 7);  // player 2 tracked
      fighters(900, t.tracked_x);
      mem_write32(LEFT_LIMIT, t.limit);
    } else {
      fighters(t.tracked_x, 900);
      mem_write32(RIGHT_LIMIT, t.limit);
    }
    dirty_velocities();
    create(t.left ? SCROLL_LEFT_TO_FIGHTER : SCROLL_RIGHT_TO_FIGHTER);
    pass();
    EXPECT_EQ(velocities(), !t.scrolls ? std::vector<uint32_t>(9, 0) : expected(t.left ? 0x004051BFu : 0x004051E6u));
  }
}

// The layers stop at once; 64 ticks later camera_process clears the
// vertical follow, waits its four ticks and the camera steps again.
TEST_F(SceneCameraTest, CameraAfterPauseStopsForSixtyFourTicksThenRunsTheCamera) {
  fighters(600, 610);
  dirty_velocities();
  mem_write32(AUX_REG_5C, 7);
  create(CAMERA_AFTER_PAUSE);
  pass();
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0));
  mem_write32(LAYER_VELOCITIES, 0x0BAD0000u);  // only a camera step changes it again
  passes(63);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(AUX_REG_5C), 7u);
  pass();
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
  passes(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(LAYER_VELOCITIES), 0x0BAD0000u);
  pass();
  EXPECT_EQ(velocities(), expected(0x004051E6u));
  pass();
  EXPECT_EQ(active().size(), 1u) << "no vertical follow";
}

TEST_F(SceneCameraTest, CameraAfterObjectWaitsWhileItsWordIs109h) {
  mem_write16(object(6) + 0x40, 0x109);
  mem_write32(AUX_REG_58, object(6));
  fighters(600, 610);
  dirty_velocities();
  create(CAMERA_AFTER_OBJECT);
  passes(11);  // longer than the camera's own four-tick wait; odd: the word is read every tick
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(velocities(), std::vector<uint32_t>(9, 0)) << "the layers stand while it waits";
  mem_write16(object(6) + 0x40, 0x108);
  passes(1);
  EXPECT_TRUE(events.empty());
  passes(4);
  EXPECT_EQ(velocities(), expected(0x004051E6u));
}

}  // namespace
