#!/usr/bin/env bash
# Keeps the architecture honest: a folder of src/ includes only from itself and
# the folders below it, and no two classes of the shell include each other,
# directly or around a circle.
# Usage: check-include-direction.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"

# Lowest first; folders on one line are siblings that do not use each other.
layers=(platform framework model editor controls document "export recovery" view shell)
circle_free=(shell)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
      [[ "$folder" == "$1" ]] && { echo "$i"; return; }
    done
  done
  echo -1
}

status=0
for folder in */; do
  folder=${folder%/}
  own=$(rank_of "$folder")
  if ((own < 0)); then
    echo "src/$folder is in no layer; add it to $0" >&2
    status=1
    continue
  fi
  while IFS=: read -r file included; do
    used=${included%%/*}
    rank=$(rank_of "$used")
    if [[ "$used" != "$folder" ]] && ((rank >= own)); then
      echo "$file includes $included: $folder may not use $used" >&2
      status=1
    fi
  done < <(grep -o '^#include "[a-z]*/[A-Za-z]*\.h"' -r "$folder" | sed 's/#include "//; s/"$//')
done

# A class is its header and its source; an edge is one class including another.
edges=$(for folder in "${circle_free[@]}"; do
  grep -o '^#include "[a-z]*/[A-Za-z]*\.h"' -r "$folder" | sed 's/#include "//; s/"$//' |
    while IFS=: read -r file included; do
      from=${file%.*}
      to=${included%.h}
      [[ "$from" != "$to" ]] && echo "$from $to"
    done
done)
if ! circle=$(tsort <<<"$edges" 2>&1 >/dev/null); then
  echo "classes include each other in a circle:" >&2
  echo "$circle" >&2
  status=1
fi
((status == 0)) && echo "include direction OK"
exit $status
