// A sound effect from the game's start_sample (unit 0) to the WAV dump: the
// sound library installed from its configuration record, a small WAVE image
// planted in guest memory and started in a slot, the library's output service
// mixing it into the halves of the DMA buffer, the translated SB16.DIG playing
// them on the emulated Sound Blaster 16 (220h, IRQ 5, DMA 1 and 5), and the
// loop's audio pump writing the card's output to the dump, which Python's
// wave module reads back.
#include "tests/translated/driver_fixture.h"

#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/interrupts.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Guest routines.
constexpr uint32_t START_SAMPLE = 0x00400010u;
constexpr uint32_t SND_STARTUP = 0x0042E8FAu, SND_SET_PREFERENCE = 0x00427F0Fu,
                   SND_INSTALL_DRIVER_FROM_INI = 0x00429039u;
constexpr uint32_t SND_READ_INI = 0x00428410u, LOAD_WHOLE_FILE = 0x00404158u, FILE_SIZE = 0x0040410Cu,
                   ALLOC_LOCKED = 0x004039A0u, FREE_LOCKED = 0x004039C1u, LOCK_LINEAR_RANGE = 0x00403A93u,
                   UNLOCK_LINEAR_RANGE = 0x00403AFCu, LOCK_REGION = 0x00403B21u, UNLOCK_REGION = 0x00403B38u;
// Game variables of unit 0's sound layer.
constexpr uint32_t DIGITAL_DRIVER = 0x00549800u, SAMPLE_HANDLES = 0x00549808u, LAST_SLOT = 0x00549848u,
                   SLOT_COUNT = 0x0054984Cu, SOUND_ENABLED = 0x0054989Cu;
constexpr uint32_t FREE_HOOK = 0x00524854u;

// Test memory.
constexpr uint32_t DRIVER_FILE = 0x00660000u;  // the driver file as load_whole_file gives it
constexpr uint32_t HEAP = 0x00680000u;         // alloc_locked's blocks
constexpr uint32_t WAVE = 0x00740000u;         // the sound image
constexpr uint32_t FREE_ROUTINE = 0x00390F10u;  // the free hook's routine (in no unit)

// The idle guest loop the game would be running meanwhile.
constexpr uint32_t IDLE_FIRST = 0x00380000u, IDLE_END = 0x00380100u, IDLE = 0x00380000u;

// The sound: 16-bit stereo at 22,050 Hz, left a square wave, right a value
// that tells the frames apart.
constexpr uint32_t FRAMES = 4000;
constexpr uint32_t RATE = 22050;
int16_t wave_left(uint32_t k) { return (k / 25) % 2 ? -12000 : 12000; }
int16_t wave_right(uint32_t k) { return static_cast<int16_t>(1000 + 3 * k); }

std::vector<uint8_t> wave_image() {
  std::vector<uint8_t> w;
  auto text = [&w](const char* s) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(s[i]));
  };
  auto u32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&w](uint32_t v) {
    w.push_back(static_cast<uint8_t>(v));
    w.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + FRAMES * 4);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(RATE);
  u32(RATE * 4);
  u16(4);
  u16(16);
  text("data");
  u32(FRAMES * 4);
  for (uint32_t k = 0; k < FRAMES; ++k) {
    u16(static_cast<uint16_t>(wave_left(k)));
    u16(static_cast<uint16_t>(wave_right(k)));
  }
  return w;
}

