#!/usr/bin/env bash
# Without the atlas file the program shows its error box and ends with
# status 1 once the box is dismissed.
. "$(dirname "$0")/lib.sh"

start_program texture
error_box() { xdotool search --onlyvisible --name '^Obrisk - Error$' | head -n 1; }
wait_for 60 error_box || fail "no \"Obrisk - Error\" box"
box=$(error_box)
xdotool windowfocus "$box"
sleep 0.5
xdotool key Return
status=$(exit_status)
[ "$status" = 1 ] || fail "exit status $status after the error box"
echo "error box shown, status 1"
