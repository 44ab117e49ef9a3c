#include "runtime/audio.h"

#include "runtime/sb16.h"
#include "support/sound_setup.h"
#include "support/test_env.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(AudioMath, FramesWanted) {
  const struct { uint32_t queued; uint32_t frames; } table[] = {
      {0, 2048}, {2000, 2048}, {2392, 2048}, {8192, 598}, {10580, 1}, {10583, 0}, {10584, 0}, {50000, 0},
  };
  for (const auto& row : table) EXPECT_EQ(audio_frames_wanted(row.queued), row.frames) << row.queued;
}

TEST(AudioMath, GainTruncatesAndSaturates) {
  const struct { int16_t sample; float gain; int16_t out; } table[] = {
      {30000, 1.5f, 32767}, {-30000, 1.5f, -32768}, {32767, 1.0f, 32767}, {-32768, 1.0f, -32768},
      {1001, 0.5f, 500}, {-1001, 0.5f, -500}, {-3, 0.5f, -1}, {12345, 0.0f, 0},
  };
  for (const auto& row : table) EXPECT_EQ(audio_scale_sample(row.sample, row.gain), row.out) << row.sample << " x " << row.gain;
}

TEST(AudioMath, SetVolumeClamps) {
  const float saved = master_gain;
  const struct { float in; float stored; } table[] = {{-0.2f, 0.0f}, {2.0f, 1.5f}, {0.75f, 0.75f}, {1.5f, 1.5f}};
  for (const auto& row : table) {
    audio_set_volume(row.in);
    EXPECT_EQ(master_gain, row.stored);
  }
  master_gain = saved;
}

TEST(AudioMath, WavHeaderLayout) {
  uint8_t header[WAV_HEADER_BYTES];
  wav_header(header, 0x01020304);
  const uint8_t expected[WAV_HEADER_BYTES] = {
      'R', 'I', 'F', 'F', 0x28, 0x03, 0x02, 0x01, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      16, 0, 0, 0, 1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0, 4, 0, 16, 0,
      'd', 'a', 't', 'a', 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::vector<uint8_t>(header, header + 44), std::vector<uint8_t>(expected, expected + 44));
}

// Samples of a finished dump after its header.
std::vector<int16_t> dump_samples(const std::string& path) {
  const std::string bytes = read_text_file(path);
  std::vector<int16_t> samples;
  for (size_t i = WAV_HEADER_BYTES; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  return samples;
}

uint32_t header_field(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
  return v;
}

// The pump against the dummy driver's device, kept paused so its queue only
// holds what the pump put there; the frames made are read back from a dump.
class AudioPumpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card, however the test is started
    unsetenv("VX9_WAVOUT");
    audio_open();
  }
  // The dummy driver has one device: closed again, so that a repeated run opens it anew.
  static void TearDownTestSuite() {
    if (audio_device != 0) SDL_CloseAudioDevice(audio_device);
    audio_device = 0;
  }

  void SetUp() override {
    ASSERT_TRUE(sound_power_on());
    ASSERT_NE(audio_device, 0u) << "the dummy audio driver should give a device";
    SDL_PauseAudioDevice(audio_device, 1);
    SDL_ClearQueuedAudio(audio_device);
    master_gain = 1.0f;
    resample_phase = 0.0;
    held_left = held_right = 0;
    ASSERT_TRUE(wav_dump_open(dump_path().c_str()));
  }

  void TearDown() override {
    wav_dump_finish();
    master_gain = 1.0f;
  }

  std::string dump_path() const { return folder_.file("pump.wav"); }

  // Left samples made so far (the dump is finished and reopened afterwards no more).
  std::vector<int16_t> finish_lefts() {
    wav_dump_finish();
    const std::vector<int16_t> samples = dump_samples(dump_path());
    std::vector<int16_t> lefts;
    for (size_t i = 0; i < samples.size(); i += 2) lefts.push_back(samples[i]);
    return lefts;
  }

  // A signed 16-bit mono transfer of `samples` values i * 10 + 10 at 44100 Hz.
  void start_mono16(uint32_t samples, uint8_t command) {
    for (uint32_t i = 0; i < samples; ++i) mem_write16(0x80000 + 2 * i, static_cast<uint16_t>(i * 10 + 10));
    program_dma16(0x80000, samples, (command & 0x04) != 0);
    dsp_write({0x41, 0xAC, 0x44});
    dsp_write({command, 0x10, static_cast<uint8_t>((samples - 1) & 0xFF), static_cast<uint8_t>((samples - 1) >> 8)});
  }

  TempFolder folder_;
};

