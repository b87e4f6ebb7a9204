#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a set time, a few side by side.
#   scripts/run-fuzz.sh <build folder> <seconds per target> [targets at once]
# Each target starts from its seed corpus in fuzz/corpus/<target> (never written
# to) and keeps what it finds in <build folder>/fuzz-work/<target>. A crash, a
# leak, a hang (10 s on one input) or more than 2 GB makes the run fail; the
# input is left in <build folder>/fuzz-artifacts/<target>/ to become a
# regression input beside the seeds (crash-*).
set -euo pipefail
cd "$(dirname "$0")/.."

# Absolute paths: the targets change their working folder.
build=$(realpath "${1:?build folder}")
corpus=$(realpath fuzz/corpus)
seconds=${2:?seconds per target}
parallel=${3:-$(nproc)}

targets=()
for folder in fuzz/corpus/*/; do
  targets+=("$(basename "$folder")")
done

run_one() {
  local target=$1 program="$build/fuzz/fuzz_$1"
  local work="$build/fuzz-work/$target" artifacts="$build/fuzz-artifacts/$target"
  if [ ! -x "$program" ]; then
    echo "fuzz_$target: not built (configure with -DVELLOMARK_FUZZ=ON and clang)" >&2
    return 1
  fi
  mkdir -p "$work" "$artifacts"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$corpus/$target" \
       > "$build/fuzz-$target.log" 2>&1; then
    echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "$build/fuzz-$target.log" || echo done)"
  else
    echo "fuzz_$target: FAILED, see $build/fuzz-$target.log" >&2
    tail -n 40 "$build/fuzz-$target.log" >&2
    return 1
  fi
}

failed=0
running=0
pids=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
