#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <string>

void platform_error_box(const char* caption, const char* text) {
  // Automated runs select SDL's dummy video driver; nobody could close the box.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    return;
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void platform_timer_resolution_begin() {
  timeBeginPeriod(1);
}

std::string platform_module_path() {
  wchar_t wide[32768];
  DWORD n = GetModuleFileNameW(nullptr, wide, sizeof wide / sizeof wide[0]);
  if (n == 0 || n >= sizeof wide / sizeof wide[0]) return std::string();
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), out.data(), bytes, nullptr, nullptr);
  return out;
}
