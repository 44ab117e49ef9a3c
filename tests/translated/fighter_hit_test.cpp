// The attack hit test of unit 8: the attack box against the opponent's chain
// extent (edges, mirrored attacker, central part, kind 7), the block
// decision, damage and score, and the low-health warning process.
#include "tests/translated/fighter_fixture.h"

namespace fighter {
namespace {

constexpr uint32_t DESCRIPTOR = 0x00620000u;
constexpr uint32_t COUNTERS = 0x00621000u;  // side 0 counter, limit; side 1 counter, limit
constexpr uint32_t HIT_REACTION_BASE = 0x00390100u;
constexpr uint32_t BLOCK_REACTION_BASE = 0x00390200u;
constexpr uint32_t LOW_HEALTH_RECORD = 0x00604000u;

struct Box {
  int32_t top, bottom, left, right;
};

class HitTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    // Attacker: side 1 at anchor (100, 150); the opponent is side 2.
    anchors[P1_OBJECT] = {100, 150};
    stub(OBJECT_CHAIN_TOP, [this] { g_cpu.regs[EAX] = static_cast<uint32_t>(opponent.top); mark_scratch(); });
    stub(OBJECT_CHAIN_BOTTOM, [this] { g_cpu.regs[EBX] = static_cast<uint32_t>(opponent.bottom); mark_scratch(); });
    stub(OBJECT_CHAIN_LEFT, [this] {
      g_cpu.regs[EDX] = static_cast<uint32_t>(opponent.left);
      mem_write32(ENGINE_TEMP_40, static_cast<uint32_t>(opponent.left));
      mark_scratch();
    });
    stub(OBJECT_CHAIN_RIGHT, [this] { g_cpu.regs[ECX] = static_cast<uint32_t>(opponent.right); mark_scratch(); });
    stub(PLAYER_MARGIN, [this] {
      g_cpu.regs[EAX] = margin;
      measured.push_back(g_cpu.regs[EDI]);
    });
    // The hit reactions of the table are the reaction stubs: they end the
    // victim's helpers and restart its process, and keep ECX, EBP, ESI, EDI.
    const StubContract reaction_stub{stub_regs({ECX, EBP, ESI, EDI}), 0, 0};
    for (uint32_t i = 0; i < 8; ++i) {
      harness_plant32(HIT_REACTION_ROUTINES + 4 * i, HIT_REACTION_BASE + i);
      harness_plant32(BLOCK_REACTION_ROUTINES + 4 * i, BLOCK_REACTION_BASE + i);
      stub(HIT_REACTION_BASE + i, {}, reaction_stub);
    }
    harness_plant32(DAMAGE_TABLE + 0, COUNTERS + 0);
    harness_plant32(DAMAGE_TABLE + 4, COUNTERS + 4);
    harness_plant32(DAMAGE_TABLE + 8, COUNTERS + 8);
    harness_plant32(DAMAGE_TABLE + 12, COUNTERS + 12);
    harness_plant32(COUNTERS + 4, 100);   // limits
    harness_plant32(COUNTERS + 12, 100);
    harness_plant16(P1_PROCESS + 0x40, 0x0123);  // attacker's action word
    // A computer opponent that is not blocking.
    harness_plant16(P2_PROCESS + 0x54, 0);
    harness_plant16(P2_PROCESS + 0x40, 0);
    // Attack: x 10, y -20, 20 wide, 10 high -> box 110..130 x 130..140.
    descriptor(10, -20, 20, 10, 0x0302, 0x0819, 0x00050001u, 0);
    // Scratch words left holding addresses by earlier routines.
    for (uint32_t r : {ENGINE_TEMP_40, ENGINE_TEMP_44, ENGINE_TEMP_48, ENGINE_TEMP_4C, ENGINE_TEMP_50})
      harness_plant32(r, 0x00397000u);
  }

  // Each edge and the margin are taken of the opponent.
  void mark_scratch() {
    mem_write32(ENGINE_TEMP_4C, 0xBEEF0000u);
    measured.push_back(g_cpu.regs[EDI]);
  }

