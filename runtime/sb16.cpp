/*
 * Models the sound card as a state machine over g_sb16, driven from two sides. Port writes gather
 * a command and its parameters and then execute it, which queues reply bytes, changes settings or
 * describes a transfer. The consumer of the audio then fetches frames, which counts the block down
 * and raises the interrupt at its end. Port reads hand out the replies and acknowledge those
 * interrupts.
 */
#include "runtime/sb16.h"

#include "runtime/devices.h"
#include "runtime/dma.h"

#include <cstdio>
#include <cstdlib>

Sb16Dsp g_sb16;
int sb16_trace_setting = -1;

namespace {

constexpr int SB16_IRQ = 5;
constexpr int SB16_DMA_8 = 1;
constexpr int SB16_DMA_16 = 5;
constexpr const char* kCopyright = "COPYRIGHT (C) CREATIVE TECHNOLOGY LTD, 1992.";

bool trace_on() {
  if (sb16_trace_setting < 0) sb16_trace_setting = std::getenv("VX9_TRACESB") ? 1 : 0;
  return sb16_trace_setting == 1;
}

bool fifo_empty(const Sb16Dsp& dsp) { return dsp.write_index == dsp.read_index; }
// One slot stays unused because equal indices already mean empty: with read_index 0 the queue is
// full at write_index 63.
bool fifo_full(const Sb16Dsp& dsp) { return ((dsp.write_index + 1) & 63) == dsp.read_index; }

// Queues a reply byte; false (byte dropped) when the queue is full.
bool reply(uint8_t value) {
  Sb16Dsp& dsp = g_sb16;
  if (fifo_full(dsp)) return false;
  dsp.out_fifo[dsp.write_index] = value;
  dsp.write_index = (dsp.write_index + 1) & 63;
  return true;
}

// Replaces any queued replies with the single byte AAh, by which a driver recognises the card.
// Mixer registers, sample rate, dsp_block_size and the test register survive.
void dsp_reset() {
  Sb16Dsp& dsp = g_sb16;
  dsp.reset_latch = 0;
  dsp.out_fifo[0] = 0xAA;
  dsp.read_index = 0;
  dsp.write_index = 1;
  dsp.param_pos = dsp.params_needed = 0;
  dsp.remaining = 0;
  dsp.irq16_pending = dsp.irq8_pending = 0;
  dsp.dma_active = dsp.is_16bit = dsp.stereo = dsp.is_signed = 0;
  dsp.auto_init = dsp.paused = dsp.exit_auto_init = 0;
  dsp.block_length = 0;
}

// 1xh and 9xh commands: 8-bit unsigned mono output.
void start_8bit(uint32_t length, bool auto_init) {
  Sb16Dsp& dsp = g_sb16;
  dsp.dma_active = 1;
  dsp.is_16bit = dsp.stereo = dsp.is_signed = 0;
  dsp.auto_init = auto_init ? 1 : 0;
  dsp.paused = 0;
  dsp.exit_auto_init = 0;
  dsp.block_length = dsp.remaining = length;
}

// Bxh/Cxh commands: mode byte and a 16-bit count in params.
void start_sb16_transfer(uint8_t command) {
  Sb16Dsp& dsp = g_sb16;
  dsp.dma_active = 1;
  dsp.paused = 0;
  dsp.exit_auto_init = 0;
  // Bxh is 16-bit and Cxh 8-bit; bit 2 of the command selects auto-init, so B6h repeats its block
  // and B0h plays it once.
  dsp.is_16bit = command < 0xC0 ? 1 : 0;
  dsp.auto_init = (command >> 2) & 1;
  dsp.is_signed = (dsp.params[0] >> 4) & 1;
  dsp.stereo = (dsp.params[0] >> 5) & 1;
  // The count arrives low byte first and is one less than the samples: FFh, 03h gives 1024, which
  // in stereo is 512 frames.
  dsp.block_length = dsp.remaining = (dsp.params[1] | (dsp.params[2] << 8)) + 1u;
  if (!dsp.auto_init && dsp.block_length <= 64) {
    // A short single-cycle block (a driver's detection test) is over before
    // the command returns: its samples are consumed and its interrupt raised.
    int16_t left = 0, right = 0;
    // The fetch returns 0 at the block end, or when the DMA channel delivers nothing; in that case
    // the loop ends without an interrupt.
    while (sb16_dma_fetch_frame(&left, &right) && dsp.dma_active) {
    }
  }
}

uint32_t param_word(const Sb16Dsp& dsp) { return dsp.params[0] | (dsp.params[1] << 8); }

}  // namespace

