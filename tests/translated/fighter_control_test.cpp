// A player's fighter in unit 7: creation of the fighter chain, the standing
// input loop (turn first, then block, up, down, right, left), the walk with
// its start phase, the jump with its direction wait, and the landing hook.
#include "tests/translated/fighter_fixture.h"

namespace fighter {
namespace {

constexpr uint32_t CHAIN = 0x00605000u;  // parts 50h apart
constexpr uint32_t IMAGE_LISTS = 0x00606000u;
constexpr uint32_t PLAYER2_FIGHTER_PROCESS = 0x00409D28u;
constexpr uint32_t BLOCK_STARTED = 0x00544486u;  // FFh when a block starts

class CreationTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    for (uint32_t kind = 0; kind < KINDS; ++kind) harness_plant32(KIND_IMAGE_LISTS + kind * 4, IMAGE_LISTS + kind * 0x10);
    stub(OBJECT_CHAIN_CREATE, [this] {
      for (uint32_t i = 0; i < parts; ++i) {
        const uint32_t part = CHAIN + i * 0x50;
        mem_write32(part + 0x04, i + 1 < parts ? part + 0x50 : 0);
        mem_write16(part + 0x12, static_cast<uint16_t>(0x0100 + i));
        mem_write32(part + 0x48, 0xFFFF0000u);  // what the record's last owner left
      }
      g_cpu.regs[EDI] = CHAIN;
      mem_write32(ENGINE_TEMP_50, 0x0BAD0BADu);  // the chain building's scratch
    });
    anchors[CHAIN] = {76, 160};
    harness_plant32(ENGINE_TEMP_50, 0x50505050u);
  }
  uint32_t parts = 3;
};

TEST_F(CreationTest, ObjectCreateShiftsEveryPartAndMarksTheProcess) {
  for (uint32_t n : {1u, 3u}) {
    parts = n;
    calls.clear();
    harness_plant32(P1_PROCESS + 0x34, 0xFFFFFFFFu);
    harness_plant16(P1_PROCESS + 0x54, 0xFFFF);
    harness_set_reg(EAX, 3);
    harness_set_reg(EBX, 1);
    harness_set_reg(ECX, 0x3004);
    ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
    EXPECT_EQ(harness_reg(EDI), CHAIN);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), IMAGE_LISTS + 0x30);
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(mem_read16(CHAIN + i * 0x50 + 0x12), static_cast<uint16_t>(0xF100 + i));
    EXPECT_EQ(mem_read32(CHAIN + 0x48), 3u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0x50505050u);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), 0u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x20u);
    ASSERT_EQ(count_calls(OBJECT_CHAIN_APPLY_411053), 1);
    EXPECT_EQ(last_call(OBJECT_CHAIN_APPLY_411053)->regs[ECX], 0x3004u);
    EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 1);
    EXPECT_EQ(count_calls(PROCESS_CREATE), 0);
    ASSERT_EQ(count_calls(OBJECT_CHAIN_BOTTOM_TO_FLOOR), 1);
    EXPECT_EQ(last_call(OBJECT_CHAIN_BOTTOM_TO_FLOOR)->regs[EDI], CHAIN);
  }
  // EBX = 0: no linked objects.
  calls.clear();
  harness_set_reg(EAX, 3);
  harness_set_reg(EBX, 0);
  ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
  EXPECT_EQ(count_calls(OBJECT_CHAIN_APPLY_411053), 0);
}

TEST_F(CreationTest, KindTwoGetsACompanionOutsideGameOver) {
  harness_set_reg(EAX, 2);
  harness_set_reg(EBX, 0);
  ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
  ASSERT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], KIND2_COMPANION_PROCESS);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX], 0x2005u);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDI], CHAIN);
  EXPECT_EQ(mem_read32(SCRIPT_REG), P1_PROCESS);
  harness_plant8(GAME_STATE, 0x0B);
  harness_plant8(GAME_MODE, 2);  // the byte beside the game state
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
  EXPECT_EQ(count_calls(PROCESS_CREATE), 1);
}

TEST_F(CreationTest, KindFourFlagNeedsTheSettingAndAComputerSide) {
  struct Case {
    uint8_t allowed, record_byte;
    uint32_t kind;
    uint16_t flags;
  } cases[] = {{1, 0, 4, 0x120}, {1, 1, 4, 0x20}, {0, 0, 4, 0x20}, {1, 0, 3, 0x20}};
  harness_plant8(KIND4_FLAG_ALLOWED + 1, 7);  // the action-7 mark beside the setting
  // What the record's last owner left on both sides of the flags word.
  harness_plant8(P1_PROCESS + 0x53, 0xFF);
  harness_plant16(P1_PROCESS + 0x56, 0xFFFF);
  harness_plant16(P2_PROCESS + 0x54, 0x1001);  // the opponent linked in +30h: a player's fighter
  for (const Case& c : cases) {
    harness_plant8(KIND4_FLAG_ALLOWED, c.allowed);
    harness_plant8(P1_RECORD, c.record_byte);
    harness_set_reg(EAX, c.kind);
    harness_set_reg(EBX, 0);
    ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), c.flags) << int(c.allowed) << int(c.record_byte) << c.kind;
    EXPECT_EQ(mem_read16(P2_PROCESS + 0x54), 0x1001u);
  }
}

