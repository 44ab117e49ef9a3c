// Palette slots, the palette queue and the colour upload of unit 21, with
// the DAC of the runtime's VGA behind ports 3C8h/3C9h and the retrace
// status on 3DAh.
#include "tests/translated/engine_fixture.h"

#include "runtime/devices.h"

#include <array>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t PALETTES = 0x00600000u;

struct QueueEntry {
  uint32_t colours;
  uint16_t first;
  uint16_t count;
  bool operator==(const QueueEntry&) const = default;
};

class PaletteTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    call(PALETTE_QUEUE_RESET);
  }

  // A Palette of `count` colours at PALETTES + 0x100 * n, colour i = value(i).
  static uint32_t palette(uint32_t n, uint16_t count, uint16_t colour = 0x1234) {
    const uint32_t address = PALETTES + 0x100 * n;
    harness_plant16(address, count);
    for (uint16_t i = 0; i < count; ++i) harness_plant16(address + 2 + 2 * i, colour);
    return address;
  }
  static uint32_t acquire(uint32_t palette_address) {
    set(EAX, palette_address);
    call(PALETTE_ACQUIRE);
    return r(EAX);
  }
  static std::vector<QueueEntry> queued() {
    std::vector<QueueEntry> out;
    uint32_t p = mem_read32(PALETTE_QUEUE_READ);
    const uint32_t w = mem_read32(PALETTE_QUEUE_WRITE);
    while (p != w && out.size() < 40) {
      out.push_back({mem_read32(p), mem_read16(p + 4), mem_read16(p + 6)});
      p += 8;
      if (p == PALETTE_QUEUE + 0x100) p = PALETTE_QUEUE;
    }
    return out;
  }
  static void add(uint32_t colours, uint16_t first, uint16_t count) {
    set(EAX, colours);
    set(EDX, first);
    set(EBX, count);
    call(PALETTE_QUEUE_ADD);
  }
  static uint16_t slot_count(uint32_t slot) { return mem_read16(PALETTE_SLOTS + 8 * slot + 4); }
  static uint8_t slot_first(uint32_t slot) { return mem_read8(PALETTE_SLOTS + 8 * slot + 6); }
  static std::array<uint8_t, 3> dac(uint32_t index) {
    return {g_dac.rgb[index][0], g_dac.rgb[index][1], g_dac.rgb[index][2]};
  }
  static void mark_dac(uint8_t value) {
    for (auto& entry : g_dac.rgb) entry[0] = entry[1] = entry[2] = value;
  }
};

TEST_F(PaletteTest, ColoursBecomeSixBitDacValues) {
  struct Case {
    uint16_t colour;
    std::array<uint8_t, 3> rgb;
  };
  const Case cases[] = {{0x7FFF, {63, 63, 63}}, {0x0000, {1, 1, 1}}, {0x8000, {1, 1, 1}},
                        {0x7C00, {63, 1, 1}},   {0x03E0, {1, 63, 1}}, {0x001F, {1, 1, 63}},
                        {0x4210, {33, 33, 33}}, {0xFFFF, {63, 63, 63}}};
  const uint32_t colours = PALETTES;
  for (size_t i = 0; i < std::size(cases); ++i) harness_plant16(colours + 2 * i, cases[i].colour);
  harness_plant16(BACKDROP_COLOUR, 0x7FFF);
  harness_plant32(PALETTE_PENDING, 0xFFFFFFFFu);
  add(colours, 10, std::size(cases));
  call(VBLANK_COLOUR_SERVICE);
  EXPECT_EQ(dac(0), (std::array<uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0xFFFFu);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(dac(10 + i), cases[i].rgb) << i;
  EXPECT_EQ(queued().size(), 0u);
  EXPECT_EQ(mem_read32(PALETTE_PENDING), 0u);

  // Backdrop 0, queue empty: only register 0 changes.
  mark_dac(7);
  harness_plant16(BACKDROP_COLOUR, 0x0000);
  call(VBLANK_COLOUR_SERVICE);
  EXPECT_EQ(dac(0), (std::array<uint8_t, 3>{1, 1, 1}));
  EXPECT_EQ(dac(1), (std::array<uint8_t, 3>{7, 7, 7}));
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x8000u);  // only bit 15 is added

  // The backdrop's channels each come from their own five bits.
  harness_plant16(BACKDROP_COLOUR, 0x4210);
  call(VBLANK_COLOUR_SERVICE);
  EXPECT_EQ(dac(0), (std::array<uint8_t, 3>{33, 33, 33}));
}

