// Sound Blaster 16 at base port 220h, IRQ 5, DMA channels 1 (8-bit) and 5
// (16-bit): the digital sound processor (DSP) as far as a playback driver
// uses it, and the mixer's register file.
//
// The card only keeps the transfer's description; the audio pump pulls the
// samples out of guest memory one frame at a time through
// sb16_dma_fetch_frame, which counts the DSP block down and raises IRQ 5 at
// each block end.
#pragma once

#include <cstdint>

// One card.
struct Sb16Dsp {
  uint8_t dma_active = 0;      // an output transfer is running
  uint8_t is_16bit = 0;        // 16-bit samples on channel 5, else 8-bit on channel 1
  uint8_t stereo = 0;          // left, right per frame
  uint8_t is_signed = 0;       // signed samples; unsigned ones are centred on 80h / 8000h
  uint8_t auto_init = 0;       // the block restarts at each block end
  uint8_t paused = 0;          // output silenced (the pump fetches nothing)
  uint8_t exit_auto_init = 0;  // the auto-initialised transfer ends at its next block end
  uint32_t block_length = 0;   // samples per block (the DSP count + 1)
  uint32_t remaining = 0;      // samples left in the current block
  uint8_t test_register = 0;   // E4h writes it, E8h reads it back
  uint8_t irq16_pending = 0;   // a 16-bit block end waits for acknowledgement (22Fh)
  uint8_t irq8_pending = 0;    // an 8-bit block end waits for acknowledgement (22Eh)
  uint8_t mixer[256] = {};
  uint8_t mixer_index = 0;
  uint8_t reset_latch = 0;     // 1 was written to the reset port
  uint32_t param_pos = 0;      // parameter bytes received for `command`
  uint32_t params_needed = 0;  // parameter bytes `command` waits for; 0 = none pending
  uint8_t params[3] = {};
  uint8_t command = 0;
  uint8_t out_fifo[64] = {};   // replies; full at 63 bytes
  uint32_t write_index = 0;
  uint32_t read_index = 0;
  uint32_t dsp_block_size = 2048;  // samples per block for 1Ch, 90h and 91h
  uint32_t sample_rate = 22050;    // output rate in Hz
};

extern Sb16Dsp g_sb16;

// VX9_TRACESB, looked up at the card's first port access: -1 not yet, 0 off, 1 on.
extern int sb16_trace_setting;

// True for 220h-22Fh.
bool sb16_is_port(uint32_t port);

uint8_t sb16_port_read(uint32_t port);
void sb16_port_write(uint32_t port, uint8_t value);

// Runs `command` with its complete `params`.
void sb16_dsp_execute();

// Parameter bytes a DSP command takes.
uint32_t sb16_param_count(uint8_t command);

// One frame of the running transfer as signed 16-bit samples (mono: the
// sample twice). Returns 1 while the block goes on; 0 when this frame ended
// the block (the frame is still delivered, IRQ 5 is raised) or when the DMA
// channel is masked (nothing delivered, the transfer stops, no interrupt).
int sb16_dma_fetch_frame(int16_t* left, int16_t* right);
