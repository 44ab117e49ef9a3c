// The MIDI sequencer's second half (unit 39) and its public entries (unit
// 33): the service (ticks, note durations, loops, beats, system-exclusive
// events, ramps, a full note queue), sequence stop, end, branch and channel
// map, the driver's release, and the physical channel lock and release.
#include "tests/translated/sound_midi_fixture.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace midi_test {
namespace {

using Bytes = std::vector<uint8_t>;
using snd_test::Call;

constexpr uint32_t QUEUE_MESSAGE = SND_QUEUE_MIDI_MESSAGE;

std::vector<uint32_t> snapshot(uint32_t address, uint32_t size) {
  std::vector<uint32_t> out;
  for (uint32_t k = 0; k < size; k += 4) out.push_back(rd(address + k));
  return out;
}

TEST_F(MidiTest, TempoPercentGivesTicksPerServiceCall) {
  wr(DRIVER + MD_SEQUENCE_COUNT, 2);
  wr(sequence(1) + MS_STATUS, STATUS_STOPPED);
  for (const auto& [tempo, intervals] : std::vector<std::pair<uint32_t, std::vector<uint32_t>>>{
           {100, {999, 998, 997, 996}}, {200, {998, 996, 994, 992}}, {50, {1000, 999, 999, 998}},
           {33, {1000, 1000, 1000, 999}}, {0, {1000, 1000, 1000, 1000}}}) {
    init_sequence(0);
    wr(sequence(0) + MS_TEMPO, tempo);
    // A tempo ramp under way, too slow to step here: the ticks follow the
    // tempo, not its target.
    wr(sequence(0) + MS_TEMPO_TARGET, 100);
    wr(sequence(0) + MS_TEMPO_PERIOD, 0x7FFFFFFFu);
    wr(sequence(0) + MS_INTERVAL, 1000);
    wr(sequence(0) + MS_TICK_ACC, 0);
    std::vector<uint32_t> seen;
    for (int k = 0; k < 4; ++k) {
      serve();
      seen.push_back(rd(sequence(0) + MS_INTERVAL));
    }
    EXPECT_EQ(seen, intervals) << tempo;
    EXPECT_EQ(rd(sequence(0) + MS_CALLS), 4u);
  }
  // A record that does not play is passed over.
  EXPECT_EQ(rd(sequence(1) + MS_CALLS), 0u);
  EXPECT_EQ(rd(SERVICE_ACTIVE), 0u);
  // Held off by the disable count or a running service.
  wr(DRIVER + MD_DISABLE, 1);
  serve();
  wr(DRIVER + MD_DISABLE, 0);
  wr(SERVICE_ACTIVE, 1);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_CALLS), 4u);
  // A driver without records serves none.
  wr(SERVICE_ACTIVE, 0);
  wr(DRIVER + MD_SEQUENCE_COUNT, 0);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_CALLS), 4u);
  EXPECT_EQ(rd(SERVICE_ACTIVE), 0u);
  // A tempo percent of 65536 makes 655 ticks in a call and leaves 36.
  wr(DRIVER + MD_SEQUENCE_COUNT, 1);
  init_sequence(0);
  wr(sequence(0) + MS_TEMPO, 65536);
  wr(sequence(0) + MS_TEMPO_TARGET, 65536);
  wr(sequence(0) + MS_INTERVAL, 100000);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_INTERVAL), 100000u - 655);
  EXPECT_EQ(rd(sequence(0) + MS_TICK_ACC), 36u);
}

TEST_F(MidiTest, NoteDurationsEndInNoteOffs) {
  put_note(sequence(0), 31, 5, 40, 0);  // the last slot, 0 ticks left: it ends at the next tick
  stream({0x90, 60, 100, 2, 0x01, 0x91, 64, 80, 3, 0x10});
  std::vector<std::pair<int, Bytes>> sent;  // the service call of each hand-over
  for (int k = 1; k <= 6; ++k) {
    const size_t before = flushes.size();
    serve();
    for (size_t i = before; i < flushes.size(); ++i) sent.push_back({k, flushes[i].bytes});
  }
  // A note of 2 ticks started in call 1 ends in call 3; one of 3 started in call 2 ends in call 5.
  EXPECT_EQ(sent, (std::vector<std::pair<int, Bytes>>{{1, {0x85, 40, 0, 0x90, 60, 100}}, {2, {0x91, 64, 80}}, {3, {0x80, 60, 0}},
                                                      {5, {0x81, 64, 0}}}));
  EXPECT_EQ(rd(sequence(0) + MS_NOTES), 0u);
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT), 0u);
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 4), 0u);
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 10);
}

// Two notes of one length started in one tick both end in one later tick.
TEST_F(MidiTest, NotesOfOneLengthStartedTogetherEndTogether) {
  put_note(sequence(0), 0, 0, 50, 1000);  // sounds on: the aging goes on past the first note-off
  stream({0x90, 60, 100, 2, 0x91, 64, 80, 2, 0x10});  // no interval between the two
  int first_off = -1, second_off = -1;
  for (int k = 0; k < 6; ++k) {
    const size_t before = flushes.size();
    serve();
    Bytes sent;  // this tick's messages, however they were flushed
    for (size_t i = before; i < flushes.size(); ++i) sent.insert(sent.end(), flushes[i].bytes.begin(), flushes[i].bytes.end());
    const auto has = [&](const Bytes& m) { return std::search(sent.begin(), sent.end(), m.begin(), m.end()) != sent.end(); };
    if (has({0x80, 60, 0})) first_off = k;
    if (has({0x81, 64, 0})) second_off = k;
  }
  ASSERT_NE(first_off, -1);
  EXPECT_EQ(second_off, first_off);
  EXPECT_EQ(rd(sequence(0) + MS_NOTES), 1u);
}

