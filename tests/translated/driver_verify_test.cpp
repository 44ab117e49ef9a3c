// Recognising the real-mode drivers at their segments, the cache of
// recognised segments, and taking the reference images from the user's files.
#include "tests/translated/driver_fixture.h"

#include "runtime/loader_fixtures.h"
#include "runtime/pack.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// The tests plant synthetic driver images in guest memory and ask verify_driver_segment which
// descriptor, if any, belongs to a segment. A match depends on the segment's number, the
// descriptor's image, entry and ranges, and room in a cache that later calls consult first. The
// descriptors and the cache are global, so the fixture's guard saves or resets them around each
// test, and SetUp then points the input driver at a test image. The load tests go one step back
// and check how driver_images_load fills those image pointers from a pack or from loose files in
// the current folder.
uint32_t other_driver_entry(uint32_t) { return NO_TRANSLATION; }

// Only RM.DRV has an image after SetUp, so a test that wants the sound driver recognised has to
// supply one itself.
class DriverVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rm_drv_driver.image = rm_image_.data();
    sb16_dig_driver.image = nullptr;
  }
  // Constructed before SetUp runs, so it saves the descriptors before their image pointers are
  // changed. Its destructor puts them back, which keeps pointers to a test's vectors from
  // outliving the test.
  DriverTestGuard guard_;
  std::vector<uint8_t> rm_image_ = synthetic_image(RM_DRV_IMAGE_LENGTH, 1);
};

// Verifies with the log captured; returns the driver and puts the log text in *log.
const RealModeDriver* verify_logged(uint32_t segment, std::string* log) {
  // gtest allows one stderr capture at a time, so the capture is opened and closed within this
  // helper. Callers must not have one open already.
  testing::internal::CaptureStderr();
  const RealModeDriver* driver = verify_driver_segment(segment);
  *log = testing::internal::GetCapturedStderr();
  return driver;
}

// Segments 1000h to 8FFFh are accepted. The image is planted at the refused segments too, so their
// number is what rules them out and not their bytes.
TEST_F(DriverVerifyTest, RecognisedOnceInsideTheSegmentWindowAndLoggedOnce) {
  struct Case {
    uint32_t segment;
    bool recognised;
  } const cases[] = {{0x0FFF, false}, {0x1000, true}, {0x4321, true}, {0x8FFF, true}, {0x9000, false}};
  for (const Case& c : cases) {
    // Planted just before its own check because neighbouring images overlap: 0FFFh and 1000h are
    // 16 bytes apart, while an image is 1688 bytes long.
    plant_image(c.segment, rm_image_);
    std::string log;
    EXPECT_EQ(verify_logged(c.segment, &log), c.recognised ? &rm_drv_driver : nullptr) << std::hex << c.segment;
    if (c.recognised) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "RM.DRV code verified at %04X:0000\n", c.segment);
      EXPECT_EQ(log, expected);
      // Later calls find the cache entry and say nothing.
      EXPECT_EQ(verify_logged(c.segment, &log), &rm_drv_driver);
      EXPECT_EQ(log, "");
    } else {
      EXPECT_EQ(log, "");
    }
  }
  // The three accepted segments, each asked for twice, take one cache entry each.
  EXPECT_EQ(verified_count, 3);
}

// The offsets sit on both sides of each range edge and show that a range's end is exclusive: a
// change at 00D3h is ignored, while one at 00D4h prevents recognition. 0697h is the last byte of
// the image.
TEST_F(DriverVerifyTest, OnlyBytesOfTheVerifiedRangesCount) {
  struct Case {
    uint32_t offset;
    bool recognised;
  } const cases[] = {
      {0x0000, false}, {0x0007, false}, {0x00D4, false}, {0x049E, false}, {0x04BF, false}, {0x0690, false},
      {0x0008, true},  {0x0036, true},  {0x00D3, true},  {0x049F, true},  {0x04BE, true},  {0x0691, true},
      {0x0697, true},
  };
  // Each case needs a fresh segment, since a recognised one would be answered from the cache
  // without comparing bytes. The step of 100h is 4096 bytes, more than an image, so the images
  // don't overlap.
  uint32_t segment = 0x2000;
  for (const Case& c : cases) {
    plant_image(segment, rm_image_);
    // XOR with a nonzero value changes the byte whatever it was, so the case can't pass by chance.
    mem_write8(segment * 16 + c.offset, static_cast<uint8_t>(rm_image_[c.offset] ^ 0x5A));
    EXPECT_EQ(verify_driver_segment(segment), c.recognised ? &rm_drv_driver : nullptr) << std::hex << c.offset;
    segment += 0x100;
  }
  // Every byte outside the ranges changed at once.
  plant_image(segment, rm_image_);
  for (const auto& [first, end] : {std::pair{0x0008u, 0x00D4u}, {0x049Fu, 0x04BFu}, {0x0691u, 0x0698u}})
    for (uint32_t k = first; k < end; ++k) mem_write8(segment * 16 + k, static_cast<uint8_t>(rm_image_[k] ^ 0xA5));
  EXPECT_EQ(verify_driver_segment(segment), &rm_drv_driver);
}

