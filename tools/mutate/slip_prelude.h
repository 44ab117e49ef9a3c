// Slips for the mutation build (tools/mutate/mutate.py).
//
// This header is force-included into the copies of the translated units that
// the mutation build compiles, and only there: the game program and the
// ordinary test programs never see it. Every place where a slip can be
// planted becomes a site with a number of its own; the test program switches
// one site on at run time (VX9_SLIP=<id>) and records which sites each test
// reaches (VX9_SLIP_RECORD=<file>); tools/mutate/slip_runtime.cpp holds the
// switch and the records.
//
// A site is made where its code is expanded: __COUNTER__ and __LINE__ of a
// unit's own macros (SLEEP, START_MOVE, ...) are those of each place the macro
// is used, so every use is a site of its own. A site's id is
//   file index << 20 | counter << 3 | kind
// so that it stays the same from build to build of the same sources.
//
// Kinds of slip (tools/mutate/rewrite.py says where each is planted):
//   call     the call is left out: the routine goes on at its resume point
//   store    the store is left out
//   value    the stored value is one more
//   const    a literal (or a named constant) is one more
//   less     a literal (or a named constant) is one less
//   addr     a named table, record or descriptor address moves to the next
//            element (by the access width; by 4 where no access holds it)
//   width    the access has another width (32 -> 16, 16 -> 8, 8 -> 16 bits),
//            or an operation's size does (4 -> 2, 2 -> 1, 1 -> 2)
//   branch   an if goes the other way
//   ternary  a conditional expression goes the other way
//   loop     a loop's condition goes the other way
//   term     one term of a condition with several is dropped
//   bound_more, bound_less   a compare's bound is one more, one less
//   sign     a compare reads its operands with the other signedness
//   strict   a compare is strict where it was not, or the other way
//   jump     a tail jump out of the unit is left out
//   int      an interrupt call is left out
//   port     a port access is left out (a read gives all ones)
//   swap     the other player's record (or the opponent's) for this one
//   true, false          a condition forced true, forced false
//   neighbour            a data address handed to a helper or macro replaced
//                        by the one handed to it on the nearest other line
//   mask_up, mask_down   a mask with one bit more, just above its highest or
//                        just below its lowest set bit
//   mask_top, mask_bottom  a mask with its highest or lowest set bit cleared
//   guest_sign           a compare of a byte or a word (or one made through
//                        the flags) with the other signedness at that width
//
// Some sites of an older kind come in a form of their own, so that their
// keys never shift those of the older sites on the same line: the kind's
// name then has the form after a colon (const:named, swap:record, ...).
// The form is in the bits of the kind above SLIP_KIND_BITS; the site's id
// holds the kind's own bits.
//
// A site inside a helper function is planted once for every place that calls
// the helper: the helpers of the copies are templates over their caller
// (slip_caller_, a SlipCaller), and the site's id holds the caller's number:
//   file index << 44 | caller << 24 | counter << 5 | kind
#pragma once

// Standard headers first: the branch sites below are macros over `if` only
// in the unit's own text (mutate.py rewrites it), but keep every standard
// header out of the copies' reach all the same.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "translated/contract.h"
#include "translated/ebp_stack.h"
// The headers that the test programs include as well stay as they are: an
// inline function in them must be one and the same everywhere.
#include "translated/drivers/driver_descriptors.h"
#include "translated/drivers/real_mode_shape.h"
#include "translated/guest_data.h"
#include "translated/index.h"
#include "translated/rtl/mixer_routines.h"
#include "translated/startup/midi_sequencer.h"
#include "translated/startup/sound_library.h"
#include "translated/system/system_layer.h"
#include "translated/units.h"
#include "runtime/interrupts.h"
#include "runtime/ports.h"

#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wbool-compare"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wint-in-bool-context"
#pragma GCC diagnostic ignored "-Wparentheses"