TEST_F(CreationTest, KindTwoChainWithoutPaletteSteps) {
  harness_plant32(P1_PROCESS + 0x54, 0xFFFF);
  harness_plant32(P1_PROCESS + 0x34, 0xFFFFFFFFu);
  ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE_KIND2));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), 0u);  // no extra object
  ASSERT_EQ(count_calls(OBJECT_CHAIN_BOTTOM_TO_FLOOR), 1);
  EXPECT_EQ(last_call(OBJECT_CHAIN_BOTTOM_TO_FLOOR)->regs[EDI], CHAIN);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), IMAGE_LISTS + 0x20);
  EXPECT_EQ(mem_read32(CHAIN + 0x48), 2u);
  EXPECT_EQ(mem_read16(CHAIN + 0xA0 + 0x12), 0xF102u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0u);
  EXPECT_EQ(count_calls(RESTORE_KIND_PALETTE), 0);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_50), 0x50505050u);
}

TEST_F(CreationTest, PlayerCreateLinksBothFightersAndPlacesTheChain) {
  stub(FIND_PROCESS_BY_ID, [] { g_cpu.regs[EAX] = g_cpu.regs[EAX] == 2 ? P2_PROCESS : 0; });
  harness_plant32(P2_PROCESS + 0x2C, 0);
  harness_plant32(P2_PROCESS + 0x30, 0);
  harness_plant32(SCRIPT_REG, 0x4C);
  harness_plant8(GAME_MODE, 4);  // the byte beside the game state
  harness_plant32(P1_RECORD_OBJECT, 0x66666666u);
  harness_plant32(SCRIPT_TABLES, 0x0061FFFCu);  // kind 0's stance just below a 64K boundary
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(call(PLAYER1_FIGHTER_CREATE));
  EXPECT_EQ(harness_reg(EDI), CHAIN);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x2C), CHAIN);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x30), P1_PROCESS);
  EXPECT_EQ(mem_read32(P1_RECORD_OBJECT), CHAIN);
  EXPECT_EQ(mem_read32(P1_RECORD_PROCESS), P1_PROCESS);
  EXPECT_EQ(mem_read32(CHAIN + 0x30), P1_PROCESS);
  EXPECT_EQ(last_call(OBJECT_CHAIN_APPLY_411053)->regs[ECX], 0x3004u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_TAG)->regs[EAX], 1u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EAX], 0x50u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 2);  // ends facing right
  ASSERT_EQ(count_calls(OBJECT_CHAIN_UPDATE_IMAGES), 1);
  EXPECT_EQ(last_call(OBJECT_CHAIN_UPDATE_IMAGES)->regs[EDI], CHAIN);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X)->regs[EAX], 0x4Cu);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], CHAIN);
  EXPECT_EQ(count_calls(DISPLAY_INSERT_CHAIN_B), 1);
  EXPECT_EQ(count_calls(ANIMATED_CHAIN_ADD), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 160u);  // ground y
  EXPECT_EQ(count_calls(SCRIPT_STEP), 1);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00620000u);  // the stance image
  // Joining, whatever the mode beside the state: the record keeps its object.
  // A kind 2 fighter's companion takes script_reg for its process first.
  harness_plant8(GAME_STATE, 4);
  harness_plant32(P1_RECORD_OBJECT, 0x66666666u);
  harness_plant32(SCRIPT_REG, 0x4C);
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(call(PLAYER1_FIGHTER_CREATE));
  EXPECT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(mem_read32(P1_RECORD_OBJECT), 0x66666666u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(2, 0) + 4);
  // Without side 2's process nothing is linked, not through a null record either.
  stub(FIND_PROCESS_BY_ID, [] { g_cpu.regs[EAX] = 0; });
  harness_plant32(0x2C, 0);
  harness_plant32(0x30, 0);
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(call(PLAYER1_FIGHTER_CREATE));
  EXPECT_EQ(mem_read32(0x2C), 0u);
  EXPECT_EQ(mem_read32(0x30), 0u);
}

TEST_F(CreationTest, SecondPlayerFacesLeftAndJoiningKeepsTheRecordObject) {
  harness_plant8(GAME_STATE, 4);
  harness_plant8(GAME_MODE, 2);  // the byte beside the game state
  harness_plant32(SCRIPT_TABLES + 8 * 0x400u, 0x0061FFF8u);  // kind 8's stance just below a 64K boundary
  harness_plant32(P2_RECORD_OBJECT, 0x77777777u);
  harness_plant32(P1_PROCESS + 0x2C, 0x11111111u);
  harness_plant32(0x2C, 0);
  harness_plant32(0x30, 0);
  use_process(P2_PROCESS, P2_OBJECT);
  harness_plant32(SCRIPT_REG, 0xE6);
  harness_set_reg(EAX, 8);
  ASSERT_TRUE(call(PLAYER2_FIGHTER_CREATE));
  EXPECT_EQ(last_call(FIND_PROCESS_BY_ID)->regs[EAX], 1u);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x2C), 0x11111111u);  // no process found: no link
  EXPECT_EQ(mem_read32(0x2C), 0u);                        // not through a null record either
  EXPECT_EQ(mem_read32(0x30), 0u);
  EXPECT_EQ(mem_read32(P2_RECORD_OBJECT), 0x77777777u);
  EXPECT_EQ(mem_read32(P2_RECORD_PROCESS), P2_PROCESS);
  EXPECT_EQ(mem_read32(CHAIN + 0x30), P2_PROCESS);
  EXPECT_EQ(last_call(OBJECT_CHAIN_APPLY_411053)->regs[ECX], 0x3005u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_TAG)->regs[EAX], 2u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PRIORITY)->regs[EAX], 0x4Fu);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 1);
  ASSERT_EQ(count_calls(OBJECT_CHAIN_UPDATE_IMAGES), 1);
  EXPECT_EQ(last_call(OBJECT_CHAIN_UPDATE_IMAGES)->regs[EDI], CHAIN);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X)->regs[EAX], 0xE6u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00620000u);  // kind 8 skips two dwords
}

