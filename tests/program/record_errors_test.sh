#!/usr/bin/env bash
# Recordings that cannot be written whole. Each time one "Obrisk - Warning"
# box (with its hint box) shows, the game plays on, and a quit still ends it
# with status 0:
#   full: the file-size limit stands in for a full disk (1 KiB); the file
#         ends there, inside a line, and replays up to its last whole line;
#   pipe: the reader of the pipe goes away after 100 bytes; no SIGPIPE death;
#   twice: a second program asked to record into the file the first one is
#         recording into is refused, and the first one's file stays whole.
# Usage: record_errors_test.sh OBRISK OBRISK_REPLAY
. "$(dirname "$0")/lib.sh"
replay=$2
start_window_manager
cp -r "$run_dir"/. "$work/"

# launch <file> [limit]: the game recording into the file, under the
# file-size limit in KiB if one is given.
launch() {
  (ulimit -f "${2:-unlimited}" && cd "$work" && exec "./$(basename "$program")" -record "$1") 2>>"$work/stderr.txt" &
  pid=$!
  wait_for 60 game_window || fail "no game window"
}
# Keys into the game until the warning shows: far more than 1 KiB of lines.
type_until_warned() {
  xdotool windowfocus --sync "$(game_window)"
  for _ in $(seq 60); do
    warning_box >/dev/null && return 0
    xdotool key --delay 40 Left Right Up Left Right Up
  done
  fail "$1: no warning box"
}
launch "$work/full.run" 1
type_until_warned full
dismiss_boxes full
plays_on_then_quits full
[ "$(stat -c %s "$work/full.run")" = 1024 ] || fail "full: the file holds $(stat -c %s "$work/full.run") bytes, not 1024"
# The frame of the last whole line: the limit falls inside a line, or now
# and then on a line end.
if [ "$(tail -c 1 "$work/full.run")" = "" ]; then whole=$(tail -n 1 "$work/full.run"); else whole=$(tail -n 2 "$work/full.run" | head -n 1); fi
frame=${whole%% *}
status=0
(cd "$work" && exec timeout 300 "$replay" full.run --fast --no-sound) 2>"$work/replay.txt" || status=$?
[ "$status" = 0 ] && [ "$(cat "$work/replay.txt")" = "obrisk-replay: full.run: the run was cut off at frame $frame; it plays up to there" ] ||
  fail "full: the replay gave status $status and: $(cat "$work/replay.txt")"

mkfifo "$work/pipe"
head -c 100 "$work/pipe" >"$work/piped.txt" &
reader=$!
launch "$work/pipe"
type_until_warned pipe
wait "$reader"
dismiss_boxes pipe
plays_on_then_quits pipe
[ "$(stat -c %s "$work/piped.txt")" = 100 ] || fail "pipe: the reader got $(stat -c %s "$work/piped.txt") bytes"

launch "$work/once.run"
first=$pid
launch "$work/once.run"
wait_for 30 warning_box || fail "twice: the second recorder was not warned"
dismiss_boxes twice
plays_on_then_quits twice
pid=$first
xdotool windowfocus --sync "$(game_window)" key --delay 40 Left Right
kill -TERM "$pid"
wait_exit 10
[ "$status" = 0 ] || fail "twice: the first recorder's status $status"
[ "$(head -n 1 "$work/once.run" | cut -c1-14)" = "# Recorded run" ] && [ "$(grep -c '^#' "$work/once.run")" = 1 ] &&
  [[ "$(tail -n 1 "$work/once.run")" =~ ^[0-9]+\ end$ ]] || fail "twice: the first recorder's file is not whole"
echo "full disk, closed pipe and a second recorder: one warning each, play went on; the cut-off file replays to frame $frame"
