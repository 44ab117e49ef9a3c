// Text expansion of unit 4: '%' directives with flags, width, size and
// conversion, '\' escapes with and without '*', control codes copied with
// their parameter bytes, nested texts up to the fifth level, the argument
// pointer that comes back in ECX, and the bounds on the output buffers and
// number_text.
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t EXPAND_TEXT = 0x00405D03u;
constexpr uint32_t EXPAND_TEXT_NESTED = 0x00405D0Du;
constexpr uint32_t NEXT_TEXT_CHAR = 0x004061F1u;
constexpr uint32_t NEXT_DIRECTIVE_CHAR = 0x0040620Cu;
constexpr uint32_t FETCH_TEXT_ARGUMENT = 0x0040621Au;
constexpr uint32_t FORMAT_DECIMAL_GROUPED = 0x004063B5u;
constexpr uint32_t FORMAT_DECIMAL = 0x004063E1u;
constexpr uint32_t FORMAT_HEX = 0x004064A0u;
constexpr uint32_t FORMAT_BCD = 0x00406580u;

constexpr uint32_t TEXT_BUFFERS = 0x00549D00u;
constexpr uint32_t TEXT_DEPTH = 0x00549EF4u;
constexpr uint32_t NUMBER_TEXT = 0x00549CC4u;
constexpr uint32_t PARAM_COUNTS = 0x00508FF5u;
constexpr uint32_t TOO_DEEP_TEXT = 0x00508FF4u;
constexpr uint32_t STATE = 0x00524B40u;  // five words
constexpr uint32_t MODE = 0x00524B60u;

constexpr uint32_t SOURCE = 0x00600001u;  // odd on purpose
constexpr uint32_t VALUES = 0x00608000u;
constexpr uint32_t NESTED = 0x0060C000u;

constexpr uint32_t CF = 0x1u, ZF = 0x40u;

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// One argument entry: the address of a value (planted by the fixture), or
// raw bytes placed in the argument area as they stand.
struct Arg {
  enum Kind { VALUE, RAW } kind;
  uint32_t value;
  Bytes raw;
};
Arg value(uint32_t v) { return {Arg::VALUE, v, {}}; }
Arg raw(const Bytes& b) { return {Arg::RAW, 0, b}; }
Arg raw32(uint32_t v) { return {Arg::RAW, 0, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}}; }

class TextExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    for (uint32_t c = 0; c < 32; ++c) harness_plant8(PARAM_COUNTS + c, c >= 1 && c <= 3 ? 2 : c >= 4 && c <= 8 ? 4 : 0);
    harness_plant8(TOO_DEEP_TEXT, '?');
    harness_plant32(0x00524B40u, 0x00010000u);  // the operand size as other code left the engine temp
    harness_plant_bytes(TEXT_BUFFERS, Bytes(500, 0xCC));  // earlier texts in all five buffers
  }

  // Plants the text and its arguments; returns the end of the argument area.
  static uint32_t plant(const Bytes& text, const std::vector<Arg>& args, uint32_t at = SOURCE,
                        uint32_t values_at = VALUES) {
    harness_plant_bytes(at, text);
    harness_plant8(at + static_cast<uint32_t>(text.size()), 0);
    uint32_t pointer = (at + static_cast<uint32_t>(text.size()) + 2) & ~1u;
    uint32_t next_value = values_at;
    for (const Arg& a : args) {
      if (a.kind == Arg::VALUE) {
        harness_plant32(next_value, a.value);
        harness_plant32(pointer, next_value);
        next_value += 8;
        pointer += 4;
      } else {
        harness_plant_bytes(pointer, a.raw);
        pointer += static_cast<uint32_t>(a.raw.size());
      }
    }
    return pointer;
  }

  // Expands at the top level; returns the output bytes up to the zero.
  static Bytes expand(const Bytes& text, const std::vector<Arg>& args, uint32_t* arg_end = nullptr) {
    const uint32_t end = plant(text, args);
    if (arg_end) *arg_end = end;
    harness_set_reg(EDI, SOURCE);
    EXPECT_TRUE(harness_call(EXPAND_TEXT));
    const uint8_t* out = guest_ptr(harness_reg(EDI));
    return Bytes(out, out + std::strlen(reinterpret_cast<const char*>(out)));
  }
  // The output's first want.size() bytes and its zero (parameter bytes may
  // be 0 themselves); the buffer is filled with CCh first.
  static Bytes expand_exact(const Bytes& text, const std::vector<Arg>& args, size_t length, uint32_t* arg_end) {
    harness_plant_bytes(TEXT_BUFFERS, Bytes(100, 0xCC));
    expand(text, args, arg_end);
    const uint8_t* out = guest_ptr(harness_reg(EDI));
    EXPECT_EQ(out[length], 0u);
    return Bytes(out, out + length);
  }
  static std::string expand_string(const std::string& text, const std::vector<Arg>& args) {
    harness_plant_bytes(TEXT_BUFFERS, Bytes(500, 0xCC));  // an earlier text in every buffer
    const Bytes out = expand(bytes(text), args);
    return std::string(out.begin(), out.end());
  }
};

