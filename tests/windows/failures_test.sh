#!/usr/bin/env bash
# Fatal errors under wine: each shows the "Obrisk - Error" box, and once it
# is dismissed the program ends with status 1. Its message, an ordinary
# error's as a crash's, is in the message file with its time, once.
# Usage: failures_test.sh OBRISK-CRASH-PROBE.exe
. "$(dirname "$0")/wine_lib.sh"
start_window_manager
copy_run_folder
messages=$(messages_file)

error_box() { find_window "Obrisk - Error"; }
dismiss() { xdotool windowfocus --sync "$(error_box)" key Return; program_ended; }

# expect_error <case> <message, as a regular expression> <command...>
expect_error() {
  local case=$1 line=$2; shift 2
  local before=0
  [ -f "$messages" ] && before=$(wc -l <"$messages")
  "$@"
  wait_for 90 error_box || fail "$case: no \"Obrisk - Error\" box: $(cat "$work/stderr.txt")"
  wait_for 20 dismiss || fail "$case: Return did not dismiss the error box"
  wait_exit 20
  [ "$status" = 1 ] || fail "$case: exit status $status after the error box"
  local found
  found=$(tail -n +"$((before + 1))" "$messages" 2>/dev/null | tr -d '\r' |
    grep -cE "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} Obrisk - Error: $line$" || true)
  [ "$found" = 1 ] || fail "$case: $found lines \"<time> Obrisk - Error: $line\" in $messages: $(cat "$messages")"
  echo "$case: error box, status 1"
}

mv "$work/texture" "$work/texture.away"
expect_error "missing texture" "Can't load \`texture\`\." start_wine "$work/$(basename "$program")"
mv "$work/texture.away" "$work/texture"
# Cut to fit the message file's line, and the next message on a line of its own.
expect_error "long error" "Long: x+" start_wine "$work/$(basename "$program")" long-error
expect_error "fault" "SIGSEGV: Segmentation violation\." start_wine "$work/$(basename "$program")" fault
expect_error "abort()" "SIGABRT: Abnormal termination\." start_wine "$work/$(basename "$program")" abort
expect_error "fault on a second thread" "SIGSEGV: Segmentation violation\." \
  start_wine "$work/$(basename "$program")" thread-fault
