// Unit 4: guest 00405A7Dh-00406D71h (translated start-up and system layer).
//
// - Text expansion: expand_text copies a text into one of five 100-byte
//   buffers (one per nesting level), replacing '%' directives by formatted
//   values or nested texts and '\' escapes by drawing control codes, and
//   copying control codes with their parameter bytes; the number formats
//   (decimal, hexadecimal, binary-coded decimal) build their result in
//   number_text.
// - The text-drawing helpers: font metrics, line measuring and alignment,
//   and the copy of an object's body.
// - The descriptor routines of the EBP-stack dispatch: load_descriptor24,
//   call_descriptor24 and run_descriptor_list.
// - draw_sprite, the entry of the row-drawing routines.
// - The screen buffers: row offsets, presentation by whole copy or through
//   the changed-doubleword update of unit 5, the copy and fill of 320x200
//   frames, and the two video-mode calls.
// The range up to expand_text (00405A7Dh-00405D02h) holds no entry.
//
// Bounds this translation adds where the guest's code has none: a zero byte
// inside a directive or escape ends the expansion; no write passes the end
// of a text buffer or of number_text (the text is cut, its zero kept);
// draw_sprite selects its routine by the low byte of the draw flags and
// draws nothing for a y outside 0-199 (x is not clipped).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

#include <string>

