// Unit 0: guest 00400003h-00401401h: the game's sound layer (a table of 16
// sample handles, starting a sound image once or looped in the first usable
// slot, stopping every playing sample, the register-keeping call of the sound
// library's shut-down and the 60 Hz tick callback), the compressed image decoder (GIF-style
// LZW straight into a screen buffer), the DPMI processor query and the copy
// of the input settings into the input driver, then the file records and
// banks: the level flush, whole-record load and save, and the two pool
// loaders (the main-pool loader runs on into unit 1).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/system/system_layer.h"
#include "translated/units.h"

namespace {

using namespace system_layer;

// The settings block's options read by apply_input_settings.
constexpr uint32_t OPTION_9 = 0x005248F0u;  // options 9-26, one dword each
constexpr uint32_t KEY_BINDING_COUNT = 18;

// Guest texts for a pool address that is not a multiple of 4.
constexpr uint32_t LOW_POOL_ALIGNMENT_TEXT = 0x00500004u;
constexpr uint32_t LOAD_POOL_ALIGNMENT_TEXT = 0x0050001Eu;

// Locals of the file routines above the fatal-exit frame.
constexpr uint32_t LOCAL_HANDLE = FATAL_FRAME_SIZE;
constexpr uint32_t LOCAL_COUNT = FATAL_FRAME_SIZE + 4;
constexpr uint32_t LOCAL_FATAL_FLAG = FATAL_FRAME_SIZE + 8;

// Opens the name of the record ESI for reading (access mode 0); the handle
// goes to the local dword.
inline void open_record_file() {
  reg[EAX] = ds_read32(reg[ESI] + RECORD_NAME);
  reg[EDX] = 0;
  reg[EBX] = reg[ESP] + LOCAL_HANDLE;
}

// rtl_dos_read or rtl_dos_write of the whole record ESI at its data address,
// the count transferred to the local dword (its address pushed as the stack
// argument, which the routine removes).
inline void transfer_record(uint32_t handle_local, uint32_t count_local) {
  guest_push32(reg[ESP] + count_local);
  reg[EAX] = stack_read32(4 + handle_local);
  reg[EBX] = ds_read32(reg[ESI] + RECORD_DATA);
  reg[ECX] = g_cpu.seg_sel[SEG_DS];
  reg[EDX] = ds_read32(reg[ESI] + RECORD_SIZE);
}

// The routine's register pops after its locals: EBP, EDI, ESI, ECX, EBX.
inline void pop_five() {
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[ECX] = guest_pop32();
  reg[EBX] = guest_pop32();
}


// ---- decode_lzw_image -----------------------------------------------------------
// Working tables of the decoder in the game's data object.
constexpr uint32_t LZW_OUTPUT_STACK = BSS_START;
constexpr uint32_t LZW_SUFFIX = 0x00546800u;
constexpr uint32_t LZW_PREFIX = 0x00547800u;  // words
constexpr uint32_t LZW_MASKS = 0x005241C8u;   // dword per code size
// The two screen buffers: a destination outside them stops the decoder.
constexpr uint32_t SCREEN_BUFFERS_LAST = 0x00544268u;
constexpr uint32_t LZW_MAX_CODE = 0x0FFFu;
constexpr uint32_t LZW_MAX_BITS = 12;

// The decoder's locals at ESP: the sub-block buffer, then its dwords; the
// three saved registers, the return address and the two stack arguments
// lie above them.
constexpr uint32_t LZW_BUFFER = 0;
constexpr uint32_t LZW_LENGTH = 256;
constexpr uint32_t LZW_INITIAL_SIZE = 260;
constexpr uint32_t LZW_STACK_BASE_1 = 264;
constexpr uint32_t LZW_FIRST_FREE = 268;
constexpr uint32_t LZW_END = 272;
constexpr uint32_t LZW_WIDTH = 276;
constexpr uint32_t LZW_CODE = 280;
constexpr uint32_t LZW_LIMIT = 284;
constexpr uint32_t LZW_FIRST_CHAR = 288;
constexpr uint32_t LZW_PREVIOUS = 292;
constexpr uint32_t LZW_NEXT_FREE = 296;
constexpr uint32_t LZW_CLEAR = 300;
constexpr uint32_t LZW_CODE_SIZE = 304;
constexpr uint32_t LZW_COLUMN = 308;
constexpr uint32_t LZW_TOTAL = 312;
constexpr uint32_t LZW_BIT_OFFSET = 316;
constexpr uint32_t LZW_LOCALS = 320;
constexpr uint32_t LZW_ARG_Y = LZW_LOCALS + 16;
constexpr uint32_t LZW_ARG_COLOUR = LZW_LOCALS + 20;

inline uint32_t lzw_local(uint32_t at) { return stack_read32(at); }
inline void set_lzw_local(uint32_t at, uint32_t value) { stack_write32(at, value); }

// Moves ESI to the next buffer byte, fetching the next sub-block from EDX
// into the buffer when the buffer is used up.
inline void lzw_next_byte() {
  const uint32_t start = reg[ESP] + LZW_BUFFER;
  reg[ESI] += 1;
  if (reg[ESI] < start + lzw_local(LZW_LENGTH)) return;
  const uint32_t n = ds_read8(reg[EDX]);
  reg[EDX] += 1;
  set_lzw_local(LZW_LENGTH, n);
  uint32_t k = 0;
  for (; k + 4 <= n; k += 4) ss_write32(start + k, ds_read32(reg[EDX] + k));
  for (; k < n; ++k) mem_write8(linear(SEG_SS, start + k), ds_read8(reg[EDX] + k));
  reg[EDX] += n;
  reg[ESI] = start;
}

// One code, least significant bits first; the bits taken are shifted out of
// the buffer byte they stay in. Shift counts are taken modulo 32 as the
// processor takes them: a damaged picture's code size byte of 31 or more
// makes a code of 32 bits or more, and the bit offset then passes 8.
inline uint32_t lzw_read_code() {
  if (lzw_local(LZW_BIT_OFFSET) == 8) {
    lzw_next_byte();
    set_lzw_local(LZW_BIT_OFFSET, 0);
  }
  const uint32_t offset = lzw_local(LZW_BIT_OFFSET);
  const uint32_t size = lzw_local(LZW_CODE_SIZE);
  const uint32_t total = offset + size;
  set_lzw_local(LZW_TOTAL, total);
  uint32_t value = ds_read8(reg[ESI]);
  uint32_t next_offset = total;
  if (total <= 8) {
    ds_write8(reg[ESI], guest_shr(value, size, 1));
  } else {
    lzw_next_byte();
    value |= static_cast<uint32_t>(ds_read8(reg[ESI])) << ((8 - offset) & 31);
    next_offset = total - 8;
    if (total > 16) {
      lzw_next_byte();
      value |= static_cast<uint32_t>(ds_read8(reg[ESI])) << ((16 - offset) & 31);
      next_offset = total - 16;
    }
    ds_write8(reg[ESI], guest_shr(ds_read8(reg[ESI]), next_offset, 1));
  }
  set_lzw_local(LZW_BIT_OFFSET, next_offset);
  return value & ds_read32(LZW_MASKS + 4 * size);
}

// Stores one pixel at EBP; false when EBP lies outside the screen buffers.
inline bool lzw_output(uint32_t value) {
  if (reg[EBP] < SCREEN_BUFFER_A || reg[EBP] > SCREEN_BUFFERS_LAST) return false;
  ds_write8(reg[EBP], value + lzw_local(LZW_ARG_COLOUR));
  reg[EBP] += 1;
  const uint32_t column = lzw_local(LZW_COLUMN) + 1;
  if (column == lzw_local(LZW_WIDTH)) {
    set_lzw_local(LZW_COLUMN, 0);
    reg[EBP] += 320 - lzw_local(LZW_WIDTH);
  } else {
    set_lzw_local(LZW_COLUMN, column);
  }
  return true;
}

// The dictionary back to its first free code and the initial code size (the
// limit's shift count modulo 32, as on the processor).
inline void lzw_clear() {
  set_lzw_local(LZW_NEXT_FREE, lzw_local(LZW_FIRST_FREE));
  set_lzw_local(LZW_CODE_SIZE, lzw_local(LZW_INITIAL_SIZE));
  set_lzw_local(LZW_LIMIT, 1u << (lzw_local(LZW_CODE_SIZE) & 31));
  set_lzw_local(LZW_PREVIOUS, 0xFFFFFFFFu);
  set_lzw_local(LZW_FIRST_CHAR, 0xFFFFFFFFu);
}

// ---- The sound layer ---------------------------------------------------------------
// Sample status values of the sound library.
constexpr uint32_t SAMPLE_FREE = 1;
constexpr uint32_t SAMPLE_PLAYING = 4;

inline uint32_t sample_handle(uint32_t slot) { return ds_read32(SAMPLE_HANDLES + 4 * slot); }

// Step 1 of the start routines: six registers saved, ESI = image, EBX = last slot.
inline void start_prologue() {
  guest_push32(reg[EBX]);
  guest_push32(reg[ECX]);
  guest_push32(reg[EDX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  guest_push32(reg[EBP]);
  reg[ESI] = reg[EAX];
  reg[EBX] = ds_read32(LAST_SLOT);
}

// The search's test of slot EBX: false when the slot count is reached
// (EBX = slot count), else the slot's handle pushed for snd_sample_status
// (the slot number on the stack below it: the library changes EBX).
inline bool start_search_slot() {
  guest_sub(reg[EBX], ds_read32(SLOT_COUNT), 4);
  if (static_cast<int32_t>(reg[EBX]) >= static_cast<int32_t>(ds_read32(SLOT_COUNT))) {
    reg[EBX] = ds_read32(SLOT_COUNT);
    return false;
  }
  guest_push32(reg[EBX]);
  guest_push32(sample_handle(reg[EBX]));
  return true;
}

// After snd_sample_status: EBX = the slot again; true when it is usable.
inline bool start_slot_usable() {
  reg[ESP] += 4;
  reg[EBX] = guest_pop32();
  return reg[EAX] == SAMPLE_FREE || sample_handle(reg[EBX]) == 0;
}

// snd_allocate_file_sample(digital_driver, image, whole file), last slot = EBX.
inline void start_allocate() {
  ds_write32(LAST_SLOT, reg[EBX]);
  guest_push32(0xFFFFFFFFu);
  guest_push32(reg[ESI]);
  guest_push32(ds_read32(DIGITAL_DRIVER));
}

// The new handle stored in its slot and pushed for snd_start_sample.
inline void start_store_handle() {
  reg[ESP] += 12;
  reg[EBX] = ds_read32(LAST_SLOT);
  ds_write32(SAMPLE_HANDLES + 4 * reg[EBX], reg[EAX]);
  guest_push32(reg[EAX]);
}

// Step 6: last slot = EBX, the six registers back.
inline void start_epilogue() {
  ds_write32(LAST_SLOT, reg[EBX]);
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EDX] = guest_pop32();
  reg[ECX] = guest_pop32();
  reg[EBX] = guest_pop32();
}

}  // namespace

TRANSLATED_UNIT(chunk_400003, 0x00400003u, 0x00401401u)
    // ---- start_sample: EAX = sound image ------------------------------------------
    case 0x00400003:
    case 0x00400010:
      start_prologue();
      if (ds_read32(SOUND_ENABLED) == 0) GOTO_ENTRY(0x004000a8u);
      reg[EBX] = 0;
      [[fallthrough]];
    case 0x00400020:  // made-up resume point: the slot search
      if (!start_search_slot()) GOTO_ENTRY(0x004000a8u);
      CALL_OUT(SND_SAMPLE_STATUS, 0x00400030u);
    case 0x00400030:  // made-up resume point: after snd_sample_status
      if (!start_slot_usable()) {
        reg[EBX] += 1;
        GOTO_ENTRY(0x00400020u);
      }
      start_allocate();
      CALL_OUT(SND_ALLOCATE_FILE_SAMPLE, 0x00400058u);
    case 0x00400058:  // made-up resume point: after snd_allocate_file_sample
      start_store_handle();
      CALL_OUT(SND_START_SAMPLE, 0x00400070u);
    case 0x00400070:  // made-up resume point: after snd_start_sample
      reg[ESP] += 4;
      reg[EBX] = ds_read32(LAST_SLOT);  // the library changes EBX
      [[fallthrough]];
    case 0x004000a8:  // made-up resume point: the common return
      start_epilogue();
      GUEST_RET(0);

