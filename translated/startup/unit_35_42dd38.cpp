// Unit 35: guest 0042DD38h-0042EC2Eh (start-up code, DOS layer and sound library).
//
// Holds the sound library's interrupt-flag pair, the cores of the driver call
// (DPMI 0300h to real-mode interrupt 66h) and the retrace wait, the timer
// cores (in-interrupt test, register, user value, release, release all,
// start, period, frequency) and the timer service lock, the module lock and
// unlock, the preference core, snd_startup and the shut-down core; then the
// run-time library's parse of a stream's mode text and the start of the stream
// opening (continued in unit 36 at 0042EC2Eh).
// It also holds rtl_getenv, the driver service, the number reader, the
// configuration reader and the cores of driver loading, unloading and the
// environment's I/O parameters. Leaders that no caller outside this unit
// reaches carry made-up addresses inside their routine (marked at the label).
#include <array>

#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {


constexpr uint32_t S_COUNT = 0x04, S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10, S_SIZE = 0x14;
constexpr uint32_t F_READ = 0x01, F_WRITE = 0x02, F_BINARY = 0x40, F_APPEND = 0x80;

// The real-mode call structure of DPMI 0300h: the fields the driver call uses.
constexpr uint32_t RM_EDI = 0x00, RM_ESI = 0x04, RM_EBX = 0x10, RM_EDX = 0x14, RM_ECX = 0x18,
                   RM_EAX = 0x1C, RM_FLAGS = 0x20;

// The sound library's module lock: its code range and six data regions.
constexpr uint32_t kModuleCodeStart = 0x0042E15Cu;
constexpr uint32_t kModuleCodeEnd = 0x0042EA2Du;
constexpr uint32_t kModuleRegions[6][2] = {
    {snd::SOUND_DRIVER_SLOTS, 64}, {SOUND_PREFERENCES, 72},   {SOUND_ERROR_TEXT, 256},
    {IO_PARAMS_IN_USE, 24}, {snd::SOUND_SERVICE_BUSY, 4}, {snd::SOUND_SERVICE_FLAGS, 4}};
constexpr uint32_t kLockResume[7] = {0x0042e180u, 0x0042e188u, 0x0042e190u, 0x0042e198u,
                                     0x0042e1a0u, 0x0042e1a8u, 0x0042e1b0u};
constexpr uint32_t kUnlockResume[7] = {0x0042ea50u, 0x0042ea58u, 0x0042ea60u, 0x0042ea68u,
                                       0x0042ea70u, 0x0042ea78u, 0x0042ea80u};
// After the previous lock call: its two arguments go, region i's are pushed.
#define MODULE_REGION_CALL(routine, i, resumes)             \
  do {                                                       \
    reg[ESP] += 8;                                           \
    guest_push32(kModuleRegions[i][1]);                      \
    guest_push32(kModuleRegions[i][0]);                      \
    CALL_OUT((routine), (resumes)[(i) + 1]);                 \
  } while (0)

// The defaults snd_startup gives the 18 preferences.
constexpr uint32_t kPreferenceDefaults[18] = {200, 1, 32768, 100, 16, 100, 655, 0, 0,
                                              1, 120, 8,     127, 1,  0,  2,   1, 1};
#define STARTUP_PREFERENCE(n)                                              \
  do {                                                                     \
    guest_push32(kPreferenceDefaults[n]);                                  \
    guest_push32(n);                                                       \
    CALL_OUT(snd::PUBLIC_SET_PREFERENCE, 0x0042e908u + 8u * (n));         \
  } while (0)


// The configuration reader: its texts, tables and stack frame (record, line
// buffer, key and value pointers, key index) below the saved EBX, EDI, ESI.
constexpr uint32_t kIniOpenMode = 0x00523ABDu, kIniNoDriverText = 0x00523AEFu;
constexpr uint32_t kDigitTable = 0x00523AACu, kCharClass = 0x00524090u;
struct IniKey {
  uint32_t text, length;
};
// Read with at(): an index past the six stops the program instead of reading
// past the host's table.
constexpr std::array<IniKey, 6> kIniKeys = {{{0x00523AC0u, 7},
                                             {0x00523AC7u, 7},
                                             {0x00523ACEu, 8},
                                             {0x00523AD6u, 4},
                                             {0x00523ADAu, 10},
                                             {0x00523AE4u, 11}}};
constexpr uint32_t INI_RECORD_SIZE = 280, INI_LINE = 280, INI_LINE_SIZE = 80, INI_KEY = 360, INI_VALUE = 364,
                   INI_INDEX = 368, INI_FRAME = 372;
inline uint32_t ini_local(uint32_t offset) { return reg[EBP] - 12 - INI_FRAME + offset; }
// Class bit 02h of the run-time library's table: white space.
inline bool is_white(uint32_t c) { return (ds_read8(kCharClass + ((c + 1) & 0xFFu)) & 0x02u) != 0; }
inline void copy_error_text(uint32_t text, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) ds_write8(SOUND_ERROR_TEXT + k, ds_read8(text + k));
}

// SoundDriver fields.
constexpr uint32_t SD_REAL_MODE = 0, SD_SELECTOR = 4, SD_IMAGE = 8, SD_HEADER = 12, SD_KIND = 16, SD_ACTIVE = 20,
                   SD_IRQ = 24, SD_TIMER = 28, SD_REMOVAL = 32, SD_REMOVAL_ARGUMENT = 36, SOUND_DRIVER_SIZE = 40;
// snd_call_driver(driver, function, no input, no output).
inline void push_driver_call(uint32_t driver, uint32_t function) {
  guest_push32(0);
  guest_push32(0);
  guest_push32(function);
  guest_push32(driver);
}
// free_dos_memory(linear address, real-mode pointer, selector) of a SoundDriver.
inline void push_dos_block(uint32_t driver) {
  guest_push32(ds_read32(driver + SD_SELECTOR));
  guest_push32(ds_read32(driver + SD_REAL_MODE));
  guest_push32(ds_read32(driver + SD_IMAGE));
}
// Routines of other units.
constexpr uint32_t RTL_OPEN_WORKER = 0x0042D1D8u;
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_FREE_STREAM = 0x004360FBu;
constexpr uint32_t RTL_TOLOWER = 0x00436047u;
constexpr uint32_t RTL_FSEEK = 0x00436194u;
constexpr uint32_t RTL_STREAM_CHECK_TTY = 0x00436290u;
constexpr uint32_t RTL_OPEN_STREAM_TAIL = 0x0042EC2Eu;

}  // namespace