  static void descriptor(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t reaction, uint16_t damage,
                         uint32_t score, uint16_t flags) {
    harness_plant16(DESCRIPTOR + 0x0, static_cast<uint16_t>(x));
    harness_plant16(DESCRIPTOR + 0x2, static_cast<uint16_t>(y));
    harness_plant16(DESCRIPTOR + 0x4, static_cast<uint16_t>(w));
    harness_plant16(DESCRIPTOR + 0x6, static_cast<uint16_t>(h));
    harness_plant16(DESCRIPTOR + 0x8, reaction);
    harness_plant16(DESCRIPTOR + 0xA, damage);
    harness_plant32(DESCRIPTOR + 0xC, score);
    harness_plant16(DESCRIPTOR + 0x10, flags);
  }

  // Runs attack_check_hit; true on a hit. Checks the preserved values.
  bool check_hit(uint32_t attacker = P1_OBJECT) {
    harness_plant32(AUX_REG_58, 0x00395858u);
    harness_plant32(AUX_REG_5C, 0x00395C5Cu);
    harness_set_reg(EAX, DESCRIPTOR);
    measured.clear();
    const uint32_t esp = harness_reg(ESP);
    const uint32_t ebp = harness_reg(EBP);
    EXPECT_TRUE(call(ATTACK_CHECK_HIT));
    EXPECT_EQ(harness_reg(EAX), DESCRIPTOR);
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x00395858u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00395C5Cu);
    EXPECT_EQ(harness_reg(EDI), attacker);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(harness_reg(EBP), ebp);
    for (uint32_t o : measured) EXPECT_EQ(o, mem_read32(harness_reg(ESI) + 0x2C));
    return carry();
  }

  Box opponent{100, 160, 125, 165};
  uint32_t margin = 100;
  std::vector<uint32_t> measured;  // EDI handed to the edge and margin routines
};

TEST_F(HitTest, TouchingEdgesMissAndOverlapsHit) {
  // Attack box: left 110, right 130, top 130, bottom 140.
  struct Case {
    Box box;
    bool hit;
  } cases[] = {
      {{100, 160, 130, 170}, false},  // opponent left = attack right
      {{100, 160, 129, 170}, true},
      {{100, 160, 90, 110}, false},   // opponent right = attack left
      {{100, 160, 90, 111}, true},
      {{140, 160, 100, 200}, false},  // opponent top = attack bottom
      {{139, 160, 100, 200}, true},
      {{100, 130, 100, 200}, false},  // opponent bottom = attack top
      {{100, 131, 100, 200}, true},
  };
  for (const Case& c : cases) {
    opponent = c.box;
    calls.clear();
    EXPECT_EQ(check_hit(), c.hit) << c.box.top << " " << c.box.bottom << " " << c.box.left << " " << c.box.right;
  }
  // Boxes of 300 pixels, wide or high, reach an opponent past their first 256.
  descriptor(-150, -20, 300, 10, 0x0302, 0x0819, 0x00050001u, 0);  // box -50..250 x 130..140
  opponent = {100, 160, 200, 210};
  EXPECT_TRUE(check_hit());
  descriptor(10, -200, 20, 300, 0x0302, 0x0819, 0x00050001u, 0);  // box 110..130 x -50..250
  opponent = {200, 210, 100, 160};
  EXPECT_TRUE(check_hit());
}

TEST_F(HitTest, MirroredAttackerReflectsTheBoxAboutTheAnchor) {
  harness_plant16(P1_OBJECT + 0x1C, 0x10);
  // x offset 10, width 20: the box runs from anchor - 30 to anchor - 10.
  for (auto [box, hit] : {std::pair<Box, bool>{{100, 160, 40, 70}, false}, {{100, 160, 40, 71}, true},
                          {{100, 160, 90, 120}, false}, {{100, 160, 89, 120}, true}}) {
    opponent = box;
    EXPECT_EQ(check_hit(), hit) << box.left << " " << box.right;
  }
  // The reflected box keeps its rows 130..140: touching at the bottom misses.
  opponent = {140, 160, 60, 100};
  EXPECT_FALSE(check_hit());
  opponent = {139, 160, 60, 100};
  EXPECT_TRUE(check_hit());
  // Only bit 4 mirrors: the draw bits 0 and 1 leave the box at 110..130, and
  // so do 08h (a flash's colour offset) and 20h on either side of it.
  for (uint16_t flags : {0x0003, 0x0028}) {
    harness_plant16(P1_OBJECT + 0x1C, flags);
    opponent = {100, 160, 129, 170};
    EXPECT_TRUE(check_hit()) << flags;
    opponent = {100, 160, 60, 100};
    EXPECT_FALSE(check_hit()) << flags;
  }
}

