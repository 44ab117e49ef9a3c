// SB16.DIG, the game's real-mode digital sound driver for the Sound Blaster
// 16, as translated code.
//
// The sound library calls it through real-mode interrupt 66h (offset 016Ah)
// with AX = function and BX = driver number; the card's interrupt line
// reaches the handler at 0682h, which the driver puts into the vector table
// itself. The header (0000h-0169h) and the data area (040Ch-0579h) are a
// fixed layout shared with the library; the function tables and the DMA
// port tables in the header are read from guest memory at run time.
//
// The thirteen routines of the two function tables have no fixed offset in
// this program: their offsets are taken from the driver's own tables when its
// segment is recognised, and a call through a table reaches the routine of
// that function number. Return points of this translation lie past the end
// of the file (0AFCh up), where no table offset can point.
//
// Near calls that may be interrupted (the retrace wait of the interrupt
// test) push 16-bit return offsets on the real-mode stack; the others are
// host calls that finish before the driver returns to the bridge. Both
// services end in IRET, which reloads the caller's flags: the arithmetic
// flags of the work in between are not recorded.
#include "translated/drivers/driver_descriptors.h"
#include "translated/drivers/real_mode_shape.h"

namespace {

// ---- Header ---------------------------------------------------------------------
constexpr uint32_t IO_CONFIGURATIONS = 0x000C;  // offset, segment
constexpr uint32_t IO_CONFIGURATION_COUNT = 0x0010;
constexpr uint32_t ENVIRONMENT_NAME = 0x0012;  // offset, segment
constexpr uint32_t IO_PORT = 0x0016;
constexpr uint32_t IO_IRQ = 0x0018;
constexpr uint32_t IO_DMA_8 = 0x001A;
constexpr uint32_t IO_DMA_16 = 0x001C;
constexpr uint32_t IO_BLOCK_END = 0x002E;       // 0016h-002Dh: the I/O parameter block
constexpr uint32_t UNUSED_WORD_2E = 0x002E;
constexpr uint32_t BUSY = 0x0030;
constexpr uint32_t DRIVER_NUMBER = 0x0032;
constexpr uint32_t PREVIOUS_HANDLER = 0x0036;  // offset, segment
constexpr uint32_t CONFIG_TEXT = 0x003A;        // 128 bytes
constexpr uint32_t CONFIG_TEXT_LENGTH = 0x80;
constexpr uint32_t FUNCTION_TABLE_300 = 0x010A;
constexpr uint32_t FUNCTION_TABLE_400 = 0x0118;
constexpr uint32_t SAVED_REGISTERS = 0x0124;    // AX, BX, CX, DX, SI, DI
constexpr uint32_t DMA_PAGE_PORTS = 0x0130;
constexpr uint32_t DMA_ADDRESS_PORTS = 0x0138;
constexpr uint32_t DMA_COUNT_PORTS = 0x0140;
constexpr uint32_t DMA_MASK_PORTS = 0x0148;
constexpr uint32_t DMA_MODE_PORTS = 0x0150;
constexpr uint32_t DMA_FLIPFLOP_PORTS = 0x0158;
constexpr uint32_t DMA_CHANNEL = 0x0160;
constexpr uint32_t DMA_MODE = 0x0162;
constexpr uint32_t DMA_BUFFER = 0x0164;  // offset, segment
constexpr uint32_t DMA_COUNT = 0x0168;

// ---- Data area ------------------------------------------------------------------
constexpr uint32_t DRIVER_INFO_TABLE = 0x040C;
constexpr uint32_t BUFFER0 = 0x04FC;  // offset, segment
constexpr uint32_t BUFFER1 = 0x0500;
constexpr uint32_t CURRENT_HALF = 0x0504;
constexpr uint32_t BLASTER_TEXT = 0x0506;
constexpr uint32_t DEFAULT_CONFIGURATIONS = 0x050E;
constexpr uint32_t TRANSFER_COMMANDS = 0x053E;
constexpr uint32_t TRANSFER_MODES = 0x0542;
constexpr uint32_t PAUSE_COMMANDS = 0x0546;
constexpr uint32_t CONTINUE_COMMANDS = 0x054A;
constexpr uint32_t TEST_BUFFER = 0x054E;
constexpr uint32_t IRQ = 0x0552;
constexpr uint32_t RESET_PORT = 0x0554;
constexpr uint32_t READ_PORT = 0x0556;
constexpr uint32_t WRITE_PORT = 0x0558;
constexpr uint32_t STATUS_PORT = 0x055A;
constexpr uint32_t ACK16_PORT = 0x055C;
constexpr uint32_t MIXER_INDEX_PORT = 0x055E;
constexpr uint32_t MIXER_DATA_PORT = 0x0560;
constexpr uint32_t DSP_VERSION = 0x0562;
constexpr uint32_t IRQ_TEST_COUNT = 0x0564;
constexpr uint32_t OLD_IRQ_VECTOR = 0x0566;  // offset, segment
constexpr uint32_t OLD_PIC_MASKS = 0x056A;
constexpr uint32_t CURRENT_FORMAT = 0x056C;
constexpr uint32_t REQUESTED_RATE = 0x056E;
constexpr uint32_t PROGRAMMED_RATE = 0x0570;
constexpr uint32_t SAVED_MIXER_VOLUME = 0x0572;
constexpr uint32_t VOLUME_WORD = 0x0574;
constexpr uint32_t RESUME_MARKER = 0x0576;
constexpr uint32_t PLAY_STATE = 0x0578;

// play_state values.
constexpr uint32_t STATE_IDLE = 0, STATE_IRQ_TEST = 1, STATE_STOP_REQUESTED = 2, STATE_PLAYING = 3;

constexpr uint32_t HANDLER_OFFSET = 0x0682;
constexpr uint32_t BIOS_CRT_PORT = 0x0463;  // linear, the CRT controller's index port
constexpr uint32_t FUNCTION_COUNT = 13;     // 300h-306h, 400h-405h
constexpr uint32_t IRQ_TEST_RETRACES = 35;

// ---- Registers and memory in 16-bit terms -------------------------------------


// The driver's variables, addressed through CS (DS equals CS wherever the
// driver addresses them through DS).
inline uint32_t var_address(uint32_t offset) { return linear(SEG_CS, offset & 0xFFFF); }
inline uint32_t var8(uint32_t offset) { return mem_read8(var_address(offset)); }
inline uint32_t var16(uint32_t offset) { return mem_read16(var_address(offset)); }
inline void put8(uint32_t offset, uint32_t value) { mem_write8(var_address(offset), static_cast<uint8_t>(value)); }
inline void put16(uint32_t offset, uint32_t value) { mem_write16(var_address(offset), static_cast<uint16_t>(value)); }
inline uint32_t code_segment() { return g_cpu.seg_sel[SEG_CS] & 0xFFFF; }

inline uint32_t in8(uint32_t port) { return port_in(port & 0xFFFF, 1) & 0xFF; }
inline void out8(uint32_t port, uint32_t value) { port_out(port & 0xFFFF, value & 0xFF, 1); }

inline uint32_t near_return() { return guest_pop16(); }

// A function's result goes to the saved AX, which the API entry reloads.
inline void set_result(uint32_t value) { put16(SAVED_REGISTERS, value); }

// pushf / popf on the real-mode stack.
inline void push_flags() { guest_push16(static_cast<uint16_t>(materialize_eflags())); }
inline void pop_flags() { set_eflags((materialize_eflags() & 0xFFFF0000u) | guest_pop16()); }

// ---- DSP and mixer ----------------------------------------------------------------

// sb16_dsp_acknowledge: CF set when the interrupt was the DSP's (and is now
// acknowledged) or when the DSP predates the mixer's interrupt status.
bool dsp_acknowledge() {
  if (var16(DSP_VERSION) < 0x0400) {
    in8(var16(STATUS_PORT));
    return true;
  }
  out8(var16(MIXER_INDEX_PORT), 0x82);
  const uint32_t status = in8(var16(MIXER_DATA_PORT));
  if (status & 1) {
    in8(var16(STATUS_PORT));
    return true;
  }
  if (status & 2) {
    in8(var16(ACK16_PORT));
    return true;
  }
  return false;
}

// sb16_dsp_write: waits for the write port to read bit 7 clear (a second
// wait after an acknowledge), then writes the byte in any case.
void dsp_write(uint32_t value) {
  const uint32_t port = var16(WRITE_PORT);
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (uint32_t n = 0; n < 196608; ++n)
      if (!(in8(port) & 0x80)) {
        out8(port, value);
        return;
      }
    if (attempt == 0) dsp_acknowledge();
  }
  out8(port, value);
}

