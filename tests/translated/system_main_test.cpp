// guest_main of units 1 and 2: the start-up in its order, the pools, the five
// real-mode vectors through the runtime's DPMI service, the shut-down, and
// each fatal exit with its message and status; with apply_input_settings and
// dpmi_cpu_is_486 of unit 0.
#include "tests/translated/system_fixture.h"

#include <string>
#include <vector>

namespace sys {
namespace {

constexpr uint32_t DRIVER_HANDLE = 0x00580000u;
constexpr uint32_t TIMER_HANDLE = 7;
constexpr uint32_t MALLOC_BASE = 0x01000002u;  // not a multiple of 4
constexpr uint32_t DRIVER_FILE_SIZE = 0x40;
constexpr uint32_t OPTIONS = 0x005248D4u;
constexpr uint32_t OPTION_3 = 0x005248D8u;
constexpr uint32_t OPTION_9 = 0x005248F0u;

// Real-mode vectors before start-up: (vector, segment, offset); 23h has segment 0.
struct Vector {
  uint8_t number;
  uint16_t segment, offset;
};
const Vector kVectors[5] = {
    {0x80, 0x1111, 0x8180}, {0x09, 0x2222, 0x0909}, {0x1B, 0x3333, 0x1B1B}, {0x23, 0x0000, 0x2323}, {0x24, 0x4444, 0x2424}};

class MainTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    harness_stub(BIOS_GET_VIDEO_MODE, [this] {
      note("get_mode");
      g_cpu.regs[EAX] = video_mode;
    });
    harness_stub(BIOS_SET_VIDEO_MODE, [this] {
      note("set_mode " + hex_text(g_cpu.regs[EAX] & 0xFF, 2));
      if (mode_13h_works || (g_cpu.regs[EAX] & 0xFF) != 0x13) video_mode = g_cpu.regs[EAX] & 0xFF;
    });
    harness_stub(LOAD_SETTINGS, [this] { note("load_settings"); });
    harness_stub(TRACE_OPEN, [this] { note("trace_open"); });
    harness_stub(SND_SET_PREFERENCE, [this] {
      note("pref " + std::to_string(stack_read32(4)) + " " + std::to_string(stack_read32(8)));
    });
    harness_stub(SND_REGISTER_TIMER, [this] {
      note("register_timer " + hex_text(stack_read32(4), 8));
      g_cpu.regs[EAX] = TIMER_HANDLE;
    });
    harness_stub(SND_SET_TIMER_FREQUENCY, [this] {
      note("timer_frequency " + std::to_string(stack_read32(4)) + " " + std::to_string(stack_read32(8)));
    });
    harness_stub(SND_START_TIMER, [this] { note("start_timer " + std::to_string(stack_read32(4))); });
    harness_stub(SND_INSTALL_DRIVER_FROM_INI, [this] {
      note("install_driver");
      g_cpu.regs[EAX] = driver_handle;
    });
    harness_stub(RTL_MALLOC, [this] {
      malloc_sizes.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = g_cpu.regs[EAX] <= malloc_limit ? malloc_base : 0;
    });
    harness_stub(GAME_MAIN_LOOP, [this] {
      note("game_main_loop");
      for (const Vector& v : kVectors) ivt_in_loop.push_back(mem_read32(4u * v.number));
      image_in_loop = mem_read32(INPUT_DRIVER_IMAGE);
    });

