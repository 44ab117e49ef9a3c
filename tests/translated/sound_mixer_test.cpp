// The sound library's mixer routines of unit 45: snd_mix_sample against a
// small host model of nearest-frame mixing on all 72 mixing modes (the
// members of units 44 and 45), loop counts and buffer ends with their
// callbacks, the build-buffer clear and copy, the lock, and the entry sets
// of units 36-38 and 45.
#include "tests/translated/entry_set.h"
#include "tests/translated/mixer_tables.h"
#include "tests/translated/sound_output_fixture.h"
#include "translated/rtl/mixer_routines.h"

#include <map>
#include <set>

namespace snd_test {
namespace {

constexpr const auto& kMembers = mixer_tables::kMixMembers;  // mixing members by mode (units 44 and 45)

constexpr uint32_t SAMPLE = SAMPLES;
constexpr uint32_t PASS_CB = 0x00700000u, END_OF_BUFFER_CB = 0x00700010u, END_OF_SAMPLE_CB = 0x00700020u;
// A sample's callbacks are stack-argument routines: they keep EBX, ESI, EDI
// and EBP, and nothing else.
constexpr StubContract kCallback{stub_regs({EBX, EBP, ESI, EDI}), 0, 0};
// A copy routine keeps EBP, through which the copy's frame is left afterwards.
constexpr StubContract kCopyRoutine{stub_regs({EBP}), 0, 0};

int32_t left_table(uint32_t i) { return static_cast<int32_t>(i) * 37 - 4000; }
int32_t right_table(uint32_t i) { return 3000 - static_cast<int32_t>(i) * 23; }

struct MixCase {
  uint32_t format, flags, rate, volume, pan, out_format, out_rate;
};

// The host model: nearest-frame mixing of an endlessly looping buffer of
// `frames` source frames into `build_frames` output frames.
std::vector<int32_t> model(const MixCase& s, const std::vector<uint8_t>& data, uint32_t frames,
                           uint32_t build_frames) {
  const bool stereo_out = s.out_format >= 2, stereo_in = s.format >= 2, wide = s.format & 1;
  const bool reversed = stereo_in && (s.flags & 2), scaled = s.volume != 127 || s.pan != 64;
  const uint32_t frame_size = (wide ? 2 : 1) * (stereo_in ? 2 : 1);
  const uint32_t r = static_cast<int32_t>(s.rate) <= 0 ? 1 : s.rate;
  const uint64_t q = (static_cast<uint64_t>(r) << 32) / (static_cast<uint64_t>(s.out_rate) << 16);
  const uint32_t step = q > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(q);
  const uint32_t dev = static_cast<int32_t>(step) > 0x10000 ? step - 0x10000 : 0x10000 - step;
  const bool resample = dev > 655;
  std::vector<int32_t> out(build_frames * (stereo_out ? 2 : 1), 0);
  uint32_t k = 0;
  while (k < build_frames) {
    // One pass from the buffer's start: output frame j reads source frame
    // floor(j * step / 65536 + 1/2) (resampled) or j.
    for (uint32_t j = 0;; ++j) {
      const uint64_t f = resample ? (static_cast<uint64_t>(j) * step + 0x8000u) >> 16 : j;
      if (f >= frames) break;
      const uint8_t* p = &data[f * frame_size];
      auto value = [&](int c) -> int32_t {  // channel c's signed 16-bit value
        const uint8_t* v = p + c * (wide ? 2 : 1);
        int32_t x = wide ? static_cast<int16_t>(v[0] | (v[1] << 8)) : static_cast<int16_t>(v[0] << 8);
        if (!(s.flags & 1)) x = static_cast<int16_t>(x ^ 0x8000);
        return x;
      };
      auto form = [&](int c) -> uint32_t { return p[c * (wide ? 2 : 1) + (wide ? 1 : 0)]; };
      const int lc = stereo_in ? (reversed ? 1 : 0) : 0, rc = stereo_in ? (reversed ? 0 : 1) : 0;
      if (scaled) {
        out[k * (stereo_out ? 2 : 1)] += left_table(form(lc));
        if (stereo_out) out[k * 2 + 1] += right_table(form(rc));
      } else {
        out[k * (stereo_out ? 2 : 1)] += value(lc);
        if (stereo_out) out[k * 2 + 1] += value(rc);
      }
      if (++k == build_frames) return out;
    }
  }
  return out;
}

class SoundMixerTest : public SoundOutputTest {
 protected:
  void SetUp() override {
    SoundOutputTest::SetUp();
    for (const auto& [mode, entry] : kMembers) mem_write32(MIX_TABLE + 4 * mode, entry);
    pref(6, 655);
  }
  static void plant_sample(const MixCase& s, uint32_t length) {
    mem_write32(SAMPLE + 0, DRIVER);
    mem_write32(SAMPLE + 4, 4);
    mem_write32(SAMPLE + 8, SOURCE);
    mem_write32(SAMPLE + 16, length);
    for (uint32_t field : {12u, 20u, 24u, 28u, 32u, 36u, 40u, 2120u, 2124u, 2128u}) mem_write32(SAMPLE + field, 0);
    mem_write32(SAMPLE + 48, 0);
    mem_write32(SAMPLE + 52, s.format);
    mem_write32(SAMPLE + 56, s.flags);
    mem_write32(SAMPLE + 60, s.rate);
    mem_write32(SAMPLE + 64, s.volume);
    mem_write32(SAMPLE + 68, s.pan);
    for (uint32_t i = 0; i < 256; ++i) {
      mem_write32(SAMPLE + 72 + 4 * i, static_cast<uint32_t>(left_table(i)));
      mem_write32(SAMPLE + 1096 + 4 * i, static_cast<uint32_t>(right_table(i)));
    }
    mem_write32(DRIVER + 20, s.out_rate);
    mem_write32(DRIVER + 24, s.out_format);
    mem_write32(DRIVER + 80, BUILD);
  }
};

TEST_F(SoundMixerTest, MixSampleAddsWhatTheHostModelGivesOnAllModes) {
  std::vector<uint8_t> data(256);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 73 + 19);
  harness_plant_bytes(SOURCE, data);
  const std::pair<uint32_t, uint32_t> rates[] = {{11025, 11025}, {11000, 11025}, {22050, 11025}, {0, 11025},
                                                 {11025, 22050}};
  std::set<uint32_t> modes;
  for (uint32_t format = 0; format < 4; ++format)
    for (uint32_t flags = 0; flags < 4; ++flags)
      for (uint32_t out_format : {0u, 1u, 2u, 3u})
        for (auto [volume, pan] :
             {std::pair{127u, 64u}, std::pair{100u, 20u}, std::pair{100u, 64u}, std::pair{127u, 20u}})
          for (auto [rate, out_rate] : rates) {
            const MixCase s{format, flags, rate, volume, pan, out_format, out_rate};
            const uint32_t frame_size = ((format & 1) ? 2 : 1) * (format >= 2 ? 2 : 1);
            const uint32_t frames = 13, build_frames = 40, channels = out_format >= 2 ? 2 : 1;
            plant_sample(s, frames * frame_size);
            mem_write32(DRIVER + 76, build_frames * 4 * channels);
            for (uint32_t i = 0; i < build_frames * channels; ++i) mem_write32(BUILD + 4 * i, 0x01000000u + i);
            g_cpu.regs[EBX] = 0xB1;
            g_cpu.regs[ESI] = 0x51;
            g_cpu.regs[EDI] = 0xE1;
            g_cpu.regs[EBP] = 0xEB;
            call(MIX_SAMPLE, {SAMPLE});
            modes.insert(mem_read32(mixer::MIXER_MODE));
            const std::vector<int32_t> want = model(s, data, frames, build_frames);
            std::vector<int32_t> got;
            for (uint32_t i = 0; i < build_frames * channels; ++i)
              got.push_back(static_cast<int32_t>(mem_read32(BUILD + 4 * i) - (0x01000000u + i)));
            ASSERT_EQ(got, want) << "format " << format << " flags " << flags << " out " << out_format
                                 << " volume " << volume << " rate " << rate << " on " << out_rate;
            EXPECT_EQ(mem_read32(SAMPLE + 4), 4u);
            EXPECT_EQ(g_cpu.regs[EBX], 0xB1u);
            EXPECT_EQ(g_cpu.regs[ESI], 0x51u);
            EXPECT_EQ(g_cpu.regs[EDI], 0xE1u);
            EXPECT_EQ(g_cpu.regs[EBP], 0xEBu);
          }
  EXPECT_EQ(modes.size(), 72u);
}

// A sample is resampled only when its step deviates from one frame by more
// than SoundPreferences[6], compared unsigned; otherwise the step fields stay
// as they were.
// A long sample: its length and the position of a pass past 64 KiB.
TEST_F(SoundMixerTest, PositionsAndLengthsPast64KiB) {
  constexpr uint32_t length = 0x10100, build_frames = 40;
  std::vector<uint8_t> data(length);
  for (uint32_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  harness_plant_bytes(SOURCE, data);
  for (const uint32_t position : {0xFFF0u, 0x10010u}) {
    SCOPED_TRACE(position);
    plant_sample(MixCase{0, 0, 11025, 127, 64, 0, 11025}, length);
    mem_write32(SAMPLE + 24, position);
    mem_write32(DRIVER + 76, build_frames * 4);
    for (uint32_t i = 0; i < build_frames; ++i) mem_write32(BUILD + 4 * i, 0);
    call(MIX_SAMPLE, {SAMPLE});
    for (uint32_t j = 0; j < build_frames; ++j) {
      const int32_t want = static_cast<int16_t>((data[position + j] << 8) ^ 0x8000);
      ASSERT_EQ(static_cast<int32_t>(mem_read32(BUILD + 4 * j)), want) << j;
    }
    EXPECT_EQ(mem_read32(SAMPLE + 24), position + build_frames);
  }
}

TEST_F(SoundMixerTest, ResamplingOnlyAboveTheAllowedDeviation) {
  struct Row {
    uint32_t rate, allowed;
    bool resampled;
    uint32_t fraction, whole;
  } rows[] = {{11000, 149, false, 0, 0},          // step FF6Bh: deviation 149
              {11000, 148, true, 0xFF6B0000u, 0},
              {22050, 0xFFFFFFFFu, false, 0, 0},  // deviation 10000h against an unsigned limit
              {22050, 0xFFFF, true, 0, 2}};
  for (const Row& r : rows) {
    plant_sample({0, 1, r.rate, 127, 64, 0, 11025}, 13);
    mem_write32(DRIVER + 76, 40 * 4);
    pref(6, r.allowed);
    for (uint32_t k = 0x14; k < 0x20; k += 4) mem_write32(mixer::MIXER_STATE + k, 0x5A5A0000u + k);
    call(MIX_SAMPLE, {SAMPLE});
    EXPECT_EQ((mem_read32(mixer::MIXER_MODE) & 0x20u) != 0, r.resampled) << r.rate << " " << r.allowed;
    if (r.resampled) {
      EXPECT_EQ(mem_read32(mixer::MIXER_FRACTION_STEP), r.fraction) << r.rate;
      EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP), r.whole) << r.rate;
      EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP_PLUS_ONE), r.whole + 1) << r.rate;
    } else {
      for (uint32_t k = 0x14; k < 0x20; k += 4) EXPECT_EQ(mem_read32(mixer::MIXER_STATE + k), 0x5A5A0000u + k);
    }
  }
}

