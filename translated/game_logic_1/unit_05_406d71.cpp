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
//
// The rest of the unit is the computer-controlled fighter: its start and
// set-up, the decision loop ai_fighter_main (stance pause, rush at a crouching
// opponent, per-kind special move, approach, the answers to an opponent in the
// air and on the ground), the walk toward the opponent, the attack sequence
// with its preset forms, the crouching attack, and the script run that keeps
// reacting to the opponent. These run in a fighter's cooperative process;
// routines that may sleep are called through the process's second return
// stack addressed by EBP, and yes/no answers come back in the carry flag.
//
// Also here: the fighters' entrances at the start of a round (drop from
// above, diagonal jump in from a screen edge, or the stance), the wait until
// the opponent stands still, the bank wait, the palette loop of a joining
// second player, and the wait for the round that ends in the kind's routine.
// The unit is complete.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

constexpr uint32_t ROW_BYTES = 320;
constexpr uint32_t ROW_DWORDS = 80;


// ---- Guest data of the computer opponent ----------------------------------------
constexpr uint32_t STANCE_PAUSE_CHANCE = 0x00509224u;
constexpr uint32_t AIR_ANSWER_CHANCE = 0x00509238u;
constexpr uint32_t GROUND_ANSWER_CHANCE = 0x0050924Cu;
constexpr uint32_t CROUCH_UNTHROWABLE_CHANCE = 0x00509260u;
constexpr uint32_t HISTORY_LIMIT_TABLE = 0x005094F0u;
constexpr uint32_t SPECIAL_MOVE_ROUTINES = 0x00509504u;
constexpr uint32_t RANDOM_MOVE_ROUTINES = 0x00509528u;
constexpr uint32_t ATTACK_BUDGET_TABLE = 0x0050953Cu;
constexpr uint32_t KIND_MOVE_AGE_TABLE = 0x00509550u;
constexpr uint32_t THROW_DISTANCE_TABLE = 0x00509564u;
constexpr uint32_t THROWS_TABLE = 0x00509578u;
constexpr uint32_t KIND_MOVE_COUNTER_TABLE = 0x0050958Cu;
constexpr uint32_t RUSH_THRESHOLD_TABLE = 0x005095A0u;
// ---- Guest data of the entrances ------------------------------------------------
constexpr uint32_t ROUND_ROUTINES = 0x005094CCu;

// ---- Routines of this unit ----------------------------------------------------
constexpr uint32_t FIGHTER_DROP_IN = 0x0040796Eu;
constexpr uint32_t FIGHTER_BANKS_ENSURE_LOADED = 0x00407A82u;
constexpr uint32_t FIGHTER_JUMP_IN = 0x00407B4Cu;
constexpr uint32_t ENTRANCE_WAIT_OPPONENT_STILL = 0x00407BA4u;
constexpr uint32_t ENTRANCE_PICK_START_X = 0x00407C00u;
constexpr uint32_t SAME_KIND_PALETTE_LOOP = 0x00407C21u;
constexpr uint32_t FIGHTER_AWAIT_ROUND = 0x00407CC4u;
constexpr uint32_t AI_FIGHTER_MAIN = 0x00407CE4u;
constexpr uint32_t AI_FIGHTER_MAIN_KIND_CHANGE = 0x00407D2Bu;
constexpr uint32_t AI_GATED_CHANCE_STEP = 0x00407DBBu;
constexpr uint32_t AI_APPROACH_RESUME = 0x00407DDFu;
constexpr uint32_t AI_WAIT_WHILE_OPPONENT_AIRBORNE = 0x00407EB3u;
constexpr uint32_t AI_CLOSE_ATTACK = 0x00407EF5u;
constexpr uint32_t AI_SPECIAL_MOVE_BY_KIND = 0x00407F3Du;
constexpr uint32_t AI_RANDOM_MOVE = 0x00407F5Eu;
constexpr uint32_t AI_ATTACK_SEQUENCE_39H_LEVEL = 0x00407FAEu;
constexpr uint32_t AI_WALK_TO_DISTANCE = 0x00408067u;
constexpr uint32_t AI_THROW_DISTANCE_FOR_LEVEL = 0x00408108u;
constexpr uint32_t FIGHTER_START_WALK_FORWARD = 0x0040811Au;
constexpr uint32_t AI_INIT_PROCESS = 0x0040817Au;
constexpr uint32_t AI_RUSH_CHECK = 0x004081BFu;
constexpr uint32_t AI_RUSH_THROW_HOOK = 0x004081DAu;
constexpr uint32_t AI_RUSH = 0x004081F8u;
constexpr uint32_t AI_ATTACK_SEQUENCE = 0x00408250u;
constexpr uint32_t AI_CROUCH_ATTACK_SEQUENCE = 0x004083C8u;

