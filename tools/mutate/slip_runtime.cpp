// The switch and the records of the mutation build's slips (slip_prelude.h).
// Linked into the test programs of that build only.
//
//   VX9_SLIP=<id>            switches the site with that id on (decimal)
//   VX9_SLIP_LIST=<file>     writes every site (id, hash of its file's path,
//                            line, kind, and the call of a helper it belongs
//                            to: hash:line:counter, or -) and ends
//   VX9_SLIP_RECORD=<file>   appends, after each test, its name and the ids of
//                            the sites it reached
//   VX9_SLIP_SERVER=1        serves runs (main, at the end)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

uint32_t g_slip_active = ~0u;
std::atomic<uint8_t>* g_slip_hits = nullptr;

namespace {

struct Site {
  uint64_t id;
  uint32_t file_hash;
  uint32_t line;
  uint32_t kind;
  uint32_t caller_counter;  // one more than the call's counter; 0: no call
  uint32_t caller_line;
  uint32_t caller_file;
};

std::vector<Site>& sites() {
  static std::vector<Site> all = [] {
    std::vector<Site> room;
    room.reserve(1u << 18);  // every site of a program, without a copy on the way
    return room;
  }();
  return all;
}

const char* const KIND_NAMES[] = {"?",          "call",      "store",     "value",      "const",      "addr",
                                  "width",      "branch",    "less",      "ternary",    "loop",       "term",
                                  "bound_more", "bound_less", "sign",     "strict",     "jump",       "int",
                                  "port",       "swap",      "true",      "false",      "neighbour",  "mask_up",
                                  "mask_down",  "mask_top",  "mask_bottom", "guest_sign"};
constexpr uint32_t KIND_COUNT = sizeof(KIND_NAMES) / sizeof(KIND_NAMES[0]);
// The forms of a kind (slip_prelude.h), above its 5 bits: a kind's name is
// then `kind:form`.
const char* const FORM_NAMES[] = {"", "named", "record", "tail", "bool", "char", "arg", "literal", "stop"};
constexpr uint32_t FORM_COUNT = sizeof(FORM_NAMES) / sizeof(FORM_NAMES[0]);
constexpr uint32_t KIND_BITS = 5;

// The index of the site with that id (~0u: none), found by halves in a
// table sorted by id once per program (a server makes it before it forks).
uint32_t index_of(uint64_t id) {
  static const std::vector<std::pair<uint64_t, uint32_t>> by_id = [] {
    std::vector<std::pair<uint64_t, uint32_t>> table;
    table.reserve(sites().size());
    for (size_t i = 0; i < sites().size(); ++i) table.emplace_back(sites()[i].id, static_cast<uint32_t>(i));
    std::sort(table.begin(), table.end());
    return table;
  }();
  const auto it = std::lower_bound(by_id.begin(), by_id.end(), std::make_pair(id, 0u));
  return it != by_id.end() && it->first == id ? it->second : ~0u;
}

std::unique_ptr<std::atomic<uint8_t>[]> hits;
FILE* record = nullptr;

void write_list(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "slips: cannot write %s\n", path);
    std::exit(2);
  }
  for (const Site& site : sites()) {
    const uint32_t form = site.kind >> KIND_BITS;
    std::fprintf(out, "%llu\t%08x\t%u\t%s%s%s\t", static_cast<unsigned long long>(site.id), site.file_hash,
                 site.line, KIND_NAMES[site.kind & ((1u << KIND_BITS) - 1)], form != 0 ? ":" : "", FORM_NAMES[form]);
    if (site.caller_counter == 0)
      std::fprintf(out, "-\n");
    else
      std::fprintf(out, "%08x:%u:%u\n", site.caller_file, site.caller_line, site.caller_counter - 1);
  }
  std::fclose(out);
}

void write_hits_at_exit();

