// The small shared fighter routines of units 7 and 8: table lookups, the
// computer's move and throw checks, direction bits and the block button,
// walk velocity, move tables, facing, airborne and control tests.
#include "tests/translated/fighter_fixture.h"

namespace fighter {
namespace {

class RoutinesTest : public FighterTest {};

constexpr uint32_t OPPONENT_IS_INPUT_CONTROLLED = 0x0040BACEu, FIGHTER_IS_INPUT_CONTROLLED = 0x0040BADDu;

TEST_F(RoutinesTest, TableLookupsSignExtendAndReportTheIndex) {
  constexpr uint32_t TABLE = 0x00630000u;
  harness_plant32(LEVEL_INDEX, 3);
  harness_plant16(TABLE + 6, 0xFFFB);
  harness_set_reg(EAX, TABLE);
  ASSERT_TRUE(call(LEVEL_TABLE_WORD));
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFBu);
  EXPECT_EQ(harness_reg(EBX), 3u);
  EXPECT_EQ(harness_flags() & (ZF | SF | CF), SF);
  harness_plant16(TABLE + 6, 0);
  harness_set_reg(EAX, TABLE);
  ASSERT_TRUE(call(LEVEL_TABLE_WORD));
  EXPECT_EQ(harness_flags() & (ZF | CF), ZF);

  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant8(TABLE + 2, 0x80);
  harness_plant16(TABLE + 4, 0x8001);
  harness_plant32(TABLE + 8, 0xCAFEBABEu);
  const std::pair<uint32_t, uint32_t> lookups[] = {
      {KIND_TABLE_BYTE, 0xFFFFFF80u}, {KIND_TABLE_WORD, 0xFFFF8001u}, {KIND_TABLE_DWORD, 0xCAFEBABEu}};
  for (auto [routine, value] : lookups) {
    harness_set_reg(EAX, TABLE);
    ASSERT_TRUE(call(routine));
    EXPECT_EQ(harness_reg(EAX), value) << std::hex << routine;
    EXPECT_EQ(harness_reg(EBX), 2u);
  }
}

TEST_F(RoutinesTest, KindTableCallAndTheTableJumps) {
  constexpr uint32_t TABLE = 0x00630000u;
  constexpr uint32_t ROUTINE = 0x00390300u;
  stub(ROUTINE);
  harness_plant32(P1_OBJECT + 0x48, 1);
  harness_set_reg(EAX, TABLE);
  ASSERT_TRUE(call(KIND_TABLE_CALL));  // entry 0: nothing called
  EXPECT_EQ(count_calls(ROUTINE), 0);
  harness_plant32(TABLE + 4, ROUTINE);
  harness_set_reg(EAX, TABLE);
  ASSERT_TRUE(call(KIND_TABLE_CALL));
  ASSERT_EQ(count_calls(ROUTINE), 1);
  EXPECT_EQ(last_call(ROUTINE)->return_eip, 0x00409CA5u);
  EXPECT_EQ(last_call(ROUTINE)->regs[EBX], 1u);
  // kind_table_jump: the routine returns to the caller directly. The
  // kind's routine kept nothing: the object is given again.
  use_process(P1_PROCESS, P1_OBJECT);
  harness_set_reg(EAX, TABLE);
  ASSERT_TRUE(call(KIND_TABLE_JUMP));
  EXPECT_EQ(last_call(ROUTINE)->return_eip, HARNESS_SENTINEL_EIP);
  EXPECT_EQ(last_call(ROUTINE)->regs[EAX], ROUTINE);
  // random_table_jump: random_range's 1..N becomes the index 0..N-1.
  stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] = 2; });
  harness_set_reg(EAX, 5);
  harness_set_reg(EBX, TABLE);
  ASSERT_TRUE(call(RANDOM_TABLE_JUMP));
  EXPECT_EQ(last_call(RANDOM_RANGE)->regs[EAX], 5u);
  EXPECT_EQ(last_call(ROUTINE)->regs[EAX], 1u);
  EXPECT_EQ(last_call(ROUTINE)->return_eip, HARNESS_SENTINEL_EIP);
}

