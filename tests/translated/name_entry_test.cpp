// The high-score name entry of unit 15 as it runs: the entry screen's process
// and the letter cursor process under the real scheduler, keys typed through
// the runtime's event pump into the BIOS queue and read with int 16h, the
// score table insertion and store_record_10 for real. Drawing, sounds and
// scene set-up are recording stubs; load_descriptor24 runs over a planted
// descriptor.
#include "tests/translated/engine_fixture.h"

#include "runtime/devices.h"
#include "runtime/input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

extern "C" void __real__Z15guest_interruptjj(uint32_t vector, uint32_t address);

namespace engine {
namespace {

constexpr uint32_t HIGH_SCORE_NAME_ENTRY = 0x0041548Cu, LETTERS_DONE = 0x004158A9u, INT16_PEEK_SITE = 0x00415A95u;
constexpr uint32_t SCREEN_START = 0x00390200u, SCREEN_DONE = 0x00390210u, SCREEN_IDLE = 0x00390220u,
                   IDLE_PROCESS = 0x00390230u, LETTER_ROUTINE = 0x00390110u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u, CLEAR_ALL_SCREENS = 0x00427397u,
                   RESET_ROUND_PROCESSES = 0x00419D04u, DISPLAY_RESET = 0x00419C44u, START_SCENE = 0x00404D2Du,
                   CULL = 0x00404615u, CALL_DESCRIPTOR24 = 0x004066C7u, CALL_ON_EBP_STACK = 0x00405510u,
                   DRAW_SPRITE = 0x00406708u, PALETTE_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u, DRIVER = 0x00602000u;
constexpr uint32_t LETTER_TEXT = 0x0050D690u, MOVE_MASKS = 0x0050D83Bu;
constexpr uint32_t MESSAGE_VALUE = 0x00524CB8u, MATCHES_WON_P1 = 0x00524CD0u, MATCHES_WON_P2 = 0x00524CD4u;
constexpr uint32_t TABLE = 0x0052493Cu, SETTINGS = 0x00524858u, CHECKSUM = 0x005249D2u;
constexpr uint32_t ERASE = 0x09090000u, HIGHLIGHT = 0x07070000u;
constexpr uint32_t TEMP_44 = 0x00524B44u;  // the grid's column counter, the box's colour choice
constexpr uint32_t MATCH_DISPLAY = 0x0054447Eu, DRAW_CLEAR_FLAG = 0x00544479u,
                   FIXED_DRAW_BUFFER = 0x0054448Au, DRAW_BUFFER_PTR = 0x00524D1Cu, SHOWN_BUFFER_PTR = 0x00524D20u,
                   SCREEN_BUFFER_A = 0x00524E68u;

using Text = std::tuple<uint32_t, uint32_t, uint32_t>;     // character, x, y
using Sprite = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;  // colour, rows << 16 | width, flags, position
using Sound = std::pair<int, uint32_t>;                      // poll, sound

class NameEntryTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void SetUp() override {
    EngineTest::SetUp();
    screen = cursor = 0;
    pass_number = cursor_pass = done_pass = polls = 0;
    on_poll = after_pass = nullptr;
    sounds.clear();
    calls.clear();
    call_passes.clear();
    poll_passes.clear();
    scenes.clear();
    cycle_lists.clear();
    screen_texts.clear();
    texts.clear();
    sprites.clear();
    input_reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    call(PROCESS_POOL_INIT);
    g_cpu.seg_base[SEG_ES] = g_cpu.seg_base[SEG_DS];
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x10, 0xFFFFFFFFu);  // nothing held
    for (uint32_t i = 0; i < 128; ++i) harness_plant8(DRIVER + 0x36 + i, 0x77);
    harness_plant32(LETTER_TEXT + 0x00, 0x5C5C5C5Cu);  // what the descriptor loads
    harness_plant32(LETTER_TEXT + 0x04, 0x58585858u);
    harness_plant32(LETTER_TEXT + 0x08, 0x00990099u);
    harness_plant32(LETTER_TEXT + 0x10, LETTER_ROUTINE);
    harness_plant32(MATCHES_WON_P1, 7);
    harness_plant32(MATCHES_WON_P2, 4);
    harness_plant32(MESSAGE_VALUE, 0x12345678u);  // a text value of before
    harness_plant32(AUX_REG_5C + 4, 0x0000000Cu);  // the engine value beside the selection
    harness_plant32(0x00524B40u, 0x5A5A5A5Au);     // what the engine temps hold before the screen
    harness_plant32(TEMP_44, 0xA5A5A5A5u);
    uint32_t* r = g_cpu.regs;
    harness_stub(SOUND_REQUEST_CL, [this, r] { sounds.emplace_back(polls, r[ECX] & 0xFF); });
    for (uint32_t a : {CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES, DISPLAY_RESET, CULL})
      harness_stub(a, [this, a] {
        calls.push_back(a);
        call_passes.push_back(pass_number);
      });
    harness_stub(START_SCENE, [this, r] { scenes.push_back(r[EAX]); });
    harness_stub(CALL_DESCRIPTOR24, [this, r] {
      screen_texts.emplace_back(r[EDI], mem_read32(MESSAGE_VALUE));
      ebp_return();
    });
    harness_stub(CALL_ON_EBP_STACK, [this, r] {
      const uint32_t at = mem_read32(SCRIPT_REG);
      if (r[EBX] == LETTER_ROUTINE) texts.emplace_back(mem_read32(MESSAGE_VALUE), at & 0xFFFF, at >> 16);
      r[EDI] = 0xBAD;
      mem_write32(TEMP_44, 0xFFFF0000u);  // a work value of the text drawing
      ebp_return();
    });
    harness_stub(DRAW_SPRITE, [this, r] {
      sprites.emplace_back(r[EAX], r[ECX], r[EDX] & 0xFF, r[EDI]);
      r[EAX] = r[EBX] = r[ECX] = r[EDX] = r[ESI] = r[EDI] = 0xBAD;  // none is kept
    });
    // Code of a process: it hands EAX on to process_sleep.
    harness_stub(
        PALETTE_CYCLE_PROCESS,
        [this] {
          cycle_lists.push_back(mem_read32(AUX_REG_5C));
          sleep_from_stub(PALETTE_CYCLE_PROCESS, 64);
        },
        process_code(stub_regs({EBP, EAX})));
    // The screen's process and a process that only sleeps: code of a
    // process, which keeps its record in ESI and its EBP stack, hands EAX to
    // process_sleep and jumps to high_score_name_entry with the return on
    // the EBP stack.
    const StubContract screen_code = process_code(stub_regs({EBP, EAX}));
    harness_stub(
        SCREEN_START,
        [this, r] {
          harness_plant16(r[ESI] + 0x54, player);
          harness_plant32(r[ESI] + 0x34, 1234567);
          harness_plant32(r[ESI] + 0x38, 7);
          r[EBP] -= 4;
          mem_write32(r[EBP], SCREEN_DONE);
          guest_push32(HIGH_SCORE_NAME_ENTRY);
        },
        screen_code);
    harness_stub(
        SCREEN_DONE,
        [this] {
          done_pass = pass_number;
          sleep_from_stub(SCREEN_IDLE, 64);
        },
        screen_code);
    harness_stub(SCREEN_IDLE, [] { sleep_from_stub(SCREEN_IDLE, 64); }, screen_code);
    harness_stub(IDLE_PROCESS, [] { sleep_from_stub(IDLE_PROCESS, 0xFFFF); }, screen_code);
    // The cursor's keyboard polls are counted; the runtime's service answers.
    set_interrupt_handler([this](uint32_t vector, uint32_t address) {
      if (vector == 0x16 && address == INT16_PEEK_SITE) {
        ++polls;
        poll_passes.push_back(pass_number);
        if (on_poll) on_poll(polls);
      }
      __real__Z15guest_interruptjj(vector, address);
    });
  }
  void TearDown() override {
    input_reset();
    EngineTest::TearDown();
  }

