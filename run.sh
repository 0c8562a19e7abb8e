#!/usr/bin/env bash
# Installs what is missing, builds the release configuration in build/release
# and starts the editor with the files given.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  for arg in "$@"; do
    case "$arg" in --export-png|--help|-h|--version|-v) exec build/release/src/app/skelvar "$@" ;; esac
  done
  echo "skelvar: no display found (DISPLAY and WAYLAND_DISPLAY are unset); use 'build/release/src/app/skelvar --export-png FILE' to render a mockup without a window." >&2
  exit 1
fi
exec build/release/src/app/skelvar "$@"
