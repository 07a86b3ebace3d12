# Helpers of the tests of the installed game: the shared helpers of the
# whole-program tests, an install into a temporary prefix, and the launcher
# started from an unrelated folder.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_dir=$1
prefix=$work/prefix

install_game() { cmake --install "$build_dir" --prefix "$prefix" >"$work/install.txt" || fail "cmake --install failed"; }

# start_launcher <launcher> [options...]: runs it from / in the background.
start_launcher() {
  local launcher=$1; shift
  (cd / && exec "$launcher" "$@") 2>"$work/stderr.txt" &
  pid=$!
}

# The title screen fades in from a flat colour: wait for a picture with detail.
title_shown() { game_window && screenshot "$work/shot.png" && [ "$(colours "$work/shot.png")" -gt 40 ]; }

wait_for_title() { wait_for 60 title_shown || fail "$1: the title never appeared"; }

# stop_game <what>: SIGTERM, which the game answers with status 0.
stop_game() {
  kill -TERM "$pid"
  wait_exit
  [ "$status" = 0 ] || fail "$1: SIGTERM gave exit status $status"
}

# The started program, as the kernel sees it (the launcher execs it).
running_program() { basename "$(readlink "/proc/$pid/exe")"; }
