#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own. Xvfb picks a free display
# number itself (-displayfd), so tests started side by side never land on
# one display, as two `xvfb-run -a` started at the same moment can.
# -noreset: by default the server resets when its last client leaves and
# drops the connections being opened at that moment; a test's first polls
# (xprop, xwininfo) come and go while openbox or the game is still
# connecting, and under load that client then fails to open the display.
# Usage: with_xvfb.sh WIDTHxHEIGHT COMMAND...
set -euo pipefail
size=$1
shift
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$number"' EXIT
end=$((SECONDS + 60))
until [ -s "$number" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  [ $SECONDS -lt $end ] || { echo "FAIL: Xvfb gave no display within 60 s" >&2; exit 1; }
  sleep 0.2
done
status=0
DISPLAY=:$(cat "$number") "$@" || status=$?
exit "$status"
