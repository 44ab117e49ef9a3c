// The switch and the records of the mutation build's slips (slip_prelude.h).
// Linked into the test programs of that build only.
//
//   VX9_SLIP=<id>            switches the site with that id on (decimal)
//   VX9_SLIP_LIST=<file>     writes every site (id, hash of its file's path,
//                            line, kind) and ends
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
  uint32_t id;
  uint32_t file_hash;
  uint32_t line;
  uint32_t kind;
};

std::vector<Site>& sites() {
  static std::vector<Site> all;
  return all;
}

const char* const KIND_NAMES[] = {"?", "call", "store", "value", "const", "addr", "width", "branch"};

std::unique_ptr<std::atomic<uint8_t>[]> hits;
FILE* record = nullptr;

void write_list(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "slips: cannot write %s\n", path);
    std::exit(2);
  }
  for (const Site& site : sites())
    std::fprintf(out, "%u\t%08x\t%u\t%s\n", site.id, site.file_hash, site.line, KIND_NAMES[site.kind]);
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
      const uint32_t id = static_cast<uint32_t>(std::strtoul(active, nullptr, 10));
      for (size_t i = 0; i < sites().size(); ++i)
        if (sites()[i].id == id) g_slip_active = static_cast<uint32_t>(i);
      if (g_slip_active == ~0u) {
        std::fprintf(stderr, "slips: no site %u in this program\n", id);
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

uint32_t slip_register(uint32_t file_index, uint32_t file_hash, uint32_t counter, uint32_t line, uint32_t kind) {
  if (counter >= (1u << 17)) {
    std::fprintf(stderr, "slips: too many sites in file %u\n", file_index);
    std::abort();
  }
  sites().push_back(Site{file_index << 20 | counter << 3 | kind, file_hash, line, kind});
  return static_cast<uint32_t>(sites().size() - 1);
}
