// The translated sound driver SB16.DIG through the real paths: the sound
// library's calls of interrupt 66h arrive as DPMI 0300h requests and run
// through the real-mode bridge, the card is the emulated Sound Blaster 16 at
// 220h (IRQ 5, DMA 1 and 5), and block interrupts come in on vector 0Dh. The
// driver's segment holds a synthetic 2,812-byte image whose header and data
// area are laid out as the driver file and the library leave them.
#include "tests/translated/driver_fixture.h"
#include "tests/translated/entry_set.h"
#include "tests/translated/port_seam.h"
#include "tests/translated/wav_readback.h"

#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/dma.h"
#include "runtime/dpmi.h"
#include "runtime/interrupts.h"
#include "runtime/ports.h"
#include "runtime/sb16.h"
#include "support/sb16_dma_tables.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An odd paragraph, as DOS memory may give: no bit of the segment is spare.
constexpr uint32_t DRV_SEG = 0x2801;
constexpr uint32_t BASE = DRV_SEG * 16;
constexpr uint16_t DRIVER_NUMBER = 3;

// Header and data area offsets.
constexpr uint32_t IO_PORT = 0x16, IO_IRQ = 0x18, IO_DMA_8 = 0x1A, IO_DMA_16 = 0x1C, BUSY = 0x30;
constexpr uint32_t DRIVER_NUMBER_AT = 0x32, API_ENTRY_AT = 0x34, PREVIOUS_HANDLER = 0x36, CONFIG_TEXT = 0x3A;
constexpr uint32_t TABLE_300 = 0x10A, TABLE_400 = 0x118;
constexpr uint32_t BUFFER0 = 0x4FC, BUFFER1 = 0x500, CURRENT_HALF = 0x504;
constexpr uint32_t DSP_VERSION = 0x562, IRQ_TEST_COUNT = 0x564, OLD_IRQ_VECTOR = 0x566, CURRENT_FORMAT = 0x56C;
constexpr uint32_t REQUESTED_RATE = 0x56E, PROGRAMMED_RATE = 0x570, SAVED_MIXER_VOLUME = 0x572;
constexpr uint32_t VOLUME_WORD = 0x574, RESUME_MARKER = 0x576, PLAY_STATE = 0x578;

// Where the synthetic file's function tables point: 300h-306h, 400h-405h.
constexpr uint16_t ROUTINES[13] = {0x01A0, 0x01B0, 0x01C0, 0x01D0, 0x01E0, 0x01F0, 0x0200,
                                   0x0380, 0x03A0, 0x03C0, 0x03E0, 0x03F0, 0x0400};

constexpr double FAR_FUTURE_MS = 1e12;

uint8_t data8(uint32_t offset) { return mem_read8(BASE + offset); }
uint16_t data16(uint32_t offset) { return mem_read16(BASE + offset); }
void put8(uint32_t offset, uint8_t v) { mem_write8(BASE + offset, v); }
void put16(uint32_t offset, uint16_t v) { mem_write16(BASE + offset, v); }

// The protected-mode descriptor table, byte for byte: a real-mode driver
// cannot reach it, so no call or interrupt of the driver changes it.
std::vector<uint8_t> descriptor_table() {
  const auto* bytes = reinterpret_cast<const uint8_t*>(g_descriptors);
  return std::vector<uint8_t>(bytes, bytes + sizeof g_descriptors);
}

// The header and data area of the driver file, as loaded by the library.
void plant_header() {
  for (uint32_t k = 0; k < 0x16A; ++k) put8(k, 0);
  for (uint32_t k = 0x40C; k < 0x57A; ++k) put8(k, 0);
  const char signature[] = "SB16DIG\x1A";
  for (uint32_t k = 0; k < 8; ++k) put8(k, static_cast<uint8_t>(signature[k]));
  put16(DRIVER_NUMBER_AT, DRIVER_NUMBER);
  put16(API_ENTRY_AT, 0x016A);
  for (uint32_t k = 0; k < 7; ++k) put16(TABLE_300 + 2 * k, ROUTINES[k]);
  for (uint32_t k = 0; k < 6; ++k) put16(TABLE_400 + 2 * k, ROUTINES[7 + k]);
  for (uint32_t t = 0; t < 6; ++t)
    for (uint32_t c = 0; c < 8; ++c) put8(SB16_DMA_TABLES_AT + 8 * t + c, SB16_DMA_TABLES[t][c]);
  const char blaster[] = "BLASTER";
  for (uint32_t k = 0; k < 8; ++k) put8(0x506 + k, static_cast<uint8_t>(blaster[k]));
  const uint8_t commands[16] = {0xC6, 0xB6, 0xC6, 0xB6, 0x00, 0x10, 0x20, 0x30,
                                0xD0, 0xD5, 0xD0, 0xD5, 0xD4, 0xD6, 0xD4, 0xD6};
  for (uint32_t k = 0; k < 16; ++k) put8(0x53E + k, commands[k]);
  // Words the driver sets before it reads them start with a high byte of its
  // own: a byte store where a word belongs would show.
  for (uint32_t k : {0x0010u, 0x0160u, 0x0162u, 0x0168u, 0x0504u, 0x0552u, 0x0554u, 0x0556u, 0x0558u, 0x055Au,
                     0x055Cu, 0x055Eu, 0x0560u, 0x0562u, 0x0564u, 0x0566u, 0x0568u, 0x056Au, 0x056Cu, 0x056Eu,
                     0x0570u, 0x0572u, 0x0576u, 0x0578u})
    put8(k + 1, 0xA5);
}

struct Regs {
  uint16_t ax, bx, cx, dx, si, di;
};

class Sb16DigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sb16_dig_driver.image = image_.data();
    plant_image(DRV_SEG, image_);
    plant_header();
    mem_write16(0x66 * 4, 0x016A);
    mem_write16(0x66 * 4 + 2, DRV_SEG);
    mem_write16(0x0463, 0x03D4);  // BIOS data: the colour CRT controller
    g_runtime_hooks.call_real_mode_vector = call_real_mode_vector;
    g_runtime_hooks.run_real_mode_driver = run_real_mode_driver;
    g_pit.next_tick_ms = FAR_FUTURE_MS;
    next_frame_ms = FAR_FUTURE_MS;
    set_eflags(0x0202);
  }
  void TearDown() override {
    set_port_read_handler({});
    set_port_write_watcher({});
    unsetenv("VX9_TRACESB");
    unsetenv("VX9_TRACERM");
    sb16_trace_setting = -1;
  }


 public:
  // The library's call: real-mode interrupt 66h through DPMI 0300h.
  Regs api(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0, uint16_t bx = DRIVER_NUMBER, uint16_t si = 0x5151,
           uint16_t di = 0xD1D1) {
    const uint32_t structure_offset = 0x00500000u;
    const uint32_t structure = g_cpu.seg_base[SEG_ES] + structure_offset;
    for (uint32_t k = 0; k < 0x32; ++k) mem_write8(structure + k, 0);
    mem_write32(structure + RMC_EAX, 0xABCD0000u | ax);
    mem_write32(structure + RMC_EBX, bx);
    mem_write32(structure + RMC_ECX, cx);
    mem_write32(structure + RMC_EDX, dx);
    mem_write32(structure + RMC_ESI, si);
    mem_write32(structure + RMC_EDI, di);
    mem_write16(structure + RMC_FLAGS, 0x0202);
    g_cpu.regs[EAX] = 0x0300;
    g_cpu.regs[EBX] = 0x0066;
    g_cpu.regs[ECX] = 0;
    g_cpu.regs[EDI] = structure_offset;
    guest_interrupt(0x31, 0x00401000u);
    EXPECT_EQ(mem_read32(structure + RMC_EAX) >> 16, 0xABCDu);  // high halves as they were
    return Regs{mem_read16(structure + RMC_EAX), mem_read16(structure + RMC_EBX), mem_read16(structure + RMC_ECX),
                mem_read16(structure + RMC_EDX), mem_read16(structure + RMC_ESI), mem_read16(structure + RMC_EDI)};
  }


 protected:
  // The DSP command and data bytes written while fn runs.
  template <typename Fn>
  std::vector<uint8_t> dsp_bytes(Fn fn) {
    setenv("VX9_TRACESB", "1", 1);
    sb16_trace_setting = -1;
    testing::internal::CaptureStderr();
    fn();
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("VX9_TRACESB");
    sb16_trace_setting = -1;
    std::vector<uint8_t> out;
    for (size_t at = trace.find("SB out 22C = "); at != std::string::npos; at = trace.find("SB out 22C = ", at + 1))
      out.push_back(static_cast<uint8_t>(std::stoul(trace.substr(at + 13, 2), nullptr, 16)));
    return out;
  }

  void set_text(const std::string& text) {
    for (uint32_t k = 0; k < 128; ++k) put8(CONFIG_TEXT + k, k < text.size() ? text[k] : 0);
  }

  // 300h, 303h with the card's settings, 304h and 305h: ready to play.
  void install() {
    api(0x300);
    set_text("A220 I5 D1 H5 T6");
    ASSERT_EQ(api(0x303).ax, 0x0220);
    ASSERT_EQ(api(0x304).ax, 0x040D);
    ASSERT_EQ(api(0x305).ax, 1);
  }

  // A block end of the running transfer: the card's frames up to its interrupt,
  // then IRQ 5 as the dispatch loop delivers it.
  static void block_end() {
    int16_t left, right;
    int frames = 0;
    while (sb16_dma_fetch_frame(&left, &right) && ++frames < 100000) {
    }
    ASSERT_NE(g_pic.irr & 0x20, 0);
    g_pic.irr &= ~0x20;
    g_pic.isr |= 0x20;
    ASSERT_EQ(call_real_mode_vector(0x0D, 5), 1);
    g_pic.isr &= ~0x20;
  }

  DriverTestGuard guard_;
  std::vector<uint8_t> image_ = synthetic_image(SB16_DIG_IMAGE_LENGTH, 0x5B16);
};

// ---- Recognition ------------------------------------------------------------------

class Sb16DigFileTest : public Sb16DigTest {
 protected:
  void SetUp() override {
    Sb16DigTest::SetUp();
    sb16_dig_driver.image = nullptr;
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    Sb16DigTest::TearDown();
  }
  void write_driver_file(size_t length) {
    write_binary_file(folder_.file("SB16.DIG"), std::string(image_.begin(), image_.begin() + length));
    testing::internal::CaptureStderr();
    driver_images_load();
    testing::internal::GetCapturedStderr();
  }
  TempFolder folder_;
  fs::path previous_;
};

