#!/usr/bin/env bash
# The finish run as a player hears it: the replay records the mixed output
# through SDL's disk driver, 10 ms a frame in the game's time, and the mix
# must stand at -20 +/- 2 LUFS integrated with its true peak at -1 dBFS or
# below and no clipped sample.
# Usage: mix_recording_test.sh OBRISK_REPLAY VEILHOP_LOUDNESS RUN_FILE
. "$(dirname "$0")/lib.sh"
loudness=$2
run_file=$3

start_window_manager
cp -r "$run_dir"/. "$work/"
(cd "$work" && exec "./$(basename "$program")" "$run_file" --fast --mix "$work/mix.raw") 2>"$work/stderr.txt" &
pid=$!
wait_exit 600
[ "$status" = 0 ] || fail "the replay ended with status $status: $(cat "$work/stderr.txt")"

# Every frame of the run, from the title's first to its `end`, adds 10 ms.
frames=$(($(awk '$2 == "end" {print $1}' "$run_file") + 1))
bytes=$(stat -c %s "$work/mix.raw")
[ "$bytes" = $((frames * 441 * 4)) ] || fail "the mix holds $bytes bytes where $frames frames of 10 ms make $((frames * 1764))"
"$loudness" "$work/mix.raw" --within -22 -18 -1 || fail "the mix of $(basename "$run_file") is out of its bounds"
