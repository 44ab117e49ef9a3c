// The sample-voice MIDI synthesizer of unit 40: channel state, instrument
// search, voice choice and stealing, pitch, volume and pan of a voice, and the
// module lock. The public sample routines are stood in for and recorded; the
// test plants an equal-tempered pitch table, a small bank and a SampleSynth.
#include "tests/translated/entry_set.h"
#include "tests/translated/sound_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sound_test {
namespace {

constexpr uint32_t LOCK_MODULE = 0x00434614u, UNLOCK_MODULE = 0x00434F79u;
constexpr uint32_t CHANNEL_MESSAGE = 0x00434640u;
constexpr uint32_t FIND_INSTRUMENT = 0x004347F5u, HAS_INSTRUMENT = 0x00434994u, EVENT = 0x004349B9u;
constexpr uint32_t UPDATE_PITCH = 0x0043488Au, UPDATE_VOLUME_PAN = 0x0043481Eu;
constexpr uint32_t MODULE_LOCKED = 0x005453A8u;
constexpr uint32_t PITCH_TABLE = 0x00434414u;

constexpr uint32_t INIT = 0x004294BCu, ADDRESS = 0x0042962Fu, TYPE = 0x004296B1u, START = 0x00429733u;
constexpr uint32_t END = 0x0042987Au, RATE = 0x004298E7u, VOLUME = 0x0042995Du, PAN = 0x004299D3u;
constexpr uint32_t STATUS = 0x00429ABFu;

constexpr uint32_t SYNTH = 0x00200000u, DRIVER = 0x00201000u, BANK = 0x00202000u;
constexpr uint32_t HANDLE0 = 0x00210000u;
constexpr uint32_t VOICES = 4;

// A 32-bit product as the guest forms it.
int32_t mul32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

uint32_t handle(uint32_t v) { return HANDLE0 + 0x100 * v; }
uint32_t voice_field(uint32_t offset, uint32_t v) { return SYNTH + offset + 4 * v; }

class SynthTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    for (uint32_t n = 0; n < 128; ++n)
      harness_plant32(PITCH_TABLE + 4 * n, static_cast<uint32_t>(std::lround(64.0 * std::pow(2.0, n / 12.0))));
    // Instruments: bank, patch, root, offset, length, format, flags, rate.
    const uint32_t bank[][8] = {{0, 5, 60, 0x400, 0x100, 1, 2, 11025},
                                {127, 36, 50, 0x500, 0x80, 0, 0, 8000},
                                {127, 38, 70, 0x580, 0x90, 0, 1, 9000},
                                {2, 5, 57, 0x600, 0x40, 3, 0, 22050}};
    for (uint32_t i = 0; i < 4; ++i)
      for (uint32_t f = 0; f < 8; ++f) harness_plant32(BANK + 32 * i + 4 * f, bank[i][f]);
    harness_plant32(BANK + 32 * 4, 0xFFFFFFFFu);
    harness_plant32(DRIVER + 0x1B0, SYNTH);
    harness_plant32(SYNTH + 8, BANK);
    harness_plant32(SYNTH + 0x4D4, VOICES);
    for (uint32_t v = 0; v < 16; ++v) harness_plant32(voice_field(0x494, v), handle(v));
    const std::pair<uint32_t, int> routines[] = {{INIT, 1}, {ADDRESS, 3}, {TYPE, 3}, {START, 1}, {END, 1},
                                                 {RATE, 2}, {VOLUME, 2},  {PAN, 2},  {STATUS, 1}};
    for (const auto& [routine, n] : routines) {
      harness_stub(routine, [this, routine = routine, n = n] {
        Call c = {routine};
        for (int i = 0; i < n; ++i) c.push_back(argument(i));
        calls.push_back(c);
        g_cpu.regs[EAX] = 0x5A5A;
        if (routine == STATUS) g_cpu.regs[EAX] = status.count(c[1]) ? status[c[1]] : 2;
        if (routine == START) status[c[1]] = 4;
        if (routine == END) status[c[1]] = 2;
      });
    }
  }

  uint32_t event(uint32_t s, uint32_t d1, uint32_t d2) { return call(EVENT, {DRIVER, 0x77, s, d1, d2}); }
  // Volume 127, pan 64, bend range 2 at the centre on channel ch, through control changes.
  void controllers(uint32_t ch) {
    event(0xB0 | ch, 7, 127);
    event(0xB0 | ch, 11, 127);
    event(0xB0 | ch, 10, 64);
    event(0xB0 | ch, 6, 2);
    event(0xE0 | ch, 0, 64);  // the bend's centre
    calls.clear();
  }
  static uint32_t pitch(int32_t n) { return mem_read32(PITCH_TABLE + 4 * static_cast<uint32_t>(n)); }

  using Call = std::vector<uint32_t>;
  std::vector<Call> calls;
  std::map<uint32_t, uint32_t> status;
};

