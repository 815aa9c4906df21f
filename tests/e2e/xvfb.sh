#!/usr/bin/env bash
# Runs a command on a virtual screen of its own. Xvfb picks a free display number itself
# (-displayfd), so end-to-end runs started at the same moment elsewhere on the machine never share
# a screen, as they can with xvfb-run -a, which chooses the number before starting the server.
#   xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail
screen=$1
shift

dir=$(mktemp -d)
# -noreset: the screen stays as it is while no program is connected, between two starts of the game.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "Xvfb gave no display number within 10 s" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$dir/display")
status=0
"$@" || status=$?
exit "$status"
