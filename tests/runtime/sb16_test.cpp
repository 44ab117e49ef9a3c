#include "runtime/sb16.h"

#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/dma.h"
#include "support/sound_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Sb16Test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sound_power_on()); }

  std::string read_replies(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.push_back(static_cast<char>(sb16_port_read(0x22A)));
    return text;
  }
  bool queue_empty() { return sb16_port_read(0x22E) == 0x00; }
  uint8_t mixer_read(uint8_t index) {
    sb16_port_write(0x224, index);
    return sb16_port_read(0x225);
  }
};

TEST_F(Sb16Test, ResetAnswersAaAndKeepsRateAndMixer) {
  g_sb16.sample_rate = 44100;
  g_sb16.mixer[0x22] = 0xCC;
  g_sb16.dma_active = 1;
  g_sb16.irq8_pending = 1;
  sb16_port_write(0x226, 0);  // 0 without a preceding 1: no reset
  EXPECT_EQ(g_sb16.dma_active, 1);
  dsp_reset_port();
  EXPECT_EQ(sb16_port_read(0x22E), 0x80);
  EXPECT_EQ(sb16_port_read(0x22A), 0xAA);
  EXPECT_EQ(sb16_port_read(0x22E), 0x00);
  const uint8_t stale = sb16_port_read(0x22A);  // an empty queue does not move
  EXPECT_EQ(sb16_port_read(0x22A), stale);
  EXPECT_EQ(g_sb16.read_index, 1u);
  EXPECT_EQ(g_sb16.dma_active, 0);
  EXPECT_EQ(g_sb16.irq8_pending, 0);
  EXPECT_EQ(g_sb16.sample_rate, 44100u);
  EXPECT_EQ(g_sb16.mixer[0x22], 0xCC);
  EXPECT_EQ(sb16_port_read(0x22C), 0x00);  // always ready for a command
  EXPECT_EQ(sb16_port_read(0x220), 0xFF);
  EXPECT_EQ(sb16_port_read(0x226), 0xFF);
}

TEST_F(Sb16Test, IdentificationCommands) {
  dsp_write({0xE1});
  EXPECT_EQ(read_replies(2), std::string("\x04\x0D", 2));
  dsp_write({0xE0, 0x5A});
  EXPECT_EQ(sb16_port_read(0x22A), 0xA5);
  dsp_write({0xE4, 0x3C, 0xE8});
  EXPECT_EQ(sb16_port_read(0x22A), 0x3C);
  dsp_write({0xD8, 0xF8});
  EXPECT_EQ(read_replies(2), std::string("\xFF\x00", 2));
  dsp_write({0xE3});
  EXPECT_EQ(read_replies(45), std::string("COPYRIGHT (C) CREATIVE TECHNOLOGY LTD, 1992.\0", 45));
  EXPECT_TRUE(queue_empty());
}

TEST_F(Sb16Test, FullReplyQueueDropsBytes) {
  // 62 bytes waiting: E1h's first byte fits, the second is dropped.
  for (int i = 0; i < 62; ++i) dsp_write({0xF8});
  dsp_write({0xE1});
  EXPECT_EQ(read_replies(63), std::string(62, '\0') + "\x04");
  EXPECT_TRUE(queue_empty());

  // A copyright text that meets a full queue loses its tail and its 00h.
  dsp_write({0xE3, 0xE3});
  const std::string text = "COPYRIGHT (C) CREATIVE TECHNOLOGY LTD, 1992.";
  EXPECT_EQ(read_replies(63), text + std::string(1, '\0') + text.substr(0, 18));
  EXPECT_TRUE(queue_empty());

  // 63 bytes waiting: E1h queues nothing at all.
  for (int i = 0; i < 63; ++i) dsp_write({0xE4, static_cast<uint8_t>(i), 0xE8});
  dsp_write({0xE1});
  EXPECT_EQ(read_replies(63).back(), 62);
  EXPECT_TRUE(queue_empty());
}

TEST_F(Sb16Test, ParameterCounts) {
  const struct { uint8_t command; uint32_t params; } table[] = {
      {0x10, 1}, {0x14, 2}, {0x16, 2}, {0x17, 2}, {0x1C, 0}, {0x24, 2}, {0x38, 1}, {0x40, 1},
      {0x41, 2}, {0x42, 2}, {0x48, 2}, {0x74, 2}, {0x77, 2}, {0x78, 0}, {0x80, 2}, {0x90, 0},
      {0xAF, 0}, {0xB0, 3}, {0xC7, 3}, {0xCF, 3}, {0xD0, 0}, {0xE0, 1}, {0xE1, 0}, {0xE4, 1},
      {0xE8, 0}, {0xF2, 0},
  };
  for (const auto& row : table) EXPECT_EQ(sb16_param_count(row.command), row.params) << std::hex << int(row.command);

  // A parameter byte that looks like a command is taken as a parameter.
  dsp_write({0xE0, 0xE1});
  EXPECT_EQ(sb16_port_read(0x22A), 0x1E);
  EXPECT_TRUE(queue_empty());
}