// ---- Routines of other units ----------------------------------------------------
constexpr uint32_t AI_RESUME_MAIN = 0x00408511u;
constexpr uint32_t AI_STAND_UP = 0x00408516u;
constexpr uint32_t AI_TRY_THROW = 0x0040852Au;
constexpr uint32_t AI_BACK_OFF_AFTER_CHANCE = 0x0040855Cu;
constexpr uint32_t AI_GATED_CHANCE_509274 = 0x00408652u;
constexpr uint32_t AI_KIND_MOVE = 0x004086C4u;
constexpr uint32_t AI_RESTART_SCRIPT16 = 0x00408778u;
constexpr uint32_t AI_THROW = 0x00408803u;
constexpr uint32_t AI_REACTION_DISPATCH = 0x0040882Eu;
constexpr uint32_t OPPONENT_X_VELOCITY = 0x00409077u;
constexpr uint32_t PLAYER_WORDS_58_COUNT = 0x00409188u;
constexpr uint32_t AI_JUMP_STRAIGHT_THEN_SCRIPT6 = 0x00409379u;
constexpr uint32_t AI_SCRIPT8_ACTION_301H = 0x00409844u;
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t FIGHTER_RESET_STATE = 0x00409B1Eu;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
constexpr uint32_t OPPONENT_ACTION_IN_113_302_201 = 0x00409B7Bu;
constexpr uint32_t AI_MOVE_CHECK_DISTANCE = 0x00409BABu;
constexpr uint32_t AI_THROW_CHECK = 0x00409BF3u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
constexpr uint32_t RANDOM_TABLE_JUMP = 0x00409C3Au;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t FIGHTER_PLAY_SCRIPT13 = 0x0040A470u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT16 = 0x0040A740u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT36H = 0x0040B1BFu;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT26H = 0x0040B218u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT3DH = 0x0040B269u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu;
constexpr uint32_t OPPONENT_IS_BLOCKING = 0x0040BA17u;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OBJECT_FACES_OPPONENT = 0x0040BAE7u;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t FIGHTER_FLAG40_SCRIPT2A = 0x0040FCB2u;
constexpr uint32_t FIGHTER_LOOP_4115B0 = 0x004115B0u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u;
constexpr uint32_t SLOT_BANK_BASE = 0x00401DD4u;
constexpr uint32_t SCENE_PROCESS_RESUME = 0x004050FAu;
constexpr uint32_t PLAYER1_FIGHTER_CREATE = 0x00409E22u;
constexpr uint32_t PLAYER2_FIGHTER_CREATE = 0x00409E93u;
constexpr uint32_t FIGHTER_JUMP_DIAGONAL = 0x0040A614u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t IDLE_UNTIL_FLAG_544480 = 0x00418FE8u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline bool zero() { return (unit_materialize_eflags() & 0x40u) != 0; }
inline uint32_t input_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18); }
inline uint32_t dec_mem32(uint32_t address) {
  const uint32_t v = guest_dec(ds_read32(address), 4);
  ds_write32(address, v);
  return v;
}
inline uint32_t dec_mem16(uint32_t address) {
  const uint32_t v = guest_dec(ds_read16(address), 2);
  ds_write16(address, v);
  return v;
}
// The arguments of ai_attack_sequence.
inline void attack_arguments(uint32_t budget, uint32_t ticks, uint32_t first, uint32_t second, uint32_t hook,
                             uint32_t script) {
  reg[EAX] = budget;
  reg[EBX] = ticks;
  ds_write32(ENGINE_TEMP_40, first);
  reg[ECX] = second;
  ds_write32(ENGINE_TEMP_44, hook);
  ds_write32(SCRIPT_REG, script);
}
// The next dword of the script at script_reg is not 0 (EDX = script_reg).
inline bool script_goes_on() {
  reg[EDX] = ds_read32(SCRIPT_REG);
  guest_sub(ds_read32(reg[EDX]), 0, 4);
  return ds_read32(reg[EDX]) != 0;
}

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
  uint32_t esi = reg[ESI], edi = reg[EDI], ebp = reg[EBP], eax = reg[EAX];
  uint32_t rows = reg[ECX] & 0xFFu;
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
  reg[ESI] = esi;
  reg[EDI] = edi;
  reg[EBP] = ebp;
  reg[EAX] = eax;
  set_low8(ECX, rows);
  return resume;
}

}  // namespace