TEST_F(RoutinesTest, DirectionBitsFromInputOrFromTheRandomState) {
  hold(0x10 | 0x80 | 0x01, 0x02);
  ASSERT_TRUE(call(READ_DIRECTION_BITS));  // flag 1 clear: random bits
  harness_plant32(RANDOM_STATE, 0x12345677u);
  ASSERT_TRUE(call(READ_DIRECTION_BITS));
  EXPECT_EQ(harness_reg(EAX), 0x16u);
  harness_plant16(P1_PROCESS + 0x54, 1);
  ASSERT_TRUE(call(READ_DIRECTION_BITS));
  EXPECT_EQ(harness_reg(EAX), 0x10u);
  // Bit 0 alone decides: a computer fighter that has lost a round carries
  // bit 1 (the win check done) and still gets the random bits.
  harness_plant16(P1_PROCESS + 0x54, 0x0002);
  hold(0x10 | 0x80 | 0x01, 0x02);
  ASSERT_TRUE(call(READ_DIRECTION_BITS));
  EXPECT_EQ(harness_reg(EAX), 0x16u);
  use_process(P2_PROCESS, P2_OBJECT);
  harness_plant16(P2_PROCESS + 0x54, 1);
  hold(0, 0);
  ASSERT_TRUE(call(READ_DIRECTION_BITS));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(harness_flags() & ZF);
}

TEST_F(RoutinesTest, BlockButtonByProcessIdAndScheme) {
  struct Case {
    uint32_t process;
    uint16_t flags;
    uint32_t p1, p2;
    bool held;
  } cases[] = {
      {P1_PROCESS, 0, 0x80, 0, true},       {P1_PROCESS, 0, 0, 0x80, false},
      {P2_PROCESS, 0, 0, 0x80, true},       {P2_PROCESS, 0, 0x80, 0, false},
      {P1_PROCESS, 0x1000, 0x80, 0, false}, {P1_PROCESS, 0x1000, 0x20, 0, true},
      {P2_PROCESS, 0x1000, 0, 0x20, true},  {P1_PROCESS, 0, 0x20, 0, false},
      {P1_PROCESS, 0, 0x01, 0, false},      {P1_PROCESS, 0x1000, 0x01, 0, false},
      // Only the scheme bit chooses the button: the move-check bit 0800h and
      // a high bit beside it leave the normal scheme.
      {P1_PROCESS, 0x2801, 0x80, 0, true},  {P1_PROCESS, 0x2801, 0x20, 0, false},
      // The attack buttons and the directions beside each block button are no block.
      {P1_PROCESS, 0, 0x40, 0, false},      {P1_PROCESS, 0, 0x100, 0, false},
      {P1_PROCESS, 0x1000, 0x40, 0, false}, {P1_PROCESS, 0x1000, 0x10, 0, false},
  };
  for (const Case& c : cases) {
    harness_plant16(c.process + 0x54, c.flags);
    hold(c.p1, c.p2);
    use_process(c.process, P1_OBJECT);
    ASSERT_TRUE(call(BLOCK_BUTTON_HELD));
    EXPECT_EQ(carry(), c.held) << std::hex << c.process << " " << c.flags << " " << c.p1 << " " << c.p2;
  }
}

TEST_F(RoutinesTest, WalkVelocityGoesToTheFightersPlayer) {
  for (auto [object, target] : {std::pair<uint32_t, uint32_t>{P1_OBJECT, P1_WALK_VELOCITY},
                                {P2_OBJECT, P2_WALK_VELOCITY}, {0x00601200u, 0u}}) {
    harness_plant32(P1_WALK_VELOCITY, 1);
    harness_plant32(P2_WALK_VELOCITY, 2);
    harness_set_reg(EDI, object);
    harness_set_reg(EAX, 0x20000);
    ASSERT_TRUE(call(PLAYER_SET_WALK_VELOCITY));
    EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), target == P1_WALK_VELOCITY ? 0x20000u : 1u);
    EXPECT_EQ(mem_read32(P2_WALK_VELOCITY), target == P2_WALK_VELOCITY ? 0x20000u : 2u);
  }
  // object_stop clears the velocities and the walk velocity; opponent_stop
  // does so for the opponent and keeps EDI.
  harness_plant32(P2_WALK_VELOCITY, 5);
  harness_set_reg(EDI, P1_OBJECT);
  ASSERT_TRUE(call(OPPONENT_STOP));
  EXPECT_EQ(harness_reg(EDI), P1_OBJECT);
  EXPECT_EQ(mem_read32(P2_WALK_VELOCITY), 0u);
  EXPECT_EQ(last_call(SPRITE_CLEAR_VELOCITY)->regs[EDI], P2_OBJECT);
  EXPECT_EQ(harness_reg(EAX), 0u);
}

