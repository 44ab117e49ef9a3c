// The eight pages of the setup window, drawn over a common frame: background,
// emblem, title and subtitle, the music button and the panel. The widgets
// register their clickable rectangles as they are drawn, so the hit list
// always matches the picture: the music button first, then the page's
// widgets in drawing order. Where a path is typed instead of picked in a
// dialog, its field covers the page; a refusal notice stands under the header.
#include "setup/app.h"
#include "setup/draw.h"
#include "setup/pages.h"
#include "setup/pictures.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Repaints the whole window into frame_buffer on each call of draw_frame, with no partial updates.
// The background copy wipes the last picture, the shared frame goes on top, and g_app.state then
// picks one page function, unless a path is being typed. The pages take what they show from g_app,
// g_verdict and g_source_set and assign nothing there; a button only carries an action code for
// the hit list. Both pictures must therefore be built, and g_app.draw_ticks set, before a frame is
// drawn.
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t TEXT = 0xD6CCC2;       // body text
constexpr uint32_t QUIET = 0x9A918A;      // notes and hints
constexpr uint32_t GOLD_TEXT = 0xFFE6B0;  // highlighted lines
constexpr uint32_t ERROR_TEXT = 0xF0B0A0;
// The y shared by the large buttons at the foot of the pages, so that they stay in place from one
// page to the next.
constexpr int BUTTON_ROW = 468;

void heading(int x, int y, const char* text) { draw_text(font_29, x, y, text, WHITE, 255); }
void body(int x, int y, const char* text, uint32_t rgb) { draw_text(font_23, x, y, text, rgb, 255); }

// A text shortened in its middle to max_width before drawing.
void body_fitted(int x, int y, const char* text, int max_width, uint32_t rgb) {
  char fitted[FIT_TEXT_SIZE];
  fit_text(text, max_width, fitted);
  body(x, y, fitted, rgb);
}

// The 112-pixel picture starts at 40, which leaves an 8-pixel margin inside the translucent
// 128-pixel plate at 32.
void draw_emblem() {
  fill_round_rect(32, 32, 128, 128, 26, 0x50000000);
  for (int row = 0; row < EMBLEM_SIZE; ++row) {
    for (int col = 0; col < EMBLEM_SIZE; ++col) {
      const uint32_t src = emblem_picture[row * EMBLEM_SIZE + col];
      const int alpha = static_cast<int>(src >> 24);
      uint32_t* dst = &frame_buffer[(40 + row) * FRAME_W + 40 + col];
      if (alpha == 0) continue;
      // Opaque words are copied whole; only the smoothed rim of the rounded corners needs the
      // slower blend.
      if (alpha == 255)
        *dst = src;
      else
        blend_pixel(dst, src & 0xFFFFFF, alpha);
    }
  }
}

// Each line is drawn twice, the dark shadow first and slightly to the lower right, so that the
// bright text lands on top of it.
void draw_header() {
  draw_text(font_54, 176, 54, GAME_TITLE, 0x000000, 160);
  draw_text(font_54, 174, 52, GAME_TITLE, GOLD_TEXT, 255);
  const char* subtitle = page_subtitle(g_app.uninstall_mode);
  draw_text(font_23, 178, 113, subtitle, 0x000000, 170);
  draw_text(font_23, 177, 112, subtitle, 0xF2E8DC, 255);
}

