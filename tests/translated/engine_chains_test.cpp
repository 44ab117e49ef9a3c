// Object chains of unit 18: building from an image list, placing, moving,
// flipping, aligning, facing, bounds; the animation list, chain palettes and
// chain deletion.
#include "tests/translated/object_fixture.h"

#include <vector>

namespace objects {
namespace {

constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t OBJECT_CHAIN_APPLY_411053 = 0x004192B5u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_TAG = 0x0041945Eu;
constexpr uint32_t OBJECT_CHAIN_DELETE_LINKED = 0x0041946Cu;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_SET_FLAG_4000 = 0x00419730u;
constexpr uint32_t OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u;
constexpr uint32_t OBJECT_CHAIN_MOVE_UNMIRRORED = 0x0041975Au;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_TOP = 0x0041993Cu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM = 0x00419964u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t OBJECT_HEIGHT_ABOVE_FLOOR = 0x00419A0Eu;
constexpr uint32_t SECOND_OBJECT_ALIGN_AND_FLIP = 0x00419BA6u;
constexpr uint32_t SECOND_OBJECT_ALIGN_TO = 0x00419BBBu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t OBJECT_CREATE_PART = 0x00419DABu;

constexpr uint32_t LISTS = 0x00680000u;   // image lists, 0x40 apart
constexpr uint32_t TARGET = 0x00690000u;  // a lone object outside the pool

class ChainTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (int n = 1; n <= 4; ++n) plant_palette(n);
    plant_image(1, 40, 80, 20, 79, palette(1));
    plant_image(2, 30, 20, 3, 19, palette(2));
    plant_image(3, 11, 60, 10, 0, palette(3));
    plant_image(4, 16, 16, 8, 8, palette(4));
  }
  // A chain of the given images, made by object_chain_create.
  static uint32_t make_chain(const std::vector<int>& images, int list = 0) {
    const uint32_t at = LISTS + 0x40u * list;
    for (size_t i = 0; i < images.size(); ++i) harness_plant32(at + 4 * static_cast<uint32_t>(i), image(images[i]));
    harness_plant32(at + 4 * static_cast<uint32_t>(images.size()), 0);
    mem_write32(TEMP_48, at);
    call(OBJECT_CHAIN_CREATE);
    return g_cpu.regs[EDI];
  }
  static std::vector<uint32_t> parts(uint32_t chain) {
    std::vector<uint32_t> out;
    for (uint32_t p = chain; p != 0 && out.size() < 20; p = mem_read32(p + 4)) out.push_back(p);
    return out;
  }
  static void expect_anchors(uint32_t chain, int32_t x, int32_t y, const char* what) {
    for (uint32_t p : parts(chain)) {
      EXPECT_EQ(anchor_x(p), x) << what << " part " << std::hex << p;
      EXPECT_EQ(anchor_y(p), y) << what << " part " << std::hex << p;
    }
  }
  static void place(uint32_t chain, int32_t x, int32_t y) {
    set(EDI, chain);
    set(EAX, static_cast<uint32_t>(x));
    call(OBJECT_CHAIN_SET_ANCHOR_X);
    set(EAX, static_cast<uint32_t>(y));
    call(OBJECT_CHAIN_SET_ANCHOR_Y);
  }
  static bool mirrored(uint32_t object) { return (mem_read16(object + 0x1C) & 0x10u) != 0; }
  // A lone object showing image 4 with its anchor at (x, y).
  static void plant_target(int32_t x, int32_t y, bool mirror) {
    harness_plant32(TARGET + 0x2C, image(4));
    harness_plant32(TARGET + 0x24, mem_read32(image(4)));
    harness_plant16(TARGET + 0x1C, mirror ? 0x12 : 0x02);
    uint32_t ox, oy;
    anchor_offset(image(4), mem_read32(image(4)), mirror ? 0x10 : 0, ox, oy);
    harness_plant32(TARGET + 0x10, (static_cast<uint32_t>(x) << 16) - ox);
    harness_plant32(TARGET + 0x14, (static_cast<uint32_t>(y) << 16) - oy);
  }
};

