// Run-time library stream flush and position (unit 43), and the entry sets
// of the date and time routines and of unit 43: the flush's write loop, the
// seek back over read-ahead, the position with buffered bytes, removal, and
// the stops in the sound library's table stretch.
#include "tests/translated/entry_set.h"
#include "tests/translated/interrupt_seam.h"
#include "tests/translated/rtl_fixture.h"

#include "translated/units.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace rtl;

namespace {

constexpr uint32_t GETPID = 0x00436E96u;
constexpr uint32_t FLUSH = 0x00436E9Cu;
constexpr uint32_t FTELL = 0x00436F75u;
constexpr uint32_t REMOVE = 0x00436FB7u;
constexpr uint32_t WRITE_RAW = 0x0043A27Au;
constexpr uint32_t FFLUSH = 0x0043A2EEu;
constexpr uint32_t DELETE_FILE = 0x0043A2FEu;
constexpr uint32_t PSP_SELECTOR = 0x005453BCu;

constexpr uint32_t S = 0x00600000u;       // the stream record
constexpr uint32_t BUFFER = 0x00610000u;  // its buffer, at a 64 KiB boundary
constexpr uint32_t NAME = 0x00602000u;
constexpr uint32_t HANDLE = 7;

constexpr uint32_t READ = 0x0001u, WRITE = 0x0002u, END = 0x0010u, ERROR = 0x0020u, APPEND = 0x0080u,
                   PENDING = 0x1000u, TERMINAL = 0x2000u;

uint32_t flags() { return mem_read32(S + 0x0C); }
uint32_t count() { return mem_read32(S + 0x04); }
uint32_t next() { return mem_read32(S + 0x00); }

class RtlFlush : public RtlTest {
 protected:
  struct Write {
    uint32_t handle, buffer, count;
    bool operator==(const Write& o) const { return handle == o.handle && buffer == o.buffer && count == o.count; }
  };
  std::deque<uint32_t> write_answers;
  std::vector<Write> writes;
  struct Seek {
    uint32_t handle, offset, origin;
    bool operator==(const Seek& o) const { return handle == o.handle && offset == o.offset && origin == o.origin; }
  };
  std::vector<Seek> seeks;
  uint32_t seek_answer = 0;
  uint32_t tell_answer = 100;
  std::vector<uint32_t> fflushed;

  void SetUp() override {
    RtlTest::SetUp();
    harness_stub(WRITE_RAW, [this] {
      writes.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX], g_cpu.regs[EBX]});
      ASSERT_FALSE(write_answers.empty());
      g_cpu.regs[EAX] = write_answers.front();
      write_answers.pop_front();
    });
    harness_stub(LSEEK, [this] {
      seeks.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX], g_cpu.regs[EBX]});
      g_cpu.regs[EAX] = seek_answer;
    });
    harness_stub(TELL, [this] {
      EXPECT_EQ(g_cpu.regs[EAX], HANDLE);
      g_cpu.regs[EAX] = tell_answer;
    });
    // Stands in for the library's flush: the output is written, nothing pending.
    harness_stub(FFLUSH, [this] {
      fflushed.push_back(g_cpu.regs[EAX]);
      tell_answer += count();  // the handle moves on over what is written
      mem_write32(S + 0x0C, flags() & ~PENDING);
      mem_write32(S + 0x04, 0);
      g_cpu.regs[EAX] = 0;
    });
    harness_plant32(ERRNO, 99);
  }

  void plant_stream(uint32_t stream_flags, uint32_t bytes, uint32_t buffer = BUFFER) {
    harness_plant32(S + 0x00, buffer + 3);
    harness_plant32(S + 0x04, bytes);
    harness_plant32(S + 0x08, buffer);
    harness_plant32(S + 0x0C, stream_flags);
    harness_plant32(S + 0x10, HANDLE);
  }
  uint32_t flush() {
    const KeptRegisters kept = {{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}};
    plant_kept(kept);
    harness_set_reg(EAX, S);
    call(FLUSH);
    expect_kept(kept);
    // The buffer is empty afterwards in every case.
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(next(), mem_read32(S + 0x08));
    EXPECT_EQ(flags() & PENDING, 0u);
    return harness_reg(EAX);
  }
  uint32_t ftell() {
    plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
    harness_set_reg(EAX, S);
    call(FTELL);
    expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
    return harness_reg(EAX);
  }
};

