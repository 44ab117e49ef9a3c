// Unit 22's shared module: the per-kind hooks, the recovery dispatch with its
// mode byte and crouch path, the end pose, the short tails, the screen-edge
// test and the lookups by kind.
#include "tests/translated/entry_set.h"
#include "tests/translated/move_reaction_fixture.h"

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

// The dispatch weighs this byte against the low byte of the process id. In the cases below, 1 and
// 2 let a process recover whose id ends in the same number, while 0 and 3 both let id 1 recover.
constexpr uint32_t MODE_BYTE = 0x00544472u;
// Made-up routine addresses for the two recovery tables: the line recorded at the end of a run
// tells which table and which entry the dispatch took.
constexpr uint32_t RECOVERY_A = 0x00390600u, RECOVERY_B = 0x00390610u;

TEST(RecoveryEntriesTest, EveryAddressOfTheSharedModuleIsOneCase) {
  // The insert fails on a label that occurs twice, and the second loop asks for each listed entry.
  // The check runs one way: a label that the list does not name passes, as long as it occurs once.
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/engine/unit_22_41df9d.cpp"));
  std::set<uint32_t> cases;
  for (uint32_t a : labels) EXPECT_TRUE(cases.insert(a).second) << "case twice: " << std::hex << a;
  const std::vector<uint32_t> want = listed_entries("22", {"6.133"});
  EXPECT_EQ(want.size(), 19u);
  for (uint32_t a : want) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
}

class RecoveryTest : public MoveReactionTest {
 protected:
  // Tests call this again between their cases, so it must put back the switches that the recorded
  // routines read, not just the planted memory. A switch added to the class needs its reset here,
  // or one case's setting leaks into the next.
  void SetUp() override {
    MoveReactionTest::SetUp();
    kind2 = opponent_airborne = false;
    process_2005 = 0;
    for (uint32_t a : {0x0041EC50u, 0x0041EC5Cu, 0x0041EFB0u, 0x0041EE81u, 0x0041E3C4u, 0x0041F39Du, 0x0041E8FCu})
      harness_unstub(a);
    // Each table holds one dword per kind, read at base + 4 * kind. Kind 1 with the first table
    // reads 005115E8h and so reaches RECOVERY_A + 4; the second table gets its kind 0 entry alone.
    harness_plant32(0x005115E4u, RECOVERY_A);
    harness_plant32(0x005115E4u + 4, RECOVERY_A + 4);
    harness_plant32(0x00511608u, RECOVERY_B);
    // END marks a place where control leaves the code under test: the line gets the prefix "end"
    // and the run stops. A PLAIN routine records its line and returns to its caller.
    record(RECOVERY_A, "recovery_a", END);
    record(RECOVERY_A + 4, "recovery_a_kind1", END);
    record(RECOVERY_B, "recovery_b", END);
    record(0x0040FCB2u, "40fcb2", END);
    record(0x00409886u, "409886", END);
    record(0x0040989Fu, "40989f", END);
    // The kind asked about comes in EAX and the answer goes back in the carry flag. The switches
    // decide it, not the object's kind at +48h, so a test can plant a table index without changing
    // these answers.
    record(0x0040BB15u, "kind_is", PLAIN, eax_text, [this] {
      const uint32_t k = g_cpu.regs[EAX];
      set_cf((k == 2 && kind2) || (k == 7 && kind7) || (k == 8 && kind8));
    });
    record(0x0040FBBFu, "find_2005", PLAIN, {}, [this] { g_cpu.regs[EAX] = process_2005; });
    record(0x0041980Fu, "set_priority", PLAIN, eax_text);
    record(0x004193D6u, "set_palette_marked", PLAIN, [] { return hex(g_cpu.regs[EAX]); });
    record(0x0040BAA8u, "opponent_airborne", PLAIN, {}, [this] { set_cf(opponent_airborne); });
    harness_plant8(MODE_BYTE, 0);
    // A positive value to start from, so that the end pose has a reason to set priority 0; the
    // sign test below plants its own values.
    harness_plant32(P1_OBJECT + 0x18, 5);  // priority
  }

  // Lines without the resume addresses that sleeps and falls report.
  Lines plain_lines() const {
    Lines out;
    // A line without the arrow stays whole, because find then gives npos and substr takes
    // everything. A sleep line such as "sleep 8 ->..." is cut to "sleep 8".
    for (const std::string& l : lines) out.push_back(l.substr(0, l.find(" ->")));
    return out;
  }

  bool kind2 = false, opponent_airborne = false;
  // 0 means that no such process exists, and the end pose then skips the restart.
  uint32_t process_2005 = 0;
};