    // ---- start_sample_looped: EAX = sound image, repeated endlessly --------------------
    case 0x004000b8:
      start_prologue();
      if (ds_read32(SOUND_ENABLED) == 0) GOTO_ENTRY(0x00400168u);
      reg[EBX] = 0;
      [[fallthrough]];
    case 0x004000c8:  // made-up resume point: the slot search
      if (!start_search_slot()) GOTO_ENTRY(0x00400168u);
      CALL_OUT(SND_SAMPLE_STATUS, 0x004000d8u);
    case 0x004000d8:  // made-up resume point: after snd_sample_status
      if (!start_slot_usable()) {
        reg[EBX] += 1;
        GOTO_ENTRY(0x004000c8u);
      }
      start_allocate();
      CALL_OUT(SND_ALLOCATE_FILE_SAMPLE, 0x00400100u);
    case 0x00400100:  // made-up resume point: after snd_allocate_file_sample
      start_store_handle();
      CALL_OUT(SND_START_SAMPLE, 0x00400118u);
    case 0x00400118:  // made-up resume point: after snd_start_sample
      reg[ESP] += 4;
      reg[EBX] = ds_read32(LAST_SLOT);  // the library changes EBX
      guest_push32(0);
      guest_push32(sample_handle(reg[EBX]));
      CALL_OUT(SND_SET_SAMPLE_LOOP_COUNT, 0x00400130u);
    case 0x00400130:  // made-up resume point: after snd_set_sample_loop_count
      reg[ESP] += 8;
      reg[EBX] = ds_read32(LAST_SLOT);
      [[fallthrough]];
    case 0x00400168:  // made-up resume point: the common return
      start_epilogue();
      GUEST_RET(0);