// Side 2's process reads side 2's PlayerRecord for the kind 4 flag.
TEST_F(CreationTest, KindFourFlagOfTheSecondSideReadsItsOwnRecord) {
  use_process(P2_PROCESS, P2_OBJECT);
  harness_plant8(KIND4_FLAG_ALLOWED, 1);
  struct Case {
    uint8_t p1_byte, p2_byte;
    uint16_t flags;
  } cases[] = {{1, 0, 0x120}, {0, 1, 0x20}};
  for (const Case& c : cases) {
    harness_plant8(P1_RECORD, c.p1_byte);
    harness_plant8(P2_RECORD, c.p2_byte);
    harness_plant16(P2_PROCESS + 0x54, 0xFFFF);
    harness_set_reg(EAX, 4);
    harness_set_reg(EBX, 0);
    ASSERT_TRUE(call(FIGHTER_OBJECT_CREATE));
    EXPECT_EQ(mem_read16(P2_PROCESS + 0x54), c.flags) << int(c.p1_byte) << int(c.p2_byte);
  }
}

TEST_F(CreationTest, SecondPlayerCreateLinksTheFirstAndStoresItsRecordObject) {
  stub(FIND_PROCESS_BY_ID, [] { g_cpu.regs[EAX] = g_cpu.regs[EAX] == 1 ? P1_PROCESS : 0; });
  harness_plant32(P1_PROCESS + 0x2C, 0x11111111u);
  harness_plant32(P1_PROCESS + 0x30, 0x22222222u);
  harness_plant32(P2_RECORD_OBJECT, 0x77777777u);
  harness_plant32(P1_RECORD_OBJECT, 0x66666666u);
  use_process(P2_PROCESS, P2_OBJECT);
  harness_plant32(SCRIPT_REG, 0xE6);
  harness_set_reg(EAX, 3);
  ASSERT_TRUE(call(PLAYER2_FIGHTER_CREATE));
  EXPECT_EQ(last_call(FIND_PROCESS_BY_ID)->regs[EAX], 1u);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x2C), CHAIN);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x30), P2_PROCESS);
  EXPECT_EQ(mem_read32(P2_RECORD_OBJECT), CHAIN);
  EXPECT_EQ(mem_read32(P1_RECORD_OBJECT), 0x66666666u);
  EXPECT_EQ(mem_read32(P2_RECORD_PROCESS), P2_PROCESS);
  EXPECT_EQ(mem_read32(CHAIN + 0x30), P2_PROCESS);
}

TEST_F(CreationTest, KindSevenStandsFourPixelsLower) {
  harness_plant32(P1_OBJECT + 0x48, 7);
  ASSERT_TRUE(call(STORE_GROUND_Y));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 154u);
  ASSERT_EQ(count_calls(OBJECT_CHAIN_MOVE), 1);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EAX], 0u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EBX], 4u);
  // Any kind: the anchor y is stored as a whole word, a floor past row 255
  // over a line of 150 as well.
  harness_plant32(P1_OBJECT + 0x48, 3);
  anchors[P1_OBJECT] = {100, 300};
  ASSERT_TRUE(call(STORE_GROUND_Y));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 300u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), 1);
}

class ControlTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    harness_plant16(P1_PROCESS + 0x54, 0x0001);  // driven by player 1's input
    harness_plant16(P1_OBJECT + 0x1C, 0);         // facing right, opponent to the right
    left_of_opponent = true;
  }
  uint32_t base_ebp() const { return P1_PROCESS + PROCESS_DATA_STACK; }
};

TEST_F(ControlTest, FighterProcessStartsWithItsInputAndControlScheme) {
  harness_plant32(P1_RECORD + 0x10, 5);           // chosen kind
  harness_plant32(0x005248D4u, 6);                // control setting: byte offset
  harness_plant16(0x0050D998u + 6, 0x1001);       // a scheme word with bit 0 of its own
  halt_at(IDLE_UNTIL_FLAG_544480, PLAYER_INPUT_LOOP);
  harness_plant16(P1_PROCESS + 0x54, 0);
  harness_plant32(P1_PROCESS + 0x24, 0);
  harness_plant32(P1_PROCESS + 0x28, 0);
  ASSERT_TRUE(run(PLAYER1_FIGHTER_PROCESS));
  EXPECT_EQ(mem_read32(P1_OBJECT + 0x48), 5u);  // created with the chosen kind
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X)->regs[EAX], 0x4Cu);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 2);  // side 1's chain: faces right
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x24), INPUT_DATA + 0x10);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x28), INPUT_DATA + 0x10);
  // Input-controlled, the setting's scheme, and the palette mark of creation.
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x1021u);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_B);
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 1u);
}

