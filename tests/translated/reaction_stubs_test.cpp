// Unit 21's reaction stubs through the real attack test and scheduler, the
// word history, fighter_action_0503, fighter_check_edge_throw, and the two
// fighter moves 0309h and 2Bh with their small services.
#include "tests/translated/move_reaction_fixture.h"

#include <algorithm>

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;
constexpr uint32_t PROCESS_POOL_INIT = 0x0041D5F2u;
constexpr uint32_t SCHEDULER_NEXT = 0x0041D59Fu;
constexpr uint32_t COMPANION_START = 0x00390400u;
constexpr uint32_t DESCRIPTOR = 0x00620000u;
constexpr uint32_t COUNTERS = 0x00621000u;
constexpr uint32_t P1_WORDS = 0x00524C20u, P2_WORDS = 0x00524C84u;

struct StubCase {
  uint32_t stub, body;
};
// Reaction stubs in table order (the index is the reaction word's high byte).
const std::vector<StubCase> kStubs = {
    {0x0041D9A6u, 0x0041D9ADu}, {0x0041DBC4u, 0x0041F294u}, {0x0041DBCEu, 0x0041E568u},
    {0x0041DBD8u, 0x0041E5ECu}, {0x0041DBE2u, 0x0041E6A8u}, {0x0041DBECu, 0x0041E6A8u},
    {0x0041DBF6u, 0x0041DE6Fu}, {0x0041DC00u, 0x0041E29Cu}, {0x0041DC0Au, 0x0041EFFBu},
    {0x0041DC14u, 0x0041E7E6u}, {0x0041DC1Eu, 0x0041F248u}, {0x0041DC28u, 0x0041F36Fu},
    {0x0041DC32u, 0x0041F2D6u}, {0x0041DC3Cu, 0x0041F007u}, {0x0041DC46u, 0x0041F469u},
    {0x0041DC50u, 0x0041F3D6u}, {0x0041DC5Au, 0x0041F3E2u}, {0x0041DC64u, 0x0041F8C1u},
    {0x0041DC6Eu, 0x0041F5F6u}, {0x0041DC78u, 0x0041F3AFu}, {0x0041DC82u, 0x0041F822u},
    {0x0041DC8Cu, 0x0041ED9Au}, {0x0041DC96u, 0x0041F59Cu}, {0x0041DCA0u, 0x0041EF07u},
    {0x0041DCAAu, 0x0041EEB9u}, {0x0041DCB4u, 0x0041F48Eu}, {0x0041DCBEu, 0x0041EB20u},
    {0x0041DCC8u, 0x0041F67Du}, {0x0041DCD2u, 0x0041E868u}, {0x0041DCDCu, 0x0041F779u},
    {0x0041DCE6u, 0x0041F779u}, {0x0041DCF0u, 0x0041F6B9u}, {0x0041DCFAu, 0x0041E4AAu},
    {0x0041DD04u, 0x0041E428u},
};

// Two fighter processes on the real scheduler's list, each with a companion
// process of its side (2026h for player 1, 2027h for player 2), and an attack
// that meets the opponent.
class ReactionStubHitTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    resumed = resumed_esi = resumed_ebp = 0;
    harness_unstub(PROCESS_CREATE);
    harness_unstub(PROCESS_RESTART);
    ASSERT_TRUE(call(PROCESS_POOL_INIT));
    harness_plant32(PROCESS_LIST_HEAD, P1_PROCESS);
    harness_plant32(P1_PROCESS, P2_PROCESS);
    harness_plant32(P2_PROCESS, 0);
    harness_plant16(P1_PROCESS + 0x06, 100);
    harness_plant16(P2_PROCESS + 0x06, 100);
    for (uint16_t id : {0x2026, 0x2027}) {
      harness_set_reg(ESI, P2_PROCESS);
      harness_set_reg(EDX, COMPANION_START);
      harness_set_reg(EBX, id);
      ASSERT_TRUE(call(PROCESS_CREATE));
      harness_plant16(harness_reg(EAX) + 0x06, 100);
    }
    stub(OBJECT_CHAIN_TOP, [] { g_cpu.regs[EAX] = 100; });
    stub(OBJECT_CHAIN_BOTTOM, [] { g_cpu.regs[EBX] = 160; });
    stub(OBJECT_CHAIN_LEFT, [] {
      g_cpu.regs[EDX] = 125;
      mem_write32(ENGINE_TEMP_40, 125);
    });
    stub(OBJECT_CHAIN_RIGHT, [] { g_cpu.regs[ECX] = 165; });
    for (uint32_t i = 0; i < 4; ++i) harness_plant32(DAMAGE_TABLE + 4 * i, COUNTERS + 4 * i);
    harness_plant32(COUNTERS + 4, 100);
    harness_plant32(COUNTERS + 12, 100);
    anchors[P2_OBJECT] = {100, 150};
    for (const StubCase& s : kStubs) {
      const uint32_t body = s.body;
      harness_stub(body, [this, body] {
        resumed = body;
        resumed_esi = g_cpu.regs[ESI];
        resumed_ebp = g_cpu.regs[EBP];
      });
    }
  }

  std::vector<uint16_t> active_ids() const {
    std::vector<uint16_t> ids;
    for (uint32_t p = mem_read32(PROCESS_LIST_HEAD); p != 0 && ids.size() < 10; p = mem_read32(p))
      ids.push_back(mem_read16(p + 4));
    return ids;
  }

  uint32_t resumed = 0, resumed_esi = 0, resumed_ebp = 0;
};

