// Finishing moves: the prelude, the projectile, capture and summon finishes
// of unit 19 with their processes and victim routines, and the summon's
// effect process, the recoloured reaction and the scripted finish of unit
// 20, over the fighter fixture with every routine of another unit stubbed
// (the routines of unit 21, walk_to_opponent_distance among them, too).
#include "tests/translated/fighter_fixture.h"

#include <cstring>
#include <vector>

namespace fighter {
namespace {

// Unit 19.
constexpr uint32_t FINISHING_MOVE_PROJECTILE = 0x0041A769u;
constexpr uint32_t PROJECTILE_PROCESS = 0x0041A802u;
constexpr uint32_t CAPTURE_WALK_IN = 0x0041ACEAu;
constexpr uint32_t FINISHING_MOVE_CAPTURE = 0x0041AD03u;
constexpr uint32_t CAPTURE_VICTIM_REACTION = 0x0041AFA8u;
constexpr uint32_t CAPTURE_VICTIM_FINISH = 0x0041B011u;
constexpr uint32_t SUMMON_WALK_IN = 0x0041B212u;
constexpr uint32_t FINISHING_MOVE_SUMMON = 0x0041B22Bu;
constexpr uint32_t FINISHING_MOVE_PRELUDE = 0x0041B336u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t SLEEP_FOREVER_RESUME = 0x0041A12Bu;  // its sleep's return
// Unit 20.
constexpr uint32_t PRELUDE_RETURN = 0x0041B387u;
constexpr uint32_t FINISHING_FADE_PROCESS = 0x0041B38Du;
constexpr uint32_t SUMMON_EFFECT_PROCESS = 0x0041B3DCu;
constexpr uint32_t RECOLOURED_VICTIM_REACTION = 0x0041B477u;
constexpr uint32_t RECOLOURED_VICTIM_REACTION_B1 = 0x0041B483u;
constexpr uint32_t SCRIPTED_WALK_IN = 0x0041C8C8u;
constexpr uint32_t FINISHING_MOVE_SCRIPTED = 0x0041C8E1u;
constexpr uint32_t SCRIPTED_VICTIM_TREMBLE = 0x0041CA15u;
constexpr uint32_t SCRIPTED_VICTIM_FINISH = 0x0041CA73u;
// Other units.
constexpr uint32_t SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u;
constexpr uint32_t SHAKE_PROCESS_F08E = 0x0040F08Eu;
constexpr uint32_t FIGHTER_DISPATCH_BY_KIND = 0x0040F970u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t DISPLAY_LIST_REMOVE_B = 0x00411372u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t KIND_JUMP_50EE80 = 0x0041875Cu;
constexpr uint32_t KIND_JUMP_50EE9C = 0x00418784u;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t PROCESS_2005_BLANK_RESTART = 0x0041922Au;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t SECOND_OBJECT_ALIGN_TO = 0x00419BBBu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;
constexpr uint32_t VOICE_ALTERNATE_116_73 = 0x0041D448u;
constexpr uint32_t WALK_TO_OPPONENT_DISTANCE = 0x0041D051u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t PALETTE_FREE_BY_ADDRESS = 0x0041D959u;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t FIGHTER_ACTION_0503 = 0x0041DD0Eu;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;

// Guest variables and game data.
constexpr uint32_t DESCRIPTOR_POINTER = 0x00524B60u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t LEAP_SCREEN_WORD = 0x00524CACu;
constexpr uint32_t SINGLE_PLAYER_INDEX = 0x00524CC8u;
constexpr uint32_t FINISHING_STATE = 0x0054447Fu;
constexpr uint32_t PROJECTILE_DESC = 0x0050F294u, CAPTURE_OBJECT_DESC = 0x0050F2A4u;
constexpr uint32_t KIND_CAPTURE_PALETTES = 0x0050F1CCu, KIND_CAPTURE_IMAGES = 0x005172C8u;
constexpr uint32_t CAPTURE_CHAIN_LIST = 0x005173C4u, CAPTURE_CHAIN_SCRIPT = 0x0051738Cu;
constexpr uint32_t SCRIPTED_FINISH_SCRIPT = 0x0051960Au;

// Fixture records.
constexpr uint32_t EFFECT = 0x00605000u;      // a process started by a finish
constexpr uint32_t NEW_RECORD = 0x00604000u;  // what process_create hands out
constexpr uint32_t MADE = 0x00606200u;        // what object_alloc hands out
constexpr uint32_t CHAIN = 0x00606000u, CHAIN2 = 0x00606100u;  // what object_chain_create builds
constexpr uint32_t HEADER = 0x00608000u;
constexpr uint32_t PROCESS_2005 = 0x00607000u, OBJECT_2005 = 0x00607100u;
constexpr uint32_t LOW_END = 0x400u;

class FinishingMovesTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    uint32_t* r = g_cpu.regs;
    waits.clear();
    runs.clear();
    steps.clear();
    created.clear();
    chain_lists.clear();
    shakes.clear();
    waited_for.clear();
    walk_distance = 0;
    on_sleep = {};
    pool_empty = false;
    next_byte = 0;
    harness_plant16(EFFECT + 4, 0x201Au);
    harness_plant32(EFFECT + 0x2C, P2_OBJECT);
    harness_plant32(EFFECT + 0x30, P2_PROCESS);
    harness_plant32(P1_OBJECT + 0x30, P1_PROCESS);  // a fighter chain's main process
    harness_plant32(CHAIN + 4, CHAIN2);
    harness_plant32(FLOOR_LINE, 160);
    for (uint32_t desc : {PROJECTILE_DESC, CAPTURE_OBJECT_DESC}) {
      harness_plant32(desc, HEADER);
      harness_plant16(desc + 0x0A, 37);  // x
      harness_plant16(desc + 0x0C, 90);  // y
    }
    harness_plant16(CAPTURE_OBJECT_DESC + 0x0E, 5);  // the priority, replaced by the capture
    stub(PROCESS_SLEEP, [this, r] {
      ++sleeps;
      waits.push_back(r[EAX]);
      if (on_sleep) on_sleep(sleeps);
    });
    stub(PROCESS_CREATE, [this, r] {
      created.push_back({r[EDX], r[EBX], mem_read32(AUX_REG_5C)});
      r[EAX] = pool_empty ? 0 : NEW_RECORD;
    });
    stub(SINGLE_PLAYER_NEXT_BYTE, [this, r] { r[EAX] = next_byte; });
    stub(OBJECT_ALLOC, [r] {
      r[EAX] = MADE;
      set_eflags(materialize_eflags() & ~ZF);
    });
    stub(IMAGE_ANCHOR_OFFSET, [] {
      mem_write32(ENGINE_TEMP_4C, 0);
      mem_write32(ENGINE_TEMP_50, 0);
    });
    stub(OBJECT_CHAIN_CREATE, [this, r] {
      chain_lists.push_back(mem_read32(ENGINE_TEMP_48));
      r[EDI] = CHAIN;
    });
    stub(START_SHAKE_PROCESS, [this] {  // it leaves the amplitude in aux_reg_5c
      shakes.push_back(mem_read32(AUX_REG_5C));
      mem_write32(AUX_REG_5C, mem_read32(AUX_REG_5C) >> 16);
    });
    stub(PALETTE_ACQUIRE, [r] {
      r[EAX] = 7;
      set_eflags(materialize_eflags() & ~ZF);
    });
    // Script positions move on as the real routines would.
    stub(SCRIPT_STEP, [this, r] {
      steps.push_back({r[EDI], mem_read32(SCRIPT_REG)});
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    });
    ebp_stub(SCRIPT_RUN, [this, r] {
      runs.push_back({r[EDI], mem_read32(SCRIPT_REG), r[EAX]});
      if (r[EDI] == CHAIN) mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x100);
    });
    for (uint32_t a : {SOUND_STOP_ALL, SOUND_REQUEST_CL, SOUND_REQUEST_CL_MODE1, SOUND_EFFECT_PLAYER,
                       SOUND_RANDOM_2_FROM_20, PALETTE_FREE_BY_ADDRESS, DISPLAY_INSERT_B, OBJECT_SET_IMAGE,
                       OBJECT_RELEASE_PALETTE, DISPLAY_LIST_REMOVE_B, DISPLAY_LIST_INSERT_B, OBJECT_SET_BLANK_SCRIPT,
                       RESTART_OPPONENT_PROCESS, ANIMATED_CHAIN_DELETE, FIGHTER_DRAW_IN_FRONT, SECOND_OBJECT_ALIGN_TO,
                       OBJECT_STOP, KIND_JUMP_50EE9C, KIND_JUMP_50EE80, OBJECT_CHAIN_FACE_OPPONENT,
                       PROCESS_2005_BLANK_RESTART, FIGHTER_ACTION_0503, OBJECT_CHAIN_SET_PALETTE,
                       VOICE_ALTERNATE_116_73})
      stub(a);
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [r] { r[EAX] = PROCESS_2005; });
    ebp_stub(WALK_TO_OPPONENT_DISTANCE, [this] { walk_distance = mem_read32(AUX_REG_5C); });
    ebp_stub(WAIT_WHILE_PROCESS_EXISTS, [this] { waited_for.push_back(mem_read32(AUX_REG_58)); });
    // The endless sleep ends the run.
    halt_at(PROCESS_SLEEP, SLEEP_FOREVER_RESUME);
  }

  static void start(uint32_t process, uint32_t object) { use_process(process, object); }

  std::vector<uint32_t> addresses(const std::vector<uint32_t>& of) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      for (uint32_t a : of)
        if (c.address == a) out.push_back(a);
    return out;
  }
  std::vector<uint32_t> reg_of(uint32_t address, GuestReg reg, uint32_t mask = 0xFFFFFFFFu) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c.regs[reg] & mask);
    return out;
  }

  // Guest 0-3FFh filled with a pattern no store of the moves makes.
  static std::vector<uint8_t> plant_low(uint8_t seed) {
    std::vector<uint8_t> low(LOW_END);
    for (uint32_t i = 0; i < LOW_END; ++i) low[i] = static_cast<uint8_t>(i * 7 + seed);
    harness_plant_bytes(0, low);
    return low;
  }

  struct Created { uint32_t start, id, aux_5c; };
  struct Step { uint32_t object, script; };
  struct Run { uint32_t object, script, ticks; };
  std::vector<Created> created;
  std::vector<Step> steps;
  std::vector<Run> runs;
  std::vector<uint32_t> waits, chain_lists, shakes, waited_for;
  uint32_t walk_distance = 0;
  bool pool_empty = false;
  uint32_t next_byte = 0;
};

