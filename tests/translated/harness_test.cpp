// The guest harness running the hand-written test unit through the dispatch loop.
#include "runtime/clock.h"
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "support/test_env.h"
#include "tests/translated/test_unit.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <set>

namespace {

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    harness_add_unit(TEST_UNIT_FIRST, TEST_UNIT_END, test_unit_entry);
    harness_declare_releases(TEST_CALL_UNIT_5, 4);  // its RET 4 drops the argument
  }
};

TEST_F(HarnessTest, CallLoopsCallsAndReturnsThroughStub) {
  harness_plant32(0x10000, 5);
  harness_plant32(0x10004, 7);
  harness_plant32(0x10008, 0xFFFFFFFFu);
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 3);
  harness_set_reg(EBX, 0);
  const uint32_t esp = harness_reg(ESP);
  std::vector<uint32_t> seen_esi;
  harness_stub(
      TEST_OUTSIDE_ROUTINE,
      [&seen_esi] {
        seen_esi.push_back(g_cpu.regs[ESI]);
        g_cpu.regs[EBX] += 1;
      },
      StubContract{stub_regs({EAX, ECX, EDX, ESI}), stub_regs({EBX}), 0});

  ASSERT_TRUE(harness_call(TEST_SUM_WITH_CALLS));
  EXPECT_EQ(harness_reg(EAX), 11u);
  EXPECT_EQ(harness_reg(EBX), 3u);
  EXPECT_EQ(harness_reg(ECX), 0u);
  EXPECT_EQ(harness_reg(ESI), 0x1000Cu);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(seen_esi, (std::vector<uint32_t>{0x10004, 0x10008, 0x1000C}));
  EXPECT_EQ(harness_flags() & 0x40, 0x40u);  // ZF from the final DEC
  EXPECT_GT(harness_steps(), 3u);
}

TEST_F(HarnessTest, StubInsideAUnitWithoutCaseSeesItsArgument) {
  harness_stub(
      TEST_UNIT_5_TARGET,
      [] {
        // [ESP] is the return address, [ESP+4] the argument.
        EXPECT_EQ(mem_read32(g_cpu.regs[ESP]), 0x00380049u);
        g_cpu.regs[EAX] = mem_read32(g_cpu.regs[ESP] + 4) * 2;
      },
      StubContract{0, stub_regs({EAX}), 0});
  const uint32_t esp = harness_reg(ESP);
  guest_push32(21);
  ASSERT_TRUE(harness_call(TEST_CALL_UNIT_5));
  EXPECT_EQ(harness_reg(EAX), 42u);
  EXPECT_EQ(harness_reg(ESP), esp);  // RET 4 released the argument
}

// A stub keeps only what the routine it stands for keeps: the rest of the
// general registers (EBP too) hold poison, and the flags the routine does not
// return hold the fixed pattern, whatever the body left in them.
TEST_F(HarnessTest, StubKeepsOnlyWhatItsRoutineKeeps) {
  for (GuestReg reg : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) harness_set_reg(reg, 0x100u + reg);
  harness_set_flags(0x0202u | 0x0040u);  // ZF set, CF clear
  const uint32_t esp = harness_reg(ESP);
  harness_stub(
      TEST_OUTSIDE_ROUTINE,
      [] {
        g_cpu.regs[EAX] = 7;
        set_eflags(0x0202u | 0x0040u | 0x0001u);  // CF and ZF set by the body
      },
      StubContract{stub_regs({EBX}), stub_regs({EAX}), STUB_CF});
  ASSERT_TRUE(harness_call(TEST_OUTSIDE_ROUTINE));
  EXPECT_EQ(harness_reg(EAX), 7u);
  EXPECT_EQ(harness_reg(EBX), 0x100u + EBX);
  EXPECT_EQ(harness_reg(ESP), esp);
  for (GuestReg reg : {ECX, EDX, EBP, ESI, EDI}) EXPECT_EQ(harness_reg(reg), stub_poison(reg)) << reg;
  const uint32_t flags = harness_flags();
  EXPECT_EQ(flags & 0x0001u, 1u);     // CF as the body set it
  EXPECT_EQ(flags & 0x0040u, 0u);     // ZF from the pattern
  EXPECT_EQ(flags & 0x0080u, 0x80u);  // SF from the pattern
  EXPECT_EQ(flags & 0x0200u, 0x200u); // IF kept
}

