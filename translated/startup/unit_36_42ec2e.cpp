// Unit 36: guest 0042EC2Eh-0042FBC0h (start-up code, DOS layer and sound library).
//
// Holds the run-time library's stream opening (its tail, rtl_fsopen and
// rtl_fopen), the console-device test, the buffer choice rtl_setbuf, the
// calendar time routines (rtl_time, local time and the date text), the
// string copy, the stream close with the temporary-file name, and the two
// tables of output routine addresses that the translation also decodes.
// Does not hold yet: the sound library's sample module lock, amplitude tables,
// driver service, output format selection and I/O parameters. Leaders that no
// caller outside this unit reaches carry made-up addresses inside their
// routine (marked at the label).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

constexpr uint32_t OPEN_STREAMS = 0x0055ACF4u;
constexpr uint32_t S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10, S_TEMP_NUMBER = 0x19;
constexpr uint32_t F_OWN_BUFFER = 0x0008, F_TEMPORARY = 0x0800, F_PENDING = 0x1000;

// Time: the static record and text, the letter columns, the zone variables.
constexpr uint32_t LOCALTIME_RECORD = 0x0055AA64u;
constexpr uint32_t ASCTIME_TEXT = 0x0055AA88u;
constexpr uint32_t WEEKDAY_LETTERS[3] = {0x00524078u, 0x0052407Fu, 0x00524086u};
constexpr uint32_t MONTH_LETTERS[3] = {0x00524054u, 0x00524060u, 0x0052406Cu};
constexpr uint32_t ZONE_OFFSET = 0x005454C4u;
constexpr uint32_t DAYLIGHT_SHIFT = 0x005454C8u;
constexpr uint32_t DAYS_1900_TO_1970 = 25567;
constexpr uint32_t TR_SECOND = 0, TR_MINUTE = 4, TR_HOUR = 8, TR_DAY = 12, TR_MONTH = 16, TR_YEAR = 20,
                   TR_WEEKDAY = 24;
constexpr uint32_t TIME_RECORD_SIZE = 36;

// rtl_close_stream_file's locals: the temporary name, the stream, the close
// flag, the result.
constexpr uint32_t CL_NAME = 0, CL_STREAM = 16, CL_CLOSE = 20, CL_RESULT = 24, CL_SIZE = 28;

// Routines of other units.
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_PARSE_OPEN_MODE = 0x0042EAB4u;
constexpr uint32_t RTL_OPEN_STREAM = 0x0042EB85u;
constexpr uint32_t RTL_CLOSE_HANDLE = 0x00435E6Cu;
constexpr uint32_t RTL_ALLOC_STREAM = 0x00436055u;
constexpr uint32_t RTL_FREE_STREAM = 0x004360FBu;
constexpr uint32_t RTL_SETVBUF = 0x004362C1u;
constexpr uint32_t RTL_READ_DOS_CLOCK = 0x00436328u;
constexpr uint32_t RTL_MKTIME = 0x004363EBu;
constexpr uint32_t RTL_TZSET = 0x004365ABu;
constexpr uint32_t RTL_SECONDS_TO_TIME = 0x0043690Fu;
constexpr uint32_t RTL_IS_DAYLIGHT_TIME = 0x00436BA3u;
constexpr uint32_t RTL_GETPID = 0x00436E96u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_FTELL = 0x00436F75u;
constexpr uint32_t RTL_REMOVE = 0x00436FB7u;
constexpr uint32_t RTL_FREE = 0x0042CFCFu;

// Routines of this unit called from several places.
constexpr uint32_t RTL_FSOPEN = 0x0042EC49u;
constexpr uint32_t RTL_LOCALTIME_INTO = 0x0042EDA9u;
constexpr uint32_t RTL_PUT_TWO_DIGITS = 0x0042EE07u;
constexpr uint32_t RTL_FORMAT_ASCTIME = 0x0042EE3Au;
constexpr uint32_t RTL_CLOSE_STREAM = 0x0042EF9Eu;
constexpr uint32_t RTL_HEX_DIGIT = 0x0042EFB3u;
constexpr uint32_t RTL_TEMP_FILE_NAME = 0x0042EFBFu;
constexpr uint32_t RTL_CLOSE_STREAM_FILE = 0x0042F024u;