// ---- The prelude ----------------------------------------------------------------------

// EAX = 0 only stops and faces; with EAX = 1 the game is silenced, and
// unless the next ladder byte is 6 the fighter waits while the opponent's
// flag 20h is set and starts the fade, whose creation returns to unit 20's
// EBP return.
TEST_F(FinishingMovesTest, Prelude) {
  struct Case { uint32_t eax; uint32_t next; int flag_ticks; bool full; };
  const Case cases[] = {{0, 0, 2, false}, {1, 6, 2, true}, {1, 0, 3, true}, {1, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "EAX " << c.eax << " next " << c.next << " ticks " << c.flag_ticks);
    SetUp();
    next_byte = c.next;
    harness_plant16(P2_PROCESS + 0x54, c.flag_ticks ? 0xFFFFu : 0xFFDFu);
    on_sleep = [&c](int n) {
      if (n == c.flag_ticks) mem_write16(P2_PROCESS + 0x54, 0xFFDFu);
    };
    start(P1_PROCESS, P1_OBJECT);
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    g_cpu.regs[EAX] = c.eax;
    const uint32_t esp = g_cpu.regs[ESP];
    harness_plant8(FINISHING_STATE + 1, 0x5A);  // the byte after it
    ASSERT_TRUE(run(FINISHING_MOVE_PRELUDE));
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(mem_read8(FINISHING_STATE), 1u);
    EXPECT_EQ(mem_read8(FINISHING_STATE + 1), 0x5Au);
    EXPECT_EQ(count_calls(FIGHTER_STOP_AND_FACE), 1);
    EXPECT_EQ(count_calls(SOUND_STOP_ALL), c.full ? 1 : 0);
    EXPECT_EQ(reg_of(SOUND_REQUEST_CL, ECX, 0xFF), c.full ? std::vector<uint32_t>{0xEEu} : std::vector<uint32_t>{});
    const bool fades = c.full && c.next != 6;
    EXPECT_EQ(waits, std::vector<uint32_t>(fades ? c.flag_ticks : 0, 1u));
    ASSERT_EQ(created.size(), fades ? 1u : 0u);
    if (fades) {
      EXPECT_EQ(created[0].start, FINISHING_FADE_PROCESS);
      EXPECT_EQ(created[0].id, 0x3002u);
      EXPECT_EQ(last_call(PROCESS_CREATE)->return_eip, PRELUDE_RETURN);
    }
  }
}

