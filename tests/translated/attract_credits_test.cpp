// Unit 10's front end and credits through the guest harness: the credits
// count over player states and the unlimited bit, the count text and
// append_decimal against Python's grouping, the credits screen's sequence,
// the featured character's wrap, the opening pictures and animation, one
// whole pass of the attract loop, the title and intro screens and the
// profile texts, the demo match screen, the even-pass and information
// screens, and draw_picture
// against GIFs written by ImageMagick (tests/data/lzw) decoded by unit 0's
// real decoder. Routines of unbuilt units are stubbed here.
#include "tests/translated/entry_set.h"
#include "tests/translated/game_flow_fixture.h"
#include "translated/contract.h"
#include "translated/units.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace flow;

constexpr uint32_t ATTRACT_LOOP = 0x0040E3F4u, EVEN_PASS_SCREEN = 0x0040E7A2u, INFO_TEXT_SCREEN = 0x0040EAF5u,
                   DRAW_PICTURE = 0x0040EC4Cu;
constexpr uint32_t COPY_STRING = 0x0040ED1Au, APPEND_DECIMAL = 0x0040ED29u, CREDIT_AVAILABLE = 0x0040ED3Au,
                   USE_CREDIT = 0x0040ED84u, COUNT_OR_UNLIMITED = 0x0040EDC8u, FORMAT_COUNT_TEXT = 0x0040EDDDu,
                   CREDITS_SCREEN = 0x0040EE11u, CREDITS_TEXT_PROCESS = 0x0040EEAEu;
constexpr uint32_t DECODE_LZW_PICTURE = 0x004002A8u, RESOLVE_BANK_ADDRESS = 0x00401E04u,
                   CULL_OFFSCREEN_SPRITES = 0x00404615u, START_SCENE = 0x00404D2Du,
                   CALL_ON_EBP_STACK = 0x00405510u, LOAD_DESCRIPTOR24 = 0x00406698u,
                   FALLING_PORTRAITS_SCREEN = 0x004132F1u, SHOW_SCORE_TABLE = 0x00415D0Fu,
                   STOP_ALL_BUT_PERSISTENT = 0x0041676Cu, SOUND_REQUEST_CL_MODE1 = 0x00418BB9u,
                   DISPLAY_INIT = 0x0041919Eu, DISPLAY_RESET = 0x00419C44u, RESET_ROUND_PROCESSES = 0x00419D04u,
                   KILL_TRANSIENT_PROCESSES = 0x00419D0Eu, OBJECT_LIST_FREE = 0x00419F43u,
                   PALETTE_ACQUIRE = 0x0041D866u, FADE_PALETTES_5122B8 = 0x004273EEu,
                   FADE_PALETTES_512302 = 0x00427437u;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u, CREDITS = 0x0054448Bu, PASS_COUNT = 0x00524D18u;
constexpr uint32_t TEXT_BUFFER = 0x00549D00u, TEXT_PREFIX = 0x0050B02Bu, TEXT_UNLIMITED = 0x0050B020u;
constexpr uint32_t MASKS = 0x005241C8u, SCREEN_A = 0x00524E68u, SCREEN_B = 0x00534868u;
constexpr uint32_t DRAW_BUFFER_PTR = 0x00524D1Cu, PICTURE_BUFFER = 0x00524D24u, PALETTE_SLOTS = 0x005443A8u;
constexpr uint32_t DRAW_CLEAR_FLAG = 0x00544479u, MATCH_DISPLAY = 0x0054447Eu, FIXED_DRAW_BUFFER = 0x0054448Au;
constexpr uint32_t P1_MOVE_TABLE = 0x00524BD0u, P2_MOVE_TABLE = 0x00524C34u, DEMO_MOVE_TABLE = 0x00509974u;
constexpr uint32_t PICTURE = 0x00610000u;
constexpr uint32_t DESCRIPTOR_ROUTINE = 0x0070AAAAu;

void plant_text(uint32_t address, const std::string& text) {
  for (size_t i = 0; i <= text.size(); ++i) harness_plant8(address + static_cast<uint32_t>(i), i < text.size() ? text[i] : 0);
}
std::string read_text(uint32_t address) {
  std::string out;
  for (uint8_t c; (c = mem_read8(address)) != 0; ++address) out += static_cast<char>(c);
  return out;
}

class AttractCreditsTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {RESET_ROUND_PROCESSES, STOP_ALL_BUT_PERSISTENT, OBJECT_LIST_FREE, START_SCENE,
                       CULL_OFFSCREEN_SPRITES, DISPLAY_INIT, DISPLAY_RESET, KILL_TRANSIENT_PROCESSES,
                       FADE_PALETTES_5122B8, FADE_PALETTES_512302})
      stub(a);
    for (uint32_t a : {FALLING_PORTRAITS_SCREEN, SHOW_SCORE_TABLE, CALL_ON_EBP_STACK}) ebp_stub(a);
    stub(LOAD_DESCRIPTOR24, [r] { r[EBX] = DESCRIPTOR_ROUTINE; });
    // Every picture is an empty record without palettes.
    stub(RESOLVE_BANK_ADDRESS, [r] { r[EAX] = PICTURE; });
    stub(DECODE_LZW_PICTURE, [r] {
      r[EAX] = r[EDX];
      const uint32_t ret = guest_pop32();
      r[ESP] += 8;
      guest_push32(ret);
    });
    // The process registers last held addresses: each value is stored whole over them.
    for (uint32_t reg : {SCRIPT_REG, AUX_REG_58, AUX_REG_5C}) harness_plant32(reg, 0x00391234u);
  }

  // Records each picture drawn as {data, x, y, colour offset}; the next
  // record follows at the even address after it.
  void record_pictures(std::vector<std::vector<uint32_t>>& frames) {
    stub(DECODE_LZW_PICTURE, [&frames] {
      uint32_t* r = g_cpu.regs;
      const uint32_t ret = guest_pop32();
      const uint32_t y = guest_pop32();
      const uint32_t colour = guest_pop32();
      guest_push32(ret);
      frames.push_back({r[EDX], r[ECX], y, colour});
      r[EAX] = r[EDX] + 1;
    });
  }
};

TEST_F(AttractCreditsTest, CreditsOverPlayerStatesCountsAndTheUnlimitedBit) {
  for (bool unlimited : {false, true})
    for (uint8_t credits : {0, 5})
      for (uint32_t p1 = 0; p1 <= 4; ++p1)
        for (uint32_t p2 = 0; p2 <= 4; ++p2) {
          SCOPED_TRACE(std::to_string(unlimited) + " " + std::to_string(credits) + " " + std::to_string(p1) + " " +
                       std::to_string(p2));
          harness_plant32(SETTINGS_FLAGS, unlimited ? 0x20u : 0xFFFFFFDFu);
          harness_plant32(P1_RECORD, p1);
          harness_plant32(P2_RECORD, p2);
          const bool takes_part = p1 == 1 || p1 == 3 || p1 == 4 || p2 == 1 || p2 == 3 || p2 == 4;
          harness_plant8(CREDITS, credits);
          harness_set_flags(unlimited ? 0x2u : 0x3u);
          ASSERT_TRUE(call(CREDIT_AVAILABLE));
          EXPECT_EQ(carry(), unlimited || takes_part || credits != 0);
          ASSERT_TRUE(call(USE_CREDIT));
          EXPECT_EQ(mem_read8(CREDITS), unlimited || takes_part ? credits : static_cast<uint8_t>(credits - 1));
          harness_plant8(CREDITS, credits);
          harness_set_flags(unlimited ? 0x2u : 0x3u);  // a carry that is no answer
          ASSERT_TRUE(call(COUNT_OR_UNLIMITED));
          EXPECT_EQ(harness_reg(EAX), unlimited ? 0xFFFFFFFFu : credits);
        }
}

