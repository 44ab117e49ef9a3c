// Run-time library heap (unit 41): allocation and freeing inside a segment
// against a host model of the same rules, segment linking, growth through the
// break, DPMI and DOS areas, and the release of free segments.
#include "tests/translated/rtl_fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace rtl;

namespace {

constexpr uint32_t ALLOC_IN_SEGMENT = 0x0043552Cu;
constexpr uint32_t FREE_IN_SEGMENT = 0x004355D4u;
constexpr uint32_t RELEASE_FREE_SEGMENTS = 0x00435730u;
constexpr uint32_t LINK_SEGMENT = 0x0043588Bu;
constexpr uint32_t UNLINK_SEGMENT = 0x004356DFu;
constexpr uint32_t REQUEST_BLOCK = 0x0043594Fu;
constexpr uint32_t GROW = 0x00435AD0u;

constexpr uint32_t FIRST_SEGMENT = 0x005446BCu;
constexpr uint32_t MALLOC_ROVER = 0x005446C0u;
constexpr uint32_t FREE_LAST = 0x0055A8A4u;
constexpr uint32_t BREAK = 0x005453B0u;
constexpr uint32_t KIND = 0x005453DEu;
constexpr uint32_t SUBTYPE = 0x005453DFu;
constexpr uint32_t BREAK_IS_FIXED = 0x005453E0u;
constexpr uint32_t MAY_GROW = 0x0054553Cu;
constexpr uint32_t SMALLEST_GROWTH = 0x00545540u;
constexpr uint32_t DOS_RESERVE = 0x0055AD28u;

constexpr uint32_t G = 0x00600000u;

uint32_t rounded(uint32_t size) { return std::max<uint32_t>((size + 11) & ~7u, 16); }

class RtlHeap : public RtlTest {
 protected:
  static uint32_t alloc(uint32_t segment, uint32_t size) {
    harness_set_reg(EAX, size);
    harness_set_reg(EDX, DATA_SELECTOR);
    harness_set_reg(EBX, segment);
    call(ALLOC_IN_SEGMENT);
    return harness_reg(EAX);
  }
  static void free_block(uint32_t segment, uint32_t pointer) {
    harness_set_reg(EAX, pointer);
    harness_set_reg(EDX, DATA_SELECTOR);
    harness_set_reg(EBX, segment);
    call(FREE_IN_SEGMENT);
  }
  // A linked segment holding one free block, as the heap's growth leaves it.
  static void make_segment(uint32_t segment, uint32_t length) {
    for (uint32_t a = segment + 4; a < segment + 0x2C; a += 4) harness_plant32(a, 0x5A5A5A5Au);  // as the host hands it
    harness_plant32(segment, length);
    harness_set_reg(EAX, segment);
    call(LINK_SEGMENT);
    ASSERT_EQ(harness_reg(EAX), segment + 0x2C);
    // The header starts empty: no blocks, the free list and the rover at the sentinel.
    for (uint32_t field : {0x10u, 0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem_read32(segment + field), 0u) << field;
    for (uint32_t field : {0x0Cu, 0x24u, 0x28u}) EXPECT_EQ(mem_read32(segment + field), segment + 0x20) << field;
    harness_plant32(segment + 0x2C, mem_read32(segment + 0x2C) | 1);
    harness_plant32(segment + 0x18, 1);
    harness_plant32(segment + 0x14, 0xFFFFFFFFu);
    free_block(segment, segment + 0x30);
  }
  // rtl_free for the growth paths: continues in the segment's own free.
  // rtl_free up to its call of the segment routine: the stand-in hands the
  // block (EAX), the data selector (EDX) and the segment (EBX) on to it and
  // returns from there, without putting back the EDX and EBX that rtl_free
  // keeps (the growth paths read neither after the call).
  static void stub_free_through_segment() {
    StubContract handing_on = harness_routine_contract(FREE);
    handing_on.keeps &= static_cast<uint8_t>(~stub_regs({EDX, EBX}));
    handing_on.returns |= stub_regs({EAX, EDX, EBX});
    harness_stub(FREE, [] {
      uint32_t s = mem_read32(FIRST_SEGMENT);
      while (s && !(g_cpu.regs[EAX] > s && g_cpu.regs[EAX] < s + mem_read32(s))) s = mem_read32(s + 8);
      ASSERT_NE(s, 0u);
      g_cpu.regs[EDX] = DATA_SELECTOR;
      g_cpu.regs[EBX] = s;
      guest_push32(FREE_IN_SEGMENT);  // the harness "returns" into it
    }, handing_on);
  }

  struct Walk {
    std::vector<std::pair<uint32_t, uint32_t>> free_blocks;  // address, size
    std::vector<std::pair<uint32_t, uint32_t>> used_blocks;
  };
  // Checks the segment's structure; returns its blocks.
  static Walk check_segment(uint32_t segment) {
    Walk w;
    const uint32_t length = mem_read32(segment);
    uint32_t at = segment + 0x2C;
    bool previous_free = false;
    for (int guard = 0; at < segment + length && guard < 100000; ++guard) {
      const uint32_t word = mem_read32(at);
      const uint32_t size = word & ~1u;
      EXPECT_GE(size, 16u) << std::hex << at;
      if (size < 16) break;
      EXPECT_EQ(size % 4, 0u);
      const bool is_free = !(word & 1);
      EXPECT_FALSE(is_free && previous_free) << "two free neighbours at " << std::hex << at;
      (is_free ? w.free_blocks : w.used_blocks).push_back({at, size});
      previous_free = is_free;
      at += size;
    }
    EXPECT_EQ(at, segment + length) << "blocks do not fill the segment";
    EXPECT_EQ(mem_read32(segment + length), 0xFFFFFFFFu) << "end marker";
    // The free list: ascending, doubly linked through the sentinel.
    std::vector<std::pair<uint32_t, uint32_t>> listed;
    uint32_t node = mem_read32(segment + 0x28);
    uint32_t previous = segment + 0x20;
    for (int guard = 0; node != segment + 0x20 && guard < 100000; ++guard) {
      EXPECT_EQ(mem_read32(node + 4), previous);
      listed.push_back({node, mem_read32(node)});
      previous = node;
      node = mem_read32(node + 8);
    }
    EXPECT_EQ(mem_read32(segment + 0x24), previous);
    EXPECT_EQ(listed, w.free_blocks);
    EXPECT_EQ(mem_read32(segment + 0x1C), w.free_blocks.size());
    EXPECT_EQ(mem_read32(segment + 0x18), w.used_blocks.size());
    // Bounds: the largest size in the segment and in front of the rover.
    const uint32_t rover = mem_read32(segment + 0x0C);
    for (const auto& [address, size] : w.free_blocks) {
      EXPECT_LE(size, mem_read32(segment + 0x14));
      if (address < rover) {
        EXPECT_LE(size, mem_read32(segment + 0x10));
      }
    }
    EXPECT_TRUE(rover == segment + 0x20 ||
                std::count_if(w.free_blocks.begin(), w.free_blocks.end(),
                              [rover](const auto& b) { return b.first == rover; }) == 1)
        << "rover on no free block";
    return w;
  }
};

TEST_F(RtlHeap, SizesAreRoundedToWholeEightsOfAtLeastSixteen) {
  make_segment(G, 0x2C + 1024);
  for (uint32_t size : {1u, 4u, 5u, 12u, 13u, 20u, 21u, 100u}) {
    const uint32_t p = alloc(G, size);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(mem_read32(p - 4), rounded(size) | 1) << size;
  }
  EXPECT_EQ(rounded(1), 16u);
  EXPECT_EQ(rounded(13), 24u);
  EXPECT_EQ(alloc(G, 0), 0u);
  EXPECT_EQ(alloc(G, 0xFFFFFFF6u), 0u) << "size + 11 carries out";
  EXPECT_EQ(alloc(G, 0xFFFFFFFFu), 0u) << "size + 11 carries out";
  EXPECT_EQ(alloc(G, 0x90000000u), 0u) << "no block is that large";
  check_segment(G);
}

TEST_F(RtlHeap, SplitOrTakeWhole) {
  make_segment(G, 0x2C + 40);
  const uint32_t p = alloc(G, 20);  // 24 of 40: a free rest of 16
  EXPECT_EQ(p, G + 0x30);
  EXPECT_EQ(mem_read32(G + 0x2C), 24u | 1);
  Walk w = check_segment(G);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0], std::make_pair(G + 0x2C + 24, 16u));
  EXPECT_EQ(mem_read32(G + 0x0C), G + 0x2C + 24) << "rover on the rest";

