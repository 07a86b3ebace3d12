#!/usr/bin/env bash
# Ctrl+Return switches between sharp whole-number scaling and free 3:2
# scaling; Alt+Return toggles desktop full screen.
. "$(dirname "$0")/lib.sh"

start_program
wait_for 60 game_window || fail "no visible window titled Obrisk"
wid=$(game_window)
xdotool windowsize "$wid" 1000 1000
wait_for 20 test "$(window_size "$wid")" = 1000x1000 || fail "window did not resize"
xdotool windowfocus "$wid"

# Integer mode in a 1000 x 1000 window: the 768 x 512 picture sits at
# (116, 244) with black bars; free mode fills the width: 1000 x 666 at y 167.
bars_shown()  { screenshot "$work/s.png"; is_black "$work/s.png" 50 400 && ! is_black "$work/s.png" 500 400; }
bars_gone()   { screenshot "$work/s.png"; ! is_black "$work/s.png" 50 400 && is_black "$work/s.png" 500 100; }
wait_for 60 bars_shown || fail "integer mode does not letterbox the picture in the middle"
xdotool key ctrl+Return
wait_for 20 bars_gone || fail "Ctrl+Return did not switch to free scaling"
xdotool key ctrl+Return
wait_for 20 bars_shown || fail "a second Ctrl+Return did not switch back"

xdotool key alt+Return
wait_for 20 test "$(window_size "$wid")" = 1920x1080 || fail "Alt+Return did not go full screen ($(window_size "$wid"))"
xdotool key alt+Return
wait_for 20 test "$(window_size "$wid")" != 1920x1080 || fail "a second Alt+Return did not leave full screen"

kill -TERM "$pid"
[ "$(exit_status)" = 0 ] || fail "SIGTERM did not end the program cleanly"
echo "hotkeys work"
