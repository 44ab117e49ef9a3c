// Text drawing of units 3 and 4: the print entries walk an expanded text,
// align each line on its measured width, draw glyphs with draw_sprite (with
// shadow and marker) or create display objects for them, interpret the
// control codes, and put the process to sleep between characters. The
// routines of other units (objects, anchors, palettes, the sleep) and
// draw_sprite itself are stood in for by recording stubs.
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint32_t PRINT_TEXT = 0x0040553Fu;
constexpr uint32_t PRINT_TEXT_OBJECTS_CENTRED = 0x00405558u;
constexpr uint32_t PRINT_TEXT_SHADOWED = 0x0040558Au;
constexpr uint32_t PRINT_TEXT_OBJECTS_SHADOWED = 0x004055A3u;
constexpr uint32_t PRINT_TEXT_SHADOWED_RIGHT = 0x00405611u;
constexpr uint32_t PRINT_TEXT_KEEP_MODE = 0x00405627u;
constexpr uint32_t ALIGN_TEXT_LINE = 0x00406042u;
constexpr uint32_t LOAD_FONT_METRICS = 0x004060A0u;
constexpr uint32_t MEASURE_TEXT_LINE = 0x004062E9u;
constexpr uint32_t OBJECT_COPY_BODY = 0x004066D1u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;

// Stood in for.
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_C = 0x0041131Bu;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;

constexpr uint32_t SIZE_SCRATCH = 0x00524B40u;  // kept across each glyph
constexpr uint32_t DRAW_FLAGS = 0x00524B44u;
constexpr uint32_t COLOUR = 0x00524B48u;
constexpr uint32_t METRICS = 0x00524B4Cu;
constexpr uint32_t SCRATCH_50 = 0x00524B50u;
constexpr uint32_t PEN = 0x00524B54u;
constexpr uint32_t SPACING = 0x00524B58u;
constexpr uint32_t FONT = 0x00524B5Cu;
constexpr uint32_t MODE = 0x00524B60u;
constexpr uint32_t MARKER_PASS = 0x00524B64u;
constexpr uint32_t SHADOW_FLAG = 0x00549F04u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t PARAM_COUNTS = 0x00508FF5u;
constexpr uint32_t MARKER_IMAGE = 0x00509018u;
constexpr uint32_t SHADOW_PALETTE = 0x00510042u;
constexpr uint32_t FONT_SMALL = 0x0050EEECu;
constexpr uint32_t FONT_LARGE = 0x0050F0D4u;
constexpr uint32_t FONT_MEDIUM = 0x0050EFECu;
constexpr uint32_t NARROW_IMAGE = 0x0051E414u;
constexpr uint32_t WIDTH_IMAGE = 0x0051E420u;

constexpr uint32_t TEST_FONT = 0x00620000u;
constexpr uint32_t OTHER_FONT = 0x00610400u;  // in another 64 KiB than the test font
constexpr uint32_t HEADERS = 0x00621000u;  // 16 bytes per character and font
constexpr uint32_t TEXT = 0x00630000u;
constexpr uint32_t POOL = 0x006EFF00u;  // across a 64 KB boundary, as the game's pool lies
constexpr uint32_t POOL_SIZE = 12;
constexpr uint32_t EBP_TOP = 0x00650000u;
constexpr uint32_t ANCHOR_Y = 8;
constexpr uint32_t HEIGHT = 10;
constexpr uint32_t TEXT_PALETTE = 0x00660000u;
constexpr uint16_t SHADOW_SLOT = 3, TEXT_SLOT = 7;

uint32_t width_of(uint32_t c) { return c == 'A' ? 20 : c == 'H' ? 12 : 5 + c % 7; }
uint32_t pixels_of(uint32_t font, uint32_t c) { return 0x00700000u + (font & 0xFFFF) * 0x100 + c; }

struct Draw {
  int16_t x, y;
  uint32_t size, pixels, colour, flags;
  bool operator==(const Draw& o) const {
    return x == o.x && y == o.y && size == o.size && pixels == o.pixels && colour == o.colour && flags == o.flags;
  }
};
std::ostream& operator<<(std::ostream& os, const Draw& d) {
  return os << "(" << d.x << "," << d.y << " size " << std::hex << d.size << " px " << d.pixels << " colour "
            << d.colour << " flags " << d.flags << std::dec << ")";
}

class TextDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    draws.clear();
    sleeps.clear();
    listed.clear();
    for (uint32_t c = 0; c < 32; ++c) harness_plant8(PARAM_COUNTS + c, c >= 1 && c <= 3 ? 2 : c >= 4 && c <= 8 ? 4 : 0);
    for (uint32_t font : {TEST_FONT, OTHER_FONT, FONT_SMALL, FONT_LARGE}) plant_font(font);
    // The marker image: 3 x 4, anchor (1, 2), a plain address.
    harness_plant32(MARKER_IMAGE, 4u << 16 | 3u);
    harness_plant16(MARKER_IMAGE + 4, 1);
    harness_plant16(MARKER_IMAGE + 6, 2);
    harness_plant32(MARKER_IMAGE + 8, 0x00777000u);
    // Object pool on the free list.
    for (uint32_t i = 0; i < POOL_SIZE; ++i) harness_plant32(POOL + 0x50 * i, i + 1 < POOL_SIZE ? POOL + 0x50 * (i + 1) : 0);
    harness_plant32(OBJECT_FREE_LIST, POOL);
    // Drawing state.
    harness_plant32(FONT, TEST_FONT);
    harness_plant32(SPACING, 0);
    harness_plant32(COLOUR, 0x00050002u);
    harness_plant32(SCRATCH_50, 0x50505050u);

    harness_stub(DRAW_SPRITE, [this] {
      const uint32_t* r = g_cpu.regs;
      draws.push_back({static_cast<int16_t>(r[EDI]), static_cast<int16_t>(r[EDI] >> 16), r[ECX], r[ESI], r[EAX], r[EDX]});
      g_cpu.regs[EBP] = 0xDEAD;  // the row routines leave EBP and others changed
      g_cpu.regs[ESI] = 0xDEAD;
    });
    harness_stub(IMAGE_ANCHOR_OFFSET, [] {
      const uint32_t header = g_cpu.regs[EBX];
      const uint32_t width = g_cpu.regs[EAX] & 0xFFFF;
      int32_t x = static_cast<int16_t>(mem_read16(header + 4));
      if (g_cpu.regs[EDX] & 0x10) x = static_cast<int32_t>(width) - 1 - x;
      mem_write32(METRICS, static_cast<uint32_t>(x) << 16);
      mem_write32(SCRATCH_50, static_cast<uint32_t>(static_cast<int16_t>(mem_read16(header + 6))) << 16);
    });
    harness_stub(OBJECT_ALLOC, [] {
      const uint32_t object = mem_read32(OBJECT_FREE_LIST);
      g_cpu.regs[EAX] = object;
      if (object != 0) {
        mem_write32(OBJECT_FREE_LIST, mem_read32(object));
        for (uint32_t i = 0; i < 76; i += 4) mem_write32(object + i, 0);
      }
      set_eflags((materialize_eflags() & ~0x40u) | (object == 0 ? 0x40u : 0));
    });
    harness_stub(DISPLAY_LIST_INSERT_C, [this] { listed.push_back(g_cpu.regs[EAX]); });
    harness_stub(OBJECT_SET_IMAGE_FLAGS, [] {
      const uint32_t object = g_cpu.regs[EDI], header = g_cpu.regs[EBX];
      mem_write32(object + 0x2C, header);
      mem_write16(object + 0x1C, static_cast<uint16_t>(g_cpu.regs[EDX]));
      mem_write32(object + 0x24, mem_read32(header));
      mem_write32(object + 0x20, mem_read32(header + 8));
    });
    harness_stub(PALETTE_ACQUIRE, [] {
      const uint32_t palette = g_cpu.regs[EAX];
      const uint16_t slot = palette == SHADOW_PALETTE ? SHADOW_SLOT : palette == TEXT_PALETTE ? TEXT_SLOT : 0x3F;
      g_cpu.regs[EAX] = (g_cpu.regs[EAX] & 0xFFFF0000u) | slot;
    });
    harness_stub(PROCESS_SLEEP, [this] {
      Sleep s;
      s.ticks = g_cpu.regs[EAX] & 0xFFFF;
      s.esp = g_cpu.regs[ESP];
      s.marker_pass = mem_read32(MARKER_PASS);
      for (uint32_t i = 0; i < 6; ++i) s.saved.push_back(mem_read32(g_cpu.regs[EBP] + 4 * i));
      sleeps.push_back(s);
      // The other processes use the shared scratch while this one sleeps.
      for (uint32_t a : {DRAW_FLAGS, COLOUR, METRICS, MODE}) harness_plant32(a, 0x5C5C5C5Cu);
    });
  }

  static void plant_font(uint32_t font) {
    for (uint32_t c = 33; c < 128; ++c) {
      const uint32_t header = HEADERS + (font & 0xFFFF) * 0x10 + 16 * c;
      harness_plant32(font + 4 * (c - 33), header);
      harness_plant32(header, HEIGHT << 16 | width_of(c));
      harness_plant16(header + 4, 0);
      harness_plant16(header + 6, ANCHOR_Y);
      harness_plant32(header + 8, pixels_of(font, c));
    }
  }

  // Runs a print entry as an EBP-stack routine over the text at TEXT.
  void print(uint32_t entry, const std::vector<uint8_t>& text, uint32_t pen, uint32_t delay = 0) {
    harness_plant_bytes(TEXT, text);
    harness_plant8(TEXT + static_cast<uint32_t>(text.size()), 0);
    harness_plant32(PEN, pen);
    harness_set_reg(EDI, TEXT);
    harness_set_reg(EAX, delay);
    harness_set_reg(ESI, 0x00680000u);  // the process record
    harness_set_reg(EBP, EBP_TOP - 4);
    harness_plant32(EBP_TOP - 4, HARNESS_SENTINEL_EIP);
    start_esp = harness_reg(ESP);
    ASSERT_TRUE(harness_run(entry, HARNESS_SENTINEL_EIP));
    EXPECT_EQ(harness_reg(EBP), EBP_TOP);
    EXPECT_EQ(harness_reg(ESP), start_esp);
    EXPECT_EQ(harness_reg(ESI), 0x00680000u);
  }
  void print_mode(uint32_t flags, uint32_t mode, const std::vector<uint8_t>& text, uint32_t pen, uint32_t delay = 0) {
    harness_plant32(DRAW_FLAGS, flags);
    harness_plant32(MODE, mode);
    print(PRINT_TEXT_KEEP_MODE, text, pen, delay);
  }

  std::vector<int16_t> xs() const {
    std::vector<int16_t> out;
    for (const Draw& d : draws) out.push_back(d.x);
    return out;
  }

  static std::vector<uint8_t> t(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
  static uint32_t xy(uint32_t x, uint32_t y) { return (y << 16) | (x & 0xFFFF); }

  struct Sleep {
    uint32_t ticks, esp, marker_pass;
    std::vector<uint32_t> saved;
  };
  std::vector<Draw> draws;
  std::vector<Sleep> sleeps;
  std::vector<uint32_t> listed;
  uint32_t start_esp = 0;
};

TEST_F(TextDrawingTest, LinesAreAlignedOnTheirMeasuredWidth) {
  // Five glyphs of width 20: a line 100 wide at pen x 160.
  const struct {
    uint32_t mode;
    int16_t first;
  } cases[] = {{0, 160}, {1, 110}, {2, 60}, {3, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    draws.clear();
    print_mode(8, c.mode, t("AAAAA"), xy(160, 50));
    ASSERT_EQ(draws.size(), 5u);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(draws[i], (Draw{static_cast<int16_t>(c.first + 20 * i), 50 - ANCHOR_Y, HEIGHT << 16 | 20,
                                pixels_of(TEST_FONT, 'A'), 0x00050002u, 8}));
    // On return: EDI past the zero, EDX the colour pair, the colour offset
    // in 00524B4Ch, the pen after the last glyph.
    EXPECT_EQ(harness_reg(EDI), TEXT + 6);
    EXPECT_EQ(harness_reg(EDX), 0x00050002u);
    EXPECT_EQ(mem_read32(METRICS), 5u);
    EXPECT_EQ(mem_read32(PEN), xy(c.first + 100, 50));
  }
}

// A space advances by half the width of 'H' plus the spacing and is
// measured without the spacing; 0Dh goes back to the unaligned line start,
// one line advance lower, and aligns the new line on its own width; 05h
// moves the pen but not that line start.
TEST_F(TextDrawingTest, SpacesNewLinesAndPenMoves) {
  harness_plant32(SPACING, xy(2, 1));
  print_mode(8, 1, t("A A\rB"), xy(160, 50));
  // Width: 20+2 + 6 + 20+2 = 50, half 25.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].x, 135);
  EXPECT_EQ(draws[0].y, 42);
  EXPECT_EQ(draws[1].x, 135 + 22 + 8);
  EXPECT_EQ(draws[1].y, 42 + 2);  // spacing y after the glyph and the space
  // Next line: (160, 50 + 15), aligned on the width of 'B' plus spacing.
  EXPECT_EQ(draws[2].x, static_cast<int16_t>(160 - (width_of('B') + 2) / 2));
  EXPECT_EQ(draws[2].y, 65 - 8);

  draws.clear();
  harness_plant32(SPACING, 0);
  std::vector<uint8_t> text = t("A");
  text.insert(text.end(), {0x05, 10, 0, 100, 0});
  text.insert(text.end(), {'A', 0x0D, 'A'});
  print_mode(8, 0, text, xy(161, 50));  // an odd line start comes back whole
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].x, 161);
  EXPECT_EQ(draws[1].x, 10);
  EXPECT_EQ(draws[1].y, 92);
  EXPECT_EQ(draws[2].x, 161);
  EXPECT_EQ(draws[2].y, 57);
}

