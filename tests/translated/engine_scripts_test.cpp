// Object scripts of unit 18: script_step over every kind of item, the run
// routines and their sleeps, and the tick routines.
#include "tests/translated/object_fixture.h"

#include <vector>

namespace objects {
namespace {

constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t SCRIPT_RUN_COUNTED = 0x00419608u;
constexpr uint32_t SCRIPT_RUN_COUNTED_UNTIL_END = 0x0041965Du;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;

// The command table holds the six handlers in an order of the game's own;
// the tests use one that differs from the handlers' address order.
enum Command : uint32_t { MOVE_XY = 1, IMAGE_CMD = 2, CALL = 3, FLIP = 4, JUMP = 5, MOVE_X = 6 };
constexpr uint32_t HANDLERS[6] = {0x00419546u, 0x00419561u, 0x00419506u, 0x00419526u, 0x00419517u, 0x0041952Du};

constexpr uint32_t PART1 = 0x00640000u, PART2 = 0x00640100u;  // a two-part chain
constexpr uint32_t LIST1 = 0x00670000u, LIST2 = 0x00670100u, LIST3 = 0x00670200u, LIST4 = 0x00670300u,
                   LIST5 = 0x00670400u;
constexpr uint32_t CALLED = 0x00391000u;  // in no unit

class ScriptTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (int i = 0; i < 6; ++i) harness_plant32(SCRIPT_COMMAND_TABLE + 4 * i, HANDLERS[i]);
    plant_image(1, 20, 40, 5, 39, 0);
    for (uint32_t part : {PART1, PART2}) {
      harness_plant32(part + 0x2C, image(1));
      harness_plant32(part + 0x24, mem_read32(image(1)));
      harness_plant32(part + 0x10, 0x00640000u);  // x 100
      harness_plant32(part + 0x14, 0x00320000u);  // y 50
      harness_plant32(part + 0x40, 0xDEAD0000u);  // no list requested yet
    }
    harness_plant32(PART1 + 4, PART2);
    set(EDI, PART1);
  }
  static void plant_script(uint32_t at, const std::vector<uint32_t>& dwords) {
    for (size_t i = 0; i < dwords.size(); ++i) harness_plant32(at + 4 * static_cast<uint32_t>(i), dwords[i]);
  }
  static void step(uint32_t position) {
    mem_write32(SCRIPT_REG, position);
    call(SCRIPT_STEP);
  }
};