TEST_F(RoutinesTest, WalkVelocityAwayAndTowardFollowTheOpponentsSide) {
  struct Case {
    uint32_t routine;
    bool left_of;
    uint32_t velocity;
  } cases[] = {{SET_WALK_VELOCITY_AWAY, true, 0xFFFE0000u}, {SET_WALK_VELOCITY_AWAY, false, 0x20000u},
               {SET_WALK_VELOCITY_TOWARD, true, 0x20000u}, {SET_WALK_VELOCITY_TOWARD, false, 0xFFFE0000u}};
  for (const Case& c : cases) {
    left_of_opponent = c.left_of;
    harness_set_reg(EAX, 0x20000);
    ASSERT_TRUE(call(c.routine));
    EXPECT_EQ(mem_read32(P1_WALK_VELOCITY), c.velocity);
  }
}

TEST_F(RoutinesTest, MoveTablesAndDrawingOrder) {
  ASSERT_TRUE(call(PLAYER_SET_MOVE_TABLE_A));
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  // Any object but player 1's fighter writes player 2's table.
  harness_set_reg(EDI, 0x00601200u);
  harness_set_reg(EDX, 0x1234u);
  ASSERT_TRUE(call(PLAYER_SET_MOVE_TABLE));
  EXPECT_EQ(mem_read32(P2_MOVE_TABLE), 0x1234u);
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  // The opponent's table from player 2's process: player 1's table, EDI kept.
  constexpr uint32_t OPPONENT_SET_MOVE_TABLE_A = 0x0040B8E0u;
  harness_plant32(P1_MOVE_TABLE, 0x5678u);
  use_process(P2_PROCESS, P2_OBJECT);
  ASSERT_TRUE(call(OPPONENT_SET_MOVE_TABLE_A));
  EXPECT_EQ(mem_read32(P1_MOVE_TABLE), MOVE_TABLE_A);
  EXPECT_EQ(mem_read32(P2_MOVE_TABLE), 0x1234u);
  EXPECT_EQ(harness_reg(EDI), P2_OBJECT);
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(call(FIGHTER_DRAW_IN_FRONT));
  ASSERT_EQ(count_calls(OBJECT_CHAIN_SET_PRIORITY), 2);
  EXPECT_EQ(calls[calls.size() - 2].regs[EDI], P2_OBJECT);
  EXPECT_EQ(calls[calls.size() - 2].regs[EAX], 0x4Fu);
  EXPECT_EQ(calls.back().regs[EDI], P1_OBJECT);
  EXPECT_EQ(calls.back().regs[EAX], 0x50u);
  EXPECT_EQ(calls.back().return_eip, HARNESS_SENTINEL_EIP);
  EXPECT_EQ(harness_reg(EAX), 0x50u);  // the own chain's priority is handed back
}

