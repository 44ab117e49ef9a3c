// The scenery streaming and culling of unit 2: the display-list reset at
// scene start, the walk over the layer table, the deletion of objects that
// left the widened window, the search for the first item near it and the
// creation of objects for the items that came near, the culling process, and
// the decoration's image cycle. Objects, palettes and lists are stood in for.
#include "tests/translated/scene_fixture.h"

#include <algorithm>

namespace {

using namespace scene;

constexpr uint32_t RESET_DISPLAY_LISTS = 0x004042C8u;
constexpr uint32_t FIND_FIRST_VISIBLE_ITEM = 0x00404348u;
constexpr uint32_t CULL_OBJECT_LIST = 0x0040458Bu;
constexpr uint32_t SPAWN_ITEM = 0x004044ECu;
constexpr uint32_t SCENE_CULL_PROCESS = 0x004045F0u;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t START_IMAGE_CYCLE = 0x00404680u;
constexpr uint32_t IMAGE_CYCLE_PROCESS = 0x00404699u;
constexpr uint32_t START_SCENE = 0x00404D2Du;

constexpr uint32_t LAYER_TABLE = 0x005006FCu;
constexpr uint32_t NO_STRIP = 0x005006F8u;
constexpr uint32_t LAYER_LISTS = 0x00549CA0u;
constexpr uint32_t CLIP_WINDOW = 0x0054A23Cu;

constexpr uint32_t LAYER_X_DWORD = 0x00670000u;
constexpr uint32_t LAYER_Y_DWORD = 0x00670004u;
constexpr uint32_t STRIP = 0x00671000u;
constexpr uint32_t DESCRIPTOR = 0x00672000u;
constexpr uint32_t HEAD = 0x00673000u;
constexpr uint32_t FLAGS = 0x00674000u;
constexpr uint32_t ITEMS = 0x00675000u;
constexpr uint32_t HEADERS = 0x00676000u;
constexpr uint32_t PALETTES = 0x00677000u;
constexpr uint32_t HEADER_20 = 0x00678000u;  // a 20 x 20 image for objects

class SceneryCullingTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Clip window 8, 4 - 311, 195; layer at (100, 20): the widened window is
    // 40, -44 - 479, 283; the strip's base (30, 10) makes it 10, -54 - 449, 273.
    mem_write16(CLIP_WINDOW, 8);
    mem_write16(CLIP_WINDOW + 2, 4);
    mem_write16(CLIP_WINDOW + 4, 311);
    mem_write16(CLIP_WINDOW + 6, 195);
    mem_write32(LAYER_X_DWORD, 100u << 16 | 0xC000u);
    mem_write32(LAYER_Y_DWORD, 20u << 16 | 0x4000u);
    mem_write32(STRIP, DESCRIPTOR);
    mem_write16(STRIP + 4, 30);
    mem_write16(STRIP + 6, 10);
    mem_write16(DESCRIPTOR + 0, 2000);
    mem_write16(DESCRIPTOR + 2, 300);
    mem_write16(DESCRIPTOR + 4, 0);
    mem_write32(DESCRIPTOR + 6, ITEMS);
    mem_write32(DESCRIPTOR + 0x0A, HEADERS);
    mem_write32(DESCRIPTOR + 0x0E, PALETTES);
    for (uint32_t k = 0; k < 256; ++k) mem_write32(PALETTES + 4 * k, 0x00680000u + 0x10 * k);
    mem_write32(HEADER_20, 20u << 16 | 20u);
    // One layer entry, then the end of the table.
    layer_entry(0, LAYER_LISTS);
    mem_write32(LAYER_LISTS, STRIP);
    mem_write32(LAYER_TABLE + 20, 0);
  }
  static void layer_entry(uint32_t k, uint32_t strip_pointer, uint32_t head = HEAD, uint32_t flags = FLAGS) {
    const uint32_t e = LAYER_TABLE + 20 * k;
    mem_write32(e + 0x00, head);
    mem_write32(e + 0x04, flags);
    mem_write32(e + 0x08, LAYER_Y_DWORD);
    mem_write32(e + 0x0C, LAYER_X_DWORD);
    mem_write32(e + 0x10, strip_pointer);
  }
  // Item k: x, y, image index (its header at HEADERS + 4 x index holds w, h),
  // word 0 and palette row.
  static void item(uint32_t k, int16_t x, int16_t y, uint32_t image, uint16_t w, uint16_t h, uint16_t word0 = 0,
                   uint16_t row = 0) {
    const uint32_t a = ITEMS + 8 * k;
    mem_write16(a, word0);
    mem_write16(a + 2, static_cast<uint16_t>(x));
    mem_write16(a + 4, static_cast<uint16_t>(y));
    mem_write16(a + 6, static_cast<uint16_t>(row << 12 | image));
    mem_write32(HEADERS + 4 * image, static_cast<uint32_t>(h) << 16 | w);
    mem_write16(DESCRIPTOR + 4, static_cast<uint16_t>(std::max<uint32_t>(mem_read16(DESCRIPTOR + 4), k + 1)));
  }
  static uint32_t listed_object_at(int16_t x) {
    for (uint32_t o : list(HEAD))
      if (static_cast<int16_t>(mem_read16(o + 0x12)) == x) return o;
    return 0;
  }
};

