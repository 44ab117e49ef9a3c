// The screen buffers of unit 4: the row-offset table, presentation by whole
// copy (option 8 = 2) or through unit 5's changed-doubleword update (any
// other value) with the swap of the two buffers, the copy and fill loops
// with their per-row resume points, and the two video-mode calls.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "tests/translated/interrupt_seam.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t BIOS_SET_VIDEO_MODE = 0x004066F0u;
constexpr uint32_t BIOS_GET_VIDEO_MODE = 0x004066F8u;
constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
constexpr uint32_t PRESENT_BACK_BUFFER = 0x004067D0u;
constexpr uint32_t COPY_SCREEN = 0x004068CBu;
constexpr uint32_t COPY_ROW = 0x004068D0u;
constexpr uint32_t FILL_SCREEN = 0x00406BE3u;
constexpr uint32_t FILL_ROW = 0x00406BE8u;
constexpr uint32_t UNIT_5_START = 0x00406D71u;

constexpr uint32_t BUFFER_A = 0x00524E68u;
constexpr uint32_t BUFFER_B = 0x00534868u;
constexpr uint32_t DRAW_PTR = 0x00524D1Cu;
constexpr uint32_t SHOWN_PTR = 0x00524D20u;
constexpr uint32_t WORD_24 = 0x00524D24u;
constexpr uint32_t ROW_OFFSETS = 0x00549F08u;
constexpr uint32_t FIXED_DRAW_BUFFER = 0x0054448Au;
constexpr uint32_t OPTION_8 = 0x005248ECu;
constexpr uint32_t VGA = 0x000A0000u;
constexpr uint32_t FRAME = 64000;

using Bytes = std::vector<uint8_t>;

Bytes read_frame(uint32_t address) { return Bytes(guest_ptr(address), guest_ptr(address) + FRAME); }
void plant_frame(uint32_t address, const Bytes& frame) { std::memcpy(guest_ptr(address), frame.data(), FRAME); }

using Registers = std::array<uint32_t, 8>;

Bytes random_frame(std::mt19937& random) {
  Bytes frame(FRAME);
  for (uint8_t& b : frame) b = static_cast<uint8_t>(random());
  return frame;
}

class ScreenBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
  }
  void TearDown() override { set_interrupt_handler({}); }
};

TEST_F(ScreenBuffersTest, InitFillsTheRowOffsetsAndThePointers) {
  harness_plant32(WORD_24, 0x12345678u);
  harness_plant32(DRAW_PTR, 1);
  harness_plant32(SHOWN_PTR, 2);
  for (uint32_t y = 0; y < 201; ++y) harness_plant32(ROW_OFFSETS + 4 * y, 0xCCCCCCCCu);
  ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
  for (uint32_t y = 0; y < 200; ++y) ASSERT_EQ(mem_read32(ROW_OFFSETS + 4 * y), 320 * y) << y;
  EXPECT_EQ(mem_read32(ROW_OFFSETS + 4 * 199), 63680u);
  EXPECT_EQ(mem_read32(ROW_OFFSETS + 800), 0xCCCCCCCCu);
  EXPECT_EQ(mem_read32(DRAW_PTR), BUFFER_A);
  EXPECT_EQ(mem_read32(SHOWN_PTR), BUFFER_B);
  EXPECT_EQ(mem_read32(WORD_24), 0u);
  EXPECT_EQ(harness_reg(EDI), ROW_OFFSETS + 800);
  EXPECT_EQ(harness_reg(ECX), 0u);
  EXPECT_EQ(harness_reg(EAX), 64000u);
  EXPECT_EQ(harness_reg(EBX), 320u);
}

