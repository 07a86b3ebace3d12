#!/usr/bin/env bash
# Re-makes the committed references of the recorded runs from this tree:
# tests/data/references/RUN.frames for every run and the reference pictures
# of pictures.txt. Before it writes them, it shows what changed: for the
# first frames of each run that differ from the committed references it
# writes before and after pictures (the frame's queue painted from the atlas,
# as the game's shader draws it), a picture of the difference and the
# changed values and quads, and for each reference picture of the real window
# that changed, the old and the new one. Look at them before you commit.
#
# Usage: remake_references.sh BUILD_DIR
#   BUILD_DIR is a configured native build of this tree (build/); the "before"
#   side is built from the commit that last changed the references, in
#   BUILD_DIR/references-before/, once per commit.
# Pictures go to BUILD_DIR/review/references/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "$1" && pwd)
refs=$PWD/tests/data/references
runs=$PWD/tests/data/runs
review=$build/review/references
rm -rf "$review"
mkdir -p "$review"

ninja -C "$build" obrisk-references obrisk-replay assets >/dev/null
now_run=$build/run

# The tree the committed references were made from.
base=$(git log -1 --format=%h -- "$refs")
before_run=""
if [ -n "$base" ] && git cat-file -e "$base:tools/replay/references_main.cpp" 2>/dev/null; then
  before=$build/references-before/$base
  if [ ! -x "$before/build/run/obrisk-references" ]; then
    echo "Building the references' tree ($base) in $before"
    rm -rf "$before"
    mkdir -p "$before/src"
    git archive "$base" | tar -x -C "$before/src"
    cmake -S "$before/src" -B "$before/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
    ninja -C "$before/build" obrisk-references assets >/dev/null
  fi
  before_run=$before/build/run
else
  echo "No earlier references to compare with: writing them afresh."
fi

run_files=("$runs"/*.run "$refs/title.run")
changed=0
for run_file in "${run_files[@]}"; do
  run=$(basename "$run_file" .run)
  frames=$refs/$run.frames
  if [ -f "$frames" ]; then
    report=$("$now_run/obrisk-references" differences "$run_file" "$frames")
    if [ "$(tail -n 1 <<<"$report")" != "0 frames differ" ]; then
      changed=1
      echo "$run: $(tail -n 1 <<<"$report"); the first of each stretch:"
      head -n -1 <<<"$report" | sed 's/^/  frame /'
      while read -r frame _; do
        out=$review/$run-$(printf %06d "$frame")
        (cd "$now_run" && ./obrisk-references show "$run_file" "$frame" "$out-after.png") >"$out-after.txt"
        if [ -n "$before_run" ]; then
          (cd "$before_run" && ./obrisk-references show "$run_file" "$frame" "$out-before.png") >"$out-before.txt"
          compare "$out-before.png" "$out-after.png" "$out-difference.png" 2>/dev/null || true
          diff "$out-before.txt" "$out-after.txt" >"$out-changes.txt" || true
        fi
      done < <(head -n -1 <<<"$report")
    fi
  else
    changed=1
    echo "$run: new"
  fi
  "$now_run/obrisk-references" write "$run_file" "$frames"
done

# The real window's pictures, from the new frame references.
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
bash tests/program/with_xvfb.sh 800x600 \
  bash tests/program/pictures_test.sh "$now_run/obrisk-replay" "$refs" "$runs" "$shots" >/dev/null
for picture in "$shots"/*.png; do
  name=$(basename "$picture" .png)
  old=$refs/pictures/$name.png
  # Within the tests' tolerance the committed picture stays, so that the
  # references change only where the picture did.
  if [ -f "$old" ] && [ "$(compare -fuzz 0.5% -metric AE "$old" "$picture" null: 2>&1 || true)" = 0 ]; then continue; fi
  changed=1
  echo "picture $name.png changed"
  [ -f "$old" ] && cp "$old" "$review/picture-$name-before.png"
  cp "$picture" "$review/picture-$name-after.png"
  [ -f "$old" ] && { compare "$old" "$picture" "$review/picture-$name-difference.png" 2>/dev/null || true; }
  cp "$picture" "$old"
done

if [ "$changed" = 0 ]; then
  echo "The references hold: nothing changed."
else
  echo "References re-made. Look at the pictures in $review before you commit them (git diff --stat tests/data/references)."
fi