TEST_F(HitTest, CentralPartFlagShrinksTheOpponentsBox) {
  // 40 pixels wide: 5 + 10 off each side, so 100..140 becomes 115..125.
  descriptor(10, -20, 5, 10, 0x0302, 0x0819, 0, 1);  // box 110..115
  opponent = {100, 160, 100, 140};
  EXPECT_FALSE(check_hit());
  descriptor(10, -20, 6, 10, 0x0302, 0x0819, 0, 1);  // box 110..116
  EXPECT_TRUE(check_hit());
  descriptor(10, -20, 5, 10, 0x0302, 0x0819, 0, 0);  // without the flag
  EXPECT_TRUE(check_hit());
  // 41 wide: 5 + 10 off each side as well (each part rounded down), 115..126.
  opponent = {100, 160, 100, 141};
  descriptor(10, -20, 5, 10, 0x0302, 0x0819, 0, 1);  // box 110..115: touching
  EXPECT_FALSE(check_hit());
  descriptor(10, -20, 6, 10, 0x0302, 0x0819, 0, 1);  // box 110..116
  EXPECT_TRUE(check_hit());
  // A chain whose right edge lies left of its left edge is 40 wide all the
  // same: its edges move 15 further apart, 140..100 becoming 155..85.
  opponent = {100, 160, 140, 100};
  descriptor(-20, -20, 76, 10, 0x0302, 0x0819, 0, 1);  // box 80..156
  EXPECT_TRUE(check_hit());
  descriptor(-20, -20, 75, 10, 0x0302, 0x0819, 0, 1);  // box 80..155: touching
  EXPECT_FALSE(check_hit());
  descriptor(-20, -20, 61, 10, 0x0302, 0x0819, 0, 0);  // without the flag: 80..141 reaches 140
  EXPECT_TRUE(check_hit());
  // An opponent hanging past x 0: -20..20 becomes -5..5.
  opponent = {100, 160, -20, 20};
  descriptor(-95, -20, 20, 10, 0x0302, 0x0819, 0, 1);  // box 5..25: touching
  EXPECT_FALSE(check_hit());
  descriptor(-96, -20, 20, 10, 0x0302, 0x0819, 0, 1);  // box 4..24
  EXPECT_TRUE(check_hit());
  // Flag 02h (through a standing block) is no central-part flag: 100..140 in full.
  opponent = {100, 160, 100, 140};
  descriptor(10, -20, 5, 10, 0x0302, 0x0819, 0, 2);  // box 110..115
  EXPECT_TRUE(check_hit());
}

TEST_F(HitTest, CrouchedOpponentsTopIsSevenPixelsHigher) {
  // Attack box top 130, bottom 140: an opponent top of 140 only touches it,
  // unless its image list is the crouched one, whose top counts 7 higher.
  constexpr uint32_t CROUCHED_IMAGE_LIST = 0x00514244u;
  struct Case {
    uint32_t image_list;
    int32_t top;
    bool hit;
  } cases[] = {{0x00514248u, 140, false}, {0x00514240u, 139, true}, {CROUCHED_IMAGE_LIST, 140, true},
               {CROUCHED_IMAGE_LIST, 146, true}, {CROUCHED_IMAGE_LIST, 147, false}};
  for (const Case& c : cases) {
    harness_plant32(P2_OBJECT + 0x40, c.image_list);
    opponent = {c.top, 200, 100, 200};
    EXPECT_EQ(check_hit(), c.hit) << std::hex << c.image_list << std::dec << " " << c.top;
  }
}

