// Buffered character input, console input and the handle routines of units
// 46 and 47, over a small scripted DOS: CR and Ctrl-Z in text mode, refills,
// the console stream, raw reads and writes, the position, deletion.
#include "tests/translated/rtl_fixture.h"

#include <deque>
#include <string>
#include <vector>

using namespace rtl;

namespace {

constexpr uint32_t FILL_BUFFER = 0x0043A1BDu;
constexpr uint32_t WRITE_RAW = 0x0043A27Au;
constexpr uint32_t FFLUSH = 0x0043A2EEu;
constexpr uint32_t DELETE_FILE = 0x0043A2FEu;
constexpr uint32_t GETCHE = 0x0043AA64u;
constexpr uint32_t READ_RAW = 0x0043AA81u;
constexpr uint32_t GET_HANDLE_MODE = 0x00435E02u;
constexpr uint32_t GETCH_PUSHBACK = 0x005453D0u;
constexpr uint32_t OPEN_LIST = 0x0055ACF4u;
constexpr uint32_t S = 0x0054449Cu + 6 * 26;
constexpr uint32_t DATA = 0x00610000u;

class RtlInput : public RtlTest {
 protected:
  std::deque<std::string> chunks;  // what each DOS read delivers
  std::deque<uint8_t> console;
  std::vector<uint32_t> functions;  // AX of each int 21h
  std::vector<uint32_t> read_counts;
  std::vector<uint32_t> read_handles;
  std::string file = "0123456789";  // the file behind handle 5
  uint32_t position = 0;
  uint32_t fail_function = 0, fail_code = 0, short_write = 0;
  uint32_t heap_next = 0x0070FFFEu;
  std::vector<uint32_t> flushed;

  void SetUp() override {
    RtlTest::SetUp();
    // Buffers lie across 64 KiB boundaries: the first two bytes before one,
    // then one byte before one.
    harness_stub(MALLOC, [this] {
      g_cpu.regs[EAX] = heap_next;
      heap_next += 0x10001;
    });
    harness_stub(FLUSH_STREAM, [this] {
      flushed.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = 0;
    });
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      ASSERT_EQ(vector, 0x21u);
      uint32_t* r = g_cpu.regs;
      const uint32_t ah = (r[EAX] >> 8) & 0xFF;
      functions.push_back(ah == 0x42 || ah == 0x44 ? (r[EAX] & 0xFFFF) : ah << 8);
      if (ah == fail_function) {
        r[EAX] = (r[EAX] & 0xFFFF0000u) | fail_code;  // DOS answers in AX alone
        set_interrupt_carry(true);
        return;
      }
      set_interrupt_carry(false);
      switch (ah) {
        case 0x01:
          r[EAX] = (r[EAX] & 0xFFFFFF00u) | console.front();
          console.pop_front();
          break;
        case 0x3F: {
          read_counts.push_back(r[ECX]);
          read_handles.push_back(r[EBX] & 0xFFFF);
          std::string chunk = chunks.empty() ? "" : chunks.front();
          if (!chunks.empty()) chunks.pop_front();
          chunk = chunk.substr(0, r[ECX]);
          for (size_t i = 0; i < chunk.size(); ++i) mem_write8(r[EDX] + static_cast<uint32_t>(i), static_cast<uint8_t>(chunk[i]));
          r[EAX] = static_cast<uint32_t>(chunk.size());
          break;
        }
        case 0x40: {
          const uint32_t n = short_write ? short_write : r[ECX];
          for (uint32_t i = 0; i < n; ++i) {
            const char c = static_cast<char>(mem_read8(r[EDX] + i));
            if (position > file.size()) file.resize(position, '\0');  // a seek past the end leaves a gap
            if (position < file.size()) file[position] = c;
            else file.push_back(c);
            ++position;
          }
          r[EAX] = n;
          break;
        }
        case 0x42:  // 4202h: CX:DX bytes from the end
          position = static_cast<uint32_t>(file.size()) + (((r[ECX] & 0xFFFF) << 16) | (r[EDX] & 0xFFFF));
          r[EAX] = (r[EAX] & 0xFFFF0000u) | (position & 0xFFFF);
          r[EDX] = (r[EDX] & 0xFFFF0000u) | (position >> 16);  // DX:AX alone
          break;
        case 0x44:
          r[EDX] = (r[EDX] & 0xFFFF0000u) | ((r[EBX] & 0xFFFF) < 3 ? 0x80D3u : 0x0002u);
          break;
        case 0x41:
          break;
        default:
          FAIL() << "int 21h " << std::hex << r[EAX];
      }
    });
  }

  void stream(uint32_t flags, uint32_t size = 0, uint32_t handle = 5) {
    for (uint32_t i = 0; i < 26; ++i) mem_write8(S + i, 0);
    mem_write32(S + 12, flags);
    mem_write32(S + 16, handle);
    mem_write32(S + 20, size);
  }
  uint32_t getc() {
    harness_set_reg(EAX, S);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    call(FGETC);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    return harness_reg(EAX);
  }
};

