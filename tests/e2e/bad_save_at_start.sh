#!/usr/bin/env bash
# The game started on a saved game it cannot open, as a file manager starts it, with the language
# dialog switched off: a missing file, a save cut short (its first line only, or its first half),
# and a random puzzle's save damaged after its first line. Each time the message comes first; OK
# leads to the selection dialog, and Esc there ends the program with status 0. A window closed on
# the way is deleted while the message waits; a step that still reaches it after OK crashes only
# some starts, so each kind of file is tried ten times (the two cuts five times each). A crash, or
# a sanitizer's report (which ends the program with a status of its own), fails the run.
# Run on a screen of its own (xvfb.sh); arguments: the program folder, the make_saved_puzzle tool.
set -euo pipefail
bin=$1
make_saved_puzzle=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
started=$SECONDS

e2e_workspace
# The language dialog switched off, English.
own_settings 'LengDialog=0\nleng=3\n'
mkdir -p "$work/saves"

# The files. A real save of puzzle 1 is cut short; the random one is damaged after its first line.
"$make_saved_puzzle" "$bin/Vemora.dat" 1 "$work/whole.krs"
head -n 1 "$work/whole.krs" >"$work/saves/first-line.krs"
head -n $(($(wc -l <"$work/whole.krs") / 2)) "$work/whole.krs" >"$work/saves/half.krs"
printf 'random\r\nZq7#~\r\n\r\n\x01\xfe{|}pic\r\ntim12\r\n' >"$work/saves/random.krs"
files=(saves/missing.krs saves/first-line.krs saves/half.krs saves/random.krs)
runs=(10 5 5 10)

log=
e2e_on_fail() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        echo "the game is still running"
    elif [ -n "$pid" ]; then
        local status=0
        wait "$pid" || status=$?
        pid=
        echo "the game had ended: $(status_text "$status")"
    fi
    # A sanitizer writes its report here unless ASAN_OPTIONS sends it to a folder of reports.
    [ -z "$log" ] || { echo "--- the game's output:"; tail -n 40 "$log"; }
}

# vemora_window [OTHER]: the newest visible window titled "Vemora" other than window OTHER.
vemora_window() {
    local id
    id=$(xdotool search --onlyvisible --name '^Vemora$' 2>/dev/null | grep -vx "${1:-none}" | tail -n 1) || true
    [ -n "$id" ] || { echo "no window titled Vemora${1:+ besides $1}" >&2; return 1; }
    echo "$id"
}

start_wm "$work/openbox.log"

for k in "${!files[@]}"; do
    file=$work/${files[$k]}
    for n in $(seq 1 "${runs[$k]}"); do
        step "$(basename "$file"), start $n"
        log=$work/vemora-$k-$n.log
        "$bin/vemora" "$file" >"$log" 2>&1 &
        pid=$!

        # The message about the file, before any other window of the game.
        box=$(wait_until 30 vemora_window)
        wait_focus "$box"
        xdotool key Return

        # OK leaves the player in the selection dialog: a new window of the same title.
        selection=$(wait_until 30 vemora_window "$box")
        window_closed "$box" || fail "the message is still open beside window $selection"
        if xdotool search --onlyvisible --name '^Vemora №' >/dev/null 2>&1; then
            fail "a puzzle was opened: the first window was not the message"
        fi
        wait_focus "$selection"
        xdotool key Escape

        # Esc at the start ends the program, with status 0.
        wait_ended 30
        [ "$status" -eq 0 ] || fail "the game ended: $(status_text "$status")"
    done
done
echo "every start ended well, in $((SECONDS - started)) s"
