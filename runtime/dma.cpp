/*
 * Models the PC's two DMA controllers as eight channels in g_dma: port writes program a channel,
 * and dma_transfer then hands guest memory to the caller one unit at a time. Ports are either page
 * registers, found by lookup, or controller registers, decoded to a controller and register
 * number. The 16-bit addresses and counts pass through byte ports, so a flip-flop per controller
 * picks the half, and reads and writes on its four channels all advance it.
 */
#include "runtime/dma.h"

#include "runtime/cpu.h"

#include <cstdio>
#include <cstdlib>

DmaState g_dma;

namespace {

// Channel behind a page register port, or -1.
int page_port_channel(uint32_t port) {
  switch (port) {
    case 0x87: return 0;
    case 0x83: return 1;
    case 0x81: return 2;
    case 0x82: return 3;
    case 0x8F: return 4;
    case 0x8B: return 5;
    case 0x89: return 6;
    case 0x8A: return 7;
    default: return -1;
  }
}

// Controller (0 or 1) and register (0-15) of a controller port; false for other ports.
bool controller_register(uint32_t port, int* controller, int* reg) {
  if (port <= 0x0F) {
    *controller = 0;
    *reg = static_cast<int>(port);
    return true;
  }
  // The second controller's registers lie two ports apart, so C4h and C5h both reach register 2.
  if (port >= 0xC0 && port <= 0xDF) {
    *controller = 1;
    *reg = static_cast<int>((port - 0xC0) >> 1);
    return true;
  }
  return false;
}

// Writes one byte of a 16-bit base/current register pair through the flip-flop.
void write_pair(uint8_t* flip_flop, uint32_t* base, uint32_t* current, uint8_t value) {
  // Low byte first, then high: 34h and 12h give 1234h. Each half is merged into the base value and
  // current is set from that, so a write also discards transfer progress.
  const uint32_t v = *flip_flop ? ((*base & 0x00FFu) | (static_cast<uint32_t>(value) << 8))
                                : ((*base & 0xFF00u) | value);
  *flip_flop ^= 1;
  *base = v;
  *current = v;
}

uint8_t read_current(uint8_t* flip_flop, uint32_t current) {
  const uint8_t high = *flip_flop;
  *flip_flop ^= 1;
  return static_cast<uint8_t>(high ? (current >> 8) : current);
}

}  // namespace

bool dma_is_port(uint32_t port) {
  return port <= 0x0F || (port >= 0xC0 && port <= 0xDF) || page_port_channel(port) >= 0;
}

uint8_t dma_port_read(uint32_t port) {
  const int page_channel = page_port_channel(port);
  if (page_channel >= 0) return g_dma.channels[page_channel].page;
  int controller = 0, reg = 0;
  if (!controller_register(port, &controller, &reg)) return 0xFF;
  uint8_t* flip_flop = &g_dma.flip_flop[controller];
  if (reg < 8) {
    // Even registers are addresses and odd ones counts: register 5 of controller 1 is the count of
    // channel 6.
    const DmaChannel& ch = g_dma.channels[controller * 4 + (reg >> 1)];
    return read_current(flip_flop, (reg & 1) ? ch.current_count : ch.current_address);
  }
  return reg == 8 ? 0x00 : 0xFF;  // status reads as idle; the rest are write-only
}

void dma_port_write(uint32_t port, uint8_t value) {
  if (std::getenv("VX9_TRACESB")) std::fprintf(stderr, "DMA out %03X = %02X\n", port, value);
  const int page_channel = page_port_channel(port);
  if (page_channel >= 0) {
    g_dma.channels[page_channel].page = value;
    return;
  }
  int controller = 0, reg = 0;
  if (!controller_register(port, &controller, &reg)) return;
  DmaChannel* group = &g_dma.channels[controller * 4];
  uint8_t* flip_flop = &g_dma.flip_flop[controller];
  if (reg < 8) {
    DmaChannel& ch = group[reg >> 1];
    if (reg & 1) write_pair(flip_flop, &ch.base_count, &ch.current_count, value);
    else write_pair(flip_flop, &ch.base_address, &ch.current_address, value);
    return;
  }
  switch (reg) {
    // Bits 0-1 choose the channel and bit 2 its mask: 05h masks channel 1.
    case 10: group[value & 3].masked = (value >> 2) & 1; break;
    case 11: group[value & 3].mode = value; break;
    case 12: *flip_flop = 0; break;
    case 13:
      *flip_flop = 0;
      for (int i = 0; i < 4; ++i) group[i].masked = 1;
      break;
    case 14:
      for (int i = 0; i < 4; ++i) group[i].masked = 0;
      break;
    case 15:
      for (int i = 0; i < 4; ++i) group[i].masked = (value >> i) & 1;
      break;
    default: break;  // 8 command, 9 request: ignored
  }
}

bool dma_transfer(int channel, uint16_t* value) {
  DmaChannel& ch = g_dma.channels[channel & 7];
  if (ch.masked) return false;
  *value = channel >= 4 ? mem_read16(dma_address_16(ch.page, ch.current_address))
                        : mem_read8(dma_address_8(ch.page, ch.current_address));
  // The address wraps within 16 bits and does not carry into the page.
  ch.current_address = (ch.current_address + 1) & 0xFFFFu;
  // Terminal count comes with the transfer that finds 0, so a programmed count of 2 moves three
  // units.
  if (ch.current_count != 0) {
    --ch.current_count;
  } else if (ch.mode & DMA_MODE_AUTO_INIT) {
    // Terminal count of an auto-initialising channel: start the buffer again.
    ch.current_address = ch.base_address;
    ch.current_count = ch.base_count;
  } else {
    ch.current_count = 0xFFFF;
    // Later calls return false until a port write unmasks the channel.
    ch.masked = 1;
  }
  return true;
}
