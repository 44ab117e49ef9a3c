// A program started in the background so that a test can send it a signal
// and time its end (POSIX hosts only; included by *_posix_test.cpp files and
// the Linux-only window tests).
#pragma once

#include "support/test_env.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class SignalChild {
 public:
  // Starts program with extra "NAME=value" environment entries; standard
  // output and error go to a file. SIGINT and SIGTERM start at their default
  // disposition, as in a terminal, whatever the test runner ignores.
  SignalChild(const std::string& program, const std::vector<std::string>& environment) {
    const std::string log = output_.file("output.txt");
    pid_ = fork();
    if (pid_ != 0) return;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    alarm(240);  // never outlives a test that died: no verdict, the waits below bound those
    execve(program.c_str(), argv, environ);
    _exit(127);
  }
  ~SignalChild() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  SignalChild(const SignalChild&) = delete;
  SignalChild& operator=(const SignalChild&) = delete;

  pid_t pid() const { return pid_; }

  // True once the program has a handler for the signal (SDL's or its own):
  // it has got past SDL_Init. False when that does not happen within
  // limit_ms of host time (see HostShare).
  bool wait_for_handler(int signal_number, int limit_ms = 10000) const {
    return wait_in_host_time([&] { return catches(signal_number); }, limit_ms, 50000, 10).done;
  }

  // True once the signal has its default action again (the program ends on
  // it at once); false when that does not happen within limit_ms of host time.
  bool wait_for_default_action(int signal_number, int limit_ms = 10000) {
    wait_in_host_time([&] { return !running() || !catches(signal_number); }, limit_ms, 50000, 10);
    return running() && !catches(signal_number);
  }

  // True once the program's main thread has gone 750 ms of its own time
  // (wall-clock time less the time the host kept it waiting for a
  // processor) almost without processor time: its start-up is over and its
  // loop waits for events. A thread that the host holds back is not idle
  // however little it ran. False when that does not happen within limit_ms
  // of host time or the program ended, and when the host starved the wait
  // (then waited->starved is set: the wait says nothing about the program).
  bool wait_until_idle(HostWait* waited = nullptr, int limit_ms = 20000) {
    MainThreadTimes last{};
    bool have_last = false;
    double quiet_ms = 0.0;
    bool ended = false;  // the program ended: no point waiting on
    const auto start = std::chrono::steady_clock::now();
    const HostWait wait = wait_in_host_time(
                          [&] {
                            ended = !running();
                            if (ended) return true;
                            MainThreadTimes now{};
                            if (!main_thread_times(&now)) return false;
                            now.wall_ms =
                                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                    .count();
                            if (have_last) {
                              const double own = (now.wall_ms - last.wall_ms) - (now.waited_ms - last.waited_ms);
                              const double ran = now.cpu_ms - last.cpu_ms;
                              quiet_ms = ran <= std::max(2.0, 0.1 * own) ? quiet_ms + own : 0.0;
                            }
                            last = now;
                            have_last = true;
                            return quiet_ms >= 750.0;
                          },
                          limit_ms, 50000, 250);
    if (waited) *waited = wait;
    return wait.done && !ended;
  }

  // True while the program has not ended.
  bool running() {
    if (ended_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }

  // Waits for the end; the exit code, -1 after a signal's default action,
  // -2 when the program still runs after limit_ms of host time (see
  // HostShare), or after the wall-clock cap where the host starved the wait
  // (then waited->starved is set: the wait says nothing about the program).
  int wait_for_exit(int limit_ms, HostWait* waited = nullptr) {
    const HostWait wait = wait_in_host_time([&] { return !running(); }, limit_ms);
    if (waited) *waited = wait;
    return wait.done ? exit_code_ : -2;
  }

  // Sends the signal and waits at most limit_ms of host time for the end.
  int signal_and_wait(int signal_number, int limit_ms, HostWait* waited = nullptr) {
    kill(pid_, signal_number);
    return wait_for_exit(limit_ms, waited);
  }

  std::string output() const { return read_text_file(output_.file("output.txt")); }

 private:
  // Whether the program has a handler of its own for the signal.
  bool catches(int signal_number) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      const unsigned long long caught = std::strtoull(line.c_str() + 7, nullptr, 16);
      return (caught & (1ull << (signal_number - 1))) != 0;
    }
    return false;
  }

  struct MainThreadTimes {
    double wall_ms = 0.0;    // filled in by the caller
    double cpu_ms = 0.0;     // processor time
    double waited_ms = 0.0;  // time kept waiting for a processor
  };
  // The main thread's processor time and time kept waiting for a processor
  // (its schedstat); false when unknown.
  bool main_thread_times(MainThreadTimes* times) const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat");
    unsigned long long on_cpu = 0, waited = 0;  // nanoseconds
    if (!(stat >> on_cpu >> waited)) return false;
    times->cpu_ms = static_cast<double>(on_cpu) / 1e6;
    times->waited_ms = static_cast<double>(waited) / 1e6;
    return true;
  }

  TempFolder output_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int exit_code_ = -1;
};
