// The settings menu's state, rows, commands and input. Drawing is in
// menu_draw.cpp.
#include "runtime/menu.h"

#include "runtime/settings.h"
#include "runtime/video.h"

#include <cmath>

MenuState g_menu;
// Only the first menu_hit_count entries are valid; their coordinates are those of the 1280 by 720
// overlay, not window units.
MenuHitRegion menu_hit_regions[MENU_MAX_HIT_REGIONS];
int32_t menu_hit_count = 0;

// Item numbers of each tab from top to bottom. The -1 ends a list, and menu_row_count stops there,
// so a new row must go before it.
const int32_t menu_tab_rows[MENU_TABS][MENU_MAX_ROWS] = {
    {0, 1, 2, 3, 4, 5, 6, 8, 9, -1},
    {7, 8, 9, -1},
    {8, 9, -1},
};
const char* const menu_tab_names[MENU_TABS] = {"DISPLAY", "SOUND", "CONTROLS"};
// The order is the order of stepping: the 4:3 sizes come first, then the 16:9 ones, so one step on
// from 1600x1200 is 1280x720.
const int32_t menu_window_sizes[MENU_WINDOW_SIZES][2] = {
    {640, 480},   {800, 600},   {960, 720},  {1280, 960},  {1440, 1080},
    {1600, 1200}, {1280, 720},  {1600, 900}, {1920, 1080}, {2560, 1440},
};

namespace {

// A tab number out of range counts as tab 0, which keeps every lookup in menu_tab_rows inside the
// table.
int32_t current_tab() { return g_menu.tab >= 0 && g_menu.tab < MENU_TABS ? g_menu.tab : 0; }

int32_t toggled(int32_t flag) { return flag == 0 ? 1 : 0; }

// A window size that is not in the table counts as position 0, so a step forward from it gives
// 800x600 and a step back gives 2560x1440.
void step_window_size(int delta) {
  int position = 0;
  for (int i = 0; i < MENU_WINDOW_SIZES; ++i) {
    if (menu_window_sizes[i][0] == g_settings.window_width && menu_window_sizes[i][1] == g_settings.window_height) {
      position = i;
      break;
    }
  }
  // Adding the table size first keeps the sum from going negative: from position 0 a step of -1
  // gives 9, the last entry.
  const int next = (position + delta + MENU_WINDOW_SIZES) % MENU_WINDOW_SIZES;
  g_settings.window_width = menu_window_sizes[next][0];
  g_settings.window_height = menu_window_sizes[next][1];
  // Choosing a window size also selects display mode 0, just as choosing a fullscreen resolution
  // selects mode 2.
  g_settings.display = 0;
}

void step_fullscreen_resolution(int delta) {
  // Set before the count is checked, so the display mode changes even when there is no resolution
  // to step to.
  g_settings.display = 2;
  const int32_t count = fullscreen_mode_count;
  // Without video there is no mode list: the resolution stays as it is.
  if (count <= 0) return;
  int32_t position = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (fullscreen_modes[i].width == g_settings.fullscreen_width &&
        fullscreen_modes[i].height == g_settings.fullscreen_height) {
      position = i;
      break;
    }
  }
  const int32_t next = (position + delta + count) % count;
  g_settings.fullscreen_width = fullscreen_modes[next].width;
  g_settings.fullscreen_height = fullscreen_modes[next].height;
}

// Value rows and the volume slider both end here, so a drag along the slider applies and saves on
// every motion event.
void apply_and_save() {
  settings_apply();
  settings_save();
}

// Left-button click on a row: buttons act, value rows step forward.
void activate_row() {
  const int32_t item = menu_selected_item();
  if (item == ITEM_RESUME) {
    g_menu.open = 0;
  } else if (item == ITEM_QUIT) {
    g_menu.quit = 1;
    g_menu.open = 0;
  } else {
    // Without a valid selection the item is -1, and menu_change_value returns without changing
    // anything.
    menu_change_value(+1);
  }
}

void set_volume_from_point(int x, const MenuHitRegion& slider) {
  g_settings.volume = menu_volume_from_point(x, slider);
  apply_and_save();
}

