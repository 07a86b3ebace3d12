#!/usr/bin/env bash
# Makes the wine prefix of one test run afresh: wine's first start in a new
# prefix takes a while, so the tests share it. Without wine's offers to
# install Mono and Gecko, which would wait for a click.
set -euo pipefail
rm -rf "$WINEPREFIX"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
start=$SECONDS
wineboot --init >/dev/null 2>&1
wineserver -w
[ -d "$WINEPREFIX/drive_c/windows" ] || { echo "FAIL: wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
echo "wine prefix made in $((SECONDS - start)) s"
