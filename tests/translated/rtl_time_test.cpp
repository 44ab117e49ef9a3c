// Run-time library date and time (units 42 and 43): the DOS clock, the
// conversions between broken-down times and seconds (against tables made with
// Python's calendar.timegm and datetime), the time-zone setting and the
// daylight-saving test (against the host C library's tzset where it reads
// POSIX settings).
#include "support/test_env.h"
#include "tests/translated/rtl_fixture.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

using namespace rtl;

namespace {

constexpr uint32_t READ_DOS_CLOCK = 0x00436328u;
constexpr uint32_t MKTIME = 0x004363EBu;
constexpr uint32_t TZSET = 0x004365ABu;
constexpr uint32_t PARSE_DECIMAL = 0x004365F0u;
constexpr uint32_t SECONDS_TO_TIME = 0x0043690Fu;
constexpr uint32_t IS_LEAP_YEAR = 0x00436A4Fu;
constexpr uint32_t RULE_DAY = 0x00436A8Au;
constexpr uint32_t RULES_REVERSED = 0x00436B6Fu;
constexpr uint32_t IS_DAYLIGHT_TIME = 0x00436BA3u;
constexpr uint32_t COMPARE_RULE_TIME = 0x00436E66u;
constexpr uint32_t GETENV = 0x0042E0FBu;

constexpr uint32_t TZ_VARIABLE_NAME = 0x00523FE4u;
constexpr uint32_t DST_START = 0x0054547Cu;
constexpr uint32_t DST_END = 0x005454A0u;
constexpr uint32_t ZONE_OFFSET = 0x005454C4u;
constexpr uint32_t DAYLIGHT_BIAS = 0x005454C8u;
constexpr uint32_t HAS_DAYLIGHT = 0x005454CCu;
constexpr uint32_t STANDARD_NAME = 0x005454D0u;
constexpr uint32_t DAYLIGHT_NAME = 0x005454EFu;
constexpr uint32_t DAYLIGHT_NAME_POINTER = 0x00545512u;
constexpr uint32_t ZONE_STATE = 0x00545516u;
constexpr uint32_t COMMON_MONTHS = 0x00524194u;
constexpr uint32_t LEAP_MONTHS = 0x005241AEu;

constexpr uint32_t SETTING = 0x00600000u;  // the environment text getenv answers
constexpr uint32_t RECORD = 0x00601000u;   // a TimeRecord of the tests
constexpr uint32_t RULE = 0x00602000u;     // a DstRule of the tests

constexpr uint16_t kCommon[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr uint16_t kLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// TimeRecord: seconds, minutes, hours, day, month, years, weekday, year day, daylight.
using Fields = std::array<int32_t, 9>;

int32_t s32(uint32_t v) { return static_cast<int32_t>(v); }

void plant_fields(uint32_t at, const Fields& f) {
  for (uint32_t i = 0; i < 9; ++i) harness_plant32(at + 4 * i, static_cast<uint32_t>(f[i]));
}
Fields read_fields(uint32_t at) {
  Fields f{};
  for (uint32_t i = 0; i < 9; ++i) f[i] = s32(mem_read32(at + 4 * i));
  return f;
}
std::vector<uint8_t> snapshot(uint32_t from, uint32_t to) {
  std::vector<uint8_t> out;
  for (uint32_t a = from; a < to; ++a) out.push_back(mem_read8(a));
  return out;
}

class RtlTime : public RtlTest {
 protected:
  bool has_setting = true;
  int getenv_calls = 0;
  std::string asked_name;

  void SetUp() override {
    RtlTest::SetUp();
    plant_text(TZ_VARIABLE_NAME, "TZ");
    for (uint32_t i = 0; i < 13; ++i) {
      harness_plant16(COMMON_MONTHS + 2 * i, kCommon[i]);
      harness_plant16(LEAP_MONTHS + 2 * i, kLeap[i]);
    }
    harness_plant32(DAYLIGHT_NAME_POINTER, DAYLIGHT_NAME);
    // Zone variables that only a working parser replaces.
    harness_plant32(ZONE_OFFSET, 0x7777);
    harness_plant32(DAYLIGHT_BIAS, 0x1234);
    harness_plant32(HAS_DAYLIGHT, 7);
    plant_text(STANDARD_NAME, "OLDSTD");
    plant_text(DAYLIGHT_NAME, "OLDDST");
    plant_fields(DST_START, {55, 55, 55, 55, 55, 55, 55, 55, 55});
    plant_fields(DST_END, {66, 66, 66, 66, 66, 66, 66, 66, 66});
    harness_stub(GETENV, [this] {
      ++getenv_calls;
      asked_name = read_text(g_cpu.regs[EAX], 64);
      g_cpu.regs[EAX] = has_setting ? SETTING : 0;
    });
  }

  void set_tz(const std::string& text) {
    has_setting = true;
    plant_text(SETTING, text);
  }
  void tzset_guest(const std::string& text) {
    set_tz(text);
    const KeptRegisters kept = {{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}};
    plant_kept(kept);
    fill_stack();
    call(TZSET);
    expect_kept(kept);
  }
  // The locals of a call start from what no step gives: each is set before it counts.
  static void fill_stack() {
    for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
  }
  uint32_t mktime_guest(const Fields& f) {
    plant_fields(RECORD, f);
    const KeptRegisters kept = {{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}};
    plant_kept(kept);
    harness_set_reg(EAX, RECORD);
    call(MKTIME);
    expect_kept(kept);
    return harness_reg(EAX);
  }
};

// ---- Time-zone setting -----------------------------------------------------------

TEST_F(RtlTime, TzsetReadsZonesAndKeepsRulesWithoutThem) {
  const auto rules_before = snapshot(DST_START, DST_START + 0x48);
  tzset_guest("EST5EDT");
  EXPECT_EQ(asked_name, "TZ");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), 18000);
  EXPECT_EQ(read_text(STANDARD_NAME), "EST");
  EXPECT_EQ(read_text(DAYLIGHT_NAME), "EDT");
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 3600);
  EXPECT_EQ(mem_read32(HAS_DAYLIGHT), 1u);
  EXPECT_EQ(snapshot(DST_START, DST_START + 0x48), rules_before);
}