  constexpr uint32_t G2 = G + 0x1000;
  make_segment(G2, 0x2C + 40);
  EXPECT_EQ(alloc(G2, 28), G2 + 0x30);  // 32 of 40: a rest of 8 is no block
  EXPECT_EQ(mem_read32(G2 + 0x2C), 40u | 1);
  w = check_segment(G2);
  EXPECT_TRUE(w.free_blocks.empty());
  EXPECT_EQ(mem_read32(G2 + 0x0C), G2 + 0x20) << "rover back on the sentinel";

  // Taken whole with its neighbours in the free list on either side of a
  // 64 KiB boundary: the links pass over it in full.
  constexpr uint32_t G3 = 0x0068FFB0u;  // the third block starts at 0069000Ch
  make_segment(G3, 0x2C + 4 * 24 + 64);
  uint32_t q[4];
  for (uint32_t& x : q) x = alloc(G3, 16);
  free_block(G3, q[0]);
  free_block(G3, q[2]);
  EXPECT_EQ(alloc(G3, 16), q[0]);
  EXPECT_EQ(alloc(G3, 16), q[2]);
  w = check_segment(G3);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0], std::make_pair(G3 + 0x2C + 4 * 24, 64u));
}

// Linking puts a segment between the ones below and above it and starts it
// empty, whatever its header held; unlinking takes it out of the list and
// off the malloc rover, the free cache and the list head.
TEST_F(RtlHeap, SegmentsLinkInAddressOrderAndUnlinkFromEveryPointer) {
  // Lengths and addresses past 64 KiB: every word of them counts.
  constexpr uint32_t G1 = G, G2 = G + 0x20000, G3 = G + 0x40000, LENGTH = 0x2C + 0x10008;
  // A missing neighbour (0) is not written through.
  harness_plant32(4, 0x44444444u);
  harness_plant32(8, 0x88888888u);
  for (const uint32_t g : {G3, G1, G2}) {
    for (uint32_t k = 4; k <= 0x2C; k += 4) harness_plant32(g + k, 0xA5A5A5A5u);
    harness_plant32(g, LENGTH);
    harness_set_reg(EAX, g);
    plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
    call(LINK_SEGMENT);
    expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
    EXPECT_EQ(harness_reg(EAX), g + 0x2C);
  }
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G1);
  const uint32_t links[3][2] = {{0, G2}, {G1, G3}, {G2, 0}};  // previous, next
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t g = G + 0x20000 * i;
    EXPECT_EQ(mem_read32(g + 4), links[i][0]) << i;
    EXPECT_EQ(mem_read32(g + 8), links[i][1]) << i;
    for (const uint32_t zeroed : {0x10u, 0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem_read32(g + zeroed), 0u) << i << " " << zeroed;
    for (const uint32_t at_sentinel : {0x0Cu, 0x24u, 0x28u}) EXPECT_EQ(mem_read32(g + at_sentinel), g + 0x20) << i;
    EXPECT_EQ(mem_read32(g + 0x14), 0xA5A5A5A5u) << "largest size is not the link's to set";
    EXPECT_EQ(mem_read32(g + 0x2C), 0x10008u);
    EXPECT_EQ(mem_read32(g + LENGTH), 0xFFFFFFFFu);
  }
  const auto unlink = [](uint32_t g) {
    harness_set_reg(EAX, g);
    plant_kept({{ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    call(UNLINK_SEGMENT);
    expect_kept({{ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  };
  // The middle one, under the rover and the cache.
  harness_plant32(MALLOC_ROVER, G2);
  harness_plant32(FREE_LAST, G2);
  unlink(G2);
  EXPECT_EQ(mem_read32(MALLOC_ROVER), G3);
  EXPECT_EQ(mem_read32(FREE_LAST), 0u);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G1);
  EXPECT_EQ(mem_read32(G1 + 8), G3);
  EXPECT_EQ(mem_read32(G3 + 4), G1);
  // The head, with the rover and the cache elsewhere.
  harness_plant32(MALLOC_ROVER, G3);
  harness_plant32(FREE_LAST, G3);
  unlink(G1);
  EXPECT_EQ(mem_read32(MALLOC_ROVER), G3);
  EXPECT_EQ(mem_read32(FREE_LAST), G3);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G3);
  EXPECT_EQ(mem_read32(G3 + 4), 0u);
  // The last one, with no neighbour on either side.
  unlink(G3);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), 0u);
  EXPECT_EQ(mem_read32(MALLOC_ROVER), 0u);
  EXPECT_EQ(mem_read32(FREE_LAST), 0u);
  EXPECT_EQ(mem_read32(4), 0x44444444u);
  EXPECT_EQ(mem_read32(8), 0x88888888u);
  // Linked again: the head goes while the rover and the cache are on the last
  // segment, not the head's next: both stay.
  for (const uint32_t g : {G1, G2, G3}) {
    for (uint32_t k = 4; k <= 0x2C; k += 4) harness_plant32(g + k, 0xA5A5A5A5u);
    harness_plant32(g, LENGTH);
    harness_set_reg(EAX, g);
    call(LINK_SEGMENT);
  }
  harness_plant32(MALLOC_ROVER, G3);
  harness_plant32(FREE_LAST, G3);
  unlink(G1);
  EXPECT_EQ(mem_read32(MALLOC_ROVER), G3);
  EXPECT_EQ(mem_read32(FREE_LAST), G3);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G2);
}

