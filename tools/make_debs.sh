#!/usr/bin/env bash
# make_debs.sh OUT_DIR: builds the Debian packages (the source package,
# veilhop, veilhop-data) with dpkg-buildpackage from a copy of this tree, so
# that the tree stays clean and two builds can run side by side. The copy
# holds what git tracks plus new files it does not ignore (all but the build
# folders outside a git checkout). The packages, the .changes and the build
# log (build.txt) end up in OUT_DIR.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
copy=$out/veilhop
rm -rf "$copy"
mkdir "$copy"
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
  cd "$src"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ]; then cp --parents -P -- "$file" "$copy/"; fi
    done
else
  tar -C "$src" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$copy" -xf -
fi
cd "$copy"
export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
dpkg-buildpackage -us -uc >"$out/build.txt" 2>&1 || {
  tail -n 40 "$out/build.txt" >&2
  echo "make_debs.sh: dpkg-buildpackage failed; the whole log is $out/build.txt" >&2
  exit 1
}