TEST_F(AttractCreditsTest, CountTextAndAppendDecimalGroupLikePython) {
  plant_text(TEXT_PREFIX, "CREDITS ");
  harness_plant8(CREDITS, 7);
  harness_set_reg(EAX, 0xA1A1A1A1u);
  harness_set_reg(EBX, 0xB2B2B2B2u);
  harness_set_flags(0x3u);
  ASSERT_TRUE(call(FORMAT_COUNT_TEXT));
  EXPECT_EQ(harness_reg(EDI), TEXT_BUFFER);
  EXPECT_EQ(read_text(TEXT_BUFFER), "CREDITS 7");
  EXPECT_EQ(harness_reg(EAX), 0xA1A1A1A1u);
  EXPECT_EQ(harness_reg(EBX), 0xB2B2B2B2u);
  EXPECT_FALSE(carry());
  harness_plant32(SETTINGS_FLAGS, 0x20u);
  ASSERT_TRUE(call(FORMAT_COUNT_TEXT));
  EXPECT_EQ(harness_reg(EDI), TEXT_UNLIMITED);

  // Python: [format(v, ',') for v in values]
  const std::pair<uint32_t, const char*> values[] = {{0, "0"},          {7, "7"},
                                                     {999, "999"},      {1000, "1,000"},
                                                     {65536, "65,536"}, {1234567, "1,234,567"},
                                                     {4294967295u, "4,294,967,295"}};
  for (const auto& [value, text] : values) {
    plant_text(TEXT_BUFFER, "ab");
    harness_set_reg(EAX, value);
    harness_set_reg(EDX, TEXT_BUFFER + 2);
    harness_set_reg(EDI, 0x00C0FFEEu);
    ASSERT_TRUE(call(APPEND_DECIMAL));
    EXPECT_EQ(read_text(TEXT_BUFFER), std::string("ab") + text);
    EXPECT_EQ(harness_reg(EDX), TEXT_BUFFER + 2 + std::string(text).size());
    EXPECT_EQ(harness_reg(EDI), 0x00C0FFEEu);
  }
  // copy_string leaves both pointers at the zeros, EAX kept.
  plant_text(0x00620000u, "xyz");
  harness_set_reg(EDI, 0x00620000u);
  harness_set_reg(EDX, 0x00620100u);
  harness_set_reg(EAX, 0x5Au);
  ASSERT_TRUE(call(COPY_STRING));
  EXPECT_EQ(read_text(0x00620100u), "xyz");
  EXPECT_EQ(harness_reg(EDI), 0x00620003u);
  EXPECT_EQ(harness_reg(EDX), 0x00620103u);
  EXPECT_EQ(harness_reg(EAX), 0x5Au);
}

TEST_F(AttractCreditsTest, CreditsScreenShowsFiveAndRunsItsTextProcessFor400Ticks) {
  plant_text(TEXT_PREFIX, "CREDITS ");
  harness_plant8(CREDITS, 0);
  harness_plant16(FLOW_PROCESS + 4, 0x5000);
  // A process comes back from its sleep with whatever EAX the code that ran
  // before it left, here a freed record's address with bit 15 set.
  on_sleep = [](int) { harness_set_reg(EAX, 0x0055A6A0u); };
  ASSERT_TRUE(ebp_call(CREDITS_SCREEN));
  EXPECT_EQ(mem_read8(CREDITS), 5u);
  EXPECT_EQ(sequence({RESET_ROUND_PROCESSES, FALLING_PORTRAITS_SCREEN, DELETE_OBJECTS_BY_TAG, CALL_DESCRIPTOR24,
                      LOAD_DESCRIPTOR24, CALL_ON_EBP_STACK, KILL_PROCESSES_BY_ID, PROCESS_CREATE, PROCESS_SLEEP,
                      STOP_ALL_BUT_PERSISTENT}),
            (std::vector<uint32_t>{RESET_ROUND_PROCESSES, FALLING_PORTRAITS_SCREEN, DELETE_OBJECTS_BY_TAG,
                                   CALL_DESCRIPTOR24, LOAD_DESCRIPTOR24, CALL_ON_EBP_STACK, KILL_PROCESSES_BY_ID,
                                   PROCESS_CREATE, PROCESS_SLEEP, STOP_ALL_BUT_PERSISTENT}));
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), std::vector<uint32_t>{0x3003u});
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x0050B041u});
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x0050AFD8u});
  const Call shown = calls_of(CALL_ON_EBP_STACK)[0];
  EXPECT_EQ(shown.regs[EDI], TEXT_BUFFER);
  EXPECT_EQ(shown.regs[EBX], DESCRIPTOR_ROUTINE);
  EXPECT_EQ(read_text(TEXT_BUFFER), "CREDITS 5");
  EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), std::vector<uint32_t>{0x5000u});
  const Call created_call = calls_of(PROCESS_CREATE)[0];
  EXPECT_EQ(created_call.regs[EDX], CREDITS_TEXT_PROCESS);
  EXPECT_EQ(created_call.regs[EBX] & 0xFFFFu, 0x5000u);
  EXPECT_EQ(sleeps, std::vector<uint32_t>{400});
  // Only the processes without bit 15 in their identifier end.
  EXPECT_EQ(arguments(STOP_ALL_BUT_PERSISTENT, EAX), std::vector<uint32_t>{0u});

  // Unlimited: the other descriptor and the fixed text.
  SetUp();
  harness_plant32(SETTINGS_FLAGS, 0x20u);
  ASSERT_TRUE(ebp_call(CREDITS_SCREEN));
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x0050AFF0u});
  EXPECT_EQ(calls_of(CALL_ON_EBP_STACK)[0].regs[EDI], TEXT_UNLIMITED);

  // The text process: one line, then its end.
  SetUp();
  ASSERT_TRUE(run(CREDITS_TEXT_PROCESS));
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), std::vector<uint32_t>{0x0050B008u});
  EXPECT_EQ(arguments(CALL_ON_EBP_STACK, EDI), std::vector<uint32_t>{0x0050B035u});
  EXPECT_EQ(count(PROCESS_EXIT), 1);
}

TEST_F(AttractCreditsTest, FeaturedCharacterAdvancesAndWrapsOnTheLowByte) {
  struct Case {
    uint16_t last, next;
  };
  for (const Case& c : {Case{0, 1}, Case{5, 6}, Case{6, 0}, Case{0x00FF, 0x0100}, Case{0x0106, 0}}) {
    SCOPED_TRACE(c.last);
    SetUp();
    for (uint32_t k = 0; k < 7; ++k) harness_plant8(0x0050A5E0u + k, static_cast<uint8_t>(0x40 + k));
    harness_plant16(FLOW_PROCESS + 0x40, c.last);
    harness_plant16(FLOW_PROCESS + 0x3C, 0x7777);
    end_at(SOUND_REQUEST_CL_MODE1);
    ASSERT_TRUE(run(ATTRACT_LOOP));
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), c.next);
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x3C), c.next);
    if (c.next < 7) {
      EXPECT_EQ(calls_of(SOUND_REQUEST_CL_MODE1)[0].regs[ECX] & 0xFFu, 0x40u + c.next);
    }
    // Title (48, 192, fade-out 32 16), intro (2, 1, 192), table 500 and its
    // fade-out, then the profile's sleeps up to its sound (one in its texts).
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 192, 32, 16, 2, 1, 192, 500, 32, 16, 2, 2, 3}));
    EXPECT_EQ(mem_read8(GAME_MODE), 1u);
    // Title 0, B0h, 13h; intro 2; then 1 before the profile.
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0, 0xB0, 0x13, 2, 1}));
    EXPECT_EQ(count(SHOW_SCORE_TABLE), 1);
    // The profile screen's start, after the table's fade-out.
    std::vector<uint32_t> profile;
    bool after_table = false;
    for (const Call& k : calls) {
      after_table = after_table || k.address == SHOW_SCORE_TABLE;
      if (after_table && (k.address == DISPLAY_INIT || k.address == START_SCENE || k.address == CULL_OFFSCREEN_SPRITES ||
                          k.address == FADE_PALETTES_5122B8 || k.address == DISPLAY_RESET))
        profile.push_back(k.address);
    }
    EXPECT_EQ(profile, (std::vector<uint32_t>{DISPLAY_INIT, START_SCENE, CULL_OFFSCREEN_SPRITES, FADE_PALETTES_5122B8,
                                              DISPLAY_RESET, DISPLAY_RESET}));
    EXPECT_EQ(arguments(START_SCENE, EAX), std::vector<uint32_t>{0x0050082Cu});
    EXPECT_EQ(arguments(FADE_PALETTES_5122B8, EAX), std::vector<uint32_t>{0x00509ADCu});
  }
}