// A guest memory access through an address formed from a stub's poison fails
// the test, naming the stub and the register: here the sum reads its second
// element through ESI, which the stub's contract does not keep. With ESI kept
// the same run passes (above). The register is the one whose poison lies
// nearest, a small displacement below it counting far more than one above.
TEST_F(HarnessTest, AddressesFormedFromAStubsPoisonFailTheTest) {
  harness_plant32(0x10000, 5);
  harness_plant32(0x10004, 7);
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 2);
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {}, StubContract{stub_regs({EAX, ECX, EDX}), 0, 0});
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_SUM_WITH_CALLS),
                          "guest memory access at DEAD6666h (entry 00380006h) through the poison that the stub of "
                          "00390000h left in ESI in test HarnessTest.AddressesFormedFromAStubsPoisonFailTheTest");

  // Each pair is reported once in a test; its further uses pass unreported.
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 2);
  EXPECT_TRUE(harness_call(TEST_SUM_WITH_CALLS));

  // EBP - 4 and EBX + 221Eh are both in reach: the frame's EBP is meant;
  // ESI + 88Ch lies nearer EDI's poison, but below it.
  harness_stub(TEST_ENDLESS_TARGET, [] {}, StubContract{0, 0, 0});
  ASSERT_TRUE(harness_call(TEST_ENDLESS_TARGET));
  EXPECT_NONFATAL_FAILURE(mem_read32(stub_poison(EBP) - 4), "stub of 00390010h left in EBP");
  EXPECT_NONFATAL_FAILURE(mem_read32(stub_poison(ESI) + 0x88C), "stub of 00390010h left in ESI");
  // Far from every poison, or near one no stub left: no failure.
  mem_read32(stub_poison(EDI) + 0x10000);
  harness_reset();
  mem_write32(stub_poison(ESI) + 0x3E, 1);
}

// A routine entered with a stub's poison in one of its inputs fails the test,
// naming the routine, the input, the stub and the register the stub left the
// poison in, whether the routine is a stub too or runs itself. An input that a
// routine takes only under a condition counts only while the condition holds:
// the linked objects' tag in ECX of fighter_object_create, only with EBX
// non-zero.
TEST_F(HarnessTest, InputsHandedOnFromAStubsPoisonFailTheTest) {
  constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;  // EAX kind, EBX, ECX when EBX is set, ESI process
  constexpr uint8_t ALL = stub_regs({EAX, ECX, EDX, EBX, EBP, ESI, EDI});
  harness_stub(FIGHTER_OBJECT_CREATE, [] {}, StubContract{ALL, 0, 0});
  harness_plant32(TEST_JUMP_POINTER, FIGHTER_OBJECT_CREATE);
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {}, StubContract{ALL & ~stub_regs({ESI}), 0, 0});
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_CALL_THEN_JUMP),
                          "routine fighter_object_create (00409F53h) entered with DEAD6666h in its input ESI, from the "
                          "poison that the stub of 00390000h left in ESI in test "
                          "HarnessTest.InputsHandedOnFromAStubsPoisonFailTheTest");

  // ECX poisoned too: no input while EBX is 0, one once EBX is set.
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {}, StubContract{ALL & ~stub_regs({ECX}), 0, 0});
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(EBX, 0);
  EXPECT_TRUE(harness_call(TEST_CALL_THEN_JUMP));
  harness_set_reg(EBX, 1);
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_CALL_THEN_JUMP),
                          "routine fighter_object_create (00409F53h) entered with DEAD1111h in its input ECX, from the "
                          "poison that the stub of 00390000h left in ECX");

  // A translated routine is checked as its unit starts it; a register that
  // is no input of it, or a value out of the poison's reach, passes.
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(EAX, stub_poison(ECX));
  EXPECT_NONFATAL_FAILURE(call_check_transfer(FIGHTER_OBJECT_CREATE),
                          "routine fighter_object_create (00409F53h) entered with DEAD1111h in its input EAX, from the "
                          "poison that the stub of 00390000h left in ECX");
  harness_set_reg(EAX, stub_poison(EDI) + 0x10000);
  harness_set_reg(EDX, stub_poison(ECX));
  call_check_transfer(FIGHTER_OBJECT_CREATE);
}

// Without a contract of its own a stub takes its routine's row: the write
// routine of the run-time library keeps ECX, ESI, EDI and EBP, and nothing
// else; an address no routine starts at keeps nothing.
TEST_F(HarnessTest, StubsTakeTheirRoutinesRow) {
  const StubContract write_raw = harness_routine_contract(0x0043A27Au);
  EXPECT_EQ(write_raw.keeps, stub_regs({ECX, EBP, ESI, EDI}));
  EXPECT_EQ(write_raw.returns & stub_regs({EBX, EDX}), 0u);
  const StubContract none = harness_routine_contract(TEST_OUTSIDE_ROUTINE);
  EXPECT_EQ(none.keeps | none.returns | none.flags, 0u);
}

