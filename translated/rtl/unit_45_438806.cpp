// Unit 45: guest 00438806h-00439707h (run-time library).
//
// Holds the stream routines between the mixer and the formatted output: the
// per-character output into a text, the start-up set-up of the open-stream
// list, the close of all streams at exit, the character output into a
// stream's buffer and the choice of a stream's buffer; then the formatted
// output engine's directive loop, its specification parser and the start of
// the flag parser (continued in unit 46).
// Does not hold yet: the end of the mixing loop of mode 3Ah, the mixing
// loops of modes 3Bh-6Fh and the mixer's sample, copy, clear and lock
// routines. Leaders that no caller outside this unit reaches carry made-up
// addresses inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// Streams: the static records, the two lists, the StreamFile fields and flags.
constexpr uint32_t STATIC_STREAMS_FIRST = 0x0054449Cu;
constexpr uint32_t STANDARD_STREAMS_END = 0x0054451Eu;
constexpr uint32_t STREAM_RECORD_SIZE = 26;
constexpr uint32_t STREAM2_FLAGS_HIGH = 0x005444DDu;
constexpr uint32_t OPEN_STREAMS = 0x0055ACF4u;
constexpr uint32_t RELEASED_STREAMS = 0x0055A8A0u;
constexpr uint32_t LINK_FAILURE_TEXT = 0x00523FE8u;
constexpr uint32_t S_NEXT = 0x00, S_COUNT = 0x04, S_BUFFER = 0x08, S_FLAGS = 0x0C, S_SIZE = 0x14,
                   S_OWN_BYTE = 0x18;
constexpr uint32_t F_WRITE = 0x0002, F_OWN_BUFFER = 0x0008, F_ERROR = 0x0020, F_BINARY = 0x0040,
                   F_FULL = 0x0100, F_LINE = 0x0200, F_NONE = 0x0400, F_TEMPORARY = 0x0800,
                   F_PENDING = 0x1000, F_FROM_HEAP = 0x4000;

// FormatSpec fields.
constexpr uint32_t FS_DEST = 0, FS_WIDTH = 4, FS_PRECISION = 8, FS_ZEROS = 12, FS_COUNT = 16, FS_FLAGS = 20,
                   FS_CONVERSION = 21, FS_PAD = 22, FS_PREFIX = 23, FS_OUTPUT = 28, FS_EMPTY = 32;
constexpr uint32_t FL_LEFT = 0x08, FL_SHORT = 0x10, FL_LONG = 0x20, FL_NEAR = 0x40, FL_FAR = 0x80;
// The engine's frame: the conversion buffer, then the FormatSpec.
constexpr uint32_t FRAME_SIZE = 292;
constexpr uint32_t FRAME_SPEC = 256;

// Routines of other units.
constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_CLOSE_STREAM = 0x0042EF9Eu;
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_PURGE_RELEASED_STREAMS = 0x00436134u;
constexpr uint32_t RTL_STREAM_CHECK_TTY = 0x00436290u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_PARSE_FORMAT_FLAGS_REST = 0x00439707u;
constexpr uint32_t RTL_FORMAT_CONVERT = 0x004398F6u;
constexpr uint32_t RTL_FATAL_ERROR = 0x0043A014u;

inline uint32_t flags_of(uint32_t s) { return ds_read32(s + S_FLAGS); }
inline void set_flags_of(uint32_t s, uint32_t value) { ds_write32(s + S_FLAGS, value); }

// The engine's FormatSpec, addressed through EBP.
inline uint32_t spec() { return reg[EBP] + FRAME_SPEC; }
inline uint32_t spec_read32(uint32_t field) { return ss_read32(spec() + field); }
inline void spec_write32(uint32_t field, uint32_t value) { ss_write32(spec() + field, value); }
inline uint8_t spec_read8(uint32_t field) { return mem_read8(linear(SEG_SS, spec() + field)); }
inline void spec_write8(uint32_t field, uint32_t value) { mem_write8(linear(SEG_SS, spec() + field), static_cast<uint8_t>(value)); }

// Takes the next 4-byte argument: ESI holds the address of the argument pointer.
inline uint32_t next_argument(uint32_t pointer_address) {
  const uint32_t p = ds_read32(pointer_address);
  ds_write32(pointer_address, p + 4);
  return ds_read32(p);
}

// Decrements a FormatSpec count; true while it stays at 0 or above.
inline bool count_down(uint32_t field) {
  const uint32_t v = spec_read32(field) - 1;
  spec_write32(field, v);
  return static_cast<int32_t>(v) >= 0;
}

}  // namespace

