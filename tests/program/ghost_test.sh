#!/usr/bin/env bash
# A ghost of the finish run replayed under the same run in the real window,
# its track written by obrisk-verify and read by the replay's -ghost: at
# each of the run's reference pictures, the picture with the ghost is the
# reference picture but for the player's own 32 x 32 place in play, where
# the ghost covers the player; before and after play (the intro, the
# ending) it is the reference picture whole. (That the ghost keeps step
# with the player to the pixel and the frame, the unit test
# recorded_run_verdict_test checks on every frame of the run.)
# Usage: ghost_test.sh OBRISK_REPLAY OBRISK_VERIFY REFERENCES_DIR RUNS_DIR
. "$(dirname "$0")/lib.sh"
verify=$2
references=$3
runs=$4
FUZZ=0.5%   # as pictures_test.sh, for the renderer's rounding
PLAYER=32x32+368+304

start_window_manager
cp -r "$run_dir"/. "$work/"
"$verify" "$runs/finish.run" --track "$work/finish.track" >/dev/null || fail "obrisk-verify --track failed"
mkdir "$work/shots"
(cd "$work" && exec timeout 400 "$program" "$runs/finish.run" --fast --no-sound --shots 100 "$work/shots" \
  -ghost "$work/finish.track") >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
wait_exit 400
[ "$status" = 0 ] || fail "the replay with a ghost: status $status: $(cat "$work/stderr.txt")"

differing() { compare -fuzz "$FUZZ" -metric AE "$1" "$2" null: 2>&1 || true; }
# The picture with the player's place painted over.
masked() { convert "$1" -fill magenta -draw "rectangle 368,304 399,335" "$2"; }
while read -r name run frame; do
  [ "$run" = finish ] || continue
  shot=$work/shots/frame-$(printf %06d "$frame").png
  reference=$references/pictures/$name.png
  [ -f "$shot" ] || fail "no picture of frame $frame"
  case $name in
    tunnel | plane1)
      masked "$shot" "$work/a.png"
      masked "$reference" "$work/b.png"
      [ "$(differing "$work/a.png" "$work/b.png")" = 0 ] || fail "$name: the ghost shows away from the player"
      convert "$shot" -crop $PLAYER +repage "$work/a.png"
      convert "$reference" -crop $PLAYER +repage "$work/b.png"
      [ "$(differing "$work/a.png" "$work/b.png")" -gt 20 ] || fail "$name: no ghost over the player"
      ;;
    *) [ "$(differing "$shot" "$reference")" = 0 ] || fail "$name: a ghost outside play" ;;
  esac
  echo "$name: frame $frame as it should be with the ghost"
done < <(grep -v '^#' "$references/pictures.txt")
