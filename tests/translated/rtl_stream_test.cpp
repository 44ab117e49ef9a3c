// Run-time library streams and handles (units 41 and 42): stream records from
// the static table, the released list and the heap; seeking; buffering modes;
// line input against the host library; formatted output; handle modes.
#include "tests/translated/rtl_fixture.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

using namespace rtl;

namespace {

// Exercises the translated stream and handle routines by their guest addresses: a test plants
// records, lists or tables in guest memory, loads the argument registers, calls the address and
// checks registers and memory afterwards. The library routines below them (heap, lseek, tell,
// isatty, character input, flushing) are replaced by stubs that log their arguments and give back
// answers the test has chosen. The fixture holds those logs and answers, so a test has to set an
// answer before the call that uses it, and logs add up until the test clears them. Many planted
// addresses, counts and sizes straddle 64 KiB or have a zero low word, so that code working on 16
// bits where 32 are needed gives a different result.
constexpr uint32_t VFPRINTF_OUTPUT = 0x00435466u;
constexpr uint32_t VFPRINTF = 0x00435477u;
constexpr uint32_t GET_HANDLE_MODE = 0x00435E02u;
constexpr uint32_t SET_HANDLE_MODE = 0x00435E57u;
constexpr uint32_t CLOSE_HANDLE = 0x00435E6Cu;
constexpr uint32_t FGETS = 0x00435F6Cu;
constexpr uint32_t ALLOC_STREAM = 0x00436055u;
constexpr uint32_t FREE_STREAM = 0x004360FBu;
constexpr uint32_t PURGE_RELEASED = 0x00436134u;
constexpr uint32_t FSEEK = 0x00436194u;
constexpr uint32_t CHECK_TTY = 0x00436290u;
constexpr uint32_t SETVBUF = 0x004362C1u;

// Twenty records of 26 bytes each start here, so the table ends at 54449Ch + 208h = 5446A4h.
constexpr uint32_t STATIC_FIRST = 0x0054449Cu;
// Both list heads point to nodes with the next node at +0 and the stream record at +4; a zero link
// ends the chain.
constexpr uint32_t OPEN_LIST = 0x0055ACF4u;
constexpr uint32_t RELEASED_LIST = 0x0055A8A0u;
constexpr uint32_t HANDLE_COUNT = 0x00545404u;
constexpr uint32_t HANDLE_TABLE = 0x00545458u;

constexpr uint32_t S = 0x00600000u;       // a stream record of the tests
// Only the first 8 bytes lie below 620000h, so a next pointer 10 bytes in is already on the other
// side.
constexpr uint32_t BUFFER = 0x0061FFF8u;  // its buffer, across a 64 KiB boundary

// Flag bits as the tests use them: 1 input, 2 output, 10h end of input, 20h error, 100h, 200h and
// 400h for buffered, line-buffered and unbuffered, 1000h output that needs a flush before a seek,
// 2000h terminal, 4000h a record living in a heap block.
uint32_t flags(uint32_t stream) { return mem_read32(stream + 0x0C); }

// Shared fixture: SetUp installs the stubs, the fields record what they were asked, and the
// helpers wrap one guest call each with its register convention. Arguments go in EAX, EDX, EBX,
// ECX in that order and the result comes back in EAX.
class RtlStreams : public RtlTest {
 protected:
  uint32_t heap_next = 0x0070FFF0u;  // the first two blocks on either side of a 64 KiB boundary, the second on it
  bool malloc_fails = false;
  std::vector<uint32_t> mallocs, frees;
  struct Seek {
    uint32_t handle, offset, origin;
  };
  std::vector<Seek> seeks;
  std::vector<uint32_t> tells;  // the handles asked
  // Handed back by the lseek stub as it stands; FFFFFFFFh plays a failed seek.
  uint32_t seek_answer = 0;
  // The handle's position as the tell stub reports it. It does not follow the seeks, so a test
  // that needs another position sets it by hand.
  uint32_t tell_answer = 0;
  // Handles that the isatty stub answers with 1; the others get 0.
  std::set<uint32_t> terminals;
  std::vector<uint32_t> isatty_asked;

