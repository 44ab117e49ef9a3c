// The setup window's picture: background, emblem, header, music button and
// panel, then the widgets of the current page, the typed-path field where a
// pick is typed, and the notice line.
#include "setup/app.h"

#include "setup/draw.h"
#include "setup/pictures.h"
#include "setup/verify.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int BUTTON_ROW = 468;

void draw_emblem() {
  fill_round_rect(32, 32, 128, 128, 26, 0x50000000u);
  for (int y = 0; y < EMBLEM_SIZE; ++y) {
    for (int x = 0; x < EMBLEM_SIZE; ++x) {
      const uint32_t word = emblem_picture[y * EMBLEM_SIZE + x];
      const int alpha = static_cast<int>(word >> 24);
      uint32_t* pixel = &frame_buffer[(40 + y) * FRAME_W + 40 + x];
      if (alpha == 0) continue;
      if (alpha == 255)
        *pixel = word;
      else
        blend_pixel(pixel, word & 0xFFFFFF, alpha);
    }
  }
}

void draw_header() {
  draw_text(font_54, 176, 54, GAME_TITLE, 0x000000u, 160);
  draw_text(font_54, 174, 52, GAME_TITLE, 0xFFE6B0u, 255);
  char subtitle[200];
  std::snprintf(subtitle, sizeof subtitle, "%s", "1993  -  native PC edition  -  setup");
  if (g_app.uninstall_mode) {
    char* word = std::strstr(subtitle, "setup");
    if (word) std::snprintf(word, sizeof subtitle - static_cast<size_t>(word - subtitle), "%s", "uninstall");
  }
  draw_text(font_23, 178, 113, subtitle, 0x000000u, 170);
  draw_text(font_23, 177, 112, subtitle, 0xF2E8DCu, 255);
}

void draw_music_button() {
  const bool hover = point_in_rect(g_pointer.x, g_pointer.y, 940, 44, 44, 44);
  fill_round_rect(940, 44, 44, 44, 22, hover ? 0x90000000u : 0x60000000u);
  fill_round_rect(951, 61, 7, 10, 1, 0xFFF2EAE0u);
  for (int k = 0; k <= 8; ++k) draw_line_aa(957.0f, 66.0f, 965.0f, 56.0f + 2.5f * k, 1.0f, 0xF2EAE0u);
  if (g_app.music) {
    for (int k = -3; k <= 3; ++k)
      fill_round_rect(967 + static_cast<int>(7.0f * std::cos(0.25f * k)), 65 + static_cast<int>(7.0f * std::sin(0.25f * k)),
                      2, 2, 1, 0xFFF2EAE0u);
    for (int k = -4; k <= 4; ++k)
      fill_round_rect(967 + static_cast<int>(12.0f * std::cos(0.2f * k)),
                      65 + static_cast<int>(12.0f * std::sin(0.2f * k)), 2, 2, 1, 0xFFF2EAE0u);
  } else {
    draw_line_aa(968.0f, 61.0f, 976.0f, 71.0f, 1.6f, 0xF2EAE0u);
    draw_line_aa(976.0f, 61.0f, 968.0f, 71.0f, 1.6f, 0xF2EAE0u);
  }
  register_hit(940, 44, 44, 44, ACTION_MUSIC);
}

void draw_panel() {
  fill_round_rect(40, 180, 944, 360, 18, 0x60000000u);
  fill_round_rect(40, 176, 944, 360, 18, 0xFF5A2A18u);
  fill_round_rect(42, 178, 940, 356, 16, 0xD8140808u);
}

// The widgets of each page, in the order their rectangles are registered.
void draw_page_widgets() {
  switch (g_app.state) {
    case STATE_SELECT_GAME:
      draw_steps(0);
      if (g_app.installed) {
        draw_small_button(820, 130, "Uninstall", ACTION_UNINSTALL);
        draw_small_button(698, 110, "Play", ACTION_PLAY_INSTALLED);
      }
      draw_button(756, BUTTON_ROW, 200, "Choose folder...", ACTION_CHOOSE_FOLDER, true);
      draw_button(536, BUTTON_ROW, 200, "Choose file...", ACTION_CHOOSE_FILE, false);
      break;
    case STATE_VERDICT:
      draw_steps(0);
      draw_verdict_icon(282, g_verdict.verdict);
      draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK, false);
      if (g_verdict.verdict != 3) draw_button(806, BUTTON_ROW, 150, "Next", ACTION_NEXT, true);
      break;
    case STATE_LOCATION:
      draw_steps(1);
      draw_button(814, 302, 142, "Change...", ACTION_CHANGE_FOLDER, false);
      draw_checkbox(368, "Desktop shortcut", g_app.desktop_shortcut != 0, ACTION_DESKTOP_SHORTCUT);
      draw_checkbox(402, "Start menu shortcut", g_app.start_menu_shortcut != 0, ACTION_START_MENU_SHORTCUT);
      draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK, false);
      draw_button(786, BUTTON_ROW, 170, "Install", ACTION_INSTALL, true);
      break;
    case STATE_INSTALLING:
      draw_steps(2);
      break;
    case STATE_DONE:
      draw_steps(2);
      draw_verdict_icon(282, 1);
      draw_button(68, BUTTON_ROW, 150, "Close", ACTION_CLOSE, false);
      draw_button(626, BUTTON_ROW, 160, "Open folder", ACTION_OPEN_FOLDER, false);
      draw_button(806, BUTTON_ROW, 150, "Play now", ACTION_PLAY_NOW, true);
      break;
    case STATE_INSTALL_FAILED:
      draw_verdict_icon(282, 3);
      draw_button(68, BUTTON_ROW, 150, "Back", ACTION_BACK_TO_LOCATION, false);
      draw_button(806, BUTTON_ROW, 150, "Close", ACTION_CLOSE, true);
      break;
    case STATE_CONFIRM_REMOVAL:
      draw_button(68, BUTTON_ROW, 150, "Cancel", ACTION_CANCEL, false);
      draw_button(806, BUTTON_ROW, 150, "Remove", ACTION_REMOVE, true);
      break;
    case STATE_REMOVED:
      draw_verdict_icon(246, 1);
      if (!g_app.uninstall_mode) draw_button(68, BUTTON_ROW, 190, "Back to setup", ACTION_BACK_TO_SETUP, false);
      draw_button(806, BUTTON_ROW, 150, "Close", ACTION_CLOSE, true);
      break;
    default:
      break;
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
  const int end = draw_text(font_23, 80, 313, shown, 0xF2EAE0u, 255);
  fill_round_rect(end + 1, 312, 2, 24, 0, 0xFFD4A020u);
  draw_text(font_23, 68, 368, "Return confirms, Escape cancels.", 0x9A918Au, 255);
}

}  // namespace

void draw_frame() {
  std::memcpy(frame_buffer, background_picture, sizeof frame_buffer);
  hit_list_clear();
  draw_emblem();
  draw_header();
  draw_music_button();
  draw_panel();
  if (g_app.prompt.action != 0)
    draw_path_prompt();
  else
    draw_page_widgets();
  if (g_app.notice[0]) draw_text(font_23, 178, 144, g_app.notice, 0xF0B0A0u, 255);
}