TEST_F(ControlTest, SecondFighterProcessTakesTheHighInputWordAndItsOwnSetting) {
  stub(FIND_PROCESS_BY_ID, [] { g_cpu.regs[EAX] = g_cpu.regs[EAX] == 1 ? P1_PROCESS : 0; });
  harness_plant32(P1_RECORD + 0x10, 5);
  harness_plant32(P2_RECORD + 0x10, 6);      // side 2's chosen kind
  harness_plant32(0x005248D4u, 6);           // side 1's setting: not this one
  harness_plant32(0x005248D8u, 4);           // side 2's setting
  harness_plant16(0x0050D998u + 6, 0x0800);
  harness_plant16(0x0050D998u + 4, 0x1000);  // input-controlled comes from the start itself
  harness_plant32(P1_PROCESS + 0x2C, 0);
  harness_plant32(P2_RECORD_OBJECT, 0x77777777u);
  harness_plant32(P2_PROCESS + 0x24, 0);
  harness_plant32(P2_PROCESS + 0x28, 0);
  harness_plant16(P2_PROCESS + 0x54, 0);
  use_process(P2_PROCESS, P2_OBJECT);
  halt_at(IDLE_UNTIL_FLAG_544480, PLAYER_INPUT_LOOP);
  ASSERT_TRUE(run(PLAYER2_FIGHTER_PROCESS));
  EXPECT_EQ(mem_read32(P2_OBJECT + 0x48), 6u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X)->regs[EAX], 0xE6u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 1);  // faces left
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x2C), P2_OBJECT);
  EXPECT_EQ(mem_read32(P2_RECORD_OBJECT), P2_OBJECT);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x24), INPUT_DATA + 0x12);
  EXPECT_EQ(mem_read32(P2_PROCESS + 0x28), INPUT_DATA + 0x12);
  EXPECT_EQ(mem_read16(P2_PROCESS + 0x54), 0x1021u);
  EXPECT_EQ(mem_read32(P2_MOVE_TABLE), MOVE_TABLE_B);
  EXPECT_EQ(sleeps, 1);
  // A scheme word with bit 0 of its own: its bits are merged as they are.
  harness_plant16(0x0050D998u + 4, 0x0803);
  harness_plant16(P2_PROCESS + 0x54, 0);
  use_process(P2_PROCESS, P2_OBJECT);
  ASSERT_TRUE(run(PLAYER2_FIGHTER_PROCESS));
  EXPECT_EQ(mem_read16(P2_PROCESS + 0x54), 0x0823u);
}

TEST_F(ControlTest, DirectionPriorityUpDownRightLeft) {
  struct Case {
    uint32_t bits;
    const char* expect;
    bool mirrored = false;  // facing left
  } cases[] = {{0x02, "jump"}, {0x06, "jump"}, {0x1E, "jump"}, {0x04, "crouch"}, {0x1C, "crouch"},
               {0x10, "right"}, {0x18, "right"}, {0x08, "left"}, {0x10, "right", true}, {0x08, "left", true}};
  for (const Case& c : cases) {
    SetUp();
    hold(c.bits);
    if (c.mirrored) {  // facing left, the opponent on the left
      harness_plant16(P1_OBJECT + 0x1C, 0x10);
      left_of_opponent = false;
    }
    stub(PLAYER_SET_MOVE_TABLE_A);
    halt_at(PLAYER_SET_MOVE_TABLE_A, 0x0040A051u);  // fighter_jump's first call
    halt_at(SCRIPT_SET_DELAY, 0x0040A515u);         // the walk's first delay
    const std::string expect = c.expect;
    ASSERT_TRUE(run(PLAYER_INPUT_LOOP, expect == "crouch" ? FIGHTER_CROUCH : FIGHTER_HALT)) << c.bits;
    EXPECT_EQ(sleeps, 1) << c.bits;
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u + (expect == "jump" || expect == "crouch" ? 0x303u : 0u)) << c.bits;
    if (expect == "jump") {
      EXPECT_EQ(count_calls(PLAYER_SET_MOVE_TABLE_A), 1) << c.bits;
    }
    if (expect == "right" || expect == "left") {
      EXPECT_EQ(mem_read32(P1_PROCESS + 0x50), expect == "right" ? 0x10u : 0x08u) << c.bits;
      // Facing right: right is forward (2.0), left backward (-1.6); facing left
      // the other way round.
      const uint32_t velocity = c.mirrored ? (expect == "right" ? 0x00019999u : 0xFFFE0000u)
                                           : (expect == "right" ? 0x20000u : 0xFFFE6667u);
      EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), velocity) << c.bits;
      ASSERT_NE(last_call(SCRIPT_SET_DELAY), nullptr);
      EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 4u) << c.bits;  // 4 ticks per walk image
    }
  }
}

// A fighter that no input drives (flag 0001h clear) takes its direction bits
// from the random state, not from the input word that the block test read.
TEST_F(ControlTest, FighterWithoutInputFollowsTheRandomStateInTheLoop) {
  harness_plant16(P1_PROCESS + 0x54, 0);
  hold(0);                                     // the player holds nothing
  harness_plant32(RANDOM_STATE, 0xFFFFFF04u);  // down among the random bits
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 1);
}

