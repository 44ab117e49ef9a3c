#!/usr/bin/env bash
# ThreadSanitizer check of the setup program's installer hand-over: the
# setup tests built with -fsanitize=thread, then the installation tests
# (installer thread writing the progress record while the test thread reads
# it as the window does, then joins it).
# Usage: tools/tsan_setup.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tsan-setup"

# With a stand-in for the game program: nothing of the game is compiled here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX9_SETUP_GAME_STANDIN=ON \
  -DCMAKE_C_FLAGS="-fsanitize=thread" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" --target setup_tests
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
run=("$build/tests/setup_tests" --gtest_brief=1 --gtest_filter='InstallTest.*')
# Some kernels map memory where this TSan runtime does not expect it; without
# address randomisation it always starts.
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R "${run[@]}")
fi
"${run[@]}"
echo "setup thread check: the installer hand-over ran clean under ThreadSanitizer"
