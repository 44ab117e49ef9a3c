#!/usr/bin/env bash
# Builds the whole test suite with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (a finding ends the test that makes it) into a
# build folder of its own, and runs every test.
# Usage: tools/sanitize.sh [BUILD_FOLDER] (default build-sanitize/);
# further arguments go to ctest (for example -R translated).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-sanitize}"
shift || true

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVX9_SANITIZE=ON >/dev/null
cmake --build "$build"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The system's libdbus, which SDL loads when a display is there, keeps its
# connection buffers to the end; the leak check stays on for everything else,
# so the answer is the same with and without a display.
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
cd "$build"
ctest --output-on-failure -j "$(nproc)" -E '^window_tests$' "$@"
# The window tests open real SDL windows: the session-bus client that SDL
# starts for them keeps buffers inside system libraries (some unloaded by the
# time the leak report is made), so leak checking is off for them alone;
# they run with the whole suite only.
if [ "$#" -eq 0 ]; then
  ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" ctest --output-on-failure -R '^window_tests$'
fi
