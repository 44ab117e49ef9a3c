"""Rewrites copies of the translated sources for the mutation build.

Every place where a translator can slip becomes a site: the memory accesses
and calls through the macros of slip_prelude.h, everything else here, in
place and on the same lines (so that a site's line is its line in the
source). All of it happens in a unit's statements only: function bodies,
the unit's switch and macro bodies; case labels, constant expressions,
template arguments and declarations at namespace scope stay as they are.

  if (c)                -> if (SLIP_IF(c))                      branch
  while (c), for (;c;)  -> while (slip_flip<..., SLIP_LOOP>(c))  loop
  c ? a : b             -> slip_flip<..., SLIP_TERNARY>(c) ? a : b
  a && b  (a condition) -> slip_term<..., true>(a) && slip_term<..., true>(b)
                           (each term of a condition with several dropped)
  x < y                 -> slip_compare<..., SLIP_OP_LT>(x, y)   bound one more
                           and one less, signed and unsigned swapped, strict
                           and non-strict swapped (== and != only the bound)
  5                     -> slip_literal<...>(5)                 one more, one less
  0x00524B40u, NAME     -> slip_address<...>(NAME)              the next element
                           (a data address that no access already names)
  PLAYER1_X             -> (slip_swap<...>() ? PLAYER2_X : PLAYER1_X)
  ds_read32(reg[ESI] + 0x30) -> (slip_swap<...>() ? reg[ESI] : ...)
                           (the fighter's own record or object for its opponent's)
  guest_sub(a, b, 4)    -> guest_sub(a, b, slip_size<...>(4))   another width
  #define JUMP_OUT(t) return (t)  -> the tail jump can be left out
  return OTHER_UNIT;    -> do { if (!slip_tail<...>()) return OTHER_UNIT; } while (0);
  if (c), while (c), c ? a : b  -> also forced true and false
  x = a && b            -> slip_bool<...>(a && b), and its terms (true:bool, false:bool, term:bool)
  NAME (not known above), ns::NAME  -> (slip_literal_form<..., SLIP_FORM_NAMED>)(NAME)
  'c'                   -> (slip_literal_form<..., SLIP_FORM_CHAR>)('c')
  x & 0x0Fu             -> x & (slip_mask<..., 0x1Full, ...>)(slip_literal<...>(0x0Fu))
  helper(TABLE_A)       -> helper(slip_neighbour<...>(TABLE_A, TABLE_B))  (TABLE_B handed on another line)
  ds_read16(reg[ESI] + 0x54)  -> the opponent's record for the fighter's own (swap:record)
  (slip_lt<..., 8>)(ds_read8(a), 0x80)  -> the byte or word compare read signed (guest_sign)
  helper(x)             -> helper<SLIP_CALLER_HERE>(x), with
  inline T helper(...)  -> template <SlipCaller slip_caller_ = SlipCaller{}> static inline T helper(...)
                           so that every call of a helper has sites of its own
  inline (in a header)  -> static inline
  m_read(a)             -> ds_read32(a)     (a unit's one-line wrapper of an access)

and in the real-mode drivers, whose data goes through accessors of their own:

  put16(o, v)           -> SLIP_WRITE_WITH(put16, put8, 16, o, v)   (put8/put16)
  data8(o)              -> SLIP_READ_WITH(data8, data16, 8, o)      (data*/var*)
  push_return(r); RM_JUMP_BACK(t)  -> push_return(r); SLIP_NEAR_CALL(r) RM_JUMP_BACK(t)

The headers that the test programs include themselves (SHARED_HEADERS) stay
as they are; their functions and macros are copied, rewritten the same way,
into one header of the copies (shared_copies), as function templates beside
the originals, and the units' calls go to the copies.
"""
import collections
import os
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
# Of those, the ones whose routines the units run and whose code is copied
# with sites into the shared copies (None: every function; else these names).
COPIED_SHARED = {
    "translated/contract.h": {"string_step", "string_read", "string_write", "rep_movsd_fast", "string_movs",
                              "string_stos", "string_lods", "repeat_goes_on", "string_cmps", "string_scas",
                              "store_quotient", "division_dividend", "guest_div", "guest_idiv"},
    "translated/rtl/mixer_routines.h": None,
    "translated/startup/midi_sequencer.h": None,
    "translated/startup/sound_library.h": None,
    "translated/system/system_layer.h": None,
    "translated/drivers/real_mode_shape.h": None,
}
SHARED_COPIES = "translated/slip_shared.h"

LITERAL_TOKEN = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|[0-9]+)([uUlL]*)(?![\w.])")
LITERAL = r"(?:0[xX][0-9a-fA-F]+|[0-9]+)[uU]?"
NAME = r"[A-Z][A-Z0-9_]{2,}"
REGISTERS = {"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"}
CODE_FIRST, CODE_END = 0x00400000, 0x00500000  # the game's code object
DATA_FIRST, DATA_END = 0x00500000, 0x01000000  # its data object and above
KEYWORDS_BEFORE_EXPRESSION = {"return", "case", "else", "do", "co_return", "throw"}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "alignof", "decltype",
                 "static_assert", "defined", "TRANSLATED_UNIT", "REAL_MODE_DRIVER"}
# The operand size of the flag and string helpers: its slip is another width.
SIZED_CALLS = {"guest_add": 2, "guest_adc": 2, "guest_sub": 2, "guest_sbb": 2, "guest_logic": 1, "guest_inc": 1,
               "guest_dec": 1, "guest_neg": 1, "guest_shl": 2, "guest_shr": 2, "guest_sar": 2, "guest_rol": 2,
               "guest_ror": 2, "guest_mul": 1, "guest_imul1": 1, "guest_imul": 2, "guest_div": 1, "guest_idiv": 1,
               "string_movs": 0, "string_stos": 0, "string_lods": 0, "string_cmps": 0, "string_scas": 0,
               "string_read": 1, "string_write": 2, "port_in": 1, "port_out": 2}
# Code addresses handed on (resume points, jump targets) are no literal slips.
CODE_ARGUMENTS = {"GOTO_ENTRY": (0,), "RM_GOTO": (0,), "RM_JUMP_BACK": (0,), "push_return": (0,),
                  "JUMP_OUT": (0,), "JUMP": (0,), "LEAVE_UNIT": (0,), "CALL_OUT": (1,), "CALL_ENTRY": (1,),
                  "EBP_CALL": (1,), "EBP_CALL_OUT": (1,), "guest_interrupt": (1,), "INT_STUB": (1,)}
ACCESSORS = re.compile(r"\b(?:ds|ss|mem|stack)_(?:read|write)(?:8|16|32)\(|\b(?:data|var|put)(?:8|16)\(")
TYPE_WORD = re.compile(r"^(?:u?int(?:8|16|32|64)_t|int|unsigned|char|bool|short|long|size_t|auto|const|\w+_t)$")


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


def closing(masked, open_at, opener="(", closer=")"):
    """Index of the bracket that closes the one at open_at."""
    depth = 0
    for i in range(open_at, len(masked)):
        if masked[i] == opener:
            depth += 1
        elif masked[i] == closer:
            depth -= 1
            if depth == 0:
                return i
    raise ValueError("unbalanced brackets at %d" % open_at)


def split_top_level(scan, start, end, separator):
    """[(start, end)] of the parts of scan[start:end] between the separators
    that no bracket holds."""
    out = []
    depth = 0
    last = start
    for k in range(start, end):
        ch = scan[k]
        if ch in "([{" or ch == TEMPLATE_OPEN:
            depth += 1
        elif ch in ")]}" or ch == TEMPLATE_CLOSE:
            depth -= 1
        elif ch == separator and depth == 0:
            out.append((last, k))
            last = k + 1
    out.append((last, end))
    return out


# ---- the structure of a source ------------------------------------------------

TEMPLATE_OPEN, TEMPLATE_CLOSE = "\x01", "\x02"
OPENERS = "([" + TEMPLATE_OPEN  # the brackets an expression nests in
CLOSERS = ")]" + TEMPLATE_CLOSE
TEMPLATE_CONTENT = re.compile(r"^[\w\s:,*&\x01\x02]*$")


