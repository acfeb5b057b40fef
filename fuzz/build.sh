#!/usr/bin/env bash
# Configures (once) and builds fuzz targets with clang in their own build folder.
#   fuzz/build.sh BUILD_FOLDER TARGET...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift
if [ ! -f "$build/CMakeCache.txt" ]; then
  compiler="$(command -v clang++-14 || command -v clang++ || true)"
  if [ -z "$compiler" ]; then
    echo "fuzz: clang is missing (Debian: clang libclang-rt-14-dev)" >&2
    exit 1
  fi
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DTESSOLY_FUZZ=ON -DTESSOLY_BUILD_TESTS=OFF -DTESSOLY_BUILD_SDL=OFF --log-level=WARNING
fi
# The build's progress is kept in a log, shown when it fails.
log="$build/fuzz-build.log"
if ! cmake --build "$build" -j"$(nproc)" --target "$@" >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "fuzz: the build failed; the whole log is $log" >&2
  exit 1
fi
