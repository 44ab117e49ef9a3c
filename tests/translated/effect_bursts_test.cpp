// Unit 10's effect bursts and their particles through the guest harness:
// the bursts' process starts (whole sequences), the sparks' speeds from the
// seeded generator, the staggered body pieces, the particles-off flag, an
// exhausted process pool, and the tails into unit 11's particle routines
// (stubbed here).
#include "tests/translated/game_flow_fixture.h"

#include <array>
#include <cstdlib>
#include <string>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace flow;

constexpr uint32_t EFFECT_BURST_FOUR_WAYS = 0x0040EEE0u, EFFECT_FOUNTAIN = 0x0040EF4Bu, EFFECT_STREAM = 0x0040F08Eu,
                   EFFECT_BODY_BURST = 0x0040F1F7u, EFFECT_IMPACT_SPARKS = 0x0040F32Bu, EFFECT_PAIR_DROP = 0x0040F3EFu;
constexpr uint32_t SPARK_DOWN_FORWARD = 0x0040EFB7u, SPARK_UP_BACK = 0x0040EFBEu, SPARK_UP_FORWARD = 0x0040EFC9u,
                   SPARK_DOWN_BACK = 0x0040EFD2u, DEBRIS_UP = 0x0040F014u, SMOKE_PUFF = 0x0040F0D3u,
                   DEBRIS_FALL = 0x0040F14Au, BODY_PIECE_DROP = 0x0040F252u, BODY_PIECE_FLY = 0x0040F2A4u,
                   SPARK_DROP = 0x0040F3B4u;
// Unit 11's particle routines and the engine's object routines, stubbed.
constexpr uint32_t PAIR_DROP_CONTINUATION = 0x0040F427u, PARTICLE_STRAIGHT_REVERSE = 0x0040F4E9u,
                   FALLING_TAIL = 0x0040F583u, PARTICLE_SCATTER_DELAYED = 0x0040F719u,
                   SHOW_OBJECT_RUN_SCRIPT = 0x0040F7B4u, PLAY_EFFECT_RUN_SCRIPT = 0x0040F815u,
                   DELETE_OBJECT_AND_EXIT = 0x0040F89Eu, SPAWN_MOVING_OBJECT = 0x0040F8AAu,
                   OBJECT_OUTSIDE_WINDOW = 0x004111B8u, OBJECT_SET_IMAGE = 0x00411393u,
                   OBJECT_CHAIN_MOVE = 0x00419779u, OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu,
                   OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du, IMAGE_SCRIPT_TICK = 0x00419AB0u,
                   DISPLAY_INSERT_B = 0x00419D28u, IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t RANDOM_STATE = 0x00524BA0u, PARTICLES_OFF = 0x00544483u;
constexpr uint32_t SPARK_SCRIPT = 0x0050B0E4u, SMOKE_SCRIPT = 0x0050B0C4u, KIND_OFFSETS = 0x0050B158u;
constexpr uint32_t SOURCE = 0x00602400u, PARTICLE = 0x00602800u;
constexpr uint32_t EFFECT_ID = 0x2003u;

int32_t s32(uint32_t v) { return static_cast<int32_t>(v); }

class EffectBurstTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    starts.clear();
    inserted_priority.clear();
    spawn_speed.clear();
    spawn_source.clear();
    free_records = 1000;
    ticks_inside = 0;
    uint32_t* r = g_cpu.regs;
    // The game's own generator, seeded.
    harness_unstub(RANDOM_RANGE);
    harness_plant32(RANDOM_STATE, 0x2F6B1C35u);
    for (uint32_t a : {OBJECT_SET_IMAGE, OBJECT_CHAIN_MOVE, OBJECT_CHAIN_ALIGN_TO, IMAGE_SCRIPT_TICK}) stub(a);
    // List B is ordered by the whole priority dword +18h: keep what it is given.
    stub(DISPLAY_INSERT_B, [this, r] { inserted_priority.push_back(mem_read32(r[EDI] + 0x18)); });
    for (uint32_t a : {OBJECT_FALL_LOOP_IMAGES, IMAGE_SCRIPT_RUN}) ebp_stub(a);
    for (uint32_t a : {PAIR_DROP_CONTINUATION, FALLING_TAIL, SHOW_OBJECT_RUN_SCRIPT, PLAY_EFFECT_RUN_SCRIPT,
                       DELETE_OBJECT_AND_EXIT})
      end_at(a);
    // A new record per start, 100h apart; none once `free_records` are used.
    stub(PROCESS_CREATE, [this, r] {
      starts.push_back({r[EDX], r[EBX] & 0xFFFFu, mem_read32(SCRIPT_REG), mem_read32(AUX_REG_58)});
      r[EAX] = created < free_records ? NEW_RECORD + 0x100u * created : 0;
      if (r[EAX] != 0) mem_write32(r[EAX] + 0x24, 0x77777777u);
      ++created;
    });
    // The particle is made at PARTICLE, its word +1Ah (the priority's high word) set
    // to 52h as the spawn does; EAX = the source.
    stub(SPAWN_MOVING_OBJECT, [this, r] {
      spawn_speed.push_back(mem_read32(SCRIPT_REG));
      spawn_source.push_back(r[EDI]);
      r[EAX] = r[EDI];
      r[EDI] = PARTICLE;
      mem_write16(PARTICLE + 0x1A, 0x52);
    });
    stub(OBJECT_OUTSIDE_WINDOW, [this, r] { r[EDX] = ++ticks_inside > inside_ticks ? 1u : 0u; });
    harness_plant32(SOURCE + 0x48, 3);
    harness_plant16(SOURCE + 0x34, 2);
    harness_plant8(KIND_OFFSETS + 6, 0xFB);  // kind 3: x -5, y +9
    harness_plant8(KIND_OFFSETS + 7, 9);
    harness_plant32(SPARK_SCRIPT, 0x0051AA00u);
    harness_plant32(SMOKE_SCRIPT, 0x0051BB00u);
    mem_write32(FLOW_PROCESS + 0x24, 2);
    // The process registers last held addresses: each count is stored whole over them.
    for (uint32_t reg : {SCRIPT_REG, AUX_REG_58, AUX_REG_5C}) harness_plant32(reg, 0x00391234u);
  }

  // A particle process as it starts: this process's registers and EDI.
  void start_particle(uint32_t source_reg_58, uint32_t edi) {
    use_process(FLOW_PROCESS, edi);
    mem_write32(AUX_REG_58, source_reg_58);
    mem_write32(FLOW_PROCESS + 0x24, 0x77);
    mem_write32(PARTICLE + 0x08, 0xDEADBEEFu);
    mem_write32(PARTICLE + 0x0C, 0xDEADBEEFu);
    mem_write16(PARTICLE + 0x12, 100);
    mem_write16(PARTICLE + 0x16, 120);
    mem_write32(PARTICLE + 0x18, 0x55u);
  }

  struct Start {
    uint32_t entry, id, script_reg, aux_58;
  };
  std::vector<Start> starts;
  std::vector<uint32_t> spawn_speed, spawn_source, inserted_priority;
  uint32_t free_records = 1000;
  int ticks_inside = 0, inside_ticks = 0;
};