TEST_F(Sb16Test, SampleRateCommands) {
  const struct { std::vector<uint8_t> bytes; uint8_t stereo; uint32_t rate; } table[] = {
      {{0x41, 0x56, 0x22}, 0, 22050},
      {{0x42, 0xAC, 0x44}, 0, 44100},
      {{0x41, 0x00, 0x00}, 0, 22050},
      {{0x40, 0xA6}, 0, 11111},
      {{0x40, 0xA6}, 1, 5555},
      {{0x40, 0x00}, 0, 3906},
      {{0x40, 0xD5}, 0, 23255},  // 1,000,000 / 43 truncated, not rounded
  };
  for (const auto& row : table) {
    g_sb16.sample_rate = 1;
    g_sb16.stereo = row.stereo;
    for (uint8_t b : row.bytes) sb16_port_write(0x22C, b);
    EXPECT_EQ(g_sb16.sample_rate, row.rate) << std::hex << int(row.bytes[0]) << " " << int(row.bytes[1]);
  }
}

TEST_F(Sb16Test, EightBitStartCommandsAndBlockSize) {
  dsp_write({0x14, 0x0F, 0x00});
  EXPECT_EQ(g_sb16.dma_active, 1);
  EXPECT_EQ(g_sb16.auto_init, 0);
  EXPECT_EQ(g_sb16.block_length, 16u);
  EXPECT_EQ(g_sb16.remaining, 16u);
  EXPECT_FALSE(irq5_requested());  // only Bxh/Cxh blocks complete at once

  dsp_write({0x48, 0xFF, 0x03, 0x1C});
  EXPECT_EQ(g_sb16.dsp_block_size, 1024u);
  EXPECT_EQ(g_sb16.auto_init, 1);
  EXPECT_EQ(g_sb16.block_length, 1024u);

  g_sb16.stereo = g_sb16.is_signed = g_sb16.is_16bit = 1;
  dsp_write({0x91});
  EXPECT_EQ(g_sb16.auto_init, 0);
  EXPECT_EQ(g_sb16.block_length, 1024u);
  EXPECT_EQ(g_sb16.stereo | g_sb16.is_signed | g_sb16.is_16bit, 0);
}

TEST_F(Sb16Test, InterruptCommandsAndAcknowledge) {
  dsp_write({0xF2});
  EXPECT_TRUE(irq5_requested());
  EXPECT_EQ(mixer_read(0x82), 0x01);
  dsp_write({0xF3});
  EXPECT_EQ(mixer_read(0x82), 0x03);
  sb16_port_read(0x22E);  // 8-bit acknowledge
  EXPECT_EQ(mixer_read(0x82), 0x02);
  EXPECT_EQ(sb16_port_read(0x22F), 0xFF);  // 16-bit acknowledge
  EXPECT_EQ(mixer_read(0x82), 0x00);

  g_pic.irr = 0;
  dsp_write({0x80, 0x10, 0x00});  // silence block ends at once
  EXPECT_TRUE(irq5_requested());
  EXPECT_EQ(g_sb16.irq8_pending, 1);
}

TEST_F(Sb16Test, MixerRegisters) {
  sb16_port_write(0x224, 0x22);
  sb16_port_write(0x225, 0x99);
  sb16_port_write(0x224, 0x80);
  sb16_port_write(0x225, 0x44);  // stored, but the read shows the fixed IRQ select
  EXPECT_EQ(sb16_port_read(0x224), 0x80);
  EXPECT_EQ(mixer_read(0x22), 0x99);
  EXPECT_EQ(mixer_read(0x80), 0x02);
  EXPECT_EQ(mixer_read(0x81), 0x22);
  sb16_port_write(0x224, 0x00);
  sb16_port_write(0x225, 0x00);  // mixer reset
  EXPECT_EQ(mixer_read(0x22), 0x00);
  EXPECT_EQ(g_sb16.mixer[0x80], 0x00);
  EXPECT_EQ(mixer_read(0x80), 0x02);
}

// ---- Transfers ----------------------------------------------------------------

