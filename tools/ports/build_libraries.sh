#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer (and for Windows GLEW) from Debian's sources for a
# port, once, into a cache folder keyed by the target and the versions:
#
#     build_libraries.sh web|windows CACHE
#
# prints the install prefix (with include/, lib/, and for Windows bin/ with the
# DLLs). A later call with the same versions prints the same prefix at once.
# SDL2_mixer plays WAV, MP3 through its bundled dr_mp3 and Ogg through its
# bundled stb_vorbis, as the desktop build's formats need.
set -euo pipefail
target=$1
cache=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

mapfile -t sources < <("$here/library_sources.sh" "$cache/sources" "$target")
sdl2_source=${sources[0]} mixer_source=${sources[1]} glew_source=${sources[2]:-}

# The Windows recipe's number goes into its key: a change to how the DLLs
# are built (below) must build them again, not reuse the old ones.
windows_recipe=2
key="$target-$(basename "$sdl2_source")-$(basename "$mixer_source")"
[ "$target" = windows ] && key="$key-$(basename "$glew_source")-r$windows_recipe"
prefix="$cache/$key"
# Two builds at once (say in two checkouts) wait for each other.
exec 9>"$cache/.$key.lock"
flock 9
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/.build-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
jobs=$(nproc)
mixer_options=(
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_WAVPACK=OFF
)

build() {  # build <name> <source> <cmake command and options...>
  local name=$1 source=$2
  shift 2
  echo "Building $name for $target (log: $work/$name.log)" >&2
  if ! { "$@" -S "$source" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" && ninja -C "$work/$name" -j "$jobs" install; } >"$work/$name.log" 2>&1; then
    tail -n 30 "$work/$name.log" >&2
    echo "Building $name for $target failed (log: $work/$name.log)" >&2
    exit 1
  fi
}

case "$target" in
  web)
    # Debian's node does not look in Debian's own node modules by itself.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    # SDL2's configure runs some 300 checks, each a whole emcc link: this is
    # the slow step, and the reason for the cache.
    build sdl2 "$sdl2_source" emcmake cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
    # The explicit SDL2_DIR keeps the mixer from finding emscripten's own SDL2
    # port, which would try to download its source.
    build sdl2-mixer "$mixer_source" emcmake cmake -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
      -DBUILD_SHARED_LIBS=OFF "${mixer_options[@]}"
    ;;
  windows)
    # The same DLLs from every build: no link time in them, no symbols, and
    # the source and build folders (named in SDL's assertions) as short
    # relative names, not this machine's paths.
    windows_build() {  # windows_build <name> <source> [cmake options...]
      local name=$1 source=$2
      shift 2
      local maps="-ffile-prefix-map=$source=$name -ffile-prefix-map=$work/$name=build"
      build "$name" "$source" cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" \
        -DCMAKE_SHARED_LINKER_FLAGS="-s -Wl,--no-insert-timestamp" "$@"
    }
    windows_build sdl2 "$sdl2_source" -DSDL_TEST=OFF
    windows_build sdl2-mixer "$mixer_source" -DSDL2_DIR="$prefix/lib/cmake/SDL2" "${mixer_options[@]}"
    windows_build glew "$glew_source/build/cmake" -DBUILD_UTILS=OFF
    ;;
  *)
    echo "usage: $0 web|windows CACHE" >&2
    exit 2
    ;;
esac
rm -rf "$work"
touch "$prefix/.built"
echo "$prefix"