  static void ebp_return() {
    uint32_t* r = g_cpu.regs;
    r[EBP] += 4;
    guest_push32(mem_read32(r[EBP] - 4));
  }

  // A key pressed and released, through SDL's queue and the runtime's event pump.
  static void type(SDL_Scancode scancode, SDL_Keycode keycode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = scancode;
      e.key.keysym.sym = keycode;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    pump_events();
  }
  static void type_letters(const char* letters) {
    for (const char* c = letters; *c; ++c)
      type(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (*c - 'a')), static_cast<SDL_Keycode>(*c));
  }

  void start() { screen = create(SCREEN_START, 0x1234); }
  // Fire, pressed in pass fire_pass, is let go two passes later; once the
  // given number of polls is reached the last two letters are typed.
  void release_fire_then_finish(const int& fire_pass, int at_polls) {
    after_pass = [this, &fire_pass, at_polls, typed = false](int n) mutable {
      if (fire_pass != 0 && n == fire_pass + 2) hold(0xFFFF);
      if (polls == at_polls && !typed) {
        typed = true;
        type_letters("aa");
      }
    };
  }
  // Scheduler passes until the screen has returned (or the limit).
  void run_until_done(int limit = 200) {
    for (int i = 0; i < limit && done_pass == 0; ++i) {
      ++pass_number;
      pass();
      if (cursor == 0) {
        for (uint32_t p : active())
          if (mem_read16(p + 4) == 0x2019) {
            cursor = p;
            cursor_pass = pass_number;
          }
      }
      if (after_pass) after_pass(pass_number);
    }
    ASSERT_NE(done_pass, 0) << "the screen did not end";
  }
  static std::vector<uint8_t> entry(uint32_t place) {
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < 10; ++i)
      if (i != 3) out.push_back(mem_read8(TABLE + 10 * place + i));
    return out;
  }
  static std::vector<uint8_t> expected_entry(uint8_t a, uint8_t b, uint8_t c) {
    return {a, b, c, 7, 0, 0x87, 0xD6, 0x12, 0};  // value 7, score 1234567
  }
  // The name letters drawn after the 27 cells of the grid.
  std::vector<Text> name_letters() const {
    return texts.size() > 27 ? std::vector<Text>(texts.begin() + 27, texts.end()) : std::vector<Text>{};
  }
  std::vector<uint32_t> polls_of(uint32_t sound) const {
    std::vector<uint32_t> out;
    for (const Sound& s : sounds)
      if (s.second == sound) out.push_back(static_cast<uint32_t>(s.first));
    return out;
  }
  static void hold(uint32_t buttons_low_word) { harness_plant32(DRIVER + 0x10, 0xFFFF0000u | buttons_low_word); }

  uint16_t player = 0;
  uint32_t screen = 0, cursor = 0;
  int pass_number = 0, cursor_pass = 0, done_pass = 0, polls = 0;
  std::function<void(int)> on_poll, after_pass;
  std::vector<Sound> sounds;
  std::vector<uint32_t> calls, scenes, cycle_lists;
  std::vector<int> call_passes, poll_passes;  // the pass of each call and of each keyboard poll
  std::vector<std::pair<uint32_t, uint32_t>> screen_texts;
  std::vector<Text> texts;
  std::vector<Sprite> sprites;
};