// Reads the switches at the program's start (main, before the tests): not in a
// listener, since gtest silences every listener in the child of a threadsafe
// death test, and the slip must be planted there too.
void start_slips() {
  if (const char* list = std::getenv("VX9_SLIP_LIST")) {
    write_list(list);
    std::exit(0);
  }
  if (const char* active = std::getenv("VX9_SLIP")) {
    const uint64_t id = std::strtoull(active, nullptr, 10);
    g_slip_active = index_of(id);
    if (g_slip_active == ~0u) {
      std::fprintf(stderr, "slips: no site %llu in this program\n", static_cast<unsigned long long>(id));
      std::exit(3);
    }
  }
  if (const char* path = std::getenv("VX9_SLIP_RECORD")) {
    record = std::fopen(path, "a");
    if (record == nullptr) {
      std::fprintf(stderr, "slips: cannot write %s\n", path);
      std::exit(2);
    }
    hits.reset(new std::atomic<uint8_t>[sites().size()]());
    g_slip_hits = hits.get();
    std::atexit(write_hits_at_exit);
  }
}

// A served run's processor limit per test (name, seconds), when the request
// gives them: each test may take its own limit from its start, so that a
// test that hangs is stopped after its own limit, not the whole run's.
std::vector<std::pair<std::string, double>> test_limits;

void limit_this_test(const ::testing::TestInfo& test) {
  if (test_limits.empty()) return;
  const std::string name = std::string(test.test_suite_name()) + "." + test.name();
  for (const auto& [limited, seconds] : test_limits) {
    if (limited != name) continue;
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const double spent = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                         static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    const rlimit limit{static_cast<rlim_t>(spent + seconds) + 1, RLIM_INFINITY};
    setrlimit(RLIMIT_CPU, &limit);
    return;
  }
}

class SlipListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override { limit_this_test(test); }
  void OnTestEnd(const ::testing::TestInfo& test) override { write_hits(test); }

 public:
  static void write_hits(const ::testing::TestInfo& test) {
    if (record == nullptr) return;
    std::string line = std::string(test.test_suite_name()) + "." + test.name() + "\t";
    for (size_t i = 0; i < sites().size(); ++i) {
      if (hits[i].exchange(0, std::memory_order_relaxed) == 0) continue;
      line += std::to_string(sites()[i].id);
      line += ' ';
    }
    line += '\n';
    std::fputs(line.c_str(), record);
    std::fflush(record);
  }
};

// A death test's child ends inside its test: what it reached counts too.
void write_hits_at_exit() {
  if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
    SlipListener::write_hits(*test);
}

const bool listener_added = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SlipListener);
  return true;
}();

}  // namespace

uint32_t slip_register(uint32_t file_index, uint32_t file_hash, uint32_t counter, uint32_t line, uint32_t kind,
                       uint32_t caller_counter, uint32_t caller_line, uint32_t caller_file) {
  if (counter >= (1u << 19) || caller_counter >= (1u << 20)) {
    std::fprintf(stderr, "slips: too many sites in file %u\n", file_index);
    std::abort();
  }
  if ((kind & ((1u << KIND_BITS) - 1)) >= KIND_COUNT || (kind >> KIND_BITS) >= FORM_COUNT) {
    std::fprintf(stderr, "slips: unknown kind %u in file %u\n", kind, file_index);
    std::abort();
  }
  const uint64_t id = static_cast<uint64_t>(file_index) << 44 | static_cast<uint64_t>(caller_counter) << 24 |
                      static_cast<uint64_t>(counter) << 5 | (kind & ((1u << KIND_BITS) - 1));
  sites().push_back(Site{id, file_hash, line, kind, caller_counter, caller_line, caller_file});
  return static_cast<uint32_t>(sites().size() - 1);
}

