// Unit 36: guest 0042EC2Eh-0042FBC0h (start-up code, DOS layer and sound library).
//
// Holds the run-time library's stream opening (its tail, rtl_fsopen and
// rtl_fopen), the console-device test, the buffer choice rtl_setbuf, the
// calendar time routines (rtl_time, local time and the date text), the
// string copy, the stream close with the temporary-file name; then the sound
// library's sample module: its lock, the amplitude tables, the output
// service that mixes into the half the driver does not play, the two tables
// of output routine addresses that the translation also decodes, the output
// format selection and the start of snd_apply_io_params (its driver call
// returns into unit 37 at 0042FBC0h). Leaders that no caller outside this
// unit reaches carry made-up addresses inside their routine (marked at the
// label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/units.h"

#include <cstdlib>

namespace {


constexpr uint32_t S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10, S_TEMP_NUMBER = 0x19;
constexpr uint32_t F_OWN_BUFFER = 0x0008, F_TEMPORARY = 0x0800, F_PENDING = 0x1000;

// Time: the static record and text, the letter columns, the zone variables.
constexpr uint32_t LOCALTIME_RECORD = 0x0055AA64u;
constexpr uint32_t ASCTIME_TEXT = 0x0055AA88u;
constexpr uint32_t WEEKDAY_LETTERS[3] = {0x00524078u, 0x0052407Fu, 0x00524086u};
constexpr uint32_t MONTH_LETTERS[3] = {0x00524054u, 0x00524060u, 0x0052406Cu};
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

// ---- The sound library's sample module ----------------------------------------------
constexpr uint32_t SAMPLE_MODULE_FIRST = 0x0042F0C0u, SAMPLE_MODULE_END = 0x004309F0u;
struct Region {
  uint32_t address, length;
};
// The module's data regions, in the order they are locked.
constexpr Region SAMPLE_MODULE_REGIONS[9] = {{PAN_TABLE, 128},      {SERVICE_BUSY, 4},  {SERVICE_DRIVER, 4},
                                             {SERVICE_REGISTERS, 12}, {SERVICE_FLAGS, 4}, {SERVICE_MIXED, 4},
                                             {SERVICE_LEFT, 4},      {SERVICE_HALF, 4},  {SERVICE_RECORD, 4}};
constexpr uint32_t SMALL_BUFFER_TEXT = 0x00523B9Cu;

// SoundSample, DigitalDriver, SoundDriver and driver header fields.
constexpr uint32_t SS_DRIVER = 0, SS_STATUS = 4, SS_FLAGS = 56, SS_VOLUME = 64, SS_PAN = 68, SS_LEFT_TABLE = 72,
                   SS_RIGHT_TABLE = 1096, SS_SAVED_STATUS = 2192;
constexpr uint32_t SAMPLE_RECORD_SIZE = 2196;
constexpr uint32_t DD_SOUND_DRIVER = 0, DD_DESCRIPTOR = 4, DD_BUFFER_BLOCK = 8, DD_HALF_SIZE = 16, DD_RATE = 20,
                   DD_FORMAT = 24, DD_FLAGS = 28, DD_DOS_BUFFER = 32, DD_HALF_ADDRESS = 44, DD_PLAYING_WORD = 52,
                   DD_LAST_HALF = 56, DD_CHANNELS = 60, DD_VALUE_SIZE = 64, DD_RUNNING = 84, DD_SILENT_PASSES = 88,
                   DD_SAMPLES = 92, DD_SAMPLE_COUNT = 96, DD_MIXED_COUNT = 100;
constexpr uint32_t SD_HEADER = 12;
constexpr uint32_t HDR_DEFAULTS = 12, HDR_DEFAULT_COUNT = 16, HDR_PARAMETERS = 22;
constexpr uint32_t IO_PARAMS_SIZE = 24;
constexpr uint32_t FMT_REGISTERS = 0, FMT_RUNNING = 16;

// Routines of other units.
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t LOCK_REGION = 0x00403B21u;
constexpr uint32_t SND_DISABLE_INTERRUPTS = 0x00428275u;
constexpr uint32_t SND_RESTORE_INTERRUPTS = 0x0042827Au;
constexpr uint32_t SND_CALL_DRIVER = 0x00428288u;
constexpr uint32_t SND_APPLY_IO_PARAMS_TAIL = 0x0042FBC0u;
constexpr uint32_t SND_MIX_SAMPLE = 0x00438CC4u;
constexpr uint32_t SND_COPY_BUILD_BUFFER = 0x00438EC5u;
constexpr uint32_t SND_CLEAR_BUILD_BUFFER = 0x00438F57u;
constexpr uint32_t SND_LOCK_MIXER = 0x00438F83u;

// snd_call_driver's four stack arguments, pushed last first.
inline void push_driver_call(uint32_t driver, uint32_t function, uint32_t in, uint32_t out) {
  guest_push32(out);
  guest_push32(in);
  guest_push32(function);
  guest_push32(driver);
}

// The sample module's frame: EBP, ESI, EDI, then `size` bytes of locals.
inline void open_frame(uint32_t size) {
  guest_push32(reg[EBP]);
  reg[EBP] = reg[ESP];
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  reg[ESP] -= size;
}
inline uint32_t frame_local(uint32_t size, uint32_t offset) { return reg[EBP] - 8 - size + offset; }
inline void close_frame() {
  reg[ESP] = reg[EBP] - 8;
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBP] = guest_pop32();
}

