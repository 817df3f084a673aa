#!/usr/bin/env bash
# Fails when a C++ file changed since the format base (.ci/format-base, or the commit given
# as the first argument) differs from what clang-format makes of it (.clang-format).
# Older files are formatted when they are next changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
base="${1:-$(cat .ci/format-base)}"
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "check-format: commit $base is not in this clone's history (shallow clone?); nothing checked" >&2
  exit 0
fi
mapfile -t files < <(git diff --name-only --diff-filter=AMR "$base" -- '*.cpp' '*.h')
[ "${#files[@]}" -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Format these files with: clang-format -i <file>" >&2
  exit 1
fi
