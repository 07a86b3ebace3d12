#!/usr/bin/env bash
# The window "Obrisk" appears and shows a frame with atlas content; SIGTERM
# ends the program with status 0.
. "$(dirname "$0")/lib.sh"

start_program
wait_for 60 game_window || fail "no visible window titled Obrisk"
wid=$(game_window)
# The title screen fades in from a flat colour: wait for a picture with detail.
has_detail() { screenshot "$work/shot.png"; [ "$(colours "$work/shot.png")" -gt 40 ]; }
wait_for 60 has_detail || fail "the window never showed atlas content ($(colours "$work/shot.png") colours)"
[ -z "${REVIEW_DIR:-}" ] || cp "$work/shot.png" "$REVIEW_DIR/window-$(basename "$program").png"

kill -TERM "$pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM gave exit status $status"
echo "window shown, SIGTERM status 0"
