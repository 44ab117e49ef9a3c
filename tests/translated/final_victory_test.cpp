// Unit 13: the final victory's flashes, the shape-shifter's defeat, the
// released figures and their vanishing effect.
#include "tests/translated/ending_fixture.h"

#include <algorithm>
#include <utility>

namespace ending {
namespace {

constexpr uint32_t P1_FIGHTER_PROCESS = 0x00620000u, P2_FIGHTER_PROCESS = 0x00620200u;
constexpr uint32_t P1_FIGHTER = 0x00621000u, P2_FIGHTER = 0x00621100u;
constexpr uint32_t PROCESS_1002 = 0x00630000u;  // at a 64 KiB boundary

class UnitThirteenVictoryTest : public UnitThirteenEndingTest {
 protected:
  void SetUp() override {
    UnitThirteenEndingTest::SetUp();
    harness_plant32(P1_PROCESS, P1_FIGHTER_PROCESS);
    harness_plant32(P2_PROCESS, P2_FIGHTER_PROCESS);
    harness_plant32(P1_OBJECT, P1_FIGHTER);
    harness_plant32(P2_OBJECT, P2_FIGHTER);
    std::vector<uint32_t>* colours = &backdrops;
    std::vector<uint32_t>* running = &running_at_clear;
    stub(CLEAR_ALL_SCREENS, [colours, running] {
      colours->push_back(mem_read16(BACKDROP_COLOUR));
      running->push_back(mem_read8(GAME_RUNNING));
    });
  }
  std::vector<uint32_t> sounds() const { return arguments(SOUND_REQUEST_CL, ECX); }
  std::vector<std::pair<uint32_t, uint32_t>> restarts() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const Call& c : calls_of(PROCESS_RESTART)) out.push_back({c.regs[EAX], c.regs[EDX]});
    return out;
  }
  std::vector<uint32_t> backdrops;         // the backdrop colour at each screen clear
  std::vector<uint32_t> running_at_clear;  // game_running at each screen clear
};

TEST_F(UnitThirteenVictoryTest, FlashesOffGiveOnlySoundZero) {
  harness_plant8(FLASH_OFF, 1);
  ASSERT_TRUE(ebp_call(FLASH_BACKDROP));
  EXPECT_EQ(sounds(), std::vector<uint32_t>{0});
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(sleeps.empty());
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
}

TEST_F(UnitThirteenVictoryTest, WithoutAShapeShifterOnlySixFlashesBetweenF8AndFF) {
  harness_plant8(GAME_RUNNING, 1);
  // Every flag but the shape-shifter's 80h.
  harness_plant16(P1_FIGHTER_PROCESS + 0x54, 0xFF7F);
  harness_plant16(P2_FIGHTER_PROCESS + 0x54, 0xFF7F);
  ASSERT_TRUE(ebp_call(FLASH_BACKDROP));
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{0, 0xF8, 0xFF}));
  EXPECT_EQ(backdrops, std::vector<uint32_t>(6, 0x7FFFu));
  EXPECT_EQ(running_at_clear, std::vector<uint32_t>(6, 0u));  // the frame stopped while the screens clear
  EXPECT_EQ(ticks(), std::vector<uint32_t>(12, 4));
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_TRUE(calls_of(PROCESS_RESTART).empty());
  EXPECT_TRUE(calls_of(PROCESS_CREATE).empty());
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
}

TEST_F(UnitThirteenVictoryTest, ShapeShifterStillMovingIsWaitedFor192TicksThenDefeated) {
  harness_plant16(P2_FIGHTER_PROCESS + 0x54, 0x80);
  harness_plant32(P2_FIGHTER + 0x08, 0xFFFEFF80u);  // still sliding to the left
  harness_plant32(P2_FIGHTER + 0x0C, 0xFFFF8040u);  // and rising
  by_id[0x1002] = PROCESS_1002;
  ASSERT_TRUE(ebp_call(FLASH_BACKDROP));
  const std::vector<uint32_t> t = ticks();
  ASSERT_EQ(t.size(), 12u + 192u + 1u + 12u);
  EXPECT_EQ(std::vector<uint32_t>(t.begin() + 12, t.begin() + 12 + 192), std::vector<uint32_t>(192, 1));
  EXPECT_EQ(t[12 + 192], 320u);
  EXPECT_EQ(mem_read32(P2_FIGHTER + 0x08), 0u);
  EXPECT_EQ(mem_read32(P2_FIGHTER + 0x0C), 0u);
  EXPECT_EQ(restarts(), (std::vector<std::pair<uint32_t, uint32_t>>{{P2_FIGHTER_PROCESS, SHAPESHIFTER_DEFEAT_SHAKE},
                                                                   {PROCESS_1002, PROCESS_1002_RESUME},
                                                                   {P2_FIGHTER_PROCESS, FIGHTER_FALL_AND_LIE}}));
  EXPECT_EQ(mem_read32(PROCESS_1002 + 0x18), P2_FIGHTER);
  EXPECT_EQ(arguments(PROCESS_CREATE, EDX), std::vector<uint32_t>{BACKDROP_FLICKER});
  EXPECT_EQ(arguments(PROCESS_CREATE, EBX)[0] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), std::vector<uint32_t>{0x3001u});
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{0, 0xF8, 0xFF, 0xF8}));
  EXPECT_EQ(count(SOUND_STOP_ALL), 1);
  EXPECT_EQ(backdrops.size(), 12u);
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
}

