#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program at any moment:
# during start-up (blocked reading a `texture` FIFO that nobody writes to)
# with status 0, and under the "Can't load `texture`." box with status 1.
# Loading the sounds: a sound file that never ends (a link to /dev/zero) is
# refused at once with its load error, before memory grows, and SIGTERM
# under that box gives status 1; SIGTERM while a sound file blocks (a FIFO)
# gives status 0.
. "$(dirname "$0")/lib.sh"

start_window_manager
cp -r "$run_dir"/. "$work/"
rm "$work/texture"

launch() {
  (cd "$work" && exec "./$(basename "$program")") 2>"$work/stderr.txt" &
  pid=$!
}

# quit <signal> <expected status>: the program ends (the limit only tells a
# hang from a busy machine).
quit() {
  kill -s "$1" "$pid"
  local end=$((SECONDS + 60))
  while running && [ $SECONDS -lt $end ]; do sleep 0.1; done
  ! running || fail "SIG$1 did not end it"
  wait_exit
  [ "$status" = "$2" ] || fail "SIG$1: status $status"
}

blocked_on_fifo() { grep -q '^wait_for_partner$' "/proc/$pid/wchan"; }
error_box() { find_window "Obrisk - Error"; }
box_gone() { ! error_box; }

for signal in TERM INT HUP; do
  mkfifo "$work/texture"
  launch
  wait_for 60 blocked_on_fifo || fail "does not wait for the FIFO"
  quit "$signal" 0
  [ ! -s "$work/stderr.txt" ] || fail "SIG$signal during start-up: $(cat "$work/stderr.txt")"
  rm "$work/texture"

  launch
  wait_for 60 error_box || fail "no \"Obrisk - Error\" box"
  quit "$signal" 1
  wait_for 60 box_gone || fail "SIG$signal: the box stays up"
done
cp "$run_dir/texture" "$work/texture"
ln -sf /dev/zero "$work/audio/door.wav"
launch
wait_for 60 error_box || fail "a sound file linked to /dev/zero gives no error box"
rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
[ "$rss" -lt 1000000 ] || fail "loading a sound file linked to /dev/zero took $rss KiB"
quit TERM 1
rm "$work/audio/door.wav"
mkfifo "$work/audio/door.wav"
launch
wait_for 60 blocked_on_fifo || fail "does not wait for the sound FIFO"
quit TERM 0
echo "SIGTERM, SIGINT and SIGHUP end start-up with status 0 and the error box with status 1; an endless sound file is refused using $rss KiB at most"
