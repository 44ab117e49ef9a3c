#!/usr/bin/env bash
# Regenerates fonts/font_data_*.cpp from DejaVu Sans with FreeType.
# Run by hand; the normal build uses the committed output and needs neither.
# Needs the Debian packages libfreetype-dev, pkg-config and fonts-dejavu-core.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
font_folder="${1:-/usr/share/fonts/truetype/dejavu}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/fontgen" "$here/fontgen.cpp" $(pkg-config --cflags --libs freetype2)
"$work/fontgen" "$font_folder" "$root/fonts"
