// Link and hold sequences of unit 22: the bob loop, the owner's pull, the
// retreat and pull-in with the linked object spanning the gap, the flash
// process, the shiver hold with its second hit and the rebound process.
#include "tests/translated/reaction_fixture.h"

#include <algorithm>

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

// This address is replaced by a stub in the bob test, while the constants after it are entries the
// tests start or call directly.
constexpr uint32_t LINK_BOB_DOWN = 0x0041DF8Au;  // unit 21
constexpr uint32_t LINK_OWNER_REACTION = 0x0041DFEEu, LINK_FLASH_PROCESS = 0x0041E0B3u,
                   LINK_RETREAT = 0x0041E142u, LINK_FOLLOW_DISTANCE = 0x0041E17Au, LINK_PULL_IN = 0x0041E206u,
                   SHIVER_HOLD_REACTION = 0x0041E29Cu, HOLD_REBOUND_PROCESS = 0x0041E3D3u,
                   PLAIN_HIT_STAGGER = 0x0041E095u;

class LinkTest : public ReactionTest {
 protected:
  // The defaults let a follow or retreat run with no more setup: the linked object stands both in
  // the temporary and at +34h of the process, its width word is 40 and its flags are 0, so it is
  // not mirrored. The speed at +08h must not be 0, because the retreat ends on a zero speed.
  void SetUp() override {
    ReactionTest::SetUp();
    harness_plant32(AUX_REG_5C, LINKED_OBJECT);
    harness_plant32(P1_PROCESS + 0x34, LINKED_OBJECT);
    harness_plant16(LINKED_OBJECT + 0x24, 40);
    harness_plant16(LINKED_OBJECT + 0x1C, 0);
    harness_plant32(P1_OBJECT + 0x08, 0x00020000u);  // moving
    anchors[P1_OBJECT] = {100, 150};
  }
  // The first half of a bob pass, which unit 21 holds: down 2, then the
  // pair move through the EBP stack with the return into this unit.
  void stub_bob_down() {
    // The EBP stack grows down, so EBP drops by 4 before the write. The entry 41DF9Dh is where the
    // pass goes on after the pair move, and the stub itself returns to 41DFCCh through the
    // ordinary stack. EAX 0 and EBX 2 are the offsets seen as "0,2" in the chain moves.
    harness_stub(LINK_BOB_DOWN, [this] {
      lines.push_back("bob_down");
      g_cpu.regs[EAX] = 0;
      g_cpu.regs[EBX] = 2;
      g_cpu.regs[EBP] -= 4;
      mem_write32(g_cpu.regs[EBP], 0x0041DF9Du);
      guest_push32(0x0041DFCCu);
    });
  }
};

TEST_F(LinkTest, BobLoopMakesSixPassesThenWaitsSixteenTicks) {
  stub_bob_down();
  // The pass count goes in through this temporary. Each pass records 7 lines, so 6 passes and the
  // 3 closing lines make 45, and the moves of 2 down and 2 up cancel within a pass.
  harness_plant32(AUX_REG_58, 6);
  use_process(P1_PROCESS, P1_OBJECT);
  uint32_t ebp_at_idle = 0;  // fighter_idle never returns: EBP as the jump reaches it
  on_line = [&ebp_at_idle](const std::string& line) {
    if (line == "end fighter_idle") ebp_at_idle = g_cpu.regs[EBP];
  };
  ASSERT_TRUE(run(LINK_BOB_DOWN));
  Lines want;
  for (int i = 0; i < 6; ++i) {
    want.push_back("bob_down");
    for (const char* l : {"chain_move 601000 0,2", "chain_move 601200 0,2", "sleep 2 ->41dfe9",
                          "chain_move 601000 0,-2", "chain_move 601200 0,-2", "sleep 2 ->41dfe9"})
      want.push_back(l);
  }
  for (const char* l : {"sleep 16 ->41dfc2", "drop_extra_object", "end fighter_idle"}) want.push_back(l);
  EXPECT_EQ(lines, want);
  // Each pass pushes one entry on the EBP stack and must take it off again. An entry left behind
  // per pass would put EBP 24 bytes too low after the six.
  EXPECT_EQ(ebp_at_idle, P1_PROCESS + PROCESS_DATA_STACK);
}

