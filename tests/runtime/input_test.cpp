// Keyboard to set-1 codes and BIOS words, player 1's remap, hold counters,
// game controllers through SDL's virtual joysticks, the key script and the
// quit paths of the event pump.
#include "runtime/input.h"

#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/machine.h"
#include "runtime/menu.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint16_t>;

// Draining also empties the ring, so each comparison in these tests covers just the bytes queued
// since the previous call. Call it once to discard makes a test does not want to check.
Bytes take_ring() {
  Bytes out;
  uint8_t code;
  while (key_ring_take(&code)) out.push_back(code);
  return out;
}

// Takes words out by moving the queue's own read_index, so a second call returns only newer words.
Words take_bios() {
  Words out;
  while (!bios_keys_empty(g_bios_keys)) {
    out.push_back(g_bios_keys.words[g_bios_keys.read_index]);
    // The index runs over 64 places: after 63 the mask brings it back to 0.
    g_bios_keys.read_index = (g_bios_keys.read_index + 1) & 0x3F;
  }
  return out;
}

// A key as the event pump passes it: the character is the keycode below 128.
void key(SDL_Scancode scancode, int pressed, uint16_t modifiers = 0) {
  // The character comes from SDL's key map, so B passes 'b' (62h). Arrow and keypad keys have
  // keycodes far above 127 and pass 0. Delete's keycode is 127 and does get through here, which is
  // why a case below checks that its BIOS word still ends in 00h.
  const SDL_Keycode keycode = SDL_GetKeyFromScancode(scancode);
  host_key_event(scancode, keycode, modifiers, pressed, keycode < 128 ? keycode : 0);
}

// The input code keeps its state in globals, so the fixture puts them back before every test; a
// new global that tests change must be reset here too, or its value leaks into the next test.
class InputTest : public ::testing::Test {
 protected:
  // Runs once per suite that uses this fixture, derived suites included. SDL counts
  // initialisations of a subsystem, so repeating it is harmless.
  static void SetUpTestSuite() { // Video gives SDL its default key map (key codes of scancodes).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void SetUp() override {
    devices_reset();
    input_reset();
    g_menu = MenuState{};
    g_settings = Settings{};
    g_quit_ms = 0.0;
    // The length must be strictly below the buffer size to leave room for the terminator that
    // strcpy writes.
    ASSERT_LT(folder_.file("vx9native.ini").size(), sizeof settings_path);
    std::strcpy(settings_path, folder_.file("vx9native.ini").c_str());
    // Flushed last, so that events queued by earlier tests or by the resets above do not reach the
    // first pump_events of this test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    input_reset();
    // The path points into this test's own folder, so it must not outlive the fixture.
    settings_path[0] = '\0';
  }
  // Settings saved by a test, for example by Alt+Return, land here and not beside the test
  // program.
  TempFolder folder_;
};

