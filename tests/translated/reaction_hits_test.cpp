// Standing hit and guard reactions of unit 22: counted hits and their
// break-away, the script-55 variants, the debris burst, the guard's choice
// between standing and crouching, its break-away and the kind-7 exits.
#include "tests/translated/reaction_fixture.h"

#include <algorithm>

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t SCRIPT_51_COUNTED = 0x0041EEB9u, SCRIPT_52_COUNTED = 0x0041EF07u,
                   BY_ACTION_12 = 0x0041F48Eu, DEBRIS_BURST = 0x0041ED9Au;
// The guard entries differ in what comes before the shared choice of pose: GUARD plays a random
// sound, GUARD_KIND_SOUND one chosen by the opponent's kind, and GUARD_PUSH pushes the fighter
// away right after guard_hit.
constexpr uint32_t GUARD_SHAKE = 0x0041E890u, GUARD_KIND_SOUND = 0x0041E8E0u, GUARD_PUSH = 0x0041E90Eu,
                   GUARD = 0x0041E91Fu, GUARD_CROUCH = 0x0041E9D1u, GUARD_CROUCHING = 0x0041EA2Fu,
                   BLOCK_RETURN_POSE = 0x0041EA98u;

// Adds the means to play a streak of hits. The counter at +56h survives from one react to the
// next, so repeated runs act as consecutive hits on the same fighter until SetUp zeroes it.
class StandingHitTest : public ReactionTest {
 protected:
  void SetUp() override {
    ReactionTest::SetUp();
    // An earlier fall's per-tick routine is still in 00524B4Ch: each hit sets its own 0 or 1.
    harness_plant32(HIT_ROUTINE_ARG, 0x0041F1E3u);
  }
  // Compares whole lines, arguments included, where only() matches the first word.
  bool contains(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Hits the fighter `n` times by `entry`; for each hit, whether it broke away.
  std::vector<bool> hits(uint32_t entry, int n, const std::string& breaking = "end check_near_screen_edge") {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
      // After the loop, lines therefore holds the calls of the last hit alone, and checks made
      // after hits() speak of that hit.
      lines.clear();
      react(entry);
      out.push_back(contains(breaking));
    }
    return out;
  }
};

TEST_F(StandingHitTest, CountedHitPlaysItsScriptAndReturnsToIdle) {
  react(SCRIPT_51_COUNTED);
  // The default is a computer fighter with threshold 3. This hit makes the counter 1, which is
  // below it, so the script runs to its end and the fighter goes idle.
  const Lines want = {"hook 10", "hit 1", "edge", "select 51", "sound_random_2_from_10", "stop", "sound_voice_34",
                      "input_controlled", "level_table_word", "run 3 s=610330", "stop", "end fighter_idle"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 1u);
  // react appends, so the first hit's lines have to go before the second is compared.
  lines.clear();
  react(SCRIPT_52_COUNTED);
  const Lines want52 = {"hook 10", "hit 1", "edge", "spawn 40f632 2003", "spawn 40f632 2003", "select 52",
                        "sound_random_4_from_0", "stop", "sound_voice_34", "input_controlled", "level_table_word",
                        "run 3 s=610340", "stop", "end fighter_idle"};
  EXPECT_EQ(lines, want52);
  // Both entries count in the same byte: one hit by each gives 2, still under the threshold of 3.
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 2u);
}

TEST_F(StandingHitTest, PlayerBreaksAwayOnTheThirdToFifthOnlyWhileHoldingAwayAndAlwaysOnTheSixth) {
  player = true;
  // If the counter were read as a word, the first hit would give 5A01h and break away at once,
  // instead of on the sixth.
  harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the byte after the hit counter
  // Without holding away, counts 1 to 5 stay and 6 breaks. Holding away, as in the second half,
  // lowers the limit to 3.
  EXPECT_EQ(hits(SCRIPT_52_COUNTED, 6), (std::vector<bool>{false, false, false, false, false, true}));
  SetUp();
  player = true;
  away_held = true;
  harness_plant8(P1_PROCESS + 0x57, 0x5A);
  EXPECT_EQ(hits(SCRIPT_51_COUNTED, 6), (std::vector<bool>{false, false, true, true, true, true}));
  // A player's limits are fixed, so the level table is not consulted.
  EXPECT_TRUE(only("level_table_word").empty());
}

