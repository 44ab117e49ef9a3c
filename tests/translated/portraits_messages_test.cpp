// Unit 13: the text message process, the falling portraits screen and the
// sound sequence process (whose loop runs on through unit 14).
#include "tests/translated/ending_fixture.h"

namespace ending {
namespace {

// Exercises guest routines that show a message text, run the falling portraits and play a sound
// sequence. Each test plants guest memory, runs one entry point, then checks the memory left
// behind and the recorded calls, arguments and sleeps. Stubs and random draws have to be set
// before the run, because the routines consume them while running. The rain and the sound sequence
// loop on, so a hook ends them by overwriting the return address on the guest stack. Tests that
// run a process several times clear the records and set the process up again first, or earlier
// calls would be counted too.
class UnitThirteenPortraitsTest : public UnitThirteenEndingTest {
 protected:
  // A portrait in display list B.
  static void portrait(uint32_t object, uint32_t next, int16_t x, int16_t y, uint32_t kind) {
    harness_plant32(object, next);
    // Coordinates are signed but planted as raw 16-bit words, so a y of -10 is stored as FFF6h;
    // the tests cast back to int16_t before comparing with negative values.
    harness_plant16(object + 0x12, static_cast<uint16_t>(x));
    harness_plant16(object + 0x16, static_cast<uint16_t>(y));
    harness_plant32(object + 0x48, kind);
    // EEh is a marker for the palette slot: no test expects it afterwards, so a slot that was not
    // rewritten for a recycled portrait shows up.
    harness_plant16(object + 0x28, 0xEE);
  }
  void halt_at_sleep(int count) {
    // The count is captured by value because the hook runs long after this function has returned.
    on_sleep = [count](int n) {
      // At the chosen sleep the dword at the top of the guest stack becomes FLOW_HALT, so the
      // process stops instead of resuming its loop. Sleeps before that one return normally.
      if (n == count) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
    };
  }
};

TEST_F(UnitThirteenPortraitsTest, MessageTextDependsOnTheInheritedValue) {
  // Both 0 and 2 must pick the second text: this tells a comparison with 1 apart from a test for
  // nonzero, which would treat 2 like 1.
  for (uint32_t value : {1u, 0u, 2u}) {
    calls.clear();
    sleeps.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    harness_plant32(AUX_REG_5C, value);
    ASSERT_TRUE(run(TEXT_MESSAGE_PROCESS));
    EXPECT_EQ(arguments(BUILD_OBJECTS_50EFEC, EAX), std::vector<uint32_t>{value == 1 ? 0x0050D26Cu : 0x0050D27Au});
    // The colour cycle: a process 3001h at 0041A0B0h, linked after this one,
    // with the data address in aux_reg_5c; the text's delete ends it too.
    ASSERT_EQ(calls_of(PROCESS_CREATE).size(), 1u);
    const Call create = calls_of(PROCESS_CREATE)[0];
    EXPECT_EQ(create.regs[EDX], PALETTE_CYCLE_PROCESS);
    // Only the low word of EBX is compared; the upper half is left open.
    EXPECT_EQ(create.regs[EBX] & 0xFFFFu, 0x3001u);
    EXPECT_EQ(create.regs[ESI], FLOW_PROCESS);
    EXPECT_EQ(create.aux_5c, 0x0050D288u);
    EXPECT_EQ(sequence({BUILD_OBJECTS_50EFEC, PROCESS_CREATE, SOUND_EFFECT, PROCESS_SLEEP, DELETE_TAG_3001,
                        SOUND_EFFECT_EITHER_PLAYER, PROCESS_EXIT}),
              (std::vector<uint32_t>{BUILD_OBJECTS_50EFEC, PROCESS_CREATE, SOUND_EFFECT, PROCESS_SLEEP,
                                     DELETE_TAG_3001, SOUND_EFFECT_EITHER_PLAYER, PROCESS_EXIT}));
    EXPECT_EQ(arguments(SOUND_EFFECT, EAX), std::vector<uint32_t>{0x26});
    EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX), std::vector<uint32_t>{0x72});
    EXPECT_EQ(ticks(), std::vector<uint32_t>{48});
  }
}