TEST_F(MidiTest, TwoPlayingRecordsAreServedInOrderAndShareOneFlush) {
  wr(DRIVER + MD_SEQUENCE_COUNT, 2);
  wr(DRIVER + MD_EVENT_HOOK, EVENT_HOOK);
  std::vector<uint32_t> active;  // the service-active flag as each hook call finds it
  harness_stub(EVENT_HOOK, [this, &active] {
    active.push_back(rd(SERVICE_ACTIVE));
    std::vector<uint32_t> a;
    for (int k = 0; k < 5; ++k) a.push_back(snd_test::stack_arg(k));
    calls.push_back({"hook", a});
    g_cpu.regs[EAX] = 0;
  }, USER_ROUTINE);
  stream({0xC0, 5, 0x10});
  wr(sequence(1) + MS_EVENTS, EVENTS + 0x100);
  wr(sequence(1) + MS_POINTER, EVENTS + 0x108);
  harness_plant_bytes(EVENTS + 0x108, {0xC1, 6, 0x20});
  serve();
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].count, 2u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0xC0, 5, 0xC1, 6}));
  // A two-byte event takes the byte after it as data 2 and moves by 2.
  EXPECT_EQ(calls, (std::vector<Call>{{"hook", {DRIVER, sequence(0), 0xC0, 5, 0x10}},
                                      {"hook", {DRIVER, sequence(1), 0xC1, 6, 0x20}}}));
  EXPECT_EQ(active, (std::vector<uint32_t>{1, 1}));
  EXPECT_EQ(rd(SERVICE_ACTIVE), 0u);
  EXPECT_EQ(rd(sequence(0) + MS_INTERVAL), 0x10u);
  EXPECT_EQ(rd(sequence(1) + MS_INTERVAL), 0x20u);
  // An array whose second record lies past a 64 KB boundary: both are served.
  constexpr uint32_t ARRAY = 0x0074FA00u;
  for (uint32_t i = 0; i < 2; ++i) {
    init_sequence(i);
    wr(sequence(i) + MS_TEMPO, 0);
    wr(sequence(i) + MS_TEMPO_TARGET, 0);
    for (uint32_t k = 0; k < MIDI_SEQUENCE_SIZE; k += 4) wr(ARRAY + i * MIDI_SEQUENCE_SIZE + k, rd(sequence(i) + k));
  }
  wr(DRIVER + MD_SEQUENCES, ARRAY);
  serve();
  EXPECT_EQ(rd(ARRAY + MS_CALLS), 1u);
  EXPECT_EQ(rd(ARRAY + MIDI_SEQUENCE_SIZE + MS_CALLS), 1u);
}

TEST_F(MidiTest, AStreamLoopResumesBehindItsLoopStartEvent) {
  stream({0xB0, 116, 0, 0xC0, 5, 0x01, 0xB0, 117, 127, 0x02});
  for (int k = 0; k < 3; ++k) serve();
  std::vector<Bytes> sent;
  for (const Flush& f : flushes) sent.push_back(f.bytes);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0xC0, 5}, {0xC0, 5}, {0xC0, 5}}));
  EXPECT_EQ(rd(sequence(0) + MS_LOOP_START), EVENTS + 8);
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 6);
}

TEST_F(MidiTest, EndOfTrackRestartsForTheLoopCountThenEndsWithTheCallback) {
  for (uint32_t loops : {0u, 1u, 3u}) {
    flushes.clear();
    calls.clear();
    init_sequence(0);
    wr(sequence(0) + MS_LOOPS, loops);
    wr(sequence(0) + MS_END_CALLBACK, END_CALLBACK);
    wr(sequence(0) + MS_BAR, 7);
    // Mid-beat: a restart puts the beat and its phase back to 0.
    wr(sequence(0) + MS_BEAT, 2);
    wr(sequence(0) + MS_BEAT_PHASE, 0x10005);
    wr(sequence(0) + MS_BEAT_STEP, 1);
    wr(sequence(0) + MS_QUARTER, 0x20000);
    wr(sequence(0) + MS_BEATS_PER_BAR, 4);
    wr(EVENT_LENGTH, 4);  // left by an earlier meta event
    put_note(sequence(0), 5, 2, 70, 1000);  // still sounding when the last pass ends
    stream({0xB0, 7, 100, 0x02, 0xFF, 0x2F, 0x00});
    serve();
    serve();
    serve();  // the end of the first pass
    if (loops != 1) {
      EXPECT_EQ(rd(sequence(0) + MS_BAR), 0xFFFFFFFFu) << loops;
      EXPECT_EQ(rd(sequence(0) + MS_BEAT), 0u) << loops;
      EXPECT_EQ(rd(sequence(0) + MS_BEAT_PHASE), 0u) << loops;
      EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8) << loops;
    }
    for (int k = 0; k < 27; ++k) serve();
    const size_t passes = loops == 0 ? 10 : loops;
    // One message a pass; the stop after the last pass ends the sounding note.
    std::vector<Bytes> expected(passes, Bytes{0xB0, 7, 100});
    if (loops != 0) expected.push_back(Bytes{0x82, 70, 0});
    std::vector<Bytes> sent;
    for (const Flush& f : flushes) sent.push_back(f.bytes);
    EXPECT_EQ(sent, expected) << loops;
    EXPECT_EQ(rd(sequence(0) + MS_STATUS), loops == 0 ? STATUS_PLAYING : STATUS_DONE) << loops;
    if (loops == 0) {
      EXPECT_EQ(rd(sequence(0) + MS_LOOPS), 0u);
    }
    if (loops != 0) {
      EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 7) << loops;  // past the end event
    }
    const std::vector<Call> callbacks = loops == 0 ? std::vector<Call>{} : std::vector<Call>{{"end_callback", {sequence(0)}}};
    EXPECT_EQ(named("end_callback"), callbacks) << loops;
  }
  // After the callback the next record is served in the same call.
  flushes.clear();
  calls.clear();
  init_sequence(0);
  wr(DRIVER + MD_SEQUENCE_COUNT, 2);
  wr(sequence(0) + MS_LOOPS, 1);
  wr(sequence(0) + MS_END_CALLBACK, END_CALLBACK);
  stream({0xFF, 0x2F, 0x01, 0x00});  // one data byte: the pointer passes it as well
  wr(sequence(1) + MS_EVENTS, EVENTS + 0x100);
  wr(sequence(1) + MS_POINTER, EVENTS + 0x108);
  harness_plant_bytes(EVENTS + 0x108, {0xC1, 6, 0x20});
  serve();
  EXPECT_EQ(named("end_callback"), (std::vector<Call>{{"end_callback", {sequence(0)}}}));
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0xC1, 6}));
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 4);
  // Without a callback the last loop just ends.
  calls.clear();
  init_sequence(0);
  wr(DRIVER + MD_SEQUENCE_COUNT, 1);
  wr(sequence(0) + MS_LOOPS, 1);
  stream({0xFF, 0x2F, 0x00});
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_DONE);
  EXPECT_TRUE(named("end_callback").empty());
  // An interval byte 0 right before the end of an endless track: the restart
  // leaves the interval at -1, and the next call counts it on to -2 and reads
  // from the start again.
  init_sequence(0);
  stream({0x00, 0xFF, 0x2F, 0x00});
  serve();  // 0 counts to -1: the interval byte 0 is read
  serve();  // 0 counts to -1: the end of the track, the restart
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8);
  EXPECT_EQ(rd(sequence(0) + MS_INTERVAL), 0xFFFFFFFFu);
  serve();  // -1 counts to -2: the interval byte 0 again
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 9);
  EXPECT_EQ(rd(sequence(0) + MS_INTERVAL), 0u);
  // The loop count and a note's ticks left are whole dwords.
  init_sequence(0);
  wr(sequence(0) + MS_LOOPS, 0x10000);
  put_note(sequence(0), 0, 2, 70, 0x10000);
  stream({0xFF, 0x2F, 0x00});
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_LOOPS), 0xFFFFu);
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_PLAYING);
  EXPECT_EQ(rd(sequence(0) + MS_SLOT_TICKS), 0xFFFFu);
  EXPECT_EQ(rd(sequence(0) + MS_SLOT_CHANNEL), 2u);
  // The last end of a track whose data ends at a 64 KB boundary: the pointer
  // passes the data into the next 64 KB.
  init_sequence(0);
  wr(sequence(0) + MS_LOOPS, 1);
  harness_plant_bytes(0x0074FFFCu, {0xFF, 0x2F, 0x01, 0x00});
  wr(sequence(0) + MS_POINTER, 0x0074FFFCu);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_DONE);
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), 0x00750000u);
}