TEST_F(LinkTest, OwnerPullsOnlyWhileTheOpponentIsInTheFinalSleep) {
  const Lines pulled = {"select 27", "seek_last", "script_step", "sleep 36 ->41e00f",
                        "replace_opponent_helpers 41e206", "sound 45", "player_sound 118", "spawn 41e0b3 201f",
                        "run 4 s=6101c0", "sleep 24 ->41e07c", "store_input_stamp 524cec", "end fighter_idle"};
  harness_plant8(LINK_SOUND_COUNTER, 4);
  // The owner looks at the opponent's resume address after its own 36 ticks. 41DFC2h is the
  // address the bob loop's last sleep of 16 ticks resumes at, so a match means the bobbing is
  // over.
  harness_plant32(OPPONENT_PROCESS + 0x1C, 0x0041DFC2u);
  react(LINK_OWNER_REACTION);
  EXPECT_EQ(lines, pulled);
  // The sound alternates from one pull to the next, through the byte's wrap;
  // player 1's bonus level after the counter is kept.
  harness_plant8(LINK_SOUND_COUNTER + 1, 3);
  // The counter is raised first and its new value picks the sound: 5 becomes 6, even, for 119; FEh
  // becomes FFh, odd, for 118; FFh wraps to 0 for 119.
  for (uint8_t counter : {5, 0xFE, 0xFF}) {
    lines.clear();
    harness_plant8(LINK_SOUND_COUNTER, counter);
    react(LINK_OWNER_REACTION);
    EXPECT_EQ(only("player_sound"), (Lines{(counter + 1) % 2 ? "player_sound 118" : "player_sound 119"})) << int(counter);
  }
  EXPECT_EQ(mem_read8(LINK_SOUND_COUNTER), 0u);
  // The increment must stay within its byte. Done on the whole word, 03FFh would become 0400h and
  // the neighbour would read 4.
  EXPECT_EQ(mem_read8(LINK_SOUND_COUNTER + 1), 3u);
  // Addresses just past and just before the expected one, and 0, must all fail: the comparison is
  // for equality, not for a range. The owner then goes straight from its sleep to the input stamp,
  // with no pull, sound or spawn.
  for (uint32_t resume : {0x0041DFC7u, 0x0041DFC1u, 0u}) {
    lines.clear();
    harness_plant32(OPPONENT_PROCESS + 0x1C, resume);
    react(LINK_OWNER_REACTION);
    EXPECT_EQ(lines, (Lines{"select 27", "seek_last", "script_step", "sleep 36 ->41e00f", "store_input_stamp 524cec",
                            "end fighter_idle"}))
        << std::hex << resume;
  }
  // A script just below a 64K boundary: the step past its last image carries into the high word.
  lines.clear();
  harness_plant32(OPPONENT_PROCESS + 0x1C, 0x0041DFC2u);
  on_line = [](const std::string& l) {
    if (l == "select 27") mem_write32(SCRIPT_REG, 0x0061FFF0u);
  };
  react(LINK_OWNER_REACTION);
  // The step adds 10h to 61FFF0h. An addition in the low word alone would lose the carry and give
  // 610000h.
  EXPECT_EQ(only("run"), Lines{"run 4 s=620000"});
}

TEST_F(LinkTest, FlashProcessBlinksFourTimesBesideTheOwner) {
  // The mirrored flash moves 7 pixels left, 258 to 251, and one up, 100h to FFh. Both results
  // borrow from the high byte, so arithmetic on the low byte alone would fail here.
  harness_plant16(new_object + 0x12, 258);
  harness_plant16(new_object + 0x16, 0x100);  // one pixel up crosses a byte
  harness_plant32(new_object + 0x04, 0xDDDDDDDDu);
  harness_plant16(new_object + 0x1C, 0x10);  // mirrored
  uint32_t align_target = 0, desc = 0;
  // The registers and temporaries are read while the call is being recorded, since later steps may
  // overwrite them before the process ends.
  on_line = [&](const std::string& l) {
    if (l == "align_to") align_target = g_cpu.regs[EAX];
    if (l == "object_create_from_desc_2") desc = mem_read32(0x00524B60u);
  };
  react(LINK_FLASH_PROCESS);
  Lines want = {"object_create_from_desc_2", "align_to", "display_insert_b"};
  for (int i = 0; i < 4; ++i)
    for (const char* l : {"set_image 51d164", "sleep 4 ->41e13a", "set_image 51d158", "sleep 4 ->41e13a"})
      want.push_back(l);
  want.push_back("object_delete_b");
  want.push_back("end process_exit");
  EXPECT_EQ(lines, want);
  EXPECT_EQ(desc, 0x0051153Bu);
  EXPECT_EQ(align_target, P1_OBJECT);
  // The field starts as DDDDDDDDh, so a 0 here shows that the process clears it and does not rely
  // on a fresh object being blank.
  EXPECT_EQ(mem_read32(new_object + 0x04), 0u);
  EXPECT_EQ(mem_read16(new_object + 0x16), 0xFFu);
  EXPECT_EQ(mem_read16(new_object + 0x12), 251u);
  // Not mirrored: 7 pixels the other way.
  SetUp();
  harness_plant16(new_object + 0x12, 258);
  harness_plant16(new_object + 0x16, 0x180);  // a y word beyond a byte
  harness_plant16(new_object + 0x1C, 0x00);
  react(LINK_FLASH_PROCESS);
  EXPECT_EQ(mem_read16(new_object + 0x12), 265u);
  EXPECT_EQ(mem_read16(new_object + 0x16), 0x17Fu);
}