TEST_F(RoutinesTest, ModeDispatchJumpsWithTheCallersReturn) {
  // Mode n's routine is the n-th dword of the table, entered with EAX = n - 1.
  auto mode_routine = [](uint32_t mode) { return 0x00390400u + 0x10u * mode; };
  for (uint32_t mode = 1; mode <= 3; ++mode) {
    stub(mode_routine(mode));
    harness_plant32(MODE_ROUTINES + 4 * (mode - 1), mode_routine(mode));
  }
  harness_plant8(GAME_MODE + 1, 0xFF);  // the mode is a byte
  ASSERT_TRUE(call(MODE_DISPATCH));     // mode 0 returns
  EXPECT_TRUE(calls.empty());
  for (uint8_t mode : {1, 3}) {
    calls.clear();
    harness_plant8(GAME_MODE, mode);
    ASSERT_TRUE(call(MODE_DISPATCH));
    ASSERT_EQ(calls.size(), 1u) << int{mode};
    EXPECT_EQ(calls[0].address, mode_routine(mode)) << int{mode};
    EXPECT_EQ(calls[0].regs[EAX], mode - 1u) << int{mode};
    EXPECT_EQ(calls[0].return_eip, HARNESS_SENTINEL_EIP);
  }
}

TEST_F(RoutinesTest, FacingHoldingAndKindTests) {
  struct Facing {
    bool left_of;
    uint16_t mirrored;
    bool faces;
  } facing[] = {{true, 0, true}, {true, 0x10, false}, {false, 0, false}, {false, 0x10, true}};
  for (const Facing& f : facing) {
    left_of_opponent = f.left_of;
    harness_plant16(P1_OBJECT + 0x1C, f.mirrored);
    harness_set_reg(EDX, 0xFFFFFFFFu);
    harness_plant32(ENGINE_TEMP_4C, 0x10);  // what an earlier test left
    ASSERT_TRUE(call(OBJECT_FACES_OPPONENT));
    EXPECT_EQ(carry(), f.faces) << f.left_of << " " << f.mirrored;
    EXPECT_EQ(harness_reg(EDX), f.mirrored);
  }
  // Only the mirrored bit counts, not the draw bits 0 and 1 beside it, nor
  // 08h (the colour offset of a flash) and 20h on either side of it.
  left_of_opponent = true;
  for (uint16_t flags : {0x0003, 0x0028}) {
    harness_plant16(P1_OBJECT + 0x1C, flags);
    ASSERT_TRUE(call(OBJECT_FACES_OPPONENT));
    EXPECT_TRUE(carry()) << flags;
    EXPECT_EQ(harness_reg(EDX), 0u) << flags;
  }
  harness_plant16(P1_OBJECT + 0x1C, 0x0038);
  ASSERT_TRUE(call(OBJECT_FACES_OPPONENT));
  EXPECT_FALSE(carry());
  EXPECT_EQ(harness_reg(EDX), 0x10u);
  // Not left of the opponent (also at the same x): away is right (10h),
  // toward is left (08h), as set_walk_velocity_away keeps the speed's sign.
  harness_plant16(P1_PROCESS + 0x54, 1);
  left_of_opponent = false;
  for (auto [bits, away, toward] : {std::tuple<uint32_t, bool, bool>{0x08, false, true}, {0x10, true, false},
                                    {0x0A, false, true}, {0x00, false, false}}) {
    hold(bits);
    ASSERT_TRUE(call(HOLDING_AWAY));
    EXPECT_EQ(carry(), away) << bits;
    EXPECT_EQ(harness_reg(EAX), bits);
    harness_set_reg(EAX, 0xFFFFFFFFu);
    ASSERT_TRUE(call(HOLDING_TOWARD));
    EXPECT_EQ(carry(), toward) << bits;
    EXPECT_EQ(harness_reg(EAX), bits);
  }
  harness_plant32(P1_OBJECT + 0x48, 4);
  harness_set_reg(EAX, 4);
  ASSERT_TRUE(call(OBJECT_KIND_IS));
  EXPECT_TRUE(carry());
  harness_set_reg(EAX, 5);
  ASSERT_TRUE(call(OBJECT_KIND_IS));
  EXPECT_FALSE(carry());
}