// sb16_dsp_read: the byte in AL, CF clear; CF set after 65,536 reads
// without data.
bool dsp_read() {
  const uint32_t status = var16(STATUS_PORT);
  for (uint32_t n = 0; n < 65536; ++n)
    if (in8(status) & 0x80) {
      set_low8(EAX, in8(var16(READ_PORT)));
      return true;
    }
  return false;
}

// sb16_dsp_reset: AX = 1 when the DSP answered (its version stored), else 0.
void dsp_reset() {
  const uint32_t reset = var16(RESET_PORT);
  out8(reset, 1);
  for (int n = 0; n < 20; ++n) in8(reset);
  out8(reset, 0);
  bool answered = false;
  for (uint32_t n = 0; n < 65536 && !answered; ++n)
    if (in8(var16(STATUS_PORT)) & 0x80) answered = in8(var16(READ_PORT)) == 0xAA;
  if (!answered) {
    set_low16(EAX, 0);
    return;
  }
  dsp_write(0xE1);
  dsp_read();
  const uint32_t major = r8l(EAX);
  dsp_read();
  put16(DSP_VERSION, (major << 8) | r8l(EAX));
  set_low16(EAX, 1);
}

uint32_t mixer_read(uint32_t index) {
  out8(var16(MIXER_INDEX_PORT), index);
  return in8(var16(MIXER_DATA_PORT));
}
void mixer_write(uint32_t index, uint32_t value) {
  out8(var16(MIXER_INDEX_PORT), index);
  out8(var16(MIXER_DATA_PORT), value);
}

