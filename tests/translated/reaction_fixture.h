// Shared set-up of the reaction tests of unit 22: the two fighter processes
// of the fighter fixture, and every routine the reactions reach stubbed with
// a recorder that writes one line per call (the routine's name and the
// arguments it was given, engine registers included). A routine that the
// reactions jump to and never return from ends the run with "end <name>".
#pragma once

#include "tests/translated/fighter_fixture.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace reaction {

using namespace fighter;

// Read at the moment hit or fall is called. It holds 0, 1 or the address of a per-tick routine,
// and the recorders print it, so a test sees which value the reaction left there.
constexpr uint32_t HIT_ROUTINE_ARG = 0x00524B4Cu;
constexpr uint32_t DAMAGE_ARG = 0x00524B64u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t SINKING_CONDITION = 0x00544470u;
constexpr uint32_t SINKING_SETTING = 0x00544482u;
constexpr uint32_t LINK_SOUND_COUNTER = 0x0054446Cu;
constexpr uint32_t SCROLL_Y = 0x0055634Eu;
constexpr uint32_t LINKED_OBJECT = 0x00601200u;
constexpr uint32_t OPPONENT_PROCESS = P2_PROCESS;

// Routines of unit 22 that the reactions use but that lie in its shared module.
constexpr uint32_t KIND_CALL_51162C = 0x0041EE81u;
constexpr uint32_t FIGHTER_REACTION_5115E4 = 0x0041EC50u;
constexpr uint32_t FIGHTER_REACTION_511608 = 0x0041EC5Cu;
constexpr uint32_t CHECK_NEAR_SCREEN_EDGE = 0x0041EFB0u;
constexpr uint32_t KIND_PALETTE_511558 = 0x0041E3C4u;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_A = 0x0041F39Du;
constexpr uint32_t SOUND_EFFECT_OPPONENT_KIND_B = 0x0041E8FCu;

// How control leaves a routine. PLAIN returns to the address on top of the guest stack. BY_EBP is
// entered without one and takes its return address from the list EBP points to. END does not come
// back to the reaction.
enum Kind { PLAIN, BY_EBP, END };

// The name becomes the first word of the recorded line and only() compares up to the next space,
// so a name must not contain one.
struct Routine {
  uint32_t address;
  const char* name;
  Kind kind;
};