TEST_F(TextDrawingTest, OnlyGlyphsWhollyInsideTheFrameAreDrawn) {
  // x + width = 320 is outside, 319 inside; a glyph above the top edge is
  // skipped; the pen advances over all of them.
  print_mode(8, 0, t("A"), xy(300, 50));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(mem_read32(PEN), xy(320, 50));
  print_mode(8, 0, t("A"), xy(299, 50));
  EXPECT_EQ(xs(), (std::vector<int16_t>{299}));
  draws.clear();
  print_mode(8, 0, t("AA"), xy(10, 5));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(mem_read32(PEN), xy(50, 5));
  print_mode(8, 0, t("A"), xy(10, 197));  // bottom: y + height = 199
  EXPECT_EQ(draws.size(), 1u);
  print_mode(8, 0, t("A"), xy(10, 198));
  EXPECT_EQ(draws.size(), 1u);
  // An odd x and an odd width reaching 320: outside. Left of the frame
  // (x = -2) with the right edge inside: outside too.
  draws.clear();
  print_mode(8, 0, t("C"), xy(311, 50));  // 'C' is 9 wide
  print_mode(8, 0, t("C"), xy(0xFFFE, 50));
  EXPECT_TRUE(draws.empty());
  print_mode(8, 0, t("C"), xy(310, 50));
  EXPECT_EQ(xs(), (std::vector<int16_t>{310}));
  // An empty glyph at (319, 199) is inside; glyphs whose size wraps the
  // right or bottom edge back into the frame from x 320 or y 200 are not.
  draws.clear();
  harness_plant32(mem_read32(TEST_FONT + 4 * ('$' - 33)), 0);
  harness_plant32(mem_read32(TEST_FONT + 4 * ('%' - 33)), HEIGHT << 16 | 0xFFFFu);
  harness_plant32(mem_read32(TEST_FONT + 4 * ('&' - 33)), 0xFFFFu << 16 | 5u);
  print_mode(8, 0, t("$"), xy(319, 199 + ANCHOR_Y));
  print_mode(8, 0, t("%"), xy(320, 50));
  print_mode(8, 0, t("&"), xy(10, 200 + ANCHOR_Y));
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 319);
  EXPECT_EQ(draws[0].y, 199);
  // The narrow image advances by the width of its partner image.
  harness_plant32(TEST_FONT + 4 * ('B' - 33), NARROW_IMAGE);
  harness_plant32(NARROW_IMAGE, HEIGHT << 16 | 4);
  harness_plant32(WIDTH_IMAGE, HEIGHT << 16 | 33);
  print_mode(8, 0, t("B"), xy(10, 50));
  EXPECT_EQ(mem_read32(PEN), xy(43, 50));
}

// Pen arithmetic is word-wise: x carries nothing into y, and a negative x
// or spacing keeps its sign bit. A space adds half the width of 'H' (6),
// a glyph its width (20), 07h its move, 0Dh the line advance (15) below the
// line start; spaces and glyphs then add the spacing.
TEST_F(TextDrawingTest, PenWordsAddWithoutCarryIntoEachOther) {
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
    int16_t x, y;
    uint32_t spacing;
    int16_t end_x, end_y;
  };
  const Case cases[] = {
      {"space across x 0", t(" "), -4, 50, xy(0xFFFF, 2), 1, 52},
      {"space left of x 0", t(" "), -100, 50, xy(0xFFFF, 2), -95, 52},
      {"moves across x 0 and back", {0x07, 10, 0, 2, 0, 0x07, 0xEC, 0xFF, 0, 0}, -4, 50, 0, -14, 52},
      {"new line left of x 0 from an odd y", {0x0D}, -20, 51, 0, -20, 66},
      {"glyph across x 0", t("A"), -4, 50, xy(0xFFFF, 2), 15, 52},
      {"glyph left of x 0", t("A"), -100, 50, xy(0xFFFF, 2), -81, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness_plant32(SPACING, c.spacing);
    print_mode(8, 0, c.text, xy(static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y)));
    EXPECT_EQ(mem_read32(PEN), xy(static_cast<uint16_t>(c.end_x), static_cast<uint16_t>(c.end_y)));
  }
}

// The frame test reads x, y, x + width and y + height as unsigned 16-bit
// values: a glyph 8000h wide or high is outside, one FFFFh wide or high
// wraps back inside and is drawn; a top-left x or y of 8005h is outside. A
// glyph anchored 5 left of its image (anchor x -5) is drawn right of the
// pen, at an even y.
TEST_F(TextDrawingTest, GlyphEdgesAreUnsignedWords) {
  auto size_of = [](uint32_t c, uint32_t size) { harness_plant32(mem_read32(TEST_FONT + 4 * (c - 33)), size); };
  size_of('$', HEIGHT << 16 | 0x8000u);
  size_of('%', HEIGHT << 16 | 0xFFFFu);
  size_of('&', 0x8000u << 16 | 5u);
  size_of('\'', 0xFFFFu << 16 | 5u);
  harness_plant16(mem_read32(TEST_FONT + 4 * ('D' - 33)) + 4, 0xFFFBu);
  const struct {
    char c;
    uint32_t x, y;  // the top-left corner
    bool drawn;
  } cases[] = {{'$', 10, 50, false},  {'%', 300, 50, true},   {'&', 10, 10, false}, {'\'', 10, 180, true},
               {'C', 0x8005, 50, false}, {'C', 10, 0x8005, false}, {'D', 15, 50, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    draws.clear();
    const uint32_t pen_x = c.c == 'D' ? c.x - 5 : c.x;
    print_mode(8, 0, {static_cast<uint8_t>(c.c)}, xy(pen_x, c.y + ANCHOR_Y));
    ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(draws[0].x, static_cast<int16_t>(c.x));
      EXPECT_EQ(draws[0].y, static_cast<int16_t>(c.y));
    }
  }
}

// Shadow, marker and the space's stand-in glyph at their edges: the small
// font's shadow one pixel below an odd top; a marker left of and above the
// frame (marker anchor y 70) keeps its negative x and y; a space's marker
// is drawn where an 'A' would fit (299 + 20 = 319), though 'B' and '@' are
// made wider.
TEST_F(TextDrawingTest, ShadowAndMarkerPlacesAtTheirEdges) {
  harness_plant32(FONT, FONT_SMALL);
  print(PRINT_TEXT_SHADOWED, t("A"), xy(50, 61));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 51);
  EXPECT_EQ(draws[0].y, 54);

  SetUp();
  harness_plant16(MARKER_IMAGE + 6, 70);
  print(PRINT_TEXT, {0x0A, 'B'}, xy(0, 61));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].x, -2);
  EXPECT_EQ(draws[1].y, -9);

  SetUp();
  for (uint32_t c : {'B', '@'}) harness_plant32(mem_read32(TEST_FONT + 4 * (c - 33)), HEIGHT << 16 | 30);
  print(PRINT_TEXT, {0x0A, ' '}, xy(299, 61));
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 297);
  EXPECT_EQ(draws[0].y, 59);
}

