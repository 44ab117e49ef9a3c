// The MIDI sequencer's first half (unit 38): the message queue and its flush,
// the variable-length reader, the shadow store, the sending of one sequence
// event through the channel map and the extended controllers, note
// silencing, the controller restore (ending in unit 39), the module lock; and
// trace_clock_uninstall and the entry set of the MIDI part.
#include "tests/translated/entry_set.h"
#include "tests/translated/sound_fixture.h"
#include "tests/translated/sound_midi_fixture.h"

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace midi_test {
namespace {

using Bytes = std::vector<uint8_t>;
using snd_test::Call;

TEST_F(MidiTest, QueueFlushesBeforePassing512BytesAndAlwaysWritesStatusAndData1) {
  harness_plant8(QUEUE + 512, 0xEE);
  for (uint32_t k = 0; k < 170; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0x90 | (k & 15), k & 0x7F, 0x40});
  EXPECT_TRUE(flushes.empty());
  EXPECT_EQ(rd(DRIVER + MD_QUEUED), 170u);
  EXPECT_EQ(rd(DRIVER + MD_QUEUED_BYTES), 510u);
  // Exactly 512 bytes still fit.
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xC3, 5, 0x99});
  EXPECT_TRUE(flushes.empty());
  EXPECT_EQ(mem_read8(QUEUE + 510), 0xC3);
  EXPECT_EQ(mem_read8(QUEUE + 511), 0x05);
  EXPECT_EQ(mem_read8(QUEUE + 512), 0xEE);
  // The next message would pass 512: the 171 queued ones go to the driver first.
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xB1, 7, 0x164});
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].count, 171u);
  ASSERT_EQ(flushes[0].bytes.size(), 512u);
  EXPECT_EQ(Bytes(flushes[0].bytes.begin() + 3, flushes[0].bytes.begin() + 6), (Bytes{0x91, 0x01, 0x40}));
  EXPECT_EQ(queued(), (Bytes{0xB1, 0x07, 0x64}));
  EXPECT_EQ(rd(DRIVER + MD_QUEUED), 1u);
  // A status whose length is 0 still writes status and data 1.
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xF0, 0x12, 0x34});
  EXPECT_EQ(queued(), (Bytes{0xB1, 0x07, 0x64, 0xF0, 0x12}));
  call(SND_FLUSH_MIDI_MESSAGES, {DRIVER});
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[1].count, 2u);
  EXPECT_EQ(rd(DRIVER + MD_QUEUED), 0u);
  EXPECT_EQ(rd(DRIVER + MD_QUEUED_BYTES), 0u);
  // An empty queue calls no driver.
  call(SND_FLUSH_MIDI_MESSAGES, {DRIVER});
  EXPECT_EQ(flushes.size(), 2u);
  // 510 bytes and a three-byte message make 513: the queue is flushed first.
  for (uint32_t k = 0; k < 170; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0x80, k & 0x7F, 0});
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xE2, 1, 2});
  ASSERT_EQ(flushes.size(), 3u);
  EXPECT_EQ(flushes[2].count, 170u);
  EXPECT_EQ(queued(), (Bytes{0xE2, 1, 2}));
  // 509 bytes and a three-byte message make 512: no flush. 511 and a
  // two-byte message make 513: flushed first.
  call(SND_FLUSH_MIDI_MESSAGES, {DRIVER});
  for (uint32_t k = 0; k < 167; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0x80, 1, 0});
  for (uint32_t k = 0; k < 4; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xC0, 1, 0});
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xB0, 7, 9});
  EXPECT_EQ(flushes.size(), 4u);
  EXPECT_EQ(rd(DRIVER + MD_QUEUED_BYTES), 512u);
  call(SND_FLUSH_MIDI_MESSAGES, {DRIVER});
  for (uint32_t k = 0; k < 169; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0x80, 1, 0});
  for (uint32_t k = 0; k < 2; ++k) call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xC0, 1, 0});
  call(SND_QUEUE_MIDI_MESSAGE, {DRIVER, 0xD4, 3, 0});
  ASSERT_EQ(flushes.size(), 6u);
  EXPECT_EQ(flushes[5].count, 171u);
  EXPECT_EQ(queued(), (Bytes{0xD4, 3}));
}

