#!/usr/bin/env bash
# Hardening checks of the setup program's readers of outside input:
#  1. the setup tests (pick listing, zip reader, verification, pack writer)
#     built with AddressSanitizer and UBSan;
#  2. a bounded libFuzzer run (clang) of the zip reader, seeded with a few
#     small archives.
# Usage: tools/hardening_setup.sh [fuzz seconds, default 20]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="$root/build-hardening-setup"

# The setup program carries a stand-in for the game program here: this build
# compiles the setup program and its tests, nothing of the game.
cmake -S "$root" -B "$build" -G Ninja -DVX9_SANITIZE=ON -DVX9_SETUP_GAME_STANDIN=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target setup_tests
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/tests/setup_tests" --gtest_brief=1

if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: the fuzz run needs it (tools/deps.sh installs it)" >&2
  exit 1
fi
fuzz="$build/fuzz"
mkdir -p "$fuzz/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/zip_reader_fuzz.cpp" "$root/setup/zip_reader.cpp" -lz -o "$fuzz/zip_reader_fuzz"
python3 - "$fuzz/corpus" <<'PY'
import io, os, sys, zipfile
out = sys.argv[1]
def make(name, method, files, comment=b""):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for n, d in files:
            z.writestr(n, d)
        z.comment = comment
    open(os.path.join(out, name), "wb").write(buffer.getvalue())
make("stored", zipfile.ZIP_STORED, [("VX9.EXE", b"MZ" + bytes(60)), ("GRAPHICS/A.GRA", b"a" * 40)])
make("deflated", zipfile.ZIP_DEFLATED, [("SFX\\HIT.RAW", b"hit" * 50), ("EMPTY", b"")], b"comment")
make("folders", zipfile.ZIP_DEFLATED, [("GAME/", b""), ("GAME/RM.DRV", bytes(range(256)))])
make("empty", zipfile.ZIP_STORED, [])
class Unseekable:  # a pipe: sizes and CRC follow each entry's data in a descriptor
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): pass
with open(os.path.join(out, "streamed"), "wb") as f:
    with zipfile.ZipFile(Unseekable(f), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("VX9.EXE", b"MZ" + bytes(60))
        z.writestr("SFX/HIT.RAW", b"hit" * 50)
PY
"$fuzz/zip_reader_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=4096 \
  -print_final_stats=1 "$fuzz/corpus"
echo "setup hardening: sanitizer tests and ${seconds} s of zip fuzzing passed"