TEST_F(Sb16DigFileTest, LooseFileIsVerifiedAtTheFirstCallAndLoggedOnce) {
  write_driver_file(SB16_DIG_IMAGE_LENGTH);
  testing::internal::CaptureStderr();
  EXPECT_EQ(api(0x300).ax, 1);
  EXPECT_EQ(api(0x302).ax, 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SB16.DIG code verified at 2801:0000\n");
}

TEST_F(Sb16DigFileTest, ChangedCodeOrShortFileIsNotRecognised) {
  struct Case {
    const char* name;
    size_t length;
    uint32_t changed_offset;  // 0: none
  } const cases[] = {{"a changed byte in the first range", SB16_DIG_IMAGE_LENGTH, 0x016A},
                     {"a changed byte in the last range", SB16_DIG_IMAGE_LENGTH, 0x0AFB},
                     {"2,811 bytes", SB16_DIG_IMAGE_LENGTH - 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    verified_segments_reset();
    dpmi_reset();
    plant_image(DRV_SEG, image_);
    plant_header();
    write_driver_file(c.length);
    if (c.changed_offset) put8(c.changed_offset, data8(c.changed_offset) ^ 0x40);
    testing::internal::CaptureStderr();
    const Regs out = api(0x300);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "DPMI 0300 real-mode call int 66 AX=0300 CS:IP=0000:0000 (no driver there)\n");
    EXPECT_EQ(out.ax, 0x0300);
    EXPECT_EQ(data16(VOLUME_WORD), 0);
    EXPECT_EQ(verified_count, 0);
  }
}

// ---- API entry --------------------------------------------------------------------------

TEST_F(Sb16DigTest, CallsForOthersLeaveEveryRegisterOrChain) {
  struct Case {
    uint16_t ax, bx;
  } const cases[] = {{0x0300, DRIVER_NUMBER + 1}, {0x0300, DRIVER_NUMBER + 0x100}, {0x02FF, DRIVER_NUMBER},
                     {0x0500, DRIVER_NUMBER},     {0x0000, 0}};
  for (const Case& c : cases) {
    setenv("VX9_TRACERM", "1", 1);
    testing::internal::CaptureStderr();
    const Regs out = api(c.ax, 0x1111, 0x2222, c.bx, 0x3333, 0x4444);
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("VX9_TRACERM");
    EXPECT_EQ(trace.find("chain jmp"), std::string::npos) << trace;  // no previous handler: IRET
    EXPECT_EQ(out.ax, c.ax);
    EXPECT_EQ(out.bx, c.bx);
    EXPECT_EQ(out.cx, 0x1111);
    EXPECT_EQ(out.dx, 0x2222);
    EXPECT_EQ(out.si, 0x3333);
    EXPECT_EQ(out.di, 0x4444);
    EXPECT_EQ(data16(BUSY), 0);
    EXPECT_EQ(data16(VOLUME_WORD), 0);  // 300h did not run
  }

  // With a previous handler (a far pointer that is not 0 in either word)
  // the call is passed on to it.
  for (const auto& [offset, segment, text] : std::vector<std::tuple<uint16_t, uint16_t, std::string>>{
           {0x1234, 0xF000, "F000:1234"}, {0x1200, 0x0000, "0000:1200"}, {0x0000, 0xF000, "F000:0000"},
           {0x0034, 0x0000, "0000:0034"}, {0x0000, 0x0034, "0034:0000"}}) {
    SCOPED_TRACE(text);
    put16(PREVIOUS_HANDLER, offset);
    put16(PREVIOUS_HANDLER + 2, segment);
    setenv("VX9_TRACERM", "1", 1);
    testing::internal::CaptureStderr();
    const Regs out = api(0x0300, 0x1111, 0x2222, DRIVER_NUMBER + 1);
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("VX9_TRACERM");
    EXPECT_NE(trace.find("  chain jmp to " + text + "\n"), std::string::npos) << trace;
    EXPECT_EQ(out.ax, 0x0300);
    EXPECT_EQ(data16(VOLUME_WORD), 0);
  }
}

TEST_F(Sb16DigTest, FunctionsWithoutARoutineGiveFFFFhAndABusyDriverIgnoresTheCall) {
  const std::vector<uint8_t> descriptors = descriptor_table();
  for (uint16_t ax : {0x0307, 0x03FF, 0x0405, 0x0406, 0x04FF}) {
    const Regs out = api(ax, 0x1111, 0x2222);
    EXPECT_EQ(out.ax, 0xFFFF) << std::hex << ax;
    EXPECT_EQ(out.bx, DRIVER_NUMBER);
    EXPECT_EQ(out.cx, 0x1111);
    EXPECT_EQ(out.dx, 0x2222);
    EXPECT_EQ(out.si, 0x5151);
    EXPECT_EQ(out.di, 0xD1D1);
  }
  EXPECT_TRUE(descriptor_table() == descriptors);
  for (uint16_t ax : {0x0302, 0x0403, 0x0404}) EXPECT_EQ(api(ax).ax, 1) << std::hex << ax;

  put16(BUSY, 1);
  const Regs out = api(0x0300, 0x1111);
  EXPECT_EQ(out.ax, 0x0300);
  EXPECT_EQ(data16(BUSY), 1);
  EXPECT_EQ(data16(VOLUME_WORD), 0);
}

TEST_F(Sb16DigTest, DescribeAndTables) {
  put16(CURRENT_HALF, 0);
  put16(RESUME_MARKER, 2);
  put16(PLAY_STATE, 0x0103);
  const Regs out = api(0x300, 0x1111, 0x2222);
  EXPECT_EQ(out.ax, 1);
  EXPECT_EQ(out.cx, 0x1111);
  EXPECT_EQ(data16(CURRENT_HALF), 0xFFFF);
  EXPECT_EQ(data16(0x0C), 0x050E);
  EXPECT_EQ(data16(0x0E), DRV_SEG);
  EXPECT_EQ(data16(0x10), 2);
  EXPECT_EQ(data16(0x12), 0x0506);
  EXPECT_EQ(data16(0x14), DRV_SEG);
  EXPECT_EQ(data16(0x2E), 0xFFFF);
  EXPECT_EQ(data16(VOLUME_WORD), 0x0064);
  EXPECT_EQ(data16(RESUME_MARKER), 0);
  EXPECT_EQ(data16(PLAY_STATE), 0);
  EXPECT_EQ(data16(BUSY), 0);

  const Regs tables = api(0x301, 0x1111, 0x2222);
  EXPECT_EQ(tables.ax, 0x040C);
  EXPECT_EQ(tables.dx, DRV_SEG);
  EXPECT_EQ(tables.bx, 0x04FC);
  EXPECT_EQ(tables.cx, DRV_SEG);
  EXPECT_EQ(tables.si, 0x5151);
}

TEST_F(Sb16DigTest, SettingsTextGivesTheBasePort) {
  struct Case {
    std::string text;
    uint16_t port;
  } const cases[] = {
      {"A220 I5 D1 H5", 0x0220}, {"a240", 0x0240},   {"A220 I7 A240 D1", 0x0240}, {"I5 D1 H5", 0xFFFF},
      {"", 0xFFFF},              {"A22G", 0xFFFF},   {"T6 XA300 D1", 0xFFFF},     {"  A   ", 0xFFFF},
      {"D1 a2b0", 0x02B0},       {"A220 A", 0xFFFF},   {"A9F9", 0x09F9},            {"Af", 0x000F},
      {"A2a0", 0x02A0},          {"A2/0", 0xFFFF},   {"A2:0", 0xFFFF},            {"A2@0", 0xFFFF},
      {"A8220", 0x8220},  // above 7FFFh: all 16 bits kept
      // The text ends at its NUL, right behind a number or an empty one:
      // what follows is left.
      {std::string("A220\0 A330", 10), 0x0220}, {std::string("A220 A\0 5", 9), 0xFFFF},
  };
  // The words around the text stay: the environment name's segment before
  // the I/O block, the previous handler before the text, the description
  // after it.
  api(0x300);
  put16(PREVIOUS_HANDLER, 0x5678);
  put16(PREVIOUS_HANDLER + 2, 0x1234);
  put8(0xBA, 'S');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    set_text(c.text);
    for (uint32_t k = 0x16; k < 0x2E; ++k) put8(k, 0x05);
    EXPECT_EQ(api(0x303).ax, c.port);
    EXPECT_EQ(data16(IO_PORT), c.port);
    for (uint32_t k = 0x18; k < 0x2E; ++k) EXPECT_EQ(data8(k), 0xFF) << std::hex << k;
    EXPECT_EQ(data16(0x14), DRV_SEG);
    EXPECT_EQ(data16(PREVIOUS_HANDLER), 0x5678);
    EXPECT_EQ(data16(PREVIOUS_HANDLER + 2), 0x1234);
    EXPECT_EQ(data8(0xBA), 'S');
  }
}

// ---- Hardware -------------------------------------------------------------------------------

// Port accesses of a call, runs of the same access counted once.
struct PortRun {
  char kind;  // 'r' or 'w'
  uint32_t port, value, count;
  bool operator==(const PortRun&) const = default;
};
void PrintTo(const PortRun& run, std::ostream* out) {
  *out << run.kind << ' ' << std::hex << run.port << ' ' << run.value << std::dec << " x" << run.count;
}
std::vector<PortRun>& busy_port_log() {
  static std::vector<PortRun> log;
  return log;
}
void log_port_access(char kind, uint32_t port, uint32_t value) {
  std::vector<PortRun>& log = busy_port_log();
  if (!log.empty() && log.back().kind == kind && log.back().port == port && log.back().value == value)
    ++log.back().count;
  else
    log.push_back({kind, port, value, 1});
}

TEST_F(Sb16DigTest, DetectionTakesTheCardsInterruptDuringTheRetraceWait) {
  mem_write16(0x0D * 4, 0x5678);
  mem_write16(0x0D * 4 + 2, 0x1234);
  g_pic.master_imr = 0xB8;  // line 5 masked; the slave's bit 5 clear
  g_pic.slave_imr = 0x9F;
  api(0x300);
  set_text("A220 I5 D1 H5");
  ASSERT_EQ(api(0x303).ax, 0x0220);
  EXPECT_EQ(data16(IO_IRQ), 0xFFFF);
  EXPECT_EQ(data16(IO_DMA_8), 0xFFFF);
  EXPECT_EQ(data16(IO_DMA_16), 0xFFFF);

  setenv("VX9_TRACERM", "1", 1);
  testing::internal::CaptureStderr();
  const Regs out = api(0x304, 0x1111);
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.ax, 0x040D);
  EXPECT_EQ(out.cx, 0x1111);
  EXPECT_NE(trace.find("  nested IRQ5 at "), std::string::npos) << trace;
  EXPECT_EQ(data16(IO_IRQ), 5);
  EXPECT_EQ(data16(IO_DMA_8), 1);
  EXPECT_EQ(data16(IO_DMA_16), 5);
  EXPECT_EQ(data16(DSP_VERSION), 0x040D);
  EXPECT_EQ(data16(IRQ_TEST_COUNT), 1);
  EXPECT_EQ(data16(PLAY_STATE), 1);
  EXPECT_EQ(data16(BUSY), 0);
  // The test transfer: 16-bit channel 5, masked again, vector and mask put back.
  EXPECT_EQ(g_dma.channels[5].masked, 1);
  EXPECT_EQ(g_dma.channels[5].mode, 0x49);
  EXPECT_EQ(g_dma.channels[5].base_address, ((BASE + 0x54E) >> 1) & 0xFFFF);
  EXPECT_EQ(g_dma.channels[5].base_count, 1u);
  EXPECT_EQ(mem_read16(0x0D * 4), 0x5678);
  EXPECT_EQ(mem_read16(0x0D * 4 + 2), 0x1234);
  EXPECT_EQ(g_pic.master_imr, 0xB8);
  EXPECT_EQ(g_pic.slave_imr, 0x9F);
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(data8(0x54E + k), 0x80);

  // Without a DSP answer there is nothing to detect: at 240h, where no card
  // answers (every port reads FFh), the reset pulse with its 20 reads of the
  // reset port, then 65,536 times the status port (bit 7 set) and the read
  // port (not AAh), and nothing after.
  put16(IO_PORT, 0x0240);
  busy_port_log().clear();
  set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
    log_port_access('r', port, 0);
    return std::nullopt;
  });
  set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) { log_port_access('w', port, value); });
  EXPECT_EQ(api(0x304).ax, 0);
  set_port_read_handler({});
  set_port_write_watcher({});
  std::vector<PortRun> want = {{'w', 0x246, 1, 1}, {'r', 0x246, 0, 20}, {'w', 0x246, 0, 1}};
  for (int n = 0; n < 65536; ++n) {
    want.push_back({'r', 0x24E, 0, 1});
    want.push_back({'r', 0x24A, 0, 1});
  }
  EXPECT_TRUE(busy_port_log() == want) << busy_port_log().size() << " runs";
}

