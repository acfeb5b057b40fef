#!/usr/bin/env bash
# Builds Tessoly (Release) and runs it in a working folder: ./run.sh [folder] [editor options]
# The folder defaults to ./workspace; the shipped font and start-up palette are copied there
# when missing. Options after the folder go to the editor (--scale N, --fullscreen, ...).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/tools/ensure-packages.sh" build-essential cmake pkg-config libsdl2-dev libpng-dev

cmake --log-level=WARNING -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DTESSOLY_BUILD_TESTS=OFF
cmake --build "$here/build" --target tessoly -j"$(nproc)"

folder="${1:-$here/workspace}"
[ $# -gt 0 ] && shift
mkdir -p "$folder"
for file in fontdata.dat alt.pal; do
  [ -e "$folder/$file" ] || cp "$here/data/$file" "$folder/$file"
done
exec "$here/build/tessoly" "$@" -- "$folder"