TEST_F(RoutinesTest, AirborneByVelocityOrDistanceFromTheGroundLine) {
  // A ground line is a whole word: the sinking finish moves it 562 pixels
  // down, below line 255.
  struct Case {
    int32_t ground, y;
    uint32_t velocity;
    bool airborne;
  } cases[] = {{150, 150, 0, false}, {150, 149, 0, true}, {150, 150, 0x100u, true},
               {712, 712, 0, false}, {712, 200, 0, true}};
  for (const Case& c : cases) {
    anchors[P1_OBJECT] = {100, c.y};
    anchors[P2_OBJECT] = {200, c.y};
    harness_plant16(P1_PROCESS + 0x42, static_cast<uint16_t>(c.ground));
    harness_plant16(P2_PROCESS + 0x42, static_cast<uint16_t>(c.ground));
    harness_plant32(P1_OBJECT + 0x0C, c.velocity);
    harness_plant32(P2_OBJECT + 0x0C, c.velocity);
    harness_set_reg(EAX, 0xFFFFFFFFu);
    ASSERT_TRUE(call(FIGHTER_IS_AIRBORNE));
    EXPECT_EQ(carry(), c.airborne) << c.ground << " " << c.y;
    EXPECT_EQ(harness_reg(EBX), static_cast<uint32_t>(c.ground));
    EXPECT_EQ(harness_reg(EAX), P1_OBJECT);
    harness_set_reg(EBX, 0xFFFFFFFFu);
    ASSERT_TRUE(call(OPPONENT_IS_AIRBORNE));
    EXPECT_EQ(carry(), c.airborne) << c.ground << " " << c.y;
    EXPECT_EQ(harness_reg(EAX), P2_OBJECT);
    EXPECT_EQ(harness_reg(EBX), static_cast<uint32_t>(c.ground));
  }
  // The opponent's own ground line counts, and only its vertical velocity:
  // walking left on its line, at a fractional x, it is on the ground.
  anchors[P2_OBJECT] = {200, 150};
  harness_plant16(P1_PROCESS + 0x42, 100);
  harness_plant16(P2_PROCESS + 0x42, 150);
  harness_plant32(P2_OBJECT + 0x08, 0xFFFE8000u);
  harness_plant32(P2_OBJECT + 0x0C, 0);
  harness_plant32(P2_OBJECT + 0x10, 0x00C84080u);
  ASSERT_TRUE(call(OPPONENT_IS_AIRBORNE));
  EXPECT_FALSE(carry());
  EXPECT_EQ(harness_reg(EBX), 150u);
  // The fighter's test takes its own ground line too (a kind 7 stands 4
  // pixels lower than its opponent), not the opponent's.
  harness_plant32(P1_OBJECT + 0x0C, 0);
  for (auto [own, other, airborne] : {std::tuple<int32_t, int32_t, bool>{154, 150, false}, {150, 154, true}}) {
    anchors[P1_OBJECT] = {100, 154};
    harness_plant16(P1_PROCESS + 0x42, static_cast<uint16_t>(own));
    harness_plant16(P2_PROCESS + 0x42, static_cast<uint16_t>(other));
    ASSERT_TRUE(call(FIGHTER_IS_AIRBORNE));
    EXPECT_EQ(carry(), airborne) << own;
    EXPECT_EQ(harness_reg(EBX), static_cast<uint32_t>(own));
  }
}

TEST_F(RoutinesTest, ControlTestsAndTheKindsAttackDescriptor) {
  // CF = bit 0 of the process flags; the opponent's test hands back its process.
  for (uint16_t flags : {0x0000, 0x0001, 0xFFFE}) {
    harness_plant16(P1_PROCESS + 0x54, flags);
    harness_plant16(P2_PROCESS + 0x54, flags);
    ASSERT_TRUE(call(FIGHTER_IS_INPUT_CONTROLLED));
    EXPECT_EQ(carry(), (flags & 1) != 0) << flags;
    harness_set_reg(EAX, 0xFFFFFFFFu);
    ASSERT_TRUE(call(OPPONENT_IS_INPUT_CONTROLLED));
    EXPECT_EQ(carry(), (flags & 1) != 0) << flags;
    EXPECT_EQ(harness_reg(EAX), P2_PROCESS);
  }
  // Each test reads its own side: a player against the computer and back.
  for (auto [p1, p2] : {std::pair<uint16_t, uint16_t>{0x0001, 0x0000}, {0x0000, 0x0001}}) {
    harness_plant16(P1_PROCESS + 0x54, p1);
    harness_plant16(P2_PROCESS + 0x54, p2);
    ASSERT_TRUE(call(FIGHTER_IS_INPUT_CONTROLLED));
    EXPECT_EQ(carry(), p1 != 0) << p1;
    ASSERT_TRUE(call(OPPONENT_IS_INPUT_CONTROLLED));
    EXPECT_EQ(carry(), p2 != 0) << p2;
  }
  // Descriptor 2 of kind 3: EAX = its address, EBX = the kind, EDX = the table.
  constexpr uint32_t TABLE = 0x00630100u;
  harness_plant32(P1_OBJECT + 0x48, 3);
  harness_plant32(KIND_DESCRIPTOR_TABLES + 3 * 4, TABLE);
  harness_plant32(TABLE + 2 * 4, 0x00631234u);
  harness_set_reg(EAX, 2);
  ASSERT_TRUE(call(KIND_ATTACK_DESCRIPTOR));
  EXPECT_EQ(harness_reg(EAX), 0x00631234u);
  EXPECT_EQ(harness_reg(EBX), 3u);
  EXPECT_EQ(harness_reg(EDX), TABLE);
}