// ---- The projectile finish -------------------------------------------------------------

// The move: the prelude, the wait for the fade, script 66, a 201Ah process
// that knows the fighter's process, two sounds, 96 ticks and the end sound,
// then the kind's behaviour. An empty pool leaves low memory alone.
TEST_F(FinishingMovesTest, ProjectileMove) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    SetUp();
    pool_empty = empty;
    const std::vector<uint8_t> low = plant_low(3);
    start(P1_PROCESS, P1_OBJECT);
    ASSERT_TRUE(run(FINISHING_MOVE_PROJECTILE, FIGHTER_DISPATCH_BY_KIND));
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].id, 0x3002u);
    EXPECT_EQ(created[1].start, PROJECTILE_PROCESS);
    EXPECT_EQ(created[1].id, 0x201Au);
    EXPECT_EQ(created[1].aux_5c, P1_PROCESS);
    if (!empty) {
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), P2_OBJECT);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), P2_PROCESS);
    }
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), LOW_END), 0);
    EXPECT_EQ(waited_for, std::vector<uint32_t>{0x3002u});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].script, script_address(0, 66));
    EXPECT_EQ(runs[0].ticks, 4u);
    EXPECT_EQ(reg_of(SOUND_REQUEST_CL_MODE1, ECX, 0xFF), std::vector<uint32_t>{0xD3u});
    EXPECT_EQ(reg_of(SOUND_REQUEST_CL, ECX, 0xFF), (std::vector<uint32_t>{0xEEu, 0x71u, 0xEFu}));
    EXPECT_EQ(waits, std::vector<uint32_t>{96u});
    EXPECT_EQ(mem_read8(FINISHING_STATE), 2u);
  }
}

