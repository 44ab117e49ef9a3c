// Unit 13: the per-character ending pages, the common ending with its parade
// and kind-7 act, and the credits roll.
#include "tests/translated/ending_fixture.h"

#include <cstring>
#include <string>

namespace ending {
namespace {

class UnitThirteenCreditsTest : public UnitThirteenEndingTest {
 protected:
  static void plant_text(uint32_t address, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) harness_plant8(address + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
  }
  // Texts of the common ending: a first line, seven parade lines, empty credit lists.
  static void plant_common_texts() {
    plant_text(0x0050D092u, std::string("HERE\0", 5));
    plant_text(0x0050D0B6u, std::string("K0\0K1\0K2\0K3\0K4\0K5\0K6\0", 21));
    for (uint32_t list : {0x0050CD10u, 0x0050CE33u, 0x0050CFAFu}) harness_plant8(list, 0xFF);
  }
  std::vector<uint32_t> created_entries() const { return arguments(PROCESS_CREATE, EDX); }
};

TEST_F(UnitThirteenCreditsTest, CharacterAboveSixHasNoEnding) {
  for (uint32_t c : {7u, 8u, 0x80000000u}) {
    calls.clear();
    sleeps.clear();
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    harness_set_reg(EAX, c);
    ASSERT_TRUE(ebp_call(SCENE_SETUP_INDEXED));
    EXPECT_TRUE(calls.empty()) << c;
    EXPECT_TRUE(sleeps.empty()) << c;
    EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
  }
}

TEST_F(UnitThirteenCreditsTest, TwoPagesOfTheCharacterThenTheCommonEndingReturnsToTheCaller) {
  const uint32_t c = 6;  // the last character with an ending
  plant_common_texts();
  harness_plant32(0x0050BDD0u + 4 * c, 0x00680000u);
  harness_plant32(0x0050BDF0u + 4 * c, 0x00681000u);
  harness_plant32(0x0050CC60u + 4 * c, 0x00682000u);  // two descriptors
  harness_plant32(0x00682000u, 0x00683000u);
  harness_plant32(0x00682004u, 0x00690000u);  // a descriptor at a 64 KiB boundary
  harness_plant32(0x0050CC80u + 4 * c, 0x00682010u);  // one descriptor
  harness_plant32(0x00682010u, 0x00683200u);
  harness_plant32(0x0050CCA0u + 8 * c, 0x00200010u);
  harness_plant32(0x0050CCA0u + 8 * c + 4, 0x00300020u);
  harness_plant32(0x0050CCD8u + 8 * c, 0x05001234u);
  harness_plant32(0x0050CCD8u + 8 * c + 4, 0x06005678u);
  std::vector<uint32_t> positions;
  stub(DRAW_PICTURE, [&] { positions.push_back(mem_read32(AUX_REG_58)); });
  harness_plant32(0x00524D20u, 0x00534868u);  // shown: screen buffer B
  harness_plant32(AUX_REG_58, 0x00010001u);
  harness_plant16(FLOW_PROCESS + 0x3C, 0x0140);  // a countdown of the process left above 255
  // display_init stops the frame step; each page starts it again.
  stub(DISPLAY_INIT, [] { harness_plant8(GAME_RUNNING, 0); });
  std::vector<uint32_t> running;
  on_sleep = [&](int) { running.push_back(mem_read8(GAME_RUNNING)); };
  harness_set_reg(EAX, c);
  ASSERT_TRUE(ebp_call(SCENE_SETUP_INDEXED, 400000));
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
  ASSERT_GE(running.size(), 14u);
  EXPECT_EQ(std::vector<uint32_t>(running.begin(), running.begin() + 14), std::vector<uint32_t>(14, 1u));
  // Per page: its scene, the fade down, two emptyings of the display lists
  // around the texts, the fade in and out, the clearing and the reset.
  const std::vector<uint32_t> page_calls = {DISPLAY_INIT,         START_SCENE,       CULL_OFFSCREEN_SPRITES,
                                            FADE_PALETTES_5122B8, DISPLAY_RESET,     DISPLAY_RESET,
                                            FADE_PALETTES_5122B8, FADE_PALETTES_512364, CLEAR_ALL_SCREENS,
                                            RESET_ROUND_PROCESSES};
  const std::vector<uint32_t> seen =
      sequence({DISPLAY_INIT, START_SCENE, CULL_OFFSCREEN_SPRITES, FADE_PALETTES_5122B8, DISPLAY_RESET,
                FADE_PALETTES_512364, CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES});
  ASSERT_GE(seen.size(), 20u);
  EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + 10), page_calls);
  EXPECT_EQ(std::vector<uint32_t>(seen.begin() + 10, seen.begin() + 20), page_calls);