// sb16_read_voice_volume: AL = left, AH = right (top five bits).
void read_voice_volume() {
  set_low8(EAX, mixer_read(0x32) & 0xF8);
  set_high8(EAX, mixer_read(0x33) & 0xF8);
}

// sb16_write_voice_volume: AL to register 32h, AH to 33h, low three bits kept.
void write_voice_volume() {
  const uint32_t values[2] = {r8l(EAX), r8h(EAX)};
  for (uint32_t k = 0; k < 2; ++k) {
    const uint32_t index = 0x32 + k;
    mixer_write(index, (mixer_read(index) & 0x07) | (values[k] & 0xF8));
  }
}

// sb16_set_ports: the port variables from io_port, irq from io_irq.
void set_ports() {
  const uint32_t base = var16(IO_PORT);
  put16(IRQ, var16(IO_IRQ));
  put16(RESET_PORT, base + 0x06);
  put16(READ_PORT, base + 0x0A);
  put16(WRITE_PORT, base + 0x0C);
  put16(STATUS_PORT, base + 0x0E);
  put16(ACK16_PORT, base + 0x0F);
  put16(MIXER_INDEX_PORT, base + 0x04);
  put16(MIXER_DATA_PORT, base + 0x05);
}

// ---- DMA controller -------------------------------------------------------------

inline uint32_t channel_port(uint32_t table) { return var8(table + (var16(DMA_CHANNEL) & 0xFFFF)); }

void mask_dma() { out8(channel_port(DMA_MASK_PORTS), (var16(DMA_CHANNEL) & 3) | 4); }
void unmask_dma() { out8(channel_port(DMA_MASK_PORTS), var16(DMA_CHANNEL) & 3); }

// sb16_program_dma: the channel is left masked.
void program_dma() {
  push_flags();
  g_cpu.if_flag = 0;
  mask_dma();
  out8(channel_port(DMA_FLIPFLOP_PORTS), 0);
  const uint32_t channel = var16(DMA_CHANNEL);
  const uint32_t linear_address = ((var16(DMA_BUFFER + 2) << 4) + var16(DMA_BUFFER)) & 0xFFFFF;
  uint32_t address = linear_address & 0xFFFF;
  uint32_t page = linear_address >> 16;
  uint32_t count = var16(DMA_COUNT);
  if (channel >= 4) {
    address = (linear_address >> 1) & 0xFFFF;
    page &= 0xFE;
    count = (((count + 1) >> 1) - 1) & 0xFFFF;  // the addition's carry is bit 15 of the half
  }
  out8(channel_port(DMA_ADDRESS_PORTS), address & 0xFF);
  out8(channel_port(DMA_ADDRESS_PORTS), address >> 8);
  out8(channel_port(DMA_COUNT_PORTS), count & 0xFF);
  out8(channel_port(DMA_COUNT_PORTS), count >> 8);
  out8(channel_port(DMA_PAGE_PORTS), page);
  out8(channel_port(DMA_MODE_PORTS), (channel & 3) | var16(DMA_MODE));
  pop_flags();
}

// ---- Interrupt controller and vectors ---------------------------------------------

inline uint32_t irq_vector(uint32_t line) { return line >= 8 ? line + 0x70 - 8 : line + 8; }
inline uint32_t irq_bits(uint32_t line) {
  uint32_t bits = (1u << (line & 0x1F)) & 0xFFFF;
  if (line >= 8) bits |= 0x04;
  return bits;
}