TEST_F(PaletteTest, NothingToWriteRewindsWithoutTouchingPorts) {
  harness_plant16(BACKDROP_COLOUR, 0x8123);
  harness_plant32(PALETTE_QUEUE_READ, PALETTE_QUEUE + 0x40);
  harness_plant32(PALETTE_QUEUE_WRITE, PALETTE_QUEUE + 0x40);
  g_dac.write_index = 99;
  call(VBLANK_COLOUR_SERVICE);
  EXPECT_EQ(mem_read32(PALETTE_QUEUE_READ), PALETTE_QUEUE);
  EXPECT_EQ(mem_read32(PALETTE_QUEUE_WRITE), PALETTE_QUEUE);
  EXPECT_EQ(g_dac.write_index, 99u);

  // The reset clears the 24 slots and stops there: the backdrop colour after them stays.
  for (uint32_t a = PALETTE_SLOTS; a < PALETTE_SLOTS + 24 * 8; a += 4) harness_plant32(a, 0x00605555u);
  load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);  // as in the game: the store goes through ES
  call(PALETTE_QUEUE_RESET);
  for (uint32_t a = PALETTE_SLOTS; a < PALETTE_SLOTS + 24 * 8; a += 4) EXPECT_EQ(mem_read32(a), 0u) << std::hex << a;
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x8123u);
}

TEST_F(PaletteTest, FirstAcquireTakesSlotZeroAtRegisterOne) {
  const uint32_t pal = palette(0, 16);
  harness_plant32(FRAME_TOGGLE, 1);
  set(EBX, 0xB);
  set(ECX, 0xC);
  set(EDX, 0xD);
  EXPECT_EQ(acquire(pal), 0u);
  EXPECT_EQ(r(EBX), 0xBu);
  EXPECT_EQ(r(ECX), 0xCu);
  EXPECT_EQ(r(EDX), 0xDu);
  EXPECT_EQ(slot_count(0), 1u);
  EXPECT_EQ(slot_first(0), 1u);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS), pal);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{pal + 2, 1, 16}}));
  EXPECT_EQ(mem_read32(PALETTE_PENDING), 1u);
  EXPECT_EQ(mem_read32(FRAME_TOGGLE), 0u);

  // The same palette again: same slot, count 2, nothing queued.
  call(0x0041D704u);  // empty the queue
  EXPECT_EQ(acquire(pal), 0u);
  EXPECT_EQ(slot_count(0), 2u);
  EXPECT_TRUE(queued().empty());
  // A count past 255: counted on, and the slot stays taken for another palette.
  harness_plant16(PALETTE_SLOTS + 4, 0x1FF);
  EXPECT_EQ(acquire(pal), 0u);
  EXPECT_EQ(slot_count(0), 0x200u);
  EXPECT_EQ(acquire(palette(2, 4)), 1u);
  EXPECT_EQ(slot_first(1), 17u);
  call(0x0041D704u);  // empty the queue

  // find_slot: slot 0 gives EAX = 0 with ZF = 0; an unknown palette ZF = 1.
  set(EAX, pal);
  call(PALETTE_FIND_SLOT);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_FALSE(zf());
  set(EAX, palette(9, 3));
  call(PALETTE_FIND_SLOT);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
}

