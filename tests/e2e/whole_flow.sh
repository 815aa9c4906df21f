#!/usr/bin/env bash
# Players' sessions through the real program on a virtual screen with a window manager.
# First, a first-time player from an empty settings store: the language dialog, English, the
# selection dialog, puzzle 3 zoomed to 200% with Ctrl+Plus and painted by clicks at the board's
# cells (half of it, then a save, then the rest with Shift-clicked lines), the name and password,
# the results window, the solved page saved as a PDF, Quit. Then a second start that loads the
# saved game, finds its marks on the board and switches the language dialog off. Then a third
# start with no language dialog, straight to the stored puzzle 3 at the stored zoom, solved
# by dragging along every run of ink, and a second name and password recorded beside the first.
# Every step leaves a screenshot NN-name.png in the artefact folder: $VEMORA_E2E_ARTIFACTS when
# set, else the third argument. Menus are walked by the texts of their items, read through the
# desktop's accessibility bus. Run on a screen of its own (xvfb.sh); arguments: the program
# folder, the puzzles folder, the artefact folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
artifacts_in "${VEMORA_E2E_ARTIFACTS:-${3:-$PWD/e2e-artifacts/whole-flow}}"
started=$SECONDS

e2e_workspace
# Nothing stored yet: the settings store is an empty folder of the test's own.
own_settings
settings=$XDG_CONFIG_HOME/Vemora/Vemora.conf
copy_program "$bin"
mkdir -p "$work/saves"
picture=$(ls "$puzzles"/003-*.txt)

e2e_logs=("$work/vemora.log" "$work/openbox.log")
start_wm "$work/openbox.log"
start_a11y

# What the game was doing when a step failed.
e2e_on_fail() {
    game_state
}

start_game() {
    # The dialogs open in the middle of the screen, where a resting pointer would pick the flag
    # under it: the pointer waits in a corner.
    xdotool mousemove 0 0
    "$work/bin/vemora" >>"$work/vemora.log" 2>&1 &
    pid=$!
}

# click_flag DIALOG: a click on the first flag (USA) of the language dialog, at 105 twips from
# the left, 120 from the top, 800 by 600 twips: its middle.
click_flag() {
    geometry "$1"
    local flag_x=$((X + (105 + 400) / 14)) flag_y=$((Y + (120 + 300) / 14))
    xdotool mousemove $((flag_x + 3)) $((flag_y + 3))
    xdotool mousemove "$flag_x" "$flag_y" click 1
}

# start_dialog_unchecked: the check mark of Option, Language, The window at triggering is off.
start_dialog_unchecked() {
    local found
    found=$(python3 "$here/a11y.py" item "$pid" Option Language "The window at triggering") || return 1
    read -r _ _ _ _ _ _ _ checked _ <<<"$found"
    [ "$checked" = 0 ] || { echo "the item is still checked ($found)" >&2; return 1; }
}

# results_show NAME-ROWS: the results window ($results) shows a name at place 1 and, when
# NAME-ROWS is "one", nothing at place 2, else a name there too. The names column stands at 450
# twips, its labels 100 twips into it, 2950 wide and 195 high, their tops 600 twips down the
# window plus 300 for place 1 and 495 for place 2: a name there is text several pixels high, an
# empty place one line of dashes.
results_show() {
    import -window root "$work/results.ppm" || return 1
    geometry "$results"
    local first second
    first=$(name_rows 300) second=$(name_rows 495)
    echo "ink rows in the names column: place 1 $first, place 2 $second" >&2
    ((first >= 5)) || { echo "place 1 of the results window shows no name" >&2; return 1; }
    if [ "$1" = one ]; then
        ((second <= 3)) || { echo "place 2 of the results window is not empty" >&2; return 1; }
    else
        ((second >= 5)) || { echo "place 2 of the results window shows no name" >&2; return 1; }
    fi
    cp "$work/results.ppm" "$work/results-shown.ppm"
}
name_rows() { # top of the place's label in its column, in twips
    python3 "$here/ink_rows.py" "$work/results.ppm" $((X + 550 / 14)) $((Y + (600 + $1) / 14)) \
        $((2950 / 14)) $((195 / 14))
}

# The picture with every cell untouched, and with the top half's ink, the blank mark in the
# corner and the rest untouched.
printf '%s\n\n' "expected: untouched" >"$work/untouched.txt"
sed -n '/^$/,$p' "$picture" | sed '/^$/d' | tr '#.' '..' >>"$work/untouched.txt"
{
    printf '%s\n\n' "expected: half"
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' |
        awk 'NR == 1 { $0 = "x" substr($0, 2) } NR > 4 { gsub(/#/, ".") } { print }'
} >"$work/half.txt"


