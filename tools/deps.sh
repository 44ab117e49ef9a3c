#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (skipped when
# present), and any further packages named as arguments.
set -euo pipefail
packages=(g++ cmake ninja-build ccache pkg-config libsdl2-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth imagemagick python3 sox zip
          desktop-file-utils clang libclang-rt-14-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
