// The settings menu: commands and value steps per row, mouse mapping and hit
// tests, and what the panel and the start hint draw into the overlay.
#include "runtime/menu.h"

#include "runtime/audio.h"
#include "runtime/input.h"
#include "runtime/overlay.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The menu, the settings, the hit regions, the overlay's place and video's mode list are globals.
// Each test therefore starts from an open menu, default settings, three made-up modes and a
// settings file in its own folder, and a derived fixture has to run this SetUp before it changes
// any of them.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_menu = MenuState{};
    g_menu.open = 1;
    g_settings = Settings{};
    menu_hit_count = 0;
    overlay_rect = VideoRect{};
    // The list runs from the largest mode to the smallest, and the resolution cases rely on that
    // order: a step left from 1920x1080 at index 0 wraps to 800x600 at index 2.
    fullscreen_mode_count = 3;
    fullscreen_modes[0] = {1920, 1080};
    fullscreen_modes[1] = {1280, 720};
    fullscreen_modes[2] = {800, 600};
    // strcpy has no bound of its own. The strict comparison leaves room for the terminating zero,
    // and a failed ASSERT returns before the copy.
    ASSERT_LT(path().size(), sizeof settings_path);
    std::strcpy(settings_path, path().c_str());
  }
  void TearDown() override {
    // The path names a file in folder_, which ends with this fixture object, so it must not stay
    // behind in the global.
    settings_path[0] = '\0';
    fullscreen_mode_count = 0;
    overlay_rect = VideoRect{};
    g_menu = MenuState{};
  }
  std::string path() const { return folder_.file("vx9native.ini"); }
  TempFolder folder_;
};

// One input on one row: how the menu state and the settings end up.
struct RowCase {
  const char* what;
  int32_t tab;
  int32_t selected;
  // Runs on freshly reset settings just before the input, so it only has to set what differs from
  // the defaults.
  std::function<void(Settings&)> before;
  std::function<void()> input;
  std::function<void(const Settings&)> check_settings;
  int32_t selected_after;  // -1: unchanged
  // Open and quit have no mark for "unchanged": every row gives their final values outright.
  int32_t open_after;
  int32_t quit_after;
  int32_t tab_after;       // -1: unchanged
};

// Calls the handler directly, without SDL's event queue, so the effect is there as soon as the
// call returns.
void press(SDL_Scancode key) { menu_handle_key(key); }
// Only the sign of y counts, not its size. The case with wheel(3) goes from 1280x720 to 800x600,
// which is one step; three steps in a list of three modes would end where they began.
void wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  menu_handle_mouse(e);
}

