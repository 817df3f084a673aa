#!/usr/bin/env bash
# The test command: installs what is missing, builds, starts a throwaway database server
# in a temporary folder, runs every test against it and stops it, whatever the outcome.
#   scripts/test.sh [debug|sanitize] [extra ctest arguments]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-debug}"
shift || true
"$root/scripts/install-deps.sh"
# No include may point upward in the layer graph, and changed files keep the format.
python3 "$root/scripts/check-layers.py" "$root"
"$root/scripts/check-format.sh"
# No conversion between numbers and text in the libraries depends on the process locale
# (the checker's own cases first).
python3 "$root/scripts/check_number_text_test.py" -q
python3 "$root/scripts/check-number-text.py" "$root"
"$root/scripts/build.sh" "$preset"
# The Bosnian desktop locale (a decimal comma) from the locales package: the tests use it, and
# the sanitizer run runs every test under it. Without it the test command fails.
if ! locale -a 2>/dev/null | grep -qi '^bs_BA.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i bs_BA -f UTF-8 bs_BA.UTF-8 || true
fi
if ! locale -a 2>/dev/null | grep -qi '^bs_BA.utf-\?8$'; then
  echo "The locale bs_BA.UTF-8 could not be generated (package locales?); the tests need it." >&2
  exit 1
fi
# The sanitizer run is also the run of every test on a Bosnian desktop: each test main sets
# the process locale from the environment, as the window program does.
if [ "$preset" = sanitize ]; then
  export LC_ALL=bs_BA.UTF-8
  echo "== tests under LC_ALL=$LC_ALL"
fi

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
# Under the sanitizers any finding ends the test that made it, with its stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Each test executable has its own global and working database and its own company ids on
# the one server, so two executables run at a time (the tests of one executable still run
# one after another); later arguments such as -j1 override.
status=0
ctest --test-dir "$root/build/$preset" --output-on-failure -j2 "$@" || status=$?
if [ "$status" -ne 0 ]; then
  # The failures' output again, last, where a log cut to its end still shows it; the
  # run stays failed whatever the second attempt gives.
  echo "== the failed tests once more"
  ctest --test-dir "$root/build/$preset" --rerun-failed --output-on-failure -j1 || true
  exit "$status"
fi
