#!/usr/bin/env bash
# Regenerates the placeholder art, sound, music and fonts into a scratch folder
# and compares them with the committed ones under Content/: a change to the
# generator must come with its regenerated output. Skips (exit 0, with a note)
# when the generator's tools are not installed; exits 1 on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=Tools/generate_assets.sh
source Tools/generate_assets.sh
mapfile -t missing < <(asset_tools_missing)
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-assets: skipped, the asset generator needs ${missing[*]}"
  exit 0
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/shardfall-assets.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
/usr/bin/python3 Tools/generate_assets.py --out "$scratch" >/dev/null
status=0
for folder in Sprites Sounds Music Fonts; do
  diff -rq "Content/$folder" "$scratch/$folder" || status=1
done
if [ "$status" = 0 ]; then
  echo "check-assets: the committed assets match the generator"
else
  echo "check-assets: the committed assets differ from what Tools/generate_assets.sh writes; run it and commit the result"
fi
exit "$status"
