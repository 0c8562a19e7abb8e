#!/usr/bin/env bash
# Installs what is missing, builds the release configuration in build/release
# and starts the editor with the arguments given. Without a display the
# program itself says so and points to the export that needs none.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKELVAR_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/src/shell/skelvar "$@"
