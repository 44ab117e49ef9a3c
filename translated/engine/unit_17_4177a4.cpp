// Unit 17: guest 004177A4h-00418AC0h (engine core).
//
// Built so far: the sound-effect layer at the end of the unit (0041875Ch up
// to the unit's end): the effect routines that look an effect number up in
// the effect tables (sound_effect, sound_effect_player,
// sound_effect_for_player, sound_effect_either_player), the routines that
// choose an effect by the fighter's kind or at random, the kind-table jumps,
// sound_stop_all, sound_channels_clear and the start of sound_sequence_run
// (its opcode handlers lie at the start of unit 18).
//
// Not held yet: the fighter selection cursor, the keyboard menus, the options
// menu and the key configuration screen (004177A4h-0041875Ch); their
// addresses are the no-translation fault.
//
// A sequence whose channel byte, bits 2 and 3 cleared, is 10h or more would
// take a channel record inside the process pool: it runs without a channel
// record, as channel byte 0 does.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Engine temporaries and guest data -------------------------------------------
constexpr uint32_t TEMP_40 = 0x00524B40u;
constexpr uint32_t TEMP_44 = 0x00524B44u;
constexpr uint32_t MODE_FLAG = 0x00524B70u;
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t SOUND_OFF = 0x0054447Au;
constexpr uint32_t SOUND_EFFECT_TABLE = 0x0050ED0Au;
constexpr uint32_t SOUND_EFFECT_TABLE_END = 0x0050EE0Au;
constexpr uint32_t PLAYER1_EFFECT_TABLE = 0x0050E904u;
constexpr uint32_t PLAYER2_EFFECT_TABLE = 0x0050EB16u;
constexpr uint32_t KIND_SOUND_TABLE_80 = 0x0050EE80u;
constexpr uint32_t KIND_SOUND_TABLE_9C = 0x0050EE9Cu;
constexpr uint32_t KIND_SOUND_TABLE_C0 = 0x0050EEC0u;
constexpr uint32_t SOUND_CHANNELS = 0x005563ECu;  // channel n at 005563E4h + 8n
constexpr uint32_t CHANNEL_RECORD_BASE = 0x005563E4u;
constexpr uint32_t SOUND_CHANNELS_SIZE = 32;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t SEQUENCE_OPCODE_1 = 0x00418AC0u;     // handlers of sound_sequence_run
constexpr uint32_t SEQUENCE_OPCODE_2_UP = 0x00418ACAu;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t SOUND_REQUEST = 0x00418BF9u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t SOUND_RANDOM_FROM_RANGE = 0x004188BEu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_SEQUENCE_RUN = 0x00418AAFu;
// Made-up resume points (see the labels).
constexpr uint32_t SELECT_PLAYER_TABLE = 0x0041897Au;
constexpr uint32_t TABLE_LOOKUP = 0x004189B0u;

inline uint32_t kind() { return ds_read32(reg[EDI] + 0x48); }

// Start of every effect routine: EAX, EBX, [00524B40h] and ECX pushed.
inline void effect_save() {
  guest_push32(reg[EAX]);
  guest_push32(reg[EBX]);
  guest_push32(ds_read32(TEMP_40));
  guest_push32(reg[ECX]);
}
// Its end: the four back, CF as given.
inline void effect_restore(uint32_t cf) {
  reg[ECX] = guest_pop32();
  ds_write32(TEMP_40, guest_pop32());
  reg[EBX] = guest_pop32();
  reg[EAX] = guest_pop32();
  set_carry(cf);
}

// CMP byte [sound_off],0: non-zero leaves CF = 0 and ZF = 0.
inline bool sound_is_off() { return guest_sub(ds_read8(SOUND_OFF), 0, 1) != 0; }

// The random effect ECX .. ECX+EDX-1.
inline void random_choice(uint32_t first, uint32_t count) {
  reg[ECX] = first;
  reg[EDX] = count;
}

}  // namespace

