/*
 * Checks the emulated DMA controllers from the port side: which ports belong to them, how page and
 * offset form an address, and what register writes leave in g_dma. The last test moves bytes out
 * of guest memory and looks at what happens when the count runs out. Tests on the DmaTest fixture
 * call sound_power_on() first; the port and address checks work on plain numbers and need no
 * set-up.
 */
#include "runtime/dma.h"

#include "support/sound_setup.h"

#include <gtest/gtest.h>

namespace {

class DmaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sound_power_on()); }
};

TEST(DmaPorts, PortRanges) {
  // Rows sit on both sides of each edge, such as 0x0F and 0x10 or 0xDF and 0xE0, and in the gaps
  // between page ports, such as 0x84 and 0x88.
  const struct { uint32_t port; bool dma; } table[] = {
      {0x00, true}, {0x0F, true}, {0x10, false}, {0x80, false}, {0x81, true}, {0x82, true},
      {0x83, true}, {0x84, false}, {0x86, false}, {0x87, true}, {0x88, false}, {0x89, true},
      {0x8A, true}, {0x8B, true}, {0x8C, false}, {0x8E, false}, {0x8F, true}, {0x90, false},
      {0xBF, false}, {0xC0, true}, {0xDF, true}, {0xE0, false}, {0x220, false},
  };
  for (const auto& row : table) EXPECT_EQ(dma_is_port(row.port), row.dma) << std::hex << row.port;
  EXPECT_FALSE(sb16_is_port(0x21F));
  EXPECT_TRUE(sb16_is_port(0x220));
  EXPECT_TRUE(sb16_is_port(0x22F));
  EXPECT_FALSE(sb16_is_port(0x230));
}

TEST(DmaPorts, AddressFormulas) {
  EXPECT_EQ(dma_address_8(0x12, 0x3456), 0x123456u);
  EXPECT_EQ(dma_address_8(0x00, 0xFFFF), 0x00FFFFu);
  EXPECT_EQ(dma_address_16(0x03, 0x0000), 0x020000u);  // page bit 0 is not used
  EXPECT_EQ(dma_address_16(0x02, 0x1000), 0x022000u);
  EXPECT_EQ(dma_address_16(0x02, 0xFFFF), 0x03FFFEu);  // word address wraps inside 128 KiB
  // Page 0xFF loses bit 0 and gives 0xFE0000; 0x8000 words are 0x10000 bytes, so the sum is
  // 0xFF0000.
  EXPECT_EQ(dma_address_16(0xFF, 0x8000), 0xFF0000u);
}

TEST_F(DmaTest, FlipFlopAddressAndCountRegisters) {
  dma_port_write(0x02, 0x34);
  dma_port_write(0x02, 0x12);
  dma_port_write(0x03, 0xFF);
  EXPECT_EQ(g_dma.channels[1].base_address, 0x1234u);
  EXPECT_EQ(g_dma.channels[1].current_address, 0x1234u);
  EXPECT_EQ(g_dma.flip_flop[0], 1);  // count's low byte went in, its high byte is next
  // Port 0x0C resets the flip-flop. Without it 0x0F would go in as the high byte above 0xFF, then
  // 0x00 as the low one, leaving 0x0F00.
  dma_port_write(0x0C, 0);
  dma_port_write(0x03, 0x0F);
  dma_port_write(0x03, 0x00);
  EXPECT_EQ(g_dma.channels[1].base_count, 0x000Fu);
  EXPECT_EQ(dma_port_read(0x02), 0x34);
  EXPECT_EQ(dma_port_read(0x02), 0x12);

  // A new low byte keeps the high byte, and sets the current value too.
  g_dma.channels[1].current_address = 0x9999;
  dma_port_write(0x02, 0x78);
  EXPECT_EQ(g_dma.channels[1].current_address, 0x1278u);

  // Second controller: both ports of a pair reach one register; its flip-flop is its own.
  dma_port_write(0xD8, 0);
  dma_port_write(0xC4, 0xCD);
  dma_port_write(0xC5, 0xAB);
  EXPECT_EQ(g_dma.channels[5].base_address, 0xABCDu);
  EXPECT_EQ(g_dma.flip_flop[0], 1);
  // The order of the accesses picks the byte, not the port: the first read gives the low byte even
  // from the odd port.
  EXPECT_EQ(dma_port_read(0xC5), 0xCD);
  EXPECT_EQ(dma_port_read(0xC4), 0xAB);
  dma_port_write(0xCE, 0x22);  // register 7: channel 7's count
  EXPECT_EQ(g_dma.channels[7].base_count, 0x22u);
}

