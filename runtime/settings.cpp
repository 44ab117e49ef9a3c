// The settings file vx9native.ini: a short key=value text that keeps the
// player's display and sound choices between runs.
//
// Reading follows the two scanf patterns "%63[^=]=%dx%d" and "%63[^=]=%d"
// exactly (keys are case-sensitive and a space before '=' is part of the key,
// whitespace after '=' is skipped by the number), but with a hand-written
// number reader so that out-of-range numbers saturate instead of being
// undefined. Writing goes to a temporary file beside the real one that is
// renamed over it only once it is complete, so an interrupted or failed write
// never leaves an empty or half-written file behind.
#include "runtime/settings.h"

#include "platform/platform.h"
#include "runtime/log.h"

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

Settings g_settings;
char settings_path[1024];

namespace {

constexpr int kMaxKeyLength = 63;

// The "%63[^=]" field: 1-63 characters up to the '='. Returns the position
// after the '=' or nullptr when the line does not start with such a key.
const char* read_key(const char* p, char (&key)[kMaxKeyLength + 1]) {
  int length = 0;
  while (p[length] != '\0' && p[length] != '=' && length < kMaxKeyLength) {
    key[length] = p[length];
    ++length;
  }
  key[length] = '\0';
  if (length == 0 || p[length] != '=') return nullptr;
  return p + length + 1;
}

// The "%d" field: leading whitespace, an optional sign, at least one decimal
// digit. Values beyond the 32-bit range saturate. Returns the position after
// the number or nullptr when there is none.
const char* read_number(const char* p, int32_t& value) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return nullptr;
  int64_t magnitude = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  const int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT32_MAX) value = INT32_MAX;
  else if (signed_value < INT32_MIN) value = INT32_MIN;
  else value = static_cast<int32_t>(signed_value);
  return p;
}

bool write_settings_file(FILE* file, const Settings& s) {
  return file_printf(file, "; Zarnok native - settings (F12 in game)\n") >= 0 &&
         file_printf(file, "display=%d\n", s.display) >= 0 &&
         file_printf(file, "window=%dx%d\n", s.window_width, s.window_height) >= 0 &&
         file_printf(file, "fullscreen_res=%dx%d\n", s.fullscreen_width, s.fullscreen_height) >= 0 &&
         file_printf(file, "aspect=%d\n", s.aspect) >= 0 &&
         file_printf(file, "smooth=%d\n", s.smooth) >= 0 &&
         file_printf(file, "integer=%d\n", s.integer) >= 0 &&
         file_printf(file, "vsync=%d\n", s.vsync) >= 0 &&
         file_printf(file, "volume=%d\n", s.volume) >= 0;
}

}  // namespace

void settings_choose_path(const char* working_folder) {
  const char* folder = (working_folder != nullptr && working_folder[0] != '\0') ? working_folder : ".";
  format_text(settings_path, sizeof settings_path, "%s/vx9native.ini", folder);
  if (FILE* probe = platform_open_file(settings_path, "a")) {
    std::fclose(probe);
    return;
  }
  if (char* preferences = SDL_GetPrefPath("VX9Native", "VX9Native")) {
    format_text(settings_path, sizeof settings_path, "%svx9native.ini", preferences);
    SDL_free(preferences);
  }
}

void settings_parse_line(const char* line, Settings& settings) {
  char key[kMaxKeyLength + 1];
  const char* value_text = read_key(line, key);
  if (value_text == nullptr) return;

  int32_t first = 0;
  int32_t second = 0;
  const char* after_first = read_number(value_text, first);
  if (after_first == nullptr) return;

  if (*after_first == 'x' && read_number(after_first + 1, second) != nullptr) {
    if (std::strcmp(key, "window") == 0) {
      settings.window_width = first;
      settings.window_height = second;
    } else if (std::strcmp(key, "fullscreen_res") == 0) {
      settings.fullscreen_width = first;
      settings.fullscreen_height = second;
    }
    return;
  }

  if (std::strcmp(key, "display") == 0) settings.display = first;
  else if (std::strcmp(key, "aspect") == 0) settings.aspect = first;
  else if (std::strcmp(key, "smooth") == 0) settings.smooth = first;
  else if (std::strcmp(key, "integer") == 0) settings.integer = first;
  else if (std::strcmp(key, "vsync") == 0) settings.vsync = first;
  else if (std::strcmp(key, "volume") == 0) settings.volume = first;
}

void settings_sanitise(Settings& settings) {
  // Compared as unsigned, so negative values count as too large.
  if (static_cast<uint32_t>(settings.display) > 2) settings.display = 0;
  if (static_cast<uint32_t>(settings.aspect) > 4) settings.aspect = 0;
  if (static_cast<uint32_t>(settings.volume) > 150) settings.volume = 100;
  if (settings.window_width < 320 || settings.window_height < 200) {
    settings.window_width = 960;
    settings.window_height = 720;
  }
}

void settings_load() {
  if (settings_path[0] == '\0') return;
  FILE* file = platform_open_file(settings_path, "r");
  if (file == nullptr) return;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) settings_parse_line(line, g_settings);
  std::fclose(file);
  settings_sanitise(g_settings);
}

void settings_save() {
  if (settings_path[0] == '\0') return;
  const std::string temporary = std::string(settings_path) + ".tmp";
  FILE* file = platform_open_file(temporary.c_str(), "w");
  if (file == nullptr) return;
  bool written = write_settings_file(file, g_settings);
  written = std::fflush(file) == 0 && written;
  written = std::ferror(file) == 0 && written;
  written = std::fclose(file) == 0 && written;

  // Replaces the old file in one step (on Windows too).
  if (written && platform_replace_file(temporary.c_str(), settings_path)) return;
  platform_delete_file(temporary.c_str());
}

void settings_save_at_exit() { settings_save(); }
