#include "test_env.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <random>
#else
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

// The time a thread or process waited ready but off a processor, in
// milliseconds, from its schedstat file (second field, nanoseconds); 0 where
// the file cannot be read (hosts other than Linux).
double schedstat_wait_ms(const char* path) {
#ifdef __linux__
  FILE* f = std::fopen(path, "r");
  if (!f) return 0.0;
  unsigned long long on_cpu = 0, waited = 0;  // nanoseconds
  const int fields = std::fscanf(f, "%llu %llu", &on_cpu, &waited);
  std::fclose(f);
  return fields == 2 ? static_cast<double>(waited) / 1e6 : 0.0;
#else
  (void)path;
  return 0.0;
#endif
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// One argument quoted the way the C runtime's command-line parser splits it
// back: backslashes are literal unless they precede a quote.
void append_quoted(std::wstring& line, const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') line.append(backslashes * 2 + 1, L'\\');
    else line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The current environment with the given "NAME=value" entries replacing
// variables of the same name (names compare without case, as on Windows).
std::wstring environment_block(const std::vector<std::string>& extra) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) entries.emplace_back(p);
    FreeEnvironmentStringsW(block);
  }
  auto name_of = [](const std::wstring& entry) {
    // Entries such as "=C:=C:\\" keep their leading '=' in the name.
    const size_t cut = entry.find(L'=', 1);
    return entry.substr(0, cut);
  };
  for (const std::string& item : extra) {
    const std::wstring entry = widen(item);
    const std::wstring name = name_of(entry);
    std::erase_if(entries, [&](const std::wstring& old) {
      return CompareStringOrdinal(name_of(old).c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
    });
    entries.push_back(entry);
  }
  std::wstring block;
  for (const std::wstring& entry : entries) {
    block += entry;
    block += L'\0';
  }
  block += L'\0';
  return block;
}

struct PipeReader {
  HANDLE pipe;
  std::string output;
};

DWORD WINAPI drain_pipe(void* data) {
  auto* reader = static_cast<PipeReader*>(data);
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(reader->pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) reader->output.append(buffer, n);
  return 0;
}

}  // namespace

TempFolder::TempFolder() {
  // A new folder with a random name; create_directory fails on an existing one.
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  std::mt19937 random(seed() ^ GetCurrentProcessId() ^ counter++);
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "vx9test-%08x", static_cast<unsigned>(random()));
    std::error_code ec;
    if (std::filesystem::create_directory(base / name, ec)) {
      path_ = (base / name).string();
      return;
    }
  }
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, const std::string& folder,
                          int timeout_seconds) {
  ProcessResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return result;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE null_input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  OPEN_EXISTING, 0, nullptr);

  const std::wstring wide_program = widen(program);
  std::wstring line;
  append_quoted(line, wide_program);
  for (const std::string& a : arguments) {
    line += L' ';
    append_quoted(line, widen(a));
  }
  std::wstring env = environment_block(environment);
  const std::wstring wide_folder = widen(folder);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_input;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  PROCESS_INFORMATION info{};
  // The program is named directly (no search, no shell).
  const BOOL started = CreateProcessW(wide_program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, env.data(),
                                      wide_folder.empty() ? nullptr : wide_folder.c_str(), &startup, &info);
  CloseHandle(write_end);
  if (null_input != INVALID_HANDLE_VALUE) CloseHandle(null_input);
  if (!started) {
    CloseHandle(read_end);
    return result;
  }
  CloseHandle(info.hThread);

  // The pipe is drained on a thread of its own so a chatty child never blocks
  // on a full pipe while we wait for it with a deadline.
  auto* reader = new PipeReader{read_end, {}};
  HANDLE thread = CreateThread(nullptr, 0, drain_pipe, reader, 0, nullptr);
  const DWORD waited = WaitForSingleObject(info.hProcess, static_cast<DWORD>(timeout_seconds) * 1000u);
  const bool timed_out = waited != WAIT_OBJECT_0;
  if (timed_out) {
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, INFINITE);
  }
  // A descendant may still hold the pipe's write end: give the reader a grace
  // period, then cancel its read. A reader that still does not stop is left
  // to the end of the process with its record.
  bool reader_done = thread == nullptr;
  if (thread) {
    reader_done = WaitForSingleObject(thread, 2000) == WAIT_OBJECT_0;
    if (!reader_done) {
      CancelSynchronousIo(thread);
      reader_done = WaitForSingleObject(thread, 1000) == WAIT_OBJECT_0;
    }
    CloseHandle(thread);
  }
  if (reader_done) {
    result.output = std::move(reader->output);
    CloseHandle(read_end);
    delete reader;
  }
  DWORD code = 0;
  if (!timed_out && GetExitCodeProcess(info.hProcess, &code)) result.exit_code = static_cast<int>(code);
  CloseHandle(info.hProcess);
  return result;
}

