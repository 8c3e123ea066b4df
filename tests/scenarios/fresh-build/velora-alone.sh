#!/usr/bin/env bash
# Configures a new build folder, builds the velora target alone, runs a short day-1
# workout as the README's main command does, and fails on any line that says a file
# the program reads is missing.
set -euo pipefail
source_dir="$1"
build="$2"
rm -rf "$build"
mkdir -p "$build"
# The release folder's flags at the release folder's depth: the compiler cache
# serves what the release build already compiled.
export CCACHE_BASEDIR="$source_dir"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELORA_WERROR=ON \
  -DVELORA_BUILD_TESTS=OFF -DVELORA_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel 4 --target velora >"$build/velora-build.log" 2>&1 ||
  { tail -50 "$build/velora-build.log"; exit 1; }
status=0
"$build/bin/velora" run --day 1 --speed max --headless --data "$build/run-data" >"$build/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$build/run.log"
  echo "velora run exited with $status"
  exit 1
fi
if grep -Ei "cannot load|not found|not a folder|missing" "$build/run.log"; then
  echo "the program built alone misses files it reads (lines above)"
  exit 1
fi
echo "velora built alone reads every file it needs"
