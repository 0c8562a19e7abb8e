#!/usr/bin/env bash
# End-to-end PNG export of mixed mockups of 100,000 controls of all kinds:
# `skelvar --export-png` (read, draw, encode, write), wall-clock time from
# launch to exit, against the floor of reading and parsing the same file
# with pugixml alone. Two pages:
#   large  16,329 x 9,186 (about 150 megapixels, as crowded as a real mockup)
#   dense   4,800 x 2,700 (about 13 megapixels, the controls piled up)
# Runs are interleaved, so that a busy machine slows both alike; the medians
# and the ratios are printed, with the machine's load. Goal: under 3 s each.
#
# Usage: bench/export_e2e.sh [BUILD_DIR] [RUNS]   (BUILD_DIR built with -DSKELVAR_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-5}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_BENCH=ON -DSKELVAR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target skelvar export_probe >/dev/null
skelvar="$build/src/app/skelvar"
probe="$build/bench/export_probe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$probe" write 100000 16329 9186 "$work/large.skelvar"
"$probe" write 100000 4800 2700 "$work/dense.skelvar"

milliseconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

printf 'load before: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
for page in large dense; do
  : >"$work/$page.export"; : >"$work/$page.parse"
  "$probe" parse "$work/$page.skelvar" # warm the file cache once
  for ((i = 0; i < runs; ++i)); do
    milliseconds "$probe" parse "$work/$page.skelvar" >>"$work/$page.parse"
    milliseconds "$skelvar" --export-png "$work/$page.skelvar" -o "$work/$page.png" >>"$work/$page.export"
  done
  export_ms=$(median <"$work/$page.export")
  parse_ms=$(median <"$work/$page.parse")
  printf '%-5s %d runs, medians: export %6s ms (goal < 3000), bare parse %5s ms, ratio %s; PNG %s bytes\n' \
    "$page" "$runs" "$export_ms" "$parse_ms" "$(ratio "$export_ms" "$parse_ms")" "$(stat -c %s "$work/$page.png")"
done
printf 'load after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