    // The driver file and its record.
    plant_record(INPUT_DRIVER_RECORD, 0, "RM.DRV", DRIVER_FILE_SIZE, 0);
    std::string driver;
    for (uint32_t k = 0; k < DRIVER_FILE_SIZE; ++k) driver += static_cast<char>(0x31 + 3 * k);
    files["RM.DRV"] = driver;
    for (const Vector& v : kVectors) {
      harness_plant16(4u * v.number, v.offset);
      harness_plant16(4u * v.number + 2, v.segment);
    }
    // Options of the settings block.
    harness_plant32(OPTIONS, 0xAAAA0102u);
    harness_plant32(OPTION_3, 0xBBBB0304u);
    for (uint32_t k = 0; k < 18; ++k) harness_plant32(OPTION_9 + 4 * k, 0x7700u + 0x40 + k);
    // Values start-up must replace.
    for (uint32_t b = 0; b < 62; ++b)
      for (uint32_t field : {0x0Cu, 0x10u, 0x14u}) harness_plant32(bank(b) + field, 0xDEAD0000u + b);
    for (uint32_t k = 0; k < 16; ++k) harness_plant32(SAMPLE_HANDLES + 4 * k, 0x5A000000u + k);
    harness_plant32(LAST_SLOT, 3);
    harness_plant32(SLOT_COUNT, 3);
    harness_plant32(DIGITAL_DRIVER, 0x12345678u);
    harness_plant32(LOW_POOL_BLOCK, 0x00ABCDEFu);
  }

  void run_main() {
    for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) set(reg, 0x1000u * (reg + 1) + 0x11u);
    set(EAX, 1);
    esp_before = r(ESP);
    // Stale bytes below the caller's stack: nothing may count on zeroed locals.
    for (uint32_t a = esp_before - 0x2000; a < esp_before; a += 4) harness_plant32(a, 0xA5A5A5A5u);
    // The free-memory query of a fatal exit, as the interrupt sees it.
    dpmi_answer = [this, answer = dpmi_answer](uint32_t function) {
      if (function == 0x0500) {
        query_ds = g_cpu.seg_sel[SEG_DS];
        query_edi = g_cpu.regs[EDI];
        query_esp = g_cpu.regs[ESP];
      }
      return answer ? answer(function) : false;
    };
    call(GUEST_MAIN);
  }
  void expect_registers_kept() const {
    for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) EXPECT_EQ(r(reg), 0x1000u * (reg + 1) + 0x11u) << reg;
    EXPECT_EQ(r(ESP), esp_before);
  }
  // The events from the first one equal to `from` on.
  std::vector<std::string> events_from(const std::string& from) const {
    for (size_t k = 0; k < events.size(); ++k)
      if (events[k] == from) return std::vector<std::string>(events.begin() + static_cast<long>(k), events.end());
    return {};
  }
  void expect_fatal(uint32_t code, uint32_t argument) {
    EXPECT_EQ(exit_status, code);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].stream, MESSAGE_STREAM);
    EXPECT_EQ(messages[0].format, MESSAGES + 16 * code);
    EXPECT_EQ(messages[0].argument, argument);
    // The query's selector record is cleared but for ES; its 48-byte answer
    // goes to a buffer on the stack.
    EXPECT_EQ(query_ds, 0u);
    EXPECT_GE(query_edi, query_esp);
    EXPECT_LE(query_edi + 48, esp_before);
  }

  uint32_t video_mode = 3;
  bool mode_13h_works = true;
  uint32_t driver_handle = DRIVER_HANDLE;
  uint32_t malloc_limit = 0xFFFFFFFFu;
  uint32_t malloc_base = MALLOC_BASE;
  std::vector<uint32_t> malloc_sizes;
  std::vector<uint32_t> ivt_in_loop;
  uint32_t image_in_loop = 0;
  uint32_t esp_before = 0;
  uint32_t query_ds = 0xFFFFFFFFu, query_edi = 0, query_esp = 0;
};

