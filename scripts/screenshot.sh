#!/usr/bin/env bash
# Renders the README's picture of the main window (docs/main-window.png) on
# the offscreen platform, from the real frame with a sample mockup open.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKELVAR_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$build" --target shell_tests
QT_QPA_PLATFORM=offscreen SKELVAR_SCREENSHOT="$PWD/docs/main-window.png" \
  "$build/tests/shell/shell_tests" --gtest_filter='ShellFixture.MainWindowShowsTheMockupUnderTheBars'
