// The emulated PC as start-up builds it, and the program-wide values that
// start-up sets for the rest of the runtime.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Guest addresses of the DOS structures start-up builds.
constexpr uint32_t PSP_ADDRESS = 0x0008F000u;
constexpr uint32_t ENVIRONMENT_ADDRESS = 0x0008E000u;
constexpr uint32_t COMMAND_TAIL_MAX = 126;
constexpr uint16_t CODE_SELECTOR = 0x000F;
constexpr uint16_t DATA_SELECTOR = 0x0017;
constexpr uint16_t PSP_SELECTOR = 0x001F;
constexpr uint16_t ENVIRONMENT_SELECTOR = 0x0027;
constexpr uint32_t BIOS_TICK_COUNT_ADDRESS = 0x0000046Cu;
constexpr uint32_t REAL_MODE_DEFAULT_VECTOR = 0xF000FF53u;  // segment F000h, offset FF53h

// Working folder after start-up's folder changes; empty when unreadable.
extern std::string g_working_folder;
// Frame-dump folder (empty: none), frame-dump period, quit time (0: never).
extern std::string g_shots_folder;
extern int g_shot_every;
extern double g_quit_ms;
// VX9_QUIT_PICTURE, for tests: once the screen shows something and has held
// still for this many presented frames, that frame is dumped (with VX9_SHOTS)
// and the program ends with exit code 0; 0: never.
extern int g_quit_picture_frames;

// Guest allocation pointers shared by DOS memory blocks and DPMI; never lowered.
extern uint32_t extended_memory_top;  // starts at 01000000h
extern uint32_t dos_memory_top;       // starts at 00020000h; DOS memory ends at 0008E000h
constexpr uint32_t DOS_MEMORY_END = 0x0008E000u;
// DOS disk transfer area address.
extern uint32_t dos_dta_address;

// The DOS command tail built from the arguments after the program name:
// each argument after one blank, never longer than 126 characters.
std::string build_command_tail(const std::vector<std::string>& arguments);

// Builds descriptors, vectors, PSP and command tail, environment block, BIOS
// data and registers in the allocated guest memory.
void build_guest_machine(const std::vector<std::string>& arguments, uint32_t initial_esp);

// Reads VX9_SHOTS, VX9_SHOT_EVERY and VX9_QUIT.
void read_startup_switches();
