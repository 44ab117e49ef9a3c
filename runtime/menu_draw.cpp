// Drawing of the settings menu and the start hint into the 1280x720
// overlay. The look: a dark red, gold-framed panel over the darkened,
// standing game picture. Drawing the panel also rebuilds the hit regions
// that the menu's mouse handling reads. Nothing here allocates: the panel is
// redrawn on every presentation while the menu is open.
#include "runtime/controllers.h"
#include "runtime/menu.h"
#include "runtime/overlay.h"
#include "runtime/settings.h"
#include "runtime/video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

uint32_t* const overlay = overlay_pixels;

// Colours: ARGB for shapes, RGB for texts.
constexpr uint32_t GOLD = 0xFFD4A020u;
// These carry no alpha byte, because text gets its opacity as a separate argument. Passed to rect
// as a shape colour, one of them would have alpha 0 and draw nothing.
constexpr uint32_t TEXT_MUTED = 0xB8A898u;
constexpr uint32_t TEXT_DIM = 0x6A5A52u;
constexpr uint32_t TEXT_LABEL = 0xD8CCC0u;
constexpr uint32_t TEXT_FOOTER = 0x9A8A7Au;

#ifdef _WIN32
constexpr const char* kSubtitle = "Zarnok  -  native Windows edition";
#else
constexpr const char* kSubtitle = "Zarnok  -  native Linux edition";
#endif

// Indexed directly by item number, so the order must follow the MenuItem enum; kItemHelp depends
// on the same order.
const char* const kItemLabels[10] = {
    "Display mode",  "Window size", "Fullscreen resolution", "Aspect ratio", "Scaling filter",
    "Pixel-perfect scaling", "VSync", "Master volume", "Resume game", "Quit to desktop",
};

const char* const kItemHelp[10] = {
    "Borderless fullscreen is recommended. Exclusive uses the resolution below.",
    "Size of the game window (windowed mode).",
    "Screen resolution used in exclusive fullscreen.",
    "Fill screen and 16:9 use the whole screen. 4:3 keeps the original shape.",
    "Sharp keeps crisp pixels. Smooth blends them for a softer look.",
    "Whole-number scaling. Works with 4:3 and square pixels only.",
    "Syncs frames to your monitor to stop tearing.",
    "Music and sound effects. 100% is the original level.",
    "Back to the fight.",
    "Close the game.",
};

// Positions are the stored setting values. item_dim relies on 0 being windowed and 2 being
// exclusive, so the names and those tests must change together.
const char* const kDisplayNames[3] = {"Windowed", "Fullscreen (borderless)", "Fullscreen (exclusive)"};
// item_dim likewise ties pixel-perfect scaling to positions 0 and 4 of this list.
const char* const kAspectNames[5] = {"4:3 original", "16:9 widescreen", "16:10 widescreen", "Fill screen",
                                     "Square pixels"};

// One action with its fixed texts for both players. The table does not read the input bindings, so
// a changed binding must be changed here as well.
struct ControlLine {
  const char* label;
  const char* player1;
  const char* player2;
};
const ControlLine kControls[8] = {
    {"Move", "W A S D", "D-pad / L-stick"}, {"Front punch", "J", "Square"},
    {"Back punch", "I", "Triangle"},        {"Front kick", "K", "Cross"},
    {"Back kick", "L", "Circle"},           {"Block", "Shift", "R2 / R1 / L2"},
    {"Throw", "Space", "L1"},               {"Start", "Enter", "Options"},
};

struct FooterPair {
  const char* cap;
  const char* label;
};
const FooterPair kFooterController[4] = {{"D-pad", "Select"}, {"Left / Right", "Change"}, {"Cross", "OK"},
                                         {"Circle", "Back"}};
const FooterPair kFooterKeyboard[4] = {{"Up / Down", "Select"}, {"Left / Right", "Change"}, {"Enter", "OK"},
                                       {"Esc", "Back"}};

void rect(int x, int y, int w, int h, int radius, uint32_t argb) {
  overlay_fill_round_rect(overlay, x, y, w, h, radius, argb);
}