TEST_F(ChainTest, CreateBuildsOnePartPerImageOnACommonAnchor) {
  // Image 0 lies at an address with a low word of 0: a whole dword is tested.
  for (const std::vector<int>& images :
       {std::vector<int>{1}, std::vector<int>{1, 2, 3}, std::vector<int>{0, 3}, std::vector<int>{1, 0}}) {
    SetUp();
    plant_image(0, 12, 12, 6, 6, palette(1));
    harness_plant32(PALETTE_SLOTS, palette(7));  // slot 0 worn by something else
    harness_plant16(PALETTE_SLOTS + 4, 1);
    mem_write32(TEMP_4C, 0x4C4C4C4Cu);
    mem_write32(TEMP_50, 0x50505050u);
    set(ECX, 0x11111111u);
    set(ESI, 0x22222222u);
    set(EBP, 0x33333333u);
    // Conventional memory (the real-mode vectors, and a pattern above them)
    // is no part of the chain: it stays as it was. The palette queue is
    // rewound, as the game keeps it (its entries go to 0055A750h on).
    harness_plant32(0x0055A850u, 0x0055A750u);
    harness_plant32(0x0055A854u, 0x0055A750u);
    for (uint32_t a = 0x500; a < 0x20000; a += 4) mem_write32(a, 0xA5A5A5A5u ^ a);
    std::vector<uint8_t> low(0x20000);
    for (uint32_t a = 0; a < 0x20000; ++a) low[a] = mem_read8(a);
    const uint32_t chain = make_chain(images);
    for (uint32_t a = 0; a < 0x20000; ++a) ASSERT_EQ(mem_read8(a), low[a]) << std::hex << a;
    const std::vector<uint32_t> p = parts(chain);
    ASSERT_EQ(p.size(), images.size());
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i], OBJECT_POOL + OBJECT_SIZE * static_cast<uint32_t>(i));  // the free list's order
      EXPECT_EQ(mem_read32(p[i]), 0u) << "in no display list yet";
      EXPECT_EQ(mem_read32(p[i] + 0x2C), image(images[i]));
      EXPECT_EQ(mem_read32(p[i] + 0x24), mem_read32(image(images[i])));
      EXPECT_EQ(mem_read32(p[i] + 0x20), mem_read32(image(images[i]) + 8));
      EXPECT_EQ(mem_read16(p[i] + 0x1C), 2u);
      EXPECT_EQ(mem_read32(p[i] + 0x18), 0u);
      EXPECT_EQ(mem_read16(p[i] + 0x28), mem_read16(p[0] + 0x28));  // the first image's palette
      EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(p[i] + 0x28)), palette(1));
    }
    expect_anchors(chain, 0, 0, "new chain");
    EXPECT_EQ(slot_count_of(palette(1)), static_cast<int>(images.size()));
    EXPECT_EQ(slot_count_of(palette(2)), -1);
    for (uint32_t f : {0x08u, 0x0Cu, 0x40u, 0x44u}) EXPECT_EQ(mem_read32(chain + f), 0u);
    EXPECT_EQ(r(EAX), 0u);
    EXPECT_EQ(r(ECX), 0x11111111u);
    EXPECT_EQ(r(ESI), 0x22222222u);
    EXPECT_EQ(r(EBP), 0x33333333u);
    EXPECT_EQ(mem_read32(TEMP_4C), 0x4C4C4C4Cu);
    EXPECT_EQ(mem_read32(TEMP_50), 0x50505050u);
    EXPECT_EQ(free_records(), POOL_RECORDS - images.size());

    place(chain, 100, 150);
    expect_anchors(chain, 100, 150, "placed");
    // Screen x 20 with the scroll at 300: world x 320; a part drawn apart is
    // put back on the first part's anchor first.
    if (p.size() > 1) mem_write16(p.back() + 0x16, static_cast<uint16_t>(mem_read16(p.back() + 0x16) + 7));
    mem_write16(SCROLL_X, 300);
    set(EDI, chain);
    set(EAX, 20);
    call(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X);
    expect_anchors(chain, 320, 150, "screen x");
  }
  // The builder places every part at 0; a part of its own goes to ECX = y << 16 | x.
  mem_write32(TEMP_40, palette(2));
  set(EBX, image(2));
  set(ECX, (151u << 16) | 71u);
  call(OBJECT_CREATE_PART);
  EXPECT_EQ(mem_read32(r(EDI) + 0x2C), image(2));
  EXPECT_EQ(anchor_x(r(EDI)), 71);
  EXPECT_EQ(anchor_y(r(EDI)), 151);
}

// A mirrored chain moves by -dx; the unmirrored move ignores the facing. The
// held fields of the first part and the temporaries come back unchanged.
TEST_F(ChainTest, MoveAndFlipKeepTheCommonAnchor) {
  const uint32_t chain = make_chain({1, 2, 3});
  place(chain, 100, 150);
  call(OBJECT_CHAIN_FLIP);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 100, 150, "flipped");
  mem_write32(chain + 0x08, 0x00028888u);  // speeds with high words of their own
  mem_write32(chain + 0x0C, 0xFFFDCCCCu);
  mem_write32(chain + 0x40, 0x4040u);
  mem_write32(chain + 0x44, 0x4444u);
  for (uint32_t t : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) mem_write32(t, t * 3);
  set(EAX, 3);
  set(EBX, 0xFFFE);
  call(OBJECT_CHAIN_MOVE);
  expect_anchors(chain, 97, 148, "moved mirrored");
  mem_write16(chain + 0x10, 0x80FFu);  // the x fraction below the integer word
  set(EAX, 3);
  set(EBX, 0xABCD0005u);  // dy 5: only BX counts
  call(OBJECT_CHAIN_MOVE_UNMIRRORED);
  expect_anchors(chain, 100, 153, "moved unmirrored");
  EXPECT_EQ(mem_read16(chain + 0x10), 0x80FFu) << "the move adds whole pixels only";
  EXPECT_EQ(mem_read32(chain + 0x08), 0x00028888u);
  EXPECT_EQ(mem_read32(chain + 0x0C), 0xFFFDCCCCu);
  EXPECT_EQ(mem_read32(chain + 0x40), 0x4040u);
  EXPECT_EQ(mem_read32(chain + 0x44), 0x4444u);
  EXPECT_EQ(mem_read32(chain + 0x3C), 0u) << "the animation link beside them";
  for (uint32_t t : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) EXPECT_EQ(mem_read32(t), t * 3);

  // Parts that disagree all follow the first part.
  set_image_flags(parts(chain)[1], image(2), 0x02);
  set_image_flags(chain, image(1), 0x02);
  for (uint32_t t : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) mem_write32(t, t * 5);
  call(OBJECT_CHAIN_FLIP);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 100, 153, "flipped again");
  for (uint32_t t : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) EXPECT_EQ(mem_read32(t), t * 5) << "kept through the flip";

  // Bits 0, 3 and 5 of the flags word are no facing: parts with them set
  // and bit 4 clear move and flip as unmirrored ones.
  for (uint32_t p : parts(chain)) set_image_flags(p, mem_read32(p + 0x2C), 0x2B);
  set(EDI, chain);
  set(EAX, 200);  // the words carry into their high bytes
  set(EBX, 0x100);
  call(OBJECT_CHAIN_MOVE);
  expect_anchors(chain, 300, 409, "moved, bit 0 set");
  call(OBJECT_CHAIN_FLIP);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 300, 409, "flipped, bit 0 set");
  set(EAX, static_cast<uint32_t>(-250));  // and back from words of over 255
  set(EBX, static_cast<uint32_t>(-0x101));
  call(OBJECT_CHAIN_MOVE_UNMIRRORED);
  expect_anchors(chain, 50, 152, "moved back");
}

