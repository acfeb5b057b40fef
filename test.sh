#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
jobs="$(nproc)"

"$here/tools/ensure-packages.sh" build-essential cmake pkg-config libsdl2-dev libpng-dev \
  libgtest-dev libgmock-dev xvfb xdotool

echo "== build and unit tests"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && SDL_VIDEODRIVER=dummy ctest -j"$jobs" --output-on-failure)

echo "== the web page in headless Chromium"
"$here/tests/web/run.sh"