void text(const BitmapFont& font, int x, int y, const char* s, uint32_t rgb, int alpha = 255) {
  overlay_draw_text(overlay, font, x, y, s, rgb, alpha);
}

// Falls back to 0 for a value outside 0 to count - 1, so a display setting of 7 shows the first
// name instead of reading past the table.
int32_t pick(int32_t value, int32_t count) { return value >= 0 && value < count ? value : 0; }

// Tells whether another setting currently makes this row pointless. It affects colours only: a
// dimmed row still registers its hit regions and can still be selected.
bool item_dim(int32_t item) {
  switch (item) {
    case ITEM_WINDOW_SIZE: return g_settings.display != 0;
    case ITEM_FULLSCREEN_RESOLUTION: return g_settings.display != 2;
    case ITEM_PIXEL_PERFECT: return g_settings.aspect != 0 && g_settings.aspect != 4;
    default: return false;
  }
}

// The shown value of a list row (items 0-4).
void list_value(int32_t item, char* out, size_t size) {
  switch (item) {
    case ITEM_DISPLAY_MODE: std::snprintf(out, size, "%s", kDisplayNames[pick(g_settings.display, 3)]); break;
    case ITEM_WINDOW_SIZE:
      std::snprintf(out, size, "%d x %d", g_settings.window_width, g_settings.window_height);
      break;
    case ITEM_FULLSCREEN_RESOLUTION:
      std::snprintf(out, size, "%d x %d", g_settings.fullscreen_width, g_settings.fullscreen_height);
      break;
    case ITEM_ASPECT: std::snprintf(out, size, "%s", kAspectNames[pick(g_settings.aspect, 5)]); break;
    default: std::snprintf(out, size, "%s", g_settings.smooth ? "Smooth" : "Sharp pixels"); break;
  }
}

// Blends straight into the overlay without the clipping of the other primitives, so the whole
// ICON_SIZE square must lie inside the overlay at (x0, y0).
void draw_window_icon(int x0, int y0) {
  const uint8_t* icon = window_icon_pixels();
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      const uint8_t* p = icon + (y * ICON_SIZE + x) * 4;
      if (p[3] == 0) continue;
      // The icon is stored as bytes in R, G, B, A order, while the blend wants 0xRRGGBB and a
      // separate alpha.
      const uint32_t rgb = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
      overlay_blend_pixel(&overlay[(y0 + y) * OVERLAY_WIDTH + x0 + x], rgb, p[3]);
    }
  }
}

// Body: 676 rows from (70, 10, 12) at the top to (21, 5, 6) at the bottom,
// with corners of radius 20 cut by their circle.
void draw_body() {
  for (int k = 0; k < 676; ++k) {
    // Stays below 255: the last row, k = 675, gives 254. Integer division then makes red 70 - 49 =
    // 21, the bottom colour.
    const int t = 255 * k / 676;
    const uint32_t r = static_cast<uint32_t>(70 - 50 * t / 255);
    const uint32_t g = static_cast<uint32_t>(10 - 6 * t / 255);
    const uint32_t b = static_cast<uint32_t>(12 - 7 * t / 255);
    int x = 220, w = 840;
    // Vertical distance from the centre of the corner circle: 20 in the first and last rows, 0 for
    // rows 20 to 655, which keep the full width.
    const int corner = k < 20 ? 20 - k : k > 655 ? k - 655 : 0;
    if (corner != 0) {
      // Half-width of the circle at that height. Row 0 gives s = 0, a line from 240 that is 800
      // wide; row 19 gives s = 19, from 221 and 838 wide.
      const int s = static_cast<int>(std::trunc(std::sqrt(static_cast<float>(400 - corner * corner))));
      x = 240 - s;
      w = 800 + 2 * s;
    }
    rect(x, 22 + k, w, 1, 0, 0xFF000000u | r << 16 | g << 8 | b);
  }
}

