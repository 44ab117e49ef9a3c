// Unit 23's fighter routines: the screen shake on the real scheduler, the
// delayed sounds, the hold and its release, and the reaction bodies with
// their common tails.
#include "tests/translated/engine_fixture.h"
#include "tests/translated/move_reaction_fixture.h"

namespace {

constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t SHAKE_PROCESS_6_8 = 0x0041FA88u;
// The two words lie side by side, so a dword add at the first one carries into the second. The
// tests watch both to tell a dword add from a word add.
constexpr uint32_t SCROLL_WORD = 0x0055634Eu, SCROLL_NEXT_WORD = 0x00556350u;

class ShakeTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool must be set up before a process is created, since these tests run the real
    // scheduler and its list.
    call(engine::PROCESS_POOL_INIT);
  }
  // start_shake_process from a caller linked at the list head.
  static void start(uint32_t argument) {
    // The argument packs two words: the amplitude in the high one and the number of steps in the
    // low one. 40004h means four steps of 4.
    mem_write32(engine::AUX_REG_5C, argument);
    set(ESI, engine::PROCESS_LIST_HEAD);
    call(START_SHAKE_PROCESS);
  }
  // The scroll word after each of n passes.
  static std::vector<uint16_t> passes(int n) {
    // The word is sampled after each pass, so one step of three ticks shows as three equal values.
    std::vector<uint16_t> out;
    for (int k = 0; k < n; ++k) {
      pass();
      out.push_back(mem_read16(SCROLL_WORD));
    }
    return out;
  }
};

TEST_F(ShakeTest, FourStepsEveryThreeTicksThenTheProcessEnds) {
  harness_plant16(SCROLL_WORD, 0x100);
  harness_plant16(SCROLL_NEXT_WORD, 0x777);
  // The count is kept in this register while the shake process runs, so the caller's value must
  // come back whole.
  mem_write32(engine::AUX_REG_58, 0x00585858u);  // the caller's, with a high word
  start(0x40004u);
  // After the start the register holds the amplitude alone, shifted down from the high word:
  // 40004h leaves 4.
  EXPECT_EQ(mem_read32(engine::AUX_REG_5C), 4u);
  EXPECT_EQ(mem_read32(engine::AUX_REG_58), 0x00585858u);
  ASSERT_EQ(active().size(), 1u);
  EXPECT_EQ(mem_read16(active()[0] + 4), 0x200Bu);
  // Steps add and subtract the amplitude in turn: 104h, 100h, 104h, 100h, three passes each. The
  // thirteenth pass changes nothing and ends the process, hence 4 * 3 + 1 passes.
  const std::vector<uint16_t> want = {0x104, 0x104, 0x104, 0x100, 0x100, 0x100, 0x104,
                                      0x104, 0x104, 0x100, 0x100, 0x100, 0x100};
  EXPECT_EQ(passes(13), want);
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(mem_read16(SCROLL_NEXT_WORD), 0x777u);
}

TEST_F(ShakeTest, HighAmplitudeIsAnUnsignedDwordWhoseCarriesReachTheNextWord) {
  harness_plant16(SCROLL_WORD, 100);
  harness_plant16(SCROLL_NEXT_WORD, 0x1000);
  start(0xFFFA0003u);
  EXPECT_EQ(mem_read32(engine::AUX_REG_5C), 0xFFFAu);
  std::vector<std::pair<uint16_t, uint16_t>> steps;
  for (int k = 0; k < 3; ++k) {
    // One pass and then three at a time puts each sample on the first pass of a step: passes 1, 4
    // and 7.
    passes(k == 0 ? 1 : 3);
    steps.push_back({mem_read16(SCROLL_WORD), mem_read16(SCROLL_NEXT_WORD)});
  }
  // 100 + FFFAh is 1005Eh: the low word becomes 94 and the carry makes the next word 1001h.
  // Subtracting the same dword borrows it back, which gives 100 and 1000h again.
  const std::vector<std::pair<uint16_t, uint16_t>> want = {{94, 0x1001}, {100, 0x1000}, {94, 0x1001}};
  EXPECT_EQ(steps, want);
  // The count is the low word alone: three steps, then the process ends.
  passes(3);
  EXPECT_TRUE(active().empty());
}

// An effect list's shake word may carry a zero low word: the count starts at 0
// and the whole dword count goes below it, to FFFFFFFFh, and the shake goes on.
TEST_F(ShakeTest, ZeroCountGoesBelowZeroAsAWholeDword) {
  harness_plant16(SCROLL_WORD, 0x100);
  start(0x40000u);
  EXPECT_EQ(passes(4), (std::vector<uint16_t>{0x104, 0x104, 0x104, 0x100}));
  ASSERT_EQ(active().size(), 1u);
  // The fourth pass begins the second step, so the count has been lowered once, from 0 to
  // FFFFFFFFh. The end is tested after the lowering, and a count that starts at 0 therefore misses
  // it.
  EXPECT_EQ(mem_read32(active()[0] + 0x10), 0xFFFFFFFFu);  // its saved aux_reg_58
}