TEST_F(SoundMixerTest, LoopCountThreePlaysThreeTimesThenEndsWithItsCallback) {
  const MixCase s{0, 1, 11025, 127, 64, 0, 11025};
  plant_sample(s, 5);
  harness_plant_bytes(SOURCE, {0x01, 0x02, 0x03, 0x04, 0x05});
  mem_write32(SAMPLE + 48, 3);
  mem_write32(SAMPLE + 36, 1);  // done mark of buffer 1
  mem_write32(SAMPLE + 2120, PASS_CB);
  mem_write32(SAMPLE + 2124, END_OF_BUFFER_CB);
  mem_write32(SAMPLE + 2128, END_OF_SAMPLE_CB);
  mem_write32(DRIVER + 76, 4 * 20);
  record(PASS_CB, "pass", 1, 0, kCallback);
  record(END_OF_BUFFER_CB, "end of buffer", 1, 0, kCallback);
  record(END_OF_SAMPLE_CB, "end of sample", 1, 0, kCallback);
  call(MIX_SAMPLE, {SAMPLE});
  std::vector<int32_t> got;
  for (uint32_t i = 0; i < 20; ++i) got.push_back(static_cast<int32_t>(mem_read32(BUILD + 4 * i)));
  std::vector<int32_t> want;
  for (int pass = 0; pass < 3; ++pass)
    for (int b = 1; b <= 5; ++b) want.push_back(b * 256);
  want.resize(20, 0);
  EXPECT_EQ(got, want);
  const std::vector<Call> order = {{"pass", {SAMPLE}},          {"end of buffer", {SAMPLE}}, {"pass", {SAMPLE}},
                                   {"end of buffer", {SAMPLE}}, {"pass", {SAMPLE}},          {"end of buffer", {SAMPLE}},
                                   {"end of sample", {SAMPLE}}};
  EXPECT_EQ(calls, order);
  EXPECT_EQ(mem_read32(SAMPLE + 4), 2u);
  EXPECT_EQ(mem_read32(SAMPLE + 48), 1u);
}