TEST_F(ControlTest, LoopHeadRebuildsTheStandingState) {
  hold(0x04);
  harness_set_reg(EBP, 0x12345678u);
  harness_plant16(P1_PROCESS + 0x64, 0x109);  // a count past 255 is cleared whole
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_CROUCH));
  EXPECT_EQ(harness_reg(EBP), base_ebp());
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x64), 0u);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_B);
  EXPECT_EQ(count_calls(PROCESS_RESET_POSE), 1);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0));  // the stance
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 0x20u);
}

TEST_F(ControlTest, NothingHeldAnimatesTheStanceEachPassWithoutTheLoopHead) {
  stub(MODE_DISPATCH);  // no mode: it returns at once
  hold(0);
  on_sleep = [](int n) {
    if (n == 3) hold(0x04);
  };
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 3);
  EXPECT_EQ(count_calls(SCRIPT_TICK), 2);          // the two passes with nothing held
  EXPECT_EQ(count_calls(PROCESS_RESET_POSE), 1);   // each pass goes back past the loop head
  EXPECT_EQ(count_calls(SCRIPT_SET_DELAY), 1);
  EXPECT_EQ(count_calls(MODE_DISPATCH), 3);  // the mode runs on every pass
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
}

TEST_F(ControlTest, BlockButtonAndTheSecondControlScheme) {
  hold(0x80 | 0x10);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_BLOCK));
  // Second scheme: button 20h, and only while holding away (left here)
  // without up or down.
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1001);
  hold(0x20 | 0x08);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_BLOCK));
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1001);
  hold(0x20 | 0x08 | 0x04);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_CROUCH));
  EXPECT_EQ(sleeps, 1);  // straight to the crouch: no block first
  EXPECT_EQ(mem_read8(BLOCK_STARTED), 0u);
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1001);
  hold(0x20 | 0x08 | 0x02);  // away with up: the jump, not the block
  stub(PLAYER_SET_MOVE_TABLE_A);
  halt_at(PLAYER_SET_MOVE_TABLE_A, 0x0040A051u);  // fighter_jump's first call
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP));
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1001);
  hold(0x80 | 0x04);  // 80h is no block button in this scheme
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_CROUCH));
  // The button while holding toward: no block, the walk.
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x1001);
  hold(0x20 | 0x10);
  halt_at(SCRIPT_SET_DELAY, 0x0040A515u);  // the walk's first delay
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x50), 0x10u);
  EXPECT_EQ(mem_read8(BLOCK_STARTED), 0u);
  // Only bit 1000h is the second scheme: other bits of the flags word beside
  // it (the move checks' 0800h, 2000h) leave the 80h button a plain block.
  SetUp();
  harness_plant16(P1_PROCESS + 0x54, 0x2801);
  hold(0x80 | 0x10);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP, FIGHTER_BLOCK));
  EXPECT_EQ(sleeps, 1);
}

TEST_F(ControlTest, TurnComesBeforeAnyInput) {
  harness_plant16(P1_OBJECT + 0x1C, 0x10);  // mirrored while left of the opponent
  hold(0x02 | 0x80);
  halt_at(SCRIPT_RUN, 0x00409DB5u);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP));
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x10));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 0x30u);  // the kind's turn delay
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
  EXPECT_EQ(harness_reg(EBP), base_ebp());
}

TEST_F(ControlTest, WithoutTheStandFlagTheInputIsNotRead) {
  harness_plant8(STAND_ENABLED, 0);
  harness_plant8(STAND_ENABLED + 1, 1);  // a start press beside it
  hold(0x04);
  halt_at(IDLE_UNTIL_FLAG_544480, PLAYER_INPUT_LOOP);
  ASSERT_TRUE(run(PLAYER_INPUT_LOOP));
  EXPECT_EQ(sleeps, 0);
}

TEST_F(ControlTest, IdleSendsEachFighterToItsLoop) {
  struct Case {
    uint16_t flags;
    uint32_t kind;
    uint32_t target;
  } cases[] = {{0x45, 0, FIGHTER_FLAG_40_ROUTINE}, {0x1005, 0, 0x0040B8F2u},  // the loop head's first call; the scheme flag stays
               {0x04, 7, KIND7_FIGHTER_ROUTINE}, {0x04, 3, AI_FIGHTER_MAIN},
               // Bits beside 40h and 01h do not count: the palette mark 20h and
               // 80h for a player; bit 02h (the round's win check done) for the computer.
               {0xA5, 0, 0x0040B8F2u}, {0x06, 3, AI_FIGHTER_MAIN}};
  for (const Case& c : cases) {
    harness_plant16(P1_PROCESS + 0x54, c.flags);
    harness_plant16(P1_PROCESS + 0x40, 0x303);
    harness_plant32(P1_OBJECT + 0x48, c.kind);
    ASSERT_TRUE(run(FIGHTER_IDLE, c.target));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), c.flags & ~4u);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u);
  }
}