def mark_templates(masked):
    """The masked text with template argument brackets (static_cast<T>,
    std::array<T, 4>, template <...>) turned into \\x01 and \\x02, so that
    they are neither compares nor shifts."""
    out = list(masked)
    n = len(masked)
    for m in re.finditer(r"(\btemplate\s*|[\w]|\x02)<(?![<=])", masked):
        lt = m.end() - 1
        if lt > 0 and masked[lt - 1] == "<":
            continue
        depth = 0
        j = lt
        while j < n:
            c = masked[j]
            if c == "<":
                depth += 1
            elif c == ">":
                if masked[j - 1] == "-":
                    pass
                else:
                    depth -= 1
                    if depth == 0:
                        break
            elif c in ";{}":
                j = n
                break
            elif c == "(":
                try:
                    j = closing(masked, j)
                except ValueError:
                    j = n
                    break
            j += 1
        if j >= n:
            continue
        inner = masked[lt + 1:j]
        keyword = m.group(1).startswith("template")
        word_before = re.search(r"(\w+)\s*$", masked[:lt])
        known = word_before and (word_before.group(1).endswith("_cast") or word_before.group(1) in
                                 ("array", "numeric_limits", "conditional_t", "is_same_v", "make_signed_t",
                                  "make_unsigned_t", "min", "max", "clamp", "bit_cast", "atomic", "vector",
                                  "initializer_list", "unique_ptr", "function", "pair", "tuple", "span"))
        if keyword or known or TEMPLATE_CONTENT.match(inner.replace("(", " ").replace(")", " ")):
            if "\n\n" in inner:
                continue
            out[lt] = TEMPLATE_OPEN
            out[j] = TEMPLATE_CLOSE
    return "".join(out)


def directive_spans(masked):
    """(start, end, is_define, body_start) of each preprocessor directive,
    continuation lines included."""
    spans = []
    for m in re.finditer(r"(?m)^[ \t]*#", masked):
        start = m.start()
        end = start
        while True:
            nl = masked.find("\n", end)
            if nl < 0:
                end = len(masked)
                break
            if masked[nl - 1] == "\\":
                end = nl + 1
                continue
            end = nl
            break
        d = re.match(r"[ \t]*#\s*define\s+(\w+)(\([^)]*\))?", masked[start:end])
        body = start + d.end() if d else None
        spans.append((start, end, d is not None, body, d.group(1) if d else None, bool(d and d.group(2))))
    return spans


class Structure:
    """Where a source's statements are: function bodies, the unit's switch,
    macro bodies; and its functions at namespace scope."""

    def __init__(self, scan):
        self.scan = scan
        n = len(scan)
        self.in_body = bytearray(n)
        self.constant = bytearray(n)
        self.directives = directive_spans(scan)
        code = list(scan)
        for start, end, *_ in self.directives:
            for k in range(start, end):
                if code[k] != "\n":
                    code[k] = " "
        code = "".join(code)
        self.code = code
        # The unit's switch: TRANSLATED_UNIT(...) ... TRANSLATED_UNIT_END.
        units = []
        for m in re.finditer(r"\b(TRANSLATED_UNIT|REAL_MODE_DRIVER)\s*\(", code):
            close = closing(code, m.end() - 1)
            end = code.find(m.group(1) + "_END", close)
            if end < 0:
                end = n
            units.append((close + 1, end))
            self.mark(self.in_body, close + 1, end)
        self.units = units
        # Functions at namespace scope.
        self.functions = []  # dict(name, head_start, name_at, open, close, anonymous, namespace)
        self.declarations = []  # (head_start, name_at, name) of function declarations at namespace scope
        stack = []  # ("ns", name) / ("func",) / ("other",)
        last = 0  # the end of the last statement or block at this level
        i = 0
        while i < n:
            c = code[i]
            inside_unit = any(a <= i < b for a, b in units)
            if c == "{" and not inside_unit:
                head = code[last:i]
                kind = self.classify(head, stack)
                if kind[0] == "func":
                    close = closing(code, i, "{", "}")
                    info = self.function_info(head, last, i, close, stack)
                    if info:
                        self.functions.append(info)
                    self.mark(self.in_body, i + 1, close)
                    i = close + 1
                    last = i
                    continue
                stack.append(kind)
                last = i + 1
            elif c == "}" and not inside_unit:
                if stack:
                    stack.pop()
                last = i + 1
            elif c == ";" and not inside_unit and all(k[0] == "ns" for k in stack):
                head = code[last:i]
                d = re.search(r"\b(\w+)\s*\([^()]*(?:\([^()]*\)[^()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?$", head)
                if d and "=" not in head and d.group(1) not in NOT_FUNCTIONS and re.search(r"\w\s+[\w*&]", head[:d.start()] + " x"):
                    self.declarations.append((last + len(head) - len(head.lstrip()), last + d.start(1), d.group(1)))
                last = i + 1
            elif inside_unit:
                # skip the unit's switch as a whole
                end = next(b for a, b in units if a <= i < b)
                i = end
                last = end
                continue
            i += 1
        # Macro bodies are statements too.
        for start, end, is_define, body, name, has_params in self.directives:
            if is_define and body is not None:
                self.mark(self.in_body, body, end)
        self.mark_constant_contexts()

    @staticmethod
    def mark(array, start, end):
        for k in range(max(start, 0), min(end, len(array))):
            array[k] = 1

    @staticmethod
    def classify(head, stack):
        h = head.strip()
        if re.search(r"\bnamespace\b", h) or re.match(r'extern\s+"', h):
            m = re.search(r"\bnamespace\s+([\w:]*)", h)
            return ("ns", m.group(1) if m else "")
        if any(k[0] != "ns" for k in stack):
            return ("other",)
        if re.match(r"(?:template\s*\x01.*\x02\s*)?(struct|class|union|enum)\b", h, re.S):
            return ("other",)
        flat = h
        while True:
            shorter = re.sub(r"\([^()]*\)", "", flat)
            if shorter == flat:
                break
            flat = shorter
        if "=" in flat.replace("==", ""):
            return ("other",)
        if re.search(r"\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:\x01\x02 ]+)?\s*$", h):
            return ("func",)
        return ("other",)

    def function_info(self, head, head_start, open_at, close_at, stack):
        code = self.code
        # The parameter list: the last top-level parenthesis group of the head.
        j = head.rstrip().rfind(")")
        depth = 0
        k = j
        while k >= 0:
            if head[k] == ")":
                depth += 1
            elif head[k] == "(":
                depth -= 1
                if depth == 0:
                    break
            k -= 1
        m = re.search(r"(\w+)\s*$", head[:k])
        if not m or m.group(1) in NOT_FUNCTIONS or m.group(1) == "operator":
            return None
        stripped = len(head) - len(head.lstrip())
        return {"name": m.group(1), "head_start": head_start + stripped, "name_at": head_start + m.start(1),
                "open": open_at, "close": close_at, "head": head.strip(),
                "anonymous": any(k[0] == "ns" and k[1] == "" for k in stack),
                "namespace": "::".join(k[1] for k in stack if k[0] == "ns" and k[1])}

    def mark_constant_contexts(self):
        scan, n = self.scan, len(self.scan)
        c = self.constant
        # case labels
        for m in re.finditer(r"\bcase\b", scan):
            colon = m.end()
            while colon < n and not (scan[colon] == ":" and scan[colon + 1:colon + 2] != ":" and scan[colon - 1] != ":"):
                colon += 1
            self.mark(c, m.start(), colon + 1)
        # declarations and assertions evaluated by the compiler
        for m in re.finditer(r"(?m)^[ \t]*(?:(?:static|inline)\s+)*(?:constexpr|static_assert|enum|using|typedef|alignas)\b", scan):
            end = scan.find(";", m.end())
            brace = scan.find("{", m.end())
            if brace >= 0 and (end < 0 or brace < end) and "constexpr" in m.group(0) and re.search(r"\)\s*$", scan[m.end():brace]):
                continue  # a constexpr function: its body is statements
            self.mark(c, m.start(), end if end >= 0 else n)
        for m in re.finditer(r"\b(?:static_assert|sizeof|alignof|alignas|decltype|__attribute__)\s*\(", scan):
            self.mark(c, m.start(), closing(scan, m.end() - 1) + 1)
        for m in re.finditer(r"\bif\s+constexpr\s*\(", scan):
            self.mark(c, m.start(), closing(scan, m.end() - 1) + 1)
        # template arguments
        depth = 0
        start = None
        for i, ch in enumerate(scan):
            if ch == TEMPLATE_OPEN:
                if depth == 0:
                    start = i
                depth += 1
            elif ch == TEMPLATE_CLOSE and depth:
                depth -= 1
                if depth == 0:
                    self.mark(c, start, i + 1)
        # array sizes in declarations: uint8_t row[16];
        for m in re.finditer(r"\b(\w+)\s+[*&]?\s*\w+\s*\[", scan):
            if TYPE_WORD.match(m.group(1)):
                self.mark(c, m.end() - 1, closing(scan, m.end() - 1, "[", "]") + 1)
        # directives other than a macro's body
        for start, end, is_define, body, name, has_params in self.directives:
            self.mark(c, start, body if (is_define and body is not None) else end)
            if is_define and not has_params:
                self.mark(c, start, end)  # a named constant's value: used in constant contexts

    def statement(self, pos):
        return self.in_body[pos] and not self.constant[pos]


