#!/usr/bin/env bash
# End-to-end PNG export of mixed mockups of 100,000 controls of all kinds:
# `skelvar --export-png` (read, draw, encode, write), wall-clock time from
# launch to exit, against the floor of reading and parsing the same file
# with pugixml alone. Three mockups:
#   large  16,329 x 9,186 (about 150 megapixels, as crowded as a real mockup)
#   dense   4,800 x 2,700 (about 13 megapixels, the controls piled up)
#   unique the large page with texts that are all different, as real ones are
# Runs are interleaved, so that a busy machine slows both alike; the medians
# of the wall-clock time and of the processor time (user + system, all
# threads) are printed with the ratios and the machine's load. The goal is
# under 3 s wall-clock on an otherwise idle machine of two cores; on a busy
# one the processor time says more. A REFERENCE program (another build's
# skelvar) is timed in the same rounds when given.
#
# Usage: bench/export_e2e.sh [BUILD_DIR] [RUNS] [REFERENCE]
#        (BUILD_DIR built with -DSKELVAR_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-5}
reference=${3:-}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_BENCH=ON -DSKELVAR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target skelvar export_probe >/dev/null
skelvar="$build/src/shell/skelvar"
probe="$build/bench/export_probe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$probe" write 100000 16329 9186 "$work/large.skelvar"
"$probe" write 100000 4800 2700 "$work/dense.skelvar"
"$probe" write 100000 16329 9186 "$work/unique.skelvar" unique

# Appends the wall-clock and processor milliseconds of one run to $1.wall and $1.cpu.
measure() {
  local out=$1 times
  shift
  times=$({ TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1 || echo "failed: $*" >&2; } 2>&1)
  awk '{ printf "%d\n", $1 * 1000 }' <<<"$times" >>"$out.wall"
  awk '{ printf "%d\n", ($2 + $3) * 1000 }' <<<"$times" >>"$out.cpu"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

printf 'load before: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
for page in large dense unique; do
  rm -f "$work/$page".*.wall "$work/$page".*.cpu
  "$probe" parse "$work/$page.skelvar" # warm the file cache once
  for ((i = 0; i < runs; ++i)); do
    measure "$work/$page.parse" "$probe" parse "$work/$page.skelvar"
    measure "$work/$page.export" "$skelvar" --export-png "$work/$page.skelvar" -o "$work/$page.png"
    if [[ -n "$reference" ]]; then
      measure "$work/$page.reference" "$reference" --export-png "$work/$page.skelvar" -o "$work/$page-reference.png"
    fi
  done
  parse_ms=$(median <"$work/$page.parse.wall")
  export_ms=$(median <"$work/$page.export.wall")
  export_cpu=$(median <"$work/$page.export.cpu")
  printf '%-6s %d runs, medians: export %6s ms wall (goal < 3000), %6s ms processor; bare parse %4s ms, ratio %s; PNG %s bytes\n' \
    "$page" "$runs" "$export_ms" "$export_cpu" "$parse_ms" "$(ratio "$export_ms" "$parse_ms")" "$(stat -c %s "$work/$page.png")"
  if [[ -n "$reference" ]]; then
    printf '      reference: %6s ms wall, %6s ms processor; PNG %s bytes\n' "$(median <"$work/$page.reference.wall")" \
      "$(median <"$work/$page.reference.cpu")" "$(stat -c %s "$work/$page-reference.png")"
  fi
done
printf 'load after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
