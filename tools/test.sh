#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the sanitizer builds with their bounded fuzzing first, then every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Sanitizer build and bounded fuzzing of the pack reader and LE loader.
"$root/tools/hardening.sh"
# Sanitizer build and bounded fuzzing of the setup program's zip reader.
"$root/tools/hardening_setup.sh"
# ThreadSanitizer run of the installer's progress hand-over.
"$root/tools/tsan_setup.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
