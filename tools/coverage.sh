#!/usr/bin/env bash
# Builds the test programs with gcc's coverage counters into build-coverage/,
# runs translated_tests, runtime_tests and program_tests (the VX9 that the
# whole-program test starts counts too), writes an HTML report to
# build-coverage/coverage/index.html and lists every entry of
# tests/data/entries.tsv whose code no test ran, with the share of the
# translated/ lines that ran. A tool for developers; it sets no target.
# Usage: tools/coverage.sh [BUILD_FOLDER] (default build-coverage/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-coverage}"

"$root/tools/deps.sh" gcovr

cmake -S "$root" -B "$build" -G Ninja -DVX9_COVERAGE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target translated_tests runtime_tests program_tests

# Counts of an earlier run would add up with this one's.
find "$build" -name '*.gcda' -delete

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# One process per test, as under ctest: a test that ends its process (a
# fatal guest error) takes no other test's counts with it.
logs="$build/coverage-logs"
rm -rf "$logs"
mkdir -p "$logs"
for program in translated_tests runtime_tests program_tests; do
  echo "== $program"
  "$build/tests/$program" --gtest_list_tests |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
    (cd "$build" && xargs -P "$(nproc)" -I{} sh -c \
      'log="$3/$(printf %s "$2" | tr / _).log"
       "$1" --gtest_filter="$2" >"$log" 2>&1 || echo "failed: $2 (log: $log)"' \
      sh "$build/tests/$program" {} "$logs")
done | tee "$logs/summary.txt"
if grep -q '^failed:' "$logs/summary.txt"; then
  echo "coverage.sh: some tests failed; the counts below still stand for what ran" >&2
fi

report="$build/coverage"
rm -rf "$report"
mkdir -p "$report"
gcovr --root "$root" --object-directory "$build" -j "$(nproc)" \
      --filter "$root/translated/" --filter "$root/runtime/" \
      --filter "$root/setup/" --filter "$root/platform/" --filter "$root/fonts/" \
      --html-details "$report/index.html" --json "$report/coverage.json" \
      --print-summary >/dev/null
python3 "$root/tools/coverage_entries.py" "$root" "$report/coverage.json"
echo "report: $report/index.html"