// The projectile: 20 rising and 8 falling ticks under 3200h, its x speed
// changed by -6400h a tick (mirrored when the fighter is not left of the
// opponent, level included), then speeds that reach the opponent's x and
// floor_line - 6 in 16 ticks; the burst replaces it and restarts the
// opponent. From the ninth rung on two palettes are freed first.
TEST_F(FinishingMovesTest, ProjectileProcess) {
  struct Case { bool left; int32_t opponent_x; uint32_t rung; bool frees; int16_t x = 37; int16_t y = 90; };
  const Case cases[] = {{true, 200, 9, true}, {false, 10, 0xFFFFFFFFu, false}, {false, 37, 8, false},
                        {false, 700, 8, false, 300},       // a projectile right of x 255
                        {true, 200, 8, false, 37, -20},   // and one above the top of the screen
                        {true, 200, 8, false, 37, 170}};  // and one below floor_line - 6: it rises
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << " x " << c.opponent_x);
    SetUp();
    left_of_opponent = c.left;
    // The fighter's main process, and the opponent it names, in other 64 KiB
    // blocks than the fighter and the projectile.
    constexpr uint32_t MAIN_PROCESS = 0x00710040u, OPPONENT = 0x00720100u;
    anchors[OPPONENT] = {c.opponent_x, 150};
    harness_plant16(PROJECTILE_DESC + 0x0A, static_cast<uint16_t>(c.x));
    harness_plant16(PROJECTILE_DESC + 0x0C, static_cast<uint16_t>(c.y));
    harness_plant32(MAIN_PROCESS + 0x2C, OPPONENT);
    harness_plant32(P1_OBJECT + 0x30, MAIN_PROCESS);
    harness_plant32(SINGLE_PLAYER_INDEX, c.rung);
    harness_plant32(script_address(6, 67), 0x00618000u);  // one image, then the end
    struct Speeds { uint32_t wait; int32_t x, y; };
    std::vector<Speeds> flight;
    uint32_t link = 0xFFFFFFFFu;  // the projectile's link at the first sleep: a single part
    harness_plant32(MADE + 4, 0x12345678u);
    harness_plant32(ENGINE_TEMP_48, 0x00405060u);  // an image list of another block
    harness_plant32(SCRIPT_TABLES + 4 * 0x400u + 31 * 4, 0x0072FFF0u);  // kind 4's script 31 across a 64K boundary
    on_sleep = [&flight, &link, this](int n) {
      flight.push_back({waits.back(), static_cast<int32_t>(mem_read32(MADE + 8)),
                        static_cast<int32_t>(mem_read32(MADE + 0x0C))});
      if (n == 1) link = mem_read32(MADE + 4);
    };
    start(EFFECT, P1_OBJECT);
    mem_write32(AUX_REG_5C, P1_PROCESS);
    ASSERT_TRUE(run(PROJECTILE_PROCESS, PROCESS_EXIT));
    EXPECT_EQ(g_cpu.regs[ESI], EFFECT);
    EXPECT_EQ(link, 0u);
    EXPECT_EQ(reg_of(PALETTE_FREE_BY_ADDRESS, EAX),
              c.frees ? (std::vector<uint32_t>{0x0050FBC4u, 0x0050FBD4u}) : std::vector<uint32_t>{});
    EXPECT_EQ(mem_read32(DESCRIPTOR_POINTER), PROJECTILE_DESC + 16);
    EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EBX), std::vector<uint32_t>{0x00618000u});
    const Call* side = last_call(OBJECT_LEFT_OF_OPPONENT);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->regs[ESI], P1_PROCESS);
    EXPECT_EQ(side->regs[EDI], P1_OBJECT);
    // The whole flight, sleep by sleep.
    const int32_t x0 = c.left ? 0x4CCCC : -0x4CCCC, ax = c.left ? -0x6400 : 0x6400;
    std::vector<uint32_t> want_waits = {1, 4};
    for (int k = 0; k < 28; ++k) want_waits.push_back(1);
    want_waits.push_back(16);
    ASSERT_EQ(waits, want_waits);
    EXPECT_EQ(flight[1].x, x0);
    for (int k = 0; k < 28; ++k) {
      EXPECT_EQ(flight[2 + k].x, x0 + k * ax) << k;
      EXPECT_EQ(flight[2 + k].y, -0x3E800 + k * 0x3200) << k;
    }
    EXPECT_EQ(flight[29].y, 0x15E00);  // the last falling tick
    EXPECT_EQ(flight[30].x, ((c.opponent_x - c.x) * 65536) / 16);
    EXPECT_EQ(flight[30].y, ((160 - 6 - c.y) * 65536) / 16);
    EXPECT_EQ(flight[30].x * 16 >> 16, c.opponent_x - c.x);
    // The projectile at the fighter, shown in list B.
    EXPECT_EQ(reg_of(DISPLAY_INSERT_B, EDI), std::vector<uint32_t>{MADE});
    // The burst: the image list of kind 4's script 24, aligned to the
    // projectile, priority 51h.
    EXPECT_EQ(chain_lists, std::vector<uint32_t>{script_address(4, 24)});
    EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), (std::vector<uint32_t>{P1_OBJECT, MADE}));
    EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{0x51u});
    EXPECT_EQ(reg_of(DISPLAY_INSERT_CHAIN_B, EDI), std::vector<uint32_t>{CHAIN});
    EXPECT_EQ(mem_read32(MADE + 0x48), 4u);
    EXPECT_EQ(mem_read32(CHAIN + 0x48), 4u);
    const Call* move = last_call(OBJECT_CHAIN_MOVE);
    EXPECT_EQ(move->regs[EAX] & 0xFFFFu, 0xFF9Au);
    EXPECT_EQ(move->regs[EBX] & 0xFFFFu, 0xFF90u);
    EXPECT_EQ(reg_of(DISPLAY_LIST_REMOVE_B, EAX), std::vector<uint32_t>{MADE});
    EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{RECOLOURED_VICTIM_REACTION});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].script, 0x0073000Cu);
    EXPECT_EQ(runs[0].ticks, 5u);
    EXPECT_EQ(runs[1].ticks, 5u);
    EXPECT_EQ(reg_of(ANIMATED_CHAIN_DELETE, EDI), std::vector<uint32_t>{CHAIN});
    std::vector<uint32_t> burst;
    bool homed = false;
    for (const Call& call : calls) {
      if (call.address == PROCESS_SLEEP && call.regs[EAX] == 16) homed = true;
      else if (homed) burst.push_back(call.address);
    }
    EXPECT_EQ(burst, (std::vector<uint32_t>{OBJECT_CHAIN_CREATE, OBJECT_CHAIN_ALIGN_TO, OBJECT_RELEASE_PALETTE,
                                            DISPLAY_LIST_REMOVE_B, OBJECT_CHAIN_MOVE, OBJECT_SET_BLANK_SCRIPT,
                                            OBJECT_CHAIN_SET_PRIORITY, ANIMATED_CHAIN_ADD, DISPLAY_INSERT_CHAIN_B,
                                            RESTART_OPPONENT_PROCESS, SCRIPT_RUN, SCRIPT_RUN, ANIMATED_CHAIN_DELETE}));
  }
}

// ---- The capture finish ----------------------------------------------------------------

constexpr uint32_t CAPTURE_PALETTE = 0x00608100u, CAPTURE_IMAGES = 0x00608200u;
constexpr uint32_t IMAGE0 = 0x00618000u;
constexpr uint32_t OPPONENT_KIND = 3;

class CaptureFinishTest : public FinishingMovesTest {
 protected:
  void SetUp() override {
    FinishingMovesTest::SetUp();
    harness_plant32(P2_OBJECT + 0x48, OPPONENT_KIND);
    harness_plant32(KIND_CAPTURE_PALETTES + 4 * OPPONENT_KIND, CAPTURE_PALETTE);
    harness_plant32(KIND_CAPTURE_IMAGES + 4 * OPPONENT_KIND, CAPTURE_IMAGES);
    for (uint32_t i = 0; i < 6; ++i) harness_plant32(CAPTURE_IMAGES + 4 * i, IMAGE0 + 0x100 * i);
    harness_plant32(MADE + 4, 0x12345678u);
    start(P1_PROCESS, P1_OBJECT);
  }
};

