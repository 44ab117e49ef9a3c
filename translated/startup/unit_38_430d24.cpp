// Unit 38: guest 00430D24h-004320A3h (start-up code, DOS layer and sound library).
//
// Holds the end of the voice-file interpreter (the type 9 block's formats,
// the step past a block and the voice files' end-of-sample callback), the
// WAVE set-up, the core of snd_allocate_file_sample and the file-sample
// module's unlock; then the first half of the MIDI sequencer module: its
// lock, the driver's message queue and flush, the variable-length reader,
// the shadow store, snd_send_sequence_message with the extended
// controllers, the two note-silencing routines and the head of
// snd_restore_channel_controllers (steps 1-9; unit 39 holds the rest).
// Leaders that no caller outside this unit reaches carry made-up addresses
// inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/midi_sequencer.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {


constexpr uint32_t VOICE_MAGIC = 0x00523D12u, WAVE_MAGIC = 0x00523D1Bu, FORMAT_CHUNK_ID = 0x00523D08u,
                   DATA_CHUNK_ID = 0x00523D0Du;
constexpr uint32_t UNRECOGNISED_TEXT = 0x00523D20u, NOTHING_TO_PLAY_TEXT = 0x00523D46u;
constexpr uint32_t SS_FILE_END_CALLBACK = 2164, SS_BLOCK = 2168, SS_REPEAT_BLOCK = 2172, SS_REPEATS = 2176,
                   SS_MARKER = 2180, SS_PLAY_BLOCKS = 2184, SS_FILE_STATE = 2188;

// Routines of other units.
constexpr uint32_t UNLOCK_LINEAR_RANGE = 0x00403AFCu;
constexpr uint32_t SND_ALLOCATE_SAMPLE = 0x00429271u, SND_RELEASE_SAMPLE = 0x0042944Fu,
                   SND_INIT_SAMPLE = 0x004294BCu, SND_SET_SAMPLE_ADDRESS = 0x0042962Fu,
                   SND_SET_SAMPLE_TYPE = 0x004296B1u, SND_START_SAMPLE = 0x00429733u,
                   SND_SET_SAMPLE_RATE = 0x004298E7u, SND_SET_SAMPLE_END_CALLBACK = 0x0042A5DFu;
constexpr uint32_t SND_LOCK_FILE_SAMPLE_MODULE = 0x00430AA8u, SND_VOICE_BLOCK_LENGTH = 0x00430AD4u,
                   SND_FILE_SAMPLE_END = 0x00430ADEu, SND_VOICE_NEXT_BLOCK = 0x00430B3Cu,
                   VOICE_LOOP_HEAD = 0x00430B45u;
constexpr uint32_t RTL_STRNICMP = 0x00435EF2u;

// Routines of this unit.
constexpr uint32_t SND_VOICE_END_CALLBACK = 0x00430DA9u, SND_SETUP_WAVE_SAMPLE = 0x00430DB9u;

// Frames: EBP, then EBX, ESI, EDI, then the locals (as in unit 37).
using midi::close_frame;
using midi::open_frame;
inline uint32_t arg(uint32_t k) { return ss_read32(reg[EBP] + 8 + 4 * k); }
inline uint32_t voice_local(uint32_t k) { return reg[EBP] - 16 - 4 * k; }
inline void copy_error_text(uint32_t text, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) ds_write8(SOUND_ERROR_TEXT + k, ds_read8(text + k));
}
inline void push_three(uint32_t a, uint32_t b, uint32_t c) {
  guest_push32(c);
  guest_push32(b);
  guest_push32(a);
}

// The sample type for a pair of (channels, 8 or 16 bits): format and flags,
// or false for a pair that keeps the type.
inline bool wave_type(uint32_t channels, uint32_t bits, uint32_t& format, uint32_t& flags) {
  if (channels == 1 && bits == 8) format = 0, flags = 0;
  else if (channels == 2 && bits == 8) format = 2, flags = 0;
  else if (channels == 1 && bits == 16) format = 1, flags = 1;
  else if (channels == 2 && bits == 16) format = 3, flags = 1;
  else return false;
  return true;
}

