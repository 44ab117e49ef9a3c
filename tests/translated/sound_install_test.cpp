// The digital driver's installation and removal in unit 37: the order of
// the I/O parameter candidates, the DMA buffer that must not cross 64 KB,
// the record's sizes and sample records, the service timer, every failure
// leaving nothing allocated, the removal, and the installation from a driver
// file and from the configuration file. A recording stand-in answers the
// driver calls.
#include "tests/translated/sound_output_fixture.h"

#include <algorithm>
#include <map>
#include <string>

namespace snd_test {
namespace {

constexpr uint32_t HEADER = 0x00656000u;
constexpr uint32_t LIST = 0x00054001u;  // 5300:1001, an odd offset
constexpr uint32_t CALLER_PARAMS = 0x00657000u, ENV_PARAMS = 0x00657100u;
constexpr uint32_t IN_USE = 0x0055AA30u;
constexpr uint32_t FREE_HOOK_ROUTINE = 0x00700100u;

class SoundInstallTest : public SoundOutputTest {
 protected:
  std::map<uint32_t, uint32_t> locked;  // block -> size still allocated
  std::vector<uint32_t> dos_held;
  uint32_t next_block = 0x01680000u;  // the heap lies above 16 MiB, as in the game
  uint32_t fail_size = 0;       // alloc_locked of this size fails
  uint32_t accept_port = 0x240;
  uint32_t env = 0;
  uint32_t timer = 8;
  uint32_t select_result = 1;
  std::vector<uint32_t> dos_segments = {0x1F00, 0x3000};  // the first crosses 64 KB