TRANSLATED_UNIT(chunk_42dd38, 0x0042DD38u, 0x0042EC2Eu)
  // ---- snd_disable_interrupts / snd_restore_interrupts(flags) -----------------------
  case 0x0042dd38:
    reg[EAX] = unit_materialize_eflags();
    g_cpu.if_flag = 0;
    GUEST_RET(0);
  case 0x0042dd3c:
    set_eflags(stack_read32(4));
    GUEST_RET(0);

  // ---- core of snd_call_driver(driver, function, input regs, output regs) -------------
  // Frame of 60 bytes; the real-mode call structure at EBP-58.
  case 0x0042dda3:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    reg[ESP] -= 60;
    guest_push32(reg[EBX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(g_cpu.seg_sel[SEG_DS]);
    guest_push32(g_cpu.seg_sel[SEG_ES]);
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042ddc0u);
  case 0x0042ddc0: {  // made-up resume point: under the timer lock
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    const uint32_t rm = reg[EBP] - 58;
    for (uint32_t i = 0; i < 50; ++i) mem_write8(linear(SEG_ES, rm + i), 0);
    mem_write16(linear(SEG_ES, rm + RM_FLAGS), static_cast<uint16_t>(unit_materialize_eflags()));
    mem_write16(linear(SEG_ES, rm + RM_EAX), static_cast<uint16_t>(ss_read32(reg[EBP] + 12)));
    const uint32_t input = ss_read32(reg[EBP] + 16);
    if (input != 0) {
      mem_write16(linear(SEG_ES, rm + RM_ECX), ds_read16(input + 4));
      mem_write16(linear(SEG_ES, rm + RM_EDX), ds_read16(input + 6));
      mem_write16(linear(SEG_ES, rm + RM_ESI), ds_read16(input + 8));
      mem_write16(linear(SEG_ES, rm + RM_EDI), ds_read16(input + 10));
    }
    const uint32_t driver = ss_read32(reg[EBP] + 8);
    mem_write16(linear(SEG_ES, rm + RM_EBX), ds_read16(ds_read32(driver + 8) + 50));
    reg[EAX] = 0x0300;
    reg[EBX] = 0x66;
    reg[ECX] = 0;
    reg[EDI] = rm;
    guest_interrupt(0x31, 0x0042de32u);
    const uint32_t output = ss_read32(reg[EBP] + 20);
    if (output != 0) {
      ds_write16(output + 0, mem_read16(linear(SEG_ES, rm + RM_EAX)));
      ds_write16(output + 4, mem_read16(linear(SEG_ES, rm + RM_ECX)));
      ds_write16(output + 6, mem_read16(linear(SEG_ES, rm + RM_EDX)));
      ds_write16(output + 8, mem_read16(linear(SEG_ES, rm + RM_ESI)));
      ds_write16(output + 10, mem_read16(linear(SEG_ES, rm + RM_EDI)));
      ds_write16(output + 2, mem_read16(linear(SEG_ES, rm + RM_EBX)));
    }
    const int16_t ax = static_cast<int16_t>(mem_read16(linear(SEG_ES, rm + RM_EAX)));
    guest_push32(static_cast<uint32_t>(static_cast<int32_t>(ax)));
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042de60u);
  }
  case 0x0042de60:  // made-up resume point: the driver's AX, then restore
    reg[EAX] = guest_pop32();
    load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
    load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[ESP] = reg[EBP];
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- core of snd_wait_retraces(count) -----------------------------------------------
  case 0x0042de7d: {
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(g_cpu.seg_sel[SEG_DS]);
    load_segment(SEG_DS, 0x0040);
    reg[EDX] = ds_read32(0x63);
    load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
    set_low16(EDX, reg[EDX] + 6);
    reg[ECX] = ss_read32(reg[EBP] + 8);
    if (reg[ECX] == 0) GOTO_ENTRY(0x0042deb6u);
    [[fallthrough]];
  }
  case 0x0042de98:  // made-up resume point: wait until the retrace begins
    set_low8(EAX, port_in(reg[EDX] & 0xFFFF, 1));
    if (guest_logic(reg[EAX] & 0x08, 1) == 0) {
      guest_idle();
      return 0x0042de98u;  // each backward jump: back to the dispatch loop
    }
    [[fallthrough]];
  case 0x0042dea2:  // made-up resume point: wait until it ends
    set_low8(EAX, port_in(reg[EDX] & 0xFFFF, 1));
    if (guest_logic(reg[EAX] & 0x08, 1) != 0) {
      guest_idle();
      return 0x0042dea2u;
    }
    reg[ECX] = guest_dec(reg[ECX], 4);
    if (reg[ECX] != 0) return 0x0042de98u;
    [[fallthrough]];
  case 0x0042deb6:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_in_timer_interrupt ----------------------------------------------------------
  case 0x0042deba:
    reg[EAX] = ds_read32(snd::TIMER_INTERRUPT_DEPTH);
    GUEST_RET(0);

  // ---- timer cores: each under the timer lock --------------------------------------------
  // register(callback): the first free slot among 0 to 14.
  case 0x0042dec6:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042ded0u);
  case 0x0042ded0: {  // made-up resume point: under the lock
    reg[EAX] = 0xFFFFFFFFu;
    for (uint32_t h = 0; h < snd::TIMER_SERVICE_HANDLE; h += 4) {
      if (ds_read32(snd::TIMER_STATUS + h) != 0) continue;
      ds_write32(snd::TIMER_STATUS + h, 1);
      ds_write32(snd::TIMER_CALLBACK + h, ss_read32(reg[EBP] + 8));
      reg[EAX] = h;
      break;
    }
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042df00u);
  }
  case 0x0042df00:  // made-up resume point: return the handle
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // set user value(handle, value): the previous value back.
  case 0x0042df0d:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042df18u);
  case 0x0042df18: {  // made-up resume point: under the lock
    const uint32_t handle = ss_read32(reg[EBP] + 8);
    if (handle != 0xFFFFFFFFu) {
      reg[EAX] = ds_read32(snd::TIMER_USER + handle);
      ds_write32(snd::TIMER_USER + handle, ss_read32(reg[EBP] + 12));
    }
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042df30u);
  }
  case 0x0042df30:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // release(handle).
  case 0x0042df35:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042df40u);
  case 0x0042df40: {  // made-up resume point: under the lock
    const uint32_t handle = ss_read32(reg[EBP] + 8);
    if (handle != 0xFFFFFFFFu) ds_write32(snd::TIMER_STATUS + handle, 0);
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042df58u);
  }
  case 0x0042df58:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // release all: the public release for handles 56 down to 0 (slot 15 stays).
  case 0x0042df5c:
    guest_push32(reg[ESI]);
    guest_push32(reg[EBX]);  // the traced snd_release_timer changes EBX; this core keeps it
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042df62u);
  case 0x0042df62:  // made-up resume point: under the lock
    reg[ESI] = 56;
    [[fallthrough]];
  case 0x0042df68:  // made-up resume point: the next handle
    guest_push32(reg[ESI]);
    CALL_OUT(snd::PUBLIC_RELEASE_TIMER, 0x0042df70u);
  case 0x0042df70:  // made-up resume point: after one release
    reg[ESP] += 4;
    reg[ESI] = guest_sub(reg[ESI], 4, 4);
    if (static_cast<int32_t>(reg[ESI]) >= 0) GOTO_ENTRY(0x0042df68u);
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042df7cu);
  case 0x0042df7c:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // start(handle): status 1 becomes 2.
  case 0x0042df80:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042df90u);
  case 0x0042df90: {  // made-up resume point: under the lock
    const uint32_t handle = ss_read32(reg[EBP] + 8);
    if (handle != 0xFFFFFFFFu && ds_read32(snd::TIMER_STATUS + handle) == 1)
      ds_write32(snd::TIMER_STATUS + handle, 2);
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042dfa0u);
  }
  case 0x0042dfa0:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // set period(handle, microseconds): elapsed restarts, the rate follows.
  case 0x0042e028:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042e030u);
  case 0x0042e030: {  // made-up resume point: under the lock
    const uint32_t handle = ss_read32(reg[EBP] + 8);
    ds_write32(snd::TIMER_PERIOD + handle, ss_read32(reg[EBP] + 12));
    ds_write32(snd::TIMER_ELAPSED + handle, 0);
    CALL_OUT(snd::SND_UPDATE_TIMER_RATE, 0x0042e040u);
  }
  case 0x0042e040:  // made-up resume point: release the lock
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042e050u);
  case 0x0042e050:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // set frequency(handle, Hz): period = 1000000 / Hz through the public set period.
  case 0x0042e058:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[EBX]);  // the traced snd_set_timer_period changes EBX; this core keeps it
    CALL_OUT(snd::SND_TIMER_LOCK, 0x0042e060u);
  case 0x0042e060:  // made-up resume point: under the lock
    reg[EAX] = 1000000;
    reg[EDX] = 0;
    guest_div(ss_read32(reg[EBP] + 12), 4, 0x0042e070u);
    guest_push32(reg[EAX]);
    guest_push32(ss_read32(reg[EBP] + 8));
    CALL_OUT(snd::PUBLIC_SET_TIMER_PERIOD, 0x0042e080u);
  case 0x0042e080:  // made-up resume point: release the lock
    reg[ESP] += 8;
    CALL_OUT(snd::SND_TIMER_UNLOCK, 0x0042e090u);
  case 0x0042e090:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_lock_timer_service: its data and code locked in memory ------------------------
  case 0x0042e0d6:
    guest_push32(snd::TIMER_LOCKED_DATA_END);
    guest_push32(snd::TIMER_LOCKED_DATA_START);
    CALL_OUT(snd::LOCK_LINEAR_RANGE, 0x0042e0e8u);
  case 0x0042e0e8:  // made-up resume point: then the code
    reg[ESP] += 8;
    guest_push32(0x0042E0D6u);
    guest_push32(snd::SND_TIMER_LOCK);
    CALL_OUT(snd::LOCK_LINEAR_RANGE, 0x0042e0f4u);
  case 0x0042e0f4:  // made-up resume point: return
    reg[ESP] += 8;
    GUEST_RET(0);

  // ---- rtl_getenv: EAX name; the text after "=" of the first matching entry, or 0.
  // Keeps the other registers ------------------------------------------------------------
  case 0x0042e0fb: {
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    if (ds_read32(ENVIRONMENT_ARRAY) == 0 || reg[EAX] == 0) {
      reg[EAX] = 0;
      GOTO_ENTRY(0x0042e150u);
    }
    reg[EDI] = reg[EAX];
    reg[ECX] = 0;
    while (ds_read8(reg[EDI] + reg[ECX]) != 0) ++reg[ECX];
    reg[ESI] = ds_read32(ENVIRONMENT_ARRAY);
    [[fallthrough]];
  }
  case 0x0042e120:  // made-up resume point: the next entry
    reg[EAX] = ds_read32(reg[ESI]);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042e150u);
    guest_push32(reg[ECX]);
    reg[EDX] = reg[EDI];
    reg[EBX] = reg[ECX];
    CALL_OUT(snd::RTL_STRNICMP, 0x0042e138u);
  case 0x0042e138: {  // made-up resume point: compared
    reg[ECX] = guest_pop32();
    const uint32_t entry = ds_read32(reg[ESI]);
    reg[ESI] += 4;
    if (reg[EAX] != 0 || ds_read8(entry + reg[ECX]) != '=') GOTO_ENTRY(0x0042e120u);
    reg[EAX] = entry + reg[ECX] + 1;
    [[fallthrough]];
  }
  case 0x0042e150:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_lock_module: once, the library's code and data locked --------------------------
  case 0x0042e15c:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    if (ds_read32(snd::SOUND_MODULE_LOCKED) != 0) GOTO_ENTRY(0x0042e1d8u);
    guest_push32(kModuleCodeEnd);
    guest_push32(kModuleCodeStart);
    CALL_OUT(snd::LOCK_LINEAR_RANGE, kLockResume[0]);
  case 0x0042e180:  // made-up resume point: region 0
    MODULE_REGION_CALL(snd::LOCK_REGION, 0, kLockResume);
  case 0x0042e188:  // made-up resume point: region 1
    MODULE_REGION_CALL(snd::LOCK_REGION, 1, kLockResume);
  case 0x0042e190:  // made-up resume point: region 2
    MODULE_REGION_CALL(snd::LOCK_REGION, 2, kLockResume);
  case 0x0042e198:  // made-up resume point: region 3
    MODULE_REGION_CALL(snd::LOCK_REGION, 3, kLockResume);
  case 0x0042e1a0:  // made-up resume point: region 4
    MODULE_REGION_CALL(snd::LOCK_REGION, 4, kLockResume);
  case 0x0042e1a8:  // made-up resume point: region 5
    MODULE_REGION_CALL(snd::LOCK_REGION, 5, kLockResume);
  case 0x0042e1b0:  // made-up resume point: all locked
    reg[ESP] += 8;
    ds_write32(snd::SOUND_MODULE_LOCKED, 1);
    [[fallthrough]];
  case 0x0042e1d8:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_serve_driver(driver): function 302h with interrupts disabled, once at a time ----
  case 0x0042e1e5:
    if (ds_read32(snd::SOUND_SERVICE_BUSY) != 0) GUEST_RET(0);
    ds_write32(snd::SOUND_SERVICE_BUSY, 1);
    guest_push32(reg[EBX]);  // the traced snd_call_driver changes EBX; this service keeps it
    CALL_ENTRY(snd::SND_DISABLE_INTERRUPTS, 0x0042e1f0u);
  case 0x0042e1f0:  // made-up resume point: the service call
    ds_write32(snd::SOUND_SERVICE_FLAGS, reg[EAX]);
    guest_push32(0);
    guest_push32(0);
    guest_push32(0x302);
    guest_push32(stack_read32(20));
    CALL_OUT(snd::PUBLIC_CALL_DRIVER, 0x0042e200u);
  case 0x0042e200:  // made-up resume point: the flags back
    reg[ESP] += 16;
    guest_push32(ds_read32(snd::SOUND_SERVICE_FLAGS));
    CALL_ENTRY(snd::SND_RESTORE_INTERRUPTS, 0x0042e210u);
  case 0x0042e210:  // made-up resume point: done
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    ds_write32(snd::SOUND_SERVICE_BUSY, 0);
    GUEST_RET(0);

  // ---- snd_parse_number(text, base, end out): the signed value; "-" negates, white
  // space is skipped, the first character that is no digit of the base ends it --------
  case 0x0042e234:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = ss_read32(reg[EBP] + 8);
    reg[EDI] = 0;  // index
    reg[EBX] = 0;  // value
    reg[ECX] = 1;  // sign
    [[fallthrough]];
  case 0x0042e250: {  // made-up resume point: the next character
    uint32_t length = 0;
    while (ds_read8(reg[ESI] + length) != 0) ++length;
    if (reg[EDI] >= length) GOTO_ENTRY(0x0042e290u);
    const uint32_t c = ds_read8(reg[ESI] + reg[EDI]);
    if (c == 0x2D) {
      reg[ECX] = 0u - reg[ECX];
      ++reg[EDI];
      GOTO_ENTRY(0x0042e250u);
    }
    if (is_white(c)) {
      ++reg[EDI];
      GOTO_ENTRY(0x0042e250u);
    }
    reg[EAX] = c;
    CALL_OUT(snd::RTL_TOUPPER, 0x0042e270u);
  }
  case 0x0042e270: {  // made-up resume point: its digit value
    const uint32_t base = ss_read32(reg[EBP] + 12);
    uint32_t d = 0;
    while (static_cast<int32_t>(d) < static_cast<int32_t>(base) && ds_read8(kDigitTable + d) != (reg[EAX] & 0xFFu)) ++d;
    if (static_cast<int32_t>(d) >= static_cast<int32_t>(base)) GOTO_ENTRY(0x0042e290u);
    reg[EBX] = reg[EBX] * base + d;
    ++reg[EDI];
    GOTO_ENTRY(0x0042e250u);
  }
  case 0x0042e290: {  // made-up resume point: the end pointer and the result
    const uint32_t end = ss_read32(reg[EBP] + 16);
    if (end != 0) ds_write32(end, reg[ESI] + reg[EDI]);
    reg[EAX] = reg[EBX] * reg[ECX];
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- core of snd_read_ini(record, file name): the configuration file line by line
  // into a SoundConfig on the stack, copied out when both names were given ------------
  case 0x0042e2d5:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);
    reg[ESP] -= INI_FRAME;
    reg[EAX] = ini_local(0);
    reg[EDX] = 0;
    reg[EBX] = INI_RECORD_SIZE;
    CALL_OUT(snd::RTL_MEMSET, 0x0042e2f0u);
  case 0x0042e2f0:  // made-up resume point: the parameters marked as not given; open
    for (uint32_t k = 256; k < INI_RECORD_SIZE; ++k) ds_write8(ini_local(k), 0xFF);
    reg[EAX] = ss_read32(reg[EBP] + 12);
    reg[EDX] = kIniOpenMode;
    CALL_OUT(snd::RTL_FOPEN, 0x0042e300u);
  case 0x0042e300:  // made-up resume point: opened?
    reg[ESI] = reg[EAX];
    if (reg[ESI] == 0) GOTO_ENTRY(0x0042e580u);
    [[fallthrough]];
  case 0x0042e310:  // made-up resume point: the next line
    reg[EAX] = ini_local(INI_LINE);
    reg[EDX] = INI_LINE_SIZE;
    reg[EBX] = reg[ESI];
    CALL_OUT(snd::RTL_FGETS, 0x0042e320u);
  case 0x0042e320: {  // made-up resume point: split the line into key and value
    if (reg[EAX] == 0 || (ds_read32(reg[ESI] + S_FLAGS) & 0x10u) != 0) GOTO_ENTRY(0x0042e500u);
    const uint32_t line = ini_local(INI_LINE);
    uint32_t length = 0;
    while (ds_read8(line + length) != 0) ++length;
    while (length > 0 && is_white(ds_read8(line + length - 1))) ds_write8(line + --length, 0);
    uint32_t p = 0;
    while (ds_read8(line + p) != 0 && is_white(ds_read8(line + p))) ++p;
    const uint32_t key = p;
    while (ds_read8(line + p) != 0 && !is_white(ds_read8(line + p))) ++p;
    const uint32_t key_end = p;
    while (ds_read8(line + p) != 0 && is_white(ds_read8(line + p))) ++p;
    if (ds_read8(line + p) == 0) GOTO_ENTRY(0x0042e310u);
    ds_write8(line + key_end, 0);
    if (ds_read8(line + key) == ';') GOTO_ENTRY(0x0042e310u);
    ss_write32(ini_local(INI_KEY), line + key);
    ss_write32(ini_local(INI_VALUE), line + p);
    ss_write32(ini_local(INI_INDEX), 0);
    [[fallthrough]];
  }
  case 0x0042e340: {  // made-up resume point: compare with key text k
    const uint32_t k = ss_read32(ini_local(INI_INDEX));
    if (k >= 6) GOTO_ENTRY(0x0042e310u);
    reg[EAX] = ss_read32(ini_local(INI_KEY));
    reg[EDX] = kIniKeys.at(k).text;
    reg[EBX] = kIniKeys.at(k).length;
    CALL_OUT(snd::RTL_STRNICMP, 0x0042e360u);
  }
  case 0x0042e360: {  // made-up resume point: store the value of a matching key
    const uint32_t k = ss_read32(ini_local(INI_INDEX));
    if (reg[EAX] != 0) {
      ss_write32(ini_local(INI_INDEX), k + 1);
      GOTO_ENTRY(0x0042e340u);
    }
    const uint32_t value = ss_read32(ini_local(INI_VALUE));
    if (k < 2) {
      reg[EAX] = ini_local(k == 0 ? 128 : 0);
      reg[EDX] = value;
      CALL_OUT(snd::RTL_STRCPY, 0x0042e310u);
    }
    guest_push32(0);
    guest_push32(k == 2 ? 16 : 10);
    guest_push32(value);
    CALL_ENTRY(snd::SND_PARSE_NUMBER, 0x0042e3a0u);
  }
  case 0x0042e3a0:  // made-up resume point: the number's low word
    reg[ESP] += 12;
    ds_write16(ini_local(256 + 2 * (ss_read32(ini_local(INI_INDEX)) - 2)), reg[EAX]);
    GOTO_ENTRY(0x0042e310u);
  case 0x0042e500:  // made-up resume point: close
    reg[EAX] = reg[ESI];
    CALL_OUT(snd::RTL_FCLOSE, 0x0042e510u);
  case 0x0042e510:  // made-up resume point: both names given?
    if (ds_read8(ini_local(128)) == 0 || ds_read8(ini_local(0)) == 0) {
      copy_error_text(kIniNoDriverText, 21);
      reg[EAX] = 0;
    } else {
      const uint32_t record = ss_read32(reg[EBP] + 8);
      for (uint32_t k = 0; k < INI_RECORD_SIZE; k += 4) ds_write32(record + k, ds_read32(ini_local(k)));
      reg[EAX] = 1;
    }
    [[fallthrough]];
  case 0x0042e580:  // made-up resume point: return
    reg[ESP] = reg[EBP] - 12;
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- core of snd_set_preference(number, value): the previous value back ------------------
  case 0x0042e59d:
    reg[EAX] = stack_read32(4);
    reg[EBX] = stack_read32(8);
    reg[EDX] = ds_read32(SOUND_PREFERENCES + 4 * reg[EAX]);
    ds_write32(SOUND_PREFERENCES + 4 * reg[EAX], reg[EBX]);
    reg[EAX] = reg[EDX];
    GUEST_RET(0);

  // ---- core of snd_load_driver(image, size): the image into conventional memory,
  // a slot, interrupt 66h, function 300h and the service timer; the SoundDriver or 0.
  // ESI = the SoundDriver, EDI = its slot -----------------------------------------------
  case 0x0042e5b6:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);
    guest_push32(SOUND_DRIVER_SIZE);
    CALL_OUT(snd::ALLOC_LOCKED, 0x0042e5d0u);
  case 0x0042e5d0:  // made-up resume point: the DOS block
    reg[ESP] += 4;
    reg[ESI] = reg[EAX];
    if (reg[ESI] == 0) {
      copy_error_text(0x00523B04u, 43);
      GOTO_ENTRY(0x0042e7c8u);
    }
    guest_push32(reg[ESI] + SD_SELECTOR);
    guest_push32(reg[ESI] + SD_REAL_MODE);
    guest_push32(reg[ESI] + SD_IMAGE);
    guest_push32((ss_read32(reg[EBP] + 12) + 15) >> 4);
    CALL_OUT(snd::ALLOC_DOS_MEMORY_LOCKED, 0x0042e5f0u);
  case 0x0042e5f0:  // made-up resume point: copy the image
    reg[ESP] += 16;
    if (reg[EAX] == 0) {
      copy_error_text(0x00523B2Fu, 25);
      GOTO_ENTRY(0x0042e7a0u);
    }
    reg[EAX] = ds_read32(reg[ESI] + SD_IMAGE);
    reg[EDX] = ss_read32(reg[EBP] + 8);
    reg[EBX] = ss_read32(reg[EBP] + 12);
    CALL_OUT(snd::RTL_MEMMOVE, 0x0042e610u);
  case 0x0042e610:  // made-up resume point: the digital magic?
    ds_write32(reg[ESI] + SD_HEADER, ds_read32(reg[ESI] + SD_IMAGE));
    reg[EAX] = ds_read32(reg[ESI] + SD_HEADER);
    reg[EDX] = 0x00523B48u;
    reg[EBX] = 7;
    CALL_OUT(snd::RTL_STRNICMP, 0x0042e630u);
  case 0x0042e630:  // made-up resume point: the other magic?
    if (reg[EAX] == 0) {
      ds_write32(reg[ESI] + SD_KIND, 0);
      GOTO_ENTRY(0x0042e660u);
    }
    reg[EAX] = ds_read32(reg[ESI] + SD_HEADER);
    reg[EDX] = 0x00523B50u;
    reg[EBX] = 7;
    CALL_OUT(snd::RTL_STRNICMP, 0x0042e640u);
  case 0x0042e640:  // made-up resume point: recognised?
    if (reg[EAX] != 0) {
      copy_error_text(0x00523B58u, 21);
      GOTO_ENTRY(0x0042e780u);
    }
    ds_write32(reg[ESI] + SD_KIND, 1);
    [[fallthrough]];
  case 0x0042e660: {  // made-up resume point: a free slot
    const uint32_t header = ds_read32(reg[ESI] + SD_HEADER);
    reg[EDI] = 0;
    while (reg[EDI] < 16 && ds_read32(snd::SOUND_DRIVER_SLOTS + 4 * reg[EDI]) != 0) ++reg[EDI];
    if (reg[EDI] == 16) {
      copy_error_text(0x00523B6Du, 23);
      GOTO_ENTRY(0x0042e780u);
    }
    ds_write32(snd::SOUND_DRIVER_SLOTS + 4 * reg[EDI], reg[ESI]);
    ds_write16(header + 50, reg[EDI]);
    ds_write16(header + 48, 0);
    ds_write32(reg[ESI] + SD_ACTIVE, 0);
    ds_write32(reg[ESI] + SD_IRQ, 0xFFFFFFFFu);
    guest_push32(0x66);
    CALL_OUT(snd::PUBLIC_GET_REAL_MODE_VECTOR, 0x0042e680u);
  }
  case 0x0042e680: {  // made-up resume point: interrupt 66h to the driver's entry
    reg[ESP] += 4;
    const uint32_t header = ds_read32(reg[ESI] + SD_HEADER);
    ds_write32(header + 54, reg[EAX]);
    guest_push32(ds_read32(reg[ESI] + SD_REAL_MODE) + ds_read16(header + 52));
    guest_push32(0x66);
    CALL_OUT(snd::PUBLIC_SET_REAL_MODE_VECTOR, 0x0042e690u);
  }
  case 0x0042e690:  // made-up resume point: function 300h
    reg[ESP] += 8;
    ds_write32(reg[ESI] + SD_REMOVAL, 0);
    ds_write32(reg[ESI] + SD_REMOVAL_ARGUMENT, 0);
    push_driver_call(reg[ESI], 0x300);
    CALL_OUT(snd::PUBLIC_CALL_DRIVER, 0x0042e6a0u);
  case 0x0042e6a0: {  // made-up resume point: a service timer when the driver asks for one
    reg[ESP] += 16;
    const int16_t rate = static_cast<int16_t>(ds_read16(ds_read32(reg[ESI] + SD_HEADER) + 46));
    if (rate < 1) {
      ds_write32(reg[ESI] + SD_TIMER, 0xFFFFFFFFu);
      reg[EAX] = reg[ESI];
      GOTO_ENTRY(0x0042e7d0u);
    }
    guest_push32(snd::SND_SERVE_DRIVER);
    CALL_OUT(snd::PUBLIC_REGISTER_TIMER, 0x0042e6c0u);
  }
  case 0x0042e6c0:  // made-up resume point: registered?
    reg[ESP] += 4;
    ds_write32(reg[ESI] + SD_TIMER, reg[EAX]);
    if (reg[EAX] == 0xFFFFFFFFu) {
      copy_error_text(0x00523B84u, 22);
      guest_push32(ds_read32(ds_read32(reg[ESI] + SD_HEADER) + 54));
      guest_push32(0x66);
      CALL_OUT(snd::PUBLIC_SET_REAL_MODE_VECTOR, 0x0042e6d0u);
    }
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    CALL_OUT(snd::PUBLIC_SET_TIMER_USER, 0x0042e6e0u);
  case 0x0042e6d0:  // made-up resume point: the old vector is back; the slot too
    reg[ESP] += 8;
    ds_write32(snd::SOUND_DRIVER_SLOTS + 4 * reg[EDI], 0);
    GOTO_ENTRY(0x0042e780u);
  case 0x0042e6e0:  // made-up resume point: the timer's rate
    reg[ESP] += 8;
    guest_push32(static_cast<uint32_t>(static_cast<int32_t>(
        static_cast<int16_t>(ds_read16(ds_read32(reg[ESI] + SD_HEADER) + 46)))));
    guest_push32(ds_read32(reg[ESI] + SD_TIMER));
    CALL_OUT(snd::PUBLIC_SET_TIMER_FREQUENCY, 0x0042e6f0u);
  case 0x0042e6f0:  // made-up resume point: start it
    reg[ESP] += 8;
    guest_push32(ds_read32(reg[ESI] + SD_TIMER));
    CALL_OUT(snd::PUBLIC_START_TIMER, 0x0042e700u);
  case 0x0042e700:  // made-up resume point: loaded
    reg[ESP] += 4;
    reg[EAX] = reg[ESI];
    GOTO_ENTRY(0x0042e7d0u);
  case 0x0042e780:  // made-up resume point: failure, the DOS block freed
    push_dos_block(reg[ESI]);
    CALL_OUT(snd::FREE_DOS_MEMORY, 0x0042e798u);
  case 0x0042e798:  // made-up resume point
    reg[ESP] += 12;
    [[fallthrough]];
  case 0x0042e7a0:  // made-up resume point: failure, the record freed
    guest_push32(SOUND_DRIVER_SIZE);
    guest_push32(reg[ESI]);
    CALL_OUT(snd::FREE_LOCKED, 0x0042e7b0u);
  case 0x0042e7b0:  // made-up resume point
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x0042e7c8:  // made-up resume point: result 0
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0042e7d0:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- core of snd_unload_driver(driver): removal routine, timer, shut-down when
  // active, interrupt 66h back, memory freed, slots cleared. ESI = the SoundDriver;
  // EBX and EDI saved: the traced entries change EBX, free_dos_memory and free_locked
  // either of them -------------------------------------------------------------------
  case 0x0042e7e6:
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);
    reg[ESI] = ss_read32(reg[EBP] + 8);
    if (ds_read32(reg[ESI] + SD_REMOVAL) == 0) GOTO_ENTRY(0x0042e808u);
    guest_push32(ds_read32(reg[ESI] + SD_REMOVAL_ARGUMENT));
    CALL_OUT(ds_read32(reg[ESI] + SD_REMOVAL), 0x0042e800u);
  case 0x0042e800:  // made-up resume point
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042e808:  // made-up resume point: the service timer
    if (ds_read32(reg[ESI] + SD_TIMER) == 0xFFFFFFFFu) GOTO_ENTRY(0x0042e818u);
    guest_push32(ds_read32(reg[ESI] + SD_TIMER));
    CALL_OUT(snd::PUBLIC_RELEASE_TIMER, 0x0042e810u);
  case 0x0042e810:  // made-up resume point
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042e818:  // made-up resume point: active?
    if (ds_read32(reg[ESI] + SD_ACTIVE) == 0) GOTO_ENTRY(0x0042e838u);
    if (ds_read32(reg[ESI] + SD_IRQ) == 0xFFFFFFFFu) GOTO_ENTRY(0x0042e828u);
    guest_push32(ds_read32(reg[ESI] + SD_IRQ));
    CALL_OUT(snd::PUBLIC_RESTORE_IRQ_VECTOR, 0x0042e820u);
  case 0x0042e820:  // made-up resume point
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042e828:  // made-up resume point: function 306h
    push_driver_call(reg[ESI], 0x306);
    CALL_OUT(snd::PUBLIC_CALL_DRIVER, 0x0042e830u);
  case 0x0042e830:  // made-up resume point
    reg[ESP] += 16;
    [[fallthrough]];
  case 0x0042e838:  // made-up resume point: the vector saved in the image back
    guest_push32(ds_read32(ds_read32(reg[ESI] + SD_HEADER) + 54));
    guest_push32(0x66);
    CALL_OUT(snd::PUBLIC_SET_REAL_MODE_VECTOR, 0x0042e840u);
  case 0x0042e840:  // made-up resume point: the DOS block
    reg[ESP] += 8;
    push_dos_block(reg[ESI]);
    CALL_OUT(snd::FREE_DOS_MEMORY, 0x0042e850u);
  case 0x0042e850:  // made-up resume point: the record
    reg[ESP] += 12;
    guest_push32(SOUND_DRIVER_SIZE);
    guest_push32(reg[ESI]);
    CALL_OUT(snd::FREE_LOCKED, 0x0042e860u);
  case 0x0042e860:  // made-up resume point: every slot that holds it
    reg[ESP] += 8;
    for (uint32_t i = 0; i < 16; ++i)
      if (ds_read32(snd::SOUND_DRIVER_SLOTS + 4 * i) == reg[ESI]) ds_write32(snd::SOUND_DRIVER_SLOTS + 4 * i, 0);
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- core of snd_get_environment_io_params(driver): the driver's variable through
  // function 303h into env_io_params, or 0. ESI = the SoundDriver -----------------------
  case 0x0042e889: {
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    guest_push32(reg[ESI]);
    guest_push32(reg[EBX]);
    reg[ESI] = ss_read32(reg[EBP] + 8);
    const uint32_t far = ds_read32(ds_read32(reg[ESI] + SD_HEADER) + 18);
    reg[EAX] = (far >> 16) * 16 + (far & 0xFFFFu);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042e8f0u);
    CALL_ENTRY(snd::RTL_GETENV, 0x0042e8a0u);
  }
  case 0x0042e8a0:  // made-up resume point: the value into the image's buffer
    if (reg[EAX] == 0) GOTO_ENTRY(0x0042e8f0u);
    reg[EDX] = reg[EAX];
    reg[EAX] = ds_read32(reg[ESI] + SD_HEADER) + 58;
    reg[EBX] = 128;
    CALL_OUT(snd::RTL_STRNCPY, 0x0042e8b0u);
  case 0x0042e8b0:  // made-up resume point: function 303h
    push_driver_call(reg[ESI], 0x303);
    CALL_OUT(snd::PUBLIC_CALL_DRIVER, 0x0042e8c0u);
  case 0x0042e8c0: {  // made-up resume point: the parameters, unless refused
    reg[ESP] += 16;
    if (reg[EAX] == 0xFFFFFFFFu) {
      reg[EAX] = 0;
      GOTO_ENTRY(0x0042e8f0u);
    }
    const uint32_t header = ds_read32(reg[ESI] + SD_HEADER);
    for (uint32_t k = 0; k < 24; ++k) ds_write8(snd::ENV_IO_PARAMS + k, ds_read8(header + 22 + k));
    reg[EAX] = snd::ENV_IO_PARAMS;
    [[fallthrough]];
  }
  case 0x0042e8f0:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_startup: lock, the 18 defaults through the public entry, no drivers,
  // then the timer service set-up returns in its place ----------------------------------
  case 0x0042e8fa:
    CALL_ENTRY(snd::SND_LOCK_MODULE, 0x0042e900u);
  case 0x0042e900:  // made-up resume point: preference 0
    STARTUP_PREFERENCE(0);
  case 0x0042e908: reg[ESP] += 8; STARTUP_PREFERENCE(1);   // made-up resume point
  case 0x0042e910: reg[ESP] += 8; STARTUP_PREFERENCE(2);   // made-up resume point
  case 0x0042e918: reg[ESP] += 8; STARTUP_PREFERENCE(3);   // made-up resume point
  case 0x0042e920: reg[ESP] += 8; STARTUP_PREFERENCE(4);   // made-up resume point
  case 0x0042e928: reg[ESP] += 8; STARTUP_PREFERENCE(5);   // made-up resume point
  case 0x0042e930: reg[ESP] += 8; STARTUP_PREFERENCE(6);   // made-up resume point
  case 0x0042e938: reg[ESP] += 8; STARTUP_PREFERENCE(7);   // made-up resume point
  case 0x0042e940: reg[ESP] += 8; STARTUP_PREFERENCE(8);   // made-up resume point
  case 0x0042e948: reg[ESP] += 8; STARTUP_PREFERENCE(9);   // made-up resume point
  case 0x0042e950: reg[ESP] += 8; STARTUP_PREFERENCE(10);  // made-up resume point
  case 0x0042e958: reg[ESP] += 8; STARTUP_PREFERENCE(11);  // made-up resume point
  case 0x0042e960: reg[ESP] += 8; STARTUP_PREFERENCE(12);  // made-up resume point
  case 0x0042e968: reg[ESP] += 8; STARTUP_PREFERENCE(13);  // made-up resume point
  case 0x0042e970: reg[ESP] += 8; STARTUP_PREFERENCE(14);  // made-up resume point
  case 0x0042e978: reg[ESP] += 8; STARTUP_PREFERENCE(15);  // made-up resume point
  case 0x0042e980: reg[ESP] += 8; STARTUP_PREFERENCE(16);  // made-up resume point
  case 0x0042e988: reg[ESP] += 8; STARTUP_PREFERENCE(17);  // made-up resume point
  case 0x0042e990:  // made-up resume point: no drivers, no error text
    reg[ESP] += 8;
    for (uint32_t i = 0; i < 16; ++i) ds_write32(snd::SOUND_DRIVER_SLOTS + 4 * i, 0);
    ds_write8(SOUND_ERROR_TEXT, 0);
    return snd::SND_TIMER_SERVICE_STARTUP;

  // ---- shut-down core: drivers from slot 15 down, timers, timer service -------------------
  case 0x0042ea00:
    guest_push32(reg[ESI]);
    reg[ESI] = 60;
    [[fallthrough]];
  case 0x0042ea08: {  // made-up resume point: the slot at ESI
    const uint32_t driver = ds_read32(snd::SOUND_DRIVER_SLOTS + reg[ESI]);
    if (driver == 0) GOTO_ENTRY(0x0042ea18u);
    guest_push32(driver);
    CALL_OUT(snd::PUBLIC_UNLOAD_DRIVER, 0x0042ea14u);
  }
  case 0x0042ea14:  // made-up resume point: after an unload
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x0042ea18:  // made-up resume point: the next lower slot
    reg[ESI] = guest_sub(reg[ESI], 4, 4);
    if (static_cast<int32_t>(reg[ESI]) >= 0) GOTO_ENTRY(0x0042ea08u);
    CALL_OUT(snd::PUBLIC_RELEASE_ALL_TIMERS, 0x0042ea20u);
  case 0x0042ea20:  // made-up resume point: the timer service goes
    CALL_OUT(snd::SND_TIMER_SERVICE_SHUTDOWN, 0x0042ea28u);
  case 0x0042ea28:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_unlock_module: the same ranges unlocked -------------------------------------------
  case 0x0042ea2d:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    if (ds_read32(snd::SOUND_MODULE_LOCKED) == 0) GOTO_ENTRY(0x0042eaa8u);
    guest_push32(kModuleCodeEnd);
    guest_push32(kModuleCodeStart);
    CALL_OUT(snd::UNLOCK_LINEAR_RANGE, kUnlockResume[0]);
  case 0x0042ea50:  // made-up resume point: region 0
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 0, kUnlockResume);
  case 0x0042ea58:  // made-up resume point: region 1
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 1, kUnlockResume);
  case 0x0042ea60:  // made-up resume point: region 2
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 2, kUnlockResume);
  case 0x0042ea68:  // made-up resume point: region 3
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 3, kUnlockResume);
  case 0x0042ea70:  // made-up resume point: region 4
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 4, kUnlockResume);
  case 0x0042ea78:  // made-up resume point: region 5
    MODULE_REGION_CALL(snd::UNLOCK_REGION, 5, kUnlockResume);
  case 0x0042ea80:  // made-up resume point: all unlocked
    reg[ESP] += 8;
    ds_write32(snd::SOUND_MODULE_LOCKED, 0);
    [[fallthrough]];
  case 0x0042eaa8:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_parse_open_mode: EAX mode text; ESI = the text, [ESP] the lowered
  // first character ---------------------------------------------------------------
  case 0x0042eab4:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[ESP] -= 4;
    reg[ESI] = reg[EAX];
    reg[EAX] = ds_read8(reg[ESI]);
    CALL_OUT(RTL_TOLOWER, 0x0042eac8u);
  case 0x0042eac8: {  // made-up resume point: the mode letters
    mem_write8(linear(SEG_SS, reg[ESP]), static_cast<uint8_t>(reg[EAX]));
    const uint8_t first = static_cast<uint8_t>(reg[EAX]);
    if (first != 'r' && first != 'w' && first != 'a') {
      reg[EAX] = 9;
      CALL_OUT(RTL_SET_ERRNO, 0x0042eae4u);
    }
    const bool fmode_binary = ds_read32(DEFAULT_FILE_MODE) == 0x200;
    const uint8_t m1 = ds_read8(reg[ESI] + 1);
    uint32_t flags;
    if (m1 == '+') {
      const uint8_t m2 = ds_read8(reg[ESI] + 2);
      flags = m2 == 'b' ? 0x43u : m2 == 't' ? 0x03u : fmode_binary ? 0x43u : 0x03u;
    } else if (m1 == 'b') {
      flags = ds_read8(reg[ESI] + 2) == '+' ? 0x43u : 0x40u;
    } else if (m1 == 't') {
      flags = ds_read8(reg[ESI] + 2) == '+' ? 0x03u : 0x00u;
    } else {
      flags = fmode_binary ? 0x40u : 0x00u;
    }
    if (first == 'w') flags |= F_WRITE;
    else if (first == 'a') flags |= F_WRITE | F_APPEND;
    else flags |= F_READ;
    reg[EAX] = flags;
    GOTO_ENTRY(0x0042eaf0u);
  }
  case 0x0042eae4:  // made-up resume point: a bad mode gives 0
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0042eaf0:  // made-up resume point: return
    reg[ESP] += 4;
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_open_stream: EAX name, DL first mode character, EBX flags, ECX share,
  // stack: the stream. ESI = the stream, EDI = the name -----------------------------
  case 0x0042eb85:
    guest_push32(reg[ESI]);
    reg[ESI] = stack_read32(8);
    ds_write32(reg[ESI] + S_FLAGS, (ds_read32(reg[ESI] + S_FLAGS) & ~(F_READ | F_WRITE)) | reg[EBX]);
    reg[EDI] = reg[EAX];
    reg[EAX] = reg[EDX] & 0xFFu;
    CALL_OUT(RTL_TOLOWER, 0x0042eba0u);
  case 0x0042eba0: {  // made-up resume point: open flags, then the DOS open
    const uint32_t flags = ds_read32(reg[ESI] + S_FLAGS);
    uint32_t access, permission;
    if ((reg[EAX] & 0xFFu) == 'r') {
      access = (flags & F_WRITE) ? 2 : 0;
      permission = 0;
    } else {
      access = (flags & F_READ) ? 0x22 : 0x21;
      access += (flags & F_APPEND) ? 0x10 : 0x40;
      permission = 384;
    }
    access += (flags & F_BINARY) ? 0x200 : 0x100;
    guest_push32(permission);
    guest_push32(reg[ECX]);
    guest_push32(access);
    guest_push32(reg[EDI]);
    CALL_OUT(RTL_OPEN_WORKER, 0x0042ebe0u);
  }
  case 0x0042ebe0:  // made-up resume point: the handle
    reg[ESP] += 16;
    ds_write32(reg[ESI] + S_HANDLE, reg[EAX]);
    if (reg[EAX] != 0xFFFFFFFFu) GOTO_ENTRY(0x0042ec00u);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_FREE_STREAM, 0x0042ebf4u);
  case 0x0042ebf4:  // made-up resume point: the open failed
    reg[EAX] = 0;
    reg[ESI] = guest_pop32();
    GUEST_RET(4);
  case 0x0042ec00:  // made-up resume point: an open stream
    ds_write32(reg[ESI] + S_COUNT, 0);
    ds_write32(reg[ESI] + S_BUFFER, 0);
    ds_write32(reg[ESI] + S_SIZE, 0);
    if ((ds_read32(reg[ESI] + S_FLAGS) & F_APPEND) == 0) GOTO_ENTRY(0x0042ec20u);
    reg[EAX] = reg[ESI];
    reg[EDX] = 0;
    reg[EBX] = 2;
    CALL_OUT(RTL_FSEEK, 0x0042ec20u);
  case 0x0042ec20:  // made-up resume point: the terminal check, then the tail in unit 36
    guest_push32(reg[ESI]);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_STREAM_CHECK_TTY, RTL_OPEN_STREAM_TAIL);
TRANSLATED_UNIT_END