// A round button with a speaker: sound waves while the music plays, a cross
// when it is off.
void draw_music_button() {
  // The hover test must use the same square as register_hit below, or the button would light up
  // where a click does nothing.
  const bool hover = point_in_rect(g_pointer.x, g_pointer.y, 940, 44, 44, 44);
  fill_round_rect(940, 44, 44, 44, 22, hover ? 0x90000000 : 0x60000000);
  constexpr uint32_t INK = 0xF2EAE0;
  fill_round_rect(951, 61, 7, 10, 1, 0xFF000000 | INK);
  // Nine overlapping lines fan out from (957, 66) to x 965, with y from 56 to 76, and fill the
  // speaker's cone.
  for (int k = 0; k <= 8; ++k) draw_line_aa(957, 66, 965, 56 + 2.5f * k, 1.0f, INK);
  if (g_app.music) {
    // Dots along an arc of radius 7 from -0.75 to 0.75 radians. The casts cut toward zero, so the
    // upper and lower halves match: the end dots lie at y 61 and 69 around 65.
    for (int k = -3; k <= 3; ++k)
      fill_round_rect(967 + static_cast<int>(7 * std::cos(0.25 * k)), 65 + static_cast<int>(7 * std::sin(0.25 * k)),
                      2, 2, 1, 0xFF000000 | INK);
    for (int k = -4; k <= 4; ++k)
      fill_round_rect(967 + static_cast<int>(12 * std::cos(0.2 * k)), 65 + static_cast<int>(12 * std::sin(0.2 * k)),
                      2, 2, 1, 0xFF000000 | INK);
  } else {
    draw_line_aa(968, 61, 976, 71, 1.6f, INK);
    draw_line_aa(976, 61, 968, 71, 1.6f, INK);
  }
  register_hit(940, 44, 44, 44, ACTION_MUSIC);
}

// Three layers, back to front: a shadow 4 pixels lower, an opaque plate, and a translucent one
// inset by 2 pixels whose uncovered rim forms the border.
void draw_panel() {
  fill_round_rect(40, 180, 944, 360, 18, 0x60000000);
  fill_round_rect(40, 176, 944, 360, 18, 0xFF5A2A18);
  fill_round_rect(42, 178, 940, 356, 16, 0xD8140808);
}

void page_select_game() {
  draw_steps(0);
  heading(68, 258, "Select your game");
  body(68, 302, "Choose your Zarnok (1993, MS-DOS) game: its folder, its VX9.EXE,", TEXT);
  body(68, 328, "or a .zip of the game. You can also drag it onto this window.", TEXT);
  body(68, 360, "Setup checks that your copy is the exact version the native edition", QUIET);
  body(68, 384, "was built from, then installs it using your game files.", QUIET);
  // Tests the flag and not the location text, because detect_installed keeps the location even
  // when the game program there cannot be opened.
  if (g_app.installed) {
    fill_round_rect(64, 414, 896, 44, 10, 0x40FFFFFF);
    fill_round_rect(76, 424, 24, 24, 12, 0xFF2EB85C);
    draw_line_aa(82, 436, 86, 441, 2.0f, WHITE);
    draw_line_aa(86, 441, 94, 432, 2.0f, WHITE);
    body(112, 425, "Installed:", WHITE);
    // The two trailing spaces in the measured label make the gap before the path. The path ends at
    // most 586 pixels plus the label width from the left, so a label of up to 112 keeps it clear
    // of Play at 698.
    body_fitted(112 + text_width("Installed:  "), 425, g_app.installed_location, 474, TEXT);
    draw_small_button(820, 130, "Uninstall", ACTION_UNINSTALL);
    draw_small_button(698, 110, "Play", ACTION_PLAY_INSTALLED);
  }
  draw_button(756, BUTTON_ROW, 200, "Choose folder...", ACTION_CHOOSE_FOLDER, true);
  draw_button(536, BUTTON_ROW, 200, "Choose file...", ACTION_CHOOSE_FILE, false);
  if (g_app.installed) body(68, 479, "Pick your game again to reinstall.", QUIET);
}

void page_verdict() {
  const VerdictReport& report = g_verdict;
  draw_steps(0);
  draw_verdict_icon(282, report.verdict);
  heading(140, 254, report.verdict == 1 ? "Verified" : "Can't use this");
  body_fitted(140, 288, report.lines[0], 814, report.verdict == 3 ? ERROR_TEXT : GOLD_TEXT);
  for (int n = 1; n < VERDICT_LINES; ++n) {
    if (report.lines[n][0]) body_fitted(68, 332 + 26 * (n - 1), report.lines[n], 884, TEXT);
  }
  body(68, 440, "From:", 0x8A8480);
  body_fitted(130, 440, g_source_set.pick_text, 814, 0x8A8480);
  draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK, false);
  // With verdict 3 Next is neither drawn nor registered, so of the page's own buttons only Back
  // remains.
  if (report.verdict != 3) draw_button(806, BUTTON_ROW, 150, "Next", ACTION_NEXT, true);
}

