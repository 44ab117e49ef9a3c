// Unit 23: guest 0041F80Ah-0042071Ah (sprite drawing and random numbers).
//
// From 0041F80Ah up to 0041FB70h, the end of the fighters' reaction code of
// unit 22: the reaction bodies edge_throw_victim, hit_reaction_11_stagger,
// knockdown_reaction_9, held_by_opponent and hold_release_recover with their
// common tails (select_anim_35_and_run, knockdown_fall,
// knockdown_fall_landing), hold_restart_opponent, the screen shake
// (start_shake_process, shake_process, shake_process_6_8) and two delayed
// sound processes. They run in a fighter's process (ESI = its ProcessRecord,
// EDI = its object) or in their own.
//
// From 0041FB70h to the end of the unit, the six mirrored row drivers:
// draw_rows_mirrored_solid, draw_rows_mirrored_solid_clipped,
// draw_rows_mirrored_solid_quarter, draw_rows_mirrored_solid_quarter_clipped,
// draw_rows_mirrored and draw_rows_mirrored_clipped (whose driver exit and
// last two runs of a right-cut row lie in unit 24, 0042071Ah-00420770h).
//
// The drivers draw an RLE image mirrored: image pixel i of a row lands in
// column x + w - 1 - i. Tokens are dwords: bit 0 set, a skip of token >> 1
// pixels; bits 1-0 = 00, a literal run of token >> 2 pixels whose bytes
// follow, padded to dwords; bits 1-0 = 10, token >> 10 pixels of colour
// (token >> 2) & FFh. Runs are drawn by guest calls through the run tables
// mirrored_copy_runs and mirrored_fill_runs (guest data), each returning to
// an entry here. The one-colour drivers fill every run with the pattern EDX
// and never read pixel bytes; the image-colour drivers copy literal runs with
// the colour offset EBX and fill repeat runs with EBX plus the colour dword of
// the run's colour byte. The quarter-height drivers draw one image row of
// four, each on the next screen row, counting with quarter_skip_count.
//
// The clipped drivers first walk clip_top_rows image rows (counting it down
// to 0), stop clip_bottom_rows rows early, then cut every row at the left
// when clip_left_pixels is not 0, else at the right when clip_right_pixels is
// not 0, else go on in the unclipped driver's token loop. The one-colour
// drivers keep the budget or the cut in EBX, the image-colour driver in EDX.
// No flag result of these routines is read after them: they keep no lazy
// record.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/sprites/mirrored_rows.h"
#include "translated/units.h"

using namespace mirrored_rows;

namespace {

inline int32_t as_signed(uint32_t value) { return static_cast<int32_t>(value); }

// Exchanges EAX and EBX.
inline void swap_eax_ebx() {
  const uint32_t eax = reg[EAX];
  reg[EAX] = reg[EBX];
  reg[EBX] = eax;
}

// ---- Fighter routines and the screen shake --------------------------------------
constexpr uint32_t HELD_POSE_SCRIPTS = 0x00511674u;
constexpr uint32_t HELD_OFFSETS = 0x0051167Du;
constexpr uint32_t RELEASE_SCRIPTS = 0x005116A1u;

constexpr uint32_t SHAKE_ID = 0x200Bu;
constexpr uint32_t EFFECT_ID = 0x2003u;
constexpr uint32_t HOLD_LOOP_SLEEP_RESUME = 0x0041D399u;  // fighter_action_script_2b

// Routines of this unit.
constexpr uint32_t EDGE_THROW_COMMON = 0x0041F85Eu;
constexpr uint32_t HELD_BY_OPPONENT = 0x0041F97Cu;
constexpr uint32_t SHAKE_PROCESS_6_8 = 0x0041FA88u;
constexpr uint32_t SHAKE_PROCESS = 0x0041FA9Cu;
constexpr uint32_t DELAYED_SOUND_COMMON = 0x0041FB4Cu;

// Routines of other units.
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t FIGHTER_IS_INPUT_CONTROLLED = 0x0040BADDu;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t EFFECT_PROCESS_40F3EF = 0x0040F3EFu;
constexpr uint32_t FIGHTER_RETREAT = 0x00412593u;
constexpr uint32_t KIND7_CONTINUATION_415045 = 0x00415045u;
constexpr uint32_t KIND7_CONTINUATION_415152 = 0x00415152u;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t CREATE_PROCESS_UNIQUE = 0x00419F14u;
constexpr uint32_t REPLACE_OPPONENT_HELPERS = 0x0041D984u;
constexpr uint32_t PLAYER_WORDS_58_PUSH = 0x0041DD93u;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t FIGHTER_CHECK_EDGE_THROW = 0x0041DDC9u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t SLEEP_1_THEN_IDLE = 0x0041ECDBu;
constexpr uint32_t KIND_CALL_51162C = 0x0041EE81u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;

inline bool carry() { return unit_lazy_cf() != 0; }
inline void set_script(uint32_t n) { ds_write32(SCRIPT_REG, n); }
// sleep n: AX = passes to wait.
inline void set_wait(uint32_t n) { set_low16(EAX, n); }
// create i at s: process_create's arguments.
inline void set_spawn(uint32_t start, uint32_t id) {
  reg[EDX] = start;
  reg[EBX] = id;
}

}  // namespace

#define JUMP(target) GOTO_ENTRY(target)
#define FILL(n, return_eip) MIRRORED_CALL_RUN(MIRRORED_FILL_RUNS, (n), (return_eip))
#define COPY(n, return_eip) MIRRORED_CALL_RUN(MIRRORED_COPY_RUNS, (n), (return_eip))
#define EXIT() MIRRORED_DRIVER_EXIT()