// The walk-in to 40h, the prelude, the victim restarted twice, the chain and
// the recoloured image of the opponent's kind, the 2003h process aimed at
// this one, then C, 32, S, S, C, S, S, S, 48 with every script position
// carried from step to step, and the image joined to the chain's end.
TEST_F(CaptureFinishTest, WalkInAndCapture) {
  uint32_t made_link = 0xFFFFFFFFu;  // the object's link while it is shown alone
  on_sleep = [&made_link, this](int n) {
    if (n == 3) made_link = mem_read32(MADE + 4);
    // A stale link at the wait before the join: the join ends the chain with the object.
    if (n > 3 && waits.back() == 48) mem_write32(MADE + 4, CHAIN + 0x4C);
  };
  harness_plant32(CAPTURE_IMAGES + 28, 0x00ABCDEFu);  // beyond the list's 0
  harness_plant32(CHAIN2 + 8, 0x00019999u);  // the chain's last part moves
  ASSERT_TRUE(run(CAPTURE_WALK_IN));
  EXPECT_EQ(made_link, 0u);
  EXPECT_EQ(reg_of(FIGHTER_DRAW_IN_FRONT, EDI), std::vector<uint32_t>{P1_OBJECT});
  // The chain: priority 51h, animated, in display list B.
  EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{0x51u});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EDI), std::vector<uint32_t>{CHAIN});
  EXPECT_EQ(reg_of(ANIMATED_CHAIN_ADD, EDI), std::vector<uint32_t>{CHAIN});
  EXPECT_EQ(reg_of(DISPLAY_INSERT_CHAIN_B, EDI), std::vector<uint32_t>{CHAIN});
  EXPECT_EQ(walk_distance, 0x40u);
  EXPECT_EQ(waited_for, std::vector<uint32_t>{0x3002u});
  EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  EXPECT_EQ(g_cpu.regs[EDI], P1_OBJECT);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].id, 0x3002u);
  EXPECT_EQ(created[1].start, SHAKE_PROCESS_F08E);
  EXPECT_EQ(created[1].id, 0x2003u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x24), 1u);
  EXPECT_EQ(mem_read32(NEW_RECORD + 0x10), P2_OBJECT);
  EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX),
            (std::vector<uint32_t>{CAPTURE_VICTIM_REACTION, CAPTURE_VICTIM_FINISH}));
  EXPECT_EQ(mem_read32(LEAP_SCREEN_WORD), 0x200u);
  EXPECT_EQ(waits, (std::vector<uint32_t>{20, 32, 10, 10, 10, 10, 10, 48, 64}));
  EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), std::vector<uint32_t>{50u});
  // The chain and the object.
  EXPECT_EQ(chain_lists, std::vector<uint32_t>{CAPTURE_CHAIN_LIST});
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x34), CHAIN);
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x44), CHAIN);
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EDI), std::vector<uint32_t>{CHAIN});
  EXPECT_EQ(reg_of(PALETTE_ACQUIRE, EAX), std::vector<uint32_t>{CAPTURE_PALETTE});
  EXPECT_EQ(mem_read16(MADE + 0x28), 7u);
  EXPECT_EQ(mem_read32(DESCRIPTOR_POINTER), CAPTURE_OBJECT_DESC + 16);
  const Call* second = last_call(SECOND_OBJECT_ALIGN_TO);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->regs[EDI], P1_OBJECT);
  EXPECT_EQ(mem_read32(MADE + 0x18), 100u);
  EXPECT_EQ(reg_of(DISPLAY_LIST_INSERT_B, EAX), std::vector<uint32_t>{MADE});
  // The image steps: the list's first image, then one per S.
  EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EBX),
            (std::vector<uint32_t>{IMAGE0, IMAGE0 + 0x100, IMAGE0 + 0x200, IMAGE0 + 0x300, IMAGE0 + 0x400,
                                   IMAGE0 + 0x500}));
  EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EDI), std::vector<uint32_t>(6, MADE));
  // The chain's runs and steps, and the fighter's own steps.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].script, script_address(0, 63));
  EXPECT_EQ(runs[0].ticks, 5u);
  EXPECT_EQ(runs[1].object, CHAIN);
  EXPECT_EQ(runs[1].script, CAPTURE_CHAIN_SCRIPT);
  EXPECT_EQ(runs[1].ticks, 7u);
  EXPECT_EQ(runs[2].object, CHAIN);
  EXPECT_EQ(runs[2].script, CAPTURE_CHAIN_SCRIPT + 0x108);
  EXPECT_EQ(runs[2].ticks, 7u);
  std::vector<uint32_t> own, chain;
  for (const Step& s : steps) (s.object == CHAIN ? chain : own).push_back(s.script);
  const uint32_t s63 = script_address(0, 63);
  EXPECT_EQ(own, (std::vector<uint32_t>{s63, s63 + 4, s63 + 8, s63 + 12, s63 + 16, s63 + 20}));
  const uint32_t c0 = CAPTURE_CHAIN_SCRIPT;
  EXPECT_EQ(chain, (std::vector<uint32_t>{c0 + 0x100, c0 + 0x104, c0 + 0x208, c0 + 0x20C, c0 + 0x210}));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x48), c0 + 0x214);
  // The object joined to the end of the chain.
  EXPECT_EQ(mem_read32(CHAIN2 + 4), MADE);
  EXPECT_EQ(mem_read32(MADE + 4), 0u);
  EXPECT_EQ(mem_read8(FINISHING_STATE), 2u);
  // The kind's image list is game data: its words, and the one after its end, are kept.
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem_read32(CAPTURE_IMAGES + 4 * i), IMAGE0 + 0x100 * i);
  EXPECT_EQ(mem_read32(CAPTURE_IMAGES + 28), 0x00ABCDEFu);
}

