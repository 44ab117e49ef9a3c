// RM.DRV, the game's real-mode input driver, as translated code.
//
// INT 80h (offset 0000h) turns held keys and joystick readings into one
// button word per player in the driver's data area; IRQ 1 (offset 0003h)
// keeps a table of held keys. Every offset is relative to the driver's
// segment; the data area below is a fixed layout the game reads and writes.
//
// Near calls push 16-bit return offsets on the real-mode stack and RET pops
// them, so guest call depth never reaches the host stack. Both services end
// in IRET, which reloads the caller's flags: the arithmetic flags of the
// work in between are never read and are not recorded.
#include "translated/drivers/real_mode_shape.h"

namespace {

// ---- The driver's data area ---------------------------------------------------
constexpr uint32_t SAVED_INT9_VECTOR = 0x000C;    // offset word, segment word
constexpr uint32_t PLAYER1_BUTTONS = 0x0010;
constexpr uint32_t PLAYER2_BUTTONS = 0x0012;
constexpr uint32_t INPUT_REQUEST_COUNT = 0x0018;  // 32-bit
constexpr uint32_t PLAYER1_MODE = 0x001C;         // 0, 2, 4 or 6
constexpr uint32_t PLAYER2_MODE = 0x001E;
constexpr uint32_t F10_FLAG = 0x0020;
constexpr uint32_t DRIVER_QUIT_FLAG = 0x0021;
constexpr uint32_t DRIVER_PAUSE_FLAG = 0x0022;
constexpr uint32_t CHAIN_FLAG = 0x0023;
constexpr uint32_t KEY_BINDINGS_P1 = 0x0024;      // 9 make codes
constexpr uint32_t KEY_BINDINGS_P2 = 0x002D;
constexpr uint32_t KEY_STATE = 0x0036;            // 128 bytes, FFh while held
constexpr uint32_t JOYSTICK_COUNTS = 0x00B6;      // A X, A Y, B X, B Y
constexpr uint32_t JOYSTICK_CENTRES = 0x00BE;
constexpr uint32_t CALIBRATE_REQUEST = 0x00C6;
constexpr uint32_t ALT_P_COUNTER = 0x00C8;
constexpr uint32_t ALT_M_COUNTER = 0x00CA;
constexpr uint32_t ALT_S_COUNTER = 0x00CC;
constexpr uint32_t ALT_M_TOGGLE = 0x00CE;
constexpr uint32_t ALT_S_TOGGLE = 0x00CF;
constexpr uint32_t REQUEST_CODE = 0x00D1;
constexpr uint32_t JOYSTICK_A_PRESENT = 0x00D2;
constexpr uint32_t JOYSTICK_B_PRESENT = 0x00D3;
constexpr uint32_t READER_TABLE_P1 = 0x049F;      // routine offsets by mode
constexpr uint32_t READER_TABLE_P2 = 0x04A7;
constexpr uint32_t JOYSTICK_MASK_P1 = 0x04AF;     // 3 = A, 0Ch = B, 0 = none
constexpr uint32_t JOYSTICK_MASK_P2 = 0x04B7;

// Set-1 make codes.
constexpr uint32_t KEY_Q = 0x10, KEY_P = 0x19, KEY_S = 0x1F, KEY_J = 0x24, KEY_M = 0x32, KEY_ALT = 0x38;
constexpr uint32_t KEY_F1 = 0x3B, KEY_F2 = 0x3C, KEY_F10 = 0x44;

constexpr uint32_t JOYSTICK_PORT = 0x201;

// ---- Registers and memory in 16-bit terms -------------------------------------
// (r16, r8l and r8h read; writes go through set_low16, set_low8 and set_high8)


// DS-relative data; 16-bit effective addresses wrap inside the segment.
inline uint32_t data_address(uint32_t offset) { return linear(SEG_DS, offset & 0xFFFF); }
inline uint32_t data8(uint32_t offset) { return mem_read8(data_address(offset)); }
inline uint32_t data16(uint32_t offset) { return mem_read16(data_address(offset)); }
inline void put8(uint32_t offset, uint32_t value) { mem_write8(data_address(offset), static_cast<uint8_t>(value)); }
inline void put16(uint32_t offset, uint32_t value) { mem_write16(data_address(offset), static_cast<uint16_t>(value)); }

// Near CALL: the return offset goes on the real-mode stack.
inline void push_return(uint32_t offset) { guest_push16(static_cast<uint16_t>(offset)); }

// mov bl, [binding]; xor bh, bh; cmp byte [bx + key_state], 0
inline bool binding_held(uint32_t binding_offset) {
  set_low16(EBX, data8(binding_offset));
  return data8(r16(EBX) + KEY_STATE) != 0;
}
inline bool key_held(uint32_t code) { return data8(KEY_STATE + code) != 0; }

// The button word being built lives in DI.
inline void set_button(uint32_t bit) { set_low16(EDI, r16(EDI) | (1u << bit)); }

// Bindings first..first+count-1 set bits first_bit upwards.
void binding_bits(uint32_t bindings, uint32_t first, uint32_t count, uint32_t first_bit) {
  for (uint32_t k = 0; k < count; ++k)
    if (binding_held(bindings + first + k)) set_button(first_bit + k);
}

// Counts against centres of one joystick (axis index 0 for A, 2 for B): X to
// bits 4 (right) and 3 (left), Y to bits 2 (down) and 1 (up). A difference of
// -32768 negates to itself and sets nothing.
void joystick_direction_bits(uint32_t axis) {
  struct { uint32_t index, plus_bit, minus_bit; } const checks[] = {{axis, 4, 3}, {axis + 1, 2, 1}};
  for (const auto& c : checks) {
    const int16_t d = static_cast<int16_t>(data16(JOYSTICK_COUNTS + 2 * c.index) - data16(JOYSTICK_CENTRES + 2 * c.index));
    set_low16(EAX, static_cast<uint16_t>(d));
    if (d >= 0) {
      if (d >= 0x50) set_button(c.plus_bit);
    } else {
      const int16_t negated = static_cast<int16_t>(-static_cast<int32_t>(d));
      if (negated >= 0x50) set_button(c.minus_bit);
    }
  }
}

// One read of the joystick port for the buttons: a pressed button reads 0.
uint32_t read_buttons() {
  set_low16(EDX, JOYSTICK_PORT);
  set_low8(EAX, port_in(JOYSTICK_PORT, 1));
  return ~r8l(EAX) & 0xFF;
}

// ---- Joystick measuring ---------------------------------------------------------
// The pending masks of the axes being measured sit in BL, BH (and for the
// four-axis routine SI and DI); the loop counter in CX; port 201h in DX.

uint32_t pending_mask(int slot) {
  switch (slot) {
    case 0: return r8l(EBX);
    case 1: return r8h(EBX);
    case 2: return r8l(ESI);
    default: return r8l(EDI);
  }
}
void set_pending_mask(int slot, uint32_t value) {
  switch (slot) {
    case 0: set_low8(EBX, value); break;
    case 1: set_high8(EBX, value); break;
    case 2: set_low16(ESI, value & 0xFF); break;
    default: set_low16(EDI, value & 0xFF); break;
  }
}

// Presence test read: true once the routine's axis bits all read 0.
bool axes_settled(uint32_t axis_bits) {
  set_low8(EAX, port_in(r16(EDX), 1));
  return (r8l(EAX) & axis_bits) == 0;
}

// Starts a measurement of `slots` axes with the given one-bit masks.
void measure_start(const uint32_t* masks, int slots) {
  set_low8(EAX, 0);
  port_out(r16(EDX), 0, 1);
  set_low16(ECX, 0);
  for (int s = 0; s < slots; ++s) set_pending_mask(s, masks[s]);
}

// One pass of the measuring loop. Axis slot s records its count at
// joystick_counts[first_axis + s]. With merge (the four-axis routine) a
// finished axis hands the other joystick's pending bits to its partner.
// Returns true to read again, false when the measurement is over.
bool measure_pass(int slots, uint32_t first_axis, bool merge) {
  set_low8(EAX, ~port_in(r16(EDX), 1));
  const uint32_t v = r8l(EAX);
  for (int s = 0; s < slots; ++s) {
    if (!(v & pending_mask(s))) continue;
    put16(JOYSTICK_COUNTS + 2 * (first_axis + s), r16(ECX));
    set_pending_mask(s, 0);
    const int partner = s ^ 1;
    if (merge) {
      const int other = s < 2 ? 2 : 0;
      set_pending_mask(partner, pending_mask(partner) | pending_mask(other) | pending_mask(other + 1));
    }
    return pending_mask(partner) != 0;
  }
  set_low16(ECX, r16(ECX) + 1);
  if (r16(ECX) != 0) return true;
  // No answer in 65,536 passes: take the joystick as centred.
  for (int s = 0; s < slots; ++s)
    put16(JOYSTICK_COUNTS + 2 * (first_axis + s), data16(JOYSTICK_CENTRES + 2 * (first_axis + s)));
  return false;
}

constexpr uint32_t MASKS_A[] = {0x01, 0x02};
constexpr uint32_t MASKS_B[] = {0x04, 0x08};
constexpr uint32_t MASKS_BOTH[] = {0x01, 0x02, 0x04, 0x08};

// loop: dec cx; jnz -- true while the presence test may read again.
inline bool count_down() {
  set_low16(ECX, r16(ECX) - 1);
  return r16(ECX) != 0;
}

inline uint32_t near_return() { return guest_pop16(); }

}  // namespace