TEST_F(ShakeTest, ANewShakeCutsTheRunningOne) {
  harness_plant16(SCROLL_WORD, 0x100);
  start(0x40003u);
  passes(1);
  start(0x20002u);
  ASSERT_EQ(active().size(), 1u);
  // The first shake is cut during its upward step and its 4 is not taken back. The new one swings
  // between 106h and 104h and ends at 104h, not at the 100h where all began.
  EXPECT_EQ(passes(7), (std::vector<uint16_t>{0x106, 0x106, 0x106, 0x104, 0x104, 0x104, 0x104}));
  EXPECT_TRUE(active().empty());
}

TEST_F(ShakeTest, FixedShakeSixByEightEndsWhereItBegan) {
  harness_plant16(SCROLL_WORD, 0x100);
  harness_plant16(SCROLL_NEXT_WORD, 0x777);
  // The creator's process registers hold addresses: the process sets both whole.
  mem_write32(engine::AUX_REG_58, 0x00650000u);
  mem_write32(engine::AUX_REG_5C, 0x00660000u);
  set(ESI, engine::PROCESS_LIST_HEAD);
  // Created directly, without the start routine, so no argument is unpacked: the process supplies
  // its own amplitude of 6 and count of 8.
  ASSERT_NE(create(SHAKE_PROCESS_6_8, 0x200B), 0u);
  std::vector<uint16_t> seen = passes(1);
  EXPECT_EQ(mem_read16(SCROLL_NEXT_WORD), 0x777u);  // an amplitude of 6 carries nothing into it
  // Eight steps of three ticks and the ending pass make 25, one of which has already run.
  const std::vector<uint16_t> rest = passes(24);
  seen.insert(seen.end(), rest.begin(), rest.end());
  EXPECT_EQ(seen[0], 0x106u);
  EXPECT_EQ(seen[3], 0x100u);
  // Pass 22 is the first of the eighth step. An even number of steps ends on a subtraction, so the
  // scroll is back at 100h before the process goes.
  EXPECT_EQ(seen[21], 0x100u);
  EXPECT_EQ(seen[24], 0x100u);
  EXPECT_TRUE(active().empty());
}

}  // namespace

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

class Unit23ReactionTest : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    chance = false;
    for (uint32_t a : {0x0041F80Au, 0x0041F859u, 0x0041F8EEu, 0x0041F934u}) harness_unstub(a);
    // The line shows the id of the process that ESI names during the call, so a test can tell on
    // whose behalf the sound was asked for.
    record(0x00418904u, "either_player", PLAIN,
           [] { return std::to_string(g_cpu.regs[EAX]) + " id=" + hex(mem_read16(g_cpu.regs[ESI] + 4)); });
    record(0x00427353u, "random_chance", PLAIN, eax_text, [this] { set_cf(chance); });
    record(0x00419389u, "flip");
    record(0x00415045u, "415045", END);
    record(0x00415152u, "415152", END);
    record(0x00412593u, "fighter_retreat", END);
    // These two recovery routines have their own tests; here they end the run, so a body is
    // followed just up to the jump into them.
    record(0x0041ECDBu, "sleep_1_then_idle", END);
    record(0x0041EC50u, "fighter_reaction_5115e4", END);
  }
  bool chance = false;
};

TEST_F(Unit23ReactionTest, DelayedSoundsByKindAndChance) {
  constexpr uint32_t SOUND_PROCESS = 0x00605000u;
  struct Case {
    uint32_t entry;
    uint32_t p1_kind, p2_kind;
    bool chance;
    Lines want;
  };
  // Kind 6 on either side gives sound 30 without drawing a chance. Otherwise the draw decides:
  // success gives sound 74 under the sound process's own id 201Bh, failure gives sound 30 under id
  // 1. The last entry, 0041FB42h, draws nothing even with the chance switched on.
  const std::vector<Case> cases = {
      {0x0041FB06u, 6, 0, true, {"sleep 16 ->41fb10", "either_player 30 id=1", "end process_exit"}},
      {0x0041FB06u, 0, 6, true, {"sleep 16 ->41fb10", "either_player 30 id=1", "end process_exit"}},
      {0x0041FB06u, 0, 0, true,
       {"sleep 16 ->41fb10", "random_chance 400", "either_player 74 id=201b", "end process_exit"}},
      {0x0041FB06u, 0, 0, false,
       {"sleep 16 ->41fb10", "random_chance 400", "either_player 30 id=1", "end process_exit"}},
      {0x0041FB06u, 7, 8, true,
       {"sleep 16 ->41fb10", "random_chance 400", "either_player 74 id=201b", "end process_exit"}},
      {0x0041FB06u, 8, 7, false,
       {"sleep 16 ->41fb10", "random_chance 400", "either_player 30 id=1", "end process_exit"}},
      {0x0041FB42u, 0, 0, true, {"sleep 16 ->41fb4c", "either_player 30 id=1", "end process_exit"}},
  };
  for (const Case& c : cases) {
    SetUp();
    chance = c.chance;
    harness_plant32(P1_OBJECT + 0x48, c.p1_kind);
    harness_plant32(P2_OBJECT + 0x48, c.p2_kind);
    harness_plant16(SOUND_PROCESS + 4, 0x201B);
    // The sound process finds the fighter's process in this register; the id 1 in the expected
    // lines belongs to it.
    harness_plant32(AUX_REG_58, P1_PROCESS);
    use_process(SOUND_PROCESS, P1_OBJECT);
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(lines, c.want) << std::hex << c.entry << " " << c.p1_kind << " " << c.p2_kind;
  }
}