TEST_F(RtlFlush, WithoutABufferNothingIsWrittenOrSought) {
  plant_stream(WRITE | PENDING | END, 7, 0);
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(next(), 0u);
  EXPECT_EQ(flags(), WRITE | END);  // only the read-ahead path clears the end mark
  plant_stream(READ | END, 5, 0);
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(flags(), READ | END);  // the end mark stays without a buffer
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(seeks.empty());
}

TEST_F(RtlFlush, ReadAheadIsSoughtBackUnlessATerminal) {
  plant_stream(READ | END, 10);
  seek_answer = 90;
  EXPECT_EQ(flush(), 0u);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0], (Seek{HANDLE, static_cast<uint32_t>(-10), 1}));
  EXPECT_EQ(flags(), READ);
  // 64 KiB read ahead, sought back to a position with FFFFh in its low word.
  plant_stream(READ, 0x10000);
  seek_answer = 0x1FFFF;
  EXPECT_EQ(flush(), 0u);
  ASSERT_EQ(seeks.size(), 2u);
  EXPECT_EQ(seeks[1], (Seek{HANDLE, static_cast<uint32_t>(-0x10000), 1}));
  EXPECT_EQ(flags(), READ);
  seeks.resize(1);
  // A terminal: no seek back; nothing read ahead: no seek either.
  plant_stream(READ | END | TERMINAL, 10);
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(flags(), READ | TERMINAL);
  plant_stream(READ, 0);
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(seeks.size(), 1u);
  // A failed seek marks the error; the read-ahead is dropped all the same.
  plant_stream(READ, 4);
  seek_answer = 0xFFFFFFFFu;
  EXPECT_EQ(flush(), 0xFFFFFFFFu);
  EXPECT_EQ(flags(), READ | ERROR);
  EXPECT_TRUE(writes.empty());
}

TEST_F(RtlFlush, PendingOutputIsWrittenInFull) {
  // Short writes are continued with the rest.
  plant_stream(WRITE | PENDING, 10);
  write_answers = {4, 5, 1};
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(writes, (std::vector<Write>{{HANDLE, BUFFER, 10}, {HANDLE, BUFFER + 4, 6}, {HANDLE, BUFFER + 9, 1}}));
  EXPECT_EQ(flags(), WRITE);
  EXPECT_EQ(mem_read32(ERRNO), 99u);
  // Counts and answers of 64 KiB and more (a buffer of any size): 10000h
  // written is progress, 1FFFFh is not the failure answer.
  writes.clear();
  plant_stream(WRITE | PENDING, 0x30000);
  write_answers = {0x10000, 0x1FFFF, 1};
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(writes, (std::vector<Write>{{HANDLE, BUFFER, 0x30000},
                                        {HANDLE, BUFFER + 0x10000, 0x20000},
                                        {HANDLE, BUFFER + 0x2FFFF, 1}}));
  EXPECT_EQ(flags(), WRITE);
  // A buffer across a 64 KiB boundary: the next-character pointer goes back to its start.
  writes.clear();
  plant_stream(WRITE | PENDING, 3, 0x0060FFFEu);
  write_answers = {3};
  EXPECT_EQ(flush(), 0u);
  EXPECT_EQ(mem_read32(S), 0x0060FFFEu);
  EXPECT_EQ(mem_read32(S + 4), 0u);
  // Output pending on a stream that cannot write is dropped.
  writes.clear();
  plant_stream(READ | PENDING, 5);
  EXPECT_EQ(flush(), 0u);
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(seeks.empty());
  EXPECT_EQ(flags(), READ);
}