// A search that passes a free block on its way to a fitting one past it
// records that block's size as the bound in front of the rover: a later
// request of that size starts at the first free block and gets it.
TEST_F(RtlHeap, TheBoundInFrontOfTheRoverLeadsASmallRequestBack) {
  // With blocks past 64 KiB as well: every word of the bound counts.
  for (const uint32_t large : {0u, 0x10000u}) {
    SCOPED_TRACE(large);
    SetUp();
    make_segment(G, 0x2C + 32 + 16 + 80 + 16 + 2 * large);
    const uint32_t a = alloc(G, 28 + large), spacer = alloc(G, 4), c = alloc(G, 76 + large), last = alloc(G, 4);
    ASSERT_TRUE(a && spacer && c && last);
    free_block(G, a);
    free_block(G, c);
    EXPECT_EQ(alloc(G, 48 + large), c);  // 56 of 80: passes the 32 in front
    EXPECT_EQ(mem_read32(G + 0x0C), c - 4 + 56 + large) << "rover on the rest";
    EXPECT_EQ(mem_read32(G + 0x10), 32u + large);
    check_segment(G);
    EXPECT_EQ(alloc(G, 28 + large), a);
    EXPECT_EQ(mem_read32(G + 0x10), 0u) << "found at the first free block: no size passed";
    check_segment(G);
  }
  // A block freed in front of the rover raises the bound to its size and
  // leaves a larger bound alone, past 64 KiB too (the walk checks the bound).
  for (const bool freed_is_large : {false, true}) {
    SCOPED_TRACE(freed_is_large);
    SetUp();
    const uint32_t front = freed_is_large ? 0x20 : 0x10020, freed = freed_is_large ? 0x10030 : 0x30;
    make_segment(G, 0x2C + front + 16 + freed + 16 + 0x30100 + 16);
    const uint32_t a = alloc(G, front - 4), s1 = alloc(G, 4), b = alloc(G, freed - 4), s2 = alloc(G, 4),
                   c = alloc(G, 0x30100 - 4), last = alloc(G, 4);
    ASSERT_TRUE(a && s1 && b && s2 && c && last);
    free_block(G, a);
    free_block(G, c);
    EXPECT_EQ(alloc(G, 0x20000), c);  // passes a; the rover on the rest of c
    free_block(G, b);
    EXPECT_EQ(mem_read32(G + 0x10), std::max(front, freed));
    check_segment(G);
    // A larger request starts at the rover and keeps the bound.
    EXPECT_EQ(alloc(G, 0x10040), c + 0x20008);
    EXPECT_EQ(mem_read32(G + 0x10), std::max(front, freed));
    check_segment(G);
  }
}

TEST_F(RtlHeap, FreeingJoinsNeighboursInEitherOrder) {
  // Blocks of 24 bytes, and of 64 KiB more: every word of a size counts.
  for (const uint32_t large : {0u, 0x10000u}) {
    const uint32_t block = 24 + large;
    for (int order = 0; order < 4; ++order) {
      SCOPED_TRACE(large);
      SetUp();
      make_segment(G, 0x2C + 4 * block + 160);
      uint32_t p[4];
      for (uint32_t& x : p) x = alloc(G, 16 + large);  // a free tail behind
      plant_kept({{ESI, 0x51}, {EDI, 0xD1}, {ECX, 0xC1}});
      if (order == 0) {
        free_block(G, p[0]);
        free_block(G, p[1]);
      } else if (order == 1) {
        free_block(G, p[1]);
        free_block(G, p[0]);
      } else if (order == 2) {
        free_block(G, p[0]);
        free_block(G, p[2]);
        EXPECT_EQ(mem_read32(G + 0x1C), 3u);
        free_block(G, p[1]);
      } else {
        // Each block from the back takes over the free one behind it, the rover
        // with it; the last one joins the first block too.
        free_block(G, p[0]);
        free_block(G, p[3]);
        free_block(G, p[2]);
        free_block(G, p[1]);
      }
      expect_kept({{ESI, 0x51}, {EDI, 0xD1}, {ECX, 0xC1}});
      EXPECT_EQ(harness_reg(EBX), G);
      const Walk w = check_segment(G);
      ASSERT_EQ(w.free_blocks.size(), order == 3 ? 1u : 2u) << order;
      const uint32_t joined[] = {2 * block, 2 * block, 3 * block, 4 * block + 160};
      EXPECT_EQ(w.free_blocks[0], std::make_pair(G + 0x2C, joined[order])) << order;
      if (order == 3) {
        EXPECT_EQ(mem_read32(G + 0x0C), G + 0x2C) << "the rover on the joined block";
      }
    }
  }
}

TEST_F(RtlHeap, FreeingTwiceOrZeroChangesNothing) {
  make_segment(G, 0x2C + 256);
  const uint32_t p = alloc(G, 16);
  alloc(G, 16);
  free_block(G, p);
  std::vector<uint8_t> before(0x2C + 260);
  for (uint32_t i = 0; i < before.size(); ++i) before[i] = mem_read8(G + i);
  // Pointer 0 returns at once: the dword in front of it (the last of guest
  // memory), which reads as a block in use, is left alone.
  harness_plant32(0x03FFFFFCu, 0x11);
  free_block(G, p);
  free_block(G, 0);
  for (uint32_t i = 0; i < before.size(); ++i) ASSERT_EQ(mem_read8(G + i), before[i]) << i;
  EXPECT_EQ(mem_read32(0x03FFFFFCu), 0x11u);
}

TEST_F(RtlHeap, AFailedSearchLeavesTheExactLargestSize) {
  make_segment(G, 0x2C + 128);
  alloc(G, 16);
  const uint32_t b = alloc(G, 16);
  alloc(G, 16);
  free_block(G, b);  // free: 24 and the tail of 56
  EXPECT_EQ(mem_read32(G + 0x14), 0xFFFFFFFFu);
  EXPECT_EQ(alloc(G, 100), 0u);
  EXPECT_EQ(mem_read32(G + 0x14), 56u);
  EXPECT_EQ(alloc(G, 60), 0u);
  EXPECT_NE(alloc(G, 50), 0u);
  check_segment(G);
}

// The recorded largest size and the bound in front of the rover are whole
// dwords: a bound of 16 MiB, or one whose low byte is 0 beside a count of 0
// blocks in use, still lets a request that fits find its block.
TEST_F(RtlHeap, ExactBoundsOfEveryMagnitudeLetAFittingRequestThrough) {
  // All free, a failed search records the exact 200; 100 still fits.
  make_segment(G, 0x2C + 200);
  EXPECT_EQ(alloc(G, 1000), 0u);
  ASSERT_EQ(mem_read32(G + 0x14), 200u);
  ASSERT_EQ(mem_read32(G + 0x18), 0u);
  EXPECT_EQ(alloc(G, 100), G + 0x30);
  check_segment(G);
  // A free block of 16 MiB in front of the rover, a small one at the rover.
  SetUp();
  constexpr uint32_t BIG = 0x01000000u;
  make_segment(G, 0x2C + BIG + 16 + 0x200);
  const uint32_t x = alloc(G, BIG - 4);
  ASSERT_EQ(x, G + 0x30);
  ASSERT_NE(alloc(G, 12), 0u);
  free_block(G, x);
  ASSERT_EQ(mem_read32(G + 0x10), BIG);
  EXPECT_EQ(alloc(G, 2 * BIG), 0u);
  ASSERT_EQ(mem_read32(G + 0x14), BIG);
  EXPECT_EQ(alloc(G, BIG - 4), x) << "the first fit, taken whole";
  check_segment(G);
}

// In front of the rover, the first fit: a bound whose low byte is 0 beside a
// largest size with a low byte of 0 still sends the search to the first block.
TEST_F(RtlHeap, ABoundInFrontOfTheRoverSendsTheSearchToTheFirstFit) {
  make_segment(G, 0x2C + 0x100 + 16 + 0x200);
  const uint32_t x = alloc(G, 0xFC);
  ASSERT_NE(alloc(G, 12), 0u);
  free_block(G, x);
  ASSERT_EQ(mem_read32(G + 0x10), 0x100u);
  EXPECT_EQ(alloc(G, 0x1000), 0u);
  ASSERT_EQ(mem_read32(G + 0x14), 0x200u);
  EXPECT_EQ(alloc(G, 0xFC), x);
  check_segment(G);
}

