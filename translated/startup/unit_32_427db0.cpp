// Unit 32: guest 00427DB0h-004290A7h (start-up code, DOS layer and sound library).
//
// Holds the end of the trace start-up that trace_open (unit 31) begins: the
// header lines, the library start-up, the 100 Hz trace clock and the start
// line, with the common end 00427E75h; the sound library's traced public
// entries of shut-down, preferences, real-mode vectors, IRQ vector restore,
// driver call, retrace wait, configuration reading and timers (the shape they
// share is translated/startup/traced_entry.h); and the untraced entries that
// jump to the timer lock, the interrupt-flag pair and the in-interrupt test.
// It also holds the public entries of the environment's I/O parameters, driver
// loading and unloading, and the start of the installation from the
// configuration file (continued in unit 33 at 004290A7h). Resume points of an entry
// lie at entry + 8, + 16, ... (made-up, inside its routine).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/sound_library.h"
#include "translated/startup/traced_entry.h"
#include "translated/units.h"

namespace {

// The traced public entries of this unit: kind, arguments, call format, core,
// result format.
constexpr TracedEntry kShutdown = traced_row(0x00427E7Cu, TRACED_SHUTDOWN, 0, 0x00522D35u, snd::CORE_SHUTDOWN, 0);
constexpr TracedEntry kSetPreference = traced_row(0x00427F0Fu, TRACED_RESULT, 2, 0x00522D45u, snd::CORE_SET_PREFERENCE, snd::TRACE_RESULT_A);
constexpr TracedEntry kGetRealModeVector = traced_row(0x00428013u, TRACED_RESULT, 1, 0x00522D6Du, snd::CORE_GET_REAL_MODE_VECTOR, snd::TRACE_RESULT_B);
constexpr TracedEntry kSetRealModeVector = traced_row(0x004280FEu, TRACED_PLAIN, 2, 0x00522D95u, snd::CORE_SET_REAL_MODE_VECTOR, 0);
constexpr TracedEntry kRestoreIrqVector = traced_row(0x00428201u, TRACED_PLAIN, 1, 0x00522DD2u, snd::CORE_RESTORE_IRQ_VECTOR, 0);
constexpr TracedEntry kCallDriver = traced_row(0x00428288u, TRACED_RESULT, 4, 0x00522DEDu, snd::CORE_CALL_DRIVER, snd::TRACE_RESULT_A);
constexpr TracedEntry kWaitRetraces = traced_row(0x0042839Eu, TRACED_PLAIN, 1, 0x00522E13u, snd::CORE_WAIT_RETRACES, 0);
constexpr TracedEntry kReadIni = traced_row(0x00428410u, TRACED_INI, 2, 0x00522E22u, snd::CORE_READ_INI, snd::TRACE_RESULT_C);
constexpr TracedEntry kRegisterTimer = traced_row(0x00428769u, TRACED_RESULT, 1, 0x00522E98u, snd::CORE_REGISTER_TIMER, snd::TRACE_RESULT_C);
constexpr TracedEntry kSetTimerUser = traced_row(0x00428854u, TRACED_RESULT, 2, 0x00522EB2u, snd::CORE_SET_TIMER_USER, snd::TRACE_RESULT_C);
constexpr TracedEntry kSetTimerPeriod = traced_row(0x00428947u, TRACED_PLAIN, 2, 0x00522ECDu, snd::CORE_SET_TIMER_PERIOD, 0);
constexpr TracedEntry kSetTimerFrequency = traced_row(0x004289BDu, TRACED_PLAIN, 2, 0x00522EEAu, snd::CORE_SET_TIMER_FREQUENCY, 0);
constexpr TracedEntry kStartTimer = traced_row(0x00428B87u, TRACED_PLAIN, 1, 0x00522F41u, snd::CORE_START_TIMER, 0);
constexpr TracedEntry kReleaseTimer = traced_row(0x00428D25u, TRACED_PLAIN, 1, 0x00522F99u, snd::CORE_RELEASE_TIMER, 0);
constexpr TracedEntry kReleaseAllTimers = traced_row(0x00428D92u, TRACED_PLAIN, 0, 0x00522FB7u, snd::CORE_RELEASE_ALL_TIMERS, 0);
constexpr TracedEntry kGetEnvironmentIoParams = traced_row(0x00428DF4u, TRACED_RESULT, 1, 0x00522FD1u, snd::CORE_GET_ENVIRONMENT_IO_PARAMS, snd::TRACE_RESULT_B);
constexpr TracedEntry kLoadDriver = traced_row(0x00428ED9u, TRACED_RESULT, 2, 0x00522FEFu, snd::CORE_LOAD_DRIVER, snd::TRACE_RESULT_B);
constexpr TracedEntry kUnloadDriver = traced_row(0x00428FCCu, TRACED_PLAIN, 1, 0x0052300Cu, snd::CORE_UNLOAD_DRIVER, 0);
// snd_install_driver_from_ini continues in unit 33: its core returns to the
// seam 004290A7h, where unit 33 carries the result line and the return; the
// stages after the core are not run here.
constexpr TracedEntry kInstallDriverFromIni = {
    TRACED_RESULT, 0, TRACE_NAME_INSTALL_DRIVER_FROM_INI, snd::CORE_INSTALL_DRIVER_FROM_INI, snd::TRACE_RESULT_B,
    {0x00429041u, 0x00429049u, 0x00429051u, 0x004290a7u, 0, 0, 0, 0}};

}  // namespace

