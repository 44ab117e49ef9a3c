// Test helpers for the emulated Sound Blaster: power-on state, DSP command
// bytes and DMA channel programming through the ports, as a driver does it.
#pragma once

#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/dma.h"
#include "runtime/sb16.h"

#include <cstdint>
#include <initializer_list>

// Card, DMA controllers and interrupt controller back to power-on; guest memory ready.
inline bool sound_power_on() {
  g_sb16 = Sb16Dsp{};
  g_dma = DmaState{};
  g_pic = PicState{};
  g_cpu.stop_flag.store(0);
  return guest_memory_allocate();
}

inline void dsp_write(std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) sb16_port_write(0x22C, b);
}

inline void dsp_reset_port() {
  sb16_port_write(0x226, 1);
  sb16_port_write(0x226, 0);
}

inline bool irq5_requested() { return (g_pic.irr & 0x20) != 0; }

// Programs channel 1 (8-bit) for count + 1 bytes at guest address.
inline void program_dma8(uint32_t address, uint32_t transfers, bool auto_init) {
  dma_port_write(0x0A, 0x04 | 1);                 // mask channel 1
  dma_port_write(0x0C, 0);                        // clear flip-flop
  dma_port_write(0x0B, (auto_init ? 0x58 : 0x48) | 1);
  dma_port_write(0x02, address & 0xFF);
  dma_port_write(0x02, (address >> 8) & 0xFF);
  dma_port_write(0x83, (address >> 16) & 0xFF);
  dma_port_write(0x03, (transfers - 1) & 0xFF);
  dma_port_write(0x03, ((transfers - 1) >> 8) & 0xFF);
  dma_port_write(0x0A, 1);                        // unmask
}

// Programs channel 5 (16-bit) for `transfers` words at an even guest address.
inline void program_dma16(uint32_t address, uint32_t transfers, bool auto_init) {
  const uint32_t word = (address >> 1) & 0xFFFF;
  dma_port_write(0xD4, 0x04 | 1);
  dma_port_write(0xD8, 0);
  dma_port_write(0xD6, (auto_init ? 0x58 : 0x48) | 1);
  dma_port_write(0xC4, word & 0xFF);
  dma_port_write(0xC4, (word >> 8) & 0xFF);
  dma_port_write(0x8B, (address >> 16) & 0xFF);
  dma_port_write(0xC6, (transfers - 1) & 0xFF);
  dma_port_write(0xC6, ((transfers - 1) >> 8) & 0xFF);
  dma_port_write(0xD4, 1);
}