TEST_F(LinkTest, FollowDistanceSpansTheGapWithTrims) {
  struct Case {
    uint16_t width, flags;
    uint32_t distance;
    uint16_t x;
    uint8_t left, right;
  };
  // The trim is the size of distance less width, plus 38, cut to a byte. Distance 30 with width 40
  // gives -10, so 10 + 38 = 48; distance 51 gives 11 + 38 = 49. Flag 10h puts the trim on the
  // right: 100 - 40 = 60, and 60 + 38 = 98. Unmirrored, x is the anchor's 100 less the width plus
  // 8, so width 40 gives 68 and width -16 gives 124.
  const std::vector<Case> cases = {
      {40, 0, 30, 100 - 40 + 8, 48, 0},  {40, 0x1000, 50, 100 - 40 + 8, 48, 0},
      {40, 0x1010, 100, 100 - 5, 0, 98},   {0, 0, 300, 100 + 8, 82, 0},  // 338 keeps its low byte
      {0xFFF0, 0, 10, 100 + 16 + 8, 64, 0},                          // a negative width word
      {40, 0, 51, 100 - 40 + 8, 49, 0},                              // an odd gap keeps its sign
      {40, 0x0028, 30, 100 - 40 + 8, 48, 0},  // flags 8 (a blink) and 20h: not mirrored
      {40, 0, 16500, 100 - 40 + 8, 0x72, 0},  // gap 404Ch: only bit 15 makes it negative
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(LINKED_OBJECT + 0x24, c.width);
    harness_plant16(LINKED_OBJECT + 0x1C, c.flags);
    // Both trims start as AAh because the side not in use must be written as 0, not left alone.
    harness_plant8(LINKED_OBJECT + 0x36, 0xAA);
    harness_plant8(LINKED_OBJECT + 0x37, 0xAA);
    harness_plant8(LINKED_OBJECT + 0x38, 0x5A);    // the byte after the trims
    harness_plant16(LINKED_OBJECT + 0x12, 0xFFFF);  // the x from before
    distances = {c.distance};
    std::vector<uint32_t> image_objects;
    on_line = [&](const std::string& l) {
      if (l.compare(0, 9, "set_image") == 0) image_objects.push_back(g_cpu.regs[EDI]);
    };
    use_process(P1_PROCESS, P1_OBJECT);
    ASSERT_TRUE(call(LINK_FOLLOW_DISTANCE));
    EXPECT_EQ(only("set_image"), (Lines{"set_image 50f264", "set_image 51d170"}));
    EXPECT_EQ(image_objects, (std::vector<uint32_t>{LINKED_OBJECT, LINKED_OBJECT}));
    EXPECT_EQ(mem_read16(LINKED_OBJECT + 0x12), c.x) << c.width << " " << c.distance;
    EXPECT_EQ(mem_read8(LINKED_OBJECT + 0x36), c.left) << c.width << " " << c.distance;
    EXPECT_EQ(mem_read8(LINKED_OBJECT + 0x37), c.right) << c.width << " " << c.distance;
    EXPECT_EQ(mem_read8(LINKED_OBJECT + 0x38), 0x5Au);
    EXPECT_EQ(mem_read16(LINKED_OBJECT + 0x1C), c.flags | 0x80u);
    // The images are set with EDI on the linked object, so the routine has to put the fighter's
    // own object back for its caller.
    EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  }
}

