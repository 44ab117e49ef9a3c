#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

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