TEST_F(EffectBurstTest, FourWaysStartsSixtySparksInOneTickWithSpeedsOfEverySign) {
  ASSERT_TRUE(run(EFFECT_BURST_FOUR_WAYS));
  EXPECT_EQ(sleeps.size(), 0u);
  EXPECT_EQ(count(PROCESS_EXIT), 1);
  ASSERT_EQ(starts.size(), 60u);
  const std::array<uint32_t, 4> order = {SPARK_DOWN_FORWARD, SPARK_UP_BACK, SPARK_UP_FORWARD, SPARK_DOWN_BACK};
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i].entry, order[i % 4]) << i;
    EXPECT_EQ(starts[i].id, EFFECT_ID);
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x100u * static_cast<uint32_t>(i) + 0x24), 2u) << i;
  }
  // Each spark flies off with its signs; both speeds lie in 19001h..64000h.
  const std::map<uint32_t, std::pair<int, int>> signs = {
      {SPARK_DOWN_FORWARD, {1, 1}}, {SPARK_UP_BACK, {-1, -1}}, {SPARK_UP_FORWARD, {1, -1}}, {SPARK_DOWN_BACK, {-1, 1}}};
  std::map<std::pair<int, int>, int> per_pair;
  for (const Start& s : starts) {
    SCOPED_TRACE(s.entry);
    spawn_speed.clear();
    inserted_priority.clear();
    calls.clear();
    start_particle(SOURCE, 0x00603F00u);
    ticks_inside = 0;
    inside_ticks = 2;
    stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] -= 1; });  // R(N) = N - 1, recorded
    ASSERT_TRUE(run(s.entry));
    harness_unstub(RANDOM_RANGE);
    ASSERT_EQ(spawn_speed.size(), 1u);
    EXPECT_EQ(spawn_source.back(), SOURCE);
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{0x4B000, 0x4B000}));  // each speed drawn
    const int32_t x = s32(spawn_speed[0]), y = s32(mem_read32(PARTICLE + 0x0C));
    const int sx = x < 0 ? -1 : 1, sy = y < 0 ? -1 : 1;
    EXPECT_EQ(std::make_pair(sx, sy), signs.at(s.entry));
    ++per_pair[{sx, sy}];
    for (int32_t v : {x, y}) {
      EXPECT_LE(std::abs(v), 0x64000);
      EXPECT_GE(std::abs(v), 0x19001);
      // R(4B000h) = 4AFFFh here: 63FFFh, to the last 65536th of a pixel (the
      // fraction FFFFh shows a whole pixel later by one more).
      EXPECT_EQ(std::abs(v), 0x63FFF);
    }
    // The tail: image, kind offset from the source, priority 0 (the whole dword, over
    // the spawn's word +1Ah), shown, ticks until outside.
    EXPECT_EQ(arguments(OBJECT_SET_IMAGE, EBX), std::vector<uint32_t>{0x0051AA00u});
    EXPECT_EQ(arguments(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{SOURCE});
    ASSERT_EQ(count(OBJECT_CHAIN_MOVE), 1);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EAX], 0xFFFFFFFBu);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EBX], 9u);
    EXPECT_EQ(mem_read32(PARTICLE + 0x18), 0u);
    EXPECT_EQ(inserted_priority, std::vector<uint32_t>{0u});
    EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].regs[EAX], 4u);
    EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].script_reg, SPARK_SCRIPT);
    EXPECT_EQ(count(IMAGE_SCRIPT_TICK), 3);
    EXPECT_EQ(count(DELETE_OBJECT_AND_EXIT), 1);
    sleeps.clear();
  }
  for (const auto& p : per_pair) EXPECT_EQ(p.second, 15);
}

