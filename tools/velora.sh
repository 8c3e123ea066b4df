#!/usr/bin/env bash
# Installs what building and running needs (not the test tools), builds the velora
# program in the release folder and runs it with the arguments given (none: the
# app). VELORA_JOBS caps the parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout: another clone of the same sources hits the
# compiler cache too.
export CCACHE_BASEDIR="$PWD"
bash tools/install-deps.sh run
jobs="${VELORA_JOBS:-$(nproc)}"
# Without the tests and benchmarks: their libraries are test tools. tools/test.sh
# (and the release preset itself) turn them on again in the same folder.
cmake --preset release -DVELORA_BUILD_TESTS=OFF -DVELORA_BUILD_BENCH=OFF >/dev/null
# The man page too (made by help2man), so `cmake --install build` has it.
targets=(velora)
grep -q "^velora_man:" <(cmake --build --preset release --target help 2>/dev/null) && targets+=(velora_man)
cmake --build --preset release --parallel "$jobs" --target "${targets[@]}"
exec ./build/bin/velora "$@"