TEST_F(TextDrawingTest, ADelaySleepsAfterEveryGlyph) {
  print_mode(8, 0, t("ABCDE"), xy(10, 50), 3);
  ASSERT_EQ(sleeps.size(), 5u);
  for (const Sleep& s : sleeps) {
    EXPECT_EQ(s.ticks, 3u);
    EXPECT_EQ(s.esp, start_esp - 4);  // nothing but the return address on the processor stack
    // Mode, metrics, colour, draw flags, line start, delay on the EBP stack.
    EXPECT_EQ(s.saved, (std::vector<uint32_t>{0, 6u | 15u << 16, 0x00050002u, 8, xy(10, 50), 3}));
  }
  ASSERT_EQ(draws.size(), 5u);
  // The state saved around each sleep draws the later glyphs alike.
  for (const Draw& d : draws) {
    EXPECT_EQ(d.colour, draws[0].colour);
    EXPECT_EQ(d.flags, draws[0].flags);
    EXPECT_EQ(d.y, draws[0].y);
  }
  // A mode is kept across each sleep as well.
  sleeps.clear();
  print_mode(8, 0x10001, t("AB"), xy(10, 50), 3);
  ASSERT_EQ(sleeps.size(), 2u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.saved[0], 0x10001u);
  // Spaces do not sleep, unless the marker is on (then they are drawn as a
  // marker and sleep too).
  sleeps.clear();
  print_mode(8, 0, t("A B C"), xy(10, 50), 3);
  EXPECT_EQ(sleeps.size(), 3u);
  sleeps.clear();
  std::vector<uint8_t> marked = {0x0A};
  marked.insert(marked.end(), {'A', ' ', 'B', 0x0B, ' ', 'C'});
  print_mode(8, 0, marked, xy(10, 50), 3);
  ASSERT_EQ(sleeps.size(), 4u);
  // The space sleeps in its marker pass; the glyphs outside one.
  EXPECT_EQ(sleeps[0].marker_pass, 0u);
  EXPECT_EQ(sleeps[1].marker_pass, 1u);
  EXPECT_EQ(sleeps[2].marker_pass, 0u);
  // A delay is a dword: 10000h ticks sleep too.
  sleeps.clear();
  print_mode(8, 0, t("AB"), xy(10, 50), 0x00010000u);
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[0].saved[5], 0x00010000u);
  // Code 01h sets the delay.
  sleeps.clear();
  print_mode(8, 0, {'A', 0x01, 2, 0, 'B', 'C'}, xy(10, 50), 0);
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[0].ticks, 2u);
}

TEST_F(TextDrawingTest, ShadowAndMarkerInDrawingMode) {
  // Font 0050EEECh: shadow one pixel down and right, in colour 09h of slot 0.
  harness_plant32(FONT, FONT_SMALL);
  print(PRINT_TEXT_SHADOWED, t("A"), xy(50, 60));
  const uint32_t size = HEIGHT << 16 | 20;
  EXPECT_EQ(draws, (std::vector<Draw>{{51, 53, size, pixels_of(FONT_SMALL, 'A'), 0x09090000u, 8},
                                      {50, 52, size, pixels_of(FONT_SMALL, 'A'), 0x00050002u, 8}}));
  EXPECT_EQ(mem_read8(SHADOW_FLAG), 1u);
  // Font 0050EFECh: one pixel as well.
  draws.clear();
  for (uint32_t c : {'A', 'H'}) harness_plant32(FONT_MEDIUM + 4 * (c - 33), mem_read32(TEST_FONT + 4 * (c - 33)));
  harness_plant32(FONT, FONT_MEDIUM);
  print(PRINT_TEXT_SHADOWED, t("A"), xy(50, 60));
  EXPECT_EQ(draws, (std::vector<Draw>{{51, 53, size, pixels_of(TEST_FONT, 'A'), 0x09090000u, 8},
                                      {50, 52, size, pixels_of(TEST_FONT, 'A'), 0x00050002u, 8}}));
  // Other fonts: two pixels; right-aligned.
  draws.clear();
  harness_plant32(FONT, FONT_LARGE);
  print(PRINT_TEXT_SHADOWED_RIGHT, t("A"), xy(50, 60));
  EXPECT_EQ(draws, (std::vector<Draw>{{32, 54, size, pixels_of(FONT_LARGE, 'A'), 0x09090000u, 8},
                                      {30, 52, size, pixels_of(FONT_LARGE, 'A'), 0x00050002u, 8}}));
  // The marker at each character, and a space as the marker alone.
  draws.clear();
  harness_plant32(FONT, TEST_FONT);
  print(PRINT_TEXT, {0x0A, 'A', ' ', 'B'}, xy(50, 60));
  const uint32_t marker_size = 4u << 16 | 3u;
  const std::vector<Draw> want = {
      {50, 52, size, pixels_of(TEST_FONT, 'A'), 0x00050002u, 8},
      {48, 58, marker_size, 0x00777000u, 0x00050002u, 0x0C},  // pen - anchor (1, 2), x - 1
      {68, 58, marker_size, 0x00777000u, 0x00050002u, 0x0C},  // the space: marker at the pen before it
      {76, 52, HEIGHT << 16 | width_of('B'), pixels_of(TEST_FONT, 'B'), 0x00050002u, 8},
      {74, 58, marker_size, 0x00777000u, 0x00050002u, 0x0C}};
  EXPECT_EQ(draws, want);
  EXPECT_EQ(mem_read32(PEN), xy(76 + width_of('B'), 60));
  // The next print starts with the marker off.
  draws.clear();
  print(PRINT_TEXT, t("B"), xy(50, 60));
  EXPECT_EQ(draws.size(), 1u);
  // The marker at an odd pen: x and y words whole.
  draws.clear();
  print(PRINT_TEXT, {0x0A, 'B'}, xy(51, 61));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].x, 49);
  EXPECT_EQ(draws[1].y, 59);
}

