/*
 * Turns host events into what the guest reads: set-1 codes in g_key_ring and BIOS words in
 * g_bios_keys. pump_events drains SDL's queue and then the key script. Keys from both go to
 * host_key_event, which offers them to frontend_handle_key first and sends the rest on as raw
 * codes. Remapped keys, controller buttons, sticks and triggers meet in input_set_action, whose
 * hold_counters let several sources share one action. While the settings menu is open, keys and
 * controller input steer the menu and do not reach the guest as presses.
 */
#include "runtime/input.h"

#include "platform/platform.h"
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "runtime/menu.h"
#include "runtime/settings.h"
#include "runtime/video.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Columns follow PlayerAction, so 1Fh is player 1's up and 3Bh its start. Changing the order of
// either one without the other sends the wrong keys.
const uint8_t player_scancodes[PLAYER_COUNT][ACTION_COUNT] = {
    // S, X, Z, C, U, N, J, I, M, F1
    {0x1F, 0x2D, 0x2C, 0x2E, 0x16, 0x31, 0x24, 0x17, 0x32, 0x3B},
    // keypad 8, 2, 4, 6, 7, 1, 5, 9, 3 without the E0h prefix, F2
    {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x4C, 0x49, 0x51, 0x3C},
};
int32_t hold_counters[PLAYER_COUNT][ACTION_COUNT];
KeyScript g_key_script;

namespace {

// SDL scancode -> set-1 make code; bit 8 marks an E0h-prefixed key.
constexpr uint16_t E0 = 0x100;

// Builds the table at compile time, indexed by SDL scancode. Entries not set here stay 0, which
// means the key produces nothing. The digit row runs in step with set 1: scancode 30 (key 1) gives
// 30 - 28 = 02h and 39 (key 0) gives 0Bh. Likewise F1 at 58 gives 3Bh and F10 at 67 gives 44h.
constexpr std::array<uint16_t, 256> build_key_map() {
  std::array<uint16_t, 256> map{};
  constexpr uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                   0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) map[4 + i] = letters[i];
  for (int s = 30; s <= 39; ++s) map[s] = static_cast<uint16_t>(s - 28);  // 1-9, 0
  map[40] = 0x1C;  // Return
  map[41] = 0x01;  // Escape
  map[42] = 0x0E;  // Backspace
  map[43] = 0x0F;  // Tab
  map[44] = 0x39;  // Space
  map[45] = 0x0C;  // Minus
  map[46] = 0x0D;  // Equals
  map[47] = 0x1A;  // [
  map[48] = 0x1B;  // ]
  map[49] = 0x2B;  // Backslash
  map[51] = 0x27;  // Semicolon
  map[52] = 0x28;  // Apostrophe
  map[53] = 0x29;  // Grave
  map[54] = 0x33;  // Comma
  map[55] = 0x34;  // Period
  map[56] = 0x35;  // Slash
  map[57] = 0x3A;  // Caps Lock
  for (int s = 58; s <= 67; ++s) map[s] = static_cast<uint16_t>(s + 1);  // F1-F10
  map[68] = 0x57;  // F11
  map[69] = 0x58;  // F12 (the front end always takes it)
  map[73] = E0 | 0x52;  // Insert
  map[74] = E0 | 0x47;  // Home
  map[75] = E0 | 0x49;  // Page Up
  map[76] = E0 | 0x53;  // Delete
  map[77] = E0 | 0x4F;  // End
  map[78] = E0 | 0x51;  // Page Down
  map[79] = E0 | 0x4D;  // Right
  map[80] = E0 | 0x4B;  // Left
  map[81] = E0 | 0x50;  // Down
  map[82] = E0 | 0x48;  // Up
  map[85] = 0x37;       // Keypad *
  map[86] = 0x4A;       // Keypad -
  map[87] = 0x4E;       // Keypad +
  map[88] = E0 | 0x1C;  // Keypad Enter
  // SDL numbers the keypad 1 to 9 in a row, while set 1 follows the physical rows, so the codes
  // need a table. They carry no E0h prefix, unlike the arrow and navigation keys that share their
  // low byte.
  constexpr uint8_t keypad[9] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  for (int i = 0; i < 9; ++i) map[89 + i] = keypad[i];  // Keypad 1-9
  map[98] = 0x52;        // Keypad 0
  map[99] = 0x53;        // Keypad period
  map[224] = 0x1D;       // Left Ctrl
  map[225] = 0x2A;       // Left Shift
  map[226] = 0x38;       // Left Alt
  map[228] = E0 | 0x1D;  // Right Ctrl
  map[229] = 0x36;       // Right Shift
  map[230] = E0 | 0x38;  // Right Alt
  return map;
}