#define JUMP_OUT(target) return (target)
// Sleep n ticks: AX = n, CALL process_sleep.
#define SLEEP(ticks, resume) do { set_low16(EAX, (ticks)); CALL_OUT(PROCESS_SLEEP, (resume)); } while (0)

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
  // ==== The computer-controlled fighter ==========================================
  // ESI = the fighter's ProcessRecord, EDI = its object, [ESI+2Ch] the opponent's
  // object, [ESI+30h] its ProcessRecord; EBP addresses the process's data stack.

  // ---- ai_script_run_with_reactions: EBP call, AX = ticks per image ----------
  case 0x004078e0:
    ds_write16(reg[ESI] + 0x66, 0);
    reg[EDX] = ebp_pop();  // the caller's return address leaves the data stack
    ds_write32(AUX_REG_5C, reg[EDX]);
    CALL_OUT(SCRIPT_SET_DELAY, 0x004078F7u);
  case 0x004078f7:
    SLEEP(1, 0x00407901u);
  case 0x00407901:
    CALL_OUT(SCRIPT_TICK, 0x00407906u);
  case 0x00407906:
    CALL_OUT(AI_REACTION_DISPATCH, 0x0040790Bu);
  case 0x0040790b:
    if (script_goes_on()) GOTO_ENTRY(0x004078F7u);
    [[fallthrough]];
  case 0x00407917:
    GOTO_ENTRY(ds_read32(AUX_REG_5C));

  // ==== Entrances at the start of a round ===========================================
  // Each is the first code of a fighter process (ESI = its ProcessRecord); EDI
  // is the new fighter chain once the creator has run.

  // ---- player1_drop_in ---------------------------------------------------------------
  case 0x0040791d:
    if (ds_read8(GAME_MODE) == 0x0Bu) GOTO_ENTRY(0x00407935u);
    [[fallthrough]];
  case 0x00407926:
    EBP_CALL(ENTRANCE_WAIT_OPPONENT_STILL, 0x00407935u);
  case 0x00407935:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    ds_write32(SCRIPT_REG, 0x40u);
    CALL_OUT(PLAYER1_FIGHTER_CREATE, 0x00407949u);
  case 0x00407949:
    GOTO_ENTRY(FIGHTER_DROP_IN);

  // ---- player2_drop_in: always waits for the opponent ---------------------------
  case 0x0040794b:
    EBP_CALL(ENTRANCE_WAIT_OPPONENT_STILL, 0x0040795Au);
  case 0x0040795a:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    ds_write32(SCRIPT_REG, 0x40u);
    CALL_OUT(PLAYER2_FIGHTER_CREATE, FIGHTER_DROP_IN);

  // ---- fighter_drop_in: falls from above the view, lands, shakes the screen ----
  case 0x0040796e:
    reg[EAX] = 0x9Fu;
    CALL_OUT(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, 0x00407978u);
  case 0x00407978:
    reg[EAX] = ds_read32(FLOOR_LINE) - 0x11Fu;
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x00407987u);
  case 0x00407987:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0040798Eu);
  case 0x0040798e:
    ds_write32(SCRIPT_REG, 5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040799Du);
  case 0x0040799d:
    CALL_OUT(SCRIPT_SEEK_LAST, 0x004079A2u);
  case 0x004079a2:
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 8);
    reg[EAX] = 0x1Eu;
    reg[EBX] = 0x25800u;
    ds_write32(ENGINE_TEMP_4C, 0);
    ds_write32(AUX_REG_58, 0x7D00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x004079D6u);
  case 0x004079d6:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x004079DDu);
  case 0x004079dd:
    reg[EAX] = 0x34u;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004079E7u);
  case 0x004079e7:
    ds_write32(AUX_REG_5C, 0x8000Au);
    CALL_OUT(START_SHAKE_PROCESS, 0x004079F6u);
  case 0x004079f6:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00407A0Au);
  case 0x00407a0a:
    SLEEP(0x20u, 0x00407A14u);
  case 0x00407a14:
    // Game over (0Bh) skips only the turn; effect 47h plays either way.
    if (ds_read8(GAME_MODE) == 0x0Bu) GOTO_ENTRY(0x00407A22u);
    [[fallthrough]];
  case 0x00407a1d:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00407A22u);
  case 0x00407a22:
    reg[EAX] = 0x47u;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00407A2Cu);
  case 0x00407a2c:
    ds_write32(SCRIPT_REG, 0x0Cu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00407A3Bu);
  case 0x00407a3b:
    reg[EAX] = 8;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00407A4Fu);
  case 0x00407a4f:
    SLEEP(0x60u, 0x00407A59u);
  case 0x00407a59:
    CALL_OUT(FIGHTER_START_STANCE, 0x00407A5Eu);
  case 0x00407a5e:
    SLEEP(1, 0x00407A68u);
  case 0x00407a68:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00407A6Fu);
  case 0x00407a6f:
    CALL_OUT(SCRIPT_TICK, 0x00407A74u);
  case 0x00407a74:
    if (ds_read8(FIGHT_ENABLED) == 0) GOTO_ENTRY(0x00407A5Eu);
    [[fallthrough]];
  case 0x00407a7d:
    GOTO_ENTRY(0x00407CD3u);

  // ---- fighter_banks_ensure_loaded: EBP call, EAX = kind -------------------------
  case 0x00407a82:
    ebp_push(reg[EAX]);
    CALL_OUT(SLOT_BANK_BASE, 0x00407A8Du);
  case 0x00407a8d:
    if (reg[EAX] != 0) GOTO_ENTRY(0x00407AAAu);
    [[fallthrough]];
  case 0x00407a91:
    // The bank is not asked for again: the loop only watches the record's flag.
    reg[EAX] = ds_read32(AUX_REG_5C);
    if (ds_read16(reg[EAX] + 0x54) & 0x200u) GOTO_ENTRY(0x00407AAAu);
    [[fallthrough]];
  case 0x00407a9e:
    SLEEP(1, 0x00407AA8u);
  case 0x00407aa8:
    GOTO_ENTRY(0x00407A91u);
  case 0x00407aaa:
    reg[EAX] = ebp_pop();
    reg[EDX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
    CALL_OUT(LOAD_SLOT_BANKS, 0x00407ABBu);
  case 0x00407abb:
    EBP_RET();

  // ---- player1_jump_in -----------------------------------------------------------------
  case 0x00407ac1:
    EBP_CALL(ENTRANCE_WAIT_OPPONENT_STILL, 0x00407AD0u);
  case 0x00407ad0:
    CALL_ENTRY(ENTRANCE_PICK_START_X, 0x00407AD5u);
  case 0x00407ad5:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    EBP_CALL(FIGHTER_BANKS_ENSURE_LOADED, 0x00407AE6u);
  case 0x00407ae6:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    CALL_OUT(PLAYER1_FIGHTER_CREATE, 0x00407AF0u);
  case 0x00407af0:
    ds_write32(PLAYER1_RECORD + 0x20, 0x80u);
    ds_write32(PLAYER1_RECORD + 0x24, 0);
    GOTO_ENTRY(FIGHTER_JUMP_IN);

  // ---- player2_jump_in -----------------------------------------------------------------
  case 0x00407b06:
    EBP_CALL(ENTRANCE_WAIT_OPPONENT_STILL, 0x00407B15u);
  case 0x00407b15:
    CALL_ENTRY(ENTRANCE_PICK_START_X, 0x00407B1Au);
  case 0x00407b1a:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    EBP_CALL(FIGHTER_BANKS_ENSURE_LOADED, 0x00407B2Eu);
  case 0x00407b2e:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    CALL_OUT(PLAYER2_FIGHTER_CREATE, 0x00407B38u);
  case 0x00407b38:
    ds_write32(PLAYER2_RECORD + 0x20, 0x80u);
    ds_write32(PLAYER2_RECORD + 0x24, 0);
    [[fallthrough]];

  // ---- fighter_jump_in: a diagonal jump toward the opponent -----------------------
  case 0x00407b4c:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00407B51u);
  case 0x00407b51:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00407B58u);
  case 0x00407b58:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00407B5Du);
  case 0x00407b5d:
    if (!carry()) GOTO_ENTRY(0x00407B75u);
    [[fallthrough]];
  case 0x00407b5f:
    reg[EAX] = 0x0Eu;
    reg[EBX] = 0x0Fu;
    ds_write32(AUX_REG_5C, 0x26666u);
    GOTO_ENTRY(0x00407B89u);
  case 0x00407b75:
    reg[EBX] = 0x0Eu;
    reg[EAX] = 0x0Fu;
    ds_write32(AUX_REG_5C, 0xFFFD999Au);
    [[fallthrough]];
  case 0x00407b89:
    EBP_CALL_OUT(FIGHTER_JUMP_DIAGONAL, 0x00407B98u);
  case 0x00407b98:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00407B9Fu);
  case 0x00407b9f:
    GOTO_ENTRY(FIGHTER_AWAIT_ROUND);

  // ---- entrance_wait_opponent_still: EBP call ------------------------------------------
  case 0x00407ba4:
    SLEEP(1, 0x00407BAEu);
  case 0x00407bae:
    if (ds_read32(ds_read32(reg[ESI] + 0x2C) + 8) != 0) GOTO_ENTRY(0x00407BA4u);
    [[fallthrough]];
  case 0x00407bba:
    reg[EAX] = 0x1002u;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x00407BC4u);
  case 0x00407bc4:
    // No fight-scene process to restart: nothing is written, the entrance goes on.
    if (reg[EAX] == 0) GOTO_ENTRY(0x00407BCEu);
    reg[EDX] = SCENE_PROCESS_RESUME;
    CALL_OUT(PROCESS_RESTART, 0x00407BCEu);
  case 0x00407bce: {
    ds_write32(SPACING_HOLDOFF, 0x40u);
    const uint32_t opponent_x = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(ds_read32(reg[ESI] + 0x2C) + 0x12)));
    const uint32_t scroll_x = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(SCROLL_X)));
    ds_write32(ENGINE_TEMP_4C, guest_sub(scroll_x, opponent_x, 4));
    if (!(ds_read32(ENGINE_TEMP_4C) & 0x80000000u)) GOTO_ENTRY(0x00407BFAu);
  }
    [[fallthrough]];
  case 0x00407bf4:
    ds_write32(ENGINE_TEMP_4C, guest_neg(ds_read32(ENGINE_TEMP_4C), 4));
    [[fallthrough]];
  case 0x00407bfa:
    EBP_RET();

  // ---- entrance_pick_start_x: script_reg = 1, or 340 with the opponent near the left
  case 0x00407c00:
    ds_write32(SCRIPT_REG, 1);
    guest_sub(ds_read32(ENGINE_TEMP_4C), 0x9Fu, 4);
    if (ds_read32(ENGINE_TEMP_4C) >= 0x9Fu) GOTO_ENTRY(0x00407C20u);
    [[fallthrough]];
  case 0x00407c16:
    ds_write32(SCRIPT_REG, 0x154u);
    [[fallthrough]];
  case 0x00407c20:
    GUEST_RET(0);

  // ---- same_kind_palette_loop: a joining player 2 in the stance, never left ------
  case 0x00407c21:
    CALL_OUT(FIGHTER_START_STANCE, 0x00407C26u);
  case 0x00407c26:
    ds_write32(AUX_REG_5C, 0);
    [[fallthrough]];
  case 0x00407c30:
    SLEEP(1, 0x00407C3Au);
  case 0x00407c3a:
    CALL_OUT(SCRIPT_TICK, 0x00407C3Fu);
  case 0x00407c3f:
    if (ds_read32(PLAYER1_RECORD) == 0) GOTO_ENTRY(0x00407C30u);
    [[fallthrough]];
  case 0x00407c4b:
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00407C81u);
    [[fallthrough]];
  case 0x00407c57:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    guest_sub(reg[EAX], ds_read32(PLAYER2_KIND), 4);
    if (reg[EAX] != ds_read32(PLAYER2_KIND)) GOTO_ENTRY(0x00407C7Fu);
    [[fallthrough]];
  case 0x00407c66:
    ds_write32(AUX_REG_5C, 1);
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EAX] = ds_read32(KIND_PALETTES_SAME_KIND + reg[EBX] * 4);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x00407C7Fu);
  case 0x00407c7f:
    GOTO_ENTRY(0x00407C30u);
  case 0x00407c81:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    guest_sub(reg[EAX], ds_read32(PLAYER2_KIND), 4);
    if (reg[EAX] == ds_read32(PLAYER2_KIND)) GOTO_ENTRY(0x00407C7Fu);
    [[fallthrough]];
  case 0x00407c90:
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EAX] = ds_read32(KIND_PALETTES + reg[EBX] * 4);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x00407C9Fu);
  case 0x00407c9f:
    GOTO_ENTRY(0x00407C26u);

  // ---- player1_fighter_start, player2_fighter_start: the stance, then the round --
  case 0x00407ca1:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    CALL_OUT(PLAYER1_FIGHTER_CREATE, 0x00407CABu);
  case 0x00407cab:
    GOTO_ENTRY(FIGHTER_AWAIT_ROUND);
  case 0x00407cad:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    CALL_OUT(PLAYER2_FIGHTER_CREATE, 0x00407CB7u);
  case 0x00407cb7:
    if (ds_read8(GAME_MODE) == 4) GOTO_ENTRY(SAME_KIND_PALETTE_LOOP);
    [[fallthrough]];

  // ---- fighter_await_round: the stance until the round begins, then the kind's routine
  case 0x00407cc4:
    EBP_CALL_OUT(IDLE_UNTIL_FLAG_544480, 0x00407CD3u);
  case 0x00407cd3:
    reg[EAX] = ROUND_ROUTINES;
    CALL_OUT(KIND_TABLE_DWORD, 0x00407CDDu);
  case 0x00407cdd:
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_fighter_start: set up, then the decision loop -----------------------
  case 0x00407cdf:
    CALL_ENTRY(AI_INIT_PROCESS, AI_FIGHTER_MAIN);

  // ---- ai_fighter_main ------------------------------------------------------------
  case 0x00407ce4:
    reg[EBP] = reg[ESI] + 0xACu;
    reg[EDX] = ds_read16(reg[ESI] + 0x54);
    ds_write32(ENGINE_TEMP_44, reg[EDX]);
    guest_logic(reg[EDX] & 0x40u, 1);
    if (reg[EDX] & 0x40u) JUMP_OUT(FIGHTER_FLAG40_SCRIPT2A);
    [[fallthrough]];
  case 0x00407d00:
    guest_logic(reg[EDX] & 0x80u, 1);
    if (reg[EDX] & 0x80u) JUMP_OUT(FIGHTER_LOOP_4115B0);
    [[fallthrough]];
  // ---- ai_fighter_main_loop: one decision ------------------------------------------
  case 0x00407d0c:
    CALL_OUT(FIGHTER_RESET_STATE, 0x00407D11u);
  case 0x00407d11:
    CALL_OUT(AI_REACTION_DISPATCH, 0x00407D16u);
  case 0x00407d16:
    CALL_OUT(FIGHTER_START_STANCE, 0x00407D1Bu);
  case 0x00407d1b:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00407D20u);
  case 0x00407d20:
    if (!carry()) JUMP_OUT(AI_RESTART_SCRIPT16);
    [[fallthrough]];
  case 0x00407d26:
    CALL_OUT(MODE_DISPATCH, 0x00407D2Bu);
  case 0x00407d2b:  // the kind-changing fighter takes kind 5 or 4
    guest_sub(ds_read8(SPECIAL_MATCH), 0, 1);
    if (ds_read8(SPECIAL_MATCH) == 0) GOTO_ENTRY(0x00407D55u);
    [[fallthrough]];
  case 0x00407d34:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x100u, 2);
    if (!(ds_read16(reg[ESI] + 0x54) & 0x100u)) GOTO_ENTRY(0x00407D55u);
    [[fallthrough]];
  case 0x00407d3c:
    reg[EAX] = 4;
    guest_sub(ds_read32(RANDOM_STATE), 0, 4);
    if (!(ds_read32(RANDOM_STATE) & 0x80000000u)) GOTO_ENTRY(0x00407D52u);
    [[fallthrough]];
  case 0x00407d4d:
    reg[EAX] = 5;
    [[fallthrough]];
  case 0x00407d52:
    ds_write32(reg[EDI] + 0x48, reg[EAX]);
    [[fallthrough]];
  case 0x00407d55:
    reg[EAX] = STANCE_PAUSE_CHANCE;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00407D5Fu);
  case 0x00407d5f:
    if (!carry()) GOTO_ENTRY(0x00407DABu);
    [[fallthrough]];
  case 0x00407d61:  // the stance pause
    CALL_OUT(OBJECT_STOP, 0x00407D66u);
  case 0x00407d66:
    CALL_OUT(FIGHTER_START_STANCE, 0x00407D6Bu);
  case 0x00407d6b:
    reg[EAX] = 0x20;
    CALL_OUT(RANDOM_RANGE, 0x00407D75u);
  case 0x00407d75:
    set_low16(EAX, guest_add(reg[EAX], 0x20u, 2));
    ds_write16(reg[ESI] + 0x64, reg[EAX]);
    [[fallthrough]];
  case 0x00407d7c:
    SLEEP(1, 0x00407D86u);
  case 0x00407d86:
    CALL_ENTRY(AI_RUSH_CHECK, 0x00407D8Bu);
  case 0x00407d8b:
    CALL_OUT(MODE_DISPATCH, 0x00407D90u);
  case 0x00407d90:
    CALL_OUT(SCRIPT_TICK, 0x00407D95u);
  case 0x00407d95:
    CALL_OUT(AI_REACTION_DISPATCH, 0x00407D9Au);
  case 0x00407d9a:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00407D9Fu);
  case 0x00407d9f:
    if (!carry()) JUMP_OUT(AI_RESTART_SCRIPT16);
    [[fallthrough]];
  case 0x00407da5:
    if (dec_mem16(reg[ESI] + 0x64) != 0) GOTO_ENTRY(0x00407D7Cu);
    [[fallthrough]];
  case 0x00407dab:
    CALL_ENTRY(AI_RUSH_CHECK, 0x00407DB0u);
  case 0x00407db0:
    CALL_OUT(AI_MOVE_CHECK_DISTANCE, 0x00407DB5u);
  case 0x00407db5:
    if (carry()) GOTO_ENTRY(AI_SPECIAL_MOVE_BY_KIND);
    [[fallthrough]];
  case 0x00407dbb:
    CALL_OUT(AI_GATED_CHANCE_509274, 0x00407DC0u);
  case 0x00407dc0:
    if (carry()) JUMP_OUT(AI_KIND_MOVE);
    [[fallthrough]];
  case 0x00407dc6:  // the approach to 59 pixels
    ds_write32(AUX_REG_5C, 0x3Bu);
    EBP_CALL(AI_WALK_TO_DISTANCE, AI_APPROACH_RESUME);
  case 0x00407ddf:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00407DE4u);
  case 0x00407de4:
    if (!carry()) GOTO_ENTRY(0x00407E71u);
    [[fallthrough]];
  case 0x00407dea:  // the answer to an opponent in the air
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00407DEFu);
  case 0x00407def:
    guest_sub(reg[ECX], 0x19u, 4);
    if (reg[ECX] < 0x19u) GOTO_ENTRY(AI_WAIT_WHILE_OPPONENT_AIRBORNE);
    [[fallthrough]];
  case 0x00407df8:
    reg[EAX] = HISTORY_LIMIT_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00407E02u);
  case 0x00407e02:
    ds_write32(ENGINE_TEMP_4C, reg[EAX]);
    reg[EBX] = 0x10Eu;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x00407E11u);
  case 0x00407e11:
    ds_write32(ENGINE_TEMP_48, reg[ECX]);
    reg[EBX] = 0x118u;
    CALL_OUT(PLAYER_WORDS_58_COUNT, 0x00407E21u);
  case 0x00407e21:
    reg[ECX] = guest_add(reg[ECX], ds_read32(ENGINE_TEMP_48), 4);
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_4C), 4);
    if (reg[ECX] >= ds_read32(ENGINE_TEMP_4C)) GOTO_ENTRY(0x00407E3Bu);
    [[fallthrough]];
  case 0x00407e2f:
    reg[EAX] = AIR_ANSWER_CHANCE;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00407E39u);
  case 0x00407e39:
    if (!carry()) GOTO_ENTRY(AI_WAIT_WHILE_OPPONENT_AIRBORNE);
    [[fallthrough]];
  case 0x00407e3b:
    CALL_OUT(OPPONENT_X_VELOCITY, 0x00407E40u);
  case 0x00407e40:
    if (zero()) GOTO_ENTRY(0x00407E4Eu);
    [[fallthrough]];
  case 0x00407e42:
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00407E47u);
  case 0x00407e47:
    if (!carry()) GOTO_ENTRY(0x00407E63u);
    [[fallthrough]];
  case 0x00407e49:
    GOTO_ENTRY(AI_ATTACK_SEQUENCE_39H_LEVEL);
  case 0x00407e4e:  // straight up: the coin of the random state
    guest_sub(ds_read32(RANDOM_STATE), 0, 4);
    if (ds_read32(RANDOM_STATE) & 0x80000000u) GOTO_ENTRY(0x00407E5Eu);
    JUMP_OUT(AI_JUMP_STRAIGHT_THEN_SCRIPT6);
  case 0x00407e5e:
    GOTO_ENTRY(AI_ATTACK_SEQUENCE_39H_LEVEL);
  case 0x00407e63:  // moving away
    guest_sub(ds_read32(LEVEL_INDEX), 4, 4);
    if (ds_read32(LEVEL_INDEX) > 4u) JUMP_OUT(AI_KIND_MOVE);
    [[fallthrough]];
  case 0x00407e6c:
    GOTO_ENTRY(AI_WAIT_WHILE_OPPONENT_AIRBORNE);
  case 0x00407e71:  // the answer on the ground
    CALL_ENTRY(AI_RUSH_CHECK, 0x00407E76u);
  case 0x00407e76:
    CALL_OUT(OPPONENT_ACTION_IN_113_302_201, 0x00407E7Bu);
  case 0x00407e7b:
    if (carry()) GOTO_ENTRY(AI_CROUCH_ATTACK_SEQUENCE);
    [[fallthrough]];
  case 0x00407e81:
    reg[EAX] = GROUND_ANSWER_CHANCE;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x00407E8Bu);
  case 0x00407e8b:
    if (!carry()) GOTO_ENTRY(AI_RANDOM_MOVE);
    [[fallthrough]];
  case 0x00407e91:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00407E96u);
  case 0x00407e96:
    if (!carry()) GOTO_ENTRY(AI_CLOSE_ATTACK);
    [[fallthrough]];
  case 0x00407e98:
    CALL_OUT(OPPONENT_X_VELOCITY, 0x00407E9Du);
  case 0x00407e9d:
    if (zero()) GOTO_ENTRY(AI_ATTACK_SEQUENCE_39H_LEVEL);
    [[fallthrough]];
  case 0x00407ea3:
    CALL_OUT(OPPONENT_MOVING_TOWARD, 0x00407EA8u);
  case 0x00407ea8:
    if (carry()) GOTO_ENTRY(AI_ATTACK_SEQUENCE_39H_LEVEL);
    [[fallthrough]];
  case 0x00407eae:
    GOTO_ENTRY(AI_FIGHTER_MAIN);

  // ---- ai_wait_while_opponent_airborne: stance until the opponent lands -------
  case 0x00407eb3:
    CALL_OUT(OBJECT_STOP, 0x00407EB8u);
  case 0x00407eb8:
    CALL_OUT(FIGHTER_START_STANCE, 0x00407EBDu);
  case 0x00407ebd:
    SLEEP(1, 0x00407EC7u);
  case 0x00407ec7:
    CALL_OUT(SCRIPT_TICK, 0x00407ECCu);
  case 0x00407ecc:
    CALL_OUT(AI_REACTION_DISPATCH, 0x00407ED1u);
  case 0x00407ed1:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00407ED6u);
  case 0x00407ed6:
    if (!carry()) GOTO_ENTRY(0x00407EE4u);
    [[fallthrough]];
  case 0x00407ed8:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00407EDDu);
  case 0x00407edd:
    if (carry()) GOTO_ENTRY(0x00407EBDu);
    [[fallthrough]];
  case 0x00407edf:
    GOTO_ENTRY(AI_FIGHTER_MAIN);
  case 0x00407ee4:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT16, 0x00407EF3u);
  case 0x00407ef3:
    GOTO_ENTRY(AI_WAIT_WHILE_OPPONENT_AIRBORNE);

  // ---- ai_close_attack --------------------------------------------------------------
  case 0x00407ef5:
    CALL_OUT(AI_MOVE_CHECK_DISTANCE, 0x00407EFAu);
  case 0x00407efa:
    if (carry()) GOTO_ENTRY(AI_SPECIAL_MOVE_BY_KIND);
    [[fallthrough]];
  case 0x00407efc:
    attack_arguments(0x14, 2, 2, 3, 0, 0x13);
    EBP_CALL(AI_ATTACK_SEQUENCE, 0x00407F38u);
  case 0x00407f38:
    GOTO_ENTRY(AI_FIGHTER_MAIN);

  // ---- ai_special_move_by_kind ---------------------------------------------------------
  case 0x00407f3d:
    reg[EAX] = SPECIAL_MOVE_ROUTINES;
    CALL_OUT(KIND_TABLE_DWORD, 0x00407F47u);
  case 0x00407f47:
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(AI_GATED_CHANCE_STEP);
    [[fallthrough]];
  case 0x00407f4f:
    reg[ECX] = ds_read32(INPUT_DRIVER_IMAGE);
    reg[ECX] = ds_read32(reg[ECX] + 0x18);
    ds_write16(reg[ESI] + 0x26, reg[ECX]);
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_random_move -------------------------------------------------------------------
  case 0x00407f5e:
    reg[EAX] = 5;
    reg[EBX] = RANDOM_MOVE_ROUTINES;
    JUMP_OUT(RANDOM_TABLE_JUMP);

  // ---- attack sequence presets ----------------------------------------------------------
  case 0x00407f6d:  // ai_attack_sequence_39h_back_off
    attack_arguments(2, 3, 0, 1, 0, 0x39);
    EBP_CALL(AI_ATTACK_SEQUENCE, 0x00407FA9u);
  case 0x00407fa9:
    JUMP_OUT(AI_BACK_OFF_AFTER_CHANCE);
  case 0x00407fae:  // ai_attack_sequence_39h_level
    reg[EAX] = ATTACK_BUDGET_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00407FB8u);
  case 0x00407fb8:
    attack_arguments(reg[EAX], 3, 0, 1, 0, 0x39);
    EBP_CALL(AI_ATTACK_SEQUENCE, 0x00407FEFu);
  case 0x00407fef:
    GOTO_ENTRY(AI_FIGHTER_MAIN);
  case 0x00407ff4:  // ai_attack_sequence_13h_level
    reg[EAX] = ATTACK_BUDGET_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00407FFEu);
  case 0x00407ffe:
    attack_arguments(reg[EAX], 1, 2, 3, 0, 0x13);
    EBP_CALL(AI_ATTACK_SEQUENCE, 0x00408035u);
  case 0x00408035:
    GOTO_ENTRY(AI_FIGHTER_MAIN);

  // ---- wrappers of attack moves -------------------------------------------------------
  case 0x0040803a:  // ai_attack_script26h
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT26H, 0x00408049u);
  case 0x00408049:
    GOTO_ENTRY(AI_FIGHTER_MAIN);
  case 0x0040804e:  // ai_attack_script3Dh
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT3DH, 0x0040805Du);
  case 0x0040805d:
    GOTO_ENTRY(AI_FIGHTER_MAIN);
  case 0x00408062:  // ai_crouch_attack
    GOTO_ENTRY(AI_CROUCH_ATTACK_SEQUENCE);

  // ---- ai_walk_to_distance: EBP call, aux_reg_5c = stop distance ----------------
  case 0x00408067:
    CALL_ENTRY(FIGHTER_START_WALK_FORWARD, 0x0040806Cu);
  case 0x0040806c:
    ds_write16(reg[ESI] + 0x40, 0x305u);
    [[fallthrough]];
  case 0x00408072:
    SLEEP(1, 0x0040807Cu);
  case 0x0040807c:
    CALL_OUT(MODE_DISPATCH, 0x00408081u);
  case 0x00408081:
    CALL_OUT(SCRIPT_TICK, 0x00408086u);
  case 0x00408086:
    CALL_OUT(AI_REACTION_DISPATCH, 0x0040808Bu);
  case 0x0040808b:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00408090u);
  case 0x00408090:
    if (!carry()) JUMP_OUT(AI_RESTART_SCRIPT16);
    [[fallthrough]];
  case 0x00408096:
    CALL_ENTRY(AI_THROW_DISTANCE_FOR_LEVEL, 0x0040809Bu);
  case 0x0040809b:
    if (zero()) GOTO_ENTRY(0x004080A8u);
    [[fallthrough]];
  case 0x0040809d:
    CALL_OUT(AI_THROW_CHECK, 0x004080A2u);
  case 0x004080a2:
    if (carry()) JUMP_OUT(AI_THROW);
    [[fallthrough]];
  case 0x004080a8:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004080ADu);
  case 0x004080ad:  // the per-kind move check: only on the loop's approach
    guest_sub(ss_read32(reg[EBP]), AI_APPROACH_RESUME, 4);
    if (ss_read32(reg[EBP]) != AI_APPROACH_RESUME) GOTO_ENTRY(0x004080F1u);
    [[fallthrough]];
  case 0x004080b6:
    guest_sub(reg[ECX], 0x66u, 4);
    if (reg[ECX] < 0x66u) GOTO_ENTRY(0x004080F1u);
    [[fallthrough]];
  case 0x004080bb:
    reg[EAX] = KIND_MOVE_AGE_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x004080C5u);
  case 0x004080c5:
    if (zero()) GOTO_ENTRY(0x004080F1u);
    [[fallthrough]];
  case 0x004080c7:
    reg[EDX] = guest_sub(input_request_count(), ds_read32(MOVE_INPUT_SNAPSHOT), 4);
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] < reg[EAX]) GOTO_ENTRY(0x004080F1u);
    [[fallthrough]];
  case 0x004080da:
    CALL_OUT(AI_GATED_CHANCE_509274, 0x004080DFu);
  case 0x004080df:
    if (!carry()) GOTO_ENTRY(0x004080F1u);
    [[fallthrough]];
  case 0x004080e1:
    reg[EAX] = 0x1E;
    CALL_OUT(RANDOM_CHANCE, 0x004080EBu);
  case 0x004080eb:
    if (carry()) JUMP_OUT(AI_KIND_MOVE);
    [[fallthrough]];
  case 0x004080f1:
    guest_sub(ds_read32(AUX_REG_5C), reg[ECX], 4);
    if (ds_read32(AUX_REG_5C) < reg[ECX]) GOTO_ENTRY(0x00408072u);
    [[fallthrough]];
  case 0x004080fd:
    CALL_OUT(OBJECT_STOP, 0x00408102u);
  case 0x00408102:
    EBP_RET();

  // ---- ai_throw_distance_for_level: 00524B50h = EAX = the distance, ZF = none ---
  case 0x00408108:
    reg[EAX] = THROW_DISTANCE_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00408112u);
  case 0x00408112:
    ds_write32(ENGINE_TEMP_50, reg[EAX]);
    GUEST_RET(0);

  // ---- fighter_start_walk_forward ----------------------------------------------------
  case 0x0040811a:
    ds_write32(SCRIPT_REG, 1);
    reg[EAX] = 5;
    CALL_OUT(OBJECT_KIND_IS, 0x0040812Eu);
  case 0x0040812e:
    if (!carry()) GOTO_ENTRY(0x0040813Au);
    [[fallthrough]];
  case 0x00408130:
    ds_write32(SCRIPT_REG, 0x51u);
    [[fallthrough]];
  case 0x0040813a:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040813Fu);
  case 0x0040813f:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x100u, 2);
    if (!(ds_read16(reg[ESI] + 0x54) & 0x100u)) GOTO_ENTRY(0x00408165u);
    [[fallthrough]];
  case 0x00408147:
    guest_sub(ds_read8(SPECIAL_MATCH), 1, 1);
    if (ds_read8(SPECIAL_MATCH) != 1) GOTO_ENTRY(0x00408165u);
    [[fallthrough]];
  case 0x00408150:
    reg[EAX] = 3;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040815Au);
  case 0x0040815a:
    reg[EAX] = 0x33333u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x00408164u);
  case 0x00408164:
    GUEST_RET(0);
  case 0x00408165:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040816Fu);
  case 0x0040816f:
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_TOWARD, 0x00408179u);
  case 0x00408179:
    GUEST_RET(0);

  // ---- ai_init_process: the process becomes computer-controlled ----------------
  case 0x0040817a:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) & 0xFFFEu, 2));
    reg[EAX] = THROWS_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00408189u);
  case 0x00408189:
    ds_write16(reg[ESI] + 0x28, reg[EAX]);
    reg[EAX] = KIND_MOVE_COUNTER_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00408197u);
  case 0x00408197:
    ds_write16(reg[ESI] + 0x68, reg[EAX]);
    reg[EAX] = 0;
    ds_write16(reg[ESI] + 0x2A, 0);
    ds_write16(reg[ESI] + 0x26, 0);
    CALL_OUT(FIGHTER_RESET_STATE, 0x004081AAu);
  case 0x004081aa:
    GUEST_RET(0);

  // ---- ai_main_again ------------------------------------------------------------------
  case 0x004081ba:
    GOTO_ENTRY(AI_FIGHTER_MAIN);

  // ---- ai_rush_check: a crouching opponent, long enough, is rushed ------------
  case 0x004081bf:
    CALL_OUT(OPPONENT_ACTION_IN_113_302_201, 0x004081C4u);
  case 0x004081c4:
    if (!carry()) GOTO_ENTRY(0x004081D9u);
    [[fallthrough]];
  case 0x004081c6:
    reg[EAX] = RUSH_THRESHOLD_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x004081D0u);
  case 0x004081d0:
    reg[EBX] = ds_read32(reg[ESI] + 0x30);
    guest_sub(ds_read16(reg[EBX] + 0x64), reg[EAX], 2);
    if (ds_read16(reg[EBX] + 0x64) >= (reg[EAX] & 0xFFFFu)) GOTO_ENTRY(AI_RUSH);
    [[fallthrough]];
  case 0x004081d9:
    GUEST_RET(0);

  // ---- ai_rush_throw_hook: called before each hit test of the rush -------------
  case 0x004081da:
    CALL_OUT(OPPONENT_IS_BLOCKING, 0x004081DFu);
  case 0x004081df:
    if (carry()) GOTO_ENTRY(0x004081F7u);
    [[fallthrough]];
  case 0x004081e1:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004081E6u);
  case 0x004081e6:
    guest_sub(reg[ECX], 0x3Cu, 4);
    if (reg[ECX] > 0x3Cu) GOTO_ENTRY(0x004081F7u);
    [[fallthrough]];
  case 0x004081eb:
    reg[EAX] = guest_pop32();  // the hook's return address
    reg[EBP] = reg[ESI] + 0xACu;
    JUMP_OUT(AI_THROW);
  case 0x004081f7:
    GUEST_RET(0);

  // ---- ai_rush ---------------------------------------------------------------------------
  case 0x004081f8:
    reg[EAX] = guest_pop32();  // the return address of the ai_rush_check call
    ds_write32(AUX_REG_5C, 0x39u);
    EBP_CALL(AI_WALK_TO_DISTANCE, 0x00408212u);
  case 0x00408212:
    attack_arguments(0x14, 1, 2, 3, AI_RUSH_THROW_HOOK, 0x13);
    EBP_CALL(AI_ATTACK_SEQUENCE, 0x0040824Bu);
  case 0x0040824b:
    GOTO_ENTRY(AI_FIGHTER_MAIN);

  // ---- ai_attack_sequence: swings with two descriptors in turn while they hit --
  // Frame on the data stack: [EBP] script number, [EBP+4] hook, [EBP+8] second
  // descriptor, [EBP+0Ch] first descriptor, [EBP+10h] the caller's return.
  case 0x00408250:
    ebp_push(ds_read32(ENGINE_TEMP_40));
    ebp_push(reg[ECX]);
    ebp_push(ds_read32(ENGINE_TEMP_44));
    ebp_push(ds_read32(SCRIPT_REG));
    ds_write16(reg[ESI] + 0x52, reg[EAX]);
    ds_write16(reg[ESI] + 0x3C, reg[EBX]);
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x00408287u);
  case 0x00408287:
    ds_write32(SCRIPT_REG, ss_read32(reg[EBP]));
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00408295u);
  case 0x00408295:  // first swing
    reg[EAX] = 3;
    reg[EBX] = 0x102u;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x004082AEu);
  case 0x004082ae:
    reg[EAX] = guest_logic(ss_read32(reg[EBP] + 4), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x004082B7u);
    [[fallthrough]];
  case 0x004082b5:
    CALL_ENTRY(reg[EAX], 0x004082B7u);
  case 0x004082b7:
    reg[EAX] = ss_read32(reg[EBP] + 0x0C);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x004082BFu);
  case 0x004082bf:
    CALL_OUT(ATTACK_CHECK_HIT, 0x004082C4u);
  case 0x004082c4:
    if (!carry()) GOTO_ENTRY(0x0040832Bu);
    [[fallthrough]];
  case 0x004082c6:
    if (dec_mem16(reg[ESI] + 0x52) == 0) GOTO_ENTRY(0x0040832Bu);
    [[fallthrough]];
  case 0x004082cc:
    SLEEP(ds_read16(reg[ESI] + 0x3C), 0x004082D5u);
  case 0x004082d5:  // second swing
    reg[EAX] = 3;
    reg[EBX] = 0x102u;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x004082EEu);
  case 0x004082ee:
    reg[EAX] = guest_logic(ss_read32(reg[EBP] + 4), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x004082F7u);
    [[fallthrough]];
  case 0x004082f5:
    CALL_ENTRY(reg[EAX], 0x004082F7u);
  case 0x004082f7:
    reg[EAX] = ss_read32(reg[EBP] + 8);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x004082FFu);
  case 0x004082ff:
    CALL_OUT(ATTACK_CHECK_HIT, 0x00408304u);
  case 0x00408304:
    if (!carry()) GOTO_ENTRY(0x0040831Au);
    [[fallthrough]];
  case 0x00408306:
    if (dec_mem16(reg[ESI] + 0x52) == 0) GOTO_ENTRY(0x0040831Au);
    [[fallthrough]];
  case 0x0040830c:
    SLEEP(ds_read16(reg[ESI] + 0x3C), 0x00408315u);
  case 0x00408315:
    GOTO_ENTRY(0x00408295u);
  case 0x0040831a:  // the last swing was the second descriptor's
    ds_write32(SCRIPT_REG, ss_read32(reg[EBP]) + 1);
    GOTO_ENTRY(0x0040833Bu);
  case 0x0040832b:  // the last swing was the first descriptor's
    ds_write32(SCRIPT_REG, ss_read32(reg[EBP]) + 2);
    [[fallthrough]];
  case 0x0040833b:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00408340u);
  case 0x00408340:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00408354u);
  case 0x00408354:
    ds_write32(SCRIPT_REG, ss_read32(reg[EBP]));
    ds_write32(ENGINE_TEMP_44, ss_read32(reg[EBP] + 4));
    reg[ECX] = ss_read32(reg[EBP] + 8);
    reg[EDX] = ss_read32(reg[EBP] + 0x0C);
    ds_write32(ENGINE_TEMP_40, reg[EDX]);
    reg[EBP] += 0x10;
    EBP_RET();

  // ---- ai_attack_script36h ------------------------------------------------------------
  case 0x004083b4:
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT36H, 0x004083C3u);
  case 0x004083c3:
    GOTO_ENTRY(AI_FIGHTER_MAIN_KIND_CHANGE);

  // ---- ai_crouch_attack_sequence -------------------------------------------------------
  case 0x004083c8:
    ds_write16(reg[EDI] + 0x1C, ds_read16(reg[EDI] + 0x1C) | 0x2000u);
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT13, 0x004083DDu);
  case 0x004083dd: {
    // PUSHFD / POPFD around the clearing of the unthrowable bit.
    const uint32_t flags = unit_materialize_eflags();
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) & ~0x2000u, 2));
    ds_write32(AUX_REG_5C, 8);
    set_eflags(flags);
    if (!(flags & 1u)) GOTO_ENTRY(0x004083FBu);
  }
    [[fallthrough]];
  case 0x004083f1:
    ds_write32(AUX_REG_5C, 0x10u);
    [[fallthrough]];
  case 0x004083fb:
    SLEEP(1, 0x00408405u);
  case 0x00408405:
    CALL_OUT(AI_REACTION_DISPATCH, 0x0040840Au);
  case 0x0040840a:
    CALL_OUT(AI_TRY_THROW, 0x0040840Fu);
  case 0x0040840f:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004083FBu);
    [[fallthrough]];
  case 0x00408417:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0040841Cu);
  case 0x0040841c:
    ds_write32(AUX_REG_58, reg[ECX]);
    reg[EAX] = CROUCH_UNTHROWABLE_CHANCE;
    CALL_OUT(RANDOM_CHANCE_BY_LEVEL, 0x0040842Cu);
  case 0x0040842c:
    if (!carry()) GOTO_ENTRY(0x00408434u);
    [[fallthrough]];
  case 0x0040842e:
    ds_write16(reg[EDI] + 0x1C, ds_read16(reg[EDI] + 0x1C) | 0x2000u);
    [[fallthrough]];
  case 0x00408434:
    reg[EAX] = 3;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040843Eu);
  case 0x0040843e:
    SLEEP(1, 0x00408448u);
  case 0x00408448:
    CALL_OUT(SCRIPT_TICK, 0x0040844Du);
  case 0x0040844d:
    CALL_OUT(AI_REACTION_DISPATCH, 0x00408452u);
  case 0x00408452:
    CALL_OUT(AI_TRY_THROW, 0x00408457u);
  case 0x00408457:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0040845Cu);
  case 0x0040845c:
    if (carry()) JUMP_OUT(AI_STAND_UP);
    [[fallthrough]];
  case 0x00408462:
    if (script_goes_on()) GOTO_ENTRY(0x0040843Eu);
    [[fallthrough]];
  case 0x00408470:
    reg[EAX] = 0x20;
    CALL_OUT(RANDOM_RANGE, 0x0040847Au);
  case 0x0040847a:
    reg[EAX] = guest_add(reg[EAX], 0x10u, 4);
    ds_write32(AUX_REG_5C, reg[EAX]);
    [[fallthrough]];
  case 0x00408482:
    SLEEP(1, 0x0040848Cu);
  case 0x0040848c:
    CALL_OUT(AI_TRY_THROW, 0x00408491u);
  case 0x00408491:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00408496u);
  case 0x00408496:
    CALL_OUT(AI_REACTION_DISPATCH, 0x0040849Bu);
  case 0x0040849b:
    guest_push32(ds_read32(AUX_REG_58));
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004084A6u);
  case 0x004084a6:
    ds_write32(AUX_REG_58, guest_pop32());
    guest_sub(reg[ECX], 0x66u, 4);
    if (reg[ECX] > 0x66u) JUMP_OUT(AI_SCRIPT8_ACTION_301H);
    [[fallthrough]];
  case 0x004084b5:
    guest_sub(reg[ECX], ds_read32(AUX_REG_58), 4);
    if (reg[ECX] < ds_read32(AUX_REG_58)) GOTO_ENTRY(AI_CROUCH_ATTACK_SEQUENCE);
    [[fallthrough]];
  case 0x004084c1:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x004084C6u);
  case 0x004084c6:
    if (carry()) JUMP_OUT(AI_STAND_UP);
    [[fallthrough]];
  case 0x004084c8:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00408482u);
    [[fallthrough]];
  case 0x004084d0:  // stand up
    ds_write16(reg[ESI] + 0x40, 0x301u);
    ds_write32(SCRIPT_REG, 8);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004084E5u);
  case 0x004084e5:
    reg[EAX] = 2;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004084EFu);
  case 0x004084ef:
    SLEEP(1, 0x004084F9u);
  case 0x004084f9:
    CALL_OUT(AI_REACTION_DISPATCH, 0x004084FEu);
  case 0x004084fe:
    CALL_OUT(SCRIPT_TICK, 0x00408503u);
  case 0x00408503:
    if (script_goes_on()) GOTO_ENTRY(0x004084EFu);
    JUMP_OUT(AI_RESUME_MAIN);
TRANSLATED_UNIT_END
