// Installation, detection and removal in a temporary HOME and XDG tree: the
// installer thread as the window starts it, its files, log, shortcuts and
// uninstall record, its failures, and removal by the setup program and by
// the uninstaller itself.
#include "platform/platform.h"
#include "runtime/video.h"
#include "setup/app.h"
#include "setup/installer.h"
#include "setup/pack_writer.h"
#include "setup/removal.h"
#include "setup/verify.h"
#include "setup_fixtures.h"
#include "support/test_env.h"

#include <SDL.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool executable(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

// One environment variable set for the test's lifetime, restored afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_reset();
    fs::create_directories(desktop);
    forget_installation();
    pick_game();
    set_folder(dir);
  }
  // A verified copy of the game as the pick.
  void pick_game() {
    const std::string game = temp.file("pick/GAME");
    make_game_folder(game, exe, 2, 1);
    verify_source(game.c_str(), g_source_set, g_verdict,
                  crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    ASSERT_EQ(g_verdict.verdict, 1) << g_verdict.lines[0];
  }
  void TearDown() override {
    if (g_app.installer) SDL_WaitThread(g_app.installer, nullptr);
    forget_installation();
    app_reset();
  }
  // The Windows build keeps the record and shortcuts in the user's registry
  // and folders, outside the test's tree: each test starts without them.
  void forget_installation() {
    platform_uninstall_key_delete(UNINSTALL_KEY);
    for (const std::string& link : {desktop_link(), menu_link()}) platform_delete_file(link.c_str());
  }

  void set_folder(const std::string& folder) {
    std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s", folder.c_str());
  }

  // The Install action, then the window's side of the hand-over: every pass
  // reads the result first, then the progress and texts it concerns.
  int install() {
    do_action(ACTION_INSTALL);
    EXPECT_EQ(g_app.state, STATE_INSTALLING);
    return finish_install();
  }
  int finish_install() {
    float last = 0.0f;
    int result = INSTALL_RUNNING;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      result = g_app.progress.result;
      const float progress = g_app.progress.progress;
      char status[INSTALL_TEXT_SIZE], error[INSTALL_TEXT_SIZE];
      install_copy_texts(g_app.progress, status, error);
      EXPECT_GE(progress, last);
      last = progress;
      if (result == INSTALL_SUCCEEDED) {
        EXPECT_EQ(progress, 1.0f);
      }
      if (result == INSTALL_FAILED) {
        EXPECT_NE(error[0], 0);
      }
      if (result == INSTALL_SUCCEEDED || result == INSTALL_FAILED) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    SDL_WaitThread(g_app.installer, nullptr);
    g_app.installer = nullptr;
    g_app.state = result == INSTALL_SUCCEEDED ? STATE_DONE : STATE_INSTALL_FAILED;
    return result;
  }
  std::string error() {
    char status[INSTALL_TEXT_SIZE], text[INSTALL_TEXT_SIZE];
    install_copy_texts(g_app.progress, status, text);
    return text;
  }
  // The record's key file of the POSIX build.
  std::string key_file() const { return data + "/vx9native/uninstall/VX9Native.key"; }
  std::string desktop_link() const { return platform_shortcut_path(FOLDER_DESKTOP, "Zarnok"); }
  std::string menu_link() const { return platform_shortcut_path(FOLDER_PROGRAMS, "Zarnok"); }
  std::string in_dir(const char* name) const { return dir + PLATFORM_SEPARATOR + name; }
  // install.log of an installation with both shortcuts: where shortcuts show
  // a picture file (desktop entries), the game's icon beside the program.
  std::vector<std::string> logged_with_both_shortcuts() const {
    std::vector<std::string> files = {in_dir("VX9.exe"), in_dir("README.txt"), in_dir("vx9data.pak"),
                                      in_dir("Uninstall.exe")};
    if (PLATFORM_SHORTCUT_ICON_FILE) files.push_back(in_dir("VX9.png"));
    files.push_back(desktop_link());
    files.push_back(menu_link());
    return files;
  }
  std::vector<std::string> logged() const { return lines_of(read_log_file(in_dir("install.log"))); }
  std::string record(const char* name) const {
    std::string text;
    platform_uninstall_key_read_text(UNINSTALL_KEY, name, 1023, text);
    return text;
  }
  bool record_exists() const { return !record("InstallLocation").empty(); }

  TempFolder temp;
  std::string home = temp.file("home");
  std::string data = home + "/.local/share";
  std::string desktop = home + "/Desktop";
  ScopedEnv env_home{"HOME", home};
  ScopedEnv env_data{"XDG_DATA_HOME", data};
  ScopedEnv env_desktop{"XDG_DESKTOP_DIR", desktop};
  std::string dir = data + "/Programs/Zarnok";
  std::string exe = make_release_exe();
};