TEST_F(SynthTest, NoteOnPlaysAFreeVoiceAndNoteOffEndsIt) {
  controllers(0);
  EXPECT_EQ(event(0xC0, 5, 0), 0u);  // bank 0 (controller 114 zero), patch 5
  EXPECT_EQ(mem_read32(SYNTH + 0x454), BANK);
  EXPECT_EQ(mem_read32(SYNTH + 0x14), 5u);  // the channel state keeps the program
  status[handle(0)] = 4;  // voice 0 busy: voice 1 takes the note
  calls.clear();
  EXPECT_EQ(event(0x90, 60, 127), 1u);
  const std::vector<Call> on = {{STATUS, handle(0)},         {STATUS, handle(1)},      {INIT, handle(1)},
                                {TYPE, handle(1), 1, 2},     {ADDRESS, handle(1), BANK + 0x400, 0x100},
                                {RATE, handle(1), 11025},    {VOLUME, handle(1), 127}, {PAN, handle(1), 64},
                                {START, handle(1)}};
  EXPECT_EQ(calls, on);
  EXPECT_EQ(mem_read32(voice_field(0x4D8, 1)), 0u);
  EXPECT_EQ(mem_read32(voice_field(0x518, 1)), 60u);
  EXPECT_EQ(mem_read32(voice_field(0x558, 1)), 60u);
  EXPECT_EQ(mem_read32(voice_field(0x598, 1)), 11025u);
  EXPECT_EQ(mem_read32(voice_field(0x5D8, 1)), 127u);
  EXPECT_EQ(mem_read32(voice_field(0x618, 1)), 0u);
  EXPECT_EQ(mem_read32(SYNTH + 0x658), 1u);
  // A new bend range re-bends the sounding voice: at the bend's centre its
  // rate stays.
  status[handle(0)] = 2;
  status[handle(1)] = 4;
  calls.clear();
  event(0xB0, 6, 2);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)},
                                      {STATUS, handle(1)},
                                      {RATE, handle(1), 11025},
                                      {STATUS, handle(2)},
                                      {STATUS, handle(3)}}));
  // Note off, and a note on with velocity 0 the same way.
  for (uint32_t off : {0x80u, 0x90u}) {
    status[handle(1)] = 4;
    calls.clear();
    EXPECT_EQ(event(off, 60, 0), 1u) << off;
    EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(1)}, {END, handle(1)}})) << off;
  }
  // Nothing left sounding: note off returns 0.
  calls.clear();
  EXPECT_EQ(event(0x80, 60, 0), 0u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(1)}}));
  // A note on a channel without an instrument plays nothing.
  calls.clear();
  EXPECT_EQ(event(0x93, 60, 100), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SynthTest, PercussionLooksUpBank127ForEachNote) {
  controllers(9);
  event(0xB9, 114, 2);
  event(0xC9, 5, 0);  // program change: the bank 2 instrument
  EXPECT_EQ(mem_read32(SYNTH + 0x454 + 4 * 9), BANK + 3 * 32);
  calls.clear();
  EXPECT_EQ(event(0x99, 36, 127), 1u);
  EXPECT_EQ(mem_read32(SYNTH + 0x454 + 4 * 9), BANK + 32);
  EXPECT_EQ(calls[3], (Call{ADDRESS, handle(0), BANK + 0x500, 0x80}));
  EXPECT_EQ(calls[4], (Call{RATE, handle(0), 8000}));  // the root note plays no part
  calls.clear();
  EXPECT_EQ(event(0x99, 38, 127), 1u);
  EXPECT_EQ(calls[5], (Call{RATE, handle(1), 9000}));
  // Note off on channel 9 is ignored.
  calls.clear();
  EXPECT_EQ(event(0x89, 36, 0), 0u);
  EXPECT_EQ(event(0x99, 36, 0), 0u);
  EXPECT_TRUE(calls.empty());
  // A percussion note without an instrument plays nothing.
  EXPECT_EQ(event(0x99, 40, 127), 0u);
  EXPECT_EQ(mem_read32(SYNTH + 0x454 + 4 * 9), 0u);
}

