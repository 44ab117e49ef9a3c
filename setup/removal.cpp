// Detection and removal of an installation.
#include "setup/removal.h"

#include "platform/platform.h"
#include "setup/app.h"
#include "setup/installer.h"
#include "setup/pack_format.h"
#include "setup/source_scan.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Files that this system writes into the install folder: the installer's own
// and the game program's settings, log and CMOS image. install.log goes last.
constexpr const char* kOwnFiles[] = {GAME_PROGRAM_FILE, PACK_FILE_NAME,  README_FILE, UNINSTALLER_FILE, ICON_FILE,
                                     "vx9native.ini",   "vx9native.log", "CMOS.VX9",  INSTALL_LOG_FILE};
// Deleted by name after the listed files, whether listed or not. The icon is
// among them: an earlier installation with shortcuts may have left it unlisted.
constexpr const char* kExtraFiles[] = {"vx9native.ini", "vx9native.log", "CMOS.VX9", ICON_FILE, INSTALL_LOG_FILE};

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string without_trailing_separator(const char* folder) {
  std::string dir(folder);
  if (!dir.empty() && is_separator(dir.back())) dir.pop_back();
  return dir;
}

std::string join_path(const std::string& dir, const char* name) { return dir + PLATFORM_SEPARATOR + name; }

// Paths name the same file: Windows ignores case and takes either separator.
bool same_path(const std::string& a, const std::string& b) {
#ifdef _WIN32
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = is_separator(a[i]) ? '\\' : a[i];
    const char y = is_separator(b[i]) ? '\\' : b[i];
    if (SDL_tolower(static_cast<unsigned char>(x)) != SDL_tolower(static_cast<unsigned char>(y))) return false;
  }
  return true;
#else
  return a == b;
#endif
}

bool file_readable(const std::string& path) {
  FILE* file = platform_open_file(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

std::string registered_location() {
  std::string location;
  platform_uninstall_key_read_text(UNINSTALL_KEY, "InstallLocation", FOLDER_TEXT_SIZE - 1, location);
  return location;
}

// The lines of install.log, each cut at its first CR or LF, empty ones skipped.
std::vector<std::string> log_lines(const std::string& dir) {
  std::vector<std::string> lines;
  FILE* file = platform_open_file(join_path(dir, INSTALL_LOG_FILE).c_str(), "r");
  if (!file) return lines;
  char line[1500];
  while (std::fgets(line, sizeof line, file)) {
    line[std::strcspn(line, "\r\n")] = 0;
    if (line[0]) lines.push_back(line);
  }
  std::fclose(file);
  return lines;
}

// What removal may delete for an installation in dir.
std::vector<std::string> deletable_paths(const std::string& dir) {
  std::vector<std::string> paths;
  for (const char* name : kOwnFiles) paths.push_back(join_path(dir, name));
  for (PlatformFolder folder : {FOLDER_DESKTOP, FOLDER_PROGRAMS}) {
    const std::string link = platform_shortcut_path(folder, GAME_TITLE);
    if (!link.empty()) paths.push_back(link);
  }
  return paths;
}

bool listed(const std::vector<std::string>& paths, const std::string& path) {
  for (const std::string& p : paths)
    if (same_path(p, path)) return true;
  return false;
}

}  // namespace

std::string program_folder(const std::string& program_path) {
  const size_t cut = program_path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : program_path.substr(0, cut + 1);
}

int detect_installed() {
  g_app.installed = 0;
  g_app.installed_location[0] = 0;
  const std::string location = registered_location();
  if (location.empty()) return 0;
  copy_text(g_app.installed_location, sizeof g_app.installed_location, location.c_str());
  char path[INSTALL_PATH_SIZE];
  const int n = std::snprintf(path, sizeof path, "%s%c%s", location.c_str(), PLATFORM_SEPARATOR, GAME_PROGRAM_FILE);
  if (n < 0 || n >= static_cast<int>(sizeof path) || !file_readable(path)) return 0;
  g_app.installed = 1;
  return 1;
}

bool removal_folder_recognised(const char* folder) {
  const std::string dir = without_trailing_separator(folder);
  if (dir.empty()) return false;
  const std::string location = without_trailing_separator(registered_location().c_str());
  if (!location.empty() && same_path(location, dir)) return true;
  const std::string program = join_path(dir, GAME_PROGRAM_FILE);
  if (!file_readable(program)) return false;
  for (const std::string& line : log_lines(dir))
    if (same_path(line, program)) return true;
  return false;
}

int uninstall(const char* folder, int self_removal) {
  const std::string dir = without_trailing_separator(folder);
  const std::string self = platform_module_path();
  if (!removal_folder_recognised(dir.c_str())) return detect_installed();
  const std::vector<std::string> allowed = deletable_paths(dir);
  const std::string uninstaller = join_path(dir, UNINSTALLER_FILE);

  // The files the installation listed, as far as they are this system's.
  for (const std::string& line : log_lines(dir)) {
    if (self_removal && same_path(line, self)) continue;
    if (listed(allowed, line)) platform_delete_file(line.c_str());
  }
  // The files the game program writes, and the log itself.
  for (const char* name : kExtraFiles) platform_delete_file(join_path(dir, name).c_str());

  // The record, unless it names another installation that is still there.
  const std::string location = without_trailing_separator(registered_location().c_str());
  if (location.empty() || same_path(location, dir) || !file_readable(join_path(location, GAME_PROGRAM_FILE)))
    platform_uninstall_key_delete(UNINSTALL_KEY);

  if (self_removal && same_path(self, uninstaller))
    platform_remove_self(self.c_str(), dir.c_str());
  else
    platform_remove_empty_folder(dir.c_str());
  return detect_installed();
}
