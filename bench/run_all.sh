#!/usr/bin/env bash
# Runs every benchmark: the world drawing with the fake GL, then the render
# queue and the start-up time on the real GL path under Xvfb, then the
# ratios against the plain baselines (CSV into BUILD_DIR).
# Usage: run_all.sh RUN_DIR BUILD_DIR
set -euo pipefail
run_dir=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
cd "$run_dir"
echo "== world drawing, one frame (fake GL) =="
./obrisk-world-bench
echo "== render queue, append and flush (Mesa llvmpipe under Xvfb) =="
xvfb-run -a -s "-screen 0 1920x1080x24" ./obrisk-render-bench
echo "== start-up to the first presented frame (Xvfb) =="
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$here/startup.sh" "$run_dir" 10
echo "== ratios against fair baselines, interleaved rounds =="
bash "$here/ratios.sh" "$run_dir" "$build_dir"