// A RIFF chunk walk from image + 12 up to the RIFF length (+8 for the RIFF
// head): the chunk whose identifier matches the 4 letters at `id` (any
// case), or 0 when none starts inside the image.
inline uint32_t find_chunk(uint32_t image, uint32_t id) {
  const uint32_t end = image + 8 + ds_read32(image + 4);
  uint32_t p = image + 12;
  while (p >= image && p + 8 <= end && p + 8 > p) {
    bool same = true;
    for (uint32_t k = 0; k < 4; ++k) {
      uint8_t a = ds_read8(p + k), b = ds_read8(id + k);
      if (a >= 'A' && a <= 'Z') a = static_cast<uint8_t>(a + 32);
      if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 32);
      if (a != b) same = false;
    }
    if (same) return p;
    const uint32_t length = ds_read32(p + 4);
    const uint64_t next = static_cast<uint64_t>(p) + 8 + length + (length & 1u);
    if (next >= end) return 0;
    p = static_cast<uint32_t>(next);
  }
  return 0;
}

// The allocation's locals: the kind (1 voice, 2 WAVE).
constexpr uint32_t AL_KIND = 0, AL_FRAME = 4;
inline uint32_t alloc_local(uint32_t offset) { return reg[EBP] - 12 - AL_FRAME + offset; }

// ---- MIDI sequencer ----------------------------------------------------------------------
using namespace midi;

// snd_send_sequence_message's locals: the logical channel, the physical
// channel, the kind (status AND F0h), the value, the channel a lock gave.
constexpr uint32_t SM_CHANNEL = 0, SM_PHYSICAL = 1, SM_KIND = 2, SM_VALUE = 3, SM_LOCKED = 4, SM_FRAME = 20;

// The shadow offset of a controller inside the shadow block (MidiSequence
// +208), or 0 for a controller that keeps no shadow.
inline uint32_t controller_shadow(uint32_t controller) {
  switch (controller) {
    case 1: return 576;
    case 6: return 1024;
    case 7: return 640;
    case 10: return 704;
    case 11: return 768;
    case 64: return 832;
    case 91: return 896;
    case 93: return 960;
    case 110: return 192;
    case 111: return 256;
    case 112: return 320;
    case 114: return 384;
    case 115: return 448;
    case 119: return 512;
    default: return 0;
  }
}

// Routines of other units.
constexpr uint32_t SND_CALL_DRIVER = 0x00428288u, SND_WAIT_RETRACES = 0x0042839Eu,
                   SND_IN_TIMER_INTERRUPT_ENTRY = 0x0042840Bu;

}  // namespace

