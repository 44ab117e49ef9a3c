// Text as display objects (unit 18): glyphs with shadows put at the front of
// display list C or D, and the object creators beside them. The tests plant
// their own fonts, object template and texts.
#include "tests/translated/object_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace objects {
namespace {

constexpr uint32_t BUILD_OBJECTS_INTO_D = 0x00418C56u;
constexpr uint32_t BUILD_OBJECTS_INTO_C = 0x00418CBFu;
constexpr uint32_t BUILD_OBJECTS_50EFEC = 0x00418D63u;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu;
constexpr uint32_t LARGE_FONT = 0x0050F0D4u;
constexpr uint32_t SMALL_FONT = 0x0050EFECu;
constexpr uint32_t TEXT_DESCRIPTOR = 0x0050EEDCu;
constexpr uint32_t BOX_DESCRIPTOR = 0x0050F1BCu;
constexpr uint32_t TEXT = 0x00670000u;
constexpr uint32_t OLD1 = 0x00640000u, OLD2 = 0x00640100u;  // already in the list

class TextTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // The template: image 0 (another size than the glyphs), slot 0, tag 7,
    // at 1,1 with priority 20h.
    plant_image(0, 3, 3, 0, 0, 0);
    plant_palette(2);
    plant_palette(5);
    harness_plant32(TEXT_DESCRIPTOR, image(0));
    harness_plant32(TEXT_DESCRIPTOR + 4, palette(2));
    harness_plant16(TEXT_DESCRIPTOR + 8, 7);
    harness_plant16(TEXT_DESCRIPTOR + 10, 1);
    harness_plant16(TEXT_DESCRIPTOR + 12, 1);
    harness_plant16(TEXT_DESCRIPTOR + 14, 0x20);
    // The description after it (another palette) is not the text's.
    harness_plant32(TEXT_DESCRIPTOR + 16, image(0));
    harness_plant32(TEXT_DESCRIPTOR + 20, palette(5));
    // Glyphs A, B, C (8 wide, 12, 13 and 14 high), x (6 wide), in both fonts.
    int n = 1;
    for (char c : std::string("ABCx")) {
      plant_image(n, c == 'x' ? 6 : 8, static_cast<uint16_t>(11 + n), 0, 0, 0);
      harness_plant32(LARGE_FONT + 4 * static_cast<uint32_t>(c - 0x21), image(n));
      harness_plant32(SMALL_FONT + 4 * static_cast<uint32_t>(c - 0x21), image(n));
      ++n;
    }
    harness_plant32(OLD1, OLD2);
    harness_plant32(OLD2, 0);
  }

  static void plant_text(int16_t x, int16_t y, uint16_t colour, const std::string& chars) {
    harness_plant16(TEXT, static_cast<uint16_t>(x));
    harness_plant16(TEXT + 2, static_cast<uint16_t>(y));
    harness_plant16(TEXT + 4, colour);
    for (size_t i = 0; i <= chars.size(); ++i)
      harness_plant8(TEXT + 6 + static_cast<uint32_t>(i), i < chars.size() ? static_cast<uint8_t>(chars[i]) : 0);
  }

  // Runs a builder with fixed values in the registers and scratch it keeps.
  void build(uint32_t routine) {
    set(EAX, TEXT);
    set(EBX, 0xB0B0B0B0u);
    set(EDI, 0xD0D0D0D0u);
    for (uint32_t a : {TEMP_40, TEMP_48, TEMP_4C, AUX_REG_5C}) harness_plant32(a, a ^ 0x5A5A0000u);
    harness_plant32(TEMP_44, 0x00680000u);  // left by an earlier user of the scratch
    call(routine);
    EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
    EXPECT_EQ(r(EDI), 0xD0D0D0D0u);
    for (uint32_t a : {TEMP_40, TEMP_48, TEMP_4C, AUX_REG_5C}) EXPECT_EQ(mem_read32(a), a ^ 0x5A5A0000u) << std::hex << a;
  }

  struct Glyph {
    int16_t x, y;
    uint32_t image;
  };
  // The list from its head: shadow, glyph, shadow, glyph, ... then the old
  // members; checks each pair.
  static void expect_run(uint32_t head_cell, const std::vector<Glyph>& glyphs_last_first, uint16_t colour,
                         uint32_t priority = 0x20) {
    const std::vector<uint32_t> members = list_members(head_cell);
    ASSERT_EQ(members.size(), 2 * glyphs_last_first.size() + 2);
    for (size_t i = 0; i < glyphs_last_first.size(); ++i) {
      SCOPED_TRACE(i);
      const uint32_t shadow = members[2 * i], glyph = members[2 * i + 1];
      const Glyph& g = glyphs_last_first[i];
      EXPECT_EQ(sx16(mem_read16(glyph + 0x12)), g.x);
      EXPECT_EQ(sx16(mem_read16(glyph + 0x16)), g.y);
      EXPECT_EQ(mem_read32(glyph + 0x2C), g.image);
      EXPECT_EQ(mem_read16(glyph + 0x2A), colour);
      EXPECT_EQ(mem_read16(glyph + 0x34), 0x3001u);
      EXPECT_EQ(mem_read32(glyph + 0x18), priority << 16);
      EXPECT_EQ(mem_read16(glyph + 0x1C), 0x4008u);
      EXPECT_EQ(sx16(mem_read16(shadow + 0x12)), g.x + 2);
      EXPECT_EQ(sx16(mem_read16(shadow + 0x16)), g.y + 2);
      EXPECT_EQ(mem_read32(shadow + 0x2C), g.image);
      EXPECT_EQ(mem_read16(shadow + 0x2A), 0x0909u);
      EXPECT_EQ(mem_read16(shadow + 0x34), 0x3001u);
      EXPECT_EQ(mem_read32(shadow + 0x18), (priority - 1) << 16);
      for (uint32_t o : {glyph, shadow}) EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(o + 0x28)), palette(2));
    }
    EXPECT_EQ(members[members.size() - 2], OLD1);
    EXPECT_EQ(members.back(), OLD2);
  }
};