TEST_F(TextExpansionTest, CasesOfTheDirectives) {
  struct Case {
    const char* text;
    uint32_t value;
    const char* expected;
  };
  const Case cases[] = {
      {"%5d", 0xFFD6u, "-   42"},           // 16-bit -42, width 5
      {"%05d", 0xFFD6u, "-00042"},
      {"%+d", 7, "+7"},
      {"%+d", 0, "+0"},
      {"%d", 0x8000u, "-32768"},
      {"%ld", 0xFFFFFFFFu, "-1"},
      {"%u", 0xFFFFu, "65535"},
      {"%u", 0x12345u, "9029"},             // 16 bits of the value
      {"%,lu", 1234567, "1,234,567"},
      {"%,ld", 0xFFED2979u, "-1,234,567"},  // -1234567
      {"%,lX", 0xABCDEF12u, "AB,CDE,F12"},
      {"%,lb", 0x01234567u, "1,234,567"},
      {"%06X", 0xBEEFu, "00BEEF"},
      {"%#x", 255, "0xff"},
      {"%#X", 255, "0XFF"},
      {"%04x", 26, "001a"},
      {"%#x", 0, "0x0"},
      {"%#06x", 26, "0x00001a"},            // the prefix stands outside the width
      {"%,lx", 0x1234567u, "1,234,567"},
      {"%lb", 0x12345678u, "12345678"},
      {"%b", 0x1A2u, "1 2"},
      {"%b", 0, "0"},
      {"%lb", 0x9F90u, "9 90"},            // 9 is still a digit
      {"%,lb", 0x123456u, "123,456"},       // no comma in front of the highest digit
      {"%3d", 42, " 42"},                   // one column to spare: one blank
      {"%3u", 42, " 42"},
      {"%3X", 0x2Au, " 2A"},
      {"%3b", 0x42u, " 42"},
      {"%6b", 0x42u, "    42"},
      {"%05b", 0x42u, "00042"},             // a width written with 0 pads a binary-coded decimal with zeros
      // Flag '-' (01h) is kept but used by no conversion: no grouping, sign, '+',
      // prefix, upper case or zero padding comes from it.
      {"%-lu", 0xFFFFFFFFu, "4294967295"},
      {"%-+u", 7, "7"},
      {"%-5u", 42, "   42"},
      {"%-ld", 1234567, "1234567"},
      {"%-5d", 42, "   42"},
      {"%-lx", 0xABCDEFu, "abcdef"},
      {"%-5x", 0x2Au, "   2a"},
      {"%-#x", 255, "0xff"},
      {"%-lX", 0xABCDEFu, "ABCDEF"},
      {"%-5X", 0x2Au, "   2A"},
      {"%-9lb", 0x1234567u, "  1234567"},
      {"%b", 0x80u, "80"},                  // a highest digit of 8 counts
      {"%hd", 0x7Fu, "112"},                // all four low bits cleared
      {"%c", 0xC1u, "\xC1"},                // the whole low byte
      {"%hd", 0xF7u, "240"},                // the guest's 8-bit result: low four bits cleared
      {"%hu", 0x1FFu, "255"},
      {"%c", 'Q', "Q"},
      {"a%-^+,#lub", 5, "a5b"},             // flags '-', '^' accepted
      {"%lq!", 5, "!"},                      // an unknown letter emits nothing
      {"%%", 0, "%"},
      {"%/u", 7, "u"},                       // '/' and ':' are no digits
      {"%:u", 7, "u"},
      {"%Lu", 0x12345u, "74565"},            // 'L' as 'l'
      {"a b", 0, "a b"},                     // a blank is a character
      {"\\\\", 0, "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    harness_plant_bytes(NUMBER_TEXT, Bytes(60, 'Z'));
    EXPECT_EQ(expand_string(c.text, {value(c.value)}), c.expected);
    // A number is stored in number_text up to its zero, and nothing after it.
    const uint8_t* number = guest_ptr(NUMBER_TEXT);
    const size_t zero = std::find(number, number + 60, 0) - number;
    if (zero < 59) {
      EXPECT_EQ(number[zero + 1], 'Z');
    }
  }
}

TEST_F(TextExpansionTest, NumbersAgreeWithTheHostFormatter) {
  std::mt19937 random(17);
  std::vector<uint32_t> values = {0, 1, 9, 10, 15, 16, 255, 4095, 65535, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  for (int i = 0; i < 40; ++i) values.push_back(random() >> (random() % 32));
  for (uint32_t v : values) {
    SCOPED_TRACE(v);
    char host[64];
    const struct {
      const char* guest;
      const char* host;
      bool zero_ok;
    } formats[] = {{"%lu", "%u", true}, {"%lx", "%x", true},     {"%lX", "%X", true},     {"%08lx", "%08x", true},
                   {"%03lx", "%03x", true}, {"%012lu", "%012u", true}, {"%#lx", "%#x", false}, {"%#lX", "%#X", false},
                   {"%ld", "%d", true}, {"%+ld", "%+d", true}};
    for (const auto& f : formats) {
      if (v == 0 && !f.zero_ok) continue;
      std::snprintf(host, sizeof host, f.host, v);
      EXPECT_EQ(expand_string(f.guest, {value(v)}), host) << f.guest;
    }
  }
  // ',' against Python's "{:,}".
  const struct {
    uint32_t v;
    const char* grouped;
  } groups[] = {{0, "0"},         {7, "7"},         {999, "999"},         {1000, "1,000"},
                {65535, "65,535"}, {1000000, "1,000,000"}, {123456789, "123,456,789"}, {4294967295u, "4,294,967,295"}};
  for (const auto& g : groups) {
    EXPECT_EQ(expand_string("%,lu", {value(g.v)}), g.grouped);
    harness_plant_bytes(NUMBER_TEXT, Bytes(60, 'Z'));
    harness_set_reg(EDI, g.v);
    harness_set_reg(ECX, 0x1234);
    harness_plant32(0x00524B44u, 0x00550055u);
    harness_plant32(MODE, 0x00660066u);
    ASSERT_TRUE(harness_call(FORMAT_DECIMAL_GROUPED));
    EXPECT_EQ(harness_reg(EDI), NUMBER_TEXT);
    EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(NUMBER_TEXT)), g.grouped);
    EXPECT_EQ(mem_read8(NUMBER_TEXT + static_cast<uint32_t>(std::strlen(g.grouped)) + 1), 'Z');  // nothing past the zero
    EXPECT_EQ(harness_reg(ECX), 0x1234u);
    EXPECT_EQ(mem_read32(0x00524B44u), 0x00550055u);
    EXPECT_EQ(mem_read32(MODE), 0x00660066u);
  }
}

