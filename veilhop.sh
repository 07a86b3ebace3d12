#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veilhop, builds what the command needs,
# and then starts the game (no argument, or "play"), runs every test
# ("test"), runs the benchmarks ("bench"), fuzzes the file readers ("fuzz
# [SECONDS]", until Ctrl+C by default) or makes the Debian package
# ("package").
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing need; the other commands need more.
play_packages=(
  build-essential cmake ninja-build
  libsdl2-dev libsdl2-mixer-dev libglew-dev libgl-dev libgl1-mesa-dri libmp3lame-dev libpng-dev
)
test_packages=(
  python3 libgtest-dev libgmock-dev clang-format
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream lintian man-db dpkg-dev debhelper file
)
fuzz_packages=(clang libclang-rt-14-dev)
bench_packages=(libbenchmark-dev)
package_packages=(dpkg-dev debhelper lintian)

install_missing() {  # install_missing <package>...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() {  # configure <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

mode=${1:-play}
case "$mode" in
  play)
    install_missing "${play_packages[@]}"
    configure build -DBUILD_TESTING=OFF
    ninja -C build obrisk
    cd build/run && exec ./obrisk "${@:2}"
    ;;
  test)
    install_missing "${play_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}"
    configure build -DBUILD_TESTING=ON
    ninja -C build
    configure build-sanitize -DOBRISK_SANITIZE=ON
    ninja -C build-sanitize unit-tests
    jobs=$(nproc)
    # Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer first,
    # then everything (unit, asset, whole-program, install and package tests)
    # in the normal build.
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit
    ctest --test-dir build --output-on-failure -j "$jobs"
    # A minute of fuzzing for each of the atlas loader and the map parser.
    bash tests/fuzz/run.sh 60
    ;;
  fuzz)
    install_missing "${play_packages[@]}" "${fuzz_packages[@]}"
    # Every core, for the given number of seconds or until Ctrl+C.
    bash tests/fuzz/run.sh "${2:-0}" "$(nproc)"
    ;;
  bench)
    install_missing "${play_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    # A folder of its own, so build/ keeps its build type; Google Benchmark
    # built as Release from Debian's source (see bench/release_benchmark.sh).
    benchmark_dir=$(bash bench/release_benchmark.sh build-bench/google-benchmark)
    configure build-bench -DCMAKE_BUILD_TYPE=Release -DOBRISK_BENCH=ON ${benchmark_dir:+-Dbenchmark_DIR="$benchmark_dir"}
    ninja -C build-bench bench-all
    ;;
  package)
    install_missing "${play_packages[@]}" "${package_packages[@]}"
    # dpkg-buildpackage in a copy of the tree, in build-package/.
    bash tools/make_debs.sh build-package
    version=$(dpkg-parsechangelog -S Version)
    debs=("veilhop_${version}_$(dpkg --print-architecture).deb" "veilhop-data_${version}_all.deb")
    for deb in "${debs[@]}"; do cp "build-package/$deb" .; done
    bash tools/lint_debs.sh build-package/veilhop_"${version}"_*.changes
    echo "Made ./${debs[0]} and ./${debs[1]}; install them with:"
    echo "  sudo apt install ./${debs[0]} ./${debs[1]}"
    ;;
  *)
    echo "usage: $0 [play|test|bench|fuzz [SECONDS]|package]" >&2
    exit 2
    ;;
esac
