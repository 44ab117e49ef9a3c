// Shared set-up of the MIDI sequencer tests (units 33, 38 and 39): a
// hand-built MidiDriver with a transfer buffer and an array of MidiSequence
// records, a recording stand-in for the driver call (function 0502h), and
// stand-ins for the timer query, the retrace wait, the timer release, the
// locked-memory routines and the guest routines a sequence or driver names.
#pragma once

#include "tests/translated/sound_output_fixture.h"
#include "translated/startup/midi_sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace midi_test {

using namespace midi;

constexpr uint32_t DRIVER = 0x00700000u;
constexpr uint32_t TRANSFER = 0x00701000u;
constexpr uint32_t QUEUE = TRANSFER + QUEUE_OFFSET;
constexpr uint32_t SEQUENCES = 0x00710000u;
constexpr uint32_t EVENTS = 0x00720000u;  // event chunk: the events from +8
constexpr uint32_t INDIRECT = 0x00730000u;
constexpr uint32_t BRANCHES = 0x00731000u;
constexpr uint32_t SOUND_DRIVER_HANDLE = 0x00600200u;
constexpr uint32_t TIMER_HANDLE = 0x24u;

// Guest routines a record names (stood in for).
constexpr uint32_t END_CALLBACK = 0x00390000u, EVENT_HOOK = 0x00390010u, ROUTINE_108 = 0x00390020u,
                   ROUTINE_119 = 0x00390030u;
constexpr StubContract USER_ROUTINE{stub_regs({ESI, EDI, EBP}), stub_regs({EAX}), 0};
// Routines of other units.
constexpr uint32_t CALL_DRIVER = 0x00428288u, IN_TIMER_INTERRUPT = 0x0042840Bu, WAIT_RETRACES = 0x0042839Eu,
                   RELEASE_TIMER = 0x00428D25u, FREE_LOCKED = 0x004039C1u;

// One 0502h call: the message count and the queued bytes at that moment
// (MidiDriver +428 of them), and the buffer's first 520 bytes.
struct Flush {
  uint32_t count;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> raw;
};

inline uint32_t sequence(uint32_t i) { return SEQUENCES + i * MIDI_SEQUENCE_SIZE; }
inline uint32_t rd(uint32_t a) { return mem_read32(a); }
inline void wr(uint32_t a, uint32_t v) { mem_write32(a, v); }

class MidiTest : public snd_test::SoundOutputTest {
 protected:
  void SetUp() override {
    SoundOutputTest::SetUp();
    harness_stub(CALL_DRIVER, [this] {
      using snd_test::stack_arg;
      EXPECT_EQ(stack_arg(0), SOUND_DRIVER_HANDLE);
      EXPECT_EQ(stack_arg(1), DRIVER_SEND_MESSAGES);
      EXPECT_EQ(stack_arg(3), 0u);
      const uint32_t record = linear(SEG_SS, stack_arg(2));
      for (uint32_t k : {6u, 8u, 10u}) EXPECT_EQ(mem_read16(record + k), 0u) << k;
      Flush f{mem_read16(record + 4), {}, {}};
      for (uint32_t k = 0; k < rd(DRIVER + MD_QUEUED_BYTES); ++k) f.bytes.push_back(mem_read8(QUEUE + k));
      for (uint32_t k = 0; k < 520; ++k) f.raw.push_back(mem_read8(QUEUE + k));
      flushes.push_back(f);
      g_cpu.regs[EAX] = 0;
    });
    harness_stub(IN_TIMER_INTERRUPT, [this] { g_cpu.regs[EAX] = in_timer; });
    record(WAIT_RETRACES, "wait", 1);
    record(RELEASE_TIMER, "release_timer", 1);
    record(FREE_LOCKED, "free", 2);
    record(snd_test::LOCK_LINEAR_RANGE, "lock_range", 2);
    record(snd_test::UNLOCK_LINEAR_RANGE, "unlock_range", 2);
    record(snd_test::LOCK_REGION, "lock_region", 2);
    record(snd_test::UNLOCK_REGION, "unlock_region", 2);
    record(END_CALLBACK, "end_callback", 1);
    record(ROUTINE_119, "routine_119", 3);
    // The routines a record names are the user's: like the library's own
    // routines they keep ESI, EDI and EBP and may change EBX, ECX and EDX.
    for (uint32_t user : {END_CALLBACK, ROUTINE_119}) {
      const uint32_t n = user == END_CALLBACK ? 1 : 3;
      harness_stub(user, [this, user, n] {
        snd_test::Call c{user == END_CALLBACK ? "end_callback" : "routine_119", {}};
        for (uint32_t k = 0; k < n; ++k) c.args.push_back(snd_test::stack_arg(k));
        calls.push_back(c);
        g_cpu.regs[EAX] = 0;
      }, USER_ROUTINE);
    }
    harness_stub(ROUTINE_108, [this] {
      calls.push_back({"routine_108", {snd_test::stack_arg(0), snd_test::stack_arg(1), snd_test::stack_arg(2)}});
      g_cpu.regs[EAX] = answer_108;
    }, USER_ROUTINE);
    harness_stub(EVENT_HOOK, [this] {
      std::vector<uint32_t> a;
      for (int k = 0; k < 5; ++k) a.push_back(snd_test::stack_arg(k));
      calls.push_back({"hook", a});
      g_cpu.regs[EAX] = hook_answer;
    }, USER_ROUTINE);
    wr(DRIVER + MD_SOUND_DRIVER, SOUND_DRIVER_HANDLE);
    wr(DRIVER + MD_TRANSFER, TRANSFER);
    wr(DRIVER + MD_TIMER, TIMER_HANDLE);
    wr(DRIVER + MD_SEQUENCES, SEQUENCES);
    wr(DRIVER + MD_SEQUENCE_COUNT, 1);
    for (uint32_t i = 0; i < 4; ++i) init_sequence(i);
  }

