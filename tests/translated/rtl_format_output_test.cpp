// Formatted output (units 33, 34, 45, 46, 47): directives through rtl_fprintf
// against the host's snprintf, the rows where the guest library differs,
// pointers, counted and wide texts, %n, 16.16 fixed point and the
// floating-point hook; the number routines on their own.
#include "tests/translated/rtl_fixture.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using namespace rtl;

namespace {

constexpr uint32_t FPRINTF = 0x0042CAA1u;
constexpr uint32_t PRINTF = 0x0042CBF2u;
constexpr uint32_t FORMAT_ENGINE = 0x00439219u;
constexpr uint32_t STRING_PUT_CHAR = 0x00438FDBu;
constexpr uint32_t UTOA = 0x0043A344u;
constexpr uint32_t ITOA = 0x0043A38Eu;
constexpr uint32_t ULTOA = 0x0043A3E0u;
constexpr uint32_t LTOA = 0x0043A42Au;
constexpr uint32_t FLOAT_FORMAT_HOOK = 0x00545544u;
constexpr uint32_t STDOUT_RECORD = 0x005444B6u;

constexpr uint32_t STREAM = 0x0054449Cu + 7 * 26;  // a static record past the preset ones
constexpr uint32_t FORMAT_TEXT = 0x00610000u;
constexpr uint32_t DATA = 0x00611000u;
constexpr uint32_t HEAP = 0x00700000u;

const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

class RtlFormat : public RtlTest {
 protected:
  uint32_t heap_next = HEAP;
  std::string flushed;

  void SetUp() override {
    RtlTest::SetUp();
    plant_text(0x0043A31Fu, kDigits);
    plant_text(0x0043A3BBu, kDigits);
    harness_stub(MALLOC, [this] {
      const uint32_t p = heap_next;
      heap_next += (g_cpu.regs[EAX] + 15) & ~7u;
      g_cpu.regs[EAX] = p;
    });
    // The flush hands the pending bytes to the test.
    harness_stub(FLUSH_STREAM, [this] {
      const uint32_t s = g_cpu.regs[EAX];
      const uint32_t buffer = mem_read32(s + 8);
      const uint32_t count = mem_read32(s + 4);
      for (uint32_t i = 0; i < count; ++i) flushed.push_back(static_cast<char>(mem_read8(buffer + i)));
      mem_write32(s, buffer);
      mem_write32(s + 4, 0);
      mem_write32(s + 12, mem_read32(s + 12) & ~0x1000u);
      g_cpu.regs[EAX] = 0;
    });
    open_stream(STREAM, 7);
  }

  static void open_stream(uint32_t s, uint32_t handle) {
    for (uint32_t i = 0; i < 26; ++i) mem_write8(s + i, 0);
    mem_write32(s + 12, 0x0042);  // open for writing, binary
    mem_write32(s + 16, handle);
  }

  // What the stream received: flushed bytes and the bytes still pending.
  std::string output(uint32_t s = STREAM) {
    std::string out = flushed;
    const uint32_t buffer = mem_read32(s + 8);
    if (buffer != 0) {
      const uint32_t pending = mem_read32(s) - buffer;
      for (uint32_t i = 0; i < pending; ++i) out.push_back(static_cast<char>(mem_read8(buffer + i)));
    }
    return out;
  }

  // rtl_fprintf(STREAM, format, values...) with the stack arguments the caller removes.
  uint32_t fprintf_guest(const std::string& format, const std::vector<uint32_t>& values, uint32_t budget = 500000) {
    plant_text(FORMAT_TEXT, format);
    std::vector<uint32_t> args = {STREAM, FORMAT_TEXT};
    args.insert(args.end(), values.begin(), values.end());
    return call_with_stack(FPRINTF, args, budget);
  }

  uint32_t call_with_stack(uint32_t routine, const std::vector<uint32_t>& args, uint32_t budget = 500000) {
    const uint32_t esp = harness_reg(ESP) - 4 * static_cast<uint32_t>(args.size());
    for (size_t i = 0; i < args.size(); ++i) mem_write32(esp + 4 * static_cast<uint32_t>(i), args[i]);
    harness_set_reg(ESP, esp);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_TRUE(harness_call(routine, budget));
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_EQ(harness_reg(ESP), esp);
    harness_set_reg(ESP, esp + 4 * static_cast<uint32_t>(args.size()));
    return harness_reg(EAX);
  }