TEST_F(PaletteTest, NewSlotMovesTheUsedSlotsAboveIt) {
  struct Case {
    uint8_t slot2_first;
    uint8_t slot2_after;
    bool moved;
  };
  for (const Case& c : {Case{17, 27, true}, Case{27, 27, false}, Case{30, 30, false}}) {
    SetUp();
    const uint32_t p16 = palette(0, 16), p24 = palette(1, 24), p10 = palette(2, 10);
    // Slot 0 at 1-16, slot 2 used, slot 1 free.
    harness_plant32(PALETTE_SLOTS + 0, p16);
    harness_plant16(PALETTE_SLOTS + 4, 1);
    harness_plant8(PALETTE_SLOTS + 6, 1);
    harness_plant32(PALETTE_SLOTS + 16, p24);
    harness_plant16(PALETTE_SLOTS + 20, 0x100);  // used by 256 objects
    harness_plant8(PALETTE_SLOTS + 22, c.slot2_first);
    harness_plant8(PALETTE_SLOTS + 30, 5);  // slot 3 freed earlier: its first register byte stays, unused
    EXPECT_EQ(acquire(p10), 1u);
    EXPECT_EQ(slot_first(1), 17u);
    EXPECT_EQ(slot_first(2), c.slot2_after);
    EXPECT_EQ(slot_first(3), 5u);
    std::vector<QueueEntry> expected = {{p10 + 2, 17, 10}};
    if (c.moved) expected.push_back({p24 + 2, 27, 24});
    EXPECT_EQ(queued(), expected) << int(c.slot2_first);
  }

  // Slots 0 and 1 used, 2 and 3 free, 4 and 6 overlapping the new range one
  // after the other, 7 far above (at register 200) where the walk stops.
  SetUp();
  const uint32_t p8 = palette(8, 8);
  const struct {
    uint32_t slot;
    uint16_t colours;
    uint8_t first;
  } used[] = {{0, 16, 1}, {1, 24, 17}, {4, 5, 48}, {6, 3, 52}, {7, 2, 200}};
  uint32_t held[8] = {};
  for (const auto& u : used) {
    held[u.slot] = palette(10 + u.slot, u.colours);
    harness_plant32(PALETTE_SLOTS + 8 * u.slot, held[u.slot]);
    harness_plant16(PALETTE_SLOTS + 8 * u.slot + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * u.slot + 6, u.first);
  }
  EXPECT_EQ(acquire(p8), 2u);
  EXPECT_EQ(slot_count(2), 1u);
  EXPECT_EQ(slot_first(2), 41u);  // after 1-16 and 17-40
  EXPECT_EQ(slot_first(4), 49u);
  EXPECT_EQ(slot_first(6), 54u);
  EXPECT_EQ(slot_first(7), 200u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{p8 + 2, 41, 8}, {held[4] + 2, 49, 5}, {held[6] + 2, 54, 3}}));

  // Above register 127 the whole byte of the running end counts: slot 0 at
  // 1-130, slot 1 free, slot 2 at 131; 6 colours in slot 1 end at 137.
  SetUp();
  const uint32_t p130 = palette(20, 130), p12 = palette(21, 12), p6 = palette(22, 6);
  harness_plant32(PALETTE_SLOTS + 0, p130);
  harness_plant16(PALETTE_SLOTS + 4, 1);
  harness_plant8(PALETTE_SLOTS + 6, 1);
  harness_plant32(PALETTE_SLOTS + 16, p12);
  harness_plant16(PALETTE_SLOTS + 20, 1);
  harness_plant8(PALETTE_SLOTS + 22, 131);
  EXPECT_EQ(acquire(p6), 1u);
  EXPECT_EQ(slot_first(1), 131u);
  EXPECT_EQ(slot_first(2), 137u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{p6 + 2, 131, 6}, {p12 + 2, 137, 12}}));
}