TEST_F(RtlHeap, RandomSequenceKeepsEveryByteAccountedFor) {
  // The second segment lies across 64 KiB boundaries and holds blocks larger
  // than 64 KiB: every word of a link and of a size counts. The third lies
  // across 16 MiB: every byte of an address counts.
  struct Layout {
    uint32_t segment, length, large;
  } layouts[] = {{G, 0x2C + 6000, 700}, {0x0068F800u, 0x2C + 0x30000, 0x14000}, {0x00FFF800u, 0x2C + 0x30000, 0x14000}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.segment);
    SetUp();
    const uint32_t segment = layout.segment;
    make_segment(segment, layout.length);
    std::mt19937 random(12345);
    std::map<uint32_t, std::pair<uint32_t, uint8_t>> live;  // pointer -> size, fill byte
    uint8_t fill = 1;
    for (int step = 0; step < 600; ++step) {
      const bool allocate = live.empty() || random() % 100 < 55;
      if (allocate) {
        const uint32_t size = 1 + random() % (random() % 4 == 0 ? layout.large : 90);
        const Walk before = check_segment(segment);
        const bool fits = std::any_of(before.free_blocks.begin(), before.free_blocks.end(),
                                      [size](const auto& b) { return b.second >= rounded(size); });
        const uint32_t p = alloc(segment, size);
        ASSERT_EQ(p != 0, fits) << "step " << step << " size " << size;
        if (!p) continue;
        ASSERT_GE(mem_read32(p - 4) & ~1u, rounded(size));
        ASSERT_LT(mem_read32(p - 4) & ~1u, rounded(size) + 16);
        for (uint32_t i = 0; i < size; ++i) mem_write8(p + i, fill);
        live[p] = {size, fill};
        fill = static_cast<uint8_t>(fill % 250 + 1);
      } else {
        auto it = live.begin();
        std::advance(it, random() % live.size());
        free_block(segment, it->first);
        live.erase(it);
      }
      const Walk w = check_segment(segment);
      ASSERT_EQ(w.used_blocks.size(), live.size()) << "step " << step;
      for (const auto& [p, entry] : live) {
        ASSERT_TRUE(std::count_if(w.used_blocks.begin(), w.used_blocks.end(),
                                  [p = p](const auto& b) { return b.first + 4 == p; }) == 1);
        bool intact = true;
        for (uint32_t i = 0; i < entry.first; ++i) intact = intact && mem_read8(p + i) == entry.second;
        ASSERT_TRUE(intact) << "overlap at " << std::hex << p;
      }
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(RtlHeap, SearchWithAFreeCountOfAllOnesTrapsAtItsDivision) {
  make_segment(G, 0x2C + 512);
  uint32_t p[6];
  for (uint32_t& x : p) x = alloc(G, 16);
  free_block(G, p[0]);
  free_block(G, p[4]);
  // Freeing p[2] needs the search: the rover (the tail) has p[4] in front.
  harness_plant32(G + 0x1C, 0xFFFFFFFFu);
  EXPECT_EXIT(free_block(G, p[2]), testing::ExitedWithCode(1), "trap at 00435645: div0");
}

// The free-block count is a whole dword: a count that crosses a multiple of
// 65536 on a link, a join or a take goes on in full. A count cut to its low
// word would later fall to all ones and trap in the search's division.
TEST_F(RtlHeap, TheFreeCountCarriesAcrossSixtyFourThousand) {
  make_segment(G, 0x2C + 64);
  const uint32_t p0 = alloc(G, 12), p1 = alloc(G, 12);  // 16 + 16, a free rest of 32
  ASSERT_EQ(p0, G + 0x30);
  ASSERT_EQ(p1, G + 0x40);
  // p0 has a block in use behind it: it is linked in as a free block of its own.
  harness_plant32(G + 0x1C, 0x0001FFFFu);
  free_block(G, p0);
  EXPECT_EQ(mem_read32(G + 0x1C), 0x00020000u) << "link";
  // p1 takes over the free rest behind it and joins p0 in front: one fewer.
  harness_plant32(G + 0x1C, 0x00020000u);
  free_block(G, p1);
  EXPECT_EQ(mem_read32(G + 0x1C), 0x0001FFFFu) << "join";
  EXPECT_EQ(mem_read32(G + 0x2C), 64u);
  // 56 of 64 leaves a rest of 8, no block: the free block is taken whole.
  harness_plant32(G + 0x1C, 0x00020000u);
  EXPECT_EQ(alloc(G, 52), p0);
  EXPECT_EQ(mem_read32(G + 0x1C), 0x0001FFFFu) << "take";
  // The count of blocks in use carries the same way.
  harness_plant32(G + 0x18, 0x00020000u);
  free_block(G, p0);
  EXPECT_EQ(mem_read32(G + 0x18), 0x0001FFFFu) << "free";
  harness_plant32(G + 0x18, 0x0001FFFFu);
  EXPECT_EQ(alloc(G, 12), p0);
  EXPECT_EQ(mem_read32(G + 0x18), 0x00020000u) << "allocate";
}

// A block below the rover, whose neighbour in use keeps it apart, goes in
// front of the first free block when it lies below it. The segment sits low
// and its first block is larger than its own address: no size word can pass
// for the first free block.
TEST_F(RtlHeap, ABlockBelowTheFirstFreeOneGoesInFrontOfIt) {
  constexpr uint32_t LOW = 0x00010000u, BIG = 0x10040u;
  make_segment(LOW, 0x2C + BIG + 16 + 32 + 16 + 32);
  const uint32_t b = alloc(LOW, BIG - 4), u1 = alloc(LOW, 12), f1 = alloc(LOW, 28), u2 = alloc(LOW, 12);
  ASSERT_TRUE(b && u1 && f1 && u2);
  free_block(LOW, f1);  // the rover stays on the free rest, f1 in front of it
  ASSERT_EQ(mem_read32(LOW + 0x0C), u2 - 4 + 16);
  free_block(LOW, b);
  EXPECT_EQ(mem_read32(LOW + 0x28), b - 4) << "first free block";
  EXPECT_EQ(mem_read32(b - 4 + 8), f1 - 4) << "next of the freed block";
  const Walk w = check_segment(LOW);
  EXPECT_EQ(w.free_blocks.size(), 3u);
}

// A block below the rover whose rover has a free block in front of it above
// the block: the search finds its place in front of that one. The segment
// sits so that the sentinel behind the rover has a low byte of 0.
TEST_F(RtlHeap, ABlockBelowTheFreeBlockInFrontOfTheRoverGoesBeforeIt) {
  constexpr uint32_t LOW_SENTINEL = 0x005FFFE0u;
  make_segment(LOW_SENTINEL, 0x2C + 4 * 24 + 64);
  ASSERT_EQ((LOW_SENTINEL + 0x20) & 0xFFu, 0u);
  uint32_t p[4];
  for (uint32_t& x : p) x = alloc(LOW_SENTINEL, 16);
  free_block(LOW_SENTINEL, p[2]);
  free_block(LOW_SENTINEL, p[0]);
  const Walk w = check_segment(LOW_SENTINEL);
  ASSERT_EQ(w.free_blocks.size(), 3u);
  EXPECT_EQ(w.free_blocks[0].first, p[0] - 4);
  EXPECT_EQ(mem_read32(LOW_SENTINEL + 0x28), p[0] - 4) << "first free block";
}

TEST_F(RtlHeap, SearchFindsTheInsertionPointWithAndWithoutABudget) {
  // Many blocks in use and few free: the physical scan; the reverse: the list walk.
  for (int many_free = 0; many_free < 2; ++many_free) {
    SetUp();
    make_segment(G, 0x2C + 24 * 40 + 64);
    std::vector<uint32_t> p;
    for (int i = 0; i < 40; ++i) p.push_back(alloc(G, 16));
    if (many_free) {
      for (int i = 0; i < 40; i += 2)
        if (i != 20) free_block(G, p[i]);
      free_block(G, p[39]);
    } else {
      free_block(G, p[0]);
      free_block(G, p[30]);
    }
    // Free one block whose insertion point needs the search.
    free_block(G, p[many_free ? 21 : 10]);
    check_segment(G);
  }
}

TEST_F(RtlHeap, GrowthExtendsTheLastSegmentOrLinksANewOne) {
  harness_plant8(KIND, 3);
  harness_plant8(BREAK_IS_FIXED, 1);
  harness_plant32(MAY_GROW, 0x00010000u);  // not 0, with a low word of 0: the heap may grow
  harness_plant32(SMALLEST_GROWTH, 0);
  stub_free_through_segment();
  std::vector<uint32_t> requests;
  harness_stub(SET_BREAK, [&requests] {
    requests.push_back(g_cpu.regs[EAX]);
    const uint32_t old = mem_read32(BREAK);
    mem_write32(BREAK, g_cpu.regs[EAX]);
    g_cpu.regs[EAX] = old;
  });
  make_segment(G, 0x2C + 40);
  ASSERT_NE(alloc(G, 36), 0u);  // the segment is full
  harness_plant32(BREAK, G + 0x2C + 40 + 4);
  harness_set_reg(EAX, 100);
  plant_kept({{EBX, 0xB1}});
  harness_set_reg(EBP, 0xB9);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  expect_kept({{EBX, 0xB1}});
  EXPECT_EQ(harness_reg(EBP), 0xB9u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], G + 0x2C + 44 + 4096) << "100 bytes ask for one page";
  EXPECT_EQ(mem_read32(G), 0x2C + 40 + 4096u);
  Walk w = check_segment(G);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0], std::make_pair(G + 0x2C + 40, 4096u));
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G);
  EXPECT_EQ(mem_read32(G + 8), 0u) << "no second segment";

  // A break away from the segment's end: a segment of its own, linked after.
  constexpr uint32_t far_break = G + 0x10000;
  harness_plant32(BREAK, far_break);
  harness_set_reg(EAX, 5000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], far_break + 0x2000);
  EXPECT_EQ(mem_read32(G + 8), far_break);
  EXPECT_EQ(mem_read32(far_break + 4), G);
  EXPECT_EQ(mem_read32(far_break), 0x2000u - 4);
  w = check_segment(far_break);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0].second, 0x2000u - 4 - 0x2C);

  // A heap that may not grow, and a refusing break.
  harness_plant32(MAY_GROW, 0);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  harness_plant32(MAY_GROW, 1);
  const uint32_t grown_break = mem_read32(BREAK);
  harness_plant32(BREAK, 0xFFFFFFFEu);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(requests.size(), 2u) << "a break that may not move is not asked to";
  harness_plant32(BREAK, grown_break);
  harness_stub(SET_BREAK, [&requests] {
    requests.push_back(g_cpu.regs[EAX]);
    g_cpu.regs[EAX] = 0xFFFFFFFFu;
  });
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  // A new break past the top of the address space is asked for as FFFFFFFEh.
  harness_plant32(BREAK, 0xFFFFF000u);
  harness_set_reg(EAX, 0x2000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[2], far_break + 0x2000 + 0x1000) << "100 bytes from the break the last growth left";
  EXPECT_EQ(requests[3], 0xFFFFFFFEu);
  // Kinds 2-8 with the break not fixed first take the break from the data
  // segment's limit (with no segment yet, nothing else has refreshed it).
  const uint32_t first_segment = mem_read32(FIRST_SEGMENT);
  harness_plant32(FIRST_SEGMENT, 0);
  harness_plant8(BREAK_IS_FIXED, 0);
  harness_plant8(BREAK_IS_FIXED + 1, 0x5A);  // the byte after it
  harness_plant8(SUBTYPE, 1);
  for (const uint8_t kind : {0, 1, 2, 8, 10}) {
    harness_plant8(KIND, kind);
    harness_plant32(BREAK, 0x00123000u);
    harness_set_reg(EAX, 100);
    call(GROW);
    EXPECT_EQ(harness_reg(EAX), 0u);
    const uint32_t from = kind >= 2 && kind <= 8 ? segment_limit(DATA_SELECTOR) + 1 : 0x00123000u;
    EXPECT_EQ(requests.back(), from + 0x1000) << int(kind);
  }
  harness_plant32(FIRST_SEGMENT, first_segment);
  harness_plant8(KIND, 3);
  harness_plant8(SUBTYPE, 0);
  harness_plant8(BREAK_IS_FIXED, 1);
  requests.resize(4);

  // A break behind the second segment's end: the walk passes the first
  // segment (the break is not below its next) and extends the second.
  harness_stub(SET_BREAK, [&requests] {
    requests.push_back(g_cpu.regs[EAX]);
    const uint32_t old = mem_read32(BREAK);
    mem_write32(BREAK, g_cpu.regs[EAX]);
    g_cpu.regs[EAX] = old;
  });
  harness_plant32(BREAK, far_break + 0x2000);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[4], far_break + 0x3000);
  EXPECT_EQ(mem_read32(G), 0x2C + 40 + 4096u) << "the first segment is left alone";
  EXPECT_EQ(mem_read32(far_break), 0x3000u - 4);
  EXPECT_EQ(mem_read32(far_break + 8), 0u);
  w = check_segment(far_break);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  // The new block joined the free block in front of it.
  EXPECT_EQ(w.free_blocks[0], std::make_pair(far_break + 0x2C, 0x3000u - 4 - 0x2C));

  // Growth past 64 KiB: 12000h bytes ask for 13000h, extending the second
  // segment, whose length then passes 64 KiB; then a segment of its own.
  harness_set_reg(EAX, 0x12000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(requests.back(), far_break + 0x16000);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(requests.back(), far_break + 0x17000);
  EXPECT_EQ(mem_read32(far_break), 0x17000u - 4);
  w = check_segment(far_break);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0], std::make_pair(far_break + 0x2C, 0x17000u - 4 - 0x2C));
  constexpr uint32_t far2 = G + 0x40000;
  harness_plant32(BREAK, far2);
  harness_set_reg(EAX, 0x12000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(requests.back(), far2 + 0x13000);
  EXPECT_EQ(mem_read32(far2), 0x13000u - 4);
  w = check_segment(far2);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0].second, 0x13000u - 4 - 0x2C);
  // F000h bytes ask for exactly 64 KiB: a segment of its own, then extended.
  constexpr uint32_t far3 = G + 0x60000;
  harness_plant32(BREAK, far3);
  harness_set_reg(EAX, 0xF000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(requests.back(), far3 + 0x10000);
  EXPECT_EQ(mem_read32(far3), 0x10000u - 4);
  harness_set_reg(EAX, 0xF000);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(requests.back(), far3 + 0x20000);
  EXPECT_EQ(mem_read32(far3), 0x20000u - 4);
  w = check_segment(far3);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0].second, 0x20000u - 4 - 0x2C);
}

