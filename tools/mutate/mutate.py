#!/usr/bin/env python3
"""Plants slips in the translated units, one at a time, and lists those that
no test catches (see tools/mutate/README.md).

  mutate.py [options] build     rewritten copies + the mutation build
  mutate.py [options] map       which tests reach which site (one recorded run)
  mutate.py [options] run       each slip against the tests that reach it
  mutate.py [options] confirm   each survivor against the whole test programs
  mutate.py [options] report    the survivors not yet judged, and the counts
  mutate.py [options] all       the five in turn
  mutate.py show ID...          a site, the tests that reach it, its verdict
  mutate.py try ID...           rebuild the tests, run the sites again
  mutate.py try --filter TESTS  rebuild the tests, run those tests with no slip

Each step keeps what it found in the build folder and goes on where it
stopped when started again, with the verdicts of the same sources only;
map, run and confirm start only when the build was made from the sources as
they are (its stamp; else `build` again). --unit, --routine and --kind limit run, confirm and report. How to use it,
the kinds of slip, the files it keeps and how a catch is confirmed:
tools/mutate/README.md.
"""
import argparse
import collections
import contextlib
import datetime
import fcntl
import hashlib
import math
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import rewrite  # noqa: E402

PROGRAMS = ("translated_tests", "runtime_tests")
JUDGED = os.path.join(HERE, "judged")
ENTRIES = os.path.join(ROOT, "tests", "data", "entries.tsv")

# ---- processes: every child is in a group of its own and ends with us --------

_children = set()
_children_lock = threading.Lock()
_stopping = threading.Event()


_running = set()  # the process groups of the servers' runs


def _kill_all(*_):
    _stopping.set()
    with _children_lock:
        for pid in [child.pid for child in _children] + list(_running):
            try:
                os.killpg(pid, signal.SIGKILL)
            except OSError:
                pass


_on_stop = []  # what to write down before a stop (the run's record)


def _on_signal(signum, _frame):
    _kill_all()
    for hook in list(_on_stop):
        hook()
    sys.stderr.write("mutate.py: stopped; started again, it goes on where it stopped\n")
    os._exit(128 + signum)


def run_child(args, env, timeout, cwd=None):
    """Runs a program in a process group of its own; (exit code, or minus the
    signal that ended it, or 'timeout', and the output). A slip's runs go
    through a Server instead, which sets their limit of processor time."""
    if _stopping.is_set():
        raise KeyboardInterrupt
    child = subprocess.Popen(args, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             start_new_session=True)
    with _children_lock:
        _children.add(child)
    try:
        out, _ = child.communicate(timeout=timeout)
        code = child.returncode
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        out, _ = child.communicate()
        code = "timeout"
    finally:
        with _children_lock:
            _children.discard(child)
        try:
            os.killpg(child.pid, signal.SIGKILL)  # anything the test left behind
        except OSError:
            pass
    return code, out.decode(errors="replace")


def test_env(extra=None):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    for key in ("VX9_SLIP", "VX9_SLIP_LIST", "VX9_SLIP_RECORD"):
        env.pop(key, None)
    env.update(extra or {})
    return env


# ---- the build ----------------------------------------------------------------

def translated_files():
    return rewrite.translated_files(ROOT)


@contextlib.contextmanager
def build_lock(opts):
    """One build of the test programs at a time (several `try` may run side
    by side), and no copy of them for a run while one is being made."""
    folder = os.path.join(opts.build, "slips")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "build.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


STAMP = "build.sources"  # the sources hash of the tree the build was made from
TRIED = "rebuilt by try"  # the stamp after `try` rebuilt the programs from other sources


def read_stamp(opts):
    try:
        with open(os.path.join(opts.build, "slips", STAMP)) as f:
            return f.read().strip() or None
    except FileNotFoundError:
        return None


def write_stamp(opts, text):
    path = os.path.join(opts.build, "slips", STAMP)
    if text is None:
        if os.path.exists(path):
            os.unlink(path)
        return
    with open(path + ".tmp", "w") as f:
        f.write(text + "\n")
    os.replace(path + ".tmp", path)


def cmd_build(opts):
    sources = sources_hash(opts)  # before the copies are made: edits meanwhile make the stamp differ
    src = os.path.join(opts.build, "slip-src")
    with build_lock(opts):
        write_stamp(opts, None)  # no stamp until this build is whole
        written = rewrite.write_copies(ROOT, src)  # untouched copies keep their time: no rebuild
        print("rewritten copies: %s (%d changed)" % (src, written))
        subprocess.check_call(["cmake", "-S", ROOT, "-B", opts.build, "-G", "Ninja",
                               "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVX9_MUTATE_SOURCES=" + src],
                              stdout=subprocess.DEVNULL)
        subprocess.check_call(["cmake", "--build", opts.build, "--target", *PROGRAMS, "--", "-j", str(opts.jobs)])
        for name in ("sites.tsv", "map.tsv"):
            path = os.path.join(opts.build, "slips", name)
            if os.path.exists(path):
                os.unlink(path)  # made anew from this build
        list_sites(opts)
        write_stamp(opts, sources)
    print("built from sources %s" % sources)


def program(opts, name):
    return os.path.join(opts.build, "tests", name)


def frozen_programs(opts, step):
    """Copies of the test programs for a run: a rebuild meanwhile (a new check
    being tried) neither stops it nor mixes two builds in one verdict. Only
    a build of the sources as they are now is used: the sources hash it was
    made from (its stamp, the hash its verdicts are written with)."""
    with build_lock(opts):
        stamp, sources = read_stamp(opts), sources_hash(opts)
        if stamp is None:
            sys.exit("mutate.py: %s: the build has no sources stamp (unfinished, or made before stamps); "
                     "run `mutate.py build` again" % step)
        if stamp == TRIED:
            sys.exit("mutate.py: %s: `try` rebuilt the test programs from other sources than the build's; "
                     "run `mutate.py build` again" % step)
        if stamp != sources:
            sys.exit("mutate.py: %s: the sources changed since the build (built from %s, now %s); "
                     "run `mutate.py build` again" % (step, stamp, sources))
        folder = os.path.join(opts.build, "slips", "bin")
        os.makedirs(folder, exist_ok=True)
        for name in PROGRAMS:
            source, copy = program(opts, name), os.path.join(folder, name)
            tmp = copy + ".tmp"
            shutil.copy2(source, tmp)
            os.replace(tmp, copy)
    opts.programs = folder
    return stamp


def test_program(opts, name):
    return os.path.join(getattr(opts, "programs", None) or os.path.join(opts.build, "tests"), name)


# ---- sites ----------------------------------------------------------------------

def load_entries():
    """unit -> sorted [(address, routine)] from the entry table."""
    by_unit = collections.defaultdict(list)
    with open(ENTRIES) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 3 or parts[0] == "unit" or not parts[2]:
                continue  # an unnamed entry belongs to the routine before it
            try:
                by_unit[parts[0]].append((int(parts[1], 16), parts[2]))
            except ValueError:
                continue
    for rows in by_unit.values():
        rows.sort()
    return by_unit


