// Unit 21's finishing moves: the walk to a distance, the leap finish, the
// spawn finish with its effect chain, falling object and the victim's
// tremble, and the end of unit 20's scripted finish at the unit's first
// address; every routine of another unit is stubbed.
#include "tests/translated/fighter_fixture.h"

#include <cstring>
#include <vector>

namespace fighter {
namespace {

// Unit 21.
constexpr uint32_t FINAL_SHAKE_CONTINUATION = 0x0041CAD9u;
constexpr uint32_t LEAP_WALK_IN = 0x0041CB18u;
constexpr uint32_t FINISHING_MOVE_LEAP = 0x0041CB31u;
constexpr uint32_t SPAWN_WALK_IN = 0x0041CCB3u;
constexpr uint32_t SPAWN_FINISH = 0x0041CCCCu;
constexpr uint32_t EFFECT_CHAIN_PROCESS = 0x0041CE4Eu;
constexpr uint32_t VICTIM_TREMBLE_AND_FALL = 0x0041CEA0u;
constexpr uint32_t FALLING_OBJECT_PROCESS = 0x0041CFA7u;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;
constexpr uint32_t WALK_APPROACH = 0x0041D090u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
// Other units.
constexpr uint32_t FIGHTER_START_WALK_FORWARD = 0x0040811Au;
constexpr uint32_t SHAKE_PROCESS_EF4B = 0x0040EF4Bu, SHAKE_PROCESS_EEE0 = 0x0040EEE0u;
constexpr uint32_t EFFECT_PROCESS_F466 = 0x0040F466u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t CAPTURE_VICTIM_FINAL_SHAKES = 0x0041B01Bu;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;
constexpr uint32_t SCRIPTED_VICTIM_FINISH = 0x0041CA73u;
constexpr uint32_t FINISHING_MOVE_END_SOUND = 0x0041CA03u;
constexpr uint32_t HIT_REACTION_7_SCRIPT_51 = 0x0041F67Du;

// Guest variables and game data.
constexpr uint32_t DESCRIPTOR_POINTER = 0x00524B60u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t FINISHING_STATE = 0x0054447Fu;
constexpr uint32_t VICTIM_SHIFT_TABLE = 0x0050F384u;

// Fixture records.
constexpr uint32_t EFFECT = 0x00605000u;  // a process started by a finish
constexpr uint32_t NEW_RECORD = 0x00604000u, NEW_RECORD2 = 0x00604100u;
constexpr uint32_t CHAIN = 0x00606000u, MADE = 0x00606200u;
constexpr uint32_t SECOND_SCRIPT = 0x00620000u;
constexpr uint32_t LOW_END = 0x400u;

class LeapSpawnFinishTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    uint32_t* r = g_cpu.regs;
    waits.clear();
    sleep_edi.clear();
    runs.clear();
    steps.clear();
    created.clear();
    hits.clear();
    halt_after = 0;
    walk_distance = 0;
    pool_empty = false;
    harness_plant16(EFFECT + 4, 0x2003u);
    harness_plant32(EFFECT + 0x2C, P2_OBJECT);
    harness_plant32(EFFECT + 0x30, P2_PROCESS);
    harness_plant32(FLOOR_LINE, 160);
    stub(PROCESS_SLEEP, [this, r] {
      waits.push_back(r[EAX] & 0xFFFFu);
      sleep_edi.push_back(r[EDI]);
      if (halt_after && static_cast<int>(waits.size()) == halt_after) mem_write32(r[ESP], FIGHTER_HALT);
    });
    stub(PROCESS_CREATE, [this, r] {
      created.push_back({r[EDX], r[EBX]});
      r[EAX] = pool_empty ? 0 : (created.size() == 1 ? NEW_RECORD : NEW_RECORD2);
    });
    stub(OBJECT_CHAIN_CREATE, [r] {
      r[EDI] = CHAIN;
      mem_write32(SCRIPT_REG, 0x0BAD0000u);  // what the creation leaves behind
    });
    stub(OBJECT_CREATE_FROM_DESC_2, [r] { r[EDI] = MADE; });
    stub(SCRIPT_STEP, [this, r] {
      steps.push_back({r[EDI], mem_read32(SCRIPT_REG), 0});
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    });
    ebp_stub(SCRIPT_RUN, [this, r] { runs.push_back({r[EDI], mem_read32(SCRIPT_REG), r[EAX]}); });
    stub(SCRIPT_SELECT_SECOND, [] { mem_write32(AUX_REG_5C, SECOND_SCRIPT); });
    stub(ATTACK_CHECK_HIT, [this] {
      const bool hit = !hits.empty() && hits.front();
      if (!hits.empty()) hits.erase(hits.begin());
      set_eflags((materialize_eflags() & ~CF) | (hit ? CF : 0u));
    });
    ebp_stub(WALK_TO_OPPONENT_DISTANCE, [this] { walk_distance = mem_read32(AUX_REG_5C); });
    for (uint32_t a : {SOUND_EFFECT_PLAYER, SOUND_REQUEST_CL, SET_WALK_VELOCITY_TOWARD, SET_WALK_VELOCITY_AWAY,
                       KIND_ATTACK_DESCRIPTOR, RESTART_OPPONENT_PROCESS, FIGHTER_DRAW_IN_FRONT,
                       FINISHING_MOVE_END_SOUND, OBJECT_STOP, OBJECT_CHAIN_TO_GROUND, OPPONENT_RESET_ACTION,
                       OBJECT_SET_IMAGE, DISPLAY_INSERT_B, OBJECT_DELETE_B, ANIMATED_CHAIN_DELETE,
                       OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_START_WALK_FORWARD})
      stub(a);
    for (uint32_t a : {FINISHING_MOVE_PRELUDE, WAIT_WHILE_PROCESS_EXISTS, SCRIPT_RUN_THEN_CLEAR_ACTION,
                       SCRIPT_RUN_PAIR, IMAGE_SCRIPT_RUN})
      ebp_stub(a);
  }