// Routines whose callers branch on the carry they return: a stand-in for one
// hands back the carry its body set, either way.
TEST_F(HarnessTest, StubsOfCarryAnsweringRoutinesHandBackTheirCarry) {
  const struct {
    uint32_t address;
    const char* name;
  } routines[] = {{0x00409ABFu, "process_object_passed"},
                  {0x0040B9BFu, "holding_away_from_opponent"},
                  {0x0040B9EBu, "holding_toward_opponent"},
                  {0x0040BACEu, "opponent_is_input_controlled"}};
  for (const auto& routine : routines) {
    for (const uint32_t cf : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << routine.name << " CF " << cf);
      harness_stub(routine.address, [cf] { set_eflags((materialize_eflags() & ~1u) | cf); });
      ASSERT_TRUE(harness_call(routine.address));
      EXPECT_EQ(harness_flags() & 1u, cf);
    }
  }
}

// A called routine must come back with every register its row keeps: the
// write routine of the run-time library (0043A27Ah) keeps ECX, ESI, EDI and
// EBP. A stub body that changes one of them fails the test; one that leaves
// them passes; a test named in the opt-outs is not checked.
void call_write_raw_changing(GuestReg reg) {
  for (GuestReg r : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) harness_set_reg(r, 0x100u + r);
  harness_stub(0x0043A27Au, [reg] {
    if (reg != ESP) g_cpu.regs[reg] ^= 0x8000u;
  });
  harness_call(0x0043A27Au);
}

TEST_F(HarnessTest, CalledRoutineMustKeepWhatItsRowKeeps) {
  for (GuestReg reg : {ECX, EBP, ESI, EDI}) {
    EXPECT_NONFATAL_FAILURE(call_write_raw_changing(reg), "keeps");
  }
  call_write_raw_changing(EBX);  // not kept: no failure
  call_write_raw_changing(ESP);  // the body changes nothing
}

TEST_F(HarnessTest, KeepCheckOptOutStandsForUncheckedCalls) { call_write_raw_changing(ESI); }

// Every call the guest makes is checked against its callee's row as well,
// when the callee comes back to its return address: here the screen fill
// (00406D71h, which keeps EBP) runs inside call_unit_5 as a unit of its own
// that returns with RET, and the routine the test calls has no row at all.
uint32_t fill_clearing_ebp(uint32_t) {
  g_cpu.regs[EBP] = 0;
  return guest_pop32();
}
uint32_t fill_keeping_ebp(uint32_t) {
  g_cpu.regs[EAX] = 0;
  return guest_pop32();
}

TEST_F(HarnessTest, CallsInsideTheCalledRoutineAreCheckedAgainstTheirRows) {
  harness_add_unit(TEST_UNIT_5_TARGET, TEST_UNIT_5_TARGET + 1, fill_clearing_ebp);
  guest_push32(21);
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_CALL_UNIT_5),
                          "fill_screen_320x200 (00406D71h) keeps EBP but came back with 00000000h (was C0DE6666h) to "
                          "its caller's return address 00380049h in test "
                          "HarnessTest.CallsInsideTheCalledRoutineAreCheckedAgainstTheirRows");
  harness_add_unit(TEST_UNIT_5_TARGET, TEST_UNIT_5_TARGET + 1, fill_keeping_ebp);
  harness_set_reg(EBP, harness_start_reg(EBP));
  guest_push32(21);
  EXPECT_TRUE(harness_call(TEST_CALL_UNIT_5));
  EXPECT_EQ(harness_reg(EBP), harness_start_reg(EBP));
}

// The stack comes back as the routine's RET leaves it: the routine the test
// calls must drop exactly the arguments it removes, and so must each routine
// it calls (the screen fill, given a RET 4 here, returns with a plain RET).
TEST_F(HarnessTest, RoutinesComeBackWithTheStackTheirRetLeaves) {
  harness_add_unit(TEST_UNIT_5_TARGET, TEST_UNIT_5_TARGET + 1, fill_keeping_ebp);
  harness_declare_releases(TEST_CALL_UNIT_5, 0);
  guest_push32(21);
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_CALL_UNIT_5), "came back with ESP");
  harness_declare_releases(TEST_CALL_UNIT_5, 4);
  harness_declare_releases(0x00406D71u, 4);
  harness_set_reg(EBP, harness_start_reg(EBP));
  guest_push32(21);
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_CALL_UNIT_5),
                          "fill_screen_320x200 (00406D71h) came back to its caller's return address 00380049h with "
                          "ESP -4 bytes off: its RET releases 4 bytes of arguments");
}

