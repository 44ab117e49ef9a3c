#!/usr/bin/env python3
"""Sums up the register check of every guest call over a test run.

Run the tests with VX9_CALL_CHECK_REPORT set to an empty folder, then:

    tools/call_check_report.py FOLDER

Each test process leaves a file calls-<id>.tsv there (tests/support/call_check.cpp):
"# calls N", "# routines" with the addresses of the routines whose calls were
checked (their own runs and their stubs), then one line per routine that ran
itself: address, calls, the registers every call came back with (bit n for
register n: EAX ECX EDX EBX ESP EBP ESI EDI), the registers its row keeps and
the registers that were not 0 at one of its calls at least.

Prints the calls checked and the distinct routines among them, then every
register that a routine came back with in each of its calls although its row
does not keep it: a row to read again where a caller reads that register after
the call. Then every register a routine keeps that was 0 at each of its checked
calls: the check cannot tell such a register kept from one the routine clears,
so some test should call the routine with another value there."""
import collections
import os
import sys

REGS = ['EAX', 'ECX', 'EDX', 'EBX', 'ESP', 'EBP', 'ESI', 'EDI']
ENTRIES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'data', 'entries.tsv')


def routine_names():
    names = {}
    for line in open(ENTRIES):
        cells = line.rstrip('\n').split('\t')
        try:
            names[int(cells[1], 16)] = cells[2]
        except (IndexError, ValueError):
            pass
    return names


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit('usage: call_check_report.py FOLDER')
    folder = sys.argv[1]
    calls = 0
    routines = set()
    runs = collections.Counter()
    always = {}
    keeps = {}
    nonzero = collections.defaultdict(int)
    for name in sorted(os.listdir(folder)):
        if not (name.startswith('calls-') and name.endswith('.tsv')):
            continue
        for line in open(os.path.join(folder, name)):
            cells = line.rstrip('\n').split('\t')
            if cells[0] == '# calls':
                calls += int(cells[1])
            elif cells[0] == '# routines':
                routines.update(int(a, 16) for a in cells[1:])
            elif len(cells) == 5:
                address = int(cells[0], 16)
                runs[address] += int(cells[1])
                always[address] = always.get(address, 0xFF) & int(cells[2], 16)
                keeps[address] = int(cells[3], 16)
                nonzero[address] |= int(cells[4], 16)
    names_of = routine_names()
    print('%d calls checked, %d distinct routines (%d of them ran themselves)' % (calls, len(routines), len(runs)))

    def listing(registers_of, text):
        # The stack register is checked by the return itself.
        for address in sorted(runs):
            mask = registers_of(address) & ~(1 << REGS.index('ESP'))
            if mask:
                names = ' '.join(REGS[r] for r in range(8) if mask & (1 << r))
                print('%08X %s: %d calls, %s' % (address, names_of.get(address, '?'), runs[address], text % names))

    listing(lambda a: always[a] & ~keeps[a], 'always came back with %s, which its row does not keep')
    listing(lambda a: keeps[a] & ~nonzero[a], 'keeps %s, which was 0 at every call')

if __name__ == '__main__':
    main()