TRANSLATED_UNIT(chunk_4177a4, 0x004177A4u, 0x00418AC0u)

  // ==== kind_jump_50ee80: the kind's entry of table 0050EE80h ====
  case 0x0041875c:
    reg[EAX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_80 + 4 * reg[EAX]));

  // ==== targets of the kind tables: a fixed or random effect of the player ====
  case 0x00418766:  // sound_player_47
    reg[EAX] = 47;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x00418770:  // sound_player_57
    reg[EAX] = 57;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x0041877a:  // sound_player_94
    reg[EAX] = 94;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== kind_jump_50ee9c ====
  case 0x00418784:
    reg[EAX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_9C + 4 * reg[EAX]));

  case 0x0041878e:  // sound_random_3_from_88
    random_choice(88, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x0041879d:  // sound_player_57_b
    reg[EAX] = 57;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004187a7:  // sound_random_3_from_91
    random_choice(91, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x004187b6:  // sound_player_67
    reg[EAX] = 67;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== random effects of the player ====
  case 0x004187c0:  // sound_random_2_from_14
    random_choice(14, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_voice_40: 56 for kind 3, else 40 ====
  case 0x004187cf:
    reg[EAX] = 40;
    guest_sub(kind(), 3, 4);
    if (kind() == 3) reg[EAX] = 56;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_voice_34: 120-122 for kind 6, else 34-36 ====
  case 0x004187eb:
    guest_sub(kind(), 6, 4);
    if (kind() == 6) random_choice(120, 3);
    else random_choice(34, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_voice_38: 109-110 for kind 6, else 38-39 ====
  case 0x0041880f:
    guest_sub(kind(), 6, 4);
    if (kind() == 6) random_choice(109, 2);
    else random_choice(38, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  case 0x0041882e:  // sound_random_4_from_0
    random_choice(0, 4);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x0041883a:  // sound_random_3_from_5
    random_choice(5, 3);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x00418846:  // sound_random_2_from_10
    random_choice(10, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);
  case 0x00418852:  // sound_random_2_from_20
    random_choice(20, 2);
    GOTO_ENTRY(SOUND_RANDOM_FROM_RANGE);

  // ==== sound_effect_by_kind: 61, 107 or 32, plus 1 when bit 31 is clear ====
  case 0x0041885e:
    reg[EAX] = 32;
    if (kind() == 3) reg[EAX] = 61;
    if (kind() == 6) reg[EAX] = 107;
    if (static_cast<int32_t>(guest_logic(ds_read32(RANDOM_STATE), 4)) >= 0) reg[EAX] += 1;
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== kind_jump_50eec0: EAX holds three effect numbers ====
  case 0x00418890:
    reg[EBX] = kind();
    GOTO_ENTRY(ds_read32(KIND_SOUND_TABLE_C0 + 4 * reg[EBX]));

  case 0x0041889a:  // sound_player_byte2
    reg[EAX] = guest_shr(reg[EAX], 16, 4);
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004188a7:  // sound_player_byte0
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);
  case 0x004188b1:  // sound_player_byte1
    reg[EAX] = guest_shr(reg[EAX], 8, 4);
    reg[EAX] = guest_logic(reg[EAX] & 0xFFu, 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_random_from_range: ECX = first, EDX = how many ====
  case 0x004188be:
    reg[EAX] = reg[EDX];
    CALL_OUT(RANDOM_RANGE, 0x004188C5u);
  case 0x004188c5:  // made-up resume point
    reg[EAX] = guest_dec(reg[EAX], 4);
    reg[EAX] = guest_add(reg[EAX], reg[ECX], 4);
    GOTO_ENTRY(SOUND_EFFECT_PLAYER);

  // ==== sound_stop_all: sound code 0, then every channel free ====
  case 0x004188cd:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    reg[ECX] = guest_logic(0, 4);
    CALL_OUT(SOUND_REQUEST_CL, 0x004188D6u);
  case 0x004188d6:  // made-up resume point
    CALL_ENTRY(0x004188DEu, 0x004188DBu);
  case 0x004188db:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== sound_channels_clear: the 32 bytes, one byte store at a time ====
  case 0x004188de:
    reg[EBX] = SOUND_CHANNELS;
    reg[ECX] = SOUND_CHANNELS_SIZE;
    reg[EAX] = guest_logic(0, 4);
    do {
      ds_write8(reg[EBX], reg[EAX]);
      reg[EBX] = guest_inc(reg[EBX], 4);
    } while (--reg[ECX] != 0);  // LOOP
    GUEST_RET(0);

  // ==== sound_effect_for_player: EDX = a process id ====
  case 0x004188f1:
    effect_save();
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    GOTO_ENTRY(SELECT_PLAYER_TABLE);

  // ==== sound_effect_either_player: the table whose channel is held lower ====
  // A channel number above 4 in the tables reads past the channel records;
  // only reads happen there.
  case 0x00418904: {
    effect_save();
    const uint32_t n = reg[EAX];
    uint32_t k1 = (ds_read32(PLAYER1_EFFECT_TABLE + 4 * n) >> 24) & 0x7Fu;
    uint32_t k2 = (ds_read32(PLAYER2_EFFECT_TABLE + 4 * n) >> 24) & 0x7Fu;
    const uint32_t i1 = k1 == 0 ? 0 : k1 - 1;
    const uint32_t i2 = k2 == 0 ? 0 : k2 - 1;
    reg[ECX] = ds_read16(SOUND_CHANNELS + 8 * i1);
    ds_write32(TEMP_44, ds_read16(SOUND_CHANNELS + 8 * i2));
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    guest_sub(ds_read32(TEMP_44), reg[ECX], 4);
    reg[EDX] = ds_read32(TEMP_44) < reg[ECX] ? 2 : 1;  // a tie: player 1's table
    GOTO_ENTRY(SELECT_PLAYER_TABLE);
  }

  // ==== sound_effect_player: the table by the process id ====
  case 0x00418965:
    if (sound_is_off()) GUEST_RET(0);
    effect_save();
    reg[EBX] = PLAYER1_EFFECT_TABLE;
    reg[EDX] = ds_read16(reg[ESI] + 4);
    [[fallthrough]];
  case 0x0041897a:  // made-up resume point: EDX = 1 selects player 1's table
    guest_sub(reg[EDX], 1, 4);
    if (reg[EDX] != 1) reg[EBX] = PLAYER2_EFFECT_TABLE;
    reg[EBX] += 4 * reg[EAX];  // not bounded
    GOTO_ENTRY(TABLE_LOOKUP);

  // ==== sound_effect: numbers 0-63 of sound_effect_table ====
  case 0x00418993:
    if (sound_is_off()) GUEST_RET(0);
    effect_save();
    reg[EBX] = SOUND_EFFECT_TABLE + 4 * reg[EAX];
    guest_sub(reg[EBX], SOUND_EFFECT_TABLE_END, 4);
    if (reg[EBX] >= SOUND_EFFECT_TABLE_END) {
      effect_restore(1);
      GUEST_RET(0);
    }
    [[fallthrough]];
  case 0x004189b0: {  // made-up resume point: the table lookup, EBX = the entry's address
    ds_write32(MODE_FLAG, 0);
    reg[EBX] = ds_read32(reg[EBX]);
    if (guest_logic(reg[EBX], 4) == 0) {
      effect_restore(1);
      GUEST_RET(0);
    }
    if (reg[EBX] < 0x10000u) {  // a plain sound code
      reg[EAX] = reg[EBX] & 0xFFu;
      CALL_OUT(SOUND_REQUEST, 0x004189DAu);
    }
    const uint32_t channel = reg[EBX] >> 24;
    if ((channel & 0x7Fu) >= 1 && (channel & 0x7Fu) <= 4) {  // a single sound
      if (channel & 0x80u) ds_write32(MODE_FLAG, 1);
      reg[ECX] = reg[EBX] & 0xFFu;
      if (ds_read32(MODE_FLAG) != 0) {
        reg[EAX] = reg[ECX] | 0x100u;
        CALL_OUT(SOUND_REQUEST, 0x004189DAu);
      }
      if (guest_logic(reg[ECX], 4) != 0) {
        reg[EAX] = reg[ECX];
        CALL_OUT(SOUND_REQUEST, 0x004189DAu);
      }
      GOTO_ENTRY(0x004189DAu);
    }
    // A SoundSequence: channel byte k, priority p, then the program.
    const uint32_t head = ds_read16(reg[EBX]);
    reg[EBX] += 2;
    const uint32_t k = head >> 8, p = head & 0xFFu;
    uint32_t n = k & 0xF3u;
    if (k == 0 || n >= 0x10u) {
      reg[EAX] = 0;  // no channel record
      CALL_ENTRY(SOUND_SEQUENCE_RUN, 0x004189DAu);
    }
    if (n == 0) n = 1;
    reg[EAX] = CHANNEL_RECORD_BASE + 8 * n;
    guest_sub(p, ds_read16(reg[EAX]), 4);
    if (p < ds_read16(reg[EAX])) {  // the channel is held higher
      effect_restore(1);
      GUEST_RET(0);
    }
    ds_write16(reg[EAX], p);
    CALL_ENTRY(SOUND_SEQUENCE_RUN, 0x004189DAu);
  }
  case 0x004189da:  // made-up resume point: played
    effect_restore(0);
    GUEST_RET(0);

  // ==== sound_sequence_run: EAX = channel record or 0, EBX = next word ====
  // The opcode handlers follow at the start of unit 18.
  case 0x00418aaf:
    set_low16(EDX, ds_read16(reg[EBX]));
    reg[EBX] = guest_add(reg[EBX], 2, 4);
    guest_sub(reg[EDX], 1, 1);
    if ((reg[EDX] & 0xFFu) == 1) return SEQUENCE_OPCODE_1;
    return SEQUENCE_OPCODE_2_UP;

TRANSLATED_UNIT_END
