// Installation: the thread "install" that the Install action starts. It
// creates the install folder, writes the game program the setup program
// carries, README.txt and the data pack, copies the setup program in as the
// uninstaller, adds shortcuts (on POSIX hosts with the game's icon as a PNG
// beside the program) and the per-user uninstall record, and lists
// every file it finished in install.log, which removal reads.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* UNINSTALL_KEY = "VX9Native";
constexpr const char* INSTALL_LOG_FILE = "install.log";
constexpr const char* README_FILE = "README.txt";
constexpr const char* UNINSTALLER_FILE = "Uninstall.exe";
constexpr const char* ICON_FILE = "VX9.png";  // the game's icon for desktop entries (POSIX hosts)
constexpr size_t INSTALL_PATH_SIZE = 1300;  // "<folder>/<file name>"

// The built game program, carried as read-only data (setup/game_program.S).
struct GameProgram {
  const uint8_t* data;
  size_t size;
};
GameProgram embedded_game_program();

// The Install action: progress 0, result 1, error emptied, page 3, then the
// thread. Ignored while an installer runs.
void start_installation();

// The thread body; reads the inputs start_installation took, the verified
// pick (g_source_set, g_verdict) and writes g_app.progress, the result last.
int install_thread(void* unused);

// Writes "<dir>/<name>" whole; true when every byte was written and the file
// closed without error, and then its path is added to install.log.
bool write_install_file(const char* dir, const char* name, const void* data, size_t length);

// Creates every folder of the path that is missing (never a drive such as C:).
void create_folder_path(const char* dir);

// The uninstall record's EstimatedSize: the installed files' total size in KiB.
uint32_t estimated_size_kib(uint64_t total_bytes);