TEST_F(ReactionStubHitTest, EveryStubRestartsTheVictimAndReturnsIntoTheAttackTest) {
  struct Side {
    uint32_t attacker, attacker_object, victim;
    uint16_t ended, kept;
  };
  const Side sides[] = {{P1_PROCESS, P1_OBJECT, P2_PROCESS, 0x2027, 0x2026},
                        {P2_PROCESS, P2_OBJECT, P1_PROCESS, 0x2026, 0x2027}};
  for (const Side& side : sides) {
    for (size_t i = 0; i < kStubs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "stub " << std::hex << kStubs[i].stub << " attacker " << side.attacker);
      SetUp();
      harness_plant32(HIT_REACTION_ROUTINES + 4 * i, kStubs[i].stub);
      harness_plant16(DESCRIPTOR + 0x0, 10);
      harness_plant16(DESCRIPTOR + 0x2, static_cast<uint16_t>(-20));
      harness_plant16(DESCRIPTOR + 0x4, 20);
      harness_plant16(DESCRIPTOR + 0x6, 10);
      harness_plant16(DESCRIPTOR + 0x8, static_cast<uint16_t>((i << 8) | 0x02));
      harness_plant16(DESCRIPTOR + 0xA, 0x0101);
      // The victim sleeps with a resume address and data stack of its own.
      harness_plant32(side.victim + 0x1C, 0x00390F80u);
      harness_plant32(side.victim + 0x08, side.victim + 0x40);
      use_process(side.attacker, side.attacker_object);
      harness_set_reg(EAX, DESCRIPTOR);
      const uint32_t esp = harness_reg(ESP);
      ASSERT_TRUE(call(ATTACK_CHECK_HIT));
      EXPECT_TRUE(carry());
      EXPECT_EQ(harness_reg(ESP), esp);
      EXPECT_EQ(harness_reg(ESI), side.attacker);
      EXPECT_EQ(mem_read32(side.victim + 0x1C), kStubs[i].body);
      const std::vector<uint16_t> ids = active_ids();
      EXPECT_EQ(std::count(ids.begin(), ids.end(), side.ended), 0);
      EXPECT_EQ(std::count(ids.begin(), ids.end(), side.kept), 1);
      // The next pass runs the victim at the body with an empty EBP stack.
      // The two bodies of this unit are seen at their first call out.
      for (auto [body, first_call] : {std::pair<uint32_t, uint32_t>{0x0041D9ADu, 0x0041875Cu}, {0x0041DE6Fu, 0x00419F0Au}}) {
        if (kStubs[i].body != body) continue;
        harness_stub(first_call, [this, resume_at = body] {
          resumed = resume_at;
          resumed_esi = g_cpu.regs[ESI];
          resumed_ebp = g_cpu.regs[EBP];
          mem_write32(g_cpu.regs[ESP], HARNESS_SENTINEL_EIP);
        });
      }
      EXPECT_EQ(resumed, 0u);
      harness_set_reg(ESI, PROCESS_LIST_HEAD);
      ASSERT_TRUE(call(SCHEDULER_NEXT));
      EXPECT_EQ(resumed, kStubs[i].body);
      EXPECT_EQ(resumed_esi, side.victim);
      EXPECT_EQ(resumed_ebp, side.victim + PROCESS_DATA_STACK);
    }
  }
}

// A table entry may name the lone RET at 0041D9A5h: the attack test still
// reports its hit, and nobody is restarted or ended.
TEST_F(ReactionStubHitTest, LoneReturnInTheTableRestartsNobody) {
  harness_plant32(HIT_REACTION_ROUTINES + 4, 0x0041D9A5u);
  harness_plant16(DESCRIPTOR + 0x0, 10);
  harness_plant16(DESCRIPTOR + 0x2, static_cast<uint16_t>(-20));
  harness_plant16(DESCRIPTOR + 0x4, 20);
  harness_plant16(DESCRIPTOR + 0x6, 10);
  harness_plant16(DESCRIPTOR + 0x8, 0x0102);
  harness_plant16(DESCRIPTOR + 0xA, 0x0101);
  harness_plant32(P2_PROCESS + 0x1C, 0x00390F80u);
  harness_plant32(P2_PROCESS + 0x08, P2_PROCESS + 0x40);
  use_process(P1_PROCESS, P1_OBJECT);
  harness_set_reg(EAX, DESCRIPTOR);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(call(ATTACK_CHECK_HIT));
  EXPECT_TRUE(carry());
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(ESI), P1_PROCESS);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x1C), 0x00390F80u);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x08), P2_PROCESS + 0x40);
  EXPECT_EQ(active_ids(), (std::vector<uint16_t>{1, 2, 0x2027, 0x2026}));
}

class Unit21ServicesTest : public MoveReactionTest {};

TEST_F(Unit21ServicesTest, WordHistoryTakesTheNewWordFirstForEitherPlayer) {
  for (auto [object, words] : {std::pair<uint32_t, uint32_t>{P1_OBJECT, P1_WORDS}, {P2_OBJECT, P2_WORDS}}) {
    SetUp();
    // Action words, past a byte.
    for (uint32_t k = 0; k < 6; ++k) harness_plant16(words + 2 * k, static_cast<uint16_t>((k == 5 ? 0x801 : 0x301) + k));
    harness_plant16(words + 0x0C, 0xBEEF);  // past the history: word stores leave it
    harness_plant32(ENGINE_TEMP_50, 0x309);
    harness_set_reg(ECX, 0xABCD0000u);
    harness_set_reg(EDI, object);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(FIGHTER_HALT);
    ASSERT_TRUE(run(0x0041DD93u));
    EXPECT_EQ(harness_reg(ESP), esp);  // back with only its return address popped
    std::vector<uint16_t> got;
    for (uint32_t k = 0; k < 6; ++k) got.push_back(mem_read16(words + 2 * k));
    EXPECT_EQ(got, (std::vector<uint16_t>{0x309, 0x301, 0x302, 0x303, 0x304, 0x305}));
    EXPECT_EQ(mem_read16(words + 0x0C), 0xBEEFu);
    EXPECT_EQ(harness_reg(ECX), 0x305u);  // the pushed dword, ending as the old +8
  }
}

TEST_F(Unit21ServicesTest, WordHistoryOfPlayerTwoLeavesPlayerOnesAlone) {
  for (uint32_t k = 0; k < 6; ++k) harness_plant16(P1_WORDS + 2 * k, 0x11);
  harness_plant32(ENGINE_TEMP_50, 9);
  harness_set_reg(EDI, P2_OBJECT);
  harness_set_reg(ESI, P2_PROCESS);
  guest_push32(FIGHTER_HALT);
  ASSERT_TRUE(run(0x0041DD93u));
  EXPECT_EQ(mem_read16(P2_WORDS), 9u);
  EXPECT_EQ(mem_read16(P1_WORDS), 0x11u);
}

