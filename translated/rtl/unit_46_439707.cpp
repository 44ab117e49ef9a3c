// Unit 46: guest 00439707h-0043A42Ah (run-time library).
//
// The rest of the formatted output: the flag characters, the length of far
// and 16-bit texts, fixed-width hexadecimal fields, 16.16 fixed-point text,
// the jump through the floating-point hook, the conversion of one directive
// and the upper-casing of a text; the error-cell addresses; the data-segment
// break and the lock of the DS loader; the fatal run-time error and the copy
// of the environment; buffered character input with its refill, the handle
// position, the untranslated write, the stream flush entry and the deletion
// of a file; the number-to-text routines with their two digit tables (data
// that the translation also decodes). Leaders that no caller outside this
// unit reaches carry made-up addresses inside their routine (marked at the
// label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/units.h"

namespace {


constexpr uint32_t FLAG_CF = 0x01;
constexpr uint32_t FLAG_ZF = 0x40;
constexpr uint32_t FLAG_SF = 0x80;

// FormatSpec fields and flag bits.
constexpr uint32_t FS_WIDTH = 4, FS_PRECISION = 8, FS_ZEROS = 12, FS_FLAGS = 20, FS_CONVERSION = 21,
                   FS_PAD = 22, FS_PREFIX = 23;
constexpr uint32_t FL_ALTERNATE = 0x01, FL_SPACE = 0x02, FL_PLUS = 0x04, FL_LEFT = 0x08, FL_SHORT = 0x10,
                   FL_LONG = 0x20, FL_FAR = 0x80;
// rtl_format_convert's locals above EBP: the numeric marker, the empty text,
// the pointer kept across a call.
constexpr uint32_t CV_NUMERIC = 0, CV_EMPTY = 4, CV_POINTER = 8;
// rtl_format_fixed writes at most this many fraction digits: the sign, five
// integer digits, the point, the digits and the zero byte fill the 256-byte
// conversion buffer exactly.
constexpr uint32_t FIXED_MAX_FRACTION_DIGITS = 248;

constexpr uint32_t FLOAT_FORMAT_HOOK = 0x00545544u;
constexpr uint32_t DIGITS_FIRST = 0x0043A31Fu;
constexpr uint32_t DIGITS_SECOND = 0x0043A3BBu;

// Variables of the error cells, the break and the environment.
constexpr uint32_t ERROR_NUMBER = 0x0055AD20u;
constexpr uint32_t DOS_ERROR_CODE = 0x0055AD24u;
constexpr uint32_t ENVIRONMENT_FLAGS = 0x00545478u;
constexpr uint32_t FIXED_FATAL_TEXT = 0x00524018u;

// StreamFile fields and flags.
constexpr uint32_t S_NEXT = 0x00, S_COUNT = 0x04, S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10,
                   S_SIZE = 0x14;
constexpr uint32_t F_READ = 0x0001, F_REFILLED = 0x0004, F_END = 0x0010, F_ERROR = 0x0020, F_BINARY = 0x0040,
                   F_LINE = 0x0200, F_NONE = 0x0400, F_TERMINAL = 0x2000;

// Routines of other units.
constexpr uint32_t RTL_MEMSET = 0x0042CA10u;
constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_FATAL_EXIT = 0x0042CF89u;
constexpr uint32_t RTL_FREE = 0x0042CFCFu;
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_SET_ERRNO_FROM_DOS = 0x00435D91u;
constexpr uint32_t RTL_GET_HANDLE_MODE = 0x00435E02u;
constexpr uint32_t RTL_TOUPPER = 0x00435F45u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_ALLOC_STREAM_BUFFER = 0x004391A2u;
constexpr uint32_t RTL_LTOA = 0x0043A42Au;
constexpr uint32_t RTL_DPMI_HOST_TEST = 0x0043A552u;
constexpr uint32_t RTL_DEBUGGER_HOOK = 0x0043AA0Au;
constexpr uint32_t RTL_FLUSHALL = 0x0043AA30u;
constexpr uint32_t RTL_FLUSH_STREAMS = 0x0043AA35u;
constexpr uint32_t RTL_GETCHE = 0x0043AA64u;
constexpr uint32_t RTL_READ_RAW = 0x0043AA81u;

// Routines of this unit that are called from several places.
constexpr uint32_t RTL_FAR_STRNLEN = 0x00439755u;
constexpr uint32_t RTL_WIDE_STRNLEN = 0x00439779u;
constexpr uint32_t RTL_HEX_FIELD = 0x0043979Cu;
constexpr uint32_t RTL_FORMAT_FIXED = 0x004397FAu;
constexpr uint32_t RTL_FLOAT_FORMAT_CALL = 0x004398EFu;
constexpr uint32_t RTL_STRUPR = 0x00439DDFu;
constexpr uint32_t RTL_ERRNO_ADDRESS = 0x00439DF7u;
constexpr uint32_t RTL_FATAL_ERROR = 0x0043A014u;
constexpr uint32_t RTL_FILL_AND_GET = 0x0043A18Eu;
constexpr uint32_t RTL_FILL_BUFFER = 0x0043A1BDu;
constexpr uint32_t RTL_UTOA = 0x0043A344u;
constexpr uint32_t RTL_ITOA = 0x0043A38Eu;
constexpr uint32_t RTL_ULTOA = 0x0043A3E0u;

inline void push_segment(int seg) { guest_push32(g_cpu.seg_sel[seg]); }
inline void pop_segment(int seg) { load_segment(seg, static_cast<uint16_t>(guest_pop32())); }

// After an INT 21h: RCL EAX,1 then ROR EAX,1 keep the carry in bit 31 of EAX.
// True when the call failed.
inline bool carry_into_eax() {
  reg[EAX] = guest_ror(guest_rcl(reg[EAX], 1, 4), 1, 4);
  return (reg[EAX] & 0x80000000u) != 0;
}
inline bool carry_set() { return (materialize_eflags() & FLAG_CF) != 0; }

inline uint32_t flags_of(uint32_t s) { return ds_read32(s + S_FLAGS); }
inline void set_flags_of(uint32_t s, uint32_t value) { ds_write32(s + S_FLAGS, value); }

// rtl_format_convert's FormatSpec (ESI) and locals (EBP).
inline uint8_t cv_flags() { return ds_read8(reg[ESI] + FS_FLAGS); }
inline void cv_set_flags(uint32_t value) { ds_write8(reg[ESI] + FS_FLAGS, value); }
inline uint32_t cv_local(uint32_t offset) { return ss_read32(reg[EBP] + offset); }
inline void cv_set_local(uint32_t offset, uint32_t value) { ss_write32(reg[EBP] + offset, value); }
inline uint32_t next_argument(uint32_t pointer_address) {
  const uint32_t p = ds_read32(pointer_address);
  ds_write32(pointer_address, p + 4);
  return ds_read32(p);
}
inline void cv_set_prefix(const char* text) {
  uint32_t i = 0;
  for (; text[i] != 0; ++i) ds_write8(reg[ESI] + FS_PREFIX + i, static_cast<uint8_t>(text[i]));
  ds_write8(reg[ESI] + FS_PREFIX + i, 0);
}
// A number conversion with precision 0 of the value 0 gives no text.
inline void cv_drop_zero(uint32_t produced) {
  if (ds_read32(reg[ESI] + FS_PRECISION) == 0 && ds_read8(produced) == '0') ds_write8(reg[EDI], 0);
}

// rtl_utoa and rtl_ultoa: EAX value, EDX buffer, EBX radix; the digits are
// built in a 40-byte area on the stack after a zero byte, then copied back.
void unsigned_to_text(uint32_t table, uint32_t division_address) {
  guest_push32(reg[ECX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  guest_push32(reg[EBP]);
  reg[ESP] -= 40;
  const uint32_t area = linear(SEG_SS, reg[ESP]);
  mem_write8(area, 0);
  uint32_t n = 1;
  const uint32_t buffer = reg[EDX];
  const uint32_t radix = reg[EBX];
  uint32_t value = reg[EAX];
  do {
    reg[EAX] = value;
    reg[EDX] = 0;
    guest_div(radix, 4, division_address);
    mem_write8(area + n++, mem_read8(linear(SEG_CS, table + reg[EDX])));
    value = reg[EAX];
  } while (value != 0 && n < 40);
  uint32_t out = buffer;
  while (n > 0) ds_write8(out++, mem_read8(area + --n));
  reg[EAX] = buffer;
  reg[EDX] = out - 1;
  reg[ESP] += 40;
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[ECX] = guest_pop32();
}

// rtl_itoa and rtl_ltoa up to the call: ECX keeps the buffer; radix 10 and a
// negative value write '-' and convert the negation.
void signed_to_text_start() {
  guest_push32(reg[ECX]);
  reg[ECX] = reg[EDX];
  if (reg[EBX] == 10 && static_cast<int32_t>(reg[EAX]) < 0) {
    ds_write8(reg[EDX], '-');
    reg[EDX] += 1;
    reg[EAX] = 0u - reg[EAX];
  }
}

}  // namespace

TRANSLATED_UNIT(chunk_439707, 0x00439707u, 0x0043A42Au)
  // ---- rest of rtl_parse_format_flags: EAX text, EDX FormatSpec ----------------------
  case 0x00439707:
    for (;;) {
      const uint8_t c = ds_read8(reg[EAX]);
      const uint8_t f = ds_read8(reg[EDX] + FS_FLAGS);
      if (c == '-') ds_write8(reg[EDX] + FS_FLAGS, f | FL_LEFT);
      else if (c == '#') ds_write8(reg[EDX] + FS_FLAGS, f | FL_ALTERNATE);
      else if (c == '+') ds_write8(reg[EDX] + FS_FLAGS, (f | FL_PLUS) & ~FL_SPACE);
      else if (c == ' ') ds_write8(reg[EDX] + FS_FLAGS, (f & FL_PLUS) ? f : (f | FL_SPACE));
      else if (c == '0') ds_write8(reg[EDX] + FS_PAD, '0');
      else break;
      reg[EAX] += 1;
    }
    GUEST_RET(0);

  // ---- rtl_far_strnlen / rtl_wide_strnlen: EDX:EAX text, EBX limit ------------------
  case 0x00439755:
  case 0x00439779: {
    const uint32_t unit = eip == 0x00439755u ? 1 : 2;
    push_segment(SEG_ES);
    load_segment(SEG_ES, static_cast<uint16_t>(reg[EDX]));
    uint32_t n = 0;
    for (;;) {
      const uint32_t at = linear(SEG_ES, reg[EAX] + n * unit);
      if ((unit == 1 ? mem_read8(at) : mem_read16(at)) == 0) break;
      if (n == reg[EBX]) break;
      ++n;
    }
    reg[EAX] = n;
    pop_segment(SEG_ES);
    GUEST_RET(0);
  }

  // ---- rtl_hex_field: EAX value, EDX buffer, EBX digit count ------------------------
  // ESI = the buffer, ECX = the count.
  case 0x0043979c:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EDX];
    reg[ECX] = reg[EBX];
    reg[EBX] = 16;
    CALL_ENTRY(RTL_ITOA, 0x004397b4u);
  case 0x004397b4: {  // made-up resume point: right-align the digits
    uint32_t length = 0;
    while (ds_read8(reg[ESI] + length) != 0) ++length;
    const uint32_t field = reg[ECX];
    if (length < field) {
      for (uint32_t i = length; i-- > 0;) ds_write8(reg[ESI] + field - length + i, ds_read8(reg[ESI] + i));
      for (uint32_t i = 0; i < field - length; ++i) ds_write8(reg[ESI] + i, '0');
    }
    ds_write8(reg[ESI] + field, 0);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_format_fixed: EAX buffer, EDX 16.16 value, EBX FormatSpec ----------------
  // ESI = the buffer, EDI = the FormatSpec, [ESP] = the value.
  case 0x004397fa: {
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EBX];
    uint32_t value = reg[EDX];
    uint32_t p = reg[ESI];
    if (static_cast<int32_t>(value) < 0) {
      ds_write8(p++, '-');
      value = 0u - value;
    }
    guest_push32(value);
    if (ds_read32(reg[EDI] + FS_PRECISION) == 0xFFFFFFFFu) ds_write32(reg[EDI] + FS_PRECISION, 4);
    reg[EAX] = value >> 16;
    reg[EDX] = p;
    reg[EBX] = 10;
    CALL_ENTRY(RTL_ITOA, 0x00439828u);
  }
  case 0x00439828: {  // made-up resume point: the fraction digits and the rounding
    const uint32_t buffer = reg[ESI];
    uint32_t value = stack_read32(0);
    uint32_t end = buffer;
    while (ds_read8(end) != 0) ++end;
    uint32_t digits = ds_read32(reg[EDI] + FS_PRECISION);
    if (digits > FIXED_MAX_FRACTION_DIGITS) digits = FIXED_MAX_FRACTION_DIGITS;  // a whole dword: 80000000h is no less
    if (digits != 0) {
      ds_write8(end++, '.');
      for (uint32_t i = 0; i < digits; ++i) {
        value = (value & 0xFFFFu) * 10;
        ds_write8(end++, '0' + (value >> 16));
      }
    }
    ds_write8(end, 0);
    if (value & 0x8000u) {
      const uint32_t first = buffer + (ds_read8(buffer) == '-' ? 1 : 0);
      uint32_t at = end;
      bool carried = true;
      while (at > first) {
        --at;
        const uint8_t c = ds_read8(at);
        if (c == '.') continue;
        if (c == '9') {
          ds_write8(at, '0');
          continue;
        }
        ds_write8(at, c + 1);
        carried = false;
        break;
      }
      if (carried) {
        ds_write8(first, '1');
        for (uint32_t q = first; q < end; ++q) {
          if (ds_read8(q) == '.') {
            ds_write8(q, '0');
            ds_write8(q + 1, '.');
            break;
          }
        }
        ds_write8(end, '0');
        ds_write8(end + 1, 0);
      }
    }
    stack_write32(0, value);
    reg[ESP] += 4;
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- the call through float_format_hook, then a return ----------------------------
  case 0x004398ef:
    CALL_ENTRY(ds_read32(FLOAT_FORMAT_HOOK), 0x004398f5u);
  case 0x004398f5:  // made-up resume point: the return after the hook's call
    GUEST_RET(0);

  // ---- rtl_format_convert: EAX buffer, EBX FormatSpec, EDX argument pointer's address,
  // ECX empty text. ESI = FormatSpec, EDI = buffer, ECX = text, ES = its selector,
  // EBP = the locals.
  case 0x004398f6: {
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    push_segment(SEG_ES);
    guest_push32(reg[EBP]);
    reg[ESP] -= 12;
    reg[EBP] = reg[ESP];
    cv_set_local(CV_NUMERIC, 1);
    cv_set_local(CV_EMPTY, reg[ECX]);
    reg[ESI] = reg[EBX];
    reg[EDI] = reg[EAX];
    reg[ECX] = reg[EAX];
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    ds_write32(reg[ESI] + FS_ZEROS, 0);
    const uint8_t conversion = ds_read8(reg[ESI] + FS_CONVERSION);
    const uint32_t arguments = reg[EDX];
    const uint8_t flags = cv_flags();
    switch (conversion) {
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': {
        uint32_t value = next_argument(arguments);
        const bool is_signed = conversion == 'd' || conversion == 'i';
        if (flags & FL_SHORT) value = is_signed ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))) : value & 0xFFFFu;
        if (ds_read32(reg[ESI] + FS_PRECISION) != 0xFFFFFFFFu) ds_write8(reg[ESI] + FS_PAD, ' ');
        if (!is_signed) cv_set_flags(flags & ~(FL_SPACE | FL_PLUS));
        reg[EAX] = value;
        reg[EDX] = reg[EDI];
        if (is_signed) {
          reg[EBX] = 10;
          if (flags & (FL_SHORT | FL_LONG)) CALL_OUT(RTL_LTOA, 0x00439a00u);
          CALL_ENTRY(RTL_ITOA, 0x00439a00u);
        }
        if (conversion == 'u') {
          reg[EBX] = 10;
          CALL_ENTRY(RTL_ULTOA, 0x00439a00u);
        }
        if (conversion == 'o') {
          reg[EBX] = 8;
          if (flags & FL_ALTERNATE) {
            ds_write8(reg[EDI], '0');
            reg[EDX] += 1;
          }
          CALL_OUT(RTL_LTOA, 0x00439a20u);
        }
        reg[EBX] = 16;
        CALL_ENTRY(RTL_ULTOA, 0x00439a40u);
      }
      case 'c':
        ds_write8(reg[EDI], next_argument(arguments));
        ds_write8(reg[EDI] + 1, 0);
        cv_set_local(CV_NUMERIC, 0);
        cv_set_flags(flags & ~(FL_SPACE | FL_PLUS));
        reg[EAX] = 1;
        GOTO_ENTRY(0x00439c40u);
      case 's': case 'S': {
        uint32_t offset, selector = g_cpu.seg_sel[SEG_DS];
        bool null;
        if (flags & FL_FAR) {
          const uint32_t p = ds_read32(arguments);
          ds_write32(arguments, p + 8);
          offset = ds_read32(p);
          selector = ds_read16(p + 4);
          null = offset == 0 && selector == 0;
        } else {
          offset = next_argument(arguments);
          null = offset == 0;
        }
        cv_set_local(CV_NUMERIC, 0);
        cv_set_flags(flags & ~(FL_SPACE | FL_PLUS));
        const bool wide = (flags & FL_LONG) != 0;
        if (null) {
          reg[ECX] = cv_local(CV_EMPTY);
          if (conversion == 'S') {
            reg[EAX] = 0;
            GOTO_ENTRY(0x00439c40u);
          }
        } else {
          load_segment(SEG_ES, static_cast<uint16_t>(selector));
          reg[ECX] = offset;
          if (conversion == 'S') {
            const uint32_t at = linear(SEG_ES, offset);
            reg[EAX] = wide ? mem_read16(at) : mem_read8(at);
            reg[ECX] += wide ? 2 : 1;
            GOTO_ENTRY(0x00439c40u);
          }
        }
        reg[EAX] = reg[ECX];
        reg[EDX] = g_cpu.seg_sel[SEG_ES];
        reg[EBX] = ds_read32(reg[ESI] + FS_PRECISION);
        CALL_ENTRY(wide ? RTL_WIDE_STRNLEN : RTL_FAR_STRNLEN, 0x00439c40u);
      }
      case 'p': case 'P': {
        const uint32_t offset = next_argument(arguments);
        cv_set_flags(flags & ~(FL_SPACE | FL_PLUS));
        cv_set_local(CV_POINTER, offset);
        if (flags & FL_FAR) {
          reg[EAX] = next_argument(arguments) & 0xFFFFu;
          reg[EDX] = reg[EDI];
          reg[EBX] = 4;
          CALL_ENTRY(RTL_HEX_FIELD, 0x00439a80u);
        }
        reg[EAX] = offset;
        reg[EDX] = reg[EDI];
        reg[EBX] = 8;
        CALL_ENTRY(RTL_HEX_FIELD, 0x00439aa0u);
      }
      case 'f': case 'F':
        if (flags & FL_SHORT) {
          reg[EDX] = next_argument(arguments);
          reg[EAX] = reg[EDI];
          reg[EBX] = reg[ESI];
          CALL_ENTRY(RTL_FORMAT_FIXED, 0x00439c00u);
        }
        [[fallthrough]];
      case 'e': case 'E': case 'g': case 'G':
        reg[EAX] = reg[EDI];
        reg[EDX] = arguments;
        reg[EBX] = reg[ESI];
        CALL_ENTRY(RTL_FLOAT_FORMAT_CALL, 0x00439b00u);
      default:
        ds_write8(reg[EDI], conversion);
        ds_write8(reg[EDI] + 1, 0);
        ds_write32(reg[ESI] + FS_WIDTH, 0);
        cv_set_local(CV_NUMERIC, 0);
        cv_set_flags(flags & ~(FL_SPACE | FL_PLUS));
        reg[EAX] = 1;
        GOTO_ENTRY(0x00439c40u);
    }
  }
  case 0x00439a00:  // made-up resume point: after d, i or u
    cv_drop_zero(reg[EDI]);
    GOTO_ENTRY(0x00439c00u);
  case 0x00439a20:  // made-up resume point: after o
    cv_drop_zero(reg[EDI] + ((cv_flags() & FL_ALTERNATE) ? 1 : 0));
    GOTO_ENTRY(0x00439c00u);
  case 0x00439a40:  // made-up resume point: after x or X
    if (ds_read8(reg[ESI] + FS_CONVERSION) != 'X') GOTO_ENTRY(0x00439a60u);
    reg[EAX] = reg[EDI];
    CALL_ENTRY(RTL_STRUPR, 0x00439a60u);
  case 0x00439a60: {  // made-up resume point: the 0x prefix
    const uint8_t conversion = ds_read8(reg[ESI] + FS_CONVERSION);
    if ((cv_flags() & FL_ALTERNATE) && ds_read8(reg[EDI]) != '0') {
      const char prefix[3] = {'0', static_cast<char>(conversion), 0};
      cv_set_prefix(prefix);
    }
    cv_drop_zero(reg[EDI]);
    GOTO_ENTRY(0x00439c00u);
  }
  case 0x00439a80:  // made-up resume point: the selector is written, then ':' and the offset
    ds_write8(reg[EDI] + 4, ':');
    reg[EAX] = cv_local(CV_POINTER);
    reg[EDX] = reg[EDI] + 5;
    reg[EBX] = 8;
    CALL_ENTRY(RTL_HEX_FIELD, 0x00439aa0u);
  case 0x00439aa0:  // made-up resume point: P upper-cases
    if (ds_read8(reg[ESI] + FS_CONVERSION) != 'P') GOTO_ENTRY(0x00439ac0u);
    reg[EAX] = reg[EDI];
    CALL_ENTRY(RTL_STRUPR, 0x00439ac0u);
  case 0x00439ac0:  // made-up resume point: the pointer's default width
    if (ds_read32(reg[ESI] + FS_WIDTH) == 0) ds_write32(reg[ESI] + FS_WIDTH, (cv_flags() & FL_FAR) ? 13 : 8);
    GOTO_ENTRY(0x00439c00u);
  case 0x00439b00:  // made-up resume point: the text of the floating-point routine
    reg[ECX] = reg[EAX];
    load_segment(SEG_ES, static_cast<uint16_t>(reg[EDX]));
    [[fallthrough]];
  case 0x00439c00:  // made-up resume point: a number's length
    reg[EAX] = reg[ECX];
    reg[EDX] = g_cpu.seg_sel[SEG_ES];
    reg[EBX] = 0xFFFFFFFFu;
    CALL_ENTRY(RTL_FAR_STRNLEN, 0x00439c40u);
  case 0x00439c40: {  // made-up resume point: EAX = the length; sign, zeros, padding
    const uint32_t s = reg[ESI];
    uint32_t length = reg[EAX];
    if (cv_local(CV_NUMERIC) != 0) {
      if (mem_read8(linear(SEG_ES, reg[ECX])) == '-') {
        cv_set_prefix("-");
        reg[ECX] += 1;
        length -= 1;
      } else if (cv_flags() & FL_SPACE) {
        cv_set_prefix(" ");
      } else if (cv_flags() & FL_PLUS) {
        cv_set_prefix("+");
      }
      const uint32_t precision = ds_read32(s + FS_PRECISION);
      if (static_cast<int32_t>(precision) < static_cast<int32_t>(length)) ds_write32(s + FS_PRECISION, length);
      else ds_write32(s + FS_ZEROS, precision - length);
    }
    if (ds_read8(s + FS_PAD) == '*') {
      cv_set_prefix("");
      cv_set_flags(cv_flags() & ~(FL_SPACE | FL_PLUS));
    }
    const uint32_t precision = ds_read32(s + FS_PRECISION);
    // Compared as a whole dword: a precision of 80000000h or more is no
    // less than the text's length, and leaves no count past the text.
    if (precision == 0xFFFFFFFFu || precision > length) ds_write32(s + FS_PRECISION, length);
    uint32_t prefix_length = 0;
    while (ds_read8(s + FS_PREFIX + prefix_length) != 0) ++prefix_length;
    ds_write32(s + FS_WIDTH, ds_read32(s + FS_WIDTH) - ds_read32(s + FS_ZEROS) -
                                 (prefix_length + ds_read32(s + FS_PRECISION)));
    reg[EAX] = reg[ECX];
    reg[EDX] = g_cpu.seg_sel[SEG_ES];
    reg[ESP] = reg[EBP] + 12;
    reg[EBP] = guest_pop32();
    pop_segment(SEG_ES);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_strupr: EAX text; EBX walks it -------------------------------------------
  case 0x00439ddf:
    guest_push32(reg[EBX]);
    reg[EBX] = reg[EAX];
    [[fallthrough]];
  case 0x00439de3:  // made-up resume point: the next character
    reg[EAX] = ds_read8(reg[EBX]);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00439df4u);
    CALL_OUT(RTL_TOUPPER, 0x00439dedu);
  case 0x00439ded:  // made-up resume point: store it
    ds_write8(reg[EBX], reg[EAX]);
    reg[EBX] += 1;
    GOTO_ENTRY(0x00439de3u);
  case 0x00439df4:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_errno_address, rtl_dos_error_address ----------------------------------
  case 0x00439df7:
    reg[EAX] = ERROR_NUMBER;
    GUEST_RET(0);
  case 0x00439dfd:
    reg[EAX] = DOS_ERROR_CODE;
    GUEST_RET(0);

  // ---- rtl_set_break: EAX the new break ----------------------------------------------
  case 0x00439edb: {
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    push_segment(SEG_ES);
    guest_push32(reg[EBP]);
    guest_push32(reg[EAX]);
    const uint32_t n = reg[EAX];
    if (n < ds_read32(STACK_TOP)) GOTO_ENTRY(0x00439f80u);
    const uint8_t kind = ds_read8(EXTENDER_KIND);
    if (kind == 0) {
      uint32_t paragraphs = (n + 15) >> 4;
      if (paragraphs == 0) paragraphs = 0x0FFFFFFFu;
      set_high8(EAX, 0xED);
      set_low8(EAX, g_cpu.seg_sel[SEG_DS]);
      set_low16(EBX, g_cpu.seg_sel[SEG_DS]);
      guest_interrupt(0x21, 0x00439f10u);
      reg[EDI] = ((reg[EAX] & 1u) << 31) | (reg[EDI] & 0xFFFFu);
      if (reg[EDI] & 0x80000000u) {
        load_segment(SEG_ES, static_cast<uint16_t>(reg[EDI]));
        reg[EBX] = paragraphs;
        set_high8(EAX, 0x4A);
        guest_interrupt(0x21, 0x00439f29u);
        if (carry_set()) GOTO_ENTRY(0x00439f80u);
      }
      reg[EBX] = paragraphs;
    } else {
      uint32_t pages = (n + 0x0FFFu) >> 12;
      if (pages == 0) pages = 0x000FFFFFu;
      if (kind == 1 && ds_read8(EXTENDER_SUBTYPE) == 1) pages <<= 8;
      reg[EBX] = pages;
    }
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    set_high8(EAX, 0x4A);
    guest_interrupt(0x21, 0x00439f3cu);
    if (carry_into_eax()) GOTO_ENTRY(0x00439f80u);
    reg[EAX] = ds_read32(MEMORY_BREAK);
    ds_write32(MEMORY_BREAK, stack_read32(0));
    GOTO_ENTRY(0x00439f90u);
  }
  case 0x00439f80:  // made-up resume point: failure
    CALL_ENTRY(RTL_ERRNO_ADDRESS, 0x00439f88u);
  case 0x00439f88:  // made-up resume point: error number 5
    ds_write32(reg[EAX], 5);
    reg[EAX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x00439f90:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EBP] = guest_pop32();
    pop_segment(SEG_ES);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_lock_ds_loader ---------------------------------------------------------
  case 0x00439fa6: {
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    ds_write32(HEAP_MIN_GROWTH, 0x8000);
    const uint8_t kind = ds_read8(EXTENDER_KIND);
    if (kind >= 2 && kind <= 8) {
      reg[EAX] = 0;
      GOTO_ENTRY(0x0043a008u);
    }
    reg[EAX] = 1;
    CALL_OUT(RTL_DPMI_HOST_TEST, 0x00439fe0u);
  }
  case 0x00439fe0:  // made-up resume point: lock the 11 bytes at 0042CFC4h
    if (reg[EAX] != 1) GOTO_ENTRY(0x0043a008u);
    set_low16(EAX, 0x0600);
    set_low16(EBX, 0x0042);
    set_low16(ECX, 0xCFC4);
    set_low16(ESI, 0x0000);
    set_low16(EDI, 0x000B);
    guest_interrupt(0x31, 0x0043a004u);
    reg[EAX] = carry_set() ? 0x0000FFFFu : 0;
    [[fallthrough]];
  case 0x0043a008:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fatal_error: EAX message, EDX exit code ----------------------------------
  case 0x0043a014:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[ECX] = reg[EDX];
    reg[EBX] = reg[EAX];
    reg[EDX] = g_cpu.seg_sel[SEG_DS];
    CALL_OUT(RTL_DEBUGGER_HOOK, 0x0043a022u);
  case 0x0043a022:  // made-up resume point: no debugger, end the program
    if (reg[EAX] != 0) GOTO_ENTRY(0x0043a02cu);
    reg[EAX] = reg[EBX];
    reg[EDX] = reg[ECX];
    CALL_OUT(RTL_FATAL_EXIT, 0x0043a02cu);
  case 0x0043a02c:  // made-up resume point: return
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_init_environment --------------------------------------------------------
  // EDX = the DOS block's offset (through FS), ECX = string count, ESI = the
  // strings' block, EDI = the array.
  case 0x0043a031: {
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    push_segment(SEG_ES);
    push_segment(SEG_FS);
    if (ds_read32(ENVIRONMENT_ARRAY) != 0) GOTO_ENTRY(0x0043a0f0u);
    const uint16_t selector = ds_read16(ENVIRONMENT_SELECTOR_WORD);
    load_segment(SEG_FS, selector);
    load_segment(SEG_ES, selector);
    reg[EDX] = ds_read32(ENVIRONMENT_OFFSET);
    uint32_t p = reg[EDX];
    uint32_t count = 0;
    while (mem_read8(linear(SEG_FS, p)) != 0) {
      while (mem_read8(linear(SEG_FS, p)) != 0) ++p;
      ++p;
      ++count;
    }
    reg[ECX] = count;
    reg[EAX] = count == 0 ? 1 : p - reg[EDX];
    CALL_OUT(RTL_MALLOC, 0x0043a060u);
  }
  case 0x0043a060:  // made-up resume point: the strings' block
    reg[ESI] = reg[EAX];
    if (reg[EAX] == 0) GOTO_ENTRY(0x0043a0f0u);
    reg[EAX] = reg[ECX] * 5 + 4;
    CALL_OUT(RTL_MALLOC, 0x0043a070u);
  case 0x0043a070: {  // made-up resume point: the array; copy
    reg[EDI] = reg[EAX];
    if (reg[EAX] == 0) {
      reg[EAX] = reg[ESI];
      CALL_OUT(RTL_FREE, 0x0043a0f0u);
    }
    ds_write32(ENVIRONMENT_ARRAY, reg[EDI]);
    uint32_t from = reg[EDX];
    uint32_t to = reg[ESI];
    uint32_t slot = reg[EDI];
    for (uint32_t i = 0; i < reg[ECX]; ++i) {
      ds_write32(slot, to);
      slot += 4;
      uint8_t c;
      do {
        c = mem_read8(linear(SEG_FS, from++));
        ds_write8(to++, c);
      } while (c != 0);
    }
    ds_write32(slot, 0);
    ds_write32(ENVIRONMENT_FLAGS, slot + 4);
    reg[EAX] = slot + 4;
    reg[EDX] = 0;
    reg[EBX] = reg[ECX];
    CALL_OUT(RTL_MEMSET, 0x0043a0f0u);
  }
  case 0x0043a0f0:  // made-up resume point: return
    pop_segment(SEG_FS);
    pop_segment(SEG_ES);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fgetc: EAX stream; ESI = the stream ---------------------------------------
  case 0x0043a105:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[ESI] = reg[EAX];
    if ((flags_of(reg[ESI]) & F_READ) != 0) GOTO_ENTRY(0x0043a120u);
    reg[EAX] = 4;
    CALL_OUT(RTL_SET_ERRNO, 0x0043a116u);
  case 0x0043a116:  // made-up resume point: not open for reading
    set_flags_of(reg[ESI], flags_of(reg[ESI]) | F_ERROR);
    reg[EAX] = 0xFFFFFFFFu;
    GOTO_ENTRY(0x0043a184u);
  case 0x0043a120:  // made-up resume point: the first character
  case 0x0043a150: {  // made-up resume point: the character after a CR
    const uint32_t s = reg[ESI];
    const uint32_t resume = eip == 0x0043a120u ? 0x0043a138u : 0x0043a168u;
    const uint32_t left = ds_read32(s + S_COUNT) - 1;
    ds_write32(s + S_COUNT, left);
    if (static_cast<int32_t>(left) < 0) {
      reg[EAX] = s;
      CALL_ENTRY(RTL_FILL_AND_GET, resume);
    }
    const uint32_t p = ds_read32(s + S_NEXT);
    reg[EAX] = ds_read8(p);
    ds_write32(s + S_NEXT, p + 1);
    GOTO_ENTRY(resume);
  }
  case 0x0043a138:  // made-up resume point: text translation
    if (flags_of(reg[ESI]) & F_BINARY) GOTO_ENTRY(0x0043a184u);
    if (reg[EAX] == 0x0D) GOTO_ENTRY(0x0043a150u);
    [[fallthrough]];
  case 0x0043a168:  // made-up resume point: Ctrl-Z ends the text
    if (reg[EAX] == 0x1A) {
      set_flags_of(reg[ESI], flags_of(reg[ESI]) | F_END);
      reg[EAX] = 0xFFFFFFFFu;
    }
    [[fallthrough]];
  case 0x0043a184:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fill_and_get: EAX stream; EDX = the stream ------------------------------
  case 0x0043a18e:
    guest_push32(reg[EDX]);
    reg[EDX] = reg[EAX];
    CALL_ENTRY(RTL_FILL_BUFFER, 0x0043a19au);
  case 0x0043a19a: {  // made-up resume point: the first character
    const uint32_t s = reg[EDX];
    if (reg[EAX] == 0) {
      reg[EAX] = 0xFFFFFFFFu;
    } else {
      ds_write32(s + S_COUNT, ds_read32(s + S_COUNT) - 1);
      const uint32_t p = ds_read32(s + S_NEXT);
      reg[EAX] = ds_read8(p);
      ds_write32(s + S_NEXT, p + 1);
    }
    reg[EDX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_fill_buffer: EAX stream; ESI = the stream --------------------------------
  case 0x0043a1bd:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[ESI] = reg[EAX];
    if (ds_read32(reg[ESI] + S_BUFFER) != 0) GOTO_ENTRY(0x0043a1d0u);
    CALL_OUT(RTL_ALLOC_STREAM_BUFFER, 0x0043a1d0u);
  case 0x0043a1d0: {  // made-up resume point: a terminal flushes the terminals first
    const uint32_t f = flags_of(reg[ESI]);
    if ((f & F_TERMINAL) == 0 || (f & (F_LINE | F_NONE)) == 0) GOTO_ENTRY(0x0043a1e4u);
    reg[EAX] = F_TERMINAL;
    CALL_OUT(RTL_FLUSH_STREAMS, 0x0043a1e4u);
  }
  case 0x0043a1e4: {  // made-up resume point: read
    const uint32_t s = reg[ESI];
    ds_write32(s + S_NEXT, ds_read32(s + S_BUFFER));
    set_flags_of(s, flags_of(s) & ~F_REFILLED);
    const uint32_t f = flags_of(s);
    if ((f & (F_TERMINAL | F_NONE)) == (F_TERMINAL | F_NONE) && ds_read32(s + S_HANDLE) == 0) {
      ds_write32(s + S_COUNT, 0);
      CALL_OUT(RTL_GETCHE, 0x0043a210u);
    }
    reg[EAX] = ds_read32(s + S_HANDLE);
    reg[EDX] = ds_read32(s + S_NEXT);
    reg[EBX] = (f & F_NONE) ? 1 : ds_read32(s + S_SIZE);
    CALL_OUT(RTL_READ_RAW, 0x0043a230u);
  }
  case 0x0043a210:  // made-up resume point: one console character
    if (reg[EAX] != 0xFFFFFFFFu) {
      ds_write8(ds_read32(reg[ESI] + S_NEXT), reg[EAX]);
      ds_write32(reg[ESI] + S_COUNT, 1);
    }
    GOTO_ENTRY(0x0043a238u);
  case 0x0043a230:  // made-up resume point: the count read
    ds_write32(reg[ESI] + S_COUNT, reg[EAX]);
    [[fallthrough]];
  case 0x0043a238: {  // made-up resume point: end of file, error or the count
    const uint32_t s = reg[ESI];
    const int32_t count = static_cast<int32_t>(ds_read32(s + S_COUNT));
    if (count > 0) {
      reg[EAX] = static_cast<uint32_t>(count);
    } else if (count == 0) {
      set_flags_of(s, flags_of(s) | F_END);
      reg[EAX] = 0;
    } else {
      ds_write32(s + S_COUNT, 0);
      set_flags_of(s, flags_of(s) | F_ERROR);
      reg[EAX] = 0;
    }
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_tell: EAX handle ----------------------------------------------------------
  case 0x0043a269:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EDX] = 0;
    reg[EBX] = 1;
    CALL_OUT(RTL_LSEEK, 0x0043a274u);
  case 0x0043a274:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_write_raw: EAX handle, EDX buffer, EBX count -------------------------------
  // ESI = handle, EDI = buffer, EBP = count, [ESP] = the count written.
  case 0x0043a27a:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESP] -= 4;
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    reg[EBP] = reg[EBX];
    // Handle, buffer and count wait on the stack across the mode query,
    // which keeps only EBX, ECX and EDX.
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    CALL_OUT(RTL_GET_HANDLE_MODE, 0x0043a290u);
  case 0x0043a290:  // made-up resume point: append handles write at the end
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    if (reg[EAX] & 0x80u) {
      set_low16(EAX, 0x4202);
      set_low16(EBX, reg[ESI]);
      set_low16(ECX, 0);
      set_low16(EDX, 0);
      guest_interrupt(0x21, 0x0043a29du);
      set_low16(EDX, guest_ror(guest_rcl(reg[EDX], 1, 2), 1, 2));
      const bool failed = (reg[EDX] & 0x8000u) != 0;
      reg[EDX] = ((reg[EDX] & 0xFFFFu) << 16) | (reg[EAX] & 0xFFFFu);
      if (failed) {
        reg[EAX] &= 0xFFFFu;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0043a2e0u);
      }
    }
    set_high8(EAX, 0x40);
    set_low16(EBX, reg[ESI]);
    reg[ECX] = reg[EBP];
    reg[EDX] = reg[EDI];
    guest_interrupt(0x21, 0x0043a2c7u);
    if (carry_into_eax()) {
      reg[EAX] &= 0xFFFFu;
      CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0043a2e0u);
    }
    if (reg[EAX] >= reg[EBP]) GOTO_ENTRY(0x0043a2e0u);
    stack_write32(0, reg[EAX]);
    reg[EAX] = 12;
    CALL_OUT(RTL_SET_ERRNO, 0x0043a2d8u);
  case 0x0043a2d8:  // made-up resume point: the short count
    reg[EAX] = stack_read32(0);
    [[fallthrough]];
  case 0x0043a2e0:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fflush: EAX stream, or 0 for all ---------------------------------------------
  case 0x0043a2ee:
    if (reg[EAX] != 0) return RTL_FLUSH_STREAM;
    CALL_OUT(RTL_FLUSHALL, 0x0043a2f8u);
  case 0x0043a2f8:  // made-up resume point: all streams give 0
    reg[EAX] = 0;
    GUEST_RET(0);

  // ---- rtl_delete_file: EAX file name -------------------------------------------------
  case 0x0043a2fe:
    guest_push32(reg[EDX]);
    reg[EDX] = reg[EAX];
    set_high8(EAX, 0x41);
    guest_interrupt(0x21, 0x0043a303u);
    if (carry_set()) {
      reg[EAX] &= 0xFFFFu;
      CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0043a318u);
    }
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0043a318:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_utoa / rtl_ultoa: EAX value, EDX buffer, EBX radix ---------------------------
  case 0x0043a344:
    unsigned_to_text(DIGITS_FIRST, 0x0043a35cu);
    GUEST_RET(0);
  case 0x0043a3e0:
    unsigned_to_text(DIGITS_SECOND, 0x0043a3f8u);
    GUEST_RET(0);

  // ---- rtl_itoa: EAX value, EDX buffer, EBX radix -------------------------------------
  case 0x0043a38e:
    signed_to_text_start();
    CALL_ENTRY(RTL_UTOA, 0x0043a3a2u);
  case 0x0043a3a2:  // made-up resume point: the buffer
    reg[EAX] = reg[ECX];
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fixed_fatal_error -------------------------------------------------------------
  case 0x0043a3a9:
    guest_push32(reg[EDX]);
    reg[EAX] = FIXED_FATAL_TEXT;
    reg[EDX] = 1;
    CALL_ENTRY(RTL_FATAL_ERROR, 0x0043a3aau);
  case 0x0043a3aa:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

    // The two copies of the digit table "0123456789abcdefghijklmnopqrstuvwxyz"
    // decoded as instructions: the letters r-z are conditional jumps
    // (72h JB, 74h JE, 76h JBE, 78h JS, 7Ah JP) whose offsets are the next
    // letters. Nothing reaches them from the library's own code.
    case 0x0043a33a:
      if (materialize_eflags() & FLAG_CF) GOTO_ENTRY(0x0043a3afu);
      [[fallthrough]];
    case 0x0043a33c:
      if (materialize_eflags() & FLAG_ZF) GOTO_ENTRY(0x0043a3b3u);
      [[fallthrough]];
    case 0x0043a33e:
      if (materialize_eflags() & (FLAG_CF | FLAG_ZF)) GOTO_ENTRY(0x0043a3b7u);
      [[fallthrough]];
    case 0x0043a340:
      if (materialize_eflags() & FLAG_SF) GOTO_ENTRY(0x0043a3bbu);
      [[fallthrough]];
    case 0x0043a342:
      GOTO_ENTRY(0x0043a344u);  // JP with offset 0
    // Targets inside rtl_fixed_fatal_error's bytes.
    case 0x0043a3ab:
    case 0x0043a3af:
    case 0x0043a3b3:
    case 0x0043a3b7:
      guest_trap(eip, "undecodable");
    case 0x0043a3d6:
      if (materialize_eflags() & FLAG_CF) return 0x0043a44bu;
      [[fallthrough]];
    case 0x0043a3d8:
      if (materialize_eflags() & FLAG_ZF) return 0x0043a44fu;
      [[fallthrough]];
    case 0x0043a3da:
      if (materialize_eflags() & (FLAG_CF | FLAG_ZF)) return 0x0043a453u;
      [[fallthrough]];
    case 0x0043a3dc:
      if (materialize_eflags() & FLAG_SF) return 0x0043a457u;
      [[fallthrough]];
    case 0x0043a3de:
      GOTO_ENTRY(0x0043a3e0u);  // JP with offset 0
TRANSLATED_UNIT_END
