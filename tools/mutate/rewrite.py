"""Rewrites copies of the translated sources for the mutation build.

The memory accesses and calls become sites through the macros of
slip_prelude.h; what no macro can reach is rewritten here, in place and on
the same lines (so that a site's line is its line in the source):

  if (c)                 -> if (SLIP_IF(c))          (not `if constexpr`, not
                                                      an if with an init part)
  reg[R] = 0x10u;        -> reg[R] = SLIP_CONST_VALUE(0x10u);
  reg[R] = NAME;         -> reg[R] = SLIP_CONST_ADDRESS(NAME);
  set_low16(R, 5)        -> set_low16(R, SLIP_CONST_VALUE(5))   (and set_low8/set_high8)
  guest_push32(5)        -> guest_push32(SLIP_CONST_VALUE(5))   (and guest_push16)
  SLEEP(0x20u, ...)      -> SLEEP(SLIP_CONST_VALUE(0x20u), ...) (and M_SLEEP, SLEEP_THEN)
  inline (in a header)   -> static inline

  m_read(a)              -> ds_read32(a)     (a unit's one-line wrapper of an access)

and in the real-mode drivers, whose data goes through accessors of their own:

  put16(o, v)            -> SLIP_WRITE_WITH(put16, put8, 16, o, v)   (put8/put16)
  data8(o)               -> SLIP_READ_WITH(data8, data16, 8, o)      (data*/var*)
  push_return(r); RM_JUMP_BACK(t)  -> push_return(r); SLIP_NEAR_CALL(r) RM_JUMP_BACK(t)
"""
import re

# Headers that the test programs include themselves: an inline function in
# them must be the same in every object, so they stay as they are (the
# prelude includes them before its macros).
SHARED_HEADERS = {
    "translated/contract.h", "translated/ebp_stack.h", "translated/guest_data.h",
    "translated/index.h", "translated/units.h",
    "translated/drivers/driver_descriptors.h", "translated/drivers/real_mode_shape.h",
    "translated/rtl/mixer_routines.h", "translated/startup/midi_sequencer.h",
    "translated/startup/sound_library.h", "translated/system/system_layer.h",
}

LITERAL = r"(?:0[xX][0-9a-fA-F]+|[0-9]+)[uU]?"
NAME = r"[A-Z][A-Z0-9_]{2,}"
REGISTERS = {"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"}
WORD = re.compile(r"[A-Za-z_0-9]")


def mask(text):
    """The text with comments, string and character literals blanked (same length)."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'":
            # a digit separator (1'000) is no literal
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


def closing(masked, open_at):
    """Index of the parenthesis that closes the one at open_at."""
    depth = 0
    for i in range(open_at, len(masked)):
        if masked[i] == "(":
            depth += 1
        elif masked[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    raise ValueError("unbalanced parentheses at %d" % open_at)


def top_level_semicolon(masked, start, end):
    depth = 0
    for i in range(start, end):
        ch = masked[i]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == ";" and depth == 0:
            return True
    return False


def rewrite(path, text):
    masked = mask(text)
    edits = []  # (position, text to insert[, characters it replaces])

    def wrap(start, end, before, after=")"):
        edits.append((start, before))
        edits.append((end, after))

    # A unit's one-line wrappers of a dword access (m_read, m_write): each
    # use becomes the access itself, so that each is a site of its own.
    for m in re.finditer(r"inline (?:uint32_t|void) (\w+)\(uint32_t (\w+)(?:, uint32_t (\w+))?\) \{ "
                         r"(?:return )?(ds_(?:read|write)32)\(\2(?:, \3)?\); \}", masked):
        wrapper, access = m.group(1), m.group(4)
        for use in re.finditer(r"\b%s\(" % wrapper, masked):
            if use.start() == m.start(1):
                continue
            edits.append((use.start(), access + "(", len(wrapper) + 1))

    # Branches.
    for m in re.finditer(r"\bif\s*\(", masked):
        line_start = masked.rfind("\n", 0, m.start()) + 1
        if masked[line_start:m.start()].strip().startswith("#"):
            continue
        open_at = m.end() - 1
        close_at = closing(masked, open_at)
        if top_level_semicolon(masked, open_at + 1, close_at):
            continue
        if "stop_requested" in masked[open_at:close_at]:
            continue  # the stop checks: the dispatch loop comes back either way
        wrap(open_at + 1, close_at, "SLIP_IF(")

    # Constants loaded into a register, pushed, or handed to a sleep.
    for m in re.finditer(r"\breg\[(E[A-Z]{2})\]\s*=\s*(%s|%s)\s*;" % (LITERAL, NAME), masked):
        value = m.group(2)
        if value in REGISTERS:
            continue
        macro = "SLIP_CONST_ADDRESS(" if re.fullmatch(NAME, value) else "SLIP_CONST_VALUE("
        wrap(m.start(2), m.end(2), macro)
    for m in re.finditer(r"\b(?:set_low16|set_low8|set_high8)\(\s*E[A-Z]{2}\s*,\s*(%s)\s*\)" % LITERAL, masked):
        wrap(m.start(1), m.end(1), "SLIP_CONST_VALUE(")
    for m in re.finditer(r"\b(?:guest_push32|guest_push16|SLEEP|M_SLEEP|SLEEP_THEN)\(\s*(%s)\s*[,)]" % LITERAL, masked):
        wrap(m.start(1), m.end(1), "SLIP_CONST_VALUE(")

    # The real-mode drivers' own accessors and near calls.
    if "/drivers/" in path:
        pairs = {"data8": ("data16", 8), "data16": ("data8", 16), "var8": ("var16", 8), "var16": ("var8", 16)}
        puts = {"put8": ("put16", 8), "put16": ("put8", 16)}
        for m in re.finditer(r"\b(data8|data16|var8|var16|put8|put16)\(", masked):
            before = masked[max(0, m.start() - 20):m.start()]
            if re.search(r"(uint32_t|void)\s+$", before):
                continue  # the accessor's own definition
            open_at = m.end() - 1
            close_at = closing(masked, open_at)
            name = m.group(1)
            if name in pairs:
                other, width = pairs[name]
                edits.append((m.start(), "SLIP_READ_WITH(%s, %s, %d, " % (name, other, width), len(name) + 1))
            else:
                other, width = puts[name]
                edits.append((m.start(), "SLIP_WRITE_WITH(%s, %s, %d, " % (name, other, width), len(name) + 1))
        for m in re.finditer(r"\bpush_return\((%s)\);\s*(?=RM_JUMP_BACK\(|RM_GOTO\()" % LITERAL, masked):
            edits.append((m.end(), "SLIP_NEAR_CALL(%s) " % m.group(1)))

    # Apply in order; an accessor's edit drops its name and "(" (the macro's
    # own "(" stands in for it).
    edits = [e if len(e) == 3 else (e[0], e[1], 0) for e in edits]
    edits.sort(key=lambda e: (e[0], e[2] > 0))  # at one place: insertions, then a replacement
    pieces = []
    last = 0
    for pos, ins, skip in edits:
        if pos > last:
            pieces.append(text[last:pos])
        pieces.append(ins)
        last = max(last, pos + skip)
    pieces.append(text[last:])
    result = "".join(pieces)
    if path.endswith(".h"):
        # A header's inline functions become each object's own: their sites
        # differ from object to object, and the linker must keep every copy.
        result = re.sub(r"(?m)^(\s*)inline\b", r"\1static inline", result)
    assert result.count("\n") == text.count("\n"), path
    return result