TEST_F(EffectBurstTest, FountainAndStreamStartTheirParticlesInOrder) {
  struct Case {
    uint32_t burst;
    std::vector<uint32_t> one_pass;  // 0 stands for a sleep of 3 ticks
    int passes;
  };
  const Case cases[] = {{EFFECT_STREAM, {DEBRIS_FALL, SMOKE_PUFF, 0}, 10}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<uint32_t> got;
    on_sleep = [&](int) { got.push_back(0); };
    stub(PROCESS_CREATE, [&] {
      EXPECT_EQ(g_cpu.regs[EBX] & 0xFFFFu, EFFECT_ID);  // the effects' own id
      got.push_back(g_cpu.regs[EDX]);
      g_cpu.regs[EAX] = NEW_RECORD;
    });
    ASSERT_TRUE(run(c.burst));
    std::vector<uint32_t> want;
    for (int i = 0; i < c.passes; ++i) want.insert(want.end(), c.one_pass.begin(), c.one_pass.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(sleeps, std::vector<uint32_t>(c.passes, 3u));
    EXPECT_EQ(count(PROCESS_EXIT), 1);
  }
  // The fountain: 20 pairs at once, then ten puffs 3 ticks apart.
  SetUp();
  std::vector<uint32_t> got;
  on_sleep = [&](int) { got.push_back(sleeps.back()); };
  stub(PROCESS_CREATE, [&] {
    EXPECT_EQ(g_cpu.regs[EBX] & 0xFFFFu, EFFECT_ID);
    got.push_back(g_cpu.regs[EDX]);
    g_cpu.regs[EAX] = NEW_RECORD;
  });
  ASSERT_TRUE(run(EFFECT_FOUNTAIN));
  std::vector<uint32_t> want;
  for (int i = 0; i < 20; ++i) want.insert(want.end(), {DEBRIS_UP, DEBRIS_FALL});
  for (int i = 0; i < 10; ++i) want.insert(want.end(), {SMOKE_PUFF, 3});
  EXPECT_EQ(got, want);
}

// The fountain's and the stream's particles: each is spawned from the source
// in 00524B58h with its own x speed and placed at the source's kind offset;
// debris_up rises with the sparks' tail until it is outside, smoke_puff starts
// 31 pixels higher and runs its script once, debris_fall is thrown up under
// gravity and lands.
TEST_F(EffectBurstTest, FountainParticlesSpawnWithTheirSpeedsAndEndInTheirTails) {
  constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
  struct Row {
    const char* name;
    uint32_t entry;
    std::vector<uint32_t> range_bounds;  // random_range's, in order
    std::vector<uint32_t> pm_bounds;     // random_plus_minus's
    uint32_t spawn_speed, y_speed;       // y speed 0DEADBEEFh: left to the fall loop
    uint32_t image;
    uint32_t priority;  // the whole dword +18h, over the spawn's word +1Ah = 52h
    uint16_t y;
    uint32_t end;
  };
  // Both generators answer from their bounds: R(N) = N - 1, PM(N) = 1 - N.
  const Row rows[] = {
      {"debris_up", DEBRIS_UP, {0x3E800}, {0x32000}, 1u - 0x32000u, 0u - (0x3E7FFu + 0x25800u), 0x0051AA00u, 0,
       260, DELETE_OBJECT_AND_EXIT},
      {"smoke_puff", SMOKE_PUFF, {0x3200}, {0x6400}, 1u - 0x6400u, 0u - (0x31FFu + 0xC80u), 0x0051BB00u, 0x00520055u, 229,
       DELETE_OBJECT_AND_EXIT},
      {"debris_fall", DEBRIS_FALL, {0x25800, 0x32000, 4}, {}, 0x257FFu + 0xC800u, 0xDEADBEEFu, 0x0051AA00u, 0, 260,
       PLAY_EFFECT_RUN_SCRIPT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    uint32_t* r = g_cpu.regs;
    stub(RANDOM_RANGE, [r] { r[EAX] -= 1; });
    stub(RANDOM_PLUS_MINUS, [r] { r[EAX] = 1u - r[EAX]; });
    start_particle(SOURCE, 0x00603F00u);
    mem_write16(PARTICLE + 0x16, 260);  // below row 255 on a scrolled stage
    inside_ticks = 2;
    ASSERT_TRUE(run(row.entry));
    EXPECT_EQ(arguments(RANDOM_RANGE, EAX), row.range_bounds);
    EXPECT_EQ(arguments(RANDOM_PLUS_MINUS, EAX), row.pm_bounds);
    EXPECT_EQ(spawn_source, std::vector<uint32_t>{SOURCE});
    EXPECT_EQ(spawn_speed, std::vector<uint32_t>{row.spawn_speed});
    EXPECT_EQ(mem_read32(PARTICLE + 0x0C), row.y_speed);
    EXPECT_EQ(arguments(OBJECT_SET_IMAGE, EBX), std::vector<uint32_t>{row.image});
    EXPECT_EQ(arguments(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{SOURCE});
    ASSERT_EQ(count(OBJECT_CHAIN_MOVE), 1);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EAX], 0xFFFFFFFBu);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EBX], 9u);
    EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EDI], PARTICLE);
    EXPECT_EQ(sequence({OBJECT_SET_IMAGE, OBJECT_CHAIN_MOVE, DISPLAY_INSERT_B}),
              (std::vector<uint32_t>{OBJECT_SET_IMAGE, OBJECT_CHAIN_MOVE, DISPLAY_INSERT_B}));
    EXPECT_EQ(mem_read32(PARTICLE + 0x18), row.priority);
    EXPECT_EQ(inserted_priority, std::vector<uint32_t>{row.priority});
    EXPECT_EQ(mem_read16(PARTICLE + 0x16), row.y);
    EXPECT_EQ(mem_read16(PARTICLE + 0x12), 100u);
    EXPECT_EQ(calls.back().address, row.end);
    EXPECT_EQ(count(row.end), 1);
    // The tails' own steps.
    if (row.entry == DEBRIS_UP) {
      EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].regs[EAX], 4u);
      EXPECT_EQ(calls_of(SCRIPT_SET_DELAY)[0].script_reg, SPARK_SCRIPT);
      EXPECT_EQ(count(IMAGE_SCRIPT_TICK), 3);
      ASSERT_EQ(sleeps.size(), 3u);
      for (uint32_t ticks : sleeps) EXPECT_EQ(ticks & 0xFFFFu, 1u);
    } else if (row.entry == SMOKE_PUFF) {
      EXPECT_EQ(calls_of(OBJECT_SET_IMAGE)[0].script_reg, SMOKE_SCRIPT);
      ASSERT_EQ(count(IMAGE_SCRIPT_RUN), 1);
      EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].regs[EAX], 4u);
      EXPECT_EQ(calls_of(IMAGE_SCRIPT_RUN)[0].script_reg, SMOKE_SCRIPT);
      EXPECT_TRUE(sleeps.empty());
    } else {
      ASSERT_EQ(count(OBJECT_FALL_LOOP_IMAGES), 1);
      const Call fall = calls_of(OBJECT_FALL_LOOP_IMAGES)[0];
      EXPECT_EQ(fall.regs[EAX], 3u + 2u);
      EXPECT_EQ(fall.regs[EBX], 0u - (0x31FFFu + 0x19000u));
      EXPECT_EQ(fall.script_reg, SPARK_SCRIPT);
      EXPECT_EQ(mem_read32(AUX_REG_58), 0x2580u);
      EXPECT_TRUE(sleeps.empty());
    }
  }
}

