#include "translated/drivers/driver_descriptors.h"

#include "platform/platform.h"
#include "runtime/cpu.h"
#include "runtime/dos_paths.h"
#include "runtime/log.h"
#include "runtime/pack.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

uint32_t rm_drv_entry(uint32_t offset);  // translated/drivers/rm_drv.cpp

namespace {

// The translated code of RM.DRV: entry jumps, the routines before the
// reader tables, and the routines after them. Left out: the data area
// (0008h-00D3h), the reader and joystick-mask tables (049Fh-04BEh, read as
// data) and the filler at the end.
constexpr VerifiedRange rm_drv_ranges[] = {{0x0000, 0x0008}, {0x00D4, 0x049F}, {0x04BF, 0x0691}};

// The translated code of SB16.DIG; left out are the header with its
// function tables and variables, the data area, and ten unreached bytes.
constexpr VerifiedRange sb16_dig_ranges[] = {{0x016A, 0x040C}, {0x057A, 0x072A}, {0x0734, 0x0AFC}};

// The reference images as read at start-up, owned here.
std::vector<uint8_t> loaded_images[REAL_MODE_DRIVER_COUNT];

}  // namespace

RealModeDriver rm_drv_driver = {"RM.DRV", rm_drv_ranges, 3, nullptr, RM_DRV_IMAGE_LENGTH, rm_drv_entry, nullptr};
RealModeDriver sb16_dig_driver = {"SB16.DIG",      sb16_dig_ranges, 3, nullptr, SB16_DIG_IMAGE_LENGTH,
                                  sb16_dig_entry, sb16_dig_segment_verified};

RealModeDriver* const real_mode_drivers[REAL_MODE_DRIVER_COUNT] = {&rm_drv_driver, &sb16_dig_driver};

VerifiedSegment verified_segments[VERIFIED_SEGMENT_LIMIT];
int32_t verified_count = 0;

bool driver_ranges_match(const RealModeDriver& driver, uint32_t base) {
  if (driver.range_count <= 0) return true;
  for (int32_t i = 0; i < driver.range_count; ++i) {
    const VerifiedRange& range = driver.ranges[i];
    if (range.start >= range.end) continue;
    // Every compared address lies below 91000h: no wrap-around to mind.
    if (std::memcmp(g_cpu.mem + base + range.start, driver.image + range.start, range.end - range.start) != 0)
      return false;
  }
  return true;
}

const RealModeDriver* verify_driver_segment(uint32_t segment) {
  for (const VerifiedSegment& entry : std::span(verified_segments, static_cast<size_t>(verified_count)))
    if (entry.segment == segment) return entry.driver;

  if (segment < DRIVER_SEGMENT_FIRST || segment > DRIVER_SEGMENT_LAST) return nullptr;
  if (verified_count >= VERIFIED_SEGMENT_LIMIT) return nullptr;

  for (const RealModeDriver* driver : real_mode_drivers) {
    // Without its reference image or its translation a driver is never recognised.
    if (!driver->image || !driver->entry) continue;
    if (!driver_ranges_match(*driver, segment * 16)) continue;
    verified_segments[verified_count++] = VerifiedSegment{segment, driver};
    log_message("%s code verified at %04X:0000\n", driver->name, segment);
    if (driver->segment_verified) driver->segment_verified(segment);
    return driver;
  }
  return nullptr;
}

void verified_segments_reset() {
  verified_count = 0;
  sb16_dig_tables_reset();
  for (VerifiedSegment& entry : verified_segments) entry = VerifiedSegment{0, nullptr};
}

bool driver_image_use(RealModeDriver* driver, const uint8_t* bytes, size_t size) {
  const auto found = std::find(std::begin(real_mode_drivers), std::end(real_mode_drivers), driver);
  if (found == std::end(real_mode_drivers)) return false;
  std::vector<uint8_t>& image = loaded_images[found - std::begin(real_mode_drivers)];

  if (size != driver->image_length) {
    image.clear();
    driver->image = nullptr;
    // %zu is unknown to the Windows C library's formatter: the size goes as an unsigned.
    log_message("%s has %u bytes, not %u: this driver will not be recognised\n", driver->name,
                static_cast<unsigned>(size), static_cast<unsigned>(driver->image_length));
    return false;
  }
  image.assign(bytes, bytes + size);
  driver->image = image.data();
  return true;
}

namespace {

// The loose file in the working folder (any letter case); false when there
// is none. Reads at most one byte more than the expected length, which is
// enough to tell that a file has the wrong length.
bool read_loose_file(const char* name, size_t limit, std::vector<uint8_t>* bytes, size_t* size) {
  const std::string path = dos_host_lookup(name);
  FILE* file = platform_open_file(path.c_str(), "rb");
  if (!file) return false;
  bytes->assign(limit + 1, 0);
  *size = std::fread(bytes->data(), 1, bytes->size(), file);
  if (*size > limit) {
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    if (end > 0) *size = static_cast<size_t>(end);
  }
  std::fclose(file);
  return true;
}

void load_one(RealModeDriver* driver) {
  const int32_t index = pack_find(driver->name);
  if (index >= 0) {
    const PackEntry entry = pack_entry(static_cast<uint32_t>(index));
    driver_image_use(driver, entry.data, entry.length);
    return;
  }
  std::vector<uint8_t> bytes;
  size_t size = 0;
  if (read_loose_file(driver->name, driver->image_length, &bytes, &size)) {
    driver_image_use(driver, bytes.data(), size);
    return;
  }
  driver->image = nullptr;
  log_message("%s not found: this driver will not be recognised\n", driver->name);
}

}  // namespace

void driver_images_load() {
  for (RealModeDriver* driver : real_mode_drivers) load_one(driver);
}
