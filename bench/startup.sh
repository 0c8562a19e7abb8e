#!/usr/bin/env bash
# Cold-start times, each from the launch of the process to the end of its
# first paint (which the process reports):
#   bare      a bare Qt QMainWindow (the floor, measured in the same run)
#   bare-text the same window with menu titles and a status message: it
#             starts the font system, as every window that shows text must
#   empty     Skelvar with a new empty mockup
#   100k      Skelvar opening a mockup of 100,000 controls
# Runs are interleaved, so that a busy machine slows all three alike; the
# medians and the ratios to the floor are printed. Goal: empty <= 1.5 x bare.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (BUILD_DIR built with -DSKELVAR_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${2:-9}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_BENCH=ON -DSKELVAR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target startup_probe >/dev/null
probe="$build/bench/startup_probe"
# Without a display the offscreen platform stands in; it skips the window
# system's share of the start for every variant alike.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$probe" write-mockup 100000 "$work/large.skelvar"

milliseconds() {
  local start painted
  start=$(date +%s%N)
  painted=$("$@" 2>/dev/null) || { echo "failed: $*" >&2; exit 1; }
  echo $(((painted - start) / 1000000))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: >"$work/bare"; : >"$work/text"; : >"$work/empty"; : >"$work/large"
"$probe" bare >/dev/null 2>&1 # warm the file cache once for all
for ((i = 0; i < runs; ++i)); do
  milliseconds "$probe" bare >>"$work/bare"
  milliseconds "$probe" bare-text >>"$work/text"
  milliseconds "$probe" skelvar >>"$work/empty"
  milliseconds "$probe" skelvar "$work/large.skelvar" >>"$work/large"
done

bare=$(median <"$work/bare")
text=$(median <"$work/text")
empty=$(median <"$work/empty")
large=$(median <"$work/large")
printf 'platform: %s, %d runs each, medians\n' "${QT_QPA_PLATFORM:-default}" "$runs"
printf '  bare QMainWindow          %6s ms\n' "$bare"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '  bare QMainWindow + text   %6s ms   %s x bare\n' "$text" "$(ratio "$text" "$bare")"
printf '  skelvar, empty mockup     %6s ms   %s x bare (goal <= 1.5), %s x bare + text\n' \
  "$empty" "$(ratio "$empty" "$bare")" "$(ratio "$empty" "$text")"
printf '  skelvar, 100,000 controls %6s ms   %s x bare\n' "$large" "$(ratio "$large" "$bare")"