  void SetUp() override {
    RtlTest::SetUp();
    harness_stub(MALLOC, [this] {
      mallocs.push_back(g_cpu.regs[EAX]);
      if (malloc_fails) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      const uint32_t p = heap_next;
      // Leaves at least 8 unused bytes behind each block and keeps addresses a multiple of 8: a
      // request for 8 advances by 16, one for 34 by 48. The first two 8-byte nodes therefore land
      // at 70FFF0h and 710000h.
      heap_next += (g_cpu.regs[EAX] + 15) & ~7u;
      g_cpu.regs[EAX] = p;
    });
    harness_stub(MEMSET, [] {
      // Really fills guest memory, because the tests check that a record was cleared to its last
      // byte and not beyond.
      for (uint32_t i = 0; i < g_cpu.regs[EBX]; ++i) mem_write8(g_cpu.regs[EAX] + i, static_cast<uint8_t>(g_cpu.regs[EDX]));
    });
    harness_stub(FREE, [this] { frees.push_back(g_cpu.regs[EAX]); });
    harness_stub(LSEEK, [this] {
      seeks.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX], g_cpu.regs[EBX]});
      g_cpu.regs[EAX] = seek_answer;
    });
    harness_stub(TELL, [this] {
      tells.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = tell_answer;
    });
    harness_stub(ISATTY, [this] {
      isatty_asked.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = terminals.count(g_cpu.regs[EAX]) ? 1 : 0;
    });
  }

  uint32_t alloc_stream() {
    // Marker values go into the registers before the call and are compared after it, so a routine
    // that fails to preserve one is caught here for every test that allocates.
    plant_kept(kKeptAll);
    call(ALLOC_STREAM);
    expect_kept(kKeptAll);
    return harness_reg(EAX);
  }
  static void free_stream(uint32_t stream) {
    harness_set_reg(EAX, stream);
    call(FREE_STREAM);
  }
  // A read stream: buffer, next and count; the handle 7.
  static void plant_stream(uint32_t flag_bits, uint32_t consumed, uint32_t left) {
    // The next character sits after the consumed part and the count holds what is still unread.
    // With 10 consumed and 20 left, the buffer holds 30 bytes and the handle stands 20 ahead of
    // the stream.
    harness_plant32(S + 0x00, BUFFER + consumed);
    harness_plant32(S + 0x04, left);
    harness_plant32(S + 0x08, BUFFER);
    harness_plant32(S + 0x0C, flag_bits);
    harness_plant32(S + 0x10, 7);
    harness_plant32(S + 0x14, 4096);
  }
  // Seeks on the record S, so plant_stream has to run first. Offset and origin are raw dwords; a
  // negative offset is passed as its two's complement.
  static uint32_t fseek(uint32_t offset, uint32_t origin) {
    harness_set_reg(EAX, S);
    harness_set_reg(EDX, offset);
    harness_set_reg(EBX, origin);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    call(FSEEK);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    return harness_reg(EAX);
  }
};

TEST_F(RtlStreams, TwentyStaticRecordsThenTheHeapWithReuse) {
  uint32_t previous_node = 0;
  // The two sentinels bracket the clearing: byte 25 of the first record must become zero, while
  // the dword right after record 19 must survive.
  harness_plant32(STATIC_FIRST + 20 * 26, 0x5A5A5A5Au);  // past the last static record
  harness_plant8(STATIC_FIRST + 25, 0xAA);                // the record's last byte
  for (uint32_t i = 0; i < 20; ++i) {
    const uint32_t record = alloc_stream();
    ASSERT_EQ(record, STATIC_FIRST + 26 * i);
    EXPECT_EQ(flags(record), 3u);
    const uint32_t node = mem_read32(OPEN_LIST);
    EXPECT_EQ(mem_read32(node + 4), record);
    // Each new node goes in front of the list, so its link is the node from the round before, and
    // zero in the first round.
    EXPECT_EQ(mem_read32(node), previous_node);
    previous_node = node;
  }
  // A static record needs heap memory only for its 8-byte list node.
  EXPECT_EQ(mallocs, std::vector<uint32_t>(20, 8));
  EXPECT_EQ(mem_read32(STATIC_FIRST + 20 * 26), 0x5A5A5A5Au) << "26 bytes cleared, no more";
  EXPECT_EQ(mem_read8(STATIC_FIRST + 25), 0) << "26 bytes cleared";
  // The returned record is 720008h, since the node takes the first 8 bytes. A null test on the low
  // word alone would take this block for a failed allocation.
  heap_next = 0x00720000u;  // a block whose address has a zero low word
  const uint32_t heap_record = alloc_stream();
  EXPECT_EQ(heap_record, 0x00720008u);
  // 8 bytes of node plus 26 bytes of record. The 4000h flag below marks such a record.
  EXPECT_EQ(mallocs.back(), 34u);
  EXPECT_EQ(heap_record, mem_read32(OPEN_LIST) + 8) << "node and record are one block";
  EXPECT_EQ(flags(heap_record), 0x4003u);

  mem_write32(heap_record + 0x10, 0x99);  // cleared again when reused
  free_stream(heap_record);
  // Releasing moves the node, which starts 8 bytes before the record, from the open list to the
  // released list; the open list's head falls back to the node of the twentieth static record.
  EXPECT_EQ(mem_read32(RELEASED_LIST), heap_record - 8);
  EXPECT_EQ(mem_read32(OPEN_LIST), previous_node);
  EXPECT_EQ(alloc_stream(), heap_record);
  EXPECT_EQ(flags(heap_record), 0x4003u);
  EXPECT_EQ(mem_read32(heap_record + 0x10), 0u);
  EXPECT_EQ(mem_read32(RELEASED_LIST), 0u);
  EXPECT_EQ(mallocs.size(), 21u) << "no new memory for a released record";
}

TEST_F(RtlStreams, AStaticRecordOpenForReadingOrWritingOnlyIsNotFree) {
  // One of the two access bits is enough to mark a record as in use, so the scan has to pass both
  // records and settle on the third.
  harness_plant32(STATIC_FIRST + 0x0C, 0x0001);
  harness_plant32(STATIC_FIRST + 26 + 0x0C, 0x0002);
  EXPECT_EQ(alloc_stream(), STATIC_FIRST + 2 * 26);
  EXPECT_EQ(flags(STATIC_FIRST), 0x0001u);
  EXPECT_EQ(flags(STATIC_FIRST + 26), 0x0002u);
}