TEST_F(MenuTest, CommandsAndValueStepsPerRow) {
  auto none = [](Settings&) {};
  // For inputs that must not touch a value. It looks at two settings only, volume and display at
  // their defaults, so it fits rows whose before step changes nothing.
  auto same = [](const Settings& s) { EXPECT_EQ(s.volume, 100); EXPECT_EQ(s.display, 1); };
  // Row numbers count the tab's own rows first and then Resume and Quit, so the buttons move with
  // the tab: 7 and 8 on tab 0, 1 and 2 on tab 1, 0 and 1 on tab 2. Up and Down wrap over all of
  // them, and a change of tab selects row 0. A window size that is not in the list has no
  // neighbours: a step right goes to 800x600, a step left to 2560x1440.
  const std::vector<RowCase> cases = {
      // Display mode: three modes, wrapping.
      {"display Right", 0, 0, none, [] { press(SDL_SCANCODE_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.display, 2); }, -1, 1, 0, -1},
      {"display D", 0, 0, [](Settings& s) { s.display = 2; }, [] { press(SDL_SCANCODE_D); }, [](const Settings& s) { EXPECT_EQ(s.display, 0); }, -1, 1, 0, -1},
      {"display wheel down", 0, 0, [](Settings& s) { s.display = 0; }, [] { wheel(-1); }, [](const Settings& s) { EXPECT_EQ(s.display, 2); }, -1, 1, 0, -1},
      {"display Return steps forward", 0, 0, none, [] { press(SDL_SCANCODE_RETURN); }, [](const Settings& s) { EXPECT_EQ(s.display, 2); }, -1, 1, 0, -1},
      {"wheel without amount", 0, 0, none, [] { wheel(0); }, same, -1, 1, 0, -1},
      // Window size: next listed size, windowed.
      {"window size Right", 0, 1, none, [] { press(SDL_SCANCODE_RIGHT); },
       [](const Settings& s) { EXPECT_EQ(s.display, 0); EXPECT_EQ(s.window_width, 1280); EXPECT_EQ(s.window_height, 960); }, -1, 1, 0, -1},
      {"unlisted size Right", 0, 1, [](Settings& s) { s.window_width = 1000; s.window_height = 700; }, [] { press(SDL_SCANCODE_RIGHT); },
       [](const Settings& s) { EXPECT_EQ(s.window_width, 800); EXPECT_EQ(s.window_height, 600); }, -1, 1, 0, -1},
      {"unlisted size Left", 0, 1, [](Settings& s) { s.window_width = 1000; s.window_height = 700; }, [] { press(SDL_SCANCODE_A); },
       [](const Settings& s) { EXPECT_EQ(s.window_width, 2560); EXPECT_EQ(s.window_height, 1440); }, -1, 1, 0, -1},
      // Fullscreen resolution: exclusive mode at the previous or next listed mode.
      {"resolution Left wraps", 0, 2, [](Settings& s) { s.display = 0; s.fullscreen_width = 1920; s.fullscreen_height = 1080; },
       [] { press(SDL_SCANCODE_LEFT); },
       [](const Settings& s) { EXPECT_EQ(s.display, 2); EXPECT_EQ(s.fullscreen_width, 800); EXPECT_EQ(s.fullscreen_height, 600); }, -1, 1, 0, -1},
      {"resolution Right", 0, 2, [](Settings& s) { s.fullscreen_width = 1280; s.fullscreen_height = 720; }, [] { wheel(3); },
       [](const Settings& s) { EXPECT_EQ(s.fullscreen_width, 800); EXPECT_EQ(s.fullscreen_height, 600); }, -1, 1, 0, -1},
      // Aspect, filter and switches.
      {"aspect Right wraps", 0, 3, [](Settings& s) { s.aspect = 4; }, [] { press(SDL_SCANCODE_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.aspect, 0); }, -1, 1, 0, -1},
      {"aspect Left wraps", 0, 3, [](Settings& s) { s.aspect = 0; }, [] { press(SDL_SCANCODE_LEFT); }, [](const Settings& s) { EXPECT_EQ(s.aspect, 4); }, -1, 1, 0, -1},
      {"filter Left toggles", 0, 4, none, [] { press(SDL_SCANCODE_LEFT); }, [](const Settings& s) { EXPECT_EQ(s.smooth, 1); }, -1, 1, 0, -1},
      {"pixel-perfect with 4:3", 0, 5, [](Settings& s) { s.aspect = 0; }, [] { press(SDL_SCANCODE_SPACE); }, [](const Settings& s) { EXPECT_EQ(s.integer, 1); }, -1, 1, 0, -1},
      {"pixel-perfect with 16:9 does not change", 0, 5, [](Settings& s) { s.aspect = 1; }, [] { press(SDL_SCANCODE_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.integer, 0); }, -1, 1, 0, -1},
      {"vsync", 0, 6, none, [] { press(SDL_SCANCODE_KP_ENTER); }, [](const Settings& s) { EXPECT_EQ(s.vsync, 1); }, -1, 1, 0, -1},
      // Volume in steps of 5 within 0-150.
      {"volume 150 Right", 1, 0, [](Settings& s) { s.volume = 150; }, [] { press(SDL_SCANCODE_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.volume, 150); }, -1, 1, 0, -1},
      {"volume 0 Left", 1, 0, [](Settings& s) { s.volume = 0; }, [] { press(SDL_SCANCODE_LEFT); }, [](const Settings& s) { EXPECT_EQ(s.volume, 0); }, -1, 1, 0, -1},
      {"volume 95 Right", 1, 0, [](Settings& s) { s.volume = 95; }, [] { press(SDL_SCANCODE_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.volume, 100); }, -1, 1, 0, -1},
      {"volume wheel down", 1, 0, none, [] { wheel(-1); }, [](const Settings& s) { EXPECT_EQ(s.volume, 95); }, -1, 1, 0, -1},
      // The two buttons side by side.
      {"Resume Right goes to Quit", 0, 7, none, [] { press(SDL_SCANCODE_RIGHT); }, same, 8, 1, 0, -1},
      {"Quit Left goes to Resume", 0, 8, none, [] { press(SDL_SCANCODE_LEFT); }, same, 7, 1, 0, -1},
      {"Resume Left does nothing", 0, 7, none, [] { press(SDL_SCANCODE_LEFT); }, same, 7, 1, 0, -1},
      {"Quit Right does nothing", 0, 8, none, [] { wheel(1); }, same, 8, 1, 0, -1},
      {"Resume activates: closes", 0, 7, none, [] { press(SDL_SCANCODE_RETURN); }, same, 7, 0, 0, -1},
      {"Quit activates: quit", 2, 1, none, [] { press(SDL_SCANCODE_SPACE); }, same, 1, 0, 1, -1},
      // Moving and tabs.
      {"Up wraps to Quit", 0, 0, none, [] { press(SDL_SCANCODE_UP); }, same, 8, 1, 0, -1},
      {"W from Quit", 0, 8, none, [] { press(SDL_SCANCODE_W); }, same, 7, 1, 0, -1},
      {"Down wraps", 1, 2, none, [] { press(SDL_SCANCODE_S); }, same, 0, 1, 0, -1},
      {"Q goes to CONTROLS", 0, 4, none, [] { press(SDL_SCANCODE_Q); }, same, 0, 1, 0, 2},
      {"Page Up", 1, 1, none, [] { press(SDL_SCANCODE_PAGEUP); }, same, 0, 1, 0, 0},
      {"E", 2, 1, none, [] { press(SDL_SCANCODE_E); }, same, 0, 1, 0, 0},
      {"Tab", 0, 3, none, [] { press(SDL_SCANCODE_TAB); }, same, 0, 1, 0, 1},
      {"Page Down", 1, 0, none, [] { press(SDL_SCANCODE_PAGEDOWN); }, same, 0, 1, 0, 2},
      {"Escape closes", 0, 3, none, [] { press(SDL_SCANCODE_ESCAPE); }, same, 3, 0, 0, 0},
      {"Backspace closes", 1, 0, none, [] { press(SDL_SCANCODE_BACKSPACE); }, same, 0, 0, 0, 1},
      {"F12 closes", 1, 0, none, [] { press(SDL_SCANCODE_F12); }, same, 0, 0, 0, 1},
      {"other keys do nothing", 0, 0, none, [] { press(SDL_SCANCODE_B); press(SDL_SCANCODE_KP_8); }, same, 0, 1, 0, 0},
      // Controller buttons.
      {"Cross activates", 1, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_A); }, [](const Settings& s) { EXPECT_EQ(s.volume, 105); }, 0, 1, 0, 1},
      {"Circle closes", 0, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_B); }, same, 0, 0, 0, 0},
      {"PS button closes", 0, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_GUIDE); }, same, 0, 0, 0, 0},
      {"touchpad closes", 0, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_TOUCHPAD); }, same, 0, 0, 0, 0},
      {"L1 previous tab", 0, 5, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, same, 0, 1, 0, 2},
      {"R1 next tab", 2, 1, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }, same, 0, 1, 0, 0},
      {"D-pad down", 0, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, same, 1, 1, 0, -1},
      {"D-pad right on volume", 1, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, [](const Settings& s) { EXPECT_EQ(s.volume, 105); }, 0, 1, 0, -1},
      {"Square does nothing", 1, 0, none, [] { menu_handle_button(SDL_CONTROLLER_BUTTON_X); menu_handle_button(SDL_CONTROLLER_BUTTON_START); }, same, 0, 1, 0, -1},
  };
  // Settings and menu are set anew for each case, so the order of the rows does not matter and one
  // failure does not spoil the next row.
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_settings = Settings{};
    c.before(g_settings);
    g_menu = MenuState{1, 0, c.tab, c.selected};
    c.input();
    c.check_settings(g_settings);
    // Here -1 is replaced by the value the case started with, which turns "unchanged" into a real
    // comparison.
    EXPECT_EQ(g_menu.selected, c.selected_after == -1 ? c.selected : c.selected_after);
    EXPECT_EQ(g_menu.open, c.open_after);
    EXPECT_EQ(g_menu.quit, c.quit_after);
    EXPECT_EQ(g_menu.tab, c.tab_after == -1 ? c.tab : c.tab_after);
  }
}