bool sb16_is_port(uint32_t port) { return port >= 0x220 && port <= 0x22F; }

// Commands that do nothing here still need their right count, or their parameter bytes would be
// taken for new commands.
uint32_t sb16_param_count(uint8_t command) {
  if (command >= 0xB0 && command <= 0xCF) return 3;
  if (command >= 0x74 && command <= 0x77) return 2;
  switch (command) {
    case 0x14: case 0x16: case 0x17: case 0x24: case 0x41: case 0x42: case 0x48: case 0x80:
      return 2;
    case 0x10: case 0x38: case 0x40: case 0xE0: case 0xE4:
      return 1;
    default:
      return 0;
  }
}

void sb16_dsp_execute() {
  Sb16Dsp& dsp = g_sb16;
  const uint8_t command = dsp.command;
  if ((command >= 0xB0 && command <= 0xB7) || (command >= 0xC0 && command <= 0xC7)) {
    start_sb16_transfer(command);
    return;
  }
  switch (command) {
    case 0x14: case 0x16: case 0x17: start_8bit(param_word(dsp) + 1, false); break;
    case 0x1C: case 0x90: start_8bit(dsp.dsp_block_size, true); break;
    case 0x91: start_8bit(dsp.dsp_block_size, false); break;
    case 0x40:
      // The divisor runs from 1 to 256, so it is never zero; a parameter of 211 gives 1000000 / 45
      // = 22222 Hz. In stereo the result covers both channels, hence the halving.
      dsp.sample_rate = 1000000u / (256u - dsp.params[0]);
      if (dsp.stereo) dsp.sample_rate >>= 1;
      break;
    case 0x41: case 0x42: {
      // High byte first, unlike the block counts: 56h, 22h is 22050.
      const uint32_t rate = (dsp.params[0] << 8) | dsp.params[1];
      dsp.sample_rate = rate ? rate : 22050;
      break;
    }
    case 0x48: dsp.dsp_block_size = param_word(dsp) + 1; break;
    case 0x80: case 0xF2:
      dsp.irq8_pending = 1;
      raise_irq(SB16_IRQ);
      break;
    case 0xF3:
      dsp.irq16_pending = 1;
      raise_irq(SB16_IRQ);
      break;
    case 0xD0: case 0xD5: dsp.paused = 1; break;
    case 0xD4: case 0xD6: dsp.paused = 0; break;
    case 0xD8: reply(0xFF); break;
    case 0xD9: case 0xDA: dsp.exit_auto_init = 1; break;
    case 0xE0: reply(static_cast<uint8_t>(~dsp.params[0])); break;
    case 0xE1:
      // Major then minor version, 4.13; the minor byte is skipped if the major one found no room.
      if (reply(0x04)) reply(0x0D);
      break;
    case 0xE3:
      // The text and its closing zero take 45 bytes, so they fit whole only while at most 18
      // replies are waiting.
      for (const char* c = kCopyright; *c; ++c) reply(static_cast<uint8_t>(*c));
      reply(0x00);
      break;
    case 0xE4: dsp.test_register = dsp.params[0]; break;
    case 0xE8: reply(dsp.test_register); break;
    case 0xF8: reply(0x00); break;
    default: break;  // direct output, input, MIDI, ADPCM, speaker: nothing to do
  }
}

