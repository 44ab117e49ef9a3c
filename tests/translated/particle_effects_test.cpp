// The particle processes of unit 11: the common particle maker, the burst,
// the straight, scattered and falling particles, the landing tail and the
// particle thrown from a kind's point.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace flow {
namespace {

constexpr uint32_t PARTICLE = 0x00610000u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u, PARTICLES_OFF = 0x00544483u;

constexpr uint32_t EFFECT_PAIR_DROP_RESUME = 0x0040F427u, PARTICLE_BURST = 0x0040F466u,
                   PARTICLE_STRAIGHT_REVERSE = 0x0040F4E9u, PARTICLE_STRAIGHT = 0x0040F508u,
                   PARTICLE_ARC = 0x0040F521u, FALLING_TAIL = 0x0040F583u, PARTICLE_DROP_DELAYED = 0x0040F5ACu,
                   PARTICLE_FROM_KIND_POINT = 0x0040F632u, PARTICLE_SCATTER_DELAYED = 0x0040F719u,
                   PARTICLE_SCATTER = 0x0040F73Eu, PARTICLE_STRAIGHT_FAST = 0x0040F77Au,
                   SHOW_OBJECT_RUN_SCRIPT = 0x0040F7B4u, PARTICLE_DROP = 0x0040F7D9u,
                   PLAY_EFFECT_RUN_SCRIPT = 0x0040F815u, DELETE_OBJECT_AND_EXIT = 0x0040F89Eu,
                   SPAWN_MOVING_OBJECT = 0x0040F8AAu;

constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u, OBJECT_CHAIN_MOVE = 0x00419779u,
                   OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu, OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du,
                   DISPLAY_INSERT_B = 0x00419D28u, OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u,
                   OBJECT_CREATE_FROM_DESC = 0x00419E3Cu, OBJECT_DELETE_B = 0x00419F70u,
                   IMAGE_SCRIPT_RUN = 0x00419FE8u, RANDOM_PLUS_MINUS = 0x00427345u,
                   SPRITE_SET_MIRRORED = 0x0042737Bu, SPRITE_CLEAR_MIRRORED = 0x00427385u;

class ParticleEffectsTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {OBJECT_SET_IMAGE, OBJECT_CHAIN_MOVE, OBJECT_CHAIN_ALIGN_TO, DISPLAY_INSERT_B, OBJECT_DELETE_B})
      stub(a);
    for (uint32_t a : {OBJECT_FALL_LOOP_IMAGES, IMAGE_SCRIPT_RUN}) ebp_stub(a);
    for (uint32_t a : {OBJECT_CREATE_FROM_DESC_2, OBJECT_CREATE_FROM_DESC})
      stub(a, [this, r] {
        r[EDI] = no_object ? 0 : PARTICLE;
        if (!no_object) new_flags.push_back(r[EDX]);
        descriptors.push_back(mem_read32(0x00524B60u));
      });
    stub(PROCESS_CREATE, [this, r] {
      child_counts.push_back(mem_read32(AUX_REG_58));
      r[EAX] = NEW_RECORD + 0x100u * created++;
    });
    stub(SOUND_EFFECT_PLAYER, [this, r] { sound_ids.push_back(mem_read16(r[ESI] + 4)); });
    stub(SPRITE_SET_MIRRORED, [r] { mem_write16(r[EDI] + 0x1C, mem_read16(r[EDI] + 0x1C) | 0x10u); });
    stub(SPRITE_CLEAR_MIRRORED, [r] { mem_write16(r[EDI] + 0x1C, mem_read16(r[EDI] + 0x1C) & ~0x10u); });
    stub(RANDOM_PLUS_MINUS, [this, r] {
      r[EAX] = pm.empty() ? 0 : pm.front();
      if (!pm.empty()) pm.erase(pm.begin());
    });
    stub(OBJECT_ANCHOR_XY, [r] {
      r[ECX] = 150;
      r[EDX] = 120;
    });
    harness_plant32(FLOOR_LINE, 180);
    harness_plant16(FLOW_OBJECT + 0x34, 2);  // the source's tag: player 2
    harness_plant16(FLOW_PROCESS + 4, 0x2003);
    harness_plant16(PARTICLE + 0x1A, 0xFFFF);
  }

  // Runs a particle process from `entry` until it ends.
  void start(uint32_t entry) {
    descriptors.clear();
    harness_plant32(0x00524B60u, 0x00777777u);  // a descriptor left from before
    guest_push32(CALLER_RETURN);
    ASSERT_TRUE(run(entry));
    ASSERT_EQ(calls.back().address, PROCESS_EXIT);
  }

  bool no_object = false;
  std::vector<uint32_t> descriptors;  // 00524B60h at each creation from a descriptor
  std::vector<uint32_t> pm, new_flags, child_counts, sound_ids;
};

