// display_list_move_and_draw (unit 11) with the partial-width drawing at
// 00410AECh (unit 12): movement, culling, the four cuts and the draw flags
// handed to draw_sprite.
#include "tests/translated/display_fixture.h"

#include <vector>

namespace display {
namespace {

using DisplayDrawTest = DisplayTest;

constexpr uint32_t CELL = LIST_HEADS + 4 * 4;

void window(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  // The X coordinate is the low half of the packed doubleword and Y the high half, so a test can
  // also replace one edge with a 16-bit write at offset 0 or 2.
  harness_plant32(LIST_WINDOW_LEFT_TOP, xy(left, top));
  harness_plant32(LIST_WINDOW_RIGHT_BOTTOM, xy(right, bottom));
}

// The routine takes the address of the list head cell in EBP and is expected to return with EBP 0.
// A failed ASSERT_TRUE leaves just this helper, so the callers still check the number of draws
// themselves.
void run_list(uint32_t cell = CELL) {
  g_cpu.regs[EBP] = cell;
  ASSERT_TRUE(harness_call(DISPLAY_LIST_MOVE_AND_DRAW, 100000));
  EXPECT_EQ(g_cpu.regs[EBP], 0u);
}

TEST_F(DisplayDrawTest, AnObjectAcrossEachWindowEdgeGetsItsCutsAndTheClippedFlags) {
  struct Case {
    const char* what;
    int16_t x, y;
    // In these cases this is the larger of y and the window top, 20. X is not moved in the same
    // way: an object cut on the left is drawn at its own X and the left cut alone tells how much
    // is hidden.
    int16_t draw_y;
    uint16_t top, bottom, left, right;
    uint16_t width = 40, height = 30;
  };
  // Window 10..300 x 20..180, object 40 x 30 unless given, scroll (100, -50).
  const std::vector<Case> cases = {
      {"inside", 50, 60, 60, 0, 0, 0, 0},
      {"across the top: drawn from row T", 50, 12, 20, 8, 0, 0, 0},
      {"across the bottom", 50, 170, 170, 0, 20, 0, 0},
      {"across the left: drawn at its own X", 0, 60, 60, 0, 0, 10, 0},
      {"across the right", 280, 60, 60, 0, 0, 0, 20},
      {"across top and left", 4, 5, 20, 15, 0, 6, 0},
      {"top edge exactly at T", 50, 20, 20, 0, 0, 0, 0},
      {"left edge exactly at L", 10, 60, 60, 0, 0, 0, 0},
      {"one row below T", 50, 21, 21, 0, 0, 0, 0},
      {"one column right of L", 11, 60, 60, 0, 0, 0, 0},
      {"above the layer's origin: drawn from row T", 50, -5, 20, 25, 0, 0, 0},
      {"one row below the bottom", 50, 151, 151, 0, 1, 0, 0},
      {"one row left above the bottom", 50, 179, 179, 0, 29, 0, 0},
      {"taller than the window, across the bottom", 50, 170, 170, 0, 120, 0, 0, 40, 130},
      {"more than 255 rows cut at the top", 50, -250, 20, 270, 0, 0, 0, 40, 300},
      {"more than 255 columns cut at the left", -290, 60, 60, 0, 0, 300, 0, 400, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draws.clear();
    window(10, 20, 300, 180);
    harness_plant32(LIST_NO_MOVE, 0);
    // Bit 0 is set, which lets the objects be drawn; the velocity test below draws with 1 but not
    // with 2 or 0.
    harness_plant32(FRAME_TOGGLE, 0xFFFFFFF1u);
    // The scroll is subtracted from the position. The object is therefore placed at (x + 100, y -
    // 50), so that it appears at the x and y of the case.
    harness_plant16(ENGINE_TEMP_44, 100);
    harness_plant16(ENGINE_TEMP_44 + 2, static_cast<uint16_t>(-50));
    // The low word 7777h must be overwritten even where the cut is 0, and the high word ABCDh must
    // survive, since this path stores 16-bit cuts.
    for (uint32_t a : {SPRITE_CUT_TOP, SPRITE_CUT_BOTTOM, SPRITE_CUT_LEFT, SPRITE_CUT_RIGHT})
      harness_plant32(a, 0xABCD7777u);
    const uint32_t o = object(1, c.x + 100, c.y - 50, 0, c.width, c.height, 0x1025);
    harness_plant32(o + 0x28, 0x12340007u);
    link(CELL, {o});
    run_list();
    ASSERT_EQ(draws.size(), 1u);
    const Draw& d = draws[0];
    const bool clipped = c.top || c.bottom || c.left || c.right;
    EXPECT_EQ(d.x(), c.x);
    EXPECT_EQ(d.y(), c.draw_y);
    // Only the low byte of 1025h is passed on, giving 25h, and a cut on one or more sides adds 40h
    // to make 65h. The size in ECX stays that of the whole object.
    EXPECT_EQ(d.edx, clipped ? 0x65u : 0x25u);
    EXPECT_EQ(d.ecx, (uint32_t{c.height} << 16) | c.width);
    EXPECT_EQ(d.esi, 0x07000001u);
    EXPECT_EQ(d.eax, 0x12340007u);
    EXPECT_EQ(d.cut_top, 0xABCD0000u | c.top);
    EXPECT_EQ(d.cut_bottom, 0xABCD0000u | c.bottom);
    EXPECT_EQ(d.cut_left, 0xABCD0000u | c.left);
    EXPECT_EQ(d.cut_right, 0xABCD0000u | c.right);
  }
}

TEST_F(DisplayDrawTest, CulledAndWhollyCutObjectsAreSkipped) {
  struct Case {
    const char* what;
    int16_t left;
    int16_t x, y;
    bool drawn;
    int16_t top;
    uint32_t flags = 0x40;  // handed to draw_sprite when drawn
  };
  // With L = 0 and width 40, X = -40 gives a left cut of 40, the whole object, while X = -39
  // leaves one column. A negative Y + height skips the object before the window is considered:
  // with T = -40, Y = -31 and height 30 nothing is drawn, though the object lies below that top
  // edge.
  const std::vector<Case> cases = {
      {"X + width = 0 with L = 0: skipped at the cut test", 0, -40, 60, false, 0},
      {"X + width = 1 with L = 0: one column", 0, -39, 60, true, 0},
      {"X + width negative", 0, -41, 60, false, 0},
      {"Y + height negative", 0, 50, -31, false, 0},
      {"left cut beyond the width", 100, 20, 60, false, 0},
      {"X = right", 0, 320, 60, false, 0},
      {"Y = bottom", 0, 50, 200, false, 0},
      {"Y + height = 0 with T = 0", 0, 50, -30, false, 0},
      // List A's window follows the parallax band, above or below the screen.
      {"T = 300: the whole object above the window", 0, 50, 100, false, 300},
      {"T = -20: nothing cut", 0, 50, 100, true, -20, 0},
      {"Y + height = 0 with T = -20: ten rows shown", 0, 50, -30, true, -20},
      {"Y + height = -1 with T = -40", 0, 50, -31, false, -40},
      {"X = -32768", 0, -32768, 60, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draws.clear();
    // This has to precede the two 16-bit writes: they replace the left and top edges, while right
    // and bottom stay as set here.
    full_window();
    harness_plant16(LIST_WINDOW_LEFT_TOP, static_cast<uint16_t>(c.left));
    harness_plant16(LIST_WINDOW_LEFT_TOP + 2, static_cast<uint16_t>(c.top));
    harness_plant32(ENGINE_TEMP_44, 0);
    const uint32_t o = object(1, c.x, c.y, 0, 40, 30);
    // A second object follows in the list to show that skipping the first does not end the walk.
    const uint32_t next = object(2, 100, 100, 0, 8, 8);
    link(CELL, {o, next});
    run_list();
    const bool next_shown = c.top < 200;  // below a window that starts under the screen nothing shows
    ASSERT_EQ(draws.size(), (c.drawn ? 1u : 0u) + (next_shown ? 1u : 0u));
    if (next_shown) {
      EXPECT_EQ(draws.back().x(), 100);  // the next object is still drawn
    }
    if (c.drawn) {
      EXPECT_EQ(draws[0].x(), c.x);
      EXPECT_EQ(draws[0].edx, c.flags);
    }
  }
}

TEST_F(DisplayDrawTest, CutsPastSevenFFFFhCompareAsSignedWordsAndSumInTheirHalves) {
  // The cut arithmetic is 16-bit and its compares signed: top + bottom is
  // compared with the height as a word (8000h and C000h are negative, 13FFFh
  // is 3FFFh), below it here, so the object is drawn clipped. The zero test is
  // one 32-bit sum of (bottom << 16 | right) and (top << 16 | left): these
  // cuts leave it non-zero (80000000h, C0000000h, 3FFF0000h).
  struct Case {
    const char* what;
    int16_t top_edge, bottom_edge;
    int16_t y;
    uint16_t height;
    uint16_t top, bottom;
  };
  // The cuts wrap at 16 bits. In the first case 7FE2h - (-30) = 8000h. In the third the top cut is
  // 7FFFh + 4002h = C001h and the bottom cut is 0 + 7FFEh; they sum to 13FFFh, which as a word is
  // 3FFFh, below the height 4002h.
  const std::vector<Case> cases = {
      {"top cut 8000h", 0x7FE2, 200, -30, 30, 0x8000, 0},
      {"top cut 8000h and bottom cut 4000h", 0x7FE2, -0x4000, -30, 30, 0x8000, 0x4000},
      {"top cut C001h and bottom cut 7FFEh: the sum's high half 3FFFh", 0x7FFF, -0x7FFE, -0x4002, 0x4002, 0xC001,
       0x7FFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draws.clear();
    full_window();
    window(0, c.top_edge, 320, c.bottom_edge);
    harness_plant32(ENGINE_TEMP_44, 0);
    const uint32_t o = object(1, 50, c.y, 0, 40, c.height, 0x05);
    link(CELL, {o});
    run_list();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x(), 50);
    EXPECT_EQ(draws[0].y(), c.top_edge);
    EXPECT_EQ(draws[0].edx, 0x45u);
    EXPECT_EQ(draws[0].cut_top & 0xFFFFu, c.top);
    EXPECT_EQ(draws[0].cut_bottom & 0xFFFFu, c.bottom);
    EXPECT_EQ(draws[0].cut_left & 0xFFFFu, 0u);
    EXPECT_EQ(draws[0].cut_right & 0xFFFFu, 0u);
  }
}

// Positions and velocities are 16.16 fixed point. An object is moved before it is drawn, and the
// two switches are independent: a frozen list is still drawn and an undrawn one still moves. The
// freeze value 100h has a zero low byte, so testing that byte alone would miss it.
TEST_F(DisplayDrawTest, VelocitiesMoveTheObjectsUnlessFrozenAndDrawingFollowsFrameToggle) {
  struct Case {
    uint32_t no_move;
    uint32_t toggle;
    bool moves, drawn;
  };
  for (const Case& c : std::vector<Case>{{0, 1, true, true},
                                          {0x100, 1, false, true},
                                          {0, 2, true, false},
                                          {7, 0, false, false}}) {
    draws.clear();
    full_window();
    harness_plant32(LIST_NO_MOVE, c.no_move);
    harness_plant32(FRAME_TOGGLE, c.toggle);
    harness_plant32(ENGINE_TEMP_44, 0);
    const uint32_t a = object(1, 50, 60);
    const uint32_t b = object(2, 70, 80);
    // Offsets 10h and 14h hold X and Y, 08h and 0Ch their velocities. 50.75 + 1.5 = 52.25, stored
    // as 00344000h, and the whole part 52 is what reaches the draw call.
    harness_plant32(a + 0x10, 0x0032C000u);  // 50.75
    harness_plant32(a + 0x08, 0x00018000u);  // +1.5
    harness_plant32(a + 0x0C, 0xFFFF0000u);  // -1
    harness_plant32(b + 0x08, 0xFFFE0000u);
    harness_plant32(b + 0x0C, 0x00004000u);
    link(CELL, {a, b});
    run_list();
    EXPECT_EQ(mem_read32(a + 0x10), c.moves ? 0x00344000u : 0x0032C000u);
    EXPECT_EQ(mem_read32(a + 0x14), c.moves ? (59u << 16) : (60u << 16));
    EXPECT_EQ(mem_read32(b + 0x10), c.moves ? (68u << 16) : (70u << 16));
    EXPECT_EQ(mem_read32(b + 0x14), c.moves ? (80u << 16) + 0x4000u : (80u << 16));
    ASSERT_EQ(draws.size(), c.drawn ? 2u : 0u);
    if (c.drawn) {
      EXPECT_EQ(draws[0].x(), c.moves ? 52 : 50);
      EXPECT_EQ(draws[0].y(), c.moves ? 59 : 60);
      EXPECT_EQ(draws[1].x(), c.moves ? 68 : 70);
    }
  }
}

TEST_F(DisplayDrawTest, Bit14IgnoresTheScroll) {
  full_window();
  harness_plant16(ENGINE_TEMP_44, 30);
  harness_plant16(ENGINE_TEMP_44 + 2, 7);
  const uint32_t scrolled = object(1, 100, 100);
  const uint32_t fixed = object(2, 100, 100, 0, 16, 16, 0x4000);
  link(CELL, {scrolled, fixed});
  run_list();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].edi, xy(70, 93));
  EXPECT_EQ(draws[1].edi, xy(100, 100));
  EXPECT_EQ(draws[1].edx, 0x00u);  // the flags byte only
  // 2000h and 8000h are no 4000h: scrolled. Only the low byte is handed on
  // (not 100h), and 40h there is no partial-width bit: drawn plainly, unclipped
  // and clipped (across the left edge), with the cuts of the window.
  draws.clear();
  const uint32_t held = object(3, 100, 100, 0, 16, 16, 0x2000);
  const uint32_t high = object(4, 100, 100, 0, 16, 16, 0x8000);
  const uint32_t plain = object(5, 100, 100, 0, 16, 16, 0x0140);
  // X 26 minus the scroll of 30 is -4, so four columns fall left of the window.
  const uint32_t cut = object(6, 26, 100, 0, 16, 16, 0x0040);
  for (uint32_t o : {plain, cut}) {
    harness_plant8(o + 0x36, 5);  // trims that only a partial-width object uses
    harness_plant8(o + 0x37, 6);
  }
  link(CELL, {held, high, plain, cut});
  run_list();
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].edi, xy(70, 93));
  EXPECT_EQ(draws[1].edi, xy(70, 93));
  EXPECT_EQ(draws[2].edi, xy(70, 93));
  EXPECT_EQ(draws[2].edx, 0x40u);
  EXPECT_EQ(draws[2].cut_left & 0xFFFFu, 0u);
  // The clipped flag is added, not ORed: 40h + 40h = 80h, whereas an OR would have left 40h.
  EXPECT_EQ(draws[3].edx, 0x80u);  // 40h of the clipped drawing added
  EXPECT_EQ(draws[3].cut_left & 0xFFFFu, 4u);
  EXPECT_EQ(draws[3].cut_right & 0xFFFFu, 0u);
}