TEST_F(NameEntryTest, TypedLettersAreStoredAndOnlyKeysOfTheScreenAreRead) {
  type_letters("xq");  // pressed during play: never queued
  ASSERT_TRUE(bios_keys_empty(g_bios_keys));
  // The display state of the match before: the screen sets what display_init sets.
  harness_plant8(MATCH_DISPLAY, 1);
  harness_plant8(GAME_RUNNING, 1);
  harness_plant8(DRAW_CLEAR_FLAG, 1);
  harness_plant8(FIXED_DRAW_BUFFER, 0);
  harness_plant32(DRAW_BUFFER_PTR, 0x0053C768u);
  harness_plant32(SHOWN_BUFFER_PTR, 0x0053C768u);
  const uint32_t byte_flags[] = {0x00544471u, MATCH_DISPLAY, GAME_RUNNING, DRAW_CLEAR_FLAG, FIXED_DRAW_BUFFER};
  for (uint32_t a : byte_flags) harness_plant8(a + 1, 0x5A);  // the bytes beside them are not theirs
  harness_stub(START_SCENE, [this] {
    scenes.push_back(g_cpu.regs[EAX]);
    calls.push_back(START_SCENE);
    call_passes.push_back(pass_number);
    EXPECT_EQ(mem_read8(GAME_RUNNING), 0u) << "the scene starts with the display stopped";
  });
  start();
  after_pass = [this](int n) {
    if (n == 1) {
      ASSERT_EQ(mem_read8(DRIVER + 0x23), 0xFFu) << "the keyboard is passed on";
      type(SDL_SCANCODE_1, SDLK_1);  // no letter: read and thrown away
      type(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
      type_letters("bcd");
    }
  };
  run_until_done();
  EXPECT_EQ(entry(0), expected_entry(1, 2, 3));
  EXPECT_EQ(entry(1), std::vector<uint8_t>(9, 0));
  EXPECT_EQ(name_letters(), (std::vector<Text>{{'B', 77, 148}, {'C', 89, 148}, {'D', 101, 148}}));
  ASSERT_GE(texts.size(), 27u);
  for (uint32_t i = 0; i < 27; ++i) {
    EXPECT_EQ(texts[i], Text(i < 26 ? 'A' + i : '<', 27 + 19 * (i % 6), 33 + 21 * (i / 6))) << i;
  }
  EXPECT_EQ(polls_of(0xA4), (std::vector<uint32_t>{3, 4, 5})) << "one key a tick, each letter with its sound";
  EXPECT_TRUE(bios_keys_empty(g_bios_keys));
  EXPECT_EQ(sounds.front(), Sound(0, 0x1F));
  EXPECT_EQ(scenes, (std::vector<uint32_t>{0x0050087Cu}));
  EXPECT_EQ(screen_texts, (std::vector<std::pair<uint32_t, uint32_t>>{
                              {0x0050D6B0u, 7}, {0x0050D6D6u, 7}, {0x0050D74Eu, 7}}));
  EXPECT_EQ(cycle_lists, (std::vector<uint32_t>{0x0050D684u}));
  // The keyboard is the driver's again, its key table cleared.
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0u);
  for (uint32_t i = 0; i < 128; ++i) ASSERT_EQ(mem_read8(DRIVER + 0x36 + i), 0u) << i;
  EXPECT_EQ(mem_read32(MATCHES_WON_P1), 0u);
  EXPECT_EQ(mem_read32(MATCHES_WON_P2), 4u);
  uint32_t sum = 0;
  for (uint32_t a = SETTINGS; a < CHECKSUM; ++a) sum += mem_read8(a);
  EXPECT_EQ(mem_read16(CHECKSUM), sum & 0xFFFF);
  EXPECT_EQ(mem_read8(0x00544471u), 0x0Au);
  EXPECT_EQ(calls, (std::vector<uint32_t>{CLEAR_ALL_SCREENS, RESET_ROUND_PROCESSES, START_SCENE, CULL, DISPLAY_RESET}));
  ASSERT_EQ(call_passes.size(), 5u);
  EXPECT_EQ(call_passes[4] - call_passes[2], 4) << "4 ticks between the scene and display_reset";
  EXPECT_EQ(cursor_pass - call_passes[4], 1) << "the grid, then 1 tick before the processes start";
  EXPECT_EQ(mem_read8(MATCH_DISPLAY), 0u);
  EXPECT_EQ(mem_read8(DRAW_CLEAR_FLAG), 0u);
  EXPECT_EQ(mem_read8(FIXED_DRAW_BUFFER), 0xFFu) << "one buffer, drawn and shown";
  EXPECT_EQ(mem_read32(DRAW_BUFFER_PTR), SCREEN_BUFFER_A);
  EXPECT_EQ(mem_read32(SHOWN_BUFFER_PTR), SCREEN_BUFFER_A);
  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u) << "the entry screen is shown";
  for (uint32_t a : byte_flags) EXPECT_EQ(mem_read8(a + 1), 0x5Au) << std::hex << a;
  // The finished cursor sleeps on at its done address; the colours cycle on.
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(mem_read16(cursor + 0x54), 0u);
  EXPECT_EQ(mem_read32(cursor + 0x1C), LETTERS_DONE);
  EXPECT_EQ(mem_read32(cursor + 0x60), 0x000003E0u);
  EXPECT_EQ(mem_read32(cursor + 0x20), DRIVER + 0x10);
  // It goes on sleeping 64 passes at a time, resuming there each time.
  std::vector<int> fresh;  // passes after which its wait is a whole 64 again
  for (int i = 1; i <= 140; ++i) {
    pass();
    if (mem_read16(cursor + 6) == 0x40) fresh.push_back(i);
  }
  ASSERT_GE(fresh.size(), 2u);
  for (size_t k = 1; k < fresh.size(); ++k) EXPECT_EQ(fresh[k] - fresh[k - 1], 64) << k;
  EXPECT_EQ(mem_read32(cursor + 0x1C), LETTERS_DONE);
  EXPECT_EQ(mem_read16(cursor + 4), 0x2019u);
  EXPECT_EQ(name_letters().size(), 3u) << "nothing more is drawn";
  std::vector<uint16_t> ids;
  for (uint32_t p : active()) ids.push_back(mem_read16(p + 4));
  EXPECT_NE(std::find(ids.begin(), ids.end(), 0x3001u), ids.end()) << "the colour cycling, id 3001h";
}

