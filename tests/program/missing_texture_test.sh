#!/usr/bin/env bash
# Without the atlas file the program shows its error box and ends with
# status 1 once the box is dismissed.
. "$(dirname "$0")/lib.sh"

start_program texture
error_box() { find_window "Obrisk - Error"; }
wait_for 60 error_box || fail "no \"Obrisk - Error\" box"
box=$(error_box)
xdotool windowfocus "$box"
sleep 0.5
xdotool key Return
wait_exit
[ "$status" = 1 ] || fail "exit status $status after the error box"
echo "error box shown, status 1"