// For an object with bit 7 set, the left and right cuts come from its bytes at 36h and 37h and not
// from the window. The top cut is still computed, and 40h is passed even when the object lies
// wholly inside.
TEST_F(DisplayDrawTest, PartialWidthObjectsUseTheirOwnLeftAndRightCuts) {
  window(10, 20, 300, 180);
  harness_plant32(LIST_NO_MOVE, 0);
  harness_plant32(FRAME_TOGGLE, 1);
  harness_plant32(ENGINE_TEMP_44, 0);
  // The upper words are filled to show that this path writes the left and right cuts as full
  // doublewords: the checks below expect exactly 5 and 12, with no FFFFh left above them.
  harness_plant32(SPRITE_CUT_LEFT, 0xFFFF0000u);
  harness_plant32(SPRITE_CUT_RIGHT, 0xFFFF0000u);
  // Inside the window, then across the top and the left edge.
  const uint32_t inside = object(1, 100, 100, 0, 40, 30, 0x0097);
  harness_plant8(inside + 0x36, 5);
  harness_plant8(inside + 0x37, 12);
  harness_plant32(inside + 0x38, 0x00618880u);  // its shadow
  harness_plant32(inside + 0x28, 0x00020003u);
  const uint32_t across = object(2, 0, 10, 0, 40, 30, 0x80);
  // F0h must arrive as 240, not as a negative number. The window alone would have given a left cut
  // of 10 here.
  harness_plant8(across + 0x36, 0xF0);
  harness_plant8(across + 0x37, 1);
  // A plain object after two partial-width ones shows that their flag handling does not carry over
  // to the next object.
  const uint32_t plain = object(3, 200, 100);
  link(CELL, {inside, across, plain});
  run_list();
  ASSERT_EQ(draws.size(), 3u);
  // 97h without bit 7 is 17h, and with 40h set it becomes 57h.
  EXPECT_EQ(draws[0].edx & 0xFFu, 0x57u);  // bit 7 off, bit 6 on, the others kept
  EXPECT_EQ(draws[0].cut_left, 5u);
  EXPECT_EQ(draws[0].cut_right, 12u);
  EXPECT_EQ(draws[0].cut_top & 0xFFFFu, 0u);
  EXPECT_EQ(draws[0].edi, xy(100, 100));
  EXPECT_EQ(draws[0].eax, 0x00020003u);
  EXPECT_EQ(draws[0].ecx, (30u << 16) | 40u);
  EXPECT_EQ(draws[0].esi, 0x07000001u);
  EXPECT_EQ(draws[1].edx & 0xFFu, 0x40u);
  EXPECT_EQ(draws[1].cut_left, 0xF0u);
  EXPECT_EQ(draws[1].cut_right, 1u);
  EXPECT_EQ(draws[1].cut_top & 0xFFFFu, 10u);
  EXPECT_EQ(draws[1].edi, xy(0, 20));
  EXPECT_EQ(draws[2].edi, xy(200, 100));
  EXPECT_EQ(draws[2].edx & 0xFFu, 0x00u);
}

}  // namespace
}  // namespace display