uint8_t sb16_port_read(uint32_t port) {
  Sb16Dsp& dsp = g_sb16;
  uint8_t value = 0xFF;
  switch (port) {
    case 0x224: value = dsp.mixer_index; break;
    case 0x225:
      switch (dsp.mixer_index) {
        case 0x80: value = 0x02; break;  // interrupt select: IRQ 5
        case 0x81: value = 0x22; break;  // DMA select: channels 1 and 5
        case 0x82: value = static_cast<uint8_t>(dsp.irq8_pending | (dsp.irq16_pending << 1)); break;
        default: value = dsp.mixer[dsp.mixer_index]; break;
      }
      break;
    case 0x22A:
      // Reading an empty queue returns whatever the slot holds and leaves the index alone, so the
      // queue cannot run backwards into a full state.
      value = dsp.out_fifo[dsp.read_index];
      if (!fifo_empty(dsp)) dsp.read_index = (dsp.read_index + 1) & 63;
      break;
    case 0x22C: value = 0x00; break;  // always ready for a command
    case 0x22E:
      value = fifo_empty(dsp) ? 0x00 : 0x80;
      // Polling for a reply acknowledges the 8-bit interrupt as well, since both use this port.
      dsp.irq8_pending = 0;
      break;
    case 0x22F: dsp.irq16_pending = 0; break;
    default: break;
  }
  if (trace_on()) std::fprintf(stderr, "SB in  %03X -> %02X\n", port, value);
  return value;
}

void sb16_port_write(uint32_t port, uint8_t value) {
  Sb16Dsp& dsp = g_sb16;
  if (trace_on()) std::fprintf(stderr, "SB out %03X = %02X\n", port, value);
  switch (port) {
    case 0x224: dsp.mixer_index = value; break;
    case 0x225:
      if (dsp.mixer_index == 0) {
        for (uint8_t& r : dsp.mixer) r = 0;  // mixer reset
      } else {
        dsp.mixer[dsp.mixer_index] = value;
      }
      break;
    case 0x226:
      // A reset takes two writes, bit 0 set and then clear; a clear without the earlier set does
      // nothing.
      if (value & 1) dsp.reset_latch = 1;
      else if (dsp.reset_latch) dsp_reset();
      break;
    case 0x22C:
      // While parameters are due, every byte counts as one, whatever its value. After 14h, the
      // bytes FFh and 03h complete the command and start 1024 samples.
      if (dsp.params_needed != 0) {
        dsp.params[dsp.param_pos++] = value;
        if (dsp.param_pos >= dsp.params_needed) {
          dsp.params_needed = 0;
          sb16_dsp_execute();
        }
      } else {
        dsp.command = value;
        dsp.param_pos = 0;
        dsp.params_needed = sb16_param_count(value);
        if (dsp.params_needed == 0) sb16_dsp_execute();
      }
      break;
    default: break;
  }
}

// Checks neither dma_active nor paused, so the caller must do so before fetching.
int sb16_dma_fetch_frame(int16_t* left, int16_t* right) {
  Sb16Dsp& dsp = g_sb16;
  const int channel = dsp.is_16bit ? SB16_DMA_16 : SB16_DMA_8;
  const int samples = dsp.stereo ? 2 : 1;
  int16_t frame[2] = {0, 0};
  for (int i = 0; i < samples; ++i) {
    uint16_t raw = 0;
    if (!dma_transfer(channel, &raw)) {
      // In stereo this can happen after the left sample was already taken; the outputs then stay
      // untouched.
      dsp.dma_active = 0;
      return 0;
    }
    int32_t sample;
    if (dsp.is_16bit) {
      sample = dsp.is_signed ? static_cast<int16_t>(raw) : static_cast<int32_t>(raw) - 0x8000;
    } else {
      // Widens 8 bits to 16: unsigned 00h becomes -32768, 80h becomes 0 and FFh becomes 32512.
      sample = dsp.is_signed ? static_cast<int8_t>(raw & 0xFF) * 256 : (static_cast<int32_t>(raw & 0xFF) - 0x80) * 256;
    }
    frame[i] = static_cast<int16_t>(sample);
    // The test keeps an odd stereo block from wrapping below zero on its last frame's second
    // sample.
    if (dsp.remaining != 0) --dsp.remaining;
  }
  *left = frame[0];
  *right = samples == 2 ? frame[1] : frame[0];
  if (dsp.remaining != 0) return 1;
  // Block end: the frame above was its last one.
  if (dsp.is_16bit) dsp.irq16_pending = 1;
  else dsp.irq8_pending = 1;
  raise_irq(SB16_IRQ);
  // An auto-init block reloads and dma_active stays 1 although 0 is returned, so the caller must
  // read dma_active to tell a block end from the transfer's end.
  if (!dsp.auto_init || dsp.exit_auto_init) dsp.dma_active = 0;
  else dsp.remaining = dsp.block_length;
  return 0;
}
