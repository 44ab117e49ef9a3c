// Unit 21: guest 0041CAD9h-0041DF9Dh (engine core).
//
// Built so far: the cooperative process scheduler with the frame step
// (0041D4A8h-0041D704h) and the palette module (0041D704h-0041D984h): 24
// palette slots placed in the 256 DAC registers, a ring of queued colour
// ranges and the colour upload during vertical retrace. The finishing-move,
// fighter-action and reaction routines of the unit are not built yet; their
// addresses are the no-translation fault.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Scheduler variables --------------------------------------------------
// ProcessRecord (172 bytes): +00 next, +04 id, +06 signed wait counter,
// +08 saved EBP, +0C/+10/+14 saved engine registers, +18 saved EDI,
// +1C resume address, +54 flags; the data stack grows down from +ACh.
constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;  // also the pseudo-record
constexpr uint32_t PROCESS_FREE_LIST = 0x00556410u;
constexpr uint32_t FRAME_STAT_LAST = 0x00556414u;
constexpr uint32_t FRAME_STAT_AVERAGE = 0x00556418u;
constexpr uint32_t PROCESS_POOL = 0x0055641Cu;
constexpr uint32_t PROCESS_RECORD_SIZE = 172;
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;

// Engine registers, saved per process.
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;

constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t ANIMATED_OBJECTS = 0x00524CA8u;

// ---- Palette variables -----------------------------------------------------
// PaletteSlot (8 bytes): +0 Palette address, +4 reference count, +6 first
// DAC register. PaletteQueue entry (8 bytes): +0 first colour word, +4 first
// register, +6 number of colours.
constexpr uint32_t PALETTE_SLOTS = 0x005443A8u;
constexpr uint32_t SLOT_COUNT_FIELD = 0x005443ACu;
constexpr uint32_t SLOT_FIRST_FIELD = 0x005443AEu;
constexpr uint32_t PALETTE_QUEUE = 0x0055A750u;
constexpr uint32_t PALETTE_QUEUE_END = 0x0055A850u;
constexpr uint32_t PALETTE_QUEUE_READ = 0x0055A850u;
constexpr uint32_t PALETTE_QUEUE_WRITE = 0x0055A854u;
constexpr uint32_t PALETTE_PENDING = 0x0055A858u;
constexpr uint32_t BACKDROP_COLOUR = 0x00544468u;

// VGA ports.
constexpr uint32_t VGA_INPUT_STATUS = 0x03DAu;
constexpr uint32_t DAC_WRITE_INDEX = 0x03C8u;
constexpr uint32_t DAC_DATA = 0x03C9u;

// ---- Routines of other units --------------------------------------------------
constexpr uint32_t PRESENT_BACK_BUFFER = 0x004067D0u;
constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t DISPLAY_LISTS_SORT = 0x00411111u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t WAIT_TICK = 0x0041688Fu;

// 15-bit colour to the three 6-bit DAC components: 5-bit c becomes 2c + 1.
inline uint32_t dac_red(uint32_t colour) { return ((colour >> 9) & 0x3Fu) | 1u; }
inline uint32_t dac_green(uint32_t colour) { return ((colour >> 4) & 0x3Fu) | 1u; }
inline uint32_t dac_blue(uint32_t colour) { return ((colour << 1) & 0x3Fu) | 1u; }

inline void dac_out(uint32_t value) {
  set_low8(EAX, value);
  port_out(reg[EDX] & 0xFFFFu, value & 0xFFu, 1);
}

// The engine registers saved into a record (through EDX, which ends holding
// script_reg) and restored from it.
inline void save_process_state(uint32_t record) {
  reg[EDX] = ds_read32(AUX_REG_5C);
  ds_write32(record + 0x0C, reg[EDX]);
  reg[EDX] = ds_read32(AUX_REG_58);
  ds_write32(record + 0x10, reg[EDX]);
  reg[EDX] = ds_read32(SCRIPT_REG);
  ds_write32(record + 0x14, reg[EDX]);
  ds_write32(record + 0x18, reg[EDI]);
}

}  // namespace

