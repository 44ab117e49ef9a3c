// The setup window's actions and events: real SDL events pushed into the
// queue (dummy video driver) and taken by the loop's event step.
#include "setup/app.h"

#include "platform/platform.h"
#include "setup/draw.h"
#include "setup/verify.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(SetupModeTest, UninstallModeFromFileNameOrArgument) {
  // Argument 0 counts by its last path component, whole and in any letter case, after either kind
  // of slash; later arguments must equal /uninstall or --uninstall in full. So
  // "Uninstall.exe/setup" stays in setup mode, and so does "/uninstall2".
  struct Case {
    std::vector<std::string> args;
    bool uninstall;
  } cases[] = {
      {{"setup"}, false},
      {{"/opt/zarnok/Uninstall.exe"}, true},
      {{"C:\\Games\\Zarnok\\UNINSTALL.EXE"}, true},
      {{"uninstall.exe"}, true},
      {{"/tmp/Uninstall.exe.bak"}, false},
      {{"/tmp/Uninstall"}, false},
      {{"Uninstall.exe/setup"}, false},
      {{"setup", "/UNINSTALL"}, true},
      {{"setup", "--Uninstall"}, true},
      {{"setup", "-uninstall"}, false},
      {{"setup", "x", "/uninstall"}, true},
      {{"setup", "/uninstall2"}, false},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    EXPECT_EQ(uninstall_mode_from_arguments(static_cast<int>(argv.size()), argv.data()), c.uninstall) << c.args.back();
  }
  EXPECT_FALSE(uninstall_mode_from_arguments(0, nullptr));
}

TEST(InstallFolderTest, PickedFolderGetsTheGameFolderUnlessItIsOne) {
  // The game folder is joined with the host's separator.
  const std::string sep(1, PLATFORM_SEPARATOR);
  // A trailing slash is dropped before the last component is compared in any letter case, so
  // "/home/ann/ZARNOK/" is taken as the game folder itself, while "Zarnok2" is an ordinary parent.
  struct Case {
    const char* picked;
    std::string expected;
  } cases[] = {
      {"/home/ann/Games", "/home/ann/Games" + sep + "Zarnok"},
      {"/home/ann/Games/", "/home/ann/Games" + sep + "Zarnok"},
      {"/home/ann/Games/zarnok", "/home/ann/Games/zarnok"},
      {"/home/ann/ZARNOK/", "/home/ann/ZARNOK"},
      {"/home/ann/Zarnok2", "/home/ann/Zarnok2" + sep + "Zarnok"},
      {"/", sep + "Zarnok"},
  };
  for (const Case& c : cases) {
    char out[FOLDER_TEXT_SIZE] = "unchanged";
    ASSERT_TRUE(install_folder_from_pick(c.picked, out, sizeof out)) << c.picked;
    EXPECT_EQ(out, c.expected);
  }
  // A path that would not fit is refused whole, never cut.
  const std::string fits = "/" + std::string(FOLDER_TEXT_SIZE - 9, 'a');       // + "/Zarnok" = 1023 bytes
  const std::string too_long = "/" + std::string(FOLDER_TEXT_SIZE - 8, 'a');  // 1024 bytes
  // The filler text shows whether a call wrote to the buffer: after a refusal it must still be
  // there. The longest accepted path uses 1023 bytes and leaves the last one for the terminator.
  char out[FOLDER_TEXT_SIZE] = "unchanged";
  EXPECT_TRUE(install_folder_from_pick(fits.c_str(), out, sizeof out));
  EXPECT_EQ(std::strlen(out), FOLDER_TEXT_SIZE - 1);
  std::strcpy(out, "unchanged");
  EXPECT_FALSE(install_folder_from_pick(too_long.c_str(), out, sizeof out));
  EXPECT_STREQ(out, "unchanged");
}

