// The sound library's sample module in unit 36: the amplitude tables against
// their formula, the output service's passes (a recording stand-in for the
// driver calls), the output format selection and the I/O parameters, and
// the module's lock and unlock lists.
#include "tests/translated/sound_output_fixture.h"

namespace snd_test {
namespace {

class SoundSampleModuleTest : public SoundOutputTest {
 protected:
  void SetUp() override {
    SoundOutputTest::SetUp();
    for (uint32_t i = 0; i < 128; ++i) mem_write8(PAN_TABLE + i, static_cast<uint8_t>(2 * i));  // a pan ramp
  }
};

TEST_F(SoundSampleModuleTest, AmplitudeTablesFollowTheFormula) {
  // Volume and pan are clamped to 0..127 as signed values: -5 and -1 become 0,
  // 128 and 200 become 127.
  auto clamped = [](uint32_t value) {
    const int32_t v = static_cast<int32_t>(value);
    return v < 0 ? 0 : v > 127 ? 127 : v;
  };
  for (uint32_t out_format : {0u, 1u, 2u, 3u})
    for (uint32_t volume : {0u, 1u, 100u, 127u, 128u, 200u, 0xFFFFFFFBu, 0xFFFFFFFFu})
      for (uint32_t pan : {0u, 64u, 127u, 128u, 200u, 0xFFFFFFFDu, 0xFFFFFFFFu})
        for (uint32_t flags : {0u, 1u, 2u, 3u}) {  // bit 1 (reversed channels) does not count here
          mem_write32(DRIVER + 24, out_format);
          mem_write32(SAMPLES + 0, DRIVER);
          mem_write32(SAMPLES + 56, flags);
          mem_write32(SAMPLES + 64, volume);
          mem_write32(SAMPLES + 68, pan);
          for (uint32_t i = 0; i < 512; ++i) mem_write32(SAMPLES + 72 + 4 * i, 0x5A5A5A5Au);
          call(BUILD_TABLES, {SAMPLES});
          const int32_t vol = clamped(volume), pan_value = clamped(pan);
          ASSERT_EQ(mem_read32(SAMPLES + 64), static_cast<uint32_t>(vol)) << volume;
          ASSERT_EQ(mem_read32(SAMPLES + 68), static_cast<uint32_t>(pan_value)) << pan;
          const int32_t v = vol == 0 ? 0 : vol + 1;
          for (int32_t i = 0; i < 256; ++i) {
            const int32_t x = (flags & 1u) ? static_cast<int8_t>(i) * 256 : i * 256 - 32768;
            const int32_t a = (v * x) >> 7;
            if (out_format < 2) {
              ASSERT_EQ(static_cast<int32_t>(mem_read32(SAMPLES + 72 + 4 * i)), a) << i;
              ASSERT_EQ(mem_read32(SAMPLES + 1096 + 4 * i), 0x5A5A5A5Au);
            } else {
              const int32_t l = 2 * (127 - pan_value), r = 2 * pan_value;
              ASSERT_EQ(static_cast<int32_t>(mem_read32(SAMPLES + 72 + 4 * i)), (a * l) >> 7)
                  << "format " << out_format << " volume " << volume << " pan " << pan << " flags " << flags
                  << " i " << i;
              ASSERT_EQ(static_cast<int32_t>(mem_read32(SAMPLES + 1096 + 4 * i)), (a * r) >> 7);
            }
          }
        }
  // The edge values named for byte 80h and 00h at volume 127.
  mem_write32(DRIVER + 24, 0);
  mem_write32(SAMPLES + 56, 0);
  mem_write32(SAMPLES + 64, 127);
  call(BUILD_TABLES, {SAMPLES});
  EXPECT_EQ(mem_read32(SAMPLES + 72 + 4 * 0x80), 0u);
  EXPECT_EQ(mem_read32(SAMPLES + 72), 0xFFFF8000u);
}

class SoundServiceTest : public SoundSampleModuleTest {
 protected:
  static constexpr uint32_t PLAYING_WORD = 0x00650008u;
  void SetUp() override {
    SoundSampleModuleTest::SetUp();
    harness_stub(DISABLE_INTERRUPTS, [this] {
      calls.push_back({"disable", {}});
      g_cpu.regs[EAX] = 0x246;
    });
    record(RESTORE_INTERRUPTS, "restore", 1);
    record(CALL_DRIVER, "driver", 4);
    record(CLEAR_BUILD, "clear", 1);
    record(COPY_BUILD, "copy", 2);
    record(MIX_SAMPLE, "mix", 1);
    mem_write32(DRIVER + 0, SOUND_DRIVER);
    mem_write32(DRIVER + 28, 0x10);
    mem_write32(DRIVER + 52, PLAYING_WORD);
    mem_write32(DRIVER + 56, 0xFFFFFFFFu);
    mem_write32(DRIVER + 84, 1);
    mem_write32(DRIVER + 80, 0x01234560u);  // the build buffer, in the heap above 16 MiB
    mem_write32(DRIVER + 88, 0x01010007u);  // silent passes, with a stale high word
    mem_write32(DRIVER + 92, SAMPLES);
    mem_write32(DRIVER + 96, 3);
    for (uint32_t k = 0; k < 3; ++k) mem_write32(SAMPLES + k * SAMPLE_SIZE + 4, k == 1 ? 1 : 4);
    mem_write16(0x0055AAA4u, 0x1111);
    mem_write16(0x0055AAA8u, 0x2222);  // CX and DX: the pass must write both
    mem_write16(0x0055AAAAu, 0x3333);
  }
  void pass(uint16_t half) {
    calls.clear();
    mem_write16(PLAYING_WORD, half);
    call(SERVICE, {DRIVER});
  }
};

TEST_F(SoundServiceTest, PassesMixIntoTheOtherHalfAndStopAfterThreeSilentOnes) {
  std::vector<uint32_t> busy_seen;  // the busy flag while a pass runs
  harness_stub(DISABLE_INTERRUPTS, [this, &busy_seen] {
    calls.push_back({"disable", {}});
    busy_seen.push_back(mem_read32(0x00545308u));
    g_cpu.regs[EAX] = 0x246;
  });
  mem_write32(SAMPLES + 3 * SAMPLE_SIZE + 4, 4);  // behind the last record: never visited
  mem_write32(DRIVER + 56, 0);  // the driver word -1 does nothing, whatever half played last
  pass(0xFFFF);
  EXPECT_EQ(calls, (std::vector<Call>{{"disable", {}}, {"restore", {0x246}}}));
  pass(1);
  const std::vector<Call> full = {{"disable", {}},
                                  {"clear", {DRIVER}},
                                  {"mix", {SAMPLES}},
                                  {"mix", {SAMPLES + 2 * SAMPLE_SIZE}},
                                  {"copy", {DRIVER, 0}},
                                  {"driver", {SOUND_DRIVER, 0x405, 0x0055AAA4u, 0}},
                                  {"restore", {0x246}}};
  EXPECT_EQ(calls, full);
  EXPECT_EQ(mem_read16(0x0055AAA4u), 0x1111);  // AX left as it stands
  EXPECT_EQ(mem_read16(0x0055AAA8u), 0);
  EXPECT_EQ(mem_read16(0x0055AAAAu), 0);  // DX = the other half
  EXPECT_EQ(mem_read32(DRIVER + 100), 2u);
  EXPECT_EQ(mem_read32(DRIVER + 88), 0u);
  EXPECT_EQ(mem_read32(DRIVER + 56), 1u);
  pass(1);  // unchanged half
  EXPECT_EQ(calls, (std::vector<Call>{{"disable", {}}, {"restore", {0x246}}}));
  // Half 0 plays: half 1 is filled and the driver told DX = 1.
  mem_write16(0x0055AAA8u, 0x2222);
  pass(0);
  EXPECT_EQ(named("copy"), (std::vector<Call>{{"copy", {DRIVER, 1}}}));
  EXPECT_EQ(named("driver"), (std::vector<Call>{{"driver", {SOUND_DRIVER, 0x405, 0x0055AAA4u, 0}}}));
  EXPECT_EQ(mem_read16(0x0055AAA8u), 0);
  EXPECT_EQ(mem_read16(0x0055AAAAu), 1);
  // Nothing plays: the third silent pass stops the output.
  mem_write32(SAMPLES + 4, 2);
  mem_write32(SAMPLES + 2 * SAMPLE_SIZE + 4, 8);
  mem_write32(DRIVER + 28, 0x29);  // format flags without 10h: the driver is not told
  for (uint16_t half : {1, 0, 1}) pass(half);
  EXPECT_EQ(named("driver"), (std::vector<Call>{{"driver", {SOUND_DRIVER, 0x402, 0, 0}}}));
  EXPECT_EQ(named("copy").back().args[1], 0u);
  EXPECT_EQ(mem_read32(DRIVER + 84), 0u);
  EXPECT_EQ(mem_read32(DRIVER + 80), 0x01234560u);  // the fields beside it are kept
  EXPECT_EQ(mem_read32(DRIVER + 88), 3u);
  EXPECT_EQ(mem_read32(DRIVER + 100), 0u);
  pass(0);  // output stopped: nothing happens, though the half has changed
  EXPECT_EQ(calls, (std::vector<Call>{{"disable", {}}, {"restore", {0x246}}}));
  EXPECT_EQ(mem_read32(0x00545308u), 0u);
  EXPECT_EQ(busy_seen, std::vector<uint32_t>(busy_seen.size(), 1u));
  EXPECT_GT(busy_seen.size(), 0u);
  // A pass while one runs returns at once.
  mem_write32(0x00545308u, 1);
  pass(0);
  EXPECT_TRUE(calls.empty());
  // Records across a 64 KB boundary: the walk carries the record address whole.
  constexpr uint32_t ACROSS = 0x0060F800u;  // the second record lies above 00610000h
  for (uint32_t k = 0; k < 3; ++k) mem_write32(ACROSS + k * SAMPLE_SIZE + 4, k == 1 ? 4 : 1);
  mem_write32(0x00545308u, 0);
  mem_write32(DRIVER + 84, 1);
  mem_write32(DRIVER + 92, ACROSS);
  pass(0);
  EXPECT_EQ(named("mix"), (std::vector<Call>{{"mix", {ACROSS + SAMPLE_SIZE}}}));
}

class SoundFormatTest : public SoundServiceTest {
 protected:
  static constexpr uint32_t DESCRIPTOR = 0x00651000u, BLOCK = 0x00652000u;
  void SetUp() override {
    SoundServiceTest::SetUp();
    mem_write32(DRIVER + 4, DESCRIPTOR);
    mem_write32(DRIVER + 8, BLOCK);
    mem_write32(DRIVER + 32, 0x12340000u);
    mem_write32(DRIVER + 84, 0);
    for (uint32_t f = 0; f < 4; ++f) {
      mem_write8(DESCRIPTOR + f, 1);
      set_row(f, 11025, 22050, 44100, 64, 16384, 0x80000100u + f);
    }
    pref(1, 22050);
    pref(2, 32768);
    pref(3, 100);
    pref(7, 1);
    pref(8, 1);
    pref(17, 0);
    // Every field the choice writes is written whole: stale high words first.
    for (uint32_t field : {16u, 20u, 28u, 60u, 64u}) mem_write32(DRIVER + field, 0x5A5A5A5Au);
    mem_write32(DRIVER + 24, 0x5A5A00EEu);
  }
  static void set_row(uint32_t f, uint16_t r0, uint16_t r1, uint16_t r2, uint16_t lo, uint16_t hi, uint32_t flags) {
    const uint32_t row = DESCRIPTOR + 14 * f;
    mem_write16(row + 16, r0);
    mem_write16(row + 18, r1);
    mem_write16(row + 20, r2);
    mem_write16(row + 22, lo);
    mem_write16(row + 24, hi);
    mem_write32(row + 26, flags);
  }
};

TEST_F(SoundFormatTest, FormatRateAndHalfSize) {
  // The output is not running (with silent passes counted): it is neither
  // stopped nor started, whatever the choices below or the stack's old bytes.
  mem_write32(DRIVER + 88, 7);
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);
  // Formats 0 and 2 only, preferring 3: the order 3, 2, 1, 0 picks 2.
  mem_write8(DESCRIPTOR + 1, 0);
  mem_write8(DESCRIPTOR + 3, 0);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 1u);
  EXPECT_EQ(mem_read32(DRIVER + 24), 2u);
  EXPECT_EQ(mem_read32(DRIVER + 28), 0x80000102u);
  EXPECT_EQ(mem_read32(DRIVER + 20), 22050u);
  EXPECT_EQ(mem_read32(DRIVER + 60), 2u);
  EXPECT_EQ(mem_read32(DRIVER + 64), 1u);
  // 16-bit mono preferred and offered: one channel of two bytes, and 100 ms
  // at 22050 Hz is 4410 bytes: 4096.
  mem_write8(DESCRIPTOR + 1, 1);
  pref(7, 0);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 24), 1u);
  EXPECT_EQ(mem_read32(DRIVER + 60), 1u);
  EXPECT_EQ(mem_read32(DRIVER + 64), 2u);
  EXPECT_EQ(mem_read32(DRIVER + 16), 4096u);
  pref(7, 1);
  // Only format 0, preferring 3: the last of the order. None at all: the
  // format stays, whatever the bytes after the four flags hold.
  for (uint32_t f = 1; f < 4; ++f) mem_write8(DESCRIPTOR + f, 0);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 24), 0u);
  mem_write8(DESCRIPTOR, 0);
  for (uint32_t k = 4; k < 8; ++k) mem_write8(DESCRIPTOR + k, 1);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 24), 0u);
  for (uint32_t f = 0; f < 4; ++f) mem_write8(DESCRIPTOR + f, 1);
  // Every format: 16-bit stereo at 22050 Hz, 100 ms is 8820 bytes: 8192.
  mem_write8(DESCRIPTOR + 3, 1);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 24), 3u);
  EXPECT_EQ(mem_read32(DRIVER + 16), 8192u);
  EXPECT_EQ(mem_read32(BLOCK), 0x12340000u);
  EXPECT_EQ(mem_read32(BLOCK + 4), 0x12342000u);
  EXPECT_EQ(mem_read32(DRIVER + 44), 0x12340u);
  EXPECT_EQ(mem_read32(DRIVER + 48), 0x14340u);
  // Nearest rate, the later one on a tie: 11025, 20000, 24100 gives 24100.
  set_row(3, 11025, 20000, 24100, 64, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 20), 24100u);
  pref(1, 1);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 20), 20000u);
  set_row(3, 11025, 22050, 44100, 64, 16384, 0x103);
  pref(1, 2);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 20), 44100u);
  // 100 Hz: the first rate is the nearest; the smallest half (64) behind the
  // three rates is no rate.
  pref(1, 100);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 20), 11025u);
  // One hertz nearer wins: 22000 (50 away) before 22101 (51 away).
  set_row(3, 11025, 22000, 22101, 64, 16384, 0x103);
  pref(1, 22050);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 20), 22000u);
  // Small-buffer mode: the 2048 cap and the next 4 KB boundary.
  pref(1, 22050);
  set_row(3, 11025, 22050, 44100, 64, 16384, 0x103);
  pref(17, 1);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 2048u);
  EXPECT_EQ(mem_read32(BLOCK), 0x13000000u);
  EXPECT_EQ(mem_read32(BLOCK + 4), 0x13000800u);
  EXPECT_EQ(mem_read32(DRIVER + 44), 0x13000u);
  // An odd segment at 8000h and above whose rounding carries through its low
  // byte, in small-buffer mode and not, the second half past offset 8000h:
  // both words of each far pointer are kept whole.
  struct Place {
    uint32_t small, smallest, dos, first, second, size;
  };
  for (const Place& c : {Place{1, 64, 0x8AB50000u, 0x8B000000u, 0x8B000800u, 2048},
                         Place{0, 0x8001, 0x8AB50000u, 0x8AB50000u, 0x8AB58001u, 0x8001}}) {
    SCOPED_TRACE(c.small);
    pref(17, c.small);
    set_row(3, 11025, 22050, 44100, static_cast<uint16_t>(c.smallest), 0xFFFF, 0x103);
    mem_write32(DRIVER + 32, c.dos);
    call(SELECT_FORMAT, {DRIVER});
    EXPECT_EQ(mem_read32(DRIVER + 16), c.size);
    EXPECT_EQ(mem_read32(BLOCK), c.first);
    EXPECT_EQ(mem_read32(BLOCK + 4), c.second);
    EXPECT_EQ(mem_read32(DRIVER + 44), (c.first >> 16) * 16 + (c.first & 0xFFFFu));
    EXPECT_EQ(mem_read32(DRIVER + 48), (c.second >> 16) * 16 + (c.second & 0xFFFFu));
  }
  mem_write32(DRIVER + 32, 0x12340000u);
  // The minimum wins below, the maximum above.
  pref(17, 0);
  set_row(3, 11025, 22050, 44100, 10000, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 10000u);
  set_row(3, 11025, 22050, 44100, 64, 4000, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 4000u);
  // One past a power of two: a smallest half of 8193 raises 8192 (the odd
  // size shows in the second half's offset), a largest of 8191 lowers it.
  set_row(3, 11025, 22050, 44100, 8193, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 8193u);
  EXPECT_EQ(mem_read32(BLOCK + 4), 0x12342001u);
  EXPECT_EQ(mem_read32(DRIVER + 48), 0x12340u + 0x2001u);
  set_row(3, 11025, 22050, 44100, 64, 8191, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 8191u);
  // A latency that asks for a power of two exactly: 10240 Hz, 16-bit stereo,
  // 100 ms is 4096 bytes.
  set_row(3, 10240, 22050, 44100, 64, 16384, 0x103);
  pref(1, 0);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 4096u);
  pref(1, 22050);
  // Powers of two up to half the DMA buffer: 3072 Hz, 16-bit stereo, 1000 ms
  // is 12288 bytes, as far from 8192 as from 16384: the larger wins.
  set_row(3, 3072, 22050, 44100, 64, 16384, 0x103);
  pref(1, 0);
  pref(3, 1000);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 16384u);
  pref(2, 32767);  // 16384 is no longer a candidate
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 8192u);
  // A latency that asks for more than 64 KB (88200 bytes): the largest candidate.
  set_row(3, 22050, 22050, 44100, 64, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 8192u);
  pref(1, 22050);
  pref(2, 32768);
  pref(3, 100);
  // Small-buffer mode: a smallest half of 2048 is allowed, a largest below 2048 stays.
  pref(17, 1);
  set_row(3, 11025, 22050, 44100, 2048, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 1u);
  EXPECT_EQ(mem_read32(DRIVER + 16), 2048u);
  set_row(3, 11025, 22050, 44100, 64, 1024, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 1024u);
  set_row(3, 11025, 22050, 44100, 64, 2049, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(mem_read32(DRIVER + 16), 2048u);
  // Small-buffer mode with a smallest half above 2048: the error.
  for (uint32_t i = 0; i < 43; ++i) mem_write8(0x00523B9Cu + i, static_cast<uint8_t>('a' + i % 26));
  mem_write8(0x00523B9Cu + 43, 'z');
  mem_write8(ERROR_TEXT + 43, 0xEE);  // the message is 43 bytes
  pref(17, 1);
  set_row(3, 11025, 22050, 44100, 2049, 16384, 0x103);
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(mem_read32(DRIVER + 16), 8820u);  // the size the latency asks for, 2205 x 2 x 2, stays
  for (uint32_t i = 0; i < 43; ++i) EXPECT_EQ(mem_read8(ERROR_TEXT + i), 'a' + i % 26);
  EXPECT_EQ(mem_read8(ERROR_TEXT + 43), 0xEE);
  EXPECT_TRUE(named("driver").empty());
  EXPECT_TRUE(named("clear").empty());
  EXPECT_EQ(mem_read32(DRIVER + 84), 0u);
}