TEST_F(SynthTest, OfTwoVoicesOnOneNoteTheLowerEnds) {
  controllers(0);
  event(0xC0, 5, 0);
  EXPECT_EQ(event(0x90, 64, 90), 1u);
  EXPECT_EQ(event(0x90, 64, 90), 1u);
  calls.clear();
  EXPECT_EQ(event(0x80, 64, 0), 1u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {END, handle(0)}}));
  calls.clear();
  EXPECT_EQ(event(0x80, 64, 0), 1u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {STATUS, handle(1)}, {END, handle(1)}}));
  // The note on another channel is not the one that ends.
  controllers(1);
  event(0xC1, 5, 0);
  EXPECT_EQ(event(0x91, 64, 90), 1u);
  EXPECT_EQ(event(0x90, 64, 90), 1u);
  calls.clear();
  EXPECT_EQ(event(0x80, 64, 0), 1u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(1)}, {END, handle(1)}}));
  calls.clear();
  EXPECT_EQ(event(0x81, 64, 0), 1u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {END, handle(0)}}));
  // The last voice counts; the one past the voice count does not.
  for (uint32_t v : {VOICES - 1, VOICES}) {
    harness_plant32(voice_field(0x4D8, v), 0);
    harness_plant32(voice_field(0x518, v), 70 + v);
    status[handle(v)] = 4;
  }
  calls.clear();
  EXPECT_EQ(event(0x80, 70 + VOICES - 1, 0), 1u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(VOICES - 1)}, {END, handle(VOICES - 1)}}));
  calls.clear();
  EXPECT_EQ(event(0x80, 70 + VOICES, 0), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SynthTest, WithEveryVoicePlayingTheSmallestSequenceIsReused) {
  controllers(0);
  event(0xC0, 5, 0);
  struct Case {
    uint32_t sequences[VOICES];
    uint32_t stolen;
  };
  const Case cases[] = {{{5, 3, 9, 4}, 1}, {{5, 3, 9, 3}, 3}, {{7, 7, 7, 7}, 3}, {{0xFFFFFFFFu, 2, 0, 8}, 2},
                        {{1, 3, 9, 4}, 0}};
  for (const Case& c : cases) {
    for (uint32_t v = 0; v < VOICES; ++v) {
      status[handle(v)] = 4;
      harness_plant32(voice_field(0x618, v), c.sequences[v]);
    }
    harness_plant32(SYNTH + 0x658, 40);
    calls.clear();
    EXPECT_EQ(event(0x90, 62, 100), 1u);
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[4], (Call{END, handle(c.stolen)})) << c.stolen;
    EXPECT_EQ(calls[5], (Call{INIT, handle(c.stolen)})) << c.stolen;
    EXPECT_EQ(mem_read32(voice_field(0x618, c.stolen)), 40u);
    EXPECT_EQ(mem_read32(voice_field(0x518, c.stolen)), 62u);
    EXPECT_EQ(mem_read32(SYNTH + 0x658), 41u);
  }
}

TEST_F(SynthTest, BendRatesFollowTheTableWithTargetsClipped) {
  controllers(0);
  event(0xB0, 114, 2);
  event(0xC0, 5, 0);  // root 57, rate 22050
  struct Case {
    uint32_t note, bend, range = 2;
  };
  // With a range of 12 at note 115 even one step of the bend from the centre moves the pitch.
  const Case cases[] = {{60, 0},     {60, 8192},      {60, 8193},      {60, 16383},     {60, 12000}, {60, 3000},
                        {126, 16383}, {127, 9000},    {1, 0},          {0, 100},        {115, 8191, 12},
                        {115, 8192, 12}, {115, 8193, 12}};
  for (const Case& c : cases) {
    status.clear();
    event(0xB0, 6, c.range);
    for (uint32_t v = 1; v < VOICES; ++v) harness_plant32(voice_field(0x4D8, v), 5);
    event(0xE0, c.bend & 0x7F, c.bend >> 7);
    calls.clear();
    ASSERT_EQ(event(0x90, c.note, 100), 1u);
    const int32_t note = static_cast<int32_t>(c.note);
    const int32_t b = static_cast<int32_t>(c.bend);
    const int32_t direction = b > 8192 ? 1 : b < 8192 ? -1 : 0;
    const int32_t amount = b > 8192 ? b - 8191 : b < 8192 ? 8192 - b : 0;
    const int32_t target = std::min(127, std::max(0, note + static_cast<int32_t>(c.range) * direction));
    const int32_t p = static_cast<int32_t>(pitch(note));
    const int32_t bent = p + amount * (static_cast<int32_t>(pitch(target)) - p) / 8192;
    const int32_t unbent = mul32(22050, p) / static_cast<int32_t>(pitch(57));
    const int32_t rate = mul32(unbent, bent) / p;
    EXPECT_EQ(calls[4], (Call{RATE, handle(0), static_cast<uint32_t>(rate)})) << c.note << " " << c.bend;
    if (c.bend == 16383 && c.note == 60) { EXPECT_EQ(bent, static_cast<int32_t>(pitch(62))); }
    // A later bend re-pitches the playing voice.
    calls.clear();
    EXPECT_EQ(event(0xE0, 0, 64), 0u);
    EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {RATE, handle(0), static_cast<uint32_t>(mul32(unbent, p) / p)}}));
    status[handle(0)] = 2;
  }
}