// One whole pass of the attract loop from the featured character's profile
// on: the rest of the profile, the credits, three demo matches with the info
// text and the even-pass screen between them, the credits again, then the
// pass count and the sound countdown, and back to the title screen. The
// calls and sleeps are compared as one sequence.
TEST_F(AttractCreditsTest, AttractPassRunsTheDemoMatchesBetweenTwoCreditsScreens) {
  struct Case {
    uint32_t pass;         // attract_pass_count before the pass
    uint8_t countdown;     // passes that keep their sound
    bool info;             // bit 3 of the settings
    uint8_t want_countdown;
    bool sound_off;        // attract_sound_off at the end of the pass
  };
  for (const Case& c : {Case{0, 4, true, 3, false}, Case{0xFF, 1, false, 0, true}, Case{6, 0, false, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "pass " << c.pass << " countdown " << int(c.countdown));
    SetUp();
    harness_plant16(FLOW_PROCESS + 4, 0x5000);
    harness_plant32(PASS_COUNT, c.pass);
    harness_plant8(FLOW_PROCESS + 0x55, 0xA5);
    harness_plant8(FLOW_PROCESS + 0x56, c.countdown);
    harness_plant8(FLOW_PROCESS + 0x57, 0x5A);
    harness_plant32(SETTINGS_FLAGS, c.info ? 0x8u : 0xFFFFFFF7u);
    // A pass after the countdown ran out finds the sound off already.
    harness_plant8(SOUND_OFF, c.countdown == 0 ? 1 : 0);
    harness_plant8(SOUND_OFF + 1, 1);  // flash_off, beside it
    harness_plant8(FIGHT_ENABLED, 1);
    harness_plant32(P1_MOVE_TABLE, 0x11111111u);
    harness_plant32(P2_MOVE_TABLE, 0x22222222u);
    // Character 3 comes next: its sound 43h, one frame of 7 ticks.
    harness_plant16(FLOW_PROCESS + 0x40, 2);
    harness_plant8(0x0050A5E0u + 3, 0x43);
    harness_plant16(0x0050AFA0u + 8 * 3, 1);
    harness_plant16(0x0050AFA2u + 8 * 3, 7);
    harness_plant32(0x0050AFA4u + 8 * 3, 0x21000000u);
    stub(SOUND_REQUEST_CL_MODE1);
    stub(RESOLVE_BANK_ADDRESS, [r = g_cpu.regs] { r[EAX] = PICTURE + (r[EAX] >> 16); });
    std::vector<std::vector<uint32_t>> frames;  // data, x, y, colour offset
    record_pictures(frames);
    // The demo match set-up sees both move tables; the match lets the
    // fighters go.
    std::vector<std::pair<uint32_t, uint32_t>> tables_at_demo;
    stub(PROCESS_CREATE, [this, &tables_at_demo, r = g_cpu.regs] {
      if (r[EDX] == DEMO_MATCH_SETUP) tables_at_demo.push_back({mem_read32(P1_MOVE_TABLE), mem_read32(P2_MOVE_TABLE)});
      r[EAX] = NEW_RECORD + 0x100u * created++;
    });
    // The credits as a game left them stay until the credits screen; the
    // profile's long sleep looks at them.
    harness_plant8(CREDITS, 3);
    std::vector<uint32_t> credits_at_profile;
    on_sleep = [this, &credits_at_profile](int) {
      if (sleeps.back() == 600) mem_write8(FIGHT_ENABLED, 1);
      if (sleeps.back() == 512) credits_at_profile.push_back(mem_read8(CREDITS));
    };
    // The next pass's title screen ends the run at its second sound request.
    int b0 = 0;
    stub(SOUND_REQUEST_CL, [&b0, r = g_cpu.regs] {
      if ((r[ECX] & 0xFFu) == 0xB0 && ++b0 == 2) mem_write32(r[ESP], FLOW_HALT);
    });
    ASSERT_TRUE(run(ATTRACT_LOOP, 400000));

    std::vector<std::string> events;
    bool profile_sound = false;
    for (const Call& k : calls) {
      profile_sound = profile_sound || k.address == SOUND_REQUEST_CL_MODE1;
      if (!profile_sound) continue;
      switch (k.address) {
        case SOUND_REQUEST_CL_MODE1: events.push_back("profile sound " + hex_text(k.regs[ECX] & 0xFFu)); break;
        case SOUND_REQUEST_CL: events.push_back("sound " + hex_text(k.regs[ECX] & 0xFFu)); break;
        case SOUND_STOP_ALL: events.push_back("sound stop"); break;
        case SOUND_EFFECT: events.push_back("effect " + hex_text(k.regs[EAX])); break;
        case RESET_ROUND_PALETTES: events.push_back("reset palettes"); break;
        case RESET_ROUND_PROCESSES: events.push_back("reset processes"); break;
        case PROCESS_CREATE: events.push_back("create " + hex_text(k.regs[EDX]) + " " + hex_text(k.regs[EBX] & 0xFFFFu)); break;
        case PROCESS_SLEEP: events.push_back("sleep " + std::to_string(k.regs[EAX])); break;
        case FADE_PALETTES_512302: events.push_back("fade in " + hex_text(k.regs[EAX])); break;
        case FADE_PALETTES_512364: events.push_back("fade out " + hex_text(k.regs[EAX])); break;
        case RESOLVE_BANK_ADDRESS: events.push_back("picture " + hex_text(k.regs[EAX])); break;
        case START_SCENE: events.push_back("scene " + hex_text(k.regs[EAX])); break;
        case FALLING_PORTRAITS_SCREEN:
          events.push_back(k.fight_enabled ? "credits, fighters free" : "credits, fighters held");
          break;
        default: break;
      }
    }
    const std::vector<std::string> credits = {"reset processes", "credits, fighters held", "create 40EEAE 5000",
                                              "sleep 400"};
    const std::vector<std::string> demo = {"reset palettes", "create 40DE49 5000", "sleep 600", "reset palettes"};
    std::vector<std::string> want = {"profile sound 43", "fade in 509ADC", "sleep 30", "picture 21000000", "sleep 7",
                                     "sleep 512", "effect 1A", "fade out 509ADC", "sleep 32", "reset processes",
                                     "sleep 16", "sound 0"};
    const auto add = [&want](const std::vector<std::string>& part) { want.insert(want.end(), part.begin(), part.end()); };
    add(credits);
    add({"reset palettes", "sound stop", "sleep 1"});
    add(demo);
    add({"sound stop"});
    if (c.info) add({"reset palettes", "scene 500854", "sleep 2", "sleep 768"});
    add(demo);
    add({"sound stop", "sound 14"});
    if (c.pass % 2 == 0)
      add({"reset palettes", "sleep 64", "picture B000000", "sleep 192", "fade out 50A5D8", "sleep 8", "sleep 250",
           "effect 1A", "fade out 509ADC", "sleep 32", "reset processes", "sleep 16"});
    add(demo);
    add({"reset palettes", "sound stop"});
    add(credits);
    if (c.sound_off) add({"sound stop"});
    add({"reset processes", "sound 0", "sound B0"});
    EXPECT_EQ(events, want);

    EXPECT_EQ(tables_at_demo, (std::vector<std::pair<uint32_t, uint32_t>>(3, {DEMO_MOVE_TABLE, DEMO_MOVE_TABLE})));
    // The profile's animation at (116, 51); the even pass's picture at (0, 0).
    const auto at = [](const std::vector<uint32_t>& frame) { return std::pair<uint32_t, uint32_t>{frame[1], frame[2]}; };
    const auto first_profile_frame = frames.end() - (c.pass % 2 == 0 ? 2 : 1);
    EXPECT_EQ(at(*first_profile_frame), (std::pair<uint32_t, uint32_t>{0x74, 0x33}));
    if (c.pass % 2 == 0) {
      EXPECT_EQ(at(frames.back()), (std::pair<uint32_t, uint32_t>{0, 0}));
    }
    EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), 3u);
    EXPECT_EQ(mem_read32(PASS_COUNT), c.pass + 1);
    EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x56), c.want_countdown);
    EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x55), 0xA5u);
    EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x57), 0x5Au);
    EXPECT_EQ(mem_read8(SOUND_OFF), c.sound_off || c.countdown == 0 ? 1u : 0u);
    EXPECT_EQ(mem_read8(SOUND_OFF + 1), 1u);
    EXPECT_EQ(credits_at_profile, std::vector<uint32_t>{3});
    EXPECT_EQ(mem_read8(GAME_MODE), 1u);
  }
}

