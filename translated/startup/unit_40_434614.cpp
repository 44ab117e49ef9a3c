// Unit 40: guest 00434614h-004353D7h (sound synthesizer, interrupt layer and
// memory fill of the run-time library).
//
// The sample-voice MIDI synthesizer (00434614h-00434F79h and its unlock
// routine): the module lock and unlock, the channel-state update, the
// instrument search, the volume/pan and pitch updates of a voice, the
// instrument test and the event routine with its voice choice and stealing.
// No translated code builds a SampleSynth or calls these routines: only guest
// data leads here. The 460 bytes after snd_synth_event have no entries.
//
// The run-time library issues an interrupt whose number it only knows at run
// time by returning into one of 256 three-byte stubs (INT n; RET) at
// 00435152h + 3n; the stubs 00h-D6h are here, D7h-FFh in unit 41.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

// The stub for vector n starts at this address plus 3 * n, so vector 21h is at 00435152h + 63h =
// 004351B5h. rtl_interrupt_dispatch computes that address, and the case labels of the stubs must
// keep the same spacing.
constexpr uint32_t INT_STUB_TABLE = 0x00435152u;

// ---- The synthesizer --------------------------------------------------------
constexpr uint32_t SYNTH_MODULE_LOCKED = 0x005453A8u;
constexpr uint32_t SYNTH_CODE_FIRST = 0x00434614u;  // the locked code range
constexpr uint32_t SYNTH_CODE_END = 0x00434F79u;
constexpr uint32_t NOTE_PITCH_TABLE = 0x00434414u;  // 128 dwords in the code object
// The instrument search stops after this many entries even if it has met no end mark.
constexpr uint32_t SYNTH_MAX_INSTRUMENTS = 512;
constexpr uint32_t DRIVER_SYNTH = 0x1B0u;  // the driver record's SampleSynth address

// SynthInstrument fields.
constexpr uint32_t INS_BANK = 0x00u, INS_PATCH = 0x04u, INS_ROOT_NOTE = 0x08u, INS_SAMPLE_OFFSET = 0x0Cu;
constexpr uint32_t INS_SAMPLE_LENGTH = 0x10u, INS_FORMAT = 0x14u, INS_FLAGS = 0x18u, INS_NATIVE_RATE = 0x1Cu;

// SampleSynth fields (arrays of 16 dwords by channel or voice).
constexpr uint32_t SYN_BANK_IMAGE = 0x08u;
// Where the channel-state block starts inside the SampleSynth. An offset within the block plus 14h
// gives the offset from the synth: controller 7 is 280h in the block and 294h from the synth. The
// two sets of constants must therefore change together.
constexpr uint32_t SYN_CHANNEL_BLOCK = 0x14u;
constexpr uint32_t SYN_CTL_114 = 0x194u;
// By channel: the address of the channel's instrument entry, or 0 if the last search found none. A
// program change sets it, and on channel 9 each note-on that is not a note-off in disguise sets it
// again.
constexpr uint32_t SYN_INSTRUMENT = 0x454u;
constexpr uint32_t SYN_VOICE_HANDLE = 0x494u;
// Number of voices in use by the loops, which compare it as a signed value. The voice arrays
// around it are 40h bytes apart, so they have room for 16 voices at most.
constexpr uint32_t SYN_VOICE_COUNT = 0x4D4u;
constexpr uint32_t SYN_VOICE_CHANNEL = 0x4D8u;
constexpr uint32_t SYN_VOICE_NOTE = 0x518u;
constexpr uint32_t SYN_VOICE_ROOT = 0x558u;
constexpr uint32_t SYN_VOICE_RATE = 0x598u;
constexpr uint32_t SYN_VOICE_VELOCITY = 0x5D8u;
// By voice: the number drawn from SYN_NEXT_SEQUENCE when the voice last took a note. The smallest
// one marks the voice to steal when none is free.
constexpr uint32_t SYN_VOICE_SEQUENCE = 0x618u;
constexpr uint32_t SYN_NEXT_SEQUENCE = 0x658u;
// Channel arrays as offsets from the SampleSynth (the block's offsets + 14h).
constexpr uint32_t SYN_BEND_LSB = 0x54u, SYN_BEND_MSB = 0x94u, SYN_CTL_6 = 0x414u;
constexpr uint32_t SYN_CTL_7 = 0x294u, SYN_CTL_10 = 0x2D4u, SYN_CTL_11 = 0x314u;
// Within the channel-state block.
constexpr uint32_t SYN_PROGRAM = 0x00u, BLOCK_BEND_LSB = 0x40u, BLOCK_BEND_MSB = 0x80u;
constexpr uint32_t NO_CONTROLLER = 0xFFFFFFFFu;

// The block's array of a controller number, NO_CONTROLLER for those not kept.
inline uint32_t controller_array(uint32_t controller) {
  // Each array holds 16 dwords, one per channel, and the offsets count from the block. Controller
  // 7 on channel 3 is thus at block + 280h + 0Ch. Controller 123 is not kept, although the event
  // routine acts on it.
  switch (controller) {
    case 1: return 0x240u;
    case 6: return 0x400u;
    case 7: return 0x280u;
    case 10: return 0x2C0u;
    case 11: return 0x300u;
    case 64: return 0x340u;
    case 91: return 0x380u;
    case 93: return 0x3C0u;
    case 110: return 0x0C0u;
    case 111: return 0x100u;
    case 112: return 0x140u;
    case 114: return 0x180u;
    case 115: return 0x1C0u;
    case 119: return 0x200u;
    default: return NO_CONTROLLER;
  }
}

// note_pitch_table[note].
inline uint32_t pitch_of(uint32_t note) { return ds_read32(NOTE_PITCH_TABLE + 4 * note); }

// CDQ; IDIV divisor: the quotient (the contract's trap on 0 at `address`).
inline uint32_t signed_divide(uint32_t dividend, uint32_t divisor, uint32_t address) {
  // The division works on EDX:EAX, so EDX gets copies of the dividend's sign bit. The caller loses
  // whatever it had in EAX and EDX.
  reg[EAX] = dividend;
  reg[EDX] = static_cast<int32_t>(dividend) < 0 ? 0xFFFFFFFFu : 0u;
  guest_idiv(divisor, 4, address);
  return reg[EAX];
}

// snd_synth_event's arguments (EBP frame) and its channel local.
constexpr uint32_t EV_DRIVER = 0x08u, EV_STATUS = 0x10u, EV_DATA1 = 0x14u, EV_DATA2 = 0x18u;
// Valid only while EBP holds snd_synth_event's frame, that is between its prologue and the common
// return at 00434D80h. The argument at EBP+0Ch has no constant because nothing here reads it.
inline uint32_t event_arg(uint32_t offset) { return ss_read32(reg[EBP] + offset); }
// The low four bits of the status byte, stored by the prologue, so always 0 to 15 and a valid
// index into the channel arrays.
inline uint32_t event_channel() { return ss_read32(reg[EBP] - 4); }

// Routines of other units: the lock routines and the public sample routines.
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t UNLOCK_LINEAR_RANGE = 0x00403AFCu;
constexpr uint32_t SND_INIT_SAMPLE = 0x004294BCu;
constexpr uint32_t SND_SET_SAMPLE_ADDRESS = 0x0042962Fu;
constexpr uint32_t SND_SET_SAMPLE_TYPE = 0x004296B1u;
constexpr uint32_t SND_START_SAMPLE = 0x00429733u;
// This address also serves as a marker: for controller 123 the event routine puts it in EBX, and
// the channel-voice loop compares EBX with it to choose the stack calling convention.
constexpr uint32_t SND_END_SAMPLE = 0x0042987Au;
constexpr uint32_t SND_SET_SAMPLE_RATE = 0x004298E7u;
constexpr uint32_t SND_SET_SAMPLE_VOLUME = 0x0042995Du;
constexpr uint32_t SND_SET_SAMPLE_PAN = 0x004299D3u;
constexpr uint32_t SND_SAMPLE_STATUS = 0x00429ABFu;

}  // namespace