class Action0503Test : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    harness_unstub(0x0041DD0Eu);
    harness_unstub(0x0041DD50u);
    harness_plant32(0x005115C0u, 0x00390500u);  // kind 0's routine
    // A per-kind routine works on the fighter's process ESI and object EDI and
    // returns with them: fighter_action_0503 goes on with both.
    record(0x00390500u, "kind_routine", PLAIN, {}, {}, StubContract{stub_regs({ESI, EDI}), 0, 0});
    record(0x004167C0u, "update_images");
    record(0x00419740u, "bottom_to_floor");
    record(0x0040A7D7u, "store_ground_y");
    for (uint32_t k = 0; k < 6; ++k) harness_plant16(P1_WORDS + 2 * k, static_cast<uint16_t>(k + 1));
    harness_plant16(P1_PROCESS + 0x6A, 0x0777);
    harness_plant16(P1_PROCESS + 0x6C, 0xBEEF);  // the attacker's action word is a word
    harness_plant16(P1_OBJECT + 0x1C, 0x1011);
  }
};

TEST_F(Action0503Test, ActionWord506FirstResetsThePoseThenBothAreAlike) {
  const Lines tail = {"drop_extra_object", "restore_kind_palette", "player_set_move_table_a", "face_opponent", "stop"};
  struct Case {
    uint16_t action, flags;
    Lines head;
    uint8_t damage_off;
    uint16_t object_flags = 0x5011, object_after = 0x6011;
  };
  const std::vector<Case> cases = {
      {0x506, 0x0000,
       {"kind_routine", "select 0", "script_step", "restore_kind_palette", "update_images", "bottom_to_floor",
        "store_ground_y"},
       0},
      {0x111, 0x0008, {"kind_routine"}, 1},
      // 406h shares 506h's low byte; every flag but bits 2 and 3 set; on the
      // object every flag but bits 0, 2000h and 4000h.
      {0x406, 0xFFF3, {"kind_routine"}, 0, 0x9FFE, 0xAFFE},
      // Flag 4 alone (the opponent restarted this fighter, and it is hit
      // again before it recovered): damage stays on.
      {0x302, 0x0004, {"kind_routine"}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(P1_PROCESS + 0x40, c.action);
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    harness_plant8(DAMAGE_OFF + 1, 1);  // the byte after it: a fighter defeated
    harness_plant16(P1_OBJECT + 0x1C, c.object_flags);
    ASSERT_TRUE(call_routine(0x0041DD0Eu));
    Lines want = c.head;
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(lines, want) << std::hex << c.action;
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x503u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), c.flags | 0x4u);
    EXPECT_EQ(mem_read8(DAMAGE_OFF), c.damage_off);
    EXPECT_EQ(mem_read8(DAMAGE_OFF + 1), 1u);
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), c.object_after);  // bit 1000h out, 2000h in, the others kept
    EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0x777u);
    EXPECT_EQ(mem_read16(P1_WORDS), 0x777u);
    EXPECT_EQ(mem_read16(P1_WORDS + 0x0A), 5u);
  }
}

class EdgeThrowTest : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    harness_unstub(0x0041DDC9u);
    harness_unstub(0x0041DE02u);
    record(0x0040BAA8u, "opponent_airborne", PLAIN, {}, [this] { set_cf(opponent_airborne); });
    record(0x00419120u, "edge_distance", PLAIN, {}, [this] {
      mem_write32(ENGINE_TEMP_48, left);
      mem_write32(ENGINE_TEMP_4C, right);
    });
  }
  bool opponent_airborne = false;
  uint32_t left = 0, right = 0;
};