TRANSLATED_UNIT(chunk_438806, 0x00438806u, 0x00439707u)
  // ---- rtl_string_put_char: EAX FormatSpec, DL character ----------------------------
  case 0x00438fdb: {
    const uint32_t p = ds_read32(reg[EAX] + FS_DEST);
    ds_write32(reg[EAX] + FS_DEST, p + 1);
    ds_write8(p, reg[EDX]);
    reg[EDX] = p;
    ds_write32(reg[EAX] + FS_COUNT, ds_read32(reg[EAX] + FS_COUNT) + 1);
    GUEST_RET(0);
  }

  // ---- rtl_init_streams: the preset static streams into the open list ----------------
  // EBX = the static record.
  case 0x0043901e:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    ds_write8(STREAM2_FLAGS_HIGH, (ds_read8(STREAM2_FLAGS_HIGH) & 0xF8u) | 0x04u);
    reg[EBX] = STATIC_STREAMS_FIRST;
    [[fallthrough]];
  case 0x00439030:  // made-up resume point: next static record
    if (flags_of(reg[EBX]) == 0) GOTO_ENTRY(0x00439084u);
    reg[EAX] = 8;
    CALL_OUT(RTL_MALLOC, 0x0043903cu);
  case 0x0043903c:  // made-up resume point: after the first allocation
    if (reg[EAX] != 0) GOTO_ENTRY(0x00439066u);
    reg[EAX] = 8;
    CALL_OUT(RTL_MALLOC, 0x00439048u);
  case 0x00439048:  // made-up resume point: after the second allocation
    if (reg[EAX] != 0) GOTO_ENTRY(0x00439066u);
    reg[EAX] = LINK_FAILURE_TEXT;
    reg[EDX] = 1;
    CALL_OUT(RTL_FATAL_ERROR, 0x0043905au);
  case 0x0043905a:  // made-up resume point: the fatal error came back; no link
    GOTO_ENTRY(0x00439084u);
  case 0x00439066:  // made-up resume point: link the record in front
    ds_write32(reg[EAX] + 4, reg[EBX]);
    ds_write32(reg[EAX], ds_read32(OPEN_STREAMS));
    ds_write32(OPEN_STREAMS, reg[EAX]);
    reg[EBX] += STREAM_RECORD_SIZE;
    GOTO_ENTRY(0x00439030u);
  case 0x00439084:  // made-up resume point: the released list starts empty
    ds_write32(RELEASED_STREAMS, 0);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_close_streams_at_exit -------------------------------------------------------
  case 0x00439095:
    reg[EAX] = 0;
    CALL_ENTRY(0x004390a6u, 0x004390a0u);
  case 0x004390a0:  // made-up resume point: on into the release of the released records
    return RTL_PURGE_RELEASED_STREAMS;

  // ---- rtl_close_all_streams: EAX = static records to leave open ---------------------
  // ECX = the first static record that may be closed, ESI = count, EDX = link.
  case 0x004390a6:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[ECX] = STATIC_STREAMS_FIRST + reg[EAX] * STREAM_RECORD_SIZE;
    reg[ESI] = 0;
    reg[EDX] = ds_read32(OPEN_STREAMS);
    [[fallthrough]];
  case 0x004390b8: {  // made-up resume point: next link
    if (reg[EDX] == 0) GOTO_ENTRY(0x004390f2u);
    reg[EBX] = ds_read32(reg[EDX] + 4);
    reg[EDX] = ds_read32(reg[EDX]);
    uint32_t close = 1;
    if ((flags_of(reg[EBX]) & (F_FROM_HEAP | F_TEMPORARY)) == 0) {
      if (reg[EBX] < reg[ECX]) GOTO_ENTRY(0x004390b8u);
      close = reg[EBX] < STANDARD_STREAMS_END ? 0 : 1;
    }
    guest_push32(reg[EDX]);
    reg[EAX] = reg[EBX];
    reg[EDX] = close;
    CALL_OUT(RTL_CLOSE_STREAM, 0x004390e6u);
  }
  case 0x004390e6:  // made-up resume point: after the close
    reg[EDX] = guest_pop32();
    reg[ESI] += 1;
    GOTO_ENTRY(0x004390b8u);
  case 0x004390f2:  // made-up resume point: return the count
    reg[EAX] = reg[ESI];
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_stream_put_char: EAX character, EDX stream --------------------------------
  // EBX = the character, ECX = the flush mask.
  case 0x004390fe:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[EBX] = reg[EAX];
    if ((flags_of(reg[EDX]) & F_WRITE) == 0) {
      reg[EAX] = 4;
      CALL_OUT(RTL_SET_ERRNO, 0x00439112u);
    }
    if (ds_read32(reg[EDX] + S_BUFFER) != 0) GOTO_ENTRY(0x0043911cu);
    reg[EAX] = reg[EDX];
    CALL_OUT(0x004391A2u, 0x0043911cu);
  case 0x00439112:  // made-up resume point: not open for writing
    set_flags_of(reg[EDX], flags_of(reg[EDX]) | F_ERROR);
    reg[EAX] = 0xFFFFFFFFu;
    GOTO_ENTRY(0x0043919au);
  case 0x0043911c: {  // made-up resume point: the buffer is there
    const uint32_t s = reg[EDX];
    reg[ECX] = F_NONE;
    if (reg[EBX] != 0x0A) GOTO_ENTRY(0x00439158u);
    reg[ECX] = F_NONE | F_LINE;
    if (flags_of(s) & F_BINARY) GOTO_ENTRY(0x00439158u);
    set_flags_of(s, flags_of(s) | F_PENDING);
    const uint32_t p = ds_read32(s + S_NEXT);
    ds_write8(p, 0x0D);
    ds_write32(s + S_NEXT, p + 1);
    ds_write32(s + S_COUNT, ds_read32(s + S_COUNT) + 1);
    if (ds_read32(s + S_COUNT) != ds_read32(s + S_SIZE)) GOTO_ENTRY(0x00439158u);
    reg[EAX] = s;
    CALL_OUT(RTL_FLUSH_STREAM, 0x0043914eu);
  }
  case 0x0043914e:  // made-up resume point: after the flush for the CR
    if (reg[EAX] != 0) {
      reg[EAX] = 0xFFFFFFFFu;
      GOTO_ENTRY(0x0043919au);
    }
    [[fallthrough]];
  case 0x00439158: {  // made-up resume point: the character itself
    const uint32_t s = reg[EDX];
    set_flags_of(s, flags_of(s) | F_PENDING);
    const uint32_t p = ds_read32(s + S_NEXT);
    ds_write8(p, reg[EBX]);
    ds_write32(s + S_NEXT, p + 1);
    ds_write32(s + S_COUNT, ds_read32(s + S_COUNT) + 1);
    if ((flags_of(s) & reg[ECX]) == 0 && ds_read32(s + S_COUNT) != ds_read32(s + S_SIZE)) GOTO_ENTRY(0x00439192u);
    reg[EAX] = s;
    CALL_OUT(RTL_FLUSH_STREAM, 0x00439188u);
  }
  case 0x00439188:  // made-up resume point: after the flush
    if (reg[EAX] != 0) {
      reg[EAX] = 0xFFFFFFFFu;
      GOTO_ENTRY(0x0043919au);
    }
    [[fallthrough]];
  case 0x00439192:  // made-up resume point: the character zero-extended
    reg[EAX] = reg[EBX] & 0xFFu;
    [[fallthrough]];
  case 0x0043919a:  // made-up resume point: return
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_alloc_stream_buffer: EAX stream; EBX = the stream ------------------------
  case 0x004391a2:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    CALL_OUT(RTL_STREAM_CHECK_TTY, 0x004391acu);
  case 0x004391ac: {  // made-up resume point: the size
    const uint32_t s = reg[EBX];
    if (ds_read32(s + S_SIZE) == 0) {
      const uint32_t f = flags_of(s);
      ds_write32(s + S_SIZE, (f & F_LINE) ? 134u : (f & F_NONE) ? 1u : 4096u);
    }
    reg[EAX] = ds_read32(s + S_SIZE);
    CALL_OUT(RTL_MALLOC, 0x004391d4u);
  }
  case 0x004391d4: {  // made-up resume point: the buffer, or the record's own byte
    const uint32_t s = reg[EBX];
    if (reg[EAX] != 0) {
      ds_write32(s + S_BUFFER, reg[EAX]);
      set_flags_of(s, flags_of(s) | F_OWN_BUFFER);
    } else {
      ds_write32(s + S_SIZE, 1);
      set_flags_of(s, flags_of(s) & ~(F_FULL | F_LINE | F_NONE));
      ds_write32(s + S_BUFFER, s + S_OWN_BYTE);
      set_flags_of(s, flags_of(s) | F_NONE);
    }
    ds_write32(s + S_NEXT, ds_read32(s + S_BUFFER));
    ds_write32(s + S_COUNT, 0);
    reg[EAX] = ds_read32(s + S_BUFFER);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_format_engine: EAX destination, EDX format, EBX argument pointer's
  // address, ECX output routine. EBP = the frame, EDI = the format text, ESI = the
  // argument pointer's address; while a field is written, EBX walks the prefix
  // and then the text, whose selector is in ES.
  case 0x00439219:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(g_cpu.seg_sel[SEG_ES]);
    guest_push32(reg[EBP]);
    reg[ESP] -= FRAME_SIZE;
    reg[EBP] = reg[ESP];
    spec_write32(FS_OUTPUT, reg[ECX]);
    spec_write32(FS_DEST, reg[EAX]);
    spec_write8(FS_EMPTY, 0);
    spec_write8(FS_FLAGS, 0);
    spec_write32(FS_COUNT, 0);
    reg[EDI] = reg[EDX];
    reg[ESI] = reg[EBX];
    [[fallthrough]];
  case 0x00439240: {  // made-up resume point: the next format character
    const uint8_t c = ds_read8(reg[EDI]);
    if (c == 0) GOTO_ENTRY(0x00439590u);
    reg[EDI] += 1;
    if (c != '%') {
      reg[EAX] = spec();
      reg[EDX] = c;
      guest_push32(0x00439240u);
      GOTO_ENTRY(spec_read32(FS_OUTPUT));
    }
    reg[EAX] = reg[EDI];
    reg[EBX] = spec();
    reg[EDX] = reg[ESI];
    CALL_ENTRY(0x004395b8u, 0x00439270u);
  }
  case 0x00439270: {  // made-up resume point: the conversion character
    const uint8_t conversion = ds_read8(reg[EAX]);
    spec_write8(FS_CONVERSION, conversion);
    if (conversion == 0) GOTO_ENTRY(0x00439590u);
    reg[EDI] = reg[EAX] + 1;
    if (conversion == 'n') {
      const uint32_t flags = spec_read8(FS_FLAGS);
      const uint32_t count = spec_read32(FS_COUNT);
      uint32_t target;
      if (flags & FL_FAR) {
        const uint32_t p = ds_read32(reg[ESI]);
        ds_write32(reg[ESI], p + 8);
        target = ds_read32(p);
        load_segment(SEG_ES, ds_read16(p + 4));
        target = linear(SEG_ES, target);
      } else {
        target = linear(SEG_DS, next_argument(reg[ESI]));
      }
      if (flags & FL_SHORT) mem_write16(target, static_cast<uint16_t>(count));
      else mem_write32(target, count);
      GOTO_ENTRY(0x00439240u);
    }
    reg[EAX] = reg[EBP];
    reg[EBX] = spec();
    reg[EDX] = reg[ESI];
    reg[ECX] = spec() + FS_EMPTY;
    CALL_OUT(RTL_FORMAT_CONVERT, 0x004392c0u);
  }
  case 0x004392c0:  // made-up resume point: the text in EDX:EAX
    load_segment(SEG_ES, static_cast<uint16_t>(reg[EDX]));
    guest_push32(reg[EAX]);
    reg[EBX] = spec() + FS_PREFIX;
    if ((spec_read8(FS_FLAGS) & FL_LEFT) != 0 || spec_read8(FS_PAD) != ' ') GOTO_ENTRY(0x00439300u);
    [[fallthrough]];
  case 0x004392e0:  // made-up resume point: leading blanks
    if (!count_down(FS_WIDTH)) GOTO_ENTRY(0x00439300u);
    reg[EAX] = spec();
    reg[EDX] = ' ';
    guest_push32(0x004392e0u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  case 0x00439300: {  // made-up resume point: the prefix characters
    const uint8_t c = mem_read8(linear(SEG_SS, reg[EBX]));
    if (c == 0) GOTO_ENTRY(0x00439340u);
    reg[EBX] += 1;
    reg[EAX] = spec();
    reg[EDX] = c;
    guest_push32(0x00439300u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  }
  case 0x00439340:  // made-up resume point: the inserted zeros
    if (!count_down(FS_ZEROS)) GOTO_ENTRY(0x00439380u);
    reg[EAX] = spec();
    reg[EDX] = '0';
    guest_push32(0x00439340u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  case 0x00439380:  // made-up resume point: padding that is not a blank
    if ((spec_read8(FS_FLAGS) & FL_LEFT) != 0 || spec_read8(FS_PAD) == ' ') GOTO_ENTRY(0x004393e0u);
    [[fallthrough]];
  case 0x004393a0:  // made-up resume point: one pad character
    if (!count_down(FS_WIDTH)) GOTO_ENTRY(0x004393e0u);
    reg[EAX] = spec();
    reg[EDX] = spec_read8(FS_PAD);
    guest_push32(0x004393a0u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  case 0x004393e0:  // made-up resume point: the text
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x00439400: {  // made-up resume point: one text character
    if (!count_down(FS_PRECISION)) GOTO_ENTRY(0x00439480u);
    const uint8_t conversion = spec_read8(FS_CONVERSION);
    const bool wide = (conversion == 's' || conversion == 'S') && (spec_read8(FS_FLAGS) & FL_LONG) != 0;
    reg[EDX] = mem_read8(linear(SEG_ES, reg[EBX]));
    reg[EBX] += wide ? 2 : 1;
    reg[EAX] = spec();
    guest_push32(0x00439400u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  }
  case 0x00439480:  // made-up resume point: trailing blanks
    if ((spec_read8(FS_FLAGS) & FL_LEFT) == 0) GOTO_ENTRY(0x00439240u);
    [[fallthrough]];
  case 0x004394a0:  // made-up resume point: one trailing blank
    if (!count_down(FS_WIDTH)) GOTO_ENTRY(0x00439240u);
    reg[EAX] = spec();
    reg[EDX] = ' ';
    guest_push32(0x004394a0u);
    GOTO_ENTRY(spec_read32(FS_OUTPUT));
  case 0x00439590:  // made-up resume point: the end of the format
    reg[EAX] = spec_read32(FS_COUNT);
    reg[ESP] = reg[EBP] + FRAME_SIZE;
    reg[EBP] = guest_pop32();
    load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_parse_format_spec: EAX text, EBX FormatSpec, EDX argument pointer ------
  case 0x004395b8:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EDX];
    ds_write8(reg[EBX] + FS_PREFIX, 0);
    ds_write8(reg[EBX] + FS_PAD, ' ');
    reg[EDX] = reg[EBX];
    CALL_ENTRY(0x004396f6u, 0x004395d4u);
  case 0x004395d4: {  // made-up resume point: width, precision, size letter
    const uint32_t s = reg[EBX];
    uint32_t p = reg[EAX];
    uint32_t width = 0;
    if (ds_read8(p) >= '0' && ds_read8(p) <= '9') {
      while (ds_read8(p) >= '0' && ds_read8(p) <= '9') width = width * 10 + (ds_read8(p++) - '0');
    } else if (ds_read8(p) == '*') {
      width = next_argument(reg[ESI]);
      p += 1;
      if (static_cast<int32_t>(width) < 0) {
        ds_write8(s + FS_FLAGS, ds_read8(s + FS_FLAGS) | FL_LEFT);
        width = 0u - width;
      }
    }
    ds_write32(s + FS_WIDTH, width);
    ds_write32(s + FS_PRECISION, 0xFFFFFFFFu);
    if (ds_read8(p) == '.') {
      p += 1;
      uint32_t precision = 0;
      if (ds_read8(p) == '*') {
        precision = next_argument(reg[ESI]);
        if (static_cast<int32_t>(precision) < 0) precision = 0xFFFFFFFFu;
        p += 1;
      } else {
        while (ds_read8(p) >= '0' && ds_read8(p) <= '9') precision = precision * 10 + (ds_read8(p++) - '0');
      }
      ds_write32(s + FS_PRECISION, precision);
    }
    uint32_t size_flag = 0;
    switch (ds_read8(p)) {
      case 'F': size_flag = FL_FAR; break;
      case 'N': case 'L': size_flag = FL_NEAR; break;
      case 'h': size_flag = FL_SHORT; break;
      case 'l': case 'w': size_flag = FL_LONG; break;
      default: break;
    }
    if (size_flag != 0) {
      ds_write8(s + FS_FLAGS, ds_read8(s + FS_FLAGS) | size_flag);
      p += 1;
    }
    reg[EAX] = p;
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_parse_format_flags: EAX text, EDX FormatSpec; the character loop is in
  // unit 46 ----------------------------------------------------------------------------
  case 0x004396f6:
    ds_write8(reg[EDX] + FS_FLAGS, 0);
    return RTL_PARSE_FORMAT_FLAGS_REST;
TRANSLATED_UNIT_END
