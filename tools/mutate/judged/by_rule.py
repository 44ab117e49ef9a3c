"""Survivors judged by a rule instead of a line each: sites that a given use
of a helper can never run, proved from the helper's own shape. `mutate.py`
adds what `judge(sites, root)` returns to the judged tables (as the table
`by_rule.py`).

The one rule: the traced entries of the sound library (units 32 and 33) run
one stage of traced_entry.h's `traced_step` per `case` of their unit:

    case <resume[i]>:  GOTO_ENTRY(traced_step(row, i + 1));

Each such use is a site of its own for every site of traced_step's body;
but the use with stage N runs only the block `case N:` of traced_step's
switch (`default:` for a stage past the last case) and the lines outside
the switch's blocks. A slip in another block of that use's copy cannot run.
(The helpers traced_step calls have their sites per call inside
traced_step, not per use of it.)
"""
import os
import re

TRACED = "translated/startup/traced_entry.h"
USE = re.compile(r"\btraced_step\(\s*\w+\s*,\s*(\d+)\s*\)")
STEP = re.compile(r"^inline\b[^(]*\btraced_step\s*\(")
CASE = re.compile(r"^\s*(?:case\s+(\d+)\s*:|default\s*:)")


def _shape(root):
    """The blocks of traced_step's switch: [(stage, or None for default,
    first line, last line)]."""
    with open(os.path.join(root, TRACED)) as f:
        lines = f.read().split("\n")
    start = next(n for n, text in enumerate(lines, 1) if STEP.match(text))
    depth, end = 0, start
    for end in range(start, len(lines) + 1):
        depth += lines[end - 1].count("{") - lines[end - 1].count("}")
        if depth == 0 and "}" in lines[end - 1]:
            break
    blocks = []
    for n in range(start, end + 1):
        m = CASE.match(lines[n - 1])
        if m:
            if blocks:
                blocks[-1][2] = n - 1
            blocks.append([int(m.group(1)) if m.group(1) else None, n, end])
    return blocks


def judge(sites, root):
    """key -> (reason kind, reason) for the sites the rule proves unreachable."""
    blocks = _shape(root)
    stages = {stage for stage, _, _ in blocks if stage is not None}
    judged = {}
    for s in sites:
        if s["file"] != TRACED or s["routine"] != "traced_step" or "@" not in s["key"]:
            continue
        m = USE.search(s["key"].split("@", 1)[1].split("|")[2])
        if not m:
            continue
        stage = int(m.group(1))
        runs = stage if stage in stages else None
        block = next((b for b in blocks if b[1] <= s["line"] <= b[2]), None)
        if block is None or block[0] == runs:
            continue  # outside the switch's blocks, or in the stage's own: it runs
        judged[s["key"]] = ("unreachable", "this use runs only stage %d of traced_step; the site lies in the block "
                                           "of %s" % (stage, "stage %d" % block[0] if block[0] is not None
                                                      else "no stage used"))
    return judged