// name and kind of every routine the reactions reach.
inline const std::vector<Routine>& routines() {
  // Built once, on the first call, and shared by all tests. A routine that a reaction reaches but
  // that has no entry here gets no recorder from install and leaves no line.
  static const std::vector<Routine> list = {
      {0x004053B7u, "clear_layer_state", PLAIN},
      {0x004066C7u, "call_descriptor24", BY_EBP},
      {0x00409674u, "409674", END},
      {0x004092C3u, "4092c3", END},
      {0x00409C26u, "level_table_word", PLAIN},
      {0x00409C44u, "fighter_idle", END},
      {0x00409C82u, "kind_table_byte", PLAIN},
      {0x00409CA6u, "select", PLAIN},
      {0x0040A130u, "40a130", END},
      {0x0040A16Cu, "40a16c", END},
      {0x0040A357u, "40a357", END},
      {0x0040A3B6u, "40a3b6", END},
      {0x0040A70Cu, "opponent_stop", PLAIN},
      {0x0040A717u, "stop", PLAIN},
      {0x0040A80Au, "read_direction_bits", PLAIN},
      {0x0040A822u, "block_button_held", PLAIN},
      {0x0040A871u, "40a871", END},
      {0x0040B0A5u, "opponent_distance_x", PLAIN},
      {0x0040B8A8u, "mode_dispatch", PLAIN},
      {0x0040B8BCu, "away", PLAIN},
      {0x0040B8EBu, "player_set_move_table_a", PLAIN},
      {0x0040B926u, "opponent_draw_in_front", PLAIN},
      {0x0040B93Fu, "apply_damage", PLAIN},
      {0x0040B9BFu, "holding_away", PLAIN},
      {0x0040BAC6u, "airborne", PLAIN},
      {0x0040BADDu, "input_controlled", PLAIN},
      {0x0040BB15u, "kind_is", PLAIN},
      {0x00411393u, "set_image", PLAIN},
      {0x00411FB8u, "fighter_change_kind_random", BY_EBP},
      {0x00414D07u, "414d07", END},
      {0x00414D1Du, "414d1d", END},
      {0x0041875Cu, "kind_jump_50ee80", PLAIN},
      {0x00418784u, "kind_jump_50ee9c", PLAIN},
      {0x004187C0u, "sound_random_2_from_14", PLAIN},
      {0x004187CFu, "sound_voice_40", PLAIN},
      {0x004187EBu, "sound_voice_34", PLAIN},
      {0x0041880Fu, "sound_voice_38", PLAIN},
      {0x0041882Eu, "sound_random_4_from_0", PLAIN},
      {0x00418846u, "sound_random_2_from_10", PLAIN},
      {0x00418852u, "sound_random_2_from_20", PLAIN},
      {0x00418890u, "kind_jump_50eec0", PLAIN},
      {0x00418965u, "player_sound", PLAIN},
      {0x00418993u, "sound", PLAIN},
      {0x00418BC7u, "sound_request_cl", PLAIN},
      {0x004191E7u, "compare_eax_edx", PLAIN},
      {0x0041922Au, "process_2005_blank_restart", PLAIN},
      {0x004192C4u, "find_process", PLAIN},
      {0x004193E1u, "restore_kind_palette", PLAIN},
      {0x0041946Cu, "object_chain_delete_linked", PLAIN},
      {0x004194E1u, "script_step", PLAIN},
      {0x00419575u, "run_then_clear_action", BY_EBP},
      {0x00419591u, "run_with_action", BY_EBP},
      {0x00419595u, "run", BY_EBP},
      {0x00419608u, "run_counted", BY_EBP},
      {0x004196BAu, "script_set_delay", PLAIN},
      {0x00419779u, "chain_move", PLAIN},
      {0x0041981Cu, "face_opponent", PLAIN},
      {0x0041983Bu, "align_to", PLAIN},
      {0x004198E7u, "to_ground", PLAIN},
      {0x00419A1Eu, "fall", BY_EBP},
      {0x00419AE7u, "player_margin", PLAIN},
      {0x00419B64u, "player_byte_c91_opponent", PLAIN},
      {0x00419BDCu, "script_tick", PLAIN},
      {0x00419C0Cu, "process_reset_pose", PLAIN},
      {0x00419C2Cu, "drop_extra_object", PLAIN},
      {0x00419C98u, "anchor_xy", PLAIN},
      {0x00419D28u, "display_insert_b", PLAIN},
      {0x00419E37u, "object_create_from_desc_2", PLAIN},
      {0x00419F00u, "delete_objects_by_tag", PLAIN},
      {0x00419F0Au, "kill_processes_by_id", PLAIN},
      {0x00419F43u, "object_list_free", PLAIN},
      {0x00419F70u, "object_delete_b", PLAIN},
      {0x0041A121u, "process_sleep_forever", END},
      {0x0041A148u, "store_input_stamp", PLAIN},
      {0x0041D42Bu, "seek_last", PLAIN},
      {0x0041D576u, "sleep", PLAIN},
      {0x0041D5D0u, "process_exit", END},
      {0x0041D626u, "process_kill", PLAIN},
      {0x0041D64Du, "spawn", PLAIN},
      {0x0041D984u, "replace_opponent_helpers", PLAIN},
      {0x0041DD0Eu, "hit", PLAIN},
      {0x0041DD50u, "guard_hit", PLAIN},
      {0x0041DDC9u, "edge", PLAIN},
      {0x0041DE02u, "41de02", END},
      {0x0041DF80u, "41df80", END},
      {KIND_CALL_51162C, "hook", PLAIN},
      {FIGHTER_REACTION_5115E4, "fighter_reaction_5115e4", END},
      {FIGHTER_REACTION_511608, "fighter_reaction_511608", END},
      {CHECK_NEAR_SCREEN_EDGE, "check_near_screen_edge", END},
      {KIND_PALETTE_511558, "kind_palette_511558", PLAIN},
      {SOUND_EFFECT_OPPONENT_KIND_A, "sound_effect_opponent_kind_a", PLAIN},
      {SOUND_EFFECT_OPPONENT_KIND_B, "sound_effect_opponent_kind_b", PLAIN},
      {0x0041F80Au, "41f80a", END},
      {0x0041F859u, "select_anim_35_and_run", END},
      {0x0041F8EEu, "knockdown_fall", END},
      {0x0041F934u, "knockdown_fall_landing", END},
      {0x0041FAC9u, "shake", PLAIN},
      {0x00427336u, "random_range", PLAIN},
  };
  return list;
}

