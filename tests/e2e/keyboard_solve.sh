#!/usr/bin/env bash
# Puzzle 3 solved with the keyboard alone through the real program, on a virtual screen with a
# window manager: the language dialog switched off, the puzzle typed into the selection dialog,
# then only keys on the board. The first arrow shows the cell cursor on row 1, column 1 without
# moving it; X marks a cell blank, Space paints it, Delete erases it; Home and End go to the ends
# of the row; Shift+Space paints and Shift+X blanks the line from the last pressed cell to the
# cursor, along a row or a column, either way. The board and the cursor are read back from
# screenshots on the way, the last time just before the key that completes the picture. The
# completing key opens the name-and-password dialog (a fresh results file: the time enters the
# top ten); Esc closes it, the close box ends the game with status 0. Every check leaves a
# screenshot in the artefact folder: $VEMORA_E2E_ARTIFACTS when set, else the third argument.
# Run on a screen of its own (xvfb.sh); arguments: the program folder, the puzzles folder, the
# artefact folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"
artifacts_in "${VEMORA_E2E_ARTIFACTS:-${3:-$PWD/e2e-artifacts/keyboard-solve}}"
started=$SECONDS

e2e_workspace
# English, no language dialog; a results file of the test's own, empty, so any time enters the
# top ten.
own_settings 'LengDialog=0\nleng=3\n'
copy_program "$bin"
picture=$(ls "$puzzles"/003-*.txt)

e2e_logs=("$work/vemora.log")
start_wm "$work/openbox.log"
start_a11y
e2e_on_fail() {
    game_state
}

# expect NAME ROW...: what each cell must show, for check_board ("#" black, "x" marked blank,
# "." untouched), as $work/NAME.txt.
expect() {
    local name=$1
    shift
    { printf 'expected: %s\n\n' "$name"; printf '%s\n' "$@"; } >"$work/$name.txt"
}

# The keys below solve the mushroom as drawn.
mushroom=("..####.." ".##..##." "###..###" "########" "#.#..#.#" "...##..." "...##..." "..####..")
[ "$(sed -n '/^$/,$p' "$picture" | sed '/^$/d')" = "$(printf '%s\n' "${mushroom[@]}")" ] ||
    fail "$picture is not the mushroom these keys solve"

# keys KEY...: the keys, in turn, to the window with the keyboard (the board's, $main).
keys() {
    xdotool key --delay 30 "$@"
}

# ------------------------------------------------------------------------------------------
step "puzzle 3 chosen in the selection dialog"
xdotool mousemove 0 0
"$work/bin/vemora" >>"$work/vemora.log" 2>&1 &
pid=$!
selection=$(wait_window '^Vemora$' 30)
wait_focus "$selection"
xdotool key ctrl+a
xdotool type --delay 40 3
xdotool key Return
main=$(wait_window '^Vemora №3$')
wait_gone '^Vemora$'
# Off the middle of the screen, where the name-and-password dialog will open.
xdotool windowmove --sync "$main" 40 60 || true
wait_focus "$main"
find_cells "$main" 100
expect untouched "........" "........" "........" "........" "........" "........" "........" "........"
check_board "$work/untouched.txt" board-untouched
no_window '^Login$' || fail "the name dialog came before any move"

step "the first arrow shows the cursor on row 1, column 1"
import -window root "$work/board.ppm"
! python3 "$here/cursor_at.py" "$work/board.ppm" ${board_area//,/ } 2>/dev/null ||
    fail "a keyboard cursor is drawn before any key"
keys Right
check_cursor 1 1

step "X marks the cursor's cell blank; Down, then Space paints"
keys x Down space
check_cursor 2 1
expect blank-and-black "x......." "#......." "........" "........" "........" "........" "........" "........"
check_board "$work/blank-and-black.txt" board-blank-and-black

step "Delete erases the cursor's cell"
keys Delete
expect erased "x......." "........" "........" "........" "........" "........" "........" "........"
check_board "$work/erased.txt" board-erased

step "rows 1 to 4: Space at a run's start, Shift+Space at its end; Home and End"
# Row 1, ink 3-6, from row 2 column 1.
keys Up Right Right space Right Right Right shift+space
# Row 2, ink 2-3 and 6-7: two single cells, then a line.
keys Down Home Right space Right space Right Right Right space Right shift+space
# Row 3, ink 1-3 and 6-8: End reaches the last column.
keys Down Home space Right Right shift+space Right Right Right space End shift+space
# Row 4, all ink: a line from its end back to its start.
keys Down space Home shift+space
check_cursor 4 1
expect top-half "x.####.." ".##..##." "###..###" "########" "........" "........" "........" "........"
check_board "$work/top-half.txt" board-top-half

step "rows 5 to 8 but one key: Shift+Space down and up a column, Shift+X blanks a line"
# Row 5, ink 1, 3, 6 and 8: single cells.
keys Down space Right Right space Right Right Right space End space
# Rows 6 and 7, ink 4-5: column 4 down, column 5 up.
keys Down Home Right Right Right space Down shift+space
keys Right space Up shift+space
# Row 7, columns 1-3 marked blank as a line.
keys Down Home x Right Right shift+x
# Row 8, ink 3-6: its first cell, then the cursor to its last.
keys Down space Right Right Right
check_cursor 8 6
expect all-but-one "x.####.." ".##..##." "###..###" "########" "#.#..#.#" "...##..." "xxx##..." "..#....."
check_board "$work/all-but-one.txt" board-all-but-one
no_window '^Login$' || fail "the name dialog came before the picture was complete"

step "Shift+Space completes the picture: the name dialog"
keys shift+space
login=$(wait_window '^Login$')
# The blank marks stay white: blank cells may be marked or left untouched.
check_board "$picture" board-solved check
wait_drawn "$login"
shot name-dialog >/dev/null

step "Esc closes the name dialog"
wait_focus "$login"
keys Escape
wait_gone '^Login$'
no_window 'TOP 10' || fail "the results window opened though nothing was recorded"
wait_focus "$main"
shot dialog-closed >/dev/null

step "the game closed by its close box"
keys alt+F4
wait_ended 10
[ "$status" -eq 0 ] || fail "the program ended: $(status_text "$status")"

echo "the keyboard solve took $((SECONDS - started)) s; screenshots in $e2e_artifacts"