// While a flip re-applies the images, the first part's speeds are held at 0:
// object_set_image_flags hands a part's x speed to its shadow, so a shadow
// keeps still through a flip of a moving chain. The speeds come back whole.
TEST_F(ChainTest, FlipHoldsTheSpeedsThatTheShadowsTake) {
  const uint32_t chain = make_chain({1, 2});
  place(chain, 100, 150);
  set(ECX, 7);
  call(OBJECT_CHAIN_APPLY_411053);  // a shadow on each part
  const uint32_t shadow = mem_read32(chain + 0x38);
  ASSERT_NE(shadow, 0u);
  // The image service as the fixture's, and the shadow takes the x speed.
  for (auto [entry, bit] : {std::pair{SPRITE_SET_MIRRORED, 0x10u}, {SPRITE_CLEAR_MIRRORED, 0u}}) {
    const uint32_t set_bit = bit;
    harness_stub(entry, [set_bit] {
      const uint32_t o = g_cpu.regs[EDI];
      set_image_flags(o, mem_read32(o + 0x2C), (mem_read16(o + 0x1C) & ~0x10u) | set_bit);
      if (mem_read32(o + 0x38) != 0) mem_write32(mem_read32(o + 0x38) + 0x08, mem_read32(o + 0x08));
    });
  }
  mem_write32(shadow + 0x08, 0x5A5A5A5Au);
  mem_write32(chain + 0x08, 0xFFFD7F80u);  // about 2.5 pixels a frame leftward: every byte its own
  mem_write32(chain + 0x0C, 0xFFFD0000u);
  set(EDI, chain);
  call(OBJECT_CHAIN_FLIP);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  EXPECT_EQ(mem_read32(shadow + 0x08), 0u) << "the shadow took the held speed";
  EXPECT_EQ(mem_read32(chain + 0x08), 0xFFFD7F80u);
  EXPECT_EQ(mem_read32(chain + 0x0C), 0xFFFD0000u);
  // Turned back through the align routine (the target faces right).
  mem_write32(shadow + 0x08, 0x5A5A5A5Au);
  plant_target(100, 150, false);
  set(EDI, chain);
  set(EAX, TARGET);
  call(OBJECT_CHAIN_ALIGN_TO);
  for (uint32_t p : parts(chain)) EXPECT_FALSE(mirrored(p));
  EXPECT_EQ(mem_read32(shadow + 0x08), 0u);
  EXPECT_EQ(mem_read32(chain + 0x08), 0xFFFD7F80u);
}

