// The setup's music: score parsing, the synthesiser's output (length, level,
// silence, pitch), the SETUP_WAV file as sox reads it, and the audio callback.
#include "setup/music.h"

#include "setup/app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_env.h"

namespace {

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    g_synth = SynthState{};
    g_app.music = 1;
    parse_tune();
  }
  static std::vector<float> render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    render_music(out.data(), frames);
    return out;
  }
};

float peak(const std::vector<float>& samples, size_t from = 0) {
  float p = 0.0f;
  for (size_t i = from; i < samples.size(); ++i) p = std::max(p, std::fabs(samples[i]));
  return p;
}

int count_tokens(const char* text) {
  int n = 0;
  bool in_token = false;
  for (const char* p = text; *p; ++p) {
    bool blank = *p == ' ';
    if (!blank && !in_token) ++n;
    in_token = !blank;
  }
  return n;
}

// Strongest frequency between lo and hi Hz of a Hann-windowed stretch of the
// left channel, by a direct transform over that band with parabolic refinement.
double dominant_frequency(const std::vector<float>& stereo, size_t first_frame, int n, double lo, double hi) {
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) {
    double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
    x[i] = w * stereo[2 * (first_frame + i)];
  }
  const double bin_hz = static_cast<double>(kMusicRate) / n;
  int first = static_cast<int>(lo / bin_hz), last = static_cast<int>(hi / bin_hz);
  std::vector<double> mag(last + 2, 0.0);
  for (int b = first - 1; b <= last + 1; ++b) {
    double re = 0, im = 0;
    for (int i = 0; i < n; ++i) {
      double a = 2.0 * std::numbers::pi * b * i / n;
      re += x[i] * std::cos(a);
      im -= x[i] * std::sin(a);
    }
    mag[b] = std::log(std::hypot(re, im) + 1e-12);
  }
  int best = first;
  for (int b = first; b <= last; ++b) if (mag[b] > mag[best]) best = b;
  double a = mag[best - 1], c = mag[best], d = mag[best + 1];
  double offset = 0.5 * (a - d) / (a - 2 * c + d);
  return (best + offset) * bin_hz;
}

TEST(MusicScore, NoteTokens) {
  struct Case { const char* token; int note; };
  const Case cases[] = {
      {"A4", 69}, {"C4", 60}, {"Bb5", 82}, {"C#6", 85}, {"Cb4", 59}, {"B#3", 60}, {"G0", 19},
      {"E10", 136},  // octaves are decimal numbers
      {"X4", kLeadSilence}, {"C", kLeadSilence}, {"C#", kLeadSilence}, {"a4", kLeadSilence},
      {"", kLeadSilence},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_note(c.token, static_cast<int>(std::strlen(c.token))), c.note) << c.token;
  }
  // At most seven characters of a token are read.
  EXPECT_EQ(parse_note("C1000000", 8), parse_note("C100000", 7));
}

TEST(MusicScore, ParsesChordsLeadDrumsAndBass) {
  Tune tune{};
  tune.chords = "Bb  Dm C#m G Cb";  // bars 5..15 missing: C major
  tune.lead[0] = "D5 - . - Bb4 C#6  A4";  // steps 7..15 missing: silence
  tune.lead[1] = "A4 CCCCCCCCC4 Q5";
  tune.drums[0] = "k . s . t";  // blanks skipped, completed with rests
  tune.drums[1] = "ssssssssssssssssss";
  tune.drums[2] = "";
  tune.selector = "102";  // bars 3..15 take pattern 0
  for (int i = 0; i < 16; ++i) tune.bass[i] = i - 2;

  TuneTables t;
  parse_tune(tune, t);
  const int roots[] = {10, 2, 1, 7, 11, 0};
  const int minors[] = {0, 1, 1, 0, 0, 0};
  for (int bar = 0; bar < 6; ++bar) {
    EXPECT_EQ(t.root[bar], roots[bar]) << bar;
    EXPECT_EQ(t.minor[bar], minors[bar]) << bar;
  }
  const int lead0[] = {74, kLeadHold, kLeadSilence, kLeadHold, 70, 85, 69, kLeadSilence};
  for (int s = 0; s < 8; ++s) EXPECT_EQ(t.lead[s], lead0[s]) << s;
  for (int s = 8; s < 16; ++s) EXPECT_EQ(t.lead[s], kLeadSilence) << s;
  EXPECT_EQ(t.lead[16], 69);
  EXPECT_EQ(t.lead[17], kLeadSilence);
  EXPECT_EQ(t.lead[18], kLeadSilence);
  EXPECT_EQ(std::string(&t.drum[0], 16), std::string(16, 's'));
  EXPECT_EQ(std::string(&t.drum[16], 16), "k.s.t...........");
  EXPECT_EQ(std::string(&t.drum[32], 16), std::string(16, '.'));
  EXPECT_EQ(std::string(&t.drum[15 * 16], 16), "k.s.t...........");
  EXPECT_EQ(t.bass[0], -2);
  EXPECT_EQ(t.bass[15], 13);
  EXPECT_EQ(t.step_length, 6890);
  EXPECT_EQ(t.loop_steps, 256);
}