# ------------------------------------------------------------------------------------------
step "language dialog on a first start"
start_game
dialog=$(wait_window '^The language of dialogue$')
wait_drawn "$dialog"
shot language-dialog >/dev/null
[ ! -e "$settings" ] || ! grep -q LengDialog "$settings" || fail "the store held the language dialog's switch before any choice"

step "English chosen by its flag"
click_flag "$dialog"
selection=$(wait_window '^Vemora$')
wait_gone '^The language of dialogue$'
shot english-chosen >/dev/null
grep -q '^leng=3' "$settings" || fail "English is not stored: $(cat "$settings")"
grep -q '^LengDialog=1' "$settings" || fail "the language dialog's switch is not stored as on: $(cat "$settings")"

step "selection dialog offers puzzle 1"
wait_drawn "$selection"
shot selection-dialog >/dev/null

step "puzzle 3 chosen"
wait_focus "$selection"
# The number box has the focus with its text selected; a typed number replaces it.
xdotool key ctrl+a
xdotool type --delay 40 3
xdotool key Return
main=$(wait_window '^Vemora №3$')
wait_gone '^Vemora$'
# Off the middle of the screen, where the dialogs of the results will open.
xdotool windowmove --sync "$main" 40 60 || true
wait_focus "$main"
find_cells "$main" 100
check_board "$work/untouched.txt" board-untouched

step "zoomed to 200% with Ctrl+Plus"
geometry "$main"
before=$WIDTH
# 100% -> 125% -> 150% -> 200%, each step seen before the next key; the zoom is kept for the next
# start.
for _ in 1 2 3; do
    xdotool key ctrl+plus
    wait_until 10 wider_than "$main" "$WIDTH"
done
wait_until 10 wider_than "$main" $((2 * before - 5))
find_cells "$main" 200
shot board-200 >/dev/null

step "top half painted by single clicks, one cell marked blank"
for r in 1 2 3 4; do
    for run in $(runs_of_row "$r"); do
        for c in $(seq "${run%:*}" "${run#*:}"); do click_cell "$r" "$c"; done
    done
done
click_cell 1 1 3
check_board "$work/half.txt" board-half

step "the half-done game saved with F2"
wait_focus "$main"
xdotool key F2
save_dialog=$(wait_window '^Save As$')
wait_drawn "$save_dialog"
shot save-dialog >/dev/null
wait_focus "$save_dialog"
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
wait_focus "$main"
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
wait_focus "$login"
xdotool type --delay 30 "Tester"
xdotool key Tab
xdotool type --delay 30 "pw-e2e"
wait_drawn "$login"
shot login-filled >/dev/null
xdotool key Return
results=$(wait_window 'TOP 10')
wait_gone '^Login$'

step "results window shows the entry"
wait_until 10 results_show one
convert "$work/results-shown.ppm" "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-results-window.png"
table=$("$bin/vemora-puzzles" results "$work/bin/Vemora.res")
grep -q '^tolv3$' <<<"$table" || fail "the results file has no table of puzzle 3: $table"
grep -Eq '^ +1\. Tester  [0-9]+:[0-9]{2}  password hashed$' <<<"$table" ||
    fail "place 1 of puzzle 3 is not Tester with a hashed password: $table"
grep -q 'pw-e2e' "$work/bin/Vemora.res" && fail "the password stands in the results file as typed"

step "results window closed"
wait_focus "$results"
xdotool key alt+F4
wait_gone 'TOP 10'
wait_focus "$main"
shot results-closed >/dev/null

step "File, Print, Save page as PDF, Solved"
menu_pick --shot pdf-menu File Print "Save page as PDF..." Solved
pdf_dialog=$(wait_window '^Save As$')
wait_focus "$pdf_dialog"
pdf=$work/saves/puzzle-3.pdf
xdotool key ctrl+a
xdotool type --delay 20 "$pdf"
wait_drawn "$pdf_dialog"
shot pdf-dialog >/dev/null
xdotool key Return
wait_gone '^Save As$'
wait_file "$pdf"

