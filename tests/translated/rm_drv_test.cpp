// The translated input driver RM.DRV through the real paths: scancodes
// through IRQ 1 of the dispatch loop into key_state, and INT 80h requests
// through the bridge building the two button words. The driver's segment
// holds a synthetic reference image with the data area laid out as the game
// writes it.
#include "tests/translated/driver_fixture.h"
#include "tests/translated/entry_set.h"
#include "tests/translated/port_seam.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/dpmi.h"
#include "runtime/interrupts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
  // The high halves hold whatever the game's code left there (bit 16 set in
  // each): the driver reads only the 16-bit registers.
  void request(uint8_t code = 0) {
    const uint32_t regs[8] = {0x11110000u | code, 0x22232222u, 0x33333333u, 0x44454444u,
                              g_cpu.regs[ESP],    0x66676666u, 0x77777777u, 0x88898888u};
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
  // Odd values, AX and BX with bit 15 set: the handler gives back every bit
  // of the registers it uses.
  const uint32_t regs_before[8] = {0x11119111u, 0x22222223u, 0x33333333u, 0x4444C445u,
                                   g_cpu.regs[ESP], 0x66666667u, 0x77777777u, 0x88888889u};
  std::memcpy(g_cpu.regs, regs_before, sizeof regs_before);
  const uint8_t mask = g_pic.master_imr;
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
  EXPECT_EQ(g_pic.master_imr, mask);  // the end of interrupt goes to port 20h, not to the mask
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
  // A key's make and break touch its own byte only: the key above stays held.
  inject_scancode(0x1D, 1);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1D), 0xFF);
  EXPECT_EQ(data8(KEY_STATE + 0x1C), 0x00);
  inject_scancode(0x1D, 0);
  deliver_keys();
  EXPECT_EQ(data8(KEY_STATE + 0x1D), 0x00);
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
      {"player 2 all bindings and F2", 0, 0,
       {P2_KEYS[0], P2_KEYS[1], P2_KEYS[2], P2_KEYS[3], P2_KEYS[4], P2_KEYS[5], P2_KEYS[6], P2_KEYS[7], P2_KEYS[8],
        KEY_F2},
       0xFFFF, 0xF801},
      {"F3 and Num Lock, the keys after F2 and F10", 0, 0, {0x3D, 0x45}, 0xFFFF, 0xFFFF},
      // key_state follows player 2's bindings: its entries 01h-05h are no bindings.
      {"Esc and 1 to 4", 0, 0, {0x01, 0x02, 0x03, 0x04, 0x05}, 0xFFFF, 0xFFFF},
      // Joystick modes read the action and function keys but not the direction bindings.
      {"joystick A four buttons", 2, 2, {P1_KEYS[0], P1_KEYS[4], P2_KEYS[1], P2_KEYS[5]}, 0xFFDF, 0xFFBF},
      {"joystick A two / B two buttons", 4, 4, {P1_KEYS[3], P1_KEYS[8], KEY_F1, P2_KEYS[2], P2_KEYS[7]}, 0xF9FF,
       0xFEFF},
      {"joystick directions only", 6, 6, {P1_KEYS[1], P1_KEYS[6], P2_KEYS[0], KEY_F2}, 0xFF7F, 0xFBFF},
  };
  // Entry FFh of key_state lies on the driver's code, which is not 0 there:
  // a held key's FFh taken as a binding would count as held.
  ASSERT_NE(data8(KEY_STATE + 0xFF), 0);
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
  // The keys after F10, Alt, J and Q (Num Lock, Space, K, W) count as none of them.
  hold(0x45, true);
  hold(0x39, true);
  hold(KEY_Q, true);
  request();
  hold(KEY_ALT, true);
  hold(KEY_Q, false);
  hold(0x25, true);
  hold(0x11, true);
  request();
  EXPECT_EQ(data8(F10_FLAG), 0x00);
  EXPECT_EQ(data8(QUIT_FLAG), 0x00);
  EXPECT_EQ(data16(CALIBRATE), 0x0000);
  release_all();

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

  // Each flag is a byte of its own: F10 again keeps the quit flag, Alt+Q the
  // pause flag after it.
  put8(PAUSE_FLAG, 0xFF);
  hold(KEY_F10, true);
  request();
  EXPECT_EQ(data8(QUIT_FLAG), 0xFF);
  release_all();
  hold(KEY_ALT, true);
  hold(KEY_Q, true);
  request();
  EXPECT_EQ(data8(PAUSE_FLAG), 0xFF);
}