TRANSLATED_UNIT(chunk_41cad9, 0x0041CAD9u, 0x0041DF9Du)

  // ==== frame_step: sort, images, world, colours, present, tick, pass ====
  case 0x0041d4a8:
    ds_write32(FRAME_TOGGLE, guest_logic(ds_read32(FRAME_TOGGLE) ^ 1u, 4));
    CALL_OUT(DISPLAY_LISTS_SORT, 0x0041D4B4u);
  case 0x0041d4b4:
    guest_sub(ds_read8(GAME_RUNNING), 0, 1);
    if (ds_read8(GAME_RUNNING) == 0) GOTO_ENTRY(0x0041D542u);
    [[fallthrough]];
  case 0x0041d4c1:
    reg[EDI] = ds_read32(ANIMATED_OBJECTS);
    guest_logic(reg[EDI], 4);
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041D4D9u);
    [[fallthrough]];
  case 0x0041d4cb:
    reg[ESI] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x0041D4D2u);
  case 0x0041d4d2:
    reg[EDI] = ds_read32(reg[ESI] + 0x3C);
    guest_logic(reg[EDI], 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x0041D4CBu);
    [[fallthrough]];
  case 0x0041d4d9:
    ds_write32(FRAME_TOGGLE, 1);
    CALL_OUT(FRAME_UPDATE_WORLD, 0x0041D4EFu);
  case 0x0041d4ef:
    CALL_ENTRY(0x0041D73Du, 0x0041D4F4u);  // vblank_colour_service
  case 0x0041d4f4:
    CALL_OUT(PRESENT_BACK_BUFFER, 0x0041D4F9u);
  case 0x0041d4f9:
    GOTO_ENTRY(0x0041D54Cu);
  case 0x0041d542:  // the game is not running: colours and presentation only
    CALL_ENTRY(0x0041D73Du, 0x0041D547u);
  case 0x0041d547:
    CALL_OUT(PRESENT_BACK_BUFFER, 0x0041D54Cu);
  case 0x0041d54c:
    CALL_OUT(WAIT_TICK, 0x0041D551u);
  case 0x0041d551: {
    // Frame statistics from what present_back_buffer left in EAX; nothing
    // reads them.
    ds_write32(FRAME_STAT_LAST, reg[EAX]);
    reg[EAX] = guest_shl(reg[EAX], 1, 4);
    reg[EBX] = guest_add(ds_read32(FRAME_STAT_AVERAGE), reg[EAX], 4);
    reg[EBX] = guest_shr(reg[EBX], 1, 4);
    ds_write32(FRAME_STAT_AVERAGE, reg[EBX]);
    // ESI still points past the 64000-byte buffer that present_back_buffer
    // read last: this clears the doubleword 24 bytes beyond its end.
    ds_write32(reg[ESI] + 0x18, 0);
    reg[ESI] = PROCESS_LIST_HEAD;
    GOTO_ENTRY(0x0041D59Fu);
  }

  // ==== process_sleep: AX = passes to wait, ESI = own record ====
  case 0x0041d576:
    reg[EDX] = guest_pop32();  // the resume address
    [[fallthrough]];
  case 0x0041d577:  // second entry: EDX = resume address
    ds_write16(reg[ESI] + 0x06, static_cast<uint16_t>(reg[EAX]));
    ds_write32(reg[ESI] + 0x1C, reg[EDX]);
    ds_write32(reg[ESI] + 0x08, reg[EBP]);
    save_process_state(reg[ESI]);
    [[fallthrough]];

  // ==== scheduler_next: the pass goes on after record ESI ====
  case 0x0041d59f:
    reg[ESI] = guest_logic(ds_read32(reg[ESI]), 4);
    if (reg[ESI] == 0) GOTO_ENTRY(0x0041D5CFu);
    [[fallthrough]];
  case 0x0041d5a5: {
    // DEC, then JG: the process wakes when its counter, read as a signed
    // 16-bit number before the decrement, is 1 or less.
    const uint16_t counter = ds_read16(reg[ESI] + 0x06);
    ds_write16(reg[ESI] + 0x06, static_cast<uint16_t>(guest_dec(counter, 2)));
    if (static_cast<int16_t>(counter) > 1) GOTO_ENTRY(0x0041D59Fu);
    [[fallthrough]];
  }

  // ==== process_resume ====
  case 0x0041d5ab:
    reg[EBP] = ds_read32(reg[ESI] + 0x08);
    reg[EDX] = ds_read32(reg[ESI] + 0x0C);
    ds_write32(AUX_REG_5C, reg[EDX]);
    reg[EDX] = ds_read32(reg[ESI] + 0x10);
    ds_write32(AUX_REG_58, reg[EDX]);
    reg[EDX] = ds_read32(reg[ESI] + 0x14);
    ds_write32(SCRIPT_REG, reg[EDX]);
    reg[EDI] = ds_read32(reg[ESI] + 0x18);
    GOTO_ENTRY(ds_read32(reg[ESI] + 0x1C));
  case 0x0041d5cf:
    GUEST_RET(0);

  // ==== process_exit: ESI = own record ====
  case 0x0041d5d0:
    reg[EBX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d5d5:
    reg[EDX] = reg[EBX];
    reg[EBX] = ds_read32(reg[EBX]);
    guest_sub(reg[EBX], reg[ESI], 4);
    // A record missing from the list ends the walk at the list's end
    // instead of following links through address 0.
    if (reg[EBX] == 0) GOTO_ENTRY(0x0041D5CFu);
    if (reg[EBX] != reg[ESI]) GOTO_ENTRY(0x0041D5D5u);
    [[fallthrough]];
  case 0x0041d5dd:
    reg[EAX] = ds_read32(reg[EBX]);
    ds_write32(reg[EDX], reg[EAX]);
    reg[EAX] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EBX], reg[EAX]);
    ds_write32(PROCESS_FREE_LIST, reg[EBX]);
    reg[ESI] = reg[EDX];
    GOTO_ENTRY(0x0041D59Fu);

  // ==== process_pool_init: 100 free records, no active one ====
  case 0x0041d5f2:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[ECX] = 100;
    ds_write32(PROCESS_LIST_HEAD, 0);
    reg[EBX] = PROCESS_POOL;
    ds_write32(PROCESS_FREE_LIST, reg[EBX]);
    [[fallthrough]];
  case 0x0041d60f:
    reg[EAX] = reg[EBX];
    reg[EBX] = guest_add(reg[EBX], PROCESS_RECORD_SIZE, 4);
    ds_write32(reg[EAX], reg[EBX]);
    if (--reg[ECX] != 0) GOTO_ENTRY(0x0041D60Fu);  // LOOP
    [[fallthrough]];
  case 0x0041d61b:
    ds_write32(reg[EAX], reg[ECX]);
    reg[ESI] = PROCESS_LIST_HEAD;
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== process_kill: EAX = an active record other than ESI ====
  case 0x0041d626:
    guest_sub(reg[ESI], reg[EAX], 4);
    if (reg[ESI] == reg[EAX]) GOTO_ENTRY(0x0041D64Cu);
    [[fallthrough]];
  case 0x0041d62a:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d631:
    reg[EDX] = reg[EBX];
    reg[EBX] = ds_read32(reg[EBX]);
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] == 0) {  // not on the list: nothing to free
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GOTO_ENTRY(0x0041D64Cu);
    }
    if (reg[EBX] != reg[EAX]) GOTO_ENTRY(0x0041D631u);
    [[fallthrough]];
  case 0x0041d639:
    reg[EBX] = ds_read32(reg[EAX]);
    ds_write32(reg[EDX], reg[EBX]);
    reg[EBX] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EAX], reg[EBX]);
    ds_write32(PROCESS_FREE_LIST, reg[EAX]);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x0041d64c:
    GUEST_RET(0);

  // ==== process_create: EDX = start, BX = id, ESI = record to link after ====
  case 0x0041d64d:
    guest_push32(reg[EBP]);
    reg[EAX] = guest_logic(ds_read32(PROCESS_FREE_LIST), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041D6A1u);  // pool exhausted: ZF = 1
    [[fallthrough]];
  case 0x0041d657:
    // MOVs only: the flags stay as the test left them (ZF = 0, CF = 0).
    reg[ECX] = ds_read32(reg[EAX]);
    ds_write32(PROCESS_FREE_LIST, reg[ECX]);
    reg[ECX] = ds_read32(reg[ESI]);
    ds_write32(reg[EAX], reg[ECX]);
    ds_write32(reg[ESI], reg[EAX]);
    reg[EBP] = reg[EAX] + 0xAC;
    ds_write16(reg[EAX] + 0x06, 1);
    ds_write32(reg[EAX] + 0x1C, reg[EDX]);
    ds_write32(reg[EAX] + 0x08, reg[EBP]);
    save_process_state(reg[EAX]);
    ds_write16(reg[EAX] + 0x04, static_cast<uint16_t>(reg[EBX]));
    ds_write16(reg[EAX] + 0x54, 0);
    [[fallthrough]];
  case 0x0041d6a1:
    reg[EBP] = guest_pop32();
    GUEST_RET(0);

  // ==== process_kill_matching: EAX = id pattern, EBX = mask ====
  case 0x0041d6a3:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[EDI]);
    reg[EAX] = guest_logic(reg[EAX] & reg[EBX], 4);
    reg[EDX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d6ae:
    reg[ECX] = reg[EDX];
    reg[EDX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041D6DAu);
    [[fallthrough]];
  case 0x0041d6b6:
    set_low16(EDI, ds_read16(reg[EDX] + 0x04));
    reg[EDI] = guest_logic(reg[EDI] & reg[EBX], 4);
    guest_sub(reg[EDI], reg[EAX], 4);
    if (reg[EDI] != reg[EAX]) GOTO_ENTRY(0x0041D6AEu);
    [[fallthrough]];
  case 0x0041d6c0:
    guest_sub(reg[EDX], reg[ESI], 4);
    if (reg[EDX] == reg[ESI]) GOTO_ENTRY(0x0041D6AEu);
    [[fallthrough]];
  case 0x0041d6c4:
    reg[EDI] = ds_read32(reg[EDX]);
    ds_write32(reg[ECX], reg[EDI]);
    reg[EDI] = ds_read32(PROCESS_FREE_LIST);
    ds_write32(reg[EDX], reg[EDI]);
    ds_write32(PROCESS_FREE_LIST, reg[EDX]);
    reg[EDX] = reg[ECX];
    GOTO_ENTRY(0x0041D6AEu);
  case 0x0041d6da:
    reg[EDI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== process_find: EAX = id pattern, EBX = mask; never the caller ====
  case 0x0041d6df:
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EAX] = guest_logic(reg[EAX] & reg[EBX], 4);
    reg[EDX] = PROCESS_LIST_HEAD;
    [[fallthrough]];
  case 0x0041d6e8:
    reg[EDX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0041D6FCu);
    [[fallthrough]];
  case 0x0041d6ee:
    set_low16(ECX, ds_read16(reg[EDX] + 0x04));
    reg[ECX] = guest_logic(reg[ECX] & reg[EBX], 4);
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] != reg[EAX]) GOTO_ENTRY(0x0041D6E8u);
    [[fallthrough]];
  case 0x0041d6f8:
    guest_sub(reg[EDX], reg[ESI], 4);
    if (reg[EDX] == reg[ESI]) GOTO_ENTRY(0x0041D6E8u);
    [[fallthrough]];
  case 0x0041d6fc:
    reg[EAX] = reg[EDX];
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_queue_rewind ====
  case 0x0041d704:
    reg[EAX] = PALETTE_QUEUE;
    ds_write32(PALETTE_QUEUE_READ, reg[EAX]);
    ds_write32(PALETTE_QUEUE_WRITE, reg[EAX]);
    GUEST_RET(0);

  // ==== palette_queue_add: EAX = colours, DX = first register, BX = count ====
  // The entry goes into the free place at the write pointer. A ring whose
  // write pointer would meet the read pointer would read as empty and lose
  // every unwritten entry: the new entry is dropped instead, so the ring
  // holds at most 31.
  case 0x0041d714:
    guest_push32(reg[ECX]);
    reg[ECX] = ds_read32(PALETTE_QUEUE_WRITE);
    ds_write32(reg[ECX], reg[EAX]);
    ds_write16(reg[ECX] + 4, static_cast<uint16_t>(reg[EDX]));
    ds_write16(reg[ECX] + 6, static_cast<uint16_t>(reg[EBX]));
    reg[ECX] = guest_add(reg[ECX], 8, 4);
    guest_sub(reg[ECX], PALETTE_QUEUE_END, 4);
    if (static_cast<int32_t>(reg[ECX]) < static_cast<int32_t>(PALETTE_QUEUE_END)) GOTO_ENTRY(0x0041D735u);
    [[fallthrough]];
  case 0x0041d730:
    reg[ECX] = PALETTE_QUEUE;
    [[fallthrough]];
  case 0x0041d735:
    if (reg[ECX] != ds_read32(PALETTE_QUEUE_READ)) ds_write32(PALETTE_QUEUE_WRITE, reg[ECX]);
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== vblank_colour_service: backdrop and queued colours into the DAC ====
  case 0x0041d73d:
    guest_logic(ds_read16(BACKDROP_COLOUR) & 0x8000u, 2);
    if ((ds_read16(BACKDROP_COLOUR) & 0x8000u) == 0) GOTO_ENTRY(0x0041D756u);
    [[fallthrough]];
  case 0x0041d748:
    reg[EBP] = ds_read32(PALETTE_QUEUE_READ);
    guest_sub(reg[EBP], ds_read32(PALETTE_QUEUE_WRITE), 4);
    if (reg[EBP] == ds_read32(PALETTE_QUEUE_WRITE)) GOTO_ENTRY(0x0041D704u);  // nothing to write
    [[fallthrough]];
  case 0x0041d756:
    set_low16(EDX, VGA_INPUT_STATUS);
    [[fallthrough]];
  case 0x0041d75a:
    // Waits for a vertical retrace (each poll yields to the dispatch loop).
    set_low8(EAX, port_in(reg[EDX] & 0xFFFFu, 1));
    guest_logic(reg[EAX] & 0x08u, 1);
    if ((reg[EAX] & 0x08u) == 0) GOTO_ENTRY(0x0041D75Au);
    [[fallthrough]];
  case 0x0041d75f:
    guest_logic(ds_read16(BACKDROP_COLOUR) & 0x8000u, 2);
    if ((ds_read16(BACKDROP_COLOUR) & 0x8000u) != 0) GOTO_ENTRY(0x0041D7A3u);
    [[fallthrough]];
  case 0x0041d76a:
    reg[EDX] = DAC_WRITE_INDEX;
    reg[EAX] = guest_logic(0, 4);
    dac_out(0);  // register 0: the backdrop
    reg[EDX] += 1;
    reg[EAX] = ds_read16(BACKDROP_COLOUR);
    reg[EDI] = reg[EAX];
    dac_out(dac_red(reg[EDI]));
    [[fallthrough]];
  case 0x0041d785:
    dac_out(dac_green(reg[EDI]));
    [[fallthrough]];
  case 0x0041d791:
    dac_out(dac_blue(reg[EDI]));
    ds_write16(BACKDROP_COLOUR, static_cast<uint16_t>(guest_logic(ds_read16(BACKDROP_COLOUR) | 0x8000u, 2)));
    [[fallthrough]];
  case 0x0041d7a3:
    reg[EBP] = ds_read32(PALETTE_QUEUE_READ);
    reg[EBX] = ds_read32(PALETTE_QUEUE_WRITE);
    GOTO_ENTRY(0x0041D810u);
  case 0x0041d7b1:
    reg[ECX] = ss_read16(reg[EBP] + 6);
    reg[ESI] = ss_read32(reg[EBP]);
    reg[EDI] = ss_read16(reg[EBP] + 4);
    reg[EBP] = guest_add(reg[EBP], 8, 4);
    // An entry with no colours or starting beyond register 255 would run the
    // colour loop about 2^32 times: it is skipped.
    if (reg[ECX] == 0 || reg[EDI] >= 0x100u) GOTO_ENTRY(0x0041D803u);
    reg[EAX] = guest_add(reg[ECX], reg[EDI], 4);
    guest_sub(reg[EAX], 0x100u, 4);
    if (reg[EAX] <= 0x100u) GOTO_ENTRY(0x0041D7D1u);
    [[fallthrough]];
  case 0x0041d7ca:
    // The range is cut to end at register 255.
    reg[EAX] = guest_sub(reg[EAX], 0x100u, 4);
    reg[ECX] = guest_sub(reg[ECX], reg[EAX], 4);
    [[fallthrough]];
  case 0x0041d7d1:
    reg[EAX] = reg[EDI];
    reg[EDX] = DAC_WRITE_INDEX;
    dac_out(reg[EAX]);
    reg[EDX] += 1;
    [[fallthrough]];
  case 0x0041d7dc:
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0041d7de:
    string_lods(2, false);
    reg[EDI] = reg[EAX];
    dac_out(dac_red(reg[EDI]));
    [[fallthrough]];
  case 0x0041d7ec:
    dac_out(dac_green(reg[EDI]));
    [[fallthrough]];
  case 0x0041d7f8:
    dac_out(dac_blue(reg[EDI]));
    if (--reg[ECX] != 0) GOTO_ENTRY(0x0041D7DEu);  // LOOP
    [[fallthrough]];
  case 0x0041d803:
    guest_sub(reg[EBP], PALETTE_QUEUE_END, 4);
    if (static_cast<int32_t>(reg[EBP]) < static_cast<int32_t>(PALETTE_QUEUE_END)) GOTO_ENTRY(0x0041D810u);
    [[fallthrough]];
  case 0x0041d80b:
    reg[EBP] = PALETTE_QUEUE;
    [[fallthrough]];
  case 0x0041d810:
    guest_sub(reg[EBX], reg[EBP], 4);
    if (reg[EBX] != reg[EBP]) GOTO_ENTRY(0x0041D7B1u);
    [[fallthrough]];
  case 0x0041d814:
    ds_write32(PALETTE_QUEUE_READ, reg[EBP]);
    ds_write32(PALETTE_PENDING, 0);
    GUEST_RET(0);

  // ==== object_release_palette: EAX = object ====
  case 0x0041d825:
    guest_push32(reg[EAX]);
    reg[EAX] = ds_read16(reg[EAX] + 0x28);
    CALL_ENTRY(0x0041D92Au, 0x0041D82Fu);
  case 0x0041d82f:
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_find_slot: EAX = Palette; lowest slot holding it ====
  case 0x0041d831:
    guest_push32(reg[EBX]);
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0041d834:
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D847u);
    [[fallthrough]];
  case 0x0041d83d:
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if ((reg[EBX] & 0xFFu) != 24) GOTO_ENTRY(0x0041D834u);
    [[fallthrough]];
  case 0x0041d843:
    reg[EAX] = guest_logic(0, 4);  // ZF = 1: no slot holds it
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  case 0x0041d847:
    reg[EAX] = reg[EBX];
    reg[EBX] = guest_inc(reg[EBX], 4);  // ZF = 0
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_queue_reset: empty queue, all 24 slots cleared ====
  case 0x0041d84c:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    CALL_ENTRY(0x0041D704u, 0x0041D854u);
  case 0x0041d854:
    reg[EDI] = PALETTE_SLOTS;
    reg[EAX] = guest_logic(0, 4);
    reg[ECX] = 0x30;
    string_stos(4, true);
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_acquire: EAX = Palette; EAX = slot number ====
  case 0x0041d866:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0041d86b:  // already held? (whatever the reference count)
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D91Cu);
    [[fallthrough]];
  case 0x0041d878:
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) < 24) GOTO_ENTRY(0x0041D86Bu);
    [[fallthrough]];
  case 0x0041d87e:
    reg[EBX] = guest_logic(0, 4);
    reg[EDX] = 1;
    [[fallthrough]];
  case 0x0041d885:  // first free slot; DX = end of the used range below it
    guest_sub(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 0, 2);
    if (ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8) == 0) GOTO_ENTRY(0x0041D8ACu);
    [[fallthrough]];
  case 0x0041d891:
    set_low8(EDX, ds_read8(SLOT_FIRST_FIELD + reg[EBX] * 8));
    reg[ECX] = ds_read32(PALETTE_SLOTS + reg[EBX] * 8);
    set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[ECX]), 2));
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) < 24) GOTO_ENTRY(0x0041D885u);
    [[fallthrough]];
  case 0x0041d8a8:
    // No free slot: EAX still holds the Palette address, ZF = 1.
    reg[EBX] = 0;
    GOTO_ENTRY(0x0041D926u);
  case 0x0041d8ac:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    set_low16(EBX, ds_read16(reg[EAX]));
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    ds_write32(PALETTE_PENDING, 1);
    ds_write32(FRAME_TOGGLE, 0);
    CALL_ENTRY(0x0041D714u, 0x0041D8CDu);  // palette_queue_add
  case 0x0041d8cd:
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    ds_write32(PALETTE_SLOTS + reg[EBX] * 8, reg[EAX]);
    ds_write8(SLOT_FIRST_FIELD + reg[EBX] * 8, static_cast<uint8_t>(reg[EDX]));
    guest_push32(reg[EBX]);
    [[fallthrough]];
  case 0x0041d8de:  // walk upward over the used slots that the new range reaches
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], 24, 1);
    if (static_cast<int8_t>(reg[EBX]) >= 24) GOTO_ENTRY(0x0041D91Bu);
    [[fallthrough]];
  case 0x0041d8e4:
    guest_sub(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 0, 2);
    if (ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8) == 0) GOTO_ENTRY(0x0041D8DEu);
    [[fallthrough]];
  case 0x0041d8f0:
    set_low16(EDX, guest_add(reg[EDX], ds_read16(reg[EAX]), 2));
    guest_sub(ds_read8(SLOT_FIRST_FIELD + reg[EBX] * 8), reg[EDX], 1);
    if (ds_read8(SLOT_FIRST_FIELD + reg[EBX] * 8) >= (reg[EDX] & 0xFFu)) GOTO_ENTRY(0x0041D91Bu);
    [[fallthrough]];
  case 0x0041d8fc:  // move this slot up behind its lower neighbour and queue it
    ds_write8(SLOT_FIRST_FIELD + reg[EBX] * 8, static_cast<uint8_t>(reg[EDX]));
    reg[EAX] = ds_read32(PALETTE_SLOTS + reg[EBX] * 8);
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    set_low16(EBX, ds_read16(reg[EAX]));
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    CALL_ENTRY(0x0041D714u, 0x0041D917u);
  case 0x0041d917:
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(0x0041D8DEu);
  case 0x0041d91b:
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x0041d91c:
    reg[EAX] = reg[EBX];
    ds_write16(SLOT_COUNT_FIELD + reg[EBX] * 8,
             static_cast<uint16_t>(guest_inc(ds_read16(SLOT_COUNT_FIELD + reg[EBX] * 8), 2)));
    [[fallthrough]];
  case 0x0041d926:
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== palette_release: EAX = slot number ====
  case 0x0041d92a: {
    // DEC, then JG: the slot stays while the count before was above 1.
    const uint16_t count = ds_read16(SLOT_COUNT_FIELD + reg[EAX] * 8);
    ds_write16(SLOT_COUNT_FIELD + reg[EAX] * 8, static_cast<uint16_t>(guest_dec(count, 2)));
    if (static_cast<int16_t>(count) > 1) GOTO_ENTRY(0x0041D93Fu);
    [[fallthrough]];
  }
  case 0x0041d934:
    ds_write32(PALETTE_SLOTS + reg[EAX] * 8, 0);
    [[fallthrough]];
  case 0x0041d93f:
    GUEST_RET(0);

  // ==== palette_free_by_address: EAX = Palette; highest slot freed ====
  case 0x0041d959:
    guest_push32(reg[EBX]);
    reg[EBX] = 23;
    [[fallthrough]];
  case 0x0041d95f:
    guest_sub(ds_read32(PALETTE_SLOTS + reg[EBX] * 8), reg[EAX], 4);
    if (ds_read32(PALETTE_SLOTS + reg[EBX] * 8) == reg[EAX]) GOTO_ENTRY(0x0041D96Fu);
    [[fallthrough]];
  case 0x0041d968:
    reg[EBX] = guest_dec(reg[EBX], 4);
    if ((reg[EBX] & 0x80000000u) == 0) GOTO_ENTRY(0x0041D95Fu);
    [[fallthrough]];
  case 0x0041d96b:
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x0041D980u);
  case 0x0041d96f:
    reg[EAX] = guest_logic(0, 4);
    ds_write32(PALETTE_SLOTS + reg[EBX] * 8, 0);
    ds_write16(SLOT_COUNT_FIELD + reg[EBX] * 8, 0);
    [[fallthrough]];
  case 0x0041d980:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

TRANSLATED_UNIT_END