namespace {


// ---- Text expansion ------------------------------------------------------------
constexpr uint32_t OPERAND_SIZE = ENGINE_TEMP_40;  // 8, 16 or 32
constexpr uint32_t DIRECTIVE_FLAGS = ENGINE_TEMP_44;
constexpr uint32_t BUFFER_START = ENGINE_TEMP_48;
constexpr uint32_t ARGUMENT_POINTER = ENGINE_TEMP_4C;
constexpr uint32_t OUTPUT_POINTER = ENGINE_TEMP_50;
constexpr uint32_t TEXT_BUFFER_BYTES = 100;
constexpr uint32_t TEXT_DEPTH = 0x00549EF4u;
constexpr uint32_t TEXT_DEPTH_LAST = 4;
constexpr uint32_t NUMBER_TEXT = 0x00549CC4u;
constexpr uint32_t NUMBER_TEXT_BYTES = 60;
constexpr uint32_t TEXT_PARAM_COUNTS = 0x00508FF5u;
constexpr uint32_t TOO_DEEP_TEXT = 0x00508FF4u;

constexpr uint32_t FLAG_LEFT = 0x01, FLAG_CENTRE = 0x02, FLAG_PLUS = 0x04, FLAG_GROUP = 0x08;
constexpr uint32_t FLAG_PREFIX = 0x10, FLAG_ZERO_PAD = 0x20, FLAG_SIGNED = 0x40, FLAG_UPPER = 0x80;

// ---- Text drawing -------------------------------------------------------------
constexpr uint32_t METRICS = ENGINE_TEMP_4C;
constexpr uint32_t MEASURED_WIDTH = ENGINE_TEMP_50;
constexpr uint32_t PEN = SCRIPT_REG;
constexpr uint32_t SPACING = AUX_REG_58;
constexpr uint32_t FONT = AUX_REG_5C;
constexpr uint32_t MODE = ENGINE_TEMP_60;
constexpr uint32_t FONT_H_ENTRY = 4 * ('H' - 33);

// ---- Descriptors ----------------------------------------------------------------

// ---- Sprites and screens ----------------------------------------------------------
constexpr uint32_t BANK_DATA = 0x00524218u;  // data address of bank n at + 24n
constexpr uint32_t ROW_OFFSETS = 0x00549F08u;
constexpr uint32_t SPRITE_ROUTINE_TABLE = 0x00509024u;
constexpr uint32_t VGA_WINDOW = 0x000A0000u;
constexpr uint32_t ROW_BYTES = 320;
constexpr uint32_t ROWS = 200;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t EXPAND_LOOP = 0x00405D40u;      // made-up
constexpr uint32_t EXPAND_FINISH = 0x00405D88u;    // made-up
constexpr uint32_t EXPAND_TEXT_NESTED = 0x00405D0Du;
constexpr uint32_t MEASURE_TEXT_LINE = 0x004062E9u;
constexpr uint32_t FORMAT_DECIMAL = 0x004063E1u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t RUN_DESCRIPTOR_LIST = 0x0040668Cu;
constexpr uint32_t COPY_SCREEN = 0x004068CBu;
constexpr uint32_t COPY_ROW = 0x004068D0u;
constexpr uint32_t FILL_ROW = 0x00406BE8u;

// ---- Routines of other units ---------------------------------------------------------
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t COPY_CHANGED_DWORDS = 0x00406D74u;
constexpr uint32_t FILL_SCREEN_RET = 0x00406D71u;  // the fill's closing RET, first byte of unit 5

// CF and ZF set as given, the other flags kept.
void set_cf_zf(uint32_t cf, uint32_t zf) {
  set_eflags((unit_materialize_eflags() & ~0x41u) | (cf & 1u) | ((zf & 1u) << 6));
}

// next_text_char: AL = the byte at EDI, EDI + 1; a control code (01h-1Fh)
// gives CF = 1, ZF = 0 and EBX = its parameter count, anything else CF = 0
// and ZF = 1 exactly for the zero byte.
uint32_t next_text_char() {
  const uint32_t c = ds_read8(reg[EDI]);
  reg[EDI] += 1;
  reg[EAX] = c;
  if (c >= 0x01 && c <= 0x1F) {
    reg[EBX] = ds_read8(TEXT_PARAM_COUNTS + c);
    set_cf_zf(1, 0);
  } else {
    set_cf_zf(0, c == 0);
  }
  return c;
}

// next_directive_char: as next_text_char, control codes and their parameter
// bytes skipped; EBX kept.
uint32_t next_directive_char() {
  const uint32_t ebx = reg[EBX];
  uint32_t c;
  while ((c = next_text_char()) >= 0x01 && c <= 0x1F) reg[EDI] += reg[EBX];
  reg[EBX] = ebx;
  set_cf_zf(0, c == 0);
  return c;
}

// fetch_text_argument: the next argument is an address; the value of the
// current operand size found there.
uint32_t fetch_text_argument() {
  const uint32_t pointer = ds_read32(ARGUMENT_POINTER);
  const uint32_t address = ds_read32(pointer);
  ds_write32(ARGUMENT_POINTER, pointer + 4);
  const uint32_t size = ds_read32(OPERAND_SIZE);
  return size == 8 ? ds_read8(address) : size == 16 ? ds_read16(address) : ds_read32(address);
}

// One byte to the output buffer; the last byte of the buffer is kept for the
// terminating zero.
void emit(uint32_t byte) {
  const uint32_t out = ds_read32(OUTPUT_POINTER);
  if (out - ds_read32(BUFFER_START) >= TEXT_BUFFER_BYTES - 1) return;
  ds_write8(out, byte);
  ds_write32(OUTPUT_POINTER, out + 1);
}

void emit_end() { ds_write8(ds_read32(OUTPUT_POINTER), 0); }

// Copies a zero-terminated text without its zero to the output.
void emit_text(uint32_t address) {
  for (uint32_t i = 0; i < 0x10000u; ++i) {
    const uint32_t c = ds_read8(address + i);
    if (c == 0) return;
    emit(c);
  }
}

// The number formats. Digits are formed from the lowest; ',' after every
// third digit when more follow (flag 08h); the width counts digits only and
// the remainder is padded with '0' (flag 20h) or blanks; the sign or prefix
// stands before the padding.
enum class NumberFormat { DECIMAL, HEX, BCD };

void format_number(uint32_t value, uint32_t width, NumberFormat format) {
  const uint32_t flags = ds_read32(DIRECTIVE_FLAGS);
  std::string digits;  // lowest first
  std::string lead;
  uint32_t remaining = width;
  uint32_t counter = 0;
  auto group = [&](bool more) {
    if (!more || (flags & FLAG_GROUP) == 0) return;
    if (++counter > 2) {
      digits.push_back(',');
      counter = 0;
    }
  };
  switch (format) {
    case NumberFormat::DECIMAL: {
      if ((flags & FLAG_SIGNED) && (value & 0x80000000u)) {
        lead = "-";
        value = 0u - value;
      } else if ((flags & FLAG_SIGNED) && (flags & FLAG_PLUS)) {
        lead = "+";
      }
      for (;;) {
        digits.push_back(static_cast<char>('0' + value % 10));
        value /= 10;
        remaining -= 1;
        if (value == 0) break;
        group(true);
      }
      reg[EAX] = 0;
      reg[EDX] = static_cast<uint8_t>(digits.back()) - '0';
      break;
    }
    case NumberFormat::HEX: {
      const char* hex = (flags & FLAG_UPPER) ? "0123456789ABCDEF" : "0123456789abcdef";
      if (flags & FLAG_PREFIX) lead = (flags & FLAG_UPPER) ? "0X" : "0x";
      for (;;) {
        digits.push_back(hex[value % 16]);
        value /= 16;
        remaining -= 1;
        if (value == 0) break;
        group(true);
      }
      break;
    }
    case NumberFormat::BCD: {
      uint32_t count = 8;
      while (count > 1 && ((value >> (4 * (count - 1))) & 0xFu) == 0) --count;
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t nibble = (value >> (4 * i)) & 0xFu;
        digits.push_back(nibble <= 9 ? static_cast<char>('0' + nibble) : ' ');
        remaining -= 1;
        group(i + 1 < count);
      }
      break;
    }
  }
  std::string text = lead;
  if (static_cast<int32_t>(remaining) > 0) {
    const uint32_t pad = remaining < NUMBER_TEXT_BYTES ? remaining : NUMBER_TEXT_BYTES;
    text.append(pad, (flags & FLAG_ZERO_PAD) ? '0' : ' ');
  }
  text.append(digits.rbegin(), digits.rend());
  if (text.size() > NUMBER_TEXT_BYTES - 1) text.resize(NUMBER_TEXT_BYTES - 1);
  for (uint32_t i = 0; i < text.size(); ++i) ds_write8(NUMBER_TEXT + i, static_cast<uint8_t>(text[i]));
  ds_write8(NUMBER_TEXT + static_cast<uint32_t>(text.size()), 0);
  reg[EDI] = NUMBER_TEXT;
}

