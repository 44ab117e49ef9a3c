// Guest addresses of the sound library shared by units 32 to 40: its timer
// slots and service variables, the trace variables and texts, the public
// entries and the cores they call, and the routines of other units the
// library uses. Only add to this header.
#pragma once
#include "translated/guest_data.h"

#include <cstdint>

namespace snd {

// ---- Timer service ---------------------------------------------------------------
// Six arrays of 16 dwords, indexed by the handle (slot number times 4).
constexpr uint32_t TIMER_CALLBACK = 0x005446D0u;
// Each timer array takes 16 * 4 = 40h bytes and begins where the one before it ends, so no array
// can grow in place. A handle is already a byte offset: handle 60 has its status at 00544710h +
// 3Ch = 0054474Ch.
constexpr uint32_t TIMER_STATUS = 0x00544710u;  // 0 free, 1 allocated, 2 running
constexpr uint32_t TIMER_ELAPSED = 0x00544750u;
constexpr uint32_t TIMER_PERIOD = 0x00544790u;
constexpr uint32_t TIMER_PENDING = 0x005447D0u;
constexpr uint32_t TIMER_USER = 0x00544810u;
// 15 * 4 = 60 is the highest handle that stays inside the arrays; 64 would already address slot 0
// of the next array.
constexpr uint32_t TIMER_SERVICE_HANDLE = 60;  // slot 15: the previous vector 8 handler
// In microseconds this is the PC timer's interval at its full divisor: 65536 / 1193182 Hz is about
// 54925 us.
constexpr uint32_t TIMER_SERVICE_PERIOD = 54925;

constexpr uint32_t TIMER_OLD_HANDLER_OFFSET = 0x00544850u;
// Read and write this as a word: the saved real-mode vector starts two bytes later, so a dword
// access would reach into it.
constexpr uint32_t TIMER_OLD_HANDLER_SELECTOR = 0x00544854u;  // word
constexpr uint32_t TIMER_OLD_REAL_VECTOR = 0x00544856u;
constexpr uint32_t PIT_DIVISOR = 0x0054485Au;
constexpr uint32_t TIMER_TICK_US = 0x0054485Eu;
constexpr uint32_t TIMER_INTERRUPT_DEPTH = 0x00544862u;
constexpr uint32_t TIMER_LOCK_COUNT = 0x00544866u;
constexpr uint32_t TIMER_DATA_SELECTOR = 0x0054486Au;  // word
// Shares its address with TIMER_STACK_TOP. A push lowers ESP before it stores, so the first dword
// lands at 00545274h and leaves this word intact.
constexpr uint32_t TIMER_SAVED_SS = 0x00545278u;       // word
constexpr uint32_t TIMER_SAVED_ESP = 0x0054527Cu;
constexpr uint32_t TIMER_STACK_TOP = 0x00545278u;
constexpr uint32_t TIMER_LOCKED_DATA_START = 0x005446D0u;
// The dword at TIMER_SAVED_ESP ends exactly here and SOUND_SERVICE_BUSY starts here, so the range
// is 00545280h - 005446D0h = BB0h bytes with the end excluded.
constexpr uint32_t TIMER_LOCKED_DATA_END = 0x00545280u;

// Interrupt-request hook state.
constexpr uint32_t IRQ_HOOK_NUMBER = 0x0054486Cu;
constexpr uint32_t IRQ_HOOK_OLD_SELECTOR = 0x00544870u;
constexpr uint32_t IRQ_HOOK_OLD_OFFSET = 0x00544874u;

// ---- Library state -----------------------------------------------------------------
constexpr uint32_t SOUND_PREFERENCE_COUNT = 18;
constexpr uint32_t SOUND_DRIVER_SLOTS = 0x0055A8A8u;  // 16 dwords
constexpr uint32_t SOUND_SERVICE_BUSY = 0x00545280u;
constexpr uint32_t SOUND_SERVICE_FLAGS = 0x0055AA48u;
constexpr uint32_t SOUND_MODULE_LOCKED = 0x00545284u;

// ---- Trace ---------------------------------------------------------------------------

// Texts of the guest's data object.
constexpr uint32_t TRACE_HEADER_ARGUMENT = 0x00522C78u;
constexpr uint32_t TRACE_HEADER_FORMAT = 0x00522C7Du;
// Takes one value, the text at TRACE_START_TEXT.
constexpr uint32_t TRACE_DATE_FORMAT = 0x00522CC4u;
// Passed to rtl_fprintf as the format itself, with no values behind it, so the text must hold no
// conversion that expects one.
constexpr uint32_t TRACE_HEADER_LINE = 0x00522CD4u;
constexpr uint32_t TRACE_START_LINE = 0x00522D26u;
// A result format gets exactly one value, the core's EAX, which traced_step keeps in EDI while the
// prefix texts are written.
constexpr uint32_t TRACE_RESULT_A = 0x00522D60u;
constexpr uint32_t TRACE_RESULT_B = 0x00522D86u;
constexpr uint32_t TRACE_RESULT_C = 0x00522E8Bu;
// Indexed by the line number k in result_line; k = 6 selects the row's own result format, so the
// size must stay six. Format 0 gets the address record + 128, format 1 the record's address, and
// formats 2 to 5 sign-extended words from record + 256 on: k = 4 reads record + 260.
constexpr uint32_t TRACE_INI_FIELD_FORMATS[6] = {0x00522E3Du, 0x00522E4Au, 0x00522E57u,
                                                 0x00522E64u, 0x00522E71u, 0x00522E7Eu};

// ---- Routines ------------------------------------------------------------------------
// Trace module (unit 31).
constexpr uint32_t TRACE_OPEN = 0x00427D00u;
// A zero EAX on return makes traced_step skip the call line and go straight to the core.
constexpr uint32_t TRACE_LINE_PREFIX = 0x00427C5Au;
// Never called directly by the trace start-up, which hands it to CORE_REGISTER_TIMER as the
// callback once the clock variables are zero.
constexpr uint32_t TRACE_CLOCK_TICK = 0x00427BEEu;
// Unit 32.
constexpr uint32_t TRACE_OPEN_TAIL = 0x00427DB0u;
// Expects one local dword, then EBP, EDI and ESI on the stack; a path that jumps here must first
// have removed its call arguments.
constexpr uint32_t TRACE_OPEN_END = 0x00427E75u;
constexpr uint32_t PUBLIC_SHUTDOWN = 0x00427E7Cu;
constexpr uint32_t PUBLIC_SET_PREFERENCE = 0x00427F0Fu;
// Returns the target's address without pushing anything, so the target returns straight to the
// guest caller and sees its stack unchanged.
constexpr uint32_t PUBLIC_TIMER_LOCK = 0x00428009u;
constexpr uint32_t PUBLIC_TIMER_UNLOCK = 0x0042800Eu;
constexpr uint32_t PUBLIC_GET_REAL_MODE_VECTOR = 0x00428013u;
constexpr uint32_t PUBLIC_SET_REAL_MODE_VECTOR = 0x004280FEu;
constexpr uint32_t PUBLIC_RESTORE_IRQ_VECTOR = 0x00428201u;
constexpr uint32_t PUBLIC_DISABLE_INTERRUPTS = 0x00428275u;
// Not a plain jump: the argument is pushed again, so the entry needs a resume point to drop the
// copy before it returns.
constexpr uint32_t PUBLIC_RESTORE_INTERRUPTS = 0x0042827Au;
constexpr uint32_t PUBLIC_CALL_DRIVER = 0x00428288u;
constexpr uint32_t PUBLIC_WAIT_RETRACES = 0x0042839Eu;
constexpr uint32_t PUBLIC_IN_TIMER_INTERRUPT = 0x0042840Bu;
constexpr uint32_t PUBLIC_READ_INI = 0x00428410u;
constexpr uint32_t PUBLIC_REGISTER_TIMER = 0x00428769u;
constexpr uint32_t PUBLIC_SET_TIMER_USER = 0x00428854u;
constexpr uint32_t PUBLIC_SET_TIMER_PERIOD = 0x00428947u;
constexpr uint32_t PUBLIC_SET_TIMER_FREQUENCY = 0x004289BDu;
constexpr uint32_t PUBLIC_START_TIMER = 0x00428B87u;
constexpr uint32_t PUBLIC_RELEASE_TIMER = 0x00428D25u;
constexpr uint32_t PUBLIC_RELEASE_ALL_TIMERS = 0x00428D92u;
constexpr uint32_t PUBLIC_UNLOAD_DRIVER = 0x00428FCCu;
// Unit 34.
constexpr uint32_t SND_TIMER_LOCK = 0x0042D704u;
constexpr uint32_t SND_TIMER_UNLOCK = 0x0042D711u;
constexpr uint32_t SND_TIMER_INTERRUPT = 0x0042D71Eu;
constexpr uint32_t SND_SET_PIT_DIVISOR = 0x0042D844u;
constexpr uint32_t SND_SET_TICK_PERIOD = 0x0042D874u;
constexpr uint32_t SND_UPDATE_TIMER_RATE = 0x0042D8A7u;
constexpr uint32_t SND_TIMER_SERVICE_STARTUP = 0x0042D90Cu;
constexpr uint32_t SND_TIMER_SERVICE_SHUTDOWN = 0x0042D9FAu;
// The traced cores take their arguments on the stack, the first at the lowest address, and leave
// them there: traced_step adds 4 * argc to ESP afterwards.
constexpr uint32_t CORE_GET_REAL_MODE_VECTOR = 0x0042DA35u;
constexpr uint32_t CORE_SET_REAL_MODE_VECTOR = 0x0042DA61u;
constexpr uint32_t CORE_RESTORE_IRQ_VECTOR = 0x0042DCF3u;
// Unit 35.
constexpr uint32_t SND_DISABLE_INTERRUPTS = 0x0042DD38u;
constexpr uint32_t SND_RESTORE_INTERRUPTS = 0x0042DD3Cu;
constexpr uint32_t CORE_CALL_DRIVER = 0x0042DDA3u;
constexpr uint32_t CORE_WAIT_RETRACES = 0x0042DE7Du;
// Nonzero EAX suppresses trace output. traced_step asks before the call line and again after the
// core, and the core runs either way.
constexpr uint32_t SND_IN_TIMER_INTERRUPT = 0x0042DEBAu;
constexpr uint32_t CORE_REGISTER_TIMER = 0x0042DEC6u;
constexpr uint32_t CORE_SET_TIMER_USER = 0x0042DF0Du;
constexpr uint32_t CORE_RELEASE_TIMER = 0x0042DF35u;
constexpr uint32_t CORE_RELEASE_ALL_TIMERS = 0x0042DF5Cu;
constexpr uint32_t CORE_START_TIMER = 0x0042DF80u;
constexpr uint32_t CORE_SET_TIMER_PERIOD = 0x0042E028u;
// The handle is the first argument and the frequency the second, so the frequency is pushed first;
// the trace clock passes 100 for its hundredths.
constexpr uint32_t CORE_SET_TIMER_FREQUENCY = 0x0042E058u;
constexpr uint32_t SND_LOCK_TIMER_SERVICE = 0x0042E0D6u;
constexpr uint32_t SND_LOCK_MODULE = 0x0042E15Cu;
constexpr uint32_t CORE_READ_INI = 0x0042E2D5u;
constexpr uint32_t CORE_SET_PREFERENCE = 0x0042E59Du;
constexpr uint32_t SND_STARTUP = 0x0042E8FAu;
constexpr uint32_t CORE_SHUTDOWN = 0x0042EA00u;
constexpr uint32_t SND_UNLOCK_MODULE = 0x0042EA2Du;

// Run-time library and system layer.
constexpr uint32_t RTL_FPRINTF = 0x0042CAA1u;  // stack: stream, format, values
// The stream goes in a register, so unlike after RTL_FPRINTF there is nothing to take off the
// stack.
constexpr uint32_t RTL_FCLOSE = 0x0042EF71u;   // EAX = stream
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t UNLOCK_LINEAR_RANGE = 0x00403AFCu;
constexpr uint32_t LOCK_REGION = 0x00403B21u;
constexpr uint32_t UNLOCK_REGION = 0x00403B38u;

// Public entries and cores of driver loading and sample handles.
constexpr uint32_t PUBLIC_GET_ENVIRONMENT_IO_PARAMS = 0x00428DF4u;
constexpr uint32_t PUBLIC_LOAD_DRIVER = 0x00428ED9u;
// Entered in unit 32, but its core returns to 004290A7h, the excluded end of that unit, so stages
// 0 to 3 alone run there.
constexpr uint32_t PUBLIC_INSTALL_DRIVER_FROM_INI = 0x00429039u;
constexpr uint32_t PUBLIC_INSTALL_DRIVER = 0x00429117u;
constexpr uint32_t PUBLIC_ALLOCATE_SAMPLE = 0x00429271u;
constexpr uint32_t PUBLIC_INIT_SAMPLE = 0x004294BCu;
constexpr uint32_t PUBLIC_SAMPLE_STATUS = 0x00429ABFu;
constexpr uint32_t RTL_GETENV = 0x0042E0FBu;
constexpr uint32_t SND_SERVE_DRIVER = 0x0042E1E5u;
constexpr uint32_t SND_PARSE_NUMBER = 0x0042E234u;
constexpr uint32_t CORE_LOAD_DRIVER = 0x0042E5B6u;
constexpr uint32_t CORE_UNLOAD_DRIVER = 0x0042E7E6u;
constexpr uint32_t CORE_GET_ENVIRONMENT_IO_PARAMS = 0x0042E889u;
constexpr uint32_t CORE_INSTALL_DRIVER = 0x004302B0u;
constexpr uint32_t CORE_INSTALL_DRIVER_FROM_INI = 0x00430370u;
constexpr uint32_t CORE_ALLOCATE_SAMPLE = 0x00430410u;
constexpr uint32_t CORE_RELEASE_SAMPLE = 0x00430480u;
constexpr uint32_t CORE_INIT_SAMPLE = 0x00430490u;
constexpr uint32_t CORE_SAMPLE_STATUS = 0x00430540u;
constexpr uint32_t CORE_SET_SAMPLE_ADDRESS = 0x00430550u;
constexpr uint32_t CORE_SET_SAMPLE_TYPE = 0x00430580u;
constexpr uint32_t CORE_SET_SAMPLE_RATE = 0x004305C0u;
constexpr uint32_t CORE_SET_SAMPLE_VOLUME = 0x004305E0u;
constexpr uint32_t CORE_SET_SAMPLE_PAN = 0x00430610u;
constexpr uint32_t CORE_SET_SAMPLE_LOOP_COUNT = 0x00430690u;
constexpr uint32_t CORE_START_SAMPLE = 0x004306A0u;
constexpr uint32_t CORE_STOP_SAMPLE = 0x00430720u;
constexpr uint32_t CORE_END_SAMPLE = 0x00430760u;
constexpr uint32_t CORE_SET_SAMPLE_END_CALLBACK = 0x004307F0u;
constexpr uint32_t CORE_ALLOCATE_FILE_SAMPLE = 0x00430EA3u;
constexpr uint32_t SND_BUILD_AMPLITUDE_TABLES = 0x0042F200u;

// Run-time library routines of the configuration reader and driver loading.
constexpr uint32_t RTL_STRNICMP = 0x00435EF2u;  // EAX, EDX texts, EBX length
constexpr uint32_t RTL_TOUPPER = 0x00435F45u;   // EAX character
constexpr uint32_t RTL_STRLEN = 0x00435F53u;
constexpr uint32_t RTL_STRNCPY = 0x00436022u;   // EAX destination, EDX source, EBX count
constexpr uint32_t RTL_MEMMOVE = 0x00435FD5u;   // EAX destination, EDX source, EBX count
constexpr uint32_t RTL_FGETS = 0x00435F6Cu;     // EAX buffer, EDX size, EBX stream
constexpr uint32_t RTL_FOPEN = 0x0042EC82u;     // EAX name, EDX mode text
constexpr uint32_t RTL_STRCPY = 0x0042EF52u;    // EAX destination, EDX source
constexpr uint32_t RTL_MEMSET = 0x0042CA10u;    // EAX destination, DL byte, EBX count
constexpr uint32_t ALLOC_LOCKED = 0x004039A0u;
constexpr uint32_t FREE_LOCKED = 0x004039C1u;
constexpr uint32_t ALLOC_DOS_MEMORY_LOCKED = 0x004039E2u;
constexpr uint32_t FREE_DOS_MEMORY = 0x00403A67u;
// Follows the dword at SOUND_SERVICE_FLAGS directly and ends before 0055AA64h.
constexpr uint32_t ENV_IO_PARAMS = 0x0055AA4Cu;  // 24 bytes

}  // namespace snd