TEST_F(SoundMixerTest, AnEmptyOtherBufferCallsEndOfBufferEveryPass) {
  const MixCase s{0, 0, 11025, 127, 64, 0, 11025};
  plant_sample(s, 3);
  mem_write32(SAMPLE + 48, 1);
  mem_write32(SAMPLE + 2124, END_OF_BUFFER_CB);
  mem_write32(DRIVER + 76, 4 * 8);
  record(END_OF_BUFFER_CB, "end of buffer", 1, 0, kCallback);
  call(MIX_SAMPLE, {SAMPLE});
  call(MIX_SAMPLE, {SAMPLE});
  EXPECT_EQ(named("end of buffer").size(), 2u);
  EXPECT_EQ(mem_read32(SAMPLE + 4), 4u);
  EXPECT_EQ(mem_read32(SAMPLE + 40), 0u);
  EXPECT_EQ(mem_read32(SAMPLE + 24), 3u);
}

// On its last pass an exhausted buffer hands over to the other one when that
// one has data and has not been started (position 0): the mixing goes on in
// the same pass from its start. A started other buffer makes the sample wait.
TEST_F(SoundMixerTest, TheLastPassSwitchesToAFreshOtherBuffer) {
  constexpr uint32_t OTHER = SOURCE + 0x100;
  struct Row {
    uint32_t other_position;
    bool switched;
  } rows[] = {{0, true}, {2, false}, {0x10000, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.other_position);
    calls.clear();
    plant_sample({0, 0, 11025, 127, 64, 0, 11025}, 3);
    harness_plant_bytes(SOURCE, {0x81, 0x82, 0x83});
    harness_plant_bytes(OTHER, {0x91, 0x92, 0x93, 0x94});
    mem_write32(SAMPLE + 12, OTHER);
    mem_write32(SAMPLE + 20, 4);
    mem_write32(SAMPLE + 28, r.other_position);
    mem_write32(SAMPLE + 48, 1);
    mem_write32(SAMPLE + 2124, END_OF_BUFFER_CB);
    mem_write32(DRIVER + 76, 4 * 12);
    for (uint32_t i = 0; i < 12; ++i) mem_write32(BUILD + 4 * i, 0);
    record(END_OF_BUFFER_CB, "end of buffer", 1, 0, kCallback);
    call(MIX_SAMPLE, {SAMPLE});
    std::vector<int32_t> got;
    for (uint32_t i = 0; i < 12; ++i) got.push_back(static_cast<int32_t>(mem_read32(BUILD + 4 * i)));
    std::vector<int32_t> want = {0x100, 0x200, 0x300};
    if (r.switched) want.insert(want.end(), {0x1100, 0x1200, 0x1300, 0x1400});
    want.resize(12, 0);
    EXPECT_EQ(got, want);
    // Each exhausted buffer calls the end-of-buffer callback once.
    EXPECT_EQ(named("end of buffer").size(), r.switched ? 2u : 1u);
    EXPECT_EQ(mem_read32(SAMPLE + 40), r.switched ? 1u : 0u);
    EXPECT_EQ(mem_read32(SAMPLE + 24), 3u);
    EXPECT_EQ(mem_read32(SAMPLE + 28), r.switched ? 4u : r.other_position);
    EXPECT_EQ(mem_read32(SAMPLE + 48), 1u);
    EXPECT_EQ(mem_read32(SAMPLE + 4), 4u);
  }
  // An other buffer of 64 KiB is not empty: the pass switches to it.
  calls.clear();
  plant_sample({0, 0, 11025, 127, 64, 0, 11025}, 3);
  harness_plant_bytes(SOURCE, {0x81, 0x82, 0x83});
  harness_plant_bytes(OTHER, {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99});
  mem_write32(SAMPLE + 12, OTHER);
  mem_write32(SAMPLE + 20, 0x10000);
  mem_write32(SAMPLE + 28, 0);
  mem_write32(SAMPLE + 48, 1);
  mem_write32(SAMPLE + 2124, END_OF_BUFFER_CB);
  mem_write32(DRIVER + 76, 4 * 12);
  for (uint32_t i = 0; i < 12; ++i) mem_write32(BUILD + 4 * i, 0);
  record(END_OF_BUFFER_CB, "end of buffer", 1, 0, kCallback);
  call(MIX_SAMPLE, {SAMPLE});
  std::vector<int32_t> got;
  for (uint32_t i = 0; i < 12; ++i) got.push_back(static_cast<int32_t>(mem_read32(BUILD + 4 * i)));
  EXPECT_EQ(got, (std::vector<int32_t>{0x100, 0x200, 0x300, 0x1100, 0x1200, 0x1300, 0x1400, 0x1500, 0x1600, 0x1700,
                                       0x1800, 0x1900}));
  EXPECT_EQ(mem_read32(SAMPLE + 40), 1u);
  EXPECT_EQ(mem_read32(SAMPLE + 28), 9u);
}

