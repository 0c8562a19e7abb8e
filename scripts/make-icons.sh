#!/usr/bin/env bash
# Redraws the toolbar and application icons into resources/ from
# scripts/icons/MakeIcons.cpp. The PNGs and the SVG are committed, so this is
# needed only after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target make_icons
"$build/scripts/icons/make_icons" resources
