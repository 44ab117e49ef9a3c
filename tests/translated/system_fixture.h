// Shared set-up of the tests of the start-up and system units 0-2: a fresh
// machine, DPMI requests recorded as the runtime sees them (int 31h) and
// answered by the runtime unless a test answers them, small files behind
// stand-ins for the run-time library's file routines, and recording stand-ins
// for the sound library, the video mode calls and the fatal message and exit.
#pragma once

#include "runtime/machine.h"
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The runtime's own interrupt service under its linker name (the test program
// is linked with --wrap for it).
extern "C" void __real__Z15guest_interruptjj(uint32_t vector, uint32_t address);

namespace sys {

// Routines of units 0-2.
constexpr uint32_t DPMI_CPU_IS_486 = 0x0040065Cu;
constexpr uint32_t APPLY_INPUT_SETTINGS = 0x0040068Cu;
constexpr uint32_t FLUSH_LEVEL_BANKS = 0x00400818u;
constexpr uint32_t LOAD_FILE_RECORD = 0x00400870u;
constexpr uint32_t SAVE_FILE_RECORD = 0x00400D84u;
constexpr uint32_t LOAD_TO_LOW_POOL = 0x00400DE0u;
constexpr uint32_t LOAD_BANK_FILE = 0x00401190u;
constexpr uint32_t ENSURE_RECORD_LOADED = 0x00401A30u;
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u;
constexpr uint32_t SLOT_BANK_BASE = 0x00401DD4u;
constexpr uint32_t BANK_42_ADDRESS = 0x00401DFCu;
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t ALLOC_DOS_BLOCK_LOCKED = 0x00402494u;
constexpr uint32_t DPMI_SET_REAL_MODE_VECTOR = 0x004025A0u;
constexpr uint32_t GUEST_MAIN = 0x0040295Cu;
constexpr uint32_t READ_STREAM_BLOCK = 0x00403935u;
// Four bytes before READ_STREAM_BLOCK. Entering here runs the change of the byte at DS:EAX twice
// before the same routine goes on, where the ordinary entry runs it once.
constexpr uint32_t READ_STREAM_BLOCK_EARLY = 0x00403931u;
constexpr uint32_t ALLOC_LOCKED = 0x004039A0u;
constexpr uint32_t FREE_LOCKED = 0x004039C1u;
constexpr uint32_t ALLOC_DOS_MEMORY_LOCKED = 0x004039E2u;
constexpr uint32_t FREE_DOS_MEMORY = 0x00403A67u;
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t UNLOCK_LINEAR_RANGE = 0x00403AFCu;
constexpr uint32_t LOCK_REGION = 0x00403B21u;
constexpr uint32_t UNLOCK_REGION = 0x00403B38u;
constexpr uint32_t FILE_SIZE = 0x0040410Cu;
constexpr uint32_t LOAD_WHOLE_FILE = 0x00404158u;

// Routines of other units stood in for.
constexpr uint32_t RTL_DOS_CLOSE = 0x0042CA42u;
constexpr uint32_t RTL_DOS_OPEN = 0x0042CA61u;
constexpr uint32_t RTL_DOS_READ = 0x0042CA70u;
constexpr uint32_t RTL_DOS_WRITE = 0x0042CA9Au;
constexpr uint32_t RTL_FPRINTF = 0x0042CAA1u;
constexpr uint32_t RTL_EXIT = 0x0042CAC3u;
constexpr uint32_t RTL_DOS_CREAT = 0x0042CAF2u;
constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_READ = 0x0042D0B9u;
constexpr uint32_t RTL_OPEN = 0x0042D1B4u;
constexpr uint32_t RTL_CLOSE = 0x0042D4D1u;
constexpr uint32_t RTL_FILELENGTH = 0x0042D4F1u;
constexpr uint32_t SND_SHUTDOWN = 0x00427E7Cu;
constexpr uint32_t SND_SET_PREFERENCE = 0x00427F0Fu;
constexpr uint32_t SND_REGISTER_TIMER = 0x00428769u;
constexpr uint32_t SND_SET_TIMER_FREQUENCY = 0x004289BDu;
constexpr uint32_t SND_START_TIMER = 0x00428B87u;
constexpr uint32_t SND_INSTALL_DRIVER_FROM_INI = 0x00429039u;
constexpr uint32_t SND_STOP_SAMPLE = 0x004297A0u;
constexpr uint32_t SND_END_SAMPLE = 0x0042987Au;
constexpr uint32_t SND_SAMPLE_STATUS = 0x00429ABFu;
constexpr uint32_t TRACE_OPEN = 0x00427D00u;
constexpr uint32_t FORGET_LOADED_SOUNDS = 0x00427ABCu;
constexpr uint32_t GAME_MAIN_LOOP = 0x00416241u;
constexpr uint32_t LOAD_SETTINGS = 0x004054D9u;
constexpr uint32_t BIOS_SET_VIDEO_MODE = 0x004066F0u;
constexpr uint32_t BIOS_GET_VIDEO_MODE = 0x004066F8u;

// Guest variables.
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
// Only two bytes lie between this and SAVED_VIDEO_MODE, so a 32-bit plant here would overwrite the
// saved mode as well.
constexpr uint32_t INPUT_DRIVER_SELECTOR = 0x005498A8u;
constexpr uint32_t SAVED_VIDEO_MODE = 0x005498AAu;
constexpr uint32_t SAVED_INT23 = 0x005498B0u;
constexpr uint32_t SAVED_INT24 = 0x005498B4u;
constexpr uint32_t SAVED_INT1B = 0x005498B8u;
constexpr uint32_t MAIN_POOL_BLOCK = 0x005498BCu;
constexpr uint32_t MAIN_POOL_SIZE = 0x005498C0u;
constexpr uint32_t LOW_POOL_BLOCK = 0x005498C4u;
constexpr uint32_t LOW_POOL_SIZE = 0x005498C8u;
constexpr uint32_t SAVED_LOAD_NEXT = 0x005498CCu;
constexpr uint32_t SAVED_LOAD_LEFT = 0x005498D0u;
constexpr uint32_t SAVED_LOW_NEXT = 0x005498D4u;
constexpr uint32_t SAVED_LOW_LEFT = 0x005498D8u;
constexpr uint32_t LOAD_LEFT = 0x005498E8u;
constexpr uint32_t LOAD_NEXT = 0x005498ECu;
constexpr uint32_t LOW_LEFT = 0x00549900u;
constexpr uint32_t LOW_NEXT = 0x00549904u;
constexpr uint32_t FRAME_COUNTER = 0x0054990Cu;
constexpr uint32_t DIGITAL_DRIVER = 0x00549800u;
constexpr uint32_t TICK_TIMER = 0x00549804u;
constexpr uint32_t SAMPLE_HANDLES = 0x00549808u;
constexpr uint32_t LAST_SLOT = 0x00549848u;
constexpr uint32_t SLOT_COUNT = 0x0054984Cu;
constexpr uint32_t SOUND_ENABLED = 0x0054989Cu;
constexpr uint32_t BANK_TABLE = 0x00524208u;
// This address is also bank(62): 524208h + 62 x 24 = 5247D8h, so a record planted for bank 62
// lands here.
constexpr uint32_t INPUT_DRIVER_RECORD = 0x005247D8u;
constexpr uint32_t BANK_SLOTS = 0x005247F0u;
constexpr uint32_t FATAL_MESSAGES = 0x00524814u;
constexpr uint32_t MESSAGE_STREAM = 0x005444D0u;
constexpr uint32_t FILE_ERROR = 0x0052484Cu;
constexpr uint32_t ALLOC_HOOK = 0x00524850u;
constexpr uint32_t FREE_HOOK = 0x00524854u;

// Where the tests put their own things.
constexpr uint32_t NAMES = 0x00600000u;          // file names
constexpr uint32_t MESSAGES = 0x00601000u;       // fatal message texts, 16 bytes apart
constexpr uint32_t HOOK_ALLOC = 0x00602000u;     // stand-ins behind alloc_hook and free_hook
constexpr uint32_t HOOK_FREE = 0x00602100u;
constexpr uint32_t EXIT_STATUS_NONE = 0xFFFFFFFFu;


// Holds the name, not the bytes. Reads and writes look the contents up in files each time, so a
// change made through one handle is seen through another on the same name.
struct OpenFile {
  std::string name;
  uint32_t position = 0;
};

// Stubs and the interrupt handler write to one events list, so a test can compare the order of
// DPMI requests and file calls in a single expectation.
class SystemTest : public ::testing::Test {
 protected:
  // May be called again inside a test to get a fresh machine between cases. It leaves events,
  // files, handles and dpmi_answer as they are, so such a loop clears what it needs itself.
  void SetUp() override {
    harness_reset();
    // Pins the first DOS block to segment 2000h. A block of 6000h paragraphs then takes 60000h
    // bytes, and the next one starts at 80000h.
    dos_memory_top = 0x00020000u;  // the runtime's DOS memory from its start
    set_interrupt_handler([this](uint32_t vector, uint32_t address) { interrupt(vector, address); });
    // Plants the pointers only, not the texts. The last two of the sixteen dwords share the
    // addresses of FILE_ERROR and ALLOC_HOOK, so a test that needs its own values there plants
    // them after this, as DpmiTest does with its hooks.
    for (uint32_t code = 0; code < 16; ++code) harness_plant32(FATAL_MESSAGES + 4 * code, MESSAGES + 16 * code);
    install_file_stubs();
    install_exit_stubs();
  }
  // The handler captures this fixture, so it has to be gone before the fixture is destroyed.
  void TearDown() override { set_interrupt_handler({}); }