// Runs each test against a real SDL window and queue. The key, click and drop helpers push one
// event and poll at once, so its effect on g_app can be checked on the next line and the events of
// different steps do not mix.
class SetupEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_reset();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    g_app.window = SDL_CreateWindow("test", 0, 0, FRAME_W, FRAME_H, 0);
    ASSERT_NE(g_app.window, nullptr) << SDL_GetError();
    // Creating the window can queue events of its own; they are pumped in and dropped so that the
    // first poll_events() of a test meets what the test pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The window handle is read from g_app, so destroying comes before the reset, and SDL_Quit()
    // comes last.
    SDL_DestroyWindow(g_app.window);
    app_reset();
    SDL_Quit();
  }
  // Replaces the whole list with hand-placed rectangles, so a test decides what is clickable and
  // in which order without drawing a page. The order matters: Return searches it forward, a click
  // backward.
  static void hits(std::initializer_list<HitRect> rects) {
    hit_list_clear();
    for (const HitRect& r : rects) register_hit(r.x, r.y, r.w, r.h, r.action);
  }
  static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(g_app.window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    poll_events();
  }
  // x and y are window pixels, not frame pixels; the two agree as long as the window keeps the
  // FRAME_W by FRAME_H size from SetUp.
  static void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 type = SDL_MOUSEBUTTONUP) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(g_app.window);
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    poll_events();
  }
  // Text as SDL delivers it: in events of at most 31 bytes, never cutting a
  // UTF-8 character (a path is longer than one event on most hosts).
  static void type(const std::string& text) {
    size_t at = 0;
    do {
      // The loop below backs up while the byte after the cut is a continuation byte (10xxxxxx).
      // With 30 ASCII letters before a two-byte character, a cut at 31 would split it, so n
      // becomes 30 and the character opens the next event.
      size_t n = std::min<size_t>(text.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
      while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.windowID = SDL_GetWindowID(g_app.window);
      std::memcpy(e.text.text, text.data() + at, n);
      SDL_PushEvent(&e);
      poll_events();
      at += n;
    } while (at < text.size());
  }
  static void drop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    // Whoever takes a drop event frees the name with SDL_free(), so it has to come from SDL's
    // allocator.
    e.drop.file = SDL_strdup(path.c_str());
    SDL_PushEvent(&e);
    poll_events();
  }
};

TEST_F(SetupEventTest, ReturnWalksTheHitListForwardToTheFirstConfirmingAction) {
  g_app.state = STATE_VERDICT;
  hits({{940, 44, 44, 44, ACTION_MUSIC}, {68, 468, 150, 44, ACTION_BACK}, {806, 468, 150, 44, ACTION_NEXT}});
  // Zeroed first so that the 2 checked below can only come from this key.
  g_app.frames_to_draw = 0;
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.state, STATE_LOCATION);
  EXPECT_EQ(g_app.frames_to_draw, 2) << "every event asks for two redraws";
  EXPECT_EQ(g_app.music, 1) << "the music button comes first but is not a confirming action";

  // Verdict 3: no "Next" registered, Return does nothing.
  g_app.state = STATE_VERDICT;
  hits({{940, 44, 44, 44, ACTION_MUSIC}, {68, 468, 150, 44, ACTION_BACK}});
  key(SDLK_KP_ENTER);
  EXPECT_EQ(g_app.state, STATE_VERDICT);

  // The first match in registration order wins.
  g_app.state = STATE_SELECT_GAME;
  // All three share one rectangle, since Return does not look at positions. Uninstall is passed
  // over because it does not confirm, and Next ends the search there.
  hits({{0, 0, 10, 10, ACTION_UNINSTALL}, {0, 0, 10, 10, ACTION_NEXT}, {0, 0, 10, 10, ACTION_CLOSE}});
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.state, STATE_LOCATION);
  EXPECT_EQ(g_app.quit, 0);

  // Close counts only on the removed page.
  g_app.state = STATE_DONE;
  hits({{68, 468, 150, 44, ACTION_CLOSE}});
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.quit, 0);
  g_app.state = STATE_REMOVED;
  hits({{68, 468, 190, 44, ACTION_BACK_TO_SETUP}, {806, 468, 150, 44, ACTION_CLOSE}});
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.quit, 1);
  EXPECT_EQ(g_app.state, STATE_REMOVED);
}

