#!/usr/bin/env bash
# Prints puzzle 3 through a real print queue: a print scheduler (cupsd) of the test's own, on its
# own socket and folders, whose only queue, the default one, is the PDF virtual printer
# (cups-pdf). File > Print > Pure before any move, then, with the puzzle solved by clicks, File >
# Print > Solved; each time the game's question is answered OK, the job must pass the queue and
# come out as a PDF, whose page is read back with pdftoppm: the grid at its on-screen size, every
# cell of the blank page white, of the solved page dark where the picture has ink and white
# elsewhere. The machine's own scheduler and queues are never used or changed.
# Needs root: cups-pdf runs only as root, and reads its settings from /etc/cups, where a file of
# this run (cups-pdf-vemora-e2e-PID.conf) sends the pages to the test's folder; it is removed at
# the end. Run on a screen of its own (xvfb.sh); arguments: the program folder, the puzzles
# folder, the artefact folder.
set -euo pipefail
bin=$1
puzzles=$2
here=$(cd "$(dirname "$0")" && pwd)
# File > Print is reached by the texts of its items, read through the desktop's accessibility bus.
# cupsd and lpadmin live in sbin, which a plain user's PATH may lack.
export PATH=$PATH:/usr/sbin:/sbin

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: printing through cups-pdf needs root (the test command runs it as root on CI)"
    exit 77
fi

# shellcheck source=lib.sh
. "$here/lib.sh"
artifacts_in "${VEMORA_E2E_ARTIFACTS:-${3:-$PWD/e2e-artifacts/print-cups}}"
started=$SECONDS

work=$(mktemp -d)
# The scheduler runs its filters as the user lp, who must reach the spool folder inside.
chmod 711 "$work"
spool=$work/cups
out=$work/out
queue=VemoraPDF
instance=vemora-e2e-$$
instance_conf=/etc/cups/cups-pdf-$instance.conf
pid=
cupsd_pid=
cleanup() {
    e2e_stop
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    rm -f "$instance_conf"
    rm -rf "$work"
}
trap cleanup EXIT

# What was going on when a step failed: the game, the queue, the scheduler's and cups-pdf's logs.
e2e_logs=("$work/vemora.log" "$work/openbox.log" "$spool/log/error_log" "$spool/log/cups-pdf-${queue}_log")
e2e_on_fail() {
    game_state
    if [ -n "$cupsd_pid" ]; then
        echo "--- the queue:"
        lpstat -p "$queue" -W all -o "$queue" 2>&1 || true
        echo "--- the scheduler's last words:"
        grep -E '^[EW] |\[Job [0-9]+\] (Job|PID|Backend|Printer)' "$spool/log/error_log" 2>/dev/null | tail -n 20 || true
    fi
    echo "--- the game's output:"
    tail -n 20 "$work/vemora.log" 2>/dev/null || true
}

# ------------------------------------------------------------------------------------------
step "a print scheduler of our own"
for tool in cupsd lpadmin lpstat pdftoppm; do
    command -v "$tool" >/dev/null || fail "$tool is missing: install cups and poppler-utils"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing: install printer-driver-cups-pdf"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || fail "no $ppd: install printer-driver-cups-pdf"