TEST_F(ParticleEffectsTest, SpawnFlipsTheSpeedForAMirroredSourceAndMirrorsWhenNotNegative) {
  struct Case {
    uint16_t source_flags;
    uint32_t speed, expected_speed;
    bool mirrored;
  };
  for (const Case& c : std::vector<Case>{{0x0000, 0x20000u, 0x20000u, true},
                                         {0x0000, 0xFFFE0000u, 0xFFFE0000u, false},
                                         {0x0000, 0, 0, true},
                                         {0x0010, 0x20000u, 0xFFFE0000u, false},
                                         {0x0010, 0xFFFE0000u, 0x20000u, true},
                                         {0x0010, 0, 0, true},
                                         {0x0001, 0x20001u, 0x20001u, true},
                                         // 08h (a flash's colour offset) and 20h beside the mirrored bit
                                         {0x0028, 0x20000u, 0x20000u, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.source_flags << " " << c.speed);
    calls.clear();
    harness_plant16(FLOW_OBJECT + 0x1C, c.source_flags);
    harness_plant16(PARTICLE + 0x1C, c.mirrored ? 0x0002 : 0x0012);  // the opposite of the result
    harness_plant32(PARTICLE + 4, 0x12345678u);
    harness_plant16(FLOW_PROCESS + 0x42, 0xAAAA);  // left by the record's last process
    harness_plant32(SCRIPT_REG, c.speed);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(call(SPAWN_MOVING_OBJECT));
    EXPECT_EQ(g_cpu.regs[EDI], PARTICLE);
    EXPECT_EQ(g_cpu.regs[EAX], FLOW_OBJECT);
    EXPECT_EQ(mem_read32(AUX_REG_5C), FLOW_OBJECT);
    EXPECT_EQ(mem_read32(PARTICLE + 8), c.expected_speed);
    EXPECT_EQ(mem_read32(SCRIPT_REG), c.expected_speed);
    EXPECT_EQ((mem_read16(PARTICLE + 0x1C) & 0x10u) != 0, c.mirrored);
    EXPECT_EQ(mem_read32(PARTICLE + 4), 0u);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x42), 180 - 7);
    EXPECT_EQ(mem_read16(PARTICLE + 0x1A), 0x52);
    ASSERT_EQ(calls_of(OBJECT_CHAIN_ALIGN_TO).size(), 1u);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_ALIGN_TO)[0].regs[EAX], FLOW_OBJECT);
    EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_2)[0].regs[EDI], FLOW_OBJECT);
    EXPECT_EQ(count(DISPLAY_INSERT_B), 0);
  }
}

TEST_F(ParticleEffectsTest, WithoutAnObjectTheParticleProcessEndsAtOnce) {
  no_object = true;
  for (uint32_t entry : {PARTICLE_STRAIGHT, PARTICLE_DROP, PARTICLE_FROM_KIND_POINT}) {
    SCOPED_TRACE(::testing::Message() << std::hex << entry);
    calls.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);  // the previous run ended in process_exit
    const uint32_t esp = g_cpu.regs[ESP];
    start(entry);
    EXPECT_EQ(g_cpu.regs[ESP], esp - 4);  // only the caller's return: the spawn's was dropped
    EXPECT_EQ(count(DISPLAY_INSERT_B) + count(OBJECT_CHAIN_ALIGN_TO) + count(OBJECT_DELETE_B), 0);
    EXPECT_EQ(mem_read16(PARTICLE + 0x1A), 0xFFFF);
    g_cpu.regs[ESP] = esp;
  }
}