void mouse_button(const SDL_MouseButtonEvent& e) {
  if (e.button == SDL_BUTTON_RIGHT) {
    g_menu.open = 0;
    return;
  }
  if (e.button != SDL_BUTTON_LEFT) return;
  int x = 0, y = 0;
  menu_window_to_overlay(e.x, e.y, &x, &y);
  // The row test comes last, so where a row's region also covers a slider or an arrow, the click
  // goes to that smaller part.
  if (const MenuHitRegion* tab = menu_hit_test(x, y, HIT_TAB)) {
    g_menu.tab = tab->index;
    // The old row number may not exist on the new tab, so the selection returns to the first row.
    g_menu.selected = 0;
  } else if (const MenuHitRegion* slider = menu_hit_test(x, y, HIT_SLIDER)) {
    g_menu.selected = slider->index;
    set_volume_from_point(x, *slider);
  } else if (const MenuHitRegion* left = menu_hit_test(x, y, HIT_LEFT_ARROW)) {
    // The row must be selected first, because menu_change_value acts on the selected row and takes
    // no row of its own.
    g_menu.selected = left->index;
    menu_change_value(-1);
  } else if (const MenuHitRegion* right = menu_hit_test(x, y, HIT_RIGHT_ARROW)) {
    g_menu.selected = right->index;
    menu_change_value(+1);
  } else if (const MenuHitRegion* row = menu_hit_test(x, y, HIT_ROW)) {
    g_menu.selected = row->index;
    activate_row();
  }
}

void mouse_motion(const SDL_MouseMotionEvent& e) {
  int x = 0, y = 0;
  menu_window_to_overlay(e.x, e.y, &x, &y);
  if (const MenuHitRegion* row = menu_hit_test(x, y, HIT_ROW)) g_menu.selected = row->index;
  // A drag changes the volume only while the pointer is over the slider's region; outside it the
  // last value stays.
  if (e.state & SDL_BUTTON_LMASK) {
    if (const MenuHitRegion* slider = menu_hit_test(x, y, HIT_SLIDER)) set_volume_from_point(x, *slider);
  }
}

}  // namespace

int menu_is_open() { return g_menu.open; }
int quit_requested() { return g_menu.quit; }

int menu_row_count() {
  int count = 0;
  while (count < MENU_MAX_ROWS && menu_tab_rows[current_tab()][count] >= 0) ++count;
  return count;
}

// Returns the item number from the tab's table, not the row position; -1 means the selection lies
// outside the current tab's rows.
int32_t menu_selected_item() {
  const int count = menu_row_count();
  if (g_menu.selected < 0 || g_menu.selected >= count) return -1;
  return menu_tab_rows[current_tab()][g_menu.selected];
}

void menu_command(int command) {
  const int count = menu_row_count();
  const int32_t item = menu_selected_item();
  switch (command) {
    // Adding count - 1 steps back without a negative remainder: on a tab with 9 rows, row 0 goes
    // to (0 + 8) % 9 = 8. Each tab has at least two rows, so the divisor is not zero.
    case MENU_UP: g_menu.selected = (g_menu.selected + count - 1) % count; break;
    case MENU_DOWN: g_menu.selected = (g_menu.selected + 1) % count; break;
    case MENU_LEFT:
      // The two buttons stand side by side: Left goes from "Quit" to "Resume".
      if (item == ITEM_QUIT) --g_menu.selected;
      else if (item != ITEM_RESUME) menu_change_value(-1);
      break;
    case MENU_RIGHT:
      if (item == ITEM_RESUME) {
        // Looks at the next table entry before moving, so Right leaves "Resume" only when "Quit"
        // really follows it.
        if (g_menu.selected + 1 < count && menu_tab_rows[current_tab()][g_menu.selected + 1] == ITEM_QUIT)
          ++g_menu.selected;
      } else if (item != ITEM_QUIT) {
        menu_change_value(+1);
      }
      break;
    case MENU_ACTIVATE:
      if (item == ITEM_RESUME) {
        g_menu.open = 0;
      } else if (item == ITEM_QUIT) {
        g_menu.quit = 1;
        g_menu.open = 0;
      } else {
        menu_change_value(+1);
      }
      break;
    case MENU_CLOSE: g_menu.open = 0; break;
    case MENU_PREVIOUS_TAB:
      // With three tabs, adding 2 is one step back: tab 0 goes to tab 2.
      g_menu.tab = (current_tab() + 2) % MENU_TABS;
      g_menu.selected = 0;
      break;
    case MENU_NEXT_TAB:
      g_menu.tab = (current_tab() + 1) % MENU_TABS;
      g_menu.selected = 0;
      break;
    default: break;
  }
}

