/*
 * Drives the INT 21h layer the way a guest program does: plant names and data in guest memory, set
 * registers, call dos_int21(), then look at EAX, the carry flag, guest memory and the host folder.
 * Files come from two places, the working folder and a pack built in memory, and many tests check
 * which of the two answers. The fixture starts each test with a reset machine, no pack and an
 * empty folder, which is why tests can expect exact handle and descriptor numbers. Results must be
 * read before the next call, since each call reuses the same registers.
 */
#include "runtime/dos.h"

#include "platform/platform.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/machine.h"
#include "runtime/pack.h"
#include "support/guest_harness.h"
#include "support/test_env.h"
#include "tests/runtime/loader_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// The address handed to dos_int21(); it shows up again in the "unhandled int 21h" log line.
constexpr uint32_t INT_ADDRESS = 0x00401234u;
constexpr uint32_t NAME_ADDRESS = 0x00200000u;   // guest names (DS base is 0)
// Names at NAME_ADDRESS have 0x400 bytes, terminator included, before they would run into this
// one.
constexpr uint32_t NAME2_ADDRESS = 0x00200400u;
constexpr uint32_t BUFFER_ADDRESS = 0x00210000u;
constexpr uint32_t CF = 0x01u, ZF = 0x40u;

// A fresh machine and DOS layer, no pack, in an empty working folder.
class Dos : public testing::Test {
 protected:
  // The trace variable is removed because several tests compare stderr exactly, and a value from
  // the user's environment would add lines. The old working folder must be saved before the switch
  // to the temporary one.
  void SetUp() override {
    harness_reset();
    dos_reset();
    pack_use_bytes(nullptr, 0);
    extended_memory_top = 0x01000000u;
    unsetenv("VX9_TRACEIO");
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  // Runs before folder_ is destroyed, so the process has already left the temporary folder by
  // then.
  void TearDown() override {
    dos_reset();
    pack_use_bytes(nullptr, 0);
    unsetenv("VX9_TRACEIO");
    fs::current_path(previous_);
  }

  // A failing ASSERT_TRUE leaves just this helper; the calling test carries on.
  void use_pack(const std::vector<fixture::PackFile>& files) {
    const std::vector<uint8_t> bytes = fixture::make_pack(files);
    ASSERT_TRUE(pack_use_bytes(bytes.data(), bytes.size()));
  }

  // Adds the terminating zero, so one byte more than the text is overwritten in guest memory.
  static void plant_text(uint32_t address, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    harness_plant_bytes(address, bytes);
  }

  static std::string guest_text(uint32_t address, size_t length) {
    return std::string(reinterpret_cast<const char*>(guest_ptr(address)), length);
  }

  // INT 21h with AX; the other registers as the test set them.
  static void int21(uint16_t ax) {
    // Sets all of EAX, so its upper half is zero on entry and a function that leaves EAX alone
    // gives back exactly ax.
    harness_set_reg(EAX, ax);
    dos_int21(INT_ADDRESS);
  }
  static bool carry() { return (harness_flags() & CF) != 0; }
  static uint32_t eax() { return harness_reg(EAX); }

  // 3Dh/3Ch/5Bh with the name at DS:EDX; returns EAX.
  static uint32_t open(const std::string& name, uint16_t ax = 0x3D00) {
    // The result is a handle when carry is clear and an error code when it is set. The ranges
    // overlap (5 is both the first handle and "access denied"), so callers check carry() too.
    plant_text(NAME_ADDRESS, name);
    harness_set_reg(EDX, NAME_ADDRESS);
    int21(ax);
    return eax();
  }
  static uint32_t read(uint32_t handle, uint32_t count, uint32_t address = BUFFER_ADDRESS) {
    harness_set_reg(EBX, handle);
    harness_set_reg(ECX, count);
    harness_set_reg(EDX, address);
    int21(0x3F00);
    return eax();
  }
  static uint32_t write(uint32_t handle, const std::string& bytes) {
    // The data goes through BUFFER_ADDRESS, which also holds the bytes of the last read(). The
    // count leaves out the terminator that plant_text() adds.
    plant_text(BUFFER_ADDRESS, bytes);
    harness_set_reg(EBX, handle);
    harness_set_reg(ECX, static_cast<uint32_t>(bytes.size()));
    harness_set_reg(EDX, BUFFER_ADDRESS);
    int21(0x4000);
    return eax();
  }
  // 42h; returns the new position from DX:AX.
  static uint32_t seek(uint32_t handle, int32_t offset, uint8_t mode) {
    // The signed offset travels as CX:DX, so -5 becomes CX=FFFF and DX=FFFB. The value returned is
    // a position just when carry is clear.
    harness_set_reg(EBX, handle);
    harness_set_reg(ECX, static_cast<uint32_t>(offset) >> 16);
    harness_set_reg(EDX, static_cast<uint32_t>(offset) & 0xFFFFu);
    int21(static_cast<uint16_t>(0x4200 | mode));
    return (harness_reg(EDX) & 0xFFFFu) << 16 | (eax() & 0xFFFFu);
  }
  static void close(uint32_t handle) {
    harness_set_reg(EBX, handle);
    int21(0x3E00);
  }
  static std::string read_all(uint32_t handle, uint32_t count = 256) {
    // For reads that succeed: after a failed one the error code would be taken as the length.
    const uint32_t got = read(handle, count);
    return guest_text(BUFFER_ADDRESS, got);
  }

  TempFolder folder_;
  fs::path previous_;
};

// ---- Open, read, write, seek ---------------------------------------------------

TEST_F(Dos, HostFileShadowsPackEntryAndPackEntryServesReadOnly) {
  use_pack({{"BOTH.DAT", "from pack"}, {"PACKONLY.DAT", "0123456789"}});
  write_binary_file("both.dat", "from host");

  const uint32_t both = open("BOTH.DAT");
  ASSERT_FALSE(carry());
  // Handles 0 to 4 are set aside, so the first file opened gets 5 and the next one 6.
  EXPECT_EQ(both, 5u);
  EXPECT_EQ(read_all(both), "from host");

  CaptureStderr();
  const uint32_t packed = open("c:\\packonly.dat");
  EXPECT_NE(GetCapturedStderr().find("open 'c:\\packonly.dat' -> (pack) ok\n"), std::string::npos);
  ASSERT_FALSE(carry());
  EXPECT_EQ(packed, 6u);
  EXPECT_EQ(read_all(packed, 4), "0123");
  // Goes on from position 4, where the read before stopped.
  EXPECT_EQ(read_all(packed), "456789");
  EXPECT_EQ(read(packed, 10), 0u);  // at the end: 0 bytes, no error
  EXPECT_FALSE(carry());

  EXPECT_EQ(write(packed, "x"), 5u);  // access denied
  EXPECT_TRUE(carry());

  // Pack entries clamp a move before the start to 0 and report success; HostFileReadWriteSeek
  // shows that a host file fails with 0x19 instead.
  EXPECT_EQ(seek(packed, -5, 0), 0u);  // before the start: 0
  EXPECT_FALSE(carry());
  EXPECT_EQ(read_all(packed, 2), "01");
  // Mode 1 counts from the current position: 2 bytes were just read, so 2 + 3 = 5. Mode 2, below,
  // counts from the end: 10 - 2 = 8.
  EXPECT_EQ(seek(packed, 3, 1), 5u);
  EXPECT_EQ(read_all(packed, 1), "5");
  EXPECT_EQ(seek(packed, -2, 2), 8u);
  EXPECT_EQ(read_all(packed), "89");
  // The value is above 0xFFFF, so it comes back right just if DX carries the upper half.
  EXPECT_EQ(seek(packed, 0x12345, 0), 0x12345u);  // past the end stays there
  EXPECT_EQ(read(packed, 10), 0u);
  EXPECT_FALSE(fs::exists("PACKONLY.DAT"));
}

TEST_F(Dos, WritingAPackOnlyFileCopiesItToTheHostFirst) {
  use_pack({{"SAVE.DAT", "pack bytes"}});
  CaptureStderr();
  const uint32_t h = open("Save.dat", 0x3D02);
  EXPECT_NE(GetCapturedStderr().find("open 'Save.dat' -> Save.dat ok\n"), std::string::npos);
  ASSERT_FALSE(carry());
  EXPECT_EQ(write(h, "PACK"), 4u);
  // The write moved the shared position to 4, so the read returns the six bytes copied from the
  // pack that were not overwritten.
  EXPECT_EQ(read_all(h), " bytes");  // reads and writes share the host file
  close(h);
  EXPECT_EQ(read_text_file("Save.dat"), "PACK bytes");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // no temporary left

  // From now on the host file is the one opened.
  const uint32_t again = open("SAVE.DAT");
  // The pack still holds lower-case "pack", so the upper-case text proves that the host copy was
  // opened.
  EXPECT_EQ(read_all(again), "PACK bytes");
}

TEST_F(Dos, FailedCopyOutServesThePackEntryReadOnly) {
  use_pack({{"SUB/MISSING.DAT", "abc"}});
  CaptureStderr();
  // With no SUB folder the copy cannot be made. The open still succeeds, though it asked for
  // writing, and the refusal comes at the first write.
  const uint32_t h = open("SUB\\MISSING.DAT", 0x3D02);  // the host folder does not exist
  EXPECT_NE(GetCapturedStderr().find("-> (pack) ok"), std::string::npos);
  ASSERT_FALSE(carry());
  EXPECT_EQ(read_all(h), "abc");
  EXPECT_EQ(write(h, "z"), 5u);
  EXPECT_TRUE(carry());
  EXPECT_FALSE(fs::exists("SUB"));
}

#if !defined(_WIN32)
TEST_F(Dos, ShortCopyOutLeavesNoTruncatedFileBehind) {
  const std::string content(64 * 1024, 'p');
  use_pack({{"BIG.DAT", content}});
  // A file-size limit makes the copy's write come up short.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 1000;
  // Going over the limit raises SIGXFSZ, which by default ends the process. With it ignored, the
  // write fails with an error that the copy can notice.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  CaptureStderr();
  const uint32_t h = open("BIG.DAT", 0x3D02);
  const std::string log = GetCapturedStderr();
  // Limit and handler apply to the whole process, so they are put back before any check can write
  // output or leave the test.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_NE(log.find("open 'BIG.DAT' -> (pack) ok"), std::string::npos) << log;
  ASSERT_FALSE(carry());
  // The folder must be empty: neither a partial BIG.DAT nor a temporary file may stay.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
  // The entry is 0x10000 bytes long, which does not fit in 16 bits, so both the count and the
  // result have to use full registers.
  EXPECT_EQ(read(h, 0x20000), content.size());
  close(h);
  // The entry is not hidden by a partial host file.
  const uint32_t again = open("BIG.DAT");
  EXPECT_EQ(read(again, 0x20000), content.size());
}
#endif

TEST_F(Dos, FailedOpensLeaveNoSlotAndNeverLeaveTheWorkingFolder) {
  CaptureStderr();
  EXPECT_EQ(open("NOFILE.DAT"), 2u);
  EXPECT_TRUE(carry());
  EXPECT_NE(GetCapturedStderr().find("open 'NOFILE.DAT' -> NOFILE.DAT FAILED\n"), std::string::npos);
  EXPECT_EQ(open("NOFILE.DAT", 0x3D02), 2u);
  EXPECT_TRUE(carry());

  fs::create_directory("inner");
  // Working one level down makes ".." lead to a real file that still lies inside the temporary
  // folder.
  fs::current_path("inner");
  write_binary_file("../OUTSIDE.DAT", "secret");
  CaptureStderr();
  // Reading, writing, creating and creating new are all refused, and with the same code 2 as a
  // missing file.
  const struct {
    const char* name;
    uint16_t ax;
  } refused[] = {
      {"..\\OUTSIDE.DAT", 0x3D00}, {"../OUTSIDE.DAT", 0x3D02}, {"C:\\..\\OUTSIDE.DAT", 0x3D00},
      {"X\\..\\..\\NEW.DAT", 0x3C00}, {"..\\NEW.DAT", 0x5B00},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(open(c.name, c.ax), 2u) << c.name;
    EXPECT_TRUE(carry()) << c.name;
  }
  EXPECT_FALSE(fs::exists("../NEW.DAT"));
  EXPECT_EQ(read_text_file("../OUTSIDE.DAT"), "secret");
  // Ends the capture and drops the log lines, which do not matter here.
  GetCapturedStderr();

  // Nothing above took a slot.
  write_binary_file("OK.DAT", "x");
  // Had a refused open kept its slot, this handle would be higher than 5.
  EXPECT_EQ(open("OK.DAT"), 5u);
  fs::current_path(folder_.path());
}

TEST_F(Dos, CreateTruncatesAndCreateNewRefusesAnExistingFile) {
  write_binary_file("OLD.DAT", "old content");
  const uint32_t h = open("old.dat", 0x3C00);  // found in any case: OLD.DAT is truncated
  ASSERT_FALSE(carry());
  close(h);
  EXPECT_EQ(read_text_file("OLD.DAT"), "");
  // Where the file system ignores case, "old.dat" exists as another name of OLD.DAT. That is
  // allowed; a second, separate file is not.
  EXPECT_FALSE(fs::exists("old.dat") && !fs::equivalent("old.dat", "OLD.DAT"));

  write_binary_file("KEEP.DAT", "keep me");
  // The check for an existing file ignores case as well: "Keep.Dat" meets KEEP.DAT and gives 0x50,
  // with the content left as it was.
  EXPECT_EQ(open("Keep.Dat", 0x5B00), 0x50u);
  EXPECT_TRUE(carry());
  EXPECT_EQ(read_text_file("KEEP.DAT"), "keep me");

  const uint32_t fresh = open("Fresh.Dat", 0x5B00);
  ASSERT_FALSE(carry());
  EXPECT_EQ(write(fresh, "new"), 3u);
  close(fresh);
  EXPECT_EQ(read_text_file("Fresh.Dat"), "new");  // a new file takes the guest's spelling
}

TEST_F(Dos, SixtiethOpenFailsAfterItsLogLine) {
  write_binary_file("F.DAT", "f");
  // Handles run from 5 to 63, which makes 59 slots.
  for (uint32_t i = 0; i < 59; ++i) {
    EXPECT_EQ(open("F.DAT"), 5 + i);
    ASSERT_FALSE(carry());
  }
  CaptureStderr();
  EXPECT_EQ(open("F.DAT"), 4u);
  EXPECT_TRUE(carry());
  // The log says "ok" because the file itself could be opened; the call fails for want of a slot,
  // with code 4.
  EXPECT_EQ(GetCapturedStderr(), "open 'F.DAT' -> F.DAT ok\n");

  // Closing handles 3 and 64 changes nothing; closing 20 frees exactly that slot.
  for (uint32_t handle : {3u, 64u, 0xFFFFu}) {
    close(handle);
    EXPECT_FALSE(carry());
  }
  EXPECT_EQ(open("F.DAT"), 4u);
  close(20);
  // The table is full but for slot 20, so the new file has to land there.
  EXPECT_EQ(open("F.DAT"), 20u);
}

TEST_F(Dos, HostFileReadWriteSeek) {
  const uint32_t h = open("RW.DAT", 0x3C00);
  ASSERT_FALSE(carry());
  EXPECT_EQ(write(h, "hello world"), 11u);
  EXPECT_EQ(seek(h, 6, 0), 6u);
  EXPECT_EQ(read_all(h, 3), "wor");
  // C streams need a seek or flush between a read and a write on the same file. The guest makes no
  // such call, so the DOS layer has to. The position is 6 + 3 = 9, and "LD" replaces the last two
  // letters.
  EXPECT_EQ(write(h, "LD"), 2u);  // a write right after a read
  EXPECT_EQ(seek(h, 0, 2), 11u);
  EXPECT_EQ(seek(h, -11, 1), 0u);
  EXPECT_EQ(read_all(h), "hello worLD");

  // Zero-length write flushes and does not truncate.
  EXPECT_EQ(seek(h, 2, 0), 2u);
  EXPECT_EQ(write(h, ""), 0u);
  EXPECT_FALSE(carry());
  // The handle is still open, so this sees the earlier writes just if they have been flushed.
  EXPECT_EQ(read_text_file("RW.DAT"), "hello worLD");

  // DX:AX carry the two halves of a position; EAX's upper half is cleared.
  harness_set_reg(EAX, 0xABCD0000u);
  // Position 0x12345 comes back as DX=0001 and AX=2345.
  EXPECT_EQ(seek(h, 0x12345, 0), 0x12345u);
  EXPECT_EQ(eax(), 0x2345u);

  // A move before the start of a host file is reported.
  seek(h, -20, 0);
  EXPECT_TRUE(carry());
  EXPECT_EQ(eax(), 0x19u);
  // Moving by 0 from the current position is how a program asks where it is.
  EXPECT_EQ(seek(h, 0, 1), 0x12345u);  // the position did not move
}

TEST_F(Dos, InvalidHandlesAndStandardHandles) {
  // Covers the reserved handles 3 and 4, numbers in range that were never opened, 64 just past the
  // last handle, and standard input used for writing or seeking. Each gives code 6.
  const struct {
    uint16_t ax;
    uint32_t handle;
  } invalid[] = {
      {0x3F00, 3}, {0x3F00, 4}, {0x3F00, 7}, {0x3F00, 64}, {0x4000, 0}, {0x4000, 3},
      {0x4000, 64}, {0x4000, 9}, {0x4200, 0}, {0x4200, 5}, {0x4200, 64},
  };
  for (const auto& c : invalid) {
    harness_set_reg(EBX, c.handle);
    harness_set_reg(ECX, 1);
    harness_set_reg(EDX, BUFFER_ADDRESS);
    int21(c.ax);
    EXPECT_TRUE(carry()) << std::hex << c.ax << " h" << c.handle;
    EXPECT_EQ(eax(), 6u) << std::hex << c.ax << " h" << c.handle;
  }

  EXPECT_EQ(read(0, 10), 0u);  // standard input is always empty
  EXPECT_FALSE(carry());

  CaptureStdout();
  EXPECT_EQ(write(1, "out"), 3u);
  EXPECT_EQ(write(2, "err"), 3u);
  // Handles 1 and 2 both end up on the host's stdout, in the order of the calls.
  EXPECT_EQ(GetCapturedStdout(), "outerr");
  EXPECT_FALSE(carry());
}

TEST_F(Dos, ReadsStopAtTheEndOfGuestMemory) {
  write_binary_file("DATA.BIN", std::string(100, 'd'));
  use_pack({{"PACK.BIN", std::string(100, 'p')}});
  // A marker at address 0: a read that wrapped past the end of guest memory would overwrite it.
  harness_plant8(0, 0x5A);
  for (const char* name : {"DATA.BIN", "PACK.BIN"}) {
    const uint32_t h = open(name);
    // Asks for 100 bytes where 16 fit. The count is cut, and the file position moves by 16 too,
    // which leaves 100 - 16 = 84 for the next read.
    EXPECT_EQ(read(h, 100, GUEST_MEMORY_SIZE - 16), 16u) << name;
    EXPECT_EQ(mem_read8(0), 0x5A) << name;  // nothing wrapped to the bottom
    EXPECT_EQ(mem_read8(GUEST_MEMORY_SIZE - 1), static_cast<uint8_t>(name[0] == 'D' ? 'd' : 'p'));
    // The largest possible count must not overflow when it is added to the address.
    EXPECT_EQ(read(h, 0xFFFFFFFFu, BUFFER_ADDRESS), 84u) << name;  // the rest of the file
  }
}

TEST_F(Dos, TraceLinesWhenAskedFor) {
  use_pack({{"T.DAT", "trace"}});
  const uint32_t h = open("T.DAT");
  CaptureStderr();
  read(h, 2);
  EXPECT_EQ(GetCapturedStderr(), "");

  // Set after the file was opened and read, so the layer has to notice the variable between calls.
  setenv("VX9_TRACEIO", "1", 1);
  CaptureStderr();
  // Two of the five bytes of "trace" were read before, so 3 are left of the 10 asked for.
  read(h, 10);
  seek(h, -5, 0);
  EXPECT_EQ(GetCapturedStderr(),
            "read h5 10 bytes -> 00210000 got 3\n"
            "seek h5 off -5 mode 0 -> 0\n");
}

TEST_F(Dos, ConIsTheConsoleNeverAHostFile) {
  CaptureStderr();
  // The console takes a normal handle from the table, but its output goes to stderr, unlike
  // handles 1 and 2.
  const uint32_t h = open("con", 0x3D01);
  ASSERT_FALSE(carry());
  EXPECT_EQ(write(h, "fatal message\r\n"), 15u);
  EXPECT_FALSE(carry());
  const std::string log = GetCapturedStderr();
  EXPECT_NE(log.find("open 'con' -> (console) ok\n"), std::string::npos);
  EXPECT_NE(log.find("fatal message\r\n"), std::string::npos);
  EXPECT_EQ(read(h, 10), 0u);
  harness_set_reg(EBX, h);
  int21(0x4400);
  EXPECT_EQ(harness_reg(EDX), 0x80D3u);  // a character device
  close(h);
  EXPECT_FALSE(carry());

  CaptureStderr();
  const uint32_t created = open("C:\\CON", 0x3C00);
  GetCapturedStderr();
  ASSERT_FALSE(carry());
  close(created);
  // No file called CON may appear, even from the create function.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
}

// ---- Directory search ----------------------------------------------------------

class DosFind : public Dos {
 protected:
  // All names one search returns: find first with pattern, then find next.
  std::vector<std::string> find_all(const std::string& pattern) {
    std::vector<std::string> names;
    plant_text(NAME_ADDRESS, pattern);
    harness_set_reg(EDX, NAME_ADDRESS);
    // Asks for folders too (attribute 0x10); the host files test checks that they are left out all
    // the same.
    harness_set_reg(ECX, 0x10);
    int21(0x4E00);
    // Carry marks the end of the search. The limit of 100 keeps a search that never ends from
    // hanging the test.
    for (int i = 0; i < 100 && !carry(); ++i) {
      names.push_back(reinterpret_cast<const char*>(guest_ptr(dos_dta_address + 0x1E)));
      int21(0x4F00);
    }
    // An empty search and one that has run out both finish with code 0x12.
    EXPECT_EQ(eax(), 0x12u) << pattern;
    // The host lists files in no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DosFind, HostFilesThenPackEntriesEachOnce) {
  use_pack({{"SHARED.DAT", "pack"}, {"PACKONLY.DAT", "12345"}, {"NOEXT", ""}, {"GRAPHICS/A.GRA", "a"},
            {"GRAPHICS/B.GRA", "b"}, {"GRAPHICS/DEEP/C.GRA", "c"}});
  write_binary_file("shared.dat", "host");
  write_binary_file("host.txt", "h");
  fs::create_directory("folder.dir");  // folders are never returned
  fs::create_directory("graphics");
  write_binary_file("graphics/local.gra", "l");
  write_binary_file("graphics/b.gra", "host b");

  using V = std::vector<std::string>;
  // NOEXT is missing because "*.*" needs a dot in the name. Entries inside GRAPHICS do not show up
  // at this level.
  EXPECT_EQ(find_all("*.*"), (V{"HOST.TXT", "PACKONLY.DAT", "SHARED.DAT"}));
  EXPECT_EQ(find_all("*"), (V{"HOST.TXT", "NOEXT", "PACKONLY.DAT", "SHARED.DAT"}));
  EXPECT_EQ(find_all("C:\\S*.DAT"), (V{"SHARED.DAT"}));
  // B.GRA is in both places and comes once; the host's names come back in upper case; C.GRA lies
  // one folder deeper and is left out.
  const V graphics{"A.GRA", "B.GRA", "LOCAL.GRA"};
  EXPECT_EQ(find_all("GRAPHICS\\*.GRA"), graphics);
  EXPECT_EQ(find_all("GRAPHICS/*.GRA"), graphics);
  EXPECT_EQ(find_all("graphics/?.gra"), (V{"A.GRA", "B.GRA"}));
  EXPECT_EQ(find_all("NOTHING.*"), V{});
  EXPECT_EQ(find_all("NOFOLDER\\*.*"), V{});

  // The shadowed entry reports the host file's size.
  find_all("SHARED.DAT");
  plant_text(NAME_ADDRESS, "SHARED.DAT");
  int21(0x4E00);
  EXPECT_EQ(mem_read32(dos_dta_address + 0x1A), 4u);
}

TEST_F(DosFind, FillsTheDiskTransferArea) {
  use_pack({{"ABCDEFGHIJKLMNOP.BIN", "12345"}});
  // The DTA set through a non-zero DS base.
  load_segment(SEG_DS, PSP_SELECTOR);
  harness_set_reg(EDX, 0x40);
  int21(0x1A00);
  // The transfer area is kept as a linear address, DS base plus EDX at the time of the call, so
  // changing DS afterwards does not move it.
  EXPECT_EQ(dos_dta_address, PSP_ADDRESS + 0x40);
  // The results end at offset 0x2A. The filler covers one byte more, so a write past the end would
  // show at 0x2B.
  std::vector<uint8_t> filler(0x2C, 0xEE);
  harness_plant_bytes(dos_dta_address, filler);

  load_segment(SEG_DS, DATA_SELECTOR);
  plant_text(NAME_ADDRESS, "*.BIN");
  harness_set_reg(EDX, NAME_ADDRESS);
  int21(0x4E00);
  ASSERT_FALSE(carry());
  const uint32_t dta = dos_dta_address;
  EXPECT_EQ(mem_read8(dta + 0x14), 0xEE);  // untouched
  EXPECT_EQ(mem_read8(dta + 0x15), 0x20);
  EXPECT_EQ(mem_read32(dta + 0x1A), 5u);
  // The name field has 13 bytes. This name is longer, so it is cut to 12 characters and a zero.
  EXPECT_EQ(guest_text(dta + 0x1E, 13), std::string("ABCDEFGHIJKL\0", 13));
  EXPECT_EQ(mem_read8(dta + 0x2B), 0xEE);

  int21(0x2F00);
  EXPECT_EQ(harness_reg(EBX), dta);
  // EBX already holds the full linear address, so ES must have base 0 for ES:EBX to point at the
  // area.
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], DATA_SELECTOR);
  EXPECT_EQ(g_cpu.seg_base[SEG_ES], 0u);

