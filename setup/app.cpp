// Actions and event handling of the setup window.
#include "setup/app.h"

#include "platform/platform.h"
#include "setup/draw.h"
#include "setup/installer.h"
#include "setup/removal.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

// State shared by the whole setup window. poll_events feeds each event to handle_event, which
// sends keys and text to the typed-path field while that is open. Otherwise clicks, and the keys
// that stand for buttons, end in do_action, where an action number becomes a change of this state.
SetupApp g_app;

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The result points into path. A path that ends in a separator gives an empty name.
const char* base_name(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (is_separator(*p)) base = p + 1;
  return base;
}

bool equal_ignoring_case(const char* a, const char* b) { return SDL_strcasecmp(a, b) == 0; }

void set_notice(const char* text) { std::snprintf(g_app.notice, sizeof g_app.notice, "%s", text); }

// A new pick: list and verify it, then show the verdict.
void choose_source(const char* path) {
  if (!path[0]) return;
  verify_source(path, g_source_set, g_verdict);
  g_app.state = STATE_VERDICT;
}

// Where a pick, from a dialog or typed, goes.
void complete_pick(unsigned action, const char* path) {
  // A pick for the installation folder only changes the target; any other pick is a game source to
  // be verified. An empty path changes nothing, and one that is too long keeps the earlier folder.
  if (action == ACTION_CHANGE_FOLDER) {
    if (!path[0]) return;
    if (!install_folder_from_pick(path, g_app.install_folder, sizeof g_app.install_folder))
      set_notice("That folder's path is too long. Choose a shorter one.");
    return;
  }
  choose_source(path);
}

void open_prompt(unsigned action, const char* title) {
  // A non-zero action also marks the field as open: handle_event then sends keys and text to it
  // and ignores clicks until close_prompt sets 0 again.
  g_app.prompt.action = action;
  g_app.prompt.title = title;
  g_app.prompt.text[0] = 0;
  SDL_StartTextInput();
}

void close_prompt() {
  if (g_app.prompt.action != 0) SDL_StopTextInput();
  g_app.prompt.action = 0;
  g_app.prompt.text[0] = 0;
}

// A pick through the host's dialog, or the typed-path field where it has none.
void pick(unsigned action, const char* title) {
  char path[PICK_PATH_SIZE] = {};
  PickResult result = action == ACTION_CHOOSE_FILE
                          ? platform_pick_file(g_app.window, title, path, sizeof path)
                          : platform_pick_folder(g_app.window, title, path, sizeof path);
  switch (result) {
    case PICK_CHOSEN:
      complete_pick(action, path);
      break;
    case PICK_IN_WINDOW:
      // The answer comes later, when prompt_confirm passes the typed path to complete_pick with
      // the same action.
      open_prompt(action, title);
      break;
    case PICK_TOO_LONG:
      set_notice("That path is too long. Choose one with a shorter path.");
      break;
    case PICK_CANCELLED:
      break;
  }
}

// Appends typed or pasted text to the field; refuses what would not fit.
void prompt_append(const char* text) {
  const size_t used = std::strlen(g_app.prompt.text);
  const size_t added = std::strlen(text);
  // The >= leaves room for the closing zero: with 8 bytes and 5 used, 2 more fit and 3 are
  // refused. Nothing is added in part, since a cut path would name another place.
  if (used + added >= sizeof g_app.prompt.text) {
    set_notice("That path is too long. Choose one with a shorter path.");
    return;
  }
  std::memcpy(g_app.prompt.text + used, text, added + 1);
}

// Removes the last UTF-8 character of the field.
void prompt_backspace() {
  size_t n = std::strlen(g_app.prompt.text);
  while (n > 0) {
    --n;
    const unsigned char c = static_cast<unsigned char>(g_app.prompt.text[n]);
    // Bytes of the form 10xxxxxx continue a character, so the loop goes back to its first byte:
    // for C3 A9 it steps over A9 and cuts at C3.
    if ((c & 0xC0) != 0x80) break;
  }
  g_app.prompt.text[n] = 0;
}

void prompt_confirm() {
  char path[PICK_PATH_SIZE];
  // Text and action are copied before close_prompt clears both. The copy takes PICK_PATH_SIZE
  // bytes, so the field must be at least that large.
  std::memcpy(path, g_app.prompt.text, sizeof path);
  const unsigned action = g_app.prompt.action;
  close_prompt();
  complete_pick(action, path);
}

void prompt_key(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      prompt_confirm();
      break;
    case SDLK_ESCAPE:
      close_prompt();
      break;
    case SDLK_BACKSPACE:
      prompt_backspace();
      break;
    case SDLK_v:
      if (key.keysym.mod & KMOD_CTRL) {
        char* clip = SDL_GetClipboardText();
        if (clip) {
          // A pasted line end would end the path.
          for (char* p = clip; *p; ++p)
            if (*p == '\r' || *p == '\n') *p = 0;
          prompt_append(clip);
          SDL_free(clip);
        }
      }
      break;
    default:
      break;
  }
}

