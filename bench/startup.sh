#!/usr/bin/env bash
# Whole-program start: from launching the executable to the selection dialog being visible on
# a virtual screen, over several runs; prints each figure and the median.
#   bench/startup.sh build/bin [runs]
# Without a display it runs itself on a virtual screen of its own, as the end-to-end tests do
# (tests/e2e/xvfb.sh: a free display number, and a server that stays up between two runs' games).
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec bash "$(dirname "$0")/../tests/e2e/xvfb.sh" 1280x1024x24 bash "$0" "$@"
fi
bin=$1
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/Vemora"
printf '[start]\nLengDialog=0\nleng=3\n' >"$XDG_CONFIG_HOME/Vemora/Vemora.conf"

figures=()
for _ in $(seq 1 "$runs"); do
    t0=$(date +%s%N)
    "$bin/vemora" 2>/dev/null &
    pid=$!
    until xdotool search --onlyvisible --name '^Vemora$' >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null || [ $(($(date +%s%N) - t0)) -gt 20000000000 ]; then
            echo "the selection dialog did not appear within 20 s" >&2
            kill "$pid" 2>/dev/null || true
            exit 1
        fi
        sleep 0.002
    done
    t1=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    figures+=($(((t1 - t0) / 1000000)))
done
echo "start to selection dialog (ms): ${figures[*]}"
printf '%s\n' "${figures[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
