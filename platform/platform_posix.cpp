#include "platform/platform.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// True when a box could actually be shown: a real video driver and a display.
bool display_available() {
  if (platform_invisible_video_driver(std::getenv("SDL_VIDEODRIVER"))) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void platform_error_box(const char* caption, const char* text) {
  if (!display_available()) return;
  // The box waits for its button and no event loop reads SDL's quit event
  // meanwhile: SIGINT and SIGTERM take their default action again (the
  // program ends after the box anyway). An ignored signal stays ignored.
  for (int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_IGN)
      continue;
    std::signal(signal_number, SIG_DFL);
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

namespace {

volatile std::sig_atomic_t quit_signal_seen = 0;

void note_quit_signal(int) { quit_signal_seen = 1; }

}  // namespace

void platform_quit_signals_begin() {
  for (int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) != 0) continue;
    // SDL's handler or one of the user's stays; an ignored signal stays ignored.
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler {};
    handler.sa_handler = note_quit_signal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    sigaction(signal_number, &handler, nullptr);
  }
}

bool platform_quit_requested() { return quit_signal_seen != 0; }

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

// ---- Host files ----

FILE* platform_open_file(const char* path, const char* mode) {
  if (!path || !*path) return nullptr;
  return std::fopen(path, mode);
}

bool platform_replace_file(const char* from, const char* to) {
  return rename(from, to) == 0;
}

PlatformPathKind platform_path_kind(const char* path) {
  struct stat info;
  if (!path || !*path || stat(path, &info) != 0) return PATH_MISSING;
  return S_ISDIR(info.st_mode) ? PATH_FOLDER : PATH_FILE;
}

bool platform_list_folder(const char* path, std::vector<PlatformFolderItem>& items) {
  items.clear();
  DIR* folder = path && *path ? opendir(path) : nullptr;
  if (!folder) return false;
  const std::string base = std::string(path) + "/";
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    PlatformFolderItem item{name, false, 0};
    if (stat((base + name).c_str(), &info) == 0) {
      item.is_folder = S_ISDIR(info.st_mode);
      if (!item.is_folder) item.size = static_cast<uint64_t>(info.st_size);
    }
    items.push_back(std::move(item));
  }
  closedir(folder);
  return true;
}

bool platform_set_current_folder(const char* path) {
  return path && *path && chdir(path) == 0;
}

std::string platform_current_folder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

const char* platform_environment(const char* name) {
  return std::getenv(name);
}

