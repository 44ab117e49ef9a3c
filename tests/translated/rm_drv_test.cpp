// The translated input driver RM.DRV through the real paths: scancodes
// through IRQ 1 of the dispatch loop into key_state, and INT 80h requests
// through the bridge building the two button words. The driver's segment
// holds a synthetic reference image with the data area laid out as the game
// writes it.
#include "tests/translated/driver_fixture.h"
#include "tests/translated/entry_set.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/dpmi.h"
#include "runtime/interrupts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

uint32_t rm_drv_entry(uint32_t offset);

namespace {

constexpr uint32_t DRV_SEG = 0x2000;
constexpr uint32_t BASE = DRV_SEG * 16;

// Data area offsets.
constexpr uint32_t SAVED_INT9 = 0x0C, P1_BUTTONS = 0x10, P2_BUTTONS = 0x12, REQUEST_COUNT = 0x18;
constexpr uint32_t P1_MODE = 0x1C, P2_MODE = 0x1E, F10_FLAG = 0x20, QUIT_FLAG = 0x21, PAUSE_FLAG = 0x22;
constexpr uint32_t CHAIN_FLAG = 0x23, BINDINGS_P1 = 0x24, BINDINGS_P2 = 0x2D, KEY_STATE = 0x36;
constexpr uint32_t COUNTS = 0xB6, CENTRES = 0xBE, CALIBRATE = 0xC6, ALT_P = 0xC8, ALT_M = 0xCA, ALT_S = 0xCC;
constexpr uint32_t M_TOGGLE = 0xCE, S_TOGGLE = 0xCF, REQUEST_CODE = 0xD1, A_PRESENT = 0xD2, B_PRESENT = 0xD3;

constexpr uint8_t KEY_ALT = 0x38, KEY_Q = 0x10, KEY_P = 0x19, KEY_M = 0x32, KEY_S = 0x1F, KEY_J = 0x24;
constexpr uint8_t KEY_F1 = 0x3B, KEY_F2 = 0x3C, KEY_F10 = 0x44;

constexpr uint8_t P1_KEYS[9] = {0x11, 0x2C, 0x1E, 0x20, 0x2A, 0x2D, 0x2E, 0x2F, 0x30};
constexpr uint8_t P2_KEYS[9] = {0x48, 0x50, 0x4B, 0x4D, 0x52, 0x53, 0x47, 0x49, 0x4F};

constexpr double FAR_FUTURE_MS = 1e12;

uint8_t data8(uint32_t offset) { return mem_read8(BASE + offset); }
uint16_t data16(uint32_t offset) { return mem_read16(BASE + offset); }
void put8(uint32_t offset, uint8_t v) { mem_write8(BASE + offset, v); }
void put16(uint32_t offset, uint16_t v) { mem_write16(BASE + offset, v); }

class RmDrvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rm_drv_driver.image = image_.data();
    plant_image(DRV_SEG, image_);
    // The data area as the game leaves it after loading the driver.
    for (uint32_t k = 0x08; k < 0xD4; ++k) put8(k, 0);
    put16(SAVED_INT9, 0xFF53);
    put16(SAVED_INT9 + 2, 0xF000);
    for (int k = 0; k < 9; ++k) {
      put8(BINDINGS_P1 + k, P1_KEYS[k]);
      put8(BINDINGS_P2 + k, P2_KEYS[k]);
    }
    put16(ALT_P, 0xFFFF);
    put16(ALT_M, 0xFFFF);
    put16(ALT_S, 0xFFFF);
    put8(A_PRESENT, 0xFF);
    put8(B_PRESENT, 0xFF);
    // The release's reader and joystick-mask tables.
    const uint16_t tables[16] = {0x04BF, 0x04E5, 0x0511, 0x053D, 0x04D2, 0x04FB, 0x0527, 0x0550,
                                 0x0000, 0x0003, 0x0003, 0x0003, 0x0000, 0x0003, 0x000C, 0x000C};
    for (uint32_t k = 0; k < 16; ++k) put16(0x049F + 2 * k, tables[k]);
    // INT 80h and the keyboard vector point into the driver.
    mem_write16(0x80 * 4, 0x0000);
    mem_write16(0x80 * 4 + 2, DRV_SEG);
    mem_write16(0x09 * 4, 0x0003);
    mem_write16(0x09 * 4 + 2, DRV_SEG);

