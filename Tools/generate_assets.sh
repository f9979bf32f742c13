#!/usr/bin/env bash
# Regenerates the committed art, sound, music and fonts under Content/.
# Needs Debian's python3-pil (images), vorbis-tools (OGG music) and
# fonts-dejavu-core (fonts); installs whichever is missing when run as root.
#
# Sourced (as Tools/check-assets.sh does), it only defines asset_tools_missing.

# Prints the Debian packages the generator needs that are not installed, one a line.
asset_tools_missing() {
  /usr/bin/python3 -c "import PIL" 2>/dev/null || echo python3-pil
  command -v oggenc >/dev/null 2>&1 || echo vorbis-tools
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || echo fonts-dejavu-core
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  cd "$(dirname "$0")/.."
  mapfile -t need < <(asset_tools_missing)
  if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends "${need[@]}"
    else
      echo "Missing packages. Run: sudo apt-get install -y ${need[*]}"
      exit 1
    fi
  fi
  exec /usr/bin/python3 Tools/generate_assets.py "$@"
fi
