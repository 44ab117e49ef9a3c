#!/usr/bin/env bash
# Runs the whole test suite of a built folder under overload, to show that
# the verdicts do not depend on how fast the host runs the tests: beside the
# run, two busy processes per core; ctest runs twice as many tests at once as
# there are cores. With --heavy, four busy processes per core, and ctest runs
# as many tests at once as there are cores. With --nice, the tests run at
# nice 10, below the busy processes, which the host then serves first. With
# --tests REGEX, only the tests whose names match (ctest -R).
# Prints each run's result and the tests that failed or skipped in it.
# Usage: tools/load_check.sh [--heavy] [--nice] [--tests REGEX] [BUILD_FOLDER] [RUNS]
#   BUILD_FOLDER: a folder built with `cmake --build` (default build/), or
#   tools/sanitize.sh's build-sanitize/; RUNS: how many runs (default 3).
# Each run's ctest output is kept in BUILD_FOLDER/load-check/run-N.log, every
# test's output in run-N.xml (JUnit).
# The exit status is 0 when every run passed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: tools/load_check.sh [--heavy] [--nice] [--tests REGEX] [BUILD_FOLDER] [RUNS]"
heavy=0
niceness=0
select=()
while [ $# -gt 0 ]; do
  case "$1" in
    --heavy) heavy=1 ;;
    --nice) niceness=10 ;;
    --tests)
      if [ $# -lt 2 ]; then
        echo "$usage" >&2
        exit 2
      fi
      select=(-R "$2")
      shift
      ;;
    --*)
      echo "load_check.sh: unknown option $1" >&2
      echo "$usage" >&2
      exit 2
      ;;
    *) break ;;
  esac
  shift
done
build="$(cd "${1:-$root/build}" 2>/dev/null && pwd)" || {
  echo "load_check.sh: no folder ${1:-$root/build}" >&2
  exit 2
}
runs="${2:-3}"
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "load_check.sh: $build holds no test suite; build it first" >&2
  exit 2
fi

cores="$(nproc)"
if [ "$heavy" -eq 1 ]; then
  jobs=$cores
  busy_count=$((4 * cores))
else
  jobs=$((2 * cores))
  busy_count=$((2 * cores))
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if grep -q '^VX9_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  # The sanitizers as tools/sanitize.sh sets them, without its leak check
  # (which that script makes, and which the window tests cannot have).
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

# Each run is a session of its own: the busy processes and ctest with its
# tests. They must share one session: the kernel's autogroups share the
# processors out between sessions first, so busy processes in a session of
# their own would leave the tests half the machine however many there were.
# The session ends with its run, and on every way out of this script.
tests_session=""
stop_all() {
  if [ -n "$tests_session" ]; then
    kill -TERM -- "-$tests_session" 2>/dev/null
    wait "$tests_session" 2>/dev/null
    tests_session=""
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

logs="$build/load-check"
mkdir -p "$logs"
echo "load_check.sh: $build, $runs runs of ctest -j $jobs${select[*]+ ${select[*]}} at nice $niceness beside $busy_count busy processes on $cores cores"

failed=0
for ((run = 1; run <= runs; ++run)); do
  log="$logs/run-$run.log"
  start=$SECONDS
  # In the background, so that a signal to this script is taken at once.
  junit="$logs/run-$run.xml"
  (cd "$build" && exec setsid bash -c '
    for ((i = 0; i < $1; ++i)); do (while :; do :; done) & done
    exec nice -n "$2" ctest --output-on-failure --output-junit "$3" -j "$4" "${@:5}"' \
    busy "$busy_count" "$niceness" "$junit" "$jobs" ${select[@]+"${select[@]}"}) >"$log" 2>&1 &
  tests_session=$!
  wait "$tests_session"
  status=$?
  stop_all  # the run's busy processes
  if [ "$status" -eq 0 ]; then
    result=passed
  else
    result=FAILED
    failed=$((failed + 1))
  fi
  summary="$(grep -E '^[0-9]+% tests passed' "$log" || echo "no ctest summary")"
  echo "run $run of $runs: $result in $((SECONDS - start)) s: $summary (log: $log)"
  # ctest's lists of the tests that failed and of those that skipped, each
  # skip with the reason the test gave (from the run's JUnit file, which
  # keeps every test's output).
  sed -n '/^The following tests FAILED:/,$p' "$log" | grep -v '(Skipped)$' | sed -n 's/^[[:space:]]*[0-9]* - /  failed: /p'
  grep -E '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" | sed 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/' |
    while IFS= read -r name; do
      echo "  skipped: $name"
      awk -v name="$name" '
        index($0, "<testcase name=\"" name "\"") { inside = 1 }
        inside && /: Skipped$/ { reason = 1; next }
        inside && reason && /^\[  SKIPPED \]/ { exit }
        inside && reason && NF { print "    " $0 }
        inside && /<\/testcase>/ { exit }' "$junit"
    done
done
echo "load_check.sh: $((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
