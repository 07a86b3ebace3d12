#!/usr/bin/env bash
# Runs every benchmark: the world drawing with the fake GL, then the render
# queue and the start-up time on the real GL path under Xvfb.
# Usage: run_all.sh RUN_DIR
set -euo pipefail
run_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
cd "$run_dir"
echo "== world drawing, one frame (fake GL) =="
./obrisk-world-bench
echo "== render queue, append and flush (Mesa llvmpipe under Xvfb) =="
xvfb-run -a -s "-screen 0 1920x1080x24" ./obrisk-render-bench
echo "== start-up to the first presented frame (Xvfb) =="
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$here/startup.sh" "$run_dir" 10
