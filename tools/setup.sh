#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# skipping what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libqt6svg6              # SVG icon plugin: toolbar pictures stay sharp on HiDPI
  qt6-translations-l10n   # Japanese captions of Qt's own dialogs and buttons
  fonts-noto-cjk          # Japanese glyphs
  fonts-dejavu-core       # the labels of the toolbar pictures
  libicu-dev              # code page conversion
  libbenchmark-dev
  xvfb xauth x11-utils imagemagick   # the start-up test and screenshots
  xdotool                 # typing into the real window (recovery test)
  poppler-utils           # pdftotext, for the print tests
  groff-base man-db       # checking the man page
  librsvg2-bin            # draws the bitmap application icons from the SVG
  dpkg-dev file           # the Debian package: dpkg-shlibdeps finds its library dependencies
  desktop-file-utils appstream   # validators of the desktop entry and the metainfo
  xdg-utils               # opening a page through the desktop entry
  xdotool openbox         # typing into the real window; a window manager for the input method test
  ibus ibus-anthy dbus-x11   # Japanese input through an input method
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