TEST_F(RtlStreams, AReleasedStaticRecordComesBackOnlyFromTheReleasedList) {
  const uint32_t a = alloc_stream();
  const uint32_t b = alloc_stream();
  // Allocating b put its node at the head, so the head's link is a's node. It is saved now because
  // later steps relink both nodes.
  const uint32_t a_node = mem_read32(mem_read32(OPEN_LIST));
  // Bits other than the access bits are planted to show what release keeps: 10104h becomes 10107h.
  // With both access bits set, the static scan goes on seeing the record as in use.
  harness_plant32(a + 0x0C, 0x00010104u);
  free_stream(a);
  EXPECT_EQ(flags(a), 0x00010107u) << "bits 1 and 2 set, the others kept";
  const uint32_t b_node = mem_read32(OPEN_LIST);
  EXPECT_EQ(mem_read32(b_node + 4), b);
  EXPECT_EQ(mem_read32(b_node), 0u) << "a's node unlinked";
  free_stream(0x12345678u);  // not open: nothing happens
  EXPECT_EQ(alloc_stream(), a);
  EXPECT_EQ(flags(a), 3u) << "of the old flags only 4000h would stay";
  free_stream(a);
  free_stream(b);  // on top of a's node in the released list
  EXPECT_EQ(alloc_stream(), b);
  EXPECT_EQ(mem_read32(RELEASED_LIST), a_node) << "the node below, across a 64 KiB boundary, is next";
  free_stream(b);
  plant_kept({{EDX, 0xD1}});
  call(PURGE_RELEASED);
  // The chain is walked from the head, b's node before a's. The link has to be read before its
  // node is given up.
  EXPECT_EQ(frees, (std::vector<uint32_t>{b_node, a_node}));
  EXPECT_EQ(mem_read32(RELEASED_LIST), 0u);
  expect_kept({{EDX, 0xD1}});
  // The purge dropped the nodes that led to a and b, but their flags still carry the access bits,
  // so the scan hands out the third record.
  EXPECT_EQ(alloc_stream(), STATIC_FIRST + 2 * 26) << "a stays out of the static scan";
}

TEST_F(RtlStreams, NoMemoryForAStream) {
  for (uint32_t i = 0; i < 20; ++i) harness_plant32(STATIC_FIRST + 26 * i + 0x0C, 1);
  // A marker in place of a real list head: a failed allocation must leave the open list as it was.
  harness_plant32(OPEN_LIST, 0x4444);
  malloc_fails = true;
  EXPECT_EQ(alloc_stream(), 0u);
  EXPECT_EQ(mem_read32(ERRNO), 5u);
  EXPECT_EQ(mem_read32(OPEN_LIST), 0x4444u);
  EXPECT_EQ(mallocs, std::vector<uint32_t>{34}) << "input-only records are in use: a whole record is asked for";
}

TEST_F(RtlStreams, SeekFromTheCurrentPositionStaysInsideTheBuffer) {
  plant_stream(0x0011, 10, 20);
  // 10 bytes back from 10 consumed is the earliest target the buffer can serve; the unread count
  // grows from 20 to 30.
  EXPECT_EQ(fseek(static_cast<uint32_t>(-10), 1), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER) << "minus the consumed part lands on the start";
  EXPECT_EQ(mem_read32(S + 4), 30u);
  EXPECT_EQ(flags(S), 1u) << "end of input cleared";
  EXPECT_EQ(fseek(5, 1), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER + 5);
  EXPECT_EQ(mem_read32(S + 4), 25u);
  EXPECT_TRUE(seeks.empty());

  EXPECT_EQ(fseek(static_cast<uint32_t>(-6), 1), 0u) << "back beyond the start: through DOS";
  ASSERT_EQ(seeks.size(), 1u);
  // The stream is at 5 and the target would be -1, outside the buffer. The handle is 25 unread
  // bytes ahead of the stream, so the relative offset becomes -6 - 25 = -31, and the buffer is
  // emptied.
  EXPECT_EQ(seeks[0].offset, static_cast<uint32_t>(-6 - 25));
  EXPECT_EQ(seeks[0].origin, 1u);
  EXPECT_EQ(seeks[0].handle, 7u);
  EXPECT_EQ(mem_read32(S), BUFFER);
  EXPECT_EQ(mem_read32(S + 4), 0u);

  // Forward to the end of the buffered data is still inside it.
  plant_stream(0x0001, 0, 20);
  EXPECT_EQ(fseek(20, 1), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER + 20);
  EXPECT_EQ(mem_read32(S + 4), 0u);
  EXPECT_EQ(seeks.size(), 1u);

  plant_stream(0x0001, 0, 20);
  seek_answer = 0xFFFFFFFFu;
  // One byte past the 20 buffered ones is outside, so lseek is called and its failure becomes the
  // result.
  EXPECT_EQ(fseek(21, 1), 0xFFFFFFFFu);

  // Counts and displacements past 64 KiB are taken whole.
  seek_answer = 0;
  plant_stream(0x0001, 0, 0x10005);
  EXPECT_EQ(fseek(10, 1), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER + 10);
  // 10005h - 0Ah = FFFBh; a 16-bit count would have held only 5 and sent the seek to DOS.
  EXPECT_EQ(mem_read32(S + 4), 0x0FFFBu);
  seeks.clear();
  plant_stream(0x0001, 0, 20);
  EXPECT_EQ(fseek(0x20000, 1), 0u);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].offset, 0x20000u - 20);
}