// A demo match screen: the demo match set-up runs as process 5000h for 600
// ticks with the status display on; its end leaves the backdrop black, the
// single-buffer flag and the display flags for the next screen.
TEST_F(AttractCreditsTest, DemoMatchScreenRunsTheMatchFor600TicksAndLeavesTheDisplayToTheNextScreen) {
  constexpr uint32_t DEMO_MATCH_SCREEN = 0x0040EAA6u;
  harness_plant8(GAME_RUNNING, 0);
  harness_plant8(MATCH_DISPLAY, 0);
  harness_plant8(DRAW_CLEAR_FLAG, 0);
  harness_plant16(BACKDROP_COLOUR - 2, 0x1234);
  harness_plant16(BACKDROP_COLOUR, 0x7FFF);
  harness_plant16(BACKDROP_COLOUR + 2, 0x5678);
  harness_plant8(FIXED_DRAW_BUFFER - 1, 0x77);
  harness_plant8(FIXED_DRAW_BUFFER, 0xFF);
  harness_plant8(CREDITS, 3);
  uint8_t running_at_reset = 0, display_at_create = 0;
  stub(RESET_ROUND_PALETTES, [&running_at_reset] {
    if (running_at_reset == 0) running_at_reset = mem_read8(GAME_RUNNING) | 0x10;
  });
  stub(PROCESS_CREATE, [&display_at_create] {
    display_at_create = mem_read8(MATCH_DISPLAY);
    g_cpu.regs[EAX] = NEW_RECORD;
  });
  // The match's last frame leaves the flags as it pleases.
  on_sleep = [](int) {
    mem_write8(MATCH_DISPLAY, 0);
    mem_write8(DRAW_CLEAR_FLAG, 0);
  };
  const uint32_t ebp = g_cpu.regs[EBP];
  ASSERT_TRUE(ebp_call(DEMO_MATCH_SCREEN));
  EXPECT_EQ(g_cpu.regs[EBP], ebp);
  EXPECT_EQ(sequence({RESET_ROUND_PALETTES, PROCESS_CREATE, PROCESS_SLEEP}),
            (std::vector<uint32_t>{RESET_ROUND_PALETTES, PROCESS_CREATE, PROCESS_SLEEP, RESET_ROUND_PALETTES}));
  EXPECT_EQ(running_at_reset, 0x11u);
  EXPECT_EQ(display_at_create, 1u);
  const Call created_call = calls_of(PROCESS_CREATE)[0];
  EXPECT_EQ(created_call.regs[EDX], DEMO_MATCH_SETUP);
  EXPECT_EQ(created_call.regs[EBX] & 0xFFFFu, 0x5000u);
  EXPECT_EQ(sleeps, std::vector<uint32_t>{600});
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0u);
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR - 2), 0x1234u);
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR + 2), 0x5678u);
  EXPECT_EQ(mem_read8(FIXED_DRAW_BUFFER), 0u);
  EXPECT_EQ(mem_read8(FIXED_DRAW_BUFFER - 1), 0x77u);
  EXPECT_EQ(mem_read8(CREDITS), 3u);
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 1u);
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 1u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
}

