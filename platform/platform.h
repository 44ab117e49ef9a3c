// The platform layer: the few host services that differ between Windows and
// POSIX hosts. Everything else in both programs goes through SDL or the
// standard library. One implementation per host family:
// platform_win32.cpp and platform_posix.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Shows a modal error box with the given caption and text. Returns at once,
// without showing anything, where no display is available (a headless run
// must never wait for a box nobody can see). Only shown just before the
// program ends: on POSIX hosts SIGINT and SIGTERM end it at once from then on.
void platform_error_box(const char* caption, const char* text);

// Raises the host timer resolution to 1 ms for the rest of the run.
void platform_timer_resolution_begin();

// Full path of the running program's own file (UTF-8); empty when unknown.
std::string platform_module_path();

// ---- Ending on the host's request ----

// Called once right after SDL_Init (with its events). SDL turns SIGINT and
// SIGTERM into its quit event where it has put its own handler in place. A
// signal whose disposition is still the default afterwards (SDL asked not to
// handle signals, SDL_HINT_NO_SIGNAL_HANDLERS) gets a handler that only sets
// a flag, which platform_quit_requested() reads; a signal ignored when the
// program started stays ignored. Windows: a close request (the window's close
// button, the task manager's "End task") reaches the program as SDL's quit
// event, so there is nothing to do.
#ifdef _WIN32
inline void platform_quit_signals_begin() {}
inline bool platform_quit_requested() { return false; }
#else
void platform_quit_signals_begin();
// True once SIGINT or SIGTERM reached the handler of platform_quit_signals_begin.
bool platform_quit_requested();
#endif

// What both programs print on standard error, before ending with exit code 1,
// when SDL's video driver shows nothing (dummy, offscreen) and no automation
// variable asked for a run without a window.
constexpr const char* NO_DISPLAY_MESSAGE =
    "No display found: this program needs a graphical session (X11 or Wayland).\n";