TEST_F(Sb16DigTest, InitAndShutdownOwnTheLineAndTheVoiceVolume) {
  mem_write16(0x0D * 4, 0x5678);
  mem_write16(0x0D * 4 + 2, 0x1234);
  g_pic.master_imr = 0x98;
  g_pic.slave_imr = 0x9F;
  g_sb16.mixer[0x32] = 0xAD;
  g_sb16.mixer[0x33] = 0x5B;
  g_sb16.mixer[0x34] = 0x66;
  api(0x300);
  set_text("A220");
  api(0x303);
  ASSERT_EQ(api(0x304).ax, 0x040D);

  // What 305h keeps is what is there at 305h: another handler and line 5
  // masked since the detection (in the master's mask alone: the slave's
  // has bit 5 clear, as has every byte beside the kept masks).
  EXPECT_EQ(g_pic.master_imr, 0x98);
  mem_write16(0x0D * 4, 0x4321);
  mem_write16(0x0D * 4 + 2, 0x8765);
  g_pic.master_imr = 0xB8;
  EXPECT_EQ(api(0x305).ax, 1);
  EXPECT_EQ(mem_read16(0x0D * 4), 0x0682);
  EXPECT_EQ(mem_read16(0x0D * 4 + 2), DRV_SEG);
  EXPECT_EQ(g_pic.master_imr, 0x98);
  EXPECT_EQ(g_pic.slave_imr, 0x9F);
  EXPECT_EQ(data16(OLD_IRQ_VECTOR), 0x4321);
  EXPECT_EQ(data16(SAVED_MIXER_VOLUME), 0x58A8);
  EXPECT_EQ(data16(VOLUME_WORD), 0xA8A8);
  EXPECT_EQ(g_sb16.mixer[0x32], 0xAD);
  EXPECT_EQ(g_sb16.mixer[0x33], 0xAB);
  EXPECT_EQ(g_sb16.mixer[0x34], 0x66);

  // Others change the masks meanwhile; only line 5's bit goes back. The DSP
  // is reset (output running until then stops) and asked for its version
  // again: both bytes read, the version stored anew.
  g_pic.master_imr = 0x99;
  g_sb16.mixer[0x32] = 0x0E;
  g_sb16.mixer[0x33] = 0xAD;
  g_sb16.dma_active = 1;
  g_sb16.block_length = 0x0123;
  g_sb16.irq16_pending = 1;
  put16(DSP_VERSION, 0x0301);
  EXPECT_EQ(api(0x306).ax, 1);
  EXPECT_EQ(g_sb16.dma_active, 0);
  EXPECT_EQ(g_sb16.block_length, 0u);
  EXPECT_EQ(g_sb16.irq16_pending, 0);
  EXPECT_EQ(g_sb16.read_index, g_sb16.write_index);
  EXPECT_EQ(data16(DSP_VERSION), 0x040D);
  EXPECT_EQ(mem_read16(0x0D * 4), 0x4321);
  EXPECT_EQ(mem_read16(0x0D * 4 + 2), 0x8765);
  EXPECT_EQ(g_pic.master_imr, 0xB9);  // line 5 masked again, as it was at 305h
  EXPECT_EQ(g_pic.slave_imr, 0x9F);
  EXPECT_EQ(g_sb16.mixer[0x32], 0xAE);
  EXPECT_EQ(g_sb16.mixer[0x33], 0x5D);
  EXPECT_EQ(g_sb16.mixer[0x34], 0x66);  // the voice volume's two registers alone

  // Installed again over a voice volume another program left: on the right
  // DDh, with the top one of the five kept bits and bit 2 below them set; on
  // the left A5h, whose kept bits (A0h) have bit 3 clear where the right
  // register has it set. 306h then writes back what this 305h kept.
  g_sb16.mixer[0x32] = 0xA5;
  g_sb16.mixer[0x33] = 0xDD;
  EXPECT_EQ(api(0x305).ax, 1);
  EXPECT_EQ(data16(SAVED_MIXER_VOLUME), 0xD8A0);
  EXPECT_EQ(data16(VOLUME_WORD), 0xA0A0);
  EXPECT_EQ(g_sb16.mixer[0x32], 0xA5);
  EXPECT_EQ(g_sb16.mixer[0x33], 0xA5);  // the left's value, the right's low three bits
  g_sb16.mixer[0x32] = 0x0E;
  g_sb16.mixer[0x33] = 0xAD;
  EXPECT_EQ(api(0x306).ax, 1);
  EXPECT_EQ(g_sb16.mixer[0x32], 0xA6);
  EXPECT_EQ(g_sb16.mixer[0x33], 0xDD);
}

TEST_F(Sb16DigTest, VolumeInHalfSteps) {
  g_sb16.mixer[0x32] = 0x05;
  g_sb16.mixer[0x33] = 0xFB;
  g_sb16.mixer[0x34] = 0x66;
  api(0x300);
  set_text("A220");
  api(0x303);
  api(0x304);  // the ports
  EXPECT_EQ(api(0x400, 0, 0xFFFF).ax, 50);
  EXPECT_EQ(g_sb16.mixer[0x32], 0x05);  // asking writes nothing
  EXPECT_EQ(api(0x400, 0, 100).ax, 100);
  EXPECT_EQ(data16(VOLUME_WORD), 0xC8C8);
  EXPECT_EQ(g_sb16.mixer[0x32], 0xCD);
  EXPECT_EQ(g_sb16.mixer[0x33], 0xCB);
  EXPECT_EQ(g_sb16.mixer[0x34], 0x66);
  EXPECT_EQ(api(0x400, 0, 0xFFFF).ax, 100);
  EXPECT_EQ(api(0x400, 0, 0x0181).ax, 0x01);  // the low byte, doubled in 8 bits: 02h
  EXPECT_EQ(data16(VOLUME_WORD), 0x0202);
  EXPECT_EQ(api(0x400, 0, 0x0182).ax, 0x02);  // 04h
  EXPECT_EQ(data16(VOLUME_WORD), 0x0404);
  // 02h and 04h have none of the top five bits: only the low three bits stay.
  EXPECT_EQ(g_sb16.mixer[0x32], 0x05);
  EXPECT_EQ(g_sb16.mixer[0x33], 0x03);
}

// ---- Playback ------------------------------------------------------------------------------

TEST_F(Sb16DigTest, PlaySetsUpTheChannelAndTheBlockForEachFormat) {
  struct Case {
    uint16_t format, rate;
    int channel;
    uint32_t address, count, block;
    std::vector<uint8_t> commands;
  } const cases[] = {
      // Halves of 1000h bytes at 3000h:0100h (linear 30100h); the rate's
      // bytes high first (48,000 Hz: BBh 80h).
      {0, 22050, 1, 0x0100, 0x1FFF, 0x1000, {0x41, 0x56, 0x22, 0xC6, 0x00, 0xFF, 0x0F}},
      {1, 22050, 5, 0x8080, 0x0FFF, 0x0800, {0x41, 0x56, 0x22, 0xB6, 0x10, 0xFF, 0x07}},
      {2, 22050, 1, 0x0100, 0x1FFF, 0x1000, {0x41, 0x56, 0x22, 0xC6, 0x20, 0xFF, 0x0F}},
      {3, 48000, 5, 0x8080, 0x0FFF, 0x0800, {0x41, 0xBB, 0x80, 0xB6, 0x30, 0xFF, 0x07}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    verified_segments_reset();
    install();
    EXPECT_EQ(api(0x400, 0, 100).ax, 100);  // a volume set before: nothing to resume all the same
    put16(BUFFER0, 0x0100);
    put16(BUFFER0 + 2, 0x3000);
    put16(BUFFER1, 0x1100);
    put16(BUFFER1 + 2, 0x3000);
    put16(CURRENT_HALF, 0x7777);
    busy_port_log().clear();
    set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
      if (port == 0x22C) log_port_access('r', port, 0);
      return std::nullopt;
    });
    set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) {
      if (port == 0x22C) log_port_access('w', port, value);
    });
    std::vector<uint8_t> commands = dsp_bytes([&] { EXPECT_EQ(api(0x401, c.rate, c.format).ax, 1); });
    set_port_read_handler({});
    set_port_write_watcher({});
    EXPECT_EQ(commands, c.commands);
    // The write port is free: each byte goes out after one read of it.
    std::vector<PortRun> port_runs;
    for (const uint8_t b : c.commands) {
      port_runs.push_back({'r', 0x22C, 0, 1});
      port_runs.push_back({'w', 0x22C, b, 1});
    }
    EXPECT_EQ(busy_port_log(), port_runs);
    const DmaChannel& ch = g_dma.channels[c.channel];
    EXPECT_EQ(ch.base_address, c.address);
    EXPECT_EQ(ch.page, 0x03 & (c.channel >= 4 ? 0xFE : 0xFF));
    EXPECT_EQ(ch.base_count, c.count);
    EXPECT_EQ(ch.mode, 0x58 | (c.channel & 3));
    EXPECT_EQ(ch.masked, 0);
    EXPECT_EQ(g_sb16.block_length, c.block);
    EXPECT_EQ(g_sb16.auto_init, 1);
    EXPECT_EQ(data16(CURRENT_HALF), 0);
    EXPECT_EQ(data16(PLAY_STATE), 3);
    EXPECT_EQ(data16(CURRENT_FORMAT), c.format);
    EXPECT_EQ(data16(PROGRAMMED_RATE), c.rate);
    EXPECT_EQ(g_sb16.sample_rate, c.rate);
    // The first block end: the handler acknowledges the card's interrupt of
    // the format's width and the other half plays.
    block_end();
    EXPECT_EQ(g_sb16.irq8_pending, 0);
    EXPECT_EQ(g_sb16.irq16_pending, 0);
    EXPECT_EQ(data16(CURRENT_HALF), 1);
  }

  // A bad format changes nothing.
  const uint16_t state = data16(PLAY_STATE);
  EXPECT_EQ(api(0x401, 11025, 4).ax, 0xFFFF);
  EXPECT_EQ(data16(REQUESTED_RATE), 48000);  // the last case's
  EXPECT_EQ(data16(PLAY_STATE), state);
}

// Without a 16-bit channel a 16-bit format goes out on the 8-bit channel:
// the count stays in bytes, the block is still counted in samples.
TEST_F(Sb16DigTest, SixteenBitFormatWithoutA16BitChannelUsesThe8BitOne) {
  install();
  put16(IO_DMA_16, 0xFFFF);
  put16(BUFFER0, 0x0101);  // 8800h:0101h, linear 88101h: every bit of the address goes to the channel
  put16(BUFFER0 + 2, 0x8800);
  put16(BUFFER1, 0x1102);  // halves of 1001h bytes: the block rounds down to whole samples
  g_dma.channels[5].base_count = 0x1234;
  std::vector<uint8_t> commands = dsp_bytes([&] { EXPECT_EQ(api(0x401, 22050, 1).ax, 1); });
  EXPECT_EQ(commands, (std::vector<uint8_t>{0x41, 0x56, 0x22, 0xB6, 0x10, 0xFF, 0x07}));
  EXPECT_EQ(g_dma.channels[1].base_address, 0x8101u);
  EXPECT_EQ(g_dma.channels[1].base_count, 0x2001u);
  EXPECT_EQ(g_dma.channels[1].page, 0x08);
  EXPECT_EQ(g_dma.channels[1].mode, 0x58 | 1);
  EXPECT_EQ(g_dma.channels[5].base_count, 0x1234u);
}