// A driver's ranges are the range_count entries from its ranges pointer, no
// more and no fewer: a range stored just before or just after them (here the
// data area, which the guest has changed) is not compared.
TEST_F(DriverVerifyTest, OnlyTheDescriptorsCountedRangesAreCompared) {
  // The outer empty ranges are skipped by every reading.
  const VerifiedRange stored[] = {{0, 0},           {0x0008, 0x00D4}, {0x0000, 0x0008}, {0x00D4, 0x049F},
                                  {0x04BF, 0x0691}, {0x0008, 0x00D4}, {0, 0}};
  // A copy is changed here, so the global descriptor keeps its own ranges. driver_ranges_match is
  // called directly with a linear address, which leaves the segment cache out of it.
  RealModeDriver driver = rm_drv_driver;
  // Counts entries 2 to 4 of `stored`. The entries on either side both cover the changed byte at
  // 0040h, so reading one too many in either direction would give a mismatch.
  driver.ranges = &stored[2];
  driver.range_count = 3;
  const uint32_t segment = 0x5000;
  plant_image(segment, rm_image_);
  mem_write8(segment * 16 + 0x0040, static_cast<uint8_t>(rm_image_[0x0040] ^ 0x5A));
  EXPECT_TRUE(driver_ranges_match(driver, segment * 16));
  // The changed data area counted, first or last: a mismatch.
  driver.ranges = &stored[1];
  EXPECT_FALSE(driver_ranges_match(driver, segment * 16));
  // Starting at entry 1 puts the changed area first among the three, and starting at entry 3 puts
  // it last. A loop that dropped either end would miss one of them.
  driver.ranges = &stored[3];
  EXPECT_FALSE(driver_ranges_match(driver, segment * 16));
}

// Failures are not remembered, so a driver that is still incomplete can be recognised on a later
// call. Successes are, and the bytes are not looked at again.
TEST_F(DriverVerifyTest, FailedSegmentIsComparedAgainAndCachedSegmentSurvivesOverwrite) {
  const uint32_t segment = 0x3000;
  plant_image(segment, rm_image_);
  mem_write8(segment * 16 + 0x0100, static_cast<uint8_t>(rm_image_[0x0100] + 1));
  EXPECT_EQ(verify_driver_segment(segment), nullptr);
  EXPECT_EQ(verified_count, 0);  // a failure leaves no trace

  mem_write8(segment * 16 + 0x0100, rm_image_[0x0100]);
  EXPECT_EQ(verify_driver_segment(segment), &rm_drv_driver);

  // With the whole image zeroed a new comparison would fail, so the answer can only come from the
  // cache.
  for (uint32_t k = 0; k < RM_DRV_IMAGE_LENGTH; ++k) mem_write8(segment * 16 + k, 0);
  EXPECT_EQ(verify_driver_segment(segment), &rm_drv_driver);
  EXPECT_EQ(verified_count, 1);
}

// The seventeenth segment lies in the window and holds matching bytes, so only the full cache can
// refuse it. No earlier entry is evicted to make room, and the first sixteen are still found.
TEST_F(DriverVerifyTest, CacheHoldsSixteenSegmentsAndThenRecognisesNoMore) {
  for (uint32_t i = 0; i < 17; ++i) plant_image(0x1000 + i * 0x100, rm_image_);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(verify_driver_segment(0x1000 + i * 0x100), &rm_drv_driver);
  EXPECT_EQ(verified_count, 16);
  EXPECT_EQ(verify_driver_segment(0x1000 + 16 * 0x100), nullptr);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(verify_driver_segment(0x1000 + i * 0x100), &rm_drv_driver);
  EXPECT_EQ(verified_count, 16);
}

TEST_F(DriverVerifyTest, SoundDriverNeedsItsImageAndATranslation) {
  const std::vector<uint8_t> sb16_image = synthetic_image(SB16_DIG_IMAGE_LENGTH, 2);
  const uint32_t segment = 0x5000;
  plant_image(segment, sb16_image);
  // Header, data area and the unreached bytes are not compared.
  for (const auto& [first, end] : {std::pair{0x0000u, 0x016Au}, {0x040Cu, 0x057Au}, {0x072Au, 0x0734u}})
    for (uint32_t k = first; k < end; ++k) mem_write8(segment * 16 + k, static_cast<uint8_t>(sb16_image[k] ^ 0xA5));

  sb16_dig_driver.image = sb16_image.data();
  // Saved before the field is cleared, so that the program's own entry can still be checked below.
  const RealModeEntry translation = sb16_dig_driver.entry;
  sb16_dig_driver.entry = nullptr;
  EXPECT_EQ(verify_driver_segment(segment), nullptr);  // a driver without a translation
  EXPECT_EQ(translation, &sb16_dig_entry);  // the program's own has one

  // The same segment is now recognised, so the refusal for want of an entry was not cached. Which
  // function the entry points to does not matter for recognition.
  sb16_dig_driver.entry = other_driver_entry;
  std::string log;
  EXPECT_EQ(verify_logged(segment, &log), &sb16_dig_driver);
  EXPECT_EQ(log, "SB16.DIG code verified at 5000:0000\n");

  // Without its image the input driver is never recognised.
  rm_drv_driver.image = nullptr;
  plant_image(0x6000, rm_image_);
  EXPECT_EQ(verify_driver_segment(0x6000), nullptr);
}

