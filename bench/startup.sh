#!/usr/bin/env bash
# Time from process start to the first presented frame of the real program
# under Xvfb (Mesa's software OpenGL, dummy audio), over several runs.
# Usage: startup.sh RUN_DIR [runs]
set -euo pipefail
run_dir=$1
runs=${2:-10}
cd "$run_dir"
export SDL_AUDIODRIVER=dummy
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  output=$(./obrisk-startup-bench)
  frame=$(echo "$output" | awk '/first_frame_ns/ {print $2}')
  peak=$(echo "$output" | awk '/peak_rss_kb/ {print $2}')
  times+=($(( (frame - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "peak resident memory at the first presented frame: $((peak / 1024)) MiB"
echo "startup to first presented frame: median ${sorted[$((runs / 2))]} ms, min ${sorted[0]} ms, max ${sorted[$((runs - 1))]} ms over $runs runs"