TEST_F(UnitThirteenPortraitsTest, ScreenStartsTheRainAndTheColourCycleAndReturns) {
  // Planted as 1 so that the 0 expected below proves that the screen routine cleared it.
  harness_plant8(0x0054447Eu, 1);
  ASSERT_TRUE(ebp_call(FALLING_PORTRAITS_SCREEN));
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
  EXPECT_EQ(mem_read8(0x0054447Eu), 0u);
  EXPECT_EQ(arguments(START_SCENE, EAX), std::vector<uint32_t>{0x005008F4u});
  EXPECT_EQ(sequence({CLIP_WINDOW_RESET, START_SCENE, CULL_OFFSCREEN_SPRITES, PROCESS_SLEEP, DISPLAY_RESET}),
            (std::vector<uint32_t>{CLIP_WINDOW_RESET, START_SCENE, CULL_OFFSCREEN_SPRITES, PROCESS_SLEEP,
                                   DISPLAY_RESET}));
  // The order matters for the index below: the rain is created first, so entry 1 is the colour
  // cycle, the one whose data address is checked.
  EXPECT_EQ(arguments(PROCESS_CREATE, EDX), (std::vector<uint32_t>{PORTRAIT_RAIN, PALETTE_CYCLE_PROCESS}));
  for (uint32_t id : arguments(PROCESS_CREATE, EBX)) EXPECT_EQ(id & 0xFFFFu, 0x3001u);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[1].aux_5c, 0x0050D292u);
  EXPECT_EQ(ticks(), std::vector<uint32_t>{2});
}