TRANSLATED_UNIT(chunk_41f80a, 0x0041F80Au, 0x0042071Au)
  // ==== the end of a unit-22 reaction: the recovery dispatch ====
  case 0x0041f80a:
    return FIGHTER_REACTION_5115E4;

  // ==== edge_throw_victim: the thrown fighter's process ====
  case 0x0041f80f:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041F814u);
  case 0x0041f814:
    reg[EAX] = 0x26666u;
    JUMP(EDGE_THROW_COMMON);
  case 0x0041f81b:  // second entry
    reg[EAX] = 0x26666u;
    JUMP(EDGE_THROW_COMMON);

  // ==== hit_reaction_11_stagger ====
  case 0x0041f822:
    reg[EAX] = 18;
    CALL_OUT(SOUND_EFFECT, 0x0041F82Cu);
  case 0x0041f82c:
    reg[EAX] = 11;
    CALL_OUT(KIND_CALL_51162C, 0x0041F836u);
  case 0x0041f836:
    ds_write32(ENGINE_TEMP_4C, 1);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F845u);
  case 0x0041f845:
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F84Au);
  case 0x0041f84a:
    set_spawn(EFFECT_PROCESS_40F3EF, EFFECT_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F859u);

  // ==== select_anim_35_and_run: back away, script 35h, then idle ====
  case 0x0041f859:
    reg[EAX] = 0x19999u;
    [[fallthrough]];
  case 0x0041f85e:
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F863u);
  case 0x0041f863:
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041F86Du);
  case 0x0041f86d:
    if (carry()) return KIND7_CONTINUATION_415045;
    [[fallthrough]];
  case 0x0041f873:
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x0041F87Du);
  case 0x0041f87d:
    if (carry()) return FIGHTER_RETREAT;
    [[fallthrough]];
  case 0x0041f883:
    ds_write8(reg[ESI] + 0x56, 0);  // the hit counter
    set_script(0x35);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F896u);
  case 0x0041f896:
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0041F89Bu);
  case 0x0041f89b:
    if (carry()) JUMP(0x0041F8A3u);
    [[fallthrough]];
  case 0x0041f89d:
    ds_write16(reg[ESI] + 0x40, 0x200);
    [[fallthrough]];
  case 0x0041f8a3:
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F8B7u);
  case 0x0041f8b7:
    CALL_OUT(OBJECT_STOP, 0x0041F8BCu);
  case 0x0041f8bc:
    return FIGHTER_IDLE;

  // ==== knockdown_reaction_9 ====
  case 0x0041f8c1:
    reg[EAX] = 20;
    CALL_OUT(SOUND_EFFECT, 0x0041F8CBu);
  case 0x0041f8cb:
    reg[EAX] = 9;
    CALL_OUT(KIND_CALL_51162C, 0x0041F8D5u);
  case 0x0041f8d5:
    ds_write32(ENGINE_TEMP_4C, 0);
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041F8E4u);
  case 0x0041f8e4:
    CALL_OUT(KIND_JUMP_50EE9C, 0x0041F8E9u);
  case 0x0041f8e9:
    CALL_OUT(FIGHTER_CHECK_EDGE_THROW, 0x0041F8EEu);

  // ==== knockdown_fall: script 42, backward up and down ====
  case 0x0041f8ee:
    set_script(42);
    [[fallthrough]];
  case 0x0041f8f8:  // second entry
    reg[EAX] = 0x33333u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x0041F902u);
  case 0x0041f902:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F907u);
  case 0x0041f907:
    reg[EAX] = 8;
    reg[EBX] = 0xFFFB5000u;
    ds_write32(AUX_REG_58, 0x4B00u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041F934u);

  // ==== knockdown_fall_landing ====
  case 0x0041f934:
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0041F939u);
  case 0x0041f939:
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041F948u);
  case 0x0041f948:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));  // the pair's next script
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041F963u);
  case 0x0041f963:
    set_wait(3);
    CALL_OUT(PROCESS_SLEEP, 0x0041F96Du);
  case 0x0041f96d:
    return FIGHTER_REACTION_5115E4;

  // ==== hold_restart_opponent: the held opponent restarts in held_by_opponent ====
  case 0x0041f972:
    reg[EDX] = HELD_BY_OPPONENT;
    return REPLACE_OPPONENT_HELPERS;

  // ==== held_by_opponent: the held fighter follows its holder ====
  case 0x0041f97c:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041F984u);
  case 0x0041f984:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041F989u);
  case 0x0041f989:
    reg[EAX] = HELD_POSE_SCRIPTS;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041F993u);
  case 0x0041f993:
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041F99Du);
  case 0x0041f99d:
    CALL_OUT(SCRIPT_STEP, 0x0041F9A2u);
  case 0x0041f9a2:
    reg[EAX] = HELD_OFFSETS;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041F9ACu);
  case 0x0041f9ac:
    // High word: the y offset; low word: the x offset; both signed.
    reg[EBX] = guest_sar(reg[EAX], 16, 4);
    reg[EAX] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(reg[EAX])));
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041F9B9u);
  case 0x0041f9b9:
    ds_write32(ENGINE_TEMP_50, 0x112u);
    CALL_OUT(PLAYER_WORDS_58_PUSH, 0x0041F9C8u);
  case 0x0041f9c8:
    ds_write32(AUX_REG_5C, 0x80u);  // 128 passes at most
    [[fallthrough]];
  case 0x0041f9d2:
    set_wait(2);
    CALL_OUT(PROCESS_SLEEP, 0x0041F9DCu);
  case 0x0041f9dc:
    // Free as soon as the holder no longer sleeps in its hold loop.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    guest_sub(ds_read32(reg[EAX] + 0x1C), HOLD_LOOP_SLEEP_RESUME, 4);
    if (ds_read32(reg[EAX] + 0x1C) != HOLD_LOOP_SLEEP_RESUME) JUMP(0x0041F9F0u);
    [[fallthrough]];
  case 0x0041f9e8: {
    const uint32_t n = guest_dec(ds_read32(AUX_REG_5C), 4);
    ds_write32(AUX_REG_5C, n);
    if (n != 0) JUMP(0x0041F9D2u);
    [[fallthrough]];
  }
  case 0x0041f9f0:
    return FIGHTER_IDLE;

  // ==== hold_release_recover: the released fighter's process ====
  case 0x0041f9f5:
    set_spawn(SHAKE_PROCESS_6_8, SHAKE_ID);
    CALL_OUT(PROCESS_CREATE, 0x0041FA04u);
  case 0x0041fa04:
    CALL_OUT(OBJECT_STOP, 0x0041FA09u);
  case 0x0041fa09:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041FA0Eu);
  case 0x0041fa0e:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0041FA13u);
  case 0x0041fa13:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041FA18u);
  case 0x0041fa18:
    reg[EAX] = RELEASE_SCRIPTS;
    CALL_OUT(KIND_TABLE_BYTE, 0x0041FA22u);
  case 0x0041fa22:
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041FA2Cu);
  case 0x0041fa2c:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041FA31u);
  case 0x0041fa31:
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041FA45u);
  case 0x0041fa45:
    reg[EAX] = 5;  // the script data after the first script's end
    EBP_CALL_OUT(SCRIPT_RUN, 0x0041FA59u);
  case 0x0041fa59:
    set_wait(4);
    CALL_OUT(PROCESS_SLEEP, 0x0041FA63u);
  case 0x0041fa63:
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x0041FA6Du);
  case 0x0041fa6d:
    if (carry()) return SLEEP_1_THEN_IDLE;
    [[fallthrough]];
  case 0x0041fa73:
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0041FA7Du);
  case 0x0041fa7d:
    if (carry()) return KIND7_CONTINUATION_415152;
    [[fallthrough]];
  case 0x0041fa83:
    return FIGHTER_REACTION_5115E4;

  // ==== shake_process_6_8 (id 200Bh): amplitude 6, 8 steps ====
  case 0x0041fa88:
    ds_write32(AUX_REG_5C, 6);
    ds_write32(AUX_REG_58, 8);
    [[fallthrough]];

  // ==== shake_process (id 200Bh): aux_reg_5c = amplitude, aux_reg_58 = count ====
  // The amplitude goes into the scroll word as a 32-bit sum: a carry or
  // borrow reaches the word after it.
  case 0x0041fa9c:
    ds_write32(SCROLL_Y, guest_add(ds_read32(SCROLL_Y), ds_read32(AUX_REG_5C), 4));
    set_wait(3);
    CALL_OUT(PROCESS_SLEEP, 0x0041FAB6u);
  case 0x0041fab6: {
    ds_write32(AUX_REG_5C, guest_neg(ds_read32(AUX_REG_5C), 4));
    const uint32_t n = guest_dec(ds_read32(AUX_REG_58), 4);
    ds_write32(AUX_REG_58, n);
    if (n != 0) JUMP(SHAKE_PROCESS);
    [[fallthrough]];
  }
  case 0x0041fac4:
    return PROCESS_EXIT;

  // ==== start_shake_process: aux_reg_5c = amplitude << 16 | count ====
  // A running shake is ended first; aux_reg_5c is left holding the amplitude.
  case 0x0041fac9:
    guest_push32(ds_read32(AUX_REG_58));
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, guest_shr(ds_read32(AUX_REG_5C), 16, 4));
    ds_write32(AUX_REG_58, guest_shl(ds_read32(AUX_REG_58), 16, 4));
    ds_write32(AUX_REG_58, guest_shr(ds_read32(AUX_REG_58), 16, 4));
    reg[EAX] = SHAKE_ID;
    reg[EDX] = SHAKE_PROCESS;
    CALL_OUT(CREATE_PROCESS_UNIQUE, 0x0041FAFFu);
  case 0x0041faff:
    ds_write32(AUX_REG_58, guest_pop32());
    GUEST_RET(0);

  // ==== delayed_sound_process (id 201Bh): aux_reg_58 = the creator's record ====
  case 0x0041fb06:
    set_wait(16);
    CALL_OUT(PROCESS_SLEEP, 0x0041FB10u);
  case 0x0041fb10:
    reg[EAX] = ds_read32(PLAYER1_OBJECT);
    reg[EBX] = ds_read32(PLAYER2_OBJECT);
    guest_sub(ds_read32(reg[EAX] + 0x48), 6, 4);
    if (ds_read32(reg[EAX] + 0x48) == 6) JUMP(DELAYED_SOUND_COMMON);
    [[fallthrough]];
  case 0x0041fb21:
    guest_sub(ds_read32(reg[EBX] + 0x48), 6, 4);
    if (ds_read32(reg[EBX] + 0x48) == 6) JUMP(DELAYED_SOUND_COMMON);
    [[fallthrough]];
  case 0x0041fb27:
    reg[EAX] = 400;
    CALL_OUT(RANDOM_CHANCE, 0x0041FB31u);
  case 0x0041fb31:
    if (!carry()) JUMP(DELAYED_SOUND_COMMON);
    [[fallthrough]];
  case 0x0041fb33:
    reg[EAX] = 74;
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0041FB3Du);
  case 0x0041fb3d:
    return PROCESS_EXIT;

  // ==== delayed_sound_process_b (id 201Bh) ====
  case 0x0041fb42:
    set_wait(16);
    CALL_OUT(PROCESS_SLEEP, 0x0041FB4Cu);
  case 0x0041fb4c:
    // The process takes the id of the creating fighter's process.
    reg[EDX] = ds_read32(AUX_REG_58);
    ds_write16(reg[ESI] + 0x04, ds_read16(reg[EDX] + 0x04));
    reg[EAX] = 30;
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0041FB64u);
  case 0x0041fb64:
    return PROCESS_EXIT;

  // ==== draw_rows_mirrored_solid ==========================================
  case 0x0041fb70:
    setup_rows(EBX);
    reg[EDX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  case 0x0041fb88:  // token loop
    if (load_token()) JUMP(0x0041fbb4u);
    [[fallthrough]];
  case 0x0041fb8e:
    if (shift_out()) JUMP(0x0041fbccu);
    [[fallthrough]];
  case 0x0041fb92:  // literal: its pixel bytes are passed over
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL(reg[EAX], 0x0041fba3u);
  case 0x0041fba3:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fba7:
    if (row_end() != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fbaf:
    EXIT();
  case 0x0041fbb4:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fbbd:
    if (row_end() != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fbc5:
    EXIT();
  case 0x0041fbcc:  // repeat: the colour byte is not used
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL(reg[EAX], 0x0041fbd9u);
  case 0x0041fbd9:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fbdd:
    if (row_end() != 0) JUMP(0x0041fb88u);
    [[fallthrough]];
  case 0x0041fbe5:
    EXIT();

  // ==== draw_rows_mirrored_solid_clipped ==================================
  case 0x0041fbec:
    reg[EBP] -= ds_read32(CLIP_BOTTOM_ROWS);
    setup_rows(EBX);
    reg[EDX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  // ---- top cut: rows walked without drawing
  case 0x0041fc07:
    if (ds_read32(CLIP_TOP_ROWS) == 0) JUMP(0x0041fc70u);
    [[fallthrough]];
  case 0x0041fc13:
    if (load_token()) JUMP(0x0041fc3cu);
    [[fallthrough]];
  case 0x0041fc19:
    if (shift_out()) JUMP(0x0041fc54u);
    [[fallthrough]];
  case 0x0041fc1d:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fc13u);
    [[fallthrough]];
  case 0x0041fc2b:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041fc07u);
    [[fallthrough]];
  case 0x0041fc36:
    EXIT();
  case 0x0041fc3c:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fc13u);
    [[fallthrough]];
  case 0x0041fc43:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041fc07u);
    [[fallthrough]];
  case 0x0041fc4e:
    EXIT();
  case 0x0041fc54:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fc13u);
    [[fallthrough]];
  case 0x0041fc5e:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041fc07u);
    [[fallthrough]];
  case 0x0041fc69:
    EXIT();
  // ---- mode: left cut, right cut, or none
  case 0x0041fc70:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fc7c:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fc8c:
    JUMP(0x0041fb88u);
  // ---- left-cut row: EBX = the visible budget
  case 0x0041fc94:
    reg[EBX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_LEFT_PIXELS);
    [[fallthrough]];
  case 0x0041fc9d:
    if (load_token()) JUMP(0x0041fcccu);
    [[fallthrough]];
  case 0x0041fca3:
    if (shift_out()) JUMP(0x0041fce4u);
    [[fallthrough]];
  case 0x0041fca7:  // literal
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x0041fd00u);
    [[fallthrough]];
  case 0x0041fcab:
    FILL(reg[EAX], 0x0041fcb2u);
  case 0x0041fcb2:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] == 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fcc7:
    JUMP(0x0041fc9du);
  case 0x0041fccc:  // skip
    reg[ESI] += 4;
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x0041fd30u);
    [[fallthrough]];
  case 0x0041fcd3:
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fcdf:
    JUMP(0x0041fc9du);
  case 0x0041fce4:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x0041fd48u);
    [[fallthrough]];
  case 0x0041fcee:
    FILL(reg[EAX], 0x0041fcf5u);
  case 0x0041fcf5:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fcfb:
    JUMP(0x0041fc9du);
  case 0x0041fd00:  // literal across the cut: its first V = EBX pixels
    swap_eax_ebx();
    FILL(reg[EAX], 0x0041fd08u);
  case 0x0041fd08:
    reg[EDI] -= reg[EBX] - reg[EAX];
    reg[ESI] += padded(reg[EBX]) + 4;
    if (cl_sub(reg[EBX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fd1e:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fd2a:
    EXIT();
  case 0x0041fd30:  // skip across the cut
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fd36:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fd42:
    EXIT();
  case 0x0041fd48:  // repeat across the cut: EBX = n - V, EAX = V
    swap_eax_ebx();
    reg[EBX] -= reg[EAX];
    FILL(reg[EAX], 0x0041fd52u);
  case 0x0041fd52:
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EBX];
    if (cl_sub(reg[EBX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fd5a:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fd66:
    EXIT();
  // ---- rest of a left-cut row: walked, EDI moving on
  case 0x0041fd6c:
    if (load_token()) JUMP(0x0041fd98u);
    [[fallthrough]];
  case 0x0041fd72:
    if (shift_out()) JUMP(0x0041fdb4u);
    [[fallthrough]];
  case 0x0041fd76:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fd86:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fd92:
    EXIT();
  case 0x0041fd98:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fda1:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fdad:
    EXIT();
  case 0x0041fdb4:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fd6cu);
    [[fallthrough]];
  case 0x0041fdc0:
    if (row_end() != 0) JUMP(0x0041fc94u);
    [[fallthrough]];
  case 0x0041fdcc:
    EXIT();
  // ---- right-cut row: EBX = the pixels still to cut
  case 0x0041fdd0:
    reg[EBX] = ds_read32(CLIP_RIGHT_PIXELS);
    reg[EDI] -= reg[EBX];
    cl_sub(reg[EBX]);
    [[fallthrough]];
  case 0x0041fdda:
    if (load_token()) JUMP(0x0041fe0cu);
    [[fallthrough]];
  case 0x0041fde0:
    if (shift_out()) JUMP(0x0041fe2cu);
    [[fallthrough]];
  case 0x0041fde4:  // literal
    reg[EBX] -= reg[EAX];
    if (as_signed(reg[EBX]) >= 0) JUMP(0x0041fe54u);
    [[fallthrough]];
  case 0x0041fde8:  // across the cut: its last V = -EBX pixels
    reg[EBX] = 0u - reg[EBX];
    swap_eax_ebx();
    FILL(reg[EAX], 0x0041fdf2u);
  case 0x0041fdf2:
    reg[ESI] += padded(reg[EBX]) + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe00:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fe08:
    EXIT();
  case 0x0041fe0c:  // skip
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (as_signed(reg[EBX]) >= 0) JUMP(0x0041fddau);
    [[fallthrough]];
  case 0x0041fe13:
    if (reg[EBX] == 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe15:  // across the cut: V = -EBX pixels left of the cut
    reg[EBX] = 0u - reg[EBX];
    reg[EDI] -= reg[EBX];
    if (cl_sub(reg[EBX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe1d:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fe25:
    EXIT();
  case 0x0041fe2c:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe36:
    if (as_signed(reg[EBX]) > 0) JUMP(0x0041fddau);
    [[fallthrough]];
  case 0x0041fe38:  // across the cut: its last V pixels
    reg[EBX] = 0u - reg[EBX];
    reg[EAX] = reg[EBX];
    FILL(reg[EAX], 0x0041fe43u);
  case 0x0041fe43:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe47:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fe4f:
    EXIT();
  case 0x0041fe54:  // literal wholly cut
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] != 0) JUMP(0x0041fddau);
    [[fallthrough]];
  // ---- rest of a right-cut row: drawn whole
  case 0x0041fe65:
    if (load_token()) JUMP(0x0041fe94u);
    [[fallthrough]];
  case 0x0041fe6b:
    if (shift_out()) JUMP(0x0041feb0u);
    [[fallthrough]];
  case 0x0041fe6f:  // literal
    FILL(reg[EAX], 0x0041fe76u);
  case 0x0041fe76:
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe84:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fe90:
    EXIT();
  case 0x0041fe94:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fe9d:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fea9:
    EXIT();
  case 0x0041feb0:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL(reg[EAX], 0x0041febdu);
  case 0x0041febd:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fe65u);
    [[fallthrough]];
  case 0x0041fec1:
    if (row_end() != 0) JUMP(0x0041fdd0u);
    [[fallthrough]];
  case 0x0041fecd:
    EXIT();

  // ==== draw_rows_mirrored_solid_quarter ==================================
  case 0x0041fed8:
    reg[EBX] = ROW_BYTES + reg[ECX];
    reg[EBP] <<= 2;
    reg[EDI] = reg[EDI] + reg[ECX] - 1;
    guest_push32(reg[EBX]);
    reg[EDX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  case 0x0041fef0:  // token loop of a drawn row
    if (load_token()) JUMP(0x0041ff1cu);
    [[fallthrough]];
  case 0x0041fef6:
    if (shift_out()) JUMP(0x0041ff34u);
    [[fallthrough]];
  case 0x0041fefa:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL(reg[EAX], 0x0041ff0bu);
  case 0x0041ff0b:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fef0u);
    [[fallthrough]];
  case 0x0041ff0f:
    if (row_end() != 0) JUMP(0x0041ff54u);
    [[fallthrough]];
  case 0x0041ff17:
    EXIT();
  case 0x0041ff1c:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fef0u);
    [[fallthrough]];
  case 0x0041ff25:
    if (row_end() != 0) JUMP(0x0041ff54u);
    [[fallthrough]];
  case 0x0041ff2d:
    EXIT();
  case 0x0041ff34:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL(reg[EAX], 0x0041ff41u);
  case 0x0041ff41:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fef0u);
    [[fallthrough]];
  case 0x0041ff45:
    if (row_end() != 0) JUMP(0x0041ff54u);
    [[fallthrough]];
  case 0x0041ff4d:
    EXIT();
  // ---- three image rows walked without drawing after each drawn one
  case 0x0041ff54:
    ds_write32(QUARTER_SKIP_COUNT, 3);
    [[fallthrough]];
  case 0x0041ff5e:
    if (ds_read32(QUARTER_SKIP_COUNT) == 0) JUMP(0x0041fef0u);
    [[fallthrough]];
  case 0x0041ff6a:
    if (load_token()) JUMP(0x0041ff94u);
    [[fallthrough]];
  case 0x0041ff70:
    if (shift_out()) JUMP(0x0041ffacu);
    [[fallthrough]];
  case 0x0041ff74:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041ff6au);
    [[fallthrough]];
  case 0x0041ff82:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x0041ff5eu);
    [[fallthrough]];
  case 0x0041ff8d:
    EXIT();
  case 0x0041ff94:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041ff6au);
    [[fallthrough]];
  case 0x0041ff9b:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x0041ff5eu);
    [[fallthrough]];
  case 0x0041ffa6:
    EXIT();
  case 0x0041ffac:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041ff6au);
    [[fallthrough]];
  case 0x0041ffb6:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x0041ff5eu);
    [[fallthrough]];
  case 0x0041ffc1:
    EXIT();

  // ==== draw_rows_mirrored_solid_quarter_clipped ==========================
  // The blocks of draw_rows_mirrored_solid_clipped, in image rows; the end of
  // a drawn row goes on to three walked rows (004201A4h in left-cut mode,
  // 0042031Ch in right-cut mode).
  case 0x0041ffc8:
    reg[EBP] = (reg[EBP] - ds_read32(CLIP_BOTTOM_ROWS)) << 2;
    ds_write32(CLIP_TOP_ROWS, ds_read32(CLIP_TOP_ROWS) << 2);
    setup_rows(EBX);
    reg[EDX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  // ---- top cut
  case 0x0041ffed:
    if (ds_read32(CLIP_TOP_ROWS) == 0) JUMP(0x00420054u);
    [[fallthrough]];
  case 0x0041fff9:
    if (load_token()) JUMP(0x00420020u);
    [[fallthrough]];
  case 0x0041ffff:
    if (shift_out()) JUMP(0x00420038u);
    [[fallthrough]];
  case 0x00420003:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fff9u);
    [[fallthrough]];
  case 0x00420011:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041ffedu);
    [[fallthrough]];
  case 0x0042001c:
    EXIT();
  case 0x00420020:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fff9u);
    [[fallthrough]];
  case 0x00420027:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041ffedu);
    [[fallthrough]];
  case 0x00420032:
    EXIT();
  case 0x00420038:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0041fff9u);
    [[fallthrough]];
  case 0x00420042:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x0041ffedu);
    [[fallthrough]];
  case 0x0042004d:
    EXIT();
  // ---- mode
  case 0x00420054:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) JUMP(0x00420078u);
    [[fallthrough]];
  case 0x00420060:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) JUMP(0x0042021cu);
    [[fallthrough]];
  case 0x00420070:
    JUMP(0x0041fef0u);
  // ---- left-cut row
  case 0x00420078:
    reg[EBX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_LEFT_PIXELS);
    [[fallthrough]];
  case 0x00420081:
    if (load_token()) JUMP(0x004200b0u);
    [[fallthrough]];
  case 0x00420087:
    if (shift_out()) JUMP(0x004200c8u);
    [[fallthrough]];
  case 0x0042008b:  // literal
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x004200e4u);
    [[fallthrough]];
  case 0x0042008f:
    FILL(reg[EAX], 0x00420096u);
  case 0x00420096:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] == 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x004200ab:
    JUMP(0x00420081u);
  case 0x004200b0:  // skip
    reg[ESI] += 4;
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x00420114u);
    [[fallthrough]];
  case 0x004200b7:
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x004200c3:
    JUMP(0x00420081u);
  case 0x004200c8:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (as_signed(reg[EBX]) < as_signed(reg[EAX])) JUMP(0x0042012cu);
    [[fallthrough]];
  case 0x004200d2:
    FILL(reg[EAX], 0x004200d9u);
  case 0x004200d9:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x004200df:
    JUMP(0x00420081u);
  case 0x004200e4:  // literal across the cut
    swap_eax_ebx();
    FILL(reg[EAX], 0x004200ecu);
  case 0x004200ec:
    reg[EDI] -= reg[EBX] - reg[EAX];
    reg[ESI] += padded(reg[EBX]) + 4;
    if (cl_sub(reg[EBX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x00420102:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x0042010e:
    EXIT();
  case 0x00420114:  // skip across the cut
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x0042011a:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x00420126:
    EXIT();
  case 0x0042012c:  // repeat across the cut
    swap_eax_ebx();
    reg[EBX] -= reg[EAX];
    FILL(reg[EAX], 0x00420136u);
  case 0x00420136:
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EBX];
    if (cl_sub(reg[EBX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x0042013e:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x00420146:
    EXIT();
  // ---- rest of a left-cut row
  case 0x0042014c:
    if (load_token()) JUMP(0x00420174u);
    [[fallthrough]];
  case 0x00420152:
    if (shift_out()) JUMP(0x0042018cu);
    [[fallthrough]];
  case 0x00420156:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x00420166:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x0042016e:
    EXIT();
  case 0x00420174:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x0042017d:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x00420185:
    EXIT();
  case 0x0042018c:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x0042014cu);
    [[fallthrough]];
  case 0x00420198:
    if (row_end() != 0) JUMP(0x004201a4u);
    [[fallthrough]];
  case 0x004201a0:
    EXIT();
  // ---- walked rows in left-cut mode
  case 0x004201a4:
    ds_write32(QUARTER_SKIP_COUNT, 3);
    [[fallthrough]];
  case 0x004201ae:
    if (ds_read32(QUARTER_SKIP_COUNT) == 0) JUMP(0x00420078u);
    [[fallthrough]];
  case 0x004201be:
    if (load_token()) JUMP(0x004201e8u);
    [[fallthrough]];
  case 0x004201c4:
    if (shift_out()) JUMP(0x00420200u);
    [[fallthrough]];
  case 0x004201c8:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004201beu);
    [[fallthrough]];
  case 0x004201d6:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x004201aeu);
    [[fallthrough]];
  case 0x004201e1:
    EXIT();
  case 0x004201e8:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004201beu);
    [[fallthrough]];
  case 0x004201ef:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x004201aeu);
    [[fallthrough]];
  case 0x004201fa:
    EXIT();
  case 0x00420200:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004201beu);
    [[fallthrough]];
  case 0x0042020a:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x004201aeu);
    [[fallthrough]];
  case 0x00420215:
    EXIT();
  // ---- right-cut row
  case 0x0042021c:
    reg[EBX] = ds_read32(CLIP_RIGHT_PIXELS);
    reg[EDI] -= reg[EBX];
    cl_sub(reg[EBX]);
    [[fallthrough]];
  case 0x00420226:
    if (load_token()) JUMP(0x0042025cu);
    [[fallthrough]];
  case 0x0042022c:
    if (shift_out()) JUMP(0x00420280u);
    [[fallthrough]];
  case 0x00420230:  // literal
    reg[EBX] -= reg[EAX];
    if (as_signed(reg[EBX]) >= 0) JUMP(0x004202a8u);
    [[fallthrough]];
  case 0x00420234:  // across the cut
    reg[EBX] = 0u - reg[EBX];
    swap_eax_ebx();
    FILL(reg[EAX], 0x0042023eu);
  case 0x0042023e:
    reg[ESI] += padded(reg[EBX]) + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x0042024c:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x00420258:
    EXIT();
  case 0x0042025c:  // skip
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (as_signed(reg[EBX]) >= 0) JUMP(0x00420226u);
    [[fallthrough]];
  case 0x00420263:
    if (reg[EBX] == 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x00420265:  // across the cut
    reg[EBX] = 0u - reg[EBX];
    reg[EDI] -= reg[EBX];
    if (cl_sub(reg[EBX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x0042026d:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x00420279:
    EXIT();
  case 0x00420280:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x0042028a:
    if (as_signed(reg[EBX]) > 0) JUMP(0x00420226u);
    [[fallthrough]];
  case 0x0042028c:  // across the cut
    reg[EBX] = 0u - reg[EBX];
    reg[EAX] = reg[EBX];
    FILL(reg[EAX], 0x00420297u);
  case 0x00420297:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x0042029b:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x004202a3:
    EXIT();
  case 0x004202a8:  // literal wholly cut
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] != 0) JUMP(0x00420226u);
    [[fallthrough]];
  // ---- rest of a right-cut row
  case 0x004202b9:
    if (load_token()) JUMP(0x004202e4u);
    [[fallthrough]];
  case 0x004202bf:
    if (shift_out()) JUMP(0x004202fcu);
    [[fallthrough]];
  case 0x004202c3:  // literal
    FILL(reg[EAX], 0x004202cau);
  case 0x004202ca:
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x004202d8:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x004202e0:
    EXIT();
  case 0x004202e4:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x004202ed:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x004202f5:
    EXIT();
  case 0x004202fc:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL(reg[EAX], 0x00420309u);
  case 0x00420309:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004202b9u);
    [[fallthrough]];
  case 0x0042030d:
    if (row_end() != 0) JUMP(0x0042031cu);
    [[fallthrough]];
  case 0x00420315:
    EXIT();
  // ---- walked rows in right-cut mode
  case 0x0042031c:
    ds_write32(QUARTER_SKIP_COUNT, 3);
    [[fallthrough]];
  case 0x00420326:
    if (ds_read32(QUARTER_SKIP_COUNT) == 0) JUMP(0x0042021cu);
    [[fallthrough]];
  case 0x00420336:
    if (load_token()) JUMP(0x00420360u);
    [[fallthrough]];
  case 0x0042033c:
    if (shift_out()) JUMP(0x00420378u);
    [[fallthrough]];
  case 0x00420340:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420336u);
    [[fallthrough]];
  case 0x0042034e:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x00420326u);
    [[fallthrough]];
  case 0x00420359:
    EXIT();
  case 0x00420360:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420336u);
    [[fallthrough]];
  case 0x00420367:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x00420326u);
    [[fallthrough]];
  case 0x00420372:
    EXIT();
  case 0x00420378:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420336u);
    [[fallthrough]];
  case 0x00420382:
    if (walked_row_end(QUARTER_SKIP_COUNT) != 0) JUMP(0x00420326u);
    [[fallthrough]];
  case 0x0042038d:
    EXIT();
  case 0x00420394:  // second exit block
    EXIT();

  // ==== draw_rows_mirrored ================================================
  case 0x00420398:
    setup_rows(EDX);
    reg[EBX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  case 0x004203b0:  // token loop
    if (load_token()) JUMP(0x004203d4u);
    [[fallthrough]];
  case 0x004203b6:
    if (shift_out()) JUMP(0x004203ecu);
    [[fallthrough]];
  case 0x004203ba:  // literal: the copy routine reads the pixel bytes
    COPY(reg[EAX], 0x004203c1u);
  case 0x004203c1:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x004203c5:
    if (row_end() != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x004203cd:
    EXIT();
  case 0x004203d4:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x004203dd:
    if (row_end() != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x004203e5:
    EXIT();
  case 0x004203ec:  // repeat: the colour byte in AL
    reg[EDX] = reg[EBX] + colour_offset(reg[EAX] & 0xFFu);
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL(reg[EAX], 0x0042040au);
  case 0x0042040a:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x0042040e:
    if (row_end() != 0) JUMP(0x004203b0u);
    [[fallthrough]];
  case 0x00420416:
    EXIT();

  // ==== draw_rows_mirrored_clipped ========================================
  case 0x0042041c:
    reg[EBP] -= ds_read32(CLIP_BOTTOM_ROWS);
    setup_rows(EDX);
    reg[EBX] = colour_offset(reg[EAX]);
    ch_from_cl();
    [[fallthrough]];
  // ---- top cut
  case 0x00420437:
    if (ds_read32(CLIP_TOP_ROWS) == 0) JUMP(0x004204a0u);
    [[fallthrough]];
  case 0x00420443:
    if (load_token()) JUMP(0x0042046cu);
    [[fallthrough]];
  case 0x00420449:
    if (shift_out()) JUMP(0x00420484u);
    [[fallthrough]];
  case 0x0042044d:  // literal
    reg[EDX] = padded(reg[EAX]);
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420443u);
    [[fallthrough]];
  case 0x0042045b:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x00420437u);
    [[fallthrough]];
  case 0x00420466:
    EXIT();
  case 0x0042046c:  // skip
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420443u);
    [[fallthrough]];
  case 0x00420473:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x00420437u);
    [[fallthrough]];
  case 0x0042047e:
    EXIT();
  case 0x00420484:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x00420443u);
    [[fallthrough]];
  case 0x0042048e:
    if (walked_row_end(CLIP_TOP_ROWS) != 0) JUMP(0x00420437u);
    [[fallthrough]];
  case 0x00420499:
    EXIT();
  // ---- mode
  case 0x004204a0:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x004204ac:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) JUMP(0x00420638u);
    [[fallthrough]];
  case 0x004204bc:
    JUMP(0x004203b0u);
  // ---- left-cut row: EDX = the visible budget, saved across the calls
  case 0x004204c4:
    reg[EDX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_LEFT_PIXELS);
    [[fallthrough]];
  case 0x004204cd:
    if (load_token()) JUMP(0x004204f0u);
    [[fallthrough]];
  case 0x004204d3:
    if (shift_out()) JUMP(0x0042050cu);
    [[fallthrough]];
  case 0x004204d7:  // literal
    if (as_signed(reg[EDX]) < as_signed(reg[EAX])) JUMP(0x0042054cu);
    [[fallthrough]];
  case 0x004204db:
    guest_push32(reg[EDX]);
    COPY(reg[EAX], 0x004204e3u);
  case 0x004204e3:
    reg[EDX] = guest_pop32();
    cl_sub(reg[EAX]);
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x004204ee:
    JUMP(0x004204cdu);
  case 0x004204f0:  // skip
    reg[ESI] += 4;
    if (as_signed(reg[EDX]) < as_signed(reg[EAX])) JUMP(0x00420580u);
    [[fallthrough]];
  case 0x004204fb:
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x00420507:
    JUMP(0x004204cdu);
  case 0x0042050c:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (as_signed(reg[EDX]) < as_signed(reg[EAX])) JUMP(0x00420598u);
    [[fallthrough]];
  case 0x0042051a:
    guest_push32(reg[EDX]);
    reg[EDX] = repeat_pattern_behind();
    FILL(reg[EAX], 0x0042053cu);
  case 0x0042053c:
    reg[EDX] = guest_pop32();
    cl_sub(reg[EAX]);
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x00420547:
    JUMP(0x004204cdu);
  case 0x0042054c:  // literal across the cut: its first V = EDX pixels
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    guest_push32(reg[EDX]);
    reg[EAX] = reg[EDX];
    COPY(reg[EAX], 0x00420558u);
  case 0x00420558: {
    const uint32_t visible = guest_pop32();
    const uint32_t n = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = n - visible;
    reg[EAX] = padded(n);
    reg[EDI] -= n - visible;
    reg[ESI] += reg[EAX] + 4;
    if (cl_sub(n) != 0) JUMP(0x004205d4u);
  }
    [[fallthrough]];
  case 0x00420570:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x0042057c:
    EXIT();
  case 0x00420580:  // skip across the cut
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x00420586:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x00420592:
    EXIT();
  case 0x00420598: {  // repeat across the cut: its first V = EDX pixels
    const uint32_t visible = reg[EDX];
    guest_push32(reg[EAX] - visible);
    reg[EAX] = visible;
    reg[EDX] = repeat_pattern_behind();
    FILL(reg[EAX], 0x004205b8u);
  }
  case 0x004205b8:
    reg[EDX] = guest_pop32();
    cl_sub(reg[EAX]);
    reg[EDI] -= reg[EDX];
    if (cl_sub(reg[EDX]) != 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x004205c1:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x004205cd:
    EXIT();
  // ---- rest of a left-cut row: walked, EDI moving on
  case 0x004205d4:
    if (load_token()) JUMP(0x00420600u);
    [[fallthrough]];
  case 0x004205da:
    if (shift_out()) JUMP(0x0042061cu);
    [[fallthrough]];
  case 0x004205de:  // literal
    reg[EDX] = padded(reg[EAX]);
    reg[EDI] -= reg[EAX];
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x004205ee:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x004205fa:
    EXIT();
  case 0x00420600:  // skip
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x00420609:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x00420615:
    EXIT();
  case 0x0042061c:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004205d4u);
    [[fallthrough]];
  case 0x00420628:
    if (row_end() != 0) JUMP(0x004204c4u);
    [[fallthrough]];
  case 0x00420634:
    EXIT();
  // ---- right-cut row: EDX = the pixels still to cut
  case 0x00420638:
    reg[EDX] = ds_read32(CLIP_RIGHT_PIXELS);
    reg[EDI] -= reg[EDX];
    cl_sub(reg[EDX]);
    [[fallthrough]];
  case 0x00420642:
    if (load_token()) JUMP(0x00420688u);
    [[fallthrough]];
  case 0x00420648:
    if (shift_out()) JUMP(0x004206a8u);
    [[fallthrough]];
  case 0x0042064c:  // literal
    reg[EDX] -= reg[EAX];
    if (as_signed(reg[EDX]) >= 0) JUMP(0x004206e8u);
    [[fallthrough]];
  case 0x00420654:  // across the cut: its last V = -EDX pixels
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    reg[ESI] += reg[EAX] + reg[EDX];
    reg[EDX] = 0u - reg[EDX];
    reg[EAX] = reg[EDX];
    COPY(reg[EAX], 0x00420665u);
  case 0x00420665:
    reg[EDX] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = padded(reg[EDX]);
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x00420679:
    if (row_end() != 0) JUMP(0x00420638u);
    [[fallthrough]];
  case 0x00420681:
    EXIT();
  case 0x00420688:  // skip
    reg[ESI] += 4;
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x0042068f:
    if (as_signed(reg[EDX]) > 0) JUMP(0x00420642u);
    [[fallthrough]];
  case 0x00420691:  // across the cut: V = -EDX pixels left of the cut
    reg[EDI] += reg[EDX];
    reg[EDX] = 0u - reg[EDX];
    if (cl_sub(reg[EDX]) != 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x00420699:
    if (row_end() != 0) JUMP(0x00420638u);
    [[fallthrough]];
  case 0x004206a1:
    EXIT();
  case 0x004206a8:  // repeat
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x004206b2:
    if (as_signed(reg[EDX]) > 0) JUMP(0x00420642u);
    [[fallthrough]];
  case 0x004206b4:  // across the cut: its last V pixels
    reg[EDX] = 0u - reg[EDX];
    reg[EAX] = reg[EDX];
    reg[EDX] = repeat_pattern_behind();
    FILL(reg[EAX], 0x004206d4u);
  case 0x004206d4:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x004206d8:
    if (row_end() != 0) JUMP(0x00420638u);
    [[fallthrough]];
  case 0x004206e4:
    EXIT();
  case 0x004206e8:  // literal wholly cut
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EDX] != 0) JUMP(0x00420642u);
    [[fallthrough]];
  // ---- rest of a right-cut row: drawn whole; its skip and repeat runs and
  // the driver's last exit lie in unit 24
  case 0x004206f9:
    if (load_token()) return 0x00420720u;
    [[fallthrough]];
  case 0x004206ff:
    if (shift_out()) return 0x0042073cu;
    [[fallthrough]];
  case 0x00420703:  // literal
    COPY(reg[EAX], 0x0042070au);
  case 0x0042070a:
    if (cl_sub(reg[EAX]) != 0) JUMP(0x004206f9u);
    [[fallthrough]];
  case 0x0042070e:
    if (row_end() != 0) JUMP(0x00420638u);
    return 0x0042071au;  // on into unit 24
TRANSLATED_UNIT_END