  // One directive, a fresh stream each time.
  std::string format(const std::string& text, const std::vector<uint32_t>& values, uint32_t* count = nullptr,
                     uint32_t budget = 500000) {
    flushed.clear();
    open_stream(STREAM, 7);
    const uint32_t n = fprintf_guest(text, values, budget);
    if (count) *count = n;
    return output();
  }
};

struct HostCase {
  const char* format;
  std::vector<uint32_t> values;
};

std::string host_format(const HostCase& c) {
  char buffer[256];
  uint32_t v[3] = {0, 0, 0};
  for (size_t i = 0; i < c.values.size() && i < 3; ++i) v[i] = c.values[i];
  const int n = std::snprintf(buffer, sizeof buffer, c.format, static_cast<int>(v[0]), static_cast<int>(v[1]),
                              static_cast<int>(v[2]));
  return std::string(buffer, static_cast<size_t>(n));
}

TEST_F(RtlFormat, IntegerDirectivesEqualTheHostLibrary) {
  const uint32_t values[] = {0, 1, 5, 7, 8, 42, 255, 0xFFFFFFD6u, 1234567, 0x80000000u, 0xFFFFFFFFu, 0xFFFF8000u};
  const char* directives[] = {"%d",    "%i",    "%u",    "%o",      "%x",     "%X",     "%5d",     "%-5d",
                              "%05d",  "%+.3d", "% d",   "%+ d",    "% +d",   "%.0d",   "%5.0d",   "%#x",
                              "%#X",   "%#o",   "%#5x",  "%-#8X",   "%08.3d", "%010u",  "%+05d",   "% 05d",
                              "%.5u",  "%-8.3x", "%hd",  "%hu",     "%hx",    "%ho",    "%+hd",    "%hi",
                              "%c",    "%5c",   "%-3c",  "[%d|%x]", "%3d%%",  "%#.3o",  "%-+6i",   "%.0u",
                              "%+x",   "% o",   "%.0x",  "%#.0X", "%9d",   "%19d",  "%.9d",  "%.19d",
                              "%-05d"};
  int checked = 0;
  for (const char* directive : directives) {
    for (uint32_t v : values) {
      if (std::string(directive).find('c') != std::string::npos && (v == 0 || v > 255)) continue;
      if (std::string(directive) == "%#o" && v == 0) continue;  // the guest writes 00
      HostCase c{directive, {v, v}};
      EXPECT_EQ(format(c.format, c.values), host_format(c)) << c.format << " of " << std::hex << v;
      ++checked;
    }
  }
  // Widths and precisions from the argument list, negative ones included.
  const HostCase stars[] = {{"%*d", {6, 3}},        {"%*d", {0xFFFFFFFAu, 3}}, {"%.*d", {0xFFFFFFFFu, 3}},
                            {"%.*d", {4, 3}},       {"%*.*d", {8, 5, 42}},     {"%-*.*x", {8, 3, 255}},
                            {"%*.*d", {0xFFFFFFF9u, 0xFFFFFFFEu, 12}}, {"%0*d", {5, 0xFFFFFFF9u}},
                            {"%+*d", {0xFFFFFFFAu, 3}},        {"%*x", {0xFFFFFFF8u, 255}},
                            {"%05.*d", {0xFFFFFFFBu, 42}}};
  for (const HostCase& c : stars) {
    EXPECT_EQ(format(c.format, c.values), host_format(c)) << c.format;
    ++checked;
  }
  EXPECT_GT(checked, 400);
}

TEST_F(RtlFormat, TheGuestLibrarysOwnRows) {
  const uint32_t abc = DATA, ab = DATA + 16, counted = DATA + 32;
  plant_text(abc, "abc");
  plant_text(ab, "ab");
  harness_plant_bytes(counted, {3, 'a', 'b', 'c', 'z'});
  const uint32_t empty = DATA + 48;
  harness_plant_bytes(empty, {0, 'x', 'y', 'z'});
  struct Row {
    const char* format;
    std::vector<uint32_t> values;
    std::string expected;
  } rows[] = {
      {"%05s", {ab}, "000ab"},
      {"%05c", {0x41}, "0000A"},
      {"%.0c", {0x41}, ""},
      {"%c", {0}, std::string(1, '\0')},
      {"%#o", {0}, "00"},
      {"%#.0o", {0}, ""},
      {"%.0o", {0}, ""},
      {"%#.0o", {8}, "010"},
      {"%#.1o", {0}, "00"},
      {"%#o", {8}, "010"},
      {"%.0d", {0}, ""},
      // Only a precision of 0 drops the zero, not one whose low word is 0.
      {"%.4294901760d", {0}, "0"},
      {"%.4294901760o", {0}, "0"},
      {"%.4294901760x", {0}, "0"},
      {"%q", {}, "q"},
      {"%5%", {}, "%"},
      {"%-5%|", {}, "%|"},
      {"%s", {0}, ""},
      {"%5s|", {0}, "     |"},
      // A precision cuts an empty text to nothing: the bytes after its end stay unread.
      {"%5.3s|", {0}, "     |"},
      {"%.3s|", {empty}, "|"},
      {"%.2s", {abc}, "ab"},
      {"%-4s|", {ab}, "ab  |"},
      {"%s", {abc}, "abc"},
      {"%S", {counted}, "abc"},
      {"%.1S", {counted}, "a"},
      {"%ld", {0xFFFFFFD6u}, "-42"},
      {"%lu", {0xFFFFFFD6u}, "4294967254"},
      {"%5S", {counted}, "  abc"},
      {"%S|", {0}, "|"},
      {"%p", {0x10}, "00000010"},
      {"%P", {0xAB}, "000000AB"},
      {"%Fp", {0x10, 0x17}, "0017:00000010"},
      // Each conversion takes its own arguments: the next one reads the one after.
      {"%c%d", {0x41, 7}, "A7"},
      {"%Fp%d", {0x10, 0x17, 9}, "0017:000000109"},
      {"%FP", {0xABCDEF01u, 0xFFFF0A2Bu}, "0A2B:ABCDEF01"},
      {"%10p", {0x10}, "  00000010"},
      {"%.10p", {0x10}, "0000000010"},
      {"%10.0p", {0x10}, "  00000010"},
      {"%-10p|", {0x10}, "00000010  |"},
      {"%+p", {0x10}, "00000010"},
      {"%#p", {0x10}, "00000010"},
      {"%hf", {0x00018000u}, "1.5000"},
      {"%.1hf", {0x0001F000u}, "1.9"},
      {"%.1hf", {0x0063F800u}, "100.0"},
      {"%.0hf", {0x00008000u}, "1"},
      {"%.0hf", {0x00638000u}, "100"},
      {"%hf", {0xFFFF8000u}, "-0.5000"},
      {"%+hf", {0x00018000u}, "+1.5000"},
      {"%9.2hf", {0x00018000u}, "     1.50"},
      {"%hf", {0x80000000u}, "-32768.0000"},
      {"%", {}, ""},
      {"ab%-", {}, "ab"},
      {"x%5.", {}, "x"},
      // Only '0' to '9' are digits of a width or precision.
      {"%:d", {}, ":d"},
      {"%/d", {}, "/d"},
      {"%\xB0" "d", {}, "\xB0" "d"},
      {"%1:d", {}, ":d"},
      {"%1/d", {}, "/d"},
      {"%1\xB0" "d", {}, "\xB0" "d"},
      {"%.:d", {}, "d"},
      {"%./d", {}, "d"},
      {"%.\xB0" "d", {}, "d"},
      {"%.1:d", {}, ":d"},
      {"%.1/d", {}, "/d"},
      {"%.1\xB0" "d", {}, "\xB0" "d"},
      // A width argument of -1 is width 1, left-justified; a precision
      // argument of 0 drops the digit of 0, a negative one is none.
      {"%*s|", {0xFFFFFFFFu, 0}, " |"},
      {"%.*d|", {0, 0}, "|"},
      {"%.*d|", {0xFFFFFFFBu, 0}, "0|"},
      // Each flag is its own bit: '+' keeps '#', '#' is no '+' for ' ', and
      // '#' makes a text neither far nor wide.
      {"%#+x", {255}, "0xff"},
      {"%# d", {5}, " 5"},
      {"%#s%d", {ab, 7}, "ab7"},
      // A pointer takes no sign or blank, is written in lower case by %p, and
      // its selector keeps all 16 bits.
      {"% p", {0x10}, "00000010"},
      {"%p", {0xAB}, "000000ab"},
      {"%Fp", {0x10, 0x8017}, "8017:00000010"},
      // A left-justified character is counted as its three characters.
      {"%-3c|", {0x41}, "A  |"},
  };
  for (const Row& row : rows) {
    uint32_t count = 0;
    const std::string out = format(row.format, row.values, &count);
    EXPECT_EQ(out, row.expected) << row.format;
    EXPECT_EQ(count, row.expected.size()) << row.format;
  }
  // The prefix 0x ends with its own zero byte: stale bytes of the frame behind
  // it are no prefix. (The stream takes its buffer in the first call, so the
  // second one runs on the filled stack as it is.)
  flushed.clear();
  open_stream(STREAM, 7);
  fprintf_guest("<", {});
  for (uint32_t k = 1; k <= 0x1000; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 'x');
  fprintf_guest("%#x>", {255});
  EXPECT_EQ(output(), "<0xff>");
  // A text is no number, whatever the stack below the conversion holds: a
  // leading '-' is the text's own, and no zeros make up a precision.
  plant_text(DATA + 64, "-ab");
  flushed.clear();
  open_stream(STREAM, 7);
  fprintf_guest("<", {});
  for (uint32_t k = 1; k <= 0x1000; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 'x');
  fprintf_guest("%.2s>", {DATA + 64});
  EXPECT_EQ(output(), "<-a>");
  // The same for a character, which is no number either: no zeros before it.
  flushed.clear();
  open_stream(STREAM, 7);
  fprintf_guest("<", {});
  for (uint32_t k = 1; k <= 0x1000; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 'x');
  fprintf_guest("%.3c>", {'A'});
  EXPECT_EQ(output(), "<A>");
  // A null text is the empty text, whatever lies elsewhere in memory.
  for (uint32_t a = 0x5000; a < 0x6000; ++a) mem_write8(a, 'y');
  for (uint32_t a = 0x01000000u; a < 0x02000000u; ++a) mem_write8(a, 'y');
  flushed.clear();
  open_stream(STREAM, 7);
  fprintf_guest("<", {});
  for (uint32_t k = 1; k <= 0x1000; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 'x');
  fprintf_guest("%.2s>", {0});
  EXPECT_EQ(output(), "<>");
}

TEST_F(RtlFormat, WideAndFarTexts) {
  harness_plant_bytes(DATA, {'h', 0, 'i', 0, '!', 0, 0, 0});
  harness_plant_bytes(DATA + 16, {2, 0, 'o', 0, 'k', 0, 'x', 0});
  plant_text(DATA + 32, "far text");
  EXPECT_EQ(format("%ls", {DATA}), "hi!");
  EXPECT_EQ(format("%.2ls", {DATA}), "hi");
  EXPECT_EQ(format("%lS", {DATA + 16}), "ok");
  EXPECT_EQ(format("%Fs", {DATA + 32, 0x17}), "far text");
  EXPECT_EQ(format("%Fs|", {0, 0}), "|");
  EXPECT_EQ(format("%Fs|%d", {DATA + 32, 0x17, 5}), "far text|5");
  EXPECT_EQ(format("[%Ns]", {DATA + 32}), "[far text]");
  // A far text through a selector whose segment starts at 1000h.
  const SegmentDescriptor saved = g_descriptors[0x100 >> 3];
  g_descriptors[0x100 >> 3] = {0x1000, 0xFFFFFFFFu, 1};
  EXPECT_EQ(format("%Fs|%d", {DATA + 32 - 0x1000, 0x100, 5}), "far text|5");
  // Offset 0 through a selector that is not 0 is a text, not a null pointer.
  g_descriptors[0x100 >> 3] = {DATA + 32, 0xFFFFFFFFu, 1};
  EXPECT_EQ(format("%Fs|", {0, 0x100}), "far text|");
  g_descriptors[0x100 >> 3] = saved;
  // A unit whose low byte is 0 is no end; a count past FFh.
  harness_plant_bytes(DATA + 48, {'h', 0, 0, 1, '!', 0, 0, 0});
  EXPECT_EQ(format("%ls", {DATA + 48}), std::string("h\0!", 3));
  std::vector<uint8_t> counted = {0x00, 0x01};
  for (int i = 0; i < 256; ++i) counted.insert(counted.end(), {'a', 0});
  harness_plant_bytes(DATA + 0x100, counted);
  EXPECT_EQ(format("%lS", {DATA + 0x100}), std::string(256, 'a'));
  // A line feed inside a text on a text-mode stream: a CR goes before it.
  flushed.clear();
  open_stream(STREAM, 7);
  mem_write32(STREAM + 12, 0x0002);
  plant_text(DATA + 0x300, "a\nb");
  fprintf_guest("%s", {DATA + 0x300});
  EXPECT_EQ(output(), "a\r\nb");
}

TEST_F(RtlFormat, CountStoresAndArgumentsInOrder) {
  const uint32_t n32 = DATA, n16 = DATA + 8, far = DATA + 16;
  harness_plant32(n32, 0xAAAAAAAAu);
  harness_plant32(n16, 0xBBBBBBBBu);
  harness_plant32(far, 0xCCCCCCCCu);
  uint32_t count = 0;
  EXPECT_EQ(format("abc%n%5d%hn|%Fn%x", {n32, 42, n16, far, 0x17, 255}, &count), "abc   42|ff");
  EXPECT_EQ(count, 11u);
  EXPECT_EQ(mem_read32(n32), 3u);
  EXPECT_EQ(mem_read32(n16), 0xBBBB0008u);
  EXPECT_EQ(mem_read32(far), 9u);
  // %Fn through a selector whose segment starts at 1000h: the count lands at
  // the segment's base plus the offset.
  const SegmentDescriptor saved = g_descriptors[0x100 >> 3];
  g_descriptors[0x100 >> 3] = {0x1000, 0xFFFFFFFFu, 1};
  harness_plant32(far, 0xCCCCCCCCu);
  EXPECT_EQ(format("ab%Fn", {far - 0x1000, 0x100}, &count), "ab");
  g_descriptors[0x100 >> 3] = saved;
  EXPECT_EQ(mem_read32(far), 2u);
  // The count that %n stores is the whole dword, past 65535 characters too.
  harness_plant32(n32, 0xAAAAAAAAu);
  EXPECT_EQ(format("%70000d%n", {7, n32}, &count, 20000000).size(), 70000u);
  EXPECT_EQ(mem_read32(n32), 70000u);
  // An argument list across a 64 KiB boundary: the argument at 3DFFFCh is
  // followed by the one at 3E0000h.
  plant_text(DATA + 32, "t");
  const uint32_t esp = harness_reg(ESP);
  harness_set_reg(ESP, 0x003E0004u);
  EXPECT_EQ(format("%c%d", {0x41, 7}), "A7");
  EXPECT_EQ(format("%s%d", {DATA + 32, 7}), "t7");
  EXPECT_EQ(format("%p%d", {0x10, 7}), "000000107");
  EXPECT_EQ(format("%hf%d", {0x00018000u, 7}), "1.50007");
  EXPECT_EQ(format("%Fp%d", {0x10, 0x17, 9}), "0017:000000109");
  EXPECT_EQ(format("%*d|%d", {3, 7, 8}), "  7|8");
  EXPECT_EQ(format("%.*d|%d", {3, 7, 8}), "007|8");
  // A width or precision argument at 3DFFFCh itself: the number follows at 3E0000h.
  EXPECT_EQ(format("%*d", {3, 7}), "  7");
  EXPECT_EQ(format("%.*d", {3, 7}), "007");
  // A null text prints the empty text kept in the FormatSpec on this stack,
  // not whatever lies at the low word of its address.
  std::vector<uint8_t> low(0x2000);
  for (uint32_t i = 0; i < 0x2000; ++i) low[i] = mem_read8(0xE000 + i);
  harness_plant_bytes(0xE000, std::vector<uint8_t>(0x2000, 'x'));
  harness_plant_bytes(0x003DE000u, std::vector<uint8_t>(0x1FF0, 0));  // the stack below, cleared
  EXPECT_EQ(format("%s|", {0}), "|");
  // A null wide text is empty too, whatever the stack held below.
  harness_plant_bytes(0x003DE000u, std::vector<uint8_t>(0x1FF0, 'x'));
  EXPECT_EQ(format("%ls|%ws|", {0, 0}), "||");
  harness_plant_bytes(0xE000, low);
  harness_set_reg(ESP, esp);
}

TEST_F(RtlFormat, FixedPointEqualsTheExactlyRoundedValue) {
  const uint32_t values[] = {0,           1,           0x00008000u, 0x00007FFFu, 0x0000FFFFu, 0x00018000u,
                             0x0063F800u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFF8000u, 0x12345678u,
                             0x0001999Au, 0xFFFE6666u, 0x00000CCDu, 0xDEADBEEFu, 0x0009FFFFu, 0xFFF60001u};
  for (uint32_t v : values) {
    for (uint32_t precision = 0; precision <= 9; ++precision) {
      const bool negative = static_cast<int32_t>(v) < 0;
      const uint64_t magnitude = negative ? (0u - v) : v;
      uint64_t scale = 1;
      for (uint32_t i = 0; i < precision; ++i) scale *= 10;
      uint64_t q = magnitude * scale / 65536;
      if (magnitude * scale % 65536 >= 32768) ++q;
      std::string digits = std::to_string(q);
      if (digits.size() <= precision) digits.insert(0, precision + 1 - digits.size(), '0');
      std::string expected = digits.substr(0, digits.size() - precision);
      if (precision) expected += "." + digits.substr(digits.size() - precision);
      if (negative) expected.insert(0, "-");
      const std::string directive = "%." + std::to_string(precision) + "hf";
      EXPECT_EQ(format(directive, {v}), expected) << directive << " of " << std::hex << v;
    }
  }
}

TEST_F(RtlFormat, AVeryLongFixedPointPrecisionStaysInTheBuffer) {
  uint32_t count = 0;
  const std::string out = format("%.1000hf|%d", {0x00008000u, 77}, &count);
  const std::string expected = std::string(750, '0') + "0." + "5" + std::string(247, '0') + "|77";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(count, 1003u);
  // Up to 248 fraction digits are written as asked, and no more.
  EXPECT_EQ(format("%.248hf", {0x00008000u}), "0.5" + std::string(247, '0'));
  EXPECT_EQ(format("%.249hf", {0x00008000u}), "0.5" + std::string(247, '0'));
  // A sign and five integer digits: the text's zero byte takes the buffer's
  // last byte, and the FormatSpec right after it (the stream) stays whole.
  const std::string full = format("%.300hf|%d", {0xD8EF8000u, 77}, &count);  // -10000.5
  EXPECT_EQ(full, "-" + std::string(46, '0') + "10000.5" + std::string(247, '0') + "|77");
  EXPECT_EQ(count, 304u);
  // A precision is a whole dword: one of 80000000h or more is still far more
  // than fits, and as a negative number it leaves no zeros to add.
  for (const char* directive : {"%.2147483648hf|%d", "%.4294967294hf|%d"})
    EXPECT_EQ(format(directive, {0x00008000u, 77}), "0.5" + std::string(247, '0') + "|77") << directive;
}

TEST_F(RtlFormat, WidthsPrecisionsAndTextsPast65535Characters) {
  // Widths, precisions, zero counts and text lengths are whole dwords: a
  // directive may ask for more than 65,535 characters.
  const std::string long_text(65540, 'k');
  plant_text(DATA, "abc");
  plant_text(DATA + 0x100, long_text);
  struct Row {
    const char* format;
    std::vector<uint32_t> values;
    std::string written;
  };
  const Row rows[] = {
      {"%65540d", {5}, std::string(65539, ' ') + "5"},
      {"%70000.65540d", {5}, std::string(4460, ' ') + std::string(65539, '0') + "5"},
      {"%.65537s|", {DATA}, "abc|"},
      {"%.65536s|", {DATA}, "abc|"},
      // A precision of 80000000h or more is still more than the text's
      // length: it shortens nothing and reads nothing past the text.
      {"%.2147483648s|", {DATA}, "abc|"},
      {"%.4294967294s|", {DATA}, "abc|"},
      {"%70000s", {DATA + 0x100}, std::string(4460, ' ') + long_text},
      {"%65540q|", {}, "q|"},
      {"%65536p", {0x10}, std::string(65528, ' ') + "00000010"},
      {"%.65537hf", {0x00008000u}, std::string(65287, '0') + "0.5" + std::string(247, '0')},
  };
  for (const Row& row : rows) {
    uint32_t count = 0;
    const std::string out = format(row.format, row.values, &count, 20000000);
    EXPECT_EQ(out.size(), row.written.size()) << row.format;
    EXPECT_TRUE(out == row.written) << row.format;
    EXPECT_EQ(count, row.written.size()) << row.format;
  }
}

TEST_F(RtlFormat, OtherFloatingPointConversionsGoThroughTheHook) {
  // The hook: takes its 8-byte argument and returns the text of the test.
  constexpr uint32_t HOOK = 0x00612000u;
  constexpr uint32_t TEXT = DATA + 64;
  plant_text(TEXT, "-2.50");
  harness_plant32(FLOAT_FORMAT_HOOK, HOOK);
  std::vector<uint32_t> seen;
  // The hook is a routine of the library's calling convention: its text in
  // EDX:EAX, every other register kept.
  harness_stub(
      HOOK,
      [&] {
        seen = {g_cpu.regs[EAX], g_cpu.regs[EBX]};
        const uint32_t pointer = mem_read32(g_cpu.regs[EDX]);
        seen.push_back(mem_read32(pointer));
        mem_write32(g_cpu.regs[EDX], pointer + 8);
        g_cpu.regs[EAX] = TEXT;
        g_cpu.regs[EDX] = 0x17;
      },
      StubContract{stub_regs({ECX, EBX, EBP, ESI, EDI}), stub_regs({EAX, EDX}), 0});
  EXPECT_EQ(format("[%8e|%d]", {0x11111111u, 0x22222222u, 5}), "[   -2.50|5]");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1] - seen[0], 256u);  // the FormatSpec follows the conversion buffer
  EXPECT_EQ(seen[2], 0x11111111u);
  EXPECT_EQ(format("%+g", {0, 0}), "-2.50");
  // %f without h goes through the hook too, '#' or not.
  EXPECT_EQ(format("%f|%d", {0, 0, 5}), "-2.50|5");
  EXPECT_EQ(format("%#f|%d", {0, 0, 5}), "-2.50|5");
  // A hook that leaves the pad character '*': no sign prefix (neither '+' nor
  // ' ' from the flags, nor the text's own '-'), and the stars pad in its place;
  // the '-' flag stays, so a left-justified text is followed by blanks.
  for (const auto& [text, directive, written] :
       std::vector<std::tuple<const char*, const char*, const char*>>{{"2.50", "%+7g", "***2.50"},
                                                                      {"2.50", "% 7g", "***2.50"},
                                                                      {"-2.50", "%7g", "***2.50"},
                                                                      {"2.50", "%-+7g", "2.50   "}}) {
    SCOPED_TRACE(directive);
    plant_text(TEXT, text);
    harness_stub(
        HOOK,
        [&] {
          mem_write32(g_cpu.regs[EDX], mem_read32(g_cpu.regs[EDX]) + 8);
          mem_write8(g_cpu.regs[EBX] + 22, '*');
          g_cpu.regs[EAX] = TEXT;
          g_cpu.regs[EDX] = 0x17;
        },
        StubContract{stub_regs({ECX, EBX, EBP, ESI, EDI}), stub_regs({EAX, EDX}), 0});
    uint32_t count = 0;
    EXPECT_EQ(format(directive, {0, 0}, &count), written);
    EXPECT_EQ(count, 7u);
  }
  // The hook's text may be longer than 65,535 characters: a precision below
  // its length writes all of it.
  constexpr uint32_t LONG_TEXT = 0x00680000u;
  const std::string long_text = "1." + std::string(65535, '0');
  plant_text(LONG_TEXT, long_text);
  harness_stub(
      HOOK,
      [&] {
        mem_write32(g_cpu.regs[EDX], mem_read32(g_cpu.regs[EDX]) + 8);
        g_cpu.regs[EAX] = LONG_TEXT;
        g_cpu.regs[EDX] = 0x17;
      },
      StubContract{stub_regs({ECX, EBX, EBP, ESI, EDI}), stub_regs({EAX, EDX}), 0});
  const std::string out = format("%.1e|", {0, 0}, nullptr, 20000000);
  EXPECT_EQ(out.size(), long_text.size() + 1);
  EXPECT_TRUE(out == long_text + "|");
}