// Lower case, without prefix or leading zeros: 0041FA88h gives "41fa88" and 0 gives "0". The
// expected lines of the tests depend on this form.
inline std::string hex(uint32_t v) {
  std::ostringstream s;
  s << std::hex << v;
  return s.str();
}

// A test sets the answer fields, calls react and compares lines with the calls it expects. The
// stubs read the fields at the time of each call, so an answer may be changed up to that moment,
// even from on_line.
class ReactionTest : public FighterTest {
 protected:
  // Tests also call this in the middle of their body to start over. The records are cleared, but
  // the answer fields (player, away_held, direction_bits, created and so on) keep their last
  // values, so a test must set again whatever the next run relies on.
  void SetUp() override {
    FighterTest::SetUp();
    lines.clear();
    kind_tables.clear();
    distances.clear();
    distance_turn = 0;
    // A hook often captures locals of its test by reference. Dropping it here means that a test
    // has to set on_line after SetUp, not before.
    on_line = nullptr;
    // Puts the common recorder back on each address, including those for which a test had
    // installed a stub of its own.
    for (const Routine& r : routines()) install(r);
    // Action word 0 selects none of the branches for 113h, 201h, 202h or 302h, and the zero at
    // +56h starts a new streak of hits.
    harness_plant16(P1_PROCESS + 0x40, 0);
    harness_plant8(P1_PROCESS + 0x56, 0);
    harness_plant32(HIT_ROUTINE_ARG, 0);  // the lines show it: no per-tick routine yet
  }

  // Runs a reaction of the fighter of side 1 from its entry until it ends.
  void react(uint32_t entry, uint64_t budget = 50000) {
    // Only the current process is set up here. The fighter's record keeps its state between runs,
    // so the counter at +56h goes on counting, and lines is appended to unless the caller clears
    // it.
    use_process(P1_PROCESS, P1_OBJECT);
    // A fatal assertion needs a void function and leaves only react. The calling test goes on, so
    // its own comparisons may fail as well; the printed lines show how far the run came.
    ASSERT_TRUE(run(entry, FIGHTER_HALT, budget)) << lines_text();
  }