TEST_F(ParticleEffectsTest, BurstChildrenSeeTheCountOfTheirPass) {
  harness_plant32(AUX_REG_58, 0x00120077u);  // an address left in the register
  harness_plant8(0x00544484u, 1);           // the byte after particles_off
  start(PARTICLE_BURST);
  // The count each child inherits is the creator's aux_reg_58 at its creation.
  std::vector<uint32_t> entries;
  for (const Call& c : calls_of(PROCESS_CREATE)) {
    EXPECT_EQ(c.regs[EBX] & 0xFFFFu, 0x2003u);
    entries.push_back(c.regs[EDX]);
  }
  EXPECT_EQ(entries, (std::vector<uint32_t>{PARTICLE_DROP_DELAYED, PARTICLE_ARC, PARTICLE_DROP_DELAYED, PARTICLE_ARC,
                                            PARTICLE_DROP_DELAYED, PARTICLE_ARC, PARTICLE_DROP_DELAYED, PARTICLE_ARC,
                                            PARTICLE_STRAIGHT, PARTICLE_STRAIGHT, PARTICLE_STRAIGHT}));
  EXPECT_EQ(child_counts, (std::vector<uint32_t>{4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{6, 6}));
  EXPECT_EQ(count(OBJECT_CREATE_FROM_DESC_2), 0);  // the burst itself makes no particle
}

TEST_F(ParticleEffectsTest, ParticlesOffEndsBurstAndKindPointAtOnce) {
  harness_plant8(PARTICLES_OFF, 1);
  for (uint32_t entry : {PARTICLE_BURST, PARTICLE_FROM_KIND_POINT}) {
    calls.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);  // the previous run ended in process_exit
    start(entry);
    EXPECT_EQ(calls.size(), 1u) << std::hex << entry;
  }
}

TEST_F(ParticleEffectsTest, DelayedDropSleepsTwiceTheInheritedCount) {
  harness_plant32(AUX_REG_58, 3);
  harness_plant32(FLOW_PROCESS + 0x24, 0xAAAA0001u);
  harness_plant16(FLOW_OBJECT + 0x34, 2);  // the source's tag: the player of the landing sound
  randoms = {0x100, 0x10, 1};
  start(PARTICLE_DROP_DELAYED);
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{6, 32}));
  const Call spawn_speed = calls_of(OBJECT_CREATE_FROM_DESC_2)[0];
  EXPECT_EQ(spawn_speed.script_reg, 0x19100u);
  EXPECT_EQ(descriptors, std::vector<uint32_t>{0x0050B070u});  // a particle
  // 37 pixels down, then shown.
  ASSERT_EQ(calls_of(OBJECT_CHAIN_MOVE).size(), 1u);
  EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EBX] & 0xFFFFu, 37u);
  EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EAX] & 0xFFFFu, 0u);
  EXPECT_EQ(mem_read32(FLOW_PROCESS + 0x24), 2u);
  EXPECT_EQ(sequence({OBJECT_CHAIN_MOVE, DISPLAY_INSERT_B}), (std::vector<uint32_t>{OBJECT_CHAIN_MOVE, DISPLAY_INSERT_B}));
  const Call fall = calls_of(OBJECT_FALL_LOOP_IMAGES)[0];
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x2590u);  // gravity 2580h + R(2580h)
  EXPECT_EQ(fall.regs[EAX], 8u);
  EXPECT_EQ(fall.regs[EBX], 0u);
  EXPECT_EQ(fall.script_reg, 0x0050B080u);
  EXPECT_EQ(fall.aux_5c, 0u);
  // x speed 19000h + R(25800h), gravity 2580h + R(2580h), landing sound 5Eh + R(3).
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{0x25800, 0x2580, 3}));
}