TEST_F(RtlTime, TzsetReadsRulesAndMovesTheEndToStandardTime) {
  tzset_guest("EST5EDT4,M3.2.0,M11.1.0");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), 18000);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 3600);
  // seconds, minutes, hours, week, month, (years), weekday, day number, kind
  EXPECT_EQ(read_fields(DST_START), (Fields{0, 0, 2, 2, 2, 55, 0, 0, 0}));
  EXPECT_EQ(read_fields(DST_END), (Fields{0, 0, 1, 1, 10, 66, 0, 0, 0}));

  // Day numbers of both kinds, a given time, and a bias of half an hour whose
  // move leaves the minutes negative.
  tzset_guest("AAA3BBB2:30,J60/3:30:15,300/2:00:05");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), 10800);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 1800);
  EXPECT_EQ(read_fields(DST_START), (Fields{15, 30, 3, 2, 2, 55, 0, 60, 1}));
  EXPECT_EQ(read_fields(DST_END), (Fields{5, -30, 2, 1, 10, 66, 0, 300, -1}));

  // A bias of ten seconds east of Greenwich; an end time of hours only
  // (minutes and seconds 0).
  tzset_guest("AAA-3BBB-3:00:10,M3.2.0,M11.1.0/2");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), -10800);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 10);
  EXPECT_EQ(read_fields(DST_END), (Fields{-10, 0, 2, 1, 10, 66, 0, 0, 0}));
  // An end at midnight moves to hour -1. Read again, each setting gives the
  // same fields over the negative ones it left.
  for (const char* again : {"AAA-3BBB-3:00:10,M3.2.0,M11.1.0/2", "EST5EDT4,M3.2.0,M11.1.0/0",
                            "EST5EDT4,M3.2.0,M11.1.0/0"}) {
    SCOPED_TRACE(again);
    tzset_guest(again);
    const bool midnight = std::string(again).back() == '0';
    EXPECT_EQ(read_fields(DST_END), midnight ? (Fields{0, 0, -1, 1, 10, 66, 0, 0, 0})
                                             : (Fields{-10, 0, 2, 1, 10, 66, 0, 0, 0}));
  }

  // A bias one second short of an hour: no whole hour, 59 minutes and 59 seconds.
  tzset_guest("AAA0BBB-0:59:59,M3.2.0,M11.1.0");
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 3599);
  EXPECT_EQ(read_fields(DST_END), (Fields{-59, -59, 2, 1, 10, 66, 0, 0, 0}));
  // Times past 16 and 24 bits are stored and moved whole; an end rule
  // without a time gets 02:00:00 whole, whatever the start's time left.
  tzset_guest("AAA3BBB,M3.2.0/65538:16777217:16777218,M11.1.0");
  EXPECT_EQ(read_fields(DST_START), (Fields{16777218, 16777217, 65538, 2, 2, 55, 0, 0, 0}));
  EXPECT_EQ(read_fields(DST_END), (Fields{0, 0, 1, 1, 10, 66, 0, 0, 0}));
  tzset_guest("AAA3BBB,M3.2.0,M11.1.0/65538:65596:65600");
  EXPECT_EQ(read_fields(DST_START), (Fields{0, 0, 2, 2, 2, 55, 0, 0, 0}));
  EXPECT_EQ(read_fields(DST_END), (Fields{65600, 65596, 65537, 1, 10, 66, 0, 0, 0}));

  // A month rule without week and weekday keeps the ones it had.
  plant_fields(DST_START, {9, 9, 9, 4, 9, 9, 6, 9, 9});
  tzset_guest("CET-1CEST,M4");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), -3600);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 3600);
  EXPECT_EQ(read_fields(DST_START), (Fields{0, 0, 2, 4, 3, 9, 6, 0, 0}));
}

// A zone whose daylight time lies behind its standard time: a negative bias,
// stored and used whole.
TEST_F(RtlTime, ADaylightZoneBehindTheStandardOneHasANegativeBias) {
  tzset_guest("IST-1GMT0,M10.5.0,M3.5.0/1");
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), -3600);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), -3600);
  // The end, 1:00 daylight time, moves to 2:00 standard time.
  EXPECT_EQ(read_fields(DST_END), (Fields{0, 0, 2, 5, 2, 66, 0, 0, 0}));
  const uint32_t standard = mktime_guest({0, 0, 12, 15, 6, 95, 0, 0, 0});
  const uint32_t daylight = mktime_guest({0, 0, 12, 15, 6, 95, 0, 0, 1});
  EXPECT_EQ(daylight - standard, 3600u);
  EXPECT_EQ(mktime_guest({0, 15, 18, 15, 6, 95, 0, 0, 1}) - mktime_guest({0, 15, 18, 15, 6, 95, 0, 0, 0}), 3600u)
      << "the bias is added whole";
  // Rule numbers past a word are stored whole.
  tzset_guest("AAA3BBB,J70000,M65537.1.0");
  EXPECT_EQ(read_fields(DST_START)[7], 70000);
  EXPECT_EQ(read_fields(DST_END)[4], 65536);
  // A month rule after it clears that day number whole.
  tzset_guest("AAA3BBB,M3.2.0,M11.1.0");
  EXPECT_EQ(read_fields(DST_START)[7], 0);
}

TEST_F(RtlTime, TzsetSettingsOfTheEdgeCases) {
  struct Case {
    const char* setting;
    int32_t offset;
    const char* standard;
    const char* daylight;
    uint32_t has_daylight;
  };
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  const std::string forty_setting = forty + "3" + forty;
  const Case cases[] = {
      {":GMT0", 0, "GMT", "", 0},
      {"X-5:30", -19800, "X", "", 0},
      {"Y+1:02:03", 3723, "Y", "", 0},
      {"NOOFFSET", 0x7777, "NOOFFSET", "", 0},
      {"Z9", 32400, "Z", "", 0},
      {"X-:30", 0x7777, "X", "", 1},  // a ':' after the sign is no offset: it starts the daylight zone
      {"Y1:00:16777216", 16780816, "Y", "", 0},  // seconds past 24 bits, no sign
      {"A/B:C5", 18000, "A/B:C", "", 0},  // only a digit, a sign, a comma or the end ends a name
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde5", 18000, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "", 0},
      {forty_setting.c_str(), 10800, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(DAYLIGHT_NAME + 31, 0xA5A5A5A5u);  // the bytes behind the daylight name's 31
    tzset_guest(c.setting);
    EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), c.offset) << c.setting;
    EXPECT_EQ(read_text(STANDARD_NAME, 64), c.standard) << c.setting;
    EXPECT_EQ(read_text(DAYLIGHT_NAME, 64), c.daylight) << c.setting;
    EXPECT_EQ(mem_read32(HAS_DAYLIGHT), c.has_daylight) << c.setting;
    EXPECT_EQ(mem_read32(DAYLIGHT_NAME + 31), 0xA5A5A5A5u) << c.setting;  // only the name and its zero are stored
  }
  // The 30-character names stop before the next variable.
  EXPECT_EQ(mem_read32(DAYLIGHT_NAME_POINTER), DAYLIGHT_NAME);
  EXPECT_EQ(s32(mem_read32(DAYLIGHT_BIAS)), 3600);
}

TEST_F(RtlTime, TzsetWithoutASettingOnlyMarksTheState) {
  harness_plant8(ZONE_STATE, 0xB4);
  harness_plant8(ZONE_STATE + 1, 0x5A);  // a neighbour that stays
  auto before = snapshot(DST_START, ZONE_STATE + 4);
  has_setting = false;
  call(TZSET);
  EXPECT_EQ(getenv_calls, 1);
  before[ZONE_STATE - DST_START] = 0xB6;
  EXPECT_EQ(snapshot(DST_START, ZONE_STATE + 4), before);
}

TEST_F(RtlTime, ParseDecimalReadsAnyLengthAndKeepsEbxEcx) {
  plant_text(SETTING, "0004294967295x");
  harness_plant32(RECORD, 0xDEAD);
  harness_set_reg(EDX, RECORD);
  harness_set_reg(EAX, SETTING);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  call(PARSE_DECIMAL);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  EXPECT_EQ(mem_read32(RECORD), 0xFFFFFFFFu);
  EXPECT_EQ(harness_reg(EAX), SETTING + 13);
  // No digits: 0, and the text does not move.
  harness_set_reg(EAX, SETTING + 13);
  call(PARSE_DECIMAL);
  EXPECT_EQ(mem_read32(RECORD), 0u);
  EXPECT_EQ(harness_reg(EAX), SETTING + 13);
}

#ifndef _WIN32
// The host C library's view of a POSIX setting, restored afterwards.
class HostZone {
 public:
  explicit HostZone(const char* setting) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", setting, 1);
    tzset();
  }
  ~HostZone() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};
#endif

TEST_F(RtlTime, TzsetAgreesWithTheHostLibrary) {
  SKIP_IN_WINDOWS_BUILD("its C library does not read POSIX zone settings");
#ifndef _WIN32
  const char* settings[] = {"EST5EDT",
                            "EST5EDT4,M3.2.0,M11.1.0",
                            "GMT0",
                            "CET-1CEST,M3.5.0,M10.5.0/3",
                            "AEST-10AEDT,M10.1.0,M4.1.0/3",
                            "IST-5:30",
                            "NPT-5:45",
                            "ABC+3:20:10DEF",
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd5VWXYZabcdefghijklmnopqrstuvwx",
                            "HST10"};
  for (const char* s : settings) {
    tzset_guest(s);
    HostZone zone(s);
    EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), static_cast<int32_t>(timezone)) << s;
    EXPECT_EQ(mem_read32(HAS_DAYLIGHT), static_cast<uint32_t>(daylight)) << s;
    EXPECT_EQ(read_text(STANDARD_NAME, 64), tzname[0]) << s;
    if (daylight) {
      EXPECT_EQ(read_text(DAYLIGHT_NAME, 64), tzname[1]) << s;
    }
  }
