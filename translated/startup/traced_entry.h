// The common shape of the sound library's traced public entries (units 32 and
// 33): count the nesting depth in trace_depth, write the call line, call the
// core with the same stack arguments, write the result line(s), count down.
//
// Each entry is a table row; its unit gives the entry and its resume points
// their own `case` labels and runs one stage per label:
//   case <entry>:      GOTO_ENTRY(traced_step(row, 0));
//   case <resume[i]>:  GOTO_ENTRY(traced_step(row, i + 1));
// traced_step returns the next guest EIP: a routine to call (its return
// address, one of the row's resume points, already pushed) or one of the
// row's own points. A row's resume points lie in its own unit. A row without
// a result line (TRACED_PLAIN) ends after its core: only stages 0 to 4 run.
//
// Frame: EBP saved, EBP = ESP, ESI and EDI saved, one local dword (the index
// of the next result line) at EBP-12; the arguments at EBP+8 on. ESI counts
// the prefix texts still to write before a result line, EDI holds the result.
#pragma once

#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/sound_library.h"

#include <cstdint>

enum TracedKind : uint32_t {
  TRACED_PLAIN = 0,     // no result line
  TRACED_RESULT = 1,    // one result line with result_format
  TRACED_INI = 2,       // snd_read_ini: six field lines before the result line
  TRACED_SHUTDOWN = 3,  // snd_shutdown: closes the trace stream instead
};

struct TracedEntry {
  TracedKind kind;
  uint32_t argc;
  uint32_t call_format;
  uint32_t core;
  uint32_t result_format;
  uint32_t resume[8];
};

// Resume points at entry + 8, + 16, ... (made-up, inside the entry's routine).
constexpr TracedEntry traced_row(uint32_t entry, TracedKind kind, uint32_t argc, uint32_t call_format,
                                 uint32_t core, uint32_t result_format) {
  TracedEntry e{kind, argc, call_format, core, result_format, {}};
  for (uint32_t i = 0; i < 8; ++i) e.resume[i] = entry + 8 * (i + 1);
  return e;
}

namespace traced_detail {

inline uint32_t call_to(uint32_t target, uint32_t return_eip) { CALL_OUT(target, return_eip); }

inline uint32_t argument(uint32_t i) { return ss_read32(reg[EBP] + 8 + 4 * i); }

inline bool depth_traced(uint32_t depth) {
  return ds_read32(TRACE_ENABLED) != 0 && (depth == 1 || ds_read32(TRACE_ALL_LEVELS) != 0);
}

// Step 5: the core with the arguments pushed again.
inline uint32_t call_core(const TracedEntry& e) {
  for (uint32_t i = e.argc; i-- > 0;) guest_push32(argument(i));
  return call_to(e.core, e.resume[3]);
}

// Steps 7 and 8: depth down, EAX = the result, registers back, return.
inline uint32_t finish() {
  ds_write32(TRACE_DEPTH, ds_read32(TRACE_DEPTH) - 1);
  reg[EAX] = reg[EDI];
  reg[ESP] = reg[EBP] - 8;
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBP] = guest_pop32();
  return guest_pop32();
}

inline uint32_t prefix_count() { return 14 + ds_read32(TRACE_DEPTH) - 1; }

// Result line k (0-6) of the row: format and value.
inline void result_line(const TracedEntry& e, uint32_t k, uint32_t* format, uint32_t* value) {
  if (k >= 6) {
    *format = e.result_format;
    *value = reg[EDI];
    return;
  }
  const uint32_t record = argument(0);
  *format = snd::TRACE_INI_FIELD_FORMATS[k];
  if (k == 0) *value = record + 128;
  else if (k == 1) *value = record;
  else *value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(record + 256 + 2 * (k - 2)))));
}

}  // namespace traced_detail

inline uint32_t traced_step(const TracedEntry& e, int stage) {
  using namespace traced_detail;
  switch (stage) {
    case 0: {  // entry: frame, depth up, the call line's first tests
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(0);
      const uint32_t depth = ds_read32(TRACE_DEPTH) + 1;
      ds_write32(TRACE_DEPTH, depth);
      reg[EDX] = depth;
      if (!depth_traced(depth)) return call_core(e);
      return call_to(snd::SND_IN_TIMER_INTERRUPT, e.resume[0]);
    }
    case 1:  // not from a timer callback
      if (reg[EAX] != 0) return call_core(e);
      return call_to(snd::TRACE_LINE_PREFIX, e.resume[1]);
    case 2: {  // the prefix written: the call line
      if (reg[EAX] == 0) return call_core(e);
      for (uint32_t i = e.argc; i-- > 0;) guest_push32(argument(i));
      guest_push32(e.call_format);
      guest_push32(ds_read32(TRACE_FILE));
      return call_to(snd::RTL_FPRINTF, e.resume[2]);
    }
    case 3:
      reg[ESP] += 4 * (e.argc + 2);
      return call_core(e);
    case 4:  // after the core: the result line's tests
      reg[ESP] += 4 * e.argc;
      reg[EDI] = reg[EAX];
      if (e.kind == TRACED_PLAIN || !depth_traced(ds_read32(TRACE_DEPTH))) return finish();
      return call_to(snd::SND_IN_TIMER_INTERRUPT, e.resume[4]);
    case 5:
      if (reg[EAX] != 0) return finish();
      if (e.kind == TRACED_SHUTDOWN) {
        reg[EAX] = ds_read32(TRACE_FILE);
        return call_to(snd::RTL_FCLOSE, e.resume[5]);
      }
      ss_write32(reg[EBP] - 12, e.kind == TRACED_INI && reg[EDI] != 0 ? 0 : 6);
      reg[ESI] = prefix_count();
      return e.resume[5];
    case 6: {
      if (e.kind == TRACED_SHUTDOWN) {
        // The stream is closed: the trace is off from now on, so that no line
        // reaches the released stream record.
        reg[EDI] = reg[EAX];
        ds_write32(TRACE_ENABLED, 0);
        ds_write32(TRACE_FILE, 0);
        return finish();
      }
      // Line loop head: the prefix texts, then the line.
      if (reg[ESI] != 0) {
        const uint32_t indents = ds_read32(TRACE_DEPTH) - 1;
        guest_push32(reg[ESI] > indents ? TRACE_FILLER_TEXT : TRACE_INDENT_TEXT);
        guest_push32(ds_read32(TRACE_FILE));
        return call_to(snd::RTL_FPRINTF, e.resume[6]);
      }
      uint32_t format = 0, value = 0;
      result_line(e, ss_read32(reg[EBP] - 12), &format, &value);
      guest_push32(value);
      guest_push32(format);
      guest_push32(ds_read32(TRACE_FILE));
      return call_to(snd::RTL_FPRINTF, e.resume[7]);
    }
    case 7:  // one prefix text written
      reg[ESP] += 8;
      reg[ESI] -= 1;
      return e.resume[5];
    case 8: {  // one line written
      reg[ESP] += 12;
      const uint32_t k = ss_read32(reg[EBP] - 12) + 1;
      if (k >= 7) return finish();
      ss_write32(reg[EBP] - 12, k);
      reg[ESI] = prefix_count();
      return e.resume[5];
    }
    default:
      return finish();
  }
}