// Lays the tabs out from left to right, each as wide as its name plus 22 pixels of padding on
// either side, so a longer name pushes the later tabs along.
void draw_tabs() {
  int x = 256;
  for (int i = 0; i < MENU_TABS; ++i) {
    const int tw = overlay_text_width(font_29, menu_tab_names[i]);
    const int w = tw + 44;
    uint32_t colour;
    if (i == g_menu.tab) {
      rect(x, 134, w, 42, 10, GOLD);
      colour = 0x200800u;
    } else {
      rect(x, 134, w, 42, 10, 0xFF2A1612u);
      rect(x + 1, 135, w - 2, 40, 9, 0xFF20100Eu);
      colour = TEXT_MUTED;
    }
    text(font_29, x + w / 2 - tw / 2, 140, menu_tab_names[i], colour);
    // Registered with the same x and width as the drawn box, so the mouse target follows the text
    // width.
    menu_add_hit_region(x, 134, w, 42, HIT_TAB, i);
    x += w + 10;
  }
}

// Draws a read-only table and registers no hit regions. The columns span 260-626 and 654-1020.
void draw_controls_table() {
  for (int column = 0; column < 2; ++column) {
    const int x = column == 0 ? 260 : 654;
    text(font_23, x, 202, column == 0 ? "PLAYER 1  -  KEYBOARD" : "PLAYER 2  -  PS4 CONTROLLER", 0xFFC840u);
    rect(x, 228, 366, 2, 0, 0x60D4A020u);
    for (int j = 0; j < 8; ++j) {
      const int y = 238 + 34 * j;
      const char* cap = column == 0 ? kControls[j].player1 : kControls[j].player2;
      text(font_23, x + 4, y + 5, kControls[j].label, TEXT_LABEL);
      // A key cap is 18 pixels wider than its text, so starting at x + 348 minus the text width
      // puts its right edge at x + 366, the end of the line under the heading.
      overlay_draw_key_cap(overlay, x + 348 - overlay_text_width(font_23, cap), y, cap);
    }
  }
  const char* note = "No controller? Player 2 uses the arrow keys + numpad 7 1 5 9 3, start F2.";
  text(font_23, 640 - overlay_text_width(font_23, note) / 2, 518, note, 0x8A7A6Au);
}

void draw_footer(bool connected) {
  const FooterPair* pairs = connected ? kFooterController : kFooterKeyboard;
  int x = 260;
  for (int i = 0; i < 4; ++i) {
    // The returned cap width places the label and then the next pair, so the pairs flow without
    // fixed columns.
    const int kw = overlay_draw_key_cap(overlay, x, 640, pairs[i].cap);
    text(font_23, x + kw + 8, 644, pairs[i].label, TEXT_FOOTER);
    x += kw + 8 + overlay_text_width(font_23, pairs[i].label) + 26;
  }
}

// Lays the value out from the right: the right arrow is fixed, the text ends at 976, and the left
// arrow moves with the text width.
void draw_list_value(int32_t item, int y, bool selected, bool dim, int32_t index) {
  char value[64];
  list_value(item, value, sizeof value);
  const int vw = overlay_text_width(font_29, value);
  const uint32_t arrow = dim ? 0x40FFFFFFu : selected ? 0xFFFFC840u : 0x90A08070u;
  const uint32_t colour = dim ? TEXT_DIM : selected ? 0xFFD860u : 0xE8DCC8u;
  overlay_draw_arrow(overlay, 996, y + 22, +1, arrow);
  text(font_29, 976 - vw, y + 7, value, colour);
  overlay_draw_arrow(overlay, 958 - vw, y + 22, -1, arrow);
  // Wider than the arrow itself to make it easier to hit; it reaches 6 pixels into the value text.
  // It also overlaps the row's own region, which works because menu_hit_test looks for one kind at
  // a time.
  menu_add_hit_region(942 - vw, y, 40, 44, HIT_LEFT_ARROW, index);
  menu_add_hit_region(978, y, 30, 44, HIT_RIGHT_ARROW, index);
}

// Serves both on/off rows; an item other than ITEM_PIXEL_PERFECT shows the vsync setting. No
// region is added here, so the mouse finds a switch through its row region.
void draw_switch(int32_t item, int y, bool dim) {
  const bool on = (item == ITEM_PIXEL_PERFECT ? g_settings.integer : g_settings.vsync) != 0;
  rect(940, y + 7, 62, 30, 15, on ? (dim ? 0xFF6A5020u : 0xFFE0A830u) : 0xFF3A2C28u);
  // The knob keeps a 4-pixel margin in the 62-pixel track: 944 to 966 when off, 976 to 998 when
  // on.
  rect(on ? 976 : 944, y + 11, 22, 22, 11, dim ? 0xFF8A8078u : 0xFFF8F0E0u);
  const char* state = on ? "On" : "Off";
  text(font_23, 928 - overlay_text_width(font_23, state), y + 10, state, dim ? TEXT_DIM : TEXT_MUTED);
}