def unit_of(rel):
    base = os.path.basename(rel)
    m = re.match(r"unit_(\d+)_", base)
    if m:
        return str(int(m.group(1)))
    return {"rm_drv.cpp": "RM", "sb16_dig.cpp": "SB16"}.get(base)


FUNCTION = re.compile(r"^(?:[\w:<>,*&\s]+?)\b(\w+)\s*\([^;]*$")
CASE = re.compile(r"\bcase (0x[0-9a-fA-F]{8}):")
DEFINE = re.compile(r"^\s*#define\s+(\w+)")


class Source:
    """A translated source: the routine each line belongs to. A case label at
    a routine's named entry starts that routine; any other case label (a
    made-up resume point, an entry with no routine's name) is part of the
    routine above it in the source, whatever its address. Only a label
    before any routine's entry takes the routine its address falls in."""

    def __init__(self, rel, entries):
        with open(os.path.join(ROOT, rel)) as f:
            self.lines = f.read().split("\n")
        unit = unit_of(rel)
        rows = entries.get(unit, []) if unit else []
        starts = dict(rows)  # a named entry's address -> its routine
        self.routine = []
        current = None  # the routine the switch's code is in
        helper = None  # the function or macro a line outside the switch is in
        for text in self.lines:
            m = CASE.search(text)
            if m and rows:
                address = int(m.group(1), 16)
                if address in starts:
                    current = starts[address]
                elif current is None:
                    name = None
                    for start, routine in rows:
                        if start > address:
                            break
                        name = routine
                    current = name or "(before %s)" % rows[0][1]
            d = DEFINE.match(text)
            if d:
                helper = "macro " + d.group(1)
            elif not text.startswith((" ", "\t", "}", "/", "#")) and text.strip():
                f = FUNCTION.match(text)
                if f and f.group(1) not in ("if", "for", "while", "switch", "return"):
                    helper = f.group(1)
                    if re.match(r"TRANSLATED_UNIT|REAL_MODE_DRIVER", text):
                        helper = None
            if helper is None and current is None and not rows:
                self.routine.append(os.path.basename(rel))
            elif helper is not None and (current is None or not rows or d or not text.startswith(" ")):
                self.routine.append(helper)
            else:
                self.routine.append(current or helper or os.path.basename(rel))
            # A function ends at its closing brace, a macro at its last line.
            macro_ends = helper is not None and helper.startswith("macro ") and not text.rstrip().endswith("\\")
            if text.startswith(("TRANSLATED_UNIT(", "REAL_MODE_DRIVER(", "}")) or (d is None and macro_ends):
                helper = None


def fnv(text):
    value = 2166136261
    for byte in text.encode():
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def code_of(text):
    """A line's code without its comment and with its spaces made one."""
    return re.sub(r"\s+", " ", text.split("//")[0]).strip()


def list_sites(opts):
    """sites.tsv: id, file, line, kind, routine, caller, key, code of the line."""
    slips = os.path.join(opts.build, "slips")
    os.makedirs(slips, exist_ok=True)
    raw = os.path.join(slips, "sites.raw")
    code, out = run_child([program(opts, PROGRAMS[0])], test_env({"VX9_SLIP_LIST": raw}), 600)
    if code != 0:
        sys.exit("mutate.py: listing the sites failed:\n" + out[-2000:])
    write_sites(opts, raw)


def write_sites(opts, raw):
    """sites.tsv from the list the test program wrote: a line per site, `id,
    file hash, line, kind` and, from a build whose helpers' sites are one per
    caller, `caller` (`-`, or the caller's file hash:line:counter)."""
    entries = load_entries()
    # The compiler spells a copy's path from the build's include folder.
    copies = os.path.join(opts.build, "slip-src")
    by_hash = {}
    for rel in translated_files():
        for spelled in (os.path.join(copies, rel), os.path.join(ROOT, rel)):
            by_hash["%08x" % fnv(spelled)] = rel
    sources = {}

    def line_of(file_hash, n):
        """(file, routine, code) of a line."""
        rel = by_hash.get(file_hash)
        if rel is None:
            sys.exit("mutate.py: a site in a file not found (hash %s)" % file_hash)
        if rel not in sources:
            sources[rel] = Source(rel, entries)
        src = sources[rel]
        text = src.lines[n - 1].strip() if 0 < n <= len(src.lines) else ""
        routine = src.routine[n - 1] if 0 < n <= len(src.routine) else "?"
        return rel, routine, text

    rows = []
    with open(raw) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 4:
                parts.append("-")
            sid, file_hash, lineno, kind, caller = parts
            n = int(lineno)
            rel, routine, text = line_of(file_hash, n)
            at = None  # the call this site's copy belongs to
            if caller != "-":
                caller_hash, caller_line, counter = caller.split(":")
                caller_rel, caller_routine, caller_text = line_of(caller_hash, int(caller_line))
                at = (caller_rel, int(caller_line), int(counter), caller_routine, code_of(caller_text))
            rows.append([int(sid), rel, n, kind, routine, text, at])
    rows.sort(key=lambda r: r[0])
    # A caller outlives line shifts the same way: its file, routine, code and
    # which of the calls with that code it is, in counter order.
    calls = collections.defaultdict(set)
    for row in rows:
        at = row[6]
        if at:
            calls[(at[0], at[3], at[4])].add((at[2], at[1]))
    call_key = {}
    for (caller_rel, caller_routine, caller_code), found in calls.items():
        for ordinal, (counter, caller_line) in enumerate(sorted(found), 1):
            call_key[(caller_rel, caller_line, counter)] = "@%s|%s|%s|%d" % (caller_rel, caller_routine, caller_code,
                                                                               ordinal)
    # A key that outlives line shifts: file, routine, kind, the line's code and
    # which of its like it is (for the same caller), then the caller's own.
    seen = collections.Counter()
    with open(os.path.join(opts.build, "slips", "sites.tsv"), "w") as f:
        for sid, rel, n, kind, routine, text, at in rows:
            base = "%s|%s|%s|%s" % (rel, routine, kind, code_of(text))
            call = call_key[(at[0], at[1], at[2])] if at else ""
            seen[(base, call)] += 1
            key = "%s|%d%s" % (base, seen[(base, call)], call)
            where = "%s:%d" % (at[0], at[1]) if at else "-"
            f.write("%d\t%s\t%d\t%s\t%s\t%s\t%s\t%s\n" % (sid, rel, n, kind, routine, where, key, text))
    print("sites: %d" % len(rows))


