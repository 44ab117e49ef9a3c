// Fighter special moves of unit 19 and the moves, projectiles and shared
// routines of unit 20, run over the fighter fixture with every routine of
// another unit stubbed; and the entry sets of both.
#include "tests/translated/entry_set.h"
#include "tests/translated/fighter_fixture.h"

#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace fighter {
namespace {

// Unit 20.
constexpr uint32_t OPPONENT_THREAT_CHECK = 0x0041B743u;
constexpr uint32_t MOVE_KIND_EFFECT = 0x0041B515u;
constexpr uint32_t MOVE_KIND_EFFECT_FLIPPED = 0x0041B526u;
constexpr uint32_t KIND8_PROJECTILE_PROCESS = 0x0041B7A0u;
constexpr uint32_t MOVE_LAUNCH_LINKED = 0x0041B8B4u;
constexpr uint32_t LINKED_OWNER_WAIT = 0x0041B9ABu;
constexpr uint32_t LINKED_PROJECTILE_PROCESS = 0x0041B9DBu;
constexpr uint32_t PROJECTILE_201D = 0x0041BB33u;
constexpr uint32_t BACKCHECK = 0x0041BBFEu;
constexpr uint32_t TRAIL = 0x0041BC7Fu;
constexpr uint32_t TRAIL_FADE = 0x0041BD67u;
constexpr uint32_t TRIPLE_WINDOW = 0x0041BD85u;
constexpr uint32_t DOUBLE_WINDOW = 0x0041BF8Du;
constexpr uint32_t ATTACK_WINDOW = 0x0041C04Fu;
constexpr uint32_t FOLLOW_IMPACT = 0x0041C08Du;
constexpr uint32_t SCRIPTED = 0x0041C10Au;
constexpr uint32_t MOVE_LEAP = 0x0041C1F8u;
constexpr uint32_t DASH_AFTERIMAGE_PROCESS = 0x0041C58Eu;
// Unit 19.
constexpr uint32_t MOVE_RISING_DASH = 0x0041A313u;
constexpr uint32_t MOVE_GRAB_THROW = 0x0041A4B8u;
constexpr uint32_t MOVE_AFTERIMAGE_LEAP = 0x0041AA1Du;
constexpr uint32_t AFTERIMAGE_LEAP_TICK = 0x0041AB2Cu;
constexpr uint32_t AFTERIMAGE_PROCESS = 0x0041AC50u;
constexpr uint32_t MOVE_SLIDING_STRIKE = 0x0041B0DEu;
// Other units.
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t FIGHTER_RESTART_SCRIPT2_SEQUENCE = 0x0041174Au;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t WAIT_WHILE_AIRBORNE = 0x004190D6u;
constexpr uint32_t MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_STEP_PAIR = 0x004195D1u;
constexpr uint32_t SCRIPT_RUN_COUNTED = 0x00419608u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_MOVE_UNMIRRORED = 0x0041975Au;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t PLAYER_WORDS_58_PUSH = 0x0041DD93u;
constexpr uint32_t LINK_OWNER_REACTION = 0x0041DFEEu;
constexpr uint32_t PLAIN_HIT_STAGGER = 0x0041E095u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;

constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t LEAP_SCREEN_WORD = 0x00524CACu;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t SCROLL_X = 0x00556392u;
constexpr uint32_t KIND_OBJECT_PROCESS = 0x0050F334u;

constexpr uint32_t PROJ = 0x00605000u;     // a projectile's process record
constexpr uint32_t CHAIN = 0x00606000u;    // a two-part chain
constexpr uint32_t CHAIN2 = 0x00606100u;
constexpr uint32_t NEW_RECORD = 0x00604000u;  // what the process_create stub hands out
constexpr uint32_t FOUND_1002 = 0x00607000u;

class EngineMovesTest : public FighterTest {
 protected:
  // The linked throw's hand-over: the 200Dh projectile process is started and
  // the thrower sleeps 38h ticks at its wait address.
  void expect_linked_projectile_and_owner_wait() {
    ASSERT_NE(last_call(PROCESS_CREATE), nullptr);
    EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], LINKED_PROJECTILE_PROCESS);
    EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX], 0x200Du);
    const Call* s = last_call(PROCESS_SLEEP);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->return_eip, LINKED_OWNER_WAIT);
    EXPECT_EQ(s->regs[EAX], 0x38u);
  }

  void SetUp() override {
    FighterTest::SetUp();
    hit = {};
    on_sleep = {};
    hit_flag = attack_number = opponent_action = 0;
    attacks.clear();
    sleep_waits.clear();
    step_scripts.clear();
    tick_scripts.clear();
    gravities.clear();
    stop_speeds.clear();
    created_at.clear();
    distance = 100;
    process_1002 = FOUND_1002;
    moving_toward = true;
    airborne = outside = pool_empty = false;
    ticks = 0;
    uint32_t* r = g_cpu.regs;
    stub(KIND_ATTACK_DESCRIPTOR, [this, r] {
      attack_number = r[EAX];
      r[EAX] = 0x00620000u + r[EAX];
    });
    stub(ATTACK_CHECK_HIT, [this] {
      attacks.push_back(attack_number);
      const bool h = hit && hit(attack_number);
      mem_write32(HIT_WAS_BLOCKED, h ? hit_flag : 0);
      cf(h);
    });
    stub(OPPONENT_ACTION_WORD, [this, r] { r[EBX] = opponent_action; });
    stub(OPPONENT_MOVING_TOWARD, [this] { cf(moving_toward); });
    stub(OPPONENT_IS_AIRBORNE, [this] { cf(airborne); });
    stub(OPPONENT_DISTANCE_X, [this, r] {
      r[ECX] = distance;
      mem_write32(AUX_REG_58, 0xDEADBEEFu);  // its scratch
    });
    stub(OBJECT_OUTSIDE_WINDOW, [this, r] {
      r[EDX] = outside ? 1 : 0;
      set_eflags((materialize_eflags() & ~ZF) | (outside ? 0 : ZF));
    });
    stub(SCRIPT_STEP_PAIR, [] { set_eflags(materialize_eflags() | ZF); });
    // script_tick hands back no EAX: the harness leaves its mark there.
    stub(SCRIPT_TICK, [this] {
      ++ticks;
      tick_scripts.push_back(mem_read32(SCRIPT_REG));
    });
    stub(SCRIPT_STEP, [this] { step_scripts.push_back(mem_read32(SCRIPT_REG)); });
    stub(PROCESS_SLEEP, [this, r] {
      ++sleeps;
      sleep_waits.push_back(r[EAX]);
      r[EAX] = 0x05EE0000u + static_cast<uint32_t>(sleeps);  // what the scheduler leaves
      if (on_sleep) on_sleep(sleeps);
    });
    ebp_stub(OBJECT_FALL_LOOP, [this] { gravities.push_back(mem_read32(AUX_REG_58)); });
    stub(OBJECT_STOP, [this, r] { stop_speeds.push_back(mem_read32(r[EDI] + 8)); });
    for (uint32_t a : {SET_WALK_VELOCITY_AWAY, SET_WALK_VELOCITY_TOWARD, SOUND_EFFECT_PLAYER, SOUND_REQUEST_CL,
                       OBJECT_CHAIN_SET_PALETTE, ANIMATED_CHAIN_DELETE, OBJECT_SET_BLANK_SCRIPT,
                       OBJECT_CHAIN_SET_ANCHOR_Y, SCRIPT_SELECT_SECOND, PROCESS_DROP_EXTRA_OBJECT, SCRIPT_SEEK_LAST,
                       FIGHTER_DRAW_IN_FRONT, KIND_JUMP_50EE9C, MARK_OPPONENT_AND_RESTART, OPPONENT_RESET_ACTION,
                       RESTART_OPPONENT_PROCESS, OBJECT_CHAIN_TO_GROUND, PLAYER_WORDS_58_PUSH, START_SHAKE_PROCESS,
                       APPLY_DAMAGE, OBJECT_CHAIN_MOVE_UNMIRRORED, OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_OBJECT_CREATE})
      stub(a);
    for (uint32_t a : {SCRIPT_RUN_PAIR, SCRIPT_RUN_COUNTED, WAIT_WHILE_AIRBORNE}) ebp_stub(a);
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [this, r] { r[EAX] = process_1002; });
    stub(PROCESS_CREATE, [this, r] {
      r[EAX] = pool_empty ? 0 : NEW_RECORD;
      created_at.push_back(sleeps);
    });
    harness_plant32(FLOOR_LINE, 150);
    // The engine registers as another process left them: a script position
    // and counts with high words.
    harness_plant32(SCRIPT_REG, 0x00615550u);
    harness_plant32(AUX_REG_58, 0x00120000u);
    harness_plant32(AUX_REG_5C, 0x00120000u);
    // A two-part chain for the projectiles.
    harness_plant32(CHAIN + 4, CHAIN2);
    harness_plant32(CHAIN2 + 4, 0);
    harness_plant16(PROJ + 4, 0x200Du);
    harness_plant32(PROJ + 0x2C, P2_OBJECT);
    harness_plant32(PROJ + 0x30, P2_PROCESS);
  }

  static void cf(bool value) { set_eflags((materialize_eflags() & ~CF) | (value ? CF : 0u)); }

  // A process body or move runs from `start` with ESI = process, EDI = object.
  bool run_from(uint32_t start, uint32_t process, uint32_t object, uint32_t until) {
    use_process(process, object);
    return run(start, until);
  }
  // The routines called, in order, from the call numbered `from` on.
  std::vector<uint32_t> trace(size_t from = 0) const {
    std::vector<uint32_t> t;
    for (size_t i = from; i < calls.size(); ++i) t.push_back(calls[i].address);
    return t;
  }
  int calls_with(uint32_t address, GuestReg reg, uint32_t value) const {
    int n = 0;
    for (const Call& c : calls) n += c.address == address && c.regs[reg] == value;
    return n;
  }

  std::function<bool(uint32_t)> hit;
  uint32_t hit_flag = 0;
  uint32_t attack_number = 0;
  std::vector<uint32_t> attacks, sleep_waits, gravities, stop_speeds;
  std::vector<uint32_t> step_scripts, tick_scripts;  // script_reg at each script_step / script_tick
  std::vector<int> created_at;
  uint32_t opponent_action = 0, distance = 100, process_1002 = FOUND_1002;
  bool moving_toward = true, airborne = false, outside = false, pool_empty = false;
  int ticks = 0;
};

// ---- Entries ------------------------------------------------------------------------

TEST(EngineMovesEntriesTest, Unit20CasesAreTheListsOfItsBuiltParts) {
  const std::string source = unit_source("translated/engine/unit_20_41b387.cpp");
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t a : case_labels(source)) EXPECT_TRUE(cases.insert(a).second) << std::hex << a;
  const std::vector<uint32_t> listed = listed_entries("20", {"6.128", "6.129", "6.130", "6.131"});
  std::set<uint32_t> want(listed.begin(), listed.end());
  EXPECT_EQ(want.size(), 459u);
  // The finishing moves of the unit, with all their entries: the unit whole.
  size_t added = 0;
  for (uint32_t a : listed_entries("20", {"6.132"})) added += want.insert(a).second;
  EXPECT_EQ(added, 97u);
  EXPECT_EQ(want.size(), 556u);
  EXPECT_EQ(cases, want);
  // The bytes after the tremble's first store hold no entry.
  for (uint32_t a = 0x0041CA25u; a <= 0x0041CA3Cu; ++a) EXPECT_EQ(cases.count(a), 0u) << std::hex << a;
}

TEST(EngineMovesEntriesTest, SpecialAndFinishingMovesAreCasesOfUnit19) {
  const std::string source = unit_source("translated/engine/unit_19_419e30.cpp");
  ASSERT_FALSE(source.empty());
  std::set<uint32_t> cases;
  for (uint32_t a : case_labels(source)) EXPECT_TRUE(cases.insert(a).second) << std::hex << a;
  EXPECT_EQ(listed_entries("19", {"6.126"}).size(), 8u);
  EXPECT_EQ(listed_entries("19", {"6.127"}).size(), 10u);
  for (uint32_t a : listed_entries("19", {"6.126", "6.127"})) EXPECT_TRUE(cases.count(a)) << std::hex << a;
}

// ---- Shared routines ------------------------------------------------------------------

TEST_F(EngineMovesTest, ThreatCheck) {
  struct Case { uint32_t action; bool airborne; uint32_t distance; bool expected; };
  const Case cases[] = {
      {0x112, false, 1000, true}, {0x309, false, 1000, true}, {0x109, false, 1000, true},
      {0, false, 10, false},      {0, true, 153, true},       {0, true, 154, false},
      {0x113, false, 1000, false},  // a neighbour of 112h is no threat
      // The whole word is compared: bit 15 set makes another action.
      {0x8112, false, 1000, false}, {0x8309, false, 1000, false}, {0x8109, false, 1000, false},
  };
  for (const Case& c : cases) {
    opponent_action = c.action;
    airborne = c.airborne;
    distance = c.distance;
    harness_plant32(AUX_REG_58, 0x1234u);
    use_process(P1_PROCESS, P1_OBJECT);
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(call(OPPONENT_THREAT_CHECK));
    EXPECT_EQ(carry(), c.expected) << std::hex << c.action << std::dec << " " << c.distance;
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // a plain RET: nothing more released
    EXPECT_EQ(mem_read32(AUX_REG_58), 0x1234u);
  }
}

TEST_F(EngineMovesTest, AttackWindow) {
  struct Case { uint32_t ticks; int hit_on; int tests; int sleeps; uint32_t result; };
  const Case cases[] = {{1, 0, 1, 1, 0}, {3, 0, 3, 3, 0}, {3, 2, 2, 1, 1}, {3, 1, 1, 0, 1}};
  for (const Case& c : cases) {
    SetUp();
    hit = [this, c](uint32_t) { return static_cast<int>(attacks.size()) == c.hit_on; };
    harness_plant32(AUX_REG_58, 0x14);
    harness_plant32(AUX_REG_5C, c.ticks);
    use_process(PROJ, CHAIN);
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    ASSERT_TRUE(run(ATTACK_WINDOW));
    EXPECT_EQ(static_cast<int>(attacks.size()), c.tests);
    EXPECT_EQ(sleeps, c.sleeps);
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.result);
    EXPECT_EQ(g_cpu.regs[EBP], PROJ + PROCESS_DATA_STACK);
    for (uint32_t a : attacks) EXPECT_EQ(a, 0x14u);
  }
}

// ---- Leap ------------------------------------------------------------------------------

#if defined(__x86_64__) || defined(__i386__)
// The leap's length and rise speed by the processor's own IDIV, SHR and DIV.
void host_leap(uint32_t d, uint32_t* n_out, uint32_t* v_out) {
  int32_t t = static_cast<int32_t>(d) - 8;
  if (t <= 0) t = 1;
  uint32_t q, rest;
  __asm__("cltd\n\tidivl %2" : "=a"(q), "=&d"(rest) : "r"(10u), "a"(static_cast<uint32_t>(t) << 16) : "cc");
  uint32_t n = q;
  __asm__("shrl $16, %0" : "+r"(n) : : "cc");
  if (n == 0) n = 1;
  uint32_t v;
  __asm__("divl %2" : "=a"(v), "=d"(rest) : "r"(n), "a"(0x190000u), "d"(0u) : "cc");
  if (v > 0x32000u) v = 0x32000u;
  *n_out = n;
  *v_out = v;
}

TEST_F(EngineMovesTest, LeapLengthRiseAndAttacksWithoutAHit) {
  struct Case { uint32_t d, n, v; };
  const Case cases[] = {{0, 1, 0x32000},  {27, 1, 0x32000},  {28, 2, 0x32000},
                        {97, 8, 0x32000}, {98, 9, 0x2C71C}, {418, 41, 0x9C18}};
  bool sign = false;
  for (const Case& c : cases) {
    SetUp();
    uint32_t n, v;
    host_leap(c.d, &n, &v);
    ASSERT_EQ(n, c.n);
    ASSERT_EQ(v, c.v);
    distance = c.d;
    // The voice follows the sign of the random state: 37h when set, 3Ah when clear.
    sign = !sign;
    harness_plant32(RANDOM_STATE, sign ? 0x80000000u : 0x7FFFFFFFu);
    std::vector<uint32_t> scripts;
    stub(SCRIPT_SET_DELAY, [&scripts] { scripts.push_back(mem_read32(SCRIPT_REG)); });
    ebp_stub(SCRIPT_RUN, [&scripts] { scripts.push_back(mem_read32(SCRIPT_REG)); });
    // The fall's per-tick routine (524B4Ch) is cleared first: left over here.
    harness_plant32(ENGINE_TEMP_4C, 0x0041ABCDu);
    std::vector<uint32_t> fall_routines;
    ebp_stub(OBJECT_FALL_LOOP, [this, &fall_routines] {
      gravities.push_back(mem_read32(AUX_REG_58));
      fall_routines.push_back(mem_read32(ENGINE_TEMP_4C));
    });
    ASSERT_TRUE(run_from(MOVE_LEAP, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(fall_routines, std::vector<uint32_t>{0u});
    ASSERT_EQ(count_calls(SOUND_EFFECT_PLAYER), 1);
    EXPECT_EQ(last_call(SOUND_EFFECT_PLAYER)->regs[EAX], sign ? 0x37u : 0x3Au) << c.d;
    EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 0), 1);
    EXPECT_EQ(calls_with(SET_WALK_VELOCITY_TOWARD, EAX, 0x80000u), 1);
    // Rising on script 28h shown one tick an image, landing on script 29h.
    EXPECT_EQ(scripts, (std::vector<uint32_t>{script_address(0, 0x28), script_address(0, 0x29)})) << c.d;
    EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 1u);
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
    EXPECT_EQ(mem_read32(P1_OBJECT + 0x0C), 0u - v) << c.d;
    EXPECT_EQ(ticks, static_cast<int>(n));
    EXPECT_EQ(attacks, std::vector<uint32_t>(n >= 8 ? n - 7 : 0, 0x12u)) << c.d;
    std::vector<uint32_t> flow = {SOUND_EFFECT_PLAYER,      SOUND_EFFECT,        FIGHTER_STOP_AND_FACE,
                                  SET_WALK_VELOCITY_TOWARD, OPPONENT_DISTANCE_X, SCRIPT_SET_DELAY};
    for (uint32_t i = 1; i <= n; ++i) {
      flow.push_back(PROCESS_SLEEP);
      if (i >= 8) flow.insert(flow.end(), {KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT});
      flow.push_back(SCRIPT_TICK);
    }
    flow.insert(flow.end(), {OBJECT_FALL_LOOP, SCRIPT_RUN});
    EXPECT_EQ(trace(), flow) << c.d;
    EXPECT_EQ(sleep_waits, std::vector<uint32_t>(n, 1u)) << c.d;
    ASSERT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
    // AX is not loaded: the fall gets what script_tick left.
    EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], stub_poison(EAX));
    EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0u);
    EXPECT_EQ(gravities, std::vector<uint32_t>{0x7D00u});
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x110u);
  }
}
#endif