// INT n at the stub's own address, then the stub's RET.
#define INT_STUB(n, address) do { guest_interrupt((n), (address)); GUEST_RET(0); } while (0)

// Each case is a guest address at which control can enter. A call leaves the switch and comes back
// at the case named by its second argument, so every such address needs a label here. C++ locals
// do not survive a call; only the guest registers, the guest stack and guest memory do. That is
// why the resume points work out the voice, channel and instrument addresses again from ESI, EDI
// and the frame.
TRANSLATED_UNIT(chunk_434614, 0x00434614u, 0x004353D7u)
    // ---- snd_synth_lock_module ---------------------------------------------------------
    case 0x00434614:
      // The lock is a flag and not a count: a second lock does nothing, and a single unlock undoes
      // any number of locks.
      if (ds_read32(SYNTH_MODULE_LOCKED) != 0) GUEST_RET(0);
      for (GuestReg which : {EBX, ECX, EDX}) guest_push32(reg[which]);
      // Arguments go onto the stack last first, so the called routine sees the first address and
      // then the end. The caller drops them after the return, here with ESP += 8.
      guest_push32(SYNTH_CODE_END);
      guest_push32(SYNTH_CODE_FIRST);
      CALL_OUT(LOCK_LINEAR_RANGE, 0x0043462cu);
    case 0x0043462c:  // made-up resume point: locked whatever the lock returned
      reg[ESP] += 8;
      ds_write32(SYNTH_MODULE_LOCKED, 1);
      for (GuestReg which : {EDX, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- snd_synth_channel_message(block, status, data 1, data 2) ------------------------
    case 0x00434640: {
      // Offset 0 from ESP is the return address, so the first argument is at 4.
      const uint32_t block = stack_read32(4);
      const uint32_t status = stack_read32(8);
      const uint32_t data1 = stack_read32(12);
      const uint32_t data2 = stack_read32(16);
      reg[EDX] = status & 0x0Fu;
      reg[EBX] = status & 0xF0u;
      // Address of the channel's element in an array at block offset 0. Adding an array's offset
      // gives the channel's element of that array, so channel 2 with a pitch bend writes at block
      // + 48h and block + 88h.
      const uint32_t channel_slot = block + 4 * reg[EDX];
      if (reg[EBX] == 0xC0) {
        ds_write32(channel_slot + SYN_PROGRAM, data1 & 0xFFu);
      } else if (reg[EBX] == 0xE0) {
        ds_write32(channel_slot + BLOCK_BEND_LSB, data1 & 0xFFu);
        ds_write32(channel_slot + BLOCK_BEND_MSB, data2 & 0xFFu);
      } else if (reg[EBX] == 0xB0) {
        const uint32_t array = controller_array(data1);
        // Controllers without an array are dropped without a sign to the caller, and so are
        // message types other than program change, pitch bend and control change.
        if (array != NO_CONTROLLER) ds_write32(channel_slot + array, data2 & 0xFFu);
      }
      GUEST_RET(0);
    }

    // ---- snd_synth_find_instrument: EAX table, EDX bank, EBX patch ----------------------
    case 0x004347f5: {
      // The bank must be copied first because EDX becomes the loop index below.
      const uint32_t bank = reg[EDX];
      uint32_t entry = reg[EAX];
      reg[EAX] = 0;
      // Linear search over 32-byte entries; the first entry with both bank and patch wins if there
      // are duplicates. A match at index 3 returns table + 96 in EAX, and no match returns 0.
      for (reg[EDX] = 0; reg[EDX] < SYNTH_MAX_INSTRUMENTS; ++reg[EDX], entry += 32) {
        const uint32_t entry_bank = ds_read32(entry + INS_BANK);
        // A bank of FFFFFFFFh ends the table. The test comes before the comparison, so a search
        // for that bank finds nothing.
        if (entry_bank == 0xFFFFFFFFu) break;
        if (entry_bank == bank && ds_read32(entry + INS_PATCH) == reg[EBX]) {
          reg[EAX] = entry;
          break;
        }
      }
      GUEST_RET(0);
    }

    // ---- snd_synth_update_volume_pan: EAX synth, EDX voice ------------------------------
    case 0x0043481e: {
      // The event routine keeps its synth, voice and loop routine in ESI, EDI and EBX across this
      // call, so they must come back unchanged. EAX and EDX are not saved.
      for (GuestReg which : {EBX, ECX, ESI, EDI}) guest_push32(reg[which]);
      reg[ESI] = reg[EAX];
      reg[EDI] = reg[EDX];
      const uint32_t voice = reg[ESI] + 4 * reg[EDI];
      const uint32_t ch = reg[ESI] + 4 * ds_read32(voice + SYN_VOICE_CHANNEL);
      // Controllers 7 and 11 and the velocity each scale the volume by x/127, with the fraction
      // dropped after each division. With 100, 100 and velocity 64: 10000 / 127 = 78, then 78 * 64
      // / 127 = 39. Inputs of 0 to 127 give a result in the same range.
      int32_t volume = static_cast<int32_t>(ds_read32(ch + SYN_CTL_7) * ds_read32(ch + SYN_CTL_11)) / 127;
      volume = static_cast<int32_t>(static_cast<uint32_t>(volume) * ds_read32(voice + SYN_VOICE_VELOCITY)) / 127;
      guest_push32(static_cast<uint32_t>(volume));
      guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
      CALL_OUT(SND_SET_SAMPLE_VOLUME, 0x00434858u);
    }
    case 0x00434858: {  // made-up resume point: the pan
      reg[ESP] += 8;
      const uint32_t voice = reg[ESI] + 4 * reg[EDI];
      const uint32_t ch = reg[ESI] + 4 * ds_read32(voice + SYN_VOICE_CHANNEL);
      // Controller 10 goes to the pan routine as stored, without scaling.
      guest_push32(ds_read32(ch + SYN_CTL_10));
      guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
      CALL_OUT(SND_SET_SAMPLE_PAN, 0x0043487cu);
    }
    case 0x0043487c:  // made-up resume point: return
      reg[ESP] += 8;
      for (GuestReg which : {EDI, ESI, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- snd_synth_update_pitch: EAX synth, EDX voice -----------------------------------
    case 0x0043488a: {
      for (GuestReg which : {EBX, ECX, ESI, EDI}) guest_push32(reg[which]);
      reg[ESI] = reg[EAX];
      reg[EDI] = reg[EDX];
      const uint32_t voice = reg[ESI] + 4 * reg[EDI];
      const uint32_t channel = ds_read32(voice + SYN_VOICE_CHANNEL);
      const uint32_t ch = reg[ESI] + 4 * channel;
      // Sums, differences and products are 32-bit guest values that wrap
      // around; only the comparisons and the division are signed.
      const uint32_t note = ds_read32(voice + SYN_VOICE_NOTE);
      // The two bend bytes form a 14-bit value, with the MSB byte as its upper seven bits. The
      // rest position is MSB 64 and LSB 0, which gives 8192 and leaves direction and amount at 0.
      const uint32_t bend = (ds_read32(ch + SYN_BEND_MSB) << 7) | ds_read32(ch + SYN_BEND_LSB);
      uint32_t direction = 0, amount = 0;
      if (static_cast<int32_t>(bend) > 8192) {
        direction = 1;
        // Subtracting 8191 instead of 8192 lets the highest bend, 16383, reach the full amount of
        // 8192, as bend 0 does on the way down. The smallest upward bend, 8193, gives 2.
        amount = bend - 8191;
      } else if (static_cast<int32_t>(bend) < 8192) {
        // The value is FFFFFFFFh, so the wrapping product and sum below subtract the range from
        // the note.
        direction = 0u - 1;
        amount = 8192 - bend;
      }
      // Controller 6 is the bend range in notes. Note 60 with range 2 has target 62 for an upward
      // bend and 58 for a downward one, however far the bend goes; the amount decides how much of
      // that distance is used.
      int32_t target = static_cast<int32_t>(note + direction * ds_read32(ch + SYN_CTL_6));
      // The clamp keeps the index inside the 128 entries of the pitch table. Near either end the
      // bend therefore covers fewer notes than the range asks for.
      if (target < 0) target = 0;
      if (target > 127) target = 127;
      const uint32_t pitch = pitch_of(note);
      // Linear interpolation between the table values of the note and the target, in steps of
      // 1/8192. With table values 1000 and 1200 and amount 4096 the result is 1000 + 4096 * 200 /
      // 8192 = 1100. The division is signed because the difference can be negative.
      const uint32_t bent =
          pitch + static_cast<uint32_t>(static_cast<int32_t>(amount * (pitch_of(static_cast<uint32_t>(target)) - pitch)) / 8192);
      uint32_t rate = ds_read32(voice + SYN_VOICE_RATE);
      // On channel 9 the note number has already chosen the instrument, so it must not transpose
      // the sample as well: the native rate is used and only the bend changes it.
      if (channel != 9) {
        const uint32_t root = pitch_of(ds_read32(voice + SYN_VOICE_ROOT));
        // Multiplying before dividing keeps the precision. A native rate of 11025, a note value of
        // 1500 and a root value of 1000 give 16537. The quotient is the true ratio only while the
        // product fits a signed 32-bit value. The last argument is the guest address reported if
        // the root's table value is 0.
        rate = signed_divide(rate * pitch, root, 0x00434962u);
      }
      // Without a bend, bent equals pitch and this step leaves the rate as it was.
      rate = signed_divide(rate * bent, pitch, 0x00434977u);
      guest_push32(rate);
      guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
      CALL_OUT(SND_SET_SAMPLE_RATE, 0x00434984u);
    }
    case 0x00434984:  // made-up resume point: return
      reg[ESP] += 8;
      for (GuestReg which : {EDI, ESI, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- snd_synth_has_instrument(driver, bank, patch) ----------------------------------
    case 0x00434994: {
      // The synth is reached through the driver record, as in snd_synth_event.
      const uint32_t synth = ds_read32(stack_read32(4) + DRIVER_SYNTH);
      reg[EDX] = stack_read32(8);
      reg[EBX] = stack_read32(12);
      reg[EAX] = ds_read32(synth + SYN_BANK_IMAGE);
      CALL_ENTRY(0x004347f5u, 0x004349b0u);
    }
    case 0x004349b0:  // made-up resume point
      // The search returns an entry's address; the caller gets only 1 or 0.
      reg[EAX] = reg[EAX] != 0 ? 1u : 0u;
      GUEST_RET(0);

    // ---- snd_synth_event(driver, -, status, data 1, data 2) -----------------------------
    // Frame: EBP+8 driver, +10h status, +14h data 1, +18h data 2; EBP-4 the channel,
    // EBP-8 the synth plus 4 * channel during a note-on. ESI the synth, EDI a voice.
    case 0x004349b9: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      // Room for the two locals at EBP-4 and EBP-8. ESI and EDI are pushed below them, and the
      // common return pops them in the reverse order.
      reg[ESP] -= 8;
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      reg[ESI] = ds_read32(event_arg(EV_DRIVER) + DRIVER_SYNTH);
      ss_write32(reg[EBP] - 4, event_arg(EV_STATUS) & 0x0Fu);
      const uint32_t type = event_arg(EV_STATUS) & 0xF0u;
      // The channel state is brought up to date before the message is acted on. The voice updates
      // further down read the controller and bend values from that state and would otherwise apply
      // the old ones.
      if (type == 0xB0 || type == 0xC0 || type == 0xE0) {
        for (uint32_t offset : {EV_DATA2, EV_DATA1, EV_STATUS}) guest_push32(event_arg(offset));
        guest_push32(reg[ESI] + SYN_CHANNEL_BLOCK);
        CALL_ENTRY(0x00434640u, 0x004349f0u);
      }
      GOTO_ENTRY(0x004349f3u);
    }
    case 0x004349f0:  // made-up resume point: the channel state updated
      reg[ESP] += 16;
      [[fallthrough]];
    case 0x004349f3: {  // made-up resume point: by message type
      const uint32_t channel = event_channel();
      uint32_t type = event_arg(EV_STATUS) & 0xF0u;
      // By MIDI convention a note-on with velocity 0 is a note-off.
      if (type == 0x90 && event_arg(EV_DATA2) == 0) type = 0x80;
      // The result for every message that leads nowhere. Only a note-off that ends a voice and a
      // note-on that starts one change the result to 1.
      reg[EAX] = 0;
      switch (type) {
        case 0x80:
          // Note-offs on channel 9 are ignored, so this routine lets its samples play on after the
          // key is released.
          if (channel == 9) GOTO_ENTRY(0x00434d80u);
          reg[EDI] = 0;
          GOTO_ENTRY(0x00434a10u);
        case 0x90:
          // On channel 9 the note number is the patch, searched in bank 127. The search has to run
          // for each note-on, since two notes in a row can need different instruments.
          if (channel == 9) {
            reg[EAX] = ds_read32(reg[ESI] + SYN_BANK_IMAGE);
            reg[EDX] = 127;
            reg[EBX] = event_arg(EV_DATA1);
            CALL_ENTRY(0x004347f5u, 0x00434a80u);
          }
          GOTO_ENTRY(0x00434a88u);
        case 0xB0: {
          const uint32_t controller = event_arg(EV_DATA1);
          // EBX gets the address of the routine that the channel-voice loop calls for each voice.
          // Controllers 7, 10 and 11 feed volume and pan, controller 6 is the bend range and so
          // needs the pitch update, and 123 ends the voices.
          if (controller == 7 || controller == 10 || controller == 11) reg[EBX] = 0x0043481eu;
          else if (controller == 6) reg[EBX] = 0x0043488au;
          else if (controller == 123) reg[EBX] = SND_END_SAMPLE;
          else GOTO_ENTRY(0x00434d80u);
          reg[EDI] = 0;
          GOTO_ENTRY(0x00434c00u);
        }
        case 0xC0:
          reg[EAX] = ds_read32(reg[ESI] + SYN_BANK_IMAGE);
          // The channel's last value of controller 114 is the bank number. It must arrive before
          // the program change, because storing the controller alone does not search for an
          // instrument again.
          reg[EDX] = ds_read32(reg[ESI] + 4 * channel + SYN_CTL_114);
          reg[EBX] = event_arg(EV_DATA1);
          CALL_ENTRY(0x004347f5u, 0x00434c80u);
        case 0xE0:
          reg[EBX] = 0x0043488au;
          reg[EDI] = 0;
          GOTO_ENTRY(0x00434c00u);
        default:
          GOTO_ENTRY(0x00434d80u);
      }
    }

    // Note off: the first playing voice of the channel with that note.
    case 0x00434a10: {  // made-up resume point: the note-off loop
      // A match leaves the loop through the status call, and 00434A40h enters it again with the
      // next voice if the match was not playing. EDI must therefore be set to 0 before the first
      // entry only.
      for (; static_cast<int32_t>(reg[EDI]) < static_cast<int32_t>(ds_read32(reg[ESI] + SYN_VOICE_COUNT)); ++reg[EDI]) {
        const uint32_t voice = reg[ESI] + 4 * reg[EDI];
        if (ds_read32(voice + SYN_VOICE_CHANNEL) != event_channel()) continue;
        if (ds_read32(voice + SYN_VOICE_NOTE) != event_arg(EV_DATA1)) continue;
        guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
        CALL_OUT(SND_SAMPLE_STATUS, 0x00434a40u);
      }
      reg[EAX] = 0;
      GOTO_ENTRY(0x00434d80u);
    }
    case 0x00434a40:  // made-up resume point: the voice's status
      reg[ESP] += 4;
      // A voice keeps its channel and note after its sample has ended, so a match alone does not
      // prove that it sounds. Status 4 is what this routine takes as playing.
      if (reg[EAX] != 4) {
        ++reg[EDI];
        GOTO_ENTRY(0x00434a10u);
      }
      // Only one voice ends per note-off. If the same note was started twice, the voice with the
      // lower index goes first and the next note-off finds the other.
      guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
      CALL_OUT(SND_END_SAMPLE, 0x00434a60u);
    case 0x00434a60:  // made-up resume point: ended
      reg[ESP] += 4;
      reg[EAX] = 1;
      GOTO_ENTRY(0x00434d80u);

    // Note on.
    case 0x00434a80:  // made-up resume point: channel 9's instrument for the note
      // A failed search stores 0 here, and the test that follows then gives up the note.
      ds_write32(reg[ESI] + 4 * 9 + SYN_INSTRUMENT, reg[EAX]);
      [[fallthrough]];
    case 0x00434a88: {  // made-up resume point: a free voice
      // The address is kept in the frame because it must outlast the calls below. Each later step
      // reads it to find the channel's instrument again.
      ss_write32(reg[EBP] - 8, reg[ESI] + 4 * event_channel());
      if (ds_read32(ss_read32(reg[EBP] - 8) + SYN_INSTRUMENT) == 0) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x00434d80u);
      }
      reg[EDI] = 0;
      [[fallthrough]];
    }
    case 0x00434aa0: {  // made-up resume point: the free-voice search
      // Asks one voice after another for its status; 00434AC0h takes the first with status 2 and
      // otherwise comes back with the next index. Control passes below this test only when all
      // voices were refused.
      if (static_cast<int32_t>(reg[EDI]) < static_cast<int32_t>(ds_read32(reg[ESI] + SYN_VOICE_COUNT))) {
        guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
        CALL_OUT(SND_SAMPLE_STATUS, 0x00434ac0u);
      }
      // None free: the voice started longest ago (of equal sequences the later).
      uint32_t smallest = 0xFFFFFFFFu;
      reg[EDI] = 0;
      for (uint32_t v = 0; static_cast<int32_t>(v) < static_cast<int32_t>(ds_read32(reg[ESI] + SYN_VOICE_COUNT)); ++v) {
        const uint32_t sequence = ds_read32(reg[ESI] + 4 * v + SYN_VOICE_SEQUENCE);
        // The comparison is unsigned and includes equality, so even a sequence of FFFFFFFFh is
        // accepted against the starting value. Sequences 7, 4 and 9 select voice 1.
        if (sequence <= smallest) {
          smallest = sequence;
          reg[EDI] = v;
        }
      }
      guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
      CALL_OUT(SND_END_SAMPLE, 0x00434b00u);
    }
    case 0x00434ac0:  // made-up resume point: the voice's status
      reg[ESP] += 4;
      // A free voice skips 00434B00h, which would drop an argument that only the stealing path has
      // pushed.
      if (reg[EAX] == 2) GOTO_ENTRY(0x00434b10u);
      ++reg[EDI];
      GOTO_ENTRY(0x00434aa0u);
    case 0x00434b00:  // made-up resume point: the stolen voice ended
      reg[ESP] += 4;
      [[fallthrough]];
    case 0x00434b10: {  // made-up resume point: the voice takes the note
      const uint32_t instrument = ds_read32(ss_read32(reg[EBP] - 8) + SYN_INSTRUMENT);
      const uint32_t voice = reg[ESI] + 4 * reg[EDI];
      // The pitch and volume/pan updates take everything they need about the note from these voice
      // fields, so the fields must be written before those calls.
      ds_write32(voice + SYN_VOICE_CHANNEL, event_channel());
      ds_write32(voice + SYN_VOICE_NOTE, event_arg(EV_DATA1));
      // Root note and rate are copied into the voice. A later bend can then be worked out even if
      // a program change has given the channel another instrument in the meantime.
      ds_write32(voice + SYN_VOICE_ROOT, ds_read32(instrument + INS_ROOT_NOTE));
      ds_write32(voice + SYN_VOICE_RATE, ds_read32(instrument + INS_NATIVE_RATE));
      ds_write32(voice + SYN_VOICE_VELOCITY, event_arg(EV_DATA2));
      // The number is drawn for each note taken, so a reused voice counts as the newest again.
      const uint32_t sequence = ds_read32(reg[ESI] + SYN_NEXT_SEQUENCE);
      ds_write32(voice + SYN_VOICE_SEQUENCE, sequence);
      ds_write32(reg[ESI] + SYN_NEXT_SEQUENCE, sequence + 1);
      guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
      CALL_OUT(SND_INIT_SAMPLE, 0x00434b60u);
    }
    case 0x00434b60: {  // made-up resume point: the sample's type
      reg[ESP] += 4;
      const uint32_t instrument = ds_read32(ss_read32(reg[EBP] - 8) + SYN_INSTRUMENT);
      // The sample routine receives the handle, the format and the flags, in that order.
      guest_push32(ds_read32(instrument + INS_FLAGS));
      guest_push32(ds_read32(instrument + INS_FORMAT));
      guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
      CALL_OUT(SND_SET_SAMPLE_TYPE, 0x00434b80u);
    }
    case 0x00434b80: {  // made-up resume point: the sample's data
      reg[ESP] += 12;
      const uint32_t instrument = ds_read32(ss_read32(reg[EBP] - 8) + SYN_INSTRUMENT);
      guest_push32(ds_read32(instrument + INS_SAMPLE_LENGTH));
      // Sample offsets count from the start of the bank image, the same address at which the
      // instrument table begins. An image at 200000h and an offset of 4000h give 204000h.
      guest_push32(ds_read32(reg[ESI] + SYN_BANK_IMAGE) + ds_read32(instrument + INS_SAMPLE_OFFSET));
      guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
      CALL_OUT(SND_SET_SAMPLE_ADDRESS, 0x00434ba0u);
    }
    case 0x00434ba0:  // made-up resume point: the pitch
      reg[ESP] += 12;
      // The update routines take the synth in EAX and the voice in EDX and restore ESI and EDI, so
      // the same pair can be passed to the next one.
      reg[EAX] = reg[ESI];
      reg[EDX] = reg[EDI];
      CALL_ENTRY(0x0043488au, 0x00434bb0u);
    case 0x00434bb0:  // made-up resume point: volume and pan
      reg[EAX] = reg[ESI];
      reg[EDX] = reg[EDI];
      CALL_ENTRY(0x0043481eu, 0x00434bc0u);
    case 0x00434bc0:  // made-up resume point: start
      // The start comes last, when type, data, rate, volume and pan of the new note are already
      // set.
      guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
      CALL_OUT(SND_START_SAMPLE, 0x00434bd0u);
    case 0x00434bd0:  // made-up resume point: started
      reg[ESP] += 4;
      reg[EAX] = 1;
      GOTO_ENTRY(0x00434d80u);

    // Control change and pitch bend: EBX's routine for every playing voice of the
    // channel (the volume/pan or pitch update, or the public snd_end_sample).
    // EBX goes onto the stack across the public routines, which change it.
    case 0x00434c00: {  // made-up resume point: the channel-voice loop
      for (; static_cast<int32_t>(reg[EDI]) < static_cast<int32_t>(ds_read32(reg[ESI] + SYN_VOICE_COUNT)); ++reg[EDI]) {
        const uint32_t voice = reg[ESI] + 4 * reg[EDI];
        if (ds_read32(voice + SYN_VOICE_CHANNEL) != event_channel()) continue;
        // EBX goes below the handle, so the resume point first drops the handle with ESP += 4 and
        // then pops EBX.
        guest_push32(reg[EBX]);
        guest_push32(ds_read32(voice + SYN_VOICE_HANDLE));
        CALL_OUT(SND_SAMPLE_STATUS, 0x00434c20u);
      }
      reg[EAX] = 0;
      GOTO_ENTRY(0x00434d80u);
    }
    case 0x00434c20: {  // made-up resume point: the voice's status
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      if (reg[EAX] != 4) GOTO_ENTRY(0x00434c60u);
      // The public routine takes a handle on the stack, while the two update routines take synth
      // and voice in registers, hence the separate call.
      if (reg[EBX] == SND_END_SAMPLE) {
        guest_push32(reg[EBX]);
        guest_push32(ds_read32(reg[ESI] + 4 * reg[EDI] + SYN_VOICE_HANDLE));
        CALL_OUT(SND_END_SAMPLE, 0x00434c50u);
      }
      reg[EAX] = reg[ESI];
      reg[EDX] = reg[EDI];
      // EBX needs no push here, since both update routines save and restore it. The return goes
      // straight to the step to the next voice.
      CALL_ENTRY(reg[EBX], 0x00434c60u);
    }
    case 0x00434c50:  // made-up resume point: ended
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      [[fallthrough]];
    case 0x00434c60:  // made-up resume point: the next voice
      ++reg[EDI];
      GOTO_ENTRY(0x00434c00u);

    case 0x00434c80:  // made-up resume point: the program change's instrument
      // A failed search stores 0, and later note-ons on the channel are ignored until a program
      // change finds an instrument. Voices that are already playing are not touched.
      ds_write32(reg[ESI] + 4 * event_channel() + SYN_INSTRUMENT, reg[EAX]);
      reg[EAX] = 0;
      [[fallthrough]];
    case 0x00434d80: {  // made-up resume point: return EAX
      // All paths of the event routine end here with the result in EAX. ESP must point at the
      // saved EDI, so every path has to remove its call arguments first. Setting ESP to EBP then
      // drops the two locals.
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[ESP] = reg[EBP];
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- snd_synth_unlock_module ---------------------------------------------------------
    case 0x00434f79:
      // Without a lock in force there is nothing to undo, and the range is not passed to the
      // unlock routine.
      if (ds_read32(SYNTH_MODULE_LOCKED) == 0) GUEST_RET(0);
      for (GuestReg which : {EBX, ECX, EDX}) guest_push32(reg[which]);
      guest_push32(SYNTH_CODE_END);
      guest_push32(SYNTH_CODE_FIRST);
      CALL_OUT(UNLOCK_LINEAR_RANGE, 0x00434f91u);
    case 0x00434f91:  // made-up resume point: unlocked
      reg[ESP] += 8;
      ds_write32(SYNTH_MODULE_LOCKED, 0);
      for (GuestReg which : {EDX, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_read_segments: the six selectors into a SegmentRegs record --------
    case 0x00434fa3: {
      guest_push32(reg[EDX]);
      // The record's address moves to EDX because EAX is needed for the GS selector below. EAX
      // thus returns that selector and not the address.
      reg[EDX] = reg[EAX];
      // The record holds six words in the order ES, CS, SS, DS, FS, GS. rtl_interrupt_dispatch
      // reads and writes ES at +0 and DS at +6 of a record with the same layout.
      ds_write16(reg[EDX] + 2, g_cpu.seg_sel[SEG_CS]);
      ds_write16(reg[EDX] + 6, g_cpu.seg_sel[SEG_DS]);
      ds_write16(reg[EDX] + 0, g_cpu.seg_sel[SEG_ES]);
      ds_write16(reg[EDX] + 4, g_cpu.seg_sel[SEG_SS]);
      ds_write16(reg[EDX] + 8, g_cpu.seg_sel[SEG_FS]);
      reg[EAX] = g_cpu.seg_sel[SEG_GS];  // the GS store goes through EAX
      ds_write16(reg[EDX] + 10, static_cast<uint16_t>(reg[EAX]));
      reg[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_fill_bytes: EAX destination, EDX pattern, ECX count ----------------
    case 0x00434fd0:
      if (reg[ECX] == 0) GUEST_RET(0);
      [[fallthrough]];
    case 0x00434fd6: {  // made-up resume point: head of the leading-byte loop
      // Single bytes, three at most, until the address is a multiple of 4 or the count runs out.
      if ((reg[EAX] & 3) != 0 && reg[ECX] != 0) {
        ds_write8(reg[EAX], static_cast<uint8_t>(reg[EDX]));
        reg[EAX] += 1;
        // Rotating by one byte keeps the pattern in step with the address. With pattern 44332211h
        // and an address ending in 1, the bytes 11h, 22h and 33h are written, the pattern becomes
        // 33221144h, and the next dword goes on with 44h.
        reg[EDX] = (reg[EDX] >> 8) | (reg[EDX] << 24);
        reg[ECX] -= 1;
        GOTO_ENTRY(0x00434fd6u);
      }
      // The count left after the leading bytes is saved, because the dword fill uses up ECX. Its
      // two low bits are the number of trailing bytes.
      guest_push32(reg[ECX]);
      reg[ECX] >>= 2;
      CALL_ENTRY(0x00435007u, 0x00434ff0u);
    }
    case 0x00434ff0: {  // made-up resume point: after the dword fill
      reg[ECX] = guest_pop32() & 3;
      if (reg[ECX] != 0) ds_write8(reg[EAX], static_cast<uint8_t>(reg[EDX]));
      if (reg[ECX] >= 2) ds_write8(reg[EAX] + 1, static_cast<uint8_t>(reg[EDX] >> 8));
      if (reg[ECX] == 3) ds_write8(reg[EAX] + 2, static_cast<uint8_t>(reg[EDX]));
      GUEST_RET(0);
    }

    // Inner dword fill: EAX destination, EDX pattern, ECX dwords.
    case 0x00435007:
      // This return is needed before the loops, which decrement before they test. It also catches
      // a fill that ran out of bytes before its address was aligned, so the code below sees only
      // addresses that are multiples of 4.
      if (reg[ECX] == 0) GUEST_RET(0);
      [[fallthrough]];
    case 0x0043500d: {  // made-up resume point: dwords up to the 32-byte boundary
      // Steps of 4 reach a 32-byte boundary only from an address that is a multiple of 4. At most
      // seven dwords are written here.
      if ((reg[EAX] & 31) != 0) {
        ds_write32(reg[EAX], reg[EDX]);
        reg[EAX] += 4;
        // Nothing has been pushed yet at this point, so the routine can return directly when the
        // dwords run out.
        if (--reg[ECX] == 0) GUEST_RET(0);
        GOTO_ENTRY(0x0043500du);
      }
      // The remaining dwords are saved for the trailing part, which needs their two low bits; ECX
      // then counts units of 16 bytes.
      guest_push32(reg[ECX]);
      reg[ECX] >>= 2;
      if (reg[ECX] == 0) GOTO_ENTRY(0x00435060u);
      // One unit is held back for 00435050h. With 13 dwords there are 3 units: the loop writes 2
      // of them (32 bytes), the last unit adds 16, and 13 & 3 = 1 dword trails, 52 bytes in all.
      if (--reg[ECX] == 0) GOTO_ENTRY(0x00435050u);
      [[fallthrough]];
    }
    case 0x00435020: {  // made-up resume point: 32-byte block loop
      const uint32_t d = reg[EDX];
      ds_write32(reg[EAX], d);
      ds_write32(reg[EAX] + 4, d);
      --reg[ECX];
      ds_write32(reg[EAX] + 8, d);
      ds_write32(reg[EAX] + 12, d);
      // The loop counts each 16-byte half and can stop between them when the number of units is
      // odd for it. If it goes on, this half's successor and the held-back unit still follow, so
      // the look-ahead read at EAX + 32 stays inside the destination.
      if (reg[ECX] == 0) {
        reg[EAX] += 16;
        GOTO_ENTRY(0x00435050u);
      }
      (void)ds_read8(reg[EAX] + 32);  // look-ahead read, value unused
      ds_write32(reg[EAX] + 16, d);
      ds_write32(reg[EAX] + 20, d);
      --reg[ECX];
      ds_write32(reg[EAX] + 24, d);
      ds_write32(reg[EAX] + 28, d);
      reg[EAX] += 32;
      if (reg[ECX] == 0) GOTO_ENTRY(0x00435050u);
      GOTO_ENTRY(0x00435020u);
    }
    case 0x00435050: {  // made-up resume point: the last 16-byte unit
      // The held-back unit. Every path that has at least one unit comes through here exactly once.
      for (uint32_t k = 0; k < 16; k += 4) ds_write32(reg[EAX] + k, reg[EDX]);
      reg[EAX] += 16;
      [[fallthrough]];
    }
    case 0x00435060:  // made-up resume point: trailing dwords
      // Takes the count pushed before the division into units, which is on top of the stack on
      // every path to this point.
      reg[ECX] = guest_pop32() & 3;
      [[fallthrough]];
    case 0x00435066: {  // made-up resume point: trailing dword loop
      if (reg[ECX] == 0) GUEST_RET(0);
      ds_write32(reg[EAX], reg[EDX]);
      reg[EAX] += 4;
      reg[ECX] -= 1;
      GOTO_ENTRY(0x00435066u);
    }

    // ---- rtl_interrupt_dispatch: ESI vector, EDI input, EDX output, EBX segs ---
    case 0x00435074: {
      // These pushes form the frame that 0043507Eh takes apart after the interrupt, from the top:
      // output address, DS, segment record, ES, EBP. Order and number must agree with the offsets
      // and pops there.
      guest_push32(reg[EBP]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      guest_push32(reg[EBX]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(reg[EDX]);
      // The RET of the stub takes this address, so control comes back at 0043507Eh once the
      // interrupt is done.
      guest_push32(0x0043507Eu);  // CALL of the inner part
      [[fallthrough]];
    }
    case 0x00435100: {  // made-up entry: the inner part that the call enters
      // Turns the vector into a table offset, as each stub is three bytes long. Nothing limits the
      // vector here, so the caller must pass 0 to FFh.
      reg[ESI] *= 3;
      reg[EAX] = INT_STUB_TABLE + reg[ESI];
      // The stub's address lies above the return address 0043507Eh. The RET below consumes the
      // first and the stub's own RET the second, so no register has to hold the target while all
      // are loaded with input values.
      guest_push32(reg[EAX]);
      load_segment(SEG_ES, ds_read16(reg[EBX] + 0));
      // The new DS selector waits in BP, because EBX is about to receive an input value and the
      // input record must still be read through the old DS.
      set_low16(EBP, ds_read16(reg[EBX] + 6));
      // EDI is overwritten as well, so the record's address is kept apart. The record holds EAX,
      // EBX, ECX, EDX, ESI and EDI at +0 to +20.
      const uint32_t in = reg[EDI];
      reg[EAX] = ds_read32(in + 0);
      reg[EBX] = ds_read32(in + 4);
      reg[ECX] = ds_read32(in + 8);
      reg[EDX] = ds_read32(in + 12);
      reg[ESI] = ds_read32(in + 16);
      reg[EDI] = ds_read32(in + 20);
      // DS changes last, when no more reads through the caller's data segment are needed.
      load_segment(SEG_DS, static_cast<uint16_t>(reg[EBP]));
      GUEST_RET(0);  // into stub n
    }
    case 0x0043507e: {  // the stubs return here
      // The interrupt's DS and EDI are saved first, because both are needed to reach the output
      // record. With these two pushes the output address is at EBP + 8 and the caller's DS at EBP
      // + 12.
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(reg[EDI]);
      reg[EBP] = reg[ESP];
      // The frame is read through SS, since DS still has the value that the interrupt left and
      // need not reach the stack.
      const uint32_t stack = g_cpu.seg_base[SEG_SS];
      reg[EDI] = mem_read32(stack + reg[EBP] + 8);
      load_segment(SEG_DS, static_cast<uint16_t>(mem_read32(stack + reg[EBP] + 12)));
      ds_write32(reg[EDI] + 0, reg[EAX]);
      ds_write32(reg[EDI] + 4, reg[EBX]);
      ds_write32(reg[EDI] + 8, reg[ECX]);
      ds_write32(reg[EDI] + 12, reg[EDX]);
      ds_write32(reg[EDI] + 16, reg[ESI]);
      // This pop takes the interrupt's EDI, pushed on entry here, and leaves its DS on top of the
      // stack.
      ds_write32(reg[EDI] + 20, guest_pop32());
      // EAX is already stored and free for use. The carry flag is still the one from the
      // interrupt, so the field at +24 becomes FFFFFFFFh if carry was set and 0 if not. An
      // operation that changes the carry must not be placed before this line.
      reg[EAX] = guest_sbb(reg[EAX], reg[EAX], 4);  // SBB EAX,EAX: 0 - CF
      ds_write32(reg[EDI] + 24, reg[EAX]);
      // EAX takes the interrupt's DS. The next three pops into EBX pass over the output address
      // and the caller's DS and end with the segment record's address.
      reg[EAX] = guest_pop32();
      reg[EBX] = guest_pop32();
      reg[EBX] = guest_pop32();
      reg[EBX] = guest_pop32();
      // The selectors after the interrupt replace the ones that were passed in, so the record is
      // input and output. The caller's own ES is restored only after its new value has been
      // stored.
      ds_write16(reg[EBX] + 6, static_cast<uint16_t>(reg[EAX]));
      ds_write16(reg[EBX] + 0, g_cpu.seg_sel[SEG_ES]);
      load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- int_stub_table, stubs 00h-D6h: INT n; RET (03h traps) -----------------
    case 0x00435152: INT_STUB(0x00u, 0x00435152u);
    case 0x00435155: INT_STUB(0x01u, 0x00435155u);
    case 0x00435158: INT_STUB(0x02u, 0x00435158u);
    // Vector 3 has its slot at 00435152h + 9 like the others but ends in guest_trap instead of an
    // interrupt call, so it does not return to the dispatcher.
    case 0x0043515b: guest_trap(0x0043515bu, "int3 ");
    case 0x0043515e: INT_STUB(0x04u, 0x0043515eu);
    case 0x00435161: INT_STUB(0x05u, 0x00435161u);
    case 0x00435164: INT_STUB(0x06u, 0x00435164u);
    case 0x00435167: INT_STUB(0x07u, 0x00435167u);
    case 0x0043516a: INT_STUB(0x08u, 0x0043516au);
    case 0x0043516d: INT_STUB(0x09u, 0x0043516du);
    case 0x00435170: INT_STUB(0x0au, 0x00435170u);
    case 0x00435173: INT_STUB(0x0bu, 0x00435173u);
    case 0x00435176: INT_STUB(0x0cu, 0x00435176u);
    case 0x00435179: INT_STUB(0x0du, 0x00435179u);
    case 0x0043517c: INT_STUB(0x0eu, 0x0043517cu);
    case 0x0043517f: INT_STUB(0x0fu, 0x0043517fu);
    case 0x00435182: INT_STUB(0x10u, 0x00435182u);
    case 0x00435185: INT_STUB(0x11u, 0x00435185u);
    case 0x00435188: INT_STUB(0x12u, 0x00435188u);
    case 0x0043518b: INT_STUB(0x13u, 0x0043518bu);
    case 0x0043518e: INT_STUB(0x14u, 0x0043518eu);
    case 0x00435191: INT_STUB(0x15u, 0x00435191u);
    case 0x00435194: INT_STUB(0x16u, 0x00435194u);
    case 0x00435197: INT_STUB(0x17u, 0x00435197u);
    case 0x0043519a: INT_STUB(0x18u, 0x0043519au);
    case 0x0043519d: INT_STUB(0x19u, 0x0043519du);
    case 0x004351a0: INT_STUB(0x1au, 0x004351a0u);
    case 0x004351a3: INT_STUB(0x1bu, 0x004351a3u);
    case 0x004351a6: INT_STUB(0x1cu, 0x004351a6u);
    case 0x004351a9: INT_STUB(0x1du, 0x004351a9u);
    case 0x004351ac: INT_STUB(0x1eu, 0x004351acu);
    case 0x004351af: INT_STUB(0x1fu, 0x004351afu);
    case 0x004351b2: INT_STUB(0x20u, 0x004351b2u);
    case 0x004351b5: INT_STUB(0x21u, 0x004351b5u);
    case 0x004351b8: INT_STUB(0x22u, 0x004351b8u);
    case 0x004351bb: INT_STUB(0x23u, 0x004351bbu);
    case 0x004351be: INT_STUB(0x24u, 0x004351beu);
    case 0x004351c1: INT_STUB(0x25u, 0x004351c1u);
    case 0x004351c4: INT_STUB(0x26u, 0x004351c4u);
    case 0x004351c7: INT_STUB(0x27u, 0x004351c7u);
    case 0x004351ca: INT_STUB(0x28u, 0x004351cau);
    case 0x004351cd: INT_STUB(0x29u, 0x004351cdu);
    case 0x004351d0: INT_STUB(0x2au, 0x004351d0u);
    case 0x004351d3: INT_STUB(0x2bu, 0x004351d3u);
    case 0x004351d6: INT_STUB(0x2cu, 0x004351d6u);
    case 0x004351d9: INT_STUB(0x2du, 0x004351d9u);
    case 0x004351dc: INT_STUB(0x2eu, 0x004351dcu);
    case 0x004351df: INT_STUB(0x2fu, 0x004351dfu);
    case 0x004351e2: INT_STUB(0x30u, 0x004351e2u);
    case 0x004351e5: INT_STUB(0x31u, 0x004351e5u);
    case 0x004351e8: INT_STUB(0x32u, 0x004351e8u);
    case 0x004351eb: INT_STUB(0x33u, 0x004351ebu);
    case 0x004351ee: INT_STUB(0x34u, 0x004351eeu);
    case 0x004351f1: INT_STUB(0x35u, 0x004351f1u);
    case 0x004351f4: INT_STUB(0x36u, 0x004351f4u);
    case 0x004351f7: INT_STUB(0x37u, 0x004351f7u);
    case 0x004351fa: INT_STUB(0x38u, 0x004351fau);
    case 0x004351fd: INT_STUB(0x39u, 0x004351fdu);
    case 0x00435200: INT_STUB(0x3au, 0x00435200u);
    case 0x00435203: INT_STUB(0x3bu, 0x00435203u);
    case 0x00435206: INT_STUB(0x3cu, 0x00435206u);
    case 0x00435209: INT_STUB(0x3du, 0x00435209u);
    case 0x0043520c: INT_STUB(0x3eu, 0x0043520cu);
    case 0x0043520f: INT_STUB(0x3fu, 0x0043520fu);
    case 0x00435212: INT_STUB(0x40u, 0x00435212u);
    case 0x00435215: INT_STUB(0x41u, 0x00435215u);
    case 0x00435218: INT_STUB(0x42u, 0x00435218u);
    case 0x0043521b: INT_STUB(0x43u, 0x0043521bu);
    case 0x0043521e: INT_STUB(0x44u, 0x0043521eu);
    case 0x00435221: INT_STUB(0x45u, 0x00435221u);
    case 0x00435224: INT_STUB(0x46u, 0x00435224u);
    case 0x00435227: INT_STUB(0x47u, 0x00435227u);
    case 0x0043522a: INT_STUB(0x48u, 0x0043522au);
    case 0x0043522d: INT_STUB(0x49u, 0x0043522du);
    case 0x00435230: INT_STUB(0x4au, 0x00435230u);
    case 0x00435233: INT_STUB(0x4bu, 0x00435233u);
    case 0x00435236: INT_STUB(0x4cu, 0x00435236u);
    case 0x00435239: INT_STUB(0x4du, 0x00435239u);
    case 0x0043523c: INT_STUB(0x4eu, 0x0043523cu);
    case 0x0043523f: INT_STUB(0x4fu, 0x0043523fu);
    case 0x00435242: INT_STUB(0x50u, 0x00435242u);
    case 0x00435245: INT_STUB(0x51u, 0x00435245u);
    case 0x00435248: INT_STUB(0x52u, 0x00435248u);
    case 0x0043524b: INT_STUB(0x53u, 0x0043524bu);
    case 0x0043524e: INT_STUB(0x54u, 0x0043524eu);
    case 0x00435251: INT_STUB(0x55u, 0x00435251u);
    case 0x00435254: INT_STUB(0x56u, 0x00435254u);
    case 0x00435257: INT_STUB(0x57u, 0x00435257u);
    case 0x0043525a: INT_STUB(0x58u, 0x0043525au);
    case 0x0043525d: INT_STUB(0x59u, 0x0043525du);
    case 0x00435260: INT_STUB(0x5au, 0x00435260u);
    case 0x00435263: INT_STUB(0x5bu, 0x00435263u);
    case 0x00435266: INT_STUB(0x5cu, 0x00435266u);
    case 0x00435269: INT_STUB(0x5du, 0x00435269u);
    case 0x0043526c: INT_STUB(0x5eu, 0x0043526cu);
    case 0x0043526f: INT_STUB(0x5fu, 0x0043526fu);
    case 0x00435272: INT_STUB(0x60u, 0x00435272u);
    case 0x00435275: INT_STUB(0x61u, 0x00435275u);
    case 0x00435278: INT_STUB(0x62u, 0x00435278u);
    case 0x0043527b: INT_STUB(0x63u, 0x0043527bu);
    case 0x0043527e: INT_STUB(0x64u, 0x0043527eu);
    case 0x00435281: INT_STUB(0x65u, 0x00435281u);
    case 0x00435284: INT_STUB(0x66u, 0x00435284u);
    case 0x00435287: INT_STUB(0x67u, 0x00435287u);
    case 0x0043528a: INT_STUB(0x68u, 0x0043528au);
    case 0x0043528d: INT_STUB(0x69u, 0x0043528du);
    case 0x00435290: INT_STUB(0x6au, 0x00435290u);
    case 0x00435293: INT_STUB(0x6bu, 0x00435293u);
    case 0x00435296: INT_STUB(0x6cu, 0x00435296u);
    case 0x00435299: INT_STUB(0x6du, 0x00435299u);
    case 0x0043529c: INT_STUB(0x6eu, 0x0043529cu);
    case 0x0043529f: INT_STUB(0x6fu, 0x0043529fu);
    case 0x004352a2: INT_STUB(0x70u, 0x004352a2u);
    case 0x004352a5: INT_STUB(0x71u, 0x004352a5u);
    case 0x004352a8: INT_STUB(0x72u, 0x004352a8u);
    case 0x004352ab: INT_STUB(0x73u, 0x004352abu);
    case 0x004352ae: INT_STUB(0x74u, 0x004352aeu);
    case 0x004352b1: INT_STUB(0x75u, 0x004352b1u);
    case 0x004352b4: INT_STUB(0x76u, 0x004352b4u);
    case 0x004352b7: INT_STUB(0x77u, 0x004352b7u);
    case 0x004352ba: INT_STUB(0x78u, 0x004352bau);
    case 0x004352bd: INT_STUB(0x79u, 0x004352bdu);
    case 0x004352c0: INT_STUB(0x7au, 0x004352c0u);
    case 0x004352c3: INT_STUB(0x7bu, 0x004352c3u);
    case 0x004352c6: INT_STUB(0x7cu, 0x004352c6u);
    case 0x004352c9: INT_STUB(0x7du, 0x004352c9u);
    case 0x004352cc: INT_STUB(0x7eu, 0x004352ccu);
    case 0x004352cf: INT_STUB(0x7fu, 0x004352cfu);
    case 0x004352d2: INT_STUB(0x80u, 0x004352d2u);
    case 0x004352d5: INT_STUB(0x81u, 0x004352d5u);
    case 0x004352d8: INT_STUB(0x82u, 0x004352d8u);
    case 0x004352db: INT_STUB(0x83u, 0x004352dbu);
    case 0x004352de: INT_STUB(0x84u, 0x004352deu);
    case 0x004352e1: INT_STUB(0x85u, 0x004352e1u);
    case 0x004352e4: INT_STUB(0x86u, 0x004352e4u);
    case 0x004352e7: INT_STUB(0x87u, 0x004352e7u);
    case 0x004352ea: INT_STUB(0x88u, 0x004352eau);
    case 0x004352ed: INT_STUB(0x89u, 0x004352edu);
    case 0x004352f0: INT_STUB(0x8au, 0x004352f0u);
    case 0x004352f3: INT_STUB(0x8bu, 0x004352f3u);
    case 0x004352f6: INT_STUB(0x8cu, 0x004352f6u);
    case 0x004352f9: INT_STUB(0x8du, 0x004352f9u);
    case 0x004352fc: INT_STUB(0x8eu, 0x004352fcu);
    case 0x004352ff: INT_STUB(0x8fu, 0x004352ffu);
    case 0x00435302: INT_STUB(0x90u, 0x00435302u);
    case 0x00435305: INT_STUB(0x91u, 0x00435305u);
    case 0x00435308: INT_STUB(0x92u, 0x00435308u);
    case 0x0043530b: INT_STUB(0x93u, 0x0043530bu);
    case 0x0043530e: INT_STUB(0x94u, 0x0043530eu);
    case 0x00435311: INT_STUB(0x95u, 0x00435311u);
    case 0x00435314: INT_STUB(0x96u, 0x00435314u);
    case 0x00435317: INT_STUB(0x97u, 0x00435317u);
    case 0x0043531a: INT_STUB(0x98u, 0x0043531au);
    case 0x0043531d: INT_STUB(0x99u, 0x0043531du);
    case 0x00435320: INT_STUB(0x9au, 0x00435320u);
    case 0x00435323: INT_STUB(0x9bu, 0x00435323u);
    case 0x00435326: INT_STUB(0x9cu, 0x00435326u);
    case 0x00435329: INT_STUB(0x9du, 0x00435329u);
    case 0x0043532c: INT_STUB(0x9eu, 0x0043532cu);
    case 0x0043532f: INT_STUB(0x9fu, 0x0043532fu);
    case 0x00435332: INT_STUB(0xa0u, 0x00435332u);
    case 0x00435335: INT_STUB(0xa1u, 0x00435335u);
    case 0x00435338: INT_STUB(0xa2u, 0x00435338u);
    case 0x0043533b: INT_STUB(0xa3u, 0x0043533bu);
    case 0x0043533e: INT_STUB(0xa4u, 0x0043533eu);
    case 0x00435341: INT_STUB(0xa5u, 0x00435341u);
    case 0x00435344: INT_STUB(0xa6u, 0x00435344u);
    case 0x00435347: INT_STUB(0xa7u, 0x00435347u);
    case 0x0043534a: INT_STUB(0xa8u, 0x0043534au);
    case 0x0043534d: INT_STUB(0xa9u, 0x0043534du);
    case 0x00435350: INT_STUB(0xaau, 0x00435350u);
    case 0x00435353: INT_STUB(0xabu, 0x00435353u);
    case 0x00435356: INT_STUB(0xacu, 0x00435356u);
    case 0x00435359: INT_STUB(0xadu, 0x00435359u);
    case 0x0043535c: INT_STUB(0xaeu, 0x0043535cu);
    case 0x0043535f: INT_STUB(0xafu, 0x0043535fu);
    case 0x00435362: INT_STUB(0xb0u, 0x00435362u);
    case 0x00435365: INT_STUB(0xb1u, 0x00435365u);
    case 0x00435368: INT_STUB(0xb2u, 0x00435368u);
    case 0x0043536b: INT_STUB(0xb3u, 0x0043536bu);
    case 0x0043536e: INT_STUB(0xb4u, 0x0043536eu);
    case 0x00435371: INT_STUB(0xb5u, 0x00435371u);
    case 0x00435374: INT_STUB(0xb6u, 0x00435374u);
    case 0x00435377: INT_STUB(0xb7u, 0x00435377u);
    case 0x0043537a: INT_STUB(0xb8u, 0x0043537au);
    case 0x0043537d: INT_STUB(0xb9u, 0x0043537du);
    case 0x00435380: INT_STUB(0xbau, 0x00435380u);
    case 0x00435383: INT_STUB(0xbbu, 0x00435383u);
    case 0x00435386: INT_STUB(0xbcu, 0x00435386u);
    case 0x00435389: INT_STUB(0xbdu, 0x00435389u);
    case 0x0043538c: INT_STUB(0xbeu, 0x0043538cu);
    case 0x0043538f: INT_STUB(0xbfu, 0x0043538fu);
    case 0x00435392: INT_STUB(0xc0u, 0x00435392u);
    case 0x00435395: INT_STUB(0xc1u, 0x00435395u);
    case 0x00435398: INT_STUB(0xc2u, 0x00435398u);
    case 0x0043539b: INT_STUB(0xc3u, 0x0043539bu);
    case 0x0043539e: INT_STUB(0xc4u, 0x0043539eu);
    case 0x004353a1: INT_STUB(0xc5u, 0x004353a1u);
    case 0x004353a4: INT_STUB(0xc6u, 0x004353a4u);
    case 0x004353a7: INT_STUB(0xc7u, 0x004353a7u);
    case 0x004353aa: INT_STUB(0xc8u, 0x004353aau);
    case 0x004353ad: INT_STUB(0xc9u, 0x004353adu);
    case 0x004353b0: INT_STUB(0xcau, 0x004353b0u);
    case 0x004353b3: INT_STUB(0xcbu, 0x004353b3u);
    case 0x004353b6: INT_STUB(0xccu, 0x004353b6u);
    case 0x004353b9: INT_STUB(0xcdu, 0x004353b9u);
    case 0x004353bc: INT_STUB(0xceu, 0x004353bcu);
    case 0x004353bf: INT_STUB(0xcfu, 0x004353bfu);
    case 0x004353c2: INT_STUB(0xd0u, 0x004353c2u);
    case 0x004353c5: INT_STUB(0xd1u, 0x004353c5u);
    case 0x004353c8: INT_STUB(0xd2u, 0x004353c8u);
    case 0x004353cb: INT_STUB(0xd3u, 0x004353cbu);
    case 0x004353ce: INT_STUB(0xd4u, 0x004353ceu);
    case 0x004353d1: INT_STUB(0xd5u, 0x004353d1u);
    // The last stub of this unit: 3 * D6h = 282h, and 00435152h + 282h = 004353D4h. The next one
    // would start at 004353D7h, the end address given to TRANSLATED_UNIT.
    case 0x004353d4: INT_STUB(0xd6u, 0x004353d4u);
TRANSLATED_UNIT_END
