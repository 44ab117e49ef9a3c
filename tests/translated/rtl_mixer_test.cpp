// The sound library's mixing members (unit 44) and build-buffer conversion
// routines (units 43 and 44): value formation by mode, the end tests, rate
// stepping, saturation and the output encodings, the crossing of
// snd_convert_u8_split_lr_clip between the two units, and the entry sets.
// The routine tables and MixerState are bytes of the user's executable, so
// every test plants its own.
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "support/test_env.h"
#include "tests/translated/entry_set.h"
#include "tests/translated/mixer_tables.h"
#include "translated/rtl/mixer_routines.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using mixer::MIXER_STATE;

using Member = mixer_tables::Member;

// Mixing members of unit 44 by mode.
const Member kMixMembers[] = {
    {0x00, 0x00437FFAu}, {0x01, 0x0043801Bu}, {0x02, 0x0043803Fu}, {0x03, 0x0043806Bu}, {0x06, 0x0043809Du},
    {0x07, 0x004380C9u}, {0x08, 0x004380FBu}, {0x09, 0x0043811Fu}, {0x0A, 0x00438146u}, {0x0B, 0x00438174u},
    {0x0E, 0x004381A8u}, {0x0F, 0x004381D6u}, {0x10, 0x0043820Au}, {0x11, 0x00438226u}, {0x12, 0x00438245u},
    {0x13, 0x00438266u}, {0x16, 0x0043828Du}, {0x17, 0x004382AEu}, {0x18, 0x004382D5u}, {0x19, 0x004382F4u},
    {0x1A, 0x00438316u}, {0x1B, 0x00438339u}, {0x1E, 0x00438362u}, {0x1F, 0x00438385u}, {0x20, 0x004383AEu},
    {0x21, 0x004383DAu}, {0x22, 0x00438409u}, {0x23, 0x00438443u}, {0x26, 0x00438483u}, {0x27, 0x004384BDu},
    {0x28, 0x004384FDu}, {0x29, 0x0043852Fu}, {0x2A, 0x00438564u}, {0x2B, 0x004385A0u}, {0x2E, 0x004385E2u},
    {0x2F, 0x0043861Eu}, {0x30, 0x00438660u}, {0x31, 0x00438687u}, {0x32, 0x004386B1u}, {0x33, 0x004386E0u},
    {0x36, 0x00438715u}, {0x37, 0x00438744u}, {0x38, 0x00438779u}, {0x39, 0x004387A6u}, {0x3A, 0x004387D6u},
};

using mixer_tables::kConvertRoutines;  // conversion routines by mode

constexpr uint32_t UNIT45_RET = 0x00438806u;  // the RET that ends the member for mode 3Ah
constexpr uint32_t SOURCE = 0x00610000u;
constexpr uint32_t BUILD = 0x00620000u;
constexpr uint32_t OUTPUT = 0x00630000u;
constexpr uint32_t OUTPUT2 = 0x00638000u;
constexpr uint32_t AMPLITUDE_TABLES = 0x00640000u;  // EDX of the caller; only unit 45 reads it

// Data kinds of a sample, and the value each raw byte or word adds.
enum Kind { U8, S8, U16, S16 };

Kind kind_of(uint32_t mode) {
  const bool wide = mode & mixer::MIX_16BIT, is_signed = mode & mixer::MIX_SIGNED;
  return wide ? (is_signed ? S16 : U16) : (is_signed ? S8 : U8);
}
uint32_t data_size(Kind k) { return k == U8 || k == S8 ? 1 : 2; }

struct Widened {
  uint32_t raw;
  int32_t value;
};
// Four raw values of each kind with the signed 16-bit value they stand for.
const std::map<Kind, std::vector<Widened>> kWidened = {
    {U8, {{0x00, -32768}, {0x80, 0}, {0xFF, 32512}, {0xC0, 0x4000}}},
    {S8, {{0x7F, 32512}, {0x80, -32768}, {0x00, 0}, {0xC0, -0x4000}}},
    {U16, {{0x0000, -32768}, {0xFFFF, 32767}, {0x8000, 0}, {0x1234, 0x1234 - 0x8000}}},
    {S16, {{0x7FFF, 32767}, {0x8000, -32768}, {0x0000, 0}, {0xFEDC, -0x124}}},
};

void plant_value(uint32_t at, Kind k, uint32_t raw) {
  if (data_size(k) == 1)
    harness_plant8(at, static_cast<uint8_t>(raw));
  else
    harness_plant16(at, static_cast<uint16_t>(raw));
}

std::vector<uint8_t> guest_bytes(uint32_t at, size_t n) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = mem_read8(at + static_cast<uint32_t>(i));
  return out;
}

