#!/usr/bin/env bash
# The replay program plays a recorded run in a real window and writes its
# picture every 100 frames.
# Usage: replay_test.sh OBRISK_REPLAY RUN_FILE closing [OPTIONS...]
#   The run ends on the closing picture, which then stays on screen (the
#   finish run ends over 200 frames after the picture is complete).
# Usage: replay_test.sh OBRISK_REPLAY RUN_FILE same OTHER_REPLAY [OPTIONS...]
#   Every picture is the one OTHER_REPLAY --fast shows at the same frame, and
#   play is on screen past the title: frame 600 shows the start message.
# OPTIONS go to OBRISK_REPLAY (--fast skips the frame pacing and the drawing of most frames). A replay that
# runs past its time limit fails.
. "$(dirname "$0")/lib.sh"
run_file=$2
check=$3
shift 3
other=""
if [ "$check" = same ]; then other=$1; shift; fi

# replay <program> <shot folder> [options...]
replay() {
  local replayer=$1 shots=$2; shift 2
  mkdir "$shots"
  (cd "$work" && exec timeout 400 "$replayer" "$run_file" "$@" --shots 100 "$shots") 2>"$work/stderr.txt" &
  pid=$!
  wait_exit
  [ "$status" = 0 ] || fail "$(basename "$replayer") ended with status $status: $(cat "$work/stderr.txt")"
}

# crop <picture> <geometry> <out>: the logical screen's rectangle.
crop() { convert "$1" -crop "$2" +repage "$3"; }
# atlas_crop <geometry> <out>: the atlas rectangle on black. ImageMagick reads
# the atlas rows in file order, bottom row first, hence the flip.
atlas_crop() { convert tga:"$work/texture" -flip -crop "$1" +repage -background black -alpha remove "$2"; }
differing() { compare -metric AE "$@" null: 2>&1 || true; }

start_window_manager
cp -r "$run_dir"/. "$work/"
start=$SECONDS
replay "$program" "$work/shots" "$@"
echo "$(basename "$program") $* replayed $(basename "$run_file") in $((SECONDS - start)) s"

shots=($(ls "$work"/shots/frame-*.png))
[ ${#shots[@]} -gt 10 ] || fail "only ${#shots[@]} pictures were written"
last=${shots[-1]}
[ -z "${REVIEW_DIR:-}" ] || cp "$last" "$REVIEW_DIR/replay-$(basename "$run_file" .run)-last.png"

if [ "$check" = closing ]; then
  # The closing picture covers (256, 64) to (511, 191) of the logical screen,
  # drawn from (640, 128) of the atlas. Where the picture is not opaque the
  # world shows through, so most pixels, not all, must match.
  crop "$last" 256x128+256+64 "$work/a.png"
  crop "${shots[-2]}" 256x128+256+64 "$work/b.png"
  atlas_crop 256x128+640+128 "$work/atlas.png"
  [ "$(differing "$work/a.png" "$work/b.png")" = 0 ] || fail "the closing picture does not stay on screen"
  off=$(differing -fuzz 12% "$work/a.png" "$work/atlas.png")
  [ "$off" -lt 3000 ] || fail "the run does not end on the closing picture ($off of 32768 pixels differ)"
  echo "replayed to the closing picture: ${#shots[@]} pictures, $off pixels of it differ from the atlas"
elif [ "$check" = same ]; then
  replay "$other" "$work/other" --fast
  others=($(ls "$work"/other/frame-*.png))
  [ ${#others[@]} = ${#shots[@]} ] || fail "${#shots[@]} pictures, but ${#others[@]} from $(basename "$other")"
  for i in "${!shots[@]}"; do
    off=$(differing "${shots[$i]}" "${others[$i]}")
    [ "$off" = 0 ] || fail "$(basename "${shots[$i]}"): $off pixels differ from $(basename "$other")"
  done
  # The start message (MESSAGE_START) stands at (384, 256), 48 x 40, drawn
  # from (48, 304) of the atlas, over the world.
  crop "$work/shots/frame-000600.png" 48x40+384+256 "$work/message.png"
  atlas_crop 48x40+48+304 "$work/atlas.png"
  off=$(differing -fuzz 12% "$work/message.png" "$work/atlas.png")
  [ "$off" -lt 480 ] || fail "no start message in frame 600 ($off of 1920 pixels differ)"
  echo "${#shots[@]} pictures as with $(basename "$other") --fast; $off pixels of the start message differ from the atlas"
else
  fail "unknown check $check"
fi