TEST_F(Sb16DigTest, SixteenBitBufferOnAnOddPageAndWordCount) {
  install();
  // Linear 3FFF2h: page 3 with bit 0 cleared gives 2, the word address 1FFF9h & FFFFh.
  put16(BUFFER0, 0xFFF2);
  put16(BUFFER0 + 2, 0x3000);
  put16(BUFFER1, 0xFFF6);
  api(0x401, 11025, 3);
  EXPECT_EQ(g_sb16.sample_rate, 11025u);  // an odd low byte
  EXPECT_EQ(g_dma.channels[5].page, 0x02);
  EXPECT_EQ(g_dma.channels[5].base_address, 0xFFF9u);
  EXPECT_EQ(g_dma.channels[5].base_count, 3u);  // 8 bytes: 4 words
  EXPECT_EQ(g_sb16.block_length, 2u);
}

TEST_F(Sb16DigTest, HalvesFlipARateChangeWaitsForTheBlockEndAndAStopPausesAndResumes) {
  // The DSP bytes sent while fn runs; the write port is free, so each goes
  // out after a single read of it, and nothing else reads it.
  auto sent = [&](const std::function<void()>& fn) {
    busy_port_log().clear();
    set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
      if (port == 0x22C) log_port_access('r', port, 0);
      return std::nullopt;
    });
    set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) {
      if (port == 0x22C) log_port_access('w', port, value);
    });
    const std::vector<uint8_t> bytes = dsp_bytes(fn);
    set_port_read_handler({});
    set_port_write_watcher({});
    std::vector<PortRun> runs;
    for (const uint8_t b : bytes) {
      runs.push_back({'r', 0x22C, 0, 1});
      runs.push_back({'w', 0x22C, b, 1});
    }
    EXPECT_EQ(busy_port_log(), runs);
    return bytes;
  };
  install();
  put16(BUFFER0, 0x0000);
  put16(BUFFER0 + 2, 0x3000);
  put16(BUFFER1, 0x0040);
  api(0x401, 22050, 3);

  std::vector<uint16_t> halves;
  for (int k = 0; k < 5; ++k) {
    block_end();
    halves.push_back(data16(CURRENT_HALF));
  }
  EXPECT_EQ(halves, (std::vector<uint16_t>{1, 0, 1, 0, 1}));

  // A new rate: nothing sent now; pause, rate and continue at the block end.
  EXPECT_EQ(sent([&] { EXPECT_EQ(api(0x401, 11025, 3).ax, 1); }), std::vector<uint8_t>{});
  EXPECT_EQ(g_sb16.sample_rate, 22050u);
  EXPECT_EQ(sent([&] { block_end(); }), (std::vector<uint8_t>{0xD5, 0x41, 0x2B, 0x11, 0xD6}));
  EXPECT_EQ(g_sb16.sample_rate, 11025u);
  EXPECT_EQ(g_sb16.paused, 0);
  EXPECT_EQ(data16(CURRENT_HALF), 0);
  EXPECT_EQ(sent([&] { block_end(); }), std::vector<uint8_t>{});
  EXPECT_EQ(data16(CURRENT_HALF), 1);
  // Another rate, its low byte with the top bit set (48,000 Hz: BBh 80h);
  // two block ends, and the same half plays as before.
  EXPECT_EQ(sent([&] { EXPECT_EQ(api(0x401, 48000, 3).ax, 1); }), std::vector<uint8_t>{});
  EXPECT_EQ(sent([&] { block_end(); }), (std::vector<uint8_t>{0xD5, 0x41, 0xBB, 0x80, 0xD6}));
  EXPECT_EQ(g_sb16.sample_rate, 48000u);
  EXPECT_EQ(sent([&] { block_end(); }), std::vector<uint8_t>{});
  EXPECT_EQ(data16(CURRENT_HALF), 1);

  // 402h: the next block end pauses and keeps the half to continue with.
  EXPECT_EQ(api(0x402).ax, 1);
  EXPECT_EQ(data16(PLAY_STATE), 2);
  EXPECT_EQ(sent([&] { block_end(); }), std::vector<uint8_t>{0xD5});
  EXPECT_EQ(g_sb16.paused, 1);
  EXPECT_EQ(data16(RESUME_MARKER), 1);  // half 0 next, plus 1
  EXPECT_EQ(data16(CURRENT_HALF), 0xFFFF);
  EXPECT_EQ(data16(PLAY_STATE), 0);
  EXPECT_EQ(api(0x402).ax, 0);

  // 401h afterwards: only the stored format's continue command; DMA and rate untouched.
  g_dma.channels[5].base_address = 0x1234;
  EXPECT_EQ(sent([&] { EXPECT_EQ(api(0x401, 44100, 0).ax, 1); }), std::vector<uint8_t>{0xD6});
  EXPECT_EQ(g_dma.channels[5].base_address, 0x1234u);
  EXPECT_EQ(g_sb16.paused, 0);
  EXPECT_EQ(data16(CURRENT_HALF), 0);
  EXPECT_EQ(data16(RESUME_MARKER), 0);
  EXPECT_EQ(data16(CURRENT_FORMAT), 3);
  EXPECT_EQ(data16(PLAY_STATE), 3);

  // A stop cancelled before the block end keeps the output running: nothing
  // is sent, the half stays.
  EXPECT_EQ(api(0x402).ax, 1);
  EXPECT_EQ(sent([&] { EXPECT_EQ(api(0x401, 44100, 3).ax, 1); }), std::vector<uint8_t>{});
  EXPECT_EQ(data16(PLAY_STATE), 3);
  EXPECT_EQ(data16(CURRENT_HALF), 0);
}

// A write port whose status never clears bit 7: every byte the driver sends
// waits 196,608 reads, asks the mixer whose interrupt it was (none is
// pending), waits 196,608 reads again and goes out all the same. So with
// every sending routine: the reset's version request and the detection's
// test commands, the start and the continue of output, and the block
// interrupt's rate change and pause. The card's ports 220h-22Fh are logged.
TEST_F(Sb16DigTest, EveryByteToABusyWritePortGoesOutAfterTwoWaits) {
  auto busy = [](std::initializer_list<uint8_t> bytes, std::vector<PortRun> want = {}) {
    for (uint8_t b : bytes) {
      want.push_back({'r', 0x22C, 0, 196608});
      want.push_back({'w', 0x224, 0x82, 1});
      want.push_back({'r', 0x225, 0, 1});
      want.push_back({'r', 0x22C, 0, 196608});
      want.push_back({'w', 0x22C, b, 1});
    }
    return want;
  };
  auto join = [](std::vector<PortRun> a, const std::vector<PortRun>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The block interrupt's acknowledge of the 16-bit transfer's interrupt.
  const std::vector<PortRun> acknowledge = {{'w', 0x224, 0x82, 1}, {'r', 0x225, 0, 1}, {'r', 0x22F, 0, 1}};

  mem_write16(0x0D * 4, 0x5678);
  mem_write16(0x0D * 4 + 2, 0x1234);
  api(0x300);
  set_text("A220");
  api(0x303);
  busy_port_log().clear();
  set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
    if (port < 0x220 || port > 0x22F) return std::nullopt;
    log_port_access('r', port, 0);
    if (port == 0x22C) return 0x80;  // never ready
    return std::nullopt;
  });
  set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) {
    if (port >= 0x220 && port <= 0x22F) log_port_access('w', port, value);
  });

  // 304h: reset, version request, the two version bytes, the mixer's line
  // and channels, then the test's seven bytes.
  ASSERT_EQ(api(0x304).ax, 0x040D);
  std::vector<PortRun> want = {{'w', 0x226, 1, 1}, {'r', 0x226, 0, 20}, {'w', 0x226, 0, 1}, {'r', 0x22E, 0, 1},
                               {'r', 0x22A, 0, 1}};
  want = busy({0xE1}, want);
  want = join(want, {{'r', 0x22E, 0, 1}, {'r', 0x22A, 0, 1}, {'r', 0x22E, 0, 1}, {'r', 0x22A, 0, 1},
                     {'w', 0x224, 0x80, 1}, {'r', 0x225, 0, 1}, {'w', 0x224, 0x81, 1}, {'r', 0x225, 0, 1}});
  want = busy({0x41, 0x56, 0x22, 0xB0, 0x30, 0x00, 0x00}, want);
  ASSERT_GE(busy_port_log().size(), want.size());
  EXPECT_TRUE(std::equal(want.begin(), want.end(), busy_port_log().begin())) << "detection";

  ASSERT_EQ(api(0x305).ax, 1);
  put16(BUFFER0, 0x0000);
  put16(BUFFER0 + 2, 0x3000);
  put16(BUFFER1, 0x0040);
  busy_port_log().clear();
  ASSERT_EQ(api(0x401, 22050, 3).ax, 1);
  EXPECT_TRUE(busy_port_log() == busy({0x41, 0x56, 0x22, 0xB6, 0x30, 0x1F, 0x00})) << "start";

  // A new rate at the block end: pause, rate, continue.
  ASSERT_EQ(api(0x401, 11025, 3).ax, 1);
  busy_port_log().clear();
  block_end();
  EXPECT_TRUE(busy_port_log() == join(acknowledge, busy({0xD5, 0x41, 0x2B, 0x11, 0xD6}))) << "rate change";
  EXPECT_EQ(g_sb16.sample_rate, 11025u);

  // A stop at the block end, then the continue.
  ASSERT_EQ(api(0x402).ax, 1);
  busy_port_log().clear();
  block_end();
  EXPECT_TRUE(busy_port_log() == join(acknowledge, busy({0xD5}))) << "stop";
  busy_port_log().clear();
  ASSERT_EQ(api(0x401, 22050, 3).ax, 1);
  EXPECT_TRUE(busy_port_log() == busy({0xD6})) << "continue";
  EXPECT_EQ(g_sb16.paused, 0);
}

TEST_F(Sb16DigTest, AnInterruptThatIsNotTheDspsChangesNothing) {
  const std::vector<uint8_t> descriptors = descriptor_table();
  install();
  put16(BUFFER0, 0x0000);
  put16(BUFFER0 + 2, 0x3000);
  put16(BUFFER1, 0x0040);
  api(0x401, 22050, 3);
  g_sb16.irq16_pending = 0;
  g_sb16.irq8_pending = 0;
  // The interrupted code's registers come back as they were.
  uint32_t before[8];
  for (int k = 0; k < 8; ++k) before[k] = g_cpu.regs[k] = k == ESP ? g_cpu.regs[k] : 0x1F2E3D40u + k;
  ASSERT_EQ(call_real_mode_vector(0x0D, 5), 1);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g_cpu.regs[k], before[k]) << k;
  EXPECT_TRUE(descriptor_table() == descriptors);  // since before the install: no call touched it either
  EXPECT_EQ(data16(CURRENT_HALF), 0);
  EXPECT_EQ(data16(BUSY), 0);
}

