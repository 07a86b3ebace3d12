#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veilhop, builds it, and then either starts
# the game (no argument, or "play"), runs every test ("test"), or runs the
# benchmarks ("bench").
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libglew-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libmp3lame-dev libpng-dev
  xvfb xauth xdotool x11-utils imagemagick openbox
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  ninja -C "$dir"
}

mode=${1:-play}
install_missing
case "$mode" in
  play)
    build build
    cd build/run && exec ./obrisk "${@:2}"
    ;;
  test)
    build build
    build build-sanitize -DOBRISK_SANITIZE=ON -DOBRISK_BENCH=OFF
    jobs=$(nproc)
    # Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer first,
    # then everything (unit, asset and whole-program tests) in the normal build.
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  bench)
    build build -DCMAKE_BUILD_TYPE=Release
    ninja -C build bench-all
    ;;
  *)
    echo "usage: $0 [play|test|bench]" >&2
    exit 2
    ;;
esac