#endif
}

// ---- Daylight-saving test ------------------------------------------------------------

TEST_F(RtlTime, DaylightAtNoonOfEveryDayAgreesWithTheHostLibrary) {
  SKIP_IN_WINDOWS_BUILD("its C library does not read POSIX zone settings");
#ifndef _WIN32
  struct Setting {
    const char* text;
    bool day_numbers;  // J or plain rules: they leave the month fields alone
  };
  const Setting settings[] = {
      {"EST5EDT4,M3.2.0,M11.1.0", false},      {"CET-1CEST,M3.5.0,M10.5.0/3", false},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", false}, {"NZST-12NZDT,M9.5.0,M4.1.0/3", false},
      {"EST5EDT,J60,J300", true},              {"EST5EDT,59,299", true},
      {"AEST-10AEDT,J280,J95/3", true},        {"XXX3YYY,M2.5.3,M12.4.6", false},
      {"AEST-10AEDT,J85,J20", true},  // the later rule between 1 March and 1 April
  };
  for (const Setting& s : settings) {
    if (s.day_numbers) {
      harness_plant32(DST_START + 0x10, 4);
      harness_plant32(DST_END + 0x10, 4);
    }
    tzset_guest(s.text);
    HostZone zone(s.text);
    int mismatches = 0, daylight_days = 0;
    // Noon, and midnight: before the change's hour, where the day of the
    // change and the days after it differ.
    for (int year = 1996; year <= 2000; ++year) {
      for (int yday = 0; yday < 366; ++yday) for (const int hour : {12, 0}) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mday = yday + 1;
        t.tm_hour = hour;
        t.tm_isdst = -1;
        std::mktime(&t);
        if (t.tm_year != year - 1900) continue;
        plant_fields(RECORD, {0, 0, hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, 0x55});
        plant_kept(kKeptAll);
        harness_set_reg(EBP, 0xBB);
        harness_set_reg(EAX, RECORD);
        fill_stack();
        call(IS_DAYLIGHT_TIME);
        expect_kept(kKeptAll);
        EXPECT_EQ(harness_reg(EBP), 0xBBu);
        const uint32_t answer = harness_reg(EAX);
        EXPECT_EQ(mem_read32(RECORD + 0x20), answer);
        if (answer != static_cast<uint32_t>(t.tm_isdst) && ++mismatches <= 5)
          ADD_FAILURE() << s.text << " " << year << "-" << t.tm_mon + 1 << "-" << t.tm_mday << ": guest " << answer
                        << ", host " << t.tm_isdst;
        daylight_days += t.tm_isdst;
      }
    }
    EXPECT_GT(daylight_days, 2 * 5 * 100) << s.text;
    EXPECT_EQ(mismatches, 0) << s.text;
  }
#endif
}

TEST_F(RtlTime, DaylightOnTheTransitionDaysComparesTheTime) {
  tzset_guest("EST5EDT4,M3.2.0,M11.1.0");  // 10 March and 3 November 1996
  struct Case {
    int32_t month, day, wday, yday, hour, minute;
    uint32_t expected;
  };
  const Case cases[] = {
      {2, 10, 0, 69, 1, 59, 0}, {2, 10, 0, 69, 2, 0, 1},   {2, 9, 6, 68, 23, 0, 0},
      {10, 3, 0, 307, 0, 59, 1}, {10, 3, 0, 307, 1, 0, 0}, {10, 2, 6, 306, 23, 0, 1},
  };
  for (const Case& c : cases) {
    plant_fields(RECORD, {0, c.minute, c.hour, c.day, c.month, 96, c.wday, c.yday, -1});
    harness_set_reg(EAX, RECORD);
    fill_stack();
    call(IS_DAYLIGHT_TIME);
    EXPECT_EQ(harness_reg(EAX), c.expected) << c.month + 1 << "-" << c.day << " " << c.hour << ":" << c.minute;
  }
  // Both rules in September: in 1996 the end (fourth Sunday, the 22nd) comes
  // before the start (last Sunday, the 29th), so January is daylight time. The
  // record's year decides (in 1902 both would be the 28th).
  tzset_guest("XXX5YYY,M9.5.0,M9.4.0");
  plant_fields(RECORD, {0, 0, 12, 2, 0, 96, 2, 1, -1});  // Tuesday 2 January 1996
  harness_set_reg(EAX, RECORD);
  fill_stack();
  call(IS_DAYLIGHT_TIME);
  EXPECT_EQ(harness_reg(EAX), 1u);
}

TEST_F(RtlTime, StartDayNumber80000000hWrapsToTheLastDayThereIs) {
  // J with day number 80000000h: less one it is 7FFFFFFFh, a start no day of
  // the year reaches, so no day is in daylight time (a start taken as below
  // every day would put the days before the end, J300, inside).
  plant_fields(DST_START, {0, 0, 2, 0, 2, 0, 0, INT32_MIN, 1});
  plant_fields(DST_END, {0, 0, 2, 0, 9, 0, 0, 300, 1});
  for (const auto& [years, month, day, wday, yday] :
       {std::array<int32_t, 5>{95, 6, 4, 2, 184}, {96, 0, 1, 1, 0}, {96, 11, 31, 2, 365}}) {
    plant_fields(RECORD, {0, 0, 12, day, month, years, wday, yday, 0x55});
    harness_set_reg(EAX, RECORD);
    call(IS_DAYLIGHT_TIME);
    EXPECT_EQ(harness_reg(EAX), 0u) << years << " " << yday;
    EXPECT_EQ(mem_read32(RECORD + 0x20), 0u);
  }
}

TEST_F(RtlTime, RuleDayNumbersPast65535AreReadWhole) {
  // A zone setting's numbers are digit runs of any length: J65636 (10064h) is
  // a day no year reaches, not J100. As the start, no day is daylight time;
  // as the end, every day from the start (J100) on is.
  struct Case {
    int32_t start_day, end_day;
    std::array<uint32_t, 3> expected;  // yday 50, 184, 250 of 1995
  };
  const Case cases[] = {{0x10064, 300, {0, 0, 0}}, {100, 0x100C8, {0, 1, 1}}};
  for (const Case& c : cases) {
    plant_fields(DST_START, {0, 0, 2, 0, 2, 0, 0, c.start_day, 1});
    plant_fields(DST_END, {0, 0, 2, 0, 9, 0, 0, c.end_day, 1});
    int k = 0;
    for (const auto& [month, day, wday, yday] :
         {std::array<int32_t, 4>{1, 20, 1, 50}, {6, 4, 2, 184}, {8, 8, 5, 250}}) {
      plant_fields(RECORD, {0, 0, 12, day, month, 95, wday, yday, 0x55});
      harness_set_reg(EAX, RECORD);
      call(IS_DAYLIGHT_TIME);
      EXPECT_EQ(harness_reg(EAX), c.expected[k]) << c.start_day << " " << c.end_day << " " << yday;
      EXPECT_EQ(mem_read32(RECORD + 0x20), c.expected[k]);
      ++k;
    }
  }
}