TEST_F(RtlStreams, SeekFromTheStartAndTheEndAndABadOrigin) {
  plant_stream(0x0001, 10, 20);  // the handle stands at 100: the stream at 80
  tell_answer = 100;
  // Origin 0 is turned into a distance first: the handle is at 100 with 20 unread, so the stream
  // is at 80 and position 85 is 5 ahead. The next pointer moves from 10 to 15 without a seek.
  EXPECT_EQ(fseek(85, 0), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER + 15);
  EXPECT_TRUE(seeks.empty());
  EXPECT_EQ(fseek(300, 0), 0u);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].offset, 300u);
  EXPECT_EQ(seeks[0].origin, 0u);
  EXPECT_EQ(mem_read32(S), BUFFER) << "outside the buffer: it is dropped";
  EXPECT_EQ(mem_read32(S + 4), 0u);

  // A count past 64 KiB: the stream stands at 30000h - 10005h = 1FFFBh.
  plant_stream(0x0001, 0, 0x10005);
  tell_answer = 0x30000;
  EXPECT_EQ(fseek(0x1FFFBu + 0x10, 0), 0u);
  EXPECT_EQ(mem_read32(S), BUFFER + 0x10);
  EXPECT_EQ(mem_read32(S + 4), 0x0FFF5u);
  EXPECT_EQ(seeks.size(), 1u);
  plant_stream(0x0001, 0, 0x10005);
  EXPECT_EQ(fseek(0x1FFFBu - 5, 0), 0u) << "before the buffer: through DOS";
  ASSERT_EQ(seeks.size(), 2u);
  EXPECT_EQ(seeks[1].offset, 0x1FFF6u);
  EXPECT_EQ(mem_read32(S), BUFFER);
  EXPECT_EQ(mem_read32(S + 4), 0u);
  // Takes the logs back to one seek and two position queries, so the counts checked further down
  // do not include the large-count cases.
  seeks.pop_back();
  tells.pop_back();
  tells.pop_back();
  tell_answer = 100;

  plant_stream(0x0011, 10, 20);
  EXPECT_EQ(fseek(static_cast<uint32_t>(-4), 2), 0u);
  ASSERT_EQ(seeks.size(), 2u);
  EXPECT_EQ(seeks[1].offset, static_cast<uint32_t>(-4));
  EXPECT_EQ(seeks[1].origin, 2u);
  EXPECT_EQ(mem_read32(S), BUFFER);
  EXPECT_EQ(mem_read32(S + 4), 0u);
  EXPECT_EQ(flags(S), 1u);

  plant_stream(0x0001, 10, 20);
  // Origin 3 is refused with error number 9 before the buffer, the flags or the handle are
  // touched.
  EXPECT_EQ(fseek(5, 3), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 9u);
  EXPECT_EQ(mem_read32(S), BUFFER + 10) << "the buffer is left as it was";
  EXPECT_EQ(mem_read32(S + 4), 20u);
  EXPECT_EQ(seeks.size(), 2u);
  for (const Seek& seek : seeks) EXPECT_EQ(seek.handle, 7u);
  // Only the two seeks from the start ask for the handle's position; origin 2 and the bad origin
  // do not.
  EXPECT_EQ(tells, std::vector<uint32_t>(2, 7u));
}