TEST_F(EngineMovesTest, LeapHitContinuations) {
  for (uint32_t flag : {0u, 1u}) {
    SetUp();
    // A leap across 40000 pixels: (40000 - 8) << 16 is negative, and the
    // signed division gives n = F605h ticks, a rise of 1A00h/65536 (26).
    distance = flag ? 40000 : 200;
    uint32_t rise = 0;
    on_sleep = [&rise](int n) {
      if (n == 1) rise = mem_read32(P1_OBJECT + 0x0C);
    };
    hit = [](uint32_t) { return true; };
    hit_flag = flag;
    harness_plant16(P1_OBJECT + 0x1C, 0x4004u);
    std::vector<uint32_t> runs, steps;
    ebp_stub(SCRIPT_RUN, [&runs] { runs.push_back(mem_read32(SCRIPT_REG)); });
    stub(SCRIPT_STEP, [&steps] { steps.push_back(mem_read32(SCRIPT_REG)); });
    // The fall's per-tick routine (524B4Ch) is cleared first: left over here.
    harness_plant32(ENGINE_TEMP_4C, 0x0041ABCDu);
    std::vector<uint32_t> fall_routines;
    ebp_stub(OBJECT_FALL_LOOP, [this, &fall_routines] {
      gravities.push_back(mem_read32(AUX_REG_58));
      fall_routines.push_back(mem_read32(ENGINE_TEMP_4C));
    });
    ASSERT_TRUE(run_from(MOVE_LEAP, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(rise, flag ? 0xFFFFFFE6u : 0xFFFEAF29u) << distance;
    EXPECT_EQ(fall_routines, std::vector<uint32_t>{0u});
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_EQ(ticks, 7);
    std::vector<uint32_t> flow = {SOUND_EFFECT_PLAYER,      SOUND_EFFECT,        FIGHTER_STOP_AND_FACE,
                                  SET_WALK_VELOCITY_TOWARD, OPPONENT_DISTANCE_X, SCRIPT_SET_DELAY};
    for (int i = 0; i < 7; ++i) flow.insert(flow.end(), {PROCESS_SLEEP, SCRIPT_TICK});
    flow.insert(flow.end(), {PROCESS_SLEEP, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, OBJECT_STOP, PROCESS_SLEEP,
                             OBJECT_FALL_LOOP, SCRIPT_RUN});
    if (flag) flow.insert(flow.end(), {SCRIPT_STEP, PROCESS_SLEEP});
    EXPECT_EQ(trace(), flow);
    std::vector<uint32_t> waits(8, 1u);
    waits.push_back(20);
    if (flag) waits.push_back(10);
    EXPECT_EQ(sleep_waits, waits);
    EXPECT_EQ(runs, std::vector<uint32_t>{script_address(0, 0x29)});
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);  // 3 ticks per image
    EXPECT_EQ(steps, flag ? std::vector<uint32_t>{script_address(0, 0)} : std::vector<uint32_t>{});
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x306u);
    ASSERT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
    // The fall's delay is what the sleep of 20 left.
    EXPECT_EQ(sleep_waits.at(8), 20u);
    EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 0x05EE0000u + 9);
    EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0u);  // no start speed
    EXPECT_EQ(gravities, std::vector<uint32_t>{0x3E80u});
    EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), flag ? 0x5004u : 0x4004u);
    EXPECT_EQ(sleep_waits.back(), flag ? 10u : 20u);
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  }
}

// ---- Projectiles -------------------------------------------------------------------------

TEST_F(EngineMovesTest, HitOnTheTickOfLeavingTheWindow) {
  struct Case { uint32_t body; int sleeps_before_loop; bool strikes; };
  const Case cases[] = {
      {KIND8_PROJECTILE_PROCESS, 1, false}, {PROJECTILE_201D, 0, false}, {BACKCHECK, 0, false},
      {TRAIL, 4, false},  {TRIPLE_WINDOW, 9, false}, {DOUBLE_WINDOW, 6, false},
      {FOLLOW_IMPACT, 1, true}, {SCRIPTED, 0, true},
      // No strike at all: the chain that leaves the window goes with its process.
      {FOLLOW_IMPACT, 1000, false}, {SCRIPTED, 1000, false},
  };
  for (const Case& c : cases) {
    SetUp();
    outside = true;
    hit = [this, c](uint32_t) { return sleeps > c.sleeps_before_loop; };
    ASSERT_TRUE(run_from(c.body, PROJ, CHAIN, PROCESS_EXIT)) << std::hex << c.body;
    EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY) > 0, c.strikes) << std::hex << c.body;
    EXPECT_EQ(count_calls(ANIMATED_CHAIN_DELETE), 1) << std::hex << c.body;
    if (!c.strikes) {
      EXPECT_EQ(mem_read16(PROJ + 4), 0x200Du);
    }
  }
}

TEST_F(EngineMovesTest, ImpactTakesId201C) {
  hit = [](uint32_t) { return true; };
  ASSERT_TRUE(run_from(BACKCHECK, PROJ, CHAIN, PROCESS_EXIT));
  EXPECT_EQ(mem_read16(PROJ + 4), 0x201Cu);
  EXPECT_EQ(attacks, std::vector<uint32_t>{0x12u});
  EXPECT_EQ(calls_with(OBJECT_CHAIN_ALIGN_TO, EAX, P2_OBJECT), 1);
}

// Each body flies on, tick after tick, until the third test of its flight
// loop strikes; the impact that follows is the body's own: the recolouring
// one of kind 8 and 201Dh (kind 3, the palette of script 3Ch), the impact at
// the opponent with 4 or 3 ticks per image, the one that follows the
// opponent, or the scripted body's own 2-tick impact where it is.
TEST_F(EngineMovesTest, FlightLoopStrikesOnItsThirdTick) {
  constexpr uint32_t PALETTE_RECORD = 0x00716000u, PALETTE = 0x00617000u, TRAIL_CHAIN = 0x00606200u;
  enum Tail { RECOLOUR, RECOLOUR_201D, AT_OPPONENT, FOLLOW, OWN };
  struct Case {
    uint32_t body; int sleeps_before_loop; std::vector<uint32_t> attacks; int ticks; int out_tests; Tail tail;
    uint32_t run;
    uint32_t speed;  // the flight's x speed (0: the impact takes the opponent's)
    uint32_t sound;  // the sound effect at the start, 0 for none
    std::vector<uint32_t> flow;  // the routines called, in order
    bool in_window = false;      // the strike comes before the flight loop (in a window or a single test)
    size_t strike_at = 0;        // the test that strikes, counting from 1 (0: by the sleeps)
  };
  const std::vector<uint32_t> w10(3, 0x10u), w11(3, 0x11u), w14(3, 0x14u);
  auto cat = [](std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  };
  auto times = [](int n, const std::vector<uint32_t>& part) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.insert(v.end(), part.begin(), part.end());
    return v;
  };
  const uint32_t SLEEP = PROCESS_SLEEP, TICK = SCRIPT_TICK, OUT = OBJECT_OUTSIDE_WINDOW;
  const std::vector<uint32_t> strike = {KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT};
  // attack_window of 3 ticks: the next image, then a test before each tick.
  const std::vector<uint32_t> window = cat({{SCRIPT_STEP}, times(3, cat({strike, {SLEEP}}))});
  const std::vector<uint32_t> at_opponent = {SPRITE_CLEAR_VELOCITY, OBJECT_SET_BLANK_SCRIPT, OBJECT_ANCHOR_XY,
                                             OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_FLIP, OBJECT_CHAIN_SET_ANCHOR_Y,
                                             SCRIPT_RUN, ANIMATED_CHAIN_DELETE};
  const std::vector<uint32_t> recolour = cat({{OBJECT_SET_BLANK_SCRIPT, OBJECT_CHAIN_SET_PALETTE}, at_opponent});
  const std::vector<uint32_t> spawn = {OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, ANIMATED_CHAIN_ADD,
                                       OBJECT_SET_BLANK_SCRIPT};
  // A window whose third test strikes.
  const std::vector<uint32_t> window_struck = cat({{SCRIPT_STEP}, times(2, cat({strike, {SLEEP}})), strike});
  const Case cases[] = {
      {KIND8_PROJECTILE_PROCESS, 1, {0, 1, 1, 1}, 3, 3, RECOLOUR, 4, 0x80000, 0,
       cat({spawn, {OBJECT_CHAIN_SET_PRIORITY, DISPLAY_INSERT_CHAIN_B, SCRIPT_SEEK_LAST, SCRIPT_STEP}, strike,
            {SLEEP, SCRIPT_RUN, SCRIPT_SET_DELAY}, times(3, cat({{SLEEP, TICK, OUT}, strike})), recolour})},
      {PROJECTILE_201D, 0, {5, 5, 5}, 3, 3, RECOLOUR_201D, 4, 0x99999, 7,
       cat({{SOUND_EFFECT, SCRIPT_SET_DELAY}, times(3, cat({{SLEEP, TICK, OUT}, strike})),
            {SPRITE_CLEAR_VELOCITY, OBJECT_CHAIN_SET_PALETTE, OBJECT_SET_BLANK_SCRIPT, OBJECT_CHAIN_ALIGN_TO,
             OBJECT_CHAIN_FLIP, SCRIPT_RUN, ANIMATED_CHAIN_DELETE}})},
      {BACKCHECK, 0, {0x12, 0x12, 0x12, 0x12}, 0, 3, AT_OPPONENT, 4, 0x80000, 0,
       cat({{OBJECT_SET_BLANK_SCRIPT, OBJECT_CHAIN_MOVE}, strike, {OBJECT_CHAIN_MOVE, SCRIPT_STEP},
            times(3, cat({{SLEEP, OUT}, strike})), at_opponent})},
      {TRAIL, 4, cat({w14, {0x15, 0x15, 0x15}}), 0, 3, AT_OPPONENT, 4, 0x80000, 0,
       cat({window, {OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, ANIMATED_CHAIN_ADD, SCRIPT_STEP,
                     DISPLAY_INSERT_CHAIN_B, PROCESS_CREATE, SCRIPT_STEP, SLEEP},
            times(3, cat({{SLEEP, OUT}, strike})), at_opponent})},
      {TRIPLE_WINDOW, 9, cat({w10, w11, w11, {0x12, 0x12, 0x12}}), 3, 3, AT_OPPONENT, 3, 0x73333, 0,
       cat({times(3, window), {SCRIPT_SET_DELAY}, times(3, cat({{SLEEP, TICK, OUT}, strike})), at_opponent})},
      {DOUBLE_WINDOW, 6, cat({w14, w14, {0x14}, {0x15, 0x15, 0x15}}), 3, 3, AT_OPPONENT, 4, 0x66666, 0,
       cat({times(2, window), {SCRIPT_STEP}, strike, {SCRIPT_SET_DELAY},
            times(3, cat({{SLEEP, TICK, OUT}, strike})), at_opponent})},
      // The impact's script ends on its first tick here.
      {FOLLOW_IMPACT, 1, {0x14, 0x15, 0x15, 0x15, 0x15}, 2 + 1, 2, FOLLOW, 0, 0, 0,
       cat({strike, {SCRIPT_STEP}, strike, {SLEEP, SCRIPT_SET_DELAY}, times(2, cat({{SLEEP}, strike, {TICK, OUT}})),
            {SLEEP}, strike,
            {SPRITE_CLEAR_VELOCITY, OBJECT_SET_BLANK_SCRIPT, OBJECT_ANCHOR_XY, OBJECT_CHAIN_ALIGN_TO,
             OBJECT_CHAIN_FLIP, OBJECT_CHAIN_SET_ANCHOR_Y, OBJECT_CHAIN_MOVE, SCRIPT_SET_DELAY, SLEEP, TICK,
             ANIMATED_CHAIN_DELETE}})},
      {SCRIPTED, 0, {0x10, 0x11, 0x11, 0x12, 0x12, 0x12}, 2, 2, OWN, 2, 0x99999, 0,
       cat({{SCRIPT_RUN}, strike, strike, {SCRIPT_RUN}, strike, {SCRIPT_SET_DELAY},
            times(2, cat({{SLEEP}, strike, {TICK, OUT}})), {SLEEP}, strike,
            {SPRITE_CLEAR_VELOCITY, SCRIPT_RUN, ANIMATED_CHAIN_DELETE}})},
      // Strikes within a window: the impact at once.
      {TRAIL, -1, w14, 0, 0, AT_OPPONENT, 4, 0, 0, cat({window_struck, at_opponent}), true},
      {TRIPLE_WINDOW, -1, w10, 0, 0, AT_OPPONENT, 3, 0, 0, cat({window_struck, at_opponent}), true},
      {TRIPLE_WINDOW, 2, cat({w10, w11}), 0, 0, AT_OPPONENT, 3, 0, 0, cat({window, window_struck, at_opponent}),
       true},
      {TRIPLE_WINDOW, 5, cat({w10, w11, w11}), 0, 0, AT_OPPONENT, 3, 0, 0,
       cat({window, window, window_struck, at_opponent}), true},
      {DOUBLE_WINDOW, -1, w14, 0, 0, AT_OPPONENT, 4, 0, 0, cat({window_struck, at_opponent}), true},
      {DOUBLE_WINDOW, 2, cat({w14, w14}), 0, 0, AT_OPPONENT, 4, 0, 0, cat({window, window_struck, at_opponent}),
       true},
      // Strikes at the single tests before the flight: kind 8's first image,
      // the double window's test after its windows, the follow body's second.
      {KIND8_PROJECTILE_PROCESS, -1, {0}, 0, 0, RECOLOUR, 4, 0, 0,
       cat({spawn, {OBJECT_CHAIN_SET_PRIORITY, DISPLAY_INSERT_CHAIN_B, SCRIPT_SEEK_LAST, SCRIPT_STEP}, strike,
            recolour}),
       true, 1},
      {DOUBLE_WINDOW, 3, cat({w14, w14, {0x14}}), 0, 0, AT_OPPONENT, 4, 0, 0,
       cat({times(2, window), {SCRIPT_STEP}, strike, at_opponent}), true},
      {FOLLOW_IMPACT, 0, {0x14, 0x15}, 1, 0, FOLLOW, 0, 0, 0,
       cat({strike, {SCRIPT_STEP}, strike,
            {SPRITE_CLEAR_VELOCITY, OBJECT_SET_BLANK_SCRIPT, OBJECT_ANCHOR_XY, OBJECT_CHAIN_ALIGN_TO,
             OBJECT_CHAIN_FLIP, OBJECT_CHAIN_SET_ANCHOR_Y, OBJECT_CHAIN_MOVE, SCRIPT_SET_DELAY, SLEEP, TICK,
             ANIMATED_CHAIN_DELETE}}),
       true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.body);
    SetUp();
    // kind 8's body builds its own chain from the thrower (a kind-8 fighter).
    const bool kind8 = c.body == KIND8_PROJECTILE_PROCESS;
    harness_plant32(P1_OBJECT + 0x48, 8);
    harness_plant32(CHAIN + 0x48, kind8 ? 0 : 5);
    harness_plant32(CHAIN + 0x4C, 0x0000FFFFu);
    harness_plant16(CHAIN + 0x1C, 0x4029u);  // flags other than the mirror bit (10h), its neighbours too
    uint32_t image_list = 0, kind_at_priority = 0;
    stub(OBJECT_CHAIN_CREATE, [&c, &image_list] {
      image_list = mem_read32(ENGINE_TEMP_48);
      g_cpu.regs[EDI] = c.body == TRAIL ? TRAIL_CHAIN : CHAIN;
    });
    stub(OBJECT_CHAIN_SET_PRIORITY, [&kind_at_priority] { kind_at_priority = mem_read32(g_cpu.regs[EDI] + 0x48); });
    harness_plant32(script_address(3, 0x3C), PALETTE_RECORD);
    harness_plant32(PALETTE_RECORD + 0x0C, PALETTE);
    uint32_t palette_script = 0, run_script = 0;
    stub(OBJECT_CHAIN_SET_PALETTE, [&palette_script] { palette_script = mem_read32(SCRIPT_REG); });
    ebp_stub(SCRIPT_RUN, [&run_script] { run_script = mem_read32(SCRIPT_REG); });
    anchors[CHAIN] = {123, 77};
    // The body starts at the chain's second script address (the trail's just
    // below a 64K boundary); the chain shows image list 671234h.
    const uint32_t start_script = c.body == TRAIL ? 0x0061FFFCu : 0x00615550u;
    harness_plant32(SCRIPT_REG, start_script);
    if (kind8) harness_plant32(SCRIPT_TABLES + 8 * 0x400u + 5 * 4, 0x0072FFFCu);  // across a 64K boundary
    harness_plant32(AUX_REG_58, 0x00120000u);  // left by the creator
    harness_plant32(AUX_REG_5C, 0x00120000u);
    harness_plant32(CHAIN + 0x40, 0x00671234u);
    stub(OBJECT_SET_BLANK_SCRIPT, [] { mem_write32(g_cpu.regs[EDI] + 0x40, 0x0050F274u); });
    std::vector<uint32_t> list_at_steps, speed_at_steps;  // the chain's image list and x speed at each script_step
    stub(SCRIPT_STEP, [this, &list_at_steps, &speed_at_steps] {
      step_scripts.push_back(mem_read32(SCRIPT_REG));
      list_at_steps.push_back(mem_read32(CHAIN + 0x40));
      speed_at_steps.push_back(mem_read32(CHAIN + 8));
    });
    uint32_t created_script = 0;
    stub(PROCESS_CREATE, [&created_script] {
      created_script = mem_read32(SCRIPT_REG);
      g_cpu.regs[EAX] = NEW_RECORD;
    });
    harness_plant32(TRAIL_CHAIN + 0x48, 0);
    harness_plant16(TRAIL_CHAIN + 0x34, 0);
    // Kind 5's script 3Ch lies far from the projectile's script.
    harness_plant32(SCRIPT_TABLES + 5 * 0x400u + 0x3C * 4, 0x00721000u);
    hit = [this, &c](uint32_t) {
      return c.strike_at ? attacks.size() == c.strike_at : sleeps > c.sleeps_before_loop + 2;
    };
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run_from(c.body, PROJ, kind8 ? P1_OBJECT : CHAIN, PROCESS_EXIT));
    std::vector<uint32_t> waits(sleep_waits.size(), 1u);
    if (kind8 && !waits.empty()) waits.at(0) = 3;
    EXPECT_EQ(sleep_waits, waits);
    if (c.body == KIND8_PROJECTILE_PROCESS) {
      // Script 5 of the thrower's kind from past its end mark.
      EXPECT_EQ(step_scripts, std::vector<uint32_t>{0x00730004u});
      EXPECT_EQ(last_call(SCRIPT_SEEK_LAST)->regs[EDI], CHAIN);
      EXPECT_EQ(mem_read32(0x00524B54u), script_address(3, 0x23));
      EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EDI], CHAIN);
    }
    if (c.body == PROJECTILE_201D) {
      EXPECT_EQ(tick_scripts, std::vector<uint32_t>(3, script_address(5, 0x13)));
    }
    if (c.body == FOLLOW_IMPACT) {
      EXPECT_EQ(speed_at_steps, std::vector<uint32_t>{0x73333u});
    }
    if (c.body == BACKCHECK) {
      // Drawn back 38 pixels with the blank image for its first test, then
      // forward again with its own image list back before its step.
      std::vector<uint32_t> moves;
      for (const Call& k : calls)
        if (k.address == OBJECT_CHAIN_MOVE) moves.push_back((k.regs[EAX] & 0xFFFFu) | (k.regs[EBX] & 0xFFFFu) << 16);
      EXPECT_EQ(moves, (std::vector<uint32_t>{0xFFDAu, 38u}));
      EXPECT_EQ(list_at_steps, std::vector<uint32_t>{0x00671234u});
      EXPECT_EQ(step_scripts, std::vector<uint32_t>{0x00615550u});
    }
    if (c.body == TRAIL && !c.in_window) {
      // The trail: script 3Ch's image list, kind 5, tag 2002h, on the
      // projectile; it shows the projectile's position and its fade process
      // inherits it; the projectile goes one dword on.
      EXPECT_EQ(image_list, 0x00721000u);
      EXPECT_EQ(mem_read32(TRAIL_CHAIN + 0x48), 5u);
      EXPECT_EQ(mem_read16(TRAIL_CHAIN + 0x34), 0x2002u);
      const Call* align = last_call(OBJECT_CHAIN_ALIGN_TO);
      for (const Call& k : calls)
        if (k.address == OBJECT_CHAIN_ALIGN_TO) { align = &k; break; }
      EXPECT_EQ(align->regs[EDI], TRAIL_CHAIN);
      EXPECT_EQ(align->regs[EAX], CHAIN);
      EXPECT_EQ(calls_with(ANIMATED_CHAIN_ADD, EDI, TRAIL_CHAIN), 1);
      EXPECT_EQ(calls_with(DISPLAY_INSERT_CHAIN_B, EDI, TRAIL_CHAIN), 1);
      EXPECT_EQ(step_scripts, (std::vector<uint32_t>{0x0061FFFCu, 0x0061FFFCu, 0x00620000u}));
      std::vector<uint32_t> stepped_chains;
      for (const Call& k : calls)
        if (k.address == SCRIPT_STEP) stepped_chains.push_back(k.regs[EDI]);
      EXPECT_EQ(stepped_chains, (std::vector<uint32_t>{CHAIN, TRAIL_CHAIN, CHAIN}));
      const Call* created = last_call(PROCESS_CREATE);
      EXPECT_EQ(created->regs[EDX], TRAIL_FADE);
      EXPECT_EQ(created->regs[EBX] & 0xFFFFu, 0x2011u);
      EXPECT_EQ(created->regs[EDI], TRAIL_CHAIN);
      EXPECT_EQ(created_script, 0x0061FFFCu);
    }
    EXPECT_EQ(trace(), c.flow);
    EXPECT_EQ(attacks, c.attacks);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(count_calls(OBJECT_OUTSIDE_WINDOW), c.out_tests);
    if (c.speed != 0) {
      EXPECT_EQ(mem_read32(CHAIN + 8), c.speed);  // unmirrored: to the right
    }
    EXPECT_EQ(count_calls(SOUND_EFFECT), c.sound ? 1 : 0);
    EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, c.sound), c.sound ? 1 : 0);
    EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
    ASSERT_EQ(count_calls(ANIMATED_CHAIN_DELETE), 1);
    EXPECT_EQ(last_call(ANIMATED_CHAIN_DELETE)->regs[EDI], CHAIN);
    const bool recolours = c.tail == RECOLOUR || c.tail == RECOLOUR_201D;
    EXPECT_EQ(mem_read32(CHAIN + 0x48), recolours ? 3u : 5u);
    EXPECT_EQ(mem_read32(CHAIN + 0x4C), 0x0000FFFFu);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_SET_PALETTE), recolours ? 1 : 0);
    if (recolours) {
      EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PALETTE)->regs[EAX], PALETTE);
      EXPECT_EQ(last_call(OBJECT_CHAIN_SET_PALETTE)->regs[EDI], CHAIN);
    }
    if (c.tail == RECOLOUR_201D) {
      EXPECT_EQ(palette_script, PALETTE_RECORD);
    }
    // The impact takes id 201Ch, except in the follow and scripted bodies.
    EXPECT_EQ(mem_read16(PROJ + 4), c.tail == FOLLOW || c.tail == OWN ? 0x200Du : 0x201Cu);
    if (c.tail != OWN) {
      ASSERT_NE(last_call(OBJECT_CHAIN_ALIGN_TO), nullptr);
      EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P2_OBJECT);
      EXPECT_EQ(last_call(OBJECT_CHAIN_FLIP)->regs[EDI], CHAIN);
    }
    // The chain keeps its own height, except in the 201Dh body's impact (which
    // takes the opponent's) and the scripted one (which stays where it struck).
    const bool keeps_height = c.tail == RECOLOUR || c.tail == AT_OPPONENT || c.tail == FOLLOW;
    EXPECT_EQ(count_calls(OBJECT_CHAIN_SET_ANCHOR_Y), keeps_height ? 1 : 0);
    if (keeps_height) {
      EXPECT_EQ(last_call(OBJECT_CHAIN_SET_ANCHOR_Y)->regs[EAX], 77u);
    }
    // The impact script 23h of the chain's kind, run with its ticks per image.
    if (c.run != 0) {
      EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], c.run);
      EXPECT_EQ(run_script, script_address(recolours ? 3 : 5, 0x23));
    } else {
      EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 8u);
    }
    if (c.tail == OWN) {
      EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), 0);  // a late strike: not drawn back
    }
    if (kind8) {
      // The chain: script 4 of the thrower's kind, at the thrower, priority
      // 50h; it flies at 8 pixels a tick with 6 ticks per image.
      EXPECT_EQ(image_list, script_address(8, 4));
      EXPECT_EQ(kind_at_priority, 8u);
      EXPECT_NE(calls_with(OBJECT_CHAIN_ALIGN_TO, EAX, P1_OBJECT), 0);
      EXPECT_EQ(count_calls(OBJECT_CHAIN_SET_PRIORITY), 1);
      EXPECT_EQ(calls_with(OBJECT_CHAIN_SET_PRIORITY, EAX, 0x50u), 1);
      EXPECT_EQ(calls_with(OBJECT_CHAIN_SET_PRIORITY, EDI, CHAIN), 1);
      EXPECT_EQ(calls_with(DISPLAY_INSERT_CHAIN_B, EDI, CHAIN), 1);
      if (!c.in_window) {
        EXPECT_EQ(mem_read32(CHAIN + 8), 0x80000u);
        EXPECT_EQ(count_calls(SCRIPT_SET_DELAY), 1);
        EXPECT_EQ(calls_with(SCRIPT_SET_DELAY, EAX, 6u), 1);
      } else {
        EXPECT_EQ(count_calls(SCRIPT_SET_DELAY), 0);
      }
    }
    if (!c.in_window) {
      // Ticks per image: each script_set_delay's and each run's, in order.
      std::vector<uint32_t> delays, runs, want_delays, want_runs;
      for (const Call& k : calls) {
        if (k.address == SCRIPT_SET_DELAY) delays.push_back(k.regs[EAX]);
        if (k.address == SCRIPT_RUN) runs.push_back(k.regs[EAX]);
      }
      switch (c.body) {
        case KIND8_PROJECTILE_PROCESS: want_delays = {6}; want_runs = {3, 4}; break;
        case PROJECTILE_201D: want_delays = {4}; want_runs = {4}; break;
        case TRIPLE_WINDOW: want_delays = {2}; want_runs = {3}; break;
        case DOUBLE_WINDOW: want_delays = {4}; want_runs = {4}; break;
        case FOLLOW_IMPACT: want_delays = {1, 8}; break;
        case SCRIPTED: want_delays = {3}; want_runs = {3, 4, 2}; break;
        default: want_runs = {4}; break;  // the back-check and the trail
      }
      EXPECT_EQ(delays, want_delays);
      EXPECT_EQ(runs, want_runs);
    }
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // every call and push of the body undone
  }
}

