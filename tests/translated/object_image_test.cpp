// Object images and anchor points of unit 12: a new image keeps the anchor,
// a mirrored image counts its anchor from the right edge, and an unchanged
// image touches only the shadow's x velocity.
#include "tests/translated/display_fixture.h"

#include <vector>

namespace display {
namespace {

using ObjectImageTest = DisplayTest;

// Copies guest memory byte by byte, so that a whole 76-byte record can be compared before and
// after a call and a stray write to any of its fields shows up.
std::vector<uint8_t> bytes(uint32_t address, uint32_t count) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(mem_read8(address + i));
  return out;
}

TEST_F(ObjectImageTest, ANewImageKeepsTheAnchorPoint) {
  // 40x80 anchored at (20, 80) at (100, 50) -> 60x90 anchored at (30, 90).
  const uint32_t before = header(1, 40, 80, 20, 80);
  // The new image's header lies in another 64K block than the old one's.
  const uint32_t after = header(2, 60, 90, 30, 90, 0x2A001234u) + 0x00010000u;
  // Only the 16 header bytes are copied. With the copy 10000h higher, the check of +2Ch below also
  // proves that the upper half of the header pointer is stored.
  for (uint32_t i = 0; i < 16; i += 4) harness_plant32(after + i, mem_read32(after - 0x00010000u + i));
  const uint32_t o = object(1, 100, 50, 0, 40, 80, 0x0004);
  harness_plant32(o + 0x2C, before);
  harness_plant16(o + 0x36, 0x0305);  // cut bytes of a partial-width object
  // Marker values: neither the image change nor the anchor query may leave anything in these two
  // shared temporaries, unlike IMAGE_ANCHOR_OFFSET, which returns its result there.
  harness_plant32(ENGINE_TEMP_4C, 0x4C4C4C4Cu);
  harness_plant32(ENGINE_TEMP_50, 0x50505050u);
  set(EDI, o);
  call(OBJECT_ANCHOR_POINT);
  // Position plus offset in 16.16: 100 + 20 = 120 and 50 + 80 = 130. The same point must come back
  // after the image change.
  EXPECT_EQ(r(ECX), 120u << 16);
  EXPECT_EQ(r(EDX), 130u << 16);

  set(EBX, after);
  set(EAX, 0xAAu);
  set(ECX, 0xCCu);
  set(EBP, 0xBBBBu);
  harness_plant32(0x08, 0x0808u);  // no shadow (+38h is 0): no shadow is refreshed
  call(OBJECT_SET_IMAGE);
  // Address 8 is where the x velocity of a shadow at address 0 would lie, so a write through the
  // empty link would overwrite the planted value.
  EXPECT_EQ(mem_read32(0x08), 0x0808u);
  // The position absorbs the difference of the offsets: x = 100 + 20 - 30 = 90 and y = 50 + 80 -
  // 90 = 40.
  EXPECT_EQ(mem_read32(o + 0x10), 90u << 16);
  EXPECT_EQ(mem_read32(o + 0x14), 40u << 16);
  // Width and height share one dword, the height in the upper half.
  EXPECT_EQ(mem_read32(o + 0x24), (90u << 16) | 60u);
  EXPECT_EQ(mem_read32(o + 0x20), 0x2A001234u);
  EXPECT_EQ(mem_read32(o + 0x2C), after);
  EXPECT_EQ(mem_read32(o + 0x1C), 0x0004u);
  EXPECT_EQ(mem_read16(o + 0x36), 0u);
  EXPECT_EQ(r(EAX), 0xAAu);
  EXPECT_EQ(r(ECX), 0xCCu);
  EXPECT_EQ(r(EBP), 0xBBBBu);
  EXPECT_EQ(r(EBX), after);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0x4C4C4C4Cu);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0x50505050u);

  set(EAX, 0x1A);
  set(EBX, 0x1B);
  call(OBJECT_ANCHOR_POINT);
  EXPECT_EQ(r(ECX), 120u << 16);
  EXPECT_EQ(r(EDX), 130u << 16);
  EXPECT_EQ(r(EAX), 0x1Au);
  EXPECT_EQ(r(EBX), 0x1Bu);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0x4C4C4C4Cu);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0x50505050u);
}