TEST_F(HitTest, NegativeLeftEdgeReadsTopAsMinusOne) {
  // Anchor x 0 and x offset -5: left = -5 makes the packed top read FFFFh,
  // so an opponent whose bottom is 0 is still above the attack's top.
  anchors[P1_OBJECT] = {0, 150};
  descriptor(-5, -20, 20, 10, 0x0302, 0x0819, 0, 0);  // left -5, right 15, top 130 read as -1
  opponent = {100, 0, -10, 10};                       // bottom 0 > -1
  EXPECT_TRUE(check_hit());
  anchors[P1_OBJECT] = {10, 150};                     // left 5: top reads 130
  EXPECT_FALSE(check_hit());
  // So does a negative right edge the bottom: an opponent below -1 is missed.
  anchors[P1_OBJECT] = {0, 150};
  descriptor(-50, -20, 45, 10, 0x0302, 0x0819, 0, 0);  // left -50, right -5, bottom 140 read as -1
  opponent = {100, 160, -20, 0};
  EXPECT_FALSE(check_hit());
  // Right of x 255 the edges are whole words.
  anchors[P1_OBJECT] = {250, 150};
  descriptor(10, -20, 20, 10, 0x0302, 0x0819, 0, 0);  // box 260..280 x 130..140
  opponent = {100, 160, 270, 300};
  EXPECT_TRUE(check_hit());
}

TEST_F(HitTest, UnblockedHitDamagesScoresAndReacts) {
  // Either side attacks: the victim's side takes the high byte of the damage
  // and the attacker's side scores.
  struct Case {
    uint32_t process, object, victim_process;
    uint32_t victim_counter, attacker_counter;
    uint32_t scoring_side;
  };
  for (const Case& c : {Case{P1_PROCESS, P1_OBJECT, P2_PROCESS, COUNTERS + 8, COUNTERS + 0, 0},
                        Case{P2_PROCESS, P2_OBJECT, P1_PROCESS, COUNTERS + 0, COUNTERS + 8, 1}}) {
    SCOPED_TRACE(c.process == P1_PROCESS ? "player 1 attacks" : "player 2 attacks");
    SetUp();
    // Player 2 at anchor (200, 150): its box is 210..230 x 130..140. The
    // victim is a computer fighter that is not blocking.
    if (c.process == P2_PROCESS) {
      opponent = {100, 160, 225, 265};
      harness_plant16(P2_PROCESS + 0x40, 0x0123);
      harness_plant16(P1_PROCESS + 0x40, 0);
      harness_plant16(P1_PROCESS + 0x54, 0);
    }
    harness_plant16(P1_PROCESS + 0x6A, 0x6A6A);
    harness_plant16(P2_PROCESS + 0x6A, 0x6A6A);
    harness_plant32(HIT_WAS_BLOCKED, 0x00FF0007u);  // shared scratch: the flag is stored whole
    use_process(c.process, c.object);
    ASSERT_TRUE(check_hit(c.object));
    EXPECT_EQ(mem_read32(c.victim_counter), 0x08u);  // the high byte
    EXPECT_EQ(mem_read32(c.attacker_counter), 0u);
    EXPECT_EQ(mem_read32(HIT_WAS_BLOCKED), 0u);
    EXPECT_EQ(mem_read16(c.victim_process + 0x6A), 0x0123u);
    EXPECT_EQ(mem_read16(c.process + 0x6A), 0x6A6Au);
    ASSERT_EQ(count_calls(SCORE_ADD), 1);
    EXPECT_EQ(last_call(SCORE_ADD)->regs[EBX], c.scoring_side);
    EXPECT_EQ(mem_read32(HIT_SCORE_VALUE), 0x00050001u);
    ASSERT_EQ(count_calls(HIT_REACTION_BASE + 3), 1);  // high byte of 0302h
    EXPECT_EQ(last_call(HIT_REACTION_BASE + 3)->regs[ESI], c.process);  // in the attacker's process
    EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  }
}