TEST_F(RtlTime, MonthWeekRuleFieldsPast65535AreReadWhole) {
  // M rules whose month, week or weekday is a number past 65535 (the zone
  // setting takes digit runs of any length): their low words would be a real
  // month, the last week or Sunday, and give other answers on these days.
  struct Case {
    int32_t start_week, start_month, start_weekday, end_week, end_month, end_weekday;
    std::array<int32_t, 4> day;  // month, day, weekday, day of the year in 1996
    uint32_t expected;
  };
  const Case cases[] = {
      {0x10005, 2, 0, 5, 9, 0, {2, 31, 0, 90}, 0},        // the start's week is never reached in March
      {5, 2, 0, 0x10005, 9, 0, {9, 30, 3, 303}, 1},       // the end's week is never reached in October
      {5, 2, 0x10000, 5, 9, 0, {2, 30, 6, 89}, 1},        // weekday 65536 of the start
      {5, 2, 0, 5, 9, 0x10000, {9, 26, 6, 299}, 0},       // weekday 65536 of the end
      {5, 0x10002, 0, 5, 9, 0, {10, 15, 5, 319}, 0},      // reversed: the start's month is never reached
      {5, 0x10002, 0, 5, 0x10009, 0, {10, 15, 5, 319}, 0},
      {5, 2, 0, 5, 0x10009, 0, {10, 15, 5, 319}, 1},
      // The order of the rules: a start month 65537 comes after an end in
      // March (reversed: January is daylight time), an end month 65537 after
      // a start in March (January is not).
      {5, 0x10001, 0, 5, 2, 0, {0, 15, 1, 14}, 1},
      {5, 2, 0, 5, 0x10001, 0, {0, 15, 1, 14}, 0},
  };
  for (const Case& c : cases) {
    plant_fields(DST_START, {0, 0, 2, c.start_week, c.start_month, 0, c.start_weekday, 0, 0});
    plant_fields(DST_END, {0, 0, 2, c.end_week, c.end_month, 0, c.end_weekday, 0, 0});
    plant_fields(RECORD, {0, 0, 12, c.day[1], c.day[0], 96, c.day[2], c.day[3], -1});
    harness_set_reg(EAX, RECORD);
    call(IS_DAYLIGHT_TIME);
    EXPECT_EQ(harness_reg(EAX), c.expected) << c.day[0] + 1 << "-" << c.day[1];
    EXPECT_EQ(mem_read32(RECORD + 0x20), c.expected);
  }
}

TEST_F(RtlTime, RuleWeekdaysPast6DayNumbersAndLeapYears) {
  // Rules at 02:00 as a setting's digit runs can give them: the weekday
  // counts with signed remainders by 7, a J day number past 59 counts
  // 29 February in a leap year, a month or day below every record's stands
  // before it; the days in February decide the last week.
  struct Rule {
    int32_t kind, month, week, weekday, day;
  };
  struct Case {
    Rule start, end;
    std::array<int32_t, 6> at;  // years, month, day, weekday, day of the year, hour
    uint32_t expected;
  };
  const Case cases[] = {
      // weekday 12: remainders of negative numbers
      {{0, 2, 2, 12, 0}, {0, 9, 5, 0, 0}, {95, 2, 5, 0, 63, 1}, 1},
      {{0, 2, 2, 0, 0}, {0, 9, 2, 12, 0}, {97, 9, 5, 0, 277, 1}, 0},
      // weekday 131072: dividends past 16 bits
      {{0, 2, 2, 0x20000, 0}, {0, 9, 5, 0, 0}, {96, 2, 7, 4, 66, 12}, 0},
      {{0, 2, 2, 0x20000, 0}, {0, 9, 5, 0, 0}, {96, 2, 8, 5, 67, 1}, 0},
      {{0, 2, 2, 0, 0}, {0, 9, 2, 0x20000, 0}, {96, 9, 3, 4, 276, 12}, 1},
      {{0, 2, 2, 0, 0}, {0, 9, 2, 0x20000, 0}, {96, 9, 4, 5, 277, 1}, 1},
      // weekday 7 and 8: dividends 0 and -1
      {{0, 2, 2, 7, 0}, {0, 9, 5, 0, 0}, {95, 2, 5, 0, 63, 12}, 0},
      {{0, 2, 2, 0, 0}, {0, 9, 2, 7, 0}, {96, 9, 6, 0, 279, 12}, 1},
      {{0, 2, 1, 7, 0}, {0, 9, 5, 0, 0}, {96, 2, 3, 0, 62, 1}, 1},
      {{0, 2, 2, 0, 0}, {0, 9, 1, 7, 0}, {95, 9, 1, 0, 273, 1}, 0},
      {{0, 2, 1, 8, 0}, {0, 9, 5, 0, 0}, {96, 2, 3, 0, 62, 1}, 1},
      {{0, 2, 2, 0, 0}, {0, 9, 1, 8, 0}, {95, 9, 1, 0, 273, 1}, 0},
      // plain weeks: the first Sunday, the day after
      {{0, 2, 1, 0, 0}, {0, 9, 5, 0, 0}, {95, 2, 5, 0, 63, 1}, 0},
      {{0, 2, 2, 0, 0}, {0, 9, 1, 0, 0}, {95, 9, 2, 1, 274, 1}, 0},
      {{0, 2, 2, 0, 0}, {0, 9, 1, 0, 0}, {95, 9, 1, 0, 273, 1}, 1},
      // last Thursday of February 1996: the 29th
      {{0, 1, 5, 4, 0}, {0, 9, 5, 0, 0}, {96, 1, 22, 4, 52, 12}, 0},
      {{0, 2, 2, 0, 0}, {0, 1, 5, 4, 0}, {96, 1, 22, 4, 52, 12}, 1},
      // last Wednesday of February 1995 and last Saturday of February 1996
      {{0, 1, 5, 3, 0}, {0, 9, 5, 0, 0}, {95, 1, 22, 3, 52, 12}, 1},
      {{0, 1, 5, 6, 0}, {0, 9, 5, 0, 0}, {96, 1, 24, 6, 54, 12}, 1},
      // J59 is 28 February in a leap year too
      {{1, 2, 0, 0, 59}, {1, 9, 0, 0, 300}, {96, 1, 28, 3, 58, 12}, 1},
      {{1, 2, 0, 0, 20}, {1, 9, 0, 0, 59}, {96, 1, 28, 3, 58, 12}, 0},
      // J60 is 1 March: 29 February is before it
      {{1, 2, 0, 0, 20}, {1, 9, 0, 0, 60}, {96, 1, 29, 4, 59, 12}, 1},
      // J300 in a common year: day 299
      {{1, 2, 0, 0, 20}, {1, 9, 0, 0, 300}, {95, 9, 27, 5, 299, 12}, 0},
      // day 80000000h counts as the last day there is
      {{1, 2, 0, 0, 60}, {1, 9, 0, 0, INT32_MIN}, {96, 6, 20, 6, 201, 12}, 1},
      // J0: day -1, before every day
      {{1, 2, 0, 0, 0}, {1, 9, 0, 0, 300}, {95, 3, 10, 1, 99, 1}, 1},
      {{1, 2, 0, 0, 10}, {1, 9, 0, 0, 0}, {95, 3, 10, 1, 99, 1}, 0},
      // M0: month -1, before every month
      {{0, -1, 1, 0, 0}, {0, 9, 5, 0, 0}, {96, 6, 1, 1, 182, 12}, 1},
      {{0, -2, 1, 0, 0}, {0, -1, 1, 0, 0}, {96, 6, 1, 1, 182, 12}, 0},
  };
  for (const Case& c : cases) {
    plant_fields(DST_START, {0, 0, 2, c.start.week, c.start.month, 0, c.start.weekday, c.start.day, c.start.kind});
    plant_fields(DST_END, {0, 0, 2, c.end.week, c.end.month, 0, c.end.weekday, c.end.day, c.end.kind});
    plant_fields(RECORD, {0, 0, c.at[5], c.at[2], c.at[1], c.at[0], c.at[3], c.at[4], -1});
    harness_set_reg(EAX, RECORD);
    call(IS_DAYLIGHT_TIME);
    EXPECT_EQ(harness_reg(EAX), c.expected)
        << c.at[0] << "-" << c.at[1] + 1 << "-" << c.at[2] << " " << c.at[5] << ":00, rules " << c.start.month << "."
        << c.start.week << "." << c.start.weekday << "/" << c.start.day << " and " << c.end.month << "."
        << c.end.week << "." << c.end.weekday << "/" << c.end.day;
  }
}

