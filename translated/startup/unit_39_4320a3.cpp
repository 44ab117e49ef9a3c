// Unit 39: guest 004320A3h-00434614h (start-up code, DOS layer and sound library).
//
// Holds the second half of the MIDI sequencer module: the tail of
// snd_restore_channel_controllers (begun in unit 38), snd_send_channel_volumes,
// the sequencer service snd_serve_sequences, snd_release_midi_driver, the cores
// of snd_stop_sequence, snd_end_sequence, snd_branch_index, snd_lock_channel,
// snd_release_channel and snd_map_sequence_channel, and the module's unlock;
// then note_pitch_table, data that the translation also decodes. Leaders that
// no caller outside this unit reaches carry made-up addresses inside their
// routine (marked at the label).
#include "translated/contract.h"
#include "translated/startup/midi_sequencer.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {

using namespace midi;

constexpr uint32_t SND_CALL_DRIVER = 0x00428288u;
constexpr uint32_t PUBLIC_RELEASE_TIMER = 0x00428D25u;
constexpr uint32_t TIME_SIGNATURE_DIVISION = 0x00432526u;  // "div0" when preference 10 is 0
constexpr uint32_t PREFERENCE_SERVICE_RATE = SOUND_PREFERENCES + 4 * 10;
constexpr uint32_t PREFERENCE_BRANCH_KEEPS_LOOPS = SOUND_PREFERENCES + 4 * 14;

inline int32_t sread(uint32_t address) { return static_cast<int32_t>(ds_read32(address)); }
inline void add32(uint32_t address, uint32_t delta) { ds_write32(address, ds_read32(address) + delta); }

// One ramp of snd_serve_sequences: the accumulator gains the driver's
// increment, and every whole period moves the value one step towards its
// target, stopping there.
inline void run_ramp(uint32_t seq, uint32_t value, uint32_t target, uint32_t acc, uint32_t period,
                     uint32_t increment) {
  add32(seq + acc, increment);
  while (sread(seq + acc) >= sread(seq + period)) {
    ds_write32(seq + acc, ds_read32(seq + acc) - ds_read32(seq + period));
    const uint32_t v = ds_read32(seq + value);
    ds_write32(seq + value, static_cast<int32_t>(v) < sread(seq + target) ? v + 1 : v - 1);
    if (ds_read32(seq + value) == ds_read32(seq + target)) break;
  }
}

// The locals of the channel lock and release: the chosen channel (index
// 0-15), the record and the slot of the note silencing.
constexpr uint32_t LC_CHANNEL = 0, LC_RECORD = 1, LC_SLOT = 2, LC_FRAME = 12;

// The first pass of the lock (skipping states 1 and 2), or the second
// (skipping state 1): the index 1-8 with the fewest sounding notes, ties to
// the higher index; `least` carries over.
inline int32_t lock_pass(uint32_t driver, bool skip_protected, int32_t& least) {
  int32_t best = -1;
  for (uint32_t i = 8; i >= 1; --i) {
    const uint32_t state = ds_read32(driver + MD_LOCK_STATE + 4 * i);
    if (state == 1 || (skip_protected && state == 2)) continue;
    const int32_t notes = sread(driver + MD_NOTE_COUNT + 4 * i);
    if (notes < least) least = notes, best = static_cast<int32_t>(i);
  }
  return best;
}

}  // namespace

