#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs velora with the
# arguments given (none: the default demonstration).
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout: another clone of the same sources hits the
# compiler cache too.
export CCACHE_BASEDIR="$PWD"
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target velora
exec ./build/bin/velora "$@"
