#!/usr/bin/env bash
# Runs a command on a virtual screen of its own: the one way every end-to-end script, the install
# test and the start benchmark get a screen. Xvfb picks a free display number itself (-displayfd),
# so runs started at the same moment elsewhere on the machine never share a screen, as they can
# with xvfb-run -a, which chooses the number before starting the server.
#   xvfb.sh [--openbox] WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# --openbox: a window manager on the screen too (focus, stacking, close boxes, as on a desktop),
# started and taken over the screen before COMMAND runs; its words go to $E2E_WM_LOG, a file of
# this run unless set, which COMMAND is told.
set -euo pipefail
wm=
if [ "${1:-}" = --openbox ]; then
    wm=openbox
    shift
fi
[ $# -ge 2 ] || { echo "usage: xvfb.sh [--openbox] WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]" >&2; exit 2; }
screen=$1
shift

dir=$(mktemp -d)
xvfb=
wm_pid=
stop() {
    [ -z "$wm_pid" ] || { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; }
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
    rm -rf "$dir"
}
trap stop EXIT

# poll SECONDS COMMAND...: until COMMAND succeeds, at most SECONDS; this script's only waits.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# -noreset: the screen stays as it is while no program is connected, between two starts of a game.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
xvfb_up() {
    [ -s "$dir/display" ] && return 0
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
    return 1
}
poll 10 xvfb_up || { echo "Xvfb gave no display number within 10 s" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$dir/display")

if [ -n "$wm" ]; then
    export E2E_WM_LOG=${E2E_WM_LOG:-$dir/openbox.log}
    openbox --sm-disable >"$E2E_WM_LOG" 2>&1 &
    wm_pid=$!
    # The window manager has taken over the screen when the root window names its check window.
    wm_up() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || { echo "openbox ended at its start:" >&2; cat "$E2E_WM_LOG" >&2; exit 1; }
        return 1
    }
    poll 30 wm_up || { echo "openbox did not take over the screen within 30 s" >&2; exit 1; }
fi

status=0
"$@" || status=$?
exit "$status"