// The beat step is 16000000 / the service rate, shifted left by the time
// signature's denominator exponent less 2, or right when that is negative (a
// half note as the beat). A meta event of another type (a track name) is
// passed over by its length.
TEST_F(MidiTest, BeatsFollowTheTimeSignatureAndTempo) {
  snd_test::SoundOutputTest::pref(10, 120);
  struct Row {
    uint8_t numerator, denominator;
    uint32_t tempo;  // microseconds per quarter note
    bool tempo_first;
    std::vector<uint32_t> beats;
    uint32_t step, bar;
  };
  // 363888 us: in call 132 the beat phase lies 1 short of the quarter, so a
  // phase off by one moves the third beat.
  const Row rows[] = {{4, 2, 500000, false, {62, 122, 182}, 133333, 0},
                      {6, 3, 500000, false, {32, 62, 92, 122, 152, 182}, 266666, 1},
                      {2, 1, 500000, false, {122}, 66666, 0},
                      {4, 2, 363888, true, {45, 89, 133, 176}, 133333, 1},
                      // 399999 us: the phase meets the quarter exactly every 48 calls.
                      {4, 2, 399999, false, {49, 97, 145, 193}, 133333, 1}};
  for (const Row& r : rows) {
    init_sequence(0);
    wr(sequence(0) + MS_BAR, 0xFFFFFFFFu);
    wr(sequence(0) + MS_BEAT, 3);  // the time signature starts the bar afresh
    const Bytes tempo = {0xFF, 0x51, 3, static_cast<uint8_t>(r.tempo >> 16), static_cast<uint8_t>(r.tempo >> 8),
                         static_cast<uint8_t>(r.tempo)};
    const Bytes signature = {0xFF, 0x58, 4, r.numerator, r.denominator, 24, 8};
    Bytes events = {0xFF, 0x03, 2, 'A', 'B'};
    events.insert(events.end(), (r.tempo_first ? tempo : signature).begin(), (r.tempo_first ? tempo : signature).end());
    events.insert(events.end(), (r.tempo_first ? signature : tempo).begin(), (r.tempo_first ? signature : tempo).end());
    events.insert(events.end(), {0x7F, 0x7F, 0x7F, 0x7F});
    stream(events);
    std::vector<uint32_t> at;
    uint32_t count = 0;
    for (uint32_t call_number = 1; call_number <= 200; ++call_number) {
      serve();
      const uint32_t now = rd(sequence(0) + MS_BEAT) + r.numerator * rd(sequence(0) + MS_BAR);
      if (now != count) at.push_back(call_number);
      count = now;
    }
    EXPECT_EQ(at, r.beats) << int(r.numerator);
    EXPECT_EQ(rd(sequence(0) + MS_QUARTER), r.tempo * 16);
    EXPECT_EQ(rd(sequence(0) + MS_BEATS_PER_BAR), r.numerator);
    EXPECT_EQ(rd(sequence(0) + MS_BEAT_STEP), r.step);
    EXPECT_EQ(rd(sequence(0) + MS_BAR), r.bar);
    EXPECT_EQ(rd(sequence(0) + MS_BEAT), r.beats.size() % r.numerator);
  }
  // The base is 16000000 / the time base, rounded down: 238805 at 67.
  snd_test::SoundOutputTest::pref(10, 67);
  init_sequence(0);
  stream({0xFF, 0x58, 4, 4, 2, 24, 8, 0x7F});
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_BEAT_STEP), 238805u);
  // After a restart the bar counter is -1: the first full bar makes it 0.
  init_sequence(0);
  wr(sequence(0) + MS_INTERVAL, 1000);
  wr(sequence(0) + MS_BAR, 0xFFFFFFFFu);
  wr(sequence(0) + MS_BEATS_PER_BAR, 2);
  wr(sequence(0) + MS_BEAT_STEP, 10);
  wr(sequence(0) + MS_QUARTER, 10);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_BAR), 0xFFFFFFFFu);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_BAR), 0u);
  EXPECT_EQ(rd(sequence(0) + MS_BEAT), 0u);
}

TEST_F(MidiTest, SystemExclusiveSendsAtMost512BytesBetweenTwoFlushes) {
  call(QUEUE_MESSAGE, {DRIVER, 0xB0, 7, 100});
  harness_plant8(QUEUE + 512, 0xEE);
  Bytes events = {0xF0, 0x84, 0x57};  // 599 data bytes
  for (uint32_t k = 0; k < 599; ++k) events.push_back(static_cast<uint8_t>(k & 0x7F));
  events.insert(events.end(), {0xC0, 5, 0x01});  // a channel event after it, in the same tick
  stream(events);
  serve();
  ASSERT_EQ(flushes.size(), 3u);
  EXPECT_EQ(flushes[0].count, 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0xB0, 7, 100}));
  EXPECT_EQ(flushes[1].count, 1u);
  EXPECT_EQ(Bytes(flushes[1].raw.begin(), flushes[1].raw.begin() + 512), Bytes(events.begin(), events.begin() + 512));
  EXPECT_EQ(flushes[1].raw[512], 0xEE);
  EXPECT_EQ(flushes[2].count, 1u);  // the service's flush: the channel event alone
  EXPECT_EQ(flushes[2].bytes, (Bytes{0xC0, 5}));
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 605);
  EXPECT_EQ(rd(EVENT_LENGTH), 602u);
  // 511 bytes in all go out whole; the buffer's next byte stays.
  flushes.clear();
  harness_plant8(QUEUE + 511, 0xEE);
  Bytes shorter = {0xF0, 0x83, 0x7C};  // 508 data bytes
  for (uint32_t k = 0; k < 508; ++k) shorter.push_back(static_cast<uint8_t>(k & 0x7F));
  shorter.insert(shorter.end(), {0x7F, 0x01});
  stream(shorter);
  serve();
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(Bytes(flushes[0].raw.begin(), flushes[0].raw.begin() + 511), Bytes(shorter.begin(), shorter.begin() + 511));
  EXPECT_EQ(flushes[0].raw[511], 0xEE);
  // An event that crosses a 64 KB boundary: the pointer moves past it whole.
  harness_plant_bytes(0x0074FFFCu, {0xF0, 0x03, 0x41, 0x42, 0xF7, 0x01});
  wr(sequence(0) + MS_POINTER, 0x0074FFFCu);
  wr(sequence(0) + MS_INTERVAL, 0);
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), 0x0074FFFCu + 6);
  EXPECT_EQ(rd(sequence(0) + MS_INTERVAL), 1u);
}

