# Shared by the tools/windows-*.sh scripts (sourced, not run).
# The cache of cross-built libraries lives outside the clone, where the
# machine keeps it: $VX9_WIN64_CACHE, else /var/cache/vx9-win64 when it can be
# written (root), else ~/.cache/vx9-win64.
vx9_win64_cache() {
  if [ -n "${VX9_WIN64_CACHE:-}" ]; then
    echo "$VX9_WIN64_CACHE"
  elif mkdir -p /var/cache/vx9-win64 2>/dev/null && [ -w /var/cache/vx9-win64 ]; then
    echo /var/cache/vx9-win64
  else
    echo "$HOME/.cache/vx9-win64"
  fi
}
