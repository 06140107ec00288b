#!/usr/bin/env bash
# Installs the Debian packages that building and testing Orv needs, if any are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libmpg123-dev
  libfontconfig1-dev libfreetype-dev fonts-dejavu-core libpng-dev libexpat1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils x11-apps
  python3
  desktop-file-utils appstream groff-base
  tiled dpkg-dev file lintian appstream-util
  emscripten chromium
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
