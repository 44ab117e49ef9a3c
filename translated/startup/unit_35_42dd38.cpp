// Unit 35: guest 0042DD38h-0042EC2Eh (start-up code, DOS layer and sound library).
//
// Holds the run-time library's parse of a stream's mode text and the start of
// the stream opening (continued in unit 36 at 0042EC2Eh).
// Does not hold yet: the sound library's interrupt switches, driver call and
// retrace wait cores, timer cores and lock, rtl_getenv, the module lock, the
// driver service, the configuration reader, the preference core, driver
// loading, the start-up and shut-down. Leaders that no caller outside this
// unit reaches carry made-up addresses inside their routine (marked at the
// label).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

constexpr uint32_t FMODE = 0x005446A5u;
constexpr uint32_t S_COUNT = 0x04, S_BUFFER = 0x08, S_FLAGS = 0x0C, S_HANDLE = 0x10, S_SIZE = 0x14;
constexpr uint32_t F_READ = 0x01, F_WRITE = 0x02, F_BINARY = 0x40, F_APPEND = 0x80;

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