TEST_F(SoundFormatTest, PlayingSamplesAreParkedAndTheOutputRestartsOnce) {
  mem_write32(DRIVER + 84, 1);
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);  // the register record's old bytes
  for (uint32_t k = 0; k < 3; ++k) mem_write32(SAMPLES + k * SAMPLE_SIZE + 2192, 0x5A5A5A5Au);  // the saved status, stale
  mem_write32(SAMPLES + 3 * SAMPLE_SIZE + 4, 4);  // behind the last record: neither parked nor restored
  mem_write32(SAMPLES + 3 * SAMPLE_SIZE + 2192, 0x77);
  std::vector<uint32_t> seen_status;
  harness_stub(CALL_DRIVER, [this, &seen_status] {
    calls.push_back({"driver", {stack_arg(1)}});
    EXPECT_EQ(stack_arg(0), SOUND_DRIVER);
    if (stack_arg(1) == 0x401) {
      const uint32_t record = stack_arg(2);
      calls.push_back({"401 registers", {mem_read16(record + 4), mem_read16(record + 6)}});
    }
    for (uint32_t k = 0; k < 3; ++k) seen_status.push_back(mem_read32(SAMPLES + k * SAMPLE_SIZE + 4));
    // The restart's own answer is not the result.
    g_cpu.regs[EAX] = stack_arg(1) == 0x401 ? 0xFFFFFFFFu : 0u;
  });
  call(SELECT_FORMAT, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 1u);
  const std::vector<Call> want = {{"driver", {0x402}}, {"clear", {DRIVER}},      {"copy", {DRIVER, 0}},
                                  {"copy", {DRIVER, 1}}, {"clear", {DRIVER}},    {"copy", {DRIVER, 0}},
                                  {"copy", {DRIVER, 1}}, {"driver", {0x401}},    {"401 registers", {22050, 3}}};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(seen_status, (std::vector<uint32_t>{8, 1, 8, 4, 1, 4}));
  EXPECT_EQ(mem_read32(DRIVER + 84), 1u);
  EXPECT_EQ(mem_read32(SAMPLES + 3 * SAMPLE_SIZE + 4), 4u);
  EXPECT_EQ(mem_read32(SAMPLES + 3 * SAMPLE_SIZE + 2192), 0x77u);
  EXPECT_EQ(mem_read32(DRIVER + 80), 0x01234560u);  // stopping the output keeps the field beside it
}

