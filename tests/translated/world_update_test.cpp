// frame_update_world and its helpers (unit 12): the 14 display lists in
// their drawing order with their scrolls, the fighters kept inside the
// stage, chain velocities, and the status display.
#include "tests/translated/display_fixture.h"

#include <tuple>
#include <vector>

namespace display {
namespace {

constexpr uint32_t TIMER_DIGIT_IMAGES = 0x0050BA04u;
constexpr uint32_t P1_PLATES = 0x0050BA2Cu, P2_PLATES = 0x0050BA74u;
constexpr uint32_t SCORE_DIGIT_IMAGES = 0x0050BABCu, SCORE_DIGIT_OFFSETS = 0x0050BAE4u;
constexpr uint32_t ABSENT_PLAYER_IMAGE = 0x0051A14Cu, ENERGY_FRAME_IMAGE = 0x0051A158u,
                   ROUND_WIN_IMAGE = 0x0051A164u;
constexpr uint32_t DIGITS = 0x00640000u;

// One expected draw_sprite call; ESI is not compared for the energy bars.
struct Expect {
  uint32_t eax, ecx, flags, ebx, esi, edi;
  bool esi_matters;
};

bool operator==(const Expect& e, const Draw& d) {
  return e.eax == d.eax && e.ecx == d.ecx && e.flags == (d.edx & 0xFFu) && e.ebx == d.ebx &&
         (!e.esi_matters || e.esi == d.esi) && e.edi == d.edi;
}

class WorldUpdateTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    harness_plant32(CLIP_WINDOW, 0);
    harness_plant32(CLIP_WINDOW + 4, xy(320, 200));
    harness_plant32(FRAME_TOGGLE, 1);
    // Status images of the game data: width + 65536 height, then pixel data.
    plant_image(ABSENT_PLAYER_IMAGE, 60, 9, 0x0B000001u);
    plant_image(ENERGY_FRAME_IMAGE, 130, 10, 0x0B000002u);
    plant_image(ROUND_WIN_IMAGE, 8, 8, 0x0B000003u);
    for (uint32_t d = 0; d < 10; ++d) {
      harness_plant32(TIMER_DIGIT_IMAGES + 4 * d, header(0x20 + d, 10, 12, 0, 0, 0x0C000000u + d));
      harness_plant32(SCORE_DIGIT_IMAGES + 4 * d, header(0x30 + d, static_cast<uint16_t>(6 + d % 3), 9, 0, 0,
                                                         0x0D000000u + d));
      harness_plant8(SCORE_DIGIT_OFFSETS + d, static_cast<uint8_t>(d % 3));
    }
    for (uint32_t k = 0; k < 9; ++k) {
      harness_plant32(P1_PLATES + 8 * k, header(0x40 + k, 30, 20, 0, 0, 0x0E000000u + k));
      harness_plant32(P1_PLATES + 8 * k + 4, xy(5 + static_cast<int32_t>(k), 180));
      harness_plant32(P2_PLATES + 8 * k, header(0x50 + k, 30, 20, 0, 0, 0x0E100000u + k));
      harness_plant32(P2_PLATES + 8 * k + 4, xy(250 + static_cast<int32_t>(k), 181));
    }
  }

  static void plant_image(uint32_t address, uint16_t width, uint16_t height, uint32_t data) {
    harness_plant16(address, width);
    harness_plant16(address + 2, height);
    harness_plant32(address + 8, data);
  }
  static Expect image_draw(uint32_t image, uint32_t position, uint32_t slot) {
    return {slot, mem_read32(image), 2, 0, mem_read32(image + 8), position, true};
  }
  static void plant_score(uint32_t address, const char* digits) {
    for (uint32_t i = 0; i < 8; ++i) harness_plant8(address + i, static_cast<uint8_t>(digits[i] - '0'));
  }
  // The digit draws of a score: all digits from the first non-zero one or
  // from the fifth on; left-aligned numbers close up, right-aligned ones keep
  // their cells.
  static std::vector<Expect> score_draws(const char* digits, uint32_t position, bool left_aligned) {
    std::vector<Expect> out;
    bool shown = false;
    uint32_t cell = 0;
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t d = static_cast<uint32_t>(digits[i] - '0');
      shown = shown || d != 0 || i >= 4;
      if (shown) {
        const uint32_t h = mem_read32(SCORE_DIGIT_IMAGES + 4 * d);
        out.push_back({0, mem_read32(h), 2, 0, mem_read32(h + 8), position + 9 * cell + d % 3, true});
      }
      if (shown || !left_aligned) ++cell;
    }
    return out;
  }
  void expect_draws(const std::vector<Expect>& want) {
    ASSERT_EQ(draws.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_TRUE(want[i] == draws[i]) << "draw " << i << std::hex << ": edi " << draws[i].edi << " want "
                                       << want[i].edi << ", ecx " << draws[i].ecx << " want " << want[i].ecx
                                       << ", eax " << draws[i].eax << " want " << want[i].eax;
  }
};