// Delete or Backspace: before any letter it only starts letter 1 again;
// during letter 2 or 3 it erases the letter before and chooses that one again.
TEST_F(NameEntryTest, RubOutsRestartLetterOneOrEraseThePreviousLetter) {
  using Key = std::pair<SDL_Scancode, SDL_Keycode>;
  const Key del{SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD};  // the keypad's Delete: 5300h
  const Key back{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE};
  auto key = [](char c) {
    return Key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), static_cast<SDL_Keycode>(c));
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::vector<uint8_t> entry;
    std::vector<Text> letters;
    std::vector<uint32_t> key_sounds, rub_out_sounds;  // polls of sounds 0A4h and 0EBh
    uint32_t erased_at;
  };
  const Case cases[] = {
      {"Delete before letter 1, Backspace during letter 2",
       {del, key('b'), back, key('c'), key('d'), key('e')},
       expected_entry(2, 3, 4),
       {{'B', 77, 148}, {'C', 77, 148}, {'D', 89, 148}, {'E', 101, 148}},
       {1, 2, 3, 4, 5, 6},
       {3},
       0x0094004Du},
      {"Backspace during letter 3",
       {key('b'), key('c'), back, key('d'), key('e')},
       expected_entry(1, 3, 4),
       {{'B', 77, 148}, {'C', 89, 148}, {'D', 89, 148}, {'E', 101, 148}},
       {1, 2, 3, 4, 5},
       {3},
       0x00940059u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    start();
    after_pass = [&c](int n) {
      if (n != 1) return;
      for (const Key& k : c.keys) type(k.first, k.second);
    };
    run_until_done();
    EXPECT_EQ(entry(0), c.entry);
    EXPECT_EQ(name_letters(), c.letters);
    EXPECT_EQ(polls_of(0xA4), c.key_sounds);
    EXPECT_EQ(polls_of(0xEB), c.rub_out_sounds) << "only the step back from letter 2 or 3";
    std::vector<Sprite> erased;
    for (const Sprite& s : sprites)
      if (std::get<1>(s) == 0x000D000Du) erased.push_back(s);
    EXPECT_EQ(erased, (std::vector<Sprite>{{ERASE, 0x000D000Du, 0x0C, c.erased_at}}));
  }
}

// A held direction moves the box at once and then every 8 ticks; a mask bit
// keeps it in its cell; fire takes the marked cell once released.
TEST_F(NameEntryTest, HeldDirectionsRepeatEveryEightTicksWithinTheMasks) {
  struct Case {
    uint32_t right_mask;
    std::vector<uint32_t> moves;
    uint32_t cell;
  };
  for (const Case& c : {Case{0, {1, 9, 17, 25, 28}, 5}, Case{1u << 2, {1, 9}, 2}}) {
    SCOPED_TRACE(c.right_mask);
    SetUp();
    harness_plant32(MOVE_MASKS + 0x0C, c.right_mask);
    harness_plant32(MOVE_MASKS + 0x00, 0xFFFFFFFFu);  // never up
    int fire_pass = 0;
    size_t fire_box = 0;  // boxes drawn before the fire tick
    on_poll = [this, &fire_pass, &fire_box](int n) {
      if (n == 1) hold(0xFFEF);              // right
      if (n == 26) hold(0xFFFF);
      if (n == 28) hold(0xFFEF);             // a new press moves at once
      if (n == 29) hold(0xFFFF & ~0x0002u);  // up, held against its mask
      if (n == 30) {                         // fire, held for two more ticks
        hold(0xFFFF & ~0x0020u);
        fire_pass = pass_number + 1;
        fire_box = sprites.size() / 4;
      }
    };
    start();
    release_fire_then_finish(fire_pass, 31);
    // Between the passes the frame step leaves 00524B44h as the world
    // update's last scroll word: each draw of the box sets its own choice.
    after_pass = [finish = after_pass](int n) {
      mem_write32(TEMP_44, 0x0000000Cu);
      finish(n);
    };
    run_until_done();
    std::vector<uint32_t> moves;
    for (uint32_t p : polls_of(0xA4))
      if (p < 30) moves.push_back(p);
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(polls, 33) << "no poll while fire is held";
    EXPECT_EQ(entry(0), expected_entry(static_cast<uint8_t>(c.cell), 0, 0));
    // Each move: the box erased where it was; the last box: highlight at the cell.
    std::vector<uint32_t> erased_at;
    for (size_t i = 0; i < sprites.size(); i += 4)
      if (std::get<0>(sprites[i]) == ERASE && std::get<1>(sprites[i]) == 0x00030015u)
        erased_at.push_back(std::get<3>(sprites[i]));
    ASSERT_GE(erased_at.size(), c.moves.size());
    for (size_t k = 0; k < c.moves.size(); ++k) EXPECT_EQ(erased_at[k], 0x001D0014u + 19 * k) << k;
    EXPECT_EQ(name_letters().front(), Text('A' + c.cell, 77, 148));
    // Each move draws the box at its new cell in the same tick; fire draws it
    // at the chosen cell, and it is erased once fire is let go.
    using Box = std::pair<uint32_t, uint32_t>;  // colour, corner
    std::vector<Box> boxes;
    for (size_t i = 0; i < sprites.size(); i += 4) boxes.emplace_back(std::get<0>(sprites[i]), std::get<3>(sprites[i]));
    size_t k = 0;
    for (size_t i = 0; i + 1 < fire_box && k < c.moves.size(); ++i)
      if (boxes[i].first == ERASE) {
        const uint32_t at = 0x001D0014u + 19 * k++;
        EXPECT_EQ(boxes[i + 1], Box(HIGHLIGHT, at + 19)) << k;
      }
    EXPECT_EQ(k, c.moves.size());
    const uint32_t chosen = 0x001D0014u + 19 * c.cell;
    ASSERT_GE(boxes.size(), fire_box + 2);
    EXPECT_EQ(boxes[fire_box], Box(HIGHLIGHT, chosen)) << "fire: the box at the chosen cell";
    EXPECT_EQ(boxes[fire_box + 1], Box(ERASE, chosen)) << "erased when fire is let go";
    ASSERT_GE(poll_passes.size(), 25u);
    EXPECT_EQ(poll_passes[24] - poll_passes[0], 24) << "one poll a tick";
  }
}