def load_sites(opts):
    path = os.path.join(opts.build, "slips", "sites.tsv")
    if not os.path.exists(path):
        sys.exit("mutate.py: no sites yet; run `mutate.py build` first")
    sites = []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if "|" in parts[5]:  # a list from before callers: no caller column
                parts.insert(5, "-")
            sid, rel, n, kind, routine, caller, key = parts[:7]
            sites.append({"id": int(sid), "file": rel, "line": int(n), "kind": kind, "routine": routine,
                          "caller": caller, "key": key, "text": "\t".join(parts[7:]),
                          "unit": unit_of(rel) or os.path.basename(rel)})
    return sites


def selected(opts, sites):
    out = []
    for s in sites:
        if opts.unit and s["unit"] not in opts.unit and os.path.basename(s["file"]) not in opts.unit:
            continue
        if opts.routine and s["routine"] not in opts.routine:
            continue
        if opts.kind and s["kind"] not in opts.kind and s["kind"].split(":")[0] not in opts.kind:
            continue
        out.append(s)
    return out


# ---- the map ----------------------------------------------------------------------

def cmd_map(opts):
    slips = os.path.join(opts.build, "slips")
    done_path = os.path.join(slips, "map.tsv")
    frozen_programs(opts, "map")
    if os.path.exists(done_path):
        print("map: %s (delete it to record again)" % done_path)
        return
    parts = os.path.join(slips, "map-parts")
    shutil.rmtree(parts, ignore_errors=True)
    os.makedirs(parts)
    shards = opts.jobs
    jobs = []
    for prog in PROGRAMS:
        for shard in range(shards):
            out = os.path.join(parts, "%s.%d" % (prog, shard))
            env = test_env({"VX9_SLIP_RECORD": out, "GTEST_TOTAL_SHARDS": str(shards),
                            "GTEST_SHARD_INDEX": str(shard)})
            jobs.append((prog, out, env))
    started = time.time()
    with ThreadPoolExecutor(opts.jobs) as pool:
        results = list(pool.map(lambda j: (j, run_child([test_program(opts, j[0])], j[2], 3600, cwd=opts.build)),
                                   jobs))
    # A test that fails with no slip planted would count every slip it reaches
    # as caught: no map until the tests pass.
    failed = [(prog, code, text) for (prog, _, _), (code, text) in results if code != 0]
    for prog, code, text in failed:
        print("map: %s shard ended with %s:\n%s" % (prog, code, text[-1500:]))
    if failed:
        sys.exit("mutate.py: the tests fail with no slip planted; make them pass, then map again")
    with open(done_path + ".tmp", "w") as f:
        for (prog, out, _), (code, text) in results:
            if os.path.exists(out):
                with open(out) as part:
                    for line in part:
                        f.write(prog + "\t" + line)
    os.replace(done_path + ".tmp", done_path)
    # How long each test took: a slip's limit of processor time follows it.
    with open(os.path.join(slips, "times.tsv"), "w") as f:
        for (prog, _, _), (code, text) in results:
            for m in TEST_TIME.finditer(text):
                f.write("%s\t%s\t%s\n" % (prog, m.group(1), m.group(2)))
    print("map: recorded in %.0f s" % (time.time() - started))


TEST_TIME = re.compile(r"^\[       OK \] (\S+) \((\d+) ms\)", re.M)


def load_times(opts):
    """(program, test) -> seconds that test took in the map's run."""
    times = {}
    path = os.path.join(opts.build, "slips", "times.tsv")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                prog, test, ms = line.rstrip("\n").split("\t")
                times[(prog, test)] = int(ms) / 1000
    return times


UNTIMED_TEST = 1.0  # seconds, for a test the map did not time
TEST_TIMES = 4      # a slip's run may take this many times its tests' time ...


class Limit:
    """The processor time a run may take before it counts as hung: the whole
    run's (total), and each test's from its start (per_test, a dict; None
    for a run of a whole program)."""

    def __init__(self, total, per_test=None):
        self.total, self.per_test = total, per_test

    def times(self, factor):
        return Limit(self.total * factor,
                     None if self.per_test is None else {t: s * factor for t, s in self.per_test.items()})

    def of(self, test):
        """The limit the test ran under (the whole run's if none of its own)."""
        return (self.per_test or {}).get(test, self.total)


def cpu_limit(opts, prog, tests):
    """... and --timeout seconds more, for each test: the processor time a
    test of that run may take from its start, and the run the sum of them
    (None: the whole program, --confirm-timeout)."""
    if tests is None:
        return Limit(opts.confirm_timeout)
    if not hasattr(opts, "times"):
        opts.times = load_times(opts)
    per_test = {t: opts.timeout + TEST_TIMES * opts.times.get((prog, t), UNTIMED_TEST) for t in tests}
    return Limit(sum(per_test.values()), per_test)


def load_map(opts):
    reach = collections.defaultdict(lambda: collections.defaultdict(list))
    with open(os.path.join(opts.build, "slips", "map.tsv")) as f:
        for line in f:
            prog, test, ids = line.rstrip("\n").split("\t")
            for sid in ids.split():
                reach[int(sid)][prog].append(test)
    return reach


# ---- what the verdicts were made from ------------------------------------------------

# Every file that goes into the test programs: a verdict holds for these
# contents only.
SOURCE_PATHS = ("translated", "runtime", "tests", "platform", "fonts", "setup", "cmake", "CMakeLists.txt",
                "tools/mutate")
NOT_SOURCES = re.compile(r"^tools/mutate/(judged/|runs/|README)")


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], stdout=subprocess.PIPE, check=True).stdout.decode()