// A controller read from the stream takes the value that controller 115 left
// waiting on its channel.
TEST_F(MidiTest, StreamControllersTakeTheWaitingIndirectValue) {
  harness_plant8(INDIRECT + 2, 77);
  stream({0xB3, 115, 2, 0xB3, 10, 50, 0x01});
  serve();
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0xB3, 115, 2, 0xB3, 10, 77}));
  EXPECT_EQ(rd(sequence(0) + MS_NEXT_VALUE + 12), 0xFFFFFFFFu);
}

TEST_F(MidiTest, A33rdNoteStopsTheSequenceWithoutTheServiceFlush) {
  wr(DRIVER + MD_SEQUENCE_COUNT, 2);
  for (uint32_t j = 0; j < NOTE_SLOTS; ++j) put_note(sequence(0), j, j & 3, 30 + j, 100);
  wr(sequence(1) + MS_INTERVAL, 1000);
  const char text[] = "MIDI note queue is full. -----XYZ";
  for (uint32_t k = 0; k < 32; ++k) harness_plant8(QUEUE_FULL_TEXT + k, static_cast<uint8_t>(text[k]));
  stream({0x91, 60, 100, 5, 0x01});
  in_timer = 1;
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_DONE);
  EXPECT_EQ(rd(sequence(0) + MS_NOTES), 0u);
  EXPECT_EQ(rd(SERVICE_ACTIVE), 0u);
  EXPECT_EQ(rd(sequence(1) + MS_CALLS), 0u);
  for (uint32_t k = 0; k < 30; ++k) EXPECT_EQ(mem_read8(snd_test::ERROR_TEXT + k), static_cast<uint8_t>(text[k])) << k;
  EXPECT_EQ(mem_read8(snd_test::ERROR_TEXT + 30), 0);
  // The only hand-over is the one of the silencing: the note-on and 32 note-offs.
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].count, 33u);
  EXPECT_EQ(Bytes(flushes[0].bytes.begin(), flushes[0].bytes.begin() + 6), (Bytes{0x91, 60, 100, 0x80, 30, 0}));
  EXPECT_TRUE(named("wait").empty());
  // One slot free, the first: the note takes it and the sequence plays on.
  init_sequence(0);
  for (uint32_t j = 1; j < NOTE_SLOTS; ++j) put_note(sequence(0), j, j & 3, 30 + j, 100);
  stream({0x91, 60, 100, 5, 0x01});
  serve();
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_PLAYING);
  EXPECT_EQ(rd(sequence(0) + MS_NOTES), 32u);
  EXPECT_EQ(rd(sequence(0) + MS_SLOT_CHANNEL), 1u);
  EXPECT_EQ(rd(sequence(0) + MS_SLOT_NOTE), 60u);
  EXPECT_EQ(rd(sequence(0) + MS_SLOT_TICKS), 5u);
  // One slot free, the second or the last: the search steps through the slots one by one.
  for (uint32_t free : {1u, 31u}) {
    init_sequence(0);
    for (uint32_t j = 0; j < NOTE_SLOTS; ++j)
      if (j != free) put_note(sequence(0), j, j & 3, 30 + j, 100);
    stream({0x91, 60, 100, 5, 0x01});
    serve();
    EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_PLAYING) << free;
    EXPECT_EQ(rd(sequence(0) + MS_SLOT_CHANNEL + 4 * free), 1u) << free;
    EXPECT_EQ(rd(sequence(0) + MS_SLOT_NOTE + 4 * free), 60u) << free;
  }
}

TEST_F(MidiTest, VolumeIsRefreshedEveryEighthCallWhileItsRampRuns) {
  const uint32_t s = sequence(0);
  wr(s + MS_INTERVAL, 1000);
  wr(s + MS_VOLUME, 0);
  wr(s + MS_VOLUME_TARGET, 16);
  wr(s + MS_VOLUME_PERIOD, 100);
  wr(s + MS_TEMPO_TARGET, 102);
  wr(s + MS_TEMPO_PERIOD, 200);
  wr(DRIVER + MD_RAMP_STEP, 100);
  for (const auto& [ch, value] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 100}, {3, 127}, {4, 64}, {6, 50}, {15, 127}})
    wr(s + MS_CTRL_7 + 4 * ch, value);
  wr(s + MS_NEXT_VALUE + 12, 20);  // waits for a stream event: the refresh leaves it
  wr(s + MS_CALLS, 4);  // served four times before: the eighth call is the fourth here
  wr(EVENT_LENGTH, 3);  // left by an earlier meta event
  std::vector<std::pair<int, Bytes>> sent;
  for (int k = 1; k <= 24; ++k) {
    const size_t before = flushes.size();
    serve();
    if (flushes.size() != before) sent.push_back({k, flushes.back().bytes});
  }
  // The ramp reaches 16 in call 16; in call 20 it no longer runs.
  EXPECT_EQ(sent, (std::vector<std::pair<int, Bytes>>{
                      {4, {0xB0, 7, 3, 0xB3, 7, 4, 0xB4, 7, 2, 0xB6, 7, 1, 0xBF, 7, 4}},
                      {12, {0xB0, 7, 9, 0xB3, 7, 12, 0xB4, 7, 6, 0xB6, 7, 4, 0xBF, 7, 12}}}));
  EXPECT_EQ(rd(s + MS_VOLUME), 16u);
  EXPECT_EQ(rd(s + MS_TEMPO), 102u);
  EXPECT_EQ(rd(s + MS_CTRL_7), 100u);
  EXPECT_EQ(rd(s + MS_NEXT_VALUE + 12), 20u);
  // Called on its own, the refresh keeps ESI, EDI and EBP.
  g_cpu.regs[ESI] = 0x51515151u, g_cpu.regs[EDI] = 0xD1D1D1D1u;
  const uint32_t esp = g_cpu.regs[ESP], ebp = g_cpu.regs[EBP];
  call(SND_SEND_CHANNEL_VOLUMES, {s});
  EXPECT_EQ(g_cpu.regs[ESI], 0x51515151u);
  EXPECT_EQ(g_cpu.regs[EDI], 0xD1D1D1D1u);
  EXPECT_EQ(g_cpu.regs[EBP], ebp);
  EXPECT_EQ(g_cpu.regs[ESP], esp);
  EXPECT_EQ(queued(), (Bytes{0xB0, 7, 12, 0xB3, 7, 16, 0xB4, 7, 8, 0xB6, 7, 6, 0xBF, 7, 16}));
  // The last channel without a volume gets none.
  clear_queue();
  wr(s + MS_CTRL_7 + 60, 0xFFFFFFFFu);
  call(SND_SEND_CHANNEL_VOLUMES, {s});
  EXPECT_EQ(queued(), (Bytes{0xB0, 7, 12, 0xB3, 7, 16, 0xB4, 7, 8, 0xB6, 7, 6}));
}