// One step over each kind of item: ZF, CF, the requested list and where the
// script position ends.
TEST_F(ScriptTest, ScriptStepReadsOneItemAndRunsCommandsUpToIt) {
  struct Case {
    const char* what;
    std::vector<uint32_t> script;
    bool zf, cf;
    uint32_t requested;  // [PART1+40h] after the step
    uint32_t position;   // script_reg after the step (offset from the script's start)
    uint32_t at = 0;     // the script's start (offset from SCRIPTS)
  };
  const std::vector<Case> cases = {
      {"end", {0, LIST1}, true, false, 0xDEAD0000u, 4},
      {"image", {LIST1, LIST2}, false, false, LIST1, 4},
      {"command image", {IMAGE_CMD, LIST2, LIST3}, false, true, LIST2, 8},
      {"value 7 is an image", {7, 0}, false, false, 7, 4},
      {"jump", {JUMP, SCRIPTS + 0x40, LIST1}, false, false, LIST4, 0x44},
      {"jump into another 64K block", {JUMP, SCRIPTS + 0x18040, LIST1}, false, false, LIST4, 0x18044},
      // A word operand: the next item follows two bytes on.
      {"move x, then end", {MOVE_X, 0x0000FFFEu, 0}, true, false, 0xDEAD0000u, 10},
      {"move x,y, then image", {MOVE_XY, 0xFFFC0003u, LIST5}, false, false, LIST5, 12},
      {"flip, then end", {FLIP, 0}, true, false, 0xDEAD0000u, 8},
      {"call with an inline operand, then image", {CALL, CALLED, 0x1234, LIST3}, false, false, LIST3, 16},
      // The same across a 64K boundary.
      {"image across 64K", {LIST1, LIST2}, false, false, LIST1, 4, 0xFFFC},
      {"move x across 64K, then end", {MOVE_X, 0x0000FFFEu, 0}, true, false, 0xDEAD0000u, 10, 0xFFFA},
      {"move x,y across 64K, then image", {MOVE_XY, 0xFFFC0003u, LIST5}, false, false, LIST5, 12, 0xFFF8},
      {"command image across 64K", {IMAGE_CMD, LIST2, LIST3}, false, true, LIST2, 8, 0xFFF8},
      {"call across 64K, then image", {CALL, CALLED, 0x1234, LIST3}, false, false, LIST3, 16, 0xFFF8},
  };
  for (const Case& c : cases) {
    SetUp();
    plant_script(SCRIPTS + c.at, c.script);
    plant_script(SCRIPTS + 0x40, {LIST4, 0});
    plant_script(SCRIPTS + 0x18040, {LIST4, 0});
    std::vector<uint32_t> seen;
    // A routine named by a script works on the object EDI and the process ESI
    // and hands both back: the step goes on with them, and the script's
    // runner with its EBP stack.
    harness_stub(CALLED, [&] {
      // The routine sees the position past its address and reads its own operand.
      seen = {mem_read32(SCRIPT_REG), r(EDI), r(ESI)};
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    }, StubContract{stub_regs({EBP, ESI, EDI}), 0, 0});
    step(SCRIPTS + c.at);
    const uint32_t flags = harness_flags();
    EXPECT_EQ((flags & 0x40u) != 0, c.zf) << c.what;
    EXPECT_EQ((flags & 0x01u) != 0, c.cf) << c.what;
    EXPECT_EQ(mem_read32(PART1 + 0x40), c.requested) << c.what;
    EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + c.at + c.position) << c.what;
    if (c.script[0] == CALL) {
      EXPECT_EQ(seen, (std::vector<uint32_t>{SCRIPTS + c.at + 8, PART1, PROCESS}));
    }
  }
}

TEST_F(ScriptTest, MoveAndFlipCommandsWorkOnTheWholeChain) {
  // FFFEh moves by -2, FFFDh by -3; the chain is unmirrored, so dx keeps its sign.
  std::vector<uint8_t> bytes;
  auto put = [&](uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(MOVE_X, 4), put(0xFFFE, 2), put(MOVE_XY, 4), put(0xFFFD, 2), put(0xFFFC, 2), put(FLIP, 4), put(0, 4);
  harness_plant_bytes(SCRIPTS, bytes);
  step(SCRIPTS);
  for (uint32_t part : {PART1, PART2}) {
    // Anchor (105, 89) moved by (-2 - 3, -4); the flip keeps the anchor.
    EXPECT_EQ(anchor_x(part), 105 - 2 - 3);
    EXPECT_EQ(anchor_y(part), 89 - 4);
    EXPECT_EQ(mem_read16(part + 0x1C) & 0x10u, 0x10u);  // mirrored
  }
  EXPECT_EQ(mem_read32(PART1 + 0x40), 0xDEAD0000u);  // the held list is given back
}

// Runs of a script made of script_cmd_image and the end marker: script_run
// does not sleep after it, the pair and counted runs do, once.
TEST_F(ScriptTest, RunRoutinesSleepAfterTheImageCommandOrNot) {
  struct Case {
    uint32_t routine;
    uint32_t eax;
    size_t sleeps;
  };
  for (const Case& c : {Case{SCRIPT_RUN, 5, 0}, Case{SCRIPT_RUN_PAIR, 5, 1}, Case{SCRIPT_RUN_COUNTED, 0x50003, 1}}) {
    SetUp();
    record_sleeps();
    plant_script(SCRIPTS, {IMAGE_CMD, LIST1, 0});
    plant_script(SCRIPTS + 0x40, {IMAGE_CMD, LIST2, 0});  // the pair's second script
    mem_write32(SCRIPT_REG, SCRIPTS);
    mem_write32(AUX_REG_58, PART2);
    mem_write32(AUX_REG_5C, SCRIPTS + 0x40);
    set(EAX, c.eax);
    run_ebp(c.routine);
    EXPECT_EQ(sleeps.size(), c.sleeps) << std::hex << c.routine;
    for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 5u);
    EXPECT_EQ(mem_read32(PART1 + 0x40), LIST1);
    EXPECT_EQ(r(EAX), 5u);
    EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + 12);
    if (c.routine == SCRIPT_RUN_PAIR) {
      EXPECT_EQ(mem_read32(AUX_REG_5C), SCRIPTS + 0x4C);
    }
    if (c.routine == SCRIPT_RUN_COUNTED) {
      EXPECT_EQ(mem_read32(AUX_REG_58), PART2);
    }
  }
}