TEST_F(ChainTest, AlignToTurnsToTheTargetAndPlacesEveryPartOnIt) {
  const uint32_t chain = make_chain({1, 2, 3});
  place(chain, 100, 150);
  plant_target(200, 120, true);
  // The first part's requested list and speeds, and the scratch, are kept.
  mem_write32(chain + 0x40, 0x00661000u);
  mem_write32(chain + 0x44, 0x00672010u);
  mem_write32(chain + 0x08, 0x00012345u);
  mem_write32(chain + 0x0C, 0xFFFE8000u);
  for (uint32_t a : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) mem_write32(a, a ^ 0x5A5A0000u);
  // The process's opponent object (+2Ch) is no part of the chain.
  constexpr uint32_t OPPONENT_OBJECT = 0x00690100u;
  for (uint32_t f : {0x08u, 0x0Cu, 0x40u, 0x44u}) harness_plant32(OPPONENT_OBJECT + f, 0x0B0B0000u + f);
  harness_plant32(PROCESS + 0x2C, OPPONENT_OBJECT);
  set(EDI, chain);
  set(EAX, TARGET);
  call(OBJECT_CHAIN_ALIGN_TO);
  for (uint32_t f : {0x08u, 0x0Cu, 0x40u, 0x44u}) EXPECT_EQ(mem_read32(OPPONENT_OBJECT + f), 0x0B0B0000u + f) << f;
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 200, 120, "aligned");
  EXPECT_EQ(r(EAX), TARGET);
  EXPECT_EQ(r(EDI), chain);
  EXPECT_EQ(mem_read32(chain + 0x40), 0x00661000u);
  EXPECT_EQ(mem_read32(chain + 0x44), 0x00672010u);
  EXPECT_EQ(mem_read32(chain + 0x08), 0x00012345u);
  EXPECT_EQ(mem_read32(chain + 0x0C), 0xFFFE8000u);
  for (uint32_t a : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) EXPECT_EQ(mem_read32(a), a ^ 0x5A5A0000u) << std::hex << a;

  // With itself as the target: parts drawn apart are put back on the first.
  mem_write16(parts(chain)[2] + 0x12, mem_read16(parts(chain)[2] + 0x12) + 7);
  set(EAX, chain);
  call(OBJECT_CHAIN_ALIGN_TO);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 200, 120, "realigned");

  // The second-object form: the chain at [00524B58h] onto EDI, then flipped.
  plant_target(10, 20, false);
  mem_write32(AUX_REG_58, chain);
  set(EDI, TARGET);
  call(SECOND_OBJECT_ALIGN_AND_FLIP);
  for (uint32_t p : parts(chain)) EXPECT_TRUE(mirrored(p));
  expect_anchors(chain, 10, 20, "second object");
  EXPECT_EQ(r(EDI), TARGET);

  // Without the flip: the mirrored chain takes the unmirrored target's facing.
  plant_target(60, 70, false);
  mem_write32(AUX_REG_58, chain);
  set(EDI, TARGET);
  call(SECOND_OBJECT_ALIGN_TO);
  for (uint32_t p : parts(chain)) EXPECT_FALSE(mirrored(p));
  expect_anchors(chain, 60, 70, "second object, not flipped");
  EXPECT_EQ(r(EDI), TARGET);
  EXPECT_EQ(mem_read16(TARGET + 0x1C), 0x02u) << "the target is left as it was";

  // Only the facing bits are compared: a target that differs in bits 0, 3
  // and 5 alone leaves the chain's facing as it is.
  plant_target(30, 40, false);
  harness_plant16(TARGET + 0x1C, 0x2B);
  set(EDI, chain);
  set(EAX, TARGET);
  call(OBJECT_CHAIN_ALIGN_TO);
  for (uint32_t p : parts(chain)) EXPECT_FALSE(mirrored(p));
  expect_anchors(chain, 30, 40, "target with bit 0");
}

// Left of the opponent: face right (unmirrored); right of it or level with
// it: mirrored. The comparison is unsigned: x -5 is not left of 10.
TEST_F(ChainTest, FacingAndLeftOfFollowTheUnsignedAnchorComparison) {
  struct Case {
    int32_t own, opponent;
    bool start_mirrored;
    bool left_of, ends_mirrored;
  };
  for (const Case& c : {Case{50, 80, true, true, false}, Case{50, 80, false, true, false},
                        Case{80, 80, false, false, true}, Case{90, 80, false, false, true},
                        Case{90, 80, true, false, true}, Case{-5, 10, false, false, true},
                        Case{-10, -5, false, true, false}}) {
    SetUp();
    const uint32_t chain = make_chain({1, 2});
    place(chain, c.own, 100);
    if (c.start_mirrored) call(OBJECT_CHAIN_FLIP);
    plant_target(c.opponent, 100, false);
    harness_plant32(PROCESS + 0x2C, TARGET);
    mem_write32(AUX_REG_58, 0x00555858u);
    set(EDI, chain);
    call(OBJECT_LEFT_OF_OPPONENT);
    EXPECT_EQ(cf(), c.left_of) << c.own << " vs " << c.opponent;
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x00555858u);
    call(OBJECT_CHAIN_FACE_OPPONENT);
    for (uint32_t p : parts(chain)) EXPECT_EQ(mirrored(p), c.ends_mirrored) << c.own << " vs " << c.opponent;
    expect_anchors(chain, c.own, 100, "faced");
  }
  // Bits 0, 3 and 5 of the flags word are no facing: facing right already,
  // nothing turns.
  SetUp();
  const uint32_t chain = make_chain({1, 2});
  for (uint32_t p : parts(chain)) set_image_flags(p, mem_read32(p + 0x2C), 0x2B);
  place(chain, 50, 100);
  plant_target(80, 100, false);
  harness_plant32(PROCESS + 0x2C, TARGET);
  set(EDI, chain);
  call(OBJECT_CHAIN_FACE_OPPONENT);
  for (uint32_t p : parts(chain)) EXPECT_EQ(mem_read16(p + 0x1C) & 0x3Bu, 0x2Bu);
}

