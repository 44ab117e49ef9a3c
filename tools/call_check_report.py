#!/usr/bin/env python3
"""Sums up the register check of every guest call over a test run.

Run the tests with VX9_CALL_CHECK_REPORT set to an empty folder, then:

    tools/call_check_report.py FOLDER

Each test process leaves a file calls-<id>.tsv there (tests/support/call_check.cpp):
"# calls N", "# routines" with the addresses of the routines whose calls were
checked (their own runs and their stubs), then one line per routine that ran
itself: address, calls, the registers every call came back with (bit n for
register n: EAX ECX EDX EBX ESP EBP ESI EDI) and the registers its row keeps.

Prints the calls checked and the distinct routines among them, then every
register that a routine came back with in each of its calls although its row
does not keep it: a row to read again where a caller reads that register after
the call."""
import collections
import os
import sys

REGS = ['EAX', 'ECX', 'EDX', 'EBX', 'ESP', 'EBP', 'ESI', 'EDI']


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit('usage: call_check_report.py FOLDER')
    folder = sys.argv[1]
    calls = 0
    routines = set()
    runs = collections.Counter()
    always = {}
    keeps = {}
    for name in sorted(os.listdir(folder)):
        if not (name.startswith('calls-') and name.endswith('.tsv')):
            continue
        for line in open(os.path.join(folder, name)):
            cells = line.rstrip('\n').split('\t')
            if cells[0] == '# calls':
                calls += int(cells[1])
            elif cells[0] == '# routines':
                routines.update(int(a, 16) for a in cells[1:])
            elif len(cells) == 4:
                address = int(cells[0], 16)
                runs[address] += int(cells[1])
                always[address] = always.get(address, 0xFF) & int(cells[2], 16)
                keeps[address] = int(cells[3], 16)
    print('%d calls checked, %d distinct routines (%d of them ran themselves)' % (calls, len(routines), len(runs)))
    for address in sorted(runs):
        extra = always[address] & ~keeps[address] & ~(1 << REGS.index('ESP'))
        if extra:
            names = ' '.join(REGS[r] for r in range(8) if extra & (1 << r))
            print('%08X: %d calls, always came back with %s, which its row does not keep' % (address, runs[address], names))


if __name__ == '__main__':
    main()