    g_runtime_hooks.call_real_mode_vector = call_real_mode_vector;
    g_pit.next_tick_ms = FAR_FUTURE_MS;
    next_frame_ms = FAR_FUTURE_MS;
    set_eflags(0x0202);
  }

  // Every queued scancode through the dispatch loop's IRQ 1 path.
  void deliver_keys() {
    for (int i = 0; i < 300 && !key_ring_empty(g_key_ring); ++i) stop_time_work(0x00401000u);
    EXPECT_TRUE(key_ring_empty(g_key_ring));
  }
  void hold(uint8_t code, bool held) { put8(KEY_STATE + code, held ? 0xFF : 0x00); }
  void release_all() {
    for (uint32_t k = 0; k < 128; ++k) put8(KEY_STATE + k, 0);
  }
  // One INT 80h request; the registers and flags must come back unchanged.
  void request(uint8_t code = 0) {
    const uint32_t regs[8] = {0x11110000u | code, 0x22222222u, 0x33333333u, 0x44444444u,
                              g_cpu.regs[ESP],    0x66666666u, 0x77777777u, 0x88888888u};
    std::memcpy(g_cpu.regs, regs, sizeof regs);
    set_eflags(0x0202 | 0x08D5);
    const uint32_t count = data16(REQUEST_COUNT) | data16(REQUEST_COUNT + 2) << 16;
    ASSERT_EQ(call_real_mode_vector(0x80, -1), 1);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g_cpu.regs[r], regs[r]) << "register " << r;
    EXPECT_EQ(materialize_eflags() & 0x0FD5u, (0x0202u | 0x08D5u) & 0x0FD5u);
    EXPECT_EQ(data16(REQUEST_COUNT) | data16(REQUEST_COUNT + 2) << 16, count + 1);
  }

  DriverTestGuard guard_;
  std::vector<uint8_t> image_ = synthetic_image(RM_DRV_IMAGE_LENGTH, 4);
};

TEST_F(RmDrvTest, ScancodesReachKeyStateThroughIrq1) {
  const uint32_t regs_before[8] = {g_cpu.regs[0], g_cpu.regs[1], g_cpu.regs[2], g_cpu.regs[3],
                                   g_cpu.regs[4], g_cpu.regs[5], g_cpu.regs[6], g_cpu.regs[7]};
  inject_scancode(0x1E, 1);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1E), 0xFF);
  EXPECT_EQ(g_pic.isr, 0);

  inject_scancode(0x1E, 0);  // break code 9Eh
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1E), 0x00);

  // An extended key: the prefix E0h clears entry 60h, the key shares its plain entry.
  hold(0x60, true);
  inject_scancode(0xE0, 1);
  inject_scancode(0x48, 1);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x60), 0x00);
  EXPECT_EQ(data8(KEY_STATE + 0x48), 0xFF);
  inject_scancode(0xE0, 1);
  inject_scancode(0x48, 0);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x48), 0x00);

  for (int r = 0; r < 8; ++r) EXPECT_EQ(g_cpu.regs[r], regs_before[r]) << "register " << r;
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_pic.isr, 0);
}

TEST_F(RmDrvTest, ChainFlagPassesKeysOnAndRecordsNothing) {
  put8(CHAIN_FLAG, 1);
  inject_scancode(0x1E, 1);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1E), 0x00);
  EXPECT_EQ(g_pic.isr, 0);

  put8(CHAIN_FLAG, 0);
  inject_scancode(0x1E, 1);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1E), 0xFF);
}