// A DSP interrupt while nothing plays (state 0, after a stop) is
// acknowledged and does nothing else: no command, the half and the markers
// as they were.
TEST_F(Sb16DigTest, ADspInterruptWhileNothingPlaysIsOnlyAcknowledged) {
  install();
  put16(PLAY_STATE, 0);
  put16(CURRENT_HALF, 0xFFFF);
  put16(RESUME_MARKER, 2);
  put16(IRQ_TEST_COUNT, 0x1234);
  g_sb16.irq16_pending = 1;
  std::vector<std::pair<uint32_t, uint32_t>> eoi;  // writes to the two controllers' ports (masks untouched)
  set_port_write_watcher([&](uint32_t port, uint32_t value, uint32_t) {
    if (port == 0x20 || port == 0x21 || port == 0xA0 || port == 0xA1) eoi.push_back({port, value});
  });
  EXPECT_EQ(dsp_bytes([&] { ASSERT_EQ(call_real_mode_vector(0x0D, 5), 1); }), std::vector<uint8_t>{});
  EXPECT_EQ(g_sb16.irq16_pending, 0);
  EXPECT_EQ(data16(PLAY_STATE), 0);
  EXPECT_EQ(data16(CURRENT_HALF), 0xFFFF);
  EXPECT_EQ(data16(RESUME_MARKER), 2);
  EXPECT_EQ(data16(IRQ_TEST_COUNT), 0x1234);
  EXPECT_EQ(data16(BUSY), 0);
  // Line 5 ends the interrupt at the master only; a line of the second
  // controller (10) at the second controller, then at the master.
  EXPECT_EQ(eoi, (std::vector<std::pair<uint32_t, uint32_t>>{{0x20, 0x20}}));
  eoi.clear();
  put16(IO_IRQ, 10);
  g_sb16.irq16_pending = 1;
  g_pic.slave_imr = 0xFB;
  ASSERT_EQ(call_real_mode_vector(0x0D, 5), 1);
  EXPECT_EQ(eoi, (std::vector<std::pair<uint32_t, uint32_t>>{{0xA0, 0x20}, {0x20, 0x20}}));
  EXPECT_EQ(g_pic.slave_imr, 0xFB);  // only the end of interrupt went to the second controller
  set_port_write_watcher({});
}

TEST_F(Sb16DigTest, OnLine7OnlyAnInterruptInServiceIsTaken) {
  install();
  put16(BUFFER0, 0x0000);
  put16(BUFFER0 + 2, 0x3000);
  put16(BUFFER1, 0x0040);
  api(0x401, 22050, 3);
  put16(IO_IRQ, 7);
  struct Case {
    uint8_t isr;       // in service when the handler runs
    uint8_t isr_after;
    uint16_t half;
    uint8_t pending_after;
  } const cases[] = {
      {0x08, 0x08, 0, 1},  // spurious: no end of interrupt, no acknowledge, nothing changes
      {0x01, 0x01, 0, 1},  // the timer in service, not line 7: spurious too
      {0x40, 0x40, 0, 1},  // line 6, just below 7: spurious too
      {0x80, 0x00, 1, 0},  // genuine: end of interrupt, acknowledge, the half flips
  };
  for (const Case& c : cases) {
    g_sb16.irq16_pending = 1;
    g_pic.isr = c.isr;
    put16(BUSY, 0);
    const uint8_t masks = g_pic.master_imr;
    ASSERT_EQ(call_real_mode_vector(0x0D, 5), 1);
    EXPECT_EQ(g_pic.isr, c.isr_after);
    EXPECT_EQ(g_pic.master_imr, masks);
    EXPECT_EQ(data16(CURRENT_HALF), c.half);
    EXPECT_EQ(g_sb16.irq16_pending, c.pending_after);
    EXPECT_EQ(data16(BUSY), 0);
  }
}

// ---- Routines the functions call -------------------------------------------------------

// A near call of the driver's code at offset, made the way the driver's own
// CALLs make it: real-mode addressing with CS, DS and ES at the driver's
// segment, the bridge's stack, the return offset pushed. The driver runs
// (taking up again where the stop flag sent it back) until a RET leaves for an
// offset without translation; the call came back when that is the return
// offset and SP is where it was. The protected-mode state is put back.
constexpr uint16_t NEAR_RETURN = 0x0169;  // header bytes: no entry there

bool near_call(uint32_t offset) { return step_driver(DRV_SEG, offset, {true, NEAR_RETURN}).returned; }

void set_regs16(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t si) {
  // High halves that differ from the low ones.
  g_cpu.regs[EAX] = 0xA0A00000u | ax;
  g_cpu.regs[EBX] = 0xB0B00000u | bx;
  g_cpu.regs[ECX] = 0xC0C00000u | cx;
  g_cpu.regs[EDX] = 0xD0D00000u | dx;
  g_cpu.regs[ESI] = 0xE0E00000u | si;
}
uint16_t reg16(GuestReg r) { return static_cast<uint16_t>(g_cpu.regs[r]); }
uint32_t carry() { return materialize_eflags() & 1; }