// The driver file: the reference bytes with the header and data area the
// file carries (signature, API entry, function tables, the DMA port tables,
// the output descriptor, the environment name and the DSP command bytes).
std::vector<uint8_t> driver_file(const std::vector<uint8_t>& reference) {
  std::vector<uint8_t> f = reference;
  auto put8 = [&f](uint32_t at, uint8_t v) { f[at] = v; };
  auto put16 = [&f](uint32_t at, uint16_t v) {
    f[at] = static_cast<uint8_t>(v);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  for (uint32_t k = 0; k < 0x16A; ++k) put8(k, 0);
  for (uint32_t k = 0x40C; k < 0x57A; ++k) put8(k, 0);
  const char signature[] = "SB16DIG\x1A";
  for (uint32_t k = 0; k < 8; ++k) put8(k, static_cast<uint8_t>(signature[k]));
  put16(0x34, 0x016A);
  const uint16_t routines[13] = {0x01A0, 0x01B0, 0x01C0, 0x01D0, 0x01E0, 0x01F0, 0x0200,
                                 0x0380, 0x03A0, 0x03C0, 0x03E0, 0x03F0, 0x0400};
  for (uint32_t k = 0; k < 13; ++k) put16(0x10A + 2 * k, routines[k]);
  const uint8_t ports[6][8] = {{0x87, 0x83, 0x81, 0x82, 0xFF, 0x8B, 0x89, 0x8A},
                               {0x00, 0x02, 0x04, 0x06, 0xFF, 0xC4, 0xC8, 0xCC},
                               {0x01, 0x03, 0x05, 0x07, 0xFF, 0xC6, 0xCA, 0xCE},
                               {0x0A, 0x0A, 0x0A, 0x0A, 0xFF, 0xD4, 0xD4, 0xD4},
                               {0x0B, 0x0B, 0x0B, 0x0B, 0xFF, 0xD6, 0xD6, 0xD6},
                               {0x0C, 0x0C, 0x0C, 0x0C, 0xFF, 0xD8, 0xD8, 0xD8}};
  for (uint32_t t = 0; t < 6; ++t)
    for (uint32_t c = 0; c < 8; ++c) put8(0x130 + 8 * t + c, ports[t][c]);
  const char blaster[] = "BLASTER";
  for (uint32_t k = 0; k < 8; ++k) put8(0x506 + k, static_cast<uint8_t>(blaster[k]));
  const uint8_t commands[16] = {0xC6, 0xB6, 0xC6, 0xB6, 0x00, 0x10, 0x20, 0x30,
                                0xD0, 0xD5, 0xD0, 0xD5, 0xD4, 0xD6, 0xD4, 0xD6};
  for (uint32_t k = 0; k < 16; ++k) put8(0x53E + k, commands[k]);
  // The descriptor that function 301h names (040Ch): format 3 only, offered
  // at 11,025, 22,050 and 44,100 Hz, halves of 512 to 4,096 bytes, signed.
  put8(0x40C + 3, 1);
  const uint16_t format3[5] = {11025, 22050, 44100, 512, 4096};
  for (uint32_t k = 0; k < 5; ++k) put16(0x40C + 16 + 14 * 3 + 2 * k, format3[k]);
  put16(0x40C + 26 + 14 * 3, 1);
  return f;
}

// The library's two routine tables (bytes of the executable): the mixing
// members and the build-buffer conversion routines by mode.
const std::pair<uint32_t, uint32_t> kMixMembers[] = {
    {0x00, 0x00437FFAu}, {0x01, 0x0043801Bu}, {0x02, 0x0043803Fu}, {0x03, 0x0043806Bu}, {0x06, 0x0043809Du},
    {0x07, 0x004380C9u}, {0x08, 0x004380FBu}, {0x09, 0x0043811Fu}, {0x0A, 0x00438146u}, {0x0B, 0x00438174u},
    {0x0E, 0x004381A8u}, {0x0F, 0x004381D6u}, {0x10, 0x0043820Au}, {0x11, 0x00438226u}, {0x12, 0x00438245u},
    {0x13, 0x00438266u}, {0x16, 0x0043828Du}, {0x17, 0x004382AEu}, {0x18, 0x004382D5u}, {0x19, 0x004382F4u},
    {0x1A, 0x00438316u}, {0x1B, 0x00438339u}, {0x1E, 0x00438362u}, {0x1F, 0x00438385u}, {0x20, 0x004383AEu},
    {0x21, 0x004383DAu}, {0x22, 0x00438409u}, {0x23, 0x00438443u}, {0x26, 0x00438483u}, {0x27, 0x004384BDu},
    {0x28, 0x004384FDu}, {0x29, 0x0043852Fu}, {0x2A, 0x00438564u}, {0x2B, 0x004385A0u}, {0x2E, 0x004385E2u},
    {0x2F, 0x0043861Eu}, {0x30, 0x00438660u}, {0x31, 0x00438687u}, {0x32, 0x004386B1u}, {0x33, 0x004386E0u},
    {0x36, 0x00438715u}, {0x37, 0x00438744u}, {0x38, 0x00438779u}, {0x39, 0x004387A6u}, {0x3A, 0x004387D6u},
    {0x3B, 0x00438807u}, {0x3E, 0x0043883Eu}, {0x3F, 0x0043886Fu}, {0x40, 0x004388A6u}, {0x41, 0x004388C2u},
    {0x42, 0x004388E8u}, {0x43, 0x00438909u}, {0x46, 0x00438934u}, {0x47, 0x00438955u}, {0x48, 0x00438980u},
    {0x49, 0x0043899Fu}, {0x4A, 0x004389C8u}, {0x4B, 0x004389EAu}, {0x4E, 0x00438A16u}, {0x4F, 0x00438A38u},
    {0x60, 0x00438A64u}, {0x61, 0x00438A8Bu}, {0x62, 0x00438ABCu}, {0x63, 0x00438AEBu}, {0x66, 0x00438B24u},
    {0x67, 0x00438B53u}, {0x68, 0x00438B8Cu}, {0x69, 0x00438BB9u}, {0x6A, 0x00438BF0u}, {0x6B, 0x00438C20u},
    {0x6E, 0x00438C5Au}, {0x6F, 0x00438C8Au},
};
const std::pair<uint32_t, uint32_t> kConvertRoutines[] = {
    {0x00, 0x004373BCu}, {0x01, 0x004373CDu}, {0x10, 0x004373D9u}, {0x11, 0x004373F8u}, {0x12, 0x0043740Cu},
    {0x13, 0x0043742Bu}, {0x18, 0x0043743Fu}, {0x19, 0x0043745Cu}, {0x1A, 0x0043746Eu}, {0x1B, 0x0043748Bu},
    {0x20, 0x0043749Du}, {0x21, 0x004374B1u}, {0x24, 0x004374C0u}, {0x25, 0x004374D6u}, {0x30, 0x004374E7u},
    {0x31, 0x00437508u}, {0x32, 0x0043751Eu}, {0x33, 0x0043753Fu}, {0x34, 0x00437555u}, {0x35, 0x0043757Au},
    {0x36, 0x00437594u}, {0x37, 0x004375B9u}, {0x38, 0x004375D3u}, {0x39, 0x004375F6u}, {0x3A, 0x0043760Eu},
    {0x3B, 0x00437631u}, {0x3C, 0x00437649u}, {0x3D, 0x00437670u}, {0x3E, 0x0043768Cu}, {0x3F, 0x004376B3u},
    {0x40, 0x004376CFu}, {0x41, 0x004376FCu}, {0x50, 0x00437724u}, {0x51, 0x0043777Du}, {0x52, 0x004377CBu},
    {0x53, 0x00437824u}, {0x58, 0x00437872u}, {0x59, 0x004378C9u}, {0x5A, 0x00437915u}, {0x5B, 0x0043796Cu},
    {0x60, 0x004379B8u}, {0x61, 0x004379E8u}, {0x64, 0x00437A13u}, {0x65, 0x00437A45u}, {0x70, 0x00437A72u},
    {0x71, 0x00437ACDu}, {0x72, 0x00437B1Du}, {0x73, 0x00437B78u}, {0x74, 0x00437BC8u}, {0x75, 0x00437C27u},
    {0x76, 0x00437C7Bu}, {0x77, 0x00437CDAu}, {0x78, 0x00437D2Eu}, {0x79, 0x00437D8Bu}, {0x7A, 0x00437DDDu},
    {0x7B, 0x00437E3Au}, {0x7C, 0x00437E8Cu}, {0x7D, 0x00437EEDu}, {0x7E, 0x00437F43u}, {0x7F, 0x00437FA4u},
};

uint32_t stack_arg(int k) { return mem_read32(linear(SEG_SS, g_cpu.regs[ESP] + 4 + 4 * k)); }

// The idle loop ends once the digital driver's output has run and stopped.
// It also keeps the longest wall-clock gap between two of its passes: the
// dump is paced by real time, so a host that starves the guest for longer
// than a half-buffer plays a half before the interrupt handler refilled it.
struct Idle {
  uint32_t driver = 0;
  bool ran = false;
  std::chrono::steady_clock::time_point limit;
  std::chrono::steady_clock::time_point last{};
  std::chrono::steady_clock::duration longest_gap{};
} g_idle;

inline TRANSLATED_UNIT(idle_unit, IDLE_FIRST, IDLE_END)
  case 0x00380000: {
    const auto now = std::chrono::steady_clock::now();
    if (g_idle.last != std::chrono::steady_clock::time_point{} && now - g_idle.last > g_idle.longest_gap)
      g_idle.longest_gap = now - g_idle.last;
    g_idle.last = now;
    const bool running = mem_read32(g_idle.driver + 84) != 0;
    g_idle.ran |= running;
    if ((g_idle.ran && !running) || std::chrono::steady_clock::now() > g_idle.limit) GUEST_RET(0);
    g_cpu.stop_flag.store(1, std::memory_order_relaxed);  // the loop's timed work
    GOTO_ENTRY(0x00380000u);
  }
TRANSLATED_UNIT_END

class SoundSamplePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sb16_dig_driver.image = reference_.data();
    mem_write16(0x0463, 0x03D4);  // BIOS data: the colour CRT controller
    g_runtime_hooks.call_real_mode_vector = call_real_mode_vector;
    g_runtime_hooks.run_real_mode_driver = run_real_mode_driver;
    next_frame_ms = 1e12;
    set_eflags(0x0202);
    // Bytes of the executable the library reads: the digital driver's
    // signature, the chunk names of a WAVE file, the routine tables.
    harness_plant_bytes(0x00523B48u, {'S', 'B', '1', '6', 'D', 'I', 'G', 0});
    const std::string texts = std::string("fmt \0data\0Creative\0WAVE\0", 25);
    harness_plant_bytes(0x00523D08u, std::vector<uint8_t>(texts.begin(), texts.end()));
    for (const auto& [mode, entry] : kMixMembers) harness_plant32(0x004371BCu + 4 * mode, entry);
    for (const auto& [mode, entry] : kConvertRoutines) harness_plant32(0x00436FBCu + 4 * mode, entry);
    // Stand-ins: the configuration record, the file loading and the locked
    // heap of the game's own routines.
    harness_stub(SND_READ_INI, [] {
      const uint32_t record = stack_arg(0);
      const char name[] = "SB16.DIG";
      harness_plant_bytes(record + 128, std::vector<uint8_t>(name, name + sizeof name));
      const uint16_t params[4] = {0x220, 5, 1, 5};
      for (uint32_t k = 0; k < 4; ++k) mem_write16(record + 256 + 2 * k, params[k]);
      for (uint32_t k = 8; k < 24; k += 4) mem_write32(record + 256 + k, 0xFFFFFFFFu);
      g_cpu.regs[EAX] = 1;
    });
    harness_plant_bytes(DRIVER_FILE, driver_file(reference_));
    harness_stub(LOAD_WHOLE_FILE, [] { g_cpu.regs[EAX] = DRIVER_FILE; });
    harness_stub(FILE_SIZE, [] { g_cpu.regs[EAX] = SB16_DIG_IMAGE_LENGTH; });
    harness_plant32(FREE_HOOK, FREE_ROUTINE);
    harness_stub(FREE_ROUTINE, [] {});
    harness_stub(ALLOC_LOCKED, [this] {
      g_cpu.regs[EAX] = heap_;
      heap_ += (stack_arg(0) + 0xFFF) & ~0xFFFu;
    });
    harness_stub(FREE_LOCKED, [] {});
    for (uint32_t lock : {LOCK_LINEAR_RANGE, UNLOCK_LINEAR_RANGE, LOCK_REGION, UNLOCK_REGION})
      harness_stub(lock, [] { g_cpu.regs[EAX] = 1; });
    harness_add_unit(IDLE_FIRST, IDLE_END, idle_unit);
    // Output: the dump, no audio device, gain 1.
    setenv("VX9_WAVOUT", folder_.file("sound.wav").c_str(), 1);
    audio_device = 0;
    master_gain = 1.0f;
    resample_phase = 0.0;
    held_left = held_right = 0;
    ASSERT_TRUE(wav_dump_open(std::getenv("VX9_WAVOUT")));
    g_runtime_hooks.audio_pump = audio_pump;
  }
  void TearDown() override {
    wav_dump_finish();
    unsetenv("VX9_WAVOUT");
    g_runtime_hooks.audio_pump = nullptr;
  }

  // A stack-argument routine of the library; the caller removes the arguments.
  static uint32_t call(uint32_t address, std::vector<uint32_t> args) {
    for (size_t i = args.size(); i-- > 0;) guest_push32(args[i]);
    EXPECT_TRUE(harness_call(address, 50000000)) << std::hex << address;
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * args.size());
    return g_cpu.regs[EAX];
  }

  // The game's start-up of its sound: the library, its preferences, the
  // driver from the configuration file and the empty slot table.
  void start_sound() {
    call(SND_STARTUP, {});
    for (auto [number, value] : {std::pair<uint32_t, uint32_t>{16, 1}, {17, 1}, {1, 22050}, {5, 127}, {7, 1}})
      call(SND_SET_PREFERENCE, {number, value});
    const uint32_t driver = call(SND_INSTALL_DRIVER_FROM_INI, {});
    ASSERT_NE(driver, 0u);
    mem_write32(DIGITAL_DRIVER, driver);
    mem_write32(SOUND_ENABLED, 1);
    for (uint32_t i = 0; i < 16; ++i) mem_write32(SAMPLE_HANDLES + 4 * i, 0);
    mem_write32(LAST_SLOT, 16);
    mem_write32(SLOT_COUNT, 16);
  }

  DriverTestGuard guard_;
  std::vector<uint8_t> reference_ = synthetic_image(SB16_DIG_IMAGE_LENGTH, 0x5B16);
  uint32_t heap_ = HEAP;
  TempFolder folder_;
};