def sources_hash(opts):
    """A hash of the tracked and untracked files the test programs are made
    from, once per invocation."""
    if getattr(opts, "sources", None) is None:
        names = git("ls-files", "-z", "--cached", "--others", "--exclude-standard", "--", *SOURCE_PATHS)
        digest = hashlib.sha256()
        for rel in sorted(set(n for n in names.split("\0") if n and not NOT_SOURCES.match(n))):
            path = os.path.join(ROOT, rel)
            if not os.path.isfile(path):
                continue  # deleted, not yet staged
            digest.update(rel.encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
        opts.sources = digest.hexdigest()[:16]
    return opts.sources


def now():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


RUN_COLUMNS = ("step", "commit", "tree", "sources", "start", "end", "jobs")


class RunRecord:
    """A line of run.tsv for a run or a confirmation: the commit, whether the
    source folders differed from it, the sources hash, the start and end
    times and the jobs. Written at the start (end `-`) and again at the end,
    or at a stop."""

    def __init__(self, opts, step):
        self.path = os.path.join(opts.build, "slips", "run.tsv")
        changed = git("status", "--porcelain", "--", *SOURCE_PATHS).splitlines()
        changed = [line for line in changed if not NOT_SOURCES.match(line[3:])]
        tree = "dirty (%d files)" % len(changed) if changed else "clean"
        self.row = [step, git("rev-parse", "HEAD").strip(), tree, sources_hash(opts), now(), "-", str(opts.jobs)]
        if not os.path.exists(self.path):
            with open(self.path, "w") as f:
                f.write("# " + "\t".join(RUN_COLUMNS) + "\n")
        with open(self.path, "a") as f:
            f.write("\t".join(self.row) + "\n")
        self.stop = lambda how="stopped": self.end("%s %s" % (how, now()))
        _on_stop.append(self.stop)

    def end(self, when=None):
        if self.stop in _on_stop:
            _on_stop.remove(self.stop)
        old = "\t".join(self.row) + "\n"
        self.row[5] = when or now()
        with open(self.path) as f:
            lines = f.readlines()
        with open(self.path + ".tmp", "w") as f:
            for line in lines:
                f.write("\t".join(self.row) + "\n" if line == old else line)
        os.replace(self.path + ".tmp", self.path)


def load_runs(opts):
    path = os.path.join(opts.build, "slips", "run.tsv")
    runs = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if not line.startswith("#") and len(parts) == len(RUN_COLUMNS):
                    runs.append(dict(zip(RUN_COLUMNS, parts)))
    return runs


# ---- verdicts -----------------------------------------------------------------------

VERDICT_COLUMNS = ("key", "sources", "verdict", "cause", "detail")


def load_verdicts(path, keys=None, sources=None):
    """key -> {verdict, cause, detail}; the last line of a key counts. Given
    keys and sources, a verdict for a key that is no longer a site or made
    from other sources is dropped; (verdicts, how many were dropped)."""
    verdicts = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) != len(VERDICT_COLUMNS):
                    continue  # a line from before verdicts had keys
                verdicts[parts[0]] = dict(zip(VERDICT_COLUMNS, parts))
    dropped = 0
    if keys is not None:
        for key in list(verdicts):
            if key not in keys or verdicts[key]["sources"] != sources:
                del verdicts[key]
                dropped += 1
    return verdicts, dropped


class VerdictFile:
    def __init__(self, path, sources):
        self.f = open(path, "a")
        self.sources = sources
        self.lock = threading.Lock()

    def add(self, key, verdict, cause="", detail=""):
        def clean(text):
            return text.replace("\t", " ").replace("\n", " ")

        with self.lock:
            if _stopping.is_set():
                return  # a run the stop killed: no verdict
            self.f.write("%s\t%s\t%s\t%s\t%s\n" % (key, self.sources, verdict, cause, clean(detail)[:400]))
            self.f.flush()


def unsettled_reason(detail):
    """`passes on a second run`, ... from an unsettled verdict's detail."""
    return detail.split(";")[0][len("unsettled: "):]


# ---- a slip against a test program ---------------------------------------------------

RUN_LINE = re.compile(r"^\[ RUN      \] (\S+)")
END_LINE = re.compile(r"^\[(?:       OK |  SKIPPED |  FAILED  )\] ([^\s,]+)")
FAILED_LINE = re.compile(r"^\[  FAILED  \] ([A-Za-z_][^\s,]*)")  # not the summary's "1 test, listed below"
FAILURE_LINE = re.compile(r"^(\S.*): Failure$")
# runtime/log.cpp: fatal_error() writes "FATAL: ..." and exits with code 1.
FATAL_LINE = re.compile(r"^FATAL: (.*)")


class Outcome:
    """What a run of a test program came to: passed, nosite (the program
    does not link the site's code), or failed with a cause (test, crash,
    fatal, exit, timeout), the test it failed in, what marks the failure
    (mark: for `test` the first failure's `path:line`, for `fatal` the
    message, for `crash` the signal, for `exit` the code) and a detail."""

    def __init__(self, prog, code, out, limit):
        """out: the run's output file, open for binary reading; it is read a
        line at a time (a test that fails in a loop can write gigabytes)."""
        self.prog, self.test, self.cause, self.detail, self.mark = prog, None, None, "", None
        running = failed = failure = fatal = pending = location = None
        nosite = False
        for raw in out:
            line = raw.decode(errors="replace").rstrip("\n")
            if pending is not None:
                failure, pending = "%s: %s" % (pending, line.strip()), None
            nosite = nosite or "slips: no site" in line
            m = RUN_LINE.match(line)
            if m:
                running = m.group(1)
                continue
            m = FAILED_LINE.match(line)
            if m and failed is None:
                failed = m.group(1)
            if END_LINE.match(line):
                running = None
            m = FAILURE_LINE.match(line)
            if m and failure is None and pending is None:
                pending, location = line, m.group(1)
            m = FATAL_LINE.match(line)
            if m and fatal is None:
                fatal = m.group(1)
        if pending is not None:
            failure = "%s: " % pending
        where = running or "(no test running)"
        if code == 0:
            self.result = "passed"
            return
        if code == 3 and nosite:
            self.result = "nosite"
            return
        self.result = "failed"
        if code == "timeout" or code in (-signal.SIGXCPU, -signal.SIGKILL):
            self.cause, self.test = "timeout", running
            self.detail = "%s: %s: no end within %.0f s of processor time (wall limit %.0f s)" % (
                prog, where, limit.of(running), WALL_TIMES * limit.total)
        elif code < 0:
            self.cause, self.test, self.mark = "crash", running, signal.Signals(-code).name
            self.detail = "%s: %s: %s" % (prog, where, self.mark)
        elif failed:
            self.cause, self.test, self.mark = "test", failed, location
            self.detail = "%s: %s: %s" % (prog, failed, (failure or "")[:200])
        elif fatal is not None and code == 1:
            self.cause, self.test, self.mark = "fatal", running, fatal
            self.detail = "%s: %s: FATAL: %s" % (prog, where, fatal[:200])
        else:
            self.cause, self.test, self.mark = "exit", running, "exit %d" % code
            self.detail = "%s: %s: exit %d" % (prog, where, code)

    def differs(self, other):
        """How another failure differs from this one (None: it does not): the
        test, the cause, or what marks the failure (a test's failure by its
        place only: its message may hold values that vary)."""
        if other.test != self.test:
            return "then in %s" % (other.test or "no test")
        if other.cause != self.cause or other.mark != self.mark:
            mark = (other.mark or "")[:100]
            return "then " + {"test": "a failure at " + mark, "fatal": "FATAL: " + mark,
                              "timeout": "a timeout"}.get(other.cause, mark)
        return None


WALL_TIMES = 2  # the wall limit, in processor time limits: for a child that sleeps


