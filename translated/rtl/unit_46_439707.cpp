// Unit 46: guest 00439707h-0043A42Ah (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

namespace {
constexpr uint32_t FLAG_CF = 0x01;
constexpr uint32_t FLAG_ZF = 0x40;
constexpr uint32_t FLAG_SF = 0x80;
}  // namespace

TRANSLATED_UNIT(chunk_439707, 0x00439707u, 0x0043A42Au)
    // The two copies of the digit table "0123456789abcdefghijklmnopqrstuvwxyz"
    // decoded as instructions: the letters r-z are conditional jumps
    // (72h JB, 74h JE, 76h JBE, 78h JS, 7Ah JP) whose offsets are the next
    // letters. Nothing reaches them from the library's own code.
    case 0x0043a33a:
      if (materialize_eflags() & FLAG_CF) GOTO_ENTRY(0x0043a3afu);
      [[fallthrough]];
    case 0x0043a33c:
      if (materialize_eflags() & FLAG_ZF) GOTO_ENTRY(0x0043a3b3u);
      [[fallthrough]];
    case 0x0043a33e:
      if (materialize_eflags() & (FLAG_CF | FLAG_ZF)) GOTO_ENTRY(0x0043a3b7u);
      [[fallthrough]];
    case 0x0043a340:
      if (materialize_eflags() & FLAG_SF) GOTO_ENTRY(0x0043a3bbu);
      [[fallthrough]];
    case 0x0043a342:
      GOTO_ENTRY(0x0043a344u);  // JP with offset 0
    // Targets inside rtl_fixed_fatal_error's bytes.
    case 0x0043a3ab:
    case 0x0043a3af:
    case 0x0043a3b3:
    case 0x0043a3b7:
      guest_trap(eip, "undecodable");
    case 0x0043a3d6:
      if (materialize_eflags() & FLAG_CF) return 0x0043a44bu;
      [[fallthrough]];
    case 0x0043a3d8:
      if (materialize_eflags() & FLAG_ZF) return 0x0043a44fu;
      [[fallthrough]];
    case 0x0043a3da:
      if (materialize_eflags() & (FLAG_CF | FLAG_ZF)) return 0x0043a453u;
      [[fallthrough]];
    case 0x0043a3dc:
      if (materialize_eflags() & FLAG_SF) return 0x0043a457u;
      [[fallthrough]];
    case 0x0043a3de:
      GOTO_ENTRY(0x0043a3e0u);  // JP with offset 0
TRANSLATED_UNIT_END