  // A search that would leave the working folder finds nothing.
  plant_text(NAME_ADDRESS, "..\\*.*");
  int21(0x4E00);
  EXPECT_TRUE(carry());
  // A path outside the folder gives code 3, not the 0x12 of a search without matches. The earlier
  // "*.BIN" search is not continued by the find next that follows.
  EXPECT_EQ(eax(), 3u);
  int21(0x4F00);
  EXPECT_TRUE(carry());
  EXPECT_EQ(eax(), 0x12u);
}

// ---- Memory blocks -------------------------------------------------------------

TEST_F(Dos, MemoryBlocksComeFromExtendedMemory) {
  // Not a multiple of 16, so the block has to start at the next one, 0x01000010. BX counts units
  // of 16 bytes: 0x100 makes 4096.
  extended_memory_top = 0x01000008u;
  harness_set_reg(EBX, 0x0100);
  CaptureStderr();
  int21(0x4800);
  EXPECT_EQ(GetCapturedStderr(), "int21 48h alloc 4096 bytes at 01000010 sel 002F\n");
  ASSERT_FALSE(carry());
  // A selector is the descriptor index times 8 plus its low three bits, here 7: 5 * 8 + 7 = 0x2F,
  // as in the log line.
  EXPECT_EQ(eax(), 5u * 8 + 7);
  EXPECT_EQ(g_descriptors[5].base, 0x01000010u);
  // The limit is the last valid offset, one less than the size.
  EXPECT_EQ(g_descriptors[5].limit, 0x0FFFu);
  EXPECT_EQ(extended_memory_top, 0x01001010u);

  // The size query allocates nothing.
  harness_set_reg(EBX, 0xFFFF);
  int21(0x4800);
  EXPECT_TRUE(carry());
  EXPECT_EQ(eax(), 8u);
  // On failure BX tells how much is left, and being 16 bits wide it cannot say more than 0xFFFF.
  EXPECT_EQ(harness_reg(EBX), 0xFFFFu);
  EXPECT_EQ(extended_memory_top, 0x01001010u);
  EXPECT_FALSE(g_descriptors[6].present);

  // A block that would pass the end of guest memory is refused with what is left.
  extended_memory_top = GUEST_MEMORY_SIZE - 0x1000;
  // 0x101 units are 0x1010 bytes, 16 more than the 0x1000 left, so BX comes back as 0x100.
  harness_set_reg(EBX, 0x0101);
  int21(0x4800);
  EXPECT_TRUE(carry());
  EXPECT_EQ(eax(), 8u);
  EXPECT_EQ(harness_reg(EBX), 0x0100u);
  EXPECT_EQ(extended_memory_top, GUEST_MEMORY_SIZE - 0x1000);
  EXPECT_FALSE(g_descriptors[6].present);
  harness_set_reg(EBX, 0x0100);  // exactly what is left fits
  int21(0x4800);
  EXPECT_FALSE(carry());
  // Index 6 follows directly on 5: the two refused requests used up no descriptor.
  EXPECT_EQ(eax(), 6u * 8 + 7);
  EXPECT_EQ(extended_memory_top, GUEST_MEMORY_SIZE);
  harness_set_reg(EBX, 0x0001);
  int21(0x4800);
  EXPECT_EQ(harness_reg(EBX), 0u);
  EXPECT_TRUE(carry());
}

