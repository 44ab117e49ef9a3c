#include "runtime/cpu.h"
#include "runtime/le_loader.h"
#include "runtime/pack.h"
#include "tests/runtime/loader_fixtures.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using fixture::LeFile;
using fixture::LeSpec;
using fixture::data_byte;
using fixture::fixup;
using fixture::make_le;
using fixture::put32;

class LeLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guest_memory_allocate());
    std::memset(g_cpu.mem, 0, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE);
  }
  static LeLoadResult load(const std::vector<uint8_t>& bytes) {
    return le_load_image(bytes.data(), bytes.size(), g_cpu.mem, GUEST_MEMORY_SIZE);
  }
  static std::string text_of(const LeLoadResult& result) {
    char text[256];
    le_failure_text(result, text, sizeof text);
    return text;
  }
};

// The guest image the default fixture must give: pages from their 24-bit
// page numbers, the short last page, then the fixups.
std::vector<uint8_t> expected_object1() {
  std::vector<uint8_t> image(0x80);
  for (size_t i = 0; i < 0x40; ++i) image[i] = data_byte(0x40 + i);           // page number 2
  for (size_t i = 0; i < 0x40; ++i) image[0x40 + i] = data_byte(0x4000 + i); // page number 101h
  put32(image, 0x04, 0x00500010u);
  put32(image, 0x3E, 0x00412345u);  // crosses into the second page
  return image;
}

std::vector<uint8_t> expected_object2() {
  std::vector<uint8_t> image(0x20, 0);
  for (size_t i = 0; i < 0x10; ++i) image[i] = data_byte(i);  // page number 1, 10h bytes
  put32(image, 0x08, 0x00500004u);
  return image;
}

std::vector<uint8_t> guest_bytes(uint32_t address, size_t count) {
  return std::vector<uint8_t>(guest_ptr(address), guest_ptr(address) + count);
}

TEST_F(LeLoaderTest, LoadsObjectsAndAppliesEveryFixupForm) {
  const LeFile file = make_le();
  const LeLoadResult result = load(file.bytes);
  ASSERT_EQ(result.status, LE_OK) << text_of(result);
  EXPECT_EQ(result.header_offset, file.le);
  EXPECT_EQ(result.stub_base, file.stub);
  // Five records: two on page 1, the crossing tail on page 2 (rewrites the
  // same value), the skipped negative tail and one more on page 3.
  EXPECT_EQ(result.fixup_count, 5u);
  EXPECT_EQ(guest_bytes(0x400000, 0x80), expected_object1());
  EXPECT_EQ(guest_bytes(0x500000, 0x20), expected_object2());
  EXPECT_EQ(mem_read32(0x500000 - 4), 0u);  // the skipped tail wrote nothing before object 2
  EXPECT_EQ(mem_read32(0x400080), 0u);
}

TEST_F(LeLoaderTest, IgnoredFixupBitsAndPagesWithoutRecords) {
  LeSpec spec;
  // Source type bits other than the low four and 20h, and target flag bits
  // other than 10h and 40h, change nothing.
  spec.fixups = {fixup(0x87, 0x23, 0x0010, 2, 0x0100), {}, {}};
  const LeLoadResult result = load(make_le(spec).bytes);
  ASSERT_EQ(result.status, LE_OK) << text_of(result);
  EXPECT_EQ(result.fixup_count, 1u);
  EXPECT_EQ(mem_read32(0x400010), 0x00500100u);
}