TEST_F(UnitThirteenPortraitsTest, RainPlacesTwoColumnsOfFiveRowsThenLetsThemFall) {
  for (uint32_t k = 0; k < 7; ++k) {
    // Seven headers, 100h bytes apart, each with its own palette address at +0Ch. Kind 3, for
    // example, has its header at 00660300h and its palette at 00670073h, so a wrong kind is
    // visible in either value.
    harness_plant32(PORTRAIT_HEADERS + 4 * k, 0x00660000u + 0x100u * k);
    harness_plant32(0x00660000u + 0x100u * k + 0x0C, 0x00670070u + k);
  }
  std::vector<uint32_t> frozen, descriptions;
  // Samples the flag at each insertion: it must be 1 while the ten portraits are being linked in
  // and 0 again by the time the process sleeps.
  stub(DISPLAY_INSERT_B, [&] { frozen.push_back(mem_read8(MOTION_FROZEN)); });
  uint32_t* r = g_cpu.regs;
  stub(OBJECT_CREATE_FROM_DESC, [&, r] {
    descriptions.push_back(mem_read32(0x00524B60u));
    r[EDI] = CREATED_OBJECT + 0x100u * made++;
    // Moves the description pointer on after each object. The rain must therefore set it again for
    // every portrait; otherwise the second would be read from 0050D2ACh and the list of ten equal
    // addresses would fail.
    mem_write32(0x00524B60u, mem_read32(0x00524B60u) + 16);
  });
  // The slot that holds palette k is k: not the palette's address.
  stub(PALETTE_ACQUIRE, [r] { r[EAX] = (r[EAX] & 0x0Fu) | 0x00AB0000u; });
  // Stopping at the first sleep leaves the initial placement as it was made, before any walk over
  // the list.
  halt_at_sleep(1);
  ASSERT_TRUE(run(PORTRAIT_RAIN));
  const std::vector<uint32_t> xy = arguments(OBJECT_SET_XY, EDX);
  std::vector<uint32_t> expected_xy, expected_kinds;
  for (int32_t row = 0; row < 5; ++row) {
    // EDX packs y in the high word and x in the low one. Row 0 is at -32, so its left portrait
    // gives FFE00004h; row 4 is at 196 and its right one gives 00C4010Eh. The cast comes before
    // the shift so that a negative y is shifted as unsigned.
    const uint32_t y = static_cast<uint32_t>(-32 + 57 * row) << 16;
    expected_xy.push_back(y | 4u);
    expected_xy.push_back(y | 270u);
    // Kinds run 5, 4, 3, 2, 1 from the top row down, the same in both columns, so vertical
    // neighbours differ from the start.
    expected_kinds.push_back(static_cast<uint32_t>(5 - row));
    expected_kinds.push_back(static_cast<uint32_t>(5 - row));
  }
  EXPECT_EQ(xy, expected_xy);
  std::vector<uint32_t> kinds, headers;
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t object = CREATED_OBJECT + 0x100u * i;
    kinds.push_back(mem_read32(object + 0x48));
    EXPECT_EQ(mem_read32(object + 0x0C), 0x25800u);
    // The slot is a word: the stub also returns 00ABh in the upper half of EAX, which must not
    // show up in this comparison.
    EXPECT_EQ(mem_read16(object + 0x28), mem_read32(object + 0x48)) << "the slot of its kind's palette";
  }
  EXPECT_EQ(descriptions, std::vector<uint32_t>(10, 0x0050D29Cu)) << "each from the portrait description";
  std::vector<uint32_t> palettes;  // each kind's palette, from its header
  for (uint32_t kind : expected_kinds) palettes.push_back(0x00670070u + kind);
  EXPECT_EQ(arguments(PALETTE_ACQUIRE, EAX), palettes);
  EXPECT_EQ(kinds, expected_kinds);
  EXPECT_EQ(arguments(OBJECT_CREATE_FROM_DESC, EDX), std::vector<uint32_t>(10, 0x4002u));
  // The tenth image belongs to row 4, whose kind is 1, hence the header at 00660100h.
  EXPECT_EQ(calls_of(OBJECT_SET_IMAGE)[9].regs[EBX], 0x00660100u);
  EXPECT_EQ(frozen, std::vector<uint32_t>(10, 1));
  EXPECT_EQ(mem_read8(MOTION_FROZEN), 0u);
  EXPECT_EQ(ticks(), std::vector<uint32_t>{3});
}

