#!/usr/bin/env bash
# Exports onto a real full disk: a small tmpfs, filled up. Every export must
# fail with the system's reason and leave the old picture as it was. Needs
# the right to mount (root); skipped otherwise, since the file-size limit
# tests cover the same paths without it.
# Usage: check-full-disk.sh SKELVAR_EXECUTABLE EXAMPLE_MOCKUP
set -euo pipefail
skelvar=$1
mockup=$2
disk=$(mktemp -d)
if ! mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null; then
  rmdir "$disk"
  echo "cannot mount a tmpfs here; skipped"
  exit 77
fi
trap 'umount "$disk"; rmdir "$disk"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$mockup" "$disk/form.skelvar"
for format in png pdf svg; do
  printf 'the good %s from before' "$format" > "$disk/form.$format"
done
# Fill what is left; the last write fails by design.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true

for format in png pdf svg; do
  if output=$(QT_QPA_PLATFORM=offscreen "$skelvar" --export "$format" "$disk/form.skelvar" 2>&1); then
    fail "--export $format onto a full disk exited 0"
  fi
  [[ "$output" == *"No space left on device"* ]] || fail "--export $format said: $output"
  [[ $(cat "$disk/form.$format") == "the good $format from before" ]] || fail "the old $format was touched"
done
leftovers=$(find "$disk" -name '.*' -type f | wc -l)
((leftovers == 0)) || fail "a half-written file was left behind"
echo "full disk OK"