class HostWait:
    """How long the host kept a run's processes from running: the time
    their threads spent runnable but waiting for a processor (the second
    field of /proc/<pid>/task/<tid>/schedstat), summed over the run's child
    and everything it started, read about once a second while it runs. A
    thread that has ended keeps the last figure read of it. The wall limit
    leaves this time out, so that a loaded machine does not turn a test
    that sleeps into a hang."""

    def __init__(self, pid):
        self.pid, self.waits = pid, {}

    def _threads(self):
        """(pid, its thread ids) of the child and every process below it."""
        found, todo = [], [self.pid]
        while todo:
            pid = todo.pop()
            try:
                tids = os.listdir("/proc/%d/task" % pid)
            except OSError:
                continue
            found.append((pid, tids))
            for tid in tids:
                try:
                    with open("/proc/%d/task/%s/children" % (pid, tid)) as f:
                        todo.extend(int(c) for c in f.read().split())
                except OSError:
                    pass
        return found

    def seconds(self):
        for pid, tids in self._threads():
            for tid in tids:
                try:
                    with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                        waited = int(f.read().split()[1])
                except (OSError, IndexError, ValueError):
                    continue
                self.waits[(pid, tid)] = max(waited, self.waits.get((pid, tid), 0))
        return sum(self.waits.values()) / 1e9