void start_game(const char* folder) {
  char path[FOLDER_TEXT_SIZE + 64];
  std::snprintf(path, sizeof path, "%s%c%s", folder, PLATFORM_SEPARATOR, GAME_PROGRAM_FILE);
  if (platform_start_program(path, folder))
    g_app.quit = 1;
  else
    set_notice("Couldn't start the game.");
}

// Action 13: the uninstaller removes its own folder, the setup program the
// detected installation. A folder that is not an installation of this game
// is left as it is, and the page says so.
void remove_installation() {
  const std::string folder =
      g_app.uninstall_mode ? program_folder(platform_module_path()) : std::string(g_app.installed_location);
  if (!removal_folder_recognised(folder.c_str())) {
    set_notice("Nothing was removed: this folder is not a Zarnok installation.");
    return;
  }
  uninstall(folder.c_str(), g_app.uninstall_mode ? 1 : 0);
  g_app.state = STATE_REMOVED;
}

void toggle_music() {
  // The lock keeps the audio callback from running while the flag changes; device 0 means none is
  // open.
  if (g_app.audio != 0) SDL_LockAudioDevice(g_app.audio);
  g_app.music = !g_app.music;
  if (g_app.audio != 0) SDL_UnlockAudioDevice(g_app.audio);
}

void key_down(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Return presses the first main button found among the current hit rectangles, so it can do
      // only what the page offers. Close counts only after a removal.
      for (int i = 0; i < g_hits.count; ++i) {
        const int a = g_hits.rects[i].action;
        if (a == ACTION_NEXT || a == ACTION_INSTALL || a == ACTION_PLAY_NOW || a == ACTION_REMOVE ||
            (a == ACTION_CLOSE && g_app.state == STATE_REMOVED)) {
          do_action(static_cast<unsigned>(a));
          return;
        }
      }
      break;
    case SDLK_ESCAPE:
      // Escape goes back from the verdict and location pages, does nothing during an installation,
      // and ends the program elsewhere.
      if (g_app.state == STATE_VERDICT || g_app.state == STATE_LOCATION)
        do_action(ACTION_BACK);
      else if (g_app.state != STATE_INSTALLING)
        g_app.quit = 1;
      break;
    case SDLK_m:
      do_action(ACTION_MUSIC);
      break;
    default:
      break;
  }
}

// Window coordinates to frame coordinates; false when the window has no size.
bool frame_position(int x, int y, int* fx, int* fy) {
  int w = 0, h = 0;
  SDL_GetWindowSize(g_app.window, &w, &h);
  // A zero size would divide by zero below. There the multiplication comes first, because x / w
  // alone would give 0 inside the window.
  if (w == 0 || h == 0) return false;
  *fx = x * FRAME_W / w;
  *fy = y * FRAME_H / h;
  return true;
}

void click(int x, int y) {
  int px = 0, py = 0;
  if (!frame_position(x, y, &px, &py)) return;
  // Searched from the end, so that of overlapping rectangles the one added last wins.
  for (int i = g_hits.count - 1; i >= 0; --i) {
    const HitRect& r = g_hits.rects[i];
    if (point_in_rect(px, py, r.x, r.y, r.w, r.h)) {
      do_action(static_cast<unsigned>(r.action));
      return;
    }
  }
}

void file_dropped(const char* path) {
  if (g_app.prompt.action == ACTION_CHANGE_FOLDER) {
    // The field takes the dropped folder; Return confirms it.
    g_app.prompt.text[0] = 0;
    prompt_append(path);
    return;
  }
  // Other pages ignore a dropped game source, so it cannot change under a running installation.
  if ((g_app.state == STATE_SELECT_GAME || g_app.state == STATE_VERDICT) && path[0]) {
    close_prompt();
    choose_source(path);
  }
}

}  // namespace

bool uninstall_mode_from_arguments(int argc, char** argv) {
  // The program's own file name is enough: started as Uninstall.exe it is the uninstaller without
  // any argument.
  bool uninstall = argc > 0 && argv[0] && equal_ignoring_case(base_name(argv[0]), "Uninstall.exe");
  for (int i = 1; i < argc; ++i)
    if (equal_ignoring_case(argv[i], "/uninstall") || equal_ignoring_case(argv[i], "--uninstall")) uninstall = true;
  return uninstall;
}

// Pointers and the audio device are only set to null or 0, not released, so this belongs before
// they are created or after they are freed.
void app_reset() {
  source_set_clear(g_source_set);
  g_verdict = VerdictReport{};
  g_app.uninstall_mode = 0;
  g_app.state = STATE_SELECT_GAME;
  g_app.quit = 0;
  g_app.frames_to_draw = 2;
  g_app.pass = 0;
  g_app.install_folder[0] = 0;
  g_app.installed = 0;
  g_app.installed_location[0] = 0;
  g_app.desktop_shortcut = 1;
  g_app.start_menu_shortcut = 1;
  g_app.music = 1;
  g_app.audio = 0;
  g_app.installer = nullptr;
  g_app.progress.progress = 0.0f;
  g_app.progress.result = INSTALL_IDLE;
  g_app.progress.status[0] = 0;
  g_app.progress.error[0] = 0;
  g_app.draw_ticks = 0;
  g_app.prompt.action = 0;
  g_app.prompt.title = "";
  g_app.prompt.text[0] = 0;
  g_app.notice[0] = 0;
  g_app.window = nullptr;
  g_app.renderer = nullptr;
  g_app.texture = nullptr;
  g_pointer = PointerPosition{-1, -1};
  hit_list_clear();
}