TEST_F(ControlTest, WalkReleasedInTheStartPhasePlaysTheEndScript) {
  // Facing right: the walk right is forward (scripts 1 and 2), the walk left
  // backward (3 and 4). Turning to the other side lets go of the walk too;
  // the start phase lasts up to its 14th tick. Script 2 ends just below a
  // 64K boundary.
  struct Case {
    uint32_t walk, walking, then;
    int tick;
    uint32_t script, end;
  } cases[] = {{FIGHTER_WALK_RIGHT, 0x10, 0x00, 5, 1, 0x00620000u},
               {FIGHTER_WALK_LEFT, 0x08, 0x10, 14, 3, script_address(0, 4) + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    SetUp();
    harness_plant16(P1_OBJECT + 0x1C, 0x0003);  // not mirrored, with the low flags of its creation
    harness_plant32(SCRIPT_TABLES + 2 * 4, 0x0061FFFCu);
    harness_plant32(P1_PROCESS + 0x38, 0xFFFFFFFFu);  // what the record's last owner left
    harness_plant32(P1_PROCESS + 0x48, 0xFFFFFFFFu);
    hold(c.walking);
    on_sleep = [&c](int n) {
      if (n == c.tick) hold(c.then);
    };
    halt_at(SCRIPT_RUN, 0x0040A5C8u);
    ASSERT_TRUE(run(c.walk));
    EXPECT_EQ(sleeps, c.tick);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x38), c.script);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x48), c.script + 1);
    EXPECT_EQ(mem_read32(SCRIPT_REG), c.end);
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 4u);
  }
}

TEST_F(ControlTest, WalkReleasedLaterStopsWithoutEndScript) {
  // Released, or turned to the other side: either ends the walk to the right,
  // from the first tick past the start phase on.
  struct Case {
    uint32_t then;
    int tick;
  } cases[] = {{0x00u, 15}, {0x08u, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    SetUp();
    harness_plant16(P1_OBJECT + 0x1C, 0x10);  // mirrored: right is backward
    left_of_opponent = false;                   // and it faces the opponent
    hold(0x10);
    on_sleep = [&c](int n) {
      if (n == c.tick) hold(c.then);
    };
    harness_plant32(P1_WALK_VELOCITY, 0x1234);
    // The loop head's first call marks the end of the walk.
    ASSERT_TRUE(run(FIGHTER_WALK_RIGHT, 0x0040B8F2u));
    EXPECT_EQ(sleeps, c.tick);
    EXPECT_EQ(count_calls(SCRIPT_RUN), 0);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x38), 3u);
    EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0u);
    EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
    EXPECT_EQ(count_calls(SCRIPT_TICK), c.tick);
    // Past the 14 ticks of the start phase the walk goes on at 4 ticks per
    // image, a tick at a time, its delay set anew.
    EXPECT_EQ(count_calls(SCRIPT_SET_DELAY), 2);
    ASSERT_NE(last_call(SCRIPT_SET_DELAY), nullptr);
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 4u);
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }
  }
}

TEST_F(ControlTest, WalkingFighterTurnsWhenItNoLongerFacesTheOpponent) {
  hold(0x10);
  on_sleep = [this](int n) {
    if (n == 16) left_of_opponent = false;  // walked past the opponent
  };
  const uint32_t esp = harness_reg(ESP);
  halt_at(SCRIPT_RUN, 0x0040A5E9u);
  ASSERT_TRUE(run(FIGHTER_WALK_RIGHT));
  EXPECT_EQ(sleeps, 16);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x10));
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0u);
  EXPECT_EQ(harness_reg(ESP), esp);  // the walk's return address was dropped
  EXPECT_EQ(harness_reg(EBP), base_ebp());
}

TEST_F(ControlTest, KindFiveWalksWithItsOwnScripts) {
  harness_plant32(P1_OBJECT + 0x48, 5);
  hold(0x08);  // left while facing right: backward
  halt_at(PROCESS_SLEEP, 0x0040A55Au);
  ASSERT_TRUE(run(FIGHTER_WALK_LEFT));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x38), 0x53u);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x48), 0x54u);
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0xFFFE6667u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(5, 0x53));
}

// The walk and the diagonal jump read only the mirrored bit of the flags
// word: the draw bits 08h (a flash's colour offset) and 20h beside it leave a
// fighter facing right.
TEST_F(ControlTest, WalkAndDiagonalJumpReadOnlyTheMirroredBit) {
  harness_plant16(P1_OBJECT + 0x1C, 0x0028);
  hold(0x10);
  halt_at(PROCESS_SLEEP, 0x0040A55Au);  // the walk's first tick
  ASSERT_TRUE(run(FIGHTER_WALK_RIGHT));
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0x20000u);  // forward
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x38), 1u);
  SetUp();
  harness_plant16(P1_OBJECT + 0x1C, 0x0028);
  hold(0x12);
  halt_at(OBJECT_FALL_LOOP, 0x0040A687u);
  ASSERT_TRUE(run(FIGHTER_JUMP));
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x0E));  // the forward jump
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0x33333u);
}

