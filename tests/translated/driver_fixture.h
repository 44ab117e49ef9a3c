// Shared set-up of the real-mode driver tests: synthetic reference images in
// place of the user's driver files, planted at a segment, and a guard that
// puts both descriptors, the segment cache and the bridge back afterwards.
#pragma once

#include "runtime/cpu.h"
#include "runtime/idle.h"
#include "runtime/rm_bridge.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "translated/contract.h"
#include "translated/drivers/driver_descriptors.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// length bytes that differ from position to position and from seed to seed.
inline std::vector<uint8_t> synthetic_image(uint32_t length, uint32_t seed) {
  std::vector<uint8_t> image(length);
  uint32_t x = 0x9E3779B9u ^ seed;
  for (uint8_t& b : image) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return image;
}

inline void plant_image(uint32_t segment, const std::vector<uint8_t>& image) {
  harness_plant_bytes(segment * 16, image);
}

// Saves the descriptors on construction and restores them on destruction;
// starts with an empty segment cache, a fresh bridge and a fresh machine.
class DriverTestGuard {
 public:
  DriverTestGuard() : rm_(rm_drv_driver), sb16_(sb16_dig_driver) {
    harness_reset();
    verified_segments_reset();
    rm_bridge_reset();
  }
  ~DriverTestGuard() {
    rm_drv_driver = rm_;
    sb16_dig_driver = sb16_;
    verified_segments_reset();
    rm_bridge_reset();
    real_mode = 0;
  }
  DriverTestGuard(const DriverTestGuard&) = delete;
  DriverTestGuard& operator=(const DriverTestGuard&) = delete;

 private:
  RealModeDriver rm_;
  RealModeDriver sb16_;
};

// ---- A driver run stepped by the test ---------------------------------------------
//
// A real-mode driver's entry function tests the stop flag only at its
// backward jumps and calls, and hands the target back when the flag is set;
// the bridge then enters it again there. step_driver runs a driver's code the
// same way, but clears the flag before every entry (as the dispatch loop does
// for a unit) and notes every stop: a stop chosen through stop_seam_choose is
// taken at exactly that test and at no other. No interrupt is let in at a
// stop and no wait sleeps, so the run depends on nothing but its inputs.

// One stop: the offset the entry function handed back, the flag test that
// took it (numbered from 0 as stop_seam counts them), the registers, the word
// on top of the real-mode stack and the interrupt flag then.
struct DriverStop {
  uint32_t offset;
  uint64_t check;
  std::array<uint32_t, 8> regs;
  uint16_t stack_top;
  uint32_t if_flag;
};

struct DriverRun {
  bool returned = false;  // the run came back to its caller
  std::vector<DriverStop> stops;
};

// How the run is entered: as an interrupt on the bridge's own stack with DS
// and ES at the driver (back at the far address FFFFh:FFFFh), or by a near
// call from `near_return`, an offset where the driver has no code (back when
// the driver goes there with SP where it was).
struct DriverEntry {
  bool near_call = false;
  uint32_t near_return = 0;
};

// Runs the driver's code at segment:offset until it comes back, at most
// `budget` entries; the protected-mode state is put back as the bridge does.
inline DriverRun step_driver(uint32_t segment, uint32_t offset, DriverEntry how = {}, uint64_t budget = 4000000) {
  DriverRun run;
  const RealModeDriver* driver = verify_driver_segment(segment);
  if (!driver || !driver->entry) return run;
  uint16_t saved_sel[6];
  uint32_t saved_base[6];
  std::memcpy(saved_sel, g_cpu.seg_sel, sizeof saved_sel);
  std::memcpy(saved_base, g_cpu.seg_base, sizeof saved_base);
  const uint32_t saved_esp = g_cpu.regs[ESP];
  const uint32_t saved_real_mode = real_mode;
  const uint32_t saved_flags = materialize_eflags();

  real_mode = 1;
  load_segment(SEG_SS, BRIDGE_STACK_SEGMENT);
  g_cpu.regs[ESP] = BRIDGE_STACK_POINTER;
  for (int s : {SEG_CS, SEG_DS, SEG_ES}) load_segment(s, static_cast<uint16_t>(segment));
  if (how.near_call) {
    guest_push16(static_cast<uint16_t>(how.near_return));
  } else {
    guest_push16(static_cast<uint16_t>(saved_flags));
    guest_push16(static_cast<uint16_t>(BRIDGE_RETURN_SEGMENT));
    guest_push16(static_cast<uint16_t>(BRIDGE_RETURN_OFFSET));
  }
  uint32_t ip = offset & 0xFFFF;
  for (uint64_t n = 0; n < budget; ++n) {
    g_cpu.stop_flag.store(0, std::memory_order_relaxed);
    g_cpu.last_fault = 0;
    const uint32_t next = driver->entry(ip);
    if (next == NO_TRANSLATION) {
      run.returned = how.near_call && g_cpu.last_fault == how.near_return && g_cpu.regs[ESP] == BRIDGE_STACK_POINTER;
      break;
    }
    if (next == FAR_TRANSFER) {
      if (g_cpu.far_chain != 0) break;
      if (g_cpu.far_cs == BRIDGE_RETURN_SEGMENT && g_cpu.far_ip == BRIDGE_RETURN_OFFSET) {
        run.returned = !how.near_call;
        break;
      }
      if (g_cpu.far_cs != segment) break;
      ip = g_cpu.far_ip;
      continue;
    }
    DriverStop stop{next, stop_seam_checks() - 1, {}, 0, g_cpu.if_flag};
    stop.regs = harness_regs();
    stop.stack_top = mem_read16(g_cpu.seg_base[SEG_SS] + (g_cpu.regs[ESP] & 0xFFFF));
    run.stops.push_back(stop);
    take_idle_request();
    ip = next & 0xFFFF;
  }
  g_cpu.stop_flag.store(0, std::memory_order_relaxed);
  std::memcpy(g_cpu.seg_sel, saved_sel, sizeof saved_sel);
  std::memcpy(g_cpu.seg_base, saved_base, sizeof saved_base);
  g_cpu.regs[ESP] = saved_esp;
  real_mode = saved_real_mode;
  set_eflags((materialize_eflags() & 0x08D5u) | (saved_flags & ~0x08D5u));
  return run;
}