TEST_F(SetupEventTest, ClickWalksTheHitListBackwardAndTakesOnlyTheLeftButtonRelease) {
  g_app.state = STATE_VERDICT;
  // (60, 60) lies in both rectangles, so the winner shows the search direction; (10, 10) lies only
  // in the first.
  hits({{0, 0, 100, 100, ACTION_BACK}, {50, 50, 100, 100, ACTION_NEXT}});
  click(60, 60, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONDOWN);
  click(60, 60, SDL_BUTTON_RIGHT);
  EXPECT_EQ(g_app.state, STATE_VERDICT);
  click(60, 60);
  EXPECT_EQ(g_app.state, STATE_LOCATION) << "the last registered rectangle wins";
  g_app.state = STATE_VERDICT;
  click(10, 10);
  EXPECT_EQ(g_app.state, STATE_SELECT_GAME);
  g_app.state = STATE_VERDICT;
  click(150, 60);  // one past the right edge of the second
  click(100, 150);  // one past the bottom edge of the second
  EXPECT_EQ(g_app.state, STATE_VERDICT);
  click(149, 149);
  EXPECT_EQ(g_app.state, STATE_LOCATION);
}

TEST_F(SetupEventTest, SeventeenthWidgetIsDrawnButNotClickable) {
  g_app.state = STATE_SELECT_GAME;
  hit_list_clear();
  for (int i = 0; i < 16; ++i) draw_small_button(i * 60, 50, "x", ACTION_DESKTOP_SHORTCUT);
  draw_button(300, 200, 100, "Uninstall", ACTION_UNINSTALL, false);
  click(350, 220);
  EXPECT_EQ(g_app.state, STATE_SELECT_GAME);
  // The first small button still reacts and turns the shortcut from 1 to 0, which shows that the
  // missed click above was not due to clicks failing in general.
  click(5, 430);
  EXPECT_EQ(g_app.desktop_shortcut, 0);
}

TEST_F(SetupEventTest, ClicksScaleFromTheWindowSizeToTheFrame) {
  SDL_SetWindowSize(g_app.window, 2048, 1152);
  int w = 0, h = 0;
  SDL_GetWindowSize(g_app.window, &w, &h);
  ASSERT_EQ(w, 2048);
  ASSERT_EQ(h, 1152);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // The window is twice the 1024x576 frame in both directions and the division truncates: 1001 / 2
  // = 500 and 301 / 2 = 150.
  motion.motion.x = 1001;
  motion.motion.y = 301;
  SDL_PushEvent(&motion);
  poll_events();
  EXPECT_EQ(g_pointer.x, 500);
  EXPECT_EQ(g_pointer.y, 150);
  g_app.state = STATE_VERDICT;
  hits({{806, 468, 150, 44, ACTION_NEXT}});
  click(806, 468);  // frame (403, 234): outside
  EXPECT_EQ(g_app.state, STATE_VERDICT);
  click(1612, 936);
  EXPECT_EQ(g_app.state, STATE_LOCATION);
}