// ---- The lists --------------------------------------------------------------------

TEST_F(WorldUpdateTest, EveryListIsDrawnInItsOrderWithItsLayersScroll) {
  // Layer i at 300 i + 280 (each with a high byte of its own), moving i + 1
  // pixels a frame; scroll y 298, moving 2.
  for (uint32_t i = 0; i < 9; ++i) {
    harness_plant32(LAYER_POSITIONS + 4 * i, (300 * i + 280) << 16);
    harness_plant32(LAYER_VELOCITIES + 4 * i, (i + 1) << 16);
  }
  harness_plant32(SCROLL_Y_POSITION, 298u << 16);
  harness_plant32(SCROLL_Y_VELOCITY, 2u << 16);
  harness_plant32(LIST_A_CLIP_ORIGIN, xy(30, 110));
  harness_plant32(LIST_WINDOW_LEFT_TOP, xy(60, 150));  // last frame's, from another window
  harness_plant8(MOTION_FROZEN, 1);
  harness_plant8(0x0054447Au, 1);  // sound off, beside the clear flag
  const uint32_t layer_of[14] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 8, 7, 7, 0};
  for (uint32_t n = 0; n < 14; ++n) {
    const uint32_t scroll = 300 * layer_of[n] + 281 + layer_of[n];
    // Every object at screen (20, 100) after its layer's scroll, moving (1, 1).
    const uint32_t o = object(n, static_cast<int32_t>(scroll + 20), 400, 0, 16, 16, static_cast<uint16_t>(n));
    harness_plant32(o + 0x08, 0x10000u);
    harness_plant32(o + 0x0C, 0x10000u);
    link(LIST_HEADS + 4 * n, {o});
  }
  call(FRAME_UPDATE_WORLD);

  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem_read32(LAYER_POSITIONS + 4 * i), (301 * i + 281) << 16) << i;
  EXPECT_EQ(mem_read32(SCROLL_Y_POSITION), 300u << 16);
  const uint32_t order[14] = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_EQ(draws.size(), 14u);  // no status display without match_display
  for (uint32_t k = 0; k < 14; ++k) {
    const uint32_t n = order[k];
    SCOPED_TRACE(n);
    const Draw& d = draws[k];
    EXPECT_EQ(d.esi, 0x07000000u + n);
    // Only list 10 moves while the motion is frozen.
    EXPECT_EQ(d.x(), n == 10 ? 21 : 20);
    EXPECT_EQ(d.y(), n == 10 ? 101 : n == 8 ? 110 : 100);
    // List A is drawn with its own window corner: cut 10 columns at the left
    // and 10 rows at the top.
    EXPECT_EQ(d.flags(), static_cast<uint8_t>(n) | (n == 8 ? 0x40u : 0u));
    if (n == 8) {
      EXPECT_EQ(d.cut_left & 0xFFFFu, 10u);
      EXPECT_EQ(d.cut_top & 0xFFFFu, 10u);
    }
  }
  EXPECT_EQ(mem_read32(LIST_NO_MOVE), 1u);
  EXPECT_EQ(mem_read32(LIST_WINDOW_LEFT_TOP), 0u);
  EXPECT_TRUE(fills.empty());
}