TEST_F(LeLoaderTest, HeaderSearchAndStubBase) {
  // "LE" at offset 0 and nowhere else: no header.
  const LeFile file = make_le();
  const std::vector<uint8_t> bare(file.bytes.begin() + file.le, file.bytes.end());
  EXPECT_EQ(le_find_header(bare.data(), bare.size()), 0u);
  EXPECT_EQ(load(bare).status, LE_NO_HEADER);

  // The signature alone is not enough: byte and word order 0, processor 2, target 1.
  std::vector<uint8_t> wrong = file.bytes;
  wrong[file.le + 3] = 1;
  EXPECT_EQ(le_find_header(wrong.data(), wrong.size()), 0u);
  wrong = file.bytes;
  wrong[file.le + 0x0A] = 2;
  EXPECT_EQ(le_find_header(wrong.data(), wrong.size()), 0u);

  // Without a stub that points at the header, data pages count from offset 0.
  std::vector<uint8_t> no_stub = file.bytes;
  put32(no_stub, file.stub + 0x3C, 0x1234);
  EXPECT_EQ(le_find_stub_base(no_stub.data(), no_stub.size(), file.le), 0u);
  put32(no_stub, file.le + 0x80, file.data);
  const LeLoadResult result = load(no_stub);
  ASSERT_EQ(result.status, LE_OK) << text_of(result);
  EXPECT_EQ(guest_bytes(0x400000, 0x80), expected_object1());

  // Of two stubs that point at the header, the later one counts.
  std::vector<uint8_t> two = file.bytes;
  two[0x100] = 'M';
  two[0x101] = 'Z';
  put32(two, 0x100 + 0x3C, file.le - 0x100);
  EXPECT_EQ(le_find_stub_base(two.data(), two.size(), file.le), file.stub);
}

TEST_F(LeLoaderTest, FailureMessages) {
  LeLoadResult r;
  r.status = LE_NO_HEADER;
  EXPECT_EQ(text_of(r), "VX9.EXE: no LE header (not the DOS/4GW VX9.EXE?)");
  r.status = LE_OBJECT_COUNT;
  r.detail = 3;
  EXPECT_EQ(text_of(r), "unexpected object count 3 - different VX9.EXE version?");
  r.status = LE_FIXUP_LIST;
  EXPECT_EQ(text_of(r), "fixup list form not supported");
  r.status = LE_FIXUP_TYPE;
  r.detail = 0x05;
  EXPECT_EQ(text_of(r), "unexpected fixup type 05");
}

// ---- Damaged executables -------------------------------------------------------

struct Damage {
  const char* what;
  std::function<void(LeSpec&)> spec_change;           // applied before building
  std::function<void(LeFile&)> file_change;           // applied to the built bytes
  LeStatus status;
  uint32_t detail;
};

void set_le(LeFile& f, uint32_t field, uint32_t value) { put32(f.bytes, f.le + field, value); }