  // The process's EBP stack holds a return to FIGHTER_HALT (for EBP calls).
  static void ebp_return_to_halt() {
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
  }

  std::vector<uint32_t> addresses(const std::vector<uint32_t>& of) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      for (uint32_t a : of)
        if (c.address == a) out.push_back(a);
    return out;
  }
  std::vector<uint32_t> reg_of(uint32_t address, GuestReg reg) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c.regs[reg]);
    return out;
  }

  static std::vector<uint8_t> plant_low(uint8_t seed) {
    std::vector<uint8_t> low(LOW_END);
    for (uint32_t i = 0; i < LOW_END; ++i) low[i] = static_cast<uint8_t>(i * 5 + seed);
    harness_plant_bytes(0, low);
    return low;
  }

  struct Created { uint32_t start, id; };
  struct Run { uint32_t object, script, ticks; };
  std::vector<Created> created;
  std::vector<Run> runs, steps;
  std::vector<uint32_t> waits, sleep_edi;
  std::vector<bool> hits;  // answers of attack_check_hit, in turn
  int halt_after = 0;      // the sleep after which the run ends
  uint32_t walk_distance = 0;
  bool pool_empty = false;
};

// ---- walk_to_opponent_distance -----------------------------------------------------------

// Closer than or at the distance: it backs away (at least one pass) until
// the distance is at least the wanted one; farther: it approaches until it
// is at most the wanted one; the jump entry always approaches. One measure
// per pass, speed 20000h, then a stop and the EBP return.
TEST_F(LeapSpawnFinishTest, WalkToOpponentDistance) {
  struct Case { uint32_t entry; uint32_t start, step; int passes; bool backs; uint32_t end; };
  const Case cases[] = {
      {WALK_TO_OPPONENT_DISTANCE, 50, 10, 3, true, 80},   // below
      {WALK_TO_OPPONENT_DISTANCE, 80, 10, 1, true, 90},   // at the distance
      {WALK_TO_OPPONENT_DISTANCE, 120, 15, 3, false, 75}, // above, ends below
      {WALK_TO_OPPONENT_DISTANCE, 100, 10, 2, false, 80}, // above, ends at it
      {WALK_TO_OPPONENT_DISTANCE, 69, 10, 2, true, 89},   // one short after a pass: again
      {WALK_TO_OPPONENT_DISTANCE, 81, 10, 1, false, 71},  // one above
      {WALK_TO_OPPONENT_DISTANCE, 101, 10, 3, false, 71}, // one above after a pass: again
      {WALK_APPROACH, 30, 10, 1, false, 20},              // the jump entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " from " << c.start);
    SetUp();
    harness_unstub(WALK_TO_OPPONENT_DISTANCE);  // the routine under test
    uint32_t distance = c.start;
    std::vector<uint32_t> measured;
    stub(OPPONENT_DISTANCE_X, [&distance, &measured] {
      g_cpu.regs[ECX] = distance;
      measured.push_back(distance);
    });
    stub(SET_WALK_VELOCITY_AWAY, [&distance, &c] { distance += c.step; });
    stub(SET_WALK_VELOCITY_TOWARD, [&distance, &c] { distance -= c.step; });
    harness_plant32(AUX_REG_5C, 80);
    harness_plant32(SCRIPT_REG, 0x12345u);
    ebp_return_to_halt();
    ASSERT_TRUE(run(c.entry));
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    const uint32_t velocity = c.backs ? SET_WALK_VELOCITY_AWAY : SET_WALK_VELOCITY_TOWARD;
    std::vector<uint32_t> want;
    if (c.entry == WALK_TO_OPPONENT_DISTANCE) want = {OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_START_WALK_FORWARD, OPPONENT_DISTANCE_X};
    if (!c.backs) want.push_back(SCRIPT_SET_DELAY);
    for (int i = 0; i < c.passes; ++i)
      for (uint32_t a : {PROCESS_SLEEP, velocity, SCRIPT_TICK, OPPONENT_DISTANCE_X}) want.push_back(a);
    want.push_back(OBJECT_STOP);
    std::vector<uint32_t> got;
    for (const Call& call : calls) got.push_back(call.address);
    EXPECT_EQ(got, want);
    EXPECT_EQ(measured.back(), c.end);
    EXPECT_EQ(waits, std::vector<uint32_t>(c.passes, 1u));
    EXPECT_EQ(reg_of(velocity, EAX), std::vector<uint32_t>(c.passes, 0x20000u));
    if (!c.backs) {
      EXPECT_EQ(reg_of(SCRIPT_SET_DELAY, EAX), std::vector<uint32_t>{4u});
      EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 1));
    } else {
      EXPECT_EQ(mem_read32(SCRIPT_REG), 0x12345u);
    }
  }
}

