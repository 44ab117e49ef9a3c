// A key typed through VX9_KEYS reaches the key configuration screen's raw
// read: the key script fires at a stop of the dispatch loop, IRQ 1 runs the
// translated input driver, which records the key in its key state table, and
// wait_raw_key finds it there.
#include "tests/translated/driver_fixture.h"
#include "support/stop_seam.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/interrupts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t DRV_SEG = 0x2000;
constexpr uint32_t BASE = DRV_SEG * 16;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t WAIT_RAW_KEY = 0x00418470u, WAIT_RAW_KEY_SCAN = 0x00418488u;

// Whether wait_raw_key waits for a key: it has cleared the driver's key
// state table and keeps the keys from the BIOS (+23h = 0).
bool waiting_for_a_key() {
  if (mem_read8(BASE + 0x23) != 0) return false;
  for (uint32_t code = 0; code < 128; ++code)
    if (mem_read8(BASE + 0x36 + code) != 0) return false;
  return true;
}

bool script_read = false;

// The event pump of the loop's stops. The key script is read at the first
// poll that finds wait_raw_key waiting, and the key is due 10 ms later: it
// reaches the driver at a later poll, however long the host kept the test's
// thread from its first pass (a key that came before the table was cleared
// would be wiped with it). The script's release, 120 ms after the press, is
// left out: the key stays down until the call is back, as a busy host may
// hold the test's thread that long between the press and wait_raw_key's
// next scan, and the release would take the key back from the table.
void pump_with_the_script() {
  if (!script_read && waiting_for_a_key()) {
    script_read = true;
    key_script_parse((std::to_string(runtime_ms() + 10.0) + ":B").c_str());
    ASSERT_EQ(g_key_script.count, 2);
    g_key_script.count = 1;  // the press only
  }
  pump_events();
}

// The timer's stops, at the call's own checks in the guest's thread: the
// flag is raised at every other check of a unit's pass, a millisecond after
// the pass before, as the timer raises it once a millisecond; the check
// after a stop is the pass the run comes back to, which scans the table once
// before the next stop. So real time passes between the stops, as the
// script's press (due 10 ms after it is read) and the loop's event polls
// (every 4 ms) need, and the host's load only spaces the stops further
// apart. The call's first check comes hold_ms after the call instead, as if
// the host held the test's thread that long before it; nothing is raised once
// the call is back at its sentinel.
//
// The timer notes every stop that was not taken (the flag still up at the
// next check) or came back elsewhere than at the pass it stopped, and the
// stop at which the key reached the driver's table: where it was raised and
// where the run came back. A stop not taken would leave the scan spinning in
// its unit, with no pass for the budget to count: the timer then ends the
// call with an Escape of its own in the table.
struct StopTimer {
  int hold_ms = 0;
  bool raised = false;
  uint32_t raised_eip = 0;
  uint64_t stops = 0;
  bool key_seen = false;
  uint32_t key_stop = 0, key_came_back = 0;
  std::vector<std::string> faults;  // the first few

  bool at_check(uint64_t n) {
    const uint32_t eip = stop_seam_pass_eip();
    const bool key_there = mem_read8(BASE + 0x36 + 0x30) != 0;
    const auto fault = [this, n, eip](const std::string& text) {
      if (faults.size() < 6) faults.push_back("check " + std::to_string(n) + " at " + hex_text(eip) + ": " + text);
    };
    if (raised) {
      raised = false;
      if (g_cpu.stop_flag.load() != 0) {
        fault("the stop raised before it was not taken");
        if (waiting_for_a_key()) mem_write8(BASE + 0x36 + 0x01, 0xFF);
        return false;
      }
      ++stops;
      if (eip != raised_eip) fault("came back from a stop at " + hex_text(raised_eip));
      if (key_there && !key_seen) {
        key_seen = true;
        key_stop = raised_eip;
        key_came_back = eip;
      }
      return false;
    }
    if (key_there && !key_seen) {
      key_seen = true;
      fault("the key came between stops");
    }
    if (eip == HARNESS_SENTINEL_EIP) return false;  // the call is back
    std::this_thread::sleep_for(std::chrono::milliseconds(n == 0 ? hold_ms : 1));
    raised = true;
    raised_eip = eip;
    return true;
  }
};

TEST(MenuKeyScriptTest, ScriptedKeyReachesWaitRawKey) {
  // How long the call's first check waits: as if the host held the test's
  // thread that long.
  for (const int hold_ms : {0, 50, 200}) {
    SCOPED_TRACE(testing::Message() << hold_ms << " ms before the call's first pass");
    DriverTestGuard guard;
    std::vector<uint8_t> image = synthetic_image(RM_DRV_IMAGE_LENGTH, 4);
    rm_drv_driver.image = image.data();
    plant_image(DRV_SEG, image);
    for (uint32_t k = 0x08; k < 0xD4; ++k) mem_write8(BASE + k, 0);
    mem_write16(BASE + 0x0C, 0xFF53);  // the saved keyboard vector
    mem_write16(BASE + 0x0E, 0xF000);
    mem_write8(BASE + 0x23, 0xFF);     // passing keys on, as in the options menu
    mem_write16(0x09 * 4, 0x0003);     // the keyboard vector points into the driver
    mem_write16(0x09 * 4 + 2, DRV_SEG);
    harness_plant32(INPUT_DRIVER_IMAGE, BASE);
    g_runtime_hooks.call_real_mode_vector = call_real_mode_vector;
    g_runtime_hooks.pump_events = pump_with_the_script;
    g_pit.next_tick_ms = 1e12;
    next_frame_ms = 1e12;
    set_eflags(0x0202);

    input_reset();
    script_read = false;
    StopTimer timer;
    timer.hold_ms = hold_ms;
    stop_seam_on_check([&timer](uint64_t n) { return timer.at_check(n); }, StopKind::UNIT_PASS);
    // The script is read at the first poll once the table is cleared, and
    // its key taken at the first poll 10 ms after that (polls come every
    // 4 ms); each pass takes one stop a millisecond or more after the one
    // before, so the key arrives within about 20 passes whatever the load.
    // 10,000 passes are hundreds of times that, and a run without the key
    // ends after 10,000 stops of at least 1 ms each: about 13 s on a quiet
    // host.
    const bool returned = harness_call(WAIT_RAW_KEY, 10000);
    g_cpu.stop_flag.store(0);
    g_runtime_hooks.pump_events = nullptr;
    g_runtime_hooks.call_real_mode_vector = nullptr;
    input_reset();
    EXPECT_TRUE(script_read) << "wait_raw_key never waited with its table cleared";
    EXPECT_TRUE(stop_seam_stopped());
    EXPECT_EQ(timer.faults, std::vector<std::string>{});
    EXPECT_TRUE(timer.key_seen) << "the key never reached the driver's table";
    EXPECT_EQ(timer.key_stop, WAIT_RAW_KEY_SCAN) << "the key came at a stop of the scan's loop";
    EXPECT_EQ(timer.key_came_back, WAIT_RAW_KEY_SCAN) << "and the run came back there";
    ASSERT_TRUE(returned);
    EXPECT_EQ(harness_reg(EAX), 0x30u) << "B";
    EXPECT_EQ(mem_read8(BASE + 0x23), 0xFFu);
    EXPECT_EQ(mem_read8(BASE + 0x36 + 0x30), 0xFFu);
  }
}

}  // namespace