    // ---- stop_playing_samples ---------------------------------------------------------
    case 0x00400178: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      if (ds_read32(SOUND_ENABLED) == 0 || static_cast<int32_t>(ds_read32(SLOT_COUNT)) < 1)
        GOTO_ENTRY(0x004001d0u);
      reg[EBX] = 0;
      [[fallthrough]];
    }
    // The slot number goes onto the stack across each library call, which
    // changes EBX.
    case 0x00400188:  // made-up resume point: the slot loop
      if (sample_handle(reg[EBX]) == 0) GOTO_ENTRY(0x004001c0u);
      guest_push32(reg[EBX]);
      guest_push32(sample_handle(reg[EBX]));
      CALL_OUT(SND_SAMPLE_STATUS, 0x00400198u);
    case 0x00400198:  // made-up resume point: after snd_sample_status
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      if (reg[EAX] != SAMPLE_PLAYING) GOTO_ENTRY(0x004001c0u);
      guest_push32(reg[EBX]);
      guest_push32(sample_handle(reg[EBX]));
      CALL_OUT(SND_STOP_SAMPLE, 0x004001a8u);
    case 0x004001a8:  // made-up resume point: after snd_stop_sample
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      guest_push32(reg[EBX]);
      guest_push32(sample_handle(reg[EBX]));
      CALL_OUT(SND_END_SAMPLE, 0x004001b4u);
    case 0x004001b4:  // made-up resume point: after snd_end_sample
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      ds_write32(SAMPLE_HANDLES + 4 * reg[EBX], 0);
      [[fallthrough]];
    case 0x004001c0:  // made-up resume point: the next slot
      reg[EBX] += 1;
      guest_sub(reg[EBX], ds_read32(SLOT_COUNT), 4);
      if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(ds_read32(SLOT_COUNT)))
        GOTO_ENTRY(0x00400188u);
      [[fallthrough]];
    case 0x004001d0: {  // made-up resume point: the return
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- call_sound_shutdown: snd_shutdown with ECX and EDX kept ------------------------
    case 0x004001e4:
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      CALL_OUT(SND_SHUTDOWN, 0x004001ecu);
    case 0x004001ec:  // made-up resume point: after snd_shutdown
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- timer_tick_callback: the library timer's 60 Hz call ----------------------------
    case 0x004001f0:
      ds_write32(TICK_COUNT, guest_inc(ds_read32(TICK_COUNT), 4));
      GUEST_RET(0);

    // ---- decode_lzw_image: EAX width, EBX buffer, ECX x, EDX stream; y, colour ----
    case 0x004002a8: {
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[ESP] -= LZW_LOCALS;
      set_lzw_local(LZW_WIDTH, reg[EAX]);
      reg[EBP] = reg[EBX] + lzw_local(LZW_ARG_Y) * 320 + reg[ECX];
      set_lzw_local(LZW_COLUMN, 0);
      set_lzw_local(LZW_BIT_OFFSET, 8);
      reg[ESI] = reg[ESP] + LZW_BUFFER;
      set_lzw_local(LZW_LENGTH, 0);
      const uint32_t m = ds_read8(reg[EDX]);
      reg[EDX] += 1;
      const uint32_t clear = 1u << (m & 31);
      set_lzw_local(LZW_CLEAR, clear);
      set_lzw_local(LZW_END, clear + 1);
      set_lzw_local(LZW_FIRST_FREE, clear + 2);
      set_lzw_local(LZW_INITIAL_SIZE, m + 1);
      set_lzw_local(LZW_STACK_BASE_1, LZW_OUTPUT_STACK + 1);
      lzw_clear();
      [[fallthrough]];
    }
    case 0x00400400: {  // made-up resume point: the decoding loop
      const uint32_t code = lzw_read_code();
      set_lzw_local(LZW_CODE, code);
      if (code == lzw_local(LZW_END)) {
        reg[EAX] = reg[EDX];
        reg[ESP] += LZW_LOCALS;
        reg[EBP] = guest_pop32();
        reg[EDI] = guest_pop32();
        reg[ESI] = guest_pop32();
        GUEST_RET(8);
      }
      const uint32_t clear = lzw_local(LZW_CLEAR);
      if (code == clear) {
        lzw_clear();
        GOTO_ENTRY(0x00400400u);
      }
      // The string, last byte first, onto the output stack.
      reg[EDI] = LZW_OUTPUT_STACK;
      uint32_t c = code;
      if (code == lzw_local(LZW_NEXT_FREE)) {
        ds_write8(reg[EDI], lzw_local(LZW_FIRST_CHAR));
        reg[EDI] += 1;
        c = lzw_local(LZW_PREVIOUS);
      }
      // Every defined code's prefix is an earlier code, so a chain is at most
      // one step per code; a longer one comes from a code the stream never
      // defined, in damaged data, and would never end.
      for (uint32_t steps = 0; c >= clear; ++steps) {
        if (steps > LZW_MAX_CODE) guest_trap(0x004002a8u, "damaged image data");
        ds_write8(reg[EDI], ds_read8(LZW_SUFFIX + c));
        reg[EDI] += 1;
        c = ds_read16(LZW_PREFIX + 2 * c);
      }
      set_lzw_local(LZW_FIRST_CHAR, c);
      reg[EBX] = c;
      if (!lzw_output(c)) GOTO_ENTRY(0x00400579u);
      while (reg[EDI] != LZW_OUTPUT_STACK) {
        reg[EDI] -= 1;
        if (!lzw_output(ds_read8(reg[EDI]))) GOTO_ENTRY(0x00400579u);
      }
      // A new dictionary entry: the previous string and this one's first byte.
      const uint32_t next = lzw_local(LZW_NEXT_FREE);
      const uint32_t previous = lzw_local(LZW_PREVIOUS);
      if (next <= LZW_MAX_CODE && previous != 0xFFFFFFFFu) {
        ds_write16(LZW_PREFIX + 2 * next, previous);
        ds_write8(LZW_SUFFIX + next, c);
        set_lzw_local(LZW_NEXT_FREE, next + 1);
        if (next + 1 >= lzw_local(LZW_LIMIT) && lzw_local(LZW_CODE_SIZE) < LZW_MAX_BITS) {
          set_lzw_local(LZW_CODE_SIZE, lzw_local(LZW_CODE_SIZE) + 1);
          set_lzw_local(LZW_LIMIT, 1u << lzw_local(LZW_CODE_SIZE));
        }
      }
      set_lzw_local(LZW_PREVIOUS, code);
      reg[ECX] = code;
      GOTO_ENTRY(0x00400400u);
    }
    case 0x00400579:  // the guest's jump to itself: a destination outside the buffers
      guest_idle();  // the guest only waits to be ended: the dispatch loop sleeps
      GOTO_ENTRY(0x00400579u);

    // ---- dpmi_cpu_is_486: AL = 1 when DPMI 0400h reports processor type 4 ------
    case 0x0040065c: {
      guest_push32(reg[EBX]);
      guest_push32(reg[EDX]);
      reg[ESP] -= REGS_SIZE;
      stack_write32(REGS_EAX, 0x0400);
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00400670u);
    }
    case 0x00400670: {  // made-up resume point: after rtl_interrupt_call
      set_low8(EAX, (stack_read32(REGS_ECX) & 0xFF) == 4 ? 1 : 0);
      reg[ESP] += REGS_SIZE;
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- apply_input_settings: player modes and key bindings into the driver ---
    case 0x0040068c: {
      reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
      ds_write16(reg[EAX] + 0x1C, ds_read16(PLAYER1_INPUT_OPTION));
      ds_write16(reg[EAX] + 0x1E, ds_read16(PLAYER2_INPUT_OPTION));
      for (uint32_t k = 0; k < KEY_BINDING_COUNT; ++k) ds_write8(reg[EAX] + 0x24 + k, ds_read8(OPTION_9 + 4 * k));
      GUEST_RET(0);
    }

    // ---- flush_level_banks: both pools rewound, level banks forgotten ----------
    case 0x00400818:
      rewind_pools_and_forget_level_banks();
      GUEST_RET(0);

    // ---- load_file_record: EAX record, DL fatal flag; data field set by caller --
    case 0x00400870: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[ESP] -= 468;
      reg[ESI] = reg[EAX];
      ss_write32(reg[ESP] + LOCAL_FATAL_FLAG, reg[EDX] & 0xFF);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x00400890u);
    }
    case 0x00400890:  // made-up resume point: after rtl_dos_open
      if (reg[EAX] != 0) {
        if (stack_read32(LOCAL_FATAL_FLAG) != 0)
          FATAL_SITE(FATAL_OPEN, ds_read32(reg[ESI] + RECORD_NAME), 0x00400900u);
        GOTO_ENTRY(0x004008d0u);
      }
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x004008b0u);
    case 0x004008b0:  // made-up resume point: after rtl_dos_read
      reg[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x004008c0u);
    case 0x004008c0:  // made-up resume point: after rtl_dos_close
      if (stack_read32(LOCAL_COUNT) != ds_read32(reg[ESI] + RECORD_SIZE) &&
          stack_read32(LOCAL_FATAL_FLAG) != 0)
        FATAL_SITE(FATAL_SHORT, ds_read32(reg[ESI] + RECORD_NAME), 0x00400900u);
      [[fallthrough]];
    case 0x004008d0:  // made-up resume point: the common return
      reg[ESP] += 468;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_file_record) ----
    case 0x00400900:  // made-up resume point: fatal exit
      FATAL_START(0x00400903u);
      [[fallthrough]];
    case 0x00400901:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00400902u, 0x00400903u);
    case 0x00400902:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00400901u);
    case 0x00400903:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00400904u);
    case 0x00400904:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00400905u);
    case 0x00400905:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00400906u);
    case 0x00400906:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00400907u);
    case 0x00400907:  // made-up resume point: after the message
      FATAL_END(0x00400908u);

    // ---- save_file_record: EAX record; EAX = 0 saved, 1 not created, 2 short ----
    case 0x00400d84: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      reg[ESP] -= 8;  // handle, count written
      reg[ESI] = reg[EAX];
      reg[EAX] = ds_read32(reg[ESI] + RECORD_NAME);
      reg[EDX] = 6;  // hidden and system
      reg[EBX] = reg[ESP];
      CALL_OUT(RTL_DOS_CREAT, 0x00400d98u);
    }
    case 0x00400d98:  // made-up resume point: after rtl_dos_creat
      if (reg[EAX] != 0) {
        reg[EAX] = 1;
        GOTO_ENTRY(0x00400dd0u);
      }
      transfer_record(0, 4);
      CALL_OUT(RTL_DOS_WRITE, 0x00400db0u);
    case 0x00400db0:  // made-up resume point: after rtl_dos_write
      reg[EAX] = stack_read32(0);
      CALL_OUT(RTL_DOS_CLOSE, 0x00400dc0u);
    case 0x00400dc0:  // made-up resume point: after rtl_dos_close
      reg[EAX] = stack_read32(4) == ds_read32(reg[ESI] + RECORD_SIZE) ? 0 : 2;
      [[fallthrough]];
    case 0x00400dd0: {  // made-up resume point: the common return
      reg[ESP] += 8;
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- load_to_low_pool: EAX record, EDX packed address; EAX = address or 0 ---
    case 0x00400de0: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[ESP] -= 200;
      reg[EBP] = reg[EDX];
      reg[ESI] = reg[EAX];
      reg[ECX] = (ds_read32(reg[ESI] + RECORD_SIZE) + 15) & 0xFFFFFFF0u;
      guest_sub(reg[ECX], ds_read32(LOW_POOL_LEFT), 4);
      if (static_cast<int32_t>(reg[ECX]) > static_cast<int32_t>(ds_read32(LOW_POOL_LEFT))) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x00400e80u);
      }
      reg[EAX] = ds_read32(LOW_POOL_NEXT);
      ds_write32(reg[ESI] + RECORD_DATA, reg[EAX]);
      ds_write32(reg[ESI] + RECORD_RESERVED, reg[ECX]);
      if ((reg[EAX] & 3) != 0) {
        guest_push32(LOW_POOL_ALIGNMENT_TEXT);
        guest_push32(MESSAGE_STREAM);
        CALL_OUT(RTL_FPRINTF, 0x00400e10u);
      }
      GOTO_ENTRY(0x00400e20u);
    }
    case 0x00400e10:  // made-up resume point: after the alignment message
      reg[ESP] += 8;
      reg[EAX] = 1;
      CALL_OUT(RTL_EXIT, 0x00400e18u);
    case 0x00400e20: {  // made-up resume point: the pool advanced, the file opened
      ds_write32(LOW_POOL_LEFT, ds_read32(LOW_POOL_LEFT) - reg[ECX]);
      ds_write32(LOW_POOL_NEXT, ds_read32(LOW_POOL_NEXT) + reg[ECX]);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x00400e40u);
    }
    case 0x00400e40:  // made-up resume point: after rtl_dos_open
      if (reg[EAX] != 0) FATAL_SITE(FATAL_OPEN, ds_read32(reg[ESI] + RECORD_NAME), 0x00400f00u);
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x00400e60u);
    case 0x00400e60:  // made-up resume point: after rtl_dos_read
      reg[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x00400e70u);
    case 0x00400e70: {  // made-up resume point: after rtl_dos_close
      if (stack_read32(LOCAL_COUNT) != ds_read32(reg[ESI] + RECORD_SIZE))
        FATAL_SITE(FATAL_SHORT, ds_read32(reg[ESI] + RECORD_NAME), 0x00400f00u);
      ds_write32(reg[ESI] + RECORD_STAMP, ds_read32(FRAME_COUNTER));
      reg[EAX] = ds_read32(reg[ESI] + RECORD_DATA) + (reg[EBP] & 0x00FFFFFFu);
      [[fallthrough]];
    }
    case 0x00400e80:  // made-up resume point: the common return
      reg[ESP] += 200;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_to_low_pool) ----
    case 0x00400f00:  // made-up resume point: fatal exit
      FATAL_START(0x00400f03u);
      [[fallthrough]];
    case 0x00400f01:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00400f02u, 0x00400f03u);
    case 0x00400f02:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00400f01u);
    case 0x00400f03:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00400f04u);
    case 0x00400f04:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00400f05u);
    case 0x00400f05:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00400f06u);
    case 0x00400f06:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00400f07u);
    case 0x00400f07:  // made-up resume point: after the message
      FATAL_END(0x00400f08u);

    // ---- load_bank_file: EAX record, EDX packed address; EAX = address or 0 -----
    //      (continues in unit 1 at 00401401h after the file is closed)
    case 0x00401190: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[ESP] -= 200;
      reg[EBP] = reg[EDX];
      reg[ESI] = reg[EAX];
      reg[ECX] = (ds_read32(reg[ESI] + RECORD_SIZE) + 3) & 0xFFFFFFFCu;
      guest_sub(reg[ECX], ds_read32(LOAD_POOL_LEFT), 4);
      if (static_cast<int32_t>(reg[ECX]) > static_cast<int32_t>(ds_read32(LOAD_POOL_LEFT))) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x00401260u);
      }
      reg[EAX] = ds_read32(LOAD_POOL_NEXT);
      ds_write32(reg[ESI] + RECORD_DATA, reg[EAX]);
      ds_write32(reg[ESI] + RECORD_RESERVED, reg[ECX]);
      if ((reg[EAX] & 3) != 0) {
        guest_push32(LOAD_POOL_ALIGNMENT_TEXT);
        guest_push32(MESSAGE_STREAM);
        CALL_OUT(RTL_FPRINTF, 0x004011c0u);
      }
      GOTO_ENTRY(0x004011d0u);
    }
    case 0x004011c0:  // made-up resume point: after the alignment message
      reg[ESP] += 8;
      reg[EAX] = 1;
      CALL_OUT(RTL_EXIT, 0x004011c8u);
    case 0x004011d0: {  // made-up resume point: the pool advanced, the file opened
      ds_write32(LOAD_POOL_LEFT, ds_read32(LOAD_POOL_LEFT) - reg[ECX]);
      ds_write32(LOAD_POOL_NEXT, ds_read32(LOAD_POOL_NEXT) + reg[ECX]);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x004011e0u);
    }
    case 0x004011e0:  // made-up resume point: after rtl_dos_open
      if (reg[EAX] != 0) FATAL_SITE(FATAL_OPEN, ds_read32(reg[ESI] + RECORD_NAME), 0x00401300u);
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x00401200u);
    case 0x00401200:  // made-up resume point: after rtl_dos_read
      reg[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x00401401u);
    case 0x00401260:  // made-up resume point: no room in the pool
      reg[ESP] += 200;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_bank_file) ----
    case 0x00401300:  // made-up resume point: fatal exit
      FATAL_START(0x00401303u);
      [[fallthrough]];
    case 0x00401301:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00401302u, 0x00401303u);
    case 0x00401302:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00401301u);
    case 0x00401303:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00401304u);
    case 0x00401304:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00401305u);
    case 0x00401305:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00401306u);
    case 0x00401306:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00401307u);
    case 0x00401307:  // made-up resume point: after the message
      FATAL_END(0x00401308u);
TRANSLATED_UNIT_END
