#!/usr/bin/env bash
# Hardening checks of the code that reads outside input (the data pack and
# VX9.EXE): builds their tests with AddressSanitizer and UBSan (clang) into a
# build folder of its own, runs them, then runs each libFuzzer target for a
# bounded time. Usage: hardening.sh [BUILD_FOLDER]; VX9_FUZZ_SECONDS sets the
# time per fuzz target (default 25).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-hardening}"
seconds="${VX9_FUZZ_SECONDS:-25}"

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
timeout 300 "$build/loader_sanitized_tests" --gtest_brief=1

mkdir -p "$build/seeds/pack" "$build/seeds/le" "$build/corpus/pack" "$build/corpus/le"
"$build/fuzz_seeds" "$build/seeds/pack" "$build/seeds/le"
for target in pack le; do
  echo "fuzzing the ${target} reader for ${seconds} s"
  log="$build/fuzz-$target.log"
  if ! timeout $((seconds + 120)) "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
         -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crash-$target-" \
         "$build/corpus/$target" "$build/seeds/$target" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_$target failed; the input is kept in $build/crash-$target-*" >&2
    exit 1
  fi
  grep -E '^(Done|stat::)' "$log"
done