TEST_F(SetupEventTest, EscapeGoesBackOrEndsByPage) {
  struct Case {
    int state;
    int after;
    int quit;
  } cases[] = {
      {STATE_SELECT_GAME, STATE_SELECT_GAME, 1}, {STATE_VERDICT, STATE_SELECT_GAME, 0},
      {STATE_LOCATION, STATE_VERDICT, 0},       {STATE_INSTALLING, STATE_INSTALLING, 0},
      {STATE_DONE, STATE_DONE, 1},               {STATE_INSTALL_FAILED, STATE_INSTALL_FAILED, 1},
      {STATE_CONFIRM_REMOVAL, STATE_CONFIRM_REMOVAL, 1}, {STATE_REMOVED, STATE_REMOVED, 1},
  };
  for (const Case& c : cases) {
    // State and quit are set afresh for each row because Escape may have changed them in the one
    // before. During the installation it must change neither.
    g_app.state = c.state;
    g_app.quit = 0;
    key(SDLK_ESCAPE);
    EXPECT_EQ(g_app.state, c.after) << c.state;
    EXPECT_EQ(g_app.quit, c.quit) << c.state;
  }
  g_app.quit = 0;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  poll_events();
  EXPECT_EQ(g_app.quit, 1);
}

TEST_F(SetupEventTest, KeyMTogglesTheMusicAndOtherKeysDoNothing) {
  key(SDLK_m);
  EXPECT_EQ(g_app.music, 0);
  key(SDLK_a);
  key(SDLK_SPACE);
  EXPECT_EQ(g_app.music, 0);
  do_action(ACTION_MUSIC);
  EXPECT_EQ(g_app.music, 1);
}

TEST_F(SetupEventTest, DroppedPickIsVerifiedOnTheFirstTwoPagesOnly) {
  TempFolder folder;
  write_binary_file(folder.file("readme.txt"), "not a game");
  // The page that takes no drops is tried first, while g_verdict still holds 0; after the later
  // drops a verification that had wrongly run here could no longer be told apart.
  g_app.state = STATE_LOCATION;
  drop(folder.path());
  EXPECT_EQ(g_app.state, STATE_LOCATION);
  EXPECT_EQ(g_verdict.verdict, 0) << "no verification ran";
  g_app.state = STATE_SELECT_GAME;
  drop("");
  EXPECT_EQ(g_app.state, STATE_SELECT_GAME);
  drop(folder.path());
  EXPECT_EQ(g_app.state, STATE_VERDICT);
  EXPECT_EQ(g_verdict.verdict, 3);
  EXPECT_STREQ(g_verdict.lines[0], "This isn't Zarnok (DOS)");
  EXPECT_STREQ(g_source_set.pick_text, folder.path().c_str());
}

TEST_F(SetupEventTest, NumberedActionsMoveBetweenPages) {
  // Cancel depends on uninstall_mode: started as the uninstaller it ends the program, otherwise it
  // goes back to the first page. Numbers that match no action (0, 19, 0xFFFFFFFF) must change
  // nothing; the field is unsigned so that the last one passes through unaltered.
  struct Case {
    int uninstall_mode;
    int state;
    unsigned action;
    int after;
    int quit;
  } cases[] = {
      {0, STATE_VERDICT, ACTION_BACK, STATE_SELECT_GAME, 0},
      {0, STATE_LOCATION, ACTION_BACK, STATE_VERDICT, 0},
      {0, STATE_VERDICT, ACTION_NEXT, STATE_LOCATION, 0},
      {0, STATE_DONE, ACTION_CLOSE, STATE_DONE, 1},
      {0, STATE_INSTALL_FAILED, ACTION_BACK_TO_LOCATION, STATE_LOCATION, 0},
      {0, STATE_CONFIRM_REMOVAL, ACTION_CANCEL, STATE_SELECT_GAME, 0},
      {1, STATE_CONFIRM_REMOVAL, ACTION_CANCEL, STATE_CONFIRM_REMOVAL, 1},
      {0, STATE_SELECT_GAME, ACTION_UNINSTALL, STATE_CONFIRM_REMOVAL, 0},
      {0, STATE_REMOVED, ACTION_BACK_TO_SETUP, STATE_SELECT_GAME, 0},
      {0, STATE_VERDICT, 0, STATE_VERDICT, 0},
      {0, STATE_VERDICT, 19, STATE_VERDICT, 0},
      {0, STATE_VERDICT, 0xFFFFFFFFu, STATE_VERDICT, 0},
  };
  for (const Case& c : cases) {
    g_app.uninstall_mode = c.uninstall_mode;
    g_app.state = c.state;
    g_app.quit = 0;
    do_action(c.action);
    EXPECT_EQ(g_app.state, c.after) << c.action;
    EXPECT_EQ(g_app.quit, c.quit) << c.action;
  }
  do_action(ACTION_DESKTOP_SHORTCUT);
  do_action(ACTION_START_MENU_SHORTCUT);
  do_action(ACTION_START_MENU_SHORTCUT);
  EXPECT_EQ(g_app.desktop_shortcut, 0);
  EXPECT_EQ(g_app.start_menu_shortcut, 1);
}