TEST_F(AudioPumpTest, QueueTargetAndFirstCall) {
  audio_pump();
  EXPECT_EQ(SDL_GetQueuedAudioSize(audio_device), 2048u * 4);  // not the whole 2,646 frames at once
  audio_pump();
  EXPECT_EQ(SDL_GetQueuedAudioSize(audio_device), 10584u);
  audio_pump();
  EXPECT_EQ(SDL_GetQueuedAudioSize(audio_device), 10584u);  // target reached: nothing more
  EXPECT_EQ(wav_data_bytes, 10584u);
  const std::vector<int16_t> lefts = finish_lefts();
  EXPECT_EQ(lefts, std::vector<int16_t>(2646, 0));  // no transfer: silence
}

TEST_F(AudioPumpTest, SampleAndHoldAtEachRate) {
  const struct { uint8_t rate_high, rate_low; int repeats; } table[] = {{0xAC, 0x44, 1}, {0x56, 0x22, 2}, {0x2B, 0x11, 4}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.repeats);
    ASSERT_TRUE(sound_power_on());
    SDL_ClearQueuedAudio(audio_device);
    wav_dump_finish();
    ASSERT_TRUE(wav_dump_open(dump_path().c_str()));
    start_mono16(4096, 0xB6);
    dsp_write({0x41, row.rate_high, row.rate_low});
    resample_phase = 1.0;  // fetch on the first output frame
    audio_pump();
    const std::vector<int16_t> lefts = finish_lefts();
    ASSERT_EQ(lefts.size(), 2048u);
    for (size_t i = 0; i < lefts.size(); ++i) ASSERT_EQ(lefts[i], static_cast<int16_t>((i / row.repeats) * 10 + 10)) << i;
  }
}

TEST_F(AudioPumpTest, FirstFrameAfterStartRepeatsTheHeldFrame) {
  start_mono16(4096, 0xB6);
  audio_pump();
  const std::vector<int16_t> lefts = finish_lefts();
  ASSERT_GE(lefts.size(), 3u);
  EXPECT_EQ(lefts[0], 0);
  EXPECT_EQ(lefts[1], 10);
  EXPECT_EQ(lefts[2], 20);
}

TEST_F(AudioPumpTest, CallEndsAtBlockEnd) {
  const struct { uint8_t command; int16_t next_first; } table[] = {{0xB6, 1010}, {0xB0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.command);
    ASSERT_TRUE(sound_power_on());
    SDL_ClearQueuedAudio(audio_device);
    wav_dump_finish();
    ASSERT_TRUE(wav_dump_open(dump_path().c_str()));
    // 200 samples of DMA buffer, DSP blocks of 100.
    for (uint32_t i = 0; i < 200; ++i) mem_write16(0x80000 + 2 * i, static_cast<uint16_t>(i * 10 + 10));
    program_dma16(0x80000, 200, true);
    dsp_write({0x41, 0xAC, 0x44, row.command, 0x10, 99, 0});
    resample_phase = 1.0;
    audio_pump();
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio_device), 100u * 4);
    EXPECT_TRUE(irq5_requested());
    EXPECT_EQ(g_sb16.dma_active, row.command == 0xB6 ? 1 : 0);
    audio_pump();
    const std::vector<int16_t> lefts = finish_lefts();
    ASSERT_GT(lefts.size(), 101u);
    EXPECT_EQ(lefts[99], 1000);            // the block's last sample ended the first call
    EXPECT_EQ(lefts[100], row.next_first);  // next block, or silence after a single cycle
  }
}

TEST_F(AudioPumpTest, GainAndPause) {
  mem_write16(0x80000, static_cast<uint16_t>(30000));
  mem_write16(0x80002, static_cast<uint16_t>(-30000));
  program_dma16(0x80000, 2, true);
  dsp_write({0x41, 0xAC, 0x44, 0xB6, 0x30, 0xFF, 0x0F});  // signed stereo
  master_gain = 1.5f;
  resample_phase = 1.0;
  audio_pump();
  wav_dump_finish();
  const std::vector<int16_t> samples = dump_samples(dump_path());
  ASSERT_GE(samples.size(), 4u);
  EXPECT_EQ(samples[0], 32767);
  EXPECT_EQ(samples[1], -32768);

  // Paused: silence, and the DMA does not move.
  ASSERT_TRUE(wav_dump_open(dump_path().c_str()));
  SDL_ClearQueuedAudio(audio_device);
  dsp_write({0xD0});
  const uint32_t address = g_dma.channels[5].current_address;
  audio_pump();
  EXPECT_EQ(g_dma.channels[5].current_address, address);
  EXPECT_EQ(finish_lefts(), std::vector<int16_t>(2048, 0));
}