// Goes through SDL's key names so the expected codes do not depend on scancode numbers. The e0
// flag matters as much as the code: Up and Keypad 8 both give 48h and differ only in the flag.
TEST_F(InputTest, KeyMapAgreesWithSdlNames) {
  struct Row {
    const char* name;
    uint8_t code;
    uint8_t e0;
  };
  const std::vector<Row> rows = {
      {"A", 0x1E, 0}, {"B", 0x30, 0}, {"C", 0x2E, 0}, {"D", 0x20, 0}, {"E", 0x12, 0}, {"F", 0x21, 0},
      {"G", 0x22, 0}, {"H", 0x23, 0}, {"I", 0x17, 0}, {"J", 0x24, 0}, {"K", 0x25, 0}, {"L", 0x26, 0},
      {"M", 0x32, 0}, {"N", 0x31, 0}, {"O", 0x18, 0}, {"P", 0x19, 0}, {"Q", 0x10, 0}, {"R", 0x13, 0},
      {"S", 0x1F, 0}, {"T", 0x14, 0}, {"U", 0x16, 0}, {"V", 0x2F, 0}, {"W", 0x11, 0}, {"X", 0x2D, 0},
      {"Y", 0x15, 0}, {"Z", 0x2C, 0}, {"1", 0x02, 0}, {"5", 0x06, 0}, {"9", 0x0A, 0}, {"0", 0x0B, 0},
      {"Return", 0x1C, 0}, {"Escape", 0x01, 0}, {"Backspace", 0x0E, 0}, {"Tab", 0x0F, 0}, {"Space", 0x39, 0},
      {"-", 0x0C, 0}, {"=", 0x0D, 0}, {"[", 0x1A, 0}, {"]", 0x1B, 0}, {"\\", 0x2B, 0}, {";", 0x27, 0},
      {"'", 0x28, 0}, {"`", 0x29, 0}, {",", 0x33, 0}, {".", 0x34, 0}, {"/", 0x35, 0}, {"CapsLock", 0x3A, 0},
      {"F1", 0x3B, 0}, {"F10", 0x44, 0}, {"F11", 0x57, 0}, {"F12", 0x58, 0}, {"Insert", 0x52, 1},
      {"Home", 0x47, 1}, {"PageUp", 0x49, 1}, {"Delete", 0x53, 1}, {"End", 0x4F, 1}, {"PageDown", 0x51, 1},
      {"Right", 0x4D, 1}, {"Left", 0x4B, 1}, {"Down", 0x50, 1}, {"Up", 0x48, 1}, {"Keypad *", 0x37, 0},
      {"Keypad -", 0x4A, 0}, {"Keypad +", 0x4E, 0}, {"Keypad Enter", 0x1C, 1}, {"Keypad 1", 0x4F, 0},
      {"Keypad 2", 0x50, 0}, {"Keypad 3", 0x51, 0}, {"Keypad 4", 0x4B, 0}, {"Keypad 5", 0x4C, 0},
      {"Keypad 6", 0x4D, 0}, {"Keypad 7", 0x47, 0}, {"Keypad 8", 0x48, 0}, {"Keypad 9", 0x49, 0},
      {"Keypad 0", 0x52, 0}, {"Keypad .", 0x53, 0}, {"Left Ctrl", 0x1D, 0}, {"Left Shift", 0x2A, 0},
      {"Left Alt", 0x38, 0}, {"Right Ctrl", 0x1D, 1}, {"Right Shift", 0x36, 0}, {"Right Alt", 0x38, 1},
      // Keys the guest never sees.
      {"Keypad /", 0, 0}, {"Numlock", 0, 0}, {"Pause", 0, 0}, {"PrintScreen", 0, 0}, {"Left GUI", 0, 0},
      {"Right GUI", 0, 0}, {"ScrollLock", 0, 0}, {"Menu", 0, 0},
  };
  for (const Row& row : rows) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(row.name);
    // Without this check a misspelt name would turn into the unknown scancode and could pass as
    // one of the keys the guest never sees.
    ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << row.name;
    const Set1Key k = set1_key_from_scancode(scancode);
    EXPECT_EQ(k.code, row.code) << row.name;
    EXPECT_EQ(k.e0, row.e0) << row.name;
  }
  // Every key 1-9, 0 and F1-F10 in between, and nothing outside 0-255.
  for (int s = SDL_SCANCODE_1; s <= SDL_SCANCODE_0; ++s) EXPECT_EQ(set1_key_from_scancode(s).code, s - 28);
  // SDL numbers F1 as 58 and set 1 as 59 (3Bh), hence the plus one up to F10. F11 and F12 break
  // the pattern (57h, 58h) and are listed in the table instead.
  for (int s = SDL_SCANCODE_F1; s <= SDL_SCANCODE_F10; ++s) EXPECT_EQ(set1_key_from_scancode(s).code, s + 1);
  int mapped = 0;
  for (int s = 0; s < 256; ++s) mapped += set1_key_from_scancode(s).code != 0;
  // Letters, digits, the 17 other main-block keys from Return to CapsLock, F1-F12, the grey
  // navigation keys, four keypad operators, eleven keypad digits and point, and six modifiers: 96
  // in total. An extra or lost mapping changes the sum even if the table above does not name it.
  EXPECT_EQ(mapped, 26 + 10 + 17 + 12 + 10 + 4 + 11 + 6);
  // Scancodes just outside the table on either side must give no key rather than index past it.
  EXPECT_EQ(set1_key_from_scancode(-1).code, 0);
  EXPECT_EQ(set1_key_from_scancode(512).code, 0);
}