TEST_F(RmDrvTest, KeyboardBindingsBuildTheButtonWordsInEveryMode) {
  struct Case {
    const char* what;
    uint16_t p1_mode, p2_mode;
    std::vector<uint8_t> held;
    uint16_t p1_word, p2_word;
  } const cases[] = {
      {"nothing held", 0, 0, {}, 0xFFFF, 0xFFFF},
      {"player 1 binding 0", 0, 0, {P1_KEYS[0]}, 0xFFFD, 0xFFFF},
      {"player 1 all bindings and F1", 0, 0,
       {P1_KEYS[0], P1_KEYS[1], P1_KEYS[2], P1_KEYS[3], P1_KEYS[4], P1_KEYS[5], P1_KEYS[6], P1_KEYS[7], P1_KEYS[8],
        KEY_F1},
       0xF801, 0xFFFF},
      {"player 2 direction 3, action 8 and F2", 0, 0, {P2_KEYS[3], P2_KEYS[8], KEY_F2}, 0xFFFF, 0xF9EF},
      // Joystick modes read the action and function keys but not the direction bindings.
      {"joystick A four buttons", 2, 2, {P1_KEYS[0], P1_KEYS[4], P2_KEYS[1], P2_KEYS[5]}, 0xFFDF, 0xFFBF},
      {"joystick A two / B two buttons", 4, 4, {P1_KEYS[3], P1_KEYS[8], KEY_F1, P2_KEYS[2], P2_KEYS[7]}, 0xF9FF,
       0xFEFF},
      {"joystick directions only", 6, 6, {P1_KEYS[1], P1_KEYS[6], P2_KEYS[0], KEY_F2}, 0xFF7F, 0xFBFF},
  };
  // With the stop flag set (the timer thread sets it every millisecond) the
  // driver returns to the bridge at every backward call and is re-entered at
  // the callee: the result must be the same.
  for (uint32_t stop : {0u, 1u}) {
    for (const Case& c : cases) {
      release_all();
      put16(P1_MODE, c.p1_mode);
      put16(P2_MODE, c.p2_mode);
      for (uint8_t code : c.held) hold(code, true);
      g_cpu.stop_flag.store(stop);
      request();
      g_cpu.stop_flag.store(0);
      EXPECT_EQ(data16(P1_BUTTONS), c.p1_word) << c.what << " stop " << stop;
      EXPECT_EQ(data16(P2_BUTTONS), c.p2_word) << c.what << " stop " << stop;
    }
  }
}

TEST_F(RmDrvTest, F10AndAltQSetTheirFlagsForGood) {
  hold(KEY_F10, true);
  request();
  EXPECT_EQ(data8(F10_FLAG), 0xFF);
  EXPECT_EQ(data16(P1_BUTTONS), 0x7FFF);
  EXPECT_EQ(data16(P2_BUTTONS), 0xFFFF);

  hold(KEY_Q, true);
  request();
  EXPECT_EQ(data8(QUIT_FLAG), 0x00);  // Q without Alt
  hold(KEY_ALT, true);
  request();
  EXPECT_EQ(data8(QUIT_FLAG), 0xFF);

  release_all();
  request();
  EXPECT_EQ(data8(F10_FLAG), 0xFF);
  EXPECT_EQ(data8(QUIT_FLAG), 0xFF);
}