// The three number formats called on their own: EDI = value, ECX = width,
// the flags in 00524B44h; the text in number_text and EDI at it. Each keeps
// EBX and ECX; the hexadecimal one also 00524B54h, and the BCD one
// 00524B40h, 00524B48h and 00524B54h.
TEST_F(TextExpansionTest, NumberFormatsCalledDirectly) {
  const struct {
    uint32_t entry, value, width, flags;
    const char* text;
  } cases[] = {
      {FORMAT_DECIMAL, 0xFFFFFFD6u, 5, 0x40, "-   42"},  // the sign before the padding
      {FORMAT_DECIMAL, 0xFFFFFFD6u, 0, 0x04, "4294967254"},  // '+' and '-' only for signed values
      {FORMAT_DECIMAL, 1234567, 9, 0x6C, "+001,234,567"},  // the width counts digits only
      {FORMAT_DECIMAL, 0, 0, 0x44, "+0"},
      {FORMAT_HEX, 0xBEEF, 6, 0x10, "0x  beef"},  // the prefix before the padding
      {FORMAT_HEX, 0xABCDEF, 0, 0x88, "ABC,DEF"},
      {FORMAT_HEX, 0xFFFFFFFFu, 2, 0x20, "ffffffff"},
      {FORMAT_HEX, 0x1A, 5, 0x20, "0001a"},  // flag 20h: zeros for the columns to spare
      {FORMAT_BCD, 0x1A2, 0, 0x00, "1 2"},  // nibbles above 9 are blanks
      {FORMAT_BCD, 0x00012345u, 7, 0x28, "0012,345"},
      {FORMAT_BCD, 0x00123456u, 0, 0x08, "123,456"},  // six digits: no comma in front
      {FORMAT_BCD, 0x90000000u, 0, 0x00, "90000000"},
      {FORMAT_BCD, 0, 3, 0x00, "  0"},
      {FORMAT_DECIMAL, 42, 0, 0x40, "42"},  // signed without '+': no sign
      {FORMAT_DECIMAL, 42, 3, 0x00, " 42"},  // one column to spare: one blank
      {FORMAT_HEX, 0x2A, 3, 0x00, " 2a"},
      {FORMAT_BCD, 0x42, 3, 0x00, " 42"},
      {FORMAT_HEX, 0x1234567u, 0, 0x08, "1,234,567"},  // the counter starts again after each comma
      {FORMAT_BCD, 0x01234567u, 0, 0x08, "1,234,567"},
      // Flag 01h is used by no conversion.
      {FORMAT_DECIMAL, 1234567, 9, 0x01, "  1234567"},
      {FORMAT_DECIMAL, 0xFFFFFFD6u, 0, 0x01, "4294967254"},
      {FORMAT_DECIMAL, 7, 0, 0x05, "7"},
      {FORMAT_DECIMAL, 7, 0, 0x41, "7"},
      {FORMAT_HEX, 0xABCDEF, 8, 0x01, "  abcdef"},
      {FORMAT_BCD, 0x1234567, 9, 0x01, "  1234567"},
      {FORMAT_DECIMAL, 0x40000000u, 0, 0x40, "1073741824"},  // only bit 31 is a sign
      {FORMAT_HEX, 0xBEEF, 0, 0x11, "0xbeef"},
      {FORMAT_HEX, 255, 0, 0x90, "0XFF"},
      {FORMAT_BCD, 0x80, 0, 0x00, "80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    harness_plant_bytes(NUMBER_TEXT, Bytes(60, 'Z'));
    for (uint32_t k = 0; k < 10; ++k) harness_plant32(STATE + 4 * k, 0x40404040u + 0x04040404u * k);
    harness_plant32(0x00524B44u, c.flags);
    harness_set_reg(EDI, c.value);
    harness_set_reg(ECX, c.width);
    harness_set_reg(EBX, 0xB0B0B0B0u);
    ASSERT_TRUE(harness_call(c.entry));
    EXPECT_EQ(harness_reg(EDI), NUMBER_TEXT);
    EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(NUMBER_TEXT)), c.text);
    EXPECT_EQ(mem_read8(NUMBER_TEXT + static_cast<uint32_t>(std::strlen(c.text)) + 1), 'Z');  // nothing past the zero
    EXPECT_EQ(harness_reg(ECX), c.width);
    EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u);
    for (uint32_t k : {0u, 2u, 5u}) EXPECT_EQ(mem_read32(STATE + 4 * k), 0x40404040u + 0x04040404u * k) << k;
  }
}