TEST_F(SoundSamplePlaybackTest, StartSampleReachesTheDumpAtTwiceTheRate) {
  SKIP_IN_WINDOWS_BUILD("python3 of the Linux host");
  const std::string python = "/usr/bin/python3";
  if (!fs::exists(python)) GTEST_SKIP() << "no python3";

  start_sound();
  const std::vector<uint8_t> image = wave_image();
  harness_plant_bytes(WAVE, image);
  g_cpu.regs[EAX] = WAVE;
  ASSERT_TRUE(harness_call(START_SAMPLE));
  EXPECT_EQ(mem_read32(LAST_SLOT), 0u);
  EXPECT_NE(mem_read32(SAMPLE_HANDLES), 0u);

  g_idle = Idle{mem_read32(DIGITAL_DRIVER), false, std::chrono::steady_clock::now() + std::chrono::seconds(20)};
  set_eflags(0x0202);
  ASSERT_TRUE(harness_call(IDLE, 4000000000ull));
  EXPECT_TRUE(g_idle.ran);
  EXPECT_EQ(mem_read32(g_idle.driver + 84), 0u);           // the library stopped the output
  EXPECT_EQ(mem_read32(mem_read32(SAMPLE_HANDLES) + 4), 1u);  // the sample ended and was released
  wav_dump_finish();
  // A half-buffer here lasts about 46 ms; the pump reads up to 60 ms ahead.
  if (g_idle.longest_gap > std::chrono::milliseconds(20))
    GTEST_SKIP() << "the host held the guest for "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(g_idle.longest_gap).count()
                 << " ms: too loaded to play in real time";

  const std::string script =
      "import sys, wave, struct\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
      "d = w.readframes(w.getnframes())\n"
      "print(' '.join(str(v) for v in struct.unpack('<%dh' % (len(d) // 2), d)))\n";
  const ProcessResult result = run_process(python, {"-c", script, folder_.file("sound.wav")});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  std::istringstream in(result.output);
  int channels = 0, width = 0, rate = 0, frames = 0;
  in >> channels >> width >> rate >> frames;
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(rate, 44100);
  std::vector<int> samples;
  for (int v; in >> v;) samples.push_back(v);
  ASSERT_EQ(samples.size(), 2u * static_cast<uint32_t>(frames));

  // Silence, every frame of the sound for two frames, then silence again.
  size_t f = 0;
  while (f < static_cast<size_t>(frames) && samples[2 * f] == 0 && samples[2 * f + 1] == 0) ++f;
  ASSERT_GE(static_cast<size_t>(frames), f + 2 * FRAMES);
  for (uint32_t k = 0; k < FRAMES; ++k, f += 2)
    for (size_t g : {f, f + 1}) {
      ASSERT_EQ(samples[2 * g], wave_left(k)) << "frame " << k;
      ASSERT_EQ(samples[2 * g + 1], wave_right(k)) << "frame " << k;
    }
  for (; f < static_cast<size_t>(frames); ++f) {
    ASSERT_EQ(samples[2 * f], 0) << "after the sound, frame " << f;
    ASSERT_EQ(samples[2 * f + 1], 0) << "after the sound, frame " << f;
  }
}

