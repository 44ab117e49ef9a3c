// decode_lzw_image of unit 0 against pictures written by a real GIF encoder
// (ImageMagick, tests/data/lzw/make_pictures.py): each decodes to the
// encoder's colour indices plus the colour offset, laid out by the row width
// at x, y of a screen buffer. Hand-made streams check the clear-then-end
// stream, the code size growth at code 511, a damaged code size byte, and the
// endless jump for a destination outside the screen buffers.
#include "support/guest_harness.h"
#include "tests/translated/chosen_stop_run.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t DECODE_LZW_IMAGE = 0x004002A8u;
constexpr uint32_t SELF_JUMP = 0x00400579u;
constexpr uint32_t MASKS = 0x005241C8u;
constexpr uint32_t SCREEN_A = 0x00524E68u;
constexpr uint32_t SCREEN_B = 0x00534868u;
constexpr uint32_t STREAM = 0x00600000u;
constexpr uint8_t FILL = 0xEE;

std::vector<uint8_t> read_file(const std::string& name) {
  std::ifstream in(std::string(VX9_TEST_DATA_DIR) + "/lzw/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pieces of a GIF file the tests need.
struct Gif {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> colours;  // global colour table, 0xRRGGBB
  std::vector<uint8_t> image;     // minimum code size byte, sub-blocks and terminator
  size_t data_blocks_end = 0;     // offset of the terminator in `image`
};

Gif parse_gif(const std::vector<uint8_t>& d) {
  Gif g;
  EXPECT_GE(d.size(), 13u);
  size_t p = 13;
  if (d[10] & 0x80) {
    const size_t n = size_t{2} << (d[10] & 7);
    for (size_t i = 0; i < n; ++i) g.colours.push_back(d[p + 3 * i] << 16 | d[p + 3 * i + 1] << 8 | d[p + 3 * i + 2]);
    p += 3 * n;
  }
  while (d.at(p) == 0x21) {  // extensions
    p += 2;
    while (d.at(p) != 0) p += d[p] + 1;
    p += 1;
  }
  EXPECT_EQ(d.at(p), 0x2C);
  g.width = d[p + 5] | d[p + 6] << 8;
  g.height = d[p + 7] | d[p + 8] << 8;
  EXPECT_EQ(d[p + 9] & 0xC0, 0) << "local colour table or interlace";
  p += 10;
  const size_t start = p;
  p += 1;
  while (d.at(p) != 0) p += d[p] + 1;
  g.image.assign(d.begin() + static_cast<long>(start), d.begin() + static_cast<long>(p) + 1);
  g.data_blocks_end = p - start;
  return g;
}

// The same data in sub-blocks of at most `size` bytes.
std::vector<uint8_t> reblock(const std::vector<uint8_t>& image, size_t size) {
  std::vector<uint8_t> data;
  for (size_t p = 1; image[p] != 0; p += image[p] + 1) data.insert(data.end(), image.begin() + static_cast<long>(p) + 1, image.begin() + static_cast<long>(p) + 1 + image[p]);
  std::vector<uint8_t> out{image[0]};
  for (size_t p = 0; p < data.size(); p += size) {
    const size_t n = std::min(size, data.size() - p);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(p), data.begin() + static_cast<long>(p + n));
  }
  out.push_back(0);
  return out;
}

// The picture generator's colour of pixel k.
std::vector<uint32_t> expected_colours(uint32_t w, uint32_t h, uint32_t n, uint32_t seed) {
  std::vector<uint32_t> out;
  uint32_t x = seed;
  for (uint32_t k = 0; k < w * h; ++k) {
    const uint32_t i = (x >> 16) % n;
    out.push_back(i << 16 | (i ^ 0x5A) << 8 | (255 - i));
    x = x * 1103515245u + 12345u;
  }
  return out;
}

// Codes packed least significant bit first, in one sub-block per 255 bytes.
struct BitWriter {
  std::vector<uint8_t> bytes;
  uint32_t bits = 0, count = 0;
  void put(uint32_t code, uint32_t size) {
    bits |= code << count;
    count += size;
    while (count >= 8) {
      bytes.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  std::vector<uint8_t> stream(uint8_t m) {
    if (count) bytes.push_back(static_cast<uint8_t>(bits));
    std::vector<uint8_t> out{m};
    for (size_t p = 0; p < bytes.size(); p += 255) {
      const size_t n = std::min<size_t>(255, bytes.size() - p);
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), bytes.begin() + static_cast<long>(p), bytes.begin() + static_cast<long>(p + n));
    }
    out.push_back(0);
    return out;
  }
};

class LzwDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    for (uint32_t n = 0; n <= 12; ++n) harness_plant32(MASKS + 4 * n, (1u << n) - 1);
    for (uint32_t a = SCREEN_A; a < SCREEN_A + 128000; a += 4) mem_write32(a, 0xEEEEEEEEu);
    // Tables as an earlier call may have left them.
    for (uint32_t a = 0x00545800u; a < 0x00549800u; ++a) mem_write8(a, static_cast<uint8_t>(a * 7));
  }

  // Calls the decoder; returns EAX and checks the registers it keeps and the
  // two stack arguments it removes.
  uint32_t decode(const std::vector<uint8_t>& stream, uint32_t buffer, uint32_t x, uint32_t y, uint32_t width,
                  uint32_t colour) {
    harness_plant_bytes(STREAM, stream);
    const uint32_t esp = g_cpu.regs[ESP];
    // The locals and the sub-block buffer start from what the stack held.
    for (uint32_t k = 1; k <= 0x800; ++k) mem_write8(linear(SEG_SS, esp - k), static_cast<uint8_t>(0xA5 ^ k));
    guest_push32(colour);
    guest_push32(y);
    g_cpu.regs[EAX] = width;
    g_cpu.regs[EBX] = buffer;
    g_cpu.regs[ECX] = x;
    g_cpu.regs[EDX] = STREAM;
    g_cpu.regs[ESI] = 0x51515151u;
    g_cpu.regs[EDI] = 0xD1D1D1D1u;
    g_cpu.regs[EBP] = 0xB0B0B0B0u;
    EXPECT_TRUE(harness_call(DECODE_LZW_IMAGE, 20000000));
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(g_cpu.regs[ESI], 0x51515151u);
    EXPECT_EQ(g_cpu.regs[EDI], 0xD1D1D1D1u);
    EXPECT_EQ(g_cpu.regs[EBP], 0xB0B0B0B0u);
    return g_cpu.regs[EAX];
  }
};