TEST_F(RmDrvTest, AltTogglesInvertOncePerPress) {
  struct Toggle {
    uint8_t key;
    uint32_t counter, flag;
  } const toggles[] = {{KEY_P, ALT_P, PAUSE_FLAG}, {KEY_M, ALT_M, M_TOGGLE}, {KEY_S, ALT_S, S_TOGGLE}};
  for (const Toggle& t : toggles) {
    release_all();
    hold(KEY_ALT, true);
    hold(t.key, true);
    for (int i = 0; i < 5; ++i) request();
    EXPECT_EQ(data8(t.flag), 0xFF) << std::hex << int(t.key);
    EXPECT_EQ(data16(t.counter), 4);

    hold(t.key, false);  // Alt held, key up: re-armed
    request();
    EXPECT_EQ(data16(t.counter), 0xFFFF);
    hold(t.key, true);
    request();
    EXPECT_EQ(data8(t.flag), 0x00);

    // The press ends with Alt up: the counter keeps its value, so a new
    // press of the key followed by Alt does not invert.
    hold(KEY_ALT, false);
    request();
    hold(t.key, false);
    request();
    hold(t.key, true);
    request();
    hold(KEY_ALT, true);
    request();
    EXPECT_EQ(data8(t.flag), 0x00);
    EXPECT_EQ(data16(t.counter), 1);
  }
  // A counter held for 65,536 requests comes round to 0 and inverts again.
  release_all();
  hold(KEY_ALT, true);
  hold(KEY_P, true);
  put16(ALT_P, 0xFFFE);
  const uint8_t pause = data8(PAUSE_FLAG);
  request();
  EXPECT_EQ(data8(PAUSE_FLAG), pause);
  request();
  EXPECT_EQ(data8(PAUSE_FLAG), pause ^ 0xFF);
}

TEST_F(RmDrvTest, AbsentJoysticksAreFoundAtCalibrationAndNeverSampledAgain) {
  const uint16_t counts[4] = {0x0123, 0x0456, 0x0789, 0x0ABC};
  for (int k = 0; k < 4; ++k) put16(COUNTS + 2 * k, counts[k]);
  put16(P1_MODE, 2);
  put16(P2_MODE, 4);
  g_cpu.stop_flag.store(1);  // every presence-test read returns to the bridge
  request(1);  // the game's first request calibrates
  g_cpu.stop_flag.store(0);
  EXPECT_EQ(data8(A_PRESENT), 0);
  EXPECT_EQ(data8(B_PRESENT), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(data16(COUNTS + 2 * k), counts[k]);
    EXPECT_EQ(data16(CENTRES + 2 * k), counts[k]);
  }
  EXPECT_EQ(data8(REQUEST_CODE), 0);
  EXPECT_EQ(data16(CALIBRATE), 0);
  EXPECT_EQ(data16(P1_BUTTONS), 0xFFFF);  // no direction, no button (port 201h reads FFh)
  EXPECT_EQ(data16(P2_BUTTONS), 0xFFFF);

  // Alt+J asks for a calibration on the next request, which clears the request.
  hold(KEY_ALT, true);
  hold(KEY_J, true);
  request();
  EXPECT_EQ(data16(CALIBRATE), 0xFFFF);
  release_all();
  put16(COUNTS, 0x0200);
  request();
  EXPECT_EQ(data16(CALIBRATE), 0);
  EXPECT_EQ(data16(CENTRES), 0x0200);
}

// Modes that need both joysticks (mask 0Fh) sample them together with
// rm_sample_joysticks, only while both are present. Port 201h reads FFh, so
// its presence test of bits 0-3 runs out and clears both flags, with no count
// or centre changed (the measuring loop never starts).
TEST_F(RmDrvTest, BothJoysticksAreSampledTogetherOnlyWhileBothArePresent) {
  struct Row {
    const char* what;
    uint16_t p1_mode, p2_mode;
    uint8_t a, b;            // presence flags before
    uint8_t a_after, b_after;
  } const rows[] = {
      {"A four buttons and B two buttons", 2, 4, 0xFF, 0xFF, 0x00, 0x00},
      {"A two buttons and B directions", 4, 6, 0x01, 0x80, 0x00, 0x00},
      {"B found absent before: nothing sampled", 2, 4, 0xFF, 0x00, 0xFF, 0x00},
      {"A found absent before: nothing sampled", 2, 6, 0x00, 0xFF, 0x00, 0xFF},
  };
  const uint16_t counts[4] = {0x0123, 0x0456, 0x0789, 0x0ABC};
  const uint16_t centres[4] = {0x0321, 0x0654, 0x0987, 0x0CBA};
  for (uint32_t stop : {0u, 1u}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      for (int k = 0; k < 4; ++k) {
        put16(COUNTS + 2 * k, counts[k]);
        put16(CENTRES + 2 * k, centres[k]);
      }
      put16(P1_MODE, row.p1_mode);
      put16(P2_MODE, row.p2_mode);
      put8(A_PRESENT, row.a);
      put8(B_PRESENT, row.b);
      g_cpu.stop_flag.store(stop);  // every presence-test read returns to the bridge
      request();
      g_cpu.stop_flag.store(0);
      EXPECT_EQ(data8(A_PRESENT), row.a_after) << "stop " << stop;
      EXPECT_EQ(data8(B_PRESENT), row.b_after) << "stop " << stop;
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(data16(COUNTS + 2 * k), counts[k]) << k;
        EXPECT_EQ(data16(CENTRES + 2 * k), centres[k]) << k;
      }
      EXPECT_EQ(data8(REQUEST_CODE), 0);
    }
  }
}

