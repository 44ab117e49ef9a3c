// The special-move checks of units 30 and 31: the per-kind table choice, every
// check routine against stubbed engine answers (sequences, buttons, distance,
// cooldowns, the opponent's flag, the history codes), and the two try_move
// subroutines.
#include "tests/translated/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::EngineTest;

// These guest addresses are the engine routines that SetUp replaces with host lambdas, so a check
// under test runs its own translated code but gets its inputs from Answers. END_MOVE_CHECK at the
// end of the list is the exception: SetUp leaves it alone.
constexpr uint32_t MATCH_INPUT_SEQUENCE = 0x0041A1CFu;
constexpr uint32_t READ_PLAYER_BUTTONS = 0x0041D48Cu;
constexpr uint32_t TEST_PLAYER_BUTTONS = 0x0041A1AAu;
constexpr uint32_t START_FIGHTER_MOVE = 0x0041A170u;
constexpr uint32_t START_GUARDED = 0x0041A15Eu;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t INPUT_AGE = 0x0041A130u;
constexpr uint32_t OPPONENT_FLAG_4_TEST = 0x00419155u;
constexpr uint32_t HOLDING_AWAY = 0x0040B9BFu;
constexpr uint32_t LOAD_HISTORY_A = 0x0041A2DDu;
constexpr uint32_t LOAD_HISTORY_B = 0x0041A2C9u;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
// Tests that run unit 31 routines stub this one themselves, so that leaving through it reads
// "end_a" and stays distinct from a direct "exit". EndRoutinesExitTheProcess first runs it
// unstubbed to show that it ends in PROCESS_EXIT.
constexpr uint32_t END_MOVE_CHECK = 0x00426508u;

constexpr uint32_t MODE_BYTE = 0x00544472u;
// This cell holds a pointer, not the driver itself: SetUp stores DRIVER here and puts the request
// count at DRIVER + 18h, so code under test needs two reads to reach the count.
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t DRIVER = 0x00690000u;
// History stamps are written relative to this value. A stamp of COUNT - 10 = 990 is 10 requests
// old, and it fits the high word of a history dword with the code in the low word.
constexpr uint32_t COUNT = 1000;  // input_request_count

// The tests use three fields of this record: +24h (an input word address), +50h (the pointer to
// WATCHED) and +54h (the flag word).
constexpr uint32_t CHECK = 0x00600000u;    // the check process
constexpr uint32_t WATCHED = 0x00600400u;  // the watched fighter process
constexpr uint32_t FIGHTER = 0x00640000u;
// In spite of the name, this is the address of a stubbed routine. The kind test plants it in a
// table slot and sees whether the jump arrives there.
constexpr uint32_t KIND_TABLES = 0x00700000u;

// These are the x86 positions of the carry flag (bit 0) and the zero flag (bit 6), as passed to
// harness_set_flags.
constexpr uint32_t CF = 1u, ZF = 0x40u;

// What the stubbed engine routines answer.
struct Answers {
  // The tests give the value 3 a branch of its own. Rows with mode 2 show that a neighbouring
  // value is refused where 3 is required.
  uint8_t mode = 0;
  // The tests give four bits a meaning: 1000h and 0800h choose kind tables, 0800h also chooses
  // other button masks, 0400h skips the away and direction questions, and 0001h is copied from a
  // stubbed-in fighter setup by try_move_41a4b8.
  uint16_t flags = 0;                 // word [ESI+54h] of the check process
  std::set<uint32_t> matched;         // sequences that match
  // Zero passes each test for buttons that must not be held, but fails the tests that want a whole
  // mask held, such as 2C0h or 240h. The try_move cases therefore have to set it.
  uint32_t held = 0;                  // buttons held
  // The default lies beyond the largest upper limit the rows probe, 128, so a row whose move
  // depends on distance has to set a value in range to see it start.
  uint32_t distance = 200;
  // The default is far above the thresholds probed by the rows, 64 and 96, so a cooldown refuses
  // only in rows that lower it, for example to 63 or 95.
  uint32_t age = 1000;                // input_age's EBX for every cell
  uint32_t age_cell = 0;              // when set, the only cell that old; the others answer 0
  bool opponent_flag = false;
  // Together with opponent_flag = false and block = true this is the permissive answer. A row then
  // needs to change just the one condition that should refuse the move.
  bool away = true;
  bool block = true;
  // The high word is the stamp and the low word the code. This default is code 2 stamped 990, thus
  // 10 requests old, the oldest age that the "code 2" rows accept; 11 is refused.
  uint32_t history_a = ((COUNT - 10) << 16) | 2;  // PlayerRecord +44h
  // The two default entries have ages 10 and 4. The second is recent enough for the pair check, so
  // it is the repeated code 6 alone that keeps a default row from starting the pair move.
  uint32_t history_b0 = (990u << 16) | 6;         // +28h
  uint32_t history_b1 = (996u << 16) | 6;         // +2Ch (same code: no pair)
  // With bit 04h clear, try_move_41a4b8 refuses on its ordinary path, so a row that should pass
  // there has to set that bit.
  uint32_t directions = 0;
};

// A test fills in the answers, run() copies part of them into guest memory and calls one check,
// and the stubs supply the rest while logging what they were asked. The ending stub leaves its
// text in outcome. Tests compare the text and the logs, so a right result reached by asking the
// wrong question still fails.
class MoveCheckTest : public EngineTest {
 protected:
  // The stubs capture the fixture and read this member when they are called, so changes made after
  // SetUp but before the run still take effect.
  Answers a;
  // The logs grow with each stub call and SetUp does not empty them. A test that runs several
  // cases in one body has to clear the logs it compares, or entries from an earlier case are
  // counted again.
  std::vector<uint32_t> sequences, none_masks, all_masks, ages;
  // These counters show that a question was skipped, which an unchanged result alone could not
  // prove. Like the logs, they are reset by the tests and not by SetUp.
  int distance_calls = 0, away_calls = 0, direction_calls = 0;
  // An empty string means that no ending stub has run. TryMoveTest relies on this to recognise a
  // plain return.
  std::string outcome;
  uint32_t outcome_esi = 0;  // the process record the ending routine was given
  uint32_t outcome_edi = 0;  // the fighter object a started move is given
  // Both the HOLDING_AWAY and the BLOCK_BUTTON_HELD stub write this, and the later call wins. Zero
  // means that neither was reached since it was last cleared.
  uint32_t away_esi = 0;

