// A key typed through VX9_KEYS reaches the key configuration screen's raw
// read: the key script fires at a stop of the dispatch loop, IRQ 1 runs the
// translated input driver, which records the key in its key state table, and
// wait_raw_key finds it there.
#include "tests/translated/driver_fixture.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/interrupts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr uint32_t DRV_SEG = 0x2000;
constexpr uint32_t BASE = DRV_SEG * 16;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t WAIT_RAW_KEY = 0x00418470u;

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

TEST(MenuKeyScriptTest, ScriptedKeyReachesWaitRawKey) {
  // How long the test's thread sleeps between starting the timer's stops and
  // the call: as if the host held it that long.
  for (const int hold_ms : {0, 50, 200}) {
    SCOPED_TRACE(testing::Message() << hold_ms << " ms before the call");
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
    // The timer's stops, for as long as the call runs: wait_raw_key leaves
    // its unit only at a stop, so each pass of the call takes one, and the
    // pass budget is what ends a run in which the key never arrives.
    std::atomic<bool> done{false};
    std::thread stopper([&done] {
      while (!done) {
        g_cpu.stop_flag.store(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    if (hold_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
    // The script is read at the first poll once the table is cleared, and
    // its key taken at the first poll 10 ms after that (polls come every
    // 4 ms); stops come at most once a millisecond, so the key arrives within
    // about 20 passes whatever the load, which only spaces the stops further
    // apart. 10,000 passes are hundreds of times that, and a run without the
    // key ends after 10,000 stops of at least 1 ms each: about 13 s on a
    // quiet host.
    const bool returned = harness_call(WAIT_RAW_KEY, 10000);
    done = true;
    stopper.join();
    g_cpu.stop_flag.store(0);
    g_runtime_hooks.pump_events = nullptr;
    g_runtime_hooks.call_real_mode_vector = nullptr;
    input_reset();
    EXPECT_TRUE(script_read) << "wait_raw_key never waited with its table cleared";
    ASSERT_TRUE(returned);
    EXPECT_EQ(harness_reg(EAX), 0x30u) << "B";
    EXPECT_EQ(mem_read8(BASE + 0x23), 0xFFu);
    EXPECT_EQ(mem_read8(BASE + 0x36 + 0x30), 0xFFu);
  }
}

}  // namespace
