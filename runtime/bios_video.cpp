// Video BIOS (int 10h): mode set and query, the DAC palette functions and the
// display combination query. Cursor, page, scrolling and text output do
// nothing; the game draws into the mode-13h frame itself. No function here
// changes the flags.
#include "runtime/bios.h"
#include "runtime/devices.h"
#include "runtime/log.h"

#include <cstring>

uint32_t video_mode = 3;

namespace {

// AH=10h: the palette subfunctions on AL.
void video_palette() {
  const uint32_t count = reg16(ECX);
  switch (reg8_low(EAX)) {
    case 0x10: {  // one register: BL = index, DH/CH/CL = red/green/blue
      uint8_t* rgb = g_dac.rgb[reg8_low(EBX)];
      rgb[0] = reg8_high(EDX) & 0x3F;
      rgb[1] = reg8_high(ECX) & 0x3F;
      rgb[2] = reg8_low(ECX) & 0x3F;
      break;
    }
    case 0x12: {  // CX registers from index BX on, triples read from ES:EDX
      const uint32_t source = seg_linear(SEG_ES, EDX);
      for (uint32_t i = 0; i < count; ++i) {
        uint8_t* rgb = g_dac.rgb[(reg16(EBX) + i) & 0xFF];
        for (uint32_t c = 0; c < 3; ++c) rgb[c] = mem_read8(source + i * 3 + c) & 0x3F;
      }
      break;
    }
    case 0x17: {  // CX registers from index BL on, triples written to ES:EDX
      const uint32_t target = seg_linear(SEG_ES, EDX);
      for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* rgb = g_dac.rgb[(reg8_low(EBX) + i) & 0xFF];
        for (uint32_t c = 0; c < 3; ++c) mem_write8(target + i * 3 + c, rgb[c]);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

void bios_video_interrupt(uint32_t address) {
  switch (reg8_high(EAX)) {
    case 0x00: {  // set mode; AL bit 7 keeps the frame memory
      const uint32_t al = reg8_low(EAX);
      video_mode = al & 0x7F;
      mem_write8(BIOS_VIDEO_MODE_ADDRESS, static_cast<uint8_t>(video_mode));
      log_message("video mode %02X\n", video_mode);
      if (video_mode == 0x13 && !(al & 0x80)) std::memset(guest_ptr(VGA_MODE13_ADDRESS), 0, VGA_MODE13_BYTES);
      break;
    }
    case 0x01: case 0x02: case 0x03: case 0x05: case 0x06: case 0x07:
    case 0x09: case 0x0A: case 0x0B: case 0x0E: case 0x11: case 0x12:
      break;
    case 0x0F:  // get mode: 40 columns, page 0
      set_reg8_low(EAX, video_mode);
      set_reg8_high(EAX, 0x28);
      set_reg8_high(EBX, 0x00);
      break;
    case 0x10:
      video_palette();
      break;
    case 0x1A:  // display combination: VGA with colour display
      set_reg8_low(EAX, 0x1A);
      set_reg16(EBX, 0x0008);
      break;
    default:
      log_message("unhandled int 10h AX=%04X at %08X\n", reg16(EAX), address);
      break;
  }
}

void bios_reset() { video_mode = 3; }