// Bounds skip parts showing the blank image, but the start value always
// comes from the first part, blank or not. Signed 16-bit values.
TEST_F(ChainTest, BoundsStartFromTheFirstPartEvenWhenBlank) {
  // The parts on either side of 00550000h: records 314, 315 and 316.
  mem_write32(OBJECT_FREE_LIST, OBJECT_POOL + 314 * OBJECT_SIZE);
  const uint32_t chain = make_chain({1, 2, 3});
  const std::vector<uint32_t> p = parts(chain);
  struct Box {
    int16_t x, y;
    uint16_t w, h;
    bool blank;
  };
  const Box boxes[3] = {{50, 60, 10, 10, true}, {-8, 70, 30, 5, false}, {-20, -30, 200, 300, true}};
  for (int i = 0; i < 3; ++i) {
    mem_write16(p[i] + 0x12, static_cast<uint16_t>(boxes[i].x));
    mem_write16(p[i] + 0x16, static_cast<uint16_t>(boxes[i].y));
    mem_write16(p[i] + 0x24, boxes[i].w);
    mem_write16(p[i] + 0x26, boxes[i].h);
    if (boxes[i].blank) mem_write32(p[i] + 0x2C, BLANK_IMAGE);
  }
  set(EDI, chain);
  call(OBJECT_CHAIN_TOP);
  EXPECT_EQ(r(EAX), 60u);  // the blank first part's y
  call(OBJECT_CHAIN_BOTTOM);
  EXPECT_EQ(r(EBX), 75u);
  set(ECX, 0x12345678u);  // a caller's own x: kept
  call(OBJECT_CHAIN_LEFT);
  EXPECT_EQ(r(EDX), 0xFFFFFFF8u);
  EXPECT_EQ(mem_read32(TEMP_40), 0xFFFFFFF8u);
  EXPECT_EQ(r(ECX), 0x12345678u);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 60u);  // the first part's 50 + 10 beats -8 + 30
  EXPECT_EQ(r(EDI), chain);

  mem_write32(FLOOR_LINE, 180);
  set(EBX, 0);
  call(OBJECT_CHAIN_BOTTOM_TO_FLOOR);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sx16(mem_read16(p[i] + 0x16)), boxes[i].y + 105);

  // A later part above and right of the first one gives the top and right.
  mem_write16(p[1] + 0x12, 45);
  mem_write16(p[1] + 0x16, 100);
  call(OBJECT_CHAIN_TOP);
  EXPECT_EQ(r(EAX), 100u);
  call(OBJECT_CHAIN_LEFT);
  EXPECT_EQ(r(EDX), 45u);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 75u);

  // Values past a byte's range: the first part at (-300, -300), the later
  // one at (270, 270) and 288 by 288.
  for (auto [part, at] : {std::pair{p[0], -300}, {p[1], 270}}) {
    mem_write16(part + 0x12, static_cast<uint16_t>(at));
    mem_write16(part + 0x16, static_cast<uint16_t>(at));
  }
  mem_write16(p[1] + 0x24, 288);
  mem_write16(p[1] + 0x26, 288);
  call(OBJECT_CHAIN_TOP);
  EXPECT_EQ(static_cast<int32_t>(r(EAX)), -300);
  call(OBJECT_CHAIN_LEFT);
  EXPECT_EQ(static_cast<int32_t>(r(EDX)), -300);
  call(OBJECT_CHAIN_BOTTOM);
  EXPECT_EQ(r(EBX), 558u);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 558u);
  // The first part at (300, 300) and 272 by 272: it gives the bottom and the right.
  mem_write16(p[0] + 0x12, 300);
  mem_write16(p[0] + 0x16, 300);
  mem_write16(p[0] + 0x24, 272);
  mem_write16(p[0] + 0x26, 272);
  call(OBJECT_CHAIN_BOTTOM);
  EXPECT_EQ(r(EBX), 572u);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 572u);
  // The later part at (-270, -270) gives the top.
  mem_write16(p[1] + 0x16, static_cast<uint16_t>(-270));
  call(OBJECT_CHAIN_TOP);
  EXPECT_EQ(static_cast<int32_t>(r(EAX)), -270);
  // The later part one past the first on every side: it gives all four.
  mem_write16(p[1] + 0x12, 299);
  mem_write16(p[1] + 0x16, 299);
  mem_write16(p[1] + 0x24, 274);
  mem_write16(p[1] + 0x26, 274);
  call(OBJECT_CHAIN_TOP);
  EXPECT_EQ(r(EAX), 299u);
  call(OBJECT_CHAIN_LEFT);
  EXPECT_EQ(r(EDX), 299u);
  call(OBJECT_CHAIN_BOTTOM);
  EXPECT_EQ(r(EBX), 573u);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 573u);
  // The right edge starts from the first part's width, not its height.
  mem_write16(p[0] + 0x26, 200);
  mem_write16(p[1] + 0x24, 200);
  call(OBJECT_CHAIN_RIGHT);
  EXPECT_EQ(r(ECX), 572u);
}

