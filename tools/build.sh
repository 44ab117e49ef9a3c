#!/usr/bin/env bash
# Configures and builds everything into build/ (the build folder can be given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