struct Picture {
  const char* file;
  uint32_t n, seed, buffer, x, y, colour;
  size_t block;  // 0: as written, else re-blocked
};

TEST_F(LzwDecoderTest, EncoderPicturesDecodeToTheirIndicesPlusTheOffset) {
  const Picture pictures[] = {
      {"noise2.gif", 2, 11, SCREEN_A, 7, 3, 0x40, 0},
      {"noise16.gif", 16, 22, SCREEN_B, 250, 150, 0xF8, 0},  // 101 wide at x 250: rows run on unclipped
      {"noise16.gif", 16, 22, SCREEN_A, 1, 1, 0x10, 1},      // one byte per sub-block
      {"noise256.gif", 256, 33, SCREEN_B, 0, 0, 0x35, 0},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(std::string(p.file) + " block " + std::to_string(p.block));
    SetUp();
    const std::vector<uint8_t> file = read_file(p.file);
    ASSERT_FALSE(file.empty());
    const Gif gif = parse_gif(file);
    const std::vector<uint8_t> stream = p.block ? reblock(gif.image, p.block) : gif.image;
    const size_t end = p.block ? stream.size() - 1 : gif.data_blocks_end;
    EXPECT_EQ(decode(stream, p.buffer, p.x, p.y, gif.width, 0xFFFFFF00u | p.colour), STREAM + end);
    const std::vector<uint32_t> want = expected_colours(gif.width, gif.height, p.n, p.seed);
    uint32_t wrong = 0;
    const uint32_t origin = p.buffer + 320 * p.y + p.x;
    for (uint32_t row = 0; row < gif.height; ++row)
      for (uint32_t col = 0; col < gif.width; ++col) {
        const uint8_t index = static_cast<uint8_t>(mem_read8(origin + 320 * row + col) - p.colour);
        const uint32_t colour = index < gif.colours.size() ? gif.colours[index] : 0xFFFFFFFFu;
        if (colour != want[row * gif.width + col] && ++wrong < 5) {
          ADD_FAILURE() << "pixel " << col << "," << row << " index " << int(index);
        }
      }
    EXPECT_EQ(wrong, 0u);
    // Nothing before the first pixel or after the last one.
    EXPECT_EQ(mem_read8(origin - 1), FILL);
    const uint32_t after = origin + 320 * (gif.height - 1) + gif.width;
    if (after < SCREEN_A + 128000) {
      EXPECT_EQ(mem_read8(after), FILL);
    }
  }
}