TEST_F(RecoveryTest, ModeByteAndFlagsDecideBetweenRecoveryAndEndPose) {
  struct Case {
    uint8_t mode;
    uint16_t id, flags;
    bool recovers;
  };
  // Mode 2 passes id 0102h, so the low byte alone is compared. Flag 08h or 40h is enough to send
  // the fighter to the end pose, even in a mode that would let it recover.
  const std::vector<Case> cases = {
      {0, 1, 0, true},       {3, 1, 0, true},     {1, 1, 0, true},      {2, 1, 0, false},  {1, 2, 0, false},
      {2, 0x0102, 0, true},  {0, 1, 0x08, false}, {0, 1, 0x40, false},  {3, 1, 0x48, false}, {0, 1, 0x37, true},
      {0, 1, 0xFFB7, true},  // every flag but 48h
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant8(MODE_BYTE, c.mode);
    harness_plant16(P1_PROCESS + 0x04, c.id);
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    harness_plant16(P1_PROCESS + 0x40, 0x111);
    react(0x0041EC50u);
    EXPECT_EQ(lines.back(), c.recovers ? "end recovery_a" : "end process_sleep_forever")
        << int(c.mode) << " " << c.id << " " << c.flags;
    // Recovery stores 30Ah as the action word, while the end pose leaves the planted 111h as it
    // was.
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), c.recovers ? 0x30Au : 0x111u);
  }
}

TEST_F(RecoveryTest, EachEntryTakesItsTableAndTheKindsRoutine) {
  react(0x0041EC5Cu);
  EXPECT_EQ(lines, (Lines{"input_controlled", "end recovery_b"}));
  SetUp();
  // Kind 1 moves the lookup one dword on. The run also differs in its control: the direction bits
  // are read for a player, but not for the computer's fighter in the first half.
  harness_plant32(P1_OBJECT + 0x48, 1);
  player = true;
  direction_bits = 0x0B;  // everything but down
  react(0x0041EC50u);
  EXPECT_EQ(lines, (Lines{"input_controlled", "read_direction_bits", "end recovery_a_kind1"}));
}

TEST_F(RecoveryTest, DownHeldShowsTheLastImageOfScript7AndCrouches) {
  player = true;
  direction_bits = 0x04;
  harness_plant16(P1_PROCESS + 0x54, 0x82A5);  // 80h is not 40h; 8000h stays like the others
  harness_plant16(P1_PROCESS + 0x40, 0x111);
  react(0x0041EC50u);
  EXPECT_EQ(lines, (Lines{"input_controlled", "read_direction_bits", "select 7", "seek_last", "script_step",
                          "end 40a130"}));
  // 82A5h loses bit 04h and nothing else, which gives 82A1h. The action word keeps 111h because
  // the crouch path does not store recovery's 30Ah.
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x82A1u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x111u);
  // Entered at the resume routine with flag 40h: the flag-40h continuation.
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1044);  // 1000h: a flag of the high byte that stays
  react(0x0041ECC5u);
  EXPECT_EQ(lines, Lines{"end 40fcb2"});
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x1040u);
}

TEST_F(RecoveryTest, EndPoseScriptByKindAndTable) {
  struct Case {
    uint32_t entry;
    bool kind8;
    std::string script;
  };
  // Kind 8 gets script 17 even with the second table, which otherwise gives 69; the remaining
  // cases give 68.
  const std::vector<Case> cases = {
      {0x0041EC5Cu, false, "select 69"},
      {0x0041EC50u, false, "select 68"},
      {0x0041EC5Cu, true, "select 17"},
      {0x0041E765u, false, "select 68"},  // aux_reg_5c as the caller left it
  };
  for (const Case& c : cases) {
    SetUp();
    kind8 = c.kind8;
    // Flag 08h forces the dispatch entries into the end pose, which then adds 200h: 1008h becomes
    // 1208h.
    harness_plant16(P1_PROCESS + 0x54, 0x1008);
    // One byte past the second table's address. The direct entry 0041E765h uses the register as it
    // finds it and picks 68, so being near the table is not enough; the two dispatch entries
    // replace this value with their own table.
    harness_plant32(AUX_REG_5C, 0x00511608u + 1);
    react(c.entry);
    const Lines want = {"kind_is 2",        "set_priority 0", "kind_is 8", c.script, "script_step",
                        "object_chain_delete_linked", "end process_sleep_forever"};
    EXPECT_EQ(lines, want) << std::hex << c.entry;
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x1208u);
  }
}

