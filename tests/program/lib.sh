# Shared helpers of the whole-program tests. Each test runs inside its own
# Xvfb display (with_xvfb.sh), starts a real program from a copy of the run
# folder and looks at the real window.
set -euo pipefail

program=$1          # full path of obrisk or obrisk-gl43
run_dir=$(dirname "$program")
work=$(mktemp -d)
pid=0
wm=0
cleanup() {
  [ "$pid" = 0 ] || kill "$pid" 2>/dev/null || true
  [ "$wm" = 0 ] || kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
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

# A window manager, as on a desktop: it maximises, and it carries out full
# screen requests.
start_window_manager() {
  openbox >"$work/openbox.txt" 2>&1 &
  wm=$!
  wait_for 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start on $DISPLAY: $(cat "$work/openbox.txt")"
}

# start_program [files to leave out of the run folder copy...]
start_program() {
  start_window_manager
  cp -r "$run_dir"/. "$work/"
  for f in "$@"; do rm -rf "$work/$f"; done
  (cd "$work" && exec "./$(basename "$program")") 2>"$work/stderr.txt" &
  pid=$!
}

# find_window <title>: id of the mapped top-level window with exactly that
# title (xwininfo reads the titles SDL sets, also of its message boxes).
find_window() {
  local id
  for id in $(xwininfo -root -tree | awk -v t="\"$1\":" '$2 == t || ($2 " " $3 " " $4) == t {print $1}'); do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
  done
  return 1
}

game_window() { find_window Obrisk; }

window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# The whole screen, as "WxH".
screen_size() { xdotool getdisplaygeometry | tr ' ' x; }

# maximised_size <window>: the window manager's work area less the window's
# frame, as "WxH"; empty until the window manager has framed the window.
maximised_size() {
  local area frame
  area=($(xprop -root _NET_WORKAREA | tr -d , | awk '{print $5, $6}'))
  frame=($(xprop -id "$1" _NET_FRAME_EXTENTS | tr -d , | awk 'NF == 6 {print $3, $4, $5, $6}'))
  [ ${#area[@]} = 2 ] && [ ${#frame[@]} = 4 ] || return 1
  echo "$((area[0] - frame[0] - frame[1]))x$((area[1] - frame[2] - frame[3]))"
}

# screenshot <file> [window]: the whole screen, or one window, as PNG.
screenshot() { import -window "${2:-root}" "$1"; }

# pixel <file> <x> <y>: the pixel as "r,g,b" in 0..255.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# hold_until <modifier> <key> <command...>: holds both keys until the command
# succeeds, at most 20 s, so the game's frames see the key go down (a press
# and release inside one frame would read released). Held keys only repeat,
# and the game ignores repeats.
hold_until() {
  local modifier=$1 key=$2 result=0; shift 2
  xdotool keydown "$modifier" keydown "$key"
  wait_for 20 "$@" || result=1
  xdotool keyup "$key" keyup "$modifier"
  return $result
}

is_black() { [ "$(pixel "$@")" = "0,0,0" ]; }

# colours <file> [geometry]: number of distinct colours, optionally in a crop.
colours() {
  if [ $# -gt 1 ]; then convert "$1" -crop "$2" +repage -format %k info:
  else convert "$1" -format %k info:; fi
}

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# wait_exit [seconds]: waits for the program to end, at most the given time
# (300 s by default, enough for a paced replay of the whole level), and sets
# `status` to its exit status.
wait_exit() {
  wait_for "${1:-300}" program_ended || fail "the program did not end within ${1:-300} s"
  status=0; wait "$pid" || status=$?; pid=0
}

# running: the program started from this shell has not ended. Bash reaps it
# at once when it ends, and its pid may soon belong to another process, so
# its name and parent count too.
running() {
  local stat
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
  set -- $stat
  [ "$2" = "($(basename "$program"))" ] && [ "$3" != Z ] && [ "$4" = "$BASHPID" ]
}

# Warnings: one "Obrisk - Warning" box and its hint box, and the game plays on.
warning_box() { find_window "Obrisk - Warning"; }
info_box() { find_window "Obrisk - Info"; }
# Return on each box, the warning and then the hint; the game goes on.
# A box may miss a Return sent while it still maps itself, so Return goes
# again, but only while the same box is still up and its successor is not:
# on a busy machine a Return sent again too soon would close the hint box
# that follows the warning.
dismiss_boxes() {
  local box
  gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
  # dismiss <box> <what shows once it is gone...>
  dismiss() {
    local box=$1 try; shift
    for try in 1 2 3; do
      gone "$box" && return 0
      "$@" >/dev/null 2>&1 && return 0
      xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
      wait_for 20 sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" && return 0
    done
    return 1
  }
  box=$(warning_box)
  dismiss "$box" info_box || fail "$1: Return did not dismiss the warning"
  wait_for 60 info_box || fail "$1: no hint box after the warning"
  box=$(info_box)
  dismiss "$box" false || fail "$1: Return did not dismiss the hint"
  ! warning_box >/dev/null || fail "$1: a second warning"
}
# The game still draws frames and takes keys: no second warning comes, and
# SIGTERM ends it with status 0.
plays_on_then_quits() {
  xdotool windowfocus --sync "$(game_window)" key --delay 40 Left Right Left Right
  sleep 1
  running || fail "$1: the game ended after the warning"
  ! warning_box >/dev/null || fail "$1: a second warning"
  kill -TERM "$pid"
  wait_exit 10
  [ "$status" = 0 ] || fail "$1: status $status: $(cat "$work/stderr.txt")"
}