TEST(MusicScore, BuiltInTuneIsComplete) {
  const Tune& tune = ashgarden_tune;
  EXPECT_EQ(count_tokens(tune.chords), 16);
  for (int bar = 0; bar < 16; ++bar) EXPECT_EQ(count_tokens(tune.lead[bar]), 16) << "bar " << bar;
  for (int p = 0; p < 3; ++p) {
    int n = 0;
    for (const char* c = tune.drums[p]; *c; ++c) {
      if (*c == ' ') continue;
      ++n;
      EXPECT_NE(std::strchr("kts.", *c), nullptr) << "pattern " << p;
    }
    EXPECT_EQ(n, 16) << "pattern " << p;
  }
  ASSERT_EQ(std::strlen(tune.selector), 16u);
  for (int bar = 0; bar < 16; ++bar) EXPECT_TRUE(tune.selector[bar] >= '0' && tune.selector[bar] <= '2');
  // Every token is a hold, a rest or a playable note (bass octave to the lead's top).
  TuneTables t;
  parse_tune(tune, t);
  for (int bar = 0; bar < 16; ++bar) {
    const char* p = tune.lead[bar];
    for (int step = 0; step < 16; ++step) {
      while (*p == ' ') ++p;
      const char* start = p;
      while (*p && *p != ' ') ++p;
      std::string token(start, p);
      if (token == "-" || token == ".") continue;
      EXPECT_GE(t.lead[bar * 16 + step], 55) << token;
      EXPECT_LE(t.lead[bar * 16 + step], 90) << token;
    }
  }
  EXPECT_GE(t.lead[0], 0) << "the piece opens with a note";
}

TEST_F(MusicTest, FirstFrameStartsStepZero) {
  const TuneTables& t = g_tune_tables;
  render(1);
  if (t.bass[0] >= 0) {
    EXPECT_EQ(g_synth.bass_note, t.root[0] + t.bass[0] + 36);
  }
  EXPECT_EQ(g_synth.lead_note, t.lead[0]);
  if (t.drum[0] == 'k') {
    EXPECT_LT(g_synth.kick_time, 0.001f);
  }
  EXPECT_EQ(g_synth.counter, 1);
  render(kStepFrames - 1);
  EXPECT_EQ(g_synth.counter, kStepFrames);
}

TEST_F(MusicTest, SilentWhileMusicIsOffAndFadesBothWays) {
  g_app.music = 0;
  std::vector<float> off = render(5 * kMusicRate);
  EXPECT_EQ(peak(off), 0.0f);
  EXPECT_EQ(g_synth.master, 0.0f);

  // Switched on: fades in (time constant about 0.76 s) and plays.
  g_app.music = 1;
  std::vector<float> on = render(4 * kMusicRate);
  EXPECT_LT(peak(std::vector<float>(on.begin(), on.begin() + 2 * 441)), 0.01f);
  EXPECT_GT(peak(on, on.size() - 2 * kMusicRate), 0.05f);

  // Switched off again: the renderer goes on but the level falls away.
  int32_t counter = g_synth.counter;
  g_app.music = 0;
  std::vector<float> fading = render(8 * kMusicRate);
  EXPECT_LT(peak(fading, fading.size() - kMusicRate), 0.002f);
  EXPECT_NE(g_synth.counter, counter);
}

TEST_F(MusicTest, HoldSustainsWithoutNewAttackAndRestStaysSilent) {
  Tune tune{};
  tune.chords = "C";
  tune.lead[0] = "A4 - - . - E5";
  for (int& b : tune.bass) b = -2;
  parse_tune(tune, g_tune_tables);

  render(1);  // step 0: the attack
  EXPECT_EQ(g_synth.lead_note, 69);
  render(kStepFrames);  // into step 1, a hold
  EXPECT_EQ(g_synth.lead_note, 69);
  const float held = g_synth.lead_envelope;
  EXPECT_LT(held, 0.9f) << "the envelope decays through the hold";
  render(kStepFrames);  // step 2, another hold
  EXPECT_LT(g_synth.lead_envelope, held);
  render(kStepFrames);  // step 3: rest
  EXPECT_EQ(g_synth.lead_note, -1);
  render(kStepFrames);  // step 4: a hold after a rest keeps the silence
  EXPECT_EQ(g_synth.lead_note, -1);
  render(kStepFrames);  // step 5: a new note, a new attack
  EXPECT_EQ(g_synth.lead_note, 76);
  EXPECT_GT(g_synth.lead_envelope, 0.99f);
  EXPECT_EQ(g_synth.bass_note, -1) << "a bass line of holds never starts a note";
}

