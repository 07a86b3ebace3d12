#!/usr/bin/env bash
# What the replay program takes and refuses: --help; command lines with a
# wrong option or number (status 2); run files that are no run (status 1,
# one message naming the file, the line and what is wrong), all ending at
# once; a picture that cannot be written (status 1); and a recording cut off
# inside a line, which plays up to its last whole line and says so.
# Usage: replay_input_test.sh OBRISK_REPLAY RUNS_DIR
. "$(dirname "$0")/lib.sh"
runs=$2
cp -r "$run_dir"/. "$work/"
mkdir "$work/shots" "$work/folder.run"
finish=$runs/finish.run

# replay <args...>: runs the replay from the run folder, at most `limit`
# seconds (30 for the cases that must end at once); sets `status`, `out` and
# `err`.
limit=30
replay() {
  status=0
  (cd "$work" && exec timeout "$limit" "$program" "$@") >"$work/out.txt" 2>"$work/err.txt" || status=$?
  out=$(cat "$work/out.txt")
  err=$(cat "$work/err.txt")
}

replay --help
[ "$status" = 0 ] && [[ "$out" == "usage: obrisk-replay RUN_FILE "* ]] && [ -z "$err" ] ||
  fail "--help: status $status, printed: $out $err"
grep -q -- "--no-sound" <<<"$out" || fail "--help does not describe --no-sound"

# Command lines: status 2, the fault named on the first line.
while IFS='|' read -r args said; do
  replay $args
  [ "$status" = 2 ] && [ "$(head -n 1 <<<"$err")" = "obrisk-replay: $said" ] ||
    fail "'$args': status $status, said: $err"
done <<CASES
|which run file?
$finish --shots 10x shots|N of --shots must be a whole number from 1 to 99999999: 10x
$finish --shots 4294967297 shots|N of --shots must be a whole number from 1 to 99999999: 4294967297
$finish --shots 0 shots|N of --shots must be a whole number from 1 to 99999999: 0
$finish --shots -5 shots|N of --shots must be a whole number from 1 to 99999999: -5
$finish --shots 10|--shots needs N and DIR
$finish --slow|unknown option: --slow
$finish $finish|one run file only: $finish
$finish --mix|--mix needs FILE
$finish --no-sound --mix mix.raw|--mix needs the sound that --no-sound leaves out
CASES

# Files that are no run: status 1 and exactly one line.
header="# Recorded run: key events by frame number (obrisk -record)."
write() { printf "$2" >"$work/$1"; }
write empty.run ''
write comments.run '# one\n\n   # two\n'
write header.run "$header\n"
write nul.run '3 down Left\n5 down Left\000junk\n9 end\n'
write no_space.run '000000000000005end\n'
write long.run "5 down Left$(printf '%*s' 120 '')junk\n"
write after_end.run '5 down Left\n9 end\n12 down Right\n'
while IFS='|' read -r file said; do
  replay "$file"
  [ "$status" = 1 ] && [ "$err" = "obrisk-replay: $file$said" ] || fail "$file: status $status, said: $err"
done <<CASES
empty.run|:1: the file ends before its first frame: there is no run to replay
comments.run|:4: the file ends before its first frame: there is no run to replay
header.run|:2: the file ends before its first frame: there is no run to replay
nul.run|:2: holds a NUL byte
no_space.run|:1: the frame is not a whole number from 0 to 99999999
long.run|:1: longer than 127 characters
after_end.run|:3: a line after the end line, which would never be replayed
folder.run|: cannot read: Is a directory
/dev/zero|:1: holds a NUL byte
missing.run|: cannot open: No such file or directory
$work/shots|: cannot read: Is a directory
CASES

start_window_manager

# A folder that cannot take the pictures fails the replay: one that is not
# there before the window opens, and a write that fails in the run (the
# file-size limit stands in for a full disk).
replay "$finish" --fast --shots 10 /nonexistent
[ "$status" = 1 ] && [ "$err" = "obrisk-replay: /nonexistent: not a folder to write pictures into" ] ||
  fail "--shots into a missing folder: status $status, said: $err"
status=0
(ulimit -f 1 && cd "$work" && exec timeout 300 "$program" "$finish" --fast --shots 10 shots) 2>"$work/err.txt" ||
  status=$?
[ "$status" = 1 ] && grep -q "^cannot write shots/frame-000000.png: File too large$" "$work/err.txt" ||
  fail "a picture that cannot be written: status $status, said: $(cat "$work/err.txt")"

# The same for the recorded mix; a mix that cannot be written also ends the
# replay, though the mixer may be waiting to hand on its output.
replay "$finish" --fast --mix /nonexistent/mix.raw
[ "$status" = 1 ] && [ "$err" = "obrisk-replay: /nonexistent/mix.raw: cannot create the file for the mix" ] ||
  fail "--mix into a missing folder: status $status, said: $err"
status=0
(ulimit -f 1 && cd "$work" && exec timeout 300 "$program" "$finish" --fast --mix mix.raw) 2>"$work/err.txt" ||
  status=$?
[ "$status" = 1 ] && grep -q "^obrisk-replay: cannot write the mix$" "$work/err.txt" ||
  fail "a mix that cannot be written: status $status, said: $(cat "$work/err.txt")"

# A recording cut off inside a line, as a full disk leaves it.
head -c 700 "$finish" >"$work/cut.run"
[ "$(tail -c 1 "$work/cut.run")" != "" ] || fail "the cut falls on a line end"
last_whole=$(head -n -1 "$work/cut.run" | grep -v '^#' | tail -n 1)
frame=${last_whole%% *}
rm -f "$work"/shots/*
limit=300
replay cut.run --fast --shots 100 shots --no-sound
[ "$status" = 0 ] || fail "the cut-off run: status $status, said: $err"
[ "$err" = "obrisk-replay: cut.run: the run was cut off at frame $frame; it plays up to there" ] ||
  fail "the cut-off run said: $err"
shots=($(cd "$work/shots" && ls))
last_shot=$((10#$(basename "${shots[-1]}" .png | cut -d- -f2)))
[ $last_shot -le "$frame" ] && [ $last_shot -gt $((frame - 100)) ] ||
  fail "the cut-off run's last picture is of frame $last_shot, not near frame $frame"
echo "--help, 10 wrong command lines, 11 files that are no run, 2 picture folders and 2 mix files refused; a run cut off inside a line plays to frame $frame"
