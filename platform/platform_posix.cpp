#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// True when a box could actually be shown: a real video driver and a display.
bool display_available() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void platform_error_box(const char* caption, const char* text) {
  if (!display_available()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void platform_timer_resolution_begin() {
  // POSIX sleeps already have sub-millisecond resolution.
}

std::string platform_module_path() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  buffer[n] = 0;
  return std::string(buffer);
}

// No dialogs on POSIX hosts: the window takes a typed or dropped path.
PickResult platform_pick_file(SDL_Window*, const char*, char*, size_t) { return PICK_IN_WINDOW; }
PickResult platform_pick_folder(SDL_Window*, const char*, char*, size_t) { return PICK_IN_WINDOW; }

namespace {

// Children started here and not yet collected. They are not waited for; one
// that has ended is collected at the next start (only our own children).
constexpr int kChildSlots = 16;
pid_t started_children[kChildSlots];

void collect_ended_children() {
  for (pid_t& child : started_children)
    if (child > 0 && waitpid(child, nullptr, WNOHANG) != 0) child = 0;
}

void remember_child(pid_t pid) {
  for (pid_t& child : started_children) {
    if (child == 0) {
      child = pid;
      return;
    }
  }
}

// posix_spawn of an argument vector, optionally in another working folder.
bool spawn(const char* program, char* const argv[], const char* working_folder, bool search_path) {
  collect_ended_children();
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (working_folder && *working_folder &&
      posix_spawn_file_actions_addchdir_np(&actions, working_folder) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  pid_t pid = 0;
  const int status = search_path ? posix_spawnp(&pid, program, &actions, nullptr, argv, environ)
                                 : posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) return false;
  remember_child(pid);
  return true;
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string();
}

std::string without_trailing_separator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool platform_start_program(const char* path, const char* working_folder) {
  std::string program(path);
  char* const argv[] = {program.data(), nullptr};
  return spawn(program.c_str(), argv, working_folder, false);
}

bool platform_open_folder(const char* path) {
  std::string opener("xdg-open");
  std::string folder(path);
  char* const argv[] = {opener.data(), folder.data(), nullptr};
  return spawn(opener.c_str(), argv, nullptr, true);
}

void platform_set_dpi_aware() {
  // X11 and Wayland windows are not scaled behind the program's back.
}

std::string platform_known_folder(PlatformFolder which) {
  const std::string home = home_folder();
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string data = data_home && *data_home ? std::string(data_home)
                           : home.empty()          ? std::string()
                                                   : home + "/.local/share";
  switch (which) {
    case FOLDER_LOCAL_APP_DATA:
      return without_trailing_separator(data);
    case FOLDER_DESKTOP: {
      const char* desktop = std::getenv("XDG_DESKTOP_DIR");
      if (desktop && *desktop) return without_trailing_separator(desktop);
      return home.empty() ? std::string() : home + "/Desktop";
    }
    case FOLDER_PROGRAMS:
      return data.empty() ? std::string() : without_trailing_separator(data) + "/applications";
  }
  return std::string();
}