// A strike in one of the scripted body's first two tests draws the chain 51
// pixels back before its impact; one in the third does not.
TEST_F(EngineMovesTest, ScriptedEarlyStrikeDrawsTheChainBack) {
  struct Case { size_t strike_on; bool back; };
  const Case cases[] = {{1, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(CHAIN + 0x48, 5);
    hit = [this, &c](uint32_t) { return attacks.size() == c.strike_on; };
    ASSERT_TRUE(run_from(SCRIPTED, PROJ, CHAIN, PROCESS_EXIT)) << c.strike_on;
    EXPECT_EQ(attacks.size(), c.strike_on);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), c.back ? 1 : 0) << c.strike_on;
    if (c.back) {
      const Call* move = last_call(OBJECT_CHAIN_MOVE);
      EXPECT_EQ(move->regs[EAX] & 0xFFFFu, 0xFFCDu);
      EXPECT_EQ(move->regs[EBX] & 0xFFFFu, 0u);
      EXPECT_EQ(move->regs[EDI], CHAIN);
    }
    // Then the impact: the speed cleared, script 23h run with 2 ticks per image.
    std::vector<uint32_t> order;
    for (const Call& call : calls)
      if (call.address == OBJECT_CHAIN_MOVE || call.address == SPRITE_CLEAR_VELOCITY ||
          call.address == ANIMATED_CHAIN_DELETE)
        order.push_back(call.address);
    std::vector<uint32_t> want;
    if (c.back) want.push_back(OBJECT_CHAIN_MOVE);
    want.insert(want.end(), {SPRITE_CLEAR_VELOCITY, ANIMATED_CHAIN_DELETE});
    EXPECT_EQ(order, want);
    EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 2u);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(mem_read16(PROJ + 4), 0x200Du);
  }
}

// The impact that follows the opponent: moved by the per-kind offset of the
// opponent's kind, then every tick given the opponent's x speed until its
// script reaches the end mark.
TEST_F(EngineMovesTest, ImpactFollowsTheOpponentUntilTheEndMark) {
  constexpr uint32_t KIND_IMPACT_OFFSET = 0x0050F358u;
  harness_plant32(CHAIN + 0x48, 5);
  harness_plant32(CHAIN + 8, 0x00073333u);
  harness_plant32(P2_OBJECT + 0x48, 4);
  harness_plant8(KIND_IMPACT_OFFSET + 3, 0x11);
  harness_plant8(KIND_IMPACT_OFFSET + 4, 0xF0);  // 16 pixels to the left
  harness_plant8(KIND_IMPACT_OFFSET + 5, 0x22);
  const uint32_t script = script_address(5, 0x23);
  harness_plant32(script, 0x00620000u);  // an image list on a 64K boundary
  anchors[CHAIN] = {123, 77};
  hit = [](uint32_t) { return true; };
  // The opponent's speed changes each tick; the end mark comes with the 3rd.
  on_sleep = [](int n) { mem_write32(P2_OBJECT + 8, 0xFFFF0000u + static_cast<uint32_t>(n)); };
  std::vector<uint32_t> speeds;
  stub(SCRIPT_TICK, [this, &speeds, script] {
    ++ticks;
    speeds.push_back(mem_read32(CHAIN + 8));
    if (ticks == 3) mem_write32(script, 0);
  });
  ASSERT_TRUE(run_from(FOLLOW_IMPACT, PROJ, CHAIN, PROCESS_EXIT));
  EXPECT_EQ(attacks, std::vector<uint32_t>{0x14u});
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(sleeps, 3);
  // Each tick's speed is the one the opponent had before it: copied after the tick.
  EXPECT_EQ(speeds, (std::vector<uint32_t>{0x00073333u, 0xFFFF0001u, 0xFFFF0002u}));
  EXPECT_EQ(mem_read32(CHAIN + 8), 0xFFFF0003u);
  const Call* move = last_call(OBJECT_CHAIN_MOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->regs[EAX], 0xFFFFFFF0u);
  EXPECT_EQ(move->regs[EBX] & 0xFFFFu, 0u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_SET_ANCHOR_Y)->regs[EAX], 77u);
  EXPECT_EQ(last_call(SCRIPT_SET_DELAY)->regs[EAX], 8u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script);
  EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY), 1);
  EXPECT_EQ(count_calls(ANIMATED_CHAIN_DELETE), 1);
  EXPECT_EQ(mem_read16(PROJ + 4), 0x200Du);
}

// The trail left by projectile_trail_process: 8 ticks, its next image list
// (the script position it was started with), 5 ticks, then gone.
TEST_F(EngineMovesTest, TrailFadeShowsOneMoreImageThenGoes) {
  harness_plant32(SCRIPT_REG, 0x00615550u);
  std::vector<uint32_t> stepped;
  stub(SCRIPT_STEP, [&stepped] { stepped.push_back(mem_read32(SCRIPT_REG)); });
  ASSERT_TRUE(run_from(TRAIL_FADE, PROJ, CHAIN, PROCESS_EXIT));
  EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{8u, 5u}));
  EXPECT_EQ(stepped, std::vector<uint32_t>{0x00615550u});
  std::vector<uint32_t> order;
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP || c.address == SCRIPT_STEP || c.address == ANIMATED_CHAIN_DELETE)
      order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{PROCESS_SLEEP, SCRIPT_STEP, PROCESS_SLEEP, ANIMATED_CHAIN_DELETE}));
  EXPECT_EQ(last_call(SCRIPT_STEP)->regs[EDI], CHAIN);
  EXPECT_EQ(last_call(ANIMATED_CHAIN_DELETE)->regs[EDI], CHAIN);
  EXPECT_EQ(g_cpu.regs[ESI], PROJ);
}

class LinkedProjectileTest : public EngineMovesTest {
 protected:
  static constexpr uint32_t OWNER2 = 0x00608000u;
  void owner(uint32_t process, uint32_t resume) {
    harness_plant32(PROJ + 0x4C, process);
    harness_plant32(process + 0x1C, resume);
  }
  // The flags word of the chain at each sleep.
  std::vector<uint32_t> flags_at_sleeps;
  void watch_flags() {
    flags_at_sleeps.clear();
    on_sleep = [this](int) { flags_at_sleeps.push_back(mem_read16(CHAIN + 0x1C) | (mem_read16(CHAIN2 + 0x1C) << 16)); };
  }
};

TEST_F(LinkedProjectileTest, StrikeWhileTheOwnerWaits) {
  for (uint32_t flag : {0u, 1u}) {
    SetUp();
    owner(P1_PROCESS, LINKED_OWNER_WAIT);
    // Mirrored (flying left) in the first run, not in the second: the blink
    // sets bit 3 alone either way.
    const uint32_t flags = flag ? 0x2000u : 0x2010u;
    harness_plant16(CHAIN + 0x1C, static_cast<uint16_t>(flags));
    harness_plant16(CHAIN2 + 0x1C, static_cast<uint16_t>(flags));
    harness_plant32(P2_PROCESS + 0x50, 0xFFFFFFFFu);
    hit = [](uint32_t) { return true; };
    hit_flag = flag;
    watch_flags();
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run_from(LINKED_PROJECTILE_PROCESS, PROJ, CHAIN, PROCESS_EXIT));
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // every call of the process undone
    EXPECT_EQ(mem_read16(PROJ + 4), 0x200Du);  // the owner is process 1
    ASSERT_EQ(count_calls(SOUND_EFFECT), 1);
    EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x27u);
    EXPECT_EQ(calls_with(SCRIPT_SET_DELAY, EAX, 4), 1);
    EXPECT_EQ(mem_read32(CHAIN + 8), flag ? 0x80000u : 0xFFF80000u);  // mirrored: to the left
    // The flight's tick, the owner's restart (flag 0), then three blinks.
    const uint32_t plain = flags * 0x10001u, lit = (flags | 8u) * 0x10001u;
    std::vector<uint32_t> want = {plain};
    if (flag == 0) want.push_back(plain);
    for (int i = 0; i < 3; ++i) {
      want.push_back(lit);
      want.push_back(plain);
    }
    if (flag == 0) {
      EXPECT_EQ(count_calls(PROCESS_RESTART), 1);
      EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EAX], P1_PROCESS);
      EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], LINK_OWNER_REACTION);
      EXPECT_EQ(mem_read32(P2_PROCESS + 0x4C), CHAIN);
      EXPECT_EQ(mem_read32(P2_PROCESS + 0x50), 0x200Du);
    } else {
      EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
      EXPECT_EQ(mem_read32(P2_PROCESS + 0x4C), 0u);
    }
    EXPECT_EQ(flags_at_sleeps, want);
    // A tick before the flight, one flight tick with its strike, then
    // 3 ticks a blink.
    std::vector<uint32_t> flow = {SOUND_EFFECT,  SCRIPT_SET_DELAY,       SCRIPT_TICK,      PROCESS_SLEEP,
                                  SCRIPT_TICK,   KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SPRITE_CLEAR_VELOCITY};
    if (flag == 0) flow.insert(flow.end(), {PROCESS_RESTART, PROCESS_SLEEP});
    flow.insert(flow.end(), 6, PROCESS_SLEEP);
    flow.push_back(ANIMATED_CHAIN_DELETE);
    EXPECT_EQ(trace(), flow);
    std::vector<uint32_t> waits = {1u};
    waits.insert(waits.end(), flag == 0 ? 7 : 6, 3u);
    EXPECT_EQ(sleep_waits, waits);
    EXPECT_EQ(attacks, std::vector<uint32_t>{0x16u});
    EXPECT_EQ(mem_read16(CHAIN + 0x2A), 0x0707u);
    EXPECT_EQ(mem_read16(CHAIN2 + 0x2A), 0x0707u);
  }
}

