#!/usr/bin/env bash
# Google Benchmark as a Release library (NDEBUG set, -O3) in PREFIX, built
# once from Debian's own source package of it. Debian's libbenchmark-dev is
# built with CMake's build type "None": optimised (-O2), but without NDEBUG,
# so it keeps its debug checks and warns "Library was built as DEBUG" at
# every run. Prints the folder to hand to CMake as benchmark_DIR, or nothing
# when the source can't be had (no deb-src line): then Debian's library
# serves, warning and all.
# Usage: release_benchmark.sh PREFIX
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
config="$prefix/lib/cmake/benchmark"
if [ ! -f "$config/benchmarkConfig.cmake" ]; then
  work="$prefix/source"
  rm -rf "$work" && mkdir -p "$work"
  if ! (cd "$work" && apt-get source benchmark >/dev/null 2>&1); then
    echo "release_benchmark.sh: no source package of Google Benchmark; using Debian's library" >&2
    exit 0
  fi
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'benchmark-*' | head -n 1)
  # As Debian's own build does: the source has no git history to take it from.
  version=${src##*/benchmark-}
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIT_VERSION="$version" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBUILD_SHARED_LIBS=OFF >/dev/null
  ninja -C "$work/build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" install >/dev/null
  rm -rf "$work"
fi
echo "$config"