TEST_F(ScreenBuffersTest, WholeCopyAlternatesTheBuffers) {
  std::mt19937 random(11);
  harness_plant32(OPTION_8, 2);
  harness_plant32(OPTION_8 + 4, 1);  // the option after it is not option 8
  harness_plant8(FIXED_DRAW_BUFFER + 1, 0x5A);  // nor is the byte after the fixed-buffer flag that flag
  ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    const uint32_t drawn = mem_read32(DRAW_PTR);
    ASSERT_EQ(drawn, frame % 2 == 0 ? BUFFER_A : BUFFER_B);
    const Bytes picture = random_frame(random);
    plant_frame(drawn, picture);
    plant_frame(drawn == BUFFER_A ? BUFFER_B : BUFFER_A, random_frame(random));
    // A doubleword both buffers share but the screen does not: the whole copy
    // overwrites it too.
    const uint32_t same = 4 * (random() % (FRAME / 4));
    mem_write32((drawn == BUFFER_A ? BUFFER_B : BUFFER_A) + same, mem_read32(drawn + same));
    mem_write32(VGA + same, ~mem_read32(drawn + same));
    ASSERT_TRUE(harness_call(PRESENT_BACK_BUFFER));
    EXPECT_EQ(read_frame(VGA), picture);
    EXPECT_EQ(mem_read32(SHOWN_PTR), drawn);
    EXPECT_EQ(mem_read32(DRAW_PTR), drawn == BUFFER_A ? BUFFER_B : BUFFER_A);
    // ESI is left past the frame just copied; the main loop writes relative to it.
    EXPECT_EQ(harness_reg(ESI), drawn + FRAME);
  }
  // With the fixed draw buffer: a is shown, nothing swaps.
  harness_plant8(FIXED_DRAW_BUFFER, 0xFF);
  const Bytes a = random_frame(random);
  plant_frame(BUFFER_A, a);
  const uint32_t draw = mem_read32(DRAW_PTR), shown = mem_read32(SHOWN_PTR);
  const Bytes b = read_frame(BUFFER_B);
  ASSERT_TRUE(harness_call(PRESENT_BACK_BUFFER));
  EXPECT_EQ(read_frame(VGA), a);
  EXPECT_EQ(read_frame(BUFFER_B), b);  // only the update copies a into b
  EXPECT_EQ(mem_read32(DRAW_PTR), draw);
  EXPECT_EQ(mem_read32(SHOWN_PTR), shown);
  EXPECT_EQ(harness_reg(ESI), BUFFER_A + FRAME);
}

TEST_F(ScreenBuffersTest, FixedBufferUpdateCopiesAIntoB) {
  std::mt19937 random(5);
  harness_plant32(OPTION_8, 1);
  ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
  harness_plant8(FIXED_DRAW_BUFFER, 0xFF);
  const Bytes b = random_frame(random);
  Bytes a = b;
  for (uint32_t i = 0; i < FRAME; i += 7) a[i] ^= 0x5A;
  plant_frame(BUFFER_A, a);
  plant_frame(BUFFER_B, b);
  plant_frame(VGA, b);
  ASSERT_TRUE(harness_call(PRESENT_BACK_BUFFER));
  EXPECT_EQ(read_frame(BUFFER_B), a);
  EXPECT_EQ(read_frame(VGA), a);
  EXPECT_EQ(mem_read32(DRAW_PTR), BUFFER_A);
  EXPECT_EQ(mem_read32(SHOWN_PTR), BUFFER_B);
  EXPECT_EQ(harness_reg(ESI), BUFFER_A + FRAME);  // after the copy of a into b

  // The flag wins over the draw pointer: with b named as the draw buffer a
  // is still the frame shown and copied into b, and the pointers stay.
  harness_plant32(DRAW_PTR, BUFFER_B);
  harness_plant32(SHOWN_PTR, BUFFER_A);
  for (uint32_t i = 3; i < FRAME; i += 11) a[i] ^= 0x33;
  plant_frame(BUFFER_A, a);
  plant_frame(BUFFER_B, b);
  plant_frame(VGA, b);
  ASSERT_TRUE(harness_call(PRESENT_BACK_BUFFER));
  EXPECT_EQ(read_frame(VGA), a);
  EXPECT_EQ(read_frame(BUFFER_B), a);
  EXPECT_EQ(mem_read32(DRAW_PTR), BUFFER_B);
  EXPECT_EQ(mem_read32(SHOWN_PTR), BUFFER_A);
}