// sb16_hook_irq: AX = line, DX = handler offset. Out: the old vector's offset
// in BX and segment in CX, the old masks in AX (master low, slave high).
void hook_irq() {
  const uint32_t line = r16(EAX);
  const uint32_t vector = irq_vector(line) & 0xFF;
  push_flags();
  g_cpu.if_flag = 0;
  set_low16(EBX, mem_read16(vector * 4));
  set_low16(ECX, mem_read16(vector * 4 + 2));
  mem_write16(vector * 4, static_cast<uint16_t>(r16(EDX)));
  mem_write16(vector * 4 + 2, static_cast<uint16_t>(code_segment()));
  const uint32_t bits = irq_bits(line);
  const uint32_t slave = in8(0xA1);
  out8(0xA1, slave & ~(bits >> 8));
  const uint32_t master = in8(0x21);
  out8(0x21, master & ~bits);
  set_low16(EAX, master | (slave << 8));
  pop_flags();
}

// sb16_unhook_irq: AX = line, BX = old offset, CX = old segment, DX = old
// masks; the line's mask bits return to their old values, others stay.
void unhook_irq() {
  const uint32_t line = r16(EAX);
  const uint32_t vector = irq_vector(line) & 0xFF;
  push_flags();
  g_cpu.if_flag = 0;
  mem_write16(vector * 4, static_cast<uint16_t>(r16(EBX)));
  mem_write16(vector * 4 + 2, static_cast<uint16_t>(r16(ECX)));
  const uint32_t bits = irq_bits(line);
  const uint32_t old_masks = r16(EDX);
  const uint32_t slave_bits = bits >> 8;
  out8(0xA1, (in8(0xA1) & ~slave_bits) | ((old_masks >> 8) & slave_bits));
  out8(0x21, (in8(0x21) & ~bits & 0xFF) | (old_masks & bits & 0xFF));
  pop_flags();
}

// Hooks the driver's line with its handler, keeping what was there.
void hook_own_irq() {
  set_low16(EAX, var16(IRQ));
  set_low16(EDX, HANDLER_OFFSET);
  hook_irq();
  put16(OLD_IRQ_VECTOR, r16(EBX));
  put16(OLD_IRQ_VECTOR + 2, r16(ECX));
  put16(OLD_PIC_MASKS, r16(EAX));
}
void unhook_own_irq() {
  set_low16(EAX, var16(IRQ));
  set_low16(EBX, var16(OLD_IRQ_VECTOR));
  set_low16(ECX, var16(OLD_IRQ_VECTOR + 2));
  set_low16(EDX, var16(OLD_PIC_MASKS));
  unhook_irq();
}

// ---- Settings text ----------------------------------------------------------------

// sb16_parse_number: BX = base, SI = text offset. AX = the number or FFFFh;
// SI is left behind the digits (at a bad character when one ends it).
void parse_number() {
  const uint32_t base = r16(EBX);
  uint32_t at = r16(ESI);
  while (var8(at) == ' ') ++at;
  uint32_t value = 0xFFFF;
  if (var8(at) != 0) {
    value = 0;
    for (uint32_t c = var8(at); c != 0 && c != ' '; c = var8(++at)) {
      if (c >= 'a' && c <= 'z') c -= 0x20;
      uint32_t digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else {
        value = 0xFFFF;
        break;
      }
      value = (value * base + digit) & 0xFFFF;
    }
  }
  set_low16(ESI, at);
  set_low16(EAX, value);
}

// ---- Function routines --------------------------------------------------------------

// 300h
void describe_io() {
  put16(CURRENT_HALF, 0xFFFF);
  put16(IO_CONFIGURATIONS, DEFAULT_CONFIGURATIONS);
  put16(IO_CONFIGURATIONS + 2, code_segment());
  put16(ENVIRONMENT_NAME, BLASTER_TEXT);
  put16(ENVIRONMENT_NAME + 2, code_segment());
  put16(IO_CONFIGURATION_COUNT, 2);
  put16(UNUSED_WORD_2E, 0xFFFF);
  put16(VOLUME_WORD, 0x0064);
  put16(RESUME_MARKER, 0);
  put16(PLAY_STATE, STATE_IDLE);
  set_result(1);
}

// 301h: DX:AX the driver information table, CX:BX buffer0.
void get_tables() {
  put16(SAVED_REGISTERS + 0, DRIVER_INFO_TABLE);
  put16(SAVED_REGISTERS + 2, BUFFER0);
  put16(SAVED_REGISTERS + 4, code_segment());
  put16(SAVED_REGISTERS + 6, code_segment());
}

