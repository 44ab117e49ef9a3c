// The setup's synthesiser: a pad of three detuned saw pairs following the
// bar's chord, a filtered saw-and-square bass, a square-and-triangle lead with
// delayed vibrato, and three synthetic drums (kick, low drum, noise hit).
#include "setup/music.h"

#include "platform/platform.h"
#include "setup/app.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

TuneTables g_tune_tables;
SynthState g_synth;

namespace {

// Semitone of a note letter within its octave, -1 for anything else.
int letter_semitone(char c) {
  switch (c) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Next blank-separated token of *text: its start and length (0 at the end).
const char* next_token(const char** text, int* length) {
  const char* p = *text;
  while (*p && is_blank(*p)) ++p;
  const char* start = p;
  while (*p && !is_blank(*p)) ++p;
  *length = static_cast<int>(p - start);
  *text = p;
  return start;
}

// Lead value of one token; at most 7 characters of it are read.
int lead_value(const char* token, int length) {
  if (length == 1 && token[0] == '-') return kLeadHold;
  if (length == 1 && token[0] == '.') return kLeadSilence;
  return parse_note(token, length);
}

double saw(double x) { return 2.0 * (x - std::floor(x)) - 1.0; }
double frac(double x) { return x - std::floor(x); }
double note_frequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One step of the xorshift noise source, read as a signed value in [-1, 1).
float next_noise(uint32_t& x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return static_cast<float>(static_cast<int32_t>(x) * (1.0 / 2147483648.0));
}

}  // namespace

int parse_note(const char* token, int length) {
  if (length > 7) length = 7;  // a token is read up to its seventh character
  if (length <= 0) return kLeadSilence;
  int semitone = letter_semitone(token[0]);
  if (semitone < 0) return kLeadSilence;
  int i = 1;
  if (i < length && token[i] == '#') { ++semitone; ++i; }
  else if (i < length && token[i] == 'b') { --semitone; ++i; }
  if (i >= length || !std::isdigit(static_cast<unsigned char>(token[i]))) return kLeadSilence;
  int octave = 0;
  for (; i < length && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
    octave = octave * 10 + (token[i] - '0');
  }
  return semitone + 12 * octave + 12;
}

void parse_tune(const Tune& tune, TuneTables& tables) {
  tables = TuneTables{};

  // Chords: root letter, optional sharp or flat, optional 'm'.
  const char* text = tune.chords ? tune.chords : "";
  for (int bar = 0; bar < 16; ++bar) {
    int length = 0;
    const char* token = next_token(&text, &length);
    if (length == 0) continue;  // a missing chord stays C major
    int semitone = letter_semitone(token[0]);
    if (semitone < 0) continue;
    int i = 1;
    if (i < length && token[i] == '#') { ++semitone; ++i; }
    else if (i < length && token[i] == 'b') { --semitone; ++i; }
    tables.root[bar] = (semitone + 12) % 12;
    tables.minor[bar] = (i < length && token[i] == 'm') ? 1 : 0;
  }

  // Lead: one token a step; missing tokens are silence.
  for (int bar = 0; bar < 16; ++bar) {
    const char* line = tune.lead[bar] ? tune.lead[bar] : "";
    for (int step = 0; step < 16; ++step) {
      int length = 0;
      const char* token = next_token(&line, &length);
      tables.lead[bar * 16 + step] = length ? lead_value(token, length) : kLeadSilence;
    }
  }

  // Drum patterns, blanks skipped, completed with rests; then one per bar.
  char patterns[3][16];
  for (int p = 0; p < 3; ++p) {
    std::memset(patterns[p], '.', sizeof patterns[p]);
    const char* s = tune.drums[p] ? tune.drums[p] : "";
    for (int n = 0; *s && n < 16; ++s) {
      if (!is_blank(*s)) patterns[p][n++] = *s;
    }
  }
  const char* selector = tune.selector ? tune.selector : "";
  bool selector_ended = false;
  for (int bar = 0; bar < 16; ++bar) {
    char c = selector_ended ? '0' : selector[bar];
    if (c == '\0') { selector_ended = true; c = '0'; }
    int pattern = (c >= '0' && c <= '2') ? c - '0' : 0;
    std::memcpy(&tables.drum[bar * 16], patterns[pattern], 16);
  }

  for (int step = 0; step < 16; ++step) tables.bass[step] = tune.bass[step];
}

void parse_tune() { parse_tune(ashgarden_tune, g_tune_tables); }

void render_music(float* frames, int count) {
  constexpr double SR = kMusicRate;
  constexpr int kBarFrames = 16 * kStepFrames;
  const TuneTables& t = g_tune_tables;
  SynthState& s = g_synth;
  const float on = g_app.music ? 1.0f : 0.0f;

  for (int i = 0; i < count; ++i) {
    const int h = s.counter % kStepFrames;
    const int k = (s.counter / kStepFrames) % kLoopSteps;
    const int bar = k / 16;
    const int g = t.root[bar];

    if (h == 0) {
      const int lead = t.lead[k];
      if (lead >= 0) {
        s.lead_note = lead;
        s.lead_envelope = 1.0f;
      } else if (lead == kLeadSilence) {
        s.lead_note = -1;
      }
      switch (t.drum[k]) {
        case 'k': s.kick_time = 0.0f; break;
        case 't': s.tom_time = 0.0f; break;
        case 's': s.hit_time = 0.0f; break;
        default: break;
      }
      const int r = t.bass[k % 16];
      if (r >= 0) {
        s.bass_note = g + r + 36;
        s.bass_envelope = 1.0f;
      } else if (r == -1) {
        s.bass_envelope *= 0.3f;
      }
    }

    s.vibrato_phase += 5.5 / SR;
    const double swell = 0.55 + 0.45 * std::sin(3.14159 * (s.counter % kBarFrames) / kBarFrames);

    // Pad: root, third and fifth an octave below middle C's octave, slightly detuned.
    static constexpr double kDetune[3] = {0.997, 1.000, 1.003};
    const int pad_notes[3] = {g + 48, g + 48 + (t.minor[bar] ? 3 : 4), g + 48 + 7};
    double sum = 0.0;
    for (int v = 0; v < 3; ++v) {
      s.pad_phase[v] += note_frequency(pad_notes[v]) * kDetune[v] / SR;
      sum += saw(s.pad_phase[v]) + saw(1.004 * s.pad_phase[v]);
    }
    s.pad_filter += (static_cast<float>(sum) - s.pad_filter) * 0.035f;
    float out = static_cast<float>(0.045 * swell * s.pad_filter);

    if (s.bass_note >= 0) {
      s.bass_phase += note_frequency(s.bass_note) / SR;
      s.bass_envelope *= 0.9999f;
      const double x = saw(s.bass_phase) + (frac(s.bass_phase / 2.0) < 0.5 ? 0.5 : -0.5);
      s.bass_filter += (static_cast<float>(x) - s.bass_filter) * (0.1f * s.bass_envelope + 0.04f);
      out += (0.35f + 0.65f * s.bass_envelope) * 0.2f * s.bass_filter;
    }

    if (s.lead_note >= 0) {
      const double depth = (h / SR > 0.05) ? 0.006 : 0.0;
      s.lead_phase += note_frequency(s.lead_note) * (1.0 + depth * std::sin(6.283 * s.vibrato_phase)) / SR;
      const double square = frac(s.lead_phase) < 0.5 ? 0.6 : -0.6;
      const double f2 = frac(2.0 * s.lead_phase);
      const double triangle = f2 < 0.5 ? 4.0 * f2 - 1.0 : 3.0 - 4.0 * f2;
      s.lead_filter += (static_cast<float>(0.4 * triangle + square) - s.lead_filter) * 0.12f;
      s.lead_envelope *= 0.99997f;
      out += (0.45f + 0.55f * s.lead_envelope) * 0.1f * s.lead_filter;
    }

    if (s.kick_time < 0.35f) {
      const double kt = s.kick_time;
      s.kick_phase += (90.0 * std::exp(-30.0 * kt) + 55.0) / SR;
      out += static_cast<float>(0.42 * std::exp(-9.0 * kt) * std::sin(6.283 * s.kick_phase));
    }
    if (s.tom_time < 0.5f) {
      const double tt = s.tom_time;
      s.tom_phase += (40.0 * std::exp(-12.0 * tt) + 70.0) / SR;
      out += static_cast<float>(0.03 * std::exp(-30.0 * tt) * next_noise(s.noise) +
                                0.3 * std::exp(-6.0 * tt) * std::sin(6.283 * s.tom_phase));
    }
    if (s.hit_time < 0.2f) {
      out += static_cast<float>(0.12 * std::exp(-18.0 * s.hit_time) * next_noise(s.noise));
    }
    s.kick_time += static_cast<float>(1.0 / SR);
    s.tom_time += static_cast<float>(1.0 / SR);
    s.hit_time += static_cast<float>(1.0 / SR);

    s.master += (0.2f * on - s.master) * 0.00003f;
    float v = out * s.master * 2.2f;
    if (v > 1.0f) v = 1.0f;
    if (v < -1.0f) v = -1.0f;
    frames[2 * i] = v;
    frames[2 * i + 1] = v;

    // The piece repeats every loop, so the counter is kept inside one loop:
    // every position it feeds (step, bar, swell) is unchanged, and it never
    // overflows however long the window stays open.
    if (++s.counter >= kLoopSteps * kStepFrames) s.counter = 0;
  }
}

void SDLCALL music_audio_callback(void* user_data, Uint8* stream, int length) {
  render_music(reinterpret_cast<float*>(stream), length / 8);
}

bool render_music_file(const char* path) {
  static_assert(std::endian::native == std::endian::little, "the file holds little-endian floats");
  parse_tune();
  FILE* f = platform_open_file(path, "wb");
  if (!f) return false;
  g_synth.master = 0.2f;
  std::vector<float> block(4096 * 2);
  bool ok = true;
  for (int n = 0; n < 646; ++n) {
    render_music(block.data(), 4096);
    if (std::fwrite(block.data(), sizeof(float), 8192, f) != 8192) ok = false;
  }
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

SDL_AudioDeviceID music_open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = kMusicRate;
  want.format = AUDIO_F32;
  want.channels = 2;
  want.samples = 2048;
  want.callback = music_audio_callback;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}
