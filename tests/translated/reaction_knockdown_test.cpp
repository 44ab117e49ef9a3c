// Knock-down reactions of unit 22: each from its restart, the whole chain of
// calls (speeds, gravities, shakes, spawns, scripts, sleeps) up to the
// recovery dispatch; the sinking finish and its per-tick routine.
#include "tests/translated/entry_set.h"
#include "tests/translated/reaction_fixture.h"

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

TEST(ReactionEntriesTest, EveryNamedAddressOfTheReactionsIsOneCase) {
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/engine/unit_22_41df9d.cpp"));
  ASSERT_FALSE(labels.empty());
  std::set<uint32_t> cases;
  for (uint32_t a : labels) EXPECT_TRUE(cases.insert(a).second) << "case twice: " << std::hex << a;
  std::vector<uint32_t> want = listed_entries("22", {"6.134", "6.135", "6.136", "6.137"});
  EXPECT_EQ(want.size(), 59u);
  // Resume and jump addresses that other code compares or that the steps name.
  for (uint32_t a : {0x0041DFC2u, 0x0041E34Du, 0x0041E4A5u, 0x0041E5E7u, 0x0041EF05u, 0x0041F3D4u}) want.push_back(a);
  for (uint32_t a : want) EXPECT_TRUE(cases.count(a)) << "lacks " << std::hex << a;
  for (uint32_t a : cases) EXPECT_TRUE(a >= 0x0041DF9Du && a < 0x0041F80Au) << std::hex << a;
}

struct Knockdown {
  const char* name;
  uint32_t entry;
  Lines lines;
};

class KnockdownTest : public ReactionTest {
 protected:
  void SetUp() override {
    ReactionTest::SetUp();
    // An earlier fall's per-tick routine is still in 00524B4Ch: each fall sets its own.
    harness_plant32(0x00524B4Cu, 0x0041F1E3u);
  }
};