// Arguments are consumed in order: one dword per directive, the parameter
// of an escape in place (2 or 4 bytes) or through an address ('*').
TEST_F(TextExpansionTest, EscapesAndTheArgumentPointer) {
  uint32_t end = 0;
  // No directive: ECX is the even address after the zero.
  EXPECT_EQ(expand(bytes("hello"), {}, &end), bytes("hello"));
  EXPECT_EQ(harness_reg(ECX), (SOURCE + 5 + 2) & ~1u);
  EXPECT_EQ(harness_reg(EDI), TEXT_BUFFERS);
  // '%%' consumes nothing.
  expand(bytes("%%"), {}, &end);
  EXPECT_EQ(harness_reg(ECX), end);

  EXPECT_EQ(expand_exact(bytes("\\a"), {raw({0x34, 0x12})}, 3, &end), (Bytes{0x01, 0x34, 0x12}));
  EXPECT_EQ(harness_reg(ECX), end);
  EXPECT_EQ(end % 4, 2u);
  // A 16-bit parameter leaves the next entries unaligned.
  harness_plant16(NESTED, 0xBEEF);
  EXPECT_EQ(expand_exact(bytes("\\b%u\\e\\*c"), {raw({0x02, 0x00}), value(77), raw32(0x44332211u), raw32(NESTED)}, 13,
                         &end),
            (Bytes{0x02, 0x02, 0x00, '7', '7', 0x05, 0x11, 0x22, 0x33, 0x44, 0x03, 0xEF, 0xBE}));
  EXPECT_EQ(harness_reg(ECX), end);
  harness_plant32(NESTED, 0x0A0B0C0Du);
  EXPECT_EQ(expand(bytes("\\**p\\n\\u\\v\\z."), {raw32(NESTED)}, &end),
            (Bytes{0x08, 0x0D, 0x0C, 0x0B, 0x0A, 0x0D, 0x0A, 0x0B, '.'}));
  EXPECT_EQ(harness_reg(ECX), end);
  // An escape without a parameter consumes nothing, '*' or not.
  EXPECT_EQ(expand(bytes("\\*n%u"), {value(8)}, &end), (Bytes{0x0D, '8'}));
  EXPECT_EQ(harness_reg(ECX), end);
  EXPECT_EQ(expand_exact(bytes("\\d\\i\\f"), {raw32(1), raw32(2), raw32(3)}, 15, &end),
            (Bytes{0x04, 1, 0, 0, 0, 0x06, 2, 0, 0, 0, 0x07, 3, 0, 0, 0}));
  EXPECT_EQ(harness_reg(ECX), end);
  // The same arguments across a 64 KiB boundary, each step of the pointer crossing it in turn.
  harness_plant16(NESTED, 0xBEEF);
  for (uint32_t at = 0x0066FFE0u; at < 0x0066FFF8u; at += 2) {
    SCOPED_TRACE(at);
    end = plant(bytes("\\b%u\\e\\*c"), {raw({0x02, 0x00}), value(77), raw32(0x44332211u), raw32(NESTED)}, at);
    harness_set_reg(EDI, at);
    ASSERT_TRUE(harness_call(EXPAND_TEXT));
    const uint8_t* out = guest_ptr(harness_reg(EDI));
    EXPECT_EQ(Bytes(out, out + 14), (Bytes{0x02, 0x02, 0x00, '7', '7', 0x05, 0x11, 0x22, 0x33, 0x44, 0x03, 0xEF, 0xBE, 0}));
    EXPECT_EQ(harness_reg(ECX), end);
    // A nested text's address among them.
    plant(bytes("<%u>"), {value(9)}, NESTED + 0x800, VALUES + 0x1000);
    end = plant(bytes("%s%u"), {raw32(NESTED + 0x800), value(3)}, at);
    harness_set_reg(EDI, at);
    ASSERT_TRUE(harness_call(EXPAND_TEXT));
    EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(harness_reg(EDI))), "<9>3");
    EXPECT_EQ(harness_reg(ECX), end);
  }
}