// Slot 23 is looked up, and moved, like the others; the dwords just below
// and above the 24 slots are no slots, whatever they hold.
TEST_F(PaletteTest, TheLastSlotIsOneOfTheTwentyFour) {
  const uint32_t outside = palette(0, 2);
  harness_plant32(PALETTE_SLOTS - 8, outside);
  harness_plant32(PALETTE_SLOTS + 24 * 8, outside);
  set(EAX, outside);
  call(PALETTE_FIND_SLOT);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(acquire(outside), 0u);
  EXPECT_EQ(slot_count(0), 1u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{outside + 2, 1, 2}}));

  // Slots 0-21 one colour each at registers 1-22, slot 22 free, slot 23 at 23.
  SetUp();
  for (uint32_t s = 0; s < 24; ++s) {
    if (s == 22) continue;
    harness_plant32(PALETTE_SLOTS + 8 * s, palette(1 + s, 1));
    harness_plant16(PALETTE_SLOTS + 8 * s + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * s + 6, s == 23 ? 23 : 1 + s);
  }
  harness_plant16(PALETTE_SLOTS + 24 * 8 + 4, 1);  // beyond the table: not a slot
  const uint32_t p2 = palette(30, 2);
  EXPECT_EQ(acquire(p2), 22u);
  EXPECT_EQ(slot_first(22), 23u);
  EXPECT_EQ(slot_first(23), 25u);
  EXPECT_EQ(mem_read8(PALETTE_SLOTS + 24 * 8 + 6), 0u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{p2 + 2, 23, 2}, {palette(24, 1) + 2, 25, 1}}));
  EXPECT_EQ(acquire(palette(24, 1)), 23u);
  EXPECT_EQ(slot_count(23), 2u);
}

// A palette of more colours than the DAC holds: its whole count is queued,
// for a new slot and for a slot moved up, and the upload cuts it at
// register 255.
TEST_F(PaletteTest, CountsPastAByteAreQueuedWholeAndCutAtTheDac) {
  const uint32_t big = palette(0, 300, 0x7FFF);
  harness_plant16(BACKDROP_COLOUR, 0x8000);
  EXPECT_EQ(acquire(big), 0u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{big + 2, 1, 300}}));
  mark_dac(0);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg : {1u, 2u, 44u, 45u, 128u, 255u}) EXPECT_EQ(dac(reg)[0], 63) << reg;
  EXPECT_EQ(dac(0)[0], 0);
  // The next slot starts after all 300: register 301 queued, its low byte kept.
  const uint32_t after_big = palette(4, 10);
  EXPECT_EQ(acquire(after_big), 1u);
  EXPECT_EQ(slot_first(1), 45u);
  EXPECT_EQ(queued(), (std::vector<QueueEntry>{{after_big + 2, 301, 10}}));

  // Slot 0 at 1-16, slot 2 holding the big palette at 17, slot 1 free,
  // slot 3 at 30: moved behind the big one, to 327. Only the low byte of
  // that end (71) is compared: slot 3 at 80 stays where it is.
  for (const uint8_t slot3_first : {30, 80}) {
    SetUp();
    const uint32_t p16 = palette(1, 16), p10 = palette(2, 10), big2 = palette(3, 300);
    harness_plant32(PALETTE_SLOTS + 0, p16);
    harness_plant16(PALETTE_SLOTS + 4, 1);
    harness_plant8(PALETTE_SLOTS + 6, 1);
    harness_plant32(PALETTE_SLOTS + 16, big2);
    harness_plant16(PALETTE_SLOTS + 20, 1);
    harness_plant8(PALETTE_SLOTS + 22, 17);
    const uint32_t p5 = palette(6, 5);
    harness_plant32(PALETTE_SLOTS + 24, p5);
    harness_plant16(PALETTE_SLOTS + 28, 1);
    harness_plant8(PALETTE_SLOTS + 30, slot3_first);
    EXPECT_EQ(acquire(p10), 1u);
    EXPECT_EQ(slot_first(2), 27u);
    std::vector<QueueEntry> expected = {{p10 + 2, 17, 10}, {big2 + 2, 27, 300}};
    if (slot3_first == 30) {
      EXPECT_EQ(slot_first(3), 71u);
      expected.push_back({p5 + 2, 327, 5});
    } else {
      EXPECT_EQ(slot_first(3), 80u);
    }
    EXPECT_EQ(queued(), expected) << int(slot3_first);
  }
}