TEST_F(RtlTime, NoDaylightNameGivesAndStoresZero) {
  tzset_guest("EST5EDT4,M3.2.0,M11.1.0");
  tzset_guest("GMT0");  // the rules stay, the daylight name goes
  plant_fields(RECORD, {0, 0, 12, 4, 6, 96, 4, 185, 0x55});
  harness_set_reg(EAX, RECORD);
  call(IS_DAYLIGHT_TIME);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read32(RECORD + 0x20), 0u);
}

TEST_F(RtlTime, RuleDaysOrderAndTimeComparison) {
  struct Case {
    Fields rule;
    uint32_t years;
    uint32_t expected;
  };
  const Case cases[] = {
      {{0, 0, 2, 2, 2, 0, 0, 0, 0}, 96, 69},    // second Sunday of March 1996
      {{0, 0, 2, 1, 10, 0, 0, 0, 0}, 96, 307},  // first Sunday of November
      {{0, 0, 2, 5, 9, 0, 0, 0, 0}, 96, 300},   // last Sunday of October
      {{0, 0, 2, 5, 1, 0, 4, 0, 0}, 96, 59},    // last Thursday of February 1996: 29th
      {{0, 0, 2, 5, 1, 0, 5, 0, 0}, 96, 53},    // last Friday of February 1996: 23rd
      {{0, 0, 2, 5, 1, 0, 0, 0, 0}, 98, 52},    // last Sunday of February 1998 (1st a Sunday): 22nd
      {{0, 0, 2, 5, 8, 0, 0, 0, 0}, 96, 272},   // last Sunday of September 1996 (1st a Sunday): 29th
      {{0, 0, 2, 0, 0, 0, 0, 60, 1}, 96, 59},   // J60
      {{0, 0, 2, 0, 0, 0, 0, 59, -1}, 96, 59},  // plain 59
      // Week 80000000h: 7FFFFFFFh weeks after the first Sunday of March
      // (day 62), 7 x 7FFFFFFFh wrapping around to 7FFFFFF9h.
      {{0, 0, 2, INT32_MIN, 2, 0, 0, 0, 0}, 96, 62u + 0x7FFFFFF9u},
      {{0, 0, 2, 0, 0, 0, 0, INT32_MIN, 1}, 96, 0x7FFFFFFFu},  // J with day 80000000h
      // Week 65541 is no last week: 65540 weeks after the first Sunday of March.
      {{0, 0, 2, 65541, 2, 0, 0, 0, 0}, 96, 62u + 7 * 65540},
      // Month 12 of 1995 is January 1996 (1st a Monday: the first Sunday is
      // day 6); its length, the word after the common table (the leap
      // table's 0) less 365, is negative, so the last Sunday is 3 weeks on.
      {{0, 0, 2, 5, 12, 0, 0, 0, 0}, 95, 27},
  };
  for (const Case& c : cases) {
    plant_fields(RULE, c.rule);
    harness_set_reg(EAX, RULE);
    harness_set_reg(EDX, c.years);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    // The local record is built whole: no field comes from what the stack held.
    for (uint32_t k = 1; k <= 0x100; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0xC3);
    call(RULE_DAY);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_EQ(harness_reg(EAX), c.expected);
  }
  // Months decide first; equal months go by the day.
  const struct {
    int32_t start_month, start_day, end_month, end_day;
    uint32_t expected;
  } orders[] = {{2, 0, 10, 0, 0}, {9, 0, 3, 0, 1},     {4, 100, 4, 50, 1}, {4, 50, 4, 100, 0},
                {4, 50, 4, 50, 0}, {4, 50, 3, 100, 1},    {4, 50, 4, 49, 1},  {4, 50, 4, -5, 1},
                {-1, 0, 3, 0, 0},  {-65533, 50, 3, 10, 0}};  // months and days compare signed and whole
  for (const auto& o : orders) {
    plant_fields(DST_START, {0, 0, 2, 0, o.start_month, 0, 0, o.start_day, -1});
    plant_fields(DST_END, {0, 0, 2, 0, o.end_month, 0, 0, o.end_day, -1});
    harness_set_reg(EAX, DST_START);
    harness_set_reg(EDX, DST_END);
    harness_set_reg(EBX, 96);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}});
    call(RULES_REVERSED);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}});
    EXPECT_EQ(harness_reg(EAX), o.expected) << o.start_month << " " << o.start_day;
  }
  // Hours, then minutes, then seconds; equal is not earlier.
  plant_fields(RULE, {30, 20, 2, 0, 0, 0, 0, 0, 0});
  const std::array<int32_t, 4> times[] = {{1, 59, 59, 1}, {2, 19, 59, 1}, {2, 20, 29, 1},
                                          {2, 20, 30, 0}, {2, 20, 31, 0}, {3, 0, 0, 0}};
  for (const auto& t : times) {
    plant_fields(RECORD, {t[2], t[1], t[0], 1, 1, 96, 0, 0, 0});
    harness_set_reg(EAX, RECORD);
    harness_set_reg(EDX, RULE);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EBP, 0xBB}});
    call(COMPARE_RULE_TIME);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EBP, 0xBB}});
    EXPECT_EQ(harness_reg(EAX), static_cast<uint32_t>(t[3])) << t[0] << ":" << t[1] << ":" << t[2];
  }
  // An end rule moved back past midnight by the bias keeps negative fields
  // (M11.1.0/0 with bias 3600: -1:00:00; with bias 1800: 0:-30:00); the
  // fields compare signed.
  const struct {
    Fields rule, record;
    uint32_t expected;
  } negatives[] = {
      {{0, 0, -1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 10, 96, 0, 307, 0}, 0},
      {{0, 0, -1, 0, 0, 0, 0, 0, 0}, {0, 0, -2, 3, 10, 96, 0, 307, 0}, 1},
      {{0, -30, 0, 0, 0, 0, 0, 0, 0}, {0, 10, 0, 3, 10, 96, 0, 307, 0}, 0},
      {{-5, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 10, 96, 0, 307, 0}, 0},
      // A start rule's hour from a long digit run: 7FFFFFFFh is after every record's.
      {{0, 0, INT32_MAX, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 3, 10, 96, 0, 307, 0}, 1},
  };
  for (const auto& n : negatives) {
    plant_fields(RULE, n.rule);
    plant_fields(RECORD, n.record);
    harness_set_reg(EAX, RECORD);
    harness_set_reg(EDX, RULE);
    call(COMPARE_RULE_TIME);
    EXPECT_EQ(harness_reg(EAX), n.expected) << n.rule[2] << ":" << n.rule[1] << ":" << n.rule[0];
  }
}

// ---- Conversions ------------------------------------------------------------------------