TEST_F(LeLoaderTest, DamagedExecutablesAreRejectedWithTheirMessage) {
  const std::vector<Damage> cases = {
      {"no signature", nullptr, [](LeFile& f) { f.bytes[f.le + 1] = 'X'; }, LE_NO_HEADER, 0},
      {"cut inside the header", nullptr, [](LeFile& f) { f.bytes.resize(f.le + 0x83); }, LE_NO_HEADER, 0},
      {"three objects", [](LeSpec& s) { s.object_count = 3; }, nullptr, LE_OBJECT_COUNT, 3},
      {"huge object count", [](LeSpec& s) { s.object_count = 0xFFFFFFFFu; }, nullptr, LE_OBJECT_COUNT,
       0xFFFFFFFFu},
      {"object table past the end", nullptr, [](LeFile& f) { set_le(f, 0x40, 0xFFFFFFF0u); }, LE_NO_HEADER, 0},
      {"object table cut", nullptr, [](LeFile& f) { f.bytes.resize(f.object_table + 47); }, LE_NO_HEADER, 0},
      {"page table past the end", nullptr, [](LeFile& f) { set_le(f, 0x48, 0x7FFFFFF0u); }, LE_NO_HEADER, 0},
      {"huge object page count", [](LeSpec& s) { s.object_pages[1] = 0xFFFFFFFFu; }, nullptr, LE_NO_HEADER, 0},
      {"first page 0", [](LeSpec& s) { s.first_page[0] = 0; }, nullptr, LE_NO_HEADER, 0},
      {"page number 0", [](LeSpec& s) { s.page_numbers[1] = 0; }, nullptr, LE_NO_HEADER, 0},
      {"page number past the file", [](LeSpec& s) { s.page_numbers[1] = 0xFFFFFF; }, nullptr, LE_NO_HEADER, 0},
      {"data pages past the end", nullptr, [](LeFile& f) { set_le(f, 0x80, 0xFFFFFF00u); }, LE_NO_HEADER, 0},
      {"page size past guest memory", [](LeSpec& s) { s.page_size = 0x80000000u; s.page_numbers = {1, 1, 1}; },
       nullptr, LE_NO_HEADER, 0},
      {"object past guest memory", [](LeSpec& s) { s.page_size = 0x3C00000u; s.page_numbers = {1, 1, 1}; },
       nullptr, LE_NO_HEADER, 0},
      {"fixup page table past the end", nullptr, [](LeFile& f) { set_le(f, 0x68, 0xFFFFFFF0u); }, LE_NO_HEADER, 0},
      {"fixup records past the end", nullptr, [](LeFile& f) { set_le(f, 0x6C, 0x7FFFFFF0u); }, LE_NO_HEADER, 0},
      {"fixup range reversed", nullptr,
       [](LeFile& f) { put32(f.bytes, f.fixup_pages + 4, fixture::get32(f.bytes, f.fixup_pages + 8) + 1); },
       LE_NO_HEADER, 0},
      {"fixup record cut short", nullptr,
       [](LeFile& f) { put32(f.bytes, f.fixup_pages + 12, fixture::get32(f.bytes, f.fixup_pages + 12) - 1); },
       LE_NO_HEADER, 0},
      {"records for a page of no object", [](LeSpec& s) { s.object_pages[0] = 1; }, nullptr, LE_NO_HEADER, 0},
      {"source list", [](LeSpec& s) { s.fixups[2] = fixup(0x27, 0x00, 0, 1, 0); }, nullptr, LE_FIXUP_LIST, 0},
      {"16-bit offset source", [](LeSpec& s) { s.fixups[1] = fixup(0x05, 0x00, 0, 1, 0); }, nullptr,
       LE_FIXUP_TYPE, 0x05},
      {"target object 3", [](LeSpec& s) { s.fixups[0] = fixup(0x07, 0x00, 0, 3, 0); }, nullptr, LE_FIXUP_TYPE,
       0x07},
      {"target object 0 (16-bit number)", [](LeSpec& s) { s.fixups[0] = fixup(0x17, 0x40, 0, 0x100, 0); },
       nullptr, LE_FIXUP_TYPE, 0x17},
  };
  for (const Damage& c : cases) {
    LeSpec spec;
    if (c.spec_change) c.spec_change(spec);
    LeFile file = make_le(spec);
    if (c.file_change) c.file_change(file);
    const LeLoadResult result = load(file.bytes);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.detail, c.detail) << c.what;
  }
}

TEST_F(LeLoaderTest, FixupsStayInsideGuestMemory) {
  // Object 2's second page sits at the very top of guest memory, its bytes
  // all on the (empty) last page; a fixup may write the last doubleword but
  // not one that starts four bytes later.
  LeSpec spec;
  spec.page_size = 0x3AFFFF0u;
  spec.first_page[0] = 1;
  spec.object_pages[0] = 1;
  spec.first_page[1] = 2;
  spec.object_pages[1] = 2;
  spec.page_numbers = {1, 1, 1};
  spec.last_page_bytes = 0;
  spec.data_bytes = 0x40;
  spec.fixups = {{}, {}, fixup(0x07, 0x00, 0x000C, 1, 0x20)};
  LeLoadResult result = load(make_le(spec).bytes);
  ASSERT_EQ(result.status, LE_OK) << text_of(result);
  EXPECT_EQ(mem_read32(0x03FFFFFC), 0x00400020u);

  spec.fixups = {{}, {}, fixup(0x07, 0x00, 0x000D, 1, 0x20)};
  result = load(make_le(spec).bytes);
  EXPECT_EQ(result.status, LE_NO_HEADER);
  spec.fixups = {{}, {}, fixup(0x07, 0x00, 0x7FFF, 1, 0x20)};
  EXPECT_EQ(load(make_le(spec).bytes).status, LE_NO_HEADER);
}

