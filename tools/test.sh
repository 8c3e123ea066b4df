#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer presets, and runs
# the whole test suite in both; then the ThreadSanitizer run of the host, JNI and
# engine tests and about 20 s of each fuzz target. Ends with the CPU time of every
# stage (build/test-times.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout: another clone of the same sources hits the
# compiler cache too.
export CCACHE_BASEDIR="$PWD"
bash tools/install-deps.sh
# VELORA_JOBS caps the parallel jobs on a shared machine.
jobs="${VELORA_JOBS:-$(nproc)}"
mkdir -p build
times="build/test-times.txt"
: > "$times"

# One preset: configure, build, test, timed together.
stage() {
  local preset="$1"
  /usr/bin/time -a -o "$times" -f "$preset: %e s wall, %U s user, %S s system" \
    bash -c "set -o pipefail; cmake --preset $preset && cmake --build --preset $preset --parallel $jobs \
             && ctest --preset $preset --parallel $jobs | tee build/ctest-$preset.log"
}

stage release
stage asan
stage tsan
# The fuzzers run side by side, each for VELORA_FUZZ_SECONDS (20 s).
stage fuzz
# The browser build and its tests in headless chromium; the WebAssembly libraries
# are cached outside the checkout, so only a new machine builds them.
/usr/bin/time -a -o "$times" -f "web: %e s wall, %U s user, %S s system" \
  bash -c "set -o pipefail; VELORA_JOBS=$jobs bash tools/web.sh test 2>&1 | tee build/test-web.log"

cat "$times"
# One closing line over every stage, from ctest's own summaries.
passed=0
failed=0
for log in build/ctest-release.log build/ctest-asan.log build/ctest-tsan.log build/ctest-fuzz.log; do
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)"
  total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")"
  bad="$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$line")"
  passed=$((passed + total - bad))
  failed=$((failed + bad))
done
# node's test runner closes with "# pass N" and "# fail N".
web_passed="$(sed -n 's/^# pass \([0-9]*\)$/\1/p' build/test-web.log | tail -1)"
web_failed="$(sed -n 's/^# fail \([0-9]*\)$/\1/p' build/test-web.log | tail -1)"
passed=$((passed + ${web_passed:-0}))
failed=$((failed + ${web_failed:-0}))
echo "tests: $passed passed, $failed failed"