TEST_F(MusicTest, CounterWrapsWithTheLoop) {
  g_synth.counter = kLoopSteps * kStepFrames - 1;
  render(2);
  EXPECT_EQ(g_synth.counter, 1);
  EXPECT_EQ(g_synth.lead_note, g_tune_tables.lead[0]);
}

// SETUP_WAV: 60 seconds of raw float stereo, as sox reads it; then the lead's
// long notes measured at their pitch.
TEST_F(MusicTest, WavFileLengthLevelAndPitch) {
  TempFolder folder;
  const std::string path = folder.file("music.f32");
#ifdef SETUP_PROGRAM_PATH
  // The program renders the file and ends before it starts SDL at all.
  ProcessResult run = run_process(SETUP_PROGRAM_PATH, {}, {"SETUP_WAV=" + path, "SDL_VIDEODRIVER=no-such-driver"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  ProcessResult refused =
      run_process(SETUP_PROGRAM_PATH, {}, {"SETUP_WAV=" + folder.file("missing/music.f32"), "SETUP_FRAMES=0"});
  EXPECT_EQ(refused.exit_code, 1) << "a file that cannot be written is reported";
#else
  ASSERT_TRUE(render_music_file(path.c_str()));
#endif
  ASSERT_EQ(std::filesystem::file_size(path), 2646016u * 8u);

  std::string bytes = read_text_file(path);
  std::vector<float> samples(bytes.size() / 4);
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  float top = 0.0f;
  bool channels_equal = true;
  for (size_t i = 0; i < samples.size(); i += 2) {
    top = std::max(top, std::fabs(samples[i]));
    channels_equal = channels_equal && samples[i] == samples[i + 1];
  }
  EXPECT_LE(top, 1.0f);
  EXPECT_GT(top, 0.1f) << "full level from the first frame";
  EXPECT_TRUE(channels_equal);
  EXPECT_GT(peak(std::vector<float>(samples.begin(), samples.begin() + 2 * 2000)), 0.01f)
      << "no fade-in in the file";

#ifndef _WIN32
  // Cross-check with sox of the Linux host, where it is installed (under Wine
  // the path would name a Linux program that cannot be started from there).
  const char* sox = "/usr/bin/sox";
  if (std::filesystem::exists(sox)) {
    ProcessResult r = run_process(sox, {"-t", "f32", "-r", "44100", "-c", "2", path, "-n", "stat"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Samples read:           5292032"), std::string::npos) << r.output;
    size_t at = r.output.find("Maximum amplitude:");
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_LE(std::stod(r.output.substr(at + 18)), 1.0);
    // A listenable copy for review.
    run_process(sox, {"-t", "f32", "-r", "44100", "-c", "2", path, "-b", "16",
                      test_output_folder() + "/setup_music.wav"});
  }
#endif

  // Lead notes held for at least four steps, measured 0.1 s after their attack.
  const TuneTables& t = g_tune_tables;
  int measured = 0;
  for (int k = 0; k + 4 < kLoopSteps && measured < 4; ++k) {
    int note = t.lead[k];
    if (note < 0 || t.lead[k + 1] != kLeadHold || t.lead[k + 2] != kLeadHold || t.lead[k + 3] != kLeadHold) continue;
    size_t frame = static_cast<size_t>(k) * kStepFrames + 4410;
    if (frame + 8192 > samples.size() / 2) break;
    double expected = 440.0 * std::pow(2.0, (note - 69) / 12.0);
    double got = dominant_frequency(samples, frame, 8192, 350.0, 2500.0);
    EXPECT_NEAR(got, expected, expected * 0.01) << "step " << k << " note " << note;
    ++measured;
  }
  EXPECT_EQ(measured, 4);
}

TEST_F(MusicTest, AudioCallbackRunsAndTheSwitchTakesTheLock) {
  ASSERT_EQ(SDL_Init(0), 0);
  SDL_AudioDeviceID device = music_open_device();
  if (device == 0) {
    SDL_Quit();
    GTEST_SKIP() << "no audio device: " << SDL_GetError();
  }
  // Two blocks take 93 ms of playing; the wait allows 5 s of host time.
  int32_t seen = 0;
  const HostWait waited = wait_in_host_time(
      [&] {
        SDL_LockAudioDevice(device);
        seen = g_synth.counter;
        SDL_UnlockAudioDevice(device);
        return seen >= 4096;
      },
      5000, 50000, 10);
  EXPECT_GE(seen, 4096) << "the callback renders while the device plays; waited " << waited.describe();
  EXPECT_EQ(seen % 2048, 0) << "whole 2048-frame blocks";
  // The music button, as the window performs it, with the device open.
  g_app.audio = device;
  do_action(ACTION_MUSIC);
  EXPECT_EQ(g_app.music, 0);
  do_action(ACTION_MUSIC);
  EXPECT_EQ(g_app.music, 1);
  g_app.audio = 0;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

}  // namespace
