#include "tests/translated/test_unit.h"

#include "translated/contract.h"

// The guest code, as it would be translated:
//   00380000  xor eax, eax
//   00380002  test ecx, ecx
//   00380004  jz 00380018
//   00380006  mov edx, [esi]          ; loop head
//   00380008  call 00380030
//   0038000D  add esi, 4
//   00380010  call 00390000
//   00380015  dec ecx
//   00380016  jnz 00380006
//   00380018  ret
//   00380030  add eax, edx
//   00380032  ret
//   00380040  push dword [esp+4]
//   00380044  call 00406D71
//   00380049  add esp, 4
//   0038004C  ret 4
//   00380050  call 00390010
//   00380055  jmp 00380050
//   00380060  jmp 00380060
//   00380070  call 00390000
//   00380075  jmp dword [00010F00]
TRANSLATED_UNIT(test_unit_entry, 0x00380000u, 0x00380100u)
  case 0x00380000: {
    uint32_t* r = g_cpu.regs;
    r[EAX] = guest_logic(0, 4);
    guest_logic(r[ECX], 4);
    if (r[ECX] == 0) GOTO_ENTRY(0x00380018u);
    [[fallthrough]];
  }
  case 0x00380006:
    g_cpu.regs[EDX] = mem_read32(linear(SEG_DS, g_cpu.regs[ESI]));
    CALL_ENTRY(0x00380030u, 0x0038000Du);
  case 0x0038000D:
    g_cpu.regs[ESI] = guest_add(g_cpu.regs[ESI], 4, 4);
    CALL_OUT(0x00390000u, 0x00380015u);
  case 0x00380015:
    g_cpu.regs[ECX] = guest_dec(g_cpu.regs[ECX], 4);
    if (g_cpu.regs[ECX] != 0) GOTO_ENTRY(0x00380006u);
    [[fallthrough]];
  case 0x00380018:
    GUEST_RET(0);
  case 0x00380030:
    g_cpu.regs[EAX] = guest_add(g_cpu.regs[EAX], g_cpu.regs[EDX], 4);
    GUEST_RET(0);
  case 0x00380040:
    guest_push32(mem_read32(linear(SEG_SS, g_cpu.regs[ESP] + 4)));
    CALL_OUT(0x00406D71u, 0x00380049u);
  case 0x00380049:
    g_cpu.regs[ESP] = guest_add(g_cpu.regs[ESP], 4, 4);
    GUEST_RET(4);
  case 0x00380050:
    CALL_OUT(0x00390010u, 0x00380055u);
  case 0x00380055:
    GOTO_ENTRY(0x00380050u);
  case 0x00380060:
    GOTO_ENTRY(0x00380060u);
  case 0x00380070:
    CALL_OUT(0x00390000u, 0x00380075u);
  case 0x00380075:
    return mem_read32(linear(SEG_DS, 0x00010F00u));
TRANSLATED_UNIT_END