inline void copy_error_text(uint32_t text, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) ds_write8(SOUND_ERROR_TEXT + k, ds_read8(text + k));
}

// Playing samples wait in status 8 while the output is reconfigured.
inline void park_samples(uint32_t d) {
  const uint32_t first = ds_read32(d + DD_SAMPLES), count = ds_read32(d + DD_SAMPLE_COUNT);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t s = first + k * SAMPLE_RECORD_SIZE;
    const uint32_t status = ds_read32(s + SS_STATUS);
    ds_write32(s + SS_SAVED_STATUS, status);
    if (status == 4) ds_write32(s + SS_STATUS, 8);
  }
}
inline void unpark_samples(uint32_t d) {
  const uint32_t first = ds_read32(d + DD_SAMPLES), count = ds_read32(d + DD_SAMPLE_COUNT);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t s = first + k * SAMPLE_RECORD_SIZE;
    ds_write32(s + SS_STATUS, ds_read32(s + SS_SAVED_STATUS));
  }
}

inline uint32_t preference(uint32_t k) { return ds_read32(SOUND_PREFERENCES + 4 * k); }

// Steps 2 to 9 of snd_select_output_format: format, flags, rate, layout,
// half size and the two halves. False in small-buffer mode when the format's
// smallest half exceeds 2048 bytes (nothing past the rate is written then).
// Preferences 7 and 8 are taken as bits (a preferred format above 3 has no
// search order); with a DMA buffer below 16 bytes the size starts from 8.
inline bool choose_output_format(uint32_t d) {
  const uint32_t descriptor = ds_read32(d + DD_DESCRIPTOR);
  const uint32_t p = ((preference(7) & 1u) << 1) | (preference(8) & 1u);
  for (uint32_t k = 0; k < 4; ++k)
    if (ds_read8(descriptor + (p ^ k)) != 0) {
      ds_write32(d + DD_FORMAT, p ^ k);
      break;
    }
  const uint32_t f = ds_read32(d + DD_FORMAT) & 3u;
  const uint32_t row = descriptor + 14 * f;
  ds_write32(d + DD_FLAGS, ds_read32(row + 26));
  const uint32_t choice = preference(1);
  uint32_t rate;
  if (choice <= 2) {
    rate = ds_read16(row + 16 + 2 * choice);
  } else {
    rate = ds_read16(row + 16);
    int64_t best = -1;
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t offered = ds_read16(row + 16 + 2 * k);
      const int64_t distance = std::llabs(static_cast<int64_t>(static_cast<int32_t>(choice)) - offered);
      if (best < 0 || distance <= best) {
        best = distance;
        rate = offered;
      }
    }
  }
  ds_write32(d + DD_RATE, rate);
  const uint32_t channels = (f & 2u) ? 2 : 1, value_size = (f & 1u) ? 2 : 1;
  ds_write32(d + DD_CHANNELS, channels);
  ds_write32(d + DD_VALUE_SIZE, value_size);
  const uint32_t wanted = (preference(3) * rate / 1000) * value_size * channels;
  ds_write32(d + DD_HALF_SIZE, wanted);
  const uint32_t minimum = ds_read16(row + 22);
  uint32_t maximum = ds_read16(row + 24);
  const bool small = preference(17) != 0;
  if (small) {
    if (maximum > 2048) maximum = 2048;
    if (minimum >= 2049) return false;
  }
  uint32_t size = 8;
  int64_t best = -1;
  const uint32_t limit = preference(2) / 2;
  for (uint32_t candidate = 8; candidate <= limit && candidate != 0; candidate <<= 1) {
    const int64_t distance = std::llabs(static_cast<int64_t>(candidate) - static_cast<int64_t>(wanted));
    if (best < 0 || distance <= best) {
      best = distance;
      size = candidate;
    }
  }
  if (size < minimum) size = minimum;
  if (size > maximum) size = maximum;
  ds_write32(d + DD_HALF_SIZE, size);
  uint32_t fp = ds_read32(d + DD_DOS_BUFFER);
  if (small) fp = ((fp & 0xFFFFF000u) + 0x00FFF000u) & 0xFF000000u;
  const uint32_t second = (fp & 0xFFFF0000u) | ((fp + size) & 0xFFFFu);
  const uint32_t block = ds_read32(d + DD_BUFFER_BLOCK);
  ds_write32(block, fp);
  ds_write32(block + 4, second);
  ds_write32(d + DD_HALF_ADDRESS, (fp >> 16) * 16 + (fp & 0xFFFFu));
  ds_write32(d + DD_HALF_ADDRESS + 4, (second >> 16) * 16 + (second & 0xFFFFu));
  return true;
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


  // ---- snd_lock_sample_module: the module's code and data, then the mixer -------------
  // Keeps EBX, ECX and EDX; EBX counts the data regions.
  case 0x0042f0c0:
    if (ds_read32(SAMPLE_MODULE_LOCKED) != 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = 0;
    guest_push32(reg[EBX]);  // the region count lives on the stack: lock_region changes EBX
    guest_push32(SAMPLE_MODULE_END);
    guest_push32(SAMPLE_MODULE_FIRST);
    CALL_OUT(LOCK_LINEAR_RANGE, 0x0042f100u);
  case 0x0042f100:  // made-up resume point: the next data region
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    if (reg[EBX] < 9) {
      guest_push32(reg[EBX] + 1);
      guest_push32(SAMPLE_MODULE_REGIONS[reg[EBX]].length);
      guest_push32(SAMPLE_MODULE_REGIONS[reg[EBX]].address);
      CALL_OUT(LOCK_REGION, 0x0042f100u);
    }
    CALL_OUT(SND_LOCK_MIXER, 0x0042f17bu);
  case 0x0042f17b:  // the mixer is locked
    ds_write32(SAMPLE_MODULE_LOCKED, 1);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_build_amplitude_tables(sample) ---------------------------------------------
  case 0x0042f200: {
    const uint32_t s = stack_read32(4);
    uint32_t volume = ds_read32(s + SS_VOLUME), pan = ds_read32(s + SS_PAN);
    if (static_cast<int32_t>(volume) < 0) volume = 0;
    if (static_cast<int32_t>(volume) > 127) volume = 127;
    if (static_cast<int32_t>(pan) < 0) pan = 0;
    if (static_cast<int32_t>(pan) > 127) pan = 127;
    ds_write32(s + SS_VOLUME, volume);
    ds_write32(s + SS_PAN, pan);
    const int32_t v = volume == 0 ? 0 : static_cast<int32_t>(volume) + 1;
    const uint32_t format = ds_read32(ds_read32(s + SS_DRIVER) + DD_FORMAT);
    const bool stereo = format == 2 || format == 3;
    const bool is_signed = (ds_read32(s + SS_FLAGS) & 1u) != 0;
    const int32_t left = ds_read8(PAN_TABLE + 127 - pan), right = ds_read8(PAN_TABLE + pan);
    for (int32_t i = 0; i < 256; ++i) {
      const int32_t x = is_signed ? (i < 128 ? i * 256 : (i - 256) * 256) : i * 256 - 32768;
      const int32_t a = (v * x) >> 7;
      if (stereo) {
        ds_write32(s + SS_LEFT_TABLE + 4 * i, static_cast<uint32_t>((a * left) >> 7));
        ds_write32(s + SS_RIGHT_TABLE + 4 * i, static_cast<uint32_t>((a * right) >> 7));
      } else {
        ds_write32(s + SS_LEFT_TABLE + 4 * i, static_cast<uint32_t>(a));
      }
    }
    reg[EAX] = s;
    reg[EBX] = 0;
    reg[ECX] = 0;
    reg[EDX] = 0;
    GUEST_RET(0);
  }

  // ---- snd_service_driver(driver): mix into the half the driver does not play ---------
  // The pass keeps its state in the module variables.
  case 0x0042f480:
    if (ds_read32(SERVICE_BUSY) != 0) GUEST_RET(0);
    ds_write32(SERVICE_BUSY, 1);
    ds_write32(SERVICE_DRIVER, stack_read32(4));
    CALL_OUT(SND_DISABLE_INTERRUPTS, 0x0042f4a0u);
  case 0x0042f4a0: {  // made-up resume point: interrupts off
    ds_write32(SERVICE_FLAGS, reg[EAX]);
    const uint32_t d = ds_read32(SERVICE_DRIVER);
    if (ds_read32(d + DD_RUNNING) == 0) GOTO_ENTRY(0x0042f620u);
    const uint32_t h = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(ds_read32(d + DD_PLAYING_WORD))));
    ds_write32(SERVICE_HALF, h);
    if (h == 0xFFFFFFFFu || h == ds_read32(d + DD_LAST_HALF)) GOTO_ENTRY(0x0042f620u);
    ds_write32(d + DD_LAST_HALF, h);
    guest_push32(d);
    CALL_OUT(SND_CLEAR_BUILD_BUFFER, 0x0042f4f0u);
  }
  case 0x0042f4f0: {  // made-up resume point: visit the sample records
    reg[ESP] += 4;
    const uint32_t d = ds_read32(SERVICE_DRIVER);
    ds_write32(SERVICE_MIXED, 0);
    ds_write32(SERVICE_RECORD, ds_read32(d + DD_SAMPLES));
    ds_write32(SERVICE_LEFT, ds_read32(d + DD_SAMPLE_COUNT));
  }
    [[fallthrough]];
  case 0x0042f510: {  // made-up resume point: the next record
    if (ds_read32(SERVICE_LEFT) == 0) GOTO_ENTRY(0x0042f550u);
    const uint32_t s = ds_read32(SERVICE_RECORD);
    if (ds_read32(s + SS_STATUS) != 4) GOTO_ENTRY(0x0042f538u);
    ds_write32(SERVICE_MIXED, ds_read32(SERVICE_MIXED) + 1);
    guest_push32(s);
    CALL_OUT(SND_MIX_SAMPLE, 0x0042f535u);
  }
  case 0x0042f535:  // made-up resume point: the sample is mixed
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042f538:  // made-up resume point: on to the record after it
    ds_write32(SERVICE_RECORD, ds_read32(SERVICE_RECORD) + SAMPLE_RECORD_SIZE);
    ds_write32(SERVICE_LEFT, ds_read32(SERVICE_LEFT) - 1);
    GOTO_ENTRY(0x0042f510u);
  case 0x0042f550: {  // made-up resume point: fill the other half
    const uint32_t d = ds_read32(SERVICE_DRIVER);
    ds_write32(d + DD_MIXED_COUNT, ds_read32(SERVICE_MIXED));
    guest_push32(ds_read32(SERVICE_HALF) ^ 1u);
    guest_push32(d);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042f570u);
  }
  case 0x0042f570: {  // made-up resume point: tell the driver when it asks for it
    reg[ESP] += 8;
    const uint32_t d = ds_read32(SERVICE_DRIVER);
    if ((ds_read32(d + DD_FLAGS) & 0x10u) == 0) GOTO_ENTRY(0x0042f5a0u);
    ds_write16(SERVICE_REGISTERS + 4, 0);
    ds_write16(SERVICE_REGISTERS + 6, ds_read32(SERVICE_HALF) ^ 1u);
    push_driver_call(ds_read32(d + DD_SOUND_DRIVER), 0x405, SERVICE_REGISTERS, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042f59du);
  }
  case 0x0042f59d:  // made-up resume point: the driver has been told
    reg[ESP] += 16;
    [[fallthrough]];
  case 0x0042f5a0: {  // made-up resume point: count the silent passes
    const uint32_t d = ds_read32(SERVICE_DRIVER);
    if (ds_read32(SERVICE_MIXED) != 0) {
      ds_write32(d + DD_SILENT_PASSES, 0);
      GOTO_ENTRY(0x0042f620u);
    }
    const uint32_t before = ds_read32(d + DD_SILENT_PASSES);
    ds_write32(d + DD_SILENT_PASSES, before + 1);
    if (before != 2 || ds_read32(d + DD_RUNNING) == 0) GOTO_ENTRY(0x0042f620u);
    push_driver_call(ds_read32(d + DD_SOUND_DRIVER), 0x402, 0, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042f5f0u);
  }
  case 0x0042f5f0:  // made-up resume point: the output is stopped
    reg[ESP] += 16;
    ds_write32(ds_read32(SERVICE_DRIVER) + DD_RUNNING, 0);
    [[fallthrough]];
  case 0x0042f620:  // made-up resume point: interrupts back, the pass is over
    guest_push32(ds_read32(SERVICE_FLAGS));
    CALL_OUT(SND_RESTORE_INTERRUPTS, 0x0042f638u);
  case 0x0042f638:  // made-up resume point: return
    reg[ESP] += 4;
    ds_write32(SERVICE_BUSY, 0);
    GUEST_RET(0);

  // Two tables of output routine addresses (0042F644h, 0042F654h), data that
  // the translation also decodes; the decoding stops at the byte F1h.
  case 0x0042f644:
    guest_trap(0x0042f654u, "int1 ");

  // ---- snd_select_output_format(driver): format, rate and halves ----------------------
  // Frame: EBP, ESI, EDI, then 40 bytes: the register record at +0 and the
  // running flag at +16. ESI = the driver.
  case 0x0042f670: {
    open_frame(40);
    reg[ESI] = ss_read32(reg[EBP] + 8);
    const uint32_t d = reg[ESI];
    ss_write32(frame_local(40, FMT_RUNNING), ds_read32(d + DD_RUNNING));
    if (ds_read32(d + DD_RUNNING) == 0) GOTO_ENTRY(0x0042f700u);
    park_samples(d);
    push_driver_call(ds_read32(d + DD_SOUND_DRIVER), 0x402, 0, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042f6a0u);
  }
  case 0x0042f6a0:  // made-up resume point: stopped; silence into both halves
    reg[ESP] += 16;
    ds_write32(reg[ESI] + DD_RUNNING, 0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_CLEAR_BUILD_BUFFER, 0x0042f6b8u);
  case 0x0042f6b8:  // made-up resume point: half 0
    reg[ESP] += 4;
    guest_push32(0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042f6d0u);
  case 0x0042f6d0:  // made-up resume point: half 1
    reg[ESP] += 8;
    guest_push32(1);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042f6e8u);
  case 0x0042f6e8:  // made-up resume point: halves silent
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x0042f700:  // made-up resume point: the choice
    if (!choose_output_format(reg[ESI])) {
      copy_error_text(SMALL_BUFFER_TEXT, 43);
      reg[EAX] = 0;
      GOTO_ENTRY(0x0042fae0u);
    }
    reg[EAX] = 1;
    if (ss_read32(frame_local(40, FMT_RUNNING)) == 0) GOTO_ENTRY(0x0042fae0u);
    unpark_samples(reg[ESI]);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_CLEAR_BUILD_BUFFER, 0x0042fa20u);
  case 0x0042fa20:  // made-up resume point: half 0 again
    reg[ESP] += 4;
    guest_push32(0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042fa38u);
  case 0x0042fa38:  // made-up resume point: half 1 again
    reg[ESP] += 8;
    guest_push32(1);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042fa50u);
  case 0x0042fa50: {  // made-up resume point: restart the output
    reg[ESP] += 8;
    reg[EAX] = 1;
    if (ds_read32(reg[ESI] + DD_RUNNING) != 0) GOTO_ENTRY(0x0042fae0u);
    const uint32_t record = frame_local(40, FMT_REGISTERS);
    mem_write16(linear(SEG_SS, record + 4), static_cast<uint16_t>(ds_read32(reg[ESI] + DD_RATE)));
    mem_write16(linear(SEG_SS, record + 6), static_cast<uint16_t>(ds_read32(reg[ESI] + DD_FORMAT)));
    push_driver_call(ds_read32(reg[ESI] + DD_SOUND_DRIVER), 0x401, record, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042fa90u);
  }
  case 0x0042fa90:  // made-up resume point: the output runs again
    reg[ESP] += 16;
    ds_write32(reg[ESI] + DD_RUNNING, 1);
    reg[EAX] = 1;
    [[fallthrough]];
  case 0x0042fae0:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_apply_io_params(driver, params): complete, hand over, ask (304h) -----------
  // Frame: EBP, ESI, EDI, then 36 bytes: the parameters at +0, the register
  // record at +24. The driver call returns into unit 37 at 0042FBC0h.
  case 0x0042faf0: {
    open_frame(36);
    const uint32_t d = ss_read32(reg[EBP] + 8), params = ss_read32(reg[EBP] + 12);
    const uint32_t copy = frame_local(36, 0);
    for (uint32_t k = 0; k < IO_PARAMS_SIZE; ++k) mem_write8(linear(SEG_SS, copy + k), ds_read8(params + k));
    const uint32_t sound_driver = ds_read32(d + DD_SOUND_DRIVER);
    const uint32_t header = ds_read32(sound_driver + SD_HEADER);
    if (ds_read16(header + HDR_DEFAULT_COUNT) != 0) {
      const uint32_t far = ds_read32(header + HDR_DEFAULTS);
      const uint32_t entry = (far >> 16) * 16 + (far & 0xFFFFu);
      for (uint32_t k = 0; k < 8; k += 2)
        if (static_cast<int16_t>(ss_read16(copy + k)) < 0)
          mem_write16(linear(SEG_SS, copy + k), ds_read16(entry + k));
      for (uint32_t k = 8; k < IO_PARAMS_SIZE; k += 4)
        if (static_cast<int32_t>(ss_read32(copy + k)) < 0) ss_write32(copy + k, ds_read32(entry + k));
    }
    for (uint32_t k = 0; k < IO_PARAMS_SIZE; ++k)
      ds_write8(header + HDR_PARAMETERS + k, mem_read8(linear(SEG_SS, copy + k)));
    const uint32_t record = copy + 24;
    ss_write32(record, 0);
    ss_write32(record + 4, 0);
    ss_write32(record + 8, 0);
    mem_write16(linear(SEG_SS, record + 6), ds_read32(SOUND_PREFERENCES + 4 * 9) != 0 ? 3 : 1);
    push_driver_call(sound_driver, 0x304, record, 0);
    CALL_OUT(SND_CALL_DRIVER, SND_APPLY_IO_PARAMS_TAIL);
  }
TRANSLATED_UNIT_END