// In a moving world the lists move, clipped against the game's window: an
// object that comes to rest on the window's left edge keeps every column, one
// that reaches a column past its right edge loses that column.
TEST_F(WorldUpdateTest, AMovingWorldIsClippedAgainstTheGamesWindow) {
  harness_plant32(CLIP_WINDOW, xy(20, 30));
  harness_plant32(CLIP_WINDOW + 4, xy(300, 190));
  harness_plant32(LIST_NO_MOVE, 0x00050001u);  // a score value left in the dword
  harness_plant8(0x0054448Au, 0xFF);          // one fixed draw buffer, beside the freeze flag
  // List 0 (layer 0, scroll 0), moving (1, 1) to (20, 29), 281 by 16: a row
  // above the window's top and a column past its right edge.
  const uint32_t o = object(0, 19, 28, 0, 281, 16);
  harness_plant32(o + 0x08, 0x10000u);
  harness_plant32(o + 0x0C, 0x10000u);
  link(LIST_HEADS, {o});
  // List C moves as well, to a row above the window (the corner is back from
  // list A's); 300 rows tall, it reaches past the window's bottom.
  const uint32_t c = object(1, 50, 28, 0, 16, 300);
  harness_plant32(c + 0x08, 0x10000u);
  harness_plant32(c + 0x0C, 0x10000u);
  link(LIST_C, {c});
  call(FRAME_UPDATE_WORLD);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x(), 20);
  EXPECT_EQ(draws[0].y(), 30);
  EXPECT_EQ(draws[0].flags(), 0x40u);  // the clipped sprite routine
  EXPECT_EQ(draws[0].cut_left & 0xFFFFu, 0u);
  EXPECT_EQ(draws[0].cut_top & 0xFFFFu, 1u);
  EXPECT_EQ(draws[0].cut_right & 0xFFFFu, 1u);
  EXPECT_EQ(draws[1].x(), 51);
  EXPECT_EQ(draws[1].y(), 30);
  EXPECT_EQ(draws[1].flags(), 0x40u);
  EXPECT_EQ(draws[1].cut_top & 0xFFFFu, 1u);
  EXPECT_EQ(draws[1].cut_bottom & 0xFFFFu, 139u);
  EXPECT_EQ(mem_read32(LIST_NO_MOVE), 0u);
}

TEST_F(WorldUpdateTest, TheClearFlagFillsTheDrawBufferFirst) {
  harness_plant8(DRAW_CLEAR_FLAG, 3);
  harness_plant32(DRAW_BUFFER_PTR, 0x00534868u);
  link(LIST_B, {object(1, 10, 10)});
  call(FRAME_UPDATE_WORLD);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].edi, 0x00534868u);
  EXPECT_EQ(fills[0].eax, 0u);
  EXPECT_EQ(fills[0].ebx, 320u);
  EXPECT_EQ(draws.size(), 1u);
}

TEST_F(WorldUpdateTest, AnimatedChainsGiveTheirPartsAndShadowsTheFirstPartsVelocity) {
  const uint32_t first = object(1, 0, 0), second = object(2, 0, 0), shadow = object(3, 0, 0);
  const uint32_t lone = object(4, 0, 0), first_shadow = object(5, 0, 0), lone_shadow = object(6, 0, 0);
  harness_plant32(first + 0x04, second);
  harness_plant32(first + 0x08, 0x00030000u);
  harness_plant32(first + 0x0C, 0xFFFF8000u);
  // The first part has a shadow of its own, as the second part has.
  harness_plant32(first + 0x38, first_shadow);
  harness_plant32(first_shadow + 0x08, 0x99u);
  harness_plant32(first_shadow + 0x0C, 0x4321u);
  harness_plant32(second + 0x38, shadow);
  harness_plant32(second + 0x08, 0x77u);
  harness_plant32(shadow + 0x0C, 0x1234u);
  harness_plant32(first + 0x3C, lone);
  harness_plant32(lone + 0x08, 0x5u);
  harness_plant32(lone + 0x0C, 0x6u);
  harness_plant32(lone + 0x38, lone_shadow);  // the next chain, a part with its shadow
  harness_plant32(ANIMATED_OBJECTS, first);
  // The lone chain's second part has no shadow: no shadow is written.
  const uint32_t lone_tail = object(7, 0, 0);
  harness_plant32(lone + 0x04, lone_tail);
  harness_plant32(0x08, 0x11u);
  call(FRAME_UPDATE_WORLD);
  EXPECT_EQ(mem_read32(lone_tail + 0x08), 0x5u);
  EXPECT_EQ(mem_read32(0x08), 0x11u);
  EXPECT_EQ(mem_read32(second + 0x08), 0x00030000u);
  EXPECT_EQ(mem_read32(second + 0x0C), 0xFFFF8000u);
  EXPECT_EQ(mem_read32(shadow + 0x08), 0x00030000u);
  EXPECT_EQ(mem_read32(shadow + 0x0C), 0x1234u);
  EXPECT_EQ(mem_read32(first + 0x08), 0x00030000u);
  EXPECT_EQ(mem_read32(first + 0x0C), 0xFFFF8000u);
  EXPECT_EQ(mem_read32(first_shadow + 0x08), 0x00030000u);
  EXPECT_EQ(mem_read32(first_shadow + 0x0C), 0x4321u);
  EXPECT_EQ(mem_read32(lone + 0x08), 0x5u);
  EXPECT_EQ(mem_read32(lone + 0x0C), 0x6u);
  EXPECT_EQ(mem_read32(lone_shadow + 0x08), 0x5u);
}