constexpr std::array<uint16_t, 256> kKeyMap = build_key_map();

// Player 1's modern layout: SDL scancode -> action, -1 not remapped.
int player1_action_of(int32_t scancode) {
  // The raw codes of some of these keys mean other actions to the guest: S is 1Fh, player 1's up,
  // yet it stands for down here. A key in this list must therefore not reach the raw path as well
  // during play.
  switch (scancode) {
    case SDL_SCANCODE_W: return ACTION_UP;
    case SDL_SCANCODE_S: return ACTION_DOWN;
    case SDL_SCANCODE_A: return ACTION_LEFT;
    case SDL_SCANCODE_D: return ACTION_RIGHT;
    case SDL_SCANCODE_I: return ACTION_BACK_PUNCH;
    case SDL_SCANCODE_J:
    case SDL_SCANCODE_SPACE: return ACTION_FRONT_PUNCH;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return ACTION_BLOCK;
    case SDL_SCANCODE_L: return ACTION_BACK_KICK;
    case SDL_SCANCODE_K: return ACTION_FRONT_KICK;
    case SDL_SCANCODE_RETURN: return ACTION_START;
    default: return -1;
  }
}

// Keys whose raw codes are player 1's action codes: taken without effect,
// so the guest only ever sees those codes from the remapped keys.
bool is_player1_code_key(int32_t scancode) {
  switch (scancode) {
    case SDL_SCANCODE_C:
    case SDL_SCANCODE_M:
    case SDL_SCANCODE_N:
    case SDL_SCANCODE_U:
    case SDL_SCANCODE_X:
    case SDL_SCANCODE_Z: return true;
    default: return false;
  }
}

// Controller button (menu closed) -> action; -1 none, -2 opens the menu.
constexpr int kOpensMenu = -2;
int button_action_of(int button) {
  // Two buttons may give the same action, as X and the left shoulder do. The hold counter keeps
  // the action down until both are up.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return ACTION_FRONT_KICK;
    case SDL_CONTROLLER_BUTTON_B: return ACTION_BACK_KICK;
    case SDL_CONTROLLER_BUTTON_X: return ACTION_FRONT_PUNCH;
    case SDL_CONTROLLER_BUTTON_Y: return ACTION_BACK_PUNCH;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START: return ACTION_START;
    case SDL_CONTROLLER_BUTTON_GUIDE:
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return kOpensMenu;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ACTION_FRONT_PUNCH;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ACTION_BLOCK;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ACTION_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ACTION_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ACTION_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ACTION_RIGHT;
    default: return -1;
  }
}

// Does not test for room, so the caller must check key_ring_full first. The mask wraps the index
// from 255 to 0.
void ring_append(uint8_t byte) {
  g_key_ring.codes[g_key_ring.write_index] = byte;
  g_key_ring.write_index = (g_key_ring.write_index + 1) & 0xFF;
}