  // ---- events ----
  std::vector<std::string> events;
  void note(const std::string& event) { events.push_back(event); }
  // Matches at the start of the event only: "read" does not find "rtl_read 10".
  std::vector<std::string> events_starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
  }

  // ---- DPMI: recorded, then answered by the test or by the runtime ----
  // Returns true when it answered the request itself.
  std::function<bool(uint32_t function)> dpmi_answer;
  // A DPMI request is noted before it is answered, so a refused one still appears in events. Other
  // vectors go to the runtime without a note.
  void interrupt(uint32_t vector, uint32_t address) {
    uint32_t* r = g_cpu.regs;
    if (vector == 0x31) {
      // The function number is AX alone; the upper half of EAX may hold leftovers.
      const uint32_t function = r[EAX] & 0xFFFF;
      std::string e = "dpmi " + hex_text(function, 4);
      switch (function) {
        case 0x0100: e += " bx=" + hex_text(r[EBX] & 0xFFFF, 4); break;
        case 0x0101: e += " dx=" + hex_text(r[EDX] & 0xFFFF, 4); break;
        case 0x0200: e += " " + hex_text(r[EBX] & 0xFF, 2); break;
        case 0x0201: e += " " + hex_text(r[EBX] & 0xFF, 2) + " " + hex_text(r[ECX] & 0xFFFF, 4) + ":" + hex_text(r[EDX] & 0xFFFF, 4); break;
        case 0x0500: e += " es=" + hex_text(g_cpu.seg_sel[SEG_ES], 4); break;
        case 0x0600:
        case 0x0601:
          // BX:CX is the linear start and SI:DI the length in bytes. Locking 12345678h to
          // 12365678h, both ends included, reads "1234:5678 0002:0001".
          e += " " + hex_text(r[EBX] & 0xFFFF, 4) + ":" + hex_text(r[ECX] & 0xFFFF, 4) + " " + hex_text(r[ESI] & 0xFFFF, 4) + ":" +
               hex_text(r[EDI] & 0xFFFF, 4);
          break;
        default: break;
      }
      note(e);
      // The check for an empty function comes first because calling an empty std::function throws.
      if (dpmi_answer && dpmi_answer(function)) return;
    }
    // Under --wrap a call to guest_interrupt would go to the wrapper again; the __real_ name
    // reaches the runtime's own service.
    __real__Z15guest_interruptjj(vector, address);
  }
  // A DPMI failure with the carry flag set.
  static void dpmi_fail() {
    // Replaces AX only, so the upper half of EAX stays as the guest left it, and a routine that
    // takes the whole register for its result shows up.
    g_cpu.regs[EAX] = (g_cpu.regs[EAX] & 0xFFFF0000u) | 0x8013u;
    set_interrupt_carry(true);
  }