enum SlipKind : uint32_t {
  SLIP_CALL = 1,
  SLIP_STORE = 2,
  SLIP_VALUE = 3,
  SLIP_CONST = 4,
  SLIP_ADDR = 5,
  SLIP_WIDTH = 6,
  SLIP_BRANCH = 7,
  SLIP_LESS = 8,
  SLIP_TERNARY = 9,
  SLIP_LOOP = 10,
  SLIP_TERM = 11,
  SLIP_BOUND_MORE = 12,
  SLIP_BOUND_LESS = 13,
  SLIP_SIGN = 14,
  SLIP_STRICT = 15,
  SLIP_JUMP = 16,
  SLIP_INT = 17,
  SLIP_PORT = 18,
  SLIP_SWAP = 19,
  SLIP_TRUE = 20,
  SLIP_FALSE = 21,
  SLIP_NEIGHBOUR = 22,
  SLIP_MASK_UP = 23,
  SLIP_MASK_DOWN = 24,
  SLIP_MASK_TOP = 25,
  SLIP_MASK_BOTTOM = 26,
  SLIP_GUEST_SIGN = 27,
};
constexpr uint32_t SLIP_KIND_BITS = 5;
// The forms (slip_runtime.cpp names them).
constexpr uint32_t SLIP_FORM_NAMED = 1u << SLIP_KIND_BITS;  // a named constant the older sites did not know
constexpr uint32_t SLIP_FORM_RECORD = 2u << SLIP_KIND_BITS;  // a record swap the older sites did not plant
constexpr uint32_t SLIP_FORM_TAIL = 3u << SLIP_KIND_BITS;  // a tail jump by return, GOTO_ENTRY or LEAVE_UNIT
constexpr uint32_t SLIP_FORM_BOOL = 4u << SLIP_KIND_BITS;  // a condition outside an if, a loop or ?:
constexpr uint32_t SLIP_FORM_CHAR = 5u << SLIP_KIND_BITS;  // a character literal
constexpr uint32_t SLIP_FORM_ARG = 6u << SLIP_KIND_BITS;  // a pasted macro argument used as a value
constexpr uint32_t SLIP_FORM_LITERAL = 7u << SLIP_KIND_BITS;  // a data address spelled as a literal in an access
constexpr uint32_t SLIP_FORM_STOP = 8u << SLIP_KIND_BITS;  // a term of a loop condition that holds the stop check

// The place that called a helper: its counter (one more, 0 for none), line
// and file.
struct SlipCaller {
  uint32_t counter = 0;
  uint32_t line = 0;
  uint32_t file = 0;
};

// A site: the counter and line where its code is expanded, the file, and the
// call of the helper it is in.
struct SlipTag {
  uint32_t counter;
  uint32_t line;
  uint32_t file;
  SlipCaller caller;
};

// Registers a site and hands back its dense index (tools/mutate/slip_runtime.cpp).
uint32_t slip_register(uint32_t file_index, uint32_t file_hash, uint32_t counter, uint32_t line, uint32_t kind,
                       uint32_t caller_counter, uint32_t caller_line, uint32_t caller_file);

// The file a site's code is in (a header's own, for code in a header): a hash
// of its path, which mutate.py turns back into the path.
constexpr uint32_t slip_fnv(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != 0; ++text) hash = (hash ^ static_cast<uint8_t>(*text)) * 16777619u;
  return hash;
}
// One parenthesised template argument: a macro may hand it on to another.
#define SLIP_HERE_ (SlipTag{__COUNTER__, __LINE__, slip_fnv(__FILE__), slip_caller_})
// The same in lower case, for the sites rewrite.py puts inside an access's
// address: an upper-case name there reads as a named table (addr).
#define slip_here_ SLIP_HERE_
// A call of a helper: the template argument that makes its sites its own.
#define SLIP_CALLER_HERE (SlipCaller{__COUNTER__ + 1u, __LINE__, slip_fnv(__FILE__)})
// The dense index of the site switched on, or ~0u.
extern uint32_t g_slip_active;
// Reached sites of the running test, by dense index; null when not recording.
extern std::atomic<uint8_t>* g_slip_hits;

inline bool slip_on(uint32_t index) {
  if (g_slip_hits != nullptr) [[unlikely]]
    g_slip_hits[index].store(1, std::memory_order_relaxed);
  return index == g_slip_active;
}