TEST_F(RtlStreams, SeekOnAWritingStreamFlushesFirst) {
  int flushes = 0;
  uint32_t flush_answer = 0;
  harness_stub(FLUSH_STREAM, [&] {
    ++flushes;
    EXPECT_EQ(g_cpu.regs[EAX], S);
    g_cpu.regs[EAX] = flush_answer;
  });
  // 1000h is what calls for the flush here. 1016h without 0004h and 0010h leaves 1002h.
  plant_stream(0x1016, 0, 0);
  EXPECT_EQ(fseek(40, 0), 0u);
  EXPECT_EQ(flushes, 1);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].offset, 40u);
  EXPECT_EQ(seeks[0].handle, 7u);
  EXPECT_EQ(flags(S), 0x1002u) << "0004h and 0010h cleared";

  // From here on a flush reports failure, so seeks on a stream with 1000h set return -1 and the
  // seek log stays at one entry.
  flush_answer = 0xFFFFFFFFu;
  plant_stream(0x1002, 0, 0);
  EXPECT_EQ(fseek(static_cast<uint32_t>(-1), 0), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 9u);
  mem_write32(ERRNO, 0);
  EXPECT_EQ(fseek(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 0u);
  EXPECT_EQ(fseek(static_cast<uint32_t>(-1), 1), 0xFFFFFFFFu) << "error 9 only for origin 0";
  EXPECT_EQ(mem_read32(ERRNO), 0u);
  // 10000h has a zero low word. Taken as 16 bits it would look like origin 0 and set error 9 for
  // the negative offset.
  EXPECT_EQ(fseek(static_cast<uint32_t>(-1), 0x10000), 0xFFFFFFFFu) << "the whole origin is tested";
  EXPECT_EQ(mem_read32(ERRNO), 0u);
  EXPECT_EQ(fseek(0, 0), 0xFFFFFFFFu) << "offset 0 is not negative";
  EXPECT_EQ(mem_read32(ERRNO), 0u);
  EXPECT_EQ(seeks.size(), 1u);

  // Nothing pending and origin 1: the read-ahead is taken off the offset. (The
  // next character lies past the 64 KiB boundary that the buffer crosses.)
  plant_stream(0x0003, 10, 12);
  // 1000h is clear, so the flush stub, still set to fail, does not spoil the seek. The handle is
  // 12 bytes ahead, which gives 100 - 12 = 88.
  EXPECT_EQ(fseek(100, 1), 0u);
  ASSERT_EQ(seeks.size(), 2u);
  EXPECT_EQ(seeks[1].offset, 88u);
  EXPECT_EQ(mem_read32(S), BUFFER);
  EXPECT_EQ(mem_read32(S + 4), 0u);
  EXPECT_EQ(flags(S), 3u) << "only 0004h and 0010h cleared";

  // A read-ahead past 64 KiB is taken off whole.
  plant_stream(0x0003, 0, 0x10012);
  EXPECT_EQ(fseek(0x30000, 1), 0u);
  ASSERT_EQ(seeks.size(), 3u);
  EXPECT_EQ(seeks[2].offset, 0x30000u - 0x10012u);
}

TEST_F(RtlStreams, SetvbufRefusesBadArgumentsAndSetsTheMode) {
  int buffers_made = 0;
  harness_stub(ALLOC_STREAM_BUFFER, [&buffers_made] {
    ++buffers_made;
    EXPECT_EQ(g_cpu.regs[EAX], S);
  });
  plant_stream(0x0401, 0, 0);
  // A copy of the 26 record bytes, to prove that a refused call changes nothing in the record.
  std::vector<uint8_t> before(26);
  for (uint32_t i = 0; i < 26; ++i) before[i] = mem_read8(S + i);
  struct Bad {
    uint32_t buffer, mode, size;
  };
  // In turn: two mode values that are not a single valid mode, a buffer with size 0, the same with
  // a buffer address whose low word is zero, and two sizes that are negative as signed numbers.
  for (const Bad& bad : {Bad{0, 0x300, 16}, Bad{0, 0x800, 16}, Bad{BUFFER, 0x100, 0}, Bad{0x00620000u, 0x100, 0},
                         Bad{0, 0x100, 0x80000000u}, Bad{0, 0x100, 0xFFFFFFFFu}}) {
    harness_set_reg(EAX, S);
    harness_set_reg(EDX, bad.buffer);
    harness_set_reg(EBX, bad.mode);
    harness_set_reg(ECX, bad.size);
    call(SETVBUF);
    EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu) << std::hex << bad.mode;
    for (uint32_t i = 0; i < 26; ++i) EXPECT_EQ(mem_read8(S + i), before[i]);
  }
  // The arguments are checked before the terminal query, so a refused call asks nothing.
  EXPECT_TRUE(isatty_asked.empty());

  terminals = {7};
  constexpr uint32_t other = 0x00602000u;
  harness_set_reg(EAX, S);
  harness_set_reg(EDX, other);
  harness_set_reg(EBX, 0x100);
  harness_set_reg(ECX, 0x10000);  // a size with a zero low word
  plant_kept({{ESI, 0x51}});
  call(SETVBUF);
  EXPECT_EQ(harness_reg(EAX), 0u);
  expect_kept({{ESI, 0x51}});
  EXPECT_EQ(mem_read32(S + 0x14), 0x10000u);
  EXPECT_EQ(mem_read32(S + 0x08), other);
  EXPECT_EQ(mem_read32(S + 0x00), other);
  // The new mode replaces the old one instead of joining it: 0401h loses 400h and gains 100h, and
  // 2000h comes from the terminal query.
  EXPECT_EQ(flags(S), 0x2101u);
  EXPECT_EQ(buffers_made, 0);

  harness_set_reg(EAX, S);
  harness_set_reg(EDX, 0);
  harness_set_reg(EBX, 0x200);
  harness_set_reg(ECX, 0);
  call(SETVBUF);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read32(S + 0x14), 0x10000u) << "size 0 keeps the size";
  EXPECT_EQ(flags(S), 0x2201u);
  // Without a buffer from the caller, the routine has one made for the stream.
  EXPECT_EQ(buffers_made, 1);
  EXPECT_EQ(isatty_asked.size(), 1u) << "a known terminal is not asked again";
}