# ---- scanning expressions -------------------------------------------------------

def _is_word(c):
    return c.isalnum() or c == "_"


def word_before(scan, i):
    """The identifier that ends at i (exclusive), and its start."""
    j = i
    while j > 0 and _is_word(scan[j - 1]):
        j -= 1
    return scan[j:i], j


def operand_left(scan, op_start, condition=False):
    """Start of the operand that ends at op_start: a compare's left side, or
    (condition) the condition before a '?'."""
    i = op_start - 1
    depth = 0
    begin = op_start
    while i >= 0:
        c = scan[i]
        if c in CLOSERS:
            depth += 1
        elif c in OPENERS:
            if depth == 0:
                break
            depth -= 1
        elif depth == 0:
            if c in ";{},?":
                break
            if c == ":" and scan[i - 1:i] != ":" and scan[i + 1:i + 2] != ":":
                break
            if c == "\\" and scan[i + 1:i + 2] == "\n":
                i -= 1
                continue
            if c == "=":
                prev = scan[i - 1] if i > 0 else ""
                nxt = scan[i + 1] if i + 1 < len(scan) else ""
                if prev not in "=!<>" and nxt != "=":
                    break  # an assignment
                if not condition:
                    break  # another compare
            elif c in "<>" and not condition:
                shift = scan[i - 1:i] == c or scan[i + 1:i + 2] == c
                if not (shift or (c == ">" and scan[i - 1:i] == "-")):
                    break
            elif c in "|^" and not condition:
                break
            elif c == "&" and not condition:
                # binary &: an operand ends before it
                k = i - 1
                while k >= 0 and scan[k] in " \t\n\\":
                    k -= 1
                if k >= 0 and (_is_word(scan[k]) or scan[k] in ")]&" or scan[k] == TEMPLATE_CLOSE):
                    break
            elif _is_word(c):
                w, ws = word_before(scan, i + 1)
                if w in KEYWORDS_BEFORE_EXPRESSION:
                    break
                begin = ws
                i = ws - 1
                continue
        if not scan[i].isspace() and scan[i] != "\\":
            begin = i
        i -= 1
    return begin


def operand_right(scan, op_end):
    """End (exclusive) of the operand that starts at op_end."""
    n = len(scan)
    i = op_end
    while i < n and scan[i] in " \t\n\\":
        i += 1
    depth = 0
    end = i
    first = True
    while i < n:
        c = scan[i]
        if c in OPENERS:
            depth += 1
        elif c in CLOSERS:
            if depth == 0:
                break
            depth -= 1
            end = i + 1
            i += 1
            first = False
            continue
        elif depth == 0:
            if c in ";{},?":
                break
            if c == ":" and scan[i + 1:i + 2] != ":" and scan[i - 1:i] != ":":
                break
            if c == "=":
                break  # another compare, or an assignment
            if c in "<>" and not (c == ">" and scan[i - 1:i] == "-"):
                if scan[i + 1:i + 2] == c:  # a shift
                    i += 2
                    first = True
                    continue
                break
            if c == "!" and scan[i + 1:i + 2] == "=":
                break
            if c in "|^":
                break
            if c == "&" and not first:
                break
            if c == "\\" and scan[i + 1:i + 2] == "\n":
                i += 2
                continue
        if not c.isspace():
            end = i + 1
            first = c in "+-*/%!~&" and depth == 0
        i += 1
    return end


def split_terms(scan, start, end):
    """The terms of a condition [start, end): a list of (start, end, neutral)
    for every term of an && or || chain with two or more terms, recursing into
    parenthesised terms."""
    out = []

    def split(a, b, op):
        parts = []
        depth = 0
        last = a
        i = a
        while i < b:
            c = scan[i]
            if c in OPENERS:
                depth += 1
            elif c in CLOSERS:
                depth -= 1
            elif depth == 0 and scan.startswith(op, i):
                parts.append((last, i))
                last = i + 2
                i += 2
                continue
            elif depth == 0 and c == "?":
                return None  # a conditional expression: its own sites
            i += 1
        parts.append((last, b))
        return parts

    def trim(a, b):
        while a < b and scan[a] in " \t\n\\":
            a += 1
        while b > a and scan[b - 1] in " \t\n\\":
            b -= 1
        return a, b

    def walk(a, b):
        a, b = trim(a, b)
        if a >= b:
            return
        for op, neutral in (("||", False), ("&&", True)):
            parts = split(a, b, op)
            if parts is None:
                return
            if len(parts) >= 2:
                for pa, pb in parts:
                    pa, pb = trim(pa, pb)
                    out.append((pa, pb, neutral))
                    walk(pa, pb)
                return
        # a parenthesised term: its own terms
        if scan[a] == "(" and closing(scan, a) == b - 1:
            walk(a + 1, b - 1)
        elif scan[a] == "!" and a + 1 < b and scan[a + 1] == "(" and closing(scan, a + 1) == b - 1:
            walk(a + 2, b - 1)

    walk(start, end)
    return out


# ---- the rewrite ----------------------------------------------------------------

class Edits:
    def __init__(self):
        self.items = []  # (position, order, text, skip)

    def wrap(self, start, end, before, after=")"):
        """Two wraps of the same text nest: the later one inside."""
        length = end - start
        seq = len(self.items)
        self.items.append((start, (1, -length, seq), before, 0))
        self.items.append((end, (0, length, -seq), after, 0))

    def insert(self, pos, text, late=False):
        self.items.append((pos, (2 if late else 1, 0, 0), text, 0))

    def replace(self, pos, count, text):
        self.items.append((pos, (3, 0, 0), text, count))

    def apply(self, text):
        items = sorted(self.items, key=lambda e: (e[0], e[1]))
        pieces = []
        last = 0
        for pos, _, ins, skip in items:
            if pos > last:
                pieces.append(text[last:pos])
            pieces.append(ins)
            last = max(last, pos + skip)
        pieces.append(text[last:])
        return "".join(pieces)


def parse_int(token):
    try:
        return int(token, 0) if not re.match(r"0[0-7]+$", token) else int(token, 8)
    except ValueError:
        return None


def constants_of(text):
    """name -> value of the `constexpr <int type> NAME = <literal>` lines."""
    out = {}
    for m in re.finditer(r"\bconstexpr\s+(?:u?int(?:8|16|32)_t|int|unsigned)\s+([A-Z][A-Z0-9_]*)\s*=\s*(0[xX][0-9a-fA-F]+|[0-9]+)[uU]?\s*;", text):
        out[m.group(1)] = parse_int(m.group(2))
    return out


def pasting_macros(text):
    """macro name -> indices of its parameters used with # or ##, or as a
    template argument (an argument there must stay a constant)."""
    out = {}
    for m in re.finditer(r"(?m)^[ \t]*#\s*define\s+(\w+)\(([^)]*)\)((?:.*\\\n)*.*)", mask(text)):
        params = [p.strip() for p in m.group(2).split(",")]
        body = m.group(3)
        marked = mark_templates(body)
        in_template = "".join(re.findall("%s[^%s]*%s" % (TEMPLATE_OPEN, TEMPLATE_CLOSE, TEMPLATE_CLOSE), marked))
        used = [i for i, p in enumerate(params)
                if p and (re.search(r"(##\s*%s\b|\b%s\s*##|(?<!#)#\s*%s\b)" % (p, p, p), body)
                          or re.search(r"\b%s\b" % p, in_template))]
        if used:
            out[m.group(1)] = used
    return out


def helpers_of(rel, text):
    """The helpers a source defines that get sites of their own per call:
    name -> namespace ('' for the global or an anonymous one)."""
    masked = mask(text)
    st = Structure(mark_templates(masked))
    out = {}
    for f in templated_functions(rel, st):
        out[f["name"]] = f["namespace"]
    return out