namespace {

// Outside a helper no caller: a helper's template parameter of this name
// stands in for it in the helper's body.
constexpr SlipCaller slip_caller_{};

template <SlipTag T, uint32_t K>
struct SlipSite {
  static inline const uint32_t index =
      slip_register(SLIP_FILE_INDEX, T.file, T.counter, T.line, K, T.caller.counter, T.caller.line, T.caller.file);
};

// Whether an address expression names a constant (an upper-case name: a table,
// record or descriptor), so that moving it to the next element is a slip.
constexpr bool slip_is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
constexpr bool slip_names_constant(const char* text) {
  while (*text != 0) {
    if (!slip_is_word_char(*text)) {
      ++text;
      continue;
    }
    const char* start = text;
    bool upper = !(*text >= '0' && *text <= '9');
    while (slip_is_word_char(*text)) {
      if (*text >= 'a' && *text <= 'z') upper = false;
      ++text;
    }
    const auto length = text - start;
    // The guest registers (reg[ESI]) name no table.
    const bool is_register = length == 3 && start[0] == 'E' &&
                             ((start[1] == 'A' && start[2] == 'X') || (start[1] == 'C' && start[2] == 'X') ||
                              (start[1] == 'D' && start[2] == 'X') || (start[1] == 'B' && start[2] == 'X') ||
                              (start[1] == 'S' && start[2] == 'P') || (start[1] == 'B' && start[2] == 'P') ||
                              (start[1] == 'S' && start[2] == 'I') || (start[1] == 'D' && start[2] == 'I'));
    if (upper && length >= 3 && !is_register) return true;
  }
  return false;
}
// Whether it holds a data address spelled as a hexadecimal literal (the
// game's data object and above).
constexpr bool slip_holds_data_literal(const char* text) {
  for (const char* at = text; *at != 0; ++at) {
    if (at[0] != '0' || (at[1] != 'x' && at[1] != 'X') || (at != text && slip_is_word_char(at[-1]))) continue;
    uint64_t value = 0;
    const char* digit = at + 2;
    for (; slip_is_word_char(*digit); ++digit) {
      const char c = *digit;
      const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (v < 0) break;
      value = value * 16 + static_cast<uint64_t>(v);
    }
    if (value >= 0x00500000u && value < 0x01000000u) return true;
  }
  return false;
}
// What an access's address names: 1 a constant, 2 a data address spelled as
// a literal (addr:literal), 0 neither.
constexpr int slip_address_names(const char* text) {
  return slip_names_constant(text) ? 1 : slip_holds_data_literal(text) ? 2 : 0;
}
constexpr uint32_t slip_address_kind(int named) { return named == 2 ? SLIP_ADDR | SLIP_FORM_LITERAL : SLIP_ADDR; }
static_assert(slip_address_names("0x00524B40u") == 2 && slip_address_names("0x00524B40u + reg[EAX]") == 2);
static_assert(slip_address_names("reg[EAX] + 0x40u") == 0 && slip_address_names("TABLE + 0x00524B40u") == 1);

// Whether a stored value is a literal or a named constant alone (wrapped by
// rewrite.py): its one more is that literal's own site.
constexpr const char* slip_matching(const char* open) {
  int depth = 0;
  for (const char* at = open; *at != 0; ++at) {
    if (*at == '(') ++depth;
    if (*at == ')' && --depth == 0) return at;
  }
  return nullptr;
}
constexpr bool slip_is_literal_value(const char* text) {
  // slip_literal<...>(x), or (slip_literal_form<...>)(x), and nothing else
  const bool parenthesised = text[0] == '(';
  const char prefix[] = "slip_literal";
  for (int i = 0; prefix[i] != 0; ++i)
    if (text[i + (parenthesised ? 1 : 0)] != prefix[i]) return false;
  const char* call = text;
  if (parenthesised) {
    const char* name_end = slip_matching(text);
    if (name_end == nullptr || name_end[1] != '(') return false;
    call = name_end + 1;
  } else {
    while (*call != 0 && *call != '(') ++call;
    if (*call == 0) return false;
  }
  const char* end = slip_matching(call);
  return end != nullptr && end[1] == 0;
}
static_assert(slip_is_literal_value("slip_literal<SLIP_HERE_>(5)"));
static_assert(!slip_is_literal_value("slip_literal<SLIP_HERE_>(5) + reg[EAX]"));
static_assert(!slip_is_literal_value("reg[EAX]"));
static_assert(slip_is_literal_value("(slip_literal_form<slip_here_, SLIP_FORM_NAMED>)(NAME)"));
static_assert(!slip_is_literal_value("(slip_literal_form<slip_here_, SLIP_FORM_NAMED>)(NAME) | 1"));
static_assert(slip_names_constant("PLAYER1_RECORD + 0x20"));
static_assert(!slip_names_constant("reg[ESI] + 0x2C"));
static_assert(!slip_names_constant("0xABCDEFu + reg[EAX] * 4"));

// The address spaces of the accessors: DS, SS, the stack top, linear.
enum SlipSpace { SLIP_DS, SLIP_SS, SLIP_STACK, SLIP_LINEAR };

inline uint32_t slip_linear(SlipSpace space, uint32_t a) {
  switch (space) {
    case SLIP_DS: return linear(SEG_DS, a);
    case SLIP_SS: return linear(SEG_SS, a);
    case SLIP_STACK: return linear(SEG_SS, reg[ESP] + a);
    case SLIP_LINEAR: break;
  }
  return a;
}
inline uint32_t slip_raw_read(unsigned width, uint32_t linear_address) {
  return width == 8 ? mem_read8(linear_address) : width == 16 ? mem_read16(linear_address) : mem_read32(linear_address);
}
inline void slip_raw_write(unsigned width, uint32_t linear_address, uint32_t v) {
  if (width == 8)
    mem_write8(linear_address, static_cast<uint8_t>(v));
  else if (width == 16)
    mem_write16(linear_address, static_cast<uint16_t>(v));
  else
    mem_write32(linear_address, v);
}
constexpr unsigned slip_other_width(unsigned width) { return width == 32 ? 16 : width == 16 ? 8 : 16; }

// What a read hands back: a byte read comes back in a 16-bit value, so that
// its wider slip keeps the neighbour byte (both promote to int alike).
template <unsigned W>
using SlipValue = std::conditional_t<W == 32, uint32_t, uint16_t>;

// An access through a narrow and a wide accessor (a unit's own, such as the
// real-mode drivers' data8 and put16, or the runtime's below): the slips of
// a read and of a store.
template <SlipTag T, unsigned W, int Named, typename Same, typename Other>
inline uint32_t slip_read_with(Same same, Other other, uint32_t a) {
  if constexpr (Named != 0) {
    if (slip_on(SlipSite<T, slip_address_kind(Named)>::index)) a += W / 8;
  }
  if (slip_on(SlipSite<T, SLIP_WIDTH>::index)) return other(a);
  return same(a);
}
template <SlipTag T, unsigned W, int Named, bool LiteralValue, typename Same, typename Other>
inline void slip_write_with(Same same, Other other, uint32_t a, uint32_t v) {
  if (slip_on(SlipSite<T, SLIP_STORE>::index)) return;
  // A stored literal's one more is its own site's (const).
  if constexpr (!LiteralValue) {
    if (slip_on(SlipSite<T, SLIP_VALUE>::index)) v += 1;
  }
  if constexpr (Named != 0) {
    if (slip_on(SlipSite<T, slip_address_kind(Named)>::index)) a += W / 8;
  }
  if (slip_on(SlipSite<T, SLIP_WIDTH>::index))
    other(a, v);
  else
    same(a, v);
}

// The runtime's accessors, by address space and width.
template <SlipTag T, SlipSpace S, unsigned W, int Named>
inline SlipValue<W> slip_read(uint32_t a) {
  return static_cast<SlipValue<W>>(slip_read_with<T, W, Named>(
      [](uint32_t x) { return slip_raw_read(W, slip_linear(S, x)); },
      [](uint32_t x) { return slip_raw_read(slip_other_width(W), slip_linear(S, x)); }, a));
}
template <SlipTag T, SlipSpace S, unsigned W, int Named, bool LiteralValue>
inline void slip_write(uint32_t a, uint32_t v) {
  slip_write_with<T, W, Named, LiteralValue>([](uint32_t x, uint32_t y) { slip_raw_write(W, slip_linear(S, x), y); },
                                     [](uint32_t x, uint32_t y) { slip_raw_write(slip_other_width(W), slip_linear(S, x), y); },
                                     a, v);
}

// A condition forced true or false (the sites of every condition).
template <SlipTag T, uint32_t Form = 0>
inline bool slip_forced(bool& taken) {
  if (slip_on(SlipSite<T, SLIP_TRUE | Form>::index)) {
    taken = true;
    return true;
  }
  if (slip_on(SlipSite<T, SLIP_FALSE | Form>::index)) {
    taken = false;
    return true;
  }
  return false;
}

// An if the other way, or forced either way.
template <SlipTag T>
constexpr bool slip_branch(bool taken) {
  if (std::is_constant_evaluated()) return taken;
  if (slip_forced<T>(taken)) return taken;
  return slip_on(SlipSite<T, SLIP_BRANCH>::index) ? !taken : taken;
}

// A loop's or a conditional expression's condition the other way, or forced
// either way.
template <SlipTag T, uint32_t K>
constexpr bool slip_flip(bool taken) {
  if (std::is_constant_evaluated()) return taken;
  if (slip_forced<T>(taken)) return taken;
  return slip_on(SlipSite<T, K>::index) ? !taken : taken;
}

// A condition outside an if, a loop or ?: (a bool built with && or ||):
// forced either way.
template <SlipTag T>
constexpr bool slip_bool(bool taken) {
  if (std::is_constant_evaluated()) return taken;
  slip_forced<T, SLIP_FORM_BOOL>(taken);
  return taken;
}

// One term of an && (neutral true) or || (neutral false) chain dropped.
template <SlipTag T, bool Neutral, uint32_t Form = 0>
constexpr bool slip_term(bool value) {
  if (std::is_constant_evaluated()) return value;
  return slip_on(SlipSite<T, SLIP_TERM | Form>::index) ? Neutral : value;
}

// A literal or a named constant: one more, one less.
template <SlipTag T, typename V>
constexpr V slip_literal(V value) {
  if (std::is_constant_evaluated()) return value;
  if (slip_on(SlipSite<T, SLIP_CONST>::index)) return static_cast<V>(value + 1);
  if (slip_on(SlipSite<T, SLIP_LESS>::index)) return static_cast<V>(value - 1);
  return value;
}
// The same, for the sites of a form (a named constant the older sites did not
// know, a character literal, a pasted macro argument).
template <SlipTag T, uint32_t Form, typename V>
constexpr V slip_literal_form(V value) {
  if (std::is_constant_evaluated()) return value;
  if (slip_on(SlipSite<T, SLIP_CONST | Form>::index)) return static_cast<V>(value + 1);
  if (slip_on(SlipSite<T, SLIP_LESS | Form>::index)) return static_cast<V>(value - 1);
  return value;
}

// A data address that no access holds: the next element.
template <SlipTag T, typename V, uint32_t Form = 0>
constexpr V slip_address(V value) {
  if (std::is_constant_evaluated()) return value;
  return slip_on(SlipSite<T, SLIP_ADDR | Form>::index) ? static_cast<V>(value + 4) : value;
}
template <SlipTag T, typename V>
constexpr V slip_address_named(V value) {
  return slip_address<T, V, SLIP_FORM_NAMED>(value);
}

// A data address handed to a helper or macro: the one the unit hands the same
// helper or macro on the nearest other line.
template <SlipTag T, typename V, typename N>
constexpr V slip_neighbour(V value, N neighbour) {
  if (std::is_constant_evaluated()) return value;
  return slip_on(SlipSite<T, SLIP_NEIGHBOUR>::index) ? static_cast<V>(neighbour) : value;
}

// A mask literal: a bit more just above its highest or just below its lowest
// set bit, its highest or its lowest set bit cleared. rewrite.py gives each
// variant's value, or SLIP_NO_MASK where it is no slip of its own (no such
// bit, or the same program as another slip of the literal).
constexpr uint64_t SLIP_NO_MASK = ~0ull;
template <SlipTag T, uint64_t Up, uint64_t Down, uint64_t Top, uint64_t Bottom, typename V>
constexpr V slip_mask(V value) {
  if (std::is_constant_evaluated()) return value;
  if constexpr (Up != SLIP_NO_MASK)
    if (slip_on(SlipSite<T, SLIP_MASK_UP>::index)) return static_cast<V>(Up);
  if constexpr (Down != SLIP_NO_MASK)
    if (slip_on(SlipSite<T, SLIP_MASK_DOWN>::index)) return static_cast<V>(Down);
  if constexpr (Top != SLIP_NO_MASK)
    if (slip_on(SlipSite<T, SLIP_MASK_TOP>::index)) return static_cast<V>(Top);
  if constexpr (Bottom != SLIP_NO_MASK)
    if (slip_on(SlipSite<T, SLIP_MASK_BOTTOM>::index)) return static_cast<V>(Bottom);
  return value;
}

// An operation's size in bytes: another width.
template <SlipTag T, typename V>
constexpr V slip_size(V size) {
  if (std::is_constant_evaluated()) return size;
  if (!slip_on(SlipSite<T, SLIP_WIDTH>::index)) return size;
  return static_cast<V>(size == 4 ? 2 : size == 2 ? 1 : size == 1 ? 2 : size + 1);
}

// The fighter's opponent's process record and object ([ESI+30h], [ESI+2Ch]),
// read without a site of their own.
inline uint32_t slip_opponent_process() { return mem_read32(linear(SEG_DS, reg[ESI] + 0x30)); }
inline uint32_t slip_opponent_object() { return mem_read32(linear(SEG_DS, reg[ESI] + 0x2C)); }

// The other player's (or the fighter's own) record in place of this one.
template <SlipTag T>
constexpr bool slip_swap() {
  if (std::is_constant_evaluated()) return false;
  return slip_on(SlipSite<T, SLIP_SWAP>::index);
}
template <SlipTag T>
constexpr bool slip_record() {
  if (std::is_constant_evaluated()) return false;
  return slip_on(SlipSite<T, SLIP_SWAP | SLIP_FORM_RECORD>::index);
}

// A tail jump, an interrupt call or a port access left out.
template <SlipTag T, uint32_t K>
inline bool slip_skip() {
  return slip_on(SlipSite<T, K>::index);
}

template <SlipTag T> constexpr bool slip_loop(bool taken) { return slip_flip<T, SLIP_LOOP>(taken); }
template <SlipTag T> constexpr bool slip_ternary(bool taken) { return slip_flip<T, SLIP_TERNARY>(taken); }
template <SlipTag T> constexpr bool slip_and(bool value) { return slip_term<T, true>(value); }
template <SlipTag T> constexpr bool slip_or(bool value) { return slip_term<T, false>(value); }
template <SlipTag T> inline bool slip_jump() { return slip_skip<T, SLIP_JUMP>(); }
template <SlipTag T> inline bool slip_tail() { return slip_skip<T, SLIP_JUMP | SLIP_FORM_TAIL>(); }
template <SlipTag T> constexpr bool slip_and_stop(bool value) { return slip_term<T, true, SLIP_FORM_STOP>(value); }
template <SlipTag T> constexpr bool slip_or_stop(bool value) { return slip_term<T, false, SLIP_FORM_STOP>(value); }
template <SlipTag T> constexpr bool slip_and_bool(bool value) { return slip_term<T, true, SLIP_FORM_BOOL>(value); }
template <SlipTag T> constexpr bool slip_or_bool(bool value) { return slip_term<T, false, SLIP_FORM_BOOL>(value); }
template <SlipTag T> inline bool slip_int() { return slip_skip<T, SLIP_INT>(); }
template <SlipTag T> inline bool slip_port() { return slip_skip<T, SLIP_PORT>(); }

enum SlipOp { SLIP_OP_LT, SLIP_OP_LE, SLIP_OP_GT, SLIP_OP_GE, SLIP_OP_EQ, SLIP_OP_NE };

template <SlipOp O, typename A, typename B>
constexpr bool slip_apply(const A& a, const B& b) {
  if constexpr (O == SLIP_OP_LT) return a < b;
  if constexpr (O == SLIP_OP_LE) return a <= b;
  if constexpr (O == SLIP_OP_GT) return a > b;
  if constexpr (O == SLIP_OP_GE) return a >= b;
  if constexpr (O == SLIP_OP_EQ) return a == b;
  if constexpr (O == SLIP_OP_NE) return a != b;
}

// An operand read with the other signedness at its own width, widened so
// that the compare stays of that signedness whatever the other operand is.
template <typename T>
constexpr int64_t slip_as_signed(T v) {
  return static_cast<int64_t>(static_cast<std::make_signed_t<T>>(v));
}
template <typename T>
constexpr uint64_t slip_as_unsigned(T v) {
  return static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
}

// A compare: its bound (the right side) one more or one less; the other
// signedness (each operand read at its own width); strict for non-strict
// and the other way. Equality compares have only the bound's slips; a
// compare of anything but integers has none.
// The width of a byte or word operand (8, 16), or 0.
template <typename X>
constexpr unsigned slip_narrow_bits() {
  return std::is_integral_v<X> && !std::is_same_v<X, bool> && sizeof(X) < 4 ? sizeof(X) * 8 : 0;
}
// A value's low `bits` bits read signed.
constexpr int64_t slip_low_signed(uint64_t v, unsigned bits) {
  const uint64_t low = v & ((1ull << bits) - 1);
  return (low >> (bits - 1)) != 0 ? static_cast<int64_t>(low) - static_cast<int64_t>(1ull << bits)
                                  : static_cast<int64_t>(low);
}
template <typename X>
constexpr uint64_t slip_bits_of(const X& v) {
  return static_cast<uint64_t>(static_cast<std::make_unsigned_t<X>>(v));
}

// The guest width of a compare: rewrite.py's hint (the operand is a byte or
// word read, a cast to one or a byte or word mask: 8 or 16, negative when that
// reading is signed), else a byte or word operand's own type; 0 for none.
template <int Hint, typename A, typename B>
constexpr int slip_guest_width() {
  if constexpr (Hint != 0) {
    return Hint;
  } else {
    constexpr unsigned a = slip_narrow_bits<A>(), b = slip_narrow_bits<B>();
    if constexpr (a == 0 && b == 0) {
      return 0;
    } else {
      using N = std::conditional_t<(a >= b), A, B>;
      constexpr int bits = static_cast<int>(a >= b ? a : b);
      return std::is_signed_v<N> ? -bits : bits;
    }
  }
}

template <SlipTag T, SlipOp O, typename A, typename B, int Hint = 0>
constexpr bool slip_compare(const A& a, const B& b) {
  constexpr bool integers = std::is_integral_v<A> && std::is_integral_v<B> && !std::is_same_v<A, bool> &&
                            !std::is_same_v<B, bool>;
  if constexpr (!integers) {
    return slip_apply<O>(a, b);
  } else {
    if (std::is_constant_evaluated()) return slip_apply<O>(a, b);
    if (slip_on(SlipSite<T, SLIP_BOUND_MORE>::index)) return slip_apply<O>(a, static_cast<B>(b + 1));
    if (slip_on(SlipSite<T, SLIP_BOUND_LESS>::index)) return slip_apply<O>(a, static_cast<B>(b - 1));
    if constexpr (O != SLIP_OP_EQ && O != SLIP_OP_NE) {
      if (slip_on(SlipSite<T, SLIP_SIGN>::index)) {
        // The compare as C++ makes it (both operands converted to their
        // common type), read the other way: a signed compare as an unsigned
        // one and the other way round.
        if constexpr (std::is_signed_v<decltype(a + b)>)
          return slip_apply<O>(slip_as_unsigned(a), slip_as_unsigned(b));
        else
          return slip_apply<O>(slip_as_signed(a), slip_as_signed(b));
      }
      // The compare of a byte or a word with the other signedness at that
      // width (JL for JB): both operands read at the guest's width.
      // Only an unsigned reading (JB, JA) read signed: a signed byte or word
      // read unsigned, and a compare whose common type is unsigned with an
      // operand of that width, are the sign slip's own.
      constexpr int guest = slip_guest_width<Hint, A, B>();
      constexpr bool signs_own = !std::is_signed_v<decltype(a + b)> &&
                                 (static_cast<int>(slip_narrow_bits<A>()) == guest ||
                                  static_cast<int>(slip_narrow_bits<B>()) == guest);
      if constexpr (guest > 0 && !signs_own) {
        if (slip_on(SlipSite<T, SLIP_GUEST_SIGN>::index))
          return slip_apply<O>(slip_low_signed(slip_bits_of(a), guest), slip_low_signed(slip_bits_of(b), guest));
      }
      if (slip_on(SlipSite<T, SLIP_STRICT>::index)) {
        constexpr SlipOp other = O == SLIP_OP_LT ? SLIP_OP_LE : O == SLIP_OP_LE ? SLIP_OP_LT
                                 : O == SLIP_OP_GT ? SLIP_OP_GE : SLIP_OP_GT;
        return slip_apply<other>(a, b);
      }
    }
    return slip_apply<O>(a, b);
  }
}

// The compares by their operator: one template argument, as a macro's
// argument may hold them.
#define SLIP_COMPARE_AS(name, op)                                       \
  template <SlipTag T, int Hint = 0, typename A, typename B>            \
  constexpr bool name(const A& a, const B& b) {                         \
    return slip_compare<T, op, A, B, Hint>(a, b);                       \
  }
SLIP_COMPARE_AS(slip_lt, SLIP_OP_LT)
SLIP_COMPARE_AS(slip_le, SLIP_OP_LE)
SLIP_COMPARE_AS(slip_gt, SLIP_OP_GT)
SLIP_COMPARE_AS(slip_ge, SLIP_OP_GE)
SLIP_COMPARE_AS(slip_eq, SLIP_OP_EQ)
SLIP_COMPARE_AS(slip_ne, SLIP_OP_NE)
#undef SLIP_COMPARE_AS

// A condition read from the flags after a compare (JG, JB) read with the
// other signedness: JA for JG, JL for JB.
enum SlipFlagTest { SLIP_FLAGS_GREATER, SLIP_FLAGS_BELOW };
template <SlipTag T, SlipFlagTest F>
inline bool slip_flag_sign(bool taken) {
  if (!slip_on(SlipSite<T, SLIP_GUEST_SIGN>::index)) return taken;
  const uint32_t f = materialize_eflags();
  const bool cf = (f & 0x01u) != 0, zf = (f & 0x40u) != 0, sf = (f & 0x80u) != 0, of = (f & 0x800u) != 0;
  return F == SLIP_FLAGS_GREATER ? !cf && !zf : sf != of;
}

template <SlipTag T>
inline bool slip_call() {
  return slip_on(SlipSite<T, SLIP_CALL>::index);
}

}  // namespace