// Both ramps step towards their targets, down as well as up, as many whole
// periods as the accumulator holds, and stop on the target with the rest of
// the accumulator kept; a ramp at its target takes no increment.
TEST_F(MidiTest, RampsStepBothWaysAndStopOnTheTarget) {
  struct Row {
    uint32_t value_field, target_field, acc_field, period_field;
    uint32_t start, target;
    std::vector<std::pair<uint32_t, uint32_t>> after;  // value, accumulator after each call
    uint32_t period = 100;
    uint32_t step = 250;  // the driver's ramp increment
  };
  const Row rows[] = {
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0, 4, {{2, 50}, {4, 100}, {4, 100}}},
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 10, 6, {{8, 50}, {6, 100}, {6, 100}}},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 100, 96, {{98, 50}, {96, 100}, {96, 100}}},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 100, 104, {{102, 50}, {104, 100}, {104, 100}}},
      // An accumulator one short of the period takes no step; one equal to it does.
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0, 4, {{0, 250}, {1, 249}, {2, 248}}, 251},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 100, 104, {{100, 250}, {101, 249}, {102, 248}}, 251},
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0, 4, {{2, 0}, {4, 0}, {4, 0}}, 125},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 100, 96, {{98, 0}, {96, 0}, {96, 0}}, 125},
      // Values, periods and accumulators are whole dwords.
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0xFFFF, 0x10001,
       {{0x10000, 0x8000}, {0x10001, 0x10000}, {0x10001, 0x10000}}, 0x10000, 0x18000},
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0xFFFF, 0x10001,
       {{0xFFFF, 0x18000}, {0x10000, 0x10000}, {0x10001, 0x8000}}, 0x20000, 0x18000},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 0xFFFF, 0x10001,
       {{0x10000, 0x8000}, {0x10001, 0x10000}, {0x10001, 0x10000}}, 0x10000, 0x18000},
      {MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, 0xFFFF, 0x10001,
       {{0xFFFF, 0x18000}, {0x10000, 0x10000}, {0x10001, 0x8000}}, 0x20000, 0x18000},
      // The volume ramp compares its accumulator with a signed period: a
      // negative period steps until the target.
      {MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, 0, 2, {{2, 0xE00000FAu}, {2, 0xE00000FAu}}, 0x90000000u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.value_field << ": " << row.start << " to " << row.target);
    init_sequence(0);
    const uint32_t s = sequence(0);
    wr(s + MS_INTERVAL, 100000);
    wr(DRIVER + MD_RAMP_STEP, row.step);
    wr(s + row.value_field, row.start);
    wr(s + row.target_field, row.target);
    wr(s + row.period_field, row.period);
    for (const auto& [value, acc] : row.after) {
      serve();
      EXPECT_EQ(rd(s + row.value_field), value);
      EXPECT_EQ(rd(s + row.acc_field), acc);
    }
  }
}

TEST_F(MidiTest, StatusBytesF1ToFEAreSkipped) {
  stream({0xF5, 0xFE, 0xF1, 0xB0, 7, 100, 0x80, 61, 64, 0x01});
  serve();
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0xB0, 7, 100, 0x80, 61, 64}));
  EXPECT_EQ(rd(sequence(0) + MS_POINTER), EVENTS + 8 + 10);
}

TEST_F(MidiTest, StopReleasesHeldControllersProtectionAndLockedChannels) {
  const uint32_t s = sequence(0);
  const uint32_t map[] = {2, 6, 3, 7, 4, 10, 12, 13};
  for (uint32_t ch = 0; ch < 8; ++ch) wr(s + MS_CHANNEL_MAP + 4 * ch, map[ch]);
  wr(s + MS_CHANNEL_MAP + 60, 14);
  wr(s + MS_CTRL_64, 127);
  wr(s + MS_CTRL_111 + 4, 100);
  wr(s + MS_CTRL_112 + 8, 64);
  wr(s + MS_CTRL_110 + 12, 100);
  wr(s + MS_CTRL_64 + 16, 63);
  // Each controller just above 63 on one channel and at 63 on another.
  wr(s + MS_CTRL_64 + 20, 64);
  wr(s + MS_CTRL_112 + 20, 64);
  wr(s + MS_CTRL_111 + 20, 63);
  wr(s + MS_CTRL_110 + 20, 63);
  wr(s + MS_CTRL_111 + 24, 64);
  wr(s + MS_CTRL_112 + 24, 63);
  wr(s + MS_CTRL_110 + 28, 64);
  // Other shadows of channel 0 that the loop must not take for a 17th channel's.
  wr(s + MS_PROGRAM, 5);
  wr(s + MS_CTRL_91, 100);
  wr(s + MS_CTRL_64 + 60, 64);
  wr(DRIVER + MD_LOCK_STATE + 24, 2);
  wr(DRIVER + MD_LOCK_STATE + 28, 1);
  wr(DRIVER + MD_SAVED_STATE + 28, 0);
  wr(DRIVER + MD_LOCK_STATE + 40, 1);
  wr(DRIVER + MD_LOCK_STATE + 48, 2);
  wr(DRIVER + MD_LOCK_STATE + 52, 1);
  // Locked by another hand: the sequence never set its controller 110 there.
  wr(DRIVER + MD_LOCK_STATE + 36, 1);
  put_note(s, 0, 0, 60, 9);
  call(PUBLIC_STOP_SEQUENCE, {s});
  EXPECT_EQ(rd(s + MS_STATUS), STATUS_STOPPED);
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0x82, 60, 0}));
  EXPECT_EQ(named("wait"), (std::vector<Call>{{"wait", {3}}}));
  EXPECT_EQ(queued(), (Bytes{0xB2, 64, 0, 0xB3, 112, 0, 0xB7, 64, 0, 0xBA, 64, 0, 0xBA, 112, 0, 0xBD, 64, 0, 0xBE, 64, 0}));
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 24), 0u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 28), 0u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 36), 1u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 40), 1u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 48), 0u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 52), 0u);
  EXPECT_EQ(rd(DRIVER + MD_DISABLE), 0u);
  // Not playing: nothing more. A null sequence reads no record at address 0.
  clear_queue();
  call(PUBLIC_STOP_SEQUENCE, {s});
  const uint32_t low_status = rd(MS_STATUS);
  wr(MS_STATUS, STATUS_PLAYING);
  call(PUBLIC_STOP_SEQUENCE, {0});
  EXPECT_EQ(rd(MS_STATUS), STATUS_PLAYING);
  wr(MS_STATUS, low_status);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(flushes.size(), 1u);
}