TEST_F(TextDrawingTest, ControlCodesChangeTheState) {
  std::vector<uint8_t> text = {0x02, 0x11, 0x00, 'A', 0x03, 0x0C, 0x40, 'A', 0x08};
  for (int i = 0; i < 4; ++i) text.push_back(static_cast<uint8_t>(TEXT_PALETTE >> (8 * i)));
  text.insert(text.end(), {'A', 0x07, 0xFE, 0xFF, 0x03, 0x00, 'A', 0x06, 4, 0, 1, 0, 'A', 'A', 0x04});
  for (int i = 0; i < 4; ++i) text.push_back(static_cast<uint8_t>(OTHER_FONT >> (8 * i)));
  // Unknown codes are ignored; the space takes the new font's metrics (its
  // 'H' is 30 wide).
  text.insert(text.end(), {'A', ' ', 0x09, 0x0E, 0x81, 'A'});
  harness_plant32(mem_read32(OTHER_FONT + 4 * ('H' - 33)), HEIGHT << 16 | 30);
  harness_plant32(0x00524B64u, 0x00050003u);  // engine scratch left by a score request
  print_mode(8, 0, text, xy(10, 50), 0);
  ASSERT_EQ(draws.size(), 8u);
  EXPECT_EQ(draws[0].colour, 0x00110002u);
  EXPECT_EQ(draws[1].flags, 0x400Cu);
  EXPECT_EQ(draws[2].colour, 0x00110000u | TEXT_SLOT);
  EXPECT_EQ(harness_reg(EAX), 0u);  // the delay kept across palette_acquire
  EXPECT_EQ(draws[3].x, 10 + 60 - 2);
  EXPECT_EQ(draws[3].y, 45);
  EXPECT_EQ(draws[4].x, 88);
  EXPECT_EQ(draws[5].x, 88 + 24);
  EXPECT_EQ(draws[5].y, draws[4].y + 1);  // the spacing's y word
  EXPECT_EQ(draws[6].pixels, pixels_of(OTHER_FONT, 'A'));
  EXPECT_EQ(draws[7].x, draws[6].x + 24 + 15 + 4);
  EXPECT_EQ(harness_reg(EDX), 0x00110000u | TEXT_SLOT);
  EXPECT_EQ(mem_read32(METRICS), 0x11u);
  EXPECT_EQ(mem_read32(FONT), OTHER_FONT);
  // Glyphs run from 21h to 7Fh; 80h is a code (ignored). Odd spacing and
  // move x words count whole, and so do odd pen x values they lead to; code
  // 0Bh turns the marker off.
  draws.clear();
  harness_plant32(FONT, TEST_FONT);
  harness_plant32(SPACING, xy(3, 0));
  print_mode(8, 0, {'!', 0x7F, 0x80, 'A', ' ', 'A', 0x07, 3, 0, 0, 0, 0x0A, 0x0B, 'A'}, xy(11, 50));
  // '!' 10 wide, 7Fh 6 wide, 'A' 20, a space 6, each plus 3; the move from
  // 88 to 91.
  EXPECT_EQ(xs(), (std::vector<int16_t>{11, 24, 33, 65, 91}));
  EXPECT_EQ(mem_read32(PEN), xy(114, 50));
  harness_plant32(SPACING, 0);

  // Flag bit 4 mirrors the glyph: its anchor x counts from its right edge.
  draws.clear();
  print_mode(0x18, 0, t("A"), xy(100, 50));
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 100 - 19);
  EXPECT_EQ(draws[0].flags, 0x18u);
}

// Word values whose high bytes count: the colour offset of code 02h and the
// slot of code 08h replace whole words, a delay of code 01h runs past 255
// ticks, a space and a glyph advance past 255 pixels, the marker's anchor is
// a word (here negative), and the shadow takes its own slot whole.
TEST_F(TextDrawingTest, WordValuesKeepTheirHighBytes) {
  harness_plant32(COLOUR, 0xFF00FF02u);
  std::vector<uint8_t> text = {0x02, 0x0B, 0x0A, 'A', 0x08};
  for (int i = 0; i < 4; ++i) text.push_back(static_cast<uint8_t>(TEXT_PALETTE >> (8 * i)));
  text.insert(text.end(), {'A', 0x01, 0x05, 0x01, 'A'});
  print_mode(8, 0, text, xy(10, 50), 0);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].colour, 0x0A0BFF02u);
  EXPECT_EQ(draws[1].colour, 0x0A0B0000u | TEXT_SLOT);
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0].ticks, 0x0105u);
  EXPECT_EQ(harness_reg(EDX), 0x0A0B0000u | TEXT_SLOT);
  EXPECT_EQ(mem_read32(METRICS), 0x0A0Bu);

  // The 'H' of the font 520 wide: a space of 260; a glyph 300 wide.
  harness_plant32(mem_read32(TEST_FONT + 4 * ('H' - 33)), HEIGHT << 16 | 520);
  harness_plant32(mem_read32(TEST_FONT + 4 * ('W' - 33)), HEIGHT << 16 | 300);
  print_mode(8, 0, t(" W"), xy(10, 50), 0);
  EXPECT_EQ(mem_read32(PEN), xy(10 + 260 + 300, 50));

  // A space shown as the marker, with a spacing that moves down: the marker
  // at the pen before the space, minus its anchor (-3, -2); the pen then
  // takes the space's y as well.
  draws.clear();
  harness_plant16(MARKER_IMAGE + 4, 0xFFFD);
  harness_plant16(MARKER_IMAGE + 6, 0xFFFE);
  harness_plant32(SPACING, 0x00010000u);
  print(PRINT_TEXT, {0x0A, ' '}, xy(50, 60));
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].x, 50 + 3 - 1);
  EXPECT_EQ(draws[0].y, 60 + 2);
  EXPECT_EQ(mem_read32(PEN), xy(50 + 260, 61));

  // A text slot past a byte (a palette that found no free slot leaves its
  // address's low word): the shadow's slot word is its own palette's.
  listed.clear();
  harness_plant32(COLOUR, 0x00051234u);
  print(PRINT_TEXT_OBJECTS_SHADOWED, t("A"), xy(40, 70));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(mem_read16(listed[0] + 0x28), 0x1234u);
  EXPECT_EQ(mem_read16(listed[1] + 0x28), SHADOW_SLOT);
}