#ifndef _WIN32
// sox of the Linux host turns raw data of one encoding into another;
// empty when it is not installed. Under Wine the path would name a Linux
// program, so the Windows build skips these checks.
std::vector<uint8_t> sox_convert(const std::vector<uint8_t>& in, const std::vector<std::string>& in_format,
                                 const std::vector<std::string>& out_format,
                                 const std::vector<std::string>& effects = {}) {
  const char* sox = "/usr/bin/sox";
  if (!std::filesystem::exists(sox)) return {};
  TempFolder folder;
  {
    std::ofstream f(folder.file("in.raw"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(in.data()), static_cast<std::streamsize>(in.size()));
  }
  std::vector<std::string> args = {"-D", "-t", "raw", "-r", "8000"};
  args.insert(args.end(), in_format.begin(), in_format.end());
  args.push_back(folder.file("in.raw"));
  args.insert(args.end(), {"-t", "raw"});
  args.insert(args.end(), out_format.begin(), out_format.end());
  args.push_back(folder.file("out.raw"));
  args.insert(args.end(), effects.begin(), effects.end());
  const ProcessResult r = run_process(sox, args);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::ifstream f(folder.file("out.raw"), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
#endif

class MixerTest : public ::testing::Test {
 protected:
  std::vector<uint32_t> unit45_returns;

  void SetUp() override {
    harness_reset();
    unit45_returns.clear();
    g_cpu.if_flag = 0;
    for (const Member& m : mixer_tables::kMixMembers) harness_plant32(mixer::SND_MIX_LOOP_TABLE + 4 * m.mode, m.entry);
    for (const Member& c : kConvertRoutines) harness_plant32(mixer::SND_CONVERT_LOOP_TABLE + 4 * c.mode, c.entry);
    // Unit 45 holds the RET that ends the member for mode 3Ah.
    // A bare RET: every register and flag comes back as it was.
    harness_stub(UNIT45_RET, [this] { unit45_returns.push_back(g_cpu.regs[ESI]); },
                 StubContract{stub_regs({EAX, ECX, EDX, EBX, EBP, ESI, EDI}), 0, STUB_CF | STUB_ZF | STUB_SF | STUB_OF});
  }

  // MixerState as snd_mix_sample leaves it, then the member for `mode`
  // through snd_mix_loop_table with the caller's registers.
  void mix(uint32_t mode, uint32_t source, uint32_t source_end, uint32_t build, uint32_t build_end,
           uint32_t fraction = 0, uint32_t whole = 0, uint32_t whole_plus_one = 0) {
    harness_plant32(MIXER_STATE + 0x00, mode);
    harness_plant32(MIXER_STATE + 0x04, source);
    harness_plant32(MIXER_STATE + 0x08, source_end);
    harness_plant32(MIXER_STATE + 0x0C, build);
    harness_plant32(MIXER_STATE + 0x10, build_end);
    harness_plant32(MIXER_STATE + 0x14, fraction);
    harness_plant32(MIXER_STATE + 0x18, whole);
    harness_plant32(MIXER_STATE + 0x1C, whole_plus_one);
    harness_set_reg(ESI, source);
    harness_set_reg(EDI, build);
    harness_set_reg(EAX, 0);
    harness_set_reg(EBX, 0);
    harness_set_reg(ECX, 0x80000000u);
    harness_set_reg(EDX, AMPLITUDE_TABLES);
    harness_set_reg(EBP, mode);
    ASSERT_TRUE(harness_call(mem_read32(mixer::SND_MIX_LOOP_TABLE + 4 * mode)));
  }

  // The conversion routine for `mode` through snd_convert_loop_table.
  void convert(uint32_t mode, uint32_t frames, uint32_t second_area = 0x0BADF00Du) {
    harness_plant32(MIXER_STATE + 0x00, mode);
    harness_set_reg(ESI, BUILD);
    harness_set_reg(EDI, OUTPUT);
    harness_set_reg(EBX, second_area);
    harness_set_reg(ECX, frames);
    harness_set_reg(EAX, 0x11111111u);
    harness_set_reg(EDX, 0x22222222u);
    ASSERT_TRUE(harness_call(mem_read32(mixer::SND_CONVERT_LOOP_TABLE + 4 * mode)));
  }

  // ---- Stops at the backward jumps inside a routine ----
  struct Area {
    uint32_t at, size;
  };
  // One flag test at a backward jump that stays in its unit: where the run
  // must come back after a stop there, the registers it must find then (the
  // ones in `compared`, bit n for register n), and how many bytes of each
  // area are written by then.
  struct StopPoint {
    uint32_t resume;
    std::array<uint32_t, 8> regs;
    uint8_t compared;
    std::vector<uint32_t> written;
  };

  static std::vector<uint8_t> area_bytes(const std::vector<Area>& areas) {
    std::vector<uint8_t> out;
    for (const Area& a : areas)
      for (uint32_t i = 0; i < a.size; ++i) out.push_back(mem_read8(a.at + i));
    return out;
  }

  // `plant` lays out a fresh fixture, `call` runs the routine. A run without
  // a stop gives the flag tests inside routines (their number must be that of
  // `points`) and the result; then one run per test, with a stop at exactly
  // that one: it comes back at the point's address with the point's
  // registers, the areas hold by then the final bytes of what is written and
  // the planted ones of the rest, and the run ends with the same bytes and
  // registers as the run without a stop.
  void expect_stop_at_each_point(const std::function<void()>& plant, const std::function<void()>& call,
                                 const std::vector<Area>& areas, const std::vector<StopPoint>& points) {
    ASSERT_FALSE(points.empty());
    SetUp();
    plant();
    const std::vector<uint8_t> planted = area_bytes(areas);
    stop_seam_count(StopKind::IN_ROUTINE);
    call();
    ASSERT_EQ(stop_seam_checks(), points.size());
    ASSERT_FALSE(stop_seam_stopped());
    const std::vector<uint8_t> result = area_bytes(areas);
    const std::array<uint32_t, 8> result_regs = harness_regs();
    for (uint64_t k = 0; k < points.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "stop at flag test " << k);
      const StopPoint& p = points[k];
      SetUp();
      plant();
      std::vector<uint8_t> at_stop;
      stop_seam_on_check(
          [&](uint64_t n) {
            if (n != k) return false;
            at_stop = area_bytes(areas);
            return true;
          },
          StopKind::IN_ROUTINE);
      call();
      EXPECT_TRUE(stop_seam_stopped());
      ASSERT_TRUE(stop_seam_resumed());
      EXPECT_EQ(stop_seam_resumed_at(), p.resume) << std::hex << stop_seam_resumed_at() << " " << p.resume;
      for (int r = 0; r < 8; ++r) {
        if (!(p.compared & (1u << r))) continue;
        EXPECT_EQ(stop_seam_regs_at_resume()[r], p.regs[r])
            << "register " << r << std::hex << ": " << stop_seam_regs_at_resume()[r] << " " << p.regs[r];
      }
      std::vector<uint8_t> expected;
      size_t offset = 0;
      for (size_t a = 0; a < areas.size(); ++a) {
        for (uint32_t i = 0; i < areas[a].size; ++i)
          expected.push_back(i < p.written[a] ? result[offset + i] : planted[offset + i]);
        offset += areas[a].size;
      }
      EXPECT_EQ(at_stop, expected);
      EXPECT_EQ(area_bytes(areas), result);
      EXPECT_EQ(harness_regs(), result_regs);
      EXPECT_EQ(stop_seam_checks(), points.size());
    }
  }
};

// ---- Mixing ---------------------------------------------------------------------------

// Frame sizes in bytes by mode.
uint32_t frame_size(uint32_t mode) { return data_size(kind_of(mode)) * ((mode & mixer::MIX_STEREO_SAMPLE) ? 2 : 1); }
uint32_t out_size(uint32_t mode) { return (mode & mixer::MIX_STEREO_OUTPUT) ? 8 : 4; }

TEST_F(MixerTest, EveryMemberAddsTheWidenedValuesWithWrapAround) {
  // Build values planted before the pass; the additions wrap at 32 bits
  // (0x80000010 - 32768 and 0x7FFFFF00 + 32512 pass the sign boundary).
  const uint32_t before_left[] = {0x80000010u, 0x00001234u, 0x7FFFFF00u, 0xFFFFC000u};
  const uint32_t before_right[] = {0x7FFFFFF0u, 0x80000000u, 0xFFFFFFFFu, 0x00000001u};
  for (const Member& m : kMixMembers) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    SetUp();
    const Kind k = kind_of(m.mode);
    const std::vector<Widened>& values = kWidened.at(k);
    const bool stereo_sample = m.mode & mixer::MIX_STEREO_SAMPLE;
    const bool right_first = m.mode & mixer::MIX_RIGHT_FIRST;
    const bool stereo_out = m.mode & mixer::MIX_STEREO_OUTPUT;
    const uint32_t fs = frame_size(m.mode);
    // Frame j: left value j, right value j + 1 (of the four), stored in the
    // member's channel order.
    for (uint32_t j = 0; j < 4; ++j) {
      const uint32_t left = values[j].raw, right = values[(j + 1) % 4].raw;
      const uint32_t at = SOURCE + j * fs;
      if (!stereo_sample) {
        plant_value(at, k, left);
      } else {
        plant_value(at, k, right_first ? right : left);
        plant_value(at + data_size(k), k, right_first ? left : right);
      }
      harness_plant32(BUILD + j * out_size(m.mode), before_left[j]);
      if (stereo_out) harness_plant32(BUILD + j * 8 + 4, before_right[j]);
    }
    harness_plant32(BUILD + 4 * out_size(m.mode), 0xA5A5A5A5u);  // past the build end
    // Rate members step one frame at ratio 1.0: fraction 0, whole one frame.
    mix(m.mode, SOURCE, SOURCE + 4 * fs, BUILD, BUILD + 4 * out_size(m.mode), 0, fs, 2 * fs);
    for (uint32_t j = 0; j < 4; ++j) {
      const int32_t left = values[j].value;
      const int32_t right = stereo_sample ? values[(j + 1) % 4].value : left;
      if (stereo_out) {
        EXPECT_EQ(mem_read32(BUILD + j * 8), before_left[j] + static_cast<uint32_t>(left)) << j;
        EXPECT_EQ(mem_read32(BUILD + j * 8 + 4), before_right[j] + static_cast<uint32_t>(right)) << j;
      } else {
        EXPECT_EQ(mem_read32(BUILD + j * 4), before_left[j] + static_cast<uint32_t>(left)) << j;
      }
    }
    EXPECT_EQ(mem_read32(BUILD + 4 * out_size(m.mode)), 0xA5A5A5A5u);
    EXPECT_EQ(harness_reg(EDX), AMPLITUDE_TABLES);
    EXPECT_EQ(harness_reg(EDI), BUILD + 4 * out_size(m.mode));
    EXPECT_EQ(harness_reg(ESI), SOURCE + 4 * fs);
    EXPECT_EQ(harness_reg(ECX), 0x80000000u) << "the phase after four frames at ratio 1.0";
  }
}

TEST_F(MixerTest, MonoToStereoAddsTheValueToBothAndStereoToMonoOnlyTheLeft) {
  // u8 C0h: 4000h on each side.
  harness_plant8(SOURCE, 0xC0);
  mix(0x01, SOURCE, SOURCE + 1, BUILD, BUILD + 8);
  EXPECT_EQ(mem_read32(BUILD), 0x4000u);
  EXPECT_EQ(mem_read32(BUILD + 4), 0x4000u);
  // s16 frames to mono: left 1000h, right 7000h, in both orders.
  for (uint32_t mode : {0x1Au, 0x1Eu}) {
    SetUp();
    harness_plant16(SOURCE, mode == 0x1A ? 0x1000 : 0x7000);
    harness_plant16(SOURCE + 2, mode == 0x1A ? 0x7000 : 0x1000);
    harness_plant32(BUILD + 4, 0x5A5A5A5Au);
    mix(mode, SOURCE, SOURCE + 4, BUILD, BUILD + 4);
    EXPECT_EQ(mem_read32(BUILD), 0x1000u) << mode;
    EXPECT_EQ(mem_read32(BUILD + 4), 0x5A5A5A5Au) << "the right channel is not mixed";
    EXPECT_EQ(harness_reg(ESI), SOURCE + 4);
  }
}

#ifndef _WIN32
TEST(MixerSoxTest, WidenedValuesAgreeWithSox) {
  const std::map<Kind, std::vector<std::string>> formats = {
      {U8, {"-e", "unsigned-integer", "-b", "8", "-c", "1"}},
      {S8, {"-e", "signed-integer", "-b", "8", "-c", "1"}},
      {U16, {"-e", "unsigned-integer", "-b", "16", "-L", "-c", "1"}},
      {S16, {"-e", "signed-integer", "-b", "16", "-L", "-c", "1"}},
  };
  int checked = 0;
  for (const auto& [k, values] : kWidened) {
    std::vector<uint8_t> in;
    for (const Widened& w : values) {
      in.push_back(static_cast<uint8_t>(w.raw));
      if (data_size(k) == 2) in.push_back(static_cast<uint8_t>(w.raw >> 8));
    }
    const std::vector<uint8_t> out =
        sox_convert(in, formats.at(k), {"-e", "signed-integer", "-b", "16", "-L", "-c", "1"});
    if (out.empty()) GTEST_SKIP() << "sox is not installed";
    ASSERT_EQ(out.size(), 2 * values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(static_cast<int16_t>(out[2 * i] | (out[2 * i + 1] << 8)), values[i].value) << k << " " << i;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 16);
}
#endif

TEST_F(MixerTest, AtOrPastTheSourceEndNothingIsAdded) {
  for (const Member& m : kMixMembers) {
    for (uint32_t past : {0u, 5u}) {
      SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode << " past " << past);
      SetUp();
      harness_plant32(BUILD, 0x12345678u);
      harness_plant_bytes(SOURCE, std::vector<uint8_t>(16, 0x40));
      mix(m.mode, SOURCE + 8 + past, SOURCE + 8, BUILD, BUILD + 64, 0x40000000u, 1, 2);
      EXPECT_EQ(mem_read32(BUILD), 0x12345678u);
      EXPECT_EQ(harness_reg(ESI), SOURCE + 8 + past);
      EXPECT_EQ(harness_reg(EDI), BUILD);
      EXPECT_EQ(harness_reg(ECX), 0x80000000u);
      // Only the last member leaves the unit for its RET.
      EXPECT_EQ(unit45_returns.size(), m.mode == 0x3A ? 1u : 0u);
    }
  }
}

TEST_F(MixerTest, AFullBuildBufferReturnsEsiAtTheFirstUnusedFrame) {
  for (const Member& m : kMixMembers) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    SetUp();
    const uint32_t fs = frame_size(m.mode);
    harness_plant_bytes(SOURCE, std::vector<uint8_t>(10 * fs, 0xC0));
    harness_plant32(BUILD + 3 * out_size(m.mode), 0xA5A5A5A5u);
    mix(m.mode, SOURCE, SOURCE + 10 * fs, BUILD, BUILD + 3 * out_size(m.mode), 0, fs, 2 * fs);
    EXPECT_EQ(harness_reg(ESI), SOURCE + 3 * fs);
    EXPECT_EQ(harness_reg(EDI), BUILD + 3 * out_size(m.mode));
    EXPECT_EQ(mem_read32(BUILD + 3 * out_size(m.mode)), 0xA5A5A5A5u);
    EXPECT_NE(mem_read32(BUILD + 2 * out_size(m.mode)), 0u);
    EXPECT_EQ(unit45_returns.size(), m.mode == 0x3A ? 1u : 0u);
  }
  // The members of unit 45 end at the build end alike.
  for (const Member& m : mixer_tables::kMixMembers) {
    if (m.entry < UNIT45_RET) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    SetUp();
    const uint32_t fs = frame_size(m.mode);
    harness_plant_bytes(SOURCE, std::vector<uint8_t>(10 * fs, 0xC0));
    mix(m.mode, SOURCE, SOURCE + 10 * fs, BUILD, BUILD + 3 * out_size(m.mode), 0, fs, 2 * fs);
    EXPECT_EQ(harness_reg(ESI), SOURCE + 3 * fs);
    EXPECT_EQ(harness_reg(EDI), BUILD + 3 * out_size(m.mode));
  }
}

