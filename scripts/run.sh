#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the private database server
# of the data folder ($VELMORA_HOME, default ~/.local/share/velmora) and the application.
# Arguments are passed on: a company id and year open that company at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
"$root/build/release/app/velmora-cli" server start
exec "$root/build/release/app/velmora" "$@"