TEST_F(SoundFormatTest, IoParametersTakeTheDriversDefaultsWhereNegative) {
  constexpr uint32_t HEADER = 0x00653000u, DEFAULTS = 0x0005C211u, PARAMS = 0x00655000u;
  mem_write32(SOUND_DRIVER + 12, HEADER);
  mem_write32(HEADER + 12, 0x53718B01u);  // 5371:8B01, an odd segment and an offset above 7FFFh
  mem_write16(HEADER + 16, 2);
  // A word of 0 (a DMA channel 0) is given; so is a dword whose low word alone is negative.
  const uint16_t words[4] = {0x220, 0xFFFF, 0x8000, 0};
  const uint32_t dwords[4] = {0x00008000u, 0xFFFFFFFFu, 0x80000000u, 0};
  for (int k = 0; k < 4; ++k) mem_write16(PARAMS + 2 * k, words[k]);
  for (int k = 0; k < 4; ++k) mem_write32(PARAMS + 8 + 4 * k, dwords[k]);
  for (int k = 0; k < 4; ++k) mem_write16(DEFAULTS + 2 * k, static_cast<uint16_t>(0x100 + k));
  for (int k = 0; k < 4; ++k) mem_write32(DEFAULTS + 8 + 4 * k, 0x00011000u + k);
  mem_write16(HEADER + 46, 200);  // the service rate behind the parameters
  pref(9, 1);
  std::vector<uint16_t> record;
  uint32_t answer = 1;  // the driver's answer to function 304h
  harness_stub(CALL_DRIVER, [&record, &answer] {
    EXPECT_EQ(stack_arg(0), SOUND_DRIVER);
    EXPECT_EQ(stack_arg(1), 0x304u);
    EXPECT_EQ(stack_arg(3), 0u);  // no output record
    for (int k = 0; k < 6; ++k) record.push_back(mem_read16(stack_arg(2) + 2 * k));
    g_cpu.regs[EAX] = answer;
  });
  g_cpu.regs[ESI] = 0x51;
  g_cpu.regs[EDI] = 0xE1;
  g_cpu.regs[EBP] = 0xEB;
  // The register record is built on the stack: none of it from what the stack held.
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);
  for (uint32_t k = 0; k < 24; ++k) mem_write8(HEADER + 22 + k, 0xEE);
  call(APPLY_IO_PARAMS, {DRIVER, PARAMS});
  EXPECT_EQ(g_cpu.regs[EAX], 1u);
  EXPECT_EQ(g_cpu.regs[ESI], 0x51u);
  EXPECT_EQ(g_cpu.regs[EDI], 0xE1u);
  EXPECT_EQ(g_cpu.regs[EBP], 0xEBu);
  EXPECT_EQ(record, (std::vector<uint16_t>{0, 0, 0, 3, 0, 0}));
  const uint16_t want_words[4] = {0x220, 0x101, 0x102, 0};
  const uint32_t want_dwords[4] = {0x00008000u, 0x00011001u, 0x00011002u, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mem_read16(HEADER + 22 + 2 * k), want_words[k]) << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mem_read32(HEADER + 30 + 4 * k), want_dwords[k]) << k;
  EXPECT_EQ(mem_read16(HEADER + 46), 200);
  EXPECT_EQ(mem_read16(PARAMS + 2), 0xFFFF);  // the caller's record stays as it was

  // A driver without default entries: the parameters go over as given; preference 9 = 0: DX = 1.
  // The device does not answer there: the refused call gives 0.
  mem_write16(HEADER + 16, 0);
  pref(9, 0);
  record.clear();
  answer = 0;
  call(APPLY_IO_PARAMS, {DRIVER, PARAMS});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(record, (std::vector<uint16_t>{0, 0, 0, 1, 0, 0}));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mem_read16(HEADER + 22 + 2 * k), words[k]) << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mem_read32(HEADER + 30 + 4 * k), dwords[k]) << k;
}