TEST_F(StandingHitTest, CounterIsOneByteThatWraps) {
  player = true;
  // FFh plus 1 leaves 00h in the byte, which counts as no hits, so even a player's fighter goes
  // back to idle. A word increment would carry and turn the neighbouring 5Ah into 5Bh.
  harness_plant8(P1_PROCESS + 0x56, 0xFF);
  harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the next byte is not the counter's
  react(SCRIPT_52_COUNTED);
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0u);
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x57), 0x5Au);
  EXPECT_EQ(lines.back(), "end fighter_idle");
  EXPECT_EQ(only("hit"), Lines{"hit 1"});
  // The counter compares as an unsigned byte: 80h is far above the thresholds, for either side.
  for (bool by_player : {true, false}) {
    SetUp();
    player = by_player;
    level_threshold = 3;
    // 7Fh plus 1 is 80h. Taken as signed that is -128, below any limit; taken as unsigned it is
    // 128, above both the player's 6 and the computer's 3.
    harness_plant8(P1_PROCESS + 0x56, 0x7F);
    react(SCRIPT_52_COUNTED);
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0x80u);
    EXPECT_EQ(lines.back(), "end check_near_screen_edge") << by_player;
  }
}

TEST_F(StandingHitTest, ComputerBreaksAwayAtItsLevelsThreshold) {
  struct Case {
    uint32_t threshold;
    std::vector<bool> breaks;
  };
  // The fighter breaks away when the counter reaches the threshold. 0 and 1 both break on the
  // first hit, 3 on the third, and 0105h on the fifth because its high byte is dropped.
  const std::vector<Case> cases = {
      {0, {true, true}}, {1, {true, true}}, {3, {false, false, true, true}}, {0x0105, {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the byte after the hit counter
    level_threshold = c.threshold;  // only its low byte counts
    away_held = true;               // not asked for a computer fighter
    std::vector<uint32_t> tables;   // the level table each streak reads
    // The common recorder does not keep EAX, so this one takes its place and must write the line
    // itself. It captures tables, which ends with this pass of the loop; the next SetUp puts the
    // common recorder back before another run.
    harness_stub(0x00409C26u, [&] {
      tables.push_back(g_cpu.regs[EAX]);
      lines.push_back("level_table_word");
      g_cpu.regs[EAX] = level_threshold;
    });
    EXPECT_EQ(hits(SCRIPT_52_COUNTED, static_cast<int>(c.breaks.size())), c.breaks) << c.threshold;
    ASSERT_FALSE(tables.empty());
    // Pins down which table is read on every call, not how many calls there are; the assertion
    // above only rules out none.
    EXPECT_EQ(tables, std::vector<uint32_t>(tables.size(), 0x00511650u));  // the break-away levels
    EXPECT_TRUE(only("holding_away").empty());
  }
  // A threshold byte above 7Fh counts whole: a counter of 11h is below 85h.
  SetUp();
  // As a signed byte 85h would be -123, and a counter of 11h would already lie above it and break
  // away.
  level_threshold = 0x85;
  harness_plant8(P1_PROCESS + 0x56, 0x10);
  EXPECT_EQ(hits(SCRIPT_52_COUNTED, 1), std::vector<bool>{false});
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0x11u);
}

TEST_F(StandingHitTest, GuardingFighterGoesToTheScript55Variant) {
  // Either action word turns the counted hit into the script-55 variant. Both words are planted
  // after SetUp, which clears the field.
  for (uint16_t action : {0x201, 0x302}) {
    SetUp();
    harness_plant16(P1_PROCESS + 0x40, action);
    harness_plant8(P1_PROCESS + 0x56, 0xFF);  // the byte counter wraps to 0: no walk away
    harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the next byte is not the counter's
    react(SCRIPT_51_COUNTED);
    // The variant makes a hook call of its own, hence "hook 0" after the entry's "hook 10", but
    // the hit itself is recorded only once.
    const Lines want = {"hook 10", "hook 0", "hit 1", "edge", "stop", "sound_voice_34", "select 55",
                        "sound_random_2_from_10", "run 2 s=610370", "stop", "input_controlled", "end 409674"};
    EXPECT_EQ(lines, want) << action;
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0u) << action;
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x57), 0x5Au) << action;
  }
}

