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
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
