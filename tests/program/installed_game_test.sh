#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a working game: the
# launcher starts it from /, also through a symlink, and without the data
# folder it names the folder it looked in and ends with status 1. A build
# of the default type (Release) installs programs without the build folder's
# path, and --strip strips them.
. "$(dirname "$0")/install_lib.sh"

install_game
if [ -z "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build_dir/CMakeCache.txt")" ]; then
  cmake --install "$build_dir" --prefix "$work/stripped" --strip >/dev/null || fail "cmake --install --strip failed"
  for program in "$prefix"/libexec/veilhop/*; do
    ! grep -qaF "$build_dir" "$program" || fail "$(basename "$program") holds the build folder's path"
    stripped=$work/stripped/libexec/veilhop/$(basename "$program")
    ! readelf -S -W "$stripped" | grep -qE '\.symtab|\.debug_' || fail "--strip left symbols in $(basename "$program")"
  done
fi
start_window_manager

start_launcher "$prefix/bin/veilhop"
wait_for_title "started from /"
[ -z "${REVIEW_DIR:-}" ] || cp "$work/shot.png" "$REVIEW_DIR/installed-title.png"
[ "$(running_program)" = obrisk ] || fail "the launcher started $(running_program), not obrisk"
[ "$(readlink "/proc/$pid/cwd")" = "$prefix/share/veilhop" ] || fail "the game runs in $(readlink "/proc/$pid/cwd")"
stop_game "started from /"

mkdir "$work/links"
ln -s "$prefix/bin/veilhop" "$work/links/veilhop"
start_launcher "$work/links/veilhop"
wait_for_title "started through a symlink"
stop_game "started through a symlink"

rm -r "$prefix/share/veilhop"
status=0
(cd / && "$prefix/bin/veilhop") 2>"$work/stderr.txt" || status=$?
[ "$status" = 1 ] || fail "without the data folder the status is $status"
grep -qF "$prefix/share/veilhop" "$work/stderr.txt" || fail "the message does not name the folder: $(cat "$work/stderr.txt")"
echo "installed game starts from / and through a symlink; missing data folder named, status 1"