// Where the current buffer runs out against the build end: a buffer with
// frames left when the build buffer fills is not exhausted; one that ends in
// the same frame restarts and returns without another pass; an endless
// buffer restarts from its start (a position past 16 MiB included) and keeps
// its loop count at 0; a done other buffer ends the sample without a
// callback when there is none.
TEST_F(SoundMixerTest, TheBufferEndAgainstTheBuildEnd) {
  constexpr uint32_t OTHER = SOURCE + 0x100, SENTINEL = 0x5A5A5A5Au;
  struct Row {
    const char* what;
    uint32_t current, length, position, loop_count, other_done, build_frames;
    std::vector<uint32_t> read;  // the source offsets mixed, in order
    uint32_t position_after, loop_after, status_after;
    size_t passes, end_of_buffer;
  };
  const Row rows[] = {
      {"one frame left", 0, 9, 0, 0, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7}, 8, 0, 4, 1, 0},
      {"ends with the build buffer", 0, 8, 0, 0, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0, 4, 1, 1},
      {"endless, past 16 MiB", 1, 0x01000003u, 0x01000000u, 0, 0, 8,
       {0x01000000u, 0x01000001u, 0x01000002u, 0, 1, 2, 3, 4}, 5, 0, 4, 2, 1},
      {"last pass, other buffer done", 0, 4, 0, 1, 1, 8, {0, 1, 2, 3}, 4, 1, 2, 1, 1},
  };
  auto byte_at = [](uint32_t b, uint32_t offset) {
    return static_cast<uint8_t>(0x10 + 0x40 * b + (offset & 0x0F) + (offset >= 0x01000000u ? 0x20 : 0));
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    calls.clear();
    plant_sample({0, 1, 11025, 127, 64, 0, 11025}, 0);
    const uint32_t start[2] = {SOURCE, OTHER};
    for (uint32_t b = 0; b < 2; ++b) {
      mem_write32(SAMPLE + 8 + 4 * b, start[b]);
      mem_write32(SAMPLE + 16 + 4 * b, b == r.current ? r.length : 0);
      mem_write32(SAMPLE + 24 + 4 * b, b == r.current ? r.position : 0);
      for (uint32_t i = 0; i < 16; ++i) {
        mem_write8(start[b] + i, byte_at(b, i));
        if (b == r.current && r.position >= 16) mem_write8(start[b] + r.position + i, byte_at(b, r.position + i));
      }
    }
    mem_write32(SAMPLE + 32 + 4 * (r.current ^ 1), r.other_done);
    mem_write32(SAMPLE + 40, r.current);
    mem_write32(SAMPLE + 48, r.loop_count);
    mem_write32(SAMPLE + 2120, PASS_CB);
    mem_write32(SAMPLE + 2124, END_OF_BUFFER_CB);
    record(PASS_CB, "pass", 1, 0, kCallback);
    record(END_OF_BUFFER_CB, "end of buffer", 1, 0, kCallback);
    mem_write32(DRIVER + 76, 4 * r.build_frames);
    for (uint32_t i = 0; i < r.build_frames; ++i) mem_write32(BUILD + 4 * i, 0);
    mem_write32(BUILD + 4 * r.build_frames, SENTINEL);
    call(MIX_SAMPLE, {SAMPLE});
    std::vector<int32_t> got, want;
    for (uint32_t i = 0; i <= r.build_frames; ++i) got.push_back(static_cast<int32_t>(mem_read32(BUILD + 4 * i)));
    for (uint32_t offset : r.read) want.push_back(static_cast<int8_t>(byte_at(r.current, offset)) * 256);
    want.resize(r.build_frames, 0);
    want.push_back(static_cast<int32_t>(SENTINEL));
    EXPECT_EQ(got, want);
    EXPECT_EQ(mem_read32(SAMPLE + 40), r.current);
    EXPECT_EQ(mem_read32(SAMPLE + 24 + 4 * r.current), r.position_after);
    EXPECT_EQ(mem_read32(SAMPLE + 32 + 4 * (r.current ^ 1)), r.other_done);
    EXPECT_EQ(mem_read32(SAMPLE + 48), r.loop_after);
    EXPECT_EQ(mem_read32(SAMPLE + 4), r.status_after);
    EXPECT_EQ(named("pass").size(), r.passes);
    EXPECT_EQ(named("end of buffer").size(), r.end_of_buffer);
  }
}

