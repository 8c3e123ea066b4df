#!/usr/bin/env bash
# Installs velora into a temporary prefix from a build folder of its own, removes
# that build folder (so nothing can be read from it), and runs the installed
# program: a workout that must find every resource under share/velora, the menu
# entry and icon, the man page and the bash completion in their usual places.
set -euo pipefail
source_dir="$1"
build="$2"
prefix="$build-prefix"
rm -rf "$build" "$prefix"
mkdir -p "$build"
export CCACHE_BASEDIR="$source_dir"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELORA_WERROR=ON \
  -DVELORA_BUILD_TESTS=OFF -DVELORA_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel 4 --target velora velora_man >"$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }
cmake --install "$build" --prefix "$prefix" >"$build/install.log" 2>&1 || { cat "$build/install.log"; exit 1; }
rm -rf "$build"

fail() { echo "installed: $*"; exit 1; }
for file in bin/velora lib/libvelora_commands.so share/velora/Velora share/velora/fonts share/applications/velora.desktop \
            share/icons/hicolor/scalable/apps/velora.svg share/man/man1/velora.1 \
            share/bash-completion/completions/velora; do
  [ -e "$prefix/$file" ] || fail "$file is missing"
done
[ -x "$prefix/bin/velora" ] || fail "bin/velora is not executable"
grep -qx "Exec=velora" "$prefix/share/applications/velora.desktop" || fail "the menu entry does not start velora"
grep -qx "Icon=velora" "$prefix/share/applications/velora.desktop" || fail "the menu entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/velora.desktop"
fi
grep -q '^\.TH VELORA "1"' "$prefix/share/man/man1/velora.1" || fail "the man page has no title line"
grep -qF -- '\-\-data' "$prefix/share/man/man1/velora.1" || fail "the man page lists no options"

# The installed program on its own (the build folder it came from is gone): a
# workout with every picture, sound and text.
data="$(mktemp -d)"
trap 'rm -rf "$data" "$prefix"' EXIT
status=0
"$prefix/bin/velora" run --day 1 --speed max --headless --data "$data/d" >"$data/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$data/run.log"
  fail "velora run exited with $status"
fi
if grep -Ei "cannot load|not found|not a folder|missing" "$data/run.log"; then
  fail "the installed program misses files it reads (lines above)"
fi
"$prefix/bin/velora" history --data "$data/d" | grep -q "Total: 1 workout" || fail "history of the installed program"

# Completion of a command and of an option, by the installed program's own help.
words="$(bash -c "source '$prefix/share/bash-completion/completions/velora'
  COMP_WORDS=('$prefix/bin/velora' hist); COMP_CWORD=1; _velora; echo \"\${COMPREPLY[*]}\"
  COMP_WORDS=('$prefix/bin/velora' export --for); COMP_CWORD=2; _velora; echo \"\${COMPREPLY[*]}\"")"
[ "$words" = $'history\n--format --force' ] || fail "completion gave: $words"
echo "velora installed in $prefix runs from there"