// The escape letters: control code and parameter bytes.
bool escape_code(uint32_t letter, uint32_t* code, uint32_t* bytes) {
  switch (letter) {
    case 'a': *code = 0x01; *bytes = 2; return true;
    case 'b': *code = 0x02; *bytes = 2; return true;
    case 'c': *code = 0x03; *bytes = 2; return true;
    case 'd': *code = 0x04; *bytes = 4; return true;
    case 'e': *code = 0x05; *bytes = 4; return true;
    case 'i': *code = 0x06; *bytes = 4; return true;
    case 'f': *code = 0x07; *bytes = 4; return true;
    case 'p': *code = 0x08; *bytes = 4; return true;
    case 'n': *code = 0x0D; *bytes = 0; return true;
    case 'u': *code = 0x0A; *bytes = 0; return true;
    case 'v': *code = 0x0B; *bytes = 0; return true;
    default: return false;
  }
}

// What a directive or escape asks of the expansion loop.
enum class Step { NEXT, END, NESTED };

// An escape after '\': EDI at the character after it.
Step expand_escape() {
  uint32_t c = next_directive_char();
  if (c == '\\') {
    emit('\\');
    return Step::NEXT;
  }
  uint32_t stars = 0;
  while (c == '*') {
    ++stars;
    c = next_directive_char();
  }
  if (c == 0) return Step::END;
  uint32_t code, bytes;
  if (!escape_code(c, &code, &bytes)) return Step::NEXT;
  emit(code);
  if (bytes == 0) return Step::NEXT;
  const uint32_t pointer = ds_read32(ARGUMENT_POINTER);
  uint32_t source = pointer;
  if (stars != 0) {
    source = ds_read32(pointer);
    ds_write32(ARGUMENT_POINTER, pointer + 4);
  } else {
    ds_write32(ARGUMENT_POINTER, pointer + bytes);
  }
  for (uint32_t i = 0; i < bytes; ++i) emit(ds_read8(source + i));
  return Step::NEXT;
}

