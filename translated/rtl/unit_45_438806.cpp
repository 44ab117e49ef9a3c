// Unit 45: guest 00438806h-00439707h (run-time library).
//
// Holds the end of the sound library's mixer: the RET that ends the mixing
// member of mode 3Ah (its body is in unit 44), the mixing members of modes
// 3Bh, 3Eh, 3Fh and 40h-6Fh (run by mode from translated/rtl/mixer_routines.h),
// snd_mix_sample, snd_copy_build_buffer, snd_clear_build_buffer and
// snd_lock_mixer. Then the stream routines between the mixer and the
// formatted output: the per-character output into a text, the start-up
// set-up of the open-stream list, the close of all streams at exit, the
// character output into a stream's buffer and the choice of a stream's
// buffer; then the formatted output engine's directive loop, its
// directive parser and the start of the flag parser (continued in unit
// 46). Leaders that no caller outside this unit reaches carry made-up
// addresses inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/rtl/mixer_routines.h"
#include "translated/units.h"

namespace {


// Streams: the static records, the two lists, the StreamFile fields and flags.
constexpr uint32_t STANDARD_STREAMS_END = 0x0054451Eu;
constexpr uint32_t STREAM_RECORD_SIZE = 26;
constexpr uint32_t STREAM2_FLAGS_HIGH = 0x005444DDu;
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

// The mixer's records: SoundSample and DigitalDriver fields it uses.
constexpr uint32_t SS_DRIVER = 0, SS_STATUS = 4, SS_START = 8, SS_LENGTH = 16, SS_POSITION = 24, SS_DONE = 32,
                   SS_CURRENT = 40, SS_LOOP_COUNT = 48, SS_FORMAT = 52, SS_FLAGS = 56, SS_RATE = 60, SS_VOLUME = 64,
                   SS_PAN = 68, SS_LEFT_TABLE = 72, SS_PASS_CALLBACK = 2120, SS_END_OF_BUFFER_CALLBACK = 2124,
                   SS_END_OF_SAMPLE_CALLBACK = 2128;
constexpr uint32_t DD_HALF_SIZE = 16, DD_RATE = 20, DD_FORMAT = 24, DD_FLAGS = 28, DD_HALF_ADDRESS = 44,
                   DD_FRAMES_PER_HALF = 72, DD_BUILD_LENGTH = 76, DD_BUILD_BUFFER = 80, DD_MIXED_COUNT = 100;
constexpr uint32_t SOUND_PREFERENCES_6 = 0x0055AA00u;  // the largest rate deviation played one-to-one
constexpr uint32_t MIX_SAMPLE_DIVIDE = 0x00438D49u;    // the rate step's division
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;

// The frame of the mixer's routines: after push EBP / mov EBP, ESP, the
// registers EBX, ESI, EDI, DS and ES; the way out restores them.
inline void push_saved() {
  guest_push32(reg[EBX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  guest_push32(g_cpu.seg_sel[SEG_DS]);
  guest_push32(g_cpu.seg_sel[SEG_ES]);
}
inline void pop_saved_and_leave() {
  reg[ESP] = reg[EBP] - 20;
  load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
  load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBX] = guest_pop32();
  reg[ESP] = reg[EBP];
  reg[EBP] = guest_pop32();
}

// A sample callback: the sample (ECX) kept on the stack, ESI = ESP, the
// sample as the one argument (and in EAX); the way back sets ESP = ESI and
// pops ECX.
#define SAMPLE_CALLBACK(field, resume)                                   \
  do {                                                                   \
    guest_push32(reg[ECX]);                                              \
    reg[ESI] = reg[ESP];                                                 \
    reg[EAX] = reg[ECX];                                                 \
    guest_push32(reg[EAX]);                                              \
    CALL_ENTRY(ds_read32(reg[ECX] + (field)), (resume));                 \
  } while (0)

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
  // ---- Mixing members: the RET of mode 3Ah (its body is in unit 44), then the
  // signed rate-converting members 3Bh, 3Eh, 3Fh and the scaling members
  // 40h-6Fh, which look their values up in the sample's amplitude tables at EDX ----
  case 0x00438806:  // snd_mix_s16_lr_to_mono_rate's return
    MIXER_MIX(0x3A, 0x004387D6u, 0x00438807u);
  // snd_mix_s16_lr_to_stereo_rate, mode 3Bh
  case 0x00438807:
  case 0x0043880f:  // made-up resume point: past the source-end test
  case 0x0043883d:  // made-up resume point: return
    MIXER_MIX(0x3B, 0x00438807u, 0x0043883Eu);
  // snd_mix_s16_rl_to_mono_rate, mode 3Eh
  case 0x0043883e:
  case 0x00438846:  // made-up resume point: past the source-end test
  case 0x0043886e:  // made-up resume point: return
    MIXER_MIX(0x3E, 0x0043883Eu, 0x0043886Fu);
  // snd_mix_s16_rl_to_stereo_rate, mode 3Fh
  case 0x0043886f:
  case 0x00438877:  // made-up resume point: past the source-end test
  case 0x004388a5:  // made-up resume point: return
    MIXER_MIX(0x3F, 0x0043886Fu, 0x004388A6u);
  // snd_mix_8_mono_to_mono_scaled, mode 40h
  case 0x004388a6:
  case 0x004388ae:  // made-up resume point: past the source-end test
  case 0x004388c1:  // made-up resume point: return
    MIXER_MIX(0x40, 0x004388A6u, 0x004388C2u);
  // snd_mix_8_mono_to_stereo_scaled, mode 41h
  case 0x004388c2:
  case 0x004388ca:  // made-up resume point: past the source-end test
  case 0x004388e7:  // made-up resume point: return
    MIXER_MIX(0x41, 0x004388C2u, 0x004388E8u);
  // snd_mix_8_lr_to_mono_scaled, mode 42h
  case 0x004388e8:
  case 0x004388f0:  // made-up resume point: past the source-end test
  case 0x00438908:  // made-up resume point: return
    MIXER_MIX(0x42, 0x004388E8u, 0x00438909u);
  // snd_mix_8_lr_to_stereo_scaled, mode 43h
  case 0x00438909:
  case 0x00438911:  // made-up resume point: past the source-end test
  case 0x00438933:  // made-up resume point: return
    MIXER_MIX(0x43, 0x00438909u, 0x00438934u);
  // snd_mix_8_rl_to_mono_scaled, mode 46h
  case 0x00438934:
  case 0x0043893c:  // made-up resume point: past the source-end test
  case 0x00438954:  // made-up resume point: return
    MIXER_MIX(0x46, 0x00438934u, 0x00438955u);
  // snd_mix_8_rl_to_stereo_scaled, mode 47h
  case 0x00438955:
  case 0x0043895d:  // made-up resume point: past the source-end test
  case 0x0043897f:  // made-up resume point: return
    MIXER_MIX(0x47, 0x00438955u, 0x00438980u);
  // snd_mix_16_mono_to_mono_scaled, mode 48h
  case 0x00438980:
  case 0x00438988:  // made-up resume point: past the source-end test
  case 0x0043899e:  // made-up resume point: return
    MIXER_MIX(0x48, 0x00438980u, 0x0043899Fu);
  // snd_mix_16_mono_to_stereo_scaled, mode 49h
  case 0x0043899f:
  case 0x004389a7:  // made-up resume point: past the source-end test
  case 0x004389c7:  // made-up resume point: return
    MIXER_MIX(0x49, 0x0043899Fu, 0x004389C8u);
  // snd_mix_16_lr_to_mono_scaled, mode 4Ah
  case 0x004389c8:
  case 0x004389d0:  // made-up resume point: past the source-end test
  case 0x004389e9:  // made-up resume point: return
    MIXER_MIX(0x4A, 0x004389C8u, 0x004389EAu);
  // snd_mix_16_lr_to_stereo_scaled, mode 4Bh
  case 0x004389ea:
  case 0x004389f2:  // made-up resume point: past the source-end test
  case 0x00438a15:  // made-up resume point: return
    MIXER_MIX(0x4B, 0x004389EAu, 0x00438A16u);
  // snd_mix_16_rl_to_mono_scaled, mode 4Eh
  case 0x00438a16:
  case 0x00438a1e:  // made-up resume point: past the source-end test
  case 0x00438a37:  // made-up resume point: return
    MIXER_MIX(0x4E, 0x00438A16u, 0x00438A38u);
  // snd_mix_16_rl_to_stereo_scaled, mode 4Fh
  case 0x00438a38:
  case 0x00438a40:  // made-up resume point: past the source-end test
  case 0x00438a63:  // made-up resume point: return
    MIXER_MIX(0x4F, 0x00438A38u, 0x00438A64u);
  // snd_mix_8_mono_to_mono_scaled_rate, mode 60h
  case 0x00438a64:
  case 0x00438a6c:  // made-up resume point: past the source-end test
  case 0x00438a8a:  // made-up resume point: return
    MIXER_MIX(0x60, 0x00438A64u, 0x00438A8Bu);
  // snd_mix_8_mono_to_stereo_scaled_rate, mode 61h
  case 0x00438a8b:
  case 0x00438a93:  // made-up resume point: past the source-end test
  case 0x00438abb:  // made-up resume point: return
    MIXER_MIX(0x61, 0x00438A8Bu, 0x00438ABCu);
  // snd_mix_8_lr_to_mono_scaled_rate, mode 62h
  case 0x00438abc:
  case 0x00438ac4:  // made-up resume point: past the source-end test
  case 0x00438aea:  // made-up resume point: return
    MIXER_MIX(0x62, 0x00438ABCu, 0x00438AEBu);
  // snd_mix_8_lr_to_stereo_scaled_rate, mode 63h
  case 0x00438aeb:
  case 0x00438af3:  // made-up resume point: past the source-end test
  case 0x00438b23:  // made-up resume point: return
    MIXER_MIX(0x63, 0x00438AEBu, 0x00438B24u);
  // snd_mix_8_rl_to_mono_scaled_rate, mode 66h
  case 0x00438b24:
  case 0x00438b2c:  // made-up resume point: past the source-end test
  case 0x00438b52:  // made-up resume point: return
    MIXER_MIX(0x66, 0x00438B24u, 0x00438B53u);
  // snd_mix_8_rl_to_stereo_scaled_rate, mode 67h
  case 0x00438b53:
  case 0x00438b5b:  // made-up resume point: past the source-end test
  case 0x00438b8b:  // made-up resume point: return
    MIXER_MIX(0x67, 0x00438B53u, 0x00438B8Cu);
  // snd_mix_16_mono_to_mono_scaled_rate, mode 68h
  case 0x00438b8c:
  case 0x00438b94:  // made-up resume point: past the source-end test
  case 0x00438bb8:  // made-up resume point: return
    MIXER_MIX(0x68, 0x00438B8Cu, 0x00438BB9u);
  // snd_mix_16_mono_to_stereo_scaled_rate, mode 69h
  case 0x00438bb9:
  case 0x00438bc1:  // made-up resume point: past the source-end test
  case 0x00438bef:  // made-up resume point: return
    MIXER_MIX(0x69, 0x00438BB9u, 0x00438BF0u);
  // snd_mix_16_lr_to_mono_scaled_rate, mode 6Ah
  case 0x00438bf0:
  case 0x00438bf8:  // made-up resume point: past the source-end test
  case 0x00438c1f:  // made-up resume point: return
    MIXER_MIX(0x6A, 0x00438BF0u, 0x00438C20u);
  // snd_mix_16_lr_to_stereo_scaled_rate, mode 6Bh
  case 0x00438c20:
  case 0x00438c28:  // made-up resume point: past the source-end test
  case 0x00438c59:  // made-up resume point: return
    MIXER_MIX(0x6B, 0x00438C20u, 0x00438C5Au);
  // snd_mix_16_rl_to_mono_scaled_rate, mode 6Eh
  case 0x00438c5a:
  case 0x00438c62:  // made-up resume point: past the source-end test
  case 0x00438c89:  // made-up resume point: return
    MIXER_MIX(0x6E, 0x00438C5Au, 0x00438C8Au);
  // snd_mix_16_rl_to_stereo_scaled_rate, mode 6Fh
  case 0x00438c8a:
  case 0x00438c92:  // made-up resume point: past the source-end test
  case 0x00438cc3:  // return
    MIXER_MIX(0x6F, 0x00438C8Au, 0x00438CC4u);

  // ---- snd_mix_sample(sample): one playing sample into the build buffer ---------------
  // Frame: EBP, then EBX, ESI, EDI, DS, ES. ECX = the sample, EDI = the build
  // pointer across passes.
  case 0x00438cc4: {
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    push_saved();
    reg[ECX] = ss_read32(reg[EBP] + 8);
    reg[EDI] = ds_read32(reg[ECX] + SS_DRIVER);
    const uint32_t s = reg[ECX], d = reg[EDI];
    const uint32_t out_format = ds_read32(d + DD_FORMAT), format = ds_read32(s + SS_FORMAT);
    const uint32_t flags = ds_read32(s + SS_FLAGS);
    uint32_t mode = 0;
    if (out_format == 2 || out_format == 3) mode |= mixer::MIX_STEREO_OUTPUT;
    if (format == 2 || format == 3) {
      mode |= mixer::MIX_STEREO_SAMPLE;
      if (flags & 2) mode |= mixer::MIX_RIGHT_FIRST;
    }
    if (format == 1 || format == 3) mode |= mixer::MIX_16BIT;
    if (ds_read32(s + SS_VOLUME) != 127 || ds_read32(s + SS_PAN) != 64)
      mode |= mixer::MIX_SCALED;
    else if (flags & 1)
      mode |= mixer::MIX_SIGNED;
    ds_write32(mixer::MIXER_MODE, mode);
    // Rate step: (rate << 32) / (output rate << 16), 16.16 fixed point. The
    // guest's 64/32 division faults when the quotient needs more than 32 bits
    // (a sample rate of 65536 times the output rate or more); the step is
    // held at FFFFFFFFh there instead.
    uint32_t rate = ds_read32(s + SS_RATE);
    if (static_cast<int32_t>(rate) <= 0) rate = 1;
    const uint32_t divisor = ds_read32(d + DD_RATE) << 16;
    if (divisor == 0) guest_trap(MIX_SAMPLE_DIVIDE, "div0");
    const uint64_t quotient = (static_cast<uint64_t>(rate) << 32) / divisor;
    const uint32_t step = quotient > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(quotient);
    const uint32_t deviation = static_cast<int32_t>(step) > 0x10000 ? step - 0x10000u : 0x10000u - step;
    if (deviation > ds_read32(SOUND_PREFERENCES_6)) {
      uint32_t whole = step >> 16, whole_plus_one = whole + 1;
      const uint32_t shift = ((mode & mixer::MIX_STEREO_SAMPLE) ? 1u : 0u) + ((mode & mixer::MIX_16BIT) ? 1u : 0u);
      whole <<= shift;
      whole_plus_one <<= shift;
      ds_write32(mixer::MIXER_FRACTION_STEP, step << 16);
      ds_write32(mixer::MIXER_WHOLE_STEP, whole);
      ds_write32(mixer::MIXER_WHOLE_STEP_PLUS_ONE, whole_plus_one);
      ds_write32(mixer::MIXER_MODE, mode | mixer::MIX_RATE);
    }
    const uint32_t build = ds_read32(d + DD_BUILD_BUFFER);
    ds_write32(mixer::MIXER_BUILD_START, build);
    ds_write32(mixer::MIXER_BUILD_END, build + ds_read32(d + DD_BUILD_LENGTH));
    reg[EDI] = build;
  }
    [[fallthrough]];
  case 0x00438d80: {  // made-up resume point: a pass over the current buffer
    const uint32_t s = reg[ECX];
    const uint32_t b = 4 * ds_read32(s + SS_CURRENT);
    const uint32_t start = ds_read32(s + SS_START + b);
    ds_write32(mixer::MIXER_SOURCE, start + ds_read32(s + SS_POSITION + b));
    ds_write32(mixer::MIXER_SOURCE_END, start + ds_read32(s + SS_LENGTH + b));
    if (ds_read32(s + SS_PASS_CALLBACK) != 0) {
      SAMPLE_CALLBACK(SS_PASS_CALLBACK, 0x00438d98u);
    }
    GOTO_ENTRY(0x00438da0u);
  }
  case 0x00438d98:  // made-up resume point: the pass callback came back
    reg[ESP] = reg[ESI];
    reg[ECX] = guest_pop32();
    [[fallthrough]];
  case 0x00438da0:  // made-up resume point: run the mixing member of the mode
    guest_push32(reg[EBP]);
    reg[EAX] = 0;
    reg[EBX] = 0;
    reg[EDX] = reg[ECX] + SS_LEFT_TABLE;
    reg[ECX] = 0x80000000u;
    reg[ESI] = ds_read32(mixer::MIXER_SOURCE);
    reg[EBP] = ds_read32(mixer::MIXER_MODE);
    CALL_ENTRY(ds_read32(mixer::SND_MIX_LOOP_TABLE + 4 * reg[EBP]), 0x00438dc0u);
  case 0x00438dc0: {  // made-up resume point: the member came back
    reg[EBP] = guest_pop32();
    reg[ECX] = ss_read32(reg[EBP] + 8);
    const uint32_t s = reg[ECX];
    const uint32_t b = 4 * ds_read32(s + SS_CURRENT);
    ds_write32(s + SS_POSITION + b, reg[ESI] - ds_read32(s + SS_START + b));
    if (reg[ESI] < ds_read32(mixer::MIXER_SOURCE_END)) GOTO_ENTRY(0x00438eb8u);
    if (ds_read32(s + SS_END_OF_BUFFER_CALLBACK) != 0) {
      SAMPLE_CALLBACK(SS_END_OF_BUFFER_CALLBACK, 0x00438dd8u);
    }
    GOTO_ENTRY(0x00438de0u);
  }
  case 0x00438dd8:  // made-up resume point: the end-of-buffer callback came back
    reg[ESP] = reg[ESI];
    reg[ECX] = guest_pop32();
    [[fallthrough]];
  case 0x00438de0: {  // made-up resume point: the loop count and the switch
    const uint32_t s = reg[ECX];
    const uint32_t count = ds_read32(s + SS_LOOP_COUNT);
    if (count == 0) GOTO_ENTRY(0x00438e40u);
    if (count != 1) {
      ds_write32(s + SS_LOOP_COUNT, count - 1);
      GOTO_ENTRY(0x00438e40u);
    }
    const uint32_t o = 4 * (ds_read32(s + SS_CURRENT) ^ 1u);
    if (ds_read32(s + SS_DONE + o) != 0) {
      ds_write32(s + SS_STATUS, 2);
      if (ds_read32(s + SS_END_OF_SAMPLE_CALLBACK) == 0) GOTO_ENTRY(0x00438eb8u);
      SAMPLE_CALLBACK(SS_END_OF_SAMPLE_CALLBACK, 0x00438e30u);
    }
    if (ds_read32(s + SS_LENGTH + o) == 0 || ds_read32(s + SS_POSITION + o) != 0) GOTO_ENTRY(0x00438eb8u);
    ds_write32(s + SS_CURRENT, o / 4);
    GOTO_ENTRY(0x00438e40u);
  }
  case 0x00438e30:  // made-up resume point: the end-of-sample callback came back
    reg[ESP] = reg[ESI];
    reg[ECX] = guest_pop32();
    GOTO_ENTRY(0x00438eb8u);
  case 0x00438e40: {  // made-up resume point: the buffer starts again
    const uint32_t s = reg[ECX];
    ds_write32(s + SS_POSITION + 4 * ds_read32(s + SS_CURRENT), 0);
    if (reg[EDI] < ds_read32(mixer::MIXER_BUILD_END)) GOTO_ENTRY(0x00438d80u);
  }
    [[fallthrough]];
  case 0x00438eb8:  // made-up resume point: return
    pop_saved_and_leave();
    GUEST_RET(0);

  // ---- snd_copy_build_buffer(driver, half): the build buffer into one half ------------
  case 0x00438ec5: {
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    push_saved();
    reg[EBX] = ss_read32(reg[EBP] + 8);
    const uint32_t d = reg[EBX], half = ss_read32(reg[EBP] + 12);
    const uint32_t flags = ds_read32(d + DD_FLAGS), format = ds_read32(d + DD_FORMAT);
    uint32_t mode = flags & 0x0Fu;
    if (format == 2 || format == 3) mode |= mixer::CONVERT_STEREO;
    if (format == 1 || format == 3) mode |= mixer::CONVERT_16BIT;
    if (ds_read32(d + DD_MIXED_COUNT) != 0) mode |= mixer::CONVERT_CLIP;
    ds_write32(mixer::MIXER_MODE, mode);
    reg[ESI] = ds_read32(d + DD_BUILD_BUFFER);
    reg[ECX] = ds_read32(d + DD_FRAMES_PER_HALF);
    const uint32_t half_size = ds_read32(d + DD_HALF_SIZE);
    if ((flags & 0x20u) == 0) {
      reg[EDI] = ds_read32(d + DD_HALF_ADDRESS + 4 * half);
      if (flags & 0x08u) reg[EBX] = reg[EDI] + (half_size >> 1);
    } else {
      ds_write32(mixer::MIXER_MODE, mode | mixer::CONVERT_SPLIT);
      const uint32_t q = (half_size >> 1) * half;
      const uint32_t base = ds_read32(d + DD_HALF_ADDRESS);
      reg[EDI] = base + q;
      reg[EBX] = base + half_size + q;
    }
    CALL_ENTRY(ds_read32(mixer::SND_CONVERT_LOOP_TABLE + 4 * ds_read32(mixer::MIXER_MODE)), 0x00438f4au);
  }
  case 0x00438f4a:  // made-up resume point: return
    pop_saved_and_leave();
    GUEST_RET(0);

  // ---- snd_clear_build_buffer(driver): zero bytes, then zero dwords -------------------
  case 0x00438f57: {
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    push_saved();
    const uint32_t d = ss_read32(reg[EBP] + 8);
    g_cpu.df = 0;
    reg[EDI] = ds_read32(d + DD_BUILD_BUFFER);
    const uint32_t length = ds_read32(d + DD_BUILD_LENGTH);
    reg[EAX] = 0;
    for (uint32_t k = 0; k < (length & 3u); ++k) ds_write8(reg[EDI]++, 0);
    for (uint32_t k = 0; k < (length >> 2); ++k, reg[EDI] += 4) ds_write32(reg[EDI], 0);
    reg[ECX] = 0;
    pop_saved_and_leave();
    GUEST_RET(0);
  }

  // ---- snd_lock_mixer: MixerState, then the tables and code ---------------------------
  case 0x00438f83:
    guest_push32(reg[EBX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(g_cpu.seg_sel[SEG_DS]);
    guest_push32(g_cpu.seg_sel[SEG_ES]);
    guest_push32(mixer::MIXER_STATE + 0x20);
    guest_push32(mixer::MIXER_STATE);
    CALL_OUT(LOCK_LINEAR_RANGE, 0x00438fa0u);
  case 0x00438fa0:  // made-up resume point: the code range
    reg[ESP] += 8;
    guest_push32(0x00438F83u);
    guest_push32(mixer::SND_CONVERT_LOOP_TABLE);
    CALL_OUT(LOCK_LINEAR_RANGE, 0x00438fc0u);
  case 0x00438fc0:  // made-up resume point: return with the second result
    reg[ESP] += 8;
    load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
    load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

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
    // The next link, the limit and the count wait on the stack: closing a
    // stream keeps only EBX.
    guest_push32(reg[EDX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[EAX] = reg[EBX];
    reg[EDX] = close;
    CALL_OUT(RTL_CLOSE_STREAM, 0x004390e6u);
  }
  case 0x004390e6:  // made-up resume point: after the close
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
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
    // The empty text is a zero word: a wide text (%ls) of a null pointer
    // reads its first unit from here too, and the byte after it is unused.
    mem_write16(linear(SEG_SS, spec() + FS_EMPTY), 0);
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
      CALL_ENTRY(spec_read32(FS_OUTPUT), 0x00439240u);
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
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x004392e0u);
  case 0x00439300: {  // made-up resume point: the prefix characters
    const uint8_t c = mem_read8(linear(SEG_SS, reg[EBX]));
    if (c == 0) GOTO_ENTRY(0x00439340u);
    reg[EBX] += 1;
    reg[EAX] = spec();
    reg[EDX] = c;
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x00439300u);
  }
  case 0x00439340:  // made-up resume point: the inserted zeros
    if (!count_down(FS_ZEROS)) GOTO_ENTRY(0x00439380u);
    reg[EAX] = spec();
    reg[EDX] = '0';
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x00439340u);
  case 0x00439380:  // made-up resume point: padding that is not a blank
    if ((spec_read8(FS_FLAGS) & FL_LEFT) != 0 || spec_read8(FS_PAD) == ' ') GOTO_ENTRY(0x004393e0u);
    [[fallthrough]];
  case 0x004393a0:  // made-up resume point: one pad character
    if (!count_down(FS_WIDTH)) GOTO_ENTRY(0x004393e0u);
    reg[EAX] = spec();
    reg[EDX] = spec_read8(FS_PAD);
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x004393a0u);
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
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x00439400u);
  }
  case 0x00439480:  // made-up resume point: trailing blanks
    if ((spec_read8(FS_FLAGS) & FL_LEFT) == 0) GOTO_ENTRY(0x00439240u);
    [[fallthrough]];
  case 0x004394a0:  // made-up resume point: one trailing blank
    if (!count_down(FS_WIDTH)) GOTO_ENTRY(0x00439240u);
    reg[EAX] = spec();
    reg[EDX] = ' ';
    CALL_ENTRY(spec_read32(FS_OUTPUT), 0x004394a0u);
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