// The chain's script and the recoloured image's list are game data that may
// jump anywhere: every position carried from one step to the next is kept
// whole, also when the step has left for another 64 KiB block.
TEST_F(CaptureFinishTest, ScriptPositionsCarriedAcross64KBlocks) {
  uint32_t* r = g_cpu.regs;
  stub(SCRIPT_STEP, [this, r] {
    steps.push_back({r[EDI], mem_read32(SCRIPT_REG)});
    mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + (r[EDI] == CHAIN ? 0x10004u : 4u));
  });
  ebp_stub(SCRIPT_RUN, [this, r] {
    runs.push_back({r[EDI], mem_read32(SCRIPT_REG), r[EAX]});
    if (r[EDI] == CHAIN) mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 0x10100u);
  });
  // Each image of the list is followed by a jump into the next block.
  const uint32_t blocks[] = {0x00631000u, 0x00641000u, 0x00651000u, 0x00661000u, 0x00671000u};
  harness_plant32(CAPTURE_IMAGES + 8, 1);
  harness_plant32(CAPTURE_IMAGES + 12, blocks[0]);
  for (uint32_t i = 0; i < 4; ++i) {
    harness_plant32(blocks[i], IMAGE0 + 0x100 * (i + 2));
    harness_plant32(blocks[i] + 4, 1);
    harness_plant32(blocks[i] + 8, blocks[i + 1]);
  }
  ASSERT_TRUE(run(FINISHING_MOVE_CAPTURE));
  EXPECT_EQ(reg_of(OBJECT_SET_IMAGE, EBX),
            (std::vector<uint32_t>{IMAGE0, IMAGE0 + 0x100, IMAGE0 + 0x200, IMAGE0 + 0x300, IMAGE0 + 0x400,
                                   IMAGE0 + 0x500}));
  ASSERT_EQ(runs.size(), 3u);
  const uint32_t c0 = CAPTURE_CHAIN_SCRIPT;
  EXPECT_EQ(runs[1].script, c0);
  EXPECT_EQ(runs[2].script, c0 + 0x30108u);
  std::vector<uint32_t> chain;
  for (const Step& st : steps)
    if (st.object == CHAIN) chain.push_back(st.script);
  EXPECT_EQ(chain, (std::vector<uint32_t>{c0 + 0x10100u, c0 + 0x20104u, c0 + 0x40208u, c0 + 0x5020Cu,
                                          c0 + 0x60210u}));
  EXPECT_EQ(mem_read32(P1_PROCESS + 0x48), c0 + 0x70214u);
}

// An empty process pool: no 2003h record written, low memory left alone, and
// the capture still reaches its endless sleep.
TEST_F(CaptureFinishTest, EmptyPoolLeavesLowMemory) {
  pool_empty = true;
  const std::vector<uint8_t> low = plant_low(11);
  ASSERT_TRUE(run(FINISHING_MOVE_CAPTURE));
  EXPECT_EQ(created.size(), 2u);
  EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), LOW_END), 0);
  EXPECT_EQ(mem_read32(CHAIN2 + 4), MADE);
}

// All 24 palette slots taken: the program ends instead of using the
// palette's address as a slot.
TEST_F(CaptureFinishTest, FullSlotTableEndsTheProgram) {
  stub(PALETTE_ACQUIRE, [] { set_eflags(materialize_eflags() | ZF); });
  EXPECT_EXIT(run(FINISHING_MOVE_CAPTURE), testing::ExitedWithCode(1), "trap at 0041AD03: no free palette slot");
}

// The victim: six trembles of 2 pixels there and back, 3 ticks each, the
// count kept across sleeps that clobber 00524B48h (in the countdown word,
// stored whole over one left past a byte), 40 ticks, then the
// finish's voice and two shakes. The second restart (at the finish) taken
// mid-tremble ends the tremble at once.
TEST_F(CaptureFinishTest, VictimTremblesUntilTheFinish) {
  struct Case { int restart_at; size_t moves; };
  for (const Case& c : {Case{0, 12}, Case{3, 3}}) {
    SCOPED_TRACE(c.restart_at);
    SetUp();
    harness_plant32(0x00524B60u, 0x0BAD0000u);
    harness_plant16(P2_PROCESS + 0x3E, 0x0105u);  // a countdown left past a byte by the reaction before
    on_sleep = [&c](int n) {
      mem_write32(ENGINE_TEMP_48, 0x0BAD0000u + static_cast<uint32_t>(n));
      mem_write32(0x00524B60u, 0x0BAD0000u + static_cast<uint32_t>(n));  // scratch, too
      if (n == c.restart_at) mem_write32(g_cpu.regs[ESP], CAPTURE_VICTIM_FINISH);
    };
    start(P2_PROCESS, P2_OBJECT);
    ASSERT_TRUE(run(CAPTURE_VICTIM_REACTION));
    std::vector<uint32_t> moves;
    for (const Call& call : calls)
      if (call.address == OBJECT_CHAIN_MOVE) moves.push_back(((call.regs[EBX] & 0xFFFFu) << 16) | (call.regs[EAX] & 0xFFFFu));
    std::vector<uint32_t> want_moves;
    for (size_t i = 0; i < c.moves; ++i) want_moves.push_back(i % 2 ? 2u : 0xFFFEu);
    EXPECT_EQ(moves, want_moves);
    std::vector<uint32_t> want_waits(c.restart_at ? c.restart_at : 12, 3u);
    if (!c.restart_at) want_waits.push_back(40);
    want_waits.push_back(64);
    EXPECT_EQ(waits, want_waits);
    EXPECT_EQ(addresses({RESTORE_KIND_PALETTE, OBJECT_STOP, FIGHTER_DRAW_IN_FRONT, KIND_JUMP_50EE9C,
                         OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_ALIGN_TO}),
              (std::vector<uint32_t>{RESTORE_KIND_PALETTE, OBJECT_STOP, FIGHTER_DRAW_IN_FRONT, KIND_JUMP_50EE9C,
                                     OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_ALIGN_TO, FIGHTER_DRAW_IN_FRONT}));
    EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].script, script_address(OPPONENT_KIND, 79));
    // The finish.
    EXPECT_EQ(reg_of(KIND_JUMP_50EEC0, EAX), std::vector<uint32_t>{0x005E2F30u});
    EXPECT_EQ(addresses({SCRIPT_RUN, START_SHAKE_PROCESS, SOUND_RANDOM_2_FROM_20}),
              (std::vector<uint32_t>{SCRIPT_RUN, START_SHAKE_PROCESS, SOUND_RANDOM_2_FROM_20, SCRIPT_RUN,
                                     START_SHAKE_PROCESS, SOUND_RANDOM_2_FROM_20}));
    for (const Run& run_call : runs) EXPECT_EQ(run_call.ticks, 8u);
    EXPECT_EQ(shakes, (std::vector<uint32_t>{0x40006u, 0x40006u}));
  }
}