TEST_F(ControlTest, UpDuringAWalkBecomesADiagonalJump) {
  // A fighter facing right (scripts 0Eh forward, 0Fh backward). Up with a
  // side goes that way; with both sides held, up and right is tested first,
  // so a walk to the left jumps to the right.
  struct Case {
    uint32_t walk, walking, tick, then, speed, script;
  } cases[] = {{FIGHTER_WALK_RIGHT, 0x10, 3, 0x12, 0x33333u, 0x0E},
               {FIGHTER_WALK_LEFT, 0x08, 2, 0x0A, 0xFFFCCCCDu, 0x0F},
               {FIGHTER_WALK_LEFT, 0x08, 2, 0x1A, 0x33333u, 0x0E},
               {FIGHTER_WALK_RIGHT, 0x10, 16, 0x12, 0x33333u, 0x0E}};  // past the start phase
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    SetUp();
    hold(c.walking);
    on_sleep = [&c](int n) {
      if (n == static_cast<int>(c.tick)) hold(c.then);
    };
    const uint32_t esp = harness_reg(ESP);
    halt_at(KIND_JUMP_50EEC0, 0x0040A640u);
    ASSERT_TRUE(run(c.walk));
    EXPECT_EQ(sleeps, static_cast<int>(c.tick));
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.speed);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, c.script));
    EXPECT_EQ(harness_reg(ESP), esp);  // the walk's return address was dropped
  }
}

TEST_F(ControlTest, JumpWaitsThreeTicksForASide) {
  hold(0x02);
  halt_at(OBJECT_FALL_LOOP, 0x0040A104u);
  ASSERT_TRUE(run(FIGHTER_JUMP));
  EXPECT_EQ(sleeps, 3);
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) { EXPECT_EQ(c.regs[EAX] & 0xFFFFu, 1u); }  // three ticks, one each
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_STRAIGHT_JUMP);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 5));
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  EXPECT_EQ(fall->regs[EBX], 0xFFF83000u);
  EXPECT_EQ(fall->regs[EAX], 3u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
  EXPECT_EQ(last_call(KIND_JUMP_50EEC0)->regs[EAX], 0x006F2A2Au);
  // fighter_jump -> fighter_jump_straight on the EBP stack.
  EXPECT_EQ(harness_reg(EBP), base_ebp() - 4);
  EXPECT_EQ(mem_read32(base_ebp() - 4), 0x0040A08Au);
}

TEST_F(ControlTest, StraightJumpLandsWithItsSoundAndScriptSix) {
  hold(0x02);
  std::vector<uint32_t> order;
  harness_plant32(AUX_REG_58, 0x12345678u);
  harness_plant32(ENGINE_TEMP_4C, 0x12345678u);
  constexpr uint32_t OBJECT_DESC_POINTER = 0x00524B60u;  // beside aux_reg_5c
  harness_plant32(OBJECT_DESC_POINTER, 0x0050F394u);
  uint32_t gravity = 0, check = 0, script = 0;
  ebp_stub(OBJECT_FALL_LOOP, [&] {
    order.push_back(OBJECT_FALL_LOOP);
    gravity = mem_read32(AUX_REG_58);
    check = mem_read32(ENGINE_TEMP_4C);
    script = mem_read32(SCRIPT_REG);
  });
  stub(SOUND_EFFECT, [&] { order.push_back(SOUND_EFFECT); });
  ebp_stub(SCRIPT_RUN, [&] { order.push_back(mem_read32(SCRIPT_REG)); });
  halt_at(SCRIPT_RUN, 0x0040A0ADu);
  ASSERT_TRUE(run(FIGHTER_JUMP));
  EXPECT_EQ(order, (std::vector<uint32_t>{OBJECT_FALL_LOOP, SOUND_EFFECT, script_address(0, 6)}));
  // The take-off: its sound, script 5 at 4 ticks, -7.8125 pixels per tick
  // against a gravity of 6400h, no per-tick check.
  EXPECT_EQ(last_call(KIND_JUMP_50EEC0)->regs[EAX], 0x006F2A2Au);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX] & 0xFFFFu, 4u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0xFFF83000u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 3u);
  EXPECT_EQ(gravity, 0x6400u);
  EXPECT_EQ(check, 0u);
  EXPECT_EQ(script, script_address(0, 5));
  EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x19u);
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
  EXPECT_EQ(mem_read32(OBJECT_DESC_POINTER), 0x0050F394u);
  EXPECT_EQ(harness_reg(EBP), base_ebp());  // both EBP-stack calls came back

  // The computer's jump: aux_reg_5c names the per-tick check the fall loop
  // runs; aux_reg_58 still holds what the computer's checks left there.
  SetUp();
  harness_plant32(AUX_REG_5C, 0x004093C4u);
  harness_plant32(AUX_REG_58, P2_OBJECT);
  halt_at(OBJECT_FALL_LOOP, 0x0040A104u);
  ASSERT_TRUE(run(0x0040A0B2u));
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0x004093C4u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
}

TEST_F(ControlTest, DiagonalJumpLandsFacingTheOpponent) {
  // Mirrored (facing left): up with right is a backward jump, script 0Fh;
  // up with left a forward one, script 0Eh.
  struct Case {
    bool facing_after;
    uint32_t bits, script, velocity;
  } cases[] = {{false, 0x12, 0x0F, 0x33333u}, {true, 0x12, 0x0F, 0x33333u}, {false, 0x0A, 0x0E, 0xFFFCCCCDu}};
  for (const Case& c : cases) {
    const bool facing_after = c.facing_after;
    SCOPED_TRACE(facing_after);
    SCOPED_TRACE(c.bits);
    SetUp();
    harness_plant16(P1_OBJECT + 0x1C, 0x10);
    left_of_opponent = false;
    hold(c.bits);
    uint32_t script_in_flight = 0;
    ebp_stub(OBJECT_FALL_LOOP, [&] {
      script_in_flight = mem_read32(SCRIPT_REG);
      left_of_opponent = !facing_after;  // passed over the opponent, or not
      harness_plant16(P1_PROCESS + 0x40, 0x1111);
    });
    halt_at(SCRIPT_RUN, 0x0040A60Fu);
    halt_at(SCRIPT_RUN, 0x0040A707u);
    ASSERT_TRUE(run(FIGHTER_JUMP));
    EXPECT_EQ(script_in_flight, script_address(0, c.script));
    EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), c.velocity);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x304u);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), facing_after ? 0 : 1);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x29));
    EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x19u);
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
  }
}

