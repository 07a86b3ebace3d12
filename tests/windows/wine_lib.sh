# Shared helpers of the Windows tests, on top of the whole-program tests'
# (tests/program/lib.sh): PROGRAM is a .exe, run under wine from a copy of
# its run folder. NATIVE_RUN is the native build's run folder.
. "$(dirname "${BASH_SOURCE[0]}")/../program/lib.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# start_wine <exe> [arguments...]: the program under wine, in the background.
start_wine() {
  local exe=$1; shift
  wine "$exe" "$@" 2>>"$work/stderr.txt" &
  pid=$!
}

# copy_run_folder [files to leave out...]: the run folder in $work.
copy_run_folder() {
  cp -r "$run_dir"/. "$work/"
  for f in "$@"; do rm -rf "$work/$f"; done
}

# The message file of the programs in this prefix.
messages_file() { echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Veilhop/messages.txt"; }

# stable_window_shot <window> <file>: the window's picture once it shows
# detail and two taken a second apart are the same (the title has faded in).
stable_window_shot() {
  local end=$((SECONDS + 90))
  screenshot "$work/before.png" "$1"
  while :; do
    sleep 1
    screenshot "$2" "$1"
    [ "$(colours "$2")" -gt 40 ] && [ "$(differing "$work/before.png" "$2")" = 0 ] && return 0
    [ $SECONDS -lt $end ] || return 1
    cp "$2" "$work/before.png"
  done
}

differing() { compare -metric AE "$@" null: 2>&1 || true; }
