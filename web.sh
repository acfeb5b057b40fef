#!/usr/bin/env bash
# Builds the Tessoly web page into build-web/ and serves it on this machine: ./web.sh [port]
# Open the address it prints. --build-only builds the page and stops.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

build_only=0
port=auto
for argument in "$@"; do
  case "$argument" in
    --build-only) build_only=1 ;;
    -h|--help)
      echo "usage: ./web.sh [--build-only] [port]   (default: 8320, or a free port when it is taken)"
      exit 0 ;;
    *[!0-9]*|'')
      echo "web.sh: unknown option: $argument" >&2
      exit 2 ;;
    *) port="$argument" ;;
  esac
done

"$here/tools/ensure-packages.sh" cmake make emscripten nodejs

# Debian's Emscripten runs its tools with the system's Node.js and finds its modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$here" -B "$here/build-web" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTESSOLY_BUILD_TESTS=OFF -DTESSOLY_BUILD_SDL=OFF --log-level=WARNING
cmake --build "$here/build-web" --target tessoly-web -j"$(nproc)"

[ "$build_only" -eq 1 ] && exit 0
exec node "$here/web/serve.js" "$here/build-web" "$port"