// A, B, space, C in the large font: pens at x, x+10, x+30 (glyph 8, gap 2,
// space 10); six objects at the front of list C, last character first.
TEST_F(TextTest, LargeFontIntoListC) {
  harness_plant32(LIST_C, OLD1);
  plant_text(-20, 50, 0x1234, "AB C");
  // The first glyph in the last record below 00550000h, its shadow in the first above.
  mem_write32(OBJECT_FREE_LIST, OBJECT_POOL + 315 * OBJECT_SIZE);
  const size_t before = free_records();
  build(BUILD_OBJECTS_INTO_C);
  EXPECT_EQ(free_records(), before - 6);
  expect_run(LIST_C, {{10, 50, image(3)}, {-10, 50, image(2)}, {-20, 50, image(1)}}, 0x1234);
  EXPECT_EQ(mem_read32(LIST_D), 0u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 10u) << "script_reg holds the space width";
}

// Into list D; a line break goes back to the start x and down by the last
// object's height plus 3, and the byte after it is never drawn.
TEST_F(TextTest, LineBreakIntoListD) {
  harness_plant32(LIST_D, OLD1);
  plant_text(40, 30, 0x00FF, "Ax\\xBC");
  build(BUILD_OBJECTS_INTO_D);
  // The last object made, x's shadow, is 15 high: B at 30 + 15 + 3.
  expect_run(LIST_D, {{50, 48, image(3)}, {40, 48, image(2)}, {50, 30, image(4)}, {40, 30, image(1)}}, 0x00FF);
  EXPECT_EQ(mem_read32(LIST_C), 0u);
}

// The small font: space 5, gap 1.
TEST_F(TextTest, SmallFont) {
  harness_plant32(LIST_C, OLD1);
  plant_text(0, 8, 0x0707, "A B");
  harness_plant16(TEXT_DESCRIPTOR + 14, 0x200);  // a priority past a byte: the shadow's is 1FFh
  build(BUILD_OBJECTS_50EFEC);
  expect_run(LIST_C, {{14, 8, image(2)}, {0, 8, image(1)}}, 0x0707, 0x200);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 5u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 1u);
}

// A text without a visible character leaves the list and the object that
// 00524B50h still names as they were.
TEST_F(TextTest, EmptyTextLeavesTheListAlone) {
  for (uint32_t routine : {BUILD_OBJECTS_INTO_C, BUILD_OBJECTS_INTO_D, BUILD_OBJECTS_50EFEC}) {
    for (const std::string& text : {std::string(""), std::string("   "), std::string("\\A")}) {
      SCOPED_TRACE(text);
      harness_plant32(LIST_C, OLD1);
      harness_plant32(LIST_D, OLD2);
      harness_plant32(OLD1, OLD2);
      harness_plant32(OLD2, 0);
      harness_plant32(TEMP_50, OLD1);
      plant_text(5, 5, 1, text);
      const size_t before = free_records();
      build(routine);
      EXPECT_EQ(free_records(), before);
      EXPECT_EQ(mem_read32(LIST_C), OLD1);
      EXPECT_EQ(mem_read32(LIST_D), OLD2);
      EXPECT_EQ(mem_read32(OLD1), OLD2);
      EXPECT_EQ(mem_read32(OLD2), 0u);
    }
  }
}

// object_create_50f1bc: the template at 0050F1BCh, flags 12, the colour word
// and the size dword.
TEST_F(TextTest, BoxObject) {
  plant_image(5, 4, 4, 0, 0, 0);
  harness_plant32(BOX_DESCRIPTOR, image(5));
  harness_plant16(BOX_DESCRIPTOR + 8, 0x44);
  harness_plant16(BOX_DESCRIPTOR + 10, 12);
  harness_plant16(BOX_DESCRIPTOR + 12, 34);
  set(EAX, 0xABCD0E0Fu);
  set(ECX, 0x00280050u);
  call(OBJECT_CREATE_50F1BC);
  const uint32_t o = r(EDI);
  ASSERT_NE(o, 0u);
  EXPECT_EQ(mem_read16(o + 0x1C), 12u);
  EXPECT_EQ(mem_read16(o + 0x2A), 0x0E0Fu);
  EXPECT_EQ(mem_read32(o + 0x24), 0x00280050u);
  EXPECT_EQ(mem_read16(o + 0x34), 0x44u);
  EXPECT_EQ(mem_read16(o + 0x12), 12u);
  EXPECT_EQ(r(EAX), 0xABCD0E0Fu);
  EXPECT_EQ(r(ECX), 0x00280050u);
}

}  // namespace
}  // namespace objects
