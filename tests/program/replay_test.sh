#!/usr/bin/env bash
# The replay program plays the recorded run through the whole level in a
# real window, to the closing picture, which then stays on screen (the run
# ends over 200 frames after the picture is complete).
# Usage: replay_test.sh OBRISK_REPLAY RUN_FILE
. "$(dirname "$0")/lib.sh"
run_file=$2

start_window_manager
cp -r "$run_dir"/. "$work/"
mkdir "$work/shots"
(cd "$work" && exec ./obrisk-replay "$run_file" --shots 100 "$work/shots") 2>"$work/stderr.txt" &
pid=$!
wait_exit
[ "$status" = 0 ] || fail "obrisk-replay ended with status $status: $(cat "$work/stderr.txt")"

shots=($(ls "$work"/shots/frame-*.png))
[ ${#shots[@]} -gt 10 ] || fail "only ${#shots[@]} pictures were written"
last=${shots[-1]}
before=${shots[-2]}
[ -z "${REVIEW_DIR:-}" ] || cp "$last" "$REVIEW_DIR/replay-last.png"

# The closing picture covers (256, 64) to (511, 191) of the logical screen,
# drawn from (640, 128) of the atlas; ImageMagick reads the atlas rows in
# file order, bottom row first, hence the flip. Where the picture is not
# opaque the world shows through, so most pixels, not all, must match.
closing() { convert "$1" -crop 256x128+256+64 +repage "$2"; }
convert tga:"$work/texture" -flip -crop 256x128+640+128 +repage -background black -alpha remove "$work/atlas.png"
closing "$last" "$work/a.png"
closing "$before" "$work/b.png"
[ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = 0 ] || fail "the closing picture does not stay on screen"
differing=$(compare -metric AE -fuzz 12% "$work/a.png" "$work/atlas.png" null: 2>&1 || true)
[ "$differing" -lt 3000 ] || fail "the run does not end on the closing picture ($differing of 32768 pixels differ)"
echo "replayed to the closing picture: ${#shots[@]} pictures, $differing pixels of it differ from the atlas"