bool platform_is_folder(const char* path) {
  struct stat info;
  return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool platform_create_folder(const char* path) {
  return mkdir(path, 0755) == 0;
}

int64_t platform_file_size(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

namespace {

// Writes all bytes to a descriptor, resuming after interrupted or short writes.
bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A file next to `path` that is renamed over it once complete, so that the
// destination is never seen half written and a running program's file is
// replaced rather than overwritten. mode: permission bits of the new file.
int open_replacement(const std::string& path, std::string& temporary, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool finish_replacement(int fd, bool written, const std::string& temporary, const std::string& path) {
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

bool replace_file_contents(const std::string& path, const std::string& text, mode_t mode) {
  std::string temporary;
  const int fd = open_replacement(path, temporary, mode);
  if (fd < 0) return false;
  const bool written = write_all(fd, text.data(), text.size()) && fchmod(fd, mode) == 0;
  return finish_replacement(fd, written, temporary, path);
}

}  // namespace

bool platform_copy_file(const char* from, const char* to) {
  const int source = open(from, O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  struct stat info;
  if (fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(source);
    return false;
  }
  const mode_t mode = info.st_mode & 0777;
  std::string temporary;
  const int target = open_replacement(to, temporary, mode);
  if (target < 0) {
    close(source);
    return false;
  }
  bool written = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) written = false;
    if (n <= 0) break;
    if (!write_all(target, buffer, static_cast<size_t>(n))) {
      written = false;
      break;
    }
  }
  close(source);
  written = written && fchmod(target, mode) == 0;
  return finish_replacement(target, written, temporary, to);
}

bool platform_delete_file(const char* path) {
  struct stat info;
  // lstat: a symbolic link is removed itself, never what it points to.
  if (lstat(path, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return unlink(path) == 0;
}

bool platform_remove_empty_folder(const char* path) {
  return rmdir(path) == 0;
}

// ---- Installation and removal ----

bool platform_make_executable(const char* path) {
  return chmod(path, 0755) == 0;
}

// ---- Desktop entries ----

namespace {

std::string folder_of(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Creates every missing folder of a path (mode 0755).
void create_folders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
}

// A string value of a desktop entry: backslash and control characters escaped.
std::string entry_string(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// The Exec value starting one program with no arguments: the program in
// double quotes with '"', '`', '$' and '\\' escaped, '%' doubled (it starts
// a field code), then the string escapes over the whole.
std::string entry_exec(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return entry_string(quoted);
}

bool has_control_character(const char* text) {
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) < 0x20) return true;
  return false;
}

}  // namespace

std::string platform_shortcut_path(PlatformFolder folder, const char* name) {
  const std::string base = platform_known_folder(folder);
  if (base.empty()) return std::string();
  return base + "/" + name + ".desktop";
}

bool platform_create_shortcut(const char* link_path, const char* target, const char* working_folder,
                              const char* name, const char* icon_file) {
  // A line break inside a path could not be started and would end the entry's line.
  if (has_control_character(target) || has_control_character(working_folder) || has_control_character(name))
    return false;
  // Without a usable picture the desktop shows its generic icon.
  if (icon_file && (!*icon_file || has_control_character(icon_file))) icon_file = nullptr;
  const std::string link(link_path);
  const std::string folder = folder_of(link);
  // The menu's entries folder is created on first use; a missing desktop is left alone.
  if (!platform_is_folder(folder.c_str()) && folder == platform_known_folder(FOLDER_PROGRAMS))
    create_folders(folder);
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n";
  text += "Name=" + entry_string(name) + "\n";
  text += "Exec=" + entry_exec(target) + "\n";
  text += "Path=" + entry_string(working_folder) + "\n";
  if (icon_file) text += "Icon=" + entry_string(icon_file) + "\n";
  text += "Terminal=false\n";
  text += "Categories=Game;ActionGame;\n";
  // Launchers on the desktop must be executable to be started.
  return replace_file_contents(link, text, 0755);
}

// ---- The uninstall record as a key file ----

namespace {

std::string key_file_path(const char* key) {
  // Key names are ours and plain; anything that could leave the folder is refused.
  if (!key || !*key || std::strchr(key, '/') || std::strcmp(key, ".") == 0 || std::strcmp(key, "..") == 0)
    return std::string();
  const std::string data = platform_known_folder(FOLDER_LOCAL_APP_DATA);
  if (data.empty()) return std::string();
  return data + "/vx9native/uninstall/" + key + ".key";
}

const char* type_name(PlatformValueType type) { return type == VALUE_NUMBER ? "REG_DWORD" : "REG_SZ"; }

}  // namespace

bool platform_uninstall_key_write(const char* key, const PlatformValue* values, size_t count) {
  const std::string path = key_file_path(key);
  if (path.empty()) return false;
  create_folders(folder_of(path));
  std::string text = "# Uninstall record: <name>:<type>=<value>, backslash escapes in REG_SZ values\n";
  for (size_t i = 0; i < count; ++i) {
    const PlatformValue& v = values[i];
    text += std::string(v.name) + ":" + type_name(v.type) + "=";
    text += v.type == VALUE_NUMBER ? std::to_string(v.number) : entry_string(v.text ? v.text : "");
    text += "\n";
  }
  return replace_file_contents(path, text, 0644);
}

bool platform_uninstall_key_read_text(const char* key, const char* name, size_t max_bytes, std::string& out) {
  out.clear();
  const std::string path = key_file_path(key);
  if (path.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const std::string wanted = std::string(name) + ":REG_SZ=";
  bool found = false;
  std::string line;
  for (int c = 0; c != EOF;) {
    c = std::fgetc(file);
    if (c != '\n' && c != EOF) {
      line += static_cast<char>(c);
      continue;
    }
    if (line.compare(0, wanted.size(), wanted) == 0) {
      // Undo the string escapes; an unknown escape keeps its character.
      std::string value;
      for (size_t i = wanted.size(); i < line.size(); ++i) {
        char ch = line[i];
        if (ch == '\\' && i + 1 < line.size()) {
          const char e = line[++i];
          ch = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        value += ch;
      }
      out = value;
      found = true;
    }
    line.clear();
  }
  std::fclose(file);
  if (!found || out.size() > max_bytes) {
    out.clear();
    return false;
  }
  return true;
}

bool platform_uninstall_key_delete(const char* key) {
  const std::string path = key_file_path(key);
  if (path.empty()) return false;
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// ---- Self-removal ----

bool platform_remove_self(const char* own_file, const char* folder) {
  // The running program's image stays mapped after its name is gone.
  const bool removed = platform_delete_file(own_file);
  rmdir(folder);
  return removed;
}

bool platform_removal_helper(int, char**, int*) {
  return false;
}