TEST_F(RmDrvTest, AltTogglesInvertOncePerPress) {
  // Each toggle is a byte of its own; the byte after M's and S's (S's toggle
  // and the byte after it) holds a mark that must stay.
  struct Toggle {
    uint8_t key;
    uint32_t counter, flag;
    bool marked_after;
  } const toggles[] = {{KEY_P, ALT_P, PAUSE_FLAG, false}, {KEY_M, ALT_M, M_TOGGLE, true}, {KEY_S, ALT_S, S_TOGGLE, true}};
  // Alt with the keys after P, M and S ([, comma, D) held: no counter counts.
  hold(KEY_ALT, true);
  for (uint8_t next : {0x1A, 0x33, 0x20}) hold(next, true);
  request();
  request();
  for (const Toggle& t : toggles) {
    EXPECT_EQ(data8(t.flag), 0x00) << std::hex << int(t.key);
    EXPECT_EQ(data16(t.counter), 0xFFFF) << std::hex << int(t.key);
  }
  for (const Toggle& t : toggles) {
    put8(t.flag, 0x00);
    if (t.marked_after) put8(t.flag + 1, 0x5A);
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
    if (t.marked_after) {
      EXPECT_EQ(data8(t.flag + 1), 0x5A);
    }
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
  // 100h is no new press: the whole counter word must come round.
  put16(ALT_P, 0x00FF);
  request();
  EXPECT_EQ(data16(ALT_P), 0x0100);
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
      // One joystick alone: only its own flag is cleared.
      {"A alone, four buttons", 2, 0, 0xFF, 0xFF, 0x00, 0xFF},
      {"B alone, directions", 0, 6, 0xFF, 0xFF, 0xFF, 0x00},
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
  put16(REQUEST_COUNT, 0x0005);  // the high word is kept
  request();
  EXPECT_EQ(data16(REQUEST_COUNT), 6);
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

// ---- Stops at the driver's backward jumps and calls ---------------------------------

// The game port with two joysticks as the test drives them: a write to 201h
// starts the four axes' one-shots, after which axis i reads 1 for length[i]
// reads and 0 from then on; button bits 4-7 read 0 while pressed.
struct GamePort {
  std::array<uint32_t, 4> running{};
  std::array<uint32_t, 4> length{};
  uint8_t pressed = 0;
  uint8_t read() {
    uint8_t value = static_cast<uint8_t>(0xF0 & ~pressed);
    for (int i = 0; i < 4; ++i) {
      if (running[i] == 0) continue;
      value = static_cast<uint8_t>(value | (1u << i));
      --running[i];
    }
    return value;
  }
};
constexpr uint32_t NEVER = 0xFFFFFFFFu;  // a one-shot that does not end

// One flag test of a run, in order: the offset a stop there hands back (the
// routine a call goes to, the head of a loop), the word on top of the stack
// then (a call's return offset, or what the routine pushed), the 16-bit
// registers the routine keeps its state in, whether IF is clear (while a
// joystick is sampled), how many button words are stored by then (-1: not
// looked at) and bytes of the data area as they must be by then.
struct DriverCheck {
  uint32_t target;
  uint16_t stack_top;
  std::vector<std::pair<GuestReg, uint16_t>> regs;
  bool if_clear = false;
  int words_stored = -1;
  std::vector<std::pair<uint32_t, uint8_t>> bytes = {};
};

struct Checks {
  std::vector<DriverCheck> list;
  // A call from a routine of rm_request or rm_calibrate.
  Checks& call(uint32_t callee, uint16_t ret) {
    list.push_back({callee, ret, {}, false, 0});
    return *this;
  }
  // The presence test's loop after `failed` reads that found an axis still
  // running: CX counts down from FFFFh, DX holds the port.
  Checks& presence(uint32_t head, uint16_t ret, int failed) {
    for (int i = 0; i < failed; ++i)
      list.push_back({head, ret, {{ECX, static_cast<uint16_t>(0xFFFF - i)}, {EDX, 0x201}}, true, 0});
    return *this;
  }
  // The measuring loop at each read that reads again: the counter in CX, the
  // pending masks in BL and BH (and SI and DI for both joysticks).
  Checks& measure(uint32_t head, uint16_t ret, const std::vector<std::pair<uint16_t, uint16_t>>& cx_bx,
                  uint16_t si = 0, uint16_t di = 0) {
    for (const auto& [cx, bx] : cx_bx) {
      DriverCheck c{head, ret, {{ECX, cx}, {EBX, bx}, {EDX, 0x201}}, true, 0};
      if (head == 0x01C8) c.regs.insert(c.regs.end(), {{ESI, si}, {EDI, di}});
      list.push_back(c);
    }
    return *this;
  }
  // A reader: xor di, di (2 bytes), then a 3-byte call of each part in turn,
  // with the button word in DI as it stands before that part.
  Checks& reader(uint32_t reader, int player, const std::vector<std::pair<uint32_t, uint16_t>>& parts) {
    for (size_t i = 0; i < parts.size(); ++i)
      list.push_back({parts[i].first, static_cast<uint16_t>(reader + 5 + 3 * i), {{EDI, parts[i].second}}, false,
                      player - 1});
    return *this;
  }
};

class RmDrvStopTest : public RmDrvTest {
 protected:
  void TearDown() override {
    set_port_read_handler({});
    set_port_write_watcher({});
  }

  // A fresh machine with the data area as the game leaves it, the game port
  // (and the keyboard's ports 60h and 20h while `codes` is not empty) answered
  // by the test, every port access recorded.
  void fresh(const GamePort& port, const std::vector<uint8_t>& codes = {}) {
    harness_reset();
    RmDrvTest::SetUp();
    port_ = port;
    codes_ = codes;
    codes_taken_ = 0;
    accesses_.clear();
    put16(P1_BUTTONS, 0);  // the stored words always have bits 0 and 11-14 set
    put16(P2_BUTTONS, 0);
    set_port_read_handler([this](uint32_t port, uint32_t size) -> std::optional<uint32_t> {
      EXPECT_EQ(size, 1u);
      std::optional<uint32_t> value;
      if (port == 0x201) value = port_.read();
      if (port == 0x60 && !codes_.empty()) value = codes_[std::min<size_t>(codes_taken_, codes_.size() - 1)];
      if (port == 0x20 && !codes_.empty()) value = ++codes_taken_ < codes_.size() ? 0x02 : 0x00;
      accesses_.push_back(0x10000u | port << 8 | (value ? *value : 0xFFu));
      return value;
    });
    set_port_write_watcher([this](uint32_t port, uint32_t value, uint32_t size) {
      EXPECT_EQ(size, 1u);
      accesses_.push_back(0x20000u | port << 8 | (value & 0xFF));
      if (port == 0x201) port_.running = port_.length;
    });
  }

  struct Outcome {
    DriverRun run;
    std::vector<uint8_t> data;  // offsets 0000h-00D3h
    std::array<uint32_t, 8> regs;
    std::vector<uint32_t> accesses;
  };
  std::vector<uint8_t> data_area() {
    std::vector<uint8_t> out;
    for (uint32_t k = 0; k < 0xD4; ++k) out.push_back(data8(k));
    return out;
  }
  Outcome outcome(DriverRun run) {
    Outcome o{std::move(run), data_area(), {}, accesses_};
    o.regs = harness_regs();
    return o;
  }
  // High halves with bit 16 set, as in request().
  void set_regs(uint8_t code) {
    const uint32_t regs[8] = {0x11110000u | code, 0x22232222u, 0x33333333u, 0x44454444u,
                              g_cpu.regs[ESP],    0x66676666u, 0x77777777u, 0x88898888u};
    std::memcpy(g_cpu.regs, regs, sizeof regs);
    set_eflags(0x0202);
  }

  // `plant` lays out a fresh fixture and the registers for the driver's code
  // at `offset`, entered as an interrupt through `vector`. A run without a
  // stop must give the flag tests of `checks` and the bridge's own result;
  // then one run for each test that `pick` takes, with a stop at exactly
  // that one: it hands back the test's target with the state of `checks`
  // there, and going on from there gives the same data area, registers and
  // port accesses as the run without a stop.
  void expect_stops_in_turn(const std::function<void()>& plant, int vector, uint32_t offset,
                            const std::vector<DriverCheck>& checks,
                            const std::function<bool(uint64_t)>& pick = [](uint64_t) { return true; }) {
    plant();
    ASSERT_EQ(call_real_mode_vector(vector, -1), 1);
    const Outcome bridge = outcome({});
    plant();
    stop_seam_count(StopKind::IN_ROUTINE);
    const Outcome base = outcome(step_driver(DRV_SEG, offset));
    ASSERT_TRUE(base.run.returned);
    EXPECT_TRUE(base.run.stops.empty());
    ASSERT_EQ(stop_seam_checks(), checks.size());
    EXPECT_EQ(base.data, bridge.data);
    EXPECT_EQ(base.regs, bridge.regs);
    EXPECT_EQ(base.accesses, bridge.accesses);
    const uint16_t words[2] = {data16(P1_BUTTONS), data16(P2_BUTTONS)};

    int stopped = 0;
    for (uint64_t k = 0; k < checks.size(); ++k) {
      if (!pick(k)) continue;
      SCOPED_TRACE(testing::Message() << "stop at flag test " << k);
      const DriverCheck& c = checks[k];
      plant();
      std::vector<uint8_t> at_stop;
      stop_seam_on_check([&](uint64_t n) {
        if (n != k) return false;
        at_stop = data_area();
        return true;
      }, StopKind::IN_ROUTINE);
      const Outcome o = outcome(step_driver(DRV_SEG, offset));
      ASSERT_EQ(o.run.stops.size(), 1u);
      const DriverStop& s = o.run.stops[0];
      EXPECT_EQ(s.check, k);
      EXPECT_EQ(s.offset, c.target) << std::hex << s.offset << " " << c.target;
      EXPECT_EQ(s.stack_top, c.stack_top) << std::hex << s.stack_top << " " << c.stack_top;
      for (const auto& [r, value] : c.regs)
        EXPECT_EQ(s.regs[r] & 0xFFFF, value) << "register " << r << std::hex << ": " << s.regs[r] << " " << value;
      EXPECT_EQ(s.if_flag, c.if_clear ? 0u : 1u);
      ASSERT_EQ(at_stop.size(), 0xD4u);
      if (c.words_stored >= 0) {
        for (int w = 0; w < 2; ++w)
          EXPECT_EQ(at_stop[P1_BUTTONS + 2 * w] | at_stop[P1_BUTTONS + 2 * w + 1] << 8,
                    c.words_stored > w ? words[w] : 0) << "word " << w;
      }
      for (const auto& [at, value] : c.bytes) EXPECT_EQ(at_stop[at], value) << std::hex << at;
      EXPECT_TRUE(o.run.returned);
      EXPECT_EQ(o.data, base.data);
      EXPECT_EQ(o.regs, base.regs);
      EXPECT_EQ(o.accesses, base.accesses);
      EXPECT_EQ(stop_seam_checks(), checks.size());
      ++stopped;
    }
    EXPECT_GT(stopped, 0);
  }

  GamePort port_;
  std::vector<uint8_t> codes_;
  size_t codes_taken_ = 0;
  std::vector<uint32_t> accesses_;
};

// The backward jumps and calls of rm_request, rm_calibrate, the three
// sampling routines and the eight readers, each stopped at in turn. The
// joysticks answer through the test's game port: axes still running from an
// earlier start make the presence test read again; after the start, A's X and
// Y axes read 1 for 2 and 4 reads and B's for 7 and 3. With both joysticks
// measured together the axes never end: the measure runs until its counter
// comes round (65,535 passes, of which a spread is stopped at). Axes that
// outlast 65,536 reads do the same in every measure.
struct RequestScenario {
  const char* what;
  uint8_t code;
  uint16_t p1_mode, p2_mode;
  uint8_t a_present, b_present;
  std::vector<uint8_t> held;
  std::array<uint16_t, 4> counts, centres;
  GamePort port;
  uint16_t p1_word, p2_word;
  std::array<uint16_t, 4> counts_after;  // the measured counts (a calibration takes them as the centres)
  std::vector<DriverCheck> checks;
};

std::vector<RequestScenario> request_scenarios() {
  const std::array<uint32_t, 4> lengths = {2, 4, 7, 3};
  // A's measure: X ends at the third read (count 2), Y at the fifth (count 3).
  const std::vector<std::pair<uint16_t, uint16_t>> measure_a = {{1, 0x0201}, {2, 0x0201}, {2, 0x0200}, {3, 0x0200}};
  // B's: Y ends at the fourth read (count 3), X at the eighth (count 6).
  const std::vector<std::pair<uint16_t, uint16_t>> measure_b = {
      {1, 0x0804}, {2, 0x0804}, {3, 0x0804}, {3, 0x0004}, {4, 0x0004}, {5, 0x0004}, {6, 0x0004}};
  std::vector<std::pair<uint16_t, uint16_t>> measure_both;
  for (uint32_t cx = 1; cx <= 0xFFFF; ++cx) measure_both.push_back({static_cast<uint16_t>(cx), 0x0201});
  // Only A's Y axis ends, at the fourth read (count 3); the counter then runs
  // on to its wrap. Measuring A alone, nothing is pending after Y but X (BL 1);
  // measuring both, A X takes over B's pending axes (BL 1 | 4 | 8).
  auto y_ends_then_wraps = [](uint16_t pending_before, uint16_t pending_after) {
    std::vector<std::pair<uint16_t, uint16_t>> list = {{1, pending_before}, {2, pending_before}, {3, pending_before},
                                                       {3, pending_after}};
    for (uint32_t cx = 4; cx <= 0xFFFF; ++cx) list.push_back({static_cast<uint16_t>(cx), pending_after});
    return list;
  };
  std::vector<std::pair<uint16_t, uint16_t>> measure_b_never;
  for (uint32_t cx = 1; cx <= 0xFFFF; ++cx) measure_b_never.push_back({static_cast<uint16_t>(cx), 0x0804});
  return {
      {"calibration, keyboards", 1, 0, 0, 0xFF, 0xFF,
       {P1_KEYS[0], P1_KEYS[5], KEY_F1, P2_KEYS[2], P2_KEYS[8], KEY_F2},
       {0x0111, 0x0222, 0x0333, 0x0444}, {0x0555, 0x0666, 0x0777, 0x0888},
       GamePort{{1, 2, 0, 1}, lengths, 0}, 0xFBBD, 0xF9F7, {2, 3, 6, 3},
       Checks()
           .call(0x0253, 0x0590)
           .call(0x00D4, 0x0256)
           .presence(0x00DA, 0x0256, 2)
           .measure(0x00F2, 0x0256, measure_a)
           .call(0x0138, 0x0265)
           .presence(0x013E, 0x0265, 2)
           .measure(0x0156, 0x0265, measure_b)
           .reader(0x04BF, 1, {{0x02B7, 0}, {0x0321, 0x0002}, {0x03A9, 0x0042}})
           .reader(0x04D2, 2, {{0x02EC, 0}, {0x0365, 0x0008}, {0x03BE, 0x0208}})
           .list},
      // A 80 counts left of its centre; buttons 4 and 7 pressed.
      {"joystick A with four buttons for both players", 0, 2, 2, 0xFF, 0xFF,
       {P1_KEYS[6], P2_KEYS[5], KEY_F2},
       {0x0111, 0x0222, 0x0333, 0x0444}, {82, 3, 0x1000, 0x1000},
       GamePort{{1, 0, 0, 0}, lengths, 0x90}, 0xFE57, 0xFA97, {2, 3, 0x0333, 0x0444},
       Checks()
           .call(0x00D4, 0x0610)
           .presence(0x00DA, 0x0610, 1)
           .measure(0x00F2, 0x0610, measure_a)
           .reader(0x04E5, 1, {{0x03C9, 0}, {0x0443, 0x0008}, {0x0321, 0x0128}, {0x03A9, 0x01A8}})
           .reader(0x04FB, 2, {{0x03C9, 0}, {0x0443, 0x0008}, {0x0365, 0x0128}, {0x03BE, 0x0168}})
           .list},
      // B 80 counts above its centre; button 6 pressed.
      {"keyboard and joystick B with two buttons", 0, 0, 4, 0xFF, 0xFF,
       {P1_KEYS[3]},
       {0x0111, 0x0222, 0x0333, 0x0444}, {0x1000, 0x1000, 6, 83},
       GamePort{{0, 0, 1, 0}, lengths, 0x40}, 0xFFEF, 0xFFDD, {0x0111, 0x0222, 6, 3},
       Checks()
           .call(0x0138, 0x0618)
           .presence(0x013E, 0x0618, 1)
           .measure(0x0156, 0x0618, measure_b)
           .reader(0x04BF, 1, {{0x02B7, 0}, {0x0321, 0x0010}, {0x03A9, 0x0010}})
           .reader(0x0527, 2, {{0x0406, 0}, {0x0488, 0x0002}, {0x0365, 0x0022}, {0x03BE, 0x0022}})
           .list},
      // Both joysticks, whose axes never end: the counts become the centres.
      {"both joysticks: A with two buttons, B directions", 0, 4, 6, 0xFF, 0xFF,
       {P1_KEYS[8], P2_KEYS[4]},
       {0x1111, 0x2222, 0x3333, 0x4444}, {0x0100, 0x0200, 0x0300, 0x0400},
       GamePort{{0, 1, 0, 0}, {NEVER, NEVER, NEVER, NEVER}, 0x30}, 0xFCDF, 0xFFDF, {0x0100, 0x0200, 0x0300, 0x0400},
       Checks()
           .call(0x01A6, 0x0620)
           .presence(0x01AC, 0x0620, 1)
           .measure(0x01C8, 0x0620, measure_both, 4, 8)
           .reader(0x0511, 1, {{0x03C9, 0}, {0x0471, 0}, {0x0321, 0x0120}, {0x03A9, 0x0320}})
           .reader(0x0550, 2, {{0x0406, 0}, {0x0365, 0}, {0x03BE, 0x0020}})
           .list},
      // A calibration and a request for both joysticks whose axes outlast
      // every measure but A's Y (A's X one read longer than B's): each
      // measure ends at its counter's wrap with the centres as counts.
      {"calibration and both joysticks, axes that outlast the measure", 1, 2, 4, 0xFF, 0xFF,
       {},
       {0x0111, 0x0222, 0x0333, 0x0444}, {0x0555, 0x0666, 0x0777, 0x0888},
       GamePort{{0, 0, 0, 0}, {65539, 3, 65538, 65538}, 0xA0}, 0xFE7F, 0xFEFF, {0x0555, 0x0666, 0x0777, 0x0888},
       Checks()
           .call(0x0253, 0x0590)
           .call(0x00D4, 0x0256)
           .measure(0x00F2, 0x0256, y_ends_then_wraps(0x0201, 0x0001))
           .call(0x0138, 0x0265)
           .presence(0x013E, 0x0265, 1)
           .measure(0x0156, 0x0265, measure_b_never)
           .call(0x01A6, 0x0620)
           .presence(0x01AC, 0x0620, 3)
           .measure(0x01C8, 0x0620, y_ends_then_wraps(0x0201, 0x000D), 4, 8)
           .reader(0x04E5, 1, {{0x03C9, 0}, {0x0443, 0}, {0x0321, 0x0180}, {0x03A9, 0x0180}})
           .reader(0x0527, 2, {{0x0406, 0}, {0x0488, 0}, {0x0365, 0x0100}, {0x03BE, 0x0100}})
           .list},
      // A joystick found absent before is not sampled for a mode that needs it alone.
      {"A absent: A with two buttons, keyboard", 0, 4, 0, 0x00, 0xFF,
       {P1_KEYS[5], P2_KEYS[0]},
       {0x1000, 0x1000, 0x1000, 0x1000}, {0x1000, 0x1000, 0x1000, 0x1000},
       GamePort{{0, 0, 0, 0}, lengths, 0x10}, 0xFF9F, 0xFFFD, {0x1000, 0x1000, 0x1000, 0x1000},
       Checks()
           .reader(0x0511, 1, {{0x03C9, 0}, {0x0471, 0}, {0x0321, 0x0020}, {0x03A9, 0x0060}})
           .reader(0x04D2, 2, {{0x02EC, 0}, {0x0365, 0x0002}, {0x03BE, 0x0002}})
           .list},
      {"B absent: keyboard, B with two buttons", 0, 0, 4, 0xFF, 0x00,
       {P2_KEYS[6]},
       {0x1000, 0x1000, 0x1000, 0x1000}, {0x1000, 0x1000, 0x1000, 0x1000},
       GamePort{{0, 0, 0, 0}, lengths, 0x80}, 0xFFFF, 0xFE7F, {0x1000, 0x1000, 0x1000, 0x1000},
       Checks()
           .reader(0x04BF, 1, {{0x02B7, 0}, {0x0321, 0}, {0x03A9, 0}})
           .reader(0x0527, 2, {{0x0406, 0}, {0x0488, 0}, {0x0365, 0x0100}, {0x03BE, 0x0180}})
           .list},
      // B found absent before: nothing is sampled. A 80 right, B 80 down.
      {"directions only, B absent", 0, 6, 6, 0xFF, 0x00,
       {P1_KEYS[7], KEY_F10},
       {0x1050, 0x1000, 0x2000, 0x2050}, {0x1000, 0x1000, 0x2000, 0x2000},
       GamePort{{1, 1, 1, 1}, lengths, 0}, 0x7EEF, 0xFFFB, {0x1050, 0x1000, 0x2000, 0x2050},
       Checks()
           .reader(0x053D, 1, {{0x03C9, 0}, {0x0321, 0x0010}, {0x03A9, 0x0110}})
           .reader(0x0550, 2, {{0x0406, 0}, {0x0365, 0x0004}, {0x03BE, 0x0004}})
           .list},
  };
}

class RmDrvRequestStopTest : public RmDrvStopTest, public testing::WithParamInterface<size_t> {};

TEST_P(RmDrvRequestStopTest, StoppedAtEachBackwardJumpAndCallGivesTheSameResult) {
  const std::vector<RequestScenario> scenarios = request_scenarios();
  ASSERT_LT(GetParam(), scenarios.size());
  const RequestScenario& sc = scenarios[GetParam()];
  SCOPED_TRACE(sc.what);
  auto plant = [&] {
    fresh(sc.port);
    put16(P1_MODE, sc.p1_mode);
    put16(P2_MODE, sc.p2_mode);
    put8(A_PRESENT, sc.a_present);
    put8(B_PRESENT, sc.b_present);
    for (uint8_t code : sc.held) hold(code, true);
    for (int k = 0; k < 4; ++k) {
      put16(COUNTS + 2 * k, sc.counts[k]);
      put16(CENTRES + 2 * k, sc.centres[k]);
    }
    set_regs(sc.code);
  };
  // Of the long measures: the first and last three tests of each stretch
  // of one loop head with the same pending axes, and one in 8,192.
  const std::vector<DriverCheck>& c = sc.checks;
  auto starts_stretch = [&](uint64_t j) {
    if (j == 0 || j >= c.size() || c[j].target != c[j - 1].target) return true;
    auto masks = [](const DriverCheck& d) {
      std::vector<std::pair<GuestReg, uint16_t>> out;
      for (const auto& r : d.regs)
        if (r.first != ECX) out.push_back(r);
      return out;
    };
    return masks(c[j]) != masks(c[j - 1]);
  };
  auto pick = [&](uint64_t k) {
    if (c.size() < 1000) return true;
    for (uint64_t d = 0; d < 3; ++d)
      if ((k >= d && starts_stretch(k - d)) || starts_stretch(k + d + 1)) return true;
    return k % 8192 == 0;
  };
  expect_stops_in_turn(plant, 0x80, 0x0000, sc.checks, pick);
  EXPECT_EQ(data16(P1_BUTTONS), sc.p1_word);
  EXPECT_EQ(data16(P2_BUTTONS), sc.p2_word);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(data16(COUNTS + 2 * k), sc.counts_after[k]) << k;
    EXPECT_EQ(data16(CENTRES + 2 * k), sc.code ? sc.counts_after[k] : sc.centres[k]) << k;
  }
}

// Each scenario is a test of its own.
INSTANTIATE_TEST_SUITE_P(EveryRequestPath, RmDrvRequestStopTest, testing::Range<size_t>(0, 8));

// The keyboard handler's loop back to the next scancode while port 20h says
// another key waits, stopped at in turn: the code taken so far is in BX and
// key_state already holds it; DS is pushed.
TEST_F(RmDrvStopTest, KeyboardLoopStoppedAtEachNextScancodeGivesTheSameKeyState) {
  const std::vector<uint8_t> codes = {0x2C, 0x1E, 0xAC};
  auto plant = [&] {
    fresh(GamePort{}, codes);
    put8(KEY_STATE + 0x2C, 0x5A);
    put8(KEY_STATE + 0x1E, 0x00);
    set_regs(0);
  };
  const std::vector<DriverCheck> checks = {
      {0x0282, DRV_SEG, {{EBX, 0x002C}}, false, -1, {{KEY_STATE + 0x2C, 0xFF}, {KEY_STATE + 0x1E, 0x00}}},
      {0x0282, DRV_SEG, {{EBX, 0x001E}}, false, -1, {{KEY_STATE + 0x2C, 0xFF}, {KEY_STATE + 0x1E, 0xFF}}},
  };
  expect_stops_in_turn(plant, 0x09, 0x0003, checks);
  EXPECT_EQ(data8(KEY_STATE + 0x2C), 0x00);
  EXPECT_EQ(data8(KEY_STATE + 0x1E), 0xFF);
}

// The joystick button routines read port 201h once each; a button is pressed
// while its bit reads 0. The axes' one-shots have ended (bits 0-3 read 0) and
// neither joystick is sampled; counts against centres give the directions.
TEST_F(RmDrvStopTest, JoystickButtonsFollowTheirPortBitsInEachMode) {
  struct Row {
    const char* what;
    uint16_t p1_mode, p2_mode;
    uint8_t pressed;
    int dx, dy;
    uint16_t p1_word, p2_word;
  } const rows[] = {
      {"A four buttons: none pressed", 2, 2, 0x00, 0, 0, 0xFFFF, 0xFFFF},
      {"A four buttons: port bit 4 without a direction sets bit 6", 2, 2, 0x10, 0, 0, 0xFFBF, 0xFFBF},
      {"A four buttons: port bit 4 with left sets bit 5", 2, 2, 0x10, -80, 0, 0xFFD7, 0xFFD7},
      {"A four buttons: port bit 4 with right sets bit 5", 2, 2, 0x10, 80, 0, 0xFFCF, 0xFFCF},
      {"A four buttons: port bit 4 with up only sets bit 6", 2, 2, 0x10, 0, -80, 0xFFBD, 0xFFBD},
      {"A four buttons: port bit 4 with down only sets bit 6", 2, 2, 0x10, 0, 80, 0xFFBB, 0xFFBB},
      {"A four buttons: port bit 5 sets bit 7", 2, 2, 0x20, 0, 0, 0xFF7F, 0xFF7F},
      {"A four buttons: port bit 6 sets bit 9", 2, 2, 0x40, 0, 0, 0xFDFF, 0xFDFF},
      {"A four buttons: port bit 7 sets bit 8", 2, 2, 0x80, 0, 0, 0xFEFF, 0xFEFF},
      {"A two / B two buttons: none pressed", 4, 4, 0x00, 0, 0, 0xFFFF, 0xFFFF},
      {"A two buttons: port bit 4 sets bit 5", 4, 4, 0x10, 0, 0, 0xFFDF, 0xFFFF},
      {"A two buttons: port bit 5 sets bit 8", 4, 4, 0x20, 0, 0, 0xFEFF, 0xFFFF},
      {"B two buttons: port bit 6 sets bit 5", 4, 4, 0x40, 0, 0, 0xFFFF, 0xFFDF},
      {"B two buttons: port bit 7 sets bit 8", 4, 4, 0x80, 0, 0, 0xFFFF, 0xFEFF},
      {"directions only: no button is read", 6, 6, 0xF0, 0, 0, 0xFFFF, 0xFFFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fresh(GamePort{{}, {}, row.pressed});
    put16(P1_MODE, row.p1_mode);
    put16(P2_MODE, row.p2_mode);
    put8(A_PRESENT, 0);
    put8(B_PRESENT, 0);
    for (int j = 0; j < 2; ++j) {
      put16(CENTRES + 4 * j, 0x1000);
      put16(CENTRES + 4 * j + 2, 0x1000);
      put16(COUNTS + 4 * j, static_cast<uint16_t>(0x1000 + row.dx));
      put16(COUNTS + 4 * j + 2, static_cast<uint16_t>(0x1000 + row.dy));
    }
    set_regs(0);
    ASSERT_EQ(call_real_mode_vector(0x80, -1), 1);
    EXPECT_EQ(data16(P1_BUTTONS), row.p1_word);
    EXPECT_EQ(data16(P2_BUTTONS), row.p2_word);
  }
}

// Measures through the game port, one request each. The presence test may
// read up to 65,536 times and a count is the whole 16-bit counter, which
// ends the measure when it comes round to 0 (the counts become the centres,
// even if an axis would end at the next read). Measuring both joysticks, an
// axis that finishes hands the other joystick's pending axes to its partner:
// with B ending first, A's axes (which never end) stay pending under B's
// masks and the counter comes round, so every count becomes its centre.
TEST_F(RmDrvStopTest, JoystickMeasuresTakeLongCountsAndMergedAxes) {
  struct Row {
    const char* what;
    uint8_t code;
    uint16_t p1_mode, p2_mode;
    GamePort port;
    std::array<uint16_t, 4> counts, centres;
    std::array<uint16_t, 4> counts_after, centres_after;
    uint16_t p1_word, p2_word;
  } const rows[] = {
      {"calibration: A settles after 40,000 presence reads; counts of 8000h and more", 1, 0, 0,
       GamePort{{40000, 40000, 0, 0}, {0x8123, 0x9456, 0x8789, 0x8ABC}, 0},
       {0x0111, 0x0222, 0x0333, 0x0444}, {0x0555, 0x0666, 0x0777, 0x0888},
       {0x8123, 0x9455, 0x8789, 0x8ABB}, {0x8123, 0x9455, 0x8789, 0x8ABB}, 0xFFFF, 0xFFFF},
      {"A alone, axes that end just after the counter comes round", 0, 2, 0,
       GamePort{{0, 0, 0, 0}, {65537, 65538, 0, 0}, 0},
       {0x1111, 0x2222, 0x3333, 0x4444}, {0x0100, 0x0200, 0x0300, 0x0400},
       {0x0100, 0x0200, 0x3333, 0x4444}, {0x0100, 0x0200, 0x0300, 0x0400}, 0xFFFF, 0xFFFF},
      {"both joysticks: B's axes end first, A's never", 0, 4, 6,
       GamePort{{0, 0, 0, 0}, {NEVER, NEVER, 2, 3}, 0},
       {0x1111, 0x2222, 0x3333, 0x4444}, {0x0100, 0x0200, 0x0300, 0x0400},
       {0x0100, 0x0200, 0x0300, 0x0400}, {0x0100, 0x0200, 0x0300, 0x0400}, 0xFFFF, 0xFFFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fresh(row.port);
    put16(P1_MODE, row.p1_mode);
    put16(P2_MODE, row.p2_mode);
    for (int k = 0; k < 4; ++k) {
      put16(COUNTS + 2 * k, row.counts[k]);
      put16(CENTRES + 2 * k, row.centres[k]);
    }
    set_regs(row.code);
    ASSERT_EQ(call_real_mode_vector(0x80, -1), 1);
    EXPECT_EQ(data8(A_PRESENT), 0xFF);
    EXPECT_EQ(data8(B_PRESENT), 0xFF);
    // A row whose measure went wrong ends the test: the next may never end.
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(data16(COUNTS + 2 * k), row.counts_after[k]) << k;
      ASSERT_EQ(data16(CENTRES + 2 * k), row.centres_after[k]) << k;
    }
    EXPECT_EQ(data16(P1_BUTTONS), row.p1_word);
    EXPECT_EQ(data16(P2_BUTTONS), row.p2_word);
  }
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
