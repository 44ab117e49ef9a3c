// The player's display and sound choices, kept in vx9native.ini.
#pragma once

#include <cstdint>

struct Settings {
  int32_t display = 1;          // 0 windowed, 1 borderless fullscreen, 2 exclusive fullscreen
  int32_t window_width = 960;   // windowed size, at least 320 x 200
  int32_t window_height = 720;
  int32_t fullscreen_width = 0; // exclusive fullscreen mode; 0 = not chosen yet
  int32_t fullscreen_height = 0;
  int32_t aspect = 3;           // 0 4:3, 1 16:9, 2 16:10, 3 fill screen, 4 square pixels
  int32_t smooth = 0;           // linear filtering of the game picture
  int32_t integer = 0;          // whole-number scaling (aspect 0 and 4)
  int32_t vsync = 0;
  int32_t volume = 100;         // master volume in percent, 0-150
};

extern Settings g_settings;
