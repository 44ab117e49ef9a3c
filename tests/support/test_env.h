// Small helpers shared by the test programs.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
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
// "NAME=value" added to the current environment, in the given folder. A
// program still running after timeout_seconds is killed (exit_code -1); on
// Linux the seconds are its own: the wall-clock time less the time the host
// kept its main thread waiting for a processor.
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

// What the host gives a busy thread: from construction on, a thread of its
// own spins and compares the processor time it gets with the wall-clock time
// that passes. On a quiet machine the share is near 1; with more busy threads
// than cores it falls to the fraction each of them gets. Wall-clock time
// times the share is the time the host actually gave: a test that bounds how
// long something may take in real time bounds that instead, so its limit
// holds on a quiet machine and gives way as far as the host did, no further.
class HostShare {
 public:
  HostShare();
  ~HostShare();
  HostShare(const HostShare&) = delete;
  HostShare& operator=(const HostShare&) = delete;
  double wall_ms() const;
  // Processor time over wall-clock time of the spinning thread since its
  // start; 1 until it has run for a millisecond.
  double share() const;

 private:
  std::chrono::steady_clock::time_point start_;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> started_ns_{-1};  // steady clock of the thread's first look
  std::atomic<int64_t> measured_ns_{0};  // steady clock of its last look
  std::atomic<int64_t> cpu_ns_{0};       // its processor time at the last look
  std::thread thread_;
};

// How long the host held the calling thread back: the time it was ready to
// run but waited for a processor, in milliseconds since the thread started.
// Linux counts it per thread (/proc/thread-self/schedstat, second field);
// elsewhere it reads as 0.
double thread_ready_wait_ms();

// Processor time of the calling thread, in milliseconds.
double thread_cpu_ms();

// The clocks of one thread at one moment (Linux; elsewhere only the clock
// and the processor time): a clock in milliseconds, its processor time, the
// time it waited ready but off a processor (thread_ready_wait_ms), and how
// often it gave up its processor of its own accord (to sleep or to wait).
struct ThreadClocks {
  double clock_ms = 0.0, cpu_ms = 0.0, ready_ms = 0.0;
  long yields = 0;
};

// The host's hold of a thread between two readings of its clocks: the time
// it waited for a processor, and the time that passed while it neither ran,
// nor waited for a processor, nor slept. The machine's own scheduler does not
// see the second: a virtual machine whose processors its host takes away now
// and then loses it, up to hundreds of milliseconds at a time. It is known
// where the thread never gave up its processor of its own accord between
// the readings (all the time it did not run was held), or where it gave it
// up only to sleep until slept_until_ms or less (on the readings' clock):
// then only the time past that, or past the first reading where that came
// later. The hold never exceeds the time the thread did not run, so over
// any interval it leaves at least the thread's processor time.
constexpr double NO_SLEEP = -std::numeric_limits<double>::infinity();
struct HoldStep {
  double held_ms = 0.0;       // all of the hold
  double overslept_ms = 0.0;  // the part past the end of a sleep
};
HoldStep hold_between(const ThreadClocks& before, const ThreadClocks& after, double slept_until_ms = NO_SLEEP);

// How long the host held the calling thread back from construction on (see
// hold_between), reading by reading: a caller that reads at each of its
// events (each stop of a loop, the start and end of each sleep) so counts
// more of the time the machine's scheduler does not see than one that reads
// once around a sleep. Tests whose verdict is about the real time of their
// own thread (a sleep's lateness, its share of the processor) take the hold
// off what they measured. Linux only; elsewhere the hold reads as 0. Read it
// on the thread that made it.
class HostHold {
 public:
  // The thread at one moment: the clock, the thread's processor time, and
  // the hold since construction, all of one reading.
  struct Reading {
    double clock_ms = 0.0;
    double cpu_ms = 0.0;
    double held_ms = 0.0;
    double overslept_ms = 0.0;  // the part of held_ms past the end of sleeps
  };
  // The clock is the steady clock unless given (milliseconds).
  explicit HostHold(double (*clock_ms)() = nullptr);
  Reading read() const { return read_after_sleep(NO_SLEEP); }
  // A reading after the thread slept until due_ms of the clock at most.
  Reading read_after_sleep(double due_ms) const;

 private:
  ThreadClocks read_clocks() const;
  double (*clock_ms_)();
  mutable ThreadClocks last_;
  mutable HoldStep total_;
};

// The outcome of a wait bounded in host time.
struct HostWait {
  bool done = false;     // the condition came true
  bool starved = false;  // the wall-clock cap ended the wait before the host had given the limit
  double wall_ms = 0.0;  // wall-clock time waited
  double share = 1.0;    // the share of a processor a busy thread got meanwhile
  double host_ms() const { return wall_ms * share; }
  // "1234 ms, a busy thread got 12% of a processor (148 ms of host time)".
  std::string describe() const;
};

// Waits until done() holds, testing it every poll_ms, for at most limit_ms of
// host time (see HostShare) and never longer than cap_ms of wall-clock time.
HostWait wait_in_host_time(const std::function<bool()>& done, int limit_ms, int cap_ms = 50000, int poll_ms = 5);