step "the PDF is the solved page"
# Written whole, by a rename: once there, it is complete.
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
wait_focus "$main"
menu_pick --shot quit-menu File Quit
wait_ended 5
[ "$status" -eq 0 ] || fail "the program ended: $(status_text "$status")"
# Quit ends at once: the puzzle number is stored only when the main window closes.
! grep -q '^number%20kros' "$settings" || fail "Quit stored the puzzle number: $(cat "$settings")"

# ------------------------------------------------------------------------------------------
step "second start: the language dialog again, as its check box asked"
start_game
dialog=$(wait_window '^The language of dialogue$')
wait_drawn "$dialog"
shot language-dialog-again >/dev/null
click_flag "$dialog"
selection=$(wait_window '^Vemora$')

step "Load... in the selection dialog"
geometry "$selection"
# Command3 at 1365, 1080 twips, 1440 by 300: its middle.
xdotool mousemove $((X + (1365 + 720) / 14)) $((Y + (1080 + 150) / 14)) click 1
open_dialog=$(wait_window '^Open$')
wait_focus "$open_dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
wait_drawn "$open_dialog"
shot open-dialog >/dev/null
xdotool key Return

step "the saved game is on the board"
main=$(wait_window '^Vemora №3$')
wait_gone '^Open$'
# The zoom chosen in the first session is kept: the grid is looked for at 200%.
find_cells "$main" 200
check_board "$work/half.txt" board-loaded

step "Option, Language, The window at triggering: the language dialog switched off"
wait_focus "$main"
menu_pick --shot start-dialog-menu Option Language "The window at triggering"
((mchecked == 1)) || fail "the switch of the language dialog was not shown on before the click"
wait_until 5 grep -q '^LengDialog=0' "$settings"
wait_until 5 start_dialog_unchecked

step "closed by its close box"
wait_focus "$main"
xdotool key alt+F4
wait_ended 5
shot closed >/dev/null
[ "$status" -eq 0 ] || fail "the program ended: $(status_text "$status")"
grep -q '^number%20kros=3' "$settings" || fail "closing did not store puzzle 3: $(cat "$settings")"

# ------------------------------------------------------------------------------------------
step "third start: no language dialog, puzzle 3 offered, Return takes it"
start_game
selection=$(wait_window '^Vemora$')
no_window '^The language of dialogue$' || fail "the language dialog came though it was switched off"
wait_focus "$selection"
xdotool key Return
main=$(wait_window '^Vemora №3$')
wait_gone '^Vemora$'
xdotool windowmove --sync "$main" 40 60 || true
wait_focus "$main"

step "still at 200%, a fresh board"
# A board at 200% is twice as wide as at 100%, within what the frame adds.
wait_until 10 wider_than "$main" $((2 * before - 5))
find_cells "$main" 200
check_board "$work/untouched.txt" board-fresh

step "every run of ink painted by dragging along it"
for r in $(seq 1 "$(picture_rows)"); do
    for run in $(runs_of_row "$r"); do drag_cells "$r" "${run%:*}" "${run#*:}"; done
done
# The last drag completes the picture against the clock: the name-and-password dialog asks for
# the result. The board must read back exactly the picture.
login=$(wait_window '^Login$')
check_board "$picture" board-dragged check

step "a second name and password"
wait_focus "$login"
xdotool type --delay 30 "Dragger"
xdotool key Tab
xdotool type --delay 30 "pw-drag"
xdotool key Return
results=$(wait_window 'TOP 10')
wait_gone '^Login$'
wait_until 10 results_show two
convert "$work/results-shown.ppm" "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-results-two.png"
table=$("$bin/vemora-puzzles" results "$work/bin/Vemora.res")
echo "$table"
grep -Eq '^ +[12]\. Tester  [0-9]+:[0-9]{2}  password hashed$' <<<"$table" ||
    fail "Tester with a hashed password is not among the first two of puzzle 3: $table"
grep -Eq '^ +[12]\. Dragger  [0-9]+:[0-9]{2}  password hashed$' <<<"$table" ||
    fail "Dragger with a hashed password is not among the first two of puzzle 3: $table"
grep -q 'pw-drag' "$work/bin/Vemora.res" && fail "the second password stands in the results file as typed"

step "results and game closed"
wait_focus "$results"
xdotool key alt+F4
wait_gone 'TOP 10'
wait_focus "$main"
xdotool key alt+F4
wait_ended 5
[ "$status" -eq 0 ] || fail "the program ended: $(status_text "$status")"

echo "the whole flow took $((SECONDS - started)) s; screenshots in $e2e_artifacts"