TEST_F(LinkedProjectileTest, StrikeAfterTheOwnerMovedOnStaggersTheOpponent) {
  owner(OWNER2, 0x00409C61u);
  harness_plant16(OWNER2 + 4, 2);
  hit = [](uint32_t) { return true; };
  ASSERT_TRUE(run_from(LINKED_PROJECTILE_PROCESS, PROJ, CHAIN, PROCESS_EXIT));
  EXPECT_EQ(mem_read16(PROJ + 4), 0x2012u);
  ASSERT_EQ(count_calls(PROCESS_RESTART), 1);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EAX], P2_PROCESS);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], PLAIN_HIT_STAGGER);
  EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{1, 3, 3, 3, 3, 3, 3}));  // the tick before the strike, then the blinks
}

TEST_F(LinkedProjectileTest, LeftEdgeTestIsUnsigned) {
  struct Case { uint16_t scroll; uint32_t right_edge; bool flies_on; };
  const Case cases[] = {{0, 0xFFFFFFFFu, true}, {5, 4, false}, {5, 5, true}, {300, 299, false}, {300, 300, true}};
  for (const Case& c : cases) {
    SetUp();
    owner(P1_PROCESS, 0);
    harness_plant16(CHAIN + 0x1C, 0x0010u);  // mirrored: flying left
    harness_plant16(SCROLL_X, c.scroll);
    stub(OBJECT_CHAIN_RIGHT, [c] { g_cpu.regs[ECX] = c.right_edge; });
    hit = [this](uint32_t) { return sleeps >= 4; };
    ASSERT_TRUE(run_from(LINKED_PROJECTILE_PROCESS, PROJ, CHAIN, PROCESS_EXIT));
    EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY) == 1, c.flies_on) << c.scroll << " " << c.right_edge;
    EXPECT_EQ(count_calls(OBJECT_CHAIN_RIGHT), c.flies_on ? 3 : 1);
  }
}

// Flying right, the chain goes when its left edge is beyond scroll x + 319,
// compared signed, with scroll x sign-extended.
TEST_F(LinkedProjectileTest, RightEdgeTestIsSigned) {
  struct Case { uint16_t scroll; uint32_t left_edge; bool flies_on; };
  const Case cases[] = {{0, 320, false}, {0, 319, true}, {0, 0xFFFFFFFBu, true},
                        {0xFFF6u, 310, false}, {0xFFF6u, 309, true}};
  for (const Case& c : cases) {
    SetUp();
    owner(P1_PROCESS, 0);
    harness_plant16(CHAIN + 0x1C, 0);  // not mirrored: flying right
    harness_plant16(SCROLL_X, c.scroll);
    stub(OBJECT_CHAIN_LEFT, [c] { harness_plant32(ENGINE_TEMP_40, c.left_edge); });
    hit = [this](uint32_t) { return sleeps >= 4; };
    ASSERT_TRUE(run_from(LINKED_PROJECTILE_PROCESS, PROJ, CHAIN, PROCESS_EXIT));
    EXPECT_EQ(count_calls(SPRITE_CLEAR_VELOCITY) == 1, c.flies_on) << c.scroll << " " << c.left_edge;
    EXPECT_EQ(count_calls(OBJECT_CHAIN_LEFT), c.flies_on ? 3 : 1);
  }
}

// ---- Throws --------------------------------------------------------------------------------

TEST_F(EngineMovesTest, Kind8ThrowsTwoToFourProjectiles13TicksApart) {
  for (uint32_t r : {1u, 2u, 3u}) {
    SetUp();
    harness_plant32(P1_OBJECT + 0x48, 8);
    stub(RANDOM_RANGE, [r] { g_cpu.regs[EAX] = r; });
    stub(OBJECT_CHAIN_CREATE, [] { g_cpu.regs[EDI] = CHAIN; });
    std::vector<std::pair<uint32_t, uint32_t>> steps;  // object, script position
    stub(SCRIPT_STEP, [&steps] { steps.push_back({g_cpu.regs[EDI], mem_read32(SCRIPT_REG)}); });
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run_from(MOVE_KIND_EFFECT, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // every call and push of the move undone
    // 1 + random_range(3) projectiles.
    EXPECT_EQ(count_calls(RANDOM_RANGE), 1);
    EXPECT_EQ(calls_with(RANDOM_RANGE, EAX, 3u), 1);
    // The held object shows entries 1, 2 and 1 of kind 8's script 5 before it goes.
    const uint32_t s5 = script_address(8, 5);
    EXPECT_EQ(steps, (std::vector<std::pair<uint32_t, uint32_t>>{{CHAIN, s5}, {CHAIN, s5 + 4}, {CHAIN, s5}}));
    EXPECT_EQ(calls_with(PROCESS_DROP_EXTRA_OBJECT, EDI, P1_OBJECT), 1);
    EXPECT_EQ(calls_with(PROCESS_CREATE, EDX, KIND8_PROJECTILE_PROCESS), static_cast<int>(r + 1));
    EXPECT_EQ(calls_with(PROCESS_CREATE, EBX, 0x2015u), static_cast<int>(r + 1));
    for (size_t i = 1; i < created_at.size(); ++i) EXPECT_EQ(created_at[i] - created_at[i - 1], 13);
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), P2_OBJECT);
    EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), P2_PROCESS);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u);
    EXPECT_EQ(count_calls(PROCESS_DROP_EXTRA_OBJECT), 1);
  }
}

TEST_F(EngineMovesTest, Kind8ThreatInAGapAbandonsTheMove) {
  harness_plant32(P1_OBJECT + 0x48, 8);
  stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] = 3; });
  on_sleep = [this](int n) {
    if (n == 20) opponent_action = 0x309;
  };
  ASSERT_TRUE(run_from(MOVE_KIND_EFFECT, P1_PROCESS, P1_OBJECT, FIGHTER_RESTART_SCRIPT2_SEQUENCE));
  EXPECT_EQ(created_at.size(), 2u);
}

TEST_F(EngineMovesTest, OtherKindsHandTheObjectToA2002Process) {
  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant32(KIND_OBJECT_PROCESS + 8, BACKCHECK);
  // Kind 2's throw: script 0Bh, the object's image list of script 7 and its
  // second script 9, sound 21h, the pair run at 3 ticks an image.
  harness_plant8(0x0050F2FCu + 2, 0x0B);
  harness_plant8(0x0050F305u + 2, 7);
  harness_plant8(0x0050F30Eu + 2, 9);
  harness_plant8(0x0050F329u + 2, 0x21);
  harness_plant8(0x0050F320u + 2, 3);
  uint32_t image_list = 0, second = 0, final_run = 0;
  stub(OBJECT_CHAIN_CREATE, [&image_list] {
    image_list = mem_read32(ENGINE_TEMP_48);
    g_cpu.regs[EDI] = CHAIN;
    mem_write32(ENGINE_TEMP_4C, 0xDEADBEEFu);  // its scratch
  });
  stub(SCRIPT_SELECT_SECOND, [&second] {
    second = mem_read32(AUX_REG_5C);
    mem_write32(AUX_REG_5C, 0x00615550u);
  });
  ebp_stub(SCRIPT_RUN, [&final_run] { final_run = mem_read32(SCRIPT_REG); });
  std::vector<uint32_t> at_pair;  // aux_reg_58, the extra object and script_reg at the pair run
  ebp_stub(SCRIPT_RUN_PAIR, [&at_pair] {
    at_pair = {mem_read32(AUX_REG_58), mem_read32(P1_PROCESS + 0x34), mem_read32(SCRIPT_REG)};
  });
  harness_plant16(P1_PROCESS + 0x40, 0x108u);
  harness_plant32(CHAIN + 0x48, 0x7777u);
  harness_plant16(CHAIN + 0x34, 0);
  harness_plant32(NEW_RECORD + 0x30, 0);
  harness_plant32(NEW_RECORD + 0x14, 0xDEADBEEFu);
  harness_plant32(SCRIPT_TABLES + 2 * 0x400u + 7 * 4, 0x00721000u);  // the object's image list, far away
  ASSERT_TRUE(run_from(MOVE_KIND_EFFECT, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(trace(), (std::vector<uint32_t>{FIGHTER_STOP_AND_FACE, SCRIPT_RUN_WITH_ACTION, OBJECT_LEFT_OF_OPPONENT,
                                            OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, ANIMATED_CHAIN_ADD,
                                            OBJECT_SET_BLANK_SCRIPT, OBJECT_CHAIN_SET_PRIORITY, DISPLAY_INSERT_CHAIN_B,
                                            SCRIPT_SELECT_SECOND, SOUND_EFFECT, SCRIPT_RUN_PAIR, PROCESS_CREATE,
                                            PROCESS_SLEEP, SCRIPT_RUN}));
  // The object: of the fighter's kind, tag 2002h, on the fighter, the
  // fighter's extra object while the pair runs.
  EXPECT_EQ(mem_read32(CHAIN + 0x48), 2u);
  EXPECT_EQ(mem_read16(CHAIN + 0x34), 0x2002u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P1_OBJECT);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EDI], CHAIN);
  EXPECT_EQ(calls_with(ANIMATED_CHAIN_ADD, EDI, CHAIN), 1);
  EXPECT_EQ(calls_with(OBJECT_SET_BLANK_SCRIPT, EDI, CHAIN), 1);
  EXPECT_EQ(at_pair, (std::vector<uint32_t>{CHAIN, CHAIN, script_address(2, 0x0B)}));
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), P2_PROCESS);
  EXPECT_EQ(image_list, 0x00721000u);
  EXPECT_EQ(second, 9u);
  EXPECT_EQ(calls_with(OBJECT_CHAIN_SET_PRIORITY, EAX, 0x50u), 1);
  EXPECT_EQ(calls_with(DISPLAY_INSERT_CHAIN_B, EDI, CHAIN), 1);
  ASSERT_EQ(count_calls(SOUND_EFFECT), 1);
  EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 0x21u);
  ASSERT_EQ(count_calls(SCRIPT_RUN_PAIR), 1);
  EXPECT_EQ(last_call(SCRIPT_RUN_PAIR)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_PAIR)->regs[EDI], P1_OBJECT);
  // After the hand-over the throw script runs to its end at 4 ticks an image.
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 4u);
  EXPECT_EQ(final_run, script_address(2, 0x0B));
  ASSERT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], BACKCHECK);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX], 0x2002u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x18), CHAIN);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x14), 0x00615550u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x4C), P1_PROCESS);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), P2_OBJECT);
  EXPECT_EQ(mem_read16(NEW_RECORD + 0x40), 0x108u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x604u);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), 0u);
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>{0x20u});
}

// The entry held in game data turns the fighter about first: one
// fighter_stop_and_face, then the flip, then the body from its throw script.
TEST_F(EngineMovesTest, FlippedKindEffectFacesFlipsThenThrows) {
  harness_plant32(P1_OBJECT + 0x48, 2);
  harness_plant8(0x0050F2FCu + 2, 11);  // throw script
  harness_plant8(0x0050F317u + 2, 5);   // its ticks per image
  harness_plant32(KIND_OBJECT_PROCESS + 8, BACKCHECK);
  stub(OBJECT_CHAIN_CREATE, [] { g_cpu.regs[EDI] = CHAIN; });
  stub(SCRIPT_SELECT_SECOND, [] { mem_write32(AUX_REG_5C, 0x00615550u); });
  uint32_t throw_script = 0;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&throw_script] { throw_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(run_from(MOVE_KIND_EFFECT_FLIPPED, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  std::vector<uint32_t> order;
  for (const Call& c : calls)
    if (c.address == FIGHTER_STOP_AND_FACE || c.address == OBJECT_CHAIN_FLIP || c.address == SCRIPT_RUN_WITH_ACTION)
      order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{FIGHTER_STOP_AND_FACE, OBJECT_CHAIN_FLIP, SCRIPT_RUN_WITH_ACTION}));
  EXPECT_EQ(last_call(OBJECT_CHAIN_FLIP)->regs[EDI], P1_OBJECT);
  EXPECT_EQ(throw_script, script_address(2, 11));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 5u);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX] & 0xFFFFu, 0x108u);
  // The rest of the body: the object's 2002h process took over.
  EXPECT_EQ(calls_with(PROCESS_CREATE, EDX, BACKCHECK), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x604u);
  EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
}

TEST_F(EngineMovesTest, LinkedThrowerSleepsAtItsWaitAddress) {
  harness_plant16(P1_PROCESS + 0x40, 0x108u);
  harness_plant32(P1_OBJECT + 0x48, 3);
  uint32_t image_list = 0, thrown_script = 0, throw_script = 0;
  stub(OBJECT_CHAIN_CREATE, [&image_list] {
    image_list = mem_read32(ENGINE_TEMP_48);
    g_cpu.regs[EDI] = CHAIN;
    mem_write32(ENGINE_TEMP_4C, 0xDEADBEEFu);  // its scratch
  });
  stub(PROCESS_CREATE, [&thrown_script] {
    thrown_script = mem_read32(SCRIPT_REG);
    g_cpu.regs[EAX] = NEW_RECORD;
  });
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&throw_script] { throw_script = mem_read32(SCRIPT_REG); });
  uint32_t script_at_wait = 0;
  on_sleep = [&script_at_wait](int) { script_at_wait = mem_read32(SCRIPT_REG); };
  harness_plant32(CHAIN + 0x48, 0x7777u);
  harness_plant32(NEW_RECORD + 0x30, 0);
  harness_plant32(SCRIPT_TABLES + 3 * 0x400u + 0x19 * 4, 0x00731000u);  // the chain's script, far away
  harness_plant32(ENGINE_TEMP_48, 0x00990000u);  // an image list left by another routine
  harness_plant32(P1_PROCESS + 0x34, 0x02612340u);  // an extra object of an earlier move, high in memory
  ASSERT_TRUE(run_from(MOVE_LAUNCH_LINKED, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(trace(), (std::vector<uint32_t>{FIGHTER_STOP_AND_FACE, SCRIPT_RUN_WITH_ACTION, OBJECT_LEFT_OF_OPPONENT,
                                            OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_MOVE,
                                            ANIMATED_CHAIN_ADD, OBJECT_SET_BLANK_SCRIPT, DISPLAY_INSERT_CHAIN_B,
                                            PROCESS_CREATE, PROCESS_SLEEP}));
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P1_OBJECT);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EDI], CHAIN);
  EXPECT_EQ(calls_with(ANIMATED_CHAIN_ADD, EDI, CHAIN), 1);
  EXPECT_EQ(calls_with(OBJECT_SET_BLANK_SCRIPT, EDI, CHAIN), 1);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), P2_PROCESS);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), 0u);  // the handover clears the thrower's extra object
  // The fighter waits with its own script and chain again.
  EXPECT_EQ(script_at_wait, script_address(3, 0x1B));
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EDI], P1_OBJECT);
  // Script 1Bh with action 108h at 3 ticks an image; the object of list 1Ah,
  // of the thrower's kind, 25 pixels back, shown; its process gets script 19h.
  EXPECT_EQ(throw_script, script_address(3, 0x1B));
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
  EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX] & 0xFFFFu, 0x108u);
  EXPECT_EQ(image_list, script_address(3, 0x1A));
  EXPECT_EQ(mem_read32(CHAIN + 0x48), 3u);
  EXPECT_EQ(mem_read16(CHAIN + 0x34), 0x2002u);
  ASSERT_EQ(count_calls(OBJECT_CHAIN_MOVE), 1);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EAX] & 0xFFFFu, 0xFFE7u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EBX] & 0xFFFFu, 0u);
  EXPECT_EQ(calls_with(DISPLAY_INSERT_CHAIN_B, EDI, CHAIN), 1);
  EXPECT_EQ(thrown_script, 0x00731000u);
  ASSERT_EQ(count_calls(PROCESS_CREATE), 1);
  expect_linked_projectile_and_owner_wait();
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x4C), P1_PROCESS);
  EXPECT_EQ(mem_read32(AUX_REG_5C), NEW_RECORD);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u);
}

// The side flag (0 left of the opponent, 1 otherwise) is set before the
// thrown object is built, in both throwing moves.
TEST_F(EngineMovesTest, SideFlagIsSetBeforeTheObjectIsBuilt) {
  struct Case { uint32_t move; bool left; uint32_t flag; };
  const Case cases[] = {{MOVE_KIND_EFFECT, true, 0}, {MOVE_KIND_EFFECT, false, 1},
                        {MOVE_LAUNCH_LINKED, true, 0}, {MOVE_LAUNCH_LINKED, false, 1}};
  for (const Case& c : cases) {
    SetUp();
    left_of_opponent = c.left;
    harness_plant32(P1_OBJECT + 0x48, 2);
    harness_plant32(AUX_REG_5C, (c.flag ^ 1u) | 0x00120000u);
    std::vector<uint32_t> at_create;
    stub(OBJECT_CHAIN_CREATE, [&at_create] {
      at_create.push_back(mem_read32(AUX_REG_5C));
      g_cpu.regs[EDI] = CHAIN;
    });
    ASSERT_TRUE(run_from(c.move, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE)) << std::hex << c.move << " " << c.left;
    EXPECT_EQ(at_create, std::vector<uint32_t>{c.flag}) << std::hex << c.move << " " << c.left;
    EXPECT_EQ(count_calls(OBJECT_LEFT_OF_OPPONENT), 1);
  }
}