// attract_process: the options set up, both display flags cleared, the
// attract mode, then the two opening pictures and the opening animation,
// each ended by a fade-out, and on into the attract loop's title screen.
// attract_resume, the way back from a game: the backdrop fades, the score
// table and the info text screen between two fade-outs, then attract_process
// from its start.
TEST_F(AttractCreditsTest, AttractProcessAndTheWayBackFromAGameBeginWithTheOpeningPictures) {
  constexpr uint32_t ATTRACT_PROCESS = 0x0040E3A8u, ATTRACT_RESUME = 0x0040E552u;
  constexpr uint32_t READ_CONTROLLER_MODE_FLAGS = 0x00416795u, BACKDROP_FADE_PROCESS = 0x004275F2u;
  const auto stop_at_first_picture = [this](int) {
    if (sleeps.back() == 200) mem_write32(g_cpu.regs[ESP], FLOW_HALT);
  };
  stub(READ_CONTROLLER_MODE_FLAGS);
  harness_plant8(DRAW_CLEAR_FLAG, 1);
  harness_plant8(MATCH_DISPLAY, 1);
  harness_plant8(GAME_MODE, 0);
  harness_plant8(CREDITS, 0);
  // Each bank's picture lies at its own address. The animation's first
  // record has no palettes (colour offset 0); the second brings one, which
  // gets slot 5 (first colour 31h), and the six after it have none.
  stub(RESOLVE_BANK_ADDRESS, [] { g_cpu.regs[EAX] = PICTURE + (g_cpu.regs[EAX] >> 16); });
  harness_plant_bytes(PICTURE + 0x0F08, {1, 0, 1, 0, 5, 0, 8, 0, 0, 0});
  harness_plant8(PALETTE_SLOTS + 8 * 5 + 6, 0x31);
  std::vector<uint32_t> acquired;
  stub(PALETTE_ACQUIRE, [&acquired] {
    acquired.push_back(g_cpu.regs[EAX]);
    g_cpu.regs[EAX] = 5;
  });
  std::vector<std::vector<uint32_t>> frames;  // data, x, y, colour offset
  record_pictures(frames);
  // The title screen's first sound request ends the run.
  stub(SOUND_REQUEST_CL, [] { mem_write32(g_cpu.regs[ESP], FLOW_HALT); });
  // What a finished game left: the options start again; settings bit 2 clear turns the sound off.
  harness_plant8(FLOW_PROCESS + 0x56, 9);
  harness_plant8(FLOW_PROCESS + 0x57, 0x5A);
  harness_plant16(FLOW_PROCESS + 0x40, 0x7777);
  harness_plant32(PASS_COUNT, 5);
  harness_plant32(SETTINGS_FLAGS, 0xFFFFFFFBu);
  harness_plant8(SOUND_OFF, 0);
  harness_plant32(SCRIPT_REG, 0x00A20077u);  // the animation starts at colour offset 0 all the same
  randoms = {4};
  std::vector<uint32_t> modes;
  on_sleep = [&modes](int) { modes.push_back(mem_read8(GAME_MODE)); };
  ASSERT_TRUE(run(ATTRACT_PROCESS));
  on_sleep = {};
  EXPECT_EQ(modes, std::vector<uint32_t>(modes.size(), 1u));
  EXPECT_EQ(arguments(RANDOM_RANGE, EAX), std::vector<uint32_t>{7});
  EXPECT_EQ(mem_read16(FLOW_PROCESS + 0x40), 3u);
  EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x56), 0u);
  EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x57), 0x5Au);
  EXPECT_EQ(mem_read8(SOUND_OFF), 1u);
  EXPECT_EQ(mem_read32(PASS_COUNT), 0u);
  EXPECT_EQ(count(SOUND_STOP_ALL), 2);  // the sound turned off, then the process's own
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{200, 32, 16, 100, 32, 16, 4, 4, 4, 4, 4, 4, 4, 4, 50, 32, 16}));
  EXPECT_EQ(arguments(RESOLVE_BANK_ADDRESS, EAX), (std::vector<uint32_t>{0x39000000u, 0x0D000000u, 0x0F000000u}));
  EXPECT_EQ(acquired, std::vector<uint32_t>{PICTURE + 0x0F0Au});
  EXPECT_EQ(frames, (std::vector<std::vector<uint32_t>>{{PICTURE + 0x3906, 0, 0, 0},
                                                        {PICTURE + 0x0D06, 0, 0, 0},
                                                        {PICTURE + 0x0F06, 81, 69, 0},
                                                        {PICTURE + 0x0F12, 81, 69, 0x31},
                                                        {PICTURE + 0x0F1A, 81, 69, 0x31},
                                                        {PICTURE + 0x0F22, 81, 69, 0x31},
                                                        {PICTURE + 0x0F2A, 81, 69, 0x31},
                                                        {PICTURE + 0x0F32, 81, 69, 0x31},
                                                        {PICTURE + 0x0F3A, 81, 69, 0x31},
                                                        {PICTURE + 0x0F42, 81, 69, 0x31}}));
  // Three fade-outs, each a palette fade and a screen reset; the loop then
  // ends the round's processes once more before its title screen.
  EXPECT_EQ(sequence({DISPLAY_INIT, FADE_PALETTES_512364, RESET_ROUND_PROCESSES, SOUND_REQUEST_CL}),
            (std::vector<uint32_t>{DISPLAY_INIT, FADE_PALETTES_512364, RESET_ROUND_PROCESSES, DISPLAY_INIT,
                                   FADE_PALETTES_512364, RESET_ROUND_PROCESSES, DISPLAY_INIT, FADE_PALETTES_512364,
                                   RESET_ROUND_PROCESSES, RESET_ROUND_PROCESSES, SOUND_REQUEST_CL}));
  EXPECT_EQ(arguments(FADE_PALETTES_512364, EAX), (std::vector<uint32_t>{0x00509ADCu, 0x00509ADCu, 0x00509ADCu}));
  EXPECT_EQ(count(CLEAR_ALL_SCREENS), 3);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{0u});
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 1u);  // left by the last screen reset
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);
  EXPECT_EQ(mem_read8(GAME_MODE), 1u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_EQ(mem_read8(CREDITS), 5u);
  EXPECT_EQ(count(READ_CONTROLLER_MODE_FLAGS), 1);

  // Up to the first picture: both display flags cleared before it.
  SetUp();
  stub(READ_CONTROLLER_MODE_FLAGS);
  on_sleep = stop_at_first_picture;
  harness_plant8(DRAW_CLEAR_FLAG, 1);
  harness_plant8(MATCH_DISPLAY, 1);
  harness_plant32(SETTINGS_FLAGS, 4);  // the first passes keep their sound
  harness_plant8(SOUND_OFF, 0);
  ASSERT_TRUE(run(ATTRACT_PROCESS));
  EXPECT_EQ(sleeps, std::vector<uint32_t>{200});
  EXPECT_EQ(mem_read8(FLOW_PROCESS + 0x56), 4u);
  EXPECT_EQ(mem_read8(SOUND_OFF), 0u);
  EXPECT_EQ(count(SOUND_STOP_ALL), 1);
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 0u);
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);

  SetUp();
  stub(READ_CONTROLLER_MODE_FLAGS);
  on_sleep = stop_at_first_picture;
  harness_plant8(GAME_MODE, 0x0B);
  uint8_t mode_at_table = 0;
  ebp_stub(SHOW_SCORE_TABLE, [&mode_at_table] { mode_at_table = mem_read8(GAME_MODE); });
  ASSERT_TRUE(run(ATTRACT_RESUME));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 16, 300, 32, 16, 200}));
  EXPECT_EQ(sequence({PROCESS_CREATE, FADE_PALETTES_512364, SHOW_SCORE_TABLE, SOUND_EFFECT,
                      READ_CONTROLLER_MODE_FLAGS, RESOLVE_BANK_ADDRESS}),
            (std::vector<uint32_t>{PROCESS_CREATE, FADE_PALETTES_512364, SHOW_SCORE_TABLE, SOUND_EFFECT,
                                   FADE_PALETTES_512364, READ_CONTROLLER_MODE_FLAGS, RESOLVE_BANK_ADDRESS}));
  const Call fade = calls_of(PROCESS_CREATE)[0];
  EXPECT_EQ(fade.regs[EDX], BACKDROP_FADE_PROCESS);
  EXPECT_EQ(fade.regs[EBX] & 0xFFFFu, 0x3002u);
  EXPECT_EQ(fade.script_reg, 0x800u);
  EXPECT_EQ(arguments(FADE_PALETTES_512364, EAX), (std::vector<uint32_t>{0x00509ADCu, 0x00509ADCu}));
  EXPECT_EQ(mode_at_table, 1u);
  EXPECT_EQ(arguments(SOUND_EFFECT, EAX), std::vector<uint32_t>{0x1Au});
  EXPECT_EQ(arguments(RESOLVE_BANK_ADDRESS, EAX), std::vector<uint32_t>{0x39000000u});
  // With the info text on, it shows between the table and the effect.
  SetUp();
  stub(READ_CONTROLLER_MODE_FLAGS);
  on_sleep = stop_at_first_picture;
  harness_plant32(SETTINGS_FLAGS, 8);
  ASSERT_TRUE(run(ATTRACT_RESUME));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{32, 16, 300, 2, 768, 32, 16, 200}));
}

TEST_F(AttractCreditsTest, EvenPassScreenShowsItsPicturesOnEvenPassesOnly) {
  for (uint32_t pass : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(pass);
    SetUp();
    harness_plant32(PASS_COUNT, pass);
    ASSERT_TRUE(ebp_call(EVEN_PASS_SCREEN));
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{0x14u});
    if (pass % 2 == 1) {
      EXPECT_TRUE(sleeps.empty());
      EXPECT_EQ(count(RESET_ROUND_PALETTES), 0);
    } else {
      EXPECT_EQ(sleeps, (std::vector<uint32_t>{64, 192, 8, 250, 32, 16}));
      EXPECT_EQ(sequence({RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, KILL_TRANSIENT_PROCESSES}),
                (std::vector<uint32_t>{RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, DISPLAY_INIT,
                                       KILL_TRANSIENT_PROCESSES, CLEAR_ALL_SCREENS}));  // the picture's, the fade-out's
      EXPECT_EQ(arguments(RESOLVE_BANK_ADDRESS, EAX), std::vector<uint32_t>{0x0B000000u});
      EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050A480u, 0x0050A4A6u}));
    }
  }
  // The info text screen needs bit 3 of the settings.
  for (uint32_t settings : {0xFFFFFFF7u, 0x8u}) {
    SetUp();
    harness_plant32(SETTINGS_FLAGS, settings);
    // The descriptor's loading overwrites the text position and attribute,
    // as load_descriptor24 does; each text is drawn with the caller's.
    stub(LOAD_DESCRIPTOR24, [] {
      g_cpu.regs[EBX] = DESCRIPTOR_ROUTINE;
      mem_write32(SCRIPT_REG, 0x00010001u);
      mem_write32(ENGINE_TEMP_48, 0x0B0B0000u);
    });
    std::vector<std::pair<uint32_t, uint32_t>> drawn;  // position, attribute
    ebp_stub(CALL_ON_EBP_STACK, [&drawn] { drawn.push_back({mem_read32(SCRIPT_REG), mem_read32(ENGINE_TEMP_48)}); });
    harness_plant8(MATCH_DISPLAY, 1);
    harness_plant8(GAME_RUNNING, 0);
    uint32_t running_at_scene = 0xFF;
    stub(START_SCENE, [&running_at_scene] { running_at_scene = mem_read8(GAME_RUNNING); });
    ASSERT_TRUE(ebp_call(INFO_TEXT_SCREEN));
    if (settings == 0x8u) {
      EXPECT_EQ(sequence({RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, START_SCENE, CULL_OFFSCREEN_SPRITES,
                          PROCESS_SLEEP, DISPLAY_RESET}),
                (std::vector<uint32_t>{RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, START_SCENE,
                                       CULL_OFFSCREEN_SPRITES, PROCESS_SLEEP, DISPLAY_RESET, PROCESS_SLEEP}));
      EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);
      EXPECT_EQ(running_at_scene, 1u);
      EXPECT_EQ(sleeps, (std::vector<uint32_t>{2, 768}));
      EXPECT_EQ(count(CALL_ON_EBP_STACK), 4);
      EXPECT_EQ(arguments(CALL_ON_EBP_STACK, EDI),
                (std::vector<uint32_t>{0x0050AF12u, 0x0050AF1Du, 0x0050AF2Bu, 0x0050AF4Au}));
      EXPECT_EQ(calls_of(CALL_ON_EBP_STACK)[3].script_reg, (100u << 16) | 153u);
      EXPECT_EQ(drawn, (std::vector<std::pair<uint32_t, uint32_t>>{{(12u << 16) | 156u, 0x06060000u},
                                                                    {(31u << 16) | 156u, 0x07070000u},
                                                                    {(50u << 16) | 156u, 0x06060000u},
                                                                    {(100u << 16) | 153u, 0x04040000u}}));
      EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), std::vector<uint32_t>(4, 0x0050AE5Fu));
      EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050AE78u, 0x0050AEBDu}));
      EXPECT_EQ(arguments(START_SCENE, EAX), std::vector<uint32_t>{0x00500854u});
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