TRANSLATED_UNIT(chunk_430d24, 0x00430D24u, 0x004320A3u)
  // ---- snd_voice_next_block, continued: the type 9 block's format --------------------
  // (the rate call of unit 37 returns here; ESI = the sample, EDI = the block)
  case 0x00430d24: {
    reg[ESP] += 8;
    uint32_t format, flags;
    const uint32_t channels = ds_read8(reg[EDI] + 9), codec = ds_read16(reg[EDI] + 10);
    if (codec != 0 && codec != 4) GOTO_ENTRY(0x00430d70u);
    if (!wave_type(channels, codec == 0 ? 8 : 16, format, flags)) GOTO_ENTRY(0x00430d70u);
    push_three(reg[ESI], format, flags);
    CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00430d68u);
  }
  case 0x00430d68:  // made-up resume point: the type is set
    reg[ESP] += 12;
    [[fallthrough]];
  case 0x00430d70:  // made-up resume point: a data block is set up
    if (arg(1) == 0) GOTO_ENTRY(0x00430d88u);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_START_SAMPLE, 0x00430d84u);
  case 0x00430d84:  // made-up resume point: started
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430d88:  // made-up resume point: the data block is done
    ss_write32(voice_local(0), 1);
    [[fallthrough]];
  case 0x00430d90:  // skip: on to the next block
    guest_push32(reg[EDI]);
    CALL_OUT(SND_VOICE_BLOCK_LENGTH, 0x00430d9cu);
  case 0x00430d9c:  // made-up resume point: the next block
    reg[ESP] += 4;
    reg[EDI] = reg[EDI] + 4 + reg[EAX];
    ds_write32(reg[ESI] + SS_BLOCK, reg[EDI]);
    return VOICE_LOOP_HEAD;

  // ---- snd_voice_end_callback(sample): the next data block, started ----------------
  case 0x00430da9:
    guest_push32(1);
    guest_push32(stack_read32(8));
    CALL_OUT(SND_VOICE_NEXT_BLOCK, 0x00430db4u);
  case 0x00430db4:  // made-up resume point: return
    reg[ESP] += 8;
    GUEST_RET(0);

  // ---- snd_setup_wave_sample(image, sample) ------------------------------------------
  // ESI = the image, EDI = the sample, EBX = the format chunk. The chunk walks
  // stop at the RIFF length; an image without a format or a data chunk there
  // is an unrecognised image: the handle is released (file state -1).
  case 0x00430db9: {
    open_frame(0);
    reg[ESI] = arg(0);
    reg[EDI] = arg(1);
    reg[EBX] = find_chunk(reg[ESI], FORMAT_CHUNK_ID);
    if (reg[EBX] == 0 || find_chunk(reg[ESI], DATA_CHUNK_ID) == 0) {
      copy_error_text(UNRECOGNISED_TEXT, 38);
      guest_push32(reg[EDI]);
      CALL_OUT(SND_RELEASE_SAMPLE, 0x00430dd8u);
    }
    uint32_t format, flags;
    if (!wave_type(ds_read16(reg[EBX] + 10), ds_read16(reg[EBX] + 22), format, flags)) GOTO_ENTRY(0x00430e00u);
    guest_push32(reg[EBX]);  // the format chunk, on the stack: the public entry changes EBX
    push_three(reg[EDI], format, flags);
    CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00430dfcu);
  }
  case 0x00430dd8:  // made-up resume point: released
    reg[ESP] += 4;
    ds_write32(reg[EDI] + SS_FILE_STATE, 0xFFFFFFFFu);
    GOTO_ENTRY(0x00430e90u);
  case 0x00430dfc:  // made-up resume point: the type is set
    reg[ESP] += 12;
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x00430e00:  // made-up resume point: the rate
    guest_push32(ds_read32(reg[EBX] + 12));
    guest_push32(reg[EDI]);
    CALL_OUT(SND_SET_SAMPLE_RATE, 0x00430e40u);
  case 0x00430e40: {  // made-up resume point: the data chunk
    reg[ESP] += 8;
    const uint32_t p = find_chunk(reg[ESI], DATA_CHUNK_ID);
    push_three(reg[EDI], p + 8, ds_read32(p + 4));
    CALL_OUT(SND_SET_SAMPLE_ADDRESS, 0x00430e80u);
  }
  case 0x00430e80:  // made-up resume point: the data is set
    reg[ESP] += 12;
    [[fallthrough]];
  case 0x00430e90:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_allocate_file_sample core (driver, image, marker) -------------------------
  // ESI = the image, EDI = the sample.
  case 0x00430ea3:
    open_frame(AL_FRAME);
    reg[ESI] = arg(1);
    CALL_OUT(SND_LOCK_FILE_SAMPLE_MODULE, 0x00430eb0u);
  case 0x00430eb0:  // made-up resume point: a voice file?
    reg[EAX] = reg[ESI];
    reg[EDX] = VOICE_MAGIC;
    reg[EBX] = 8;
    CALL_OUT(RTL_STRNICMP, 0x00430ec0u);
  case 0x00430ec0:  // made-up resume point: a WAVE file?
    ss_write32(alloc_local(AL_KIND), 1);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00430ee0u);
    reg[EAX] = reg[ESI] + 8;
    reg[EDX] = WAVE_MAGIC;
    reg[EBX] = 4;
    CALL_OUT(RTL_STRNICMP, 0x00430ed0u);
  case 0x00430ed0:  // made-up resume point: WAVE?
    ss_write32(alloc_local(AL_KIND), 2);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00430ee0u);
    copy_error_text(UNRECOGNISED_TEXT, 38);
    GOTO_ENTRY(0x00430fd0u);
  case 0x00430ee0:  // made-up resume point: a sample
    guest_push32(arg(0));
    CALL_OUT(SND_ALLOCATE_SAMPLE, 0x00430ef0u);
  case 0x00430ef0:  // made-up resume point: initialise it
    reg[ESP] += 4;
    reg[EDI] = reg[EAX];
    if (reg[EDI] == 0) GOTO_ENTRY(0x00430fd0u);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_INIT_SAMPLE, 0x00430f00u);
  case 0x00430f00:  // made-up resume point: by kind
    reg[ESP] += 4;
    ds_write32(reg[EDI] + SS_FILE_END_CALLBACK, 0);
    if (ss_read32(alloc_local(AL_KIND)) == 2) GOTO_ENTRY(0x00430f60u);
    {
      const uint32_t marker = arg(2);
      ds_write32(reg[EDI] + SS_BLOCK, reg[ESI] + ds_read16(reg[ESI] + 20));
      ds_write32(reg[EDI] + SS_MARKER, marker);
      ds_write32(reg[EDI] + SS_PLAY_BLOCKS, marker == 0xFFFFFFFFu ? 1u : 0u);
      ds_write32(reg[EDI] + SS_FILE_STATE, 1);
      // No repeat start met yet: a repeat end before one is skipped.
      ds_write32(reg[EDI] + SS_REPEAT_BLOCK, 0);
      ds_write32(reg[EDI] + SS_REPEATS, 0);
    }
    guest_push32(SND_VOICE_END_CALLBACK);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_SET_SAMPLE_END_CALLBACK, 0x00430f40u);
  case 0x00430f40:  // made-up resume point: the first block, not started
    reg[ESP] += 8;
    guest_push32(0);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_VOICE_NEXT_BLOCK, 0x00430f50u);
  case 0x00430f50:  // made-up resume point: the first block is set up
    reg[ESP] += 8;
    GOTO_ENTRY(0x00430fcau);
  case 0x00430f60:  // made-up resume point: a WAVE file
    ds_write32(reg[EDI] + SS_FILE_STATE, 1);
    guest_push32(SND_FILE_SAMPLE_END);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_SET_SAMPLE_END_CALLBACK, 0x00430f80u);
  case 0x00430f80:  // made-up resume point: its chunks
    reg[ESP] += 8;
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    CALL_ENTRY(SND_SETUP_WAVE_SAMPLE, 0x00430fc0u);
  case 0x00430fc0:  // made-up resume point: set up (or released as unrecognised)
    reg[ESP] += 8;
    if (ds_read32(reg[EDI] + SS_FILE_STATE) == 0xFFFFFFFFu) GOTO_ENTRY(0x00430fd0u);
    [[fallthrough]];
  case 0x00430fca:  // anything to play?
    reg[EAX] = reg[EDI];
    if (ds_read32(reg[EDI] + SS_FILE_STATE) != 0xFFFFFFFFu) GOTO_ENTRY(0x00430fd4u);
    copy_error_text(NOTHING_TO_PLAY_TEXT, 31);
    [[fallthrough]];
  case 0x00430fd0:  // made-up resume point: nothing
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x00430fd4:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_unlock_file_sample_module: keeps EBX, ECX and EDX --------------------------
  case 0x004310c2:
    if (ds_read32(FILE_MODULE_LOCKED) == 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(0x004310C2u);
    guest_push32(SND_LOCK_FILE_SAMPLE_MODULE);
    CALL_OUT(UNLOCK_LINEAR_RANGE, 0x004310e0u);
  case 0x004310e0:  // made-up resume point: unlocked
    reg[ESP] += 8;
    ds_write32(FILE_MODULE_LOCKED, 0);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  // ---- snd_lock_midi_module: keeps every register but EAX ----------------------------
  // The module's code range, then its thirteen data areas; EBX counts them.
  case 0x004310f0:
    if (ds_read32(MODULE_LOCKED) != 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    push_args({MODULE_CODE_START, MODULE_CODE_END});
    CALL_OUT(snd::LOCK_LINEAR_RANGE, 0x00431100u);
  case 0x00431100:  // made-up resume point: the code range is locked
    reg[ESP] += 8;
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00431108:  // made-up resume point: the next data area
    if (reg[EBX] >= LOCKED_AREA_COUNT) {
      ds_write32(MODULE_LOCKED, 1);
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }
    guest_push32(reg[EBX]);  // the count, on the stack: lock_region changes EBX
    push_args({LOCKED_AREAS[reg[EBX]][0], LOCKED_AREAS[reg[EBX]][1]});
    CALL_OUT(snd::LOCK_REGION, 0x00431110u);
  case 0x00431110:  // made-up resume point: one area locked
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x00431108u);

  // ---- snd_flush_midi_messages(driver) -----------------------------------------------
  // ESI = the driver.
  case 0x00431250:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    if (static_cast<int32_t>(ds_read32(reg[ESI] + MD_QUEUED)) < 1) GOTO_ENTRY(0x00431298u);
    push_flush_call(ds_read32(reg[ESI] + MD_SOUND_DRIVER), ds_read32(reg[ESI] + MD_QUEUED));
    CALL_OUT(SND_CALL_DRIVER, 0x00431290u);
  case 0x00431290:  // made-up resume point: the queue is handed over
    reg[ESP] += 28;
    ds_write32(reg[ESI] + MD_QUEUED, 0);
    ds_write32(reg[ESI] + MD_QUEUED_BYTES, 0);
    [[fallthrough]];
  case 0x00431298:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_queue_midi_message(driver, status, data 1, data 2) ------------------------
  // ESI = the driver. A message that would pass 512 bytes flushes the queue
  // first; status and data 1 are always written, data 2 for length 3.
  case 0x004312a0: {
    open_frame(0);
    reg[ESI] = frame_arg(0);
    const uint32_t length = event_length(frame_arg(1));
    if (ds_read32(reg[ESI] + MD_QUEUED_BYTES) + length > QUEUE_LIMIT &&
        static_cast<int32_t>(ds_read32(reg[ESI] + MD_QUEUED)) > 0) {
      guest_push32(reg[ESI]);
      CALL_ENTRY(SND_FLUSH_MIDI_MESSAGES, 0x004312e0u);
    }
    GOTO_ENTRY(0x004312e4u);
  }
  case 0x004312e0:  // made-up resume point: flushed
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x004312e4: {  // made-up resume point: the message into the queue
    const uint32_t d = reg[ESI];
    const uint32_t queue = ds_read32(d + MD_TRANSFER) + QUEUE_OFFSET;
    const uint32_t length = event_length(frame_arg(1));
    uint32_t bytes = ds_read32(d + MD_QUEUED_BYTES);
    ds_write8(queue + bytes++, frame_arg(1));
    ds_write8(queue + bytes++, frame_arg(2));
    if (length == 3) ds_write8(queue + bytes++, frame_arg(3));
    ds_write32(d + MD_QUEUED_BYTES, bytes);
    ds_write32(d + MD_QUEUED, ds_read32(d + MD_QUEUED) + 1);
    close_frame();
    GUEST_RET(0);
  }

  // ---- snd_read_varlen(address of a byte pointer) ------------------------------------
  // At most four bytes, 7 bits each, most significant first.
  case 0x00431480: {
    const uint32_t cursor = stack_read32(4);
    uint32_t p = ds_read32(cursor), value = 0;
    for (uint32_t k = 0;; value <<= 7) {
      const uint32_t b = ds_read8(p++);
      value |= b & 0x7Fu;
      if ((b & 0x80u) == 0 || ++k == 4) break;
    }
    ds_write32(cursor, p);
    reg[EAX] = value;
    GUEST_RET(0);
  }

  // ---- snd_store_channel_state(shadow block, status, data 1, data 2) ----------------
  case 0x00431790: {
    const uint32_t status = stack_read32(8), data1 = stack_read32(12) & 0xFFu, data2 = stack_read32(16) & 0xFFu;
    const uint32_t e = stack_read32(4) + 4 * (status & 0x0Fu);
    switch (status & 0xF0u) {
      case 0xC0:
        ds_write32(e, data1);
        break;
      case 0xE0:
        ds_write32(e + 64, data1);
        ds_write32(e + 128, data2);
        break;
      case 0xB0:
        if (const uint32_t offset = controller_shadow(data1); offset != 0) ds_write32(e + offset, data2);
        break;
      default:
        break;
    }
    GUEST_RET(0);
  }

  // ---- snd_send_sequence_message(sequence, status, data 1, data 2, flag) -------------
  // ESI = the sequence, EDI = its driver; the locals keep the logical and
  // physical channel, the kind and the value.
  case 0x00431950: {
    open_frame(SM_FRAME);
    reg[ESI] = frame_arg(0);
    reg[EDI] = ds_read32(reg[ESI] + MS_DRIVER);
    const uint32_t status = frame_arg(1), ch = status & 0x0Fu, kind = status & 0xF0u;
    set_frame_local(SM_CHANNEL, ch);
    set_frame_local(SM_PHYSICAL, ds_read32(reg[ESI] + MS_CHANNEL_MAP + 4 * ch));
    set_frame_local(SM_KIND, kind);
    set_frame_local(SM_VALUE, frame_arg(3));
    if (kind != 0xB0 && kind != 0xC0 && kind != 0xE0) GOTO_ENTRY(0x00431a00u);
    push_args({reg[ESI] + MS_SHADOWS, kind | ch, frame_arg(2), frame_arg(3)});
    CALL_ENTRY(SND_STORE_CHANNEL_STATE, 0x00431970u);
  }
  case 0x00431970: {  // made-up resume point: the shadow is stored; controllers
    reg[ESP] += 16;
    if (frame_local(SM_KIND) != 0xB0) GOTO_ENTRY(0x00431a00u);
    const uint32_t s = reg[ESI], ch = frame_local(SM_CHANNEL), p = frame_local(SM_PHYSICAL);
    const uint32_t next = s + MS_NEXT_VALUE + 4 * ch;
    if (frame_arg(4) != 0 && ds_read32(next) != 0xFFFFFFFFu) {
      set_frame_local(SM_VALUE, ds_read32(next));
      ds_write32(next, 0xFFFFFFFFu);
    }
    const uint32_t value = frame_local(SM_VALUE);
    const uint32_t lock_state = reg[EDI] + MD_LOCK_STATE + 4 * p;
    switch (frame_arg(2)) {
      case 6:
        push_args({s, 0xB0 | ch, 100, 0, 0});
        CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431980u);
      case 7: {
        const int32_t product = static_cast<int32_t>(ds_read32(s + MS_VOLUME) * value);
        int32_t scaled = product / 127;
        if (scaled > 127) scaled = 127;
        if (scaled < 0) scaled = 0;
        set_frame_local(SM_VALUE, static_cast<uint32_t>(scaled));
        GOTO_ENTRY(0x00431a00u);
      }
      case 108:
        if (ds_read32(s + MS_ROUTINE_108) == 0) GOTO_ENTRY(0x00431a00u);
        push_args({s, ch, value});
        CALL_OUT(ds_read32(s + MS_ROUTINE_108), 0x004319a0u);
      case 109:
        push_args({s, value});
        CALL_OUT(PUBLIC_BRANCH_INDEX, 0x004319b0u);
      case 110:
        if (static_cast<int32_t>(value) > 63) {
          if (ds_read32(lock_state) == 1) GOTO_ENTRY(0x00431a20u);
          guest_push32(reg[EDI]);
          CALL_OUT(PUBLIC_LOCK_CHANNEL, 0x004319c0u);
        }
        if (ds_read32(lock_state) != 1) GOTO_ENTRY(0x00431a20u);
        push_args({s, ch});
        CALL_ENTRY(SND_SILENCE_CHANNEL_NOTES, 0x004319d0u);
      case 111:
        if (ds_read32(lock_state) != 1) ds_write32(lock_state, static_cast<int32_t>(value) > 63 ? 2 : 0);
        GOTO_ENTRY(0x00431a20u);
      case 115:
        ds_write32(next, ds_read8(ds_read32(s + MS_INDIRECT) + value));
        GOTO_ENTRY(0x00431a00u);
      case 116:
        for (uint32_t n = 0; n < 4; ++n) {
          if (ds_read32(s + MS_LOOP_COUNT + 4 * n) != 0xFFFFFFFFu) continue;
          ds_write32(s + MS_LOOP_COUNT + 4 * n, value);
          ds_write32(s + MS_LOOP_START + 4 * n, ds_read32(s + MS_POINTER));
          break;
        }
        GOTO_ENTRY(0x00431a20u);
      case 117:
        if (static_cast<int32_t>(value) <= 63) GOTO_ENTRY(0x00431a20u);
        for (uint32_t n = 4; n-- > 0;) {
          const uint32_t counter = ds_read32(s + MS_LOOP_COUNT + 4 * n);
          if (counter == 0xFFFFFFFFu) continue;
          if (counter == 0) {
            ds_write32(s + MS_POINTER, ds_read32(s + MS_LOOP_START + 4 * n));
          } else if (counter - 1 != 0) {
            ds_write32(s + MS_LOOP_COUNT + 4 * n, counter - 1);
            ds_write32(s + MS_POINTER, ds_read32(s + MS_LOOP_START + 4 * n));
          } else {
            ds_write32(s + MS_LOOP_COUNT + 4 * n, 0xFFFFFFFFu);
          }
          break;
        }
        GOTO_ENTRY(0x00431a20u);
      case 118:
        ds_write32(s + MS_BEAT, 0);
        ds_write32(s + MS_BAR, 0);
        ds_write32(s + MS_BEAT_PHASE, 0u - ds_read32(s + MS_BEAT_STEP));
        GOTO_ENTRY(0x00431a20u);
      case 119:
        if (ds_read32(s + MS_ROUTINE_119) == 0) GOTO_ENTRY(0x00431a20u);
        push_args({s, ch, value});
        CALL_OUT(ds_read32(s + MS_ROUTINE_119), 0x004319f0u);
      default:
        GOTO_ENTRY(0x00431a00u);
    }
  }
  case 0x00431980:  // made-up resume point: controller 100 sent
    reg[ESP] += 20;
    push_args({reg[ESI], 0xB0 | frame_local(SM_CHANNEL), 101, 0, 0});
    CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431988u);
  case 0x00431988:  // made-up resume point: controller 101 sent
    reg[ESP] += 20;
    push_args({reg[ESI], 0xB0 | frame_local(SM_CHANNEL), 38, 0, 0});
    CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431990u);
  case 0x00431990:  // made-up resume point: controller 38 sent
    reg[ESP] += 20;
    GOTO_ENTRY(0x00431a00u);
  case 0x004319a0:  // made-up resume point: the controller-108 routine's answer
    reg[ESP] += 12;
    ds_write32(reg[ESI] + MS_NEXT_VALUE + 4 * frame_local(SM_CHANNEL), reg[EAX]);
    GOTO_ENTRY(0x00431a00u);
  case 0x004319b0:  // made-up resume point: branched
    reg[ESP] += 8;
    GOTO_ENTRY(0x00431a20u);
  case 0x004319c0:  // made-up resume point: the lock's channel
    reg[ESP] += 4;
    set_frame_local(SM_LOCKED, reg[EAX]);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00431a20u);
    push_args({reg[ESI], frame_local(SM_CHANNEL) + 1, reg[EAX]});
    CALL_OUT(PUBLIC_MAP_SEQUENCE_CHANNEL, 0x004319c8u);
  case 0x004319c8:  // made-up resume point: mapped onto the locked channel
    reg[ESP] += 12;
    ds_write32(reg[EDI] + MD_LOCK_OWNER + 4 * (frame_local(SM_LOCKED) - 1), reg[ESI]);
    GOTO_ENTRY(0x00431a20u);
  case 0x004319d0:  // made-up resume point: the channel's notes are off
    reg[ESP] += 8;
    push_args({reg[EDI], frame_local(SM_PHYSICAL) + 1});
    CALL_OUT(PUBLIC_RELEASE_CHANNEL, 0x004319d8u);
  case 0x004319d8: {  // made-up resume point: released; the channel maps onto itself
    reg[ESP] += 8;
    const uint32_t channel = frame_local(SM_CHANNEL) + 1;
    push_args({reg[ESI], channel, channel});
    CALL_OUT(PUBLIC_MAP_SEQUENCE_CHANNEL, 0x004319e0u);
  }
  case 0x004319e0:  // made-up resume point: mapped back
    reg[ESP] += 12;
    GOTO_ENTRY(0x00431a20u);
  case 0x004319f0:  // made-up resume point: the controller-119 routine returned
    reg[ESP] += 12;
    GOTO_ENTRY(0x00431a20u);
  case 0x00431a00: {  // made-up resume point: output on the physical channel
    const uint32_t s = reg[ESI], d = reg[EDI], p = frame_local(SM_PHYSICAL), kind = frame_local(SM_KIND);
    if (ds_read32(d + MD_LOCK_STATE + 4 * p) == 1 && ds_read32(d + MD_LOCK_OWNER + 4 * p) != s)
      GOTO_ENTRY(0x00431a20u);
    const uint32_t notes = d + MD_NOTE_COUNT + 4 * p;
    if (kind == 0x90) ds_write32(notes, ds_read32(notes) + 1);
    if (kind == 0x80) ds_write32(notes, ds_read32(notes) - 1);
    ds_write32(d + MD_OWNER + 4 * p, s);
    if (ds_read32(d + MD_EVENT_HOOK) != 0) {
      push_args({d, s, kind | p, frame_arg(2), frame_local(SM_VALUE)});
      CALL_OUT(ds_read32(d + MD_EVENT_HOOK), 0x00431a10u);
    }
    GOTO_ENTRY(0x00431a14u);
  }
  case 0x00431a10:  // made-up resume point: the hook's answer
    reg[ESP] += 20;
    if (reg[EAX] != 0) GOTO_ENTRY(0x00431a20u);
    [[fallthrough]];
  case 0x00431a14:  // made-up resume point: into the queue
    push_args({reg[EDI], frame_local(SM_KIND) | frame_local(SM_PHYSICAL), frame_arg(2), frame_local(SM_VALUE)});
    CALL_ENTRY(SND_QUEUE_MIDI_MESSAGE, 0x00431a1cu);
  case 0x00431a1c:  // made-up resume point: queued
    reg[ESP] += 16;
    [[fallthrough]];
  case 0x00431a20:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_silence_sequence_notes(sequence) ------------------------------------------
  // ESI = the sequence, EBX = the slot, EDI = the count of notes turned off.
  // The message routine may change EBX (the driver's event hook runs inside
  // it): the slot goes onto the stack across it.
  case 0x00431da0:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    reg[EDI] = 0;
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00431db0: {  // made-up resume point: the next occupied slot
    const uint32_t s = reg[ESI];
    while (reg[EBX] < NOTE_SLOTS && ds_read32(s + MS_SLOT_CHANNEL + 4 * reg[EBX]) == 0xFFFFFFFFu) reg[EBX] += 1;
    if (reg[EBX] >= NOTE_SLOTS) GOTO_ENTRY(0x00431dd0u);
    const uint32_t n = ds_read32(s + MS_SLOT_CHANNEL + 4 * reg[EBX]);
    guest_push32(reg[EBX]);
    push_args({s, 0x80 | n, ds_read32(s + MS_SLOT_NOTE + 4 * reg[EBX]), 0, 0});
    CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431dc0u);
  }
  case 0x00431dc0:  // made-up resume point: one note off
    reg[ESP] += 20;
    reg[EBX] = guest_pop32();
    reg[EDI] += 1;
    ds_write32(reg[ESI] + MS_SLOT_CHANNEL + 4 * reg[EBX], 0xFFFFFFFFu);
    reg[EBX] += 1;
    GOTO_ENTRY(0x00431db0u);
  case 0x00431dd0:  // made-up resume point: no slot left; flush
    ds_write32(reg[ESI] + MS_NOTES, 0);
    guest_push32(ds_read32(reg[ESI] + MS_DRIVER));
    CALL_ENTRY(SND_FLUSH_MIDI_MESSAGES, 0x00431de0u);
  case 0x00431de0:  // made-up resume point: flushed; inside the timer interrupt?
    reg[ESP] += 4;
    if (reg[EDI] == 0) GOTO_ENTRY(0x00431e00u);
    CALL_OUT(SND_IN_TIMER_INTERRUPT_ENTRY, 0x00431df0u);
  case 0x00431df0:  // made-up resume point: the answer
    if (reg[EAX] != 0) GOTO_ENTRY(0x00431e00u);
    guest_push32(3);
    CALL_OUT(SND_WAIT_RETRACES, 0x00431dfcu);
  case 0x00431dfc:  // made-up resume point: waited
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00431e00:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_silence_channel_notes(sequence, logical channel) --------------------------
  // ESI = the sequence, EDI = the channel, EBX = the slot (on the stack
  // across the message routine, which may change EBX).
  case 0x00431e70:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    reg[EDI] = frame_arg(1);
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00431e80: {  // made-up resume point: the next slot of the channel
    const uint32_t s = reg[ESI];
    while (reg[EBX] < NOTE_SLOTS && ds_read32(s + MS_SLOT_CHANNEL + 4 * reg[EBX]) != reg[EDI]) reg[EBX] += 1;
    if (reg[EBX] >= NOTE_SLOTS) {
      guest_push32(ds_read32(s + MS_DRIVER));
      CALL_ENTRY(SND_FLUSH_MIDI_MESSAGES, 0x00431ea0u);
    }
    guest_push32(reg[EBX]);
    push_args({s, 0x80 | reg[EDI], ds_read32(s + MS_SLOT_NOTE + 4 * reg[EBX]), 0, 0});
    CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431e90u);
  }
  case 0x00431e90:  // made-up resume point: one note off
    reg[ESP] += 20;
    reg[EBX] = guest_pop32();
    ds_write32(reg[ESI] + MS_SLOT_CHANNEL + 4 * reg[EBX], 0xFFFFFFFFu);
    reg[EBX] += 1;
    GOTO_ENTRY(0x00431e80u);
  case 0x00431ea0:  // made-up resume point: flushed; return
    reg[ESP] += 4;
    close_frame();
    GUEST_RET(0);

  // ---- snd_restore_channel_controllers(sequence, channel 0-15): steps 1-9 ------------
  // ESI = the sequence, EDI = the channel, EBX = the step (on the stack across
  // the message routine, which may change EBX). Unit 39 goes on with step 10
  // (controller 64 set) or step 11 (unset) in the same frame.
  case 0x00431f20:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    reg[EDI] = frame_arg(1);
    reg[EBX] = 1;
    [[fallthrough]];
  case 0x00431f30: {  // made-up resume point: the next step
    uint32_t status = 0, data1 = 0, data2 = 0;
    while (reg[EBX] <= 9 && !restore_step(reg[ESI], reg[EDI], reg[EBX], status, data1, data2)) reg[EBX] += 1;
    if (reg[EBX] > 9)
      return ds_read32(reg[ESI] + MS_CTRL_64 + 4 * reg[EDI]) != 0xFFFFFFFFu ? RESTORE_STEP_10 : RESTORE_STEP_11;
    guest_push32(reg[EBX]);
    push_args({reg[ESI], status, data1, data2, 0});
    CALL_ENTRY(SND_SEND_SEQUENCE_MESSAGE, 0x00431f40u);
  }
  case 0x00431f40:  // made-up resume point: one step sent
    reg[ESP] += 20;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x00431f30u);
TRANSLATED_UNIT_END
