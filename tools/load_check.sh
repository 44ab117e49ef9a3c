#!/usr/bin/env bash
# Runs the whole test suite of a built folder under overload, to show that
# the verdicts do not depend on how fast the host runs the tests: beside the
# run, two busy processes per core; ctest runs twice as many tests at once as
# there are cores. Prints each run's result and the tests that failed or
# skipped in it.
# Usage: tools/load_check.sh [BUILD_FOLDER] [RUNS]
#   BUILD_FOLDER: a folder built with `cmake --build` (default build/), or
#   tools/sanitize.sh's build-sanitize/; RUNS: how many runs (default 3).
# Each run's ctest output is kept in BUILD_FOLDER/load-check/run-N.log, every
# test's output in run-N.xml (JUnit).
# The exit status is 0 when every run passed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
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
jobs=$((2 * cores))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if grep -q '^VX9_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  # The sanitizers as tools/sanitize.sh sets them, without its leak check
  # (which that script makes, and which the window tests cannot have).
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

# The busy processes, and a ctest run with its tests (a session of its own),
# end on every way out of this script.
busy=()
tests_session=""
stop_all() {
  if [ -n "$tests_session" ]; then
    kill -TERM -- "-$tests_session" 2>/dev/null
    wait "$tests_session" 2>/dev/null
    tests_session=""
  fi
  if [ "${#busy[@]}" -ne 0 ]; then
    kill "${busy[@]}" 2>/dev/null
    wait "${busy[@]}" 2>/dev/null
    busy=()
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

logs="$build/load-check"
mkdir -p "$logs"
echo "load_check.sh: $build, $runs runs of ctest -j $jobs beside $jobs busy processes on $cores cores"
for ((i = 0; i < jobs; ++i)); do
  (while :; do :; done) &
  busy+=("$!")
done

failed=0
for ((run = 1; run <= runs; ++run)); do
  log="$logs/run-$run.log"
  start=$SECONDS
  # In the background, so that a signal to this script is taken at once.
  junit="$logs/run-$run.xml"
  (cd "$build" && exec setsid ctest --output-on-failure --output-junit "$junit" -j "$jobs") >"$log" 2>&1 &
  tests_session=$!
  wait "$tests_session"
  status=$?
  tests_session=""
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
stop_all
echo "load_check.sh: $((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
