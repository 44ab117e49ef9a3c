#!/usr/bin/env bash
# Installs what is missing, builds both programs and starts the setup program
# (the game program when the setup program is not built).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh"
if [ -x "$root/build/setup" ]; then
  exec "$root/build/setup" "$@"
fi
exec "$root/build/VX9" "$@"
