// Host input for the guest: the SDL event pump, the keyboard's way to PC
// set-1 scan codes and BIOS key words, the front end's own keys (Alt+Enter,
// F12, the settings menu, player 1's modern key layout), two game controller
// slots, per-player action hold counters, and the VX9_KEYS key script and
// VX9_QUIT timer used for unattended runs. Main thread only.
#pragma once

#include "runtime/controllers.h"

#include <SDL.h>

#include <cstdint>

constexpr int PLAYER_COUNT = 2;
constexpr int ACTION_COUNT = 10;

// Game actions, as the menu's Controls tab names them.
enum PlayerAction : int32_t {
  ACTION_UP = 0,
  ACTION_DOWN = 1,
  ACTION_LEFT = 2,
  ACTION_RIGHT = 3,
  ACTION_BACK_PUNCH = 4,
  ACTION_FRONT_PUNCH = 5,
  ACTION_BLOCK = 6,
  ACTION_BACK_KICK = 7,
  ACTION_FRONT_KICK = 8,
  ACTION_START = 9,
};

// The set-1 make code the guest sees for each player's action.
extern const uint8_t player_scancodes[PLAYER_COUNT][ACTION_COUNT];
// How many sources (keys, buttons, sticks) hold each action now.
extern int32_t hold_counters[PLAYER_COUNT][ACTION_COUNT];

// Axis values beyond which a controller's stick direction or trigger counts
// as held.
constexpr int32_t STICK_THRESHOLD = 14000;
constexpr int32_t TRIGGER_THRESHOLD = 12000;

// A set-1 key: make code (0: the key produces nothing) and whether it is
// sent behind an E0h prefix.
struct Set1Key {
  uint8_t code = 0;
  uint8_t e0 = 0;
};
Set1Key set1_key_from_scancode(int32_t scancode);

// --- Key script (VX9_KEYS) ---

constexpr int KEY_SCRIPT_CAPACITY = 4096;
constexpr double KEY_SCRIPT_HOLD_MS = 120.0;  // scripted keys are released after this

struct KeyScriptEvent {
  double time_ms = 0.0;   // runtime_ms scale
  int32_t scancode = 0;   // SDL scancode
  int32_t pressed = 0;    // 1 press, 0 release
};

struct KeyScript {
  KeyScriptEvent events[KEY_SCRIPT_CAPACITY];
  int32_t count = 0;
  int32_t next = 0;  // index of the next event to fire
};

extern KeyScript g_key_script;

// Reads one item "ms:keyname" ("%lf:%31[^,]"); returns how many of the two
// fields it filled. name must hold 32 bytes.
int parse_key_script_item(const char* text, double* time, char* name);
// Fills g_key_script from the text (null: empty script). Malformed items
// are skipped with a log line.
void key_script_parse(const char* text);
// Start-up: the key script from VX9_KEYS.
void key_script_read();

// --- Event handling ---

// Drains SDL's queue, fires due scripted keys, and ends the process (exit
// code 0) on a quit request, a menu quit or when VX9_QUIT's time has passed.
void pump_events();
void host_key_event(int32_t scancode, int32_t keycode, uint16_t modifiers, int pressed, int character);
// True while the input driver passes keys on to the BIOS (its byte +23h is FFh).
bool driver_passes_keys();
// Pressed keys reach the BIOS word queue only while the driver passes keys on,
// or while no input driver is hooked: name entry then reads only fresh keys.
bool bios_words_wanted();
// 1 when the front end takes the key, 0 for the raw path.
int frontend_handle_key(int32_t scancode, int32_t keycode, uint16_t modifiers, int pressed);
void frontend_handle_event(const SDL_Event& event);
void input_set_action(int player, int action, int pressed);

// Back to the start state: counters, script, slots forgotten (not closed).
void input_reset();
