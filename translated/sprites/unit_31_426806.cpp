// Unit 31: guest 00426806h-00427DB0h (sprite drawing and random numbers).
//
// From its start, the second half of the special-move checks that unit 30
// begins (check_mode_3 runs on into 00426806h): process bodies (ESI = the
// check process, EDI = the fighter object) that restart the watched fighter
// process [ESI+50h] at a recognised move through start_fighter_move or its
// guarded form, else end their process: through unit 30's end_move_check
// before 00426E90h, through end_move_check_b after it. try_move_41b0de and
// try_move_41a4b8 are subroutines that RET when their move is not recognised
// and drop their return address when it is.
//
// The game's pseudo-random generator: two 16-bit words mixed with an add, a
// subtract with borrow and a rotate pair through the carry, so every carry
// below matters for the sequence. random_next keeps the caller's flags.
//
// The action-watching processes (watch_action_303_process with its part
// routines, the restart addresses watch_split_parts, watch_remove_and_exit
// and run_script_512822_and_idle, the part processes) and
// distance_image_process, whose image follows the word at 00556392h. A full
// process pool leaves watch_split_parts' stores into the new record undone.
//
// The sound library's trace clock (trace_clock_install, trace_clock_tick),
// the start of each trace line (trace_line_prefix) and trace_open, which goes
// on in unit 32.
//
// The display reset and small object routines: reset_display_state,
// clear_all_screens (EAX, EBX, ECX, EDI kept), turning an object's mirrored
// flag on and off with its anchor point kept, and sprite_clear_velocity.
//
// The palette and backdrop fades: eight entry points, each with its level
// sequence, start one fade process (id 3002h) per palette slot in use and not
// on the skip list; palette_fade_process scales its palette by one level per
// tick into its own record and queues it for the DAC; backdrop_fade_process
// takes DAC entry 0 down to black. The record holds 69 colours: a palette
// count above that scales only 69, a count of 0 none (the count word is
// copied as it stands).
//
// The sound-effect call: play_sound (numbers 0-31 stop the playing samples
// first and may loop; 533 and up, past the table, start nothing) and
// forget_loaded_sounds.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/sprites/move_checks.h"
#include "translated/units.h"

using namespace move_checks;

namespace {


// The generator's second word sits two bytes above RANDOM_STATE, so random_next can return both
// words with one dword read. The two words have to stay adjacent and in this order.
constexpr uint32_t RANDOM_STATE_B = 0x00524BA2u;  // high word
// Indexed 0 to 6 by the distance from 589 divided by 60. 0051283Ah + 4 x 3 = 00512846h, so index 3
// and DISTANCE_IMAGE_NEAR are the same entry.
constexpr uint32_t DISTANCE_IMAGES = 0x0051283Au;    // seven dwords by distance from 589
constexpr uint32_t DISTANCE_IMAGE_NEAR = 0x00512846u;  // its fourth: values 0 to 169
// One byte per effect, indexed 0 to 2 by random_range(3) - 1.
constexpr uint32_t EFFECT_CHOICES = 0x005193FBu;     // three sound-effect numbers

constexpr uint32_t TRACE_STAMP_FORMAT = 0x00522BECu;
constexpr uint32_t TRACE_FILE_VARIABLE = 0x00522C0Bu;
constexpr uint32_t TRACE_LEVELS_VARIABLE = 0x00522C15u;
constexpr uint32_t TRACE_FILE_MODE = 0x00522C23u;
constexpr uint32_t TRACE_HEADER_FORMAT = 0x00522C27u;
// The dwords trace_clock_install locks, in its order.
constexpr uint32_t TRACE_LOCKED_DWORDS[8] = {TRACE_ENABLED, TRACE_ALL_LEVELS, TRACE_FILE, TRACE_CLOCK_HOURS,
                                             TRACE_CLOCK_MINUTES, TRACE_CLOCK_SECONDS, TRACE_CLOCK_HUNDREDTHS, TRACE_CLOCK_TIMER};

// Display reset, fades and the sound-effect call.
constexpr uint32_t START_PALETTE = SHADOW_PALETTE;
constexpr uint32_t VGA_WINDOW = 0x000A0000u;
constexpr uint32_t SCREEN_STRIDE = 320;
constexpr uint32_t PALETTE_SLOT_COUNT = 24;
constexpr uint32_t FADE_PROCESS_ID = 0x3002u;
// 22h is 34, so 172 - 34 = 138 bytes are left, which is 69 words. scale_palette_brightness cuts
// its loop to this number so that its writes end inside the record.
constexpr uint32_t MAX_FADE_COLOURS = 69;            // (172 - 22h) / 2 bytes of the record
constexpr uint32_t SOUND_TABLE = 0x0051EE34u;        // BankRecords of 24 bytes
constexpr uint32_t SOUND_RECORD_SIZE = 24;
constexpr uint32_t SOUND_COUNT = 533;
// One byte per sound for 32 sounds: 0051EE14h + 20h = 0051EE34h, where SOUND_TABLE starts. An
// index of 32 would read the table itself, which is why play_sound looks here for numbers up to 31
// alone.
constexpr uint32_t SOUND_LOOP_FLAGS = 0x0051EE14u;   // sounds 0 to 31
// Routines of this unit reached from the code above them.
constexpr uint32_t FADE_PALETTES_WITH_SEQUENCE = 0x004274C2u;
constexpr uint32_t PALETTE_FADE_PROCESS = 0x0042752Fu;
constexpr uint32_t SCALE_PALETTE_BRIGHTNESS = 0x00427582u;
constexpr uint32_t SCALE_COLOUR = 0x0042764Au;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t START_SAMPLE = 0x00400010u;
constexpr uint32_t START_SAMPLE_LOOPED = 0x004000B8u;
constexpr uint32_t STOP_PLAYING_SAMPLES = 0x00400178u;
constexpr uint32_t ENSURE_RECORD_LOADED = 0x00401A30u;
constexpr uint32_t RESET_DISPLAY_LISTS = 0x004042C8u;
constexpr uint32_t FILL_SCREEN_320X200 = 0x00406BE3u;
constexpr uint32_t DISPLAY_POOL_RESET = 0x00411201u;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t PALETTE_QUEUE_ADD = 0x0041D714u;
constexpr uint32_t PALETTE_QUEUE_RESET = 0x0041D84Cu;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t LOCK_REGION = 0x00403B21u;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t SOUND_EFFECT_4188F1 = 0x004188F1u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_APPLY = 0x0041937Du;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_TAG = 0x0041945Eu;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t PROCESS_IDLE_FOREVER = 0x0041A121u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t TRACE_OPEN_END = 0x00427E75u;     // unit 32: where trace_open ends
constexpr uint32_t RTL_FPRINTF = 0x0042CAA1u;
constexpr uint32_t SND_TIMER_LOCK = 0x0042D704u;
constexpr uint32_t SND_TIMER_UNLOCK = 0x0042D711u;
constexpr uint32_t RTL_GETENV = 0x0042E0FBu;
constexpr uint32_t SND_STARTUP = 0x0042E8FAu;
constexpr uint32_t RTL_FOPEN = 0x0042EC82u;
constexpr uint32_t RTL_ISATTY = 0x0042ED36u;
constexpr uint32_t RTL_SETBUF = 0x0042ED5Du;
constexpr uint32_t RTL_TIME = 0x0042ED7Au;
constexpr uint32_t RTL_LOCALTIME = 0x0042EDFAu;
constexpr uint32_t RTL_ASCTIME = 0x0042EF45u;
constexpr uint32_t RTL_STRCPY = 0x0042EF52u;

// Sign extension as a register value: FFFFh becomes FFFFFFFFh. palette_fade_process needs this to
// see the negative word that ends a level sequence.
inline uint32_t sx16(uint16_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }

// JG after a compare or subtract: ZF = 0 and SF = OF.
inline bool flags_greater() {
  // Bit 6 is ZF, bit 7 SF and bit 11 OF. The result belongs to the last guest operation that set
  // flags, so nothing that changes flags may stand between the compare and this call.
  const uint32_t f = unit_materialize_eflags();
  return (f & 0x40u) == 0 && ((f >> 7) & 1u) == ((f >> 11) & 1u);
}

// TEST word [ESI+54h],flag: a flag of the check process.
inline bool check_flag(uint32_t flag) { return guest_logic(ds_read16(reg[ESI] + 0x54) & flag, 2) != 0; }

// load_input_history_a gave EBX = the dword at PlayerRecord +44h: its code
// must be 2 ...
inline bool recent_code_is_2() { return guest_sub(reg[EBX], 2, 1) == 0; }
// ... stamped at most 10 input requests ago.
inline bool recent_code_in_time() {
  // The stamp is the upper half of EBX. With a request count of 500, a stamp of 492 gives 8 and
  // passes, while 489 gives 11 and fails. The compare is unsigned, so a stamp ahead of the count
  // gives a huge difference and fails too. The shift destroys the code in EBX's low byte, so
  // recent_code_is_2 has to run first.
  reg[EAX] = check_request_count();
  reg[EBX] = guest_shr(reg[EBX], 16, 4);
  reg[EAX] = guest_sub(reg[EAX], reg[EBX], 4);
  guest_sub(reg[EAX], 10, 4);
  return reg[EAX] <= 10;
}

}  // namespace

// The end of a check: unit 30's end_move_check before 00426E90h, this unit's
// end_move_check_b after it.
#define END_A() return END_MOVE_CHECK
// Unlike END_A, which leaves the unit for unit 30's routine, this jumps to a case of this unit,
// where the process exits.
#define END_B() GOTO_ENTRY(0x00426E90u)
// PUSH 4; PUSH the trace dword; CALL lock_region (the previous call's two
// arguments removed first).
#define LOCK_TRACE_DWORD(index, resume)                 \
  do {                                                  \
    reg[ESP] += 8;                                      \
    guest_push32(4);                                    \
    guest_push32(TRACE_LOCKED_DWORDS[index]);           \
    CALL_OUT(LOCK_REGION, (resume));                    \
  } while (0)

