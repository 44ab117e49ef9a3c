// Unit 37: guest 0042FBC0h-00430D24h (start-up code, DOS layer and sound library).
//
// Holds the end of snd_apply_io_params (its driver call comes back here from
// unit 36), the digital driver's removal and installation (the core, the
// installation from a driver file and from the configuration file), the
// sample module's unlock, and the file-sample module's part: its lock, the
// voice block length, the file-end routine, the voice block table (data that
// the translation decodes) and the voice-file interpreter up to its type 9
// block (continued in unit 38 at 00430D24h).
// It also holds the cores of the sample-handle routines (allocate, release,
// initialise, status, address, type, rate, volume, pan, loop count, start,
// stop, end, end callback). Leaders that no
// caller outside this unit reaches carry made-up addresses inside their
// routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {


constexpr uint32_t CONFIG_FILE_NAME = 0x00523CC8u;
constexpr uint32_t VOICE_BLOCK_TABLE = 0x00430B14u;
struct Region {
  uint32_t address, length;
};
constexpr Region SAMPLE_MODULE_REGIONS[9] = {{PAN_TABLE, 128}, {SERVICE_BUSY, 4}, {SERVICE_DRIVER, 4},
                                             {SERVICE_REGISTERS, 12},  {SERVICE_FLAGS, 4}, {SERVICE_MIXED, 4},
                                             {SERVICE_LEFT, 4},   {SERVICE_HALF, 4}, {SERVICE_RECORD, 4}};

// Failure texts and their lengths.
constexpr uint32_t NO_CONFIG_TEXT = 0x00523CD0u, NO_DRIVER_FILE_TEXT = 0x00523CB0u, NO_RECORD_TEXT = 0x00523BC8u,
                   NOT_DIGITAL_TEXT = 0x00523BF0u, NO_PARAMS_TEXT = 0x00523C08u, NO_DMA_TEXT = 0x00523C2Cu,
                   NO_BUILD_TEXT = 0x00523C4Cu, NO_RECORDS_TEXT = 0x00523C70u, NO_TIMER_TEXT = 0x00523C98u;

// Records.
constexpr uint32_t DD_SOUND_DRIVER = 0, DD_DESCRIPTOR = 4, DD_BUFFER_BLOCK = 8, DD_TIMER = 12, DD_HALF_SIZE = 16,
                   DD_DMA_POINTER = 32, DD_DMA_SELECTOR = 36, DD_DMA_ADDRESS = 40, DD_PLAYING_WORD = 52,
                   DD_LAST_HALF = 56, DD_CHANNELS = 60, DD_VALUE_SIZE = 64, DD_VALUES_PER_HALF = 68,
                   DD_FRAMES_PER_HALF = 72, DD_BUILD_LENGTH = 76, DD_BUILD_BUFFER = 80, DD_RUNNING = 84,
                   DD_SILENT_PASSES = 88, DD_SAMPLES = 92, DD_SAMPLE_COUNT = 96, DD_MIXED_COUNT = 100;
constexpr uint32_t DIGITAL_DRIVER_SIZE = 136, SAMPLE_RECORD_SIZE = 2196, IO_PARAMS_SIZE = 24;
constexpr uint32_t SD_HEADER = 12, SD_KIND = 16, SD_ACTIVE = 20, SD_IRQ = 24, SD_REMOVAL = 32, SD_REMOVAL_USER = 36;
constexpr uint32_t HDR_DEFAULTS = 12, HDR_DEFAULT_COUNT = 16;
constexpr uint32_t SS_START = 8, SS_LENGTH = 16, SS_POSITION = 24, SS_DONE = 32, SS_CURRENT = 40, SS_RESERVED = 44,
                   SS_LOOPS = 48, SS_FORMAT = 52, SS_FLAGS = 56, SS_RATE = 60, SS_VOLUME = 64, SS_PAN = 68,
                   SS_PASS_CALLBACK = 2120, SS_BUFFER_CALLBACK = 2124, SS_END_CALLBACK = 2128;
constexpr uint32_t DD_OUTPUT_RATE = 20, DD_OUTPUT_FORMAT = 24;
constexpr uint32_t NO_SAMPLE_TEXT = 0x00523CF0u;
constexpr uint32_t SND_INIT_SAMPLE = snd::PUBLIC_INIT_SAMPLE, SND_BUILD_AMPLITUDE_TABLES = snd::SND_BUILD_AMPLITUDE_TABLES;
constexpr uint32_t SS_STATUS = 4, SS_FILE_END_CALLBACK = 2164, SS_BLOCK = 2168, SS_REPEAT_BLOCK = 2172,
                   SS_REPEATS = 2176, SS_MARKER = 2180, SS_PLAY_BLOCKS = 2184, SS_FILE_STATE = 2188;

// The installation's locals: accepted parameters, the register record, the
// DOS block's linear address, real-mode pointer and selector, Q, F, the
// buffer size, and how far an undo goes.
constexpr uint32_t IN_ACCEPTED = 0, IN_REGISTERS = 24, IN_LINEAR = 36, IN_REAL_MODE = 40, IN_SELECTOR = 44,
                   IN_ENVIRONMENT = 48, IN_FOUND = 52, IN_SIZE = 56, IN_UNDO = 60, IN_FRAME = 68;

// The most jumps back to its start a repeat can make in one call: a count c
// plays its blocks c + 1 times, and the largest finite count is FFFEh (FFFFh
// is endless).
constexpr uint32_t VOICE_JUMPS_BACK_MAX = 0xFFFEu;

// Routines of other units.
constexpr uint32_t ALLOC_LOCKED = 0x004039A0u, FREE_LOCKED = 0x004039C1u, ALLOC_DOS_MEMORY_LOCKED = 0x004039E2u,
                   FREE_DOS_MEMORY = 0x00403A67u, LOCK_LINEAR_RANGE = 0x00403A93u,
                   UNLOCK_LINEAR_RANGE = 0x00403AFCu, UNLOCK_REGION = 0x00403B38u, FILE_SIZE = 0x0040410Cu,
                   LOAD_WHOLE_FILE = 0x00404158u;
constexpr uint32_t SND_RESTORE_IRQ_VECTOR = 0x00428201u, SND_CALL_DRIVER = 0x00428288u,
                   SND_WAIT_RETRACES = 0x0042839Eu, SND_READ_INI = 0x00428410u, SND_REGISTER_TIMER = 0x00428769u,
                   SND_SET_TIMER_USER = 0x00428854u, SND_SET_TIMER_FREQUENCY = 0x004289BDu,
                   SND_START_TIMER = 0x00428B87u, SND_RELEASE_TIMER = 0x00428D25u,
                   SND_GET_ENVIRONMENT_IO_PARAMS = 0x00428DF4u, SND_LOAD_DRIVER = 0x00428ED9u,
                   SND_UNLOAD_DRIVER = 0x00428FCCu, SND_RELEASE_SAMPLE = 0x0042944Fu,
                   SND_SET_SAMPLE_ADDRESS = 0x0042962Fu, SND_SET_SAMPLE_TYPE = 0x004296B1u,
                   SND_START_SAMPLE = 0x00429733u, SND_SET_SAMPLE_RATE = 0x004298E7u, RTL_MEMSET = 0x0042CA10u;