// Through the library's own write routine, which loads BX with the handle
// for its DOS call: the count of bytes left survives the call, so three
// pending bytes take one write of three bytes.
TEST_F(RtlFlush, PendingBytesGoThroughTheRealWriteOnce) {
  harness_unstub(WRITE_RAW);
  struct DosWrite {
    uint32_t handle, buffer, count;
    bool operator==(const DosWrite& o) const { return handle == o.handle && buffer == o.buffer && count == o.count; }
  };
  std::vector<DosWrite> dos_writes;
  set_interrupt_handler([&dos_writes](uint32_t vector, uint32_t) {
    ASSERT_EQ(vector, 0x21u);
    ASSERT_EQ((g_cpu.regs[EAX] >> 8) & 0xFF, 0x40u);
    ASSERT_LT(dos_writes.size(), 4u) << "the flush does not end";
    dos_writes.push_back({g_cpu.regs[EBX] & 0xFFFF, g_cpu.regs[EDX], g_cpu.regs[ECX]});
    g_cpu.regs[EAX] = g_cpu.regs[ECX];
    set_interrupt_carry(false);
  });
  plant_stream(WRITE | PENDING, 3);
  EXPECT_EQ(flush(), 0u);
  set_interrupt_handler({});
  EXPECT_EQ(dos_writes, (std::vector<DosWrite>{{HANDLE, BUFFER, 3}}));
  EXPECT_EQ(flags(), WRITE);
}

TEST_F(RtlFlush, FailedWritesMarkTheError) {
  // A write that stores nothing: error number 12.
  plant_stream(WRITE | PENDING, 10);
  write_answers = {3, 0};
  EXPECT_EQ(flush(), 0xFFFFFFFFu);
  EXPECT_EQ(writes, (std::vector<Write>{{HANDLE, BUFFER, 10}, {HANDLE, BUFFER + 3, 7}}));
  EXPECT_EQ(flags(), WRITE | ERROR);
  EXPECT_EQ(mem_read32(ERRNO), 12u);
  // A failed write: the writer has set the error number already.
  writes.clear();
  harness_plant32(ERRNO, 99);
  plant_stream(WRITE | PENDING, 10);
  write_answers = {0xFFFFFFFFu};
  EXPECT_EQ(flush(), 0xFFFFFFFFu);
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_EQ(flags(), WRITE | ERROR);
  EXPECT_EQ(mem_read32(ERRNO), 99u);
  EXPECT_TRUE(seeks.empty());
}

TEST_F(RtlFlush, FtellCountsTheBufferedBytes) {
  plant_stream(WRITE | PENDING, 5);
  EXPECT_EQ(ftell(), 105u);
  plant_stream(READ, 5);
  EXPECT_EQ(ftell(), 95u);
  plant_stream(READ | APPEND, 5);  // nothing pending: no flush
  EXPECT_EQ(ftell(), 95u);
  plant_stream(WRITE, 0);
  EXPECT_EQ(ftell(), 100u);
  EXPECT_TRUE(fflushed.empty());
  // An append stream writes its output first and answers the position read
  // before that.
  plant_stream(WRITE | APPEND | PENDING, 5);
  EXPECT_EQ(ftell(), 100u);
  EXPECT_EQ(fflushed, std::vector<uint32_t>{S});
  // Without a position: -1 and the stream unchanged.
  fflushed.clear();
  tell_answer = 0xFFFFFFFFu;
  plant_stream(WRITE | APPEND | PENDING, 5);
  EXPECT_EQ(ftell(), 0xFFFFFFFFu);
  EXPECT_TRUE(fflushed.empty());
  EXPECT_EQ(count(), 5u);
  EXPECT_EQ(flags(), WRITE | APPEND | PENDING);
  // Positions past 64 KiB, one byte buffered: FFFFh in the low word is a position like any other.
  tell_answer = 0x0001FFFFu;
  plant_stream(WRITE | PENDING, 1);
  EXPECT_EQ(ftell(), 0x00020000u);
  plant_stream(READ, 1);
  EXPECT_EQ(ftell(), 0x0001FFFEu);
  // The count is taken whole and signed: 64 KiB read ahead, and a count of -1.
  plant_stream(READ, 0x10000);
  EXPECT_EQ(ftell(), 0x0000FFFFu);
  plant_stream(READ, 0xFFFFFFFFu);
  EXPECT_EQ(ftell(), 0x00020000u);
}