Bytes varlen(uint32_t v) {
  Bytes out = {static_cast<uint8_t>(v & 0x7F)};
  while (v >>= 7) out.insert(out.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
  return out;
}

TEST_F(MidiTest, ReadVarlenMatchesAnEncoderAndReadsAtMostFourBytes) {
  constexpr uint32_t CURSOR = 0x00740000u, BYTES = 0x00740010u;
  for (uint32_t v : {0u, 0x7Fu, 0x80u, 0x3FFFu, 0x0FFFFFFFu}) {
    Bytes b = varlen(v);
    const uint32_t length = static_cast<uint32_t>(b.size());
    b.push_back(0x81);
    harness_plant_bytes(BYTES, b);
    wr(CURSOR, BYTES);
    call(SND_READ_VARLEN, {CURSOR});
    EXPECT_EQ(g_cpu.regs[EAX], v) << v;
    EXPECT_EQ(rd(CURSOR), BYTES + length) << v;
  }
  harness_plant_bytes(BYTES, {0x81, 0x80, 0x80, 0x80, 0x05});
  wr(CURSOR, BYTES);
  call(SND_READ_VARLEN, {CURSOR});
  EXPECT_EQ(g_cpu.regs[EAX], 1u << 21);
  EXPECT_EQ(rd(CURSOR), BYTES + 4);
}

TEST_F(MidiTest, SendKeepsAShadowPerControllerOfTheLogicalChannel) {
  const uint32_t s = sequence(0);
  wr(s + MS_CHANNEL_MAP + 4 * 3, 9);
  struct Case {
    uint32_t status, d1, d2, field, value;
  };
  const Case cases[] = {{0xC3, 0x105, 0, MS_PROGRAM, 5},  {0xB3, 1, 0x145, MS_CTRL_1, 0x45},
                        {0xB3, 6, 9, MS_CTRL_6, 9},       {0xB3, 7, 50, MS_CTRL_7, 50},
                        {0xB3, 10, 11, MS_CTRL_10, 11},   {0xB3, 11, 12, MS_CTRL_11, 12},
                        {0xB3, 64, 13, MS_CTRL_64, 13},   {0xB3, 91, 14, MS_CTRL_91, 14},
                        {0xB3, 93, 15, MS_CTRL_93, 15},   {0xB3, 110, 16, MS_CTRL_110, 16},
                        {0xB3, 111, 17, MS_CTRL_111, 17}, {0xB3, 112, 18, MS_CTRL_112, 18},
                        {0xB3, 114, 19, MS_CTRL_114, 19}, {0xB3, 119, 20, MS_CTRL_119, 20},
                        {0xB3, 2, 21, 0, 0},              {0x93, 60, 22, 0, 0},
                        {0xA3, 60, 23, 0, 0},             {0xD3, 24, 0, 0, 0},
                        {0xBB, 7, 33, MS_CTRL_7, 33}};  // channel 11: all four status bits count
  std::vector<uint32_t> shadows;
  for (uint32_t a = s + MS_SHADOWS; a < s + MS_NOTES; a += 4) shadows.push_back(rd(a));
  for (const Case& c : cases) {
    send(s, c.status, c.d1, c.d2, 0);
    if (c.field != 0) shadows[(c.field - MS_SHADOWS) / 4 + (c.status & 0x0F)] = c.value;
    std::vector<uint32_t> now;
    for (uint32_t a = s + MS_SHADOWS; a < s + MS_NOTES; a += 4) now.push_back(rd(a));
    EXPECT_EQ(now, shadows) << std::hex << c.status << " " << c.d1;
  }
  // Status BBh: channel 11's volume shadow, channel 3's untouched.
  EXPECT_EQ(rd(s + MS_CTRL_7 + 44), 33u);
  EXPECT_EQ(rd(s + MS_CTRL_7 + 12), 50u);
  // The pitch bend keeps both bytes.
  send(s, 0xE3, 0x11, 0x22, 0);
  EXPECT_EQ(rd(s + MS_BEND_LOW + 12), 0x11u);
  EXPECT_EQ(rd(s + MS_BEND_HIGH + 12), 0x22u);
  // All went out on physical channel 9.
  const Bytes q = queued();
  ASSERT_GE(q.size(), 3u);
  EXPECT_EQ(q[0], 0xC9);
  EXPECT_EQ(Bytes(q.end() - 3, q.end()), (Bytes{0xE9, 0x11, 0x22}));
}

TEST_F(MidiTest, Controller6GoesOutAfter100And101And38AndController7IsScaledByTheVolume) {
  const uint32_t s = sequence(0);
  wr(s + MS_CHANNEL_MAP + 4 * 2, 5);
  send(s, 0xB2, 6, 9);
  EXPECT_EQ(queued(), (Bytes{0xB5, 100, 0, 0xB5, 101, 0, 0xB5, 38, 0, 0xB5, 6, 9}));
  EXPECT_EQ(rd(s + MS_CTRL_6 + 8), 9u);
  for (const auto& [volume, sent] :
       std::vector<std::pair<uint32_t, uint8_t>>{{127, 100}, {64, 50}, {80, 62}, {0, 0}, {200, 127}, {163, 127},
                                                 {0xFFFFFF38u, 0}, {0xFFFFFFFEu, 0}}) {
    clear_queue();
    wr(s + MS_VOLUME, volume);
    send(s, 0xB2, 7, 100);
    EXPECT_EQ(queued(), (Bytes{0xB5, 7, sent})) << volume;
    EXPECT_EQ(rd(s + MS_CTRL_7 + 8), 100u);
  }
}

// Controller 111 protects the physical channel (lock state 2) above 63 and
// unprotects it otherwise, with a signed comparison; a locked channel (1)
// stays locked; nothing goes out.
TEST_F(MidiTest, Controller111ProtectsThePhysicalChannelUnlessItIsLocked) {
  const uint32_t s = sequence(0);
  wr(s + MS_CHANNEL_MAP + 4 * 3, 6);
  const uint32_t state = DRIVER + MD_LOCK_STATE + 4 * 6;
  struct Row {
    uint32_t before, value, after;
  } rows[] = {{0, 64, 2}, {2, 63, 0}, {0, 127, 2}, {2, 0xFFFFFFFFu, 0}, {1, 127, 1}, {1, 0, 1}};
  for (const Row& r : rows) {
    wr(state, r.before);
    send(s, 0xB3, 111, r.value, 0);
    EXPECT_EQ(rd(state), r.after) << r.before << " " << r.value;
  }
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 4 * 3), 0u);  // the logical channel's own entry is not touched
}