TEST_F(ScriptTest, ScriptRunSleepsAfterEachImageAndSetsTheActionWord) {
  record_sleeps();
  plant_script(SCRIPTS, {LIST1, IMAGE_CMD, LIST2, LIST3, 0});
  mem_write32(SCRIPT_REG, SCRIPTS);
  mem_write16(PROCESS + 0x40, 0x9999);
  set(EAX, 4);
  set(EBX, 0x0302);
  run_ebp(SCRIPT_RUN_WITH_ACTION);
  EXPECT_EQ(sleeps, (std::vector<Sleep>{{4, LIST1, SCRIPTS + 4}, {4, LIST3, SCRIPTS + 16}}));
  EXPECT_EQ(mem_read16(PROCESS + 0x40), 0x0302u);
  EXPECT_EQ(r(EAX), 4u);

  // The variant that clears the action word at the end; a script that ends
  // at once returns without a sleep.
  sleeps.clear();
  plant_script(SCRIPTS, {0});
  mem_write32(SCRIPT_REG, SCRIPTS);
  set(EAX, 7);
  set(EBX, 0x0507);
  run_ebp(SCRIPT_RUN_THEN_CLEAR_ACTION);
  EXPECT_TRUE(sleeps.empty());
  EXPECT_EQ(mem_read16(PROCESS + 0x40), 0u);
  EXPECT_EQ(r(EAX), 7u);
  // With an image: the action word is shown while it runs.
  std::vector<uint32_t> actions;
  harness_stub(engine::PROCESS_SLEEP, [&] { actions.push_back(mem_read16(PROCESS + 0x40)); });
  plant_script(SCRIPTS, {LIST1, 0});
  mem_write32(SCRIPT_REG, SCRIPTS);
  set(EAX, 7);
  set(EBX, 0x0507);
  run_ebp(SCRIPT_RUN_THEN_CLEAR_ACTION);
  EXPECT_EQ(actions, (std::vector<uint32_t>{0x0507}));
  EXPECT_EQ(mem_read16(PROCESS + 0x40), 0u);
}

// Counted runs over a script of five images: count 3 shows three (the
// position then at the fourth), count 0 runs to the end marker; the
// until-end run stops before the marker; aux_reg_58 is given back.
TEST_F(ScriptTest, CountedRunsStopAfterTheCountOrAtTheEnd) {
  struct Case {
    uint32_t routine;
    uint32_t count;
    std::vector<uint32_t> shown;
    uint32_t position;
  };
  // LIST1 lies at a zero low word: it is no end marker.
  const std::vector<uint32_t> five = {LIST2, LIST1, LIST3, LIST4, LIST5};
  for (const Case& c : {Case{SCRIPT_RUN_COUNTED, 3, {LIST2, LIST1, LIST3}, 12},
                        Case{SCRIPT_RUN_COUNTED, 0, five, 24},
                        Case{SCRIPT_RUN_COUNTED, 9, five, 24},
                        Case{SCRIPT_RUN_COUNTED_UNTIL_END, 9, five, 20},
                        Case{SCRIPT_RUN_COUNTED_UNTIL_END, 2, {LIST2, LIST1}, 8},
                        Case{SCRIPT_RUN_COUNTED_UNTIL_END, 3, {LIST2, LIST1, LIST3}, 12}}) {
    // The ticks in the high word, odd or even, are no part of the count.
    for (const uint32_t ticks : {6u, 3u}) {
      SetUp();
      record_sleeps();
      plant_script(SCRIPTS, {LIST2, LIST1, LIST3, LIST4, LIST5, 0});
      mem_write32(SCRIPT_REG, SCRIPTS);
      mem_write32(AUX_REG_58, 0x11223344u);
      set(EAX, (ticks << 16) | c.count);
      run_ebp(c.routine);
      std::vector<uint32_t> shown;
      for (const Sleep& s : sleeps) {
        shown.push_back(s.requested);
        EXPECT_EQ(s.ticks, ticks);
      }
      EXPECT_EQ(shown, c.shown) << std::hex << c.routine << " count " << c.count << " ticks " << ticks;
      EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + c.position) << std::hex << c.routine << " count " << c.count;
      EXPECT_EQ(mem_read32(AUX_REG_58), 0x11223344u);
      EXPECT_EQ(r(EAX), ticks);
    }
  }
}

