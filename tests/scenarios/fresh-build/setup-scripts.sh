#!/usr/bin/env bash
# The two set-up scripts in a copy of tools/ with apt-get, dpkg-query, sudo, cmake
# and ctest replaced by stand-ins that write down what they were asked: the run
# script installs what building and running need and not the test tools, the test
# script adds them, and both build with VELORA_JOBS jobs.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/tools" "$work/checkout/build/bin" "$work/stubs"
cp "$source_dir"/tools/*.sh "$work/checkout/tools/"
calls="$work/calls"
for tool in apt-get cmake sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$work/stubs/$tool"
done
# Nothing is installed yet.
printf '#!/bin/sh\nexit 1\n' >"$work/stubs/dpkg-query"
printf '#!/bin/sh\necho "ctest $*" >>"%s"\necho "100%% tests passed, 0 tests failed out of 1"\n' "$calls" >"$work/stubs/ctest"
printf '#!/bin/sh\necho "velora $*" >>"%s"\n' "$calls" >"$work/checkout/build/bin/velora"
# The browser stage builds its own libraries: a stand-in too.
printf '#!/bin/sh\necho "web.sh $* VELORA_JOBS=$VELORA_JOBS" >>"%s"\n' "$calls" >"$work/checkout/tools/web.sh"
chmod +x "$work"/stubs/* "$work/checkout/build/bin/velora"
export PATH="$work/stubs:$PATH"

fail() { echo "setup scripts: $*"; cat "$calls"; exit 1; }
test_only=(openjdk-17-jdk-headless default-jdk-headless clang libclang-rt-14-dev gpsbabel libgtest-dev
           libgmock-dev libbenchmark-dev xvfb libxml2-dev)
needed=(cmake libsqlite3-dev libsdl2-dev libcairo2-dev espeak-ng fonts-liberation)

: >"$calls"
VELORA_JOBS=3 bash "$work/checkout/tools/velora.sh" history --json >/dev/null
install_line="$(grep '^apt-get install' "$calls")" || fail "velora.sh installed nothing"
for p in "${test_only[@]}"; do
  [[ " $install_line " != *" $p "* ]] || fail "velora.sh installs the test tool $p"
done
for p in "${needed[@]}"; do
  [[ " $install_line " == *" $p "* ]] || fail "velora.sh does not install $p"
done
grep -q -- "^cmake --build --preset release --parallel 3 --target velora" "$calls" || fail "velora.sh ignores VELORA_JOBS"
grep -q -- "-DVELORA_BUILD_TESTS=OFF" "$calls" || fail "velora.sh configures the test suites, which need test tools"
grep -qx "velora history --json" "$calls" || fail "velora.sh does not pass its arguments on"

: >"$calls"
VELORA_JOBS=2 bash "$work/checkout/tools/test.sh" >/dev/null
install_line="$(grep '^apt-get install' "$calls")" || fail "test.sh installed nothing"
for p in "${test_only[@]}" "${needed[@]}"; do
  [[ " $install_line " == *" $p "* ]] || fail "test.sh does not install $p"
done
for preset in release asan tsan fuzz; do
  grep -q -- "^cmake --build --preset $preset --parallel 2" "$calls" || fail "test.sh builds $preset without VELORA_JOBS"
  grep -q -- "^ctest --preset $preset --parallel 2" "$calls" || fail "test.sh tests $preset without VELORA_JOBS"
done
grep -qx "web.sh test VELORA_JOBS=2" "$calls" || fail "test.sh runs the browser stage without VELORA_JOBS"
echo "velora.sh installs what running needs, test.sh the test tools too; both take VELORA_JOBS"
