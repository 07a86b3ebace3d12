#!/usr/bin/env bash
# The zip as a player gets it: unpacked into a folder with a space in its
# name, Veilhop.exe (a GUI program, no console) starts from another folder,
# shows its window with the icon, records the run with -record, and quits
# cleanly when the session ends; the console replay quits on Ctrl+C.
# Usage: zip_test.sh VEILHOP.exe ZIP RUN_FILE
. "$(dirname "$0")/wine_lib.sh"
zip=$2
run_file=$3
start_window_manager

folder="$work/Veilhop games"
mkdir -p "$folder" "$work/elsewhere"
(cd "$folder" && cmake -E tar xf "$zip")
game=$(ls -d "$folder"/Veilhop-*)
for f in Veilhop.exe Veilhop-OpenGL-4.3.exe Veilhop-replay.exe SDL2.dll SDL2_mixer.dll glew32.dll texture audio/wind.mp3 \
         README.txt LICENSE.txt licences/SDL2.txt licences/SDL2_mixer.txt licences/GLEW.txt; do
  [ -e "$game/$f" ] || fail "the zip has no $f"
done
for exe in Veilhop.exe Veilhop-OpenGL-4.3.exe; do
  headers=$(x86_64-w64-mingw32-objdump -p "$game/$exe")
  grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "$exe is not a GUI program: it would open a console window"
done

cd "$work/elsewhere"
start_wine "$game/Veilhop.exe" -record "$work/elsewhere/my run.run"
wait_for 120 game_window || fail "no window titled Obrisk: $(cat "$work/stderr.txt")"
has_detail() { screenshot "$work/shot.png"; [ "$(colours "$work/shot.png")" -gt 40 ]; }
wait_for 60 has_detail || fail "the window never showed the title picture"
xprop -id "$(game_window)" _NET_WM_ICON | grep -q '=' || fail "the window has no icon"
# Past start-up, which the end of the session would cut short (the quit
# limit is under a second): the title has been on for 200 frames. The
# recording has the same LF line ends as on Linux, so that one file plays
# on both.
played_200() { awk '$2 == "played" && $1 >= 200 {found = 1} END {exit !found}' "my run.run"; }
wait_for 60 played_200 || fail "-record wrote no 200 frames to \"my run.run\""
wineboot --end-session
wait_exit 30
[ "$status" = 0 ] || fail "the end of the session gave status $status"
[[ "$(tail -n 1 "my run.run")" =~ \ end$ ]] || fail "the recording has no end line: the exit stack did not run"
! grep -q $'\r' "my run.run" || fail "the recording has CR LF line ends, not LF"
echo "started from another folder, recorded, status 0 at the end of the session"

start_wine "$game/Veilhop-replay.exe" "$run_file"
wait_for 120 game_window || fail "the replay shows no window: $(cat "$work/stderr.txt")"
kill -INT "$pid"
wait_exit 30
[ "$status" = 0 ] || fail "Ctrl+C gave the replay status $status"
echo "the replay quit with status 0 on Ctrl+C"
