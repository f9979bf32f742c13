#!/usr/bin/env bash
# Installs what is missing, builds an optimised game and starts it.
# Any arguments are passed to the game (see README for the options).
set -euo pipefail
cd "$(dirname "$0")"
source Tools/deps.sh
shardfall_install_deps
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSHARDFALL_TESTS=OFF -DSHARDFALL_BENCH=OFF >/dev/null
cmake --build build/release --target shardfall -j "$(shardfall_jobs)"
exec ./build/release/shardfall "$@"