TEST_F(EffectBurstTest, BodyBurstClearsOtherEffectsAndStaggersItsPieces) {
  harness_set_reg(EDI, SOURCE);
  ASSERT_TRUE(run(EFFECT_BODY_BURST));
  EXPECT_EQ(sequence({KILL_PROCESSES_BY_ID, DELETE_OBJECTS_BY_TAG}),
            (std::vector<uint32_t>{KILL_PROCESSES_BY_ID, DELETE_OBJECTS_BY_TAG}));
  EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), std::vector<uint32_t>{EFFECT_ID});
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), std::vector<uint32_t>{EFFECT_ID});
  std::vector<std::pair<uint32_t, uint32_t>> got, want;
  for (const Start& s : starts) got.push_back({s.entry, s.aux_58});
  for (uint32_t d = 14; d >= 1; --d) want.push_back({BODY_PIECE_FLY, d});
  for (uint32_t d = 12; d >= 1; --d) want.push_back({BODY_PIECE_DROP, d});
  EXPECT_EQ(got, want);
  for (const Start& s : starts) EXPECT_EQ(s.id, EFFECT_ID);
  EXPECT_TRUE(sleeps.empty());

  // A flying piece: its player from the source's tag, its delay, the offset
  // the game adds (the source's low address word), a high throw, random landing sound.
  calls.clear();
  start_particle(14, SOURCE);
  mem_write32(AUX_REG_5C, SOURCE);
  stub(0x00427345u, [] { g_cpu.regs[EAX] = 0xFFFF1234u; });  // random_plus_minus
  stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] -= 1; });
  uint32_t gravity = 0;
  ebp_stub(OBJECT_FALL_LOOP_IMAGES, [&gravity] { gravity = mem_read32(AUX_REG_58); });
  ASSERT_TRUE(run(BODY_PIECE_FLY));
  EXPECT_EQ(arguments(0x00427345u, EAX), std::vector<uint32_t>{0x12C00});
  EXPECT_EQ(spawn_speed.back(), 0xFFFF1234u);
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{0x32000});
  EXPECT_EQ(count(DISPLAY_INSERT_B), 1);
  EXPECT_EQ(gravity, 0x4B00u);
  ebp_stub(OBJECT_FALL_LOOP_IMAGES);
  EXPECT_EQ(sleeps, std::vector<uint32_t>{14});
  EXPECT_EQ(mem_read32(FLOW_PROCESS + 0x24), 2u);
  EXPECT_LE(std::abs(s32(spawn_speed.back())), 0x12C00);
  EXPECT_EQ(mem_read16(PARTICLE + 0x16), (120u + (SOURCE & 0xFFFFu)) & 0xFFFFu);
  ASSERT_EQ(count(OBJECT_FALL_LOOP_IMAGES), 1);
  const Call fall = calls_of(OBJECT_FALL_LOOP_IMAGES)[0];
  EXPECT_EQ(fall.regs[EAX], 2u);
  EXPECT_EQ(fall.regs[EBX], 0u - (0x31FFFu + 0x64000u));  // R(32000h) = 31FFFh here
  EXPECT_GE(-s32(fall.regs[EBX]), 0x64001);
  EXPECT_LE(-s32(fall.regs[EBX]), 0x96000);
  EXPECT_EQ(fall.script_reg, SPARK_SCRIPT);
  EXPECT_EQ(calls_of(PLAY_EFFECT_RUN_SCRIPT)[0].aux_5c, 0u);
  // A source above the window's top: the piece's y word is moved whole.
  calls.clear();
  sleeps.clear();
  start_particle(14, SOURCE);
  mem_write16(PARTICLE + 0x16, 0xFFECu);  // -20
  ASSERT_TRUE(run(BODY_PIECE_FLY));
  EXPECT_EQ(mem_read16(PARTICLE + 0x16), (0xFFECu + (SOURCE & 0xFFFFu)) & 0xFFFFu);

  // A dropping piece: 87 pixels down, new speeds, the puff script. Both
  // generators answer from their bounds: R(N) = N - 1, PM(N) = 1 - N.
  constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
  uint32_t* r = g_cpu.regs;
  stub(RANDOM_RANGE, [r] { r[EAX] -= 1; });
  stub(RANDOM_PLUS_MINUS, [r] { r[EAX] = 1u - r[EAX]; });
  calls.clear();
  sleeps.clear();
  start_particle(12, SOURCE);
  mem_write16(PARTICLE + 0x12, 0x105);  // low in the screen and right: both moves cross a byte
  mem_write16(PARTICLE + 0x16, 200);
  mem_write32(SCRIPT_REG, 0x1234u);
  ASSERT_TRUE(run(BODY_PIECE_DROP));
  EXPECT_EQ(sleeps, std::vector<uint32_t>{12});
  EXPECT_EQ(spawn_speed.back(), 0x1234u);
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{0x12C00u});
  EXPECT_EQ(arguments(RANDOM_PLUS_MINUS, EAX), (std::vector<uint32_t>{12, 0xC800u}));
  EXPECT_EQ(mem_read16(PARTICLE + 0x16), 287u);
  EXPECT_EQ(mem_read16(PARTICLE + 0x12), 0x105u - 11u);
  EXPECT_EQ(mem_read32(PARTICLE + 0x0C), 0u - (0x12BFFu + 0xC800u));
  EXPECT_EQ(mem_read32(PARTICLE + 0x08), 1u - 0xC800u);
  EXPECT_EQ(calls_of(SHOW_OBJECT_RUN_SCRIPT)[0].script_reg, SMOKE_SCRIPT);
  // A source above the window's top: 87 pixels down from y -20 is 67.
  calls.clear();
  sleeps.clear();
  start_particle(12, SOURCE);
  mem_write16(PARTICLE + 0x16, 0xFFECu);
  ASSERT_TRUE(run(BODY_PIECE_DROP));
  EXPECT_EQ(mem_read16(PARTICLE + 0x16), 67u);
}

