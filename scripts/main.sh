#!/usr/bin/env bash
# The main job: set up, build and open the drafting options window on the embedded default
# settings (in a scratch settings directory, so your own options stay as they are). Without a
# display (neither DISPLAY nor WAYLAND_DISPLAY is set) it writes a screenshot of every page
# instead and prints their paths. Extra arguments go to `zorhost options` (--admin-level N).
# Without ZorReferenceSettingPath the demo has one administrator level of its own, level 0, in
# build/demo-admin (a scratch directory too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
host=./build/bin/zorhost
export ZOR_SETTINGS_DIR="$PWD/build/demo-settings"
rm -rf "$ZOR_SETTINGS_DIR"
if [ -z "${ZorReferenceSettingPath:-}" ]; then
  export ZorReferenceSettingPath="$PWD/build/demo-admin"
  rm -rf "$ZorReferenceSettingPath"
  mkdir -p "$ZorReferenceSettingPath"
fi
# A few templates and standards in the PLM store, for the choosers' Add.
"$host" plm seed >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" options "$@"
fi
shots="$PWD/build/screenshots"
mkdir -p "$shots"
echo "No display: writing the pages of the options window as screenshots."
"$host" options --pages | while IFS= read -r page; do
  file="$shots/$(echo "$page" | tr 'A-Z ' 'a-z-').png"
  "$host" options "$@" --page "$page" --screenshot "$file" 2>/dev/null
  echo "$file"
done