  // A playing sequence: identity channel map, every shadow and slot unset,
  // loops inactive, volume 127, tempo 100, the events at EVENTS + 8.
  static void init_sequence(uint32_t i) {
    const uint32_t s = sequence(i);
    for (uint32_t k = 0; k < MIDI_SEQUENCE_SIZE; k += 4) wr(s + k, 0);
    wr(s + MS_DRIVER, DRIVER);
    wr(s + MS_STATUS, STATUS_PLAYING);
    wr(s + MS_EVENTS, EVENTS);
    wr(s + MS_POINTER, EVENTS + 8);
    wr(s + MS_INDIRECT, INDIRECT);
    wr(s + MS_VOLUME, 127);
    wr(s + MS_VOLUME_TARGET, 127);
    wr(s + MS_TEMPO, 100);
    wr(s + MS_TEMPO_TARGET, 100);
    for (uint32_t n = 0; n < 4; ++n) wr(s + MS_LOOP_COUNT + 4 * n, 0xFFFFFFFFu);
    for (uint32_t ch = 0; ch < 16; ++ch) wr(s + MS_CHANNEL_MAP + 4 * ch, ch);
    for (uint32_t a = s + MS_SHADOWS; a < s + MS_NOTES; a += 4) wr(a, 0xFFFFFFFFu);
    for (uint32_t j = 0; j < NOTE_SLOTS; ++j) wr(s + MS_SLOT_CHANNEL + 4 * j, 0xFFFFFFFFu);
  }
  static void put_note(uint32_t s, uint32_t slot, uint32_t channel, uint32_t note, uint32_t ticks) {
    wr(s + MS_SLOT_CHANNEL + 4 * slot, channel);
    wr(s + MS_SLOT_NOTE + 4 * slot, note);
    wr(s + MS_SLOT_TICKS + 4 * slot, ticks);
    wr(s + MS_NOTES, rd(s + MS_NOTES) + 1);
  }
  // The stack below holds what earlier calls left there: a routine's locals owe nothing to it.
  static void stale_stack() {
    for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);
  }
  static void send(uint32_t s, uint32_t status, uint32_t d1, uint32_t d2, uint32_t flag = 1) {
    stale_stack();
    call(SND_SEND_SEQUENCE_MESSAGE, {s, status, d1, d2, flag});
  }
  static std::vector<uint8_t> queued() {
    std::vector<uint8_t> out;
    for (uint32_t k = 0; k < rd(DRIVER + MD_QUEUED_BYTES); ++k) out.push_back(mem_read8(QUEUE + k));
    return out;
  }
  static void clear_queue() {
    wr(DRIVER + MD_QUEUED, 0);
    wr(DRIVER + MD_QUEUED_BYTES, 0);
  }
  // The events of sequence 0 (from EVENTS + 8; the event pointer set there).
  static void stream(const std::vector<uint8_t>& bytes) {
    harness_plant_bytes(EVENTS + 8, bytes);
    wr(sequence(0) + MS_POINTER, EVENTS + 8);
  }
  // The service keeps ESI, EDI and EBP for its caller.
  static void serve() {
    g_cpu.regs[ESI] = 0x51515151u, g_cpu.regs[EDI] = 0xD1D1D1D1u;
    const uint32_t ebp = g_cpu.regs[EBP];
    call(SND_SERVE_SEQUENCES, {DRIVER});
    EXPECT_EQ(g_cpu.regs[ESI], 0x51515151u);
    EXPECT_EQ(g_cpu.regs[EDI], 0xD1D1D1D1u);
    EXPECT_EQ(g_cpu.regs[EBP], ebp);
  }

  std::vector<Flush> flushes;
  uint32_t in_timer = 0, hook_answer = 0, answer_108 = 0;
};

}  // namespace midi_test