// The pair run steps both scripts and ends with the second.
TEST_F(ScriptTest, PairRunStepsBothChains) {
  record_sleeps();
  plant_script(SCRIPTS, {LIST1, LIST2, LIST3, 0});
  plant_script(0x0067FFF8u, {LIST4, LIST5, 0});  // in another 64K block, across the next
  mem_write32(SCRIPT_REG, SCRIPTS);
  mem_write32(AUX_REG_58, PART2);
  mem_write32(AUX_REG_5C, 0x0067FFF8u);
  set(EAX, 2);
  run_ebp(SCRIPT_RUN_PAIR);
  EXPECT_EQ(sleeps, (std::vector<Sleep>{{2, LIST1, SCRIPTS + 4}, {2, LIST2, SCRIPTS + 8}}));
  EXPECT_EQ(mem_read32(PART1 + 0x40), LIST3);
  EXPECT_EQ(mem_read32(PART2 + 0x40), LIST5);
  EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + 12);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00680004u);
  EXPECT_EQ(r(EDI), PART1);
}

// script_tick steps on the first call after script_set_delay and then every
// delay-th call; a delay of 0 waits 65,536 calls; a script parked on its end
// marker stays there, and each tick that finds it there says so with ZF = 1.
TEST_F(ScriptTest, ScriptTickStepsEveryDelayCalls) {
  std::vector<uint32_t> script;
  for (int i = 0; i < 40; ++i) script.push_back(LIST1 + 0x10u * i);
  script.push_back(0);
  plant_script(SCRIPTS, script);
  mem_write32(SCRIPT_REG, SCRIPTS);
  for (uint32_t w : {0x3Cu, 0x3Eu}) harness_plant16(PROCESS + w, 0x7700);  // an earlier owner's
  set(EAX, 0xABCD0004u);
  set(ECX, 0x0C0C0C0Cu);
  call(SCRIPT_SET_DELAY);
  EXPECT_EQ(mem_read16(PROCESS + 0x3C), 4u);
  EXPECT_EQ(r(EAX), 0xABCD0004u);
  std::vector<int> stepped;
  for (int n = 1; n <= 13; ++n) {
    const uint32_t before = mem_read32(SCRIPT_REG);
    call(SCRIPT_TICK);
    if (mem_read32(SCRIPT_REG) != before) stepped.push_back(n);
  }
  EXPECT_EQ(stepped, (std::vector<int>{1, 5, 9, 13}));

  set(EAX, 0);
  call(SCRIPT_SET_DELAY);
  stepped.clear();
  for (int n = 1; n <= 65537; ++n) {
    const uint32_t before = mem_read32(SCRIPT_REG);
    call(SCRIPT_TICK);
    if (mem_read32(SCRIPT_REG) != before) stepped.push_back(n);
  }
  EXPECT_EQ(stepped, (std::vector<int>{1, 65537}));

  set(EAX, 0x101);
  call(SCRIPT_SET_DELAY);
  stepped.clear();
  for (int n = 1; n <= 258; ++n) {
    const uint32_t before = mem_read32(SCRIPT_REG);
    call(SCRIPT_TICK);
    if (mem_read32(SCRIPT_REG) != before) stepped.push_back(n);
  }
  EXPECT_EQ(stepped, (std::vector<int>{1, 258})) << "a delay of 257";

  plant_script(SCRIPTS + 0x200, {0, LIST1});
  mem_write32(SCRIPT_REG, SCRIPTS + 0x200);
  set(EAX, 1);
  call(SCRIPT_SET_DELAY);
  for (int n = 0; n < 3; ++n) {
    call(SCRIPT_TICK);
    EXPECT_NE(harness_flags() & 0x40u, 0u) << "ZF = 1: the script has ended, tick " << n;
  }
  EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + 0x200);
}

