// The two real-mode drivers the game loads into DOS memory (RM.DRV for input,
// SB16.DIG for sound) and how the program recognises them there: each has a
// translated entry function and a reference image of its file, and a
// segment is taken to hold a driver when the driver's translated code ranges
// equal the reference image byte for byte.
//
// The reference images are the user's own driver files, read at start-up
// (pack first, then the loose file); a driver without its image or without
// a translation is never recognised.
#pragma once

#include <cstddef>
#include <cstdint>

// Byte offsets [start, end) of a driver's segment that must equal the image.
struct VerifiedRange {
  uint16_t start;
  uint16_t end;  // exclusive
};

// A translated real-mode driver's entry: offset in, next offset,
// NO_TRANSLATION or FAR_TRANSFER out.
using RealModeEntry = uint32_t (*)(uint32_t offset);

struct RealModeDriver {
  const char* name;              // the driver file's name, for messages
  const VerifiedRange* ranges;
  int32_t range_count;
  const uint8_t* image;          // reference image: byte k is offset k of the segment
  uint32_t image_length;
  RealModeEntry entry;           // nullptr: no translation yet
  // Called once for each newly recognised segment (nullptr: nothing to do),
  // for a driver that reads its own tables at that point.
  void (*segment_verified)(uint32_t segment) = nullptr;
};

constexpr int REAL_MODE_DRIVER_COUNT = 2;
constexpr uint32_t RM_DRV_IMAGE_LENGTH = 0x698;     // 1,688 bytes
constexpr uint32_t SB16_DIG_IMAGE_LENGTH = 0xAFC;   // 2,812 bytes

extern RealModeDriver rm_drv_driver;
extern RealModeDriver sb16_dig_driver;
// In the order they are tried: the first whose ranges match wins.
extern RealModeDriver* const real_mode_drivers[REAL_MODE_DRIVER_COUNT];

// Segments recognised so far; entries are only appended, never replaced.
constexpr int32_t VERIFIED_SEGMENT_LIMIT = 16;
constexpr uint32_t DRIVER_SEGMENT_FIRST = 0x1000;
constexpr uint32_t DRIVER_SEGMENT_LAST = 0x8FFF;
struct VerifiedSegment {
  uint32_t segment;
  const RealModeDriver* driver;
};
extern VerifiedSegment verified_segments[VERIFIED_SEGMENT_LIMIT];
extern int32_t verified_count;

// The driver whose code sits at linear segment x 16, or nullptr. A newly
// recognised segment is cached (up to 16) and logged once.
const RealModeDriver* verify_driver_segment(uint32_t segment);

// True when the bytes from offset 0 of a segment at base equal the driver's
// verified ranges of the image (the comparison alone, no cache).
bool driver_ranges_match(const RealModeDriver& driver, uint32_t base);

// SB16.DIG's translation: the entry, and the reading of its function tables
// at a recognised segment (translated/drivers/sb16_dig.cpp).
uint32_t sb16_dig_entry(uint32_t offset);
void sb16_dig_segment_verified(uint32_t segment);
void sb16_dig_tables_reset();

// Empties the cache (start state).
void verified_segments_reset();

// Gives a driver its reference image when the length is the driver's own
// file length; otherwise the driver keeps no image, one log line says why,
// and false is returned. The bytes are copied.
bool driver_image_use(RealModeDriver* driver, const uint8_t* bytes, size_t size);

// Start-up: takes both reference images from the user's RM.DRV and SB16.DIG,
// from the data pack first, else from the working folder.
void driver_images_load();
