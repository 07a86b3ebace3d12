#!/usr/bin/env bash
# A virtual game controller (SDL's virtual joystick), attached before
# start-up: pressing its A button on the title starts the game. A second run
# with the controller attached and A left alone stays on the title.
# Usage: gamepad_test.sh OBRISK_PROBE
. "$(dirname "$0")/lib.sh"

start_window_manager
cp -r "$run_dir"/. "$work/"
run_probe() {  # <shots folder> [probe options...]
  local shots=$1; shift
  mkdir "$work/$shots"
  (cd "$work" && exec ./obrisk-probe --pad --shots 100 "$work/$shots" --quit 420 "$@") 2>"$work/stderr.txt" &
  pid=$!
  wait_exit
  [ "$status" = 0 ] || fail "obrisk-probe $* ended with status $status: $(cat "$work/stderr.txt")"
  [ ! -s "$work/stderr.txt" ] || fail "obrisk-probe $* said: $(cat "$work/stderr.txt")"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The title has faded in by frame 102; A goes down at 150, the fade-out
# takes 102 frames, then the intro runs.
run_probe pressed --press-a 150
run_probe idle
for frame in 000100 000400; do
  [ -f "$work/pressed/frame-$frame.png" ] && [ -f "$work/idle/frame-$frame.png" ] || fail "no picture of frame $frame"
done
[ "$(differing "$work/pressed/frame-000100.png" "$work/idle/frame-000100.png")" = 0 ] ||
  fail "the title differs before A was pressed"
[ "$(differing "$work/idle/frame-000200.png" "$work/idle/frame-000400.png")" = 0 ] ||
  fail "without A the title does not stay"
changed=$(differing "$work/pressed/frame-000400.png" "$work/idle/frame-000400.png")
[ "$changed" -gt 100000 ] || fail "A on the title did not start the game ($changed of 393216 pixels changed)"
[ -z "${REVIEW_DIR:-}" ] || cp "$work/pressed/frame-000400.png" "$REVIEW_DIR/gamepad-after-a.png"
echo "A on the title started the game: $changed of 393216 pixels differ from the title at frame 400"