TEST_F(SceneryCullingTest, ResetClearsListsAndStateAndEmptiesTheStrips) {
  for (uint32_t a = 0x00556398u; a <= 0x005563C0u; a += 4) mem_write32(a, 0xAAAA0000u + a);
  for (uint32_t a = 0x00549900u; a < 0x00549CC8u; a += 4) mem_write32(a, 0x55555555u);
  for (uint32_t i = 0; i < 9; ++i) mem_write32(LAYER_VELOCITIES + 4 * i, 0x1234);
  set(EAX, 0xA1A1A1A1u);
  set(ECX, 0xC1C1C1C1u);
  set(EDI, 0xD1D1D1D1u);
  call(RESET_DISPLAY_LISTS);
  for (uint32_t a = 0x00556398u; a <= 0x005563B4u; a += 4) EXPECT_EQ(mem_read32(a), 0u) << hex_text(a);
  EXPECT_EQ(mem_read32(0x005563B8u), 0xAAAA0000u + 0x005563B8u);
  EXPECT_EQ(mem_read32(0x005563BCu), 0xAAAA0000u + 0x005563BCu);
  EXPECT_EQ(mem_read32(0x005563C0u), 0u);
  EXPECT_EQ(mem_read32(0x0054990Cu), 0x55555555u);
  for (uint32_t a = 0x00549910u; a < 0x00549CA0u; a += 4) ASSERT_EQ(mem_read32(a), 0u) << hex_text(a);
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem_read32(LAYER_LISTS + 4 * i), NO_STRIP);
  EXPECT_EQ(mem_read32(LAYER_LISTS + 36), 0x55555555u);
  EXPECT_EQ(events, std::vector<std::string>{"fill 0"});
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem_read32(LAYER_VELOCITIES + 4 * i), 0u);
  EXPECT_EQ(r(EAX), 0xA1A1A1A1u);
  EXPECT_EQ(r(ECX), 0xC1C1C1C1u);
  EXPECT_EQ(r(EDI), 0xD1D1D1D1u);
}

TEST_F(SceneryCullingTest, ItemsCreatedUpTo68PixelsLeftOfTheClipWindow) {
  // Relative left 10: an item 20 wide at -10 ends on it (created), at -11 not.
  item(0, -11, 0, 0, 20, 20);
  item(1, -10, 0, 2, 20, 20, 0x7F45, 3);  // priority 7Fh, bit 6, bits 4-5 = 0, palette column 5, row 3
  mem_write32(HEADERS + 12, 0x00789ABCu);  // pixel data of image 2
  mem_write8(FLAGS + 0, 0);
  mem_write8(FLAGS + 1, 0);
  call(CULL_OFFSCREEN_SPRITES);
  ASSERT_EQ(list(HEAD).size(), 1u);
  const uint32_t o = list(HEAD)[0];
  EXPECT_EQ(mem_read8(FLAGS + 0), 0);
  EXPECT_EQ(mem_read8(FLAGS + 1), 0xFF);
  EXPECT_EQ(mem_read32(o + 0x30), FLAGS + 1);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(o + 0x12)), 20);
  EXPECT_EQ(mem_read16(o + 0x16), 10);
  EXPECT_EQ(mem_read32(o + 0x18), 0x7Fu);
  EXPECT_EQ(mem_read16(o + 0x28), 3 * 16 + 5);
  EXPECT_EQ(mem_read16(o + 0x1C), 0x0002);
  EXPECT_EQ(mem_read32(o + 0x2C), HEADERS + 8);
  EXPECT_EQ(mem_read32(o + 0x24), 20u << 16 | 20u);
  EXPECT_EQ(mem_read32(o + 0x20), 0x00789ABCu);
  EXPECT_EQ(mem_read32(SELECTED_LIST), HEAD);
  // The next pass deletes it (its right edge is on the widened edge) and
  // creates it again.
  events.clear();
  call(CULL_OFFSCREEN_SPRITES);
  EXPECT_EQ(list(HEAD).size(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"palette 680350", "insert 673000 " + hex_text(o)}));
}

// Left of the window, an item's right edge x + width is a 16-bit sum: one
// that runs past 7FFFh wraps to the far left and the item is not created.
// An item whose x is exactly the window's left edge is not left of it: its
// width is not looked at, and the same wrapping right edge is created.
TEST_F(SceneryCullingTest, ARightEdgePast7FFFhLiesLeftOfTheWindow) {
  item(0, 5, 0, 0, 0x7FFB, 20);   // relative left 10: 5 + 7FFBh = 8000h
  item(1, 6, 0, 2, 20, 20);
  item(2, 10, 0, 4, 0x7FF6, 20);  // on the left edge: 10 + 7FF6h = 8000h
  for (uint32_t k = 0; k < 3; ++k) mem_write8(FLAGS + k, 0);
  call(CULL_OFFSCREEN_SPRITES);
  std::vector<int16_t> xs;
  for (uint32_t o : list(HEAD)) xs.push_back(static_cast<int16_t>(mem_read16(o + 0x12)));
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int16_t>{36, 40}));
  EXPECT_EQ(mem_read8(FLAGS + 0), 0);
  EXPECT_EQ(mem_read8(FLAGS + 1), 0xFF);
  EXPECT_EQ(mem_read8(FLAGS + 2), 0xFF);
}

// With every palette slot taken palette_acquire hands EAX back unchanged: the
// slot word takes the palette address's whole low word, past a byte.
TEST_F(SceneryCullingTest, FullPaletteTableLeavesThePaletteAddressInTheSlotWord) {
  harness_stub(PALETTE_ACQUIRE, [this] { note("palette " + hex_text(r(EAX))); });
  item(0, 0, 0, 0, 20, 20, 0x0005, 3);  // palette column 5, row 3: 00680350h
  mem_write8(FLAGS, 0);
  call(CULL_OFFSCREEN_SPRITES);
  ASSERT_EQ(list(HEAD).size(), 1u);
  EXPECT_EQ(mem_read16(list(HEAD)[0] + 0x28), 0x0350u);
}