TEST_F(SynthTest, BendRangesBeyond31BitsWrapAroundBeforeTheClip) {
  // Channel 3 with a planted controller 6: note + direction x range is a
  // 32-bit sum, so a huge range in either direction comes out negative and
  // clips to note 0, where an exact sum would clip the upward ones to 127.
  struct Case {
    uint32_t bend, range, target;
  };
  const Case cases[] = {{16383, 0x7FFFFFFFu, 0}, {0, 0x80000000u, 0}, {16383, 0x80000000u, 0},
                        {0, 0xFFFFFF00u, 127}, {16383, 0x7FFFFF80u, 127}};
  for (const Case& c : cases) {
    harness_plant32(voice_field(0x4D8, 1), 3);
    harness_plant32(voice_field(0x518, 1), 60);
    harness_plant32(voice_field(0x558, 1), 60);
    harness_plant32(voice_field(0x598, 1), 10000);
    harness_plant32(SYNTH + 0x54 + 4 * 3, c.bend & 0x7F);
    harness_plant32(SYNTH + 0x94 + 4 * 3, c.bend >> 7);
    harness_plant32(SYNTH + 0x414 + 4 * 3, c.range);
    g_cpu.regs[EAX] = SYNTH;
    g_cpu.regs[EDX] = 1;
    calls.clear();
    ASSERT_TRUE(harness_call(UPDATE_PITCH));
    // A full bend (amount 8192 either way) lands on the target's pitch.
    const int32_t rate = mul32(10000, static_cast<int32_t>(pitch(static_cast<int32_t>(c.target)))) /
                         static_cast<int32_t>(pitch(60));
    EXPECT_EQ(calls, (std::vector<Call>{{RATE, handle(1), static_cast<uint32_t>(rate)}}))
        << c.bend << " " << std::hex << c.range;
  }
  // Only the ratios of the table's entries count: an entry of 1 divides like any
  // other. Unbent, the voice keeps its own rate.
  harness_plant32(PITCH_TABLE + 4 * 60, 1);
  harness_plant32(SYNTH + 0x54 + 4 * 3, 0);
  harness_plant32(SYNTH + 0x94 + 4 * 3, 64);
  harness_plant32(SYNTH + 0x414 + 4 * 3, 2);
  g_cpu.regs[EAX] = SYNTH;
  g_cpu.regs[EDX] = 1;
  calls.clear();
  ASSERT_TRUE(harness_call(UPDATE_PITCH));
  EXPECT_EQ(calls, (std::vector<Call>{{RATE, handle(1), 10000u}}));
}