// The working folder's own name may be anything (guest names stay 8.3
// ASCII): create, write and close a file, find it, read it back, write to a
// pack-only file (copied out through a temporary file), rename and delete.
TEST_F(DosFind, WorkInFoldersWithUnusualNames) {
  use_pack({{"PACKED.DAT", "pack bytes"}});
  for (const std::string& name : unusual_folder_names()) {
    SCOPED_TRACE(name);
    const std::string folder = folder_.file(name);
    ASSERT_TRUE(platform_create_folder(folder.c_str()));
    // The guest keeps using plain names; just the folder they are resolved in has the unusual one.
    ASSERT_TRUE(platform_set_current_folder(folder.c_str()));

    const uint32_t created = open("SCORES.VX9", 0x3C00);
    ASSERT_FALSE(carry());
    EXPECT_EQ(write(created, "hello"), 5u);
    close(created);
    EXPECT_EQ(read_text_file(folder + "/SCORES.VX9"), "hello");

    EXPECT_EQ(find_all("*.VX9"), std::vector<std::string>{"SCORES.VX9"});
    EXPECT_EQ(mem_read32(dos_dta_address + 0x1A), 5u);
    const uint32_t reopened = open("scores.vx9");
    ASSERT_FALSE(carry());
    EXPECT_EQ(read_all(reopened), "hello");
    close(reopened);

    // The pack still serves the entry in each new folder, so the copy to the host is made again on
    // every pass.
    const uint32_t copied = open("PACKED.DAT", 0x3D02);
    ASSERT_FALSE(carry());
    EXPECT_EQ(write(copied, "PACK"), 4u);
    close(copied);
    EXPECT_EQ(read_text_file(folder + "/PACKED.DAT"), "PACK bytes");
    std::vector<PlatformFolderItem> items;
    ASSERT_TRUE(platform_list_folder(folder.c_str(), items));
    // The two are SCORES.VX9 and PACKED.DAT.
    EXPECT_EQ(items.size(), 2u);  // no temporary file left

    // Rename takes the old name at DS:EDX and the new one at ES:EDI, so ES needs the flat base
    // too.
    load_segment(SEG_ES, DATA_SELECTOR);
    plant_text(NAME_ADDRESS, "SCORES.VX9");
    plant_text(NAME2_ADDRESS, "OLD.VX9");
    harness_set_reg(EDX, NAME_ADDRESS);
    harness_set_reg(EDI, NAME2_ADDRESS);
    int21(0x5600);
    EXPECT_FALSE(carry());
    EXPECT_EQ(read_text_file(folder + "/OLD.VX9"), "hello");
    plant_text(NAME_ADDRESS, "OLD.VX9");
    int21(0x4100);
    EXPECT_FALSE(carry());
    EXPECT_EQ(platform_path_kind((folder + "/OLD.VX9").c_str()), PATH_MISSING);
    // Back to the outer folder before the next pass, and so that the process does not stay in one
    // that is about to go.
    fs::current_path(folder_.path());
  }
}