TEST_F(MenuTest, ValueChangesRewriteTheSettingsFile) {
  g_menu.tab = 0;
  g_menu.selected = 5;  // pixel-perfect, dim with 16:9
  g_settings.aspect = 1;
  // Under 16:9 the switch refuses to change, yet the command still writes the file. The two checks
  // below keep these apart: the value stays 0 and the file appears all the same.
  menu_command(MENU_RIGHT);
  EXPECT_EQ(g_settings.integer, 0);
  EXPECT_TRUE(std::filesystem::exists(path())) << "rewritten although nothing changed";

  g_menu.tab = 1;
  g_menu.selected = 0;
  menu_command(MENU_RIGHT);
  EXPECT_NE(read_text_file(path()).find("volume=105"), std::string::npos);

  // The buttons write nothing.
  std::filesystem::remove(path());
  // Row 1 of tab 1 is the Resume button. With the file removed just before, its mere existence
  // would tell of a write.
  g_menu.selected = 1;
  menu_change_value(+1);
  EXPECT_FALSE(std::filesystem::exists(path()));

  // Without video's mode list the resolution step leaves the resolution.
  fullscreen_mode_count = 0;
  // A size outside the fixture's mode list, so a step that still used the old entries would show.
  // The switch to exclusive mode (display 1 to 2) takes place even with an empty list; only the
  // size stays.
  g_settings.fullscreen_width = 1366;
  g_settings.fullscreen_height = 768;
  g_menu = MenuState{1, 0, 0, 2};
  menu_command(MENU_RIGHT);
  EXPECT_EQ(g_settings.display, 2);
  EXPECT_EQ(g_settings.fullscreen_width, 1366);
  EXPECT_EQ(g_settings.fullscreen_height, 768);
}

TEST_F(MenuTest, VolumeFromSliderPoint) {
  // The region of the volume row as the panel registers it. The cases fit a track of 300 pixels
  // from x 702 to 1002, 12 in from either end of the region, at half a percent per pixel and
  // rounded to steps of 5: x 708 is 3 percent and gives 5, x 857 is 77.5 and still gives 75, x 858
  // is 78 and gives 80. Points off the track clamp to 0 or 150.
  const MenuHitRegion slider{690, 346, 324, 44, HIT_SLIDER, 0};
  const std::vector<std::pair<int, int32_t>> cases = {
      {600, 0}, {690, 0}, {702, 0}, {704, 0}, {708, 5}, {851, 75}, {857, 75}, {858, 80},
      {900, 100}, {902, 100}, {1002, 150}, {1013, 150}, {5000, 150},
  };
  for (const auto& [x, volume] : cases) EXPECT_EQ(menu_volume_from_point(x, slider), volume) << "x " << x;
}

TEST_F(MenuTest, WindowPointsToOverlayWithHighDpiScale) {
  struct Case {
    // A point and the window's size in screen units, then the output's size in pixels. The two
    // sizes differ on a high-DPI display, and placed is given in output pixels.
    int wx, wy, window_w, window_h, output_w, output_h;
    VideoRect placed;
    int ox, oy;
  };
  // A point is first scaled to output pixels, then taken relative to the placed overlay and scaled
  // to 1280x720. In the side-bar case x 700 becomes 1400, less 267 is 1133, and 1133 * 1280 / 2133
  // = 679.9, cut to 679. Points outside the overlay are not clamped: y 0 with the overlay 180
  // pixels down gives -180 * 720 / 1080 = -120.
  const std::vector<Case> cases = {
      {480, 360, 960, 720, 960, 720, {0, 90, 960, 540}, 640, 360},
      // Twice as many output pixels as screen units.
      {480, 360, 960, 720, 1920, 1440, {0, 180, 1920, 1080}, 640, 360},
      {0, 0, 960, 720, 1920, 1440, {0, 180, 1920, 1080}, 0, -120},
      {481, 361, 960, 720, 1920, 1440, {0, 180, 1920, 1080}, 641, 361},
      // Bars at the sides.
      {700, 300, 1400, 600, 2800, 1200, {267, 0, 2133, 1200}, 679, 360},
      // No window size: a scale of 1.
      {100, 100, 0, 0, 4000, 4000, {0, 0, 1280, 720}, 100, 100},
  };
  for (const Case& c : cases) {
    int ox = 0, oy = 0;
    menu_map_window_point(c.wx, c.wy, c.window_w, c.window_h, c.output_w, c.output_h, c.placed, &ox, &oy);
    EXPECT_EQ(ox, c.ox) << c.wx << "," << c.wy;
    EXPECT_EQ(oy, c.oy) << c.wx << "," << c.wy;
  }
}

