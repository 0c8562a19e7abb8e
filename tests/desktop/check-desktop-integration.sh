#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs
# from it: the executable, a valid launcher, a valid MIME entry that maps
# *.skelvar (and a file starting with the mockup's root) to
# application/x-skelvar, and the icons in every size.
# Usage: check-desktop-integration.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x "$prefix/bin/skelvar" ]] || fail "bin/skelvar missing"

desktop="$prefix/share/applications/skelvar.desktop"
[[ -f "$desktop" ]] || fail "desktop file missing"
desktop-file-validate "$desktop"
grep -qx 'MimeType=application/x-skelvar;' "$desktop" || fail "desktop file does not claim application/x-skelvar"

mime="$prefix/share/mime/packages/skelvar.xml"
[[ -f "$mime" ]] || fail "MIME entry missing"
xmllint --noout "$mime"
[[ $(xmllint --xpath 'string(/*[local-name()="mime-info"]/*[local-name()="mime-type"]/@type)' "$mime") == application/x-skelvar ]] \
  || fail "MIME entry does not declare application/x-skelvar"

# The install step built the database; it must know the glob, the parent
# type and the root element.
grep -q ':application/x-skelvar:\*\.skelvar' "$prefix/share/mime/globs2" || fail "no *.skelvar glob in the MIME database"
grep -q '^application/x-skelvar application/xml$' "$prefix/share/mime/subclasses" || fail "not a sub-class of XML"
grep -q ' skelvar application/x-skelvar$' "$prefix/share/mime/XMLnamespaces" || fail "root element not registered"

for size in 16x16 24x24 32x32 48x48; do
  [[ -f "$prefix/share/icons/hicolor/$size/apps/skelvar.png" ]] || fail "icon $size missing"
done
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/skelvar.svg"
echo "desktop integration OK"
