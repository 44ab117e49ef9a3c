// Unit 20: guest 0041B387h-0041CAD9h (engine core).
//
// Holds all the unit's routines: the unit's first address (the EBP-stack
// return that ends unit 19's finishing-move prelude), the shared routines
// (the threat check, the extra object's step, the kind effect chain, the
// hand-over to a new process, chain flags, the projectile given to the
// opponent, the attack window, the effect's end, the facing speed and the
// finishing end sound), the throwing moves (kind_effect_body with its two
// move entries and the linked projectile's move), the projectile processes
// with their impact tails, and the leap, close strike, dash with its
// afterimage process and charge moves, and the finishing moves with their
// processes: finishing_fade_process (the 3002h process that fades all but
// the listed palettes), summon_effect_process (3001h),
// recoloured_victim_reaction with its second entry, finishing_move_select,
// finishing_move_effect and finishing_move_scripted with their walk-in
// entries, and the two routines the scripted finish gives the opponent
// (scripted_victim_tremble, scripted_victim_finish, which returns into unit
// 21 at 0041CAD9h). 0041CA25h-0041CA3Ch hold no entry.
//
// A process_create that finds the pool empty returns 0; the stores into the
// new record (and the hand-over of the thrown object) are then skipped and
// the move goes on without the new process. Without a process 2005h the
// scripted finish touches no object through it.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Engine registers and temporaries ----------------------------------------
constexpr uint32_t TEMP_40 = ENGINE_TEMP_40;
constexpr uint32_t TEMP_48 = ENGINE_TEMP_48;
// Object creation does not keep this word, so spawn_kind_effect and the linked projectile's move
// push it before OBJECT_CHAIN_CREATE and pop it afterwards. Like the other TEMP words in this
// unit, it is read back before the next sleep; values that have to last across a sleep go into
// AUX_REG_58, AUX_REG_5C or the process record.
constexpr uint32_t TEMP_4C = ENGINE_TEMP_4C;
constexpr uint32_t TEMP_50 = ENGINE_TEMP_50;
// Read only after ATTACK_CHECK_HIT has answered with carry set. Carry says that the attack hit; a
// nonzero value here then picks a second kind of outcome: the linked projectile leaves both
// fighters' processes as they are, the leap ends with an additional step of script 0, and the
// close strike drops its long pause.
constexpr uint32_t HIT_FLAG = ENGINE_TEMP_6C;

// ---- Guest variables and data ---------------------------------------------------
constexpr uint32_t UNFADED_PALETTES = 0x0050F214u;
// A second name for the same guest word as SPACING_HOLDOFF. A change to the use of either name
// touches both. This unit only writes it, in scripted_victim_tremble.
constexpr uint32_t LEAP_SCREEN_WORD = SPACING_HOLDOFF;
constexpr uint32_t KIND_FINISHING_MOVES = 0x0050F364u;
// The address of a script itself, not a number for script_select_for_kind. It goes straight into
// SCRIPT_REG, so the scripted finish plays the same images whatever the kind.
constexpr uint32_t SCRIPTED_FINISH_SCRIPT = 0x0051960Au;
// The six byte tables from here to KIND_THROW_SOUND start 9 bytes apart, which is one byte for
// each of the kinds 0 to 8. The dword table KIND_OBJECT_PROCESS likewise has room for nine
// entries: 50F334h + 9 * 4 = 50F358h, where KIND_IMPACT_OFFSET starts. A higher kind would read
// into the next table.
constexpr uint32_t KIND_THROW_SCRIPT = 0x0050F2FCu;
constexpr uint32_t KIND_OBJECT_SCRIPT = 0x0050F305u;
constexpr uint32_t KIND_OBJECT_SECOND_SCRIPT = 0x0050F30Eu;
constexpr uint32_t KIND_THROW_DELAY = 0x0050F317u;
constexpr uint32_t KIND_PAIR_DELAY = 0x0050F320u;
constexpr uint32_t KIND_THROW_SOUND = 0x0050F329u;
constexpr uint32_t KIND_OBJECT_PROCESS = 0x0050F334u;
constexpr uint32_t KIND_IMPACT_OFFSET = 0x0050F358u;
constexpr uint32_t AFTERIMAGE_PALETTE = 0x0050FC44u;
// The afterimage process looks for the fighter's current image list among these three and gives
// the copy the COPY_LIST with the same letter. The two sets have to be kept in step.
constexpr uint32_t IMAGE_LIST_A = 0x0051795Au, IMAGE_LIST_B = 0x00517962u, IMAGE_LIST_C = 0x005179B6u;
constexpr uint32_t COPY_LIST_A = 0x005179C6u, COPY_LIST_B = 0x005179CEu, COPY_LIST_C = 0x005179D6u,
                   COPY_LIST_OTHER = 0x005179DEu;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t FIGHTER_RESTART_SCRIPT2_SEQUENCE = 0x0041174Au;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_STEP_PAIR = 0x004195D1u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t LINK_OWNER_REACTION = 0x0041DFEEu;
constexpr uint32_t PLAIN_HIT_STAGGER = 0x0041E095u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;
constexpr uint32_t KIND_PALETTE_511558 = 0x0041E3C4u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SHAKE_PROCESS_EEE0 = 0x0040EEE0u;
constexpr uint32_t UNIT21_FINAL_SHAKES = 0x0041CAD9u;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT7 = 0x0040A221u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT_ACTION0 = 0x0040B2B1u;
constexpr uint32_t FIGHTER_PREPARE_AND_PLAY = 0x0040B971u;
constexpr uint32_t FIGHTER_DISPATCH_BY_KIND = 0x0040F970u;
constexpr uint32_t SHAKE_PROCESS_F08E = 0x0040F08Eu;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t WALK_TO_OPPONENT_85 = 0x00415259u;
constexpr uint32_t KIND8_FINISHING_ROUTINE = 0x004116CBu;
constexpr uint32_t FIGHTER_PLAY_SCRIPT10_WITH_SOUND = 0x0040A287u;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;
constexpr uint32_t PALETTE_FADE_STARTER = 0x004275F2u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t KIND_JUMP_50EE80 = 0x0041875Cu;
constexpr uint32_t PROCESS_2005_BLANK_RESTART = 0x0041922Au;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t VOICE_ALTERNATE_116_73 = 0x0041D448u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t KIND_EFFECT_BODY = 0x0041B541u;
// Enters kind_effect_body just behind its facing call. The flipped move needs this entry, because
// facing the opponent again would undo the flip it has just made.
constexpr uint32_t KIND_EFFECT_AFTER_FACE = 0x0041B546u;
constexpr uint32_t OPPONENT_THREAT_CHECK = 0x0041B743u;
constexpr uint32_t EXTRA_OBJECT_STEP = 0x0041B789u;
constexpr uint32_t KIND8_PROJECTILE_PROCESS = 0x0041B7A0u;
constexpr uint32_t SPAWN_KIND_EFFECT = 0x0041B85Du;
constexpr uint32_t LINKED_MOVE_AFTER_FACE = 0x0041B8B9u;
constexpr uint32_t HANDOVER_TO_NEW_PROCESS = 0x0041B9B6u;
// This address is data as well as a label. It is the resume address of the owner's 56-tick sleep,
// and linked_projectile_process compares it with the dword at +1Ch of the owner's record to learn
// whether the owner still waits. If that sleep gets another resume address, this constant must
// follow.
constexpr uint32_t LINKED_OWNER_WAIT = 0x0041B9ABu;
constexpr uint32_t LINKED_PROJECTILE_PROCESS = 0x0041B9DBu;
constexpr uint32_t CHAIN_SET_FLAGS = 0x0041BB17u;
constexpr uint32_t OPPONENT_TAKE_PROJECTILE = 0x0041BB25u;
constexpr uint32_t TRAIL_FADE_PROCESS = 0x0041BD67u;
constexpr uint32_t IMPACT_WITH_4 = 0x0041BEA8u;
constexpr uint32_t IMPACT_WITH_3 = 0x0041BEB7u;
constexpr uint32_t IMPACT_RECOLOUR_KIND3 = 0x0041BE6Eu;
constexpr uint32_t IMPACT_FOLLOW_OPPONENT = 0x0041BEC3u;
constexpr uint32_t IMPACT_AT_OPPONENT = 0x0041BF3Cu;
constexpr uint32_t ATTACK_WINDOW = 0x0041C04Fu;
constexpr uint32_t EFFECT_DELETE_AND_EXIT = 0x0041C1D2u;
constexpr uint32_t SET_X_SPEED_FACING = 0x0041C1EAu;
constexpr uint32_t DASH_AFTERIMAGE_PROCESS = 0x0041C58Eu;
constexpr uint32_t FINISHING_MOVE_EFFECT = 0x0041C7FDu;
constexpr uint32_t FINISHING_MOVE_SCRIPTED = 0x0041C8E1u;
constexpr uint32_t SCRIPTED_VICTIM_TREMBLE = 0x0041CA15u;
constexpr uint32_t SCRIPTED_VICTIM_FINISH = 0x0041CA73u;
constexpr uint32_t RECOLOURED_VICTIM_REACTION_B1 = 0x0041B483u;
constexpr uint32_t FINISHING_MOVE_END_SOUND = 0x0041CA03u;

constexpr uint32_t FLAG_ZF = 0x40u;

// Called routines answer in the guest flags. Test them at the resume label before another
// flag-setting guest operation runs, or push the flags first, as the close strike and
// projectile_backcheck_process do.
inline bool zero_flag() { return (unit_materialize_eflags() & FLAG_ZF) != 0; }
inline bool carry_flag() { return unit_lazy_cf() != 0; }

// Goes through guest_add, so the guest flags change too and a carry answer is lost. Used on
// SCRIPT_REG it moves by bytes: 4 is one script dword.
inline void add_to(uint32_t address, uint32_t value) { ds_write32(address, guest_add(ds_read32(address), value, 4)); }
// DEC dword [address]; true while the count is not 0.
inline bool count_down(uint32_t address) {
  // Decrements first and tests afterwards, so a loop that ends with this call runs its body n
  // times for a start value of n: 3 gives true, true, false. A start value of 0 would wrap to
  // FFFFFFFFh and go on, so callers must store at least 1.
  const uint32_t v = guest_dec(ds_read32(address), 4);
  ds_write32(address, v);
  return v != 0;
}
// The EBP-stack call of object_fall_loop: EAX is the delay as it stands.
inline void fall_setup(uint32_t start_speed, uint32_t gravity) {
  // EAX is left alone on purpose. It carries the fall's ticks per image, so a caller sets it
  // before this call, as the charge move does with 2, or lets the value of the preceding call
  // stand. Adding code that changes EAX between here and OBJECT_FALL_LOOP alters the fall.
  reg[EBX] = start_speed;
  ds_write32(TEMP_4C, 0);
  ds_write32(AUX_REG_58, gravity);
}

}  // namespace

// A sleep of n ticks, continuing at resume.
#define SLEEP_THEN(n, resume) do { reg[EAX] = (n); CALL_OUT(PROCESS_SLEEP, resume); } while (0)
// script_reg = n, then script_select_for_kind.
#define SELECT_THEN(n, resume) do { ds_write32(SCRIPT_REG, (n)); CALL_OUT(SCRIPT_SELECT_FOR_KIND, resume); } while (0)
// script_run through the EBP stack with d ticks per image.
#define RUN_THEN(d, resume) do { reg[EAX] = (d); EBP_CALL_OUT(SCRIPT_RUN, resume); } while (0)
// Only the low half of EBX receives the action; the upper half keeps what was there. A caller that
// needs the whole register clean clears it first, as the close strike does before its last run.
#define RUN_ACTION_THEN(d, action, resume) \
  do { reg[EAX] = (d); set_low16(EBX, (action)); EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, resume); } while (0)
// The attack descriptor of number k; attack_check_hit follows at resume.
#define ATTACK_THEN(k, resume) do { reg[EAX] = (k); CALL_OUT(KIND_ATTACK_DESCRIPTOR, resume); } while (0)
// The value is worked out before the call leaves this unit, so an argument that reads guest memory
// sees the state at this moment, not at the resume label.
#define CALL_WITH_EAX(routine, value, resume) do { reg[EAX] = (value); CALL_OUT(routine, resume); } while (0)
// attack_window through the EBP stack: aux_reg_5c = ticks, aux_reg_58 = attack.
#define WINDOW_THEN(attack, ticks, resume) \
  do { ds_write32(AUX_REG_5C, (ticks)); ds_write32(AUX_REG_58, (attack)); EBP_CALL(ATTACK_WINDOW, resume); } while (0)