TEST_F(StandingHitTest, Script55VariantUsesFixedThresholdsAndOnlyWalksAway) {
  harness_plant16(P1_PROCESS + 0x40, 0x201);
  // The line looked for is the push, not an exit. A computer fighter gets it from the sixth hit on
  // although level_threshold is still 3, which shows that this variant does not use the level
  // table.
  EXPECT_EQ(hits(SCRIPT_51_COUNTED, 7, "away 19999"),
            (std::vector<bool>{false, false, false, false, false, true, true}));
  SetUp();
  harness_plant16(P1_PROCESS + 0x40, 0x302);
  away_held = true;
  player = true;
  direction_bits = 0;
  // The player's limits match those of the counted hit: holding away, the third hit is enough.
  EXPECT_EQ(hits(SCRIPT_51_COUNTED, 4, "away 19999"), (std::vector<bool>{false, false, true, true}));
  // A player returns through block_return_pose; no break-away leaves for the screen edge.
  EXPECT_EQ(lines.back(), "end 40a16c");
  EXPECT_TRUE(only("end check_near_screen_edge").empty());
  EXPECT_TRUE(only("level_table_word").empty());
}

TEST_F(StandingHitTest, HitByActionPlaysScript55For113And302ElseHitsAgain) {
  // A player-driven fighter leaves for the crouching loop, a computer-driven one for 00409674h.
  struct Case {
    uint16_t action;
    bool player;
    const char* end;
  };
  for (const Case& c : {Case{0x113, false, "end 409674"}, Case{0x302, false, "end 409674"},
                        Case{0x113, true, "end 40a130"}}) {
    SetUp();
    harness_plant16(P1_PROCESS + 0x40, c.action);
    player = c.player;
    react(BY_ACTION_12);
    // compare_eax_edx tests the action word against two values in one call. 113h and 302h match
    // and go on to script 55, with a single hit.
    const Lines want = {"hook 12", "hit 1", "edge", "sound_random_4_from_0", "compare_eax_edx", "away 19999",
                        "select 55", "run 3 s=610370", "stop", "input_controlled", c.end};
    EXPECT_EQ(lines, want) << c.action << " " << c.player;
  }
  SetUp();
  // 201h matches neither value, so after the first hit the code runs on into a second complete
  // one. From "hook 11" on, the lines are those of hit_reaction_11_script_51 in the table further
  // down.
  harness_plant16(P1_PROCESS + 0x40, 0x201);
  player = true;
  react(BY_ACTION_12);
  const Lines want = {"hook 12", "hit 1", "edge", "sound_random_4_from_0", "compare_eax_edx", "hook 11", "hit 1",
                      "edge", "sound_random_4_from_0", "away 19999", "select 51", "run 4 s=610330", "stop",
                      "end fighter_idle"};
  EXPECT_EQ(lines, want);
}

