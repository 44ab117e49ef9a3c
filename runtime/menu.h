// The F12 settings menu: its state, tabs, rows and commands, its keyboard,
// controller and mouse input, and its drawing into the 1280x720 overlay
// (panel with hit regions for the mouse, and the start hint).
//
// While the menu is open the dispatch loop holds the guest; every value
// change is carried into SDL and the audio output at once and written to
// the settings file. Main thread only.
#pragma once

#include "runtime/video.h"  // VideoRect, overlay_rect

#include <SDL.h>

#include <cstdint>

// The one menu record; everything 0 at start.
struct MenuState {
  int32_t open = 0;      // 1 while the menu is shown
  int32_t quit = 0;      // 1 once "Quit to desktop" was chosen; never reset
  int32_t tab = 0;       // 0 DISPLAY, 1 SOUND, 2 CONTROLS
  int32_t selected = 0;  // position of the selected row in the tab's row list
};

// Where the panel drew something the mouse can hit, in overlay pixels.
struct MenuHitRegion {
  int32_t x = 0, y = 0, w = 0, h = 0;
  int32_t kind = 0;   // MenuHitKind
  int32_t index = 0;  // row position in its tab, or the tab number for tabs
};

enum MenuHitKind : int32_t {
  HIT_ROW = 0,
  HIT_TAB = 1,
  HIT_LEFT_ARROW = 2,
  HIT_RIGHT_ARROW = 3,
  HIT_SLIDER = 4,
};

enum MenuCommand : int32_t {
  MENU_UP = 0,
  MENU_DOWN = 1,
  MENU_LEFT = 2,
  MENU_RIGHT = 3,
  MENU_ACTIVATE = 4,
  MENU_CLOSE = 5,
  MENU_PREVIOUS_TAB = 6,
  MENU_NEXT_TAB = 7,
};

// Item numbers of the rows.
enum MenuItem : int32_t {
  ITEM_DISPLAY_MODE = 0,
  ITEM_WINDOW_SIZE = 1,
  ITEM_FULLSCREEN_RESOLUTION = 2,
  ITEM_ASPECT = 3,
  ITEM_SCALING_FILTER = 4,
  ITEM_PIXEL_PERFECT = 5,
  ITEM_VSYNC = 6,
  ITEM_VOLUME = 7,
  ITEM_RESUME = 8,
  ITEM_QUIT = 9,
};

constexpr int MENU_TABS = 3;
constexpr int MENU_MAX_ROWS = 10;        // per tab, with the closing -1
constexpr int MENU_MAX_HIT_REGIONS = 48;
constexpr int MENU_WINDOW_SIZES = 10;

extern MenuState g_menu;
extern MenuHitRegion menu_hit_regions[MENU_MAX_HIT_REGIONS];
extern int32_t menu_hit_count;

// Item numbers of each tab's rows, each list ended by -1.
extern const int32_t menu_tab_rows[MENU_TABS][MENU_MAX_ROWS];
extern const char* const menu_tab_names[MENU_TABS];
// The sizes the "Window size" row steps through, in order.
extern const int32_t menu_window_sizes[MENU_WINDOW_SIZES][2];

int menu_is_open();
int quit_requested();

// Rows in the current tab, and the item at the selected row.
int menu_row_count();
int32_t menu_selected_item();

void menu_command(int command);
// Steps the selected row's setting by -1 or +1, then applies and saves.
void menu_change_value(int delta);

// The last registered region of that kind containing the overlay point, or null.
const MenuHitRegion* menu_hit_test(int x, int y, int kind);
// Registers a region; beyond MENU_MAX_HIT_REGIONS it is dropped.
void menu_add_hit_region(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, int32_t index);
// Window mouse coordinates to overlay coordinates, through the renderer's
// high-DPI scale and where the overlay was last placed.
void menu_window_to_overlay(int wx, int wy, int* ox, int* oy);
// The same for given window and renderer output sizes (a size of 0 means a
// scale of 1) and overlay placement.
void menu_map_window_point(int wx, int wy, int window_w, int window_h, int output_w, int output_h,
                           const VideoRect& placed, int* ox, int* oy);
// Volume 0-150 in steps of 5 for a point on a slider region.
int32_t menu_volume_from_point(int x, const MenuHitRegion& slider);

// Input while the menu is open (the key table takes SDL scancodes; the
// button table SDL game-controller buttons; the mouse handler SDL motion,
// button and wheel events).
void menu_handle_key(int32_t scancode);
void menu_handle_button(int button);
void menu_handle_mouse(const SDL_Event& event);

// Drawing into overlay_pixels.
void menu_draw_panel();
void menu_draw_item(int32_t item, int32_t y, int selected, int32_t index);
// elapsed: milliseconds since the first presentation, 0-5499.
void menu_draw_start_hint(uint32_t elapsed);