// Sends one release code for each held action, however many sources hold it. With the counter at
// 0, the sources' own later releases are ignored by input_set_action, so no second release code
// follows.
void release_player(int player) {
  for (int action = 0; action < ACTION_COUNT; ++action) {
    if (hold_counters[player][action] == 0) continue;
    hold_counters[player][action] = 0;
    inject_scancode(player_scancodes[player][action], 0);
  }
}

// Maps the instance id carried by axis, button and removal events to a slot. It gives -1 for a
// controller that has no slot, such as a third one, and callers drop its events.
int slot_of_instance(SDL_JoystickID id) {
  for (int slot = 0; slot < CONTROLLER_SLOTS; ++slot)
    if (controller_slots[slot].handle && controller_slots[slot].instance_id == id) return slot;
  return -1;
}

// SDL's added event carries a device index, not the instance id that later events use, so the id
// is read from the opened controller. If opening fails, the handle stays null and the slot remains
// free.
void controller_added(int device_index) {
  int slot = -1;
  for (int s = 0; s < CONTROLLER_SLOTS && slot < 0; ++s)
    if (!controller_slots[s].handle) slot = s;
  if (slot < 0) return;  // two controllers already: the third is ignored
  ControllerSlot& target = controller_slots[slot];
  target.handle = SDL_GameControllerOpen(device_index);
  if (target.handle) target.instance_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(target.handle));
}

void controller_removed(SDL_JoystickID id) {
  for (int slot = 0; slot < CONTROLLER_SLOTS; ++slot) {
    ControllerSlot& s = controller_slots[slot];
    if (!s.handle || s.instance_id != id) continue;
    // Lets go of everything the player holds, since no further release events will come from this
    // controller. This covers holds from the keyboard too, because the counters do not record
    // their source.
    release_player(slot_player(slot));
    std::memset(s.stick_states, 0, sizeof s.stick_states);
    std::memset(s.trigger_states, 0, sizeof s.trigger_states);
    SDL_GameControllerClose(s.handle);
    s.handle = nullptr;
    s.instance_id = -1;
  }
}

// Left-stick axis: neg_index/pos_index into stick_states, with their actions
// and the menu directions they give.
void stick_axis(ControllerSlot& s, int player, int32_t value, int neg_index, int pos_index, int neg_action,
                int pos_action) {
  // Both comparisons are strict: 14000 is still at rest and 14001 counts as held. The two flags
  // are never both 1.
  const uint8_t neg = value < -STICK_THRESHOLD;
  const uint8_t pos = value > STICK_THRESHOLD;
  if (menu_is_open()) {
    // One menu step per push: only a state change from rest moves.
    if (neg) {
      if (s.stick_states[neg_index] == 0) menu_command(neg_action);
    } else if (pos) {
      if (s.stick_states[pos_index] == 0) menu_command(pos_action);
    }
    // The states are kept up to date while the menu is open. A stick still pushed when the menu
    // closes is then no change and sends no press until it has returned to rest.
    s.stick_states[neg_index] = neg;
    s.stick_states[pos_index] = pos;
    return;
  }
  // Axis events arrive for every small movement, so only a change of state may reach
  // input_set_action. Repeated presses would raise the counter several times for a single later
  // release.
  if (neg != s.stick_states[neg_index]) {
    s.stick_states[neg_index] = neg;
    input_set_action(player, neg_action, neg);
  }
  if (pos != s.stick_states[pos_index]) {
    s.stick_states[pos_index] = pos;
    input_set_action(player, pos_action, pos);
  }
}

