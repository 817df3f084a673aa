#!/usr/bin/env bash
# The smoke start: the optimised build opens a demo company in a fresh data folder, shows
# its idle main window (offscreen), closes it as a user would and must exit with status 0.
#   scripts/smoke.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release velmora velmora-cli
export VELMORA_HOME
VELMORA_HOME="$(mktemp -d /tmp/velmora-smoke.XXXXXX)"
cli="$root/build/release/app/velmora-cli"
trap '"$cli" server stop >/dev/null 2>&1 || true; rm -rf "$VELMORA_HOME"' EXIT
"$cli" server start >/dev/null
year="$(date +%Y)"
"$cli" company create --id 1 --name "Demo d.o.o." --year "$year" --demo >/dev/null
status=0
QT_QPA_PLATFORM=offscreen VELMORA_EXIT_WHEN_IDLE=1 "$root/build/release/app/velmora" 1 "$year" || status=$?
if [ "$status" -ne 0 ]; then
  echo "smoke: velmora exited with status $status while opening the demo company" >&2
  exit 1
fi
echo "smoke: the demo company opened and closed cleanly"