// The falling particles: their fall and their landing tail.
TEST_F(ParticleEffectsTest, FallingParticlesLandWithTheirSound) {
  struct Case {
    uint32_t entry;
    uint32_t moved;  // pixels down, 0 = not moved here
    uint32_t upward, ticks, script;
    uint32_t aux_5c_before;
    uint32_t sound;
  };
  const std::vector<Case> cases = {
      // continuation of effect_pair_drop: EDI is the particle, aux_reg_5c its source
      {EFFECT_PAIR_DROP_RESUME, 25, 0xFFFB5000u, 2, 0x0050B0E4u, FLOW_OBJECT, 0x1D},
      // spark_drop's tail with aux_reg_5c = 1 and EBX its upward speed
      {FALLING_TAIL, 0, 0xFFFA8800u, 2, 0x0050B0E4u, 1, 0x1D},
      {PARTICLE_DROP, 37, 0, 8, 0x0050B080u, 0, 0x1D},
      // the arc clears aux_reg_5c: a random sound 5Eh + R(3)
      {PARTICLE_ARC, 37, 0xFFFE6F00u, 2, 0x0050B0E4u, 0, 0x60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
    calls.clear();
    sleeps.clear();
    sound_ids.clear();
    harness_plant16(FLOW_PROCESS + 4, 0x2003);
    harness_plant32(FLOW_PROCESS + 0x24, 0xAAAA0001u);  // overwritten by the particles that take the tag
    harness_plant32(AUX_REG_5C, c.aux_5c_before);
    harness_plant16(PARTICLE + 0x1A, 0x52);
    harness_plant16(PARTICLE + 0x18, 0xFFFE);  // the word before, kept
    use_process(FLOW_PROCESS, c.entry == EFFECT_PAIR_DROP_RESUME || c.entry == FALLING_TAIL ? PARTICLE : FLOW_OBJECT);
    harness_set_reg(EBX, 0xFFFA8800u);
    randoms = {0x100, 0x80, 0x100, 2};
    start(c.entry);
    const std::vector<Call> moves = calls_of(OBJECT_CHAIN_MOVE);
    if (c.entry == PARTICLE_ARC) {
      // Its x speed 19000h + R(19000h), a particle.
      ASSERT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_2).size(), 1u);
      EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_2)[0].script_reg, 0x19100u);
      EXPECT_EQ(descriptors, std::vector<uint32_t>{0x0050B070u});
    }
    if (c.moved) {
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].regs[EAX] & 0xFFFFu, 0u);
      EXPECT_EQ(moves[0].regs[EBX] & 0xFFFFu, c.moved);
      EXPECT_EQ(count(DISPLAY_INSERT_B), 1);
    }
    const std::vector<Call> falls = calls_of(OBJECT_FALL_LOOP_IMAGES);
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0].regs[EDI], PARTICLE);
    EXPECT_EQ(falls[0].regs[EAX], c.ticks);
    EXPECT_EQ(falls[0].script_reg, c.script);
    EXPECT_EQ(falls[0].regs[EBX], c.upward);
    EXPECT_EQ(mem_read16(PARTICLE + 0x1A), 0u);
    EXPECT_EQ(mem_read16(PARTICLE + 0x18), 0xFFFEu);
    const std::vector<Call> sounds = calls_of(SOUND_EFFECT_PLAYER);
    ASSERT_EQ(sound_ids.size(), sounds.size());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].regs[EAX], c.sound);
    // The sound picks the player's table through the id word, restored after;
    // the arc and the drop take the player from the source's tag.
    const bool tagged = c.entry == PARTICLE_ARC || c.entry == PARTICLE_DROP;
    EXPECT_EQ(sound_ids.back(), tagged ? 2u : 1u);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 4), 0x2003u);
    if (c.entry == PARTICLE_ARC) {
      EXPECT_EQ(falls[0].regs[EBX], 0xFFFE6F00u);
      EXPECT_EQ(mem_read32(AUX_REG_58), 0x2600u);  // 2580h + R(1900h)
      // x speed, gravity, upward speed -(19000h + R(32000h)), landing sound.
      EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{0x19000, 0x1900, 0x32000, 3}));
    }
    const std::vector<Call> scripts = calls_of(IMAGE_SCRIPT_RUN);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].script_reg, 0x0050B098u);
    EXPECT_EQ(scripts[0].regs[EAX], 8u);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{32}));
    ASSERT_EQ(calls_of(OBJECT_DELETE_B).size(), 1u);
    EXPECT_EQ(calls_of(OBJECT_DELETE_B)[0].regs[EAX], PARTICLE);
  }
}

