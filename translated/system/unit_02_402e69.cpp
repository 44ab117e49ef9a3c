// Unit 2: guest 00402E69h-0040477Dh: the rest of guest_main (the two pools,
// the bank table, the five real-mode vectors, mode 13h, the main loop and the
// shut-down), then the stack-argument routines that the sound library and the
// run-time library call back: the stream block reader, locked memory, DOS
// memory, page locking, and the file-size and whole-file loaders; from
// 004042C8h the display-list reset at scene start, the scenery streaming and
// off-screen culling driven by a process every 8 ticks, and the image cycle
// of a chain of decoration objects (its loop ends in unit 3 at 0040477Dh).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/system/system_layer.h"
#include "translated/units.h"

#include <utility>

namespace {

using namespace system_layer;

// guest_main's locals above the fatal-exit frame (as in unit 1).
constexpr uint32_t MAIN_SELECTOR = FATAL_FRAME_SIZE + 8;
constexpr uint32_t MAIN_SIZE = FATAL_FRAME_SIZE + 12;
constexpr uint32_t MAIN_INDEX = FATAL_FRAME_SIZE + 16;
constexpr uint32_t MAIN_LOCALS = 1160;

constexpr uint32_t LOW_POOL_LARGEST = 65536;
constexpr uint32_t POOL_STEP = 1024;
constexpr uint32_t MAIN_POOL_LARGEST = 0x00800000u;
constexpr uint32_t MAIN_POOL_SMALLEST = 0x00500000u;
constexpr uint32_t VIDEO_MODE_13H = 0x13;

// Hooks and the result code of the whole-file routines.
constexpr uint32_t FILE_ERROR = 0x0052484Cu;
constexpr uint32_t ALLOC_HOOK = 0x00524850u;
constexpr uint32_t FILE_ERROR_NO_MEMORY = 2;
constexpr uint32_t FILE_ERROR_OPEN = 3;
constexpr uint32_t FILE_ERROR_READ = 5;
constexpr uint32_t OPEN_BINARY_READ = 0x200;

// Entries of this unit that its routines call.
constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u;
constexpr uint32_t UNLOCK_LINEAR_RANGE = 0x00403AFCu;
constexpr uint32_t LOCK_REGION = 0x00403B21u;
constexpr uint32_t UNLOCK_REGION = 0x00403B38u;
constexpr uint32_t FILE_SIZE = 0x0040410Cu;

inline void pop_six() {
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EDX] = guest_pop32();
  reg[ECX] = guest_pop32();
  reg[EBX] = guest_pop32();
}

// The two instructions ahead of read_stream_block's entry: AND [EAX],AH and
// ADD [EAX],AL on the byte at DS:EAX.
inline void read_stream_prefix() {
  const uint32_t eax = reg[EAX];
  const uint32_t address = linear(SEG_DS, eax);
  mem_write8(address, static_cast<uint8_t>(guest_logic(mem_read8(address) & (eax >> 8), 1)));
  mem_write8(address, static_cast<uint8_t>(guest_add(mem_read8(address), eax, 1)));
}

