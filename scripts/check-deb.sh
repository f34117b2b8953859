#!/usr/bin/env bash
# Builds the Debian packages from a built tree (default: build), lists their contents and
# checks them: files where Debian expects them, the headers only in -dev, library dependencies
# computed, and no lintian finding beyond those the packages list with their reasons
# (packaging/debian/*.lintian-overrides).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
rm -rf "$dir/packages"
(cd "$dir" && cpack -G DEB >cpack.log) || { cat "$dir/cpack.log"; exit 1; }
runtime=$(ls "$dir"/packages/zordrafting_*.deb)
dev=$(ls "$dir"/packages/zordrafting-dev_*.deb)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for deb in "$runtime" "$dev"; do
  echo "== $(basename "$deb")"
  dpkg-deb -f "$deb" Package Version Architecture Depends Recommends Section
  dpkg-deb -c "$deb" | awk '{print $6, $7, $8}' | grep -v '^\./usr/share/zor/.*[^/]$' || true
  echo "   ... and $(dpkg-deb -c "$deb" | grep -c '/usr/share/zor/.*[^/]$') resource files"
done
# Read whole, then searched: grep -q ending a pipe early would fail it under pipefail.
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
has() {
  grep -qx -- "$2" <<<"$(contents "$1")" || fail "$(basename "$1") lacks $2"
}
lacks() {
  ! grep -q -- "$2" <<<"$(contents "$1")" || fail "$(basename "$1") holds $2"
}
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=/usr/lib/$multiarch
has "$runtime" /usr/bin/zorhost
for l in ZorPlatform ZorDbsDialog ZorHostDrafting; do has "$runtime" "$lib/lib$l.so.1"; done
has "$runtime" /usr/share/zor/settings/DraftingOptions.json
has "$runtime" /usr/share/man/man1/zorhost.1.gz
has "$runtime" /usr/share/doc/zordrafting/copyright
has "$runtime" /usr/share/doc/zordrafting/changelog.Debian.gz
lacks "$runtime" '^/usr/include'
# The unversioned links belong to -dev; the plugins, which have no version, live in zor/.
lacks "$runtime" "^$lib/[^/]*\.so\$"
for p in ZorHostQt ZorPLMSqlite ZorPostgres ZorFontconfig; do has "$runtime" "$lib/zor/lib$p.so"; done
has "$dev" /usr/include/zor/ZorDbsLockButtonVID.h
has "$dev" /usr/include/zor/ES/ESWorld.h
has "$dev" /usr/include/zor/ZorDraftingVersion.h
has "$dev" "$lib/libZorDbsDialog.so"
has "$dev" "$lib/cmake/ZorDrafting/ZorDraftingConfig.cmake"
has "$dev" "$lib/pkgconfig/zordbsdialog.pc"
has "$dev" /usr/share/doc/zordrafting-dev/copyright
lacks "$dev" 'TestAccess'
lacks "$dev" '\.so\.'
# Dependencies come from what the binaries link, not from a list kept by hand.
depends=$(dpkg-deb -f "$runtime" Depends)
for p in libc6 libstdc++6 libqt6widgets6 libsqlite3-0 libpq5 libpugixml1v5; do
  [[ $depends == *"$p "* ]] || fail "zordrafting does not depend on $p: $depends"
done
[[ $(dpkg-deb -f "$dev" Depends) == "zordrafting (= $(dpkg-deb -f "$runtime" Version))" ]] ||
  fail "zordrafting-dev depends on $(dpkg-deb -f "$dev" Depends)"
grep -qx './shlibs' <<<"$(dpkg-deb --ctrl-tarfile "$runtime" | tar -t)" || fail "no shlibs file"

echo "== lintian"
# The findings the packages override, listed with their reasons (lintian counts them as
# failures when it shows them, so this run only lists)...
lintian --display-info --show-overrides "$runtime" "$dev" || true
# ...and any other finding, down to the informational ones, fails.
lintian --fail-on error,warning,info --display-info "$runtime" "$dev"
echo "== the Debian packages hold what they should, lintian has nothing beyond the overrides"