TEST_F(RtlStreams, ATerminalIsLineBufferedUnlessAModeWasChosen) {
  terminals = {7};
  for (uint32_t mode : {0u, 0x100u, 0x400u}) {
    plant_stream(1 | mode, 0, 0);
    harness_set_reg(EAX, S);
    plant_kept({{EBX, 0xB1}});
    call(CHECK_TTY);
    // The terminal bit is added each time, but line buffering only when none of the mode bits was
    // set: 1 becomes 2201h, while 101h becomes 2101h.
    EXPECT_EQ(flags(S), 1u | 0x2000u | (mode ? mode : 0x200u));
    expect_kept({{EBX, 0xB1}});
  }
  terminals.clear();
  plant_stream(1, 0, 0);
  harness_set_reg(EAX, S);
  call(CHECK_TTY);
  harness_set_reg(EAX, S);
  call(CHECK_TTY);  // a non-terminal is asked again
  EXPECT_EQ(flags(S), 1u);
  // Three queries from the loop and two for the non-terminal, whose answer leaves no mark in the
  // flags.
  EXPECT_EQ(isatty_asked.size(), 5u);
}

// ---- Line input ------------------------------------------------------------------

class RtlFgets : public RtlStreams {
 protected:
  std::string input;
  size_t position = 0;
  void SetUp() override {
    RtlStreams::SetUp();
    harness_stub(FGETC, [this] {
      EXPECT_EQ(g_cpu.regs[EAX], S);
      if (position >= input.size()) {
        mem_write32(S + 0x0C, mem_read32(S + 0x0C) | 0x10);
        g_cpu.regs[EAX] = 0xFFFFFFFFu;
      } else {
        g_cpu.regs[EAX] = static_cast<uint8_t>(input[position++]);
      }
    });
  }
  uint32_t fgets(uint32_t buffer, uint32_t size) {
    harness_set_reg(EAX, buffer);
    harness_set_reg(EDX, size);
    harness_set_reg(EBX, S);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    // EBP is planted and checked by hand, next to the registers that plant_kept and expect_kept
    // cover.
    harness_set_reg(EBP, 0xBB);
    call(FGETS);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    EXPECT_EQ(harness_reg(EBP), 0xBBu);
    return harness_reg(EAX);
  }
};

// Reads each text line by line through both libraries until the host returns null, comparing the
// result, the text and the untouched rest of the buffer. A size of n takes at most n - 1
// characters: "abcdef" with size 4 gives "abc", "def" and then null.
TEST_F(RtlFgets, LinesMatchTheHostLibrary) {
  const std::string inputs[] = {"", "a", "ab\ncd\n", "\n\nx", "abcdef", "one line\nand a rest"};
  for (const std::string& text : inputs) {
    // Size 1 differs between host libraries; it has its own test below.
    for (uint32_t size = 2; size <= 6; ++size) {
      input = text;
      position = 0;
      plant_stream(0x0001, 0, 0);
      FILE* host = std::tmpfile();
      ASSERT_NE(host, nullptr);
      std::fwrite(text.data(), 1, text.size(), host);
      std::rewind(host);
      for (int line = 0; line < 40; ++line) {
        char host_buffer[16];
        std::memset(host_buffer, 0x55, sizeof host_buffer);
        const char* host_result = std::fgets(host_buffer, static_cast<int>(size), host);
        // The same filler as in the host's buffer, so the 16-byte comparison also shows any byte
        // written past the terminator.
        harness_plant_bytes(BUFFER, std::vector<uint8_t>(16, 0x55));
        const uint32_t result = fgets(BUFFER, size);
        ASSERT_EQ(result != 0, host_result != nullptr) << '"' << text << "\" size " << size << " line " << line;
        if (!host_result) break;
        EXPECT_EQ(result, BUFFER);
        EXPECT_EQ(read_text(BUFFER, 16), std::string(host_buffer)) << '"' << text << "\" size " << size;
        std::vector<uint8_t> guest_bytes(16);
        for (uint32_t i = 0; i < 16; ++i) guest_bytes[i] = mem_read8(BUFFER + i);
        EXPECT_EQ(guest_bytes, std::vector<uint8_t>(host_buffer, host_buffer + 16)) << "nothing past the zero byte";
      }
      std::fclose(host);
    }
  }
}

// A size past 64 KiB counts in full.
TEST_F(RtlFgets, ALargeSizeReadsTheWholeLine) {
  input = "ab\ncd";
  plant_stream(0x0001, 0, 0);
  // The low word of 10002h is 2, which would stop after "a"; the full size lets the line run to
  // its newline.
  EXPECT_EQ(fgets(BUFFER, 0x10002), BUFFER);
  EXPECT_EQ(read_text(BUFFER), "ab\n");
}

TEST_F(RtlFgets, SizeOneReadsNothingAndGivesAnEmptyLine) {
  input = "abc";
  plant_stream(0x0001, 0, 0);
  harness_plant8(BUFFER, 0x55);
  EXPECT_EQ(fgets(BUFFER, 1), BUFFER);
  EXPECT_EQ(mem_read8(BUFFER), 0);
  // No character is taken from the stream, so the next read still starts at "a".
  EXPECT_EQ(position, 0u);
  input = "";
  EXPECT_EQ(fgets(BUFFER, 1), BUFFER) << "even at the end of input";
}