TEST_F(SoundSampleModuleTest, LockAndUnlockTheSameListOnce) {
  record(LOCK_LINEAR_RANGE, "lock", 2);
  record_region(LOCK_REGION, "lock region");
  record(LOCK_MIXER, "lock mixer", 0);
  record(UNLOCK_LINEAR_RANGE, "unlock", 2);
  record_region(UNLOCK_REGION, "unlock region");
  g_cpu.regs[EBX] = 0xB1;
  g_cpu.regs[ECX] = 0xC1;
  g_cpu.regs[EDX] = 0xD1;
  call(LOCK_SAMPLE_MODULE, {});
  call(LOCK_SAMPLE_MODULE, {});
  const std::vector<std::vector<uint32_t>> regions = {
      {0x00545288u, 128}, {0x00545308u, 4}, {0x0055AAB8u, 4}, {0x0055AAA4u, 12}, {0x0055AAC0u, 4},
      {0x0055AAC4u, 4},   {0x0055AAB4u, 4}, {0x0055AABCu, 4}, {0x0055AAB0u, 4}};
  std::vector<Call> want = {{"lock", {0x0042F0C0u, 0x004309F0u}}};
  for (const auto& r : regions) want.push_back({"lock region", r});
  want.push_back({"lock mixer", {}});
  EXPECT_EQ(calls, want);
  EXPECT_EQ(mem_read32(0x0054530Cu), 1u);
  calls.clear();
  call(UNLOCK_SAMPLE_MODULE, {});
  call(UNLOCK_SAMPLE_MODULE, {});
  want = {{"unlock", {0x0042F0C0u, 0x004309F0u}}};
  for (const auto& r : regions) want.push_back({"unlock region", r});
  EXPECT_EQ(calls, want);
  EXPECT_EQ(mem_read32(0x0054530Cu), 0u);
  EXPECT_EQ(g_cpu.regs[EBX], 0xB1u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xC1u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xD1u);
}

}  // namespace
}  // namespace snd_test