// Joystick directions come from the counts against the centres (signed
// 16-bit differences, 80 or more either way), also for a joystick found
// absent, whose counts stay as they are: A for player 1, B for player 2.
TEST_F(RmDrvTest, JoystickDirectionsNeedEightyCountsEitherWay) {
  struct Row {
    int dx, dy;
    uint16_t bits;
  } const rows[] = {
      {0, 0, 0},          {79, -79, 0},       {80, 0, 1 << 4},    {-80, 0, 1 << 3},
      {0, 80, 1 << 2},    {0, -80, 1 << 1},   {-81, 81, (1 << 3) | (1 << 2)},
      {32767, 32767, (1 << 4) | (1 << 2)},    {-32768, -32768, 0},  // -32768 negates to itself
  };
  put8(A_PRESENT, 0);
  put8(B_PRESENT, 0);
  put16(P1_MODE, 6);  // joystick A, directions only
  put16(P2_MODE, 6);  // joystick B, directions only
  for (const Row& row : rows) {
    for (int k = 0; k < 4; ++k) put16(CENTRES + 2 * k, 0x1000);
    for (int j = 0; j < 2; ++j) {
      put16(COUNTS + 4 * j, static_cast<uint16_t>(0x1000 + row.dx));
      put16(COUNTS + 4 * j + 2, static_cast<uint16_t>(0x1000 + row.dy));
    }
    request();
    EXPECT_EQ(data16(P1_BUTTONS), static_cast<uint16_t>(~row.bits)) << row.dx << " " << row.dy;
    EXPECT_EQ(data16(P2_BUTTONS), static_cast<uint16_t>(~row.bits)) << row.dx << " " << row.dy;
  }
}

TEST_F(RmDrvTest, RequestCountIsThirtyTwoBits) {
  put16(REQUEST_COUNT, 0xFFFF);
  request();
  EXPECT_EQ(data16(REQUEST_COUNT), 0);
  EXPECT_EQ(data16(REQUEST_COUNT + 2), 1);
}

TEST_F(RmDrvTest, RequestsArriveThroughInt80hAndDpmiRealModeCalls) {
  g_runtime_hooks.run_real_mode_driver = run_real_mode_driver;
  hold(P1_KEYS[0], true);

  // INT 80h from protected-mode code.
  g_cpu.regs[EAX] = 0x0000;
  guest_interrupt(0x80, 0x00401000u);
  EXPECT_EQ(data16(REQUEST_COUNT), 1);
  EXPECT_EQ(data16(P1_BUTTONS), 0xFFFD);

  // DPMI 0300h: simulate real-mode interrupt 80h with the registers of a call structure.
  const uint32_t structure_offset = 0x00500000u;
  const uint32_t structure = g_cpu.seg_base[SEG_ES] + structure_offset;
  for (uint32_t k = 0; k < 0x32; ++k) mem_write8(structure + k, 0);
  mem_write32(structure + RMC_EBX, 0xCAFE0000u);
  mem_write16(structure + RMC_FLAGS, 0x0202);
  hold(P1_KEYS[0], false);
  hold(P1_KEYS[1], true);
  g_cpu.regs[EAX] = 0x0300;
  g_cpu.regs[EBX] = 0x0080;
  g_cpu.regs[ECX] = 0;
  g_cpu.regs[EDI] = structure_offset;
  guest_interrupt(0x31, 0x00401000u);
  EXPECT_EQ(materialize_eflags() & 1, 0u);
  EXPECT_EQ(data16(REQUEST_COUNT), 2);
  EXPECT_EQ(data16(P1_BUTTONS), 0xFFFB);
  EXPECT_EQ(mem_read32(structure + RMC_EBX), 0xCAFE0000u);  // registers as the driver left them
}

