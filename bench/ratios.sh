#!/usr/bin/env bash
# The game against plain baselines, every ratio measured in this one run:
#   cpu_frame      our CPU per frame (fakes, upload as a copy) / a bare copy
#                  of the same frame's quads, at three places of a run;
#   window_frame   the real window's frame time at those places / a minimal
#                  SDL_Renderer program drawing as many quads;
#   startup        process start to the first presented frame / a minimal
#                  SDL + GL program opening the same window for one frame;
#   startup_exit   the same up to the process's end;
#   peak_memory    peak resident memory / that minimal program's.
# Prints a table and writes it as CSV to BUILD_DIR/bench-ratios.csv.
# Runs itself under Xvfb with openbox, as the program tests do.
# Usage: ratios.sh RUN_DIR BUILD_DIR [RUN_FILE] [STARTS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
run_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
run_file=$(realpath "${3:-$here/../tests/data/runs/finish.run}")
starts=${4:-11}

if [ -z "${RATIOS_UNDER_X:-}" ]; then
  RATIOS_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$run_dir" "$build_dir" "$run_file" "$starts"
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
rows=()
row() { rows+=("$1,$2,$3,$4,$5"); }  # measure,place,ours,baseline,ratio
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Our CPU per frame: place name, first frame, quads, ours, copy, ratio.
places=$(./obrisk-frame-bench "$run_file" places 5 | tail -n +2)
while read -r name first quads ours copy r; do
  row cpu_frame_us "$name" "$ours" "$copy" "$r"
done <<< "$places"

# The real window at the same frames, against SDL_Renderer with as many quads.
firsts=$(awk '{ print $2 }' <<< "$places")
window=$(./obrisk-window-bench "$run_file" $firsts)
while read -r name first quads _; do
  ours=$(awk -v f="$first" '$1 == "place" && $2 == f { print $4 }' <<< "$window")
  base=$(./obrisk-minimal-renderer "$quads" 200 | awk '/frame_ns/ { print $2 }')
  row window_frame_ms "$name" "$(ratio "$ours" 1000000)" "$(ratio "$base" 1000000)" "$(ratio "$ours" "$base")"
done <<< "$places"
allocations=$(grep -E "our_allocations|library_allocations" <<< "$window")

# Start-up, taken in turns with the baseline so both see the same machine.
title_quads=$(./obrisk-frame-bench "$run_file" trace | awk '$1 == 1 { print $6 }')
: > startup.times
for _ in $(seq "$starts"); do
  for program in game base; do
    start=$(date +%s%N)
    if [ $program = game ]; then out=$(./obrisk-startup-bench); else out=$(./obrisk-minimal-gl "$title_quads"); fi
    end=$(date +%s%N)
    frame=$(awk '/first_frame_ns/ { print $2 }' <<< "$out")
    peak=$(awk '/peak_rss_kb/ { print $2 }' <<< "$out")
    echo "$program $(( (frame - start) / 1000 )) $(( (end - start) / 1000 )) $peak" >> startup.times
  done
done
pick() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' startup.times | median; }
for m in "startup_ms 2" "startup_exit_ms 3"; do
  set -- $m
  ours=$(pick game "$2")
  base=$(pick base "$2")
  row "$1" - "$(ratio "$ours" 1000)" "$(ratio "$base" 1000)" "$(ratio "$ours" "$base")"
done
ours=$(pick game 4)
base=$(pick base 4)
row peak_memory_mib - "$(ratio "$ours" 1024)" "$(ratio "$base" 1024)" "$(ratio "$ours" "$base")"
rm -f startup.times

{
  echo "measure,place,ours,baseline,ratio"
  printf '%s\n' "${rows[@]}"
} > "$csv"
column -s, -t < "$csv"
echo
echo "heap allocations during play (by the code that asked):"
echo "$allocations"
echo "written: $csv"