TEST_F(LinkTest, RetreatEndsAtSpeedZeroOrBeyond115) {
  struct Case {
    uint32_t speed;
    std::vector<uint32_t> distances;  // per pass: the follow's, then the loop's
    size_t passes;
  };
  // The distance limit is strict: 115 goes on and 116 ends the loop in the third pass. 80000000h
  // ends it at once, where a signed comparison would see a negative number and go on.
  const std::vector<Case> cases = {
      {0x20000, {40, 100, 40, 115, 40, 116}, 3},
      {0x20000, {40, 0x80000000u}, 1},  // compared unsigned
      {0, {40, 10}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(P1_OBJECT + 0x08, c.speed);
    distances = c.distances;
    react(LINK_RETREAT);
    EXPECT_EQ(lines.front(), "away 66666");
    EXPECT_EQ(only("sleep"), Lines(c.passes, "sleep 1 ->41e154"));  // one tick per pass
    // With speed 0 the loop ends before it asks for its own distance, so the follow's single query
    // per pass is all that is recorded.
    EXPECT_EQ(only("opponent_distance_x").size(), c.speed ? 2 * c.passes : c.passes);
    EXPECT_EQ(lines[lines.size() - 2], "stop");
    EXPECT_EQ(lines.back(), "end 41df80");
  }
}

TEST_F(LinkTest, PullInEndsUnder52AndPlaysTheKindsScript) {
  // The temporary is 0 and the object stands only at +34h of the process, so the pull-in must
  // fetch it from there before the images are set.
  harness_plant32(AUX_REG_5C, 0);
  harness_plant32(P1_PROCESS + 0x34, 0x00601700u);  // the linked object, which the follow sets
  std::vector<uint32_t> set_on;
  on_line = [&](const std::string& l) {
    if (l.compare(0, 9, "set_image") == 0) set_on.push_back(g_cpu.regs[EDI]);
  };
  // The values alternate between the follow's query and the loop's. The loop sees 60, 52 and 51,
  // and since 52 is not yet under the limit, it takes three passes. The starting speed FFF9999Ah
  // is the retreat's 66666h negated.
  distances = {40, 60, 40, 52, 40, 51};
  kind_byte = 9;
  react(LINK_PULL_IN);
  EXPECT_EQ(set_on, std::vector<uint32_t>(6, 0x00601700u));
  EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x0051154Bu});  // the pull-in scripts by kind
  Lines want = {"away fff9999a"};
  for (int i = 0; i < 3; ++i)
    for (const char* l : {"sleep 1 ->41e222", "set_image 50f264", "set_image 51d170", "anchor_xy",
                          "opponent_distance_x", "opponent_distance_x"})
      want.push_back(l);
  for (const char* l : {"stop", "drop_extra_object", "kind_is", "kind_table_byte", "select 9"}) want.push_back(l);
  for (int i = 0; i < 8; ++i) {
    want.push_back("script_step");
    want.push_back("sleep 8 ->41e289");
  }
  want.push_back("end fighter_idle");
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x605u);
  // A kind-8 fighter changes kind first.
  SetUp();
  kind8 = true;
  distances = {40, 10};
  uint32_t change_choices = 0;
  on_line = [&](const std::string& l) {
    if (l == "fighter_change_kind_random") change_choices = g_cpu.regs[EBX];
  };
  react(LINK_PULL_IN);
  EXPECT_EQ(change_choices, 3u);
  const Lines tail = {"stop", "drop_extra_object", "kind_is", "fighter_change_kind_random", "kind_table_byte"};
  // The search wants these lines next to each other, which fixes the order: the kind changes
  // before the table is read, so the script is looked up after the change.
  const auto at = std::search(lines.begin(), lines.end(), tail.begin(), tail.end());
  EXPECT_NE(at, lines.end()) << lines_text();
}

TEST_F(LinkTest, PlainHitStagger) {
  harness_plant32(0x00524B4Cu, 0x0041F1E3u);  // an earlier fall's per-tick routine: the hit sets its own 0
  react(PLAIN_HIT_STAGGER);
  EXPECT_EQ(lines, (Lines{"hit 0", "stop", "to_ground", "end select_anim_35_and_run"}));
}

class HoldTest : public ReactionTest {
 protected:
  void SetUp() override {
    ReactionTest::SetUp();
    // An earlier fall's per-tick routine is still in 00524B4Ch: each fall sets its own.
    harness_plant32(0x00524B4Cu, 0x0041F1E3u);
  }
};

// Twelve rounds of 2 right and 2 left, each followed by 2 ticks, make 48 lines and 48 ticks and
// leave the object where it began.
Lines shiver_lines() {
  Lines l;
  for (int i = 0; i < 12; ++i)
    for (const char* s : {"chain_move 601000 2,0", "sleep 2 ->41e3bc", "chain_move 601000 -2,0", "sleep 2 ->41e3bc"})
      l.push_back(s);
  return l;
}

