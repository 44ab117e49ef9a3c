// Unit 33: guest 004290A7h-0042CB84h (sound library public entries, then the
// run-time library's interrupt-call routines, DOS wrappers, the formatted
// output front end rtl_fprintf and the exit routines).
// The sound library part holds the end of snd_install_driver_from_ini (from
// the seam 004290A7h) and the traced public entries of driver installation and
// sample handles (their common shape is translated/startup/traced_entry.h),
// the traced public entries of MIDI sequences and channels (stop, end,
// branch, channel lock and release, channel map) and trace_clock_uninstall.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/midi_sequencer.h"
#include "translated/startup/sound_library.h"
#include "translated/startup/traced_entry.h"
#include "translated/units.h"

namespace {

// Run-time library routines of other units.
constexpr uint32_t RTL_READ_SEGMENTS = 0x00434FA3u;
constexpr uint32_t RTL_FILL_BYTES = 0x00434FD0u;
constexpr uint32_t RTL_INTERRUPT_DISPATCH = 0x00435074u;
constexpr uint32_t RTL_DOS_RESULT = 0x00435452u;
constexpr uint32_t RTL_FAIL_INVALID_ARGUMENT = 0x0043550Eu;
constexpr uint32_t RTL_TERMINATE = 0x0042CF87u;
constexpr uint32_t RTL_VFPRINTF = 0x00435477u;

// The three exit hook slots.
constexpr uint32_t EXIT_HOOK_0 = 0x005446B0u;
constexpr uint32_t EXIT_HOOK_2 = 0x005446B8u;

// The traced public entries of this unit: kind, arguments, call format, core,
// result format. Resume points at entry + 8, + 16, ... (made-up, inside the
// entry's routine).
constexpr TracedEntry kInstallDriver = traced_row(0x00429117u, TRACED_RESULT, 2, 0x0052303Fu, snd::CORE_INSTALL_DRIVER, snd::TRACE_RESULT_B);
constexpr TracedEntry kAllocateSample = traced_row(0x00429271u, TRACED_RESULT, 1, 0x00523085u, snd::CORE_ALLOCATE_SAMPLE, snd::TRACE_RESULT_B);
constexpr TracedEntry kAllocateFileSample = traced_row(0x00429356u, TRACED_RESULT, 3, 0x005230A7u, snd::CORE_ALLOCATE_FILE_SAMPLE, snd::TRACE_RESULT_B);
constexpr TracedEntry kReleaseSample = traced_row(0x0042944Fu, TRACED_PLAIN, 1, 0x005230CFu, snd::CORE_RELEASE_SAMPLE, 0);
constexpr TracedEntry kInitSample = traced_row(0x004294BCu, TRACED_PLAIN, 1, 0x005230F0u, snd::CORE_INIT_SAMPLE, 0);
constexpr TracedEntry kSetSampleAddress = traced_row(0x0042962Fu, TRACED_PLAIN, 3, 0x0052312Au, snd::CORE_SET_SAMPLE_ADDRESS, 0);
constexpr TracedEntry kSetSampleType = traced_row(0x004296B1u, TRACED_PLAIN, 3, 0x00523150u, snd::CORE_SET_SAMPLE_TYPE, 0);
constexpr TracedEntry kStartSample = traced_row(0x00429733u, TRACED_PLAIN, 1, 0x00523171u, snd::CORE_START_SAMPLE, 0);
constexpr TracedEntry kStopSample = traced_row(0x004297A0u, TRACED_PLAIN, 1, 0x00523189u, snd::CORE_STOP_SAMPLE, 0);
constexpr TracedEntry kEndSample = traced_row(0x0042987Au, TRACED_PLAIN, 1, 0x005231B9u, snd::CORE_END_SAMPLE, 0);
constexpr TracedEntry kSetSampleRate = traced_row(0x004298E7u, TRACED_PLAIN, 2, 0x005231CFu, snd::CORE_SET_SAMPLE_RATE, 0);
constexpr TracedEntry kSetSampleVolume = traced_row(0x0042995Du, TRACED_PLAIN, 2, 0x005231F6u, snd::CORE_SET_SAMPLE_VOLUME, 0);
constexpr TracedEntry kSetSamplePan = traced_row(0x004299D3u, TRACED_PLAIN, 2, 0x00523216u, snd::CORE_SET_SAMPLE_PAN, 0);
constexpr TracedEntry kSetSampleLoopCount = traced_row(0x00429A49u, TRACED_PLAIN, 2, 0x00523233u, snd::CORE_SET_SAMPLE_LOOP_COUNT, 0);
constexpr TracedEntry kSampleStatus = traced_row(0x00429ABFu, TRACED_RESULT, 1, 0x00523257u, snd::CORE_SAMPLE_STATUS, snd::TRACE_RESULT_C);
constexpr TracedEntry kSetSampleEndCallback = traced_row(0x0042A5DFu, TRACED_RESULT, 2, 0x00523405u, snd::CORE_SET_SAMPLE_END_CALLBACK, snd::TRACE_RESULT_B);
constexpr TracedEntry kStopSequence = traced_row(0x0042AEF7u, TRACED_PLAIN, 1, 0x00523594u, midi::CORE_STOP_SEQUENCE, 0);
constexpr TracedEntry kEndSequence = traced_row(0x0042AFD1u, TRACED_PLAIN, 1, 0x005235C8u, midi::CORE_END_SEQUENCE, 0);
constexpr TracedEntry kBranchIndex = traced_row(0x0042BD7Bu, TRACED_PLAIN, 2, 0x00523822u, midi::CORE_BRANCH_INDEX, 0);
constexpr TracedEntry kLockChannel = traced_row(0x0042C477u, TRACED_RESULT, 1, 0x00523978u, midi::CORE_LOCK_CHANNEL, snd::TRACE_RESULT_A);
constexpr TracedEntry kReleaseChannel = traced_row(0x0042C55Cu, TRACED_PLAIN, 2, 0x00523990u, midi::CORE_RELEASE_CHANNEL, 0);
constexpr TracedEntry kMapSequenceChannel = traced_row(0x0042C5D2u, TRACED_PLAIN, 3, 0x005239AEu, midi::CORE_MAP_SEQUENCE_CHANNEL, 0);
// The trace module's code range (locked by trace_clock_install).
constexpr uint32_t TRACE_CODE_START = 0x00427B46u, TRACE_CODE_END = 0x0042C9C5u;
// The rest of snd_install_driver_from_ini (begun in unit 32): its core returns
// to 004290A7h; the stages before the core are not run here.
constexpr TracedEntry kInstallDriverFromIni = {
    TRACED_RESULT, 0, TRACE_NAME_INSTALL_DRIVER_FROM_INI, snd::CORE_INSTALL_DRIVER_FROM_INI, snd::TRACE_RESULT_B,
    {0, 0, 0, 0x004290a7u, 0x004290afu, 0x004290b7u, 0x004290bfu, 0x004290c7u}};

}  // namespace

