// Steps of the special-move checks of units 30 and 31: short process bodies
// (ESI = the check process, EDI = the fighter object) that test the input
// history, buttons, the opponent's distance and move cooldowns through
// engine routines, and restart the watched fighter process [ESI+50h] at a
// recognised move. Each step that calls out returns to the given resume
// address, where the check reads the callee's answer.
#pragma once

#include "translated/contract.h"
#include "translated/guest_data.h"

namespace move_checks {

constexpr uint32_t MODE_BYTE = ROUND_WINNER;

constexpr uint32_t MATCH_INPUT_SEQUENCE = 0x0041A1CFu;
constexpr uint32_t READ_PLAYER_BUTTONS = 0x0041D48Cu;
constexpr uint32_t TEST_PLAYER_BUTTONS = 0x0041A1AAu;
constexpr uint32_t START_FIGHTER_MOVE = 0x0041A170u;
constexpr uint32_t START_FIGHTER_MOVE_GUARDED = 0x0041A15Eu;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t INPUT_AGE = 0x0041A130u;
constexpr uint32_t OPPONENT_FLAG_4_TEST = 0x00419155u;
constexpr uint32_t HOLDING_AWAY_FROM_OPPONENT = 0x0040B9BFu;
constexpr uint32_t LOAD_INPUT_HISTORY_A = 0x0041A2DDu;
constexpr uint32_t LOAD_INPUT_HISTORY_B = 0x0041A2C9u;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t END_MOVE_CHECK = 0x00426508u;

inline bool check_zero_flag() { return (unit_materialize_eflags() & 0x40u) != 0; }

// CMP byte [mode],3: true in mode 3.
inline bool check_mode_is_3() { return guest_sub(ds_read8(MODE_BYTE), 3, 1) == 0; }

// CMP ECX,n with an unsigned JA / JB.
inline bool check_ecx_above(uint32_t n) {
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] > n;
}
inline bool check_ecx_below(uint32_t n) {
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] < n;
}
// CMP EBX,n; JB: the cooldown has not run out.
inline bool check_ebx_below(uint32_t n) {
  guest_sub(reg[EBX], n, 4);
  return reg[EBX] < n;
}

inline uint32_t check_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18); }

}  // namespace move_checks

// aux_reg_5c = the sequence; CALL match_input_sequence (CF = 1: matched).
#define CHECK_SEQUENCE(sequence, resume) \
  do { ds_write32(AUX_REG_5C, (sequence)); CALL_OUT(move_checks::MATCH_INPUT_SEQUENCE, (resume)); } while (0)
// EAX = mask; CALL read_player_buttons (ZF = 1: none of them held).
#define CHECK_NONE_HELD(mask, resume) \
  do { reg[EAX] = (mask); CALL_OUT(move_checks::READ_PLAYER_BUTTONS, (resume)); } while (0)
// EAX = mask; CALL test_player_buttons (CF = 1: all of them held).
#define CHECK_ALL_HELD(mask, resume) \
  do { reg[EAX] = (mask); CALL_OUT(move_checks::TEST_PLAYER_BUTTONS, (resume)); } while (0)
// CALL opponent_distance_x: ECX = the distance.
#define CHECK_DISTANCE(resume) CALL_OUT(move_checks::OPPONENT_DISTANCE_X, (resume))
// EDX = the stamp pair; CALL input_age: EBX = requests since the stamp.
#define CHECK_COOLDOWN(cell, resume) \
  do { reg[EDX] = (cell); CALL_OUT(move_checks::INPUT_AGE, (resume)); } while (0)
// EDX = the move routine; JMP start_fighter_move(_guarded).
#define START_MOVE(routine) \
  do { reg[EDX] = (routine); return move_checks::START_FIGHTER_MOVE; } while (0)
#define START_MOVE_GUARDED(routine) \
  do { reg[EDX] = (routine); return move_checks::START_FIGHTER_MOVE_GUARDED; } while (0)