  // Besides the automatic call before each test, the row loops call this by hand for a fresh
  // engine state. It writes COUNT to the driver again, so a row that wants another request count
  // must plant it afterwards.
  void SetUp() override {
    EngineTest::SetUp();
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x18, COUNT);
    // The sequence address is taken from a fixed memory cell, not from a register. Logging it
    // before answering records failed attempts too, which lets the rows verify the order in which
    // a check tries its sequences.
    harness_stub(MATCH_INPUT_SEQUENCE, [this] {
      const uint32_t s = mem_read32(0x00524B5Cu);
      sequences.push_back(s);
      // Carry set reports a match, and carry clear sends the check on to its next sequence or to
      // its end.
      harness_set_flags(a.matched.count(s) ? CF : 0);
    });
    // Here EAX holds a mask of buttons that must not be down. The stub returns the held ones in
    // EDX, with zero set when there are none: held 20h against mask 3A0h gives 20h and zero clear,
    // and the move is refused.
    harness_stub(READ_PLAYER_BUTTONS, [this] {
      none_masks.push_back(r(EAX));
      set(EDX, a.held & r(EAX));
      // The flags come from the EDX value just stored, so the register and the zero flag agree
      // whichever one the caller tests.
      harness_set_flags(r(EDX) == 0 ? ZF : 0);
    });
    // This asks whether the whole mask is held, the opposite demand to READ_PLAYER_BUTTONS. Held
    // 280h against mask 2C0h leaves 280h, which is not the full mask, so both flags stay clear;
    // held 2C0h sets carry and zero.
    harness_stub(TEST_PLAYER_BUTTONS, [this] {
      // The mask is cut to its low word before it is logged, so whatever EAX carries in its upper
      // half does not disturb the comparisons.
      all_masks.push_back(r(EAX) & 0xFFFF);
      harness_set_flags((a.held & r(EAX)) == (r(EAX) & 0xFFFF) ? CF | ZF : 0);
    });
    // The call is counted and the distance goes back in ECX. No flags are set here, so the range
    // comparison is left to the check.
    harness_stub(OPPONENT_DISTANCE_X, [this] { ++distance_calls; set(ECX, a.distance); });
    // EDX names the cooldown cell and EBX takes the answer. With age_cell set, any other cell
    // reports 0 and thus looks freshly used, so a check that consults the wrong cooldown is
    // refused.
    harness_stub(INPUT_AGE, [this] {
      ages.push_back(r(EDX));
      set(EBX, a.age_cell == 0 || a.age_cell == r(EDX) ? a.age : 0);
    });
    // Carry stands for a set flag, and the rows expect a set flag to refuse the move.
    harness_stub(OPPONENT_FLAG_4_TEST, [this] { harness_set_flags(a.opponent_flag ? CF : 0); });
    // ESI is kept because this question has to be put for the watched fighter's process, although
    // the check itself runs with ESI at its own record.
    harness_stub(HOLDING_AWAY, [this] { ++away_calls; away_esi = r(ESI); harness_set_flags(a.away ? CF : 0); });
    // The block question shares away_esi with HOLDING_AWAY, so one assertion in the row loop
    // covers the process passed to either routine.
    harness_stub(BLOCK_BUTTON_HELD, [this] { away_esi = r(ESI); harness_set_flags(a.block ? CF : 0); });
    // The history dword goes back in EBX with EAX zeroed, unlike LOAD_HISTORY_B, which fills both
    // registers.
    harness_stub(LOAD_HISTORY_A, [this] { set(EAX, 0); set(EBX, a.history_a); });
    // The +28h dword is returned in EAX and the +2Ch dword in EBX. The pair rows vary the stamp of
    // the second one only.
    harness_stub(LOAD_HISTORY_B, [this] { set(EAX, a.history_b0); set(EBX, a.history_b1); });
    harness_stub(READ_DIRECTION_BITS, [this] { ++direction_calls; set(EAX, a.directions); });
    // Each of these ends the check's process: they never come back.
    harness_stub(START_FIGHTER_MOVE, [this] { end_with("start " + hex_text(r(EDX), 8)); });
    // The word "guarded" keeps this ending apart from START_FIGHTER_MOVE, so a check that starts
    // the right move through the wrong routine fails. EDX, the move address, becomes part of the
    // text.
    harness_stub(START_GUARDED, [this] { end_with("guarded " + hex_text(r(EDX), 8)); });
    harness_stub(PROCESS_EXIT, [this] { end_with("exit"); });
  }

  // ESI and EDI are saved at the moment the ending routine is entered, as later code may change
  // them. A second call overwrites the first, so the tests see the last ending reached.
  void end_with(const std::string& what) {
    outcome = what;
    outcome_esi = r(ESI);
    outcome_edi = r(EDI);
  }


  // This copies mode and flags from the answers into guest memory, so both have to be set before
  // it runs. It leaves CHECK + 24h alone, which lets a test plant its own value there first.
  void prepare() {
    harness_plant8(MODE_BYTE, a.mode);
    // With FFh behind it, a mode of 3 would read as FF03h if a check loaded a word instead of a
    // byte, and the mode 3 rows would then fail.
    harness_plant8(MODE_BYTE + 1, 0xFF);  // the byte after it, as a won round leaves it
    harness_plant16(CHECK + 0x54, a.flags);
    // This pointer is the route from the check to the watched fighter. The away and block stubs
    // expect to be called with its value in ESI.
    harness_plant32(CHECK + 0x50, WATCHED);
    // This is the input word address that try_move_41a4b8 is expected to copy into CHECK + 24h.
    harness_plant32(WATCHED + 0x24, 0x00524BF8u);
    set(ESI, CHECK);
    set(EDI, FIGHTER);
  }
  // Runs a check routine; its process ends through one of the stubs.
  std::string run(uint32_t entry) {
    // The guest state is planted anew for each run, so flag changes made by an earlier check do
    // not leak into the next one.
    prepare();
    call(entry);
    // The text is not cleared beforehand. If no ending stub ran, the result of an earlier run
    // would come back, so callers clear outcome between runs.
    return outcome;
  }
};

// ---- Per-kind table choice -----------------------------------------------------------

TEST_F(MoveCheckTest, KindJumpChoosesTheTableByTheProcessFlags) {
  // A row gives the entry point, the flag word of the check process, and the base address of the
  // table that the entry should pick.
  struct Row { uint32_t entry; uint16_t flags; uint32_t table; };
  const Row rows[] = {
      {0x0042650Du, 0, 0x00511EE0u}, {0x0042650Du, 0x1000, 0x0051211Cu},
      {0x00426521u, 0, 0x00511EFCu}, {0x00426521u, 0x1000, 0x00512138u},
      {0x00426535u, 0, 0x00511F34u}, {0x00426535u, 0x1000, 0x00512170u},
      {0x00426549u, 0, 0x00511F18u}, {0x00426549u, 0x1000, 0x00512154u},
      {0x00426561u, 0x0800, 0x00511F50u}, {0x00426561u, 0x1000, 0x00512100u},
      {0x00426575u, 0, 0x00511F6Cu}, {0x00426575u, 0x1800, 0x00512100u},
      {0x00426589u, 0, 0x00511FA4u}, {0x00426589u, 0x0800, 0x00511FDCu}, {0x00426589u, 0x1800, 0x005120E4u},
      {0x004265AAu, 0, 0x00511F88u}, {0x004265AAu, 0x0800, 0x00511FDCu}, {0x004265AAu, 0x1000, 0x005120E4u},
      {0x004265CBu, 0x1800, 0x00511FC0u},
      // Only flags 1000h and 800h choose: bit 0 (a player drives the fighter) and the others do not.
      {0x0042650Du, 0x0001, 0x00511EE0u}, {0x00426521u, 0x0001, 0x00511EFCu}, {0x00426535u, 0x0001, 0x00511F34u},
      {0x00426549u, 0x0001, 0x00511F18u}, {0x00426561u, 0x0001, 0x00511F50u}, {0x00426575u, 0x0001, 0x00511F6Cu},
      {0x00426575u, 0x0800, 0x00511F6Cu}, {0x00426589u, 0x0001, 0x00511FA4u}, {0x004265AAu, 0x0001, 0x00511F88u},
      // ... nor the bits beside them: 0800h where only 1000h counts, 2000h, 0400h.
      {0x0042650Du, 0x0800, 0x00511EE0u}, {0x00426521u, 0x0800, 0x00511EFCu}, {0x00426535u, 0x0800, 0x00511F34u},
      {0x00426549u, 0x0800, 0x00511F18u}, {0x0042650Du, 0x2000, 0x00511EE0u}, {0x00426521u, 0x2000, 0x00511EFCu},
      {0x00426535u, 0x2000, 0x00511F34u}, {0x00426549u, 0x2000, 0x00511F18u}, {0x00426561u, 0x2000, 0x00511F50u},
      {0x00426575u, 0x2000, 0x00511F6Cu}, {0x00426589u, 0x2000, 0x00511FA4u}, {0x004265AAu, 0x2000, 0x00511F88u},
      {0x00426589u, 0x0400, 0x00511FA4u}, {0x004265AAu, 0x0400, 0x00511F88u},
  };
  // Exactly one slot in one table is planted per row, so reaching the stub proves the choice of
  // table as well as the indexing.
  for (const Row& row : rows) {
    SCOPED_TRACE(hex_text(row.entry, 8) + " flags " + hex_text(row.flags, 8));
    // Each row starts from a reset harness and then plants all it needs itself: the kind, the
    // table slot, the stub and the flags.
    harness_reset();
    // A kind other than zero is needed to exercise the index. With kind 3 the slot lies 12 bytes
    // into the table, for example 00511EECh for the table at 00511EE0h.
    const uint32_t kind = 3;
    harness_plant32(FIGHTER + 0x48, kind);
    harness_plant32(row.table + 4 * kind, KIND_TABLES);  // the chosen routine
    // Both start at zero, which matches neither a table address nor kind 3, so a jump that misses
    // the stub fails the two expectations below.
    uint32_t reached = 0, kind_given = 0;
    // The jump is expected to hand on its working registers: the table base in EBX and the kind,
    // not yet scaled by 4, in EAX.
    harness_stub(KIND_TABLES, [&] {
      reached = r(EBX);
      kind_given = r(EAX);
    });
    harness_plant16(CHECK + 0x54, row.flags);
    set(ESI, CHECK);
    set(EDI, FIGHTER);
    call(row.entry);
    EXPECT_EQ(reached, row.table);
    EXPECT_EQ(kind_given, kind);
  }
}

// ---- The checks, one row per routine and outcome ----------------------------------------

struct CheckRow {
  // The name serves only as trace text, so that a failure in the long table can be traced to its
  // row.
  const char* name;
  uint32_t entry;
  // A plain function pointer is enough because the row lambdas capture nothing. They can change
  // the answers they are given and plant guest memory through the harness functions.
  void (*setup)(Answers&);
  // Four forms occur: "start" or "guarded" followed by eight hex digits of the move address,
  // "exit", and "end_a" for a check that leaves through END_MOVE_CHECK.
  const char* outcome;
  std::vector<uint32_t> sequences;  // the sequences tried, in order
};

// The preprocessor splits arguments at commas outside round brackets, and braces do not protect
// them. A body with several assignments is therefore wrapped in parentheses and joined by comma
// operators. Whatever follows the outcome becomes the list of sequences; leaving it out states
// that the check must try none.
#define ROW(name, entry, body, outcome, ...) \
  {name, entry, [](Answers& a) { (void)a; body; }, outcome, {__VA_ARGS__}}