// Before kind 8 throws, the fighter's and the object's scripts step together
// every 2 ticks until the object's script ends, with the threat watch
// between the steps; a threat there abandons the move before any throw.
TEST_F(EngineMovesTest, Kind8StepsThePairWatchingForThreats) {
  for (bool threat : {false, true}) {
    SetUp();
    harness_plant32(P1_OBJECT + 0x48, 8);
    harness_plant16(P1_PROCESS + 0x40, 0x108u);
    stub(OBJECT_CHAIN_CREATE, [] { g_cpu.regs[EDI] = CHAIN2; });  // the thrown object
    std::vector<uint32_t> object_steps;  // script_reg at each step of the object
    stub(SCRIPT_STEP, [&object_steps] {  // it moves script_reg on
      if (g_cpu.regs[EDI] == CHAIN2) object_steps.push_back(mem_read32(SCRIPT_REG));
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    });
    int steps = 0;
    stub(RANDOM_RANGE, [] { g_cpu.regs[EAX] = 1; });
    // The object's second script (a position with a high word) comes back in aux_reg_5c.
    stub(SCRIPT_SELECT_SECOND, [] { mem_write32(AUX_REG_5C, 0x00615550u); });
    // Script 5 ends just below a 64K boundary.
    harness_plant32(SCRIPT_TABLES + 8 * 0x400u + 5 * 4, 0x0072FFFCu);
    // The opponent is airborne but not coming: the watch measures the
    // distance, which uses aux_reg_58 itself.
    airborne = true;
    moving_toward = false;
    std::vector<uint32_t> pair_objects;  // aux_reg_58 at each pair step
    stub(SCRIPT_STEP_PAIR, [&steps, &pair_objects] {
      pair_objects.push_back(mem_read32(AUX_REG_58));
      ++steps;
      set_eflags((materialize_eflags() & ~ZF) | (steps == 4 ? ZF : 0u));
    });
    if (threat) {
      on_sleep = [this](int n) {
        if (n == 2) opponent_action = 0x112;
      };
    }
    ASSERT_TRUE(run_from(MOVE_KIND_EFFECT, P1_PROCESS, P1_OBJECT,
                         threat ? FIGHTER_RESTART_SCRIPT2_SEQUENCE : FIGHTER_IDLE)) << threat;
    EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 0x73u), 1);
    if (threat) {
      // Checked after each of the first three steps; the third finds it.
      EXPECT_EQ(steps, 3);
      EXPECT_EQ(count_calls(OPPONENT_ACTION_WORD), 3);
      EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{2u, 2u}));
      EXPECT_TRUE(created_at.empty());
      EXPECT_EQ(count_calls(PROCESS_DROP_EXTRA_OBJECT), 0);
    } else {
      EXPECT_EQ(steps, 4);
      // Three pair steps with 2-tick sleeps, then 2 projectiles 13 ticks apart.
      std::vector<uint32_t> want = {2u, 2u, 2u};
      want.insert(want.end(), 26, 1u);
      want.insert(want.end(), {6u, 6u});
      EXPECT_EQ(sleep_waits, want);
      EXPECT_EQ(created_at, (std::vector<int>{3, 16}));
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u);
      // Script 5's first image, the next, then the first again.
      const uint32_t s5 = 0x0072FFFCu;
      EXPECT_EQ(object_steps, (std::vector<uint32_t>{s5, s5 + 4, s5}));
      EXPECT_EQ(pair_objects, std::vector<uint32_t>(4, CHAIN2));
      EXPECT_EQ(count_calls(OPPONENT_ACTION_WORD), 3 + 26);
    }
  }
}

// The flipped linked move turns the fighter about (face, then flip) and
// goes on with the throw itself: no second face.
TEST_F(EngineMovesTest, FlippedLinkedThrowFacesFlipsThenThrows) {
  constexpr uint32_t MOVE_LAUNCH_LINKED_FLIPPED = 0x0041B8A8u;
  harness_plant16(P1_PROCESS + 0x40, 0x0FFFu);
  ASSERT_TRUE(run_from(MOVE_LAUNCH_LINKED_FLIPPED, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  std::vector<uint32_t> order;
  for (const Call& c : calls)
    if (c.address == FIGHTER_STOP_AND_FACE || c.address == OBJECT_CHAIN_FLIP || c.address == SCRIPT_RUN_WITH_ACTION ||
        c.address == PROCESS_CREATE)
      order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{FIGHTER_STOP_AND_FACE, OBJECT_CHAIN_FLIP, SCRIPT_RUN_WITH_ACTION,
                                          PROCESS_CREATE}));
  EXPECT_EQ(calls_with(OBJECT_CHAIN_FLIP, EDI, P1_OBJECT), 1);
  expect_linked_projectile_and_owner_wait();
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0u);
}

TEST_F(EngineMovesTest, EmptyProcessPoolLeavesLowMemoryAndTheMovesGoOn) {
  struct Case { uint32_t kind; uint32_t move; };
  const Case cases[] = {{8, MOVE_KIND_EFFECT}, {2, MOVE_KIND_EFFECT}, {0, MOVE_LAUNCH_LINKED}};
  for (const Case& c : cases) {
    SetUp();
    pool_empty = true;
    harness_plant32(P1_OBJECT + 0x48, c.kind);
    std::vector<uint8_t> low(0x400);
    for (uint32_t i = 0; i < 0x400; ++i) low[i] = static_cast<uint8_t>(i * 7 + 3);
    harness_plant_bytes(0, low);
    ASSERT_TRUE(run_from(c.move, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE)) << c.kind;
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), low.size()), 0) << c.kind;
    EXPECT_GE(count_calls(PROCESS_CREATE), 1);
  }
}

// ---- Dash ------------------------------------------------------------------------------------

TEST_F(EngineMovesTest, DashAfterimagesSevenAtMostOneWhenStill) {
  struct Shown { uint32_t fighter, copy; };
  const Shown lists[] = {{0x0051795Au, 0x005179C6u}, {0x00517962u, 0x005179CEu}, {0x005179B6u, 0x005179D6u},
                         {0x005179C6u, 0x005179DEu}};
  int round = 0;
  for (bool moving : {true, false, true, false}) {
    const Shown shown = lists[round++];
    SetUp();
    harness_plant32(P1_OBJECT + 0x40, shown.fighter);
    std::vector<uint32_t> palettes, priorities;
    stub(OBJECT_CHAIN_SET_PALETTE, [&palettes] { palettes.push_back(g_cpu.regs[EAX]); });
    stub(OBJECT_CHAIN_SET_PRIORITY, [&priorities] { priorities.push_back(g_cpu.regs[EAX]); });
    std::vector<uint32_t> copies;
    for (uint32_t i = 0; i < 10; ++i) copies.push_back(0x00630000u + i * 0x100u);
    harness_plant32(OBJECT_FREE_LIST, copies[0]);
    size_t next = 0;
    stub(FIGHTER_OBJECT_CREATE, [&copies, &next] {
      g_cpu.regs[EDI] = copies[next++];
    });
    // A moving dash must end its list itself; a fresh record holds 0.
    for (uint32_t c : copies) harness_plant32(c + 0x30, moving ? 0xCCCCCCCCu : 0);
    std::vector<uint32_t> deleted;
    stub(ANIMATED_CHAIN_DELETE, [&deleted] { deleted.push_back(g_cpu.regs[EDI]); });
    harness_plant32(P1_OBJECT + 8, moving ? 0x40000u : 0);
    // A copy left over from before: the first copy links to nothing.
    harness_plant32(ENGINE_TEMP_50, 0x00608000u);
    harness_plant32(0x00608030u, 0x12345678u);
    harness_plant32(0x00000030u, 0x11111111u);
    harness_plant32(0x00600030u, 0x11111111u);
    harness_plant32(0x00000034u, 0x11111111u);
    harness_plant32(P1_OBJECT + 0x48, 3);
    harness_plant32(AUX_REG_5C + 4, P2_OBJECT);  // the dword after aux_reg_5c
    harness_plant32(PROJ + 0x44, 0x55555555u);  // the copy count as an earlier process left it
    ASSERT_TRUE(run_from(DASH_AFTERIMAGE_PROCESS, PROJ, P1_OBJECT, PROCESS_EXIT));
    const size_t n = moving ? 7 : 1;
    EXPECT_EQ(mem_read32(0x00608030u), 0x12345678u);
    EXPECT_EQ(mem_read32(0x00000030u), 0x11111111u);
    EXPECT_EQ(mem_read32(0x00600030u), 0x11111111u);
    EXPECT_EQ(mem_read32(0x00000034u), 0x11111111u);
    for (const Call& k : calls)
      if (k.address == FIGHTER_OBJECT_CREATE) {
        EXPECT_EQ(k.regs[EAX], 3u);
        EXPECT_EQ(k.regs[EBX], 0u);
      }
    // A copy every 3 ticks, then one gone every 2.
    std::vector<uint32_t> flow, waits;
    for (size_t i = 0; i < n; ++i) {
      flow.insert(flow.end(), {FIGHTER_OBJECT_CREATE, ANIMATED_CHAIN_ADD, OBJECT_CHAIN_ALIGN_TO,
                               OBJECT_CHAIN_SET_PALETTE, OBJECT_CHAIN_SET_PRIORITY, DISPLAY_INSERT_CHAIN_B,
                               PROCESS_SLEEP});
      waits.push_back(3);
    }
    for (size_t i = 0; i < n; ++i) {
      flow.insert(flow.end(), {ANIMATED_CHAIN_DELETE, PROCESS_SLEEP});
      waits.push_back(2);
    }
    EXPECT_EQ(trace(), flow);
    EXPECT_EQ(sleep_waits, waits);
    EXPECT_EQ(calls_with(OBJECT_CHAIN_ALIGN_TO, EAX, P1_OBJECT), static_cast<int>(n));
    EXPECT_EQ(calls_with(DISPLAY_INSERT_CHAIN_B, EDI, copies[0]), 1);
    EXPECT_EQ(next, n);
    EXPECT_EQ(deleted, std::vector<uint32_t>(copies.begin(), copies.begin() + static_cast<long>(n)));
    EXPECT_EQ(mem_read32(PROJ + 0x44), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(mem_read32(copies[i] + 0x40), shown.copy) << std::hex << shown.fighter;
    EXPECT_EQ(palettes, std::vector<uint32_t>(n, 0x0050FC44u));
    std::vector<uint32_t> levels;
    for (uint32_t i = 1; i <= n; ++i) levels.push_back(i);
    EXPECT_EQ(priorities, levels);
  }
}

// ---- Close strike, dash and charge ------------------------------------------------------------

constexpr uint32_t MOVE_CLOSE_STRIKE = 0x0041C3D9u;
constexpr uint32_t FIGHTER_ACTION_010D = 0x0041C492u;
constexpr uint32_t MOVE_CHARGE_LAUNCH = 0x0041C699u;

TEST_F(EngineMovesTest, CloseStrike) {
  struct Case { uint32_t kind; bool hits; uint32_t flag; std::vector<uint32_t> waits; size_t attacks; };
  const Case cases[] = {{0, true, 0, {6}, 0},     {6, true, 0, {6}, 0},  {3, true, 0, {0x28, 6}, 1},
                        {3, true, 1, {6}, 1},     {3, false, 0, {6}, 1}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(P2_OBJECT + 0x48, c.kind);
    harness_plant16(P1_PROCESS + 0x54, 0x9231u);  // only bit 4 is cleared: bit 15 stays
    harness_plant32(SCRIPT_TABLES + 0x18 * 4, 0x0072FFF8u);  // script 18h across a 64K boundary
    hit = [&c](uint32_t) { return c.hits; };
    hit_flag = c.flag;
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // script position, action word
    ebp_stub(SCRIPT_RUN_WITH_ACTION, [&runs] {
      runs.push_back({mem_read32(SCRIPT_REG), (g_cpu.regs[EBX] & 0xFFFFu) | (g_cpu.regs[EAX] << 16)});
    });
    ASSERT_TRUE(run_from(MOVE_CLOSE_STRIKE, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(sleep_waits, c.waits) << c.kind;
    EXPECT_EQ(attacks, std::vector<uint32_t>(c.attacks, 4u)) << c.kind;  // attack 4
    const uint32_t s18 = 0x0072FFF8u;
    using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
    const Runs strike{{s18, 0x2010Au}, {s18, 0x20000u}, {s18, 0x40000u}};
    const Runs skip{{s18, 0x2010Au}, {s18 + 0x0C, 0x40000u}};
    EXPECT_EQ(runs, c.attacks ? strike : skip) << c.kind;
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX], 0u) << c.kind;  // EBX = 0 for the last run
    std::vector<uint32_t> flow = {FIGHTER_STOP_AND_FACE, SCRIPT_RUN_WITH_ACTION};
    if (c.attacks)
      flow.insert(flow.end(), {SCRIPT_RUN_WITH_ACTION, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, FIGHTER_DRAW_IN_FRONT});
    flow.insert(flow.end(), c.waits.size(), PROCESS_SLEEP);
    flow.push_back(SCRIPT_RUN_WITH_ACTION);
    EXPECT_EQ(trace(), flow) << c.kind;
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x9221u);
  }
}

// 0041C489h, where the opponent of kind 0 or 6 sends the strike: three script
// dwords skipped, the 6-tick sleep, the last run, then idle.
TEST_F(EngineMovesTest, CloseStrikeSkipEntry) {
  std::vector<uint32_t> runs;
  ebp_stub(SCRIPT_RUN_WITH_ACTION, [&runs] { runs.push_back(mem_read32(SCRIPT_REG)); });
  harness_plant32(SCRIPT_REG, 0x00630000u);
  harness_plant16(P1_PROCESS + 0x54, 0x0031u);
  ASSERT_TRUE(run_from(0x0041C489u, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>{6});
  EXPECT_EQ(runs, std::vector<uint32_t>{0x0063000Cu});
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x0021u);
}

TEST_F(EngineMovesTest, DashTestsTheAttackOn13Of20Ticks) {
  uint16_t dash_action = 0, stop_action = 0xFFFF;
  on_sleep = [&dash_action](int n) {
    if (n == 1) dash_action = mem_read16(P1_PROCESS + 0x40);
  };
  stub(OBJECT_STOP, [&stop_action] { stop_action = mem_read16(P1_PROCESS + 0x40); });
  harness_plant32(SCRIPT_REG, 0x00615550u);
  std::vector<uint32_t> runs;
  ebp_stub(SCRIPT_RUN, [&runs] { runs.push_back(mem_read32(SCRIPT_REG)); });
  ASSERT_TRUE(run_from(FIGHTER_ACTION_010D, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  std::vector<uint32_t> flow = {FIGHTER_STOP_AND_FACE, SOUND_EFFECT, SET_WALK_VELOCITY_AWAY, PROCESS_CREATE,
                                SCRIPT_SET_DELAY};
  for (int i = 0; i < 7; ++i) flow.insert(flow.end(), {SCRIPT_TICK, PROCESS_SLEEP});
  for (int i = 0; i < 13; ++i)
    flow.insert(flow.end(), {SCRIPT_TICK, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, PROCESS_SLEEP});
  flow.insert(flow.end(), {OBJECT_STOP, PROCESS_SLEEP, SCRIPT_RUN});
  EXPECT_EQ(trace(), flow);
  EXPECT_EQ(tick_scripts, std::vector<uint32_t>(20, script_address(0, 0x3D)));
  EXPECT_EQ(runs, std::vector<uint32_t>{script_address(0, 0x3D) + 4});
  EXPECT_EQ(dash_action, 0x10Du);
  EXPECT_EQ(stop_action, 0u);
  EXPECT_EQ(attacks, std::vector<uint32_t>(13, 0x14u));
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(calls_with(PROCESS_CREATE, EDX, DASH_AFTERIMAGE_PROCESS), 1);
  EXPECT_EQ(calls_with(PROCESS_CREATE, EBX, 0x2006u), 1);
  std::vector<uint32_t> waits(20, 1u);
  waits.push_back(12);
  EXPECT_EQ(sleep_waits, waits);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x608u);
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_AWAY, EAX, 0xFFFB3334u), 1);
  EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 0x0E), 1);
  EXPECT_EQ(calls_with(SCRIPT_SET_DELAY, EAX, 2), 1);
}

// A hit on the third test (the 10th tick): the last image of script 3Dh,
// run once, 20 ticks, then the rest of the script; no 12-tick pause.
TEST_F(EngineMovesTest, DashHitShowsTheLastImageAndWaits20Ticks) {
  hit = [this](uint32_t) { return attacks.size() == 3; };
  std::vector<std::pair<uint32_t, uint32_t>> runs;  // script position, ticks per image
  ebp_stub(SCRIPT_RUN, [&runs] { runs.push_back({mem_read32(SCRIPT_REG), g_cpu.regs[EAX]}); });
  harness_plant32(SCRIPT_TABLES + 0x3D * 4, 0x0072FFFCu);  // script 3Dh ends just below a 64K boundary
  ASSERT_TRUE(run_from(FIGHTER_ACTION_010D, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  std::vector<uint32_t> flow = {FIGHTER_STOP_AND_FACE, SOUND_EFFECT, SET_WALK_VELOCITY_AWAY, PROCESS_CREATE,
                                SCRIPT_SET_DELAY};
  for (int i = 0; i < 7; ++i) flow.insert(flow.end(), {SCRIPT_TICK, PROCESS_SLEEP});
  for (int i = 0; i < 2; ++i)
    flow.insert(flow.end(), {SCRIPT_TICK, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, PROCESS_SLEEP});
  flow.insert(flow.end(), {SCRIPT_TICK, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SCRIPT_SEEK_LAST, OBJECT_STOP,
                           SCRIPT_RUN, PROCESS_SLEEP, SCRIPT_RUN});
  EXPECT_EQ(trace(), flow);
  // The last image once, then the script's next entry at four ticks an image.
  const uint32_t s3d = 0x0072FFFCu;
  EXPECT_EQ(runs, (std::vector<std::pair<uint32_t, uint32_t>>{{s3d, 1}, {0x00730000u, 4}}));
  EXPECT_EQ(attacks, std::vector<uint32_t>(3, 0x14u));
  std::vector<uint32_t> waits(9, 1u);
  waits.push_back(20);
  EXPECT_EQ(sleep_waits, waits);
  EXPECT_EQ(count_calls(SCRIPT_SEEK_LAST), 1);
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x608u);
}

TEST_F(EngineMovesTest, ChargeLaunch) {
  harness_plant16(P1_OBJECT + 0x1C, 0x8004u);  // bit 14 clear: only bit 13 is set
  ASSERT_TRUE(run_from(MOVE_CHARGE_LAUNCH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  const std::vector<uint32_t> charge = {FIGHTER_STOP_AND_FACE, SOUND_EFFECT, SET_WALK_VELOCITY_TOWARD};
  const std::vector<uint32_t> charge_tick = {PROCESS_SLEEP, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SCRIPT_TICK};
  std::vector<uint32_t> flow = charge;
  for (int i = 0; i < 26; ++i) flow.insert(flow.end(), charge_tick.begin(), charge_tick.end());
  flow.push_back(OBJECT_STOP);
  EXPECT_EQ(trace(), flow);
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>(26, 1u));
  EXPECT_EQ(attacks, std::vector<uint32_t>(26, 0x11u));
  EXPECT_EQ(count_calls(OBJECT_FALL_LOOP), 0);
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0xA004u);
  EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 0x0C), 1);
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_TOWARD, EAX, 0x80000u), 1);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x115u);

  SetUp();
  hit = [this](uint32_t) { return attacks.size() == 5; };
  harness_plant32(ENGINE_TEMP_4C, 0x0041A0B0u);
  harness_plant32(SCRIPT_REG, 0x00615550u);
  uint32_t fall_routine = 0xFFFFFFFFu, run_script = 0;
  ebp_stub(OBJECT_FALL_LOOP, [this, &fall_routine] {
    gravities.push_back(mem_read32(AUX_REG_58));
    fall_routine = mem_read32(ENGINE_TEMP_4C);
  });
  ebp_stub(SCRIPT_RUN, [&run_script] { run_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(run_from(MOVE_CHARGE_LAUNCH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  flow = charge;
  for (int i = 0; i < 4; ++i) flow.insert(flow.end(), charge_tick.begin(), charge_tick.end());
  flow.insert(flow.end(), {PROCESS_SLEEP, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SET_WALK_VELOCITY_AWAY,
                           OBJECT_FALL_LOOP, SCRIPT_RUN, OBJECT_STOP});
  EXPECT_EQ(trace(), flow);
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>(5, 1u));
  EXPECT_EQ(fall_routine, 0u);
  EXPECT_EQ(run_script, script_address(0, 0x29));
  EXPECT_EQ(attacks.size(), 5u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x601u);
  ASSERT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 2u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0xFFF9C000u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0x4B00u});
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_AWAY, EAX, 0xCCCCu), 1);
  EXPECT_EQ(count_calls(OBJECT_STOP), 1);
  ASSERT_EQ(count_calls(SCRIPT_RUN), 1);
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
}