TEST_F(EdgeThrowTest, GroundedReturnsAndAirborneThrows) {
  const Lines throw_lines = {"sound_random_4_from_0", "away 19999", "select 42",
                             "fall 8 fff9c000 g=6400 t=0 ->41de4d", "end knockdown_fall_landing"};
  struct Case {
    bool airborne, opponent_airborne;
    uint32_t left, right;
    uint8_t counter, counter_after;
    bool restarts;
  };
  const std::vector<Case> cases = {
      {true, false, 70, 70, 0, 1, false},  {true, false, 70, 70, 1, 2, true}, {true, false, 70, 70, 0xFF, 0, false},
      {true, false, 69, 200, 0, 0, true},  {true, false, 200, 69, 0, 0, true}, {true, true, 0, 0, 5, 5, false},
      // Right limit 32767 (+319) and the fighter at x -32470: 65556 pixels, far from that edge.
      {true, false, 70, 0x10014u, 0, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    airborne = c.airborne;
    opponent_airborne = c.opponent_airborne;
    left = c.left;
    right = c.right;
    harness_plant8(P1_PROCESS + 0x56, c.counter);
    use_process(P1_PROCESS, P1_OBJECT);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(0x00390E00u);  // the caller's return address, dropped
    ASSERT_TRUE(run(0x0041DDC9u));
    EXPECT_EQ(harness_reg(ESP), esp);
    Lines want = {"airborne", "opponent_airborne"};
    if (!c.opponent_airborne) want.push_back("edge_distance");
    if (c.restarts) want.push_back("replace_opponent_helpers 41f80f");
    want.insert(want.end(), throw_lines.begin(), throw_lines.end());
    EXPECT_EQ(lines, want) << c.left << " " << c.right << " " << int(c.counter);
    EXPECT_EQ(mem_read8(P1_PROCESS + 0x56), c.counter_after);
  }
  // On the ground: straight back to the caller.
  SetUp();
  airborne = false;
  ASSERT_TRUE(call_routine(0x0041DDC9u));
  EXPECT_EQ(lines, Lines{"airborne"});
}

TEST_F(Unit21ServicesTest, SeekLastVoiceCounterAndButtons) {
  // script_seek_last: from inside the script and from the 0 itself.
  harness_unstub(0x0041D42Bu);
  // The script ends at a 64K boundary; its second item has a zero low word.
  const uint32_t script = 0x0062FFF0u;
  for (uint32_t k = 0; k < 4; ++k) harness_plant32(script + 4 * k, k == 1 ? 0x00670000u : k + 1);
  harness_plant32(script + 16, 0);
  for (auto [start, want] : {std::pair<uint32_t, uint32_t>{script, script + 12}, {script + 16, script + 12}}) {
    harness_plant32(SCRIPT_REG, start);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(call_routine(0x0041D42Bu));
    EXPECT_EQ(mem_read32(SCRIPT_REG), want);
    EXPECT_EQ(harness_reg(ESP), esp);  // a plain RET
  }
  // voice_alternate_116_73: the counter's new value decides, and it wraps.
  lines.clear();
  harness_plant8(LINK_SOUND_COUNTER, 0xFD);
  harness_plant8(LINK_SOUND_COUNTER + 1, 0x5A);  // the byte after it
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(call_routine(0x0041D448u));
  EXPECT_EQ(lines, (Lines{"player_sound 73", "player_sound 116", "player_sound 73", "player_sound 116"}));
  EXPECT_EQ(mem_read8(LINK_SOUND_COUNTER), 1u);
  EXPECT_EQ(mem_read8(LINK_SOUND_COUNTER + 1), 0x5Au);
  // read_player_buttons: player 2's bits come from the high word.
  hold(0x0001, 0x0010);
  harness_plant32(0x005498A8u, 0x00691000u);  // the dword after the driver's address, to a driver with all held
  harness_plant32(0x00691010u, 0);
  harness_set_reg(EAX, 0x10);
  harness_set_reg(EDI, P2_OBJECT);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(FIGHTER_HALT);
  ASSERT_TRUE(run(0x0041D48Cu));
  EXPECT_EQ(harness_reg(ESP), esp);  // a plain RET
  EXPECT_EQ(harness_reg(EDX), 0x10u);
  EXPECT_EQ(harness_flags() & ZF, 0u);
  harness_set_reg(EAX, 0x08);  // a button player 2 does not hold
  harness_set_reg(EDI, P2_OBJECT);
  guest_push32(FIGHTER_HALT);
  ASSERT_TRUE(run(0x0041D48Cu));
  EXPECT_EQ(harness_reg(EDX), 0u);
  harness_set_reg(EAX, 0x10);
  harness_set_reg(EDI, P1_OBJECT);
  guest_push32(FIGHTER_HALT);
  ASSERT_TRUE(run(0x0041D48Cu));
  EXPECT_EQ(harness_reg(EDX), 0u);
  EXPECT_NE(harness_flags() & ZF, 0u);
}

// ---- The two moves ------------------------------------------------------------

constexpr uint32_t SECOND_CHAIN = 0x00601400u;
constexpr uint32_t SCREEN_LEFT_X = 0x00524C9Cu, SCREEN_RIGHT_BASE_X = 0x00524CA0u;

class Move0309Test : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    harness_unstub(FIGHTER_STOP_AND_FACE);
    record(0x0040B90Du, "draw_in_front");
    record(0x0040A004u, "create_kind2", PLAIN, {}, [] {
      g_cpu.regs[EDI] = SECOND_CHAIN;
      mem_write16(P1_PROCESS + 0x54, 0);
    });
    record(0x00419BFDu, "animated_chain_add");
    record(0x004193D6u, "set_palette_marked", PLAIN, [] { return hex(g_cpu.regs[EAX]); });
    record(0x00419378u, "display_insert_chain_b");
    record(0x00419CB2u, "anchor_xy_of", PLAIN, {}, [this] {
      anchor_of = g_cpu.regs[EAX];
      g_cpu.regs[ECX] = static_cast<uint32_t>(opponent_x);
    });
    record(0x0041948Eu, "animated_chain_delete");
    record(0x0040B8F2u, "move_table_b");
    record(0x00409CBEu, "start_stance");
    harness_plant32(SCREEN_LEFT_X, 20);
    harness_plant32(SCREEN_RIGHT_BASE_X, 40);  // the right edge at 359
    harness_plant16(P1_PROCESS + 0x54, 0x0221);
    harness_plant32(SECOND_CHAIN + 0x48, 0x00ABCD07u);  // left by the pool's earlier user
  }
  int32_t opponent_x = 200;
  uint32_t anchor_of = 0;
};

TEST_F(Move0309Test, WholeMoveThenTwelvePassesInStance) {
  opponent_x = 257;  // 102 from the right edge
  harness_plant16(P1_PROCESS + 0x54, 0x0220);
  harness_plant16(P1_OBJECT + 0x1C, 0x0200);
  harness_plant16(P1_OBJECT + 0x1E, 0);
  std::vector<uint32_t> aligned_to;
  uint16_t flags_during_move = 0;
  on_line = [&](const std::string& l) {
    if (l == "align_to") aligned_to.push_back(g_cpu.regs[EAX]);
    if (l == "sound 8") flags_during_move = mem_read16(P1_OBJECT + 0x1C);
    // The pose reset clears bits 12 and 13 of the object's flags.
    if (l == "process_reset_pose") mem_write16(P1_OBJECT + 0x1C, mem_read16(P1_OBJECT + 0x1C) & 0xCFFFu);
  };
  react(0x0041D0DAu);
  const Lines want = {"stop", "to_ground", "face_opponent", "draw_in_front", "player_set_move_table_a",
                      "store_input_stamp 524cf4", "sound 8", "create_kind2", "animated_chain_add", "select 24",
                      "script_step", "align_to", "set_palette_marked 50fbd4", "display_insert_chain_b",
                      "spawn 41d240 2018", "anchor_xy_of", "align_to", "chain_move 601000 67,0", "to_ground",
                      "face_opponent", "set_palette_marked 50fbd4", "select 49", "run 2 s=610310",
                      "restore_kind_palette", "select 0", "script_step", "move_table_b", "process_reset_pose",
                      "start_stance", "sleep 12 ->41d105", "end fighter_idle"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x309u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x230u);  // the flags the creation cleared are back
  EXPECT_EQ(mem_read32(SECOND_CHAIN + 0x48), 2u);
  EXPECT_EQ(flags_during_move, 0x1200u);  // bit 1000h added by the stop, the others kept
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x1200u);  // and again after the pose reset
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1E), 0u);
  ASSERT_FALSE(aligned_to.empty());
  // The second chain is first aligned to the fighter, then placed by the opponent.
  EXPECT_EQ(aligned_to, (std::vector<uint32_t>{P1_OBJECT, P2_OBJECT}));
  EXPECT_EQ(anchor_of, P2_OBJECT);
}