// The damage and reaction bytes are whole bytes: 80h and above are taken as
// they are (hit reaction 83h, block reaction 84h, damages 9Ah and 9Bh).
TEST_F(HitTest, DamageAndReactionBytesAbove7Fh) {
  constexpr uint32_t HIT_83 = HIT_REACTION_BASE + 0x83, BLOCK_84 = BLOCK_REACTION_BASE + 0x84;
  harness_plant32(HIT_REACTION_ROUTINES + 4 * 0x83, HIT_83);
  harness_plant32(BLOCK_REACTION_ROUTINES + 4 * 0x84, BLOCK_84);
  stub(HIT_83, {}, StubContract{stub_regs({ECX, EBP, ESI, EDI}), 0, 0});
  harness_plant32(COUNTERS + 12, 0x1000);  // a limit far above both damages
  descriptor(10, -20, 20, 10, 0x8384, 0x9A9B, 0, 0);
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 0x9Au);
  EXPECT_EQ(count_calls(HIT_83), 1);
  // Blocked by the action word: the low byte, and block reaction 84h.
  harness_plant16(P2_PROCESS + 0x40, 0x200);
  margin = 0x100;
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 0x9Au + 0x9Bu);
  ASSERT_EQ(count_calls(PROCESS_RESTART), 1);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], BLOCK_84);
  EXPECT_EQ(count_calls(HIT_83), 1);
}

TEST_F(HitTest, BlockByActionWordTakesTheLowByteAndScoresNothing) {
  for (uint16_t action : {0x200, 0x201}) {
    SetUp();
    harness_plant16(P2_PROCESS + 0x40, action);
    ASSERT_TRUE(check_hit());
    EXPECT_EQ(mem_read32(COUNTERS + 8), 0x19u);
    EXPECT_EQ(mem_read32(HIT_WAS_BLOCKED), 1u);
    EXPECT_EQ(mem_read32(HIT_LOW_BLOCK), action == 0x201 ? 1u : 0u);
    EXPECT_EQ(mem_read32(HIT_SCORE_VALUE), 0u);
    ASSERT_EQ(count_calls(PROCESS_RESTART), 1);
    EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EAX], P2_PROCESS);
    EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], BLOCK_REACTION_BASE + 2);
    EXPECT_EQ(count_calls(HIT_REACTION_BASE + 3), 0);
  }
}

TEST_F(HitTest, BlockTheVictimCannotAffordIsAHit) {
  harness_plant16(P2_PROCESS + 0x40, 0x200);
  margin = 0x19;  // margin minus low-byte damage = 0
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 0x08u);
  EXPECT_EQ(mem_read32(HIT_WAS_BLOCKED), 0u);
  EXPECT_EQ(count_calls(HIT_REACTION_BASE + 3), 1);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  // One short of the low byte: a hit, which takes the whole high byte 0Dh.
  descriptor(10, -20, 20, 10, 0x0305, 0x0D19, 0x00050001u, 0);
  margin = 0x18;
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 0x08u + 0x0D);
  EXPECT_EQ(mem_read32(HIT_WAS_BLOCKED), 0u);
  EXPECT_EQ(count_calls(HIT_REACTION_BASE + 3), 2);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  // One to spare: blocked, taking the low byte, with block reaction 5.
  margin = 0x1A;
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 0x08u + 0x0D + 0x19);
  EXPECT_EQ(mem_read32(HIT_WAS_BLOCKED), 1u);
  ASSERT_EQ(count_calls(PROCESS_RESTART), 1);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], BLOCK_REACTION_BASE + 5);
}