// A strip that lies outside the widened window (40, -44 - 479, 283) is not
// searched, even for an item that would reach into the window; each edge
// with the strip just on it and one pixel inside.
TEST_F(SceneryCullingTest, StripsOutsideTheWindowAreNotSearched) {
  struct Case {
    const char* what;
    int16_t base_x, base_y;
    int16_t x, y;  // the item, relative to the base
    bool created;
  } cases[] = {
      {"base x on the right edge", 479, 10, -100, 0, false},
      {"base x inside the right edge", 478, 10, -100, 0, true},
      {"strip end on the left edge", -1960, 10, 2100, 0, false},  // width 2000
      {"strip end inside the left edge", -1959, 10, 2100, 0, true},
      {"base y on the bottom edge", 30, 283, 20, -100, false},
      {"base y inside the bottom edge", 30, 282, 20, -100, true},
      {"strip end on the top edge", 30, -344, 20, 300, false},  // height 300
      {"strip end inside the top edge", 30, -343, 20, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    mem_write16(STRIP + 4, static_cast<uint16_t>(c.base_x));
    mem_write16(STRIP + 6, static_cast<uint16_t>(c.base_y));
    item(0, c.x, c.y, 0, 20, 20);
    mem_write8(FLAGS, 0);
    call(CULL_OFFSCREEN_SPRITES);
    EXPECT_EQ(list(HEAD).size(), c.created ? 1u : 0u);
  }
}

TEST_F(SceneryCullingTest, ItemFlagsAndTheSecondPass) {
  // Flags word: bit 6 clear gives 3, bits 4-5 kept; an existing object's
  // item is skipped; items beyond the right edge end the pass; items outside
  // vertically are skipped.
  item(0, 20, 0, 0, 10, 10, 0x0130);
  item(1, 30, 0, 2, 10, 10);      // its object exists
  item(2, 40, -65, 4, 10, 10);    // bottom edge 1 above the top: skipped
  item(3, 45, -64, 6, 10, 10);    // bottom edge on the top: created
  item(4, 50, -63, 8, 10, 10);
  item(5, 60, 274, 10, 10, 10);   // below the bottom: skipped
  item(6, 449, 273, 12, 10, 10);  // on the right and bottom edges: created
  item(7, 450, 0, 14, 10, 10);    // beyond the right edge: the pass ends
  item(8, 451, 0, 16, 10, 10);
  mem_write8(FLAGS + 1, 0xFF);
  call(CULL_OFFSCREEN_SPRITES);
  std::vector<int16_t> xs;
  for (uint32_t o : list(HEAD)) xs.push_back(static_cast<int16_t>(mem_read16(o + 0x12)));
  EXPECT_EQ(xs, (std::vector<int16_t>{50, 75, 80, 479}));
  EXPECT_EQ(mem_read16(list(HEAD)[0] + 0x1C), 0x0033);
  for (uint32_t k : {2u, 5u, 7u, 8u}) EXPECT_EQ(mem_read8(FLAGS + k), 0) << k;
}

// The first pass against the relative window (10, -54 - 449, 273): an item
// left of where the search starts is never looked at, even when it would
// reach in; the others by their right edge, their top and bottom edges (y
// words past a byte), and an empty image just left of the window.
TEST_F(SceneryCullingTest, FirstPassEdgesAndWhereTheSearchStarts) {
  item(0, -300, 0, 0, 400, 20);   // 300 left of the window: not searched
  item(1, -200, 0, 2, 20, 20);    // right edge -180: left of the window
  item(2, -9, -75, 4, 20, 20);    // bottom edge 1 above the top
  item(3, -8, -74, 6, 20, 20, 0x0031);  // bottom edge on the top: created; column 1
  item(4, -7, 273, 8, 20, 20);    // on the bottom edge: created
  item(5, -6, 274, 10, 20, 20);   // 1 below the bottom
  item(6, -5, 300, 12, 20, 20);   // below the bottom by more than a byte
  item(7, 9, 0, 14, 0, 20);       // no width, 1 left of the window
  item(8, 20, 0, 16, 10, 10);     // the second pass: created
  for (uint32_t k = 0; k < 9; ++k) mem_write8(FLAGS + k, 0);
  call(CULL_OFFSCREEN_SPRITES);
  std::vector<int16_t> xs;
  for (uint32_t o : list(HEAD)) xs.push_back(static_cast<int16_t>(mem_read16(o + 0x12)));
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int16_t>{22, 23, 50}));
  std::vector<uint8_t> flags;
  for (uint32_t k = 0; k < 9; ++k) flags.push_back(mem_read8(FLAGS + k));
  EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0xFF}));
  // Bit 6 clear gives base flags 3 whatever the palette column.
  const uint32_t o = listed_object_at(22);
  ASSERT_NE(o, 0u);
  EXPECT_EQ(mem_read16(o + 0x1C), 0x0033);
}

