#!/usr/bin/env bash
# The launcher's options: --help, --version, an unknown option, the sound
# check with --no-sound and --sound, also of ./veilhop.sh, --gl43 and
# --record, with the programs' own -nowarn passed through; --replay with the
# replay's --fast and --shots.
. "$(dirname "$0")/install_lib.sh"
version=$2
source_dir=$3
launcher=$prefix/bin/veilhop
# ./veilhop.sh in a tree whose build/ is this build, so that it builds
# nothing and plays this build's game.
tree=$work/tree
mkdir "$tree"
ln -s "$source_dir/veilhop.sh" "$source_dir/dist" "$tree/"
ln -s "$build_dir" "$tree/build"

install_game

out=$("$launcher" --help) || fail "--help failed"
for option in --gl43 --no-sound --sound --record --replay --fast --shots --verify --json --timer --ghost -nowarn --help \
  --version; do
  grep -q -- "^ *$option " <<<"$out" || fail "--help does not describe $option"
done
[ "$("$launcher" --version)" = "veilhop $version" ] || fail "--version printed $("$launcher" --version)"

status=0
"$launcher" --fullscreen >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
[ "$status" = 2 ] || fail "an unknown option gave status $status"
[ "$(wc -l <"$work/stderr.txt")" = 1 ] && grep -q -- "--fullscreen" "$work/stderr.txt" ||
  fail "an unknown option did not give a one-line error naming it: $(cat "$work/stderr.txt")"
[ ! -s "$work/stdout.txt" ] || fail "an unknown option printed to stdout"
status=0
"$launcher" --record 2>"$work/stderr.txt" || status=$?
[ "$status" = 2 ] || fail "--record without a file name gave status $status"

start_window_manager

# The sound check of the launcher and of ./veilhop.sh (play), with SDL's
# audio driver as the device: disk opens (it writes the mix to a file), a
# driver that does not exist cannot. Without a device the game starts with
# SDL's dummy driver and one line on stderr says so; --no-sound needs no
# check; --sound skips it.
sound_driver() { tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^SDL_AUDIODRIVER=//p'; }
export SDL_DISKAUDIOFILE=$work/sound.raw
no_device="veilhop: no sound device can be opened (Audio target 'no-such' not available); playing without sound (start with --sound to try anyway)"
command_of() {
  case $1 in
    launcher) echo "$launcher" ;;
    play) echo "$tree/veilhop.sh" ;;
    play-args) echo "$tree/veilhop.sh play" ;;
  esac
}
while read -r command driver option expected message; do
  [ "$option" != - ] || option=
  what="SDL_AUDIODRIVER=$driver $(command_of "$command") $option"
  export SDL_AUDIODRIVER=$driver
  start_launcher $(command_of "$command") $option
  wait_for_title "$what"
  [ "$(sound_driver)" = "$expected" ] || fail "$what: the game runs with audio driver '$(sound_driver)'"
  case $message in
    none) ! grep -q '^veilhop:' "$work/stderr.txt" || fail "$what: $(cat "$work/stderr.txt")" ;;
    no-device) [ "$(cat "$work/stderr.txt")" = "$no_device" ] || fail "$what: stderr: $(cat "$work/stderr.txt")" ;;
  esac
  [ "$command" = launcher ] || [ -z "$option" ] || [ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "./obrisk " ] ||
    fail "$what passed its option to the game: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
  stop_game "$what"
done <<'CASES'
launcher   disk     -           disk   none
launcher   no-such  -           dummy  no-device
launcher   no-such  --no-sound  dummy  none
play       no-such  -           dummy  no-device
play-args  disk     -           disk   none
play-args  no-such  --no-sound  dummy  none
CASES
[ -s "$work/sound.raw" ] || fail "with the disk driver the game wrote no sound"

# --sound without a device: the game's own error, on stderr and in its box,
# and status 1.
export SDL_AUDIODRIVER=no-such
error_box() { find_window "Obrisk - Error"; }
for command in launcher play-args; do
  what="$(command_of "$command") --sound without a device"
  start_launcher $(command_of "$command") --sound
  wait_for 60 error_box || fail "$what: no error box"
  xdotool windowfocus "$(error_box)" key Return
  wait_exit 60
  [ "$status" = 1 ] || fail "$what: status $status"
  ! grep -q '^veilhop:' "$work/stderr.txt" || fail "$what: checked for a device: $(cat "$work/stderr.txt")"
  grep -qxF "Obrisk - Error: Audio channel opening failed." "$work/stderr.txt" ||
    fail "$what: the error is not on stderr: $(cat "$work/stderr.txt")"