// The vectors the game points at offsets 0006h (1Bh, 23h) and 0007h (24h)
// return at once: registers, flags and the driver's data stay as they were.
TEST_F(RmDrvTest, BreakAndErrorVectorsReturnAtOnce) {
  for (int vector : {0x1B, 0x23, 0x24}) {
    SCOPED_TRACE(vector);
    mem_write16(vector * 4, vector == 0x24 ? 0x0007 : 0x0006);
    mem_write16(vector * 4 + 2, DRV_SEG);
    hold(P1_KEYS[0], true);
    hold(KEY_ALT, true);
    hold(KEY_Q, true);
    const uint32_t regs[8] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u,
                              g_cpu.regs[ESP], 0x66666666u, 0x77777777u, 0x88888888u};
    std::memcpy(g_cpu.regs, regs, sizeof regs);
    set_eflags(0x0202 | 0x08D5);
    ASSERT_EQ(call_real_mode_vector(vector, -1), 1);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g_cpu.regs[r], regs[r]) << "register " << r;
    EXPECT_EQ(materialize_eflags() & 0x0FD5u, (0x0202u | 0x08D5u) & 0x0FD5u);
    EXPECT_EQ(data16(REQUEST_COUNT), 0);
    EXPECT_EQ(data16(P1_BUTTONS), 0);
    EXPECT_EQ(data8(QUIT_FLAG), 0);
  }
}

using RmDrvDeathTest = RmDrvTest;

TEST_F(RmDrvDeathTest, ModeWithoutAReaderRoutineEndsTheProgram) {
  put16(0x049F, 0x0123);  // player 1's mode 0 entry: no routine there
  EXPECT_EXIT(call_real_mode_vector(0x80, -1), ::testing::ExitedWithCode(1),
              "FATAL: RM.DRV: no recompiled code at 2000:0123");
}

// ---- Entry set -----------------------------------------------------------------

TEST(RmDrvEntries, NamedOffsetsAreEntriesAndOthersAreNot) {
  const std::string source = unit_source("translated/drivers/rm_drv.cpp");
  ASSERT_FALSE(source.empty());
  const std::vector<uint32_t> labels = case_labels(source);
  const std::multiset<uint32_t> cases(labels.begin(), labels.end());
  for (uint32_t offset : cases) {
    EXPECT_EQ(cases.count(offset), 1u) << std::hex << offset;
    // Every entry lies in the translated code ranges.
    EXPECT_TRUE(offset < 0x0008 || (offset >= 0x00D4 && offset < 0x049F) || (offset >= 0x04BF && offset < 0x0691))
        << std::hex << offset;
  }

  int named = 0;
  for (const EntryRow& row : listed_entry_rows("RM", {"3.102"})) {
    ASSERT_EQ(row.unit, "RM");
    EXPECT_EQ(cases.count(row.address), 1u) << std::hex << row.address;
    ++named;
  }
  EXPECT_EQ(named, 29);

  for (uint32_t offset : {0x0001u, 0x0008u, 0x0036u, 0x00D5u, 0x0273u, 0x04A0u, 0x0564u, 0x0691u, 0xFFFFu}) {
    ASSERT_EQ(cases.count(offset), 0u);
    g_cpu.last_fault = 0;
    EXPECT_EQ(rm_drv_entry(offset), NO_TRANSLATION) << std::hex << offset;
    EXPECT_EQ(g_cpu.last_fault, offset);
  }
}

}  // namespace