TEST_F(RtlInput, TextAndBinaryCharacterSequences) {
  constexpr uint32_t END = 0xFFFFFFFFu;
  struct Case {
    const char* name;
    uint32_t flags, size;
    std::vector<std::string> chunks;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"CR LF", 0x01, 0, {std::string("A\r\n")}, {0x41, 0x0A, END}},
      {"CR CR LF", 0x01, 0, {std::string("\r\r\n")}, {0x0D, 0x0A, END}},
      {"Ctrl-Z", 0x01, 0, {std::string("A\x1A" "B")}, {0x41, END, 0x42, END}},
      {"binary", 0x41, 0, {std::string("\r\x1A\n")}, {0x0D, 0x1A, 0x0A, END}},
      {"CR at the buffer end", 0x01, 2, {std::string("A\r"), std::string("\nB")}, {0x41, 0x0A, 0x42, END}},
      {"high bytes", 0x01, 3, {std::string("\xFF\x80")}, {0xFF, 0x80, END}},
  };
  for (const Case& c : cases) {
    stream(c.flags, c.size);
    chunks.assign(c.chunks.begin(), c.chunks.end());
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      got.push_back(getc());
      // Each end (Ctrl-Z in a text stream too) marks the stream at its end.
      if (got.back() == END) {
        EXPECT_EQ(mem_read32(S + 12) & 0x10u, 0x10u) << c.name << " read " << i;
      }
    }
    EXPECT_EQ(got, c.expected) << c.name;
    // End of file, no error, a buffer of its own; the other flags stay as they were.
    EXPECT_EQ(mem_read32(S + 12), c.flags | 0x18u) << c.name;
  }
  // Refills ask for the buffer size (4096 for a file).
  EXPECT_EQ(read_counts.front(), 4096u);
}

TEST_F(RtlInput, ErrorsOfTheStreamAndOfTheRead) {
  stream(0x02);
  EXPECT_EQ(getc(), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 4u);
  EXPECT_EQ(mem_read32(S + 12), 0x22u);
  EXPECT_TRUE(functions.empty());
  stream(0x01);
  fail_function = 0x3F;
  fail_code = 6;
  EXPECT_EQ(getc(), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(S + 12), 0x29u);  // an error; still open for reading, its own buffer
  EXPECT_EQ(mem_read32(S + 4), 0u);
  EXPECT_EQ(mem_read32(DOSERROR), 6u);
}

