#!/usr/bin/env bash
# Cross-builds the 64-bit Windows programs (VX9.exe, setup.exe when the setup
# program exists) and the test programs into build-win64/ (the build folder
# can be given). Run tools/windows-deps.sh first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/windows-common.sh"
build="${1:-$root/build-win64}"
prefixes="$(vx9_win64_cache)/prefixes.txt"
if [ ! -f "$prefixes" ]; then
  echo "windows-build: no cross-built libraries; run tools/windows-deps.sh first" >&2
  exit 1
fi
cmake -S "$root" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
      -DCMAKE_PREFIX_PATH="$(paste -sd';' "$prefixes")" >/dev/null
cmake --build "$build"
