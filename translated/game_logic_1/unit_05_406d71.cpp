// Unit 5: guest 00406D71h-00408511h (game logic, first part).
//
// Its first entries are screen code: the closing RET of unit 4's
// fill_screen_320x200 and copy_changed_dwords_320x200, which brings the VGA
// window up to date with a finished 320x200 frame by storing only the
// doublewords that differ from the frame on the screen now.
//
//   ESI = the new frame, EDI = the frame on the screen (only read),
//   EBP = the VGA window (stores through SS), CL = rows still to go.
//
// The guest code is unrolled per doubleword in two chains. The equal chain
// E(k) compares doubleword k and branches forward to D(k) when it differs;
// the changed chain D(k) stores doubleword k (still in EAX) and compares
// doubleword k + 1 itself, going on to D(k + 1) or jumping back into the
// equal chain at E(k + 2). Those jumps back and the row ends (back to the
// row head E(0)) are the only points where the routine stops for the
// dispatch loop; every block is an entry, so a run can resume at any one.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

constexpr uint32_t ROW_BYTES = 320;
constexpr uint32_t ROW_DWORDS = 80;

// Guest address of the equal block E(k), k = 0-80 (E(80) is the row end).
constexpr uint32_t equal_block(uint32_t k) {
  return k == 0 ? 0x00406D76u
         : k <= 31 ? 0x00406D80u + 0x0Cu * (k - 1)
         : k <= 79 ? 0x00406EF4u + 0x12u * (k - 32)
                   : 0x00407254u;
}
static_assert(equal_block(79) == 0x00407242u);

// Runs copy_changed_dwords_320x200 from block k of one chain. Returns 0 when
// the last row is done (the RET is next), or the block to resume at when the
// stop flag was seen at a jump back. Registers are written back either way.
uint32_t copy_changed_dwords_from(uint32_t k, bool changed) {
  uint32_t* r = g_cpu.regs;
  uint32_t esi = r[ESI], edi = r[EDI], ebp = r[EBP], eax = r[EAX];
  uint32_t rows = r[ECX] & 0xFFu;
  uint32_t resume = 0;
  for (;;) {
    while (k < ROW_DWORDS) {
      if (changed) {
        ss_write32(ebp + 4 * k, eax);
        if (k == ROW_DWORDS - 1) {
          k = ROW_DWORDS;  // D(79) ends in its own row end
          break;
        }
        eax = ds_read32(esi + 4 * k + 4);
        if (eax != ds_read32(edi + 4 * k + 4)) {
          k += 1;
          continue;
        }
        // Back into the equal chain past the doubleword just compared.
        k += 2;
        changed = false;
        if (stop_requested()) {
          resume = equal_block(k);
          goto stopped;
        }
      } else {
        eax = ds_read32(esi + 4 * k);
        if (eax != ds_read32(edi + 4 * k)) changed = true;
        else k += 1;
      }
    }
    // Row end: all three pointers one row on, then back to the row head.
    esi += ROW_BYTES;
    edi += ROW_BYTES;
    ebp += ROW_BYTES;
    rows = (rows - 1) & 0xFFu;
    if (rows == 0) break;
    k = 0;
    changed = false;
    if (stop_requested()) {
      resume = equal_block(0);
      goto stopped;
    }
  }
stopped:
  r[ESI] = esi;
  r[EDI] = edi;
  r[EBP] = ebp;
  r[EAX] = eax;
  set_low8(ECX, rows);
  return resume;
}

}  // namespace

// Case bodies: run from the block, then either stop there or RET.
#define SCREEN_UPDATE_FROM(k, changed)                                  \
  do {                                                                  \
    const uint32_t resume = copy_changed_dwords_from((k), (changed));   \
    if (resume != 0) GOTO_ENTRY(resume);                                \
    GUEST_RET(0);                                                       \
  } while (0)
#define SCREEN_UPDATE_EQUAL(k) SCREEN_UPDATE_FROM(k, false)
#define SCREEN_UPDATE_CHANGED(k) SCREEN_UPDATE_FROM(k, true)