TEST_F(Move0309Test, OffsetSignByTheDistancesFromBothEdges) {
  // Edges: left value 20, right 359.
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {257, 67}, {256, -67}, {122, 67}, {123, -67}, {380, 67}, {0, 67}, {-82, 67}, {-83, -67},
      {258, 67}, {19, 67},
  };
  for (auto [x, offset] : cases) {
    SetUp();
    opponent_x = x;
    react(0x0041D0DAu);
    EXPECT_EQ(only("chain_move"), Lines{"chain_move 601000 " + std::to_string(offset) + ",0"}) << x;
    EXPECT_EQ(only("select"), (Lines{"select 24", "select 49", "select 0"})) << x;
  }
  // A left edge at -100: x 0 lies 100 from it.
  SetUp();
  harness_plant32(SCREEN_LEFT_X, 0xFFFFFF9Cu);
  opponent_x = 0;
  react(0x0041D0DAu);
  EXPECT_EQ(only("chain_move"), Lines{"chain_move 601000 67,0"});
  // A scene scrolled from -300 to -200: the right edge at 119, and x 17 lies
  // 102 from it (317 from the left edge value).
  SetUp();
  harness_plant32(SCREEN_LEFT_X, 0xFFFFFED4u);
  harness_plant32(SCREEN_RIGHT_BASE_X, 0xFFFFFF38u);
  opponent_x = 17;
  react(0x0041D0DAu);
  EXPECT_EQ(only("chain_move"), Lines{"chain_move 601000 67,0"});
  // Limits far left of 0: the right one at -400 puts its edge value at -81
  // (a sum below 0), and x -81 lies on it.
  SetUp();
  harness_plant32(SCREEN_LEFT_X, 0xFFFFFC18u);
  harness_plant32(SCREEN_RIGHT_BASE_X, 0xFFFFFE70u);
  opponent_x = -81;
  react(0x0041D0DAu);
  EXPECT_EQ(only("chain_move"), Lines{"chain_move 601000 67,0"});
}

TEST_F(Move0309Test, MirroredChainMovesTheOtherWay) {
  harness_unstub(0x00419779u);
  for (auto [flags, want] : {std::pair<uint16_t, uint16_t>{0x0000, 167}, {0x0010, 33}}) {
    SetUp();
    harness_unstub(0x00419779u);
    opponent_x = 257;
    harness_plant16(P1_OBJECT + 0x1C, flags);
    harness_plant16(P1_OBJECT + 0x12, 100);
    harness_plant32(P1_OBJECT + 0x04, 0);
    react(0x0041D0DAu);
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x12), want) << flags;
  }
}

TEST_F(Move0309Test, SecondChainProcessRunsItsScriptAndEnds) {
  react(0x0041D240u);
  EXPECT_EQ(lines, (Lines{"select 24", "run 2 s=610180", "animated_chain_delete", "end process_exit"}));
}

class Move2bTest : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    attacks = contact_at = 0;
    restarted = 0;
    record(0x0040B8CEu, "toward", PLAIN, [] { return hex(g_cpu.regs[EAX]); }, [] {
      g_cpu.regs[EAX] = 0xFFF80000u;  // the signed speed
      g_cpu.regs[EBX] = P1_WALK_VELOCITY;
    });
    record(0x0040B89Au, "descriptor", PLAIN, eax_text);
    record(0x0040B591u, "attack", PLAIN, {}, [this] {
      ++attacks;
      const bool hit = attacks == contact_at;
      mem_write32(HIT_WAS_BLOCKED, hit ? restarted : 0xBADu);
      set_cf(hit);
    });
    record(0x00419260u, "opponent_reset_action");
    record(FIGHTER_STOP_AND_FACE, "stop_and_face");
    for (uint32_t a : {P1_WALK_VELOCITY, P2_WALK_VELOCITY, P1_OBJECT + 8, P2_OBJECT + 8}) harness_plant32(a, 0x12345u);
  }

  Lines rush(int passes) const {
    Lines l = {"stop_and_face", "toward 80000", "stop", "select 43", "run_with_action 3 112", "run 3 s=6102b0",
               "player_sound 116", "run 4 s=6102b0"};
    for (int k = 0; k < passes; ++k) {
      l.push_back("sleep 1 ->41d308");
      l.push_back("descriptor 20");
      l.push_back("attack");
    }
    return l;
  }
  static void retreat(Lines& l) {
    for (const char* s : {"select 9", "away 33333", "fall 2 fff9c000 g=4b00 t=0 ->41d426", "end fighter_idle"})
      l.push_back(s);
  }

  int attacks = 0;
  int contact_at = 0;
  uint32_t restarted = 0;
};

TEST_F(Move2bTest, WithoutContactTheRushLasts26Passes) {
  harness_plant16(P1_OBJECT + 0x1C, 0x0200);
  harness_plant16(P1_OBJECT + 0x1E, 0);
  react(0x0041D26Du, 200000);
  Lines want = rush(26);
  want.push_back("stop");
  want.push_back("end fighter_idle");
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x2200u);  // bit 2000h added, the others kept
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1E), 0u);
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0xFFF80000u);  // set again after the first scripts
}

TEST_F(Move2bTest, ContactThatRestartedTheOpponentGoesStraightToTheRetreat) {
  contact_at = 3;
  restarted = 1;
  react(0x0041D26Du);
  Lines want = rush(3);
  retreat(want);
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x602u);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
}

TEST_F(Move2bTest, HoldLasts32PassesWithBothFightersAtOneSpeed) {
  contact_at = 2;
  std::vector<uint32_t> speeds;
  on_line = [&](const std::string& l) {
    if (l == "sound 10") mem_write32(P1_WALK_VELOCITY, 0x12345u);  // the rush's speed has changed meanwhile
    if (l == "sleep 1 ->41d399" && speeds.empty())
      for (uint32_t a : {P1_WALK_VELOCITY, P2_WALK_VELOCITY, P1_OBJECT + 8, P2_OBJECT + 8})
        speeds.push_back(mem_read32(a));
  };
  react(0x0041D26Du, 200000);
  Lines want = rush(2);
  want.push_back("sound 10");
  want.push_back("opponent_reset_action");
  for (int k = 0; k < 32; ++k) want.push_back("sleep 1 ->41d399");
  want.push_back("sound 9");
  retreat(want);
  EXPECT_EQ(lines, want);
  EXPECT_EQ(speeds, std::vector<uint32_t>(4, 0xFFF80000u));
  const Call* restart = last_call(PROCESS_RESTART);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->regs[EAX], P2_PROCESS);
  EXPECT_EQ(restart->regs[EDX], 0x0041F9F5u);
}

