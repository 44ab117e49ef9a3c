// The switch and the records of the mutation build's slips (slip_prelude.h).
// Linked into the test programs of that build only.
//
//   VX9_SLIP=<id>            switches the site with that id on (decimal)
//   VX9_SLIP_LIST=<file>     writes every site (id, hash of its file's path,
//                            line, kind, and the call of a helper it belongs
//                            to: hash:line:counter, or -) and ends
//   VX9_SLIP_RECORD=<file>   appends, after each test, its name and the ids of
//                            the sites it reached
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
  static std::vector<Site> all;
  return all;
}

const char* const KIND_NAMES[] = {"?",      "call",    "store",      "value",      "const", "addr",   "width",
                                  "branch", "less",    "ternary",    "loop",       "term",  "bound_more",
                                  "bound_less", "sign", "strict",    "jump",       "int",   "port",   "swap"};

std::unique_ptr<std::atomic<uint8_t>[]> hits;
FILE* record = nullptr;

void write_list(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "slips: cannot write %s\n", path);
    std::exit(2);
  }
  for (const Site& site : sites()) {
    std::fprintf(out, "%llu\t%08x\t%u\t%s\t", static_cast<unsigned long long>(site.id), site.file_hash, site.line,
                 KIND_NAMES[site.kind]);
    if (site.caller_counter == 0)
      std::fprintf(out, "-\n");
    else
      std::fprintf(out, "%08x:%u:%u\n", site.caller_file, site.caller_line, site.caller_counter - 1);
  }
  std::fclose(out);
}

void write_hits_at_exit();

class SlipListener : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    if (const char* list = std::getenv("VX9_SLIP_LIST")) {
      write_list(list);
      std::exit(0);
    }
    if (const char* active = std::getenv("VX9_SLIP")) {
      const uint64_t id = std::strtoull(active, nullptr, 10);
      for (size_t i = 0; i < sites().size(); ++i)
        if (sites()[i].id == id) g_slip_active = static_cast<uint32_t>(i);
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
  if (counter >= (1u << 19) || caller_counter >= (1u << 20) || kind >= 32) {
    std::fprintf(stderr, "slips: too many sites in file %u\n", file_index);
    std::abort();
  }
  const uint64_t id = static_cast<uint64_t>(file_index) << 44 | static_cast<uint64_t>(caller_counter) << 24 |
                      static_cast<uint64_t>(counter) << 5 | kind;
  sites().push_back(Site{id, file_hash, line, kind, caller_counter, caller_line, caller_file});
  return static_cast<uint32_t>(sites().size() - 1);
}