// True for the names of SDL's video drivers that show nothing.
inline bool platform_invisible_video_driver(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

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

// Windows: the file-open dialog for the game's executable or its .zip. In a
// headless run (SDL's dummy or offscreen video) no dialog could be answered,
// so both picks there answer PICK_IN_WINDOW, as on POSIX hosts.
PickResult platform_pick_file(SDL_Window* owner, const char* title, char* out, size_t size);
// Windows: the shell's folder dialog.
PickResult platform_pick_folder(SDL_Window* owner, const char* title, char* out, size_t size);

// Starts a program with no arguments in the given working folder; never
// through a shell. Never waits on a box of the host: a failure is only the
// false result. True when it was started.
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

// ---- Host files ----
//
// Every host path of both programs goes through these. Paths are UTF-8 on
// every host: Windows converts them to UTF-16 at each call and uses the wide
// API (the C library's narrow calls would read them in the ANSI code page),
// POSIX hosts take the bytes as they are. Both '/' and '\\' separate folders
// on Windows.

// fopen of a path with the C library's mode text ("rb", "w+b", ...); null on failure.
FILE* platform_open_file(const char* path, const char* mode);
// Moves the file `from` to the name `to`, replacing an existing file there in
// one step (POSIX rename; Windows MoveFileExW with replace-existing). The
// atomic save: write a temporary file beside the target, then this.
bool platform_replace_file(const char* from, const char* to);
// What a path names (symbolic links followed).
enum PlatformPathKind { PATH_MISSING, PATH_FILE, PATH_FOLDER };
PlatformPathKind platform_path_kind(const char* path);
// True when the path names an existing folder.
bool platform_is_folder(const char* path);
// Creates one folder (its parent must exist). True when it was created.
bool platform_create_folder(const char* path);
// Size in bytes of an existing file; -1 when it cannot be read.
int64_t platform_file_size(const char* path);
// Deletes one file; never a folder. True when it was deleted.
bool platform_delete_file(const char* path);
// Removes a folder when it is empty. True when it was removed.
bool platform_remove_empty_folder(const char* path);
// One item of a folder listing; "." and ".." are never listed.
struct PlatformFolderItem {
  std::string name;  // UTF-8, without the folder
  bool is_folder;
  uint64_t size;     // files only; 0 for folders
};
// The items of a folder in the host's own order; false (items empty) when it
// cannot be listed.
bool platform_list_folder(const char* path, std::vector<PlatformFolderItem>& items);
// The process's current folder: set (true on success) and read (empty when unknown).
bool platform_set_current_folder(const char* path);
std::string platform_current_folder();
// An environment variable's value as UTF-8 (Windows reads the wide
// environment); null when it is not set. The text stays valid until the next
// call for the same name.
const char* platform_environment(const char* name);

// ---- Installation and removal ----

// Copies a file, replacing an existing copy at the destination (never left
// half written on POSIX: a temporary file is renamed over it). True on success.
bool platform_copy_file(const char* from, const char* to);
// Marks a written program file as executable (POSIX mode 0755); nothing to do on Windows.
bool platform_make_executable(const char* path);

// A shortcut named `name` in a per-user folder: Windows "<folder>\\<name>.lnk",
// POSIX "<folder>/<name>.desktop". Empty when the folder is unknown.
std::string platform_shortcut_path(PlatformFolder folder, const char* name);
// Writes a shortcut that starts target in working_folder. Windows: a shell
// link through the shell link object, showing the target's own icon; POSIX: a
// desktop entry (the entries folder is created when missing) whose Icon= names
// icon_file, a picture file, when it is not null. True when it was saved.
bool platform_create_shortcut(const char* link_path, const char* target, const char* working_folder,
                              const char* name, const char* icon_file);
// Whether shortcuts take their icon from a picture file (POSIX desktop
// entries) rather than from the program they start (Windows).
#ifdef _WIN32
constexpr bool PLATFORM_SHORTCUT_ICON_FILE = false;
#else
constexpr bool PLATFORM_SHORTCUT_ICON_FILE = true;
#endif

// The per-user uninstall record of an installed program, by key name.
// Windows: HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\<key>.
// POSIX: one key=value file, <XDG data folder>/vx9native/uninstall/<key>.key,
// each line "<name>:<type>=<value>" with the registry's type names.
enum PlatformValueType { VALUE_TEXT, VALUE_NUMBER };  // REG_SZ, REG_DWORD
struct PlatformValue {
  const char* name;
  PlatformValueType type;
  const char* text;  // VALUE_TEXT
  uint32_t number;   // VALUE_NUMBER
};
// Creates (or opens) the key and writes the values in order. False when the
// key cannot be created; a value that fails is skipped.
bool platform_uninstall_key_write(const char* key, const PlatformValue* values, size_t count);
// A text value (REG_SZ) of the key, at most max_bytes of UTF-8 (terminator
// excluded); false when the key, the value or the type is missing or the
// value does not fit (a cut path would name another folder).
bool platform_uninstall_key_read_text(const char* key, const char* name, size_t max_bytes, std::string& out);
// Deletes the key. True when it is gone.
bool platform_uninstall_key_delete(const char* key);

// Removes the running uninstaller's own file and then its folder when that is
// empty. No command shell is involved. POSIX: the file is unlinked at once
// (the running program keeps its open image) and the folder removed.
// Windows: a running program's file cannot be deleted, so a copy of the
// program in the temporary folder is started as a helper, with the paths as
// separate arguments; it waits for this process to end and then deletes them.
bool platform_remove_self(const char* own_file, const char* folder);
// The helper's side: true when the arguments start it ("--finish-removal"
// <process id> <file> <folder>); it then has done its work and *exit_code
// holds the program's exit code. Always false on POSIX.
bool platform_removal_helper(int argc, char** argv, int* exit_code);

// The host's path separator.
#ifdef _WIN32
constexpr char PLATFORM_SEPARATOR = '\\';
#else
constexpr char PLATFORM_SEPARATOR = '/';
#endif
