// The setup window's pages: for every page the texts it draws, the clickable
// rectangles in their registration order, and the page-specific details
// (verdict 3 without "Next", the progress fill's threshold, the spinner, the
// music button, the uninstall subtitle). Every page is kept as a PNG for review.
#include "setup/app.h"
#include "setup/draw.h"
#include "setup/pages.h"
#include "setup/pictures.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "setup_fixtures.h"
#include "support/test_env.h"

namespace {

// A text expected on the frame. x is where its first glyph starts and y is its top row, not the
// baseline; rgb has no alpha byte.
struct Text {
  const BitmapFont* font;
  int x, y;
  std::string text;
  uint32_t rgb;
};

// One page to draw. hits must match completely and in order, while texts lists only what has to be
// there, so a further text on the page goes unnoticed.
struct Page {
  const char* name;
  std::function<void()> prepare;
  std::vector<HitRect> hits;
  std::vector<Text> texts;
  std::vector<std::string> absent;  // texts that must not be drawn at the given place
};

bool operator==(const HitRect& a, const HitRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.action == b.action;
}

// The longest result, five numbers of 11 characters and 9 of punctuation, fits the 80 bytes.
std::string describe(const HitRect& r) {
  char s[80];
  std::snprintf(s, sizeof s, "(%d,%d %dx%d -> %d)", r.x, r.y, r.w, r.h, r.action);
  return s;
}

// Pixels where a glyph of the text has full coverage; the text is drawn there
// in its colour exactly when every one of them holds that colour.
int full_coverage_mismatches(const BitmapFont& font, int x, int y, const std::string& text, uint32_t rgb,
                             int* checked) {
  // Walks the text glyph by glyph as the drawing would. Edge pixels with partial coverage are
  // blended with whatever lies below, so only those with coverage 255 have a predictable colour.
  int bad = 0;
  *checked = 0;
  // Taken as unsigned, so bytes from 128 up fail the upper limit instead of turning negative.
  for (unsigned char c : text) {
    // The fonts start at the blank, so glyph 0 is character 32. A character outside the range
    // neither draws nor moves x.
    if (c < 32 || c > 126) continue;
    const int g = c - 32;
    // One coverage byte per pixel, row by row, as wide as the glyph itself.
    const uint8_t* bits = font.bitmaps + font.offsets[g];
    const int w = font.widths[g];
    for (int r = 0; r < font.height; ++r) {
      for (int j = 0; j < w; ++j) {
        if (bits[r * w + j] != 255) continue;
        const int px = x + j, py = y + r;
        if (px < 0 || px >= FRAME_W || py < 0 || py >= FRAME_H) continue;
        ++*checked;
        // The frame holds opaque ARGB, so the alpha byte is added to the expected colour.
        if (frame_buffer[py * FRAME_W + px] != (0xFF000000u | rgb)) ++bad;
      }
    }
    // The step to the next glyph is its advance, which is kept apart from the width of its bitmap.
    x += font.advances[g];
  }
  return bad;
}

// Requires at least one compared pixel: a text that lies wholly outside the frame would otherwise
// pass with no mismatch.
void expect_text(const Text& t, const char* page) {
  int checked = 0;
  int bad = full_coverage_mismatches(*t.font, t.x, t.y, t.text, t.rgb, &checked);
  EXPECT_GT(checked, 0) << page << ": " << t.text;
  EXPECT_EQ(bad, 0) << page << ": \"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

// Writes the frame as a binary PPM and has ImageMagick turn it into a PNG. The PPM lives in a
// temporary folder that goes when the function returns, so the conversion must finish before that.
void save_png(const std::string& name) {
  TempFolder folder;
  const std::string ppm = folder.file(name + ".ppm");
  FILE* f = std::fopen(ppm.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "P6 %d %d 255\n", FRAME_W, FRAME_H);
  std::vector<unsigned char> rgb(FRAME_W * FRAME_H * 3);
  for (int i = 0; i < FRAME_W * FRAME_H; ++i) {
    // Red, green and blue sit in bits 16, 8 and 0: 0xFFD4A020 becomes D4, A0, 20 and the alpha is
    // dropped.
    rgb[3 * i] = static_cast<unsigned char>(frame_buffer[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(frame_buffer[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(frame_buffer[i]);
  }
  std::fwrite(rgb.data(), 1, rgb.size(), f);
  std::fclose(f);
  const std::string png = test_output_folder() + "/setup_" + name + ".png";
  // Where the converter is not installed no picture is kept, and the test goes on.
  if (std::filesystem::exists("/usr/bin/convert")) run_process("/usr/bin/convert", {ppm, png});
}

HitRect hit(int x, int y, int w, int h, int action) { return HitRect{x, y, w, h, action}; }
// The music button, expected as the first rectangle of every page tested here.
const HitRect MUSIC = {940, 44, 44, 44, 18};
// The buttons at the foot of a page share their top edge and height, so only x, width and action
// vary.
HitRect button(int x, int w, int action) { return hit(x, 468, w, 44, action); }

// Clears the whole report first, so lines not given are empty. The pick text is what the verdict
// page shows after "From:".
void set_verdict(int verdict, std::vector<const char*> lines) {
  g_verdict = VerdictReport{};
  g_verdict.verdict = verdict;
  for (size_t i = 0; i < lines.size(); ++i) std::snprintf(g_verdict.lines[i], VERDICT_LINE_SIZE, "%s", lines[i]);
  std::snprintf(g_source_set.pick_text, sizeof g_source_set.pick_text, "%s", "/home/player/games/zarnok");
}

// Builds the pictures once for the suite and resets the global application state around each test.
class PagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    build_background_picture();
    build_emblem_picture();
  }
  void SetUp() override {
    app_reset();
    // Outside the frame, so nothing is drawn as hovered unless a test moves the pointer.
    g_pointer = PointerPosition{-1, -1};
    // Fixed here because the location and done pages print this path.
    std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s", "/home/player/.local/share/Programs/Zarnok");
  }
  void TearDown() override { app_reset(); }
};

const BitmapFont* const HEAD = &font_29;
const BitmapFont* const BODY = &font_23;

TEST_F(PagesTest, EveryPageDrawsItsTextsAndRegistersItsWidgetsInOrder) {
  // The path follows its label, so its position comes from the width of the label with two blanks.
  const int installed_x = 112 + text_width("Installed:  ");
  // A check box can be clicked across its label too. The label starts at 102, 34 to the right of
  // the rectangle, so adding 40 to its width leaves 6 pixels after the text.
  const int desktop_w = text_width("Desktop shortcut") + 40;
  const int start_w = text_width("Start menu shortcut") + 40;
  const std::vector<Page> pages = {
      {"page0_select",
       [] { g_app.state = STATE_SELECT_GAME; },
       {MUSIC, button(756, 200, 2), button(536, 200, 1)},
       {{HEAD, 68, 258, "Select your game", 0xFFFFFF},
        {BODY, 68, 302, "Choose your Zarnok (1993, MS-DOS) game: its folder, its VX9.EXE,", 0xD6CCC2},
        {BODY, 68, 328, "or a .zip of the game. You can also drag it onto this window.", 0xD6CCC2},
        {BODY, 68, 360, "Setup checks that your copy is the exact version the native edition", 0x9A918A},
        {BODY, 68, 384, "was built from, then installs it using your game files.", 0x9A918A},
        {BODY, 177, 112, "1993  -  native PC edition  -  setup", 0xF2E8DC},
        {&font_54, 174, 52, "Zarnok", 0xFFE6B0},
        {BODY, 68, 197, "1  Your game", 0xFFE6B0}},
       {"Pick your game again to reinstall."}},
      {"page0_installed",
       [] {
         // An existing installation adds two more buttons, registered after the music button and
         // before those at the foot.
         g_app.state = STATE_SELECT_GAME;
         g_app.installed = 1;
         std::snprintf(g_app.installed_location, sizeof g_app.installed_location, "%s", "/opt/games/Zarnok");
       },
       {MUSIC, hit(820, 419, 130, 34, 15), hit(698, 419, 110, 34, 16), button(756, 200, 2), button(536, 200, 1)},
       {{BODY, 112, 425, "Installed:", 0xFFFFFF},
        {BODY, installed_x, 425, "/opt/games/Zarnok", 0xD6CCC2},
        {BODY, 68, 479, "Pick your game again to reinstall.", 0x9A918A}},
       {}},
      {"page1_verified",
       [] {
         g_app.state = STATE_VERDICT;
         set_verdict(1, {"This is the release the native edition was built from.", "VX9.EXE: 1,157,222 bytes",
                         "", "All required files are present."});
       },
       {MUSIC, button(68, 150, 3), button(806, 150, 4)},
       {{HEAD, 140, 254, "Verified", 0xFFFFFF},
        {BODY, 140, 288, "This is the release the native edition was built from.", 0xFFE6B0},
        {BODY, 68, 332, "VX9.EXE: 1,157,222 bytes", 0xD6CCC2},
        {BODY, 68, 384, "All required files are present.", 0xD6CCC2},  // the empty line keeps its row
        {BODY, 68, 440, "From:", 0x8A8480},
        {BODY, 130, 440, "/home/player/games/zarnok", 0x8A8480},
        {BODY, 68, 197, "1  Your game", 0xFFE6B0}},
       {}},
      {"page1_refused",
       [] {
         g_app.state = STATE_VERDICT;
         set_verdict(3, {"VX9.EXE was not found.", "Pick the game's folder."});
       },
       {MUSIC, button(68, 150, 3)},
       {{HEAD, 140, 254, "Can't use this", 0xFFFFFF},
        {BODY, 140, 288, "VX9.EXE was not found.", 0xF0B0A0},
        {BODY, 68, 332, "Pick the game's folder.", 0xD6CCC2}},
       {}},
      {"page2_location",
       [] {
         g_app.state = STATE_LOCATION;
         // One box is ticked and one is not; both must still register their rectangles.
         g_app.desktop_shortcut = 1;
         g_app.start_menu_shortcut = 0;
       },
       {MUSIC, hit(814, 302, 142, 44, 5), hit(68, 368, desktop_w, 26, 7), hit(68, 402, start_w, 26, 8),
        button(68, 150, 3), button(786, 170, 6)},
       {{HEAD, 68, 258, "Where should it go?", 0xFFFFFF},
        {BODY, 80, 313, "/home/player/.local/share/Programs/Zarnok", 0xF2EAE0},
        {BODY, 102, 368, "Desktop shortcut", 0xEDE6DE},
        {BODY, 102, 402, "Start menu shortcut", 0xEDE6DE},
        {BODY, 68, 442, "Needs about 25 MB.", 0x9A918A}},
       {}},
      {"page3_installing",
       [] {
         // While installing, the page offers only the music button, so no click can leave it.
         g_app.state = STATE_INSTALLING;
         g_app.progress.progress = 0.4f;
         install_set_status(g_app.progress, "Writing vx9data.pak");
       },
       {MUSIC},
       {{HEAD, 68, 258, "Installing...", 0xFFFFFF}, {BODY, 68, 362, "Writing vx9data.pak", 0xB8AEA6}},
       {}},
      {"page4_done",
       [] { g_app.state = STATE_DONE; },
       {MUSIC, button(68, 150, 11), button(626, 160, 10), button(806, 150, 9)},
       {{HEAD, 140, 254, "All done!", 0xFFFFFF},
        {BODY, 140, 288, "Zarnok is installed.", 0xFFE6B0},
        {BODY, 68, 336, "/home/player/.local/share/Programs/Zarnok", 0xD6CCC2},
        {BODY, 68, 372, "Press F12 in the game for display, sound and control settings.", 0x9A918A},
        {BODY, 68, 396, REMOVAL_HINT, 0x9A918A}},
       {}},
      {"page5_failed",
       [] {
         g_app.state = STATE_INSTALL_FAILED;
         install_set_error(g_app.progress, "Couldn't write VX9.exe: disk full");
       },
       {MUSIC, button(68, 150, 12), button(806, 150, 11)},
       {{HEAD, 140, 254, "Install failed", 0xFFFFFF}, {BODY, 140, 288, "Couldn't write VX9.exe: disk full", 0xF0B0A0}},
       {}},
      {"page6_confirm",
       [] { g_app.state = STATE_CONFIRM_REMOVAL; },
       {MUSIC, button(68, 150, 14), button(806, 150, 13)},
       {{HEAD, 68, 216, "Remove Zarnok?", 0xFFFFFF},
        {BODY, 68, 268, "This removes the native edition, its settings and its shortcuts.", 0xD6CCC2},
        {BODY, 68, 294, "Your original game files are not touched.", 0xD6CCC2}},
       {}},
      {"page6_confirm_uninstaller",
       [] {
         // The uninstaller changes the subtitle but keeps both buttons of this page.
         g_app.state = STATE_CONFIRM_REMOVAL;
         g_app.uninstall_mode = 1;
       },
       {MUSIC, button(68, 150, 14), button(806, 150, 13)},
       {{BODY, 177, 112, "1993  -  native PC edition  -  uninstall", 0xF2E8DC}},
       {}},
      {"page7_removed",
       [] { g_app.state = STATE_REMOVED; },
       {MUSIC, button(68, 190, 17), button(806, 150, 11)},
       {{HEAD, 140, 230, "Removed", 0xFFFFFF}, {BODY, 68, 294, "Your original game files were not touched.", 0xD6CCC2}},
       {}},
      {"page7_removed_uninstaller",
       [] {
         // Here the uninstaller loses the button with action 17, and the closing text differs as
         // well.
         g_app.state = STATE_REMOVED;
         g_app.uninstall_mode = 1;
       },
       {MUSIC, button(806, 150, 11)},
       {{BODY, 68, 294, "You can close this window.", 0xD6CCC2}},
       {}},
  };

  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    // All pages run inside one test, so the state is reset by hand; otherwise a flag such as
    // uninstall_mode would carry over to the next page.
    SetUp();
    page.prepare();
    draw_frame();
    // Drawing the frame is what registers the rectangles, so they are read only afterwards.
    std::vector<HitRect> got(g_hits.rects, g_hits.rects + g_hits.count);
    // Fatal, because the loop below indexes both lists. A wrong count therefore also ends the run
    // for the pages that follow.
    ASSERT_EQ(got.size(), page.hits.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == page.hits[i]) << i << ": " << describe(got[i]);
    for (const Text& t : page.texts) expect_text(t, page.name);
    for (const std::string& a : page.absent) {
      int checked = 0;
      // One differing pixel is enough to show that the text is not there in its full form and
      // colour.
      EXPECT_GT(full_coverage_mismatches(font_23, 68, 479, a, 0x9A918A, &checked), 0) << a;
    }
    save_png(page.name);
  }
}

TEST_F(PagesTest, HeaderStaysTheSameOnEveryPageAndUninstallModeRenamesIt) {
  for (int state = 0; state <= 7; ++state) {
    SetUp();
    g_app.state = state;
    draw_frame();
    expect_text({&font_54, 174, 52, "Zarnok", 0xFFE6B0}, "header");
    expect_text({BODY, 177, 112, "1993  -  native PC edition  -  setup", 0xF2E8DC}, "header");
    // Fatal, as the next line reads the first rectangle.
    ASSERT_GE(g_hits.count, 1);
    EXPECT_TRUE(g_hits.rects[0] == MUSIC) << state;
  }
  EXPECT_STREQ(page_subtitle(1), "1993  -  native PC edition  -  uninstall");
}

// A zip of the game that is damaged: cut short in its central directory (the
// end record counts one record more than the directory holds), a stored
// entry with one byte flipped, a deflated entry whose recorded CRC is wrong,
// a directory record without a name. The verdict page says the archive is
// incomplete or damaged and offers only "Back": nothing of it can be installed.
TEST_F(PagesTest, DamagedZipShowsTheDamagedArchivePage) {
  TempFolder folder;
  const std::string exe = make_release_exe();
  const ZipLayout zip = build_game_zip(exe);
  // Each case damages its own copy of the intact archive, or replaces it.
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"directory cut short",
       [&](std::string& b) {
         const uint16_t count = static_cast<uint16_t>(zip.central_records.size() + 1);
         // The end record stores the count twice, at offset 8 for this disk and at 10 for the
         // whole archive; both are raised so that they still agree.
         poke16(b, zip.end_record + 8, count);
         poke16(b, zip.end_record + 10, count);
       }},
      {"stored byte flipped", [&](std::string& b) { b[zip.data_of(zip.index_of("Zarnok/GRAPHICS/A.GRA")) + 2] ^= 0x04; }},
      {"deflated CRC wrong",
       [&](std::string& b) {
         const size_t record = zip.central_records[zip.index_of("Zarnok/SAMPLES.DAT")];
         // Offset 16 of a central directory record holds the CRC. Inverting it gives a value that
         // is certain to differ from the right one.
         poke32(b, record + 16, ~peek32(b, record + 16));
       }},
      {"record without a name", [&](std::string& b) { b = build_game_zip(exe, {stored_part("", "")}).bytes; }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = zip.bytes;
    c.damage(bytes);
    // The index is raised here already, so it is 1 during the first case, the only one whose
    // picture is kept below.
    const std::string path = folder.file("zarnok" + std::to_string(index++) + ".zip");
    write_binary_file(path, bytes);
    g_app.state = STATE_SELECT_GAME;
    verify_source(path.c_str(), g_source_set, g_verdict,
                  crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    // The page is chosen by the state alone, so it is set once the verdict has been filled in.
    g_app.state = STATE_VERDICT;
    draw_frame();
    std::vector<HitRect> got(g_hits.rects, g_hits.rects + g_hits.count);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0] == MUSIC);
    EXPECT_TRUE(got[1] == button(68, 150, 3)) << describe(got[1]);
    expect_text({HEAD, 140, 254, "Can't use this", 0xFFFFFF}, c.name);
    expect_text({BODY, 140, 288, "That .zip is incomplete or damaged", 0xF0B0A0}, c.name);
    expect_text({BODY, 68, 332, "It may still be downloading. Let the download finish and try again.", 0xD6CCC2},
                c.name);
    // A refused archive must leave no listing from which an installation could be made.
    EXPECT_TRUE(g_source_set.entries.empty());
    if (index == 1) save_png("page1_damaged_zip");
  }
  // The same archive undamaged verifies: the damage alone made the difference.
  write_binary_file(folder.file("intact.zip"), zip.bytes);
  verify_source(folder.file("intact.zip").c_str(), g_source_set, g_verdict,
                crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
  EXPECT_EQ(g_verdict.verdict, 1) << g_verdict.lines[0];
  source_set_clear(g_source_set);  // the archive's folder goes with this test
}

// The width is cut down, not rounded: 0.02 * 888 = 17.76 gives 17. Fills of 22 pixels or less show
// no gold, so 22 and 24 stand on either side of that threshold.
TEST_F(PagesTest, ProgressFillOnlyAboveItsRounding) {
  struct Case { float progress; int fill; };
  const Case cases[] = {{0.0f, 0}, {0.02f, 17}, {22.5f / 888, 22}, {24.5f / 888, 24}, {0.5f, 444}, {1.0f, 888}};
  for (const Case& c : cases) {
    SetUp();
    g_app.state = STATE_INSTALLING;
    g_app.progress.progress = c.progress;
    EXPECT_EQ(progress_fill_width(c.progress), c.fill) << c.progress;
    draw_frame();
    // The middle row of the bar: gold inside the fill, the track's colour after it.
    const uint32_t at_start = frame_buffer[337 * FRAME_W + 68 + 11];
    // Sampled 11 pixels beyond the end of the fill: a fill of 24 is probed 35 pixels into the bar.
    const uint32_t after = frame_buffer[337 * FRAME_W + 68 + 11 + std::max(c.fill, 12)];
    if (c.fill > 22) {
      EXPECT_EQ(at_start, 0xFFD4A020u) << c.progress;
      // Leaves out the full bar, where the sample would lie 899 pixels in, beyond the 888 of the
      // track.
      if (c.fill + 11 < 877) {
        EXPECT_EQ(after, 0xFF0E0E14u) << c.progress;
      }
    } else {
      EXPECT_EQ(at_start, 0xFF0E0E14u) << c.progress;
    }
  }
}

TEST_F(PagesTest, SpinnerTurnsWithTheClock) {
  for (uint32_t t : {0u, 400u, 1234u}) {
    SetUp();
    g_app.state = STATE_INSTALLING;
    // The angle comes from this stored tick count, so the test can fix it. A full turn takes about
    // 1005 ticks.
    g_app.draw_ticks = t;
    draw_frame();
    // The brightest dot (k = 7): opaque grey FAh at the centre of its 6 x 6 box.
    const double a = 0.785 * 7 + t / 160.0;
    // The offset is cut toward zero, as the drawing must do too. At t = 0 the angle is 5.495,
    // which gives offsets 11 and -11, so the box starts at (932, 258) and the pixel read is (935,
    // 261).
    const int x = 921 + static_cast<int>(16 * std::cos(a)), y = 269 + static_cast<int>(16 * std::sin(a));
    EXPECT_EQ(frame_buffer[(y + 3) * FRAME_W + x + 3], 0xFFFAFAFAu) << t;
  }
}

TEST_F(PagesTest, MusicButtonShowsTheSwitchAndHover) {
  g_app.music = 0;
  draw_frame();
  // Ten pixels right of the centre of the button, which is at (962, 66).
  const uint32_t cross_centre = frame_buffer[66 * FRAME_W + 972];
  EXPECT_EQ(cross_centre, 0xFFF2EAE0u) << "a cross over the speaker while the music is off";
  save_png("music_off");
  // Taken near the top of the circle, clear of the speaker and the cross, so the switch does not
  // disturb the later comparison.
  const uint32_t idle = frame_buffer[48 * FRAME_W + 962];

  g_app.music = 1;
  draw_frame();
  EXPECT_NE(frame_buffer[66 * FRAME_W + 972], 0xFFF2EAE0u);
  // The speaker itself is drawn either way.
  EXPECT_EQ(frame_buffer[66 * FRAME_W + 954], 0xFFF2EAE0u);

  // Inside the button's rectangle, which spans 940 to 984 across and 44 to 88 down.
  g_pointer = PointerPosition{960, 60};
  draw_frame();
  EXPECT_NE(frame_buffer[48 * FRAME_W + 962], idle) << "the circle darkens under the pointer";
}

TEST_F(PagesTest, LongTextsAreFittedToTheirWidth) {
  g_app.state = STATE_LOCATION;
  // Grown well past the 708 pixels available, so the text has to be shortened.
  std::string folder = "/home/player/";
  while (text_width(folder.c_str()) < 1200) folder += "a-very-long-folder-name/";
  folder += "Zarnok";
  std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s", folder.c_str());
  draw_frame();
  char fitted[FIT_TEXT_SIZE];
  // Must use the same width as the page, or the two shortened texts differ. From x = 80 it ends at
  // 788, short of the button at 814.
  fit_text(folder.c_str(), 708, fitted);
  EXPECT_LE(text_width(fitted), 708);
  EXPECT_NE(std::strstr(fitted, "..."), nullptr);
  expect_text({BODY, 80, 313, fitted, 0xF2EAE0}, "location");
}

// The hint is drawn at x = 68 without being shortened in the expected texts, so its wording has to
// end by x = 960.
TEST(PagesText, RemovalHintFitsThePanel) {
  EXPECT_LE(68 + text_width(REMOVAL_HINT), 960);
}

}  // namespace
