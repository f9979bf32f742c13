#!/usr/bin/env bash
# Installs the Debian packages the build needs and picks how many compile jobs
# the machine can carry. Sourced by play.sh, test.sh and .ci/run.
set -euo pipefail

SHARDFALL_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libpugixml-dev zlib1g-dev libzstd-dev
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

# Installs the packages above plus any named as arguments (CI adds its compilers).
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

# Memory still free for the build, in kB: what the kernel reports as available,
# or what is left under this container's memory limit when that is smaller.
shardfall_available_kb() {
  local kb limit used
  kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  [ -n "$kb" ] || kb=$((4 * 1024 * 1024))
  if [ -r /sys/fs/cgroup/memory.max ] && [ -r /sys/fs/cgroup/memory.current ]; then
    limit=$(cat /sys/fs/cgroup/memory.max)
    used=$(cat /sys/fs/cgroup/memory.current)
    if [ "$limit" != "max" ] && [ $(((limit - used) / 1024)) -lt "$kb" ]; then
      kb=$(((limit - used) / 1024))
    fi
  fi
  echo "$kb"
}

# Compile jobs to run at once: SHARDFALL_JOBS when set, otherwise one per core
# but no more than the available memory carries (a batch of eight test files
# peaks near 1.1 GB while it compiles, so 1.2 GB a job leaves room for the rest).
# Use it as an assignment (jobs=$(shardfall_jobs)) so a bad override stops the script.
shardfall_jobs() {
  if [ -n "${SHARDFALL_JOBS:-}" ]; then
    if [[ "$SHARDFALL_JOBS" =~ ^[1-9][0-9]*$ ]]; then
      echo "$SHARDFALL_JOBS"
      return 0
    fi
    echo "SHARDFALL_JOBS must be a whole number of jobs, 1 or more (it is '$SHARDFALL_JOBS')" >&2
    return 1
  fi
  local cores kb by_memory jobs
  cores=$(nproc 2>/dev/null || echo 2)
  kb=$(shardfall_available_kb)
  by_memory=$((kb / 1258291))
  jobs=$cores
  if [ "$by_memory" -lt "$jobs" ]; then
    jobs=$((by_memory > 0 ? by_memory : 1))
    echo "Building with $jobs jobs for $cores cores: only $((kb / 1024)) MB of memory is available" \
      "(SHARDFALL_JOBS=N sets the number)" >&2
  fi
  echo "$jobs"
}
