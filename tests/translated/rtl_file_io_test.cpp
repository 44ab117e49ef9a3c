// Low-level file I/O of the run-time library over a small scripted DOS: text
// and binary reads, opening with its flags, closing, seeking and lengths.
#include "runtime/dos.h"
#include "support/guest_harness.h"
#include "support/test_env.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_READ = 0x0042D0B9u;
constexpr uint32_t RTL_OPEN = 0x0042D1B4u;
constexpr uint32_t RTL_OPEN_WORKER = 0x0042D1D8u;
constexpr uint32_t RTL_CLOSE = 0x0042D4D1u;
constexpr uint32_t RTL_FILELENGTH = 0x0042D4F1u;
constexpr uint32_t HANDLE_COUNT = 0x00545404u;
constexpr uint32_t DEFAULT_FILE_MODE = 0x005446A5u;
constexpr uint32_t PATH = 0x00010000u;
constexpr uint32_t BUFFER = 0x00020000u;

struct OpenFile {
  std::string name;
  uint32_t position = 0;
};

// DOS files in memory; DOS functions 3Ch-42h on them.
class FakeFileDos {
 public:
  std::map<std::string, std::string> files;
  std::map<uint32_t, OpenFile> handles;
  std::vector<size_t> read_sizes;  // bytes delivered per read (0: end)
  std::vector<uint32_t> calls;     // AH of each call
  std::vector<uint32_t> open_al;   // AL of each open (access and share mode)
  std::vector<uint32_t> create_cx; // CX of each create (attributes)
  std::map<std::string, uint32_t> open_errors;  // names whose open fails with this code
  std::map<size_t, uint32_t> call_errors;       // the call of this index (in calls) fails with this code
  uint32_t write_error = 0;        // when not 0, writes fail with this code
  uint32_t next_handle = 5;
  size_t chunk = 0;                // when not 0, reads deliver at most this many

  void install() {
    set_interrupt_handler([this](uint32_t vector, uint32_t) { serve(vector); });
  }

 private:
  void fail(uint32_t code) {
    g_cpu.regs[EAX] = code;
    set_interrupt_carry(true);
  }
  void serve(uint32_t vector) {
    ASSERT_EQ(vector, 0x21u);
    uint32_t* r = g_cpu.regs;
    const uint32_t ah = (r[EAX] >> 8) & 0xFF;
    calls.push_back(ah);
    set_interrupt_carry(false);
    if (auto it = call_errors.find(calls.size() - 1); it != call_errors.end()) return fail(it->second);
    switch (ah) {
      case 0x3C:
      case 0x3D: {
        std::string name;
        for (uint32_t a = r[EDX]; mem_read8(a) != 0; ++a) name += static_cast<char>(mem_read8(a));
        if (ah == 0x3D) open_al.push_back(r[EAX] & 0xFF);
        if (ah == 0x3C) create_cx.push_back(r[ECX] & 0xFFFF);
        if (ah == 0x3D && open_errors.count(name)) return fail(open_errors[name]);
        if (ah == 0x3D && !files.count(name)) return fail(2);
        if (ah == 0x3C) files[name] = "";
        handles[next_handle] = OpenFile{name, 0};
        r[EAX] = next_handle++;
        return;
      }
      case 0x3E:
        if (!handles.erase(r[EBX])) fail(6);
        return;
      case 0x3F:
      case 0x40: {
        auto it = handles.find(r[EBX]);
        if (it == handles.end()) return fail(6);
        std::string& data = files[it->second.name];
        if (ah == 0x40 && write_error) return fail(write_error);
        if (ah == 0x40) {
          if (r[ECX] == 0) data.resize(it->second.position);  // truncate
          r[EAX] = 0;
          return;
        }
        size_t n = std::min<size_t>(r[ECX], data.size() - std::min<size_t>(data.size(), it->second.position));
        if (chunk) n = std::min(n, chunk);
        for (size_t k = 0; k < n; ++k) mem_write8(r[EDX] + k, static_cast<uint8_t>(data[it->second.position + k]));
        it->second.position += n;
        read_sizes.push_back(n);
        r[EAX] = static_cast<uint32_t>(n);
        return;
      }
      case 0x42: {
        auto it = handles.find(r[EBX]);
        if (it == handles.end()) return fail(6);
        const int32_t offset = static_cast<int32_t>(((r[ECX] & 0xFFFF) << 16) | (r[EDX] & 0xFFFF));
        const uint32_t origin = r[EAX] & 0xFF;
        if (origin > 2) return fail(1);  // no such origin: invalid function
        const int64_t base = origin == 0 ? 0 : origin == 1 ? it->second.position : files[it->second.name].size();
        it->second.position = static_cast<uint32_t>(base + offset);
        r[EAX] = it->second.position & 0xFFFF;
        r[EDX] = it->second.position >> 16;
        return;
      }
      default: FAIL() << "unexpected DOS function " << ah;
    }
  }
};

class RtlFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // The stack below ESP holds what earlier calls left there.
    for (uint32_t k = 4; k <= 1024; k += 4) harness_plant32(harness_reg(ESP) - k, 0xA5A5A5A5u);
    dos = FakeFileDos{};
    modes.clear();
    devices.clear();
    errno_value = 0;
    dos_error = 0;
    harness_plant32(HANDLE_COUNT, 20);
    dos.install();
    harness_stub(0x004354FBu, [this] { errno_value = static_cast<int>(g_cpu.regs[EAX]); });
    harness_stub(0x00435D91u, [this] {
      dos_error = g_cpu.regs[EAX];
      errno_value = 100 + static_cast<int>(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = 0xFFFFFFFFu;
    });
    harness_stub(0x00435E02u, [this] {
      auto it = modes.find(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = it == modes.end() ? 0 : it->second;
    });
    harness_stub(0x00435E57u, [this] { modes[g_cpu.regs[EAX]] = g_cpu.regs[EDX] + 0x4000; });
    harness_stub(0x0042ED36u, [this] { g_cpu.regs[EAX] = devices.count(g_cpu.regs[EAX]) ? 1 : 0; });
  }
  void TearDown() override { set_interrupt_handler(nullptr); }

  uint32_t read_call(uint32_t handle, uint32_t count) {
    harness_set_reg(EAX, handle);
    harness_set_reg(EDX, BUFFER);
    harness_set_reg(EBX, count);
    harness_set_reg(ECX, 0xC1);
    harness_set_reg(ESI, 0x51);
    EXPECT_TRUE(harness_call(RTL_READ));
    EXPECT_EQ(harness_reg(ECX), 0xC1u);
    EXPECT_EQ(harness_reg(ESI), 0x51u);
    return harness_reg(EAX);
  }
  uint32_t open_handle(const std::string& name, uint32_t mode) {
    dos.files.emplace(name, "");
    const uint32_t handle = dos.next_handle++;
    dos.handles[handle] = OpenFile{name, 0};
    modes[handle] = mode;
    return handle;
  }
  uint32_t open_call(const std::string& path, uint32_t flags, uint32_t permission = 0) {
    std::vector<uint8_t> bytes(path.begin(), path.end());
    bytes.push_back(0);
    harness_plant_bytes(PATH, bytes);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(permission);
    guest_push32(flags);
    guest_push32(PATH);
    harness_set_reg(EBX, 0xB1);
    harness_set_reg(EDX, 0xD1);
    EXPECT_TRUE(harness_call(RTL_OPEN));
    EXPECT_EQ(harness_reg(EBX), 0xB1u);
    EXPECT_EQ(harness_reg(EDX), 0xD1u);
    harness_set_reg(ESP, esp);
    return harness_reg(EAX);
  }
  std::string buffer(size_t n) { return std::string(reinterpret_cast<const char*>(guest_ptr(BUFFER)), n); }

  FakeFileDos dos;
  std::map<uint32_t, uint32_t> modes;
  std::map<uint32_t, int> devices;
  int errno_value = 0;
  uint32_t dos_error = 0;
};

