#!/usr/bin/env bash
# Installs the Debian packages Skelvar needs to build, test and benchmark.
# Idempotent: only missing packages are installed, and apt-get update runs
# at most once, only when something must be installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev
  libpugixml-dev
  zlib1g-dev  # the PNG encoder's deflate
  libgtest-dev libgmock-dev libbenchmark-dev
  # The tests read exported PDF files back through Qt's PDF module.
  qt6-pdf-dev
  # DejaVu Sans draws the dialogs, Liberation Sans Narrow the controls'
  # system font, Liberation Sans their "Arial".
  fonts-dejavu-core fonts-liberation fonts-liberation2
  libxml2-utils  # xmllint, which the reader's verdict on malformed XML is tested against
  desktop-file-utils shared-mime-info  # the desktop integration test validates the launcher and the file type
  # The package test builds the .deb (dpkg-shlibdeps finds its libraries),
  # validates its AppStream metadata and checks its manual page.
  dpkg-dev appstream groff-base
)
# clang with its sanitizer runtime builds the fuzz targets; optional for the
# ordinary build, so only installed on request. Version 16: the default
# clang 14 cannot compile the standard library's ranges that the model uses.
if [[ "${SKELVAR_WITH_FUZZ:-0}" == 1 ]]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