// ---- Unit 19 moves ----------------------------------------------------------------------------

TEST_F(EngineMovesTest, GrabMissesKinds7And8AndASetHitFlag) {
  struct Case { uint32_t kind; uint32_t flag; bool holds; bool reaches = true; };
  const Case cases[] = {{7, 0, false}, {8, 0, false}, {2, 1, false}, {2, 0, true}, {2, 0, false, false}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(P2_OBJECT + 0x48, c.kind);
    hit = [&c](uint32_t) { return c.reaches; };
    hit_flag = c.flag;
    stub(RESTART_OPPONENT_PROCESS, [] { g_cpu.regs[EAX] = NEW_RECORD; });
    harness_plant32(NEW_RECORD + 0x14, 0xDEADBEEFu);
    harness_plant32(SCRIPT_REG, 0x00615550u);
    // The opponent's kind keeps its script 62 far from the fighter's scripts.
    const uint32_t script62 = 0x00629990u;
    harness_plant32(SCRIPT_TABLES + c.kind * 0x400u + 62 * 4, script62);
    std::vector<uint32_t> runs, reach, jump;  // script_reg at each run; aux_reg_58 and script_reg at the kind jump
    ebp_stub(SCRIPT_RUN, [&runs] { runs.push_back(mem_read32(SCRIPT_REG)); });
    ebp_stub(SCRIPT_RUN_COUNTED, [&reach] { reach.push_back(mem_read32(SCRIPT_REG)); });
    stub(KIND_JUMP_50EE9C, [&jump] { jump = {mem_read32(AUX_REG_58), mem_read32(SCRIPT_REG)}; });
    ASSERT_TRUE(run_from(MOVE_GRAB_THROW, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    std::vector<uint32_t> want = {FIGHTER_STOP_AND_FACE, SCRIPT_RUN_COUNTED, SOUND_EFFECT_PLAYER,
                                  SCRIPT_RUN_WITH_ACTION};
    if (c.kind < 7) want.insert(want.end(), {KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT});
    if (c.holds)
      want.insert(want.end(), {OPPONENT_RESET_ACTION, MARK_OPPONENT_AND_RESTART, OBJECT_SET_BLANK_SCRIPT,
                               OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_FLIP, SCRIPT_STEP, KIND_JUMP_50EE9C, SCRIPT_RUN_PAIR,
                               SOUND_EFFECT_PLAYER, SCRIPT_RUN_PAIR, RESTART_OPPONENT_PROCESS, SCRIPT_STEP,
                               PROCESS_SLEEP, SCRIPT_STEP, PROCESS_SLEEP});
    else
      want.insert(want.end(), {PROCESS_SLEEP, SCRIPT_RUN, SCRIPT_RUN});
    EXPECT_EQ(trace(), want);
    EXPECT_EQ(reach, std::vector<uint32_t>{script_address(0, 9)});
    EXPECT_EQ(attacks, c.kind >= 7 ? std::vector<uint32_t>{} : std::vector<uint32_t>{7u});  // the grab is attack 7
    EXPECT_EQ(count_calls(MARK_OPPONENT_AND_RESTART), c.holds ? 1 : 0);
    // The reach: script 9's first two images at 3 ticks, sound 9, the rest with action 117h.
    EXPECT_EQ(calls_with(SCRIPT_RUN_COUNTED, EAX, 0x30002u), 1);
    EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 9), 1);
    ASSERT_NE(last_call(SCRIPT_RUN_WITH_ACTION), nullptr);
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EBX] & 0xFFFFu, 0x117u);
    EXPECT_EQ(last_call(SCRIPT_RUN_WITH_ACTION)->regs[EAX], 3u);
    // Held: the pair at 4 ticks, sound 46, the pair at 6; missed: script 24 twice at 6.
    EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 46), c.holds ? 1 : 0);
    EXPECT_EQ(calls_with(SCRIPT_RUN_PAIR, EAX, 4), c.holds ? 1 : 0);
    EXPECT_EQ(calls_with(SCRIPT_RUN_PAIR, EAX, 6), c.holds ? 1 : 0);
    EXPECT_EQ(runs, c.holds ? std::vector<uint32_t>{} : std::vector<uint32_t>(2, script_address(0, 24)));
    if (!c.holds) {
      EXPECT_EQ(calls_with(SCRIPT_RUN, EAX, 6), 2);
      EXPECT_EQ(sleep_waits, std::vector<uint32_t>{16u});
    }
    if (c.holds) {
      EXPECT_EQ(last_call(MARK_OPPONENT_AND_RESTART)->regs[EDX], 0x0041A65Du);
      EXPECT_EQ(last_call(RESTART_OPPONENT_PROCESS)->regs[EDX], 0x0041A686u);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x14), script62);
      // The opponent chain is blanked, aligned to the fighter, flipped and
      // shows its script 62; the kind's routine runs in the opponent's process.
      EXPECT_EQ(last_call(OBJECT_SET_BLANK_SCRIPT)->regs[EDI], P2_OBJECT);
      EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EDI], P2_OBJECT);
      EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P1_OBJECT);
      EXPECT_EQ(last_call(OBJECT_CHAIN_FLIP)->regs[EDI], P2_OBJECT);
      EXPECT_EQ(last_call(KIND_JUMP_50EE9C)->regs[EDI], P2_OBJECT);
      EXPECT_EQ(last_call(KIND_JUMP_50EE9C)->regs[ESI], P2_PROCESS);
      EXPECT_EQ(jump, (std::vector<uint32_t>{P2_OBJECT, script_address(0, 9)}));
      EXPECT_EQ(step_scripts,
                (std::vector<uint32_t>{script62, script_address(0, 9), script_address(0, 9)}));
      EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{18u, 18u}));
    } else {
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x60Bu);
    }
  }
}

TEST_F(EngineMovesTest, GrabbedOpponentWaitsThenIsThrown) {
  // grab_victim_hold runs in the opponent's process until the grabber's
  // action word leaves 117h.
  harness_plant16(P1_PROCESS + 0x40, 0x117u);
  harness_plant32(AUX_REG_5C, 0x12345u);
  uint32_t held_5c = 0;
  on_sleep = [&held_5c](int n) {
    if (n == 1) held_5c = mem_read32(AUX_REG_5C);
    if (n == 4) mem_write16(P1_PROCESS + 0x40, 0);
  };
  ASSERT_TRUE(run_from(0x0041A65Du, P2_PROCESS, P2_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>(4, 1u));
  EXPECT_EQ(held_5c, 0x80u);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_TO_GROUND), 1);

  SetUp();
  std::vector<uint32_t> damage;
  stub(APPLY_DAMAGE, [&damage] {
    damage.push_back(mem_read32(AUX_REG_58));
    damage.push_back(mem_read32(HIT_SCORE_VALUE));
  });
  std::vector<uint32_t> shakes, seek;  // aux_reg_5c at each shake; script_reg at the seek
  stub(START_SHAKE_PROCESS, [&shakes] {  // it leaves the amplitude in aux_reg_5c
    shakes.push_back(mem_read32(AUX_REG_5C));
    mem_write32(AUX_REG_5C, mem_read32(AUX_REG_5C) >> 16);
  });
  harness_plant32(SCRIPT_REG, 0x00615550u);
  harness_plant32(AUX_REG_58, 0x00120000u);
  stub(SCRIPT_SEEK_LAST, [&seek] { seek.push_back(mem_read32(SCRIPT_REG)); });
  uint32_t pushed_50 = 0;
  stub(PLAYER_WORDS_58_PUSH, [&pushed_50] { pushed_50 = mem_read32(ENGINE_TEMP_50); });
  harness_plant32(ENGINE_TEMP_50, 0x12345u);
  harness_plant32(ENGINE_TEMP_4C, 0x0041A0B0u);  // a tick routine of an earlier fall
  harness_plant32(SCRIPT_TABLES + 42 * 4, 0x0072FFFCu);  // script 42 ends just below a 64K boundary
  ASSERT_TRUE(run_from(0x0041A686u, P2_PROCESS, P2_OBJECT, 0x0041EC50u));
  EXPECT_EQ(trace(), (std::vector<uint32_t>{SCRIPT_RUN, PLAYER_WORDS_58_PUSH, SCRIPT_SEEK_LAST, SCRIPT_STEP,
                                            OBJECT_CHAIN_TO_GROUND, START_SHAKE_PROCESS, SOUND_EFFECT_PLAYER,
                                            APPLY_DAMAGE, PROCESS_SLEEP, SET_WALK_VELOCITY_AWAY, OBJECT_FALL_LOOP,
                                            START_SHAKE_PROCESS, SOUND_EFFECT_PLAYER, PROCESS_SLEEP}));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 6u);
  EXPECT_EQ(pushed_50, 0x117u);
  EXPECT_EQ(seek, std::vector<uint32_t>{0x0072FFFCu});
  EXPECT_EQ(step_scripts, std::vector<uint32_t>{0x00730004u});
  EXPECT_EQ(shakes, std::vector<uint32_t>(2, 0x000A000Au));
  EXPECT_EQ(damage, (std::vector<uint32_t>{0x1Fu, 0x50004u}));
  EXPECT_EQ(count_calls(START_SHAKE_PROCESS), 2);
  EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 52), 2);
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_AWAY, EAX, 0x19999u), 1);
  EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{6u, 8u}));
  ASSERT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 10u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0xFFF9C000u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0x6400u});
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);  // the throw's fall has no tick routine
}

TEST_F(EngineMovesTest, RisingDashStopsAt175PixelsAndTurnsAfter26Ticks) {
  const int heights[] = {100, 174, 175};
  std::vector<uint32_t> y_speeds;  // at the first sleeps of the rise and of the attack
  harness_plant32(P1_OBJECT + 0x0C, 0x12345u);
  harness_plant32(SCRIPT_REG, 0x00615550u);   // the last script shown
  harness_plant32(AUX_REG_5C, 0x00120000u);   // a count left by another routine
  harness_plant32(ENGINE_TEMP_4C, 0x0041A0B0u);  // a tick routine of an earlier fall
  harness_plant32(P1_OBJECT + 0x10, 0x0064ABCDu);  // x, with a fraction
  harness_plant32(SCRIPT_TABLES + 5 * 4, 0x0072FFFCu);  // script 5 ends just below a 64K boundary
  on_sleep = [this, &heights, &y_speeds](int n) {
    if (n <= 3) anchors[P1_OBJECT].second = 150 - heights[n - 1];
    if (n == 1 || n == 4) y_speeds.push_back(mem_read32(P1_OBJECT + 0x0C));
  };
  ASSERT_TRUE(run_from(MOVE_RISING_DASH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  // The whole run without a hit: the rise, the flight, then script 5 two
  // dwords on, stopped, turned about and falling.
  std::vector<uint32_t> want = {FIGHTER_STOP_AND_FACE, SOUND_EFFECT, SCRIPT_STEP};
  for (int i = 0; i < 3; ++i) want.insert(want.end(), {PROCESS_SLEEP, OBJECT_ANCHOR_XY});
  want.insert(want.end(), {SOUND_EFFECT_PLAYER, SCRIPT_SET_DELAY, SET_WALK_VELOCITY_AWAY, OBJECT_CHAIN_FACE_OPPONENT});
  for (int i = 0; i < 26; ++i)
    want.insert(want.end(), {PROCESS_SLEEP, SCRIPT_TICK, KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT});
  want.insert(want.end(), {OBJECT_STOP, SCRIPT_STEP, OBJECT_CHAIN_FLIP, OBJECT_FALL_LOOP});
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(step_scripts, (std::vector<uint32_t>{0x0072FFFCu, 0x00730004u}));
  EXPECT_EQ(tick_scripts, std::vector<uint32_t>(26, script_address(0, 39)));
  EXPECT_EQ(y_speeds, (std::vector<uint32_t>{0xFFF6A000u, 0u}));
  EXPECT_EQ(count_calls(OBJECT_ANCHOR_XY), 3);
  EXPECT_EQ(attacks, std::vector<uint32_t>(26, 4u));
  EXPECT_EQ(sleeps, 3 + 26);
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 1);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 6u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0x19000u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0xC800u});
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);  // the fall has no tick routine
  EXPECT_EQ(mem_read32(P1_OBJECT + 0x10), 0x0064ABCDu) << "stopping the rise changes only the y speed";
  // Its sounds, the flight toward the opponent at 8 px/tick, 3 ticks an image.
  EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 44), 1);
  EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 46), 1);
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_AWAY, EAX, 0xFFF80000u), 1);
  EXPECT_EQ(calls_with(SCRIPT_SET_DELAY, EAX, 3), 1);
  EXPECT_EQ(calls_with(OBJECT_CHAIN_FACE_OPPONENT, EDI, P1_OBJECT), 1);

  // A floor line above the scene's top (a negative signed word): the height
  // is still measured from the whole dword.
  for (const int32_t floor : {-40, 300}) {
    SCOPED_TRACE(floor);
    SetUp();
    harness_plant32(FLOOR_LINE, static_cast<uint32_t>(floor));
    on_sleep = [this, &heights, floor](int n) {
      if (n <= 3) anchors[P1_OBJECT].second = floor - heights[n - 1];
    };
    ASSERT_TRUE(run_from(MOVE_RISING_DASH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(count_calls(OBJECT_ANCHOR_XY), 3);
    EXPECT_EQ(sleeps, 3 + 26);
  }

  // Below the floor line the distance counts as well: 100 and 174 pixels
  // below keep the rise going, 175 above ends it.
  SetUp();
  on_sleep = [this](int n) {
    const int below[] = {100, 174, -175};
    if (n <= 3) anchors[P1_OBJECT].second = 150 + below[n - 1];
  };
  ASSERT_TRUE(run_from(MOVE_RISING_DASH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(count_calls(OBJECT_ANCHOR_XY), 3);
  EXPECT_EQ(sleeps, 3 + 26);

  // A hit on the fifth tick of the attack: stopped, script 39 two dwords on,
  // ten ticks, pushed away and falling with script 25, then script 6 to idle.
  SetUp();
  hit = [this](uint32_t) { return attacks.size() == 5; };
  on_sleep = [this](int n) {
    if (n == 1) anchors[P1_OBJECT].second = 150 - 175;
  };
  harness_plant32(ENGINE_TEMP_4C, 0x0041A0B0u);
  harness_plant32(SCRIPT_TABLES + 39 * 4, 0x0072FFF8u);  // script 39 across a 64K boundary
  std::vector<uint32_t> stepped, fallen, run_scripts;  // script_reg at each
  uint32_t fall_routine = 0xFFFFFFFFu;
  stub(SCRIPT_STEP, [&stepped] { stepped.push_back(mem_read32(SCRIPT_REG)); });
  ebp_stub(OBJECT_FALL_LOOP, [&fallen, &fall_routine, this] {
    fallen.push_back(mem_read32(SCRIPT_REG));
    gravities.push_back(mem_read32(AUX_REG_58));
    fall_routine = mem_read32(ENGINE_TEMP_4C);
  });
  ebp_stub(SCRIPT_RUN, [&run_scripts] { run_scripts.push_back(mem_read32(SCRIPT_REG)); });
  ASSERT_TRUE(run_from(MOVE_RISING_DASH, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(attacks, std::vector<uint32_t>(5, 4u));
  EXPECT_EQ(sleep_waits, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 10}));
  EXPECT_EQ(count_calls(OBJECT_CHAIN_FLIP), 0);
  // The calls after the hit, in order.
  size_t hit_at = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].address == ATTACK_CHECK_HIT) hit_at = i;
  std::vector<uint32_t> after;
  for (size_t i = hit_at + 1; i < calls.size(); ++i) after.push_back(calls[i].address);
  EXPECT_EQ(after, (std::vector<uint32_t>{OBJECT_STOP, SCRIPT_STEP, PROCESS_SLEEP, SET_WALK_VELOCITY_AWAY,
                                          OBJECT_FALL_LOOP, SCRIPT_RUN}));
  EXPECT_EQ(stepped, (std::vector<uint32_t>{script_address(0, 5), 0x00730000u}));
  EXPECT_EQ(last_call(SET_WALK_VELOCITY_AWAY)->regs[EAX], 0x19999u);
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  EXPECT_EQ(fall->regs[EAX], 4u);
  EXPECT_EQ(fall->regs[EBX], 0x3200u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0x4B00u});
  EXPECT_EQ(fall_routine, 0u);
  EXPECT_EQ(fallen, std::vector<uint32_t>{script_address(0, 25)});
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 4u);
  EXPECT_EQ(run_scripts, std::vector<uint32_t>{script_address(0, 6)});
}