  // Each page: 2 + 2 + 1 + 30 + 500 + 16 + 2 = 553 ticks.
  const std::vector<uint32_t> page = {2, 2, 1, 30, 500, 16, 2};
  const std::vector<uint32_t> t = ticks();
  ASSERT_GE(t.size(), 17u);
  std::vector<uint32_t> first(t.begin(), t.begin() + 14);
  std::vector<uint32_t> both = page;
  both.insert(both.end(), page.begin(), page.end());
  EXPECT_EQ(first, both);
  EXPECT_EQ(arguments(START_SCENE, EAX), (std::vector<uint32_t>{0x00680000u, 0x00681000u}));
  EXPECT_EQ(arguments(DRAW_PICTURE, EDI), (std::vector<uint32_t>{0x00701234u, 0x00705678u}));
  EXPECT_EQ(arguments(DRAW_PICTURE, EAX), (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(positions, (std::vector<uint32_t>{0x00200010u, 0x00300020u}));
  // Every fade of the pages and of the common ending leaves the palettes of
  // the skip list alone: two fades down and one up per page, two up after.
  EXPECT_EQ(arguments(FADE_PALETTES_5122B8, EAX), std::vector<uint32_t>(4, 0x00509ADCu));
  EXPECT_EQ(arguments(FADE_PALETTES_512302, EAX), std::vector<uint32_t>(4, 0x00509ADCu));
  for (uint32_t list : arguments(FADE_PALETTES_512364, EAX)) EXPECT_EQ(list, 0x00509ADCu) << "each page's fade out";
  EXPECT_EQ(mem_read32(0x00524D20u), 0x00524E68u);  // the faded-in page is shown from buffer A
  // Page 0's two texts, page 1's one, then the kind-7 act's three.
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x00683000u, 0x00690000u, 0x00683200u,
                                                                      0x0050D198u, 0x0050D1D8u, 0x0050D21Cu}));
  // The common ending's scenes followed, and its last fade-out ended the flow.
  EXPECT_EQ(calls_of(SCENE_START_INDEXED).size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>(t.end() - 3, t.end()), (std::vector<uint32_t>{300, 16, 2}));

  // Empty text lists on both pages: no text, each page still shown its full time.
  calls.clear();
  sleeps.clear();
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  harness_plant32(0x0050CC60u + 4 * c, 0x00682100u);
  harness_plant32(0x0050CC80u + 4 * c, 0x00682100u);
  harness_set_reg(EAX, c);
  ASSERT_TRUE(ebp_call(SCENE_SETUP_INDEXED, 400000));
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050D198u, 0x0050D1D8u, 0x0050D21Cu}));
  const std::vector<uint32_t> t2 = ticks();
  ASSERT_GE(t2.size(), 14u);
  EXPECT_EQ(std::vector<uint32_t>(t2.begin(), t2.begin() + 14), both);
}

