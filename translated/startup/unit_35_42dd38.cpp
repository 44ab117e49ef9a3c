// Unit 35: guest 0042DD38h-0042EC2Eh (start-up code, DOS layer and sound library).
//
// Holds the sound library's interrupt-flag pair, the cores of the driver call
// (DPMI 0300h to real-mode interrupt 66h) and the retrace wait, the timer
// cores (in-interrupt test, register, user value, release, release all,
// start, period, frequency) and the timer service lock, the module lock and
// unlock, the preference core, snd_startup and the shut-down core; then the
// run-time library's parse of a stream's mode text and the start of the stream
// opening (continued in unit 36 at 0042EC2Eh).
// Does not hold yet: rtl_getenv, the driver service, the number reader and
// the configuration reader, and the cores of driver loading, unloading and
// the environment's I/O parameters. Leaders that no caller outside this unit
// reaches carry made-up addresses inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

constexpr uint32_t FMODE = 0x005446A5u;
constexpr uint32_t S_COUNT = 0x04, S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10, S_SIZE = 0x14;
constexpr uint32_t F_READ = 0x01, F_WRITE = 0x02, F_BINARY = 0x40, F_APPEND = 0x80;

// The real-mode call structure of DPMI 0300h: the fields the driver call uses.
constexpr uint32_t RM_EDI = 0x00, RM_ESI = 0x04, RM_EBX = 0x10, RM_EDX = 0x14, RM_ECX = 0x18,
                   RM_EAX = 0x1C, RM_FLAGS = 0x20;

// The sound library's module lock: its code range and six data regions.
constexpr uint32_t kModuleCodeStart = 0x0042E15Cu;
constexpr uint32_t kModuleCodeEnd = 0x0042EA2Du;
constexpr uint32_t kModuleRegions[6][2] = {
    {snd::SOUND_DRIVER_SLOTS, 64}, {snd::SOUND_PREFERENCES, 72},   {snd::SOUND_ERROR_TEXT, 256},
    {snd::SOUND_IO_PARAMS_IN_USE, 24}, {snd::SOUND_SERVICE_BUSY, 4}, {snd::SOUND_SERVICE_FLAGS, 4}};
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
    if (guest_logic(reg[EAX] & 0x08, 1) == 0) return 0x0042de98u;  // each backward jump: back to the dispatch loop
    [[fallthrough]];
  case 0x0042dea2:  // made-up resume point: wait until it ends
    set_low8(EAX, port_in(reg[EDX] & 0xFFFF, 1));
    if (guest_logic(reg[EAX] & 0x08, 1) != 0) return 0x0042dea2u;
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

  // ---- core of snd_set_preference(number, value): the previous value back ------------------
  case 0x0042e59d:
    reg[EAX] = stack_read32(4);
    reg[EBX] = stack_read32(8);
    reg[EDX] = ds_read32(snd::SOUND_PREFERENCES + 4 * reg[EAX]);
    ds_write32(snd::SOUND_PREFERENCES + 4 * reg[EAX], reg[EBX]);
    reg[EAX] = reg[EDX];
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
    ds_write8(snd::SOUND_ERROR_TEXT, 0);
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
    const bool fmode_binary = ds_read32(FMODE) == 0x200;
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