// ---- Files by name -------------------------------------------------------------

TEST_F(Dos, DeleteRenameAndAttributes) {
  use_pack({{"INPACK.DAT", "p"}});
  write_binary_file("Host.Dat", "h");
  const struct {
    const char* name;
    bool found;
  } attributes[] = {{"HOST.DAT", true}, {"inpack.dat", true}, {"NONE.DAT", false}, {"..\\HOST.DAT", false}};
  for (const auto& c : attributes) {
    plant_text(NAME_ADDRESS, c.name);
    harness_set_reg(EDX, NAME_ADDRESS);
    harness_set_reg(ECX, 0);
    int21(0x4300);
    EXPECT_EQ(carry(), !c.found) << c.name;
    // CX holds the attribute 0x20 when the file is found; otherwise EAX holds error 2.
    EXPECT_EQ(c.found ? harness_reg(ECX) : eax(), c.found ? 0x20u : 2u) << c.name;
  }

  load_segment(SEG_ES, DATA_SELECTOR);
  plant_text(NAME_ADDRESS, "HOST.DAT");
  plant_text(NAME2_ADDRESS, "Renamed.Dat");
  harness_set_reg(EDX, NAME_ADDRESS);
  harness_set_reg(EDI, NAME2_ADDRESS);
  int21(0x5600);
  EXPECT_FALSE(carry());
  EXPECT_EQ(read_text_file("Renamed.Dat"), "h");
  harness_set_reg(EDX, NAME_ADDRESS);  // HOST.DAT is gone now
  int21(0x5600);
  EXPECT_TRUE(carry());
  // 0x5600 is what int21() put there, so the value shows that carry alone reports the failure.
  EXPECT_EQ(eax(), 0x5600u);  // a failed rename leaves EAX alone
  plant_text(NAME2_ADDRESS, "..\\OUT.DAT");
  plant_text(NAME_ADDRESS, "RENAMED.DAT");
  int21(0x5600);
  EXPECT_TRUE(carry());
  EXPECT_TRUE(fs::exists("Renamed.Dat"));

  // The flags checked after the loop belong to the fourth call. The third one deletes the file in
  // spite of the different case.
  for (const char* name : {"..\\Renamed.Dat", "NONE.DAT", "renamed.dat", "renamed.dat"}) {
    plant_text(NAME_ADDRESS, name);
    harness_set_reg(EDX, NAME_ADDRESS);
    int21(0x4100);
  }
  EXPECT_TRUE(carry());  // the second delete of the same file
  EXPECT_EQ(eax(), 2u);
  EXPECT_FALSE(fs::exists("Renamed.Dat"));
}