  void SetUp() override {
    SoundOutputTest::SetUp();
    pref(0, 200);
    pref(2, 32768);
    pref(4, 3);
    pref(16, 1);
    pref(17, 1);
    mem_write32(SOUND_DRIVER + 12, HEADER);
    mem_write32(SOUND_DRIVER + 16, 0);
    mem_write32(SOUND_DRIVER + 24, 0xFFFFFFFFu);
    mem_write32(HEADER + 12, 0x53001001u);
    mem_write16(HEADER + 16, 3);
    for (uint32_t k = 0; k < 3; ++k) plant_params(LIST + 24 * k, static_cast<uint16_t>(0x220 + 0x20 * k));
    plant_params(CALLER_PARAMS, 0x280);
    plant_params(ENV_PARAMS, 0x2A0);
    // The failure messages, 00523BC8h up to the driver-file one at 00523CB0h.
    for (uint32_t k = 0; k < 0xE8; ++k) mem_write8(0x00523BC8u + k, static_cast<uint8_t>(0x40 + k % 0x80));
    harness_stub(ALLOC_LOCKED, [this] {
      const uint32_t size = stack_arg(0);
      calls.push_back({"alloc", {size}});
      if (size == fail_size) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      locked[next_block] = size;
      for (uint32_t k = 0; k < size; ++k) mem_write8(next_block + k, 0xA5);  // a block is not cleared
      g_cpu.regs[EAX] = next_block;
      next_block += (size + 0xFFF) & ~0xFFFu;
    });
    harness_stub(FREE_LOCKED, [this] {
      calls.push_back({"free", {stack_arg(0), stack_arg(1)}});
      if (stack_arg(0) == 0) return;
      EXPECT_EQ(locked.count(stack_arg(0)), 1u);
      EXPECT_EQ(locked[stack_arg(0)], stack_arg(1));
      locked.erase(stack_arg(0));
    });
    harness_stub(ALLOC_DOS, [this] {
      calls.push_back({"alloc dos", {stack_arg(0)}});
      if (dos_segments.empty()) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      const uint32_t seg = dos_segments.front();
      dos_segments.erase(dos_segments.begin());
      mem_write32(stack_arg(1), seg * 16);
      mem_write32(stack_arg(2), seg << 16);
      mem_write32(stack_arg(3), 0x100 + seg / 0x100);
      dos_held.push_back(seg * 16);
      g_cpu.regs[EAX] = 1;
    });
    harness_stub(FREE_DOS, [this] {
      calls.push_back({"free dos", {stack_arg(0), stack_arg(1), stack_arg(2)}});
      EXPECT_EQ(stack_arg(1), (stack_arg(0) / 16) << 16);
      EXPECT_EQ(stack_arg(2), 0x100 + stack_arg(0) / 16 / 0x100);
      auto it = std::find(dos_held.begin(), dos_held.end(), stack_arg(0));
      ASSERT_NE(it, dos_held.end());
      dos_held.erase(it);
    });
    harness_stub(CALL_DRIVER, [this] {
      const uint32_t function = stack_arg(1);
      calls.push_back({"driver", {stack_arg(0), function}});
      // Preparing, shutting down and stopping take no register records; the
      // driver's addresses come back in an output record only.
      if (function == 0x301 || function == 0x305 || function == 0x306 || function == 0x402) {
        EXPECT_EQ(stack_arg(2), 0u) << function;
      }
      if (function == 0x305 || function == 0x306 || function == 0x402) {
        EXPECT_EQ(stack_arg(3), 0u) << function;
      }
      g_cpu.regs[EAX] = 0;
      if (function == 0x301) {
        const uint32_t out = stack_arg(3);
        mem_write16(out + 0, 0x0010);  // AX
        mem_write16(out + 2, 0x0020);  // BX
        mem_write16(out + 4, 0x5100);  // CX
        mem_write16(out + 6, 0x5200);  // DX
      } else if (function == 0x304) {
        calls.push_back({"tried", {mem_read16(HEADER + 22)}});
        g_cpu.regs[EAX] = mem_read16(HEADER + 22) == accept_port ? 1 : 0;
      }
    });
    harness_stub(GET_ENV_PARAMS, [this] {
      calls.push_back({"environment", {stack_arg(0)}});
      g_cpu.regs[EAX] = env;
    });
    harness_stub(SELECT_FORMAT, [this] {
      const uint32_t d = stack_arg(0);
      calls.push_back({"select", {d}});
      mem_write32(d + 16, 4096);
      mem_write32(d + 60, 2);
      mem_write32(d + 64, 2);
      g_cpu.regs[EAX] = select_result;
    });
    record(LOCK_SAMPLE_MODULE, "lock module", 0);
    harness_stub(REGISTER_TIMER, [this] {
      calls.push_back({"register", {stack_arg(0)}});
      g_cpu.regs[EAX] = timer;
    });
    record(SET_TIMER_USER, "timer user", 2);
    record(SET_TIMER_FREQUENCY, "timer frequency", 2);
    record(START_TIMER, "start timer", 1);
    record(RELEASE_TIMER, "release timer", 1);
    record(RESTORE_IRQ, "restore irq", 1);
    record(CLEAR_BUILD, "clear", 1);
    record(COPY_BUILD, "copy", 2);
    record(WAIT_RETRACES, "wait", 1);
  }
  static void plant_params(uint32_t at, uint16_t port) {
    mem_write16(at, port);
    for (uint32_t k = 2; k < 8; k += 2) mem_write16(at + k, static_cast<uint16_t>(port + k));
    for (uint32_t k = 8; k < 24; k += 4) mem_write32(at + k, port * 0x10000u + k);
    mem_write8(at + 23, static_cast<uint8_t>(port));  // the last byte differs between candidates
  }
  static std::vector<uint8_t> bytes(uint32_t at, uint32_t n) {
    std::vector<uint8_t> out;
    for (uint32_t k = 0; k < n; ++k) out.push_back(mem_read8(at + k));
    return out;
  }
  std::vector<uint32_t> tried() const {
    std::vector<uint32_t> out;
    for (const Call& c : named("tried")) out.push_back(c.args[0]);
    return out;
  }
  void expect_nothing_left() {
    EXPECT_TRUE(locked.empty()) << locked.size() << " locked blocks left";
    EXPECT_TRUE(dos_held.empty()) << dos_held.size() << " DOS blocks left";
  }
};

TEST_F(SoundInstallTest, TheDriversListIsTriedInOrderAndTheRecordIsComplete) {
  for (uint32_t k = 0; k < 0x10000; k += 4) mem_write32(0x01680000u + k, 0x5A5A5A5Au);  // where the blocks go
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t d = g_cpu.regs[EAX];
  ASSERT_NE(d, 0u);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "lock module");  // the sample module is locked first
  EXPECT_EQ(tried(), (std::vector<uint32_t>{0x220, 0x240}));
  EXPECT_EQ(named("environment").size(), 1u);
  EXPECT_EQ(bytes(IN_USE, 24), bytes(LIST + 24, 24));
  EXPECT_EQ(mem_read32(d + 0), SOUND_DRIVER);
  EXPECT_EQ(mem_read32(d + 4), 0x52010u);
  EXPECT_EQ(mem_read32(d + 8), 0x51020u);
  EXPECT_EQ(mem_read32(d + 52), 0x51028u);
  EXPECT_EQ(mem_read32(d + 56), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(d + 84), 0u);
  EXPECT_EQ(mem_read32(d + 88), 0u);
  EXPECT_EQ(mem_read32(d + 100), 0u);
  // The crossing block 1F00h was freed once 3000h had been obtained.
  EXPECT_EQ(mem_read32(d + 40), 0x30000u);
  EXPECT_EQ(mem_read32(d + 32), 0x30000000u);
  EXPECT_EQ(named("alloc dos"), (std::vector<Call>{{"alloc dos", {512}}, {"alloc dos", {512}}}));
  EXPECT_EQ(named("free dos"), (std::vector<Call>{{"free dos", {0x1F000u, 0x1F000000u, 0x11Fu}}}));
  EXPECT_EQ(dos_held, (std::vector<uint32_t>{0x30000u}));
  // Sizes from a 4096-byte half of 16-bit stereo.
  EXPECT_EQ(mem_read32(d + 68), 2048u);
  EXPECT_EQ(mem_read32(d + 72), 1024u);
  EXPECT_EQ(mem_read32(d + 76), 8192u);
  EXPECT_EQ(locked[mem_read32(d + 80)], 8192u);
  EXPECT_EQ(mem_read32(d + 96), 3u);
  EXPECT_EQ(locked[mem_read32(d + 92)], 3u * SAMPLE_SIZE);
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(mem_read32(mem_read32(d + 92) + k * SAMPLE_SIZE + 4), 1u);
    EXPECT_EQ(mem_read32(mem_read32(d + 92) + k * SAMPLE_SIZE), d);
  }
  EXPECT_EQ(mem_read32(mem_read32(d + 92) + 3 * SAMPLE_SIZE), 0x5A5A5A5Au);  // three records and no more
  EXPECT_EQ(mem_read32(mem_read32(d + 92) + 3 * SAMPLE_SIZE + 4), 0x5A5A5A5Au);
  EXPECT_EQ(mem_read32(SOUND_DRIVER + 20), 1u);
  EXPECT_EQ(mem_read32(SOUND_DRIVER + 32), REMOVE);
  EXPECT_EQ(mem_read32(SOUND_DRIVER + 36), d);
  EXPECT_EQ(mem_read32(d + 12), 8u);
  const size_t n = calls.size();
  ASSERT_GE(n, 7u);
  const std::vector<Call> tail(calls.end() - 7, calls.end());
  EXPECT_EQ(tail, (std::vector<Call>{{"register", {SERVICE}},
                                     {"timer user", {8, d}},
                                     {"timer frequency", {8, 200}},
                                     {"start timer", {8}},
                                     {"clear", {d}},
                                     {"copy", {d, 0}},
                                     {"copy", {d, 1}}}));
}

