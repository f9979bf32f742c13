#!/usr/bin/env bash
# Installs what is missing, builds an optimised game and starts it.
# Any arguments are passed to the game (see README for the options).
set -euo pipefail
cd "$(dirname "$0")"

# Without a display SDL quietly opens its off-screen driver, and the game would
# run unseen until killed: stop here and say how to run it instead.
shardfall_needs_window=1
for arg in "$@"; do
  case "$arg" in --headless | --help | -h) shardfall_needs_window=0 ;; esac
done
if [ "$shardfall_needs_window" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  [ -z "${SDL_VIDEODRIVER:-}" ]; then
  args=$(printf ' %q' "$@")
  [ $# -gt 0 ] || args=""
  cat >&2 <<MSG
play.sh: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
game's window would show nowhere. Run it from a desktop session, or one of:
  xvfb-run -a ./play.sh$args    # a virtual display (Debian's xvfb package)
  ./play.sh --headless --seconds 10 --screenshot shot.png$args    # no window at all
(Or choose SDL's video driver yourself: SDL_VIDEODRIVER=kmsdrm ./play.sh on a console.)
MSG
  exit 1
fi

source Tools/deps.sh
shardfall_install_deps
jobs=$(shardfall_jobs)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSHARDFALL_TESTS=OFF -DSHARDFALL_BENCH=OFF >/dev/null
cmake --build build/release --target shardfall -j "$jobs"
exec ./build/release/shardfall "$@"