TEST_F(ChainTest, FloorGroundAndFieldSetters) {
  const uint32_t chain = make_chain({1, 3});
  // Anchor y -1: the logical shift reads it as 65535.
  place(chain, 40, -1);
  mem_write32(FLOOR_LINE, 180);
  call(OBJECT_HEIGHT_ABOVE_FLOOR);
  EXPECT_EQ(r(EAX), 180u - 65535u);
  place(chain, 40, 100);
  call(OBJECT_HEIGHT_ABOVE_FLOOR);
  EXPECT_EQ(r(EAX), 80u);

  harness_plant16(PROCESS + 0x42, 170);
  call(OBJECT_CHAIN_TO_GROUND);
  expect_anchors(chain, 40, 170, "grounded");
  // From parts above the screen's top, from a single row either side, and
  // onto a ground line that leaves the tall part above the top.
  for (auto [from, ground] : {std::pair{30, 170}, {169, 170}, {171, 170}, {169, 50}}) {
    harness_plant16(PROCESS + 0x42, static_cast<uint16_t>(ground));
    place(chain, 40, from);
    call(OBJECT_CHAIN_TO_GROUND);
    expect_anchors(chain, 40, ground, "grounded again");
  }

  set(EAX, 0x12345678u);
  set(EBX, 0x0B0B0B0Bu);
  call(OBJECT_CHAIN_SET_PRIORITY);
  set(EAX, 0xABCD3001u);
  call(OBJECT_CHAIN_SET_TAG);
  // The flags' other bits stay, and so do the bytes after the word.
  mem_write16(parts(chain)[1] + 0x1C, 0x1002);
  mem_write16(parts(chain)[1] + 0x1E, 0x7E7E);
  call(OBJECT_CHAIN_SET_FLAG_4000);
  for (uint32_t q : parts(chain)) {
    EXPECT_EQ(mem_read32(q + 0x18), 0x12345678u);
    EXPECT_EQ(mem_read16(q + 0x34), 0x3001u);
    EXPECT_EQ(mem_read16(q + 0x1C), q == chain ? 0x4002u : 0x5002u);
  }
  EXPECT_EQ(mem_read16(parts(chain)[1] + 0x1E), 0x7E7Eu);

  mem_write16(chain + 0x16, 0x0155);  // the old y: its high byte is not the new one's
  set(EDX, 0xFFF60120u);  // y -10, x 288
  set(EAX, 0x0A0A0A0Au);
  set(EBX, 0x0B0B0B0Bu);
  call(OBJECT_SET_XY);
  EXPECT_EQ(mem_read16(chain + 0x12), 288u);
  EXPECT_EQ(mem_read16(chain + 0x16), 0xFFF6u);
  EXPECT_EQ(r(EDX), 0xFFFFFFF6u);
  set(EDI, 0);
  set(EAX, chain);
  call(OBJECT_ANCHOR_XY_OF);
  EXPECT_EQ(r(ECX), 288u + 20u);
  EXPECT_EQ(r(EDX), static_cast<uint32_t>(-10 + 79));
  EXPECT_EQ(r(EDI), 0u);
}

// ---- Animation list, palettes, deletion ---------------------------------------------

class AnimatedChainTest : public ChainTest {
 protected:
  // A chain of two parts on list B with a shadow on its first part, pushed
  // on the animation list.
  uint32_t animated_chain(int list) {
    const uint32_t chain = make_chain({1, 2}, list);
    call(DISPLAY_INSERT_CHAIN_B);
    set(ECX, 7);
    call(OBJECT_CHAIN_APPLY_411053);
    EXPECT_EQ(r(EDI), chain);
    call(ANIMATED_CHAIN_ADD);
    return chain;
  }
  static std::vector<uint32_t> animated() {
    std::vector<uint32_t> out;
    for (uint32_t p = mem_read32(ANIMATED_OBJECTS); p != 0 && out.size() < 20; p = mem_read32(p + 0x3C)) out.push_back(p);
    return out;
  }
};

TEST_F(AnimatedChainTest, DeletingHeadMiddleAndAbsentChains) {
  const uint32_t a = animated_chain(0), b = animated_chain(1), c = animated_chain(2);
  ASSERT_EQ(animated(), (std::vector<uint32_t>{c, b, a}));
  ASSERT_EQ(list_members(LIST_B).size(), 6u);
  ASSERT_EQ(list_members(LIST_A).size(), 6u);
  const size_t free_before = free_records();
  EXPECT_EQ(slot_count_of(palette(1)), 6);

  // The middle chain: the others keep their order; its parts and shadows go.
  set(EDI, b);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(r(EDI), 0u);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{c, a}));
  EXPECT_EQ(free_records(), free_before + 4);
  EXPECT_EQ(list_members(LIST_B).size(), 4u);
  EXPECT_EQ(list_members(LIST_A).size(), 4u);

  // The head.
  set(EDI, c);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{a}));
  EXPECT_EQ(free_records(), free_before + 8);

  // A chain that is not on the list is left alone.
  const uint32_t d = make_chain({3}, 3);
  call(DISPLAY_INSERT_CHAIN_B);
  const size_t free_now = free_records();
  set(EDI, d);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{a}));
  EXPECT_EQ(free_records(), free_now);
  EXPECT_EQ(list_members(LIST_B).size(), 3u);

  // The linked objects alone; the part's trim byte beside the link stays.
  mem_write8(a + 0x37, 5);
  set(EDI, a);
  call(OBJECT_CHAIN_DELETE_LINKED);
  EXPECT_EQ(r(EDI), a);
  EXPECT_TRUE(list_members(LIST_A).empty());
  for (uint32_t q : parts(a)) EXPECT_EQ(mem_read32(q + 0x38), 0u);
  EXPECT_EQ(mem_read8(a + 0x37), 5u);
  EXPECT_EQ(slot_count_of(palette(1)), 2);
  EXPECT_EQ(slot_count_of(SHADOW_PALETTE), SHADOW_SLOT_COUNT - 6);
  // Again, with no linked object left: nothing more is released.
  const size_t free_unlinked = free_records();
  call(OBJECT_CHAIN_DELETE_LINKED);
  EXPECT_EQ(free_records(), free_unlinked);
  EXPECT_EQ(slot_count_of(palette(1)), 2);
  EXPECT_EQ(slot_count_of(SHADOW_PALETTE), SHADOW_SLOT_COUNT - 6);

  // The tail, then the last chain: the link and the head end in 0.
  const uint32_t e = animated_chain(1);
  ASSERT_EQ(animated(), (std::vector<uint32_t>{e, a}));
  set(EDI, a);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(mem_read32(e + 0x3C), 0u);
  set(EDI, e);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(mem_read32(ANIMATED_OBJECTS), 0u);
  const uint32_t again = animated_chain(0);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{again}));

  // A chain without linked objects: its parts alone go.
  const uint32_t f = make_chain({3}, 2);
  call(DISPLAY_INSERT_CHAIN_B);
  call(ANIMATED_CHAIN_ADD);
  const size_t free_f = free_records();
  const int kept = slot_count_of(palette(1)), shadows = slot_count_of(SHADOW_PALETTE);
  const int worn = slot_count_of(palette(3));  // chain d wears it too
  for (uint32_t s = 0; s < 24; ++s)  // low memory naming a slot in use, as record 0's
    if (mem_read32(PALETTE_SLOTS + 8 * s) == palette(1)) harness_plant16(0x28, static_cast<uint16_t>(s));
  set(EDI, f);
  call(ANIMATED_CHAIN_DELETE);
  harness_plant16(0x28, 0);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{again}));
  EXPECT_EQ(free_records(), free_f + 1);
  EXPECT_EQ(slot_count_of(palette(3)), worn - 1);
  EXPECT_EQ(slot_count_of(palette(1)), kept);
  EXPECT_EQ(slot_count_of(SHADOW_PALETTE), shadows);

  // With the list empty nothing is freed, whatever low memory holds.
  set(EDI, again);
  call(ANIMATED_CHAIN_DELETE);
  ASSERT_EQ(mem_read32(ANIMATED_OBJECTS), 0u);
  const uint32_t g = make_chain({3}, 2);
  call(DISPLAY_INSERT_CHAIN_B);
  harness_plant32(0x3C, g);  // as if record 0 linked to it
  const size_t free_g = free_records();
  set(EDI, g);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(free_records(), free_g);
  EXPECT_EQ(mem_read32(ANIMATED_OBJECTS), 0u);
  harness_plant32(0x3C, 0);
}