// A control code in the source is copied with exactly its parameter bytes,
// even when they look like a directive or an escape; within a directive,
// control codes are passed over.
TEST_F(TextExpansionTest, ControlCodesKeepTheirParameterBytes) {
  uint32_t end = 0;
  EXPECT_EQ(expand(Bytes{'A', 0x01, '%', '\\', 'B', 0x04, '%', 'u', '\\', 'a', 0x0D, 0x80, 0xFF, 'C'}, {}, &end),
            (Bytes{'A', 0x01, '%', '\\', 'B', 0x04, '%', 'u', '\\', 'a', 0x0D, 0x80, 0xFF, 'C'}));
  EXPECT_EQ(harness_reg(ECX), end);
  EXPECT_EQ(expand(Bytes{'%', '0', 0x02, 'x', 'y', '3', 'u'}, {value(5)}, &end), bytes("005"));
  EXPECT_EQ(expand(Bytes{'%', 0x01, 'a', 'b', 0x03, 'c', 'd', 'u', '\\', 0x01, 'e', 'f', 'n'}, {value(7)}, &end),
            (Bytes{'7', 0x0D}));

  // Each code's own count, the last code (1Fh) included, and what follows
  // the parameter bytes is expanded again.
  harness_plant8(PARAM_COUNTS + 0x1F, 4);
  harness_plant8(PARAM_COUNTS + 0x20, 0);
  harness_set_reg(EBX, 0);
  EXPECT_EQ(expand(Bytes{0x03, 'a', 'b', '%', 'u', 0x01, 'c', 'd', 0x1F, '%', 'u', '\\', 'n', 'Z', 0x08, 'e', 'f', 'g',
                         'h', '%', 'u'},
                   {value(5), value(6)}, &end),
            (Bytes{0x03, 'a', 'b', '5', 0x01, 'c', 'd', 0x1F, '%', 'u', '\\', 'n', 'Z', 0x08, 'e', 'f', 'g', 'h', '6'}));
  EXPECT_EQ(harness_reg(ECX), end);
  // Inside a directive or escape, at each place a character is read: codes
  // 01h and 1Fh are passed over with their bytes; a blank is a character.
  const struct {
    Bytes text;
    const char* expected;
  } within[] = {
      {{'%', 0x1F, 'a', 'b', 'c', 'd', 'u'}, "7"},
      {{'%', ' ', 'u'}, "u"},
      {{'%', '+', 0x01, 'a', 'b', 'd'}, "+7"},
      {{'%', '+', 0x1F, 'a', 'b', 'c', 'd', 'd'}, "+7"},
      {{'%', '+', ' ', 'd'}, "d"},
      {{'%', '0', 0x01, 'a', 'b', '3', 'u'}, "007"},
      {{'%', '0', 0x1F, 'a', 'b', 'c', 'd', '3', 'u'}, "007"},
      {{'%', '0', ' ', '3', 'u'}, "3u"},
      {{'%', '0', '3', 0x01, 'a', 'b', 'u'}, "007"},
      {{'%', '0', '3', 0x1F, 'a', 'b', 'c', 'd', 'u'}, "007"},
      {{'%', '0', '3', ' ', 'u'}, "u"},
      {{'%', 'l', 0x01, 'a', 'b', 'u'}, "7"},
      {{'%', 'l', 0x1F, 'a', 'b', 'c', 'd', 'u'}, "7"},
      {{'%', 'l', ' ', 'u'}, "u"},
      {{'\\', 0x1F, 'a', 'b', 'c', 'd', 'n'}, "\r"},
      {{'\\', ' ', 'n'}, "n"},
      {{'\\', '*', 0x01, 'a', 'b', 'n'}, "\r"},
      {{'\\', '*', 0x1F, 'a', 'b', 'c', 'd', 'n'}, "\r"},
      {{'\\', '*', ' ', 'n'}, "n"},
  };
  for (const auto& w : within) {
    SCOPED_TRACE(std::string(w.text.begin(), w.text.end()));
    harness_set_reg(EBX, 0);
    const Bytes out = expand(w.text, {value(7)});
    EXPECT_EQ(std::string(out.begin(), out.end()), w.expected);
  }
}