// Changes the selected row's value by delta steps, then applies and saves. Buttons and an invalid
// selection return early. On/off rows ignore the sign of delta, so Left and Right both toggle
// them.
void menu_change_value(int delta) {
  const int32_t item = menu_selected_item();
  if (item < 0 || item == ITEM_RESUME || item == ITEM_QUIT) return;
  Settings& s = g_settings;
  switch (item) {
    // The second "+ 3) % 3" brings a negative remainder back into 0 to 2; a step of -1 from mode 0
    // gives mode 2.
    case ITEM_DISPLAY_MODE: s.display = ((s.display + delta + 3) % 3 + 3) % 3; break;
    case ITEM_WINDOW_SIZE: step_window_size(delta); break;
    case ITEM_FULLSCREEN_RESOLUTION: step_fullscreen_resolution(delta); break;
    case ITEM_ASPECT: s.aspect = ((s.aspect + delta + 5) % 5 + 5) % 5; break;
    case ITEM_SCALING_FILTER: s.smooth = toggled(s.smooth); break;
    case ITEM_PIXEL_PERFECT:
      // The flag can be toggled only with aspect 0 or 4; with the others it keeps its value,
      // though the settings are still applied and saved below.
      if (s.aspect == 0 || s.aspect == 4) s.integer = toggled(s.integer);
      break;
    case ITEM_VSYNC: s.vsync = toggled(s.vsync); break;
    case ITEM_VOLUME: {
      int32_t volume = s.volume + 5 * delta;
      s.volume = volume < 0 ? 0 : volume > 150 ? 150 : volume;
      break;
    }
    default: break;
  }
  apply_and_save();
}

// Of several matching regions the one added last wins. The right and bottom edges are exclusive,
// so two regions that touch never both match a point. The result points into menu_hit_regions and
// holds only until that list is refilled.
const MenuHitRegion* menu_hit_test(int x, int y, int kind) {
  const MenuHitRegion* found = nullptr;
  for (int32_t i = 0; i < menu_hit_count; ++i) {
    const MenuHitRegion& r = menu_hit_regions[i];
    if (r.kind == kind && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) found = &r;
  }
  return found;
}

void menu_add_hit_region(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, int32_t index) {
  // A region beyond the array's capacity is dropped: its part of the menu then does not react to
  // the mouse.
  if (menu_hit_count >= MENU_MAX_HIT_REGIONS) return;
  menu_hit_regions[menu_hit_count++] = {x, y, w, h, kind, index};
}

// Goes from window units to renderer pixels, then to a position inside the placed overlay, then to
// overlay units. Example: window 640x480, output 1280x960, overlay placed at (0, 120) with size
// 1280x720. Point (320, 240) becomes pixel (640, 480), and less the placement (640, 360), the
// overlay's centre.
void menu_map_window_point(int wx, int wy, int window_w, int window_h, int output_w, int output_h,
                           const VideoRect& placed, int* ox, int* oy) {
  // On a high-DPI display the renderer has more pixels than the window has
  // screen units; mouse positions come in screen units.
  const float sx = window_w != 0 ? static_cast<float>(output_w) / static_cast<float>(window_w) : 1.0f;
  const float sy = window_h != 0 ? static_cast<float>(output_h) / static_cast<float>(window_h) : 1.0f;
  // Before the overlay was ever placed there is no mapping; callers ignore
  // the mouse then, and the point stays off every region.
  if (placed.w == 0 || placed.h == 0) {
    *ox = -1;
    *oy = -1;
    return;
  }
  const float fx =
      (static_cast<float>(wx) * sx - static_cast<float>(placed.x)) * 1280.0f / static_cast<float>(placed.w);
  const float fy =
      (static_cast<float>(wy) * sy - static_cast<float>(placed.y)) * 720.0f / static_cast<float>(placed.h);
  // Far-off points only need to stay off the overlay; keep them in int range.
  *ox = static_cast<int>(std::trunc(std::fmax(-1.0e6f, std::fmin(1.0e6f, fx))));
  *oy = static_cast<int>(std::trunc(std::fmax(-1.0e6f, std::fmin(1.0e6f, fy))));
}