// ---- The rest of the table -----------------------------------------------------

TEST_F(Dos, SmallFunctionsAndFlags) {
  struct Case {
    uint16_t ax;
    GuestReg reg;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x0E05, EAX, 0x0E1A}, {0x1900, EAX, 0x1902}, {0x2B11, EAX, 0x2B00}, {0x2D11, EAX, 0x2D00},
      {0x3000, EAX, 5},      {0x3000, EBX, 0},      {0x3000, ECX, 0},      {0x3301, EDX, 0x11111100},
      {0x3600, EAX, 64},     {0x3600, EBX, 32767},  {0x3600, ECX, 512},    {0x3600, EDX, 65535},
      {0x6200, EBX, 0x1F},   {0x5700, ECX, 0},      {0x5700, EDX, 0x2100}, {0x5701, EDX, 0x11111111},
      {0x4408, EAX, 1},      {0x4409, EAX, 1},
  };
  for (const Case& c : cases) {
    // The pattern shows how much of a register was written: 0x3301 clears just DL and gives
    // 0x11111100, while 0x5701 leaves EDX as it was.
    for (GuestReg r : {EBX, ECX, EDX}) harness_set_reg(r, 0x11111111u);
    harness_set_flags(0x202 | ZF);
    int21(c.ax);
    EXPECT_EQ(harness_reg(c.reg), c.expected) << std::hex << c.ax << " reg " << c.reg;
    EXPECT_TRUE(harness_flags() & ZF) << std::hex << c.ax;  // other flags keep their values
  }
  harness_set_flags(0x202 | CF);
  int21(0x3000);
  EXPECT_TRUE(carry());  // "unchanged" functions leave CF alone
  // These functions must clear a carry that was set before the call, unlike 0x3000 above.
  for (uint16_t ax : {0x3B00, 0x4900, 0x4A00, 0x5700, 0x4400, 0x4408}) {
    harness_set_flags(0x202 | CF);
    int21(ax);
    EXPECT_FALSE(carry()) << std::hex << ax;
  }
  int21(0x4409);
  EXPECT_TRUE(carry());

  for (uint32_t handle : {0u, 2u, 3u}) {
    harness_set_reg(EBX, handle);
    int21(0x4400);
    // Handles below 3 report a character device, 3 does not.
    EXPECT_EQ(harness_reg(EDX), handle < 3 ? 0x80D3u : 2u);
  }

  harness_set_reg(ESI, BUFFER_ADDRESS);
  int21(0x4700);
  EXPECT_EQ(guest_text(BUFFER_ADDRESS, 4), std::string("VX9\0", 4));

  // 06h input request: no character, ZF set, CF kept.
  harness_set_reg(EDX, 0xFF);
  harness_set_flags(0x202 | CF);
  int21(0x0612);
  // AL went in as 0x12 and comes back as 0, so "no character" is written and not left over.
  EXPECT_EQ(eax(), 0x0600u);
  EXPECT_EQ(harness_flags() & (ZF | CF), ZF | CF);

  // 0Bh looks at the BIOS key queue.
  int21(0x0B00);
  EXPECT_EQ(eax() & 0xFF, 0x00u);
  // Puts one key in the ring by hand: store the word, then advance the index, which wraps after 64
  // entries. The queue counts as empty while nothing has been added.
  g_bios_keys.words[g_bios_keys.write_index] = 0x1C0D;
  g_bios_keys.write_index = (g_bios_keys.write_index + 1) & 0x3F;
  int21(0x0B00);
  EXPECT_EQ(eax() & 0xFF, 0xFFu);
}