TEST_F(TextDrawingTest, GlyphObjectsWithShadow) {
  harness_plant32(FONT, FONT_LARGE);
  print(PRINT_TEXT_OBJECTS_SHADOWED, t("AB"), xy(40, 70));
  EXPECT_TRUE(draws.empty());
  ASSERT_EQ(listed.size(), 4u);
  const uint32_t glyph = listed[0], shadow = listed[1];
  EXPECT_EQ(mem_read32(glyph + 0x08), 0u);
  EXPECT_EQ(mem_read32(glyph + 0x0C), 0u);
  EXPECT_EQ(mem_read16(glyph + 0x10), 0u);
  EXPECT_EQ(mem_read16(glyph + 0x14), 0u);
  EXPECT_EQ(mem_read16(glyph + 0x12), 40u);
  EXPECT_EQ(mem_read16(glyph + 0x16), 70u - ANCHOR_Y);
  EXPECT_EQ(mem_read32(glyph + 0x18), 1u);
  EXPECT_EQ(mem_read16(glyph + 0x1C), 0x4008u);
  EXPECT_EQ(mem_read32(glyph + 0x20), pixels_of(FONT_LARGE, 'A'));
  EXPECT_EQ(mem_read32(glyph + 0x24), HEIGHT << 16 | 20);
  EXPECT_EQ(mem_read16(glyph + 0x28), 2u);
  EXPECT_EQ(mem_read16(glyph + 0x2A), 5u);
  EXPECT_EQ(mem_read32(glyph + 0x2C), mem_read32(FONT_LARGE + 4 * ('A' - 33)));
  EXPECT_EQ(mem_read16(glyph + 0x34), 0x3003u);
  // The shadow: a copy moved by (2, 2) for this font, behind the glyph.
  EXPECT_EQ(mem_read16(shadow + 0x12), 42u);
  EXPECT_EQ(mem_read16(shadow + 0x16), 64u);
  EXPECT_EQ(mem_read32(shadow + 0x18), 0u);
  EXPECT_EQ(mem_read16(shadow + 0x28), SHADOW_SLOT);
  EXPECT_EQ(mem_read16(shadow + 0x2A), 0x0909u);
  EXPECT_EQ(mem_read32(shadow + 0x20), pixels_of(FONT_LARGE, 'A'));
  EXPECT_EQ(mem_read16(listed[2] + 0x12), 60u);
  EXPECT_EQ(mem_read32(PEN), xy(60 + width_of('B'), 70));

  // Centred objects, no shadow: one glyph object with draw flags 8, half
  // the line's width left of the pen; with an empty pool only the pen moves.
  listed.clear();
  harness_plant32(FONT, TEST_FONT);
  harness_plant32(DRAW_FLAGS, 0x4008);
  harness_plant32(MODE, 0x18002);
  print(PRINT_TEXT_OBJECTS_CENTRED, t("A"), xy(100, 70));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(mem_read16(listed[0] + 0x1C), 8u);
  EXPECT_EQ(mem_read16(listed[0] + 0x12), 100u - 20 / 2);
  EXPECT_EQ(mem_read32(listed[0] + 0x18), 1u);
  EXPECT_EQ(mem_read32(PEN), xy(110, 70));
  listed.clear();
  harness_plant32(OBJECT_FREE_LIST, 0);
  print(PRINT_TEXT_OBJECTS_CENTRED, t("AA"), xy(100, 70));
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(mem_read32(PEN), xy(120, 70));
}

// Each print entry stores its draw flags and mode (whole dwords) and runs
// the common body with them: glyph objects or drawing, with or without a
// shadow, centred or right-aligned on the line's width. Object positions are
// words: past x 255 and above the top edge their high bytes count, and the
// shadow's one-pixel move carries into them.
TEST_F(TextDrawingTest, PrintEntriesSetTheirFlagsAndMode) {
  const struct {
    uint32_t entry, flags, mode;
    uint16_t pen_x, pen_y;
  } cases[] = {
      {0x00405571u, 0x4008, 0x10001, 100, 70},  // print_text_objects_centred_4008
      {0x004055B9u, 0x4008, 0x18002, 100, 70},  // print_text_objects_shadowed_right
      {0x004055CFu, 0x4008, 0x18001, 300, 4},   // print_text_objects_shadowed_centred
      {0x004055E5u, 0x0008, 0x18001, 269, 7},   // print_text_objects_shadowed_centred_8: glyph at (255, -1)
      {0x004055FBu, 0x0008, 0x08001, 100, 70},  // print_text_shadowed_centred
      {0x0040553Fu, 0x0008, 0x00000, 100, 70},  // print_text
      {0x00405558u, 0x0008, 0x10001, 100, 70},  // print_text_objects_centred
      {0x0040558Au, 0x0008, 0x08000, 100, 70},  // print_text_shadowed
      {0x004055A3u, 0x4008, 0x18000, 100, 70},  // print_text_objects_shadowed
      {0x00405611u, 0x0008, 0x08002, 100, 70},  // print_text_shadowed_right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    SetUp();
    harness_plant32(DRAW_FLAGS, ~c.flags);
    harness_plant32(MODE, ~c.mode);
    harness_plant32(SIZE_SCRATCH, 0x12345678u);
    print(c.entry, t("AB"), xy(c.pen_x, c.pen_y));
    EXPECT_EQ(mem_read32(SIZE_SCRATCH), 0x12345678u);  // each glyph restores it
    EXPECT_EQ(mem_read32(DRAW_FLAGS), c.flags);
    EXPECT_EQ(mem_read32(MODE), c.mode);
    // The line "AB" is 20 + width_of('B') wide.
    const uint32_t width = 20 + width_of('B');
    const uint32_t align = c.mode & 3;
    const uint32_t first = align == 0 ? c.pen_x : align == 1 ? c.pen_x - width / 2 : c.pen_x - width;
    EXPECT_EQ(mem_read32(PEN), xy(first + width, c.pen_y));
    const uint16_t x[2] = {static_cast<uint16_t>(first), static_cast<uint16_t>(first + 20)};
    const uint16_t top = static_cast<uint16_t>(c.pen_y - ANCHOR_Y);
    const uint32_t size[2] = {HEIGHT << 16 | 20, HEIGHT << 16 | width_of('B')};
    const uint32_t pixels[2] = {pixels_of(TEST_FONT, 'A'), pixels_of(TEST_FONT, 'B')};
    const uint32_t images[2] = {mem_read32(TEST_FONT + 4 * ('A' - 33)), mem_read32(TEST_FONT + 4 * ('B' - 33))};
    const uint32_t per_glyph = (c.mode & 0x8000) ? 2 : 1;
    if (c.mode & 0x10000) {
      EXPECT_TRUE(draws.empty());
      ASSERT_EQ(listed.size(), 2 * per_glyph);
      for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t glyph = listed[per_glyph * i];
        EXPECT_EQ(mem_read16(glyph + 0x12), x[i]);
        EXPECT_EQ(mem_read16(glyph + 0x16), top);
        EXPECT_EQ(mem_read32(glyph + 0x18), 1u);
        EXPECT_EQ(mem_read16(glyph + 0x1C), c.flags);
        EXPECT_EQ(mem_read32(glyph + 0x20), pixels[i]);
        EXPECT_EQ(mem_read32(glyph + 0x24), size[i]);
        EXPECT_EQ(mem_read16(glyph + 0x2A), 5u);
        EXPECT_EQ(mem_read32(glyph + 0x2C), images[i]);
        if (per_glyph == 1) continue;
        // The shadow: one pixel down and right for this font, behind.
        const uint32_t shadow = listed[per_glyph * i + 1];
        EXPECT_EQ(mem_read16(shadow + 0x12), static_cast<uint16_t>(x[i] + 1));
        EXPECT_EQ(mem_read16(shadow + 0x16), static_cast<uint16_t>(top + 1));
        EXPECT_EQ(mem_read32(shadow + 0x18), 0u);
        EXPECT_EQ(mem_read16(shadow + 0x1C), c.flags);
        EXPECT_EQ(mem_read16(shadow + 0x2A), 0x0909u);
        EXPECT_EQ(mem_read16(shadow + 0x28), SHADOW_SLOT);
        EXPECT_EQ(mem_read32(shadow + 0x2C), images[i]);
      }
    } else {
      EXPECT_TRUE(listed.empty());
      std::vector<Draw> want;
      for (uint32_t i = 0; i < 2; ++i) {
        const int16_t left = static_cast<int16_t>(x[i]), y = static_cast<int16_t>(top);
        if (per_glyph == 2)
          want.push_back({static_cast<int16_t>(left + 2), static_cast<int16_t>(y + 2), size[i], pixels[i], 0x09090000u,
                          c.flags});
        want.push_back({left, y, size[i], pixels[i], 0x00050002u, c.flags});
      }
      EXPECT_EQ(draws, want);
    }
  }
}