TEST_F(MidiTest, Controller115ValueIsUsedOnceAndOnlyByAStreamEvent) {
  const uint32_t s = sequence(0);
  harness_plant8(INDIRECT + 3, 77);
  harness_plant8(INDIRECT + 4, 0x55);  // the next entry
  send(s, 0xB1, 115, 3);
  EXPECT_EQ(rd(s + MS_NEXT_VALUE + 4), 77u);
  EXPECT_EQ(queued(), (Bytes{0xB1, 115, 3}));
  clear_queue();
  send(s, 0xB1, 10, 20, 0);  // made up by the library: the value waits
  send(s, 0xB1, 10, 21, 1);  // read from the stream: takes it
  send(s, 0xB1, 10, 22, 1);
  EXPECT_EQ(queued(), (Bytes{0xB1, 10, 20, 0xB1, 10, 77, 0xB1, 10, 22}));
  EXPECT_EQ(rd(s + MS_CTRL_10 + 4), 22u);
  EXPECT_EQ(rd(s + MS_NEXT_VALUE + 4), 0xFFFFFFFFu);
  // A routine of controller 108 gives the next value; 119's routine is called, nothing sent.
  // Without a routine of its own, 108 calls none (119's included).
  wr(s + MS_ROUTINE_119, ROUTINE_119);
  send(s, 0xB1, 108, 9);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(rd(s + MS_NEXT_VALUE + 4), 0xFFFFFFFFu);
  wr(s + MS_ROUTINE_108, ROUTINE_108);
  answer_108 = 0x33;
  clear_queue();
  send(s, 0xB1, 108, 9);
  EXPECT_EQ(rd(s + MS_NEXT_VALUE + 4), 0x33u);
  send(s, 0xB1, 119, 8, 0);
  send(s, 0xB1, 11, 5);
  EXPECT_EQ(calls, (std::vector<Call>{{"routine_108", {s, 1, 9}}, {"routine_119", {s, 1, 8}}}));
  EXPECT_EQ(queued(), (Bytes{0xB1, 108, 9, 0xB1, 11, 0x33}));
  // The answer is taken whole: as a volume, one above 127 is sent as 127.
  clear_queue();
  answer_108 = 0x10040;
  send(s, 0xB1, 108, 9);
  send(s, 0xB1, 7, 5);
  EXPECT_EQ(queued(), (Bytes{0xB1, 108, 9, 0xB1, 7, 127}));
}