TEST_F(MixerTest, AFrameThatStartsBeforeTheSourceEndIsReadWhole) {
  // s16 stereo to stereo, the source end one byte into the frame.
  harness_plant16(SOURCE, 0x0123);
  harness_plant16(SOURCE + 2, 0x0456);
  mix(0x1B, SOURCE, SOURCE + 1, BUILD, BUILD + 80);
  EXPECT_EQ(mem_read32(BUILD), 0x0123u);
  EXPECT_EQ(mem_read32(BUILD + 4), 0x0456u);
  EXPECT_EQ(harness_reg(ESI), SOURCE + 4);
  EXPECT_EQ(harness_reg(EDI), BUILD + 8);
  // Every member of a frame of two or four bytes, with the end one byte in:
  // ESI is below the end, so one frame is mixed and the next test ends it.
  for (const Member& m : mixer_tables::kMixMembers) {
    const uint32_t fs = frame_size(m.mode);
    if (fs < 2) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    SetUp();
    harness_plant_bytes(SOURCE, std::vector<uint8_t>(8, 0x40));
    mix(m.mode, SOURCE, SOURCE + 1, BUILD, BUILD + 80, 0, fs, 2 * fs);
    EXPECT_EQ(harness_reg(EDI), BUILD + out_size(m.mode));
    EXPECT_EQ(harness_reg(ESI), SOURCE + fs);
  }
}

// Source frame j of every kind holds a value of its own; the frames a pass
// used are read back from the build buffer.
class MixerRateTest : public MixerTest {
 protected:
  static constexpr uint32_t kFrames = 200;
  std::map<int32_t, uint32_t> frame_of_value;

  void plant_frames(uint32_t mode) {
    const Kind k = kind_of(mode);
    const uint32_t fs = frame_size(mode);
    frame_of_value.clear();
    for (uint32_t j = 0; j < kFrames; ++j) {
      // Raw values whose left channel widens to a distinct value per frame.
      const uint32_t raw = data_size(k) == 1 ? (j & 0xFF) : (j * 97) & 0xFFFF;
      int32_t v = 0;
      switch (k) {
        case U8: v = (static_cast<int32_t>(raw) - 128) * 256; break;
        case S8: v = static_cast<int8_t>(raw) * 256; break;
        case U16: v = static_cast<int32_t>(raw) - 32768; break;
        case S16: v = static_cast<int16_t>(raw); break;
      }
      frame_of_value[v] = j;
      const uint32_t at = SOURCE + j * fs;
      const bool right_first = mode & mixer::MIX_RIGHT_FIRST;
      if (mode & mixer::MIX_STEREO_SAMPLE) {
        plant_value(at + (right_first ? data_size(k) : 0), k, raw);
        plant_value(at + (right_first ? 0 : data_size(k)), k, raw ^ 0x55);
      } else {
        plant_value(at, k, raw);
      }
    }
  }

