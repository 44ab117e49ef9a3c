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
stopped when started again; --unit and --routine limit run, confirm and
report.
"""
import argparse
import collections
import os
import re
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


def _kill_all(*_):
    _stopping.set()
    with _children_lock:
        for child in list(_children):
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except OSError:
                pass


def _on_signal(signum, _frame):
    _kill_all()
    sys.stderr.write("mutate.py: stopped; started again, it goes on where it stopped\n")
    os._exit(128 + signum)


def run_child(args, env, timeout, cwd=None):
    """Runs a program in a process group of its own; (exit code or 'timeout', output tail)."""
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
    out = []
    for folder, _, names in os.walk(os.path.join(ROOT, "translated")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                out.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return sorted(out)


def cmd_build(opts):
    src = os.path.join(opts.build, "slip-src")
    written = 0
    for rel in translated_files():
        if rel in rewrite.SHARED_HEADERS:
            continue
        with open(os.path.join(ROOT, rel)) as f:
            text = f.read()
        new = rewrite.rewrite(rel, text)
        target = os.path.join(src, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        old = None
        if os.path.exists(target):
            with open(target) as f:
                old = f.read()
        if old != new:  # untouched copies keep their time: no rebuild
            with open(target, "w") as f:
                f.write(new)
            written += 1
    print("rewritten copies: %s (%d changed)" % (src, written))
    subprocess.check_call(["cmake", "-S", ROOT, "-B", opts.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                           "-DVX9_MUTATE_SOURCES=" + src], stdout=subprocess.DEVNULL)
    subprocess.check_call(["cmake", "--build", opts.build, "--target", *PROGRAMS, "--", "-j", str(opts.jobs)])
    for name in ("sites.tsv", "map.tsv"):
        path = os.path.join(opts.build, "slips", name)
        if os.path.exists(path):
            os.unlink(path)  # made anew from this build
    list_sites(opts)


def program(opts, name):
    return os.path.join(opts.build, "tests", name)


def frozen_programs(opts):
    """Copies of the test programs for a run: a rebuild meanwhile (a new check
    being tried) neither stops it nor mixes two builds in one verdict."""
    folder = os.path.join(opts.build, "slips", "bin")
    os.makedirs(folder, exist_ok=True)
    for name in PROGRAMS:
        source, copy = program(opts, name), os.path.join(folder, name)
        tmp = copy + ".tmp"
        shutil.copy2(source, tmp)
        os.replace(tmp, copy)
    opts.programs = folder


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
    """A translated source: the routine each line belongs to."""

    def __init__(self, rel, entries):
        with open(os.path.join(ROOT, rel)) as f:
            self.lines = f.read().split("\n")
        unit = unit_of(rel)
        rows = entries.get(unit, []) if unit else []
        self.routine = []
        current = None  # the routine of the last case label
        helper = None  # the function or macro a line outside the switch is in
        for text in self.lines:
            m = CASE.search(text)
            if m and rows:
                address = int(m.group(1), 16)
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


def list_sites(opts):
    """sites.tsv: id, file, line, kind, routine, key, code of the line."""
    slips = os.path.join(opts.build, "slips")
    os.makedirs(slips, exist_ok=True)
    raw = os.path.join(slips, "sites.raw")
    code, out = run_child([program(opts, PROGRAMS[0])], test_env({"VX9_SLIP_LIST": raw}), 600)
    if code != 0:
        sys.exit("mutate.py: listing the sites failed:\n" + out[-2000:])
    entries = load_entries()
    # The compiler spells a copy's path from the build's include folder.
    copies = os.path.join(opts.build, "slip-src")
    by_hash = {}
    for rel in translated_files():
        for spelled in (os.path.join(copies, rel), os.path.join(ROOT, rel)):
            by_hash["%08x" % fnv(spelled)] = rel
    sources = {}
    rows = []
    with open(raw) as f:
        for line in f:
            sid, file_hash, lineno, kind = line.rstrip("\n").split("\t")
            rel = by_hash.get(file_hash)
            if rel is None:
                sys.exit("mutate.py: a site in a file not found (hash %s)" % file_hash)
            if rel not in sources:
                sources[rel] = Source(rel, entries)
            src = sources[rel]
            n = int(lineno)
            text = src.lines[n - 1].strip() if 0 < n <= len(src.lines) else ""
            routine = src.routine[n - 1] if 0 < n <= len(src.routine) else "?"
            rows.append([int(sid), rel, n, kind, routine, text])
    rows.sort(key=lambda r: r[0])
    # A key that outlives line shifts: file, routine, kind, the line's code and
    # which of its like it is.
    seen = collections.Counter()
    with open(os.path.join(slips, "sites.tsv"), "w") as f:
        for sid, rel, n, kind, routine, text in rows:
            norm = re.sub(r"\s+", " ", text.split("//")[0]).strip()
            base = "%s|%s|%s|%s" % (rel, routine, kind, norm)
            seen[base] += 1
            key = "%s|%d" % (base, seen[base])
            f.write("%d\t%s\t%d\t%s\t%s\t%s\t%s\n" % (sid, rel, n, kind, routine, key, text))
    print("sites: %d" % len(rows))


def load_sites(opts):
    path = os.path.join(opts.build, "slips", "sites.tsv")
    if not os.path.exists(path):
        sys.exit("mutate.py: no sites yet; run `mutate.py build` first")
    sites = []
    with open(path) as f:
        for line in f:
            sid, rel, n, kind, routine, key, text = line.rstrip("\n").split("\t", 6)
            sites.append({"id": int(sid), "file": rel, "line": int(n), "kind": kind, "routine": routine,
                          "key": key, "text": text, "unit": unit_of(rel) or os.path.basename(rel)})
    return sites


def selected(opts, sites):
    out = []
    for s in sites:
        if opts.unit and s["unit"] not in opts.unit and os.path.basename(s["file"]) not in opts.unit:
            continue
        if opts.routine and s["routine"] not in opts.routine:
            continue
        if opts.kind and s["kind"] not in opts.kind:
            continue
        out.append(s)
    return out


# ---- the map ----------------------------------------------------------------------

def cmd_map(opts):
    slips = os.path.join(opts.build, "slips")
    done_path = os.path.join(slips, "map.tsv")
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
        results = list(pool.map(lambda j: (j, run_child([program(opts, j[0])], j[2], 3600, cwd=opts.build)), jobs))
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
    print("map: recorded in %.0f s" % (time.time() - started))


def load_map(opts):
    reach = collections.defaultdict(lambda: collections.defaultdict(list))
    with open(os.path.join(opts.build, "slips", "map.tsv")) as f:
        for line in f:
            prog, test, ids = line.rstrip("\n").split("\t")
            for sid in ids.split():
                reach[int(sid)][prog].append(test)
    return reach


# ---- verdicts -----------------------------------------------------------------------

def load_verdicts(path):
    verdicts = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) >= 2:
                    verdicts[int(parts[0])] = parts[1:]
    return verdicts


class VerdictFile:
    def __init__(self, path):
        self.f = open(path, "a")
        self.lock = threading.Lock()

    def add(self, sid, verdict, detail=""):
        with self.lock:
            self.f.write("%d\t%s\t%s\n" % (sid, verdict, detail.replace("\t", " ").replace("\n", " ")[:300]))
            self.f.flush()


FAILED_TEST = re.compile(r"\[  FAILED  \] (\S+)")


def run_slip(opts, sid, tests_by_program, timeout):
    """'caught' with the first test that failed, or 'survived'."""
    for prog, tests in tests_by_program.items():
        args = [test_program(opts, prog), "--gtest_fail_fast", "--gtest_brief=1"]
        env = test_env({"VX9_SLIP": str(sid)})
        if tests is not None:
            env["GTEST_FILTER"] = ":".join(tests)
        code, out = run_child(args, env, timeout, cwd=opts.build)
        if code == "timeout":
            return "caught", "%s: no end within %.0f s" % (prog, timeout)
        if code == 3 and "slips: no site" in out:
            continue  # that program does not link the site's code: the slip cannot touch it
        if code != 0:
            m = FAILED_TEST.search(out)
            return "caught", "%s: %s" % (prog, m.group(1) if m else "exit %s" % code)
    return "survived", ""


def progress(done, total, started, every=200):
    if done % every == 0 or done == total:
        rate = done / max(time.time() - started, 1e-6)
        left = (total - done) / rate if rate > 0 else 0
        print("  %d of %d (%.1f a second, about %.0f min to go)" % (done, total, rate, left / 60), flush=True)


def cmd_run(opts):
    sites = selected(opts, load_sites(opts))
    reach = load_map(opts)
    path = os.path.join(opts.build, "slips", "verdicts.tsv")
    verdicts = load_verdicts(path)
    # A site reached only since (a new test, a new map) is run again.
    todo = [s for s in sites if s["id"] not in verdicts or (verdicts[s["id"]][0] == "unreached" and s["id"] in reach)
            or (opts.again and verdicts[s["id"]][0] == "survived")]
    frozen_programs(opts)
    out = VerdictFile(path)
    # Unreached sites need no run.
    work = []
    for s in todo:
        if s["id"] in reach:
            work.append(s)
        else:
            out.add(s["id"], "unreached")
    print("run: %d slips, %d to run (%d kept from before)" % (len(sites), len(work), len(sites) - len(todo)))
    started = time.time()
    counter = [0]
    lock = threading.Lock()

    def one(s):
        tests = reach[s["id"]]
        # A hang is caught: the limit grows with the tests a slip runs.
        limit = opts.timeout + 0.3 * sum(len(t) for t in tests.values())
        verdict, detail = run_slip(opts, s["id"], tests, limit)
        out.add(s["id"], verdict, detail)
        with lock:
            counter[0] += 1
            progress(counter[0], len(work), started)

    with ThreadPoolExecutor(opts.jobs) as pool:
        list(pool.map(one, work))


def cmd_confirm(opts):
    """Survivors again, against every test of both programs."""
    sites = selected(opts, load_sites(opts))
    verdicts = load_verdicts(os.path.join(opts.build, "slips", "verdicts.tsv"))
    path = os.path.join(opts.build, "slips", "confirmed.tsv")
    confirmed = load_verdicts(path)
    judged = load_judged()
    wanted = ("unreached",) if opts.unreached_only else ("survived", "unreached")
    todo = [s for s in sites if verdicts.get(s["id"], [""])[0] in wanted
            and s["id"] not in confirmed and (opts.all or s["key"] not in judged)]
    frozen_programs(opts)
    out = VerdictFile(path)
    print("confirm: %d survivors to run against the whole programs" % len(todo))
    started = time.time()
    counter = [0]
    lock = threading.Lock()

    def one(s):
        verdict, detail = run_slip(opts, s["id"], {p: None for p in PROGRAMS}, opts.confirm_timeout)
        out.add(s["id"], verdict, detail)
        with lock:
            counter[0] += 1
            progress(counter[0], len(todo), started, every=10)

    with ThreadPoolExecutor(opts.jobs) as pool:
        list(pool.map(one, todo))


# ---- the judged table and the report ----------------------------------------------------

def load_judged():
    """key -> (reason kind, reason)."""
    judged = {}
    for name in sorted(os.listdir(JUDGED)) if os.path.isdir(JUDGED) else []:
        if not name.endswith(".tsv"):
            continue
        with open(os.path.join(JUDGED, name)) as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                parts = line.rstrip("\n").split("\t")
                if len(parts) >= 3:
                    judged[parts[0]] = (parts[1], parts[2])
    return judged


def cmd_report(opts):
    sites = selected(opts, load_sites(opts))
    verdicts = load_verdicts(os.path.join(opts.build, "slips", "verdicts.tsv"))
    confirmed = load_verdicts(os.path.join(opts.build, "slips", "confirmed.tsv"))
    judged = load_judged()
    per_unit = collections.OrderedDict()
    new = []
    for s in sorted(sites, key=lambda s: (s["file"], s["line"], s["id"])):
        u = per_unit.setdefault(s["file"], collections.Counter())
        u["planted"] += 1
        v = verdicts.get(s["id"], ["not run"])[0]
        if v in ("survived", "unreached") and s["id"] in confirmed:
            v = "caught" if confirmed[s["id"]][0] == "caught" else v
        u[v] += 1
        if v in ("survived", "unreached"):
            if s["key"] in judged:
                u["judged " + judged[s["key"]][0]] += 1
            else:
                new.append((s, v))
    print("%-40s %8s %8s %8s %8s %8s %8s" % ("file", "planted", "caught", "survived", "unreach", "judged", "new"))
    totals = collections.Counter()
    for rel, c in per_unit.items():
        judged_n = sum(n for k, n in c.items() if k.startswith("judged "))
        new_n = c["survived"] + c["unreached"] - judged_n
        print("%-40s %8d %8d %8d %8d %8d %8d" % (rel, c["planted"], c["caught"], c["survived"], c["unreached"],
                                                 judged_n, new_n))
        totals.update(c)
    judged_total = sum(n for k, n in totals.items() if k.startswith("judged "))
    print("%-40s %8d %8d %8d %8d %8d %8d" % ("all", totals["planted"], totals["caught"], totals["survived"],
                                             totals["unreached"], judged_total,
                                             totals["survived"] + totals["unreached"] - judged_total))
    if totals["not run"]:
        print("not run yet: %d" % totals["not run"])
    out = opts.output or os.path.join(opts.build, "slips", "survivors.tsv")
    with open(out, "w") as f:
        f.write("# id\tverdict\tfile:line\troutine\tkind\tkey\tcode\n")
        for s, v in new:
            f.write("%d\t%s\t%s:%d\t%s\t%s\t%s\t%s\n" % (s["id"], v, s["file"], s["line"], s["routine"], s["kind"],
                                                         s["key"], s["text"]))
    print("survivors not yet judged: %d, listed in %s" % (len(new), out))


def cmd_show(opts):
    """The sites given, with the tests that reach them and their verdicts."""
    sites = {s["id"]: s for s in load_sites(opts)}
    reach = load_map(opts)
    verdicts = load_verdicts(os.path.join(opts.build, "slips", "verdicts.tsv"))
    for sid in opts.ids:
        s = sites.get(sid)
        if s is None:
            print("%d: no such site" % sid)
            continue
        print("%d  %s:%d  %s  %s  -> %s" % (sid, s["file"], s["line"], s["routine"], s["kind"],
                                          " ".join(verdicts.get(sid, ["not run"]))))
        print("    " + s["text"])
        for prog, tests in sorted(reach.get(sid, {}).items()):
            print("    %s: %s" % (prog, " ".join(sorted(set(tests)))))


def cmd_try(opts):
    """Rebuilds the test programs (one build at a time), then runs each site
    given against the tests that reach it (or --filter): does a new check
    catch it now?"""
    import fcntl
    import tempfile
    lock_path = os.path.join(opts.build, "slips", "build.lock")
    with open(lock_path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        code = subprocess.call(["cmake", "--build", opts.build, "--target", *PROGRAMS])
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
            verdict, detail = run_slip(opts, sid, tests, opts.timeout)
            print("%d: %s %s" % (sid, verdict, detail), flush=True)
    finally:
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
    parser.add_argument("--kind", action="append", help="only this kind of slip; repeatable")
    parser.add_argument("--timeout", type=int, default=15,
                        help="seconds a slip's run may take, and 0.3 s more for each test it runs (a hang is caught)")
    parser.add_argument("--confirm-timeout", type=int, default=900)
    parser.add_argument("--all", action="store_true", help="confirm: judged survivors too")
    parser.add_argument("--again", action="store_true",
                        help="run: the survivors again (after new checks; `map` anew first)")
    parser.add_argument("--unreached-only", action="store_true", help="confirm: only the slips no mapped test reached")
    parser.add_argument("--output", help="report: where to list the survivors")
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