TEST_F(UnitThirteenCreditsTest, CommonEndingParadesSevenKindsThenKind7ThenCredits) {
  plant_common_texts();
  // One line in each credit list: a line, then a period of its list.
  plant_text(0x0050CD10u, std::string("C1\0\xFF", 4));
  plant_text(0x0050CE33u, std::string("C2\0\xFF", 4));
  plant_text(0x0050CFAFu, std::string("C3\0\xFF", 4));
  harness_plant32(P1_KIND, 0x00010002u);
  harness_plant32(AUX_REG_5C, 0x12340000u);
  // Loading a Descriptor24 puts its font address into aux_reg_5c: each parade
  // fighter's kind and each scene number replace it whole.
  stub(LOAD_DESCRIPTOR24, [] {
    g_cpu.regs[EBX] = 0x00390F20u;
    mem_write32(AUX_REG_5C, 0x0050EEECu);
  });
  ebp_stub(CALL_DESCRIPTOR24, [] { mem_write32(AUX_REG_5C, 0x0050EEECu); });
  harness_plant16(0x0055634Eu, 0x1234);
  harness_plant16(FLOW_PROCESS + 0x3E, 0x0103);  // a countdown left above 255
  harness_plant8(GAME_RUNNING, 1);
  harness_plant8(FIGHT_ENABLED, 1);
  // The bytes after the flags it sets are not its own.
  for (uint32_t next : {GAME_RUNNING + 1, FIGHT_ENABLED + 1, MOTION_FROZEN + 1, GAME_MODE + 1u}) harness_plant8(next, 0x5A);
  std::vector<uint32_t> stopped_ticks, frozen_ticks;
  on_sleep = [&](int) {
    if (mem_read8(GAME_RUNNING) == 0) stopped_ticks.push_back(sleeps.back() & 0xFFFFu);
    if (mem_read8(MOTION_FROZEN) != 0) frozen_ticks.push_back(sleeps.back() & 0xFFFFu);
  };
  ASSERT_TRUE(ebp_call(COMMON_ENDING, 400000));
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
  // The frame step stands only for the two ticks after each scene's start;
  // all moves stand still for 80 ticks after each parade fighter.
  EXPECT_EQ(stopped_ticks, (std::vector<uint32_t>{2, 2, 2}));
  EXPECT_EQ(frozen_ticks, std::vector<uint32_t>(7, 80));
  EXPECT_EQ(sequence({SCENE_START_INDEXED, KILL_TRANSIENT_PROCESSES, START_FADE_PROCESS_4275F2, CLEAR_ALL_SCREENS,
                      RESET_ROUND_PROCESSES, FADE_PALETTES_512364}),
            (std::vector<uint32_t>{SCENE_START_INDEXED, KILL_TRANSIENT_PROCESSES, START_FADE_PROCESS_4275F2,
                                   CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES, SCENE_START_INDEXED,
                                   KILL_TRANSIENT_PROCESSES, KILL_TRANSIENT_PROCESSES, START_FADE_PROCESS_4275F2,
                                   CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES, SCENE_START_INDEXED,
                                   FADE_PALETTES_512364, CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES}));

  const std::vector<uint32_t> creates = created_entries();
  std::vector<uint32_t> expected = {CREDITS_TEXT_REAPER};
  for (int k = 0; k < 7; ++k) expected.push_back(ENDING_PARADE_FIGHTER);
  expected.push_back(FIGHTER_PROCESS_START_P1);
  expected.push_back(CREDITS_TEXT_REAPER);
  EXPECT_EQ(creates, expected);
  std::vector<uint32_t> kinds;
  for (const Call& c : calls_of(PROCESS_CREATE)) {
    EXPECT_EQ(c.regs[EBX] & 0xFFFFu, 0x3001u);
    if (c.regs[EDX] == ENDING_PARADE_FIGHTER) kinds.push_back(c.aux_5c);
    if (c.regs[EDX] == FIGHTER_PROCESS_START_P1) { EXPECT_EQ(c.fight_enabled, 0u); }
  }
  EXPECT_EQ(kinds, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
  // The first line and the seven parade lines, one after the other, then the credits.
  std::vector<uint32_t> shown = {0x0050D092u};
  for (uint32_t i = 0; i < 7; ++i) shown.push_back(0x0050D0B6u + 3 * i);
  for (uint32_t list : {0x0050CD10u, 0x0050CE33u, 0x0050CFAFu}) shown.push_back(list);
  EXPECT_EQ(lines, shown);
  std::vector<uint32_t> scenes;
  for (const Call& c : calls_of(SCENE_START_INDEXED)) scenes.push_back(c.aux_5c);
  EXPECT_EQ(scenes, (std::vector<uint32_t>{5, 2, 3}));
  // The kind-7 fighter's process (the ninth record) turns into kind 8.
  ASSERT_EQ(calls_of(PROCESS_RESTART).size(), 1u);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], NEW_RECORD + 8 * 0x100u);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EDX], FIGHTER_MORPH_BACK_AND_DISPATCH);
  EXPECT_EQ(mem_read32(FLOW_PROCESS + 0x24), NEW_RECORD + 8 * 0x100u);
  EXPECT_EQ(mem_read32(P1_KIND), 7u);
  EXPECT_EQ(mem_read8(GAME_MODE), 11u);
  EXPECT_EQ(mem_read16(0x0055634Eu), 35u);
  EXPECT_EQ(mem_read8(MOTION_FROZEN), 0u);
  for (uint32_t next : {GAME_RUNNING + 1, FIGHT_ENABLED + 1, MOTION_FROZEN + 1, GAME_MODE + 1u}) {
    EXPECT_EQ(mem_read8(next), 0x5Au) << std::hex << next;
  }
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3003u, 0x3003u}));
  // 192, then 166 + 80 per kind; each list's line keeps its period, then the pauses.
  const std::vector<uint32_t> t = ticks();
  EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + 4), (std::vector<uint32_t>{2, 192, 166, 80}));
  EXPECT_EQ(std::vector<uint32_t>(t.end() - 9, t.end()), (std::vector<uint32_t>{40, 64, 64, 27, 96, 48, 300, 16, 2}));
  EXPECT_EQ(total_ticks(), 2 + 192 + 7 * 246 + 150 + 48 + 2 + 30 + 80 + 160 + 10 + 208 + 10 + 192 + 48 + 2 + 40 + 64 +
                               64 + 27 + 96 + 48 + 300 + 16 + 2u);

  // Without a record for the kind-7 fighter nothing is restarted.
  calls.clear();
  lines.clear();
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  pool_empty = true;
  harness_plant32(LIST_D, 0);
  ASSERT_TRUE(ebp_call(COMMON_ENDING, 400000));
  EXPECT_TRUE(calls_of(PROCESS_RESTART).empty());

  // A record at a 64 KiB boundary is a record all the same.
  calls.clear();
  use_process(FLOW_PROCESS, FLOW_OBJECT);
  pool_empty = false;
  created = (0x00610000u - NEW_RECORD) / 0x100u - 8;  // the ninth record lands on 00610000h
  harness_plant32(LIST_D, 0);
  ASSERT_TRUE(ebp_call(COMMON_ENDING, 400000));
  ASSERT_EQ(calls_of(PROCESS_RESTART).size(), 1u);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], 0x00610000u);
}