TRANSLATED_UNIT(chunk_406d71, 0x00406D71u, 0x00408511u)
  case 0x00406d71:  // fill_screen_320x200 (unit 4): its closing RET
    GUEST_RET(0);
  case 0x00406d74:  // copy_changed_dwords_320x200
    set_low8(ECX, 200u);
    [[fallthrough]];
  // Equal chain: E(0) is the row head, E(80) the row end.
  case 0x00406d76: SCREEN_UPDATE_EQUAL(0);
  case 0x00406d80: SCREEN_UPDATE_EQUAL(1);
  case 0x00406d8c: SCREEN_UPDATE_EQUAL(2);
  case 0x00406d98: SCREEN_UPDATE_EQUAL(3);
  case 0x00406da4: SCREEN_UPDATE_EQUAL(4);
  case 0x00406db0: SCREEN_UPDATE_EQUAL(5);
  case 0x00406dbc: SCREEN_UPDATE_EQUAL(6);
  case 0x00406dc8: SCREEN_UPDATE_EQUAL(7);
  case 0x00406dd4: SCREEN_UPDATE_EQUAL(8);
  case 0x00406de0: SCREEN_UPDATE_EQUAL(9);
  case 0x00406dec: SCREEN_UPDATE_EQUAL(10);
  case 0x00406df8: SCREEN_UPDATE_EQUAL(11);
  case 0x00406e04: SCREEN_UPDATE_EQUAL(12);
  case 0x00406e10: SCREEN_UPDATE_EQUAL(13);
  case 0x00406e1c: SCREEN_UPDATE_EQUAL(14);
  case 0x00406e28: SCREEN_UPDATE_EQUAL(15);
  case 0x00406e34: SCREEN_UPDATE_EQUAL(16);
  case 0x00406e40: SCREEN_UPDATE_EQUAL(17);
  case 0x00406e4c: SCREEN_UPDATE_EQUAL(18);
  case 0x00406e58: SCREEN_UPDATE_EQUAL(19);
  case 0x00406e64: SCREEN_UPDATE_EQUAL(20);
  case 0x00406e70: SCREEN_UPDATE_EQUAL(21);
  case 0x00406e7c: SCREEN_UPDATE_EQUAL(22);
  case 0x00406e88: SCREEN_UPDATE_EQUAL(23);
  case 0x00406e94: SCREEN_UPDATE_EQUAL(24);
  case 0x00406ea0: SCREEN_UPDATE_EQUAL(25);
  case 0x00406eac: SCREEN_UPDATE_EQUAL(26);
  case 0x00406eb8: SCREEN_UPDATE_EQUAL(27);
  case 0x00406ec4: SCREEN_UPDATE_EQUAL(28);
  case 0x00406ed0: SCREEN_UPDATE_EQUAL(29);
  case 0x00406edc: SCREEN_UPDATE_EQUAL(30);
  case 0x00406ee8: SCREEN_UPDATE_EQUAL(31);
  case 0x00406ef4: SCREEN_UPDATE_EQUAL(32);
  case 0x00406f06: SCREEN_UPDATE_EQUAL(33);
  case 0x00406f18: SCREEN_UPDATE_EQUAL(34);
  case 0x00406f2a: SCREEN_UPDATE_EQUAL(35);
  case 0x00406f3c: SCREEN_UPDATE_EQUAL(36);
  case 0x00406f4e: SCREEN_UPDATE_EQUAL(37);
  case 0x00406f60: SCREEN_UPDATE_EQUAL(38);
  case 0x00406f72: SCREEN_UPDATE_EQUAL(39);
  case 0x00406f84: SCREEN_UPDATE_EQUAL(40);
  case 0x00406f96: SCREEN_UPDATE_EQUAL(41);
  case 0x00406fa8: SCREEN_UPDATE_EQUAL(42);
  case 0x00406fba: SCREEN_UPDATE_EQUAL(43);
  case 0x00406fcc: SCREEN_UPDATE_EQUAL(44);
  case 0x00406fde: SCREEN_UPDATE_EQUAL(45);
  case 0x00406ff0: SCREEN_UPDATE_EQUAL(46);
  case 0x00407002: SCREEN_UPDATE_EQUAL(47);
  case 0x00407014: SCREEN_UPDATE_EQUAL(48);
  case 0x00407026: SCREEN_UPDATE_EQUAL(49);
  case 0x00407038: SCREEN_UPDATE_EQUAL(50);
  case 0x0040704a: SCREEN_UPDATE_EQUAL(51);
  case 0x0040705c: SCREEN_UPDATE_EQUAL(52);
  case 0x0040706e: SCREEN_UPDATE_EQUAL(53);
  case 0x00407080: SCREEN_UPDATE_EQUAL(54);
  case 0x00407092: SCREEN_UPDATE_EQUAL(55);
  case 0x004070a4: SCREEN_UPDATE_EQUAL(56);
  case 0x004070b6: SCREEN_UPDATE_EQUAL(57);
  case 0x004070c8: SCREEN_UPDATE_EQUAL(58);
  case 0x004070da: SCREEN_UPDATE_EQUAL(59);
  case 0x004070ec: SCREEN_UPDATE_EQUAL(60);
  case 0x004070fe: SCREEN_UPDATE_EQUAL(61);
  case 0x00407110: SCREEN_UPDATE_EQUAL(62);
  case 0x00407122: SCREEN_UPDATE_EQUAL(63);
  case 0x00407134: SCREEN_UPDATE_EQUAL(64);
  case 0x00407146: SCREEN_UPDATE_EQUAL(65);
  case 0x00407158: SCREEN_UPDATE_EQUAL(66);
  case 0x0040716a: SCREEN_UPDATE_EQUAL(67);
  case 0x0040717c: SCREEN_UPDATE_EQUAL(68);
  case 0x0040718e: SCREEN_UPDATE_EQUAL(69);
  case 0x004071a0: SCREEN_UPDATE_EQUAL(70);
  case 0x004071b2: SCREEN_UPDATE_EQUAL(71);
  case 0x004071c4: SCREEN_UPDATE_EQUAL(72);
  case 0x004071d6: SCREEN_UPDATE_EQUAL(73);
  case 0x004071e8: SCREEN_UPDATE_EQUAL(74);
  case 0x004071fa: SCREEN_UPDATE_EQUAL(75);
  case 0x0040720c: SCREEN_UPDATE_EQUAL(76);
  case 0x0040721e: SCREEN_UPDATE_EQUAL(77);
  case 0x00407230: SCREEN_UPDATE_EQUAL(78);
  case 0x00407242: SCREEN_UPDATE_EQUAL(79);
  case 0x00407254: SCREEN_UPDATE_EQUAL(80);
  case 0x0040726e:  // RET after the last row end of the equal chain
    GUEST_RET(0);
  // Changed chain: D(k) stores dword k and compares dword k + 1.
  case 0x00407270: SCREEN_UPDATE_CHANGED(0);
  case 0x0040727f: SCREEN_UPDATE_CHANGED(1);
  case 0x0040728e: SCREEN_UPDATE_CHANGED(2);
  case 0x0040729d: SCREEN_UPDATE_CHANGED(3);
  case 0x004072ac: SCREEN_UPDATE_CHANGED(4);
  case 0x004072bb: SCREEN_UPDATE_CHANGED(5);
  case 0x004072ca: SCREEN_UPDATE_CHANGED(6);
  case 0x004072d9: SCREEN_UPDATE_CHANGED(7);
  case 0x004072e8: SCREEN_UPDATE_CHANGED(8);
  case 0x004072f7: SCREEN_UPDATE_CHANGED(9);
  case 0x00407306: SCREEN_UPDATE_CHANGED(10);
  case 0x00407315: SCREEN_UPDATE_CHANGED(11);
  case 0x00407324: SCREEN_UPDATE_CHANGED(12);
  case 0x00407333: SCREEN_UPDATE_CHANGED(13);
  case 0x00407342: SCREEN_UPDATE_CHANGED(14);
  case 0x00407351: SCREEN_UPDATE_CHANGED(15);
  case 0x00407360: SCREEN_UPDATE_CHANGED(16);
  case 0x0040736f: SCREEN_UPDATE_CHANGED(17);
  case 0x0040737e: SCREEN_UPDATE_CHANGED(18);
  case 0x0040738d: SCREEN_UPDATE_CHANGED(19);
  case 0x0040739c: SCREEN_UPDATE_CHANGED(20);
  case 0x004073ab: SCREEN_UPDATE_CHANGED(21);
  case 0x004073ba: SCREEN_UPDATE_CHANGED(22);
  case 0x004073c9: SCREEN_UPDATE_CHANGED(23);
  case 0x004073d8: SCREEN_UPDATE_CHANGED(24);
  case 0x004073e7: SCREEN_UPDATE_CHANGED(25);
  case 0x004073f6: SCREEN_UPDATE_CHANGED(26);
  case 0x00407405: SCREEN_UPDATE_CHANGED(27);
  case 0x00407414: SCREEN_UPDATE_CHANGED(28);
  case 0x00407423: SCREEN_UPDATE_CHANGED(29);
  case 0x00407432: SCREEN_UPDATE_CHANGED(30);
  case 0x00407441: SCREEN_UPDATE_CHANGED(31);
  case 0x00407456: SCREEN_UPDATE_CHANGED(32);
  case 0x0040746e: SCREEN_UPDATE_CHANGED(33);
  case 0x00407486: SCREEN_UPDATE_CHANGED(34);
  case 0x0040749e: SCREEN_UPDATE_CHANGED(35);
  case 0x004074b6: SCREEN_UPDATE_CHANGED(36);
  case 0x004074ce: SCREEN_UPDATE_CHANGED(37);
  case 0x004074e6: SCREEN_UPDATE_CHANGED(38);
  case 0x004074fe: SCREEN_UPDATE_CHANGED(39);
  case 0x00407516: SCREEN_UPDATE_CHANGED(40);
  case 0x0040752e: SCREEN_UPDATE_CHANGED(41);
  case 0x00407546: SCREEN_UPDATE_CHANGED(42);
  case 0x0040755e: SCREEN_UPDATE_CHANGED(43);
  case 0x00407576: SCREEN_UPDATE_CHANGED(44);
  case 0x0040758e: SCREEN_UPDATE_CHANGED(45);
  case 0x004075a6: SCREEN_UPDATE_CHANGED(46);
  case 0x004075be: SCREEN_UPDATE_CHANGED(47);
  case 0x004075d6: SCREEN_UPDATE_CHANGED(48);
  case 0x004075ee: SCREEN_UPDATE_CHANGED(49);
  case 0x00407606: SCREEN_UPDATE_CHANGED(50);
  case 0x0040761e: SCREEN_UPDATE_CHANGED(51);
  case 0x00407636: SCREEN_UPDATE_CHANGED(52);
  case 0x0040764e: SCREEN_UPDATE_CHANGED(53);
  case 0x00407666: SCREEN_UPDATE_CHANGED(54);
  case 0x0040767e: SCREEN_UPDATE_CHANGED(55);
  case 0x00407696: SCREEN_UPDATE_CHANGED(56);
  case 0x004076ae: SCREEN_UPDATE_CHANGED(57);
  case 0x004076c6: SCREEN_UPDATE_CHANGED(58);
  case 0x004076de: SCREEN_UPDATE_CHANGED(59);
  case 0x004076f6: SCREEN_UPDATE_CHANGED(60);
  case 0x0040770e: SCREEN_UPDATE_CHANGED(61);
  case 0x00407726: SCREEN_UPDATE_CHANGED(62);
  case 0x0040773e: SCREEN_UPDATE_CHANGED(63);
  case 0x00407756: SCREEN_UPDATE_CHANGED(64);
  case 0x0040776e: SCREEN_UPDATE_CHANGED(65);
  case 0x00407786: SCREEN_UPDATE_CHANGED(66);
  case 0x0040779e: SCREEN_UPDATE_CHANGED(67);
  case 0x004077b6: SCREEN_UPDATE_CHANGED(68);
  case 0x004077ce: SCREEN_UPDATE_CHANGED(69);
  case 0x004077e6: SCREEN_UPDATE_CHANGED(70);
  case 0x004077fe: SCREEN_UPDATE_CHANGED(71);
  case 0x00407816: SCREEN_UPDATE_CHANGED(72);
  case 0x0040782e: SCREEN_UPDATE_CHANGED(73);
  case 0x00407846: SCREEN_UPDATE_CHANGED(74);
  case 0x0040785e: SCREEN_UPDATE_CHANGED(75);
  case 0x00407876: SCREEN_UPDATE_CHANGED(76);
  case 0x0040788e: SCREEN_UPDATE_CHANGED(77);
  case 0x004078a6: SCREEN_UPDATE_CHANGED(78);
  case 0x004078be: SCREEN_UPDATE_CHANGED(79);
  case 0x004078de:  // RET after the last row end of D(79)
    GUEST_RET(0);
TRANSLATED_UNIT_END