TEST_F(EffectBurstTest, ParticlesOffStopsOnlyTheImpactSparksAndThePairDrop) {
  struct Case {
    uint32_t burst;
    bool stopped;
  };
  for (const Case& c : {Case{EFFECT_IMPACT_SPARKS, true}, Case{EFFECT_PAIR_DROP, true},
                        Case{EFFECT_BURST_FOUR_WAYS, false}, Case{EFFECT_BODY_BURST, false}}) {
    for (uint8_t off : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.burst) + " off " + std::to_string(off));
      SetUp();
      harness_set_reg(EDI, SOURCE);
      harness_plant8(PARTICLES_OFF, off);
      harness_plant8(PARTICLES_OFF + 1, 1);  // no_flash_fade, beside it
      ASSERT_TRUE(run(c.burst));
      const bool nothing = starts.empty() && spawn_speed.empty();
      EXPECT_EQ(nothing, c.stopped && off == 1);
      if (nothing) {
        EXPECT_EQ(count(PROCESS_EXIT), 1);
      }
    }
  }
}

TEST_F(EffectBurstTest, ImpactSparksAndPairDropHandOverToTheParticleTails) {
  // Each spark's x speed is a fresh PM(12C00h): the generator answers from
  // both ends of that spread and between.
  constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
  const std::vector<uint32_t> answers = {0x12C00u, 1u - 0x12C00u, 1u, 0xFFFFF000u};
  size_t answered = 0;
  stub(RANDOM_PLUS_MINUS, [&answers, &answered] {
    g_cpu.regs[EAX] = answered < answers.size() ? answers[answered] : 0u;
    ++answered;
  });
  harness_set_reg(EDI, SOURCE);
  ASSERT_TRUE(run(EFFECT_IMPACT_SPARKS));
  ASSERT_EQ(starts.size(), 7u);
  for (const Start& s : starts) EXPECT_EQ(s.id, EFFECT_ID);
  EXPECT_EQ(arguments(RANDOM_PLUS_MINUS, EAX), std::vector<uint32_t>(4, 0x12C00u));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(starts[i].entry, SPARK_DROP);
    EXPECT_EQ(starts[i].aux_58, 4u - i);
    EXPECT_EQ(starts[i].script_reg, answers[i]) << i;
  }
  for (size_t i = 4; i < 7; ++i) EXPECT_EQ(starts[i].entry, PARTICLE_SCATTER_DELAYED);
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{2, 2, 2}));
  EXPECT_EQ(count(PROCESS_EXIT), 1);

  // spark_drop: its player, 12 pixels down, shown, the falling tail with 1Dh.
  SetUp();
  start_particle(0, SOURCE);
  mem_write32(FLOW_PROCESS + 0x24, 0x77777777u);  // the tag word goes in as a whole dword
  mem_write32(SCRIPT_REG, 0xFFFF0000u);
  ASSERT_TRUE(run(SPARK_DROP));
  EXPECT_EQ(mem_read32(FLOW_PROCESS + 0x24), 2u);
  EXPECT_EQ(spawn_speed, std::vector<uint32_t>{0xFFFF0000u});
  ASSERT_EQ(count(OBJECT_CHAIN_MOVE), 1);
  EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EAX] & 0xFFFFu, 0u);
  EXPECT_EQ(calls_of(OBJECT_CHAIN_MOVE)[0].regs[EBX] & 0xFFFFu, 12u);
  EXPECT_EQ(count(DISPLAY_INSERT_B), 1);
  ASSERT_EQ(count(FALLING_TAIL), 1);
  const Call tail = calls_of(FALLING_TAIL)[0];
  EXPECT_EQ(tail.regs[EBX], 0u - 0x57800u);
  EXPECT_EQ(tail.aux_5c, 1u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x3200u);

  // effect_pair_drop: its player, a reversed straight particle, then the
  // heavy one whose spawn returns into unit 11.
  SetUp();
  use_process(FLOW_PROCESS, SOURCE);
  mem_write32(FLOW_PROCESS + 0x24, 0x77);
  ASSERT_TRUE(run(EFFECT_PAIR_DROP));
  EXPECT_EQ(mem_read32(FLOW_PROCESS + 0x24), 2u);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].entry, PARTICLE_STRAIGHT_REVERSE);
  EXPECT_EQ(starts[0].id, EFFECT_ID);
  EXPECT_EQ(spawn_speed, std::vector<uint32_t>{0u - 0x3E800u});
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x4B00u);
  EXPECT_EQ(count(PAIR_DROP_CONTINUATION), 1);
}