// ---- The leap finish ---------------------------------------------------------------------

// The leap: the prelude with EAX = 0, voice 54, script 66, speed 66666h and
// a fall from -4B000h under 7D00h, then attack 17. A miss stops the fighter
// on its ground and runs the next script. A hit marks the finish, restarts
// the opponent at hit_reaction_7_script_51 and strikes again with attack 16:
// a second hit sounds the end and waits 24, a miss waits 3.
TEST_F(LeapSpawnFinishTest, LeapFinish) {
  struct Case { bool walk_in; std::vector<bool> hits; };
  const Case cases[] = {{true, {true, true}}, {false, {true, false}}, {false, {false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "walk-in " << c.walk_in << " hits " << c.hits.size());
    SetUp();
    hits = c.hits;
    uint32_t prelude_eax = 0xFFu;
    ebp_stub(FINISHING_MOVE_PRELUDE, [&prelude_eax] { prelude_eax = g_cpu.regs[EAX]; });
    harness_plant32(ENGINE_TEMP_4C, 0xFFF80099u);  // a leftover whose high word is not 0
    // The process's registers still hold a pointer from its earlier work.
    harness_plant32(AUX_REG_58, 0x00ABCDEFu);
    harness_plant32(AUX_REG_5C, 0x00ABCDEFu);
    // The mark byte and its three neighbours: only the mark's byte is set.
    harness_plant32(FINISHING_STATE, 0x3C5AA5A6u);
    // Script 66 ends a 64K block: its second item lies in the next.
    const uint32_t s66 = 0x0061FFFCu;
    harness_plant32(SCRIPT_TABLES + 66 * 4, s66);
    ASSERT_TRUE(run(c.walk_in ? LEAP_WALK_IN : FINISHING_MOVE_LEAP, FIGHTER_IDLE));
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    EXPECT_EQ(walk_distance, c.walk_in ? 0x80u : 0u);
    EXPECT_EQ(prelude_eax, 0u);
    EXPECT_EQ(reg_of(SET_WALK_VELOCITY_TOWARD, EAX), std::vector<uint32_t>{0x66666u});
    const Call* fall = last_call(OBJECT_FALL_LOOP);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->regs[EAX], 4u);
    EXPECT_EQ(fall->regs[EBX], 0xFFFB5000u);
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x7D00u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
    const bool first = c.hits[0], second = c.hits.size() > 1 && c.hits[1];
    if (!first) {
      EXPECT_EQ(reg_of(KIND_ATTACK_DESCRIPTOR, EAX), std::vector<uint32_t>{17u});
      EXPECT_EQ(addresses({OBJECT_FALL_LOOP, ATTACK_CHECK_HIT, OBJECT_STOP, OBJECT_CHAIN_TO_GROUND, SCRIPT_RUN}),
                (std::vector<uint32_t>{OBJECT_FALL_LOOP, ATTACK_CHECK_HIT, OBJECT_STOP, OBJECT_CHAIN_TO_GROUND,
                                       SCRIPT_RUN}));
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].script, s66 + 4);
      EXPECT_EQ(runs[0].ticks, 4u);
      EXPECT_TRUE(waits.empty());
      EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), std::vector<uint32_t>{54u});
      EXPECT_EQ(mem_read32(FINISHING_STATE), 0x3C5AA5A6u);
      EXPECT_EQ(count_calls(RESTART_OPPONENT_PROCESS), 0);
      continue;
    }
    EXPECT_EQ(reg_of(KIND_ATTACK_DESCRIPTOR, EAX), (std::vector<uint32_t>{17u, 16u}));
    EXPECT_EQ(mem_read32(FINISHING_STATE), 0x3C5AA501u);
    EXPECT_EQ(count_calls(OBJECT_STOP), 0);
    EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{HIT_REACTION_7_SCRIPT_51});
    EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{54u, 9u}));
    EXPECT_EQ(waits, (std::vector<uint32_t>{4, 8, 8, second ? 24u : 3u}));
    EXPECT_EQ(count_calls(FINISHING_MOVE_END_SOUND), second ? 1 : 0);
    const Call* clear = last_call(SCRIPT_RUN_THEN_CLEAR_ACTION);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->regs[EAX], 3u);
    EXPECT_EQ(clear->regs[EBX], 0x107u);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].script, s66 + 4);
    EXPECT_EQ(runs[0].ticks, 3u);
    EXPECT_EQ(runs[1].script, script_address(0, 7));
    EXPECT_EQ(runs[1].ticks, 3u);
    EXPECT_EQ(runs[2].script, script_address(0, 10));
    EXPECT_EQ(runs[2].ticks, 4u);
    std::vector<uint32_t> order = {ATTACK_CHECK_HIT, PROCESS_SLEEP, SCRIPT_RUN, RESTART_OPPONENT_PROCESS,
                                   PROCESS_SLEEP, SCRIPT_RUN, PROCESS_SLEEP, FIGHTER_DRAW_IN_FRONT,
                                   SCRIPT_RUN_THEN_CLEAR_ACTION, ATTACK_CHECK_HIT};
    if (second) order.push_back(FINISHING_MOVE_END_SOUND);
    order.push_back(PROCESS_SLEEP);
    order.push_back(SCRIPT_RUN);
    EXPECT_EQ(addresses({PROCESS_SLEEP, SCRIPT_RUN, RESTART_OPPONENT_PROCESS, FIGHTER_DRAW_IN_FRONT,
                         SCRIPT_RUN_THEN_CLEAR_ACTION, ATTACK_CHECK_HIT, FINISHING_MOVE_END_SOUND}),
              order);
  }
}