// 303h
void parse_environment() {
  for (uint32_t k = IO_PORT; k < IO_BLOCK_END; ++k) put8(k, 0xFF);
  for (uint32_t k = CONFIG_TEXT + 0x7E; k + 1 > CONFIG_TEXT; --k) put8(k + 1, var8(k));
  put8(CONFIG_TEXT, ' ');
  uint32_t i = 0;
  while (i < CONFIG_TEXT_LENGTH && var8(CONFIG_TEXT + i) != 0) {
    const uint32_t next = var8(CONFIG_TEXT + i + 1);
    if (var8(CONFIG_TEXT + i) == ' ' && (next == 'A' || next == 'a')) {
      set_low16(EBX, 16);
      set_low16(ESI, CONFIG_TEXT + i + 2);
      parse_number();
      put16(IO_PORT, r16(EAX));
      i = r16(ESI) - CONFIG_TEXT;
    } else {
      ++i;
    }
  }
  set_result(var16(IO_PORT));
}

// First part of 304h, up to the retrace waits; false when the DSP does not
// qualify (AX = 0 stored).
bool detect_start() {
  set_low16(EAX, 0);
  set_ports();
  dsp_reset();
  if (r16(EAX) == 0 || var16(DSP_VERSION) < 0x0400) {
    set_result(0);
    return false;
  }
  const uint32_t irq_select = mixer_read(0x80);
  put16(IO_IRQ, (irq_select & 1) ? 2 : (irq_select & 2) ? 5 : (irq_select & 4) ? 7 : (irq_select & 8) ? 10 : 0xFFFF);
  const uint32_t dma_select = mixer_read(0x81);
  put16(IO_DMA_8, (dma_select & 1) ? 0 : (dma_select & 2) ? 1 : (dma_select & 8) ? 3 : 0xFFFF);
  put16(IO_DMA_16, (dma_select & 0x80) ? 7 : (dma_select & 0x40) ? 6 : (dma_select & 0x20) ? 5 : 0xFFFF);
  set_ports();
  hook_own_irq();

  push_flags();
  g_cpu.if_flag = 1;
  for (uint32_t k = 0; k < 4; ++k) put8(TEST_BUFFER + k, 0x80);
  put16(DMA_BUFFER, TEST_BUFFER);
  put16(DMA_BUFFER + 2, code_segment());
  put16(DMA_COUNT, 3);
  put16(DMA_MODE, 0x48);
  put16(DMA_CHANNEL, var16(IO_DMA_16) == 0xFFFF ? var16(IO_DMA_8) : var16(IO_DMA_16));
  program_dma();
  unmask_dma();

  put16(PLAY_STATE, STATE_IRQ_TEST);
  put16(IRQ_TEST_COUNT, 0);
  for (uint32_t b : {0x41u, 0x56u, 0x22u, 0xB0u, 0x30u, 0x00u, 0x00u}) dsp_write(b);
  set_low16(EAX, 0);
  set_low16(ESI, IRQ_TEST_RETRACES);
  return true;
}

// Last part of 304h: the test transfer stopped, flags and vector restored.
void detect_finish() {
  mask_dma();
  pop_flags();
  const uint32_t result = r16(EAX);
  unhook_own_irq();
  set_low16(EAX, result);
  set_result(result);
}

// 305h
void init_hardware() {
  hook_own_irq();
  read_voice_volume();
  put16(SAVED_MIXER_VOLUME, r16(EAX));
  const uint32_t left = r8l(EAX);
  put16(VOLUME_WORD, left | (left << 8));
  set_low16(EAX, var16(VOLUME_WORD));
  write_voice_volume();
  set_result(1);
}

// 306h
void shutdown_hardware() {
  dsp_reset();
  unhook_own_irq();
  set_low16(EAX, var16(SAVED_MIXER_VOLUME));
  write_voice_volume();
  set_result(1);
}

// 400h: DX = volume 0-127, or FFFFh to only ask.
void volume() {
  if (r16(EDX) != 0xFFFF) {
    const uint32_t v = (r8l(EDX) * 2) & 0xFF;
    put16(VOLUME_WORD, v | (v << 8));
    set_low16(EAX, var16(VOLUME_WORD));
    write_voice_volume();
  }
  set_result((var16(VOLUME_WORD) & 0xFF) >> 1);
}

inline bool format_is_8bit(uint32_t format) { return var8(TRANSFER_COMMANDS + format) > 0xC0; }

