#!/usr/bin/env bash
# Installs what is missing, builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all through CTest. No test needs a
# display: SDL runs on its dummy video and audio drivers.
# SHARDFALL_JOBS=N sets the compile and test jobs; SHARDFALL_WERROR=ON (the
# default under CI=true) makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")"
source Tools/deps.sh
shardfall_install_deps
werror=${SHARDFALL_WERROR:-OFF}
[ "${CI:-}" = "true" ] && werror=ON
jobs=$(shardfall_jobs)
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSHARDFALL_SANITIZE=ON -DSHARDFALL_WERROR="$werror" -DSHARDFALL_BENCH=ON >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cd build/asan
ctest --output-on-failure -j "$jobs" "$@"
