// The setup program's window: its state record, the 18 numbered actions that
// every user choice becomes (click, Return key, script, dropped file), the
// event handling and the loop that redraws and presents the frame.
#pragma once

#include "setup/install_progress.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

// The page shown.
enum SetupState : int {
  STATE_SELECT_GAME = 0,
  STATE_VERDICT = 1,
  STATE_LOCATION = 2,
  STATE_INSTALLING = 3,
  STATE_DONE = 4,
  STATE_INSTALL_FAILED = 5,
  STATE_CONFIRM_REMOVAL = 6,
  STATE_REMOVED = 7,
};

enum SetupAction : unsigned {
  ACTION_CHOOSE_FILE = 1,
  ACTION_CHOOSE_FOLDER = 2,
  ACTION_BACK = 3,
  ACTION_NEXT = 4,
  ACTION_CHANGE_FOLDER = 5,
  ACTION_INSTALL = 6,
  ACTION_DESKTOP_SHORTCUT = 7,
  ACTION_START_MENU_SHORTCUT = 8,
  ACTION_PLAY_NOW = 9,
  ACTION_OPEN_FOLDER = 10,
  ACTION_CLOSE = 11,
  ACTION_BACK_TO_LOCATION = 12,
  ACTION_REMOVE = 13,
  ACTION_CANCEL = 14,
  ACTION_UNINSTALL = 15,
  ACTION_PLAY_INSTALLED = 16,
  ACTION_BACK_TO_SETUP = 17,
  ACTION_MUSIC = 18,
};

constexpr const char* GAME_TITLE = "Zarnok";
constexpr const char* GAME_PROGRAM_FILE = "VX9.exe";
constexpr size_t FOLDER_TEXT_SIZE = 1024;  // install folder and installed location
constexpr size_t PICK_PATH_SIZE = 2048;    // a path from a picker, dialog or typed
constexpr size_t NOTICE_SIZE = 300;

constexpr const char* TITLE_CHOOSE_FILE = "Select VX9.EXE or the game's .zip";
constexpr const char* TITLE_CHOOSE_FOLDER = "Select the Zarnok game folder";
constexpr const char* TITLE_INSTALL_FOLDER = "Install to which folder?";

// On hosts without file dialogs a pick is typed (or pasted, or dropped) into
// a field over the page. While it is open it takes the keyboard.
struct PathPrompt {
  unsigned action;            // 1, 2 or 5 while open; 0 closed
  const char* title;
  char text[PICK_PATH_SIZE];  // UTF-8
};

struct SetupApp {
  int uninstall_mode;
  int state;                  // SetupState
  int quit;
  int frames_to_draw;         // passes that still must redraw; 2 after every event
  long pass;                  // loop passes from 0
  char install_folder[FOLDER_TEXT_SIZE];
  int installed;
  char installed_location[FOLDER_TEXT_SIZE];
  int desktop_shortcut;
  int start_menu_shortcut;
  int music;                  // written under the audio-device lock when a device is open
  SDL_AudioDeviceID audio;
  SDL_Thread* installer;
  InstallProgress progress;
  uint32_t draw_ticks;        // SDL_GetTicks() noted before each redraw
  PathPrompt prompt;
  char notice[NOTICE_SIZE];   // a refusal shown under the header; empty when none
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
};

extern SetupApp g_app;

// The program: returns the process exit code.
int setup_main(int argc, char** argv);

// True when the program file is named Uninstall.exe or an argument asks for
// removal (/uninstall, --uninstall), all ignoring case.
bool uninstall_mode_from_arguments(int argc, char** argv);

// Start values of every field; keeps nothing of a previous run.
void app_reset();

// Performs action n (1..18); any other number does nothing.
void do_action(unsigned n);

// One event of the loop; the caller sets frames to draw afterwards.
void handle_event(const SDL_Event& event);
// Takes every pending event, each setting frames to draw to 2.
void poll_events();

// The install folder chosen through "Change...": the picked folder, or the
// folder with GAME_TITLE added unless its last component already is that.
// False, with nothing stored, when the result would not fit.
bool install_folder_from_pick(const char* picked, char* out, size_t size);

// Composes the frame into frame_buffer and rebuilds the hit list.
void draw_frame();
