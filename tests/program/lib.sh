# Shared helpers of the whole-program tests. Each test runs inside its own
# xvfb-run display, starts a real program from a copy of the run folder and
# looks at the real window.
set -euo pipefail

program=$1          # full path of obrisk or obrisk-gl43
run_dir=$(dirname "$program")
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
pid=0
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for <seconds> <command...>: retries the command until it succeeds.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

# start_program [files to leave out of the run folder copy...]
start_program() {
  cp -r "$run_dir"/. "$work/"
  for f in "$@"; do rm -rf "$work/$f"; done
  (cd "$work" && exec "./$(basename "$program")") 2>"$work/stderr.txt" &
  pid=$!
}

game_window() { xdotool search --onlyvisible --name '^Obrisk$' | head -n 1; }

window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# screenshot <file>: the whole screen as PNG.
screenshot() { import -window root "$1"; }

# pixel <file> <x> <y>: the pixel as "r,g,b" in 0..255.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

is_black() { [ "$(pixel "$@")" = "0,0,0" ]; }

# colours <file> [geometry]: number of distinct colours, optionally in a crop.
colours() {
  if [ $# -gt 1 ]; then convert "$1" -crop "$2" +repage -format %k info:
  else convert "$1" -format %k info:; fi
}

# exit_status: waits for the program to end and prints its exit status.
exit_status() { local s=0; wait "$pid" || s=$?; pid=0; echo "$s"; }