TEST_F(MidiTest, LoopControllersRepeatForeverOrCountTimes) {
  const uint32_t s = sequence(0), start = EVENTS + 0x20, end = EVENTS + 0x40;
  // Count 0: every loop end jumps back.
  wr(s + MS_POINTER, start);
  send(s, 0xB0, 116, 0);
  EXPECT_EQ(rd(s + MS_LOOP_START), start);
  for (int k = 0; k < 3; ++k) {
    wr(s + MS_POINTER, end);
    send(s, 0xB0, 117, 127);
    EXPECT_EQ(rd(s + MS_POINTER), start) << k;
  }
  // A second loop in the next slot with count 2: one jump back, then it ends.
  wr(s + MS_POINTER, start + 4);
  send(s, 0xB0, 116, 2);
  EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4), 2u);
  wr(s + MS_POINTER, end);
  send(s, 0xB0, 117, 63);  // 63 is no loop end
  EXPECT_EQ(rd(s + MS_POINTER), end);
  send(s, 0xB0, 117, 64);
  EXPECT_EQ(rd(s + MS_POINTER), start + 4);
  EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4), 1u);
  wr(s + MS_POINTER, end);
  send(s, 0xB0, 117, 64);
  EXPECT_EQ(rd(s + MS_POINTER), end);
  EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4), 0xFFFFFFFFu);
  // The endless loop is the last active one again.
  send(s, 0xB0, 117, 64);
  EXPECT_EQ(rd(s + MS_POINTER), start);
  // Slots 1 to 3 fill in order; a fifth loop start finds no slot.
  for (uint32_t n = 1; n < 4; ++n) {
    wr(s + MS_POINTER, start + 4 * (n + 1));
    send(s, 0xB0, 116, n == 3 ? 0 : n + 4);
  }
  wr(s + MS_POINTER, start + 20);
  send(s, 0xB0, 116, 9);
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4 * n), (std::vector<uint32_t>{0, 5, 6, 0})[n]) << n;
    EXPECT_EQ(rd(s + MS_LOOP_START + 4 * n), n == 0 ? start : start + 4 * (n + 1)) << n;
  }
  // The last slot's endless loop ends the next loop end.
  wr(s + MS_POINTER, end);
  send(s, 0xB0, 117, 64);
  EXPECT_EQ(rd(s + MS_POINTER), start + 16);
  // No active loop: a loop end changes nothing.
  for (uint32_t n = 0; n < 4; ++n) wr(s + MS_LOOP_COUNT + 4 * n, 0xFFFFFFFFu);
  wr(s + MS_POINTER, end);
  send(s, 0xB0, 117, 64);
  EXPECT_EQ(rd(s + MS_POINTER), end);
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4 * n), 0xFFFFFFFFu) << n;
    EXPECT_EQ(rd(s + MS_LOOP_START + 4 * n), n == 0 ? start : start + 4 * (n + 1)) << n;
  }
  EXPECT_TRUE(queued().empty());
}

// Controller 118 starts the beat count again: beat and bar 0, the phase one
// beat step below 0; nothing goes out.
TEST_F(MidiTest, Controller118RestartsTheBeatCount) {
  const uint32_t s = sequence(0);
  wr(s + MS_BEAT, 3);
  wr(s + MS_BAR, 7);
  wr(s + MS_BEAT_STEP, 133333);  // 16000000 / 120
  wr(s + MS_BEAT_PHASE, 0x55);
  send(s, 0xB2, 118, 99);
  EXPECT_EQ(rd(s + MS_BEAT), 0u);
  EXPECT_EQ(rd(s + MS_BAR), 0u);
  EXPECT_EQ(rd(s + MS_BEAT_PHASE), 0u - 133333u);
  EXPECT_EQ(rd(s + MS_BEAT_STEP), 133333u);
  EXPECT_TRUE(queued().empty());
}

TEST_F(MidiTest, LockedChannelsNoteCountsOwnerAndTheEventHook) {
  wr(DRIVER + MD_SEQUENCE_COUNT, 2);
  const uint32_t s0 = sequence(0), s1 = sequence(1);
  wr(s0 + MS_CHANNEL_MAP, 5);
  wr(DRIVER + MD_LOCK_STATE + 20, 1);
  wr(DRIVER + MD_LOCK_OWNER + 20, s1);
  wr(DRIVER + MD_NOTE_COUNT + 20, 3);
  send(s0, 0x90, 60, 64);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 20), 3u);
  EXPECT_EQ(rd(DRIVER + MD_OWNER + 20), 0u);
  // The lock's owner plays; a velocity-0 note-on counts as a note.
  wr(DRIVER + MD_LOCK_OWNER + 20, s0);
  send(s0, 0x90, 60, 0);
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 20), 4u);
  send(s0, 0x80, 60, 0);
  send(s0, 0x80, 61, 0);
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 20), 2u);
  EXPECT_EQ(rd(DRIVER + MD_OWNER + 20), s0);
  EXPECT_EQ(queued(), (Bytes{0x95, 60, 0, 0x85, 60, 0, 0x85, 61, 0}));
  // A hook that answers non-zero takes the event; 0 lets it into the queue.
  clear_queue();
  wr(DRIVER + MD_EVENT_HOOK, EVENT_HOOK);
  hook_answer = 1;
  send(s0, 0xB0, 10, 20);
  EXPECT_TRUE(queued().empty());
  hook_answer = 0;
  send(s0, 0xC0, 7, 0);
  EXPECT_EQ(queued(), (Bytes{0xC5, 7}));
  EXPECT_EQ(calls, (std::vector<Call>{{"hook", {DRIVER, s0, 0xB5, 10, 20}}, {"hook", {DRIVER, s0, 0xC5, 7, 0}}}));
}

