#!/usr/bin/env bash
# Files that are not what the game expects, none of which may hold it up:
#   a FIFO that nobody writes into as `texture`, a sound or the music: the
#   error box shows, and the program ends with status 1 once it is dismissed;
#   -record onto a FIFO that nobody reads, onto `texture` or the music: one
#   warning, the game plays on unrecorded, the file is as it was, and the
#   next start plays;
#   the replay of a FIFO that nobody writes into ends with its message; the
#   replay of a run that comes through a FIFO or a shell's pipe plays it.
# Usage: blocking_files_test.sh OBRISK OBRISK_REPLAY
. "$(dirname "$0")/lib.sh"
replay=$2
start_window_manager
cp -r "$run_dir"/. "$work/"

# launch [args...]: the game from the copy of the run folder.
launch() {
  (cd "$work" && exec "./$(basename "$program")" "$@") 2>>"$work/stderr.txt" &
  pid=$!
}
error_box() { find_window "Obrisk - Error"; }

for file in texture audio/door.wav audio/wind.mp3; do
  mv "$work/$file" "$work/$file.kept"
  mkfifo "$work/$file"
  launch
  wait_for 60 error_box || fail "$file as a FIFO: no error box"
  box=$(error_box)
  dismiss() { xdotool windowfocus --sync "$box" key Return; program_ended; }
  wait_for 20 dismiss || fail "$file as a FIFO: Return did not dismiss the error box"
  wait_exit 10
  [ "$status" = 1 ] || fail "$file as a FIFO: status $status after the error box"
  rm "$work/$file"
  mv "$work/$file.kept" "$work/$file"
done

mkfifo "$work/unread.run"
for target in unread.run texture audio/wind.mp3; do
  launch -record "$target"
  wait_for 60 warning_box || fail "-record $target: no warning"
  dismiss_boxes "-record $target"
  plays_on_then_quits "-record $target"
done
cmp "$work/texture" "$run_dir/texture" && cmp "$work/audio/wind.mp3" "$run_dir/audio/wind.mp3" ||
  fail "-record changed a file of the game's"
launch
wait_for 60 game_window || fail "no game window after the refused recordings"
xdotool windowfocus --sync "$(game_window)" key Return
sleep 1
! error_box >/dev/null && running || fail "the start after the refused recordings failed: $(cat "$work/stderr.txt")"
kill -TERM "$pid"
wait_exit 10

# replay <args...>: sets `status` and `err`.
replay() {
  status=0
  (cd "$work" && exec timeout 120 "$replay" "$@" --fast --no-sound) 2>"$work/replay.txt" || status=$?
  err=$(cat "$work/replay.txt")
}
mkfifo "$work/unwritten.run"
replay unwritten.run
[ "$status" = 1 ] && [ "$err" = "obrisk-replay: unwritten.run: cannot read: no program writes into this pipe" ] ||
  fail "the replay of a FIFO nobody writes into: status $status, said: $err"
run='# A short run\n0 down Right\n30 up Right\n40 end\n'
mkfifo "$work/written.run"
printf "$run" >"$work/written.run" &
replay written.run
[ "$status" = 0 ] && [ -z "$err" ] || fail "the replay of a FIFO: status $status, said: $err"
status=0
printf "$run" | (cd "$work" && exec timeout 120 "$replay" /dev/stdin --fast --no-sound) 2>"$work/replay.txt" || status=$?
[ "$status" = 0 ] && [ ! -s "$work/replay.txt" ] || fail "the replay of a pipe: status $status, said: $(cat "$work/replay.txt")"
echo "FIFOs as texture, sound and music: error box at once; -record onto a FIFO, texture and the music: warned, files kept, next start plays; replays of FIFOs and pipes end or play"