TEST_F(RtlInput, TheUnbufferedConsoleStream) {
  // An output terminal with pending output is flushed before the console read;
  // a file with pending output is not.
  const uint32_t out = 0x0054449Cu + 26, file_out = 0x0054449Cu + 2 * 26;
  mem_write32(out + 12, 0x3002);
  mem_write32(file_out + 12, 0x1007);  // open for reading too
  mem_write32(0x00630000u, 0x00630010u);
  mem_write32(0x00630004u, out);
  mem_write32(0x00630010u, 0);
  mem_write32(0x00630014u, file_out);
  harness_plant32(OPEN_LIST, 0x00630000u);
  stream(0x2401, 0, 0);
  harness_plant32(GETCH_PUSHBACK, 'q');
  console = {'z', '\r'};
  EXPECT_EQ(getc(), static_cast<uint32_t>('q'));
  const uint32_t buffer = mem_read32(S + 8);
  EXPECT_NE(buffer, 0u);
  EXPECT_EQ(functions, (std::vector<uint32_t>{}));
  EXPECT_EQ(mem_read32(GETCH_PUSHBACK), 0u);
  EXPECT_EQ(flushed, std::vector<uint32_t>{out});
  EXPECT_EQ(getc(), static_cast<uint32_t>('z'));
  EXPECT_EQ(mem_read32(S + 8), buffer) << "the buffer stays";
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x0100}));
  EXPECT_EQ(mem_read32(S + 20), 1u);
  // A line-buffered terminal reads through DOS function 3Fh.
  functions.clear();
  stream(0x2201, 0, 0);
  chunks = {"ok\r\n"};
  EXPECT_EQ(getc(), static_cast<uint32_t>('o'));
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x3F00}));
  EXPECT_EQ(read_counts.back(), 134u);
  // Only a terminal that is line-buffered or unbuffered flushes the
  // terminals first; only one on handle 0 reads through the console.
  const struct {
    uint32_t flags, handle;
    bool flushes;
    uint32_t function;
  } reads[] = {{0x0201, 5, false, 0x3F00}, {0x0401, 5, false, 0x3F00}, {0x2001, 0, false, 0x3F00},
               {0x2401, 3, true, 0x3F00}};
  for (const auto& r : reads) {
    mem_write32(out + 12, 0x3002);
    flushed.clear();
    functions.clear();
    stream(r.flags, 0, r.handle);
    chunks = {"ok"};
    EXPECT_EQ(getc(), static_cast<uint32_t>('o')) << std::hex << r.flags;
    EXPECT_EQ(flushed.empty(), !r.flushes) << std::hex << r.flags;
    ASSERT_FALSE(functions.empty()) << std::hex << r.flags;
    EXPECT_EQ(functions.back(), r.function) << std::hex << r.flags;  // the read itself
  }
  // A console byte of 0 (the first of an extended key) is a character.
  stream(0x2401, 0, 0);
  console = {0};
  EXPECT_EQ(getc(), 0u);
  // rtl_getche keeps EDX.
  console = {'k'};
  harness_set_reg(EDX, 0xD1);
  call(GETCHE);
  EXPECT_EQ(harness_reg(EAX), static_cast<uint32_t>('k'));
  EXPECT_EQ(harness_reg(EDX), 0xD1u);
}

TEST_F(RtlInput, FillBufferResults) {
  stream(0x05, 8);
  mem_write32(S + 8, DATA);
  chunks = {"abc"};
  harness_set_reg(EAX, S);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  call(FILL_BUFFER);
  EXPECT_EQ(harness_reg(EAX), 3u);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  EXPECT_EQ(mem_read32(S), DATA);
  EXPECT_EQ(mem_read32(S + 4), 3u);
  EXPECT_EQ(mem_read32(S + 12), 0x01u);  // flag 0004h cleared
  EXPECT_EQ(read_counts.back(), 8u);
  EXPECT_EQ(read_handles.back(), 5u);
  // An unbuffered file stream asks for one character whatever its size.
  stream(0x401, 8);
  mem_write32(S + 8, DATA);
  chunks = {"xyz"};
  harness_set_reg(EAX, S);
  call(FILL_BUFFER);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(read_counts.back(), 1u);
  EXPECT_EQ(mem_read8(DATA), static_cast<uint8_t>('x'));
}