# Settings files of runs that were killed before they could remove theirs.
for stale in /etc/cups/cups-pdf-vemora-e2e-*.conf; do
    [ -e "$stale" ] || continue
    other=${stale##*-e2e-}
    kill -0 "${other%.conf}" 2>/dev/null || rm -f "$stale"
done
mkdir -p "$spool/etc" "$spool/spool" "$spool/log" "$spool/cache" "$spool/run" "$spool/pdf-spool" "$spool/gs-tmp" "$out"
# Every folder the scheduler would use is the test's, the printcap too; clients reach it only
# through its socket. No authentication: nobody else can reach the socket's folder.
cat >"$spool/cups-files.conf" <<EOF
ServerRoot $spool/etc
RequestRoot $spool/spool
CacheDir $spool/cache
StateDir $spool/run
ErrorLog $spool/log/error_log
AccessLog $spool/log/access_log
PageLog $spool/log/page_log
Printcap $spool/run/printcap
SystemGroup root
EOF
cat >"$spool/cupsd.conf" <<EOF
Listen $spool/cups.sock
LogLevel debug
Browsing No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# This queue's pages go to our folder, each named with its job number.
cat >"$instance_conf" <<EOF
Out $out
Spool $spool/pdf-spool
GSTmp $spool/gs-tmp
Log $spool/log
LogType 7
Label 2
EOF
export CUPS_SERVER=$spool/cups.sock
# Nothing but the scheduler names the default printer.
unset PRINTER LPDEST
cupsd -f -c "$spool/cupsd.conf" -s "$spool/cups-files.conf" >"$work/cupsd.log" 2>&1 &
cupsd_pid=$!
scheduler_answers() {
    lpstat -r 2>/dev/null | grep -q 'is running' && return 0
    kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd ended at its start: $(cat "$work/cupsd.log")"
    echo "cupsd does not answer on $CUPS_SERVER" >&2
    return 1
}
wait_until 30 scheduler_answers

step "the PDF printer is the default destination"
# lpadmin says that printer drivers are deprecated; cups-pdf has no other form.
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" 2>"$work/lpadmin.log" ||
    fail "lpadmin cannot add the PDF printer: $(cat "$work/lpadmin.log")"
lpadmin -d "$queue" || fail "lpadmin cannot make $queue the default"
[ "$(lpstat -d)" = "system default destination: $queue" ] || fail "the default destination is not $queue: $(lpstat -d)"

# No language dialog, English, puzzle 3 offered; the results file the test's own.
own_settings 'LengDialog=0\nleng=3\nnumber%%20kros=3\n'
copy_program "$bin"
picture=$(ls "$puzzles"/003-*.txt)
# The picture as "page" checks read it, and the same grid with no ink: the blank page.
{
    printf '%s\n\n' "blank"
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' | tr '#' '.'
} >"$work/blank.txt"

start_wm "$work/openbox.log"
start_a11y

step "puzzle 3 on the board"
xdotool mousemove 0 0
"$work/bin/vemora" >"$work/vemora.log" 2>&1 &
pid=$!
selection=$(wait_window '^Vemora$')
wait_focus "$selection"
xdotool key Return
main=$(wait_window '^Vemora №3$')
wait_gone '^Vemora$'
xdotool windowmove --sync "$main" 40 60 || true
wait_focus "$main"
# Every cell's screen point, as board_points.py finds the grid in a screenshot of the window.
find_cells "$main" 100

# job_done NAME: print $printed has passed the queue; a message box meanwhile can only say that
# printing failed.
job_done() {
    local jobs
    jobs=$(lpstat -W completed -o "$queue" 2>/dev/null | wc -l) || jobs=0
    ((jobs >= printed)) && return 0
    if xdotool search --onlyvisible --name '^Vemora$' >/dev/null 2>&1; then
        shot "$1-failed" >/dev/null
        fail "the game says that it cannot print"
    fi
    echo "$jobs jobs of $printed have passed the queue" >&2
    return 1
}

# print_page ITEM NAME: File > Print > ITEM, OK to the question; then the job passes the queue
# and its PDF is moved to $work/NAME.pdf. Jobs are counted: the page of print N is the Nth
# completed job.
printed=0
print_page() {
    local item=$1 name=$2 box file
    wait_focus "$main"
    menu_pick --shot "$name-menu" File Print "$item"
    box=$(wait_window '^Vemora$')
    wait_drawn "$box"
    shot "$name-question" >/dev/null
    wait_focus "$box"
    xdotool key Return
    wait_until 10 window_closed "$box"
    printed=$((printed + 1))
    wait_until 60 job_done "$name"
    file=$(ls "$out"/*.pdf 2>/dev/null | head -n 1) || true
    [ -n "$file" ] || fail "the job is done but cups-pdf wrote no PDF into $out"
    [ "$(ls "$out" | wc -l)" -eq 1 ] || fail "more than one page came out: $(ls "$out")"
    [ "$(head -c 5 "$file")" = "%PDF-" ] || fail "$file does not begin with %PDF-"
    mv "$file" "$work/$name.pdf"
    cp "$work/$name.pdf" "$e2e_artifacts/"
}

# read_page NAME PICTURE: the page of $work/NAME.pdf shows the grid at its on-screen size, and its
# cells as PICTURE says.
read_page() {
    local name=$1 page=$work/$1
    # 600 dots per inch, the top left four inches: the page of an 8 by 8 puzzle lies there.
    pdftoppm -r 600 -x 0 -y 0 -W 2400 -H 2400 -singlefile "$page.pdf" "$page" ||
        fail "pdftoppm cannot read $name.pdf"
    convert "$page.ppm" -resize 25% "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-$name-page.png"
    # A board unit is 14 twips on paper: 600 × 14 / 1440 pixels, a cell's 15 units 87.5 pixels.
    python3 "$here/board_points.py" "$page.ppm" "$2" page 0,0,2400,2400 583.33 ||
        fail "the cells of $name.pdf read back wrong"
}

# grid_width NAME: across the middle of the first row of cells of the blank page $work/NAME.ppm,
# the grid's left border and its eighth line stand eight cells apart, 700 pixels at 600 dots per
# inch; a page scaled to fit the sheet would put them elsewhere. Prints the distance found.
grid_width() {
    python3 - "$here" "$work/$1.ppm" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
import board_points
from board_points import dark, find_grid, read_ppm

board_points.PITCH = 87.5
width, height, at = read_ppm(sys.argv[2])
left, top = find_grid((0, 0, width, height), at, 8, dark)
y = int(top + 87.5 / 2)
centres, start = [], None
for x in range(max(left - 10, 0), width):
    if dark(at(x, y)) and start is None:
        start = x
    elif not dark(at(x, y)) and start is not None:
        centres.append((start + x - 1) / 2)
        start = None
if len(centres) < 9:
    sys.exit("only %d grid lines across the first row" % len(centres))
print("%.1f" % (centres[8] - centres[0]))
EOF
}

step "File, Print, Pure: the blank page through the queue"
print_page Pure blank
read_page blank "$work/blank.txt"
apart=$(grid_width blank) || fail "no grid lines to measure on the blank page"
echo "the grid's first eight cells span $apart pixels of 700"
python3 -c "import sys; sys.exit(abs($apart - 700) > 7)" ||
    fail "the page is not printed at its on-screen size: eight cells span $apart pixels, not 700"

step "puzzle 3 solved by clicks"
wait_focus "$main"
r=0
while read -r row; do
    r=$((r + 1))
    for ((c = 1; c <= ${#row}; c++)); do
        [ "${row:c-1:1}" = "#" ] || continue
        click_cell "$r" "$c"
    done
done < <(sed -n '/^$/,$p' "$picture" | sed '/^$/d')
login=$(wait_window '^Login$')
shot solved-board >/dev/null
wait_focus "$login"
xdotool type --delay 30 "Printer"
xdotool key Tab
xdotool type --delay 30 "pw-print"
xdotool key Return
results=$(wait_window 'TOP 10')
wait_gone '^Login$'
wait_focus "$results"
xdotool key alt+F4
wait_gone 'TOP 10'

step "File, Print, Solved: the solved page through the queue"
# Enabled now that the puzzle is solved.
print_page Solved solved
read_page solved "$picture"

step "Quit from the File menu"
wait_focus "$main"
menu_pick File Quit
wait_ended 10
[ "$status" -eq 0 ] || fail "the program ended: $(status_text "$status")"

echo "both pages came through the queue in $((SECONDS - started)) s; pages in $e2e_artifacts"
