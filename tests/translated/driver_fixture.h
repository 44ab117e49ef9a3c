// Shared set-up of the real-mode driver tests: synthetic reference images in
// place of the user's driver files, planted at a segment, and a guard that
// puts both descriptors, the segment cache and the bridge back afterwards.
#pragma once

#include "runtime/cpu.h"
#include "runtime/rm_bridge.h"
#include "support/guest_harness.h"
#include "translated/drivers/driver_descriptors.h"

#include <cstdint>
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
