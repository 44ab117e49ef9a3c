// The sound library's MIDI sequencer, shared by units 33, 38 and 39: the
// MidiDriver and MidiSequence record layouts, the module's variables, its
// routines, and the frame its routines share (EBP, then EBX, ESI, EDI, then
// the locals). Only add to this header.
#pragma once

#include "translated/contract.h"

#include <cstdint>
#include <initializer_list>

namespace midi {

// ---- MidiDriver (464 bytes) ------------------------------------------------------------
constexpr uint32_t MD_SOUND_DRIVER = 0, MD_TRANSFER = 8, MD_TIMER = 12, MD_RAMP_STEP = 16, MD_DISABLE = 20,
                   MD_SEQUENCES = 24, MD_SEQUENCE_COUNT = 28, MD_LOCK_STATE = 32, MD_LOCK_OWNER = 96,
                   MD_SAVED_OWNER = 160, MD_OWNER = 224, MD_SAVED_STATE = 288, MD_NOTE_COUNT = 352,
                   MD_EVENT_HOOK = 416, MD_QUEUED = 424, MD_QUEUED_BYTES = 428;
constexpr uint32_t MIDI_DRIVER_SIZE = 464;
constexpr uint32_t QUEUE_OFFSET = 256, QUEUE_LIMIT = 512;  // in the transfer buffer

// ---- MidiSequence (1748 bytes) ---------------------------------------------------------
constexpr uint32_t MS_DRIVER = 0, MS_STATUS = 4, MS_BRANCHES = 12, MS_EVENTS = 16, MS_POINTER = 20,
                   MS_INDIRECT = 24, MS_ROUTINE_108 = 28, MS_ROUTINE_119 = 32, MS_END_CALLBACK = 36,
                   MS_LOOPS = 40, MS_INTERVAL = 44, MS_CALLS = 48, MS_VOLUME = 52, MS_VOLUME_TARGET = 56,
                   MS_VOLUME_ACC = 60, MS_VOLUME_PERIOD = 64, MS_TEMPO = 68, MS_TEMPO_TARGET = 72,
                   MS_TEMPO_ACC = 76, MS_TEMPO_PERIOD = 80, MS_TICK_ACC = 84, MS_BEAT = 88, MS_BAR = 92,
                   MS_BEATS_PER_BAR = 96, MS_BEAT_STEP = 100, MS_BEAT_PHASE = 104, MS_QUARTER = 108,
                   MS_LOOP_START = 112, MS_LOOP_COUNT = 128, MS_CHANNEL_MAP = 144, MS_SHADOWS = 208,
                   MS_PROGRAM = 208, MS_BEND_LOW = 272, MS_BEND_HIGH = 336, MS_CTRL_110 = 400, MS_CTRL_111 = 464,
                   MS_CTRL_112 = 528, MS_CTRL_114 = 592, MS_NEXT_VALUE = 656, MS_CTRL_119 = 720, MS_CTRL_1 = 784,
                   MS_CTRL_7 = 848, MS_CTRL_10 = 912, MS_CTRL_11 = 976, MS_CTRL_64 = 1040, MS_CTRL_91 = 1104,
                   MS_CTRL_93 = 1168, MS_CTRL_6 = 1232, MS_NOTES = 1296, MS_SLOT_CHANNEL = 1300,
                   MS_SLOT_NOTE = 1428, MS_SLOT_TICKS = 1556;
constexpr uint32_t MIDI_SEQUENCE_SIZE = 1748;
constexpr uint32_t NOTE_SLOTS = 32;
constexpr uint32_t STATUS_FREE = 1, STATUS_DONE = 2, STATUS_PLAYING = 4, STATUS_STOPPED = 8;

// ---- Module variables ------------------------------------------------------------------
constexpr uint32_t MODULE_TABLE = 0x00545314u;  // 128 bytes
constexpr uint32_t SERVICE_ACTIVE = 0x00545394u;
constexpr uint32_t MODULE_LOCKED = 0x00545398u;
constexpr uint32_t SYSEX_CURSOR = 0x0055AAC8u;
constexpr uint32_t EVENT_CHANNEL = 0x0055AACCu;
constexpr uint32_t CURRENT_SEQUENCE = 0x0055AAD0u;
constexpr uint32_t SLOT_INDEX = 0x0055AAD4u;
constexpr uint32_t RECORDS_LEFT = 0x0055AAD8u;
constexpr uint32_t BEAT_BASE = 0x0055AADCu;
constexpr uint32_t META_VALUE = 0x0055AAE0u;
constexpr uint32_t EVENT_STATUS = 0x0055AAE4u;
constexpr uint32_t TRACK_ENDED = 0x0055AAE8u;
constexpr uint32_t EVENT_LENGTH = 0x0055AAECu;
constexpr uint32_t META_TYPE = 0x0055AAF0u;
constexpr uint32_t QUEUE_FULL_TEXT = 0x00523DC4u;  // 30 bytes
constexpr uint32_t QUEUE_FULL_TEXT_LENGTH = 30;

// The module's code range and the areas that its lock and unlock list, in order.
constexpr uint32_t MODULE_CODE_START = 0x004310F0u, MODULE_CODE_END = 0x00434320u;
constexpr uint32_t LOCKED_AREA_COUNT = 13;
constexpr uint32_t LOCKED_AREAS[LOCKED_AREA_COUNT][2] = {
    {MODULE_TABLE, 128}, {SERVICE_ACTIVE, 4}, {CURRENT_SEQUENCE, 4}, {SLOT_INDEX, 4}, {RECORDS_LEFT, 4},
    {TRACK_ENDED, 4},    {BEAT_BASE, 4},      {META_VALUE, 4},       {EVENT_CHANNEL, 4}, {EVENT_STATUS, 4},
    {META_TYPE, 4},      {EVENT_LENGTH, 4},   {SYSEX_CURSOR, 4}};

// ---- Routines --------------------------------------------------------------------------
// Unit 38.
constexpr uint32_t SND_LOCK_MIDI_MODULE = 0x004310F0u;
constexpr uint32_t SND_FLUSH_MIDI_MESSAGES = 0x00431250u;
constexpr uint32_t SND_QUEUE_MIDI_MESSAGE = 0x004312A0u;
constexpr uint32_t SND_READ_VARLEN = 0x00431480u;
constexpr uint32_t SND_STORE_CHANNEL_STATE = 0x00431790u;
constexpr uint32_t SND_SEND_SEQUENCE_MESSAGE = 0x00431950u;
constexpr uint32_t SND_SILENCE_SEQUENCE_NOTES = 0x00431DA0u;
constexpr uint32_t SND_SILENCE_CHANNEL_NOTES = 0x00431E70u;
constexpr uint32_t SND_RESTORE_CHANNEL_CONTROLLERS = 0x00431F20u;
// Unit 39.
constexpr uint32_t RESTORE_STEP_10 = 0x004320A3u;  // the controller restore's step 10 (controller 64 set)
constexpr uint32_t RESTORE_STEP_11 = 0x004320B6u;  // its step 11 (controller 64 unset)
constexpr uint32_t SND_SEND_CHANNEL_VOLUMES = 0x00432200u;
constexpr uint32_t SND_SERVE_SEQUENCES = 0x00432240u;
constexpr uint32_t SERVE_RETURN = 0x00432968u;
constexpr uint32_t SND_RELEASE_MIDI_DRIVER = 0x00432A40u;
constexpr uint32_t CORE_STOP_SEQUENCE = 0x00433780u;
constexpr uint32_t CORE_END_SEQUENCE = 0x004338E0u;
constexpr uint32_t CORE_BRANCH_INDEX = 0x00433D30u;
constexpr uint32_t CORE_LOCK_CHANNEL = 0x00433EB0u;
constexpr uint32_t CORE_RELEASE_CHANNEL = 0x00434050u;
constexpr uint32_t CORE_MAP_SEQUENCE_CHANNEL = 0x00434180u;
constexpr uint32_t SND_UNLOCK_MIDI_MODULE = 0x00434320u;
// Public entries (unit 33).
constexpr uint32_t PUBLIC_STOP_SEQUENCE = 0x0042AEF7u;
constexpr uint32_t PUBLIC_END_SEQUENCE = 0x0042AFD1u;
constexpr uint32_t PUBLIC_BRANCH_INDEX = 0x0042BD7Bu;
constexpr uint32_t PUBLIC_LOCK_CHANNEL = 0x0042C477u;
constexpr uint32_t PUBLIC_RELEASE_CHANNEL = 0x0042C55Cu;
constexpr uint32_t PUBLIC_MAP_SEQUENCE_CHANNEL = 0x0042C5D2u;
constexpr uint32_t TRACE_CLOCK_UNINSTALL = 0x0042C9C5u;
// The 0502h function of a MIDI output driver: CX = the number of queued messages.
constexpr uint32_t DRIVER_SEND_MESSAGES = 0x0502u;

// Event length by status AND F0h (0 for anything but a channel event).
inline uint32_t event_length(uint32_t status) {
  switch (status & 0xF0u) {
    case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 3;
    case 0xC0: case 0xD0: return 2;
    default: return 0;
  }
}

// The channel-state routines' frame: EBP, then EBX, ESI, EDI, then `size`
// bytes of locals; local k lies at EBP - 16 - 4k.
inline void open_frame(uint32_t size) {
  guest_push32(reg[EBP]);
  reg[EBP] = reg[ESP];
  guest_push32(reg[EBX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  reg[ESP] -= size;
}
inline void close_frame() {
  reg[ESP] = reg[EBP] - 12;
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBX] = guest_pop32();
  reg[EBP] = guest_pop32();
}
inline uint32_t frame_arg(uint32_t k) { return ss_read32(reg[EBP] + 8 + 4 * k); }
inline uint32_t frame_local(uint32_t k) { return ss_read32(reg[EBP] - 16 - 4 * k); }
inline void set_frame_local(uint32_t k, uint32_t value) { ss_write32(reg[EBP] - 16 - 4 * k, value); }

// Pushes stack arguments, last first.
inline void push_args(std::initializer_list<uint32_t> args) {
  for (auto it = args.end(); it != args.begin();) guest_push32(*--it);
}

// The 0502h call's stack: a DriverRegs record (12 bytes: AX, BX, CX, DX, SI,
// DI; CX the message count, the rest 0) and the four arguments of
// snd_call_driver (sound driver, function, input record, no output record).
// The caller removes 28 bytes after the call.
inline void push_flush_call(uint32_t sound_driver, uint32_t count) {
  reg[ESP] -= 12;
  for (uint32_t k = 0; k < 12; k += 4) ss_write32(reg[ESP] + k, 0);
  ss_write32(reg[ESP] + 4, count & 0xFFFFu);
  const uint32_t record = reg[ESP];
  push_args({sound_driver, DRIVER_SEND_MESSAGES, record, 0});
}

// The next occupied note slot at or after (record i, slot j) whose logical
// channel the record maps onto physical channel `physical`, among the driver's
// records that are not free: true with i and j set, false when none is left.
inline bool next_note_on_physical(uint32_t driver, uint32_t physical, uint32_t& i, uint32_t& j) {
  const uint32_t array = ds_read32(driver + MD_SEQUENCES);
  const int32_t count = static_cast<int32_t>(ds_read32(driver + MD_SEQUENCE_COUNT));
  for (; static_cast<int32_t>(i) < count; ++i, j = 0) {
    const uint32_t rec = array + i * MIDI_SEQUENCE_SIZE;
    if (ds_read32(rec + MS_STATUS) == STATUS_FREE) continue;
    for (; j < NOTE_SLOTS; ++j) {
      const uint32_t n = ds_read32(rec + MS_SLOT_CHANNEL + 4 * j);
      if (n == 0xFFFFFFFFu) continue;
      if (ds_read32(rec + MS_CHANNEL_MAP + 4 * (n & 0x0Fu)) == physical) return true;
    }
  }
  return false;
}

// Step k (1-13) of snd_restore_channel_controllers for sequence `seq` and
// channel ch: false when its tested shadow is unset (-1), else true with the
// message to send.
inline bool restore_step(uint32_t seq, uint32_t ch, uint32_t k, uint32_t& status, uint32_t& data1,
                         uint32_t& data2) {
  static constexpr uint32_t kShadow[14] = {0,         MS_CTRL_114, MS_PROGRAM, MS_BEND_HIGH, MS_CTRL_111,
                                           MS_CTRL_112, MS_CTRL_1,  MS_CTRL_7,  MS_CTRL_10,   MS_CTRL_11,
                                           MS_CTRL_64,  MS_CTRL_91, MS_CTRL_93, MS_CTRL_6};
  static constexpr uint32_t kController[14] = {0, 114, 0, 0, 111, 112, 1, 7, 10, 11, 64, 91, 93, 6};
  const uint32_t e = seq + 4 * ch;
  const uint32_t shadow = ds_read32(e + kShadow[k]);
  if (shadow == 0xFFFFFFFFu) return false;
  if (k == 2) {
    status = 0xC0 | ch, data1 = shadow, data2 = 0;
  } else if (k == 3) {
    status = 0xE0 | ch, data1 = ds_read32(e + MS_BEND_LOW), data2 = shadow;
  } else {
    status = 0xB0 | ch, data1 = kController[k], data2 = shadow;
  }
  return true;
}

}  // namespace midi
