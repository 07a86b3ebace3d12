#!/usr/bin/env bash
# The game against fair baselines (docs/benchmarks.md
# says what each row is and what makes its baseline fair). Every ratio comes
# from ROUNDS rounds (at least five) taken in turns with its baseline, so
# both sides see the same machine: the table gives the median of each side
# and the median, least and greatest of the per-round ratios.
#   cpu_frame_us      our CPU per frame (null platform, upload as a copy) / a bare
#                     copy of the same frame's quads, per place of the run;
#   window_frame_ms   the real window's frame / SDL_Renderer drawing the same
#                     frame's quads the same way, both unpaced;
#   paced_frame_ms_2core  the same, paced as the game paces, both pinned to
#                     two cores (taskset -c 0,1);
#   startup_ms        process start to the first presented frame / SDL + GL +
#                     SDL_mixer opening the same window and audio device;
#   startup_exit_ms   the same up to the process's end;
#   peak_memory_mib   peak resident memory at that frame / the baseline's.
# Then it checks that the SDL_Renderer picture matches the game's, and names
# who allocates during play, each in a run of its own.
# Prints the table and writes it as CSV to BUILD_DIR/bench-ratios.csv.
# Runs itself under Xvfb with openbox, as the program tests do.
# Usage: ratios.sh RUN_DIR BUILD_DIR [RUN_FILE] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
run_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
run_file=$(realpath "${3:-$here/../tests/data/runs/finish.run}")
rounds=${4:-5}
[ "$rounds" -ge 5 ] || rounds=5

if [ -z "${RATIOS_UNDER_X:-}" ]; then
  RATIOS_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$run_dir" "$build_dir" "$run_file" "$rounds"
fi
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

export SDL_AUDIODRIVER=dummy
cd "$run_dir"
csv="$build_dir/bench-ratios.csv"
records="$build_dir/bench-records.bin"
samples=$(mktemp)
trap 'kill $wm 2>/dev/null || true; rm -f "$samples"' EXIT
rows=()
# row MEASURE PLACE: the samples "MEASURE PLACE OURS BASE" of every round
# made into a row, times divided by SCALE.
row() {
  rows+=("$(awk -v m="$1" -v p="$2" -v s="$3" '
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    $1 == m && $2 == p { ++n; o[n] = $3; b[n] = $4; r[n] = $3 / $4 }
    END {
      mo = median(o, n); mb = median(b, n); mr = median(r, n)
      printf "%s,%s,%.2f,%.2f,%.2f,%.2f,%.2f,%d", m, p, mo / s, mb / s, mr, r[1], r[n], n
    }' "$samples")")
}

# Our CPU per frame; the frame bench interleaves its own rounds.
places=$(./obrisk-frame-bench "$run_file" places "$rounds" | tail -n +2)
found=$(awk '$2 != "-"' <<< "$places")
missing=$(awk '$2 == "-" { printf "%s ", $1 }' <<< "$places")
while read -r name first quads ours copy r rmin rmax; do
  rows+=("cpu_frame_us,$name,$ours,$copy,$r,$rmin,$rmax,$rounds")
done <<< "$found"
firsts=$(awk '{ print $2 }' <<< "$found")
name_of() { awk -v f="$1" '$2 == f { print $1 }' <<< "$found"; }

# The real window against SDL_Renderer replaying the same frames' quads.
./obrisk-frame-bench "$run_file" records "$records"
for _ in $(seq "$rounds"); do
  for pace in frames paced; do
    pin=()
    measure=window_frame_ms
    if [ $pace = paced ]; then
      pin=(taskset -c 0,1)
      measure=paced_frame_ms_2core
    fi
    game=$("${pin[@]}" ./obrisk-window-bench "$run_file" $pace $firsts)
    base=$("${pin[@]}" ./obrisk-renderer-replay "$records" $pace)
    for first in $firsts; do
      ours=$(awk -v f="$first" '$1 == "place" && $2 == f { print $4 }' <<< "$game")
      theirs=$(awk -v f="$first" '$1 == "place" && $2 == f { print $4 }' <<< "$base")
      echo "$measure $(name_of "$first") $ours $theirs" >> "$samples"
    done
  done
done
approximated=$(grep approximated_quads <<< "$base" || true)
for measure in window_frame_ms paced_frame_ms_2core; do
  for first in $firsts; do row $measure "$(name_of "$first")" 1000000; done
done

# Start-up, taken in turns with the baseline, which waits for the window
# size the game had at its first frame.
title_quads=$(./obrisk-frame-bench "$run_file" trace | awk '$1 == 1 { print $6 }')
size=$(./obrisk-startup-bench | awk '/^window/ { print $2, $3 }')
for _ in $(seq "$rounds"); do
  for program in game base; do
    start=$(date +%s%N)
    if [ $program = game ]; then out=$(./obrisk-startup-bench); else out=$(./obrisk-minimal-gl "$title_quads" $size); fi
    end=$(date +%s%N)
    frame=$(awk '/first_frame_ns/ { print $2 }' <<< "$out")
    peak=$(awk '/peak_rss_kb/ { print $2 }' <<< "$out")
    echo "$program $(( (frame - start) / 1000 )) $(( (end - start) / 1000 )) $peak" >> "$samples.startup"
  done
done
awk '$1 == "game" { g2 = $2; g3 = $3; g4 = $4 }
     $1 == "base" { print "startup_ms -", g2, $2; print "startup_exit_ms -", g3, $3; print "peak_memory_mib -", g4, $4 }' \
  "$samples.startup" >> "$samples"
rm -f "$samples.startup"
row startup_ms - 1000
row startup_exit_ms - 1000
row peak_memory_mib - 1024

{
  echo "measure,place,ours,baseline,ratio,ratio_min,ratio_max,rounds"
  printf '%s\n' "${rows[@]}"
} > "$csv"
column -s, -t < "$csv"
echo "places found in $(basename "$run_file"): $(awk '{ printf "%s (frame %s, %s quads) ", $1, $2, $3 }' <<< "$found")"
[ -z "$missing" ] || echo "places the run never reaches: $missing"

# The same picture: the window as the game shows the tunnel's middle frame,
# against the SDL_Renderer baseline's window for the same frame.
middle=$(awk '$1 == "tunnel" { print $2 + 30 }' <<< "$found")
if [ -n "$middle" ]; then
  ./obrisk-window-bench "$run_file" picture "$middle" "$build_dir/picture-game.ppm" > /dev/null
  ./obrisk-renderer-replay "$records" picture "$middle" "$build_dir/picture-renderer.ppm"
  differing=$(compare -metric AE "$build_dir/picture-game.ppm" "$build_dir/picture-renderer.ppm" null: 2>&1 || true)
  mean=$(convert "$build_dir/picture-game.ppm" "$build_dir/picture-renderer.ppm" -compose difference -composite \
    -format "%[fx:mean*255]" info:)
  pixels=$(identify -format "%[fx:w*h]" "$build_dir/picture-game.ppm")
  echo "same picture? frame $middle: $differing of $pixels window pixels differ," \
    "mean difference $mean of 255 per channel (pictures in $build_dir)"
fi
echo "SDL_Renderer $approximated (a colour offset it cannot add)"

echo
echo "heap allocations during play (by the code that asked; a run of its own, not timed):"
./obrisk-alloc-bench "$run_file" frames $firsts | grep -E "our_allocations|library_allocations"
echo "written: $csv"