// An output rate whose low 16 bits are 0 leaves the rate step's division
// without a divisor: the guest's divide fault.
TEST_F(SoundMixerTest, AnOutputRateWithoutLowBitsIsTheDivisionFault) {
  for (uint32_t out_rate : {0u, 0x10000u}) {
    plant_sample({0, 0, 11025, 127, 64, 0, out_rate}, 4);
    mem_write32(DRIVER + 76, 4 * 8);
    EXPECT_EXIT(call(MIX_SAMPLE, {SAMPLE}), testing::ExitedWithCode(1), "trap at 00438D49: div0") << out_rate;
  }
}

TEST_F(SoundMixerTest, ARateOfMoreThan65535TimesTheOutputHoldsTheStepAtItsLargest) {
  const MixCase s{0, 0, 0x7FFFFFFF, 127, 64, 0, 100};
  plant_sample(s, 4);
  mem_write32(DRIVER + 76, 4 * 8);
  call(MIX_SAMPLE, {SAMPLE});
  EXPECT_EQ(mem_read32(mixer::MIXER_FRACTION_STEP), 0xFFFF0000u);
  EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP), 0xFFFFu);
  EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP_PLUS_ONE), 0x10000u);
  EXPECT_EQ(mem_read32(BUILD), 0xFFFF8000u);  // frame 0 once, then past the end
  // A rate below 1 counts as 1 Hz: a step of 65536 / 100 of a frame.
  for (uint32_t rate : {0u, 0xFFFFFFFBu, 0x80000000u}) {
    plant_sample({0, 0, rate, 127, 64, 0, 100}, 4);
    mem_write32(mixer::MIXER_FRACTION_STEP, 0);
    mem_write32(mixer::MIXER_WHOLE_STEP, 7);
    call(MIX_SAMPLE, {SAMPLE});
    EXPECT_EQ(mem_read32(mixer::MIXER_FRACTION_STEP), 655u << 16) << rate;
    EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP), 0u) << rate;
  }
  // Exactly 65536 times the output rate needs 33 bits: held at the largest step.
  plant_sample({0, 0, 6553600, 127, 64, 0, 100}, 4);
  call(MIX_SAMPLE, {SAMPLE});
  EXPECT_EQ(mem_read32(mixer::MIXER_FRACTION_STEP), 0xFFFF0000u);
  EXPECT_EQ(mem_read32(mixer::MIXER_WHOLE_STEP), 0xFFFFu);
  // 44101 and 44541 Hz on a 44100 Hz output: steps 10001h and 1028Fh, a
  // deviation of 1 and of 655, neither above the tolerance: no step written.
  for (uint32_t rate : {44101u, 44541u}) {
    plant_sample({0, 0, rate, 127, 64, 0, 44100}, 4);
    mem_write32(mixer::MIXER_FRACTION_STEP, 7);
    call(MIX_SAMPLE, {SAMPLE});
    EXPECT_EQ(mem_read32(mixer::MIXER_FRACTION_STEP), 7u) << rate;
  }
}