TEST_F(MidiTest, Controller110LocksAChannelAndReleasesIt) {
  const uint32_t s = sequence(0);
  put_note(s, 4, 2, 60, 10);
  // Physical channel 10 is held by another hand.
  wr(DRIVER + MD_LOCK_STATE + 36, 1);
  wr(DRIVER + MD_LOCK_OWNER + 36, sequence(1));
  // 63 is no lock (a signed "above 63"): a free channel stays free and unmapped.
  send(s, 0xB2, 110, 63);
  for (uint32_t p = 0; p < 16; ++p) EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 4 * p), p == 9 ? 1u : 0u) << p;
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 8), 2u);
  EXPECT_TRUE(queued().empty());
  // The lock writes nothing but the driver record, the transfer buffer, the
  // sequences and the stack: the first other word it changed, or 0.
  const std::vector<uint8_t> before(g_cpu.mem, g_cpu.mem + GUEST_MEMORY_SIZE);
  const uint32_t stack = linear(SEG_SS, g_cpu.regs[ESP]);
  auto changed_elsewhere = [&] {
    for (uint32_t a = 0; a < GUEST_MEMORY_SIZE; a += 4) {
      if (a % 4096 == 0 && std::memcmp(g_cpu.mem + a, before.data() + a, 4096) == 0) {
        a += 4096 - 4;
        continue;
      }
      if (std::memcmp(g_cpu.mem + a, before.data() + a, 4) == 0) continue;
      const bool expected = (a >= DRIVER && a < DRIVER + MIDI_DRIVER_SIZE) ||
                            (a >= TRANSFER && a < QUEUE + QUEUE_LIMIT) ||
                            (a >= SEQUENCES && a < sequence(4)) || (a >= stack - 0x1000 && a < stack + 0x40);
      if (!expected) return a;
    }
    return 0u;
  };
  send(s, 0xB2, 110, 64);
  EXPECT_EQ(changed_elsewhere(), 0u);
  // The lock took physical channel 9 and maps logical channel 2 onto it.
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 8), 8u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 32), 1u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER + 32), s);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER + 36), sequence(1));
  for (uint32_t p = 0; p < 16; ++p) {
    if (p != 8 && p != 9) {
      EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER + 4 * p), 0u) << p;
    }
  }
  EXPECT_EQ(rd(DRIVER + MD_DISABLE), 0u);
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0}));
  for (uint32_t p = 0; p < 16; ++p) EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 4 * p), p == 8 || p == 9 ? 1u : 0u) << p;
  for (uint32_t p = 0; p < 16; ++p) {
    EXPECT_EQ(rd(DRIVER + MD_SAVED_STATE + 4 * p), 0u) << p;
    EXPECT_EQ(rd(DRIVER + MD_SAVED_OWNER + 4 * p), 0u) << p;
    EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 4 * p), 0u) << p;
  }
  // Held: another 110 above 63 takes nothing more.
  send(s, 0xB2, 110, 127);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 28), 0u);
  // Off: its notes stop, the channel is released and the map restored.
  wr(s + MS_SLOT_CHANNEL + 16, 2);
  send(s, 0xB2, 110, 0);
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 16), 0xFFFFFFFFu);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 32), 0u);
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 8), 2u);
  ASSERT_FALSE(flushes.empty());
  EXPECT_EQ(flushes.back().bytes, (Bytes{0xB8, 64, 0, 0x88, 60, 0}));
  // No channel left to lock (2 to 9 all locked): the map stays.
  for (uint32_t p = 1; p <= 8; ++p) wr(DRIVER + MD_LOCK_STATE + 4 * p, 1);
  send(s, 0xBC, 110, 127);
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 48), 12u);
  for (uint32_t p = 0; p < 16; ++p) EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 4 * p), p >= 1 && p <= 9 ? 1u : 0u) << p;
}