  // Left values of the first n output frames, as source frame numbers.
  std::vector<uint32_t> used(uint32_t mode, uint32_t n, uint32_t build = BUILD) {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t v = static_cast<int32_t>(mem_read32(build + k * out_size(mode)));
      auto it = frame_of_value.find(v);
      out.push_back(it == frame_of_value.end() ? 0xFFFFFFFFu : it->second);
    }
    return out;
  }

  // The ratio w + f / 2^32 in MixerState's form for `mode`.
  void rate_mix(uint32_t mode, uint32_t source, uint32_t n, uint32_t w, uint32_t f, uint32_t build = BUILD) {
    const uint32_t fs = frame_size(mode);
    mix(mode, source, SOURCE + kFrames * fs, build, build + n * out_size(mode), f, w * fs, (w + 1) * fs);
  }
};

TEST_F(MixerRateTest, RatiosOneAndAHalfAndOneHalf) {
  for (const Member& m : kMixMembers) {
    if (!(m.mode & mixer::MIX_RATE)) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    SetUp();
    plant_frames(m.mode);
    rate_mix(m.mode, SOURCE, 6, 1, 0x80000000u);
    EXPECT_EQ(used(m.mode, 6), (std::vector<uint32_t>{0, 2, 3, 5, 6, 8}));
    EXPECT_EQ(harness_reg(ESI), SOURCE + 9 * frame_size(m.mode));
    SetUp();
    plant_frames(m.mode);
    rate_mix(m.mode, SOURCE, 7, 0, 0x80000000u);
    EXPECT_EQ(used(m.mode, 7), (std::vector<uint32_t>{0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(harness_reg(ECX), 0x00000000u);
    // A whole step of 10000h frames moves ESI by the whole dword of +18h.
    SetUp();
    plant_frames(m.mode);
    rate_mix(m.mode, SOURCE, 1, 0x10000, 0);
    EXPECT_EQ(harness_reg(ESI), SOURCE + 0x10000 * frame_size(m.mode));
  }
  // The rate members of unit 45 take the whole dword of +18h, or of +1Ch
  // after a carry of the phase.
  for (const Member& m : mixer_tables::kMixMembers) {
    if (m.entry < UNIT45_RET || !(m.mode & mixer::MIX_RATE)) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    const uint32_t fs = frame_size(m.mode);
    for (const uint32_t fraction : {0u, 0x80000000u}) {
      SetUp();
      mix(m.mode, SOURCE, SOURCE + 4 * fs, BUILD, BUILD + out_size(m.mode), fraction, 0x10000 * fs, 0x10001 * fs);
      EXPECT_EQ(harness_reg(ESI), SOURCE + (fraction ? 0x10001 : 0x10000) * fs);
    }
  }
}

TEST_F(MixerRateTest, RandomRatiosPickTheNearestFrameAndEachCallRestartsAtOneHalf) {
  std::mt19937 random(20260613);
  for (const Member& m : kMixMembers) {
    if (!(m.mode & mixer::MIX_RATE)) continue;
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    for (int trial = 0; trial < 3; ++trial) {
      SetUp();
      plant_frames(m.mode);
      const uint32_t ratio = 0x4000u + random() % 0x20000u;  // 0.25 to 2.25 in 16.16
      const uint32_t w = ratio >> 16, f = (ratio & 0xFFFFu) << 16;
      const uint32_t n1 = 20 + random() % 20, n2 = 20;
      auto expected_from = [&](uint32_t start, uint32_t n) {
        std::vector<uint32_t> frames;
        for (uint64_t k = 0; k < n; ++k)
          frames.push_back(start + static_cast<uint32_t>(k * w + ((1ull << 31) + k * f) / (1ull << 32)));
        return frames;
      };
      rate_mix(m.mode, SOURCE, n1, w, f);
      const std::vector<uint32_t> first = expected_from(0, n1);
      EXPECT_EQ(used(m.mode, n1), first) << std::hex << ratio;
      EXPECT_EQ(harness_reg(ECX), static_cast<uint32_t>((1ull << 31) + uint64_t{n1} * f)) << std::hex << ratio;
      // The next frame after the last one used, by the final phase step.
      const uint32_t next = static_cast<uint32_t>(n1 * uint64_t{w} + ((1ull << 31) + uint64_t{n1} * f) / (1ull << 32));
      EXPECT_EQ(harness_reg(ESI), SOURCE + next * frame_size(m.mode));
      // A second call from there starts again at one half.
      const uint32_t build2 = BUILD + 0x1000;
      rate_mix(m.mode, harness_reg(ESI), n2, w, f, build2);
      EXPECT_EQ(used(m.mode, n2, build2), expected_from(next, n2)) << std::hex << ratio;
    }
  }
}

TEST_F(MixerTest, TheLastMemberReturnsThroughUnit45) {
  // Mode 3Ah: s16 left-first frames to mono with rate conversion.
  harness_plant16(SOURCE, 0x0300);
  harness_plant16(SOURCE + 2, 0x7777);
  harness_plant16(SOURCE + 4, 0x0500);
  harness_plant16(SOURCE + 6, 0x7777);
  mix(0x3A, SOURCE, SOURCE + 8, BUILD, BUILD + 8, 0, 4, 8);
  EXPECT_EQ(unit45_returns, std::vector<uint32_t>{SOURCE + 8});
  EXPECT_EQ(mem_read32(BUILD), 0x0300u);
  EXPECT_EQ(mem_read32(BUILD + 4), 0x0500u);
  // Entered at its first address past the source end, the unit hands 00438806h on.
  harness_reset();
  harness_plant32(MIXER_STATE + 0x08, SOURCE);
  harness_set_reg(ESI, SOURCE);
  EXPECT_EQ(chunk_437898(0x004387D6u), UNIT45_RET);
}

// Every member stopped at each of its backward jumps in turn: after each
// frame, while the build buffer has room, the member jumps back to its first
// address, the flag test there. Three frames are used, frames 0, 1 and 2
// (at ratio 1.5 for the rate members: frames 0, 2 and 3), then the source
// ends: the jump after the third frame is taken as well, and a run that comes
// back past the member's source-end test would mix a fourth.
TEST_F(MixerTest, EveryMemberStoppedAtEachBackwardJumpComesBackAtItsFirstAddress) {
  SetUp();
  const uint32_t esp = harness_reg(ESP);
  for (const Member& m : mixer_tables::kMixMembers) {  // units 44 and 45
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << m.mode);
    const Kind k = kind_of(m.mode);
    const bool rate = m.mode & mixer::MIX_RATE, stereo_sample = m.mode & mixer::MIX_STEREO_SAMPLE;
    const uint32_t fs = frame_size(m.mode), out = out_size(m.mode);
    // The source frame after `used` output frames.
    auto position = [&](uint32_t used) { return rate ? used + (used + 1) / 2 : used; };
    auto raw = [&](uint32_t frame, int channel) -> uint32_t {
      if (data_size(k) == 2) return (channel == 0 ? 0x1357u + 0x2468u * frame : 0xFEDCu - 0x1234u * frame) & 0xFFFF;
      return (channel == 0 ? 0x11u + 0x22u * frame : 0xF0u - 0x1Du * frame) & 0xFF;
    };
    auto plant = [&] {
      for (uint32_t j = 0; j < 6; ++j) {
        plant_value(SOURCE + j * fs, k, raw(j, 0));
        if (stereo_sample) plant_value(SOURCE + j * fs + data_size(k), k, raw(j, 1));
      }
      for (uint32_t at = 0; at < 4 * out; at += 4) harness_plant32(BUILD + at, 0x01020304u * (at / 4 + 1));
      harness_plant32(BUILD + 4 * out, 0xA5A5A5A5u);  // past the build end
    };
    auto call = [&] { mix(m.mode, SOURCE, SOURCE + position(3) * fs, BUILD, BUILD + 4 * out, 0x80000000u, fs, 2 * fs); };
    std::vector<StopPoint> points;
    for (uint32_t used = 1; used <= 3; ++used) {
      StopPoint p{m.entry, {}, stub_regs({ECX, EDX, ESP, EBP, ESI, EDI}), {used * out}};
      p.regs[ESI] = SOURCE + position(used) * fs;
      p.regs[EDI] = BUILD + used * out;
      p.regs[ECX] = rate ? 0x80000000u * (used + 1) : 0x80000000u;  // the phase, modulo 2^32
      p.regs[EDX] = AMPLITUDE_TABLES;
      p.regs[EBP] = m.mode;
      p.regs[ESP] = esp - 4;
      points.push_back(p);
    }
    expect_stop_at_each_point(plant, call, {{BUILD, 4 * out + 4}}, points);
    EXPECT_EQ(mem_read32(BUILD + 4 * out), 0xA5A5A5A5u);
    EXPECT_EQ(harness_reg(ESI), SOURCE + position(3) * fs);
  }
}

// ---- Conversion -----------------------------------------------------------------------

// What one build value becomes in each output kind, without and with saturation.
struct Reduced {
  int32_t value;
  uint8_t u8, s8;
  uint16_t u16, s16;
  uint8_t u8_clip, s8_clip;
  uint16_t u16_clip, s16_clip;
};
const Reduced kReduced[] = {
    {0, 0x80, 0x00, 0x8000, 0x0000, 0x80, 0x00, 0x8000, 0x0000},
    {0x8000, 0x00, 0x80, 0x0000, 0x8000, 0xFF, 0x7F, 0xFFFF, 0x7FFF},
    {-0x8001, 0xFF, 0x7F, 0xFFFF, 0x7FFF, 0x00, 0x80, 0x0000, 0x8000},
    {0x12345678, 0xD6, 0x56, 0xD678, 0x5678, 0xFF, 0x7F, 0xFFFF, 0x7FFF},
    {0x1234, 0x92, 0x12, 0x9234, 0x1234, 0x92, 0x12, 0x9234, 0x1234},
    {0x4000, 0xC0, 0x40, 0xC000, 0x4000, 0xC0, 0x40, 0xC000, 0x4000},
    {-0x4000, 0x40, 0xC0, 0x4000, 0xC000, 0x40, 0xC0, 0x4000, 0xC000},
    {0x7FFF, 0xFF, 0x7F, 0xFFFF, 0x7FFF, 0xFF, 0x7F, 0xFFFF, 0x7FFF},
    {-0x8000, 0x00, 0x80, 0x0000, 0x8000, 0x00, 0x80, 0x0000, 0x8000},
    {INT32_MIN, 0x80, 0x00, 0x8000, 0x0000, 0x00, 0x80, 0x0000, 0x8000},
    {0x1111, 0x91, 0x11, 0x9111, 0x1111, 0x91, 0x11, 0x9111, 0x1111},
    {0x2222, 0xA2, 0x22, 0xA222, 0x2222, 0xA2, 0x22, 0xA222, 0x2222},
};

const Reduced& reduced(int32_t value) {
  for (const Reduced& r : kReduced)
    if (r.value == value) return r;
  ADD_FAILURE() << "no row for " << value;
  return kReduced[0];
}

// The output bytes of one value for `mode`.
std::vector<uint8_t> encoded(uint32_t mode, int32_t value) {
  const Reduced& r = reduced(value);
  const bool clip = mode & mixer::CONVERT_CLIP, is_signed = mode & mixer::CONVERT_SIGNED;
  if (!(mode & mixer::CONVERT_16BIT)) return {clip ? (is_signed ? r.s8_clip : r.u8_clip) : (is_signed ? r.s8 : r.u8)};
  const uint16_t o = clip ? (is_signed ? r.s16_clip : r.u16_clip) : (is_signed ? r.s16 : r.u16);
  if (mode & mixer::CONVERT_MSB_FIRST) return {static_cast<uint8_t>(o >> 8), static_cast<uint8_t>(o)};
  return {static_cast<uint8_t>(o), static_cast<uint8_t>(o >> 8)};
}

const int32_t kMonoValues[] = {0, 0x8000, -0x8001, 0x12345678, 0x1234, 0x4000, -0x4000, 0x7FFF, -0x8000, INT32_MIN};
const std::pair<int32_t, int32_t> kStereoValues[] = {
    {0x1111, 0x2222}, {0, 0x8000},     {-0x8001, 0x12345678}, {0x1234, 0x4000},
    {-0x4000, 0x7FFF}, {-0x8000, INT32_MIN}, {0x8000, -0x8001},  {0x12345678, 0},
};

TEST_F(MixerTest, EveryConversionRoutineReducesOrderAndPlacesTheValues) {
  for (const Member& c : kConvertRoutines) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << c.mode);
    SetUp();
    const bool stereo = c.mode & mixer::CONVERT_STEREO, split = c.mode & mixer::CONVERT_SPLIT;
    const bool right_first = c.mode & mixer::CONVERT_RIGHT_FIRST;
    const uint32_t z = (c.mode & mixer::CONVERT_16BIT) ? 2 : 1;
    std::vector<uint8_t> first_area, second_area;
    uint32_t frames = 0;
    if (stereo) {
      for (const auto& [left, right] : kStereoValues) {
        harness_plant32(BUILD + 8 * frames, static_cast<uint32_t>(left));
        harness_plant32(BUILD + 8 * frames + 4, static_cast<uint32_t>(right));
        const std::vector<uint8_t> a = encoded(c.mode, right_first ? right : left);
        const std::vector<uint8_t> b = encoded(c.mode, right_first ? left : right);
        first_area.insert(first_area.end(), a.begin(), a.end());
        (split ? second_area : first_area).insert((split ? second_area : first_area).end(), b.begin(), b.end());
        ++frames;
      }
    } else {
      for (int32_t v : kMonoValues) {
        harness_plant32(BUILD + 4 * frames, static_cast<uint32_t>(v));
        const std::vector<uint8_t> a = encoded(c.mode, v);
        first_area.insert(first_area.end(), a.begin(), a.end());
        ++frames;
      }
    }
    harness_plant_bytes(OUTPUT, std::vector<uint8_t>(64, 0xEE));
    harness_plant_bytes(OUTPUT2, std::vector<uint8_t>(64, 0xEE));
    convert(c.mode, frames, split ? OUTPUT2 : 0x0BADF00Du);
    EXPECT_EQ(guest_bytes(OUTPUT, first_area.size()), first_area);
    EXPECT_EQ(mem_read8(OUTPUT + static_cast<uint32_t>(first_area.size())), 0xEE) << "one past the output";
    if (split) {
      EXPECT_EQ(guest_bytes(OUTPUT2, second_area.size()), second_area);
      EXPECT_EQ(mem_read8(OUTPUT2 + static_cast<uint32_t>(second_area.size())), 0xEE);
      EXPECT_EQ(harness_reg(EBX), OUTPUT2 + frames * z);
    } else {
      EXPECT_EQ(mem_read8(OUTPUT2), 0xEE);
      EXPECT_EQ(harness_reg(EBX), 0x0BADF00Du);
    }
    EXPECT_EQ(harness_reg(ESI), BUILD + frames * (stereo ? 8 : 4));
    EXPECT_EQ(harness_reg(EDI), OUTPUT + frames * z * (stereo && !split ? 2 : 1));
    EXPECT_EQ(harness_reg(ECX), 0u);
    if (!stereo) {
      EXPECT_EQ(harness_reg(EDX), 0x22222222u);
    }
  }
}

