#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing and running VekSSEdit needs.
# Idempotent: prints nothing and touches nothing when all packages are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld llvm-14 lld-14
  libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libcli11-dev nlohmann-json3-dev
  libgtest-dev googletest libbenchmark-dev icoutils python3-pefile
  python3
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev xvfb xauth imagemagick
  ccache libdeflate-dev nettle-dev libclang-rt-14-dev clang-format clang-tidy
  appstream desktop-file-utils dpkg-dev lintian
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  xclip poppler-utils weston qt6-wayland wl-clipboard libwayland-dev qt6-base-private-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