// The title screen, the intro screen and the profile texts: their texts with
// the attribute and position they are drawn with, their pictures, sounds,
// processes and waits.
TEST_F(AttractCreditsTest, TitleIntroAndProfileScreensShowTheirTexts) {
  constexpr uint32_t TITLE_SCREEN = 0x0040E6D1u, INTRO_SCREEN = 0x0040E9D3u, DRAW_PROFILE_TEXTS = 0x0040E93Du;
  constexpr uint32_t OPTION_BYTE = 0x00544482u, PARTICLES_OFF = 0x00544483u, LIST_C = 0x005563C4u;
  constexpr uint32_t BACKDROP_COLOUR = 0x00544468u, GAME_RUNNING = 0x005563D0u;
  struct Drawn {
    uint32_t text, position, attribute;
    bool operator==(const Drawn& o) const {
      return text == o.text && position == o.position && attribute == o.attribute;
    }
  };
  std::vector<Drawn> drawn;
  const auto watch_texts = [this, &drawn] {
    // load_descriptor24 loads the descriptor's position and attribute and
    // leaves EDI on its text.
    stub(LOAD_DESCRIPTOR24, [] {
      g_cpu.regs[EBX] = DESCRIPTOR_ROUTINE;
      mem_write32(SCRIPT_REG, 0x00200010u);
      mem_write32(ENGINE_TEMP_48, 0x0B0B0000u);
      g_cpu.regs[EDI] += 24;
    });
    ebp_stub(CALL_ON_EBP_STACK, [&drawn] {
      drawn.push_back({g_cpu.regs[EDI], mem_read32(SCRIPT_REG), mem_read32(ENGINE_TEMP_48)});
    });
  };
  // Title: the first text takes attribute 06060000h when either option byte is set.
  for (const auto& [option, particles] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
    SCOPED_TRACE(testing::Message() << option << particles);
    SetUp();
    watch_texts();
    drawn.clear();
    harness_plant8(OPTION_BYTE, static_cast<uint8_t>(option));
    harness_plant8(PARTICLES_OFF, static_cast<uint8_t>(particles));
    harness_plant8(DRAW_CLEAR_FLAG, 1);
    harness_plant8(MATCH_DISPLAY, 1);
    std::vector<std::pair<uint32_t, uint32_t>> flags_asleep;  // match display, draw clear flag
    on_sleep = [&flags_asleep](int) { flags_asleep.push_back({mem_read8(MATCH_DISPLAY), mem_read8(DRAW_CLEAR_FLAG)}); };
    ASSERT_TRUE(ebp_call(TITLE_SCREEN));
    on_sleep = {};
    EXPECT_EQ(flags_asleep, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {0, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(sequence({RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, DECODE_LZW_PICTURE}),
              (std::vector<uint32_t>{RESET_ROUND_PALETTES, CLEAR_ALL_SCREENS, DISPLAY_INIT, DECODE_LZW_PICTURE,
                                     CLEAR_ALL_SCREENS}));  // the picture, then the fade-out's reset
    const uint32_t first = option || particles ? 0x06060000u : 0x0B0B0000u;
    EXPECT_EQ(drawn, (std::vector<Drawn>{{0x0050A434u + 24, 0x00200010u, first},
                                         {0x0050A45Cu + 24, 0x00200010u, 0x0B0B0000u}}));
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0, 0xB0, 0x13}));
    EXPECT_EQ(arguments(RESOLVE_BANK_ADDRESS, EAX), std::vector<uint32_t>{0x0C000000u});
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 192, 32, 16}));
    ASSERT_EQ(count(OBJECT_LIST_FREE), 1);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_40), LIST_C);
    EXPECT_EQ(sequence({SOUND_STOP_ALL, FADE_PALETTES_512364}),
              (std::vector<uint32_t>{SOUND_STOP_ALL, FADE_PALETTES_512364}));
  }
  // Intro: the scene and the colour cycling as processes, five messages.
  SetUp();
  harness_plant16(BACKDROP_COLOUR, 0x7FFF);
  harness_plant8(FIXED_DRAW_BUFFER, 0xFF);
  harness_plant8(MATCH_DISPLAY, 0);
  harness_plant8(DRAW_CLEAR_FLAG, 0);
  harness_plant8(GAME_RUNNING, 0);
  ASSERT_TRUE(ebp_call(INTRO_SCREEN));
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), std::vector<uint32_t>{2});
  const std::vector<Call> made = calls_of(PROCESS_CREATE);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].regs[EDX], 0x004045F0u);
  EXPECT_EQ(made[0].regs[EBX] & 0xFFFFu, 0x5000u);
  EXPECT_EQ(made[0].aux_5c, 0x00500B9Au);
  EXPECT_EQ(made[1].regs[EDX], 0x0041A0B0u);
  EXPECT_EQ(made[1].regs[EBX] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(made[1].aux_5c, 0x0050ACC4u);
  EXPECT_EQ(arguments(CALL_DESCRIPTOR24, EDI),
            (std::vector<uint32_t>{0x0050ACD0u, 0x0050ACF8u, 0x0050AD74u, 0x0050AD9Cu, 0x0050AE20u}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{2, 1, 192}));
  EXPECT_EQ(count(RESET_ROUND_PALETTES), 1);
  EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0u);
  EXPECT_EQ(mem_read8(FIXED_DRAW_BUFFER), 0u);
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 1u);
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 1u);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  // From a screen that left the match display on: off while the intro shows.
  SetUp();
  harness_plant8(MATCH_DISPLAY, 1);
  std::vector<uint32_t> display_asleep;
  on_sleep = [&display_asleep](int) { display_asleep.push_back(mem_read8(MATCH_DISPLAY)); };
  ASSERT_TRUE(ebp_call(INTRO_SCREEN));
  on_sleep = {};
  EXPECT_EQ(display_asleep, (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(count(RESET_ROUND_PROCESSES), 1);
  // The profile screen runs the game while it shows, whatever came before.
  SetUp();
  stub(SOUND_REQUEST_CL_MODE1);
  harness_plant16(0x0050AFA0u + 8 * 4, 1);  // character 4: one frame of 7 ticks
  harness_plant16(0x0050AFA2u + 8 * 4, 7);
  harness_plant8(GAME_RUNNING, 0);
  std::vector<uint32_t> running_asleep;
  on_sleep = [&running_asleep](int) { running_asleep.push_back(mem_read8(GAME_RUNNING)); };
  harness_set_reg(EAX, 4);
  const uint32_t esp = g_cpu.regs[ESP];
  ASSERT_TRUE(ebp_call(0x0040E84Cu));
  EXPECT_EQ(g_cpu.regs[ESP], esp);  // the attract process's stack as it was
  on_sleep = {};
  EXPECT_EQ(running_asleep, std::vector<uint32_t>(running_asleep.size(), 1u));
  EXPECT_FALSE(running_asleep.empty());
  // screen_reset on its own.
  constexpr uint32_t SCREEN_RESET = 0x0040E916u;
  SetUp();
  harness_plant8(MATCH_DISPLAY, 1);
  harness_plant8(DRAW_CLEAR_FLAG, 0);
  ASSERT_TRUE(call(SCREEN_RESET));
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 1u);
  EXPECT_EQ(sequence({RESET_ROUND_PROCESSES, CLEAR_ALL_SCREENS}),
            (std::vector<uint32_t>{RESET_ROUND_PROCESSES, CLEAR_ALL_SCREENS}));
  // Profile texts of character 4: its first text, its second, and its third
  // 162 pixels down at the descriptor's x (here 8011h, kept whole; the
  // descriptor's odd y 21h is replaced whole).
  SetUp();
  watch_texts();
  stub(LOAD_DESCRIPTOR24, [] {
    g_cpu.regs[EBX] = DESCRIPTOR_ROUTINE;
    mem_write32(SCRIPT_REG, 0x00218011u);
    mem_write32(ENGINE_TEMP_48, 0x0B0B0000u);
    g_cpu.regs[EDI] += 24;
  });
  drawn.clear();
  harness_plant16(FLOW_PROCESS + 0x3C, 4);
  harness_plant32(0x0050A637u + 16, 0x00711000u);
  harness_plant32(0x0050AC4Au + 32, 0x00712000u);
  harness_plant32(0x0050AC4Eu + 32, 0x00713000u);
  ASSERT_TRUE(ebp_call(DRAW_PROFILE_TEXTS));
  EXPECT_EQ(arguments(LOAD_DESCRIPTOR24, EDI), (std::vector<uint32_t>{0x0050ACABu, 0x0050AC92u, 0x0050AC92u}));
  EXPECT_EQ(drawn, (std::vector<Drawn>{{0x00711000u, 0x00218011u, 0x0B0B0000u},
                                       {0x00712000u, 0x00218011u, 0x0B0B0000u},
                                       {0x00713000u, 0x00A28011u, 0x0B0B0000u}}));
  EXPECT_EQ(sleeps, std::vector<uint32_t>{2});
}