// Codes 6 and 7 in the +28h/+2Ch history dwords, the second stamped `age` ago.
void pair(Answers& a, uint32_t first, uint32_t second, uint32_t age) {
  // The first code is stamped 900, which is 100 requests before COUNT. Pairs still start with it,
  // which shows that the age of the second code is the one that decides.
  a.history_b0 = (900u << 16) | first;
  // With age 4 the stamp is 996 and the pair is accepted; with age 5 it is 995 and refused.
  a.history_b1 = ((COUNT - age) << 16) | second;
}

// Thresholds appear as neighbouring rows, one on each side of the limit, such as distance 57 and
// 58 or age 95 and 96. When a limit or a mask changes, both rows of the pair need to move with it.
const std::vector<CheckRow>& check_rows() {
  // The table is built once, on the first call, and stays constant. Rows hold no run state, since
  // the setup functions write to the answers passed in.
  static const std::vector<CheckRow> rows = {
      // unit 30
      ROW("511ff8 start", 0x004265D2u, (a.matched = {0x00511FF8u}), "start 0041B515", 0x00511FF8u),
      ROW("511ff8 button 20h held", 0x004265D2u, (a.matched = {0x00511FF8u}, a.held = 0x20), "exit", 0x00511FF8u),
      ROW("511ff8 held outside 3A0h", 0x004265D2u, (a.matched = {0x00511FF8u}, a.held = 0xFFFF & ~0x3A0u),
          "start 0041B515", 0x00511FF8u),
      ROW("511ff8 falls to the pair", 0x004265D2u, pair(a, 6, 7, 4), "start 0041C3D9", 0x00511FF8u),
      ROW("pair 6 7 age 4", 0x004265FDu, pair(a, 6, 7, 4), "start 0041C3D9"),
      ROW("pair 7 6 age 4", 0x004265FDu, pair(a, 7, 6, 4), "start 0041C3D9"),
      ROW("pair 7 6 age 5", 0x004265FDu, pair(a, 7, 6, 5), "exit"),
      // The request count is a dword: past 65536 requests the word stamp is far behind.
      ROW("pair 6 7 age 4 past 65536 requests", 0x004265FDu,
          (pair(a, 6, 7, 4), harness_plant32(DRIVER + 0x18, COUNT + 0x10000u)), "exit"),
      // ... but a count that crossed 65536 since a stamp of FFFEh is 4 on.
      ROW("pair 6 7 age 4 across 65536 requests", 0x004265FDu,
          (pair(a, 6, 7, 0), a.history_b1 = (0xFFFEu << 16) | 7, harness_plant32(DRIVER + 0x18, 0x00010002u)),
          "start 0041C3D9"),
      ROW("pair 6 6", 0x004265FDu, pair(a, 6, 6, 0), "exit"),
      ROW("pair 7 7", 0x004265FDu, pair(a, 7, 7, 0), "exit"),
      ROW("pair 5 7", 0x004265FDu, pair(a, 5, 7, 0), "exit"),
      ROW("pair 6 8", 0x004265FDu, pair(a, 6, 8, 0), "exit"),
      ROW("pair mask 320h stops on 20h", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0x20), "exit"),
      ROW("pair mask 300h with 800h", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0x20, a.flags = 0x800),
          "start 0041C3D9"),
      ROW("pair mask 320h, player-driven", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0x20, a.flags = 0x0001),
          "exit"),
      ROW("pair held outside 320h", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0xFFFF & ~0x320u), "start 0041C3D9"),
      ROW("pair 800h held outside 300h", 0x004265FDu,
          (pair(a, 6, 7, 1), a.held = 0xFFFF & ~0x300u, a.flags = 0x800), "start 0041C3D9"),
      ROW("pair 800h 7 6 age 4", 0x004265FDu, (pair(a, 7, 6, 4), a.flags = 0x800), "start 0041C3D9"),
      ROW("pair 800h held 100h", 0x004265FDu, (pair(a, 7, 6, 1), a.held = 0x100, a.flags = 0x800), "exit"),
      ROW("pair 800h age 4 past 65536 requests", 0x004265FDu,
          (pair(a, 6, 7, 4), a.flags = 0x800, harness_plant32(DRIVER + 0x18, COUNT + 0x10000u)), "exit"),
      ROW("pair 800h age 4 across 65536 requests", 0x004265FDu,
          (pair(a, 6, 7, 0), a.history_b1 = (0xFFFEu << 16) | 7, a.flags = 0x800,
           harness_plant32(DRIVER + 0x18, 0x00010002u)),
          "start 0041C3D9"),
      ROW("pair 800h age 5", 0x004265FDu, (pair(a, 7, 6, 5), a.flags = 0x800), "exit"),
      ROW("pair 800h 5 7", 0x004265FDu, (pair(a, 5, 7, 0), a.flags = 0x800), "exit"),
      ROW("pair 800h 6 8", 0x004265FDu, (pair(a, 6, 8, 0), a.flags = 0x800), "exit"),
      // only 0800h chooses mask 300h: with 1000h or 0400h button 20h still counts
      ROW("pair mask 320h with 1000h", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0x20, a.flags = 0x1000), "exit"),
      ROW("pair mask 320h with 0400h", 0x004265FDu, (pair(a, 6, 7, 1), a.held = 0x20, a.flags = 0x0400), "exit"),
      ROW("close outside mode 3", 0x004266BDu, (a.matched = {0x00512012u}, a.distance = 10), "exit"),
      ROW("close 57", 0x004266BDu, (a.mode = 3, a.matched = {0x00512012u}, a.distance = 57), "start 0041C7FD",
          0x00512012u),
      ROW("close 58", 0x004266BDu, (a.mode = 3, a.matched = {0x00512012u}, a.distance = 58), "exit", 0x00512012u),
      ROW("512005", 0x004266F7u, (a.matched = {0x00512005u}), "start 0041C492", 0x00512005u),
      ROW("512005 held outside 1E0h", 0x004266F7u, (a.matched = {0x00512005u}, a.held = 0xFFFF & ~0x1E0u),
          "start 0041C492", 0x00512005u),
      ROW("512005 held 100h", 0x004266F7u, (a.matched = {0x00512005u}, a.held = 0x100), "exit", 0x00512005u),
      ROW("by mode 3", 0x00426726u, (a.mode = 3, a.matched = {0x00512012u}, a.distance = 57), "start 0041C7FD",
          0x00512012u),
      ROW("by mode 3, 58", 0x00426726u, (a.mode = 3, a.matched = {0x00512012u}, a.distance = 58), "exit",
          0x00512012u),
      ROW("by mode 3 no fall-back", 0x00426726u, (a.mode = 3, a.matched = {0x00511FF8u}, pair(a, 6, 7, 1)), "exit",
          0x00512012u),
      ROW("by mode other", 0x00426726u, (a.matched = {0x00511FF8u}), "start 0041B515", 0x00511FF8u),
      ROW("by mode other held 80h", 0x00426726u, (a.matched = {0x00511FF8u}, a.held = 0x80), "exit", 0x00511FF8u),
      ROW("by mode other held outside 380h", 0x00426726u, (a.matched = {0x00511FF8u}, a.held = 0xFFFF & ~0x380u),
          "start 0041B515", 0x00511FF8u),
      ROW("by mode other pair", 0x00426726u, pair(a, 6, 7, 2), "start 0041C3D9", 0x00511FF8u),
      ROW("51202c", 0x0042678Bu, (a.matched = {0x0051202Cu}), "start 0040B530", 0x0051202Cu),
      ROW("51202c held 40h", 0x0042678Bu, (a.matched = {0x0051202Cu}, a.held = 0x40), "exit", 0x0051202Cu),
      ROW("51202c held outside 360h", 0x0042678Bu, (a.matched = {0x0051202Cu}, a.held = 0xFFFF & ~0x360u),
          "start 0040B530", 0x0051202Cu),
      ROW("51201f held outside 360h", 0x004267BAu, (a.matched = {0x0051201Fu}, a.held = 0xFFFF & ~0x360u),
          "start 0041B515", 0x0051201Fu),
      ROW("51201f block held", 0x004267BAu, (a.matched = {0x0051201Fu}), "start 0041B515", 0x0051201Fu),
      ROW("51201f block not held", 0x004267BAu, (a.matched = {0x0051201Fu}, a.block = false), "exit", 0x0051201Fu),
      ROW("51201f held 40h", 0x004267BAu, (a.matched = {0x0051201Fu}, a.held = 0x40), "exit", 0x0051201Fu),
      ROW("mode 3 on into unit 31", 0x004267F9u, (a.mode = 3, a.matched = {0x00512039u}, a.distance = 83),
          "guarded 0041CCCC", 0x00512039u),
      ROW("mode 3 on into unit 31, 84", 0x004267F9u, (a.mode = 3, a.matched = {0x00512039u}, a.distance = 84),
          "end_a", 0x00512039u),
      ROW("check_mode_3 outside mode 3", 0x004267F9u, (a.matched = {0x00512039u}), "exit"),
      // unit 31, ending through end_move_check
      ROW("512046", 0x00426833u, (a.matched = {0x00512046u}), "start 0041B515", 0x00512046u),
      ROW("512046 held 200h", 0x00426833u, (a.matched = {0x00512046u}, a.held = 0x200), "end_a", 0x00512046u),
      ROW("mode3 512060 57", 0x00426862u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 57),
          "guarded 0041C8E1", 0x00512060u),
      ROW("mode3 512060 56", 0x00426862u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 56), "end_a",
          0x00512060u),
      ROW("mode3 512060 108", 0x00426862u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 108),
          "guarded 0041C8E1", 0x00512060u),
      ROW("mode3 512060 109", 0x00426862u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 109), "end_a",
          0x00512060u),
      ROW("mode3 512060 mode 2", 0x00426862u, (a.mode = 2, a.matched = {0x00512060u}, a.distance = 60), "end_a"),
      ROW("code 2 at 10", 0x004268A5u, a.age = 64, "start 0041D0DA"),
      ROW("code 2 at 10 past 65536 requests", 0x004268A5u,
          (a.age = 64, harness_plant32(DRIVER + 0x18, COUNT + 0x10000u)), "end_a"),
      ROW("code 2 at 11", 0x004268A5u, a.history_a = ((COUNT - 11) << 16) | 2, "end_a"),
      ROW("code 2 stamped past the count", 0x004268A5u, (a.age = 64, a.history_a = ((COUNT + 5) << 16) | 2), "end_a"),
      ROW("code 3", 0x004268A5u, a.history_a = ((COUNT - 1) << 16) | 3, "end_a"),
      ROW("code 2 cooldown 63", 0x004268A5u, a.age = 63, "end_a"),
      ROW("code 2 held 20h", 0x004268A5u, a.held = 0x20, "end_a"),
      ROW("512053", 0x004268F6u, (a.matched = {0x00512053u}), "start 0041D26D", 0x00512053u),
      ROW("512053 held 100h", 0x004268F6u, (a.matched = {0x00512053u}, a.held = 0x100), "end_a", 0x00512053u),
      ROW("by mode 512060 in 3", 0x00426925u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 70),
          "guarded 0041C8E1", 0x00512060u),
      ROW("by mode 512060 in 3, no fall-back", 0x00426925u, (a.mode = 3, a.matched = {0x00512046u}), "end_a",
          0x00512060u),
      ROW("by mode 512060 other", 0x00426925u, (a.matched = {0x00512046u}), "start 0041B515", 0x00512046u),
      ROW("by mode 512060 other held 200h", 0x00426925u, (a.matched = {0x00512046u}, a.held = 0x200), "end_a",
          0x00512046u),
      ROW("by mode 512060 in 3, 56", 0x00426925u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 56), "end_a",
          0x00512060u),
      ROW("by mode 512060 in 3, 57", 0x00426925u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 57),
          "guarded 0041C8E1", 0x00512060u),
      ROW("by mode 512060 in 3, 108", 0x00426925u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 108),
          "guarded 0041C8E1", 0x00512060u),
      ROW("by mode 512060 in 3, 109", 0x00426925u, (a.mode = 3, a.matched = {0x00512060u}, a.distance = 109),
          "end_a", 0x00512060u),
      ROW("51206d m2e0", 0x00426993u, (a.matched = {0x0051206Du}), "start 0041C1F8", 0x0051206Du),
      ROW("51206d m2e0 held 2e0", 0x00426993u, (a.matched = {0x0051206Du}, a.held = 0x2E0), "end_a", 0x0051206Du),
      ROW("51206d m3c0", 0x004269C2u, (a.matched = {0x0051206Du}), "start 0041B515", 0x0051206Du),
      ROW("51206d m3c0 held 40h", 0x004269C2u, (a.matched = {0x0051206Du}, a.held = 0x40), "end_a", 0x0051206Du),
      ROW("mode3 51207a", 0x004269F1u, (a.mode = 3, a.matched = {0x0051207Au}), "guarded 0041CB31", 0x0051207Au),
      ROW("51206d m380", 0x00426A1Du, (a.matched = {0x0051206Du}), "start 0041B515", 0x0051206Du),
      ROW("51206d m380 held 80h", 0x00426A1Du, (a.matched = {0x0051206Du}, a.held = 0x80), "end_a", 0x0051206Du),
      ROW("51206d m380 held all but 380h", 0x00426A1Du, (a.matched = {0x0051206Du}, a.held = 0xFC7F),
          "start 0041B515", 0x0051206Du),
      ROW("5120a1 96", 0x00426A4Cu, (a.matched = {0x005120A1u}, a.age = 96), "start 0041B8B4", 0x005120A1u),
      ROW("5120a1 95", 0x00426A4Cu, (a.matched = {0x005120A1u}, a.age = 95), "end_a", 0x005120A1u),
      ROW("5120a1 held 20h", 0x00426A4Cu, (a.matched = {0x005120A1u}, a.held = 0x20), "end_a", 0x005120A1u),
      ROW("512087 m3c0", 0x00426A8Eu, (a.matched = {0x00512087u}, a.age = 96), "start 0041AA1D", 0x00512087u),
      ROW("512087 m3c0 95", 0x00426A8Eu, (a.matched = {0x00512087u}, a.age = 95), "end_a", 0x00512087u),
      ROW("512087 m3c0 held 40h", 0x00426A8Eu, (a.matched = {0x00512087u}, a.held = 0x40), "end_a", 0x00512087u),
      ROW("mode3 512094 92", 0x00426AD0u, (a.mode = 3, a.matched = {0x00512094u}, a.distance = 92), "end_a"),
      ROW("mode3 512094 93", 0x00426AD0u, (a.mode = 3, a.matched = {0x00512094u}, a.distance = 93),
          "guarded 0041B22B", 0x00512094u),
      ROW("mode3 512094 128", 0x00426AD0u, (a.mode = 3, a.matched = {0x00512094u}, a.distance = 128),
          "guarded 0041B22B", 0x00512094u),
      ROW("mode3 512094 129", 0x00426AD0u, (a.mode = 3, a.matched = {0x00512094u}, a.distance = 129), "end_a"),
      ROW("512087 m380 first", 0x00426B16u, (a.matched = {0x00512087u, 0x005120A1u}), "start 0041AA1D", 0x00512087u),
      ROW("512087 m380 second", 0x00426B16u, (a.matched = {0x005120A1u}), "start 0041B8B4", 0x00512087u,
          0x005120A1u),
      ROW("512087 m380 cooldown ends", 0x00426B16u, (a.matched = {0x00512087u, 0x005120A1u}, a.age = 95), "end_a",
          0x00512087u),
      ROW("512087 m380 first 96", 0x00426B16u, (a.matched = {0x00512087u}, a.age = 96), "start 0041AA1D",
          0x00512087u),
      ROW("512087 m380 first held 80h", 0x00426B16u, (a.matched = {0x00512087u}, a.held = 0x80), "end_a",
          0x00512087u),
      ROW("512087 m380 second 96", 0x00426B16u, (a.matched = {0x005120A1u}, a.age = 96), "start 0041B8B4",
          0x00512087u, 0x005120A1u),
      ROW("512087 m380 second 95", 0x00426B16u, (a.matched = {0x005120A1u}, a.age = 95), "end_a", 0x00512087u,
          0x005120A1u),
      ROW("512087 m380 second held 100h", 0x00426B16u, (a.matched = {0x005120A1u}, a.held = 0x100), "end_a",
          0x00512087u, 0x005120A1u),
      ROW("mode3 5120ae 80", 0x00426B96u, (a.mode = 3, a.matched = {0x005120AEu}, a.distance = 80),
          "guarded 0041AD03", 0x005120AEu),
      ROW("mode3 5120ae 81", 0x00426B96u, (a.mode = 3, a.matched = {0x005120AEu}, a.distance = 81), "end_a",
          0x005120AEu),
      ROW("41b0de_512046 opponent clear", 0x00426BE6u, (a.matched = {0x00512046u}), "start 0041B515", 0x00512046u),
      ROW("41b0de_512046 opponent flag", 0x00426BE6u, (a.matched = {0x00512046u}, a.opponent_flag = true),
          "end_a", 0x00512046u),
      ROW("41b0de_512046 held 20h", 0x00426BE6u, (a.matched = {0x00512046u}, a.held = 0x20), "end_a", 0x00512046u),
      ROW("by mode 5120ae in 3", 0x00426C25u, (a.mode = 3, a.matched = {0x005120AEu}, a.distance = 20),
          "guarded 0041AD03", 0x005120AEu),
      ROW("by mode 5120ae other", 0x00426C25u, (a.matched = {0x00512046u}), "start 0041B515", 0x00512046u),
      ROW("by mode 5120ae in 3, 80", 0x00426C25u, (a.mode = 3, a.matched = {0x005120AEu}, a.distance = 80),
          "guarded 0041AD03", 0x005120AEu),
      ROW("by mode 5120ae in 3, 81", 0x00426C25u, (a.mode = 3, a.matched = {0x005120AEu}, a.distance = 81), "end_a",
          0x005120AEu),
      ROW("by mode 5120ae other held 100h", 0x00426C25u, (a.matched = {0x00512046u}, a.held = 0x100), "end_a",
          0x00512046u),
      ROW("by mode 5120ae held 2a0", 0x00426C25u, (a.held = 0x2A0, a.age = 64), "start 0041B0DE", 0x00512046u),
      ROW("by mode 5120ae held 2a0 cooldown 63", 0x00426C25u, (a.held = 0x2A0, a.age = 63), "end_a", 0x00512046u),
      ROW("by mode 5120ae not away", 0x00426C25u, (a.held = 0x2A0, a.away = false), "end_a", 0x00512046u),
      ROW("by mode 5120ae held 3a0", 0x00426C25u, (a.held = 0x3A0, a.age = 64), "end_a", 0x00512046u),
      ROW("41b0de_512046 try recognised", 0x00426BE6u, (a.held = 0x2C0, a.age = 64), "start 0041B0DE"),
      ROW("41a4b8 try fails", 0x00426D54u, a.held = 0x240, "end_a"),
      ROW("41a4b8 try recognised", 0x00426D54u, (a.held = 0x240, a.directions = 0x04), "start 0041A4B8"),
      ROW("41a4b8 try, 0400h", 0x00426D54u, (a.held = 0x240, a.flags = 0x400), "start 0041A4B8"),
      ROW("5120c8", 0x00426D25u, (a.matched = {0x005120C8u}), "start 0041A313", 0x005120C8u),
      ROW("5120c8 held 80h", 0x00426D25u, (a.matched = {0x005120C8u}, a.held = 0x80), "end_a", 0x005120C8u),
      ROW("41a4b8 5120bb", 0x00426D5Eu, (a.mode = 3, a.matched = {0x005120BBu}), "guarded 0041A769", 0x005120BBu),
      ROW("41a4b8 5120bb mode 0", 0x00426D5Eu, (a.matched = {0x005120BBu}), "end_a"),
      ROW("41a4b8 5120bb try recognised", 0x00426D5Eu, (a.held = 0x240, a.directions = 0x04), "start 0041A4B8"),
      ROW("41a4b8 5120d5", 0x00426D8Fu, (a.matched = {0x005120D5u}), "start 0041B515", 0x005120D5u),
      ROW("41a4b8 5120d5 try recognised", 0x00426D8Fu, (a.held = 0x240, a.directions = 0x04), "start 0041A4B8"),
      ROW("41a4b8 5120d5 held 20h", 0x00426D8Fu, (a.matched = {0x005120D5u}, a.held = 0x20), "end_a", 0x005120D5u),
      ROW("41a4b8 5120c8 first", 0x00426DC3u, (a.matched = {0x005120C8u}), "start 0041A313", 0x005120C8u),
      ROW("41a4b8 5120c8 second", 0x00426DC3u, (a.matched = {0x005120D5u}), "start 0041B515", 0x005120C8u,
          0x005120D5u),
      ROW("41a4b8 5120c8 none", 0x00426DC3u, (void)0, "end_a", 0x005120C8u, 0x005120D5u),
      ROW("41a4b8 5120c8 first held 80h", 0x00426DC3u, (a.matched = {0x005120C8u}, a.held = 0x80), "end_a",
          0x005120C8u),
      ROW("41a4b8 5120c8 second held 200h", 0x00426DC3u, (a.matched = {0x005120D5u}, a.held = 0x200), "end_a",
          0x005120C8u, 0x005120D5u),
      // unit 31, ending through end_move_check_b
      ROW("by mode 5121b3 in 3", 0x00426E95u, (a.mode = 3, a.matched = {0x005121B3u}, a.distance = 57),
          "guarded 0041C7FD", 0x005121B3u),
      ROW("by mode 5121b3 in 3, 58", 0x00426E95u, (a.mode = 3, a.matched = {0x005121B3u}, a.distance = 58), "exit",
          0x005121B3u),
      ROW("by mode 5121b3 in 3, no fall-back", 0x00426E95u, (a.mode = 3, a.matched = {0x00512199u}), "exit",
          0x005121B3u),
      ROW("by mode 5121b3 first", 0x00426E95u, (a.matched = {0x00512199u, 0x0051218Cu}), "start 0041C492",
          0x00512199u),
      ROW("by mode 5121b3 second", 0x00426E95u, (a.matched = {0x0051218Cu, 0x005121A6u}), "start 0041B515",
          0x00512199u, 0x0051218Cu),
      ROW("by mode 5121b3 third", 0x00426E95u, (a.matched = {0x005121A6u}), "start 0041C3D9", 0x00512199u,
          0x0051218Cu, 0x005121A6u),
      ROW("by mode 5121b3 none", 0x00426E95u, (void)0, "exit", 0x00512199u, 0x0051218Cu, 0x005121A6u),
      ROW("mode3 5121da", 0x00426F14u, (a.mode = 3, a.matched = {0x005121DAu}, a.distance = 83), "guarded 0041CCCC",
          0x005121DAu),
      ROW("mode3 5121da 84", 0x00426F14u, (a.mode = 3, a.matched = {0x005121DAu}, a.distance = 84), "exit",
          0x005121DAu),
      ROW("mode3 5121da mode 2", 0x00426F14u, (a.mode = 2, a.matched = {0x005121DAu}, a.distance = 20), "exit"),
      ROW("5121c0", 0x00426F4Eu, (a.matched = {0x005121C0u}), "start 0041B515", 0x005121C0u),
      ROW("5121c0 none", 0x00426F4Eu, (void)0, "exit", 0x005121C0u),
      ROW("5121cd", 0x00426F6Du, (a.matched = {0x005121CDu}), "start 0040B530", 0x005121CDu),
      ROW("by mode 512201 in 3", 0x00426F8Cu, (a.mode = 3, a.matched = {0x00512201u}, a.distance = 100),
          "guarded 0041C8E1", 0x00512201u),
      ROW("by mode 512201 other", 0x00426F8Cu, (a.matched = {0x005121E7u}), "start 0041B515", 0x005121E7u),
      ROW("by mode 512201 in 3, 56", 0x00426F8Cu, (a.mode = 3, a.matched = {0x00512201u}, a.distance = 56), "exit",
          0x00512201u),
      ROW("by mode 512201 in 3, 57", 0x00426F8Cu, (a.mode = 3, a.matched = {0x00512201u}, a.distance = 57),
          "guarded 0041C8E1", 0x00512201u),
      ROW("by mode 512201 in 3, 108", 0x00426F8Cu, (a.mode = 3, a.matched = {0x00512201u}, a.distance = 108),
          "guarded 0041C8E1", 0x00512201u),
      ROW("by mode 512201 in 3, 109", 0x00426F8Cu, (a.mode = 3, a.matched = {0x00512201u}, a.distance = 109), "exit",
          0x00512201u),
      ROW("code 2 b", 0x00426FEAu, (a.held = 0x3E0, a.age = 64, a.age_cell = 0x00524CF4u), "start 0041D0DA"),
      ROW("code 2 b cooldown 63", 0x00426FEAu, a.age = 63, "exit"),
      ROW("code 2 b at 11", 0x00426FEAu, a.history_a = ((COUNT - 11) << 16) | 2, "exit"),
      ROW("code 2 b past 65536 requests", 0x00426FEAu,
          (a.held = 0x3E0, a.age = 64, a.age_cell = 0x00524CF4u, harness_plant32(DRIVER + 0x18, COUNT + 0x10000u)),
          "exit"),
      ROW("code 2 b stamped past the count", 0x00426FEAu,
          (a.held = 0x3E0, a.age = 64, a.age_cell = 0x00524CF4u, a.history_a = ((COUNT + 5) << 16) | 2), "exit"),
      ROW("code 2 b code 3", 0x00426FEAu, a.history_a = ((COUNT - 1) << 16) | 3, "exit"),
      ROW("5121f4", 0x0042702Bu, (a.matched = {0x005121F4u}), "start 0041D26D", 0x005121F4u),
      ROW("51221b", 0x0042704Au, (a.matched = {0x0051221Bu}), "start 0041B515", 0x0051221Bu),
      ROW("51220e", 0x0042704Au, (a.matched = {0x0051220Eu}), "start 0041C1F8", 0x0051221Bu, 0x0051220Eu),
      ROW("51221b none", 0x0042704Au, (void)0, "exit", 0x0051221Bu, 0x0051220Eu),
      ROW("mode3 512228", 0x00427084u, (a.mode = 3, a.matched = {0x00512228u}), "guarded 0041CB31", 0x00512228u),
      ROW("512235", 0x004270B0u, (a.matched = {0x00512235u}, a.age = 96), "start 0041B8B4", 0x00512235u),
      ROW("512235 cooldown 95", 0x004270B0u, (a.matched = {0x00512235u, 0x00512242u}, a.age = 95), "exit",
          0x00512235u),
      ROW("512242", 0x004270B0u, (a.matched = {0x00512242u}), "start 0041AA1D", 0x00512235u, 0x00512242u),
      ROW("512242 96", 0x004270B0u, (a.matched = {0x00512242u}, a.age = 96), "start 0041AA1D", 0x00512235u,
          0x00512242u),
      ROW("512242 cooldown 95", 0x004270B0u, (a.matched = {0x00512242u}, a.age = 95), "exit", 0x00512235u,
          0x00512242u),
      ROW("51224f", 0x004270B0u, (a.mode = 3, a.matched = {0x0051224Fu}, a.distance = 93), "guarded 0041B22B",
          0x00512235u, 0x00512242u, 0x0051224Fu),
      ROW("51224f 129", 0x004270B0u, (a.mode = 3, a.matched = {0x0051224Fu}, a.distance = 129), "exit",
          0x00512235u, 0x00512242u),
      ROW("51224f 92", 0x004270B0u, (a.mode = 3, a.matched = {0x0051224Fu}, a.distance = 92), "exit", 0x00512235u,
          0x00512242u),
      ROW("51224f 128", 0x004270B0u, (a.mode = 3, a.matched = {0x0051224Fu}, a.distance = 128), "guarded 0041B22B",
          0x00512235u, 0x00512242u, 0x0051224Fu),
      ROW("by mode 512276 in 3", 0x00427152u, (a.mode = 3, a.matched = {0x00512276u}, a.distance = 80),
          "guarded 0041AD03", 0x00512276u),
      ROW("by mode 512276 in 3, 81", 0x00427152u, (a.mode = 3, a.matched = {0x00512276u}, a.distance = 81), "exit",
          0x00512276u),
      ROW("by mode 512276 51225c", 0x00427152u, (a.matched = {0x0051225Cu}), "start 0041B515", 0x0051225Cu),
      ROW("by mode 512276 51225c flag", 0x00427152u, (a.matched = {0x0051225Cu}, a.opponent_flag = true), "exit",
          0x0051225Cu),
      ROW("by mode 512276 512269", 0x00427152u, (a.matched = {0x00512269u}, a.age = 64), "start 0041B0DE",
          0x0051225Cu, 0x00512269u),
      ROW("by mode 512276 512269 cooldown 63", 0x00427152u, (a.matched = {0x00512269u}, a.age = 63), "exit",
          0x0051225Cu, 0x00512269u),
      ROW("by mode 5122aa in 3", 0x004271E0u, (a.mode = 3, a.matched = {0x005122AAu}), "guarded 0041A769",
          0x005122AAu),
      ROW("by mode 5122aa 51229d", 0x004271E0u, (a.matched = {0x0051229Du}), "start 0041A313", 0x0051229Du),
      ROW("by mode 5122aa 512283", 0x004271E0u, (a.matched = {0x00512283u}), "start 0041B515", 0x0051229Du,
          0x00512283u),
      ROW("by mode 5122aa 512290", 0x004271E0u, (a.matched = {0x00512290u}), "start 0041A4B8", 0x0051229Du,
          0x00512283u, 0x00512290u),
      ROW("by mode 5122aa none", 0x004271E0u, (void)0, "exit", 0x0051229Du, 0x00512283u, 0x00512290u),
      // A failed sequence (or mode) ends the check even when every later step would let the move start:
      // no buttons held, the distance in range, the cooldowns run out.
      ROW("close none", 0x004266BDu, (a.mode = 3, a.distance = 10), "exit", 0x00512012u),
      ROW("512005 none", 0x004266F7u, (void)0, "exit", 0x00512005u),
      ROW("by mode 3, none", 0x00426726u, (a.mode = 3, a.distance = 20), "exit", 0x00512012u),
      ROW("51202c none", 0x0042678Bu, (void)0, "exit", 0x0051202Cu),
      ROW("51201f none", 0x004267BAu, (void)0, "exit", 0x0051201Fu),
      ROW("mode 3 on into unit 31, no sequence", 0x004267F9u, (a.mode = 3, a.distance = 83), "end_a", 0x00512039u),
      ROW("512046 none", 0x00426833u, (void)0, "end_a", 0x00512046u),
      ROW("mode3 512060 none", 0x00426862u, (a.mode = 3, a.distance = 60), "end_a", 0x00512060u),
      ROW("512053 none", 0x004268F6u, (void)0, "end_a", 0x00512053u),
      ROW("by mode 512060 in 3, none", 0x00426925u, (a.mode = 3, a.distance = 70), "end_a", 0x00512060u),
      ROW("by mode 512060 other, none", 0x00426925u, (void)0, "end_a", 0x00512046u),
      ROW("51206d m2e0 none", 0x00426993u, (void)0, "end_a", 0x0051206Du),
      ROW("51206d m3c0 none", 0x004269C2u, (void)0, "end_a", 0x0051206Du),
      ROW("mode3 51207a mode 2", 0x004269F1u, (a.mode = 2, a.matched = {0x0051207Au}), "end_a"),
      ROW("mode3 51207a none", 0x004269F1u, (a.mode = 3), "end_a", 0x0051207Au),
      ROW("51206d m380 none", 0x00426A1Du, (void)0, "end_a", 0x0051206Du),
      ROW("5120a1 none", 0x00426A4Cu, (void)0, "end_a", 0x005120A1u),
      ROW("512087 m3c0 none", 0x00426A8Eu, (void)0, "end_a", 0x00512087u),
      ROW("mode3 512094 mode 2", 0x00426AD0u, (a.mode = 2, a.matched = {0x00512094u}, a.distance = 100), "end_a"),
      ROW("mode3 512094 none", 0x00426AD0u, (a.mode = 3, a.distance = 100), "end_a", 0x00512094u),
      ROW("512087 m380 none", 0x00426B16u, (void)0, "end_a", 0x00512087u, 0x005120A1u),
      ROW("mode3 5120ae mode 2", 0x00426B96u, (a.mode = 2, a.matched = {0x005120AEu}, a.distance = 20), "end_a"),
      ROW("mode3 5120ae none", 0x00426B96u, (a.mode = 3, a.distance = 20), "end_a", 0x005120AEu),
      ROW("41b0de_512046 none", 0x00426BE6u, (void)0, "end_a", 0x00512046u),
      ROW("by mode 5120ae in 3, none", 0x00426C25u, (a.mode = 3, a.distance = 20), "end_a", 0x005120AEu),
      ROW("by mode 5120ae other, opponent flag", 0x00426C25u, (a.matched = {0x00512046u}, a.opponent_flag = true),
          "end_a", 0x00512046u),
      ROW("by mode 5120ae 2a0 not held", 0x00426C25u, (a.held = 0x280, a.age = 64), "end_a", 0x00512046u),
      ROW("5120c8 none", 0x00426D25u, (void)0, "end_a", 0x005120C8u),
      ROW("41a4b8 5120bb none", 0x00426D5Eu, (a.mode = 3), "end_a", 0x005120BBu),
      ROW("41a4b8 5120d5 none", 0x00426D8Fu, (void)0, "end_a", 0x005120D5u),
      ROW("by mode 5121b3 in 3, none", 0x00426E95u, (a.mode = 3, a.distance = 57), "exit", 0x005121B3u),
      ROW("mode3 5121da none", 0x00426F14u, (a.mode = 3, a.distance = 20), "exit", 0x005121DAu),
      ROW("5121cd none", 0x00426F6Du, (void)0, "exit", 0x005121CDu),
      ROW("by mode 512201 in 3, none", 0x00426F8Cu, (a.mode = 3, a.distance = 100), "exit", 0x00512201u),
      ROW("by mode 512201 other, none", 0x00426F8Cu, (void)0, "exit", 0x005121E7u),
      ROW("5121f4 none", 0x0042702Bu, (void)0, "exit", 0x005121F4u),
      ROW("mode3 512228 mode 2", 0x00427084u, (a.mode = 2, a.matched = {0x00512228u}), "exit"),
      ROW("mode3 512228 none", 0x00427084u, (a.mode = 3), "exit", 0x00512228u),
      ROW("51224f mode 2", 0x004270B0u, (a.mode = 2, a.matched = {0x0051224Fu}, a.distance = 100), "exit",
          0x00512235u, 0x00512242u),
      ROW("51224f none", 0x004270B0u, (a.mode = 3, a.distance = 100), "exit", 0x00512235u, 0x00512242u,
          0x0051224Fu),
      ROW("by mode 512276 in 3, none", 0x00427152u, (a.mode = 3, a.distance = 20), "exit", 0x00512276u),
      ROW("by mode 512276 other, none", 0x00427152u, (void)0, "exit", 0x0051225Cu, 0x00512269u),
      ROW("by mode 5122aa in 3, none", 0x004271E0u, (a.mode = 3), "exit", 0x005122AAu),
  };
  return rows;
}

