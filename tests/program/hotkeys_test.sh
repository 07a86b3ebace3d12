#!/usr/bin/env bash
# Ctrl+Return switches between sharp whole-number scaling and free 3:2
# scaling; Alt+Return toggles desktop full screen.
. "$(dirname "$0")/lib.sh"

start_program
wait_for 60 game_window || fail "no visible window titled Obrisk"
wid=$(game_window)
wait_for 60 maximised_size "$wid" || fail "the window manager did not frame the window"
maximised=$(maximised_size "$wid")
wait_for 60 test "$(window_size "$wid")" = "$maximised" || fail "the window was not maximised to $maximised ($(window_size "$wid"))"
xdotool windowfocus --sync "$wid"

# The logical screen is 768 x 512. Integer mode shows it at the largest whole
# scale that fits, centred; free mode fills the height at 3:2, centred (the
# screen is wider than 3:2). Each probe lies in the bars of one mode only.
w=${maximised%x*}
h=${maximised#*x}
scale=$((w / 768 < h / 512 ? w / 768 : h / 512))
integer_x=$(((w - 768 * scale) / 2))
integer_y=$(((h - 512 * scale) / 2))
free_x=$(((w - h * 3 / 2) / 2))
between_x=$(((free_x + integer_x) / 2))
middle_y=$((h * 47 / 100))
integer_layout() {
  screenshot "$work/s.png" "$wid"
  is_black "$work/s.png" $between_x $middle_y && is_black "$work/s.png" $((w / 2)) $((integer_y / 2)) &&
    ! is_black "$work/s.png" $((w / 2)) $middle_y
}
free_layout() {
  screenshot "$work/s.png" "$wid"
  ! is_black "$work/s.png" $between_x $middle_y && ! is_black "$work/s.png" $((w / 2)) $((integer_y / 2)) &&
    is_black "$work/s.png" $((free_x / 2)) $middle_y
}
wait_for 60 integer_layout || fail "integer mode does not show the picture at scale $scale in the middle"
hold_until ctrl Return free_layout || fail "Ctrl+Return did not switch to free scaling"
hold_until ctrl Return integer_layout || fail "a second Ctrl+Return did not switch back"

screen=$(screen_size)
full_screen() { test "$(window_size "$wid")" = "$screen"; }
windowed() { ! full_screen; }
hold_until alt Return full_screen || fail "Alt+Return did not go full screen ($(window_size "$wid"))"
hold_until alt Return windowed || fail "a second Alt+Return did not leave full screen"

kill -TERM "$pid"
wait_exit
[ "$status" = 0 ] || fail "SIGTERM did not end the program cleanly"
echo "hotkeys work"
