#!/usr/bin/env bash
# Builds the Debian package of the build, unpacks it into a temporary root
# and checks what a user of the package gets: a program that starts, a valid
# launcher, AppStream metadata and a manual page without warnings.
# Usage: check-debian-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
package=$(find "$work/out" -maxdepth 1 -name 'skelvar_*.deb' | head -n 1)
[[ -n "$package" ]] || fail "cpack made no package"

depends=$(dpkg-deb --field "$package" Depends)
[[ "$depends" == *libqt6widgets6* ]] || fail "the package does not depend on Qt's widgets: $depends"
[[ "$depends" == *fonts-liberation2* ]] || fail "the package does not depend on the fonts: $depends"

root="$work/root"
dpkg -x "$package" "$root"
version=$("$root/usr/bin/skelvar" --version)
[[ "$version" == "skelvar "* ]] || fail "skelvar --version printed: $version"

desktop-file-validate "$root/usr/share/applications/skelvar.desktop"
[[ -f "$root/usr/share/mime/packages/skelvar.xml" ]] || fail "MIME entry missing"
[[ -f "$root/usr/share/icons/hicolor/48x48/apps/skelvar.png" ]] || fail "icon missing"

appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.skelvar.metainfo.xml" >/dev/null \
  || fail "the AppStream metadata does not validate"

page="$root/usr/share/man/man1/skelvar.1"
[[ -f "$page" ]] || fail "manual page missing"
warnings=$(groff -z -ww -man "$page" 2>&1)
[[ -z "$warnings" ]] || fail "the manual page has warnings: $warnings"
echo "Debian package OK: $(basename "$package")"