TEST_F(HitTest, InputControlledOpponentBlocksWithTheButton) {
  harness_plant16(P2_PROCESS + 0x54, 1);
  anchors[P2_OBJECT] = {200, 150};  // on its ground line
  struct Case {
    uint32_t p2_bits;
    uint16_t attack_flags;
    bool blocked;
    uint32_t low;
    uint16_t p2_flags = 1;        // process flags: 1000h is the second scheme
    uint16_t p2_action = 0;
    uint16_t p2_object_flags = 0;
  } cases[] = {
      {0x00, 0, false, 0},    // no button
      {0x80, 0, true, 0},     // standing block
      {0x84, 0, true, 1},     // crouching block
      {0x80, 2, false, 0},    // this attack gets through a standing block
      {0x84, 2, true, 1},     // but not through a crouching one
      {0x80, 1, true, 0},     // the central-part flag alone does not get through
      {0x80, 0, true, 0, 1, 0, 0x0003},  // nor do the draw bits of the object flags stop a block
      {0x80, 0, false, 0, 1, 0x200, 0x1000},  // object flag 1000h: no block at all
      {0x80, 0, true, 0, 1, 0, 0x2000},       // 2000h (held while blocking) is no 1000h
      {0x80, 0, true, 0, 1, 0, 0x0800},
      {0x80, 4, true, 0},                     // an attack flag beside 02h does not get through
      // Second scheme: the button is 20h; without it the action word decides.
      {0x20, 0, true, 0, 0x1001},
      {0x24, 0, true, 1, 0x1001},
      {0x80, 0, false, 0, 0x1001, 0x0123},
      {0x80, 0, true, 0, 0x1001, 0x200},
      {0x00, 2, true, 1, 0x1001, 0x201},
      {0x00, 0, false, 0, 1, 0x200},          // the action word counts only in the second scheme
      {0x00, 0, false, 0, 0x2801, 0x200},     // flags beside 1000h are no second scheme
  };
  for (const Case& c : cases) {
    hold(0, c.p2_bits);
    harness_plant16(P2_PROCESS + 0x54, c.p2_flags);
    harness_plant16(P2_PROCESS + 0x40, c.p2_action);
    harness_plant16(P2_OBJECT + 0x1C, c.p2_object_flags);
    harness_plant32(HIT_LOW_BLOCK, 0x00FF0007u);  // shared scratch: the flag is stored whole
    harness_plant32(ENGINE_TEMP_48, c.attack_flags);
    harness_set_reg(ESI, P1_PROCESS);
    ASSERT_TRUE(call(OPPONENT_IS_BLOCKING));
    EXPECT_EQ(carry(), c.blocked) << std::hex << c.p2_bits << " " << c.attack_flags << " " << c.p2_flags << " "
                                  << c.p2_action << " " << c.p2_object_flags;
    EXPECT_EQ(mem_read32(HIT_LOW_BLOCK), c.low);
    EXPECT_EQ(harness_reg(ESI), P1_PROCESS);
  }
  harness_plant16(P2_PROCESS + 0x54, 1);
  harness_plant16(P2_PROCESS + 0x40, 0);
  harness_plant16(P2_OBJECT + 0x1C, 0);
  // In the air no block.
  hold(0, 0x80);
  harness_plant32(ENGINE_TEMP_48, 0);
  anchors[P2_OBJECT] = {200, 149};
  ASSERT_TRUE(call(OPPONENT_IS_BLOCKING));
  EXPECT_FALSE(carry());
}

TEST_F(HitTest, KindSevenOpponentHasANarrowerBoxAndTakesThreeQuarters) {
  harness_plant32(P2_OBJECT + 0x48, 7);
  descriptor(10, -20, 20, 10, 0x0302, 0x0700, 0, 1);
  // Box 110..130. The opponent's sides move 24 pixels inward and the
  // attack's flag word (central part) is not used: 86..160 becomes 110..136.
  opponent = {100, 160, 86, 160};
  ASSERT_TRUE(check_hit());
  EXPECT_EQ(mem_read32(COUNTERS + 8), 4u);  // 7/2 + 7/4
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0xBEEF0000u);
  opponent = {100, 160, 106, 160};  // left becomes 130: touching
  EXPECT_FALSE(check_hit());
  opponent = {100, 160, 105, 160};  // left becomes 129
  EXPECT_TRUE(check_hit());
  opponent = {100, 160, 60, 134};  // right becomes 110: touching
  EXPECT_FALSE(check_hit());
  opponent = {100, 160, 60, 135};  // right becomes 111
  EXPECT_TRUE(check_hit());
}

class DamageTest : public HitTest {
 protected:
  // apply_damage_to_side for a side; CF as result.
  bool damage(uint32_t side, uint32_t amount) {
    harness_plant32(ENGINE_TEMP_4C, side);
    harness_plant32(AUX_REG_58, amount);
    EXPECT_TRUE(call(APPLY_DAMAGE_TO_SIDE));
    return carry();
  }
};