def templated_functions(rel, st, names=None):
    out = []
    for f in st.functions:
        if names is not None and f["name"] not in names:
            continue
        head = f["head"]
        if re.search(r"\bextern\b|\bmain\b|\boperator\b", head):
            continue
        if rel.endswith(".cpp") and not (f["anonymous"] or re.search(r"\b(inline|static)\b", head)):
            continue  # a routine other files call
        if re.match(r"chunk_|rm_drv_|sb16_", f["name"]):
            continue
        out.append(f)
    return out


class Context:
    """What a rewrite needs to know of the other sources."""

    def __init__(self):
        self.constants = {}  # name -> value (guest data, the unit's own)
        self.helpers = {}  # name -> namespace of helpers in headers (per-call sites)
        self.shared = {}  # name -> namespace of the shared headers' copied functions
        self.pasting = {}  # macro name -> indices of the parameters it pastes (#, ##)
        self.more_constants = {}  # name -> value of every named integer constant, however declared


def rewrite(path, text, ctx=None, shared_copy=False):
    ctx = ctx or Context()
    masked = mask(text)
    scan = mark_templates(masked)
    st = Structure(scan)
    edits = Edits()
    n = len(text)
    stmt = st.statement
    constants = dict(ctx.constants)
    constants.update(constants_of(masked))
    more = dict(ctx.more_constants)
    more.update(every_constant_of(masked, ctx.more_constants))
    case_values = {parse_int(v) for v in re.findall(r"\bcase\s+(0x[0-9a-fA-F]+)u?\s*:", masked)}
    pasting = dict(ctx.pasting)
    pasting.update(pasting_macros(text))
    if pasting:
        for m in re.finditer(r"\b(%s)\s*\(" % "|".join(map(re.escape, pasting)), scan):
            if not st.in_body[m.start()]:
                continue
            args = split_arguments(scan, m.end(), closing(scan, m.end() - 1))
            for index in pasting[m.group(1)]:
                if index < len(args):
                    Structure.mark(st.constant, *args[index])
    is_driver = "/drivers/" in path

    # A unit's one-line wrappers of a dword access (m_read, m_write): each
    # use becomes the access itself, so that each is a site of its own.
    wrappers = set()
    for m in re.finditer(r"inline (?:uint32_t|void) (\w+)\(uint32_t (\w+)(?:, uint32_t (\w+))?\) \{ "
                         r"(?:return )?(ds_(?:read|write)32)\(\2(?:, \3)?\); \}", masked):
        wrapper, access = m.group(1), m.group(4)
        wrappers.add(wrapper)
        for use in re.finditer(r"\b%s\(" % wrapper, masked):
            if use.start() == m.start(1):
                continue
            edits.replace(use.start(), len(wrapper) + 1, access + "(")

    # ---- helpers: sites of their own at every call ----
    accessors = {"data8", "data16", "var8", "var16", "put8", "put16"} if is_driver else set()
    own = {f["name"]: f for f in templated_functions(path, st) if f["name"] not in wrappers | accessors}
    if shared_copy:
        own = {}
    for f in own.values():
        head = f["head"]
        t = re.match(r"template\s*\x01", scan[f["head_start"]:f["open"]])
        if t:
            edits.insert(f["head_start"] + t.end(), "SlipCaller slip_caller_, ")
        else:
            prefix = "template <SlipCaller slip_caller_ = SlipCaller{}> "
            if not re.search(r"\bstatic\b", head):
                prefix += "static "
            edits.insert(f["head_start"], prefix)
    for start, name_at, name in st.declarations:
        if name in own:
            edits.insert(start, "template <SlipCaller slip_caller_> ")
    callees = {}
    callees.update({k: v for k, v in ctx.helpers.items()})
    callees.update({k: v for k, v in ctx.shared.items()})
    callees.update({k: f["namespace"] for k, f in own.items()})
    for name in accessors:
        callees.pop(name, None)
    heads = {f["name_at"] for f in st.functions} | {d[1] for d in st.declarations}
    if callees:
        pattern = re.compile(r"\b(%s)\b" % "|".join(sorted(map(re.escape, callees), key=len, reverse=True)))
        for m in pattern.finditer(scan):
            if m.start() in heads or not st.in_body[m.start()]:
                continue
            name = m.group(1)
            before = scan[max(0, m.start() - 2):m.start()]
            if before.endswith(".") or before.endswith("->") or before.endswith("~"):
                continue
            if before.endswith("::"):
                q, _ = word_before(scan, m.start() - 2)
                if not callees[name].endswith(q):
                    continue
            k = m.end()
            while k < n and scan[k] in " \t":
                k += 1
            if st.constant[m.start()]:
                continue  # a constant expression: the helper's own sites are not reached there
            if k < n and scan[k] == "(":
                edits.insert(m.end(), "<SLIP_CALLER_HERE>")
            elif k < n and scan[k] == TEMPLATE_OPEN:
                # (ns::name<SLIP_CALLER_HERE, T>)(...): in parentheses, as a
                # macro's argument may hold it
                start = m.start()
                while scan[start - 2:start] == "::":
                    _, start = word_before(scan, start - 2)
                close = closing(scan, k, TEMPLATE_OPEN, TEMPLATE_CLOSE)
                edits.insert(start, "(")
                edits.insert(k + 1, "SLIP_CALLER_HERE, ")
                edits.insert(close + 1, ")", late=True)

    # ---- conditions: branches, loops, conditional expressions, terms ----
    conditions = []  # (start, end) of every condition, for its terms
    stop_conditions = []  # (start, end) of the conditions that hold a stop check
    for m in re.finditer(r"\b(if|while|for)\s*\(", scan):
        if not st.in_body[m.start()] or st.constant[m.start()]:
            continue
        open_at = m.end() - 1
        close_at = closing(scan, open_at)
        inner = scan[open_at + 1:close_at]
        if re.fullmatch(r"\s*(?:0|1|true|false)\s*", inner):
            Structure.mark(st.constant, open_at, close_at)
            continue  # do { ... } while (0), a macro's too: no condition, no literal
        line_start = scan.rfind("\n", 0, m.start()) + 1
        if scan[line_start:m.start()].strip().startswith("#"):
            continue
        if "stop_requested" in inner:
            # The stop checks: the dispatch loop comes back either way. Their
            # other terms are sites of their own.
            stop_conditions.append((open_at + 1, close_at))
            for ta, tb, neutral in split_terms(scan, open_at + 1, close_at):
                if "stop_requested" not in scan[ta:tb]:
                    edits.wrap(ta, tb, "slip_%s_stop<SLIP_HERE_>(static_cast<bool>(" % ("and" if neutral else "or"), "))")
            continue
        if m.group(1) == "for":
            parts = split_top_level(scan, open_at + 1, close_at, ";")
            if len(parts) != 3 or not scan[slice(*parts[1])].strip():
                continue
            a, b = parts[1]
            while scan[a] == " ":
                a += 1
            edits.wrap(a, b, "slip_loop<SLIP_HERE_>(static_cast<bool>(", "))")
            conditions.append((a, b))
            continue
        if len(split_top_level(scan, open_at + 1, close_at, ";")) > 1:
            continue
        if m.group(1) == "if":
            edits.wrap(open_at + 1, close_at, "SLIP_IF(")
        else:
            edits.wrap(open_at + 1, close_at, "slip_loop<SLIP_HERE_>(static_cast<bool>(", "))")
        conditions.append((open_at + 1, close_at))
    for m in re.finditer(r"\?", scan):
        q = m.start()
        if not stmt(q) or scan[q + 1:q + 2] == "?":
            continue
        a = operand_left(scan, q, condition=True)
        b = q
        while b > a and scan[b - 1] in " \t\n\\":
            b -= 1
        if a >= b:
            continue
        edits.wrap(a, b, "slip_ternary<SLIP_HERE_>(static_cast<bool>(", "))")
        conditions.append((a, b))
    for a, b in conditions:
        for ta, tb, neutral in split_terms(scan, a, b):
            edits.wrap(ta, tb, "slip_%s<SLIP_HERE_>(static_cast<bool>(" % ("and" if neutral else "or"), "))")
    # A bool built with && or || anywhere else: forced either way, and each
    # of its terms dropped.
    for a, b in bool_expressions(scan, stmt, conditions + stop_conditions):
        edits.wrap(a, b, "slip_bool<SLIP_HERE_>(static_cast<bool>(", "))")
        for ta, tb, neutral in split_terms(scan, a, b):
            edits.wrap(ta, tb, "slip_%s_bool<SLIP_HERE_>(static_cast<bool>(" % ("and" if neutral else "or"), "))")

    # ---- compares ----
    compare_bounds = set()  # the literals that are a compare's bound
    ops = {"<": "LT", "<=": "LE", ">": "GT", ">=": "GE", "==": "EQ", "!=": "NE"}
    for m in re.finditer(r"(<=|>=|==|!=|<|>)", scan):
        s, e = m.start(), m.end()
        op = m.group(1)
        if not stmt(s):
            continue
        prev = scan[s - 1] if s > 0 else ""
        nxt = scan[e] if e < n else ""
        if prev in "<>=!-" or nxt in "<>=":
            continue  # a shift, ->, <=>, or the second half of an operator
        if op in ("<", ">") and (prev == op or nxt == op):
            continue
        a = operand_left(scan, s)
        b = operand_right(scan, e)
        if a >= s or b <= e or not scan[a:s].strip() or not scan[e:b].strip():
            continue
        left_text = scan[a:s]
        if "\n" in left_text.strip() and left_text.strip().count("\n") > 3:
            continue
        hint = width_hint(scan[a:s]) or width_hint(scan[e:b]) if op not in ("==", "!=") else 0
        edits.wrap(a, b, ("(slip_%s<SLIP_HERE_, %d>)(" % (ops[op].lower(), hint)) if hint else "slip_%s<SLIP_HERE_>(" % ops[op].lower())
        edits.replace(s, e - s, ", ")
        right = scan[e:b].strip()
        rs = e + (len(scan[e:b]) - len(scan[e:b].lstrip()))
        lit = LITERAL_TOKEN.fullmatch(right.lstrip("-").strip())
        if lit:
            compare_bounds.add(rs + (len(right) - len(right.lstrip("-").strip())))
        elif re.fullmatch(r"(?:\w+::)*%s" % NAME, right):
            # a named bound: its one more and one less are the bound's own slips
            compare_bounds.add(rs + right.rfind(":") + 1)

    # ---- literals, named addresses, record swaps, widths ----
    code_args = set()  # positions of literals that are code addresses handed on
    for m in re.finditer(r"\b(%s)\s*\(" % "|".join(CODE_ARGUMENTS), scan):
        open_at = m.end() - 1
        try:
            close_at = closing(scan, open_at)
        except ValueError:
            continue
        args = split_arguments(scan, open_at + 1, close_at)
        for index in CODE_ARGUMENTS[m.group(1)]:
            if index < len(args):
                for k in range(*args[index]):
                    code_args.add(k)
    size_args = {}
    for m in re.finditer(r"\b(%s)\s*(?:<SLIP_CALLER_HERE>)?\(" % "|".join(SIZED_CALLS), scan):
        before = scan[max(0, m.start() - 1):m.start()]
        if before in (".", ">", ":") or not stmt(m.start()):
            continue
        open_at = m.end() - 1
        close_at = closing(scan, open_at)
        args = split_arguments(scan, open_at + 1, close_at)
        index = SIZED_CALLS[m.group(1)]
        if index < len(args):
            a, b = args[index]
            text_arg = scan[a:b].strip()
            if LITERAL_TOKEN.fullmatch(text_arg):
                at = a + scan[a:b].index(text_arg)
                size_args[at] = at + len(text_arg)
    accessor_args = bytearray(n)
    for m in ACCESSORS.finditer(scan):
        open_at = m.end() - 1
        try:
            close_at = closing(scan, open_at)
        except ValueError:
            continue
        args = split_arguments(scan, open_at + 1, close_at)
        if args:
            Structure.mark(accessor_args, *args[0])

    masks = mask_operands(scan)
    for m in LITERAL_TOKEN.finditer(scan):
        s, e = m.start(), m.end()
        if not stmt(s) or s in code_args or s in compare_bounds:
            continue
        value = parse_int(m.group(1))
        if value is None:
            continue
        if s in size_args:
            edits.wrap(s, e, "slip_size<SLIP_HERE_>(")
            continue
        if CODE_FIRST <= value < CODE_END:
            continue  # a code address: an entry, a resume point
        if is_driver and value in case_values and len(m.group(1)) == 10:
            continue  # a driver's code offset
        if DATA_FIRST <= value < DATA_END:
            if not accessor_args[s]:
                edits.wrap(s, e, "slip_address<SLIP_HERE_>(")
            continue
        if s in masks:
            variants = mask_variants(value)
            if variants:
                edits.wrap(s, e, "(slip_mask<slip_here_, %s>)(" % ", ".join(variants))
        edits.wrap(s, e, "slip_literal<SLIP_HERE_>(")
    for m in re.finditer(r"\b%s\b" % NAME, scan):
        s, e = m.start(), m.end()
        name = m.group(0)
        if not stmt(s) or s in code_args or name in REGISTERS:
            continue
        before = scan[max(0, s - 2):s]
        after = scan[e:e + 1]
        if before.endswith(".") or before.endswith("->") or after == "(":
            continue
        qualified = before == "::"
        if qualified:
            # another namespace's constant: a site of a form of its own
            start = s
            while scan[start - 2:start] == "::":
                _, start = word_before(scan, start - 2)
            named_constant(edits, scan, start, e, name, more.get(name), None, accessor_args, compare_bounds, s)
            continue
        value = constants.get(name)
        other = swap_partner(name, constants)
        other_any = None if other else swap_partner(name, more, any_spelling=True)
        inner = name
        if other:
            inner = "(slip_swap<SLIP_HERE_>() ? %s : %s)" % (other, name)
        elif other_any:
            inner = "(slip_record<slip_here_>() ? %s : %s)" % (other_any, name)
        if value is None:
            # a name the older sites did not know: a site of a form of its own
            named_constant(edits, scan, s, e, name, more.get(name), inner if inner != name else None, accessor_args,
                           compare_bounds, s)
            continue
        if CODE_FIRST <= value < CODE_END:
            if inner != name:
                edits.replace(s, e - s, inner)
            continue
        if DATA_FIRST <= value < DATA_END:
            if accessor_args[s]:
                if inner != name:
                    edits.replace(s, e - s, inner)
                continue
            edits.replace(s, e - s, "slip_address<SLIP_HERE_>(%s)" % inner)
            continue
        if s in compare_bounds:
            if inner != name:
                edits.replace(s, e - s, inner)
            continue
        edits.replace(s, e - s, "slip_literal<SLIP_HERE_>(%s)" % inner)
    # Character literals: one more, one less.
    for m in re.finditer(r"(?<![\w'])'[^'\n]{1,4}'", masked):
        if stmt(m.start()) and m.start() not in code_args:
            edits.wrap(m.start(), m.end(), "(slip_literal_form<slip_here_, SLIP_FORM_CHAR>)(")
    # A macro's argument that it pastes (# or ##) and also uses as a value:
    # the value is a site at each use of the macro.
    for start, end, is_define, body, name, has_params in st.directives:
        if not (is_define and has_params and name in pasting and body is not None):
            continue
        head = re.match(r"[ \t]*#\s*define\s+\w+\(([^)]*)\)", scan[start:end])
        params = [x.strip() for x in head.group(1).split(",")]
        for index in pasting[name]:
            if index >= len(params) or not params[index]:
                continue
            for use in re.finditer(r"\b%s\b" % re.escape(params[index]), scan[body:end]):
                u0, u1 = body + use.start(), body + use.end()
                around = scan[max(body, u0 - 3):u0] + "|" + scan[u1:u1 + 3]
                if "#" in around or scan[u0 - 1] in TEMPLATE_OPEN or in_template(scan, u0, body):
                    continue
                edits.wrap(u0, u1, "(slip_literal_form<SLIP_HERE_, SLIP_FORM_ARG>)(")
    # The fighter's own record or object in place of its opponent's.
    for m in re.finditer(r"\bds_read32\(\s*reg\[ESI\]\s*\+\s*0x(30|2C)u?\s*\)", scan):
        if not stmt(m.start()):
            continue
        own_one = "reg[ESI]" if m.group(1) == "30" else "reg[EDI]"
        edits.wrap(m.start(), m.end(), "(slip_swap<SLIP_HERE_>() ? (%s) : (" % own_one, "))")
    if fighter_code(masked):
        record_swaps(edits, scan, stmt, constants, more)
    # A data address handed to a helper or macro: the one handed to it on the
    # nearest other line.
    neighbour_addresses(edits, scan, stmt, code_args, constants, more, wrappers)
    # Compares made through the flags.
    flag_compares(edits, scan, stmt)
    # Tail jumps to another unit's routine by return, GOTO_ENTRY or LEAVE_UNIT.
    if not is_driver and path.endswith(".cpp"):
        tail_jumps(edits, scan, st, constants, more)

    # ---- tail jumps left out ----
    for start, end, is_define, body, name, has_params in st.directives:
        if not is_define:
            continue
        d = re.match(r"[ \t]*#\s*define\s+(\w+)\((\w+)\)\s+return\s+\(\2\)\s*$", scan[start:end])
        if d and d.group(1) in ("JUMP_OUT", "JUMP"):
            rs = start + scan[start:end].index("return")
            edits.insert(rs, "do { if (!slip_jump<SLIP_HERE_>()) ")
            edits.insert(end, "; } while (0)", late=True)

    # ---- the real-mode drivers' own accessors and near calls ----
    if is_driver:
        pairs = {"data8": ("data16", 8), "data16": ("data8", 16), "var8": ("var16", 8), "var16": ("var8", 16)}
        puts = {"put8": ("put16", 8), "put16": ("put8", 16)}
        for m in re.finditer(r"\b(data8|data16|var8|var16|put8|put16)\(", masked):
            before = masked[max(0, m.start() - 20):m.start()]
            if re.search(r"(uint32_t|void)\s+$", before):
                continue  # the accessor's own definition
            name = m.group(1)
            if name in pairs:
                other, width = pairs[name]
                edits.replace(m.start(), len(name) + 1, "SLIP_READ_WITH(%s, %s, %d, " % (name, other, width))
            else:
                other, width = puts[name]
                edits.replace(m.start(), len(name) + 1, "SLIP_WRITE_WITH(%s, %s, %d, " % (name, other, width))
        for m in re.finditer(r"\bpush_return\((%s)\);\s*(?=RM_JUMP_BACK\(|RM_GOTO\()" % LITERAL, masked):
            edits.insert(m.end(), "SLIP_NEAR_CALL(%s) " % m.group(1), late=True)

    result = edits.apply(text)
    # A const integer whose initialiser is a constant expression is first
    # evaluated as one, where a slip never acts (the slip functions answer with
    # the value unchanged there). A local that holds a site is therefore made
    # a plain variable, which only the running program initialises.
    result = CONST_LOCAL.sub(r"\1", result)
    if path.endswith(".h"):
        # A header's inline functions become each object's own: their sites
        # differ from object to object, and the linker must keep every copy.
        result = re.sub(r"(?m)^(\s*)inline\b(?!\s+constexpr)", r"\1static inline", result)
    assert result.count("\n") == text.count("\n"), path
    return result