// The apply routine changes EBX (its stand-in leaves poison there); the list
// index must come through each try unharmed.
TEST_F(SoundInstallTest, TheListIndexOutlivesEachTry) {
  harness_stub(APPLY_IO_PARAMS, [this] {
    const uint16_t port = mem_read16(stack_arg(1));
    calls.push_back({"tried", {port}});
    g_cpu.regs[EAX] = port == 0x260 ? 1 : 0;
  }, StubContract{stub_regs({ESI, EDI, EBP}), stub_regs({EAX}), 0});
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  EXPECT_NE(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(tried(), (std::vector<uint32_t>{0x220, 0x240, 0x260}));
  EXPECT_EQ(bytes(IN_USE, 24), bytes(LIST + 48, 24));
}

// A block that ends exactly at a 64 KB boundary does not cross it; the
// list's count is a whole word.
TEST_F(SoundInstallTest, ABlockEndingAtA64KbBoundaryAndAWordCount) {
  dos_segments = {0x3E00};  // 3E000h + 8192 bytes ends at 3FFFFh
  mem_write16(HEADER + 16, 0x0100);
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t d = g_cpu.regs[EAX];
  ASSERT_NE(d, 0u);
  EXPECT_EQ(named("alloc dos").size(), 1u);
  EXPECT_EQ(mem_read32(d + 40), 0x3E000u);
  EXPECT_EQ(tried(), (std::vector<uint32_t>{0x220, 0x240}));
  // Above 512 KB (a page number with bit 19 set) a block inside its page is kept.
  call(REMOVE, {d});
  calls.clear();
  dos_segments = {0x8500, 0x3000};
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t high = g_cpu.regs[EAX];
  ASSERT_NE(high, 0u);
  EXPECT_EQ(named("alloc dos").size(), 1u);
  EXPECT_EQ(mem_read32(high + 40), 0x85000u);
}

// The sizes the install derives from the driver's largest half (+16) and
// the format it selected (+60 channels, +64 bytes per value): +68 the half
// in whole frames' bytes, +72 the frames of a half, +76 the whole buffer.
struct FormatSizes {
  const char* what;
  uint32_t half, channels, value_bytes;
  uint32_t half_bytes, frames, buffer;
};

class SoundInstallSizes : public SoundInstallTest, public testing::WithParamInterface<FormatSizes> {};

TEST_P(SoundInstallSizes, FollowTheSelectedFormat) {
  const FormatSizes& c = GetParam();
  harness_stub(SELECT_FORMAT, [c] {
    const uint32_t d = stack_arg(0);
    mem_write32(d + 16, c.half);
    mem_write32(d + 60, c.channels);
    mem_write32(d + 64, c.value_bytes);
    g_cpu.regs[EAX] = 1;
  });
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t d = g_cpu.regs[EAX];
  ASSERT_NE(d, 0u);
  EXPECT_EQ(mem_read32(d + 68), c.half_bytes);
  EXPECT_EQ(mem_read32(d + 72), c.frames);
  EXPECT_EQ(mem_read32(d + 76), c.buffer);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoundInstallSizes,
    testing::Values(
        // 8-bit stereo: a frame of two one-byte values.
        FormatSizes{"EightBitStereo", 4096, 2, 1, 4096, 2048, 16384},
        // 8-bit mono (what a driver without stereo gives): a frame of one byte.
        FormatSizes{"EightBitMono", 4096, 1, 1, 4096, 4096, 16384},
        // A largest half that is no whole number of frames: the signed
        // divisions drop the rest.
        FormatSizes{"AHalfWithARest", 2047, 2, 2, 1023, 511, 4092}),
    [](const testing::TestParamInfo<FormatSizes>& info) { return std::string(info.param.what); });

TEST_F(SoundInstallTest, TheCallersThenTheEnvironmentsParametersComeFirst) {
  accept_port = 0x280;
  mem_write8(IN_USE + 24, '#');
  call(INSTALL_DIGITAL, {SOUND_DRIVER, CALLER_PARAMS});
  EXPECT_NE(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(mem_read8(IN_USE + 24), '#');  // the accepted 24 bytes and not one more
  EXPECT_EQ(tried(), (std::vector<uint32_t>{0x280}));
  EXPECT_TRUE(named("environment").empty());
  EXPECT_EQ(bytes(IN_USE, 24), bytes(CALLER_PARAMS, 24));
  calls.clear();
  dos_segments = {0x4000};
  accept_port = 0x2A0;
  env = ENV_PARAMS;
  pref(17, 0);  // the DMA buffer size from preference 2
  // The stack below holds what earlier calls left there.
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);
  call(INSTALL_DIGITAL, {SOUND_DRIVER, CALLER_PARAMS});
  EXPECT_NE(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(tried(), (std::vector<uint32_t>{0x280, 0x2A0}));
  EXPECT_EQ(bytes(IN_USE, 24), bytes(ENV_PARAMS, 24));
  EXPECT_EQ(named("alloc dos"), (std::vector<Call>{{"alloc dos", {2048}}}));
  // Nothing accepted: the candidate copied last stays in use, its 24 bytes
  // and not one more.
  accept_port = 0;
  env = 0;
  pref(16, 0);
  mem_write8(IN_USE + 24, '#');
  call(INSTALL_DIGITAL, {SOUND_DRIVER, CALLER_PARAMS});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(bytes(IN_USE, 24), bytes(CALLER_PARAMS, 24));
  EXPECT_EQ(mem_read8(IN_USE + 24), '#');
  env = ENV_PARAMS;
  for (uint32_t k = 0; k < 64; ++k) mem_write8(ERROR_TEXT + k, '#');
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(bytes(ERROR_TEXT, 34), bytes(0x00523C08u, 34));  // no parameters were accepted
  EXPECT_EQ(bytes(IN_USE, 24), bytes(ENV_PARAMS, 24));
  EXPECT_EQ(mem_read8(IN_USE + 24), '#');
  env = 0;
  pref(16, 1);
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(bytes(IN_USE, 24), bytes(LIST, 24));
  EXPECT_EQ(mem_read8(IN_USE + 24), '#');
  // Caller's parameters at an address whose low word is 0 are still given;
  // no parameters (0) with other words above the two arguments are none.
  pref(16, 0);
  plant_params(0x00660000u, 0x2C0);
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0x00660000u});
  EXPECT_EQ(bytes(IN_USE, 24), bytes(0x00660000u, 24));
  plant_params(0x01000000u, 0x2E0);  // at 16 MiB: the low three bytes are 0
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0x01000000u});
  EXPECT_EQ(bytes(IN_USE, 24), bytes(0x01000000u, 24));
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0, 0xFFFFFFFFu, 0xFFFFFFFFu});
  EXPECT_EQ(bytes(IN_USE, 24), std::vector<uint8_t>(24, 0xFF));
  pref(16, 1);
}