// ---- The spawn finish ----------------------------------------------------------------------

// The prelude with EAX = 1, the wait for the fade, script 66, the effect
// chain process, the victim restarted at its tremble, a second chain of the
// fighter's kind beside it run as a pair, the falling object process, the
// end sound, then voice 53 and three steps of the second chain from its
// saved position, 10 passes apart, and 12 passes, for ever.
TEST_F(LeapSpawnFinishTest, SpawnFinish) {
  for (bool walk_in : {true, false}) {
    SCOPED_TRACE(walk_in);
    SetUp();
    uint32_t prelude_eax = 0xFFu, second_script = 0, second_object = 0, pair_object = 0, pair_ticks = 0;
    ebp_stub(FINISHING_MOVE_PRELUDE, [&prelude_eax] { prelude_eax = g_cpu.regs[EAX]; });
    std::vector<uint32_t> waited_for;
    ebp_stub(WAIT_WHILE_PROCESS_EXISTS, [&waited_for] { waited_for.push_back(mem_read32(AUX_REG_58)); });
    stub(SCRIPT_SELECT_SECOND, [&] {
      EXPECT_EQ(mem_read32(AUX_REG_5C), 67u);
      second_script = mem_read32(SCRIPT_REG);
      second_object = g_cpu.regs[EDI];
      mem_write32(AUX_REG_5C, SECOND_SCRIPT);
    });
    ebp_stub(SCRIPT_RUN_PAIR, [&] {
      pair_object = mem_read32(AUX_REG_58);
      pair_ticks = g_cpu.regs[EAX];
    });
    harness_plant32(P1_OBJECT + 0x48, 3);
    harness_plant32(CHAIN + 0x48, 0x00ABCD77u);  // left by the pool's earlier user
    harness_plant32(P1_PROCESS + 0x34, 0x0BADu);
    // The process's registers still hold a pointer from its earlier work.
    harness_plant32(AUX_REG_58, 0x00ABCDEFu);
    harness_plant32(AUX_REG_5C, 0x00ABCDEFu);
    halt_after = 9;  // two rounds of the endless loop
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run(walk_in ? SPAWN_WALK_IN : SPAWN_FINISH));
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(walk_distance, walk_in ? 0x4Cu : 0u);
    EXPECT_EQ(prelude_eax, 1u);
    EXPECT_EQ(waited_for, std::vector<uint32_t>{0x3002u});
    const uint32_t s66 = script_address(3, 66);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].script, s66);
    EXPECT_EQ(runs[0].ticks, 8u);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].start, EFFECT_CHAIN_PROCESS);
    EXPECT_EQ(created[0].id, 0x2003u);
    EXPECT_EQ(created[1].start, FALLING_OBJECT_PROCESS);
    EXPECT_EQ(created[1].id, 0x2003u);
    EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{VICTIM_TREMBLE_AND_FALL});
    EXPECT_EQ(addresses({OPPONENT_RESET_ACTION, RESTART_OPPONENT_PROCESS}),
              (std::vector<uint32_t>{OPPONENT_RESET_ACTION, RESTART_OPPONENT_PROCESS}));
    EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{50u, 51u, 53u, 53u}));
    // The second chain: the fighter's kind, priority 81, beside the fighter.
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0x0050B284u);
    EXPECT_EQ(mem_read32(CHAIN + 0x48), 3u);
    EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{81u});
    EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
    for (uint32_t a : {OBJECT_CHAIN_SET_PRIORITY, OBJECT_CHAIN_ALIGN_TO, ANIMATED_CHAIN_ADD, DISPLAY_INSERT_CHAIN_B})
      EXPECT_EQ(reg_of(a, EDI), std::vector<uint32_t>{CHAIN}) << std::hex << a;
    EXPECT_EQ(second_script, s66);
    EXPECT_EQ(second_object, P1_OBJECT);
    EXPECT_EQ(pair_object, CHAIN);
    EXPECT_EQ(pair_ticks, 10u);
    EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), CHAIN);
    EXPECT_EQ(count_calls(FINISHING_MOVE_END_SOUND), 1);
    // The loop.
    EXPECT_EQ(waits, (std::vector<uint32_t>{64, 10, 10, 10, 12, 10, 10, 10, 12}));
    EXPECT_EQ(sleep_edi, std::vector<uint32_t>(9, P1_OBJECT));
    std::vector<uint32_t> stepped;
    for (const Run& s : steps) {
      EXPECT_EQ(s.object, CHAIN);
      stepped.push_back(s.script);
    }
    const uint32_t s2 = SECOND_SCRIPT;
    EXPECT_EQ(stepped, (std::vector<uint32_t>{s2, s2 + 4, s2 + 8, s2, s2 + 4, s2 + 8}));
  }
}