// ---- The sites ----------------------------------------------------------------

// Each accessor expands to its template directly: an argument may hold another
// access, whose template arguments would split an inner macro's arguments.
#define ds_read8(a) (slip_read<SLIP_HERE_, SLIP_DS, 8, slip_address_names(#a)>(a))
#define ds_read16(a) (slip_read<SLIP_HERE_, SLIP_DS, 16, slip_address_names(#a)>(a))
#define ds_read32(a) (slip_read<SLIP_HERE_, SLIP_DS, 32, slip_address_names(#a)>(a))
#define ds_write8(a, v) (slip_write<SLIP_HERE_, SLIP_DS, 8, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define ds_write16(a, v) (slip_write<SLIP_HERE_, SLIP_DS, 16, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define ds_write32(a, v) (slip_write<SLIP_HERE_, SLIP_DS, 32, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define ss_read16(a) (slip_read<SLIP_HERE_, SLIP_SS, 16, slip_address_names(#a)>(a))
#define ss_read32(a) (slip_read<SLIP_HERE_, SLIP_SS, 32, slip_address_names(#a)>(a))
#define ss_write32(a, v) (slip_write<SLIP_HERE_, SLIP_SS, 32, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define stack_read32(a) (slip_read<SLIP_HERE_, SLIP_STACK, 32, slip_address_names(#a)>(a))
#define stack_write32(a, v) (slip_write<SLIP_HERE_, SLIP_STACK, 32, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define mem_read8(a) (slip_read<SLIP_HERE_, SLIP_LINEAR, 8, slip_address_names(#a)>(a))
#define mem_read16(a) (slip_read<SLIP_HERE_, SLIP_LINEAR, 16, slip_address_names(#a)>(a))
#define mem_read32(a) (slip_read<SLIP_HERE_, SLIP_LINEAR, 32, slip_address_names(#a)>(a))
#define mem_write8(a, v) (slip_write<SLIP_HERE_, SLIP_LINEAR, 8, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define mem_write16(a, v) (slip_write<SLIP_HERE_, SLIP_LINEAR, 16, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))
#define mem_write32(a, v) (slip_write<SLIP_HERE_, SLIP_LINEAR, 32, slip_address_names(#a), slip_is_literal_value(#v)>((a), (v)))