// Collects the current sizes and leaves the arithmetic to menu_map_window_point, which needs no
// window and works from its arguments alone.
void menu_window_to_overlay(int wx, int wy, int* ox, int* oy) {
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  if (g_video.window) SDL_GetWindowSize(g_video.window, &window_w, &window_h);
  if (g_video.renderer) SDL_GetRendererOutputSize(g_video.renderer, &output_w, &output_h);
  menu_map_window_point(wx, wy, window_w, window_h, output_w, output_h, overlay_rect, ox, oy);
}

// The track starts and ends 12 units inside the region, hence w - 24 and 1800 = 12 * 150. Example:
// with w = 324 the span is 300, and a point 100 units in gives (15000 - 1800) / 300 = 44, which
// rounds to 45.
int32_t menu_volume_from_point(int x, const MenuHitRegion& slider) {
  const int32_t span = slider.w - 24;
  if (span <= 0) return 0;
  const int32_t v = ((x - slider.x) * 150 - 1800) / span;
  if (v < 0) return 0;
  if (v > 150) return 150;
  // Rounds to the nearest multiple of 5: 42 gives 40 and 43 gives 45. The clamps above keep v
  // within 0 to 150, so the result stays there too.
  return (v + 2) - ((v + 2) % 5);
}

// Scancodes name key positions, not letters, so W, A, S and D keep their places on other keyboard
// layouts. Apart from F12, keys go through menu_command, as controller buttons do, so both behave
// alike.
void menu_handle_key(int32_t scancode) {
  switch (scancode) {
    case SDL_SCANCODE_F12: g_menu.open = 0; break;
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP: menu_command(MENU_UP); break;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN: menu_command(MENU_DOWN); break;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT: menu_command(MENU_LEFT); break;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT: menu_command(MENU_RIGHT); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_KP_ENTER: menu_command(MENU_ACTIVATE); break;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE: menu_command(MENU_CLOSE); break;
    case SDL_SCANCODE_Q:
    case SDL_SCANCODE_PAGEUP: menu_command(MENU_PREVIOUS_TAB); break;
    case SDL_SCANCODE_E:
    case SDL_SCANCODE_TAB:
    case SDL_SCANCODE_PAGEDOWN: menu_command(MENU_NEXT_TAB); break;
    default: break;
  }
}

void menu_handle_button(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: menu_command(MENU_ACTIVATE); break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_GUIDE:
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: menu_command(MENU_CLOSE); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: menu_command(MENU_PREVIOUS_TAB); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: menu_command(MENU_NEXT_TAB); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: menu_command(MENU_UP); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: menu_command(MENU_DOWN); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: menu_command(MENU_LEFT); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: menu_command(MENU_RIGHT); break;
    default: break;
  }
}

void menu_handle_mouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (overlay_rect.w != 0 && overlay_rect.h != 0) mouse_motion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (overlay_rect.w != 0 && overlay_rect.h != 0) mouse_button(event.button);
      break;
    case SDL_MOUSEWHEEL:
      // The wheel acts on the selected row wherever the pointer is, and needs no placed overlay.
      // Wheel up raises a value or moves from "Resume" to "Quit".
      if (event.wheel.y > 0) menu_command(MENU_RIGHT);
      else if (event.wheel.y < 0) menu_command(MENU_LEFT);
      break;
    default: break;
  }
}