TEST_F(UnitThirteenCreditsTest, CreditListsScrollLinesAndBlanksAndEndAtFF) {
  plant_text(0x00690000u, std::string("AB\0\0CD\0\xFF", 8));
  harness_plant8(0x00691000u, 0xFF);
  harness_set_reg(EAX, 27);
  harness_set_reg(EDI, 0x00690000u);
  ASSERT_TRUE(ebp_call(CREDITS_SCROLL_TEXTS));
  EXPECT_EQ(lines, (std::vector<uint32_t>{0x00690000u, 0x00690004u}));
  EXPECT_EQ(ticks(), (std::vector<uint32_t>{27, 27, 27}));  // AB, the blank line, CD
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050D17Cu, 0x0050D17Cu}));
  // Both line objects rise in list D, the first as its head.
  const uint32_t first = OBJECTS + 0x100u, second = OBJECTS + 0x200u;
  EXPECT_EQ(mem_read32(LIST_D), first);
  EXPECT_EQ(mem_read32(first), second);
  EXPECT_EQ(mem_read32(first + 0x0C), 0xFFFF3800u);
  EXPECT_EQ(mem_read32(second + 0x0C), 0xFFFF3800u);
  EXPECT_EQ(mem_read32(LIST_C), 0u);

  // A list that starts with FFh: nothing, not even a sleep.
  sleeps.clear();
  lines.clear();
  harness_set_reg(EDI, 0x00691000u);
  ASSERT_TRUE(ebp_call(CREDITS_SCROLL_TEXTS));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(sleeps.empty());
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);

  // A text may begin with a control code (01h to 1Fh): only a 0 byte is a
  // blank line and only FFh ends the list.
  lines.clear();
  plant_text(0x00691800u, std::string("\x01\x05Z\0\xFF", 5));
  harness_set_reg(EDI, 0x00691800u);
  ASSERT_TRUE(ebp_call(CREDITS_SCROLL_TEXTS));
  EXPECT_EQ(lines, std::vector<uint32_t>{0x00691800u});
  lines.clear();

  // credits_show_line on an empty text (a parade line may be one): EDI steps
  // past its 0 and nothing is placed or risen.
  calls.clear();
  plant_text(0x00692000u, std::string("\0X\0", 3));
  const uint32_t waiting = OBJECTS + 0x3000u;  // a text of list C that has not risen
  harness_plant32(waiting, 0);
  harness_plant32(waiting + 0x0C, 0);
  harness_plant32(LIST_C, waiting);
  harness_set_reg(EDI, 0x00692000u);
  ASSERT_TRUE(ebp_call(CREDITS_SHOW_LINE));
  EXPECT_EQ(harness_reg(EDI), 0x00692001u);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(calls_of(LOAD_DESCRIPTOR24).empty());
  EXPECT_EQ(mem_read32(LIST_C), waiting);
  EXPECT_EQ(mem_read32(waiting + 0x0C), 0u);
  EXPECT_EQ(harness_reg(EBP), FLOW_PROCESS + DATA_STACK);
}

