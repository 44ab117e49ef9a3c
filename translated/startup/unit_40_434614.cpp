// Unit 40: guest 00434614h-004353D7h (sound synthesizer, interrupt layer and
// memory fill of the run-time library).
//
// The run-time library issues an interrupt whose number it only knows at run
// time by returning into one of 256 three-byte stubs (INT n; RET) at
// 00435152h + 3n; the stubs 00h-D6h are here, D7h-FFh in unit 41.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

constexpr uint32_t INT_STUB_TABLE = 0x00435152u;

}  // namespace

// INT n at the stub's own address, then the stub's RET.
#define INT_STUB(n, address) do { guest_interrupt((n), (address)); GUEST_RET(0); } while (0)

TRANSLATED_UNIT(chunk_434614, 0x00434614u, 0x004353D7u)
    // ---- rtl_read_segments: the six selectors into a SegmentRegs record --------
    case 0x00434fa3: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EDX]);
      r[EDX] = r[EAX];
      ds_write16(r[EDX] + 2, g_cpu.seg_sel[SEG_CS]);
      ds_write16(r[EDX] + 6, g_cpu.seg_sel[SEG_DS]);
      ds_write16(r[EDX] + 0, g_cpu.seg_sel[SEG_ES]);
      ds_write16(r[EDX] + 4, g_cpu.seg_sel[SEG_SS]);
      ds_write16(r[EDX] + 8, g_cpu.seg_sel[SEG_FS]);
      r[EAX] = g_cpu.seg_sel[SEG_GS];  // the GS store goes through EAX
      ds_write16(r[EDX] + 10, static_cast<uint16_t>(r[EAX]));
      r[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_fill_bytes: EAX destination, EDX pattern, ECX count ----------------
    case 0x00434fd0:
      if (g_cpu.regs[ECX] == 0) GUEST_RET(0);
      [[fallthrough]];
    case 0x00434fd6: {  // made-up resume point: head of the leading-byte loop
      uint32_t* r = g_cpu.regs;
      if ((r[EAX] & 3) != 0 && r[ECX] != 0) {
        ds_write8(r[EAX], static_cast<uint8_t>(r[EDX]));
        r[EAX] += 1;
        r[EDX] = (r[EDX] >> 8) | (r[EDX] << 24);
        r[ECX] -= 1;
        GOTO_ENTRY(0x00434fd6u);
      }
      guest_push32(r[ECX]);
      r[ECX] >>= 2;
      CALL_ENTRY(0x00435007u, 0x00434ff0u);
    }
    case 0x00434ff0: {  // made-up resume point: after the dword fill
      uint32_t* r = g_cpu.regs;
      r[ECX] = guest_pop32() & 3;
      if (r[ECX] != 0) ds_write8(r[EAX], static_cast<uint8_t>(r[EDX]));
      if (r[ECX] >= 2) ds_write8(r[EAX] + 1, static_cast<uint8_t>(r[EDX] >> 8));
      if (r[ECX] == 3) ds_write8(r[EAX] + 2, static_cast<uint8_t>(r[EDX]));
      GUEST_RET(0);
    }

    // Inner dword fill: EAX destination, EDX pattern, ECX dwords.
    case 0x00435007:
      if (g_cpu.regs[ECX] == 0) GUEST_RET(0);
      [[fallthrough]];
    case 0x0043500d: {  // made-up resume point: dwords up to the 32-byte boundary
      uint32_t* r = g_cpu.regs;
      if ((r[EAX] & 31) != 0) {
        ds_write32(r[EAX], r[EDX]);
        r[EAX] += 4;
        if (--r[ECX] == 0) GUEST_RET(0);
        GOTO_ENTRY(0x0043500du);
      }
      guest_push32(r[ECX]);
      r[ECX] >>= 2;
      if (r[ECX] == 0) GOTO_ENTRY(0x00435060u);
      if (--r[ECX] == 0) GOTO_ENTRY(0x00435050u);
      [[fallthrough]];
    }
    case 0x00435020: {  // made-up resume point: 32-byte block loop
      uint32_t* r = g_cpu.regs;
      const uint32_t d = r[EDX];
      ds_write32(r[EAX], d);
      ds_write32(r[EAX] + 4, d);
      --r[ECX];
      ds_write32(r[EAX] + 8, d);
      ds_write32(r[EAX] + 12, d);
      if (r[ECX] == 0) {
        r[EAX] += 16;
        GOTO_ENTRY(0x00435050u);
      }
      (void)ds_read8(r[EAX] + 32);  // look-ahead read, value unused
      ds_write32(r[EAX] + 16, d);
      ds_write32(r[EAX] + 20, d);
      --r[ECX];
      ds_write32(r[EAX] + 24, d);
      ds_write32(r[EAX] + 28, d);
      r[EAX] += 32;
      if (r[ECX] == 0) GOTO_ENTRY(0x00435050u);
      GOTO_ENTRY(0x00435020u);
    }
    case 0x00435050: {  // made-up resume point: the last 16-byte unit
      uint32_t* r = g_cpu.regs;
      for (uint32_t k = 0; k < 16; k += 4) ds_write32(r[EAX] + k, r[EDX]);
      r[EAX] += 16;
      [[fallthrough]];
    }
    case 0x00435060:  // made-up resume point: trailing dwords
      g_cpu.regs[ECX] = guest_pop32() & 3;
      [[fallthrough]];
    case 0x00435066: {  // made-up resume point: trailing dword loop
      uint32_t* r = g_cpu.regs;
      if (r[ECX] == 0) GUEST_RET(0);
      ds_write32(r[EAX], r[EDX]);
      r[EAX] += 4;
      r[ECX] -= 1;
      GOTO_ENTRY(0x00435066u);
    }

    // ---- rtl_interrupt_dispatch: ESI vector, EDI input, EDX output, EBX segs ---
    case 0x00435074: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBP]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      guest_push32(r[EBX]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(r[EDX]);
      guest_push32(0x0043507Eu);  // CALL of the inner part
      [[fallthrough]];
    }
    case 0x00435100: {  // made-up entry: the inner part that the call enters
      uint32_t* r = g_cpu.regs;
      r[ESI] *= 3;
      r[EAX] = INT_STUB_TABLE + r[ESI];
      guest_push32(r[EAX]);
      load_segment(SEG_ES, ds_read16(r[EBX] + 0));
      set_low16(EBP, ds_read16(r[EBX] + 6));
      const uint32_t in = r[EDI];
      r[EAX] = ds_read32(in + 0);
      r[EBX] = ds_read32(in + 4);
      r[ECX] = ds_read32(in + 8);
      r[EDX] = ds_read32(in + 12);
      r[ESI] = ds_read32(in + 16);
      r[EDI] = ds_read32(in + 20);
      load_segment(SEG_DS, static_cast<uint16_t>(r[EBP]));
      GUEST_RET(0);  // into stub n
    }
    case 0x0043507e: {  // the stubs return here
      uint32_t* r = g_cpu.regs;
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(r[EDI]);
      r[EBP] = r[ESP];
      const uint32_t stack = g_cpu.seg_base[SEG_SS];
      r[EDI] = mem_read32(stack + r[EBP] + 8);
      load_segment(SEG_DS, static_cast<uint16_t>(mem_read32(stack + r[EBP] + 12)));
      ds_write32(r[EDI] + 0, r[EAX]);
      ds_write32(r[EDI] + 4, r[EBX]);
      ds_write32(r[EDI] + 8, r[ECX]);
      ds_write32(r[EDI] + 12, r[EDX]);
      ds_write32(r[EDI] + 16, r[ESI]);
      ds_write32(r[EDI] + 20, guest_pop32());
      r[EAX] = guest_sbb(r[EAX], r[EAX], 4);  // SBB EAX,EAX: 0 - CF
      ds_write32(r[EDI] + 24, r[EAX]);
      r[EAX] = guest_pop32();
      r[EBX] = guest_pop32();
      r[EBX] = guest_pop32();
      r[EBX] = guest_pop32();
      ds_write16(r[EBX] + 6, static_cast<uint16_t>(r[EAX]));
      ds_write16(r[EBX] + 0, g_cpu.seg_sel[SEG_ES]);
      load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
      r[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- int_stub_table, stubs 00h-D6h: INT n; RET (03h traps) -----------------
    case 0x00435152: INT_STUB(0x00u, 0x00435152u);
    case 0x00435155: INT_STUB(0x01u, 0x00435155u);
    case 0x00435158: INT_STUB(0x02u, 0x00435158u);
    case 0x0043515b: guest_trap(0x0043515bu, "int3 ");
    case 0x0043515e: INT_STUB(0x04u, 0x0043515eu);
    case 0x00435161: INT_STUB(0x05u, 0x00435161u);
    case 0x00435164: INT_STUB(0x06u, 0x00435164u);
    case 0x00435167: INT_STUB(0x07u, 0x00435167u);
    case 0x0043516a: INT_STUB(0x08u, 0x0043516au);
    case 0x0043516d: INT_STUB(0x09u, 0x0043516du);
    case 0x00435170: INT_STUB(0x0au, 0x00435170u);
    case 0x00435173: INT_STUB(0x0bu, 0x00435173u);
    case 0x00435176: INT_STUB(0x0cu, 0x00435176u);
    case 0x00435179: INT_STUB(0x0du, 0x00435179u);
    case 0x0043517c: INT_STUB(0x0eu, 0x0043517cu);
    case 0x0043517f: INT_STUB(0x0fu, 0x0043517fu);
    case 0x00435182: INT_STUB(0x10u, 0x00435182u);
    case 0x00435185: INT_STUB(0x11u, 0x00435185u);
    case 0x00435188: INT_STUB(0x12u, 0x00435188u);
    case 0x0043518b: INT_STUB(0x13u, 0x0043518bu);
    case 0x0043518e: INT_STUB(0x14u, 0x0043518eu);
    case 0x00435191: INT_STUB(0x15u, 0x00435191u);
    case 0x00435194: INT_STUB(0x16u, 0x00435194u);
    case 0x00435197: INT_STUB(0x17u, 0x00435197u);
    case 0x0043519a: INT_STUB(0x18u, 0x0043519au);
    case 0x0043519d: INT_STUB(0x19u, 0x0043519du);
    case 0x004351a0: INT_STUB(0x1au, 0x004351a0u);
    case 0x004351a3: INT_STUB(0x1bu, 0x004351a3u);
    case 0x004351a6: INT_STUB(0x1cu, 0x004351a6u);
    case 0x004351a9: INT_STUB(0x1du, 0x004351a9u);
    case 0x004351ac: INT_STUB(0x1eu, 0x004351acu);
    case 0x004351af: INT_STUB(0x1fu, 0x004351afu);
    case 0x004351b2: INT_STUB(0x20u, 0x004351b2u);
    case 0x004351b5: INT_STUB(0x21u, 0x004351b5u);
    case 0x004351b8: INT_STUB(0x22u, 0x004351b8u);
    case 0x004351bb: INT_STUB(0x23u, 0x004351bbu);
    case 0x004351be: INT_STUB(0x24u, 0x004351beu);
    case 0x004351c1: INT_STUB(0x25u, 0x004351c1u);
    case 0x004351c4: INT_STUB(0x26u, 0x004351c4u);
    case 0x004351c7: INT_STUB(0x27u, 0x004351c7u);
    case 0x004351ca: INT_STUB(0x28u, 0x004351cau);
    case 0x004351cd: INT_STUB(0x29u, 0x004351cdu);
    case 0x004351d0: INT_STUB(0x2au, 0x004351d0u);
    case 0x004351d3: INT_STUB(0x2bu, 0x004351d3u);
    case 0x004351d6: INT_STUB(0x2cu, 0x004351d6u);
    case 0x004351d9: INT_STUB(0x2du, 0x004351d9u);
    case 0x004351dc: INT_STUB(0x2eu, 0x004351dcu);
    case 0x004351df: INT_STUB(0x2fu, 0x004351dfu);
    case 0x004351e2: INT_STUB(0x30u, 0x004351e2u);
    case 0x004351e5: INT_STUB(0x31u, 0x004351e5u);
    case 0x004351e8: INT_STUB(0x32u, 0x004351e8u);
    case 0x004351eb: INT_STUB(0x33u, 0x004351ebu);
    case 0x004351ee: INT_STUB(0x34u, 0x004351eeu);
    case 0x004351f1: INT_STUB(0x35u, 0x004351f1u);
    case 0x004351f4: INT_STUB(0x36u, 0x004351f4u);
    case 0x004351f7: INT_STUB(0x37u, 0x004351f7u);
    case 0x004351fa: INT_STUB(0x38u, 0x004351fau);
    case 0x004351fd: INT_STUB(0x39u, 0x004351fdu);
    case 0x00435200: INT_STUB(0x3au, 0x00435200u);
    case 0x00435203: INT_STUB(0x3bu, 0x00435203u);
    case 0x00435206: INT_STUB(0x3cu, 0x00435206u);
    case 0x00435209: INT_STUB(0x3du, 0x00435209u);
    case 0x0043520c: INT_STUB(0x3eu, 0x0043520cu);
    case 0x0043520f: INT_STUB(0x3fu, 0x0043520fu);
    case 0x00435212: INT_STUB(0x40u, 0x00435212u);
    case 0x00435215: INT_STUB(0x41u, 0x00435215u);
    case 0x00435218: INT_STUB(0x42u, 0x00435218u);
    case 0x0043521b: INT_STUB(0x43u, 0x0043521bu);
    case 0x0043521e: INT_STUB(0x44u, 0x0043521eu);
    case 0x00435221: INT_STUB(0x45u, 0x00435221u);
    case 0x00435224: INT_STUB(0x46u, 0x00435224u);
    case 0x00435227: INT_STUB(0x47u, 0x00435227u);
    case 0x0043522a: INT_STUB(0x48u, 0x0043522au);
    case 0x0043522d: INT_STUB(0x49u, 0x0043522du);
    case 0x00435230: INT_STUB(0x4au, 0x00435230u);
    case 0x00435233: INT_STUB(0x4bu, 0x00435233u);
    case 0x00435236: INT_STUB(0x4cu, 0x00435236u);
    case 0x00435239: INT_STUB(0x4du, 0x00435239u);
    case 0x0043523c: INT_STUB(0x4eu, 0x0043523cu);
    case 0x0043523f: INT_STUB(0x4fu, 0x0043523fu);
    case 0x00435242: INT_STUB(0x50u, 0x00435242u);
    case 0x00435245: INT_STUB(0x51u, 0x00435245u);
    case 0x00435248: INT_STUB(0x52u, 0x00435248u);
    case 0x0043524b: INT_STUB(0x53u, 0x0043524bu);
    case 0x0043524e: INT_STUB(0x54u, 0x0043524eu);
    case 0x00435251: INT_STUB(0x55u, 0x00435251u);
    case 0x00435254: INT_STUB(0x56u, 0x00435254u);
    case 0x00435257: INT_STUB(0x57u, 0x00435257u);
    case 0x0043525a: INT_STUB(0x58u, 0x0043525au);
    case 0x0043525d: INT_STUB(0x59u, 0x0043525du);
    case 0x00435260: INT_STUB(0x5au, 0x00435260u);
    case 0x00435263: INT_STUB(0x5bu, 0x00435263u);
    case 0x00435266: INT_STUB(0x5cu, 0x00435266u);
    case 0x00435269: INT_STUB(0x5du, 0x00435269u);
    case 0x0043526c: INT_STUB(0x5eu, 0x0043526cu);
    case 0x0043526f: INT_STUB(0x5fu, 0x0043526fu);
    case 0x00435272: INT_STUB(0x60u, 0x00435272u);
    case 0x00435275: INT_STUB(0x61u, 0x00435275u);
    case 0x00435278: INT_STUB(0x62u, 0x00435278u);
    case 0x0043527b: INT_STUB(0x63u, 0x0043527bu);
    case 0x0043527e: INT_STUB(0x64u, 0x0043527eu);
    case 0x00435281: INT_STUB(0x65u, 0x00435281u);
    case 0x00435284: INT_STUB(0x66u, 0x00435284u);
    case 0x00435287: INT_STUB(0x67u, 0x00435287u);
    case 0x0043528a: INT_STUB(0x68u, 0x0043528au);
    case 0x0043528d: INT_STUB(0x69u, 0x0043528du);
    case 0x00435290: INT_STUB(0x6au, 0x00435290u);
    case 0x00435293: INT_STUB(0x6bu, 0x00435293u);
    case 0x00435296: INT_STUB(0x6cu, 0x00435296u);
    case 0x00435299: INT_STUB(0x6du, 0x00435299u);
    case 0x0043529c: INT_STUB(0x6eu, 0x0043529cu);
    case 0x0043529f: INT_STUB(0x6fu, 0x0043529fu);
    case 0x004352a2: INT_STUB(0x70u, 0x004352a2u);
    case 0x004352a5: INT_STUB(0x71u, 0x004352a5u);
    case 0x004352a8: INT_STUB(0x72u, 0x004352a8u);
    case 0x004352ab: INT_STUB(0x73u, 0x004352abu);
    case 0x004352ae: INT_STUB(0x74u, 0x004352aeu);
    case 0x004352b1: INT_STUB(0x75u, 0x004352b1u);
    case 0x004352b4: INT_STUB(0x76u, 0x004352b4u);
    case 0x004352b7: INT_STUB(0x77u, 0x004352b7u);
    case 0x004352ba: INT_STUB(0x78u, 0x004352bau);
    case 0x004352bd: INT_STUB(0x79u, 0x004352bdu);
    case 0x004352c0: INT_STUB(0x7au, 0x004352c0u);
    case 0x004352c3: INT_STUB(0x7bu, 0x004352c3u);
    case 0x004352c6: INT_STUB(0x7cu, 0x004352c6u);
    case 0x004352c9: INT_STUB(0x7du, 0x004352c9u);
    case 0x004352cc: INT_STUB(0x7eu, 0x004352ccu);
    case 0x004352cf: INT_STUB(0x7fu, 0x004352cfu);
    case 0x004352d2: INT_STUB(0x80u, 0x004352d2u);
    case 0x004352d5: INT_STUB(0x81u, 0x004352d5u);
    case 0x004352d8: INT_STUB(0x82u, 0x004352d8u);
    case 0x004352db: INT_STUB(0x83u, 0x004352dbu);
    case 0x004352de: INT_STUB(0x84u, 0x004352deu);
    case 0x004352e1: INT_STUB(0x85u, 0x004352e1u);
    case 0x004352e4: INT_STUB(0x86u, 0x004352e4u);
    case 0x004352e7: INT_STUB(0x87u, 0x004352e7u);
    case 0x004352ea: INT_STUB(0x88u, 0x004352eau);
    case 0x004352ed: INT_STUB(0x89u, 0x004352edu);
    case 0x004352f0: INT_STUB(0x8au, 0x004352f0u);
    case 0x004352f3: INT_STUB(0x8bu, 0x004352f3u);
    case 0x004352f6: INT_STUB(0x8cu, 0x004352f6u);
    case 0x004352f9: INT_STUB(0x8du, 0x004352f9u);
    case 0x004352fc: INT_STUB(0x8eu, 0x004352fcu);
    case 0x004352ff: INT_STUB(0x8fu, 0x004352ffu);
    case 0x00435302: INT_STUB(0x90u, 0x00435302u);
    case 0x00435305: INT_STUB(0x91u, 0x00435305u);
    case 0x00435308: INT_STUB(0x92u, 0x00435308u);
    case 0x0043530b: INT_STUB(0x93u, 0x0043530bu);
    case 0x0043530e: INT_STUB(0x94u, 0x0043530eu);
    case 0x00435311: INT_STUB(0x95u, 0x00435311u);
    case 0x00435314: INT_STUB(0x96u, 0x00435314u);
    case 0x00435317: INT_STUB(0x97u, 0x00435317u);
    case 0x0043531a: INT_STUB(0x98u, 0x0043531au);
    case 0x0043531d: INT_STUB(0x99u, 0x0043531du);
    case 0x00435320: INT_STUB(0x9au, 0x00435320u);
    case 0x00435323: INT_STUB(0x9bu, 0x00435323u);
    case 0x00435326: INT_STUB(0x9cu, 0x00435326u);
    case 0x00435329: INT_STUB(0x9du, 0x00435329u);
    case 0x0043532c: INT_STUB(0x9eu, 0x0043532cu);
    case 0x0043532f: INT_STUB(0x9fu, 0x0043532fu);
    case 0x00435332: INT_STUB(0xa0u, 0x00435332u);
    case 0x00435335: INT_STUB(0xa1u, 0x00435335u);
    case 0x00435338: INT_STUB(0xa2u, 0x00435338u);
    case 0x0043533b: INT_STUB(0xa3u, 0x0043533bu);
    case 0x0043533e: INT_STUB(0xa4u, 0x0043533eu);
    case 0x00435341: INT_STUB(0xa5u, 0x00435341u);
    case 0x00435344: INT_STUB(0xa6u, 0x00435344u);
    case 0x00435347: INT_STUB(0xa7u, 0x00435347u);
    case 0x0043534a: INT_STUB(0xa8u, 0x0043534au);
    case 0x0043534d: INT_STUB(0xa9u, 0x0043534du);
    case 0x00435350: INT_STUB(0xaau, 0x00435350u);
    case 0x00435353: INT_STUB(0xabu, 0x00435353u);
    case 0x00435356: INT_STUB(0xacu, 0x00435356u);
    case 0x00435359: INT_STUB(0xadu, 0x00435359u);
    case 0x0043535c: INT_STUB(0xaeu, 0x0043535cu);
    case 0x0043535f: INT_STUB(0xafu, 0x0043535fu);
    case 0x00435362: INT_STUB(0xb0u, 0x00435362u);
    case 0x00435365: INT_STUB(0xb1u, 0x00435365u);
    case 0x00435368: INT_STUB(0xb2u, 0x00435368u);
    case 0x0043536b: INT_STUB(0xb3u, 0x0043536bu);
    case 0x0043536e: INT_STUB(0xb4u, 0x0043536eu);
    case 0x00435371: INT_STUB(0xb5u, 0x00435371u);
    case 0x00435374: INT_STUB(0xb6u, 0x00435374u);
    case 0x00435377: INT_STUB(0xb7u, 0x00435377u);
    case 0x0043537a: INT_STUB(0xb8u, 0x0043537au);
    case 0x0043537d: INT_STUB(0xb9u, 0x0043537du);
    case 0x00435380: INT_STUB(0xbau, 0x00435380u);
    case 0x00435383: INT_STUB(0xbbu, 0x00435383u);
    case 0x00435386: INT_STUB(0xbcu, 0x00435386u);
    case 0x00435389: INT_STUB(0xbdu, 0x00435389u);
    case 0x0043538c: INT_STUB(0xbeu, 0x0043538cu);
    case 0x0043538f: INT_STUB(0xbfu, 0x0043538fu);
    case 0x00435392: INT_STUB(0xc0u, 0x00435392u);
    case 0x00435395: INT_STUB(0xc1u, 0x00435395u);
    case 0x00435398: INT_STUB(0xc2u, 0x00435398u);
    case 0x0043539b: INT_STUB(0xc3u, 0x0043539bu);
    case 0x0043539e: INT_STUB(0xc4u, 0x0043539eu);
    case 0x004353a1: INT_STUB(0xc5u, 0x004353a1u);
    case 0x004353a4: INT_STUB(0xc6u, 0x004353a4u);
    case 0x004353a7: INT_STUB(0xc7u, 0x004353a7u);
    case 0x004353aa: INT_STUB(0xc8u, 0x004353aau);
    case 0x004353ad: INT_STUB(0xc9u, 0x004353adu);
    case 0x004353b0: INT_STUB(0xcau, 0x004353b0u);
    case 0x004353b3: INT_STUB(0xcbu, 0x004353b3u);
    case 0x004353b6: INT_STUB(0xccu, 0x004353b6u);
    case 0x004353b9: INT_STUB(0xcdu, 0x004353b9u);
    case 0x004353bc: INT_STUB(0xceu, 0x004353bcu);
    case 0x004353bf: INT_STUB(0xcfu, 0x004353bfu);
    case 0x004353c2: INT_STUB(0xd0u, 0x004353c2u);
    case 0x004353c5: INT_STUB(0xd1u, 0x004353c5u);
    case 0x004353c8: INT_STUB(0xd2u, 0x004353c8u);
    case 0x004353cb: INT_STUB(0xd3u, 0x004353cbu);
    case 0x004353ce: INT_STUB(0xd4u, 0x004353ceu);
    case 0x004353d1: INT_STUB(0xd5u, 0x004353d1u);
    case 0x004353d4: INT_STUB(0xd6u, 0x004353d4u);
TRANSLATED_UNIT_END