TEST_F(KnockdownTest, EachKnockdownFromItsRestart) {
  const std::vector<Knockdown> table = {
      {"knockdown_reaction_5", 0x0041E428u,
       {"sound 18", "kind_jump_50ee9c", "hook 5", "hit 0", "shake 8,8", "away 33333", "select 42",
        "fall 8 fffe7000 g=4b00 t=0 ->41e4a5", "stop", "spawn 41fa88 200b", "player_sound 3", "run 4 s=6102a0",
        "sleep 5 ->41e560", "end fighter_reaction_5115e4"}},
      {"knockdown_reaction_15", 0x0041E4AAu,
       {"hook 15", "sound 18", "hit 0", "kind_jump_50ee9c", "spawn 41fa88 200b", "away 33333", "select 42",
        "fall 8 fffda800 g=3200 t=0 ->41e527", "stop", "spawn 41fa88 200b", "player_sound 3", "run 4 s=6102a0",
        "sleep 5 ->41e560", "end fighter_reaction_5115e4"}},
      {"knockdown_reaction_long_pause", 0x0041E568u,
       {"kind_jump_50ee80", "player_sound 52", "hit 0", "sleep 4 ->41e58e", "select 42", "run 3 s=6102a8",
        "select 68", "run 1 s=610440", "sleep 96 ->41e5e7", "end fighter_reaction_5115e4"}},
      {"knockdown_reaction_high", 0x0041E5ECu,
       {"hit 0", "sound 56", "kind_jump_50ee9c", "shake 12,10", "spawn 41fb06 201b c=600000", "away cccc",
        "select 42", "fall 8 fff5d800 g=4b00 t=0 ->41e673", "shake 12,10", "sound_random_2_from_20",
        "run 4 s=6102a4", "end fighter_reaction_5115e4"}},
      {"knockdown_reaction_far", 0x0041E6A8u,
       {"hit 0", "shake 8,8", "sound 17", "kind_jump_50ee9c", "spawn 41fb06 201b c=600000", "away 4cccc",
        "select 42", "fall 8 fffb5000 g=3200 t=0 ->41e736", "spawn 41fa88 200b", "run 4 s=6102a4",
        "end fighter_reaction_5115e4"}},
      {"launch_reaction", 0x0041EFFBu,
       {"hit 0", "spawn 41fa88 200b", "spawn 40f32b 2003", "sound 17", "kind_jump_50ee9c", "away 19999",
        "select 42", "kind_table_byte", "fall 5 fff06000 g=4b00 t=0 ->41f934", "end knockdown_fall_landing"}},
      {"launch_reaction_2", 0x0041F007u,
       {"hook 2", "spawn 41fb06 201b c=600000", "hit 0", "spawn 41fa88 200b", "spawn 40f32b 2003", "sound 17",
        "kind_jump_50ee9c", "away 19999", "select 42", "kind_table_byte", "fall 5 fff6a000 g=4b00 t=0 ->41f934",
        "end knockdown_fall_landing"}},
      {"knockdown_reaction_17", 0x0041F6B9u,
       {"hook 17", "hit 0", "edge", "sound_random_2_from_10", "player_sound 34", "away 26666", "select 42",
        "fall 4 fffb5000 g=4b00 t=0 ->41f72c", "stop", "select 42", "seek_last", "sound_random_2_from_20",
        "shake 4,4", "run 4 s=6102b4", "end fighter_reaction_5115e4"}},
      {"knockdown_reaction_7", 0x0041F779u,
       {"hook 7", "hit 0", "edge", "sound 18", "kind_jump_50ee9c", "away 4cccc", "select 42", "run 4 s=6102a0",
        "sound_random_2_from_20", "spawn 41fa88 200b", "run 4 s=6102a0", "stop", "sleep 22 ->41f80a",
        "end 41f80a"}},
  };
  for (const Knockdown& k : table) {
    SetUp();
    harness_plant8(SINKING_SETTING, 1);
    harness_plant16(P1_PROCESS + 0x40, 0x0111);
    // The kind's hit routine uses the engine temporaries as scratch: each fall sets its own 0.
    // A started shake leaves aux_reg_5c holding its amplitude alone: a second shake
    // sets amplitude and count again.
    on_line = [](const std::string& l) {
      if (l.compare(0, 3, "hit") == 0) mem_write32(0x00524B4Cu, 0x0041F1E3u);
      if (l.compare(0, 5, "shake") == 0) mem_write32(AUX_REG_5C, mem_read32(AUX_REG_5C) >> 16);
    };
    react(k.entry);
    EXPECT_EQ(lines, k.lines) << k.name;
  }
  // A script just below a 64K boundary: the steps past its chosen start carry into the high word.
  for (const Knockdown& k : table) {
    SetUp();
    harness_plant8(SINKING_SETTING, 1);
    harness_plant16(P1_PROCESS + 0x40, 0x0111);
    on_line = [](const std::string& l) {
      if (l.compare(0, 6, "select") == 0 || l == "seek_last") mem_write32(SCRIPT_REG, 0x0061FFFCu);
    };
    react(k.entry);
    for (const std::string& r : only("run"))
      EXPECT_GE(std::stoul(r.substr(r.find("s=") + 2), nullptr, 16), 0x0061FFFCu) << k.name << " " << r;
  }
}

TEST_F(KnockdownTest, ActionWordsOfTheFarKnockdownAndTheLaunch) {
  react(0x0041E6A8u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x503u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 150u) << "the ground line beside the action word";
  SetUp();
  harness_plant8(SINKING_SETTING, 1);
  // Other processes use 00524B4Ch while this one sleeps: the fall sets its own 0.
  on_line = [](const std::string& l) {
    if (l.compare(0, 5, "sleep") == 0 || l.compare(0, 3, "hit") == 0) mem_write32(0x00524B4Cu, 0x0041F1E3u);
  };
  react(0x0041EFFBu);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x606u);
  const std::vector<std::string> falls = only("fall");
  ASSERT_FALSE(falls.empty());
  EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x00511664u});  // fall ticks per image by kind
  for (const std::string& f : falls) EXPECT_NE(f.find(" t=0 "), std::string::npos) << f;
}