TEST_F(Dos, InterruptVectorsAndTheExtenderAnswer) {
  load_segment(SEG_DS, PSP_SELECTOR);
  harness_set_reg(EDX, 0x00401000u);
  CaptureStderr();
  int21(0x2508);
  EXPECT_EQ(GetCapturedStderr(), "int21 set vector 08 -> 00401000\n");
  // The vector keeps selector and offset apart. The DS base is not added in, so the log line and
  // EBX show the plain EDX.
  EXPECT_EQ(g_pm_vectors[8].selector, PSP_SELECTOR);
  int21(0x3508);
  EXPECT_EQ(harness_reg(EBX), 0x00401000u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], PSP_SELECTOR);
  // Loading ES has to bring its base along with the selector, or the guest would read through an
  // old base.
  EXPECT_EQ(g_cpu.seg_base[SEG_ES], PSP_ADDRESS);

  // Arbitrary values, so that the zeros expected after the call must come from the call.
  g_cpu.seg_sel[SEG_GS] = 0x17;
  g_cpu.seg_base[SEG_GS] = 0x1234;
  harness_set_reg(EDX, 0x0078);
  int21(0xFF00);
  EXPECT_EQ(eax(), 0x4734FFFFu);
  EXPECT_EQ(g_cpu.seg_sel[SEG_GS], 0u);
  EXPECT_EQ(g_cpu.seg_base[SEG_GS], 0u);

  // Any other DX, and any function not in the table: logged every time, CF=1,
  // registers unchanged.
  for (uint16_t ax : {0xFF00, 0x7700, 0x7700}) {
    // EDX differs from the accepted 0x0078 by one, which is enough to refuse 0xFF00. 0x7700 is in
    // the list twice to show that a repeat is logged again.
    harness_set_reg(EDX, 0x0079);
    harness_set_flags(0x202);
    CaptureStderr();
    int21(ax);
    char line[64];
    std::snprintf(line, sizeof line, "unhandled int 21h AX=%04X at 00401234\n", ax);
    EXPECT_EQ(GetCapturedStderr(), line);
    EXPECT_TRUE(carry());
    EXPECT_EQ(eax(), ax);
    EXPECT_EQ(harness_reg(EDX), 0x0079u);
  }
}