void draw_slider(int y, bool selected, int32_t index) {
  // Maps volume 0-150 to 0-300 pixels. 100 gives 200, which puts the fill's end at 902, exactly on
  // the mark for 100%. At 0 the fill has no width and draws nothing.
  const int f = g_settings.volume * 300 / 150;
  rect(702, y + 18, 300, 8, 4, 0xFF3A2C28u);
  rect(702, y + 18, f, 8, 4, 0xFFE0A830u);
  rect(902, y + 12, 2, 20, 0, 0x80FFFFFFu);  // the original level, 100%
  // The 22-pixel knob is centred on the fill's end: 691 + f + 11 = 702 + f.
  rect(691 + f, y + 11, 22, 22, 11, selected ? 0xFFFFFFFFu : 0xFFE8E0D0u);
  char value[16];
  std::snprintf(value, sizeof value, "%d%%", g_settings.volume);
  text(font_29, 684 - overlay_text_width(font_29, value), y + 7, value, selected ? 0xFFD860u : 0xE8DCC8u);
  // Starts 12 pixels before the track and ends 12 after it, so the knob can be grabbed at both
  // ends. menu_volume_from_point receives this region, so its mapping depends on this geometry.
  menu_add_hit_region(690, y, 324, 44, HIT_SLIDER, index);
}

void draw_button(int32_t item, int y, bool selected, int32_t index) {
  // The two buttons share one line: 256 to 632 and 648 to 1024, together as wide as a normal row.
  const int bx = item == ITEM_RESUME ? 256 : 648;
  menu_add_hit_region(bx, y, 376, 44, HIT_ROW, index);
  uint32_t colour;
  if (selected) {
    rect(bx, y, 376, 44, 10, 0xFFFFD050u);
    rect(bx + 2, y + 2, 372, 40, 8, item == ITEM_RESUME ? 0xFFB07A10u : 0xFF7A1A1Au);
    colour = 0xFFFFFFu;
  } else {
    rect(bx, y, 376, 44, 10, 0xFF5A3A20u);
    rect(bx + 2, y + 2, 372, 40, 8, 0xFF2A1414u);
    colour = 0xC8B8A8u;
  }
  const char* label = kItemLabels[item];
  text(font_29, bx + 188 - overlay_text_width(font_29, label) / 2, y + 7, label, colour);
}

}  // namespace

void menu_draw_item(int32_t item, int32_t y, int selected, int32_t index) {
  // Guards the label table, which is indexed by item below.
  if (item < 0 || item > ITEM_QUIT) return;
  if (item == ITEM_RESUME || item == ITEM_QUIT) {
    draw_button(item, y, selected != 0, index);
    return;
  }
  const bool dim = item_dim(item);
  // Covers the full row width. index is the row's position in its tab, not the item number,
  // matching MenuState::selected.
  menu_add_hit_region(256, y, 768, 44, HIT_ROW, index);
  if (selected) {
    rect(256, y, 768, 44, 10, 0xFF3C1414u);
    // The highlight pulses between alpha 40 and 80.
    const float ticks = static_cast<float>(SDL_GetTicks());
    // The sine's argument is milliseconds / 260, so one pulse takes about 1.6 seconds, independent
    // of the frame rate.
    const int alpha = static_cast<int>(std::trunc((std::sin(ticks / 260.0f) * 0.5f + 0.5f) * 40.0f + 40.0f));
    rect(256, y, 768, 44, 10, static_cast<uint32_t>(alpha) << 24 | 0xFF5020u);
    rect(256, y + 8, 5, 28, 2, 0xFFFFC840u);
  }
  text(font_29, 278, y + 7, kItemLabels[item], dim ? TEXT_DIM : selected ? 0xFFFFFFu : TEXT_LABEL);
  // The choice of control depends on the enum order: 0-4 are lists, 5 and 6 switches, 7 the
  // slider. An item inserted in between would get the wrong control.
  if (item <= ITEM_SCALING_FILTER) draw_list_value(item, y, selected != 0, dim, index);
  else if (item <= ITEM_VSYNC) draw_switch(item, y, dim);
  else draw_slider(y, selected != 0, index);
}