TEST_F(MenuTest, HitTestTakesTheLastRegionOfTheKind) {
  // Rows 1 and 2 overlap from x 50 to 109, where the later one must win. The tab has the same
  // rectangle as row 2, so a test that ignored the kind would return the tab.
  menu_add_hit_region(10, 10, 100, 20, HIT_ROW, 1);
  menu_add_hit_region(50, 10, 100, 20, HIT_ROW, 2);
  menu_add_hit_region(50, 10, 100, 20, HIT_TAB, 3);
  ASSERT_NE(menu_hit_test(60, 15, HIT_ROW), nullptr);
  EXPECT_EQ(menu_hit_test(60, 15, HIT_ROW)->index, 2);
  EXPECT_EQ(menu_hit_test(10, 10, HIT_ROW)->index, 1);
  EXPECT_EQ(menu_hit_test(110, 29, HIT_ROW)->index, 2);
  EXPECT_EQ(menu_hit_test(150, 15, HIT_ROW), nullptr) << "x + w is outside";
  EXPECT_EQ(menu_hit_test(60, 30, HIT_ROW), nullptr) << "y + h is outside";
  EXPECT_EQ(menu_hit_test(20, 15, HIT_TAB), nullptr);
  // Three regions are already registered, so the region with index i lands in slot i + 3 and the
  // last slot holds index MENU_MAX_HIT_REGIONS - 4. Finding that index shows that regions beyond
  // the limit are dropped and do not overwrite earlier ones.
  for (int i = 0; i < 60; ++i) menu_add_hit_region(0, 0, 1, 1, HIT_SLIDER, i);
  EXPECT_EQ(menu_hit_count, MENU_MAX_HIT_REGIONS);
  EXPECT_EQ(menu_hit_test(0, 0, HIT_SLIDER)->index, MENU_MAX_HIT_REGIONS - 4);
}

// Mouse events at overlay points, through an overlay placed at half scale
// 100 pixels from the left (window and output sizes unknown: scale 1).
class MenuMouseTest : public MenuTest {
 protected:
  void SetUp() override {
    // The base SetUp clears overlay_rect, so the placement has to follow it.
    MenuTest::SetUp();
    overlay_rect = {100, 0, 640, 360};
  }
  static void redraw() { menu_draw_panel(); }
  // Inverts the menu's mapping: overlay x 858 becomes window x 100 + 429 = 529, which maps back to
  // 858. The halving drops the last bit, so an odd point comes back one lower.
  static SDL_Event at(Uint32 type, int ox, int oy) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are different members of SDL's event union, with coordinates at
    // places of their own, so the member has to match the event type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = 100 + ox / 2;
      e.motion.y = oy / 2;
    } else {
      e.button.x = 100 + ox / 2;
      e.button.y = oy / 2;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static void click(int ox, int oy, Uint8 button = SDL_BUTTON_LEFT) {
    // Hit regions come from the last drawing. Without a new one, a click after a change of tab
    // would be tested against the old tab's rows.
    redraw();
    SDL_Event e = at(SDL_MOUSEBUTTONDOWN, ox, oy);
    e.button.button = button;
    menu_handle_mouse(e);
  }
};