// Fire let go is seen at the next tick: the box is erased and the next
// letter polls the keyboard one tick after that.
TEST_F(NameEntryTest, FireLetGoIsSeenAtTheNextTick) {
  int fire_pass = 0;
  on_poll = [this, &fire_pass](int n) {
    if (n == 1) {
      hold(0xFFFF & ~0x0020u);
      fire_pass = pass_number;
    }
  };
  after_pass = [this, &fire_pass, typed = false](int n) mutable {
    if (n == fire_pass) hold(0xFFFF);
    if (polls == 2 && !typed) {
      typed = true;
      type_letters("aa");
    }
  };
  start();
  run_until_done();
  ASSERT_GE(poll_passes.size(), 2u);
  EXPECT_EQ(poll_passes[1], fire_pass + 2);
  EXPECT_EQ(entry(0), expected_entry(0, 0, 0));
}

// Fire on the "<" cell during letter 2 takes letter 1 back as Backspace
// does, with sound 0EBh but without the key sound 0A4h.
TEST_F(NameEntryTest, FireOnTheRubOutCellTakesBackALetter) {
  int fire_pass = 0;
  on_poll = [this, &fire_pass](int n) {
    if (n == 2) hold(0xFFFB);   // down: cells 6, 12, 18, 24
    if (n == 27) hold(0xFFEF);  // right: 25, 26 once the repeat delay has run
    if (n == 43) {
      hold(0xFFDF);             // fire on "<"
      fire_pass = pass_number + 1;
    }
  };
  start();
  bool typed = false;
  after_pass = [this, &fire_pass, &typed](int n) {
    if (n == 1) type_letters("b");
    if (fire_pass != 0 && n == fire_pass + 2) hold(0xFFFF);
    if (polls == 44 && !typed) {
      typed = true;
      type_letters("cde");
    }
  };
  run_until_done(400);
  std::vector<uint32_t> before_fire;
  for (uint32_t p : polls_of(0xA4))
    if (p <= 43) before_fire.push_back(p);
  EXPECT_EQ(before_fire, (std::vector<uint32_t>{1, 2, 10, 18, 26, 34, 42}));
  EXPECT_EQ(polls_of(0xEB), (std::vector<uint32_t>{43}));
  EXPECT_EQ(entry(0), expected_entry(2, 3, 4));
  EXPECT_EQ(name_letters(), (std::vector<Text>{{'B', 77, 148}, {'C', 77, 148}, {'D', 89, 148}, {'E', 101, 148}}));
  std::vector<Sprite> erased;
  for (const Sprite& s : sprites)
    if (std::get<1>(s) == 0x000D000Du) erased.push_back(s);
  EXPECT_EQ(erased, (std::vector<Sprite>{{ERASE, 0x000D000Du, 0x0C, 0x0094004Du}}));
  // Once fire is let go the box on "<" is erased, although its last drawing
  // (at the press) was in the highlight colour.
  const auto letter = std::find_if(sprites.begin(), sprites.end(),
                                   [](const Sprite& s) { return std::get<1>(s) == 0x000D000Du; });
  ASSERT_LE(letter + 5, sprites.end());
  for (auto bar = letter + 1; bar != letter + 5; ++bar) EXPECT_EQ(std::get<0>(*bar), ERASE);
}