TEST_F(SoundInstallTest, EveryFailureLeavesNothingAllocated) {
  struct Case {
    const char* what;
    uint32_t text, length;
    uint8_t left = 0x5A;  // what earlier calls left on the stack
  };
  auto run = [this](const Case& c) {
    SCOPED_TRACE(c.what);
    for (uint32_t k = 0; k < 64; ++k) mem_write8(ERROR_TEXT + k, '#');
    // The stack below holds what earlier calls left there.
    for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), c.left);
    call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
    EXPECT_EQ(g_cpu.regs[EAX], 0u);
    expect_nothing_left();
    if (c.length) {
      EXPECT_EQ(bytes(ERROR_TEXT, c.length), bytes(c.text, c.length));
      EXPECT_EQ(mem_read8(ERROR_TEXT + c.length), '#');  // exactly the message's bytes
    }
  };
  mem_write32(SOUND_DRIVER + 16, 1);
  run({"not digital", 0x00523BF0u, 22});
  EXPECT_TRUE(named("driver").empty());
  mem_write32(SOUND_DRIVER + 16, 0);
  pref(16, 0);
  run({"no parameters", 0x00523C08u, 34});
  EXPECT_EQ(bytes(IN_USE, 24), std::vector<uint8_t>(24, 0xFF));  // marked as not given, no candidate copied
  pref(16, 1);
  accept_port = 0;  // no entry of the driver's list is accepted: entry 0 stays in use
  run({"no entry of the list", 0x00523C08u, 34});
  EXPECT_EQ(bytes(IN_USE, 24), bytes(LIST, 24));
  accept_port = 0x240;
  calls.clear();
  pref(16, 2);  // the driver's list is tried only for exactly 1
  run({"no parameters, preference 2", 0x00523C08u, 34});
  EXPECT_TRUE(tried().empty());
  pref(16, 1);
  fail_size = 136;
  run({"no record", 0x00523BC8u, 38});
  fail_size = 0;
  dos_segments = {};
  run({"no DOS block", 0x00523C2Cu, 32});
  dos_segments = {0x1F00};  // only a crossing block: the retry fails with it held
  run({"only a crossing block", 0x00523C2Cu, 32});
  dos_segments = {0x3000};
  select_result = 0;
  run({"format", 0, 0});
  select_result = 1;
  calls.clear();
  dos_segments = {0x3000};
  fail_size = 8192;
  mem_write32(SOUND_DRIVER + 24, 5);
  mem_write32(SOUND_DRIVER + 28, 0xFFFFFFFFu);  // a driver without a service timer of its own
  run({"build buffer", 0x00523C4Cu, 33});
  EXPECT_EQ(named("restore irq"), (std::vector<Call>{{"restore irq", {5}}}));
  EXPECT_EQ(named("driver").back(), (Call{"driver", {SOUND_DRIVER, 0x306}}));
  EXPECT_EQ(mem_read32(SOUND_DRIVER + 20), 0u);
  dos_segments = {0x3000};
  fail_size = 3 * SAMPLE_SIZE;
  mem_write32(SOUND_DRIVER + 24, 0xFFFFFFFFu);  // no interrupt: no vector to put back
  calls.clear();
  run({"sample records", 0x00523C70u, 38});
  EXPECT_TRUE(named("restore irq").empty());
  dos_segments = {0x3000};
  fail_size = 0;
  timer = 0xFFFFFFFFu;
  run({"timer", 0x00523C98u, 22});
  // The same undos over a stack of zeros.
  dos_segments = {0x3000};
  run({"timer, zeros below", 0x00523C98u, 22, 0});
  timer = 8;
  dos_segments = {0x3000};
  fail_size = 3 * SAMPLE_SIZE;
  run({"sample records, zeros below", 0x00523C70u, 38, 0});
  fail_size = 0;
}

