#!/usr/bin/env bash
# Checks the shape of the source tree: no source folder holds more than
# MAX_UNITS units (a header and its source count as one), and the engine
# includes nothing outside engine/ and platform/. Prints each folder's count.
set -euo pipefail
cd "$(dirname "$0")/.."
max=${MAX_UNITS:-35}
status=0

while IFS= read -r dir; do
  units=$(find "$dir" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -printf '%f\n' |
    sed 's/\.[^.]*$//' | sort -u | wc -l)
  [ "$units" -eq 0 ] && continue
  mark=""
  if [ "$units" -gt "$max" ]; then mark="  more than $max"; status=1; fi
  printf '%4d  %s%s\n' "$units" "$dir" "$mark"
done < <(git ls-files '*.cpp' '*.h' '*.c' | xargs -n1 dirname | sort -u)

if grep -rnE '^\s*#\s*include\s+"' engine --include='*.cpp' --include='*.h' |
   grep -vE '#\s*include\s+"(engine|platform)/'; then
  echo "engine/ includes the files above from outside engine/ and platform/"
  status=1
fi
exit $status