TEST_F(DamageTest, LowHealthProcessStartsOncePerSideInTurn) {
  harness_plant32(COUNTERS + 0, 95);
  harness_plant32(COUNTERS + 8, 95);
  harness_plant8(LOW_HEALTH_SIDE + 1, 1);  // the blink phase, beside the side byte
  EXPECT_FALSE(damage(0, 1));  // 4 left
  EXPECT_EQ(mem_read8(LOW_HEALTH_SIDE + 1), 1u);
  ASSERT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], LOW_HEALTH_PROCESS);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[ESI], P1_PROCESS);
  EXPECT_EQ(mem_read32(LOW_HEALTH_RECORD + 0x0C), 1u);
  EXPECT_EQ(mem_read8(LOW_HEALTH_SIDE), 1u);
  EXPECT_FALSE(damage(0, 1));  // again side 0: nothing new
  EXPECT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_FALSE(damage(1, 2));  // side 1
  EXPECT_EQ(count_calls(PROCESS_CREATE), 2);
  EXPECT_EQ(mem_read32(LOW_HEALTH_RECORD + 0x0C), 2u);
  EXPECT_EQ(mem_read8(LOW_HEALTH_SIDE), 2u);
  EXPECT_FALSE(damage(0, 1));  // side 0 triggers again
  EXPECT_EQ(count_calls(PROCESS_CREATE), 3);
  EXPECT_EQ(mem_read8(LOW_HEALTH_SIDE), 1u);
}

TEST_F(DamageTest, KnockOutDamageOffAndAnEmptyProcessPool) {
  harness_plant32(COUNTERS + 8, 90);
  harness_plant8(KO_FLAG + 1, 1);  // the match display, beside the flag
  EXPECT_FALSE(damage(1, 5));  // 5 left
  EXPECT_EQ(count_calls(PROCESS_CREATE), 0);
  EXPECT_TRUE(damage(1, 5));  // 0 left
  EXPECT_EQ(mem_read8(KO_FLAG), 1u);
  EXPECT_EQ(mem_read8(KO_FLAG + 1), 1u);
  harness_plant8(DAMAGE_OFF, 1);
  EXPECT_TRUE(damage(1, 5));
  EXPECT_EQ(mem_read32(COUNTERS + 8), 100u);
  EXPECT_EQ(count_calls(SCORE_ADD), 2);
  // No record: nothing is stored at the record address 0.
  harness_plant8(DAMAGE_OFF, 0);
  harness_plant32(COUNTERS + 0, 97);
  harness_plant32(0x0000000Cu, 0x12345678u);
  stub(PROCESS_CREATE, [] { g_cpu.regs[EAX] = 0; });
  EXPECT_FALSE(damage(0, 1));
  EXPECT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(mem_read32(0x0000000Cu), 0x12345678u);
  // One point short of the limit is no knock-out; past the limit is one.
  harness_plant8(KO_FLAG, 0);
  harness_plant32(COUNTERS + 8, 98);
  EXPECT_FALSE(damage(1, 1));  // 1 left
  EXPECT_EQ(mem_read8(KO_FLAG), 0u);
  EXPECT_TRUE(damage(1, 3));  // 2 past the limit
  EXPECT_EQ(mem_read8(KO_FLAG), 1u);
  EXPECT_EQ(mem_read32(COUNTERS + 8), 102u);
}

TEST_F(DamageTest, ApplyDamagePicksTheSideOfTheFighter) {
  harness_plant32(HIT_SCORE_VALUE, 0);
  harness_plant32(AUX_REG_58, 3);
  harness_plant32(ENGINE_TEMP_50, 0x55);  // scratch left by an earlier hit
  harness_set_reg(EDI, P2_OBJECT);
  ASSERT_TRUE(call(APPLY_DAMAGE));
  EXPECT_EQ(mem_read32(COUNTERS + 8), 3u);
  EXPECT_EQ(last_call(SCORE_ADD)->regs[EBX], 0u);
  harness_set_reg(EDI, P1_OBJECT);
  ASSERT_TRUE(call(APPLY_DAMAGE));
  EXPECT_EQ(mem_read32(COUNTERS + 0), 3u);
  EXPECT_EQ(last_call(SCORE_ADD)->regs[EBX], 1u);
  // Side 0 with a kind-7 fighter takes three quarters: 7 gives 3 + 1; the
  // scratch beside the side index is not taken for it.
  harness_plant32(P1_OBJECT + 0x48, 7);
  harness_plant32(ENGINE_TEMP_50, 1);
  EXPECT_FALSE(damage(0, 7));
  EXPECT_EQ(mem_read32(COUNTERS + 0), 7u);
}