TEST_F(RtlHeap, GrowthRequestsCountTheFreeBlockAtTheBreak) {
  constexpr uint32_t TOP_FREE_SIZE = 0x004358FFu, ADJUST_GROWTH = 0x00435C1Cu, SLOT = 0x00500000u;
  harness_plant8(KIND, 3);
  harness_plant8(BREAK_IS_FIXED, 1);
  // No segment yet: no free block at the break, whatever the low memory holds
  // (here a dword at 24h that would read as one ending at the break).
  ASSERT_EQ(mem_read32(FIRST_SEGMENT), 0u);
  harness_plant32(0x24, 0x00500100u);
  harness_plant32(0x00500100u, 0x1000);
  harness_plant32(BREAK, 0x00500100u + 0x1000 + 4);
  call(TOP_FREE_SIZE);
  EXPECT_EQ(harness_reg(EAX), 0u) << "no segment";
  make_segment(G, 0x2C + 128);
  alloc(G, 60);  // 64 in use, a free block of 64 up to the end marker
  harness_plant32(BREAK, G + 0x2C + 128 + 4);
  plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  call(TOP_FREE_SIZE);
  EXPECT_EQ(harness_reg(EAX), 64u);
  expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  // A free block that ends short of the break does not count.
  harness_plant32(BREAK, G + 0x2C + 128 + 8);
  call(TOP_FREE_SIZE);
  EXPECT_EQ(harness_reg(EAX), 0u);
  harness_plant32(BREAK, G + 0x2C + 128 + 4);

  struct Case {
    uint32_t size, smallest, result, stored;
    uint8_t kind = 3, subtype = 0;
  };
  const Case cases[] = {
      {100, 0, 1, 0x1000},      // 104 - 64 + 3Ch, one page
      {100, 0x8001, 1, 0x8000}, // the smallest growth, bit 0 cleared
      {0x3000, 0, 1, 0x4000},   // 3008h - 64 + 3Ch rounds up to 4000h
      {0xFFFFFFF5u, 0, 0, 0xFFFFFFF5u},  // rounds to 0: nothing stored
      {0xFFFFFFF0u, 0, 0, 0xFFFFFFF4u},  // whole pages carry out
      // 1000h less the free block of 64 at the break, + 3Ch: one page; without the
      // free block 103Ch would take two.
      {0xFF8, 0, 1, 0x1000},
      {0xFF8, 0, 1, 0x1000, 1, 1},  // kind 1 with a subtype counts it too
      // Extenders that hand out areas: FC0h + 8 for the prefix + 3Ch = 1004h, two
      // pages; the free block is not counted (it would give FBCh, one page), and
      // without the 8 it would be FFCh, one page.
      {0xFBC, 0, 1, 0x2000, 1, 0},
      {0xFBC, 0, 1, 0x2000, 9, 0},
      {0xFBC, 0, 1, 0x1000, 3, 0},
      // FFFFFFE8h + 8 for the prefix is FFFFFFF0h: + 3Ch carries out, no growth.
      {0xFFFFFFE0u, 0, 0, 0xFFFFFFF0u, 1, 0},
      // FFCh rounds to 1000h: less the 64 at the break, + 3Ch is FFCh, one page.
      {0xFFC, 0, 1, 0x1000},
      // 2 GiB: 80000008h less 64 is below 2 GiB, + 3Ch above it; no carry.
      {0x80000000u, 0, 1, 0x80001000u},
  };
  for (const Case& c : cases) {
    harness_plant8(KIND, c.kind);
    harness_plant8(SUBTYPE, c.subtype);
    harness_plant32(SMALLEST_GROWTH, c.smallest);
    harness_plant32(SLOT, c.size);
    harness_set_reg(EAX, SLOT);
    plant_kept({{ESI, 0x51}});
    call(ADJUST_GROWTH);
    EXPECT_EQ(harness_reg(EAX), c.result) << std::hex << c.size << " kind " << int(c.kind);
    EXPECT_EQ(mem_read32(SLOT), c.stored) << std::hex << c.size << " kind " << int(c.kind);
    expect_kept({{ESI, 0x51}});
  }
  // Two free blocks: the size is the last one's, which ends at the break.
  ASSERT_NE(alloc(G, 20), 0u);  // 24 of the 64 at the end
  free_block(G, G + 0x30);       // the first 64 free again
  call(TOP_FREE_SIZE);
  EXPECT_EQ(harness_reg(EAX), 40u);
  // Kinds 2-8 with the break not fixed read it from the data segment's limit.
  harness_plant8(KIND, 3);
  harness_plant8(BREAK_IS_FIXED, 0);
  harness_plant8(BREAK_IS_FIXED + 1, 0x5A);  // the byte after it
  call(TOP_FREE_SIZE);
  EXPECT_EQ(mem_read32(BREAK), segment_limit(DATA_SELECTOR) + 1);
  // Only kinds 2 to 8 do.
  for (const uint8_t kind : {0, 1, 2, 8, 9, 10}) {
    harness_plant8(KIND, kind);
    harness_plant32(BREAK, 0x00123450u);
    call(TOP_FREE_SIZE);
    EXPECT_EQ(mem_read32(BREAK), kind >= 2 && kind <= 8 ? segment_limit(DATA_SELECTOR) + 1 : 0x00123450u) << int(kind);
  }
  harness_plant8(KIND, 3);
  // A free block past 64 KiB at the break.
  constexpr uint32_t G5 = 0x00680000u;
  make_segment(G5, 0x2C + 0x10040);
  harness_plant32(FIRST_SEGMENT, G5);
  harness_plant8(BREAK_IS_FIXED, 1);
  harness_plant32(BREAK, G5 + 0x2C + 0x10040 + 4);
  call(TOP_FREE_SIZE);
  EXPECT_EQ(harness_reg(EAX), 0x10040u);
}