TEST_F(LeLoaderTest, EveryTruncationEndsCleanly) {
  // Cut anywhere: headers and tables that are not all there, and pages that
  // start past the end, are refused; a page that starts inside the file loads
  // what there is. Under the sanitizer build any stray access fails here.
  const LeFile file = make_le();
  for (size_t length = 0; length < file.bytes.size(); ++length) {
    std::vector<uint8_t> cut(file.bytes.begin(), file.bytes.begin() + length);
    cut.shrink_to_fit();
    const LeLoadResult result = load(cut);
    // The data page with number 101h lies last, at data + 4000h.
    EXPECT_EQ(result.status, length <= file.data + 0x4000 ? LE_NO_HEADER : LE_OK) << length;
  }
}

// ---- Start-up loading ----------------------------------------------------------

// Runs a test body inside a fresh folder as the current folder.
class LeStartupTest : public LeLoaderTest {
 protected:
  void SetUp() override {
    LeLoaderTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    pack_use_bytes(nullptr, 0);  // no pack
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    pack_use_bytes(nullptr, 0);
    unsetenv("VX9_DUMPIMG");
  }
  static std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
  TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(LeStartupTest, LoadsFromThePackAndDumpsTheImage) {
  const std::vector<uint8_t> pack = fixture::make_pack({{"README.TXT", "x"}, {"VX9.EXE", as_text(make_le().bytes)}});
  ASSERT_TRUE(pack_use_bytes(pack.data(), pack.size()));
  // A loose file that is no executable must not be used while the pack has one.
  write_binary_file(folder_.file("VX9.EXE"), "not an executable");
  const std::string dump = folder_.file("image.bin");
  setenv("VX9_DUMPIMG", dump.c_str(), 1);

  testing::internal::CaptureStderr();
  le_load_vx9();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("loaded VX9.EXE: LE at 280, 5 fixups\n"), std::string::npos) << log;

  const std::string image = read_text_file(dump);
  ASSERT_EQ(image.size(), LE_DUMP_SIZE);
  const std::vector<uint8_t> object1 = expected_object1(), object2 = expected_object2();
  EXPECT_EQ(image.substr(0x400000, object1.size()), as_text(object1));
  EXPECT_EQ(image.substr(0x500000, object2.size()), as_text(object2));
}

TEST_F(LeStartupTest, LooseFileOfAnyCase) {
  write_binary_file(folder_.file("vx9.Exe"), as_text(make_le().bytes));
  testing::internal::CaptureStderr();
  le_load_vx9();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("loaded VX9.EXE: LE at 280, 5 fixups\n"), std::string::npos) << log;
  EXPECT_EQ(guest_bytes(0x400000, 0x80), expected_object1());
}

TEST_F(LeStartupTest, UnusableDumpPathIsLoggedAndLoadingGoesOn) {
  write_binary_file(folder_.file("VX9.EXE"), as_text(make_le().bytes));
  setenv("VX9_DUMPIMG", folder_.file("no-such-folder/image.bin").c_str(), 1);
  testing::internal::CaptureStderr();
  le_load_vx9();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("VX9_DUMPIMG: cannot create"), std::string::npos) << log;
  EXPECT_EQ(guest_bytes(0x500000, 0x20), expected_object2());
}

using LeStartupDeathTest = LeStartupTest;

TEST_F(LeStartupDeathTest, FatalErrorsEndWithCodeOne) {
  // Nothing to load.
  EXPECT_EXIT(le_load_vx9(), testing::ExitedWithCode(1),
              "FATAL: Game data not found.\n\nKeep vx9data.pak in the same folder as VX9.exe.");
  // A loose file without an LE header.
  write_binary_file(folder_.file("VX9.EXE"), std::string(64, 'M'));
  EXPECT_EXIT(le_load_vx9(), testing::ExitedWithCode(1),
              "FATAL: VX9.EXE: no LE header \\(not the DOS/4GW VX9.EXE\\?\\)");
  // An executable in the pack with a bad fixup.
  LeSpec spec;
  spec.fixups[1] = fixup(0x06, 0x00, 0, 1, 0);
  const std::vector<uint8_t> pack = fixture::make_pack({{"VX9.EXE", as_text(make_le(spec).bytes)}});
  ASSERT_TRUE(pack_use_bytes(pack.data(), pack.size()));
  EXPECT_EXIT(le_load_vx9(), testing::ExitedWithCode(1), "FATAL: unexpected fixup type 06");
}

}  // namespace