void page_location() {
  draw_steps(1);
  heading(68, 258, "Where should it go?");
  fill_round_rect(68, 304, 734, 40, 8, 0xFF0E0E14);
  // The field only displays the folder; Change... is the way to alter it. It is blank when
  // set_default_install_folder found the default path too long.
  body_fitted(80, 313, g_app.install_folder, 708, 0xF2EAE0);
  draw_button(814, 302, 142, "Change...", ACTION_CHANGE_FOLDER, false);
  draw_checkbox(368, "Desktop shortcut", g_app.desktop_shortcut != 0, ACTION_DESKTOP_SHORTCUT);
  draw_checkbox(402, "Start menu shortcut", g_app.start_menu_shortcut != 0, ACTION_START_MENU_SHORTCUT);
  body(68, 442, "Needs about 25 MB.", QUIET);
  draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK, false);
  draw_button(786, BUTTON_ROW, 170, "Install", ACTION_INSTALL, true);
}

void page_installing() {
  draw_steps(2);
  heading(68, 258, "Installing...");
  fill_round_rect(68, 326, 888, 22, 11, 0xFF0E0E14);
  // The installer thread is still running here, hence the atomic load and, below, private copies
  // of its texts.
  const int fill = progress_fill_width(g_app.progress.progress.load());
  if (fill > 22) fill_round_rect(68, 326, fill, 22, 11, 0xFFD4A020);
  char status[INSTALL_TEXT_SIZE];
  char error[INSTALL_TEXT_SIZE];
  install_copy_texts(g_app.progress, status, error);
  body_fitted(68, 362, status, 888, 0xB8AEA6);
  // Spinner: eight dots from dark to light, turning with the clock.
  for (int k = 0; k < 8; ++k) {
    // Steps of 0.785 radians, about an eighth of a circle, space the dots evenly. Dividing
    // milliseconds by 160 gives one turn in about a second; the main loop redraws on every pass in
    // this state, which keeps it moving.
    const double a = 0.785 * k + g_app.draw_ticks / 160.0;
    // The last dot reaches 0x28 + 0x1E * 7 = 0xFA, which still fits a byte, so the shifts below
    // cannot spill into the next channel.
    const uint32_t grey = 0x28 + 0x1E * k;
    fill_round_rect(921 + static_cast<int>(16 * std::cos(a)), 269 + static_cast<int>(16 * std::sin(a)), 6, 6, 3,
                    0xFF000000 | grey << 16 | grey << 8 | grey);
  }
}

void page_done() {
  draw_steps(2);
  draw_verdict_icon(282, 1);
  heading(140, 254, "All done!");
  char line[400];
  std::snprintf(line, sizeof line, "%s is installed.", GAME_TITLE);
  body(140, 288, line, GOLD_TEXT);
  body_fitted(68, 336, g_app.install_folder, 884, TEXT);
  body(68, 372, "Press F12 in the game for display, sound and control settings.", QUIET);
  body(68, 396, REMOVAL_HINT, QUIET);
  draw_button(68, BUTTON_ROW, 150, "Close", ACTION_CLOSE, false);
  draw_button(626, BUTTON_ROW, 160, "Open folder", ACTION_OPEN_FOLDER, false);
  draw_button(806, BUTTON_ROW, 150, "Play now", ACTION_PLAY_NOW, true);
}

// Reached from join_finished_installer only after the thread has been joined, so the error text is
// final. Back has its own action here, separate from the ACTION_BACK of the earlier pages.
void page_install_failed() {
  draw_verdict_icon(282, 3);
  heading(140, 254, "Install failed");
  char status[INSTALL_TEXT_SIZE];
  char error[INSTALL_TEXT_SIZE];
  install_copy_texts(g_app.progress, status, error);
  body_fitted(140, 288, error, 814, ERROR_TEXT);
  draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK_TO_LOCATION, false);
  draw_button(806, BUTTON_ROW, 150, "Close", ACTION_CLOSE, true);
}