// The test programs' main in this build. Started with VX9_SLIP_SERVER set,
// a program serves runs instead of running its tests: it reads requests
// from its standard input, one a line,
//
//   <slip id, or - for none> TAB <test filter> TAB <processor seconds> TAB <output file>
//     [TAB <test>=<processor seconds>:<test>=<processor seconds>...]
//
// and for each forks a child that goes on as the program started with
// VX9_SLIP=<id> and --gtest_filter=<filter> would: its output in the file,
// in a process group of its own, with that limit of processor time
// (RLIMIT_CPU), and the limit each test may take from its start where the
// request gives them. The server answers with the child's pid on a line when it
// starts, and with "exit <code>" or "signal <number>" when it has ended
// (with whatever it left behind killed). A run so spares the program's
// start: loading it and registering every site, most of a short test's
// time.
namespace {

constexpr rlim_t CHILD_ADDRESS_SPACE = rlim_t{2} << 30;  // 2 GiB

std::vector<std::string> split_on(const std::string& line, char separator) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find(separator, from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// Serves requests until its input ends (false: the server is done), or
// returns true in a child, which then runs its tests with `args`.
bool serve(std::vector<std::string>& args) {
  index_of(0);  // the table, made once for every child
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> request = split_on(line, '\t');
    if (request.size() != 4 && request.size() != 5) {
      std::printf("bad request\n");
      std::fflush(stdout);
      continue;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      // A slip can make a test fail in a loop, and gtest keeps every failure
      // in memory: past this much address space the run's allocations fail
      // (the test fails) before the runs beside it lose theirs.
      const rlimit space{CHILD_ADDRESS_SPACE, CHILD_ADDRESS_SPACE};
      setrlimit(RLIMIT_AS, &space);
      const rlim_t seconds = std::strtoul(request[2].c_str(), nullptr, 10);
      if (request.size() == 5) {
        // Each test's own limit from its start: SIGXCPU at the soft limit,
        // which the tests' starts raise (the hard limit is never raised).
        const std::vector<std::string> tests = split_on(request[4], ':');
        for (const std::string& test : tests) {
          const size_t equals = test.rfind('=');
          if (equals == std::string::npos) continue;
          test_limits.emplace_back(test.substr(0, equals), std::strtod(test.c_str() + equals + 1, nullptr));
        }
        const rlimit limit{seconds, RLIM_INFINITY};
        setrlimit(RLIMIT_CPU, &limit);
      } else {
        const rlimit limit{seconds, seconds + 2};
        setrlimit(RLIMIT_CPU, &limit);
      }
      const int out = open(request[3].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int none = open("/dev/null", O_RDONLY);
      if (out < 0 || none < 0) _exit(2);
      dup2(out, 1);
      dup2(out, 2);
      dup2(none, 0);
      close(out);
      close(none);
      if (request[0] == "-")
        unsetenv("VX9_SLIP");
      else
        setenv("VX9_SLIP", request[0].c_str(), 1);
      args.push_back("--gtest_filter=" + request[1]);
      return true;
    }
    if (pid < 0) {
      std::printf("exit 125\n");
      std::fflush(stdout);
      continue;
    }
    std::printf("%d\n", static_cast<int>(pid));
    std::fflush(stdout);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    kill(-pid, SIGKILL);  // a process the run left behind
    if (WIFSIGNALED(status))
      std::printf("signal %d\n", WTERMSIG(status));
    else
      std::printf("exit %d\n", WEXITSTATUS(status));
    std::fflush(stdout);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  bool served = false;
  if (std::getenv("VX9_SLIP_SERVER") != nullptr) {
    unsetenv("VX9_SLIP_SERVER");  // not for the death tests' children
    if (!serve(args)) return 0;
    served = true;
  }
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  int count = static_cast<int>(args.size());
  ::testing::InitGoogleTest(&count, pointers.data());
  start_slips();
  const int code = RUN_ALL_TESTS();
  if (served) {
    // A served run has said all it has to say: no teardown of the program.
    std::fflush(nullptr);
    _exit(code);
  }
  return code;
}