TEST_F(UnitThirteenVictoryTest, ShapeShifterAtRestEndsTheWaitAndNoProcess1002IsLeftAlone) {
  harness_plant16(P1_FIGHTER_PROCESS + 0x54, 0x80);
  harness_plant16(P2_FIGHTER_PROCESS + 0x54, 0x80);  // player 1 is looked at first
  harness_plant16(P1_FIGHTER + 0x10, 0x1234);  // the x position's fraction
  const uint32_t low_memory = mem_read32(0x18);
  // The wait runs while either speed is non-zero, whichever stops first.
  struct Case {
    uint32_t x_speed, y_speed;
    uint32_t first_stopped;  // the speed field cleared after the third tick; the other after the fifth
  };
  for (const Case c : {Case{0x10000u, 0x20000u, 0x08}, Case{0x10000u, 0x20000u, 0x0C}, Case{0xC0u, 0x20000u, 0x0C}}) {
    calls.clear();
    sleeps.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    harness_plant32(P1_FIGHTER + 0x08, c.x_speed);
    harness_plant32(P1_FIGHTER + 0x0C, c.y_speed);
    on_sleep = [c](int n) {
      if (n == 12 + 3) mem_write32(P1_FIGHTER + c.first_stopped, 0);
      if (n == 12 + 5) mem_write32(P1_FIGHTER + (0x08 + 0x0C - c.first_stopped), 0);
    };
    ASSERT_TRUE(ebp_call(FLASH_BACKDROP));
    const std::vector<uint32_t> t = ticks();
    ASSERT_GE(t.size(), 18u);
    EXPECT_EQ(std::vector<uint32_t>(t.begin() + 12, t.begin() + 18), (std::vector<uint32_t>{1, 1, 1, 1, 1, 320}))
        << std::hex << c.x_speed << " " << c.first_stopped;
    EXPECT_EQ(restarts(), (std::vector<std::pair<uint32_t, uint32_t>>{{P1_FIGHTER_PROCESS, SHAPESHIFTER_DEFEAT_SHAKE},
                                                                     {P1_FIGHTER_PROCESS, FIGHTER_FALL_AND_LIE}}));
    EXPECT_EQ(arguments(FIND_PROCESS_BY_ID_KEEP_EBX, EAX), std::vector<uint32_t>{0x1002u});
    EXPECT_EQ(mem_read32(0x18), low_memory);  // no +18h of a record 0
  }
}