// Text-mode reads: carriage returns dropped, Ctrl-Z ends the data, devices
// return after one DOS read.
TEST_F(RtlFileIoTest, TextReadTable) {
  struct Case {
    std::string data;
    uint32_t count;
    bool device;
    size_t chunk;
    std::string expected;
    uint32_t position_after;  // file position after the call
    std::vector<size_t> reads;
  };
  // 100,000 of 120,000 bytes in passes of 34,464: the count left is 65,536
  // after the first, and the second pass ends past a 64 KB boundary.
  std::string big(120000, ' ');
  for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>('a' + k % 23);
  const Case cases[] = {
      {big, 100000, false, 34464, big.substr(0, 100000), 100000, {34464, 34464, 31072}},
      {"A\r\nB", 10, false, 0, "A\nB", 4, {4, 0}},
      {"ab\x1a" "cd", 5, false, 0, "ab", 3, {5}},
      {"ab\x1a" "cdef", 5, false, 0, "ab", 3, {5}},  // the file goes on past the read
      {"\r\r\r", 4, false, 0, "", 3, {3, 0}},
      {"abcdef", 6, true, 2, "ab", 2, {2}},
      {"abcdef", 6, false, 2, "abcdef", 6, {2, 2, 2}},
      {"a\rb\rc", 3, false, 0, "abc", 5, {3, 1, 1}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Modes as rtl_open records them (4000h added); append (0080h) and a kept
    // bit of 003Ch neither make the read binary nor end it after one pass.
    const uint32_t handle = open_handle("T.TXT", c.device ? 0x60A1 : 0x40A1);
    dos.files["T.TXT"] = c.data;
    dos.chunk = c.chunk;
    const std::string name = c.data.substr(0, 8);
    EXPECT_EQ(read_call(handle, c.count), c.expected.size()) << name;
    EXPECT_TRUE(buffer(c.expected.size()) == c.expected) << name;
    EXPECT_EQ(dos.handles[handle].position, c.position_after) << name;
    EXPECT_EQ(dos.read_sizes, c.reads) << name;
  }
}

TEST_F(RtlFileIoTest, BinaryReadAndRefusedReads) {
  const uint32_t binary = open_handle("B.BIN", 0x0041);
  dos.files["B.BIN"] = "x\ry\x1az";
  EXPECT_EQ(read_call(binary, 100), 5u);
  EXPECT_EQ(buffer(5), "x\ry\x1az");
  // Fewer bytes than the file holds, and a whole file of more than 64 KB in one read.
  dos.handles[binary].position = 0;
  EXPECT_EQ(read_call(binary, 3), 3u);
  EXPECT_EQ(dos.handles[binary].position, 3u);
  std::string big(120000, ' ');
  for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>('a' + k % 23);
  dos.files["B.BIN"] = big;
  dos.handles[binary].position = 0;
  EXPECT_EQ(read_call(binary, 100000), 100000u);
  EXPECT_TRUE(buffer(100000) == big.substr(0, 100000));
  const uint32_t write_only = open_handle("W.BIN", 0x0002);
  EXPECT_EQ(read_call(write_only, 1), 0xFFFFFFFFu);
  EXPECT_EQ(errno_value, 6);
  EXPECT_EQ(read_call(17, 1), 0xFFFFFFFFu);  // not open
  EXPECT_EQ(errno_value, 4);
  // A DOS failure: the DOS code converted, in binary and in text mode.
  modes[40] = 0x0041;
  EXPECT_EQ(read_call(40, 1), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 6u);
  dos.calls.clear();
  dos.call_errors = {{0, 5}};
  EXPECT_EQ(read_call(binary, 1), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 5u);
  dos.call_errors.clear();
  modes[41] = 0x0001;
  EXPECT_EQ(read_call(41, 1), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 6u);
  // A text read that fails after a first read delivered bytes gives -1, not
  // the bytes kept so far.
  const uint32_t text = open_handle("T.TXT", 0x0001);
  dos.files["T.TXT"] = "abcdef";
  dos.chunk = 2;
  dos.calls.clear();
  dos.call_errors = {{1, 5}};
  EXPECT_EQ(read_call(text, 6), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 5u);
  EXPECT_EQ(dos.calls, (std::vector<uint32_t>{0x3F, 0x3F}));
  EXPECT_EQ(buffer(2), "ab");
}

TEST_F(RtlFileIoTest, OpenRecordsTheModeFromFlags) {
  struct Case {
    uint32_t flags;
    uint32_t default_mode;
    uint32_t previous;  // the handle's mode before the open
    uint32_t open_al;   // AL of the DOS open
    uint32_t mode;
  };
  const Case cases[] = {
      {0x0000, 0, 0, 0x00, 0x4001},          // read only, text
      {0x0001, 0, 0, 0x01, 0x4002},          // write only
      {0x0002, 0, 0, 0x02, 0x4003},          // read and write
      {0x0003, 0, 0, 0x03, 0x4000},          // no access bits of its own
      {0x0012, 0, 0, 0x02, 0x4083},          // append
      {0x0200, 0, 0, 0x00, 0x4041},          // binary
      {0x0000, 0x200, 0, 0x00, 0x4041},      // binary by default
      {0x0001, 0x200, 0, 0x01, 0x4042},      // binary by default, write only
      {0x0100, 0x200, 0, 0x00, 0x4001},      // text although binary is the default
      {0x0300, 0x200, 0, 0x00, 0x4041},      // both: binary
      {0x0000, 0x100, 0, 0x00, 0x4001},      // another default: text
      {0x0080, 0, 0, 0x80, 0x4001},          // not inherited: AL bit 7, same access
      {0x0081, 0, 0, 0x81, 0x4002},          // not inherited, write only
      {0x0000, 0, 0x60FF, 0x00, 0x403D},     // only 003Ch of the previous mode stays
  };
  for (const Case& c : cases) {
    SetUp();
    dos.files["F.DAT"] = "data";
    harness_plant32(DEFAULT_FILE_MODE, c.default_mode);
    if (c.previous) modes[5] = c.previous;
    const uint32_t handle = open_call("  F.DAT", c.flags);
    ASSERT_EQ(handle, 5u) << std::hex << c.flags;
    EXPECT_EQ(modes[handle], c.mode) << std::hex << c.flags;
    EXPECT_EQ(dos.open_al, std::vector<uint32_t>{c.open_al}) << std::hex << c.flags;
    // Without 0040h an existing file is not truncated.
    EXPECT_EQ(dos.calls, std::vector<uint32_t>{0x3D}) << std::hex << c.flags;
    EXPECT_EQ(dos.files["F.DAT"], "data") << std::hex << c.flags;
  }
  // A device keeps its bit and is never truncated.
  SetUp();
  dos.files["CON"] = "typed";
  devices[5] = 1;
  EXPECT_EQ(open_call("CON", 0x0042), 5u);
  EXPECT_EQ(modes[5], 0x6003u);
  EXPECT_EQ(dos.calls, std::vector<uint32_t>{0x3D});
  EXPECT_EQ(dos.files["CON"], "typed");
}

// A create sets the read-only attribute when the permission (0 meaning 0180h)
// minus the permission mask lacks bit 0080h.
TEST_F(RtlFileIoTest, CreateAttributesFromThePermission) {
  constexpr uint32_t FILE_PERMISSION_MASK = 0x0054545Cu;
  struct Case {
    uint32_t permission;
    uint32_t mask;
    uint32_t cx;
  };
  const Case cases[] = {
      {0x0000, 0x0000, 0}, {0x0100, 0x0000, 1}, {0x0080, 0x0000, 0},
      {0x0180, 0x0080, 1}, {0x0000, 0x0080, 1}, {0x0180, 0x0100, 0},
      {0x0001, 0x0000, 1}, {0x0040, 0x0000, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(FILE_PERMISSION_MASK, c.mask);
    EXPECT_EQ(open_call("NEW.DAT", 0x0022, c.permission), 5u) << std::hex << c.permission << " " << c.mask;
    EXPECT_EQ(dos.create_cx, std::vector<uint32_t>{c.cx}) << std::hex << c.permission << " " << c.mask;
    EXPECT_EQ(dos.calls, (std::vector<uint32_t>{0x3D, 0x3C})) << std::hex << c.permission;
    EXPECT_EQ(modes[5], 0x4003u);
  }
}

TEST_F(RtlFileIoTest, OpenCreatesTruncatesAndRefuses) {
  // Missing file without create: DOS error 2.
  EXPECT_EQ(open_call("NEW.DAT", 0x0001), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 2u);
  // With create: made, mode recorded.
  const uint32_t created = open_call("NEW.DAT", 0x0021);
  EXPECT_EQ(created, 5u);
  EXPECT_TRUE(dos.files.count("NEW.DAT"));
  EXPECT_EQ(modes[created], 0x4002u);
  // Exclusive create of an existing file with write access: error 7, closed.
  dos.files["OLD.DAT"] = "abc";
  dos.calls.clear();
  const uint32_t refused = dos.next_handle;
  EXPECT_EQ(open_call("OLD.DAT", 0x0421), 0xFFFFFFFFu);
  EXPECT_EQ(errno_value, 7);
  EXPECT_EQ(dos.calls, (std::vector<uint32_t>{0x3D, 0x3E}));
  EXPECT_FALSE(dos.handles.count(refused));  // the handle it opened is closed again
  // Exclusive create with read access only opens it (DOS handles go up to 255).
  dos.next_handle = 0x90;
  EXPECT_EQ(open_call("OLD.DAT", 0x0420), 0x90u);
  // Create without truncate opens an existing file as it is.
  EXPECT_NE(open_call("OLD.DAT", 0x0021), 0xFFFFFFFFu);
  EXPECT_EQ(dos.files["OLD.DAT"], "abc");
  // Truncate or append without create of a missing file: DOS error 2, nothing made.
  for (uint32_t flags : {0x0041u, 0x0011u}) {
    dos.calls.clear();
    EXPECT_EQ(open_call("NONE.DAT", flags), 0xFFFFFFFFu) << std::hex << flags;
    EXPECT_EQ(dos_error, 2u) << std::hex << flags;
    EXPECT_EQ(dos.calls, std::vector<uint32_t>{0x3D}) << std::hex << flags;
    EXPECT_FALSE(dos.files.count("NONE.DAT")) << std::hex << flags;
  }
  // Truncate with write access writes 0 bytes.
  EXPECT_NE(open_call("OLD.DAT", 0x0042), 0xFFFFFFFFu);
  EXPECT_EQ(dos.files["OLD.DAT"], "");
  // A truncation that fails closes the handle and reports the write's error.
  dos.files["OLD.DAT"] = "abc";
  dos.write_error = 5;
  dos.calls.clear();
  const uint32_t handles_before = static_cast<uint32_t>(dos.handles.size());
  EXPECT_EQ(open_call("OLD.DAT", 0x0042), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 5u);
  EXPECT_EQ(dos.calls, (std::vector<uint32_t>{0x3D, 0x40, 0x3E}));
  EXPECT_EQ(dos.handles.size(), handles_before);
  // Create is tried only for DOS error 2: a missing path reports error 3.
  dos.open_errors["X\\NEW.DAT"] = 3;
  dos.calls.clear();
  EXPECT_EQ(open_call("X\\NEW.DAT", 0x0021), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 3u);
  EXPECT_EQ(dos.calls, std::vector<uint32_t>{0x3D});
  // A create names the file without its leading blanks, also where the name
  // begins in the next 64 KB.
  harness_plant_bytes(0x1FFFD, {' ', ' ', ' ', 'Y', '.', 'D', 'A', 'T', 0});
  const uint32_t esp = harness_reg(ESP);
  guest_push32(0);
  guest_push32(0x0021);
  guest_push32(0x1FFFD);
  ASSERT_TRUE(harness_call(RTL_OPEN));
  harness_set_reg(ESP, esp);
  EXPECT_NE(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_TRUE(dos.files.count("Y.DAT"));
}

TEST_F(RtlFileIoTest, OpenWorkerReopensWithTheShareMode) {
  set_interrupt_handler(nullptr);
  dos.install();
  harness_plant32(HANDLE_COUNT, 256);
  dos.next_handle = 0x84;  // DOS handles go up to 255
  harness_plant_bytes(PATH, {'S', '.', 'D', 'A', 'T', 0});
  const uint32_t esp = harness_reg(ESP);
  guest_push32(0);      // permission
  guest_push32(0x40);   // share mode
  guest_push32(0x0022); // create, read and write
  guest_push32(PATH);
  ASSERT_TRUE(harness_call(RTL_OPEN_WORKER));
  EXPECT_EQ(harness_reg(EAX), 0x85u);  // the handle of the second open
  EXPECT_EQ(dos.calls, (std::vector<uint32_t>{0x3D, 0x3C, 0x3E, 0x3D}));
  EXPECT_EQ(dos.open_al, (std::vector<uint32_t>{0x42, 0x42}));  // access | share, both times
  EXPECT_EQ(modes[0x85], 0x4003u);
  harness_set_reg(ESP, esp);
  // A failure of the create, of the close or of the second open ends the
  // worker there with the DOS code converted; no mode is recorded.
  struct Failure {
    size_t call;  // index of the failing DOS call
    uint32_t code;
    std::vector<uint32_t> calls;
  };
  const Failure failures[] = {{1, 5, {0x3D, 0x3C}}, {2, 5, {0x3D, 0x3C, 0x3E}}, {3, 3, {0x3D, 0x3C, 0x3E, 0x3D}}};
  for (const Failure& f : failures) {
    SetUp();
    dos.call_errors = {{f.call, f.code}};
    harness_plant_bytes(PATH, {'S', '.', 'D', 'A', 'T', 0});
    const uint32_t caller_esp = harness_reg(ESP);
    guest_push32(0);
    guest_push32(0x40);
    guest_push32(0x0022);
    guest_push32(PATH);
    const GuestReg kept[] = {EBX, ECX, EDX, ESI, EDI};
    for (GuestReg r : kept) harness_set_reg(r, 0x100u + r);
    ASSERT_TRUE(harness_call(RTL_OPEN_WORKER));
    for (GuestReg r : kept) EXPECT_EQ(harness_reg(r), 0x100u + r) << f.call;
    EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu) << f.call;
    EXPECT_EQ(dos_error, f.code) << f.call;
    EXPECT_EQ(dos.calls, f.calls) << f.call;
    EXPECT_TRUE(modes.empty()) << f.call;
    harness_set_reg(ESP, caller_esp);
  }
}

TEST_F(RtlFileIoTest, CloseSeekAndLength) {
  harness_stub(0x00435E6Cu, [] { g_cpu.regs[EAX] = 0; });
  for (uint32_t handle : {20u, 0xFFFFFFFFu}) {
    harness_set_reg(EAX, handle);
    ASSERT_TRUE(harness_call(RTL_CLOSE));
    EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
    EXPECT_EQ(errno_value, 4);
  }
  errno_value = 0;
  for (uint32_t handle : {19u, 0u}) {
    harness_set_reg(EAX, handle);
    ASSERT_TRUE(harness_call(RTL_CLOSE));
    EXPECT_EQ(harness_reg(EAX), 0u) << handle;
    EXPECT_EQ(errno_value, 0) << handle;
  }
  // The count is compared whole: 10005h handles take handle 19 as well.
  harness_plant32(HANDLE_COUNT, 0x00010005u);
  harness_set_reg(EAX, 19);
  ASSERT_TRUE(harness_call(RTL_CLOSE));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(errno_value, 0);
  harness_plant32(HANDLE_COUNT, 20);

  const uint32_t handle = open_handle("L.DAT", 0x0001);
  dos.files["L.DAT"] = std::string(0x1A345, 'x');  // positions with bit 15 set
  harness_set_reg(EAX, handle);
  harness_set_reg(EDX, 0x18010);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, 0xC1);
  ASSERT_TRUE(harness_call(RTL_LSEEK));
  EXPECT_EQ(harness_reg(EAX), 0x18010u);
  EXPECT_EQ(harness_reg(ECX), 0xC1u);
  harness_set_reg(EAX, handle);
  harness_set_reg(EBX, 0x1B);
  harness_set_reg(EDX, 0x1D);
  ASSERT_TRUE(harness_call(RTL_FILELENGTH));
  EXPECT_EQ(harness_reg(EAX), 0x1A345u);
  EXPECT_EQ(dos.handles[handle].position, 0x18010u);
  EXPECT_EQ(harness_reg(EBX), 0x1Bu);
  EXPECT_EQ(harness_reg(ECX), 0xC1u);
  EXPECT_EQ(harness_reg(EDX), 0x1Du);
  // At the file's start the length comes back as well.
  dos.handles[handle].position = 0;
  harness_set_reg(EAX, handle);
  ASSERT_TRUE(harness_call(RTL_FILELENGTH));
  EXPECT_EQ(harness_reg(EAX), 0x1A345u);
  EXPECT_EQ(dos.handles[handle].position, 0u);
  // A handle DOS does not know: -1 through the DOS error, after the first seek.
  dos.calls.clear();
  harness_set_reg(EAX, 33);
  ASSERT_TRUE(harness_call(RTL_FILELENGTH));
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 6u);
  EXPECT_EQ(dos.calls, std::vector<uint32_t>{0x42});
  // A seek DOS refuses with another code: that code converted.
  harness_set_reg(EAX, handle);
  harness_set_reg(EDX, 0);
  harness_set_reg(EBX, 3);
  ASSERT_TRUE(harness_call(RTL_LSEEK));
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 1u);
}