inline uint32_t local(uint32_t offset) { return stack_read32(offset); }
inline void set_local(uint32_t offset, uint32_t value) { stack_write32(offset, value); }

// rtl_format_asctime's steps after each rtl_put_two_digits: the value and the
// position of the next number (ESI = record, EDI = buffer).
inline void put_number(uint32_t value, uint32_t position) {
  reg[EAX] = value;
  reg[EBX] = reg[EDI];
  reg[EDX] = position;
}

}  // namespace

TRANSLATED_UNIT(chunk_42ec2e, 0x0042EC2Eu, 0x0042FBC0u)
  // ---- the tail of rtl_open_stream: return the stream, drop the stack argument ---
  case 0x0042ec2e:
    reg[EAX] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(4);

  // ---- rtl_fsopen: EAX name, EDX mode text, EBX share mode ------------------------
  // EDI = the name, ESI = the mode text; the share mode and the flags on the stack.
  case 0x0042ec49:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[EDI] = reg[EAX];
    reg[ESI] = reg[EDX];
    guest_push32(reg[EBX]);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_PARSE_OPEN_MODE, 0x0042ec5cu);
  case 0x0042ec5c:  // made-up resume point: the flags; a stream record
    if (reg[EAX] == 0) {
      reg[ESP] += 4;
      GOTO_ENTRY(0x0042ec7cu);
    }
    guest_push32(reg[EAX]);
    reg[EAX] = 0;
    CALL_OUT(RTL_ALLOC_STREAM, 0x0042ec68u);
  case 0x0042ec68:  // made-up resume point: open it
    reg[EBX] = guest_pop32();
    reg[ECX] = guest_pop32();
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042ec7cu);
    guest_push32(reg[EAX]);
    reg[EAX] = reg[EDI];
    reg[EDX] = ds_read8(reg[ESI]);
    CALL_OUT(RTL_OPEN_STREAM, 0x0042ec7cu);
  case 0x0042ec7c:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fopen: EAX name, EDX mode text; share mode 0 ---------------------------
  case 0x0042ec82:
    guest_push32(reg[EBX]);
    reg[EBX] = 0;
    CALL_ENTRY(RTL_FSOPEN, 0x0042ec8au);
  case 0x0042ec8a:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_isatty: EAX handle; bit 7 of the device information --------------------
  case 0x0042ed36:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    set_low16(EAX, 0x4400);
    guest_interrupt(0x21, 0x0042ed44u);
    reg[EAX] = (reg[EDX] >> 7) & 1u;
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_setbuf: EAX stream, EDX buffer or 0 -------------------------------------
  case 0x0042ed5d:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[EBX] = reg[EDX] != 0 ? 0x100u : 0x400u;
    reg[ECX] = 4096;
    CALL_OUT(RTL_SETVBUF, 0x0042ed72u);
  case 0x0042ed72:  // made-up resume point: return
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_time: EAX address for the result or 0; EBX keeps it -------------------
  case 0x0042ed7a:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    reg[ESP] -= TIME_RECORD_SIZE;
    reg[EAX] = reg[ESP];
    CALL_OUT(RTL_READ_DOS_CLOCK, 0x0042ed8cu);
  case 0x0042ed8c:  // made-up resume point: round to the nearest second
    if (static_cast<int32_t>(reg[EAX]) > 499) set_local(TR_SECOND, local(TR_SECOND) + 1);
    reg[EAX] = reg[ESP];
    CALL_OUT(RTL_MKTIME, 0x0042ed9au);
  case 0x0042ed9a:  // made-up resume point: store and return
    if (reg[EBX] != 0) ds_write32(reg[EBX], reg[EAX]);
    reg[ESP] += TIME_RECORD_SIZE;
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_localtime_into: EAX address of the seconds, EDX record -----------------
  // ESI = the seconds' address, EDI = the record.
  case 0x0042eda9:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    CALL_OUT(RTL_TZSET, 0x0042edb4u);
  case 0x0042edb4:  // made-up resume point: universal time minus the zone offset
    reg[EAX] = DAYS_1900_TO_1970;
    reg[EDX] = ds_read32(reg[ESI]);
    reg[EBX] = ds_read32(ZONE_OFFSET);
    reg[ECX] = reg[EDI];
    CALL_OUT(RTL_SECONDS_TO_TIME, 0x0042edc8u);
  case 0x0042edc8:  // made-up resume point: daylight saving?
    reg[EAX] = reg[EDI];
    CALL_OUT(RTL_IS_DAYLIGHT_TIME, 0x0042edd0u);
  case 0x0042edd0:  // made-up resume point: again with the daylight shift
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042ede8u);
    reg[EAX] = DAYS_1900_TO_1970;
    reg[EDX] = ds_read32(reg[ESI]);
    reg[EBX] = ds_read32(ZONE_OFFSET) - ds_read32(DAYLIGHT_SHIFT);
    reg[ECX] = reg[EDI];
    CALL_OUT(RTL_SECONDS_TO_TIME, 0x0042ede8u);
  case 0x0042ede8:  // made-up resume point: return the record
    reg[EAX] = reg[EDI];
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_localtime: EAX address of the seconds -----------------------------------
  case 0x0042edfa:
    guest_push32(reg[EDX]);
    reg[EDX] = LOCALTIME_RECORD;
    CALL_ENTRY(RTL_LOCALTIME_INTO, 0x0042ee04u);
  case 0x0042ee04:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_put_two_digits: EAX value, EBX buffer, EDX position ---------------------
  case 0x0042ee07: {
    const uint32_t buffer = reg[EBX];
    const uint32_t position = reg[EDX];
    guest_push32(reg[ECX]);
    reg[ECX] = 10;
    reg[EDX] = static_cast<int32_t>(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0;  // CDQ
    guest_idiv(reg[ECX], 4, 0x0042ee1au);
    ds_write8(buffer + position, '0' + reg[EAX]);
    ds_write8(buffer + position + 1, '0' + reg[EDX]);
    reg[ECX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_format_asctime: EAX record, EDX 26-byte buffer ---------------------------
  // ESI = the record, EDI = the buffer.
  case 0x0042ee3a: {
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    const uint32_t weekday = ds_read32(reg[ESI] + TR_WEEKDAY);
    const uint32_t month = ds_read32(reg[ESI] + TR_MONTH);
    for (uint32_t i = 0; i < 3; ++i) {
      ds_write8(reg[EDI] + i, ds_read8(WEEKDAY_LETTERS[i] + weekday));
      ds_write8(reg[EDI] + 4 + i, ds_read8(MONTH_LETTERS[i] + month));
    }
    ds_write8(reg[EDI] + 3, ' ');
    ds_write8(reg[EDI] + 7, ' ');
    put_number(ds_read32(reg[ESI] + TR_DAY), 8);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042ee80u);
  }
  case 0x0042ee80:  // made-up resume point: a leading zero of the day is a blank
    if (ds_read8(reg[EDI] + 8) == '0') ds_write8(reg[EDI] + 8, ' ');
    ds_write8(reg[EDI] + 10, ' ');
    put_number(ds_read32(reg[ESI] + TR_HOUR), 11);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042ee9cu);
  case 0x0042ee9c:  // made-up resume point: the minute
    ds_write8(reg[EDI] + 13, ':');
    put_number(ds_read32(reg[ESI] + TR_MINUTE), 14);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042eeb4u);
  case 0x0042eeb4:  // made-up resume point: the second
    ds_write8(reg[EDI] + 16, ':');
    put_number(ds_read32(reg[ESI] + TR_SECOND), 17);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042eeccu);
  case 0x0042eecc: {  // made-up resume point: the century
    ds_write8(reg[EDI] + 19, ' ');
    reg[EAX] = ds_read32(reg[ESI] + TR_YEAR);
    reg[EDX] = static_cast<int32_t>(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0;
    guest_idiv(100, 4, 0x0042eee0u);
    put_number(reg[EAX] + 19, 20);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042eef8u);
  }
  case 0x0042eef8:  // made-up resume point: the year in the century
    reg[EAX] = ds_read32(reg[ESI] + TR_YEAR);
    reg[EDX] = static_cast<int32_t>(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0;
    guest_idiv(100, 4, 0x0042ef06u);
    put_number(reg[EDX], 22);
    CALL_ENTRY(RTL_PUT_TWO_DIGITS, 0x0042ef20u);
  case 0x0042ef20:  // made-up resume point: newline, zero, return
    ds_write8(reg[EDI] + 24, 0x0A);
    ds_write8(reg[EDI] + 25, 0);
    reg[EAX] = reg[EDI];
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_asctime: EAX record -----------------------------------------------------
  case 0x0042ef45:
    guest_push32(reg[EDX]);
    reg[EDX] = ASCTIME_TEXT;
    CALL_ENTRY(RTL_FORMAT_ASCTIME, 0x0042ef4eu);
  case 0x0042ef4e:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_strcpy: EAX destination, EDX source; two bytes per pass --------------------
  case 0x0042ef52: {
    guest_push32(reg[EAX]);
    for (;;) {
      uint8_t c = ds_read8(reg[EDX]);
      ds_write8(reg[EAX], c);
      if (c == 0) break;
      c = ds_read8(reg[EDX] + 1);
      ds_write8(reg[EAX] + 1, c);
      if (c == 0) break;
      reg[EDX] += 2;
      reg[EAX] += 2;
    }
    reg[EAX] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_fclose: EAX stream; only a listed stream is closed --------------------------
  case 0x0042ef71: {
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    for (reg[EBX] = ds_read32(OPEN_STREAMS); reg[EBX] != 0; reg[EBX] = ds_read32(reg[EBX])) {
      if (ds_read32(reg[EBX] + 4) == reg[EAX]) {
        reg[EDX] = 1;
        CALL_ENTRY(RTL_CLOSE_STREAM, 0x0042ef98u);
      }
    }
    reg[EAX] = 0xFFFFFFFFu;
    [[fallthrough]];
  }
  case 0x0042ef98:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_close_stream: EAX stream, EDX close flag; EBX = the stream -------------------
  case 0x0042ef9e:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    CALL_ENTRY(RTL_CLOSE_STREAM_FILE, 0x0042efa8u);
  case 0x0042efa8:  // made-up resume point: release the record in every case
    reg[EDX] = guest_pop32();
    guest_push32(reg[EAX]);
    reg[EAX] = reg[EBX];
    CALL_OUT(RTL_FREE_STREAM, 0x0042efb0u);
  case 0x0042efb0:  // made-up resume point: return the close's result
    reg[EAX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_hex_digit: AL 0..15 -----------------------------------------------------------
  case 0x0042efb3: {
    uint32_t digit = (reg[EAX] + '0') & 0xFFu;
    if (digit > '9') digit += 39;
    set_low8(EAX, digit);
    GUEST_RET(0);
  }

  // ---- rtl_temp_file_name: EAX buffer, EDX number --------------------------------------
  // ESI = the buffer, EDI = the number, ECX = the process id, EBX = the position.
  case 0x0042efbf:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    CALL_OUT(RTL_GETPID, 0x0042efccu);
  case 0x0042efcc:  // made-up resume point: 't' and the process id
    ds_write8(reg[ESI], 't');
    reg[ECX] = reg[EAX];
    reg[EBX] = 4;
    [[fallthrough]];
  case 0x0042efd4:  // made-up resume point: one digit of the process id
    if (reg[EBX] == 0) GOTO_ENTRY(0x0042eff0u);
    reg[EAX] = reg[ECX] & 0x0Fu;
    CALL_ENTRY(RTL_HEX_DIGIT, 0x0042efe0u);
  case 0x0042efe0:  // made-up resume point: store it
    ds_write8(reg[ESI] + reg[EBX], reg[EAX]);
    reg[ECX] >>= 4;
    reg[EBX] -= 1;
    GOTO_ENTRY(0x0042efd4u);
  case 0x0042eff0:  // made-up resume point: '_' and the number's high digit
    ds_write8(reg[ESI] + 5, '_');
    reg[EAX] = (reg[EDI] >> 4) & 0x0Fu;
    CALL_ENTRY(RTL_HEX_DIGIT, 0x0042f000u);
  case 0x0042f000:  // made-up resume point: its low digit
    ds_write8(reg[ESI] + 6, reg[EAX]);
    reg[EAX] = reg[EDI] & 0x0Fu;
    CALL_ENTRY(RTL_HEX_DIGIT, 0x0042f00cu);
  case 0x0042f00c:  // made-up resume point: ".tmp" and return
    ds_write8(reg[ESI] + 7, reg[EAX]);
    ds_write8(reg[ESI] + 8, '.');
    ds_write8(reg[ESI] + 9, 't');
    ds_write8(reg[ESI] + 10, 'm');
    ds_write8(reg[ESI] + 11, 'p');
    ds_write8(reg[ESI] + 12, 0);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_close_stream_file: EAX stream, EDX close flag -----------------------------------
  case 0x0042f024:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESP] -= CL_SIZE;
    set_local(CL_STREAM, reg[EAX]);
    set_local(CL_CLOSE, reg[EDX]);
    set_local(CL_RESULT, 0);
    if (ds_read32(reg[EAX] + S_FLAGS) == 0) {
      set_local(CL_RESULT, 0xFFFFFFFFu);
      GOTO_ENTRY(0x0042f0acu);
    }
    if ((ds_read32(reg[EAX] + S_FLAGS) & F_PENDING) == 0) GOTO_ENTRY(0x0042f04cu);
    CALL_OUT(RTL_FLUSH_STREAM, 0x0042f046u);
  case 0x0042f046:  // made-up resume point: the flush's result
    set_local(CL_RESULT, reg[EAX]);
    [[fallthrough]];
  case 0x0042f04c:  // made-up resume point: the logical position
    reg[EAX] = local(CL_STREAM);
    CALL_OUT(RTL_FTELL, 0x0042f054u);
  case 0x0042f054:  // made-up resume point: the DOS position follows it
    if (reg[EAX] == 0xFFFFFFFFu) GOTO_ENTRY(0x0042f06cu);
    reg[EDX] = reg[EAX];
    reg[EAX] = ds_read32(local(CL_STREAM) + S_HANDLE);
    reg[EBX] = 0;
    CALL_OUT(RTL_LSEEK, 0x0042f06cu);
  case 0x0042f06c:  // made-up resume point: the DOS close
    if (local(CL_CLOSE) == 0) GOTO_ENTRY(0x0042f07eu);
    reg[EAX] = ds_read32(local(CL_STREAM) + S_HANDLE);
    CALL_OUT(RTL_CLOSE_HANDLE, 0x0042f078u);
  case 0x0042f078:  // made-up resume point: its result joins in
    set_local(CL_RESULT, local(CL_RESULT) | reg[EAX]);
    [[fallthrough]];
  case 0x0042f07e:  // made-up resume point: the library's buffer
    if ((ds_read32(local(CL_STREAM) + S_FLAGS) & F_OWN_BUFFER) == 0) GOTO_ENTRY(0x0042f090u);
    reg[EAX] = ds_read32(local(CL_STREAM) + S_BUFFER);
    CALL_OUT(RTL_FREE, 0x0042f08au);
  case 0x0042f08a:  // made-up resume point: no buffer
    ds_write32(local(CL_STREAM) + S_BUFFER, 0);
    [[fallthrough]];
  case 0x0042f090:  // made-up resume point: the temporary file
    if ((ds_read32(local(CL_STREAM) + S_FLAGS) & F_TEMPORARY) == 0) GOTO_ENTRY(0x0042f0acu);
    reg[EDX] = ds_read8(local(CL_STREAM) + S_TEMP_NUMBER);
    reg[EAX] = reg[ESP] + CL_NAME;
    CALL_ENTRY(RTL_TEMP_FILE_NAME, 0x0042f0a2u);
  case 0x0042f0a2:  // made-up resume point: remove it
    reg[EAX] = reg[ESP] + CL_NAME;
    CALL_OUT(RTL_REMOVE, 0x0042f0acu);
  case 0x0042f0ac:  // made-up resume point: return the result
    reg[EAX] = local(CL_RESULT);
    reg[ESP] += CL_SIZE;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // Two tables of output routine addresses (0042F644h, 0042F654h), data that
  // the translation also decodes; the decoding stops at the byte F1h.
  case 0x0042f644:
    guest_trap(0x0042f654u, "int1 ");
TRANSLATED_UNIT_END