// The leap without a hit: an afterimage chain of the same kind and images
// with its own 2016h process, the system process 1002h restarted, then the
// turned-about leap with the wrap routine, and the landing script.
TEST_F(EngineMovesTest, AfterimageLeapLeavesACopyAndLeaps) {
  constexpr uint32_t COPY = 0x00606200u;
  harness_plant32(P1_OBJECT + 0x48, 3);
  harness_plant16(P1_OBJECT + 0x34, 1);  // player 1's tag
  harness_plant32(P1_OBJECT + 0x40, 0x00677000u);
  harness_plant32(COPY + 0x40, 0xDEADDEADu);
  harness_plant16(P1_PROCESS + 0x40, 0x0211u);
  harness_plant16(P1_PROCESS + 0x54, 0x1231u);
  harness_plant16(P1_PROCESS + 0x56, 0x7777u);
  harness_plant32(LEAP_SCREEN_WORD, 0);
  harness_plant32(0x00524CE4u, 0);
  // The new chain's creation clears the process's extra object and flags.
  stub(FIGHTER_OBJECT_CREATE, [] {
    g_cpu.regs[EDI] = COPY;
    mem_write32(P1_PROCESS + 0x34, 0);
    mem_write16(P1_PROCESS + 0x54, 0);
  });
  struct Fall { uint32_t script, routine, aux_5c; };
  std::vector<Fall> falls;
  ebp_stub(OBJECT_FALL_LOOP, [&falls, this] {
    gravities.push_back(mem_read32(AUX_REG_58));
    falls.push_back({mem_read32(SCRIPT_REG), mem_read32(ENGINE_TEMP_4C), mem_read32(AUX_REG_5C)});
  });
  uint32_t landing_script = 0;
  ebp_stub(SCRIPT_RUN, [&landing_script] { landing_script = mem_read32(SCRIPT_REG); });
  ASSERT_TRUE(run_from(MOVE_AFTERIMAGE_LEAP, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));

  const std::vector<uint32_t> want = {FIGHTER_STOP_AND_FACE, FIGHTER_OBJECT_CREATE, ANIMATED_CHAIN_ADD,
                                      OBJECT_CHAIN_ALIGN_TO, DISPLAY_INSERT_CHAIN_B, PROCESS_CREATE,
                                      SOUND_EFFECT, FIND_PROCESS_BY_ID_KEEP_EBX, PROCESS_RESTART,
                                      OBJECT_CHAIN_FLIP, SET_WALK_VELOCITY_AWAY, OBJECT_FALL_LOOP, SCRIPT_RUN};
  const std::set<uint32_t> watched(want.begin(), want.end());
  std::vector<uint32_t> order;
  for (const Call& c : calls)
    if (watched.count(c.address)) order.push_back(c.address);
  EXPECT_EQ(order, want);
  // The copy: the fighter's kind, its image list, aligned to the fighter.
  EXPECT_EQ(last_call(FIGHTER_OBJECT_CREATE)->regs[EAX], 3u);
  EXPECT_EQ(last_call(FIGHTER_OBJECT_CREATE)->regs[EBX], 0u);
  EXPECT_EQ(mem_read32(COPY + 0x40), 0x00677000u);
  EXPECT_EQ(last_call(ANIMATED_CHAIN_ADD)->regs[EDI], COPY);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EDI], COPY);
  EXPECT_EQ(last_call(OBJECT_CHAIN_ALIGN_TO)->regs[EAX], P1_OBJECT);
  EXPECT_EQ(last_call(DISPLAY_INSERT_CHAIN_B)->regs[EDI], COPY);
  EXPECT_EQ(last_call(DISPLAY_INSERT_CHAIN_B)->regs[EAX], 0u);
  // Its process holds the copy and the fighter's process.
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], AFTERIMAGE_PROCESS);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX] & 0xFFFFu, 0x2016u);
  EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDI], COPY);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x10), P1_PROCESS);
  // The flags word is back (a word: its neighbour kept); the action word 109h.
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x54), 0x1231u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x56), 0x7777u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x109u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x42), 150u);
  EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 46), 1);
  // Process 1002h learns the fighter's process and starts over at 00405118h.
  EXPECT_EQ(last_call(FIND_PROCESS_BY_ID_KEEP_EBX)->regs[EAX], 0x1002u);
  EXPECT_EQ(mem_read32(FOUND_1002 + 0x10), P1_PROCESS);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EAX], FOUND_1002);
  EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], 0x00405118u);
  // The leap: the fighter turned about, away at 6.4 px/tick, script 39.
  EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0x40u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_FLIP)->regs[EDI], P1_OBJECT);
  EXPECT_EQ(last_call(SET_WALK_VELOCITY_AWAY)->regs[EAX], 0x66666u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EAX], 3u);
  EXPECT_EQ(last_call(OBJECT_FALL_LOOP)->regs[EBX], 0xFFFDA800u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0x3E80u});
  ASSERT_EQ(falls.size(), 1u);
  EXPECT_EQ(falls[0].script, script_address(3, 39));
  EXPECT_EQ(falls[0].routine, AFTERIMAGE_LEAP_TICK);
  EXPECT_EQ(falls[0].aux_5c, 0u);
  // Landed: player 1's stamp, then script 41 at 4 ticks.
  EXPECT_EQ(mem_read32(0x00524CE4u), 1000u);
  EXPECT_EQ(landing_script, script_address(3, 41));
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 4u);
  EXPECT_EQ(g_cpu.regs[EDI], P1_OBJECT);
}

TEST_F(EngineMovesTest, AfterimageLeapTickWrapsAtTheScreenEdges) {
  struct Case { int32_t speed; int32_t x; bool wraps; uint16_t move; int16_t scroll = 100; };
  const Case cases[] = {{0x66666, 100 + 319, true, 0xFEC1}, {0x66666, 100 + 318, false, 0},
                        {-0x66666, 100, true, 319},        {-0x66666, 101, false, 0},
                        // A speed of 0 is not negative: only the right edge counts.
                        {0, 100 + 319, true, 0xFEC1},      {0, 100, false, 0},
                        // Scrolled past 255 pixels.
                        {0x66666, 300 + 318, false, 0, 300}, {-0x66666, 300, true, 319, 300},
                        // Past the left edge of an unscrolled field (x below 0); a leap
                        // to the left looks at the left edge only.
                        {-0x66666, -3, true, 319, 0}, {-0x66666, 100 + 319, false, 0},
                        // A leap to the right from x below 0: far from the right edge.
                        {0x66666, -3, false, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(SCROLL_X, static_cast<uint16_t>(c.scroll));
    harness_plant32(LEAP_SCREEN_WORD, 0x40);
    harness_plant32(ENGINE_TEMP_4C, AFTERIMAGE_LEAP_TICK);
    harness_plant32(AUX_REG_5C, 0x00120000u);
    harness_plant32(P1_OBJECT + 8, static_cast<uint32_t>(c.speed));
    anchors[P1_OBJECT].first = c.x;
    uint32_t moved_at_speed = 0x12345u;
    stub(OBJECT_CHAIN_MOVE_UNMIRRORED, [&moved_at_speed] { moved_at_speed = mem_read32(P1_OBJECT + 8); });
    use_process(P1_PROCESS, P1_OBJECT);
    g_cpu.regs[EBX] = 0x7777u;
    ASSERT_TRUE(call(AFTERIMAGE_LEAP_TICK));
    EXPECT_EQ(attacks, std::vector<uint32_t>{0x17u});
    EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE_UNMIRRORED), c.wraps ? 1 : 0) << c.x;
    EXPECT_EQ(mem_read32(P1_OBJECT + 8), static_cast<uint32_t>(c.speed));
    if (!c.wraps) continue;
    EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE_UNMIRRORED)->regs[EAX] & 0xFFFFu, c.move);
    EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE_UNMIRRORED)->regs[EBX] & 0xFFFFu, 0u);
    EXPECT_EQ(moved_at_speed, 0u);  // the chain moves with its speed held at 0
    EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0u);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 1u);
    ASSERT_EQ(count_calls(PROCESS_RESTART), 1);
    EXPECT_EQ(last_call(FIND_PROCESS_BY_ID_KEEP_EBX)->regs[EAX], 0x1002u);
    EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EAX], FOUND_1002);
    EXPECT_EQ(last_call(PROCESS_RESTART)->regs[EDX], 0x00404DD6u);
  }
}

// No free process record and no process 1002h: nothing is stored through
// address 0 and nothing restarted; the leap and its wrap go on.
TEST_F(EngineMovesTest, AfterimageLeapWithoutItsProcessesLeavesLowMemory) {
  std::vector<uint8_t> low(0x400);
  for (uint32_t i = 0; i < 0x400; ++i) low[i] = static_cast<uint8_t>(i * 3 + 7);
  pool_empty = true;
  process_1002 = 0;
  ebp_stub(SCRIPT_RUN);
  harness_plant32(LEAP_SCREEN_WORD, 0);
  harness_plant_bytes(0, low);
  ASSERT_TRUE(run_from(MOVE_AFTERIMAGE_LEAP, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), low.size()), 0);
  EXPECT_EQ(count_calls(PROCESS_CREATE), 1);
  EXPECT_EQ(count_calls(FIND_PROCESS_BY_ID_KEEP_EBX), 1);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0x40u);
  EXPECT_EQ(count_calls(OBJECT_FALL_LOOP), 1);
  // The wrap at the right edge.
  SetUp();
  process_1002 = 0;
  harness_plant_bytes(0, low);
  harness_plant16(SCROLL_X, 100);
  harness_plant32(LEAP_SCREEN_WORD, 0x40);
  harness_plant32(P1_OBJECT + 8, 0x66666u);
  anchors[P1_OBJECT].first = 100 + 319;
  use_process(P1_PROCESS, P1_OBJECT);
  ASSERT_TRUE(call(AFTERIMAGE_LEAP_TICK));
  EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE_UNMIRRORED), 1);
  EXPECT_EQ(count_calls(FIND_PROCESS_BY_ID_KEEP_EBX), 1);
  EXPECT_EQ(count_calls(PROCESS_RESTART), 0);
  EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 1u);
  EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), low.size()), 0);
}

TEST_F(EngineMovesTest, AfterimageLeapHitLeavesTheFallLoop) {
  hit = [](uint32_t) { return true; };
  use_process(P1_PROCESS, P1_OBJECT);
  const uint32_t esp = g_cpu.regs[ESP];
  guest_push32(0x00419A80u);  // the fall loop's own return address
  guest_push32(0x00419A90u);  // the return into the fall loop
  g_cpu.regs[EBP] -= 8;       // the fall loop's frame on the EBP stack
  std::vector<uint32_t> seek, runs;  // script_reg at the seek and at the run
  stub(SCRIPT_SEEK_LAST, [&seek] { seek.push_back(mem_read32(SCRIPT_REG)); });
  ebp_stub(SCRIPT_RUN, [&runs] { runs.push_back(mem_read32(SCRIPT_REG)); });
  harness_plant32(ENGINE_TEMP_4C, AFTERIMAGE_LEAP_TICK);
  harness_plant32(SCRIPT_REG, 0x00615550u);
  ASSERT_TRUE(run(AFTERIMAGE_LEAP_TICK, FIGHTER_IDLE));
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x607u);
  // Script 39 at its last image, stopped, 14 ticks, a fall with no tick
  // routine, then script 41 at 3 ticks an image.
  EXPECT_EQ(trace(), (std::vector<uint32_t>{KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SCRIPT_SEEK_LAST, SCRIPT_STEP,
                                            OBJECT_STOP, PROCESS_SLEEP, OBJECT_FALL_LOOP, SCRIPT_RUN}));
  EXPECT_EQ(attacks, std::vector<uint32_t>{0x17u});
  EXPECT_EQ(seek, std::vector<uint32_t>{script_address(0, 39)});
  EXPECT_EQ(step_scripts, std::vector<uint32_t>{script_address(0, 39)});
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>{14u});
  const Call* fall = last_call(OBJECT_FALL_LOOP);
  EXPECT_EQ(fall->regs[EAX], 3u);
  EXPECT_EQ(fall->regs[EBX], 0u);
  EXPECT_EQ(gravities, std::vector<uint32_t>{0x6400u});
  EXPECT_EQ(mem_read32(ENGINE_TEMP_4C), 0u);
  EXPECT_EQ(runs, std::vector<uint32_t>{script_address(0, 41)});
  EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 3u);
}

TEST_F(EngineMovesTest, AfterimageProcessEndsWhenTheLeapEnds) {
  struct Case { int change_after; int aligns; int moves; };
  // The leap ends after the sixth alignment's sleep, after the first move's
  // sleep (the copy 200 pixels down) or after the second move's.
  const Case cases[] = {{0, 0, 0}, {3, 2, 0}, {100, 6, 8}, {7, 6, 1}, {8, 6, 2}};
  for (const Case& c : cases) {
    SetUp();
    harness_plant16(P1_PROCESS + 0x40, c.change_after == 0 ? 0 : 0x109);
    harness_plant32(AUX_REG_58, P1_PROCESS);
    harness_plant32(AUX_REG_5C, 0x00120000u);
    on_sleep = [&c](int n) {
      if (n == c.change_after) mem_write16(P1_PROCESS + 0x40, 0);
    };
    ASSERT_TRUE(run_from(AFTERIMAGE_PROCESS, PROJ, CHAIN, PROCESS_EXIT));
    EXPECT_EQ(count_calls(OBJECT_CHAIN_ALIGN_TO), c.aligns);
    EXPECT_EQ(count_calls(OBJECT_CHAIN_MOVE), c.moves);
    // Two ticks between the alignments, three between the moves.
    std::vector<uint32_t> waits(static_cast<size_t>(std::min(c.change_after, 6)), 2u);
    waits.insert(waits.end(), static_cast<size_t>(c.moves), 3u);
    EXPECT_EQ(sleep_waits, waits);
    // The copy drops 200 pixels and comes back, in turn.
    int n = 0;
    for (const Call& call : calls) {
      if (call.address != OBJECT_CHAIN_MOVE) continue;
      EXPECT_EQ(call.regs[EAX] & 0xFFFFu, 0u);
      EXPECT_EQ(call.regs[EBX] & 0xFFFFu, n++ % 2 == 0 ? 200u : 0xFF38u);
    }
    EXPECT_EQ(count_calls(ANIMATED_CHAIN_DELETE), 1);
  }
}