TEST_F(HoldTest, ShiverHoldsTwelveTimesWithTheMarker) {
  harness_plant16(P1_OBJECT + 0x1C, 0x6003);  // 4000h and bit 0: flags that stay
  // The script register holds the resume address 41E34Dh during the long sleep. A reaction that
  // starts with this value there takes the second-hit path instead of a new shiver.
  uint32_t marker_at_sleep = 0;
  on_line = [&](const std::string& l) {
    if (l == "sleep 144 ->41e34d") marker_at_sleep = mem_read32(SCRIPT_REG);
  };
  react(SHIVER_HOLD_REACTION);
  Lines want = {"hit 0", "airborne", "sound 51", "stop", "opponent_draw_in_front", "kind_palette_511558"};
  for (const std::string& s : shiver_lines()) want.push_back(s);
  for (const char* s : {"sleep 144 ->41e34d", "restore_kind_palette", "airborne", "end fighter_idle"}) want.push_back(s);
  EXPECT_EQ(lines, want);
  EXPECT_EQ(marker_at_sleep, 0x0041E34Du);
  // From 6003h to 5003h, bit 2000h goes off and bit 1000h comes on, while the others keep their
  // values.
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x5003u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x401u);
}

TEST_F(HoldTest, AirborneShiverSpawnsTheDelayedSoundAndFallsAfterwards) {
  airborne = true;
  harness_plant16(P1_OBJECT + 0x1C, 0x6002);  // 4000h stays; bit 0 clear stays clear
  uint32_t script_at_fall = 0;
  on_line = [&](const std::string& l) {
    if (l.compare(0, 4, "fall") == 0) script_at_fall = mem_read32(SCRIPT_REG);
    // Every sleep leaves a foreign routine in the temporary, so the fall shows t=0 only if it is
    // cleared after the last sleep.
    if (l.compare(0, 5, "sleep") == 0) mem_write32(0x00524B4Cu, 0x0041F1E3u);  // used by others meanwhile
  };
  react(SHIVER_HOLD_REACTION);
  EXPECT_EQ(lines[2], "spawn 41fb42 201b c=600000");
  EXPECT_EQ(lines[lines.size() - 2], "fall 256 0 g=4b00 t=0 ->41e3a8");
  EXPECT_EQ(lines.back(), "end fighter_idle");
  EXPECT_EQ(script_at_fall, 0x00511554u);
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x5002u);
}

TEST_F(HoldTest, SecondHitHoldsTheAttacker) {
  // The marker is planted at entry, so no shiver runs. The opponent is sent to 41E29Ch, this same
  // reaction, the rebound process is spawned, and the fighter gets its palette back and goes idle.
  harness_plant32(SCRIPT_REG, 0x0041E34Du);
  react(SHIVER_HOLD_REACTION);
  EXPECT_EQ(lines, (Lines{"hit 0", "replace_opponent_helpers 41e29c", "spawn 41e3d3 3001", "restore_kind_palette",
                          "airborne", "end fighter_idle"}));
}

TEST_F(HoldTest, ReboundProcessShowsItsDisplayAndEndsTheColourCycle) {
  uint32_t descriptor = 0, block = 0, killed = 0;
  on_line = [&](const std::string& l) {
    if (l == "call_descriptor24") descriptor = g_cpu.regs[EDI];
    if (l.compare(0, 5, "spawn") == 0) block = mem_read32(AUX_REG_5C);
    if (l == "process_kill") killed = g_cpu.regs[EAX];
  };
  // The spawned process must be remembered across the 128 ticks, because it is the one killed when
  // they are over.
  created = 0x00605000u;
  react(HOLD_REBOUND_PROCESS);
  EXPECT_EQ(lines, (Lines{"call_descriptor24", "spawn 41a0b0 3001", "sleep 128 ->41e409", "process_kill",
                          "delete_objects_by_tag 3003", "end process_exit"}));
  EXPECT_EQ(descriptor, 0x0051157Cu);
  EXPECT_EQ(block, 0x005115A8u);
  EXPECT_EQ(killed, 0x00605000u);
}

TEST_F(HoldTest, ReboundProcessWithAFullPoolKillsNothing) {
  // A result of 0 means no process was made. The kill is then skipped, but the wait and the
  // deletion by tag still run.
  created = 0;
  react(HOLD_REBOUND_PROCESS);
  EXPECT_EQ(lines, (Lines{"call_descriptor24", "spawn 41a0b0 3001", "sleep 128 ->41e409",
                          "delete_objects_by_tag 3003", "end process_exit"}));
}

}  // namespace
}  // namespace reaction