TEST_F(AudioPumpTest, WithoutDeviceTheVirtualClockPacesTheDump) {
  const uint32_t device = audio_device;
  audio_device = 0;
  wav_clock = 0.0;
  constexpr double FRAME_S = 1.0 / AUDIO_RATE;
  // SDL_GetTicks before and after a call brackets the clock reading the call took.
  uint32_t before = SDL_GetTicks();
  audio_pump();
  EXPECT_EQ(wav_data_bytes, 2048u * 4);
  audio_pump();
  uint32_t after = SDL_GetTicks();
  // 60 ms ahead of the clock; the second call adds what the clock moved
  // between the two calls.
  EXPECT_GE(wav_data_bytes, 10584u);
  EXPECT_LE(wav_data_bytes, 10584u + (after - before) * 176.4 + 4) << after - before << " ms between the calls";
  // Pumped as often as the dispatch loop does, each call leaves the dump
  // ahead of the clock by at least one call's frames and by no more than the
  // 60 ms target, and adds only the frames the virtual clock moved on.
  const uint32_t start_bytes = wav_data_bytes;
  const double start_clock = wav_clock;
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    before = SDL_GetTicks();
    audio_pump();
    after = SDL_GetTicks();
    ASSERT_LE(wav_clock, after / 1000.0 + 0.060 + FRAME_S) << i;
    ASSERT_GE(wav_clock, before / 1000.0 + 2048 * FRAME_S - FRAME_S) << i;
  }
  EXPECT_GT(wav_data_bytes, start_bytes);
  EXPECT_LE(wav_data_bytes - start_bytes, (wav_clock - start_clock) * 176400 + 4);

  // Neither device nor dump: nothing to do.
  wav_dump_finish();
  const double clock = wav_clock;
  audio_pump();
  EXPECT_EQ(wav_clock, clock);
  audio_device = device;
}

TEST_F(AudioPumpTest, DumpReadsBackWithPythonWave) {
  SKIP_IN_WINDOWS_BUILD("python3 of the Linux host");
  const char* python = "/usr/bin/python3";
  if (access(python, X_OK) != 0) GTEST_SKIP() << "no python3";
  // 300 stereo frames of a known pattern, 8-bit unsigned, at 44100 Hz: one block.
  for (uint32_t i = 0; i < 300; ++i) {
    mem_write8(0x90000 + 2 * i, static_cast<uint8_t>(i));
    mem_write8(0x90000 + 2 * i + 1, static_cast<uint8_t>(255 - i));
  }
  program_dma8(0x90000, 600, false);
  dsp_write({0x41, 0xAC, 0x44, 0xC0, 0x20, 0x57, 0x02});  // 600 samples, unsigned stereo
  resample_phase = 1.0;
  audio_pump();
  audio_pump();  // the transfer is over: 100 frames of silence follow
  wav_dump_finish();

  const std::string script =
      "import sys, wave, struct\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
      "d = w.readframes(w.getnframes())\n"
      "print(' '.join(str(v) for v in struct.unpack('<%dh' % (len(d) // 2), d)))\n";
  const ProcessResult result = run_process(python, {"-c", script, dump_path()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  std::istringstream in(result.output);
  int channels = 0, width = 0, rate = 0, frames = 0;
  in >> channels >> width >> rate >> frames;
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(rate, 44100);
  const uint32_t total_frames = wav_data_bytes / 4;
  EXPECT_EQ(static_cast<uint32_t>(frames), total_frames);
  std::vector<int> samples;
  for (int v; in >> v;) samples.push_back(v);
  ASSERT_EQ(samples.size(), 2u * total_frames);
  for (uint32_t f = 0; f < 300; ++f) {
    ASSERT_EQ(samples[2 * f], (static_cast<int>(f & 0xFF) - 128) * 256) << f;
    ASSERT_EQ(samples[2 * f + 1], (static_cast<int>((255 - f) & 0xFF) - 128) * 256) << f;
  }
  for (uint32_t i = 600; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(WavDump, StopsGrowingAtTheLimitWithOneLogLine) {
  TempFolder folder;
  const std::string path = folder.file("capped.wav");
  ASSERT_TRUE(wav_dump_open(path.c_str()));
  std::vector<uint8_t> frames(40);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<uint8_t>(i + 1);
  testing::internal::CaptureStderr();
  wav_dump_append(frames.data(), 4, 22);  // 16 bytes fit
  wav_dump_append(frames.data(), 4, 22);  // one more whole frame fits (20 of 22)
  wav_dump_append(frames.data(), 10, 22);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(wav_data_bytes, 20u);
  EXPECT_EQ(log, "WAV dump reached its 4 GiB limit; the rest of the sound is not written\n");
  wav_dump_finish();
  const std::string bytes = read_text_file(path);
  ASSERT_EQ(bytes.size(), 44u + 20u);
  EXPECT_EQ(header_field(bytes, 4), 56u);
  EXPECT_EQ(header_field(bytes, 40), 20u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[44 + 16]), 1);  // the fifth frame is the second call's first

  EXPECT_FALSE(wav_dump_open((folder.path() + "/missing/x.wav").c_str()));
  EXPECT_EQ(wav_file, nullptr);
  wav_dump_finish();  // nothing open: nothing happens
}

}  // namespace
