#!/usr/bin/env bash
# Installs the Debian packages the build needs. Sourced by play.sh and test.sh.
set -euo pipefail

SHARDFALL_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)

shardfall_missing_packages() {
  local missing=()
  for p in "${SHARDFALL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

shardfall_install_deps() {
  local missing
  missing=$(shardfall_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing packages. Run this, then try again:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

shardfall_jobs() {
  nproc 2>/dev/null || echo 2
}