TEST_F(PaletteTest, NoFreeSlotLeavesEverythingAlone) {
  for (uint32_t s = 0; s < 24; ++s) {
    harness_plant32(PALETTE_SLOTS + 8 * s, palette(s, 2));
    harness_plant16(PALETTE_SLOTS + 8 * s + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * s + 6, static_cast<uint8_t>(1 + 2 * s));
  }
  const uint32_t extra = palette(30, 4);
  EXPECT_EQ(acquire(extra), extra);
  EXPECT_TRUE(zf());
  EXPECT_TRUE(queued().empty());
}

TEST_F(PaletteTest, ReleaseAndFree) {
  const uint32_t pal = palette(0, 4);
  acquire(pal);
  acquire(pal);
  // object_release_palette takes the slot from the object's word +28h.
  constexpr uint32_t OBJECT = 0x00610000u;
  harness_plant32(OBJECT + 0x28, 0xFFFF0000u);  // slot 0 in the low word
  set(EAX, OBJECT);
  call(OBJECT_RELEASE_PALETTE);
  EXPECT_EQ(r(EAX), OBJECT);
  EXPECT_EQ(slot_count(0), 1u);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS), pal);
  set(EAX, 0);
  call(PALETTE_RELEASE);
  EXPECT_EQ(slot_count(0), 0u);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS), 0u);

  // free_by_address takes the highest slot holding it, whatever its count.
  harness_plant32(PALETTE_SLOTS + 8 * 3, pal);
  harness_plant16(PALETTE_SLOTS + 8 * 3 + 4, 5);
  harness_plant32(PALETTE_SLOTS + 8 * 7, pal);
  harness_plant16(PALETTE_SLOTS + 8 * 7 + 4, 0x105);
  set(EAX, pal);
  call(PALETTE_FREE_BY_ADDRESS);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * 7), 0u);
  EXPECT_EQ(slot_count(7), 0u);
  EXPECT_EQ(slot_count(3), 5u);
}

// Lookups walk all 24 slots: find_slot takes the lowest slot holding the
// palette, free_by_address the highest, slots 0 and 23 included.
TEST_F(PaletteTest, SlotLookupsCoverEverySlot) {
  struct Case {
    std::vector<uint32_t> holders;
    int lowest;  // -1: none
    int highest;
  };
  const Case cases[] = {{{5, 9}, 5, 9}, {{0}, 0, 0}, {{23}, 23, 23}, {{0, 23}, 0, 23}, {{}, -1, -1}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t pal = palette(0, 4);
    for (uint32_t s = 0; s < 24; ++s) {  // every slot in use by other palettes
      harness_plant32(PALETTE_SLOTS + 8 * s, palette(1 + s, 1));
      harness_plant16(PALETTE_SLOTS + 8 * s + 4, 3);
    }
    for (uint32_t s : c.holders) harness_plant32(PALETTE_SLOTS + 8 * s, pal);
    SCOPED_TRACE(c.lowest);
    set(EAX, pal);
    set(EBX, 0xB0B0B0B0u);
    call(PALETTE_FIND_SLOT);
    EXPECT_EQ(r(EAX), c.lowest < 0 ? 0u : static_cast<uint32_t>(c.lowest));
    EXPECT_EQ(zf(), c.lowest < 0);
    EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
    set(EAX, pal);
    call(PALETTE_FREE_BY_ADDRESS);
    EXPECT_EQ(r(EAX), 0u);
    EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
    for (uint32_t s = 0; s < 24; ++s) {
      const bool freed = static_cast<int>(s) == c.highest;
      EXPECT_EQ(slot_count(s), freed ? 0u : 3u) << s;
      if (freed) {
        EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * s), 0u) << s;
      }
    }
  }
}