TEST_F(MidiTest, SilencingTurnsOffEveryNoteFlushesAndWaitsOutsideTheTimer) {
  const uint32_t s = sequence(0);
  wr(s + MS_CHANNEL_MAP + 4, 6);
  put_note(s, 1, 0, 60, 5);
  put_note(s, 4, 1, 62, 5);
  put_note(s, 31, 0, 64, 5);
  call(SND_SILENCE_SEQUENCE_NOTES, {s});
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].count, 3u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0x80, 60, 0, 0x86, 62, 0, 0x80, 64, 0}));
  EXPECT_EQ(rd(s + MS_NOTES), 0u);
  for (uint32_t j : {1u, 4u, 31u}) EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 4 * j), 0xFFFFFFFFu);
  EXPECT_EQ(named("wait"), (std::vector<Call>{{"wait", {3}}}));
  // Inside the timer interrupt no wait; nothing sounding, no wait either.
  in_timer = 1;
  put_note(s, 2, 0, 60, 5);
  call(SND_SILENCE_SEQUENCE_NOTES, {s});
  in_timer = 0;
  call(SND_SILENCE_SEQUENCE_NOTES, {s});
  EXPECT_EQ(named("wait").size(), 1u);
  EXPECT_EQ(flushes.size(), 2u);
  // One channel only.
  put_note(s, 0, 2, 40, 5);
  put_note(s, 1, 2, 44, 5);
  put_note(s, 7, 3, 41, 5);
  put_note(s, 9, 2, 42, 5);
  put_note(s, 31, 2, 43, 5);
  call(SND_SILENCE_CHANNEL_NOTES, {s, 2});
  ASSERT_EQ(flushes.size(), 3u);
  EXPECT_EQ(flushes[2].bytes, (Bytes{0x82, 40, 0, 0x82, 44, 0, 0x82, 42, 0, 0x82, 43, 0}));
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 4), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 124), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 36), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s + MS_SLOT_CHANNEL + 28), 3u);
}

TEST_F(MidiTest, ControllerRestoreSendsTheSetShadowsInItsOrder) {
  const uint32_t s = sequence(0), ch = 4, e = s + 4 * ch;
  wr(s + MS_CHANNEL_MAP + 4 * ch, 11);
  const uint32_t fields[] = {MS_CTRL_114, MS_PROGRAM, MS_BEND_LOW, MS_BEND_HIGH, MS_CTRL_111, MS_CTRL_112, MS_CTRL_1,
                             MS_CTRL_7,   MS_CTRL_10, MS_CTRL_11,  MS_CTRL_64,   MS_CTRL_91,  MS_CTRL_93,  MS_CTRL_6};
  uint32_t v = 1;
  for (uint32_t f : fields) wr(e + f, v++);
  // An indirect value waiting on the channel: a made-up event leaves it be.
  wr(e + MS_NEXT_VALUE, 99);
  g_cpu.regs[ESI] = 0x51515151u, g_cpu.regs[EDI] = 0xD1D1D1D1u;
  const uint32_t esp = g_cpu.regs[ESP];
  call(SND_RESTORE_CHANNEL_CONTROLLERS, {s, ch});
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(g_cpu.regs[ESI], 0x51515151u);
  EXPECT_EQ(g_cpu.regs[EDI], 0xD1D1D1D1u);
  // Controller 111 only sets the lock protection; nothing goes out for it.
  const Bytes all = {0xBB, 114, 1, 0xCB, 2, 0xEB, 3, 4, 0xBB, 112, 6, 0xBB, 1, 7, 0xBB, 7, 8,
                     0xBB, 10, 9, 0xBB, 11, 10, 0xBB, 64, 11, 0xBB, 91, 12, 0xBB, 93, 13,
                     0xBB, 100, 0, 0xBB, 101, 0, 0xBB, 38, 0, 0xBB, 6, 14};
  EXPECT_EQ(queued(), all);
  EXPECT_EQ(rd(s + MS_CTRL_111 + 4 * ch), 5u);
  // Without controller 64 (and without a program) the rest still follows.
  clear_queue();
  wr(e + MS_CTRL_64, 0xFFFFFFFFu);
  wr(e + MS_PROGRAM, 0xFFFFFFFFu);
  wr(e + MS_CTRL_6, 0xFFFFFFFFu);
  call(SND_RESTORE_CHANNEL_CONTROLLERS, {s, ch});
  Bytes rest(all.begin(), all.begin() + 32);
  rest.erase(rest.begin() + 23, rest.begin() + 26);
  rest.erase(rest.begin() + 3, rest.begin() + 5);
  EXPECT_EQ(queued(), rest);
  // Controller 91 unset as well: controller 93 still follows.
  clear_queue();
  wr(e + MS_CTRL_91, 0xFFFFFFFFu);
  call(SND_RESTORE_CHANNEL_CONTROLLERS, {s, ch});
  rest.erase(rest.end() - 6, rest.end() - 3);
  EXPECT_EQ(queued(), rest);
  EXPECT_EQ(rd(e + MS_NEXT_VALUE), 99u);
  // A sustain shadow of 0 is set: it goes out.
  clear_queue();
  wr(e + MS_CTRL_64, 0);
  call(SND_RESTORE_CHANNEL_CONTROLLERS, {s, ch});
  rest.insert(rest.end() - 3, {0xBB, 64, 0});
  EXPECT_EQ(queued(), rest);
  // The program change goes out with a data 2 of 0, as the event hook sees.
  wr(e + MS_PROGRAM, 2);
  wr(DRIVER + MD_EVENT_HOOK, EVENT_HOOK);
  calls.clear();
  call(SND_RESTORE_CHANNEL_CONTROLLERS, {s, ch});
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], (Call{"hook", {DRIVER, s, 0xCB, 2, 0}}));
}