// image_script_tick gives images at once: 1 jumps, 0 parks the script.
TEST_F(ScriptTest, ImageScriptTickShowsImagesAndFollowsJumps) {
  plant_image(2, 10, 10, 0, 0, 0);
  plant_image(3, 12, 12, 0, 0, 0);
  plant_script(SCRIPTS, {image(2), 1, SCRIPTS + 0x40});
  plant_script(SCRIPTS + 0x40, {1, SCRIPTS + 0x18080});  // into another 64K block
  plant_script(SCRIPTS + 0x18080, {image(3), 0});
  mem_write32(SCRIPT_REG, SCRIPTS);
  set(EAX, 2);
  call(SCRIPT_SET_DELAY);
  images_set.clear();
  std::vector<size_t> shown;
  for (int n = 0; n < 8; ++n) {
    call(IMAGE_SCRIPT_TICK);
    shown.push_back(images_set.size());
  }
  // Calls 1, 3, 5, 7 step: image 2, then two jumps and image 3, then the end.
  EXPECT_EQ(images_set, (std::vector<std::pair<uint32_t, uint32_t>>{{PART1, image(2)}, {PART1, image(3)}}));
  EXPECT_EQ(shown, (std::vector<size_t>{1, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(mem_read32(SCRIPT_REG), SCRIPTS + 0x18084);
  // A delay of 257: the next image 257 calls after the first.
  plant_script(SCRIPTS + 0xFFFC, {image(2), image(3), 0});  // across a 64K boundary
  mem_write32(SCRIPT_REG, SCRIPTS + 0xFFFC);
  set(EAX, 0x101);
  call(SCRIPT_SET_DELAY);
  images_set.clear();
  std::vector<int> at;
  for (int n = 1; n <= 259; ++n) {
    const size_t before = images_set.size();
    call(IMAGE_SCRIPT_TICK);
    if (images_set.size() != before) at.push_back(n);
  }
  EXPECT_EQ(at, (std::vector<int>{1, 258}));
  EXPECT_EQ(images_set, (std::vector<std::pair<uint32_t, uint32_t>>{{PART1, image(2)}, {PART1, image(3)}}));
}

TEST_F(ScriptTest, SecondScriptSelectionAndBlankScript) {
  harness_stub(SCRIPT_SELECT_FOR_KIND, [] { mem_write32(SCRIPT_REG, 0x00700000u + 4 * mem_read32(SCRIPT_REG) + g_cpu.regs[EDI]); });
  mem_write32(SCRIPT_REG, 0x00665555u);  // the caller's own script position
  mem_write32(AUX_REG_5C, 3);
  call(SCRIPT_SELECT_SECOND);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00700000u + 12 + PART1);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00665555u);
  EXPECT_EQ(r(EDI), PART1);

  // The opponent form: the number becomes the script of the opponent's
  // object (+2Ch of the process); EDI and script_reg are kept.
  constexpr uint32_t PROCESS = 0x00650000u, OPPONENT = 0x00641000u;
  harness_plant32(PROCESS + 0x2C, OPPONENT);
  set(ESI, PROCESS);
  mem_write32(AUX_REG_5C, 4);
  call(0x00419B71u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00700000u + 16 + OPPONENT);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00665555u);
  EXPECT_EQ(r(EDI), PART1);
  EXPECT_EQ(r(ESI), PROCESS);

  call(OBJECT_SET_BLANK_SCRIPT);
  EXPECT_EQ(mem_read32(PART1 + 0x40), BLANK_IMAGE_LIST);
}

}  // namespace
}  // namespace objects
