// Set-up of the tests of unit 13's endings, final victory, portraits and
// sound sequence: the game-flow fixture, with every further routine of other
// units these call stubbed and recorded. Display list links are +0; the
// object deletion of list D unlinks for real so that a walk can be followed.
#pragma once

#include "tests/translated/game_flow_fixture.h"

namespace ending {

using namespace flow;

// Unit 13.
constexpr uint32_t SCENE_SETUP_INDEXED = 0x0041271Cu, ENDING_FADE_OUT_PAGE = 0x0041288Du,
                   COMMON_ENDING = 0x00412947u, CREDITS_SCROLL_TEXTS = 0x00412BFCu,
                   CREDITS_SHOW_LINE = 0x00412C2Bu, CREDITS_RISE_NEW_TEXTS = 0x00412C5Bu,
                   CREDITS_TEXT_REAPER = 0x00412C9Au, ENDING_PARADE_FIGHTER = 0x00412CCEu,
                   FLASH_BACKDROP = 0x00412DB8u, SHAPESHIFTER_DEFEAT_SHAKE = 0x00412F25u,
                   RELEASE_FIGURES = 0x00412FB5u, RELEASED_FIGURE_RIGHT = 0x00413013u,
                   RELEASED_FIGURE_LEFT = 0x0041301Au, BACKDROP_FLICKER = 0x004131AFu,
                   FIGURE_VANISH = 0x004131E6u, FIGHTER_MORPH_TO_KIND = 0x00411FD7u,
                   FIGHTER_MORPH_BACK_AND_DISPATCH = 0x004126E9u, TEXT_MESSAGE_PROCESS = 0x00413299u,
                   FALLING_PORTRAITS_SCREEN = 0x004132F1u, PORTRAIT_RAIN = 0x00413349u,
                   SOUND_SEQUENCE_PROCESS = 0x00413455u, SOUND_SEQUENCE_CHOICE = 0x00413475u;
// Other units.
constexpr uint32_t SLOT_BANK_BASE = 0x00401DD4u, RESOLVE_BANK_ADDRESS = 0x00401E04u,
                   CULL_OFFSCREEN_SPRITES = 0x00404615u, START_SCENE = 0x00404D2Du,
                   PROCESS_1002_RESUME = 0x00404F52u, CALL_ON_EBP_STACK = 0x00405510u,
                   LOAD_DESCRIPTOR24 = 0x00406698u, FIGHTER_PROCESS_START_P1 = 0x0040791Du,
                   KIND_TABLE_BYTE = 0x00409C82u, PLAYER1_FIGHTER_CREATE = 0x00409E22u,
                   FIGHTER_OBJECT_CREATE = 0x00409F53u, SCENE_START_INDEXED = 0x0040CF63u,
                   DRAW_PICTURE = 0x0040EC4Cu, OBJECT_SET_IMAGE = 0x00411393u, PLAY_EFFECT_LIST = 0x0041349Bu,
                   SOUND_REQUEST_CL_MODE1 = 0x00418BB9u, BUILD_OBJECTS_50EFEC = 0x00418D63u,
                   START_FADE_PROCESS_4275F2 = 0x0041916Bu, DISPLAY_INIT = 0x0041919Eu,
                   OBJECT_SET_XY = 0x0041920Au, DELETE_TAG_3001 = 0x00419216u, OBJECT_CHAIN_CREATE = 0x0041931Eu,
                   DISPLAY_INSERT_CHAIN_B = 0x00419378u, OBJECT_CHAIN_FLIP = 0x00419389u,
                   ANIMATED_CHAIN_DELETE = 0x0041948Eu, OBJECT_SET_BLANK_SCRIPT = 0x004194D9u,
                   SCRIPT_STEP = 0x004194E1u, SCRIPT_RUN_COUNTED = 0x00419608u,
                   OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u, OBJECT_CHAIN_MOVE = 0x00419779u,
                   OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu, OBJECT_FALL_LOOP = 0x00419A1Eu,
                   ANIMATED_CHAIN_ADD = 0x00419BFDu, DISPLAY_RESET = 0x00419C44u,
                   RESET_ROUND_PROCESSES = 0x00419D04u, KILL_TRANSIENT_PROCESSES = 0x00419D0Eu,
                   DISPLAY_INSERT_B = 0x00419D28u, CLIP_WINDOW_RESET = 0x00419D2Fu,
                   OBJECT_CREATE_FROM_DESC = 0x00419E3Cu, OBJECT_DELETE_D = 0x00419F84u,
                   PALETTE_CYCLE_PROCESS = 0x0041A0B0u, PALETTE_ACQUIRE = 0x0041D866u,
                   FADE_PALETTES_5122B8 = 0x004273EEu, FADE_PALETTES_512302 = 0x00427437u;
// Guest data and variables.
constexpr uint32_t FLASH_OFF = 0x0054447Bu, MOTION_FROZEN = 0x00544489u, LIST_B = 0x005563BCu,
                   LIST_C = 0x005563C4u, LIST_D = 0x005563C8u, PORTRAIT_HEADERS = 0x0050DBE4u,
                   EFFECT_LISTS = 0x0050D338u;
// Text n of a run, counted from 1, gets its object at OBJECTS + 100h * n, so the first is
// 0x00640100 and OBJECTS itself is not handed out by the text stub.
constexpr uint32_t OBJECTS = 0x00640000u;  // test objects, 100h apart
// Base for the objects that the creation stubs return in EDI. The two fighter stubs give this
// address itself, the chain stub the one 100h above it.
constexpr uint32_t CREATED_OBJECT = 0x00650000u;

class UnitThirteenEndingTest : public GameFlowTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so the stubs and planted values below are added on top of
    // its state.
    GameFlowTest::SetUp();
    SetUpStubs();
    // The process registers and engine temps as other code left them: high
    // words that a whole store replaces.
    for (uint32_t a = 0x00524B40u; a <= 0x00524B5Cu; a += 4) harness_plant32(a, 0x00010000u);
    // The bytes after the one-byte flags the ending sets belong to others.
    for (uint32_t a : kFlagNeighbours) harness_plant8(a, 0x5A);
  }
  void TearDown() override {
    // Runs before the base TearDown, while memory is as the test left it. A store wider than one
    // byte to FLASH_OFF (0x0054447B), for example, spills into 0x0054447C and fails here.
    for (uint32_t a : kFlagNeighbours) EXPECT_EQ(mem_read8(a), 0x5Au) << std::hex << a;
    GameFlowTest::TearDown();
  }
  // Each address lies one byte past a flag. A test whose code has reason to write one of these
  // bytes must put 5Ah back before it ends.
  static constexpr uint32_t kFlagNeighbours[] = {0x005563D1u /* after game_running */,
                                                  0x0054447Fu /* after the match display */,
                                                  0x0054448Au /* after motion_frozen: the fixed draw buffer */,
                                                  0x0054447Cu /* after the flash off */};
  void SetUpStubs() {
    // The handlers copy this pointer, not the register values, so they see the registers as they
    // are at the time of the call.
    uint32_t* r = g_cpu.regs;
    // No handler is given for these, so they supply no result in registers or guest memory.
    for (uint32_t a : {DISPLAY_INIT, DISPLAY_RESET, START_SCENE, CULL_OFFSCREEN_SPRITES, DRAW_PICTURE,
                       FADE_PALETTES_5122B8, FADE_PALETTES_512302, RESET_ROUND_PROCESSES, KILL_TRANSIENT_PROCESSES,
                       START_FADE_PROCESS_4275F2, SCENE_START_INDEXED, OBJECT_CHAIN_FLIP, SOUND_REQUEST_CL_MODE1,
                       SCRIPT_STEP, OBJECT_CHAIN_BOTTOM_TO_FLOOR, OBJECT_CHAIN_MOVE, ANIMATED_CHAIN_ADD,
                       ANIMATED_CHAIN_DELETE, OBJECT_CHAIN_ALIGN_TO, DISPLAY_INSERT_CHAIN_B,
                       OBJECT_SET_BLANK_SCRIPT, BUILD_OBJECTS_50EFEC, DELETE_TAG_3001, CLIP_WINDOW_RESET,
                       OBJECT_SET_IMAGE, OBJECT_SET_XY, DISPLAY_INSERT_B, LOAD_SLOT_BANKS})
      stub(a);
    for (uint32_t a : {OBJECT_FALL_LOOP, SCRIPT_RUN_COUNTED, FIGHTER_MORPH_TO_KIND}) ebp_stub(a);
    for (uint32_t a : {FIGHTER_DISPATCH_BY_KIND, PROCESS_EXIT}) end_at(a);
    // Drops the top byte and moves the rest up by 700000h: EAX = 0x02001234 becomes 0x00701234.
    stub(RESOLVE_BANK_ADDRESS, [r] { r[EAX] = (r[EAX] & 0x00FFFFFFu) + 0x00700000u; });
    // EBX is the same for whatever descriptor was asked for, so texts are told apart by the EDI
    // values in lines.
    stub(LOAD_DESCRIPTOR24, [r] { r[EBX] = 0x00390F20u; });
    // The descriptor's routine: the text's object into list C, EDI past the text.
    ebp_stub(CALL_ON_EBP_STACK, [this, r] {
      // Taken before EDI moves, so the entry is the start of the text.
      lines.push_back(r[EDI]);
      const uint32_t object = OBJECTS + 0x100u * static_cast<uint32_t>(lines.size());
      mem_write32(object, 0);
      // List C is replaced, not extended: its head names the newest text's object, whose link is
      // zero.
      mem_write32(LIST_C, object);
      while (mem_read8(r[EDI]) != 0) ++r[EDI];
      // Steps over the terminator: a two-character text at X leaves EDI at X + 3, an empty one at
      // X + 1.
      ++r[EDI];
    });
    stub(OBJECT_DELETE_D, [r] {
      // As links are at +0, the list head can be treated like an object. With D -> A -> B,
      // deleting A makes the head point to B.
      uint32_t link = LIST_D;
      while (mem_read32(link) != 0 && mem_read32(link) != r[EAX]) link = mem_read32(link);
      // An object not in the list changes nothing. The removed object keeps its own link, so a
      // walk standing on it can still go on. EAX must be a real object, as zero would match the
      // end of the list.
      if (mem_read32(link) == r[EAX]) mem_write32(link, mem_read32(r[EAX]));
    });
    stub(PLAYER1_FIGHTER_CREATE, [r] {
      r[EDI] = CREATED_OBJECT;
      // The kind given in EAX is kept at +48h, where the two kind-table stubs read it back as
      // their index.
      mem_write32(CREATED_OBJECT + 0x48, r[EAX]);
    });
    stub(FIGHTER_OBJECT_CREATE, [r] {
      // Same address as player 1's fighter, so after both calls +48h holds the kind of the later
      // one.
      r[EDI] = CREATED_OBJECT;
      mem_write32(CREATED_OBJECT + 0x48, r[EAX]);
    });
    stub(OBJECT_CHAIN_CREATE, [r] { r[EDI] = CREATED_OBJECT + 0x100u; });
    stub(KIND_TABLE_BYTE, [r] {
      r[EBX] = mem_read32(r[EDI] + 0x48);
      // EAX comes in as the table's address and leaves as the sign-extended entry: a byte FEh
      // gives 0xFFFFFFFE. EBX is left holding the kind.
      r[EAX] = static_cast<uint32_t>(static_cast<int8_t>(mem_read8(r[EAX] + r[EBX])));
    });
    stub(KIND_TABLE_DWORD, [r] {
      r[EBX] = mem_read32(r[EDI] + 0x48);
      // Entries are four bytes wide, so kind 3 reads table + 12.
      r[EAX] = mem_read32(r[EAX] + 4 * r[EBX]);
    });
    // The flag is read at each call, so a test can change it midway; zero stands for slots that
    // are not loaded.
    stub(SLOT_BANK_BASE, [this, r] { r[EAX] = loaded_slots ? 0x00710000u : 0; });
    stub(OBJECT_CREATE_FROM_DESC, [this, r] {
      // The first object is 0x00650000 and the second 0x00650100, which is also the address the
      // chain stub returns.
      r[EDI] = CREATED_OBJECT + 0x100u * made++;
      // Moves on by 16 per object from whatever the dword held; SetUp plants only up to
      // 0x00524B5C, just below it.
      mem_write32(0x00524B60u, mem_read32(0x00524B60u) + 16);
    });
    // Only the low byte of EAX survives, under a fixed high word: 0x12345607 becomes 0x00AB0007.
    stub(PALETTE_ACQUIRE, [r] { r[EAX] = (r[EAX] & 0xFFu) | 0x00AB0000u; });
    ebp_stub(PLAY_EFFECT_LIST, [this, r] {
      // On the call that reaches the limit, the return address at ESP is replaced by FLOW_HALT,
      // which stops a caller that would loop on. With a limit of 3 the third call does it; the
      // default 0 is not met, as counting starts at 1.
      if (++effect_lists == effect_list_limit) mem_write32(r[ESP], FLOW_HALT);
    });
  }

  // Ticks of the recorded sleeps.
  std::vector<uint32_t> ticks() const {
    std::vector<uint32_t> out;
    // Only the low word of a recorded sleep is the tick count: 0x00010003 counts as 3.
    for (uint32_t s : sleeps) out.push_back(s & 0xFFFFu);
    return out;
  }
  uint32_t total_ticks() const {
    uint32_t n = 0;
    // Sums the masked values, so high words add nothing; no sleeps give 0.
    for (uint32_t t : ticks()) n += t;
    return n;
  }

  std::vector<uint32_t> lines;  // texts handed to a descriptor's routine
  bool loaded_slots = true;
  // SetUp does not reset these counters; they start fresh because googletest builds a new fixture
  // object for each test.
  uint32_t made = 0;
  int effect_lists = 0;
  int effect_list_limit = 0;
};

}  // namespace ending