bool install_folder_from_pick(const char* picked, char* out, size_t size) {
  char folder[PICK_PATH_SIZE];
  // snprintf returns the length it wanted to write, so a value of the buffer size or more means
  // the path was cut.
  if (std::snprintf(folder, sizeof folder, "%s", picked) >= static_cast<int>(sizeof folder)) return false;
  const size_t n = std::strlen(folder);
  // With the separator left on, base_name would be empty and GAME_TITLE would be added a second
  // time.
  if (n > 0 && (folder[n - 1] == PLATFORM_SEPARATOR || folder[n - 1] == '/')) folder[n - 1] = 0;
  char result[PICK_PATH_SIZE + 64];
  if (equal_ignoring_case(base_name(folder), GAME_TITLE))
    std::snprintf(result, sizeof result, "%s", folder);
  else
    std::snprintf(result, sizeof result, "%s%c%s", folder, PLATFORM_SEPARATOR, GAME_TITLE);
  if (std::strlen(result) >= size) return false;
  std::memcpy(out, result, std::strlen(result) + 1);
  return true;
}

void do_action(unsigned n) {
  if (n == 0 || n > 18) return;
  // Cleared before the switch, so a message set by this action stays until a later one clears it.
  g_app.notice[0] = 0;
  // The installer owns the pick, the report and the progress record until it
  // has been joined, and page 3 is left only by its result: while it runs,
  // only the two shortcut options and the music are taken (the installer
  // works on a copy of the options).
  if (g_app.state == STATE_INSTALLING && n != ACTION_DESKTOP_SHORTCUT && n != ACTION_START_MENU_SHORTCUT &&
      n != ACTION_MUSIC)
    return;
  switch (n) {
    case ACTION_CHOOSE_FILE:
      pick(n, TITLE_CHOOSE_FILE);
      break;
    case ACTION_CHOOSE_FOLDER:
      pick(n, TITLE_CHOOSE_FOLDER);
      break;
    case ACTION_BACK:
      g_app.state = g_app.state == STATE_LOCATION ? STATE_VERDICT : STATE_SELECT_GAME;
      break;
    case ACTION_NEXT:
      g_app.state = STATE_LOCATION;
      break;
    case ACTION_CHANGE_FOLDER:
      pick(n, TITLE_INSTALL_FOLDER);
      break;
    case ACTION_INSTALL:
      start_installation();
      break;
    case ACTION_DESKTOP_SHORTCUT:
      g_app.desktop_shortcut = !g_app.desktop_shortcut;
      break;
    case ACTION_START_MENU_SHORTCUT:
      g_app.start_menu_shortcut = !g_app.start_menu_shortcut;
      break;
    case ACTION_PLAY_NOW:
      start_game(g_app.install_folder);
      break;
    case ACTION_OPEN_FOLDER:
      if (!platform_open_folder(g_app.install_folder)) set_notice("Couldn't open the folder.");
      break;
    case ACTION_CLOSE:
      g_app.quit = 1;
      break;
    case ACTION_BACK_TO_LOCATION:
      g_app.state = STATE_LOCATION;
      break;
    case ACTION_REMOVE:
      remove_installation();
      break;
    case ACTION_CANCEL:
      // The uninstaller has no setup page to go back to, so it ends.
      if (g_app.uninstall_mode)
        g_app.quit = 1;
      else
        g_app.state = STATE_SELECT_GAME;
      break;
    case ACTION_UNINSTALL:
      g_app.state = STATE_CONFIRM_REMOVAL;
      break;
    case ACTION_PLAY_INSTALLED:
      start_game(g_app.installed_location);
      break;
    case ACTION_BACK_TO_SETUP:
      g_app.state = STATE_SELECT_GAME;
      break;
    case ACTION_MUSIC:
      toggle_music();
      break;
    default:
      break;
  }
}

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      g_app.quit = 1;
      break;
    case SDL_KEYDOWN:
      // While the field is open a typed m is text rather than the music switch, and Escape closes
      // the field instead of the program.
      if (g_app.prompt.action != 0)
        prompt_key(event.key);
      else
        key_down(event.key);
      break;
    case SDL_TEXTINPUT:
      if (g_app.prompt.action != 0) prompt_append(event.text.text);
      break;
    case SDL_MOUSEMOTION: {
      int px = 0, py = 0;
      if (frame_position(event.motion.x, event.motion.y, &px, &py)) g_pointer = PointerPosition{px, py};
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && g_app.prompt.action == 0) click(event.button.x, event.button.y);
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        file_dropped(event.drop.file);
        // SDL hands over the dropped path's memory with the event, so it is freed here after use.
        SDL_free(event.drop.file);
      }
      break;
    default:
      break;
  }
}

void poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle_event(event);
    // Set, not added to: a burst of events asks for two frames, not two for each event.
    g_app.frames_to_draw = 2;
  }
}