TEST_F(StandingHitTest, DebrisBurstSetsTheEngineRegistersAndTheFirstGroundLine) {
  harness_plant32(FLOOR_LINE, 170);
  random_value = 5;
  created = 0x00605000u;
  // A mark that no computed ground line here equals, so the later check proves that the word was
  // written.
  harness_plant16(created + 0x42, 0xEEEE);
  std::vector<std::string> at_spawn;
  uint32_t esp_at_sound = 0;
  uint32_t esp_at_select = 0;
  // The engine registers have to be read while the spawn call is being made, since the reaction
  // may reuse them afterwards. ESP is noted in two calls of the same sort, one before the burst
  // and one after it.
  on_line = [&](const std::string& l) {
    if (l == "sound_random_4_from_0") esp_at_sound = g_cpu.regs[ESP];
    if (l == "select 51") esp_at_select = g_cpu.regs[ESP];
    if (l.compare(0, 5, "spawn") == 0)
      at_spawn.push_back(l + " " + hex(mem_read32(SCRIPT_REG)) + " " + hex(mem_read32(AUX_REG_58)) + " " +
                         hex(mem_read32(AUX_REG_5C)));
  };
  std::vector<uint32_t> bounds;  // random_range's N, in turn
  // Replaces the common recorder, which does not keep the range. It has to add its line itself,
  // and on_line is not called for it.
  harness_stub(0x00427336u, [&] {
    bounds.push_back(g_cpu.regs[EAX]);
    lines.push_back("random_range");
    g_cpu.regs[EAX] = random_value;
  });
  react(DEBRIS_BURST);
  // Stops the test here if the run recorded too little, as the next lines index the list directly.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "hit 1");
  EXPECT_EQ(lines[1], "edge");  // the edge-throw check after the hit
  EXPECT_EQ(only("sound_random_4_from_0").size(), 1u);
  EXPECT_EQ(only("select"), Lines{"select 51"});
  EXPECT_EQ(bounds, (std::vector<uint32_t>{0x19999u, 8u}));  // the speed spread, then the ground line's
  // In order: the script register, aux_reg_58 and aux_reg_5c. 2666Bh is 26666h with the random 5
  // added, and all six spawns see the same three values.
  const std::string regs = " 2666b 4b00 3";
  EXPECT_EQ(at_spawn, (Lines{"spawn 40f7d9 2003" + regs, "spawn 40f77a 2003" + regs, "spawn 40f77a 2003" + regs,
                             "spawn 40f77a 2003" + regs, "spawn 40f77a 2003" + regs, "spawn 40f73e 2003" + regs}));
  EXPECT_EQ(mem_read16(created + 0x42), 170u - 1u + 5u);
  // The burst returns with the stack as it found it: the calls before and
  // after it are made from the same depth.
  EXPECT_NE(esp_at_sound, 0u);
  // Equal depths show that the burst took off whatever it pushed. The check for 0 above keeps two
  // missed calls from passing as equal.
  EXPECT_EQ(esp_at_select, esp_at_sound);
  EXPECT_EQ(lines.back(), "end fighter_idle");
  EXPECT_EQ(only("run_then_clear_action"), (Lines{"run_then_clear_action 3 500"}));
}

TEST_F(StandingHitTest, DebrisBurstWithAFullPoolWritesNoGroundLine) {
  // With no process created, a ground line written without a check would go to guest address 42h,
  // which lies inside the 100h bytes compared before and after.
  created = 0;
  std::vector<uint8_t> before(0x100);
  for (uint32_t i = 0; i < 0x100; ++i) before[i] = mem_read8(i);
  react(DEBRIS_BURST);
  for (uint32_t i = 0; i < 0x100; ++i) EXPECT_EQ(mem_read8(i), before[i]) << i;
  // A failed spawn does not cut the burst short: six are still attempted and both random numbers
  // drawn.
  EXPECT_EQ(only("spawn").size(), 6u);
  EXPECT_EQ(only("random_range").size(), 2u);
  EXPECT_EQ(lines.back(), "end fighter_idle");
}

// ---- Guards -----------------------------------------------------------------

bool crouched(const std::vector<std::string>& lines) {
  // The crouching guard runs its script under action word 201h, while the standing one uses plain
  // run, so this one line tells them apart.
  return std::find(lines.begin(), lines.end(), "run_with_action 2 201") != lines.end();
}

TEST_F(StandingHitTest, PlayerGuardCrouchesByTheDownBitOfItsInputWord) {
  player = true;
  hold(0x04);
  harness_plant32(P1_PROCESS + 0x28, INPUT_DATA + 0x12);  // the next field holds another word, not down
  react(GUARD);
  EXPECT_TRUE(crouched(lines));
  // input_controlled is asked twice: first to decide where the choice of pose comes from, and at
  // the end to pick the exit. kind_is is asked again on entering the crouch.
  const Lines want = {"guard_hit", "kind_is", "sound_random_2_from_14", "input_controlled", "kind_is",
                      "player_set_move_table_a", "face_opponent", "select 44", "away 20000", "run_with_action 2 201",
                      "stop", "input_controlled", "process_reset_pose", "face_opponent", "read_direction_bits",
                      "end 40a16c"};
  EXPECT_EQ(lines, want);
  SetUp();
  player = true;
  hold(0x08);  // another direction
  // For the computer this word alone would mean crouching. Here it must be ignored, because a
  // player's guard goes by the input word.
  harness_plant16(P1_PROCESS + 0x40, 0x201);
  react(GUARD);
  EXPECT_FALSE(crouched(lines));
  const Lines standing = {"guard_hit", "kind_is", "sound_random_2_from_14", "input_controlled", "select 45",
                          "run 2 s=6102d0", "stop", "sleep 4 ->41e9c0", "input_controlled", "end 40a871"};
  EXPECT_EQ(lines, standing);
}