TEST_F(MixerTest, ConversionCasesInBytes) {
  struct Case {
    uint32_t mode;
    std::vector<int32_t> build;
    std::vector<uint8_t> output;
  };
  const Case cases[] = {
      {0x25, {0x1234}, {0x12, 0x34}},                       // s16 high byte first
      {0x21, {0x1234}, {0x34, 0x12}},                       // s16 low byte first
      {0x33, {0x1111, 0x2222}, {0x22, 0x22, 0x11, 0x11}},   // right first
      {0x00, {0, 0}, {0x80, 0x80}},                         // an all-zero pass
      {0x01, {0, 0}, {0x00, 0x00}},
      {0x20, {0, 0}, {0x00, 0x80, 0x00, 0x80}},
      {0x21, {0, 0}, {0x00, 0x00, 0x00, 0x00}},
      {0x61, {0x8000, -0x8001}, {0xFF, 0x7F, 0x00, 0x80}},  // saturation
      {0x60, {0x8000, -0x8001}, {0xFF, 0xFF, 0x00, 0x00}},
      {0x40, {0x8000, -0x8001}, {0xFF, 0x00}},
      {0x41, {0x8000, -0x8001}, {0x7F, 0x80}},
      {0x20, {0x12345678}, {0x78, 0xD6}},                   // plain keeps the bits it takes
      {0x01, {0x12345678}, {0x56}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << c.mode);
    SetUp();
    for (size_t i = 0; i < c.build.size(); ++i)
      harness_plant32(BUILD + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(c.build[i]));
    const bool stereo = c.mode & mixer::CONVERT_STEREO;
    convert(c.mode, static_cast<uint32_t>(c.build.size() / (stereo ? 2 : 1)));
    EXPECT_EQ(guest_bytes(OUTPUT, c.output.size()), c.output);
  }
}

