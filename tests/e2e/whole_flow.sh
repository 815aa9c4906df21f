#!/usr/bin/env bash
# A first-time player's whole session through the real program on a virtual screen with a window
# manager, from an empty settings store: the language dialog, English, the selection dialog,
# puzzle 3 painted by clicks at the board's cells (half of it, then a save, then the rest with
# Shift-clicked lines), the name and password, the results window, the solved page saved as a PDF,
# Quit; then a second start that loads the saved game and finds its marks on the board.
# Every step leaves a screenshot NN-name.png in the artefact folder: $VEMORA_E2E_ARTIFACTS when
# set, else the third argument. Run on a screen of its own (xvfb.sh); arguments: the program
# folder, the puzzles folder, the artefact folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
artifacts_in "${VEMORA_E2E_ARTIFACTS:-${3:-$PWD/e2e-artifacts/whole-flow}}"
started=$SECONDS

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "${e2e_wm_pid:-}" ] && kill "$e2e_wm_pid" 2>/dev/null
    rm -rf "$work" "$e2e_reported"
}
trap cleanup EXIT

# Nothing stored yet: the settings store is an empty folder of our own.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME"
settings=$XDG_CONFIG_HOME/Vemora/Vemora.conf
unset QT_QPA_PLATFORM
# A copy of the program in a folder of our own: the results file it writes beside itself is the
# test's.
mkdir -p "$work/bin" "$work/saves"
cp "$bin/vemora" "$bin/Vemora.dat" "$bin"/*.hlp "$work/bin/"
picture=$(ls "$puzzles"/003-*.txt)

e2e_logs=("$work/vemora.log" "$work/openbox.log")
start_wm "$work/openbox.log"

# What the game was doing when a step failed.
e2e_on_fail() {
    if [ -z "$pid" ]; then
        echo "the game was not running"
    elif kill -0 "$pid" 2>/dev/null; then
        echo "the game is still running"
    else
        wait "$pid" && echo "the game had ended with status 0" || echo "the game had ended with status $?"
    fi
}

start_game() {
    # The dialogs open in the middle of the screen, where a resting pointer would pick the flag
    # under it: the pointer waits in a corner.
    xdotool mousemove 0 0
    "$work/bin/vemora" >>"$work/vemora.log" 2>&1 &
    pid=$!
}

# Every cell's screen point, as board_points.py finds the grid in a screenshot of the main window.
declare -A at
zoom=100
find_cells() { # window id
    geometry "$1"
    local area="$X,$Y,$WIDTH,$HEIGHT" r c x y
    for _ in $(seq 1 50); do
        import -window root "$work/board.ppm"
        if python3 "$here/board_points.py" "$work/board.ppm" "$picture" points "$area" "$zoom" >"$work/points" 2>/dev/null; then
            while read -r r c x y; do at[$r,$c]="$x $y"; done <"$work/points"
            board_area=$area
            return 0
        fi
        sleep 0.2
    done
    fail "the board's grid never appeared in the main window"
}

click_cell() { # row column [button] [modifier]
    local xy=(${at[$1,$2]})
    xdotool mousemove "${xy[0]}" "${xy[1]}"
    if [ -n "${4:-}" ]; then
        xdotool keydown "$4" click "${3:-1}" keyup "$4"
    else
        xdotool click "${3:-1}"
    fi
    sleep 0.05
}

# check_board EXPECTED-PICTURE NAME: a screenshot, and every cell reads back as expected.
check_board() {
    local file
    file=$(shot "$2")
    convert "$file" "$work/check.ppm"
    python3 "$here/board_points.py" "$work/check.ppm" "$1" "${3:-expect}" "$board_area" "$zoom" ||
        fail "the board does not show what it should (screenshot $file)"
}

# The picture's rows as lists of runs "first:last" (columns).
runs_of_row() { # row
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' | sed -n "${1}p" |
        awk '{ n = length($0); s = 0
               for (i = 1; i <= n + 1; i++) { ch = substr($0, i, 1)
                   if (ch == "#" && !s) s = i
                   if (ch != "#" && s) { printf "%d:%d ", s, i - 1; s = 0 } } }'
}

# menu_pick WINDOW KEYS...: opens the window's File menu with a click on the menu bar, takes a
# screenshot of it open, and walks its items with the keys given.
menu_file() {
    geometry "$1"
    xdotool mousemove $((X + 14)) $((Y + 10)) click 1
    sleep 0.4
}

# ------------------------------------------------------------------------------------------
step "language dialog on a first start"
start_game
dialog=$(wait_window '^The language of dialogue$')
sleep 0.3
shot language-dialog >/dev/null
[ ! -e "$settings" ] || ! grep -q LengDialog "$settings" || fail "the store held the language dialog's switch before any choice"

step "English chosen by its flag"
geometry "$dialog"
# The first flag (USA) at 105 twips from the left, 120 from the top, 800 by 600 twips: its middle.
flag_x=$((X + (105 + 400) / 14))
flag_y=$((Y + (120 + 300) / 14))
xdotool mousemove $((flag_x + 3)) $((flag_y + 3))
sleep 0.2
xdotool mousemove "$flag_x" "$flag_y" click 1
selection=$(wait_window '^Vemora$')
wait_gone '^The language of dialogue$'
shot english-chosen >/dev/null
grep -q '^leng=3' "$settings" || fail "English is not stored: $(cat "$settings")"
grep -q '^LengDialog=1' "$settings" || fail "the language dialog's switch is not stored as on: $(cat "$settings")"

step "selection dialog offers puzzle 1"
sleep 0.3
shot selection-dialog >/dev/null

step "puzzle 3 chosen"
focus "$selection"
# The number box has the focus with its text selected; a typed number replaces it.
xdotool key ctrl+a
xdotool type --delay 40 3
xdotool key Return
main=$(wait_window '^Vemora №3$')
wait_gone '^Vemora$'
# Off the middle of the screen, where the dialogs of the results will open.
xdotool windowmove --sync "$main" 40 60 || true
focus "$main"
find_cells "$main"
printf '%s\n\n' "expected: untouched" >"$work/untouched.txt"
sed -n '/^$/,$p' "$picture" | sed '/^$/d' | tr '#.' '..' >>"$work/untouched.txt"
check_board "$work/untouched.txt" board-untouched

step "zoomed to 200% with Ctrl+Plus"
geometry "$main"
before=$WIDTH
# 100% -> 125% -> 150% -> 200%; the zoom is kept for the next start.
for _ in 1 2 3; do
    xdotool key ctrl+plus
    sleep 0.3
done
geometry "$main"
[ "$WIDTH" -ge $((2 * before - 4)) ] || fail "the board did not zoom: $before, then $WIDTH pixels wide"
zoom=200
find_cells "$main"
shot board-200 >/dev/null

step "top half painted by single clicks, one cell marked blank"
for r in 1 2 3 4; do
    for run in $(runs_of_row "$r"); do
        for c in $(seq "${run%:*}" "${run#*:}"); do click_cell "$r" "$c"; done
    done
done
click_cell 1 1 3
sleep 0.3
# What must be there: the top half's ink, the blank mark, the rest untouched.
{
    printf '%s\n\n' "expected: half"
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' |
        awk 'NR == 1 { $0 = "x" substr($0, 2) } NR > 4 { gsub(/#/, ".") } { print }'
} >"$work/half.txt"
check_board "$work/half.txt" board-half

step "the half-done game saved with F2"
focus "$main"
xdotool key F2
save_dialog=$(wait_window '^Save As$')
sleep 0.3
shot save-dialog >/dev/null
focus "$save_dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$work/saves/Half-Done.krs"
xdotool key Return
wait_window '^ Vemora half-done.krs$' >/dev/null
saved=$work/saves/half-done.krs
wait_file "$saved"
[ "$(head -n 1 "$saved" | tr -d '\r')" = tolv3 ] || fail "the saved game does not name puzzle 3: $(head -n 1 "$saved")"
[ "$(tail -n 1 "$saved" | tr -d '\r')" = tolvend ] || fail "the saved game has no end line"
shot saved >/dev/null

step "bottom half painted: click the first cell of a run, Shift-click its last"
focus "$main"
for r in 5 6 7 8; do
    for run in $(runs_of_row "$r"); do
        click_cell "$r" "${run%:*}"
        [ "${run#*:}" = "${run%:*}" ] || click_cell "$r" "${run#*:}" 1 shift
    done
done
login=$(wait_window '^Login$')
# The blank mark in the corner stays white: blank cells may be marked or left untouched.
check_board "$picture" board-solved check

step "name and password for the solving time"
focus "$login"
xdotool type --delay 30 "Tester"
xdotool key Tab
xdotool type --delay 30 "pw-e2e"
sleep 0.2
shot login-filled >/dev/null
xdotool key Return
results=$(wait_window 'TOP 10')
wait_gone '^Login$'

step "results window shows the entry"
sleep 0.5
file=$(shot results-window)
convert "$file" "$work/results.ppm"
geometry "$results"
# The names column stands at 450 twips, its labels 100 twips into it, 2950 wide and 195 high, their
# tops 600 twips down the window plus 300 for place 1 and 495 for place 2: a name there is text
# several pixels high, an empty place one line of dashes.
name_rows() { # top of the place's label in its column, in twips
    python3 "$here/ink_rows.py" "$work/results.ppm" $((X + 550 / 14)) $((Y + (600 + $1) / 14)) \
        $((2950 / 14)) $((195 / 14))
}
first=$(name_rows 300)
second=$(name_rows 495)
echo "ink rows in the names column: place 1 $first, place 2 $second"
[ "$first" -ge 5 ] || fail "place 1 of the results window shows no name ($first rows of ink; $file)"
[ "$second" -le 3 ] || fail "place 2 of the results window is not empty ($second rows of ink; $file)"
table=$("$bin/vemora-puzzles" results "$work/bin/Vemora.res")
grep -q '^tolv3$' <<<"$table" || fail "the results file has no table of puzzle 3: $table"
grep -Eq '^ +1\. Tester  [0-9]+:[0-9]{2}  password hashed$' <<<"$table" ||
    fail "place 1 of puzzle 3 is not Tester with a hashed password: $table"
grep -q 'pw-e2e' "$work/bin/Vemora.res" && fail "the password stands in the results file as typed"

step "results window closed"
focus "$results"
xdotool key alt+F4
wait_gone 'TOP 10'
focus "$main"
shot results-closed >/dev/null

step "File, Print, Save page as PDF, Solved"
menu_file "$main"
# Load..., Random puzzle..., Save, Save as..., Print: its submenu opens on the first item, Pure.
xdotool key Down Down Down Down Down Right
sleep 0.3
# Pure, Current, Solved, Save page as PDF: its submenu opens on Pure again.
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Down
sleep 0.3
shot pdf-menu >/dev/null
xdotool key Return
pdf_dialog=$(wait_window '^Save As$')
focus "$pdf_dialog"
pdf=$work/saves/puzzle-3.pdf
xdotool key ctrl+a
xdotool type --delay 20 "$pdf"
sleep 0.2
shot pdf-dialog >/dev/null
xdotool key Return
wait_gone '^Save As$'
wait_file "$pdf"

step "the PDF is the solved page"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf does not begin with %PDF-"
cp "$pdf" "$e2e_artifacts/"
if command -v pdftoppm >/dev/null; then
    # 600 dots per inch: the page's own resolution, so its lines come out whole pixels.
    pdftoppm -r 600 -x 0 -y 0 -W 1800 -H 1800 -singlefile "$pdf" "$work/page" ||
        fail "pdftoppm cannot read $pdf"
    convert "$work/page.ppm" -resize 25% "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-pdf-page.png"
    # A page unit is 14 twips: 600 × 14 / 1440 pixels, so a cell's 15 units are 87.5 pixels.
    python3 "$here/board_points.py" "$work/page.ppm" "$picture" page 0,0,1800,1800 583.33 ||
        fail "the PDF page does not show the solved picture"
else
    echo "pdftoppm missing: the PDF's page is not read back"
fi

step "Quit from the File menu"
focus "$main"
menu_file "$main"
# Load..., Random puzzle..., Save, Save as..., Print, Quit.
xdotool key Down Down Down Down Down Down
sleep 0.2
shot quit-menu >/dev/null
xdotool key Return
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after Quit"
wait "$pid" || fail "the program ended with status $?"
pid=
# Quit ends at once: the puzzle number is stored only when the main window closes.
! grep -q '^number%20kros' "$settings" || fail "Quit stored the puzzle number: $(cat "$settings")"

# ------------------------------------------------------------------------------------------
step "second start: the language dialog again, as its check box asked"
start_game
dialog=$(wait_window '^The language of dialogue$')
sleep 0.3
shot language-dialog-again >/dev/null
geometry "$dialog"
xdotool mousemove $((X + (105 + 400) / 14)) $((Y + (120 + 300) / 14)) click 1
selection=$(wait_window '^Vemora$')

step "Load... in the selection dialog"
geometry "$selection"
# Command3 at 1365, 1080 twips, 1440 by 300: its middle.
xdotool mousemove $((X + (1365 + 720) / 14)) $((Y + (1080 + 150) / 14)) click 1
open_dialog=$(wait_window '^Open$')
focus "$open_dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
sleep 0.2
shot open-dialog >/dev/null
xdotool key Return

step "the saved game is on the board"
main=$(wait_window '^Vemora №3$')
wait_gone '^Open$'
sleep 0.3
# The zoom chosen in the first session is kept: the grid is looked for at 200%.
find_cells "$main"
check_board "$work/half.txt" board-loaded

step "closed by its close box"
focus "$main"
xdotool key alt+F4
sleep 0.3
shot closed >/dev/null
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after its window closed"
wait "$pid" || fail "the program ended with status $?"
pid=
grep -q '^number%20kros=3' "$settings" || fail "closing did not store puzzle 3: $(cat "$settings")"

echo "the whole flow took $((SECONDS - started)) s; screenshots in $e2e_artifacts"