TEST_F(Sb16Test, ShortSingleCycleBlockCompletesDuringTheCommand) {
  for (uint32_t i = 0; i < 16; ++i) mem_write8(0x10000 + i, 0x80);
  program_dma8(0x10000, 16, false);
  dsp_write({0xC0, 0x10, 0x0F});
  EXPECT_FALSE(irq5_requested());  // still waiting for the count's high byte
  sb16_port_write(0x22C, 0x00);
  EXPECT_TRUE(irq5_requested());
  EXPECT_EQ(g_sb16.irq8_pending, 1);
  EXPECT_EQ(g_sb16.dma_active, 0);
  EXPECT_EQ(g_dma.channels[1].masked, 1);  // single-cycle DMA reached its terminal count
  EXPECT_EQ(g_dma.channels[1].current_address, 0x0010u);
  EXPECT_EQ(sb16_port_read(0x22E), 0x00);
  EXPECT_EQ(g_sb16.irq8_pending, 0);
}

// One transfer kind: DSP command and mode, guest bytes and the frames they must give.
struct TransferCase {
  const char* name;
  bool is_16bit;
  uint8_t mode;  // bit 4 signed, bit 5 stereo
  std::vector<uint8_t> bytes;
  std::vector<int16_t> expected;  // left, right per frame
};

TEST_F(Sb16Test, SampleConversionPerFormat) {
  const TransferCase table[] = {
      {"8-bit unsigned mono", false, 0x00, {0x80, 0xFF, 0x00, 0x81}, {0, 0, 0x7F00, 0x7F00, -0x8000, -0x8000, 0x100, 0x100}},
      {"8-bit signed mono", false, 0x10, {0x00, 0x7F, 0x80, 0xFF}, {0, 0, 0x7F00, 0x7F00, -0x8000, -0x8000, -0x100, -0x100}},
      {"8-bit unsigned stereo", false, 0x20, {0x90, 0x70, 0xFF, 0x00}, {0x1000, -0x1000, 0x7F00, -0x8000}},
      {"16-bit signed stereo", true, 0x30, {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF}, {0x1234, -0x8000, 0x7FFF, -1}},
      {"16-bit unsigned mono", true, 0x00, {0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x80}, {0, 0, -0x8000, -0x8000, 0x7FFF, 0x7FFF, 1, 1}},
  };
  for (const TransferCase& row : table) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(sound_power_on());
    const uint32_t address = 0x30000;
    for (size_t i = 0; i < row.bytes.size(); ++i) mem_write8(address + static_cast<uint32_t>(i), row.bytes[i]);
    const uint32_t samples = static_cast<uint32_t>(row.bytes.size()) / (row.is_16bit ? 2 : 1);
    if (row.is_16bit) program_dma16(address, samples, true);
    else program_dma8(address, samples, true);
    // Auto-initialised, so nothing completes during the command.
    dsp_write({static_cast<uint8_t>(row.is_16bit ? 0xB6 : 0xC6), row.mode,
               static_cast<uint8_t>(samples - 1), 0x00});
    const size_t frames = row.expected.size() / 2;
    for (size_t f = 0; f < frames; ++f) {
      int16_t left = 1, right = 1;
      const int more = sb16_dma_fetch_frame(&left, &right);
      EXPECT_EQ(more, f + 1 < frames ? 1 : 0) << "frame " << f;
      EXPECT_EQ(left, row.expected[2 * f]) << "frame " << f;
      EXPECT_EQ(right, row.expected[2 * f + 1]) << "frame " << f;
    }
    EXPECT_TRUE(irq5_requested());
    EXPECT_EQ(g_sb16.irq16_pending, row.is_16bit ? 1 : 0);
    EXPECT_EQ(g_sb16.irq8_pending, row.is_16bit ? 0 : 1);
    EXPECT_EQ(g_sb16.dma_active, 1);  // auto-initialised: the next block follows
  }
}

// Runs n frames; returns how many of them ended a block.
int fetch_frames(int n, std::vector<int16_t>* lefts) {
  int block_ends = 0;
  for (int i = 0; i < n; ++i) {
    int16_t left = 0, right = 0;
    if (!sb16_dma_fetch_frame(&left, &right)) ++block_ends;
    if (lefts) lefts->push_back(left);
  }
  return block_ends;
}

