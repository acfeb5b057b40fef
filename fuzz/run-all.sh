#!/usr/bin/env bash
# Runs every fuzz target for a short while (default 8 seconds each): the check ./test.sh makes.
#   fuzz/run-all.sh [SECONDS]
# Exits non-zero when any target finds a crash, a leak, a hang or a sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-8}"
targets=(font answer palette tileset recovery pcx sheet text_palette pcx_reader thumbnail set_changes)
build="${TESSOLY_FUZZ_BUILD:-$here/build-fuzz}"
"$here/fuzz/build.sh" "$build" "${targets[@]/#/fuzz_}"
failed=()
for target in "${targets[@]}"; do
  "$here/fuzz/run.sh" "$target" "$seconds" || failed+=("$target")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no findings"