// The first part checks result and sequence order for all rows of the table. The second part runs
// a smaller table that also pins the cooldown cells and forbidden-button masks, which the first
// part answers but does not compare.
TEST_F(MoveCheckTest, EachCheckStartsItsMoveOrEnds) {
  for (const CheckRow& row : check_rows()) {
    SCOPED_TRACE(row.name);
    // All rows share one test body, so the fixture is taken down and set up by hand between them.
    // The framework's own SetUp call is paired with the first TearDown here, and the last SetUp
    // with the framework's final TearDown.
    TearDown();
    sequences.clear();
    outcome.clear();
    away_esi = 0;
    // The answers go back to their permissive defaults, so a row describes just its differences
    // and inherits nothing from the row before.
    a = Answers{};
    SetUp();
    // The row's setup has to follow SetUp, because some rows plant another request count over the
    // one SetUp wrote. It has to precede run(), which copies mode and flags into guest memory.
    row.setup(a);
    // unit 31's first group ends through unit 30's end_move_check.
    harness_stub(END_MOVE_CHECK, [this] { end_with("end_a"); });
    EXPECT_EQ(run(row.entry), row.outcome);
    // The comparison covers order and number. It also shows where a check gives up: with distance
    // 92 the "mode3 512094" row expects an empty list, so the range is tested before any sequence
    // is tried.
    EXPECT_EQ(sequences, row.sequences);
    // A check switches to the watched process to ask about buttons. The ending routine must
    // nevertheless receive the check's own record, so the switch has to be undone by then.
    EXPECT_EQ(outcome_esi, CHECK);
    // A zero away_esi normally means that the question was not asked, and the test is skipped. For
    // 51201f with its sequence matched it is compared regardless, so a check that forgot to ask
    // would show 0 and fail.
    if (away_esi != 0 || (row.entry == 0x004267BAu && a.matched.count(0x0051201Fu))) {  // 51201f always asks once its sequence matched
      EXPECT_EQ(away_esi, WATCHED) << "the watched fighter's process is asked for its buttons";
    }
    // A search limited to position 0 acts as a prefix test. EDI is compared for started moves
    // alone, since the "exit" and "end_a" endings start nothing for a fighter.
    if (outcome.rfind("start", 0) == 0 || outcome.rfind("guarded", 0) == 0) {
      EXPECT_EQ(outcome_edi, FIGHTER) << "the move starts for the check's fighter";
    }
  }

  // The cooldown each check asks for, and the buttons that must not be held.
  struct AskRow {
    const char* name;
    uint32_t entry;
    // Zero means that no sequence is made to match; the "code 2" row depends on the default
    // history entry instead.
    uint32_t matched;
    // Both lists are compared whole, so an extra question fails just like a missing one. An empty
    // list states that the question must not be asked.
    std::vector<uint32_t> ages, none_masks;
  };
  // Each of these rows is set up so that its move starts. A check that gave up early could
  // otherwise leave a short log that looks right.
  const AskRow asks[] = {
      {"code 2", 0x004268A5u, 0, {0x00524CF4u}, {0x3E0u}},
      {"5120a1", 0x00426A4Cu, 0x005120A1u, {0x00524CECu}, {0x3A0u}},
      {"512087 m3c0", 0x00426A8Eu, 0x00512087u, {0x00524CE4u}, {0x3C0u}},
      {"512087 m380 first", 0x00426B16u, 0x00512087u, {0x00524CE4u}, {0x380u}},
      {"512087 m380 second", 0x00426B16u, 0x005120A1u, {0x00524CECu}, {0x380u}},
      {"512242", 0x004270B0u, 0x00512242u, {0x00524CE4u}, {}},
      {"by mode 512276 512269", 0x00427152u, 0x00512269u, {0x00524CDCu}, {}},
      {"512235", 0x004270B0u, 0x00512235u, {0x00524CECu}, {}},
      {"512046", 0x00426833u, 0x00512046u, {}, {0x3A0u}},
      {"512053", 0x004268F6u, 0x00512053u, {}, {0x380u}},
      {"by mode 512060 other", 0x00426925u, 0x00512046u, {}, {0x380u}},
      {"51206d m2e0", 0x00426993u, 0x0051206Du, {}, {0x2E0u}},
      {"51206d m3c0", 0x004269C2u, 0x0051206Du, {}, {0x3C0u}},
      {"41b0de_512046", 0x00426BE6u, 0x00512046u, {}, {0x3A0u}},
      {"by mode 5120ae other", 0x00426C25u, 0x00512046u, {}, {0x380u}},
      {"5120c8", 0x00426D25u, 0x005120C8u, {}, {0x3C0u}},
      {"41a4b8 5120d5", 0x00426D8Fu, 0x005120D5u, {}, {0x3A0u}},
      {"41a4b8 5120c8 first", 0x00426DC3u, 0x005120C8u, {}, {0x380u}},
      {"41a4b8 5120c8 second", 0x00426DC3u, 0x005120D5u, {}, {0x380u}},
  };
  for (const AskRow& row : asks) {
    SCOPED_TRACE(row.name);
    TearDown();
    // The sequence log is not cleared because this loop does not compare it.
    ages.clear();
    none_masks.clear();
    outcome.clear();
    a = Answers{};
    SetUp();
    harness_stub(END_MOVE_CHECK, [this] { end_with("end_a"); });
    if (row.matched) a.matched = {row.matched};
    // The expected cell answers with the default age of 1000 and all others with 0. A check
    // reading a different cell thus fails twice: in the log, and by not starting its move.
    if (!row.ages.empty()) a.age_cell = row.ages[0];  // only the cell the check stamps is old enough
    run(row.entry);
    EXPECT_EQ(ages, row.ages);
    EXPECT_EQ(none_masks, row.none_masks);
    // Any "start" is accepted here whatever its address, since the first table already compares
    // the addresses. The text is printed on failure to show how the check ended instead.
    EXPECT_EQ(outcome.rfind("start", 0), 0u) << outcome;
  }
}