TEST_F(LzwDecoderTest, ClearThenEndWritesNothingAndReturnsAfterTheFirstSubBlock) {
  // m = 2: clear 4, end 5, 3-bit codes; a second sub-block follows.
  BitWriter w;
  w.put(4, 3);
  w.put(5, 3);
  std::vector<uint8_t> stream = w.stream(2);
  stream.pop_back();
  stream.insert(stream.end(), {3, 1, 2, 3, 0});
  EXPECT_EQ(decode(stream, SCREEN_A, 0, 0, 320, 0), STREAM + 3);
  for (uint32_t a = SCREEN_A; a < SCREEN_A + 640; ++a) ASSERT_EQ(mem_read8(a), FILL);
}

TEST_F(LzwDecoderTest, AStreamMayStartWithoutAClearCode) {
  // m = 2 with no clear code: the set-up alone makes the dictionary empty
  // (next free 6, no previous code) and the codes 3 bits wide. 1, 2, then 6
  // ("1 2") defines 7 and widens the codes to 4 bits; 7 ("2 1") and 8
  // ("1 2 2") follow, then the end code.
  BitWriter w;
  w.put(1, 3);
  w.put(2, 3);
  w.put(6, 3);
  w.put(7, 4);
  w.put(8, 4);
  w.put(5, 4);
  const std::vector<uint8_t> stream = w.stream(2);
  EXPECT_EQ(decode(stream, SCREEN_A, 0, 0, 320, 0x10), STREAM + stream.size() - 1);
  const std::vector<uint8_t> want = {0x11, 0x12, 0x11, 0x12, 0x12, 0x11, 0x11, 0x12, 0x12};
  for (uint32_t k = 0; k < want.size(); ++k) EXPECT_EQ(mem_read8(SCREEN_A + k), want[k]) << k;
  EXPECT_EQ(mem_read8(SCREEN_A + static_cast<uint32_t>(want.size())), FILL);
}

TEST_F(LzwDecoderTest, AnEndCodeThatFillsTheLastByteReadsNoFurtherSubBlock) {
  // m = 2: clear, 1, 2, 1 at 3 bits (code 7 defined: 4-bit codes from here),
  // then the end code in bits 4-7 of the second byte, the sub-block's last.
  // The decoder returns the address of the terminator, unread.
  BitWriter w;
  w.put(4, 3);
  w.put(1, 3);
  w.put(2, 3);
  w.put(1, 3);
  w.put(5, 4);
  const std::vector<uint8_t> stream = w.stream(2);
  ASSERT_EQ(stream.size(), 5u);  // m, length 2, two bytes, terminator
  EXPECT_EQ(decode(stream, SCREEN_A, 0, 0, 320, 0), STREAM + 4);
  EXPECT_EQ(mem_read8(SCREEN_A), 1);
  EXPECT_EQ(mem_read8(SCREEN_A + 1), 2);
  EXPECT_EQ(mem_read8(SCREEN_A + 2), 1);
  EXPECT_EQ(mem_read8(SCREEN_A + 3), FILL);
}