TRANSLATED_UNIT(chunk_427db0, 0x00427DB0u, 0x004290A7u)
  // ---- end of the trace start-up: trace_open found the variable and opened the
  // stream; ESI, EDI, EBP and one local dword are on the stack, under the two
  // arguments of its header line's rtl_fprintf, which returns here ------------------
  case 0x00427db0:
    reg[ESP] += 8;  // the caller removes rtl_fprintf's arguments
    guest_push32(snd::TRACE_HEADER_ARGUMENT);
    guest_push32(snd::TRACE_HEADER_FORMAT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(snd::RTL_FPRINTF, 0x00427dc0u);
  case 0x00427dc0:  // made-up resume point: the date line
    reg[ESP] += 12;
    guest_push32(TRACE_START_TEXT);
    guest_push32(snd::TRACE_DATE_FORMAT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(snd::RTL_FPRINTF, 0x00427dd0u);
  case 0x00427dd0:  // made-up resume point: the third header line
    reg[ESP] += 12;
    guest_push32(snd::TRACE_HEADER_LINE);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(snd::RTL_FPRINTF, 0x00427de0u);
  case 0x00427de0:  // made-up resume point: the library start-up, untraced
    reg[ESP] += 8;
    CALL_OUT(snd::SND_STARTUP, 0x00427df0u);
  case 0x00427df0:  // made-up resume point: the trace clock from zero, its timer
    ds_write32(TRACE_CLOCK_HOURS, 0);
    ds_write32(TRACE_CLOCK_MINUTES, 0);
    ds_write32(TRACE_CLOCK_SECONDS, 0);
    ds_write32(TRACE_CLOCK_HUNDREDTHS, 0);
    guest_push32(snd::TRACE_CLOCK_TICK);
    CALL_OUT(snd::CORE_REGISTER_TIMER, 0x00427e00u);
  case 0x00427e00:  // made-up resume point: the clock timer at 100 Hz
    reg[ESP] += 4;
    ds_write32(TRACE_CLOCK_TIMER, reg[EAX]);
    guest_push32(100);
    guest_push32(reg[EAX]);
    CALL_OUT(snd::CORE_SET_TIMER_FREQUENCY, 0x00427e10u);
  case 0x00427e10:  // made-up resume point: start it
    reg[ESP] += 8;
    guest_push32(ds_read32(TRACE_CLOCK_TIMER));
    CALL_OUT(snd::CORE_START_TIMER, 0x00427e20u);
  case 0x00427e20:  // made-up resume point: trace on, the start's time stamp
    reg[ESP] += 4;
    ds_write32(TRACE_ENABLED, 1);
    ds_write32(TRACE_DEPTH, 1);
    CALL_OUT(snd::TRACE_LINE_PREFIX, 0x00427e30u);
  case 0x00427e30:  // made-up resume point: the start line
    ds_write32(TRACE_DEPTH, 0);
    guest_push32(snd::TRACE_START_LINE);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(snd::RTL_FPRINTF, 0x00427e40u);
  case 0x00427e40:  // made-up resume point: to the common end
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x00427e75:  // the common end of trace_open
    reg[ESP] += 4;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- snd_shutdown --------------------------------------------------------
  case 0x00427e7c:
    GOTO_ENTRY(traced_step(kShutdown, 0));
  case 0x00427e84:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 1));
  case 0x00427e8c:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 2));
  case 0x00427e94:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 3));
  case 0x00427e9c:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 4));
  case 0x00427ea4:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 5));
  case 0x00427eac:  // made-up resume point
    GOTO_ENTRY(traced_step(kShutdown, 6));

  // ---- snd_set_preference --------------------------------------------------
  case 0x00427f0f:
    GOTO_ENTRY(traced_step(kSetPreference, 0));
  case 0x00427f17:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 1));
  case 0x00427f1f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 2));
  case 0x00427f27:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 3));
  case 0x00427f2f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 4));
  case 0x00427f37:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 5));
  case 0x00427f3f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 6));
  case 0x00427f47:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 7));
  case 0x00427f4f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetPreference, 8));

  // ---- untraced: jump to snd_timer_lock ----------------------------------------------
  case 0x00428009:
    return snd::SND_TIMER_LOCK;

  // ---- untraced: jump to snd_timer_unlock --------------------------------------------
  case 0x0042800e:
    return snd::SND_TIMER_UNLOCK;

  // ---- snd_get_real_mode_vector --------------------------------------------
  case 0x00428013:
    GOTO_ENTRY(traced_step(kGetRealModeVector, 0));
  case 0x0042801b:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 1));
  case 0x00428023:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 2));
  case 0x0042802b:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 3));
  case 0x00428033:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 4));
  case 0x0042803b:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 5));
  case 0x00428043:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 6));
  case 0x0042804b:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 7));
  case 0x00428053:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetRealModeVector, 8));

  // ---- snd_set_real_mode_vector --------------------------------------------
  case 0x004280fe:
    GOTO_ENTRY(traced_step(kSetRealModeVector, 0));
  case 0x00428106:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetRealModeVector, 1));
  case 0x0042810e:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetRealModeVector, 2));
  case 0x00428116:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetRealModeVector, 3));
  case 0x0042811e:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetRealModeVector, 4));

  // ---- snd_restore_irq_vector ----------------------------------------------
  case 0x00428201:
    GOTO_ENTRY(traced_step(kRestoreIrqVector, 0));
  case 0x00428209:  // made-up resume point
    GOTO_ENTRY(traced_step(kRestoreIrqVector, 1));
  case 0x00428211:  // made-up resume point
    GOTO_ENTRY(traced_step(kRestoreIrqVector, 2));
  case 0x00428219:  // made-up resume point
    GOTO_ENTRY(traced_step(kRestoreIrqVector, 3));
  case 0x00428221:  // made-up resume point
    GOTO_ENTRY(traced_step(kRestoreIrqVector, 4));

  // ---- untraced: jump to snd_disable_interrupts -------------------------------------
  case 0x00428275:
    return snd::SND_DISABLE_INTERRUPTS;

  // ---- untraced: snd_restore_interrupts with the one stack argument ------------------
  case 0x0042827a:
    guest_push32(stack_read32(4));
    CALL_OUT(snd::SND_RESTORE_INTERRUPTS, 0x00428282u);
  case 0x00428282:  // made-up resume point: drop the argument
    reg[ESP] += 4;
    GUEST_RET(0);

  // ---- snd_call_driver -----------------------------------------------------
  case 0x00428288:
    GOTO_ENTRY(traced_step(kCallDriver, 0));
  case 0x00428290:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 1));
  case 0x00428298:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 2));
  case 0x004282a0:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 3));
  case 0x004282a8:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 4));
  case 0x004282b0:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 5));
  case 0x004282b8:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 6));
  case 0x004282c0:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 7));
  case 0x004282c8:  // made-up resume point
    GOTO_ENTRY(traced_step(kCallDriver, 8));

  // ---- snd_wait_retraces ---------------------------------------------------
  case 0x0042839e:
    GOTO_ENTRY(traced_step(kWaitRetraces, 0));
  case 0x004283a6:  // made-up resume point
    GOTO_ENTRY(traced_step(kWaitRetraces, 1));
  case 0x004283ae:  // made-up resume point
    GOTO_ENTRY(traced_step(kWaitRetraces, 2));
  case 0x004283b6:  // made-up resume point
    GOTO_ENTRY(traced_step(kWaitRetraces, 3));
  case 0x004283be:  // made-up resume point
    GOTO_ENTRY(traced_step(kWaitRetraces, 4));

  // ---- untraced: jump to snd_in_timer_interrupt -------------------------------------
  case 0x0042840b:
    return snd::SND_IN_TIMER_INTERRUPT;

  // ---- snd_read_ini --------------------------------------------------------
  case 0x00428410:
    GOTO_ENTRY(traced_step(kReadIni, 0));
  case 0x00428418:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 1));
  case 0x00428420:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 2));
  case 0x00428428:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 3));
  case 0x00428430:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 4));
  case 0x00428438:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 5));
  case 0x00428440:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 6));
  case 0x00428448:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 7));
  case 0x00428450:  // made-up resume point
    GOTO_ENTRY(traced_step(kReadIni, 8));

  // ---- snd_register_timer --------------------------------------------------
  case 0x00428769:
    GOTO_ENTRY(traced_step(kRegisterTimer, 0));
  case 0x00428771:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 1));
  case 0x00428779:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 2));
  case 0x00428781:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 3));
  case 0x00428789:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 4));
  case 0x00428791:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 5));
  case 0x00428799:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 6));
  case 0x004287a1:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 7));
  case 0x004287a9:  // made-up resume point
    GOTO_ENTRY(traced_step(kRegisterTimer, 8));

  // ---- snd_set_timer_user --------------------------------------------------
  case 0x00428854:
    GOTO_ENTRY(traced_step(kSetTimerUser, 0));
  case 0x0042885c:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 1));
  case 0x00428864:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 2));
  case 0x0042886c:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 3));
  case 0x00428874:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 4));
  case 0x0042887c:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 5));
  case 0x00428884:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 6));
  case 0x0042888c:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 7));
  case 0x00428894:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerUser, 8));

  // ---- snd_set_timer_period ------------------------------------------------
  case 0x00428947:
    GOTO_ENTRY(traced_step(kSetTimerPeriod, 0));
  case 0x0042894f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerPeriod, 1));
  case 0x00428957:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerPeriod, 2));
  case 0x0042895f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerPeriod, 3));
  case 0x00428967:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerPeriod, 4));

  // ---- snd_set_timer_frequency ---------------------------------------------
  case 0x004289bd:
    GOTO_ENTRY(traced_step(kSetTimerFrequency, 0));
  case 0x004289c5:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerFrequency, 1));
  case 0x004289cd:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerFrequency, 2));
  case 0x004289d5:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerFrequency, 3));
  case 0x004289dd:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetTimerFrequency, 4));

  // ---- snd_start_timer -----------------------------------------------------
  case 0x00428b87:
    GOTO_ENTRY(traced_step(kStartTimer, 0));
  case 0x00428b8f:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartTimer, 1));
  case 0x00428b97:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartTimer, 2));
  case 0x00428b9f:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartTimer, 3));
  case 0x00428ba7:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartTimer, 4));

  // ---- snd_release_timer ---------------------------------------------------
  case 0x00428d25:
    GOTO_ENTRY(traced_step(kReleaseTimer, 0));
  case 0x00428d2d:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseTimer, 1));
  case 0x00428d35:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseTimer, 2));
  case 0x00428d3d:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseTimer, 3));
  case 0x00428d45:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseTimer, 4));

  // ---- snd_release_all_timers ----------------------------------------------
  case 0x00428d92:
    GOTO_ENTRY(traced_step(kReleaseAllTimers, 0));
  case 0x00428d9a:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseAllTimers, 1));
  case 0x00428da2:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseAllTimers, 2));
  case 0x00428daa:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseAllTimers, 3));
  case 0x00428db2:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseAllTimers, 4));

  // ---- snd_get_environment_io_params -----------------------------------------
  case 0x00428df4:
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 0));
  case 0x00428dfc:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 1));
  case 0x00428e04:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 2));
  case 0x00428e0c:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 3));
  case 0x00428e14:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 4));
  case 0x00428e1c:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 5));
  case 0x00428e24:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 6));
  case 0x00428e2c:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 7));
  case 0x00428e34:  // made-up resume point
    GOTO_ENTRY(traced_step(kGetEnvironmentIoParams, 8));
  // ---- snd_load_driver -------------------------------------------------------
  case 0x00428ed9:
    GOTO_ENTRY(traced_step(kLoadDriver, 0));
  case 0x00428ee1:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 1));
  case 0x00428ee9:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 2));
  case 0x00428ef1:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 3));
  case 0x00428ef9:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 4));
  case 0x00428f01:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 5));
  case 0x00428f09:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 6));
  case 0x00428f11:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 7));
  case 0x00428f19:  // made-up resume point
    GOTO_ENTRY(traced_step(kLoadDriver, 8));
  // ---- snd_unload_driver -----------------------------------------------------
  case 0x00428fcc:
    GOTO_ENTRY(traced_step(kUnloadDriver, 0));
  case 0x00428fd4:  // made-up resume point
    GOTO_ENTRY(traced_step(kUnloadDriver, 1));
  case 0x00428fdc:  // made-up resume point
    GOTO_ENTRY(traced_step(kUnloadDriver, 2));
  case 0x00428fe4:  // made-up resume point
    GOTO_ENTRY(traced_step(kUnloadDriver, 3));
  case 0x00428fec:  // made-up resume point
    GOTO_ENTRY(traced_step(kUnloadDriver, 4));

  // ---- snd_install_driver_from_ini (continued in unit 33 at 004290A7h) -------
  case 0x00429039:
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 0));
  case 0x00429041:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 1));
  case 0x00429049:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 2));
  case 0x00429051:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 3));
TRANSLATED_UNIT_END
