#!/usr/bin/env bash
# Fails on an include that goes up the layers: each folder may include its own
# headers and those of the folders below it, never one above (see the layers in
# docs/architecture.md). Only quoted includes name our own headers.
set -euo pipefail
root="$1"

# folder: the first path parts its sources may include.
rules=(
  "platform/stage:stage"
  "platform/window:window stage"
  "core/host:host stage"
  "core/display:display stage"
  "core/data:data host stage"
  "core/events:events stage"
  "core/engine:engine data events host display stage"
  "core/app:app engine data events host display stage"
  "core/ui:ui display stage"
  "core/screens:screens ui app engine data events host display stage"
  "desktop/host:desktop data host window stage"
)

# Every quoted include below a folder as "file:line:target".
quoted_includes() {
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' --include='*.hpp' "$1" \
    | sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/' || true
}

bad=0
for rule in "${rules[@]}"; do
  folder="${rule%%:*}"
  allowed=" ${rule#*:} "
  [ -d "$root/$folder" ] || continue
  while IFS=: read -r file line target; do
    first="${target%%/*}"
    # A bare name is a header of the same folder.
    [ "$first" = "$target" ] && continue
    if [[ "$allowed" != *" $first "* ]]; then
      echo "${file#"$root"/}:$line: \"$target\" reaches above $folder (allowed: ${rule#*:})"
      bad=1
    fi
  done < <(quoted_includes "$root/$folder")
done

# Screens reach one another through the navigator (core/app/Navigator.h), never
# by include. Beside their own folder they may include the folders that hold no
# screen: the shared widgets and popups.
shared_screen_folders=" controls achievements "
if [ -d "$root/core/screens" ]; then
  for dir in "$root"/core/screens/*/; do
    own="$(basename "$dir")"
    while IFS=: read -r file line target; do
      [[ "$target" == screens/*/* ]] || continue
      other="${target#screens/}"
      other="${other%%/*}"
      [ "$other" = "$own" ] && continue
      [[ "$shared_screen_folders" == *" $other "* ]] && continue
      echo "${file#"$root"/}:$line: \"$target\" reaches the screen folder $other sideways (ask the navigator)"
      bad=1
    done < <(quoted_includes "$dir")
  done
fi

if [ "$bad" -ne 0 ]; then
  echo "includes go up the layers or sideways between screens (lines above)"
  exit 1
fi
echo "every include stays in its layer or below"
