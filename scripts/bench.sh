#!/usr/bin/env bash
# Builds the release preset and runs every benchmark against a throwaway private server.
#   scripts/bench.sh [benchmark arguments]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
export VELMORA_HOME
VELMORA_HOME="$(mktemp -d /tmp/velmora-bench.XXXXXX)"
cli="$root/build/release/app/velmora-cli"
trap '"$cli" server stop >/dev/null 2>&1 || true; rm -rf "$VELMORA_HOME"' EXIT
"$cli" server start >/dev/null
for bench in $(find "$root/build/release/bench" -type f -executable -name '*_bench' | sort); do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