TEST_F(SoundMixerTest, ClearCopyAndLock) {
  // Clear: odd length, bytes first.
  mem_write32(DRIVER + 80, BUILD);
  mem_write32(DRIVER + 76, 10);
  for (uint32_t i = 0; i < 12; ++i) mem_write8(BUILD + i, 0xAA);
  g_cpu.df = 1;  // the clear leaves the direction flag clear
  call(CLEAR_BUILD, {DRIVER});
  EXPECT_EQ(g_cpu.df, 0u);
  for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(mem_read8(BUILD + i), 0) << i;
  EXPECT_EQ(mem_read8(BUILD + 10), 0xAA);
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(g_cpu.regs[ECX], 0u);
  // Copy: the mode and the pointers each routine gets.
  struct Seen {
    uint32_t esi, ecx, edi, ebx;
  };
  std::vector<Seen> seen;
  for (uint32_t mode = 0; mode < 128; ++mode) {
    mem_write32(COPY_TABLE + 4 * mode, 0x00710000u + mode);
    harness_stub(
        0x00710000u + mode,
        [&seen] { seen.push_back({g_cpu.regs[ESI], g_cpu.regs[ECX], g_cpu.regs[EDI], g_cpu.regs[EBX]}); },
        kCopyRoutine);
  }
  struct Row {
    uint32_t flags, format, mixed, half, mode, edi, ebx;
  };
  const Row rows[] = {
      {0x00, 0, 0, 1, 0x00, HALVES + 0x1000, 0},
      {0x13, 3, 1, 0, 0x73, HALVES, 0},
      {0x01, 1, 1, 0, 0x61, HALVES, 0},
      {0x08, 2, 1, 1, 0x58, HALVES + 0x1000, HALVES + 0x1000 + 0x400},
      {0x20, 3, 0, 1, 0x38, HALVES + 0x400, HALVES + 0x800 + 0x400},
  };
  for (const Row& r : rows) {
    seen.clear();
    mem_write32(DRIVER + 28, r.flags);
    mem_write32(DRIVER + 24, r.format);
    mem_write32(DRIVER + 100, r.mixed);
    mem_write32(DRIVER + 16, 0x800);
    mem_write32(DRIVER + 44, HALVES);
    mem_write32(DRIVER + 48, HALVES + 0x1000);
    mem_write32(DRIVER + 72, 123);
    mem_write32(mixer::MIXER_MODE, 0x5A5A0000u);  // a stale high word: the mode is stored whole
    g_cpu.regs[EBX] = 0;
    call(COPY_BUILD, {DRIVER, r.half});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(mem_read32(mixer::MIXER_MODE), r.mode);
    EXPECT_EQ(seen[0].esi, BUILD);
    EXPECT_EQ(seen[0].ecx, 123u);
    EXPECT_EQ(seen[0].edi, r.edi);
    if (r.ebx) {
      EXPECT_EQ(seen[0].ebx, r.ebx);
    }
  }
  record(LOCK_LINEAR_RANGE, "lock", 2, 0x77);
  call(LOCK_MIXER, {});
  EXPECT_EQ(calls, (std::vector<Call>{{"lock", {0x0054551Cu, 0x0054553Cu}}, {"lock", {0x00436FBCu, 0x00438F83u}}}));
  EXPECT_EQ(g_cpu.regs[EAX], 0x77u);
}