// Open and text read of a real file through the runtime's DOS services.
TEST_F(RtlFileIoTest, OpenAndReadOnTheRuntimesDos) {
  set_interrupt_handler(nullptr);
  TempFolder folder;
  {
    std::FILE* f = std::fopen(folder.file("NOTES.TXT").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("one\r\ntwo\r\n\x1arest", f);
    std::fclose(f);
  }
  // Guest names resolve against the current folder, the game's working folder.
  struct CurrentFolder {
    std::filesystem::path saved = std::filesystem::current_path();
    explicit CurrentFolder(const std::string& path) { std::filesystem::current_path(path); }
    ~CurrentFolder() {
      dos_reset();
      std::filesystem::current_path(saved);
    }
  } inside(folder.path());
  dos_reset();
  const uint32_t handle = open_call("NOTES.TXT", 0x0000);
  ASSERT_NE(handle, 0xFFFFFFFFu);
  EXPECT_EQ(modes[handle], 0x4001u);
  EXPECT_EQ(read_call(handle, 64), 8u);
  EXPECT_EQ(buffer(8), "one\ntwo\n");
  // The Ctrl-Z left the file standing behind it.
  harness_set_reg(EAX, handle);
  harness_set_reg(EDX, 0);
  harness_set_reg(EBX, 1);
  ASSERT_TRUE(harness_call(RTL_LSEEK));
  EXPECT_EQ(harness_reg(EAX), 11u);
  EXPECT_EQ(open_call("MISSING.TXT", 0x0000), 0xFFFFFFFFu);
  EXPECT_EQ(dos_error, 2u);
}

}  // namespace