// With the marker on and font 0050EEECh, every glyph gets a marker object;
// a space creates a glyph, marker and shadow object of 'A' but lists only
// the shadow: the other two go back to the free list, so no object is left
// outside both.
TEST_F(TextDrawingTest, AMarkerPassLeavesNoObjectOutsideAList) {
  harness_plant32(FONT, FONT_SMALL);
  print(PRINT_TEXT_OBJECTS_SHADOWED, {0x0A, 'A', ' ', 'A'}, xy(40, 70));
  std::set<uint32_t> free_objects;
  for (uint32_t p = mem_read32(OBJECT_FREE_LIST); p != 0 && free_objects.size() <= POOL_SIZE; p = mem_read32(p))
    free_objects.insert(p);
  const std::set<uint32_t> in_list(listed.begin(), listed.end());
  EXPECT_EQ(in_list.size(), listed.size());
  EXPECT_EQ(listed.size(), 3u + 1u + 3u);
  for (uint32_t i = 0; i < POOL_SIZE; ++i) {
    const uint32_t object = POOL + 0x50 * i;
    EXPECT_NE(free_objects.count(object) + in_list.count(object), 0u) << std::hex << object;
    EXPECT_FALSE(free_objects.count(object) && in_list.count(object)) << std::hex << object;
  }
  // The first 'A': glyph, marker (marker image, flags 0Ch, x - 1), shadow.
  const uint32_t marker = listed[1];
  EXPECT_EQ(mem_read32(marker + 0x2C), MARKER_IMAGE);
  EXPECT_EQ(mem_read16(marker + 0x1C), 0x0Cu);
  EXPECT_EQ(mem_read16(marker + 0x12), 39u);
  EXPECT_EQ(mem_read32(marker + 0x30), 0u);
  EXPECT_EQ(mem_read16(listed[2] + 0x12), 41u);
  // The space's shadow stands at the pen before the space; the second 'A'
  // after the space.
  EXPECT_EQ(mem_read16(listed[3] + 0x12), 61u);
  EXPECT_EQ(mem_read16(listed[4] + 0x12), 60u + 6u);
  // The marker without the shadow: glyph and marker only; at x 256 the
  // marker stands at 255.
  listed.clear();
  print_mode(8, 0x10000, {0x0A, 'A'}, xy(256, 70));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(mem_read16(listed[1] + 0x12), 255u);
  // A marker pass that takes the last two free objects (glyph and marker)
  // gives both back, with the list of free objects whole again.
  SetUp();
  harness_plant32(POOL + 0x50, 0);
  harness_plant32(FONT, FONT_SMALL);
  print_mode(8, 0x10000, {0x0A, ' '}, xy(40, 70));
  EXPECT_TRUE(listed.empty());
  std::vector<uint32_t> chain;
  for (uint32_t p = mem_read32(OBJECT_FREE_LIST); p != 0 && chain.size() <= POOL_SIZE; p = mem_read32(p)) chain.push_back(p);
  EXPECT_EQ(chain, (std::vector<uint32_t>{POOL, POOL + 0x50}));
}

// The marker object needs both the flag and font 0050EEECh. A marker pass
// of another font frees only its glyph object, whatever the processor stack
// held before. With one free object the glyph takes it and the marker and
// the shadow are left out.
TEST_F(TextDrawingTest, MarkerAndShadowObjectsNeedTheirConditions) {
  auto free_objects = [] {
    std::set<uint32_t> out;
    for (uint32_t p = mem_read32(OBJECT_FREE_LIST); p != 0 && out.size() <= POOL_SIZE; p = mem_read32(p)) out.insert(p);
    return out;
  };
  harness_plant32(FONT, FONT_SMALL);
  print_mode(8, 0x10000, t("A"), xy(40, 70));
  EXPECT_EQ(listed.size(), 1u);

  SetUp();
  const uint32_t esp = harness_reg(ESP);
  for (uint32_t i = 4; i <= 256; i += 4) harness_plant32(esp - i, 0xFFFFFFFFu);
  print_mode(8, 0x10000, {0x0A, 'A', ' ', 'A'}, xy(40, 70));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(mem_read16(listed[1] + 0x12), 66u);
  const std::set<uint32_t> free_after = free_objects();
  EXPECT_EQ(free_after.size(), POOL_SIZE - 2);
  for (uint32_t object : listed) EXPECT_EQ(free_after.count(object), 0u);
  for (uint32_t object : free_after) EXPECT_EQ((object - POOL) % 0x50, 0u) << std::hex << object;

  SetUp();
  harness_plant32(POOL, 0);
  harness_plant32(FONT, FONT_SMALL);
  print(PRINT_TEXT_OBJECTS_SHADOWED, {0x0A, 'A'}, xy(40, 70));
  EXPECT_EQ(listed, (std::vector<uint32_t>{POOL}));
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), 0u);

}