// end_move_check in its own unit, and the distance test before the sequence.
TEST_F(MoveCheckTest, EndRoutinesExitTheProcess) {
  // No stub is in place for END_MOVE_CHECK yet, so its translated body runs and has to arrive at
  // PROCESS_EXIT.
  EXPECT_EQ(run(END_MOVE_CHECK), "exit");
  // Without this, the "exit" left by the first run would let the second expectation pass even if
  // its routine reached no ending at all.
  outcome.clear();
  EXPECT_EQ(run(0x00426E90u), "exit");
  harness_stub(END_MOVE_CHECK, [this] { outcome = "end_a"; });
  a.mode = 3;
  // This is one below the lower limit of 93 for 512094, so the check leaves on the distance test,
  // and the stub shows that it goes through END_MOVE_CHECK.
  a.distance = 92;
  EXPECT_EQ(run(0x00426AD0u), "end_a");  // unit 31 leaves for unit 30's end_move_check
}

// ---- try_move_41b0de and try_move_41a4b8 ---------------------------------------------------

class TryMoveTest : public MoveCheckTest {
 protected:
  // Calls the subroutine with a return address under the harness's own: a RET
  // comes back with ESP 4 higher than before; a recognised move drops one.
  std::string try_move(uint32_t entry) {
    // The record fields are planted again for each try, which also restores the flag word that a
    // recognised 41a4b8 move alters.
    prepare();
    // The extra word plays the part of the return address of the check that would call the
    // subroutine. A recognised move does not go back to that check, so it must discard this word
    // as well.
    guest_push32(HARNESS_SENTINEL_EIP);
    // ESP is read after the push. A plain return therefore ends at esp_before with the extra word
    // still in place, and a recognised move ends at esp_before + 4 with that word gone.
    esp_before = r(ESP);
    call(entry);
    // No ending stub has run if the text is empty, so the subroutine must have returned. This
    // holds only if the caller cleared outcome before the try.
    return outcome.empty() ? "ret" : outcome;
  }
  uint32_t esp_before = 0;
};