TEST_F(Dos, ConsoleOutput) {
  CaptureStdout();
  harness_set_reg(EDX, 'A');
  int21(0x0200);
  harness_set_reg(EDX, 'B');
  int21(0x0600);
  plant_text(BUFFER_ADDRESS, "Hello$World");
  harness_set_reg(EDX, BUFFER_ADDRESS);
  int21(0x0900);
  // The '$' ends the string and is not printed, nor is anything after it.
  EXPECT_EQ(GetCapturedStdout(), "ABHello");

  // A string without '$' stops at the end of guest memory...
  const std::string tail(8, 't');
  harness_plant_bytes(GUEST_MEMORY_SIZE - 8, std::vector<uint8_t>(tail.begin(), tail.end()));
  CaptureStdout();
  harness_set_reg(EDX, GUEST_MEMORY_SIZE - 8);
  int21(0x0900);
  EXPECT_EQ(GetCapturedStdout(), tail);
  // ...and after 64 KiB anywhere else.
  std::vector<uint8_t> run(0x20000, 'r');
  // 0x20000 bytes without a '$', twice the limit, so the output stops because of the limit and not
  // at the end of the data.
  harness_plant_bytes(BUFFER_ADDRESS, run);
  CaptureStdout();
  harness_set_reg(EDX, BUFFER_ADDRESS);
  int21(0x0900);
  EXPECT_EQ(GetCapturedStdout().size(), 0x10000u);
}

