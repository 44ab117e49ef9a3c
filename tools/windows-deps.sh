#!/usr/bin/env bash
# Prepares the 64-bit Windows cross build: installs mingw-w64 (posix threads)
# and wine64 from Debian, then cross-builds SDL 2 and zlib from Debian's own
# source packages and GoogleTest from Debian's googletest sources into a cache
# folder outside the clone. Each library sits in a folder named after its
# source version, so a later run on the same machine reuses it.
#
# The cache folder is chosen by tools/windows-common.sh; the list of library
# prefixes is left in its prefixes.txt for tools/windows-build.sh.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/windows-common.sh"
triple=x86_64-w64-mingw32
jobs="${VX9_WIN64_JOBS:-$(nproc)}"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# --- Debian packages -------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine64 dpkg-dev python3 cmake ninja-build ccache libgtest-dev libgmock-dev googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
  # Recommends would pull in fonts, sound servers and X pieces; the tests run
  # console programs and headless SDL only.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- deb-src entries for the same Debian mirror ----------------------------
# The release's entries on the Debian mirror (the release and its -updates
# suite) get their source twins in a file of our own. The security archive is
# left out: its source pool is not on every mirror, and the libraries built
# here only need to match the release's headers, not its security point
# releases. Other vendors' entries are left out.
src_list=/etc/apt/sources.list.d/vx9-deb-src.sources
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ ! -f "$src_list" ]; then
  entries="$(python3 - "$codename" <<'PY'
import glob, re, sys
codename = sys.argv[1]
def ours(suite):
    return suite == codename or suite == codename + "-updates"
out = []
# deb822 files: copy stanzas of type deb whose suites belong to this release.
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path.endswith("/vx9-deb-src.sources"):
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        suites = [s for s in fields.get("suites", "").split() if ours(s)]
        if not suites or not fields.get("uris"):
            continue
        lines = ["Types: deb-src", "URIs: " + fields["uris"], "Suites: " + " ".join(suites),
                 "Components: " + fields.get("components", "main")]
        if "signed-by" in fields:
            lines.append("Signed-By: " + fields["signed-by"])
        out.append("\n".join(lines))
# One-line files: "deb [options] uri suite components...".
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)", line)
        if not m or not ours(m.group(3)):
            continue
        options = m.group(1) or ""
        signed = re.search(r"signed-by=(\S+?)[\s\]]", options)
        lines = ["Types: deb-src", "URIs: " + m.group(2), "Suites: " + m.group(3),
                 "Components: " + m.group(4).strip()]
        if signed:
            lines.append("Signed-By: " + signed.group(1))
        out.append("\n".join(lines))
print("\n\n".join(out))
PY
)"
  if [ -z "$entries" ]; then
    echo "windows-deps: no Debian '$codename' entry found in the apt sources" >&2
    exit 1
  fi
  printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
fi

# --- the cache -------------------------------------------------------------
cache="$(vx9_win64_cache)"
mkdir -p "$cache/src"

# Version of a source package as `apt-get source` would fetch it.
source_version() {
  local dsc
  dsc="$(apt-get source --print-uris -qq "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2; exit}' || true)"
  if [ -z "$dsc" ] && [ "$updated" -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    updated=1
    dsc="$(apt-get source --print-uris -qq "$1" | awk '$2 ~ /\.dsc$/ {print $2; exit}' || true)"
  fi
  [ -n "$dsc" ] || { echo "windows-deps: no source package for $1" >&2; exit 1; }
  dsc="${dsc%.dsc}"
  echo "${dsc#*_}"
}