TEST_F(StandingHitTest, ComputerGuardCrouchesByActionWord201) {
  hold(0x04);  // the input word is not read for the computer
  harness_plant16(P1_PROCESS + 0x40, 0x201);
  react(GUARD_KIND_SOUND);
  EXPECT_TRUE(crouched(lines));
  EXPECT_EQ(lines.back(), "end 409674");
  // The third call is where GUARD plays sound_random_2_from_14; the order before it is the same.
  EXPECT_EQ(lines[2], "sound_effect_opponent_kind_b");
  // Nor does a held down make the computer crouch: only the action word counts.
  SetUp();
  hold(0x04);
  // A word one away from 201h, so the comparison has to be exact.
  harness_plant16(P1_PROCESS + 0x40, 0x202);
  react(GUARD_KIND_SOUND);
  EXPECT_FALSE(crouched(lines));
  SetUp();
  harness_plant16(P1_PROCESS + 0x40, 0x202);
  react(GUARD_PUSH);
  EXPECT_FALSE(crouched(lines));
  EXPECT_EQ(lines[1], "away 26666");
  EXPECT_EQ(lines.back(), "end 4092c3");
}

TEST_F(StandingHitTest, StandingGuardBreaksAway) {
  struct Case {
    bool player, away;
    uint32_t level;
    uint8_t before;
    bool breaks, asks_direction;
  };
  // The count is before plus 1. Up to 2 nothing happens; from 3 to 5 a player, or a computer at
  // level 3 or below, breaks away only if holding away; a computer at level 4 does so without
  // being asked; 6 breaks for either side. So {false, false, 4, 2} reaches 3 and breaks, while
  // level 3 asks first and stays.
  const std::vector<Case> cases = {
      {true, false, 9, 1, false, false},  {true, false, 9, 2, false, true}, {true, true, 0, 2, true, true},
      {true, false, 0, 5, true, false},   {false, false, 4, 2, true, false}, {false, false, 3, 2, false, true},
      {false, true, 3, 2, true, true},    {false, false, 0, 5, true, false}, {false, false, 4, 1, false, false},
      // The fifth absorbed hit still asks for the direction.
      {true, false, 9, 4, false, true},   {false, false, 0, 4, false, true},
      // The byte counter wraps: the 256th hit counts as none.
      {false, false, 4, 0xFF, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    player = c.player;
    away_held = c.away;
    // The guards take the level number itself from here, unlike the counted hits, which get a
    // threshold from level_table_word.
    harness_plant32(LEVEL_INDEX, c.level);
    harness_plant8(P1_PROCESS + 0x56, c.before);
    harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the next byte is not the counter's
    react(GUARD);
    EXPECT_EQ(lines.back() == "end check_near_screen_edge", c.breaks)
        << c.player << c.away << " " << c.level << " " << int(c.before);
    EXPECT_EQ(!only("holding_away").empty(), c.asks_direction) << c.player << " " << c.level << " " << int(c.before);
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), static_cast<uint8_t>(c.before + 1u));
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x57), 0x5Au);
    EXPECT_FALSE(crouched(lines));
  }
}