TEST_F(Unit23ReactionTest, HeldUntilTheHolderLeavesItsHoldLoop) {
  // The victim watches the holder's resume address at +1Ch. It stays held while that is 0041D399h,
  // the address at which the holder sleeps in its hold loop.
  harness_plant32(P2_PROCESS + 0x1C, 0x0041D399u);
  harness_plant32(0x0051167Du, 0x0003FFFBu);  // x -5, y 3
  harness_plant16(0x00524C20u, 0x55);
  record(0x0041983Bu, "align_to", PLAIN, [] { return hex(g_cpu.regs[EAX]); });
  int sleeps_seen = 0;
  on_line = [&](const std::string& l) {
    // The holder moves to another sleeping place of the same move during the victim's third sleep.
    // The victim looks again when it wakes, so there is no fourth sleep line.
    if (l.compare(0, 5, "sleep") == 0 && ++sleeps_seen == 3) mem_write32(P2_PROCESS + 0x1C, 0x0041D308u);
  };
  react(0x0041F97Cu);
  EXPECT_EQ(lines, (Lines{"align_to 601100", "flip", "kind_table_byte", "select 5", "script_step", "chain_move 601000 -5,3",
                          "sleep 2 ->41f9dc", "sleep 2 ->41f9dc", "sleep 2 ->41f9dc", "end fighter_idle"}));
  EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x00511674u});  // the held poses by kind
  // The hold enters 112h at the front of player 1's word history, and the earlier 55h moves one
  // word on.
  EXPECT_EQ(mem_read16(0x00524C20u), 0x112u);
  EXPECT_EQ(mem_read16(0x00524C22u), 0x55u);
  // A holder that stays: 128 passes at most.
  SetUp();
  // The counter already stands at 3 or more here, so the callback above cannot release the victim
  // a second time, and the limit on passes is what ends the hold.
  harness_plant32(P2_PROCESS + 0x1C, 0x0041D399u);
  react(0x0041F97Cu, 200000);
  EXPECT_EQ(only("sleep").size(), 128u);
  EXPECT_EQ(lines.back(), "end fighter_idle");
}

