// One second of output from a running 16-bit stereo auto-initialised transfer.
#include "runtime/audio.h"

#include "runtime/sb16.h"
#include "support/sound_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The guest side is prepared once: sample memory, a DMA program and the DSP command that starts
// the transfer. Each timed pass then calls the pump until a full second of frames has been queued
// and counted.
void BM_AudioPumpOneSecond(benchmark::State& state) {
  if (!sound_power_on()) {
    state.SkipWithError("no guest memory");
    return;
  }
  if (audio_device == 0) {
    unsetenv("VX9_WAVOUT");
    audio_open();
  }
  if (audio_device == 0) {
    state.SkipWithError("no audio device (set SDL_AUDIODRIVER=dummy)");
    return;
  }
  SDL_PauseAudioDevice(audio_device, 1);  // the queue then holds exactly what the pump made
  for (uint32_t i = 0; i < 8192; ++i) mem_write16(0x100000 + 2 * i, static_cast<uint16_t>(i * 7));
  program_dma16(0x100000, 8192, true);
  dsp_write({0x41, 0xAC, 0x44, 0xB6, 0x30, 0xFF, 0x07});  // 2,048-frame blocks, signed stereo
  master_gain = 0.8f;

  for (auto _ : state) {
    uint32_t frames = 0;
    // The cap of 64 calls turns a pump that yields nothing into an error instead of an endless
    // loop.
    for (int call = 0; call < 64 && frames < AUDIO_RATE; ++call) {
      // Emptying the queue first makes its size this call's output alone, so no frame is counted
      // twice.
      SDL_ClearQueuedAudio(audio_device);
      audio_pump();
      frames += SDL_GetQueuedAudioSize(audio_device) / AUDIO_FRAME_BYTES;
    }
    benchmark::DoNotOptimize(frames);
    if (frames < AUDIO_RATE) state.SkipWithError("the pump stopped producing");
  }
  SDL_ClearQueuedAudio(audio_device);
  state.SetItemsProcessed(state.iterations() * AUDIO_RATE);
}
BENCHMARK(BM_AudioPumpOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