TEST_F(StandingHitTest, CrouchingGuardBreaksAwayOnlyAboveFive) {
  // These give counts of 3, 5, 6 and 0, and only 6 breaks away. A counter that did not wrap would
  // be 256 after FFh and break as well.
  for (uint8_t before : {2, 4, 5, 0xFF}) {
    SetUp();
    // Holding away and a high level would end a standing guard at a count of 3; they are set to
    // show that the crouching guard heeds neither.
    away_held = true;
    harness_plant32(LEVEL_INDEX, 9);
    harness_plant8(P1_PROCESS + 0x56, before);
    harness_plant8(P1_PROCESS + 0x57, 0x5A);  // the next byte is not the counter's
    react(GUARD_CROUCHING);
    EXPECT_EQ(lines.back() == "end check_near_screen_edge", before == 5) << int(before);
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), static_cast<uint8_t>(before + 1)) << int(before);  // the byte wraps
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x57), 0x5Au) << int(before);
    EXPECT_TRUE(only("holding_away").empty());
  }
  // The direct crouching reaction has the full hit first and no counter; it sets no 0 or 1 for the hit.
  SetUp();
  // This entry leaves the word as it is, so a known value is planted; otherwise the address from
  // SetUp would show up in the hit line.
  harness_plant32(HIT_ROUTINE_ARG, 0);
  react(GUARD_CROUCH);
  const Lines want = {"kind_is", "hit 0", "sound_random_2_from_14", "away 26666", "select 44",
                      "run_with_action 2 201", "stop", "input_controlled", "end 409674"};
  EXPECT_EQ(lines, want);
  // No hit was counted: the byte still has the 0 from SetUp.
  EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), 0u);
  // A player-driven fighter goes on into the return pose.
  SetUp();
  harness_plant32(HIT_ROUTINE_ARG, 0);
  player = true;
  react(GUARD_CROUCH);
  const Lines by_player = {"kind_is", "hit 0", "sound_random_2_from_14", "away 26666", "select 44",
                           "run_with_action 2 201", "stop", "input_controlled", "process_reset_pose",
                           "face_opponent", "read_direction_bits", "end 40a16c"};
  EXPECT_EQ(lines, by_player);
}

TEST_F(StandingHitTest, Kind7LeavesTheGuardsAtOnce) {
  // GUARD_KIND_SOUND leaves through a different routine from the other four entries.
  const std::vector<std::pair<uint32_t, std::string>> cases = {
      {GUARD, "end 414d1d"},         {GUARD_PUSH, "end 414d1d"},      {GUARD_KIND_SOUND, "end 414d07"},
      {GUARD_CROUCH, "end 414d1d"},  {GUARD_CROUCHING, "end 414d1d"},
  };
  for (const auto& c : cases) {
    SetUp();
    kind7 = true;
    react(c.first);
    EXPECT_EQ(lines.back(), c.second) << std::hex << c.first;
    EXPECT_TRUE(only("input_controlled").empty()) << std::hex << c.first;
    // The exit comes before any pose is chosen: no script is selected and the input is not
    // consulted.
    EXPECT_TRUE(only("select").empty()) << std::hex << c.first;
  }
  SetUp();
  kind7 = true;
  react(GUARD_SHAKE);
  // There is no kind_is call in this reaction, so kind 7 changes nothing and it runs through to
  // its usual end.
  const Lines want = {"guard_hit", "sound 57", "shake 4,6", "select 45", "away 26666", "run 2 s=6102d0",
                      "end select_anim_35_and_run"};
  EXPECT_EQ(lines, want);
}

TEST_F(StandingHitTest, BlockReturnPoseFollowsTheInput) {
  struct Case {
    uint32_t bits;
    uint16_t flags;
    bool block;
    std::string end;
  };
  // Without the down bit 04h the fighter stands up, whatever else is held. With it, a released
  // block button leads to 40a130, and a held one to 40a3b6 or 40a357 depending on flag 1000h
  // alone.
  const std::vector<Case> cases = {
      {0x00, 0, true, "end 40a16c"},
      {0x04, 0x1000, true, "end 40a3b6"},
      {0x04, 0, true, "end 40a357"},
      {0x1A, 0, true, "end 40a16c"},        // up, left and right, not down
      {0x04, 0xEFFF, true, "end 40a357"},  // every flag but 1000h
      {0x04, 0x0FFF, false, "end 40a130"},  // the last case: its lines are checked below
  };
  for (const Case& c : cases) {
    SetUp();
    direction_bits = c.bits;
    block_held = c.block;
    // The flags are a word at +54h, directly before the hit counter at +56h.
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    react(BLOCK_RETURN_POSE);
    EXPECT_EQ(lines.back(), c.end) << c.bits << " " << c.flags;
  }
  // lines was cleared by each SetUp, so these checks see the last case only. A new case belongs
  // above it in the table.
  EXPECT_EQ(only("select"), (Lines{"select 7"}));
  EXPECT_EQ(only("seek_last").size(), 1u);
  EXPECT_EQ(only("script_step").size(), 1u);
}

}  // namespace
}  // namespace reaction

