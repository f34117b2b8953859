#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the host need.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  duktape-dev libpugixml-dev nlohmann-json3-dev uuid-dev
  libfontconfig-dev fonts-dejavu-core
  clang-14 libclang-rt-14-dev
  libsqlite3-dev libpq-dev postgresql
  doxygen python3                 # the API reference
  dpkg-dev file lintian           # the Debian packages: dependencies computed, then checked
  # The options window on a private X server, driven by real keys and clicks, its controls
  # found through the accessibility bus on a session bus of its own, its screenshots by xwd.
  xvfb xdotool x11-apps qt6-qpa-plugins
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