TEST_F(RecoveryTest, EndPoseKeepsANegativePriorityAndRestartsTheKind2Process) {
  // This is -2: the sign bit is set, so no set_priority line may appear. The restart takes the
  // process found in EAX and its new routine's address in EDX.
  harness_plant32(P1_OBJECT + 0x18, 0xFFFFFFFEu);
  kind2 = true;
  process_2005 = 0x00605000u;
  react(0x0041E765u);
  EXPECT_EQ(lines, (Lines{"kind_is 2", "find_2005", "kind_is 8", "select 68", "script_step",
                          "object_chain_delete_linked", "end process_sleep_forever"}));
  const Call* restart = last_call(PROCESS_RESTART);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->regs[EAX], 0x00605000u);
  EXPECT_EQ(restart->regs[EDX], 0x004279C3u);
  // No such process: no restart.
  SetUp();
  kind2 = true;
  react(0x0041E765u);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  EXPECT_EQ(only("set_priority"), Lines{"set_priority 0"});
  // Only the sign bit decides: 80000000h keeps its priorities, 7FFFFFFFh does not.
  for (const uint32_t priority : {0x80000000u, 0x7FFFFFFFu}) {
    SetUp();
    harness_plant32(P1_OBJECT + 0x18, priority);
    react(0x0041E765u);
    // Both sides are truth values: 80000000h must give no line, and 7FFFFFFFh must give one.
    EXPECT_EQ(only("set_priority").empty(), priority == 0x80000000u) << std::hex << priority;
  }
}

TEST_F(RecoveryTest, ShortTailsForComputerAndPlayer) {
  struct Case {
    uint32_t entry;
    bool player;
    Lines want;
  };
  // The two entries 0041ED29h and 0041ED35h open with the same three calls; with_flash copies them
  // and appends what follows.
  const Lines flash = {"sound 13", "face_opponent", "set_palette_marked 50fbd4"};
  auto with_flash = [&](std::initializer_list<const char*> rest) {
    Lines l = flash;
    for (const char* s : rest) l.push_back(s);
    return l;
  };
  const std::vector<Case> cases = {
      {0x0041EB11u, false, {"sleep 8", "end fighter_idle"}},
      {0x0041ECDBu, false, {"sleep 1", "end fighter_idle"}},
      {0x0041ECEAu, false, {"select 32", "input_controlled", "end 409886"}},
      {0x0041ECF6u, true, {"select 49", "input_controlled", "run 4 s=610310", "end fighter_idle"}},
      {0x0041ED29u, false, with_flash({"select 32", "input_controlled", "end 40989f"})},
      {0x0041ED35u, true,
       with_flash({"select 49", "input_controlled", "run 4 s=610310", "restore_kind_palette", "select 0",
                   "script_step", "end fighter_idle"})},
  };
  for (const Case& c : cases) {
    SetUp();
    player = c.player;
    react(c.entry);
    EXPECT_EQ(plain_lines(), c.want) << std::hex << c.entry;
  }
}

TEST_F(RecoveryTest, NearScreenEdgeWithinFifteenPixelsOfEitherTestPoint) {
  // The left test point is the limit plus 46, here 96, and the right one is its limit plus 281.
  // Fifteen pixels count on both sides, ends included: 81 to 111 and 1266 to 1296.
  harness_plant32(0x00524C9Cu, 50);
  harness_plant32(0x00524CA0u, 1000);  // the right test point at 1281
  struct Case {
    int32_t x;
    bool near;
  };
  const std::vector<Case> cases = {{80, false}, {81, true},     {111, true},   {112, false},
                                   {1265, false}, {1266, true}, {1296, true}, {1297, false}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(0x00524C9Cu, 50);
    harness_plant32(0x00524CA0u, 1000);
    anchors[P1_OBJECT] = {c.x, 150};
    react(0x0041EFB0u);
    // Nearness adds two steps, the question whether the opponent is airborne and its restart at
    // 0041F80Fh. The fighter itself goes on to the same animation in both cases.
    const Lines want = c.near ? Lines{"anchor_xy", "opponent_airborne", "replace_opponent_helpers 41f80f",
                                      "end select_anim_35_and_run"}
                              : Lines{"anchor_xy", "end select_anim_35_and_run"};
    EXPECT_EQ(lines, want) << c.x;
  }
  // Limits far left of 0, where a limit plus its offset is below 0: the left
  // test point at -54 (limit -100), the right one at -19 (limit -300).
  struct Far {
    uint32_t left, right;
    int32_t x;
  };
  // In the second entry the left limit of -1000 puts the left test point at -954, far from x -19,
  // so the right point alone can make it near.
  for (const Far& f : {Far{0xFFFFFF9Cu, 1000, -54}, Far{0xFFFFFC18u, 0xFFFFFED4u, -19}}) {
    SetUp();
    harness_plant32(0x00524C9Cu, f.left);
    harness_plant32(0x00524CA0u, f.right);
    anchors[P1_OBJECT] = {f.x, 150};
    react(0x0041EFB0u);
    EXPECT_EQ(lines, (Lines{"anchor_xy", "opponent_airborne", "replace_opponent_helpers 41f80f",
                            "end select_anim_35_and_run"}))
        << f.x;
  }
  // Near, but the opponent is in the air: no throw.
  SetUp();
  harness_plant32(0x00524C9Cu, 50);
  // Exactly on the left test point (50 + 46), so the airborne opponent is what prevents the
  // restart.
  anchors[P1_OBJECT] = {96, 150};
  opponent_airborne = true;
  react(0x0041EFB0u);
  EXPECT_EQ(lines, (Lines{"anchor_xy", "opponent_airborne", "end select_anim_35_and_run"}));
}