TEST_F(TextDrawingTest, HelperRoutines) {
  // load_font_metrics: half the width of 'H', height and a half.
  harness_plant32(TEST_FONT + 4 * ('H' - 33), HEADERS + 0x800);
  harness_plant32(HEADERS + 0x800, 11u << 16 | 13u);
  ASSERT_TRUE(harness_call(LOAD_FONT_METRICS));
  EXPECT_EQ(mem_read32(METRICS), 6u | 16u << 16);
  // Whole 16-bit words: width 8002h, height 6000h (the line advance keeps its low word).
  harness_plant32(HEADERS + 0x800, 0x6000u << 16 | 0x8002u);
  ASSERT_TRUE(harness_call(LOAD_FONT_METRICS));
  EXPECT_EQ(mem_read32(METRICS), 0x4001u | 0x9000u << 16);
  harness_plant32(HEADERS + 0x800, 11u << 16 | 13u);
  ASSERT_TRUE(harness_call(LOAD_FONT_METRICS));
  // measure_text_line: up to 0Dh, spacing from 06h, spaces without it; the
  // narrow image counts with the width of its partner, and a byte of 80h or
  // above is a character (drawing takes it for a control code).
  harness_plant32(SPACING, xy(3, 9));
  harness_plant32(TEST_FONT + 4 * ('C' - 33), NARROW_IMAGE);
  harness_plant32(NARROW_IMAGE, HEIGHT << 16 | 4);
  harness_plant32(WIDTH_IMAGE, HEIGHT << 16 | 33);
  harness_plant32(TEST_FONT + 4 * (0x85 - 33), HEADERS + 0x900);
  harness_plant32(HEADERS + 0x900, HEIGHT << 16 | 17);
  struct Line {
    std::vector<uint8_t> text;
    uint32_t width;
  };
  const Line lines[] = {
      {{'A', ' ', 0x06, 1, 0, 0, 0, 'B', 0x02, 'x', 'y', 'A', 0x0D, 'A'}, (20u + 3) + 6 + (width_of('B') + 1) + (20 + 1)},
      {{'C', 0x85, 'A', 0, 'A'}, (33u + 3) + (17 + 3) + (20 + 3)},
      // Codes 01h, 03h and 1Fh (four bytes in this copy's table) pass over
      // their own counts of bytes.
      {{0x01, 'A', 'A', 0x03, 'A', 'A', 0x1F, 'A', 'A', 'A', 'A', 'A', 0}, 20u + 3},
  };
  harness_plant8(PARAM_COUNTS + 0x1F, 4);
  for (const Line& line : lines) {
    harness_plant_bytes(TEXT, line.text);
    harness_plant32(SCRATCH_50, 0x50505050u);
    harness_set_reg(EDI, TEXT);
    harness_set_reg(EAX, 0xAA);
    harness_set_reg(EBX, 0xBB);
    ASSERT_TRUE(harness_call(MEASURE_TEXT_LINE));
    EXPECT_EQ(mem_read32(SCRATCH_50), line.width) << line.text.size();
    EXPECT_EQ(harness_reg(EDI), TEXT);
    EXPECT_EQ(harness_reg(EAX), 0xAAu);
    EXPECT_EQ(harness_reg(EBX), 0xBBu);
    EXPECT_EQ(mem_read32(SPACING), xy(3, 9));
    EXPECT_EQ(mem_read32(METRICS), 6u | 16u << 16);
  }
  // Words past a byte: a spacing that pulls the glyphs together (-2, then
  // -3 from code 06h), a space advance of 300 and a glyph 300 wide.
  harness_plant32(SPACING, xy(0xFFFE, 9));
  harness_plant32(METRICS, 300);
  harness_plant32(mem_read32(TEST_FONT + 4 * ('W' - 33)), HEIGHT << 16 | 300);
  harness_plant_bytes(TEXT, {'A', ' ', 'W', 0x06, 0xFD, 0xFF, 0, 0, 'A', 0});
  harness_set_reg(EDI, TEXT);
  ASSERT_TRUE(harness_call(MEASURE_TEXT_LINE));
  EXPECT_EQ(mem_read32(SCRATCH_50), (20u - 2) + 300 + (300 - 2) + (20 - 3));
  // A line whose spacing outweighs its glyphs measures below 0 (-16): the
  // pen moves right by the low word and down by the high word (-1).
  harness_plant32(SPACING, xy(0xFFF0, 0));
  harness_plant_bytes(TEXT, {'B', 'B', 0});
  harness_plant32(MODE, 0x10002);
  harness_plant32(PEN, xy(100, 100));
  harness_set_reg(EDI, TEXT);
  ASSERT_TRUE(harness_call(ALIGN_TEXT_LINE));
  EXPECT_EQ(mem_read32(PEN), xy(116, 101));
  // Mode 1 halves the whole dword (7FFFFFF8h) before it splits it.
  harness_plant32(MODE, 0x10001);
  harness_plant32(PEN, xy(100, 100));
  harness_set_reg(EDI, TEXT);
  ASSERT_TRUE(harness_call(ALIGN_TEXT_LINE));
  EXPECT_EQ(mem_read32(PEN), xy(108, (100 - 0x7FFF) & 0xFFFF));
  harness_plant32(SPACING, xy(3, 9));
  harness_plant32(METRICS, 6u | 16u << 16);

  harness_plant_bytes(TEXT, lines[0].text);
  // align_text_line: mode 0 changes nothing; mode 1 moves by half the
  // width and keeps 00524B50h.
  harness_plant32(MODE, 0x10000);
  harness_plant32(PEN, xy(100, 100));
  harness_plant32(SCRATCH_50, 0x50505050u);
  ASSERT_TRUE(harness_call(ALIGN_TEXT_LINE));
  EXPECT_EQ(mem_read32(PEN), xy(100, 100));
  harness_plant32(MODE, 0x10001);
  ASSERT_TRUE(harness_call(ALIGN_TEXT_LINE));
  EXPECT_EQ(mem_read32(PEN), xy(100 - ((20u + 3) + 6 + (width_of('B') + 1) + (20 + 1)) / 2, 100));
  EXPECT_EQ(mem_read32(SCRATCH_50), 0x50505050u);
  EXPECT_EQ(harness_reg(EDI), TEXT);
  // A line 20 wide: only bits 0-1 of the mode align; each pen word is moved
  // on its own, 16 bits wide, past 0 to the left (no borrow into y).
  harness_plant32(SPACING, xy(0, 9));
  harness_plant_bytes(TEXT, {'A', 0});
  const struct {
    uint32_t mode, pen, moved;
  } aligns[] = {
      {0x00004, xy(100, 50), xy(100, 50)},  // bit 2 is no alignment
      {0x00005, xy(100, 50), xy(90, 50)},   // centred, bit 2 aside
      {0x10002, xy(5, 50), xy(0u - 15, 50)},
      {0x10002, xy(0u - 5, 50), xy(0u - 25, 50)},
  };
  for (const auto& a : aligns) {
    harness_plant32(MODE, a.mode);
    harness_plant32(PEN, a.pen);
    harness_set_reg(EDI, TEXT);
    ASSERT_TRUE(harness_call(ALIGN_TEXT_LINE));
    EXPECT_EQ(mem_read32(PEN), a.moved) << std::hex << a.mode << " " << a.pen;
  }
  harness_plant32(SPACING, xy(3, 9));
  // object_copy_body: +08h-+4Bh, then +30h and +38h cleared.
  for (uint32_t i = 0; i < 0x50; i += 4) {
    harness_plant32(POOL + i, 0xA5011000u + i);  // whole dwords, no byte of them 0
    harness_plant32(POOL + 0x50 + i, 0xEEEEEEEEu);
  }
  harness_set_reg(EDI, POOL);
  harness_set_reg(EAX, POOL + 0x50);
  ASSERT_TRUE(harness_call(OBJECT_COPY_BODY));
  for (uint32_t i = 0; i < 0x50; i += 4) {
    const uint32_t want = i < 8 || i >= 0x4C ? 0xEEEEEEEEu : i == 0x30 || i == 0x38 ? 0 : 0xA5011000u + i;
    EXPECT_EQ(mem_read32(POOL + 0x50 + i), want) << i;
  }
  EXPECT_EQ(harness_reg(EDI), POOL);
}

}  // namespace