TEST_F(AttractCreditsTest, PictureAnimationCarriesTheFirstFramesColourOffset) {
  // Character 2: 3 frames, 5 ticks each, from the bank address 21000000h.
  harness_plant16(0x0050AFA0u + 16, 3);
  harness_plant16(0x0050AFA2u + 16, 5);
  harness_plant32(0x0050AFA4u + 16, 0x21000000u);
  // Frame 1 has one palette (slot 5, first colour 31h); frames 2 and 3 none.
  harness_plant_bytes(PICTURE, {1, 0, 1, 0, 5, 0, 8, 0, 0, 0, 0, 0,  // N, palette, width, skipped, data
                                0, 0, 8, 0, 0, 0, 0, 0,              // at +12
                                0, 0, 8, 0, 0, 0, 0, 0});            // at +20
  harness_plant8(PALETTE_SLOTS + 8 * 5 + 6, 0x31);
  stub(PALETTE_ACQUIRE, [] { g_cpu.regs[EAX] = 5; });
  std::vector<std::vector<uint32_t>> frames;  // data, x, y, colour offset
  record_pictures(frames);
  harness_plant32(AUX_REG_58, 0x00330074u);
  harness_set_reg(EDI, 2);
  ASSERT_TRUE(ebp_call(0x0040ECAEu));
  EXPECT_EQ(arguments(RESOLVE_BANK_ADDRESS, EAX), std::vector<uint32_t>{0x21000000u});
  ASSERT_EQ(frames.size(), 3u);
  const uint32_t data[] = {PICTURE + 10, PICTURE + 18, PICTURE + 26};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[i], (std::vector<uint32_t>{data[i], 0x74u, 0x33u, 0x31u}));
  }
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{5, 5, 5}));
  // Character 3 starts with a frame without palettes: colour offset 0.
  frames.clear();
  harness_plant16(0x0050AFA0u + 24, 1);
  harness_plant16(0x0050AFA2u + 24, 5);
  harness_plant32(0x0050AFA4u + 24, 0x21000000u);
  harness_plant32(PICTURE + 0x40, 0);
  harness_plant32(0x0050AFA4u + 24, 0x21000000u);
  stub(RESOLVE_BANK_ADDRESS, [] { g_cpu.regs[EAX] = PICTURE + 12; });
  harness_plant32(SCRIPT_REG, 0x00A20044u);  // what an earlier screen left (the profile texts' A2h above)
  harness_plant32(AUX_REG_58, 0x0033FFF6u);  // x -10 as a word: the whole low word is the x
  harness_set_reg(EDI, 3);
  ASSERT_TRUE(ebp_call(0x0040ECAEu));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][1], 0xFFF6u);
  EXPECT_EQ(frames[0][2], 0x33u);
  EXPECT_EQ(frames[0][3], 0u);
  // Character 4: 257 frames of 258 ticks, both whole words; the records hold
  // no palettes, each one after the last one's data.
  frames.clear();
  sleeps.clear();
  harness_plant16(0x0050AFA0u + 32, 0x101);
  harness_plant16(0x0050AFA2u + 32, 0x102);
  stub(RESOLVE_BANK_ADDRESS, [] { g_cpu.regs[EAX] = PICTURE + 0x1000; });
  harness_set_reg(EDI, 4);
  ASSERT_TRUE(ebp_call(0x0040ECAEu));
  EXPECT_EQ(frames.size(), 0x101u);
  EXPECT_EQ(sleeps, std::vector<uint32_t>(0x101, 0x102));
  // A record of 257 palettes (a whole word), none with colours: each one is
  // acquired, and the picture data follows the last one.
  frames.clear();
  calls.clear();
  constexpr uint32_t MANY = PICTURE + 0x3000;
  harness_plant16(MANY, 0x101);
  harness_plant32(AUX_REG_58, 0x00330074u);
  harness_set_reg(EDI, MANY);
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(call(DRAW_PICTURE));
  EXPECT_EQ(count(PALETTE_ACQUIRE), 0x101);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], MANY + 2 + 2 * 0x101 + 4);
  EXPECT_EQ(frames[0][3], 0x31u);
}

// ---- draw_picture against ImageMagick's GIFs ----------------------------------------