TEST_F(LzwDecoderTest, EightBitCodesGrowToTenBitsOnceCode511IsDefined) {
  // Clear, then 255 literals at 9 bits (they define 258-511), then two codes
  // at 10 bits: a literal and the end code. A decoder that widens one code
  // early or late reads different values.
  BitWriter w;
  w.put(256, 9);
  std::vector<uint8_t> want;
  for (uint32_t k = 0; k < 255; ++k) {
    const uint32_t literal = (k * 37 + 11) & 0xFF;
    w.put(literal, 9);
    want.push_back(static_cast<uint8_t>(literal + 3));
  }
  w.put(0xC5, 10);
  want.push_back(0xC8);
  w.put(257, 10);
  const std::vector<uint8_t> stream = w.stream(8);
  decode(stream, SCREEN_A, 0, 0, 16, 3);
  // 16 wide: rows of 16 pixels, 320 apart.
  for (uint32_t k = 0; k < want.size(); ++k)
    ASSERT_EQ(mem_read8(SCREEN_A + 320 * (k / 16) + k % 16), want[k]) << "pixel " << k;
  EXPECT_EQ(mem_read8(SCREEN_A + 320 * 16), FILL);
  // The table holds what was defined: code 511 = prefix of its string.
  EXPECT_EQ(mem_read16(0x00547800u + 2 * 511), (253u * 37 + 11) & 0xFF);
  EXPECT_EQ(mem_read8(0x00546800u + 511), (254u * 37 + 11) & 0xFF);
}

TEST_F(LzwDecoderTest, RepeatedStringCodesAndTheCodeNotYetDefined) {
  // m = 2: "1 1 1 1 1 1 0 0 0": codes 1, 6 (1 1 defined as it is used), 7,
  // then 0, 9 (0 0 not yet defined at its use).
  BitWriter w;
  w.put(4, 3);
  w.put(1, 3);
  w.put(6, 3);
  w.put(7, 3);
  w.put(0, 4);  // next free reached 8: 4-bit codes
  w.put(9, 4);
  w.put(5, 4);
  decode(w.stream(2), SCREEN_A, 2, 1, 320, 0x20);
  const std::vector<uint8_t> want = {0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x20, 0x20, 0x20};
  for (uint32_t k = 0; k < want.size(); ++k) EXPECT_EQ(mem_read8(SCREEN_A + 322 + k), want[k]) << k;
  EXPECT_EQ(mem_read8(SCREEN_A + 322 + 9), FILL);
}

TEST_F(LzwDecoderTest, AFullTableTakesNoNewEntriesUntilAClear) {
  // m = 2: after the clear code only literals, each defining the next code
  // from the one before, until code 4095 exists; eight more literals define
  // nothing; then code 4095 itself, and the end code.
  const auto literal = [](uint32_t k) { return (k * 3 + k / 5) & 3; };
  BitWriter w;
  uint32_t size = 3, limit = 8, next = 6;
  w.put(4, size);
  std::vector<uint8_t> want;
  for (uint32_t k = 0; k < 4091 + 8; ++k) {
    w.put(literal(k), size);
    want.push_back(static_cast<uint8_t>(literal(k) + 0x40));
    if (k == 0 || next > 4095) continue;
    next += 1;
    if (next >= limit && size < 12) {
      size += 1;
      limit <<= 1;
    }
  }
  ASSERT_EQ(next, 4096u);
  w.put(4095, 12);  // the last code made: literals 4089 and 4090
  want.push_back(static_cast<uint8_t>(literal(4089) + 0x40));
  want.push_back(static_cast<uint8_t>(literal(4090) + 0x40));
  w.put(5, 12);
  harness_plant32(0x00549800u, 0x5EED5EEDu);  // the dword after the prefix table
  decode(w.stream(2), SCREEN_A, 0, 0, 320, 0x40);
  for (uint32_t k = 0; k < want.size(); ++k) ASSERT_EQ(mem_read8(SCREEN_A + k), want[k]) << "pixel " << k;
  EXPECT_EQ(mem_read8(SCREEN_A + static_cast<uint32_t>(want.size())), FILL);
  EXPECT_EQ(mem_read16(0x00547800u + 2 * 4095), literal(4089));
  EXPECT_EQ(mem_read8(0x00546800u + 4095), literal(4090));
  EXPECT_EQ(mem_read32(0x00549800u), 0x5EED5EEDu);
}