constexpr uint32_t SND_LOCK_SAMPLE_MODULE = 0x0042F0C0u, SND_SERVICE_DRIVER = 0x0042F480u,
                   SND_SELECT_OUTPUT_FORMAT = 0x0042F670u, SND_APPLY_IO_PARAMS = 0x0042FAF0u;
constexpr uint32_t SND_CLEAR_BUILD_BUFFER = 0x00438F57u, SND_COPY_BUILD_BUFFER = 0x00438EC5u;
constexpr uint32_t VOICE_TYPE9_FORMATS = 0x00430D24u, VOICE_SKIP = 0x00430D90u;

// Routines of this unit called from several places.
constexpr uint32_t SND_REMOVE_DIGITAL_DRIVER = 0x0042FBF0u, SND_INSTALL_DIGITAL_DRIVER = 0x0042FCA0u,
                   SND_INSTALL_DRIVER = 0x004302B0u, SND_FILE_SAMPLE_END = 0x00430ADEu,
                   VOICE_LOOP_HEAD = 0x00430B45u;

inline void push_driver_call(uint32_t driver, uint32_t function, uint32_t in, uint32_t out) {
  guest_push32(out);
  guest_push32(in);
  guest_push32(function);
  guest_push32(driver);
}
inline void copy_error_text(uint32_t text, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) ds_write8(SOUND_ERROR_TEXT + k, ds_read8(text + k));
}
inline void copy_bytes(uint32_t to, uint32_t from, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) ds_write8(to + k, ds_read8(from + k));
}
inline uint32_t preference(uint32_t k) { return ds_read32(SOUND_PREFERENCES + 4 * k); }
inline uint32_t far_to_linear(uint32_t far) { return (far >> 16) * 16 + (far & 0xFFFFu); }

// Frames: EBP, then the kept registers (EBX, ESI, EDI), then the locals.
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
inline uint32_t install_local(uint32_t offset) { return reg[EBP] - 12 - IN_FRAME + offset; }
inline uint32_t install_read(uint32_t offset) { return ss_read32(install_local(offset)); }
inline void install_write(uint32_t offset, uint32_t value) { ss_write32(install_local(offset), value); }
inline void push_free_dos(uint32_t d) {
  guest_push32(ds_read32(d + DD_DMA_SELECTOR));
  guest_push32(ds_read32(d + DD_DMA_POINTER));
  guest_push32(ds_read32(d + DD_DMA_ADDRESS));
}
inline void copy_params_from_stack(uint32_t to, uint32_t from) {
  for (uint32_t k = 0; k < IO_PARAMS_SIZE; ++k) ds_write8(to + k, mem_read8(linear(SEG_SS, from + k)));
}
inline void copy_params_to_stack(uint32_t to, uint32_t from) {
  for (uint32_t k = 0; k < IO_PARAMS_SIZE; ++k) mem_write8(linear(SEG_SS, to + k), ds_read8(from + k));
}

// The voice walk's local: the data-block flag h, then the blocks walked.
inline uint32_t voice_local(uint32_t k) { return reg[EBP] - 16 - 4 * k; }

}  // namespace