# A block-scope const integer declaration whose line holds a site.
CONST_LOCAL = re.compile(
    r"(?m)^([ \t]+)const[ \t]+(?=(?:u?int(?:8|16|32|64)_t|int|unsigned|bool|auto|size_t|long)\b[^\n;]*=[^\n]*\bslip_)")


def split_arguments(scan, start, end):
    """[(start, end)] of the top-level arguments in scan[start:end]."""
    return split_top_level(scan, start, end, ",")


def swap_partner(name, constants, any_spelling=False):
    """PLAYER1_X <-> PLAYER2_X, P1_X <-> P2_X, X_P1 <-> X_P2, when both exist;
    any_spelling: PLAYER1_X <-> P2_X and the other way too."""
    ms = list(re.finditer(r"(?<![A-Z0-9])(PLAYER|P)([12])(?![0-9])", name))
    if len(ms) != 1:
        return None
    m = ms[0]
    number = "2" if m.group(2) == "1" else "1"
    spellings = [m.group(1)] + ([x for x in ("PLAYER", "P") if x != m.group(1)] if any_spelling else [])
    for spelling in spellings:
        other = name[:m.start(1)] + spelling + number + name[m.end(2):]
        if other in constants:
            return other
    return None


# ---- the newer forms ------------------------------------------------------------

