// The game program as a whole: a made-up copy of the game, checked and packed
// by the setup program's own code, runs in the real VX9 from the guest entry
// through the run-time start-up, the game's main routine, the input driver,
// the sound library with its timer and driver, mode 13h and the scheduler
// into the opening screens, and presents the first picture.
#include "platform/platform.h"
#include "runtime/devices.h"
#include "runtime/loader_fixtures.h"
#include "runtime/video.h"
#include "setup/install_progress.h"
#include "setup/pack_writer.h"
#include "setup/source_scan.h"
#include "setup/verify.h"
#include "support/made_up_copy.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Checks the copy as the setup program does and writes its data pack into
// install; false (with the reason added to the test) when either step fails.
bool pack_copy(const std::string& game, const std::string& install) {
  SourceSet set{};
  VerdictReport report{};
  const std::string exe = read_text_file(game + "/VX9.EXE");
  verify_source(game.c_str(), set, report, crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
  EXPECT_EQ(report.verdict, 1) << report.lines[0] << " / " << report.lines[1];
  bool written = false;
  if (report.verdict == 1) {
    InstallProgress progress;
    std::string pack_path;
    written = write_data_pack(install.c_str(), set, report, progress, pack_path);
    EXPECT_TRUE(written) << progress.error;
  }
  source_set_clear(set);
  return written;
}

// The pack's entries, read back.
std::vector<fixture::PackFile> pack_entries(const std::string& pack) {
  std::vector<fixture::PackFile> files;
  const std::vector<uint8_t> b(pack.begin(), pack.end());
  if (b.size() < 12) return files;
  const uint32_t count = fixture::get32(b, 8);
  for (uint32_t i = 0; i < count && 12 + 64 * (i + 1) <= b.size(); ++i) {
    const size_t entry = 12 + 64 * i;
    const std::string name(reinterpret_cast<const char*>(&b[entry]));
    const uint32_t offset = fixture::get32(b, entry + 56), length = fixture::get32(b, entry + 60);
    files.push_back({name, pack.substr(offset, length)});
  }
  return files;
}

struct GameRun {
  ProcessResult process;
  std::string log;
};

// A run of the program (automated, so that it runs without a display) that
// ends after quit_ms (VX9_QUIT) of the program's clock. By default an hour:
// a run that ends on its own then does so however slowly a busy host runs
// it, and one that never ends is killed after two minutes of its own time
// (see run_process).
GameRun run_game(const std::string& install, const std::vector<std::string>& extra, int quit_ms = 3600000) {
  std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VX9_DIR=" + install,
                                          "VX9_QUIT=" + std::to_string(quit_ms)};
  environment.insert(environment.end(), extra.begin(), extra.end());
  GameRun run;
  run.process = run_process(VX9_PROGRAM_PATH, {}, environment, install, 120);
  run.log = read_log_file(install + "/vx9native.log");
  return run;
}

// What the screen must show: the picture's indexes moved up by the first
// colour register of the palette slot it got (1, right after the backdrop),
// register 0 the backdrop colour 0, registers 1-200 the picture's colours
// (each 5-bit channel c becomes 2c + 1), the others never written.
std::string expected_screen(const made_up::Picture& picture) {
  std::string raw(FRAME_PIXELS + 768, '\0');
  for (int i = 0; i < FRAME_PIXELS; ++i) raw[i] = static_cast<char>(picture.indexes[i] + 1);
  auto dac = [&](int reg, uint16_t colour) {
    raw[FRAME_PIXELS + 3 * reg + 0] = static_cast<char>(((colour >> 10) & 31) * 2 + 1);
    raw[FRAME_PIXELS + 3 * reg + 1] = static_cast<char>(((colour >> 5) & 31) * 2 + 1);
    raw[FRAME_PIXELS + 3 * reg + 2] = static_cast<char>((colour & 31) * 2 + 1);
  };
  dac(0, 0);
  for (size_t k = 0; k < picture.palette.size() / 2; ++k)
    dac(static_cast<int>(k) + 1, static_cast<uint16_t>(picture.palette[2 * k] | picture.palette[2 * k + 1] << 8));
  return raw;
}

// A run whose log is watched while it grows: each time it got longer, with
// the milliseconds since the start of the run.
struct WatchedRun {
  GameRun run;
  std::vector<std::pair<double, uintmax_t>> growth;  // (ms since the start, size)
  // When the log first held its first `size` bytes; -1 when it never did.
  double ms_when_log_reached(size_t size) const {
    for (const auto& [ms, bytes] : growth)
      if (bytes >= size) return ms;
    return -1.0;
  }
};

WatchedRun run_game_watching_log(const std::string& install, const std::vector<std::string>& extra, int quit_ms) {
  WatchedRun watched;
  std::atomic<bool> ended{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread runner([&] {
    watched.run = run_game(install, extra, quit_ms);
    ended = true;
  });
  const std::filesystem::path log = install + "/vx9native.log";
  uintmax_t last = 0;
  while (!ended) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(log, error);
    if (!error && size > last) {
      last = size;
      watched.growth.emplace_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), size);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  runner.join();
  return watched;
}