// ---- The summon finish -----------------------------------------------------------------

// The walk-in to 73h, the prelude, scripts 43 and 47 with their sounds, the
// 3001h effect process aimed at the opponent, and the endless sleep after
// the end sound; palettes freed from the ninth rung on; an empty pool
// leaves low memory alone.
TEST_F(FinishingMovesTest, Summon) {
  struct Case { bool walk_in; uint32_t rung; bool empty; };
  const Case cases[] = {{true, 9, false}, {false, 8, false}, {false, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "walk-in " << c.walk_in << " rung " << c.rung << " empty " << c.empty);
    SetUp();
    pool_empty = c.empty;
    harness_plant32(SINGLE_PLAYER_INDEX, c.rung);
    const std::vector<uint8_t> low = plant_low(5);
    start(P1_PROCESS, P1_OBJECT);
    ASSERT_TRUE(run(c.walk_in ? SUMMON_WALK_IN : FINISHING_MOVE_SUMMON));
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    EXPECT_EQ(walk_distance, c.walk_in ? 0x73u : 0u);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].id, 0x3002u);
    EXPECT_EQ(created[1].start, SUMMON_EFFECT_PROCESS);
    EXPECT_EQ(created[1].id, 0x3001u);
    if (!c.empty) {
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x2C), P2_OBJECT);
      EXPECT_EQ(mem_read32(NEW_RECORD + 0x30), P2_PROCESS);
    }
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), LOW_END), 0);
    EXPECT_EQ(reg_of(PALETTE_FREE_BY_ADDRESS, EAX),
              c.rung >= 9 ? (std::vector<uint32_t>{0x0050FBC4u, 0x0050FBD4u}) : std::vector<uint32_t>{});
    EXPECT_EQ(waited_for, std::vector<uint32_t>{0x3002u});
    EXPECT_EQ(reg_of(SOUND_REQUEST_CL, ECX, 0xFF), (std::vector<uint32_t>{0xEEu, 0xCFu, 0xAFu, 0xEFu}));
    EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), std::vector<uint32_t>{98u});
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x505u);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].script, script_address(0, 43));
    EXPECT_EQ(runs[0].ticks, 6u);
    EXPECT_EQ(runs[1].script, script_address(0, 47));
    EXPECT_EQ(runs[1].ticks, 5u);
    EXPECT_EQ(runs[2].ticks, 5u);
    EXPECT_EQ(waits, (std::vector<uint32_t>{20, 48, 64, 64}));
    EXPECT_EQ(mem_read8(FINISHING_STATE), 2u);
  }
}

// ---- Unit 20: the summon's effect, the recoloured victim, the scripted finish -------------

// The effect process: a chain of the fighter's kind from script 18h beside
// the fighter, script 1Fh, the opponent restarted at the B1h entry, and the
// chain's end.
TEST_F(FinishingMovesTest, SummonEffectProcess) {
  harness_plant32(P1_OBJECT + 0x48, 3);
  start(EFFECT, P1_OBJECT);
  harness_plant32(ENGINE_TEMP_48, 0x00990000u);  // an image list left by another routine
  ASSERT_TRUE(run(SUMMON_EFFECT_PROCESS, PROCESS_EXIT));
  EXPECT_EQ(chain_lists, std::vector<uint32_t>{script_address(3, 0x18)});
  EXPECT_EQ(mem_read32(CHAIN + 0x48), 3u);
  EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{0x51u});
  EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
  EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX), std::vector<uint32_t>{RECOLOURED_VICTIM_REACTION_B1});
  std::vector<uint32_t> order;
  for (const Call& c : calls) order.push_back(c.address);
  EXPECT_EQ(order, (std::vector<uint32_t>{OBJECT_CHAIN_CREATE, OBJECT_CHAIN_SET_PRIORITY, OBJECT_CHAIN_ALIGN_TO,
                                          ANIMATED_CHAIN_ADD, OBJECT_SET_BLANK_SCRIPT, DISPLAY_INSERT_CHAIN_B,
                                          SCRIPT_RUN, RESTART_OPPONENT_PROCESS, SCRIPT_RUN, ANIMATED_CHAIN_DELETE}));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].object, CHAIN);
  EXPECT_EQ(runs[0].script, script_address(3, 0x1F));
  EXPECT_EQ(runs[0].ticks, 3u);
  EXPECT_EQ(runs[1].ticks, 4u);
  EXPECT_EQ(reg_of(ANIMATED_CHAIN_DELETE, EDI), std::vector<uint32_t>{CHAIN});
}