// A pool with few free records: every start is asked for, the records made
// carry this process's player number (the puffs excepted), and nothing is
// written for the starts that got no record.
TEST_F(EffectBurstTest, WithFewFreeRecordsOnlyThoseStartAndLowMemoryStaysAsItWas) {
  struct Case {
    const char* name;
    uint32_t burst, free, starts;
  };
  for (const Case& c : {Case{"four ways", EFFECT_BURST_FOUR_WAYS, 20, 60}, Case{"fountain", EFFECT_FOUNTAIN, 20, 50},
                        Case{"stream", EFFECT_STREAM, 5, 20}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<uint8_t> low(0x400);
    for (uint32_t a = 0; a < 0x400; ++a) low[a] = static_cast<uint8_t>(a * 13 + 1);
    harness_plant_bytes(0, low);
    free_records = c.free;
    ASSERT_TRUE(run(c.burst));
    ASSERT_EQ(starts.size(), c.starts);
    for (uint32_t i = 0; i < c.free; ++i)
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x100u * i + 0x24), starts[i].entry == SMOKE_PUFF ? 0x77777777u : 2u) << i;
    for (uint32_t a = 0; a < 0x400; ++a) ASSERT_EQ(mem_read8(a), low[a]) << a;
  }
}

}  // namespace
