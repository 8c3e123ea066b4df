#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  # CPU time of each test stage.
  time
  libsqlite3-dev libsqlitecpp-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev libstb-dev
  # ICU: grapheme clusters, so a shortened label never cuts a character apart.
  libicu-dev
  fonts-liberation fonts-wqy-microhei
  libsdl2-dev xvfb xauth
  libgeographiclib-dev libpugixml-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  espeak-ng sox
  libgtest-dev libgmock-dev libbenchmark-dev
  # Live positions through gpsd; gpsfake (gpsd-clients) replays NMEA in the tests.
  libgps-dev gpsd gpsd-clients
  openjdk-17-jdk-headless default-jdk-headless
  # Compiler cache: CI rebuilds the same sources in several presets.
  ccache
  # Music library: tags and covers, playback.
  libtag1-dev libsdl2-mixer-dev
  # Exported routes read back and checked in the tests.
  gpsbabel libxml2-utils
  # GPX replay streams its file through expat.
  libexpat1-dev
  # Fuzz targets (libFuzzer) build with clang.
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