// A portrait is recycled once its y exceeds 198, and only if its own column has one at y 0 or less
// to go above. The list mixes both sides of each limit: 199 against 198, and -10 against 1.
TEST_F(UnitThirteenPortraitsTest, PortraitPastTheBottomMovesAboveItsColumnsTopWithAnotherKind) {
  for (uint32_t k = 0; k < 7; ++k) {
    harness_plant32(PORTRAIT_HEADERS + 4 * k, 0x00660000u + 0x100u * k);
    harness_plant32(0x00660000u + 0x100u * k + 0x0C, 0x00670070u + k);
  }
  const uint32_t a = OBJECTS, b = OBJECTS + 0x100u, c = OBJECTS + 0x200u, d = OBJECTS + 0x300u,
                 e = OBJECTS + 0x400u;
  portrait(a, b, 4, 199, 2);    // fallen out: moves above e
  portrait(b, c, 270, 198, 1);  // still falling
  portrait(c, d, 270, 230, 3);  // fallen out, but its column has none at the top
  portrait(d, e, 4, 40, 5);
  portrait(e, OBJECTS + 0x500u, 4, -10, 6);  // the column's top one
  portrait(OBJECTS + 0x500u, 0, 270, 1, 4);  // just below the top edge: not at the top
  harness_plant32(LIST_B, a);
  randoms = {7};  // draws 6, the kind above: 0 instead
  uint32_t* r = g_cpu.regs;
  stub(PALETTE_ACQUIRE, [r] { r[EAX] = (r[EAX] & 0x0Fu) | 0x00AB0000u; });  // palette k in slot k
  // Three sleeps enclose two walks, so the second walk also shows that a portrait already moved is
  // left alone.
  halt_at_sleep(3);
  // One address apart from the planted portraits serves for all that the rain creates, which keeps
  // its setup from overwriting them.
  stub(OBJECT_CREATE_FROM_DESC, [] { g_cpu.regs[EDI] = 0x00680000u; });  // the rain's own portraits
  ASSERT_TRUE(run(PORTRAIT_RAIN));
  // The top portrait is at -10 and rows are 57 apart, so the new y is -10 - 57 = -67.
  EXPECT_EQ(static_cast<int16_t>(mem_read16(a + 0x16)), -67);
  EXPECT_EQ(mem_read32(a + 0x48), 0u);
  EXPECT_EQ(mem_read16(a + 0x28), 0u) << "the slot of kind 0's palette";
  EXPECT_EQ(arguments(PALETTE_ACQUIRE, EAX).back(), 0x00670070u) << "kind 0's palette";
  EXPECT_EQ(calls_of(OBJECT_SET_IMAGE).back().regs[EBX], 0x00660000u);
  EXPECT_EQ(calls_of(OBJECT_SET_IMAGE).back().regs[EDI], a);
  EXPECT_EQ(mem_read16(b + 0x16), 198u);
  EXPECT_EQ(mem_read16(c + 0x16), 230u);
  EXPECT_EQ(mem_read32(c + 0x48), 3u);
  // The first walk ended at c; the second recycles nothing more (a is at -67 now).
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{7});
  EXPECT_EQ(ticks(), (std::vector<uint32_t>{3, 3, 3}));
}

TEST_F(UnitThirteenPortraitsTest, BothColumnsLeaveTheBottomInOneWalk) {
  for (uint32_t k = 0; k < 7; ++k) {
    harness_plant32(PORTRAIT_HEADERS + 4 * k, 0x00660000u + 0x100u * k);
    harness_plant32(0x00660000u + 0x100u * k + 0x0C, 0x00670070u + k);
  }
  const uint32_t top_left = OBJECTS, left = OBJECTS + 0x100u, right = OBJECTS + 0x200u, top_right = OBJECTS + 0x300u,
                 bottom_right = OBJECTS + 0x400u;
  // This one stands before the fallen portrait in the list, so the search for a column's top has
  // to cover earlier entries as well as later ones.
  portrait(top_left, left, 4, -10, 3);  // above the top edge: it stays
  portrait(left, right, 4, 200, 1);
  portrait(right, top_right, 270, 201, 2);
  portrait(top_right, bottom_right, 270, 0, 4);
  portrait(bottom_right, 0, 270, 198, 5);  // at the bottom edge: it keeps falling
  harness_plant32(LIST_B, top_left);
  // The draws are used in list order: 5 gives kind 4 for the left portrait, above kind 3, and 4
  // gives kind 3 for the right one, above kind 4. Neither clashes, so neither is stepped on.
  randoms = {5, 4};
  stub(OBJECT_CREATE_FROM_DESC, [] { g_cpu.regs[EDI] = 0x00680000u; });  // the rain's own portraits
  halt_at_sleep(2);
  ASSERT_TRUE(run(PORTRAIT_RAIN));
  EXPECT_EQ(static_cast<int16_t>(mem_read16(top_left + 0x16)), -10);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(left + 0x16)), -67);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(right + 0x16)), -57);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(top_right + 0x16)), 0);
  EXPECT_EQ(static_cast<int16_t>(mem_read16(bottom_right + 0x16)), 198);
  EXPECT_EQ(mem_read32(left + 0x48), 4u);
  EXPECT_EQ(mem_read32(right + 0x48), 3u);
  // Each takes its new kind's portrait and the slot of that portrait's palette.
  const std::vector<Call> images = calls_of(OBJECT_SET_IMAGE);
  // Guards the index size() - 2 below, which would wrap around on a shorter list. The last two
  // images are the recycled ones; those before them come from the initial placement.
  ASSERT_GE(images.size(), 2u);
  EXPECT_EQ(images[images.size() - 2].regs[EBX], 0x00660400u);
  EXPECT_EQ(images.back().regs[EBX], 0x00660300u);
  // No palette stub is set here, and the expected slot is the low byte of the palette address
  // itself: 00670074h for kind 4.
  EXPECT_EQ(mem_read16(left + 0x28), 0x74u);
  EXPECT_EQ(mem_read16(right + 0x28), 0x73u);
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), (std::vector<uint32_t>{7, 7}));
  EXPECT_EQ(ticks(), (std::vector<uint32_t>{3, 3}));
}