TEST_F(TextExpansionTest, NestedTextsAndTheSixthLevel) {
  // %s: the argument is the text's address; %p: the address of a dword
  // holding it. Both are expanded with their own arguments.
  plant(bytes("<%u>"), {value(9)}, NESTED, VALUES + 0x1000);
  harness_plant32(NESTED + 0x100, NESTED);
  // All five state words come back, the three that the expansion itself
  // moves (flags, buffer start, argument pointer) as well.
  for (uint32_t k = 0; k < 5; ++k) harness_plant32(STATE + 4 * k, 0x40404040u + 0x04040404u * k);
  harness_set_reg(EAX, 0xAAAA);
  harness_set_reg(EBX, 0xBBBB);
  harness_plant32(TEXT_DEPTH, 4);  // as an expansion cut short may leave it: the top level starts afresh
  uint32_t end = 0;
  const Bytes out = expand(bytes("a%sb%pc%u"), {raw32(NESTED), raw32(NESTED + 0x100), value(3)}, &end);
  EXPECT_EQ(std::string(out.begin(), out.end()), "a<9>b<9>c3");
  EXPECT_EQ(harness_reg(ECX), end);
  EXPECT_EQ(harness_reg(EAX), 0xAAAAu);
  EXPECT_EQ(harness_reg(EBX), 0xBBBBu);
  for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(mem_read32(STATE + 4 * k), 0x40404040u + 0x04040404u * k) << k;
  EXPECT_EQ(mem_read32(TEXT_DEPTH), 0u);

  // Six texts each naming the next: the sixth level is the fixed text.
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t at = NESTED + 0x200 * (k + 1);
    plant(bytes(std::to_string(k) + "%s"), {raw32(at + 0x200)}, at);
  }
  harness_set_reg(EDI, NESTED + 0x200);
  ASSERT_TRUE(harness_call(EXPAND_TEXT));
  EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(harness_reg(EDI))), "01234?");
  EXPECT_EQ(mem_read32(TEXT_DEPTH), 0u);
  // Entered directly at depth 5: the fixed text, ECX the caller's pointer.
  harness_plant32(TEXT_DEPTH, 5);
  harness_plant32(0x00524B4Cu, 0x4C4C4C4Cu);
  harness_set_reg(EDI, SOURCE);
  ASSERT_TRUE(harness_call(EXPAND_TEXT_NESTED));
  EXPECT_EQ(harness_reg(EDI), TOO_DEEP_TEXT);
  EXPECT_EQ(harness_reg(ECX), 0x4C4C4C4Cu);
  EXPECT_EQ(mem_read32(TEXT_DEPTH), 5u);
  // Entered directly at depth 2: the third buffer.
  harness_plant32(TEXT_DEPTH, 2);
  plant(bytes("ok"), {});
  harness_set_reg(EDI, SOURCE);
  ASSERT_TRUE(harness_call(EXPAND_TEXT_NESTED));
  EXPECT_EQ(harness_reg(EDI), TEXT_BUFFERS + 200);
  EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(TEXT_BUFFERS + 200)), "ok");
  EXPECT_EQ(mem_read32(TEXT_DEPTH), 2u);
}

// A zero byte inside a directive or escape ends the expansion there.
TEST_F(TextExpansionTest, ATextEndingInsideADirectiveStops) {
  for (const char* text : {"ab%", "ab%-", "ab%0", "ab%05", "ab%l", "ab\\", "ab\\**"}) {
    SCOPED_TRACE(text);
    // What follows the zero must not be read as part of the text.
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    harness_plant_bytes(SOURCE + length + 1, bytes("du\0"));
    harness_set_reg(EBX, 0);
    EXPECT_EQ(expand_string(text, {}), "ab");
  }
}

