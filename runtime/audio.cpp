/*
 * Resamples the emulated sound card's DMA frames to the host rate and sends them to an SDL queue,
 * a WAV dump or both. audio_pump asks queued_bytes how much sound is still ahead, makes the
 * shortfall in pump_buffer, then queues it and appends it to the dump. Without a device, wav_clock
 * stands in for the queue and advances by the frames made. The dump's real header is written last,
 * once wav_data_bytes holds the final size.
 */
#include "runtime/audio.h"

#include "platform/platform.h"
#include "runtime/log.h"
#include "runtime/sb16.h"
#include "runtime/settings.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

uint32_t audio_device = 0;
float master_gain = 1.0f;
double resample_phase = 0.0;
int16_t held_left = 0;
int16_t held_right = 0;
FILE* wav_file = nullptr;
uint32_t wav_data_bytes = 0;
double wav_clock = 0.0;

namespace {

// The limit works out to 4,294,967,256, so adding 36 gives 4,294,967,292, which still fits put32.
static_assert(WAV_DATA_LIMIT + 36 <= 0xFFFFFFFFull && WAV_DATA_LIMIT % AUDIO_FRAME_BYTES == 0);

uint8_t pump_buffer[AUDIO_PUMP_FRAMES * AUDIO_FRAME_BYTES];
bool wav_full_logged = false;

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFFu);
  put16(p + 2, v >> 16);
}

}  // namespace

void wav_header(uint8_t out[WAV_HEADER_BYTES], uint32_t data_bytes) {
  std::memcpy(out, "RIFF", 4);
  // The RIFF size counts what follows its own first 8 bytes: the other 36 header bytes plus the
  // samples.
  put32(out + 4, data_bytes + 36);
  std::memcpy(out + 8, "WAVEfmt ", 8);
  put32(out + 16, 16);
  put16(out + 20, 1);  // PCM
  put16(out + 22, 2);
  put32(out + 24, AUDIO_RATE);
  put32(out + 28, AUDIO_RATE * AUDIO_FRAME_BYTES);
  put16(out + 32, AUDIO_FRAME_BYTES);
  put16(out + 34, 16);
  std::memcpy(out + 36, "data", 4);
  put32(out + 40, data_bytes);
}

bool wav_dump_open(const char* path) {
  wav_file = platform_open_file(path, "wb");
  if (!wav_file) return false;
  wav_data_bytes = 0;
  wav_full_logged = false;
  // Zeros reserve the 44 bytes so samples can follow at once; wav_dump_finish seeks back and
  // overwrites them.
  const uint8_t placeholder[WAV_HEADER_BYTES] = {};
  std::fwrite(placeholder, 1, sizeof placeholder, wav_file);
  return true;
}

void wav_dump_append(const uint8_t* frames, uint32_t frame_count, uint64_t limit) {
  if (!wav_file) return;
  uint64_t bytes = static_cast<uint64_t>(frame_count) * AUDIO_FRAME_BYTES;
  // Rounds the remaining space down to whole frames: with 10 bytes left, room is 8, or two frames.
  const uint64_t room = wav_data_bytes < limit ? (limit - wav_data_bytes) / AUDIO_FRAME_BYTES * AUDIO_FRAME_BYTES : 0;
  if (bytes > room) {
    // The RIFF sizes are 32-bit: beyond this the header could not describe the file.
    bytes = room;
    if (!wav_full_logged) {
      wav_full_logged = true;
      log_message("WAV dump reached its 4 GiB limit; the rest of the sound is not written\n");
    }
  }
  if (bytes == 0) return;
  wav_data_bytes += static_cast<uint32_t>(std::fwrite(frames, 1, static_cast<size_t>(bytes), wav_file));
}

void wav_dump_finish() {
  if (!wav_file) return;
  uint8_t header[WAV_HEADER_BYTES];
  wav_header(header, wav_data_bytes);
  std::fseek(wav_file, 0, SEEK_SET);
  std::fwrite(header, 1, sizeof header, wav_file);
  std::fclose(wav_file);
  wav_file = nullptr;
}