TEST_F(Dos, DateAndTimeFromTheHost) {
  int21(0x2A00);
  // The year is in CX, month and day are in DH and DL, and the weekday, 0 to 6, is in AL.
  const uint32_t year = harness_reg(ECX) & 0xFFFF, month = (harness_reg(EDX) >> 8) & 0xFF,
                 day = harness_reg(EDX) & 0xFF, weekday = eax() & 0xFF;
  EXPECT_GE(year, 2020u);
  EXPECT_TRUE(month >= 1 && month <= 12);
  EXPECT_TRUE(day >= 1 && day <= 31);
  EXPECT_LE(weekday, 6u);
  int21(0x2C00);
  EXPECT_LE((harness_reg(ECX) >> 8) & 0xFF, 23u);
  EXPECT_LE(harness_reg(ECX) & 0xFF, 59u);
  // 60 is allowed because the host's clock may report a leap second.
  EXPECT_LE((harness_reg(EDX) >> 8) & 0xFF, 60u);
  EXPECT_LE(harness_reg(EDX) & 0xFF, 99u);
}

TEST_F(Dos, TerminateExitsWithAl) {
  // The statement runs in a child process, so the exit does not end the test program. AL, here 03,
  // becomes the exit code, and the message is looked for on stderr.
  EXPECT_EXIT(
      {
        harness_set_reg(EAX, 0x4C03);
        dos_int21(INT_ADDRESS);
      },
      testing::ExitedWithCode(3), "program exit code 3\n");
}

}  // namespace
