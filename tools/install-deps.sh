#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those:
#   install-deps.sh run    what building and running velora needs (tools/velora.sh)
#   install-deps.sh test   that and the test tools (tools/test.sh; the default)
# With --list after it, prints that list, one package a line, and installs nothing.
set -euo pipefail

what="${1:-test}"
list="${2:-}"
case "$what" in
  run|test) ;;
  *) echo "usage: $0 [run|test] [--list]" >&2; exit 2 ;;
esac
case "$list" in
  ""|--list) ;;
  *) echo "usage: $0 [run|test] [--list]" >&2; exit 2 ;;
esac

run_packages=(
  build-essential cmake ninja-build pkg-config git
  # Compiler cache: a second clone or preset rebuilds the same sources.
  ccache
  libsqlite3-dev libsqlitecpp-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev libstb-dev
  # ICU: grapheme clusters, so a shortened label never cuts a character apart.
  libicu-dev
  fonts-liberation fonts-wqy-microhei
  libsdl2-dev
  libgeographiclib-dev libpugixml-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  # The voice cues are recorded at build time.
  espeak-ng
  # Live positions from a GPS receiver through gpsd.
  libgps-dev
  # Music library: tags and covers, playback.
  libtag1-dev libsdl2-mixer-dev
  # GPX replay streams its file through expat.
  libexpat1-dev
  # The man page, made from --help at build time.
  help2man
)

test_packages=(
  # CPU time of each test stage.
  time
  xvfb xauth sox
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless default-jdk-headless
  # Exported routes read back and checked against their schemas in the tests.
  gpsbabel libxml2-utils libxml2-dev
  # The baseline of the history benchmark: one query in the sqlite3 shell,
  # timed side by side with the program by hyperfine.
  sqlite3 hyperfine
  # Fuzz targets (libFuzzer) build with clang.
  clang libclang-rt-14-dev
  # A real gpsd fed recorded NMEA by gpsfake, for the live GPS tests.
  gpsd gpsd-clients
  # The format check of every source file.
  clang-format
)

packages=("${run_packages[@]}")
if [ "$what" = test ]; then
  packages+=("${test_packages[@]}")
fi

if [ "$list" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
