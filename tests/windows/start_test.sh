#!/usr/bin/env bash
# Veilhop.exe as a player starts it: double-clicked (wine start) in the
# unpacked zip, in a folder named with accents and Japanese letters. On a PC
# without a sound device (wine without its sound drivers) it shows the
# title, plays on a key, and says once in the message file, with the time,
# why it is silent; with --no-sound it opens no device and has nothing to
# say, nor with a sound device (ALSA's null device under wine's drivers).
# Usage: start_test.sh VEILHOP.exe ZIP
. "$(dirname "$0")/wine_lib.sh"
zip=$2
# The game, not the tests' choice of SDL's driver, meets the sound device.
unset SDL_AUDIODRIVER
echo 'pcm.!default { type null }' >"$work/asound.conf"
export ALSA_CONFIG_PATH=$work/asound.conf
with_drivers=$WINEDLLOVERRIDES
without_drivers="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=d"
# Wine reads the Unix path's letters in the locale's encoding.
export LC_ALL=C.UTF-8
start_window_manager
# The pointer rests on the title bar, outside the game's picture.
xdotool mousemove 200 5

folder="$work/Jeux vidéo — Veilhop 日本"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
game=$(ls -d "$folder"/Veilhop-*)
messages=$(messages_file)
time_stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}'
silence="^$time_stamp Obrisk - Warning: No sound device could be opened \(.+\); the game plays without sound\.$"
silence_lines() { [ -f "$messages" ] && tr -d '\r' <"$messages" | grep -cE "$silence" || true; }

moved_on() {
  screenshot "$work/now.png" "$(game_window)"
  [ "$(differing "$work/title.png" "$work/now.png")" -gt 1000 ]
}

# play <case> <lines about the silence> <wine's DLL overrides> [arguments...]
play() {
  local case=$1 expected=$2 overrides=$3 before after; shift 3
  before=$(silence_lines)
  (cd "$work" && WINEDLLOVERRIDES=$overrides exec wine start /wait /unix "$game/Veilhop.exe" "$@") \
    2>>"$work/stderr.txt" &
  pid=$!
  wait_for 120 game_window || fail "$case: no window titled Obrisk: $(cat "$work/stderr.txt")"
  stable_window_shot "$(game_window)" "$work/title.png" || fail "$case: the title picture never settled"
  xdotool windowfocus --sync "$(game_window)" key Return
  wait_for 60 moved_on || fail "$case: a key on the title did not start the game"
  wineboot --end-session
  wait_exit 30
  [ "$status" = 0 ] || fail "$case: the end of the session gave status $status"
  after=$(silence_lines)
  [ $((after - before)) = "$expected" ] ||
    fail "$case: $((after - before)) lines about the silence in the message file, not $expected: $(cat "$messages")"
  echo "$case: started in \"$(basename "$folder")\", title, play, $expected line(s) about the silence"
}
play "no sound device" 1 "$without_drivers"
play "--no-sound" 0 "$without_drivers" --no-sound
play "a sound device" 0 "$with_drivers"