TEST_F(Unit23ReactionTest, ReactionBodiesAndTheirTails) {
  struct Case {
    const char* name;
    uint32_t entry;
    bool kind7, kind8, player;
    Lines want;
  };
  // The shared ending of the bodies that play script 53, which lies at 610000h + 53 * 16 =
  // 610350h.
  const Lines anim35 = {"select 53", "input_controlled", "run 4 s=610350", "stop", "end fighter_idle"};
  // The head is taken by value, so each case extends a copy of its own. The two kind_is lines
  // before the ending are the questions for kinds 7 and 8, both answered no.
  auto then35 = [&](Lines head) {
    head.insert(head.end(), anim35.begin(), anim35.end());
    return head;
  };
  // The order of the kind questions differs between the bodies: select_anim_35_and_run asks for 7
  // first, hold_release_recover for 8 first. That is why one kind_is line or two come before the
  // special endings.
  const std::vector<Case> cases = {
      {"41f80a", 0x0041F80Au, false, false, false, {"end fighter_reaction_5115e4"}},
      {"edge_throw_victim", 0x0041F80Fu, false, false, false, then35({"to_ground", "away 26666", "kind_is", "kind_is"})},
      {"edge_throw_victim second entry", 0x0041F81Bu, false, false, true,
       then35({"away 26666", "kind_is", "kind_is"})},
      {"hit_reaction_11_stagger", 0x0041F822u, false, false, false,
       then35({"sound 18", "hook 11", "hit 1", "edge", "spawn 40f3ef 2003", "away 19999", "kind_is", "kind_is"})},
      {"select_anim_35_and_run kind 7", 0x0041F859u, true, false, false, {"away 19999", "kind_is", "end 415045"}},
      {"select_anim_35_and_run kind 8", 0x0041F859u, false, true, false,
       {"away 19999", "kind_is", "kind_is", "end fighter_retreat"}},
      {"knockdown_reaction_9", 0x0041F8C1u, false, false, false,
       {"sound 20", "hook 9", "hit 0", "kind_jump_50ee9c", "edge", "away 33333", "select 42",
        "fall 8 fffb5000 g=4b00 t=0 ->41f934", "sound_random_2_from_20", "spawn 41fa88 200b", "run 4 s=6102a4",
        "sleep 3 ->41f96d", "end fighter_reaction_5115e4"}},
      {"hold_release_recover", 0x0041F9F5u, false, false, false,
       {"spawn 41fa88 200b", "stop", "restore_kind_palette", "player_set_move_table_a", "face_opponent",
        "kind_table_byte", "select 5", "to_ground", "run 5 s=610050", "run 5 s=610050", "sleep 4 ->41fa63",
        "kind_is", "kind_is", "end fighter_reaction_5115e4"}},
      {"hold_release_recover kind 8", 0x0041F9F5u, false, true, false,
       {"spawn 41fa88 200b", "stop", "restore_kind_palette", "player_set_move_table_a", "face_opponent",
        "kind_table_byte", "select 5", "to_ground", "run 5 s=610050", "run 5 s=610050", "sleep 4 ->41fa63",
        "kind_is", "end sleep_1_then_idle"}},
      {"hold_release_recover kind 7", 0x0041F9F5u, true, false, false,
       {"spawn 41fa88 200b", "stop", "restore_kind_palette", "player_set_move_table_a", "face_opponent",
        "kind_table_byte", "select 5", "to_ground", "run 5 s=610050", "run 5 s=610050", "sleep 4 ->41fa63",
        "kind_is", "kind_is", "end 415152"}},
      // The second entry keeps the script the caller chose (7 here) and
      // clears the fall's per-tick argument itself.
      {"knockdown_fall second entry", 0x0041F8F8u, false, false, false,
       {"away 33333", "select 7", "fall 8 fffb5000 g=4b00 t=0 ->41f934", "sound_random_2_from_20",
        "spawn 41fa88 200b", "run 4 s=610074", "sleep 3 ->41f96d", "end fighter_reaction_5115e4"}},
  };
  for (const Case& c : cases) {
    SetUp();
    kind7 = c.kind7;
    kind8 = c.kind8;
    player = c.player;
    harness_plant16(P1_PROCESS + 0x40, 0x111);
    // A count left over from earlier throws; the bodies that end in fighter_idle must clear it.
    harness_plant8(P1_PROCESS + 0x56, 3);
    // The bodies set script_reg and the per-tick argument whole over stale
    // values with high words; the second entry of knockdown_fall plays the
    // script its caller chose (7 here).
    harness_plant32(SCRIPT_REG, c.entry == 0x0041F8F8u ? 7u : 0x00617FF0u);
    harness_plant32(HIT_ROUTINE_ARG, 0x00550055u);
    react(c.entry);
    EXPECT_EQ(lines, c.want) << c.name;
    if (c.entry == 0x0041F9F5u && !c.kind7 && !c.kind8) {
      EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x005116A1u}) << c.name;  // the release scripts by kind
    }
    if (lines.back() == "end fighter_idle") {
      EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0u) << c.name;
      // The computer's fighter gets action word 200h on the way to idle, while a player's keeps
      // the planted 111h.
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), c.player ? 0x111u : 0x200u) << c.name;
    }
  }
  // A pair whose first script lies just below a 64K boundary: the landing's
  // script is the one 4 bytes on, past the boundary.
  SetUp();
  on_line = [](const std::string& l) {
    // The callback replaces the chosen script at the select line, before the fall and the landing
    // use it. An addition in the low word alone would give 610000h instead of 620000h.
    if (l.compare(0, 6, "select") == 0) mem_write32(SCRIPT_REG, 0x0061FFFCu);
  };
  harness_plant32(SCRIPT_REG, 7);
  react(0x0041F8F8u);
  EXPECT_EQ(only("run"), Lines{"run 4 s=620000"});
}

TEST_F(Unit23ReactionTest, HoldRestartSendsTheOpponentToBeHeld) {
  // The opponent is restarted at 0041F97Ch, the routine that the hold test above runs from the
  // victim's side.
  ASSERT_TRUE(call_routine(0x0041F972u));
  EXPECT_EQ(lines, Lines{"replace_opponent_helpers 41f97c"});
}

}  // namespace
}  // namespace reaction