// Rows made with Python: the record's years, month, day, hours, minutes,
// seconds (the later rows outside their ranges), calendar.timegm of them, and
// the normalised fields from datetime: years, month, day, hours, minutes,
// seconds, weekday, day of the year.
struct TimegmRow {
  int32_t years, month, day, hours, minutes, seconds;
  uint32_t expected;
  int32_t n_years, n_month, n_day, n_hours, n_minutes, n_seconds, n_wday, n_yday;
};
const TimegmRow kTimegm[] = {
    {193, 9, 9, 14, 2, 7, 3905935327u, 193, 9, 9, 14, 2, 7, 5, 281},
    {112, 5, 12, 4, 25, 36, 1339475136u, 112, 5, 12, 4, 25, 36, 2, 163},
    {160, 6, 9, 8, 51, 59, 2856588719u, 160, 6, 9, 8, 51, 59, 5, 190},
    {149, 10, 15, 0, 12, 48, 2520547968u, 149, 10, 15, 0, 12, 48, 1, 318},
    {200, 3, 28, 20, 4, 46, 4112625886u, 200, 3, 28, 20, 4, 46, 3, 117},
    {107, 1, 2, 10, 12, 50, 1170411170u, 107, 1, 2, 10, 12, 50, 5, 32},
    {184, 4, 18, 17, 7, 24, 3609508044u, 184, 4, 18, 17, 7, 24, 4, 138},
    {115, 7, 16, 12, 0, 46, 1439726446u, 115, 7, 16, 12, 0, 46, 0, 227},
    {162, 5, 4, 1, 27, 22, 2916610042u, 162, 5, 4, 1, 27, 22, 0, 154},
    {133, 10, 16, 0, 18, 35, 2015713115u, 133, 10, 16, 0, 18, 35, 3, 319},
    {156, 10, 9, 15, 55, 39, 2741010939u, 156, 10, 9, 15, 55, 39, 4, 313},
    {119, 1, 18, 12, 1, 38, 1550491298u, 119, 1, 18, 12, 1, 38, 1, 48},
    {186, 8, 14, 0, 52, 22, 3682803142u, 186, 8, 14, 0, 52, 22, 6, 256},
    {183, 2, 19, 18, 10, 52, 3572705452u, 183, 2, 19, 18, 10, 52, 5, 77},
    {154, 2, 12, 12, 31, 21, 2656931481u, 154, 2, 12, 12, 31, 21, 4, 70},
    {105, 2, 13, 16, 14, 36, 1110730476u, 105, 2, 13, 16, 14, 36, 0, 71},
    {144, 5, 17, 9, 54, 2, 2349770042u, 144, 5, 17, 9, 54, 2, 5, 168},
    {155, 7, 21, 15, 7, 45, 2702473665u, 155, 7, 21, 15, 7, 45, 6, 232},
    {158, 4, 14, 23, 5, 5, 2788643105u, 158, 4, 14, 23, 5, 5, 2, 133},
    {129, 10, 17, 9, 44, 2, 1889603042u, 129, 10, 17, 9, 44, 2, 6, 320},
    {84, 10, 18, 12, 33, 48, 469629228u, 84, 10, 18, 12, 33, 48, 0, 322},
    {157, 1, 24, 9, 34, 42, 2750232882u, 157, 1, 24, 9, 34, 42, 6, 54},
    {196, 10, 20, 11, 27, 51, 4004249271u, 196, 10, 20, 11, 27, 51, 2, 324},
    {187, 8, 27, 21, 34, 40, 3715536880u, 187, 8, 27, 21, 34, 40, 6, 269},
    {173, 7, 34, 27, 35, 2, 3271721702u, 173, 8, 4, 3, 35, 2, 1, 246},
    {198, 6, 17, 2, 22, 95, 4056402215u, 198, 6, 17, 2, 23, 35, 4, 197},
    {148, 5, 24, 29, 40, 27, 2476676427u, 148, 5, 25, 5, 40, 27, 4, 176},
    {140, 2, 26, 29, 43, 194, 2216439974u, 140, 2, 27, 5, 46, 14, 2, 86},
    {175, 2, 35, 28, -4, -76, 3321662084u, 175, 3, 5, 3, 54, 44, 5, 94},
    {180, 8, 33, 4, 78, 136, 3495158416u, 180, 9, 3, 5, 20, 16, 4, 276},
    {196, 7, 33, 23, 69, 124, 3997469464u, 196, 8, 3, 0, 11, 4, 1, 246},
    {112, 7, -5, 17, 2, -35, 1343322085u, 112, 6, 26, 17, 1, 25, 4, 207},
    {163, 5, 25, 7, 6, -94, 2949980666u, 163, 5, 25, 7, 4, 26, 1, 175},
    {93, 2, 38, 25, 29, -48, 734232492u, 93, 3, 8, 1, 28, 12, 4, 97},
    {134, 0, 35, 5, 1, 23, 2022642083u, 134, 1, 4, 5, 1, 23, 6, 34},
    {96, 7, 9, 23, -17, -63, 839630517u, 96, 7, 9, 22, 41, 57, 5, 221},
    {107, 7, 27, 26, 6, 39, 1188266799u, 107, 7, 28, 2, 6, 39, 2, 239},
    {73, 8, -5, 13, 70, -149, 115222051u, 73, 7, 26, 14, 7, 31, 0, 237},
    {153, 1, 13, 23, -5, -20, 2623100080u, 153, 1, 13, 22, 54, 40, 4, 43},
    {112, 6, 25, 11, 11, 92, 1343214752u, 112, 6, 25, 11, 12, 32, 3, 206},
};

// Rows made with Python's datetime: days since 1900, seconds, seconds to
// subtract, then years, month, day, hours, minutes, seconds, weekday, day of
// the year of 1900-01-01 + days + seconds - subtracted.
struct SecondsRow {
  uint32_t days, seconds;
  int32_t offset;
  int32_t years, month, day, hours, minutes, secs, wday, yday;
};
const SecondsRow kSeconds[] = {
    {59920, 9158, 43200, 164, 0, 20, 14, 32, 38, 0, 19},
    {49669, 18492, -19800, 135, 11, 28, 10, 38, 12, 5, 361},
    {32875, 52030, 0, 90, 0, 4, 14, 27, 10, 4, 3},
    {46132, 38881, -19800, 126, 3, 22, 16, 18, 1, 3, 111},
    {43990, 40571, 18000, 120, 5, 10, 6, 16, 11, 3, 161},
    {65889, 30347, 43200, 180, 4, 24, 20, 25, 47, 5, 144},
    {45354, 27986, 3600, 124, 2, 5, 6, 46, 26, 2, 64},
    {64026, 1107, 43200, 175, 3, 18, 12, 18, 27, 4, 107},
    {42325, 23579, 0, 115, 10, 19, 6, 32, 59, 4, 322},
    {38662, 2654, -19800, 105, 10, 8, 6, 14, 14, 2, 311},
    {51495, 61448, 3600, 140, 11, 27, 16, 4, 8, 4, 361},
    {72074, 86374, 18000, 197, 4, 1, 18, 59, 34, 3, 120},
    {48812, 8125, 43200, 133, 7, 22, 14, 15, 25, 1, 233},
    {26486, 11250, 0, 72, 6, 8, 3, 7, 30, 6, 189},
    {40433, 74584, -36000, 110, 8, 15, 6, 43, 4, 3, 257},
    {52196, 37355, -19800, 142, 10, 28, 15, 52, 35, 5, 331},
    {29020, 27484, -19800, 79, 5, 16, 13, 8, 4, 6, 166},
    {26598, 35334, -36000, 72, 9, 28, 19, 48, 54, 6, 301},
    {65098, 8282, -36000, 178, 2, 26, 12, 18, 2, 6, 84},
    {39027, 31261, -36000, 106, 10, 8, 18, 41, 1, 3, 311},
    {25585, 33252, -19800, 70, 0, 19, 14, 44, 12, 1, 18},
    {38892, 18191, 3600, 106, 5, 26, 4, 3, 11, 1, 176},
    {30441, 70661, -36000, 83, 4, 8, 5, 37, 41, 0, 127},
    {41223, 77677, 43200, 112, 10, 12, 9, 34, 37, 1, 316},
    {35740, 18931, 3600, 97, 10, 8, 4, 15, 31, 6, 311},
    {71029, 12894, -19800, 194, 5, 21, 9, 4, 54, 1, 171},
    {68616, 68023, -19800, 187, 10, 13, 0, 23, 43, 4, 316},
    {28555, 35937, 43200, 78, 2, 7, 21, 58, 57, 2, 65},
    {47161, 70895, 0, 129, 1, 14, 19, 41, 35, 3, 44},
    {29260, 35523, 0, 80, 1, 11, 9, 52, 3, 1, 41},
    {25567, 43199, 43200, 69, 11, 31, 23, 59, 59, 3, 364},  // 43199: the last second that borrows a day
    {25567, 0, 1, 69, 11, 31, 23, 59, 59, 3, 364},           // an offset of 1 borrows a day
    {25567, 45000, 50000, 206, 1, 6, 5, 4, 56, 0, 36},  // past 43199 the difference wraps unsigned (2100 counted leap)
    {25567, 43200, 50000, 206, 1, 6, 4, 34, 56, 0, 36},
    // The last second of 32 bits, west of Greenwich: past 43199 no day is borrowed.
    {25567, 4294967295u, 18000, 206, 1, 6, 1, 28, 15, 0, 36},
    {25567, 3600, 3600, 70, 0, 1, 0, 0, 0, 4, 0},  // the offset borrows a day and gives it back
    // Mid-2101: the first estimate of the year falls short (2100 counted leap).
    {25567, 4147158600u, 0, 201, 5, 1, 12, 30, 0, 4, 151},
};