// The walk passes every chain before the one deleted: a chain not on the
// list behind two others stays, and the third chain is found.
TEST_F(AnimatedChainTest, DeleteWalksPastEveryOtherChain) {
  const uint32_t a = animated_chain(0), b = animated_chain(1), c = animated_chain(2);
  ASSERT_EQ(animated(), (std::vector<uint32_t>{c, b, a}));
  const uint32_t d = make_chain({3}, 3);
  call(DISPLAY_INSERT_CHAIN_B);
  const size_t free_before = free_records();
  set(EDI, d);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{c, b, a}));
  EXPECT_EQ(free_records(), free_before);
  set(EDI, a);
  call(ANIMATED_CHAIN_DELETE);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{c, b}));
  EXPECT_EQ(free_records(), free_before + 4);
}

TEST_F(AnimatedChainTest, ExtraObjectDropAndPoseReset) {
  const uint32_t own = animated_chain(0);
  const uint32_t extra = animated_chain(1);
  place(own, 60, 90);
  mem_write16(parts(own)[1] + 0x12, 0);  // a part drawn apart
  harness_plant32(PROCESS + 0x34, extra);
  harness_plant8(PROCESS + 0x56, 0x77);
  harness_plant16(PROCESS + 0x40, 0x0303);
  harness_plant16(PROCESS + 0x54, 0xFFFF);
  mem_write16(own + 0x1C, mem_read16(own + 0x1C) | 0x7001u);
  const uint16_t pose_flags = static_cast<uint16_t>(mem_read16(own + 0x1C));
  set(EDI, own);
  call(PROCESS_RESET_POSE);
  EXPECT_EQ(mem_read32(PROCESS + 0x34), 0u);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{own}));
  EXPECT_EQ(mem_read8(PROCESS + 0x56), 0u);
  EXPECT_EQ(mem_read16(PROCESS + 0x40), 0u);
  EXPECT_EQ(mem_read16(PROCESS + 0x54), 0xFFEBu);
  EXPECT_EQ(mem_read16(own + 0x1C), pose_flags & ~0x3000u);
  expect_anchors(own, 60, 90, "pose reset");
  EXPECT_EQ(r(EDI), own);
  // With no extra object left, nothing more goes.
  call(PROCESS_RESET_POSE);
  EXPECT_EQ(mem_read32(PROCESS + 0x34), 0u);
  EXPECT_EQ(animated(), (std::vector<uint32_t>{own}));
  expect_anchors(own, 60, 90, "pose reset again");
  EXPECT_EQ(r(EDI), own);
}