// A press queues the make code and a release the same code with bit 7 set, each behind its own E0
// where the key has one. Only the press makes a BIOS word, with the scan code in the high byte and
// the character in the low one: B is 30h and 'b' is 62h, so 3062h.
TEST_F(InputTest, RawKeysGiveRingBytesAndBiosWords) {
  struct Case {
    const char* what;
    SDL_Scancode scancode;
    Bytes ring;
    Words bios;
  };
  const std::vector<Case> cases = {
      {"Up: E0 prefix, BIOS word without it", SDL_SCANCODE_UP, {0xE0, 0x48, 0xE0, 0xC8}, {0x4800}},
      {"B carries its character", SDL_SCANCODE_B, {0x30, 0xB0}, {0x3062}},
      {"keypad Enter is not the main Return", SDL_SCANCODE_KP_ENTER, {0xE0, 0x1C, 0xE0, 0x9C}, {0x1C00}},
      {"keypad 8 is player 2's up", SDL_SCANCODE_KP_8, {0x48, 0xC8}, {0x4800}},
      {"Escape", SDL_SCANCODE_ESCAPE, {0x01, 0x81}, {0x011B}},
      {"Right Alt", SDL_SCANCODE_RALT, {0xE0, 0x38, 0xE0, 0xB8}, {0x3800}},
      {"grey Delete has no character", SDL_SCANCODE_DELETE, {0xE0, 0x53, 0xE0, 0xD3}, {0x5300}},
      {"an unmapped key gives nothing", SDL_SCANCODE_PAUSE, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    key(c.scancode, 1);
    // The release follows at once, so no case leaves a key held for the next one.
    key(c.scancode, 0);
    EXPECT_EQ(take_ring(), c.ring);
    EXPECT_EQ(take_bios(), c.bios);
  }
}

TEST_F(InputTest, FullBuffersDropWhatDoesNotFit) {
  // 255 bytes fill the ring.
  for (int i = 0; i < 255; ++i) inject_scancode(0x30, 0);
  ASSERT_TRUE(key_ring_full(g_key_ring));
  // The ring and the BIOS queue fill independently, so a full ring must not cost the BIOS word.
  key(SDL_SCANCODE_UP, 1);  // no room for the prefix: the make code is skipped too
  EXPECT_EQ(take_bios(), Words{0x4800}) << "the BIOS word still goes in";
  key(SDL_SCANCODE_UP, 0);
  // Still 255: neither the press nor the release of Up pushed older bytes out.
  EXPECT_EQ(take_ring().size(), 255u);

  // One free place: the prefix goes in and stays, the make code is dropped.
  for (int i = 0; i < 254; ++i) inject_scancode(0x30, 0);
  key(SDL_SCANCODE_UP, 1);
  const Bytes ring = take_ring();
  // 254 bytes plus the lone prefix. Room is checked byte by byte, not for the pair.
  ASSERT_EQ(ring.size(), 255u);
  EXPECT_EQ(ring.back(), 0xE0);
  EXPECT_EQ(take_bios(), Words{0x4800});

  // 63 words fill the BIOS queue; the ring still gets its byte.
  for (int i = 0; i < 63; ++i) key(SDL_SCANCODE_B, 1);
  // The 64th word finds the queue full and is the one dropped; the ring holds only 63 bytes by
  // then and takes Q's 10h.
  key(SDL_SCANCODE_Q, 1);
  EXPECT_EQ(take_bios().size(), 63u);
  EXPECT_EQ(take_ring().back(), 0x10);
}

// Remapped keys reach both queues under the guest's code and without a character, so A gives
// 2C00h. The consumed keys are those whose own codes the remap hands out: Z's 2Ch now belongs to
// A, X's 2Dh to S, C's 2Eh to D, U's 16h to I, N's 31h to J and M's 32h to K. Passed on raw, they
// would act as second keys for the same actions.
TEST_F(InputTest, PlayerOneRemapAndConsumedKeys) {
  struct Case {
    const char* what;
    SDL_Scancode scancode;
    Bytes ring;
    Words bios;
  };
  const std::vector<Case> cases = {
      {"A is player 1 left, the guest's Z", SDL_SCANCODE_A, {0x2C, 0xAC}, {0x2C00}},
      {"W up", SDL_SCANCODE_W, {0x1F, 0x9F}, {0x1F00}},
      {"S down", SDL_SCANCODE_S, {0x2D, 0xAD}, {0x2D00}},
      {"D right", SDL_SCANCODE_D, {0x2E, 0xAE}, {0x2E00}},
      {"I back punch", SDL_SCANCODE_I, {0x16, 0x96}, {0x1600}},
      {"J front punch", SDL_SCANCODE_J, {0x31, 0xB1}, {0x3100}},
      {"Space front punch", SDL_SCANCODE_SPACE, {0x31, 0xB1}, {0x3100}},
      {"Left Shift block", SDL_SCANCODE_LSHIFT, {0x24, 0xA4}, {0x2400}},
      {"L back kick", SDL_SCANCODE_L, {0x17, 0x97}, {0x1700}},
      {"K front kick", SDL_SCANCODE_K, {0x32, 0xB2}, {0x3200}},
      {"main Return is player 1 start (F1)", SDL_SCANCODE_RETURN, {0x3B, 0xBB}, {0x3B00}},
      {"C consumed", SDL_SCANCODE_C, {}, {}},
      {"M consumed", SDL_SCANCODE_M, {}, {}},
      {"N consumed", SDL_SCANCODE_N, {}, {}},
      {"U consumed", SDL_SCANCODE_U, {}, {}},
      {"X consumed", SDL_SCANCODE_X, {}, {}},
      {"Z consumed", SDL_SCANCODE_Z, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    key(c.scancode, 1);
    key(c.scancode, 0);
    EXPECT_EQ(take_ring(), c.ring);
    EXPECT_EQ(take_bios(), c.bios);
  }
}

// A hold counter counts the sources pressing one action. The make code goes out on the step from 0
// to 1 and the break on the step from 1 to 0; here the counter runs 1, 2, 1, 0.
TEST_F(InputTest, HoldCountersCombineSources) {
  key(SDL_SCANCODE_LSHIFT, 1);
  key(SDL_SCANCODE_RSHIFT, 1);
  key(SDL_SCANCODE_LSHIFT, 0);
  EXPECT_EQ(take_ring(), (Bytes{0x24})) << "one make, no break while the other Shift holds";
  EXPECT_EQ(hold_counters[0][ACTION_BLOCK], 1);
  key(SDL_SCANCODE_RSHIFT, 0);
  EXPECT_EQ(take_ring(), (Bytes{0xA4}));
  // A release of an action nobody holds does nothing.
  key(SDL_SCANCODE_RSHIFT, 0);
  // The counter must stop at 0. At -1 the next press would only bring it back to 0 and its make
  // code would be lost.
  EXPECT_EQ(hold_counters[0][ACTION_BLOCK], 0);
  EXPECT_TRUE(take_ring().empty());
}

TEST_F(InputTest, FocusLossReleasesActionsOnly) {
  key(SDL_SCANCODE_W, 1);                   // player 1 up
  key(SDL_SCANCODE_J, 1);                   // player 1 front punch
  // Brings the front punch counter to 2, so the focus loss has to clear it outright instead of
  // taking one off.
  key(SDL_SCANCODE_SPACE, 1);               // ... twice held
  input_set_action(1, ACTION_BLOCK, 1);     // player 2 block, as from a controller
  key(SDL_SCANCODE_B, 1);                   // a raw key
  // Discards the make codes, leaving only what the focus loss itself queues.
  take_ring();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Handed over directly instead of through SDL's queue, so no other pending event can add bytes.
  frontend_handle_event(focus);
  // 1Fh, 31h and 4Ch with bit 7 set. B has no hold counter, so its B0h is missing until the real
  // key release.
  EXPECT_EQ(take_ring(), (Bytes{0x9F, 0xB1, 0xCC})) << "player 1 first, each action once; B stays down";
  for (const auto& player : hold_counters)
    for (int32_t counter : player) EXPECT_EQ(counter, 0);
}

// The mode goes from 2 to 0, then from 0 to 1, and each press writes the settings file at once,
// which is why the file is read back after both.
TEST_F(InputTest, AltReturnTogglesWindowedAndBorderless) {
  const std::string path = settings_path;
  g_settings.display = 2;
  key(SDL_SCANCODE_RETURN, 1, KMOD_LALT);
  // The press was taken by the shortcut and never held the start action, so this release must not
  // produce a lone BBh.
  key(SDL_SCANCODE_RETURN, 0, KMOD_LALT);
  EXPECT_EQ(g_settings.display, 0);
  EXPECT_NE(read_text_file(path).find("display=0"), std::string::npos);
  key(SDL_SCANCODE_RETURN, 1, KMOD_RALT);
  EXPECT_EQ(g_settings.display, 1);
  EXPECT_NE(read_text_file(path).find("display=1"), std::string::npos);
  EXPECT_TRUE(take_ring().empty()) << "no start press either";
  // Keypad Enter with Alt is an ordinary key.
  key(SDL_SCANCODE_KP_ENTER, 1, KMOD_LALT);
  EXPECT_EQ(g_settings.display, 1);
  EXPECT_EQ(take_ring(), (Bytes{0xE0, 0x1C}));
}

// While the menu is open, presses and releases alike stay away from the hold counters and both
// queues.
TEST_F(InputTest, F12AndTheOpenMenuTakeEveryKey) {
  key(SDL_SCANCODE_F12, 1);
  EXPECT_EQ(menu_is_open(), 1);
  key(SDL_SCANCODE_F12, 0);
  key(SDL_SCANCODE_B, 1);
  key(SDL_SCANCODE_B, 0);
  key(SDL_SCANCODE_DOWN, 1);  // the menu's key table
  key(SDL_SCANCODE_DOWN, 0);
  // Only Down moved the selection; B means nothing to the menu, and the releases do not count as
  // further steps.
  EXPECT_EQ(g_menu.selected, 1);
  // A key held while the menu opens keeps its counter until released after closing.
  g_menu.open = 0;
  key(SDL_SCANCODE_A, 1);
  key(SDL_SCANCODE_F12, 1);
  key(SDL_SCANCODE_A, 0);
  // The release went to the menu, so the action is still held as far as the guest knows.
  EXPECT_EQ(hold_counters[0][ACTION_LEFT], 1);
  key(SDL_SCANCODE_F12, 1);
  EXPECT_EQ(menu_is_open(), 0);
  // This second release, with the menu closed, takes the counter from 1 to 0 and sends the ACh.
  key(SDL_SCANCODE_A, 0);
  EXPECT_EQ(take_ring(), (Bytes{0x2C, 0xAC})) << "F12 and the menu's keys never reach the guest";
  // The one word is A's 2C00h from its press; neither B, Down nor F12 added any.
  EXPECT_TRUE(take_bios().size() == 1);
}

TEST_F(InputTest, PumpIgnoresKeyRepeatsAndMouseWhileClosed) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_B;
  // The pump takes the character from the keycode, so a hand-made event has to fill it in as well
  // as the scancode to give 3062h.
  down.key.keysym.sym = SDLK_b;
  SDL_PushEvent(&down);
  // SDL copies an event when it is pushed, so the same variable can be changed and pushed again.
  down.key.repeat = 1;
  SDL_PushEvent(&down);
  SDL_PushEvent(&down);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  pump_events();
  EXPECT_EQ(take_ring(), (Bytes{0x30}));
  EXPECT_EQ(take_bios(), (Words{0x3062}));
  // The wheel turn must not change a setting while the menu is closed.
  EXPECT_EQ(g_settings.display, 1);
}

// --- Game controllers through SDL's virtual joysticks ---

// A virtual joystick that SDL maps as a game controller.
int attach_pad() {
  // Zeroed first, so the fields not set below, callbacks included, are empty.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One bit for each button SDL knows. With no gaps in the mask, the joystick's button numbers
  // equal the controller's button constants, which lets button() pass a controller constant to a
  // joystick call. The axis mask does the same for axis().
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "test pad";
  // Returns the device index, or a negative number on failure, so callers check for at least 0.
  return SDL_JoystickAttachVirtualEx(&desc);
}

// The slot must hold a controller, so tests pump after attaching and check the handle first.
SDL_Joystick* pad_of(int slot) { return SDL_GameControllerGetJoystick(controller_slots[slot].handle); }

// SDL reports a virtual button's change only when joysticks are updated, which the pump brings
// about. Pumping after every change keeps a press and its release from cancelling out unseen.
void button(int slot, SDL_GameControllerButton b, int down) {
  SDL_JoystickSetVirtualButton(pad_of(slot), b, static_cast<Uint8>(down));
  pump_events();
}

void axis(int slot, SDL_GameControllerAxis a, int16_t value) {
  SDL_JoystickSetVirtualAxis(pad_of(slot), a, value);
  pump_events();
}

// Adds the removal of virtual pads to the input fixture. A pad left attached would take a slot in
// the next test.
class ControllerTest : public InputTest {
 protected:
  void TearDown() override {
    // Comes before the detaching, so the slots are reset while their pads still exist.
    input_reset();
    // Counts down because detaching a device moves the later ones to lower indexes; counting up
    // would skip some.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    // Detaching queues removal events of its own, which belong to this test alone.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    InputTest::TearDown();
  }
};

// There are more pads than slots here: the third is known to SDL but drives nobody.
TEST_F(ControllerTest, SlotsFillInOrderAndEmptyOnRemoval) {
  ASSERT_GE(attach_pad(), 0) << SDL_GetError();
  pump_events();
  ASSERT_NE(controller_slots[0].handle, nullptr);
  EXPECT_TRUE(controller_connected());
  const int32_t first_id = controller_slots[0].instance_id;
  EXPECT_GE(first_id, 0);
  ASSERT_GE(attach_pad(), 0);
  pump_events();
  ASSERT_NE(controller_slots[1].handle, nullptr);
  ASSERT_GE(attach_pad(), 0);
  pump_events();
  EXPECT_EQ(SDL_NumJoysticks(), 3);
  EXPECT_NE(controller_slots[1].instance_id, first_id);

  // Slot 0 drives player 2, slot 1 player 1.
  button(0, SDL_CONTROLLER_BUTTON_A, 1);
  button(1, SDL_CONTROLLER_BUTTON_A, 1);
  // The same button gives 51h for player 2 and player 1's remapped 32h, in the order of the two
  // presses.
  EXPECT_EQ(take_ring(), (Bytes{0x51, 0x32}));

  // Removing slot 0's pad releases player 2's held actions; the third pad
  // stays unused until it is plugged in again.
  SDL_JoystickDetachVirtual(0);
  pump_events();
  EXPECT_EQ(controller_slots[0].handle, nullptr);
  EXPECT_EQ(controller_slots[0].instance_id, -1);
  EXPECT_EQ(take_ring(), (Bytes{0xD1}));
  EXPECT_EQ(hold_counters[1][ACTION_FRONT_KICK], 0);
  // Player 1's hold comes from the other pad and must survive the removal.
  EXPECT_EQ(hold_counters[0][ACTION_FRONT_KICK], 1);
  ASSERT_GE(attach_pad(), 0);
  pump_events();
  EXPECT_NE(controller_slots[0].handle, nullptr) << "the freed slot takes the next pad connected";
}

// Slot 0 drives player 2, so the codes are keypad codes, and 3Ch (F2) for start. X and the left
// shoulder share 4Fh, Back and Start share 3Ch; each press is released before the next case, so
// shared actions still give a full pair.
TEST_F(ControllerTest, ButtonsOfTheClosedMenu) {
  ASSERT_GE(attach_pad(), 0) << SDL_GetError();
  pump_events();
  ASSERT_NE(controller_slots[0].handle, nullptr);
  struct Case {
    SDL_GameControllerButton b;
    Bytes ring;
  };
  const std::vector<Case> cases = {
      {SDL_CONTROLLER_BUTTON_A, {0x51, 0xD1}},          {SDL_CONTROLLER_BUTTON_B, {0x49, 0xC9}},
      {SDL_CONTROLLER_BUTTON_X, {0x4F, 0xCF}},          {SDL_CONTROLLER_BUTTON_Y, {0x47, 0xC7}},
      {SDL_CONTROLLER_BUTTON_BACK, {0x3C, 0xBC}},       {SDL_CONTROLLER_BUTTON_START, {0x3C, 0xBC}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {0x4F, 0xCF}}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {0x4C, 0xCC}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {0x48, 0xC8}},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0x50, 0xD0}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {0x4B, 0xCB}},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {0x4D, 0xCD}},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, {}},            {SDL_CONTROLLER_BUTTON_RIGHTSTICK, {}},
      {SDL_CONTROLLER_BUTTON_MISC1, {}},                {SDL_CONTROLLER_BUTTON_PADDLE1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.b));
    button(0, c.b, 1);
    button(0, c.b, 0);
    EXPECT_EQ(take_ring(), c.ring);
  }
  // Checked before the guide button is pressed, to show that no button above opened the menu.
  EXPECT_EQ(menu_is_open(), 0);
  button(0, SDL_CONTROLLER_BUTTON_GUIDE, 1);
  EXPECT_EQ(menu_is_open(), 1) << "the PS button opens the menu";
}