TEST_F(RecoveryTest, KindHooksSeeTheArgumentAndTheCallersReturn) {
  // Each target also shows ESP against the caller's ESP before it pushed its
  // return address: the hook popped that address, so the difference is 0.
  uint32_t esp_before = 0;
  const auto regs = [&esp_before] {
    return hex(g_cpu.regs[EAX]) + " " + hex(g_cpu.regs[EDX]) + " " + hex(g_cpu.regs[EBX]) + " esp" +
           std::to_string(static_cast<int32_t>(g_cpu.regs[ESP] - esp_before));
  };
  record(0x00414DDCu, "414ddc", END, regs);
  record(0x0041236Bu, "41236b", END, regs);
  struct Case {
    uint32_t hook;
    std::string want;
  };
  // Each hook has a table of its own, indexed by the argument. With 5 in EAX the first hook leaves
  // 390700h in EAX, the index in EDX and the popped return address in EBX.
  harness_plant32(0x0050D63Cu + 4 * 5, 0x00390700u);
  harness_plant32(0x0050BD6Au + 4 * 5, 0x00390710u);
  for (const Case& c : std::vector<Case>{{0x0041EE93u, "end 414ddc 390700 5 390e10 esp0"},
                                         {0x0041EEA6u, "end 41236b 390710 5 390e10 esp0"}}) {
    harness_plant32(0x0051162Cu + 4 * 2, c.hook);
    harness_plant32(P1_OBJECT + 0x48, 2);
    lines.clear();
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EAX, 5);
    harness_plant32(ENGINE_TEMP_48, 0x0051ABCDu);  // what earlier code left there
    // Taken before the return address is pushed, because the recorded lines measure ESP against
    // this value.
    esp_before = harness_reg(ESP);
    guest_push32(0x00390E10u);
    ASSERT_TRUE(run(0x0041EE81u));
    EXPECT_EQ(lines, Lines{c.want});
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 5u);
  }
  // The empty hook returns to the caller.
  harness_plant32(0x0051162Cu + 4 * 2, 0x0041EE92u);
  // Kind 2 is still planted from the loop, so the same slot now leads to the empty hook. The
  // argument is stored in the temporary before the hook runs, which is why 7 arrives there too.
  harness_set_reg(EAX, 7);
  const uint32_t esp_at_call = harness_reg(ESP);
  ASSERT_TRUE(call_routine(0x0041EE81u));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 7u);
  EXPECT_EQ(harness_reg(ESP), esp_at_call);  // the return address popped, nothing more
}

TEST_F(RecoveryTest, LookupsByKind) {
  // The two fighters get different kinds to show whose kind counts: both sounds go by the
  // opponent's kind 3, the palette by the fighter's own kind 4. A sound looked up by the wrong
  // fighter would give 7 or 9.
  harness_plant32(P2_OBJECT + 0x48, 3);
  harness_plant8(0x005115B4u + 3, 0x21);
  harness_plant8(0x0051166Du + 3, 0x42);
  harness_plant8(0x005115B4u + 4, 0x07);  // the next kinds' bytes are no part of it
  harness_plant8(0x0051166Du + 4, 0x09);
  harness_plant32(P1_OBJECT + 0x48, 4);
  harness_plant32(0x00511558u + 4 * 4, 0x00390800u);
  for (uint32_t entry : {0x0041E8FCu, 0x0041F39Du, 0x0041E3C4u}) ASSERT_TRUE(call_routine(entry));
  EXPECT_EQ(lines, (Lines{"sound 33", "sound 66", "set_palette_marked 390800"}));
  // The sound byte is zero-extended: 90h is sound 144.
  lines.clear();
  harness_plant8(0x0051166Du + 3, 0x90);
  ASSERT_TRUE(call_routine(0x0041F39Du));
  EXPECT_EQ(lines, Lines{"sound 144"});
}

}  // namespace
}  // namespace reaction