// A layer at odd coordinates (1, 21), so near x 0 that the widened window's
// left edge is negative: -59, -43 - 380, 284, relative to the strip's base
// -89, -53 - 350, 274. The strip still counts as inside, and every edge keeps
// its odd value.
TEST_F(SceneryCullingTest, OddLayerPositionAndANegativeLeftEdge) {
  mem_write32(LAYER_X_DWORD, 1u << 16 | 0x8000u);
  mem_write32(LAYER_Y_DWORD, 21u << 16 | 0x8000u);
  item(0, -110, 0, 0, 20, 20);   // right edge 1 left of the window
  item(1, -109, 0, 2, 20, 20);   // right edge on the left edge: created
  item(2, 20, -74, 4, 20, 20);   // bottom edge 1 above the top
  item(3, 21, -73, 6, 20, 20);   // bottom edge on the top: created
  for (uint32_t k = 0; k < 4; ++k) mem_write8(FLAGS + k, 0);
  call(CULL_OFFSCREEN_SPRITES);
  std::vector<int16_t> xs;
  for (uint32_t o : list(HEAD)) xs.push_back(static_cast<int16_t>(mem_read16(o + 0x12)));
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int16_t>{-79, 51}));
}

// Layer positions whose window edges wrap or carry past 16 bits, each with an
// item on a window edge, so that an edge one off or a position read with its
// sign bit dropped changes which items come: (10, 20) puts the widened left
// edge at -50 (below 0) with an even top -44; (-16, 20) with a clip bottom of
// 196 carries the right edge past FFFFh with an even bottom 284; (-500, -300)
// puts the right and bottom edges below 0 (-121, -37); and a layer near
// (19621, 19737) with its strip 20000 to the left and above it makes the
// relative right and bottom 40000, read as -25536.
TEST_F(SceneryCullingTest, WindowEdgesPastSixteenBitsAndTheirSignBits) {
  struct Item {
    int16_t x, y;
    bool created;
  };
  struct Case {
    const char* what;
    int16_t layer_x, layer_y;
    uint16_t clip_bottom;
    int16_t base_x, base_y;
    uint16_t extent;
    std::vector<Item> items;
  };
  const Case cases[] = {
      // relative window -80, -54 - 359, 273
      {"left below 0", 10, 20, 195, 30, 10, 2000, {{20, -75, false}, {21, -74, true}}},
      // relative window -106, -54 - 333, 274
      {"right past FFFFh", -16, 20, 196, 30, 10, 2000, {{10, 274, true}, {20, 275, false}}},
      // relative window 440, 36 - 879, 363
      {"right and bottom below 0", -500, -300, 195, -1000, -400, 2000, {{600, 100, true}, {601, 364, false}}},
      // relative window -25975, -25863 - -25536, -25536
      {"relative right and bottom past 7FFFh", 19621, 19737, 195, -20000, -20000, 40000,
       {{-25700, 0, false}, {-25700, -25700, true}, {0, -25700, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    mem_write16(CLIP_WINDOW + 6, c.clip_bottom);
    mem_write32(LAYER_X_DWORD, static_cast<uint32_t>(static_cast<uint16_t>(c.layer_x)) << 16 | 0x4000u);
    mem_write32(LAYER_Y_DWORD, static_cast<uint32_t>(static_cast<uint16_t>(c.layer_y)) << 16 | 0x4000u);
    mem_write16(STRIP + 4, static_cast<uint16_t>(c.base_x));
    mem_write16(STRIP + 6, static_cast<uint16_t>(c.base_y));
    mem_write16(DESCRIPTOR + 0, c.extent);
    mem_write16(DESCRIPTOR + 2, c.extent);
    std::vector<uint8_t> expected;
    for (uint32_t k = 0; k < c.items.size(); ++k) {
      item(k, c.items[k].x, c.items[k].y, 2 * k, 20, 20);
      mem_write8(FLAGS + k, 0);
      expected.push_back(c.items[k].created ? 0xFF : 0);
    }
    call(CULL_OFFSCREEN_SPRITES);
    std::vector<uint8_t> flags;
    for (uint32_t k = 0; k < c.items.size(); ++k) flags.push_back(mem_read8(FLAGS + k));
    EXPECT_EQ(flags, expected);
    EXPECT_EQ(list(HEAD).size(), static_cast<size_t>(std::count(expected.begin(), expected.end(), 0xFF)));
  }
}

// Every item left of where the search starts: nothing is created, not even
// an item wide enough to reach into the window.
TEST_F(SceneryCullingTest, NoItemPastTheSearchStartCreatesNothing) {
  item(0, -300, 0, 0, 320, 20);  // relative left 10: the search starts past -240
  item(1, -240, 0, 2, 300, 20);
  mem_write8(FLAGS + 0, 0);
  mem_write8(FLAGS + 1, 0);
  call(CULL_OFFSCREEN_SPRITES);
  EXPECT_TRUE(list(HEAD).empty());
  EXPECT_EQ(mem_read8(FLAGS + 0), 0);
  EXPECT_EQ(mem_read8(FLAGS + 1), 0);
}

// An item's words past their fields' bits: image indices 900h and 910h with
// palette row 1 above them, and a word 0 of 99h (bit 7 set but bit 6 clear,
// bit 4, palette column 9). The image index alone picks the header, in the
// width test of the first pass, the height test of the second and the
// object; the column alone the palette; bits 4-5 alone join the flags.
TEST_F(SceneryCullingTest, ItemWordsPastTheirFields) {
  item(0, 5, 0, 0x900, 20, 20, 0x0099, 1);    // first pass: reaches the left edge 10 by its width
  item(1, 40, -60, 0x910, 20, 20, 0x0099, 1);  // second pass: reaches the top -54 by its height
  mem_write8(FLAGS + 0, 0);
  mem_write8(FLAGS + 1, 0);
  call(CULL_OFFSCREEN_SPRITES);
  ASSERT_EQ(list(HEAD).size(), 2u);
  for (const auto& [x, image] : {std::pair<int16_t, uint32_t>{35, 0x900}, {70, 0x910}}) {
    SCOPED_TRACE(x);
    const uint32_t o = listed_object_at(x);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem_read32(o + 0x2C), HEADERS + 4 * image);
    EXPECT_EQ(mem_read16(o + 0x28), 1 * 16 + 9);
    EXPECT_EQ(mem_read16(o + 0x1C), 0x0013);
    EXPECT_EQ(mem_read32(o + 0x18), 0u);
  }
}

// spawn_item with no free object: CF set, EBX and EBP kept, the item's flag
// left clear.
TEST_F(SceneryCullingTest, SpawnItemWithoutAFreeObjectSetsCarry) {
  item(0, 20, 0, 0, 10, 10);
  mem_write8(FLAGS, 0);
  make_pool(0);
  set(EBX, 0);
  set(EDI, ITEMS);
  set(ESI, DESCRIPTOR);
  set(EBP, FLAGS);
  call(SPAWN_ITEM);
  EXPECT_EQ(harness_flags() & 1u, 1u);
  EXPECT_EQ(r(EBX), 0u);
  EXPECT_EQ(r(EBP), FLAGS);
  EXPECT_EQ(mem_read8(FLAGS), 0);
  EXPECT_TRUE(list(HEAD).empty());
}

TEST_F(SceneryCullingTest, NoFreeObjectStopsTheLayerUntilTheNextPass) {
  // Three items inside the window (the second pass), or three left of it
  // that reach into it, lower and lower but above its bottom (the first pass).
  struct Row {
    int16_t x0, dx, dy;
    uint16_t width;
  };
  for (const Row& row : {Row{20, 30, 0, 10}, Row{-5, 5, 100, 20}}) {
    SCOPED_TRACE(row.x0);
    SetUp();
    for (uint32_t k = 0; k < 3; ++k)
      item(k, static_cast<int16_t>(row.x0 + row.dx * k), static_cast<int16_t>(row.dy * k), 2 * k, row.width, 10);
    make_pool(1);
    call(CULL_OFFSCREEN_SPRITES);
    EXPECT_EQ(list(HEAD).size(), 1u);
    EXPECT_EQ(mem_read8(FLAGS + 0), 0xFF);
    EXPECT_EQ(mem_read8(FLAGS + 1), 0);
    EXPECT_EQ(mem_read8(FLAGS + 2), 0);
    // Room again: the rest come.
    for (uint32_t i = 10; i < 14; ++i) {
      mem_write32(object(i), mem_read32(OBJECT_FREE_LIST));
      mem_write32(OBJECT_FREE_LIST, object(i));
    }
    call(CULL_OFFSCREEN_SPRITES);
    EXPECT_EQ(list(HEAD).size(), 3u);
  }
}

// Indices, images, sizes and positions past a byte: 300 items where only the
// last has no object yet, a layer and a strip 256 pixels further on (the same
// window relative to the strip), image 123h of 260 x 260 where it decides.
TEST_F(SceneryCullingTest, ItemsBeyondAByteOfIndexSizeAndPosition) {
  struct Row {
    const char* what;
    int16_t x, y;
    uint16_t w, h;
  } rows[] = {
      {"first pass, reaching the window by its width", -239, 0, 260, 20},
      {"first pass, reaching the window by its height", -10, -300, 20, 260},
      {"second pass, on the right edge, reaching down by its height", 449, -300, 20, 260},
      {"second pass, on the bottom edge", 20, 273, 20, 20},
  };
  constexpr uint32_t IMAGE = 0x123;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    mem_write32(LAYER_X_DWORD, 356u << 16 | 0xC000u);
    mem_write32(LAYER_Y_DWORD, 276u << 16 | 0x4000u);
    mem_write16(STRIP + 4, 286);
    mem_write16(STRIP + 6, 266);
    for (uint32_t k = 0; k < 300; ++k) {
      item(k, row.x, row.y, IMAGE, row.w, row.h);
      mem_write8(FLAGS + k, k < 299 ? 0xFF : 0);
    }
    call(CULL_OFFSCREEN_SPRITES);
    ASSERT_EQ(list(HEAD).size(), 1u);
    const uint32_t o = list(HEAD)[0];
    EXPECT_EQ(mem_read8(FLAGS + 299), 0xFF);
    EXPECT_EQ(mem_read32(o + 0x30), FLAGS + 299);
    EXPECT_EQ(static_cast<int16_t>(mem_read16(o + 0x12)), 286 + row.x);
    EXPECT_EQ(static_cast<int16_t>(mem_read16(o + 0x16)), 266 + row.y);
    EXPECT_EQ(mem_read32(o + 0x2C), HEADERS + 4 * IMAGE);
  }
}

TEST_F(SceneryCullingTest, ObjectsOnTheWidenedEdgesAreFreedAndTheirFlagsCleared) {
  struct O {
    int16_t x, y;
    bool stays;
    uint32_t header = HEADER_20;
  };
  constexpr uint32_t HEADER_260 = HEADER_20 + 0x10;  // 260 x 260
  mem_write32(HEADER_260, 260u << 16 | 260u);
  const O objects[] = {{20, 0, false},    {21, 0, true},    {479, 0, false},  {478, 0, true},
                       {100, -64, false}, {100, -63, true}, {100, 283, false}, {100, 282, true},
                       {-219, 0, true, HEADER_260},     // its right edge just inside
                       {100, -303, true, HEADER_260}};  // its bottom edge just inside
  constexpr uint32_t N = sizeof objects / sizeof objects[0];
  mem_write32(HEAD, 0);
  uint32_t link = HEAD;
  for (uint32_t k = 0; k < N; ++k) {
    const uint32_t o = object(10 + k);
    mem_write32(link, o);
    mem_write32(o, 0);
    mem_write16(o + 0x12, static_cast<uint16_t>(objects[k].x));
    mem_write16(o + 0x16, static_cast<uint16_t>(objects[k].y));
    mem_write32(o + 0x2C, objects[k].header);
    mem_write32(o + 0x30, FLAGS + k);
    mem_write8(FLAGS + k, 0xFF);
    link = o;
  }
  make_pool(0);
  set(EDI, HEAD);
  set(ECX, 0xFFD4u << 16 | 40);   // top -44, left 40
  set(EDX, 283u << 16 | 479);
  set(EAX, 0xA1A1A1A1u);
  set(ESI, 0x51515151u);
  call(CULL_OBJECT_LIST);
  std::vector<uint32_t> kept, freed;
  for (uint32_t k = 0; k < N; ++k) {
    (objects[k].stays ? kept : freed).push_back(object(10 + k));
    EXPECT_EQ(mem_read8(FLAGS + k), objects[k].stays ? 0xFF : 0) << k;
  }
  EXPECT_EQ(list(HEAD), kept);
  std::reverse(freed.begin(), freed.end());
  EXPECT_EQ(list(OBJECT_FREE_LIST), freed);
  EXPECT_EQ(r(EAX), 0xA1A1A1A1u);
  EXPECT_EQ(r(ESI), 0x51515151u);
}

// With the layer near x 0 the widened window's left edge is negative: an
// object across it stays.
TEST_F(SceneryCullingTest, ObjectAcrossANegativeLeftEdgeStays) {
  const uint32_t o = object(10);
  mem_write32(HEAD, o);
  mem_write32(o, 0);
  mem_write16(o + 0x12, 0);
  mem_write16(o + 0x16, 0);
  mem_write32(o + 0x2C, HEADER_20);
  mem_write32(o + 0x30, FLAGS);
  mem_write8(FLAGS, 0xFF);
  make_pool(0);
  set(EDI, HEAD);
  set(ECX, 0xFFC4u << 16 | 0xFFC4u);  // top -60, left -60
  set(EDX, 263u << 16 | 311);
  call(CULL_OBJECT_LIST);
  EXPECT_EQ(list(HEAD), std::vector<uint32_t>{o});
  EXPECT_EQ(mem_read8(FLAGS), 0xFF);
}

TEST_F(SceneryCullingTest, FirstVisibleItemSearch) {
  struct Case {
    std::vector<int16_t> xs;
    int16_t left;
    bool found;
    uint32_t index;
  };
  std::vector<int16_t> many;
  for (int k = 0; k < 100; ++k) many.push_back(static_cast<int16_t>(-2000 + 37 * k));
  std::vector<int16_t> more;
  for (int k = 0; k < 300; ++k) more.push_back(static_cast<int16_t>(-2000 + 10 * k));
  // 0, 10, 20, ...: the halving stops on an x equal to the key, and the
  // scan then ends there without finding the items beyond it.
  auto tens = [](int n) {
    std::vector<int16_t> xs;
    for (int k = 0; k < n; ++k) xs.push_back(static_cast<int16_t>(10 * k));
    return xs;
  };
  const Case cases[] = {
      {{}, 0, false, 0},
      {{-300, -260, -250}, 0, false, 0},          // none beyond left - 250
      {{-249, -200, 0}, 0, true, 0},              // the first item: EBX 0 with ZF clear
      {{-900, -800, -700, -600, -300, -249}, 0, true, 5},  // six items: a plain scan
      {many, 0, true, 48},                       // -2000 + 37 x 48 = -224
      {many, 1000, true, 75},                    // 775 > 750
      {many, 2000, false, 0},
      {more, 1003, true, 276},                   // 300 items: -2000 + 10 x 276 = 760 > 753
      {tens(20), 340, false, 0},                 // x[9] = key 90: halved to 4-9, none beyond 90 there
      {tens(20), 341, true, 10},                 // key 91: halved to 9-14
      {tens(11), 270, true, 3},                  // key 20: halved to 0-5
      {tens(7), 280, false, 0},                  // key 30: halved to 0-3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.xs.size()) + " items, left " + std::to_string(c.left));
    mem_write16(DESCRIPTOR + 4, static_cast<uint16_t>(c.xs.size()));
    for (uint32_t k = 0; k < c.xs.size(); ++k) mem_write16(ITEMS + 8 * k + 2, static_cast<uint16_t>(c.xs[k]));
    set(ESI, DESCRIPTOR);
    set(EDI, ITEMS);
    set(ECX, 0xABCD0000u | static_cast<uint16_t>(c.left));
    set(EBX, 0x12345678u);
    call(FIND_FIRST_VISIBLE_ITEM);
    EXPECT_EQ((harness_flags() & 0x40u) == 0, c.found);
    EXPECT_EQ(r(EBX), c.index);
  }
}

TEST_F(SceneryCullingTest, LayerWalkSkipsStripOneAndEndsAtNoStrip) {
  // Each layer's list holds one object far outside: a processed layer loses it.
  const uint32_t heads[5] = {0x00690000u, 0x00690004u, 0x00690008u, 0x0069000Cu, 0x00690010u};
  const uint32_t strips[5] = {NO_STRIP, 1, STRIP, NO_STRIP, STRIP};
  for (uint32_t k = 0; k < 5; ++k) {
    mem_write32(0x00691000u + 4 * k, strips[k]);
    layer_entry(k, 0x00691000u + 4 * k, heads[k], FLAGS + 0x100 * k);
    const uint32_t o = object(10 + k);
    mem_write32(heads[k], o);
    mem_write32(o, 0);
    mem_write16(o + 0x12, 5000);
    mem_write32(o + 0x2C, HEADER_20);
    mem_write32(o + 0x30, FLAGS + 0x800 + k);
  }
  mem_write32(LAYER_TABLE + 100, heads[0]);  // entry 5: never reached
  set(ESI, 0x51515151u);
  set(EDI, 0xD1D1D1D1u);
  set(EBP, 0xB0B0B0B0u);
  call(CULL_OFFSCREEN_SPRITES);
  std::vector<bool> culled;
  for (uint32_t k = 0; k < 5; ++k) culled.push_back(mem_read32(heads[k]) == 0);
  EXPECT_EQ(culled, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(r(ESI), 0x51515151u);
  EXPECT_EQ(r(EDI), 0xD1D1D1D1u);
  EXPECT_EQ(r(EBP), 0xB0B0B0B0u);
  // Entry 0 with a strip is processed, and a head of 0 ends the walk.
  mem_write32(0x00691000u, STRIP);
  mem_write32(LAYER_TABLE + 20, 0);
  const uint32_t o = object(20);
  mem_write32(heads[0], o);
  mem_write32(o, 0);
  mem_write16(o + 0x12, 5000);
  mem_write32(o + 0x2C, HEADER_20);
  mem_write32(o + 0x30, FLAGS + 0x900);
  call(CULL_OFFSCREEN_SPRITES);
  EXPECT_EQ(mem_read32(heads[0]), 0u);
}

// Two layers with strips one after the other: the walk steps a whole entry
// from each to the next.
TEST_F(SceneryCullingTest, ConsecutiveStripLayersAreBothCulled) {
  constexpr uint32_t HEAD_2 = 0x00690000u;
  layer_entry(1, LAYER_LISTS + 4, HEAD_2, FLAGS + 0x100);
  mem_write32(LAYER_LISTS + 4, STRIP);
  mem_write32(LAYER_TABLE + 40, 0);
  for (uint32_t k = 0; k < 2; ++k) {
    const uint32_t o = object(10 + k);
    mem_write32(k ? HEAD_2 : HEAD, o);
    mem_write32(o, 0);
    mem_write16(o + 0x12, 5000);
    mem_write32(o + 0x2C, HEADER_20);
    mem_write32(o + 0x30, FLAGS + 0x800 + k);
  }
  call(CULL_OFFSCREEN_SPRITES);
  EXPECT_EQ(mem_read32(HEAD), 0u);
  EXPECT_EQ(mem_read32(HEAD_2), 0u);
}

TEST_F(SceneryCullingTest, CullProcessStartsTheSceneThenCullsEvery8Ticks) {
  item(0, 20, 0, 0, 10, 10);
  mem_write32(AUX_REG_5C, 0x00123456u);
  harness_stub(START_SCENE, [this] { note("start_scene " + hex_text(r(EAX))); });
  create(SCENE_CULL_PROCESS);
  pass();
  EXPECT_EQ(events[0], "start_scene 123456");
  EXPECT_EQ(list(HEAD).size(), 1u);
  // The object goes far away: deleted at the eighth pass after, not before.
  mem_write16(list(HEAD)[0] + 0x12, 5000);
  mem_write16(ITEMS + 2, 5000);
  passes(7);
  EXPECT_EQ(list(HEAD).size(), 1u);
  pass();
  EXPECT_EQ(list(HEAD).size(), 0u);
}

TEST_F(SceneryCullingTest, ImageCycleCreatesItsChainAndWrapsAfter28Images) {
  // Three positions (the word after the ending x is no end); the first layer
  // at x 128h, vertical scroll 106h: words past a byte.
  const uint16_t pairs[] = {10, 20, 0x130, 0x140, 0x100, 60, 0, 0x77};
  for (uint32_t k = 0; k < 8; ++k) mem_write16(0x00500A0Cu + 2 * k, pairs[k]);
  for (uint32_t k = 0; k < 28; ++k) mem_write32(0x00500A36u + 4 * k, 0x00600000u + k);
  mem_write16(0x00556376u, 0x128);
  mem_write16(VERTICAL_SCROLL, 0x106);
  randoms = {1, 28, 5};
  mem_write8(0x00544471u, 11);
  mem_write8(0x00544472u, 1);  // the mode number beside it
  set(ESI, PROCESS_LIST_HEAD);
  call(START_IMAGE_CYCLE);
  EXPECT_TRUE(active().empty());
  mem_write8(0x00544471u, 10);
  set(ESI, PROCESS_LIST_HEAD);
  call(START_IMAGE_CYCLE);
  ASSERT_EQ(active().size(), 1u);
  EXPECT_EQ(mem_read16(active()[0] + 4), 0x2025);
  pass();
  const uint32_t a = object(0), b = object(1), c = object(2);
  EXPECT_EQ(list(0x005563CCu), (std::vector<uint32_t>{a, b, c}));
  EXPECT_EQ(mem_read32(a + 4), b);
  EXPECT_EQ(mem_read32(b + 4), c);
  EXPECT_EQ(mem_read32(c + 4), 0u);
  EXPECT_EQ(mem_read16(b + 0x12), 0x130 + 0x128);
  EXPECT_EQ(mem_read16(b + 0x16), 0x140 + 0x106);
  // Each object from the decoration's descriptor, its first frame drawn from 28.
  std::vector<std::string> made;
  for (const std::string& e : events)
    if (e.rfind("create", 0) == 0 || e.rfind("random", 0) == 0) made.push_back(e);
  std::vector<std::string> want_made;
  for (uint32_t o : {a, b, c}) {
    want_made.push_back("create " + hex_text(0x00500A26u) + " 2 " + hex_text(o));
    want_made.push_back("random 28");
  }
  EXPECT_EQ(made, want_made);
  // Frames: a from 0, b from 27 (wraps at once), c from 4.
  std::vector<uint32_t> seen_a, seen_b;
  for (int cycle = 0; cycle < 30; ++cycle) {
    seen_a.push_back(mem_read32(a + 0x2C) - 0x00600000u);
    seen_b.push_back(mem_read32(b + 0x2C) - 0x00600000u);
    passes(8);
  }
  std::vector<uint32_t> want_a, want_b;
  for (uint32_t k = 0; k < 30; ++k) {
    want_a.push_back(k % 28);
    want_b.push_back((27 + k) % 28);
  }
  EXPECT_EQ(seen_a, want_a);
  EXPECT_EQ(seen_b, want_b);
  EXPECT_EQ(mem_read32(c + 0x2C) - 0x00600000u, (4 + 30) % 28);

  // A single position: the chain ends at its one object, which keeps cycling,
  // and nothing is stored in conventional memory (the clip window beside the
  // free list is no object).
  SetUp();
  for (uint32_t k = 0; k < 3; ++k) mem_write16(0x00500A0Cu + 2 * k, pairs[k]);
  mem_write16(0x00500A0Cu + 4, 0);
  for (uint32_t k = 0; k < 28; ++k) mem_write32(0x00500A36u + 4 * k, 0x00600000u + k);
  std::vector<uint8_t> low(0x100000);
  for (uint32_t k = 0; k < low.size(); ++k) low[k] = mem_read8(k);
  create(IMAGE_CYCLE_PROCESS);
  pass();
  EXPECT_EQ(list(0x005563CCu), std::vector<uint32_t>{a});
  EXPECT_EQ(mem_read32(a + 4), 0u);
  passes(8);
  EXPECT_EQ(mem_read32(a + 0x2C), 0x00600001u);
  uint32_t changed = 0;
  for (uint32_t k = 0; k < low.size(); ++k) changed += mem_read8(k) != low[k];
  EXPECT_EQ(changed, 0u);
}

TEST_F(SceneryCullingTest, ImageCycleWithTooFewObjectsCyclesThoseItGot) {
  const uint16_t pairs[] = {10, 20, 30, 40, 50, 60, 0};
  for (uint32_t k = 0; k < 7; ++k) mem_write16(0x00500A0Cu + 2 * k, pairs[k]);
  for (uint32_t k = 0; k < 28; ++k) mem_write32(0x00500A36u + 4 * k, 0x00600000u + k);
  make_pool(2);
  mem_write32(0x00000004u, 0x5A5A5A5Au);  // where a link through a null object would go
  mem_write32(0x00630004u, 0x5A5A5A5Au);  // the same through the last object's 64 KiB page
  std::vector<uint32_t> low_memory;
  for (uint32_t a = 0; a < 0x50; a += 4) low_memory.push_back(mem_read32(a));
  create(IMAGE_CYCLE_PROCESS);
  pass();
  const uint32_t a = object(0), b = object(1);
  EXPECT_EQ(list(0x005563CCu), (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(mem_read32(b + 4), 0u);
  EXPECT_EQ(mem_read32(0x00630004u), 0x5A5A5A5Au);
  for (uint32_t a = 0; a < 0x50; a += 4)
    EXPECT_EQ(mem_read32(a), low_memory[a / 4]) << "nothing stored through the missing object";
  passes(8);
  EXPECT_EQ(mem_read32(b + 0x2C), 0x00600001u);
  // A single object: its chain ends at once, whatever the creator's
  // 00524B54h held.
  SetUp();
  make_pool(1);
  mem_write32(0x00524B54u, 0x00612300u);
  mem_write32(0x00612304u, 0x5A5A5A5Au);
  create(IMAGE_CYCLE_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(object(0) + 4), 0u);
  EXPECT_EQ(mem_read32(0x00612304u), 0x5A5A5A5Au) << "nothing stored through the creator's register";
  passes(8);
  EXPECT_EQ(active().size(), 1u);
  // One object for four positions: after the first failure the later ones
  // fail too, and nothing is stored through the missing objects (the chain
  // register is 0 then, not a part of the last object's address).
  SetUp();
  for (uint32_t k = 0; k < 9; ++k) mem_write16(0x00500A0Cu + 2 * k, k < 8 ? static_cast<uint16_t>(10 + 10 * k) : 0);
  make_pool(1);
  mem_write32(0x00000004u, 0x5A5A5A5Au);
  mem_write32(0x00630004u, 0x5A5A5A5Au);
  create(IMAGE_CYCLE_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(object(0) + 4), 0u);
  EXPECT_EQ(mem_read32(0x00000004u), 0x5A5A5A5Au);
  EXPECT_EQ(mem_read32(0x00630004u), 0x5A5A5A5Au);
  // No object at all: the process only sleeps.
  SetUp();
  make_pool(0);
  create(IMAGE_CYCLE_PROCESS);
  passes(17);
  EXPECT_EQ(active().size(), 1u);
}

}  // namespace