// lock_linear_range and unlock_linear_range: EBX, ESI, EDI saved, two records
// (input at the stack top, output 28 bytes above), the request for the range
// from the smaller to the larger argument, both ends included.
constexpr uint32_t RANGE_LOCALS = 2 * REGS_SIZE;
constexpr uint32_t RANGE_ARGUMENTS = RANGE_LOCALS + 12 + 4;
inline void range_request(uint32_t function) {
  guest_push32(reg[EBX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  reg[ESP] -= RANGE_LOCALS;
  uint32_t low = stack_read32(RANGE_ARGUMENTS);
  uint32_t high = stack_read32(RANGE_ARGUMENTS + 4);
  if (low > high) std::swap(low, high);
  const uint32_t size = high - low + 1;
  stack_write32(REGS_EAX, function);
  stack_write32(REGS_EBX, low >> 16);
  stack_write32(REGS_ECX, low & 0xFFFF);
  stack_write32(REGS_ESI, size >> 16);
  stack_write32(REGS_EDI, size & 0xFFFF);
  reg[EAX] = 0x31;
  reg[EDX] = reg[ESP];
  reg[EBX] = reg[ESP] + REGS_SIZE;
}
inline void range_result() {
  set_low8(EAX, stack_read32(REGS_SIZE + REGS_CARRY) == 0 ? 1 : 0);
  reg[ESP] += RANGE_LOCALS;
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EBX] = guest_pop32();
}


// ---- Display lists, layers and scenery strips --------------------------------
constexpr uint32_t LAYER_TABLE = 0x005006FCu;    // LayerEntry records of 20 bytes
constexpr uint32_t LAYER_ENTRY_SIZE = 20;
constexpr uint32_t NO_STRIP = 0x005006F8u;       // strip pointer: none / end of the walk
constexpr uint32_t SKIP_STRIP = 1;
constexpr uint32_t LAYER_LISTS = 0x00549CA0u;    // nine strip pointer dwords
constexpr uint32_t LAYER_COUNT = 9;
constexpr uint32_t SCENE_STATE = 0x00549910u;    // 228 dwords cleared at scene start
constexpr uint32_t SCENE_STATE_DWORDS = 228;
constexpr uint32_t CULL_MARGIN = 68;
constexpr uint32_t SEARCH_BACK = 250;

// Engine work variables.
constexpr uint32_t STRIP_BASE = ENGINE_TEMP_40;  // words base x, base y
constexpr uint32_t WINDOW_TOP_LEFT = ENGINE_TEMP_48;  // words left, top (strip-relative)
constexpr uint32_t WINDOW_BOTTOM_RIGHT = ENGINE_TEMP_4C;  // words right, bottom
constexpr uint32_t DESCRIPTION_POINTER = ENGINE_TEMP_60;
constexpr uint32_t IMAGE_LIST_POINTER = ENGINE_TEMP_48;

// The image cycle of the scenery decoration.
constexpr uint32_t CYCLE_POSITIONS = 0x00500A0Cu;  // x, y word pairs, ended by x 0
constexpr uint32_t CYCLE_DESCRIPTION = 0x00500A26u;
constexpr uint32_t CYCLE_IMAGES = 0x00500A36u;     // 28 ImageHeader addresses
constexpr uint32_t CYCLE_IMAGE_COUNT = 28;
constexpr uint32_t CYCLE_LIST = 0x005563CCu;

// ObjectRecord fields.
constexpr uint32_t OBJ_LINK = 0x00, OBJ_CHAIN = 0x04, OBJ_X = 0x12, OBJ_Y = 0x16, OBJ_PRIORITY = 0x18;
constexpr uint32_t OBJ_FLAGS = 0x1C, OBJ_PIXELS = 0x20, OBJ_SIZE = 0x24, OBJ_SLOT = 0x28, OBJ_IMAGE = 0x2C;
constexpr uint32_t OBJ_SPAWN_FLAG = 0x30, OBJ_CYCLE = 0x48;

// Routines of other units.
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t CLEAR_LAYER_STATE = 0x004053B7u;
constexpr uint32_t IMAGE_CYCLE_SLEEP = 0x0040477Du;  // the loop's last instructions, in unit 3
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;

// Entries of this unit that its scene routines call.
constexpr uint32_t FIND_FIRST_VISIBLE_ITEM = 0x00404348u;
constexpr uint32_t CULL_LAYER = 0x00404382u;
constexpr uint32_t SPAWN_VISIBLE_ITEMS = 0x00404413u;
constexpr uint32_t SPAWN_ITEM = 0x004044ECu;
constexpr uint32_t CULL_OBJECT_LIST = 0x0040458Bu;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t CULL_LAYER_ENTRY = 0x00404667u;
constexpr uint32_t IMAGE_CYCLE_PROCESS = 0x00404699u;
constexpr uint32_t IMAGE_CYCLE_LOOP = 0x0040474Au;

inline int32_t s16(uint32_t value) { return static_cast<int16_t>(value); }
inline uint32_t pack_xy(uint32_t low, uint32_t high) { return (low & 0xFFFFu) | (high << 16); }

// ZF as a routine reports it: the other flags as they stand.
inline void set_zero_flag(bool zero) { set_eflags((materialize_eflags() & ~0x40u) | (zero ? 0x40u : 0)); }

// A strip item's words.
inline uint32_t item_address(uint32_t items, uint32_t index) { return items + 8 * index; }
inline int32_t item_x(uint32_t items, uint32_t index) { return s16(ds_read16(item_address(items, index) + 2)); }
inline int32_t item_y(uint32_t items, uint32_t index) { return s16(ds_read16(item_address(items, index) + 4)); }
inline uint32_t item_header(uint32_t descriptor, uint32_t items, uint32_t index) {
  return ds_read32(descriptor + 0x0A) + 4 * (ds_read16(item_address(items, index) + 6) & 0x0FFFu);
}

}  // namespace

