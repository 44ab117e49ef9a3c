// Built-in music of the setup window: a small score in text form, parsed once
// into tables, and a synthesiser that renders it as 44,100 Hz stereo floats,
// either in SDL's audio callback or, for SETUP_WAV, straight into a file.
#pragma once

#include <SDL.h>

#include <cstdint>

// The score. Every bar has 16 steps; the piece has 16 bars.
struct Tune {
  const char* chords;      // 16 chord names separated by blanks: "Dm", "Bb", "F#m", ...
  const char* lead[16];    // per bar 16 blank-separated tokens: note ("D5", "Bb4", "C#6"), "-" hold, "." silence
  const char* drums[3];    // three patterns of 16 characters: 'k' kick, 't' low drum, 's' noise hit, '.' rest
  const char* selector;    // 16 digits '0'..'2': the drum pattern of each bar
  int bass[16];            // per step: >= 0 root + that many semitones, -1 damp, -2 hold
};

// Lead values in TuneTables::lead besides note numbers.
constexpr int kLeadSilence = -1;
constexpr int kLeadHold = -2;

constexpr int kMusicRate = 44100;
constexpr int kStepFrames = 6890;   // one step, a sixteenth note at 96 beats a minute
constexpr int kLoopSteps = 256;     // 16 bars of 16 steps, about 40 seconds

// The score as the renderer reads it.
struct TuneTables {
  int root[16] = {};         // chord root of each bar, 0..11 (C = 0)
  int minor[16] = {};        // 1 for a minor chord
  int lead[kLoopSteps] = {}; // note number (A4 = 69), kLeadSilence or kLeadHold
  char drum[kLoopSteps] = {};// 'k', 't', 's' or '.'
  int bass[16] = {};         // bass rhythm, the same for every bar
  int step_length = kStepFrames;
  int loop_steps = kLoopSteps;
};

// Everything the synthesiser carries from one frame to the next.
struct SynthState {
  int32_t counter = 0;           // frames rendered, kept inside one loop of the piece
  double vibrato_phase = 0.0;
  double pad_phase[3] = {};
  double bass_phase = 0.0;
  double lead_phase = 0.0;
  double kick_phase = 0.0;
  double tom_phase = 0.0;
  float pad_filter = 0.0f;
  float bass_filter = 0.0f;
  float lead_filter = 0.0f;
  float bass_envelope = 0.0f;
  float lead_envelope = 0.0f;
  int bass_note = -1;
  int lead_note = -1;
  float kick_time = 9.0f;        // seconds since each drum was struck
  float tom_time = 9.0f;
  float hit_time = 9.0f;
  uint32_t noise = 0x12345;
  float master = 0.0f;           // fades towards 0.2 while the music is on
};

extern const Tune ashgarden_tune;  // the piece the setup plays
extern TuneTables g_tune_tables;
extern SynthState g_synth;

// Note number of a note token ("A4" = 69, "C#6" = 85), or kLeadSilence when the
// token is not a note.
int parse_note(const char* token, int length);
// Builds the tables of a score; parse_tune() does it for ashgarden_tune into g_tune_tables.
void parse_tune(const Tune& tune, TuneTables& tables);
void parse_tune();

// Renders count stereo frames (left and right identical) into frames and
// advances g_synth; count <= 0 writes nothing. The music flag (g_app.music)
// is read once per call: while it is 0 the level fades out (and in again
// when it is 1); the window thread changes it only under the device's lock.
void render_music(float* frames, int count);

// SDL audio callback: renders length / 8 frames of 32-bit float stereo.
void SDLCALL music_audio_callback(void* user_data, Uint8* stream, int length);

// SETUP_WAV: parses the tune and writes 60 seconds (646 blocks of 4096 frames)
// as raw little-endian 32-bit float stereo to path, at full level from the
// first frame. Returns false when the file cannot be written.
bool render_music_file(const char* path);

// Opens the default audio device for the music (44,100 Hz, float, stereo,
// 2048-frame buffers) and starts it. Returns 0 when there is no audio.
SDL_AudioDeviceID music_open_device();