TEST_F(MidiTest, ModuleLockAndUnlockListTheSameAreasOnce) {
  std::vector<Call> expected = {{"lock_range", {0x004310F0u, 0x00434320u}}, {"lock_region", {0x00545314u, 128}}};
  for (uint32_t a : {0x00545394u, 0x0055AAD0u, 0x0055AAD4u, 0x0055AAD8u, 0x0055AAE8u, 0x0055AADCu, 0x0055AAE0u,
                     0x0055AACCu, 0x0055AAE4u, 0x0055AAF0u, 0x0055AAECu, 0x0055AAC8u})
    expected.push_back({"lock_region", {a, 4}});
  record_region(snd_test::LOCK_REGION, "lock_region");
  record_region(snd_test::UNLOCK_REGION, "unlock_region");
  g_cpu.regs[EBX] = 0xB1B1B1B1u, g_cpu.regs[ECX] = 0xC1C1C1C1u, g_cpu.regs[EDX] = 0xD1D1D1D1u;
  call(SND_LOCK_MIDI_MODULE, {});
  call(SND_LOCK_MIDI_MODULE, {});
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(rd(MODULE_LOCKED), 1u);
  EXPECT_EQ(g_cpu.regs[EBX], 0xB1B1B1B1u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xC1C1C1C1u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xD1D1D1D1u);
  calls.clear();
  call(SND_UNLOCK_MIDI_MODULE, {});
  call(SND_UNLOCK_MIDI_MODULE, {});
  for (Call& c : expected) c.name = c.name == "lock_range" ? "unlock_range" : "unlock_region";
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(rd(MODULE_LOCKED), 0u);
  EXPECT_EQ(g_cpu.regs[EBX], 0xB1B1B1B1u);
}

TEST_F(MidiTest, TraceClockUninstallUnlocksTheTraceCodeOnce) {
  wr(0x00544498u, 1);
  g_cpu.regs[EBX] = 0xB2u, g_cpu.regs[ECX] = 0xC2u, g_cpu.regs[EDX] = 0xD2u;
  call(TRACE_CLOCK_UNINSTALL, {});
  call(TRACE_CLOCK_UNINSTALL, {});
  EXPECT_EQ(calls, (std::vector<Call>{{"unlock_range", {0x00427B46u, 0x0042C9C5u}}}));
  EXPECT_EQ(rd(0x00544498u), 0u);
  EXPECT_EQ(g_cpu.regs[EBX], 0xB2u);
  EXPECT_EQ(g_cpu.regs[ECX], 0xC2u);
  EXPECT_EQ(g_cpu.regs[EDX], 0xD2u);
}

// The traced public entries: call line with the entry's format and arguments,
// the core called with them, a result line for the channel lock only.
class MidiTraceTest : public sound_test::SoundTest {};