TEST_F(RtlTime, MktimeAgreesWithTimegm) {
  set_tz("GMT0");
  harness_plant32(ZONE_OFFSET, 0x7777);  // tzset must run
  for (const TimegmRow& r : kTimegm) {
    const uint32_t t = mktime_guest({r.seconds, r.minutes, r.hours, r.day, r.month, r.years, 9, 999, 0});
    EXPECT_EQ(t, r.expected) << r.years + 1900 << "-" << r.month + 1 << "-" << r.day;
    EXPECT_EQ(read_fields(RECORD), (Fields{r.n_seconds, r.n_minutes, r.n_hours, r.n_day, r.n_month, r.n_years,
                                           r.n_wday, r.n_yday, 0}))
        << r.expected;
  }
  EXPECT_EQ(s32(mem_read32(ZONE_OFFSET)), 0);
}

TEST_F(RtlTime, MktimeMonthsOutsideTheYearAndNegativeSeconds) {
  set_tz("GMT0");
  // Month 13 of 1995 is January 1997; month -1 of 1997 is December 1995.
  const uint32_t jan97 = mktime_guest({0, 0, 10, 15, 0, 97, 0, 0, 0});
  EXPECT_EQ(jan97, 853322400u);
  EXPECT_EQ(mktime_guest({0, 0, 10, 15, 12, 96, 0, 0, 0}), jan97);
  EXPECT_EQ(read_fields(RECORD)[4], 0);
  EXPECT_EQ(read_fields(RECORD)[5], 97);
  EXPECT_EQ(mktime_guest({0, 0, 10, 15, -2, 96, 0, 0, 0}), 816429600u);  // November 1995
  EXPECT_EQ(mktime_guest({0, 0, 10, 15, 22, 94, 0, 0, 0}), 816429600u);
  EXPECT_EQ(mktime_guest({0, 0, 10, 15, -14, 97, 0, 0, 0}), 816429600u);
  EXPECT_EQ(read_fields(RECORD)[4], 10);
  EXPECT_EQ(read_fields(RECORD)[5], 95);
  // Month 13 is month 1 of the next year, month -1 month 11 of the year before.
  const uint32_t feb97 = mktime_guest({5, 4, 3, 2, 1, 97, 0, 0, 0});
  EXPECT_EQ(mktime_guest({5, 4, 3, 2, 13, 96, 0, 0, 0}), feb97);
  EXPECT_EQ(read_fields(RECORD), (Fields{5, 4, 3, 2, 1, 97, 0, 32, 0}));
  const uint32_t dec95 = mktime_guest({5, 4, 3, 2, 11, 95, 0, 0, 0});
  EXPECT_EQ(mktime_guest({5, 4, 3, 2, -1, 96, 0, 0, 0}), dec95);
  EXPECT_EQ(read_fields(RECORD), (Fields{5, 4, 3, 2, 11, 95, 6, 335, 0}));
  // One second before 1 March 1980 is 29 February.
  EXPECT_EQ(mktime_guest({-1, 0, 0, 1, 2, 80, 0, 0, 0}), 320716799u);
  EXPECT_EQ(read_fields(RECORD), (Fields{59, 59, 23, 29, 1, 80, 5, 59, 0}));
  EXPECT_EQ(mktime_guest({0, 0, -1, 1, 2, 80, 0, 0, 0}), 320716800u - 3600) << "and hour -1 its last hour";
  // The same in 2080, past 65535 days since 1900.
  EXPECT_EQ(mktime_guest({-1, 0, 0, 1, 2, 180, 0, 0, 0}), 3476476799u);
  EXPECT_EQ(read_fields(RECORD), (Fields{59, 59, 23, 29, 1, 180, 4, 59, 0}));
  EXPECT_EQ(mktime_guest({0, 0, 0, 1, 0, 70, 0, 0, 0}), 0u);
}

TEST_F(RtlTime, MktimeFailures) {
  set_tz("GMT0");
  // Before 1900, and below the year limit: nothing is normalised.
  const Fields before1900 = {0, 0, 0, 1, -1, 0, 9, 9, 0};  // December 1899
  EXPECT_EQ(mktime_guest(before1900), 0xFFFFFFFFu);
  EXPECT_EQ(read_fields(RECORD), before1900);
  const Fields year_1899 = {0, 0, 0, 1, 6, -1, 9, 9, 0};
  EXPECT_EQ(mktime_guest(year_1899), 0xFFFFFFFFu);
  EXPECT_EQ(read_fields(RECORD), year_1899);
  const Fields far_back = {0, 0, 0, 1, 0x7FFFFFF0, s32(0xF4FB7EA0u), 9, 9, 0};
  EXPECT_EQ(mktime_guest(far_back), 0xFFFFFFFFu);
  EXPECT_EQ(read_fields(RECORD), far_back);
  // A time before 1970 fails after the record was normalised.
  EXPECT_EQ(mktime_guest({0, 0, 36, 30, 11, 69, 0, 0, 0}), 0xFFFFFFFFu);
  EXPECT_EQ(read_fields(RECORD), (Fields{0, 0, 12, 31, 11, 69, 3, 364, 0}));
  // January 1900 is no date before 1900: it fails as before 1970, with the record normalised (a Monday).
  EXPECT_EQ(mktime_guest({0, 0, 0, 1, 0, 0, 9, 9, 0}), 0xFFFFFFFFu);
  EXPECT_EQ(read_fields(RECORD), (Fields{0, 0, 0, 1, 0, 0, 1, 0, 0}));  // Days of the month far below 1 take the date before 1900 too: a negative day count fails.
  EXPECT_EQ(mktime_guest({0, 0, 0, -1000, 0, 0, 9, 9, 0}), 0xFFFFFFFFu);
}

TEST_F(RtlTime, MktimeOnTheLastDayOf1969) {
  // West of Greenwich the evening of 31 December 1969 is already 1970.
  set_tz("EST5");
  EXPECT_EQ(mktime_guest({0, 0, 20, 31, 11, 69, 0, 0, 0}), 3600u);
  EXPECT_EQ(mktime_guest({0, 0, 18, 31, 11, 69, 0, 0, 0}), 0xFFFFFFFFu);
  // East of it the first hour of 1970 is still 1969.
  set_tz("CET-1");
  EXPECT_EQ(mktime_guest({0, 30, 0, 1, 0, 70, 0, 0, 0}), 0xFFFFFFFFu);
  EXPECT_EQ(mktime_guest({0, 30, 1, 1, 0, 70, 0, 0, 0}), 1800u);
  // 31 December 1969 counts in whole days: hour 48 east of Greenwich still fails.
  EXPECT_EQ(mktime_guest({0, 0, 48, 31, 11, 69, 0, 0, 0}), 0xFFFFFFFFu);
  // One second before local midnight east of Greenwich borrows the day before.
  EXPECT_EQ(mktime_guest({59, 59, 0, 1, 1, 96, 0, 0, 0}), 823132799u);
  EXPECT_EQ(mktime_guest({0, 30, 0, 1, 1, 180, 0, 0, 0}), 3473969400u) << "and in 2080, past 65535 days";
  set_tz("GMT0");
  EXPECT_EQ(mktime_guest({0, 0, 48, 31, 11, 69, 0, 0, 0}), 0xFFFFFFFFu) << "and so does Greenwich";
  // An offset of one second west reaches the first second of 1970.
  set_tz("Y0:00:01");
  EXPECT_EQ(mktime_guest({59, 59, 23, 31, 11, 69, 0, 0, 0}), 0u);
}

