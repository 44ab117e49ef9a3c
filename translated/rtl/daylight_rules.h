// Guest records of the library's time routines (units 42 and 43) and the one
// test that rtl_is_daylight_time makes twice, once in each unit: where a
// normalised local time stands against one daylight-saving rule.
#pragma once

#include "translated/contract.h"

namespace time_rules {

// TimeRecord fields (nine signed dwords).
constexpr uint32_t TM_SEC = 0x00, TM_MIN = 0x04, TM_HOUR = 0x08, TM_MDAY = 0x0C, TM_MON = 0x10,
                   TM_YEAR = 0x14, TM_WDAY = 0x18, TM_YDAY = 0x1C, TM_ISDST = 0x20;
constexpr uint32_t TIME_RECORD_SIZE = 0x24;

// DstRule fields: the time of the transition as in TimeRecord, then these.
constexpr uint32_t RULE_WEEK = 0x0C, RULE_MONTH = 0x10, RULE_WEEKDAY = 0x18, RULE_DAY = 0x1C, RULE_KIND = 0x20;
constexpr uint32_t RULE_KIND_MONTH_WEEK = 0, RULE_KIND_JULIAN = 1;  // any other kind: a plain day number

// Days before each month (13 words), common and leap year.
constexpr uint32_t DAYS_BEFORE_MONTH = 0x00524194u;
constexpr uint32_t DAYS_BEFORE_MONTH_LEAP = 0x005241AEu;

// Frame of rtl_is_daylight_time, 1Ch bytes above the six saved registers;
// the half in unit 43 reads what the half in unit 42 stored.
constexpr uint32_t FRAME_SIZE = 0x1C;
constexpr uint32_t FRAME_REVERSED = 0x00, FRAME_FIRST_RULE = 0x04, FRAME_SECOND_RULE = 0x08,
                   FRAME_MONTH_DAYS = 0x0C, FRAME_LEAP = 0x10, FRAME_INSIDE = 0x14;

enum RulePosition { RULE_BEFORE = -1, RULE_ON_DAY = 0, RULE_AFTER = 1 };

// (EAX + bias) mod 7 by the guest's signed division at `site`; the quotient
// goes to EAX, the remainder to EDX and is returned.
inline int32_t remainder_by_7(uint32_t value, uint32_t site) {
  reg[EAX] = value;
  reg[EDX] = static_cast<int32_t>(value) < 0 ? 0xFFFFFFFFu : 0u;  // CDQ
  guest_idiv(7, 4, site);
  return static_cast<int32_t>(reg[EDX]);
}

// The record at `record` (ECX of the routine) against the rule at `rule`:
// month_days = days in the record's month, leap = 1 in a leap year. The two
// divisions by 7 of the month-and-week kind stand at div_latest and
// div_day_before. Leaves EAX and EDX changed.
inline RulePosition record_against_rule(uint32_t record, uint32_t rule, uint32_t month_days, uint32_t leap,
                                        uint32_t div_latest, uint32_t div_day_before) {
  const uint32_t kind = ds_read32(rule + RULE_KIND);
  if (guest_sub(kind, RULE_KIND_MONTH_WEEK, 4) == 0) {
    const int32_t month = static_cast<int32_t>(ds_read32(record + TM_MON));
    const int32_t rule_month = static_cast<int32_t>(ds_read32(rule + RULE_MONTH));
    guest_sub(static_cast<uint32_t>(month), static_cast<uint32_t>(rule_month), 4);
    if (month < rule_month) return RULE_BEFORE;
    if (month > rule_month) return RULE_AFTER;
    const uint32_t weekday = ds_read32(record + TM_WDAY);
    const uint32_t day = ds_read32(record + TM_MDAY);
    const uint32_t rule_weekday = ds_read32(rule + RULE_WEEKDAY);
    // The latest rule weekday of the month up to the record's day, and up to
    // the day before it.
    const int32_t latest = static_cast<int32_t>(day - remainder_by_7(weekday - rule_weekday + 7, div_latest));
    const int32_t before =
        static_cast<int32_t>(day - 1 - remainder_by_7(weekday - rule_weekday + 6, div_day_before));
    const uint32_t week = ds_read32(rule + RULE_WEEK);
    if (guest_sub(week, 5, 4) == 0) {
      const int32_t last_week = static_cast<int32_t>(month_days - 7);
      guest_sub(static_cast<uint32_t>(latest), static_cast<uint32_t>(last_week), 4);
      if (latest <= last_week) return RULE_BEFORE;
      guest_sub(static_cast<uint32_t>(before), static_cast<uint32_t>(last_week), 4);
      if (before > last_week) return RULE_AFTER;
      return RULE_ON_DAY;
    }
    const int32_t first_day = static_cast<int32_t>(7 * (week - 1) + 1);
    guest_sub(static_cast<uint32_t>(latest), static_cast<uint32_t>(first_day), 4);
    if (latest < first_day) return RULE_BEFORE;
    guest_sub(static_cast<uint32_t>(before), static_cast<uint32_t>(first_day), 4);
    if (before >= first_day) return RULE_AFTER;
    return RULE_ON_DAY;
  }
  // A day of the year: counted from 1 without 29 February, or plain from 0.
  const uint32_t day_number = ds_read32(rule + RULE_DAY);
  // The day number wraps around as the guest register does (80000000h less 1
  // is 7FFFFFFFh).
  uint32_t rule_day_bits = day_number;
  if (kind == RULE_KIND_JULIAN) {
    const uint32_t before_march = ds_read16(DAYS_BEFORE_MONTH + 4);
    if (leap == 0 || static_cast<int32_t>(day_number) <= static_cast<int32_t>(before_march)) rule_day_bits -= 1;
  }
  const int32_t rule_day = static_cast<int32_t>(rule_day_bits);
  const int32_t year_day = static_cast<int32_t>(ds_read32(record + TM_YDAY));
  guest_sub(static_cast<uint32_t>(year_day), static_cast<uint32_t>(rule_day), 4);
  if (year_day < rule_day) return RULE_BEFORE;
  if (year_day > rule_day) return RULE_AFTER;
  return RULE_ON_DAY;
}

}  // namespace time_rules
