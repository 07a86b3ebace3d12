#!/usr/bin/env bash
# Builds the fuzz targets (clang, in build-fuzz/) and fuzzes the atlas loader,
# the map parser and the run-file reader side by side, each for SECONDS (0:
# until interrupted), on CORES cores in all (default 2; at least one per
# target). The corpus grows in
# build-fuzz/corpus/, from the seeds of make_seeds.sh; a crashing input goes
# to build-fuzz/artifacts/, the logs to build-fuzz/logs/. Prints the runs
# per target; fails on a finding.
# Usage: tests/fuzz/run.sh SECONDS [CORES]
set -euo pipefail
seconds=${1:?usage: run.sh SECONDS [CORES]}
cores=${2:-2}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz

CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja >/dev/null
ninja -C "$build" >"$build/ninja.log" || { cat "$build/ninja.log" >&2; exit 1; }
bash "$root/tests/fuzz/make_seeds.sh" "$build/seeds"
mkdir -p "$build/artifacts"

targets=(atlas level_map run_file)
# Inputs as long as a whole atlas file, so that its pixel rows are fuzzed too.
declare -A max_len=([atlas]=$((18 + 4 * 1024 * 1024 + 64)) [level_map]=4096 [run_file]=4096)
workers=$((cores / ${#targets[@]}))
[ "$workers" -ge 1 ] || workers=1
# The fuzzers' own temporary folders, left behind when they are interrupted.
export TMPDIR=$build/tmp
rm -rf "$TMPDIR" "$build"/logs
mkdir -p "$TMPDIR" "$build/logs"

# Several plain fuzzer processes per target share its corpus folder and pick
# up each other's finds.
pids=()
interrupted=0
trap 'interrupted=1; [ ${#pids[@]} = 0 ] || kill -TERM "${pids[@]}" 2>/dev/null || true' INT TERM
touch "$build/logs/started"
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  for worker in $(seq "$workers"); do
    "$build/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -reload=10 -max_len="${max_len[$target]}" \
      -artifact_prefix="$build/artifacts/$target-" \
      "$build/corpus/$target" "$build/seeds/$target" >"$build/logs/$target.$worker.log" 2>&1 &
    pids+=($!)
  done
done

# A trapped signal cuts a wait short; the fuzzers still wind up after it.
failed=0
for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  while kill -0 "$pid" 2>/dev/null; do status=0; wait "$pid" || status=$?; done
  # An interrupted fuzzer ends with a status of its own.
  [ "$status" = 0 ] || [ "$interrupted" = 1 ] || failed=1
done
# Each finding leaves its input behind.
[ -z "$(find "$build/artifacts" -type f -newer "$build/logs/started")" ] || failed=1
for target in "${targets[@]}"; do
  runs=$(cat "$build/logs/$target".*.log | awk -F': ' '/^stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  echo "$target: $runs runs on $workers core(s)"
done
[ "$failed" = 0 ] || { echo "fuzzing found a problem: see $build/logs/ and $build/artifacts/" >&2; exit 1; }