TEST_F(MixerTest, ACountOfZeroWritesNothing) {
  for (const Member& c : kConvertRoutines) {
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << c.mode);
    SetUp();
    harness_plant32(BUILD, 0x4000);
    harness_plant32(BUILD + 4, 0x4000);
    harness_plant_bytes(OUTPUT, std::vector<uint8_t>(16, 0xEE));
    harness_plant_bytes(OUTPUT2, std::vector<uint8_t>(16, 0xEE));
    convert(c.mode, 0, OUTPUT2);
    EXPECT_EQ(guest_bytes(OUTPUT, 16), std::vector<uint8_t>(16, 0xEE));
    EXPECT_EQ(guest_bytes(OUTPUT2, 16), std::vector<uint8_t>(16, 0xEE));
    EXPECT_EQ(harness_reg(ESI), BUILD);
    EXPECT_EQ(harness_reg(EDI), OUTPUT);
    EXPECT_EQ(harness_reg(EBX), OUTPUT2);
    EXPECT_EQ(harness_reg(ECX), 0u);
  }
}

// Every conversion routine stopped at each of its backward jumps in turn.
// The loop jumps back to the routine's first address after every frame but
// the last; a saturating routine's limit stubs (after its RET) jump back into
// the loop past the limit test of their value: for mono output 19 bytes into
// the routine, for stereo 22 (the first value) and 38 (the second), the
// lengths of the loads and limit tests before them. Only a jump that stays in
// its unit tests the flag there: snd_convert_u8_split_lr_clip runs from unit
// 43 into unit 44, and its loop and first stubs jump back into unit 43
// through the dispatch loop (the crossing test below stops those).
TEST_F(MixerTest, EveryConversionRoutineStoppedAtEachBackwardJumpComesBackAtItsTarget) {
  constexpr uint32_t UNIT44_FIRST = 0x00437898u;
  constexpr uint32_t NO_SECOND_AREA = 0x0BADF00Du;
  const int32_t mono[3] = {0x8000, -0x8001, 0x1234};
  const std::pair<int32_t, int32_t> stereo_values[3] = {{0x8000, -0x8001}, {-0x9000, 0x12345678}, {0x1234, 0x4000}};
  std::vector<Member> by_address(std::begin(kConvertRoutines), std::end(kConvertRoutines));
  std::sort(by_address.begin(), by_address.end(), [](const Member& a, const Member& b) { return a.entry < b.entry; });
  SetUp();
  const uint32_t esp = harness_reg(ESP);
  for (size_t i = 0; i < by_address.size(); ++i) {
    const Member& c = by_address[i];
    SCOPED_TRACE(testing::Message() << "mode " << std::hex << c.mode);
    const uint32_t end = i + 1 < by_address.size() ? by_address[i + 1].entry : kMixMembers[0].entry;
    const bool stereo = c.mode & mixer::CONVERT_STEREO, split = c.mode & mixer::CONVERT_SPLIT;
    const bool clip = c.mode & mixer::CONVERT_CLIP;
    const uint32_t z = (c.mode & mixer::CONVERT_16BIT) ? 2 : 1;
    const uint32_t step = z * (stereo && !split ? 2 : 1);  // bytes at EDI per frame
    const uint32_t frames = 3;
    auto unit_of = [&](uint32_t a) { return a >= UNIT44_FIRST ? 44 : 43; };
    const uint32_t first_limited = c.entry + (stereo ? 22 : 19), second_limited = c.entry + 38;
    const uint32_t loop_end = !clip ? c.entry : stereo ? second_limited : first_limited;  // the block that counts
    const uint32_t stubs = end - 1;
    auto limited = [](int32_t v) { return static_cast<uint32_t>(v > 0x7FFF ? 0x7FFF : v < -0x8000 ? -0x8000 : v); };
    auto out_of_range = [](int32_t v) { return v > 0x7FFF || v < -0x8000; };
    auto plant = [&] {
      for (uint32_t j = 0; j < frames; ++j) {
        if (stereo) {
          harness_plant32(BUILD + 8 * j, static_cast<uint32_t>(stereo_values[j].first));
          harness_plant32(BUILD + 8 * j + 4, static_cast<uint32_t>(stereo_values[j].second));
        } else {
          harness_plant32(BUILD + 4 * j, static_cast<uint32_t>(mono[j]));
        }
      }
      harness_plant_bytes(OUTPUT, std::vector<uint8_t>(frames * step + 1, 0xEE));
      harness_plant_bytes(OUTPUT2, std::vector<uint8_t>(frames * z + 1, 0xEE));
    };
    auto call = [&] { convert(c.mode, frames, split ? OUTPUT2 : NO_SECOND_AREA); };
    std::vector<StopPoint> points;
    // The pointers and the count while frame j is read, or after it is stored.
    auto point = [&](uint32_t resume, uint32_t j, bool stored) {
      const uint32_t done = j + (stored ? 1 : 0);
      StopPoint p{resume, {}, stub_regs({ECX, EBX, ESP, ESI, EDI}), {done * step, split ? done * z : 0}};
      p.regs[ESI] = BUILD + (j + 1) * (stereo ? 8 : 4);
      p.regs[EDI] = OUTPUT + done * step;
      p.regs[EBX] = split ? OUTPUT2 + done * z : NO_SECOND_AREA;
      p.regs[ECX] = frames - done;
      p.regs[ESP] = esp - 4;
      if (!stereo) {
        p.compared |= stub_regs({EDX});
        p.regs[EDX] = 0x22222222u;
      }
      return p;
    };
    for (uint32_t j = 0; j < frames; ++j) {
      const int32_t first = stereo ? stereo_values[j].first : mono[j];
      const int32_t second = stereo_values[j].second;
      if (clip && out_of_range(first) && unit_of(stubs) == unit_of(first_limited)) {
        StopPoint p = point(first_limited, j, false);
        p.compared |= stub_regs({EAX, EDX});
        p.regs[EAX] = limited(first);
        if (stereo) p.regs[EDX] = static_cast<uint32_t>(second);
        points.push_back(p);
      }
      if (clip && stereo && out_of_range(second) && unit_of(stubs) == unit_of(second_limited)) {
        StopPoint p = point(second_limited, j, false);
        p.compared |= stub_regs({EAX, EDX});
        p.regs[EAX] = limited(first);
        p.regs[EDX] = limited(second);
        points.push_back(p);
      }
      if (j + 1 < frames && unit_of(loop_end) == unit_of(c.entry)) points.push_back(point(c.entry, j, true));
    }
    expect_stop_at_each_point(plant, call, {{OUTPUT, frames * step + 1}, {OUTPUT2, frames * z + 1}}, points);
    EXPECT_EQ(mem_read8(OUTPUT + frames * step), 0xEE);
    EXPECT_EQ(harness_reg(ECX), 0u);
  }
}