// A mirrored offset is width - 1 - anchor x, so width 40 with anchor 12 gives 27. The y offset
// ignores mirroring, and negative anchors keep their sign in 16.16.
TEST_F(ObjectImageTest, AnchorOffsetOfMirroredImagesCountsFromTheRightEdge) {
  struct Case {
    uint16_t width;
    int16_t anchor_x, anchor_y;
    uint8_t flags;
    uint32_t x_offset, y_offset;
  };
  const std::vector<Case> cases = {
      {32, 0, 7, 0x10, 31u << 16, 7u << 16},
      {32, 0, 7, 0x00, 0, 7u << 16},
      {40, 12, -3, 0x10, 27u << 16, static_cast<uint32_t>(-3) << 16},
      {40, -5, 0, 0xEF, static_cast<uint32_t>(-5) << 16, 0},  // every flag but bit 4
      {0, 0, 0, 0x10, 0xFFFF0000u, 0},                      // width 0: -1.0
  };
  for (const Case& c : cases) {
    const uint32_t h = header(3, c.width, 50, c.anchor_x, c.anchor_y);
    set(EBX, h);
    set(EAX, (50u << 16) | c.width);
    set(EDX, 0xFFFFFF00u | c.flags);
    set(ECX, 0xC1C1u);
    // The flags count only in DL, and the upper bytes of EDX are filled with ones. The offsets
    // come back in the two temporaries, while EAX and ECX must survive.
    call(IMAGE_ANCHOR_OFFSET);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), c.x_offset) << c.width << " " << c.anchor_x << " " << int(c.flags);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_50), c.y_offset);
    EXPECT_EQ(r(EAX), (50u << 16) | c.width);
    EXPECT_EQ(r(ECX), 0xC1C1u);
  }
}

TEST_F(ObjectImageTest, FlippingTheSameImageMovesXSoThatTheAnchorStays) {
  const uint32_t h = header(1, 40, 80, 12, 80);
  const uint32_t o = object(1, 100, 50, 0, 40, 80, 0x0002);
  harness_plant32(o + 0x2C, h);
  set(EDI, o);
  set(EBX, h);
  set(EDX, 0x0012);
  call(OBJECT_SET_IMAGE_FLAGS);
  // Left edge moves by 12 - (39 - 12) = -15.
  EXPECT_EQ(mem_read32(o + 0x10), 85u << 16);
  // Mirroring is horizontal only, so y stays.
  EXPECT_EQ(mem_read32(o + 0x14), 50u << 16);
  EXPECT_EQ(mem_read16(o + 0x1C), 0x0012u);
  call(OBJECT_ANCHOR_POINT);
  // 85 plus the mirrored offset 27 is again 100 + 12. Flipping back then restores x exactly: 85 +
  // 27 - 12 = 100.
  EXPECT_EQ(r(ECX), 112u << 16);
  set(EBX, h);
  set(EDX, 0x0002);
  call(OBJECT_SET_IMAGE_FLAGS);
  EXPECT_EQ(mem_read32(o + 0x10), 100u << 16);
}

TEST_F(ObjectImageTest, TheUnchangedImageTouchesOnlyTheShadowsXVelocity) {
  const uint32_t h = header(1, 40, 80, 20, 80);
  const uint32_t o = object(1, 100, 50, 0, 40, 80, 0x4013);  // drawn at its screen position
  const uint32_t shadow = object(2, 100, 170, 0, 40, 20, 0x0028);
  harness_plant32(o + 0x2C, h);
  harness_plant32(o + 0x08, 0xFFFD0000u);
  harness_plant32(o + 0x38, shadow);
  // A changed image would clear this word, so its survival shows that the unchanged path was
  // taken.
  harness_plant16(o + 0x36, 0x0102);
  harness_plant32(shadow + 0x38, o);
  harness_plant32(shadow + 0x08, 0x00050000u);
  const std::vector<uint8_t> object_before = bytes(o, 76);
  std::vector<uint8_t> shadow_want = bytes(shadow, 76);
  // Bytes 8 to 11 are the x velocity, little-endian: the object's FFFD0000h (-3.0) replaces the
  // shadow's own 5.0, and every other byte must stay.
  shadow_want[8] = 0x00;
  shadow_want[9] = 0x00;
  shadow_want[10] = 0xFD;
  shadow_want[11] = 0xFF;
  set(EDI, o);
  set(EBX, h);
  set(EAX, 0xAAu);
  set(ECX, 0xCCu);
  call(OBJECT_SET_IMAGE);
  EXPECT_EQ(bytes(o, 76), object_before);
  EXPECT_EQ(bytes(shadow, 76), shadow_want);
  // EDX comes back holding the velocity that was copied to the shadow.
  EXPECT_EQ(r(EDX), 0xFFFD0000u);
  EXPECT_EQ(r(EAX), 0xAAu);
  EXPECT_EQ(r(ECX), 0xCCu);
  EXPECT_EQ(r(EBX), h);

  // Without a shadow EDX keeps the flags it came with.
  harness_plant32(o + 0x38, 0);
  // The snapshot is taken again because clearing the shadow link has just changed the record.
  const std::vector<uint8_t> alone = bytes(o, 76);
  set(EBX, h);
  set(EDX, 0x4013);
  call(OBJECT_SET_IMAGE_FLAGS);
  EXPECT_EQ(bytes(o, 76), alone);
  EXPECT_EQ(r(EDX), 0x4013u);
}

