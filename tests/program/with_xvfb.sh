#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own. Xvfb picks a free display
# number itself (-displayfd), so tests started side by side never land on
# one display, as two `xvfb-run -a` started at the same moment can.
# Usage: with_xvfb.sh WIDTHxHEIGHT COMMAND...
set -euo pipefail
size=$1
shift
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do
  [ -s "$number" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  sleep 0.2
done
[ -s "$number" ] || { echo "FAIL: Xvfb gave no display within 20 s" >&2; exit 1; }
status=0
DISPLAY=:$(cat "$number") "$@" || status=$?
exit "$status"