TEST_F(NameEntryTest, CursorBoxIsFourBarsOfThreePixels) {
  size_t drawn_before_first_tick = 0;
  on_poll = [this, &drawn_before_first_tick](int n) {
    if (n == 1) drawn_before_first_tick = sprites.size();
  };
  start();
  after_pass = [this](int) {
    if (polls == 1) type_letters("abc");
  };
  run_until_done();
  ASSERT_GE(sprites.size(), 4u);
  EXPECT_EQ(std::vector<Sprite>(sprites.begin(), sprites.begin() + 4),
            (std::vector<Sprite>{{HIGHLIGHT, 0x00030015u, 0x0C, 0x001D0014u},
                                 {HIGHLIGHT, 0x00140003u, 0x0C, 0x001D0014u},
                                 {HIGHLIGHT, 0x00030015u, 0x0C, 0x002E0014u},
                                 {HIGHLIGHT, 0x00140003u, 0x0C, 0x001D0026u}}));
  EXPECT_EQ(entry(0), expected_entry(0, 1, 2));
  EXPECT_EQ(drawn_before_first_tick, 4u) << "the box is drawn before the first tick";
}

TEST_F(NameEntryTest, TimeLimitKillsTheCursorAndStoresTheFixedLetters) {
  start();
  run_until_done(3100);
  EXPECT_EQ(done_pass - cursor_pass, 3000);
  EXPECT_EQ(entry(0), expected_entry(2, 0x11, 0x0B));
  for (uint32_t p : active()) EXPECT_NE(mem_read16(p + 4), 0x2019u);
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0u);
}

TEST_F(NameEntryTest, WithoutAFreeProcessRecordTheTimeLimitEndsTheScreen) {
  start();
  while (free_count() > 0) create(IDLE_PROCESS, 0x4444, screen);
  harness_plant32(0x54, 0xA5A5A5A5u);  // where a record at 0 has its +54h
  std::vector<uint32_t> killed;
  harness_stub(PROCESS_KILL, [&killed] { killed.push_back(g_cpu.regs[EAX]); });
  run_until_done(3100);
  EXPECT_EQ(cursor, 0u);
  EXPECT_EQ(std::count(killed.begin(), killed.end(), 0u), 0) << "no record 0 is killed";
  EXPECT_EQ(entry(0), expected_entry(2, 0x11, 0x0B));
  EXPECT_EQ(mem_read32(0x54), 0xA5A5A5A5u);
}

TEST_F(NameEntryTest, PlayerTwoHasItsOwnSceneTextsGridAndButtons) {
  player = 1;
  int fire_pass = 0;
  on_poll = [this, &fire_pass](int n) {
    if (n == 1) harness_plant32(DRIVER + 0x10, ~0x00100000u);  // player 2's right
    if (n == 2) harness_plant32(DRIVER + 0x10, 0xFFFFFFFFu);
    if (n == 3) {  // player 2's fire takes "B"
      harness_plant32(DRIVER + 0x10, ~0x00200000u);
      fire_pass = pass_number + 1;
    }
  };
  start();
  after_pass = [this, &fire_pass](int n) {
    if (fire_pass != 0 && n == fire_pass + 2) {
      hold(0xFFFF);
      type_letters("yx");
    }
  };
  run_until_done();
  EXPECT_EQ(entry(0), expected_entry(1, 24, 23));
  EXPECT_EQ(scenes, (std::vector<uint32_t>{0x005008A4u}));
  EXPECT_EQ(screen_texts, (std::vector<std::pair<uint32_t, uint32_t>>{
                              {0x0050D777u, 4}, {0x0050D79Du, 4}, {0x0050D812u, 4}}));
  ASSERT_GE(texts.size(), 27u);
  EXPECT_EQ(texts[0], Text('A', 191, 33));
  EXPECT_EQ(texts[26], Text('<', 191 + 38, 33 + 84));
  EXPECT_EQ(name_letters(), (std::vector<Text>{{'B', 241, 148}, {'Y', 253, 148}, {'X', 265, 148}}));
  EXPECT_EQ(std::get<3>(sprites.front()), 0x001D00B8u);
  EXPECT_EQ(mem_read32(MATCHES_WON_P2), 0u);
  EXPECT_EQ(mem_read32(MATCHES_WON_P1), 7u);
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(mem_read16(cursor + 0x54), 1u);
  EXPECT_EQ(mem_read32(cursor + 0x60), 0x03E00000u);
  EXPECT_EQ(mem_read32(cursor + 0x20), DRIVER + 0x12);
}