// A unit's own accessors, rewritten by mutate.py at each place they are used.
#define SLIP_READ_WITH(same, other, width, a)                                        \
  (slip_read_with<SLIP_HERE_, width, slip_address_names(#a)>(                        \
      [](uint32_t x_) -> uint32_t { return same(x_); },                              \
      [](uint32_t x_) -> uint32_t { return other(x_); }, (a)))
#define SLIP_WRITE_WITH(same, other, width, a, v)                                    \
  (slip_write_with<SLIP_HERE_, width, slip_address_names(#a), slip_is_literal_value(#v)>( \
      [](uint32_t x_, uint32_t y_) { same(x_, y_); },                                \
      [](uint32_t x_, uint32_t y_) { other(x_, y_); }, (a), (v)))

// Branches, put in by rewrite.py (its other sites call the templates above).
#define SLIP_IF(...) slip_branch<SLIP_HERE_>(static_cast<bool>(__VA_ARGS__))
// Interrupt calls and port accesses left out.
#define guest_interrupt(...) (slip_int<SLIP_HERE_>() ? (void)0 : guest_interrupt(__VA_ARGS__))
#define port_out(...) (slip_port<SLIP_HERE_>() ? (void)0 : port_out(__VA_ARGS__))
#define port_in(...) (slip_port<SLIP_HERE_>() ? 0xFFFFFFFFu : port_in(__VA_ARGS__))