TEST_F(ControlTest, DiagonalJumpStartsAtOnceWhenTheSideIsHeld) {
  hold(0x12);
  harness_plant32(ENGINE_TEMP_4C, 0);         // a straight jump's: no per-tick check
  harness_plant16(P1_OBJECT + 0x1C, 0x0003);  // not mirrored, with the low flags of its creation
  halt_at(OBJECT_FALL_LOOP, 0x0040A687u);
  ASSERT_TRUE(run(FIGHTER_JUMP));
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_DIAGONAL_JUMP);
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);  // stopped before the take-off
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x308u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 150u);  // the ground line beside it stays
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0x33333u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), JUMP_LANDING_HOOK);
  ASSERT_NE(last_call(KIND_JUMP_50EEC0), nullptr);
  EXPECT_EQ(last_call(KIND_JUMP_50EEC0)->regs[EAX], 0x006F2A2Au);
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  EXPECT_EQ(fall->regs[EBX], 0xFFF83000u);
  EXPECT_EQ(fall->regs[EAX], 3u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x6400u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x0E));
  EXPECT_EQ(harness_reg(EBP), base_ebp() - 4);
  EXPECT_EQ(mem_read32(base_ebp() - 4), 0x0040A60Fu);
  // A side added on the second tick: backward jump to the left.
  SetUp();
  hold(0x02);
  on_sleep = [](int n) {
    if (n == 1) hold(0x0A);
  };
  halt_at(OBJECT_FALL_LOOP, 0x0040A687u);
  ASSERT_TRUE(run(FIGHTER_JUMP));
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), 0xFFFCCCCDu);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x0F));
}

TEST_F(ControlTest, LandingHookFiresOnceWhileFallingNearTheGround) {
  stub(PLAYER_SET_MOVE_TABLE_A);
  harness_plant32(P1_PROCESS + 0x50, JUMP_LANDING_HOOK);
  // Ground y 150: the fall loop calls the hook each tick while it is set.
  struct Tick {
    int32_t y;
    uint32_t velocity;
  } ticks[] = {{120, 0xFFFF0000u}, {125, 0xFFFF0000u}, {129, 0x00010000u}, {130, 0x00020000u},
               {140, 0x00030000u}, {150, 0x00040000u}};
  int fired_at = -1;
  for (int i = 0; i < 6; ++i) {
    anchors[P1_OBJECT] = {100, ticks[i].y};
    harness_plant32(P1_OBJECT + 0x0C, ticks[i].velocity);
    const uint32_t hook = mem_read32(P1_PROCESS + 0x50);
    if (hook == 0) continue;
    ASSERT_TRUE(call(hook));
    if (mem_read32(P1_PROCESS + 0x50) == 0 && fired_at < 0) fired_at = i;
  }
  EXPECT_EQ(fired_at, 3);  // falling and 20 pixels above the ground
  EXPECT_EQ(count_calls(PLAYER_SET_MOVE_TABLE_A), 1);
  // Rising within the window does nothing either.
  harness_plant32(P1_PROCESS + 0x50, JUMP_LANDING_HOOK);
  anchors[P1_OBJECT] = {100, 149};
  harness_plant32(P1_OBJECT + 0x0C, 0xFFFFFFFFu);
  ASSERT_TRUE(call(JUMP_LANDING_HOOK));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x50), JUMP_LANDING_HOOK);
}

// Below the ground line counts the same distance as above it.
TEST_F(ControlTest, LandingHookMeasuresTheDistanceOnBothSidesOfTheGroundLine) {
  stub(PLAYER_SET_MOVE_TABLE_A);
  struct Case {
    int32_t y;
    bool fires;
  } cases[] = {{170, true}, {171, false}, {130, true}, {129, false}, {131, true}};
  for (const Case& c : cases) {
    harness_plant32(P1_PROCESS + 0x50, JUMP_LANDING_HOOK);
    anchors[P1_OBJECT] = {100, c.y};
    harness_plant32(P1_OBJECT + 0x0C, 0x00020000u);
    ASSERT_TRUE(call(JUMP_LANDING_HOOK));
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x50), c.fires ? 0u : JUMP_LANDING_HOOK) << c.y;
  }
  EXPECT_EQ(count_calls(PLAYER_SET_MOVE_TABLE_A), 3);
  // The ground line is a whole word: 10 above a line of 300.
  harness_plant16(P1_PROCESS + 0x42, 300);
  harness_plant32(P1_PROCESS + 0x50, JUMP_LANDING_HOOK);
  anchors[P1_OBJECT] = {100, 290};
  ASSERT_TRUE(call(JUMP_LANDING_HOOK));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x50), 0u);
}

}  // namespace
}  // namespace fighter