TEST_F(TryMoveTest, TryMove41b0de) {
  // The first case meets every condition at its edge: exactly the required buttons and the
  // smallest accepted age. The rows below then spoil one condition at a time.
  a.held = 0x2C0;
  a.age = 64;
  EXPECT_EQ(try_move(0x00426CDEu), "start 0041B0DE");
  EXPECT_EQ(r(ESP), esp_before + 4);  // the return address and the sentinel popped
  EXPECT_EQ(away_esi, WATCHED);
  // One cooldown question is expected, for the same cell that the "by mode 512276 512269" row
  // above pins for this move.
  EXPECT_EQ(ages, std::vector<uint32_t>({0x00524CDCu}));
  // Buttons 120h must be up in addition to 2C0h being down. The "held 20h" row tests this with
  // 2E0h, which contains the whole required mask and still has to be refused.
  EXPECT_EQ(none_masks, std::vector<uint32_t>({0x120u}));

  struct Row { const char* name; uint32_t held; uint32_t age; bool away; uint16_t flags; const char* result; };
  const Row rows[] = {
      {"2c0 not all held", 0x280, 64, true, 0, "ret"},
      {"not away", 0x2C0, 64, false, 0, "ret"},
      {"not away, 0400h", 0x2C0, 64, false, 0x400, "start 0041B0DE"},
      {"not away, 0001h", 0x2C0, 64, false, 0x0001, "ret"},
      {"cooldown 63", 0x2C0, 63, true, 0, "ret"},
      {"not away, 0800h", 0x2C0, 64, false, 0x800, "ret"},  // only 0400h skips the test
      {"not away, 0200h", 0x2C0, 64, false, 0x200, "ret"},
      {"held 20h", 0x2E0, 64, true, 0, "ret"},
  };
  // The logs of masks and ages are not compared in this loop and keep growing; just the outcome
  // and the away counter are reset.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    outcome.clear();
    away_calls = 0;
    a = Answers{};
    a.held = row.held;
    a.age = row.age;
    a.away = row.away;
    a.flags = row.flags;
    const std::string result = try_move(0x00426CDEu);
    EXPECT_EQ(result, row.result);
    // RET leaves the caller's return address; a start dropped it.
    EXPECT_EQ(r(ESP), esp_before + (result == "ret" ? 0 : 4));
    // A refused try returns into the middle of a check, which goes on using ESI as its own record.
    // The subroutine must restore it after asking about the watched process.
    if (result == "ret") {
      EXPECT_EQ(r(ESI), CHECK) << "the caller's ESI";
    }
    // The result alone would not show this, since a routine could ask and ignore the answer. The
    // counter proves that flag 0400h leaves the question out.
    if (row.flags & 0x400) {
      EXPECT_EQ(away_calls, 0);
    }
  }
  // A failed try returns to its caller: check_move_41b0de then ends.
  outcome.clear();
  // The earlier tries logged their masks too, so the list is emptied to leave the single question
  // of the next run.
  all_masks.clear();
  // No buttons are held now, so the subroutine fails on its first demand and the caller has to
  // carry on to its own end.
  a = Answers{};
  harness_stub(END_MOVE_CHECK, [this] { outcome = "end_a"; });
  EXPECT_EQ(run(0x00426BD0u), "end_a");
  // The single entry 2C0h shows that the check went through the subroutine and tried no other
  // button combination after it failed.
  EXPECT_EQ(all_masks, std::vector<uint32_t>({0x2C0u}));
  // Only bit 0800h takes the held-buttons chain instead.
  for (uint16_t flags : {0x0001, 0x0400, 0x1000}) {
    SCOPED_TRACE(flags);
    outcome.clear();
    all_masks.clear();
    a = Answers{};
    a.flags = flags;
    // The button log again tells the two paths apart: 2C0h belongs to the subroutine, while the
    // path for 0800h asks for 2A0h.
    EXPECT_EQ(run(0x00426BD0u), "end_a");
    EXPECT_EQ(all_masks, std::vector<uint32_t>({0x2C0u}));
  }
}

