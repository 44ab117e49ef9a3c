// Small helpers shared by the test programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct ProcessResult {
  int exit_code = -1;    // -1 when the process did not exit normally
  std::string output;    // standard output and standard error together
};

// Runs a program with arguments (no shell), extra environment entries
// "NAME=value" added to the current environment, in the given folder.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = {},
                          const std::string& folder = "", int timeout_seconds = 60);

// A binary PPM (P6, maxval 255) picture; pixels as 0xRRGGBB.
struct PpmImage {
  int width = 0, height = 0;
  std::string pixels;  // width x height x 3 bytes
  uint32_t at(int x, int y) const;
};
// Reads a P6 file's bytes; false when the header or the size does not fit.
bool parse_ppm(const std::string& bytes, PpmImage* image);

// Sets an environment variable of the test process; a null value removes it.
void set_test_variable(const char* name, const char* value);

std::string read_text_file(const std::string& path);
// A log or other text file written in text mode, with the CR LF line ends of
// the Windows C runtime turned into LF (the file as the POSIX build writes it).
std::string read_log_file(const std::string& path);

// Tests that cross-check against a tool of the Linux host (python3,
// ImageMagick) skip in the Windows build, whose test programs run under Wine.
#ifdef _WIN32
#define SKIP_IN_WINDOWS_BUILD(why) GTEST_SKIP() << "Windows build: " << why
#else
#define SKIP_IN_WINDOWS_BUILD(why) static_cast<void>(0)
#endif
void write_binary_file(const std::string& path, const std::string& bytes);

// Folder names that are not plain ASCII, or hold a space and an apostrophe
// (UTF-8): the host paths of both programs must work inside them.
const std::vector<std::string>& unusual_folder_names();

// Folder for files kept for review (screenshots); created when missing.
std::string test_output_folder();