TEST_F(SynthTest, VolumeIsTheProductOfControllersAndVelocity) {
  event(0xC0, 5, 0);
  struct Case {
    uint32_t volume, expression, velocity, expected;
  };
  const Case cases[] = {{127, 127, 127, 127}, {0, 127, 127, 0}, {127, 0, 127, 0},
                        {127, 127, 0x80, 128}, {100, 64, 90, 100 * 64 / 127 * 90 / 127}};
  for (const Case& c : cases) {
    event(0xB0, 7, c.volume);
    event(0xB0, 11, c.expression);
    event(0xB0, 10, 20);
    // A velocity of 0 would be a note off: the voice's velocity is planted.
    harness_plant32(voice_field(0x5D8, 0), c.velocity);
    harness_plant32(voice_field(0x4D8, 0), 0);
    g_cpu.regs[EAX] = SYNTH;
    g_cpu.regs[EDX] = 0;
    g_cpu.regs[EBX] = 0xB1;
    g_cpu.regs[ESI] = 0x51;
    calls.clear();
    ASSERT_TRUE(harness_call(UPDATE_VOLUME_PAN));
    EXPECT_EQ(calls, (std::vector<Call>{{VOLUME, handle(0), c.expected}, {PAN, handle(0), 20}}));
    EXPECT_EQ(g_cpu.regs[EBX], 0xB1u);
    EXPECT_EQ(g_cpu.regs[ESI], 0x51u);
  }
  // Controller 7 on a playing voice updates volume and pan; on others nothing.
  status[handle(0)] = 4;
  for (uint32_t v = 1; v < VOICES; ++v) harness_plant32(voice_field(0x4D8, v), 3);
  calls.clear();
  EXPECT_EQ(event(0xB0, 7, 127), 0u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {VOLUME, handle(0), (127 * 64 / 127) * 90 / 127},
                                       {PAN, handle(0), 20}}));
  // So do controllers 10 and 11.
  calls.clear();
  EXPECT_EQ(event(0xB0, 10, 30), 0u);
  EXPECT_EQ(event(0xB0, 11, 127), 0u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {VOLUME, handle(0), (127 * 64 / 127) * 90 / 127},
                                       {PAN, handle(0), 30}, {STATUS, handle(0)}, {VOLUME, handle(0), 90},
                                       {PAN, handle(0), 30}}));
  // A voice of another channel takes that channel's controllers.
  event(0xB3, 7, 100);
  event(0xB3, 11, 64);
  event(0xB3, 10, 40);
  harness_plant32(voice_field(0x4D8, 2), 3);
  harness_plant32(voice_field(0x5D8, 2), 90);
  g_cpu.regs[EAX] = SYNTH;
  g_cpu.regs[EDX] = 2;
  calls.clear();
  ASSERT_TRUE(harness_call(UPDATE_VOLUME_PAN));
  EXPECT_EQ(calls, (std::vector<Call>{{VOLUME, handle(2), 100 * 64 / 127 * 90 / 127}, {PAN, handle(2), 40}}));
}

