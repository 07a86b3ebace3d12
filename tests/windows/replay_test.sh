#!/usr/bin/env bash
# The Windows replay plays a recorded run to its closing picture, and every
# picture it writes is the Linux replay's of the same frame.
# Usage: replay_test.sh OBRISK-REPLAY.exe RUN_FILE
. "$(dirname "$0")/wine_lib.sh"
run_file=$2
every=300
start_window_manager

# replay <shot folder> <command...>
replay() {
  local shots=$1; shift
  mkdir "$shots"
  local start=$SECONDS
  "$@" "$run_file" --fast --shots "$every" "$shots"
  wait_exit 400
  [ "$status" = 0 ] || fail "$* ended with status $status: $(cat "$work/stderr.txt")"
  echo "$(basename "$1") replayed $(basename "$run_file") in $((SECONDS - start)) s"
}
start_native() { (cd "$NATIVE_RUN" && exec ./obrisk-replay "$@") 2>>"$work/stderr.txt" & pid=$!; }
replay "$work/linux" start_native
replay "$work/windows" start_wine "$program"

linux=($(cd "$work/linux" && ls frame-*.png))
windows=($(cd "$work/windows" && ls frame-*.png))
[ ${#linux[@]} -gt 10 ] || fail "only ${#linux[@]} pictures from the Linux replay"
[ "${windows[*]}" = "${linux[*]}" ] || fail "pictures ${windows[*]} under wine, ${linux[*]} on Linux"
for shot in "${linux[@]}"; do
  off=$(differing "$work/linux/$shot" "$work/windows/$shot")
  [ "$off" = 0 ] || fail "$shot: $off pixels differ from the Linux replay's"
done

# The closing picture covers (256, 64) to (511, 191) of the logical screen,
# drawn from (640, 128) of the atlas (rows bottom first in the file); where
# it is not opaque the world shows through.
last=$work/windows/${windows[-1]}
convert "$last" -crop 256x128+256+64 +repage "$work/closing.png"
convert tga:"$NATIVE_RUN/texture" -flip -crop 256x128+640+128 +repage -background black -alpha remove "$work/atlas.png"
off=$(differing -fuzz 12% "$work/closing.png" "$work/atlas.png")
[ "$off" -lt 3000 ] || fail "the run does not end on the closing picture ($off of 32768 pixels differ)"
echo "${#windows[@]} pictures, each the Linux replay's; the last is the closing picture"