void controller_axis(const SDL_ControllerAxisEvent& e) {
  const int slot = slot_of_instance(e.which);
  if (slot < 0) return;
  ControllerSlot& s = controller_slots[slot];
  const int player = slot_player(slot);
  switch (e.axis) {
    // Stick states: 0 left, 1 right, 2 up, 3 down; the actions and menu
    // directions share the numbers up 0, down 1, left 2, right 3.
    case SDL_CONTROLLER_AXIS_LEFTX: stick_axis(s, player, e.value, 0, 1, ACTION_LEFT, ACTION_RIGHT); break;
    case SDL_CONTROLLER_AXIS_LEFTY: stick_axis(s, player, e.value, 2, 3, ACTION_UP, ACTION_DOWN); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
      // Each trigger has its own state, but both mean block. With both held the counter is 2, and
      // block ends only when the second one is let go.
      uint8_t& state = s.trigger_states[e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 0 : 1];
      const uint8_t pressed = e.value > TRIGGER_THRESHOLD;
      if (menu_is_open()) {
        state = pressed;
      } else if (pressed != state) {
        state = pressed;
        input_set_action(player, ACTION_BLOCK, pressed);
      }
      break;
    }
    default: break;  // right stick
  }
}

void controller_button(const SDL_ControllerButtonEvent& e, int pressed) {
  const int slot = slot_of_instance(e.which);
  if (slot < 0) return;
  // An open menu takes the button entirely, and releases are dropped.
  if (menu_is_open()) {
    if (pressed) menu_handle_button(e.button);
    return;
  }
  const int action = button_action_of(e.button);
  if (action == kOpensMenu) {
    if (pressed) g_menu.open = 1;
  } else if (action >= 0) {
    input_set_action(slot_player(slot), action, pressed);
  }
}

[[noreturn]] void end_process() { std::exit(0); }

// The input driver's data: its address is the guest dword 005498A4h (0 until
// the game has hooked the driver); its byte +23h is FFh while the driver
// passes keys on to the BIOS (the keyboard menus, name entry, key set-up).
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t DRIVER_KEY_PASS = 0x23u;

// The game's data segment base (not DS: a real-mode driver may be running).
uint32_t game_data_base() { return g_descriptors[DATA_SELECTOR >> 3].base; }

// The result is an offset within the game's data segment, so game_data_base must be added before
// reading through it. 0 stands both for no guest memory and for no hooked driver.
uint32_t input_driver_data() {
  return g_cpu.mem ? mem_read32(game_data_base() + INPUT_DRIVER_IMAGE) : 0;  // no guest yet
}

}  // namespace

// Splits a table entry into code and prefix flag: scancode 79 (Right) holds 14Dh and gives code
// 4Dh with e0 set. Scancodes outside the table give code 0, which callers treat as no key.
Set1Key set1_key_from_scancode(int32_t scancode) {
  if (scancode < 0 || scancode >= static_cast<int32_t>(kKeyMap.size())) return {};
  const uint16_t entry = kKeyMap[static_cast<size_t>(scancode)];
  return {static_cast<uint8_t>(entry & 0xFF), static_cast<uint8_t>((entry & E0) ? 1 : 0)};
}

// Only the change from 0 to 1 sends a press and only the change from 1 to 0 a release. With J and
// Space both down the counter is 2; letting go of J leaves 1 and sends nothing, and letting go of
// Space sends the release. A release at 0 is ignored, which happens after release_player.
void input_set_action(int player, int action, int pressed) {
  if (player < 0 || player >= PLAYER_COUNT || action < 0 || action >= ACTION_COUNT) return;
  int32_t& counter = hold_counters[player][action];
  const uint8_t code = player_scancodes[player][action];
  if (pressed) {
    if (counter++ == 0) inject_scancode(code, 1, bios_words_wanted());
  } else if (counter > 0) {
    if (--counter == 0) inject_scancode(code, 0);
  }
}

