#!/usr/bin/env bash
# Checks the shape of the source tree: no source folder holds more than
# MAX_UNITS units (a header and its source count as one), and the engine
# includes nothing outside engine/ and platform/; every room includes only what
# its README's "May include" line lists. Prints each folder's count.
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
# Every room's includes against the "May include" line of its README: an
# include of another room must name a folder that line lists (a sub-folder
# named there with "also" gets more, with "only" gets just what follows).
rooms=$(git ls-files '*/README.md' | grep -E '^[^/]+/README.md$' | xargs grep -l 'May include' | xargs -n1 dirname)
for room in $rooms; do
  rules=$(awk '/May include/{p=1} p&&/^$/{exit} p' "$room/README.md" | awk -f scripts/lib/may-include.awk)
  [ "$rules" = any ] && continue
  while IFS=: read -r file _ inc; do
    inc=${inc#*\"}; inc=${inc%%\"*}
    top=${inc%%/*}
    [ "$top" = "$inc" ] && continue
    [ "$top" = "$room" ] && continue
    [ -f "$top/README.md" ] || continue
    sub=${file#"$room"/}; sub=${sub%%/*}
    allowed=$(printf '%s\n' "$rules" | awk -v s="$sub" '
      $1 == "only" && $2 == s { only = only " " $3 }
      $1 == "also" && $2 == s { also = also " " $3 }
      $1 == "base" { base = base " " $2 }
      END { print (only != "" ? only : base " " also) }')
    ok=""
    for prefix in $allowed; do
      case "$inc/" in "${prefix%/}/"*) ok=1; break ;; esac
    done
    if [ -z "$ok" ]; then
      echo "$file includes \"$inc\", which $room/README.md does not list"
      status=1
    fi
  done < <(git grep -nE '^\s*#\s*include\s+"' -- "$room/*.cpp" "$room/*.h" | sed 's/:[0-9]*:/::/')
done

# No two files of different rooms include each other.
git grep -nE '^\s*#\s*include\s+"[a-z_0-9]+/' -- '*.cpp' '*.h' ':!tests' |
  sed -E 's/^([^:]*):[0-9]*:.*#\s*include\s+"([^"]*)".*/\1 \2/' |
  sed -E 's/\.(cpp|h) / /; s/\.(cpp|h)$//' | sort -u > "${TMPDIR:-/tmp}/rooms-edges.$$"
awk 'NR == FNR { e[$1 " " $2] = 1; next }
     { split($1, a, "/"); split($2, b, "/")
       if (a[1] != b[1] && ($2 " " $1) in e && $1 < $2) print $1 " and " $2 " include each other" }' \
  "${TMPDIR:-/tmp}/rooms-edges.$$" "${TMPDIR:-/tmp}/rooms-edges.$$" | tee "${TMPDIR:-/tmp}/rooms-cycles.$$"
[ -s "${TMPDIR:-/tmp}/rooms-cycles.$$" ] && status=1
rm -f "${TMPDIR:-/tmp}/rooms-edges.$$" "${TMPDIR:-/tmp}/rooms-cycles.$$"
exit $status