// The whole run: start-up in its order, the state the main loop finds, and
// the shut-down that restores only the vectors saved with a non-zero segment.
TEST_F(MainTest, StartUpRunsInOrderAndShutDownRestores) {
  run_main();
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  EXPECT_EQ(r(EAX), 0u);
  expect_registers_kept();

  // The runtime hands out DOS memory from 20000h: the driver's 692h bytes,
  // then 64 KiB for the low pool at 206A0h.
  const std::vector<std::string> expected = {
      "get_mode", "load_settings", "dpmi 0100 bx=006A", "dpmi 0600 0002:0000 0000:0692", "open RM.DRV mode=0",
      "read 64", "close", "trace_open", "pref 16 1", "pref 17 1", "pref 1 22050", "pref 5 127", "pref 7 1",
      "register_timer 004001F0", "timer_frequency 7 60", "start_timer 7", "install_driver",
      "dpmi 0100 bx=1000", "dpmi 0600 0002:06A0 0001:0000",
      "dpmi 0200 80", "dpmi 0200 09", "dpmi 0200 1B", "dpmi 0200 23", "dpmi 0200 24",
      "dpmi 0201 80 2000:0000", "dpmi 0201 09 2000:0003", "dpmi 0201 1B 2000:0006", "dpmi 0201 23 2000:0006",
      "dpmi 0201 24 2000:0007", "set_mode 13", "get_mode", "game_main_loop",
      "dpmi 0201 80 1111:8180", "dpmi 0201 09 2222:0909", "dpmi 0201 1B 3333:1B1B", "dpmi 0201 24 4444:2424",
      "snd_shutdown", "set_mode 03"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(malloc_sizes, std::vector<uint32_t>{0x00800000u});

  // The vectors as the main loop found them, and after the shut-down (23h,
  // saved with segment 0, stays pointed at the driver).
  const uint32_t driver_vectors[5] = {0x20000000u, 0x20000003u, 0x20000006u, 0x20000006u, 0x20000007u};
  ASSERT_EQ(ivt_in_loop.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ivt_in_loop[k], driver_vectors[k]) << k;
  for (const Vector& v : kVectors) {
    const uint32_t now = mem_read32(4u * v.number);
    EXPECT_EQ(now, v.segment ? (static_cast<uint32_t>(v.segment) << 16 | v.offset) : 0x20000006u) << int(v.number);
  }

  // The input driver: its block, record, selector, saved vectors and settings.
  const uint32_t image = 0x00020000u;
  EXPECT_EQ(image_in_loop, image);
  EXPECT_EQ(mem_read32(INPUT_DRIVER_RECORD + 0x10), image);
  EXPECT_NE(mem_read16(INPUT_DRIVER_SELECTOR), 0u);
  EXPECT_EQ(mem_read16(SAVED_VIDEO_MODE), 3u);
  EXPECT_EQ(mem_read32(image + 0x08), 0x11118180u);  // offset word, then segment word
  EXPECT_EQ(mem_read32(image + 0x0C), 0x22220909u);
  EXPECT_EQ(mem_read32(SAVED_INT1B), 0x1B1B3333u);  // segment word, then offset word
  EXPECT_EQ(mem_read32(SAVED_INT23), 0x23230000u);
  EXPECT_EQ(mem_read32(SAVED_INT24), 0x24244444u);
  EXPECT_EQ(mem_read16(image + 0x1C), 0x0102u);
  EXPECT_EQ(mem_read16(image + 0x1E), 0x0304u);
  for (uint32_t k = 0; k < 18; ++k) EXPECT_EQ(mem_read8(image + 0x24 + k), 0x40 + k) << k;
  EXPECT_EQ(guest_bytes(image + 0x10, 0x0C), files["RM.DRV"].substr(0x10, 0x0C));

  // Sound.
  EXPECT_EQ(mem_read32(SOUND_ENABLED), 1u);
  EXPECT_EQ(mem_read32(DIGITAL_DRIVER), DRIVER_HANDLE);
  EXPECT_EQ(mem_read32(TICK_TIMER), TIMER_HANDLE);
  for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem_read32(SAMPLE_HANDLES + 4 * k), 0u) << k;
  EXPECT_EQ(mem_read32(LAST_SLOT), 16u);
  EXPECT_EQ(mem_read32(SLOT_COUNT), 16u);

  // Pools, their saved copies and the bank table.
  EXPECT_EQ(mem_read32(MAIN_POOL_BLOCK), MALLOC_BASE);
  EXPECT_EQ(mem_read32(MAIN_POOL_SIZE), 0x00800000u);
  EXPECT_EQ(mem_read32(LOAD_NEXT), 0x01000004u);
  EXPECT_EQ(mem_read32(LOAD_LEFT), 0x007FFFFCu);
  EXPECT_EQ(mem_read32(LOW_POOL_BLOCK), 0x000206A0u);
  EXPECT_EQ(mem_read32(LOW_POOL_SIZE), 0x00010000u);
  EXPECT_EQ(mem_read32(LOW_NEXT), 0x000206A0u);
  EXPECT_EQ(mem_read32(LOW_LEFT), 0x00010000u);
  EXPECT_EQ(mem_read32(SAVED_LOAD_NEXT), 0x01000004u);
  EXPECT_EQ(mem_read32(SAVED_LOAD_LEFT), 0x007FFFFCu);
  EXPECT_EQ(mem_read32(SAVED_LOW_NEXT), 0x000206A0u);
  EXPECT_EQ(mem_read32(SAVED_LOW_LEFT), 0x00010000u);
  for (uint32_t b = 0; b < 62; ++b)
    for (uint32_t field : {0x0Cu, 0x10u, 0x14u}) EXPECT_EQ(mem_read32(bank(b) + field), 0u) << b;
  EXPECT_EQ(handles.size(), 0u);
}

