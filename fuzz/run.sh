#!/usr/bin/env bash
# Builds the fuzz targets with clang (when needed) and runs one of them for a while.
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
# TARGET is font, answer, palette, tileset, recovery, pcx, sheet, text_palette, pcx_reader, thumbnail or set_changes. The seed corpus in fuzz/corpus/TARGET is copied
# to a scratch folder, so the repository stays clean; inputs that crash, leak or hang are kept in
# $TESSOLY_FUZZ_BUILD/fuzz-artifacts/TARGET/. Exits non-zero on any finding.
# TESSOLY_FUZZ_BUILD: the build folder (default build-fuzz); TESSOLY_FUZZ_CORPUS: a folder of
# your own to grow the corpus in across runs instead of a throw-away copy.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
build="${TESSOLY_FUZZ_BUILD:-$here/build-fuzz}"
seeds="$here/fuzz/corpus/$target"
if [ ! -d "$seeds" ]; then
  echo "$0: no fuzz target named $target (no folder $seeds)" >&2
  exit 2
fi

"$here/fuzz/build.sh" "$build" "fuzz_$target"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessoly-fuzz-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
corpus="${TESSOLY_FUZZ_CORPUS:-$scratch/corpus}"
mkdir -p "$corpus"
cp -n "$seeds"/* "$corpus"/
artifacts="$build/fuzz-artifacts/$target"
mkdir -p "$artifacts"

echo "== fuzz $target for ${seconds}s"
status=0
(cd "$scratch" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" >"$scratch/log" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$scratch/log" >&2
  echo "fuzz $target FAILED (status $status); the input is in $artifacts/" >&2
  echo "reproduce with: $build/fuzz/fuzz_$target $artifacts/<file>" >&2
  exit 1
fi
grep -E '^stat::number_of_executed_units|^Done ' "$scratch/log" || true