INTEGER_TYPE = r"(?:(?:std::)?u?int(?:8|16|32|64)_t|int|unsigned(?:\s+int)?|long|size_t|short|char|auto)"
EXPRESSION_CHARS = re.compile(r"^[\s0-9a-fA-FxX()+\-*/%<>&|^~]*$")


def evaluate(expression, env):
    """The value of a constant integer expression of literals, names and the
    arithmetic and bit operators, or None."""
    text = re.sub(r"static_cast\s*[<\x01][^>\x02]*[>\x02]\s*\(", "(", expression)
    text = re.sub(r"\b(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*\b", r"\1", text)

    def name(m):
        value = env.get(m.group(2))
        return "(%d)" % value if value is not None else "?"

    text = re.sub(r"\b((?:\w+::)*)([A-Za-z_]\w*)\b", lambda m: m.group(0) if re.fullmatch(r"0[xX][0-9a-fA-F]+|[0-9]+", m.group(0)) else name(m), text)
    if "?" in text or not EXPRESSION_CHARS.match(text) or not text.strip():
        return None
    text = re.sub(r"\b0([0-7]+)\b", r"0o\1", text).replace("/", "//")
    try:
        value = eval(text, {"__builtins__": {}}, {})  # digits and operators only (checked above)
    except Exception:
        return None
    return value if isinstance(value, int) else None


def every_constant_of(text, env=None):
    """name -> value of every named integer constant of a source, however
    declared: several to a line, by an expression, negative, in a namespace
    (the name without its namespace)."""
    out = {}
    scope = dict(env or {})
    for m in re.finditer(r"\bconstexpr\s+(?:static\s+|inline\s+|const\s+)*(%s)\s+(?=[A-Za-z_])" % INTEGER_TYPE, text):
        end = text.find(";", m.end())
        if end < 0:
            continue
        body = text[m.end():end]
        if "(" in body.split("=")[0] or "{" in body:
            continue  # a function, or an initialiser list
        unsigned = m.group(1) != "auto" and (m.group(1).startswith(("uint", "std::uint", "unsigned", "size_t")))
        bits = 64 if "64" in m.group(1) or m.group(1) == "size_t" else 32
        depth, last, parts = 0, 0, []
        for k, ch in enumerate(body):
            if ch in "(<":
                depth += 1
            elif ch in ")>":
                depth -= 1
            elif ch == "," and depth == 0:
                parts.append(body[last:k])
                last = k + 1
        parts.append(body[last:])
        for part in parts:
            d = re.match(r"\s*([A-Za-z_]\w*)\s*=(.*)$", part, re.S)
            if not d:
                continue
            value = evaluate(d.group(2), scope)
            if value is None:
                continue
            if unsigned:
                value &= (1 << bits) - 1
            out[d.group(1)] = scope[d.group(1)] = value
    return out


def in_template(scan, pos, start=0):
    """Whether pos lies between template argument brackets."""
    depth = 0
    for ch in scan[start:pos]:
        if ch == TEMPLATE_OPEN:
            depth += 1
        elif ch == TEMPLATE_CLOSE:
            depth -= 1
    return depth > 0


def strip_parentheses(text):
    text = text.strip()
    while text.startswith("(") and closing(text, 0) == len(text) - 1:
        text = text[1:-1].strip()
    return text


def width_hint(text):
    """A compare operand's guest width where its text shows it: a byte or word
    read, a cast to a byte or word, a byte or word mask (8, 16; negative for a
    signed reading), else 0."""
    try:
        t = strip_parentheses(text.replace("\\\n", " "))
    except ValueError:
        return 0
    m = re.match(r"(?:(?:ds|ss|mem|stack)_read|data|var)(8|16)\s*\(", t)
    if m and closing(t, m.end() - 1) == len(t) - 1:
        return int(m.group(1))
    m = re.match(r"static_cast\s*\x01\s*(?:std::)?(u?)int(8|16)_t\s*\x02\s*\(", t)
    if m and closing(t, m.end() - 1) == len(t) - 1:
        return int(m.group(2)) * (1 if m.group(1) else -1)
    parts = split_top_level(t, 0, len(t), "&")
    if len(parts) == 2 and "&" not in t[parts[0][1] + 1:parts[0][1] + 2] and t[parts[0][1] - 1:parts[0][1]] != "&":
        mask_text = t[parts[1][0]:parts[1][1]].strip()
        value = parse_int(re.sub(r"[uUlL]+$", "", mask_text)) if LITERAL_TOKEN.fullmatch(mask_text) else None
        if value in (0xFF, 0xFFFF):
            return 8 if value == 0xFF else 16
    return 0