// The effect chain: list 0050B1A0h beside the creator's object, priority 81,
// script 0050B1ACh every 6 passes, deleted at the end.
TEST_F(LeapSpawnFinishTest, EffectChainProcess) {
  use_process(EFFECT, P1_OBJECT);
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(run(EFFECT_CHAIN_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0x0050B1A0u);
  std::vector<uint32_t> order;
  for (const Call& c : calls) order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, ANIMATED_CHAIN_ADD,
                                          OBJECT_CHAIN_SET_PRIORITY, DISPLAY_INSERT_CHAIN_B, SCRIPT_RUN,
                                          ANIMATED_CHAIN_DELETE}));
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{81u});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].object, CHAIN);
  EXPECT_EQ(runs[0].script, 0x0050B1ACu);
  EXPECT_EQ(runs[0].ticks, 6u);
  EXPECT_EQ(reg_of(ANIMATED_CHAIN_DELETE, EDI), std::vector<uint32_t>{CHAIN});
}

// The victim: turned and placed at the fighter, shifted by its kind's word,
// then 4 pixels forward and back three times, 4 passes each, 48 passes,
// scripts 42 and 68 and the endless sleep.
TEST_F(LeapSpawnFinishTest, VictimTrembleAndFall) {
  constexpr uint32_t KIND = 3;
  harness_plant32(P2_OBJECT + 0x48, KIND);
  harness_plant16(VICTIM_SHIFT_TABLE + 2 * KIND, 0xFFE2u);  // -30
  harness_plant32(AUX_REG_5C, 0x10077u);  // a count left from earlier work
  use_process(P2_PROCESS, P2_OBJECT);
  ASSERT_TRUE(run(VICTIM_TREMBLE_AND_FALL, PROCESS_SLEEP_FOREVER));
  EXPECT_EQ(reg_of(KIND_JUMP_50EEC0, EAX), std::vector<uint32_t>{0x005E2F30u});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].script, script_address(KIND, 65));
  std::vector<uint32_t> moves;
  for (const Call& c : calls)
    if (c.address == OBJECT_CHAIN_MOVE) moves.push_back(((c.regs[EBX] & 0xFFFFu) << 16) | (c.regs[EAX] & 0xFFFFu));
  EXPECT_EQ(moves, (std::vector<uint32_t>{0xFFE2u, 4, 0xFFFCu, 4, 0xFFFCu, 4, 0xFFFCu}));
  EXPECT_EQ(waits, (std::vector<uint32_t>{4, 4, 4, 4, 4, 4, 48}));
  ASSERT_EQ(created.size(), 2u);
  for (const Created& c : created) {
    EXPECT_EQ(c.start, EFFECT_PROCESS_F466);
    EXPECT_EQ(c.id, 0x2003u);
  }
  EXPECT_EQ(addresses({RESTORE_KIND_PALETTE, KIND_JUMP_50EEC0, OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_FLIP, SCRIPT_STEP,
                       PROCESS_CREATE, PROCESS_SLEEP, SCRIPT_RUN, SCRIPT_RUN_WITH_ACTION}),
            (std::vector<uint32_t>{RESTORE_KIND_PALETTE, KIND_JUMP_50EEC0, OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_FLIP,
                                   SCRIPT_STEP, PROCESS_CREATE, PROCESS_SLEEP, PROCESS_SLEEP, PROCESS_SLEEP,
                                   PROCESS_SLEEP, PROCESS_SLEEP, PROCESS_SLEEP, PROCESS_SLEEP, PROCESS_CREATE,
                                   SCRIPT_RUN, SCRIPT_RUN_WITH_ACTION}));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].script, script_address(KIND, 42));
  EXPECT_EQ(runs[0].ticks, 6u);
  const Call* last = last_call(SCRIPT_RUN_WITH_ACTION);
  EXPECT_EQ(last->regs[EAX], 1u);
  EXPECT_EQ(last->regs[EBX], 0x502u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(KIND, 68));
}