TEST_F(LzwDecoderTest, CodeSizeByte31ShiftsByCountsModulo32) {
  // A damaged picture: m = 31 gives 32-bit codes, clear 80000000h, end
  // 80000001h, and the processor takes every shift count modulo 32. Each code
  // reads three bytes, so the bit offset runs 16, 32, 48, 64:
  //   code 1 = 07h | 00h << 8 | 05h << 16; 05h is then shifted out (by 16);
  //   code 2 = 0 | 00h << 24 | 09h, and 09h stays (shifted by 32, that is 0);
  //   code 3 = 09h | 01h << 8 | 03h << 16 (8 - 32 and 16 - 32 are 8 and 16);
  //   code 4 = 0 | 80h << 24 | 01h = the end code (8 - 48 is 24).
  harness_plant32(MASKS + 4 * 32, 0xFFFFFFFFu);
  const std::vector<uint8_t> stream = {31, 9, 0x07, 0x00, 0x05, 0x00, 0x09, 0x01, 0x03, 0x80, 0x01, 0};
  const uint32_t esp = g_cpu.regs[ESP];
  EXPECT_EQ(decode(stream, SCREEN_A, 4, 2, 320, 0x30), STREAM + 11);
  const uint32_t origin = SCREEN_A + 2 * 320 + 4;
  EXPECT_EQ(mem_read8(origin - 1), FILL);
  EXPECT_EQ(mem_read8(origin), 0x37);
  EXPECT_EQ(mem_read8(origin + 1), 0x39);
  EXPECT_EQ(mem_read8(origin + 2), 0x39);
  EXPECT_EQ(mem_read8(origin + 3), FILL);
  // The code-size limit 1 << 32 is 1, in the locals left below the stack
  // (two arguments, the return address and three saved registers above them).
  constexpr uint32_t kLimitLocal = 284;
  EXPECT_EQ(mem_read32(esp - 8 - 4 - 12 - 320 + kLimitLocal), 1u);
}

TEST_F(LzwDecoderTest, AnUndefinedCodeWhoseChainNeverEndsStopsTheProgram) {
  // m = 2: after the clear code, code 7 was never defined; the table left
  // from earlier holds a prefix chain that runs in a circle (7 -> 6 -> 7).
  harness_plant16(0x00547800u + 2 * 7, 6);
  harness_plant16(0x00547800u + 2 * 6, 7);
  BitWriter w;
  w.put(4, 3);
  w.put(7, 3);
  w.put(5, 3);
  harness_plant_bytes(STREAM, w.stream(2));
  guest_push32(0x20);
  guest_push32(1);
  g_cpu.regs[EAX] = 320;
  g_cpu.regs[EBX] = SCREEN_A;
  g_cpu.regs[ECX] = 0;
  g_cpu.regs[EDX] = STREAM;
  EXPECT_EXIT(harness_call(DECODE_LZW_IMAGE, 20000000), testing::ExitedWithCode(1),
              "trap at 004002A8: damaged image data");
}

TEST_F(LzwDecoderTest, DestinationOutsideTheScreenBuffersStaysAtTheSelfJump) {
  BitWriter w;
  w.put(4, 3);
  w.put(1, 3);
  w.put(5, 3);
  harness_plant_bytes(STREAM, w.stream(2));
  guest_push32(0);
  guest_push32(0);
  guest_push32(HARNESS_SENTINEL_EIP);
  g_cpu.regs[EAX] = 320;
  g_cpu.regs[EBX] = 0x00700000u;  // no screen buffer
  g_cpu.regs[ECX] = 0;
  g_cpu.regs[EDX] = STREAM;
  // The decoder comes to the jump by itself; its first pass there asks the
  // loop to idle and hands the run back.
  stop_runaway_loops();
  ASSERT_TRUE(harness_run(DECODE_LZW_IMAGE, SELF_JUMP, 1000));
  ASSERT_FALSE(stop_seam_stopped());
  expect_self_jump_waits(chunk_400003, SELF_JUMP, {0, 1, 7, 100}, [] {
    EXPECT_EQ(mem_read8(0x00700000u), 0);
    for (uint32_t a = SCREEN_A; a < SCREEN_A + 4; ++a) EXPECT_EQ(mem_read8(a), FILL);
  });
}

