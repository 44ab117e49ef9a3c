// Calendar time of unit 36: rtl_time's rounding, local time through the
// conversions of the time routines (stood in for here), and the date text
// against the host library's asctime.
#include "tests/translated/rtl_fixture.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace rtl;

namespace {

// Runs the calendar routines of an emulated program and compares the registers and memory they
// leave with what the host's C library gives or with worked-out text. Records travel as
// consecutive 32-bit words: plant_record writes a std::tm into emulated memory, a routine is
// called with its address in EAX, and read_record or read_text takes the answer back. The DOS
// clock, the seconds-to-fields conversion, the zone set-up and the daylight test are replaced by
// stubs, so rounding, offsets and formatting are tested apart from them. The letter tables have to
// be in memory before a date text is asked for, which the base fixture sees to for the derived one
// too.
constexpr uint32_t TIME = 0x0042ED7Au;
constexpr uint32_t LOCALTIME_INTO = 0x0042EDA9u;
constexpr uint32_t LOCALTIME = 0x0042EDFAu;
constexpr uint32_t PUT_TWO_DIGITS = 0x0042EE07u;
constexpr uint32_t FORMAT_ASCTIME = 0x0042EE3Au;
constexpr uint32_t ASCTIME = 0x0042EF45u;
constexpr uint32_t READ_DOS_CLOCK = 0x00436328u;
constexpr uint32_t MKTIME = 0x004363EBu;
constexpr uint32_t TZSET = 0x004365ABu;
constexpr uint32_t SECONDS_TO_TIME = 0x0043690Fu;
constexpr uint32_t IS_DAYLIGHT_TIME = 0x00436BA3u;

constexpr uint32_t LOCALTIME_RECORD = 0x0055AA64u;
constexpr uint32_t ASCTIME_TEXT = 0x0055AA88u;
constexpr uint32_t ZONE_OFFSET = 0x005454C4u;
constexpr uint32_t DAYLIGHT_SHIFT = 0x005454C8u;
constexpr uint32_t RECORD = 0x00610000u;
constexpr uint32_t SECONDS = 0x00610100u;

const char* const kWeekdays = "SunMonTueWedThuFriSat";
const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

// The tables are stored by column: the first letters of the names, then the second letters, then
// the third. Weekday 2, "Tue", therefore has its letters at offsets 2, 9 and 16, and month 1,
// "Feb", at offsets 1, 13 and 25.
void plant_letter_tables() {
  for (uint32_t column = 0; column < 3; ++column) {
    for (uint32_t d = 0; d < 7; ++d) mem_write8(0x00524078u + 7 * column + d, static_cast<uint8_t>(kWeekdays[3 * d + column]));
    for (uint32_t m = 0; m < 12; ++m) mem_write8(0x00524054u + 12 * column + m, static_cast<uint8_t>(kMonths[3 * m + column]));
  }
}

// The order of the nine words is the record's layout: seconds at +0, the year at +20, the weekday
// at +24 and the daylight field at +32. Negative fields keep their two's complement bits.
void plant_record(uint32_t at, const std::tm& t) {
  const int fields[9] = {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
  for (uint32_t i = 0; i < 9; ++i) mem_write32(at + 4 * i, static_cast<uint32_t>(fields[i]));
}

// The default count of 8 stops before the daylight field at +32, so that the result compares
// directly with fields_of; a caller that wants that field passes 9.
std::vector<int> read_record(uint32_t at, int count = 8) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<int>(mem_read32(at + 4 * static_cast<uint32_t>(i))));
  return out;
}

std::vector<int> fields_of(const std::tm& t) {
  return {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday};
}

class RtlDate : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    plant_letter_tables();
  }
};

