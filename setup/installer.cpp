// The installer thread and the files it writes.
#include "setup/installer.h"

#include "platform/platform.h"
#include "setup/app.h"
#include "setup/icon_png.h"
#include "setup/pack_writer.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

extern "C" const uint8_t vx9_game_program_start[];
extern "C" const uint8_t vx9_game_program_end[];

GameProgram embedded_game_program() {
  return GameProgram{vx9_game_program_start, static_cast<size_t>(vx9_game_program_end - vx9_game_program_start)};
}

namespace {

// What the Install action handed over: copied before the thread starts, so
// the window may change its own fields while the installer runs.
struct InstallJob {
  char folder[FOLDER_TEXT_SIZE];
  int desktop_shortcut;
  int start_menu_shortcut;
};
InstallJob g_job;

// install.log of the running installation; used by the installer thread only.
FILE* g_install_log = nullptr;

void log_path(const std::string& path) {
  if (g_install_log) std::fprintf(g_install_log, "%s\n", path.c_str());
}

void close_log() {
  if (g_install_log) std::fclose(g_install_log);
  g_install_log = nullptr;
}

std::string join_path(const char* dir, const char* name) {
  return std::string(dir) + PLATFORM_SEPARATOR + name;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The error text, then the result: the window reads the result first.
int fail(InstallProgress& progress) {
  close_log();
  progress.result = INSTALL_FAILED;
  return INSTALL_FAILED;
}

void add_shortcut(PlatformFolder folder, const std::string& target, const char* dir, const std::string& icon) {
  const std::string link = platform_shortcut_path(folder, GAME_TITLE);
  if (link.empty()) return;
  if (platform_create_shortcut(link.c_str(), target.c_str(), dir, GAME_TITLE, icon.empty() ? nullptr : icon.c_str()))
    log_path(link);
}

// Where shortcuts show a picture file (Linux desktop entries), the game's icon
// as a PNG in the install folder, listed like every other file. Its path, or
// empty when it was not written (the entries then go without an icon).
std::string write_icon_file(const char* dir) {
  if (!PLATFORM_SHORTCUT_ICON_FILE) return std::string();
  const std::string png = game_icon_png();
  if (png.empty() || !write_install_file(dir, ICON_FILE, png.data(), png.size())) return std::string();
  return join_path(dir, ICON_FILE);
}

void register_uninstall_entry(const char* dir) {
  const std::string program = join_path(dir, GAME_PROGRAM_FILE);
  const std::string uninstaller = join_path(dir, UNINSTALLER_FILE);
  char display_name[200];
  std::snprintf(display_name, sizeof display_name, "%s (native PC edition)", GAME_TITLE);
  const std::string uninstall_string = "\"" + uninstaller + "\" /uninstall";
  uint64_t total = 0;
  for (const char* name : {GAME_PROGRAM_FILE, README_FILE, PACK_FILE_NAME, UNINSTALLER_FILE}) {
    const int64_t size = platform_file_size(join_path(dir, name).c_str());
    if (size > 0) total += static_cast<uint64_t>(size);
  }
  const PlatformValue values[] = {
      {"DisplayName", VALUE_TEXT, display_name, 0},
      {"DisplayIcon", VALUE_TEXT, program.c_str(), 0},
      {"UninstallString", VALUE_TEXT, uninstall_string.c_str(), 0},
      {"InstallLocation", VALUE_TEXT, dir, 0},
      {"Publisher", VALUE_TEXT, "Personal native recompile", 0},
      {"DisplayVersion", VALUE_TEXT, "1.0", 0},
      {"NoModify", VALUE_NUMBER, nullptr, 1},
      {"NoRepair", VALUE_NUMBER, nullptr, 1},
      {"EstimatedSize", VALUE_NUMBER, nullptr, estimated_size_kib(total)},
  };
  platform_uninstall_key_write(UNINSTALL_KEY, values, sizeof values / sizeof values[0]);
}

}  // namespace

uint32_t estimated_size_kib(uint64_t total_bytes) {
  const uint64_t kib = total_bytes / 1024;
  return kib > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(kib);
}

void create_folder_path(const char* dir) {
  const std::string path(dir);
  for (size_t i = 1; i < path.size(); ++i) {
    if (!is_separator(path[i])) continue;
    const std::string part = path.substr(0, i);
    if (part.size() == 2 && part[1] == ':') continue;  // a drive
    platform_create_folder(part.c_str());
  }
  platform_create_folder(dir);
}

bool write_install_file(const char* dir, const char* name, const void* data, size_t length) {
  char path[INSTALL_PATH_SIZE];
  const int n = std::snprintf(path, sizeof path, "%s%c%s", dir, PLATFORM_SEPARATOR, name);
  if (n < 0 || n >= static_cast<int>(sizeof path)) return false;
  FILE* file = platform_open_file(path, "wb");
  if (!file) return false;
  const bool written = length == 0 || std::fwrite(data, 1, length, file) == length;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return false;
  log_path(path);
  return true;
}

int install_thread(void*) {
  InstallProgress& progress = g_app.progress;
  const char* dir = g_job.folder;

  // 1. The folder and every folder above it.
  install_set_status(progress, "Creating folder");
  create_folder_path(dir);
  if (!platform_is_folder(dir)) {
    install_set_error(progress, "Can't create the folder. Try another location.");
    return fail(progress);
  }

  // 2. The list of finished files; without it the installation still runs.
  g_install_log = platform_open_file(join_path(dir, INSTALL_LOG_FILE).c_str(), "w");

  // 3. The game program.
  progress.progress = 0.05f;
  install_set_status(progress, "Writing %s", GAME_PROGRAM_FILE);
  const GameProgram program = embedded_game_program();
  if (!write_install_file(dir, GAME_PROGRAM_FILE, program.data, program.size) ||
      !platform_make_executable(join_path(dir, GAME_PROGRAM_FILE).c_str())) {
    install_set_error(progress, "Can't write %s. Is the game still running?", GAME_PROGRAM_FILE);
    return fail(progress);
  }

  // 4. README.txt; a failure here leaves the game playable.
  write_install_file(dir, README_FILE, readme_text(), std::strlen(readme_text()));

  // 5. The data pack from the verified pick.
  progress.progress = 0.25f;
  std::string pack_path;
  if (!write_data_pack(dir, g_source_set, g_verdict, progress, pack_path)) return fail(progress);
  log_path(pack_path);

  // 6. The uninstaller: this program's own file.
  progress.progress = 0.88f;
  install_set_status(progress, "Adding shortcuts");
  const std::string self = platform_module_path();
  const std::string uninstaller = join_path(dir, UNINSTALLER_FILE);
  if (!self.empty() && platform_copy_file(self.c_str(), uninstaller.c_str())) log_path(uninstaller);

  // 7. Shortcuts to the game.
  const std::string target = join_path(dir, GAME_PROGRAM_FILE);
  const std::string icon = g_job.desktop_shortcut || g_job.start_menu_shortcut ? write_icon_file(dir) : std::string();
  if (g_job.desktop_shortcut) add_shortcut(FOLDER_DESKTOP, target, dir, icon);
  if (g_job.start_menu_shortcut) add_shortcut(FOLDER_PROGRAMS, target, dir, icon);

  // 8. The per-user uninstall record.
  register_uninstall_entry(dir);

  // 9. Done: the result last.
  close_log();
  progress.progress = 1.0f;
  progress.result = INSTALL_SUCCEEDED;
  return INSTALL_SUCCEEDED;
}

void start_installation() {
  if (g_app.state == STATE_INSTALLING || g_app.installer) return;
  copy_text(g_job.folder, sizeof g_job.folder, g_app.install_folder);
  g_job.desktop_shortcut = g_app.desktop_shortcut;
  g_job.start_menu_shortcut = g_app.start_menu_shortcut;
  g_app.progress.progress = 0.0f;
  g_app.progress.result = INSTALL_RUNNING;
  install_set_error(g_app.progress, "%s", "");
  install_set_status(g_app.progress, "%s", "");
  g_app.state = STATE_INSTALLING;
  g_app.installer = SDL_CreateThread(install_thread, "install", nullptr);
  if (!g_app.installer) {
    // No thread: the failure page says so instead of waiting forever.
    install_set_error(g_app.progress, "Can't start the installation: %s", SDL_GetError());
    g_app.progress.result = INSTALL_FAILED;
  }
}
