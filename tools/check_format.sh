#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of
# it with the tree's .clang-format, and names the files.
# Usage: check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# clang-format names each file that differs in its complaints.
bad=$( (printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror 2>&1 || true) |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  printf 'not formatted (run clang-format -i on them):\n' >&2
  printf '  %s\n' $bad >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