TEST_F(RtlFgets, FlagsAreKeptAcrossTheCallAndAnErrorGivesNoLine) {
  input = "xyz";
  // 31h is input plus the end and error flags, both set before the call.
  plant_stream(0x0031, 0, 0);
  EXPECT_EQ(fgets(BUFFER, 2), BUFFER);
  EXPECT_EQ(read_text(BUFFER), "x");
  EXPECT_EQ(flags(S), 0x0031u) << "end and error flags given back";
  // Input that ends after some characters gives the line: the error flag the
  // stream had before the call does not count.
  position = 0;
  plant_stream(0x0031, 0, 0);
  EXPECT_EQ(fgets(BUFFER, 10), BUFFER);
  EXPECT_EQ(read_text(BUFFER), "xyz");
  EXPECT_EQ(flags(S) & 0x0031u, 0x0031u);
  // A binary stream's last line without a newline is a line all the same.
  position = 0;
  plant_stream(0x0041, 0, 0);
  EXPECT_EQ(fgets(BUFFER, 10), BUFFER);
  EXPECT_EQ(read_text(BUFFER), "xyz");
  // 10h is new here: the end met during the call stays set in the record.
  EXPECT_EQ(flags(S), 0x0051u);

  // Two characters, then a read error: no line.
  harness_stub(FGETC, [this] {
    if (position < 2) {
      g_cpu.regs[EAX] = 'a' + position++;
    } else {
      mem_write32(S + 0x0C, mem_read32(S + 0x0C) | 0x20);
      g_cpu.regs[EAX] = 0xFFFFFFFFu;
    }
  });
  position = 0;
  plant_stream(0x0001, 0, 0);
  // Unlike the end of input, an error raised during the call discards the characters already read,
  // and 20h stays set.
  EXPECT_EQ(fgets(BUFFER, 10), 0u);
  EXPECT_EQ(flags(S), 0x0021u);
}

// ---- Formatted output ---------------------------------------------------------------

TEST_F(RtlStreams, FormattedOutputMakesAnUnbufferedStreamBufferedForTheCall) {
  int flushes = 0, buffers_made = 0;
  bool fail = false;
  harness_stub(FLUSH_STREAM, [&flushes] { ++flushes; g_cpu.regs[EAX] = 0; });
  harness_stub(ALLOC_STREAM_BUFFER, [&buffers_made] {
    ++buffers_made;
    mem_write32(S + 8, BUFFER);
  });
  uint32_t mode_in_call = 0x0100u;
  harness_stub(FORMAT_ENGINE, [&fail, &mode_in_call] {
    EXPECT_EQ(g_cpu.regs[EAX], S);
    EXPECT_EQ(g_cpu.regs[EDX], 0x00603000u);
    EXPECT_EQ(g_cpu.regs[EBX], 0x00604000u);
    EXPECT_EQ(g_cpu.regs[ECX], VFPRINTF_OUTPUT);
    // The mask takes in the three mode bits and the end and error flags. For 0413h the engine must
    // see 100h in place of 400h, and 10h gone.
    EXPECT_EQ(mem_read32(S + 0x0C) & 0x0730u, mode_in_call) << "buffered, flags cleared";
    if (fail) mem_write32(S + 0x0C, mem_read32(S + 0x0C) | 0x20);
    g_cpu.regs[EAX] = 5;
  });
  for (int run = 0; run < 2; ++run) {
    fail = run == 1;
    plant_stream(fail ? 0x0412 : 0x0413, 0, 0);  // with and without input: that bit is left alone
    // A zero buffer pointer makes the routine get a buffer before formatting; the later cases keep
    // BUFFER and so make none.
    harness_plant32(S + 8, 0);
    harness_set_reg(EAX, S);
    harness_set_reg(EDX, 0x00603000u);
    harness_set_reg(EBX, 0x00604000u);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    harness_set_reg(EBP, 0xBB);
    call(VFPRINTF);
    // The engine answers 5 in both runs. In the second it also sets 20h, and that flag alone turns
    // the result into -1.
    EXPECT_EQ(harness_reg(EAX), fail ? 0xFFFFFFFFu : 5u);
    // Afterwards 400h is back in place of 100h and the earlier flags are joined with those raised
    // in the call: 0412h with the new 20h gives 0432h.
    EXPECT_EQ(flags(S), fail ? 0x0432u : 0x0413u);
    EXPECT_EQ(flushes, run + 1);
    EXPECT_EQ(buffers_made, run + 1);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    EXPECT_EQ(harness_reg(EBP), 0xBBu);
  }
  // A buffered stream: no flush after the call.
  plant_stream(0x0103, 0, 0);
  harness_set_reg(EAX, S);
  harness_set_reg(EDX, 0x00603000u);
  harness_set_reg(EBX, 0x00604000u);
  fail = false;
  call(VFPRINTF);
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(buffers_made, 2);
  EXPECT_EQ(flags(S), 0x0103u);
  // A line-buffered stream keeps its mode through the call and is not flushed;
  // an error flag it had before comes back without making the result -1.
  plant_stream(0x0223, 0, 0);
  harness_set_reg(EAX, S);
  harness_set_reg(EDX, 0x00603000u);
  harness_set_reg(EBX, 0x00604000u);
  // The engine stub captured this variable by reference, so the new value applies from the next
  // call.
  mode_in_call = 0x0200u;
  call(VFPRINTF);
  EXPECT_EQ(harness_reg(EAX), 5u);
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(buffers_made, 2);
  EXPECT_EQ(flags(S), 0x0223u);
}