TEST_F(UnitThirteenPortraitsTest, NewKindDiffersFromTheOneAboveAndWrapsToZero) {
  for (uint32_t k = 0; k < 7; ++k) harness_plant32(PORTRAIT_HEADERS + 4 * k, 0x00660000u + 0x100u * k);
  struct Case {
    uint32_t draw;
    uint32_t above;
    uint32_t kind;
  };
  // The kind is the draw minus one, plus one more if that equals the kind above, with 7 becoming
  // 0. Draw 3 gives 2: under a 2 it becomes 3, under a 4 it stays 2. Draw 7 gives 6, which above a
  // 6 steps to 7 and wraps to 0.
  for (const Case& t : {Case{7, 6, 0}, Case{3, 2, 3}, Case{3, 4, 2}, Case{1, 5, 0}}) {
    calls.clear();
    sleeps.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    portrait(OBJECTS, OBJECTS + 0x100u, 270, 250, 6);
    portrait(OBJECTS + 0x100u, 0, 270, 0, t.above);  // y 0 counts as the top
    harness_plant32(LIST_B, OBJECTS);
    randoms = {t.draw};
    halt_at_sleep(2);
    ASSERT_TRUE(run(PORTRAIT_RAIN));
    EXPECT_EQ(mem_read32(OBJECTS + 0x48), t.kind) << t.draw << " " << t.above;
    EXPECT_EQ(static_cast<int16_t>(mem_read16(OBJECTS + 0x16)), -57);
  }
}

TEST_F(UnitThirteenPortraitsTest, SoundSequencePlaysTheFixedListThenRandomOnesThroughUnit14) {
  for (uint32_t i = 0; i < 5; ++i) harness_plant32(EFFECT_LISTS + 4 * i, 0x00690000u + 0x100u * i);
  std::vector<uint32_t> lists;
  ebp_stub(PLAY_EFFECT_LIST, [&] {
    lists.push_back(mem_read32(SCRIPT_REG));
    // The fifth list ends the run: one fixed list and four random ones, matching the four planted
    // draws.
    if (lists.size() == 5) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  });
  // Draws count from 1 while the table counts from 0, so draw 3 selects entry 2, the list at
  // 00690200h.
  randoms = {3, 5, 1, 2};
  ASSERT_TRUE(run(SOUND_SEQUENCE_PROCESS));
  EXPECT_EQ(lists, (std::vector<uint32_t>{0x0050D2ACu, 0x00690200u, 0x00690400u, 0x00690000u, 0x00690100u}));
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>(4, 5));
  EXPECT_EQ(ticks(), std::vector<uint32_t>{128});
  // The loop's calls return to unit 14's first address, which leads back here.
  const std::vector<Call> plays = calls_of(PLAY_EFFECT_LIST);
  // The fixed list and the random ones are played from different call sites, so their return
  // addresses differ.
  EXPECT_EQ(plays[0].return_eip, SOUND_SEQUENCE_CHOICE);
  EXPECT_EQ(plays[1].return_eip, 0x00413499u);
}

}  // namespace
}  // namespace ending