// Each of the thirteen routines entered at its own offset by a near call,
// from a state the routine has to change: its registers, flags, stores and
// port writes, and the return to its caller.
TEST_F(Sb16DigTest, EachCalledRoutineDoesItsWorkAndReturnsToItsCaller) {
  // The port variables of a card at 220h, as sb16_set_ports leaves them.
  auto card_ports = [] {
    const uint16_t ports[7] = {0x226, 0x22A, 0x22C, 0x22E, 0x22F, 0x224, 0x225};
    for (uint32_t k = 0; k < 7; ++k) put16(0x554 + 2 * k, ports[k]);
  };
  struct Case {
    const char* name;
    uint16_t offset;
    std::function<void()> plant, check;
  } const cases[] = {
      {"sb16_mask_dma: channel 5 through the second controller", 0x020E,
       [] {
         put16(0x160, 5);
         g_dma.channels[5].masked = 0;
         g_dma.channels[1].masked = 0;
       },
       [] {
         EXPECT_EQ(g_dma.channels[5].masked, 1);
         EXPECT_EQ(g_dma.channels[1].masked, 0);
       }},
      {"sb16_unmask_dma: channel 1 through the first controller", 0x0222,
       [] {
         put16(0x160, 1);
         g_dma.channels[1].masked = 1;
         g_dma.channels[5].masked = 1;
       },
       [] {
         EXPECT_EQ(g_dma.channels[1].masked, 0);
         EXPECT_EQ(g_dma.channels[5].masked, 1);
       }},
      {"sb16_unmask_dma: channel 5 through the second controller", 0x0222,
       [] {
         put16(0x160, 5);
         g_dma.channels[1].masked = 1;
         g_dma.channels[5].masked = 1;
       },
       [] {
         EXPECT_EQ(g_dma.channels[5].masked, 0);
         EXPECT_EQ(g_dma.channels[1].masked, 1);
       }},
      {"sb16_program_dma: a 16-bit channel, the count's carry as bit 15", 0x0233,
       [] {
         put16(0x160, 5);
         put16(0x162, 0x58);
         put16(0x164, 0xFFF2);  // 3000h:FFF2h, linear 3FFF2h
         put16(0x166, 0x3000);
         put16(0x168, 0xFFFF);
         g_dma.channels[5] = DmaChannel{};
         set_eflags(0x0202);
         busy_port_log().clear();
         set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) { log_port_access('w', port, value); });
       },
       [] {
         set_port_write_watcher({});
         // Mask, flip-flop, address and count (low, high), page, mode: the
         // channel's own ports of the second controller.
         const std::vector<PortRun> want = {{'w', 0xD4, 0x05, 1}, {'w', 0xD8, 0x00, 1}, {'w', 0xC4, 0xF9, 1},
                                            {'w', 0xC4, 0xFF, 1}, {'w', 0xC6, 0xFF, 1}, {'w', 0xC6, 0x7F, 1},
                                            {'w', 0x8B, 0x02, 1}, {'w', 0xD6, 0x59, 1}};
         EXPECT_EQ(busy_port_log(), want);
         const DmaChannel& ch = g_dma.channels[5];
         EXPECT_EQ(ch.base_address, 0xFFF9u);
         EXPECT_EQ(ch.page, 0x02);
         EXPECT_EQ(ch.base_count, 0x7FFFu);
         EXPECT_EQ(ch.mode, 0x59);
         EXPECT_EQ(ch.masked, 1);  // left masked
         EXPECT_EQ(g_cpu.if_flag, 1u);
       }},
      {"sb16_program_dma: an 8-bit channel, the byte address as it is", 0x0233,
       [] {
         put16(0x160, 1);
         put16(0x162, 0x48);
         put16(0x164, 0x1E69);  // 8765h:1E69h, linear 894B9h: every bit of the address and the page
         put16(0x166, 0x8765);
         put16(0x168, 0x1234);
         g_dma.channels[1] = DmaChannel{};
         set_eflags(0x0202);
       },
       [] {
         const DmaChannel& ch = g_dma.channels[1];
         EXPECT_EQ(ch.base_address, 0x94B9u);
         EXPECT_EQ(ch.page, 0x08);
         EXPECT_EQ(ch.base_count, 0x1234u);
         EXPECT_EQ(ch.mode, 0x49);
         EXPECT_EQ(ch.masked, 1);
       }},
      {"sb16_parse_number: hexadecimal after blanks, up to the next blank", 0x02A0,
       [this] {
         set_text("  2b0 I5");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 0x02B0);
         EXPECT_EQ(reg16(ESI), CONFIG_TEXT + 5);
       }},
      {"sb16_parse_number: decimal, 16 bits", 0x02A0,
       [this] {
         set_text("99999");
         set_regs16(0x1234, 10, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 99999 & 0xFFFF);
         EXPECT_EQ(reg16(ESI), CONFIG_TEXT + 5);
       }},
      {"sb16_parse_number: a bad digit", 0x02A0,
       [this] {
         set_text("2G0");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0xFFFF); }},
      {"sb16_parse_number: lower-case a and f", 0x02A0,
       [this] {
         set_text("a0f");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0x0A0F); }},
      {"sb16_parse_number: '/', just below '0', is a bad digit", 0x02A0,
       [this] {
         set_text("2/0");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0xFFFF); }},
      {"sb16_parse_number: ':', just above '9', is a bad digit", 0x02A0,
       [this] {
         set_text("2:0");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0xFFFF); }},
      {"sb16_parse_number: '@', just below 'A', is a bad digit", 0x02A0,
       [this] {
         set_text("2@0");
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0xFFFF); }},
      {"sb16_parse_number: blanks up to the end of the text", 0x02A0,
       [this] {
         set_text(std::string("  \0 5", 5));
         set_regs16(0x1234, 16, 0x3333, 0x4444, CONFIG_TEXT);
       },
       [] { EXPECT_EQ(reg16(EAX), 0xFFFF); }},
      {"sb16_hook_irq: line 10 through vector 72h and the cascade", 0x0328,
       [] {
         mem_write16(0x72 * 4, 0x5678);
         mem_write16(0x72 * 4 + 2, 0x1234);
         g_pic.master_imr = 0xB4;
         g_pic.slave_imr = 0x5C;
         set_eflags(0x0202);
         set_regs16(10, 0x1111, 0x2222, 0x0682, 0x5555);
       },
       [] {
         EXPECT_EQ(mem_read16(0x72 * 4), 0x0682);
         EXPECT_EQ(mem_read16(0x72 * 4 + 2), DRV_SEG);
         EXPECT_EQ(g_pic.master_imr, 0xB0);
         EXPECT_EQ(g_pic.slave_imr, 0x58);
         EXPECT_EQ(reg16(EAX), 0x5CB4);  // the masks before: master low, slave high
         EXPECT_EQ(reg16(EBX), 0x5678);
         EXPECT_EQ(reg16(ECX), 0x1234);
         EXPECT_EQ(g_cpu.if_flag, 1u);
       }},
      {"sb16_hook_irq: line 8 through vector 70h and the cascade", 0x0328,
       [] {
         mem_write16(0x70 * 4, 0x5678);
         mem_write16(0x70 * 4 + 2, 0x1234);
         mem_write16(0x10 * 4, 0x1111);
         g_pic.master_imr = 0xFF;
         g_pic.slave_imr = 0xFF;
         set_eflags(0x0202);
         set_regs16(8, 0x1111, 0x2222, 0x0682, 0x5555);
       },
       [] {
         EXPECT_EQ(mem_read16(0x70 * 4), 0x0682);
         EXPECT_EQ(mem_read16(0x70 * 4 + 2), DRV_SEG);
         EXPECT_EQ(mem_read16(0x10 * 4), 0x1111);
         EXPECT_EQ(g_pic.master_imr, 0xFB);
         EXPECT_EQ(g_pic.slave_imr, 0xFE);
         EXPECT_EQ(reg16(EBX), 0x5678);
       }},
      {"sb16_hook_irq: line 7 through vector 0Fh, the master alone", 0x0328,
       [] {
         mem_write16(0x0F * 4, 0x5678);
         mem_write16(0x0F * 4 + 2, 0x1234);
         mem_write16(0x6F * 4, 0x1111);
         g_pic.master_imr = 0xFF;
         g_pic.slave_imr = 0xFF;
         set_eflags(0x0202);
         set_regs16(7, 0x1111, 0x2222, 0x0682, 0x5555);
       },
       [] {
         EXPECT_EQ(mem_read16(0x0F * 4), 0x0682);
         EXPECT_EQ(mem_read16(0x0F * 4 + 2), DRV_SEG);
         EXPECT_EQ(mem_read16(0x6F * 4), 0x1111);
         EXPECT_EQ(g_pic.master_imr, 0x7F);
         EXPECT_EQ(g_pic.slave_imr, 0xFF);
         EXPECT_EQ(reg16(EBX), 0x5678);
       }},
      {"sb16_unhook_irq: line 8 through vector 70h and the cascade", 0x038D,
       [] {
         mem_write16(0x70 * 4, 0x0682);
         mem_write16(0x70 * 4 + 2, DRV_SEG);
         mem_write16(0x10 * 4, 0x1111);
         g_pic.master_imr = 0x00;
         g_pic.slave_imr = 0x00;
         set_eflags(0x0202);
         set_regs16(8, 0x5678, 0x1234, 0xFFFF, 0x5555);
       },
       [] {
         EXPECT_EQ(mem_read16(0x70 * 4), 0x5678);
         EXPECT_EQ(mem_read16(0x70 * 4 + 2), 0x1234);
         EXPECT_EQ(mem_read16(0x10 * 4), 0x1111);
         EXPECT_EQ(g_pic.master_imr, 0x04);
         EXPECT_EQ(g_pic.slave_imr, 0x01);
       }},
      {"sb16_unhook_irq: line 7 through vector 0Fh, the master alone", 0x038D,
       [] {
         mem_write16(0x0F * 4, 0x0682);
         mem_write16(0x0F * 4 + 2, DRV_SEG);
         mem_write16(0x6F * 4, 0x1111);
         g_pic.master_imr = 0x00;
         g_pic.slave_imr = 0x00;
         set_eflags(0x0202);
         set_regs16(7, 0x5678, 0x1234, 0xFFFF, 0x5555);
       },
       [] {
         EXPECT_EQ(mem_read16(0x0F * 4), 0x5678);
         EXPECT_EQ(mem_read16(0x0F * 4 + 2), 0x1234);
         EXPECT_EQ(mem_read16(0x6F * 4), 0x1111);
         EXPECT_EQ(g_pic.master_imr, 0x80);
         EXPECT_EQ(g_pic.slave_imr, 0x00);
       }},
      {"sb16_unhook_irq: line 10's bits back, the others as they are now", 0x038D,
       [] {
         mem_write16(0x72 * 4, 0x0682);
         mem_write16(0x72 * 4 + 2, DRV_SEG);
         g_pic.master_imr = 0x91;
         g_pic.slave_imr = 0x60;
         set_eflags(0x0202);
         set_regs16(10, 0x5678, 0x1234, 0xF5F7, 0x5555);  // old masks: master F7h, slave F5h
       },
       [] {
         EXPECT_EQ(mem_read16(0x72 * 4), 0x5678);
         EXPECT_EQ(mem_read16(0x72 * 4 + 2), 0x1234);
         EXPECT_EQ(g_pic.master_imr, 0x95);
         EXPECT_EQ(g_pic.slave_imr, 0x64);
         EXPECT_EQ(g_cpu.if_flag, 1u);
       }},
      {"sb16_set_ports: the seven ports from io_port, irq from io_irq", 0x057A,
       [] {
         put16(IO_PORT, 0x0260);
         put16(IO_IRQ, 10);
         for (uint32_t k = 0x552; k < 0x562; ++k) put8(k, 0xEE);
       },
       [] {
         const uint16_t want[8] = {10, 0x266, 0x26A, 0x26C, 0x26E, 0x26F, 0x264, 0x265};
         for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(data16(0x552 + 2 * k), want[k]) << k;
       }},
      {"sb16_dsp_write: AL to the write port", 0x05AE,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x040D);
         g_sb16.write_index = g_sb16.read_index = 0;
         set_regs16(0x12E1, 0x1111, 0x2222, 0x3333, 0x5555);
         busy_port_log().clear();
         set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
           log_port_access('r', port, 0);
           return std::nullopt;
         });
         set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) { log_port_access('w', port, value); });
       },
       [] {
         set_port_read_handler({});
         set_port_write_watcher({});
         // The write port is free: one read of it, then AL.
         EXPECT_EQ(busy_port_log(), (std::vector<PortRun>{{'r', 0x22C, 0, 1}, {'w', 0x22C, 0xE1, 1}}));
         // E1h (the version) answered 4.13: only AL went out.
         EXPECT_EQ(g_sb16.write_index - g_sb16.read_index, 2u);
         EXPECT_EQ(g_sb16.out_fifo[0], 0x04);
       }},
      {"sb16_dsp_write: a write port busy through both waits", 0x05AE,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x040D);  // the acknowledge asks the mixer whose interrupt it was
         g_sb16.write_index = g_sb16.read_index = 0;
         set_regs16(0x12E1, 0x1111, 0x2222, 0x3333, 0x5555);
         busy_port_log().clear();
         set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
           log_port_access('r', port, 0);
           if (port == 0x22C) return 0x80;  // never ready
           return std::nullopt;
         });
         set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) { log_port_access('w', port, value); });
       },
       [] {
         set_port_read_handler({});
         set_port_write_watcher({});
         // 196,608 reads, the acknowledge (no interrupt of the card's is
         // pending, so the mixer's status is all it reads), 196,608 reads
         // again, and AL written all the same.
         const std::vector<PortRun> want = {{'r', 0x22C, 0, 196608},
                                            {'w', 0x224, 0x82, 1},
                                            {'r', 0x225, 0, 1},
                                            {'r', 0x22C, 0, 196608},
                                            {'w', 0x22C, 0xE1, 1}};
         EXPECT_EQ(busy_port_log(), want);
         EXPECT_EQ(g_sb16.write_index - g_sb16.read_index, 2u);  // the card took the command
       }},
      {"sb16_dsp_read: the next byte, CF clear", 0x05EF,
       [card_ports] {
         card_ports();
         g_sb16.write_index = g_sb16.read_index = 0;
         port_out(0x22C, 0xE1, 1);
         set_regs16(0x77FF, 0x1111, 0x2222, 0x3333, 0x5555);
         set_eflags(0x0203);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 0x7704);
         EXPECT_EQ(carry(), 0u);
         EXPECT_EQ(g_sb16.read_index, 1u);
       }},
      {"sb16_dsp_read: a byte with its top bit set", 0x05EF,
       [card_ports] {
         card_ports();
         g_sb16.write_index = g_sb16.read_index = 0;
         port_out(0x22C, 0xE0, 1);  // identification: 5Ah comes back inverted, A5h
         port_out(0x22C, 0x5A, 1);
         set_regs16(0x7700, 0x1111, 0x2222, 0x3333, 0x5555);
         set_eflags(0x0203);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 0x77A5);
         EXPECT_EQ(carry(), 0u);
       }},
      {"sb16_dsp_read: nothing to read in 65,536 status reads, CF set", 0x05EF,
       [card_ports] {
         card_ports();
         g_sb16.write_index = g_sb16.read_index = 0;
         set_eflags(0x0202);
         busy_port_log().clear();
         set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
           log_port_access('r', port, 0);
           return std::nullopt;
         });
       },
       [] {
         set_port_read_handler({});
         EXPECT_EQ(carry(), 1u);
         EXPECT_EQ(busy_port_log(), (std::vector<PortRun>{{'r', 0x22E, 0, 65536}}));
       }},
      {"sb16_dsp_reset: the card answers, its version stored", 0x060B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0);
         g_sb16.irq16_pending = 1;
         set_regs16(0x1234, 0x1111, 0x2222, 0x3333, 0x5555);
         busy_port_log().clear();
         set_port_read_handler([](uint32_t port, uint32_t) -> std::optional<uint32_t> {
           log_port_access('r', port, 0);
           return std::nullopt;
         });
         set_port_write_watcher([](uint32_t port, uint32_t value, uint32_t) { log_port_access('w', port, value); });
       },
       [] {
         set_port_read_handler({});
         set_port_write_watcher({});
         // Reset pulse with 20 reads between; the status port, then the
         // read port (AAh); E1h once the write port is free; two bytes, each
         // after the status port says one is there.
         const std::vector<PortRun> want = {
             {'w', 0x226, 1, 1}, {'r', 0x226, 0, 20}, {'w', 0x226, 0, 1},    {'r', 0x22E, 0, 1},
             {'r', 0x22A, 0, 1}, {'r', 0x22C, 0, 1},  {'w', 0x22C, 0xE1, 1}, {'r', 0x22E, 0, 1},
             {'r', 0x22A, 0, 1}, {'r', 0x22E, 0, 1},  {'r', 0x22A, 0, 1}};
         EXPECT_EQ(busy_port_log(), want);
         EXPECT_EQ(reg16(EAX), 1);
         EXPECT_EQ(data16(DSP_VERSION), 0x040D);
         EXPECT_EQ(g_sb16.irq16_pending, 0);  // the card was reset
       }},
      {"sb16_dsp_reset: no card at 240h", 0x060B,
       [] {
         const uint16_t ports[7] = {0x246, 0x24A, 0x24C, 0x24E, 0x24F, 0x244, 0x245};
         for (uint32_t k = 0; k < 7; ++k) put16(0x554 + 2 * k, ports[k]);
         put16(DSP_VERSION, 0x0302);
         set_regs16(0x1234, 0x1111, 0x2222, 0x3333, 0x5555);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 0);
         EXPECT_EQ(data16(DSP_VERSION), 0x0302);
       }},
      {"sb16_dsp_acknowledge: an 8-bit interrupt first", 0x064B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x040D);
         g_sb16.mixer_index = 0x80;  // left at the interrupt select (02h): the status must be asked for
         g_sb16.irq8_pending = 1;
         g_sb16.irq16_pending = 1;
         set_eflags(0x0202);
       },
       [] {
         EXPECT_EQ(carry(), 1u);
         EXPECT_EQ(g_sb16.irq8_pending, 0);
         EXPECT_EQ(g_sb16.irq16_pending, 1);
       }},
      {"sb16_dsp_acknowledge: a 16-bit interrupt", 0x064B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x040D);
         g_sb16.irq8_pending = 0;
         g_sb16.irq16_pending = 1;
         set_eflags(0x0202);
       },
       [] {
         EXPECT_EQ(carry(), 1u);
         EXPECT_EQ(g_sb16.irq16_pending, 0);
       }},
      {"sb16_dsp_acknowledge: not the DSP's interrupt", 0x064B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x040D);
         g_sb16.irq8_pending = 0;
         g_sb16.irq16_pending = 0;
         set_eflags(0x0203);
       },
       [] { EXPECT_EQ(carry(), 0u); }},
      {"sb16_dsp_acknowledge: a DSP before 4.00 reads the status port, whatever is pending", 0x064B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x0302);
         g_sb16.irq8_pending = 0;
         g_sb16.irq16_pending = 1;
         set_eflags(0x0202);
       },
       [] {
         EXPECT_EQ(carry(), 1u);
         EXPECT_EQ(g_sb16.irq16_pending, 1);
       }},
      {"sb16_dsp_acknowledge: a DSP before 4.00 reads the status port", 0x064B,
       [card_ports] {
         card_ports();
         put16(DSP_VERSION, 0x0302);
         g_sb16.irq8_pending = 1;
         g_sb16.irq16_pending = 1;
         set_eflags(0x0202);
       },
       [] {
         EXPECT_EQ(carry(), 1u);
         EXPECT_EQ(g_sb16.irq8_pending, 0);
         EXPECT_EQ(g_sb16.irq16_pending, 1);
       }},
      {"sb16_read_voice_volume: the top five bits of 32h and 33h", 0x0734,
       [card_ports] {
         card_ports();
         g_sb16.mixer[0x32] = 0xAD;
         g_sb16.mixer[0x33] = 0xDD;  // bit 7 kept, bits 2 and 0 below the five dropped
         set_regs16(0x0707, 0x1111, 0x2222, 0x3333, 0x5555);
       },
       [] {
         EXPECT_EQ(reg16(EAX), 0xD8A8);
         EXPECT_EQ(g_sb16.mixer[0x32], 0xAD);
       }},
      {"sb16_write_voice_volume: AL to 32h, AH to 33h, the low three bits kept", 0x0759,
       [card_ports] {
         card_ports();
         g_sb16.mixer[0x32] = 0x0C;
         g_sb16.mixer[0x33] = 0xF3;
         g_sb16.mixer[0x34] = 0x66;
         set_regs16(0x2C93, 0x1111, 0x2222, 0x3333, 0x5555);
       },
       [] {
         EXPECT_EQ(g_sb16.mixer[0x32], 0x94);  // AL's bit 0 is not among the five
         EXPECT_EQ(g_sb16.mixer[0x33], 0x2B);
         EXPECT_EQ(g_sb16.mixer[0x34], 0x66);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant();
    ASSERT_TRUE(near_call(c.offset));
    c.check();
  }
}

