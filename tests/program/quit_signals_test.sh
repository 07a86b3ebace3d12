#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the program within a second at any moment:
# during start-up (blocked opening the audio output: SDL's disk driver
# writing into a FIFO that nobody reads) with status 0, and under the
# "Can't load `texture`." box with status 1. A sound file that never ends
# (a link to /dev/zero) or that would block (a FIFO) is refused at once with
# its load error, before memory grows, and SIGTERM under that box gives
# status 1.
. "$(dirname "$0")/lib.sh"

start_window_manager
cp -r "$run_dir"/. "$work/"
rm "$work/texture"

launch() {
  (cd "$work" && exec "./$(basename "$program")") 2>"$work/stderr.txt" &
  pid=$!
}
launch_blocked() {
  (cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/unread" exec "./$(basename "$program")") \
    2>"$work/stderr.txt" &
  pid=$!
}

# quit <signal> <expected status>: the program ends within a second.
quit() {
  kill -s "$1" "$pid"
  for _ in $(seq 10); do running || break; sleep 0.1; done
  ! running || fail "SIG$1 did not end it within a second"
  wait_exit
  [ "$status" = "$2" ] || fail "SIG$1: status $status"
}

blocked_on_fifo() { grep -q '^wait_for_partner$' "/proc/$pid/wchan"; }
error_box() { find_window "Obrisk - Error"; }
box_gone() { ! error_box; }

mkfifo "$work/unread"
for signal in TERM INT HUP; do
  launch_blocked
  wait_for 60 blocked_on_fifo || fail "does not wait for the FIFO"
  quit "$signal" 0
  [ ! -s "$work/stderr.txt" ] || fail "SIG$signal during start-up: $(cat "$work/stderr.txt")"

  launch
  wait_for 60 error_box || fail "no \"Obrisk - Error\" box"
  quit "$signal" 1
  wait_for 5 box_gone || fail "SIG$signal: the box stays up"
done
cp "$run_dir/texture" "$work/texture"
for make in "ln -sf /dev/zero" mkfifo; do
  rm "$work/audio/door.wav"
  $make "$work/audio/door.wav"
  launch
  wait_for 60 error_box || fail "$make audio/door.wav gives no error box"
  rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  [ "$rss" -lt 1000000 ] || fail "loading a sound file made by $make took $rss KiB"
  quit TERM 1
done
echo "SIGTERM, SIGINT and SIGHUP end start-up with status 0 and the error box with status 1; an endless or blocking sound file is refused using $rss KiB at most"