TEST_F(KnockdownTest, ThrownLandingFallsTwiceAndTakesDamage) {
  harness_plant32(SCRIPT_REG, 0x00612340u);  // the thrower's choice
  harness_plant32(AUX_REG_58, 0x00601234u);  // the thrower's record, say: each fall sets its own gravity
  // Other processes run during the first fall and use 00524B4Ch: the second fall clears it again.
  on_line = [](const std::string& l) {
    if (l.compare(0, 4, "fall") == 0) mem_write32(0x00524B4Cu, 0x0041F1E3u);
  };
  react(0x0041EB9Du);
  const Lines want = {"away 59999", "fall 6 0 g=4b00 t=0 ->41ebce", "stop", "script_step", "away 59999",
                      "fall 6 0 g=4b00 t=0 ->41ec03", "apply_damage 50004 31", "sound_random_2_from_20",
                      "spawn 41fa88 200b", "run 6 s=612340", "sleep 8 ->41ec50", "end fighter_reaction_5115e4"};
  EXPECT_EQ(lines, want);
}

// The launch turns into the sinking finish only when every condition holds.
TEST_F(KnockdownTest, SinkingFinishOnlyUnderAllItsConditions) {
  struct Case {
    uint8_t setting, condition;
    uint32_t margin, opponent_byte;
    bool sinks;
  };
  const std::vector<Case> cases = {
      {0, 3, 0, 2, true},  {1, 3, 0, 2, false}, {0xFF, 3, 0, 2, false}, {0, 2, 0, 2, false},
      {0, 3, 1, 2, false}, {0, 3, 0x10000, 2, false}, {0, 3, 0, 1, false}, {0, 3, 0, 0x102, false},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant8(SINKING_SETTING, c.setting);
    harness_plant8(SINKING_CONDITION, c.condition);
    harness_plant8(SINKING_SETTING + 1, 0x5A);    // the bytes beside both are not 0
    harness_plant8(SINKING_CONDITION + 1, 0x04);  // (the game mode after the stage)
    margin = c.margin;
    opponent_byte = c.opponent_byte;
    react(0x0041EFFBu);
    EXPECT_EQ(lines.back(), c.sinks ? "end process_sleep_forever" : "end knockdown_fall_landing")
        << int(c.setting) << " " << int(c.condition) << " " << c.margin << " " << c.opponent_byte;
  }
}

TEST_F(KnockdownTest, SinkingFinishSequence) {
  harness_plant8(SINKING_CONDITION, 3);
  harness_plant32(0x005563B0u, 0xAAAAAAAAu);
  harness_plant32(P1_PROCESS + 0x2C, P2_OBJECT);
  std::vector<uint32_t> deleted;
  harness_plant32(AUX_REG_5C, 0x00050000u);
  uint32_t once_flag_at_fall = 1;
  on_line = [&](const std::string& l) {
    if (l == "object_chain_delete_linked") deleted.push_back(g_cpu.regs[EDI]);
    if (l.compare(0, 4, "fall") == 0) once_flag_at_fall = mem_read32(AUX_REG_5C);
    if (l == "select 42") mem_write32(SCRIPT_REG, 0x0061FFFCu);  // a script just below a 64K boundary
    if (l == "object_list_free") {
      EXPECT_EQ(mem_read32(0x00524B40u), 0x005563A8u);
    }
  };
  react(0x0041EFFBu);
  const Lines want = {"hit 0", "spawn 41fa88 200b", "spawn 40f32b 2003", "sound 17", "kind_jump_50ee9c",
                      "player_margin", "player_byte_c91_opponent", "kind_jump_50eec0 656464", "opponent_stop",
                      "replace_opponent_helpers 41a121", "away cccc", "select 42", "kind_table_byte",
                      "fall 5 fff06000 g=4b00 t=41f1e3 ->41f154", "sound_request_cl 156",
                      "kind_jump_50eec0 686767", "kill_processes_by_id 2000", "object_list_free",
                      "clear_layer_state", "object_chain_delete_linked", "object_chain_delete_linked",
                      "process_2005_blank_restart", "shake 8,12", "spawn 40f1f7 2003", "run 4 s=620000",
                      "end process_sleep_forever"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read32(0x005563B0u), 0u);
  EXPECT_EQ(deleted, (std::vector<uint32_t>{P1_OBJECT, P2_OBJECT}));
  EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  EXPECT_EQ(once_flag_at_fall, 0u);  // the tick has not acted yet
  EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x00511664u});  // fall ticks per image by kind
}