// The fighter of side 2 holds the same way: its own and its opponent's speeds.
TEST_F(Move2bTest, HoldOfTheSecondSidesFighterSetsBothSpeeds) {
  record(0x0040B8CEu, "toward", PLAIN, [] { return hex(g_cpu.regs[EAX]); }, [] {
    g_cpu.regs[EAX] = 0x00080000u;
    g_cpu.regs[EBX] = P2_WALK_VELOCITY;
  });
  contact_at = 2;
  std::vector<uint32_t> speeds;
  on_line = [&](const std::string& l) {
    if (l == "sleep 1 ->41d399" && speeds.empty())
      for (uint32_t a : {P1_WALK_VELOCITY, P2_WALK_VELOCITY, P1_OBJECT + 8, P2_OBJECT + 8})
        speeds.push_back(mem_read32(a));
  };
  use_process(P2_PROCESS, P2_OBJECT);
  ASSERT_TRUE(run(0x0041D26Du, FIGHTER_HALT, 200000)) << lines_text();
  EXPECT_EQ(speeds, std::vector<uint32_t>(4, 0x00080000u));
  EXPECT_EQ(only("sleep").size(), 2u + 32u);
  const Call* restart = last_call(PROCESS_RESTART);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->regs[EAX], P1_PROCESS);
}

TEST_F(Move2bTest, HoldEndsAtTheFirstZeroSpeed) {
  for (uint32_t stopped : {P1_WALK_VELOCITY, P2_WALK_VELOCITY, P1_OBJECT + 8, P2_OBJECT + 8}) {
    SetUp();
    contact_at = 1;
    int holds = 0;
    // The y speeds beside the x speeds are not 0: only the x speed counts.
    harness_plant32(P1_OBJECT + 0x0C, 0x00012345u);
    harness_plant32(P2_OBJECT + 0x0C, 0x00012345u);
    on_line = [&](const std::string& l) {
      if (l == "sleep 1 ->41d399" && ++holds == 5) mem_write32(stopped, 0);
    };
    react(0x0041D26Du);
    EXPECT_EQ(only("sleep").size(), 1u + 5u) << std::hex << stopped;
    EXPECT_EQ(lines[lines.size() - 5], "sound 9");
  }
}

}  // namespace
}  // namespace reaction

namespace reaction {
namespace {

using Lines = std::vector<std::string>;

// ---- The reaction bodies of unit 21 -----------------------------------------

constexpr uint32_t BOUNCER = 0x00605000u;  // the bouncing object's process
constexpr uint32_t PROJECTILE_OBJECT = 0x00601500u, PROJECTILE_PART = 0x00601600u;

class Unit21BodiesTest : public MoveReactionTest {
 protected:
  void SetUp() override {
    MoveReactionTest::SetUp();
    objects = {0x00601300u, 0x00601700u, 0x00601800u, 0x00601900u};
    next_object = 0;
    record(0x0041B01Bu, "capture_victim_final_shakes", END);
    record(0x00419E37u, "object_create_from_desc_2", PLAIN, [] { return hex(mem_read32(0x00524B60u)); },
           [this] { g_cpu.regs[EDI] = objects[next_object++ % objects.size()]; });
    record(0x00411397u, "set_image_flags", PLAIN,
           [] { return hex(g_cpu.regs[EBX]) + " " + hex(g_cpu.regs[EDX]); });
    record(0x0041D866u, "palette_acquire", PLAIN, [] { return hex(g_cpu.regs[EAX]); }, [] {
      g_cpu.regs[EAX] = 7;
      set_zf(false);
    });
    record(0x00419A7Du, "fall_images", BY_EBP, [] {
      return std::to_string(g_cpu.regs[EAX]) + " " + hex(g_cpu.regs[EBX]) + " g=" + hex(mem_read32(AUX_REG_58)) +
             " x=" + hex(mem_read32(g_cpu.regs[EDI] + 8));
    });
    record(0x0041980Fu, "set_priority", PLAIN, [] { return eax_text() + " " + hex(g_cpu.regs[EDI]); });
    record(0x0041E142u, "link_retreat", END);
    record(0x0041E17Au, "link_follow_distance");
    record(0x0041DFCCu, "move_chain_pair_sleep_2", END, [] {
      return std::to_string(g_cpu.regs[EAX]) + "," + std::to_string(g_cpu.regs[EBX]) + " n=" +
             std::to_string(mem_read32(AUX_REG_58)) + " ->" + hex(mem_read32(g_cpu.regs[EBP]));
    });
  }
  std::vector<uint32_t> objects;
  size_t next_object = 0;
};

TEST_F(Unit21BodiesTest, BounceReactionStartsTheBouncingObjectThenTheFinalShakes) {
  harness_plant32(created + 0x0C, 0x1234u);
  react(0x0041D9ADu);
  EXPECT_EQ(lines, (Lines{"kind_jump_50ee80", "select 79", "script_step", "spawn 41d9ee 2022", "sleep 48 ->41d9e9",
                          "end capture_victim_final_shakes"}));
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 79) + 24);
  EXPECT_EQ(mem_read32(created + 0x0C), P1_OBJECT);  // the new process's aux_reg_5c
  // With the pool exhausted there is no record: nothing is stored at 0.
  SetUp();
  created = 0;
  harness_plant32(0x0000000Cu, 0x00AB00CDu);
  react(0x0041D9ADu);
  EXPECT_EQ(mem_read32(0x0000000Cu), 0x00AB00CDu);
  EXPECT_EQ(lines.back(), "end capture_victim_final_shakes");
  // A script that ends a 64K block: the position 24 bytes on lies in the next.
  SetUp();
  record(0x00409CA6u, "select", PLAIN, {}, [] { mem_write32(SCRIPT_REG, 0x0061FFF0u); });
  react(0x0041D9ADu);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00620008u);
}