namespace reaction {
namespace {

// One row of the table: the name serves only the failure message, and airborne is the answer the
// stub gives if the reaction asks.
struct Standing {
  const char* name;
  uint32_t entry;
  bool airborne;
  Lines lines;
};

// Takes its argument by value and extends the copy. The four debris rows share this ending: five
// spawns of one routine, one of another, then the jump to the next reaction, so a head of 4 lines
// becomes 11.
Lines with_debris(Lines head) {
  for (int i = 0; i < 5; ++i) head.push_back("spawn 40f632 2003");
  head.push_back("spawn 41fa88 200b");
  head.push_back("end select_anim_35_and_run");
  return head;
}

// Separate from StandingHitTest because these reactions are each run once, without a streak.
class StandingTableTest : public ReactionTest {
 protected:
  void SetUp() override {
    ReactionTest::SetUp();
    // An earlier fall's per-tick routine is still in 00524B4Ch: each hit sets its own 0 or 1.
    harness_plant32(HIT_ROUTINE_ARG, 0x0041F1E3u);
  }
};

TEST_F(StandingTableTest, EachStandingReactionFromItsRestart) {
  // Reactions that ask whether the fighter is airborne have two rows, one per answer. The second
  // entry lies inside the first reaction, so its lines equal the first row's from "select 46" on.
  const std::vector<Standing> table = {
      {"hit_reaction_script_46", 0x0041E7E6u, false,
       {"sound_voice_40", "hook 6", "hit 0", "edge", "sound_random_4_from_0", "spawn 41fa88 200b", "select 46",
        "run_counted 4000d", "select 8", "run 4 s=610080", "end fighter_idle"}},
      {"hit_reaction_script_46_body", 0x0041E81Du, false,
       {"select 46", "run_counted 4000d", "select 8", "run 4 s=610080", "end fighter_idle"}},
      {"hit_reaction_stagger_1", 0x0041E868u, false,
       {"hook 1", "hit 1", "edge", "sound_random_4_from_0", "end select_anim_35_and_run"}},
      {"hit_reaction_script_48", 0x0041EB20u, false,
       {"hook 1", "hit 0", "sound_random_4_from_0", "sound_voice_38", "stop", "to_ground", "select 48",
        "run 6 s=610300", "sound_random_2_from_20", "spawn 41fa88 200b", "run 6 s=610300",
        "end fighter_reaction_511608"}},
      {"hit_reaction_5_air_check", 0x0041F248u, false,
       {"sound 5", "kind_jump_50ee9c", "spawn 40f466 2003", "hook 5", "hit 1", "stop", "airborne",
        "end select_anim_35_and_run"}},
      {"hit_reaction_5_air_check", 0x0041F248u, true,
       {"sound 5", "kind_jump_50ee9c", "spawn 40f466 2003", "hook 5", "hit 1", "stop", "airborne", "end 41de02"}},
      {"hit_reaction_shake_air_check", 0x0041F294u, false,
       {"sound 1", "player_sound 65", "shake 4,4", "hit 1", "airborne", "end select_anim_35_and_run"}},
      {"hit_reaction_shake_air_check", 0x0041F294u, true,
       {"sound 1", "player_sound 65", "shake 4,4", "hit 1", "airborne", "end 41de02"}},
      {"hit_reaction_8_air_check", 0x0041F36Fu, false,
       {"hook 8", "hit 1", "sound_effect_opponent_kind_a", "airborne", "end select_anim_35_and_run"}},
      {"hit_reaction_8_air_check", 0x0041F36Fu, true,
       {"hook 8", "hit 1", "sound_effect_opponent_kind_a", "airborne", "end 41de02"}},
      {"hit_reaction_debris_0", 0x0041F3AFu, false, with_debris({"player_sound 28", "hook 0", "hit 1", "edge"})},
      {"hit_reaction_debris_16", 0x0041F3D6u, false, with_debris({"hook 16", "sound 18", "hit 1", "edge"})},
      {"hit_reaction_debris_13", 0x0041F3E2u, false, with_debris({"hook 13", "sound 18", "hit 1", "edge"})},
      {"hit_reaction_debris_11", 0x0041F5F6u, false, with_debris({"hook 11", "sound 18", "hit 1", "edge"})},
      {"hit_reaction_0_fall", 0x0041F469u, false,
       {"hook 0", "hit 1", "edge", "sound_random_4_from_0", "end knockdown_fall"}},
      {"hit_reaction_11_script_51", 0x0041F59Cu, false,
       {"hook 11", "hit 1", "edge", "sound_random_4_from_0", "away 19999", "select 51", "run 4 s=610330", "stop",
        "end fighter_idle"}},
      {"hit_reaction_7_script_51", 0x0041F67Du, false,
       {"hook 7", "hit 1", "edge", "spawn 41fa88 200b", "player_sound 18", "select 51", "run 4 s=610330", "stop",
        "end fighter_idle"}},
  };
  for (const Standing& s : table) {
    SetUp();
    // Set on every pass, since SetUp keeps the answer of the row before.
    airborne = s.airborne;
    react(s.entry);
    EXPECT_EQ(lines, s.lines) << s.name << " " << s.airborne;
  }
}

TEST_F(StandingTableTest, Script53WatchEndsWithItsScriptUnlessDownComesFirst) {
  const uint32_t script = script_address(0, 53);
  // The script as the watch reads it: a first dword, one image, a 0 that ends it, and a nonzero
  // dword behind, so that a run past the end would not stop by chance. The end must be tested on
  // all 32 bits: with the low word alone, image 00650000h would already look like the end.
  const auto plant_script = [script] {
    harness_plant32(script + 0, 1);
    harness_plant32(script + 4, 0x00650000u);  // an image whose address has a low word of 0
    harness_plant32(script + 8, 0);
    harness_plant32(script + 12, 1);
  };
  uint32_t delay = 0;
  // The script_tick recorder moves nothing, so this hook takes the script one dword on; without it
  // the watch would not reach the end. It also picks up the delay from EAX, which the lines do not
  // show.
  auto advance = [&delay](const std::string& l) {
    if (l == "script_tick") mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    if (l == "script_set_delay") delay = g_cpu.regs[EAX] & 0xFFFF;
  };
  const Lines head = {"hook 8", "hit 1", "edge", "away 19999", "select 53", "script_set_delay"};
  Lines want;
  // No direction, or every one but down: the script runs to its end.
  for (const uint32_t bits : {0x00u, 0x1Au}) {
    SetUp();
    plant_script();
    on_line = advance;
    direction_bits = bits;
    react(0x0041F2D6u);
    EXPECT_EQ(delay, 4u);  // four ticks per image
    want = head;
    // Two passes: the first tick moves from the first dword to the image, the second to the
    // closing 0. The direction is still read on the pass that reaches the end.
    for (int i = 0; i < 2; ++i)
      for (const char* l : {"sleep 1 ->41f31e", "script_tick", "read_direction_bits"}) want.push_back(l);
    want.push_back("stop");
    want.push_back("end fighter_idle");
    EXPECT_EQ(lines, want) << bits;
  }
  SetUp();
  // Set again because SetUp dropped it. The script is not planted this time, as down is seen on
  // the first pass and stops the watch.
  on_line = advance;
  direction_bits = 0x04;
  react(0x0041F2D6u);
  want = head;
  // One sleep only. Down then leads through script 7 to the crouching exit 40a130 instead of idle.
  for (const char* l : {"sleep 1 ->41f31e", "script_tick", "read_direction_bits", "stop", "mode_dispatch",
                        "select 7", "seek_last", "script_step", "end 40a130"})
    want.push_back(l);
  EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace reaction
