// The platform layer: the few host services that differ between Windows and
// POSIX hosts. Everything else in both programs goes through SDL or the
// standard library. One implementation per host family:
// platform_win32.cpp and platform_posix.cpp.
#pragma once

#include <string>

// Shows a modal error box with the given caption and text. Returns at once,
// without showing anything, where no display is available (a headless run
// must never wait for a box nobody can see).
void platform_error_box(const char* caption, const char* text);

// Raises the host timer resolution to 1 ms for the rest of the run.
void platform_timer_resolution_begin();

// Full path of the running program's own file (UTF-8); empty when unknown.
std::string platform_module_path();

// ---- Services of the setup program ----

#include <cstddef>

struct SDL_Window;

// How a file or folder pick ended.
enum PickResult {
  PICK_CHOSEN,     // out holds the chosen path (UTF-8)
  PICK_CANCELLED,  // nothing chosen
  PICK_TOO_LONG,   // a path was chosen but does not fit out; nothing was stored
  PICK_IN_WINDOW,  // the host has no dialog: the path is typed or dropped into the window
};

// Windows: the file-open dialog for the game's executable or its .zip.
PickResult platform_pick_file(SDL_Window* owner, const char* title, char* out, size_t size);
// Windows: the shell's folder dialog.
PickResult platform_pick_folder(SDL_Window* owner, const char* title, char* out, size_t size);

// Starts a program with no arguments in the given working folder; never
// through a shell. True when it was started.
bool platform_start_program(const char* path, const char* working_folder);
// Shows a folder in the desktop's file manager. True when that was started.
bool platform_open_folder(const char* path);

// Asks the host not to scale the window behind the program's back.
void platform_set_dpi_aware();

// Per-user folders (UTF-8, no trailing separator); empty when unknown.
enum PlatformFolder {
  FOLDER_LOCAL_APP_DATA,  // Windows local application data; XDG_DATA_HOME
  FOLDER_DESKTOP,         // the desktop
  FOLDER_PROGRAMS,        // the Start menu's Programs folder; the desktop entries folder
};
std::string platform_known_folder(PlatformFolder which);

// The host's path separator.
#ifdef _WIN32
constexpr char PLATFORM_SEPARATOR = '\\';
#else
constexpr char PLATFORM_SEPARATOR = '/';
#endif