TEST_F(MainTest, WithoutASoundDriverTheSampleTableIsLeftAlone) {
  driver_handle = 0;
  run_main();
  EXPECT_EQ(mem_read32(DIGITAL_DRIVER), 0u);
  EXPECT_EQ(mem_read32(SOUND_ENABLED), 0u);
  for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem_read32(SAMPLE_HANDLES + 4 * k), 0x5A000000u + k) << k;
  EXPECT_EQ(mem_read32(LAST_SLOT), 3u);
  EXPECT_EQ(mem_read32(SLOT_COUNT), 3u);
  EXPECT_EQ(r(EAX), 0u);
}

// With a paragraph of DOS memory taken before, the driver lands at the odd
// segment 2001h, and its vectors are hooked at that segment.
TEST_F(MainTest, DriverAtAnOddSegmentHooksItsVectorsThere) {
  set(EAX, 16);
  set(EDX, 0x00670000u);
  call(ALLOC_DOS_BLOCK_LOCKED);
  ASSERT_EQ(r(EAX), 0x00020000u);
  events.clear();
  run_main();
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  EXPECT_EQ(mem_read32(INPUT_DRIVER_IMAGE), 0x00020010u);
  EXPECT_EQ(events_starting("dpmi 0201 80"), (std::vector<std::string>{"dpmi 0201 80 2001:0000", "dpmi 0201 80 1111:8180"}));
}

// The main pool: the largest of 8 MiB - k x 1024 that rtl_malloc grants,
// down to 5 MiB; below that, fatal code 0 with exit status 0. The load pool
// starts at the block rounded up to a multiple of 4.
TEST_F(MainTest, MainPoolTakesTheLargestGrantedSize) {
  struct Case {
    uint32_t limit, size, block, next;
  };
  for (const Case& c : {Case{0x00700000u, 0x00700000u, 0x01000000u, 0x01000000u},
                        Case{0x006FFFFFu, 0x006FFC00u, 0x01000001u, 0x01000004u},
                        Case{0x00500000u, 0x00500000u, 0x01000003u, 0x01000004u}}) {
    SCOPED_TRACE(c.limit);
    SetUp();
    malloc_sizes.clear();
    malloc_limit = c.limit;
    malloc_base = c.block;
    run_main();
    EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
    EXPECT_EQ(mem_read32(MAIN_POOL_SIZE), c.size);
    EXPECT_EQ(mem_read32(LOAD_NEXT), c.next);
    EXPECT_EQ(mem_read32(LOAD_LEFT), c.size - 4);
    ASSERT_EQ(malloc_sizes.size(), (0x00800000u - c.size) / 1024 + 1);
    for (size_t k = 0; k < malloc_sizes.size(); ++k) ASSERT_EQ(malloc_sizes[k], 0x00800000u - 1024 * k) << k;
  }
}

