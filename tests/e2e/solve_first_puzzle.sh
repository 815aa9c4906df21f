#!/usr/bin/env bash
# Plays puzzle 1 through the real program on a virtual screen: chooses it in the selection
# dialog, paints every ink cell with mouse clicks, expects the board to read back painted, enters
# a name and a password for the solving time, sees the results window, and reads the entry back
# from the results file with the puzzle tool. Run under xvfb-run; arguments: the program folder,
# the puzzles folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A settings store of our own: no language dialog, English, puzzle 1 offered.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME/Vemora"
printf '[start]\nLengDialog=0\nleng=3\nnumber%%20kros=1\n' >"$XDG_CONFIG_HOME/Vemora/Vemora.conf"
unset QT_QPA_PLATFORM

# A copy of the program in a folder of our own, so the results file it writes beside itself is
# the test's and not the build's.
mkdir -p "$work/bin"
cp "$bin/vemora" "$bin/Vemora.dat" "$bin"/*.hlp "$work/bin/"

wait_window() { # name pattern -> window id of a visible window
    for _ in $(seq 1 100); do
        if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no visible window named '$1'" >&2
    return 1
}

"$work/bin/vemora" &
pid=$!

dialog=$(wait_window '^Vemora$')
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool key Return
main=$(wait_window '^Vemora №1$')
echo "puzzle 1 is on the board"
eval "$(xdotool getwindowgeometry --shell "$main")"
area="$X,$Y,$WIDTH,$HEIGHT"
sleep 0.5

picture=$(ls "$puzzles"/001-*.txt)
# The first drawing may still be under way: look again until the grid is there.
cells=
for _ in $(seq 1 50); do
    import -window root "$work/before.ppm"
    if cells=$(python3 "$here/board_points.py" "$work/before.ppm" "$picture" cells "$area" 2>/dev/null); then
        break
    fi
    sleep 0.2
done
[ -n "$cells" ] || { echo "the board grid never appeared" >&2; exit 1; }
for point in $cells; do
    xdotool mousemove "${point%,*}" "${point#*,}" click 1
    sleep 0.02
done
sleep 0.3
echo "painted the ink cells"

# The last click completes the picture against the clock: the name-and-password dialog asks
# for the result. The board must read back exactly the picture.
login=$(wait_window '^Login$')
import -window root "$work/after.ppm"
python3 "$here/board_points.py" "$work/after.ppm" "$picture" check "$area"
echo "puzzle 1 solved by mouse"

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
grep -q '^tolv1$' <<<"$table"
grep -Eq '^ +1\. Tester  [0-9]+:[0-9]{2}  password hashed$' <<<"$table"
echo "the time is recorded under the name, the password hashed"
