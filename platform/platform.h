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