// The straight and scattered particles: speeds, image and script, then
// shown, run, deleted.
TEST_F(ParticleEffectsTest, StraightAndScatteredParticles) {
  struct Case {
    uint32_t entry;
    uint32_t creator_speed;  // script_reg before the start
    uint32_t spawn_speed;    // x speed handed to the spawn
    uint32_t image;          // 0: none set
    uint32_t x_speed, y_speed, script;
    std::vector<uint32_t> sleeps;
    uint32_t range, pm_range;  // the bounds of R(...) and PM(...)
  };
  // R(...) gives 4000h, then 40h; PM(...) gives -300h.
  const std::vector<Case> cases = {
      {PARTICLE_STRAIGHT_REVERSE, 0, 0xFFFE3000u, 0x0051BD54u, 0xFFFE3000u, 0xFFFFFD00u, 0x0050B0A8u, {}, 0x19000,
       0x19000},
      {PARTICLE_STRAIGHT, 0, 0x1D000u, 0x0051BD54u, 0x1D000u, 0xFFFFFD00u, 0x0050B0A8u, {}, 0x19000, 0x19000},
      {PARTICLE_STRAIGHT_FAST, 0, 0x29800u, 0x0051BD54u, 0x29800u, 0xFFFFFD00u, 0x0050B0A8u, {}, 0x19000, 0x19000},
      {PARTICLE_SCATTER, 0x30000u, 0x30000u, 0x0051BD00u, 0xFFFFFD00u, 0xFFFEF800u, 0x0050B0C4u, {}, 0xC800, 0xC800},
      {PARTICLE_SCATTER_DELAYED, 0x30000u, 0x30000u, 0, 0xFFFFFD00u, 0xFFFF5C00u, 0x0050B0C4u, {4}, 0x6400,
       0xC800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.entry);
    calls.clear();
    sleeps.clear();
    randoms = {0x4000, 0x40};
    pm = {0xFFFFFD00u};
    harness_plant16(FLOW_OBJECT + 0x1C, 0);
    harness_plant32(PARTICLE + 0x0C, 0);  // a new object at rest
    harness_plant32(SCRIPT_REG, c.creator_speed);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    start(c.entry);
    ASSERT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_2).size(), 1u);
    EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC_2)[0].script_reg, c.spawn_speed);
    const std::vector<Call> images = calls_of(OBJECT_SET_IMAGE);
    ASSERT_EQ(images.size(), c.image ? 1u : 0u);
    if (c.image) {
      EXPECT_EQ(images[0].regs[EBX], c.image);
    }
    EXPECT_EQ(mem_read32(PARTICLE + 8), c.x_speed);
    EXPECT_EQ(mem_read32(PARTICLE + 0x0C), c.y_speed);
    EXPECT_EQ(sequence({DISPLAY_INSERT_B, IMAGE_SCRIPT_RUN, OBJECT_DELETE_B, PROCESS_EXIT}),
              (std::vector<uint32_t>{DISPLAY_INSERT_B, IMAGE_SCRIPT_RUN, OBJECT_DELETE_B, PROCESS_EXIT}));
    EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].script_reg, c.script);
    EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].regs[EAX], 4u);
    EXPECT_EQ(calls_of(OBJECT_DELETE_B)[0].regs[EAX], PARTICLE);
    EXPECT_EQ(sleeps, c.sleeps);
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{c.range});
    EXPECT_EQ(arguments(RANDOM_PLUS_MINUS, EAX), std::vector<uint32_t>{c.pm_range});
    // The mirroring follows the spawn speed, not the replaced one.
    EXPECT_EQ((mem_read16(PARTICLE + 0x1C) & 0x10u) != 0, (c.spawn_speed & 0x80000000u) == 0);
  }
}