// 401h: CX = sample rate, DX = format 0-3.
void play() {
  const uint32_t format = r16(EDX);
  if (format >= 4) return;  // the saved AX stays FFFFh
  put16(REQUESTED_RATE, r16(ECX));
  const uint32_t state = var16(PLAY_STATE);
  if (state == STATE_PLAYING || state == STATE_STOP_REQUESTED) {
    put16(PLAY_STATE, STATE_PLAYING);
    set_result(1);
    return;
  }
  if (var16(RESUME_MARKER) != 0) {
    put16(CURRENT_HALF, var16(RESUME_MARKER) - 1);
    put16(RESUME_MARKER, 0);
    dsp_write(var8(CONTINUE_COMMANDS + var16(CURRENT_FORMAT)));
    put16(PLAY_STATE, STATE_PLAYING);
    set_result(1);
    return;
  }
  const bool eight_bit = format_is_8bit(format);
  const uint32_t half_bytes = (var16(BUFFER1) - var16(BUFFER0)) & 0xFFFF;
  put16(DMA_BUFFER, var16(BUFFER0));
  put16(DMA_BUFFER + 2, var16(BUFFER0 + 2));
  put16(DMA_MODE, 0x58);
  put16(DMA_COUNT, 2 * half_bytes - 1);
  put16(DMA_CHANNEL, eight_bit || var16(IO_DMA_16) == 0xFFFF ? var16(IO_DMA_8) : var16(IO_DMA_16));
  program_dma();
  unmask_dma();

  const uint32_t rate = var16(REQUESTED_RATE);
  put16(PROGRAMMED_RATE, rate);
  dsp_write(0x41);
  dsp_write(rate >> 8);
  dsp_write(rate & 0xFF);
  put16(CURRENT_FORMAT, format);

  const uint32_t block = ((eight_bit ? half_bytes : half_bytes >> 1) - 1) & 0xFFFF;
  dsp_write(var8(TRANSFER_COMMANDS + format));
  dsp_write(var8(TRANSFER_MODES + format));
  dsp_write(block & 0xFF);
  dsp_write(block >> 8);
  put16(CURRENT_HALF, 0);
  put16(PLAY_STATE, STATE_PLAYING);
  set_result(1);
}

// 402h
void request_stop() {
  if (var16(PLAY_STATE) == STATE_PLAYING) {
    put16(PLAY_STATE, STATE_STOP_REQUESTED);
    set_result(1);
  } else {
    set_result(0);
  }
}

// The handler's work once the DSP's interrupt is acknowledged.
void block_interrupt() {
  const uint32_t format = var16(CURRENT_FORMAT) & 3;
  switch (var16(PLAY_STATE)) {
    case STATE_IRQ_TEST:
      put16(IRQ_TEST_COUNT, var16(IRQ_TEST_COUNT) + 1);
      break;
    case STATE_STOP_REQUESTED:
      dsp_write(var8(PAUSE_COMMANDS + format));
      put16(RESUME_MARKER, (var16(CURRENT_HALF) ^ 1) + 1);
      put16(CURRENT_HALF, 0xFFFF);
      put16(PLAY_STATE, STATE_IDLE);
      break;
    case STATE_PLAYING:
      if (var16(REQUESTED_RATE) != var16(PROGRAMMED_RATE)) {
        const uint32_t rate = var16(REQUESTED_RATE);
        put16(PROGRAMMED_RATE, rate);
        dsp_write(var8(PAUSE_COMMANDS + format));
        dsp_write(0x41);
        dsp_write(rate >> 8);
        dsp_write(rate & 0xFF);
        dsp_write(var8(CONTINUE_COMMANDS + format));
      }
      put16(CURRENT_HALF, var16(CURRENT_HALF) ^ 1);
      break;
    default:
      break;
  }
}

// ---- Function tables ------------------------------------------------------------------

using FunctionRoutine = void (*)();
void nothing() {}
void result_one() { set_result(1); }
void detect_in_switch() {}

// Routine of each function number, in table order (300h-306h, 400h-405h).
// 304h has resumable parts and is handled in the switch.
constexpr FunctionRoutine FUNCTION_ROUTINES[FUNCTION_COUNT] = {
    describe_io, get_tables, result_one, parse_environment, detect_in_switch, init_hardware, shutdown_hardware,
    volume, play, request_stop, result_one, result_one, nothing};
constexpr uint32_t DETECT_INDEX = 4;

// The table offsets of every recognised segment.
struct SegmentTables {
  uint32_t segment;
  uint16_t offsets[FUNCTION_COUNT];
};
SegmentTables segment_tables[VERIFIED_SEGMENT_LIMIT];
uint32_t segment_table_count = 0;