TRANSLATED_UNIT(chunk_4290a7, 0x004290A7u, 0x0042CB84u)
  // ---- snd_install_driver_from_ini, after its core (begun in unit 32) ----------
  case 0x004290a7:
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 4));
  case 0x004290af:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 5));
  case 0x004290b7:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 6));
  case 0x004290bf:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 7));
  case 0x004290c7:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriverFromIni, 8));
  // ---- snd_install_driver ----------------------------------------------------
  case 0x00429117:
    GOTO_ENTRY(traced_step(kInstallDriver, 0));
  case 0x0042911f:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 1));
  case 0x00429127:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 2));
  case 0x0042912f:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 3));
  case 0x00429137:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 4));
  case 0x0042913f:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 5));
  case 0x00429147:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 6));
  case 0x0042914f:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 7));
  case 0x00429157:  // made-up resume point
    GOTO_ENTRY(traced_step(kInstallDriver, 8));
  // ---- snd_allocate_sample ---------------------------------------------------
  case 0x00429271:
    GOTO_ENTRY(traced_step(kAllocateSample, 0));
  case 0x00429279:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 1));
  case 0x00429281:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 2));
  case 0x00429289:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 3));
  case 0x00429291:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 4));
  case 0x00429299:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 5));
  case 0x004292a1:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 6));
  case 0x004292a9:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 7));
  case 0x004292b1:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateSample, 8));
  // ---- snd_allocate_file_sample ----------------------------------------------
  case 0x00429356:
    GOTO_ENTRY(traced_step(kAllocateFileSample, 0));
  case 0x0042935e:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 1));
  case 0x00429366:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 2));
  case 0x0042936e:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 3));
  case 0x00429376:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 4));
  case 0x0042937e:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 5));
  case 0x00429386:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 6));
  case 0x0042938e:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 7));
  case 0x00429396:  // made-up resume point
    GOTO_ENTRY(traced_step(kAllocateFileSample, 8));
  // ---- snd_release_sample ----------------------------------------------------
  case 0x0042944f:
    GOTO_ENTRY(traced_step(kReleaseSample, 0));
  case 0x00429457:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseSample, 1));
  case 0x0042945f:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseSample, 2));
  case 0x00429467:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseSample, 3));
  case 0x0042946f:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseSample, 4));
  // ---- snd_init_sample -------------------------------------------------------
  case 0x004294bc:
    GOTO_ENTRY(traced_step(kInitSample, 0));
  case 0x004294c4:  // made-up resume point
    GOTO_ENTRY(traced_step(kInitSample, 1));
  case 0x004294cc:  // made-up resume point
    GOTO_ENTRY(traced_step(kInitSample, 2));
  case 0x004294d4:  // made-up resume point
    GOTO_ENTRY(traced_step(kInitSample, 3));
  case 0x004294dc:  // made-up resume point
    GOTO_ENTRY(traced_step(kInitSample, 4));
  // ---- snd_set_sample_address ------------------------------------------------
  case 0x0042962f:
    GOTO_ENTRY(traced_step(kSetSampleAddress, 0));
  case 0x00429637:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleAddress, 1));
  case 0x0042963f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleAddress, 2));
  case 0x00429647:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleAddress, 3));
  case 0x0042964f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleAddress, 4));
  // ---- snd_set_sample_type ---------------------------------------------------
  case 0x004296b1:
    GOTO_ENTRY(traced_step(kSetSampleType, 0));
  case 0x004296b9:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleType, 1));
  case 0x004296c1:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleType, 2));
  case 0x004296c9:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleType, 3));
  case 0x004296d1:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleType, 4));
  // ---- snd_start_sample ------------------------------------------------------
  case 0x00429733:
    GOTO_ENTRY(traced_step(kStartSample, 0));
  case 0x0042973b:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartSample, 1));
  case 0x00429743:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartSample, 2));
  case 0x0042974b:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartSample, 3));
  case 0x00429753:  // made-up resume point
    GOTO_ENTRY(traced_step(kStartSample, 4));
  // ---- snd_stop_sample -------------------------------------------------------
  case 0x004297a0:
    GOTO_ENTRY(traced_step(kStopSample, 0));
  case 0x004297a8:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSample, 1));
  case 0x004297b0:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSample, 2));
  case 0x004297b8:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSample, 3));
  case 0x004297c0:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSample, 4));
  // ---- snd_end_sample --------------------------------------------------------
  case 0x0042987a:
    GOTO_ENTRY(traced_step(kEndSample, 0));
  case 0x00429882:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSample, 1));
  case 0x0042988a:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSample, 2));
  case 0x00429892:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSample, 3));
  case 0x0042989a:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSample, 4));
  // ---- snd_set_sample_rate ---------------------------------------------------
  case 0x004298e7:
    GOTO_ENTRY(traced_step(kSetSampleRate, 0));
  case 0x004298ef:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleRate, 1));
  case 0x004298f7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleRate, 2));
  case 0x004298ff:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleRate, 3));
  case 0x00429907:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleRate, 4));
  // ---- snd_set_sample_volume -------------------------------------------------
  case 0x0042995d:
    GOTO_ENTRY(traced_step(kSetSampleVolume, 0));
  case 0x00429965:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleVolume, 1));
  case 0x0042996d:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleVolume, 2));
  case 0x00429975:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleVolume, 3));
  case 0x0042997d:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleVolume, 4));
  // ---- snd_set_sample_pan ----------------------------------------------------
  case 0x004299d3:
    GOTO_ENTRY(traced_step(kSetSamplePan, 0));
  case 0x004299db:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSamplePan, 1));
  case 0x004299e3:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSamplePan, 2));
  case 0x004299eb:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSamplePan, 3));
  case 0x004299f3:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSamplePan, 4));
  // ---- snd_set_sample_loop_count ---------------------------------------------
  case 0x00429a49:
    GOTO_ENTRY(traced_step(kSetSampleLoopCount, 0));
  case 0x00429a51:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleLoopCount, 1));
  case 0x00429a59:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleLoopCount, 2));
  case 0x00429a61:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleLoopCount, 3));
  case 0x00429a69:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleLoopCount, 4));
  // ---- snd_sample_status -----------------------------------------------------
  case 0x00429abf:
    GOTO_ENTRY(traced_step(kSampleStatus, 0));
  case 0x00429ac7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 1));
  case 0x00429acf:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 2));
  case 0x00429ad7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 3));
  case 0x00429adf:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 4));
  case 0x00429ae7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 5));
  case 0x00429aef:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 6));
  case 0x00429af7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 7));
  case 0x00429aff:  // made-up resume point
    GOTO_ENTRY(traced_step(kSampleStatus, 8));
  // ---- snd_set_sample_end_callback -------------------------------------------
  case 0x0042a5df:
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 0));
  case 0x0042a5e7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 1));
  case 0x0042a5ef:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 2));
  case 0x0042a5f7:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 3));
  case 0x0042a5ff:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 4));
  case 0x0042a607:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 5));
  case 0x0042a60f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 6));
  case 0x0042a617:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 7));
  case 0x0042a61f:  // made-up resume point
    GOTO_ENTRY(traced_step(kSetSampleEndCallback, 8));

  // ---- snd_stop_sequence ---------------------------------------------------------
  case 0x0042aef7:
    GOTO_ENTRY(traced_step(kStopSequence, 0));
  case 0x0042aeff:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSequence, 1));
  case 0x0042af07:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSequence, 2));
  case 0x0042af0f:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSequence, 3));
  case 0x0042af17:  // made-up resume point
    GOTO_ENTRY(traced_step(kStopSequence, 4));
  // ---- snd_end_sequence ----------------------------------------------------------
  case 0x0042afd1:
    GOTO_ENTRY(traced_step(kEndSequence, 0));
  case 0x0042afd9:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSequence, 1));
  case 0x0042afe1:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSequence, 2));
  case 0x0042afe9:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSequence, 3));
  case 0x0042aff1:  // made-up resume point
    GOTO_ENTRY(traced_step(kEndSequence, 4));
  // ---- snd_branch_index ----------------------------------------------------------
  case 0x0042bd7b:
    GOTO_ENTRY(traced_step(kBranchIndex, 0));
  case 0x0042bd83:  // made-up resume point
    GOTO_ENTRY(traced_step(kBranchIndex, 1));
  case 0x0042bd8b:  // made-up resume point
    GOTO_ENTRY(traced_step(kBranchIndex, 2));
  case 0x0042bd93:  // made-up resume point
    GOTO_ENTRY(traced_step(kBranchIndex, 3));
  case 0x0042bd9b:  // made-up resume point
    GOTO_ENTRY(traced_step(kBranchIndex, 4));
  // ---- snd_lock_channel ----------------------------------------------------------
  case 0x0042c477:
    GOTO_ENTRY(traced_step(kLockChannel, 0));
  case 0x0042c47f:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 1));
  case 0x0042c487:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 2));
  case 0x0042c48f:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 3));
  case 0x0042c497:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 4));
  case 0x0042c49f:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 5));
  case 0x0042c4a7:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 6));
  case 0x0042c4af:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 7));
  case 0x0042c4b7:  // made-up resume point
    GOTO_ENTRY(traced_step(kLockChannel, 8));
  // ---- snd_release_channel -------------------------------------------------------
  case 0x0042c55c:
    GOTO_ENTRY(traced_step(kReleaseChannel, 0));
  case 0x0042c564:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseChannel, 1));
  case 0x0042c56c:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseChannel, 2));
  case 0x0042c574:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseChannel, 3));
  case 0x0042c57c:  // made-up resume point
    GOTO_ENTRY(traced_step(kReleaseChannel, 4));
  // ---- snd_map_sequence_channel --------------------------------------------------
  case 0x0042c5d2:
    GOTO_ENTRY(traced_step(kMapSequenceChannel, 0));
  case 0x0042c5da:  // made-up resume point
    GOTO_ENTRY(traced_step(kMapSequenceChannel, 1));
  case 0x0042c5e2:  // made-up resume point
    GOTO_ENTRY(traced_step(kMapSequenceChannel, 2));
  case 0x0042c5ea:  // made-up resume point
    GOTO_ENTRY(traced_step(kMapSequenceChannel, 3));
  case 0x0042c5f2:  // made-up resume point
    GOTO_ENTRY(traced_step(kMapSequenceChannel, 4));
  // ---- trace_clock_uninstall: keeps EBX, ECX and EDX ---------------------------
  case 0x0042c9c5:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    if (ds_read32(TRACE_CLOCK_INSTALLED) == 0) GOTO_ENTRY(0x0042c9e8u);
    guest_push32(TRACE_CODE_END);
    guest_push32(TRACE_CODE_START);
    CALL_OUT(snd::UNLOCK_LINEAR_RANGE, 0x0042c9e0u);
  case 0x0042c9e0:  // made-up resume point: unlocked
    reg[ESP] += 8;
    ds_write32(TRACE_CLOCK_INSTALLED, 0);
    [[fallthrough]];
  case 0x0042c9e8:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

    // ---- rtl_interrupt_call: EAX vector, EDX input, EBX output record -----------
    case 0x0042c9ef: {
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      reg[ESP] -= 12;  // SegmentRegs on the stack
      reg[ESI] = reg[EAX];
      reg[EAX] = reg[ESP];
      reg[ECX] = reg[EAX];
      CALL_OUT(RTL_READ_SEGMENTS, 0x0042c9ffu);
    }
    case 0x0042c9ff:  // made-up resume point: after rtl_read_segments
      reg[EAX] = reg[ESI];
      CALL_ENTRY(0x0042ca28u, 0x0042ca06u);
    case 0x0042ca06:  // made-up resume point: after rtl_interrupt_call_segs
      reg[ESP] += 12;
      reg[ESI] = guest_pop32();
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_memset: EAX destination, DL fill byte, EBX count -------------------
    case 0x0042ca10: {
      guest_push32(reg[EAX]);
      guest_push32(reg[ECX]);
      for (int k = 0; k < 2; ++k) {  // MOV DH,DL; SHL EDX,8; MOV DL,DH
        set_high8(EDX, reg[EDX]);
        reg[EDX] = guest_shl(reg[EDX], 8, 4);
        set_low8(EDX, reg[EDX] >> 8);
      }
      reg[ECX] = reg[EBX];
      CALL_OUT(RTL_FILL_BYTES, 0x0042ca22u);
    }
    case 0x0042ca22:  // made-up resume point: after rtl_fill_bytes
      reg[ECX] = guest_pop32();
      reg[EAX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_interrupt_call_segs: as above, ECX SegmentRegs ---------------------
    case 0x0042ca28: {
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      const uint32_t output = reg[EBX];
      reg[ESI] = reg[EAX];
      reg[EDI] = reg[EDX];
      reg[EBX] = reg[ECX];
      reg[EDX] = output;
      reg[EBP] = output;
      CALL_OUT(RTL_INTERRUPT_DISPATCH, 0x0042ca3au);
    }
    case 0x0042ca3a:  // made-up resume point: after rtl_interrupt_dispatch
      reg[EAX] = ds_read32(reg[EBP]);
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_close: EAX handle ------------------------------------------------
    case 0x0042ca42:
      guest_push32(reg[EBX]);
      set_low16(EBX, reg[EAX]);
      set_high8(EAX, 0x3E);
      guest_interrupt(0x21, 0x0042ca4au);
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca51u);
    case 0x0042ca51:  // made-up resume point: after rtl_dos_result
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_open: EAX path, DL access, EBX handle dword ----------------------
    case 0x0042ca61: {
      const uint32_t path = reg[EAX];
      reg[EAX] = reg[EDX];
      reg[EDX] = path;
      set_high8(EAX, 0x3D);
      guest_interrupt(0x21, 0x0042ca64u);
      if (!unit_lazy_cf()) ds_write32(reg[EBX], reg[EAX]);
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca6fu);
    }
    case 0x0042ca6f:  // made-up resume point: after rtl_dos_result
      GUEST_RET(0);

    // ---- rtl_dos_read / rtl_dos_write: EAX handle, ECX:EBX buffer, EDX count,
    //      stack argument: address of the count-done dword ------------------------
    case 0x0042ca70:
      guest_push32(0x3F00);
      [[fallthrough]];
    case 0x0042ca75: {  // shared body
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      load_segment(SEG_DS, static_cast<uint16_t>(reg[ECX]));
      const uint32_t handle = reg[EAX];
      reg[ECX] = reg[EDX];
      reg[EDX] = reg[EBX];
      reg[EBX] = handle;
      reg[EAX] = stack_read32(4);
      guest_interrupt(0x21, 0x0042ca84u);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      if (!unit_lazy_cf()) {
        const uint32_t done = stack_read32(12);
        ds_write32(done, reg[EAX]);
      }
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca93u);
    }
    case 0x0042ca93:  // made-up resume point: after rtl_dos_result
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      reg[ESP] += 4;  // the function word
      GUEST_RET(4);
    case 0x0042ca9a:
      guest_push32(0x4000);
      GOTO_ENTRY(0x0042ca75u);

    // ---- rtl_fprintf: stack stream, format, values --------------------------------
    case 0x0042caa1: {
      guest_push32(reg[EBX]);
      guest_push32(reg[EDX]);
      reg[ESP] -= 4;
      stack_write32(0, reg[ESP] + 24);  // the argument pointer: the first value
      reg[EBX] = reg[ESP];
      reg[EAX] = stack_read32(16);
      reg[EDX] = stack_read32(20);
      CALL_OUT(RTL_VFPRINTF, 0x0042cab8u);
    }
    case 0x0042cab8:  // made-up resume point: after rtl_vfprintf
      reg[ESP] += 4;
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- exit routines -----------------------------------------------------------
    case 0x0042cac2:  // the empty exit hook
      GUEST_RET(0);
    // rtl_exit: EAX status; hooks 0 and 1, then rtl_exit_quick.
    case 0x0042cac3:
      guest_push32(reg[EDX]);
      reg[EDX] = reg[EAX];
      CALL_ENTRY(ds_read32(EXIT_HOOK_0), 0x0042cacbu);
    case 0x0042cacb:  // made-up resume point: after exit hook 0
      reg[EAX] = reg[EDX];
      CALL_ENTRY(ds_read32(EXIT_HOOK_1), 0x0042cad3u);
    case 0x0042cad3:  // made-up resume point: after exit hook 1
      reg[EAX] = reg[EDX];
      CALL_ENTRY(0x0042cadbu, 0x0042cad9u);
    case 0x0042cad9:  // made-up resume point: rtl_exit_quick does not return
      GUEST_RET(0);
    // rtl_exit_quick: EAX status; hooks 1 and 2, then rtl_terminate.
    case 0x0042cadb:
      guest_push32(reg[EDX]);
      reg[EDX] = reg[EAX];
      CALL_ENTRY(ds_read32(EXIT_HOOK_1), 0x0042cae3u);
    case 0x0042cae3:  // made-up resume point: after exit hook 1
      reg[EAX] = reg[EDX];
      CALL_ENTRY(ds_read32(EXIT_HOOK_2), 0x0042caebu);
    case 0x0042caeb:  // made-up resume point: after exit hook 2
      reg[EAX] = reg[EDX];
      return RTL_TERMINATE;

    // ---- rtl_dos_creat: EAX path, EDX attributes, EBX handle dword ---------------
    case 0x0042caf2: {
      guest_push32(reg[ECX]);
      reg[ECX] = reg[EDX];
      reg[EDX] = reg[EAX];
      set_high8(EAX, 0x3C);
      guest_interrupt(0x21, 0x0042cafbu);
      if (!unit_lazy_cf()) ds_write32(reg[EBX], reg[EAX]);
      CALL_OUT(RTL_DOS_RESULT, 0x0042cb08u);
    }
    case 0x0042cb08:  // made-up resume point: after rtl_dos_result
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_getdrive: EAX address of the drive dword ------------------------
    case 0x0042cb1a: {
      guest_push32(reg[EBX]);
      reg[EBX] = reg[EAX];
      reg[EAX] = 0x1900;
      guest_interrupt(0x21, 0x0042cb24u);
      set_low16(EAX, guest_inc(reg[EAX], 2));
      reg[EAX] &= 0xFFFF00FFu;
      ds_write32(reg[EBX], reg[EAX]);
      reg[EAX] = guest_logic(0, 4);  // XOR EAX,EAX
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_dos_setdrive: EAX drive (1 = A:), EDX address of the count dword ----
    case 0x0042cb2e: {
      guest_push32(reg[EBX]);
      reg[EBX] = reg[EDX];
      reg[EDX] = guest_dec(reg[EAX], 4);
      reg[EAX] = 0x0E00;
      guest_interrupt(0x21, 0x0042cb3au);
      reg[EAX] &= 0xFFFF00FFu;
      ds_write32(reg[EBX], reg[EAX]);
      reg[EAX] = guest_logic(0, 4);
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_dos_getdiskfree: EAX drive, EDX address of the 8-byte record --------
    case 0x0042cb42: {
      guest_push32(reg[EDI]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EBX]);
      reg[EDI] = reg[EDX];
      reg[EDX] = reg[EAX];
      set_high8(EAX, 0x36);
      guest_interrupt(0x21, 0x0042cb4bu);
      if (guest_sub(reg[EAX], 0xFFFF, 2) == 0) CALL_OUT(RTL_FAIL_INVALID_ARGUMENT, 0x0042cb69u);
      ds_write16(reg[EDI] + 0, static_cast<uint16_t>(reg[EDX]));
      ds_write16(reg[EDI] + 2, static_cast<uint16_t>(reg[EBX]));
      ds_write16(reg[EDI] + 4, static_cast<uint16_t>(reg[EAX]));
      ds_write16(reg[EDI] + 6, static_cast<uint16_t>(reg[ECX]));
      reg[EAX] = guest_logic(0, 4);
      [[fallthrough]];
    }
    case 0x0042cb69:  // made-up resume point: common end (also after the failure call)
      reg[EBX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EDI] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_findfirst: EAX pattern, EDX attributes, EBX find record ---------
    case 0x0042cb70: {
      guest_push32(reg[ECX]);
      guest_push32(reg[EAX]);
      guest_push32(reg[EDX]);
      reg[EDX] = reg[EBX];
      set_high8(EAX, 0x1A);
      guest_interrupt(0x21, 0x0042cb77u);
      reg[ECX] = guest_pop32();
      reg[EDX] = guest_pop32();
      set_high8(EAX, 0x4E);
      guest_interrupt(0x21, 0x0042cb7du);
      CALL_OUT(RTL_DOS_RESULT, 0x0042cb84u);  // continues at the start of unit 34
    }
TRANSLATED_UNIT_END
