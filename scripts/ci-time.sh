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
# A scheduler of its own, so that runs side by side do not share one.
export VELLOMARK_TEST_PRINTER=$dir/printer
# What a fresh machine has: no compiler cache, no linker or flags asked for
# from this shell. The build itself picks up no tool merely because it is
# installed; a tool it names must be one scripts/install-deps.sh installs.
for var in CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER CC CXX CFLAGS CXXFLAGS \
  LDFLAGS CPPFLAGS CMAKE_GENERATOR CMAKE_BUILD_PARALLEL_LEVEL; do
  unset "$var"
done
export CCACHE_DISABLE=1
tools=$(sed -n 's/^set(VELLOMARK_LINKER \([a-z]*\) CACHE.*/\1/p' "$dir/src/CMakeLists.txt")
tools+=" $(git -C "$dir/src" grep -h 'find_program(' -- '*CMakeLists.txt' '*.cmake' |
  sed -n 's/.*find_program([A-Za-z_]* \(NAMES \)\{0,1\}\([a-z][a-z0-9_.+-]*\)[ )].*/\2/p' | tr '\n' ' ')"
for tool in $tools; do
  grep -qw -- "$tool" "$dir/src/scripts/install-deps.sh" ||
    { echo "the build uses $tool, which scripts/install-deps.sh does not install" >&2; exit 1; }
done
start=$(date +%s)
status=0
(cd "$dir/src" && taskset -c "$cores" .ci/run) > "$dir/log" 2>&1 || status=$?
end=$(date +%s)
sed -n '/^| phase/,$p' "$dir/log"
echo "commit ${commit:0:7} on cores $cores: exit $status after $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s"
exit $status