// A directive after '%': EDI at the character after it. For 's' and 'p' the
// text to expand at the next level is left in EDX.
Step expand_directive() {
  uint32_t c = next_directive_char();
  if (c == '%') {
    emit('%');
    return Step::NEXT;
  }
  uint32_t flags = 0;
  for (;; c = next_directive_char()) {
    if (c == '-') flags = (flags | FLAG_LEFT) & ~FLAG_CENTRE;
    else if (c == '^') flags = (flags | FLAG_CENTRE) & ~FLAG_LEFT;
    else if (c == '+') flags |= FLAG_PLUS;
    else if (c == ',') flags |= FLAG_GROUP;
    else if (c == '#') flags |= FLAG_PREFIX;
    else break;
  }
  if (c == '0') {
    flags |= FLAG_ZERO_PAD;
    c = next_directive_char();
  }
  reg[ECX] = 0;
  while (c >= '0' && c <= '9') {
    reg[ECX] = reg[ECX] * 10 + (c - '0');
    c = next_directive_char();
  }
  uint32_t size = 16;
  for (;; c = next_directive_char()) {
    if (c == 'h') size = 8;
    else if (c == 'l' || c == 'L') size = 32;
    else break;
  }
  ds_write32(OPERAND_SIZE, size);
  ds_write32(DIRECTIVE_FLAGS, flags);
  if (c == 0) return Step::END;
  if (c == 's' || c == 'p') {
    const uint32_t pointer = ds_read32(ARGUMENT_POINTER);
    ds_write32(ARGUMENT_POINTER, pointer + 4);
    reg[EDX] = ds_read32(pointer);
    if (c == 'p') reg[EDX] = ds_read32(reg[EDX]);
    return Step::NESTED;
  }
  const uint32_t edi = reg[EDI];
  uint32_t value = fetch_text_argument();
  bool number = true;
  switch (c) {
    case 'd':
      flags |= FLAG_SIGNED;
      ds_write32(DIRECTIVE_FLAGS, flags);
      // The guest clears the low four bits of an 8-bit value and does not
      // sign-extend it.
      if (size == 16) value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value)));
      else if (size == 8) value &= 0xFFFFFFF0u;
      format_number(value, reg[ECX], NumberFormat::DECIMAL);
      break;
    case 'u':
      format_number(value, reg[ECX], NumberFormat::DECIMAL);
      break;
    case 'x':
      format_number(value, reg[ECX], NumberFormat::HEX);
      break;
    case 'X':
      flags |= FLAG_UPPER;
      ds_write32(DIRECTIVE_FLAGS, flags);
      format_number(value, reg[ECX], NumberFormat::HEX);
      break;
    case 'b':
      format_number(value, reg[ECX], NumberFormat::BCD);
      break;
    case 'c':
      emit(value & 0xFFu);
      number = false;
      break;
    default:
      number = false;
      break;
  }
  if (number) emit_text(NUMBER_TEXT);
  reg[EDI] = edi;
  return Step::NEXT;
}

// Width of one character of the current font, with the substitution of the
// narrow image.
uint32_t glyph_width(uint32_t c) {
  uint32_t image = ds_read32(ds_read32(FONT) + 4 * (c - 33));
  if (image == NARROW_IMAGE) image = WIDTH_IMAGE;
  return ds_read16(image);
}

}  // namespace