TEST_F(RtlDate, DateTextEqualsTheHostLibrary) {
  int checked = 0;
  // 130 years with two days each give the 260 cases counted at the end. The fields need not form a
  // real date, because the text is made from them as they stand: year 70 with day 1 gives "Mon Apr
  // 1 18:11:11 1970", though that day was a Wednesday.
  for (int year = 70; year <= 199; ++year) {
    for (int day : {1, 31}) {
      std::tm t{};
      t.tm_year = year;
      t.tm_mday = day;
      t.tm_mon = (year * 5 + day) % 12;
      t.tm_wday = (year + day) % 7;
      t.tm_hour = (year * 3) % 24;
      t.tm_min = (year * 7 + day) % 60;
      t.tm_sec = (year * 13 + day) % 60;
      plant_record(RECORD, t);
      harness_set_reg(EAX, RECORD);
      harness_set_reg(EDX, 0xD1);
      call(ASCTIME);
      EXPECT_EQ(harness_reg(EAX), ASCTIME_TEXT);
      EXPECT_EQ(harness_reg(EDX), 0xD1u);
      // The C standard's definition of asctime; the Windows C library pads the
      // day with a zero instead, so the host's own asctime is asked elsewhere only.
      char expected[64];
      // The precision .3 cuts one name out of the joined string, and %3d supplies both the
      // separator and the blank before a one-digit day. The text comes to 25 characters, so its
      // zero byte lies at offset 25.
      std::snprintf(expected, sizeof expected, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kWeekdays + 3 * t.tm_wday,
                    kMonths + 3 * t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
#ifndef _WIN32
      EXPECT_EQ(std::string(std::asctime(&t)), expected);
#endif
      EXPECT_EQ(read_text(ASCTIME_TEXT, 26), expected) << year << " " << day;
      EXPECT_EQ(mem_read8(ASCTIME_TEXT + 25), 0);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 260);
}

TEST_F(RtlDate, DateTextIntoAGivenBufferAndTwoDigits) {
  std::tm t{};
  t.tm_year = 100;
  t.tm_mday = 9;
  t.tm_wday = 6;
  plant_record(RECORD, t);
  // The filler makes a write past the 26 bytes of text and terminator visible; offset 26 must
  // still hold EEh afterwards.
  harness_plant_bytes(SECONDS, std::vector<uint8_t>(30, 0xEE));
  harness_set_reg(EAX, RECORD);
  harness_set_reg(EDX, SECONDS);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(FORMAT_ASCTIME);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  EXPECT_EQ(harness_reg(EAX), SECONDS);
  EXPECT_EQ(read_text(SECONDS, 30), "Sat Jan  9 00:00:00 2000\n");
  EXPECT_EQ(mem_read8(SECONDS + 26), 0xEE);
  // The last two values are -7 and -60. Signed division by 10 gives 0 and -7 for the first, so the
  // second character is '0' - 7, which is ')'; for the second it gives -6 and 0, and '0' - 6 is
  // '*'.
  for (const auto& [value, text] : std::vector<std::pair<uint32_t, std::string>>{{7, "07"}, {42, "42"}, {0, "00"}, {99, "99"}, {0xFFFFFFF9u, "0)"}, {0xFFFFFFC4u, "*0"}}) {
    harness_set_reg(EAX, value);
    harness_set_reg(EBX, SECONDS);
    harness_set_reg(EDX, 3);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    call(PUT_TWO_DIGITS);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    EXPECT_EQ(read_text(SECONDS + 3, 2), text);
  }
  // A year field below 0 (-101): the century and the year are signed
  // quotient and remainder, 19 - 1 and -1 ('0', '0' - 1).
  t.tm_year = -101;
  plant_record(RECORD, t);
  harness_set_reg(EAX, RECORD);
  harness_set_reg(EDX, SECONDS);
  call(FORMAT_ASCTIME);
  // Offset 19 is the blank after the seconds: 3 + 1 + 3 + 3 + 1 + 8 characters come before it.
  EXPECT_EQ(read_text(SECONDS + 19, 6), " 180/\n");
}

TEST_F(RtlDate, TimeRoundsToTheNearestSecond) {
  uint32_t milliseconds = 500;
  std::vector<int> seen;
  harness_stub(READ_DOS_CLOCK, [&] {
    std::tm t{};
    t.tm_sec = 59;
    t.tm_hour = 12;
    t.tm_mday = 13;
    t.tm_mon = 11;
    t.tm_year = 126;
    t.tm_isdst = -1;
    // The record has to be filled before the next line, since EAX holds its address on entry and
    // the milliseconds on return.
    plant_record(g_cpu.regs[EAX], t);
    g_cpu.regs[EAX] = milliseconds;
  });
  harness_stub(MKTIME, [&] {
    seen = read_record(g_cpu.regs[EAX], 9);
    g_cpu.regs[EAX] = 1234567;
  });
  harness_plant32(SECONDS, 0);
  harness_set_reg(EAX, SECONDS);
  plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  call(TIME);
  expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  EXPECT_EQ(harness_reg(EAX), 1234567u);
  EXPECT_EQ(mem_read32(SECONDS), 1234567u);
  // 500 ms rounds up by adding one to the seconds field alone: 59 becomes 60 and the minute stays
  // 0, leaving the carry to the conversion that follows.
  EXPECT_EQ(seen, (std::vector<int>{60, 0, 12, 13, 11, 126, 0, 0, -1}));
  milliseconds = 499;
  // A marker at address 0 shows whether the result is stored through a null address.
  harness_plant32(0, 0x5A5A5A5Au);
  harness_set_reg(EAX, 0);  // no address: nothing is stored
  call(TIME);
  EXPECT_EQ(seen[0], 59);
  EXPECT_EQ(mem_read32(0), 0x5A5A5A5Au);
  // Read as signed this is -1, below 500; an unsigned comparison would round it up and give 60.
  milliseconds = 0xFFFFFFFFu;  // a negative count never rounds up
  call(TIME);
  EXPECT_EQ(seen[0], 59);
}

class RtlLocalTime : public RtlDate {
 protected:
  int tzset_calls = 0;
  uint32_t daylight = 0;
  std::vector<uint32_t> subtracted;

  void SetUp() override {
    RtlDate::SetUp();
    harness_stub(TZSET, [this] { ++tzset_calls; });
    // The conversion of seconds to fields, after the host library's clock.
    harness_stub(SECONDS_TO_TIME, [this] {
      EXPECT_EQ(g_cpu.regs[EAX], 25567u);
      subtracted.push_back(g_cpu.regs[EBX]);
      // The seconds are widened as unsigned and the offset as signed, so times past 2147483647
      // stay positive and an offset below 0 would move the clock forward.
      const std::time_t t = static_cast<std::time_t>(static_cast<int64_t>(g_cpu.regs[EDX]) - static_cast<int32_t>(g_cpu.regs[EBX]));
      std::tm fields = *std::gmtime(&t);
      const std::vector<int> f = fields_of(fields);
      // Eight fields are written and the daylight word at +32 is left alone, so a change there
      // would come from the routine under test.
      for (uint32_t i = 0; i < f.size(); ++i) mem_write32(g_cpu.regs[ECX] + 4 * i, static_cast<uint32_t>(f[i]));
    });
    harness_stub(IS_DAYLIGHT_TIME, [this] { g_cpu.regs[EAX] = daylight; });
  }
};

TEST_F(RtlLocalTime, ZoneOffsetZeroEqualsUniversalTime) {
  mem_write32(LOCALTIME_RECORD + 32, 0xFFFFFFFFu);
  // The values include the last second of the first day, 29 February 2000, the largest signed
  // 32-bit count and two counts above it.
  for (uint32_t t : {0u, 86399u, 951782400u, 1700000000u, 2147483647u, 4102444799u, 4147113599u}) {
    harness_plant32(SECONDS, t);
    harness_set_reg(EAX, SECONDS);
    harness_set_reg(EDX, 0xD1);
    call(LOCALTIME);
    EXPECT_EQ(harness_reg(EAX), LOCALTIME_RECORD);
    EXPECT_EQ(harness_reg(EDX), 0xD1u);
    const std::time_t host = static_cast<std::time_t>(t);
    EXPECT_EQ(read_record(LOCALTIME_RECORD), fields_of(*std::gmtime(&host))) << t;
  }
  EXPECT_EQ(tzset_calls, 7);
  EXPECT_EQ(mem_read32(LOCALTIME_RECORD + 32), 0xFFFFFFFFu);  // the daylight field is not touched
  // The epoch's date text: the day as a blank and the digit 1.
  harness_plant32(SECONDS, 0);
  harness_set_reg(EAX, SECONDS);
  call(LOCALTIME);
  mem_write32(LOCALTIME_RECORD + 24, 4);  // the conversion's weekday, a Thursday
  harness_set_reg(EAX, LOCALTIME_RECORD);
  call(ASCTIME);
  EXPECT_EQ(read_text(ASCTIME_TEXT), "Thu Jan  1 00:00:00 1970\n");
}

TEST_F(RtlLocalTime, ADaylightShiftIsOneHourLater) {
  harness_plant32(ZONE_OFFSET, 18000);
  harness_plant32(DAYLIGHT_SHIFT, 3600);
  harness_plant32(SECONDS, 1700000000u);
  harness_set_reg(EAX, SECONDS);
  harness_set_reg(EDX, RECORD);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(LOCALTIME_INTO);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  EXPECT_EQ(harness_reg(EAX), RECORD);
  EXPECT_EQ(subtracted, std::vector<uint32_t>{18000});
  const std::vector<int> standard = read_record(RECORD);
  daylight = 1;
  subtracted.clear();
  harness_set_reg(EAX, SECONDS);
  harness_set_reg(EDX, RECORD);
  call(LOCALTIME_INTO);
  // The first conversion uses the standard offset, and its result goes to the daylight test. When
  // that answers 1, the conversion is made again with 18000 - 3600 = 14400, so 17:13:20 becomes
  // 18:13:20.
  EXPECT_EQ(subtracted, (std::vector<uint32_t>{18000, 14400}));
  const std::vector<int> shifted = read_record(RECORD);
  EXPECT_EQ(shifted[2], (standard[2] + 1) % 24);
  EXPECT_EQ(shifted[1], standard[1]);
}

}  // namespace