TEST_F(RtlFlush, RemoveAndGetpid) {
  std::set<std::string> files = {"SCORES.TMP"};
  harness_stub(DELETE_FILE, [&files] {
    const std::string name = RtlTest::read_text(g_cpu.regs[EAX]);
    if (files.erase(name)) {
      g_cpu.regs[EAX] = 0;
      return;
    }
    mem_write32(ERRNO, 1);
    mem_write32(DOSERROR, 2);
    g_cpu.regs[EAX] = 0xFFFFFFFFu;
  });
  plant_text(NAME, "SCORES.TMP");
  harness_set_reg(EAX, NAME);
  // The registers are handed on unchanged: what the delete keeps, remove keeps.
  plant_kept(kKeptAll);
  call(REMOVE);
  expect_kept({{EDX, 0xD1}});
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(files.empty());
  harness_set_reg(EAX, NAME);
  call(REMOVE);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 1u);
  EXPECT_EQ(mem_read32(DOSERROR), 2u);

  harness_plant32(PSP_SELECTOR, 0xAB120024u);
  call(GETPID);
  EXPECT_EQ(harness_reg(EAX), 0xAB120024u);
}

// ---- Entry sets and the table stretch --------------------------------------------------

struct UnitSource {
  int unit;
  const char* path;
  uint32_t first, end;
  ChunkFunction entry;
};

const UnitSource kTimeUnits[] = {
    {42, "translated/rtl/unit_42_43602e.cpp", 0x0043602Eu, 0x00436D3Cu, chunk_43602e},
    {43, "translated/rtl/unit_43_436d3c.cpp", 0x00436D3Cu, 0x00437898u, chunk_436d3c},
};

TEST(RtlTimeEntrySet, DateTimeAndFlushEntriesAreOneCaseOfTheirUnit) {
  std::map<int, std::set<uint32_t>> cases;
  for (const UnitSource& u : kTimeUnits) {
    const std::vector<uint32_t> all = case_labels(unit_source(u.path));
    ASSERT_FALSE(all.empty()) << u.path;
    cases[u.unit] = std::set<uint32_t>(all.begin(), all.end());
    EXPECT_EQ(all.size(), cases[u.unit].size()) << "a case appears twice in unit " << u.unit;
    for (uint32_t a : all) {
      EXPECT_GE(a, u.first) << std::hex << a;
      EXPECT_LT(a, u.end) << std::hex << a;
    }
  }
  int checked = 0;
  for (const UnitSource& u : kTimeUnits) {
    for (const EntryRow& row : listed_entry_rows(std::to_string(u.unit), {"4.105", "4.106"})) {
      EXPECT_TRUE(cases[u.unit].count(row.address)) << row.routine << " " << std::hex << row.address;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 16);
  // The daylight test runs on into unit 43; the tables' first addresses and
  // the trap sites of their decoded bytes.
  for (uint32_t a : {0x00436D3Cu, 0x00436FBCu, 0x004371BCu, 0x004371F8u, 0x00437260u, 0x004372B8u})
    EXPECT_TRUE(cases[43].count(a)) << std::hex << a;
}

TEST(RtlTimeEntrySet, OtherAddressesOfUnit43AreTheNoTranslationFault) {
  harness_reset();
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/rtl/unit_43_436d3c.cpp"));
  const std::set<uint32_t> entries(labels.begin(), labels.end());
  int checked = 0;
  for (uint32_t a = 0x00436D3Du; a < 0x004373BCu; a += 7) {
    if (entries.count(a)) continue;
    g_cpu.last_fault = 0;
    ASSERT_EQ(chunk_436d3c(a), NO_TRANSLATION) << std::hex << a;
    ASSERT_EQ(g_cpu.last_fault, a);
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(chunk_436d3c(0x00436D3Bu), 0x00436D3Bu);
  EXPECT_EQ(chunk_436d3c(0x00437898u), 0x00437898u);
}

TEST(RtlTimeEntrySet, TheTableStretchStopsWithItsTrapTexts) {
  harness_reset();
  const struct {
    uint32_t entry;
    const char* message;
  } traps[] = {
      {0x00436FBCu, "trap at 00436FBC: undecodable"},
      {0x004371BCu, "trap at 004371BC: undecodable"},
      {0x004371F8u, "trap at 004371F8: salc "},
      {0x00437260u, "trap at 00437260: das "},
      {0x004372B8u, "trap at 004372B8: outsd dx, dword ptr \\[esi\\]"},
  };
  for (const auto& t : traps)
    EXPECT_EXIT(harness_call(t.entry), testing::ExitedWithCode(1), t.message) << std::hex << t.entry;
}

}  // namespace