// ---- Areas from the host --------------------------------------------------------

struct Int {
  uint32_t vector, ax, bx, cx, si, di;
  uint16_t es;
};

class RtlHostAreas : public RtlHeap {
 protected:
  std::vector<Int> seen;
  void record(uint32_t vector) {
    const uint32_t* r = g_cpu.regs;
    seen.push_back({vector, r[EAX] & 0xFFFF, r[EBX] & 0xFFFF, r[ECX] & 0xFFFF, r[ESI] & 0xFFFF, r[EDI] & 0xFFFF,
                    g_cpu.seg_sel[SEG_ES]});
  }
  void request(uint32_t size) {
    harness_set_reg(EAX, size);
    plant_kept(kKeptAll);
    call(REQUEST_BLOCK);
    expect_kept(kKeptAll);
  }
};

// DPMI 0501h is asked for the size in BX:CX (high and low word); the block
// starts with the handle (SI:DI) and carries 0 and the size less 8.
TEST_F(RtlHostAreas, DpmiBlockCarriesItsHandle) {
  struct Case {
    uint32_t size;
    uint16_t bx, cx;
  };
  const Case cases[] = {{0x3000, 0x0000, 0x3000}, {0x10000, 0x0001, 0x0000}, {0x00123456u, 0x0012, 0x3456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    seen.clear();
    mem_write32(0x00700000u, 0xEEEEEEEEu);
    mem_write32(0x00700004u, 0xEEEEEEEEu);
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      record(vector);
      // The address comes in BX:CX alone, whatever the upper halves hold.
      g_cpu.regs[EBX] = 0xABCD0071u;
      g_cpu.regs[ECX] = 0x12350000u;
      set_low16(ESI, 0x1234);
      set_low16(EDI, 0x5678);
      set_interrupt_carry(false);
    });
    mem_write32(0x00710000u, 0xEEEEEEEEu);
    mem_write32(0x00710004u, 0xEEEEEEEEu);
    request(c.size);
    EXPECT_EQ(harness_reg(EAX), 0x00710008u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].vector, 0x31u);
    EXPECT_EQ(seen[0].ax, 0x0501u);
    EXPECT_EQ(seen[0].bx, c.bx);
    EXPECT_EQ(seen[0].cx, c.cx);
    EXPECT_EQ(mem_read32(0x00710000u), 0x12345678u);
    EXPECT_EQ(mem_read32(0x00710004u), 0u);
    EXPECT_EQ(mem_read32(0x00710008u), c.size - 8);
  }
  // An odd address, with bit 16 of ECX set above CX.
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    g_cpu.regs[EBX] = 0x00000070u;
    g_cpu.regs[ECX] = 0x00010001u;
    set_interrupt_carry(false);
  });
  request(0x3000);
  EXPECT_EQ(harness_reg(EAX), 0x00700009u);
  EXPECT_EQ(mem_read32(0x00700009u), 0x3000u - 8);
  // A page with bit 15 of CX set: the low word counts whole.
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    g_cpu.regs[EBX] = 0x00000071u;
    g_cpu.regs[ECX] = 0x00008000u;
    set_interrupt_carry(false);
  });
  request(0x3000);
  EXPECT_EQ(harness_reg(EAX), 0x00718008u);
  EXPECT_EQ(mem_read32(0x00718008u), 0x3000u - 8);
  // A block at address 0 counts as none: DOS memory is asked for next.
  seen.clear();
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    g_cpu.regs[EBX] = 0;
    g_cpu.regs[ECX] = 0;
    set_interrupt_carry(vector == 0x21);
  });
  request(0x3000);
  EXPECT_EQ(harness_reg(EAX), 0u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].vector, 0x21u);
}