// A function table slot that names one of them reaches it by the API
// entry's own near call; the function's result stays FFFFh, since the
// routine writes none.
TEST_F(Sb16DigTest, AFunctionTableSlotReachesACalledRoutine) {
  put16(TABLE_400 + 2 * 3, 0x057A);  // 403h: sb16_set_ports
  put16(IO_PORT, 0x0220);
  put16(IO_IRQ, 5);
  const Regs out = api(0x403, 0x1111, 0x2222);
  EXPECT_EQ(out.ax, 0xFFFF);
  EXPECT_EQ(out.cx, 0x1111);
  const uint16_t want[8] = {5, 0x226, 0x22A, 0x22C, 0x22E, 0x22F, 0x224, 0x225};
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(data16(0x552 + 2 * k), want[k]) << k;
  EXPECT_EQ(data16(BUSY), 0);
}

// ---- Stops at the driver's backward jumps and calls -----------------------------------------

// One flag test of a run, in order: the offset a stop there hands back, the
// word on top of the stack then (-1: not looked at), the 16-bit registers the
// routine keeps its state in, IF, and bytes of the driver's segment as they
// must be by then.
struct Sb16Check {
  uint32_t target;
  int stack_top;
  std::vector<std::pair<GuestReg, uint16_t>> regs;
  uint32_t if_flag;
  std::vector<std::pair<uint32_t, uint8_t>> bytes = {};
};

// The retrace wait's reads of the input status port in each retrace the test
// gives: not yet in the retrace twice, in it twice, then over.
constexpr uint8_t RETRACE_READS[5] = {0x00, 0x00, 0x08, 0x08, 0x00};

class Sb16DigStopTest : public Sb16DigTest {
 protected:
  void TearDown() override {
    set_port_read_handler({});
    set_port_write_watcher({});
    Sb16DigTest::TearDown();
  }

  // A fresh machine with the driver's header and data area; the display's
  // input status port answered by the test (RETRACE_READS, one retrace after
  // the other), every port access recorded (the value of a write and of a
  // status read).
  void fresh() {
    harness_reset();
    Sb16DigTest::SetUp();
    status_reads_ = 0;
    accesses_.clear();
    set_port_read_handler([this](uint32_t port, uint32_t) -> std::optional<uint32_t> {
      if (port != 0x3DA) {
        accesses_.push_back(0x10000u | port << 8 | 0xFF);
        return std::nullopt;
      }
      const uint8_t value = RETRACE_READS[status_reads_++ % 5];
      accesses_.push_back(0x10000u | port << 8 | value);
      return value;
    });
    set_port_write_watcher(
        [this](uint32_t port, uint32_t value, uint32_t) { accesses_.push_back(0x20000u | port << 8 | (value & 0xFF)); });
  }

  struct Outcome {
    DriverRun run;
    std::vector<uint8_t> driver;  // header and data area, 0000h-0579h
    uint32_t vector_0d;
    std::array<uint32_t, 8> regs;
    std::vector<uint32_t> accesses;
  };
  static std::vector<uint8_t> driver_bytes() {
    std::vector<uint8_t> out;
    for (uint32_t k = 0; k < 0x57A; ++k) out.push_back(data8(k));
    return out;
  }
  Outcome outcome(DriverRun run) {
    Outcome o{std::move(run), driver_bytes(), mem_read32(0x0D * 4), {}, accesses_};
    o.regs = harness_regs();
    return o;
  }
  void expect_at(const Sb16Check& c, const DriverStop& s) {
    EXPECT_EQ(s.offset, c.target) << std::hex << s.offset << " " << c.target;
    if (c.stack_top >= 0) {
      EXPECT_EQ(s.stack_top, c.stack_top) << std::hex << s.stack_top << " " << c.stack_top;
    }
    for (const auto& [r, value] : c.regs)
      EXPECT_EQ(s.regs[r] & 0xFFFF, value) << "register " << r << std::hex << ": " << s.regs[r] << " " << value;
    EXPECT_EQ(s.if_flag, c.if_flag);
  }

  // `plant` lays out a fresh fixture and the registers for the driver's code
  // at `offset`, entered as `how` says. A run without a chosen stop gives the
  // flag tests of `checks` (and, through the bridge, the same result when
  // `bridge` is set: interrupt 66h); the retrace wait asks for a stop at each
  // read that finds nothing new, and every stop hands back its test's target
  // with its state. Then one run per test with a stop chosen there: it is
  // taken at that test, and going on gives the same driver bytes, vector 0Dh,
  // registers and port accesses as the run without.
  void expect_stops_in_turn(const std::function<void()>& plant, DriverEntry how, uint32_t offset,
                            const std::vector<Sb16Check>& checks, bool bridge) {
    if (bridge) {
      plant();
      accesses_.clear();
      ASSERT_EQ(call_real_mode_vector(0x66, -1), 1);
    }
    const Outcome by_bridge = outcome({});
    plant();
    accesses_.clear();
    stop_seam_count(StopKind::IN_ROUTINE);
    const Outcome base = outcome(step_driver(DRV_SEG, offset, how));
    ASSERT_TRUE(base.run.returned);
    ASSERT_EQ(stop_seam_checks(), checks.size());
    if (bridge) {
      EXPECT_EQ(base.driver, by_bridge.driver);
      EXPECT_EQ(base.regs, by_bridge.regs);
      EXPECT_EQ(base.accesses, by_bridge.accesses);
    }
    std::set<uint64_t> waits;  // the tests where the wait itself asks for a stop
    for (const DriverStop& s : base.run.stops) {
      ASSERT_LT(s.check, checks.size());
      expect_at(checks[s.check], s);
      waits.insert(s.check);
    }

    for (uint64_t k = 0; k < checks.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "stop at flag test " << k);
      const Sb16Check& c = checks[k];
      plant();
      accesses_.clear();
      std::vector<uint8_t> at_stop;
      stop_seam_on_check([&](uint64_t n) {
        if (n != k) return false;
        at_stop = driver_bytes();
        return true;
      }, StopKind::IN_ROUTINE);
      const Outcome o = outcome(step_driver(DRV_SEG, offset, how));
      std::set<uint64_t> taken;
      for (const DriverStop& s : o.run.stops) {
        ASSERT_LT(s.check, checks.size());
        expect_at(checks[s.check], s);
        taken.insert(s.check);
      }
      std::set<uint64_t> expected_stops = waits;
      expected_stops.insert(k);
      EXPECT_EQ(taken, expected_stops);
      ASSERT_EQ(at_stop.size(), 0x57Au);
      for (const auto& [at, value] : c.bytes) EXPECT_EQ(at_stop[at], value) << std::hex << at;
      EXPECT_TRUE(o.run.returned);
      EXPECT_EQ(o.driver, base.driver);
      EXPECT_EQ(o.vector_0d, base.vector_0d);
      EXPECT_EQ(o.regs, base.regs);
      EXPECT_EQ(o.accesses, base.accesses);
      EXPECT_EQ(stop_seam_checks(), checks.size());
    }
  }

  void set_call_regs(uint16_t ax, uint16_t cx, uint16_t dx) {
    g_cpu.regs[EAX] = 0xA0A00000u | ax;
    g_cpu.regs[EBX] = 0xB0B00000u | DRIVER_NUMBER;
    g_cpu.regs[ECX] = 0xC0C00000u | cx;
    g_cpu.regs[EDX] = 0xD0D00000u | dx;
    g_cpu.regs[ESI] = 0xE0E05151u;
    g_cpu.regs[EDI] = 0xF0F0D1D1u;
    set_eflags(0x0202);
  }

  uint32_t status_reads_ = 0;
  std::vector<uint32_t> accesses_;
};

// The API entry's call through a function table, stopped at: the call hands
// back the routine's offset from the table, with the API entry's return
// point pushed, interrupts off, the driver busy and the function's result
// still FFFFh; the routine has not run yet.
TEST_F(Sb16DigStopTest, TheFunctionTableCallStoppedAtComesBackAtTheRoutine) {
  struct Row {
    uint16_t function, dx;
    uint16_t routine;
    uint16_t result;
  } const rows[] = {
      {0x0300, 0x2222, ROUTINES[0], 1},
      {0x0400, 0xFFFF, ROUTINES[7], 0},  // only asks for the volume
      {0x0402, 0x2222, ROUTINES[9], 0},  // nothing plays
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.function);
    auto plant = [&] {
      fresh();
      set_call_regs(row.function, 0x1111, row.dx);
    };
    const std::vector<Sb16Check> checks = {
        {row.routine, 0x0AFC, {{EAX, row.function}, {EBX, DRIVER_NUMBER}, {ECX, 0x1111}, {EDX, row.dx}}, 0,
         {{BUSY, 1}, {0x124, 0xFF}, {0x125, 0xFF}}},
    };
    expect_stops_in_turn(plant, {}, 0x016A, checks, true);
    EXPECT_EQ(g_cpu.regs[EAX], 0xA0A00000u | row.result);
    EXPECT_EQ(data16(BUSY), 0);
  }
}