void menu_draw_panel() {
  // Must come before any drawing: the helpers append regions as they draw, and old entries would
  // otherwise pile up until new ones are dropped.
  menu_hit_count = 0;
  // Overwrites rather than blends, which clears the previous drawing; the translucent shapes that
  // follow would otherwise build up from one redraw to the next.
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0xB0000000u);
  // The frame is a full gold rectangle; draw_body then covers all but a border 2 pixels wide, so
  // it has to be drawn second.
  rect(218, 20, 844, 680, 22, GOLD);
  draw_body();
  rect(244, 30, 792, 1, 0, 0x60D4A020u);
  rect(244, 689, 792, 1, 0, 0x60D4A020u);
  draw_window_icon(256, 48);
  text(font_54, 336, 44, "SETTINGS", 0xFFD040u);
  text(font_23, 340, 96, kSubtitle, TEXT_FOOTER);

  const bool connected = controller_connected();
  draw_tabs();
  const char* switch_hint = connected ? "L1 / R1  switch tab" : "Q / E  switch tab";
  text(font_23, 1020 - overlay_text_width(font_23, switch_hint), 145, switch_hint, 0x7A6A5Au);
  rect(256, 186, 768, 2, 0, 0x50D4A020u);

  const int32_t tab = pick(g_menu.tab, MENU_TABS);
  if (tab == 2) draw_controls_table();
  int y = 202;
  for (int i = 0; i < MENU_MAX_ROWS && menu_tab_rows[tab][i] >= 0; ++i) {
    const int32_t item = menu_tab_rows[tab][i];
    const int selected = i == g_menu.selected ? 1 : 0;
    if (item == ITEM_RESUME || item == ITEM_QUIT) {
      // Buttons sit at a fixed height and do not advance y, so their place in the row list affects
      // only the selection order.
      menu_draw_item(item, 572, selected, i);
    } else {
      menu_draw_item(item, y, selected, i);
      // Seven rows fit: the seventh spans 490 to 534, just above the help line at 538. An eighth
      // would run into it.
      y += 48;
    }
  }
  if (tab != 2) {
    const int32_t item = menu_selected_item();
    // A negative item means no row is selected, and the help table must not be indexed with it.
    if (item >= 0) {
      const char* help = kItemHelp[item];
      text(font_23, 640 - overlay_text_width(font_23, help) / 2, 538, help, TEXT_MUTED);
    }
  }
  draw_footer(connected);
}

void menu_draw_start_hint(uint32_t elapsed) {
  if (elapsed >= START_HINT_MS) return;
  uint32_t box = 0xC8140808u;
  uint32_t accent = GOLD;
  int alpha = 255;
  if (elapsed >= 4000) {
    // Fades from 255 at 4000 ms to 1 at 5499 ms.
    const int a = 255 - static_cast<int>((elapsed * 255 - 1020000) / 1500);
    // Scales the box's own alpha of 200 (0xC8) by the fade, so it keeps its proportion to the
    // text: a = 128 gives 100.
    box = static_cast<uint32_t>(a * 200 / 255) << 24 | 0x140808u;
    accent = static_cast<uint32_t>(a) << 24 | 0xD4A020u;
    alpha = a;
  }
  const char* hint = controller_connected() ? "F12 or PS button:  Settings" : "Press F12 for Settings";
  const int u = overlay_text_width(font_23, hint) + 36;
  // Anchored by its right edge, 24 pixels from the overlay's border, so a longer hint grows to the
  // left. The 36 extra pixels are 20 before the text and 16 after it.
  rect(1256 - u, 24, u, 40, 10, box);
  rect(1256 - u, 24, 4, 40, 2, accent);
  text(font_23, 1276 - u, 32, hint, 0xF0E0C0u, alpha);
}