TEST_F(RtlHostAreas, DosMemoryAboveSixtyFourKilobytesIsNeverAsked) {
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    set_interrupt_carry(true);
  });
  struct Case {
    uint32_t reserve, size, reserve_after;
    bool dos_asked;
  };
  const Case cases[] = {
      {0x00200000u, 0x10001, 0xFFFFF, false},
      {0x00100000u, 0x10001, 0xFFFFF, false},  // 1 MiB itself is cut too
      {0x000FFFF0u, 0x10001, 0xFFFF0, false},
      {0x00100000u, 0x10000, 0xFFFFF, true},   // 64 KiB itself is asked for
      {0x80000000u, 0x10001, 0xFFFFF, false},  // the reserve compares unsigned
      {0x00100000u, 0x80001000u, 0xFFFFF, false},  // and so does the size
  };
  for (const Case& c : cases) {
    seen.clear();
    harness_plant32(DOS_RESERVE, c.reserve);
    request(c.size);
    EXPECT_EQ(harness_reg(EAX), 0u);
    EXPECT_EQ(mem_read32(DOS_RESERVE), c.reserve_after) << std::hex << c.reserve;
    ASSERT_EQ(seen.size(), c.dos_asked ? 2u : 1u) << std::hex << c.size;
    EXPECT_EQ(seen[0].vector, 0x31u);
    if (c.dos_asked) {
      EXPECT_EQ(seen[1].vector, 0x21u);
      EXPECT_EQ(seen[1].ax >> 8, 0x48u);
      EXPECT_EQ(seen[1].bx, 0xFFFFu) << "the reserve in paragraphs, bit 0 set";
    }
  }
}

TEST_F(RtlHostAreas, DosMemoryWithAReserveHeldDuringTheRequest) {
  harness_plant32(DOS_RESERVE, 0x1000);
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    const uint32_t ax = g_cpu.regs[EAX] & 0xFFFF;
    if (vector == 0x31 && ax == 0x0501) {
      set_interrupt_carry(true);
    } else if (vector == 0x21 && (ax >> 8) == 0x48) {
      set_low16(EAX, (g_cpu.regs[EBX] & 0xFFFF) == 0x101 ? 0x0100 : 0x0201);
      set_interrupt_carry(false);
    } else if (vector == 0x21 && (ax >> 8) == 0x49) {
      set_interrupt_carry(false);
    } else if (vector == 0x31 && ax == 0x0006) {
      set_low16(ECX, 0x0009);
      set_low16(EDX, 0x0000);
      set_interrupt_carry(false);
    }
  });
  const uint16_t es = g_cpu.seg_sel[SEG_ES];
  request(0x8000);
  EXPECT_EQ(harness_reg(EAX), 0x00090008u);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[1].bx, 0x101u) << "the reserve";
  EXPECT_EQ(seen[2].bx, 0x800u) << "the area in paragraphs";
  EXPECT_EQ(seen[3].vector, 0x21u);
  EXPECT_EQ(seen[3].ax >> 8, 0x49u);
  EXPECT_EQ(seen[3].es, 0x0100) << "the reserve is given back";
  EXPECT_EQ(seen[4].ax, 0x0006u);
  EXPECT_EQ(seen[4].bx, 0x0201u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], es);
  EXPECT_EQ(mem_read32(0x00090004u), 0x0201u);
  EXPECT_EQ(mem_read32(0x00090008u), 0x8000u - 8);
  // 64 KiB itself: 1000h paragraphs; the prefix's dwords are written whole.
  seen.clear();
  harness_plant32(0x00090004u, 0xEEEEEEEEu);
  harness_plant32(0x00090008u, 0xEEEEEEEEu);
  request(0x10000);
  EXPECT_EQ(harness_reg(EAX), 0x00090008u);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2].bx, 0x1000u);
  EXPECT_EQ(mem_read32(0x00090004u), 0x0201u);
  EXPECT_EQ(mem_read32(0x00090008u), 0x10000u - 8);

  // The area refused: the reserve still goes back, the result is 0.
  seen.clear();
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    const uint32_t ax = g_cpu.regs[EAX] & 0xFFFF;
    set_interrupt_carry(vector == 0x31 || ((ax >> 8) == 0x48 && (g_cpu.regs[EBX] & 0xFFFF) != 0x101));
    if ((ax >> 8) == 0x48) set_low16(EAX, 0x0100);
  });
  request(0x8000);
  EXPECT_EQ(harness_reg(EAX), 0u);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].ax >> 8, 0x49u);
}

