#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veilhop, builds what the command needs,
# and then starts the game (no argument, or "play"), runs every test
# ("test", or "test STAGE..." for some of native, fuzz, windows, web), runs
# the benchmarks ("bench"), fuzzes the file readers ("fuzz [SECONDS]", until
# Ctrl+C by default), makes the Debian package
# ("package") or the zip for Windows ("windows"), or builds the browser
# version ("web"; "web serve [PORT]" serves it on 127.0.0.1, "web zip" packs
# it for a game site, "web bench" measures it), or re-makes the references
# of the recorded runs ("references").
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
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools python3 dpkg-dev)
windows_test_packages=(wine wine64)
# The browser build: Debian's emscripten, and the sources of SDL2 and
# SDL2_mixer (tools/ports); its tests drive Debian's chromium through npm's
# puppeteer-core.
web_packages=(emscripten dpkg-dev python3)
web_test_packages=(chromium nodejs)

install_missing() {  # install_missing <package>...
  # One dpkg-query for all: a call each took 20 ms.
  local installed missing=()
  installed=" $(dpkg-query -W -f='${Package}=${Status}\n' "$@" 2>/dev/null | sed -n 's/=install ok installed$//p' | tr '\n' ' ') "
  for p in "$@"; do
    [[ $installed == *" $p "* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "veilhop.sh: these Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root, for example with" >&2
      echo "  su -c 'apt-get install ${missing[*]}'" >&2
      echo "and run $0 ${mode:-} again." >&2
      exit 1
    fi
    sudo=sudo
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure <dir> [-DNAME=VALUE...]: only where the folder has no build yet
# or its cache holds other values of these options; ninja runs CMake again
# by itself when a CMake file changes.
configure() {
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] && cache_holds "$dir" "$@" && return
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
cache_holds() {  # cache_holds <dir> [-DNAME=VALUE...]
  local dir=$1 option name; shift
  for option; do
    option=${option#-D}
    name=${option%%=*}
    awk -v name="${name%%:*}:" -v value="${option#*=}" \
      'index($0, name) == 1 && substr($0, index($0, "=") + 1) == value { found = 1 } END { exit !found }' \
      "$dir/CMakeCache.txt" || return 1
  done
}

# The port libraries are built once per version, into this cache.
library_cache=${VEILHOP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veilhop}

# build_windows <native build> [cmake options...]: the cross build in
# build-windows/ with its zip, from the native build's generated files.
build_windows() {
  local native=$1; shift
  ninja -C "$native" assets veilhop_icons
  local prefix sources
  prefix=$(tools/ports/build_libraries.sh windows "$library_cache")
  mapfile -t sources < <(tools/ports/library_sources.sh "$library_cache/sources")
  # Libraries built afresh (another cache folder) need a fresh configure:
  # CMake keeps where it found the old ones.
  if [ -f build-windows/CMakeCache.txt ] && ! grep -qF "GLEW_DLL:FILEPATH=$prefix/" build-windows/CMakeCache.txt; then
    rm -f build-windows/CMakeCache.txt
  fi
  configure build-windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release -DOBRISK_NATIVE_BUILD="$PWD/$native" \
    -DOBRISK_LIBRARY_SOURCES="$(IFS=';'; echo "${sources[*]}")" "$@"
  ninja -C build-windows
}

# Builds build-web/site/: the assets and the icon from the desktop build in
# build/ (configured here only if it is not yet), the two libraries once into
# the cache, then the game for the browser and its page.
build_web() {
  install_missing "${play_packages[@]}" "${web_packages[@]}"
  [ -f build/build.ninja ] || configure build -DBUILD_TESTING=OFF
  ninja -C build assets veilhop_icons
  # Debian's node does not look in Debian's own node modules by itself.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  local libraries
  libraries=$(bash tools/ports/build_libraries.sh web "$library_cache")
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DOBRISK_WEB_LIBS="$libraries" \
    -DOBRISK_NATIVE_RUN="$PWD/build/run" -DOBRISK_NATIVE_ICON="$PWD/build/dist/icons/veilhop-64.png" >/dev/null
  ninja -C build-web
}

# The stages of "test". Each installs what it needs; windows and web also
# build the native programs' generated files in build/ first.
test_native() {
  install_missing "${play_packages[@]}" "${test_packages[@]}"
  configure build -DBUILD_TESTING=ON
  ninja -C build
  configure build-sanitize -DOBRISK_SANITIZE=ON
  ninja -C build-sanitize unit-tests
  # Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer first,
  # then everything (unit, references, asset, whole-program, install and
  # package tests) in the normal build.
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -L unit
  ctest --test-dir build --output-on-failure -j "$(nproc)"
}
test_fuzz() {
  install_missing "${play_packages[@]}" "${fuzz_packages[@]}"
  # A minute of fuzzing of the atlas loader, the map parser and the run-file reader.
  bash tests/fuzz/run.sh 60
}
test_windows() {
  install_missing "${play_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}"
  configure build -DBUILD_TESTING=ON
  # The Windows programs and zip under wine, against the same references.
  build_windows build -DBUILD_TESTING=ON
  ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
}
test_web() {
  install_missing "${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
  configure build -DBUILD_TESTING=ON
  # The browser build in Chromium, against the same references, headless
  # and in a visible window; and its zip in a game site's frame.
  build_web
  ninja -C build-web web-zip
  # The runs test checks the page's runs with the desktop's verifier.
  ninja -C build obrisk-verify obrisk-references
  # Some node packages bring their own npm.
  command -v npm >/dev/null || install_missing npm
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
  # One file at a time: the speed of play is measured in a visible window.
  node --test --test-concurrency=1 tests/web/
}

mode=${1:-play}
case "$mode" in
  play)
    install_missing "${play_packages[@]}"
    # Any build in build/ builds the game; a new one leaves out the tests.
    [ -f build/build.ninja ] || configure build -DBUILD_TESTING=OFF
    ninja -C build obrisk obrisk-sound-probe
    # The launcher's sound check: --sound and --no-sound are for it.
    sound=check
    game_args=()
    for arg in "${@:2}"; do
      case $arg in
        --sound) sound=on ;;
        --no-sound) sound=off ;;
        *) game_args+=("$arg") ;;
      esac
    done
    . dist/sound_check.sh
    choose_sound "$sound" build/run/obrisk-sound-probe
    cd build/run && exec ./obrisk "${game_args[@]}"
    ;;
  test)
    # One stage or several, in the order given; all of them by default.
    stages=("${@:2}")
    [ ${#stages[@]} -gt 0 ] || stages=(native fuzz windows web)
    for stage in "${stages[@]}"; do
      case $stage in
        native | fuzz | windows | web) ;;
        *) echo "usage: $0 test [native|fuzz|windows|web]..." >&2; exit 2 ;;
      esac
    done
    for stage in "${stages[@]}"; do "test_$stage"; done
    ;;
  web)
    build_web
    if [ "${2:-}" = bench ]; then
      # Against the desktop window benchmark, in the benchmark build.
      install_missing "${test_packages[@]}" "${bench_packages[@]}" "${web_test_packages[@]}"
      command -v npm >/dev/null || install_missing npm
      ninja -C build-web web-bench-sites
      benchmark_dir=$(bash bench/release_benchmark.sh build-bench/google-benchmark)
      configure build-bench -DCMAKE_BUILD_TYPE=Release -DOBRISK_BENCH=ON ${benchmark_dir:+-Dbenchmark_DIR="$benchmark_dir"}
      ninja -C build-bench obrisk-window-bench assets
      (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
      exec node bench/web_bench.js build-web/site build-web/site-per-quad build-bench/run
    fi
    if [ "${2:-}" = serve ]; then
      # Compressed for browsers that take gzip, as a web server should.
      exec python3 tools/web/serve_site.py build-web/site "${3:-8000}"
    fi
    if [ "${2:-}" = zip ]; then
      ninja -C build-web web-zip
      echo "Made $(ls build-web/Veilhop-*-web.zip): upload it to a game site as an HTML game (see docs/browser.md)"
      exit 0
    fi
    echo "Built build-web/site/; serve it with: $0 web serve"
    ;;
  references)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    # Any build in build/ makes the tools; a new one leaves out the tests.
    [ -f build/build.ninja ] || configure build -DBUILD_TESTING=OFF
    exec bash tools/replay/remake_references.sh build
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
  windows)
    install_missing "${play_packages[@]}" "${windows_packages[@]}"
    [ -f build/build.ninja ] || configure build -DBUILD_TESTING=OFF
    build_windows build -DBUILD_TESTING=OFF
    echo "Made build-windows/Veilhop-1.0.0-win64.zip: unpack it on Windows and start Veilhop.exe"
    ;;
  *)
    echo "usage: $0 [play|test [native|fuzz|windows|web]...|bench|fuzz [SECONDS]|package|windows|web [serve [PORT]|zip|bench]|references]" >&2
    exit 2
    ;;
esac