TEST_F(ParticleEffectsTest, KindPointParticleStartsAtTheKindsOffset) {
  constexpr uint32_t OFFSETS = 0x0050B190u;
  harness_plant32(FLOW_OBJECT + 0x48, 3);
  harness_plant_bytes(OFFSETS + 6, {0xF6, 0x0C});  // x -10, y +12
  stub(OBJECT_ANCHOR_XY, [] {
    g_cpu.regs[ECX] = 400;
    g_cpu.regs[EDX] = 300;
  });
  harness_plant8(0x00544484u, 1);  // the byte after particles_off
  // A source that lost its round (flag 1000h) keeps its flags in the particle.
  // Only the mirrored bit turns the offset and the speed, not 08h and 20h beside it.
  for (const uint16_t flags : {uint16_t{0x0000}, uint16_t{0x1010}, uint16_t{0x1000}, uint16_t{0x0001},
                               uint16_t{0x0028}, uint16_t{0x0038}}) {
    SCOPED_TRACE(flags);
    calls.clear();
    new_flags.clear();
    randoms = {0xA000, 0x4000};
    harness_plant16(FLOW_OBJECT + 0x1C, flags);
    harness_plant16(PARTICLE + 0x1C, flags);
    harness_plant32(AUX_REG_58, 0x00120077u);  // an address left in the register
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    start(PARTICLE_FROM_KIND_POINT);
    EXPECT_EQ(new_flags, (std::vector<uint32_t>{flags}));
    EXPECT_EQ(descriptors, std::vector<uint32_t>{0x0050B180u});  // the kind point's particle
    ASSERT_EQ(calls_of(OBJECT_CREATE_FROM_DESC).size(), 1u);
    EXPECT_EQ(calls_of(OBJECT_CREATE_FROM_DESC)[0].regs[EDI], FLOW_OBJECT);
    const bool mirrored = (flags & 0x10) != 0;
    EXPECT_EQ(mem_read16(PARTICLE + 0x12), mirrored ? 410 : 390);
    EXPECT_EQ(mem_read16(PARTICLE + 0x16), 312);
    EXPECT_EQ(mem_read16(PARTICLE + 0x1A), 3);
    EXPECT_EQ(mem_read32(PARTICLE + 8), mirrored ? 0x10400u : 0xFFFEFC00u);
    EXPECT_EQ(mem_read32(PARTICLE + 0x0C), 0xFFFEF800u);
    // x speed -(6400h + R(25800h)), y speed -(C800h + R(C800h)).
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{0x25800, 0xC800}));
    ASSERT_EQ(calls_of(IMAGE_SCRIPT_RUN).size(), 1u);
    EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].script_reg, 0x0050B168u);
    EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].regs[EAX], 5u);
    EXPECT_EQ(sequence({DISPLAY_INSERT_B, IMAGE_SCRIPT_RUN, OBJECT_DELETE_B}),
              (std::vector<uint32_t>{DISPLAY_INSERT_B, IMAGE_SCRIPT_RUN, OBJECT_DELETE_B}));
  }
}

}  // namespace
}  // namespace flow

namespace flow {
namespace {

// With the engine's own fall loop: a particle that starts below its ground
// line rises first and lands on the first tick its y speed is not negative.
TEST_F(ParticleEffectsTest, ParticleBelowItsGroundLineLandsOnceItsSpeedTurns) {
  constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u, SPRITE_CLEAR_VELOCITY = 0x004273E5u;
  harness_unstub(OBJECT_FALL_LOOP_IMAGES);
  stub(IMAGE_SCRIPT_TICK);
  stub(SPRITE_CLEAR_VELOCITY);
  harness_unstub(OBJECT_ANCHOR_XY);
  harness_plant32(PARTICLE + 0x2C, 0x00611000u);  // an image header of zeros
  harness_plant32(PARTICLE + 0x14, 150u << 16);
  harness_plant16(FLOW_PROCESS + 0x42, 140);
  harness_plant32(AUX_REG_58, 0x3200);
  harness_plant32(AUX_REG_5C, 1);
  use_process(FLOW_PROCESS, PARTICLE);
  harness_set_reg(EBX, 0xFFFA8800u);  // -57800h: 28 ticks of 3200h to turn
  start(FALLING_TAIL);
  std::vector<uint32_t> expected(28, 1);
  expected.push_back(32);
  EXPECT_EQ(sleeps, expected);
  EXPECT_EQ(count(SPRITE_CLEAR_VELOCITY), 1);
  EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX), (std::vector<uint32_t>{0x1D}));
}

}  // namespace
}  // namespace flow