TEST_F(RtlInput, RawReadAndWrite) {
  // A read of 0 bytes still asks DOS.
  harness_set_reg(EAX, 5);
  harness_set_reg(EDX, DATA);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, 0xC1);
  call(READ_RAW);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EBX), 5u);
  EXPECT_EQ(harness_reg(ECX), 0xC1u);
  EXPECT_EQ(read_counts, std::vector<uint32_t>{0});
  // A long read gives its whole count; a failed one gives -1 and DOS's error.
  chunks = {std::string(200, 'r')};
  harness_set_reg(EAX, 5);
  harness_set_reg(EDX, DATA);
  harness_set_reg(EBX, 300);
  call(READ_RAW);
  EXPECT_EQ(harness_reg(EAX), 200u);
  fail_function = 0x3F;
  fail_code = 5;
  harness_set_reg(EAX, 5);
  harness_set_reg(EDX, DATA);
  harness_set_reg(EBX, 300);
  call(READ_RAW);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(DOSERROR), 5u);
  fail_function = 0;

  // An append handle writes at the end even after a seek elsewhere.
  uint32_t mode = 0x80;
  harness_stub(GET_HANDLE_MODE, [&] { g_cpu.regs[EAX] = mode; });
  plant_text(DATA, "XYZ");
  position = 2;
  functions.clear();
  auto write = [&](uint32_t count) {
    harness_set_reg(EAX, 5);
    harness_set_reg(EDX, DATA);
    harness_set_reg(EBX, count);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    call(WRITE_RAW);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    return harness_reg(EAX);
  };
  EXPECT_EQ(write(3), 3u);
  EXPECT_EQ(file, "0123456789XYZ");
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x4202, 0x4000}));
  // Not append (a read and write handle): at the current position. Count 0
  // still calls function 40h. Binary (0040h) and 0100h are no append, and
  // the bits of the mode above its low word count for nothing.
  mode = 0x40004143u;
  position = 1;
  functions.clear();
  EXPECT_EQ(write(2), 2u);
  EXPECT_EQ(file, "0XY3456789XYZ");
  EXPECT_EQ(write(0), 0u);
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x4000, 0x4000}));
  // A short write: the short count and error number 12.
  harness_plant32(ERRNO, 0);
  short_write = 2;
  EXPECT_EQ(write(3), 2u);
  EXPECT_EQ(mem_read32(ERRNO), 12u);
  short_write = 0;
  // A failed seek writes nothing.
  mode = 0x80;
  fail_function = 0x42;
  fail_code = 1;
  functions.clear();
  EXPECT_EQ(write(3), 0xFFFFFFFFu);
  EXPECT_EQ(functions, std::vector<uint32_t>{0x4202});
  EXPECT_EQ(mem_read32(DOSERROR), 1u);
  fail_function = 0x40;
  fail_code = 5;
  EXPECT_EQ(write(3), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(DOSERROR), 5u);
  // A long write gives its whole count and sets no error number; so does an
  // append to a file that has grown past 64 KiB.
  fail_function = 0;
  harness_plant32(ERRNO, 0);
  EXPECT_EQ(write(200), 200u);
  EXPECT_EQ(mem_read32(ERRNO), 0u);
  file = std::string(0x10000, 'f');
  EXPECT_EQ(write(3), 3u);
  EXPECT_EQ(file.size(), 0x10003u);
}

TEST_F(RtlInput, TellFflushAndDelete) {
  std::vector<uint32_t> seek;
  harness_stub(LSEEK, [&] {
    seek = {g_cpu.regs[EAX], g_cpu.regs[EDX], g_cpu.regs[EBX]};
    g_cpu.regs[EAX] = 77;
    g_cpu.regs[EBX] = 0x99;
    g_cpu.regs[EDX] = 0x99;
  });
  harness_set_reg(EAX, 5);
  plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  call(TELL);
  expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  EXPECT_EQ(harness_reg(EAX), 77u);
  EXPECT_EQ(seek, (std::vector<uint32_t>{5, 0, 1}));

  harness_set_reg(EAX, S);
  call(FFLUSH);
  EXPECT_EQ(flushed, std::vector<uint32_t>{S});
  mem_write32(S + 12, 0x1002);
  mem_write32(0x00630000u, 0);
  mem_write32(0x00630004u, S);
  harness_plant32(OPEN_LIST, 0x00630000u);
  harness_set_reg(EAX, 0);
  call(FFLUSH);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(flushed, (std::vector<uint32_t>{S, S}));

  plant_text(DATA, "OLD.TMP");
  harness_set_reg(EAX, DATA);
  harness_set_reg(EDX, 0xD1);
  call(DELETE_FILE);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EDX), 0xD1u);
  fail_function = 0x41;
  fail_code = 5;  // access denied
  harness_plant8(0x005453F0u + 5, 6);  // the error number of DOS code 5
  harness_plant32(ERRNO, 0);
  harness_set_reg(EAX, DATA);  // the name's address leaves 0061h in EAX's high word
  call(DELETE_FILE);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(DOSERROR), 5u);
  EXPECT_EQ(mem_read32(ERRNO), 6u);
  EXPECT_EQ(harness_reg(EDX), 0xD1u);
}

}  // namespace