TEST_F(MidiTest, EndMarksDoneAndStopsOnlyAPlayingSequence) {
  const uint32_t s = sequence(0);
  wr(s + MS_STATUS, STATUS_STOPPED);
  put_note(s, 0, 0, 60, 9);
  call(PUBLIC_END_SEQUENCE, {s});
  EXPECT_EQ(rd(s + MS_STATUS), STATUS_DONE);
  EXPECT_TRUE(flushes.empty());
  wr(s + MS_STATUS, STATUS_FREE);
  call(PUBLIC_END_SEQUENCE, {s});
  const uint32_t low_status = rd(MS_STATUS);
  wr(MS_STATUS, STATUS_STOPPED);
  call(PUBLIC_END_SEQUENCE, {0});
  EXPECT_EQ(rd(MS_STATUS), STATUS_STOPPED);
  wr(MS_STATUS, low_status);
  EXPECT_EQ(rd(s + MS_STATUS), STATUS_FREE);
  wr(s + MS_STATUS, STATUS_PLAYING);
  call(PUBLIC_END_SEQUENCE, {s});
  EXPECT_EQ(rd(s + MS_STATUS), STATUS_DONE);
  ASSERT_EQ(flushes.size(), 1u);
  EXPECT_EQ(flushes[0].bytes, (Bytes{0x80, 60, 0}));
}

TEST_F(MidiTest, BranchMovesToTheMarkedEventAndCancelsLoopsUnderPreference14) {
  const uint32_t s = sequence(0);
  wr(s + MS_BRANCHES, BRANCHES);
  wr(BRANCHES + 4, 20);  // the chunk's length: no marker 20 hides in the header
  harness_plant16(BRANCHES + 8, 3);
  const std::pair<uint16_t, uint32_t> entries[] = {{5, 0x10}, {7, 0x20}, {7, 0x30}};
  for (uint32_t k = 0; k < 3; ++k) {
    harness_plant16(BRANCHES + 10 + 6 * k, entries[k].first);
    wr(BRANCHES + 12 + 6 * k, entries[k].second);
  }
  for (uint32_t keep : {0u, 1u}) {
    snd_test::SoundOutputTest::pref(14, keep);
    wr(s + MS_POINTER, EVENTS + 8);
    wr(s + MS_INTERVAL, 9);
    for (uint32_t n = 0; n < 4; ++n) wr(s + MS_LOOP_COUNT + 4 * n, n + 1);
    const std::vector<uint32_t> before = snapshot(s, MIDI_SEQUENCE_SIZE);
    for (uint32_t marker : {9u, 0x10007u, 20u}) call(PUBLIC_BRANCH_INDEX, {s, marker});
    harness_plant16(BRANCHES + 8, 0xFFFF);
    call(PUBLIC_BRANCH_INDEX, {s, 7});
    harness_plant16(BRANCHES + 8, 1);  // one entry counted: the 7s lie beyond it
    call(PUBLIC_BRANCH_INDEX, {s, 7});
    harness_plant16(BRANCHES + 8, 3);
    // A null sequence reads no record at address 0.
    const uint32_t low_table = rd(MS_BRANCHES);
    wr(MS_BRANCHES, BRANCHES);
    const std::vector<uint32_t> low = snapshot(0, MIDI_SEQUENCE_SIZE);
    call(PUBLIC_BRANCH_INDEX, {0, 7});
    EXPECT_EQ(snapshot(0, MIDI_SEQUENCE_SIZE), low) << keep;
    wr(MS_BRANCHES, low_table);
    EXPECT_EQ(snapshot(s, MIDI_SEQUENCE_SIZE), before) << keep;
    call(PUBLIC_BRANCH_INDEX, {s, 7});
    EXPECT_EQ(rd(s + MS_POINTER), EVENTS + 8 + 0x20);
    EXPECT_EQ(rd(s + MS_INTERVAL), 0u);
    for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(rd(s + MS_LOOP_COUNT + 4 * n), keep ? n + 1 : 0xFFFFFFFFu) << keep;
    EXPECT_EQ(rd(s + MS_CHANNEL_MAP), 0u) << keep;  // the word after the four counters
    // With one entry counted, the first entry is still found.
    harness_plant16(BRANCHES + 8, 1);
    call(PUBLIC_BRANCH_INDEX, {s, 5});
    EXPECT_EQ(rd(s + MS_POINTER), EVENTS + 8 + 0x10);
    harness_plant16(BRANCHES + 8, 3);
  }
  // No table: nothing, whatever lies at the low addresses.
  wr(s + MS_BRANCHES, 0);
  wr(s + MS_POINTER, EVENTS + 8);
  const uint32_t low8 = rd(8), low12 = rd(12);
  harness_plant16(8, 1);
  harness_plant16(10, 5);
  wr(12, 0x40);
  call(PUBLIC_BRANCH_INDEX, {s, 5});
  wr(8, low8);
  wr(12, low12);
  EXPECT_EQ(rd(s + MS_POINTER), EVENTS + 8);
  // A branch controller of the stream does the same.
  wr(s + MS_BRANCHES, BRANCHES);
  send(s, 0xB0, 109, 5);
  EXPECT_EQ(rd(s + MS_POINTER), EVENTS + 8 + 0x10);
  EXPECT_TRUE(queued().empty());
  // Served, onto an interval byte: no event there, so the pointer stays on it
  // and the interval is the next thing read.
  stream({0xB0, 109, 5, 0x01});
  harness_plant_bytes(EVENTS + 8 + 0x10, {0x03, 0xC0, 7, 0x01});
  wr(s + MS_INTERVAL, 1);
  wr(s + MS_TICK_ACC, 0);
  serve();
  EXPECT_EQ(rd(s + MS_POINTER), EVENTS + 8 + 0x11);
  EXPECT_EQ(rd(s + MS_INTERVAL), 3u);
  EXPECT_TRUE(flushes.empty());
}

TEST_F(MidiTest, MapSetsTheChannelAndTheLockOwnerAndIgnoresChannelsOutside1To16) {
  const uint32_t s = sequence(0);
  wr(DRIVER + MD_LOCK_STATE + 36, 1);
  call(PUBLIC_MAP_SEQUENCE_CHANNEL, {s, 3, 10});
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 8), 9u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER + 36), s);
  call(PUBLIC_MAP_SEQUENCE_CHANNEL, {s, 16, 1});
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 60), 0u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER), 0u);
  call(PUBLIC_MAP_SEQUENCE_CHANNEL, {s, 2, 16});
  EXPECT_EQ(rd(s + MS_CHANNEL_MAP + 4), 15u);
  const std::vector<uint32_t> seq_before = snapshot(s, MIDI_SEQUENCE_SIZE + 64);
  const std::vector<uint32_t> driver_before = snapshot(DRIVER, MIDI_DRIVER_SIZE + 64);
  for (const auto& [logical, physical] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 5}, {17, 5}, {5, 0}, {5, 17}}) {
    call(PUBLIC_MAP_SEQUENCE_CHANNEL, {s, logical, physical});
    call(PUBLIC_RELEASE_CHANNEL, {DRIVER, physical});
  }
  const std::vector<uint32_t> low = snapshot(0, MIDI_SEQUENCE_SIZE);
  call(PUBLIC_MAP_SEQUENCE_CHANNEL, {0, 1, 1});
  EXPECT_EQ(snapshot(0, MIDI_SEQUENCE_SIZE), low);
  EXPECT_EQ(snapshot(s, MIDI_SEQUENCE_SIZE + 64), seq_before);
  EXPECT_EQ(snapshot(DRIVER, MIDI_DRIVER_SIZE + 64), driver_before);
}