TEST_F(MidiTraceTest, PublicEntriesTraceTheirCallsAndCallTheirCores) {
  struct Row {
    uint32_t entry, format, core;
    std::vector<uint32_t> args;
    bool result;
  };
  const Row rows[] = {{PUBLIC_STOP_SEQUENCE, 0x00523594u, CORE_STOP_SEQUENCE, {0x111}, false},
                      {PUBLIC_END_SEQUENCE, 0x005235C8u, CORE_END_SEQUENCE, {0x222}, false},
                      {PUBLIC_BRANCH_INDEX, 0x00523822u, CORE_BRANCH_INDEX, {0x333, 4}, false},
                      {PUBLIC_LOCK_CHANNEL, 0x00523978u, CORE_LOCK_CHANNEL, {0x444}, true},
                      {PUBLIC_RELEASE_CHANNEL, 0x00523990u, CORE_RELEASE_CHANNEL, {0x555, 9}, false},
                      {PUBLIC_MAP_SEQUENCE_CHANNEL, 0x005239AEu, CORE_MAP_SEQUENCE_CHANNEL, {0x666, 2, 3}, false}};
  harness_plant32(TRACE_FILE, 0x00600100u);
  harness_plant32(TRACE_ENABLED, 1);
  harness_stub(snd::SND_IN_TIMER_INTERRUPT, [] { g_cpu.regs[EAX] = 0; });
  // rtl_fprintf lies in unit 33 itself: its lines are seen at rtl_vfprintf
  // (EAX stream, EDX format, EBX the address of the argument pointer).
  harness_stub(0x00435477u, [this] {
    const uint32_t values = mem_read32(linear(SEG_SS, g_cpu.regs[EBX]));
    sound_test::PrintCall c{g_cpu.regs[EAX], g_cpu.regs[EDX], {}};
    for (uint32_t k = 0; k < 4; ++k) c.values[k] = mem_read32(linear(SEG_SS, values + 4 * k));
    prints.push_back(c);
    g_cpu.regs[EAX] = 0x77;
  });
  for (const Row& r : rows) {
    std::vector<uint32_t> core_args;
    harness_stub(r.core, [&] {
      for (uint32_t k = 0; k < r.args.size(); ++k) core_args.push_back(argument(k));
      if (r.result) g_cpu.regs[EAX] = 0x1234;
    });
    prints.clear();
    lines.clear();
    for (size_t k = r.args.size(); k-- > 0;) guest_push32(r.args[k]);
    ASSERT_TRUE(harness_call(r.entry, 100000));
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * r.args.size());
    // The core's EAX comes back: its result, or what a core without one
    // leaves there (its stand-in's poison).
    EXPECT_EQ(g_cpu.regs[EAX], r.result ? 0x1234u : stub_poison(EAX)) << std::hex << r.entry;
    EXPECT_EQ(core_args, r.args);
    ASSERT_EQ(prints.size(), r.result ? 16u : 1u) << std::hex << r.entry;
    EXPECT_EQ(lines.front(), (sound_test::Line{sound_test::PREFIX, 1}));
    EXPECT_EQ(prints[0].stream, 0x00600100u);
    EXPECT_EQ(prints[0].format, r.format);
    for (uint32_t k = 0; k < r.args.size(); ++k) EXPECT_EQ(prints[0].values[k], r.args[k]);
    if (r.result) {
      EXPECT_EQ(prints.back().format, snd::TRACE_RESULT_A);
      EXPECT_EQ(prints.back().values[0], 0x1234u);
    }
    EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  }
}

TEST(MidiEntriesTest, ListedAddressesAreCasesOfTheirUnitsOnce) {
  struct U {
    std::string unit;
    const char* path;
    uint32_t first, end;
  };
  const U units[] = {{"33", "translated/startup/unit_33_4290a7.cpp", 0x004290A7u, 0x0042CB84u},
                     {"38", "translated/startup/unit_38_430d24.cpp", 0x00430D24u, 0x004320A3u},
                     {"39", "translated/startup/unit_39_4320a3.cpp", 0x004320A3u, 0x00434614u}};
  const std::set<std::string> parts = {"5.150", "5.151", "5.152", "5.153", "5.111"};
  int count = 0;
  for (const U& u : units) {
    std::map<uint32_t, int> cases;
    for (uint32_t a : case_labels(unit_source(u.path))) {
      cases[a] += 1;
      EXPECT_TRUE(a >= u.first && a < u.end) << std::hex << a;
    }
    for (const auto& [a, n] : cases) EXPECT_EQ(n, 1) << "case twice: " << std::hex << a;
    std::vector<uint32_t> wanted = listed_entries(u.unit, parts);
    if (u.unit == "33") std::erase_if(wanted, [](uint32_t a) { return a < 0x0042AEF7u; });
    if (u.unit == "39")
      for (uint32_t a : {0x00433EB0u, 0x00434050u, 0x004320A3u, 0x004320B6u, 0x00432968u}) wanted.push_back(a);
    for (uint32_t a : wanted) {
      EXPECT_EQ(cases.count(a), 1u) << "unit " << u.unit << " lacks " << std::hex << a;
      ++count;
    }
  }
  EXPECT_EQ(count, 7 + 9 + 8 + 5);
}

}  // namespace
}  // namespace midi_test