TRANSLATED_UNIT(chunk_42fbc0, 0x0042FBC0u, 0x00430D24u)
  // ---- end of snd_apply_io_params: the answer to function 304h ------------------------
  case 0x0042fbc0:
    reg[ESP] += 16;
    reg[ESP] = reg[EBP] - 8;
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_remove_digital_driver(driver) -----------------------------------------------
  // ESI = the driver.
  case 0x0042fbf0:
    open_frame(0);
    reg[ESI] = arg(0);
    if (ds_read32(reg[ESI] + DD_RUNNING) == 0) GOTO_ENTRY(0x0042fc50u);
    push_driver_call(ds_read32(reg[ESI] + DD_SOUND_DRIVER), 0x402, 0, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042fc10u);
  case 0x0042fc10:  // made-up resume point: stopped; silence
    reg[ESP] += 16;
    ds_write32(reg[ESI] + DD_RUNNING, 0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_CLEAR_BUILD_BUFFER, 0x0042fc20u);
  case 0x0042fc20:  // made-up resume point: half 0
    reg[ESP] += 4;
    guest_push32(0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042fc30u);
  case 0x0042fc30:  // made-up resume point: half 1
    reg[ESP] += 8;
    guest_push32(1);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042fc40u);
  case 0x0042fc40:  // made-up resume point: ten retraces
    reg[ESP] += 8;
    guest_push32(10);
    CALL_OUT(SND_WAIT_RETRACES, 0x0042fc4cu);
  case 0x0042fc4c:  // made-up resume point: the wait is over
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042fc50:  // made-up resume point: the service timer
    guest_push32(ds_read32(reg[ESI] + DD_TIMER));
    CALL_OUT(SND_RELEASE_TIMER, 0x0042fc60u);
  case 0x0042fc60:  // made-up resume point: the DMA buffer
    reg[ESP] += 4;
    push_free_dos(reg[ESI]);
    CALL_OUT(FREE_DOS_MEMORY, 0x0042fc70u);
  case 0x0042fc70:  // made-up resume point: the sample records
    reg[ESP] += 12;
    guest_push32(ds_read32(reg[ESI] + DD_SAMPLE_COUNT) * SAMPLE_RECORD_SIZE);
    guest_push32(ds_read32(reg[ESI] + DD_SAMPLES));
    CALL_OUT(FREE_LOCKED, 0x0042fc80u);
  case 0x0042fc80:  // made-up resume point: the build buffer
    reg[ESP] += 8;
    guest_push32(ds_read32(reg[ESI] + DD_BUILD_LENGTH));
    guest_push32(ds_read32(reg[ESI] + DD_BUILD_BUFFER));
    CALL_OUT(FREE_LOCKED, 0x0042fc90u);
  case 0x0042fc90:  // made-up resume point: the record
    reg[ESP] += 8;
    guest_push32(DIGITAL_DRIVER_SIZE);
    guest_push32(reg[ESI]);
    CALL_OUT(FREE_LOCKED, 0x0042fc9cu);
  case 0x0042fc9c:  // made-up resume point: return
    reg[ESP] += 8;
    close_frame();
    GUEST_RET(0);

  // ---- snd_install_digital_driver(sound driver, parameters or 0) ------------------------
  // ESI = the DigitalDriver, EDI = the SoundDriver, EBX = the list index (on the
  // stack across snd_apply_io_params, which changes EBX).
  case 0x0042fca0:
    open_frame(IN_FRAME);
    reg[EDI] = arg(0);
    CALL_OUT(SND_LOCK_SAMPLE_MODULE, 0x0042fcc0u);
  case 0x0042fcc0:  // made-up resume point: the record
    guest_push32(DIGITAL_DRIVER_SIZE);
    CALL_OUT(ALLOC_LOCKED, 0x0042fcd0u);
  case 0x0042fcd0: {  // made-up resume point: a digital driver?
    reg[ESP] += 4;
    reg[ESI] = reg[EAX];
    if (reg[ESI] == 0) {
      copy_error_text(NO_RECORD_TEXT, 38);
      reg[EAX] = 0;
      GOTO_ENTRY(0x0042ffc0u);
    }
    ds_write32(reg[ESI] + DD_SOUND_DRIVER, reg[EDI]);
    if (ds_read32(reg[EDI] + SD_KIND) != 0) {
      copy_error_text(NOT_DIGITAL_TEXT, 22);
      GOTO_ENTRY(0x0042ffa0u);
    }
    push_driver_call(reg[EDI], 0x301, 0, install_local(IN_REGISTERS));
    CALL_OUT(SND_CALL_DRIVER, 0x0042fd00u);
  }
  case 0x0042fd00: {  // made-up resume point: descriptor and buffer block
    reg[ESP] += 16;
    const uint32_t r = install_local(IN_REGISTERS);
    const uint32_t ax = ss_read16(r), bx = ss_read16(r + 2), cx = ss_read16(r + 4), dx = ss_read16(r + 6);
    const uint32_t d = reg[ESI];
    ds_write32(d + DD_DESCRIPTOR, dx * 16 + ax);
    ds_write32(d + DD_BUFFER_BLOCK, cx * 16 + bx);
    ds_write32(d + DD_PLAYING_WORD, cx * 16 + bx + 8);
    ds_write32(d + DD_LAST_HALF, 0xFFFFFFFFu);
    ds_write32(d + DD_RUNNING, 0);
    ds_write32(d + DD_SILENT_PASSES, 0);
    ds_write32(d + DD_MIXED_COUNT, 0);
    reg[EAX] = IO_PARAMS_IN_USE;
    reg[EDX] = 0xFF;
    reg[EBX] = IO_PARAMS_SIZE;
    CALL_OUT(RTL_MEMSET, 0x0042fd40u);
  }
  case 0x0042fd40:  // made-up resume point: the caller's parameters
    install_write(IN_FOUND, 0);
    if (arg(1) == 0) GOTO_ENTRY(0x0042fd80u);
    copy_bytes(IO_PARAMS_IN_USE, arg(1), IO_PARAMS_SIZE);
    guest_push32(arg(1));
    guest_push32(reg[ESI]);
    CALL_OUT(SND_APPLY_IO_PARAMS, 0x0042fd60u);
  case 0x0042fd60:  // made-up resume point: the caller's answer
    reg[ESP] += 8;
    if (reg[EAX] != 0) {
      copy_params_to_stack(install_local(IN_ACCEPTED), arg(1));
      install_write(IN_FOUND, 1);
    }
    [[fallthrough]];
  case 0x0042fd80:  // made-up resume point: the environment's parameters
    if (install_read(IN_FOUND) != 0) GOTO_ENTRY(0x0042fe00u);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_GET_ENVIRONMENT_IO_PARAMS, 0x0042fd90u);
  case 0x0042fd90:  // made-up resume point: any?
    reg[ESP] += 4;
    install_write(IN_ENVIRONMENT, reg[EAX]);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042fdc0u);
    copy_bytes(IO_PARAMS_IN_USE, reg[EAX], IO_PARAMS_SIZE);
    guest_push32(reg[EAX]);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_APPLY_IO_PARAMS, 0x0042fdb0u);
  case 0x0042fdb0:  // made-up resume point: the environment's answer
    reg[ESP] += 8;
    if (reg[EAX] != 0) {
      copy_params_to_stack(install_local(IN_ACCEPTED), install_read(IN_ENVIRONMENT));
      install_write(IN_FOUND, 1);
    }
    [[fallthrough]];
  case 0x0042fdc0:  // made-up resume point: the driver's own list
    if (install_read(IN_FOUND) != 0 || preference(16) != 1) GOTO_ENTRY(0x0042fe00u);
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x0042fdd0: {  // made-up resume point: the next list entry
    const uint32_t header = ds_read32(reg[EDI] + SD_HEADER);
    if (reg[EBX] >= ds_read16(header + HDR_DEFAULT_COUNT)) GOTO_ENTRY(0x0042fe00u);
    const uint32_t entry = far_to_linear(ds_read32(header + HDR_DEFAULTS)) + IO_PARAMS_SIZE * reg[EBX];
    if (reg[EBX] == 0) copy_bytes(IO_PARAMS_IN_USE, entry, IO_PARAMS_SIZE);
    guest_push32(reg[EBX]);  // the index, on the stack: the apply routine changes EBX
    guest_push32(entry);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_APPLY_IO_PARAMS, 0x0042fdf0u);
  }
  case 0x0042fdf0: {  // made-up resume point: the entry's answer
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    if (reg[EAX] == 0) {
      reg[EBX] += 1;
      GOTO_ENTRY(0x0042fdd0u);
    }
    const uint32_t header = ds_read32(reg[EDI] + SD_HEADER);
    copy_params_to_stack(install_local(IN_ACCEPTED),
                         far_to_linear(ds_read32(header + HDR_DEFAULTS)) + IO_PARAMS_SIZE * reg[EBX]);
    install_write(IN_FOUND, 1);
  }
    [[fallthrough]];
  case 0x0042fe00: {  // made-up resume point: accepted parameters, the DMA buffer size
    if (install_read(IN_FOUND) == 0) {
      copy_error_text(NO_PARAMS_TEXT, 34);
      GOTO_ENTRY(0x0042ffa0u);
    }
    copy_params_from_stack(IO_PARAMS_IN_USE, install_local(IN_ACCEPTED));
    install_write(IN_SIZE, preference(17) != 0 ? 8192u : preference(2));
    ds_write32(reg[ESI] + DD_DMA_ADDRESS, 0);
  }
    [[fallthrough]];
  case 0x0042fe40: {  // made-up resume point: allocate a DOS block
    const int32_t z = static_cast<int32_t>(install_read(IN_SIZE));
    guest_push32(install_local(IN_SELECTOR));
    guest_push32(install_local(IN_REAL_MODE));
    guest_push32(install_local(IN_LINEAR));
    guest_push32(static_cast<uint32_t>((z + 15) / 16));
    CALL_OUT(ALLOC_DOS_MEMORY_LOCKED, 0x0042fe60u);
  }
  case 0x0042fe60:  // made-up resume point: the block
    reg[ESP] += 16;
    if (reg[EAX] != 0) GOTO_ENTRY(0x0042fe98u);
    copy_error_text(NO_DMA_TEXT, 32);
    if (ds_read32(reg[ESI] + DD_DMA_ADDRESS) == 0) GOTO_ENTRY(0x0042ffa0u);
    push_free_dos(reg[ESI]);
    CALL_OUT(FREE_DOS_MEMORY, 0x0042fe80u);
  case 0x0042fe80:  // made-up resume point: the DOS block is freed; free the record
    reg[ESP] += 12;
    GOTO_ENTRY(0x0042ffa0u);
  case 0x0042fe98:  // made-up resume point: free an earlier (crossing) block
    if (ds_read32(reg[ESI] + DD_DMA_ADDRESS) == 0) GOTO_ENTRY(0x0042fea8u);
    push_free_dos(reg[ESI]);
    CALL_OUT(FREE_DOS_MEMORY, 0x0042fea0u);
  case 0x0042fea0:  // made-up resume point: the earlier block is freed
    reg[ESP] += 12;
    [[fallthrough]];
  case 0x0042fea8: {  // made-up resume point: keep the block; a 64 KB crossing?
    const uint32_t d = reg[ESI];
    ds_write32(d + DD_DMA_ADDRESS, install_read(IN_LINEAR));
    ds_write32(d + DD_DMA_POINTER, install_read(IN_REAL_MODE));
    ds_write32(d + DD_DMA_SELECTOR, install_read(IN_SELECTOR));
    const uint32_t b = ds_read32(d + DD_DMA_POINTER) >> 12;
    if ((b & 0xF0000u) != ((b + install_read(IN_SIZE) - 1) & 0xF0000u)) GOTO_ENTRY(0x0042fe40u);
    guest_push32(d);
    CALL_OUT(SND_SELECT_OUTPUT_FORMAT, 0x0042fec0u);
  }
  case 0x0042fec0:  // made-up resume point: the format is chosen
    reg[ESP] += 4;
    if (reg[EAX] == 0) {
      push_free_dos(reg[ESI]);
      CALL_OUT(FREE_DOS_MEMORY, 0x0042fe80u);
    }
    push_driver_call(reg[EDI], 0x305, 0, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042fee0u);
  case 0x0042fee0: {  // made-up resume point: the driver is ready; the sizes
    reg[ESP] += 16;
    ds_write32(reg[EDI] + SD_ACTIVE, 1);
    const uint32_t d = reg[ESI];
    const uint32_t half = ds_read32(d + DD_HALF_SIZE);
    const uint32_t frame = ds_read32(d + DD_CHANNELS) * ds_read32(d + DD_VALUE_SIZE);
    reg[EDX] = static_cast<uint32_t>(static_cast<int32_t>(half) >> 31);
    reg[EAX] = half;
    guest_idiv(frame, 4, 0x0042fee0u);
    ds_write32(d + DD_FRAMES_PER_HALF, reg[EAX]);
    reg[EDX] = static_cast<uint32_t>(static_cast<int32_t>(half) >> 31);
    reg[EAX] = half;
    guest_idiv(ds_read32(d + DD_VALUE_SIZE), 4, 0x0042fee0u);
    ds_write32(d + DD_VALUES_PER_HALF, reg[EAX]);
    ds_write32(d + DD_BUILD_LENGTH, reg[EAX] * 4);
    guest_push32(reg[EAX] * 4);
    CALL_OUT(ALLOC_LOCKED, 0x0042ff00u);
  }
  case 0x0042ff00:  // made-up resume point: the build buffer
    reg[ESP] += 4;
    ds_write32(reg[ESI] + DD_BUILD_BUFFER, reg[EAX]);
    if (reg[EAX] == 0) {
      copy_error_text(NO_BUILD_TEXT, 33);
      install_write(IN_UNDO, 0);
      GOTO_ENTRY(0x0042ff50u);
    }
    ds_write32(reg[ESI] + DD_SAMPLE_COUNT, preference(4));
    guest_push32(preference(4) * SAMPLE_RECORD_SIZE);
    CALL_OUT(ALLOC_LOCKED, 0x0042ff10u);
  case 0x0042ff10: {  // made-up resume point: the sample records
    reg[ESP] += 4;
    const uint32_t d = reg[ESI];
    ds_write32(d + DD_SAMPLES, reg[EAX]);
    if (reg[EAX] == 0) {
      copy_error_text(NO_RECORDS_TEXT, 38);
      install_write(IN_UNDO, 1);
      GOTO_ENTRY(0x0042ff50u);
    }
    for (uint32_t k = 0; k < ds_read32(d + DD_SAMPLE_COUNT); ++k) {
      ds_write32(reg[EAX] + k * SAMPLE_RECORD_SIZE + SS_STATUS, 1);
      ds_write32(reg[EAX] + k * SAMPLE_RECORD_SIZE, d);
    }
    guest_push32(SND_SERVICE_DRIVER);
    CALL_OUT(SND_REGISTER_TIMER, 0x0042ff20u);
  }
  case 0x0042ff20:  // made-up resume point: the service timer
    reg[ESP] += 4;
    ds_write32(reg[ESI] + DD_TIMER, reg[EAX]);
    if (reg[EAX] == 0xFFFFFFFFu) {
      copy_error_text(NO_TIMER_TEXT, 22);
      install_write(IN_UNDO, 2);
      GOTO_ENTRY(0x0042ff50u);
    }
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    CALL_OUT(SND_SET_TIMER_USER, 0x0042ff28u);
  case 0x0042ff28:  // made-up resume point: its frequency
    reg[ESP] += 8;
    guest_push32(preference(0));
    guest_push32(ds_read32(reg[ESI] + DD_TIMER));
    CALL_OUT(SND_SET_TIMER_FREQUENCY, 0x0042ff30u);
  case 0x0042ff30:  // made-up resume point: start it
    reg[ESP] += 8;
    guest_push32(ds_read32(reg[ESI] + DD_TIMER));
    CALL_OUT(SND_START_TIMER, 0x0042ff38u);
  case 0x0042ff38:  // made-up resume point: the removal routine; silence
    reg[ESP] += 4;
    ds_write32(reg[EDI] + SD_REMOVAL, SND_REMOVE_DIGITAL_DRIVER);
    ds_write32(reg[EDI] + SD_REMOVAL_USER, reg[ESI]);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_CLEAR_BUILD_BUFFER, 0x0042ff40u);
  case 0x0042ff40:  // made-up resume point: half 0
    reg[ESP] += 4;
    guest_push32(0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042ff44u);
  case 0x0042ff44:  // made-up resume point: half 1
    reg[ESP] += 8;
    guest_push32(1);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_COPY_BUILD_BUFFER, 0x0042ff48u);
  case 0x0042ff48:  // made-up resume point: installed
    reg[ESP] += 8;
    reg[EAX] = reg[ESI];
    GOTO_ENTRY(0x0042ffc0u);
  // The undo: the interrupt vector, deactivation, the DOS block, then what
  // was allocated after it.
  case 0x0042ff50:  // made-up resume point: the undo
    if (ds_read32(reg[EDI] + SD_IRQ) == 0xFFFFFFFFu) GOTO_ENTRY(0x0042ff60u);
    guest_push32(ds_read32(reg[EDI] + SD_IRQ));
    CALL_OUT(SND_RESTORE_IRQ_VECTOR, 0x0042ff5cu);
  case 0x0042ff5c:  // made-up resume point: the vector is back
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042ff60:  // made-up resume point: deactivate
    push_driver_call(reg[EDI], 0x306, 0, 0);
    CALL_OUT(SND_CALL_DRIVER, 0x0042ff68u);
  case 0x0042ff68:  // made-up resume point: the DOS block
    reg[ESP] += 16;
    ds_write32(reg[EDI] + SD_ACTIVE, 0);
    push_free_dos(reg[ESI]);
    CALL_OUT(FREE_DOS_MEMORY, 0x0042ff70u);
  case 0x0042ff70:  // made-up resume point: the sample records
    reg[ESP] += 12;
    if (install_read(IN_UNDO) < 2) GOTO_ENTRY(0x0042ff80u);
    guest_push32(ds_read32(reg[ESI] + DD_SAMPLE_COUNT) * SAMPLE_RECORD_SIZE);
    guest_push32(ds_read32(reg[ESI] + DD_SAMPLES));
    CALL_OUT(FREE_LOCKED, 0x0042ff7cu);
  case 0x0042ff7c:  // made-up resume point: the records are freed
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x0042ff80:  // made-up resume point: the build buffer
    if (install_read(IN_UNDO) < 1) GOTO_ENTRY(0x0042ffa0u);
    guest_push32(ds_read32(reg[ESI] + DD_BUILD_LENGTH));
    guest_push32(ds_read32(reg[ESI] + DD_BUILD_BUFFER));
    CALL_OUT(FREE_LOCKED, 0x0042ff90u);
  case 0x0042ff90:  // made-up resume point: the build buffer is freed
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x0042ffa0:  // made-up resume point: free the record
    guest_push32(DIGITAL_DRIVER_SIZE);
    guest_push32(reg[ESI]);
    CALL_OUT(FREE_LOCKED, 0x0042ffb0u);
  case 0x0042ffb0:  // made-up resume point: nothing installed
    reg[ESP] += 8;
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0042ffc0:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_install_driver core (driver file name, parameters) -----------------------
  // ESI = the image, EDI = the SoundDriver.
  case 0x004302b0:
    open_frame(0);
    guest_push32(0);
    guest_push32(arg(0));
    CALL_OUT(LOAD_WHOLE_FILE, 0x004302c0u);
  case 0x004302c0:  // made-up resume point: the image
    reg[ESP] += 8;
    reg[ESI] = reg[EAX];
    if (reg[ESI] == 0) {
      copy_error_text(NO_DRIVER_FILE_TEXT, 23);
      GOTO_ENTRY(0x00430360u);
    }
    guest_push32(arg(0));
    CALL_OUT(FILE_SIZE, 0x004302d0u);
  case 0x004302d0:  // made-up resume point: load the driver
    reg[ESP] += 4;
    guest_push32(reg[EAX]);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_LOAD_DRIVER, 0x004302e0u);
  case 0x004302e0:  // made-up resume point: free the image
    reg[ESP] += 8;
    reg[EDI] = reg[EAX];
    // The free hook takes the block in EAX and promises to keep nothing: the
    // frame and the SoundDriver wait on the stack.
    guest_push32(reg[EBP]);
    guest_push32(reg[EDI]);
    reg[EAX] = reg[ESI];
    CALL_OUT(ds_read32(FREE_HOOK), 0x004302f0u);
  case 0x004302f0:  // made-up resume point: install it as a digital driver
    reg[EDI] = guest_pop32();
    reg[EBP] = guest_pop32();
    if (reg[EDI] == 0) GOTO_ENTRY(0x00430360u);
    guest_push32(arg(1));
    guest_push32(reg[EDI]);
    CALL_ENTRY(SND_INSTALL_DIGITAL_DRIVER, 0x00430300u);
  case 0x00430300:  // made-up resume point: installed?
    reg[ESP] += 8;
    if (reg[EAX] != 0) GOTO_ENTRY(0x00430364u);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_UNLOAD_DRIVER, 0x00430320u);
  case 0x00430320:  // made-up resume point: unloaded
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430360:  // made-up resume point: nothing installed
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x00430364:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_install_driver_from_ini core: the configuration record on the stack ------
  case 0x00430370:
    open_frame(280);
    guest_push32(CONFIG_FILE_NAME);
    guest_push32(reg[ESP] + 4);
    CALL_OUT(SND_READ_INI, 0x00430390u);
  case 0x00430390: {  // made-up resume point: read?
    reg[ESP] += 8;
    if (reg[EAX] == 0) {
      copy_error_text(NO_CONFIG_TEXT, 29);
      GOTO_ENTRY(0x00430400u);
    }
    const uint32_t record = reg[ESP];
    guest_push32(record + 256);
    guest_push32(record + 128);
    CALL_ENTRY(SND_INSTALL_DRIVER, 0x004303b0u);
  }
  case 0x004303b0:  // made-up resume point: return the driver
    reg[ESP] += 8;
    GOTO_ENTRY(0x00430404u);
  case 0x00430400:  // made-up resume point: no driver
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x00430404:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- Sample handles: the cores of the public sample routines. Each takes the
  // sample first; a sample of 0 returns at once. ESI holds the sample. ---------
  // snd_allocate_sample: driver; the first free record, initialised, or 0.
  case 0x00430410:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);  // the traced snd_init_sample changes EBX; this core keeps it
    reg[ESI] = stack_read32(16);
    CALL_OUT(snd::SND_TIMER_LOCK, 0x00430420u);
  case 0x00430420: {  // made-up resume point: the scan under the lock
    reg[EDI] = 0;
    const int32_t count = static_cast<int32_t>(ds_read32(reg[ESI] + DD_SAMPLE_COUNT));
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t record = ds_read32(reg[ESI] + DD_SAMPLES) + static_cast<uint32_t>(i) * SAMPLE_RECORD_SIZE;
      if (ds_read32(record + SS_STATUS) == 1) {
        reg[EDI] = record;
        break;
      }
    }
    if (reg[EDI] == 0) {
      copy_error_text(NO_SAMPLE_TEXT, 23);
      GOTO_ENTRY(0x00430440u);
    }
    guest_push32(reg[EDI]);
    CALL_OUT(SND_INIT_SAMPLE, 0x00430438u);
  }
  case 0x00430438:  // made-up resume point: initialised (traced as a nested call)
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430440:  // made-up resume point: unlock and return the record or 0
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x00430448u);
  case 0x00430448:  // made-up resume point
    reg[EAX] = reg[EDI];
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // snd_release_sample: sample; free again.
  case 0x00430480: {
    const uint32_t s = stack_read32(4);
    if (s != 0) ds_write32(s + SS_STATUS, 1);
    GUEST_RET(0);
  }

  // snd_init_sample: sample; the defaults, then the amplitude tables.
  case 0x00430490: {
    const uint32_t s = stack_read32(4);
    if (s == 0) GUEST_RET(0);
    ds_write32(s + SS_STATUS, 2);
    for (uint32_t o : {SS_START, SS_LENGTH, SS_POSITION, SS_DONE}) ds_write32(s + o, 0);
    for (uint32_t o : {SS_START, SS_LENGTH, SS_POSITION}) ds_write32(s + o + 4, 0);
    ds_write32(s + SS_DONE + 4, 1);
    ds_write32(s + SS_CURRENT, 0);
    ds_write32(s + SS_RESERVED, 0xFFFFFFFEu);
    ds_write32(s + SS_LOOPS, 1);
    ds_write32(s + SS_FORMAT, 0);
    ds_write32(s + SS_FLAGS, 0);
    ds_write32(s + SS_RATE, 11025);
    ds_write32(s + SS_PAN, 64);
    for (uint32_t o : {SS_PASS_CALLBACK, SS_BUFFER_CALLBACK, SS_END_CALLBACK}) ds_write32(s + o, 0);
    ds_write32(s + SS_VOLUME, preference(5));
    guest_push32(reg[EBX]);  // the tables' builder changes EBX; these routines keep it
    guest_push32(s);
    CALL_OUT(SND_BUILD_AMPLITUDE_TABLES, 0x00430530u);
  }
  case 0x00430530:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // snd_sample_status: sample; its status, 0 for no sample.
  case 0x00430540: {
    const uint32_t s = stack_read32(4);
    reg[EAX] = s == 0 ? 0 : ds_read32(s + SS_STATUS);
    GUEST_RET(0);
  }

  // snd_set_sample_address: sample, start, length; buffer 0, buffer 1 emptied.
  case 0x00430550: {
    const uint32_t s = stack_read32(4);
    if (s != 0) {
      ds_write32(s + SS_START + 4, 0);
      ds_write32(s + SS_LENGTH + 4, 0);
      ds_write32(s + SS_START, stack_read32(8));
      ds_write32(s + SS_LENGTH, stack_read32(12));
    }
    GUEST_RET(0);
  }

  // snd_set_sample_type: sample, format, flags; tables rebuilt on a change.
  case 0x00430580: {
    const uint32_t s = stack_read32(4);
    if (s == 0) GUEST_RET(0);
    const uint32_t format = stack_read32(8), flags = stack_read32(12);
    if (format == ds_read32(s + SS_FORMAT) && flags == ds_read32(s + SS_FLAGS)) GUEST_RET(0);
    ds_write32(s + SS_FORMAT, format);
    ds_write32(s + SS_FLAGS, flags);
    guest_push32(reg[EBX]);  // the tables' builder changes EBX; these routines keep it
    guest_push32(s);
    CALL_OUT(SND_BUILD_AMPLITUDE_TABLES, 0x004305b0u);
  }
  case 0x004305b0:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // snd_set_sample_rate: sample, rate.
  case 0x004305c0: {
    const uint32_t s = stack_read32(4);
    if (s != 0) ds_write32(s + SS_RATE, stack_read32(8));
    GUEST_RET(0);
  }

  // snd_set_sample_volume: sample, volume; tables rebuilt on a change.
  case 0x004305e0: {
    const uint32_t s = stack_read32(4);
    if (s == 0 || stack_read32(8) == ds_read32(s + SS_VOLUME)) GUEST_RET(0);
    ds_write32(s + SS_VOLUME, stack_read32(8));
    guest_push32(reg[EBX]);  // the tables' builder changes EBX; these routines keep it
    guest_push32(s);
    CALL_OUT(SND_BUILD_AMPLITUDE_TABLES, 0x00430600u);
  }
  case 0x00430600:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // snd_set_sample_pan: sample, pan; tables rebuilt on a change.
  case 0x00430610: {
    const uint32_t s = stack_read32(4);
    if (s == 0 || stack_read32(8) == ds_read32(s + SS_PAN)) GUEST_RET(0);
    ds_write32(s + SS_PAN, stack_read32(8));
    guest_push32(reg[EBX]);  // the tables' builder changes EBX; these routines keep it
    guest_push32(s);
    CALL_OUT(SND_BUILD_AMPLITUDE_TABLES, 0x00430630u);
  }
  case 0x00430630:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // snd_set_sample_loop_count: sample, count.
  case 0x00430690: {
    const uint32_t s = stack_read32(4);
    if (s != 0) ds_write32(s + SS_LOOPS, stack_read32(8));
    GUEST_RET(0);
  }

  // snd_start_sample: sample; plays the current buffer from its start and
  // starts the driver's output (function 401h) when it is not running.
  case 0x004306a0: {
    const uint32_t s = stack_read32(4);
    if (s == 0 || ds_read32(s + SS_STATUS) == 1) GUEST_RET(0);
    const uint32_t current = 4 * ds_read32(s + SS_CURRENT);
    if (ds_read32(s + SS_LENGTH + current) == 0 || ds_read32(s + SS_START + current) == 0) GUEST_RET(0);
    ds_write32(s + SS_POSITION + current, 0);
    ds_write32(s + SS_STATUS, 4);
    const uint32_t driver = ds_read32(s + 0);
    if (ds_read32(driver + DD_RUNNING) != 0) GUEST_RET(0);
    guest_push32(reg[ESI]);
    guest_push32(reg[EBX]);  // the traced snd_call_driver changes EBX; this core keeps it
    reg[ESI] = driver;
    reg[ESP] -= 12;  // the input DriverRegs: only CX and DX are given, the rest 0
    for (uint32_t k = 0; k < 12; k += 4) stack_write32(k, 0);
    mem_write16(linear(SEG_SS, reg[ESP] + 4), static_cast<uint16_t>(ds_read32(driver + DD_OUTPUT_RATE)));
    mem_write16(linear(SEG_SS, reg[ESP] + 6), static_cast<uint16_t>(ds_read32(driver + DD_OUTPUT_FORMAT)));
    push_driver_call(ds_read32(driver + DD_SOUND_DRIVER), 0x401, reg[ESP], 0);
    CALL_OUT(SND_CALL_DRIVER, 0x00430700u);
  }
  case 0x00430700:  // made-up resume point: the output runs
    reg[ESP] += 16 + 12;
    ds_write32(reg[ESI] + DD_RUNNING, 1);
    reg[EBX] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // snd_stop_sample: sample; playing becomes stopped.
  case 0x00430720: {
    const uint32_t s = stack_read32(4);
    if (s != 0 && ds_read32(s + SS_STATUS) == 4) ds_write32(s + SS_STATUS, 8);
    GUEST_RET(0);
  }

  // snd_end_sample: sample; done, then the end-of-buffer and end-of-sample
  // callbacks with the sample.
  case 0x00430760: {
    const uint32_t s = stack_read32(4);
    if (s == 0) GUEST_RET(0);
    const uint32_t status = ds_read32(s + SS_STATUS);
    if (status == 1 || status == 2) GUEST_RET(0);
    ds_write32(s + SS_STATUS, 2);
    guest_push32(reg[ESI]);
    reg[ESI] = s;
    if (ds_read32(s + SS_BUFFER_CALLBACK) == 0) GOTO_ENTRY(0x004307a0u);
    guest_push32(s);
    CALL_OUT(ds_read32(s + SS_BUFFER_CALLBACK), 0x00430798u);
  }
  case 0x00430798:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x004307a0:  // made-up resume point: the end-of-sample callback
    if (ds_read32(reg[ESI] + SS_END_CALLBACK) == 0) GOTO_ENTRY(0x004307c0u);
    guest_push32(reg[ESI]);
    CALL_OUT(ds_read32(reg[ESI] + SS_END_CALLBACK), 0x004307b8u);
  case 0x004307b8:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x004307c0:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // snd_set_sample_end_callback: sample, routine; returns the previous one.
  case 0x004307f0: {
    const uint32_t s = stack_read32(4);
    if (s == 0) GUEST_RET(0);
    reg[EAX] = ds_read32(s + SS_END_CALLBACK);
    ds_write32(s + SS_END_CALLBACK, stack_read32(8));
    GUEST_RET(0);
  }

  // Data decoded as instructions, and a routine that no code calls: a buffer
  // size from a digital driver, a rate and a format code. Nothing reaches
  // these entries; arriving at one stops the program.
  case 0x00430848:  // four-entry table of code addresses
  case 0x0043084a:
  case 0x00430852:
  case 0x00430874:  // the uncalled routine's branch and table targets
  case 0x0043087c:
  case 0x00430883:
  case 0x0043088a:
  case 0x0043088f:
  case 0x004308d1:
  case 0x004308dc:
  case 0x004308e7:
  case 0x004308ea:
  case 0x00430b14:  // voice_block_table
    guest_trap(eip, "undecodable");

  // ---- snd_unlock_sample_module: keeps EBX, ECX and EDX; EBX counts the regions -------
  // (the count lives on the stack across each call: unlock_region changes EBX)
  case 0x004309f0:
    if (ds_read32(SAMPLE_MODULE_LOCKED) == 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = 0;
    guest_push32(reg[EBX]);
    guest_push32(0x004309F0u);
    guest_push32(SND_LOCK_SAMPLE_MODULE);
    CALL_OUT(UNLOCK_LINEAR_RANGE, 0x00430a10u);
  case 0x00430a10:  // made-up resume point: the next data region
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    if (reg[EBX] < 9) {
      guest_push32(reg[EBX] + 1);
      guest_push32(SAMPLE_MODULE_REGIONS[reg[EBX]].length);
      guest_push32(SAMPLE_MODULE_REGIONS[reg[EBX]].address);
      CALL_OUT(UNLOCK_REGION, 0x00430a10u);
    }
    ds_write32(SAMPLE_MODULE_LOCKED, 0);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_lock_file_sample_module: keeps EBX, ECX and EDX ---------------------------
  case 0x00430aa8:
    if (ds_read32(FILE_MODULE_LOCKED) != 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(0x004310C2u);
    guest_push32(0x00430AA8u);
    CALL_OUT(LOCK_LINEAR_RANGE, 0x00430ac8u);
  case 0x00430ac8:  // made-up resume point: locked
    reg[ESP] += 8;
    ds_write32(FILE_MODULE_LOCKED, 1);
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_voice_block_length(block): the 24-bit length after the type byte ----------
  case 0x00430ad4:
    reg[EAX] = ds_read32(stack_read32(4)) >> 8;
    GUEST_RET(0);

  // ---- snd_file_sample_end(sample) ------------------------------------------------------
  case 0x00430ade:
    open_frame(0);
    reg[ESI] = arg(0);
    if (ds_read32(reg[ESI] + SS_FILE_END_CALLBACK) == 0) GOTO_ENTRY(0x00430af8u);
    guest_push32(reg[ESI]);
    CALL_ENTRY(ds_read32(reg[ESI] + SS_FILE_END_CALLBACK), 0x00430af4u);
  case 0x00430af4:  // made-up resume point: the file-end callback came back
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430af8:  // made-up resume point: release a live handle
    if (static_cast<int32_t>(ds_read32(reg[ESI] + SS_FILE_STATE)) <= 0) GOTO_ENTRY(0x00430b0cu);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_RELEASE_SAMPLE, 0x00430b08u);
  case 0x00430b08:  // made-up resume point: released
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430b0c:  // made-up resume point: the file has ended
    ds_write32(reg[ESI] + SS_FILE_STATE, 0xFFFFFFFFu);
    close_frame();
    GUEST_RET(0);

  // ---- snd_voice_next_block(sample, start flag) --------------------------------------
  // Frame: EBP, EBX, ESI, EDI, then h (a data block is set up) and the number
  // of jumps back since the walk of this call last met a repeat start. ESI =
  // the sample, EDI = the block (the public sample routines keep EDI but
  // change EBX).
  case 0x00430b3c:
    open_frame(8);
    reg[ESI] = arg(0);
    ss_write32(voice_local(0), 0);
    ss_write32(voice_local(1), 0);
    [[fallthrough]];
  case 0x00430b45: {  // the block loop's head
    if (ss_read32(voice_local(0)) != 0) GOTO_ENTRY(0x00430b70u);
    reg[EDI] = ds_read32(reg[ESI] + SS_BLOCK);
    // A file without its end block stops where guest memory does, as at the
    // end block (the routines get no image size).
    if (reg[EDI] >= GUEST_MEMORY_SIZE - 16) GOTO_ENTRY(0x00430b6au);
    const uint32_t type = ds_read8(reg[EDI]);
    if (type > 9) GOTO_ENTRY(VOICE_SKIP);
    GOTO_ENTRY(ds_read32(VOICE_BLOCK_TABLE + 4 * type));
  }
  case 0x00430b6a:  // type 0: the end of the file
    guest_push32(reg[ESI]);
    CALL_ENTRY(SND_FILE_SAMPLE_END, 0x00430b74u);
  case 0x00430b70:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);
  case 0x00430b74:  // made-up resume point: the end routine came back
    reg[ESP] += 4;
    GOTO_ENTRY(0x00430b70u);
  case 0x00430b77: {  // type 1: sound data
    if (ds_read32(reg[ESI] + SS_PLAY_BLOCKS) == 0) GOTO_ENTRY(VOICE_SKIP);
    const uint32_t n = ds_read32(reg[EDI]) >> 8;
    guest_push32(n - 2);
    guest_push32(reg[EDI] + 6);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_ADDRESS, 0x00430b98u);
  }
  case 0x00430b98: {  // made-up resume point: the rate from the time constant
    reg[ESP] += 12;
    const uint32_t t = ds_read8(reg[EDI] + 4);
    guest_push32(1000000u / (256u - t));
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_RATE, 0x00430bb8u);
  }
  case 0x00430bb8:  // made-up resume point: 8-bit mono, unsigned
    reg[ESP] += 8;
    guest_push32(0);
    guest_push32(0);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00430bc8u);
  case 0x00430bc8:  // made-up resume point: the type is set
    reg[ESP] += 12;
    [[fallthrough]];
  case 0x00430bcc:  // made-up resume point: a data block is set up
    if (arg(1) == 0) GOTO_ENTRY(0x00430bdcu);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_START_SAMPLE, 0x00430bd8u);
  case 0x00430bd8:  // made-up resume point: started
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00430bdc:  // made-up resume point: on past the data block
    ss_write32(voice_local(0), 1);
    GOTO_ENTRY(VOICE_SKIP);
  case 0x00430be3:  // type 4: a marker
    if (ds_read32(reg[ESI] + SS_MARKER) == 0xFFFFFFFFu) GOTO_ENTRY(VOICE_SKIP);
    ds_write32(reg[ESI] + SS_PLAY_BLOCKS,
               static_cast<uint32_t>(static_cast<int16_t>(ds_read16(reg[EDI] + 4))) ==
                       ds_read32(reg[ESI] + SS_MARKER)
                   ? 1u
                   : 0u);
    GOTO_ENTRY(VOICE_SKIP);
  case 0x00430c14:  // type 6: a repeat start
    ds_write32(reg[ESI] + SS_REPEAT_BLOCK, reg[EDI]);
    ds_write32(reg[ESI] + SS_REPEATS, ds_read16(reg[EDI] + 4));
    ss_write32(voice_local(1), 0);
    GOTO_ENTRY(VOICE_SKIP);
  case 0x00430c2b: {  // type 7: a repeat end
    // Without a repeat start in this file (none was met for this handle, or
    // the one kept lies behind this block's file start) the block is skipped.
    const uint32_t start = ds_read32(reg[ESI] + SS_REPEAT_BLOCK);
    if (start == 0 || start >= reg[EDI]) GOTO_ENTRY(VOICE_SKIP);
    const uint32_t c = ds_read32(reg[ESI] + SS_REPEATS);
    if (c != 0xFFFFu) {
      ds_write32(reg[ESI] + SS_REPEATS, c - 1);
      if (c == 0) GOTO_ENTRY(VOICE_SKIP);
    }
    // Within one call nothing has been set up yet. A repeat that comes round
    // more often than any finite count makes it sets nothing up ever after
    // (an endless repeat around blocks that are not played, or a count run
    // out past 0 by a second repeat end): the walk ends as at the end block
    // instead of spinning in the sound interrupt.
    const uint32_t back = ss_read32(voice_local(1)) + 1;
    if (back > VOICE_JUMPS_BACK_MAX) GOTO_ENTRY(0x00430b6au);
    ss_write32(voice_local(1), back);
    reg[EDI] = start;
    GOTO_ENTRY(VOICE_SKIP);
  }
  case 0x00430c55: {  // type 8: extended; the type 1 block after it carries the data
    if (ds_read32(reg[ESI] + SS_PLAY_BLOCKS) == 0) GOTO_ENTRY(VOICE_SKIP);
    const uint32_t stereo = ds_read8(reg[EDI] + 7) != 0 ? 1u : 0u;
    guest_push32(0);
    guest_push32(stereo ? 2u : 0u);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00430c70u);
  }
  case 0x00430c70: {  // made-up resume point: the rate
    reg[ESP] += 12;
    const uint32_t divisor = 65536u - ds_read16(reg[EDI] + 4);
    const uint32_t rate = ds_read8(reg[EDI] + 7) != 0 ? 128000000u / divisor : 256000000u / divisor;
    guest_push32(rate);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_RATE, 0x00430c90u);
  }
  case 0x00430c90: {  // made-up resume point: the data of the next block
    reg[ESP] += 8;
    reg[EDI] = reg[EDI] + 4 + (ds_read32(reg[EDI]) >> 8);
    const uint32_t n = ds_read32(reg[EDI]) >> 8;
    guest_push32(n - 2);
    guest_push32(reg[EDI] + 6);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_ADDRESS, 0x00430cb0u);
  }
  case 0x00430cb0:  // made-up resume point: a data block is set up
    reg[ESP] += 12;
    GOTO_ENTRY(0x00430bccu);
  case 0x00430cdf: {  // type 9: new sound data
    if (ds_read32(reg[ESI] + SS_PLAY_BLOCKS) == 0) GOTO_ENTRY(VOICE_SKIP);
    const uint32_t n = ds_read32(reg[EDI]) >> 8;
    guest_push32(n - 12);
    guest_push32(reg[EDI] + 16);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_ADDRESS, 0x00430d00u);
  }
  case 0x00430d00:  // made-up resume point: the rate; its call returns into unit 38
    reg[ESP] += 12;
    guest_push32(ds_read32(reg[EDI] + 4));
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SET_SAMPLE_RATE, VOICE_TYPE9_FORMATS);
TRANSLATED_UNIT_END