TEST_F(Sb16Test, AutoInitEightBitBlocksAndExit) {
  // 8 bytes of DMA buffer played as two 4-sample blocks, round and round.
  for (uint32_t i = 0; i < 8; ++i) mem_write8(0x40000 + i, static_cast<uint8_t>(0x80 + i));
  program_dma8(0x40000, 8, true);
  dsp_write({0x48, 0x03, 0x00, 0x1C});
  std::vector<int16_t> lefts;
  for (int block = 0; block < 3; ++block) {
    g_pic.irr = 0;
    EXPECT_EQ(fetch_frames(3, &lefts), 0);
    EXPECT_FALSE(irq5_requested());
    EXPECT_EQ(fetch_frames(1, &lefts), 1);  // the block's last frame is delivered
    EXPECT_TRUE(irq5_requested());
    EXPECT_EQ(g_sb16.dma_active, 1);
    EXPECT_EQ(mixer_read(0x82), 0x01);
    sb16_port_read(0x22E);
  }
  const std::vector<int16_t> expected = {0, 0x100, 0x200, 0x300, 0x400, 0x500, 0x600, 0x700,
                                         0, 0x100, 0x200, 0x300};
  EXPECT_EQ(lefts, expected);

  // D9h in the middle of a block: that block still plays to its end.
  fetch_frames(2, nullptr);
  dsp_write({0xD9});
  g_pic.irr = 0;
  EXPECT_EQ(fetch_frames(1, nullptr), 0);
  EXPECT_EQ(fetch_frames(1, nullptr), 1);
  EXPECT_TRUE(irq5_requested());
  EXPECT_EQ(g_sb16.dma_active, 0);
}

TEST_F(Sb16Test, SixteenBitSingleCycleUsesWordAddressInPageBlock) {
  // Page 03h selects the 128 KiB block at 020000h; word address 1000h is byte 22000h.
  mem_write16(0x22000, 0x1111);
  mem_write16(0x22002, 0x2222);
  mem_write16(0x32000, 0x7777);  // where a byte-addressed channel would look
  program_dma16(0x22000, 2, false);
  dma_port_write(0x8B, 0x03);
  EXPECT_EQ(g_dma.channels[5].current_address, 0x1000u);
  dsp_write({0xB0, 0x10, 0xFF, 0x00});  // 256 samples: not completed during the command
  int16_t left = 0, right = 0;
  EXPECT_EQ(sb16_dma_fetch_frame(&left, &right), 1);
  EXPECT_EQ(left, 0x1111);
  EXPECT_EQ(sb16_dma_fetch_frame(&left, &right), 1);
  EXPECT_EQ(left, 0x2222);
  // The channel's terminal count masked it: the transfer stops without an interrupt.
  EXPECT_EQ(g_dma.channels[5].masked, 1);
  EXPECT_EQ(sb16_dma_fetch_frame(&left, &right), 0);
  EXPECT_EQ(left, 0x2222);  // nothing delivered
  EXPECT_EQ(g_sb16.dma_active, 0);
  EXPECT_FALSE(irq5_requested());
  EXPECT_EQ(g_sb16.irq16_pending, 0);
}

TEST_F(Sb16Test, MaskingTheChannelStopsTheTransfer) {
  program_dma16(0x50000, 1024, true);
  dsp_write({0xB6, 0x30, 0xFF, 0x01});
  EXPECT_EQ(fetch_frames(10, nullptr), 0);
  dma_port_write(0xD4, 0x04 | 1);  // mask channel 5
  int16_t left = 5, right = 5;
  EXPECT_EQ(sb16_dma_fetch_frame(&left, &right), 0);
  EXPECT_EQ(g_sb16.dma_active, 0);
  EXPECT_FALSE(irq5_requested());
}

TEST_F(Sb16Test, PauseAndContinue) {
  dsp_write({0xC6, 0x00, 0xFF, 0x00});
  const struct { uint8_t command; uint8_t paused; } table[] = {{0xD0, 1}, {0xD4, 0}, {0xD5, 1}, {0xD6, 0}};
  for (const auto& row : table) {
    dsp_write({row.command});
    EXPECT_EQ(g_sb16.paused, row.paused) << std::hex << int(row.command);
    EXPECT_EQ(g_sb16.dma_active, 1);
  }
  dsp_write({0xD0});
  dsp_write({0xC6, 0x00, 0xFF, 0x00});  // a new transfer starts unpaused
  EXPECT_EQ(g_sb16.paused, 0);
}

TEST_F(Sb16Test, TraceGoesToStandardError) {
  setenv("VX9_TRACESB", "1", 1);
  sb16_trace_setting = -1;
  testing::internal::CaptureStderr();
  sb16_port_write(0x224, 0x82);
  sb16_port_read(0x225);
  dma_port_write(0xC4, 0x5A);
  dma_port_read(0xC4);
  unsetenv("VX9_TRACESB");
  sb16_port_write(0x224, 0x01);  // the card keeps the answer of its first access
  dma_port_write(0x0C, 0x00);    // the DMA trace asks every time
  const std::string text = testing::internal::GetCapturedStderr();
  sb16_trace_setting = -1;
  EXPECT_EQ(text,
            "SB out 224 = 82\n"
            "SB in  225 -> 00\n"
            "DMA out 0C4 = 5A\n"
            "SB out 224 = 01\n");
}

}  // namespace
