#!/usr/bin/env bash
# SIGSEGV, SIGABRT, SIGFPE and SIGBUS, sent at random moments of play to the process
# or to one of its threads, always end the program with status 1 and the
# reason on stderr, and never hang. When the error box shows, it is dismissed
# by Return or ended by SIGTERM, which must then also give status 1.
# The tries run in parallel lanes, each with its own Xvfb display.
# Usage: fatal_signals_test.sh PROGRAM [tries per signal] [lanes] [seed]
# Each try's random choices follow from the seed (also taken from $SEED) and
# the try's number alone, and are printed: a failure runs again with the
# seed it prints.
. "$(dirname "$0")/lib.sh"

tries=${2:-20}
lanes=${3:-4}
seed=${4:-${SEED:-$(((RANDOM << 15 | RANDOM) % 1000000))}}
[[ "$seed" =~ ^[0-9]+$ ]] || fail "the seed is a whole number, not $seed"
echo "seed $seed (again: SEED=$seed $0 $program $tries $lanes)"
cp -r "$run_dir"/. "$work/"

declare -A reasons=(
  [SEGV]="Obrisk - Error: SIGSEGV: Segmentation violation."
  [ABRT]="Obrisk - Error: SIGABRT: Abnormal termination."
  [FPE]="Obrisk - Error: SIGFPE: Floating point error."
  [BUS]="Obrisk - Error: SIGBUS: Bus error."
)
signals=()
for _ in $(seq "$tries"); do signals+=(SEGV ABRT FPE BUS); done

# send <signal> <target> <pick>: to the process, or to one of its threads
# that do not block the signal (Mesa's workers block them all, so there it
# would never arrive), the pick-th of them in order of thread id, counted
# round.
send() {
  if [ "$2" = process ]; then
    kill -s "$1" "$pid"
  else
    python3 - "$pid" "$1" "$3" <<'PY'
import ctypes, os, signal, sys
pid, number, pick = int(sys.argv[1]), int(getattr(signal, "SIG" + sys.argv[2])), int(sys.argv[3])
def blocks(thread):
    with open(f"/proc/{pid}/task/{thread}/status") as status:
        mask = next(line for line in status if line.startswith("SigBlk:")).split()[1]
    return int(mask, 16) >> (number - 1) & 1
threads = sorted(int(t) for t in os.listdir(f"/proc/{pid}/task") if not blocks(t))
thread = threads[pick % len(threads)]
print(f", to thread {threads.index(thread) + 1} of {len(threads)}", end="")
sys.exit(ctypes.CDLL(None).tgkill(pid, thread, number))
PY
  fi
}

# one_try <signal> <number>: prints the try's choices to stderr and
# "<signal> <target> <outcome>" to stdout. All choices are drawn up front.
one_try() {
  local signal=$1 err=$work/stderr.$2 target=process outcome="" play=no answer=return
  RANDOM=$((seed + $2))
  [ $((RANDOM % 2)) = 0 ] || target=thread
  # Half of the tries leave the title screen for the intro and play.
  [ $((RANDOM % 2)) = 0 ] || play=yes
  local wait="$((RANDOM % 2)).$((RANDOM % 10))" pick=$RANDOM
  [ $((RANDOM % 2)) = 0 ] || answer=sigterm
  local choices="try $2: SIG$signal to the $target after ${wait}s, play $play, a box answered by $answer"
  (cd "$work" && exec "./$(basename "$program")") 2>"$err" &
  pid=$!
  wait_for 60 game_window || fail "$choices: no game window (seed $seed)"
  [ "$play" = no ] || xdotool key space
  sleep "$wait"
  running || fail "$choices: ended before the signal (seed $seed)"
  echo "$choices$(send "$signal" "$target" "$pick")" >&2
  # The box follows within a frame or two, and the watchdog ends a stuck
  # clean-up within 2 s; the limits below only tell a hang from a busy machine.
  local end=$((SECONDS + 60))
  while [ -z "$outcome" ] && [ $SECONDS -lt $end ]; do
    if ! running; then outcome=ended; break; fi
    if box=$(find_window "Obrisk - Error"); then
      if [ "$answer" = return ]; then
        outcome=box-return
        # Sent to the box itself: it needs no focus, which may still be
        # on its way to it.
        xdotool key --window "$box" Return
      else
        outcome=box-sigterm
        kill -TERM "$pid"
      fi
      break
    fi
    sleep 0.1
  done
  [ -n "$outcome" ] || fail "$choices: hangs, no box (seed $seed)"
  end=$((SECONDS + 60))
  while running && [ $SECONDS -lt $end ]; do sleep 0.1; done
  running && fail "$choices: hangs after $outcome (seed $seed)"
  wait_exit
  [ "$status" = 1 ] || fail "$choices: status $status after $outcome (seed $seed)"
  [ "$(grep '^Obrisk - Error' "$err")" = "${reasons[$signal]}" ] ||
    fail "$choices: stderr: $(cat "$err") (seed $seed)"
  echo "$signal $target $outcome"
}

lane() {
  local first=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display.$first" 2>/dev/null &
  xvfb=$!
  trap 'for p in $pid $wm $xvfb; do [ "$p" = 0 ] || kill "$p" 2>/dev/null; done; true' EXIT
  wait_for 60 test -s "$work/display.$first" || fail "no Xvfb"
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