TEST_F(UnitThirteenCreditsTest, RisingChainAppendsAfterListDAndAnEmptyListCIsLeft) {
  const uint32_t d1 = OBJECTS + 0x1000u, c1 = OBJECTS, c2 = OBJECTS + 0x1200u;  // c1 at a 64 KiB boundary
  harness_plant32(LIST_D, d1);
  harness_plant32(d1, 0);
  harness_plant32(d1 + 0x0C, 0x1234u);
  harness_plant32(LIST_C, c1);
  harness_plant32(c1, c2);
  harness_plant32(c2, 0);
  ASSERT_TRUE(call(CREDITS_RISE_NEW_TEXTS));
  EXPECT_EQ(mem_read32(LIST_C), 0u);
  EXPECT_EQ(mem_read32(d1), c1);
  EXPECT_EQ(mem_read32(d1 + 0x0C), 0x1234u);
  EXPECT_EQ(mem_read32(c1 + 0x0C), 0xFFFF3800u);
  EXPECT_EQ(mem_read32(c2 + 0x0C), 0xFFFF3800u);
  ASSERT_TRUE(call(CREDITS_RISE_NEW_TEXTS));  // list C empty: nothing changes
  EXPECT_EQ(mem_read32(d1), c1);
  EXPECT_EQ(mem_read32(c2), 0u);
}

TEST_F(UnitThirteenCreditsTest, ReaperDeletesLinesAtMinus12AndAbove) {
  const int16_t ys[] = {-11, -12, 5, -40, 200};  // 200: a word, not the byte C8h
  uint32_t link = LIST_D;
  for (int i = 0; i < 5; ++i) {
    const uint32_t object = OBJECTS + 0x100u * static_cast<uint32_t>(i);
    harness_plant32(link, object);
    harness_plant16(object + 0x16, static_cast<uint16_t>(ys[i]));
    link = object;
  }
  harness_plant32(link, 0);
  on_sleep = [](int n) {
    if (n == 2) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  };
  ASSERT_TRUE(run(CREDITS_TEXT_REAPER));
  EXPECT_EQ(ticks(), (std::vector<uint32_t>{16, 16}));
  EXPECT_EQ(arguments(OBJECT_DELETE_D, EAX), (std::vector<uint32_t>{OBJECTS + 0x100u, OBJECTS + 0x300u}));
  EXPECT_EQ(mem_read32(LIST_D), OBJECTS);
  EXPECT_EQ(mem_read32(OBJECTS), OBJECTS + 0x200u);
  EXPECT_EQ(mem_read32(OBJECTS + 0x200u), OBJECTS + 0x400u);
  EXPECT_EQ(mem_read32(OBJECTS + 0x400u), 0u);
}

