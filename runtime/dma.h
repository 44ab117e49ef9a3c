// The two 8237 DMA controllers of the PC/AT and their page registers.
//
// The first controller (ports 00h-0Fh) moves bytes on channels 0-3; the
// second (ports C0h-DFh, one register every other port) moves 16-bit words on
// channels 4-7. Each controller has one byte-pointer flip-flop that chooses
// which half of a 16-bit address or count register the next byte access hits.
// Nothing here moves data by itself: the Sound Blaster pulls one transfer at a
// time through dma_transfer when the audio pump asks it for a frame.
#pragma once

#include <cstdint>

// One DMA channel.
struct DmaChannel {
  uint32_t base_address = 0;     // programmed start: bytes (0-3) or words (4-7), 16 bits
  uint32_t base_count = 0;       // programmed count, transfers - 1, 16 bits
  uint32_t current_address = 0;  // 16 bits
  uint32_t current_count = 0;    // 16 bits
  uint8_t page = 0;              // address bits 16-23
  uint8_t mode = 0;              // last mode byte; bit 4 = auto-initialise
  uint8_t masked = 0;            // 1 while the channel is masked
};

// Both controllers: channels 0-3 on the first, 4-7 on the second.
struct DmaState {
  DmaChannel channels[8];
  uint8_t flip_flop[2] = {0, 0};  // per controller: 0 = low byte next, 1 = high byte next
};

extern DmaState g_dma;

constexpr uint8_t DMA_MODE_AUTO_INIT = 0x10;

// True for 00h-0Fh, C0h-DFh and the eight page register ports.
bool dma_is_port(uint32_t port);

// Byte access to the DMA ports; reads of other ports give FFh, writes to them do nothing.
uint8_t dma_port_read(uint32_t port);
void dma_port_write(uint32_t port, uint8_t value);

// Guest address of a byte channel's transfer: page and 16-bit byte address.
inline uint32_t dma_address_8(uint8_t page, uint32_t address) {
  return (static_cast<uint32_t>(page) << 16) | (address & 0xFFFFu);
}

// Guest address of a word channel's transfer: the page's lowest bit is not
// used, and the word address is doubled inside a 128 KiB block.
inline uint32_t dma_address_16(uint8_t page, uint32_t address) {
  return (static_cast<uint32_t>(page & 0xFEu) << 16) | ((address * 2u) & 0x1FFFEu);
}

// One transfer of channel c (1 byte on 0-3, one little-endian word on 4-7)
// from guest memory into *value. At the terminal count the channel reloads
// its base values when auto-initialising, else it masks itself. Returns false,
// reading nothing, when the channel is masked.
bool dma_transfer(int channel, uint16_t* value);