TRANSLATED_UNIT(chunk_4320a3, 0x004320A3u, 0x00434614u)
  // ---- snd_restore_channel_controllers, steps 10-13 ---------------------------------
  // The frame of unit 38's head: ESI = the sequence, EDI = the channel, EBX = the step
  // (on the stack across the message routine, which may change EBX).
  case 0x004320a3: {  // step 10: controller 64 is set
    uint32_t status = 0, data1 = 0, data2 = 0;
    restore_step(reg[ESI], reg[EDI], 10, status, data1, data2);
    push_args({reg[ESI], status, data1, data2, 0});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x004320b0u);
  }
  case 0x004320b0:  // made-up resume point: step 10 sent
    reg[ESP] += 20;
    [[fallthrough]];
  case 0x004320b6:
    reg[EBX] = 11;
    [[fallthrough]];
  case 0x004320c0: {  // made-up resume point: the next step
    uint32_t status = 0, data1 = 0, data2 = 0;
    while (reg[EBX] <= 13 && !restore_step(reg[ESI], reg[EDI], reg[EBX], status, data1, data2)) reg[EBX] += 1;
    if (reg[EBX] > 13) {
      close_frame();
      GUEST_RET(0);
    }
    guest_push32(reg[EBX]);
    push_args({reg[ESI], status, data1, data2, 0});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x004320d0u);
  }
  case 0x004320d0:  // made-up resume point: one step sent
    reg[ESP] += 20;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x004320c0u);

  // ---- snd_send_channel_volumes(sequence) ---------------------------------------------
  // ESI = the sequence, EBX = the channel (on the stack across the message
  // routine, which may change EBX).
  case 0x00432200:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00432210: {  // made-up resume point: the next channel with a volume
    while (reg[EBX] < 16 && ds_read32(reg[ESI] + MS_CTRL_7 + 4 * reg[EBX]) == 0xFFFFFFFFu) reg[EBX] += 1;
    if (reg[EBX] >= 16) {
      close_frame();
      GUEST_RET(0);
    }
    guest_push32(reg[EBX]);
    push_args({reg[ESI], 0xB0 | reg[EBX], 7, ds_read32(reg[ESI] + MS_CTRL_7 + 4 * reg[EBX]), 0});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x00432230u);
  }
  case 0x00432230:  // made-up resume point: one volume sent
    reg[ESP] += 20;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x00432210u);

  // ---- snd_serve_sequences(driver) ---------------------------------------------------
  // EDI = the driver, ESI = the record being served (also in 0055AAD0h).
  case 0x00432240:
    if (ds_read32(stack_read32(4) + MD_DISABLE) != 0 || ds_read32(SERVICE_ACTIVE) != 0) GUEST_RET(0);
    open_frame(0);
    reg[EDI] = frame_arg(0);
    ds_write32(RECORDS_LEFT, ds_read32(reg[EDI] + MD_SEQUENCE_COUNT));
    ds_write32(SERVICE_ACTIVE, 1);
    ds_write32(CURRENT_SEQUENCE, ds_read32(reg[EDI] + MD_SEQUENCES));
    if (sread(RECORDS_LEFT) <= 0) GOTO_ENTRY(0x00432700u);
    [[fallthrough]];
  case 0x00432260: {  // made-up resume point: the next record
    const uint32_t s = reg[ESI] = ds_read32(CURRENT_SEQUENCE);
    if (ds_read32(s + MS_STATUS) != STATUS_PLAYING) GOTO_ENTRY(0x004326a0u);
    add32(s + MS_CALLS, 1);
    ds_write32(TRACK_ENDED, 0);
    add32(s + MS_TICK_ACC, ds_read32(s + MS_TEMPO));
    [[fallthrough]];
  }
  case 0x00432280:  // made-up resume point: the tick loop
    if (sread(reg[ESI] + MS_TICK_ACC) <= 99) GOTO_ENTRY(0x00432640u);
    add32(reg[ESI] + MS_TICK_ACC, 0u - 100u);
    ds_write32(SLOT_INDEX, 0);
    if (sread(reg[ESI] + MS_NOTES) <= 0) GOTO_ENTRY(0x004322c0u);
    [[fallthrough]];
  case 0x00432290: {  // made-up resume point: age the next note slot
    const uint32_t s = reg[ESI];
    for (; ds_read32(SLOT_INDEX) < NOTE_SLOTS; add32(SLOT_INDEX, 1)) {
      const uint32_t j = ds_read32(SLOT_INDEX);
      const uint32_t channel = ds_read32(s + MS_SLOT_CHANNEL + 4 * j);
      if (channel == 0xFFFFFFFFu) continue;
      add32(s + MS_SLOT_TICKS + 4 * j, 0xFFFFFFFFu);
      if (sread(s + MS_SLOT_TICKS + 4 * j) > 0) continue;
      push_args({s, 0x80 | channel, ds_read32(s + MS_SLOT_NOTE + 4 * j), 0, 0});
      CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x004322a0u);
    }
    GOTO_ENTRY(0x004322c0u);
  }
  case 0x004322a0: {  // made-up resume point: the note is off
    reg[ESP] += 20;
    const uint32_t s = reg[ESI];
    ds_write32(s + MS_SLOT_CHANNEL + 4 * ds_read32(SLOT_INDEX), 0xFFFFFFFFu);
    add32(s + MS_NOTES, 0xFFFFFFFFu);
    if (ds_read32(s + MS_NOTES) == 0) GOTO_ENTRY(0x004322c0u);
    add32(SLOT_INDEX, 1);
    GOTO_ENTRY(0x00432290u);
  }
  case 0x004322c0:  // made-up resume point: the interval
    add32(reg[ESI] + MS_INTERVAL, 0xFFFFFFFFu);
    if (sread(reg[ESI] + MS_INTERVAL) > 0) GOTO_ENTRY(0x00432600u);
    [[fallthrough]];
  case 0x004322d0: {  // made-up resume point: read the next event
    const uint32_t s = reg[ESI];
    const uint32_t p = ds_read32(s + MS_POINTER);
    const uint32_t b = ds_read8(p);
    ds_write32(EVENT_STATUS, b);
    if (ds_read32(TRACK_ENDED) != 0) GOTO_ENTRY(0x00432600u);
    if (b < 0x80) {  // an interval
      ds_write32(s + MS_POINTER, p + 1);
      ds_write32(s + MS_INTERVAL, b);
      GOTO_ENTRY(0x00432600u);
    }
    if (b == 0xF0) {  // system exclusive
      ds_write32(SYSEX_CURSOR, p + 1);
      guest_push32(SYSEX_CURSOR);
      CALL_OUT(SND_READ_VARLEN, 0x00432300u);
    }
    if (b == 0xFF) {  // meta event
      ds_write32(META_TYPE, ds_read8(p + 1));
      ds_write32(s + MS_POINTER, p + 2);
      guest_push32(s + MS_POINTER);
      CALL_OUT(SND_READ_VARLEN, 0x004324e0u);
    }
    if (b > 0xF0) {  // F1h-FEh: no event of the stream; the byte is passed over
      ds_write32(s + MS_POINTER, p + 1);
      GOTO_ENTRY(0x004322d0u);
    }
    ds_write32(EVENT_CHANNEL, b & 0x0Fu);
    ds_write32(EVENT_STATUS, b & 0xF0u);
    push_args({s, b, ds_read8(p + 1), ds_read8(p + 2), 1});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x00432380u);
  }
  case 0x00432300: {  // made-up resume point: the sysex length; flush first
    reg[ESP] += 4;
    const uint32_t p = ds_read32(reg[ESI] + MS_POINTER);
    ds_write32(EVENT_LENGTH, reg[EAX] + (ds_read32(SYSEX_CURSOR) - p));
    guest_push32(reg[EDI]);
    CALL_OUT(SND_FLUSH_MIDI_MESSAGES, 0x00432310u);
  }
  case 0x00432310: {  // made-up resume point: the event into the transfer buffer
    reg[ESP] += 4;
    const uint32_t total = ds_read32(EVENT_LENGTH);
    reg[EAX] = ds_read32(reg[EDI] + MD_TRANSFER) + QUEUE_OFFSET;
    reg[EDX] = ds_read32(reg[ESI] + MS_POINTER);
    reg[EBX] = total < QUEUE_LIMIT ? total : QUEUE_LIMIT;
    CALL_OUT(snd::RTL_MEMMOVE, 0x00432320u);
  }
  case 0x00432320:  // made-up resume point: one message, handed over at once
    add32(reg[EDI] + MD_QUEUED, 1);
    guest_push32(reg[EDI]);
    CALL_OUT(SND_FLUSH_MIDI_MESSAGES, 0x00432330u);
  case 0x00432330:  // made-up resume point: past the event
    reg[ESP] += 4;
    add32(reg[ESI] + MS_POINTER, ds_read32(EVENT_LENGTH));
    GOTO_ENTRY(0x004322d0u);
  case 0x00432380: {  // made-up resume point: the channel event is sent
    reg[ESP] += 20;
    const uint32_t s = reg[ESI];
    const uint32_t p = ds_read32(s + MS_POINTER);
    if (ds_read32(EVENT_STATUS) != 0x90) {
      ds_write32(s + MS_POINTER, p + event_length(ds_read8(p)));
      GOTO_ENTRY(0x004322d0u);
    }
    ds_write32(SLOT_INDEX, 0);
    while (ds_read32(SLOT_INDEX) < NOTE_SLOTS &&
           ds_read32(s + MS_SLOT_CHANNEL + 4 * ds_read32(SLOT_INDEX)) != 0xFFFFFFFFu)
      add32(SLOT_INDEX, 1);
    if (ds_read32(SLOT_INDEX) >= NOTE_SLOTS) {  // all 32 slots sound: the sequence stops
      for (uint32_t k = 0; k < QUEUE_FULL_TEXT_LENGTH; ++k)
        ds_write8(SOUND_ERROR_TEXT + k, ds_read8(QUEUE_FULL_TEXT + k));
      guest_push32(s);
      CALL_OUT(PUBLIC_STOP_SEQUENCE, 0x004323a0u);
    }
    const uint32_t j = ds_read32(SLOT_INDEX);
    add32(s + MS_NOTES, 1);
    ds_write32(s + MS_SLOT_CHANNEL + 4 * j, ds_read32(EVENT_CHANNEL));
    ds_write32(s + MS_SLOT_NOTE + 4 * j, ds_read8(p + 1));
    ds_write32(s + MS_POINTER, p + 3);
    guest_push32(s + MS_POINTER);
    CALL_OUT(SND_READ_VARLEN, 0x00432390u);
  }
  case 0x00432390:  // made-up resume point: the note's duration
    reg[ESP] += 4;
    ds_write32(reg[ESI] + MS_SLOT_TICKS + 4 * ds_read32(SLOT_INDEX), reg[EAX]);
    GOTO_ENTRY(0x004322d0u);
  case 0x004323a0:  // made-up resume point: stopped for a full note queue; no flush
    reg[ESP] += 4;
    ds_write32(SERVICE_ACTIVE, 0);
    ds_write32(reg[ESI] + MS_STATUS, STATUS_DONE);
    GOTO_ENTRY(SERVE_RETURN);
  case 0x004324e0: {  // made-up resume point: the meta event's length; by type
    reg[ESP] += 4;
    const uint32_t s = reg[ESI];
    const uint32_t length = reg[EAX];
    ds_write32(EVENT_LENGTH, length);
    const uint32_t data = ds_read32(s + MS_POINTER);
    switch (ds_read32(META_TYPE)) {
      case 0x2F:  // end of track
        ds_write32(TRACK_ENDED, 1);
        if (ds_read32(s + MS_LOOPS) != 0) {
          add32(s + MS_LOOPS, 0xFFFFFFFFu);
          if (ds_read32(s + MS_LOOPS) == 0) {
            guest_push32(s);
            CALL_OUT(PUBLIC_STOP_SEQUENCE, 0x00432540u);
          }
        }
        ds_write32(s + MS_BEAT, 0);
        ds_write32(s + MS_BAR, 0xFFFFFFFFu);
        ds_write32(s + MS_BEAT_PHASE, 0);
        ds_write32(s + MS_POINTER, ds_read32(s + MS_EVENTS) + 8 + length);
        GOTO_ENTRY(0x004322d0u);
      case 0x51: {  // tempo
        const uint32_t value = (ds_read8(data) << 16) | (ds_read8(data + 1) << 8) | ds_read8(data + 2);
        ds_write32(META_VALUE, value);
        ds_write32(s + MS_QUARTER, value << 4);
        break;
      }
      case 0x58: {  // time signature
        ds_write32(s + MS_BEATS_PER_BAR, ds_read8(data));
        const uint32_t shift = ds_read8(data + 1) - 2u;
        ds_write32(META_VALUE, shift);
        reg[EAX] = 16000000;
        reg[EDX] = 0;
        guest_idiv(ds_read32(PREFERENCE_SERVICE_RATE), 4, TIME_SIGNATURE_DIVISION);
        const uint32_t base = reg[EAX];
        ds_write32(BEAT_BASE, base);
        uint32_t step;
        if (static_cast<int32_t>(shift) >= 0) {
          step = base << (shift & 31);
        } else {
          ds_write32(META_VALUE, 0u - shift);
          step = base >> ((0u - shift) & 31);
        }
        ds_write32(s + MS_BEAT_STEP, step);
        ds_write32(s + MS_BEAT_PHASE, 0);
        ds_write32(s + MS_BEAT, 0);
        add32(s + MS_BAR, 1);
        ds_write32(s + MS_BEAT_PHASE, 0u - step);
        break;
      }
      default:
        break;
    }
    ds_write32(s + MS_POINTER, data + length);
    GOTO_ENTRY(0x004322d0u);
  }
  case 0x00432540:  // made-up resume point: the last loop is over
    reg[ESP] += 4;
    ds_write32(reg[ESI] + MS_STATUS, STATUS_DONE);
    if (ds_read32(reg[ESI] + MS_END_CALLBACK) == 0) GOTO_ENTRY(0x00432550u);
    guest_push32(reg[ESI]);
    CALL_OUT(ds_read32(reg[ESI] + MS_END_CALLBACK), 0x0043254cu);
  case 0x0043254c:  // made-up resume point: the end callback returned
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00432550:  // made-up resume point: past the end-of-track event
    add32(reg[ESI] + MS_POINTER, ds_read32(EVENT_LENGTH));
    GOTO_ENTRY(0x004322d0u);
  case 0x00432600: {  // made-up resume point: the beat counter
    const uint32_t s = reg[ESI];
    if (ds_read32(TRACK_ENDED) == 0) {
      add32(s + MS_BEAT_PHASE, ds_read32(s + MS_BEAT_STEP));
      if (sread(s + MS_BEAT_PHASE) >= sread(s + MS_QUARTER)) {
        ds_write32(s + MS_BEAT_PHASE, ds_read32(s + MS_BEAT_PHASE) - ds_read32(s + MS_QUARTER));
        add32(s + MS_BEAT, 1);
        if (sread(s + MS_BEAT) >= sread(s + MS_BEATS_PER_BAR)) {
          ds_write32(s + MS_BEAT, 0);
          add32(s + MS_BAR, 1);
        }
      }
    }
    GOTO_ENTRY(0x00432280u);
  }
  case 0x00432640: {  // made-up resume point: the ticks are done; the volume ramp
    const uint32_t s = reg[ESI];
    if (ds_read32(TRACK_ENDED) != 0) GOTO_ENTRY(0x004326a0u);
    if (ds_read32(s + MS_VOLUME) == ds_read32(s + MS_VOLUME_TARGET)) GOTO_ENTRY(0x00432680u);
    run_ramp(s, MS_VOLUME, MS_VOLUME_TARGET, MS_VOLUME_ACC, MS_VOLUME_PERIOD, ds_read32(reg[EDI] + MD_RAMP_STEP));
    if ((ds_read32(s + MS_CALLS) & 7u) != 0) GOTO_ENTRY(0x00432680u);
    guest_push32(s);
    CALL_ENTRY(SND_SEND_CHANNEL_VOLUMES, 0x00432670u);
  }
  case 0x00432670:  // made-up resume point: the volumes are sent
    reg[ESP] += 4;
    [[fallthrough]];
  case 0x00432680: {  // made-up resume point: the tempo ramp
    const uint32_t s = reg[ESI];
    if (ds_read32(s + MS_TEMPO) != ds_read32(s + MS_TEMPO_TARGET))
      run_ramp(s, MS_TEMPO, MS_TEMPO_TARGET, MS_TEMPO_ACC, MS_TEMPO_PERIOD, ds_read32(reg[EDI] + MD_RAMP_STEP));
    [[fallthrough]];
  }
  case 0x004326a0:  // made-up resume point: on to the next record
    add32(RECORDS_LEFT, 0xFFFFFFFFu);
    add32(CURRENT_SEQUENCE, MIDI_SEQUENCE_SIZE);
    if (sread(RECORDS_LEFT) > 0) GOTO_ENTRY(0x00432260u);
    [[fallthrough]];
  case 0x00432700:  // made-up resume point: the flush
    if (sread(reg[EDI] + MD_QUEUED) < 1) GOTO_ENTRY(0x00432760u);
    push_flush_call(ds_read32(reg[EDI] + MD_SOUND_DRIVER), ds_read32(reg[EDI] + MD_QUEUED));
    CALL_OUT(SND_CALL_DRIVER, 0x00432740u);
  case 0x00432740:  // made-up resume point: handed over
    reg[ESP] += 28;
    ds_write32(reg[EDI] + MD_QUEUED, 0);
    ds_write32(reg[EDI] + MD_QUEUED_BYTES, 0);
    [[fallthrough]];
  case 0x00432760:  // made-up resume point: the service is over
    ds_write32(SERVICE_ACTIVE, 0);
    [[fallthrough]];
  case 0x00432968:  // the service's return path
    close_frame();
    GUEST_RET(0);

  // ---- snd_release_midi_driver(driver) -----------------------------------------------
  // ESI = the driver, EBX = the record (on the stack across the public
  // snd_end_sequence, which may change EBX).
  case 0x00432a40:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00432a50:  // made-up resume point: end the next record
    if (static_cast<int32_t>(reg[EBX]) >= sread(reg[ESI] + MD_SEQUENCE_COUNT)) {
      guest_push32(ds_read32(reg[ESI] + MD_TIMER));
      CALL_OUT(PUBLIC_RELEASE_TIMER, 0x00432a70u);
    }
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(reg[ESI] + MD_SEQUENCES) + reg[EBX] * MIDI_SEQUENCE_SIZE);
    CALL_OUT(PUBLIC_END_SEQUENCE, 0x00432a60u);
  case 0x00432a60:  // made-up resume point: one record ended
    reg[ESP] += 4;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x00432a50u);
  case 0x00432a70:  // made-up resume point: the timer is released; the array
    reg[ESP] += 4;
    push_args({ds_read32(reg[ESI] + MD_SEQUENCES), ds_read32(reg[ESI] + MD_SEQUENCE_COUNT) * MIDI_SEQUENCE_SIZE});
    CALL_OUT(snd::FREE_LOCKED, 0x00432a80u);
  case 0x00432a80:  // made-up resume point: the record
    reg[ESP] += 8;
    push_args({reg[ESI], MIDI_DRIVER_SIZE});
    CALL_OUT(snd::FREE_LOCKED, 0x00432a90u);
  case 0x00432a90:  // made-up resume point: return
    reg[ESP] += 8;
    close_frame();
    GUEST_RET(0);

  // ---- snd_stop_sequence core (sequence) ---------------------------------------------
  // ESI = the sequence, EDI = its driver, EBX = the logical channel (on the
  // stack across the queue and the public snd_release_channel, which may
  // change EBX).
  case 0x00433780:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    if (reg[ESI] == 0 || ds_read32(reg[ESI] + MS_STATUS) != STATUS_PLAYING) GOTO_ENTRY(0x00433800u);
    ds_write32(reg[ESI] + MS_STATUS, STATUS_STOPPED);
    guest_push32(reg[ESI]);
    CALL_OUT(SND_SILENCE_SEQUENCE_NOTES, 0x00433790u);
  case 0x00433790:  // made-up resume point: silenced; the held controllers
    reg[ESP] += 4;
    reg[EDI] = ds_read32(reg[ESI] + MS_DRIVER);
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x004337a0: {  // made-up resume point: the next channel's sustain
    if (reg[EBX] >= 16) GOTO_ENTRY(0x00433800u);
    const uint32_t p = ds_read32(reg[ESI] + MS_CHANNEL_MAP + 4 * reg[EBX]);
    if (sread(reg[ESI] + MS_CTRL_64 + 4 * reg[EBX]) <= 63) GOTO_ENTRY(0x004337b4u);
    guest_push32(reg[EBX]);
    push_args({reg[EDI], 0xB0 | p, 64, 0});
    CALL_OUT(SND_QUEUE_MIDI_MESSAGE, 0x004337b0u);
  }
  case 0x004337b0:  // made-up resume point: sustain off queued
    reg[ESP] += 16;
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x004337b4: {  // made-up resume point: protection and voice protection
    const uint32_t p = ds_read32(reg[ESI] + MS_CHANNEL_MAP + 4 * reg[EBX]);
    if (sread(reg[ESI] + MS_CTRL_111 + 4 * reg[EBX]) > 63) ds_write32(reg[EDI] + MD_LOCK_STATE + 4 * p, 0);
    if (sread(reg[ESI] + MS_CTRL_112 + 4 * reg[EBX]) <= 63) GOTO_ENTRY(0x004337c4u);
    guest_push32(reg[EBX]);
    push_args({reg[EDI], 0xB0 | p, 112, 0});
    CALL_OUT(SND_QUEUE_MIDI_MESSAGE, 0x004337c0u);
  }
  case 0x004337c0:  // made-up resume point: voice protection off queued
    reg[ESP] += 16;
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x004337c4:  // made-up resume point: a locked channel
    if (sread(reg[ESI] + MS_CTRL_110 + 4 * reg[EBX]) <= 63) GOTO_ENTRY(0x004337d4u);
    guest_push32(reg[EBX]);
    push_args({reg[EDI], ds_read32(reg[ESI] + MS_CHANNEL_MAP + 4 * reg[EBX]) + 1});
    CALL_OUT(PUBLIC_RELEASE_CHANNEL, 0x004337d0u);
  case 0x004337d0:  // made-up resume point: released
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    [[fallthrough]];
  case 0x004337d4:  // made-up resume point: the next channel
    reg[EBX] += 1;
    GOTO_ENTRY(0x004337a0u);
  case 0x00433800:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_end_sequence core (sequence) ----------------------------------------------
  case 0x004338e0:
    open_frame(0);
    reg[ESI] = frame_arg(0);
    if (reg[ESI] == 0 || ds_read32(reg[ESI] + MS_STATUS) == STATUS_FREE) GOTO_ENTRY(0x00433900u);
    guest_push32(reg[ESI]);
    CALL_OUT(PUBLIC_STOP_SEQUENCE, 0x004338f0u);
  case 0x004338f0:  // made-up resume point: stopped; done
    reg[ESP] += 4;
    ds_write32(reg[ESI] + MS_STATUS, STATUS_DONE);
    [[fallthrough]];
  case 0x00433900:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_branch_index core (sequence, marker) --------------------------------------
  case 0x00433d30: {
    const uint32_t s = stack_read32(4), marker = stack_read32(8);
    if (s == 0) GUEST_RET(0);
    const uint32_t table = ds_read32(s + MS_BRANCHES);
    if (table == 0) GUEST_RET(0);
    const int32_t count = static_cast<int16_t>(ds_read16(table + 8));
    for (int32_t k = 0; k < count; ++k) {
      const uint32_t entry = table + 10 + 6 * static_cast<uint32_t>(k);
      if (ds_read16(entry) != marker) continue;
      ds_write32(s + MS_INTERVAL, 0);
      ds_write32(s + MS_POINTER, ds_read32(s + MS_EVENTS) + 8 + ds_read32(entry + 2));
      if (ds_read32(PREFERENCE_BRANCH_KEEPS_LOOPS) == 0)
        for (uint32_t n = 0; n < 4; ++n) ds_write32(s + MS_LOOP_COUNT + 4 * n, 0xFFFFFFFFu);
      break;
    }
    GUEST_RET(0);
  }

  // ---- snd_lock_channel core (driver) ------------------------------------------------
  // ESI = the driver; the locals keep the channel, the record and the slot.
  case 0x00433eb0: {
    open_frame(LC_FRAME);
    const uint32_t d = reg[ESI] = frame_arg(0);
    add32(d + MD_DISABLE, 1);
    int32_t least = 0x7FFFFFFF;
    int32_t best = lock_pass(d, true, least);
    if (best < 0) best = lock_pass(d, false, least);
    if (best < 0) {
      add32(d + MD_DISABLE, 0xFFFFFFFFu);
      reg[EAX] = 0;
      GOTO_ENTRY(0x00433f60u);
    }
    set_frame_local(LC_CHANNEL, static_cast<uint32_t>(best));
    set_frame_local(LC_RECORD, 0);
    set_frame_local(LC_SLOT, 0);
    push_args({d, 0xB0u | static_cast<uint32_t>(best), 64, 0});
    CALL_OUT(SND_QUEUE_MIDI_MESSAGE, 0x00433f00u);
  }
  case 0x00433f00:  // made-up resume point: sustain off queued
    reg[ESP] += 16;
    [[fallthrough]];
  case 0x00433f10: {  // made-up resume point: the next note on the channel
    uint32_t i = frame_local(LC_RECORD), j = frame_local(LC_SLOT);
    const uint32_t d = reg[ESI], best = frame_local(LC_CHANNEL);
    if (!next_note_on_physical(d, best, i, j)) {
      ds_write32(d + MD_LOCK_OWNER + 4 * best, 0);
      ds_write32(d + MD_SAVED_STATE + 4 * best, ds_read32(d + MD_LOCK_STATE + 4 * best));
      ds_write32(d + MD_LOCK_STATE + 4 * best, 1);
      ds_write32(d + MD_SAVED_OWNER + 4 * best, ds_read32(d + MD_OWNER + 4 * best));
      add32(d + MD_DISABLE, 0xFFFFFFFFu);
      reg[EAX] = best + 1;
      GOTO_ENTRY(0x00433f60u);
    }
    set_frame_local(LC_RECORD, i);
    set_frame_local(LC_SLOT, j);
    const uint32_t rec = ds_read32(d + MD_SEQUENCES) + i * MIDI_SEQUENCE_SIZE;
    push_args({rec, 0x80 | ds_read32(rec + MS_SLOT_CHANNEL + 4 * j), ds_read32(rec + MS_SLOT_NOTE + 4 * j), 0, 0});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x00433f20u);
  }
  case 0x00433f20: {  // made-up resume point: the note is off; its slot is free
    reg[ESP] += 20;
    const uint32_t rec = ds_read32(reg[ESI] + MD_SEQUENCES) + frame_local(LC_RECORD) * MIDI_SEQUENCE_SIZE;
    ds_write32(rec + MS_SLOT_CHANNEL + 4 * frame_local(LC_SLOT), 0xFFFFFFFFu);
    set_frame_local(LC_SLOT, frame_local(LC_SLOT) + 1);
    GOTO_ENTRY(0x00433f10u);
  }
  case 0x00433f60:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_release_channel core (driver, physical channel 1-16) ----------------------
  // ESI = the driver; the locals as in the lock. A channel number outside
  // 1-16 names no channel: the call does nothing.
  case 0x00434050: {
    open_frame(LC_FRAME);
    const uint32_t d = reg[ESI] = frame_arg(0);
    const uint32_t i = frame_arg(1) - 1;
    if (i >= 16 || ds_read32(d + MD_LOCK_STATE + 4 * i) != 1) GOTO_ENTRY(0x004340d0u);
    add32(d + MD_DISABLE, 1);
    ds_write32(d + MD_LOCK_STATE + 4 * i, ds_read32(d + MD_SAVED_STATE + 4 * i));
    ds_write32(d + MD_OWNER + 4 * i, ds_read32(d + MD_SAVED_OWNER + 4 * i));
    set_frame_local(LC_CHANNEL, i);
    set_frame_local(LC_RECORD, 0);
    set_frame_local(LC_SLOT, 0);
    push_args({d, 0xB0 | i, 64, 0});
    CALL_OUT(SND_QUEUE_MIDI_MESSAGE, 0x00434080u);
  }
  case 0x00434080:  // made-up resume point: sustain off queued
    reg[ESP] += 16;
    [[fallthrough]];
  case 0x00434090: {  // made-up resume point: the next note on the channel
    uint32_t i = frame_local(LC_RECORD), j = frame_local(LC_SLOT);
    const uint32_t d = reg[ESI], channel = frame_local(LC_CHANNEL);
    if (!next_note_on_physical(d, channel, i, j)) {
      const uint32_t owner = ds_read32(d + MD_SAVED_OWNER + 4 * channel);
      if (owner == 0 || ds_read32(owner + MS_STATUS) == STATUS_FREE) GOTO_ENTRY(0x004340c4u);
      push_args({owner, channel});
      CALL_OUT(SND_RESTORE_CHANNEL_CONTROLLERS, 0x004340c0u);
    }
    set_frame_local(LC_RECORD, i);
    set_frame_local(LC_SLOT, j);
    const uint32_t rec = ds_read32(d + MD_SEQUENCES) + i * MIDI_SEQUENCE_SIZE;
    push_args({rec, 0x80 | ds_read32(rec + MS_SLOT_CHANNEL + 4 * j), ds_read32(rec + MS_SLOT_NOTE + 4 * j), 0, 0});
    CALL_OUT(SND_SEND_SEQUENCE_MESSAGE, 0x004340a0u);
  }
  case 0x004340a0: {  // made-up resume point: the note is off; its slot is free
    reg[ESP] += 20;
    const uint32_t rec = ds_read32(reg[ESI] + MD_SEQUENCES) + frame_local(LC_RECORD) * MIDI_SEQUENCE_SIZE;
    ds_write32(rec + MS_SLOT_CHANNEL + 4 * frame_local(LC_SLOT), 0xFFFFFFFFu);
    set_frame_local(LC_SLOT, frame_local(LC_SLOT) + 1);
    GOTO_ENTRY(0x00434090u);
  }
  case 0x004340c0:  // made-up resume point: the owner's controllers are back
    reg[ESP] += 8;
    [[fallthrough]];
  case 0x004340c4:  // made-up resume point: the service may run again
    add32(reg[ESI] + MD_DISABLE, 0xFFFFFFFFu);
    [[fallthrough]];
  case 0x004340d0:  // made-up resume point: return
    close_frame();
    GUEST_RET(0);

  // ---- snd_map_sequence_channel core (sequence, logical 1-16, physical 1-16) ---------
  // Channel numbers outside 1-16 name no channel: the call does nothing.
  case 0x00434180: {
    const uint32_t s = stack_read32(4), logical = stack_read32(8) - 1, physical = stack_read32(12) - 1;
    if (s == 0 || logical >= 16 || physical >= 16) GUEST_RET(0);
    ds_write32(s + MS_CHANNEL_MAP + 4 * logical, physical);
    const uint32_t d = ds_read32(s + MS_DRIVER);
    if (ds_read32(d + MD_LOCK_STATE + 4 * physical) == 1) ds_write32(d + MD_LOCK_OWNER + 4 * physical, s);
    GUEST_RET(0);
  }

  // ---- snd_unlock_midi_module: keeps every register but EAX --------------------------
  case 0x00434320:
    if (ds_read32(MODULE_LOCKED) == 0) GUEST_RET(0);
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    push_args({MODULE_CODE_START, MODULE_CODE_END});
    CALL_OUT(snd::UNLOCK_LINEAR_RANGE, 0x00434330u);
  case 0x00434330:  // made-up resume point: the code range is unlocked
    reg[ESP] += 8;
    reg[EBX] = 0;
    [[fallthrough]];
  case 0x00434338:  // made-up resume point: the next data area
    if (reg[EBX] >= LOCKED_AREA_COUNT) {
      ds_write32(MODULE_LOCKED, 0);
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }
    guest_push32(reg[EBX]);  // the count, on the stack: unlock_region changes EBX
    push_args({LOCKED_AREAS[reg[EBX]][0], LOCKED_AREAS[reg[EBX]][1]});
    CALL_OUT(snd::UNLOCK_REGION, 0x00434340u);
  case 0x00434340:  // made-up resume point: one area unlocked
    reg[ESP] += 8;
    reg[EBX] = guest_pop32();
    reg[EBX] += 1;
    GOTO_ENTRY(0x00434338u);

  // note_pitch_table (00434414h-00434614h), data that the translation also
  // decodes; its decoded paths end at the string-output instructions.
  case 0x00434414:
  case 0x0043449e:
  case 0x004344a2:
  case 0x00434510:
    guest_trap(0x00434510u, "outsb dx, byte ptr [esi]");
  case 0x00434556:
  case 0x0043455a:
  case 0x0043455c:
  case 0x00434560:
    guest_trap(0x00434590u, "outsd dx, dword ptr [esi]");
TRANSLATED_UNIT_END
