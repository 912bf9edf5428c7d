#!/usr/bin/env bash
# Runs a test program on an X server of its own: what it does with the pointer, the
# keyboard focus and window activation meets no other test, and no other test's meets it.
# The server picks a free display number itself, so any number of these run at once.
set -euo pipefail
pipe=$(mktemp -u)
mkfifo "$pipe"
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$pipe" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$pipe"' EXIT
read -r number <"$pipe" || true
if [[ -z "${number:-}" ]]; then
    echo "OwnDisplay: the X server did not start" >&2
    exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