TEST_F(MenuMouseTest, ClicksOnTabsArrowsSliderAndButtons) {
  click(300, 150);  // first tab
  EXPECT_EQ(g_menu.tab, 0);
  redraw();
  const MenuHitRegion* sound = nullptr;
  // A tab's place depends on the text widths of the tabs before it, so it is looked up among the
  // registered regions and not written as a number.
  for (int i = 0; i < menu_hit_count; ++i)
    if (menu_hit_regions[i].kind == HIT_TAB && menu_hit_regions[i].index == 1) sound = &menu_hit_regions[i];
  ASSERT_NE(sound, nullptr);
  // A row other than 0, so that the reset of the selection by the change of tab can be seen.
  g_menu.selected = 3;
  // The arguments are worked out before click() draws again and refills the regions that sound
  // points into.
  click(sound->x + sound->w / 2, 150);
  EXPECT_EQ(g_menu.tab, 1);
  EXPECT_EQ(g_menu.selected, 0);

  // The slider: overlay x 852 and 858 (even points survive the half scale).
  click(852, 224);
  EXPECT_EQ(g_settings.volume, 75);
  EXPECT_NE(read_text_file(path()).find("volume=75"), std::string::npos);
  click(858, 224);
  EXPECT_EQ(g_settings.volume, 80);
  click(600, 224);  // in the row, off the slider: one step up
  EXPECT_EQ(g_settings.volume, 85);

  // Arrows of "Display mode" on the DISPLAY tab.
  g_menu.tab = 0;
  click(1000, 224);  // right arrow
  EXPECT_EQ(g_settings.display, 2);
  EXPECT_EQ(g_menu.selected, 0);
  redraw();
  const MenuHitRegion* left = nullptr;
  // Index 3 is the aspect row, at y 346-389. Its left arrow stands before a value of its own, so
  // only its y is written out below.
  for (int i = 0; i < menu_hit_count && !left; ++i)
    if (menu_hit_regions[i].kind == HIT_LEFT_ARROW && menu_hit_regions[i].index == 3) left = &menu_hit_regions[i];
  ASSERT_NE(left, nullptr);
  // Row 0 was selected until now, so the click has to select the aspect row as well as step its
  // value.
  click(left->x + left->w / 2, 346 + 20);  // aspect row's left arrow
  EXPECT_EQ(g_menu.selected, 3);
  EXPECT_EQ(g_settings.aspect, 2);

  // Right button closes; the menu reopens where it was.
  click(640, 400, SDL_BUTTON_RIGHT);
  EXPECT_EQ(g_menu.open, 0);
  // The right click has closed the menu, so it is opened by hand before the middle button is shown
  // to do nothing.
  g_menu.open = 1;
  click(640, 400, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(g_menu.open, 1);

  // One click both selects the button and activates it. Resume and Quit both close the menu; only
  // the quit flag tells them apart, which is why it is checked after each.
  click(400, 590);  // "Resume game"
  EXPECT_EQ(g_menu.selected, 7);
  EXPECT_EQ(g_menu.open, 0);
  EXPECT_EQ(g_menu.quit, 0);
  g_menu.open = 1;
  click(800, 590);  // "Quit to desktop"
  EXPECT_EQ(g_menu.selected, 8);
  EXPECT_EQ(g_menu.quit, 1);
  EXPECT_EQ(g_menu.open, 0);
}

TEST_F(MenuMouseTest, MotionSelectsAndDragsTheSlider) {
  redraw();
  // Row 2 covers y 298-341, so the point lies just inside its top edge. Movement alone selects,
  // with no button held.
  menu_handle_mouse(at(SDL_MOUSEMOTION, 600, 300));
  EXPECT_EQ(g_menu.selected, 2);
  g_menu.tab = 1;
  redraw();
  // The point is the slider's zero end, where a drag would set 0. The volume staying at 100 shows
  // that the held button is required, and the same point with the button bit set then gives 0.
  menu_handle_mouse(at(SDL_MOUSEMOTION, 702, 224));
  EXPECT_EQ(g_settings.volume, 100) << "no button held";
  SDL_Event drag = at(SDL_MOUSEMOTION, 702, 224);
  drag.motion.state = SDL_BUTTON_LMASK;
  menu_handle_mouse(drag);
  EXPECT_EQ(g_settings.volume, 0);
  // The slider region ends at x 1013. A drag past it is ignored, although menu_volume_from_point
  // itself would clamp such a point to 150.
  drag = at(SDL_MOUSEMOTION, 1100, 224);
  drag.motion.state = SDL_BUTTON_LMASK;
  menu_handle_mouse(drag);
  EXPECT_EQ(g_settings.volume, 0) << "off the slider region";

  // Before the overlay was placed the mouse does nothing at all.
  overlay_rect = VideoRect{};
  // With a placed overlay this right click would close the menu, and the motion below would select
  // the Resume button. An empty rectangle offers nothing to map a point to, so both must be
  // dropped.
  SDL_Event right = at(SDL_MOUSEBUTTONDOWN, 640, 400);
  right.button.button = SDL_BUTTON_RIGHT;
  menu_handle_mouse(right);
  EXPECT_EQ(g_menu.open, 1);
  menu_handle_mouse(at(SDL_MOUSEMOTION, 300, 590));
  EXPECT_EQ(g_menu.selected, 0);
}

// --- Drawing ---

uint32_t px(int x, int y) { return overlay_pixels[y * OVERLAY_WIDTH + x]; }

// The first parameter is a copy, so the blend works on that and the caller's value stays. Using
// the overlay's own blend gives expected colours with the same rounding as the drawing.
uint32_t blended(uint32_t under, uint32_t rgb, int alpha) {
  overlay_blend_pixel(&under, rgb, alpha);
  return under;
}

// Searches a half-open box for one exact colour. It serves for text, where the place and colour
// are known but not which pixels a glyph covers.
bool has_pixel(int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (px(x, y) == colour) return true;
  return false;
}

// The panel body's opaque colour on overlay row y (22-697).
uint32_t body_colour(int y) {
  // t runs from 0 on row 22 to 255 * 675 / 676 = 254 on row 697. There red is 70 - 49 = 21, green
  // 10 - 5 = 5 and blue 12 - 6 = 6, the 150506 that the panel test expects. A row above 22 would
  // wrap in the unsigned cast.
  const uint32_t t = 255u * static_cast<uint32_t>(y - 22) / 676u;
  return 0xFF000000u | (70 - 50 * t / 255) << 16 | (10 - 6 * t / 255) << 8 | (12 - 7 * t / 255);
}

// Returns a copy, which stays valid when the next drawing registers its regions anew.
std::vector<MenuHitRegion> regions() { return {menu_hit_regions, menu_hit_regions + menu_hit_count}; }

TEST_F(MenuTest, PanelBackgroundBodyAndTabs) {
  menu_draw_panel();
  EXPECT_EQ(px(10, 10), 0xB0000000u);
  EXPECT_EQ(px(1279, 719), 0xB0000000u);
  EXPECT_EQ(px(1000, 22), 0xFF460A0Cu) << "top row of the body";
  EXPECT_EQ(px(1000, 697), 0xFF150506u) << "bottom row of the body";
  EXPECT_EQ(body_colour(697), 0xFF150506u);
  // Row 32 is 10 below the panel's top at 22, still within the cut corner, so the body starts
  // further right here than on the straight part of the side.
  EXPECT_EQ(px(223, 32), 0xFF460A0Cu) << "corner row k = 10 starts at 223";
  EXPECT_NE(px(222, 32), 0xFF460A0Cu);
  EXPECT_EQ(px(219, 360), 0xFFD4A020u) << "gold frame";

  // Tabs: the current one gold, registered one after another 10 apart.
  std::vector<MenuHitRegion> tabs;
  for (const MenuHitRegion& r : regions())
    if (r.kind == HIT_TAB) tabs.push_back(r);
  ASSERT_EQ(tabs.size(), 3u);
  int x = 256;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tabs[i].x, x);
    EXPECT_EQ(tabs[i].y, 134);
    // The width follows the text, with 44 pixels added for the sides, so each expected x has to be
    // summed up from the tabs before it.
    EXPECT_EQ(tabs[i].w, overlay_text_width(font_29, menu_tab_names[i]) + 44);
    EXPECT_EQ(tabs[i].h, 42);
    x += tabs[i].w + 10;
  }
  // Three columns in lies past the border. The idle tab is probed at column 0 as well, since its
  // edge and face differ in colour.
  EXPECT_EQ(px(tabs[0].x + 3, 155), 0xFFD4A020u);
  EXPECT_EQ(px(tabs[1].x + 3, 155), 0xFF20100Eu);
  EXPECT_EQ(px(tabs[1].x, 155), 0xFF2A1612u);
}