done

export SDL_AUDIODRIVER=dummy
start_launcher "$launcher" --gl43 -nowarn
wait_for_title "--gl43"
[ "$(running_program)" = obrisk-gl43 ] || fail "--gl43 started $(running_program)"
[ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "$prefix/libexec/veilhop/obrisk-gl43 -nowarn " ] ||
  fail "--gl43 -nowarn ran: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
stop_game "--gl43"

# A relative recording name counts from the folder the launcher was started in.
(cd "$work" && exec "$launcher" --record my.run) 2>"$work/stderr.txt" &
pid=$!
wait_for_title "--record"
[ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "$prefix/libexec/veilhop/obrisk -record $work/my.run " ] ||
  fail "--record ran: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
stop_game "--record"
[ "$(tail -n 1 "$work/my.run" | cut -d' ' -f2)" = end ] || fail "--record left no finished run in $work/my.run"
# --replay plays the run from any folder, with relative names made whole,
# and ends by itself after the run's last frame.
for wrong in "--replay" "--fast" "--shots 10 shots" "--replay my.run --record other.run" "--replay my.run --gl43" \
  "--verify" "--replay my.run --json" "--ghost"; do
  status=0
  (cd "$work" && exec "$launcher" $wrong) 2>"$work/stderr.txt" || status=$?
  [ "$status" = 2 ] && [ "$(wc -l <"$work/stderr.txt")" = 1 ] ||
    fail "'veilhop $wrong' gave status $status and: $(cat "$work/stderr.txt")"
done
mkdir "$work/shots"
status=0
(cd "$work" && exec timeout 300 "$launcher" --replay my.run --fast --shots 10 shots --no-sound) 2>"$work/stderr.txt" ||
  status=$?
[ "$status" = 0 ] || fail "--replay ended with status $status: $(cat "$work/stderr.txt")"
# A run stopped at the title may be only a few frames long on a slow
# machine: the first picture is the one every run has.
[ -f "$work/shots/frame-000000.png" ] || fail "--replay --shots 10 shots wrote no pictures into $work/shots"
printf '# nothing\n' >"$work/empty.run"
status=0
(cd "$work" && exec "$launcher" --replay empty.run --no-sound) 2>"$work/stderr.txt" || status=$?
[ "$status" = 1 ] && grep -q "^obrisk-replay: $work/empty.run:2: " "$work/stderr.txt" ||
  fail "--replay of a file with no run gave status $status and: $(cat "$work/stderr.txt")"
# --verify plays the run without a window and prints its verdict.
runs=$3/tests/data/runs
for json in "" --json; do
  status=0
  out=$("$launcher" --replay "$runs/finish.run" --verify $json 2>"$work/stderr.txt") || status=$?
  case $json in
    "") expected="finish: reached the ending at frame *" ;;
    *) expected='{"run":"finish","reached_ending":true,*}' ;;
  esac
  [ "$status" = 0 ] && [[ "$out" == $expected ]] || fail "--verify $json: status $status, printed $out $(cat "$work/stderr.txt")"
done
# --ghost and --timer reach the game; the track is read from a descriptor and
# its file is gone already.
start_launcher "$launcher" --ghost "$runs/death_retry.run" --timer -nowarn
wait_for_title "--ghost"
[ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "$prefix/libexec/veilhop/obrisk -nowarn -timer -ghost /dev/fd/3 " ] ||
  fail "--ghost --timer ran: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
[[ "$(readlink "/proc/$pid/fd/3")" == *"veilhop-ghost."*" (deleted)" ]] || fail "the track: $(readlink "/proc/$pid/fd/3")"
[ "$(head -n 1 "/proc/$pid/fd/3")" = "veilhop ghost track 1" ] || fail "the game's track is no track"
! grep -q . "$work/stderr.txt" || fail "--ghost: $(cat "$work/stderr.txt")"
stop_game "--ghost"
status=0
"$launcher" --ghost "$work/empty.run" 2>"$work/stderr.txt" || status=$?
[ "$status" = 1 ] && grep -q "^obrisk-verify: $work/empty.run:2: " "$work/stderr.txt" ||
  fail "--ghost of a file with no run gave status $status and: $(cat "$work/stderr.txt")"
echo "launcher options --help, --version, unknown, --no-sound, --gl43, --record, --replay, --verify, --timer, --ghost and -nowarn work"