// Runs each test inside an empty temporary folder with no pack set, so the only driver files to be
// found are those the test writes.
class DriverImageLoadTest : public DriverVerifyTest {
 protected:
  void SetUp() override {
    DriverVerifyTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
    pack_use_bytes(nullptr, 0);
  }
  void TearDown() override {
    pack_use_bytes(nullptr, 0);
    // Leaves the folder before `folder_` is destroyed, because some platforms refuse to remove a
    // current directory.
    fs::current_path(previous_);
  }
  static std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

  TempFolder folder_;
  fs::path previous_;
};

// Three different seeds let the bytes show where each image came from. RM.DRV is in both places
// and the packed one must win; SB16.DIG is only loose, under a name in mixed case.
TEST_F(DriverImageLoadTest, PackFirstThenLooseFileInAnyCase) {
  const std::vector<uint8_t> packed = synthetic_image(RM_DRV_IMAGE_LENGTH, 7);
  const std::vector<uint8_t> loose_rm = synthetic_image(RM_DRV_IMAGE_LENGTH, 8);
  const std::vector<uint8_t> loose_sb16 = synthetic_image(SB16_DIG_IMAGE_LENGTH, 9);
  const std::vector<uint8_t> pack = fixture::make_pack({{"RM.DRV", as_text(packed)}});
  ASSERT_TRUE(pack_use_bytes(pack.data(), pack.size()));
  write_binary_file(folder_.file("rm.drv"), as_text(loose_rm));
  write_binary_file(folder_.file("Sb16.Dig"), as_text(loose_sb16));

  testing::internal::CaptureStderr();
  driver_images_load();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(rm_drv_driver.image, nullptr);
  ASSERT_NE(sb16_dig_driver.image, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(rm_drv_driver.image, rm_drv_driver.image + RM_DRV_IMAGE_LENGTH), packed);
  EXPECT_EQ(std::vector<uint8_t>(sb16_dig_driver.image, sb16_dig_driver.image + SB16_DIG_IMAGE_LENGTH), loose_sb16);
}

TEST_F(DriverImageLoadTest, WrongLengthOrMissingFileLeavesTheDriverUnrecognised) {
  struct Case {
    const char* rm_bytes_note;
    size_t rm_length;  // 0: no file
    const char* expected_log;
  } const cases[] = {
      {"one byte short", RM_DRV_IMAGE_LENGTH - 1,
       "RM.DRV has 1687 bytes, not 1688: this driver will not be recognised\n"},
      {"one byte long", RM_DRV_IMAGE_LENGTH + 1,
       "RM.DRV has 1689 bytes, not 1688: this driver will not be recognised\n"},
      {"much longer", 100000, "RM.DRV has 100000 bytes, not 1688: this driver will not be recognised\n"},
      {"missing", 0, "RM.DRV not found: this driver will not be recognised\n"},
  };
  // The sound driver's file has the right length throughout, so the log holds only the line about
  // RM.DRV, and one driver's failure is seen not to affect the other.
  write_binary_file(folder_.file("SB16.DIG"), std::string(SB16_DIG_IMAGE_LENGTH, 'x'));
  for (const Case& c : cases) {
    // Removes the previous case's file, so that the "missing" case really has none. Removing a
    // file that is not there is not an error.
    fs::remove(folder_.file("RM.DRV"));
    if (c.rm_length) write_binary_file(folder_.file("RM.DRV"), std::string(c.rm_length, 'r'));
    testing::internal::CaptureStderr();
    driver_images_load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected_log) << c.rm_bytes_note;
    // On the first pass SetUp had left this pointer set, so null here means the load cleared it
    // and didn't merely skip it.
    EXPECT_EQ(rm_drv_driver.image, nullptr) << c.rm_bytes_note;
    EXPECT_NE(sb16_dig_driver.image, nullptr) << c.rm_bytes_note;
    // These bytes equal the first 1688 of the overlong files, so recognition here would mean that
    // a file had been cut to length and used.
    plant_image(0x7000, std::vector<uint8_t>(RM_DRV_IMAGE_LENGTH, 'r'));
    EXPECT_EQ(verify_driver_segment(0x7000), nullptr) << c.rm_bytes_note;
  }

  // A packed entry of the wrong length is not used either, even with a good loose file.
  const std::vector<uint8_t> pack = fixture::make_pack({{"RM.DRV", "short"}});
  // The pack entry is 5 bytes long and the loose file has the right length. The load reports the
  // packed length and does not fall back to the loose file.
  ASSERT_TRUE(pack_use_bytes(pack.data(), pack.size()));
  write_binary_file(folder_.file("RM.DRV"), std::string(RM_DRV_IMAGE_LENGTH, 'r'));
  testing::internal::CaptureStderr();
  driver_images_load();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RM.DRV has 5 bytes, not 1688: this driver will not be recognised\n");
  EXPECT_EQ(rm_drv_driver.image, nullptr);
}

}  // namespace