REAL_MODE_DRIVER(rm_drv_entry)

  // ---- Entry code ----------------------------------------------------------------
  case 0x00000000:  // INT 80h: jmp rm_request
    RM_GOTO(0x00000563);
  case 0x00000003:  // IRQ 1: jmp rm_keyboard_interrupt
    RM_GOTO(0x00000272);
  case 0x00000006:
  case 0x00000007:  // iret
    return rm_iret();

  // ---- rm_sample_joystick_a: axis bits 0 (X) and 1 (Y) ------------------------------
  case 0x000000d4:
    g_cpu.if_flag = 0;
    set_low16(EDX, JOYSTICK_PORT);
    set_low16(ECX, 0);
    [[fallthrough]];
  case 0x000000da:  // made-up resume point: presence test
    if (!axes_settled(0x03)) {
      if (count_down()) RM_JUMP_BACK(0x000000da);
      put8(JOYSTICK_A_PRESENT, 0);
      g_cpu.if_flag = 1;
      RM_GOTO(near_return());
    }
    measure_start(MASKS_A, 2);
    [[fallthrough]];
  case 0x000000f2:  // made-up resume point: measuring loop
    if (measure_pass(2, 0, false)) RM_JUMP_BACK(0x000000f2);
    g_cpu.if_flag = 1;
    RM_GOTO(near_return());

  // ---- rm_sample_joystick_b: axis bits 2 (X) and 3 (Y) ------------------------------
  case 0x00000138:
    g_cpu.if_flag = 0;
    set_low16(EDX, JOYSTICK_PORT);
    set_low16(ECX, 0);
    [[fallthrough]];
  case 0x0000013e:  // made-up resume point: presence test
    if (!axes_settled(0x0C)) {
      if (count_down()) RM_JUMP_BACK(0x0000013e);
      put8(JOYSTICK_B_PRESENT, 0);
      g_cpu.if_flag = 1;
      RM_GOTO(near_return());
    }
    measure_start(MASKS_B, 2);
    [[fallthrough]];
  case 0x00000156:  // made-up resume point: measuring loop
    if (measure_pass(2, 2, false)) RM_JUMP_BACK(0x00000156);
    g_cpu.if_flag = 1;
    RM_GOTO(near_return());

  // ---- rm_sample_joysticks: both, axis bits 0-3 -------------------------------------
  case 0x000001a6:
    g_cpu.if_flag = 0;
    set_low16(EDX, JOYSTICK_PORT);
    set_low16(ECX, 0);
    [[fallthrough]];
  case 0x000001ac:  // made-up resume point: presence test
    if (!axes_settled(0x0F)) {
      if (count_down()) RM_JUMP_BACK(0x000001ac);
      put8(JOYSTICK_A_PRESENT, 0);
      put8(JOYSTICK_B_PRESENT, 0);
      g_cpu.if_flag = 1;
      RM_GOTO(near_return());
    }
    measure_start(MASKS_BOTH, 4);
    [[fallthrough]];
  case 0x000001c8:  // made-up resume point: measuring loop
    if (measure_pass(4, 0, true)) RM_JUMP_BACK(0x000001c8);
    g_cpu.if_flag = 1;
    RM_GOTO(near_return());

  // ---- rm_calibrate -------------------------------------------------------------------
  case 0x00000253:
    push_return(0x00000256);
    RM_JUMP_BACK(0x000000d4);
  case 0x00000256:  // made-up resume point: after joystick A
    for (uint32_t k = 0; k < 2; ++k) {
      set_low16(EAX, data16(JOYSTICK_COUNTS + 2 * k));
      put16(JOYSTICK_CENTRES + 2 * k, r16(EAX));
    }
    push_return(0x00000265);
    RM_JUMP_BACK(0x00000138);
  case 0x00000265:  // made-up resume point: after joystick B
    for (uint32_t k = 2; k < 4; ++k) {
      set_low16(EAX, data16(JOYSTICK_COUNTS + 2 * k));
      put16(JOYSTICK_CENTRES + 2 * k, r16(EAX));
    }
    RM_GOTO(near_return());

  // ---- rm_keyboard_interrupt (IRQ 1) -------------------------------------------------
  case 0x00000272:
    guest_push16(static_cast<uint16_t>(r16(EAX)));
    guest_push16(static_cast<uint16_t>(r16(EBX)));
    guest_push16(g_cpu.seg_sel[SEG_DS]);
    load_segment(SEG_DS, g_cpu.seg_sel[SEG_CS]);
    if (data8(CHAIN_FLAG) != 0) {
      // Pass the key on: jmp far [cs:saved_int9_vector].
      load_segment(SEG_DS, guest_pop16());
      set_low16(EBX, guest_pop16());
      set_low16(EAX, guest_pop16());
      const uint32_t base = g_cpu.seg_base[SEG_CS];
      return rm_far_transfer(mem_read16(base + SAVED_INT9_VECTOR + 2), mem_read16(base + SAVED_INT9_VECTOR), 1);
    }
    [[fallthrough]];
  case 0x00000282: {  // made-up resume point: next scancode
    set_low8(EAX, port_in(0x60, 1));
    const uint32_t code = r8l(EAX);
    set_low16(EBX, code & 0x7F);
    put8(KEY_STATE + r16(EBX), 0);
    if (!(code & 0x80)) put8(KEY_STATE + r16(EBX), 0xFF);
    set_low8(EAX, port_in(0x61, 1));
    set_low8(EAX, r8l(EAX) | 0x80);
    port_out(0x61, r8l(EAX), 1);
    set_low8(EAX, r8l(EAX) & 0x7F);
    port_out(0x61, r8l(EAX), 1);
    set_low8(EAX, 0x20);
    port_out(0x20, 0x20, 1);  // end of interrupt
    set_low8(EAX, port_in(0x20, 1));
    if (r8l(EAX) & 0x02) RM_JUMP_BACK(0x00000282);  // another key is waiting
    load_segment(SEG_DS, guest_pop16());
    set_low16(EBX, guest_pop16());
    set_low16(EAX, guest_pop16());
    return rm_iret();
  }

  // ---- Keyboard parts of the readers ------------------------------------------------
  case 0x000002b7:  // rm_direction_keys_p1: bindings 0-3 to bits 1-4
    binding_bits(KEY_BINDINGS_P1, 0, 4, 1);
    RM_GOTO(near_return());
  case 0x000002ec:  // rm_direction_keys_p2
    binding_bits(KEY_BINDINGS_P2, 0, 4, 1);
    RM_GOTO(near_return());
  case 0x00000321:  // rm_action_keys_p1: bindings 4-8 to bits 5-9
    binding_bits(KEY_BINDINGS_P1, 4, 5, 5);
    RM_GOTO(near_return());
  case 0x00000365:  // rm_action_keys_p2
    binding_bits(KEY_BINDINGS_P2, 4, 5, 5);
    RM_GOTO(near_return());
  case 0x000003a9:  // rm_function_keys_p1: F1 to bit 10, F10 to bit 15
    if (key_held(KEY_F1)) set_button(10);
    if (key_held(KEY_F10)) set_button(15);
    RM_GOTO(near_return());
  case 0x000003be:  // rm_function_keys_p2: F2 to bit 10
    if (key_held(KEY_F2)) set_button(10);
    RM_GOTO(near_return());

  // ---- Joystick parts of the readers ---------------------------------------------------
  case 0x000003c9:  // rm_joystick_a_directions
    joystick_direction_bits(0);
    RM_GOTO(near_return());
  case 0x00000406:  // rm_joystick_b_directions
    joystick_direction_bits(2);
    RM_GOTO(near_return());
  case 0x00000443: {  // rm_joystick_a_four_buttons
    const uint32_t pressed = read_buttons();
    if (pressed & 0x10) set_button((r16(EDI) & 0x18) ? 5 : 6);  // with a horizontal direction: bit 5
    if (pressed & 0x20) set_button(7);
    if (pressed & 0x40) set_button(9);
    if (pressed & 0x80) set_button(8);
    RM_GOTO(near_return());
  }
  case 0x00000471: {  // rm_joystick_a_two_buttons
    const uint32_t pressed = read_buttons();
    if (pressed & 0x10) set_button(5);
    if (pressed & 0x20) set_button(8);
    RM_GOTO(near_return());
  }
  case 0x00000488: {  // rm_joystick_b_two_buttons
    const uint32_t pressed = read_buttons();
    if (pressed & 0x40) set_button(5);
    if (pressed & 0x80) set_button(8);
    RM_GOTO(near_return());
  }

  // ---- Readers: xor di, di; call the parts; not di; store; ret ---------------------------
  // rm_read_keyboard_p1
  case 0x000004bf: set_low16(EDI, 0); push_return(0x000004c4); RM_JUMP_BACK(0x000002b7);
  case 0x000004c4: push_return(0x000004c7); RM_JUMP_BACK(0x00000321);  // made-up resume point
  case 0x000004c7: push_return(0x000004ca); RM_JUMP_BACK(0x000003a9);  // made-up resume point
  case 0x000004ca:  // made-up resume point
    put16(PLAYER1_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_keyboard_p2
  case 0x000004d2: set_low16(EDI, 0); push_return(0x000004d7); RM_JUMP_BACK(0x000002ec);
  case 0x000004d7: push_return(0x000004da); RM_JUMP_BACK(0x00000365);  // made-up resume point
  case 0x000004da: push_return(0x000004dd); RM_JUMP_BACK(0x000003be);  // made-up resume point
  case 0x000004dd:  // made-up resume point
    put16(PLAYER2_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_a4_p1
  case 0x000004e5: set_low16(EDI, 0); push_return(0x000004ea); RM_JUMP_BACK(0x000003c9);
  case 0x000004ea: push_return(0x000004ed); RM_JUMP_BACK(0x00000443);  // made-up resume point
  case 0x000004ed: push_return(0x000004f0); RM_JUMP_BACK(0x00000321);  // made-up resume point
  case 0x000004f0: push_return(0x000004f3); RM_JUMP_BACK(0x000003a9);  // made-up resume point
  case 0x000004f3:  // made-up resume point
    put16(PLAYER1_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_a4_p2
  case 0x000004fb: set_low16(EDI, 0); push_return(0x00000500); RM_JUMP_BACK(0x000003c9);
  case 0x00000500: push_return(0x00000503); RM_JUMP_BACK(0x00000443);  // made-up resume point
  case 0x00000503: push_return(0x00000506); RM_JUMP_BACK(0x00000365);  // made-up resume point
  case 0x00000506: push_return(0x00000509); RM_JUMP_BACK(0x000003be);  // made-up resume point
  case 0x00000509:  // made-up resume point
    put16(PLAYER2_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_a2_p1
  case 0x00000511: set_low16(EDI, 0); push_return(0x00000516); RM_JUMP_BACK(0x000003c9);
  case 0x00000516: push_return(0x00000519); RM_JUMP_BACK(0x00000471);  // made-up resume point
  case 0x00000519: push_return(0x0000051c); RM_JUMP_BACK(0x00000321);  // made-up resume point
  case 0x0000051c: push_return(0x0000051f); RM_JUMP_BACK(0x000003a9);  // made-up resume point
  case 0x0000051f:  // made-up resume point
    put16(PLAYER1_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_b2_p2
  case 0x00000527: set_low16(EDI, 0); push_return(0x0000052c); RM_JUMP_BACK(0x00000406);
  case 0x0000052c: push_return(0x0000052f); RM_JUMP_BACK(0x00000488);  // made-up resume point
  case 0x0000052f: push_return(0x00000532); RM_JUMP_BACK(0x00000365);  // made-up resume point
  case 0x00000532: push_return(0x00000535); RM_JUMP_BACK(0x000003be);  // made-up resume point
  case 0x00000535:  // made-up resume point
    put16(PLAYER2_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_a0_p1
  case 0x0000053d: set_low16(EDI, 0); push_return(0x00000542); RM_JUMP_BACK(0x000003c9);
  case 0x00000542: push_return(0x00000545); RM_JUMP_BACK(0x00000321);  // made-up resume point
  case 0x00000545: push_return(0x00000548); RM_JUMP_BACK(0x000003a9);  // made-up resume point
  case 0x00000548:  // made-up resume point
    put16(PLAYER1_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // rm_read_joystick_b0_p2
  case 0x00000550: set_low16(EDI, 0); push_return(0x00000555); RM_JUMP_BACK(0x00000406);
  case 0x00000555: push_return(0x00000558); RM_JUMP_BACK(0x00000365);  // made-up resume point
  case 0x00000558: push_return(0x0000055b); RM_JUMP_BACK(0x000003be);  // made-up resume point
  case 0x0000055b:  // made-up resume point
    put16(PLAYER2_BUTTONS, ~r16(EDI));
    RM_GOTO(near_return());

  // ---- rm_request (INT 80h) --------------------------------------------------------------
  case 0x00000563:
    for (int which : {EAX, EBX, ECX, EDX, ESI, EDI, EBP}) guest_push16(static_cast<uint16_t>(r16(which)));
    guest_push16(g_cpu.seg_sel[SEG_DS]);
    guest_push16(g_cpu.seg_sel[SEG_ES]);
    mem_write8(linear(SEG_CS, REQUEST_CODE), static_cast<uint8_t>(r8l(EAX)));
    load_segment(SEG_DS, g_cpu.seg_sel[SEG_CS]);
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_CS]);
    mem_write32(data_address(INPUT_REQUEST_COUNT), mem_read32(data_address(INPUT_REQUEST_COUNT)) + 1);
    g_cpu.df = 0;
    if (data8(REQUEST_CODE) != 0 || data16(CALIBRATE_REQUEST) != 0) {
      push_return(0x00000590);
      RM_JUMP_BACK(0x00000253);
    }
    RM_GOTO(0x0000059b);
  case 0x00000590:  // made-up resume point: after the calibration
    put16(CALIBRATE_REQUEST, 0);
    put8(REQUEST_CODE, 0);
    [[fallthrough]];
  case 0x0000059b: {  // made-up resume point: function keys and Alt combinations
    if (key_held(KEY_F10)) put8(F10_FLAG, 0xFF);
    if (key_held(KEY_ALT)) {
      if (key_held(KEY_J)) put16(CALIBRATE_REQUEST, 0xFFFF);
      if (key_held(KEY_Q)) put8(DRIVER_QUIT_FLAG, 0xFF);
      // A held key counts up from FFFFh; the step to 0 is the new press.
      struct { uint32_t key, counter, toggle; } const holds[] = {
          {KEY_P, ALT_P_COUNTER, DRIVER_PAUSE_FLAG},
          {KEY_M, ALT_M_COUNTER, ALT_M_TOGGLE},
          {KEY_S, ALT_S_COUNTER, ALT_S_TOGGLE},
      };
      for (const auto& h : holds) {
        if (!key_held(h.key)) {
          put16(h.counter, 0xFFFF);
          continue;
        }
        put16(h.counter, data16(h.counter) + 1);
        if (data16(h.counter) == 0) put8(h.toggle, data8(h.toggle) ^ 0xFF);
      }
    }
    // Sample the joysticks that the two modes need and that are present.
    set_low16(EBX, data16(PLAYER1_MODE));
    set_low16(EAX, data16(JOYSTICK_MASK_P1 + r16(EBX)));
    set_low16(EBX, data16(PLAYER2_MODE));
    set_low16(EAX, r16(EAX) | data16(JOYSTICK_MASK_P2 + r16(EBX)));
    const uint32_t mask = r8l(EAX);
    const bool a_present = data8(JOYSTICK_A_PRESENT) != 0;
    const bool b_present = data8(JOYSTICK_B_PRESENT) != 0;
    if (mask == 0x03 && a_present) {
      push_return(0x00000610);
      RM_JUMP_BACK(0x000000d4);
    }
    if (mask == 0x0C && b_present) {
      push_return(0x00000618);
      RM_JUMP_BACK(0x00000138);
    }
    if (mask == 0x0F && a_present && b_present) {
      push_return(0x00000620);
      RM_JUMP_BACK(0x000001a6);
    }
    RM_GOTO(0x00000628);
  }
  case 0x00000610:  // made-up resume point: after joystick A
  case 0x00000618:  // made-up resume point: after joystick B
  case 0x00000620:  // made-up resume point: after both joysticks
    RM_GOTO(0x00000628);
  case 0x00000628:  // made-up resume point: player 1's reader, call [bx + reader_table_p1]
    set_low16(EBX, data16(PLAYER1_MODE));
    push_return(0x00000630);
    RM_GOTO(data16(READER_TABLE_P1 + r16(EBX)));
  case 0x00000630:  // made-up resume point: player 2's reader
    set_low16(EBX, data16(PLAYER2_MODE));
    push_return(0x00000638);
    RM_GOTO(data16(READER_TABLE_P2 + r16(EBX)));
  case 0x00000638:  // made-up resume point: restore and return
    load_segment(SEG_ES, guest_pop16());
    load_segment(SEG_DS, guest_pop16());
    for (int which : {EBP, EDI, ESI, EDX, ECX, EBX, EAX}) set_low16(which, guest_pop16());
    return rm_iret();

REAL_MODE_DRIVER_END
