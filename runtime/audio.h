// Host audio output: an SDL 2 device in queue mode at 44,100 Hz stereo,
// signed 16-bit, kept filled from the emulated Sound Blaster by audio_pump
// on the main thread, and an optional WAV dump of the same frames
// (VX9_WAVOUT) that is paced by a virtual clock when there is no device.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr uint32_t AUDIO_RATE = 44100;
constexpr uint32_t AUDIO_FRAME_BYTES = 4;          // left, right: signed 16-bit little-endian
constexpr uint32_t AUDIO_TARGET_BYTES = 10584;     // 2,646 frames, 60 ms queued
constexpr uint32_t AUDIO_PUMP_FRAMES = 2048;       // at most this many frames per call
constexpr uint32_t AUDIO_LOW_MARK_BYTES = 7056;    // 1,764 frames, 40 ms: an idle main thread is back by then
constexpr uint32_t WAV_HEADER_BYTES = 44;
// Largest sample byte count the dump's 32-bit RIFF sizes can describe, in whole frames.
constexpr uint64_t WAV_DATA_LIMIT = (0xFFFFFFFFull - 36) / AUDIO_FRAME_BYTES * AUDIO_FRAME_BYTES;

extern uint32_t audio_device;      // SDL device id; 0 when no device is open
extern float master_gain;          // 0.0 to 1.5
extern double resample_phase;      // position between DSP frames
extern int16_t held_left;          // last DSP frame fetched
extern int16_t held_right;
extern FILE* wav_file;             // the WAV dump, or null
extern uint32_t wav_data_bytes;    // sample bytes in the dump
extern double wav_clock;           // virtual play position in seconds (dump without device)

// Start-up: audio subsystem, the playing device and the VX9_WAVOUT dump.
void audio_open();

// Tops the device's queue (or the dump's virtual clock) up to 60 ms of sound.
void audio_pump();

// Milliseconds until the sound queued ahead (the device's queue, or the
// dump's lead over its virtual clock) falls to AUDIO_LOW_MARK_BYTES: the
// latest time audio_pump must run again. 0 when it is there already; a
// very large value when nothing plays.
double audio_ms_until_low_mark();

// Master gain, clamped to 0.0-1.5.
void audio_set_volume(float gain);

// Exit handler: completes the dump's header and closes it.
void wav_dump_finish();

// Opens path as the dump with a placeholder header; false (no dump) when it cannot be created.
bool wav_dump_open(const char* path);

// Appends whole frames to the dump. A dump that would grow past limit bytes
// of samples takes only the frames that fit and stops growing, with one log line.
void wav_dump_append(const uint8_t* frames, uint32_t frame_count, uint64_t limit = WAV_DATA_LIMIT);

// The canonical 44-byte RIFF/WAVE PCM header for data_bytes of samples.
void wav_header(uint8_t out[WAV_HEADER_BYTES], uint32_t data_bytes);

// Frames the pump makes when q bytes are already queued.
inline uint32_t audio_frames_wanted(uint32_t queued) {
  if (queued >= AUDIO_TARGET_BYTES) return 0;
  const uint32_t frames = (AUDIO_TARGET_BYTES - queued) / AUDIO_FRAME_BYTES;
  return frames < AUDIO_PUMP_FRAMES ? frames : AUDIO_PUMP_FRAMES;
}

// A held sample through the master gain, truncated and saturated to 16 bits.
inline int16_t audio_scale_sample(int16_t sample, float gain) {
  const float scaled = static_cast<float>(sample) * gain;
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(scaled);
}