TEST_F(MidiTest, ReleasingTheDriverEndsEverySequenceThenFreesTimerAndMemory) {
  wr(DRIVER + MD_SEQUENCE_COUNT, 3);
  put_note(sequence(0), 0, 0, 60, 9);
  wr(sequence(1) + MS_STATUS, STATUS_STOPPED);
  const std::vector<uint32_t> before_array = snapshot(SEQUENCES - MIDI_SEQUENCE_SIZE, MIDI_SEQUENCE_SIZE);
  call(SND_RELEASE_MIDI_DRIVER, {DRIVER});
  EXPECT_EQ(rd(sequence(0) + MS_STATUS), STATUS_DONE);
  EXPECT_EQ(rd(sequence(1) + MS_STATUS), STATUS_DONE);
  EXPECT_EQ(rd(sequence(2) + MS_STATUS), STATUS_DONE);
  EXPECT_EQ(rd(sequence(3) + MS_STATUS), STATUS_PLAYING);  // past the records
  EXPECT_EQ(snapshot(SEQUENCES - MIDI_SEQUENCE_SIZE, MIDI_SEQUENCE_SIZE), before_array);
  EXPECT_EQ(flushes.size(), 1u);
  std::vector<Call> teardown;
  for (const Call& c : calls)
    if (c.name != "wait") teardown.push_back(c);
  EXPECT_EQ(teardown, (std::vector<Call>{{"release_timer", {TIMER_HANDLE}},
                                         {"free", {SEQUENCES, 3 * MIDI_SEQUENCE_SIZE}},
                                         {"free", {DRIVER, MIDI_DRIVER_SIZE}}}));
  calls.clear();
  wr(DRIVER + MD_SEQUENCE_COUNT, 0);
  call(SND_RELEASE_MIDI_DRIVER, {DRIVER});
  EXPECT_EQ(calls, (std::vector<Call>{{"release_timer", {TIMER_HANDLE}},
                                      {"free", {SEQUENCES, 0}},
                                      {"free", {DRIVER, MIDI_DRIVER_SIZE}}}));
}

TEST_F(MidiTest, LockChoosesAmongChannels2To9TheFewestNotesAProtectedOneLast) {
  struct Case {
    std::vector<std::pair<uint32_t, uint32_t>> states, counts;  // index, value
    uint32_t result;
  };
  auto locked_except = [](std::vector<std::pair<uint32_t, uint32_t>> other) {
    std::vector<std::pair<uint32_t, uint32_t>> s;
    for (uint32_t i = 1; i <= 8; ++i) s.push_back({i, 1});
    for (auto& o : other) s.push_back(o);
    return s;
  };
  const Case cases[] = {
      {{}, {}, 9},
      {{}, {{8, 2}, {7, 0}, {6, 0}, {1, 0}}, 8},
      {{{8, 2}}, {{8, 0}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}, 8},
      {locked_except({{3, 2}}), {{3, 4}}, 4},
      {locked_except({{3, 2}, {5, 0}}), {{3, 0}, {5, 5}}, 6},
      {locked_except({}), {}, 0},
      // Channel 2 (index 1) is a candidate of both passes.
      {locked_except({{1, 0}}), {}, 2},
      {locked_except({{1, 0}, {5, 2}}), {{1, 3}}, 2},
      {locked_except({{1, 2}}), {}, 2},
      {locked_except({{2, 2}, {6, 2}}), {{6, 5}}, 3},
      // Fewer notes by one win; of equal counts the higher index stays.
      {{}, {{8, 2}, {7, 1}, {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}}, 8},
      {locked_except({{8, 2}, {7, 2}}), {{8, 2}, {7, 1}}, 8},
      {locked_except({{8, 2}, {7, 2}}), {{8, 1}, {7, 1}}, 9},
      // A count below 0 (more note-offs than note-ons) is the fewest.
      {{}, {{8, 0xFFFFFFFFu}}, 9},
      {locked_except({{8, 2}, {7, 2}}), {{8, 0xFFFFFFFFu}}, 9},
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto [i, v] : c.states) wr(DRIVER + MD_LOCK_STATE + 4 * i, v);
    for (auto [i, v] : c.counts) wr(DRIVER + MD_NOTE_COUNT + 4 * i, v);
    wr(DRIVER + MD_DISABLE, 2);
    call(PUBLIC_LOCK_CHANNEL, {DRIVER});
    EXPECT_EQ(g_cpu.regs[EAX], c.result);
    EXPECT_EQ(rd(DRIVER + MD_DISABLE), 2u);
    if (c.result != 0) {
      EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 4 * (c.result - 1)), 1u);
      EXPECT_EQ(queued(), (Bytes{static_cast<uint8_t>(0xAF + c.result), 64, 0}));
    } else {
      EXPECT_TRUE(queued().empty());
    }
  }
}