// The routine index that the current segment's tables give offset ip, or -1.
int table_routine(uint32_t ip) {
  const uint32_t segment = code_segment();
  for (uint32_t i = 0; i < segment_table_count; ++i) {
    if (segment_tables[i].segment != segment) continue;
    for (uint32_t k = 0; k < FUNCTION_COUNT; ++k)
      if (segment_tables[i].offsets[k] == ip) return static_cast<int>(k);
    return -1;
  }
  return -1;
}

}  // namespace

// Records the offsets of the two function tables at a newly recognised segment.
void sb16_dig_segment_verified(uint32_t segment) {
  uint32_t slot = 0;
  while (slot < segment_table_count && segment_tables[slot].segment != segment) ++slot;
  if (slot == VERIFIED_SEGMENT_LIMIT) slot = 0;
  if (slot == segment_table_count) ++segment_table_count;
  SegmentTables& tables = segment_tables[slot];
  tables.segment = segment;
  const uint32_t base = segment * 16;
  for (uint32_t k = 0; k < 7; ++k) tables.offsets[k] = mem_read16(base + FUNCTION_TABLE_300 + 2 * k);
  for (uint32_t k = 0; k < 6; ++k) tables.offsets[7 + k] = mem_read16(base + FUNCTION_TABLE_400 + 2 * k);
}

// Forgets the recorded tables (start state).
void sb16_dig_tables_reset() { segment_table_count = 0; }