TEST_F(RtlHostAreas, ExtendersThatHandOutAreasGetANewSegmentEach) {
  harness_plant8(BREAK_IS_FIXED, 1);  // the byte after the subtype: kinds 2-8 only read it
  harness_plant32(MAY_GROW, 0x00010000u);  // not 0, with a low word of 0: the heap may grow
  harness_plant32(SMALLEST_GROWTH, 0x8000);
  stub_free_through_segment();
  // Kind 9: the extender's own allocation call, a size in bytes in EBX.
  harness_plant8(KIND, 9);
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    EXPECT_EQ(g_cpu.regs[EAX], 0x80004800u);
    EXPECT_EQ(g_cpu.regs[EBX], 0x8000u) << "(100 + 11) rounded, + 8, + 3Ch, at least 8000h, whole pages";
    g_cpu.regs[EAX] = 0x00800000u;
    set_interrupt_carry(false);
  });
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), 0x00800000u);
  EXPECT_EQ(mem_read32(0x00800000u), 0x8000u - 8);
  Walk w = check_segment(0x00800000u);
  ASSERT_EQ(w.free_blocks.size(), 1u);
  EXPECT_EQ(w.free_blocks[0].second, 0x8000u - 8 - 0x2C);

  // Kind 1, subtype 0: a DPMI block with its prefix in front of the segment.
  harness_plant8(KIND, 1);
  seen.clear();
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    set_low16(EBX, 0x0090);
    set_low16(ECX, 0x0000);
    set_low16(ESI, 0x0001);
    set_low16(EDI, 0x0002);
    set_interrupt_carry(false);
  });
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 1u);
  // The request first gives back the entirely free segment of kind 9.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].ax, 0x0502u);
  EXPECT_EQ(seen[1].ax, 0x0501u);
  EXPECT_EQ(mem_read32(0x00900000u), 0x00010002u);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), 0x00900008u);
  EXPECT_EQ(mem_read32(0x00900008u), 0x8000u - 12);
  check_segment(0x00900008u);

  // A heap that may not grow, or a break that may not move: the host is not asked.
  harness_plant8(KIND, 9);
  seen.clear();
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    set_interrupt_carry(true);
  });
  const uint32_t old_break = mem_read32(BREAK);
  harness_plant32(MAY_GROW, 0);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  harness_plant32(MAY_GROW, 1);
  harness_plant32(BREAK, 0xFFFFFFFEu);
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(seen.empty());
  harness_plant32(BREAK, old_break);
  // A size that rounds to nothing: the host is not asked either.
  harness_set_reg(EAX, 0xFFFFFFF8u);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(seen.empty());
  harness_plant8(KIND, 1);

  // The host refuses: no growth.
  set_interrupt_handler([](uint32_t, uint32_t) { set_interrupt_carry(true); });
  harness_set_reg(EAX, 100);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  harness_plant8(KIND, 9);
  call(GROW);
  EXPECT_EQ(harness_reg(EAX), 0u);

  // Areas past 64 KiB: 12000h bytes ask for 13000h with the prefix, F000h
  // bytes for exactly 64 KiB.
  struct Large {
    uint8_t kind;
    uint32_t size, asked;
  };
  for (const Large& large : {Large{1, 0x12000, 0x13000}, Large{9, 0x12000, 0x13000}, Large{1, 0xF000, 0x10000},
                             Large{9, 0xF000, 0x10000}}) {
    const uint8_t kind = large.kind;
    const uint32_t asked = large.asked;
    SCOPED_TRACE(int(kind));
    SCOPED_TRACE(asked);
    harness_plant8(KIND, kind);
    seen.clear();
    set_interrupt_handler([this, asked](uint32_t vector, uint32_t) {
      record(vector);
      if (vector == 0x21) {
        EXPECT_EQ(g_cpu.regs[EBX], asked);
        g_cpu.regs[EAX] = 0x00A00000u;
      } else {
        set_low16(EBX, 0x00B0);
        set_low16(ECX, 0x0000);
      }
      set_interrupt_carry(false);
    });
    harness_set_reg(EAX, large.size);
    call(GROW);
    EXPECT_EQ(harness_reg(EAX), 1u);
    const uint32_t segment = kind == 9 ? 0x00A00000u : 0x00B00008u;
    if (kind == 1) {
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen.back().ax, 0x0501u);
      EXPECT_EQ((seen.back().bx << 16) | seen.back().cx, asked);
    }
    EXPECT_EQ(mem_read32(segment), kind == 9 ? asked - 8 : asked - 12);
    w = check_segment(segment);
    ASSERT_EQ(w.free_blocks.size(), 1u);
    EXPECT_EQ(w.free_blocks[0].second, mem_read32(segment) - 0x2C);
  }
}

TEST_F(RtlHostAreas, EntirelyFreeSegmentsGoBackToTheirOwner) {
  // G2 keeps a block; G1 (the first), G3 and G4 go back, G3 and G4 with G2
  // before them, so G2's links follow each unlink. The rover moves on with
  // the segment it names; the free cache names G2, which stays.
  constexpr uint32_t G1 = 0x00600008u, G2 = 0x00610008u, G3 = 0x00620008u, G4 = 0x00630008u;
  make_segment(G1, 0x2C + 64);
  make_segment(G2, 0x2C + 64);
  make_segment(G4, 0x2C + 0x10040);  // past 64 KiB; G3 is linked in before G4
  make_segment(G3, 0x2C + 64);
  EXPECT_EQ(mem_read32(G2 + 8), G3);
  EXPECT_EQ(mem_read32(G3 + 4), G2);
  EXPECT_EQ(mem_read32(G3 + 8), G4);
  EXPECT_EQ(mem_read32(G4 + 4), G3);
  alloc(G2, 16);
  harness_plant32(G1 - 8, 0xAAAA5555u);
  harness_plant32(G1 - 4, 0);
  harness_plant32(G3 - 4, 0x0300);
  harness_plant32(G4 - 4, 0x0310);
  harness_plant32(MALLOC_ROVER, G3);
  harness_plant32(FREE_LAST, G2);
  set_interrupt_handler([this](uint32_t vector, uint32_t) {
    record(vector);
    set_interrupt_carry(false);
  });
  const uint16_t es = g_cpu.seg_sel[SEG_ES];
  plant_kept({{EBX, 0xB1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(RELEASE_FREE_SEGMENTS);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].vector, 0x31u);
  EXPECT_EQ(seen[0].ax, 0x0502u);
  EXPECT_EQ(seen[0].si, 0xAAAAu);
  EXPECT_EQ(seen[0].di, 0x5555u);
  EXPECT_EQ(seen[1].vector, 0x21u);
  EXPECT_EQ(seen[1].ax >> 8, 0x49u);
  EXPECT_EQ(seen[1].es, 0x0300);
  EXPECT_EQ(seen[2].vector, 0x21u);
  EXPECT_EQ(seen[2].ax >> 8, 0x49u);
  EXPECT_EQ(seen[2].es, 0x0310);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], es);
  EXPECT_EQ(mem_read32(FIRST_SEGMENT), G2);
  EXPECT_EQ(mem_read32(G2 + 4), 0u);  // no previous
  EXPECT_EQ(mem_read32(G2 + 8), 0u);  // and no next: G3, then G4, unlinked behind it
  EXPECT_EQ(mem_read32(MALLOC_ROVER), 0u);  // G3's next G4, then G4's next
  EXPECT_EQ(mem_read32(FREE_LAST), G2);
  expect_kept({{EBX, 0xB1}, {ESI, 0x51}, {EDI, 0xE1}});
}

}  // namespace