TEST_F(ControllerTest, StickAndTriggerThresholds) {
  ASSERT_GE(attach_pad(), 0) << SDL_GetError();
  pump_events();
  ASSERT_NE(controller_slots[0].handle, nullptr);
  SDL_GameController* pad = controller_slots[0].handle;

  axis(0, SDL_CONTROLLER_AXIS_LEFTX, -14000);
  EXPECT_TRUE(take_ring().empty()) << "exactly at the threshold is rest";
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, -14001);
  EXPECT_EQ(take_ring(), (Bytes{0x4B}));
  // One axis event crosses both thresholds. The break CBh must come before the make 4Dh, or the
  // guest would briefly see left and right held together.
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, 14001);  // straight across: left ends, right starts
  EXPECT_EQ(take_ring(), (Bytes{0xCB, 0x4D}));
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, 14000);
  EXPECT_EQ(take_ring(), (Bytes{0xCD}));
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, -20000);
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 0);
  // Full up to full down and back to rest: 48h, then C8h with 50h in one event, then D0h.
  EXPECT_EQ(take_ring(), (Bytes{0x48, 0xC8, 0x50, 0xD0}));
  axis(0, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  EXPECT_TRUE(take_ring().empty()) << "the right stick does nothing";

  // Triggers: the pad's full-range axis becomes 0-32767 in SDL's controller
  // layer; -8766 lands on 12000, -8765 on 12001.
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -8766);
  ASSERT_EQ(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 12000);
  EXPECT_TRUE(take_ring().empty());
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -8765);
  ASSERT_EQ(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 12001);
  EXPECT_EQ(take_ring(), (Bytes{0x4C}));
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  button(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  EXPECT_EQ(hold_counters[1][ACTION_BLOCK], 3) << "both triggers and R1 hold block";
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  // The counter has gone from 3 to 1, so block is still held and no break is due.
  EXPECT_TRUE(take_ring().empty());
  button(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0);
  EXPECT_EQ(take_ring(), (Bytes{0xCC}));

  // D-pad left and the stick pushed left: one make, the break after both.
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  // The counter went 1, 2 and is now 1: the stick alone keeps left held.
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  EXPECT_EQ(take_ring(), (Bytes{0x4B}));
  axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(take_ring(), (Bytes{0xCB}));
}

