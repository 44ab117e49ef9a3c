#!/usr/bin/env python3
"""Reads gcovr's JSON report and lists the entries of tests/data/entries.tsv
whose code never ran, the share of translated/ lines that ran, and each
translated line that never ran (the real-mode drivers' lines apart).

An entry counts as run when the first line with a count at or after its
`case` label ran. A routine counts as never run when none of its entries ran;
the other entries that never ran are listed after the routines, as inner
entries (paths inside routines that do run).

Usage: coverage_entries.py ROOT COVERAGE_JSON
"""
import bisect
import collections
import json
import os
import re
import sys

CASE = re.compile(r"^\s*case 0x([0-9a-f]{8}):")
DRIVER_SOURCES = {"RM": "rm_drv.cpp", "SB16": "sb16_dig.cpp"}


def unit_order(unit):
    """Numbered units first, in order, then the drivers by name."""
    return (0, int(unit), "") if unit.isdigit() else (1, 0, unit)


def case_lines(root):
    """The `case` labels of each unit's source: unit -> {address: line}, and
    unit -> the source's path from the root. The drivers' entries are offsets
    in their own code, so each unit keeps its own table."""
    labels, sources = {}, {}
    for folder, _, files in os.walk(os.path.join(root, "translated")):
        for name in sorted(files):
            m = re.match(r"unit_(\d+)_[0-9a-f]+\.cpp$", name)
            unit = str(int(m.group(1))) if m else next(
                (u for u, n in DRIVER_SOURCES.items() if n == name), None)
            if unit is None:
                continue
            path = os.path.join(folder, name)
            sources[unit] = os.path.relpath(path, root)
            table = labels.setdefault(unit, {})
            with open(path, encoding="utf-8") as f:
                for number, text in enumerate(f, 1):
                    c = CASE.match(text)
                    if c:
                        table[int(c.group(1), 16)] = number
    return labels, sources


def line_counts(report):
    """file -> sorted [(line, count)] of the lines that carry a count."""
    counts = {}
    for entry in report["files"]:
        lines = [(l["line_number"], l["count"]) for l in entry["lines"]
                 if not l.get("gcovr/noncode", False)]
        counts[os.path.normpath(entry["file"])] = sorted(lines)
    return counts


def ran(counts, rel, label_line):
    lines = counts.get(rel, [])
    at = bisect.bisect_left(lines, (label_line,))
    return at < len(lines) and lines[at][1] > 0


def main():
    root, json_path = sys.argv[1], sys.argv[2]
    with open(json_path, encoding="utf-8") as f:
        counts = line_counts(json.load(f))
    labels, sources = case_lines(root)

    entries = []
    with open(os.path.join(root, "tests", "data", "entries.tsv"), encoding="utf-8") as f:
        next(f)
        for text in f:
            unit, address, routine, part = (text.rstrip("\n").split("\t") + [""] * 4)[:4]
            entries.append((unit, int(address, 16), routine, part))

    unlabelled = []
    status = []
    for unit, address, routine, part in entries:
        line = labels.get(unit, {}).get(address)
        if line is None:
            unlabelled.append((unit, address, routine, part))
            continue
        status.append((unit, address, routine, part, ran(counts, sources[unit], line)))

    routine_ran = collections.defaultdict(bool)
    for unit, _, routine, _, did in status:
        if routine:
            routine_ran[(unit, routine)] |= did

    never = collections.defaultdict(list)
    inner = collections.defaultdict(list)
    for unit, address, routine, part, did in status:
        if did:
            continue
        if routine and not routine_ran[(unit, routine)]:
            if all(r != routine for r, _, _ in never[unit]):
                never[unit].append((routine, address, part))
        else:
            inner[unit].append((routine, address, part))

    print(f"Routines that never ran: {sum(len(v) for v in never.values())}")
    for unit in sorted(never, key=unit_order):
        for routine, address, part in never[unit]:
            print(f"  unit {unit}: {routine} ({address:08X}h, {part})")
    print(f"Inner entries that never ran: {sum(len(v) for v in inner.values())}")
    for unit in sorted(inner, key=unit_order):
        for routine, address, part in inner[unit]:
            print(f"  unit {unit}: {address:08X}h {routine or '-'} ({part})")
    if unlabelled:
        print(f"Entries without a case label: {len(unlabelled)}")
        for unit, address, routine, part in unlabelled:
            print(f"  unit {unit}: {address:08X}h {routine or '-'} ({part})")

    total = hit = 0
    for rel, lines in counts.items():
        if rel.startswith("translated" + os.sep):
            total += len(lines)
            hit += sum(1 for _, count in lines if count > 0)
    share = 100.0 * hit / total if total else 0.0
    print(f"translated/ lines run: {hit} of {total} ({share:.1f} %)")
    print_lines_not_run(root, counts)


def print_lines_not_run(root, counts):
    """Every translated line with a count of 0, by file, with its text; the
    real-mode drivers' code is counted apart, as the tests drive it through
    its services rather than line by line."""
    drivers = os.path.join("translated", "drivers") + os.sep
    groups = {False: [], True: []}
    for rel in sorted(counts):
        if not rel.startswith("translated" + os.sep):
            continue
        missed = [line for line, count in counts[rel] if count == 0]
        if missed:
            groups[rel.startswith(drivers)].append((rel, missed))
    for is_driver, title in ((False, "Translated lines that no test ran"),
                             (True, "Lines of the real-mode drivers that no test ran")):
        files = groups[is_driver]
        print(f"{title}: {sum(len(m) for _, m in files)}")
        for rel, missed in files:
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                text = f.read().split("\n")
            for line in missed:
                print(f"  {rel}:{line}: {text[line - 1].strip()}")


if __name__ == "__main__":
    main()
