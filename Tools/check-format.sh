#!/usr/bin/env bash
# Lists every C++ file that differs from .clang-format and every line past the
# 120 columns, and exits 1 when there is any. Tools/check-format.sh --fix
# formats the differing files in place first (long lines clang-format cannot
# break, such as those inside raw strings, are still left to you).
# Uses clang-format-14, or the clang-format named by CLANG_FORMAT.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "check-format: $clang_format is not installed (Debian: apt-get install clang-format-14)" >&2
  exit 2
fi
fix=0
[ "${1:-}" = "--fix" ] && fix=1

files() { git ls-files -z -- '*.cpp' '*.hpp' '*.h' '*.cc'; }

if [ "$fix" = 1 ]; then
  files | xargs -0 -r "$clang_format" -i
fi

status=0
differing=$(files | xargs -0 -r -n 16 -P 4 sh -c '
  for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || printf "%s\n" "$f"; done' "$clang_format" | sort)
if [ -n "$differing" ]; then
  echo "These files differ from .clang-format (Tools/check-format.sh --fix formats them):"
  printf '%s\n' "$differing" | sed 's/^/  /'
  status=1
fi
long=$(files | LC_ALL=C.UTF-8 xargs -0 -r grep -nHE '^.{121,}' | cut -d: -f1,2 || true)
if [ -n "$long" ]; then
  echo "These lines pass 120 columns:"
  printf '%s\n' "$long" | sed 's/^/  /'
  status=1
fi
[ "$status" = 0 ] && echo "check-format: every C++ file is formatted"
exit "$status"