void audio_set_volume(float gain) {
  if (gain < 0.0f) gain = 0.0f;
  if (gain > 1.5f) gain = 1.5f;
  master_gain = gain;
}

void audio_open() {
  audio_set_volume(static_cast<float>(g_settings.volume) / 100.0f);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec desired{};
  desired.freq = static_cast<int>(AUDIO_RATE);
  desired.format = AUDIO_S16LSB;
  desired.channels = 2;
  desired.samples = 512;
  desired.callback = nullptr;
  desired.userdata = nullptr;
  audio_device = SDL_OpenAudioDevice(nullptr, 0, &desired, nullptr, 0);
  if (audio_device != 0) SDL_PauseAudioDevice(audio_device, 0);
  if (const char* path = platform_environment("VX9_WAVOUT")) wav_dump_open(path);
}

namespace {

// Bytes of sound queued ahead of the output; false when nothing plays (no
// device and no dump).
bool queued_bytes(uint32_t* queued) {
  if (audio_device != 0) {
    *queued = SDL_GetQueuedAudioSize(audio_device);
    return true;
  }
  if (!wav_file) return false;
  const double now = SDL_GetTicks() / 1000.0;
  // After a gap the clock has fallen behind, so it snaps to now; this keeps lead from going
  // negative before the unsigned cast.
  if (wav_clock < now) wav_clock = now;
  const double lead = (wav_clock - now) * AUDIO_RATE * AUDIO_FRAME_BYTES;
  *queued = lead >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(lead);
  return true;
}

}  // namespace

double audio_ms_until_low_mark() {
  uint32_t queued = 0;
  if (!queued_bytes(&queued)) return 1e12;
  if (queued <= AUDIO_LOW_MARK_BYTES) return 0.0;
  // A queue of 10,584 bytes is 3,528 above the mark, which at 176,400 bytes per second gives 20
  // ms.
  return (queued - AUDIO_LOW_MARK_BYTES) * 1000.0 / (AUDIO_RATE * AUDIO_FRAME_BYTES);
}

void audio_pump() {
  uint32_t queued = 0;
  if (!queued_bytes(&queued)) return;
  const uint32_t frames = audio_frames_wanted(queued);
  if (frames == 0) return;

  Sb16Dsp& dsp = g_sb16;
  // At 22,050 Hz the step is 0.5, so a fetch happens on every second output frame and each held
  // pair is used twice.
  const double step = dsp.sample_rate / static_cast<double>(AUDIO_RATE);
  const float gain = master_gain;
  uint32_t made = 0;
  while (made < frames) {
    uint8_t* out = pump_buffer + made * AUDIO_FRAME_BYTES;
    ++made;
    // Silence still counts as output, while the phase and held samples stay put for when DMA
    // resumes.
    if (!dsp.dma_active || dsp.paused) {
      put32(out, 0);
      continue;
    }
    bool block_ended = false;
    while (resample_phase >= 1.0) {
      resample_phase -= 1.0;
      if (!sb16_dma_fetch_frame(&held_left, &held_right)) {
        block_ended = true;
        break;
      }
    }
    put16(out, static_cast<uint16_t>(audio_scale_sample(held_left, gain)));
    put16(out + 2, static_cast<uint16_t>(audio_scale_sample(held_right, gain)));
    resample_phase += step;
    // Stop at the block end, so the guest takes IRQ 5 and queues its next block first.
    if (block_ended) break;
  }

  // After a block end made can be below frames, so only the filled part of the buffer is sent.
  if (audio_device != 0) SDL_QueueAudio(audio_device, pump_buffer, made * AUDIO_FRAME_BYTES);
  else wav_clock += made / static_cast<double>(AUDIO_RATE);
  wav_dump_append(pump_buffer, made);
}
