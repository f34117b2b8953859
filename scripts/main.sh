#!/usr/bin/env bash
# The main job: set up, build, list the module's classes, make a settings round trip, show the
# legend table page and run a page script, all on the embedded default settings (in a scratch
# settings directory, so your own options stay as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
host=./build/bin/zorhost
export ZOR_SETTINGS_DIR="$PWD/build/demo-settings"
rm -rf "$ZOR_SETTINGS_DIR"
"$host" classes
"$host" settings set DraftingOptions DrwLegendTableTitleHeight 0.005
"$host" settings get DraftingOptions DrwLegendTableTitleHeight
"$host" show ZorDrwLegendTableLayoutVID --tree
"$host" run DraftingBaseSettings/resources/scripts/DraftingStandardPage.js
