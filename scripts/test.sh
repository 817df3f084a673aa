#!/usr/bin/env bash
# The test command: installs what is missing, builds, starts a throwaway database server
# in a temporary folder, runs every test against it and stops it, whatever the outcome.
#   scripts/test.sh [debug|sanitize] [extra ctest arguments]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-debug}"
shift || true
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$preset"

export VELMORA_HOME
VELMORA_HOME="$(mktemp -d /tmp/velmora-test.XXXXXX)"
cli="$root/build/$preset/app/velmora-cli"
cleanup() {
  "$cli" server stop >/dev/null 2>&1 || true
  rm -rf "$VELMORA_HOME"
}
trap cleanup EXIT
"$cli" server start
export QT_QPA_PLATFORM=offscreen
# Tests share the server's global database, so they run one executable at a time.
ctest --test-dir "$root/build/$preset" --output-on-failure "$@"