TEST_F(SetupEventTest, TypedPathStandsInForTheDialogs) {
  TempFolder folder;
  g_app.state = STATE_SELECT_GAME;
  do_action(ACTION_CHOOSE_FOLDER);
  // prompt.action is nonzero while the field is open and names the action that opened it. The
  // check is fatal, since the typing below would otherwise go to the page.
  ASSERT_EQ(g_app.prompt.action, ACTION_CHOOSE_FOLDER);
  EXPECT_STREQ(g_app.prompt.title, "Select the Zarnok game folder");
  // While the field is open the keyboard types into it: "m" is a letter, clicks do nothing.
  type("/no/such/");
  // A letter key arrives as a key event and a text event. The key event alone must neither toggle
  // the music nor add a letter, otherwise one Backspace would not bring the text back.
  key(SDLK_m);
  type("m");
  EXPECT_EQ(g_app.music, 1);
  key(SDLK_BACKSPACE);
  // One character of two bytes: Backspace has to remove both, or a lone C3h would stay behind in
  // the path.
  type("\xc3\xa9");
  key(SDLK_BACKSPACE);
  EXPECT_STREQ(g_app.prompt.text, "/no/such/");
  key(SDLK_ESCAPE);
  EXPECT_EQ(g_app.prompt.action, 0u);
  EXPECT_EQ(g_app.state, STATE_SELECT_GAME) << "cancelled: nothing verified";
  EXPECT_EQ(g_app.quit, 0) << "Escape closed the field, not the program";

  do_action(ACTION_CHOOSE_FILE);
  EXPECT_STREQ(g_app.prompt.title, "Select VX9.EXE or the game's .zip");
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.state, STATE_SELECT_GAME) << "an empty path changes nothing";
  do_action(ACTION_CHOOSE_FILE);
  type(folder.path());
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.state, STATE_VERDICT);
  EXPECT_STREQ(g_verdict.lines[0], "This isn't Zarnok (DOS)");

  // "Change..." on the location page; a dropped folder fills the field.
  g_app.state = STATE_LOCATION;
  std::strcpy(g_app.install_folder, "/old/Zarnok");
  do_action(ACTION_CHANGE_FOLDER);
  // Fills the open field instead of being verified. Return then applies the folder rule: the
  // trailing slash goes and the game folder is appended.
  drop("/srv/games/");
  EXPECT_EQ(g_app.state, STATE_LOCATION);
  EXPECT_STREQ(g_app.prompt.text, "/srv/games/");
  key(SDLK_RETURN);
  const std::string games = std::string("/srv/games") + PLATFORM_SEPARATOR + "Zarnok";
  EXPECT_EQ(g_app.install_folder, games);

  // Too long for the install folder: refused with a notice, the old folder stays.
  do_action(ACTION_CHANGE_FOLDER);
  const std::string long_path = "/" + std::string(1100, 'a');
  type(long_path);
  key(SDLK_RETURN);
  EXPECT_EQ(g_app.install_folder, games);
  EXPECT_STRNE(g_app.notice, "");
  do_action(ACTION_DESKTOP_SHORTCUT);
  EXPECT_STREQ(g_app.notice, "") << "the next action clears the notice";

  // No picks while the installer owns the pick.
  g_app.state = STATE_INSTALLING;
  // The final check also requires that the refused path above left no field open.
  do_action(ACTION_CHOOSE_FILE);
  do_action(ACTION_CHANGE_FOLDER);
  EXPECT_EQ(g_app.prompt.action, 0u);
}