TEST_F(AnimatedChainTest, RestoreKindPaletteConditions) {
  constexpr uint32_t MODE = 0x00544485u, PLAYER1_PORTRAIT = 0x00524BD8u;
  constexpr uint32_t KIND_PALETTES = 0x0050F1CCu, SAME_KIND_PALETTES = 0x0050F1F0u, MODE_PALETTE = 0x005100E6u;
  struct Case {
    uint16_t flags;
    uint8_t mode;
    uint16_t id;
    bool same_kind;
    uint32_t expected;  // palette the chain wears afterwards
  };
  const uint32_t kind_palette = palette(3), same_kind_palette = palette(4), worn = palette(2);
  for (const Case& c : {Case{0x0000, 1, 7, true, worn},             // not marked: nothing
                        Case{0x0120, 1, 7, true, MODE_PALETTE},     // mode 1 with flag 100h
                        Case{0x0120, 2, 7, true, same_kind_palette},  // another mode: the flag counts only in mode 1
                        Case{0x0020, 1, 7, true, same_kind_palette},
                        Case{0x0120, 0, 7, false, kind_palette},
                        Case{0x0020, 0, 1, true, kind_palette},
                        Case{0x0020, 0, 0x2006, true, kind_palette},
                        Case{0x0020, 0, 7, false, kind_palette},
                        // bit 0 (input-driven fighter) counts for neither test
                        Case{0x0001, 1, 7, true, worn},
                        Case{0x0021, 1, 7, true, same_kind_palette},
                        // nor do the flags beside 20h and 100h
                        Case{0x0250, 1, 7, true, worn},
                        Case{0x02A0, 1, 7, true, same_kind_palette},
                        // the identifier is compared as a whole word
                        Case{0x0020, 0, 0x2005, true, same_kind_palette},
                        Case{0x0020, 0, 0x0101, true, same_kind_palette}}) {
    SetUp();
    harness_plant16(MODE_PALETTE, 2);
    harness_plant32(KIND_PALETTES + 4 * 5, kind_palette);
    harness_plant32(SAME_KIND_PALETTES + 4 * 5, same_kind_palette);
    const uint32_t chain = make_chain({1, 2});
    for (uint32_t q : parts(chain)) mem_write32(q + 0x48, 5);
    harness_plant32(PLAYER1_PORTRAIT, c.same_kind ? 5 : 6);
    harness_plant8(MODE, c.mode);
    harness_plant8(MODE + 1, 1);  // the byte after it
    harness_plant16(PROCESS + 4, c.id);
    set(EAX, worn);
    harness_plant16(PROCESS + 0x54, 0x8100);
    call(OBJECT_CHAIN_SET_PALETTE_MARKED);
    EXPECT_EQ(mem_read16(PROCESS + 0x54), 0x8120u);
    EXPECT_EQ(slot_count_of(palette(1)), -1);  // released by both parts
    harness_plant16(PROCESS + 0x54, c.flags);
    call(RESTORE_KIND_PALETTE);
    EXPECT_EQ(slot_count_of(c.expected), 2) << std::hex << c.flags << " " << c.id;
    EXPECT_EQ(mem_read16(PROCESS + 0x54), c.flags & ~0x20u);
    for (uint32_t q : parts(chain))
      EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(q + 0x28)), c.expected) << std::hex << c.flags << " " << c.id;
  }

  // Every part lets its own slot go and takes the new palette: a third holder
  // keeps the old slot, so the new palette lands in a slot of its own.
  SetUp();
  harness_plant32(PALETTE_SLOTS, palette(7));  // slot 0 worn by something else
  harness_plant16(PALETTE_SLOTS + 4, 1);
  const uint32_t chain = make_chain({1, 2});
  for (uint32_t s = 0; s < 24; ++s)
    if (mem_read32(PALETTE_SLOTS + 8 * s) == palette(1)) harness_plant16(PALETTE_SLOTS + 8 * s + 4, 3);
  set(EDI, chain);
  set(EAX, palette(4));
  call(OBJECT_CHAIN_SET_PALETTE_MARKED);
  EXPECT_EQ(slot_count_of(palette(7)), 1);
  EXPECT_EQ(slot_count_of(palette(1)), 1);
  EXPECT_EQ(slot_count_of(palette(4)), 2);
  for (uint32_t q : parts(chain)) EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(q + 0x28)), palette(4));
}

// All 24 slots taken, the chain's own one too after its parts let it go: the
// program ends instead of storing the palette's address as a slot number.
using AnimatedChainDeathTest = AnimatedChainTest;

TEST_F(AnimatedChainDeathTest, SetPaletteWithEverySlotTakenIsFatal) {
  constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
  const uint32_t chain = make_chain({1, 2});
  for (uint32_t s = 0; s < 24; ++s) {
    if (mem_read16(PALETTE_SLOTS + 8 * s + 4) != 0) continue;
    const uint32_t held = palette(8 + static_cast<int>(s));
    plant_palette(8 + static_cast<int>(s));
    harness_plant32(PALETTE_SLOTS + 8 * s, held);
    harness_plant16(PALETTE_SLOTS + 8 * s + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * s + 6, static_cast<uint8_t>(1 + 4 * s));
  }
  // A third holder of the chain's palette keeps its slot taken.
  for (uint32_t s = 0; s < 24; ++s)
    if (mem_read32(PALETTE_SLOTS + 8 * s) == palette(1)) harness_plant16(PALETTE_SLOTS + 8 * s + 4, 3);
  set(EDI, chain);
  set(EAX, palette(4));
  EXPECT_EXIT(harness_call(OBJECT_CHAIN_SET_PALETTE), testing::ExitedWithCode(1),
              "trap at 00419435: no free palette slot");
}

// The same when a chain's part is made: its image's palette finds no slot.
TEST_F(AnimatedChainDeathTest, CreateWithEverySlotTakenIsFatal) {
  for (uint32_t s = 0; s < 24; ++s) {
    plant_palette(8 + static_cast<int>(s));
    harness_plant32(PALETTE_SLOTS + 8 * s, palette(8 + static_cast<int>(s)));
    harness_plant16(PALETTE_SLOTS + 8 * s + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * s + 6, static_cast<uint8_t>(1 + 4 * s));
  }
  harness_plant32(LISTS, image(1));
  harness_plant32(LISTS + 4, 0);
  mem_write32(TEMP_48, LISTS);
  EXPECT_EXIT(harness_call(OBJECT_CHAIN_CREATE), testing::ExitedWithCode(1), "trap at 00419DAB: no free palette slot");
}

}  // namespace
}  // namespace objects
