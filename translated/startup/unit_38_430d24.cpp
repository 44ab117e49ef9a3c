// Unit 38: guest 00430D24h-004320A3h (start-up code, DOS layer and sound library).
//
// Holds the end of the voice-file interpreter (the type 9 block's formats,
// the step past a block and the voice files' end-of-sample callback), the
// WAVE set-up, the core of snd_allocate_file_sample and the file-sample
// module's unlock.
// Does not hold yet: the MIDI module's lock, message output and channel
// state routines, and the head of snd_restore_channel_controllers. Leaders
// that no caller outside this unit reaches carry made-up addresses inside
// their routine (marked at the label).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

constexpr uint32_t SOUND_ERROR_TEXT = 0x0055A8E8u;
constexpr uint32_t FILE_MODULE_LOCKED = 0x00545310u;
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
inline void open_frame(uint32_t size) {
  guest_push32(reg[EBP]);
  reg[EBP] = reg[ESP];
  guest_push32(reg[EBX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  reg[ESP] -= size;
}
inline void close_frame() {
  reg[ESP] = reg[EBP] - 12;
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBX] = guest_pop32();
  reg[EBP] = guest_pop32();
}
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

}  // namespace

TRANSLATED_UNIT(chunk_430d24, 0x00430D24u, 0x004320A3u)
  // ---- snd_voice_next_block, continued: the type 9 block's format --------------------
  // (the rate call of unit 37 returns here; ESI = the sample, EBX = the block)
  case 0x00430d24: {
    reg[ESP] += 8;
    uint32_t format, flags;
    const uint32_t channels = ds_read8(reg[EBX] + 9), codec = ds_read16(reg[EBX] + 10);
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
    guest_push32(reg[EBX]);
    CALL_OUT(SND_VOICE_BLOCK_LENGTH, 0x00430d9cu);
  case 0x00430d9c:  // made-up resume point: the next block
    reg[ESP] += 4;
    reg[EBX] = reg[EBX] + 4 + reg[EAX];
    ds_write32(reg[ESI] + SS_BLOCK, reg[EBX]);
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
    push_three(reg[EDI], format, flags);
    CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00430dfcu);
  }
  case 0x00430dd8:  // made-up resume point: released
    reg[ESP] += 4;
    ds_write32(reg[EDI] + SS_FILE_STATE, 0xFFFFFFFFu);
    GOTO_ENTRY(0x00430e90u);
  case 0x00430dfc:  // made-up resume point: the type is set
    reg[ESP] += 12;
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
TRANSLATED_UNIT_END