TEST_F(SoundInstallTest, RemovalStopsARunningOutputOnly) {
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t d = g_cpu.regs[EAX];
  ASSERT_NE(d, 0u);
  calls.clear();
  call(REMOVE, {d});
  EXPECT_TRUE(named("driver").empty());
  EXPECT_TRUE(named("wait").empty());
  EXPECT_EQ(named("release timer"), (std::vector<Call>{{"release timer", {8}}}));
  expect_nothing_left();
  dos_segments = {0x3000};
  call(INSTALL_DIGITAL, {SOUND_DRIVER, 0});
  const uint32_t d2 = g_cpu.regs[EAX];
  mem_write32(d2 + 84, 1);
  calls.clear();
  call(REMOVE, {d2});
  const std::vector<Call> head(calls.begin(), calls.begin() + 6);
  EXPECT_EQ(head, (std::vector<Call>{{"driver", {SOUND_DRIVER, 0x402}},
                                     {"clear", {d2}},
                                     {"copy", {d2, 0}},
                                     {"copy", {d2, 1}},
                                     {"wait", {10}},
                                     {"release timer", {8}}}));
  EXPECT_EQ(mem_read32(d2 + 84), 0u);
  expect_nothing_left();
}

TEST_F(SoundInstallTest, FromADriverFileAndFromTheConfigurationFile) {
  constexpr uint32_t NAME = 0x00658000u, IMAGE_BLOCK = 0x00659000u;
  std::vector<uint32_t> freed;
  mem_write32(0x00524854u, FREE_HOOK_ROUTINE);
  // The free hook takes the block in EAX and promises to keep no register.
  harness_stub(FREE_HOOK_ROUTINE, [&freed] { freed.push_back(g_cpu.regs[EAX]); }, StubContract{});
  record(LOAD_WHOLE_FILE, "load", 2, IMAGE_BLOCK);
  record(FILE_SIZE, "size", 1, 2812);
  record(LOAD_DRIVER, "load driver", 2, SOUND_DRIVER);
  record(UNLOAD_DRIVER, "unload driver", 1);
  call(INSTALL_DRIVER, {NAME, 0});
  EXPECT_NE(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(named("load"), (std::vector<Call>{{"load", {NAME, 0}}}));
  EXPECT_EQ(named("size"), (std::vector<Call>{{"size", {NAME}}}));
  EXPECT_EQ(named("load driver"), (std::vector<Call>{{"load driver", {IMAGE_BLOCK, 2812}}}));
  EXPECT_EQ(freed, (std::vector<uint32_t>{IMAGE_BLOCK}));
  // The driver is not loaded: the image is freed and nothing is installed.
  calls.clear();
  freed.clear();
  record(LOAD_DRIVER, "load driver", 2, 0);
  call(INSTALL_DRIVER, {NAME, 0});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(freed, (std::vector<uint32_t>{IMAGE_BLOCK}));
  EXPECT_TRUE(named("alloc").empty());
  EXPECT_TRUE(named("unload driver").empty());
  record(LOAD_DRIVER, "load driver", 2, SOUND_DRIVER);
  // The installation fails: the driver is unloaded.
  calls.clear();
  mem_write32(SOUND_DRIVER + 16, 1);
  call(INSTALL_DRIVER, {NAME, 0});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(named("unload driver"), (std::vector<Call>{{"unload driver", {SOUND_DRIVER}}}));
  // The configuration file: the record's driver name and parameters (+256),
  // which only the driver accepts; the list's ports are refused.
  mem_write32(SOUND_DRIVER + 16, 0);
  dos_segments = {0x3000};
  calls.clear();
  accept_port = 0x2C0;
  uint32_t record_at = 0;
  harness_stub(READ_INI, [this, &record_at] {
    calls.push_back({"read ini", {stack_arg(1)}});
    record_at = stack_arg(0);
    plant_params(record_at + 256, 0x2C0);
    g_cpu.regs[EAX] = 1;
  });
  call(INSTALL_FROM_INI, {});
  EXPECT_NE(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(named("read ini"), (std::vector<Call>{{"read ini", {0x00523CC8u}}}));
  EXPECT_EQ(named("load"), (std::vector<Call>{{"load", {record_at + 128, 0}}}));
  EXPECT_EQ(tried(), std::vector<uint32_t>{0x2C0});
  constexpr uint32_t EXPECTED_PARAMS = 0x00657200u;
  plant_params(EXPECTED_PARAMS, 0x2C0);
  EXPECT_EQ(bytes(IN_USE, 24), bytes(EXPECTED_PARAMS, 24));
  harness_stub(READ_INI, [] { g_cpu.regs[EAX] = 0; });
  for (uint32_t k = 0; k < 30; ++k) mem_write8(0x00523CD0u + k, static_cast<uint8_t>('A' + k));
  mem_write8(ERROR_TEXT + 29, '#');  // the message is 29 bytes
  call(INSTALL_FROM_INI, {});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(bytes(ERROR_TEXT, 29), bytes(0x00523CD0u, 29));
  EXPECT_EQ(mem_read8(ERROR_TEXT + 29), '#');
  // A driver file that cannot be read: its 23-byte text, and nothing else is
  // asked for.
  calls.clear();
  freed.clear();
  record(LOAD_WHOLE_FILE, "load", 2, 0);
  for (uint32_t k = 0; k < 24; ++k) mem_write8(0x00523CB0u + k, static_cast<uint8_t>('a' + k));
  mem_write8(ERROR_TEXT + 23, '#');
  call(INSTALL_DRIVER, {NAME, 0});
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(bytes(ERROR_TEXT, 23), bytes(0x00523CB0u, 23));
  EXPECT_EQ(mem_read8(ERROR_TEXT + 23), '#');
  EXPECT_EQ(calls, (std::vector<Call>{{"load", {NAME, 0}}}));
  EXPECT_TRUE(freed.empty());
}

}  // namespace
}  // namespace snd_test