// The output routine gets the context in EAX and the character in EDX. It passes the character and
// the stream from context +0 to the character writer, then raises the count at +10h whatever the
// writer answered.
TEST_F(RtlStreams, OutputRoutineWritesAndCountsEachCharacter) {
  constexpr uint32_t context = 0x00605000u;
  harness_plant32(context, S);
  harness_plant32(context + 0x10, 7);
  std::vector<std::pair<uint32_t, uint32_t>> put;
  harness_stub(STREAM_PUT_CHAR, [&put] {
    put.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX]});
    g_cpu.regs[EAX] = 0xFFFFFFFFu;  // a failed write is counted all the same
  });
  harness_set_reg(EAX, context);
  harness_set_reg(EDX, 'x');
  plant_kept({{EBX, 0xB1}});
  call(VFPRINTF_OUTPUT);
  EXPECT_EQ(put, (std::vector<std::pair<uint32_t, uint32_t>>{{'x', S}}));
  EXPECT_EQ(mem_read32(context + 0x10), 8u);
  expect_kept({{EBX, 0xB1}});
}

// ---- Handle modes -----------------------------------------------------------------

TEST_F(RtlStreams, HandleModesGetTheirTerminalBitOnTheFirstQuery) {
  constexpr uint32_t table = 0x00606000u;
  harness_plant32(HANDLE_COUNT, 8);
  harness_plant32(HANDLE_TABLE, table);
  // Handle 4 holds other bits without 4000h: only 4000h decides.
  const uint32_t stored[8] = {0, 0, 0x4000, 0x00010001, 0xA000, 0, 0x0123, 0x0200};
  for (uint32_t h = 0; h < 8; ++h) harness_plant32(table + 4 * h, stored[h]);
  harness_plant32(table + 4 * 8, 0x0777);  // past the count: never read
  terminals = {0, 1, 2, 3, 6};
  const uint32_t expected[9] = {0x6000, 0x6000, 0x4000, 0x00016001, 0xE000, 0x4000, 0x0123, 0x0200, 0};
  for (uint32_t h = 0; h < 9; ++h) {
    harness_set_reg(EAX, h);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    call(GET_HANDLE_MODE);
    EXPECT_EQ(harness_reg(EAX), expected[h]) << h;
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  }
  // Handle 6 is missing although it is listed as a terminal and lacks 4000h; its mode 0123h comes
  // back as stored.
  EXPECT_EQ(isatty_asked, (std::vector<uint32_t>{0, 1, 3, 4, 5}));
  harness_set_reg(EAX, 0);
  call(GET_HANDLE_MODE);
  EXPECT_EQ(isatty_asked.size(), 5u) << "asked once";
  // The handle is compared unsigned: FFFFFFFFh is past the count.
  harness_plant32(table - 4, 0x0555);
  harness_set_reg(EAX, 0xFFFFFFFFu);
  call(GET_HANDLE_MODE);
  EXPECT_EQ(harness_reg(EAX), 0u);
  // The handle count is compared whole: a count past 65535 whose low word
  // is small still takes handle 6.
  harness_plant32(HANDLE_COUNT, 0x00010004u);
  harness_set_reg(EAX, 6);
  call(GET_HANDLE_MODE);
  EXPECT_EQ(harness_reg(EAX), 0x0123u);
  harness_plant32(HANDLE_COUNT, 8);

  harness_set_reg(EAX, 5);
  harness_set_reg(EDX, 0x00010012);  // the whole mode dword is stored
  plant_kept({{EBX, 0xB1}});
  call(SET_HANDLE_MODE);
  // Handle 5 is at offset 20. Storing adds 4000h to the mode, 10012h becoming 14012h, so a later
  // query does not ask about the terminal again.
  EXPECT_EQ(mem_read32(table + 20), 0x00014012u);
  expect_kept({{EBX, 0xB1}});

  // Close: DOS 3Eh; success leaves the closed mode, failure error number 4.
  std::vector<uint32_t> closed;
  bool refuse = false;
  // Stands in for DOS: the function number arrives in AH and the handle in EBX, and the carry flag
  // reports failure with a DOS error code in AX.
  set_interrupt_handler([&](uint32_t vector, uint32_t) {
    EXPECT_EQ(vector, 0x21u);
    EXPECT_EQ((g_cpu.regs[EAX] >> 8) & 0xFF, 0x3Eu);
    closed.push_back(g_cpu.regs[EBX]);
    set_interrupt_carry(refuse);
    if (refuse) set_low16(EAX, 6);
  });
  for (int run = 0; run < 2; ++run) {
    refuse = run == 1;
    // Handle 3's entry, planted anew for each run because a successful close overwrites it with
    // 4000h.
    harness_plant32(table + 12, 0x6001);
    harness_set_reg(EAX, 3);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    call(CLOSE_HANDLE);
    EXPECT_EQ(harness_reg(EAX), refuse ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(mem_read32(table + 12), refuse ? 0x6001u : 0x4000u);
    if (refuse) {
      EXPECT_EQ(mem_read32(ERRNO), 4u);
    }
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  }
  EXPECT_EQ(closed, (std::vector<uint32_t>{3, 3}));
}

}  // namespace