TEST_F(InstallTest, FullInstallWritesFilesLogShortcutsAndRecord) {
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  EXPECT_EQ(g_app.progress.progress, 1.0f);

  // The built game program unchanged and executable; the uninstaller is this program.
  EXPECT_TRUE(read_text_file(in_dir("VX9.exe")) == read_text_file(VX9_PROGRAM_PATH));
  EXPECT_TRUE(executable(in_dir("VX9.exe")));
  EXPECT_TRUE(read_text_file(in_dir("Uninstall.exe")) == read_text_file(platform_module_path()));
  EXPECT_TRUE(executable(in_dir("Uninstall.exe")));
  EXPECT_EQ(read_text_file(in_dir("README.txt")), readme_text());
  EXPECT_EQ(read_text_file(in_dir("vx9data.pak")).substr(0, 8), "VX9PAK01");

  EXPECT_EQ(logged(), logged_with_both_shortcuts());
#ifdef _WIN32
  EXPECT_FALSE(fs::exists(in_dir("VX9.png"))) << "a shell link shows the program's own icon";
#else
  // Desktop entries name their icon as a picture: the game's, beside the program.
  const std::string rgba = temp.file("icon.rgba");
  const ProcessResult decoded = run_process("/usr/bin/convert", {in_dir("VX9.png"), "-depth", "8", "rgba:" + rgba});
  ASSERT_EQ(decoded.exit_code, 0) << decoded.output;
  EXPECT_TRUE(read_text_file(rgba) == std::string(reinterpret_cast<const char*>(window_icon_pixels()), ICON_BYTES))
      << "the PNG holds the game window's icon";
#endif

#ifdef _WIN32
  // Shell links: the header size and the shell link class.
  for (const std::string& link : {desktop_link(), menu_link()})
    EXPECT_EQ(read_text_file(link).substr(0, 8), std::string("\x4C\0\0\0\x01\x14\x02\0", 8)) << link;
#else
  EXPECT_EQ(desktop_link(), desktop + "/Zarnok.desktop");
  EXPECT_EQ(menu_link(), data + "/applications/Zarnok.desktop");
  for (const std::string& link : {desktop_link(), menu_link()}) {
    const std::string text = read_text_file(link);
    EXPECT_NE(text.find("Exec=\"" + in_dir("VX9.exe") + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Path=" + dir + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Icon=" + in_dir("VX9.png") + "\n"), std::string::npos) << text;
    const ProcessResult check = run_process("/usr/bin/desktop-file-validate", {link});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    EXPECT_EQ(check.output, "");
  }
#endif

  uint64_t total = 0;
  for (const char* name : {"VX9.exe", "README.txt", "vx9data.pak", "Uninstall.exe"}) total += fs::file_size(in_dir(name));
  EXPECT_EQ(record("DisplayName"), "Zarnok (native PC edition)");
  EXPECT_EQ(record("DisplayIcon"), in_dir("VX9.exe"));
  EXPECT_EQ(record("UninstallString"), "\"" + in_dir("Uninstall.exe") + "\" /uninstall");
  EXPECT_EQ(record("InstallLocation"), dir);
  EXPECT_EQ(record("Publisher"), "Personal native recompile");
  EXPECT_EQ(record("DisplayVersion"), "1.0");
#ifdef _WIN32
  for (const auto& [name, value] : {std::pair<const wchar_t*, uint64_t>{L"NoModify", 1}, {L"NoRepair", 1},
                                    {L"EstimatedSize", total / 1024}}) {
    DWORD number = 0, size = sizeof number;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VX9Native",
                           name, RRF_RT_REG_DWORD, nullptr, &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, value);
  }