TEST_F(MenuTest, DisplayTabRowsButtonsAndHighlight) {
  g_settings.display = 1;  // window size dim
  g_menu.selected = 1;
  // The drawing reads the clock itself, so the tick it used is only known to lie between these two
  // readings.
  const uint32_t before = SDL_GetTicks();
  menu_draw_panel();
  const uint32_t after = SDL_GetTicks();

  std::vector<MenuHitRegion> rows;
  for (const MenuHitRegion& r : regions())
    if (r.kind == HIT_ROW) rows.push_back(r);
  // Seven setting rows and the two buttons, which are registered as rows too and therefore answer
  // the same hit tests.
  ASSERT_EQ(rows.size(), 9u);
  const int ys[7] = {202, 250, 298, 346, 394, 442, 490};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rows[i].y, ys[i]);
    EXPECT_EQ(rows[i].x, 256);
    EXPECT_EQ(rows[i].w, 768);
    EXPECT_EQ(rows[i].h, 44);
    EXPECT_EQ(rows[i].index, i);
  }
  EXPECT_EQ((std::vector<int>{rows[7].x, rows[7].y, rows[7].w, rows[8].x, rows[8].y, rows[8].w}),
            (std::vector<int>{256, 572, 376, 648, 572, 376}));
  int arrows = 0;
  // Rows 0-4 are lists with an arrow on either side; rows 5 and 6 are switches and have none.
  for (const MenuHitRegion& r : regions()) arrows += r.kind == HIT_LEFT_ARROW || r.kind == HIT_RIGHT_ARROW;
  EXPECT_EQ(arrows, 10) << "two per list row";
  EXPECT_EQ(menu_hit_count, 3 + 9 + 10);

  // The selected dim row: highlight pulsing at the tick count, marker, dim label.
  auto highlight = [](uint32_t ticks) {
    // The sine is brought to 0-1 and then to an alpha of 40-80. At tick 0 it is 0, so the alpha is
    // 0.5 * 40 + 40 = 60, the value checked separately below.
    const int a = static_cast<int>(std::trunc((std::sin(static_cast<float>(ticks) / 260.0f) * 0.5f + 0.5f) * 40.0f + 40.0f));
    EXPECT_GE(a, 40);
    EXPECT_LE(a, 80);
    return blended(0xFF3C1414u, 0xFF5020u, a);
  };
  const uint32_t lit = px(700, 251);
  bool matches = false;
  // Tries each tick the drawing could have used; a single match is enough, since the exact one
  // cannot be known.
  for (uint32_t t = before; t <= after && !matches; ++t) matches = lit == highlight(t);
  EXPECT_TRUE(matches) << std::hex << lit << " at ticks " << std::dec << before << "-" << after;
  EXPECT_EQ(highlight(0), blended(0xFF3C1414u, 0xFF5020u, 60));
  EXPECT_EQ(px(258, 250 + 20), 0xFFFFC840u) << "marker";
  EXPECT_TRUE(has_pixel(278, 257, 560, 290, 0xFF6A5A52u)) << "dim label";
  EXPECT_FALSE(has_pixel(278, 257, 560, 290, 0xFFFFFFFFu));
  EXPECT_TRUE(has_pixel(278, 209, 560, 240, 0xFFD8CCC0u)) << "an ordinary label";
  // Right arrows (base column 993, tip 1000): an ordinary row's over the
  // body, the selected dim row's over its highlight.
  EXPECT_EQ(px(994, 202 + 22), blended(body_colour(202 + 22), 0xA08070u, 0x90));
  EXPECT_EQ(px(1001, 202 + 22), body_colour(202 + 22));
  EXPECT_EQ(px(994, 250 + 22), blended(lit, 0xFFFFFFu, 0x40));

  // Buttons, neither selected: border and face.
  EXPECT_EQ(px(257, 594), 0xFF5A3A20u);
  EXPECT_EQ(px(270, 594), 0xFF2A1414u);
  EXPECT_EQ(px(649, 594), 0xFF5A3A20u);

  // Help line of the selected row, switches off.
  EXPECT_TRUE(has_pixel(300, 538, 980, 565, 0xFFB8A898u));
  // An off switch has its knob at 944 and open track to the right, so column 985 shows the track
  // and column 955 the knob.
  EXPECT_EQ(px(985, 490 + 22), 0xFF3A2C28u) << "vsync track, off";
  EXPECT_EQ(px(955, 490 + 22), 0xFFF8F0E0u) << "its knob at 944";
  EXPECT_EQ(px(955, 442 + 22), 0xFF8A8078u) << "pixel-perfect is dim with fill screen";
}