TEST_F(ControllerTest, MenuNavigationByController) {
  ASSERT_GE(attach_pad(), 0) << SDL_GetError();
  pump_events();
  ASSERT_NE(controller_slots[0].handle, nullptr);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);  // held as the menu opens
  // Discards the 4Bh of the press above, so the later empty-ring check covers only what happens
  // from the menu's opening on.
  take_ring();
  button(0, SDL_CONTROLLER_BUTTON_GUIDE, 1);
  button(0, SDL_CONTROLLER_BUTTON_GUIDE, 0);
  ASSERT_EQ(menu_is_open(), 1);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  EXPECT_EQ(hold_counters[1][ACTION_LEFT], 1) << "releases wait until the menu closes";

  button(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  EXPECT_EQ(g_menu.selected, 1);
  // A held stick moves the selection once.
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 20000);
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  EXPECT_EQ(g_menu.selected, 2);
  // The stick has to come back to rest before another push counts as a new step.
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, -20000);
  EXPECT_EQ(g_menu.selected, 1);
  axis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  button(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  EXPECT_EQ(g_menu.tab, 1) << "R1 is the next tab";
  EXPECT_EQ(controller_slots[0].trigger_states[0], 1);
  // Neither the trigger nor the shoulder button may hold block while the menu is open.
  EXPECT_EQ(hold_counters[1][ACTION_BLOCK], 0);
  button(0, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_EQ(menu_is_open(), 0) << "Circle closes";
  EXPECT_TRUE(take_ring().empty()) << "nothing reached the guest while the menu was open";

  // Back in the game: the stored trigger state makes no new press; the
  // stick resting at up releases through its stored state.
  axis(0, SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_TRUE(take_ring().empty()) << "the stick's stored push was never a press";
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  // The release the menu swallowed left the counter at 1, so the press raises it to 2 and this
  // release returns it to 1, with no make or break code between.
  EXPECT_EQ(hold_counters[1][ACTION_LEFT], 1);
}

// --- Key script ---

TEST_F(InputTest, KeyScriptParsing) {
  struct Case {
    const char* text;
    std::vector<KeyScriptEvent> events;
  };
  // An item becomes two events, the press at its time and the release 120 ms later. Items without
  // a readable time or a name are skipped and parsing goes on behind the next comma. An unknown
  // key name still yields both events, with scancode 0.
  const std::vector<Case> cases = {
      {"1000:Return,1500:Space",
       {{1000, SDL_SCANCODE_RETURN, 1}, {1120, SDL_SCANCODE_RETURN, 0}, {1500, SDL_SCANCODE_SPACE, 1},
        {1620, SDL_SCANCODE_SPACE, 0}}},
      {"  250.5:Keypad 8,", {{250.5, SDL_SCANCODE_KP_8, 1}, {370.5, SDL_SCANCODE_KP_8, 0}}},
      {"10:NoSuchKey", {{10, 0, 1}, {130, 0, 0}}},
      {"oops,20:A,30:,40", {{20, SDL_SCANCODE_A, 1}, {140, SDL_SCANCODE_A, 0}}},
      {"", {}},
      {",,5:B", {{5, SDL_SCANCODE_B, 1}, {125, SDL_SCANCODE_B, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    key_script_parse(c.text);
    ASSERT_EQ(g_key_script.count, static_cast<int32_t>(c.events.size()));
    for (size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_DOUBLE_EQ(g_key_script.events[i].time_ms, c.events[i].time_ms) << i;
      EXPECT_EQ(g_key_script.events[i].scancode, c.events[i].scancode) << i;
      EXPECT_EQ(g_key_script.events[i].pressed, c.events[i].pressed) << i;
    }
  }
  double time = 0;
  char name[32] = {};
  // The result is the number of fields read: 2 for time and name, 1 for a time alone, 0 for
  // neither. The name ends at the comma, and spaces inside it are kept.
  EXPECT_EQ(parse_key_script_item("7:Left Shift,8:A", &time, name), 2);
  EXPECT_STREQ(name, "Left Shift");
  EXPECT_EQ(parse_key_script_item("7:", &time, name), 1);
  EXPECT_EQ(parse_key_script_item("x", &time, name), 0);
  // Cleared so that no remains of the earlier name can affect the length. The buffer holds 32
  // bytes: 31 characters and the terminator.
  std::memset(name, 0, sizeof name);
  EXPECT_EQ(parse_key_script_item("1:0123456789012345678901234567890123456789", &time, name), 2);
  EXPECT_EQ(std::strlen(name), 31u) << "long names are cut, never overrun";

  // At most 2,047 items (4,094 events).
  std::string many;
  for (int i = 0; i < 3000; ++i) many += std::to_string(i) + ":A,";
  key_script_parse(many.c_str());
  EXPECT_EQ(g_key_script.count, 4094);
  // The last event kept is the release of item 2046, the 2,047th. Events stay in item order and
  // are not sorted by time.
  EXPECT_DOUBLE_EQ(g_key_script.events[4093].time_ms, 2046 + 120.0);
}

TEST_F(InputTest, KeyScriptFiresInOrderOnTime) {
  // An early item waits behind a later one.
  key_script_parse("1e12:A,0:B");
  pump_events();
  // The first item lies decades ahead. B is due at 0, but the script looks no further than its
  // next event.
  EXPECT_EQ(g_key_script.next, 0);
  EXPECT_TRUE(take_ring().empty());

  // Return 40 ms on, released 120 ms later; Space a second on. A poll takes
  // the events due by its own reading of the clock, in their order: every
  // event due before the poll began, none due after it ended (a busy host
  // may hold the test anywhere in between, which decides only how many).
  const double start = runtime_ms() + 40.0;
  const std::string text = std::to_string(start) + ":Return," + std::to_string(start + 1000.0) + ":Space";
  key_script_parse(text.c_str());
  // The times in the order the parser stores them, so the number of due entries can be compared
  // directly with g_key_script.next.
  const double due[] = {start, start + KEY_SCRIPT_HOLD_MS, start + 1000.0, start + 1000.0 + KEY_SCRIPT_HOLD_MS};
  const Bytes return_bytes = {0x3B, 0xBB};  // Return is player 1 start, down and up
  const auto poll = [&](const char* when) {
    const int taken_before = g_key_script.next;
    // The pump reads the clock somewhere between these two readings, so they bound the events it
    // may take without assuming how fast the test runs.
    const double before = runtime_ms();
    pump_events();
    const double after = runtime_ms();
    int due_before = 0, due_after = 0;
    for (double t : due) {
      due_before += t <= before;
      due_after += t <= after;
    }
    const int taken = g_key_script.next;
    EXPECT_GE(taken, due_before) << when << ": every event due before the poll";
    EXPECT_LE(taken, due_after) << when << ": none due after it";
    const Bytes ring = take_ring();
    // Return and Space have plain one-byte codes, so every event taken adds exactly one byte.
    EXPECT_EQ(ring.size(), static_cast<size_t>(taken - taken_before)) << when;
    // Only Return's two bytes are compared. The bound on ring.size() keeps a short ring, already
    // reported above, from being read past its end.
    for (int i = taken_before; i < std::min(taken, 2) && static_cast<size_t>(i - taken_before) < ring.size(); ++i)
      EXPECT_EQ(ring[i - taken_before], return_bytes[i]) << when;
    const Words bios = take_bios();
    // Return's press is the first event, so its word appears only in the poll that moves the
    // position off 0.
    if (taken_before == 0 && taken >= 1) {
      ASSERT_FALSE(bios.empty()) << when;
      EXPECT_EQ(bios[0], 0x3B00) << when;
    }
  };
  poll("at once");
  while (runtime_ms() < start) SDL_Delay(1);
  poll("at Return's time");
  while (runtime_ms() < start + KEY_SCRIPT_HOLD_MS) SDL_Delay(1);
  poll("at its release");
  EXPECT_GE(g_key_script.next, 2);
}

// While the input driver passes keys on to the BIOS (its byte +23h FFh),
// keys go the raw way with their own characters and both Enter keys give 0Dh;
// while it keeps them (00h), player 1's keys are remapped again and no key
// reaches the BIOS words.
TEST_F(InputTest, DriverPassingKeysGivesRawKeysAndCharacters) {
  constexpr uint32_t kDriver = 0x00684000u;
  ASSERT_TRUE(guest_memory_allocate());
  // A selector's low three bits are not part of its index, hence the shift. The addresses below
  // are relative to this segment base.
  const uint32_t ds = g_descriptors[DATA_SELECTOR >> 3].base;
  // Stores the driver's offset where the input code looks for it; the byte at +23h of that block
  // then decides which way keys go.
  mem_write32(ds + 0x005498A4u, kDriver);
  mem_write8(ds + kDriver + 0x23, 0xFF);
  EXPECT_TRUE(driver_passes_keys());
  for (SDL_Scancode sc : {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER,
                          SDL_SCANCODE_W, SDL_SCANCODE_Z}) {
    key(sc, 1);
    key(sc, 0);
  }
  // W gives its own 1177h (11h and 'w'), not the remapped 1F00h, and Z is no longer consumed. The
  // arrows have no character and keep 00h.
  EXPECT_EQ(take_bios(), (Words{0x5000, 0x4D00, 0x1C0D, 0x1C0D, 0x1177, 0x2C7A}));
  take_ring();
  // Scripted keys get the same characters (the items run in their order, so
  // Escape follows Down's release 120 ms in).
  key_script_parse("0:Down,0:Escape");
  while (runtime_ms() <= KEY_SCRIPT_HOLD_MS) SDL_Delay(1);
  pump_events();
  EXPECT_EQ(take_bios(), (Words{0x5000, 0x011B}));
  take_ring();

  mem_write8(ds + kDriver + 0x23, 0x00);
  EXPECT_FALSE(driver_passes_keys());
  key(SDL_SCANCODE_RETURN, 1);
  key(SDL_SCANCODE_DOWN, 1);
  key(SDL_SCANCODE_B, 1);
  // Return is remapped to 3Bh again, while Down and B go raw as they do without a driver.
  EXPECT_EQ(take_ring(), (Bytes{0x3B, 0xE0, 0x50, 0x30})) << "Return is player 1 start again";
  EXPECT_TRUE(take_bios().empty()) << "keys pressed during play never reach the BIOS words";
  // Unhooks the driver, both for the check below and so that the pointer does not stay in guest
  // memory for later tests.
  mem_write32(ds + 0x005498A4u, 0);
  EXPECT_TRUE(bios_words_wanted()) << "no driver hooked";
}

// --- Ending the process ---

using PumpDeathTest = InputTest;

// EXPECT_EXIT runs its statement in a child process, so the parent goes on after the pump has
// ended the child. The delay makes the clock reading positive, because 0.0 is the value that sets
// no quit time.
TEST_F(PumpDeathTest, QuitTimeEndsWithTheFrameCount) {
  runtime_ms();  // the clock runs from its first reading
  SDL_Delay(2);
  g_quit_ms = runtime_ms();
  ASSERT_GT(g_quit_ms, 0.0);
  presented_frame_count = 7;
  EXPECT_EXIT(pump_events(), ::testing::ExitedWithCode(0), "VX9_QUIT reached after 7 frames");
  // Set in the parent too, and SetUp does not reset it.
  presented_frame_count = 0;
}

// Returning at all is the check: the quit time is a minute ahead, and an exit here would end the
// test program itself.
TEST_F(PumpDeathTest, QuitTimeNotReachedReturns) {
  g_quit_ms = runtime_ms() + 60000.0;
  pump_events();
  SUCCEED();
}

TEST_F(PumpDeathTest, MenuQuitAndWindowCloseEndWithZero) {
  // The quit flag is set inside the child, so the parent's menu state stays as it was. The empty
  // pattern accepts whatever the child prints.
  EXPECT_EXIT(
      {
        g_menu.quit = 1;
        pump_events();
      },
      ::testing::ExitedWithCode(0), "");
  // The abort is reached only if the pump returns in spite of SDL_QUIT; the child then dies
  // without exit code 0 and the test fails.
  EXPECT_EXIT(
      {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        pump_events();
        std::abort();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