TEST_F(UnitThirteenCreditsTest, ParadeFighterJumpsInWithItsKindsSoundAndSpeed) {
  harness_plant8(0x0050DEA4u + 4, 0x9C);  // kind 4's sound code
  harness_plant32(0x0050D250u + 16, 0xFFFE0000u);
  harness_plant32(AUX_REG_5C, 4);
  harness_plant32(AUX_REG_58, 0x58585858u);
  harness_plant32(0x00524B4Cu, 0x4C4C4C4Cu);
  uint32_t* r = g_cpu.regs;
  // The creation leaves script_reg at the stance script's next image list, a pointer.
  stub(PLAYER1_FIGHTER_CREATE, [r] {
    r[EDI] = CREATED_OBJECT;
    mem_write32(CREATED_OBJECT + 0x48, r[EAX]);
    mem_write32(SCRIPT_REG, 0x00700004u);
  });
  std::vector<uint32_t> fall_gravity;  // aux_reg_58 and 00524B4Ch as the fall starts
  ebp_stub(OBJECT_FALL_LOOP, [&] {
    fall_gravity = {mem_read32(AUX_REG_58), mem_read32(0x00524B4Cu)};
  });
  ASSERT_TRUE(run(ENDING_PARADE_FIGHTER));
  EXPECT_EQ(calls.back().address, FIGHTER_DISPATCH_BY_KIND);
  EXPECT_EQ(arguments(LOAD_SLOT_BANKS, EAX), std::vector<uint32_t>{4});
  EXPECT_EQ(arguments(LOAD_SLOT_BANKS, EDX), std::vector<uint32_t>{4});
  ASSERT_EQ(calls_of(PLAYER1_FIGHTER_CREATE).size(), 1u);
  EXPECT_EQ(calls_of(PLAYER1_FIGHTER_CREATE)[0].regs[EAX], 4u);
  EXPECT_EQ(calls_of(PLAYER1_FIGHTER_CREATE)[0].script_reg, 0x12Eu);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL_MODE1, ECX), (std::vector<uint32_t>{0x9C, 0x40}));
  EXPECT_EQ(mem_read32(CREATED_OBJECT + 0x08), 0xFFFE0000u);
  EXPECT_EQ(arguments(OBJECT_CHAIN_SET_PRIORITY, EAX), std::vector<uint32_t>{4});
  ASSERT_EQ(calls_of(OBJECT_FALL_LOOP).size(), 1u);
  const Call fall = calls_of(OBJECT_FALL_LOOP)[0];
  EXPECT_EQ(fall_gravity, (std::vector<uint32_t>{0x6400u, 0}));
  EXPECT_EQ(count(OBJECT_CHAIN_FLIP), 1);
  EXPECT_EQ(fall.regs[EAX], 3u);
  EXPECT_EQ(fall.regs[EBX], 0xFFF83000u);
  EXPECT_EQ(fall.script_reg, 0x0070000Eu);
  EXPECT_EQ(arguments(SOUND_EFFECT_PLAYER, EAX), std::vector<uint32_t>{0x10});
  EXPECT_EQ(arguments(SOUND_EFFECT, EAX), std::vector<uint32_t>{0x19});
  ASSERT_EQ(calls_of(SCRIPT_RUN).size(), 1u);
  EXPECT_EQ(calls_of(SCRIPT_RUN)[0].script_reg, 0x00700029u);
  EXPECT_EQ(calls_of(SCRIPT_RUN)[0].regs[EAX], 2u);
  EXPECT_EQ(ticks(), std::vector<uint32_t>{5});
}

}  // namespace
}  // namespace ending