TEST_F(DmaTest, PageModeAndOtherRegisters) {
  const uint32_t page_ports[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};
  for (int ch = 0; ch < 8; ++ch) dma_port_write(page_ports[ch], static_cast<uint8_t>(0x10 + ch));
  for (int ch = 0; ch < 8; ++ch) {
    EXPECT_EQ(g_dma.channels[ch].page, 0x10 + ch);
    EXPECT_EQ(dma_port_read(page_ports[ch]), 0x10 + ch);
  }
  // The low two bits pick the channel within a controller: 0x59 goes to 1, 0x4A to 4 + 2 = 6. The
  // whole byte is kept.
  dma_port_write(0x0B, 0x59);
  dma_port_write(0xD6, 0x4A);
  EXPECT_EQ(g_dma.channels[1].mode, 0x59);
  EXPECT_EQ(g_dma.channels[6].mode, 0x4A);
  EXPECT_EQ(dma_port_read(0x08), 0x00);
  EXPECT_EQ(dma_port_read(0xD0), 0x00);
  for (uint32_t port : {0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0x0Eu, 0x0Fu, 0xDEu}) EXPECT_EQ(dma_port_read(port), 0xFF);
}

TEST_F(DmaTest, MaskRegisters) {
  auto masks = [](int first) {
    int bits = 0;
    for (int i = 0; i < 4; ++i) bits |= g_dma.channels[first + i].masked << i;
    return bits;
  };
  // Bits 0 and 1 pick the channel and bit 2 is its new mask: 0x06 masks channel 4 + 2, which
  // masks(4) shows as 0x4.
  dma_port_write(0x0A, 0x05);  // mask 1
  dma_port_write(0xD4, 0x06);  // mask 6
  EXPECT_EQ(masks(0), 0x2);
  EXPECT_EQ(masks(4), 0x4);
  dma_port_write(0x0A, 0x01);  // unmask 1
  EXPECT_EQ(masks(0), 0x0);
  dma_port_write(0x0F, 0x0A);
  EXPECT_EQ(masks(0), 0xA);
  dma_port_write(0x0E, 0x00);  // clear all masks
  EXPECT_EQ(masks(0), 0x0);
  EXPECT_EQ(masks(4), 0x4);
  dma_port_write(0xC2, 0);     // second controller: flip-flop set by a byte access
  EXPECT_EQ(g_dma.flip_flop[1], 1);
  dma_port_write(0xDA, 0x00);  // master clear
  EXPECT_EQ(masks(4), 0xF);
  EXPECT_EQ(g_dma.flip_flop[1], 0);
}

TEST_F(DmaTest, TerminalCountReloadsOrMasks) {
  for (uint32_t i = 0; i < 4; ++i) mem_write8(0x60000 + i, static_cast<uint8_t>(i + 1));
  const struct { bool auto_init; } table[] = {{true}, {false}};
  for (const auto& row : table) {
    // Three bytes mean a count register of 2; terminal count comes as it steps from 0 to 0xFFFF.
    // Auto-init then reloads address and count; without it the channel is masked and a further
    // transfer leaves value alone.
    program_dma8(0x60000, 3, row.auto_init);
    uint16_t value = 0;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(dma_transfer(1, &value));
      EXPECT_EQ(value, i + 1);
    }
    if (row.auto_init) {
      EXPECT_EQ(g_dma.channels[1].current_address, 0x0000u);
      EXPECT_EQ(g_dma.channels[1].current_count, 2u);
      EXPECT_TRUE(dma_transfer(1, &value));
      EXPECT_EQ(value, 1);
    } else {
      EXPECT_EQ(g_dma.channels[1].masked, 1);
      EXPECT_EQ(g_dma.channels[1].current_count, 0xFFFFu);
      value = 99;
      EXPECT_FALSE(dma_transfer(1, &value));
      EXPECT_EQ(value, 99);
    }
  }
}

}  // namespace