// The destination's bounds, 00524E68h and 00544268h inclusive, for the first
// byte of a string and for the bytes popped from the output stack after it.
// The stream is "1 2 1 2": literals 1 and 2, then code 6 ("1 2"), whose 1 is
// the string's first byte and whose 2 comes off the stack.
TEST_F(LzwDecoderTest, TheDestinationBoundsHoldForEveryByteOfAString) {
  constexpr uint32_t FIRST = SCREEN_A;
  constexpr uint32_t LAST = 0x00544268u;  // one past the second buffer, still allowed
  const auto one_two_one_two = [] {
    BitWriter w;
    w.put(4, 3);
    w.put(1, 3);
    w.put(2, 3);
    w.put(6, 3);
    w.put(5, 4);
    return w.stream(2);
  };
  const auto single = [] {
    BitWriter w;
    w.put(4, 3);
    w.put(3, 3);
    w.put(5, 3);
    return w.stream(2);
  };
  struct Case {
    const char* name;
    bool four;            // "1 2 1 2", else one literal 3
    uint32_t start;       // the first pixel's address
    uint32_t written;     // pixels written before the stop, or all of them
    bool stops;           // ends at the jump to itself
  } const cases[] = {
      {"a string ending with a stacked byte on the last allowed byte", true, LAST - 3, 4, false},
      {"one pixel on the last allowed byte", false, LAST, 1, false},
      {"a string at the first byte: all four inside", true, FIRST, 4, false},
      {"a first byte just below the buffers", false, FIRST - 1, 0, true},
      {"a string whose first byte is just past the last one", true, LAST - 1, 2, true},
      {"a string whose stacked byte is just past the last one", true, LAST - 2, 3, true},
  };
  constexpr uint8_t MARK = 0x77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (uint32_t a = c.start - 2; a < c.start + 6; ++a) mem_write8(a, MARK);
    const std::vector<uint8_t> stream = c.four ? one_two_one_two() : single();
    const std::vector<uint8_t> pixels = c.four ? std::vector<uint8_t>{1, 2, 1, 2} : std::vector<uint8_t>{3};
    // The destination as base + y * 320 + x, with x = the rest below 320.
    const uint32_t y = (c.start - FIRST) / 320;
    const uint32_t x = (c.start - FIRST) % 320;
    const uint32_t base = c.start < FIRST ? c.start : FIRST;
    if (c.stops) {
      harness_plant_bytes(STREAM, stream);
      guest_push32(0);
      guest_push32(c.start < FIRST ? 0 : y);
      guest_push32(HARNESS_SENTINEL_EIP);
      g_cpu.regs[EAX] = 320;
      g_cpu.regs[EBX] = base;
      g_cpu.regs[ECX] = c.start < FIRST ? 0 : x;
      g_cpu.regs[EDX] = STREAM;
      stop_runaway_loops();
      ASSERT_TRUE(harness_run(DECODE_LZW_IMAGE, SELF_JUMP, 100000));
      ASSERT_FALSE(stop_seam_stopped());
    } else {
      decode(stream, base, x, y, 320, 0);
    }
    for (uint32_t k = 0; k < pixels.size(); ++k)
      EXPECT_EQ(mem_read8(c.start + k), k < c.written ? pixels[k] : MARK) << "pixel " << k;
    EXPECT_EQ(mem_read8(c.start - 1), MARK);
    EXPECT_EQ(mem_read8(c.start + static_cast<uint32_t>(pixels.size())), MARK);
  }
}

TEST_F(LzwDecoderTest, TheBuffersEndsAreInside) {
  // One pixel at the last byte of the second buffer: written, then the end code.
  BitWriter w;
  w.put(4, 3);
  w.put(3, 3);
  w.put(5, 3);
  decode(w.stream(2), SCREEN_B, 319, 199, 320, 0);
  EXPECT_EQ(mem_read8(SCREEN_B + 63999), 3);
}

}  // namespace