// ---- Keeping the fighters inside the stage ------------------------------------------

TEST_F(WorldUpdateTest, KeepInBoundsAtAndBeyondEachBound) {
  struct Case {
    const char* what;
    int32_t velocity;
    int32_t anchor_x;
    int32_t shift;
    bool stopped;
  };
  constexpr int32_t LEFT = 146, RIGHT = 400;
  const std::vector<Case> cases = {
      {"moving left at the left bound", -1, LEFT, 0, true},
      {"moving left beyond it", -0x8000, LEFT - 6, 6, true},
      {"moving left inside", -1, LEFT + 1, 0, false},
      {"moving left beyond the right bound", -1, RIGHT + 9, 0, false},
      {"moving right at the right bound", 1, RIGHT, 0, true},
      {"moving right beyond it", 0x30000, RIGHT + 5, -5, true},
      {"moving right inside", 1, RIGHT - 1, 0, false},
      {"moving right beyond the left bound", 1, LEFT - 9, 0, false},
      {"moving right at 128 pixels a tick beyond the left bound", 0x800000, LEFT - 9, 0, false},
      {"standing left of the left bound", 0, LEFT - 46, 46, true},
      {"standing right of the right bound", 0, RIGHT + 50, -50, true},
      {"standing on the left bound", 0, LEFT, 0, false},
      {"standing on the right bound", 0, RIGHT, 0, false},
      {"standing one left of the left bound", 0, LEFT - 1, 1, true},
      {"standing one right of the right bound", 0, RIGHT + 1, -1, true},
      // Unsigned compares: a negative anchor x counts as far right.
      {"standing at a negative x", 0, -10, RIGHT + 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t h = header(1, 40, 80, 8, 80);
    const uint32_t first = object(1, c.anchor_x - 8, 100, 0, 40, 80);
    const uint32_t second = object(2, c.anchor_x + 30, 90, 0, 40, 80);
    harness_plant32(first + 0x2C, h);
    harness_plant32(second + 0x2C, h);
    harness_plant32(first + 0x04, second);
    harness_plant16(first + 0x10, 0x4000);  // a fraction that stays
    harness_plant32(first + 0x08, static_cast<uint32_t>(c.velocity));
    set(EDI, first);
    set(ESI, LEFT);
    set(EBP, RIGHT);
    call(FIGHTER_KEEP_IN_BOUNDS);
    EXPECT_EQ(mem_read16(first + 0x12), static_cast<uint16_t>(c.anchor_x - 8 + c.shift));
    EXPECT_EQ(mem_read16(first + 0x10), 0x4000u);
    EXPECT_EQ(mem_read16(second + 0x12), static_cast<uint16_t>(c.anchor_x + 30 + c.shift));
    EXPECT_EQ(mem_read32(first + 0x08), c.stopped ? 0u : static_cast<uint32_t>(c.velocity));
    EXPECT_EQ(r(ESI), static_cast<uint32_t>(LEFT));
    EXPECT_EQ(r(EBP), static_cast<uint32_t>(RIGHT));
    EXPECT_EQ(r(EDI), first);
  }
  // No fighter: nothing is moved or stopped.
  harness_plant32(0x08, 0xFFFFFFFBu);
  const uint32_t word_12 = mem_read16(0x12);
  set(EDI, 0);
  call(FIGHTER_KEEP_IN_BOUNDS);
  EXPECT_EQ(mem_read32(0x08), 0xFFFFFFFBu);
  EXPECT_EQ(mem_read16(0x12), word_12);
}

TEST_F(WorldUpdateTest, TheWorldUpdateKeepsBothFightersBetweenTheStageLimits) {
  struct Case {
    int32_t left, right_base;  // the scene's limits, signed words stored as dwords
    int32_t x1, x2, want1, want2;
    int32_t v1 = 0, v2 = 0;  // x velocities
  };
  const Case cases[] = {
      {100, 300, 120, 600, 146, 581},  // bounds 146 and 581
      {-16, -8, 100, 600, 100, 273},   // bounds 30 and 273: player 1 stays where it is
      // Unsigned compares: a negative bound lies beyond every x.
      {-100, 300, -10, 600, -54, -54},           // bounds -54 and 581: both left of the left bound
      {0, -300, 100, -5, 100, -5},               // bounds 46 and -19: both inside
      {-100, -300, 100, 600, -54, 600, -1, 1},  // moving left beyond -54; moving right inside -19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    harness_plant32(STAGE_LEFT_LIMIT, static_cast<uint32_t>(c.left));
    harness_plant32(STAGE_RIGHT_LIMIT, static_cast<uint32_t>(c.right_base));
    const uint32_t h = header(1, 40, 80, 0, 80);
    const uint32_t p1 = object(1, c.x1, 100), p2 = object(2, c.x2, 100);
    harness_plant32(p1 + 0x2C, h);
    harness_plant32(p2 + 0x2C, h);
    harness_plant32(p1 + 0x08, static_cast<uint32_t>(c.v1));
    harness_plant32(p2 + 0x08, static_cast<uint32_t>(c.v2));
    harness_plant32(P1_OBJECT, p1);
    harness_plant32(P2_OBJECT, p2);
    call(FRAME_UPDATE_WORLD);
    EXPECT_EQ(mem_read16(p1 + 0x12), static_cast<uint16_t>(c.want1));
    EXPECT_EQ(mem_read16(p2 + 0x12), static_cast<uint16_t>(c.want2));
  }
}

// ---- The status display ------------------------------------------------------------------

TEST_F(WorldUpdateTest, ScoresInBothAlignments) {
  for (const char* score : {"00000000", "00000005", "00001234", "10000000", "00120034"}) {
    for (bool left_aligned : {true, false}) {
      SCOPED_TRACE(std::string(score) + (left_aligned ? " left" : " right"));
      draws.clear();
      plant_score(DIGITS, score);
      set(ESI, DIGITS);
      set(EDI, xy(22, 10));
      set(EBX, left_aligned ? 0xFFFFFF01u : 0xFFFFFF00u);
      set(EDX, 0xEEEEEEEEu);
      call(DRAW_SCORE_DIGITS);
      expect_draws(score_draws(score, xy(22, 10), left_aligned));
    }
  }
}

struct StatusState {
  uint32_t p1_state, p2_state;
  uint8_t blink;
  uint8_t p1_wins, p2_wins;
  uint8_t p1_energy, p2_energy;
  uint32_t p1_kind, p2_kind;
  uint8_t tens, units;
};

TEST_F(WorldUpdateTest, TheStatusDisplayDrawsItsItemsInOrder) {
  const std::vector<StatusState> states = {
      {1, 1, 0, 0, 3, 128, 1, 0, 8, 9, 9},
      {1, 0, 0, 1, 2, 0, 128, 3, 4, 4, 2},
      {0, 2, 0, 2, 1, 1, 0, 5, 5, 0, 0},
      {0, 0, 1, 3, 0, 0, 0, 6, 2, 1, 7},
      {0, 0, 0, 0, 0, 64, 200, 0, 1, 0, 5},
  };
  const char* p1_score = "00001234";
  const char* p2_score = "00000005";
  // The bytes after the read ones hold their own values.
  harness_plant8(P1_ROUND_WINS + 1, 0xFF);      // player 2's flawless marks, after a lost round
  harness_plant32(FLOOR_LINE, 168);             // after player 2's round wins
  harness_plant8(ROUND_TIMER_UNITS + 1, 10);    // the stage-4 countdown
  harness_plant8(BLINK_PHASE + 1, 1);           // motion frozen
  for (const StatusState& s : states) {
    draws.clear();
    harness_plant8(MATCH_DISPLAY, 1);
    harness_plant32(P1_RECORD, s.p1_state);
    harness_plant32(P2_RECORD, s.p2_state);
    plant_score(P1_RECORD + 0x14, p1_score);
    plant_score(P2_RECORD + 0x14, p2_score);
    harness_plant32(P1_RECORD + 0x20, 0x1200u | s.p1_energy);
    harness_plant32(P2_RECORD + 0x20, 0x3400u | s.p2_energy);
    harness_plant32(P1_RECORD + 0x10, s.p1_kind);
    harness_plant32(P2_RECORD + 0x10, s.p2_kind);
    harness_plant8(BLINK_PHASE, s.blink);
    harness_plant8(P1_ROUND_WINS, s.p1_wins);
    harness_plant8(P2_ROUND_WINS, s.p2_wins);
    harness_plant8(ROUND_TIMER_TENS, s.tens);
    harness_plant8(ROUND_TIMER_UNITS, s.units);
    call(FRAME_UPDATE_WORLD);

    std::vector<Expect> want;
    auto add = [&want](const std::vector<Expect>& more) { want.insert(want.end(), more.begin(), more.end()); };
    if (s.p1_state) add(score_draws(p1_score, xy(22, 10), true));
    else if (s.blink == 0) want.push_back(image_draw(ABSENT_PLAYER_IMAGE, xy(22, 10), 0));
    if (s.p2_state) add(score_draws(p2_score, xy(228, 10), false));
    else if (s.blink == 0) want.push_back(image_draw(ABSENT_PLAYER_IMAGE, xy(216, 10), 0));
    want.push_back(image_draw(mem_read32(TIMER_DIGIT_IMAGES + 4 * s.tens), xy(149, 5), 1));
    want.push_back(image_draw(mem_read32(TIMER_DIGIT_IMAGES + 4 * s.units), xy(161, 5), 1));
    if (s.p1_wins >= 1) want.push_back(image_draw(ROUND_WIN_IMAGE, xy(24, 35), 1));
    if (s.p1_wins >= 2) want.push_back(image_draw(ROUND_WIN_IMAGE, xy(33, 35), 1));
    if (s.p2_wins >= 1) want.push_back(image_draw(ROUND_WIN_IMAGE, xy(289, 35), 1));
    if (s.p2_wins >= 2) want.push_back(image_draw(ROUND_WIN_IMAGE, xy(280, 35), 1));
    want.push_back(image_draw(ENERGY_FRAME_IMAGE, xy(20, 22), 1));
    want.push_back(image_draw(ENERGY_FRAME_IMAGE, xy(170, 22), 1));
    if (s.p1_energy) want.push_back({0x03030000u, 0x80000u + s.p1_energy, 0x0C, 0, 0, xy(21, 23), false});
    if (s.p2_energy) want.push_back({0x03030000u, 0x80000u + s.p2_energy, 0x0C, 0, 0, xy(299 - s.p2_energy, 23), false});
    want.push_back(image_draw(mem_read32(P1_PLATES + 8 * s.p1_kind), mem_read32(P1_PLATES + 8 * s.p1_kind + 4), 1));
    want.push_back(image_draw(mem_read32(P2_PLATES + 8 * s.p2_kind), mem_read32(P2_PLATES + 8 * s.p2_kind + 4), 1));
    expect_draws(want);
    if (s.p2_energy == 128) {
      EXPECT_EQ(draws[want.size() - 3].x(), 171);
    }
  }
}

TEST_F(WorldUpdateTest, NoStatusDisplayWithoutMatchDisplay) {
  harness_plant8(MATCH_DISPLAY, 0);
  harness_plant8(MATCH_DISPLAY + 1, 1);  // a finishing move
  harness_plant32(P1_RECORD, 1);
  harness_plant32(P1_RECORD + 0x20, 128);
  harness_plant8(P1_ROUND_WINS, 2);
  link(LIST_D, {object(1, 10, 10)});
  call(FRAME_UPDATE_WORLD);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].esi, 0x07000001u);
}

}  // namespace
}  // namespace display
