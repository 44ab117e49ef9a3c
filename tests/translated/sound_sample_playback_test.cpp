// A sound effect from the game's start_sample (unit 0) to the WAV dump: the
// sound library installed from its configuration record, a small WAVE image
// planted in guest memory and started in a slot, the library's output service
// mixing it into the halves of the DMA buffer, the translated SB16.DIG playing
// them on the emulated Sound Blaster 16 (220h, IRQ 5, DMA 1 and 5), and the
// loop's audio pump writing the card's output to the dump, which Python's
// wave module reads back. The timer and the output run by a clock of the
// test's own, so the sound comes out the same on a quiet or a busy host.
#include "tests/translated/driver_fixture.h"
#include "tests/translated/mixer_tables.h"
#include "tests/translated/wav_readback.h"

#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/interrupts.h"
#include "support/test_env.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

using mixer_tables::kConvertRoutines;
using mixer_tables::kMixMembers;

uint32_t stack_arg(int k) { return mem_read32(linear(SEG_SS, g_cpu.regs[ESP] + 4 + 4 * k)); }

// The machine's time in this test: a clock that moves on by a fixed step at
// each stop, however fast or slow the host runs the guest. It paces both the
// guest's timer (whose 200 Hz service mixes the sound into the half the
// driver does not play) and the card's output, as one crystal paces the
// timer chip and the DMA on the real machine. The host's clock is kept out:
// the timer's own schedule never comes due, and the pump plays into a paused
// device whose queue holds what it made ahead of this clock.
constexpr double STOP_STEP_MS = 0.25;
constexpr double BYTES_PER_MS = AUDIO_RATE * AUDIO_FRAME_BYTES / 1000.0;
struct MachineTime {
  double now_ms = 0.0;
  double next_tick_ms = 0.0;
  double output_start_ms = 0.0;  // when the dump's first frame played
} g_time;

void pump_by_machine_time() {
  static const std::vector<uint8_t> zeros(AUDIO_TARGET_BYTES + AUDIO_FRAME_BYTES);
  g_time.now_ms += STOP_STEP_MS;
  g_pit.next_tick_ms = 1e12;
  count_timer_ticks(g_time.now_ms, timer_period_ms(g_pit.divisor, stress_mode == STRESS_ON), &g_time.next_tick_ms,
                    &g_pit.pending_ticks);
  // Made but not yet played by this clock; an output that fell behind starts
  // again from now, as the pump's own clock does.
  double ahead = wav_data_bytes - (g_time.now_ms - g_time.output_start_ms) * BYTES_PER_MS;
  if (ahead < 0.0) {
    g_time.output_start_ms -= ahead / BYTES_PER_MS;
    ahead = 0.0;
  }
  const uint32_t queued = std::min(static_cast<uint32_t>(ahead) / AUDIO_FRAME_BYTES * AUDIO_FRAME_BYTES,
                                   static_cast<uint32_t>(zeros.size()));
  SDL_ClearQueuedAudio(audio_device);
  if (queued != 0) SDL_QueueAudio(audio_device, zeros.data(), queued);
  audio_pump();
}

// The idle loop ends once the digital driver's output has run and stopped
// (or after 10 s of machine time).
struct Idle {
  uint32_t driver = 0;
  bool ran = false;
} g_idle;

inline TRANSLATED_UNIT(idle_unit, IDLE_FIRST, IDLE_END)
  case 0x00380000: {
    const bool running = mem_read32(g_idle.driver + 84) != 0;
    g_idle.ran |= running;
    if ((g_idle.ran && !running) || g_time.now_ms > 10000.0) GUEST_RET(0);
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
    harness_stub(FREE_ROUTINE, [] {}, StubContract{});  // takes EAX, keeps nothing
    harness_stub(ALLOC_LOCKED, [this] {
      g_cpu.regs[EAX] = heap_;
      heap_ += (stack_arg(0) + 0xFFF) & ~0xFFFu;
    });
    harness_stub(FREE_LOCKED, [] {});
    for (uint32_t lock : {LOCK_LINEAR_RANGE, UNLOCK_LINEAR_RANGE, LOCK_REGION, UNLOCK_REGION})
      harness_stub(lock, [] { g_cpu.regs[EAX] = 1; });
    harness_add_unit(IDLE_FIRST, IDLE_END, idle_unit);
    // Output: the dump, and the paused device whose queue stands for what
    // lies ahead of the machine's clock; gain 1.
    ASSERT_NE(device_, 0u) << "the dummy audio driver should give a device";
    audio_device = device_;
    SDL_PauseAudioDevice(audio_device, 1);
    SDL_ClearQueuedAudio(audio_device);
    setenv("VX9_WAVOUT", folder_.file("sound.wav").c_str(), 1);
    master_gain = 1.0f;
    resample_phase = 0.0;
    held_left = held_right = 0;
    ASSERT_TRUE(wav_dump_open(std::getenv("VX9_WAVOUT")));
    g_runtime_hooks.audio_pump = pump_by_machine_time;
  }
  void TearDown() override {
    wav_dump_finish();
    unsetenv("VX9_WAVOUT");
    g_runtime_hooks.audio_pump = nullptr;
    audio_device = 0;
  }
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card, however the test is started
    unsetenv("VX9_WAVOUT");
    audio_open();
    device_ = audio_device;
    audio_device = 0;
  }
  static void TearDownTestSuite() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

  static inline uint32_t device_ = 0;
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

  g_idle = Idle{mem_read32(DIGITAL_DRIVER), false};
  g_time = MachineTime{};
  g_pit.pending_ticks = 0;
  set_eflags(0x0202);
  ASSERT_TRUE(harness_call(IDLE, 4000000000ull));
  EXPECT_TRUE(g_idle.ran);
  EXPECT_EQ(mem_read32(g_idle.driver + 84), 0u);           // the library stopped the output
  EXPECT_EQ(mem_read32(mem_read32(SAMPLE_HANDLES) + 4), 1u);  // the sample ended and was released
  wav_dump_finish();

  const WavReadBack wav = read_wav_with_python(python, folder_.file("sound.wav"));
  ASSERT_EQ(wav.exit_code, 0) << wav.output;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.width, 2);
  EXPECT_EQ(wav.rate, 44100);
  const int frames = wav.frames;
  const std::vector<int>& samples = wav.samples;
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
