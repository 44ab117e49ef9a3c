// Unit 31: guest 00426806h-00427DB0h (sprite drawing and random numbers).
//
// The game's pseudo-random generator: two 16-bit words mixed with an add, a
// subtract with borrow and a rotate pair through the carry, so every carry
// below matters for the sequence. random_next keeps the caller's flags.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

constexpr uint32_t RANDOM_STATE_A = 0x00524BA0u;  // low word of the state dword
constexpr uint32_t RANDOM_STATE_B = 0x00524BA2u;  // high word
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u;

}  // namespace

TRANSLATED_UNIT(chunk_426806, 0x00426806u, 0x00427DB0u)
  // ---- random_next: advance the state, EAX = the new state dword -------------
  case 0x004272ef:
    guest_push32(unit_materialize_eflags());                    // pushfd
    set_low16(EAX, ds_read16(RANDOM_STATE_A));                                // mov ax,[a]
    set_low16(EAX, guest_logic(reg[EAX] ^ ds_read16(RANDOM_STATE_B), 2));     // xor ax,[b]
    set_low16(EAX, guest_add(reg[EAX], 7, 2));                           // add ax,7
    ds_write16(RANDOM_STATE_A, static_cast<uint16_t>(reg[EAX]));   // mov [a],ax
    set_low16(EAX, ds_read16(RANDOM_STATE_B));                                // mov ax,[b]
    complement_carry();                                          // cmc
    set_low16(EAX, guest_sbb(reg[EAX], 0x5347u, 2));                     // sbb ax,5347h
    complement_carry();                                          // cmc
    guest_push32(unit_materialize_eflags());                    // pushfd
    set_low16(EAX, guest_logic(reg[EAX] ^ 0x7C9Fu, 2));                  // xor ax,7C9Fh
    set_eflags(guest_pop32());                                   // popfd
    ds_write16(RANDOM_STATE_A, static_cast<uint16_t>(guest_rcl(ds_read16(RANDOM_STATE_A), 1, 2)));  // rcl word [a],1
    set_low16(EAX, guest_rcr(reg[EAX], 1, 2));                           // rcr ax,1
    ds_write16(RANDOM_STATE_B, static_cast<uint16_t>(reg[EAX]));   // mov [b],ax
    set_low16(EAX, ds_read16(RANDOM_STATE_A));                                // mov ax,[a]
    reg[EAX] = ds_read32(RANDOM_STATE_A);                             // mov eax,[a]
    set_eflags(guest_pop32());                                   // popfd
    GUEST_RET(0);

  // ---- random_range: EAX = 1 + high dword of R x N --------------------------
  case 0x00427336:
    guest_push32(reg[EBX]);
    reg[EBX] = reg[EAX];
    CALL_ENTRY(0x004272EFu, 0x0042733Eu);
  case 0x0042733e:
    guest_mul(reg[EBX], 4);           // CF = OF = high dword not 0
    reg[EAX] = reg[EDX];
    reg[EAX] = guest_inc(reg[EAX], 4);  // CF kept; OF, ZF, SF, PF from the increment
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- random_plus_minus: random_range(2N) - N --------------------------------
  case 0x00427345:
    guest_push32(reg[EBX]);
    reg[EBX] = reg[EAX];
    reg[EAX] = guest_shl(reg[EAX], 1, 4);
    CALL_ENTRY(0x00427336u, 0x0042734Fu);
  case 0x0042734f:
    reg[EAX] = guest_sub(reg[EAX], reg[EBX], 4);
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- random_chance: CF = 1 when r = high dword of R x 1000 is below EAX ------
  case 0x00427353:
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(ENGINE_TEMP_40));
    ds_write32(ENGINE_TEMP_40, reg[EAX]);
    CALL_ENTRY(0x004272EFu, 0x00427364u);
  case 0x00427364:
    reg[EBX] = 1000;
    guest_mul(reg[EBX], 4);
    reg[EAX] = reg[EDX];
    guest_sub(reg[EAX], ds_read32(ENGINE_TEMP_40), 4);
    ds_write32(ENGINE_TEMP_40, guest_pop32());
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
TRANSLATED_UNIT_END