#else
  EXPECT_EQ(lines_of(read_text_file(key_file())),
            (std::vector<std::string>{
                "# Uninstall record: <name>:<type>=<value>, backslash escapes in REG_SZ values",
                "DisplayName:REG_SZ=Zarnok (native PC edition)", "DisplayIcon:REG_SZ=" + in_dir("VX9.exe"),
                "UninstallString:REG_SZ=\"" + in_dir("Uninstall.exe") + "\" /uninstall",
                "InstallLocation:REG_SZ=" + dir, "Publisher:REG_SZ=Personal native recompile",
                "DisplayVersion:REG_SZ=1.0", "NoModify:REG_DWORD=1", "NoRepair:REG_DWORD=1",
                "EstimatedSize:REG_DWORD=" + std::to_string(total / 1024)}));
#endif

  EXPECT_EQ(detect_installed(), 1);
  EXPECT_EQ(std::string(g_app.installed_location), dir);
}

TEST_F(InstallTest, ReinstallWithoutShortcutsRewritesTheLog) {
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  write_binary_file(in_dir("VX9.exe"), "old");
  do_action(ACTION_DESKTOP_SHORTCUT);
  do_action(ACTION_START_MENU_SHORTCUT);
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  EXPECT_EQ(logged(),
            (std::vector<std::string>{in_dir("VX9.exe"), in_dir("README.txt"), in_dir("vx9data.pak"),
                                      in_dir("Uninstall.exe")}));
  EXPECT_EQ(fs::file_size(in_dir("VX9.exe")), fs::file_size(VX9_PROGRAM_PATH));
  // The first installation's icon, no longer listed, still goes with the rest.
  EXPECT_EQ(uninstall(dir.c_str(), 0), 0);
  EXPECT_FALSE(fs::exists(dir));
}

// While the installer runs, page 3 is left only by its result: no other
// page, no second installer, no removal; the options it copied may change.
TEST_F(InstallTest, ActionsWhileInstallingLeaveTheInstallerAlone) {
  do_action(ACTION_INSTALL);
  SDL_Thread* installer = g_app.installer;
  for (unsigned action : {ACTION_INSTALL, ACTION_BACK, ACTION_UNINSTALL, ACTION_REMOVE, ACTION_BACK_TO_SETUP,
                          ACTION_NEXT, ACTION_DESKTOP_SHORTCUT, ACTION_START_MENU_SHORTCUT}) {
    do_action(action);
    EXPECT_EQ(g_app.state, STATE_INSTALLING) << action;
    EXPECT_EQ(g_app.installer, installer) << action;
  }
  EXPECT_EQ(g_app.desktop_shortcut, 0);
  EXPECT_EQ(finish_install(), INSTALL_SUCCEEDED) << error();
  // The installer went on with the options of its start.
  EXPECT_TRUE(fs::exists(desktop_link()));
  EXPECT_TRUE(fs::exists(menu_link()));
}

TEST_F(InstallTest, ShortcutsQuoteAnUnusualFolder) {
  SKIP_IN_WINDOWS_BUILD("desktop entries are the POSIX build's shortcuts");
  dir = temp.file("My Games $HOME 100% \"quoted\" back\\slash `x`/Zarnok");
  set_folder(dir);
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  const std::string text = read_text_file(menu_link());
  EXPECT_NE(text.find("Exec=\"" + temp.path() +
                      "/My Games \\\\$HOME 100%% \\\\\"quoted\\\\\" back\\\\\\\\slash \\\\`x\\\\`/Zarnok/VX9.exe\"\n"),
            std::string::npos)
      << text;
  const ProcessResult check = run_process("/usr/bin/desktop-file-validate", {menu_link()});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  EXPECT_EQ(check.output, "");
}