TRANSLATED_UNIT(chunk_405a7d, 0x00405A7Du, 0x00406D71u)

  // ==== expand_text: EDI = source text ====
  case 0x00405d03:
    ds_write32(TEXT_DEPTH, 0);
    [[fallthrough]];

  // ==== expand_text_nested ====
  case 0x00405d0d: {
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);  // kept too: call_on_ebp_stack's routine sees the caller's EDX
    for (uint32_t word = OPERAND_SIZE; word <= OUTPUT_POINTER; word += 4) guest_push32(ds_read32(word));
    const uint32_t depth = ds_read32(TEXT_DEPTH);
    if (depth > TEXT_DEPTH_LAST) {
      reg[EDI] = TOO_DEEP_TEXT;
      GOTO_ENTRY(EXPAND_FINISH);
    }
    const uint32_t buffer = TEXT_BUFFERS + TEXT_BUFFER_BYTES * depth;
    ds_write32(BUFFER_START, buffer);
    ds_write32(OUTPUT_POINTER, buffer);
    ds_write32(TEXT_DEPTH, depth + 1);
    uint32_t end = reg[EDI];
    for (uint32_t i = 0; i < GUEST_MEMORY_SIZE && ds_read8(end) != 0; ++i) ++end;
    ds_write32(ARGUMENT_POINTER, (end + 2) & ~1u);
    [[fallthrough]];
  }
  case 0x00405d40: {  // made-up resume point: one byte of the source
    const uint32_t c = next_text_char();
    if (c >= 0x01 && c <= 0x1F) {
      emit(c);
      for (uint32_t i = 0; i < reg[EBX]; ++i) emit(ds_read8(reg[EDI] + i));
      reg[EDI] += reg[EBX];
      GOTO_ENTRY(EXPAND_LOOP);
    }
    Step step = Step::NEXT;
    if (c >= 0x80) emit(c);
    else if (c == '%') step = expand_directive();
    else if (c == '\\') step = expand_escape();
    else if (c == 0) step = Step::END;
    else emit(c);
    if (step == Step::NEXT) GOTO_ENTRY(EXPAND_LOOP);
    if (step == Step::END) {
      emit_end();
      GOTO_ENTRY(0x00405D80u);
    }
    // A nested text: expanded at the next level, then copied.
    guest_push32(reg[EDI]);
    reg[EDI] = reg[EDX];
    CALL_ENTRY(EXPAND_TEXT_NESTED, 0x00405D60u);
  }
  case 0x00405d60:  // made-up resume point
    emit_text(reg[EDI]);
    reg[EDI] = guest_pop32();
    GOTO_ENTRY(EXPAND_LOOP);
  case 0x00405d80:  // made-up resume point: the expansion is complete
    reg[EDI] = ds_read32(BUFFER_START);
    ds_write32(TEXT_DEPTH, ds_read32(TEXT_DEPTH) - 1);
    [[fallthrough]];
  case 0x00405d88:  // made-up resume point
    reg[ECX] = ds_read32(ARGUMENT_POINTER);
    for (uint32_t word = OUTPUT_POINTER; word >= OPERAND_SIZE; word -= 4) ds_write32(word, guest_pop32());
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== align_text_line ====
  case 0x00406042: {
    const uint32_t n = ds_read32(MODE) & 3u;
    guest_logic(n, 4);
    if (n == 0) GUEST_RET(0);
    guest_push32(ds_read32(MEASURED_WIDTH));
    CALL_ENTRY(MEASURE_TEXT_LINE, 0x00406060u);
  }
  case 0x00406060: {  // made-up resume point
    uint32_t width = ds_read32(MEASURED_WIDTH);
    if ((ds_read32(MODE) & 3u) == 1) width = guest_shr(width, 1, 4);
    const uint32_t pen = ds_read32(PEN);
    ds_write32(PEN, (((pen & 0xFFFFu) - (width & 0xFFFFu)) & 0xFFFFu) | (((pen >> 16) - (width >> 16)) << 16));
    ds_write32(MEASURED_WIDTH, guest_pop32());
    GUEST_RET(0);
  }

  // ==== load_font_metrics ====
  case 0x004060a0: {
    const uint32_t size = ds_read32(ds_read32(ds_read32(FONT) + FONT_H_ENTRY));
    const uint32_t width = size & 0xFFFFu, height = size >> 16;
    ds_write32(METRICS, (width / 2) | (((height + height / 2) & 0xFFFFu) << 16));
    GUEST_RET(0);
  }

  // ==== next_text_char ====
  case 0x004061f1:
    next_text_char();
    GUEST_RET(0);

  // ==== next_directive_char ====
  case 0x0040620c:
    next_directive_char();
    GUEST_RET(0);

  // ==== fetch_text_argument ====
  case 0x0040621a:
    reg[EDI] = fetch_text_argument();
    GUEST_RET(0);

  // ==== measure_text_line: the width of the line at EDI ====
  case 0x004062e9: {
    const uint32_t saved[] = {reg[EAX], reg[EBX], reg[ECX], reg[EDX], reg[EDI]};
    uint32_t spacing_x = ds_read16(SPACING);
    uint32_t width = 0;
    for (uint32_t i = 0; i < GUEST_MEMORY_SIZE; ++i) {
      const uint32_t c = next_text_char();
      if (c == 0 || c == 0x0D) break;
      if (c >= 0x01 && c <= 0x1F) {
        if (c == 0x06) spacing_x = ds_read16(reg[EDI]);
        reg[EDI] += reg[EBX];
      } else if (c == 0x20) {
        width += ds_read16(METRICS);
      } else {
        width += glyph_width(c) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(spacing_x)));
      }
    }
    ds_write32(MEASURED_WIDTH, width);
    reg[EAX] = saved[0];
    reg[EBX] = saved[1];
    reg[ECX] = saved[2];
    reg[EDX] = saved[3];
    reg[EDI] = saved[4];
    GUEST_RET(0);
  }

  // ==== format_decimal_grouped: EDI = value ====
  case 0x004063b5: {
    const uint32_t ecx = reg[ECX], flags = ds_read32(DIRECTIVE_FLAGS), mode = ds_read32(MODE);
    ds_write32(DIRECTIVE_FLAGS, FLAG_GROUP);
    format_number(reg[EDI], 0, NumberFormat::DECIMAL);
    reg[ECX] = ecx;
    ds_write32(DIRECTIVE_FLAGS, flags);
    ds_write32(MODE, mode);
    GUEST_RET(0);
  }

  // ==== format_decimal: EDI = value, ECX = width ====
  case 0x004063e1:
    format_number(reg[EDI], reg[ECX], NumberFormat::DECIMAL);
    GUEST_RET(0);

  // ==== format_hex ====
  case 0x004064a0:
    format_number(reg[EDI], reg[ECX], NumberFormat::HEX);
    GUEST_RET(0);

  // ==== format_bcd ====
  case 0x00406580:
    format_number(reg[EDI], reg[ECX], NumberFormat::BCD);
    GUEST_RET(0);

  // ==== run_descriptor_list: EDI = list (EBP-stack routine) ====
  case 0x0040668c:
    guest_sub(ds_read8(reg[EDI]), 0, 1);
    if (ds_read8(reg[EDI]) == 0) EBP_RET();
    reg[EDI] = (reg[EDI] + 2) & ~1u;
    reg[EDX] = ds_read32(reg[EDI]);
    ds_write32(AUX_REG_5C, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x04);
    ds_write32(AUX_REG_58, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x08);
    ds_write32(SCRIPT_REG, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x0C);
    ds_write32(ENGINE_TEMP_48, reg[EDX]);
    reg[EBX] = ds_read32(reg[EDI] + 0x10);
    reg[EAX] = ds_read32(reg[EDI] + 0x14);
    ebp_push(RUN_DESCRIPTOR_LIST);
    GOTO_ENTRY(reg[EBX]);

  // ==== load_descriptor24: EDI = Descriptor24 ====
  case 0x00406698:
    reg[EDX] = ds_read32(reg[EDI]);
    ds_write32(AUX_REG_5C, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x04);
    ds_write32(AUX_REG_58, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x08);
    ds_write32(SCRIPT_REG, reg[EDX]);
    reg[EDX] = ds_read32(reg[EDI] + 0x0C);
    ds_write32(ENGINE_TEMP_48, reg[EDX]);
    reg[EBX] = ds_read32(reg[EDI] + 0x10);
    reg[EAX] = ds_read32(reg[EDI] + 0x14);
    reg[EDI] += 24;
    GUEST_RET(0);

  // ==== call_descriptor24 (EBP-stack routine) ====
  case 0x004066c7:
    CALL_ENTRY(LOAD_DESCRIPTOR24, 0x004066CCu);
  case 0x004066cc:  // made-up resume point
    return CALL_ON_EBP_STACK;

  // ==== object_copy_body: +08h-+4Bh of object EDI into object EAX ====
  case 0x004066d1:
    for (uint32_t offset = 0x08; offset < 0x4C; offset += 4) ds_write32(reg[EAX] + offset, ds_read32(reg[EDI] + offset));
    ds_write32(reg[EAX] + 0x30, 0);
    ds_write32(reg[EAX] + 0x38, 0);
    GUEST_RET(0);

  // ==== bios_set_video_mode: AL = mode ====
  case 0x004066f0:
    reg[EAX] &= 0xFFu;
    guest_interrupt(0x10, 0x004066F3u);
    GUEST_RET(0);

  // ==== bios_get_video_mode: EAX = the current mode ====
  case 0x004066f8:
    set_low16(EAX, 0x0F00u);
    guest_interrupt(0x10, 0x004066FCu);
    reg[EAX] &= 0xFFu;
    GUEST_RET(0);

  // ==== draw_sprite ====
  case 0x00406708: {
    if (guest_logic(reg[ECX] & 0xFFFFu, 4) == 0) GUEST_RET(0);
    if (guest_logic(reg[ECX] >> 16, 4) == 0) GUEST_RET(0);
    const int32_t y = static_cast<int16_t>(reg[EDI] >> 16);
    if (y < 0 || y >= static_cast<int32_t>(ROWS)) GUEST_RET(0);  // no row to draw into
    if ((reg[EDX] & 0x0Cu) == 0x0Cu) GOTO_ENTRY(0x00406750u);
    const uint32_t data = ds_read32(BANK_DATA + 24 * (reg[ESI] >> 24));
    if (data != 0) {
      reg[ESI] = data + (reg[ESI] & 0x00FFFFFFu);
      GOTO_ENTRY(0x00406750u);
    }
    guest_push32(reg[EAX]);
    reg[EAX] = reg[ESI];
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x00406740u);
  }
  case 0x00406740:  // made-up resume point
    reg[ESI] = reg[EAX];
    reg[EAX] = guest_pop32();
    [[fallthrough]];
  case 0x00406750: {  // made-up resume point
    uint32_t colour = ds_read8(PALETTE_SLOT_FIRST + 8 * (reg[EAX] & 0xFFFFu));
    if (reg[EDX] & 0x08u) colour += (reg[EAX] >> 16) & 0xFFu;
    reg[EAX] = (colour - 1) & 0xFFu;
    const int32_t x = static_cast<int16_t>(reg[EDI]);
    const int32_t y = static_cast<int16_t>(reg[EDI] >> 16);
    reg[EDI] = static_cast<uint32_t>(x) + ds_read32(DRAW_BUFFER_PTR) + ds_read32(ROW_OFFSETS + 4 * static_cast<uint32_t>(y));
    reg[EBP] = reg[ECX] >> 16;
    reg[ECX] &= 0xFFFFu;
    reg[EBX] = ds_read32(SPRITE_ROUTINE_TABLE + 4 * (reg[EDX] & 0xFFu));
    GOTO_ENTRY(reg[EBX]);
  }

  // ==== init_screen_buffers ====
  case 0x00406797:
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_B);
    ds_write32(PICTURE_BUFFER, 0);
    reg[EDI] = ROW_OFFSETS;
    reg[EAX] = 0;
    reg[EBX] = ROW_BYTES;
    reg[ECX] = ROWS;
    [[fallthrough]];
  case 0x004067b0:  // made-up resume point: one row offset
    ds_write32(reg[EDI], reg[EAX]);
    reg[EDI] += 4;
    reg[EAX] += reg[EBX];
    if (--reg[ECX] != 0) GOTO_ENTRY(0x004067B0u);  // LOOP
    GUEST_RET(0);

  // ==== present_back_buffer ====
  case 0x004067d0: {
    const bool fixed = ds_read8(FIXED_DRAW_BUFFER) != 0;
    const bool drawing_a = ds_read32(DRAW_BUFFER_PTR) == SCREEN_BUFFER_A;
    guest_sub(ds_read32(OPTION_8), 2, 4);
    if (ds_read32(OPTION_8) == 2) {  // whole-frame copy
      reg[EDI] = VGA_WINDOW;
      if (fixed) {
        reg[ESI] = SCREEN_BUFFER_A;
        CALL_ENTRY(COPY_SCREEN, 0x00406800u);
      }
      if (drawing_a) {
        reg[ESI] = SCREEN_BUFFER_A;
        CALL_ENTRY(COPY_SCREEN, 0x00406808u);
      }
      reg[ESI] = SCREEN_BUFFER_B;
      CALL_ENTRY(COPY_SCREEN, 0x00406810u);
    }
    reg[EBP] = VGA_WINDOW;  // changed-doubleword update
    if (fixed || drawing_a) {
      reg[ESI] = SCREEN_BUFFER_A;
      reg[EDI] = SCREEN_BUFFER_B;
      CALL_OUT(COPY_CHANGED_DWORDS, fixed ? 0x00406820u : 0x00406830u);
    }
    reg[ESI] = SCREEN_BUFFER_B;
    reg[EDI] = SCREEN_BUFFER_A;
    CALL_OUT(COPY_CHANGED_DWORDS, 0x00406838u);
  }
  case 0x00406800:  // made-up resume point
    GUEST_RET(0);
  case 0x00406808:  // made-up resume point
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_B);
    GUEST_RET(0);
  case 0x00406810:  // made-up resume point
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_B);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    GUEST_RET(0);
  case 0x00406820:  // made-up resume point: b takes the frame now shown
    reg[ESI] = SCREEN_BUFFER_A;
    reg[EDI] = SCREEN_BUFFER_B;
    CALL_ENTRY(COPY_SCREEN, 0x00406828u);
  case 0x00406828:  // made-up resume point
    GUEST_RET(0);
  case 0x00406830:  // made-up resume point
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_B);
    GUEST_RET(0);
  case 0x00406838:  // made-up resume point
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_B);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    GUEST_RET(0);

  // ==== copy_screen_320x200: ESI = source, EDI = destination ====
  case 0x004068cb:
    set_low8(ECX, ROWS);
    [[fallthrough]];
  case 0x004068d0:  // one row
    for (uint32_t i = 0; i < ROW_BYTES; i += 4) {
      reg[EAX] = ds_read32(reg[ESI] + i);
      ds_write32(reg[EDI] + i, reg[EAX]);
    }
    reg[ESI] += ROW_BYTES;
    reg[EDI] += ROW_BYTES;
    set_low8(ECX, guest_dec(reg[ECX], 1));
    if ((reg[ECX] & 0xFFu) != 0) GOTO_ENTRY(COPY_ROW);
    GUEST_RET(0);

  // ==== fill_screen_320x200: EAX = pattern, EDI = first row, EBX = stride ====
  case 0x00406be3:
    set_low8(ECX, ROWS);
    [[fallthrough]];
  case 0x00406be8:  // one row
    for (uint32_t i = 0; i < ROW_BYTES; i += 4) ds_write32(reg[EDI] + i, reg[EAX]);
    reg[EDI] += reg[EBX];
    set_low8(ECX, guest_dec(reg[ECX], 1));
    if ((reg[ECX] & 0xFFu) != 0) GOTO_ENTRY(FILL_ROW);
    return FILL_SCREEN_RET;

TRANSLATED_UNIT_END