// The game program stand-in: a copy of this test program. Started under the
// game's file name it only records its working folder and ends, before any
// test runs; the same on both hosts.
bool named_like_the_game(const std::string& path) {
  // Accepts both separators, so it works for Windows and host paths alike, and takes the whole
  // text as the name when there is no separator.
  const size_t cut = path.find_last_of("\\/");
  return SDL_strcasecmp(path.c_str() + (cut == std::string::npos ? 0 : cut + 1), "VX9.exe") == 0;
}

// An initializer at namespace scope runs before main(), so the copy ends before googletest starts.
// It must not rely on globals of other source files, whose order of initialization is unspecified.
const bool started_as_the_game = [] {
  if (!named_like_the_game(platform_module_path())) return false;
  {
    // The inner block closes the file before std::exit(), which does not destroy local objects and
    // would lose the buffered text. The name is relative, so the file lands in the working folder,
    // which is what the test wants to learn.
    std::ofstream marker("started.txt", std::ios::binary);
    marker << std::filesystem::current_path().string();
  }
  std::exit(0);
}();

void write_marker_program(const std::string& path) {
  // The target folder must exist and the file name must be free, as copy_file() throws otherwise.
  std::filesystem::copy_file(platform_module_path(), path);
}

// The marker exists as soon as it is opened and gets its text a little later, so an empty file
// does not count yet.
bool wait_for_file(const std::string& path) {
  // Up to ten seconds of host time: a program started under Wine takes a moment.
  return wait_in_host_time([&] { return std::filesystem::exists(path) && !read_text_file(path).empty(); }, 10000,
                           50000, 10)
      .done;
}

TEST_F(SetupEventTest, PlayStartsTheGameWithoutAShellInItsFolder) {
  TempFolder root;
  // Shell syntax in the folder name must stay part of the name.
  const std::string folder = root.file("Games; touch hacked $(id)");
  std::filesystem::create_directories(folder);
  write_marker_program(folder + "/VX9.exe");
  std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s", folder.c_str());
  g_app.state = STATE_DONE;
  do_action(ACTION_PLAY_NOW);
  EXPECT_EQ(g_app.quit, 1);
  ASSERT_TRUE(wait_for_file(folder + "/started.txt"));
  // Compares the folders themselves and not their spelling, because a temporary path may lead
  // through a symbolic link while the started program reports the resolved name.
  EXPECT_TRUE(std::filesystem::equivalent(read_text_file(folder + "/started.txt"), folder))
      << read_text_file(folder + "/started.txt");
  EXPECT_FALSE(std::filesystem::exists(root.file("hacked")));

  // "Play" on the first page starts the installed location's program.
  g_app.quit = 0;
  // install_folder still holds the first folder, so a marker appearing in this one proves that the
  // action reads installed_location.
  const std::string installed = root.file("installed");
  std::filesystem::create_directories(installed);
  write_marker_program(installed + "/VX9.exe");
  std::snprintf(g_app.installed_location, sizeof g_app.installed_location, "%s", installed.c_str());
  g_app.installed = 1;
  g_app.state = STATE_SELECT_GAME;
  do_action(ACTION_PLAY_INSTALLED);
  EXPECT_EQ(g_app.quit, 1);
  EXPECT_TRUE(wait_for_file(installed + "/started.txt"));

  // A missing program is reported in the window, which stays open.
  g_app.quit = 0;
  std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s", root.file("empty").c_str());
  do_action(ACTION_PLAY_NOW);
  EXPECT_EQ(g_app.quit, 0);
  EXPECT_STRNE(g_app.notice, "");
}

}  // namespace