// Each case label is a guest address. The second argument of CALL_OUT, CALL_ENTRY and the calling
// CHECK_ macros names the address where the routine resumes, so that label must match it. A value
// needed after a call lives in guest registers, guest memory or on the guest stack, because C++
// locals do not last from one case to the next. GOTO_ENTRY stays within the unit, while returning
// an address hands control to the routine there, like a jump.
TRANSLATED_UNIT(chunk_426806, 0x00426806u, 0x00427DB0u)
  // ==== Special-move checks, second half ======================================
  // Continued from check_mode_3 of unit 30 (mode 3 was tested there).
  case 0x00426806:
    CHECK_SEQUENCE(0x00512039u, 0x00426815u);
  case 0x00426815:
    // The sequence check answers in the carry: set when the input sequence was recognised, clear
    // when not. The checks below read it the same way, and the carry has to be tested before
    // anything else changes the flags.
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x0042681b:
    CHECK_DISTANCE(0x00426820u);
  case 0x00426820:
    // CHECK_DISTANCE leaves its result in ECX. This limit of 83 returns for the same move,
    // 0041CCCCh, in check_move_mode3_5121da, so a change of reach has to be made in both places.
    if (check_ecx_above(83)) END_A();
    [[fallthrough]];
  case 0x00426829:
    // The guarded start is used for the moves that require mode 3; the moves that can start
    // without that mode use the plain START_MOVE.
    START_MOVE_GUARDED(0x0041CCCCu);

  // ---- check_move_512046 ----------------------------------------------------------
  case 0x00426833:
    CHECK_SEQUENCE(0x00512046u, 0x00426842u);
  case 0x00426842:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426848:
    // The mask names the buttons that must not be down. The test answers in the zero flag: set
    // when none of them is held.
    CHECK_NONE_HELD(0x3A0u, 0x00426852u);
  case 0x00426852:
    // Here a clear zero flag means that a button of the mask is held, so the sequence was
    // completed with a button that this move does not accept, and the check ends.
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426858:
    START_MOVE(0x0041B515u);

  // ---- check_move_mode3_512060 ------------------------------------------------------
  case 0x00426862:
    // The mode is tested first because it needs no call; the sequence and distance calls are made
    // for mode 3 alone.
    if (!check_mode_is_3()) END_A();
    [[fallthrough]];
  case 0x0042686f:
    CHECK_SEQUENCE(0x00512060u, 0x0042687Eu);
  case 0x0042687e:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426884:
    CHECK_DISTANCE(0x00426889u);
  case 0x00426889:
    // Two limits make a window: a distance below 57 or above 108 ends the check. ECX still holds
    // the distance for the second compare, so nothing between the two may change it.
    // check_move_by_mode_512060 and check_move_by_mode_512201 use the same window for the same
    // move.
    if (check_ecx_below(57)) END_A();
    [[fallthrough]];
  case 0x00426892:
    if (check_ecx_above(108)) END_A();
    [[fallthrough]];
  case 0x0042689b:
    START_MOVE_GUARDED(0x0041C8E1u);

  // ---- check_recent_code_2: history code 2 at most 10 requests ago -----------------
  case 0x004268a5:
    CALL_OUT(LOAD_INPUT_HISTORY_A, 0x004268AAu);
  case 0x004268aa:
    // The code and its stamp share EBX, so both have to be tested before CHECK_COOLDOWN, which
    // returns its own result in EBX.
    if (!recent_code_is_2()) END_A();
    [[fallthrough]];
  case 0x004268b3:
    if (!recent_code_in_time()) END_A();
    [[fallthrough]];
  case 0x004268c9:
    // Each stamp table goes with one move and one limit in this unit: F4 with 0041D0DAh and 64, EC
    // with 0041B8B4h and 96, E4 with 0041AA1Dh and 96, DC with 0041B0DEh and 64. The checks that
    // start the same move have to use the same pair.
    CHECK_COOLDOWN(MOVE_STAMPS_F4, 0x004268D3u);
  case 0x004268d3:
    // The cooldown result in EBX must have reached 64; a smaller value ends the check even though
    // the input was right.
    if (check_ebx_below(64)) END_A();
    [[fallthrough]];
  case 0x004268dc:
    CHECK_NONE_HELD(0x3E0u, 0x004268E6u);
  case 0x004268e6:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x004268ec:
    START_MOVE(0x0041D0DAu);

  // ---- check_move_512053 ----------------------------------------------------------
  case 0x004268f6:
    CHECK_SEQUENCE(0x00512053u, 0x00426905u);
  case 0x00426905:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x0042690b:
    CHECK_NONE_HELD(0x380u, 0x00426915u);
  case 0x00426915:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x0042691b:
    START_MOVE(0x0041D26Du);

  // ---- check_move_by_mode_512060 ------------------------------------------------------
  case 0x00426925:
    // The mode picks one of two separate checks. In mode 3 a failed sequence, or a distance
    // outside the window, ends the process; it does not go on to the 00512046h sequence below.
    if (!check_mode_is_3()) GOTO_ENTRY(0x00426964u);
    [[fallthrough]];
  case 0x0042692e:
    CHECK_SEQUENCE(0x00512060u, 0x0042693Du);
  case 0x0042693d:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426943:
    CHECK_DISTANCE(0x00426948u);
  case 0x00426948:
    if (check_ecx_below(57)) END_A();
    [[fallthrough]];
  case 0x00426951:
    if (check_ecx_above(108)) END_A();
    [[fallthrough]];
  case 0x0042695a:
    START_MOVE_GUARDED(0x0041C8E1u);
  case 0x00426964:
    // The other modes look for the sequence that check_move_512046 uses and start the same move,
    // but with the mask 380h in place of 3A0h, so the button of bit 20h may be held here.
    CHECK_SEQUENCE(0x00512046u, 0x00426973u);
  case 0x00426973:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426979:
    CHECK_NONE_HELD(0x380u, 0x00426983u);
  case 0x00426983:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426989:
    START_MOVE(0x0041B515u);

  // ---- check_move_51206d_m2e0, _m3c0 ------------------------------------------------
  case 0x00426993:
    // Three checks share the sequence 0051206Dh and differ in the mask: 2E0h here, then 3C0h and
    // 380h further down. With 2E0h the move is 0041C1F8h; with the other two it is 0041B515h.
    CHECK_SEQUENCE(0x0051206Du, 0x004269A2u);
  case 0x004269a2:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x004269a8:
    CHECK_NONE_HELD(0x2E0u, 0x004269B2u);
  case 0x004269b2:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x004269b8:
    START_MOVE(0x0041C1F8u);
  case 0x004269c2:
    CHECK_SEQUENCE(0x0051206Du, 0x004269D1u);
  case 0x004269d1:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x004269d7:
    CHECK_NONE_HELD(0x3C0u, 0x004269E1u);
  case 0x004269e1:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x004269e7:
    START_MOVE(0x0041B515u);

  // ---- check_move_mode3_51207a ------------------------------------------------------
  case 0x004269f1:
    // This mode 3 check has no distance test: the sequence alone is enough for the guarded start.
    if (!check_mode_is_3()) END_A();
    [[fallthrough]];
  case 0x004269fe:
    CHECK_SEQUENCE(0x0051207Au, 0x00426A0Du);
  case 0x00426a0d:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426a13:
    START_MOVE_GUARDED(0x0041CB31u);

  // ---- check_move_51206d_m380 ---------------------------------------------------------
  case 0x00426a1d:
    CHECK_SEQUENCE(0x0051206Du, 0x00426A2Cu);
  case 0x00426a2c:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426a32:
    CHECK_NONE_HELD(0x380u, 0x00426A3Cu);
  case 0x00426a3c:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426a42:
    START_MOVE(0x0041B515u);

  // ---- check_move_5120a1 ------------------------------------------------------------
  case 0x00426a4c:
    CHECK_SEQUENCE(0x005120A1u, 0x00426A5Bu);
  case 0x00426a5b:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426a61:
    // The cooldown comes after the sequence, so the stamp is looked up once the input has matched.
    // Its limit of 96 is the same wherever MOVE_STAMPS_EC is used.
    CHECK_COOLDOWN(MOVE_STAMPS_EC, 0x00426A6Bu);
  case 0x00426a6b:
    if (check_ebx_below(96)) END_A();
    [[fallthrough]];
  case 0x00426a74:
    CHECK_NONE_HELD(0x3A0u, 0x00426A7Eu);
  case 0x00426a7e:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426a84:
    START_MOVE(0x0041B8B4u);

  // ---- check_move_512087_m3c0 -----------------------------------------------------------
  case 0x00426a8e:
    CHECK_SEQUENCE(0x00512087u, 0x00426A9Du);
  case 0x00426a9d:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426aa3:
    CHECK_COOLDOWN(MOVE_STAMPS_E4, 0x00426AADu);
  case 0x00426aad:
    if (check_ebx_below(96)) END_A();
    [[fallthrough]];
  case 0x00426ab6:
    CHECK_NONE_HELD(0x3C0u, 0x00426AC0u);
  case 0x00426ac0:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426ac6:
    START_MOVE(0x0041AA1Du);

  // ---- check_move_mode3_512094: the distance before the sequence ------------------------
  case 0x00426ad0:
    if (!check_mode_is_3()) END_A();
    [[fallthrough]];
  case 0x00426add:
    // Distance first, sequence second: outside 93 to 128 the process ends without the sequence
    // call. check_move_512235 ends with the same order and the same window.
    CHECK_DISTANCE(0x00426AE2u);
  case 0x00426ae2:
    if (check_ecx_below(93)) END_A();
    [[fallthrough]];
  case 0x00426aeb:
    if (check_ecx_above(128)) END_A();
    [[fallthrough]];
  case 0x00426af7:
    CHECK_SEQUENCE(0x00512094u, 0x00426B06u);
  case 0x00426b06:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426b0c:
    START_MOVE_GUARDED(0x0041B22Bu);

  // ---- check_move_512087_m380 ------------------------------------------------------------
  case 0x00426b16:
    CHECK_SEQUENCE(0x00512087u, 0x00426B25u);
  case 0x00426b25:
    // Only a failed sequence leads on to the second sequence at 00426B54h. Once the first one has
    // matched, a short cooldown or a held button ends the process, and the second sequence is not
    // tried.
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426B54u);
    [[fallthrough]];
  case 0x00426b27:
    CHECK_COOLDOWN(MOVE_STAMPS_E4, 0x00426B31u);
  case 0x00426b31:
    if (check_ebx_below(96)) END_A();
    [[fallthrough]];
  case 0x00426b3a:
    CHECK_NONE_HELD(0x380u, 0x00426B44u);
  case 0x00426b44:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426b4a:
    START_MOVE(0x0041AA1Du);
  case 0x00426b54:
    // Second choice, with its own cooldown table. It is the same test as check_move_5120a1, except
    // that the mask is 380h in place of 3A0h.
    CHECK_SEQUENCE(0x005120A1u, 0x00426B63u);
  case 0x00426b63:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426b69:
    CHECK_COOLDOWN(MOVE_STAMPS_EC, 0x00426B73u);
  case 0x00426b73:
    if (check_ebx_below(96)) END_A();
    [[fallthrough]];
  case 0x00426b7c:
    CHECK_NONE_HELD(0x380u, 0x00426B86u);
  case 0x00426b86:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426b8c:
    START_MOVE(0x0041B8B4u);

  // ---- check_move_mode3_5120ae ----------------------------------------------------------------
  case 0x00426b96:
    if (!check_mode_is_3()) END_A();
    [[fallthrough]];
  case 0x00426ba3:
    CHECK_SEQUENCE(0x005120AEu, 0x00426BB2u);
  case 0x00426bb2:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426bb8:
    CHECK_DISTANCE(0x00426BBDu);
  case 0x00426bbd:
    // There is an upper limit but no lower one, so distances from 0 to 80 pass, unlike the windows
    // that begin at 57 or 93.
    if (check_ecx_above(80)) END_A();
    [[fallthrough]];
  case 0x00426bc6:
    START_MOVE_GUARDED(0x0041AD03u);

  // ---- check_move_41b0de: bit 0800h goes straight to the held-buttons chain --------------
  case 0x00426bd0:
    // With the flag set, the chain at 00426C91h decides with its own button mask and
    // try_move_41b0de is not called. With it clear, that subroutine makes the decision.
    if (check_flag(0x0800u)) GOTO_ENTRY(0x00426C91u);
    [[fallthrough]];
  case 0x00426bdc:
    CALL_ENTRY(0x00426CDEu, 0x00426BE1u);
  case 0x00426be1:
    // Reached only when try_move_41b0de did not recognise the move, since otherwise the return
    // address is gone and control does not come back here.
    END_A();

  // ---- check_move_41b0de_512046 ------------------------------------------------------------
  case 0x00426be6:
    // The held-button move has priority: the sequence below is looked at only after this call has
    // returned, which means the move was not started.
    CALL_ENTRY(0x00426CDEu, 0x00426BEBu);
  case 0x00426beb:
    CHECK_SEQUENCE(0x00512046u, 0x00426BFAu);
  case 0x00426bfa:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426c00:
    CALL_OUT(OPPONENT_FLAG_4_TEST, 0x00426C05u);
  case 0x00426c05:
    // This test has the opposite sense to a sequence check: here a set carry ends the process.
    // Copying the usual negated test would turn the condition round.
    if (unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426c0b:
    CHECK_NONE_HELD(0x3A0u, 0x00426C15u);
  case 0x00426c15:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426c1b:
    START_MOVE(0x0041B515u);

  // ---- check_move_by_mode_5120ae ------------------------------------------------------------
  case 0x00426c25:
    // In mode 3 a miss ends the process. In the other modes a failed sequence goes on to the
    // held-buttons chain at 00426C91h, so the move 0041B0DEh is the second choice there.
    if (!check_mode_is_3()) GOTO_ENTRY(0x00426C5Bu);
    [[fallthrough]];
  case 0x00426c2e:
    CHECK_SEQUENCE(0x005120AEu, 0x00426C3Du);
  case 0x00426c3d:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426c43:
    CHECK_DISTANCE(0x00426C48u);
  case 0x00426c48:
    if (check_ecx_above(80)) END_A();
    [[fallthrough]];
  case 0x00426c51:
    START_MOVE_GUARDED(0x0041AD03u);
  case 0x00426c5b:
    CHECK_SEQUENCE(0x00512046u, 0x00426C6Au);
  case 0x00426c6a:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426C91u);
    [[fallthrough]];
  case 0x00426c6c:
    CALL_OUT(OPPONENT_FLAG_4_TEST, 0x00426C71u);
  case 0x00426c71:
    if (unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426c77:
    CHECK_NONE_HELD(0x380u, 0x00426C81u);
  case 0x00426c81:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426c87:
    START_MOVE(0x0041B515u);
  case 0x00426c91:
    // The carry is set when the whole mask is held. Together with the later test of 100h, the
    // player must hold 200h, 80h and 20h and must not hold 100h; the button of bit 40h makes no
    // difference here.
    CHECK_ALL_HELD(0x2A0u, 0x00426C9Bu);
  case 0x00426c9b:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426ca1:
    guest_push32(reg[ESI]);
    // HOLDING_AWAY_FROM_OPPONENT gets the watched fighter process in ESI, not the check process.
    // The check's own ESI waits on the stack meanwhile.
    reg[ESI] = ds_read32(reg[ESI] + 0x50);
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x00426CAAu);
  case 0x00426caa:
    // ESI is restored before the carry is tested, so that both outcomes go on with the check
    // process in ESI. A pop leaves the flags alone, and the callee's answer is still in the carry.
    reg[ESI] = guest_pop32();
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426cb1:
    CHECK_COOLDOWN(MOVE_STAMPS_DC, 0x00426CBBu);
  case 0x00426cbb:
    if (check_ebx_below(64)) END_A();
    [[fallthrough]];
  case 0x00426cc4:
    CHECK_NONE_HELD(0x100u, 0x00426CCEu);
  case 0x00426cce:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426cd4:
    START_MOVE(0x0041B0DEu);

  // ---- try_move_41b0de: RET when not recognised; else the return address is
  // dropped and the move starts ---------------------------------------------------------
  case 0x00426cde:
    // The buttons differ from those of the chain above: 200h, 80h and 40h must be held, and 100h
    // and 20h must both be up. Each failed test goes to the shared RET at 00426D24h, so the caller
    // can try its other moves.
    CHECK_ALL_HELD(0x2C0u, 0x00426CE8u);
  case 0x00426ce8:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426D24u);
    [[fallthrough]];
  case 0x00426cea:
    // Flag 0400h waives the direction: the test for holding away from the opponent is skipped,
    // while the cooldown and the button test still apply.
    if (check_flag(0x0400u)) GOTO_ENTRY(0x00426CFEu);
    [[fallthrough]];
  case 0x00426cf2:
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(reg[ESI] + 0x50);
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x00426CFBu);
  case 0x00426cfb:
    reg[ESI] = guest_pop32();
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426D24u);
    [[fallthrough]];
  case 0x00426cfe:
    CHECK_COOLDOWN(MOVE_STAMPS_DC, 0x00426D08u);
  case 0x00426d08:
    if (check_ebx_below(64)) GOTO_ENTRY(0x00426D24u);
    [[fallthrough]];
  case 0x00426d0d:
    CHECK_NONE_HELD(0x120u, 0x00426D17u);
  case 0x00426d17:
    if (!check_zero_flag()) GOTO_ENTRY(0x00426D24u);
    [[fallthrough]];
  case 0x00426d19:
    // The return address is popped because START_MOVE does not go back to the caller; leaving it
    // would leave the stack one dword too deep. EAX is just the place it is thrown into.
    reg[EAX] = guest_pop32();
    START_MOVE(0x0041B0DEu);
  case 0x00426d24:
    GUEST_RET(0);

  // ---- check_move_5120c8 ------------------------------------------------------------
  case 0x00426d25:
    CHECK_SEQUENCE(0x005120C8u, 0x00426D34u);
  case 0x00426d34:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426d3a:
    CHECK_NONE_HELD(0x3C0u, 0x00426D44u);
  case 0x00426d44:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426d4a:
    START_MOVE(0x0041A313u);

  // ---- check_move_41a4b8 and the checks after try_move_41a4b8 ---------------------------
  case 0x00426d54:
    // Three check processes begin with this call and differ in what follows when it returns: an
    // immediate end here, a mode 3 sequence at 00426D5Eh, and a sequence with a button test at
    // 00426D8Fh.
    CALL_ENTRY(0x00426E22u, 0x00426D59u);
  case 0x00426d59:
    END_A();
  case 0x00426d5e:
    CALL_ENTRY(0x00426E22u, 0x00426D63u);
  case 0x00426d63:
    // The mode is tested after the call, so the move 0041A4B8h is open in other modes too; mode 3
    // is needed for the sequence that follows.
    if (!check_mode_is_3()) END_A();
    [[fallthrough]];
  case 0x00426d70:
    CHECK_SEQUENCE(0x005120BBu, 0x00426D7Fu);
  case 0x00426d7f:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426d85:
    START_MOVE_GUARDED(0x0041A769u);
  case 0x00426d8f:
    CALL_ENTRY(0x00426E22u, 0x00426D94u);
  case 0x00426d94:
    CHECK_SEQUENCE(0x005120D5u, 0x00426DA3u);
  case 0x00426da3:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426da9:
    CHECK_NONE_HELD(0x3A0u, 0x00426DB3u);
  case 0x00426db3:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426db9:
    START_MOVE(0x0041B515u);
  case 0x00426dc3:
    // This check calls the second entry, so it uses the strict mask 2C4h whatever flag 0800h says,
    // and the direction test of the first entry is left out.
    CALL_ENTRY(0x00426E6Cu, 0x00426DC8u);
  case 0x00426dc8:
    CHECK_SEQUENCE(0x005120C8u, 0x00426DD7u);
  case 0x00426dd7:
    // The order of the two sequences is their priority: 005120D5h is looked at only if 005120C8h
    // failed. A match of the first with a button of 380h held ends the process.
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426DF3u);
    [[fallthrough]];
  case 0x00426dd9:
    CHECK_NONE_HELD(0x380u, 0x00426DE3u);
  case 0x00426de3:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426de9:
    START_MOVE(0x0041A313u);
  case 0x00426df3:
    CHECK_SEQUENCE(0x005120D5u, 0x00426E02u);
  case 0x00426e02:
    if (!unit_lazy_cf()) END_A();
    [[fallthrough]];
  case 0x00426e08:
    CHECK_NONE_HELD(0x380u, 0x00426E12u);
  case 0x00426e12:
    if (!check_zero_flag()) END_A();
    [[fallthrough]];
  case 0x00426e18:
    START_MOVE(0x0041B515u);

  // ---- try_move_41a4b8 (second entry 00426E6Ch) --------------------------------------
  case 0x00426e22:
    // Flag 0800h selects the stricter variant at the second entry, where the mask 2C4h also asks
    // for bits 80h and 04h and the direction call is not made.
    if (check_flag(0x0800u)) GOTO_ENTRY(0x00426E6Cu);
    [[fallthrough]];
  case 0x00426e2a:
    CHECK_ALL_HELD(0x240u, 0x00426E34u);
  case 0x00426e34:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426E8Fu);
    [[fallthrough]];
  case 0x00426e36:
    if (check_flag(0x0400u)) GOTO_ENTRY(0x00426E55u);
    [[fallthrough]];
  case 0x00426e3e:
    // The watched process's input word, read as the player's directions.
    reg[EAX] = ds_read32(reg[ESI] + 0x50);
    // The input word at +24h is copied from the watched process into the check process, and bit
    // 0001h of the flags word at +54h is set, before READ_DIRECTION_BITS runs with the check
    // process still in ESI. Both stores have to be made before the call.
    reg[EAX] = ds_read32(reg[EAX] + 0x24);
    ds_write32(reg[ESI] + 0x24, reg[EAX]);
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x0001u, 2));
    CALL_OUT(READ_DIRECTION_BITS, 0x00426E51u);
  case 0x00426e51:
    // Bit 04h of AL must be set. The test covers the low byte alone, so the upper bits of EAX do
    // not matter. The second entry asks for the same bit number inside its mask 2C4h.
    if (guest_logic(reg[EAX] & 0x04u, 1) == 0) GOTO_ENTRY(0x00426E8Fu);
    [[fallthrough]];
  case 0x00426e55:
    // This is also where flag 0400h lands, so with that flag the buttons alone decide. The mask
    // 1A0h includes 80h, which the second entry on the contrary requires.
    CHECK_NONE_HELD(0x1A0u, 0x00426E5Fu);
  case 0x00426e5f:
    if (!check_zero_flag()) GOTO_ENTRY(0x00426E8Fu);
    [[fallthrough]];
  case 0x00426e61:
    reg[EAX] = guest_pop32();
    START_MOVE(0x0041A4B8u);
  case 0x00426e6c:
    // Both entries are called with a return address on the stack, and both drop it before the move
    // starts. A new path into either of them must push one as well.
    CHECK_ALL_HELD(0x2C4u, 0x00426E76u);
  case 0x00426e76:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426E8Fu);
    [[fallthrough]];
  case 0x00426e78:
    CHECK_NONE_HELD(0x100u, 0x00426E82u);
  case 0x00426e82:
    if (!check_zero_flag()) GOTO_ENTRY(0x00426E8Fu);
    [[fallthrough]];
  case 0x00426e84:
    reg[EAX] = guest_pop32();
    START_MOVE(0x0041A4B8u);
  case 0x00426e8f:
    GUEST_RET(0);

  // ---- end_move_check_b: the check process ends ------------------------------------------
  case 0x00426e90:
    return PROCESS_EXIT;

  // ---- check_move_by_mode_5121b3 ------------------------------------------------------
  case 0x00426e95:
    // From here to the display reset the checks do not test held buttons: sequence, mode,
    // distance, cooldown and the opponent flag decide.
    if (!check_mode_is_3()) GOTO_ENTRY(0x00426EC3u);
    [[fallthrough]];
  case 0x00426e9e:
    CHECK_SEQUENCE(0x005121B3u, 0x00426EADu);
  case 0x00426ead:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426eaf:
    CHECK_DISTANCE(0x00426EB4u);
  case 0x00426eb4:
    if (check_ecx_above(57)) END_B();
    [[fallthrough]];
  case 0x00426eb9:
    START_MOVE_GUARDED(0x0041C7FDu);
  case 0x00426ec3:
    // Outside mode 3 three sequences are tried in the order 00512199h, 0051218Ch, 005121A6h. The
    // first match starts its move and the rest are not looked at, so the order of these blocks is
    // their priority.
    CHECK_SEQUENCE(0x00512199u, 0x00426ED2u);
  case 0x00426ed2:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426EDEu);
    [[fallthrough]];
  case 0x00426ed4:
    START_MOVE(0x0041C492u);
  case 0x00426ede:
    CHECK_SEQUENCE(0x0051218Cu, 0x00426EEDu);
  case 0x00426eed:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00426EF9u);
    [[fallthrough]];
  case 0x00426eef:
    START_MOVE(0x0041B515u);
  case 0x00426ef9:
    CHECK_SEQUENCE(0x005121A6u, 0x00426F08u);
  case 0x00426f08:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426f0a:
    START_MOVE(0x0041C3D9u);

  // ---- check_move_mode3_5121da ----------------------------------------------------------
  case 0x00426f14:
    if (!check_mode_is_3()) END_B();
    [[fallthrough]];
  case 0x00426f21:
    CHECK_SEQUENCE(0x005121DAu, 0x00426F30u);
  case 0x00426f30:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426f36:
    CHECK_DISTANCE(0x00426F3Bu);
  case 0x00426f3b:
    if (check_ecx_above(83)) END_B();
    [[fallthrough]];
  case 0x00426f44:
    START_MOVE_GUARDED(0x0041CCCCu);

  // ---- check_move_5121c0, check_move_5121cd ----------------------------------------------
  case 0x00426f4e:
    CHECK_SEQUENCE(0x005121C0u, 0x00426F5Du);
  case 0x00426f5d:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426f63:
    START_MOVE(0x0041B515u);
  case 0x00426f6d:
    CHECK_SEQUENCE(0x005121CDu, 0x00426F7Cu);
  case 0x00426f7c:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426f82:
    START_MOVE(0x0040B530u);

  // ---- check_move_by_mode_512201 ----------------------------------------------------------
  case 0x00426f8c:
    if (!check_mode_is_3()) GOTO_ENTRY(0x00426FCBu);
    [[fallthrough]];
  case 0x00426f95:
    CHECK_SEQUENCE(0x00512201u, 0x00426FA4u);
  case 0x00426fa4:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426faa:
    CHECK_DISTANCE(0x00426FAFu);
  case 0x00426faf:
    if (check_ecx_below(57)) END_B();
    [[fallthrough]];
  case 0x00426fb8:
    if (check_ecx_above(108)) END_B();
    [[fallthrough]];
  case 0x00426fc1:
    START_MOVE_GUARDED(0x0041C8E1u);
  case 0x00426fcb:
    CHECK_SEQUENCE(0x005121E7u, 0x00426FDAu);
  case 0x00426fda:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00426fe0:
    START_MOVE(0x0041B515u);

  // ---- check_recent_code_2_b: as check_recent_code_2 without the button test ------------
  case 0x00426fea:
    CALL_OUT(LOAD_INPUT_HISTORY_A, 0x00426FEFu);
  case 0x00426fef:
    if (!recent_code_is_2()) END_B();
    [[fallthrough]];
  case 0x00426ff8:
    if (!recent_code_in_time()) END_B();
    [[fallthrough]];
  case 0x0042700e:
    // CHECK_COOLDOWN replaces EBX, which until here held the history entry and its stamp; both
    // tests on that entry are finished by now.
    CHECK_COOLDOWN(MOVE_STAMPS_F4, 0x00427018u);
  case 0x00427018:
    if (check_ebx_below(64)) END_B();
    [[fallthrough]];
  case 0x00427021:
    START_MOVE(0x0041D0DAu);

  // ---- check_move_5121f4 -----------------------------------------------------------------
  case 0x0042702b:
    CHECK_SEQUENCE(0x005121F4u, 0x0042703Au);
  case 0x0042703a:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00427040:
    START_MOVE(0x0041D26Du);

  // ---- check_move_51221b -----------------------------------------------------------------
  case 0x0042704a:
    CHECK_SEQUENCE(0x0051221Bu, 0x00427059u);
  // The more specific outcome is left to the order: 0051221Bh is tried first, and if it fails
  // 0051220Eh is tried before the process ends.
  case 0x00427059:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00427065u);
    [[fallthrough]];
  case 0x0042705b:
    START_MOVE(0x0041B515u);
  case 0x00427065:
    CHECK_SEQUENCE(0x0051220Eu, 0x00427074u);
  case 0x00427074:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x0042707a:
    START_MOVE(0x0041C1F8u);

  // ---- check_move_mode3_512228 --------------------------------------------------------------
  case 0x00427084:
    if (!check_mode_is_3()) END_B();
    [[fallthrough]];
  case 0x00427091:
    CHECK_SEQUENCE(0x00512228u, 0x004270A0u);
  case 0x004270a0:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x004270a6:
    START_MOVE_GUARDED(0x0041CB31u);

  // ---- check_move_512235 -------------------------------------------------------------------
  case 0x004270b0:
    // Three moves in a row, with the mode tested last, so the first two can start in any mode. A
    // matched sequence whose cooldown is below 96 ends the process at once; the later moves are
    // reached only through failed sequences.
    CHECK_SEQUENCE(0x00512235u, 0x004270BFu);
  case 0x004270bf:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x004270DEu);
    [[fallthrough]];
  case 0x004270c1:
    CHECK_COOLDOWN(MOVE_STAMPS_EC, 0x004270CBu);
  case 0x004270cb:
    if (check_ebx_below(96)) END_B();
    [[fallthrough]];
  case 0x004270d4:
    START_MOVE(0x0041B8B4u);
  case 0x004270de:
    CHECK_SEQUENCE(0x00512242u, 0x004270EDu);
  case 0x004270ed:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0042710Cu);
    [[fallthrough]];
  case 0x004270ef:
    CHECK_COOLDOWN(MOVE_STAMPS_E4, 0x004270F9u);
  case 0x004270f9:
    if (check_ebx_below(96)) END_B();
    [[fallthrough]];
  case 0x00427102:
    START_MOVE(0x0041AA1Du);
  case 0x0042710c:
    if (!check_mode_is_3()) END_B();
    [[fallthrough]];
  case 0x00427119:
    CHECK_DISTANCE(0x0042711Eu);
  case 0x0042711e:
    if (check_ecx_below(93)) END_B();
    [[fallthrough]];
  case 0x00427127:
    if (check_ecx_above(128)) END_B();
    [[fallthrough]];
  case 0x00427133:
    CHECK_SEQUENCE(0x0051224Fu, 0x00427142u);
  case 0x00427142:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00427148:
    START_MOVE_GUARDED(0x0041B22Bu);

  // ---- check_move_by_mode_512276 -----------------------------------------------------------
  case 0x00427152:
    if (!check_mode_is_3()) GOTO_ENTRY(0x00427188u);
    [[fallthrough]];
  case 0x0042715b:
    CHECK_SEQUENCE(0x00512276u, 0x0042716Au);
  case 0x0042716a:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00427170:
    CHECK_DISTANCE(0x00427175u);
  case 0x00427175:
    if (check_ecx_above(80)) END_B();
    [[fallthrough]];
  case 0x0042717e:
    START_MOVE_GUARDED(0x0041AD03u);
  case 0x00427188:
    // The sequence 0051225Ch comes before 00512269h. If it matches and the opponent test sets the
    // carry, the process ends; the second sequence is not tried in its place.
    CHECK_SEQUENCE(0x0051225Cu, 0x00427197u);
  case 0x00427197:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x004271AEu);
    [[fallthrough]];
  case 0x00427199:
    CALL_OUT(OPPONENT_FLAG_4_TEST, 0x0042719Eu);
  case 0x0042719e:
    if (unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x004271a4:
    START_MOVE(0x0041B515u);
  case 0x004271ae:
    CHECK_SEQUENCE(0x00512269u, 0x004271BDu);
  case 0x004271bd:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x004271c3:
    CHECK_COOLDOWN(MOVE_STAMPS_DC, 0x004271CDu);
  case 0x004271cd:
    if (check_ebx_below(64)) END_B();
    [[fallthrough]];
  case 0x004271d6:
    START_MOVE(0x0041B0DEu);

  // ---- check_move_by_mode_5122aa -------------------------------------------------------------
  case 0x004271e0:
    if (!check_mode_is_3()) GOTO_ENTRY(0x00427208u);
    [[fallthrough]];
  case 0x004271e9:
    CHECK_SEQUENCE(0x005122AAu, 0x004271F8u);
  case 0x004271f8:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x004271fe:
    START_MOVE_GUARDED(0x0041A769u);
  case 0x00427208:
    // Three sequences in order of priority, none with a cooldown or a distance limit. The last one
    // ends the process when it fails.
    CHECK_SEQUENCE(0x0051229Du, 0x00427217u);
  case 0x00427217:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00427223u);
    [[fallthrough]];
  case 0x00427219:
    START_MOVE(0x0041A313u);
  case 0x00427223:
    CHECK_SEQUENCE(0x00512283u, 0x00427232u);
  case 0x00427232:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0042723Eu);
    [[fallthrough]];
  case 0x00427234:
    START_MOVE(0x0041B515u);
  case 0x0042723e:
    CHECK_SEQUENCE(0x00512290u, 0x0042724Du);
  case 0x0042724d:
    if (!unit_lazy_cf()) END_B();
    [[fallthrough]];
  case 0x00427253:
    START_MOVE(0x0041A4B8u);

  // ==== Display reset and small object routines ====================================
  // ---- reset_display_state: the display machinery back to its start state ------
  case 0x004272bc:
    ds_write8(MOTION_FROZEN, 0);
    CALL_OUT(PALETTE_QUEUE_RESET, 0x004272C8u);
  case 0x004272c8:
    ds_write8(DRAW_CLEAR_FLAG, 1);
    // EAX is the argument of the acquire call. It is made after the palette queue has been reset,
    // and before the display lists are reset.
    reg[EAX] = START_PALETTE;
    CALL_OUT(PALETTE_ACQUIRE, 0x004272D9u);
  case 0x004272d9:
    CALL_OUT(RESET_DISPLAY_LISTS, 0x004272DEu);
  case 0x004272de:
    // One zero in EAX serves for both player object pointers. They are cleared before the display
    // pool is reset, so neither is left pointing at an object from before the reset.
    reg[EAX] = guest_logic(0, 4);  // xor eax,eax
    ds_write32(PLAYER1_OBJECT, reg[EAX]);
    ds_write32(PLAYER2_OBJECT, reg[EAX]);
    return DISPLAY_POOL_RESET;     // jmp: its RET returns to our caller

  // ---- random_next: advance the state, EAX = the new state dword -------------
  case 0x004272ef:
    // Traced with the low word 1234h and the high word 5678h: 1234h xor 5678h + 7 = 4453h with no
    // carry, so one more is borrowed and 5678h - 5347h - 1 = 0330h. Xor 7C9Fh gives 7FAFh. The
    // rotates turn 4453h into 88A7h and 7FAFh into 3FD7h, and EAX is 3FD788A7h.
    guest_push32(unit_materialize_eflags());                    // pushfd
    set_low16(EAX, ds_read16(RANDOM_STATE));                                // mov ax,[a]
    set_low16(EAX, guest_logic(reg[EAX] ^ ds_read16(RANDOM_STATE_B), 2));     // xor ax,[b]
    set_low16(EAX, guest_add(reg[EAX], 7, 2));                           // add ax,7
    ds_write16(RANDOM_STATE, static_cast<uint16_t>(reg[EAX]));   // mov [a],ax
    set_low16(EAX, ds_read16(RANDOM_STATE_B));                                // mov ax,[b]
    // The carry of the add is inverted before it serves as the borrow, so the subtraction takes
    // one more exactly when the add did not overflow.
    complement_carry();                                          // cmc
    set_low16(EAX, guest_sbb(reg[EAX], 0x5347u, 2));                     // sbb ax,5347h
    complement_carry();                                          // cmc
    // The xor clears the carry, so the flags are saved round it. The bit that the next rotate
    // takes in is the inverted borrow of the subtraction.
    guest_push32(unit_materialize_eflags());                    // pushfd
    set_low16(EAX, guest_logic(reg[EAX] ^ 0x7C9Fu, 2));                  // xor ax,7C9Fh
    set_eflags(guest_pop32());                                   // popfd
    // The carry enters at bit 0 of the low word, and the old bit 15 leaves into the carry.
    ds_write16(RANDOM_STATE, static_cast<uint16_t>(guest_rcl(ds_read16(RANDOM_STATE), 1, 2)));  // rcl word [a],1
    // The bit that left the top of the low word enters the top of the high word. No operation that
    // changes the flags may be put between the two rotates.
    set_low16(EAX, guest_rcr(reg[EAX], 1, 2));                           // rcr ax,1
    ds_write16(RANDOM_STATE_B, static_cast<uint16_t>(reg[EAX]));   // mov [b],ax
    set_low16(EAX, ds_read16(RANDOM_STATE));                                // mov ax,[a]
    // Low word and high word are read together, so the result is the complete state; the callers
    // below scale it by multiplying and taking the upper dword.
    reg[EAX] = ds_read32(RANDOM_STATE);                             // mov eax,[a]
    // This restores the flags pushed at the start, so the arithmetic in between does not show to
    // the caller.
    set_eflags(guest_pop32());                                   // popfd
    GUEST_RET(0);

  // ---- random_range: EAX = 1 + high dword of R x N --------------------------
  case 0x00427336:
    // EAX is the range N, which has to be kept in EBX because random_next returns its value in
    // EAX. EBX is restored, while EDX is left changed by the multiplication.
    guest_push32(reg[EBX]);
    reg[EBX] = reg[EAX];
    CALL_ENTRY(0x004272EFu, 0x0042733Eu);
  case 0x0042733e:
    guest_mul(reg[EBX], 4);           // CF = OF = high dword not 0
    // The upper dword of R x N is N times the fraction R / 2^32, so it runs from 0 to N - 1 and
    // the increment makes it 1 to N. With R = 3FD788A7h and N = 16 it is 3, and the result is 4. N
    // = 0 gives 1.
    reg[EAX] = reg[EDX];
    reg[EAX] = guest_inc(reg[EAX], 4);  // CF kept; OF, ZF, SF, PF from the increment
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- random_plus_minus: random_range(2N) - N --------------------------------
  case 0x00427345:
    // The range is doubled and then moved down by N, which gives -(N - 1) to N: for N = 16 the
    // call returns 1 to 32 and the result is -15 to 16. The lower end is not -N. With N = 0 the
    // result is 1.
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
    // EAX is a chance in thousandths. It is parked in ENGINE_TEMP_40 because random_next
    // overwrites EAX, and the old content of that dword is kept on the stack.
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(ENGINE_TEMP_40));
    ds_write32(ENGINE_TEMP_40, reg[EAX]);
    CALL_ENTRY(0x004272EFu, 0x00427364u);
  case 0x00427364:
    reg[EBX] = 1000;
    guest_mul(reg[EBX], 4);
    reg[EAX] = reg[EDX];
    // r runs from 0 to 999, so a threshold of 0 gives no carry and 1000 or more gives one each
    // time. With R = 3FD788A7h r is 249, which is below a threshold of 250. The two pops that
    // follow leave the carry alone, and the caller also gets r in EAX.
    guest_sub(reg[EAX], ds_read32(ENGINE_TEMP_40), 4);
    ds_write32(ENGINE_TEMP_40, guest_pop32());
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
  // ---- sprite_set_mirrored / sprite_clear_mirrored: bit 10h of the flags word, --
  // the image set again through object_set_image_flags (anchor point kept).
  case 0x0042737b:
    // EBX is pushed here and popped after the shared tail, so both entries need the push. The new
    // flags word travels in EDX; the object's own word at +1Ch is read but not written in this
    // code.
    guest_push32(reg[EBX]);
    reg[EDX] = ds_read16(reg[EDI] + 0x1C);
    set_low8(EDX, guest_logic((reg[EDX] | 0x10u) & 0xFFu, 1));
    GOTO_ENTRY(0x0042738Du);
  case 0x00427385:
    guest_push32(reg[EBX]);
    reg[EDX] = ds_read16(reg[EDI] + 0x1C);
    set_low8(EDX, guest_logic(reg[EDX] & 0xEFu, 1));
    [[fallthrough]];
  case 0x0042738d:
    // EBX = the object's image at +2Ch, so the same image is set again with the changed flags.
    reg[EBX] = ds_read32(reg[EDI] + 0x2C);
    CALL_OUT(OBJECT_SET_IMAGE_FLAGS, 0x00427395u);
  case 0x00427395:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- clear_all_screens: both buffers and the VGA window filled with 0 ---------
  case 0x00427397:
    guest_push32(reg[EDI]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EBX]);
    guest_push32(reg[EAX]);
    // The fill value 0 is put in EAX once for the three fills, so it has to last through the first
    // two calls; EBX is loaded again before the third.
    reg[EAX] = guest_logic(0, 4);
    reg[EBX] = SCREEN_STRIDE;
    reg[EDI] = SCREEN_BUFFER_A;
    CALL_OUT(FILL_SCREEN_320X200, 0x004273ACu);
  case 0x004273ac:
    reg[EDI] = SCREEN_BUFFER_B;
    CALL_OUT(FILL_SCREEN_320X200, 0x004273B6u);
  case 0x004273b6:
    reg[EBX] = SCREEN_STRIDE;
    reg[EDI] = VGA_WINDOW;
    CALL_OUT(FILL_SCREEN_320X200, 0x004273C5u);
  case 0x004273c5:
    // The pops mirror the pushes in reverse order. A change to one list needs the same change in
    // the other, or the registers come back exchanged.
    reg[EAX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ---- sprite_clear_velocity: x and y velocity 0 ------------------------------------
  case 0x004273e5:
    // The objects keep their x velocity at +08h and their y velocity at +0Ch. The watcher
    // processes below read the same two fields.
    reg[EDX] = guest_logic(0, 4);
    ds_write32(reg[EDI] + 0x08, reg[EDX]);
    ds_write32(reg[EDI] + 0x0C, reg[EDX]);
    GUEST_RET(0);

  // ==== Palette and backdrop fades ====================================================
  // The fade entry points: each pushes aux_reg_5c, points it at its level
  // sequence and goes on in fade_palettes_with_sequence, which pops it again.
  case 0x004273ee:
    // An entry point has to push exactly one dword, the old AUX_REG_5C, because the shared exit
    // pops three: EDI, SCRIPT_REG and this one. EAX is the skip list and comes from the caller
    // here, as it does for every entry that does not load it itself.
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x005122B8u);
    ds_write32(ENGINE_TEMP_60, 0);
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x00427437:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x00512302u);
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x00427449:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x00512328u);
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x0042745b:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x0051232Cu);
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x0042746d:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x0051233Cu);
    // This entry and the next two supply a skip list of their own, so whatever the caller had in
    // EAX is replaced.
    reg[EAX] = FADE_SKIP_LIST;
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x00427484:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x0051235Cu);
    reg[EAX] = 0x00512350u;
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  case 0x0042749b:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x00512360u);
    reg[EAX] = 0x00512350u;
    GOTO_ENTRY(FADE_PALETTES_WITH_SEQUENCE);
  // The last entry runs straight into the shared routine without a jump, so no case may be
  // inserted between them.
  case 0x004274b2:
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, 0x00512364u);
    [[fallthrough]];

  // ---- fade_palettes_with_sequence: one fade process per slot in use, EAX = the --
  // skip list (0 = none) of palettes left alone.
  case 0x004274c2:
    guest_push32(ds_read32(SCRIPT_REG));
    guest_push32(reg[EDI]);
    // The loop increments before it tests, so it starts at -1 and the first slot is 0. Slots left
    // out and slots done both come back to that increment.
    reg[EBX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x004274ce:
    reg[EBX] = guest_inc(reg[EBX], 4);
    guest_sub(reg[EBX], PALETTE_SLOT_COUNT, 4);
    if (static_cast<int32_t>(reg[EBX]) >= static_cast<int32_t>(PALETTE_SLOT_COUNT)) GOTO_ENTRY(0x00427521u);
    [[fallthrough]];
  case 0x004274d4:
    // A slot is 8 bytes: the palette's address at +0, a word at +4 that is 0 while the slot is
    // free, and a byte at +6 that is handed to the fade process.
    if (guest_sub(ds_read16(PALETTE_SLOTS + 4 + 8 * reg[EBX]), 0, 2) == 0) GOTO_ENTRY(0x004274CEu);
    [[fallthrough]];
  case 0x004274e0:
    reg[EDI] = ds_read32(PALETTE_SLOTS + 8 * reg[EBX]);
    // The skip list is a row of palette addresses ended by a 0 dword. A null list pointer and a
    // list that starts with 0 both skip nothing. EDX walks the list so that EAX still points at
    // its start for the next slot.
    reg[EDX] = reg[EAX];
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x004274FEu);
    [[fallthrough]];
  case 0x004274ed:
    if (guest_sub(ds_read32(reg[EDX]), 0, 4) == 0) GOTO_ENTRY(0x004274FEu);
    [[fallthrough]];
  case 0x004274f5:
    if (guest_sub(ds_read32(reg[EDX]), reg[EDI], 4) == 0) GOTO_ENTRY(0x004274CEu);  // skipped
    [[fallthrough]];
  case 0x004274f9:
    reg[EDX] = guest_add(reg[EDX], 4, 4);
    GOTO_ENTRY(0x004274EDu);
  case 0x004274fe:
    // EAX (skip list) and EBX (slot number) are both needed by the loop. EBX is overwritten with
    // the process id, and EAX with the slot byte and then the result of the call, so both are
    // saved.
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    reg[EAX] = ds_read8(PALETTE_SLOTS + 6 + 8 * reg[EBX]);
    // palette_fade_process takes its source palette from EDI, its level sequence from AUX_REG_5C
    // and this byte from SCRIPT_REG without setting them up itself, so the three have to be right
    // before the process is created.
    ds_write32(SCRIPT_REG, reg[EAX]);
    reg[EDX] = PALETTE_FADE_PROCESS;
    reg[EBX] = FADE_PROCESS_ID;
    CALL_OUT(PROCESS_CREATE, 0x0042751Du);
  case 0x0042751d:
    // A full pool leaves the slot unfaded.
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(0x004274CEu);
  case 0x00427521:
    // The pops follow the pushes in reverse. The last one takes the dword that the entry point
    // pushed, which gives the caller its AUX_REG_5C back.
    reg[EDI] = guest_pop32();
    ds_write32(SCRIPT_REG, guest_pop32());
    ds_write32(AUX_REG_5C, guest_pop32());
    GUEST_RET(0);

  // ---- palette_fade_process: one level per tick into the record's own copy ------
  // (count word at +20h, colours from +22h), queued for the DAC.
  case 0x0042752f:
    // A level is one signed word. Zero and above is a brightness, a negative word ends the
    // sequence, and a sequence that begins with a negative word scales nothing.
    reg[EDX] = ds_read32(AUX_REG_5C);
    reg[ECX] = sx16(ds_read16(reg[EDX]));
    if (static_cast<int32_t>(guest_logic(reg[ECX], 4)) < 0) GOTO_ENTRY(0x00427573u);
    [[fallthrough]];
  case 0x0042753c:
    // The pointer moves on before the scaling, so the next tick finds the next level. The palette
    // in EDI is left as it is, so each level is applied to the original colours and rounding
    // losses do not add up.
    ds_write32(AUX_REG_5C, guest_add(ds_read32(AUX_REG_5C), 2, 4));
    reg[EAX] = reg[ESI] + 0x20;
    reg[EBX] = reg[EDI];
    ds_write32(ENGINE_TEMP_40, reg[ECX]);
    CALL_ENTRY(SCALE_PALETTE_BRIGHTNESS, 0x00427553u);
  case 0x00427553:
    reg[EAX] = reg[ESI] + 0x20;
    // The queue call gets the count word in BX, the address of the colours in EAX and the slot's
    // byte in EDX. The count is the copied word, not the number that was scaled.
    set_low16(EBX, ds_read16(reg[EAX]));
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    reg[EDX] = ds_read32(SCRIPT_REG);
    CALL_OUT(PALETTE_QUEUE_ADD, 0x00427567u);
  case 0x00427567:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00427571u);
  case 0x00427571:
    GOTO_ENTRY(0x0042752Fu);
  case 0x00427573:
    // The end of the sequence: one more tick, then the process ends.
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0042757Du);
  case 0x0042757d:
    return PROCESS_EXIT;

  // ---- scale_palette_brightness: EBX = source Palette, EAX = destination, -------
  // level in 00524B40h; each channel min(channel x level / 128, 31).
  case 0x00427582:
    // Each channel is multiplied where it stands in the 15-bit colour, with 128 as a level of one.
    // Level 128 leaves a colour as it is, 64 halves it, 0 gives black, and 256 doubles it up to
    // the limit of 31.
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESI] = reg[EBX];
    reg[EDI] = reg[EAX];
    string_lods(2, false);
    string_stos(2, false);  // the count word copied whole
    // The low nine bits of the count word are the number of colours; the higher bits are left out
    // of the loop but remain in the copy.
    reg[ECX] = guest_logic(reg[EAX] & 0x1FFu, 4);
    // The destination is a fade process's record, room for 69 colours: no
    // more are scaled, and a count of 0 scales none (the guest's LOOP would
    // run through the whole counter).
    if (reg[ECX] > MAX_FADE_COLOURS) reg[ECX] = MAX_FADE_COLOURS;
    if (reg[ECX] == 0) GOTO_ENTRY(0x004275EEu);
    [[fallthrough]];
  case 0x00427595:
    string_lods(2, false);
    reg[EBX] = reg[EAX];
    reg[EAX] = reg[EBX] & 0x7C00u;
    // The product lies 7 bits above its final place, so the limit is 7C00h x 128 = 3E0000h. Red 20
    // at level 64 is 5000h x 40h = 140000h, which becomes 2800h after the shift, red 10. At level
    // 256 it is 500000h and is cut to the limit, red 31.
    guest_mul(ds_read32(ENGINE_TEMP_40), 4);
    // The signed compare is sufficient for levels from a sequence: they are at most 32767, and
    // 7C00h x 32767 still fits in 31 bits.
    guest_sub(reg[EAX], 0x3E0000u, 4);
    if (!flags_greater()) GOTO_ENTRY(0x004275AFu);  // jle
    [[fallthrough]];
  case 0x004275ad:
    reg[EAX] = 0x3E0000u;
    [[fallthrough]];
  case 0x004275af:
    // The mask drops the fraction of the product. Without it the low bits of red would be mixed
    // into green: red 5 at level 64 gives 50000h, and the mask leaves 40000h, which is red 2.
    reg[EAX] = guest_logic(reg[EAX] & 0x3E0000u, 4);
    reg[EBP] = reg[EAX];
    reg[EAX] = reg[EBX] & 0x3E0u;
    // Green works the same way with the limit 3E0h x 128 = 1F000h, and EBP collects the finished
    // channels.
    guest_mul(ds_read32(ENGINE_TEMP_40), 4);
    guest_sub(reg[EAX], 0x1F000u, 4);
    if (!flags_greater()) GOTO_ENTRY(0x004275CBu);
    [[fallthrough]];
  case 0x004275c9:
    reg[EAX] = 0x1F000u;
    [[fallthrough]];
  case 0x004275cb:
    reg[EAX] = guest_logic(reg[EAX] & 0x1F000u, 4);
    reg[EBP] = guest_logic(reg[EBP] | reg[EAX], 4);
    reg[EAX] = reg[EBX] & 0x1Fu;
    guest_mul(ds_read32(ENGINE_TEMP_40), 4);
    // The limit for blue is 1Fh x 128 = F80h. Blue needs no mask, because the shift by 7 below
    // drops its fraction.
    guest_sub(reg[EAX], 0xF80u, 4);
    if (!flags_greater()) GOTO_ENTRY(0x004275E5u);
    [[fallthrough]];
  case 0x004275e3:
    reg[EAX] = 0xF80u;
    [[fallthrough]];
  case 0x004275e5:
    reg[EAX] = guest_logic(reg[EAX] | reg[EBP], 4);
    // One shift brings the three channels back to their places together. Bit 15 of the stored
    // colour is 0, whatever the source had there.
    reg[EAX] = guest_shr(reg[EAX], 7, 4);
    string_stos(2, false);
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00427595u);  // loop
    [[fallthrough]];
  case 0x004275ee:
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- backdrop_fade_process: DAC entry 0 from its colour down to black, --------
  // script_reg = the step of the factor per tick (16.16).
  case 0x004275f2:
    // The factor starts at 1.0 (10000h), so the first pass shows the colour unchanged. The
    // original colour is kept in AUX_REG_58 and scaled afresh each tick, so rounding does not
    // build up.
    reg[EDI] = 0x10000u;
    reg[EDX] = ds_read16(BACKDROP_COLOUR);
    ds_write32(AUX_REG_58, reg[EDX]);
    [[fallthrough]];
  case 0x00427604:
    reg[EBX] = reg[EDI];
    reg[EAX] = guest_logic(ds_read32(AUX_REG_58) & 0x7FFFu, 4);
    CALL_ENTRY(SCALE_COLOUR, 0x00427615u);
  case 0x00427615:
    reg[EAX] = guest_logic(reg[EAX] & 0x7FFFu, 4);
    ds_write16(BACKDROP_COLOUR, reg[EAX]);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0042762Au);
  case 0x0042762a:
    // The loop goes on while the factor is above 0 as a signed number, so overshooting below 0
    // ends it too. With a step of 1000h there are 16 passes, from 10000h down to 1000h. The step
    // must be positive for the loop to end.
    reg[EDI] = guest_sub(reg[EDI], ds_read32(SCRIPT_REG), 4);
    if (flags_greater()) GOTO_ENTRY(0x00427604u);  // jg
    [[fallthrough]];
  case 0x00427632:
    // The last pass of the loop still had a factor above 0, so one more scaling with 0 makes the
    // colour exactly black before the process ends.
    reg[EBX] = guest_logic(0, 4);
    reg[EAX] = guest_logic(ds_read16(BACKDROP_COLOUR) & 0x7FFFu, 4);
    CALL_ENTRY(SCALE_COLOUR, 0x00427645u);
  case 0x00427645:
    reg[EAX] = guest_logic(reg[EAX] & 0x7FFFu, 4);
    ds_write16(BACKDROP_COLOUR, reg[EAX]);
    return PROCESS_EXIT;

  // ---- scale_colour: each channel of EAX times EBX / 10000h ---------------------------
  case 0x0042764a: {
    // The factor is 16.16 and the channels are taken out before they are multiplied. Half
    // brightness, 8000h, turns red 31 into F8000h; shifted right by 6 and masked that is 3C00h,
    // red 15. There is no upper limit here: a factor above 10000h can wrap a channel, and the
    // caller stays at or below it.
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    const uint32_t colour = reg[EAX];
    const uint32_t factor = reg[EBX];
    const uint32_t red = factor * ((colour >> 10) & 0x1Fu);
    const uint32_t green = factor * ((colour >> 5) & 0x1Fu);
    // Blue is computed in 64 bits because the upper half of its product is left in EDX. The braces
    // round the case are needed for these constants, since other case labels may not jump past
    // their initialisation.
    const uint64_t blue = static_cast<uint64_t>(factor) * (colour & 0x1Fu);
    reg[EDI] = ((red >> 6) & 0x7C00u) | ((green >> 11) & 0x3E0u);
    reg[EDX] = static_cast<uint32_t>(blue >> 32);
    reg[EDI] = guest_logic(reg[EDI] | ((static_cast<uint32_t>(blue) >> 16) & 0x1Fu), 4);
    reg[EAX] = reg[EDI];
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);
  }

  // ==== Action-watching processes and a value-driven image ======================
  // restore_kind_palette_keep_script_reg
  case 0x00427690:
    // The script register is saved round the call, so a caller in the middle of a script gets its
    // own value back.
    guest_push32(ds_read32(SCRIPT_REG));
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0042769Bu);
  case 0x0042769b:
    ds_write32(SCRIPT_REG, guest_pop32());
    GUEST_RET(0);

  // set_palette_from_script_record: EAX = +0Ch of the record [[script_reg]].
  case 0x004276a2:
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EAX] = ds_read32(reg[EDX]);
    reg[EAX] = ds_read32(reg[EAX]);
    reg[EAX] = ds_read32(reg[EAX] + 0x0C);
    return OBJECT_CHAIN_SET_PALETTE_MARKED;

  // ---- distance_image_process: the image follows the word at 00556392h -------
  case 0x004276b4:
    // ENGINE_TEMP_48 carries the description of the chain to the create call. The later calls work
    // on the chain that this leaves in EDI, so the creation has to come first.
    ds_write32(ENGINE_TEMP_48, 0x005128FEu);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x004276C3u);
  case 0x004276c3:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x004276C8u);
  case 0x004276c8:
    reg[EAX] = 558;
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_X, 0x004276D2u);
  case 0x004276d2:
    reg[EAX] = 42;
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x004276DCu);
  case 0x004276dc:
    reg[EAX] = 0x10000u;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x004276E6u);
  case 0x004276e6:
    // The near image is set before the chain goes into the display list, so there is an image to
    // show before the first look at the value eight ticks later.
    ds_write32(SCRIPT_REG, DISTANCE_IMAGE_NEAR);
    CALL_OUT(SCRIPT_STEP, 0x004276F5u);
  case 0x004276f5:
    reg[EBX] = 0x00427752u;  // insert_into_display_list_5563a8, for every part
    CALL_OUT(OBJECT_CHAIN_APPLY, 0x004276FFu);
  case 0x004276ff:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00427709u);
  case 0x00427709:
    // The word is sign-extended, so values left of 0 count as negative. They and values above 169
    // take the distance branch, while 0 to 169 use the near image without a division.
    reg[ECX] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(SCROLL_X))));
    guest_sub(reg[ECX], 0, 4);
    if (static_cast<int32_t>(reg[ECX]) < 0) GOTO_ENTRY(0x00427723u);
    [[fallthrough]];
  case 0x00427718:
    guest_sub(reg[ECX], 169, 4);
    if (static_cast<int32_t>(reg[ECX]) > 169) GOTO_ENTRY(0x00427723u);
    [[fallthrough]];
  case 0x00427721:
    GOTO_ENTRY(0x00427741u);
  case 0x00427723:
    // The distance is taken without its sign and divided by 60. At 400 it is 189, index 3, the
    // near image again; at 200 it is 389, index 6; at -1 it is 590, whose quotient of 9 is cut to
    // 6.
    reg[EAX] = guest_sub(589, reg[ECX], 4);
    if (static_cast<int32_t>(reg[EAX]) >= 0) GOTO_ENTRY(0x00427732u);
    [[fallthrough]];
  case 0x00427730:
    reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x00427732:
    // CWD; IDIV BX with BX = 60: AX = the quotient.
    set_low16(EDX, (reg[EAX] & 0x8000u) ? 0xFFFFu : 0u);
    set_low16(EBX, 60);
    guest_idiv(60, 2, 0x00427732u);
    guest_sub(reg[EAX], 6, 1);
    if ((reg[EAX] & 0xFFu) > 6) set_low8(EAX, 6);
    ds_write32(SCRIPT_REG, DISTANCE_IMAGES + 4 * reg[EAX]);
    GOTO_ENTRY(0x0042774Bu);
  case 0x00427741:
    ds_write32(SCRIPT_REG, DISTANCE_IMAGE_NEAR);
    [[fallthrough]];
  case 0x0042774b:
    CALL_OUT(SCRIPT_STEP, 0x00427750u);
  case 0x00427750:
    GOTO_ENTRY(0x004276FFu);

  // insert_into_display_list_5563a8: the callback of object_chain_apply.
  case 0x00427752:
    // The selector is set on each call, since the callback runs once per part and the insert
    // routine takes its list from this dword.
    ds_write32(DISPLAY_LIST_SELECTOR, DISPLAY_LIST_A8);
    return DISPLAY_LIST_INSERT_SELECTED;

  // run_script_512822_and_idle: a restart address.
  case 0x00427761:
    // The script runs as a call on the EBP stack and comes back at 0042777Fh. The process then
    // idles and does not exit, so its record remains in use.
    ds_write32(SCRIPT_REG, 0x00512822u);
    reg[EAX] = 5;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0042777Fu);
  case 0x0042777f:
    return PROCESS_IDLE_FOREVER;

  // ---- watch_action_303_process: EDI = the fighter, script_reg = its process --
  case 0x00427784:
    // The record holds what the restart addresses need later: the fighter object at +2Ch, its
    // process at +30h, the single object at +28h and the chain at +24h. AUX_REG_5C holds the
    // fighter object as well while the process runs.
    ds_write32(reg[ESI] + 0x2C, reg[EDI]);
    ds_write32(reg[ESI] + 0x30, ds_read32(SCRIPT_REG));
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(ENGINE_TEMP_60, 0x00519262u);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x004277A5u);
  case 0x004277a5:
    // The new object starts with 0 at +4 and the blank image, so nothing is seen until a script
    // gives it a picture.
    ds_write32(reg[EDI] + 4, 0);
    reg[EAX] = ds_read32(AUX_REG_5C);
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x004277B6u);
  case 0x004277b6:
    CALL_OUT(DISPLAY_INSERT_B, 0x004277BBu);
  case 0x004277bb:
    ds_write32(reg[ESI] + 0x28, reg[EDI]);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x004277C8u);
  case 0x004277c8:
    CALL_ENTRY(0x004278BBu, 0x004277CDu);
  case 0x004277cd:
    ds_write32(reg[ESI] + 0x24, reg[EDI]);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x004277DAu);
  case 0x004277da:  // wait for action 303h without a y velocity
    // The wait looks every 2 ticks and has two conditions, the action word at +40h of the process
    // and the y velocity at +0Ch of the object. A series that is broken off comes back to this
    // point.
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x004277E4u);
  case 0x004277e4:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (guest_sub(ds_read16(reg[EAX] + 0x40), 0x303u, 2) != 0) GOTO_ENTRY(0x004277DAu);
    [[fallthrough]];
  case 0x004277ef:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    if (guest_sub(ds_read32(reg[EAX] + 0x0C), 0, 4) != 0) GOTO_ENTRY(0x004277DAu);
    [[fallthrough]];
  case 0x004277fb:  // the series
    // Five scripts run on the single object through animate_part_a, the fifth being the first one
    // again, and then two on the chain through animate_part_b. Each call comes back only when its
    // script has ended; a broken action goes to the wait above and the rest of the series is
    // dropped.
    ds_write32(SCRIPT_REG, 0x00519274u);
    EBP_CALL(0x00427946u, 0x00427814u);
  case 0x00427814:
    ds_write32(SCRIPT_REG, 0x0051929Cu);
    EBP_CALL(0x00427946u, 0x0042782Du);
  case 0x0042782d:
    ds_write32(SCRIPT_REG, 0x005192BCu);
    EBP_CALL(0x00427946u, 0x00427846u);
  case 0x00427846:
    ds_write32(SCRIPT_REG, 0x005192E0u);
    EBP_CALL(0x00427946u, 0x0042785Fu);
  case 0x0042785f:
    ds_write32(SCRIPT_REG, 0x00519274u);
    EBP_CALL(0x00427946u, 0x00427878u);
  case 0x00427878:
    ds_write32(SCRIPT_REG, 0x0051930Cu);
    EBP_CALL(0x004278EDu, 0x0042788Eu);
  case 0x0042788e:
    ds_write32(SCRIPT_REG, 0x00519338u);
    EBP_CALL(0x004278EDu, 0x004278A4u);
  case 0x004278a4:
    // random_range(16) gives 1 to 16, so with the 16 added the pause is 17 to 32 ticks. The action
    // is not looked at during the pause; the first part of the next series does that after its
    // first tick.
    reg[EAX] = 16;
    CALL_ENTRY(0x00427336u, 0x004278AEu);
  case 0x004278ae:
    reg[EAX] = guest_add(reg[EAX], 16, 4);
    CALL_OUT(PROCESS_SLEEP, 0x004278B6u);
  case 0x004278b6:
    GOTO_ENTRY(0x004277FBu);

  // ---- create_chain_5193dc: EDI = the new chain, blank and shown -------------------
  case 0x004278bb:
    // Creates the chain with tag 2005h and priority 81. The watcher and the part processes both
    // use it, and they take the new chain from EDI when it returns, so the tail call at the end
    // has to leave EDI pointing at it.
    ds_write32(ENGINE_TEMP_48, 0x005193DCu);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x004278CAu);
  case 0x004278ca:
    set_low16(EAX, 0x2005u);
    CALL_OUT(OBJECT_CHAIN_SET_TAG, 0x004278D4u);
  case 0x004278d4:
    reg[EAX] = 81;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x004278DEu);
  case 0x004278de:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x004278E3u);
  case 0x004278e3:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x004278E8u);
  case 0x004278e8:
    return DISPLAY_INSERT_CHAIN_B;

  // ---- animate_part_b: the chain [ESI+24h] runs the script until it ends ------
  case 0x004278ed:
    // The sound effect comes first, then the chain is put at the fighter's position and given a
    // delay of 3 before the script starts to tick. SCRIPT_REG has to hold the script when this is
    // called.
    CALL_ENTRY(0x0042799Fu, 0x004278F2u);
  case 0x004278f2:
    reg[EAX] = ds_read32(AUX_REG_5C);
    reg[EDI] = ds_read32(reg[ESI] + 0x24);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x004278FFu);
  case 0x004278ff:
    set_low16(EAX, 3);
    CALL_OUT(SCRIPT_SET_DELAY, 0x00427909u);
  case 0x00427909:
    reg[EDI] = ds_read32(reg[ESI] + 0x24);
    [[fallthrough]];
  case 0x0042790c:  // per tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00427916u);
  case 0x00427916:
    // The action is tested after the sleep and before the script tick, so a part is not advanced
    // for a fighter that has left the action in the meantime.
    CALL_ENTRY(0x004279E2u, 0x0042791Bu);
  case 0x0042791b:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0042792Du);
    [[fallthrough]];
  case 0x0042791d:  // the action broke: the caller's EBP return is dropped
    // The jump to the wait loop does not use the return address on the EBP stack, so it is removed
    // here. Otherwise that stack would grow by one entry with every broken action.
    reg[EAX] = ebp_pop();
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x00427928u);
  case 0x00427928:
    GOTO_ENTRY(0x004277DAu);
  case 0x0042792d:
    // The fighter's x velocity is copied each tick so that the part moves along with it. The y
    // velocity needs no copy, because the test above has just found it to be 0.
    ds_write32(reg[EDI] + 8, ds_read32(ds_read32(AUX_REG_5C) + 8));
    CALL_OUT(SCRIPT_TICK, 0x0042793Eu);
  case 0x0042793e:
    // The zero flag set by the script tick means that the script has ended; until then the loop
    // sleeps and tests again.
    if (!check_zero_flag()) GOTO_ENTRY(0x0042790Cu);
    [[fallthrough]];
  case 0x00427940:
    EBP_RET();

  // ---- animate_part_a: the single object [ESI+28h] runs its image script -------
  case 0x00427946:
    // The same course as animate_part_b, but for the single object at +28h, with the image script
    // tick, and with the blank image as the way to hide it when the action breaks.
    CALL_ENTRY(0x0042799Fu, 0x0042794Bu);
  case 0x0042794b:
    reg[EAX] = ds_read32(AUX_REG_5C);
    reg[EDI] = ds_read32(reg[ESI] + 0x28);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00427958u);
  case 0x00427958:
    set_low16(EAX, 3);
    CALL_OUT(SCRIPT_SET_DELAY, 0x00427962u);
  case 0x00427962:
    reg[EDI] = ds_read32(reg[ESI] + 0x28);
    [[fallthrough]];
  case 0x00427965:  // per tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0042796Fu);
  case 0x0042796f:
    CALL_ENTRY(0x004279E2u, 0x00427974u);
  case 0x00427974:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00427986u);
    [[fallthrough]];
  case 0x00427976:  // the action broke: the caller's EBP return is dropped
    reg[EAX] = ebp_pop();
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x00427981u);
  case 0x00427981:
    GOTO_ENTRY(0x004277DAu);
  case 0x00427986:
    ds_write32(reg[EDI] + 8, ds_read32(ds_read32(AUX_REG_5C) + 8));
    CALL_OUT(IMAGE_SCRIPT_TICK, 0x00427997u);
  case 0x00427997:
    if (!check_zero_flag()) GOTO_ENTRY(0x00427965u);
    [[fallthrough]];
  case 0x00427999:
    EBP_RET();

  // ---- play_random_effect_5193fb: one of three effects, for the watched process --
  case 0x0042799f:
    // random_range gives 1 to 3, so one is subtracted to index the three bytes.
    reg[EAX] = 3;
    CALL_ENTRY(0x00427336u, 0x004279A9u);
  case 0x004279a9:
    reg[EAX] = guest_sub(reg[EAX], 1, 4);
    reg[EAX] = ds_read8(EFFECT_CHOICES + reg[EAX]);
    // The word at +4 of the watched process goes along in ENGINE_TEMP_40, sign-extended. The last
    // step is a jump, so the effect routine returns straight to our caller.
    reg[EDX] = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ds_read16(ds_read32(reg[ESI] + 0x30) + 4))));
    ds_write32(ENGINE_TEMP_40, reg[EDX]);
    return SOUND_EFFECT_4188F1;

  // watch_remove_and_exit: a restart address.
  case 0x004279c3:
    // As a restart address this cannot rely on old registers, so both parts are taken from the
    // record. The fields at +28h and +24h must therefore be filled before the process is restarted
    // here.
    reg[EAX] = ds_read32(reg[ESI] + 0x28);
    CALL_OUT(OBJECT_DELETE_B, 0x004279CBu);
  case 0x004279cb:
    reg[EDI] = ds_read32(reg[ESI] + 0x24);
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x004279D3u);
  case 0x004279d3:
    return PROCESS_EXIT;

  // set_blank_image: object EDI shows the blank image.
  case 0x004279d8:
    reg[EBX] = BLANK_IMAGE;
    return OBJECT_SET_IMAGE;

  // action_303_broken: CF = 1 unless the watched action is 303h and the watched
  // object has no y velocity.
  case 0x004279e2:
    // The same two conditions as in the wait loop, so a part that is broken off goes back to a
    // wait that does not end until both hold again. EAX is changed on each path, EDX only if the
    // action still matches.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (guest_sub(ds_read16(reg[EAX] + 0x40), 0x303u, 2) != 0) GOTO_ENTRY(0x004279FEu);
    [[fallthrough]];
  case 0x004279ed:
    reg[EDX] = ds_read32(AUX_REG_5C);
    if (guest_sub(ds_read32(reg[EDX] + 0x0C), 0, 4) != 0) GOTO_ENTRY(0x004279FEu);
    [[fallthrough]];
  case 0x004279fc:
    set_carry(0);
    GUEST_RET(0);
  case 0x004279fe:
    set_carry(1);
    GUEST_RET(0);

  // ---- watch_split_parts: a restart address; two part processes take over ---------
  // A full process pool gives EAX = 0: that store is skipped.
  case 0x00427a00:
    // The single object is only made blank here, not deleted, and the chain at +24h is not
    // touched. The process then idles with its record in place.
    reg[EDI] = ds_read32(reg[ESI] + 0x28);
    CALL_ENTRY(0x004279D8u, 0x00427A08u);
  case 0x00427a08:
    // EDX is the entry and EBX the identifier of the new process. The first one runs part_process,
    // the second part_process_moved; both have identifier 2023h.
    reg[EDX] = 0x00427A54u;
    reg[EBX] = 0x2023u;
    CALL_OUT(PROCESS_CREATE, 0x00427A17u);
  case 0x00427a17:
    // The fighter object is stored at +0Ch of the new record. EAX = 0 is not a record, so the
    // store would otherwise go to a low address.
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x0C, ds_read32(reg[ESI] + 0x2C));
    reg[EDX] = 0x00427A37u;
    reg[EBX] = 0x2023u;
    CALL_OUT(PROCESS_CREATE, 0x00427A2Cu);
  case 0x00427a2c:
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x0C, ds_read32(reg[ESI] + 0x2C));
    return PROCESS_IDLE_FOREVER;

  // ---- part_process_moved, part_process (identifier 2023h) ------------------------
  case 0x00427a37:
    // This variant differs from part_process in one step: its chain is moved by 38 in EAX and 0 in
    // EBX after the alignment. Then both share the code from 00427A63h on.
    CALL_ENTRY(0x004278BBu, 0x00427A3Cu);
  case 0x00427a3c:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00427A46u);
  case 0x00427a46:
    reg[EAX] = 38;
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x00427A52u);
  case 0x00427a52:
    GOTO_ENTRY(0x00427A63u);
  case 0x00427a54:
    CALL_ENTRY(0x004278BBu, 0x00427A59u);
  case 0x00427a59:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00427A63u);
  case 0x00427a63:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00427A6Du);
  case 0x00427a6d:
    // EAX = EDI, so here the chain is aligned to itself and no longer to the fighter.
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00427A74u);
  case 0x00427a74:
    // The script is run twice in a row. Its address and the value in EAX are set again before the
    // second run, which does not depend on what the first one left behind.
    ds_write32(SCRIPT_REG, 0x0051969Au);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00427A92u);
  case 0x00427a92:
    ds_write32(SCRIPT_REG, 0x0051969Au);
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00427AB0u);
  case 0x00427ab0:
    // The process made the chain itself and deletes it before it exits; no other process is told
    // of it here.
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x00427AB5u);
  case 0x00427ab5:
    return PROCESS_EXIT;

  // ==== Sound-effect call ==============================================================
  // ---- forget_loaded_sounds: every record of the sound table not loaded ----------
  case 0x00427abc:
    // The dwords at +10h and +14h of the 533 records are set to 0, so play_sound goes through a
    // fresh load for them. No memory is released here, and the registers come back unchanged.
    guest_pushad();
    reg[ECX] = SOUND_COUNT;
    reg[ESI] = SOUND_TABLE;
    [[fallthrough]];
  case 0x00427ac7:
    ds_write32(reg[ESI] + 0x10, 0);
    ds_write32(reg[ESI] + 0x14, 0);
    reg[ESI] = guest_add(reg[ESI], SOUND_RECORD_SIZE, 4);
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00427AC7u);  // loop
    [[fallthrough]];
  case 0x00427ada:
    guest_popad();
    GUEST_RET(0);

  // ---- play_sound: EAX = sound number; loaded on first use, 0-31 stop the ---------
  // samples that are playing first and may loop. All registers kept.
  case 0x00427adc:
    // Numbers past the table (533 and up) start nothing.
    if (reg[EAX] >= SOUND_COUNT) GOTO_ENTRY(0x00427B45u);
    // Unsigned compare: 0 to 31 go on to stop what is playing, while 32 to 532 go straight to the
    // single play and leave running samples alone.
    guest_sub(reg[EAX], 31, 4);
    if (reg[EAX] > 31) GOTO_ENTRY(0x00427B1Eu);  // ja: no stop, no loop flags
    [[fallthrough]];
  case 0x00427ae1:
    // The sound number in EAX is still needed after the stop call, so the registers are saved
    // round it.
    guest_pushad();
    CALL_OUT(STOP_PLAYING_SAMPLES, 0x00427AE7u);
  case 0x00427ae7:
    guest_popad();
    // Number 0 is finished here: it stops the playing samples and starts none.
    if (guest_sub(reg[EAX], 0, 4) == 0) GOTO_ENTRY(0x00427B45u);
    [[fallthrough]];
  case 0x00427aed:
    if (guest_sub(ds_read8(SOUND_LOOP_FLAGS + reg[EAX]), 0, 1) == 0) GOTO_ENTRY(0x00427B1Eu);
    [[fallthrough]];
  case 0x00427af6:
    // Looped.
    guest_pushad();
    // A record is found at SOUND_TABLE + 24 x number: sound 5 is at 0051EE34h + 78h = 0051EEACh. A
    // first dword of 0 means that there is no file, and nothing is started.
    reg[EAX] = guest_imul(reg[EAX], SOUND_RECORD_SIZE, 4);
    reg[EAX] = guest_add(reg[EAX], SOUND_TABLE, 4);
    if (guest_sub(ds_read32(reg[EAX]), 0, 4) == 0) GOTO_ENTRY(0x00427B1Cu);  // no file
    [[fallthrough]];
  case 0x00427b0b:
    CALL_OUT(ENSURE_RECORD_LOADED, 0x00427B10u);
  case 0x00427b10:
    // A zero in EAX after the load means there is nothing to play, so the start is skipped.
    // Otherwise EAX goes on unchanged as the argument of the start call.
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00427B1Cu);
    [[fallthrough]];
  case 0x00427b17:
    CALL_OUT(START_SAMPLE_LOOPED, 0x00427B1Cu);
  case 0x00427b1c:
    guest_popad();
    GUEST_RET(0);
  case 0x00427b1e:
    // Once.
    guest_pushad();
    // The path for sounds 1 to 31 without a loop flag and for sounds above 31. It differs from the
    // looped path in the start routine alone, so a change to the loading steps belongs in both.
    reg[EAX] = guest_imul(reg[EAX], SOUND_RECORD_SIZE, 4);
    reg[EAX] = guest_add(reg[EAX], SOUND_TABLE, 4);
    if (guest_sub(ds_read32(reg[EAX]), 0, 4) == 0) GOTO_ENTRY(0x00427B44u);  // no file
    [[fallthrough]];
  case 0x00427b33:
    CALL_OUT(ENSURE_RECORD_LOADED, 0x00427B38u);
  case 0x00427b38:
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00427B44u);
    [[fallthrough]];
  case 0x00427b3f:
    CALL_OUT(START_SAMPLE, 0x00427B44u);
  case 0x00427b44:
    guest_popad();
    [[fallthrough]];
  case 0x00427b45:
    GUEST_RET(0);

  // ==== Sound-library trace clock and trace lines ==================================
  // trace_clock_install: the trace code and its dwords locked once.
  case 0x00427b46:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    // The flag makes a second call harmless: it goes directly to the pops. The three registers are
    // pushed before the test, so both paths find the same stack.
    if (guest_sub(ds_read32(TRACE_CLOCK_INSTALLED), 0, 4) != 0) GOTO_ENTRY(0x00427BEAu);
    [[fallthrough]];
  case 0x00427b56:
    // The range runs from this routine's own start, 00427B46h, to 0042C9C5h; the end is pushed
    // first.
    guest_push32(0x0042C9C5u);
    guest_push32(0x00427B46u);
    CALL_OUT(LOCK_LINEAR_RANGE, 0x00427B65u);
  // The macro removes 8 bytes of arguments before it pushes its own. The first use thus clears
  // those of LOCK_LINEAR_RANGE, and each later one those of the use before it.
  case 0x00427b65: LOCK_TRACE_DWORD(0, 0x00427B74u);
  case 0x00427b74: LOCK_TRACE_DWORD(1, 0x00427B83u);
  case 0x00427b83: LOCK_TRACE_DWORD(2, 0x00427B92u);
  case 0x00427b92: LOCK_TRACE_DWORD(3, 0x00427BA1u);
  case 0x00427ba1: LOCK_TRACE_DWORD(4, 0x00427BB0u);
  case 0x00427bb0: LOCK_TRACE_DWORD(5, 0x00427BBFu);
  case 0x00427bbf: LOCK_TRACE_DWORD(6, 0x00427BCEu);
  case 0x00427bce: LOCK_TRACE_DWORD(7, 0x00427BDDu);
  case 0x00427bdd:
    // The arguments of the eighth lock have no following use to remove them, so they are dropped
    // here before the pops.
    reg[ESP] += 8;
    ds_write32(TRACE_CLOCK_INSTALLED, 1);
    [[fallthrough]];
  case 0x00427bea:
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- trace_clock_tick: one hundredth; the clock stops at 99:59:59.99 ----------
  case 0x00427bee:
    // The stop value is found by four compares, the last two against registers: EBX has just been
    // found to be 59 and serves for the seconds, and EDX is 99 and serves for the hundredths. At
    // 99:59:59.99 nothing is changed.
    reg[EDX] = ds_read32(TRACE_CLOCK_HOURS);
    if (guest_sub(reg[EDX], 99, 4) != 0) GOTO_ENTRY(0x00427C14u);
    [[fallthrough]];
  case 0x00427bf9:
    reg[EBX] = ds_read32(TRACE_CLOCK_MINUTES);
    if (guest_sub(reg[EBX], 59, 4) != 0) GOTO_ENTRY(0x00427C14u);
    [[fallthrough]];
  case 0x00427c04:
    if (guest_sub(ds_read32(TRACE_CLOCK_SECONDS), reg[EBX], 4) != 0) GOTO_ENTRY(0x00427C14u);
    [[fallthrough]];
  case 0x00427c0c:
    if (guest_sub(ds_read32(TRACE_CLOCK_HUNDREDTHS), reg[EDX], 4) == 0) GOTO_ENTRY(0x00427C59u);
    [[fallthrough]];
  case 0x00427c14:
    // A carry chain: each counter that reaches its limit goes to 0 and raises the next, and the
    // first one that does not ends the tick. 00:59:59.99 becomes 01:00:00.00. The hours need no
    // limit of their own, since the test above stops the clock first.
    reg[EAX] = guest_inc(ds_read32(TRACE_CLOCK_HUNDREDTHS), 4);
    ds_write32(TRACE_CLOCK_HUNDREDTHS, reg[EAX]);
    if (guest_sub(reg[EAX], 100, 4) != 0) GOTO_ENTRY(0x00427C59u);
    [[fallthrough]];
  case 0x00427c23:
    ds_write32(TRACE_CLOCK_HUNDREDTHS, 0);
    reg[EAX] = guest_inc(ds_read32(TRACE_CLOCK_SECONDS), 4);
    ds_write32(TRACE_CLOCK_SECONDS, reg[EAX]);
    if (guest_sub(reg[EAX], 60, 4) != 0) GOTO_ENTRY(0x00427C59u);
    [[fallthrough]];
  case 0x00427c3b:
    ds_write32(TRACE_CLOCK_SECONDS, 0);
    reg[EAX] = guest_inc(ds_read32(TRACE_CLOCK_MINUTES), 4);
    ds_write32(TRACE_CLOCK_MINUTES, reg[EAX]);
    if (guest_sub(reg[EAX], 60, 4) != 0) GOTO_ENTRY(0x00427C59u);
    [[fallthrough]];
  case 0x00427c4e:
    ds_write32(TRACE_CLOCK_MINUTES, 0);
    reg[EAX] = guest_inc(ds_read32(TRACE_CLOCK_HOURS), 4);
    ds_write32(TRACE_CLOCK_HOURS, reg[EAX]);
    [[fallthrough]];
  case 0x00427c59:
    GUEST_RET(0);

  // ---- trace_line_prefix: a stamp for an outer call, fillers and indentation
  // for a nested one; EAX = 1, the other registers kept ---------------------------
  case 0x00427c5a:
    for (GuestReg r : {EBX, ECX, EDX, ESI, EDI, EBP}) guest_push32(reg[r]);
    // One dword of stack space holds the hours, for which no register is left: the other three
    // values take EBP, EDI and ESI.
    reg[ESP] -= 4;
    // The timer is locked while the four counters are copied, so a tick cannot fall between them
    // and give a mixed time such as new seconds with old minutes.
    CALL_OUT(SND_TIMER_LOCK, 0x00427C68u);
  case 0x00427c68:  // the four values of one tick
    stack_write32(0, ds_read32(TRACE_CLOCK_HOURS));
    reg[EBP] = ds_read32(TRACE_CLOCK_MINUTES);
    reg[EDI] = ds_read32(TRACE_CLOCK_SECONDS);
    reg[ESI] = ds_read32(TRACE_CLOCK_HUNDREDTHS);
    CALL_OUT(SND_TIMER_UNLOCK, 0x00427C88u);
  case 0x00427c88:
    if (guest_sub(ds_read32(TRACE_DEPTH), 1, 4) != 0) GOTO_ENTRY(0x00427CAFu);
    [[fallthrough]];
  case 0x00427c91: {
    // The hours are read before the first push, because each push moves ESP and offset 0 would
    // then be another value.
    const uint32_t hours = stack_read32(0);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    guest_push32(hours);
    guest_push32(TRACE_STAMP_FORMAT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(RTL_FPRINTF, 0x00427CAAu);
  }
  case 0x00427caa:
    // Six dwords were pushed for this call, 6 x 4 = 24 bytes.
    reg[ESP] += 24;
    GOTO_ENTRY(0x00427CCDu);
  case 0x00427caf:
    // EDX counts the fillers and has to come through the print call unchanged, as do the counts of
    // the indentation loop below.
    reg[EDX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00427cb3:  // 14 fillers in place of the stamp
    guest_push32(TRACE_FILLER_TEXT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(RTL_FPRINTF, 0x00427CC4u);
  case 0x00427cc4:
    reg[ESP] += 8;
    reg[EDX] = guest_inc(reg[EDX], 4);
    [[fallthrough]];
  case 0x00427cc8:
    guest_sub(reg[EDX], 14, 4);
    if (reg[EDX] < 14) GOTO_ENTRY(0x00427CB3u);
    [[fallthrough]];
  case 0x00427ccd:
    // The count starts at 1 for both paths, so depth 1 gets no indentation and depth 3 gets two.
    // Depth 0 takes the filler path and gets no indentation either.
    reg[EDX] = 1;
    GOTO_ENTRY(0x00427CE9u);
  case 0x00427cd4:  // one indentation per level beyond the first
    guest_push32(TRACE_INDENT_TEXT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(RTL_FPRINTF, 0x00427CE5u);
  case 0x00427ce5:
    reg[ESP] += 8;
    reg[EDX] = guest_inc(reg[EDX], 4);
    [[fallthrough]];
  case 0x00427ce9:
    guest_sub(reg[EDX], ds_read32(TRACE_DEPTH), 4);
    if (reg[EDX] < ds_read32(TRACE_DEPTH)) GOTO_ENTRY(0x00427CD4u);
    [[fallthrough]];
  case 0x00427cf1:
    // The space for the hours is removed first; the pops below then match the pushes at the start.
    reg[ESP] += 4;
    for (GuestReg r : {EBP, EDI, ESI, EDX, ECX, EBX}) reg[r] = guest_pop32();
    reg[EAX] = 1;
    GUEST_RET(0);

  // ---- trace_open: the trace file named by the environment, with its header ------
  case 0x00427d00:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    // One dword on the stack will take the time value. It and the three saved registers are still
    // there when the routine leaves for TRACE_OPEN_END.
    reg[ESP] -= 4;
    CALL_ENTRY(0x00427B46u, 0x00427D0Bu);
  case 0x00427d0b:
    reg[EDX] = guest_logic(0, 4);
    // Both switches are cleared before the environment is read, so the early way out leaves the
    // trace off.
    ds_write32(TRACE_ENABLED, 0);
    ds_write32(TRACE_ALL_LEVELS, 0);
    reg[EAX] = TRACE_FILE_VARIABLE;
    CALL_OUT(RTL_GETENV, 0x00427D23u);
  case 0x00427d23:
    // The file name is kept in EBX across the second getenv call, which returns its own answer in
    // EAX.
    reg[EBX] = reg[EAX];
    if (guest_logic(reg[EAX], 4) != 0) GOTO_ENTRY(0x00427D33u);
    [[fallthrough]];
  case 0x00427d29:  // no trace
    // A missing variable and a file that cannot be opened both come here, so the sound startup
    // goes on without a trace in either case.
    CALL_OUT(SND_STARTUP, 0x00427D2Eu);
  case 0x00427d2e:
    return TRACE_OPEN_END;
  case 0x00427d33:
    reg[EAX] = TRACE_LEVELS_VARIABLE;
    CALL_OUT(RTL_GETENV, 0x00427D3Du);
  case 0x00427d3d:
    // It is enough that the variable exists; its text is not looked at.
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00427D4Bu);
    [[fallthrough]];
  case 0x00427d41:
    ds_write32(TRACE_ALL_LEVELS, 1);
    [[fallthrough]];
  case 0x00427d4b:
    reg[EAX] = reg[EBX];
    reg[EDX] = TRACE_FILE_MODE;
    CALL_OUT(RTL_FOPEN, 0x00427D57u);
  case 0x00427d57:
    ds_write32(TRACE_FILE, reg[EAX]);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00427D29u);
    [[fallthrough]];
  case 0x00427d60:
    // The dword at +10h of the stream record is what isatty is given, so this depends on the
    // layout of the runtime library's file structure.
    reg[EAX] = ds_read32(reg[EAX] + 0x10);
    CALL_OUT(RTL_ISATTY, 0x00427D68u);
  case 0x00427d68:
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00427D78u);
    [[fallthrough]];
  case 0x00427d6c:  // a character device: unbuffered
    reg[EAX] = ds_read32(TRACE_FILE);
    // A null buffer passed to setbuf switches buffering off, so trace lines on a device appear at
    // once.
    reg[EDX] = guest_logic(0, 4);
    CALL_OUT(RTL_SETBUF, 0x00427D78u);
  case 0x00427d78:
    // EAX = ESP is the address of the reserved dword. The time call stores there, and localtime is
    // then given the same address.
    reg[EAX] = reg[ESP];
    CALL_OUT(RTL_TIME, 0x00427D7Fu);
  case 0x00427d7f:
    reg[EAX] = reg[ESP];
    CALL_OUT(RTL_LOCALTIME, 0x00427D86u);
  case 0x00427d86:
    CALL_OUT(RTL_ASCTIME, 0x00427D8Bu);
  case 0x00427d8b:
    // The asctime result becomes the source in EDX and TRACE_START_TEXT the destination in EAX.
    // The copy matters because asctime returns a buffer that a later call reuses.
    reg[EDX] = reg[EAX];
    reg[EAX] = TRACE_START_TEXT;
    CALL_OUT(RTL_STRCPY, 0x00427D97u);
  case 0x00427d97:
    // asctime gives 24 characters, a newline and the closing 0, so offset 24 is the newline;
    // replacing it with 0 ends the text before the line break.
    ds_write8(TRACE_START_TEXT + 24, 0);
    guest_push32(TRACE_HEADER_FORMAT);
    guest_push32(ds_read32(TRACE_FILE));
    CALL_OUT(RTL_FPRINTF, 0x00427DB0u);
TRANSLATED_UNIT_END