class SinkingTickTest : public ReactionTest {
 protected:
  void SetUp() override {
    ReactionTest::SetUp();
    harness_plant16(SCROLL_Y, 0xFFF6);  // -10: the line lies at y 15
    harness_plant32(FLOOR_LINE, 180);
    harness_plant16(P1_PROCESS + 0x42, 150);
    harness_plant32(AUX_REG_5C, 0);
    harness_plant32(P1_OBJECT + 0x0C, 0x00010000u);  // falling
    anchors[P1_OBJECT] = {100, 15};
    use_process(P1_PROCESS, P1_OBJECT);
  }
  // A per-tick routine of object_fall_loop: called, it returns with the
  // stack as it found it.
  void tick() {
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(call(0x0041F1E3u));
    EXPECT_EQ(harness_reg(ESP), esp);
  }
};

TEST_F(SinkingTickTest, ActsOnceWhenFallingPastTheLine) {
  processes = {{0x1002u, 0x00605000u}, {0x1003u, 0x00605100u}};
  harness_plant32(0x00605000u + 0x24, 0);
  harness_plant16(P1_PROCESS + 0x42, 0x150);  // a ground line word past a byte
  tick();
  EXPECT_EQ(mem_read32(AUX_REG_5C), 1u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 0x150u + 562u);
  EXPECT_EQ(mem_read32(FLOOR_LINE), 180u + 562u);
  EXPECT_EQ(mem_read32(0x00605000u + 0x0C), 1u);
  EXPECT_EQ(mem_read32(0x00605000u + 0x24), P1_OBJECT);
  EXPECT_EQ(mem_read32(0x00605100u + 0x10), 1u);
  // A second tick does nothing more.
  tick();
  EXPECT_EQ(mem_read32(FLOOR_LINE), 180u + 562u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 0x150u + 562u);
  EXPECT_EQ(only("find_process").size(), 2u);
}

TEST_F(SinkingTickTest, NeverWhileRisingOrAboveTheLine) {
  harness_plant32(P1_OBJECT + 0x0C, 0xFFFF0000u);  // rising
  tick();
  anchors[P1_OBJECT] = {100, 14};  // falling, one pixel above the line
  harness_plant32(P1_OBJECT + 0x0C, 0);
  tick();
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0u);
  EXPECT_EQ(mem_read32(FLOOR_LINE), 180u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 150u);
  EXPECT_EQ(only("anchor_xy").size(), 1u);  // the rising tick does not even look
}

// The anchor y and the line (scroll y + 25) are compared signed: a line
// above the screen's top or an anchor above it decide by their signs.
TEST_F(SinkingTickTest, ComparesTheAnchorWithTheLineSigned) {
  struct Case {
    uint16_t scroll;
    int32_t anchor_y;
    bool acts;
    int32_t floor = 180;
  };
  for (const Case& c : {Case{0xFF9C, 10, true},     // line -75, anchor below it
                        Case{0x0000, -5, false},    // line 25, anchor above the top
                        Case{0xFF9C, -76, false},   // one above a negative line
                        Case{0xFF9C, -75, true},
                        Case{0xFC18, -900, true, -700},     // a scene far above 0: the floor -700 to -138
                        Case{0xFF9C, 10, true, -300}}) {    // a floor that the 562 carries past 0
    SCOPED_TRACE(::testing::Message() << c.scroll << " " << c.anchor_y);
    SetUp();
    harness_plant16(SCROLL_Y, c.scroll);
    harness_plant32(FLOOR_LINE, static_cast<uint32_t>(c.floor));
    anchors[P1_OBJECT] = {100, c.anchor_y};
    tick();
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.acts ? 1u : 0u);
    EXPECT_EQ(mem_read32(FLOOR_LINE), static_cast<uint32_t>(c.acts ? c.floor + 562 : c.floor));
  }
}

TEST_F(SinkingTickTest, WithNeitherProcessLowMemoryStaysUnchanged) {
  std::vector<uint8_t> before(0x30);
  for (uint32_t i = 0; i < 0x30; ++i) before[i] = mem_read8(i);
  tick();
  EXPECT_EQ(mem_read32(FLOOR_LINE), 180u + 562u);
  for (uint32_t i = 0; i < 0x30; ++i) EXPECT_EQ(mem_read8(i), before[i]) << i;
}

}  // namespace
}  // namespace reaction