  std::string lines_text() const {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
  // The lines that start with a name.
  std::vector<std::string> only(const std::string& name) const {
    std::vector<std::string> out;
    // The name must be the whole first word: "select" finds "select 51" but not
    // "select_anim_35_and_run". Lines of END routines begin with "end", so that word belongs in
    // the name asked for.
    for (const std::string& l : lines)
      if (l.compare(0, name.size(), name) == 0 && (l.size() == name.size() || l[name.size()] == ' ')) out.push_back(l);
    return out;
  }

  // Replaces a single flag and keeps the others. The yes or no answers go back to the guest code
  // this way, in the carry flag, or in the zero flag for compare_eax_edx.
  static void set_cf(bool cf) { set_eflags((materialize_eflags() & ~CF) | (cf ? CF : 0u)); }
  static void set_zf(bool zf) { set_eflags((materialize_eflags() & ~ZF) | (zf ? ZF : 0u)); }

  // Answers of the stubbed routines.
  bool kind7 = false, kind8 = false, player = false, away_held = false, airborne = false, block_held = false;
  uint32_t direction_bits = 0;
  uint32_t level_threshold = 3;
  uint32_t kind_byte = 5;
  uint32_t margin = 0, opponent_byte = 2;
  // Returned whatever range the caller asks for, so it is up to the test to choose a value that
  // fits.
  uint32_t random_value = 7;
  std::map<uint32_t, uint32_t> processes;     // id -> record for find_process
  // Once the list is used up, further calls are answered with 0.
  std::vector<uint32_t> distances;            // opponent_distance_x answers, in turn
  size_t distance_turn = 0;
  // Every spawn gets this same record, so what a reaction writes into a later process lands on the
  // earlier one's. 0 plays a full process pool.
  uint32_t created = 0x00604000u;             // process_create's answer
  uint32_t new_object = 0x00601300u;          // object_create_from_desc_2's answer
  // Called after the answer is in the registers and before the stub returns, so a hook can inspect
  // or change what the reaction will see next.
  std::function<void(const std::string&)> on_line;
  std::vector<std::string> lines;
  std::vector<uint32_t> kind_tables;  // the table each kind_table_byte call was given

 private:
  void install(const Routine& routine) {
    const uint32_t a = routine.address;
    const Kind kind = routine.kind;
    const std::string name = routine.name;
    harness_stub(a, [this, a, kind, name] {
      uint32_t* r = g_cpu.regs;
      // Right for PLAIN only. BY_EBP replaces it below, and for END the value is not used by
      // describe.
      uint32_t ret = mem_read32(r[ESP]);
      if (kind == BY_EBP) {
        // Takes one entry off the list at EBP and pushes it on the guest stack, so that the stub's
        // ordinary return lands where the real routine would have continued.
        ret = mem_read32(r[EBP]);
        r[EBP] += 4;
        guest_push32(ret);
      }
      std::string line = kind == END ? "end " + name : name;
      // Has to come before answer, which overwrites registers that carry arguments: select's
      // script number, for example, is replaced by an address.
      const std::string args = describe(a, ret);
      if (!args.empty()) line += " " + args;
      lines.push_back(line);
      answer(a);
      if (on_line) on_line(line);
      // The stub's return then goes to the address at which run stops, which ends the reaction.
      if (kind == END) guest_push32(FIGHTER_HALT);
    });
  }

  std::string describe(uint32_t a, uint32_t ret) const {
    const uint32_t* r = g_cpu.regs;
    const uint32_t script = mem_read32(SCRIPT_REG), aux58 = mem_read32(AUX_REG_58), aux5c = mem_read32(AUX_REG_5C);
    switch (a) {
      case 0x00418993u: case 0x00418965u: case KIND_CALL_51162C: return std::to_string(r[EAX]);
      // Printed in decimal, so a leftover address cannot pass for a 0 or 1: 0041F1E3h would show
      // as "hit 4321763".
      case 0x0041DD0Eu: return std::to_string(mem_read32(HIT_ROUTINE_ARG));
      case 0x0040B8BCu: return hex(r[EAX]);
      case 0x00409CA6u: return std::to_string(script);
      // The script appears as an address because select has already turned its number into one:
      // script 51 is 33h, which shows as s=610330.
      case 0x00419595u: return std::to_string(r[EAX]) + " s=" + hex(script);
      case 0x00419591u: case 0x00419575u: return std::to_string(r[EAX]) + " " + hex(r[EBX]);
      case 0x00419608u: return hex(r[EAX]);
      // Two arguments packed in one dword: 00040006h prints as "4,6".
      case 0x0041FAC9u: return std::to_string(aux5c >> 16) + "," + std::to_string(aux5c & 0xFFFFu);
      case 0x0041D64Du:
        if (r[EDX] == 0x0041FB06u || r[EDX] == 0x0041FB42u)  // the delayed sound takes its creator from aux_reg_58
          return hex(r[EDX]) + " " + hex(r[EBX] & 0xFFFFu) + " c=" + hex(aux58);
        return hex(r[EDX]) + " " + hex(r[EBX] & 0xFFFFu);
      // The return address tells apart the places in a reaction that sleep, and shows where it
      // will resume.
      case 0x0041D576u: return std::to_string(r[EAX] & 0xFFFFu) + " ->" + hex(ret);
      case 0x00419A1Eu:
        return std::to_string(r[EAX]) + " " + hex(r[EBX]) + " g=" + hex(aux58) + " t=" +
               hex(mem_read32(HIT_ROUTINE_ARG)) + " ->" + hex(ret);
      case 0x0041D984u: return hex(r[EDX]);
      case 0x00419779u: return hex(r[EDI]) + " " + std::to_string(static_cast<int32_t>(r[EAX])) + "," +
                               std::to_string(static_cast<int32_t>(r[EBX]));
      case 0x00411393u: return hex(r[EBX]);
      case 0x00418890u: return hex(r[EAX]);
      case 0x00418BC7u: return std::to_string(r[ECX] & 0xFFu);
      case 0x00419F0Au: case 0x00419F00u: return hex(r[EAX]);
      case 0x0041A148u: return hex(r[EAX]);
      case 0x0040B93Fu: return hex(mem_read32(DAMAGE_ARG)) + " " + std::to_string(aux58);
      default: return "";
    }
  }

  void answer(uint32_t a) {
    uint32_t* r = g_cpu.regs;
    switch (a) {
      // Carry is set only if the kind asked about is one the test has switched on; a question
      // about another kind is answered no.
      case 0x0040BB15u: set_cf((kind7 && r[EAX] == 7) || (kind8 && r[EAX] == 8)); break;
      case 0x00419E37u: r[EDI] = new_object; break;
      case 0x0040BADDu: set_cf(player); break;
      case 0x0040B9BFu: set_cf(away_held); break;
      case 0x0040BAC6u: set_cf(airborne); break;
      case 0x0040A822u: set_cf(block_held); break;
      case 0x0040A80Au: r[EAX] = direction_bits; break;
      case 0x00409C26u: r[EAX] = level_threshold; break;
      case 0x00409C82u:
        kind_tables.push_back(r[EAX]);
        r[EAX] = kind_byte;
        break;
      case 0x00419AE7u: r[EAX] = margin; break;
      case 0x00419B64u: r[EAX] = opponent_byte; break;
      case 0x00427336u: r[EAX] = random_value; break;
      // One call compares EDX with two values, EAX and EBX, and either match sets the zero flag.
      case 0x004191E7u: set_zf(r[EDX] == r[EAX] || r[EDX] == r[EBX]); break;
      // The count check keeps an unknown id from being added to the map; such an id is answered
      // with 0, no process.
      case 0x004192C4u: r[EAX] = processes.count(r[EAX]) ? processes[r[EAX]] : 0; break;
      case 0x0040B0A5u: r[ECX] = distance_turn < distances.size() ? distances[distance_turn++] : 0; break;
      case 0x0041D64Du: r[EAX] = created; break;
      // Replaces the script number by the address of that script in the fixture's table 0, which
      // later calls such as run then print.
      case 0x00409CA6u: mem_write32(SCRIPT_REG, script_address(0, mem_read32(SCRIPT_REG))); break;
      // A fixed step of 0Ch bytes, whatever the script contains.
      case 0x0041D42Bu: mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x0C); break;
      case 0x00419C98u:
        r[ECX] = static_cast<uint32_t>(anchors[r[EDI]].first);
        r[EDX] = static_cast<uint32_t>(anchors[r[EDI]].second);
        break;
      default: break;
    }
  }
};

}  // namespace reaction