// The order of the tests matters. Alt+Enter and F12 work even with the menu open, the menu then
// takes everything else, and the remapping applies only while the driver is not passing keys on.
// Releases are taken like presses, so the guest gets no release code for a key it never saw
// pressed.
int frontend_handle_key(int32_t scancode, int32_t keycode, uint16_t modifiers, int pressed) {
  if (pressed && keycode == SDLK_RETURN && (modifiers & (KMOD_LALT | KMOD_RALT))) {
    g_settings.display = g_settings.display == 0 ? 1 : 0;
    settings_apply();
    settings_save();
    return 1;
  }
  if (scancode == SDL_SCANCODE_F12) {
    if (pressed) g_menu.open = g_menu.open ? 0 : 1;
    return 1;
  }
  if (menu_is_open()) {
    if (pressed) menu_handle_key(scancode);
    return 1;
  }
  if (driver_passes_keys()) return 0;  // keys go the raw way
  const int action = player1_action_of(scancode);
  if (action >= 0) {
    input_set_action(0, action, pressed);
    return 1;
  }
  return is_player1_code_key(scancode) ? 1 : 0;
}

bool driver_passes_keys() {
  const uint32_t data = input_driver_data();
  // The test for 0 comes first because without a driver there is no byte to read at that offset.
  return data != 0 && mem_read8(game_data_base() + data + DRIVER_KEY_PASS) == 0xFF;
}

bool bios_words_wanted() { return input_driver_data() == 0 || driver_passes_keys(); }

// Feeds two queues. The ring gets both press and release: Right gives E0h 4Dh, then E0h CDh. The
// BIOS queue gets presses only, as scan code and character in one word: A gives 1E61h. A full ring
// does not stop the BIOS word.
void host_key_event(int32_t scancode, int32_t keycode, uint16_t modifiers, int pressed, int character) {
  if (frontend_handle_key(scancode, keycode, modifiers, pressed)) return;
  // While the driver passes keys on, both Enter keys give character 0Dh.
  if (driver_passes_keys() && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
    character = 0x0D;
  // The grey Delete key has no character in the BIOS word (5300h), like the
  // keypad's; SDL gives it the keycode 7Fh.
  if (scancode == SDL_SCANCODE_DELETE) character = 0;
  const Set1Key key = set1_key_from_scancode(scancode);
  if (key.code == 0) return;
  // Cleared when the E0h prefix found no room. The code must then stay out as well, since Up
  // without its prefix is 48h, the same as keypad 8, which is player 2's up.
  bool ring_has_room = true;
  if (key.e0) {
    if (key_ring_full(g_key_ring)) {
      if (!pressed) return;
      ring_has_room = false;
    } else {
      ring_append(0xE0);
    }
  }
  if (!pressed) {
    // Bit 7 marks a release: 1Eh becomes 9Eh.
    if (!key_ring_full(g_key_ring)) ring_append(static_cast<uint8_t>(key.code | 0x80));
    return;
  }
  if (ring_has_room && !key_ring_full(g_key_ring)) ring_append(key.code);
  if (!bios_words_wanted() || bios_keys_full(g_bios_keys)) return;
  g_bios_keys.words[g_bios_keys.write_index] = static_cast<uint16_t>(key.code << 8 | (character & 0xFF));
  g_bios_keys.write_index = (g_bios_keys.write_index + 1) & 0x3F;
}

void frontend_handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      if (menu_is_open()) menu_handle_mouse(event);
      return;
    case SDL_WINDOWEVENT:
      // Once the focus is gone, the releases may go to another window, so both players let go of
      // everything now.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        release_player(0);
        release_player(1);
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Only the size in display mode 0 is remembered. Alt+Enter switches between 0 and 1, and
        // the size of the other mode must not replace the saved one.
        if (g_settings.display == 0 && g_video.window) {
          SDL_GetWindowSize(g_video.window, &g_settings.window_width, &g_settings.window_height);
          settings_save();
        }
      }
      return;
    case SDL_CONTROLLERDEVICEADDED: controller_added(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: controller_removed(event.cdevice.which); return;
    case SDL_CONTROLLERAXISMOTION: controller_axis(event.caxis); return;
    case SDL_CONTROLLERBUTTONDOWN: controller_button(event.cbutton, 1); return;
    case SDL_CONTROLLERBUTTONUP: controller_button(event.cbutton, 0); return;
    default: return;
  }
}