TEST_F(RoutinesTest, DistanceAndGroundLine) {
  for (auto [x1, x2, d] : {std::tuple<int32_t, int32_t, uint32_t>{100, 100, 0}, {100, 130, 30}, {130, 100, 30}, {-20, 30, 50}}) {
    anchors[P1_OBJECT] = {x1, 150};
    anchors[P2_OBJECT] = {x2, 140};
    ASSERT_TRUE(call(OPPONENT_DISTANCE_X));
    EXPECT_EQ(harness_reg(ECX), d);
    EXPECT_EQ(harness_reg(EDX), 140u);
  }
  anchors[P1_OBJECT] = {100, 151};
  ASSERT_TRUE(call(STORE_GROUND_Y));
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 151u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), 0);
}

TEST_F(RoutinesTest, StanceSelectsTheKindsScriptAndDelay) {
  for (uint32_t kind : {0u, 5u}) {
    harness_plant32(P1_OBJECT + 0x48, kind);
    ASSERT_TRUE(call(FIGHTER_START_STANCE));
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x303u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(kind, kind == 5 ? 9 : 0));
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 0x20u + kind);
  }
}

class ComputerChecksTest : public FighterTest {
 protected:
  static constexpr uint32_t MOVE_GAP = 0x005098D8u, THROW_GAP = 0x005098FEu, DISTANCE = 0x005098ECu;
  void SetUp() override {
    FighterTest::SetUp();
    use_process(P2_PROCESS, P2_OBJECT);
    harness_plant32(LEVEL_INDEX, 0);
    harness_plant16(MOVE_GAP, 10);
    harness_plant16(THROW_GAP, 20);
    harness_plant16(DISTANCE, 50);
    anchors[P1_OBJECT] = {100, 150};
    anchors[P2_OBJECT] = {200, 150};
    stub(RANDOM_CHANCE_BY_LEVEL, [] { set_eflags(materialize_eflags() | CF); });
    stub(FIGHTER_CAN_THROW, [] { set_eflags(materialize_eflags() | CF); });
  }
  static void request_count(uint32_t n) { harness_plant32(INPUT_DATA + 0x18, n); }
};