std::vector<uint8_t> read_gif(const std::string& name) {
  std::ifstream in(std::string(VX9_TEST_DATA_DIR) + "/lzw/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct GifImage {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> colours;
  std::vector<uint8_t> data;  // code-size byte, sub-blocks, terminator
  uint32_t end = 0;           // offset of the terminator in `data`
  std::vector<uint32_t> rgb;  // the picture's pixels as the generator made them
};

GifImage load_gif(const std::string& name, uint32_t n, uint32_t seed) {
  const std::vector<uint8_t> d = read_gif(name);
  GifImage g;
  EXPECT_GE(d.size(), 13u);
  size_t p = 13;
  if (d[10] & 0x80) {
    const size_t count = size_t{2} << (d[10] & 7);
    for (size_t i = 0; i < count; ++i) g.colours.push_back(d[p + 3 * i] << 16 | d[p + 3 * i + 1] << 8 | d[p + 3 * i + 2]);
    p += 3 * count;
  }
  while (d.at(p) == 0x21) {
    p += 2;
    while (d.at(p) != 0) p += d[p] + 1;
    p += 1;
  }
  EXPECT_EQ(d.at(p), 0x2C);
  g.width = d[p + 5] | d[p + 6] << 8;
  g.height = d[p + 7] | d[p + 8] << 8;
  EXPECT_EQ(d[p + 9] & 0xC0, 0);
  p += 10;
  const size_t start = p;
  p += 1;
  while (d.at(p) != 0) p += d[p] + 1;
  g.data.assign(d.begin() + static_cast<long>(start), d.begin() + static_cast<long>(p) + 1);
  g.end = static_cast<uint32_t>(p - start);
  uint32_t x = seed;
  for (uint32_t k = 0; k < g.width * g.height; ++k) {
    const uint32_t i = (x >> 16) % n;
    g.rgb.push_back(i << 16 | (i ^ 0x5A) << 8 | (255 - i));
    x = x * 1103515245u + 12345u;
  }
  return g;
}

TEST_F(AttractCreditsTest, DrawPictureDecodesImageMagickRecordsWithTheirColourOffset) {
  struct Case {
    const char* file;
    uint32_t n, seed;
    uint32_t palettes;     // 0, 1 (of 256 colours) or 2
    bool slot_free;        // palette_acquire finds a slot
    uint32_t eax;          // the colour offset handed in
    uint32_t x, y, buffer;
    uint32_t offset;       // the offset expected
    uint32_t first_slot;   // the slot the first palette receives
  };
  const Case cases[] = {
      {"noise16.gif", 16, 22, 0, true, 0, 7, 3, SCREEN_A, 0, 5},
      {"noise16.gif", 16, 22, 0, true, 17, 200, 150, SCREEN_B, 17, 5},
      {"noise2.gif", 2, 11, 0, true, 0x20, 10, 10, SCREEN_A, 0x20, 5},  // ends on an even address
      {"noise256.gif", 256, 33, 2, true, 99, 0, 0, SCREEN_B, 0x31, 5},
      {"noise16.gif", 16, 22, 2, false, 99, 30, 20, SCREEN_A, 0, 5},
      // The first palette lies at a low word of 2 and receives slot 2: a
      // slot number, not the palette's address, so slot 2's first colour.
      {"noise16.gif", 16, 22, 2, true, 99, 30, 20, SCREEN_A, 0x82, 2},
      // The last slot, 23.
      {"noise16.gif", 16, 22, 2, true, 99, 30, 20, SCREEN_A, 0x80 + 23, 23},
      // One palette of all 256 colours.
      {"noise16.gif", 16, 22, 1, true, 99, 30, 20, SCREEN_A, 0x31, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " palettes " + std::to_string(c.palettes) + " free " +
                 std::to_string(c.slot_free));
    SetUp();
    harness_unstub(DECODE_LZW_PICTURE);
    for (uint32_t m = 0; m <= 12; ++m) harness_plant32(MASKS + 4 * m, (1u << m) - 1);
    for (uint32_t a = SCREEN_A; a < SCREEN_A + 128000; a += 4) mem_write32(a, 0xEEEEEEEEu);
    for (uint32_t s = 0; s < 24; ++s) harness_plant8(PALETTE_SLOTS + 8 * s + 6, static_cast<uint8_t>(0x80 + s));
    harness_plant8(PALETTE_SLOTS + 8 * 5 + 6, 0x31);
    harness_plant32(DRAW_BUFFER_PTR, c.buffer);
    const GifImage g = load_gif(c.file, c.n, c.seed);
    // The record: N, the palettes (3 and 1 colours), width, skipped word, data.
    std::vector<uint8_t> record = {static_cast<uint8_t>(c.palettes), 0};
    std::vector<uint32_t> palette_at;
    if (c.palettes == 2) {
      palette_at = {PICTURE + 2, PICTURE + 10};
      record.insert(record.end(), {3, 0, 1, 0, 2, 0, 3, 0, 1, 0, 9, 0});
    }
    if (c.palettes == 1) {
      palette_at = {PICTURE + 2};
      record.insert(record.end(), {0, 1});  // 256
      record.insert(record.end(), 512, 0x11);
    }
    record.insert(record.end(), {static_cast<uint8_t>(g.width), static_cast<uint8_t>(g.width >> 8), 0xCD, 0xAB});
    const uint32_t data = PICTURE + static_cast<uint32_t>(record.size());
    record.insert(record.end(), g.data.begin(), g.data.end());
    harness_plant_bytes(PICTURE, record);
    std::vector<uint32_t> acquired;
    const bool slot_free = c.slot_free;
    const uint32_t first_slot = c.first_slot;
    stub(PALETTE_ACQUIRE, [&acquired, slot_free, first_slot] {
      acquired.push_back(g_cpu.regs[EAX]);
      // A slot for each palette, or EAX unchanged when none is free (here a
      // low word of 2, which is also a slot number).
      if (slot_free) g_cpu.regs[EAX] = acquired.size() == 1 ? first_slot : 9;
    });
    harness_plant32(AUX_REG_58, c.y << 16 | c.x);
    // No slot free: EAX is the palette's address, no slot number; a byte at
    // the place a slot of that number would have is no colour offset.
    if (!c.slot_free) harness_plant8(PALETTE_SLOTS + 8 * (PICTURE + 2) + 6, 0x77);
    harness_set_reg(EDI, PICTURE);
    harness_set_reg(EAX, c.eax);
    ASSERT_TRUE(call(DRAW_PICTURE, 50000000));
    EXPECT_EQ(acquired, palette_at);
    EXPECT_EQ(harness_reg(EBX), c.offset);
    EXPECT_EQ(harness_reg(EAX), (data + g.end + 1) & ~1u);
    EXPECT_EQ(mem_read32(PICTURE_BUFFER), c.buffer);
    uint32_t wrong = 0;
    const uint32_t origin = c.buffer + 320 * c.y + c.x;
    for (uint32_t row = 0; row < g.height; ++row)
      for (uint32_t col = 0; col < g.width; ++col) {
        const uint32_t at = origin + 320 * row + col;
        if (at >= SCREEN_A + 128000) continue;
        const uint8_t index = static_cast<uint8_t>(mem_read8(at) - c.offset);
        const uint32_t colour = index < g.colours.size() ? g.colours[index] : 0xFFFFFFFFu;
        if (colour != g.rgb[row * g.width + col] && ++wrong < 5) {
          ADD_FAILURE() << "pixel " << col << "," << row;
        }
      }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(mem_read8(origin - 1), 0xEEu);
  }
}

// Addresses of unit 10's range that are no case are the no-translation fault.
TEST(Unit10EntriesTest, OtherAddressesOfTheRangeAreTheNoTranslationFault) {
  harness_reset();
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/game_logic_1/unit_10_40ddd9.cpp"));
  const std::set<uint32_t> entries(labels.begin(), labels.end());
  ASSERT_FALSE(entries.empty());
  std::vector<uint32_t> samples = {0x0040F426u};
  for (uint32_t a = 0x0040DDD9u; a < 0x0040F427u; a += 11) samples.push_back(a);
  for (uint32_t e : entries) samples.push_back(e + 1);
  int checked = 0;
  for (uint32_t a : samples) {
    if (entries.count(a)) continue;
    g_cpu.last_fault = 0;
    ASSERT_EQ(chunk_40ddd9(a), NO_TRANSLATION) << std::hex << a;
    ASSERT_EQ(g_cpu.last_fault, a);
    ++checked;
  }
  EXPECT_GT(checked, 300);
  EXPECT_EQ(chunk_40ddd9(0x0040F427u), 0x0040F427u);
}

}  // namespace
