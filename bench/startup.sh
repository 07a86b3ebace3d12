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
  line=$(./obrisk-startup-bench | grep first_frame_ns)
  times+=($(( (${line#first_frame_ns } - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "startup to first presented frame: median ${sorted[$((runs / 2))]} ms, min ${sorted[0]} ms, max ${sorted[$((runs - 1))]} ms over $runs runs"
