#!/usr/bin/env bash
# SIGSEGV, SIGABRT and SIGFPE, sent at random moments of play to the process
# or to one of its threads, always end the program with status 1 and the
# reason on stderr, and never hang. When the error box shows, it is dismissed
# by Return or ended by SIGTERM, which must then also give status 1.
# The tries run in parallel lanes, each with its own Xvfb display.
# Usage: fatal_signals_test.sh PROGRAM [tries per signal] [lanes]
. "$(dirname "$0")/lib.sh"

tries=${2:-20}
lanes=${3:-4}
cp -r "$run_dir"/. "$work/"

declare -A reasons=(
  [SEGV]="Obrisk - Error: SIGSEGV: Segmentation violation."
  [ABRT]="Obrisk - Error: SIGABRT: Abnormal termination."
  [FPE]="Obrisk - Error: SIGFPE: Floating point error."
)
signals=()
for _ in $(seq "$tries"); do signals+=(SEGV ABRT FPE); done

# send <signal> <target>: to the process, or to one of its threads at random
# that does not block the signal (Mesa's workers block them all, so there it
# would never arrive).
send() {
  if [ "$2" = process ]; then
    kill -s "$1" "$pid"
  else
    python3 - "$pid" "$1" <<'PY'
import ctypes, os, random, signal, sys
pid, number = int(sys.argv[1]), int(getattr(signal, "SIG" + sys.argv[2]))
def blocks(thread):
    with open(f"/proc/{pid}/task/{thread}/status") as status:
        mask = next(line for line in status if line.startswith("SigBlk:")).split()[1]
    return int(mask, 16) >> (number - 1) & 1
threads = [int(t) for t in os.listdir(f"/proc/{pid}/task") if not blocks(t)]
sys.exit(ctypes.CDLL(None).tgkill(pid, random.choice(threads), number))
PY
  fi
}

# one_try <signal> <number>: prints "<signal> <target> <outcome>".
one_try() {
  local signal=$1 err=$work/stderr.$2 target=process outcome=""
  [ $((RANDOM % 2)) = 0 ] || target=thread
  (cd "$work" && exec "./$(basename "$program")") 2>"$err" &
  pid=$!
  wait_for 30 game_window || fail "no game window"
  # Half of the tries leave the title screen for the intro and play.
  [ $((RANDOM % 2)) = 0 ] || xdotool key space
  sleep "$((RANDOM % 2)).$((RANDOM % 10))"
  running || fail "ended before the signal"
  send "$signal" "$target"
  # The box follows within a frame or two; the watchdog ends a stuck clean-up
  # within 2 s.
  for _ in $(seq 40); do
    if ! running; then outcome=ended; break; fi
    if box=$(find_window "Obrisk - Error"); then
      if [ $((RANDOM % 2)) = 0 ]; then
        outcome=box-return
        xdotool windowfocus "$box" key Return
      else
        outcome=box-sigterm
        kill -TERM "$pid"
      fi
      break
    fi
    sleep 0.1
  done
  [ -n "$outcome" ] || fail "SIG$signal to the $target: hangs, no box"
  for _ in $(seq 40); do running || break; sleep 0.1; done
  running && fail "SIG$signal to the $target: hangs after $outcome"
  wait_exit
  [ "$status" = 1 ] || fail "SIG$signal to the $target: status $status after $outcome"
  [ "$(grep '^Obrisk - Error' "$err")" = "${reasons[$signal]}" ] ||
    fail "SIG$signal to the $target: stderr: $(cat "$err")"
  echo "$signal $target $outcome"
}

lane() {
  local first=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display.$first" 2>/dev/null &
  xvfb=$!
  trap 'for p in $pid $wm $xvfb; do [ "$p" = 0 ] || kill "$p" 2>/dev/null; done; true' EXIT
  wait_for 20 test -s "$work/display.$first" || fail "no Xvfb"
  export DISPLAY=:$(cat "$work/display.$first")
  start_window_manager
  for ((i = first; i < ${#signals[@]}; i += lanes)); do one_try "${signals[$i]}" "$i"; done
}

lane_pids=()
for ((l = 0; l < lanes; l++)); do
  lane "$l" >"$work/results.$l" &
  lane_pids+=($!)
done
failed=0
for p in "${lane_pids[@]}"; do wait "$p" || failed=1; done
cat "$work"/results.* | sort | uniq -c
[ "$failed" = 0 ] || fail "a lane failed"
[ "$(cat "$work"/results.* | wc -l)" = "${#signals[@]}" ] || fail "tries missing"
echo "${#signals[@]} tries, all ended with status 1"