// In uninstall mode setup_main starts on this page. It belongs to no installation step, so it
// calls no draw_steps and its heading sits higher.
void page_confirm_removal() {
  char line[400];
  std::snprintf(line, sizeof line, "Remove %s?", GAME_TITLE);
  heading(68, 216, line);
  body(68, 268, "This removes the native edition, its settings and its shortcuts.", TEXT);
  body(68, 294, "Your original game files are not touched.", TEXT);
  draw_button(68, BUTTON_ROW, 150, "Cancel", ACTION_CANCEL, false);
  draw_button(806, BUTTON_ROW, 150, "Remove", ACTION_REMOVE, true);
}

void page_removed() {
  draw_verdict_icon(246, 1);
  heading(140, 230, "Removed");
  body(68, 294, g_app.uninstall_mode ? "You can close this window." : "Your original game files were not touched.", TEXT);
  // A program started to uninstall has no setup pages to return to, so it offers Close alone.
  if (!g_app.uninstall_mode) draw_button(68, BUTTON_ROW, 190, "Back to setup", ACTION_BACK_TO_SETUP, false);
  draw_button(806, BUTTON_ROW, 150, "Close", ACTION_CLOSE, true);
}

void draw_page() {
  switch (g_app.state) {
    case STATE_SELECT_GAME: page_select_game(); break;
    case STATE_VERDICT: page_verdict(); break;
    case STATE_LOCATION: page_location(); break;
    case STATE_INSTALLING: page_installing(); break;
    case STATE_DONE: page_done(); break;
    case STATE_INSTALL_FAILED: page_install_failed(); break;
    case STATE_CONFIRM_REMOVAL: page_confirm_removal(); break;
    case STATE_REMOVED: page_removed(); break;
    // An unknown state leaves the panel empty, with the music button still registered.
    default: break;
  }
}

// The field that takes a typed, pasted or dropped path, over the page.
void draw_path_prompt() {
  fill_round_rect(42, 178, 940, 356, 16, 0xE0100606u);
  draw_text(font_29, 68, 214, g_app.prompt.title, 0xFFFFFFu, 255);
  draw_text(font_23, 68, 260, "Type or paste the path here, or drop it onto this window.", 0xD6CCC2u, 255);
  fill_round_rect(68, 304, 888, 40, 8, 0xFF0E0E14u);
  char shown[FIT_TEXT_SIZE];
  fit_text(g_app.prompt.text, 860, shown);
  // draw_text returns where the text ended, and the caret goes just after it. Fitting to 860
  // pixels ends the text by 940, so the caret stays inside the field, which ends at 956.
  const int end = draw_text(font_23, 80, 313, shown, 0xF2EAE0u, 255);
  fill_round_rect(end + 1, 312, 2, 24, 0, 0xFFD4A020u);
  draw_text(font_23, 68, 368, "Return confirms, Escape cancels.", 0x9A918Au, 255);
}

}  // namespace

const char* page_subtitle(int uninstall_mode) {
  // The header's "setup" reads "uninstall" when the program removes the game.
  return uninstall_mode ? "1993  -  native PC edition  -  uninstall" : "1993  -  native PC edition  -  setup";
}

// Cuts to whole pixels: 0.5 gives 444, and 0.025 gives 22, which is not drawn yet. Nothing is
// clamped, so progress must stay within 0 to 1 or the fill would leave its track.
int progress_fill_width(float progress) { return static_cast<int>(progress * 888.0f); }

void draw_frame() {
  // Copies as many bytes as frame_buffer holds, so both arrays must keep the same size. Starting
  // from a fresh background also keeps translucent layers from building up over frames.
  std::memcpy(frame_buffer, background_picture, sizeof frame_buffer);
  // Must come before any widget is drawn, or rectangles of the previous page would stay clickable.
  hit_list_clear();
  draw_emblem();
  draw_header();
  draw_music_button();
  draw_panel();
  // While a path is asked for, the page is not drawn at all, so its buttons are not registered and
  // cannot be clicked through the field.
  if (g_app.prompt.action != 0) {
    draw_path_prompt();
  } else {
    draw_page();
  }
  // Drawn last and outside the panel, so a notice shows above the path field as well as above a
  // page.
  if (g_app.notice[0]) draw_text(font_23, 178, 144, g_app.notice, ERROR_TEXT, 255);
}
