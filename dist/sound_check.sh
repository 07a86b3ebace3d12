# choose_sound check|on|off PROBE: the sound choice of the launcher and of
# ./veilhop.sh. The game ends at start when no audio device opens, so
# "check" first asks PROBE (obrisk-sound-probe, which makes the game's own
# request) and, where no device opens, says so in one line and plays
# without sound, as "off" does: with SDL's dummy audio driver.
choose_sound() {
  if [ "$1" = check ] && ! sound_reason=$("$2" 2>/dev/null); then
    echo "veilhop: no sound device can be opened (${sound_reason:-no reason given}); playing without sound (start with --sound to try anyway)" >&2
    set -- off
  fi
  if [ "$1" = off ]; then
    SDL_AUDIODRIVER=dummy
    export SDL_AUDIODRIVER
  fi
}