// A call left out: the return address is pushed and taken back at once, and
// the routine goes on there.
#undef GUEST_CALL
#define GUEST_CALL(push_return, target, stack, transfer)                             \
  do {                                                                               \
    push_return;                                                                     \
    if (slip_call<SLIP_HERE_>()) {                                        \
      const uint32_t resume_ = (stack) == CALL_ON_ESP ? guest_pop32() : ebp_pop();   \
      transfer(resume_);                                                             \
    }                                                                                \
    uint32_t call_target_ = (target); /* not const: see contract.h */               \
    CALL_CHECK_CALL(call_target_, stack);                                            \
    transfer(call_target_);                                                          \
  } while (0)
// The call macros again, with the target in parentheses: it may hold an access.
#undef CALL_ENTRY
#undef CALL_OUT
#undef EBP_CALL
#undef EBP_CALL_OUT
#define CALL_ENTRY(target, return_eip) GUEST_CALL(guest_push32(return_eip), (target), CALL_ON_ESP, GOTO_ENTRY)
#define CALL_OUT(target, return_eip) GUEST_CALL(guest_push32(return_eip), (target), CALL_ON_ESP, LEAVE_UNIT)
#define EBP_CALL(target, return_eip) GUEST_CALL(ebp_push(return_eip), (target), CALL_ON_EBP, GOTO_ENTRY)
#define EBP_CALL_OUT(target, return_eip) GUEST_CALL(ebp_push(return_eip), (target), CALL_ON_EBP, LEAVE_UNIT)
// A real-mode driver's near call (push the return offset, jump): left out, the
// offset is taken back and the driver goes on there.
#define SLIP_NEAR_CALL(return_offset)                                                \
  if (slip_call<SLIP_HERE_>()) {                                          \
    guest_pop16();                                                                   \
    RM_GOTO(return_offset);                                                          \
  }

// The shared headers' functions and macros with sites (rewrite.py writes it
// beside the copies).
#include "translated/slip_shared.h"