TEST_F(HitTest, PrepareAndPlayTestsOncePerTick) {
  // Descriptor 5 of kind 0; a miss every time.
  harness_plant32(KIND_DESCRIPTOR_TABLES, 0x00622000u);
  harness_plant32(0x00622000u + 5 * 4, DESCRIPTOR);
  opponent = {0, 10, 0, 10};
  harness_plant32(SCRIPT_REG, 3);
  stub(SCRIPT_SELECT_FOR_KIND);  // unit 7's routine, not needed here
  for (uint32_t window : {1u, 3u}) {
    sleeps = 0;
    calls.clear();
    harness_plant32(AUX_REG_58, window);
    harness_plant32(AUX_REG_5C, 5);
    use_process(P1_PROCESS, P1_OBJECT);
    // Called through the EBP stack, returning to the halt address.
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    harness_set_reg(EAX, 4);
    harness_set_reg(EBX, 0x0105);
    ASSERT_TRUE(run(FIGHTER_PREPARE_AND_PLAY));
    EXPECT_FALSE(carry());
    EXPECT_EQ(sleeps, static_cast<int>(window));
    EXPECT_EQ(count_calls(OBJECT_CHAIN_TOP), static_cast<int>(window));
    EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }  // one tick per test
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 4u);
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0x0105u);
    EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  }
  // A hit on the second test.
  sleeps = 0;
  on_sleep = [this](int) { opponent = {100, 160, 125, 165}; };
  harness_plant32(AUX_REG_58, 3);
  harness_plant32(AUX_REG_5C, 5);
  g_cpu.regs[EBP] -= 4;
  mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
  harness_set_reg(EAX, 4);  // a caller gives the delay and the action word each time
  harness_set_reg(EBX, 0x0105);
  ASSERT_TRUE(run(FIGHTER_PREPARE_AND_PLAY));
  EXPECT_TRUE(carry());
  EXPECT_EQ(sleeps, 1);

  // The form that plays behind the opponent: stop and face, the opponent's
  // chain drawn in front (50h over the own 4Fh), then the same script run with
  // the EAX and EBX of the call and the same hit window.
  constexpr uint32_t FIGHTER_PREPARE_AND_PLAY_BEHIND = 0x0040B963u;
  sleeps = 0;
  calls.clear();
  on_sleep = {};
  opponent = {0, 10, 0, 10};
  harness_plant32(AUX_REG_58, 2);
  harness_plant32(AUX_REG_5C, 5);
  use_process(P1_PROCESS, P1_OBJECT);
  g_cpu.regs[EBP] -= 4;
  mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
  harness_set_reg(EAX, 3);
  harness_set_reg(EBX, 0x0106);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(run(FIGHTER_PREPARE_AND_PLAY_BEHIND));
  EXPECT_FALSE(carry());
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(EBP), P1_PROCESS + PROCESS_DATA_STACK);
  std::vector<Call> order;
  for (const Call& c : calls)
    if (c.address == FIGHTER_STOP_AND_FACE || c.address == OBJECT_CHAIN_SET_PRIORITY ||
        c.address == SCRIPT_SELECT_FOR_KIND || c.address == SCRIPT_RUN_WITH_ACTION)
      order.push_back(c);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0].address, FIGHTER_STOP_AND_FACE);
  EXPECT_EQ(order[1].address, OBJECT_CHAIN_SET_PRIORITY);
  EXPECT_EQ(order[1].regs[EDI], P2_OBJECT);
  EXPECT_EQ(order[1].regs[EAX], 0x50u);
  EXPECT_EQ(order[2].address, OBJECT_CHAIN_SET_PRIORITY);
  EXPECT_EQ(order[2].regs[EDI], P1_OBJECT);
  EXPECT_EQ(order[2].regs[EAX], 0x4Fu);
  EXPECT_EQ(order[3].address, SCRIPT_SELECT_FOR_KIND);
  EXPECT_EQ(order[4].address, SCRIPT_RUN_WITH_ACTION);
  EXPECT_EQ(order[4].regs[EAX], 3u);
  EXPECT_EQ(order[4].regs[EBX], 0x0106u);
}

}  // namespace
}  // namespace fighter
