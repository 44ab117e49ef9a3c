#include "runtime/machine.h"

#include "platform/platform.h"
#include "runtime/cpu.h"

#include <cstdlib>
#include <cstring>

std::string g_working_folder;
std::string g_shots_folder;
int g_shot_every = 70;
double g_quit_ms = 0.0;
int g_quit_picture_frames = 0;
uint32_t extended_memory_top = 0x01000000u;
uint32_t dos_memory_top = 0x00020000u;
uint32_t dos_dta_address = PSP_ADDRESS + 0x80;

namespace {

// PATH, COMSPEC and DOS4G strings, the end mark, a count word and the program path.
constexpr char kEnvironmentBlock[] =
    "PATH=C:\\\0"
    "COMSPEC=C:\\COMMAND.COM\0"
    "DOS4G=QUIET\0"
    "\0"
    "\x01\x00"
    "C:\\VX9\\VX9.EXE\0";
static_assert(sizeof kEnvironmentBlock == 63, "environment block is 63 bytes");

constexpr uint16_t BIOS_DATA_SELECTOR = 0x0040;

void set_descriptor(int index, uint32_t base, uint32_t limit) {
  g_descriptors[index] = SegmentDescriptor{base, limit, 1};
}

}  // namespace

std::string build_command_tail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    std::string piece = " " + argument;
    const size_t room = COMMAND_TAIL_MAX - tail.size();
    tail += piece.substr(0, room);
  }
  return tail;
}

void build_guest_machine(const std::vector<std::string>& arguments, uint32_t initial_esp) {
  // Descriptors: flat code, flat data and stack, PSP, environment block;
  // and selector 0040h on the BIOS data area, as DOS extenders keep it (the
  // sound library reads the display controller's port at 0040h:0063h), so the
  // descriptor allocator never hands index 8 out.
  for (SegmentDescriptor& d : g_descriptors) d = SegmentDescriptor{0, 0, 0};
  set_descriptor(1, 0x00000000u, 0xFFFFFFFFu);
  set_descriptor(2, 0x00000000u, 0xFFFFFFFFu);
  set_descriptor(3, PSP_ADDRESS, 0x000000FFu);
  set_descriptor(4, ENVIRONMENT_ADDRESS, 0x00000FFFu);
  set_descriptor(BIOS_DATA_SELECTOR >> 3, 0x00000400u, 0x000000FFu);

  // Vectors: every protected-mode vector at the default handler, every
  // real-mode vector at F000h:FF53h.
  for (PmVector& v : g_pm_vectors) v = PmVector{CODE_SELECTOR, DEFAULT_VECTOR_EIP};
  for (uint32_t vector = 0; vector < 256; ++vector) mem_write32(vector * 4, REAL_MODE_DEFAULT_VECTOR);

  // Program segment prefix with the command tail.
  std::memset(guest_ptr(PSP_ADDRESS), 0, 256);
  const uint8_t psp_start[4] = {0xCD, 0x20, 0xFF, 0x9F};
  std::memcpy(guest_ptr(PSP_ADDRESS), psp_start, sizeof psp_start);
  mem_write16(PSP_ADDRESS + 0x2C, ENVIRONMENT_SELECTOR);
  const std::string tail = build_command_tail(arguments);
  mem_write8(PSP_ADDRESS + 0x80, static_cast<uint8_t>(tail.size()));
  std::memcpy(guest_ptr(PSP_ADDRESS + 0x81), tail.data(), tail.size());
  mem_write8(PSP_ADDRESS + 0x81 + static_cast<uint32_t>(tail.size()), 0x0D);
  dos_dta_address = PSP_ADDRESS + 0x80;

  std::memcpy(guest_ptr(ENVIRONMENT_ADDRESS), kEnvironmentBlock, sizeof kEnvironmentBlock);

  // BIOS data area.
  mem_write16(0x00000410u, 0x0026);  // equipment word
  mem_write16(0x00000413u, 0x0280);  // 640 KiB base memory
  mem_write8(0x00000449u, 0x03);     // video mode
  mem_write16(0x00000463u, 0x03D4);  // CRT controller port
  mem_write32(BIOS_TICK_COUNT_ADDRESS, 0);

  // Registers.
  real_mode = 0;
  for (uint32_t& r : g_cpu.regs) r = 0;
  load_segment(SEG_CS, CODE_SELECTOR);
  load_segment(SEG_DS, DATA_SELECTOR);
  load_segment(SEG_SS, DATA_SELECTOR);
  load_segment(SEG_ES, PSP_SELECTOR);
  g_cpu.seg_sel[SEG_FS] = g_cpu.seg_sel[SEG_GS] = 0;
  g_cpu.seg_base[SEG_FS] = g_cpu.seg_base[SEG_GS] = 0;
  g_cpu.df = 0;
  set_eflags(0x0202);
  g_cpu.regs[ESP] = initial_esp;
  g_cpu.if_flag = 1;
}

void read_startup_switches() {
  const char* shots = platform_environment("VX9_SHOTS");
  g_shots_folder = shots ? shots : "";
  const char* every = std::getenv("VX9_SHOT_EVERY");
  g_shot_every = every ? std::atoi(every) : 70;
  const char* quit = std::getenv("VX9_QUIT");
  g_quit_ms = quit ? std::atof(quit) : 0.0;
  const char* picture = std::getenv("VX9_QUIT_PICTURE");
  g_quit_picture_frames = picture ? std::atoi(picture) : 0;
}
