#!/usr/bin/env bash
# Runs each fuzz target over its committed corpus, then over mutants of it for a
# bounded time. Usage: run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET [RUNS_PER_TARGET]]
# (the test in ./test.sh: 12 s and 400 mutants each). New inputs go to a scratch
# folder; a crash leaves its input there, named, and fails the run. Longer runs:
#   Tests/Fuzz/run-fuzz.sh build/asan/fuzz 600 -1
set -euo pipefail
bin=$1
seconds=${2:-12}
runs=${3:-400}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/shardfall-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for pair in ContentJson:content_json TiledMap:tiled_map TiledXml:tiled_xml InputScript:input_script Replay:replay; do
  target=${pair%%:*} corpus=$here/corpus/${pair##*:}
  mkdir -p "$scratch/$target"
  echo "== fuzz_$target: the corpus, then mutants for up to ${seconds}s"
  if ! "$bin/fuzz_$target" -runs=0 "$corpus" >"$scratch/$target.log" 2>&1 ||
     ! "$bin/fuzz_$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=262144 \
       -artifact_prefix="$scratch/$target/" "$scratch/$target" "$corpus" >>"$scratch/$target.log" 2>&1; then
    tail -40 "$scratch/$target.log"
    keep=$(mktemp -d "${TMPDIR:-/tmp}/shardfall-fuzz-crash-XXXXXX")
    cp -r "$scratch/$target" "$keep/" 2>/dev/null || true
    echo "fuzz_$target failed; its inputs are kept in $keep/$target"
    status=1
  else
    grep -E '^(Done|#[0-9]+ *DONE)' "$scratch/$target.log" | tail -1 || true
  fi
done
exit $status