// Directions held together all move the box in the same tick: the
// direction bits survive the sound and erase of each move. Down and right
// twice, then up and left back one row and one column.
TEST_F(NameEntryTest, DirectionsHeldTogetherAllMoveInOneTick) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, uint32_t>> holds;  // at poll, the held bits
    int fire_poll;
    std::vector<uint32_t> moves;     // polls with a move's sound
    std::vector<uint32_t> erased;    // where the box was erased for each move, then after fire
    uint8_t cell;
    uint32_t down_mask = 0;
  };
  constexpr uint32_t DOWN_RIGHT = 0x0014u, UP_LEFT = 0x000Au, DOWN = 0x0004u, RIGHT = 0x0010u;
  const Case cases[] = {
      {"down and right", {{1, DOWN_RIGHT}, {2, 0}}, 3, {1, 1}, {0x001D0014u, 0x00320014u, 0x00320027u}, 7},
      {"down and right twice, up and left",
       {{1, DOWN_RIGHT}, {2, 0}, {3, DOWN_RIGHT}, {4, 0}, {5, UP_LEFT}, {6, 0}},
       7,
       {1, 1, 3, 3, 5, 5},
       {0x001D0014u, 0x00320014u, 0x00320027u, 0x00470027u, 0x0047003Au, 0x0032003Au, 0x00320027u},
       7},
      {"down to cell 30, right to 31, then right and down held against the cell limits",
       {{1, DOWN}, {34, 0}, {35, RIGHT}, {44, DOWN}},
       52,
       {1, 9, 17, 25, 33, 35},
       {0x001D0014u, 0x00320014u, 0x00470014u, 0x005C0014u, 0x00710014u, 0x00860014u, 0x00860027u},
       31},
      {"down from cell 30 still moves: only a cell above 30 keeps it",
       {{1, DOWN}, {42, 0}},
       43,
       {1, 9, 17, 25, 33, 41},
       {0x001D0014u, 0x00320014u, 0x00470014u, 0x005C0014u, 0x00710014u, 0x00860014u, 0x009B0014u},
       36},
      {"cell 27 is taken as a cell, not as the rub-out",
       {{1, DOWN}, {26, 0}, {27, RIGHT}, {28, 0}, {29, RIGHT}, {30, 0}, {31, RIGHT}, {32, 0}},
       33,
       {1, 9, 17, 25, 27, 29, 31},
       {0x001D0014u, 0x00320014u, 0x00470014u, 0x005C0014u, 0x00710014u, 0x00710027u, 0x0071003Au, 0x0071004Du},
       27},
      {"bit 0 of the direction byte is no direction", {{1, 0x0001u}, {3, RIGHT}, {4, 0}}, 5, {3},
       {0x001D0014u, 0x001D0027u}, 1},
      {"down held against the mask of cell 24, then right",
       {{1, DOWN}, {34, 0}, {35, RIGHT}, {36, 0}},
       37,
       {1, 9, 17, 25, 35},
       {0x001D0014u, 0x00320014u, 0x00470014u, 0x005C0014u, 0x00710014u, 0x00710027u},
       25,
       1u << 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (uint32_t m = 0; m < 4; ++m) harness_plant32(MOVE_MASKS + 4 * m, m == 1 ? c.down_mask : 0);
    int fire_pass = 0;
    on_poll = [this, &fire_pass, &c](int n) {
      for (const auto& [poll, bits] : c.holds)
        if (n == poll) hold(0xFFFF & ~bits);
      if (n == c.fire_poll) {  // fire on the cell reached
        hold(0xFFFF & ~0x0020u);
        fire_pass = pass_number + 1;
      }
    };
    start();
    release_fire_then_finish(fire_pass, c.fire_poll + 1);
    run_until_done();
    std::vector<uint32_t> moves;
    for (uint32_t p : polls_of(0xA4))
      if (p < static_cast<uint32_t>(c.fire_poll)) moves.push_back(p);
    EXPECT_EQ(moves, c.moves);
    std::vector<uint32_t> erased_at;
    for (size_t i = 0; i < sprites.size(); i += 4)
      if (std::get<0>(sprites[i]) == ERASE && std::get<1>(sprites[i]) == 0x00030015u)
        erased_at.push_back(std::get<3>(sprites[i]));
    ASSERT_GE(erased_at.size(), c.erased.size());
    EXPECT_EQ(std::vector<uint32_t>(erased_at.begin(), erased_at.begin() + c.erased.size()), c.erased);
    EXPECT_EQ(entry(0), expected_entry(c.cell, 0, 0)) << "the cell reached";
    ASSERT_FALSE(name_letters().empty());
    EXPECT_EQ(name_letters().front(), Text('A' + c.cell, 77, 148));
  }
}

// Letters come typed in either case; the characters just outside "a"-"z" and
// "A"-"Z" are no letters. "{" and "[" would be the rub-out code: typed
// during letter 2 they must take nothing back.
TEST_F(NameEntryTest, LettersOfEitherCaseOnlyAreTyped) {
  start();
  after_pass = [](int n) {
    if (n != 1) return;
    type(SDL_SCANCODE_A, 'a');
    type(SDL_SCANCODE_LEFTBRACKET, '{');
    type(SDL_SCANCODE_LEFTBRACKET, '[');
    type(SDL_SCANCODE_1, '1');
    type(SDL_SCANCODE_Z, 'Z');
    type(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);  // "Z" taken back
    type(SDL_SCANCODE_Z, 'z');
    type(SDL_SCANCODE_GRAVE, '`');
    type(SDL_SCANCODE_2, '@');
    type(SDL_SCANCODE_A, 'A');
  };
  run_until_done();
  EXPECT_EQ(entry(0), expected_entry(0, 25, 0));
  EXPECT_EQ(polls_of(0xEB).size(), 1u) << "one rub-out";
}

