// The game program that the installer writes as VX9.exe, carried whole as
// read-only data of the setup program. The build passes the built program's
// path as VX9_PROGRAM_FILE (a string literal).
//
// Two symbols mark its first byte and the byte after its last. C names carry
// the target's label prefix (none on ELF and on 64-bit Windows, '_' on
// 32-bit Windows), which the compiler gives as __USER_LABEL_PREFIX__.

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)
#define SYMBOL(name) JOIN(__USER_LABEL_PREFIX__, name)

#if defined(_WIN32)
  .section .rdata, "dr"
#else
  .section .rodata
#endif
  .balign 16
  .globl SYMBOL(vx9_game_program_start)
  .globl SYMBOL(vx9_game_program_end)
SYMBOL(vx9_game_program_start):
  .incbin VX9_PROGRAM_FILE
SYMBOL(vx9_game_program_end):
  .byte 0

#if defined(__ELF__)
  // No executable stack is asked for by this object.
  .section .note.GNU-stack, "", %progbits
#endif