TEST_F(RtlFormat, PrintfWritesToStandardOutput) {
  open_stream(STDOUT_RECORD, 1);
  plant_text(FORMAT_TEXT, "%s=%d");
  plant_text(DATA, "n");
  const uint32_t n = call_with_stack(PRINTF, {FORMAT_TEXT, DATA, 12});
  EXPECT_EQ(n, 4u);
  // Handle 1 is a terminal: line buffering, 134 bytes.
  EXPECT_EQ(mem_read32(STDOUT_RECORD + 20), 134u);
  EXPECT_EQ(output(STDOUT_RECORD), "n=12");
  // The buffer from the first call (the stand-in heap's first block, at a 64 KiB
  // boundary) serves the next.
  const uint32_t buffer = mem_read32(STDOUT_RECORD + 8);
  EXPECT_EQ(buffer, HEAP);
  EXPECT_EQ(call_with_stack(PRINTF, {FORMAT_TEXT, DATA, 34}), 4u);
  EXPECT_EQ(mem_read32(STDOUT_RECORD + 8), buffer);
  EXPECT_EQ(output(STDOUT_RECORD), "n=12n=34");
}

TEST_F(RtlFormat, EngineIntoATextCountsEachCharacter) {
  // The text destination: rtl_string_put_char stores and counts, no zero byte.
  // The argument crosses a 64 KiB boundary: every word of the pointer counts.
  constexpr uint32_t ARGS = 0x0061FFFCu, POINTER = DATA + 0x180, TEXT = DATA + 0x200;
  // The engine with `format`, into `text`, taking its arguments through POINTER.
  const auto engine_into = [this](uint32_t text, const char* format) {
    plant_text(FORMAT_TEXT, format);
    harness_set_reg(EAX, text);
    harness_set_reg(EDX, FORMAT_TEXT);
    harness_set_reg(EBX, POINTER);
    harness_set_reg(ECX, STRING_PUT_CHAR);
    call(FORMAT_ENGINE);
  };
  harness_plant32(ARGS, 0xFFFFFFFFu);
  harness_plant32(POINTER, ARGS);
  harness_plant_bytes(TEXT, std::vector<uint8_t>(16, '#'));
  plant_kept({{ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
  engine_into(TEXT, "<%u>");
  expect_kept({{ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
  EXPECT_EQ(harness_reg(EAX), 12u);
  EXPECT_EQ(read_text(TEXT, 13), "<4294967295>#");
  EXPECT_EQ(mem_read32(POINTER), ARGS + 4);
  // A far text's 8 bytes across the boundary.
  constexpr uint32_t FAR_ARGS = 0x0062FFF8u;
  plant_text(DATA + 0x300, "far");
  harness_plant32(FAR_ARGS, DATA + 0x300);
  harness_plant32(FAR_ARGS + 4, 0x17);
  harness_plant32(POINTER, FAR_ARGS);
  engine_into(TEXT, "%Fs");
  EXPECT_EQ(read_text(TEXT, 3), "far");
  EXPECT_EQ(mem_read32(POINTER), FAR_ARGS + 8);
  // The count's pointer across the boundary, and a text that crosses one.
  constexpr uint32_t N_ARGS = 0x0063FFFCu, COUNTED = DATA + 0x380, TEXT2 = 0x0064FFFEu;
  harness_plant32(N_ARGS, COUNTED);
  harness_plant32(N_ARGS + 4, 77);
  harness_plant32(POINTER, N_ARGS);
  engine_into(TEXT2, "ab%n%u");
  EXPECT_EQ(read_text(TEXT2, 4), "ab77");
  EXPECT_EQ(mem_read32(COUNTED), 2u);
  EXPECT_EQ(mem_read32(POINTER), N_ARGS + 8);
  // A far count pointer, its 8 bytes up to the boundary.
  constexpr uint32_t F_ARGS = 0x0065FFF8u;
  harness_plant32(F_ARGS, COUNTED);
  harness_plant32(F_ARGS + 4, 0x17);
  harness_plant32(F_ARGS + 8, 88);
  harness_plant32(POINTER, F_ARGS);
  engine_into(TEXT, "c%Fn%u");
  EXPECT_EQ(read_text(TEXT, 3), "c88");
  EXPECT_EQ(mem_read32(COUNTED), 1u);
  EXPECT_EQ(mem_read32(POINTER), F_ARGS + 12);
}

TEST_F(RtlFormat, NumberRoutines) {
  struct Case {
    uint32_t routine, value, radix;
    const char* expected;
  } cases[] = {
      {UTOA, 0, 10, "0"},          {UTOA, 0xFFFFFFFFu, 10, "4294967295"}, {UTOA, 255, 16, "ff"},
      {UTOA, 35, 36, "z"},         {UTOA, 5, 2, "101"},                   {ULTOA, 0x80000000u, 8, "20000000000"},
      {ITOA, 0x80000000u, 10, "-2147483648"}, {ITOA, 0xFFFFFFFFu, 16, "ffffffff"}, {ITOA, 0xFFFFFFF6u, 10, "-10"},
      {LTOA, 0xFFFFFFF6u, 10, "-10"}, {LTOA, 0xFFFFFFF6u, 8, "37777777766"},    {LTOA, 123, 10, "123"},
  };
  for (const Case& c : cases) {
    harness_plant_bytes(DATA, std::vector<uint8_t>(40, '#'));
    harness_set_reg(EAX, c.value);
    harness_set_reg(EDX, DATA);
    harness_set_reg(EBX, c.radix);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    call(c.routine);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_EQ(harness_reg(EAX), DATA);
    EXPECT_EQ(read_text(DATA), c.expected) << std::hex << c.routine << " " << c.value;
    EXPECT_EQ(mem_read8(DATA + static_cast<uint32_t>(std::string(c.expected).size()) + 1), '#') << "past the zero byte";
  }
  harness_set_reg(EAX, 5);
  harness_set_reg(EDX, DATA);
  harness_set_reg(EBX, 0);
  EXPECT_EXIT(harness_call(UTOA), testing::ExitedWithCode(1), "div0");
}

}  // namespace
