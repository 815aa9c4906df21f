#!/usr/bin/env bash
# Plays puzzle 3 through the real program on a virtual screen: chooses it in the selection
# dialog, zooms the board to 200% with Ctrl+Plus, paints every run of ink by dragging along it,
# expects the board to read back painted, enters a name and a password for the solving time, sees
# the results window, and reads the entry back from the results file with the puzzle tool. Run
# on a screen of its own (xvfb.sh); arguments: the program folder, the puzzles folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A settings store of our own: no language dialog, English, puzzle 3 offered.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME/Vemora"
printf '[start]\nLengDialog=0\nleng=3\nnumber%%20kros=3\n' >"$XDG_CONFIG_HOME/Vemora/Vemora.conf"
unset QT_QPA_PLATFORM

# A copy of the program in a folder of our own, so the results file it writes beside itself is
# the test's and not the build's.
mkdir -p "$work/bin"
cp "$bin/vemora" "$bin/Vemora.dat" "$bin"/*.hlp "$work/bin/"

# wait_window and fail, shared with the other end-to-end scripts.
source "$here/lib.sh"

"$work/bin/vemora" &
pid=$!

dialog=$(wait_window '^Vemora$')
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool key Return
main=$(wait_window '^Vemora №3$')
echo "puzzle 3 is on the board"
sleep 0.5
xdotool windowfocus --sync "$main" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$main")"
before=$WIDTH
# 100% -> 125% -> 150% -> 200%
for _ in 1 2 3; do
    xdotool key ctrl+plus
    sleep 0.3
done
eval "$(xdotool getwindowgeometry --shell "$main")"
area="$X,$Y,$WIDTH,$HEIGHT"
[ "$WIDTH" -ge $((2 * before - 4)) ] || { echo "the board did not zoom: $before, then $WIDTH wide" >&2; exit 1; }
echo "zoomed to 200%"

picture=$(ls "$puzzles"/003-*.txt)
# The drawing may still be under way: look again until the grid is there.
runs=
for _ in $(seq 1 50); do
    import -window root "$work/before.ppm"
    if runs=$(python3 "$here/board_points.py" "$work/before.ppm" "$picture" runs "$area" 200 2>/dev/null); then
        break
    fi
    sleep 0.2
done
[ -n "$runs" ] || { echo "the board grid never appeared" >&2; exit 1; }
for run in $runs; do
    from=${run%:*}
    to=${run#*:}
    xdotool mousemove "${from%,*}" "${from#*,}" mousedown 1
    sleep 0.03
    xdotool mousemove "${to%,*}" "${to#*,}"
    sleep 0.03
    xdotool mouseup 1
    sleep 0.05
done
sleep 0.3
echo "painted the runs of ink by dragging"

# The last click completes the picture against the clock: the name-and-password dialog asks
# for the result. The board must read back exactly the picture.
login=$(wait_window '^Login$')
import -window root "$work/after.ppm"
python3 "$here/board_points.py" "$work/after.ppm" "$picture" check "$area" 200
echo "puzzle 3 solved by mouse"

xdotool windowfocus --sync "$login" 2>/dev/null || true
sleep 0.2
xdotool type --delay 30 "Tester"
xdotool key Tab
xdotool type --delay 30 "pw-e2e"
xdotool key Return
wait_window 'TOP 10' >/dev/null
echo "the results window shows the table"

table=$("$bin/vemora-puzzles" results "$work/bin/Vemora.res")
echo "$table"
grep -q '^tolv3$' <<<"$table"
grep -Eq '^ +1\. Tester  [0-9]+:[0-9]{2}  password hashed$' <<<"$table"
echo "the time is recorded under the name, the password hashed"