TEST_F(Unit21BodiesTest, BouncingObjectMakesThreeBouncesAwayFromTheNearerEdge) {
  struct Case {
    int16_t scroll;
    uint16_t x;
    uint32_t speed;
    uint16_t landing_y = 150;
  };
  // The edges lie at scroll and scroll + 319: equal distances cannot occur.
  // An object beyond the right edge is nearer that edge too. A landing below
  // row 255 (a scene scrolled down) puts the dust there too.
  const std::vector<Case> cases = {{0, 159, 0x16666u}, {0, 160, 0xFFFE999Au}, {-50, 109, 0x16666u},
                                   {-50, 110, 0xFFFE999Au}, {0, 330, 0xFFFE999Au}, {-50, 300, 0xFFFE999Au},
                                   {0, 159, 0x16666u, 300},
                                   // Left of the left edge: nearer it. A negative x in a scene
                                   // scrolled below 0 is read as a word above 8000h: far from
                                   // both edges, the farther one being the left.
                                   {100, 51, 0x16666u}, {-50, 0xFFEC, 0xFFFE999Au},
                                   // Right of the screen of a scene scrolled to -400: nearer its right edge.
                                   {-400, 100, 0xFFFE999Au}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(0x00556392u, static_cast<uint16_t>(c.scroll));
    harness_plant16(P1_OBJECT + 0x12, c.x);
    harness_plant16(P1_OBJECT + 0x1C, 0x1234);
    harness_plant32(P1_OBJECT + 0x48, 3);
    harness_plant32(0x0050F1CCu + 3 * 4, 0x00390900u);
    harness_plant32(script_address(0, 85), 0x00777000u);
    harness_plant32(FLOOR_LINE, 180);
    harness_plant32(AUX_REG_5C, P1_OBJECT);
    // Each dust cloud starts with words that only the right stores replace:
    // its +1Ah is cleared, and the words beside its x and y stay as they are.
    for (size_t k = 1; k < objects.size(); ++k) {
      harness_plant16(objects[k] + 0x14, 0x5A5A);
      harness_plant16(objects[k] + 0x18, 0xA5A5);
      harness_plant16(objects[k] + 0x1A, 0xFFFF);
    }
    harness_plant16(objects[0] + 0x1A, 0xFFFF);  // the bouncing object's priority word becomes 1
    // The bouncing object's kind, palette and y, and the process's ground word,
    // start with what an earlier user left there.
    harness_plant32(objects[0] + 0x48, 0x00ABCDEFu);
    harness_plant16(objects[0] + 0x28, 0xFFFF);
    harness_plant16(objects[0] + 0x16, 0xFFFF);
    harness_plant16(BOUNCER + 0x42, 0xFFFF);
    for (size_t k = 1; k < objects.size(); ++k) harness_plant16(objects[k] + 0x16, 0xFFFF);
    // Each fall lands the object somewhere else, and leaves its speed and
    // the per-tick argument changed: every bounce sets both again and puts
    // its dust where that bounce landed.
    std::pair<uint16_t, uint16_t> before_first_fall{};
    int falls = 0;
    const uint32_t bouncing = objects[0];
    record(0x00419A7Du, "fall_images", BY_EBP,
           [] {
             return std::to_string(g_cpu.regs[EAX]) + " " + hex(g_cpu.regs[EBX]) + " g=" + hex(mem_read32(AUX_REG_58)) +
                    " t=" + hex(mem_read32(ENGINE_TEMP_4C)) + " x=" + hex(mem_read32(g_cpu.regs[EDI] + 8));
           },
           [&] {
             if (falls == 0) before_first_fall = {mem_read16(bouncing + 0x12), mem_read16(bouncing + 0x16)};
             ++falls;
             mem_write16(bouncing + 0x12, static_cast<uint16_t>(c.x + 20 * falls));
             mem_write16(bouncing + 0x16, static_cast<uint16_t>(c.landing_y - falls));
             mem_write32(bouncing + 0x08, 0);
             mem_write32(ENGINE_TEMP_4C, 0x1234);
           });
    use_process(BOUNCER, 0);
    ASSERT_TRUE(run(0x0041D9EEu));
    const std::string x = hex(c.speed);
    const Lines want = {
        "sound_request_cl 248", "object_create_from_desc_2 511522", "select 85", "set_image_flags 777000 1234",
        "palette_acquire 390900", "display_insert_b", "shake 8,8",
        "fall_images 6 fff83000 g=6400 t=0 x=" + x, "shake 4,4", "sound_random_2_from_14", "sound 21",
        "object_create_from_desc_2 50b070", "set_image 51bc04", "display_insert_b",
        "fall_images 6 fff9c000 g=4b00 t=0 x=" + x, "shake 4,4", "sound_random_2_from_14", "sound 21",
        "object_create_from_desc_2 50b070", "set_image 51bc04", "display_insert_b",
        "fall_images 6 fffce000 g=4b00 t=0 x=" + x, "shake 4,4", "sound_random_2_from_14", "sound 21",
        "object_create_from_desc_2 50b070", "set_image 51bc04", "display_insert_b", "end process_sleep_forever"};
    EXPECT_EQ(lines, want) << c.scroll << " " << c.x;
    EXPECT_EQ(mem_read32(BOUNCER + 0x24), c.speed);
    EXPECT_EQ(mem_read32(bouncing + 0x48), 3u);
    EXPECT_EQ(mem_read16(bouncing + 0x28), 7u);
    EXPECT_EQ(mem_read16(bouncing + 0x1A), 1u);
    EXPECT_EQ(before_first_fall, (std::pair<uint16_t, uint16_t>{c.x, 68}));
    EXPECT_EQ(mem_read16(BOUNCER + 0x42), 168u);
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(testing::Message() << "dust " << k);
      const uint32_t dust = objects[k];
      EXPECT_EQ(mem_read16(dust + 0x16), c.landing_y - k + 6);
      EXPECT_EQ(mem_read16(dust + 0x12), static_cast<uint16_t>(c.x + 20 * k));
      EXPECT_EQ(mem_read16(dust + 0x1A), 0u);
      EXPECT_EQ(mem_read16(dust + 0x14), 0x5A5Au);
      EXPECT_EQ(mem_read16(dust + 0x18), 0xA5A5u);
    }
    EXPECT_EQ(harness_reg(EDI), bouncing);
  }
}