// The box leaves a cell in a direction only when the cell's bit of that
// direction's mask is clear; several directions held together apply up,
// down, left, right in that order. Each step holds its directions for one
// tick and lets go the next. Fire then takes the reached cell for all three
// letters: the box keeps its cell from one letter to the next.
TEST_F(NameEntryTest, MovesFollowEachCellsBitOfTheMasks) {
  constexpr uint32_t UP = 0x02u, DOWN = 0x04u, LEFT = 0x08u, RIGHT = 0x10u;
  // The grid's edges, and walls inside it: up from 13 and 20, down from 9
  // and 16, left from 15 and 22, right from 2 and 19.
  const uint32_t masks[4] = {0x0000003Fu | 1u << 13 | 1u << 20, 0x07E00000u | 1u << 9 | 1u << 16,
                             0x01041041u | 1u << 15 | 1u << 22, 0x04820820u | 1u << 2 | 1u << 19};
  const uint32_t path[] = {RIGHT, RIGHT, RIGHT, DOWN, RIGHT, DOWN, RIGHT,     DOWN,      DOWN, RIGHT,
                           RIGHT, DOWN,  DOWN,  LEFT, LEFT,  UP,   LEFT,      LEFT,      UP,   UP,
                           UP,    DOWN | RIGHT, UP | LEFT,   DOWN, DOWN,      LEFT,      DOWN, DOWN,
                           UP,    RIGHT, UP,    DOWN, DOWN,  LEFT, DOWN,      UP,        LEFT,  UP,    RIGHT, LEFT,
                           LEFT,  UP,    UP,    UP,  UP,    RIGHT};
  const int steps = static_cast<int>(std::size(path));
  // Where the box goes, step by step.
  uint32_t cell = 0;
  std::vector<uint32_t> expected_moves;  // the poll of each move's sound
  std::vector<uint32_t> visited;
  auto free_to_leave = [&](int direction) { return ((masks[direction] >> cell) & 1u) == 0; };
  for (int k = 0; k < steps; ++k) {
    const uint32_t poll = 2 * k + 1;
    const uint32_t d = path[k];
    auto move = [&](int delta) {
      cell += delta;
      expected_moves.push_back(poll);
    };
    if ((d & UP) && free_to_leave(0)) move(-6);
    if ((d & DOWN) && cell <= 30 && free_to_leave(1)) move(6);
    if ((d & LEFT) && free_to_leave(2)) move(-1);
    if ((d & RIGHT) && cell != 31 && free_to_leave(3)) move(1);
    visited.push_back(cell);
  }
  ASSERT_EQ(cell, 1u);
  ASSERT_GE(std::set<uint32_t>(visited.begin(), visited.end()).size(), 20u);

  for (uint32_t m = 0; m < 4; ++m) harness_plant32(MOVE_MASKS + 4 * m, masks[m]);
  bool release = false;
  on_poll = [&](int n) {
    if (n <= 2 * steps) {
      hold(n % 2 ? 0xFFFF & ~path[(n - 1) / 2] : 0xFFFF);
    } else if (n <= 2 * steps + 3) {  // fire, let go after the tick
      hold(0xFFFF & ~0x0020u);
      release = true;
    }
  };
  start();
  after_pass = [&](int) {
    if (release) hold(0xFFFF);
    release = false;
  };
  run_until_done();
  EXPECT_EQ(polls_of(0xA4), expected_moves);
  EXPECT_EQ(entry(0), expected_entry(1, 1, 1));
}

// The two keyboard routines called on their own: the registers they hand back.
TEST_F(NameEntryTest, KeyboardHandOverRoutinesGiveTheirRegisters) {
  constexpr uint32_t PASS_TO_BIOS = 0x00415468u, TAKE_OVER = 0x00415472u;
  uint32_t* r = g_cpu.regs;
  harness_plant8(DRIVER + 0x23, 0x5A);
  harness_plant8(DRIVER + 0x36 + 128, 0x77);  // just past the key table
  harness_plant8(DRIVER + 0x24, 0x5A);        // just past the pass-through byte
  r[EAX] = r[ECX] = r[EDX] = 0x11111111u;
  r[EDI] = 0x00ED1ED1u;
  ASSERT_TRUE(harness_call(PASS_TO_BIOS));
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0xFFu);
  EXPECT_EQ(r[EAX], DRIVER) << "the driver data address";
  EXPECT_EQ(mem_read8(DRIVER + 0x24), 0x5Au);
  r[EAX] = r[ECX] = 0x22222222u;
  r[EDX] = 0x33333333u;
  ASSERT_TRUE(harness_call(TAKE_OVER));
  EXPECT_EQ(mem_read8(DRIVER + 0x23), 0u);
  for (uint32_t i = 0; i < 128; ++i) ASSERT_EQ(mem_read8(DRIVER + 0x36 + i), 0u) << i;
  EXPECT_EQ(mem_read8(DRIVER + 0x36 + 128), 0x77u);
  EXPECT_EQ(mem_read8(DRIVER + 0x24), 0x5Au);
  EXPECT_EQ(r[EAX], 0u);
  EXPECT_EQ(r[ECX], 0u);
  EXPECT_EQ(r[EDX], 0x00ED1ED1u) << "the caller's EDI";
  EXPECT_EQ(r[EDI], 0x00ED1ED1u);
}

// pick_for_player on its own: player 2's value for any non-zero word +54h.
TEST_F(NameEntryTest, PickForPlayerTakesPlayerTwosValueForANonZeroWord) {
  constexpr uint32_t PICK_FOR_PLAYER = 0x0041573Du, CHOICE = 0x00524B64u, CHOICE_2 = 0x00524B68u,
                     RECORD = 0x00603000u;
  struct Case {
    uint16_t word;
    uint32_t picked;
  };
  for (const Case& c : {Case{0, 0x11111111u}, Case{1, 0x22222222u}, Case{0x0100, 0x22222222u}}) {
    harness_plant16(RECORD + 0x54, c.word);
    harness_plant32(CHOICE, 0x11111111u);
    harness_plant32(CHOICE_2, 0x22222222u);
    g_cpu.regs[ESI] = RECORD;
    ASSERT_TRUE(harness_call(PICK_FOR_PLAYER));
    EXPECT_EQ(mem_read32(CHOICE), c.picked) << std::hex << c.word;
    EXPECT_EQ(mem_read32(CHOICE_2), 0x22222222u);
  }
}

}  // namespace
}  // namespace engine