struct UnitSource {
  const char* unit;
  const char* path;
  uint32_t first, end;
};

TEST(SoundOutputEntries, EveryNamedAddressIsACaseOfItsUnitOnce) {
  const UnitSource units[] = {{"36", "translated/startup/unit_36_42ec2e.cpp", 0x0042EC2Eu, 0x0042FBC0u},
                              {"37", "translated/startup/unit_37_42fbc0.cpp", 0x0042FBC0u, 0x00430D24u},
                              {"38", "translated/startup/unit_38_430d24.cpp", 0x00430D24u, 0x004320A3u},
                              {"45", "translated/rtl/unit_45_438806.cpp", 0x00438806u, 0x00439707u}};
  const std::set<std::string> parts = {"5.132", "4.210", "5.133", "5.142", "5.143", "5.134"};
  std::map<std::string, std::multiset<uint32_t>> cases;
  int listed = 0;
  for (const UnitSource& u : units) {
    for (uint32_t a : case_labels(unit_source(u.path))) {
      cases[u.unit].insert(a);
      EXPECT_TRUE(a >= u.first && a < u.end) << std::hex << a;
    }
    for (uint32_t a : listed_entries(u.unit, parts)) {
      EXPECT_EQ(cases[u.unit].count(a), 1u) << "unit " << u.unit << " " << std::hex << a;
      ++listed;
    }
  }
  EXPECT_EQ(listed, 50);
  const std::pair<const char*, uint32_t> named[] = {
      {"45", 0x00438806u}, {"37", 0x0042FBC0u}, {"38", 0x00430D24u}, {"37", 0x00430B6Au},
      {"37", 0x00430B77u}, {"38", 0x00430D90u}, {"37", 0x00430BE3u}, {"37", 0x00430C14u},
      {"37", 0x00430C2Bu}, {"37", 0x00430C55u}, {"37", 0x00430CDFu},
      // Return points the layout names, and the end of the last mixing member.
      {"36", 0x0042F17Bu}, {"38", 0x00430FCAu}, {"45", 0x00438CC3u}};
  for (const auto& [unit, a] : named) EXPECT_EQ(cases[unit].count(a), 1u) << std::hex << a;
  for (const auto& [unit, set] : cases)
    for (uint32_t a : set) EXPECT_EQ(set.count(a), 1u) << "twice: " << std::hex << a;
}

}  // namespace
}  // namespace snd_test
