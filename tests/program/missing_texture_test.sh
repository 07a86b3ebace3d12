#!/usr/bin/env bash
# Without the atlas file the program shows its error box, with the same
# message on stderr, and ends with status 1 once the box is dismissed.
. "$(dirname "$0")/lib.sh"

start_program texture
error_box() { find_window "Obrisk - Error"; }
wait_for 60 error_box || fail "no \"Obrisk - Error\" box"
grep -qxF "Obrisk - Error: Can't load \`texture\`." "$work/stderr.txt" ||
  fail "the error is not on stderr while its box shows: $(cat "$work/stderr.txt")"
box=$(error_box)
# The box takes keys once it has the focus; Return is pressed until it closes.
dismiss() { xdotool windowfocus --sync "$box" key Return; program_ended; }
wait_for 20 dismiss || fail "Return did not dismiss the error box"
wait_exit
[ "$status" = 1 ] || fail "exit status $status after the error box"
echo "error box shown, status 1"