#ifndef _WIN32
TEST_F(MixerTest, SixteenBitEncodingsAndOrdersAgreeWithSox) {
  // In-range values, so that saturation and the bits taken agree; sox turns
  // the same signed 16-bit values into each encoding and byte order.
  const int16_t values[] = {0, 1, -1, 0x1234, -0x1234, 0x7FFF, -0x8000, 0x4000, -0x4000, 0x0102};
  std::vector<uint8_t> s16le;
  for (int16_t v : values) {
    s16le.push_back(static_cast<uint8_t>(v));
    s16le.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  }
  struct Format {
    uint32_t mode;  // mono, plain
    std::vector<std::string> sox;
  };
  const Format formats[] = {
      {0x20, {"-e", "unsigned-integer", "-b", "16", "-L"}},
      {0x21, {"-e", "signed-integer", "-b", "16", "-L"}},
      {0x24, {"-e", "unsigned-integer", "-b", "16", "-B"}},
      {0x25, {"-e", "signed-integer", "-b", "16", "-B"}},
  };
  // Right first: sox's channel swap of the stereo data gives the interleaved
  // order with each pair's values exchanged.
  auto swapped_pairs = [](std::vector<uint8_t> bytes) {
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      std::swap(bytes[i], bytes[i + 2]);
      std::swap(bytes[i + 1], bytes[i + 3]);
    }
    return bytes;
  };
  const std::vector<std::string> s16_stereo = {"-e", "signed-integer", "-b", "16", "-L", "-c", "2"};
  const std::vector<uint8_t> remixed = sox_convert(s16le, s16_stereo, s16_stereo, {"remix", "2", "1"});
  if (remixed.empty()) GTEST_SKIP() << "sox is not installed";
  EXPECT_EQ(remixed, swapped_pairs(s16le));
  // Each encoding once (every sox run forks this large process): mono and
  // left-first stereo share the byte sequence.
  for (const Format& f : formats) {
    std::vector<std::string> out = f.sox;
    out.insert(out.end(), {"-c", "1"});
    const std::vector<uint8_t> sox_bytes =
        sox_convert(s16le, {"-e", "signed-integer", "-b", "16", "-L", "-c", "1"}, out);
    ASSERT_EQ(sox_bytes.size(), 2 * std::size(values));
    for (uint32_t variant : {0u, mixer::CONVERT_CLIP, mixer::CONVERT_STEREO, mixer::CONVERT_STEREO | mixer::CONVERT_RIGHT_FIRST,
                             mixer::CONVERT_CLIP | mixer::CONVERT_STEREO | mixer::CONVERT_RIGHT_FIRST}) {
      const uint32_t mode = f.mode | variant;
      SCOPED_TRACE(testing::Message() << "mode " << std::hex << mode);
      const bool stereo = mode & mixer::CONVERT_STEREO;
      const std::vector<uint8_t> expected = (mode & mixer::CONVERT_RIGHT_FIRST) ? swapped_pairs(sox_bytes) : sox_bytes;
      SetUp();
      for (size_t i = 0; i < std::size(values); ++i)
        harness_plant32(BUILD + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(static_cast<int32_t>(values[i])));
      convert(mode, static_cast<uint32_t>(std::size(values) / (stereo ? 2 : 1)));
      EXPECT_EQ(guest_bytes(OUTPUT, expected.size()), expected);
    }
  }
}
#endif

// ---- The routine that runs through both units ------------------------------------------

constexpr uint32_t SPLIT_LR_CLIP = 0x00437872u;
constexpr uint32_t SPLIT_LR_CLIP_NEXT = 0x004378C9u;
constexpr uint32_t FIRST_LIMITED = 0x00437888u;
constexpr uint32_t INTO_UNIT44 = 0x00437898u;
constexpr uint32_t UNIT43_FIRST = 0x00436D3Cu;
constexpr uint32_t UNIT44_FIRST = 0x00437898u;
constexpr uint32_t UNIT44_END = 0x00438806u;

class MixerCrossingTest : public MixerTest {
 protected:
  static constexpr uint32_t kFrames = 24;
  std::vector<uint8_t> left_bytes, right_bytes;
  uint32_t right_out_of_range = 0, left_out_of_range = 0;

  void SetUp() override {
    MixerTest::SetUp();
    left_out_of_range = right_out_of_range = 0;
    std::mt19937 random(77);
    const int32_t choices[] = {0x8000, 0x12345678, -0x8001, INT32_MIN, 0x4000, -0x4000, 0x1234, 0};
    for (uint32_t j = 0; j < kFrames; ++j) {
      const int32_t l = choices[random() % 8], r = choices[random() % 8];
      harness_plant32(BUILD + 8 * j, static_cast<uint32_t>(l));
      harness_plant32(BUILD + 8 * j + 4, static_cast<uint32_t>(r));
      left_out_of_range += l > 0x7FFF || l < -0x8000;
      right_out_of_range += r > 0x7FFF || r < -0x8000;
    }
  }
  void start() {
    harness_set_reg(ESI, BUILD);
    harness_set_reg(EDI, OUTPUT);
    harness_set_reg(EBX, OUTPUT2);
    harness_set_reg(ECX, kFrames);
    guest_push32(HARNESS_SENTINEL_EIP);
  }
  static uint32_t run_unit(uint32_t eip) {
    return eip >= UNIT44_FIRST ? chunk_437898(eip) : chunk_436d3c(eip);
  }
};

TEST_F(MixerCrossingTest, FramesRunIntoUnit44AndTheFirstStubsComeBackToUnit43) {
  start();
  std::map<uint32_t, uint32_t> handed_on;  // EIP a unit returned -> times
  uint32_t eip = SPLIT_LR_CLIP;
  for (int pass = 0; pass < 10000 && eip != HARNESS_SENTINEL_EIP; ++pass) {
    ASSERT_TRUE((eip >= UNIT43_FIRST && eip < UNIT44_END)) << std::hex << eip;
    eip = run_unit(eip);
    ++handed_on[eip];
  }
  ASSERT_EQ(eip, HARNESS_SENTINEL_EIP);
  // A frame whose right value is within the limits falls from unit 43 into
  // 00437898h; one whose right value is not goes to a second limit stub in
  // unit 44, which jumps back to 00437898h there.
  EXPECT_EQ(handed_on[INTO_UNIT44], kFrames - right_out_of_range);
  EXPECT_EQ(handed_on[SPLIT_LR_CLIP_NEXT - 14] + handed_on[SPLIT_LR_CLIP_NEXT - 7], right_out_of_range);
  EXPECT_EQ(handed_on[FIRST_LIMITED], left_out_of_range);
  EXPECT_EQ(handed_on[SPLIT_LR_CLIP], kFrames - 1);
  EXPECT_GT(left_out_of_range, 5u);
  EXPECT_GT(right_out_of_range, 5u);
  // The bytes: unsigned 8-bit, left to EDI's area, right to EBX's.
  for (uint32_t j = 0; j < kFrames; ++j) {
    EXPECT_EQ(mem_read8(OUTPUT + j), encoded(0x58, static_cast<int32_t>(mem_read32(BUILD + 8 * j)))[0]) << j;
    EXPECT_EQ(mem_read8(OUTPUT2 + j), encoded(0x58, static_cast<int32_t>(mem_read32(BUILD + 8 * j + 4)))[0]) << j;
  }
  EXPECT_EQ(harness_reg(EDI), OUTPUT + kFrames);
  EXPECT_EQ(harness_reg(EBX), OUTPUT2 + kFrames);
}