// The header and the low 16 flag bits match the object's, so only the upper half of EDX can
// trigger the full update, seen in the refreshed pixel data and the cleared word at +36h.
TEST_F(ObjectImageTest, ANonZeroHighHalfOfEdxCountsAsAChange) {
  const uint32_t h = header(1, 40, 80, 20, 80, 0x33000033u);
  const uint32_t o = object(1, 100, 50, 0, 40, 80, 0x0013);
  harness_plant32(o + 0x2C, h);
  harness_plant32(o + 0x20, 0x11111111u);  // stale pixel data
  harness_plant16(o + 0x36, 0x0809);
  set(EDI, o);
  set(EBX, h);
  set(EDX, 0x56780013u);
  call(OBJECT_SET_IMAGE_FLAGS);
  EXPECT_EQ(mem_read32(o + 0x1C), 0x56780013u);
  EXPECT_EQ(mem_read32(o + 0x20), 0x33000033u);
  EXPECT_EQ(mem_read16(o + 0x36), 0u);
  // The old and new offsets are equal (39 - 20 = 19 both times), so even a full update leaves the
  // position alone.
  EXPECT_EQ(mem_read32(o + 0x10), 100u << 16);
  EXPECT_EQ(mem_read32(o + 0x14), 50u << 16);
  EXPECT_EQ(r(EDX), 0x56780013u);
}

TEST_F(ObjectImageTest, TheOldOffsetOfAMirroredObjectUsesTheObjectsOwnSize) {
  // The object's size word (44) differs from its old image's width (40): a
  // mirrored anchor counts from the right edge of the size the object has.
  const uint32_t before = header(1, 40, 80, 20, 80);
  const uint32_t after = header(2, 60, 90, 30, 90);
  const uint32_t o = object(1, 100, 50, 0, 44, 80, 0x0010);
  harness_plant32(o + 0x2C, before);
  set(EDI, o);
  set(EBX, after);
  call(OBJECT_SET_IMAGE);
  // x += (43 - 20) - (59 - 30).
  EXPECT_EQ(mem_read32(o + 0x10), 94u << 16);
  // The y offset does not depend on the size or on mirroring: 50 + 80 - 90 = 40.
  EXPECT_EQ(mem_read32(o + 0x14), 40u << 16);
}

TEST_F(ObjectImageTest, AChangedImageRefreshesTheShadow) {
  const uint32_t before = header(1, 40, 80, 20, 80);
  const uint32_t after = header(2, 60, 90, 30, 90, 0x2A001234u);
  const uint32_t o = object(1, 100, 50, 0, 40, 80, 0x0014);
  // The shadow starts at (0, 0), so the position checked below must come from the refresh.
  const uint32_t shadow = object(2, 0, 0);
  harness_plant32(o + 0x2C, before);
  harness_plant32(o + 0x38, shadow);
  harness_plant16(o + 0x34, 2);
  harness_plant32(P2_PROCESS, 0x00640000u);
  harness_plant16(0x00640042u, 130);
  harness_plant32(FLOOR_LINE, 130);
  set(EDI, o);
  set(EBX, after);
  call(OBJECT_SET_IMAGE);
  EXPECT_EQ(mem_read32(shadow + 0x2C), after);
  EXPECT_EQ(mem_read32(shadow + 0x20), 0x2A001234u);
  // The object's own new x, with both offsets mirrored: 100 + (39 - 20) - (59 - 30) = 90.
  EXPECT_EQ(mem_read32(shadow + 0x10), 90u << 16);
  EXPECT_EQ(mem_read16(shadow + 0x24), 60u);
  // A quarter of the new height 90, rounded down.
  EXPECT_EQ(mem_read16(shadow + 0x26), 22u);
  // With F = 130 and the object's new Y = 40, this is 130 - 22 - 3 = 105. The old Y of 50 would
  // give 107, so the object must be moved before its shadow is placed.
  EXPECT_EQ(mem_read16(shadow + 0x16), 105u);  // F - (F - Y) / 4 - 3
  // Bit 4 is set as on the mirrored object, but the object's bit 2 is not carried over.
  EXPECT_EQ(mem_read16(shadow + 0x1C), 0x0038u);
}

}  // namespace
}  // namespace display