TEST_F(MainTest, MainPoolBelowFiveMebibytesEndsWithCodeZero) {
  malloc_limit = 0x004FFFFFu;
  run_main();
  expect_fatal(0, 0);
  EXPECT_EQ(malloc_sizes.size(), 3073u);
  EXPECT_EQ(malloc_sizes.back(), 0x00500000u);
  EXPECT_EQ(mem_read32(MAIN_POOL_BLOCK), 0u);
  EXPECT_EQ(mem_read32(MAIN_POOL_SIZE), 0x004FFC00u);
  // Before the vectors are saved, the driver words hold the driver file's own
  // bytes, so 80h and 09h are "restored" from them; 1Bh, 23h and 24h are not.
  const std::string& f = files["RM.DRV"];
  auto word = [&f](int at) { return static_cast<uint32_t>(static_cast<uint8_t>(f[at]) | static_cast<uint8_t>(f[at + 1]) << 8); };
  const std::vector<std::string> expected = {
      "dpmi 0600 0002:06A0 0001:0000",
      "dpmi 0201 80 " + hex_text(word(0x0A), 4) + ":" + hex_text(word(0x08), 4),
      "dpmi 0201 09 " + hex_text(word(0x0E), 4) + ":" + hex_text(word(0x0C), 4),
      "snd_shutdown", "set_mode 03", "dpmi 0500 es=0017", "fprintf", "exit 0"};
  EXPECT_EQ(events_from("dpmi 0600 0002:06A0 0001:0000"), expected);
}

// No DOS block of 1024 bytes or more for the low pool: start-up goes on with
// an empty low pool after 64 requests from 64 KiB down.
TEST_F(MainTest, NoDosBlockLeavesAnEmptyLowPool) {
  dpmi_answer = [](uint32_t function) {
    if (function != 0x0100 || (g_cpu.regs[EBX] & 0xFFFF) == 0x006A) return false;
    dpmi_fail();
    return true;
  };
  run_main();
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  std::vector<std::string> expected;
  for (uint32_t size = 65536; size >= 1024; size -= 1024) expected.push_back("dpmi 0100 bx=" + hex_text(size >> 4, 4));
  std::vector<std::string> low = events_starting("dpmi 0100");
  low.erase(low.begin());
  EXPECT_EQ(low, expected);
  EXPECT_EQ(mem_read32(LOW_POOL_BLOCK), 0u);
  EXPECT_EQ(mem_read32(LOW_POOL_SIZE), 0u);
  EXPECT_EQ(mem_read32(LOW_NEXT), 0u);
  EXPECT_EQ(mem_read32(LOW_LEFT), 0u);
  EXPECT_EQ(events_starting("dpmi 0600").size(), 1u);
}

// Each fatal condition of the start-up: the restores it makes, the video
// mode, the free-memory query, the message and the exit status.
TEST_F(MainTest, NoMemoryForTheDriverEndsWithCodeZeroAndNoRestores) {
  dpmi_answer = [](uint32_t function) {
    if (function != 0x0100) return false;
    dpmi_fail();
    return true;
  };
  run_main();
  expect_fatal(0, 0);
  EXPECT_EQ(mem_read32(INPUT_DRIVER_IMAGE), 0u);
  EXPECT_EQ(events_from("dpmi 0100 bx=006A"),
            (std::vector<std::string>{"dpmi 0100 bx=006A", "set_mode 03", "dpmi 0500 es=0017", "fprintf", "exit 0"}));
}

TEST_F(MainTest, MissingDriverFileEndsWithCodeOne) {
  files.clear();
  // Stale bytes in the DOS memory where the driver's block will lie.
  for (uint32_t a = dos_memory_top; a < dos_memory_top + 0x1000; a += 4) harness_plant32(a, 0xA5A5A5A5u);
  run_main();
  expect_fatal(1, NAMES);
  // The two driver words were cleared before the open: nothing to restore.
  EXPECT_EQ(events_from("open RM.DRV mode=0"),
            (std::vector<std::string>{"open RM.DRV mode=0", "snd_shutdown", "set_mode 03", "dpmi 0500 es=0017",
                                      "fprintf", "exit 1"}));
}