#else  // POSIX

namespace {

// How long the host kept a process's main thread ready but off a processor,
// in milliseconds (as thread_ready_wait_ms); 0 where it cannot be read.
double process_ready_wait_ms(pid_t pid) {
  return schedstat_wait_ms(("/proc/" + std::to_string(pid) + "/schedstat").c_str());
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vx9test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  const char* made = mkdtemp(buffer.data());
  path_ = made ? made : "";
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, const std::string& folder,
                          int timeout_seconds) {
  ProcessResult result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(pipe_fds[1], 1);
    dup2(pipe_fds[1], 2);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(pipe_fds[1]);
  // The output is read as it comes; between reads the child's own time is
  // checked: the wall-clock time since its start less the time the host
  // kept its main thread waiting for a processor. Past the timeout the child
  // is killed.
  const auto start = std::chrono::steady_clock::now();
  const double waited_at_start = process_ready_wait_ms(pid);
  bool killed = false;
  char buffer[4096];
  for (;;) {
    pollfd readable{pipe_fds[0], POLLIN, 0};
    const int ready = poll(&readable, 1, 100);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
      if (n > 0) result.output.append(buffer, static_cast<size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
    const double wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!killed && wall_ms - (process_ready_wait_ms(pid) - waited_at_start) > timeout_seconds * 1000.0) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#endif

namespace {

// Processor time of the calling thread, in nanoseconds.
int64_t thread_cpu_ns() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>(static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) * 100;
#else
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
}

int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

HostShare::HostShare() : start_(std::chrono::steady_clock::now()) {
  thread_ = std::thread([this] {
    const int64_t cpu_start = thread_cpu_ns();
    started_ns_ = steady_ns();
    while (!stop_.load(std::memory_order_relaxed)) {
      cpu_ns_.store(thread_cpu_ns() - cpu_start, std::memory_order_relaxed);
      measured_ns_.store(steady_ns(), std::memory_order_relaxed);
    }
  });
}

HostShare::~HostShare() {
  stop_ = true;
  thread_.join();
}

double HostShare::wall_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

double HostShare::share() const {
  const int64_t started = started_ns_.load();
  // Up to now, not to the thread's last look: a thread the host has not run
  // for a while has not looked for a while either.
  const int64_t wall = steady_ns() - started;
  // Too short a look says nothing yet: a thread that has not run counts as quiet.
  if (started < 0 || measured_ns_.load() - started < 1000000) return 1.0;
  return std::min(1.0, static_cast<double>(cpu_ns_.load()) / static_cast<double>(wall));
}

double thread_ready_wait_ms() { return schedstat_wait_ms("/proc/thread-self/schedstat"); }

double thread_cpu_ms() { return static_cast<double>(thread_cpu_ns()) / 1e6; }

HoldStep hold_between(const ThreadClocks& before, const ThreadClocks& after, double slept_until_ms) {
  HoldStep step;
  // The time the thread did not run; the hold lies within it.
  const double off = std::max(0.0, after.clock_ms - before.clock_ms - (after.cpu_ms - before.cpu_ms));
  const double waited = std::clamp(after.ready_ms - before.ready_ms, 0.0, off);
  double unseen = 0.0;
  const double from = std::max(before.clock_ms, slept_until_ms);
  if (after.yields == before.yields || slept_until_ms != NO_SLEEP) {
    // Past the sleep's end it neither slept, nor ran, nor waited: the
    // processor time and the wait of the whole interval come off, as either
    // may lie past that end.
    unseen = std::clamp(after.clock_ms - from - waited - (after.cpu_ms - before.cpu_ms), 0.0, off - waited);
    if (from > before.clock_ms) step.overslept_ms = unseen;
  }
  step.held_ms = waited + unseen;
  return step;
}

HostHold::HostHold(double (*clock_ms)()) : clock_ms_(clock_ms), last_(read_clocks()) {}

ThreadClocks HostHold::read_clocks() const {
  ThreadClocks clocks;
  const auto clock = [this] { return clock_ms_ ? clock_ms_() : static_cast<double>(steady_ns()) / 1e6; };
#ifdef __linux__
  // The waiting time is brought up to date only when the thread gets a
  // processor again: read it on both sides of the clocks, and again where
  // the host held the thread in between, so that the clocks and the waiting
  // time are of one moment.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double ready_before = thread_ready_wait_ms();
    clocks.clock_ms = clock();
    clocks.cpu_ms = thread_cpu_ms();
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    clocks.yields = usage.ru_nvcsw;
    clocks.ready_ms = thread_ready_wait_ms();
    if (clocks.ready_ms == ready_before) break;
  }
#else
  clocks.clock_ms = clock();
  clocks.cpu_ms = thread_cpu_ms();
#endif
  return clocks;
}

HostHold::Reading HostHold::read_after_sleep(double due_ms) const {
  const ThreadClocks now = read_clocks();
#ifdef __linux__
  const HoldStep step = hold_between(last_, now, due_ms);
  total_.held_ms += step.held_ms;
  total_.overslept_ms += step.overslept_ms;
#else
  (void)due_ms;
#endif
  last_ = now;
  return {now.clock_ms, now.cpu_ms, total_.held_ms, total_.overslept_ms};
}

std::string HostWait::describe() const {
  char text[160];
  std::snprintf(text, sizeof text, "%.0f ms, a busy thread got %.0f%% of a processor (%.0f ms of host time)", wall_ms,
                share * 100.0, host_ms());
  return text;
}

HostWait wait_in_host_time(const std::function<bool()>& done, int limit_ms, int cap_ms, int poll_ms) {
  HostShare host;
  HostWait wait;
  for (;;) {
    wait.done = done();
    wait.wall_ms = host.wall_ms();
    wait.share = host.share();
    if (wait.done || wait.host_ms() > limit_ms) break;
    if (wait.wall_ms > cap_ms) {
      wait.starved = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
  }
  return wait;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string read_text_file(const std::string& path) {
  std::string text;
  FILE* file = platform_open_file(path.c_str(), "rb");
  if (!file) return text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

std::string read_log_file(const std::string& path) {
  std::string text = read_text_file(path);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void write_binary_file(const std::string& path, const std::string& bytes) {
  FILE* file = platform_open_file(path.c_str(), "wb");
  if (!file) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

const std::vector<std::string>& unusual_folder_names() {
  static const std::vector<std::string> names = {"José Zarnok", "Зарнок", "ザルノク", "Zarnok's game"};
  return names;
}

std::string test_output_folder() {
  const char* env = std::getenv("VX9_TEST_OUTPUT_DIR");
  std::string folder = env && *env ? env : (std::filesystem::temp_directory_path() / "vx9-test-output").string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void set_test_variable(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

uint32_t PpmImage::at(int x, int y) const {
  const auto* p = reinterpret_cast<const uint8_t*>(pixels.data()) + (static_cast<size_t>(y) * width + x) * 3;
  return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

bool parse_ppm(const std::string& bytes, PpmImage* image) {
  int consumed = 0;
  if (std::sscanf(bytes.c_str(), "P6\n%d %d\n255\n%n", &image->width, &image->height, &consumed) != 2 ||
      consumed == 0)
    return false;
  image->pixels = bytes.substr(static_cast<size_t>(consumed));
  return image->pixels.size() == static_cast<size_t>(image->width) * image->height * 3;
}
