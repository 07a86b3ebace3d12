#!/usr/bin/env bash
# The recorded runs of the reference pictures in the real window: every
# frame agrees with the run's frame references (--check), and the pictures
# named in tests/data/references/pictures.txt agree with the committed ones.
# Usage: pictures_test.sh OBRISK_REPLAY REFERENCES_DIR RUNS_DIR [OUT_DIR]
#   OBRISK_REPLAY may be the Windows program (a .exe), which runs under wine.
#   With OUT_DIR the pictures are copied there instead of compared (how
#   ./veilhop.sh references re-makes them).
#
# Tolerance: Mesa's llvmpipe (also under wine, whose OpenGL is the host's)
# draws the same picture from the same frame to the level on one machine;
# its filtering may round by one level elsewhere (it picks its vector width
# by the processor), so a pixel counts as different only beyond 0.5 % in a
# colour channel.
case $1 in
  *.exe)
    . "$(dirname "$0")/../windows/wine_lib.sh"
    # The Windows program changes to its own folder and finds its files there.
    start_replay() { start_wine "$program" "$@" >"$work/stdout.txt"; }
    ;;
  *)
    . "$(dirname "$0")/lib.sh"
    start_replay() {
      (cd "$work" && exec timeout 400 "$program" "$@") >"$work/stdout.txt" 2>"$work/stderr.txt" &
      pid=$!
    }
    ;;
esac
references=$2
runs=$3
out=${4:-}
FUZZ=0.5%

start_window_manager
cp -r "$run_dir"/. "$work/"
mapfile -t entries < <(grep -v '^#' "$references/pictures.txt")
for run in $(printf '%s\n' "${entries[@]}" | awk '{print $2}' | sort -u); do
  run_file=$runs/$run.run
  [ -f "$run_file" ] || run_file=$references/$run.run
  mkdir "$work/$run"
  : >"$work/stderr.txt"
  start_replay "$run_file" --fast --no-sound --check "$references/$run.frames" --shots 100 "$work/$run"
  wait_exit 400
  [ "$status" = 0 ] || fail "$(basename "$program") $run: status $status: $(cat "$work/stderr.txt")"
  cat "$work/stdout.txt"
done
for entry in "${entries[@]}"; do
  read -r name run frame <<<"$entry"
  shot=$work/$run/frame-$(printf %06d "$frame").png
  [ -f "$shot" ] || fail "$run: no picture of frame $frame"
  if [ -n "$out" ]; then
    cp "$shot" "$out/$name.png"
    continue
  fi
  off=$(compare -fuzz "$FUZZ" -metric AE "$shot" "$references/pictures/$name.png" null: 2>&1 || true)
  if [ "$off" != 0 ]; then
    [ -z "${REVIEW_DIR:-}" ] || cp "$shot" "$REVIEW_DIR/picture-$name-now.png"
    fail "$run frame $frame ($name.png): $off pixels differ from the reference picture by more than $FUZZ"
  fi
  echo "$name: $run frame $frame as the reference picture"
done
