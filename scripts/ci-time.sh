#!/usr/bin/env bash
# Runs .ci/run as CI does: from a fresh clone of a commit, on two cores, and
# prints its phase table (wall and CPU minutes) with the total.
#   scripts/ci-time.sh [commit] [cores]     default HEAD on cores 0,1
# The clone and its log stay in /tmp/vellomark-ci-time-<commit>-<cores>.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
cores=${2:-0,1}
dir=/tmp/vellomark-ci-time-${commit:0:7}-${cores/,/-}
rm -rf "$dir"
git clone -q --no-local . "$dir/src"
git -C "$dir/src" checkout -q "$commit"
# A scheduler of its own, so that runs side by side do not share one; no
# compiler cache, as on a fresh machine.
export VELLOMARK_TEST_PRINTER=$dir/printer
export CCACHE_DISABLE=1
start=$(date +%s)
status=0
(cd "$dir/src" && taskset -c "$cores" .ci/run) > "$dir/log" 2>&1 || status=$?
end=$(date +%s)
sed -n '/^| phase/,$p' "$dir/log"
echo "commit ${commit:0:7} on cores $cores: exit $status after $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s"
exit $status