TEST_F(MenuTest, SelectedButtonsAndSwitches) {
  g_settings.vsync = 1;
  g_settings.integer = 1;
  g_settings.aspect = 1;  // pixel-perfect on but dim
  // Row 8 is Quit, so the highlight must be on the right-hand button while Resume keeps its plain
  // border.
  g_menu.selected = 8;
  menu_draw_panel();
  EXPECT_EQ(px(649, 594), 0xFFFFD050u);
  EXPECT_EQ(px(660, 594), 0xFF7A1A1Au);
  EXPECT_EQ(px(257, 594), 0xFF5A3A20u);
  // With the knob now at 976 the two probes trade places: column 955 shows the track in its lit
  // colour and column 987 the knob. The dim row above keeps its switch on but uses darker colours
  // for both.
  EXPECT_EQ(px(955, 490 + 22), 0xFFE0A830u) << "vsync on";
  EXPECT_EQ(px(987, 490 + 22), 0xFFF8F0E0u) << "knob at 976";
  EXPECT_EQ(px(955, 442 + 22), 0xFF6A5020u) << "pixel-perfect on and dim";
  EXPECT_EQ(px(987, 442 + 22), 0xFF8A8078u);
  g_menu.selected = 7;
  menu_draw_panel();
  EXPECT_EQ(px(257, 594), 0xFFFFD050u);
  EXPECT_EQ(px(270, 594), 0xFFB07A10u);
}

TEST_F(MenuTest, VolumeSlider) {
  g_menu.tab = 1;
  menu_draw_panel();
  const int y = 202;
  // At 2 pixels per percent, volume 100 fills 200 pixels from x 702, and the knob is centred on
  // the fill's end at 902. That leaves 890 as the last filled column before the knob at 891, and
  // 960 well into the empty track.
  EXPECT_EQ(px(800, y + 22), 0xFFE0A830u) << "fill 200 wide";
  EXPECT_EQ(px(890, y + 22), 0xFFE0A830u);
  EXPECT_EQ(px(893, y + 22), 0xFFFFFFFFu) << "selected knob from 891";
  EXPECT_EQ(px(960, y + 22), 0xFF3A2C28u) << "track";
  const MenuHitRegion* slider = menu_hit_test(700, y + 10, HIT_SLIDER);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ((std::vector<int>{slider->x, slider->y, slider->w, slider->h, slider->index}),
            (std::vector<int>{690, 202, 324, 44, 0}));
  EXPECT_TRUE(has_pixel(600, y + 7, 684, y + 40, 0xFFFFD860u)) << "100% in the selected colour";
  EXPECT_FALSE(has_pixel(684, y + 7, 690, y + 40, 0xFFFFD860u)) << "right-aligned to 684";
  // On this tab the point lies in the help line, between the volume row and the buttons, where a
  // hover must not select anything.
  EXPECT_EQ(menu_hit_test(700, 560, HIT_ROW), nullptr) << "no help-line row";
  EXPECT_NE(menu_hit_test(300, 580, HIT_ROW), nullptr);

  g_settings.volume = 0;
  // Row 1 is the Resume button, which takes the selection off the slider and gives the knob its
  // other colour. At volume 0 the knob is centred on 702 and so starts at 691.
  g_menu.selected = 1;
  menu_draw_panel();
  EXPECT_EQ(px(702, y + 22), 0xFFE8E0D0u) << "unselected knob from 691";
  EXPECT_EQ(px(716, y + 22), 0xFF3A2C28u) << "no fill";
  EXPECT_EQ(px(903, y + 14), blended(body_colour(y + 14), 0xFFFFFFu, 0x80)) << "the 100% mark";
}

TEST_F(MenuTest, ControlsTabCapsAndWording) {
  g_menu.tab = 2;
  menu_draw_panel();
  // Caps in both columns are aligned at the right: column + 365 is the last border pixel and the
  // next one must already be free, whatever the width of the cap's text.
  for (int column : {260, 654}) {
    for (int j = 0; j < 8; ++j) {
      const int y = 238 + 34 * j;
      EXPECT_EQ(px(column + 365, y + 15), 0xFF8A6A2Au) << column << " line " << j;
      EXPECT_NE(px(column + 366, y + 15), 0xFF8A6A2Au) << column << " line " << j;
    }
    EXPECT_EQ(px(column + 100, 228), blended(body_colour(228), 0xD4A020u, 0x60)) << "rule";
  }
  EXPECT_TRUE(has_pixel(200, 518, 1080, 545, 0xFF8A7A6Au)) << "the no-controller line";
  EXPECT_FALSE(has_pixel(300, 538, 980, 565, 0xFFB8A898u)) << "no help line";
  // This tab has no setting rows, so Resume is row 0.
  EXPECT_EQ(menu_hit_test(300, 590, HIT_ROW)->index, 0);

  // Keyboard footer: caps "Up / Down", "Left / Right", ... from x 260.
  int x = 260;
  const char* caps[4] = {"Up / Down", "Left / Right", "Enter", "Esc"};
  const char* labels[4] = {"Select", "Change", "OK", "Back"};
  // Each cap is its text plus 18 wide, then come a gap of 8, the label and a gap of 26. The probe
  // at x is the cap's left border, so one wrong width would shift every later cap off its probe.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(px(x, 655), 0xFF8A6A2Au) << caps[i];
    x += overlay_text_width(font_23, caps[i]) + 18 + 8 + overlay_text_width(font_23, labels[i]) + 26;
  }
}

}  // namespace