TEST_F(InstallTest, EachFailureEndsWithItsErrorText) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string error;
    std::vector<std::string> logged;
  };
  const std::string required = REQUIRED_FILES[2];
  const std::vector<Case> cases = {
      {"folder under a file", [&] { write_binary_file(temp.file("plain"), "x"); set_folder(temp.file("plain/Zarnok")); },
       "Can't create the folder. Try another location.", {}},
      {"program not writable", [&] { fs::create_directories(in_dir("VX9.exe")); },
       "Can't write VX9.exe. Is the game still running?", {}},
      {"required file missing",
       [&] {
         auto& entries = g_source_set.entries;
         std::erase_if(entries, [&](const SourceEntry& e) { return std::string(e.name) == required; });
       },
       "Missing " + required, {"VX9.exe", "README.txt"}},
      {"pack not creatable", [&] { fs::create_directories(in_dir("vx9data.pak")); }, "Can't write vx9data.pak",
       {"VX9.exe", "README.txt"}},
      {"source unreadable", [&] { fs::remove(temp.file("pick/GAME/GRAPHICS/G0.GRA")); }, "Couldn't read GRAPHICS/G0.GRA",
       {"VX9.exe", "README.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    pick_game();
    set_folder(dir);
    c.prepare();
    EXPECT_EQ(install(), INSTALL_FAILED);
    EXPECT_EQ(error(), c.error);
    std::vector<std::string> finished;
    for (const std::string& name : c.logged) finished.push_back(in_dir(name.c_str()));
    if (fs::exists(in_dir("install.log"))) {
      EXPECT_EQ(logged(), finished);
    }
    EXPECT_FALSE(record_exists());
    EXPECT_FALSE(fs::exists(menu_link()));
  }
}

// A zip that verified and was damaged before the installer read it (a byte
// of the stored VX9.EXE flipped on disk; a deflated file that no longer has
// its recorded CRC-32): the installation fails naming the damage, and no pack,
// record or shortcut is left.
TEST_F(InstallTest, ZipDamagedAfterVerificationInstallsNothing) {
  const ZipLayout zip = build_game_zip(exe);
  const std::string pick = temp.file("zarnok.zip");
  const struct {
    const char* what;
    std::function<void()> damage;
    std::string error;
  } cases[] = {
      {"stored byte flipped on disk",
       [&] {
         const size_t at = zip.data_of(zip.index_of("Zarnok/VX9.EXE")) + 4000;
         patch_file(pick, at, std::string(1, static_cast<char>(zip.bytes[at] ^ 0x01)));
       },
       "Couldn't read VX9.EXE: that .zip is incomplete or damaged"},
      {"deflated file with another CRC",
       [&] {
         for (SourceEntry& entry : g_source_set.entries)
           if (std::string(entry.name) == "Zarnok/SAMPLES.DAT") entry.crc ^= 0x10;
       },
       "Couldn't read SAMPLES.DAT: that .zip is incomplete or damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    write_binary_file(pick, zip.bytes);
    verify_source(pick.c_str(), g_source_set, g_verdict, crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    ASSERT_EQ(g_verdict.verdict, 1) << g_verdict.lines[0];
    set_folder(dir);
    c.damage();
    EXPECT_EQ(install(), INSTALL_FAILED);
    EXPECT_EQ(error(), c.error);
    EXPECT_FALSE(fs::exists(in_dir("vx9data.pak")));
    EXPECT_FALSE(record_exists());
    EXPECT_FALSE(fs::exists(desktop_link()));
    EXPECT_FALSE(fs::exists(menu_link()));
    EXPECT_EQ(detect_installed(), 0);
  }
}

// ---- Removal ----

// Removal by the setup program: driven by install.log with either line end,
// but only this system's files go; a planted foreign path, a file of the
// user's copy and trn4native.ini stay, and with them the folder.
TEST_F(InstallTest, RemovalDeletesOnlyWhatThisSystemWrote) {
  for (const char* line_end : {"\n", "\r\n"}) {
    SCOPED_TRACE(line_end[1] ? "CR LF" : "LF");
    fs::remove_all(data);
    app_reset();
    pick_game();
    set_folder(dir);
    ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
    for (const char* name : {"vx9native.ini", "vx9native.log", "CMOS.VX9", "trn4native.ini", "GAME.DAT"})
      write_binary_file(in_dir(name), name);
    const std::string foreign = temp.file("foreign.txt");
    const std::string outside = dir + "/../outside.txt";
    write_binary_file(foreign, "mine");
    write_binary_file(outside, "mine");
    std::string log;
    for (const std::string& line : logged())
      if (!line.empty()) log += line + line_end;
    log += foreign + line_end + line_end + in_dir("GAME.DAT") + line_end + outside + line_end + dir + line_end;
    write_binary_file(in_dir("install.log"), log);

    ASSERT_EQ(detect_installed(), 1);
    do_action(ACTION_UNINSTALL);
    EXPECT_EQ(g_app.state, STATE_CONFIRM_REMOVAL);
    do_action(ACTION_REMOVE);
    EXPECT_EQ(g_app.state, STATE_REMOVED);
    EXPECT_EQ(g_app.installed, 0);
    EXPECT_STREQ(g_app.installed_location, "");

    for (const char* name : {"VX9.exe", "README.txt", "vx9data.pak", "Uninstall.exe", "VX9.png", "install.log",
                             "vx9native.ini", "vx9native.log", "CMOS.VX9"})
      EXPECT_FALSE(fs::exists(in_dir(name))) << name;
    for (const std::string& gone : {desktop_link(), menu_link()}) EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_FALSE(record_exists());
    for (const std::string& kept : {in_dir("trn4native.ini"), in_dir("GAME.DAT"), foreign, outside})
      EXPECT_TRUE(fs::exists(kept)) << kept;
  }
}

// A location stored with a trailing separator is used without it; a clean
// removal leaves no folder. A record whose folder lost VX9.exe is not an
// installation but its location is remembered.
TEST_F(InstallTest, DetectionAndRemovalThroughTheRecord) {
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  fs::remove(in_dir("VX9.exe"));
  EXPECT_EQ(detect_installed(), 0);
  EXPECT_EQ(std::string(g_app.installed_location), dir);

  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  const std::string stored = dir + PLATFORM_SEPARATOR;
  const PlatformValue location{"InstallLocation", VALUE_TEXT, stored.c_str(), 0};
  ASSERT_TRUE(platform_uninstall_key_write(UNINSTALL_KEY, &location, 1));
  ASSERT_EQ(detect_installed(), 1);
  EXPECT_EQ(std::string(g_app.installed_location), stored);
  EXPECT_EQ(uninstall(g_app.installed_location, 0), 0);
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_TRUE(fs::exists(data + "/Programs"));
  EXPECT_FALSE(record_exists());
}

// A folder is removed only when it is the registered location or holds this
// system's install.log listing its own game program.
TEST_F(InstallTest, OnlyAnInstallationFolderIsRemoved) {
  const std::string other = temp.file("other");
  struct Case {
    const char* what;
    std::string log;  // empty: no install.log
    bool removed;
  } cases[] = {
      {"no log", "", false},
      {"log of another folder", in_dir("VX9.exe") + "\n" + other + "/README.txt\n", false},
      {"log listing its program", other + "/VX9.exe\n" + other + "/README.txt\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"VX9.exe", "CMOS.VX9", "vx9native.ini", "README.txt"}) put_file(other + "/" + name, name);
    fs::remove(other + "/install.log");
    if (!c.log.empty()) write_binary_file(other + "/install.log", c.log);
    EXPECT_EQ(removal_folder_recognised(other.c_str()), c.removed);
    uninstall((other + "/").c_str(), 1);
    for (const char* name : {"VX9.exe", "CMOS.VX9", "vx9native.ini", "README.txt"})
      EXPECT_EQ(fs::exists(other + "/" + name), !c.removed) << name;
  }
  // Nothing registered and no folder: the setup program's Remove does nothing and says so.
  g_app.state = STATE_CONFIRM_REMOVAL;
  do_action(ACTION_REMOVE);
  EXPECT_EQ(g_app.state, STATE_CONFIRM_REMOVAL);
  EXPECT_STREQ(g_app.notice, "Nothing was removed: this folder is not a Zarnok installation.");
}

// The uninstaller started in a folder that is no installation deletes nothing there.
TEST_F(InstallTest, UninstallModeLeavesAForeignFolderAlone) {
  const std::string other = temp.file("other");
  const std::vector<std::string> names = {"Uninstall.exe", "VX9.exe", "CMOS.VX9", "vx9native.ini", "install.log"};
  for (const std::string& name : names) put_file(other + "/" + name, name);
  fs::copy_file(SETUP_PROGRAM_PATH, other + "/Uninstall.exe", fs::copy_options::overwrite_existing);
  fs::permissions(other + "/Uninstall.exe", fs::perms::owner_all);
  TempFolder shots;
  const ProcessResult r =
      run_process(other + "/Uninstall.exe", {},
                  {"HOME=" + home, "XDG_DATA_HOME=" + data, "XDG_DESKTOP_DIR=" + desktop, "SETUP_NOMUSIC=1",
                   "SETUP_SCRIPT=13", "SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=18"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& name : names) EXPECT_TRUE(fs::exists(other + "/" + name)) << name;
  EXPECT_TRUE(fs::exists(shots.file("shot_0018_s6.ppm")));
}

// The uninstaller inside an installation removes everything, its own file
// and the emptied folder included, without any shell.
TEST_F(InstallTest, SelfRemovalRemovesItsOwnFileAndTheFolder) {
  ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
  write_binary_file(in_dir("CMOS.VX9"), "scores");
  fs::copy_file(SETUP_PROGRAM_PATH, in_dir("Uninstall.exe"), fs::copy_options::overwrite_existing);
  TempFolder shots;
  const ProcessResult r =
      run_process(in_dir("Uninstall.exe"), {},
                  {"HOME=" + home, "XDG_DATA_HOME=" + data, "XDG_DESKTOP_DIR=" + desktop, "SETUP_NOMUSIC=1",
                   "SETUP_SCRIPT=13", "SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=18"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(fs::exists(shots.file("shot_0018_s7.ppm")));
  // Windows: a helper removes the file and the folder once the uninstaller has ended.
  for (int wait = 0; wait < 150 && fs::exists(dir); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(dir));
  for (const std::string& gone : {desktop_link(), menu_link()}) EXPECT_FALSE(fs::exists(gone)) << gone;
  EXPECT_FALSE(record_exists());
  EXPECT_EQ(detect_installed(), 0);
}

// An installation from a game copy and into a folder of each unusual name
// (not ASCII, or with a space and an apostrophe): its files, install.log,
// shortcuts and record all name that folder, and the uninstaller started
// there removes it again.
TEST_F(InstallTest, InstallsIntoAndRemovesFromFoldersWithUnusualNames) {
  for (const std::string& name : unusual_folder_names()) {
    SCOPED_TRACE(name);
    const std::string game = temp.file(name) + "/" + name + " (game)";
    make_game_folder(game, exe, 2, 1);
    verify_source(game.c_str(), g_source_set, g_verdict,
                  crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    ASSERT_EQ(g_verdict.verdict, 1) << g_verdict.lines[0];
    dir = temp.file(name) + PLATFORM_SEPARATOR + name;
    set_folder(dir);
    ASSERT_EQ(install(), INSTALL_SUCCEEDED) << error();
    EXPECT_EQ(platform_file_size(in_dir("VX9.exe").c_str()), platform_file_size(VX9_PROGRAM_PATH));
    EXPECT_EQ(read_text_file(in_dir("vx9data.pak")).substr(0, 8), "VX9PAK01");
    EXPECT_EQ(logged(), logged_with_both_shortcuts());
    EXPECT_EQ(record("InstallLocation"), dir);
    EXPECT_EQ(record("UninstallString"), "\"" + in_dir("Uninstall.exe") + "\" /uninstall");
    for (const std::string& link : {desktop_link(), menu_link()}) {
      const std::string text = read_text_file(link);
#ifdef _WIN32
      // The link's working folder, as UTF-16 text.
      std::string wide;
      for (char16_t c : utf8_to_wide(dir.c_str())) {
        wide += static_cast<char>(c & 0xFF);
        wide += static_cast<char>(c >> 8);
      }
      EXPECT_NE(text.find(wide), std::string::npos) << link;
#else
      EXPECT_NE(text.find("Path=" + dir + "\n"), std::string::npos) << text;
#endif
    }
    EXPECT_EQ(detect_installed(), 1);
    EXPECT_EQ(std::string(g_app.installed_location), dir);

    // The uninstaller (this setup program) in the folder removes everything.
    ASSERT_TRUE(platform_copy_file(SETUP_PROGRAM_PATH, in_dir("Uninstall.exe").c_str()));
    TempFolder shots;
    const ProcessResult r =
        run_process(in_dir("Uninstall.exe"), {},
                    {"HOME=" + home, "XDG_DATA_HOME=" + data, "XDG_DESKTOP_DIR=" + desktop, "SETUP_NOMUSIC=1",
                     "SETUP_SCRIPT=13", "SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=18"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(platform_path_kind(shots.file("shot_0018_s7.ppm").c_str()), PATH_FILE);
    for (int wait = 0; wait < 150 && platform_path_kind(dir.c_str()) != PATH_MISSING; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(platform_path_kind(dir.c_str()), PATH_MISSING);
    for (const std::string& gone : {desktop_link(), menu_link()})
      EXPECT_EQ(platform_path_kind(gone.c_str()), PATH_MISSING) << gone;
    EXPECT_FALSE(record_exists());
    EXPECT_EQ(detect_installed(), 0);
  }
}

// ---- The uninstall record's key file ----

TEST_F(InstallTest, KeyFileKeepsTextsExactlyAndRefusesWhatDoesNotFit) {
  const std::string tricky = "C:\\odd\\path\nwith=:signs\ttab";
  const PlatformValue values[] = {
      {"Location", VALUE_TEXT, tricky.c_str(), 0},
      {"Number", VALUE_NUMBER, nullptr, 23539},
      {"Long", VALUE_TEXT, "0123456789", 0},
  };
  ASSERT_TRUE(platform_uninstall_key_write("Test", values, 3));
  std::string out;
  EXPECT_TRUE(platform_uninstall_key_read_text("Test", "Location", 1023, out));
  EXPECT_EQ(out, tricky);
  EXPECT_FALSE(platform_uninstall_key_read_text("Test", "Number", 1023, out));  // not REG_SZ
  EXPECT_FALSE(platform_uninstall_key_read_text("Test", "Missing", 1023, out));
  EXPECT_TRUE(platform_uninstall_key_read_text("Test", "Long", 10, out));
  EXPECT_FALSE(platform_uninstall_key_read_text("Test", "Long", 9, out));
  EXPECT_EQ(out, "");
#ifndef _WIN32
  EXPECT_FALSE(platform_uninstall_key_write("../escape", values, 3));
#endif
  EXPECT_TRUE(platform_uninstall_key_delete("Test"));
  EXPECT_FALSE(platform_uninstall_key_read_text("Test", "Location", 1023, out));
}

TEST(InstallFolders, EveryFolderOfThePathIsCreated) {
  TempFolder temp;
  const std::string dir = temp.file("a/b/c/Zarnok");
  create_folder_path((dir + "/").c_str());
  EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
