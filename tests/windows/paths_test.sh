#!/usr/bin/env bash
# Names with any letters, and relative paths as the player means them: from
# a start folder away from the game's, obrisk.exe records into a relative
# name outside the ANSI code page, which lands in the start folder; the
# replay plays it from there, with its pictures in a relative folder of
# such a name; and a message names such a file right. Recording again empties
# a recorded run, and refuses `texture`.
# Usage: paths_test.sh OBRISK.exe OBRISK-REPLAY.exe
. "$(dirname "$0")/wine_lib.sh"
replay=$2
# Wine turns the command line into the wide one by the locale's encoding.
export LC_ALL=C.UTF-8
start_window_manager
mkdir "$work/game" "$work/start – 日本"
cp -r "$run_dir"/. "$work/game/"
cd "$work/start – 日本"
name="run – vidéo 日本.run"

start_wine "$work/game/$(basename "$program")" -record "$name"
wait_for 120 game_window || fail "no game window: $(cat "$work/stderr.txt")"
played_100() { awk '$2 == "played" && $1 >= 100 {found = 1} END {exit !found}' "$name"; }
wait_for 60 played_100 || fail "no 100 frames recorded into \"$name\" in the start folder: $(ls)"
wineboot --end-session
wait_exit 30
[ "$status" = 0 ] || fail "the end of the session gave status $status"
[[ "$(tail -n 1 "$name")" =~ ^[0-9]+\ end$ ]] || fail "\"$name\" has no end line"
[ ! -e "$work/game/$name" ] || fail "the recording went beside the program, not into the start folder"
echo "recorded into \"$name\" in the start folder"

# Recording again into a recorded run empties it; into `texture`, which is
# no run, it is refused (the warning silenced) and the file stays as it was.
# (The window shows the title once start-up, and the recording's start,
# are over.)
has_detail() { screenshot "$work/shot.png"; [ "$(colours "$work/shot.png")" -gt 40 ]; }
echo "# an older recording" >>"$name"
for target in "$name" "$work/game/texture"; do
  start_wine "$work/game/$(basename "$program")" -record "$target" -nowarn
  wait_for 120 game_window || fail "-record $target: no game window: $(cat "$work/stderr.txt")"
  wait_for 60 has_detail || fail "-record $target: the window never showed the title"
  wineboot --end-session
  wait_exit 30
  [ "$status" = 0 ] || fail "-record $target: the end of the session gave status $status"
done
! grep -q "an older recording" "$name" || fail "recording again did not empty \"$name\""
cmp "$work/game/texture" "$NATIVE_RUN/texture" || fail "-record texture changed the texture"
echo "a recorded run recorded over again, texture left as it was"

mkdir "shots – é"
start_wine "$replay" "$name" --fast --no-sound --shots 50 "shots – é"
wait_exit 300
[ "$status" = 0 ] || fail "the replay of \"$name\" gave status $status: $(cat "$work/stderr.txt")"
compgen -G "shots – é/frame-*.png" >/dev/null || fail "no pictures in the start folder's \"shots – é\": $(ls -R)"
echo "replayed \"$name\" with its pictures in \"shots – é\""

: >"$work/stderr.txt"
start_wine "$replay" "missing 日本.run"
wait_exit 60
grep -qxF "obrisk-replay: missing 日本.run: cannot open: No such file or directory" <(tr -d '\r' <"$work/stderr.txt") ||
  fail "the message does not name \"missing 日本.run\" right: $(cat "$work/stderr.txt")"
echo "a message names \"missing 日本.run\" right"
