#!/usr/bin/env bash
# Fails when a C or C++ file git tracks is not formatted as .clang-format says;
# lists each such file. Needs clang-format (Debian's, the version the tree was
# formatted with) and a git checkout.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed"; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "check-format: not a git checkout"; exit 1; }
bad=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (clang-format -i $file)"
    bad=$((bad + 1))
  fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.c')
echo "check-format: $bad files not formatted"
[ "$bad" -eq 0 ]