class Server:
    """A test program started once to serve runs (VX9_SLIP_SERVER, in
    slip_runtime.cpp): each run is a child it forks, so that a run does not
    pay for the program's start. One per worker thread and program."""

    def __init__(self, opts, prog):
        self.prog = prog
        self.process = subprocess.Popen([test_program(opts, prog), "--gtest_fail_fast"],
                                        env=test_env({"VX9_SLIP_SERVER": "1"}), cwd=opts.build,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        with _children_lock:
            _children.add(self.process)
        self.output = os.path.join(_scratch(opts), "%s.%d.out" % (prog, self.process.pid))
        self.buffer = b""

    def _line(self, wall):
        """The server's next line, or None when none comes within wall seconds."""
        deadline = time.monotonic() + wall
        fd = self.process.stdout.fileno()
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                raise EOFError("the server ended")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def run(self, sid, test_filter, limit):
        """The Outcome of the run (its output is read as it lies in the file)."""
        if _stopping.is_set():
            raise KeyboardInterrupt
        request = "%s\t%s\t%d\t%s" % ("-" if sid is None else sid, test_filter or "*",
                                        max(1, int(math.ceil(limit.total))), self.output)
        if limit.per_test:
            request += "\t" + ":".join("%s=%.2f" % (t, s) for t, s in limit.per_test.items())
        request += "\n"
        self.process.stdin.write(request.encode())
        self.process.stdin.flush()
        pid = int(self._line(60))
        with _children_lock:
            _running.add(pid)
        try:
            # The wall limit counts the time the run had or slept, not the
            # time it waited for a processor.
            started, waits, end = time.monotonic(), HostWait(pid), None
            while end is None:
                left = WALL_TIMES * limit.total - (time.monotonic() - started - waits.seconds())
                if left <= 0:
                    break
                end = self._line(min(left, 1.0))
            if end is None:
                try:
                    os.killpg(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass  # it ended just now: the server says how
                self._line(60)
                code = "timeout"
            else:
                how, number = end.split()
                code = int(number) if how == "exit" else -int(number)
        finally:
            with _children_lock:
                _running.discard(pid)
        with open(self.output, "rb") as f:
            outcome = Outcome(self.prog, code, f, limit)
        os.unlink(self.output)
        return outcome

    def close(self):
        try:
            self.process.stdin.close()
            self.process.wait(timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            os.killpg(self.process.pid, signal.SIGKILL)
        with _children_lock:
            _children.discard(self.process)


_servers = threading.local()
_all_servers = []
_all_servers_lock = threading.Lock()


def _scratch(opts):
    folder = os.path.join(opts.build, "slips", "scratch")
    os.makedirs(folder, exist_ok=True)
    return folder


def close_servers():
    with _all_servers_lock:
        for server in _all_servers:
            server.close()
        _all_servers.clear()


def run_program(opts, prog, test_filter, sid, limit):
    """One run of a test program: the slip sid (None: none), the tests of
    the filter (None: all), stopping at the first failure."""
    servers = getattr(_servers, "by_program", None)
    if servers is None:
        servers = _servers.by_program = {}
    failure = None
    for attempt in range(2):
        if prog not in servers:
            servers[prog] = Server(opts, prog)
            with _all_servers_lock:
                _all_servers.append(servers[prog])
        try:
            return servers[prog].run(sid, test_filter, limit)
        except (EOFError, OSError, ValueError, TypeError) as error:
            if _stopping.is_set():
                raise KeyboardInterrupt
            # A server that ended or answered nonsense: a new one, once.
            failure = error
            servers.pop(prog).close()
    for hook in list(_on_stop):
        hook("failed")  # the run's record says how it ended
    sys.exit("mutate.py: the %s server fails (%r, slip %s, tests %s); see a run of it by hand"
             % (prog, failure, sid, (test_filter or "*")[:300]))


_no_slip_lock = threading.Lock()
_test_order = {}  # program -> {test: its place in the program's order}


def test_order(opts, prog):
    """The order the program runs its tests in (gtest's, as it lists them)."""
    with _no_slip_lock:
        if prog not in _test_order:
            code, out = run_child([test_program(opts, prog), "--gtest_list_tests"], test_env(), 600, cwd=opts.build)
            order = {}
            suite = None
            for line in out.splitlines():
                if not line.strip() or line.startswith("slips:"):
                    continue
                if not line.startswith(" "):
                    suite = line.split("#")[0].strip()
                else:
                    order[suite + line.split("#")[0].strip()] = len(order)
            _test_order[prog] = order
        return _test_order[prog]


def up_to(opts, prog, test_filter, last):
    """The tests of the filter that run before the test `last`, and `last`:
    the part of a run that a failure in `last` ended."""
    if test_filter is None or last is None:
        return test_filter
    order = test_order(opts, prog)
    if last not in order:
        return test_filter
    tests = [t for t in test_filter.split(":") if order.get(t, -1) <= order[last]]
    return ":".join(sorted(tests, key=lambda t: order.get(t, -1)))


# A slip's verdict; by: for a catch, the test that gave it (program, test).
Verdict = collections.namedtuple("Verdict", "verdict cause detail by", defaults=("", "", None))


class NoSlip:
    """What the runs with no slip found in this invocation: the tests that
    failed in one (whatever tests ran before them), and the catches each test
    gave. A test found failing takes back every catch it gave, before or
    after: a new verdict line `unsettled` for each."""

    def __init__(self):
        self.lock = threading.Lock()
        self.runs = {}  # (program, filter) -> None (passed) or the test the run failed in
        self.run_locks = collections.defaultdict(threading.Lock)
        self.failing = set()  # (program, test)
        self.given = collections.defaultdict(list)  # (program, test) -> [(verdicts, key, cause, detail)]

    def fails(self, opts, prog, test_filter):
        """Whether those tests fail with no slip (each program and filter is
        run once per invocation)."""
        with self.lock:
            run_lock = self.run_locks[(prog, test_filter)]
        with run_lock:
            if (prog, test_filter) not in self.runs:
                limit = cpu_limit(opts, prog, test_filter.split(":") if test_filter else None)
                outcome = run_program(opts, prog, test_filter, None, limit)
                self.runs[(prog, test_filter)] = (prog, outcome.test) if outcome.result == "failed" else None
                if outcome.result == "failed":
                    self.take_back((prog, outcome.test))
            return self.runs[(prog, test_filter)] is not None

    def take_back(self, test):
        with self.lock:
            if test in self.failing:
                return
            self.failing.add(test)
            given = self.given.pop(test, [])
            for out, key, cause, detail in given:
                out.add(key, "unsettled", cause, "unsettled: fails without the slip; " + detail)
        if given:
            print("  %s: %s fails without a slip: %d catches of it taken back"
                  % (test[0], test[1] or "(no test running)", len(given)), flush=True)

    def give(self, out, key, v):
        """Writes a slip's verdict; a catch by a test that failed without a
        slip is unsettled."""
        with self.lock:
            if v.verdict == "caught" and v.by in self.failing:
                v = Verdict("unsettled", v.cause, "unsettled: fails without the slip; " + v.detail)
            elif v.verdict == "caught":
                self.given[v.by].append((out, key, v.cause, v.detail))
            out.add(key, v.verdict, v.cause, v.detail)


_no_slip = NoSlip()


def give(out, key, verdict):
    _no_slip.give(out, key, verdict)


def settle(opts, first, test_filter, sid, limit):
    """A catch counts when it repeats: its Verdict."""
    if first.cause == "timeout":
        # The hung test alone, with four times its limit.
        alone = cpu_limit(opts, first.prog, [first.test]) if first.test and test_filter else limit
        again = run_program(opts, first.prog, first.test or test_filter, sid, alone.times(4))
        if again.result != "failed":
            return Verdict("unsettled", first.cause, "unsettled: ended with 4x the limit; " + first.detail)
        caught = again
    else:
        # The same tests in the same order: the same failure in the same test.
        again = run_program(opts, first.prog, test_filter, sid, limit)
        if again.result != "failed":
            return Verdict("unsettled", first.cause, "unsettled: passes on a second run; " + first.detail)
        if again.cause == "timeout" and again.test == first.test and first.test:
            # A slip that makes a test run on until its own budget fails it
            # may run past the processor limit instead on a loaded machine:
            # that test alone, with four times its limit, must fail as the
            # first run did.
            alone = cpu_limit(opts, first.prog, [first.test]) if test_filter else limit
            again = run_program(opts, first.prog, first.test, sid, alone.times(4))
            if again.result != "failed":
                return Verdict("unsettled", first.cause, "unsettled: ended with 4x the limit; " + first.detail)
        differs = first.differs(again)
        if differs:
            return Verdict("unsettled", first.cause, "unsettled: fails otherwise on a second run; %s; %s"
                           % (differs, first.detail))
        caught = first
    # With no slip, the same tests up to the failing one must pass (and the
    # test that caught it must fail in no run without a slip: NoSlip).
    if _no_slip.fails(opts, first.prog, up_to(opts, first.prog, test_filter, caught.test)):
        return Verdict("unsettled", caught.cause, "unsettled: fails without the slip; " + caught.detail)
    return Verdict("caught", caught.cause, caught.detail, (first.prog, caught.test))


def run_slip(opts, sid, tests_by_program):
    """The Verdict: caught (by a catch that repeats), unsettled (a catch
    that does not), or survived."""
    for prog, tests in tests_by_program.items():
        test_filter = ":".join(tests) if tests is not None else None
        limit = cpu_limit(opts, prog, tests)
        first = run_program(opts, prog, test_filter, sid, limit)
        if first.result == "failed":
            return settle(opts, first, test_filter, sid, limit)
        # nosite: that program does not link the site's code, the slip cannot touch it
    return Verdict("survived")


def progress(done, total, started, every=200):
    if done % every == 0 or done == total:
        rate = done / max(time.time() - started, 1e-6)
        left = (total - done) / rate if rate > 0 else 0
        print("  %d of %d (%.1f a second, about %.0f min to go)" % (done, total, rate, left / 60), flush=True)


def current_verdicts(opts, name, sites=None):
    """The verdicts of slips/<name> that still hold: for a site of this build,
    made from the sources as they are."""
    sites = sites if sites is not None else load_sites(opts)
    return load_verdicts(os.path.join(opts.build, "slips", name), {s["key"] for s in sites}, sources_hash(opts))


def cmd_run(opts):
    stamp = frozen_programs(opts, "run")
    every = load_sites(opts)
    sites = selected(opts, every)
    reach = load_map(opts)
    path = os.path.join(opts.build, "slips", "verdicts.tsv")
    verdicts, dropped = current_verdicts(opts, "verdicts.tsv", every)
    if dropped:
        print("run: %d verdicts of other sources or of sites gone left aside" % dropped)

    def verdict(s):
        return verdicts[s["key"]]["verdict"] if s["key"] in verdicts else None

    # A site reached only since (a new test, a new map) is run again.
    todo = [s for s in sites if verdict(s) is None or (verdict(s) == "unreached" and s["id"] in reach)
            or (opts.again and verdict(s) in ("survived", "unsettled"))]
    record = RunRecord(opts, "run")
    out = VerdictFile(path, stamp)
    # Unreached sites need no run.
    work = []
    for s in todo:
        if s["id"] in reach:
            work.append(s)
        else:
            out.add(s["key"], "unreached")
    print("run: %d slips, %d to run (%d kept from before)" % (len(sites), len(work), len(sites) - len(todo)))
    started = time.time()
    counter = [0]
    lock = threading.Lock()

    def one(s):
        give(out, s["key"], run_slip(opts, s["id"], reach[s["id"]]))
        with lock:
            counter[0] += 1
            progress(counter[0], len(work), started)

    with ThreadPoolExecutor(opts.jobs) as pool:
        list(pool.map(one, work))
    close_servers()
    record.end()


def cmd_confirm(opts):
    """Survivors again, against every test of both programs."""
    stamp = frozen_programs(opts, "confirm")
    every = load_sites(opts)
    sites = selected(opts, every)
    verdicts, _ = current_verdicts(opts, "verdicts.tsv", every)
    path = os.path.join(opts.build, "slips", "confirmed.tsv")
    confirmed, _ = current_verdicts(opts, "confirmed.tsv", every)
    judged, _ = load_judged(every)
    wanted = ("unreached",) if opts.unreached_only else ("survived", "unreached")
    todo = [s for s in sites if s["key"] in verdicts and verdicts[s["key"]]["verdict"] in wanted
            and s["key"] not in confirmed and (opts.all or s["key"] not in judged)]
    record = RunRecord(opts, "confirm")
    out = VerdictFile(path, stamp)
    print("confirm: %d survivors to run against the whole programs" % len(todo))
    started = time.time()
    counter = [0]
    lock = threading.Lock()

    def one(s):
        give(out, s["key"], run_slip(opts, s["id"], {p: None for p in PROGRAMS}))
        with lock:
            counter[0] += 1
            progress(counter[0], len(todo), started, every=10)

    with ThreadPoolExecutor(opts.jobs) as pool:
        list(pool.map(one, todo))
    close_servers()
    record.end()


# ---- the judged table and the report ----------------------------------------------------

JUDGED_KINDS = ("equivalent", "unreachable", "invisible")
NOT_CAUGHT = ("survived", "unreached", "unsettled")


def load_judged(sites=None):
    """(key -> (reason kind, reason, table), [(table, lines, lines read again)]).
    A line: key, reason kind, reason, and perhaps a second reader's note.
    With the sites, also those that judged/by_rule.py judges by its rule."""
    judged = {}
    tables = []
    if sites is not None:
        sys.path.insert(0, JUDGED)
        import by_rule
        ruled = by_rule.judge(sites, ROOT)
        for key, (kind, reason) in ruled.items():
            judged[key] = (kind, reason, "by_rule.py")
        tables.append(("by_rule.py", len(ruled), 0))
    for name in sorted(os.listdir(JUDGED)) if os.path.isdir(JUDGED) else []:
        if not name.endswith(".tsv"):
            continue
        lines = again = 0
        with open(os.path.join(JUDGED, name)) as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                parts = line.rstrip("\n").split("\t")
                if len(parts) in (3, 4):
                    judged[parts[0]] = (parts[1], parts[2], name)
                    lines += 1
                    again += len(parts) == 4 and parts[3].startswith("re-read:")
        tables.append((name, lines, again))
    return judged, tables


def merged(verdicts, confirmed):
    """A run's verdict, or the confirmation's when it caught (or nearly) what the run did not."""
    out = dict(verdicts)
    for key, c in confirmed.items():
        if key in out and out[key]["verdict"] in ("survived", "unreached") and c["verdict"] in ("caught", "unsettled"):
            out[key] = c
    return out


def site_states(opts, sites):
    """key -> the verdict that holds ({verdict, cause, detail}), and how many were dropped."""
    verdicts, dropped = current_verdicts(opts, "verdicts.tsv", sites)
    confirmed, dropped_too = current_verdicts(opts, "confirmed.tsv", sites)
    return merged(verdicts, confirmed), dropped + dropped_too


def print_runs(opts, dropped):
    sources = sources_hash(opts)
    runs = load_runs(opts)
    these = [r for r in runs if r["sources"] == sources]
    print("sources now: %s" % sources)
    for r in these:
        print("  %-8s %s .. %s  commit %s  %s  %s jobs" % (r["step"], r["start"], r["end"], r["commit"][:12],
                                                         r["tree"], r["jobs"]))
    if len(runs) > len(these):
        print("  (%d runs of other sources: their verdicts are left aside)" % (len(runs) - len(these)))
    if dropped:
        print("  %d verdicts of other sources or of sites gone left aside: a whole new run is needed" % dropped)
    if any(r["tree"] != "clean" for r in these):
        print("NOTE: verdicts come from a dirty tree (changes not committed)")
    if len(set((r["commit"], r["tree"]) for r in these)) > 1:
        print("NOTE: verdicts are mixed: runs at more than one commit or tree state")
    print()


def cmd_report(opts):
    every = load_sites(opts)
    sites = selected(opts, every)
    states, dropped = site_states(opts, every)
    judged, tables = load_judged(every)
    baseline = None
    if opts.baseline:
        confirmed_path = os.path.join(os.path.dirname(os.path.abspath(opts.baseline)), "confirmed.tsv")
        baseline = merged(load_verdicts(opts.baseline)[0], load_verdicts(confirmed_path)[0])
    print_runs(opts, dropped)
    none = {"verdict": "not run", "cause": "", "detail": ""}
    per_file = collections.OrderedDict()
    per_kind = collections.defaultdict(collections.Counter)
    causes = collections.Counter()
    take_backs = collections.Counter()
    left = []
    for s in sorted(sites, key=lambda s: (s["file"], s["line"], s["id"])):
        v = states.get(s["key"], none)
        row = collections.Counter({"planted": 1, v["verdict"]: 1})
        if v["verdict"] == "caught":
            causes[v["cause"]] += 1
            if baseline and baseline.get(s["key"], none)["verdict"] in NOT_CAUGHT:
                row["closed"] += 1
        elif v["verdict"] == "unsettled":
            take_backs[unsettled_reason(v["detail"])] += 1
        if v["verdict"] in NOT_CAUGHT:
            if s["key"] in judged:
                row["judged"] += 1
                row["judged " + judged[s["key"]][0]] += 1
            else:
                row["left"] += 1
                left.append((s, v))
        # A header's sites count in the header's row.
        per_file.setdefault(s["file"], collections.Counter()).update(row)
        per_kind[s["kind"]].update(row)

    columns = ["planted", "caught", "survived", "unreached", "unsettled"] + \
              ["judged " + k for k in JUDGED_KINDS] + ["left"] + (["closed"] if baseline else [])
    heads = ["planted", "caught", "survived", "unreach", "unsettld", "j:equiv", "j:unrch", "j:invis", "left", "closed"]
    print(("%-44s" + " %8s" * len(columns)) % ("file", *heads[:len(columns)]))
    totals = collections.Counter()
    for rel, c in per_file.items():
        print(("%-44s" + " %8d" * len(columns)) % (rel, *[c[k] for k in columns]))
        totals.update(c)
    print(("%-44s" + " %8d" * len(columns)) % ("all", *[totals[k] for k in columns]))
    if totals["not run"]:
        print("not run yet: %d" % totals["not run"])
    other = totals["judged"] - sum(totals["judged " + k] for k in JUDGED_KINDS)
    if other:
        print("judged with a kind of reason other than %s: %d" % (", ".join(JUDGED_KINDS), other))

    columns = ["planted", "caught", "survived", "unreached", "unsettled", "judged", "left"] + \
              (["closed"] if baseline else [])
    print()
    width = max([12] + [len(kind) for kind in per_kind])  # a kind's form after a colon: `const:named`
    print(("%-*s" + " %9s" * len(columns)) % (width, "kind", *columns))
    for kind, c in sorted(per_kind.items()):
        print(("%-*s" + " %9d" * len(columns)) % (width, kind, *[c[k] for k in columns]))

    print()
    print("caught: %d (%s)" % (totals["caught"], ", ".join(
        "%s %d" % (cause, causes[cause]) for cause in ("test", "crash", "fatal", "exit", "timeout"))))
    print("taken back (unsettled): %d%s" % (totals["unsettled"], "".join(
        "\n  %s: %d" % (reason, n) for reason, n in take_backs.most_common())))

    print()
    print("judged tables (lines, read again by a second reader):")
    for name, lines, again in tables:
        print("  %-32s %5d %5d" % (name, lines, again))

    out = opts.output or os.path.join(opts.build, "slips", "survivors.tsv")
    with open(out, "w") as f:
        f.write("# id\tverdict\tfile:line\troutine\tkind\tkey\tcode\n")
        for s, v in left:
            verdict = v["verdict"]
            if verdict == "unsettled":
                verdict = "unsettled (%s)" % unsettled_reason(v["detail"])
            f.write("%d\t%s\t%s:%d\t%s\t%s\t%s\t%s\n" % (s["id"], verdict, s["file"], s["line"], s["routine"],
                                                         s["kind"], s["key"], s["text"]))
    print()
    print("survivors not yet judged (unsettled ones among them): %d, listed in %s" % (len(left), out))

    keys = {s["key"] for s in every}
    stale = [(table, key) for key, (_, _, table) in judged.items() if key not in keys]
    if stale:
        print()
        print("judged lines whose key is no site (stale): %d" % len(stale))
        for table, key in sorted(stale):
            print("  %s\t%s" % (table, key))
    caught = [(table, key) for key, (_, _, table) in judged.items()
              if states.get(key, none)["verdict"] == "caught"]
    if caught:
        print()
        print("judged but caught: drop the line: %d" % len(caught))
        for table, key in sorted(caught):
            print("  %s\t%s" % (table, key))


def cmd_show(opts):
    """The sites given, with the tests that reach them and their verdicts."""
    every = load_sites(opts)
    sites = {s["id"]: s for s in every}
    reach = load_map(opts)
    verdicts, _ = current_verdicts(opts, "verdicts.tsv", every)
    confirmed, _ = current_verdicts(opts, "confirmed.tsv", every)
    for sid in opts.ids:
        s = sites.get(sid)
        if s is None:
            print("%d: no such site" % sid)
            continue
        print("%d  %s:%d  %s  %s%s" % (sid, s["file"], s["line"], s["routine"], s["kind"],
                                      "  called at " + s["caller"] if s["caller"] != "-" else ""))
        print("    key: " + s["key"])
        print("    " + s["text"])
        for name, found in (("run", verdicts), ("confirm", confirmed)):
            v = found.get(s["key"])
            if v:
                print("    %s: %s %s %s" % (name, v["verdict"], v["cause"], v["detail"]))
        for prog, tests in sorted(reach.get(sid, {}).items()):
            print("    %s: %s" % (prog, " ".join(sorted(set(tests)))))


class Printed:
    """try's verdicts: printed, not written."""

    def add(self, sid, verdict, cause="", detail=""):
        print("%s: %s %s %s" % (sid, verdict, cause, detail), flush=True)


def cmd_try(opts):
    """Rebuilds the test programs (one build at a time), then runs each site
    given against the tests that reach it (or --filter): does a new check
    catch it now?"""
    import tempfile
    with build_lock(opts):
        before = sources_hash(opts)
        code = subprocess.call(["cmake", "--build", opts.build, "--target", *PROGRAMS])
        opts.sources = None  # and as the tree is after the build
        stamp = read_stamp(opts)
        if stamp not in (None, TRIED) and (before != stamp or sources_hash(opts) != stamp):
            # The programs may no longer be the build's: no map, run or
            # confirm uses them until `build` makes them anew.
            write_stamp(opts, TRIED)
        if code != 0:
            sys.exit("mutate.py: the build failed (a test file that does not compile yet?)")
        private = tempfile.mkdtemp(prefix="slips-")
        for name in PROGRAMS:
            shutil.copy2(program(opts, name), os.path.join(private, name))
    opts.programs = private
    reach = load_map(opts)
    try:
        if not opts.ids and opts.filter:
            # No slip: do those tests pass as the code stands?
            code, out = run_child([test_program(opts, PROGRAMS[0]), "--gtest_filter=" + opts.filter],
                                  test_env(), opts.confirm_timeout, cwd=opts.build)
            print(out[-3000:])
            print("tests %s" % ("passed" if code == 0 else "FAILED (%s)" % code))
        for sid in opts.ids:
            tests = {p: None for p in PROGRAMS} if opts.whole else dict(reach.get(sid, {}))
            if opts.filter:
                tests = {PROGRAMS[0]: [opts.filter]}
            if not tests:
                print("%d: no test reaches it (give --filter)" % sid)
                continue
            give(Printed(), sid, run_slip(opts, sid, tests))
    finally:
        close_servers()
        shutil.rmtree(private, ignore_errors=True)


def cmd_all(opts):
    cmd_build(opts)
    cmd_map(opts)
    cmd_run(opts)
    cmd_confirm(opts)
    cmd_report(opts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["build", "map", "run", "confirm", "report", "all", "show", "try"])
    parser.add_argument("ids", nargs="*", type=int, help="show, try: site ids")
    parser.add_argument("--filter", help="try: run these tests (a gtest filter) instead of the mapped ones")
    parser.add_argument("--whole", action="store_true", help="try: run every test of both programs")
    parser.add_argument("--build", default=os.path.join(ROOT, "build-mutate"), help="build folder (build-mutate/)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="processes side by side")
    parser.add_argument("--unit", action="append", help="only this unit (5, RM, SB16, or a file name); repeatable")
    parser.add_argument("--routine", action="append", help="only this routine; repeatable")
    parser.add_argument("--kind", action="append",
                        help="only this kind of slip (`const`: its forms too, `const:named`); repeatable")
    parser.add_argument("--timeout", type=int, default=1,
                        help="seconds of processor time each test of a slip's run may take, and %d times as long "
                             "as it took in the map's run (a hang is caught; the wall limit is %d times the run's)"
                        % (TEST_TIMES, WALL_TIMES))
    parser.add_argument("--confirm-timeout", type=int, default=900,
                        help="confirm: seconds of processor time for a slip's run of both whole programs")
    parser.add_argument("--all", action="store_true", help="confirm: judged survivors too")
    parser.add_argument("--again", action="store_true",
                        help="run: the survivors again (after new checks; `map` anew first)")
    parser.add_argument("--unreached-only", action="store_true", help="confirm: only the slips no mapped test reached")
    parser.add_argument("--output", help="report: where to list the survivors")
    parser.add_argument("--baseline", help="report: the verdicts.tsv of an earlier run; counts the survivors "
                                           "there that are caught now (closed)")
    opts = parser.parse_args()
    opts.build = os.path.abspath(opts.build)
    signal.signal(signal.SIGINT, _on_signal)
    signal.signal(signal.SIGTERM, _on_signal)
    signal.signal(signal.SIGHUP, _on_signal)
    try:
        {"build": cmd_build, "map": cmd_map, "run": cmd_run, "confirm": cmd_confirm, "report": cmd_report,
         "all": cmd_all, "show": cmd_show, "try": cmd_try}[opts.step](opts)
    finally:
        _kill_all()


if __name__ == "__main__":
    main()