// Every value but 2 presents through the changed-doubleword update: after
// each frame the VGA window equals the buffer recorded as shown, and a VGA
// doubleword that the frames agree on is left alone (a whole copy would
// overwrite it).
TEST_F(ScreenBuffersTest, OtherOptionValuesUpdateOnlyChangedDoublewords) {
  for (uint32_t option : {0u, 1u, 3u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(option);
    SetUp();
    std::mt19937 random(option);
    harness_plant32(OPTION_8, option);
    harness_plant32(OPTION_8 + 4, 2);  // the option after it is not option 8
    ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
    Bytes shown = random_frame(random);
    plant_frame(BUFFER_B, shown);
    plant_frame(VGA, shown);
    plant_frame(BUFFER_A, random_frame(random));
    for (int frame = 0; frame < 6; ++frame) {
      SCOPED_TRACE(frame);
      const uint32_t drawn = mem_read32(DRAW_PTR);
      Bytes picture = shown;
      for (uint32_t n = random() % 3000; n > 0; --n) picture[random() % FRAME] = static_cast<uint8_t>(random());
      plant_frame(drawn, picture);
      // A doubleword both frames share but the screen does not.
      const uint32_t same = 4 * (random() % (FRAME / 4));
      const uint32_t other = drawn == BUFFER_A ? BUFFER_B : BUFFER_A;
      mem_write32(drawn + same, mem_read32(other + same));
      picture = read_frame(drawn);
      const uint32_t marker = ~mem_read32(drawn + same);
      mem_write32(VGA + same, marker);
      ASSERT_TRUE(harness_call(PRESENT_BACK_BUFFER));
      EXPECT_EQ(mem_read32(VGA + same), marker);
      mem_write32(VGA + same, mem_read32(drawn + same));
      EXPECT_EQ(read_frame(VGA), picture);
      EXPECT_EQ(mem_read32(SHOWN_PTR), drawn);
      EXPECT_EQ(mem_read32(DRAW_PTR), other);
      EXPECT_EQ(harness_reg(ESI), drawn + FRAME);
      shown = picture;
    }
  }
}

TEST_F(ScreenBuffersTest, CopyAndFillRegisters) {
  std::mt19937 random(9);
  const Bytes source = random_frame(random);
  plant_frame(BUFFER_A, source);
  harness_set_reg(ESI, BUFFER_A);
  harness_set_reg(EDI, BUFFER_B);
  harness_set_reg(ECX, 0xABCDEF77u);
  ASSERT_TRUE(harness_call(COPY_SCREEN));
  EXPECT_EQ(read_frame(BUFFER_B), source);
  EXPECT_EQ(harness_reg(ESI), BUFFER_A + FRAME);
  EXPECT_EQ(harness_reg(EDI), BUFFER_B + FRAME);
  EXPECT_EQ(harness_reg(ECX), 0xABCDEF00u);

  // A fill with stride 0 writes the same 320 bytes 200 times; its RET is
  // the first byte of unit 5.
  harness_plant32(BUFFER_B + 320, 0x11111111u);
  harness_set_reg(EAX, 0xA1B2C3D4u);
  harness_set_reg(EDI, BUFFER_B);
  harness_set_reg(EBX, 0);
  ASSERT_TRUE(harness_call(FILL_SCREEN));
  for (uint32_t i = 0; i < 320; i += 4) ASSERT_EQ(mem_read32(BUFFER_B + i), 0xA1B2C3D4u);
  EXPECT_EQ(mem_read32(BUFFER_B + 320), 0x11111111u);
  EXPECT_EQ(harness_reg(EDI), BUFFER_B);
  EXPECT_EQ(harness_reg(ECX) & 0xFFu, 0u);

  // Stride 320 fills a whole buffer; stride 640 every other row.
  for (uint32_t stride : {320u, 640u}) {
    plant_frame(BUFFER_A, Bytes(FRAME, 0));
    plant_frame(BUFFER_B, Bytes(FRAME, 0));
    harness_set_reg(EAX, 0x01020304u);
    harness_set_reg(EDI, BUFFER_A);
    harness_set_reg(EBX, stride);
    ASSERT_TRUE(harness_call(FILL_SCREEN));
    EXPECT_EQ(harness_reg(EDI), BUFFER_A + 200 * stride);
    for (uint32_t y = 0; y < 400; ++y) {
      const uint32_t row = BUFFER_A + 320 * y;
      const uint32_t want = (y * 320) % stride == 0 && y * 320 / stride < 200 ? 0x01020304u : 0;
      ASSERT_EQ(mem_read32(row), want) << y;
      ASSERT_EQ(mem_read32(row + 316), want) << y;
    }
  }
}

// Entered at the row loop with the registers a stop after k rows leaves,
// the copy and the fill end as one uninterrupted run does.
TEST_F(ScreenBuffersTest, ResumeAtTheRowLoopGivesTheSameResult) {
  std::mt19937 random(21);
  const Bytes source = random_frame(random);
  for (uint32_t k : {1u, 2u, 77u, 199u}) {
    SCOPED_TRACE(k);
    plant_frame(BUFFER_A, source);
    Bytes partial(FRAME, 0xEE);
    std::memcpy(partial.data(), source.data(), 320 * k);
    plant_frame(BUFFER_B, partial);
    harness_set_reg(ESI, BUFFER_A + 320 * k);
    harness_set_reg(EDI, BUFFER_B + 320 * k);
    harness_set_reg(ECX, 200 - k);
    ASSERT_TRUE(harness_call(COPY_ROW));
    EXPECT_EQ(read_frame(BUFFER_B), source);
    EXPECT_EQ(harness_reg(ESI), BUFFER_A + FRAME);

    plant_frame(BUFFER_A, partial);
    harness_set_reg(EAX, 0x99999999u);
    harness_set_reg(EDI, BUFFER_A + 320 * k);
    harness_set_reg(EBX, 320);
    harness_set_reg(ECX, 200 - k);
    ASSERT_TRUE(harness_call(FILL_ROW));
    Bytes filled = partial;
    std::memset(filled.data() + 320 * k, 0x99, FRAME - 320 * k);
    EXPECT_EQ(read_frame(BUFFER_A), filled);
    EXPECT_EQ(harness_reg(EDI), BUFFER_A + FRAME);
  }
}

// A stop at each pass of the unit's loop in turn, chosen by the test: the
// first pass at the routine's entry, one at the row loop after each row (the
// backward jump), and the passes of the return (for the fill, the RET at
// 00406D71h in unit 5 first). Each stop hands the loop the address of that
// pass, with the rows done so far and their registers; going on from there
// ends as the run without stops.
TEST_F(ScreenBuffersTest, AStopAtEachPassComesBackAtTheRowLoop) {
  std::mt19937 random(4);
  const Bytes source = random_frame(random);
  const Bytes before(FRAME, 0xEE);
  const Bytes pattern(FRAME, 0x5A);
  struct Case {
    uint32_t entry, row_loop;
    std::vector<uint32_t> returns;  // the passes after the last row
    bool copies;                    // the copy (ESI and EAX move) or the fill
  };
  const Case cases[] = {
      {COPY_SCREEN, COPY_ROW, {HARNESS_SENTINEL_EIP}, true},
      {FILL_SCREEN, FILL_ROW, {UNIT_5_START, HARNESS_SENTINEL_EIP}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    const auto plant = [&] {
      plant_frame(BUFFER_A, source);
      plant_frame(BUFFER_B, before);
      harness_set_reg(ESI, BUFFER_A);
      harness_set_reg(EDI, BUFFER_B);
      harness_set_reg(ECX, 0x12345678u);
      harness_set_reg(EAX, 0x5A5A5A5Au);
      harness_set_reg(EBX, 320);
      guest_push32(HARNESS_SENTINEL_EIP);
    };
    // After r rows: the rows copied or filled, their registers.
    const auto buffer_after = [&](uint32_t r) {
      Bytes out = before;
      std::memcpy(out.data(), (c.copies ? source : pattern).data(), 320 * r);
      return out;
    };
    plant();
    const Registers entry = harness_regs();
    const auto registers_after = [&](uint32_t r) {
      Registers out = entry;
      out[EDI] += 320 * r;
      if (r == 0) return out;
      out[ECX] = 0x12345600u | (200 - r);
      if (c.copies) {
        out[ESI] += 320 * r;
        std::memcpy(&out[EAX], source.data() + 320 * r - 4, 4);  // the last dword copied
      }
      return out;
    };

    stop_seam_count(StopKind::UNIT_PASS);
    ASSERT_TRUE(harness_run(c.entry, HARNESS_SENTINEL_EIP, 1000));
    const uint64_t checks = stop_seam_checks();
    ASSERT_EQ(checks, 200 + c.returns.size());
    Registers end = registers_after(200);
    end[ESP] += 4;
    ASSERT_EQ(harness_regs(), end);
    ASSERT_EQ(read_frame(BUFFER_B), buffer_after(200));

    for (uint64_t n = 0; n < checks; ++n) {
      SCOPED_TRACE(n);
      plant();
      stop_seam_choose(n, StopKind::UNIT_PASS);
      uint32_t back = c.entry;
      while (!stop_seam_stopped() && back != HARNESS_SENTINEL_EIP) back = dispatch_step(back);
      ASSERT_TRUE(stop_seam_stopped());
      // Pass n comes after n rows (all 200 for the passes of the return).
      const uint32_t rows = std::min<uint32_t>(n, 200);
      const uint32_t want = n == 0 ? c.entry : n < 200 ? c.row_loop : c.returns[n - 200];
      EXPECT_EQ(back, want) << std::hex << back;
      Registers at_stop = registers_after(rows);
      if (want == HARNESS_SENTINEL_EIP) at_stop[ESP] += 4;
      EXPECT_EQ(harness_regs(), at_stop);
      EXPECT_EQ(read_frame(BUFFER_B), buffer_after(rows));

      ASSERT_TRUE(harness_run(back, HARNESS_SENTINEL_EIP, 1000));
      g_cpu.stop_flag.store(0);  // a stop on the way out is left to the caller's loop
      if (want != HARNESS_SENTINEL_EIP) {
        EXPECT_TRUE(stop_seam_resumed());
        EXPECT_EQ(stop_seam_resumed_at(), want);
        EXPECT_EQ(stop_seam_regs_at_resume(), at_stop);
        EXPECT_EQ(stop_seam_checks(), checks + 1);  // the stopped pass checks again
      }
      EXPECT_EQ(harness_regs(), end);
      EXPECT_EQ(read_frame(BUFFER_B), buffer_after(200));
    }
  }
}

TEST_F(ScreenBuffersTest, VideoModeCalls) {
  std::vector<uint32_t> seen;
  set_interrupt_handler([&seen](uint32_t vector, uint32_t) {
    seen.push_back(vector << 16 | (g_cpu.regs[EAX] & 0xFFFFu));
    if ((g_cpu.regs[EAX] & 0xFF00u) == 0x0F00u) g_cpu.regs[EAX] = 0x12345013u;  // AH = columns, AL = mode
  });
  harness_set_reg(EAX, 0xFFFFFF13u);
  ASSERT_TRUE(harness_call(BIOS_SET_VIDEO_MODE));
  harness_set_reg(EAX, 0xFFFFFFFFu);
  ASSERT_TRUE(harness_call(BIOS_GET_VIDEO_MODE));
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x100013u, 0x100F00u}));
  EXPECT_EQ(harness_reg(EAX), 0x13u);
  // Whole bytes: a mode with bit 7 set, and an odd AH beside the mode read back.
  seen.clear();
  set_interrupt_handler([&seen](uint32_t vector, uint32_t) {
    seen.push_back(vector << 16 | (g_cpu.regs[EAX] & 0xFFFFu));
    if ((g_cpu.regs[EAX] & 0xFF00u) == 0x0F00u) g_cpu.regs[EAX] = 0x12345183u;
  });
  harness_set_reg(EAX, 0xFFFFFF83u);
  ASSERT_TRUE(harness_call(BIOS_SET_VIDEO_MODE));
  harness_set_reg(EAX, 0xFFFFFFFFu);
  ASSERT_TRUE(harness_call(BIOS_GET_VIDEO_MODE));
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x100083u, 0x100F00u}));
  EXPECT_EQ(harness_reg(EAX), 0x83u);
}

}  // namespace