// Returns 2 only when both time and name were read: "1000:Return,2000:A" gives 1000 and "Return".
// The name ends at a comma or after 31 characters, which leaves room for the terminator in 32
// bytes.
int parse_key_script_item(const char* text, double* time, char* name) {
  return std::sscanf(text, "%lf:%31[^,]", time, name);
}

void key_script_parse(const char* text) {
  g_key_script.count = 0;
  g_key_script.next = 0;
  if (!text) return;
  const char* p = text;
  // Each item adds two events, so the bound is tested before a pair is stored. The last pair fits
  // at count 4092 and leaves 4094 of the 4096 entries in use.
  while (*p != '\0' && g_key_script.count <= KEY_SCRIPT_CAPACITY - 3) {
    double time = 0.0;
    char name[32] = {};
    const char* comma = std::strchr(p, ',');
    if (parse_key_script_item(p, &time, name) == 2) {
      const int32_t scancode = SDL_GetScancodeFromName(name);
      // An unknown name is logged but still stored, with scancode 0, for which kKeyMap has no
      // code.
      if (scancode == SDL_SCANCODE_UNKNOWN) log_message("VX9_KEYS: unknown key name \"%s\"\n", name);
      g_key_script.events[g_key_script.count++] = {time, scancode, 1};
      g_key_script.events[g_key_script.count++] = {time + KEY_SCRIPT_HOLD_MS, scancode, 0};
    } else {
      const int length = comma ? static_cast<int>(comma - p) : static_cast<int>(std::strlen(p));
      log_message("VX9_KEYS: skipped malformed item \"%.*s\"\n", length, p);
    }
    // A comma at the very end closes the script without counting as an empty, malformed item.
    if (!comma || comma[1] == '\0') break;
    p = comma + 1;
  }
}

void key_script_read() { key_script_parse(std::getenv("VX9_KEYS")); }

void pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) end_process();
    // Automatic repeats fail this test and go to frontend_handle_event, which ignores key events.
    // Counting them as presses would leave the hold counter above 0 after the one release.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat == 0) {
      const int32_t keycode = event.key.keysym.sym;
      host_key_event(event.key.keysym.scancode, keycode, event.key.keysym.mod, event.type == SDL_KEYDOWN,
                     keycode < 128 ? keycode : 0);
    } else {
      frontend_handle_event(event);
    }
  }
  const double now = runtime_ms();
  // Events fire strictly in list order, not sorted by time. With "1000:A,1050:B" the release of A
  // is due at 1120 and stands before the press of B, so B goes down only at 1120. The modifiers
  // passed are 0, so a scripted Return never acts as Alt+Enter.
  while (g_key_script.next < g_key_script.count && g_key_script.events[g_key_script.next].time_ms <= now) {
    const KeyScriptEvent& e = g_key_script.events[g_key_script.next];
    const int32_t keycode = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(e.scancode));
    host_key_event(e.scancode, keycode, 0, e.pressed, keycode < 128 ? keycode : 0);  // as typed
    ++g_key_script.next;
  }
  // SIGINT or SIGTERM where SDL does not turn them into its quit event.
  if (quit_requested() || platform_quit_requested()) end_process();
  // A g_quit_ms of 0 means no time limit.
  if (g_quit_ms > 0.0 && now > g_quit_ms) {
    log_message("VX9_QUIT reached after %u frames\n", presented_frame_count);
    end_process();
  }
}

// Clears the counters without sending release codes, unlike release_player, and closes the
// controllers that are still open before their slots are blanked.
void input_reset() {
  std::memset(hold_counters, 0, sizeof hold_counters);
  for (ControllerSlot& s : controller_slots) {
    if (s.handle) SDL_GameControllerClose(s.handle);
    s = ControllerSlot{};
  }
  g_key_script.count = 0;
  g_key_script.next = 0;
}