namespace {

void draw_hint(uint32_t elapsed) {
  // The hint blends into what is already there. Only a cleared overlay gives the exact colours and
  // alphas the checks expect, and it also removes the previous drawing.
  std::memset(overlay_pixels, 0, sizeof overlay_pixels);
  menu_draw_start_hint(elapsed);
}

TEST_F(MenuTest, StartHintAndItsFade) {
  const char* hint = "Press F12 for Settings";
  // The box is the text plus 36 pixels wide and ends at x 1256, so its left edge is 1256 - u. The
  // text starts 20 pixels in, at 1276 - u, which leaves 16 at the right.
  const int u = overlay_text_width(font_23, hint) + 36;
  draw_hint(0);
  EXPECT_EQ(px(1250, 44), 0xC8140808u) << "box, right edge at 1256";
  EXPECT_EQ(px(1256, 44), 0u);
  EXPECT_EQ(px(1256 - u + 1, 44), 0xFFD4A020u) << "accent bar";
  EXPECT_EQ(px(1256 - u - 1, 44), 0u);
  EXPECT_TRUE(has_pixel(1276 - u, 32, 1256, 64, blended(0xC8140808u, 0xF0E0C0u, 255)));
  draw_hint(3999);
  EXPECT_EQ(px(1250, 44), 0xC8140808u);

  // The fade runs from 4000 to 5500 ms. Halfway, 255 - 255 * 750 / 1500 in whole numbers is 255 -
  // 127 = 128, and the box's own alpha of 200 becomes 200 * 128 / 255 = 100, or 64h.
  draw_hint(4750);  // a = 128
  EXPECT_EQ(px(1250, 44), 0x64140808u) << "box alpha 100";
  EXPECT_EQ(px(1256 - u + 1, 44), blended(0x64140808u, 0xD4A020u, 128)) << "accent alpha 128 over the box";
  EXPECT_TRUE(has_pixel(1276 - u, 32, 1256, 64, blended(0x64140808u, 0xF0E0C0u, 128))) << "text alpha 128";

  // The box's alpha is 200 * 1 / 255, which whole-number division turns into 0, while the accent
  // bar still gets an alpha of 1. At 5500 nothing at all may be drawn.
  draw_hint(5499);  // a = 1: the box is gone, the accent nearly
  EXPECT_EQ(px(1250, 44), 0u);
  EXPECT_EQ(px(1256 - u + 1, 44), 0x01D4A020u);
  draw_hint(5500);
  EXPECT_FALSE(has_pixel(900, 0, 1280, 100, 0xC8140808u) || px(1250, 44) != 0u);
}

class MenuWordingTest : public MenuTest {
 protected:
  // Runs once for the whole suite, before the first test's SetUp, because virtual controllers can
  // only be attached once SDL's subsystem is up.
  static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    input_reset();
    // Counts down because detaching a device moves the later indices up by one place; the lower
    // ones still to be visited stay right. Real controllers fail the virtual check and are left
    // alone.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    MenuTest::TearDown();
  }
};

int footer_second_cap_x(const char* first_cap, const char* first_label) {
  // The same sum as in the controls test's footer: text plus 18 for the cap, a gap of 8, the label
  // and a gap of 26. The second cap therefore moves with the wording of the first.
  return 260 + overlay_text_width(font_23, first_cap) + 18 + 8 + overlay_text_width(font_23, first_label) + 26;
}

TEST_F(MenuWordingTest, ControllerWordingFollowsThePluggedController) {
  menu_draw_panel();
  const int keyboard_x = footer_second_cap_x("Up / Down", "Select");
  const int pad_x = footer_second_cap_x("D-pad", "Select");
  // The two wordings must put the second cap at different places, otherwise the pixel checks could
  // not tell them apart.
  ASSERT_NE(keyboard_x, pad_x);
  EXPECT_EQ(px(keyboard_x, 655), 0xFF8A6A2Au);
  EXPECT_TRUE(has_pixel(1020 - overlay_text_width(font_23, "Q / E  switch tab"), 145, 1021, 170, 0xFF7A6A5Au));

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Declaring the full set of controller axes and buttons, together with the type above, lets SDL
  // treat the virtual joystick as a game controller without a mapping for a real device.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
  // Attaching only queues the device's arrival in SDL; the input code learns of it when the events
  // are pumped, so this has to come before the check and the next drawing.
  pump_events();
  ASSERT_TRUE(controller_connected());
  menu_draw_panel();
  EXPECT_EQ(px(pad_x, 655), 0xFF8A6A2Au) << "controller footer on the next drawing";
  // The hint ends at x 1020 in either wording, so its left end shows which one was drawn. A strip
  // of 12 pixels there is enough to meet the first letter.
  const int hint_left = 1020 - overlay_text_width(font_23, "L1 / R1  switch tab");
  EXPECT_TRUE(has_pixel(hint_left, 145, hint_left + 12, 170, 0xFF7A6A5Au));

  // The start hint changes its wording as well. Its box is sized by the text and fixed at the
  // right, so the accent bar's column proves that the longer text was measured.
  const int u = overlay_text_width(font_23, "F12 or PS button:  Settings") + 36;
  draw_hint(0);
  EXPECT_EQ(px(1256 - u + 1, 44), 0xFFD4A020u);
  EXPECT_EQ(px(1256 - u - 1, 44), 0u);
}

}  // namespace