// The falling object: made from descriptor 0050F394h beside the creator,
// falling to floor_line - 14 under 4B00h, sound 21, its image script, 320
// passes, then deleted.
TEST_F(LeapSpawnFinishTest, FallingObjectProcess) {
  harness_plant16(EFFECT + 0x42, 0x1234u);
  harness_plant32(ENGINE_TEMP_4C, 0xFFF80099u);  // a leftover whose high word is not 0
  harness_plant32(FLOOR_LINE, 171);                // an odd floor line: its ground 157
  use_process(EFFECT, P1_OBJECT);
  uint32_t fall_script = 0;
  ebp_stub(OBJECT_FALL_LOOP, [&fall_script] { fall_script = mem_read32(SCRIPT_REG); });
  uint32_t image_script = 0;
  ebp_stub(IMAGE_SCRIPT_RUN, [&image_script] { image_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(run(FALLING_OBJECT_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(mem_read32(DESCRIPTOR_POINTER), 0x0050F394u);
  EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EBX), std::vector<uint32_t>{0x0051BC7Cu});
  EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EDI), std::vector<uint32_t>{MADE});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
  EXPECT_EQ(reg_of(DISPLAY_INSERT_B, EDI), std::vector<uint32_t>{MADE});
  EXPECT_EQ(mem_read16(EFFECT + 0x42), 157u);
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  ASSERT_NE(fall, nullptr);
  EXPECT_EQ(fall->regs[EAX], 1000u);
  EXPECT_EQ(fall->regs[EBX], 0u);
  EXPECT_EQ(fall_script, 0x0050B204u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x4B00u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
  EXPECT_EQ(reg_of(SOUND_EFFECT, EAX), std::vector<uint32_t>{21u});
  EXPECT_EQ(image_script, 0x0050B208u);
  EXPECT_EQ(last_call(IMAGE_SCRIPT_RUN)->regs[EAX], 4u);
  EXPECT_EQ(waits, std::vector<uint32_t>{320u});
  EXPECT_EQ(reg_of(OBJECT_DELETE_B, EAX), std::vector<uint32_t>{MADE});

  // The fall's script steps may jump anywhere: the image script starts one
  // dword past wherever they left it, also in the next 64 KiB block.
  SetUp();
  use_process(EFFECT, P1_OBJECT);
  ebp_stub(OBJECT_FALL_LOOP, [] { mem_write32(SCRIPT_REG, 0x0051FFFCu); });
  ebp_stub(IMAGE_SCRIPT_RUN, [&image_script] { image_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(run(FALLING_OBJECT_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(image_script, 0x00520000u);

  // A floor line less than 14 pixels from the top: the ground line word is
  // negative, all 16 bits of it kept.
  SetUp();
  harness_plant16(EFFECT + 0x42, 0x1234u);
  harness_plant32(FLOOR_LINE, 5);
  use_process(EFFECT, P1_OBJECT);
  ebp_stub(OBJECT_FALL_LOOP);
  ASSERT_TRUE(run(FALLING_OBJECT_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(mem_read16(EFFECT + 0x42), 0xFFF7u);  // 5 - 14 = -9
}

// ---- The end of unit 20's scripted finish ----------------------------------------------------

// From scripted_victim_finish into the unit's first address: sleep 24, sound
// 7, a 2003h shake holding the opponent's process id and this object, sleep
// 64, then capture_victim_final_shakes. An empty pool writes nothing.
TEST_F(LeapSpawnFinishTest, ScriptedFinishEndsWithAShake) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    SetUp();
    pool_empty = empty;
    const std::vector<uint8_t> low = plant_low(empty ? 3 : 7);
    for (uint32_t record : {NEW_RECORD, NEW_RECORD2}) {
      harness_plant32(record + 0x24, 0xAAAAAAAAu);
      harness_plant32(record + 0x10, 0xBBBBBBBBu);
    }
    use_process(P2_PROCESS, P2_OBJECT);
    ASSERT_TRUE(run(SCRIPTED_VICTIM_FINISH, CAPTURE_VICTIM_FINAL_SHAKES));
    EXPECT_EQ(g_cpu.regs[ESI], P2_PROCESS);
    EXPECT_EQ(g_cpu.regs[EDI], P2_OBJECT);
    EXPECT_EQ(waits, (std::vector<uint32_t>{24, 64}));
    EXPECT_EQ(reg_of(SOUND_EFFECT, EAX), (std::vector<uint32_t>{9u, 7u}));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].start, SHAKE_PROCESS_EEE0);
    EXPECT_EQ(created[1].start, SHAKE_PROCESS_EF4B);
    EXPECT_EQ(created[1].id, 0x2003u);
    if (!empty) {
      EXPECT_EQ(mem_read32(NEW_RECORD2 + 0x24), 1u);  // player 1's process id
      EXPECT_EQ(mem_read32(NEW_RECORD2 + 0x10), P2_OBJECT);
    } else {
      EXPECT_EQ(mem_read32(NEW_RECORD2 + 0x24), 0xAAAAAAAAu);
      EXPECT_EQ(mem_read32(NEW_RECORD2 + 0x10), 0xBBBBBBBBu);
    }
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), LOW_END), 0);
  }
}

}  // namespace
}  // namespace fighter