def bool_expressions(scan, stmt, conditions):
    """(start, end) of every whole expression built with && or || that no
    condition of an if, a loop or ?: holds."""
    found = []
    n = len(scan)
    for m in re.finditer(r"&&|\|\|", scan):
        at = m.start()
        if not stmt(at) or any(a <= at < b for a, b in conditions):
            continue
        a = operand_left(scan, at, condition=True)
        j, depth = m.end(), 0
        while j < n:
            c = scan[j]
            if c in OPENERS:
                depth += 1
            elif c in CLOSERS:
                if depth == 0:
                    break
                depth -= 1
            elif depth == 0:
                if c in ";{},?}":
                    break
                if c == ":" and scan[j + 1:j + 2] != ":" and scan[j - 1:j] != ":":
                    break
            j += 1
        b = j
        while a < b and scan[a] in " \t\n\\":
            a += 1
        while b > a and scan[b - 1] in " \t\n\\":
            b -= 1
        if a < b:
            found.append((a, b))
    found = sorted(set(found))
    return [(a, b) for a, b in found if not any(x <= a and b <= y and (x, y) != (a, b) for x, y in found)]


def mask_operands(scan):
    """Start positions of the literals that are an operand of a binary &, |,
    ^ (or &=, |=, ^=), or the whole argument of a helper that tests or sets
    bits."""
    out = set()
    for m in LITERAL_TOKEN.finditer(scan):
        s, e = m.start(), m.end()
        k = s - 1
        while k >= 0 and scan[k] in " \t\n\\":
            k -= 1
        j = e
        while j < len(scan) and scan[j] in " \t\n\\":
            j += 1
        before = scan[max(0, k - 1):k + 1]
        after = scan[j:j + 2]
        if before[-1:] == "=" and before[:1] in "&|^" and before[:1]:
            out.add(s)
        elif before[-1:] in ("&", "|", "^") and before[:1] != before[-1:]:
            # binary, not && or ||, and not an address-of or a unary
            p = k - 1
            while p >= 0 and scan[p] in " \t\n\\":
                p -= 1
            if p >= 0 and (_is_word(scan[p]) or scan[p] in ")]" or scan[p] == TEMPLATE_CLOSE):
                out.add(s)
        elif after[:1] in ("&", "|", "^") and after[1:2] not in ("&", "|", "="):
            out.add(s)
        elif before[-1:] in ("(", ",") and after[:1] in (")", ","):
            # the whole argument of a helper named for flags, bits or masks
            depth, q = 0, k
            while q >= 0:
                if scan[q] in ")]":
                    depth += 1
                elif scan[q] in "([":
                    if depth == 0:
                        break
                    depth -= 1
                q -= 1
            if q >= 0 and scan[q] == "(":
                w, _ = word_before(scan, q)
                if re.search(r"(?i)flag|bit|mask", w):
                    out.add(s)
    return out


def mask_variants(value):
    """The four mask slips' values as template arguments, each SLIP_NO_MASK
    where there is no such bit or the value is that of another slip of the
    literal (one more, one less, or an earlier variant); None for none."""
    if value <= 0 or value > 0xFFFFFFFF:
        return None
    high = value.bit_length() - 1
    low = (value & -value).bit_length() - 1
    candidates = [value | (1 << (high + 1)) if high + 1 < 32 else None,
                  value | (1 << (low - 1)) if low >= 1 else None,
                  value & ~(1 << high),
                  value & ~(1 << low)]
    seen = {value, value + 1, value - 1}
    out = []
    for c in candidates:
        if c is None or c in seen:
            out.append("SLIP_NO_MASK")
        else:
            seen.add(c)
            out.append("0x%Xull" % c)
    return out if any(v != "SLIP_NO_MASK" for v in out) else None


def named_constant(edits, scan, start, end, name, value, inner, accessor_args, compare_bounds, at):
    """A named constant the older sites did not know (declared several to a
    line, by an expression, negative, or qualified): its sites in a form of
    their own; inner: the name with its record swap, if any."""
    text = inner or scan[start:end]
    if value is None or CODE_FIRST <= value < CODE_END or (DATA_FIRST <= value < DATA_END and accessor_args[at]) \
            or at in compare_bounds:
        if inner:
            edits.replace(start, end - start, inner)
        return
    if DATA_FIRST <= value < DATA_END:
        edits.replace(start, end - start, "slip_address_named<slip_here_>(%s)" % text)
        return
    edits.replace(start, end - start, "(slip_literal_form<slip_here_, SLIP_FORM_NAMED>)(%s)" % text)


OPPONENT_OFFSETS = {0x2C: "object", 0x30: "process"}


def fighter_code(masked):
    """Whether a source is the fighters' code: ESI a process record, EDI its
    object, the opponent's object and process at +2Ch and +30h."""
    return re.search(r"reg\[ESI\]\s*\+\s*(?:0x(?:30|2C)u?\b|PROC_OPPONENT)", masked) is not None


def opponent_offset(text, constants, more):
    text = text.strip()
    if LITERAL_TOKEN.fullmatch(text):
        value = parse_int(re.sub(r"[uUlL]+$", "", text))
        return value if value in OPPONENT_OFFSETS else None
    if re.fullmatch(r"(?:\w+::)*[A-Z][A-Z0-9_]*", text) and "OPPONENT" in text:
        bare = text.split("::")[-1]
        value = constants.get(bare, more.get(bare))
        return value if value in OPPONENT_OFFSETS else None
    return None


def record_swaps(edits, scan, stmt, constants, more):
    """Record swaps both ways in the fighters' code: the opponent's process or
    object, read by any base register or spelling, as the fighter's own; and
    the fighter's own process (ESI) or object (EDI) at every access as the
    opponent's."""
    for m in re.finditer(r"\bds_read32\(\s*reg\[(E[A-Z]{2})\]\s*\+\s*((?:\w+::)*\w+)\s*\)", scan):
        if not stmt(m.start()):
            continue
        base, offset_text = m.group(1), m.group(2)
        offset = opponent_offset(offset_text, constants, more)
        if offset is None or base not in REGISTERS:
            continue
        if base == "ESI" and re.fullmatch(r"0x(?:30|2C)u?", offset_text):
            continue  # the older swap's own site
        if offset == 0x30:
            own = "reg[%s]" % base
        elif base == "ESI":
            own = "reg[EDI]"
        else:
            continue  # another process's own object is no field of its record
        edits.wrap(m.start(), m.end(), "(slip_record<slip_here_>() ? (%s) : (" % own, "))")
    for m in ACCESSORS.finditer(scan):
        if not stmt(m.start()):
            continue
        open_at = m.end() - 1
        try:
            close_at = closing(scan, open_at)
        except ValueError:
            continue
        args = split_arguments(scan, open_at + 1, close_at)
        if not args:
            continue
        a, b = args[0]
        arg = scan[a:b]
        r = re.match(r"\s*reg\[(ESI|EDI)\](?=\s*(?:[+-]|$))", arg)
        if not r:
            continue
        rest = arg[r.end():].strip()
        if r.group(1) == "ESI" and rest.startswith("+") and opponent_offset(rest[1:], constants, more) is not None:
            continue  # the opponent's own fetch
        token_at = a + arg.index("reg[")
        other = "slip_opponent_process()" if r.group(1) == "ESI" else "slip_opponent_object()"
        edits.replace(token_at, len("reg[ESI]"), "(slip_record<slip_here_>() ? %s : reg[%s])" % (other, r.group(1)))


ACCESSOR_NAMES = re.compile(r"^(?:(?:ds|ss|mem|stack)_(?:read|write)(?:8|16|32)|(?:data|var|put)(?:8|16))$")
NOT_CALLEES = NOT_FUNCTIONS | {"static_cast", "reinterpret_cast", "const_cast", "bit_cast", "SLIP_IF"}


