#!/usr/bin/env bash
# Ctrl+Return switches between sharp whole-number scaling and free 3:2
# scaling; Alt+Return toggles desktop full screen.
. "$(dirname "$0")/lib.sh"

start_program
wait_for 60 game_window || fail "no visible window titled Obrisk"
wid=$(game_window)
wait_for 20 test "$(window_size "$wid")" = 1920x1061 || fail "the window was not maximised ($(window_size "$wid"))"
xdotool windowfocus --sync "$wid"

# In the maximised 1920 x 1061 window, integer mode shows the picture at
# scale 2, 1536 x 1024 at (192, 18); free mode fills the height, 1591 x 1061
# at (164, 0).
integer_layout() { screenshot "$work/s.png" "$wid"; is_black "$work/s.png" 178 500 && is_black "$work/s.png" 960 5 && ! is_black "$work/s.png" 960 500; }
free_layout()    { screenshot "$work/s.png" "$wid"; ! is_black "$work/s.png" 178 500 && ! is_black "$work/s.png" 960 5 && is_black "$work/s.png" 100 500; }
wait_for 60 integer_layout || fail "integer mode does not show the picture at scale 2 in the middle"
press ctrl Return
wait_for 20 free_layout || fail "Ctrl+Return did not switch to free scaling"
press ctrl Return
wait_for 20 integer_layout || fail "a second Ctrl+Return did not switch back"

press alt Return
wait_for 20 test "$(window_size "$wid")" = 1920x1080 || fail "Alt+Return did not go full screen ($(window_size "$wid"))"
press alt Return
wait_for 20 test "$(window_size "$wid")" != 1920x1080 || fail "a second Alt+Return did not leave full screen"

kill -TERM "$pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM did not end the program cleanly"
echo "hotkeys work"