// Detection (304h) with no interrupt from the card (none is let in at a
// stop here): 35 passes, each calling the retrace wait for one retrace with
// CX = 1, whose two loops wait for the retrace to begin and to end, and
// jumping back while SI counts passes down; the result is 0. The wait's loops
// ask for a stop at every read that finds nothing new.
TEST_F(Sb16DigStopTest, DetectionStoppedAtEachRetraceWaitJumpAndCallGivesTheSameResult) {
  auto plant = [&] {
    fresh();
    api(0x300);
    set_text("A220 I5 D1 H5");
    ASSERT_EQ(api(0x303).ax, 0x0220);
    put16(IRQ_TEST_COUNT, 3);  // left by an earlier detection: the test counts afresh
    set_call_regs(0x0304, 0x1111, 0x2222);
  };
  std::vector<Sb16Check> checks = {{ROUTINES[4], 0x0AFC, {{EAX, 0x0304}}, 0}};
  for (uint16_t left = 35; left > 0; --left) {
    // DX pushed by the wait: the handler offset it was given for the hook.
    checks.push_back({0x0303, 0x0B00, {{ECX, 1}, {ESI, left}, {EAX, 0}}, 1});
    for (int read = 0; read < 2; ++read)
      checks.push_back({0x0B04, 0x0682, {{ECX, 1}, {EDX, 0x03DA}, {ESI, left}, {EAX, 0x0000}}, 1});
    checks.push_back({0x0B06, 0x0682, {{ECX, 1}, {EDX, 0x03DA}, {ESI, left}, {EAX, 0x0008}}, 1});
    if (left > 1) checks.push_back({0x0AFE, -1, {{ESI, static_cast<uint16_t>(left - 1)}, {EAX, 0}}, 1});
  }
  expect_stops_in_turn(plant, {}, 0x016A, checks, false);
  EXPECT_EQ(g_cpu.regs[EAX], 0xA0A00000u);  // no interrupt came: 0
  EXPECT_EQ(data16(IRQ_TEST_COUNT), 0);
  EXPECT_EQ(data16(IO_IRQ), 5);
  EXPECT_EQ(data16(BUSY), 0);
  EXPECT_EQ(status_reads_, 35u * 5u);
}

// sb16_wait_retraces called for three retraces: its count loop jumps back to
// the wait for the next retrace with CX counting down, besides the two wait
// loops; AX, CX and DX come back as they were.
TEST_F(Sb16DigStopTest, RetraceWaitStoppedAtEachJumpWaitsForEveryRetrace) {
  auto plant = [&] {
    fresh();
    set_call_regs(0x1234, 3, 0x5678);
  };
  std::vector<Sb16Check> checks;
  for (uint16_t left = 3; left > 0; --left) {
    for (int read = 0; read < 2; ++read) checks.push_back({0x0B04, 0x5678, {{ECX, left}, {EDX, 0x03DA}, {EAX, 0x1200}}, 1});
    checks.push_back({0x0B06, 0x5678, {{ECX, left}, {EDX, 0x03DA}, {EAX, 0x1208}}, 1});
    if (left > 1) checks.push_back({0x0B04, 0x5678, {{ECX, static_cast<uint16_t>(left - 1)}, {EDX, 0x03DA}, {EAX, 0x1200}}, 1});
  }
  expect_stops_in_turn(plant, {true, NEAR_RETURN}, 0x0303, checks, false);
  EXPECT_EQ(g_cpu.regs[EAX], 0xA0A01234u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xC0C00003u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xD0D05678u);
  EXPECT_EQ(status_reads_, 15u);

  // A count of 0 returns at once: no port read, no flag test, the registers as they were.
  fresh();
  set_call_regs(0x1234, 0, 0x5678);
  stop_seam_count(StopKind::IN_ROUTINE);
  EXPECT_TRUE(step_driver(DRV_SEG, 0x0303, {true, NEAR_RETURN}).returned);
  EXPECT_EQ(stop_seam_checks(), 0u);
  EXPECT_TRUE(accesses_.empty());
  EXPECT_EQ(g_cpu.regs[EAX], 0xA0A01234u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xC0C00000u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xD0D05678u);
}

// ---- The game's sound through the emulated card ------------------------------------------

// A guest loop acting as the sound library: it starts 16-bit stereo output at
// 22,050 Hz from two halves and refills the idle half whenever the driver
// reports that the other one plays, while the dispatch loop pumps the card
// into the WAV dump and delivers IRQ 5 to the driver.
constexpr uint32_t LIBRARY_UNIT_FIRST = 0x00380000u;
constexpr uint32_t LIBRARY_UNIT_END = 0x00380100u;
constexpr uint32_t LIBRARY_LOOP = 0x00380000u;
// 4,096 stereo frames, 186 ms: well over the 60 ms the audio pump runs ahead
// of the guest (the driver's port reads during IRQ 5 keep the loop in its
// timed work until the pump has its lead).
constexpr uint32_t HALF_BYTES = 0x4000;
constexpr uint32_t HALVES_SEG = 0x3000;
constexpr uint32_t HALVES = HALVES_SEG * 16;
constexpr uint32_t REFILLS = 5;
constexpr int32_t SQUARE_HALF_PERIOD = 25;

struct Library {
  Sb16DigTest* test = nullptr;
  uint32_t next_sample = 0;   // wave samples written so far
  uint16_t seen_half = 0;
  uint32_t refills = 0;
} g_library;

// Wave sample k: left a square wave, right a value that tells the samples apart.
int16_t wave_left(uint32_t k) { return (k / SQUARE_HALF_PERIOD) % 2 ? -12000 : 12000; }
int16_t wave_right(uint32_t k) { return static_cast<int16_t>(1000 + k % 20000); }

void fill_half(uint32_t half) {
  for (uint32_t f = 0; f < HALF_BYTES / 4; ++f) {
    const uint32_t k = g_library.next_sample++;
    mem_write16(HALVES + half * HALF_BYTES + 4 * f, static_cast<uint16_t>(wave_left(k)));
    mem_write16(HALVES + half * HALF_BYTES + 4 * f + 2, static_cast<uint16_t>(wave_right(k)));
  }
}

inline TRANSLATED_UNIT(library_unit, LIBRARY_UNIT_FIRST, LIBRARY_UNIT_END)
  case 0x00380000: {
    const uint16_t half = mem_read16(BASE + CURRENT_HALF);
    if (half != g_library.seen_half) {
      g_library.seen_half = half;
      fill_half(half ^ 1);
      if (++g_library.refills == REFILLS) {
        g_library.test->api(0x402);
        GUEST_RET(0);
      }
    }
    // Polling, as a status read would, lets the loop do its timed work.
    g_cpu.stop_flag.store(1, std::memory_order_relaxed);
    GOTO_ENTRY(0x00380000u);
  }
TRANSLATED_UNIT_END

class Sb16DigSoundTest : public Sb16DigTest {
 protected:
  void SetUp() override {
    Sb16DigTest::SetUp();
    setenv("VX9_WAVOUT", folder_.file("sound.wav").c_str(), 1);
    audio_device = 0;
    master_gain = 1.0f;
    resample_phase = 0.0;
    held_left = held_right = 0;
    ASSERT_TRUE(wav_dump_open(std::getenv("VX9_WAVOUT")));
    g_runtime_hooks.audio_pump = audio_pump;
    g_library = Library{};
    g_library.test = this;
    harness_add_unit(LIBRARY_UNIT_FIRST, LIBRARY_UNIT_END, library_unit);
  }
  void TearDown() override {
    wav_dump_finish();
    unsetenv("VX9_WAVOUT");
    g_runtime_hooks.audio_pump = nullptr;
    Sb16DigTest::TearDown();
  }
  TempFolder folder_;
};

TEST_F(Sb16DigSoundTest, SquareWaveReachesTheDumpAtTwiceTheRate) {
  SKIP_IN_WINDOWS_BUILD("python3 of the Linux host");
  const std::string python = "/usr/bin/python3";
  if (!fs::exists(python)) GTEST_SKIP() << "no python3";

  install();
  put16(BUFFER0, 0x0000);
  put16(BUFFER0 + 2, HALVES_SEG);
  put16(BUFFER1, HALF_BYTES);
  put16(BUFFER1 + 2, HALVES_SEG);
  fill_half(0);
  fill_half(1);
  ASSERT_EQ(api(0x401, 22050, 3).ax, 1);
  set_eflags(0x0202);
  ASSERT_TRUE(harness_call(LIBRARY_LOOP, 2000000000ull));
  EXPECT_EQ(data16(PLAY_STATE), 2);
  const uint32_t written = g_library.next_sample;
  wav_dump_finish();

  const WavReadBack wav = read_wav_with_python(python, folder_.file("sound.wav"));
  ASSERT_EQ(wav.exit_code, 0) << wav.output;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.width, 2);
  EXPECT_EQ(wav.rate, 44100);
  const int frames = wav.frames;
  const std::vector<int>& samples = wav.samples;
  ASSERT_EQ(samples.size(), 2u * static_cast<uint32_t>(frames));

  // Silence until the first wave sample, then every wave sample for two frames.
  size_t f = 0;
  while (f < static_cast<size_t>(frames) && samples[2 * f] == 0 && samples[2 * f + 1] == 0) ++f;
  uint32_t k = 0;
  for (; f + 1 < static_cast<size_t>(frames) && k < written; f += 2, ++k) {
    ASSERT_EQ(samples[2 * f], wave_left(k)) << "sample " << k;
    ASSERT_EQ(samples[2 * f + 1], wave_right(k)) << "sample " << k;
    ASSERT_EQ(samples[2 * f + 2], wave_left(k)) << "sample " << k;
    ASSERT_EQ(samples[2 * f + 3], wave_right(k)) << "sample " << k;
  }
  // The whole refilled stream but the halves still ahead of the DMA was played.
  EXPECT_GE(k, (REFILLS - 1) * HALF_BYTES / 4);
}

// ---- Entry set ------------------------------------------------------------------------------

TEST(Sb16DigEntries, NamedOffsetsAreEntriesAndMadeUpOnesLieBeyondTheFile) {
  const std::string source = unit_source("translated/drivers/sb16_dig.cpp");
  ASSERT_FALSE(source.empty());
  const std::vector<uint32_t> labels = case_labels(source);
  const std::multiset<uint32_t> cases(labels.begin(), labels.end());
  std::set<uint32_t> named;
  for (const EntryRow& row : listed_entry_rows("SB16", {"3.103"})) named.insert(row.address);
  EXPECT_EQ(named.size(), 16u);
  for (uint32_t offset : named) EXPECT_EQ(cases.count(offset), 1u) << std::hex << offset;
  for (uint32_t offset : cases) {
    EXPECT_EQ(cases.count(offset), 1u) << std::hex << offset;
    EXPECT_TRUE(named.count(offset) == 1 || offset >= 0x0AFC) << std::hex << offset;
  }
  // Offsets that are neither named nor in a recognised segment's tables.
  for (uint32_t offset : {0x0000u, 0x0169u, 0x016Bu, 0x040Cu, 0x072Au, 0x0AFBu}) {
    g_cpu.last_fault = 0;
    EXPECT_EQ(sb16_dig_entry(offset), NO_TRANSLATION) << std::hex << offset;
    EXPECT_EQ(g_cpu.last_fault, offset);
  }
}

}  // namespace