def neighbour_addresses(edits, scan, stmt, code_args, constants, more, wrappers=()):
    """Every data address handed whole to a helper or macro (not an access):
    the one the unit hands the same helper or macro, at the same place, on the
    nearest other line."""
    lines = [0]
    for k, ch in enumerate(scan):
        if ch == "\n":
            lines.append(k + 1)
    import bisect
    groups = collections.defaultdict(list)
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", scan):
        callee = m.group(1)
        if callee in NOT_CALLEES or callee in wrappers or ACCESSOR_NAMES.match(callee) or not stmt(m.start()):
            continue
        open_at = m.end() - 1
        try:
            close_at = closing(scan, open_at)
        except ValueError:
            continue
        for index, (a, b) in enumerate(split_arguments(scan, open_at + 1, close_at)):
            text = scan[a:b].strip()
            at = a + (len(scan[a:b]) - len(scan[a:b].lstrip()))
            if not text or at in code_args or not stmt(at):
                continue
            if LITERAL_TOKEN.fullmatch(text):
                value = parse_int(LITERAL_TOKEN.fullmatch(text).group(1))
            elif re.fullmatch(r"(?:\w+::)*%s" % NAME, text):
                bare = text.split("::")[-1]
                value = constants.get(bare, more.get(bare))
            else:
                continue
            if value is None or not DATA_FIRST <= value < DATA_END:
                continue
            groups[(callee, index)].append((bisect.bisect_right(lines, at), at, at + len(text), value, text))
    for uses in groups.values():
        for line, a, b, value, text in uses:
            others = [(abs(o[0] - line), o[0], o[4]) for o in uses if o[0] != line and o[3] != value]
            if others:
                _, _, other = min(others)
                edits.wrap(a, b, "slip_neighbour<slip_here_>(", ", %s)" % other)


def flag_compares(edits, scan, stmt):
    """A condition read from the flags after a compare: JG read as JA, and JB
    (the carry after a subtraction) as JL."""
    for m in re.finditer(r"\b(flags_greater|carry|carry_flag|carry_set)\s*\(\s*\)", scan):
        if not stmt(m.start()) or re.search(r"\bbool\s+$", scan[max(0, m.start() - 12):m.start()]):
            continue
        if m.group(1) == "flags_greater":
            test = "SLIP_FLAGS_GREATER"
        else:
            # the carry of a compare: the statement before it (or its own) subtracts
            k = scan.rfind(";", 0, m.start())
            k = scan.rfind(";", 0, k) if k >= 0 else -1
            if not re.search(r"\bguest_(?:sub|sbb)\s*\(", scan[max(k, 0):m.start()]):
                continue
            test = "SLIP_FLAGS_BELOW"
        edits.wrap(m.start(), m.end(), "(slip_flag_sign<slip_here_, %s>)(" % test)


def tail_jumps(edits, scan, st, constants, more):
    """return, GOTO_ENTRY and LEAVE_UNIT to another unit's routine: the jump
    can be left out (the code goes on with the statement after it)."""
    unit = re.search(r"\bTRANSLATED_UNIT\s*\(\s*\w+\s*,\s*(0[xX][0-9a-fA-F]+)u?\s*,\s*(0[xX][0-9a-fA-F]+)u?\s*\)", scan)
    if not unit:
        return
    first, end = int(unit.group(1), 16), int(unit.group(2), 16)
    closes = {f["close"] for f in st.functions}
    in_directive = bytearray(len(scan))
    for start, stop, *_ in st.directives:
        Structure.mark(in_directive, start, stop)
    pattern = r"\b(?:return\s+((?:\w+::)*\w+)\s*|(?:GOTO_ENTRY|LEAVE_UNIT)\s*\(\s*((?:\w+::)*\w+)\s*\)\s*)(?=;)"
    for m in re.finditer(pattern, scan):
        if not st.in_body[m.start()] or in_directive[m.start()]:
            continue
        target = m.group(1) or m.group(2)
        if LITERAL_TOKEN.fullmatch(target):
            value = parse_int(LITERAL_TOKEN.fullmatch(target).group(1))
        else:
            bare = target.split("::")[-1]
            value = constants.get(bare, more.get(bare))
        if value is None or not CODE_FIRST <= value < CODE_END or first <= value < end:
            continue
        k = m.end() + 1
        while k < len(scan) and scan[k] in " \t\n":
            k += 1
        if k >= len(scan) or (scan[k] == "}" and k in closes) or scan.startswith("TRANSLATED_UNIT_END", k):
            continue  # nothing after it to go on with
        edits.insert(m.start(), "do { if (!slip_tail<slip_here_>()) ")
        edits.insert(m.end(), "; } while (0)", late=True)


# ---- the shared headers' copies ---------------------------------------------------

def shared_copies(root, sources, ctx):
    """The text of the header that holds the copies of the shared headers'
    functions (templates beside the originals, which stay for the test
    programs) and of their macros, rewritten with sites; each copy keeps its
    header's name and line numbers (#line). sources: rel -> text."""
    out = ["// The shared headers' functions and macros with sites (tools/mutate/rewrite.py).",
           "#pragma once", ""]
    for rel in sorted(COPIED_SHARED):
        text = sources[rel]
        names = COPIED_SHARED[rel]
        st = Structure(mark_templates(mask(text)))
        functions = templated_functions(rel, st, names)
        lines = rewrite(rel, text, ctx, shared_copy=True).split("\n")
        spelled = os.path.join(root, rel)
        out.append("// ---- %s" % rel)
        for f in functions:
            first = text.count("\n", 0, f["head_start"])
            last = text.count("\n", 0, f["close"])
            body = "\n".join(lines[first:last + 1])
            body = re.sub(r"^(\s*)(?:static\s+)?(?:inline\s+)?", r"\1", body, count=1)
            t = re.match(r"\s*template\s*<", body)
            if t:
                body = body[:t.end()] + "SlipCaller slip_caller_, " + body[t.end():]
                close = body.index(">", t.end())
                rest = re.sub(r"^(\s*)(?:static\s+)?(?:inline\s+)?", r"\1static inline ", body[close + 1:], count=1)
                body = body[:close + 1] + rest
            else:
                body = "template <SlipCaller slip_caller_> static inline " + body.lstrip()
            out.append('#line %d "%s"' % (first + 1, spelled))
            ns = f["namespace"]
            out.append(("namespace %s { %s }" % (ns, body)) if ns else body)
        if names is None:
            # The header's macros, with their sites, in place of the originals.
            for start, end, is_define, body, name, has_params in st.directives:
                if not is_define or not has_params:
                    continue
                first = text.count("\n", 0, start)
                last = text.count("\n", 0, end)
                copy = "\n".join(lines[first:last + 1])
                if copy == "\n".join(text.split("\n")[first:last + 1]):
                    continue  # nothing to plant
                out.append("#undef %s" % name)
                out.append('#line %d "%s"' % (first + 1, spelled))
                out.append(copy)
        out.append("")
    return "\n".join(out) + "\n"


def translated_files(root):
    out = []
    for folder, _, names in os.walk(os.path.join(root, "translated")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                out.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(out)


def write_copies(root, target):
    """Writes the rewritten copies of translated/ under target, and the
    shared headers' copies; a copy that did not change keeps its time (no
    rebuild). Returns the number of files written."""
    sources = {}
    for rel in translated_files(root):
        with open(os.path.join(root, rel)) as f:
            sources[rel] = f.read()
    ctx = Context()
    for rel in ("translated/guest_data.h", "translated/contract.h"):
        ctx.constants.update(constants_of(mask(sources[rel])))
    for rel, text in sources.items():
        if rel.endswith(".h") and rel not in SHARED_HEADERS:
            ctx.helpers.update(helpers_of(rel, text))
            ctx.constants.update({k: v for k, v in constants_of(mask(text)).items() if k not in ctx.constants})
    for rel, text in sources.items():
        if rel.endswith(".h"):
            ctx.pasting.update(pasting_macros(text))
    # Every named integer constant, however declared (twice: a name may be
    # defined by another file's).
    for _ in range(2):
        for rel, text in sources.items():
            if rel.endswith(".h"):
                found = every_constant_of(mask(text), ctx.more_constants)
                ctx.more_constants.update({k: v for k, v in found.items() if k not in ctx.more_constants or _ == 1})
    for rel, names in COPIED_SHARED.items():
        st = Structure(mark_templates(mask(sources[rel])))
        for f in templated_functions(rel, st, names):
            ctx.shared[f["name"]] = f["namespace"]
    outputs = {}
    for rel, text in sources.items():
        if rel in SHARED_HEADERS:
            continue
        outputs[rel] = rewrite(rel, text, ctx)
    outputs[SHARED_COPIES] = shared_copies(root, sources, ctx)
    written = 0
    for rel, new in outputs.items():
        path = os.path.join(target, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path) as f:
                old = f.read()
        if old != new:
            with open(path, "w") as f:
                f.write(new)
            written += 1
    return written
