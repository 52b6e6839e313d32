#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of this build and checks what a user's machine gets from it:
# the programs, their data where the programs look for it, help, desktop entry, AppStream
# metainfo, icons, manual pages, licence and changelog, each valid by the desktop's own
# validators, the dependencies dpkg-shlibdeps found, and Debian's package checker.
# Usage: package_contents.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# gzip keeps the test quick; the release package uses CPack's default compression.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package written"

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libqt6widgets6 libqt6printsupport6 libqt6charts6 libpng fonts-ipafont-gothic \
  qt6-wayland; do
  [[ "$depends" == *"$wanted"* ]] || fail "Depends lacks $wanted: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vekssedit ] || fail "package name"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "extract"
for file in usr/bin/vekssedit usr/bin/vekss \
  usr/share/vekssedit/Common.dlz usr/share/vekssedit/zp_prof_a.dlz \
  usr/share/vekssedit/zp_prof_b.dlz usr/share/vekssedit/help/index.html \
  usr/share/applications/example.kestro.vekssedit.desktop \
  usr/share/metainfo/example.kestro.vekssedit.metainfo.xml \
  usr/share/man/man1/vekss.1.gz usr/share/man/man1/vekssedit.1.gz \
  usr/share/doc/vekssedit/copyright usr/share/doc/vekssedit/changelog.gz; do
  [ -s "$root/$file" ] || fail "missing $file"
done
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/example.kestro.vekssedit.png"
  [ -s "$icon" ] || fail "missing icon $size"
  file "$icon" | grep -q "$size x $size" || fail "icon $size has the wrong size"
done
# Nothing of the build or the tests slips in.
unexpected=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -E \
  '^\./(usr/?|usr/(bin|share)/?|usr/bin/vekss(edit)?|usr/share/(vekssedit|applications|metainfo|icons|man|doc)(/.*)?)$')
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

desktop-file-validate "$root/usr/share/applications/example.kestro.vekssedit.desktop" || fail "desktop entry"
grep -qx 'MimeType=image/png;' "$root/usr/share/applications/example.kestro.vekssedit.desktop" ||
  fail "desktop entry offers no PNG"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/example.kestro.vekssedit.metainfo.xml" ||
  fail "metainfo"
# One reverse-DNS id names the desktop entry, the icon and the metainfo, which launches that
# entry and shows two screenshots and the release's notes.
id=example.kestro.vekssedit
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry's icon"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo launchable"
[ "$(grep -c '<screenshot[ >]' "$metainfo")" -eq 2 ] || fail "metainfo screenshots"
grep -q '<release version="'"$(dpkg-deb -f "$deb" Version)"'"' "$metainfo" ||
  fail "metainfo has no entry for this release"
for page in vekss vekssedit; do
  warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page of $page: $warnings"
done
for command in info scan compose export profile archive history; do
  zgrep -q "^\.SS $command\$" "$root/usr/share/man/man1/vekss.1.gz" || fail "manual lacks $command"
done
for section in SYNOPSIS ARGUMENTS FILES ENVIRONMENT; do
  zgrep -q "^\.SH $section\$" "$root/usr/share/man/man1/vekssedit.1.gz" ||
    fail "manual of vekssedit lacks $section"
done
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/vekssedit/changelog.gz" | head -1 | grep -q "^vekssedit ($version) " ||
  fail "changelog does not start at version $version"

# Debian's own checker: no error and no warning. It advises against running with root
# privileges, so a test run as root hands it the package as an ordinary user, who must be
# able to reach the package and the folder it starts in: neither may be under the build
# folder or the test's temporary folder, which can sit in a folder only root may enter
# (a clone made in `mktemp -d`, /root, a private TMPDIR). A folder of its own in /tmp, open
# to all, holds a copy of the package and is where lintian runs.
lint_dir=$work
lintian_cmd=(lintian --no-cfg --fail-on none)
if [ "$(id -u)" -eq 0 ]; then
  lint_dir=$(mktemp -d /tmp/vekss-lintian.XXXXXX) || fail "no folder for lintian"
  trap 'rm -rf "$work" "$lint_dir"' EXIT
  chmod 755 "$lint_dir"
  cp "$deb" "$lint_dir/" || fail "copy the package for lintian"
  chmod 644 "$lint_dir/$(basename "$deb")"
  lintian_cmd=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env HOME=/nonexistent TMPDIR=/tmp "${lintian_cmd[@]}")
fi
report=$(cd "$lint_dir" && "${lintian_cmd[@]}" "./$(basename "$deb")" 2>&1) ||
  fail "lintian did not run: $report"
! grep -q -e "Permission denied" -e "Can't " <<<"$report" || fail "lintian could not read: $report"
problems=$(grep -E '^[EW]: ' <<<"$report")
[ -z "$problems" ] || fail "lintian: $problems"

# The installed program finds its data relative to itself: the help page is where the
# window looks for it, and vekss reads the archive installed beside it.
"$root/usr/bin/vekss" archive "$root/usr/share/vekssedit/Common.dlz" >/dev/null ||
  fail "installed vekss cannot read its archive"
echo "package ok: $(basename "$deb")"
