#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test. Exits non-zero on any failure.
#   ./test.sh           everything, as CI runs it
#   ./test.sh --quick   builds and runs the unit tests alone: the loop while editing
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
jobs="$(nproc)"
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

"$here/tools/ensure-packages.sh" build-essential cmake pkg-config libsdl2-dev libpng-dev \
  libgtest-dev libgmock-dev xvfb xdotool x11-utils libx11-dev libbenchmark-dev clang libclang-rt-14-dev

echo "== build and unit tests"
# The benchmarks are built too, so that they keep compiling; bench/README.md says how to run them.
# Configure says only what went wrong: warnings and errors, not its progress.
cmake --log-level=WARNING -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSOLY_BUILD_BENCH=ON
cmake --build build-test -j"$jobs"
(cd build-test && SDL_VIDEODRIVER=dummy ctest -j"$jobs" --output-on-failure)
if $quick; then
  echo "unit tests passed (./test.sh without --quick runs everything else too)"
  exit 0
fi

echo "== the converter's round trips through real paint programs and map editors"
"$here/tools/ensure-packages.sh" imagemagick python3-pil tiled gimp pngquant
"$here/tests/convert/real_programs_test.sh" build-test/tessoly-convert

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --log-level=WARNING -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSOLY_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && SDL_VIDEODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1 \
  LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest -j"$jobs" --output-on-failure)

echo "== fuzzing: each target briefly"
"$here/fuzz/run-all.sh" 8

echo "== the program in a real X server"
# SDL's message box draws its text with the X server's own fonts, which a bare Xvfb lacks.
"$here/tools/ensure-packages.sh" xfonts-base
"$here/tests/e2e/window_test.sh" build-test/tessoly

echo "== the live link: Tessoly's strokes in the real Tiled's map"
"$here/tools/ensure-packages.sh" tiled imagemagick python3
"$here/tests/e2e/live_tiled_test.sh" build-test/tessoly

echo "== installed like any desktop program: the package, the menu entry, the tile set type, thumbnails"
"$here/tools/ensure-packages.sh" desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin lintian \
  dpkg-dev man-db python3
"$here/tests/install/install_test.sh" build-test

echo "== the web page in headless Chromium"
"$here/tests/web/run.sh"