uint32_t sb16_dig_entry(uint32_t ip) {
  for (;;) {
    switch (ip) {
      // ---- sb16_api_entry: interrupt 66h ----------------------------------------------
      case 0x0000016a: {
        const uint32_t function = r16(EAX);
        if (function < 0x300 || function > 0x4FF || r16(EBX) != var16(DRIVER_NUMBER)) {
          if (var16(PREVIOUS_HANDLER) != 0 || var16(PREVIOUS_HANDLER + 2) != 0)
            return rm_far_transfer(var16(PREVIOUS_HANDLER + 2), var16(PREVIOUS_HANDLER), 1);
          return rm_iret();
        }
        g_cpu.if_flag = 0;
        if (var16(BUSY) != 0) return rm_iret();
        put16(BUSY, var16(BUSY) + 1);
        guest_push16(static_cast<uint16_t>(r16(EBP)));
        guest_push16(g_cpu.seg_sel[SEG_ES]);
        guest_push16(g_cpu.seg_sel[SEG_DS]);
        load_segment(SEG_DS, static_cast<uint16_t>(code_segment()));
        load_segment(SEG_ES, static_cast<uint16_t>(code_segment()));
        g_cpu.df = 0;
        const int saved[6] = {EAX, EBX, ECX, EDX, ESI, EDI};
        for (int k = 0; k < 6; ++k) put16(SAVED_REGISTERS + 2 * k, r16(saved[k]));
        put16(SAVED_REGISTERS, 0xFFFF);
        uint32_t table = 0;
        if (function <= 0x306) table = FUNCTION_TABLE_300 + 2 * (function - 0x300);
        else if (function >= 0x400 && function <= 0x405) table = FUNCTION_TABLE_400 + 2 * (function - 0x400);
        if (table == 0) RM_GOTO(0x00000afc);
        guest_push16(0x0afc);
        RM_JUMP_BACK(var16(table));
      }
      case 0x00000afc: {  // made-up resume point: after the function's routine
        const int saved[6] = {EAX, EBX, ECX, EDX, ESI, EDI};
        for (int k = 0; k < 6; ++k) set_low16(saved[k], var16(SAVED_REGISTERS + 2 * k));
        load_segment(SEG_DS, guest_pop16());
        load_segment(SEG_ES, guest_pop16());
        set_low16(EBP, guest_pop16());
        put16(BUSY, var16(BUSY) - 1);
        return rm_iret();
      }

      // ---- sb16_detect (304h): the retrace waits of the interrupt test ---------------
      case 0x00000afe:  // made-up resume point: one retrace per pass
        set_low16(ECX, 1);
        guest_push16(0x0b00);
        RM_JUMP_BACK(0x00000303);
      case 0x00000b00:  // made-up resume point: after the retrace wait
        if (var16(IRQ_TEST_COUNT) != 0) {
          set_low16(EAX, var16(DSP_VERSION));
          RM_GOTO(0x00000b02);
        }
        set_low16(ESI, r16(ESI) - 1);
        if (r16(ESI) != 0) RM_JUMP_BACK(0x00000afe);
        [[fallthrough]];
      case 0x00000b02:  // made-up resume point: the test is over
        detect_finish();
        RM_GOTO(near_return());

      // ---- Routines called by the functions ------------------------------------------------
      case 0x0000020e:  // sb16_mask_dma
        mask_dma();
        RM_GOTO(near_return());
      case 0x00000222:  // sb16_unmask_dma
        unmask_dma();
        RM_GOTO(near_return());
      case 0x00000233:  // sb16_program_dma
        program_dma();
        RM_GOTO(near_return());
      case 0x000002a0:  // sb16_parse_number: BX = base, SI = text
        parse_number();
        RM_GOTO(near_return());

      // sb16_wait_retraces: CX = retraces to wait; registers preserved.
      case 0x00000303:
        if (r16(ECX) == 0) RM_GOTO(near_return());
        guest_push16(static_cast<uint16_t>(r16(EAX)));
        guest_push16(static_cast<uint16_t>(r16(ECX)));
        guest_push16(static_cast<uint16_t>(r16(EDX)));
        set_low16(EDX, mem_read16(BIOS_CRT_PORT));
        set_low8(EDX, r8l(EDX) + 6);
        [[fallthrough]];
      case 0x00000b04:  // made-up resume point: wait for the retrace to begin
        set_low8(EAX, in8(r16(EDX)));
        if (!(r8l(EAX) & 0x08)) {
          guest_idle();
          RM_JUMP_BACK(0x00000b04);
        }
        [[fallthrough]];
      case 0x00000b06:  // made-up resume point: wait for it to end
        set_low8(EAX, in8(r16(EDX)));
        if (r8l(EAX) & 0x08) {
          guest_idle();
          RM_JUMP_BACK(0x00000b06);
        }
        set_low16(ECX, r16(ECX) - 1);
        if (r16(ECX) != 0) RM_JUMP_BACK(0x00000b04);
        set_low16(EDX, guest_pop16());
        set_low16(ECX, guest_pop16());
        set_low16(EAX, guest_pop16());
        RM_GOTO(near_return());

      case 0x00000328:  // sb16_hook_irq: AX = line, DX = handler
        hook_irq();
        RM_GOTO(near_return());
      case 0x0000038d:  // sb16_unhook_irq: AX = line, BX:CX old vector, DX old masks
        unhook_irq();
        RM_GOTO(near_return());
      case 0x0000057a:  // sb16_set_ports
        set_ports();
        RM_GOTO(near_return());
      case 0x000005ae:  // sb16_dsp_write: AL = byte
        dsp_write(r8l(EAX));
        RM_GOTO(near_return());
      case 0x000005ef:  // sb16_dsp_read
        set_carry(dsp_read() ? 0 : 1);
        RM_GOTO(near_return());
      case 0x0000060b:  // sb16_dsp_reset
        dsp_reset();
        RM_GOTO(near_return());
      case 0x0000064b:  // sb16_dsp_acknowledge
        set_carry(dsp_acknowledge() ? 1 : 0);
        RM_GOTO(near_return());

      // ---- sb16_interrupt: the card's interrupt line ------------------------------------
      case 0x00000682: {
        put16(BUSY, var16(BUSY) + 1);
        uint32_t registers[8];
        for (int k = 0; k < 8; ++k) registers[k] = reg[k];
        const uint16_t ds = g_cpu.seg_sel[SEG_DS];
        bool genuine = true;
        if (var16(IO_IRQ) == 7) {
          out8(0x20, 0x0B);
          genuine = (in8(0x20) & 0x80) != 0;
        }
        if (genuine) {
          if (var16(IO_IRQ) >= 8) out8(0xA0, 0x20);
          out8(0x20, 0x20);
          if (dsp_acknowledge()) {
            g_cpu.df = 0;
            load_segment(SEG_DS, static_cast<uint16_t>(code_segment()));
            block_interrupt();
            load_segment(SEG_DS, ds);
          }
        }
        for (int k = 0; k < 8; ++k) reg[k] = registers[k];
        put16(BUSY, var16(BUSY) - 1);
        return rm_iret();
      }

      case 0x00000734:  // sb16_read_voice_volume
        read_voice_volume();
        RM_GOTO(near_return());
      case 0x00000759:  // sb16_write_voice_volume: AL left, AH right
        write_voice_volume();
        RM_GOTO(near_return());

      default: {
        // A routine reached through the function tables.
        const int routine = table_routine(ip);
        if (routine < 0) {
          g_cpu.last_fault = ip;
          return NO_TRANSLATION;
        }
        if (routine == static_cast<int>(DETECT_INDEX)) {
          if (!detect_start()) RM_GOTO(near_return());
          RM_GOTO(0x00000afe);
        }
        FUNCTION_ROUTINES[routine]();
        RM_GOTO(near_return());
      }
    }
  next_offset:;
  }
}