TEST_F(UnitThirteenVictoryTest, DefeatShakeTurnsBackToKind8AndTrembles) {
  stub(0x004193D6u);  // object_chain_set_palette_marked, used by the morph back
  // The morph-back scripts of kinds 3 and 4 (numbers 10 and 11) lie just below
  // a 64K boundary: the steps forward and back cross it.
  uint32_t* r = g_cpu.regs;
  stub(SCRIPT_SELECT_FOR_KIND, [r] {
    const uint32_t n = mem_read32(SCRIPT_REG);
    r[EAX] = n == 10 ? 0x0070FFF8u : n == 11 ? 0x0070FFF0u : 0x00700000u + n;
    mem_write32(SCRIPT_REG, r[EAX]);
  });
  for (uint32_t kind : {3u, 4u, 8u}) {
    calls.clear();
    sleeps.clear();
    use_process(P1_FIGHTER_PROCESS, P1_FIGHTER);
    harness_plant32(P1_FIGHTER + 0x48, kind);
    harness_plant32(P1_FIGHTER + 0x08, 0xFFFEB333u);  // sliding to the left at 1.3 pixels a tick
    const int morph_sleeps = kind == 8 ? 0 : 3;  // the morph back shows three images
    on_sleep = [morph_sleeps](int n) {
      if (n == morph_sleeps + 5) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
    };
    ASSERT_TRUE(run(SHAPESHIFTER_DEFEAT_SHAKE));
    EXPECT_EQ(arguments(PROCESS_CREATE, EDX), std::vector<uint32_t>{RELEASE_FIGURES});
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>(kind == 8 ? 0 : 1, 0xB3u));
    EXPECT_EQ(mem_read32(P1_FIGHTER + 0x48), 8u);
    EXPECT_EQ(mem_read32(P1_FIGHTER + 0x08), 0u);
    EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), std::vector<uint32_t>{0x2001u});
    EXPECT_EQ(calls_of(SCRIPT_STEP)[morph_sleeps].script_reg, 0x00700014u);
    if (kind != 8) {  // the fifth dword of the script, then two dwords back at each image
      const uint32_t script = kind == 3 ? 0x0070FFF8u : 0x0070FFF0u;
      std::vector<uint32_t> back;
      for (int i = 0; i < 3; ++i) back.push_back(calls_of(SCRIPT_STEP)[i].script_reg);
      EXPECT_EQ(back, (std::vector<uint32_t>{script + 16, script + 8, script})) << kind;
    }
    const std::vector<uint32_t> t = ticks();
    EXPECT_EQ(std::vector<uint32_t>(t.begin() + morph_sleeps, t.end()), (std::vector<uint32_t>{1, 4, 4, 4, 4}));
    std::vector<uint32_t> steps;
    for (uint32_t x : arguments(OBJECT_CHAIN_MOVE, EAX)) steps.push_back(x & 0xFFFFu);
    EXPECT_EQ(steps, (std::vector<uint32_t>{5, 0xFFFB, 5, 0xFFFB}));
    for (uint32_t y : arguments(OBJECT_CHAIN_MOVE, EBX)) EXPECT_EQ(y & 0xFFFFu, 0u);
    EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX] & 0xFFFFu, 0x3001u);
    // Script 14h's first image for a tick on the floor, then an image at each move.
    constexpr uint32_t STEP = SCRIPT_STEP, SLEEP = PROCESS_SLEEP, FLOOR = OBJECT_CHAIN_BOTTOM_TO_FLOOR,
                       MOVE = OBJECT_CHAIN_MOVE;
    const std::vector<uint32_t> shake = {STEP, SLEEP, FLOOR, MOVE, STEP, SLEEP, MOVE, STEP, SLEEP,
                                         MOVE, STEP, SLEEP, MOVE, STEP, SLEEP};
    const std::vector<uint32_t> seen = sequence({STEP, SLEEP, FLOOR, MOVE});
    ASSERT_GE(seen.size(), shake.size());
    EXPECT_EQ(std::vector<uint32_t>(seen.end() - static_cast<long>(shake.size()), seen.end()), shake);
  }
}

TEST_F(UnitThirteenVictoryTest, FiguresLeaveEvery27TicksOnAlternateSidesWithKinds6Down) {
  std::vector<uint32_t> kinds, entries;
  stub(PROCESS_CREATE, [&] {
    kinds.push_back(mem_read32(AUX_REG_58) - 1);  // the kind the new process makes
    entries.push_back(g_cpu.regs[EDX]);
    EXPECT_EQ(g_cpu.regs[EBX] & 0xFFFFu, 0x2024u);
    g_cpu.regs[EAX] = NEW_RECORD;
    if (kinds.size() == 16) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  });
  harness_set_reg(EDI, P1_FIGHTER);
  ASSERT_TRUE(run(RELEASE_FIGURES));
  // Seven kinds down from 6, twice: the count wraps after a left and after a right figure.
  EXPECT_EQ(kinds, (std::vector<uint32_t>{6, 5, 4, 3, 2, 1, 0, 6, 5, 4, 3, 2, 1, 0, 6, 5}));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i], i % 2 == 0 ? RELEASED_FIGURE_LEFT : RELEASED_FIGURE_RIGHT) << i;
  }
  EXPECT_EQ(ticks(), std::vector<uint32_t>(15, 27));
  EXPECT_EQ(mem_read32(AUX_REG_5C), P1_FIGHTER);
}