// The ring keeps 31 unwritten entries; a 32nd is dropped instead of making
// the whole ring read as empty.
TEST_F(PaletteTest, FullQueueDropsOnlyTheNewEntry) {
  const uint32_t colours = PALETTES;
  harness_plant16(colours, 0x7FFF);
  harness_plant16(BACKDROP_COLOUR, 0x8000);
  for (uint16_t i = 0; i < 32; ++i) add(colours, 1 + i, 1);
  EXPECT_EQ(queued().size(), 31u);
  mark_dac(0);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg = 1; reg <= 31; ++reg) EXPECT_EQ(dac(reg)[0], 63) << reg;
  EXPECT_EQ(dac(32)[0], 0);
  // Room again after the upload, across the ring's end.
  add(colours, 40, 1);
  EXPECT_EQ(queued().size(), 1u);
}

// Entries that cross the ring's end are written in order; the read pointer
// wraps with them.
TEST_F(PaletteTest, UploadFollowsTheRingAcrossItsEnd) {
  const uint32_t colours = palette(0, 4, 0x7FFF) + 2;
  harness_plant16(BACKDROP_COLOUR, 0x8000);
  harness_plant32(PALETTE_QUEUE_READ, PALETTE_QUEUE + 0xF0);
  harness_plant32(PALETTE_QUEUE_WRITE, PALETTE_QUEUE + 0xF0);
  add(colours, 30, 1);
  add(colours, 31, 2);
  add(colours, 40, 3);  // the first entry of the ring
  ASSERT_EQ(mem_read32(PALETTE_QUEUE_WRITE), PALETTE_QUEUE + 0x08);
  mark_dac(0);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg : {30u, 31u, 32u, 40u, 41u, 42u}) EXPECT_EQ(dac(reg)[1], 63) << reg;
  for (uint32_t reg : {29u, 33u, 39u, 43u}) EXPECT_EQ(dac(reg)[1], 0) << reg;
  EXPECT_EQ(mem_read32(PALETTE_QUEUE_READ), PALETTE_QUEUE + 0x08);
  EXPECT_TRUE(queued().empty());
}

// Entries beyond the DAC: a range past register 255 is cut there; an entry
// starting at 100h or above, or with no colours, is skipped, and the entries
// after it are still written.
TEST_F(PaletteTest, OutOfRangeEntriesAreCutOrSkipped) {
  const uint32_t colours = palette(0, 20, 0x7FFF) + 2;
  harness_plant16(BACKDROP_COLOUR, 0x8000);
  mark_dac(0);
  add(colours, 250, 10);    // cut to 250-255
  add(colours, 0x100, 4);   // skipped
  add(colours, 0x1F0, 20);  // skipped
  add(colours, 5, 0);       // skipped
  add(colours, 20, 2);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg = 250; reg <= 255; ++reg) EXPECT_EQ(dac(reg)[2], 63) << reg;
  for (uint32_t reg : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 19u, 22u}) EXPECT_EQ(dac(reg)[0], 0) << reg;
  EXPECT_EQ(dac(20)[0], 63);
  EXPECT_EQ(dac(21)[1], 63);
  EXPECT_TRUE(queued().empty());

  // Register 255 itself is still written; a range one past it loses only
  // its last colour; a count near 10000h is cut like any other.
  mark_dac(0);
  add(colours, 255, 1);
  call(VBLANK_COLOUR_SERVICE);
  EXPECT_EQ(dac(255)[0], 63);
  mark_dac(0);
  add(colours, 250, 7);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg = 250; reg <= 255; ++reg) EXPECT_EQ(dac(reg)[1], 63) << reg;
  EXPECT_EQ(dac(0)[1], 0);
  mark_dac(0);
  add(colours, 0x90, 0xFF80);
  call(VBLANK_COLOUR_SERVICE);
  for (uint32_t reg : {0x90u, 0xA3u}) EXPECT_EQ(dac(reg)[0], 63) << reg;
  for (uint32_t reg : {0x00u, 0x8Fu}) EXPECT_EQ(dac(reg)[0], 0) << reg;
}

}  // namespace
}  // namespace engine
