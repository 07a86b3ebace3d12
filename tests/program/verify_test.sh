#!/usr/bin/env bash
# The verdict of each recorded run, from obrisk-verify and from the replay's
# --verify, which hands over to it: the line, the JSON object and the status
# (0 when the run reaches the ending, 1 when not); a run cut off inside a
# line, a file that is no run, and a track written for a ghost. No window
# opens and no sound device is asked for: neither DISPLAY nor a sound driver
# is set.
# Usage: verify_test.sh OBRISK_REPLAY OBRISK_VERIFY RUNS_DIR
set -euo pipefail
replay=$1 verify=$2 runs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=no-such-driver
fail() { echo "FAIL: $*" >&2; exit 1; }

# run <program> <args...>: sets `status`, `out` and `err`.
run() {
  status=0
  (cd "$work" && exec timeout 60 "$@") >"$work/out.txt" 2>"$work/err.txt" || status=$?
  out=$(cat "$work/out.txt")
  err=$(cat "$work/err.txt")
}

# The object's run, reached_ending, frame, game_time, deaths, retries,
# restarts and plane_shifts, one line each.
json_fields() {
  python3 -c 'import json, sys
o = json.loads(sys.stdin.read())
for k in ("run", "reached_ending", "frame", "game_time", "deaths", "retries", "restarts", "plane_shifts"):
    print(json.dumps(o[k]).strip(chr(34)))'
}

# run, status, what the line says after the run's name
while read -r name expected words; do
  for program in "$verify" "$replay --verify"; do
    run $program "$runs/$name.run"
    [ "$status" = "$expected" ] && [ -z "$err" ] || fail "$program $name: status $status, $err"
    [[ "$out" == "$name: $words"* ]] && [ "$(wc -l <<<"$out")" = 1 ] || fail "$program $name printed: $out"
    line=$out
    run $program "$runs/$name.run" --json
    [ "$status" = "$expected" ] || fail "$program $name --json: status $status, $err"
    mapfile -t fields < <(json_fields <<<"$out")
    reached=$([ "$expected" = 0 ] && echo true || echo false)
    [ "${fields[0]}" = "$name" ] && [ "${fields[1]}" = "$reached" ] || fail "$program $name --json printed: $out"
    # The line and the object say the same.
    expected_line="$name: $([ "$reached" = true ] && echo "reached the ending at" || echo "did not reach the ending; it ended at")"
    expected_line+=" frame ${fields[2]}, game time ${fields[3]} (deaths ${fields[4]}, retries ${fields[5]},"
    expected_line+=" restarts ${fields[6]}, plane shifts ${fields[7]})"
    [ "$line" = "$expected_line" ] || fail "$program $name: the line $line is not the object $out"
  done
done <<'CASES'
finish          0 reached the ending at frame 4791, game time 0:42.36 (deaths 0, retries 0, restarts 0, plane shifts 2)
surface         0 reached the ending at frame
restart_finish  0 reached the ending at frame
death_retry     1 did not reach the ending; it ended at frame 2050, game time 0:14.95 (deaths 1, retries 1
restart         1 did not reach the ending; it ended at frame
CASES

# A recording cut off inside a line: verified up to its last whole line.
head -c $(($(wc -c <"$runs/finish.run") / 2)) "$runs/finish.run" >"$work/cut.run"
last=$(head -n -1 "$work/cut.run" | tail -n 1 | cut -d' ' -f1)
run "$verify" "$work/cut.run"
[ "$status" = 1 ] && [[ "$out" == "cut: did not reach the ending; it ended at frame $last,"*"; the file was cut off" ]] ||
  fail "the cut-off run: status $status, printed: $out"
[ "$err" = "obrisk-verify: $work/cut.run: the run was cut off at frame $last; it plays up to there" ] ||
  fail "the cut-off run said: $err"

# No run: the run reader's message, status 1, nothing on the output.
printf '0 down Right\n5 jump Up\n' >"$work/bad.run"
for program in "$verify" "$replay --verify"; do
  run $program "$work/bad.run"
  [ "$status" = 1 ] && [ -z "$out" ] && [[ "$err" == "obrisk-verify: $work/bad.run:2: "* ]] ||
    fail "$program on a bad file: status $status, $out, $err"
  run $program "$work/missing.run"
  [ "$status" = 1 ] && [[ "$err" == "obrisk-verify: $work/missing.run: cannot open: "* ]] ||
    fail "$program on a missing file: status $status, $err"
done
run "$replay" "$runs/finish.run" --json
[ "$status" = 2 ] || fail "--json without --verify: status $status"

# The track of a run: one step for each step of play.
run "$verify" "$runs/finish.run" --track "$work/finish.track"
[ "$status" = 0 ] && [ "$(head -n 1 "$work/finish.track")" = "veilhop ghost track 1" ] &&
  [ "$(($(wc -l <"$work/finish.track") - 1))" = 4236 ] || fail "the track of the finish run: status $status, $err"
run "$verify" "$runs/finish.run" --track "$work/no-such-folder/finish.track"
[ "$status" = 1 ] && [[ "$err" == *"cannot write the track"* ]] || fail "an unwritable track: status $status, $err"
echo "PASS"