TEST_F(UnitThirteenVictoryTest, ReleasedFigureMorphsPlaysAndVanishes) {
  harness_plant8(0x0050DEA4u + 2, 0x91);
  harness_plant8(GAME_MODE, 11);  // the morph is silent at the end of the game
  for (uint32_t a : {0x00409CBEu /* fighter_start_stance */, 0x004167C0u /* object_chain_update_images */,
                     0x0040A7D7u /* store_ground_y */})
    stub(a);
  for (bool loaded : {true, false}) {
    for (uint32_t entry : {RELEASED_FIGURE_LEFT, RELEASED_FIGURE_RIGHT}) {
      calls.clear();
      sleeps.clear();
      loaded_slots = loaded;
      use_process(P2_FIGHTER_PROCESS, 0);
      // The new process starts with EBX and ECX as the scheduler left them (the previous run ended in
      // process_exit); the figure's creation reads both.
      harness_set_reg(EBX, harness_start_reg(EBX));
      harness_set_reg(ECX, harness_start_reg(ECX));
      harness_plant32(AUX_REG_58, 3);
      harness_plant32(AUX_REG_5C, P1_FIGHTER);
      harness_plant32(SCRIPT_REG, 0x00700077u);  // the creator's script pointer
      harness_plant32(P2_FIGHTER_PROCESS + 0x44, 0x00010000u);  // what the record's last owner left
      harness_plant16(P2_FIGHTER_PROCESS + 0x54, 0x0100);
      harness_plant32(CREATED_OBJECT + 0x4C, 0x5A5A5A5Au);  // the record after the figure's
      std::vector<std::pair<uint32_t, uint32_t>> selected;  // script number, kind of the object
      uint32_t* r = g_cpu.regs;
      stub(SCRIPT_SELECT_FOR_KIND, [&selected, r] {
        selected.emplace_back(mem_read32(SCRIPT_REG), mem_read32(r[EDI] + 0x48));
        // Script 1Fh lies just below a 64K boundary: its part seven dwords on lies past it.
        r[EAX] = mem_read32(SCRIPT_REG) == 0x1Fu ? 0x0070FFF0u : 0x00700000u + mem_read32(SCRIPT_REG);
        mem_write32(SCRIPT_REG, r[EAX]);
      });
      std::vector<uint32_t> flags_at_palette;
      stub(RESTORE_KIND_PALETTE, [&] { flags_at_palette.push_back(mem_read16(P2_FIGHTER_PROCESS + 0x54)); });
      std::vector<uint32_t> speeds;
      on_sleep = [&](int n) {
        if (n == 1) speeds.push_back(mem_read32(CREATED_OBJECT + 0x08));
      };
      ASSERT_TRUE(run(entry));
      EXPECT_EQ(calls.back().address, PROCESS_EXIT);
      EXPECT_EQ(arguments(FIGHTER_OBJECT_CREATE, EAX), std::vector<uint32_t>{8});
      // The copy: kind 8's script 0 in its own palette (forced), animated, on
      // the shape-shifter, shown, with its speed.
      const std::vector<uint32_t> make = {FIGHTER_OBJECT_CREATE, SCRIPT_SELECT_FOR_KIND, RESTORE_KIND_PALETTE,
                                          ANIMATED_CHAIN_ADD,    OBJECT_CHAIN_ALIGN_TO,  DISPLAY_INSERT_CHAIN_B,
                                          RANDOM_RANGE};
      const std::vector<uint32_t> seen = sequence(make);
      ASSERT_GE(seen.size(), make.size());
      EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + static_cast<long>(make.size())), make);
      EXPECT_EQ(calls_of(SCRIPT_SELECT_FOR_KIND)[0].script_reg, 0u);
      EXPECT_EQ(flags_at_palette, std::vector<uint32_t>{0x0120});
      for (const Call& c : calls_of(START_SHAKE_PROCESS)) EXPECT_EQ(c.aux_5c, 0x00060006u);
      EXPECT_EQ(arguments(OBJECT_CHAIN_ALIGN_TO, EAX)[0], P1_FIGHTER);
      // random_range (bound 26666h) answers 1: 1.6 pixels per tick, negated for the left one.
      EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{0x26666u});
      const uint32_t speed = entry == RELEASED_FIGURE_LEFT ? 0u - 0x1999Au : 0x1999Au;
      EXPECT_EQ(speeds, std::vector<uint32_t>{speed});
      EXPECT_EQ(count(OBJECT_CHAIN_FLIP), entry == RELEASED_FIGURE_LEFT ? 1 : 0);
      EXPECT_EQ(arguments(SOUND_REQUEST_CL_MODE1, ECX), std::vector<uint32_t>{0x91});
      EXPECT_EQ(mem_read32(CREATED_OBJECT + 0x08), 0u);
      EXPECT_EQ(mem_read32(CREATED_OBJECT + 0x4C), 0x5A5A5A5Au) << "nothing past the figure's 76-byte record";
      // The morph into kind 2 (kind 8's script 2 + 7 at 6 ticks), then the kind's animation.
      const std::vector<Call> runs = calls_of(SCRIPT_RUN);
      ASSERT_FALSE(runs.empty());
      EXPECT_EQ(runs[0].script_reg, 0x00700009u);
      EXPECT_EQ(runs[0].regs[EAX], 6u);
      const std::vector<uint32_t> counted = arguments(SCRIPT_RUN_COUNTED, EAX);
      const std::vector<uint32_t> run_ticks = arguments(SCRIPT_RUN, EAX);
      if (loaded) {
        EXPECT_NE(std::find(selected.begin(), selected.end(), std::make_pair(0x41u, 2u)), selected.end())
            << "the target kind's own script 41h";
        EXPECT_EQ(counted, std::vector<uint32_t>{0x40004u});
        EXPECT_EQ(run_ticks, (std::vector<uint32_t>{6, 3, 3, 5, 5}));
        EXPECT_EQ(calls_of(SCRIPT_RUN_COUNTED)[0].script_reg, 0x00700041u);
        EXPECT_EQ(runs[1].script_reg, 0x0070002Au);
      } else {  // the shorter animation on the morph's script
        EXPECT_EQ(counted, (std::vector<uint32_t>{0x40004u, 0x30006u, 0x30002u}));
        EXPECT_EQ(run_ticks, (std::vector<uint32_t>{6, 5, 5}));
      }
      EXPECT_EQ(count(START_SHAKE_PROCESS), 1);
      EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{0xB1});
      // The vanishing effect: kind 4's image list 18h, script 1Fh seven dwords on.
      EXPECT_EQ(calls_of(OBJECT_CHAIN_CREATE)[0].regs[EDI], CREATED_OBJECT);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0x00700018u);
      EXPECT_EQ(runs[runs.size() - 2].script_reg, 0x0070FFF0u + 0x1Cu);
      EXPECT_EQ(arguments(OBJECT_CHAIN_MOVE, EAX), std::vector<uint32_t>{0xFFFFFF9Au});
      EXPECT_EQ(arguments(OBJECT_CHAIN_MOVE, EBX), std::vector<uint32_t>{0xFFFFFFEEu});
      EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{0x51u});
      const std::vector<uint32_t> effect = {OBJECT_CHAIN_CREATE,       OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_MOVE,
                                            OBJECT_SET_BLANK_SCRIPT,   OBJECT_CHAIN_SET_PRIORITY,
                                            ANIMATED_CHAIN_ADD,        DISPLAY_INSERT_CHAIN_B};
      const std::vector<uint32_t> shown = sequence(effect);
      ASSERT_GE(shown.size(), effect.size());
      EXPECT_EQ(std::vector<uint32_t>(shown.end() - static_cast<long>(effect.size()), shown.end()), effect);
      EXPECT_EQ(arguments(OBJECT_CHAIN_ALIGN_TO, EAX).back(), CREATED_OBJECT) << "the effect onto the figure";
      EXPECT_EQ(arguments(ANIMATED_CHAIN_DELETE, EDI), (std::vector<uint32_t>{CREATED_OBJECT, CREATED_OBJECT + 0x100u}));
      EXPECT_EQ(mem_read32(CREATED_OBJECT + 0x48), 4u);
      EXPECT_EQ(mem_read32(CREATED_OBJECT + 0x148), 4u);
      EXPECT_EQ(mem_read32(P2_FIGHTER_PROCESS + 0x44), CREATED_OBJECT);
      EXPECT_EQ(ticks(), (std::vector<uint32_t>{8, 1}));
    }
  }
}

TEST_F(UnitThirteenVictoryTest, BackdropFlickersBlackAndWhiteEvery4Ticks) {
  std::vector<uint32_t> colours;
  on_sleep = [&](int n) {
    colours.push_back(mem_read16(BACKDROP_COLOUR));
    if (n == 4) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  };
  ASSERT_TRUE(run(BACKDROP_FLICKER));
  EXPECT_EQ(colours, (std::vector<uint32_t>{0, 0x7FFF, 0, 0x7FFF}));
  EXPECT_EQ(ticks(), std::vector<uint32_t>(4, 4));
}

}  // namespace
}  // namespace ending