TRANSLATED_UNIT(chunk_402e69, 0x00402E69u, 0x0040477Du)
    // ---- guest_main, after apply_input_settings: the low pool's DOS block -------
    case 0x00402e69:
      stack_write32(MAIN_SIZE, LOW_POOL_LARGEST);
      [[fallthrough]];
    case 0x00402e70:  // made-up resume point: the low-pool size loop
      reg[EAX] = stack_read32(MAIN_SIZE);
      reg[EDX] = reg[ESP] + MAIN_SELECTOR;
      CALL_OUT(ALLOC_DOS_BLOCK_LOCKED, 0x00402e80u);
    case 0x00402e80: {  // made-up resume point: after alloc_dos_block_locked
      const uint32_t size = stack_read32(MAIN_SIZE);
      ds_write32(LOW_POOL_BLOCK, reg[EAX]);
      if (reg[EAX] != 0) {
        ds_write32(LOW_POOL_BLOCK_SIZE, size);
      } else if (size - POOL_STEP >= POOL_STEP) {
        stack_write32(MAIN_SIZE, size - POOL_STEP);
        GOTO_ENTRY(0x00402e70u);
      }
      stack_write32(MAIN_SIZE, MAIN_POOL_LARGEST);
      [[fallthrough]];
    }
    case 0x00402e90: {  // made-up resume point: the main-pool size loop
      const uint32_t size = stack_read32(MAIN_SIZE);
      if (size <= MAIN_POOL_SMALLEST - 1) GOTO_ENTRY(0x00402eb0u);
      reg[EAX] = size;
      CALL_OUT(RTL_MALLOC, 0x00402ea0u);
    }
    case 0x00402ea0:  // made-up resume point: after rtl_malloc
      ds_write32(MAIN_POOL_BLOCK, reg[EAX]);
      if (reg[EAX] == 0) {
        stack_write32(MAIN_SIZE, stack_read32(MAIN_SIZE) - POOL_STEP);
        GOTO_ENTRY(0x00402e90u);
      }
      [[fallthrough]];
    case 0x00402eb0: {  // made-up resume point: the pools and the bank table
      const uint32_t size = stack_read32(MAIN_SIZE);
      ds_write32(MAIN_POOL_BLOCK_SIZE, size);
      if (size < MAIN_POOL_SMALLEST) FATAL_SITE(FATAL_NO_MEMORY, 0, 0x00403000u);
      ds_write32(LOAD_POOL_NEXT, (ds_read32(MAIN_POOL_BLOCK) + 3) & 0xFFFFFFFCu);
      ds_write32(LOAD_POOL_LEFT, size - 4);
      ds_write32(LOW_POOL_LEFT, ds_read32(LOW_POOL_BLOCK_SIZE));
      ds_write32(LOW_POOL_NEXT, ds_read32(LOW_POOL_BLOCK));
      for (uint32_t bank = 0; bank < BANK_COUNT; ++bank) {
        const uint32_t record = BANK_TABLE + BANK_RECORD_SIZE * bank;
        ds_write32(record + RECORD_RESERVED, 0);
        ds_write32(record + RECORD_DATA, 0);
        ds_write32(record + RECORD_STAMP, 0);
      }
      ds_write32(SAVED_LOAD_POOL_NEXT, ds_read32(LOAD_POOL_NEXT));
      ds_write32(SAVED_LOAD_POOL_LEFT, ds_read32(LOAD_POOL_LEFT));
      ds_write32(SAVED_LOW_POOL_NEXT, ds_read32(LOW_POOL_NEXT));
      ds_write32(SAVED_LOW_POOL_LEFT, ds_read32(LOW_POOL_LEFT));
      stack_write32(MAIN_INDEX, 0);
      [[fallthrough]];
    }
    case 0x00402ec0: {  // made-up resume point: the vector-saving loop (DPMI 0200h)
      const uint32_t k = stack_read32(MAIN_INDEX);
      if (k < 5) {
        stack_write32(MAIN_INDEX, k + 1);
        stack_write32(REGS_EAX, 0x0200);
        stack_write32(REGS_EBX, HOOKED_VECTORS[k].vector);
        prepare_dpmi_call(0);
        CALL_OUT(RTL_INTERRUPT_CALL, 0x00402ed0u);
      }
      stack_write32(MAIN_INDEX, 0);
      GOTO_ENTRY(0x00402ee0u);
    }
    case 0x00402ed0: {  // made-up resume point: after DPMI 0200h
      const HookedVector& v = HOOKED_VECTORS[stack_read32(MAIN_INDEX) - 1];
      ds_write16(saved_segment_address(v), stack_read32(REGS_ECX));
      ds_write16(saved_offset_address(v), stack_read32(REGS_EDX));
      GOTO_ENTRY(0x00402ec0u);
    }
    case 0x00402ee0: {  // made-up resume point: the hooking loop (DPMI 0201h)
      const uint32_t k = stack_read32(MAIN_INDEX);
      if (k < 5) {
        stack_write32(MAIN_INDEX, k + 1);
        stack_write32(REGS_EAX, 0x0201);
        stack_write32(REGS_EBX, HOOKED_VECTORS[k].vector);
        stack_write32(REGS_ECX, (ds_read32(INPUT_DRIVER_IMAGE) >> 4) & 0xFFFF);
        stack_write32(REGS_EDX, HOOKED_VECTORS[k].entry);
        prepare_dpmi_call(0);
        CALL_OUT(RTL_INTERRUPT_CALL, 0x00402ef0u);
      }
      set_low8(EAX, VIDEO_MODE_13H);
      CALL_OUT(BIOS_SET_VIDEO_MODE, 0x00402f00u);
    }
    case 0x00402ef0:  // made-up resume point: after DPMI 0201h
      GOTO_ENTRY(0x00402ee0u);
    case 0x00402f00:  // made-up resume point: after bios_set_video_mode
      CALL_OUT(BIOS_GET_VIDEO_MODE, 0x00402f10u);
    case 0x00402f10:  // made-up resume point: after bios_get_video_mode
      if (reg[EAX] != VIDEO_MODE_13H) FATAL_SITE(FATAL_BANK_NUMBER, 0, 0x00403000u);
      CALL_OUT(GAME_MAIN_LOOP, 0x00402f20u);

    // ---- guest_main, shut-down ---------------------------------------------------------
    case 0x00402f20:  // made-up resume point: after game_main_loop
      if (ds_read32(INPUT_DRIVER_IMAGE) == 0) GOTO_ENTRY(0x00402f38u);
      stack_write32(FATAL_VECTOR, 0);
      [[fallthrough]];
    case 0x00402f28:  // made-up resume point: the vector restores
      RESTORE_VECTORS(0x00402f30u, 0x00402f38u);
    case 0x00402f30:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00402f28u);
    case 0x00402f38:  // made-up resume point: after snd_shutdown
      reg[EAX] = ds_read16(SAVED_VIDEO_MODE);
      CALL_OUT(BIOS_SET_VIDEO_MODE, 0x00402f40u);
    case 0x00402f40:  // made-up resume point: after bios_set_video_mode
      reg[EAX] = 0;
      reg[ESP] += MAIN_LOCALS;
      pop_six();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (guest_main) ----
    case 0x00403000:  // made-up resume point: fatal exit
      FATAL_START(0x00403003u);
      [[fallthrough]];
    case 0x00403001:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00403002u, 0x00403003u);
    case 0x00403002:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00403001u);
    case 0x00403003:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00403004u);
    case 0x00403004:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00403005u);
    case 0x00403005:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00403006u);
    case 0x00403006:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00403007u);
    case 0x00403007:  // made-up resume point: after the message
      FATAL_END(0x00403008u);

    // ---- read_stream_block(source, offset, flags, destination, count) --------------
    case 0x00403931:
      read_stream_prefix();
      [[fallthrough]];
    case 0x00403935: {
      read_stream_prefix();
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      const uint32_t source = stack_read32(16);
      const uint32_t offset = stack_read32(20);
      if (stack_read32(24) & 1) {
        reg[EAX] = stack_read32(28);
        reg[EDX] = source + offset;
        reg[EBX] = stack_read32(32);
        CALL_OUT(RTL_MEMCPY, 0x00403980u);
      }
      reg[EAX] = source;
      reg[EDX] = offset;
      reg[EBX] = 0;
      CALL_OUT(RTL_LSEEK, 0x00403960u);
    }
    case 0x00403960:  // made-up resume point: after rtl_lseek
      reg[EAX] = stack_read32(16);
      reg[EDX] = stack_read32(28);
      reg[EBX] = stack_read32(32);
      CALL_OUT(RTL_READ, 0x00403980u);
    case 0x00403980: {  // made-up resume point: offset + count
      reg[EAX] = stack_read32(20) + stack_read32(32);
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- alloc_locked(size): block from alloc_hook, locked -------------------------
    case 0x004039a0:
      guest_push32(reg[ESI]);
      reg[EAX] = stack_read32(8);
      reg[EDX] = reg[EAX];
      CALL_OUT(ds_read32(ALLOC_HOOK), 0x004039b0u);
    case 0x004039b0:  // made-up resume point: after alloc_hook
      reg[ESI] = reg[EAX];
      if (reg[EAX] == 0) GOTO_ENTRY(0x004039b8u);
      guest_push32(reg[EDX]);
      guest_push32(reg[EAX]);
      CALL_ENTRY(LOCK_REGION, 0x004039b4u);
    case 0x004039b4:  // made-up resume point: after lock_region
      reg[ESP] += 8;
      reg[EAX] = reg[ESI];
      [[fallthrough]];
    case 0x004039b8:  // made-up resume point: the common return
      reg[ESI] = guest_pop32();
      GUEST_RET(0);

    // ---- free_locked(block, size): unlocked, then given to free_hook ---------------
    case 0x004039c1:
      guest_push32(reg[ESI]);
      reg[ESI] = stack_read32(8);
      if (reg[ESI] == 0) GOTO_ENTRY(0x004039d8u);
      guest_push32(stack_read32(12));
      guest_push32(reg[ESI]);
      CALL_ENTRY(UNLOCK_REGION, 0x004039d0u);
    case 0x004039d0:  // made-up resume point: after unlock_region
      reg[ESP] += 8;
      reg[EAX] = reg[ESI];
      CALL_OUT(ds_read32(FREE_HOOK), 0x004039d8u);
    case 0x004039d8:  // made-up resume point: the common return
      reg[ESI] = guest_pop32();
      GUEST_RET(0);

    // ---- alloc_dos_memory_locked(paragraphs, linear*, real-mode*, selector*) -------
    case 0x004039e2: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      reg[ESP] -= RANGE_LOCALS;
      stack_write32(REGS_EAX, 0x0100);
      stack_write32(REGS_EBX, stack_read32(RANGE_ARGUMENTS) & 0xFFFF);
      reg[EAX] = 0x31;
      reg[EDX] = reg[ESP];
      reg[EBX] = reg[ESP] + REGS_SIZE;
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00403a10u);
    }
    case 0x00403a10: {  // made-up resume point: after DPMI 0100h
      if (stack_read32(REGS_SIZE + REGS_CARRY) != 0) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x00403a58u);
      }
      const uint32_t segment = stack_read32(REGS_SIZE + REGS_EAX) & 0xFFFF;
      const uint32_t selector = stack_read32(REGS_SIZE + REGS_EDX) & 0xFFFF;
      ds_write32(stack_read32(RANGE_ARGUMENTS + 8), segment << 16);
      ds_write32(stack_read32(RANGE_ARGUMENTS + 4), (segment << 4) & 0xFFFF0u);
      ds_write32(stack_read32(RANGE_ARGUMENTS + 12), selector);
      const uint32_t start = segment * 16;
      guest_push32(start + stack_read32(RANGE_ARGUMENTS) * 16 - 1);
      guest_push32(start);
      CALL_ENTRY(LOCK_LINEAR_RANGE, 0x00403a50u);
    }
    case 0x00403a50:  // made-up resume point: after lock_linear_range
      reg[ESP] += 8;
      reg[EAX] = 1;
      [[fallthrough]];
    case 0x00403a58: {  // made-up resume point: the common return
      reg[ESP] += RANGE_LOCALS;
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- free_dos_memory(-, -, selector): DPMI 0101h ------------------------------
    case 0x00403a67:
      guest_push32(reg[EBX]);
      reg[ESP] -= REGS_SIZE;
      stack_write32(REGS_EAX, 0x0101);
      stack_write32(REGS_EDX, stack_read32(REGS_SIZE + 4 + 12) & 0xFFFF);
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00403a80u);
    case 0x00403a80:  // made-up resume point: after DPMI 0101h
      reg[ESP] += REGS_SIZE;
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- lock_linear_range(start, end): DPMI 0600h; AL = 1 locked ----------------
    case 0x00403a93:
      range_request(0x0600);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00403ac0u);
    case 0x00403ac0:  // made-up resume point: after DPMI 0600h
      range_result();
      GUEST_RET(0);

    // ---- unlock_linear_range(start, end): DPMI 0601h; AL = 1 unlocked ------------
    case 0x00403afc:
      range_request(0x0601);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00403b10u);
    case 0x00403b10:  // made-up resume point: after DPMI 0601h
      range_result();
      GUEST_RET(0);

    // ---- lock_region(address, length) and unlock_region: length + 1 bytes ---------
    case 0x00403b21:
      reg[EBX] = stack_read32(4);
      guest_push32(stack_read32(8) + reg[EBX]);
      guest_push32(reg[EBX]);
      CALL_ENTRY(LOCK_LINEAR_RANGE, 0x00403b30u);
    case 0x00403b30:  // made-up resume point: after lock_linear_range
      reg[ESP] += 8;
      GUEST_RET(0);
    case 0x00403b38:
      reg[EBX] = stack_read32(4);
      guest_push32(stack_read32(8) + reg[EBX]);
      guest_push32(reg[EBX]);
      CALL_ENTRY(UNLOCK_LINEAR_RANGE, 0x00403b45u);
    case 0x00403b45:  // made-up resume point: after unlock_linear_range
      reg[ESP] += 8;
      GUEST_RET(0);

    // ---- file_size(name): length, or -1 with file_error 3 or 5 --------------------
    case 0x0040410c:
      ds_write32(FILE_ERROR, 0);
      guest_push32(OPEN_BINARY_READ);
      guest_push32(stack_read32(8));
      CALL_OUT(RTL_OPEN, 0x00404120u);
    case 0x00404120:  // made-up resume point: after rtl_open
      reg[ESP] += 8;
      reg[EDX] = reg[EAX];
      if (reg[EAX] == 0xFFFFFFFFu) {
        ds_write32(FILE_ERROR, FILE_ERROR_OPEN);
        GUEST_RET(0);
      }
      CALL_OUT(RTL_FILELENGTH, 0x00404130u);
    case 0x00404130:  // made-up resume point: after rtl_filelength
      reg[EBX] = reg[EAX];
      if (reg[EAX] == 0xFFFFFFFFu) ds_write32(FILE_ERROR, FILE_ERROR_READ);
      reg[EAX] = reg[EDX];
      CALL_OUT(RTL_CLOSE, 0x00404140u);
    case 0x00404140:  // made-up resume point: after rtl_close
      reg[EAX] = reg[EBX];
      GUEST_RET(0);

    // ---- load_whole_file(name, buffer): buffer address, or 0 ---------------------
    case 0x00404158:
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      ds_write32(FILE_ERROR, 0);
      guest_push32(stack_read32(12));
      CALL_ENTRY(FILE_SIZE, 0x00404170u);
    case 0x00404170:  // made-up resume point: after file_size
      reg[ESP] += 4;
      reg[EDI] = reg[EAX];
      if (reg[EAX] == 0xFFFFFFFFu) {
        ds_write32(FILE_ERROR, FILE_ERROR_OPEN);
        reg[EAX] = 0;
        GOTO_ENTRY(0x004041d0u);
      }
      reg[ESI] = stack_read32(16);
      if (reg[ESI] != 0) GOTO_ENTRY(0x00404188u);
      reg[EDX] = reg[EAX];
      CALL_OUT(ds_read32(ALLOC_HOOK), 0x00404180u);
    case 0x00404180:  // made-up resume point: after alloc_hook
      reg[ESI] = reg[EAX];
      if (reg[EAX] == 0) {
        ds_write32(FILE_ERROR, FILE_ERROR_NO_MEMORY);
        GOTO_ENTRY(0x004041d0u);
      }
      [[fallthrough]];
    case 0x00404188:  // made-up resume point: the file opened again
      guest_push32(OPEN_BINARY_READ);
      guest_push32(stack_read32(16));
      CALL_OUT(RTL_OPEN, 0x00404190u);
    case 0x00404190:  // made-up resume point: after rtl_open
      reg[ESP] += 8;
      if (reg[EAX] == 0xFFFFFFFFu) {
        ds_write32(FILE_ERROR, FILE_ERROR_OPEN);
        reg[EAX] = reg[ESI];
        CALL_OUT(ds_read32(FREE_HOOK), 0x004041c0u);
      }
      reg[ECX] = reg[EAX];
      reg[EDX] = reg[ESI];
      reg[EBX] = reg[EDI];
      CALL_OUT(RTL_READ, 0x004041a0u);
    case 0x004041a0: {  // made-up resume point: after rtl_read
      const bool short_read = static_cast<int32_t>(reg[EAX]) < static_cast<int32_t>(reg[EDI]);
      reg[EAX] = reg[ECX];
      // A short read closes the file too: left open, each failure would keep a
      // DOS handle for the rest of the run.
      CALL_OUT(RTL_CLOSE, short_read ? 0x004041b0u : 0x004041a8u);
    }
    case 0x004041a8:  // made-up resume point: after rtl_close, the file read
      reg[EAX] = reg[ESI];
      GOTO_ENTRY(0x004041d0u);
    case 0x004041b0:  // made-up resume point: after rtl_close, the read short
      ds_write32(FILE_ERROR, FILE_ERROR_READ);
      reg[EAX] = reg[ESI];
      CALL_OUT(ds_read32(FREE_HOOK), 0x004041c0u);
    case 0x004041c0:  // made-up resume point: after free_hook
      reg[EAX] = 0;
      [[fallthrough]];
    case 0x004041d0:  // made-up resume point: the common return
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      GUEST_RET(0);
    // ---- reset_display_lists: EAX, ECX, EDI preserved ------------------------------
    case 0x004042c8: {
      guest_push32(reg[EAX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDI]);
      reg[EAX] = 0;
      ds_write32(DISPLAY_LIST_C0, 0);
      for (uint32_t k = 0; k < 8; ++k) ds_write32(DISPLAY_LIST_HEADS + 4 * k, 0);
      reg[EDI] = SCENE_STATE;
      reg[ECX] = SCENE_STATE_DWORDS;
      string_stos(4, true);
      for (uint32_t k = 0; k < LAYER_COUNT; ++k) ds_write32(LAYER_LISTS + 4 * k, NO_STRIP);
      reg[EAX] = 0;
      CALL_OUT(FILL_TABLE_556374, 0x00404330u);
    }
    case 0x00404330:  // made-up resume point: after fill_table_556374
      CALL_OUT(CLEAR_LAYER_STATE, 0x00404338u);
    case 0x00404338: {  // made-up resume point: after clear_layer_state
      reg[EDI] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EAX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- find_first_visible_item: ESI descriptor, EDI items, CX relative left -----
    case 0x00404348: {
      const int32_t key = s16(reg[ECX] - SEARCH_BACK);
      int32_t lo = 0;
      int32_t hi = s16(ds_read16(reg[ESI] + 4)) - 1;
      while (hi - lo > 5) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (item_x(reg[EDI], static_cast<uint32_t>(mid)) >= key) hi = mid;
        else lo = mid;
      }
      for (; lo <= hi; ++lo) {
        if (item_x(reg[EDI], static_cast<uint32_t>(lo)) > key) {
          reg[EBX] = static_cast<uint32_t>(lo);
          set_zero_flag(false);
          GUEST_RET(0);
        }
      }
      reg[EBX] = 0;
      set_zero_flag(true);
      GUEST_RET(0);
    }

    // ---- cull_layer: EAX strip, ECX = EDX = y:x, EDI list head, EBP spawn flags ----
    case 0x00404382: {
      const uint32_t x = reg[ECX] & 0xFFFFu, y = reg[ECX] >> 16;
      const uint32_t left = x + ds_read16(CLIP_WINDOW) - CULL_MARGIN;
      const uint32_t top = y + ds_read16(CLIP_WINDOW + 2) - CULL_MARGIN;
      const uint32_t right = x + ds_read16(CLIP_WINDOW + 4) + CULL_MARGIN;
      const uint32_t bottom = y + ds_read16(CLIP_WINDOW + 6) + CULL_MARGIN;
      reg[ECX] = pack_xy(left, top & 0xFFFFu);
      reg[EDX] = pack_xy(right, bottom & 0xFFFFu);
      ds_write32(DISPLAY_LIST_SELECTOR, reg[EDI]);
      CALL_ENTRY(CULL_OBJECT_LIST, 0x004043A0u);
    }
    case 0x004043a0: {  // made-up resume point: the strip against the window
      reg[ESI] = ds_read32(reg[EAX]);
      reg[EBX] = ds_read32(reg[EAX] + 4);
      ds_write32(STRIP_BASE, reg[EBX]);
      const int32_t bx = s16(reg[EBX]), by = s16(reg[EBX] >> 16);
      const int32_t left = s16(reg[ECX]), top = s16(reg[ECX] >> 16);
      const int32_t right = s16(reg[EDX]), bottom = s16(reg[EDX] >> 16);
      const int32_t width_end = s16(reg[EBX] + ds_read16(reg[ESI]));
      const int32_t height_end = s16((reg[EBX] >> 16) + ds_read16(reg[ESI] + 2));
      if (!(bx < right && left < width_end && by < bottom && top < height_end)) GUEST_RET(0);
      reg[ECX] = pack_xy(static_cast<uint32_t>(left - bx), static_cast<uint32_t>(top - by) & 0xFFFFu);
      reg[EDX] = pack_xy(static_cast<uint32_t>(right - bx), static_cast<uint32_t>(bottom - by) & 0xFFFFu);
      CALL_ENTRY(SPAWN_VISIBLE_ITEMS, 0x00404400u);
    }
    case 0x00404400:  // made-up resume point: after spawn_visible_items
      GUEST_RET(0);

    // ---- spawn_visible_items: ESI descriptor, ECX top:left, EDX bottom:right -------
    case 0x00404413: {
      ds_write32(WINDOW_TOP_LEFT, reg[ECX]);
      ds_write32(WINDOW_BOTTOM_RIGHT, reg[EDX]);
      reg[EDI] = ds_read32(reg[ESI] + 6);
      CALL_ENTRY(FIND_FIRST_VISIBLE_ITEM, 0x00404420u);
    }
    case 0x00404420:  // made-up resume point: the first pass from the item found
      if (materialize_eflags() & 0x40u) GUEST_RET(0);
      [[fallthrough]];
    case 0x00404428: {  // made-up resume point: first pass, items left of the window
      const int32_t left = s16(ds_read16(WINDOW_TOP_LEFT)), top = s16(ds_read16(WINDOW_TOP_LEFT + 2));
      const int32_t bottom = s16(ds_read16(WINDOW_BOTTOM_RIGHT + 2));
      const int32_t count = s16(ds_read16(reg[ESI] + 4));
      for (; s16(reg[EBX]) < count; reg[EBX] = (reg[EBX] + 1) & 0xFFFFu) {
        const uint32_t index = reg[EBX];
        if (ds_read8(reg[EBP] + index) != 0) continue;
        const int32_t x = item_x(reg[EDI], index), y = item_y(reg[EDI], index);
        if (x >= left) GOTO_ENTRY(0x00404480u);
        const uint32_t header = item_header(reg[ESI], reg[EDI], index);
        if (s16(static_cast<uint32_t>(x) + ds_read16(header)) < left || bottom < y) continue;
        if (s16(static_cast<uint32_t>(y) + ds_read16(header + 2)) >= top) CALL_ENTRY(SPAWN_ITEM, 0x00404470u);
      }
      GUEST_RET(0);
    }
    case 0x00404470:  // made-up resume point: after spawn_item, first pass
      if (materialize_eflags() & 1u) GUEST_RET(0);
      reg[EBX] = (reg[EBX] + 1) & 0xFFFFu;
      GOTO_ENTRY(0x00404428u);
    case 0x00404480: {  // made-up resume point: second pass, up to the window's right
      const int32_t top = s16(ds_read16(WINDOW_TOP_LEFT + 2));
      const int32_t right = s16(ds_read16(WINDOW_BOTTOM_RIGHT)), bottom = s16(ds_read16(WINDOW_BOTTOM_RIGHT + 2));
      const int32_t count = s16(ds_read16(reg[ESI] + 4));
      for (; s16(reg[EBX]) < count; reg[EBX] = (reg[EBX] + 1) & 0xFFFFu) {
        const uint32_t index = reg[EBX];
        if (ds_read8(reg[EBP] + index) != 0) continue;
        const int32_t x = item_x(reg[EDI], index), y = item_y(reg[EDI], index);
        const uint32_t header = item_header(reg[ESI], reg[EDI], index);
        if (bottom < y || s16(static_cast<uint32_t>(y) + ds_read16(header + 2)) < top) continue;
        if (right < x) GUEST_RET(0);
        CALL_ENTRY(SPAWN_ITEM, 0x004044D0u);
      }
      GUEST_RET(0);
    }
    case 0x004044d0:  // made-up resume point: after spawn_item, second pass
      if (materialize_eflags() & 1u) GUEST_RET(0);
      reg[EBX] = (reg[EBX] + 1) & 0xFFFFu;
      GOTO_ENTRY(0x00404480u);

    // ---- spawn_item: EBX index, EDI items, ESI descriptor, EBP spawn flags -------
    case 0x004044ec: {
      guest_push32(reg[EBX]);
      guest_push32(reg[EBP]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      CALL_OUT(OBJECT_ALLOC, 0x00404500u);
    }
    case 0x00404500: {  // made-up resume point: after object_alloc
      if (reg[EAX] == 0) {  // no free object
        reg[EDI] = guest_pop32();
        reg[ESI] = guest_pop32();
        reg[EBP] = guest_pop32();
        reg[EBX] = guest_pop32();
        set_carry(1);
        GUEST_RET(0);
      }
      const uint32_t object = reg[EAX];
      const uint32_t index = reg[EBX];
      const uint32_t item = item_address(reg[EDI], index);
      const uint32_t word0 = ds_read16(item);
      const uint32_t word6 = ds_read16(item + 6);
      ds_write8(reg[EBP] + index, 0xFF);
      ds_write32(object + OBJ_SPAWN_FLAG, reg[EBP] + index);
      ds_write16(object + OBJ_X, ds_read16(STRIP_BASE) + ds_read16(item + 2));
      ds_write16(object + OBJ_Y, ds_read16(STRIP_BASE + 2) + ds_read16(item + 4));
      ds_write32(object + OBJ_PRIORITY, word0 >> 8);
      guest_push32(object);
      const uint32_t palette_index = (word6 >> 12) * 16 + (word0 & 0x0Fu);
      reg[EAX] = ds_read32(ds_read32(reg[ESI] + 0x0E) + 4 * palette_index);
      CALL_OUT(PALETTE_ACQUIRE, 0x00404540u);
    }
    case 0x00404540: {  // made-up resume point: after palette_acquire
      const uint32_t object = guest_pop32();
      const uint32_t items = stack_read32(0), descriptor = stack_read32(4), index = stack_read32(12);
      const uint32_t word0 = ds_read16(item_address(items, index));
      ds_write16(object + OBJ_SLOT, reg[EAX]);
      ds_write16(object + OBJ_FLAGS, ((word0 & 0x40u) ? 2u : 3u) | (word0 & 0x30u));
      const uint32_t header = item_header(descriptor, items, index);
      ds_write32(object + OBJ_IMAGE, header);
      ds_write32(object + OBJ_SIZE, ds_read32(header));
      ds_write32(object + OBJ_PIXELS, ds_read32(header + 4));
      reg[EAX] = object;
      CALL_OUT(DISPLAY_LIST_INSERT_SELECTED, 0x00404570u);
    }
    case 0x00404570: {  // made-up resume point: after display_list_insert_selected
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EBP] = guest_pop32();
      reg[EBX] = guest_pop32();
      set_carry(0);
      GUEST_RET(0);
    }

    // ---- cull_object_list: EDI list head, CX/DX left/right, high words top/bottom --
    case 0x0040458b: {
      guest_push32(reg[EAX]);
      guest_push32(reg[ESI]);
      const int32_t left = s16(reg[ECX]), top = s16(reg[ECX] >> 16);
      const int32_t right = s16(reg[EDX]), bottom = s16(reg[EDX] >> 16);
      uint32_t previous = reg[EDI];
      for (uint32_t object = ds_read32(previous); object != 0; object = ds_read32(previous)) {
        const uint32_t header = ds_read32(object + OBJ_IMAGE);
        const int32_t x = s16(ds_read16(object + OBJ_X)), y = s16(ds_read16(object + OBJ_Y));
        const int32_t x_end = s16(static_cast<uint32_t>(x) + ds_read16(header));
        const int32_t y_end = s16(static_cast<uint32_t>(y) + ds_read16(header + 2));
        if (x < right && left < x_end && y < bottom && top < y_end) {
          previous = object + OBJ_LINK;
          continue;
        }
        ds_write8(ds_read32(object + OBJ_SPAWN_FLAG), 0);
        ds_write32(previous, ds_read32(object + OBJ_LINK));
        ds_write32(object + OBJ_LINK, ds_read32(OBJECT_FREE_LIST));
        ds_write32(OBJECT_FREE_LIST, object);
      }
      reg[EBX] = previous;
      reg[ESI] = guest_pop32();
      reg[EAX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- scene_cull_process: the scene in aux_reg_5c, then culling every 8 ticks --
    case 0x004045f0:
      reg[EAX] = ds_read32(AUX_REG_5C);
      CALL_OUT(START_SCENE, 0x00404600u);
    case 0x00404600:  // made-up resume point: after start_scene
      ds_write32(AUX_REG_58, 8);
      [[fallthrough]];
    case 0x00404604:  // made-up resume point: the culling loop
      CALL_ENTRY(CULL_OFFSCREEN_SPRITES, 0x00404608u);
    case 0x00404608:  // made-up resume point: after cull_offscreen_sprites
      reg[EAX] = ds_read32(AUX_REG_58);
      CALL_OUT(PROCESS_SLEEP, 0x00404610u);
    case 0x00404610:  // made-up resume point: woken
      GOTO_ENTRY(0x00404604u);

    // ---- cull_offscreen_sprites: every layer entry with a strip ------------------
    case 0x00404615: {
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[EBX] = LAYER_TABLE;
      reg[EAX] = ds_read32(ds_read32(reg[EBX] + 0x10));
      if (reg[EAX] == NO_STRIP) {
        reg[EBX] += LAYER_ENTRY_SIZE;
        GOTO_ENTRY(0x00404634u);
      }
      GOTO_ENTRY(0x00404640u);
    }
    case 0x00404634: {  // made-up resume point: the walk from entry 1
      if (ds_read32(reg[EBX]) == 0) GOTO_ENTRY(0x00404658u);
      reg[EAX] = ds_read32(ds_read32(reg[EBX] + 0x10));
      if (reg[EAX] == SKIP_STRIP) {
        reg[EBX] += LAYER_ENTRY_SIZE;
        GOTO_ENTRY(0x00404634u);
      }
      if (reg[EAX] == NO_STRIP) GOTO_ENTRY(0x00404658u);
      [[fallthrough]];
    }
    case 0x00404640: {  // made-up resume point: one entry culled and streamed
      reg[ECX] = ds_read32(reg[EBX] + 0x0C);
      reg[EDX] = ds_read32(reg[EBX] + 0x08);
      reg[EBP] = ds_read32(reg[EBX] + 0x04);
      reg[EDI] = ds_read32(reg[EBX]);
      CALL_ENTRY(CULL_LAYER_ENTRY, 0x00404650u);
    }
    case 0x00404650:  // made-up resume point: the next entry
      reg[EBX] += LAYER_ENTRY_SIZE;
      GOTO_ENTRY(0x00404634u);
    case 0x00404658: {  // made-up resume point: the walk's end
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- cull_layer_entry: EBX entry, EAX strip, ECX/EDX x/y dword addresses -----
    case 0x00404667: {
      guest_push32(reg[EBX]);
      reg[ECX] = pack_xy(ds_read16(reg[ECX] + 2), ds_read16(reg[EDX] + 2));
      reg[EDX] = reg[ECX];
      CALL_ENTRY(CULL_LAYER, 0x00404678u);
    }
    case 0x00404678:  // made-up resume point: after cull_layer
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- start_image_cycle: the decoration's process, unless the scene says not --
    case 0x00404680:
      if (ds_read8(GAME_MODE) == 11) GUEST_RET(0);
      reg[EDX] = IMAGE_CYCLE_PROCESS;
      set_low16(EBX, 0x2025);
      CALL_OUT(PROCESS_CREATE, 0x00404694u);
    case 0x00404694:  // made-up resume point: after process_create
      GUEST_RET(0);

    // ---- image_cycle_process: a chain of decoration objects, images cycled -------
    case 0x00404699:
      ds_write32(SCRIPT_REG, ds_read32(OBJECT_FREE_LIST));
      ds_write32(AUX_REG_58, ds_read32(OBJECT_FREE_LIST));
      ds_write32(IMAGE_LIST_POINTER, CYCLE_POSITIONS);
      [[fallthrough]];
    case 0x004046b0:  // made-up resume point: one object per position
      if (ds_read16(ds_read32(IMAGE_LIST_POINTER)) == 0) GOTO_ENTRY(0x00404700u);
      ds_write32(DESCRIPTION_POINTER, CYCLE_DESCRIPTION);
      CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x004046c0u);
    case 0x004046c0: {  // made-up resume point: after object_create_from_desc_2
      const uint32_t previous = ds_read32(SCRIPT_REG);
      if (previous != 0) ds_write32(previous + OBJ_CHAIN, reg[EDI]);
      if (reg[EDI] == 0) {  // no free object: nothing to place
        ds_write32(SCRIPT_REG, 0);
        GOTO_ENTRY(0x004046f0u);
      }
      const uint32_t pair = ds_read32(IMAGE_LIST_POINTER);
      ds_write16(reg[EDI] + OBJ_X, ds_read16(pair) + ds_read16(FIRST_LAYER_X));
      ds_write16(reg[EDI] + OBJ_Y, ds_read16(pair + 2) + ds_read16(SCROLL_Y));
      reg[EAX] = CYCLE_IMAGE_COUNT;
      CALL_OUT(RANDOM_RANGE, 0x004046d0u);
    }
    case 0x004046d0: {  // made-up resume point: after random_range
      ds_write32(reg[EDI] + OBJ_CYCLE, reg[EAX] - 1);
      ds_write32(DISPLAY_LIST_SELECTOR, CYCLE_LIST);
      reg[EAX] = reg[EDI];
      CALL_OUT(DISPLAY_LIST_INSERT_SELECTED, 0x004046e0u);
    }
    case 0x004046e0:  // made-up resume point: after display_list_insert_selected
      ds_write32(SCRIPT_REG, reg[EDI]);
      [[fallthrough]];
    case 0x004046f0:  // made-up resume point: the next position
      ds_write32(IMAGE_LIST_POINTER, ds_read32(IMAGE_LIST_POINTER) + 4);
      GOTO_ENTRY(0x004046b0u);
    case 0x00404700: {  // made-up resume point: the chain's end
      const uint32_t last = ds_read32(SCRIPT_REG);
      if (last != 0) ds_write32(last + OBJ_CHAIN, 0);
      [[fallthrough]];
    }
    case 0x0040474a:  // the cycle loop, back from unit 3 every 8 ticks
      ds_write32(SCRIPT_REG, ds_read32(AUX_REG_58));
      [[fallthrough]];
    case 0x00404750: {  // made-up resume point: the next object of the chain
      reg[EDI] = ds_read32(SCRIPT_REG);
      if (reg[EDI] == 0) GOTO_ENTRY(IMAGE_CYCLE_SLEEP);
      uint32_t frame = ds_read32(reg[EDI] + OBJ_CYCLE);
      if (frame >= CYCLE_IMAGE_COUNT) frame = 0;
      ds_write32(reg[EDI] + OBJ_CYCLE, frame + 1);
      reg[EBX] = ds_read32(CYCLE_IMAGES + 4 * frame);
      CALL_OUT(OBJECT_SET_IMAGE, 0x00404770u);
    }
    case 0x00404770:  // made-up resume point: after object_set_image
      ds_write32(SCRIPT_REG, ds_read32(ds_read32(SCRIPT_REG) + OBJ_CHAIN));
      GOTO_ENTRY(0x00404750u);
TRANSLATED_UNIT_END