TEST_F(MainTest, ShortDriverFileEndsWithCodeTwo) {
  // The read fills both driver vectors but for the high byte of 09h's
  // segment; the words of 24h, not saved yet, are restored as they stand.
  files["RM.DRV"] = std::string("\0\0\0\0\0\0\0\0\x34\x12\x78\x56\xBC\x9A\x01", 15);
  harness_plant32(SAVED_INT24, 0x24422424u);
  run_main();
  expect_fatal(2, NAMES);
  EXPECT_EQ(handles.size(), 0u);
  EXPECT_EQ(events_from("close"),
            (std::vector<std::string>{"close", "dpmi 0201 80 5678:1234", "dpmi 0201 09 0001:9ABC",
                                      "dpmi 0201 24 2424:2442", "snd_shutdown", "set_mode 03", "dpmi 0500 es=0017",
                                      "fprintf", "exit 2"}));
}

TEST_F(MainTest, ModeThirteenRefusedEndsWithCodeThree) {
  mode_13h_works = false;
  run_main();
  expect_fatal(3, 0);
  EXPECT_EQ(events_from("set_mode 13"),
            (std::vector<std::string>{"set_mode 13", "get_mode", "dpmi 0201 80 1111:8180", "dpmi 0201 09 2222:0909",
                                      "dpmi 0201 1B 3333:1B1B", "dpmi 0201 24 4444:2424", "snd_shutdown",
                                      "set_mode 03", "dpmi 0500 es=0017", "fprintf", "exit 3"}));
  EXPECT_TRUE(events_starting("game_main_loop").empty());
}

// apply_input_settings: the two player modes and 18 key bindings; EDX kept.
TEST_F(MainTest, InputSettingsGoIntoTheDriver) {
  const uint32_t image = 0x00581000u;
  harness_plant32(INPUT_DRIVER_IMAGE, image);
  for (uint32_t k = 0; k < 0x40; ++k) harness_plant8(image + k, 0xEE);
  set(EDX, 0xD0D0D0D0u);
  call(APPLY_INPUT_SETTINGS);
  EXPECT_EQ(r(EAX), image);
  EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
  EXPECT_EQ(mem_read16(image + 0x1C), 0x0102u);
  EXPECT_EQ(mem_read16(image + 0x1E), 0x0304u);
  for (uint32_t k = 0; k < 18; ++k) EXPECT_EQ(mem_read8(image + 0x24 + k), 0x40 + k) << k;
  EXPECT_EQ(mem_read16(image + 0x20), 0xEEEEu);
  EXPECT_EQ(mem_read8(image + 0x36), 0xEEu);
  EXPECT_EQ(mem_read16(image + 0x1A), 0xEEEEu);
}

// dpmi_cpu_is_486: AL = 1 only for processor type 4, the rest of EAX as the
// DPMI answer left it (015Ah here); EBX and EDX kept.
// The runtime's own answer (CL = 04h, a 16-bit and an 8-bit write) over a
// request record whose ECX was never written: only CL decides.
TEST_F(MainTest, CpuIs486FromTheRuntimeOverStaleStack) {
  const uint32_t esp = r(ESP);
  for (uint32_t a = esp - 0x200; a < esp; a += 4) harness_plant32(a, 0xA5A5A5A5u);
  set(EAX, 0xFFFFFFFFu);
  call(DPMI_CPU_IS_486);
  EXPECT_EQ(r(EAX) & 0xFFu, 1u);
}

TEST_F(MainTest, CpuIs486OnlyForTypeFour) {
  for (uint32_t type : {3u, 4u, 5u}) {
    SCOPED_TRACE(type);
    dpmi_answer = [type](uint32_t function) {
      if (function != 0x0400) return false;
      g_cpu.regs[EAX] = 0x0000015Au;
      g_cpu.regs[ECX] = 0xABCD0000u | type;
      set_interrupt_carry(false);
      return true;
    };
    set(EAX, 0xFFFFFFFFu);
    set(EBX, 0xB0B0B0B0u);
    set(EDX, 0xD0D0D0D0u);
    call(DPMI_CPU_IS_486);
    EXPECT_EQ(r(EAX), type == 4 ? 0x101u : 0x100u);
    EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
    EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
  }
  EXPECT_EQ(events_starting("dpmi 0400").size(), 3u);
}

}  // namespace
}  // namespace sys