// The recoloured victim, from either entry: its sound, voice and hit state,
// the palette of the first image of kind 4's script 32h over its own kind
// (restored), 48 ticks an image, sound 63h, then the endless sleep.
TEST_F(FinishingMovesTest, RecolouredVictimReaction) {
  constexpr uint32_t LIST = 0x00609000u, IMAGE = 0x00609100u, PALETTE = 0x00609200u;
  struct Case { uint32_t entry; uint32_t sound; };
  for (const Case& c : {Case{RECOLOURED_VICTIM_REACTION, 0x70}, Case{RECOLOURED_VICTIM_REACTION_B1, 0xB1}}) {
    SCOPED_TRACE(c.sound);
    SetUp();
    harness_plant32(P2_OBJECT + 0x48, 5);
    harness_plant32(script_address(4, 0x32), LIST);
    harness_plant32(script_address(5, 0x32), LIST + 0x40);
    harness_plant32(LIST, IMAGE);
    harness_plant32(IMAGE + 0x0C, PALETTE);
    start(P2_PROCESS, P2_OBJECT);
    ASSERT_TRUE(run(c.entry, PROCESS_SLEEP_FOREVER));
    EXPECT_EQ(mem_read32(P2_OBJECT + 0x48), 5u);
    std::vector<uint32_t> order;
    for (const Call& call : calls) order.push_back(call.address);
    EXPECT_EQ(order, (std::vector<uint32_t>{SOUND_REQUEST_CL, KIND_JUMP_50EE80, PROCESS_2005_BLANK_RESTART,
                                            FIGHTER_ACTION_0503, OBJECT_CHAIN_SET_PALETTE, OBJECT_CHAIN_FLIP,
                                            SCRIPT_RUN, SOUND_EFFECT_PLAYER, SCRIPT_RUN}));
    EXPECT_EQ(calls[0].regs[ECX] & 0xFF, c.sound);
    EXPECT_EQ(reg_of(OBJECT_CHAIN_SET_PALETTE, EAX), std::vector<uint32_t>{PALETTE});
    EXPECT_EQ(reg_of(SOUND_EFFECT_PLAYER, EAX), std::vector<uint32_t>{0x63u});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].script, script_address(4, 0x32));
    EXPECT_EQ(runs[0].ticks, 0x30u);
    EXPECT_EQ(runs[1].ticks, 5u);
  }
}

// The scripted finish: the object of process 2005h aligned to the fighter
// runs the fixed script while the opponent is restarted at the tremble and
// then at the finish; the fighter's EDI and script come back from the EBP
// stack. Without a process 2005h nothing is touched through it, the victim
// is still restarted twice and the move ends.
TEST_F(FinishingMovesTest, ScriptedFinish) {
  struct Case { bool walk_in; bool found; };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "walk-in " << c.walk_in << " found " << c.found);
    SetUp();
    uint32_t prelude_eax = 0;
    ebp_stub(FINISHING_MOVE_PRELUDE, [&prelude_eax] { prelude_eax = g_cpu.regs[EAX]; });
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [&c] { g_cpu.regs[EAX] = c.found ? PROCESS_2005 : 0; });
    harness_plant32(PROCESS_2005 + 0x24, OBJECT_2005);
    const std::vector<uint8_t> low = plant_low(9);
    start(P1_PROCESS, P1_OBJECT);
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(run(c.walk_in ? SCRIPTED_WALK_IN : FINISHING_MOVE_SCRIPTED, FIGHTER_DISPATCH_BY_KIND));
    EXPECT_EQ(g_cpu.regs[ESP], esp);
    EXPECT_EQ(g_cpu.regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
    EXPECT_EQ(g_cpu.regs[EDI], P1_OBJECT);
    EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 0x1B));
    EXPECT_EQ(walk_distance, c.walk_in ? 0x56u : 0u);
    EXPECT_EQ(prelude_eax, 1u);
    EXPECT_EQ(waited_for, std::vector<uint32_t>{0x3002u});
    EXPECT_EQ(reg_of(FIND_PROCESS_BY_ID_KEEP_EBX, EAX), std::vector<uint32_t>{0x2005u});
    EXPECT_EQ(reg_of(RESTART_OPPONENT_PROCESS, EDX),
              (std::vector<uint32_t>{SCRIPTED_VICTIM_TREMBLE, SCRIPTED_VICTIM_FINISH}));
    EXPECT_EQ(reg_of(SOUND_REQUEST_CL, ECX, 0xFF), (std::vector<uint32_t>{0xB6u, 0xEFu}));
    EXPECT_EQ(count_calls(VOICE_ALTERNATE_116_73), 1);
    EXPECT_EQ(waits, (std::vector<uint32_t>{5, 0x20}));
    // The 2005h process blanked and restarted before the first sleep.
    EXPECT_EQ(addresses({PROCESS_2005_BLANK_RESTART, PROCESS_SLEEP}),
              (std::vector<uint32_t>{PROCESS_2005_BLANK_RESTART, PROCESS_SLEEP, PROCESS_SLEEP}));
    EXPECT_EQ(std::memcmp(g_cpu.mem, low.data(), LOW_END), 0);
    std::vector<uint32_t> ticks;
    for (const Run& r : runs) ticks.push_back(r.ticks);
    if (c.found) {
      EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EDI), std::vector<uint32_t>{OBJECT_2005});
      EXPECT_EQ(reg_of(OBJECT_CHAIN_ALIGN_TO, EAX), std::vector<uint32_t>{P1_OBJECT});
      EXPECT_EQ(ticks, (std::vector<uint32_t>{5, 4, 4, 1}));
      ASSERT_EQ(runs.size(), 4u);
      EXPECT_EQ(runs[1].object, OBJECT_2005);
      EXPECT_EQ(runs[1].script, SCRIPTED_FINISH_SCRIPT);
      EXPECT_EQ(reg_of(OBJECT_SET_BLANK_SCRIPT, EDI), std::vector<uint32_t>{OBJECT_2005});
      EXPECT_EQ(addresses({RESTART_OPPONENT_PROCESS, SCRIPT_RUN}),
                (std::vector<uint32_t>{SCRIPT_RUN, SCRIPT_RUN, RESTART_OPPONENT_PROCESS, SCRIPT_RUN,
                                       RESTART_OPPONENT_PROCESS, SCRIPT_RUN}));
    } else {
      EXPECT_EQ(count_calls(OBJECT_CHAIN_ALIGN_TO), 0);
      EXPECT_EQ(count_calls(OBJECT_SET_BLANK_SCRIPT), 0);
      EXPECT_EQ(ticks, std::vector<uint32_t>{5});
    }
    EXPECT_EQ(runs[0].script, script_address(0, 0x1B));
  }
}

}  // namespace
}  // namespace fighter
