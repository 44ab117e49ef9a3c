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

// Path of the settings file; set by video start-up before anything reads it.
extern char settings_path[1024];

// Picks settings_path, the first step of video start-up: "vx9native.ini" in
// the working folder ("." when the text is empty) when it can be opened for
// appending there (which creates an empty file), else in SDL's per-user
// preference folder "VX9Native"; with no preference folder the working-folder
// path stays.
void settings_choose_path(const char* working_folder);

// One line of the file: "key=NxM" for window and fullscreen_res, "key=N" for
// the single numbers. Unknown keys and malformed lines change nothing.
void settings_parse_line(const char* line, Settings& settings);
// Brings loaded values back into the ranges the program keeps.
void settings_sanitise(Settings& settings);

// Reads settings_path when it opens and sanitises the values.
void settings_load();
// Writes the whole file at settings_path; an unwritable file is skipped.
void settings_save();
// Process-exit handler: settings_save.
void settings_save_at_exit();
// Carries the settings into the window, renderer and audio gain (no window: nothing).
void settings_apply();
