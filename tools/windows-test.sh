#!/usr/bin/env bash
# Runs the cross-built test programs under Wine (wine64), headless, with HOME,
# WINEPREFIX, the temporary folder and the XDG folders all inside the build
# folder, so nothing is written outside it. Each GoogleTest program is started
# once (not once per test). Fails when any test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-win64}" && pwd)"

wine="$(command -v wine64 || true)"
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver="$(command -v wineserver || true)"
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
if [ ! -x "$wine" ]; then
  echo "windows-test: wine64 not found; run tools/windows-deps.sh first" >&2
  exit 1
fi

state="$build/wine"
mkdir -p "$state/home" "$state/tmp" "$build/test-output"
export HOME="$state/home"
export WINEPREFIX="$state/prefix"
export TMPDIR="$state/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$state/tmp"
# No menu entries or file associations on the host, and no offer to install
# Mono or Gecko into the prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEDEBUG=-all
export WINESERVER="$wineserver"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export VX9_TEST_OUTPUT_DIR="$build/test-output"
# Headless: Wine must not reach a display of the machine it runs on.
unset DISPLAY WAYLAND_DISPLAY

# The prefix is made once per build folder.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 300 "$wine" wineboot -i >"$state/wineboot.log" 2>&1 || {
    cat "$state/wineboot.log" >&2
    echo "windows-test: could not create the Wine prefix" >&2
    exit 1
  }
fi

passed=0
failed=0
skipped=0
broken=()
for program in "$build"/tests/*_tests.exe; do
  [ -e "$program" ] || continue
  name="$(basename "$program" .exe)"
  log="$build/test-output/$name-wine.log"
  echo "== $name (wine)"
  # A program that hangs is stopped after five minutes and counts as failed.
  set +e
  (cd "$build" && timeout -k 10 300 "$wine" "$program" --gtest_color=no) >"$log" 2>&1
  code=$?
  set -e
  if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
    echo "$name did not end within 5 minutes: stopped" >>"$log"
  fi
  # Count from GoogleTest's closing lines; a program that ends without them
  # (crash, hang) counts as one failure.
  p="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -n1)"
  f="$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -n1)"
  k="$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -n1)"
  skipped=$((skipped + ${k:-0}))
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  grep -E '^\[  (FAILED|SKIPPED) ' "$log" | sort -u || true
  if [ "$code" -ne 0 ] || [ -z "$p$f" ]; then
    broken+=("$name")
    if [ -z "$f" ] || [ "${f:-0}" -eq 0 ]; then
      failed=$((failed + 1))
      tail -n 30 "$log"
      echo "$name ended with exit code $code"
    fi
  fi
done

# Let the Wine server end with the last program rather than linger.
timeout 30 "$wineserver" -w || true

echo "Windows test programs ran under Wine."
echo "wine: $passed passed, $failed failed, $skipped skipped"
[ ${#broken[@]} -eq 0 ] && [ "$failed" -eq 0 ]