TEST_F(EngineMovesTest, SlidingStrike) {
  // Kind 8 is never tested and the move ends as a miss after 20 ticks.
  harness_plant32(P2_OBJECT + 0x48, 8);
  harness_plant16(P1_OBJECT + 0x1C, 0xE005u);  // bits 15 and 14 and the low byte stay
  hit = [](uint32_t) { return true; };
  harness_plant32(SCRIPT_REG, 0x00615550u);
  harness_plant32(AUX_REG_58, 0x00120000u);
  harness_plant16(P1_OBJECT + 0x34, 1);  // player 1's tag
  harness_plant32(0x00524CDCu, 0);
  uint16_t sliding_action = 0;
  on_sleep = [&sliding_action](int n) {
    if (n == 1) sliding_action = mem_read16(P1_PROCESS + 0x40);
  };
  ASSERT_TRUE(run_from(MOVE_SLIDING_STRIKE, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(sliding_action, 0x116u);
  // The slide of 8 + 20 ticks, stopped, the miss, then script 67's first image.
  const std::vector<uint32_t> slide_start = {FIGHTER_STOP_AND_FACE, SET_WALK_VELOCITY_TOWARD, SCRIPT_SET_DELAY,
                                             SOUND_EFFECT};
  std::vector<uint32_t> want = slide_start;
  for (int i = 0; i < 28; ++i) want.insert(want.end(), {PROCESS_SLEEP, SCRIPT_TICK});
  want.insert(want.end(), {OBJECT_STOP, PROCESS_SLEEP, SCRIPT_STEP, PROCESS_SLEEP});
  EXPECT_EQ(trace(), want);
  std::vector<uint32_t> waits(28, 1u);
  waits.insert(waits.end(), {22u, 3u});
  EXPECT_EQ(sleep_waits, waits);
  EXPECT_EQ(tick_scripts, std::vector<uint32_t>(28, script_address(0, 67)));
  EXPECT_EQ(step_scripts, std::vector<uint32_t>{script_address(0, 67)});
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(ticks, 28);
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0xD005u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x60Au);
  // The slide: toward the opponent at 6.4 px/tick, 4 ticks an image, sound 47;
  // at the end player 1's stamp of the pair 00524CDCh.
  EXPECT_EQ(calls_with(SET_WALK_VELOCITY_TOWARD, EAX, 0x66666u), 1);
  EXPECT_EQ(calls_with(SCRIPT_SET_DELAY, EAX, 4), 1);
  EXPECT_EQ(calls_with(SOUND_EFFECT, EAX, 47), 1);
  EXPECT_EQ(sleep_waits.back(), 3u);
  EXPECT_EQ(sleep_waits.at(sleep_waits.size() - 2), 22u);
  EXPECT_EQ(mem_read32(0x00524CDCu), 1000u);

  // A hit halves the speed, a negative one as SAR does.
  for (const auto& [speed, halved] : {std::pair{0xFFFFFFFBu, 0xFFFFFFFDu}, std::pair{0x00066666u, 0x00033333u}}) {
    SetUp();
    hit = [](uint32_t) { return true; };
    harness_plant32(P1_OBJECT + 8, speed);
    harness_plant32(SCRIPT_TABLES + 67 * 4, 0x0072FFFCu);  // script 67 ends just below a 64K boundary
    ASSERT_TRUE(run_from(MOVE_SLIDING_STRIKE, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
    EXPECT_EQ(attacks, std::vector<uint32_t>{0x18u});
    EXPECT_EQ(stop_speeds, std::vector<uint32_t>{halved});
    EXPECT_EQ(count_calls(WAIT_WHILE_AIRBORNE), 1);
    // Script 67 one dword on, 3 ticks, stopped until it lands, then its first image.
    want = slide_start;
    for (int i = 0; i < 9; ++i) want.insert(want.end(), {PROCESS_SLEEP, SCRIPT_TICK});
    want.insert(want.end(), {KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, SCRIPT_STEP, PROCESS_SLEEP, OBJECT_STOP,
                             WAIT_WHILE_AIRBORNE, SCRIPT_STEP, PROCESS_SLEEP});
    EXPECT_EQ(trace(), want);
    waits.assign(9, 1u);
    waits.insert(waits.end(), {3u, 3u});
    EXPECT_EQ(sleep_waits, waits);
    EXPECT_EQ(step_scripts, (std::vector<uint32_t>{0x00730000u, 0x0072FFFCu}));
  }

  // A hit with the hit dword 00524B6Ch set ends as a miss at once.
  SetUp();
  hit = [](uint32_t) { return true; };
  hit_flag = 1;
  harness_plant16(P1_OBJECT + 0x1C, 0x2000u);
  ASSERT_TRUE(run_from(MOVE_SLIDING_STRIKE, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(attacks, std::vector<uint32_t>{0x18u});
  EXPECT_EQ(ticks, 9);
  want = slide_start;
  for (int i = 0; i < 9; ++i) want.insert(want.end(), {PROCESS_SLEEP, SCRIPT_TICK});
  want.insert(want.end(), {KIND_ATTACK_DESCRIPTOR, ATTACK_CHECK_HIT, OBJECT_STOP, PROCESS_SLEEP, SCRIPT_STEP,
                           PROCESS_SLEEP});
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(mem_read16(P1_OBJECT + 0x1C), 0x1000u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x60Au);
  EXPECT_EQ(count_calls(WAIT_WHILE_AIRBORNE), 0);

  // No hit: the attack is tested on each of the 20 ticks, then the miss.
  SetUp();
  hit = [](uint32_t) { return false; };
  ASSERT_TRUE(run_from(MOVE_SLIDING_STRIKE, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
  EXPECT_EQ(attacks, std::vector<uint32_t>(20, 0x18u));
  EXPECT_EQ(ticks, 28);
  EXPECT_EQ(count_calls(WAIT_WHILE_AIRBORNE), 0);
}

// ---- Finishing moves ----------------------------------------------------------------------

constexpr uint32_t FINISHING_FADE_PROCESS = 0x0041B38Du;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;
constexpr uint32_t FINISHING_FADE_FLAG = 0x00544484u;

// The fade starts one 3002h process with script_reg = 800h (the caller's
// script_reg kept), fades every palette but the listed ones, waits 10 ticks
// and ends the other 3002h processes before its own exit.
TEST_F(EngineMovesTest, FinishingFadeProcess) {
  harness_plant32(SCRIPT_REG, 0x00512345u);
  uint32_t script_at_create = 0;
  stub(PROCESS_CREATE, [&script_at_create] {
    script_at_create = mem_read32(SCRIPT_REG);
    g_cpu.regs[EAX] = NEW_RECORD;
  });
  stub(FADE_PALETTES_512364);
  stub(KILL_PROCESSES_BY_ID);
  use_process(PROJ, P1_OBJECT);
  harness_plant8(FINISHING_FADE_FLAG + 1, 0x5A);  // the game mode byte after it
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(run(FINISHING_FADE_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(mem_read8(FINISHING_FADE_FLAG), 1u);
  EXPECT_EQ(mem_read8(FINISHING_FADE_FLAG + 1), 0x5Au);
  EXPECT_EQ(script_at_create, 0x800u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00512345u);
  std::vector<uint32_t> order;
  for (const Call& c : calls) order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{PROCESS_CREATE, FADE_PALETTES_512364, PROCESS_SLEEP, KILL_PROCESSES_BY_ID}));
  EXPECT_EQ(calls[0].regs[EDX], 0x004275F2u);
  EXPECT_EQ(calls[0].regs[EBX], 0x3002u);
  EXPECT_EQ(calls[1].regs[EAX], 0x0050F214u);
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>{10u});
  EXPECT_EQ(calls[3].regs[EAX], 0x3002u);
}

constexpr uint32_t FINISHING_MOVE_SELECT = 0x0041C75Cu;
constexpr uint32_t WALK_TO_OPPONENT_85 = 0x00415259u;
constexpr uint32_t KIND8_FINISHING_ROUTINE = 0x004116CBu;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT10_WITH_SOUND = 0x0040A287u;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t PLAIN_ENDING_FLAG = 0x00544482u;
constexpr uint32_t FIRST_REQUEST_COUNT = 0x00544478u;
constexpr uint32_t KIND_MOVE = 0x00390E00u;  // what the stubbed kind table answers; in no unit

// Kinds 7 and 8 leave at once; otherwise the plain-ending byte wins over
// bit 4, bit 4 takes the table, and a 0 count is set to 5 on the way to it.
TEST_F(EngineMovesTest, FinishingMoveSelect) {
  struct Case { uint32_t kind; uint8_t plain; bool bit4; uint8_t count; uint32_t end; uint8_t count_after; };
  const Case cases[] = {
      {7, 0, true, 0, WALK_TO_OPPONENT_85, 0},
      {8, 0, true, 0, KIND8_FINISHING_ROUTINE, 0},
      {2, 1, true, 0, FIGHTER_IDLE, 0},
      {2, 1, false, 0, FIGHTER_IDLE, 0},
      {2, 0, true, 0, KIND_MOVE, 0},
      {2, 0, false, 0, KIND_MOVE, 5},
      {2, 0, false, 3, FIGHTER_IDLE, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " plain " << int(c.plain) << " bit4 " << c.bit4
                                    << " count " << int(c.count));
    SetUp();
    uint32_t walk_distance = 0;
    stub(OBJECT_KIND_IS, [] { cf(mem_read32(g_cpu.regs[EDI] + 0x48) == g_cpu.regs[EAX]); });
    stub(KIND_TABLE_DWORD, [] { g_cpu.regs[EAX] = KIND_MOVE; });
    ebp_stub(WALK_TO_OPPONENT_DISTANCE, [&walk_distance] { walk_distance = mem_read32(AUX_REG_5C); });
    ebp_stub(FIGHTER_PLAY_SCRIPT10_WITH_SOUND);
    stub(OBJECT_CHAIN_TO_GROUND);
    harness_plant32(P1_OBJECT + 0x48, c.kind);
    harness_plant8(PLAIN_ENDING_FLAG, c.plain);
    harness_plant32(SETTINGS_FLAGS, c.bit4 ? 0xFFFFFFFFu : 0xFFFFFFEFu);
    harness_plant8(FIRST_REQUEST_COUNT, c.count);
    harness_plant8(FIRST_REQUEST_COUNT + 1, 0x5A);  // the neighbour bytes
    harness_plant8(PLAIN_ENDING_FLAG + 1, 0x5A);
    ASSERT_TRUE(run_from(FINISHING_MOVE_SELECT, P1_PROCESS, P1_OBJECT, c.end));
    EXPECT_EQ(mem_read8(FIRST_REQUEST_COUNT + 1), 0x5Au);
    EXPECT_EQ(mem_read8(FIRST_REQUEST_COUNT), c.count_after);
    EXPECT_EQ(count_calls(KIND_TABLE_DWORD), c.end == KIND_MOVE ? 1 : 0);
    if (c.end == KIND_MOVE) {
      EXPECT_EQ(last_call(KIND_TABLE_DWORD)->regs[EAX], 0x0050F364u);
    }
    if (c.end == FIGHTER_IDLE) {
      std::vector<uint32_t> order;
      for (const Call& call : calls)
        if (call.address != OBJECT_KIND_IS) order.push_back(call.address);
      EXPECT_EQ(order, (std::vector<uint32_t>{OBJECT_STOP, OBJECT_CHAIN_TO_GROUND, WALK_TO_OPPONENT_DISTANCE,
                                              FIGHTER_PLAY_SCRIPT10_WITH_SOUND}));
      EXPECT_EQ(walk_distance, 0x39u);
    }
    if (c.count_after == 5) {
      // The count now set, the next finish is the plain one.
      calls.clear();
      ASSERT_TRUE(run_from(FINISHING_MOVE_SELECT, P1_PROCESS, P1_OBJECT, FIGHTER_IDLE));
      EXPECT_EQ(count_calls(KIND_TABLE_DWORD), 0);
    }
  }
}

constexpr uint32_t FINISHING_MOVE_EFFECT_WALK_IN = 0x0041C7E4u;
constexpr uint32_t FINISHING_MOVE_EFFECT = 0x0041C7FDu;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT7 = 0x0040A221u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT_ACTION0 = 0x0040B2B1u;
constexpr uint32_t FIGHTER_PREPARE_AND_PLAY = 0x0040B971u;
constexpr uint32_t FIGHTER_DISPATCH_BY_KIND = 0x0040F970u;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t FINISHING_STATE = 0x0054447Fu;

// One attack after the fade: a hit starts the 2003h process aimed at the
// opponent and sleeps 30, a miss sleeps 6; an empty pool leaves low memory
// alone; each way ends in the kind's dispatch with the end sound given.
TEST_F(EngineMovesTest, FinishingMoveEffect) {
  struct Case { bool walk_in; bool hit; bool empty; uint32_t sleep; };
  const Case cases[] = {{false, true, false, 30}, {false, false, false, 6}, {true, true, true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "walk-in " << c.walk_in << " hit " << c.hit << " empty " << c.empty);
    SetUp();
    pool_empty = c.empty;
    uint32_t walk_distance = 0, prelude_eax = 0, waited_for = 0;
    uint32_t play_regs[3] = {};
    ebp_stub(WALK_TO_OPPONENT_DISTANCE, [&walk_distance] { walk_distance = mem_read32(AUX_REG_5C); });
    ebp_stub(FINISHING_MOVE_PRELUDE, [&prelude_eax] { prelude_eax = g_cpu.regs[EAX]; });
    ebp_stub(FIGHTER_PLAY_SCRIPT7);
    ebp_stub(WAIT_WHILE_PROCESS_EXISTS, [&waited_for] { waited_for = mem_read32(AUX_REG_58); });
    ebp_stub(FIGHTER_PREPARE_AND_PLAY, [&c, &play_regs] {
      play_regs[0] = mem_read32(SCRIPT_REG);
      play_regs[1] = mem_read32(AUX_REG_58);
      play_regs[2] = mem_read32(AUX_REG_5C);
      cf(c.hit);
    });
    ebp_stub(FIGHTER_PLAY_SCRIPT_ACTION0);
    harness_plant32(NEW_RECORD + 0x24, 0xCCCCCCCCu);
    harness_plant32(NEW_RECORD + 0x10, 0xCCCCCCCCu);
    std::vector<uint8_t> low(0x400);
    for (uint32_t i = 0; i < 0x400; ++i) low[i] = static_cast<uint8_t>(i * 5 + 1);
    harness_plant_bytes(0, low);
    harness_plant8(FINISHING_STATE + 1, 0x5A);  // the byte after the finishing state
    ASSERT_TRUE(run_from(c.walk_in ? FINISHING_MOVE_EFFECT_WALK_IN : FINISHING_MOVE_EFFECT, P1_PROCESS, P1_OBJECT,
                         FIGHTER_DISPATCH_BY_KIND));
    EXPECT_EQ(mem_read8(FINISHING_STATE + 1), 0x5Au);
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    EXPECT_EQ(count_calls(WALK_TO_OPPONENT_DISTANCE), c.walk_in ? 1 : 0);
    if (c.walk_in) {
      EXPECT_EQ(walk_distance, 0x33u);
    }
    EXPECT_EQ(prelude_eax, 1u);
    EXPECT_EQ(waited_for, 0x3002u);
    std::vector<uint32_t> order;
    for (const Call& k : calls)
      if (k.address == FINISHING_MOVE_PRELUDE || k.address == FIGHTER_PLAY_SCRIPT7 ||
          k.address == WAIT_WHILE_PROCESS_EXISTS || k.address == SOUND_EFFECT_PLAYER ||
          k.address == FIGHTER_PREPARE_AND_PLAY)
        order.push_back(k.address);
    EXPECT_EQ(order, (std::vector<uint32_t>{FINISHING_MOVE_PRELUDE, FIGHTER_PLAY_SCRIPT7, WAIT_WHILE_PROCESS_EXISTS,
                                            SOUND_EFFECT_PLAYER, FIGHTER_PREPARE_AND_PLAY}));
    EXPECT_EQ(calls_with(SOUND_EFFECT_PLAYER, EAX, 9), 1);
    const Call* play = last_call(FIGHTER_PREPARE_AND_PLAY);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->regs[EAX], 3u);
    EXPECT_EQ(play->regs[EBX], 0x107u);
    EXPECT_EQ(play_regs[0], 0x0Au);
    EXPECT_EQ(play_regs[1], 1u);
    EXPECT_EQ(play_regs[2], 0x15u);
    EXPECT_EQ(sleep_waits, std::vector<uint32_t>{c.sleep});
    EXPECT_EQ(count_calls(PROCESS_CREATE), c.hit ? 1 : 0);
    if (c.hit && !c.empty) {
      EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], 0x0040F08Eu);
      EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX], 0x2003u);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x24), 2u);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x10), P2_OBJECT);
    }
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), low.size()), 0);
    EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT_ACTION0)->regs[EAX], 4u);
    EXPECT_EQ(mem_read8(FINISHING_STATE), 2u);
  }
}

constexpr uint32_t SCRIPTED_VICTIM_TREMBLE = 0x0041CA15u;
constexpr uint32_t SCRIPTED_VICTIM_FINISH = 0x0041CA73u;
constexpr uint32_t UNIT21_FINAL_SHAKES = 0x0041CAD9u;
constexpr uint32_t KIND_PALETTE_511558 = 0x0041E3C4u;

// The victim's tremble: set up once, then the kind palette and the plain one
// in turn, 3 ticks each, for as long as it runs.
TEST_F(EngineMovesTest, ScriptedVictimTrembleAlternatesPalettes) {
  stub(KIND_PALETTE_511558);
  uint32_t stepped = 0;
  stub(SCRIPT_STEP, [&stepped] { stepped = mem_read32(SCRIPT_REG); });
  on_sleep = [](int n) {
    if (n == 6) mem_write32(g_cpu.regs[ESP], FIGHTER_HALT);
  };
  ASSERT_TRUE(run_from(SCRIPTED_VICTIM_TREMBLE, P2_PROCESS, P2_OBJECT, FIGHTER_HALT));
  EXPECT_EQ(last_call(SOUND_REQUEST_CL)->regs[ECX], 0x54u);
  EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0x200u);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EAX] & 0xFFFFu, 0xFFDAu);
  EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EBX] & 0xFFFFu, 0u);
  // Before the loop the victim faces its opponent, shows the first image of
  // script 4Dh, is turned about and moved.
  EXPECT_EQ(stepped, script_address(0, 0x4D));
  std::vector<uint32_t> setup, loop;
  bool moved = false;
  for (const Call& c : calls) {
    if (!moved) setup.push_back(c.address);
    if (c.address == OBJECT_CHAIN_MOVE) moved = true;
    else if (moved) loop.push_back(c.address);
  }
  EXPECT_EQ(setup, (std::vector<uint32_t>{SOUND_REQUEST_CL, OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_STEP,
                                          OBJECT_CHAIN_FLIP, OBJECT_CHAIN_MOVE}));
  std::vector<uint32_t> want;
  for (int i = 0; i < 3; ++i)
    for (uint32_t a : {KIND_PALETTE_511558, PROCESS_SLEEP, RESTORE_KIND_PALETTE, PROCESS_SLEEP}) want.push_back(a);
  EXPECT_EQ(loop, want);
  EXPECT_EQ(sleep_waits, std::vector<uint32_t>(6, 3u));
}

// The victim's finish: script 4Fh six dwords on, a 2003h process aimed at
// the process [ESI+30h] with +10h = the victim's object, sound 9, the kind's
// voice, and the return into unit 21. An empty pool skips the record.
TEST_F(EngineMovesTest, ScriptedVictimFinishGoesOnInUnit21) {
  for (bool empty : {false, true}) {
    SetUp();
    pool_empty = empty;
    uint32_t stepped = 0;
    stub(SCRIPT_STEP, [&stepped] { stepped = mem_read32(SCRIPT_REG); });
    harness_plant32(NEW_RECORD + 0x24, 0xCCCCCCCCu);
    harness_plant32(SCRIPT_TABLES + 0x4F * 4, 0x0072FFF0u);  // script 4Fh across a 64K boundary
    std::vector<uint8_t> low(0x400);
    for (uint32_t i = 0; i < 0x400; ++i) low[i] = static_cast<uint8_t>(i * 3 + 2);
    harness_plant_bytes(0, low);
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run_from(SCRIPTED_VICTIM_FINISH, P2_PROCESS, P2_OBJECT, UNIT21_FINAL_SHAKES)) << empty;
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(last_call(SOUND_REQUEST_CL)->regs[ECX], 0x5Cu);
    EXPECT_EQ(stepped, 0x00730008u);
    EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EAX] & 0xFFFFu, 0xFFDAu);
    EXPECT_EQ(last_call(OBJECT_CHAIN_MOVE)->regs[EBX] & 0xFFFFu, 0u);  // no vertical move
    EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EDX], 0x0040EEE0u);
    EXPECT_EQ(last_call(PROCESS_CREATE)->regs[EBX], 0x2003u);
    if (!empty) {
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x24), 1u);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x10), P2_OBJECT);
    }
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), low.size()), 0);
    EXPECT_EQ(last_call(SOUND_EFFECT)->regs[EAX], 9u);
    EXPECT_EQ(last_call(KIND_JUMP_50EEC0)->regs[EAX], 0x005E2F30u);
    // The victim faces its opponent before its image and move.
    std::vector<uint32_t> order;
    for (const Call& c : calls) order.push_back(c.address);
    EXPECT_EQ(order, (std::vector<uint32_t>{SOUND_REQUEST_CL, OBJECT_CHAIN_FACE_OPPONENT, SCRIPT_STEP,
                                            OBJECT_CHAIN_MOVE, PROCESS_CREATE, SOUND_EFFECT, KIND_JUMP_50EEC0}));
  }
}

}  // namespace
}  // namespace fighter
