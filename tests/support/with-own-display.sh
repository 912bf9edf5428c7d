#!/usr/bin/env bash
# with-own-display.sh COMMAND [ARG...]: runs COMMAND on an X server of its own, drawing
# with Mesa's software GL, and passes its exit status through. The pointer and the
# keyboard focus belong to the server, so tests that run side by side must not share
# one: a warp or a focus change of one would land in another's assertions.
set -u

work=$(mktemp -d "${TMPDIR:-/tmp}/qf-display.XXXXXX") || exit 125
server=
cleanup() {
    if [[ -n "$server" ]]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server picks a free display itself and writes its number once it takes clients.
# No reset when the last client leaves: a test may open the display more than once.
mkfifo "$work/ready" || exit 125
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp -noreset 3>"$work/ready" >"$work/log" 2>&1 &
server=$!
display=
read -r -t 60 display <"$work/ready"
if [[ -z "$display" ]]; then
    echo "with-own-display: Xvfb did not start" >&2
    cat "$work/log" >&2
    exit 125
fi

export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# No shader cache: its writer thread can hold up the display's close at exit. No
# rasterizer threads: with them a process now and then hangs in that close, its
# threads waiting at a barrier for one that has already ended.
export LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=0
"$@"
status=$?
cleanup
trap - EXIT INT TERM
if ((status > 128)); then
    # It died of a signal: die of the same one, so that ctest reports the crash as such.
    kill -s $((status - 128)) $$
fi
exit "$status"