TEST_F(SynthTest, Controller123EndsTheChannelsPlayingVoices) {
  for (uint32_t v = 0; v < VOICES; ++v) {
    harness_plant32(voice_field(0x4D8, v), v == 2 ? 1 : 0);
    status[handle(v)] = v == 1 ? 2 : 4;
  }
  EXPECT_EQ(event(0xB0, 123, 0), 0u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(0)}, {END, handle(0)}, {STATUS, handle(1)},
                                      {STATUS, handle(3)}, {END, handle(3)}}));
  calls.clear();
  EXPECT_EQ(event(0xB1, 123, 0), 0u);
  EXPECT_EQ(calls, (std::vector<Call>{{STATUS, handle(2)}, {END, handle(2)}}));
  // Other controllers are kept without touching any voice.
  calls.clear();
  EXPECT_EQ(event(0xB5, 93, 0x1FF), 0u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(mem_read32(SYNTH + 0x3D4 + 4 * 5), 0xFFu);
  EXPECT_EQ(event(0xB5, 120, 9), 0u);
  EXPECT_EQ(event(0xA5, 1, 1), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SynthTest, ChannelMessageStoresEachValueAtItsArrayAndIgnoresTheRest) {
  // The channel-state block (SampleSynth + 14h) on channel 13, every dword of
  // it planted with a distinct value with non-zero high bytes; controller and
  // program data above 255 (the low byte is kept), data 2 unlike data 1.
  constexpr uint32_t BLOCK = SYNTH + 0x14, BLOCK_SIZE = 0x440, NONE = 0xFFFFFFFFu;
  struct Case {
    uint32_t status, data1, data2;
    uint32_t array1, value1, array2, value2;  // block offsets of channel 0's entry
  };
  const Case cases[] = {
      {0xCD, 0x2A7, 0x1C3, 0x000, 0xA7, NONE, 0},  // program change
      {0xED, 0x35, 0x62, 0x040, 0x35, 0x080, 0x62},  // pitch bend: low, then high 7 bits
      {0xBD, 1, 0x1C3, 0x240, 0xC3, NONE, 0},   {0xBD, 6, 0x1C3, 0x400, 0xC3, NONE, 0},
      {0xBD, 7, 0x1C3, 0x280, 0xC3, NONE, 0},   {0xBD, 10, 0x1C3, 0x2C0, 0xC3, NONE, 0},
      {0xBD, 11, 0x1C3, 0x300, 0xC3, NONE, 0},  {0xBD, 64, 0x1C3, 0x340, 0xC3, NONE, 0},
      {0xBD, 91, 0x1C3, 0x380, 0xC3, NONE, 0},  {0xBD, 93, 0x1C3, 0x3C0, 0xC3, NONE, 0},
      {0xBD, 110, 0x1C3, 0x0C0, 0xC3, NONE, 0}, {0xBD, 111, 0x1C3, 0x100, 0xC3, NONE, 0},
      {0xBD, 112, 0x1C3, 0x140, 0xC3, NONE, 0}, {0xBD, 114, 0x1C3, 0x180, 0xC3, NONE, 0},
      {0xBD, 115, 0x1C3, 0x1C0, 0xC3, NONE, 0}, {0xBD, 119, 0x1C3, 0x200, 0xC3, NONE, 0},
      {0xBD, 113, 0x1C3, NONE, 0, NONE, 0},     // a controller not kept
      {0xAD, 7, 0x1C3, NONE, 0, NONE, 0},       // not a control change
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < BLOCK_SIZE / 4; ++i) {
      expected.push_back(0xEE000000u + 0x10001u * i);
      harness_plant32(BLOCK + 4 * i, expected.back());
    }
    if (c.array1 != NONE) expected[(c.array1 + 4 * 13) / 4] = c.value1;
    if (c.array2 != NONE) expected[(c.array2 + 4 * 13) / 4] = c.value2;
    call(CHANNEL_MESSAGE, {BLOCK, c.status, c.data1, c.data2});
    for (uint32_t i = 0; i < BLOCK_SIZE / 4; ++i)
      EXPECT_EQ(mem_read32(BLOCK + 4 * i), expected[i])
          << std::hex << "status " << c.status << " data 1 " << c.data1 << " at +" << 4 * i;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(SynthTest, InstrumentSearchAndModuleLock) {
  EXPECT_EQ(call(HAS_INSTRUMENT, {DRIVER, 2, 5}), 1u);
  EXPECT_EQ(call(HAS_INSTRUMENT, {DRIVER, 2, 6}), 0u);
  // An entry past the end mark is not searched.
  harness_plant32(BANK + 32 * 5, 2);
  harness_plant32(BANK + 32 * 5 + 4, 6);
  EXPECT_EQ(call(HAS_INSTRUMENT, {DRIVER, 2, 6}), 0u);
  // Without an end mark the search gives up after 512 entries.
  for (uint32_t i = 0; i < 513; ++i) {
    harness_plant32(BANK + 32 * i, 9);
    harness_plant32(BANK + 32 * i + 4, i);
  }
  for (const auto& [patch, found] : {std::pair<uint32_t, uint32_t>{511, BANK + 32 * 511}, {512, 0}}) {
    g_cpu.regs[EAX] = BANK;
    g_cpu.regs[EDX] = 9;
    g_cpu.regs[EBX] = patch;
    g_cpu.regs[ECX] = 0xC1;
    ASSERT_TRUE(harness_call(FIND_INSTRUMENT));
    EXPECT_EQ(g_cpu.regs[EAX], found);
    EXPECT_EQ(g_cpu.regs[ECX], 0xC1u);
  }
  ASSERT_TRUE(harness_call(LOCK_MODULE));
  ASSERT_TRUE(harness_call(LOCK_MODULE));
  EXPECT_EQ(mem_read32(MODULE_LOCKED), 1u);
  ASSERT_TRUE(harness_call(UNLOCK_MODULE));
  ASSERT_TRUE(harness_call(UNLOCK_MODULE));
  EXPECT_EQ(mem_read32(MODULE_LOCKED), 0u);
  EXPECT_EQ(locks, (std::vector<LockCall>{{snd::LOCK_LINEAR_RANGE, 0x00434614u, 0x00434F79u},
                                          {snd::UNLOCK_LINEAR_RANGE, 0x00434614u, 0x00434F79u}}));
}

TEST(SynthEntriesTest, ListedEntriesAreCasesOnce) {
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/startup/unit_40_434614.cpp"));
  const std::vector<uint32_t> listed = listed_entries("40", {"5.121"});
  EXPECT_EQ(listed.size(), 8u);
  for (uint32_t a : listed) EXPECT_EQ(std::count(labels.begin(), labels.end(), a), 1) << std::hex << a;
  for (uint32_t a : labels) EXPECT_TRUE(a >= 0x00434614u && a < 0x004353D7u) << std::hex << a;
}

}  // namespace
}  // namespace sound_test