TEST_F(TextExpansionTest, BuffersAreNeverOverrun) {
  const std::vector<uint8_t> guard(10, 0xA5);
  harness_plant_bytes(TEXT_BUFFERS + 100, guard);
  harness_plant_bytes(TEXT_BUFFERS + 200, guard);
  // 300 characters at the top level: cut to 99 and the zero.
  const Bytes out = expand(Bytes(300, 'x'), {});
  EXPECT_EQ(out, Bytes(99, 'x'));
  EXPECT_EQ(Bytes(guest_ptr(TEXT_BUFFERS + 100), guest_ptr(TEXT_BUFFERS + 110)), guard);
  // The same text nested, behind a prefix.
  plant(Bytes(300, 'y'), {}, NESTED);
  const Bytes nested = expand(bytes("ab%s"), {raw32(NESTED)});
  Bytes want = bytes("ab");
  want.insert(want.end(), 97, 'y');
  EXPECT_EQ(nested, want);
  EXPECT_EQ(Bytes(guest_ptr(TEXT_BUFFERS + 200), guest_ptr(TEXT_BUFFERS + 210)), guard);
  // A doubled '%' or '\', an escape's code or its parameter bytes as the
  // 99th character: the text fills the buffer with its zero and is kept
  // whole; one more character is cut.
  const auto filler = [](size_t n, const std::string& tail) {
    Bytes b(n, 'x');
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  const struct {
    const char* tail;
    Bytes last;  // what the tail emits
  } tails[] = {{"%%", {'%'}},         {"\\\\", {'\\'}},           {"\\n", {0x0D}}, {"\\a", {0x01, 0x34, 0x12}},
               {"\x80", {0x80}}, {"\x02\x56\x78", {0x02, 0x56, 0x78}}, {"\x0B", {0x0B}}};
  for (const auto& t : tails) {
    SCOPED_TRACE(t.tail);
    const size_t before = 99 - t.last.size();
    Bytes full = filler(before, "");
    full.insert(full.end(), t.last.begin(), t.last.end());
    EXPECT_EQ(expand(filler(before, t.tail), {raw({0x34, 0x12})}), full);
    full.pop_back();
    full.insert(full.begin(), 'x');
    EXPECT_EQ(expand(filler(before + 1, t.tail), {raw({0x34, 0x12})}), full);
  }
  // '%c' as the 99th character.
  harness_plant_bytes(TEXT_BUFFERS, guard);
  EXPECT_EQ(expand_string(std::string(98, 'x') + "%c", {value('Q')}), std::string(98, 'x') + "Q");
  EXPECT_EQ(expand_string(std::string(99, 'x') + "%c", {value('Q')}), std::string(99, 'x'));
  // Width 1000: number_text holds 59 characters and its zero.
  harness_plant_bytes(TEXT_BUFFERS, guard);
  const std::string wide = expand_string("%1000u", {value(42)});
  EXPECT_EQ(wide, std::string(59, ' '));
  EXPECT_EQ(mem_read8(NUMBER_TEXT + 59), 0u);
  // number_text ends where the first text buffer begins: a full number
  // leaves the text before it.
  EXPECT_EQ(expand_string("a%1000u", {value(42)}), "a" + std::string(59, ' '));
  EXPECT_EQ(expand_string("%01000000000lx", {value(42)}), std::string(59, '0'));
  EXPECT_EQ(expand_string("%4294967295u", {value(42)}), "42");  // a width that wraps to -1
  // Width 60 and two digits: 60 characters, one too many; every conversion
  // cuts the number to 59 and leaves the text before it alone.
  for (const char* text : {"a%60d", "a%60u", "a%60x", "a%60X", "a%60b"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(expand_string(text, {value(0x11)}), "a" + std::string(58, ' ') + "1");
  }
  // The widest width (7FFFFFFFh) pads no further than number_text reaches.
  for (const char* text : {"a%2147483647d", "a%2147483647u", "a%2147483647x", "a%2147483647X", "a%2147483647b"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(expand_string(text, {value(0x11)}), "a" + std::string(59, ' '));
  }
  // The same called directly: number_text full, the first text buffer untouched.
  for (uint32_t entry : {FORMAT_DECIMAL, FORMAT_HEX, FORMAT_BCD}) {
    SCOPED_TRACE(entry);
    harness_plant_bytes(TEXT_BUFFERS, guard);
    harness_plant32(0x00524B44u, 0);
    harness_set_reg(EDI, 0x11);
    harness_set_reg(ECX, 60);
    ASSERT_TRUE(harness_call(entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(guest_ptr(NUMBER_TEXT))), std::string(58, ' ') + "1");
    EXPECT_EQ(Bytes(guest_ptr(TEXT_BUFFERS), guest_ptr(TEXT_BUFFERS + 10)), guard);
  }
  for (uint32_t entry : {FORMAT_DECIMAL, FORMAT_HEX, FORMAT_BCD}) {
    SCOPED_TRACE(entry);
    harness_plant32(0x00524B44u, 0);
    harness_set_reg(EDI, 0x11);
    harness_set_reg(ECX, 0x7FFFFFFFu);
    ASSERT_TRUE(harness_call(entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(guest_ptr(NUMBER_TEXT))), std::string(59, ' '));
  }
}

TEST_F(TextExpansionTest, CharacterReaders) {
  harness_plant_bytes(SOURCE, Bytes{'A', 0x03, 0, 0x90, 0x05, 1, 2, 3, 4, 'Z', 0});
  // next_text_char over 'A', 03h, 0, 90h.
  struct Step {
    uint32_t eax, edi, ebx, cf, zf;
  };
  const Step steps[] = {{'A', SOURCE + 1, 0x77, 0, 0}, {0x03, SOURCE + 2, 2, 1, 0}, {0, SOURCE + 3, 2, 0, 1},
                        {0x90, SOURCE + 4, 2, 0, 0}};
  harness_set_reg(EDI, SOURCE);
  harness_set_reg(EBX, 0x77);
  harness_set_reg(EAX, 0xFFFFFFFFu);
  for (const Step& s : steps) {
    ASSERT_TRUE(harness_call(NEXT_TEXT_CHAR));
    EXPECT_EQ(harness_reg(EAX), s.eax);
    EXPECT_EQ(harness_reg(EDI), s.edi);
    EXPECT_EQ(harness_reg(EBX), s.ebx);
    EXPECT_EQ((harness_flags() & CF) != 0, s.cf != 0);
    EXPECT_EQ((harness_flags() & ZF) != 0, s.zf != 0);
  }
  // next_directive_char passes over 05h and its four bytes.
  harness_set_reg(EBX, 0x99);
  ASSERT_TRUE(harness_call(NEXT_DIRECTIVE_CHAR));
  EXPECT_EQ(harness_reg(EAX), static_cast<uint32_t>('Z'));
  EXPECT_EQ(harness_reg(EDI), SOURCE + 10);
  EXPECT_EQ(harness_reg(EBX), 0x99u);
  EXPECT_EQ(harness_flags() & (CF | ZF), 0u);
  // At the zero after it: AL = 0, ZF = 1, CF = 0.
  ASSERT_TRUE(harness_call(NEXT_DIRECTIVE_CHAR));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_flags() & (CF | ZF), ZF);

  // Codes 01h and 1Fh (its count planted as the game's data may give it)
  // and the blank after them, one by one and then passed over together.
  harness_plant8(PARAM_COUNTS + 0x1F, 4);
  harness_plant8(PARAM_COUNTS + 0x20, 3);
  const uint32_t LATER = SOURCE + 0x40;
  harness_plant_bytes(LATER, Bytes{0x01, 'a', 'b', 0x1F, 'c', 'd', 'e', 'f', ' ', 'Z', 0});
  const Step codes[] = {{0x01, LATER + 1, 2, 1, 0}, {0x1F, LATER + 4, 4, 1, 0}, {' ', LATER + 9, 4, 0, 0}};
  harness_set_reg(EDI, LATER);
  for (const Step& s : codes) {
    harness_set_reg(EDI, s.edi - 1);
    ASSERT_TRUE(harness_call(NEXT_TEXT_CHAR));
    EXPECT_EQ(harness_reg(EAX), s.eax);
    EXPECT_EQ(harness_reg(EDI), s.edi);
    EXPECT_EQ(harness_reg(EBX), s.ebx);
    EXPECT_EQ((harness_flags() & CF) != 0, s.cf != 0);
    EXPECT_EQ((harness_flags() & ZF) != 0, s.zf != 0);
  }
  harness_set_reg(EDI, LATER);
  harness_set_reg(EBX, 0x99);
  ASSERT_TRUE(harness_call(NEXT_DIRECTIVE_CHAR));
  EXPECT_EQ(harness_reg(EAX), static_cast<uint32_t>(' '));
  EXPECT_EQ(harness_reg(EDI), LATER + 9);
  EXPECT_EQ(harness_reg(EBX), 0x99u);

  // fetch_text_argument: the value behind the next address, by size.
  harness_plant32(NESTED, 0x89ABCDEFu);
  const struct {
    uint32_t size;
    uint32_t pointer;  // the argument pointer, at an entry holding NESTED
    uint32_t want, next;
  } fetches[] = {
      {8, NESTED + 0x10, 0xEF, NESTED + 0x14},
      {16, NESTED + 0x10, 0xCDEF, NESTED + 0x14},
      {32, NESTED + 0x10, 0x89ABCDEFu, NESTED + 0x14},
      {32, 0x0066FFFCu, 0x89ABCDEFu, 0x00670000u},  // the pointer steps over a 64 KiB boundary
  };
  for (const auto& f : fetches) {
    SCOPED_TRACE(testing::Message() << f.size << " bits, pointer " << std::hex << f.pointer);
    harness_plant32(f.pointer, NESTED);
    harness_plant32(0x00524B40u, f.size);
    harness_plant32(0x00524B4Cu, f.pointer);
    ASSERT_TRUE(harness_call(FETCH_TEXT_ARGUMENT));
    EXPECT_EQ(harness_reg(EDI), f.want);
    EXPECT_EQ(mem_read32(0x00524B4Cu), f.next);
  }
}

}  // namespace