  // ---- files ----
  std::map<std::string, std::string> files;
  // Closing erases the entry, so an empty map after a call proves that the routine left no handle
  // open.
  std::map<uint32_t, OpenFile> handles;
  // Numbers are not reused: a handle closed and then used again is unknown to the stubs instead of
  // reaching a newer file. 5 is the first number after the five standard DOS handles.
  uint32_t next_handle = 5;
  std::string no_create;       // a name that cannot be created
  std::string no_length;       // a name whose length cannot be had
  // The default sets no limit. A smaller value makes RTL_DOS_WRITE store that many bytes and still
  // return 0, as a full disk does under DOS.
  uint32_t write_limit = 0xFFFFFFFFu;

  // Stops at the zero byte or after 256 characters, so a bad pointer cannot make it run on.
  static std::string guest_text(uint32_t address) {
    std::string s;
    for (uint32_t a = address; mem_read8(a) != 0 && s.size() < 256; ++a) s += static_cast<char>(mem_read8(a));
    return s;
  }
  // The loop runs one step past the text to write the closing zero: "A.DAT" takes six bytes.
  static void plant_text(uint32_t address, const std::string& text) {
    for (size_t i = 0; i <= text.size(); ++i)
      harness_plant8(address + static_cast<uint32_t>(i), i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  static std::string guest_bytes(uint32_t address, uint32_t count) {
    std::string s;
    for (uint32_t k = 0; k < count; ++k) s += static_cast<char>(mem_read8(address + k));
    return s;
  }
  // Neither notes an event nor checks that the name is in files, so a test can call it directly to
  // get a handle without disturbing its expected events.
  uint32_t open_file(const std::string& name) {
    handles[next_handle] = OpenFile{name, 0};
    return next_handle++;
  }
  // The stack argument of the DOS read and write wrappers is theirs to remove.
  static uint32_t take_stack_argument() {
    // The return address lies on top of the argument. It is popped, the argument is taken, and it
    // is pushed back, so ESP ends 4 higher and the stub still returns to its caller.
    const uint32_t return_address = guest_pop32();
    const uint32_t argument = guest_pop32();
    guest_push32(return_address);
    return argument;
  }
  // Reads from the handle's position and advances it. At the end of the data it stops and returns
  // the smaller count, 0 if the position is already at or past the end.
  uint32_t read_into(uint32_t handle, uint32_t address, uint32_t count) {
    OpenFile& f = handles.at(handle);
    const std::string& data = files[f.name];
    uint32_t n = 0;
    while (n < count && f.position < data.size()) mem_write8(address + n++, static_cast<uint8_t>(data[f.position++]));
    return n;
  }

  void install_file_stubs() {
    harness_stub(RTL_DOS_OPEN, [this] {
      uint32_t* r = g_cpu.regs;
      const std::string name = guest_text(r[EAX]);
      note("open " + name + " mode=" + hex_text(r[EDX], 1));
      if (!files.count(name)) {
        // The caller's handle variable is not written on failure, so whatever it held before
        // stays.
        r[EAX] = 2;
        return;
      }
      mem_write32(r[EBX], open_file(name));
      r[EAX] = 0;
    });
    harness_stub(RTL_DOS_CREAT, [this] {
      uint32_t* r = g_cpu.regs;
      const std::string name = guest_text(r[EAX]);
      note("creat " + name + " attr=" + hex_text(r[EDX] & 0xFFFF, 1));
      if (name == no_create) {
        r[EAX] = 5;
        return;
      }
      // An existing file of that name loses its contents, as with the DOS create call.
      files[name] = "";
      mem_write32(r[EBX], open_file(name));
      r[EAX] = 0;
    });
    harness_stub(RTL_DOS_READ, [this] {
      uint32_t* r = g_cpu.regs;
      const uint32_t done = take_stack_argument();
      EXPECT_EQ(r[ECX], g_cpu.seg_sel[SEG_DS]) << "buffer selector";
      const uint32_t n = read_into(r[EAX], r[EBX], r[EDX]);
      note("read " + std::to_string(r[EDX]));
      // The byte count goes to the address from the stack while EAX reports success, even for a
      // short read, so the guest has to compare the counts.
      mem_write32(done, n);
      r[EAX] = 0;
    });
    harness_stub(RTL_DOS_WRITE, [this] {
      uint32_t* r = g_cpu.regs;
      const uint32_t done = take_stack_argument();
      EXPECT_EQ(r[ECX], g_cpu.seg_sel[SEG_DS]) << "buffer selector";
      OpenFile& f = handles.at(r[EAX]);
      const uint32_t n = std::min(r[EDX], write_limit);
      // Bytes go to the end of the file whatever the handle's position, which suits files written
      // from start to end after a create.
      files[f.name] += guest_bytes(r[EBX], n);
      // Notes the count asked for, not the count stored: with write_limit 4, a request for 10 is
      // noted as "write 10" and stores 4.
      note("write " + std::to_string(r[EDX]));
      mem_write32(done, n);
      r[EAX] = 0;
    });
    harness_stub(RTL_DOS_CLOSE, [this] {
      note("close");
      g_cpu.regs[EAX] = handles.erase(g_cpu.regs[EAX]) ? 0 : 6;
    });
    harness_stub(RTL_OPEN, [this] {
      uint32_t* r = g_cpu.regs;
      // The arguments are on the stack here, above the return address at offset 0, and the handle
      // comes back in EAX, unlike RTL_DOS_OPEN, which takes registers and stores the handle
      // through EBX.
      const std::string name = guest_text(stack_read32(4));
      note("rtl_open " + name + " " + hex_text(stack_read32(8), 3));
      r[EAX] = files.count(name) ? open_file(name) : 0xFFFFFFFFu;
    });
    harness_stub(RTL_READ, [this] {
      uint32_t* r = g_cpu.regs;
      note("rtl_read " + std::to_string(r[EBX]));
      // The buffer is in EDX and the count in EBX, the reverse of RTL_DOS_READ.
      r[EAX] = handles.count(r[EAX]) ? read_into(r[EAX], r[EDX], r[EBX]) : 0xFFFFFFFFu;
    });
    harness_stub(RTL_CLOSE, [this] {
      note("rtl_close");
      g_cpu.regs[EAX] = handles.erase(g_cpu.regs[EAX]) ? 0 : 0xFFFFFFFFu;
    });
    harness_stub(RTL_FILELENGTH, [this] {
      uint32_t* r = g_cpu.regs;
      // Leaves no event, so a size query shows only as an rtl_open followed by an rtl_close.
      const OpenFile& f = handles.at(r[EAX]);
      r[EAX] = f.name == no_length ? 0xFFFFFFFFu : static_cast<uint32_t>(files[f.name].size());
    });
    harness_stub(RTL_LSEEK, [this] {
      uint32_t* r = g_cpu.regs;
      note("rtl_lseek " + std::to_string(r[EDX]) + " " + std::to_string(r[EBX]));
      // The origin in EBX is only noted; the offset is always taken from the start of the file.
      handles.at(r[EAX]).position = r[EDX];
      r[EAX] = r[EDX];
    });
  }

  // ---- the fatal message and the exit ----
  struct Message {
    uint32_t stream, format, argument;
  };
  std::vector<Message> messages;
  uint32_t exit_status = EXIT_STATUS_NONE;
  void install_exit_stubs() {
    harness_stub(RTL_FPRINTF, [this] {
      messages.push_back({stack_read32(4), stack_read32(8), stack_read32(12)});
      note("fprintf");
    });
    // rtl_exit does not return: the stand-in ends the harness call instead.
    harness_stub(RTL_EXIT, [this] {
      exit_status = g_cpu.regs[EAX];
      note("exit " + std::to_string(exit_status));
      // Overwrites the return address of the call, so the stub returns to the harness and the
      // guest code after the exit call does not run.
      stack_write32(0, HARNESS_SENTINEL_EIP);
    });
    harness_stub(SND_SHUTDOWN, [this] { note("snd_shutdown"); });
    harness_stub(BIOS_SET_VIDEO_MODE, [this] { note("set_mode " + hex_text(g_cpu.regs[EAX] & 0xFF, 2)); });
  }

  // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed but its next lines
  // still run. The second argument bounds a routine that would not end.
  static void call(uint32_t address) { ASSERT_TRUE(harness_call(address, 2000000)); }
  static uint32_t r(GuestReg reg) { return g_cpu.regs[reg]; }
  static void set(GuestReg reg, uint32_t value) { g_cpu.regs[reg] = value; }

  // A file record: name text at NAMES + 64 x index.
  static void plant_record(uint32_t record, uint32_t name_index, const std::string& name, uint32_t size,
                           uint8_t flags, uint32_t data = 0, uint32_t stamp = 0) {
    // Names have 64 bytes each, closing zero included, and indexes 0 to 63 fit below MESSAGES.
    // Records with the same index share one text.
    const uint32_t text = NAMES + 64 * name_index;
    plant_text(text, name);
    harness_plant32(record + 0x00, text);
    harness_plant32(record + 0x04, size);
    // A single byte: the three after it keep their old contents.
    harness_plant8(record + 0x08, flags);
    harness_plant32(record + 0x0C, 0);
    harness_plant32(record + 0x10, data);
    harness_plant32(record + 0x14, stamp);
  }
  // Records are 24 bytes long, the last field that plant_record writes being the dword at 14h.
  static uint32_t bank(uint32_t number) { return BANK_TABLE + 24 * number; }
};

}  // namespace sys