TEST_F(ComputerChecksTest, MoveCheckNeedsGapDistanceAndChance) {
  request_count(0x10005);
  harness_plant16(P2_PROCESS + 0x26, 0xFFFB);  // 16-bit gap: 0005h - FFFBh = 10
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_TRUE(carry());
  EXPECT_EQ(count_calls(RANDOM_CHANCE_BY_LEVEL), 1);
  EXPECT_EQ(last_call(RANDOM_CHANCE_BY_LEVEL)->regs[EAX], 0x005094B8u);
  harness_plant16(P2_PROCESS + 0x26, 0xFFFC);  // gap 9
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_FALSE(carry());
  harness_plant16(P2_PROCESS + 0x26, 0xFFFB);
  anchors[P1_OBJECT] = {151, 150};  // 49 pixels: too close
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_FALSE(carry());
  anchors[P1_OBJECT] = {150, 150};  // exactly the minimum distance passes
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_TRUE(carry());
  anchors[P1_OBJECT] = {100, 150};
  // The 16-bit gap is unsigned: 8005h - 0005h = 8000h is a long gap.
  request_count(0x8005);
  harness_plant16(P2_PROCESS + 0x26, 0x0005);
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_TRUE(carry());
  request_count(0x10005);
  harness_plant16(P2_PROCESS + 0x26, 0xFFFB);
  anchors[P1_OBJECT] = {100, 150};
  harness_plant16(MOVE_GAP, 0);  // never
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_FALSE(carry());
  harness_plant16(MOVE_GAP, 11);  // an odd minimum: a gap of 10 is one short
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_FALSE(carry());
  harness_plant16(MOVE_GAP, 10);
  // The kind's minimum distance: 0 never passes; a negative word is a huge
  // unsigned distance that no gap between the fighters reaches.
  for (uint16_t distance : {0, 0xFFFF}) {
    harness_plant16(DISTANCE, distance);
    ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
    EXPECT_FALSE(carry()) << distance;
  }
  harness_plant16(DISTANCE, 50);
  stub(OPPONENT_ACTION_IN_113_302_201, [] { set_eflags(materialize_eflags() | CF); });  // the opponent is busy
  ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
  EXPECT_FALSE(carry());
  EXPECT_EQ(count_calls(RANDOM_CHANCE_BY_LEVEL), 3);  // only the three passing calls asked for the chance
}

// The level's minimum gap is an unsigned word as well: a minimum of 9000h
// frames is met by a gap of A000h and missed by one of 5000h.
TEST_F(ComputerChecksTest, MoveCheckMinimumGapIsAnUnsignedWord) {
  harness_plant16(MOVE_GAP, 0x9000);
  harness_plant16(P2_PROCESS + 0x26, 0);
  struct Case {
    uint32_t count;
    bool pass;
  } cases[] = {{0xA000, true}, {0x9000, true}, {0x8FFF, false}, {0x5000, false}, {0x1A000, true}};
  for (const Case& c : cases) {
    request_count(c.count);
    ASSERT_TRUE(call(AI_MOVE_CHECK_DISTANCE));
    EXPECT_EQ(carry(), c.pass) << std::hex << c.count;
  }
  EXPECT_EQ(count_calls(RANDOM_CHANCE_BY_LEVEL), 3);
}

TEST_F(ComputerChecksTest, ThrowCheckNeedsThrowsAndA32BitGap) {
  harness_plant16(P2_PROCESS + 0x28, 0x100);  // throws left, a word
  harness_plant16(P2_PROCESS + 0x2A, 0);  // no throw yet: no gap test
  request_count(5);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_TRUE(carry());
  harness_plant16(P2_PROCESS + 0x2A, 0xFFF5);
  request_count(0xFFF5 + 19);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_FALSE(carry());
  request_count(0xFFF5 + 20);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_TRUE(carry());
  // In 32 bits: 10003h - 1 is a long gap (in 16 bits it would be 2).
  harness_plant16(P2_PROCESS + 0x2A, 1);
  request_count(0x10003);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_TRUE(carry());
  // Unsigned too: a counter below the stamp gives a huge gap, not a negative one.
  harness_plant16(P2_PROCESS + 0x2A, 0x0100);
  request_count(0x10);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_TRUE(carry());
  harness_plant16(P2_PROCESS + 0x28, 0);  // no throws left
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_FALSE(carry());
  harness_plant16(P2_PROCESS + 0x2A, 1);  // whatever the stamp beside the count holds
  request_count(0x10003);
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_FALSE(carry());
  harness_plant16(P2_PROCESS + 0x28, 1);
  harness_plant16(THROW_GAP, 0);  // this level never throws
  ASSERT_TRUE(call(AI_THROW_CHECK));
  EXPECT_FALSE(carry());
  EXPECT_EQ(count_calls(FIGHTER_CAN_THROW), 4);  // only the four passing calls asked
}

}  // namespace
}  // namespace fighter