TEST_F(HarnessTest, ExhaustedBudgetFailsInsteadOfHanging) {
  int calls = 0;
  harness_stub(TEST_ENDLESS_TARGET, [&calls] { ++calls; });
  EXPECT_NONFATAL_FAILURE(harness_call(TEST_ENDLESS, 100), "did not reach");
  EXPECT_EQ(harness_steps(), 100u);
  EXPECT_EQ(calls, 50);
}

TEST_F(HarnessTest, ResetRemovesStubsAndUnits) {
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {});
  harness_reset();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(dispatch_step(TEST_SUM_WITH_CALLS), testing::ExitedWithCode(1), "jump to unmapped address 00380000");
}

// A stop chosen by the test arrives at exactly that check, and the run comes
// back at the address the stopped pass was about to run, with its registers.
TEST_F(HarnessTest, AChosenStopArrivesAtItsCheckAndNotesWhereTheRunComesBack) {
  // A jump to itself stops at the fourth check of a unit's loop, no sooner.
  stop_seam_choose(3, StopKind::UNIT_PASS);
  EXPECT_EQ(dispatch_step(TEST_SPIN), TEST_SPIN);
  EXPECT_EQ(stop_seam_checks(), 4u);
  EXPECT_TRUE(stop_seam_stopped());
  EXPECT_FALSE(stop_seam_resumed());
  // No check inside a routine was made: choosing one stops nothing.
  stop_seam_choose(0, StopKind::IN_ROUTINE);
  harness_stub(TEST_OUTSIDE_ROUTINE, [] {}, StubContract{0xFF, 0, 0});
  harness_plant32(0x10000, 5);
  harness_plant32(0x10004, 7);
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 2);
  ASSERT_TRUE(harness_call(TEST_SUM_WITH_CALLS));
  EXPECT_FALSE(stop_seam_stopped());
  EXPECT_EQ(stop_seam_checks(), 0u);

  // The sum with a stop at each pass in turn: each comes back at an entry of
  // the routine with the registers of that moment, and the sum is the same.
  stop_seam_count(StopKind::UNIT_PASS);
  harness_set_reg(ESI, 0x10000);
  harness_set_reg(ECX, 2);
  ASSERT_TRUE(harness_call(TEST_SUM_WITH_CALLS));
  const uint64_t checks = stop_seam_checks();
  ASSERT_GT(checks, 6u);
  std::set<uint32_t> came_back;
  int stops_on_the_way_out = 0;
  for (uint64_t k = 0; k < checks; ++k) {
    SCOPED_TRACE(k);
    harness_set_reg(ESI, 0x10000);
    harness_set_reg(ECX, 2);
    stop_seam_choose(k, StopKind::UNIT_PASS);
    ASSERT_TRUE(harness_call(TEST_SUM_WITH_CALLS));
    EXPECT_TRUE(stop_seam_stopped());
    if (!stop_seam_resumed()) {
      // The pass after the RET finds the return address outside the unit:
      // a stop there hands it to the loop, which is back at the sentinel.
      ++stops_on_the_way_out;
      EXPECT_EQ(k, checks - 1);
      continue;
    }
    came_back.insert(stop_seam_resumed_at());
    const uint32_t esi = stop_seam_regs_at_resume()[ESI];
    EXPECT_TRUE(esi == 0x10000u || esi == 0x10004u || esi == 0x10008u) << std::hex << esi;
    EXPECT_EQ(harness_reg(EAX), 12u);
    EXPECT_EQ(harness_reg(ESI), 0x10008u);
  }
  // Every entry the run enters through the loop (the RET at 00380018h is
  // reached by falling through).
  EXPECT_EQ(came_back, (std::set<uint32_t>{0x00380000u, 0x00380006u, 0x0038000Du, 0x00380015u, 0x00380030u}));
  EXPECT_EQ(stops_on_the_way_out, 1);
}

// With the "timer" thread running, a guest loop closed by a backward jump
// comes back to the dispatch loop within about a millisecond.
TEST_F(HarnessTest, TimerThreadBreaksGuestLoops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!start_timer_thread()) std::exit(2);
        // A stop comes within a tick of host time; the bound is generous and
        // counts only the time the host gave (a missed stop never returns).
        HostShare host;
        for (int i = 0; i < 20; ++i) {
          const double start = host.wall_ms();
          if (dispatch_step(TEST_SPIN) != TEST_SPIN) std::exit(3);
          if ((host.wall_ms() - start) * host.share() > 1000.0) std::exit(4);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