// The case labels are guest addresses, and the resume argument of a call names the label at which
// control comes back. A C++ local therefore does not outlive its case: what must survive a call
// lives in the guest registers, on the guest or EBP stack, in the AUX and TEMP words or in the
// process record at ESI.
TRANSLATED_UNIT(chunk_41b387, 0x0041B387u, 0x0041CAD9u)

  // ==== the last instruction of unit 19's finishing_move_prelude ====
  case 0x0041b387:
    EBP_RET();

  // ==== finishing_fade_process (id 3002h): fades all but the listed palettes ====
  case 0x0041b38d:
    // Written before the starter process is created, so the flag is already up when that process
    // first runs.
    ds_write8(NO_FLASH_FADE, 1);
    // SCRIPT_REG is borrowed: it holds 800h while the starter process is created, and the pushed
    // value comes back right after. The record returned in EAX is not written to, so an empty pool
    // needs no test at this point.
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, 0x800u);
    reg[EDX] = PALETTE_FADE_STARTER;
    // The fade starter gets the same id as this process. The finishing moves wait until no process
    // 3002h exists, so their wait covers the starter as well, and the kill by id below reaches it.
    reg[EBX] = 0x3002u;
    CALL_OUT(PROCESS_CREATE, 0x0041B3B3u);
  case 0x0041b3b3:
    ds_write32(SCRIPT_REG, guest_pop32());
    CALL_WITH_EAX(FADE_PALETTES_512364, UNFADED_PALETTES, 0x0041B3C3u);
  case 0x0041b3c3:
    // Gives the starter created above 10 ticks before the processes with its id are ended.
    SLEEP_THEN(10, 0x0041B3CDu);
  case 0x0041b3cd:
    // Every other process with id 3002h ends; this one goes on to its exit.
    CALL_WITH_EAX(KILL_PROCESSES_BY_ID, 0x3002u, 0x0041B3D7u);
  case 0x0041b3d7:
    return PROCESS_EXIT;

  // ==== summon_effect_process (id 3001h): EDI = the fighter; a chain of its
  // kind plays beside it and recolours the opponent ====
  case 0x0041b3dc:
    // OBJECT_CHAIN_CREATE replaces EDI with the new chain, so the fighter's chain is kept in
    // AUX_REG_5C. Its kind and its position are both read through that word afterwards.
    ds_write32(AUX_REG_5C, reg[EDI]);
    SELECT_THEN(0x18u, 0x0041B3F1u);
  case 0x0041b3f1:
    ds_write32(TEMP_48, ds_read32(SCRIPT_REG));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041B402u);
  case 0x0041b402:
    CALL_WITH_EAX(OBJECT_CHAIN_SET_PRIORITY, 0x51u, 0x0041B40Cu);
  case 0x0041b40c:
    // The kind has to be in the new chain before script 1Fh is selected below, since
    // script_select_for_kind goes by the +48h of the chain in EDI.
    ds_write32(reg[EDI] + 0x48, ds_read32(ds_read32(AUX_REG_5C) + 0x48));
    CALL_WITH_EAX(OBJECT_CHAIN_ALIGN_TO, ds_read32(AUX_REG_5C), 0x0041B422u);
  case 0x0041b422:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041B427u);
  case 0x0041b427:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041B42Cu);
  case 0x0041b42c:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041B431u);
  case 0x0041b431:
    SELECT_THEN(0x1Fu, 0x0041B440u);
  case 0x0041b440:
    RUN_THEN(3, 0x0041B454u);
  case 0x0041b454:
    // The opponent is restarted between two runs of the same script: the first run plays at 3
    // ticks per image, then the opponent's reaction begins, and the second run goes on from where
    // SCRIPT_REG stands, because no script is selected in between.
    reg[EDX] = RECOLOURED_VICTIM_REACTION_B1;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041B45Eu);
  case 0x0041b45e:
    RUN_THEN(4, 0x0041B472u);
  case 0x0041b472:
    GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);

  // ==== recoloured_victim_reaction / recoloured_victim_reaction_b1: in the
  // opponent's process, shown in kind 4's palette until the end ====
  case 0x0041b477:
    // The two entries differ only in the sound they request, 70h or B1h, and meet at 0041B48Dh.
    // summon_effect_process uses the second one.
    reg[ECX] = 0x70u;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041B481u);
  case 0x0041b481:
    GOTO_ENTRY(0x0041B48Du);
  case 0x0041b483:
    reg[ECX] = 0xB1u;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041B48Du);
  case 0x0041b48d:
    CALL_OUT(KIND_JUMP_50EE80, 0x0041B492u);
  case 0x0041b492:
    CALL_OUT(PROCESS_2005_BLANK_RESTART, 0x0041B497u);
  case 0x0041b497:
    CALL_OUT(FIGHTER_ACTION_0503, 0x0041B49Cu);
  case 0x0041b49c:
    // Script 32h of kind 4, the fighter's own kind put back afterwards.
    ds_write32(TEMP_50, ds_read32(reg[EDI] + 0x48));
    // The kind is 4 for the one select call only. If it stayed at 4, later selections for this
    // fighter would take kind 4's scripts as well.
    ds_write32(reg[EDI] + 0x48, 4);
    SELECT_THEN(0x32u, 0x0041B4BEu);
  case 0x0041b4be:
    ds_write32(reg[EDI] + 0x48, ds_read32(TEMP_50));
    // The palette of the first image of the script's first image list.
    reg[EAX] = ds_read32(ds_read32(ds_read32(ds_read32(SCRIPT_REG))) + 0x0C);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x0041B4D9u);
  case 0x0041b4d9:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041B4DEu);
  case 0x0041b4de:
    RUN_THEN(0x30u, 0x0041B4F2u);
  case 0x0041b4f2:
    CALL_WITH_EAX(SOUND_EFFECT_PLAYER, 0x63u, 0x0041B4FCu);
  case 0x0041b4fc:
    RUN_THEN(5, 0x0041B510u);
  case 0x0041b510:
    // There is no way back to idle from here. The fighter stays in the borrowed palette until
    // another process restarts this one.
    return PROCESS_SLEEP_FOREVER;

  // ==== move_kind_effect: kind_effect_body, then idle ====
  case 0x0041b515:
    EBP_CALL(KIND_EFFECT_BODY, 0x0041B521u);
  case 0x0041b521:
    return FIGHTER_IDLE;

  // ==== move_kind_effect_flipped: turned about first ====
  case 0x0041b526:
    // The order matters: face the opponent, turn the chain about, then enter the body behind its
    // own facing call. Entering at KIND_EFFECT_BODY would turn the fighter back.
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B52Bu);
  case 0x0041b52b:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041B530u);
  case 0x0041b530:
    EBP_CALL(KIND_EFFECT_AFTER_FACE, 0x0041B53Cu);
  case 0x0041b53c:
    return FIGHTER_IDLE;

  // ==== kind_effect_body: EBP-called; throws the kind's object ====
  case 0x0041b541:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B546u);
  case 0x0041b546:
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_THROW_SCRIPT, 0x0041B550u);
  case 0x0041b550:
    // SCRIPT_REG first takes the script number from the kind's table byte; script_select_for_kind
    // then replaces it with the script's address.
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041B55Au);
  case 0x0041b55a:
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_THROW_DELAY, 0x0041B564u);
  case 0x0041b564:
    // EAX still holds the kind's ticks per image from the table lookup, so only the action is
    // added to EBX. Anything placed here must leave EAX alone.
    set_low16(EBX, 0x108u);
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0041B578u);
  case 0x0041b578:
    // TEMP_4C and TEMP_50 are inputs of spawn_kind_effect: the kind for the new chain and the
    // chain to align it to. AUX_REG_5C is 0 when object_left_of_opponent answers with carry and 1
    // otherwise; it stands while the object is created and is overwritten with the second script's
    // number afterwards.
    ds_write32(TEMP_4C, ds_read32(reg[EDI] + 0x48));
    ds_write32(AUX_REG_5C, 0);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0041B590u);
  case 0x0041b590:
    if (carry_flag()) GOTO_ENTRY(0x0041B59Cu);
    [[fallthrough]];
  case 0x0041b592:
    ds_write32(AUX_REG_5C, 1);
    [[fallthrough]];
  case 0x0041b59c:
    // From here to the two pops EDI is the thrown object and SCRIPT_REG its script. The fighter's
    // own pair waits on the guest stack and comes back in reverse order, so a path added in
    // between has to keep the stack balanced.
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(TEMP_50, reg[EDI]);
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_OBJECT_SCRIPT, 0x0041B5B3u);
  case 0x0041b5b3:
    CALL_ENTRY(SPAWN_KIND_EFFECT, 0x0041B5B8u);
  case 0x0041b5b8:
    CALL_WITH_EAX(OBJECT_CHAIN_SET_PRIORITY, 0x50u, 0x0041B5C2u);
  case 0x0041b5c2:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041B5C7u);
  case 0x0041b5c7:
    // The record's +34h is where extra_object_step looks for the object and what
    // handover_to_new_process clears. AUX_REG_58 keeps the same address, because EDI is the
    // fighter again by the time the new process is created.
    ds_write32(reg[ESI] + 0x34, reg[EDI]);
    ds_write32(AUX_REG_58, reg[EDI]);
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_OBJECT_SECOND_SCRIPT, 0x0041B5DAu);
  case 0x0041b5da:
    ds_write32(AUX_REG_5C, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_SECOND, 0x0041B5E4u);
  case 0x0041b5e4:
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_THROW_SOUND, 0x0041B5F5u);
  case 0x0041b5f5:
    CALL_OUT(SOUND_EFFECT, 0x0041B5FAu);
  case 0x0041b5fa:
    // Asked only after EDI has been popped, so the kind tested is the fighter's. Kind 8 keeps its
    // object for the throwing motion and starts separate projectile processes; the other kinds
    // give the object itself to one new process.
    CALL_WITH_EAX(OBJECT_KIND_IS, 8, 0x0041B604u);
  case 0x0041b604:
    if (carry_flag()) GOTO_ENTRY(0x0041B670u);
    [[fallthrough]];
  case 0x0041b606:
    CALL_WITH_EAX(KIND_TABLE_BYTE, KIND_PAIR_DELAY, 0x0041B610u);
  case 0x0041b610:
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x0041B61Fu);
  case 0x0041b61f:
    CALL_WITH_EAX(KIND_TABLE_DWORD, KIND_OBJECT_PROCESS, 0x0041B629u);
  case 0x0041b629:
    // The table entry is the address of the process routine for this kind. The id 2002h is the
    // same for the kinds that come this way.
    reg[EDX] = reg[EAX];
    reg[EBX] = 0x2002u;
    CALL_OUT(PROCESS_CREATE, 0x0041B635u);
  case 0x0041b635:
    // An empty pool: no record to fill and nothing handed over.
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041B64Cu);
    // EDI is the fighter at this point, so the object has to be put into the new record by hand:
    // its chain at +18h and the second script at +14h. The routines started this way rely on both;
    // projectile_trail_process, for one, steps a script at once without selecting any.
    ds_write32(reg[EAX] + 0x18, ds_read32(AUX_REG_58));
    ds_write32(reg[EAX] + 0x14, ds_read32(AUX_REG_5C));
    CALL_ENTRY(HANDOVER_TO_NEW_PROCESS, 0x0041B64Cu);
  case 0x0041b64c:
    SLEEP_THEN(0x20u, 0x0041B656u);
  case 0x0041b656:
    RUN_THEN(4, 0x0041B66Au);
  case 0x0041b66a:
    EBP_RET();
  case 0x0041b670:  // kind 8: projectiles thrown one after another
    CALL_WITH_EAX(SOUND_EFFECT_PLAYER, 0x73u, 0x0041B67Au);
  case 0x0041b67a:
    // Steps the fighter and the object together every 2 ticks until zero is set, which ends the
    // script. The threat check between the steps lets the fighter break off before the first
    // projectile is out.
    CALL_OUT(SCRIPT_STEP_PAIR, 0x0041B67Fu);
  case 0x0041b67f:
    if (zero_flag()) GOTO_ENTRY(0x0041B698u);
    [[fallthrough]];
  case 0x0041b681:
    CALL_ENTRY(OPPONENT_THREAT_CHECK, 0x0041B686u);
  case 0x0041b686:
    if (carry_flag()) return FIGHTER_RESTART_SCRIPT2_SEQUENCE;
    [[fallthrough]];
  case 0x0041b68c:
    SLEEP_THEN(2, 0x0041B696u);
  case 0x0041b696:
    GOTO_ENTRY(0x0041B67Au);
  case 0x0041b698:
    CALL_WITH_EAX(RANDOM_RANGE, 3, 0x0041B6A2u);
  case 0x0041b6a2:
    // The 1 added keeps the number of projectiles above 0 even for a random result of 0. A count
    // of 0 would wrap in count_down and the throwing would not end.
    reg[EAX] = guest_inc(reg[EAX], 4);
    ds_write32(AUX_REG_5C, reg[EAX]);
    [[fallthrough]];
  case 0x0041b6a8:
    reg[EDX] = KIND8_PROJECTILE_PROCESS;
    reg[EBX] = 0x2015u;
    CALL_OUT(PROCESS_CREATE, 0x0041B6B7u);
  case 0x0041b6b7:
    if (reg[EAX] != 0) {
      // Only the links to the opponent are copied: +2Ch, the opponent's chain, and +30h, the
      // opponent's process. The full hand-over is not used because the thrower keeps both its
      // extra object and its action word.
      ds_write32(reg[EAX] + 0x2C, ds_read32(reg[ESI] + 0x2C));
      ds_write32(reg[EAX] + 0x30, ds_read32(reg[ESI] + 0x30));
    }
    // 13 ticks pass between two projectiles, with one threat check before each tick. A count of 3
    // in AUX_REG_5C thus makes three processes and takes 39 ticks unless a threat ends the move.
    ds_write32(AUX_REG_58, 0x0Du);
    [[fallthrough]];
  case 0x0041b6cd:
    CALL_ENTRY(OPPONENT_THREAT_CHECK, 0x0041B6D2u);
  case 0x0041b6d2:
    if (carry_flag()) return FIGHTER_RESTART_SCRIPT2_SEQUENCE;
    [[fallthrough]];
  case 0x0041b6d8:
    SLEEP_THEN(1, 0x0041B6E2u);
  case 0x0041b6e2:
    if (count_down(AUX_REG_58)) GOTO_ENTRY(0x0041B6CDu);
    [[fallthrough]];
  case 0x0041b6ea:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041B6A8u);
    [[fallthrough]];
  case 0x0041b6f2:
    // Shows the object's script entry at S, at once the one at S + 4, holds that for 6 ticks, and
    // goes back to S for 6 more. extra_object_step restores SCRIPT_REG, which is why the 4 is
    // added and taken off by hand.
    SELECT_THEN(5, 0x0041B701u);
  case 0x0041b701:
    CALL_ENTRY(EXTRA_OBJECT_STEP, 0x0041B706u);
  case 0x0041b706:
    add_to(SCRIPT_REG, 4);
    CALL_ENTRY(EXTRA_OBJECT_STEP, 0x0041B712u);
  case 0x0041b712:
    SLEEP_THEN(6, 0x0041B71Cu);
  case 0x0041b71c:
    ds_write32(SCRIPT_REG, guest_sub(ds_read32(SCRIPT_REG), 4, 4));
    CALL_ENTRY(EXTRA_OBJECT_STEP, 0x0041B728u);
  case 0x0041b728:
    SLEEP_THEN(6, 0x0041B732u);
  case 0x0041b732:
    ds_write16(reg[ESI] + 0x40, 0);
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0041B73Du);
  case 0x0041b73d:
    EBP_RET();

  // ==== opponent_threat_check: CF = 1 when the opponent threatens ====
  case 0x0041b743:
    CALL_OUT(OPPONENT_ACTION_WORD, 0x0041B748u);
  case 0x0041b748:
    // Three action words of the opponent count as a threat by themselves: 112h, 309h and 109h.
    // Only the low 16 bits are compared. With another action, the opponent has to be airborne,
    // near and moving closer.
    guest_sub(reg[EBX], 0x112u, 2);
    if ((reg[EBX] & 0xFFFFu) == 0x112u) GOTO_ENTRY(0x0041B785u);
    [[fallthrough]];
  case 0x0041b750:
    guest_sub(reg[EBX], 0x309u, 2);
    if ((reg[EBX] & 0xFFFFu) == 0x309u) GOTO_ENTRY(0x0041B785u);
    [[fallthrough]];
  case 0x0041b758:
    guest_sub(reg[EBX], 0x109u, 2);
    if ((reg[EBX] & 0xFFFFu) == 0x109u) GOTO_ENTRY(0x0041B785u);
    [[fallthrough]];
  case 0x0041b760:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041B765u);
  case 0x0041b765:
    if (!carry_flag()) GOTO_ENTRY(0x0041B787u);
    [[fallthrough]];
  case 0x0041b767:
    // The distance routine does not keep AUX_REG_58, and the kind 8 throwing loop that calls this
    // check counts its 13 ticks there. Without the push the wait between projectiles would get a
    // wrong length.
    guest_push32(ds_read32(AUX_REG_58));
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041B772u);
  case 0x0041b772:
    ds_write32(AUX_REG_58, guest_pop32());
    guest_sub(reg[ECX], 153, 4);
    // The comparison is unsigned: 153 is still near, 154 is not.
    if (reg[ECX] > 153) GOTO_ENTRY(0x0041B787u);
    [[fallthrough]];
  case 0x0041b780:
    // Leaves by way of opponent_moving_toward, whose carry goes straight back to this routine's
    // caller as the answer.
    return OPPONENT_MOVING_TOWARD;
  case 0x0041b785:
    set_carry(1);
    GUEST_RET(0);
  case 0x0041b787:
    set_carry(0);
    GUEST_RET(0);

  // ==== extra_object_step: one step of the extra object's script ====
  case 0x0041b789:
    // Both the fighter's chain and SCRIPT_REG are put back after the step. The caller's script
    // position therefore does not move, and it has to step on itself.
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(reg[ESI] + 0x34);
    CALL_OUT(SCRIPT_STEP, 0x0041B798u);
  case 0x0041b798:
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== kind8_projectile_process (id 2015h): EDI = the thrower ====
  case 0x0041b7a0:
    // EDI is the thrower on entry and becomes the projectile in spawn_kind_effect. It is not
    // saved, since the process does not need the thrower's chain again and ends by deleting the
    // chain in EDI.
    ds_write32(TEMP_4C, ds_read32(reg[EDI] + 0x48));
    ds_write32(TEMP_50, reg[EDI]);
    reg[EAX] = 4;
    CALL_ENTRY(SPAWN_KIND_EFFECT, 0x0041B7B9u);
  case 0x0041b7b9:
    CALL_WITH_EAX(OBJECT_CHAIN_SET_PRIORITY, 0x50u, 0x0041B7C3u);
  case 0x0041b7c3:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041B7C8u);
  case 0x0041b7c8:
    SELECT_THEN(5, 0x0041B7D7u);
  case 0x0041b7d7:
    // The start image is not the script's first: the position is taken 8 bytes, two script dwords,
    // past the place where script_seek_last stops.
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041B7DCu);
  case 0x0041b7dc:
    add_to(SCRIPT_REG, 8);
    CALL_OUT(SCRIPT_STEP, 0x0041B7E8u);
  case 0x0041b7e8:
    // One attack is tested where the projectile appears, before it has any speed, so an opponent
    // close to the thrower is hit too. The flight below uses attack number 1 instead.
    ATTACK_THEN(0, 0x0041B7EFu);
  case 0x0041b7ef:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041B7F4u);
  case 0x0041b7f4:
    if (carry_flag()) GOTO_ENTRY(IMPACT_RECOLOUR_KIND3);
    [[fallthrough]];
  case 0x0041b7fa:
    SLEEP_THEN(3, 0x0041B804u);
  case 0x0041b804:
    RUN_THEN(3, 0x0041B818u);
  case 0x0041b818:
    // The speed is set only after the run above, so the projectile stays in place while those
    // images play.
    reg[EAX] = 0x80000u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041B822u);
  case 0x0041b822:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 6, 0x0041B82Cu);
  case 0x0041b82c:
    SLEEP_THEN(1, 0x0041B836u);
  case 0x0041b836:
    CALL_OUT(SCRIPT_TICK, 0x0041B83Bu);
  case 0x0041b83b:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041B840u);
  case 0x0041b840:
    // The window is tested before the attack: a projectile that has left it is deleted without
    // another chance to hit. Two projectile processes further down use the opposite order.
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041b846:
    ATTACK_THEN(1, 0x0041B850u);
  case 0x0041b850:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041B855u);
  case 0x0041b855:
    if (carry_flag()) GOTO_ENTRY(IMPACT_RECOLOUR_KIND3);
    [[fallthrough]];
  case 0x0041b85b:
    GOTO_ENTRY(0x0041B82Cu);

  // ==== spawn_kind_effect: EAX = script number; EDI = the new chain ====
  case 0x0041b85d:
    // Needs the script number in EAX, the kind in TEMP_4C, the chain to align to in TEMP_50 and,
    // for the selection, a chain of the right kind in EDI. It returns with EDI as the new chain
    // and SCRIPT_REG changed, so callers that need the old values push them first.
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0041B867u);
  case 0x0041b867:
    ds_write32(TEMP_48, ds_read32(SCRIPT_REG));
    guest_push32(ds_read32(TEMP_4C));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041B87Eu);
  case 0x0041b87e:
    ds_write32(TEMP_4C, guest_pop32());
    ds_write32(reg[EDI] + 0x48, ds_read32(TEMP_4C));
    // This is the word at +34h of a chain. The dword at +34h of a process record is something
    // else, the extra object. The offsets +4 differ in the same way: the next part in a chain, the
    // process id in a record.
    ds_write16(reg[EDI] + 0x34, 0x2002u);
    reg[EAX] = ds_read32(TEMP_50);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041B89Du);
  case 0x0041b89d:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041B8A2u);
  case 0x0041b8a2:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041B8A7u);
  case 0x0041b8a7:
    GUEST_RET(0);

  // ==== move_launch_linked_projectile_flipped / move_launch_linked_projectile ====
  case 0x0041b8a8:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B8ADu);
  case 0x0041b8ad:
    // After the flip the move has to go on behind the facing call of the unflipped entry, or the
    // fighter would be turned back.
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041B8B2u);
  case 0x0041b8b2:
    GOTO_ENTRY(LINKED_MOVE_AFTER_FACE);
  case 0x0041b8b4:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041B8B9u);
  case 0x0041b8b9:
    SELECT_THEN(0x1Bu, 0x0041B8C8u);
  case 0x0041b8c8:
    RUN_ACTION_THEN(3, 0x108u, 0x0041B8E1u);
  case 0x0041b8e1:
    ds_write32(TEMP_4C, ds_read32(reg[EDI] + 0x48));
    ds_write32(AUX_REG_5C, 0);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0041B8F9u);
  case 0x0041b8f9:
    if (carry_flag()) GOTO_ENTRY(0x0041B905u);
    [[fallthrough]];
  case 0x0041b8fb:
    ds_write32(AUX_REG_5C, 1);
    [[fallthrough]];
  case 0x0041b905:
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(TEMP_50, reg[EDI]);
    // Selected while EDI is still the fighter, so the object's script is that of the fighter's
    // kind.
    SELECT_THEN(0x1Au, 0x0041B921u);
  case 0x0041b921:
    // These are the steps of spawn_kind_effect written out, with a move put in between the
    // alignment and the adding of the chain. A change to the one sequence probably belongs in the
    // other as well.
    ds_write32(TEMP_48, ds_read32(SCRIPT_REG));
    guest_push32(ds_read32(TEMP_4C));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041B938u);
  case 0x0041b938:
    ds_write32(TEMP_4C, guest_pop32());
    ds_write32(reg[EDI] + 0x48, ds_read32(TEMP_4C));
    ds_write16(reg[EDI] + 0x34, 0x2002u);
    reg[EAX] = ds_read32(TEMP_50);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041B957u);
  case 0x0041b957:
    set_low16(EAX, 0xFFE7u);  // 25 pixels back
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041B963u);
  case 0x0041b963:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041B968u);
  case 0x0041b968:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041B96Du);
  case 0x0041b96d:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041B972u);
  case 0x0041b972:
    // The process is created while EDI is the object and SCRIPT_REG its script 19h.
    // linked_projectile_process works with both from its start and sets neither, so the fighter's
    // values must not be popped before PROCESS_CREATE.
    SELECT_THEN(0x19u, 0x0041B981u);
  case 0x0041b981:
    reg[EDX] = LINKED_PROJECTILE_PROCESS;
    reg[EBX] = 0x200Du;
    CALL_OUT(PROCESS_CREATE, 0x0041B990u);
  case 0x0041b990:
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041B995u);  // an empty pool: nothing to hand over
    CALL_ENTRY(HANDOVER_TO_NEW_PROCESS, 0x0041B995u);
  case 0x0041b995:
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    // Neither path above changes EAX, so this is the address of the new record, or 0 when none was
    // free.
    ds_write32(AUX_REG_5C, reg[EAX]);
    // While the owner sleeps these 56 ticks, its action word is the 604h set by the hand-over, and
    // its resume address marks it as still bound to the projectile. A projectile that hits later
    // finds the owner gone on.
    SLEEP_THEN(0x38u, 0x0041B9ABu);
  case 0x0041b9ab:  // the owner's wait ends here (linked_projectile_process tests it)
    ds_write16(reg[ESI] + 0x40, 0);
    return FIGHTER_IDLE;

  // ==== handover_to_new_process: EAX = the new record ====
  case 0x0041b9b6:
    // EAX must be a real record; callers test for 0 first. The owner's action word is copied to
    // the projectile before the owner gets 604h, so swapping these lines would give the projectile
    // the wrong action. Clearing the owner's +34h leaves the object with the new process alone.
    ds_write32(reg[EAX] + 0x2C, ds_read32(reg[ESI] + 0x2C));
    ds_write32(reg[EAX] + 0x30, ds_read32(reg[ESI] + 0x30));
    ds_write16(reg[EAX] + 0x40, ds_read16(reg[ESI] + 0x40));
    ds_write32(reg[EAX] + 0x4C, reg[ESI]);
    ds_write32(reg[ESI] + 0x34, 0);
    ds_write16(reg[ESI] + 0x40, 0x604u);
    GUEST_RET(0);

  // ==== linked_projectile_process (id 200Dh): +4Ch = the owner ====
  case 0x0041b9db:
    reg[EAX] = ds_read32(reg[ESI] + 0x4C);
    // The id records which fighter threw: it stays 200Dh when the owner's process id is 1 and
    // becomes 2012h otherwise. opponent_take_projectile passes this id on, so it has to be settled
    // before the first attack test.
    guest_sub(ds_read16(reg[EAX] + 4), 1, 2);
    if (ds_read16(reg[EAX] + 4) == 1) GOTO_ENTRY(0x0041B9EBu);
    [[fallthrough]];
  case 0x0041b9e5:
    ds_write16(reg[ESI] + 4, 0x2012u);
    [[fallthrough]];
  case 0x0041b9eb:
    CALL_WITH_EAX(SOUND_EFFECT, 0x27u, 0x0041B9F5u);
  case 0x0041b9f5:
    reg[EAX] = 0x80000u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041B9FFu);
  case 0x0041b9ff:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 4, 0x0041BA09u);
  case 0x0041ba09:
    CALL_OUT(SCRIPT_TICK, 0x0041BA0Eu);
  case 0x0041ba0e:
    SLEEP_THEN(1, 0x0041BA18u);
  case 0x0041ba18:
    CALL_OUT(SCRIPT_TICK, 0x0041BA1Du);
  case 0x0041ba1d:
    ATTACK_THEN(0x16u, 0x0041BA27u);
  case 0x0041ba27:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BA2Cu);
  case 0x0041ba2c:
    if (carry_flag()) GOTO_ENTRY(0x0041BA6Cu);
    [[fallthrough]];
  case 0x0041ba2e:
    // The sign of the x speed picks the edge to test. Flying right or standing, the projectile is
    // gone when its left edge has passed the right side of the screen; flying left, when its right
    // edge has passed the left side.
    if (static_cast<int32_t>(guest_logic(ds_read32(reg[EDI] + 8), 4)) >= 0) GOTO_ENTRY(0x0041BA56u);
    [[fallthrough]];
  case 0x0041ba37:
    CALL_OUT(OBJECT_CHAIN_RIGHT, 0x0041BA3Cu);
  case 0x0041ba3c:
    // Unsigned: at scroll x 0 a chain whose right edge is below 0 flies on.
    reg[EAX] = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(SCROLL_X)));
    // With scroll x at 100, a right edge of 99 deletes the projectile and one of 100 does not.
    guest_sub(reg[EAX], reg[ECX], 4);
    if (reg[EAX] > reg[ECX]) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041ba54:
    GOTO_ENTRY(0x0041BA0Eu);
  case 0x0041ba56:
    CALL_OUT(OBJECT_CHAIN_LEFT, 0x0041BA5Bu);
  case 0x0041ba5b:
    // The last visible column is scroll x + 319, and the chain's left edge comes back in TEMP_40.
    // With scroll x at 100 the limit is 419, so a left edge of 420 deletes the projectile. Unlike
    // the test for the left side, this one is signed.
    reg[EAX] = static_cast<uint32_t>(static_cast<int16_t>(ds_read16(SCROLL_X))) + 319u;
    guest_sub(reg[EAX], ds_read32(TEMP_40), 4);
    if (static_cast<int32_t>(reg[EAX]) < static_cast<int32_t>(ds_read32(TEMP_40))) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041ba6a:
    GOTO_ENTRY(0x0041BA0Eu);
  case 0x0041ba6c:
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041BA71u);
  case 0x0041ba71:
    reg[EAX] = ds_read32(reg[ESI] + 0x4C);
    // A hit has three outcomes. If the owner no longer sleeps at the linked wait, the opponent
    // simply staggers. If it does and HIT_FLAG is 0, the owner is restarted in its reaction and
    // the opponent's record receives the projectile. If HIT_FLAG is nonzero, neither process is
    // touched. In the end the projectile blinks out in each case.
    guest_sub(ds_read32(reg[EAX] + 0x1C), LINKED_OWNER_WAIT, 4);
    if (ds_read32(reg[EAX] + 0x1C) != LINKED_OWNER_WAIT) GOTO_ENTRY(0x0041BAA4u);
    [[fallthrough]];
  case 0x0041ba7d:
    if (guest_sub(ds_read32(HIT_FLAG), 0, 4) != 0) GOTO_ENTRY(0x0041BAB1u);
    [[fallthrough]];
  case 0x0041ba89:
    reg[EAX] = ds_read32(reg[ESI] + 0x4C);
    reg[EDX] = LINK_OWNER_REACTION;
    CALL_OUT(PROCESS_RESTART, 0x0041BA93u);
  case 0x0041ba93:
    CALL_ENTRY(OPPONENT_TAKE_PROJECTILE, 0x0041BA98u);
  case 0x0041ba98:
    SLEEP_THEN(3, 0x0041BAA2u);
  case 0x0041baa2:
    GOTO_ENTRY(0x0041BAB1u);
  case 0x0041baa4:  // the owner has moved on
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    reg[EDX] = PLAIN_HIT_STAGGER;
    CALL_OUT(PROCESS_RESTART, 0x0041BAB1u);
  case 0x0041bab1:
    // Only the low word, 0707h, reaches the parts, as the store is 16 bits wide. The loop follows
    // the link at +4 and tests it after the store, so the chain needs at least one part.
    reg[EAX] = 0x07070707u;
    reg[EBX] = reg[EDI];
    [[fallthrough]];
  case 0x0041bab8:
    ds_write16(reg[EBX] + 0x2A, reg[EAX]);
    reg[EBX] = guest_logic(ds_read32(reg[EBX] + 4), 4);
    if (reg[EBX] != 0) GOTO_ENTRY(0x0041BAB8u);
    [[fallthrough]];
  case 0x0041bac3:
    // SCRIPT_REG serves as plain storage here, because the projectile plays no further script. It
    // holds the flags as they are and AUX_REG_58 the same flags with bit 8 set. Three rounds of 3
    // + 3 ticks alternate the two, and the chain is deleted after 18 ticks.
    ds_write32(SCRIPT_REG, ds_read16(reg[EDI] + 0x1C));
    ds_write32(AUX_REG_58, ds_read16(reg[EDI] + 0x1C) | 8u);
    ds_write32(AUX_REG_5C, 3);
    [[fallthrough]];
  case 0x0041bae0:
    set_low16(EDX, ds_read32(AUX_REG_58));
    CALL_ENTRY(CHAIN_SET_FLAGS, 0x0041BAEBu);
  case 0x0041baeb:
    SLEEP_THEN(3, 0x0041BAF5u);
  case 0x0041baf5:
    set_low16(EDX, ds_read32(SCRIPT_REG));
    CALL_ENTRY(CHAIN_SET_FLAGS, 0x0041BB00u);
  case 0x0041bb00:
    SLEEP_THEN(3, 0x0041BB0Au);
  case 0x0041bb0a:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041BAE0u);
    [[fallthrough]];
  case 0x0041bb12:
    GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);

  // ==== chain_set_flags: DX into the flags word of every part ====
  case 0x0041bb17:
    // EBX walks the parts so that EDI still points to the first one for the caller. The store
    // comes before the test, so EDI must not be 0.
    reg[EBX] = reg[EDI];
    [[fallthrough]];
  case 0x0041bb19:
    ds_write16(reg[EBX] + 0x1C, reg[EDX]);
    reg[EBX] = guest_logic(ds_read32(reg[EBX] + 4), 4);
    if (reg[EBX] != 0) GOTO_ENTRY(0x0041BB19u);
    [[fallthrough]];
  case 0x0041bb24:
    GUEST_RET(0);

  // ==== opponent_take_projectile: the opponent's process gets EDI ====
  case 0x0041bb25:
    // Writes into the opponent's record, not this process's own: the projectile chain at +4Ch and
    // this process's id, widened to 32 bits, at +50h.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    ds_write32(reg[EAX] + 0x4C, reg[EDI]);
    reg[EDX] = ds_read16(reg[ESI] + 4);
    ds_write32(reg[EAX] + 0x50, reg[EDX]);
    GUEST_RET(0);

  // ==== projectile_process_201d (id 201Dh) ====
  case 0x0041bb33:
    CALL_WITH_EAX(SOUND_EFFECT, 7, 0x0041BB3Du);
  case 0x0041bb3d:
    SELECT_THEN(0x13u, 0x0041BB4Cu);
  case 0x0041bb4c:
    reg[EAX] = 0x99999u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041BB56u);
  case 0x0041bb56:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 4, 0x0041BB60u);
  case 0x0041bb60:
    SLEEP_THEN(1, 0x0041BB6Au);
  case 0x0041bb6a:
    CALL_OUT(SCRIPT_TICK, 0x0041BB6Fu);
  case 0x0041bb6f:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041BB74u);
  case 0x0041bb74:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041bb7a:
    ATTACK_THEN(5, 0x0041BB84u);
  case 0x0041bb84:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BB89u);
  case 0x0041bb89:
    if (carry_flag()) GOTO_ENTRY(0x0041BB8Du);
    [[fallthrough]];
  case 0x0041bb8b:
    GOTO_ENTRY(0x0041BB60u);
  case 0x0041bb8d:
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041BB92u);
  case 0x0041bb92:
    // The kind of this chain is changed for good, so both script 3Ch, read only for its palette,
    // and script 23h, the impact that is played, are kind 3's. Nothing needs restoring, since the
    // chain is deleted after the impact.
    ds_write32(reg[EDI] + 0x48, 3);
    SELECT_THEN(0x3Cu, 0x0041BBA8u);
  case 0x0041bba8:
    reg[EAX] = ds_read32(ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, reg[EAX]);
    reg[EAX] = ds_read32(reg[EAX] + 0x0C);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x0041BBBEu);
  case 0x0041bbbe:
    // From the hit on the process carries another id, the one impact_at_opponent also sets, so a
    // search for 201Dh no longer finds it.
    ds_write16(reg[ESI] + 4, 0x201Cu);
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041BBC9u);
  case 0x0041bbc9:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041BBD1u);
  case 0x0041bbd1:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041BBD6u);
  case 0x0041bbd6:
    SELECT_THEN(0x23u, 0x0041BBE5u);
  case 0x0041bbe5:
    RUN_THEN(4, 0x0041BBF9u);
  case 0x0041bbf9:
    GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);

  // ==== projectile_backcheck_process: a first test 38 pixels back ====
  case 0x0041bbfe:
    // The image list at +40h is saved because the chain is given the blank script for the
    // displaced test. It is put back once the chain has returned to its place, and no sleep lies
    // in between.
    ds_write32(AUX_REG_5C, ds_read32(reg[EDI] + 0x40));
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041BC0Cu);
  case 0x0041bc0c:
    set_low16(EAX, 0xFFDAu);  // -38
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041BC18u);
  case 0x0041bc18:
    ATTACK_THEN(0x12u, 0x0041BC22u);
  case 0x0041bc22:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BC27u);
  case 0x0041bc27:
    // Carry holds the result of the attack test, and the move back by 38 pixels would destroy it.
    // The flags are therefore pushed across the move and tested only after the restore.
    guest_push32(unit_materialize_eflags());
    set_low16(EAX, 38);
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041BC34u);
  case 0x0041bc34:
    ds_write32(reg[EDI] + 0x40, ds_read32(AUX_REG_5C));
    set_eflags(guest_pop32());
    if (carry_flag()) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bc44:
    reg[EAX] = 0x80000u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041BC4Eu);
  case 0x0041bc4e:
    CALL_OUT(SCRIPT_STEP, 0x0041BC53u);
  case 0x0041bc53:
    // The flight loop has no SCRIPT_TICK: the image set by the one SCRIPT_STEP above stays until
    // the projectile hits or leaves the window.
    SLEEP_THEN(1, 0x0041BC5Du);
  case 0x0041bc5d:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041BC62u);
  case 0x0041bc62:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041bc68:
    ATTACK_THEN(0x12u, 0x0041BC72u);
  case 0x0041bc72:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BC77u);
  case 0x0041bc77:
    if (carry_flag()) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bc7d:
    GOTO_ENTRY(0x0041BC53u);

  // ==== projectile_trail_process: leaves a fading trail behind ====
  case 0x0041bc7f:
    WINDOW_THEN(0x14u, 3, 0x0041BCA2u);
  case 0x0041bca2:
    // attack_window returns its result in the word that carried the tick count in: 1 for a hit, 0
    // when the ticks ran out.
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bcb2:
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    // Keeps the projectile for the alignment, as EDI becomes the trail's chain. Script 3Ch is
    // selected before that, so it is the one of the projectile's kind, although the new chain is
    // then marked as kind 5.
    ds_write32(AUX_REG_5C, reg[EDI]);
    SELECT_THEN(0x3Cu, 0x0041BCCEu);
  case 0x0041bcce:
    ds_write32(TEMP_48, ds_read32(SCRIPT_REG));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0041BCDFu);
  case 0x0041bcdf:
    ds_write32(reg[EDI] + 0x48, 5);
    ds_write16(reg[EDI] + 0x34, 0x2002u);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041BCF6u);
  case 0x0041bcf6:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041BCFBu);
  case 0x0041bcfb:
    // Only SCRIPT_REG is popped here; EDI stays the trail. The trail thus shows the projectile's
    // current script entry, and trail_fade_process is created with the trail's chain in EDI. The
    // projectile's own chain comes back only after that.
    ds_write32(SCRIPT_REG, guest_pop32());
    CALL_OUT(SCRIPT_STEP, 0x0041BD06u);
  case 0x0041bd06:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041BD0Bu);
  case 0x0041bd0b:
    reg[EDX] = TRAIL_FADE_PROCESS;
    reg[EBX] = 0x2011u;
    CALL_OUT(PROCESS_CREATE, 0x0041BD1Au);
  case 0x0041bd1a:
    reg[EDI] = guest_pop32();
    // Moves one script dword on before the projectile is stepped again, because the trail has made
    // use of the script in the meantime.
    add_to(SCRIPT_REG, 4);
    CALL_OUT(SCRIPT_STEP, 0x0041BD27u);
  case 0x0041bd27:
    SLEEP_THEN(1, 0x0041BD31u);
  case 0x0041bd31:
    reg[EAX] = 0x80000u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041BD3Bu);
  case 0x0041bd3b:
    SLEEP_THEN(1, 0x0041BD45u);
  case 0x0041bd45:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041BD4Au);
  case 0x0041bd4a:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041bd50:
    ATTACK_THEN(0x15u, 0x0041BD5Au);
  case 0x0041bd5a:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BD5Fu);
  case 0x0041bd5f:
    if (carry_flag()) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bd65:
    GOTO_ENTRY(0x0041BD3Bu);

  // ==== trail_fade_process (id 2011h) ====
  case 0x0041bd67:
    // Works on the chain and the script position it was created with. The trail stays 8 ticks,
    // takes one more script step, stays 5 ticks and is deleted, 13 ticks in total.
    SLEEP_THEN(8, 0x0041BD71u);
  case 0x0041bd71:
    CALL_OUT(SCRIPT_STEP, 0x0041BD76u);
  case 0x0041bd76:
    SLEEP_THEN(5, 0x0041BD80u);
  case 0x0041bd80:
    GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);

  // ==== projectile_triple_window_process ====
  case 0x0041bd85:
    // Three windows of 3 ticks come before the flight, with attack 10h once and 11h twice. The
    // projectile stands still for these 9 ticks, and a hit in one of them goes straight to the
    // faster impact with 3 ticks per image.
    WINDOW_THEN(0x10u, 3, 0x0041BDA8u);
  case 0x0041bda8:
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(0x0041BE5Fu);
    [[fallthrough]];
  case 0x0041bdb8:
    WINDOW_THEN(0x11u, 3, 0x0041BDDBu);
  case 0x0041bddb:
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(0x0041BE5Fu);
    [[fallthrough]];
  case 0x0041bdeb:
    WINDOW_THEN(0x11u, 3, 0x0041BE0Eu);
  case 0x0041be0e:
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(0x0041BE5Fu);
    [[fallthrough]];
  case 0x0041be1e:
    reg[EAX] = 0x73333u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041BE28u);
  case 0x0041be28:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 2, 0x0041BE32u);
  case 0x0041be32:
    SLEEP_THEN(1, 0x0041BE3Cu);
  case 0x0041be3c:
    CALL_OUT(SCRIPT_TICK, 0x0041BE41u);
  case 0x0041be41:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041BE46u);
  case 0x0041be46:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041be4c:
    ATTACK_THEN(0x12u, 0x0041BE56u);
  case 0x0041be56:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041BE5Bu);
  case 0x0041be5b:
    if (carry_flag()) GOTO_ENTRY(0x0041BE5Fu);
    [[fallthrough]];
  case 0x0041be5d:
    GOTO_ENTRY(0x0041BE32u);
  case 0x0041be5f:
    GOTO_ENTRY(IMPACT_WITH_3);

  // ==== impact_recolour_kind3, and the entries of impact_at_opponent that
  // set its ticks per image ====
  case 0x0041be6e:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041BE73u);
  case 0x0041be73:
    // As in projectile_process_201d, the chain becomes kind 3 first, so the palette here and the
    // impact script 23h selected later belong together.
    ds_write32(reg[EDI] + 0x48, 3);
    SELECT_THEN(0x3Cu, 0x0041BE89u);
  case 0x0041be89:
    reg[EAX] = ds_read32(ds_read32(ds_read32(SCRIPT_REG)) + 0x0C);
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x0041BE99u);
  case 0x0041be99:
    ds_write32(AUX_REG_58, 4);
    GOTO_ENTRY(IMPACT_AT_OPPONENT);
  case 0x0041bea8:
    ds_write32(AUX_REG_58, 4);
    GOTO_ENTRY(IMPACT_AT_OPPONENT);
  case 0x0041beb7:
    ds_write32(AUX_REG_58, 3);
    GOTO_ENTRY(IMPACT_AT_OPPONENT);

  // ==== impact_follow_opponent: the impact moves with the opponent ====
  case 0x0041bec3:
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041BEC8u);
  case 0x0041bec8:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041BECDu);
  case 0x0041becd:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041BED2u);
  case 0x0041bed2:
    // EDX holds the anchor's y from the call before. Aligning to the opponent would take over the
    // opponent's height, so the y is pushed and set again afterwards: the impact appears at the
    // opponent, but at the height where the projectile flew.
    guest_push32(reg[EDX]);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041BEDBu);
  case 0x0041bedb:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041BEE0u);
  case 0x0041bee0:
    reg[EAX] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x0041BEE6u);
  case 0x0041bee6:
    // The lookup goes by the opponent's kind, not by that of the chain in EDI. The byte is signed:
    // F6h would move the impact by -10 pixels.
    reg[EBX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
    reg[EAX] = static_cast<uint32_t>(static_cast<int8_t>(ds_read8(KIND_IMPACT_OFFSET + reg[EBX])));
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041BEFAu);
  case 0x0041befa:
    SELECT_THEN(0x23u, 0x0041BF09u);
  case 0x0041bf09:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 8, 0x0041BF13u);
  case 0x0041bf13:
    SLEEP_THEN(1, 0x0041BF1Du);
  case 0x0041bf1d:
    CALL_OUT(SCRIPT_TICK, 0x0041BF22u);
  case 0x0041bf22:
    // The opponent's x speed is copied in every round, so the impact drifts along when the
    // opponent is pushed back. The loop has no attack and no window test; it ends when the script
    // position reaches a 0 dword.
    ds_write32(reg[EDI] + 8, ds_read32(ds_read32(reg[ESI] + 0x2C) + 8));
    if (guest_sub(ds_read32(ds_read32(SCRIPT_REG)), 0, 4) == 0) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041bf37:
    GOTO_ENTRY(0x0041BF13u);

  // ==== impact_at_opponent: aux_reg_58 = ticks per image ====
  case 0x0041bf3c:
    ds_write16(reg[ESI] + 4, 0x201Cu);
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041BF47u);
  case 0x0041bf47:
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041BF4Cu);
  case 0x0041bf4c:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0041BF51u);
  case 0x0041bf51:
    guest_push32(reg[EDX]);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041BF5Au);
  case 0x0041bf5a:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041BF5Fu);
  case 0x0041bf5f:
    reg[EAX] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x0041BF65u);
  case 0x0041bf65:
    SELECT_THEN(0x23u, 0x0041BF74u);
  case 0x0041bf74:
    // The entries above put 3 or 4 into AUX_REG_58, and it has to last through the calls in
    // between. A new jump to IMPACT_AT_OPPONENT must set it first.
    RUN_THEN(ds_read32(AUX_REG_58), 0x0041BF88u);
  case 0x0041bf88:
    GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);

  // ==== projectile_double_window_process ====
  case 0x0041bf8d:
    WINDOW_THEN(0x14u, 3, 0x0041BFB0u);
  case 0x0041bfb0:
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bfc0:
    WINDOW_THEN(0x14u, 3, 0x0041BFE0u);
  case 0x0041bfe0:
    if (guest_sub(ds_read32(AUX_REG_5C), 0, 4) != 0) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041bff0:
    // After two windows of 3 ticks there is a third step with a single test of the same attack,
    // and then the projectile takes off with no sleep in between.
    CALL_OUT(SCRIPT_STEP, 0x0041BFF5u);
  case 0x0041bff5:
    ATTACK_THEN(0x14u, 0x0041BFFFu);
  case 0x0041bfff:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C004u);
  case 0x0041c004:
    if (carry_flag()) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041c00a:
    reg[EAX] = 0x66666u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041C014u);
  case 0x0041c014:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 4, 0x0041C01Eu);
  case 0x0041c01e:
    SLEEP_THEN(1, 0x0041C028u);
  case 0x0041c028:
    CALL_OUT(SCRIPT_TICK, 0x0041C02Du);
  case 0x0041c02d:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041C032u);
  case 0x0041c032:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041c038:
    ATTACK_THEN(0x15u, 0x0041C042u);
  case 0x0041c042:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C047u);
  case 0x0041c047:
    if (carry_flag()) GOTO_ENTRY(IMPACT_WITH_4);
    [[fallthrough]];
  case 0x0041c04d:
    GOTO_ENTRY(0x0041C01Eu);

  // ==== attack_window: EBP-called; aux_reg_5c = 1 on a hit, else 0 ====
  case 0x0041c04f:
    // Shows one script step, then tests the attack and sleeps one tick in turn. AUX_REG_5C is
    // first the count and then the result: with 3 there are up to three tests, and a miss leaves
    // it at 0. It must be at least 1 on entry.
    CALL_OUT(SCRIPT_STEP, 0x0041C054u);
  case 0x0041c054:
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0041C05Eu);
  case 0x0041c05e:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C063u);
  case 0x0041c063:
    if (!carry_flag()) GOTO_ENTRY(0x0041C06Fu);
    [[fallthrough]];
  case 0x0041c065:
    // Overwrites what is left of the count, so a hit reads as 1 no matter in which tick it came.
    ds_write32(AUX_REG_5C, 1);
    EBP_RET();
  case 0x0041c06f:
    SLEEP_THEN(1, 0x0041C077u);
  case 0x0041c077:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041C054u);
    [[fallthrough]];
  case 0x0041c07d:
    EBP_RET();

  // ==== projectile_follow_impact_process: attack first, then the out-test ====
  case 0x0041c08d:
    ATTACK_THEN(0x14u, 0x0041C097u);
  case 0x0041c097:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C09Cu);
  case 0x0041c09c:
    if (carry_flag()) GOTO_ENTRY(IMPACT_FOLLOW_OPPONENT);
    [[fallthrough]];
  case 0x0041c0a2:
    reg[EAX] = 0x73333u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041C0ACu);
  case 0x0041c0ac:
    CALL_OUT(SCRIPT_STEP, 0x0041C0B1u);
  case 0x0041c0b1:
    ATTACK_THEN(0x15u, 0x0041C0BBu);
  case 0x0041c0bb:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C0C0u);
  case 0x0041c0c0:
    if (carry_flag()) GOTO_ENTRY(IMPACT_FOLLOW_OPPONENT);
    [[fallthrough]];
  case 0x0041c0c6:
    SLEEP_THEN(1, 0x0041C0D0u);
  case 0x0041c0d0:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 1, 0x0041C0DAu);
  case 0x0041c0da:
    SLEEP_THEN(1, 0x0041C0E4u);
  case 0x0041c0e4:
    // In this loop the attack comes before the window test, so a projectile that has just left the
    // window still gets one last test before it is deleted.
    ATTACK_THEN(0x15u, 0x0041C0EEu);
  case 0x0041c0ee:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C0F3u);
  case 0x0041c0f3:
    if (carry_flag()) GOTO_ENTRY(IMPACT_FOLLOW_OPPONENT);
    [[fallthrough]];
  case 0x0041c0f9:
    CALL_OUT(SCRIPT_TICK, 0x0041C0FEu);
  case 0x0041c0fe:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041C103u);
  case 0x0041c103:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041c105:
    GOTO_ENTRY(0x0041C0DAu);

  // ==== projectile_scripted_process: attack first, then the out-test ====
  case 0x0041c10a:
    RUN_THEN(3, 0x0041C11Eu);
  case 0x0041c11e:
    ATTACK_THEN(0x10u, 0x0041C128u);
  case 0x0041c128:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C12Du);
  case 0x0041c12d:
    if (carry_flag()) GOTO_ENTRY(0x0041C1DCu);
    [[fallthrough]];
  case 0x0041c133:
    // Both attack numbers are tested in the same tick, with no sleep between them. A hit by either
    // one goes through the 51-pixel step back; a hit later in the script does not.
    ATTACK_THEN(0x11u, 0x0041C13Du);
  case 0x0041c13d:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C142u);
  case 0x0041c142:
    if (carry_flag()) GOTO_ENTRY(0x0041C1DCu);
    [[fallthrough]];
  case 0x0041c148:
    RUN_THEN(4, 0x0041C15Cu);
  case 0x0041c15c:
    ATTACK_THEN(0x11u, 0x0041C166u);
  case 0x0041c166:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C16Bu);
  case 0x0041c16b:
    if (carry_flag()) GOTO_ENTRY(0x0041C1AAu);
    [[fallthrough]];
  case 0x0041c16d:
    reg[EAX] = 0x99999u;
    CALL_ENTRY(SET_X_SPEED_FACING, 0x0041C177u);
  case 0x0041c177:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 3, 0x0041C181u);
  case 0x0041c181:
    SLEEP_THEN(1, 0x0041C18Bu);
  case 0x0041c18b:
    ATTACK_THEN(0x12u, 0x0041C195u);
  case 0x0041c195:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C19Au);
  case 0x0041c19a:
    if (carry_flag()) GOTO_ENTRY(0x0041C1AAu);
    [[fallthrough]];
  case 0x0041c19c:
    CALL_OUT(SCRIPT_TICK, 0x0041C1A1u);
  case 0x0041c1a1:
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0041C1A6u);
  case 0x0041c1a6:
    if (!zero_flag()) GOTO_ENTRY(EFFECT_DELETE_AND_EXIT);
    [[fallthrough]];
  case 0x0041c1a8:
    GOTO_ENTRY(0x0041C181u);
  case 0x0041c1aa:  // the impact
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0041C1AFu);
  case 0x0041c1af:
    SELECT_THEN(0x23u, 0x0041C1BEu);
  case 0x0041c1be:
    // The shared ending is itself the resume address, so the run returns straight into the
    // deletion. This impact plays where the projectile stopped and is not aligned to the opponent.
    RUN_THEN(2, EFFECT_DELETE_AND_EXIT);

  // ==== effect_delete_and_exit: the chain deleted, the process ended ====
  case 0x0041c1d2:
    // Deletes whatever chain EDI points to and ends the running process. Jump here only from a
    // process whose EDI is the effect's own chain, never with a fighter's chain in it.
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x0041C1D7u);
  case 0x0041c1d7:
    return PROCESS_EXIT;

  case 0x0041c1dc:  // a hit in the first windows: 51 pixels back first
    set_low16(EAX, 0xFFCDu);
    set_low16(EBX, 0);
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041C1E8u);
  case 0x0041c1e8:
    GOTO_ENTRY(0x0041C1AAu);

  // ==== set_x_speed_facing: EAX = speed, negated for a mirrored chain ====
  case 0x0041c1ea:
    // Bit 10h of the chain's flags marks it as mirrored. For such a chain 80000h becomes
    // FFF80000h. The sign stored here is also what linked_projectile_process later uses to choose
    // the screen edge.
    if (guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2) == 0) GOTO_ENTRY(0x0041C1F4u);
    [[fallthrough]];
  case 0x0041c1f2:
    reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0041c1f4:
    ds_write32(reg[EDI] + 8, reg[EAX]);
    GUEST_RET(0);

  // ==== move_leap_at_opponent: a leap as long as the distance ====
  case 0x0041c1f8:
    reg[EAX] = 0x37u;
    // The top bit of the random state picks one of two sounds. The state is only read here, not
    // advanced.
    if (guest_logic(ds_read32(RANDOM_STATE) & 0x80000000u, 4) != 0) GOTO_ENTRY(0x0041C20Eu);
    [[fallthrough]];
  case 0x0041c209:
    reg[EAX] = 0x3Au;
    [[fallthrough]];
  case 0x0041c20e:
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041C213u);
  case 0x0041c213:
    CALL_WITH_EAX(SOUND_EFFECT, 0, 0x0041C21Du);
  case 0x0041c21d:
    ds_write16(reg[ESI] + 0x40, 0x110u);
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041C228u);
  case 0x0041c228:
    CALL_WITH_EAX(SET_WALK_VELOCITY_TOWARD, 0x80000u, 0x0041C232u);
  case 0x0041c232:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0041C237u);
  case 0x0041c237:
    // The leap's length in ticks is (distance - 8) / 10, rounded down. At a distance of 108 this
    // is 640000h / 10 = A0000h, and the shift gives 10. At a distance of 12 the quotient is 6666h
    // and the shift gives 0, which is raised to 1 below.
    reg[EAX] = guest_sub(reg[ECX], 8, 4);
    if (static_cast<int32_t>(reg[EAX]) > 0) GOTO_ENTRY(0x0041C244u);
    [[fallthrough]];
  case 0x0041c23f:
    reg[EAX] = 1;
    [[fallthrough]];
  case 0x0041c244:
    reg[EAX] = guest_shl(reg[EAX], 16, 4);
    reg[EDX] = static_cast<int32_t>(reg[EAX]) < 0 ? 0xFFFFFFFFu : 0;  // CDQ
    reg[EBX] = 10;
    guest_idiv(reg[EBX], 4, 0x0041C244u);
    reg[EAX] = guest_shr(reg[EAX], 16, 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x0041C25Eu);
    [[fallthrough]];
  case 0x0041c259:
    reg[EAX] = 1;
    [[fallthrough]];
  case 0x0041c25e:
    ds_write32(AUX_REG_5C, reg[EAX]);
    // The upward speed is 190000h divided by the ticks, at most 32000h, and negated. 10 ticks give
    // 28000h; 8 ticks give exactly 32000h, so shorter leaps all start at the limit. The minimum of
    // 1 tick set above keeps this division from dividing by 0.
    reg[EDX] = 0;
    reg[EAX] = 0x190000u;
    guest_div(ds_read32(AUX_REG_5C), 4, 0x0041C25Eu);
    guest_sub(reg[EAX], 0x32000u, 4);
    if (reg[EAX] <= 0x32000u) GOTO_ENTRY(0x0041C27Bu);
    [[fallthrough]];
  case 0x0041c276:
    reg[EAX] = 0x32000u;
    [[fallthrough]];
  case 0x0041c27b:
    reg[EAX] = guest_neg(reg[EAX], 4);
    ds_write32(reg[EDI] + 0x0C, reg[EAX]);
    SELECT_THEN(0x28u, 0x0041C28Fu);
  case 0x0041c28f:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 1, 0x0041C299u);
  case 0x0041c299:
    // The first attack test comes in the eighth tick. After that the count is set to 1 each time,
    // so every later tick tests as well. A leap of fewer than 8 ticks, from a distance below 88,
    // reaches the landing without a test.
    ds_write32(AUX_REG_58, 8);
    [[fallthrough]];
  case 0x0041c2a3:
    SLEEP_THEN(1, 0x0041C2ADu);
  case 0x0041c2ad:
    if (count_down(AUX_REG_58)) GOTO_ENTRY(0x0041C2D0u);
    [[fallthrough]];
  case 0x0041c2b5:
    ds_write32(AUX_REG_58, 1);
    ATTACK_THEN(0x12u, 0x0041C2C9u);
  case 0x0041c2c9:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C2CEu);
  case 0x0041c2ce:
    if (carry_flag()) GOTO_ENTRY(0x0041C327u);
    [[fallthrough]];
  case 0x0041c2d0:
    CALL_OUT(SCRIPT_TICK, 0x0041C2D5u);
  case 0x0041c2d5:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041C2A3u);
    [[fallthrough]];
  case 0x0041c2dd:
    // Landing: the fall's delay is what EAX holds (script_tick's).
    fall_setup(0, 0x7D00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041C302u);
  case 0x0041c302:
    SELECT_THEN(0x29u, 0x0041C311u);
  case 0x0041c311:
    RUN_THEN(3, 0x0041C325u);
  case 0x0041c325:
    return FIGHTER_IDLE;
  case 0x0041c327:  // a hit
    ds_write16(reg[ESI] + 0x40, 0x306u);
    // Both branches call the same stop, wait and fall at 0041C37Ch. With HIT_FLAG at 0 the fighter
    // then goes idle at once; otherwise it first shows script 0 for 10 ticks with flag 1000h set
    // on its chain.
    if (guest_sub(ds_read32(HIT_FLAG), 0, 4) != 0) GOTO_ENTRY(0x0041C347u);
    [[fallthrough]];
  case 0x0041c339:
    EBP_CALL(0x0041C37Cu, 0x0041C345u);
  case 0x0041c345:
    GOTO_ENTRY(0x0041C325u);
  case 0x0041c347:
    EBP_CALL(0x0041C37Cu, 0x0041C353u);
  case 0x0041c353:
    SELECT_THEN(0, 0x0041C362u);
  case 0x0041c362:
    CALL_OUT(SCRIPT_STEP, 0x0041C367u);
  case 0x0041c367:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x1000u, 2));
    SLEEP_THEN(10, 0x0041C377u);
  case 0x0041c377:
    return FIGHTER_IDLE;
  case 0x0041c37c:
    // Called through the EBP stack, so the two branches above share it and each resumes at its own
    // label. The fighter hangs for 20 ticks before it falls and plays the landing script 29h.
    CALL_OUT(OBJECT_STOP, 0x0041C381u);
  case 0x0041c381:
    SLEEP_THEN(20, 0x0041C38Bu);
  case 0x0041c38b:
    // The fall's delay is what EAX holds after the sleep.
    fall_setup(0, 0x3E80u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041C3B0u);
  case 0x0041c3b0:
    SELECT_THEN(0x29u, 0x0041C3BFu);
  case 0x0041c3bf:
    RUN_THEN(3, 0x0041C3D3u);
  case 0x0041c3d3:
    EBP_RET();

  // ==== move_close_strike ====
  case 0x0041c3d9:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041C3DEu);
  case 0x0041c3de:
    SELECT_THEN(0x18u, 0x0041C3EDu);
  case 0x0041c3ed:
    RUN_ACTION_THEN(2, 0x10Au, 0x0041C406u);
  case 0x0041c406:
    // Compares the opponent's kind in EDX with both EAX and EBX, so zero means that it is 6 or 0.
    reg[EAX] = 6;
    reg[EBX] = 0;
    reg[EDX] = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48);
    CALL_OUT(COMPARE_EAX_EDX, 0x0041C41Bu);
  case 0x0041c41b:
    if (zero_flag()) GOTO_ENTRY(0x0041C489u);  // kind 6 or 0: no strike
    [[fallthrough]];
  case 0x0041c41d:
    RUN_ACTION_THEN(2, 0, 0x0041C431u);
  case 0x0041c431:
    ATTACK_THEN(4, 0x0041C43Bu);
  case 0x0041c43b:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C440u);
  case 0x0041c440:
    // The hit is still in the carry flag, and drawing the fighter in front would lose it. The
    // flags wait on the guest stack until the draw order is changed, which happens on a miss too.
    guest_push32(unit_materialize_eflags());
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0041C446u);
  case 0x0041c446:
    set_eflags(guest_pop32());
    if (!carry_flag()) GOTO_ENTRY(0x0041C45Fu);
    [[fallthrough]];
  case 0x0041c449:
    if (guest_sub(ds_read32(HIT_FLAG), 0, 4) != 0) GOTO_ENTRY(0x0041C45Fu);
    [[fallthrough]];
  case 0x0041c455:
    // Only a hit with HIT_FLAG at 0 gets these 40 ticks on top of the 6 below, 46 in total. A
    // miss, or a hit with HIT_FLAG set, waits just the 6.
    SLEEP_THEN(0x28u, 0x0041C45Fu);
  case 0x0041c45f:
    SLEEP_THEN(6, 0x0041C469u);
  case 0x0041c469:
    // The whole register is cleared because the run macro sets only its low half.
    reg[EBX] = 0;
    RUN_ACTION_THEN(4, 0, 0x0041C47Fu);
  case 0x0041c47f:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) & 0xFFEFu, 2));
    return FIGHTER_IDLE;
  case 0x0041c489:  // kind 6 or 0: three script dwords skipped, then the 6-tick sleep
    // This path leaves out the strike's run, so SCRIPT_REG is moved forward by hand before both
    // paths meet at the last run.
    add_to(SCRIPT_REG, 0x0Cu);
    GOTO_ENTRY(0x0041C45Fu);

  // ==== fighter_action_010d: the dash with its afterimages ====
  case 0x0041c492:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041C497u);
  case 0x0041c497:
    CALL_WITH_EAX(SOUND_EFFECT, 0x0Eu, 0x0041C4A1u);
  case 0x0041c4a1:
    ds_write16(reg[ESI] + 0x40, 0x10Du);
    SELECT_THEN(0x3Du, 0x0041C4B6u);
  case 0x0041c4b6:
    CALL_WITH_EAX(SET_WALK_VELOCITY_AWAY, 0xFFFB3334u, 0x0041C4C0u);  // -4CCCCh: toward
  case 0x0041c4c0:
    // The new process works on the fighter's chain in EDI and goes on making copies while that
    // chain has an x speed. The speed is therefore set before the process is created, and
    // object_stop further down also ends the copying.
    reg[EDX] = DASH_AFTERIMAGE_PROCESS;
    reg[EBX] = 0x2006u;
    CALL_OUT(PROCESS_CREATE, 0x0041C4CFu);
  case 0x0041c4cf:
    CALL_WITH_EAX(SCRIPT_SET_DELAY, 2, 0x0041C4D9u);
  case 0x0041c4d9:
    ds_write32(AUX_REG_5C, 20);
    [[fallthrough]];
  case 0x0041c4e3:
    CALL_OUT(SCRIPT_TICK, 0x0041C4E8u);
  case 0x0041c4e8:
    // The count runs from 20 down to 1. While it is above 13, for the first 7 ticks, no attack is
    // tested; the remaining 13 ticks test one each.
    guest_sub(ds_read32(AUX_REG_5C), 13, 4);
    if (ds_read32(AUX_REG_5C) > 13) GOTO_ENTRY(0x0041C502u);
    [[fallthrough]];
  case 0x0041c4f1:
    ATTACK_THEN(0x14u, 0x0041C4FBu);
  case 0x0041c4fb:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C500u);
  case 0x0041c500:
    if (carry_flag()) GOTO_ENTRY(0x0041C531u);
    [[fallthrough]];
  case 0x0041c502:
    SLEEP_THEN(1, 0x0041C50Cu);
  case 0x0041c50c:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041C4E3u);
    [[fallthrough]];
  case 0x0041c514:
    ds_write16(reg[ESI] + 0x40, 0);
    CALL_OUT(OBJECT_STOP, 0x0041C51Fu);
  case 0x0041c51f:
    ds_write16(reg[ESI] + 0x40, 0x608u);
    SLEEP_THEN(12, 0x0041C52Fu);
  case 0x0041c52f:
    GOTO_ENTRY(0x0041C56Eu);
  case 0x0041c531:  // a hit
    SELECT_THEN(0x3Du, 0x0041C540u);
  case 0x0041c540:
    // A hit can come at any point of the script, so the script is selected again and moved to its
    // last place. Both the hit and the miss then continue with the same closing images at
    // 0041C56Eh.
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0041C545u);
  case 0x0041c545:
    CALL_OUT(OBJECT_STOP, 0x0041C54Au);
  case 0x0041c54a:
    ds_write16(reg[ESI] + 0x40, 0x608u);
    RUN_THEN(1, 0x0041C564u);
  case 0x0041c564:
    SLEEP_THEN(20, 0x0041C56Eu);
  case 0x0041c56e:
    add_to(SCRIPT_REG, 4);
    RUN_THEN(4, 0x0041C589u);
  case 0x0041c589:
    return FIGHTER_IDLE;

  // ==== dash_afterimage_process (id 2006h): EDI = the fighter chain ====
  case 0x0041c58e:
    ds_write32(AUX_REG_5C, reg[EDI]);
    ds_write32(reg[ESI] + 0x44, 0);
    // The head of the free list is read before the first creation, and no call lies in between, so
    // it is the record that creation will take. Keeping it in +48h gives the deletion its starting
    // point. An object created between these two steps would break this.
    reg[EDI] = ds_read32(OBJECT_FREE_LIST);  // the record the first copy takes
    ds_write32(reg[ESI] + 0x48, reg[EDI]);
    ds_write32(TEMP_50, 0);
    ds_write16(reg[ESI] + 0x3C, 7);
    [[fallthrough]];
  case 0x0041c5b4:
    reg[EAX] = ds_read32(ds_read32(AUX_REG_5C) + 0x48);
    reg[EBX] = 0;
    CALL_OUT(FIGHTER_OBJECT_CREATE, 0x0041C5C4u);
  case 0x0041c5c4:
    // EBX is loaded with the candidate before each comparison, so the jump on a match already has
    // the right copy list. When none of the three matches, the fourth list stands for the rest.
    reg[EAX] = ds_read32(ds_read32(AUX_REG_5C) + 0x40);
    reg[EBX] = COPY_LIST_A;
    guest_sub(reg[EAX], IMAGE_LIST_A, 4);
    if (reg[EAX] == IMAGE_LIST_A) GOTO_ENTRY(0x0041C601u);
    [[fallthrough]];
  case 0x0041c5dc:
    reg[EBX] = COPY_LIST_B;
    guest_sub(reg[EAX], IMAGE_LIST_B, 4);
    if (reg[EAX] == IMAGE_LIST_B) GOTO_ENTRY(0x0041C601u);
    [[fallthrough]];
  case 0x0041c5eb:
    reg[EBX] = COPY_LIST_C;
    guest_sub(reg[EAX], IMAGE_LIST_C, 4);
    if (reg[EAX] == IMAGE_LIST_C) GOTO_ENTRY(0x0041C601u);
    [[fallthrough]];
  case 0x0041c5fa:
    reg[EBX] = COPY_LIST_OTHER;
    [[fallthrough]];
  case 0x0041c601:
    ds_write32(reg[EDI] + 0x40, reg[EBX]);
    // TEMP_50 is the copy made before this one, or 0 for the first. Each copy is linked from its
    // predecessor's +30h, which gives the deletion its order.
    reg[EAX] = guest_logic(ds_read32(TEMP_50), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041C616u);
    [[fallthrough]];
  case 0x0041c60d:
    ds_write32(ds_read32(TEMP_50) + 0x30, reg[EDI]);
    [[fallthrough]];
  case 0x0041c616:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041C61Bu);
  case 0x0041c61b:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0041C625u);
  case 0x0041c625:
    CALL_WITH_EAX(OBJECT_CHAIN_SET_PALETTE, AFTERIMAGE_PALETTE, 0x0041C62Fu);
  case 0x0041c62f:
    // The count of copies doubles as the priority: the first gets 1, the second 2, and so on, so
    // each copy has a higher one than those before it.
    ds_write32(reg[ESI] + 0x44, guest_inc(ds_read32(reg[ESI] + 0x44), 4));
    CALL_WITH_EAX(OBJECT_CHAIN_SET_PRIORITY, ds_read32(reg[ESI] + 0x44), 0x0041C63Au);
  case 0x0041c63a:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041C63Fu);
  case 0x0041c63f:
    SLEEP_THEN(3, 0x0041C649u);
  case 0x0041c649:
    ds_write32(TEMP_50, reg[EDI]);
    // Ends the copying early once the fighter has stopped. Otherwise the word at +3Ch allows 7
    // copies, 3 ticks apart, or 21 ticks.
    if (guest_sub(ds_read32(ds_read32(AUX_REG_5C) + 8), 0, 4) == 0) GOTO_ENTRY(0x0041C672u);
    [[fallthrough]];
  case 0x0041c65e: {
    const uint32_t left = guest_dec(ds_read16(reg[ESI] + 0x3C), 2);
    ds_write16(reg[ESI] + 0x3C, left);
    if (left != 0) GOTO_ENTRY(0x0041C5B4u);
  }
    [[fallthrough]];
  case 0x0041c668:
    // The deletion loop follows +30h until it reads 0, so the seventh copy has to close the list.
    ds_write32(reg[EDI] + 0x30, 0);
    [[fallthrough]];
  case 0x0041c66f:  // the list of copies ends at a +30h of 0
    [[fallthrough]];
  case 0x0041c672:
    reg[EDI] = ds_read32(reg[ESI] + 0x48);
    [[fallthrough]];
  case 0x0041c680:  // the copies removed, oldest first
    // The link is read before the deletion, as the record must not be used after it. EDI takes the
    // next copy before the sleep, and TEMP_50 is not needed across it.
    ds_write32(TEMP_50, ds_read32(reg[EDI] + 0x30));
    CALL_OUT(ANIMATED_CHAIN_DELETE, 0x0041C690u);
  case 0x0041c690:
    reg[EDI] = ds_read32(TEMP_50);
    SLEEP_THEN(2, 0x0041C694u);
  case 0x0041c694:
    // Tested after the sleep, so the process ends 2 ticks after the last copy is gone.
    if (guest_logic(reg[EDI], 4) == 0) return PROCESS_EXIT;
    GOTO_ENTRY(0x0041C680u);

  // ==== move_charge_launch ====
  case 0x0041c699:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0041C69Eu);
  case 0x0041c69e:
    CALL_WITH_EAX(SOUND_EFFECT, 0x0Cu, 0x0041C6A8u);
  case 0x0041c6a8:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x2000u, 2));
    ds_write16(reg[ESI] + 0x40, 0x115u);
    CALL_WITH_EAX(SET_WALK_VELOCITY_TOWARD, 0x80000u, 0x0041C6BEu);
  case 0x0041c6be:
    // Up to 26 ticks of charge. This move selects no script before it calls SCRIPT_TICK below, so
    // it goes on with the one in SCRIPT_REG.
    ds_write32(AUX_REG_5C, 0x1Au);
    [[fallthrough]];
  case 0x0041c6c8:
    SLEEP_THEN(1, 0x0041C6D2u);
  case 0x0041c6d2:
    ATTACK_THEN(0x11u, 0x0041C6DCu);
  case 0x0041c6dc:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0041C6E1u);
  case 0x0041c6e1:
    if (carry_flag()) GOTO_ENTRY(0x0041C6FAu);
    [[fallthrough]];
  case 0x0041c6e3:
    CALL_OUT(SCRIPT_TICK, 0x0041C6E8u);
  case 0x0041c6e8:
    if (count_down(AUX_REG_5C)) GOTO_ENTRY(0x0041C6C8u);
    [[fallthrough]];
  case 0x0041c6f0:
    CALL_OUT(OBJECT_STOP, 0x0041C6F5u);
  case 0x0041c6f5:
    return FIGHTER_IDLE;
  case 0x0041c6fa:  // a hit: knocked back up
    CALL_WITH_EAX(SET_WALK_VELOCITY_AWAY, 0xCCCCu, 0x0041C704u);
  case 0x0041c704:
    ds_write16(reg[ESI] + 0x40, 0x601u);
    // The delay for the fall is given in EAX first, since fall_setup leaves that register alone.
    // The start speed FFF9C000h is negative, -64000h, which sends the fighter up before the
    // gravity of 4B00h brings it down.
    reg[EAX] = 2;
    fall_setup(0xFFF9C000u, 0x4B00u);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0041C737u);
  case 0x0041c737:
    SELECT_THEN(0x29u, 0x0041C746u);
  case 0x0041c746:
    RUN_THEN(3, 0x0041C75Au);
  case 0x0041c75a:
    // The hit path joins the miss path at object_stop, so the speed away from the opponent does
    // not last into idle.
    GOTO_ENTRY(0x0041C6F0u);

  // ==== finishing_move_select: the kind's finishing move or the plain ending ====
  case 0x0041c75c:
    CALL_WITH_EAX(OBJECT_KIND_IS, 7, 0x0041C766u);
  case 0x0041c766:
    if (carry_flag()) return WALK_TO_OPPONENT_85;
    [[fallthrough]];
  case 0x0041c76c:
    CALL_WITH_EAX(OBJECT_KIND_IS, 8, 0x0041C776u);
  case 0x0041c776:
    if (carry_flag()) return KIND8_FINISHING_ROUTINE;
    [[fallthrough]];
  case 0x0041c77c:
    // A nonzero CONTROLLER_OPTION always gives the plain ending. Otherwise bit 10h of the settings
    // allows the finishing move each time. With that bit clear it is allowed only when
    // EVENT_COUNTDOWN is 0, and the countdown is then set to 5, so the next request gets the plain
    // ending while it is still above 0.
    guest_sub(ds_read8(CONTROLLER_OPTION), 0, 1);
    if (ds_read8(CONTROLLER_OPTION) != 0) GOTO_ENTRY(0x0041C7ADu);
    [[fallthrough]];
  case 0x0041c785:
    guest_logic(ds_read32(SETTINGS_FLAGS) & 0x10u, 4);
    if ((ds_read32(SETTINGS_FLAGS) & 0x10u) != 0) GOTO_ENTRY(0x0041C7A1u);
    [[fallthrough]];
  case 0x0041c791:
    guest_sub(ds_read8(EVENT_COUNTDOWN), 0, 1);
    if (ds_read8(EVENT_COUNTDOWN) != 0) GOTO_ENTRY(0x0041C7ADu);
    [[fallthrough]];
  case 0x0041c79a:
    ds_write8(EVENT_COUNTDOWN, 5);
    [[fallthrough]];
  case 0x0041c7a1:
    CALL_WITH_EAX(KIND_TABLE_DWORD, KIND_FINISHING_MOVES, 0x0041C7ABu);
  case 0x0041c7ab:
    // The table holds code addresses, and control goes to the entry as it stands. Kinds 7 and 8
    // have left for their own routines before the table is read.
    GOTO_ENTRY(reg[EAX]);
  case 0x0041c7ad:  // the plain ending
    CALL_OUT(OBJECT_STOP, 0x0041C7B2u);
  case 0x0041c7b2:
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0041C7B7u);
  case 0x0041c7b7:
    ds_write32(AUX_REG_5C, 0x39u);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, 0x0041C7D0u);
  case 0x0041c7d0:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x0041C7DFu);
  case 0x0041c7df:
    return FIGHTER_IDLE;

  // ==== finishing_move_effect_walk_in: walks to 51 pixels first ====
  case 0x0041c7e4:
    ds_write32(AUX_REG_5C, 0x33u);
    // The resume address is the start of the move itself, so the walk flows into it, and entering
    // at FINISHING_MOVE_EFFECT leaves the walk out.
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, FINISHING_MOVE_EFFECT);

  // ==== finishing_move_effect: after the fade, one attack; a hit starts a 2003h process ====
  case 0x0041c7fd:
    reg[EAX] = 1;
    EBP_CALL_OUT(FINISHING_MOVE_PRELUDE, 0x0041C811u);
  case 0x0041c811:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x0041C820u);
  case 0x0041c820:
    // Holds the attack back until no process 3002h is left, which means until the palette fade has
    // come to its end.
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041C839u);
  case 0x0041c839:
    CALL_WITH_EAX(SOUND_EFFECT_PLAYER, 9, 0x0041C843u);
  case 0x0041c843:
    reg[EAX] = 3;
    reg[EBX] = 0x107u;
    ds_write32(SCRIPT_REG, 0x0Au);
    ds_write32(AUX_REG_58, 1);
    ds_write32(AUX_REG_5C, 0x15u);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0041C87Au);
  case 0x0041c87a:
    // EAX is the length of the sleep below, set to 6 before the carry test for the miss. A hit
    // replaces it with 30 after the new process has been created. The plain store does not disturb
    // the carry.
    reg[EAX] = 6;
    if (!carry_flag()) GOTO_ENTRY(0x0041C8A5u);
    [[fallthrough]];
  case 0x0041c881:
    reg[EDX] = SHAKE_PROCESS_F08E;
    reg[EBX] = 0x2003u;
    CALL_OUT(PROCESS_CREATE, 0x0041C890u);
  case 0x0041c890:
    // An empty pool: no record to fill.
    if (reg[EAX] != 0) {
      // The opponent's process id goes into +24h and the opponent's chain into +10h.
      // scripted_victim_finish fills the same two fields, but it runs in the opponent's process,
      // so there the struck chain is its own EDI.
      ds_write32(reg[EAX] + 0x24, ds_read16(ds_read32(reg[ESI] + 0x30) + 4));
      ds_write32(reg[EAX] + 0x10, ds_read32(reg[ESI] + 0x2C));
    }
    reg[EAX] = 0x1Eu;
    [[fallthrough]];
  case 0x0041c8a5:
    CALL_OUT(PROCESS_SLEEP, 0x0041C8AAu);
  case 0x0041c8aa:
    reg[EAX] = 4;
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0041C8BEu);
  case 0x0041c8be:
    CALL_ENTRY(FINISHING_MOVE_END_SOUND, 0x0041C8C3u);
  case 0x0041c8c3:
    return FIGHTER_DISPATCH_BY_KIND;

  // ==== finishing_move_scripted_walk_in: walks to 86 pixels first ====
  case 0x0041c8c8:
    ds_write32(AUX_REG_5C, 0x56u);
    EBP_CALL_OUT(WALK_TO_OPPONENT_DISTANCE, FINISHING_MOVE_SCRIPTED);

  // ==== finishing_move_scripted: the object of process 2005h plays a fixed
  // script while the opponent trembles and then is finished ====
  // Without a process 2005h there is no object to align or run (EDI = 0
  // stands for none): the victim is still restarted twice and the move ends.
  case 0x0041c8e1:
    reg[EAX] = 1;
    EBP_CALL_OUT(FINISHING_MOVE_PRELUDE, 0x0041C8F5u);
  case 0x0041c8f5:
    ds_write32(AUX_REG_58, 0x3002u);
    EBP_CALL_OUT(WAIT_WHILE_PROCESS_EXISTS, 0x0041C90Eu);
  case 0x0041c90e:
    CALL_OUT(PROCESS_2005_BLANK_RESTART, 0x0041C913u);
  case 0x0041c913:
    SLEEP_THEN(5, 0x0041C91Du);
  case 0x0041c91d:
    reg[ECX] = 0xB6u;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041C927u);
  case 0x0041c927:
    CALL_OUT(VOICE_ALTERNATE_116_73, 0x0041C92Cu);
  case 0x0041c92c:
    SELECT_THEN(0x1Bu, 0x0041C93Bu);
  case 0x0041c93b:
    RUN_THEN(5, 0x0041C94Fu);
  case 0x0041c94f:
    CALL_WITH_EAX(FIND_PROCESS_BY_ID_KEEP_EBX, 0x2005u, 0x0041C959u);
  case 0x0041c959:
    // The fighter's chain and script go onto the EBP stack, below the return addresses that the
    // script runs push and pop there. They come back in reverse order at 0041C9DDh, which both the
    // path with an object and the one without must reach.
    ebp_push(reg[EDI]);
    ebp_push(ds_read32(SCRIPT_REG));
    ds_write32(TEMP_50, reg[EDI]);
    reg[EDI] = reg[EAX] != 0 ? ds_read32(reg[EAX] + 0x24) : 0;
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041C97Eu);
    CALL_WITH_EAX(OBJECT_CHAIN_ALIGN_TO, ds_read32(TEMP_50), 0x0041C97Eu);
  case 0x0041c97e:
    ds_write32(SCRIPT_REG, SCRIPTED_FINISH_SCRIPT);
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041C99Cu);
    RUN_THEN(4, 0x0041C99Cu);
  case 0x0041c99c:
    // The object's script is played in three runs with a restart of the opponent after the first
    // and the second: the opponent trembles during the second run and is finished during the
    // third. Without an object no ticks pass between the two restarts.
    reg[EDX] = SCRIPTED_VICTIM_TREMBLE;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041C9A6u);
  case 0x0041c9a6:
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041C9BAu);
    RUN_THEN(4, 0x0041C9BAu);
  case 0x0041c9ba:
    reg[EDX] = SCRIPTED_VICTIM_FINISH;
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x0041C9C4u);
  case 0x0041c9c4:
    if (reg[EDI] == 0) GOTO_ENTRY(0x0041C9DDu);
    RUN_THEN(1, 0x0041C9D8u);
  case 0x0041c9d8:
    // The object is only blanked, not deleted, because it came from the record of process 2005h
    // and not from this move.
    CALL_OUT(OBJECT_SET_BLANK_SCRIPT, 0x0041C9DDu);
  case 0x0041c9dd:
    ds_write32(SCRIPT_REG, ebp_pop());
    reg[EDI] = ebp_pop();
    SLEEP_THEN(0x20u, 0x0041C9F9u);
  case 0x0041c9f9:
    CALL_ENTRY(FINISHING_MOVE_END_SOUND, 0x0041C9FEu);
  case 0x0041c9fe:
    return FIGHTER_DISPATCH_BY_KIND;

  // ==== finishing_move_end_sound ====
  case 0x0041ca03:
    reg[ECX] = 0xEFu;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041CA0Du);
  case 0x0041ca0d:
    // Set at the end of both finishing moves in this unit, just before they leave for
    // fighter_dispatch_by_kind.
    ds_write8(FINISH_FLAG, 2);
    GUEST_RET(0);

  // ==== scripted_victim_tremble: the opponent trembles until replaced ====
  case 0x0041ca15:
    reg[ECX] = 0x54u;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041CA1Fu);
  case 0x0041ca1f:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041CA24u);
  case 0x0041ca24:
    ds_write32(LEAP_SCREEN_WORD, 0x200u);
    SELECT_THEN(0x4Du, 0x0041CA3Du);
  case 0x0041ca3d:
    CALL_OUT(SCRIPT_STEP, 0x0041CA42u);
  case 0x0041ca42:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0041CA47u);
  case 0x0041ca47:
    // The chain is moved once, ahead of the loop. The jump at the end goes back to the palette
    // change and not to this move, so the opponent does not drift.
    set_low16(EAX, static_cast<uint32_t>(-38));
    set_low16(EBX, guest_logic(0, 2));
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041CA53u);
  case 0x0041ca53:
    CALL_OUT(KIND_PALETTE_511558, 0x0041CA58u);
  case 0x0041ca58:
    SLEEP_THEN(3, 0x0041CA62u);
  case 0x0041ca62:
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0041CA67u);
  case 0x0041ca67:
    SLEEP_THEN(3, 0x0041CA71u);
  case 0x0041ca71:
    // An endless loop that switches between two palettes every 3 ticks. It ends only when the
    // process is restarted, as finishing_move_scripted does with SCRIPTED_VICTIM_FINISH.
    GOTO_ENTRY(0x0041CA53u);

  // ==== scripted_victim_finish: continues in unit 21 at its first address ====
  case 0x0041ca73:
    reg[ECX] = 0x5Cu;
    CALL_OUT(SOUND_REQUEST_CL, 0x0041CA7Du);
  case 0x0041ca7d:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0041CA82u);
  case 0x0041ca82:
    SELECT_THEN(0x4Fu, 0x0041CA91u);
  case 0x0041ca91:
    // Skips 18h bytes, six script dwords, so the step shows the seventh entry of script 4Fh
    // instead of its first.
    add_to(SCRIPT_REG, 0x18u);
    CALL_OUT(SCRIPT_STEP, 0x0041CA9Du);
  case 0x0041ca9d:
    set_low16(EAX, static_cast<uint32_t>(-38));
    set_low16(EBX, guest_logic(0, 2));
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0041CAA9u);
  case 0x0041caa9:
    reg[EDX] = SHAKE_PROCESS_EEE0;
    reg[EBX] = 0x2003u;
    CALL_OUT(PROCESS_CREATE, 0x0041CAB8u);
  case 0x0041cab8:
    // An empty pool: no record to fill.
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 0x24, ds_read16(ds_read32(reg[ESI] + 0x30) + 4));
      ds_write32(reg[EAX] + 0x10, reg[EDI]);
    }
    CALL_WITH_EAX(SOUND_EFFECT, 9, 0x0041CACFu);
  case 0x0041cacf:
    // The resume address lies outside this unit, so there is no case label for it here: when the
    // call returns, the victim's routine goes on at the first address of unit 21.
    CALL_WITH_EAX(KIND_JUMP_50EEC0, KIND_JUMP_ARGUMENT, UNIT21_FINAL_SHAKES);

TRANSLATED_UNIT_END