TEST_F(Unit21BodiesTest, AllPaletteSlotsTakenEndTheProgram) {
  harness_unstub(0x0041D866u);
  EXPECT_EXIT(
      {
        for (uint32_t s = 0; s < 24; ++s) {
          harness_plant32(0x005443A8u + 8 * s, 0x00390A00u + 0x10 * s);
          harness_plant16(0x005443A8u + 8 * s + 4, 1);
          harness_plant16(0x00390A00u + 0x10 * s, 2);
        }
        harness_plant32(0x0050F1CCu, 0x00390900u);
        harness_plant16(0x00390900u, 4);
        harness_plant32(AUX_REG_5C, P1_OBJECT);
        use_process(BOUNCER, 0);
        run(0x0041D9EEu);
      },
      testing::ExitedWithCode(1), "trap at 0041DA49: no free palette slot");
}

TEST_F(Unit21BodiesTest, TakeProjectileHoldsTheObjectAndFollowsOrRetreats) {
  struct Case {
    uint32_t distance;
    uint16_t fighter_flags, object_flags;
    uint32_t mirrored_arg, flags_arg;
    Lines tail;
  };
  const std::vector<Case> cases = {
      {88, 0x0000, 0x1013, 0x10, 0x1013, {"end link_retreat"}},
      {89, 0x0010, 0x1013, 0x00, 0x1003, {"link_follow_distance", "end move_chain_pair_sleep_2 0,2 n=6 ->41df9d"}},
      // Flag bits 0-3, 12 and 13 set (a script's flags command may set any): only bit 4 counts.
      {88, 0x300F, 0x1013, 0x10, 0x1013, {"end link_retreat"}},
      {88, 0xFFEF, 0x1013, 0x10, 0x1013, {"end link_retreat"}},  // every flag but 10h
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(P1_PROCESS + 0x50, 0x2044u);
    harness_plant32(P1_PROCESS + 0x4C, PROJECTILE_OBJECT);
    harness_plant32(PROJECTILE_OBJECT + 0x04, PROJECTILE_PART);
    harness_plant32(PROJECTILE_PART + 0x04, 0);
    harness_plant32(PROJECTILE_OBJECT + 0x40, 0x00390A00u);
    harness_plant32(PROJECTILE_OBJECT + 0x3C, 0x11111111u);
    harness_plant32(PROJECTILE_OBJECT + 0x44, 0x22222222u);
    harness_plant16(PROJECTILE_OBJECT + 0x1C, c.object_flags);
    // Beside the object's words: a word is read and words are stored there.
    harness_plant16(PROJECTILE_OBJECT + 0x18, 0xA5A5);
    harness_plant16(PROJECTILE_OBJECT + 0x1E, 0xBEEF);
    harness_plant16(PROJECTILE_OBJECT + 0x16, 0xFFFF);
    harness_plant16(PROJECTILE_OBJECT + 0x1A, 0xFFFF);
    // The process's registers still hold values from its earlier work.
    for (uint32_t r : {AUX_REG_58, AUX_REG_5C, ENGINE_TEMP_44, ENGINE_TEMP_48}) harness_plant32(r, 0x00ABCDEFu);
    harness_plant16(P1_OBJECT + 0x1C, c.fighter_flags);
    harness_plant32(FLOOR_LINE, 180);
    harness_plant32(ENGINE_TEMP_4C, 0x00AB0055u);  // cleared for fighter_action_0503
    distances = {c.distance};
    std::vector<uint32_t> blanked;
    on_line = [&](const std::string& l) {
      if (l == "set_image 50f264") blanked.push_back(g_cpu.regs[EDI]);
    };
    react(0x0041DE6Fu);
    Lines want = {"kill_processes_by_id 2044", "set_priority 78 601000", "set_priority 81 601100", "hit 0", "stop",
                  "to_ground", "spawn 40f466 2003", "kind_jump_50ee9c", "sound_request_cl 156", "kind_table_byte",
                  "select 5", "script_step", "set_image 50f264", "set_image 50f264", "opponent_distance_x"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(lines, want) << c.distance;
    EXPECT_EQ(kind_tables, std::vector<uint32_t>{0x00511532u});  // the projectile scripts by kind
    EXPECT_EQ(blanked, (std::vector<uint32_t>{PROJECTILE_OBJECT, PROJECTILE_PART}));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x402u);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), PROJECTILE_OBJECT);
    EXPECT_EQ(mem_read32(AUX_REG_5C), PROJECTILE_OBJECT);
    EXPECT_EQ(mem_read32(PROJECTILE_OBJECT + 0x40), 0u);
    EXPECT_EQ(mem_read32(PROJECTILE_OBJECT + 0x3C), 0x11111111u);  // the dwords beside it stay
    EXPECT_EQ(mem_read32(PROJECTILE_OBJECT + 0x44), 0x22222222u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), c.mirrored_arg);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_44), c.flags_arg);
    EXPECT_EQ(mem_read16(PROJECTILE_OBJECT + 0x16), 93u);
    EXPECT_EQ(mem_read16(PROJECTILE_OBJECT + 0x1A), 0x4Fu);
    EXPECT_EQ(mem_read16(PROJECTILE_OBJECT + 0x18), 0xA5A5u);
    EXPECT_EQ(mem_read16(PROJECTILE_OBJECT + 0x1C), c.object_flags);
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), c.fighter_flags | 0x1000u);
    EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  }
}

TEST_F(Unit21BodiesTest, ActionSoundOnlyFor111And115) {
  for (auto [action, sounds] : {std::pair<uint16_t, size_t>{0x111, 1}, {0x115, 1}, {0x112, 0}, {0x0115 + 0x100, 0}}) {
    lines.clear();
    harness_plant16(P1_PROCESS + 0x40, action);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(call_routine(0x0041DE52u));
    EXPECT_EQ(lines, Lines(sounds, "sound_request_cl 127")) << std::hex << action;
    EXPECT_EQ(harness_reg(ESP), esp) << std::hex << action;  // a plain RET
  }
}

}  // namespace
}  // namespace reaction
