#!/usr/bin/env bash
# The Windows program shows the title picture the Linux program shows.
# Usage: title_test.sh PROGRAM.exe NAME   (the Linux program NAME is in
# NATIVE_RUN)
. "$(dirname "$0")/wine_lib.sh"
name=$2
start_window_manager
# The pointer rests on the title bar, outside the game's picture.
xdotool mousemove 200 5

# title_shot <file> <command...>: starts the program, takes its title
# picture, and ends it.
title_shot() {
  local file=$1; shift
  "$@"
  wait_for 120 game_window || fail "$name: no window titled Obrisk ($*): $(cat "$work/stderr.txt")"
  stable_window_shot "$(game_window)" "$file" || fail "$name: the title picture never settled ($*)"
  kill "$pid"
  wait_exit 30
}
start_native() { (cd "$NATIVE_RUN" && exec "./$name") 2>>"$work/stderr.txt" & pid=$!; }
title_shot "$work/linux.png" start_native
title_shot "$work/windows.png" start_wine "$program"
[ -z "${REVIEW_DIR:-}" ] || cp "$work/windows.png" "$REVIEW_DIR/windows-title-$name.png"
[ -z "${REVIEW_DIR:-}" ] || cp "$work/linux.png" "$REVIEW_DIR/linux-title-$name.png"

size_linux=$(identify -format %wx%h "$work/linux.png")
size_windows=$(identify -format %wx%h "$work/windows.png")
[ "$size_linux" = "$size_windows" ] || fail "$name: window $size_windows under wine, $size_linux on Linux"
[ "$(colours "$work/windows.png")" -gt 40 ] || fail "$name: the window shows no title picture"
off=$(differing "$work/linux.png" "$work/windows.png")
[ "$off" = 0 ] || fail "$name: $off pixels of the $size_windows title picture differ from the Linux program's"
echo "$(basename "$program") shows the Linux program's title picture ($size_windows, every pixel)"
