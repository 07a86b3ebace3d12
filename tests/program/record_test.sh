#!/usr/bin/env bash
# Records a run played with scripted keys in the real program (-record),
# then plays the file back with obrisk-replay: the pictures at the same
# frames, up to the last one, are identical.
#   quit: the program ends normally (SIGTERM) and the file gets its end line;
#   kill: SIGKILL in mid-play; the file, cut off before an end line, ends at
#         its last flushed frame, and the replay stops there by itself.
# Usage: record_test.sh OBRISK_PROBE OBRISK_REPLAY quit|kill
. "$(dirname "$0")/lib.sh"
replay=$2
mode=$3
every=25

start_window_manager
cp -r "$run_dir"/. "$work/"
mkdir "$work/played" "$work/replayed"
# The pointer in the screen's corner, on the window's frame rather than in
# its picture, from the first frame on: a run holds no mouse, so the replay
# draws no cursor on the title.
xdotool mousemove 0 0
(cd "$work" && exec ./obrisk-probe -record "$work/run.txt" --shots $every "$work/played") 2>"$work/stderr.txt" &
pid=$!
wait_for 60 game_window || fail "no visible window titled Obrisk"
xdotool windowfocus --sync "$(game_window)"
wait_for 60 test -f "$work/played/frame-000100.png" || fail "the program does not draw"

# hold <key>: the key stays down until the recorder has written its press
# (it writes every half second of play), so every press reaches the file,
# also the last one before a SIGKILL, however slowly the frames come.
hold() {
  local before
  before=$(grep -c " down $1\$" "$work/run.txt" || true)
  xdotool keydown "$1"
  wait_for 60 sh -c "[ \$(grep -c ' down $1\$' '$work/run.txt') -gt $before ]" || fail "the press of $1 was not recorded"
  xdotool keyup "$1"
}
# after_frame <n>: waits until the program has drawn frame n.
after_frame() {
  wait_for 300 test -f "$work/played/frame-$(printf %06d "$1").png" || fail "the program did not reach frame $1"
}
hold Return             # any key on the title
after_frame 400         # the title fades out, the pod lands
hold Right
hold Right
hold Up
hold Left
hold Up; hold Up        # a double jump
hold Down
hold Z
if [ "$mode" = kill ]; then
  kill -KILL "$pid"
  wait_exit
  [ "$status" = 137 ] || fail "SIGKILL gave status $status"
  ! grep -q ' end$' "$work/run.txt" || fail "a killed recording has an end line"
  last=$(tail -n 1 "$work/run.txt")
  [[ "$last" =~ ^([0-9]+)\ played$ ]] || fail "the cut-off file does not end at a flushed frame: '$last'"
  end_frame=${BASH_REMATCH[1]}
else
  kill -TERM "$pid"
  wait_exit
  [ "$status" = 0 ] || fail "the recording program ended with status $status: $(cat "$work/stderr.txt")"
  last=$(tail -n 1 "$work/run.txt")
  [[ "$last" =~ ^([0-9]+)\ end$ ]] || fail "the file does not end with its end line: '$last'"
  end_frame=${BASH_REMATCH[1]}
fi
grep -q ' down Right$' "$work/run.txt" && grep -q ' down Z$' "$work/run.txt" || fail "the keys played are not in the file"

(cd "$work" && exec "$replay" "$work/run.txt" --shots $every "$work/replayed") 2>"$work/replay-stderr.txt" &
pid=$!
wait_exit
[ "$status" = 0 ] || fail "obrisk-replay ended with status $status: $(cat "$work/replay-stderr.txt")"

# The replay quits in the poll after the end frame, so its last picture is
# the one shown in the end frame's swap, and the recording drew at least as far.
replayed=($(cd "$work/replayed" && ls frame-*.png))
[ ${#replayed[@]} -gt 10 ] || fail "only ${#replayed[@]} pictures replayed"
last_shot=$((10#$(basename "${replayed[-1]}" .png | cut -d- -f2)))
[ $last_shot -le $((end_frame - 1)) ] && [ $last_shot -gt $((end_frame - 1 - every)) ] ||
  fail "the replay's last picture is of frame $last_shot, not the end frame $end_frame"
for shot in "${replayed[@]}"; do
  [ -f "$work/played/$shot" ] || fail "$shot was replayed but not played"
  differing=$(compare -metric AE "$work/played/$shot" "$work/replayed/$shot" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$shot differs between play and replay ($differing pixels)"
done
if [ "$mode" = quit ]; then
  played=($(cd "$work/played" && ls frame-*.png))
  [ "${played[-1]}" = "${replayed[-1]}" ] || fail "played to ${played[-1]}, replayed to ${replayed[-1]}"
fi
[ -z "${REVIEW_DIR:-}" ] || cp "$work/replayed/${replayed[-1]}" "$REVIEW_DIR/record-$mode-last.png"
echo "$mode: $(grep -c -e ' down ' -e ' up ' "$work/run.txt") key events to frame $end_frame; ${#replayed[@]} pictures identical"