// The log lines that say a run went wrong.
void expect_no_fatal_line(const std::string& log) {
  EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;
  EXPECT_EQ(log.find("unmapped"), std::string::npos) << log;
  EXPECT_EQ(log.find("no recompiled code"), std::string::npos) << log;
}

TEST(WholeProgram, MadeUpCopyRunsToTheFirstPicture) {
  TempFolder game, install;
  made_up::write_game_folder(game.path());
  ASSERT_TRUE(pack_copy(game.path(), install.path()));
  const std::string shots = install.file("shots");
  ASSERT_TRUE(platform_create_folder(shots.c_str()));

  // The run ends once the screen has held a picture for 10 presented frames
  // (the first picture stands for 200 ticks of the game's clock), with that
  // frame dumped.
  const GameRun run = run_game(install.path(), {"VX9_SHOTS=" + shots, "VX9_SHOT_EVERY=0", "VX9_QUIT_PICTURE=10"});
  EXPECT_EQ(run.process.exit_code, 0) << run.process.output << run.log;
  expect_no_fatal_line(run.log);
  ASSERT_NE(run.log.find("VX9_QUIT_PICTURE: the picture held"), std::string::npos) << run.log;
  // The road: the settings read, both drivers recognised and called, the
  // picture's bank loaded.
  EXPECT_NE(run.log.find("open 'CMOS.VX9' -> (pack) ok"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("RM.DRV code verified"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SB16.DIG code verified"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("video mode 13"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("open 'GRAPHICS\\OPENING.GRA' -> (pack) ok"), std::string::npos) << run.log;

  std::vector<PlatformFolderItem> items;
  ASSERT_TRUE(platform_list_folder(shots.c_str(), items));
  std::string raw_name, ppm_name;
  for (const PlatformFolderItem& item : items) {
    if (item.name.ends_with(".raw")) raw_name = item.name;
    if (item.name.ends_with(".ppm")) ppm_name = item.name;
  }
  ASSERT_EQ(items.size(), 2u) << "one frame, as indexes and as a picture";
  ASSERT_FALSE(raw_name.empty());
  ASSERT_FALSE(ppm_name.empty());

  // The guest's own bytes: every pixel and every colour register.
  const made_up::Picture picture = made_up::first_picture();
  const std::string expected = expected_screen(picture);
  const std::string raw = read_text_file(shots + "/" + raw_name);
  ASSERT_EQ(raw.size(), expected.size());
  int wrong_pixels = 0, wrong_colours = 0;
  for (int i = 0; i < FRAME_PIXELS; ++i) wrong_pixels += raw[i] != expected[i];
  for (int i = FRAME_PIXELS; i < FRAME_PIXELS + 768; ++i) wrong_colours += raw[i] != expected[i];
  EXPECT_EQ(wrong_pixels, 0);
  EXPECT_EQ(wrong_colours, 0);

  // What was presented: the registers' 6-bit values widened to 8 bits.
  PpmImage shown;
  ASSERT_TRUE(parse_ppm(read_text_file(shots + "/" + ppm_name), &shown));
  ASSERT_EQ(shown.width, FRAME_WIDTH);
  ASSERT_EQ(shown.height, FRAME_HEIGHT);
  VgaDac dac{};
  std::memcpy(dac.rgb, expected.data() + FRAME_PIXELS, 768);
  uint32_t argb[256];
  palette_to_argb(dac, argb);
  int wrong = 0;
  for (int y = 0; y < FRAME_HEIGHT; ++y)
    for (int x = 0; x < FRAME_WIDTH; ++x)
      if (shown.at(x, y) != (argb[static_cast<uint8_t>(expected[y * FRAME_WIDTH + x])] & 0xFFFFFF)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// Without RM.DRV the game's main routine ends through its own fatal exit: the
// guest's message names the file, the sound library is shut down before it
// ever started (vector 8 is left alone) and the exit status is 1.
TEST(WholeProgram, WithoutTheInputDriverEndsThroughTheGamesFatalExit) {
  TempFolder game, install;
  made_up::write_game_folder(game.path());
  ASSERT_TRUE(pack_copy(game.path(), install.path()));
  std::vector<fixture::PackFile> files = pack_entries(read_text_file(install.file("vx9data.pak")));
  const size_t before = files.size();
  std::erase_if(files, [](const fixture::PackFile& f) { return f.name == "RM.DRV"; });
  ASSERT_EQ(files.size() + 1, before);
  const std::vector<uint8_t> pack = fixture::make_pack(files);
  write_binary_file(install.file("vx9data.pak"), std::string(pack.begin(), pack.end()));

  const GameRun run = run_game(install.path(), {});
  EXPECT_EQ(run.process.exit_code, 1) << run.process.output << run.log;
  // The guest's stream is a text stream: its line end is CR LF.
  EXPECT_NE(run.process.output.find("Cannot open RM.DRV\r"), std::string::npos) << run.process.output;
  expect_no_fatal_line(run.log);
  EXPECT_EQ(run.log.find("VX9_QUIT reached"), std::string::npos) << run.log;
}

// A picture bank shorter than its record ends the game through its own fatal
// exit (status 2, the file named), after sound and timer were running; one
// whose compressed data is noise ends with the runtime's clear error; one
// whose rows lead the decoder out of the screen buffers stops the guest in
// its jump to itself, and the program still ends when asked. None brings the
// program down.
TEST(WholeProgram, DamagedPictureBankNeverBringsTheProgramDown) {
  const std::string bank = made_up::make_picture_bank(made_up::first_picture());
  {
    TempFolder game, install;
    made_up::CopyOptions options;
    options.picture_bank_override = bank.substr(0, bank.size() / 2);
    made_up::write_game_folder(game.path(), options);
    ASSERT_TRUE(pack_copy(game.path(), install.path()));
    const GameRun run = run_game(install.path(), {});
    EXPECT_EQ(run.process.exit_code, 2) << run.process.output << run.log;
    EXPECT_NE(run.process.output.find("Short GRAPHICS\\OPENING.GRA\r"), std::string::npos) << run.process.output;
    expect_no_fatal_line(run.log);
  }
  {
    TempFolder game, install;
    made_up::CopyOptions options;
    std::string noise = bank;
    uint32_t x = 0x2545F491u;
    // Keep the palette record and the width; scramble the compressed data.
    for (size_t i = 2 + 2 + 400 + 4 + 1; i < noise.size(); ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      noise[i] = static_cast<char>(x);
    }
    options.picture_bank_override = noise;
    made_up::write_game_folder(game.path(), options);
    ASSERT_TRUE(pack_copy(game.path(), install.path()));
    // The decoder's output outgrows its string stack: the program stops
    // with the guest address and the reason, not a crash.
    const GameRun run = run_game(install.path(), {});
    EXPECT_EQ(run.process.exit_code, 1) << run.process.output << run.log;
    EXPECT_NE(run.log.find("FATAL: trap at 004002A8: damaged image data"), std::string::npos) << run.log;
  }
  {
    TempFolder game, install;
    made_up::CopyOptions options;
    std::string one_wide = bank;
    // A row width of 1: each pixel goes one row further down, so the
    // destination leaves the two screen buffers after at most 400 pixels.
    const size_t width_at = 2 + 2 + 400;
    ASSERT_EQ(static_cast<uint8_t>(one_wide[width_at]) | static_cast<uint8_t>(one_wide[width_at + 1]) << 8, 320);
    one_wide[width_at] = 1;
    one_wide[width_at + 1] = 0;
    options.picture_bank_override = one_wide;
    made_up::write_game_folder(game.path(), options);
    ASSERT_TRUE(pack_copy(game.path(), install.path()));
    // The guest stops in the decoder and the screen stays empty, so only
    // VX9_QUIT (after 4 s) ends the run, as the user's close would.
    HostShare host;
    const int quit_ms = 4000;
    const WatchedRun watched = run_game_watching_log(install.path(), {"VX9_QUIT_PICTURE=10"}, quit_ms);
    const GameRun& run = watched.run;
    const double host_ms = host.wall_ms() * host.share();
    EXPECT_EQ(run.process.exit_code, 0) << run.process.output << run.log;
    expect_no_fatal_line(run.log);
    EXPECT_EQ(run.log.find("the picture held"), std::string::npos) << run.log;
    // Frames went on being presented while the guest stood still: at least
    // a third of the 70 a second due from the guest's stop to the quit
    // (where the guest's stop also stops the frames, the program shows only
    // the two or so frames before it). The guest stops right after the
    // start-up's last log line, once the picture is read and its first rows
    // decoded: from the time the log reached the quit line to the quit is
    // the time it stood still, give or take that reading and the program's
    // own start (its clock, which the quit counts by, starts after the
    // run's); the third leaves room for both. The frames that come in that
    // time depend on the processor time the program got; a busy thread
    // beside it measures that, and the count due scales with it.
    unsigned frames = 0;
    const size_t quit_line = run.log.find("VX9_QUIT reached after ");
    ASSERT_NE(quit_line, std::string::npos) << run.log;
    EXPECT_EQ(std::sscanf(run.log.c_str() + quit_line, "VX9_QUIT reached after %u frames", &frames), 1);
    const double stopped_at_ms = watched.ms_when_log_reached(quit_line);
    ASSERT_GE(stopped_at_ms, 0.0) << "the log was never seen before its quit line";
    const double stood_ms = quit_ms - stopped_at_ms;
    const double due = 70.0 * stood_ms / 1000.0 / 3.0 * host.share();
    if (due < 5.0)
      GTEST_SKIP() << "the guest stood still " << stood_ms << " ms before the quit; a busy thread beside the run got "
                   << host.share() * 100.0 << "% of a processor";
    EXPECT_GE(frames, due) << "the guest stood still from " << stopped_at_ms << " ms on; a busy thread got "
                           << host.share() * 100.0 << "% of a processor\n"
                           << run.log;
    EXPECT_LT(host_ms, 30000.0) << host.wall_ms() << " ms at a share of " << host.share();
  }
}

}  // namespace
