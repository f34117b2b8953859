#!/usr/bin/env bash
# Renews docs/screenshots from a build (default: build), offscreen: every page as a user, the
# legend table page as an administrator and, under that administrator's lock, as a user, a
# search, and the views that only a test opens (the render style popup, the custom lists dialog
# with its faults, a refused length). Settings live in a scratch directory under /tmp, so the
# status lines show no one's own paths.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
host="$build/bin/zorhost"
out=docs/screenshots
demo=/tmp/zor-demo
rm -rf "$demo"
mkdir -p "$demo/settings" "$demo/admin" "$out"
export QT_QPA_PLATFORM=offscreen ZOR_SETTINGS_DIR="$demo/settings"
unset ZorReferenceSettingPath
shot() { "$host" options "$@" 2>/dev/null; }

"$host" plm seed >/dev/null
"$host" options --pages | while IFS= read -r page; do
  shot --page "$page" --screenshot "$out/$(echo "$page" | tr 'A-Z ' 'a-z-').png"
done
shot --search title --screenshot "$out/search-title.png"

export ZorReferenceSettingPath="$demo/admin"
"$host" settings --level 0 set DraftingOptions DrwLegendTableTitleHeight 0.012 >/dev/null
"$host" settings --level 0 lock DraftingOptions DrwLegendTableTitleHeight >/dev/null
shot --admin-level 0 --page "Legend table" --screenshot "$out/legend-table-administrator.png"
shot --page "Legend table" --screenshot "$out/legend-table-locked-for-a-user.png"

tests="$demo/tests"
mkdir -p "$tests"
ZOR_SCREENSHOT_DIR="$tests" "$build/bin/tests_qt" \
  --gtest_filter='ZorFlyoutWindow.*:ZorCustomListsWindow.*:ZorLengthUnitWindow.*' >/dev/null
cp "$tests/display-render-style-popup.png" "$out/display-render-style-open.png"
cp "$tests/custom-lists-faults.png" "$out/tables-custom-lists-dialog.png"
cp "$tests/legend-table-refused-length.png" "$out/legend-table-refused-length.png"
ls "$out"