TEST_F(RtlTime, MktimeOfLocalTimeWithDaylightSaving) {
  set_tz("EST5EDT4,M3.2.0,M11.1.0");
  // Decided by the daylight test: July is EDT, January EST.
  EXPECT_EQ(mktime_guest({0, 0, 12, 4, 6, 96, 0, 0, -1}), 836496000u);
  EXPECT_EQ(read_fields(RECORD)[8], 1);
  EXPECT_EQ(mktime_guest({0, 0, 12, 15, 0, 96, 0, 0, -1}), 821725200u);
  EXPECT_EQ(read_fields(RECORD)[8], 0);
  // A flag given by the caller is kept.
  EXPECT_EQ(mktime_guest({0, 0, 12, 15, 0, 96, 0, 0, 1}), 821725200u - 3600);
  EXPECT_EQ(read_fields(RECORD)[8], 1);
}

TEST_F(RtlTime, SecondsToTimeAgreesWithDatetime) {
  const KeptRegisters kept = {{ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}};
  for (const SecondsRow& r : kSeconds) {
    plant_fields(RECORD, {-9, -9, -9, -9, -9, -9, -9, -9, 0x55});
    harness_set_reg(EAX, r.days);
    harness_set_reg(EDX, r.seconds);
    harness_set_reg(EBX, static_cast<uint32_t>(r.offset));
    harness_set_reg(ECX, RECORD);
    plant_kept(kept);
    call(SECONDS_TO_TIME);
    expect_kept(kept);
    EXPECT_EQ(read_fields(RECORD), (Fields{r.secs, r.minutes, r.hours, r.day, r.month, r.years, r.wday, r.yday, 0x55}))
        << r.days << " " << r.seconds << " " << r.offset;
  }
  // Day 25567 is Thursday 1 January 1970.
  harness_set_reg(EAX, 25567);
  harness_set_reg(EDX, 0);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, RECORD);
  call(SECONDS_TO_TIME);
  EXPECT_EQ(read_fields(RECORD), (Fields{0, 0, 0, 1, 0, 70, 4, 0, 0x55}));
}

TEST_F(RtlTime, LeapYearsAgreeWithCalendar) {
  // calendar.isleap of each year.
  const std::pair<uint32_t, uint32_t> years[] = {{1600, 1}, {1700, 0}, {1800, 0}, {1900, 0}, {1904, 1},
                                                 {1970, 0}, {1995, 0}, {1996, 1}, {2000, 1}, {2001, 0},
                                                 {2004, 1}, {2024, 1}, {2100, 0}, {2200, 0}, {2400, 1},
                                                 {2401, 0}};
  const KeptRegisters kept = {{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}};
  for (const auto& [year, leap] : years) {
    harness_set_reg(EAX, year);
    plant_kept(kept);
    call(IS_LEAP_YEAR);
    expect_kept(kept);
    EXPECT_EQ(harness_reg(EAX), leap) << year;
  }
}

// ---- The DOS clock -------------------------------------------------------------------

class RtlClock : public RtlTest {
 protected:
  struct Answer {
    uint16_t cx, dx;
  };
  std::deque<Answer> answers;
  std::vector<uint32_t> functions;

  void SetUp() override {
    RtlTest::SetUp();
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      ASSERT_EQ(vector, 0x21u);
      functions.push_back((g_cpu.regs[EAX] >> 8) & 0xFF);
      ASSERT_FALSE(answers.empty());
      set_low16(ECX, answers.front().cx);
      set_low16(EDX, answers.front().dx);
      answers.pop_front();
    });
  }
  // Date answer (2Ah) and time answer (2Ch).
  static Answer date(int year, int month, int day) {
    return {static_cast<uint16_t>(year), static_cast<uint16_t>(month << 8 | day)};
  }
  static Answer time(int h, int m, int s, int hundredths) {
    return {static_cast<uint16_t>(h << 8 | m), static_cast<uint16_t>(s << 8 | hundredths)};
  }
  Fields read_clock() {
    plant_fields(RECORD, {-7, -7, -7, -7, -7, -7, -7, -7, 0});
    harness_set_reg(EAX, RECORD);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    call(READ_DOS_CLOCK);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    EXPECT_TRUE(answers.empty());
    return read_fields(RECORD);
  }
};

TEST_F(RtlClock, DateTimeAndMilliseconds) {
  answers = {date(2026, 12, 13), time(17, 5, 42, 37), date(2026, 12, 13)};
  EXPECT_EQ(read_clock(), (Fields{42, 5, 17, 13, 11, 126, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 370u);
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x2A, 0x2C, 0x2A}));
  // The last year DOS reports.
  answers = {date(2107, 1, 1), time(0, 0, 0, 99), date(2107, 1, 1)};
  EXPECT_EQ(read_clock(), (Fields{0, 0, 0, 1, 0, 207, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 990u);
  // DOS answers in CX and DX alone: the upper halves the caller left there,
  // and the byte beside each field (odd seconds beside the hundredths, an odd
  // month beside the day), count for nothing. Years from 2028 on use bit 7.
  const auto read_with_high_words = [&] {
    plant_fields(RECORD, {-7, -7, -7, -7, -7, -7, -7, -7, 0});
    harness_set_reg(EAX, RECORD);
    harness_set_reg(ECX, 0xFFFF0000u);
    harness_set_reg(EDX, 0xFFFF0000u);
    call(READ_DOS_CLOCK);
    EXPECT_EQ(harness_reg(ECX), 0xFFFF0000u);
    EXPECT_EQ(harness_reg(EDX), 0xFFFF0000u);
    EXPECT_TRUE(answers.empty());
    return read_fields(RECORD);
  };
  answers = {date(2031, 11, 13), time(13, 5, 43, 37), date(2031, 11, 13)};
  EXPECT_EQ(read_with_high_words(), (Fields{43, 5, 13, 13, 10, 131, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 370u);
  // After midnight the second date is stored the same way.
  answers = {date(2030, 12, 31), time(0, 0, 1, 5), date(2031, 1, 1)};
  EXPECT_EQ(read_with_high_words(), (Fields{1, 0, 0, 1, 0, 131, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 50u);
}

TEST_F(RtlClock, AcrossMidnight) {
  // Hours 23: the clock was read before midnight, the first date holds.
  answers = {date(1996, 2, 28), time(23, 59, 59, 99), date(1996, 2, 29)};
  EXPECT_EQ(read_clock(), (Fields{59, 59, 23, 28, 1, 96, -7, -7, -1}));
  // Hours 0: after midnight, the second date holds.
  answers = {date(1996, 12, 31), time(0, 0, 0, 5), date(1997, 1, 1)};
  EXPECT_EQ(read_clock(), (Fields{0, 0, 0, 1, 0, 97, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 50u);
  // The 10th reached at 00:00:00.01: the new day is compared with the first
  // day, not with the milliseconds (also 10).
  answers = {date(1996, 1, 9), time(0, 0, 0, 1), date(1996, 1, 10)};
  EXPECT_EQ(read_clock(), (Fields{0, 0, 0, 10, 0, 96, -7, -7, -1}));
  EXPECT_EQ(harness_reg(EAX), 10u);
  // The next day's number, 29, is the one read second: the first day is
  // compared, not whatever the stack held.
  for (uint32_t k = 4; k <= 0x40; k += 4) mem_write32(linear(SEG_SS, harness_reg(ESP) - k), 29);
  answers = {date(1996, 2, 28), time(0, 0, 0, 5), date(1996, 2, 29)};
  EXPECT_EQ(read_clock(), (Fields{0, 0, 0, 29, 1, 96, -7, -7, -1}));
}

}  // namespace