// A stop at each flag test of the run in turn, chosen through the seam.
TEST_F(MixerCrossingTest, AStopAtEachBackwardJumpInTurnGivesTheSameBytes) {
  const uint32_t esp = harness_reg(ESP);
  auto plant = [] {
    harness_plant_bytes(OUTPUT, std::vector<uint8_t>(kFrames + 1, 0xEE));
    harness_plant_bytes(OUTPUT2, std::vector<uint8_t>(kFrames + 1, 0xEE));
  };
  auto call = [this] {
    start();
    ASSERT_TRUE(harness_run(SPLIT_LR_CLIP, HARNESS_SENTINEL_EIP, 10000));
  };
  auto value = [](uint32_t j, uint32_t channel) { return static_cast<int32_t>(mem_read32(BUILD + 8 * j + 4 * channel)); };
  auto above = [](int32_t v) { return v > 0x7FFF; };
  auto below = [](int32_t v) { return v < -0x8000; };
  auto limited = [&](int32_t v) { return static_cast<uint32_t>(above(v) ? 0x7FFF : below(v) ? -0x8000 : v); };
  const std::vector<Area> areas = {{OUTPUT, kFrames + 1}, {OUTPUT2, kFrames + 1}};

  // The second stubs' jump back to 00437898h stays in unit 44 and tests the
  // flag there: the run comes back at 00437898h with both values limited and
  // the frame not yet stored.
  std::vector<StopPoint> points;
  for (uint32_t j = 0; j < kFrames; ++j) {
    if (!above(value(j, 1)) && !below(value(j, 1))) continue;
    StopPoint p{INTO_UNIT44, {}, stub_regs({EAX, ECX, EDX, EBX, ESP, ESI, EDI}), {j, j}};
    p.regs[EAX] = limited(value(j, 0));
    p.regs[EDX] = limited(value(j, 1));
    p.regs[ESI] = BUILD + 8 * (j + 1);
    p.regs[EDI] = OUTPUT + j;
    p.regs[EBX] = OUTPUT2 + j;
    p.regs[ECX] = kFrames - j;
    p.regs[ESP] = esp - 4;
    points.push_back(p);
  }
  EXPECT_EQ(points.size(), right_out_of_range);
  expect_stop_at_each_point(plant, call, areas, points);

  // The loop's jump back to 00437872h, the first stubs' jumps back to
  // 00437888h and every way into unit 44 leave their unit: the unit's loop
  // hands the EIP on after its flag test, and the dispatch loop enters the
  // other unit there, whose loop tests the flag first. A stop at any of these
  // passes comes back at the EIP of that pass; the one at the return address
  // hands the run back at once.
  std::vector<uint32_t> passes = {SPLIT_LR_CLIP};
  auto handed_on = [&](uint32_t eip) { passes.insert(passes.end(), {eip, eip}); };
  // The limit stubs after the RET, 7 bytes each: first value 7FFFh and
  // -8000h, second value 7FFFh and -8000h.
  const uint32_t stub[4] = {SPLIT_LR_CLIP_NEXT - 28, SPLIT_LR_CLIP_NEXT - 21, SPLIT_LR_CLIP_NEXT - 14,
                            SPLIT_LR_CLIP_NEXT - 7};
  for (uint32_t j = 0; j < kFrames; ++j) {
    const int32_t l = value(j, 0), r = value(j, 1);
    if (above(l) || below(l)) {
      handed_on(stub[above(l) ? 0 : 1]);
      handed_on(FIRST_LIMITED);
    }
    handed_on(above(r) ? stub[2] : below(r) ? stub[3] : INTO_UNIT44);
    if (j + 1 < kFrames)
      handed_on(SPLIT_LR_CLIP);
    else
      passes.push_back(HARNESS_SENTINEL_EIP);
  }
  SetUp();
  plant();
  stop_seam_count(StopKind::UNIT_PASS);
  call();
  ASSERT_EQ(stop_seam_checks(), passes.size());
  const std::vector<uint8_t> result = area_bytes(areas);
  for (uint64_t k = 0; k < passes.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "stop at pass " << k);
    SetUp();
    plant();
    stop_seam_choose(k, StopKind::UNIT_PASS);
    call();
    EXPECT_TRUE(stop_seam_stopped());
    if (passes[k] == HARNESS_SENTINEL_EIP) {
      EXPECT_FALSE(stop_seam_resumed());
    } else {
      EXPECT_TRUE(stop_seam_resumed());
      EXPECT_EQ(stop_seam_resumed_at(), passes[k]) << std::hex << stop_seam_resumed_at() << " " << passes[k];
    }
    EXPECT_EQ(area_bytes(areas), result);
    EXPECT_EQ(harness_reg(ESI), BUILD + 8 * kFrames);
    EXPECT_EQ(harness_reg(EDI), OUTPUT + kFrames);
    EXPECT_EQ(harness_reg(EBX), OUTPUT2 + kFrames);
    EXPECT_EQ(harness_reg(ECX), 0u);
  }
}

// ---- Entry sets ---------------------------------------------------------------------

struct UnitSource {
  const char* unit;
  const char* path;
  uint32_t first, end;
  ChunkFunction entry;
};
const UnitSource kUnits[] = {
    {"43", "translated/rtl/unit_43_436d3c.cpp", 0x00436D3Cu, 0x00437898u, chunk_436d3c},
    {"44", "translated/rtl/unit_44_437898.cpp", 0x00437898u, 0x00438806u, chunk_437898},
};

TEST(MixerEntrySet, ListedAddressesAndEveryLeaderAreOneCaseOfTheirUnit) {
  std::map<std::string, std::set<uint32_t>> cases;
  for (const UnitSource& u : kUnits) {
    const std::vector<uint32_t> all = case_labels(unit_source(u.path));
    ASSERT_FALSE(all.empty()) << u.path;
    cases[u.unit] = std::set<uint32_t>(all.begin(), all.end());
    EXPECT_EQ(all.size(), cases[u.unit].size()) << "a case appears twice in unit " << u.unit;
    for (uint32_t a : all) {
      EXPECT_GE(a, u.first) << std::hex << a;
      EXPECT_LT(a, u.end) << std::hex << a;
    }
  }
  int listed = 0;
  for (const UnitSource& u : kUnits) {
    for (const EntryRow& row : listed_entry_rows(u.unit, {"4.107", "4.108"})) {
      EXPECT_TRUE(cases[u.unit].count(row.address)) << row.routine << " " << std::hex << row.address;
      ++listed;
    }
  }
  EXPECT_EQ(listed, 105);
  EXPECT_TRUE(cases["43"].count(FIRST_LIMITED));
  EXPECT_TRUE(cases["44"].count(INTO_UNIT44));
  // Every leader of every routine is a case of the unit that holds it, and
  // the counts are those of the two units' layout.
  auto holder = [&](uint32_t a) -> std::set<uint32_t>* {
    if (a >= 0x004373BCu && a < 0x00437898u) return &cases["43"];
    if (a >= 0x00437898u && a < 0x00438806u) return &cases["44"];
    return nullptr;
  };
  std::vector<Member> all(std::begin(kConvertRoutines), std::end(kConvertRoutines));
  std::sort(all.begin(), all.end(), [](const Member& a, const Member& b) { return a.entry < b.entry; });
  std::map<std::string, int> leaders;
  for (size_t i = 0; i < all.size(); ++i) {
    const uint32_t next = i + 1 < all.size() ? all[i + 1].entry : kMixMembers[0].entry;
    for (uint32_t a : mixer::convert_points(all[i].mode, all[i].entry, next).at) {
      if (a == 0) continue;
      std::set<uint32_t>* s = holder(a);
      ASSERT_NE(s, nullptr) << std::hex << a;
      EXPECT_TRUE(s->count(a)) << std::hex << all[i].entry << " " << a;
      ++leaders[s == &cases["43"] ? "43" : "44"];
    }
  }
  for (size_t i = 0; i < std::size(kMixMembers); ++i) {
    const uint32_t next = i + 1 < std::size(kMixMembers) ? kMixMembers[i + 1].entry : 0x00438807u;
    for (uint32_t a : mixer::mix_points(kMixMembers[i].entry, next).at) {
      std::set<uint32_t>* s = holder(a);
      if (s == nullptr) {
        EXPECT_EQ(a, UNIT45_RET);
        continue;
      }
      EXPECT_TRUE(s->count(a)) << std::hex << kMixMembers[i].entry << " " << a;
      ++leaders["44"];
    }
  }
  EXPECT_EQ(leaders["43"], 116);
  EXPECT_EQ(leaders["44"], 354);
  EXPECT_EQ(cases["44"].size(), 354u);
}

TEST(MixerEntrySet, OtherAddressesAreTheNoTranslationFault) {
  harness_reset();
  int checked = 0;
  for (const UnitSource& u : kUnits) {
    const std::vector<uint32_t> labels = case_labels(unit_source(u.path));
    const std::set<uint32_t> entries(labels.begin(), labels.end());
    for (uint32_t a = std::max(u.first, 0x004373BCu); a < u.end; ++a) {
      if (entries.count(a)) continue;
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
  }
  EXPECT_GT(checked, 3000);
}

}  // namespace