// The sample routines that rebuild the amplitude tables keep EBX, which the
// builder changes; the WAVE set-up reads the rate through it afterwards.
TEST(SoundSampleRoutines, TableRebuildsKeepEbx) {
  harness_reset();
  constexpr uint32_t SAMPLE = 0x00601000u, BUILD_TABLES = 0x0042F200u;
  harness_stub(BUILD_TABLES, [] { g_cpu.regs[EBX] = 0xBADBADu; });
  struct Routine {
    uint32_t entry;
    std::vector<uint32_t> args;
  } const routines[] = {{0x00430490u, {SAMPLE}},         // snd_init_sample
                        {0x00430580u, {SAMPLE, 3, 1}},   // snd_set_sample_type
                        {0x004305E0u, {SAMPLE, 90}},     // snd_set_sample_volume
                        {0x00430610u, {SAMPLE, 20}}};    // snd_set_sample_pan
  for (const Routine& r : routines) {
    g_cpu.regs[EBX] = 0x00640010u;
    const uint32_t esp = g_cpu.regs[ESP];
    for (size_t i = r.args.size(); i-- > 0;) guest_push32(r.args[i]);
    ASSERT_TRUE(harness_call(r.entry, 1000)) << std::hex << r.entry;
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * r.args.size());
    EXPECT_EQ(g_cpu.regs[EBX], 0x00640010u) << std::hex << r.entry;
    EXPECT_EQ(g_cpu.regs[ESP], esp) << std::hex << r.entry;
  }
}

}  // namespace
