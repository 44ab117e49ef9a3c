// Host paths in folders whose names are not plain ASCII: the platform layer's
// file operations on such names, and the game program copied with its data
// pack into such a folder (pack, settings, log and WAV dump all beside it).
#include "platform/platform.h"
#include "support/test_env.h"
#include "tests/runtime/loader_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The item called `name` in a listing, or null.
const PlatformFolderItem* listed_item(const std::vector<PlatformFolderItem>& items, const std::string& name) {
  for (const PlatformFolderItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

TEST(HostFiles, EveryOperationTakesUtf8Names) {
  TempFolder temp;
  for (const std::string& name : unusual_folder_names()) {
    SCOPED_TRACE(name);
    const std::string folder = temp.file(name);
    ASSERT_TRUE(platform_create_folder(folder.c_str()));
    EXPECT_EQ(platform_path_kind(folder.c_str()), PATH_FOLDER);
    EXPECT_TRUE(platform_is_folder(folder.c_str()));

    // A file named like its folder, written, measured and read back.
    const std::string file = folder + "/" + name + ".txt";
    FILE* out = platform_open_file(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite("first", 1, 5, out), 5u);
    EXPECT_EQ(std::fclose(out), 0);
    EXPECT_EQ(platform_path_kind(file.c_str()), PATH_FILE);
    EXPECT_EQ(platform_file_size(file.c_str()), 5);
    EXPECT_EQ(read_text_file(file), "first");

    // Replaced in one step by a temporary file beside it.
    const std::string temporary = file + ".tmp";
    write_binary_file(temporary, "second!");
    ASSERT_TRUE(platform_replace_file(temporary.c_str(), file.c_str()));
    EXPECT_EQ(read_text_file(file), "second!");
    EXPECT_EQ(platform_path_kind(temporary.c_str()), PATH_MISSING);

    // The listing gives the names back exactly, with kinds and sizes.
    const std::string inner = folder + "/" + name;
    ASSERT_TRUE(platform_create_folder(inner.c_str()));
    std::vector<PlatformFolderItem> items;
    ASSERT_TRUE(platform_list_folder(folder.c_str(), items));
    ASSERT_EQ(items.size(), 2u);
    const PlatformFolderItem* listed_file = listed_item(items, name + ".txt");
    const PlatformFolderItem* listed_folder = listed_item(items, name);
    ASSERT_NE(listed_file, nullptr);
    ASSERT_NE(listed_folder, nullptr);
    EXPECT_FALSE(listed_file->is_folder);
    EXPECT_EQ(listed_file->size, 7u);
    EXPECT_TRUE(listed_folder->is_folder);

    // The current folder, set and read.
    const std::string previous = platform_current_folder();
    ASSERT_FALSE(previous.empty());
    ASSERT_TRUE(platform_set_current_folder(inner.c_str()));
    const std::string current = platform_current_folder();
    EXPECT_EQ(current.substr(current.size() - name.size()), name);
    write_binary_file("relative.dat", "here");
    EXPECT_EQ(read_text_file(inner + "/relative.dat"), "here");
    ASSERT_TRUE(platform_set_current_folder(previous.c_str()));

    // Removal: a folder only when it is empty, a file never as a folder.
    EXPECT_FALSE(platform_delete_file(inner.c_str()));
    EXPECT_FALSE(platform_remove_empty_folder(inner.c_str()));
    EXPECT_TRUE(platform_delete_file((inner + "/relative.dat").c_str()));
    EXPECT_TRUE(platform_remove_empty_folder(inner.c_str()));
    EXPECT_TRUE(platform_delete_file(file.c_str()));
    EXPECT_EQ(platform_path_kind(file.c_str()), PATH_MISSING);
    EXPECT_EQ(platform_file_size(file.c_str()), -1);
    EXPECT_TRUE(platform_remove_empty_folder(folder.c_str()));
    EXPECT_EQ(platform_path_kind(folder.c_str()), PATH_MISSING);
    EXPECT_FALSE(platform_list_folder(folder.c_str(), items));
    EXPECT_TRUE(items.empty());
  }
}

// The game program's own file name, as built.
std::string program_file_name() {
  const std::string path = VX9_PROGRAM_PATH;
  return path.substr(path.find_last_of("\\/") + 1);
}

std::string log_of(const std::string& folder) { return read_log_file(folder + "/vx9native.log"); }

// The game program copied with a data pack into a folder of each unusual
// name and started there (from another current folder, without VX9_DIR):
// it reads its pack, writes its log and settings file beside it, reads the
// settings back at the next start, and dumps its sound to a file whose name
// is not ASCII either. The pack's executable is a small stand-in: the run
// ends early (the stand-in is not the game), after the settings are saved.
TEST(GameProgram, RunsFromFoldersWithUnusualNames) {
  TempFolder temp;
  const fixture::LeFile exe = fixture::make_le();
  const std::vector<uint8_t> pack =
      fixture::make_pack({{"VX9.EXE", std::string(exe.bytes.begin(), exe.bytes.end())}});
  const std::string program = read_text_file(VX9_PROGRAM_PATH);
  ASSERT_FALSE(program.empty());
  for (const std::string& name : unusual_folder_names()) {
    SCOPED_TRACE(name);
    const std::string folder = temp.file(name);
    ASSERT_TRUE(platform_create_folder(folder.c_str()));
    const std::string copy = folder + "/" + program_file_name();
    ASSERT_TRUE(platform_copy_file(VX9_PROGRAM_PATH, copy.c_str()));
    ASSERT_TRUE(platform_make_executable(copy.c_str()));
    write_binary_file(folder + "/vx9data.pak", std::string(pack.begin(), pack.end()));
    const std::string wav = folder + "/звук " + name + ".wav";
    const std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VX9_DIR=",
                                                  "VX9_WAVOUT=" + wav};

    const ProcessResult first = run_process(copy, {}, environment, temp.path(), 60);
    std::string log = log_of(folder);
    EXPECT_NE(log.find("data pack: 1 files\n"), std::string::npos) << log << first.output;
    EXPECT_NE(log.find("loaded VX9.EXE: LE at 280, 5 fixups\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("no LE header"), std::string::npos) << log;
    const std::string settings = read_log_file(folder + "/vx9native.ini");
    EXPECT_NE(settings.find("\nvolume=100\n"), std::string::npos) << settings;
    const std::string sound = read_text_file(wav);
    ASSERT_GE(sound.size(), 44u);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_EQ(sound.substr(8, 8), "WAVEfmt ");

    // A changed setting is read back at the next start (and saved again).
    write_binary_file(folder + "/vx9native.ini", "volume=37\nwindow=640x400\n");
    const ProcessResult second = run_process(copy, {}, environment, temp.path(), 60);
    const std::string again = read_log_file(folder + "/vx9native.ini");
    EXPECT_NE(again.find("\nwindow=640x400\n"), std::string::npos) << again << second.output;
    EXPECT_NE(again.find("\nvolume=37\n"), std::string::npos) << again;
    log = log_of(folder);
    EXPECT_NE(log.find("loaded VX9.EXE: LE at 280, 5 fixups\n"), std::string::npos) << log;
  }
}

}  // namespace