# Unpacks a source package (the version source_version named; dsc names carry
# no epoch, so the candidate is fetched by name) into $cache/src/<name>-<version>; prints the folder.
fetch_source() {
  local name="$1" version="$2" dir="$cache/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.work"
    mkdir -p "$dir.work"
    (cd "$dir.work" && apt-get source -qq "$name" >&2)
    local top
    top="$(find "$dir.work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    mv "$top" "$dir"
    rm -rf "$dir.work"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Runs a long build step with its output in a log; shows the log's end on failure.
quiet() {
  local log="$cache/last-build.log"
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    return 1
  fi
}

compiler_version="$($triple-g++-posix -dumpfullversion)"
toolchain="$root/cmake/toolchain-mingw64.cmake"
cross_cmake=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
             -Wno-dev -Wno-deprecated)

# --- SDL 2 -----------------------------------------------------------------
sdl_version="$(source_version libsdl2)"
sdl_prefix="$cache/sdl2-$sdl_version-gcc$compiler_version"
if [ ! -f "$sdl_prefix/.done" ]; then
  echo "windows-deps: building SDL $sdl_version for Windows"
  src="$(fetch_source libsdl2 "$sdl_version")"
  rm -rf "$sdl_prefix" "$cache/build-sdl2"
  # Static library: the programs stay single files and run under Wine without
  # any DLL beside them. Only what the programs use on Windows is built.
  "${cross_cmake[@]}" -S "$src" -B "$cache/build-sdl2" -DCMAKE_INSTALL_PREFIX="$sdl_prefix" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
      -DSDL_STATIC_PIC=OFF -DSDL_RENDER_D3D=ON -DSDL_VULKAN=OFF >/dev/null
  quiet cmake --build "$cache/build-sdl2" -j "$jobs"
  cmake --install "$cache/build-sdl2" >/dev/null
  rm -rf "$cache/build-sdl2"
  touch "$sdl_prefix/.done"
fi

# --- zlib ------------------------------------------------------------------
zlib_version="$(source_version zlib)"
zlib_prefix="$cache/zlib-$zlib_version-gcc$compiler_version"
if [ ! -f "$zlib_prefix/.done" ]; then
  echo "windows-deps: building zlib $zlib_version for Windows"
  src="$(fetch_source zlib "$zlib_version")"
  rm -rf "$zlib_prefix" "$cache/build-zlib"
  # zlib's CMake moves zconf.h aside in the source folder: build from a copy.
  mkdir -p "$cache/build-zlib"
  cp -a "$src" "$cache/build-zlib/src"
  "${cross_cmake[@]}" -S "$cache/build-zlib/src" -B "$cache/build-zlib/out" >/dev/null
  # Only the static library is wanted; it is installed under zlib's usual name.
  quiet cmake --build "$cache/build-zlib/out" -j "$jobs" --target zlibstatic
  mkdir -p "$zlib_prefix/include" "$zlib_prefix/lib"
  cp "$cache/build-zlib/src/zlib.h" "$cache/build-zlib/out/zconf.h" "$zlib_prefix/include/"
  cp "$cache/build-zlib/out/libzlibstatic.a" "$zlib_prefix/lib/libz.a"
  rm -rf "$cache/build-zlib"
  touch "$zlib_prefix/.done"
fi

# --- GoogleTest --------------------------------------------------------------
gtest_version="$(dpkg-query -W -f '${Version}' googletest)"
gtest_prefix="$cache/googletest-$gtest_version-gcc$compiler_version"
if [ ! -f "$gtest_prefix/.done" ]; then
  echo "windows-deps: building GoogleTest $gtest_version for Windows"
  rm -rf "$gtest_prefix" "$cache/build-googletest"
  "${cross_cmake[@]}" -S /usr/src/googletest -B "$cache/build-googletest" \
      -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
  quiet cmake --build "$cache/build-googletest" -j "$jobs"
  cmake --install "$cache/build-googletest" >/dev/null
  rm -rf "$cache/build-googletest"
  touch "$gtest_prefix/.done"
fi

# The build script reads this to hand the prefixes to CMake.
printf '%s\n' "$sdl_prefix" "$zlib_prefix" "$gtest_prefix" > "$cache/prefixes.txt"
echo "windows-deps: libraries ready in $cache"