// This is the counterpart to the flag loop above: with 0800h the same entry decides by its own
// chain of button, away and cooldown tests.
TEST_F(MoveCheckTest, CheckMove41b0deWith0800hNeverCallsTheSubroutine) {
  a.flags = 0x800;
  // 2A0h lacks button 40h, so the subroutine's demand for 2C0h would fail with these buttons. A
  // start can only come from the other chain.
  a.held = 0x2A0;
  a.age = 64;
  EXPECT_EQ(run(0x00426BD0u), "start 0041B0DE");
  EXPECT_EQ(all_masks, std::vector<uint32_t>({0x2A0u}));  // never the subroutine's 2C0h
  // The forbidden mask is 100h here and not the subroutine's 120h; it could not include 20h, which
  // is part of the required 2A0h.
  EXPECT_EQ(none_masks, std::vector<uint32_t>({0x100u}));
  EXPECT_EQ(away_esi, WATCHED);  // away from the watched fighter's opponent
  EXPECT_EQ(ages, std::vector<uint32_t>({0x00524CDCu}));
}

TEST_F(TryMoveTest, TryMove41a4b8) {
  // This is the same address that prepare() plants at WATCHED + 24h, so finding it in the check's
  // record proves that it was copied from there.
  const uint32_t input_word = 0x00524BF8u;
  // Without 0400h: the watched input word address and bit 0001h are copied in.
  a.held = 0x240;
  a.directions = 0x04;
  // Bit 0001h starts clear while 0200h and 0002h are set. The expected 0203h shows that the new
  // bit is merged in and the other two survive.
  a.flags = 0x0202;
  // The marker differs from the expected address, so a copy that never happened cannot pass
  // unnoticed.
  harness_plant32(CHECK + 0x24, 0x11111111u);
  EXPECT_EQ(try_move(0x00426E22u), "start 0041A4B8");
  EXPECT_EQ(r(ESP), esp_before + 4);
  EXPECT_EQ(mem_read32(CHECK + 0x24), input_word);
  EXPECT_EQ(mem_read16(CHECK + 0x54), 0x0203u);
  // Direction bits are read once on this path; the answer 04h is what lets the move through.
  EXPECT_EQ(direction_calls, 1);
  EXPECT_EQ(none_masks, std::vector<uint32_t>({0x1A0u}));
  // Only bit 0001h is set: bit 0002h stays clear.
  outcome.clear();
  // A second run without bit 0002h catches a routine that sets more than bit 0001h: 0200h has to
  // become 0201h and not 0203h.
  a.flags = 0x0200;
  EXPECT_EQ(try_move(0x00426E22u), "start 0041A4B8");
  EXPECT_EQ(mem_read16(CHECK + 0x54), 0x0201u);

  // With 0400h: [ESI+24h] and bit 0001h stay, no directions are read.
  outcome.clear();
  direction_calls = 0;
  a.flags = 0x0400;
  // Zero directions would refuse the move if they were consulted, so the start itself confirms the
  // skip, as does the zero call count.
  a.directions = 0;
  harness_plant32(CHECK + 0x24, 0x11111111u);
  EXPECT_EQ(try_move(0x00426E22u), "start 0041A4B8");
  // The marker planted above must survive, because with 0400h the check keeps its own input word
  // address.
  EXPECT_EQ(mem_read32(CHECK + 0x24), 0x11111111u);
  EXPECT_EQ(mem_read16(CHECK + 0x54), 0x0400u);
  EXPECT_EQ(direction_calls, 0);

  struct Row { const char* name; uint32_t held; uint32_t directions; uint16_t flags; const char* result; };
  // The value 0Bh sets the three low bits around 04h but not 04h itself, so those rows isolate the
  // single bit that counts. With 0800h the directions are 0 and the move still starts, as 2C4h
  // replaces both the 240h and the direction demand.
  const Row rows[] = {
      {"240 not held", 0x200, 0x04, 0, "ret"},
      {"direction bit 4 clear", 0x240, 0x0B, 0, "ret"},
      {"0001h: direction bit 4 clear", 0x240, 0x0B, 0x0001, "ret"},
      {"0001h: 240 and direction 4", 0x240, 0x04, 0x0001, "start 0041A4B8"},
      {"1000h: 240 and direction 4", 0x240, 0x04, 0x1000, "start 0041A4B8"},  // only 0800h takes 2C4h
      {"held 100h", 0x340, 0x04, 0, "ret"},
      {"0800h: 2c4 and not 100h", 0x2C4, 0, 0x800, "start 0041A4B8"},
      {"0800h: 2c5 and not 100h", 0x2C5, 0, 0x800, "start 0041A4B8"},
      {"0800h: 240 is not enough", 0x240, 0x04, 0x800, "ret"},
      {"0800h: held 100h", 0x3C4, 0, 0x800, "ret"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    outcome.clear();
    a = Answers{};
    a.held = row.held;
    a.directions = row.directions;
    a.flags = row.flags;
    const std::string result = try_move(0x00426E22u);
    EXPECT_EQ(result, row.result);
    // The stack rule is the same as for try_move_41b0de: unchanged on refusal, one word dropped on
    // a start.
    EXPECT_EQ(r(ESP), esp_before + (result == "ret" ? 0 : 4));
    if (result == "ret") {
      EXPECT_EQ(r(ESI), CHECK) << "the caller's ESI";
      // EDI is checked as well as ESI here, because the calling check still needs its fighter if
      // it goes on to try a sequence.
      EXPECT_EQ(r(EDI), FIGHTER) << "the caller's EDI";
    }
  }
  // 41a4b8_5120c8 enters at the second entry: 2C4h without 0800h.
  outcome.clear();
  a = Answers{};
  // The flags are 0 and no direction is given, so the ordinary entry would refuse at the direction
  // test although 2C4h contains 240h. The start shows that this check demands 2C4h directly.
  a.held = 0x2C4;
  EXPECT_EQ(run(0x00426DC3u), "start 0041A4B8");
}

}  // namespace