TEST_F(MidiTest, LockSilencesTheChannelAfterTheSustainOffAndReleaseRestoresIt) {
  const uint32_t s0 = sequence(0), s1 = sequence(1), s2 = sequence(2);
  // Every other candidate is locked: the sounding, protected channel 9 is taken.
  wr(DRIVER + MD_SEQUENCE_COUNT, 3);
  wr(s0 + MS_CHANNEL_MAP + 4, 8);
  wr(s0 + MS_CHANNEL_MAP + 16, 8);
  wr(s1 + MS_CHANNEL_MAP + 8, 8);
  wr(s2 + MS_CHANNEL_MAP + 4, 8);
  wr(s2 + MS_STATUS, STATUS_FREE);
  put_note(s0, 0, 1, 59, 9);
  put_note(s0, 2, 1, 60, 9);
  put_note(s0, 3, 4, 58, 9);
  put_note(s0, 5, 4, 61, 9);
  put_note(s0, 6, 0, 62, 9);
  put_note(s0, 31, 1, 63, 9);  // the last slot
  put_note(s1, 0, 2, 70, 9);
  put_note(s2, 0, 1, 80, 9);
  // A record past the driver's three is none of its sequences.
  const uint32_t s3 = sequence(3);
  wr(s3 + MS_STATUS, STATUS_PLAYING);
  wr(s3 + MS_CHANNEL_MAP + 4, 8);
  put_note(s3, 0, 1, 90, 9);
  for (uint32_t i = 1; i <= 7; ++i) wr(DRIVER + MD_LOCK_STATE + 4 * i, 1);
  wr(DRIVER + MD_LOCK_STATE + 32, 2);
  wr(DRIVER + MD_NOTE_COUNT + 32, 6);
  wr(DRIVER + MD_LOCK_OWNER + 32, sequence(3));
  wr(DRIVER + MD_OWNER + 32, s2);
  stale_stack();
  call(PUBLIC_LOCK_CHANNEL, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 9u);
  EXPECT_EQ(queued(),
            (Bytes{0xB8, 64, 0, 0x88, 59, 0, 0x88, 60, 0, 0x88, 58, 0, 0x88, 61, 0, 0x88, 63, 0, 0x88, 70, 0}));
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL + 124), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s3 + MS_SLOT_CHANNEL), 1u);
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL + 8), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL + 20), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL + 24), 0u);
  EXPECT_EQ(rd(s1 + MS_SLOT_CHANNEL), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s2 + MS_SLOT_CHANNEL), 1u);
  EXPECT_EQ(rd(DRIVER + MD_NOTE_COUNT + 32), 0u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 32), 1u);
  EXPECT_EQ(rd(DRIVER + MD_SAVED_STATE + 32), 2u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_OWNER + 32), 0u);
  EXPECT_EQ(rd(DRIVER + MD_SAVED_OWNER + 32), s1);  // the last sender
  EXPECT_EQ(rd(DRIVER + MD_DISABLE), 0u);

  // Release: state and owner come back, the channel's notes stop after the
  // sustain-off, and the saved owner's controllers of logical channel 8 are resent.
  clear_queue();
  wr(DRIVER + MD_SAVED_STATE + 32, 2);
  wr(DRIVER + MD_SAVED_OWNER + 32, s0);
  put_note(s1, 3, 2, 71, 9);
  put_note(s0, 0, 4, 56, 9);
  put_note(s0, 1, 1, 57, 9);
  put_note(s0, 31, 4, 55, 9);
  put_note(s1, 0, 2, 72, 9);
  wr(s2 + MS_STATUS, STATUS_PLAYING);  // the last record plays now: its note stops too
  wr(s0 + MS_CHANNEL_MAP + 32, 8);
  wr(s0 + MS_CTRL_7 + 32, 90);
  wr(s0 + MS_PROGRAM + 32, 4);
  stale_stack();
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 9});
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0, 0x88, 56, 0, 0x88, 57, 0, 0x88, 55, 0, 0x88, 72, 0, 0x88, 71, 0, 0x88, 80,
                             0, 0xC8, 4, 0xB8, 7, 90}));
  EXPECT_EQ(rd(s3 + MS_SLOT_CHANNEL), 1u);
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 32), 2u);
  EXPECT_EQ(rd(DRIVER + MD_OWNER + 32), s0);
  EXPECT_EQ(rd(s1 + MS_SLOT_CHANNEL + 12), 0xFFFFFFFFu);
  EXPECT_EQ(rd(DRIVER + MD_DISABLE), 0u);
  // Not locked (any more): nothing.
  clear_queue();
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 9});
  EXPECT_TRUE(queued().empty());
  // A saved owner that is free gets no controllers, but is the owner again.
  wr(DRIVER + MD_LOCK_STATE + 32, 1);
  wr(DRIVER + MD_OWNER + 32, s1);
  wr(s0 + MS_STATUS, STATUS_FREE);
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 9});
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0}));
  EXPECT_EQ(rd(DRIVER + MD_OWNER + 32), s0);
  // No saved owner: none gets controllers. Channel 16 is released like any other.
  clear_queue();
  wr(DRIVER + MD_LOCK_STATE + 32, 1);
  wr(DRIVER + MD_SAVED_OWNER + 32, 0);
  // Whatever lies at address 0 is no sequence, even one that looks playing.
  const std::vector<uint32_t> low = snapshot(0, MIDI_SEQUENCE_SIZE);
  for (uint32_t k = 0; k < MIDI_SEQUENCE_SIZE; k += 4) wr(k, rd(s0 + k));
  wr(MS_STATUS, STATUS_PLAYING);
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 9});
  for (uint32_t k = 0; k < MIDI_SEQUENCE_SIZE; k += 4) wr(k, low[k / 4]);
  wr(DRIVER + MD_LOCK_STATE + 60, 1);
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 16});
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0, 0xBF, 64, 0}));
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 60), 0u);
}

// The lock and the release walk every slot of every record the driver has, up
// to its last one, skipping free records and empty slots, and every note
// found stops, however far in its record it lies.
TEST_F(MidiTest, LockAndReleaseSilenceNotesInEveryRecordUpToTheLast) {
  const uint32_t s0 = sequence(0), s1 = sequence(1), s3 = sequence(3);
  wr(DRIVER + MD_SEQUENCE_COUNT, 4);
  // A free record keeps its notes on the channel.
  wr(s0 + MS_STATUS, STATUS_FREE);
  wr(s0 + MS_CHANNEL_MAP + 8, 8);
  put_note(s0, 0, 2, 40, 9);
  // Logical channels 0 and 15 play on physical 9; the one note is on channel 0,
  // the empty slots (channel -1) are no notes on channel 15, and slot 0's
  // note number (56, low nibble 8) is no channel of a slot.
  wr(s1 + MS_CHANNEL_MAP, 8);
  wr(s1 + MS_CHANNEL_MAP + 60, 8);
  put_note(s1, 0, 0, 56, 9);
  // The last record: three notes in a row on channel 9.
  for (uint32_t j = 0; j < 3; ++j) put_note(s3, j, 8, 60 + j, 9);
  stale_stack();
  call(PUBLIC_LOCK_CHANNEL, {DRIVER});
  EXPECT_EQ(g_cpu.regs[EAX], 9u);
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0, 0x88, 56, 0, 0x88, 60, 0, 0x88, 61, 0, 0x88, 62, 0}));
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL), 2u);
  EXPECT_EQ(rd(s1 + MS_SLOT_CHANNEL), 0xFFFFFFFFu);
  EXPECT_EQ(rd(s1 + MS_SLOT_NOTE), 56u);
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(rd(s3 + MS_SLOT_CHANNEL + 4 * j), 0xFFFFFFFFu) << j;

  clear_queue();
  for (uint32_t j = 0; j < 3; ++j) put_note(s3, j, 8, 70 + j, 9);
  stale_stack();
  call(PUBLIC_RELEASE_CHANNEL, {DRIVER, 9});
  EXPECT_EQ(queued(), (Bytes{0xB8, 64, 0, 0x88, 70, 0, 0x88, 71, 0, 0x88, 72, 0}));
  EXPECT_EQ(rd(s0 + MS_SLOT_CHANNEL), 2u);
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(rd(s3 + MS_SLOT_CHANNEL + 4 * j), 0xFFFFFFFFu) << j;
  EXPECT_EQ(rd(DRIVER + MD_LOCK_STATE + 32), 0u);
}

}  // namespace
}  // namespace midi_test
