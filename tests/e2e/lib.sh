# Helpers of the end-to-end scripts: numbered steps that name themselves when they fail, waits
# that poll what they wait for until a deadline, windows found by title, menus walked by the texts
# of their items, screenshots kept as artefacts, and the window manager. Sourced, not run.
#
# Nothing here sleeps a fixed time before looking: every wait polls its check (a window, a file, a
# screenshot's pixels) until it holds, and fails after its deadline naming what it waited for.
# The script's variable pid, while set, is the game's process: a wait fails at once when the game
# ends before what it waits for comes.

e2e_step_no=0
e2e_step_name="start"
e2e_artifacts=""
e2e_logs=()  # files copied beside the screenshots when a step fails
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# python3 is run many times a second while polling: the interpreter itself, found once, not a
# version manager's launcher script in front of it that takes longer to start than the check.
e2e_python=$(command python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || e2e_python=
[ -x "$e2e_python" ] || e2e_python=$(command -v python3)
python3() {
    "$e2e_python" "$@"
}

# Any command that fails unexpectedly fails the step it belongs to, by name.
set -o errtrace
trap 'fail "a command failed: $BASH_COMMAND"' ERR

# step NAME: the next step; its number prefixes its screenshots and any failure. Its line tells
# the seconds since the first step began, so a slow step shows in the log.
e2e_began=
step() {
    local now=${EPOCHREALTIME/[.,]/}
    e2e_began=${e2e_began:-$now}
    e2e_step_no=$((e2e_step_no + 1))
    e2e_step_name=$1
    printf '== step %02d at %d.%d s: %s\n' "$e2e_step_no" $(((now - e2e_began) / 1000000)) \
        $(((now - e2e_began) / 100000 % 10)) "$e2e_step_name"
}

# game_state: one line on the game of $pid for a failed step: not started, still running, or how
# it ended (its status collected).
game_state() {
    if [ -z "${pid:-}" ]; then
        echo "the game was not running"
    elif kill -0 "$pid" 2>/dev/null; then
        echo "the game is still running"
    else
        local status=0
        wait "$pid" || status=$?
        echo "the game had ended: $(status_text "$status")"
    fi
}

e2e_reported=$(mktemp)
# fail MESSAGE: names the step and MESSAGE, then the script's e2e_on_fail, a screenshot and the
# logs. Inside $(...) only the message is told; the script's own shell, which stops next, adds the
# rest, so that e2e_on_fail sees the script's processes as its own.
fail() {
    trap - ERR
    if [ ! -s "$e2e_reported" ]; then
        echo reported >"$e2e_reported"
        printf 'FAILED at step %02d (%s): %s\n' "$e2e_step_no" "$e2e_step_name" "$*" >&2
    fi
    ((BASH_SUBSHELL == 0)) || exit 1
    [ "$(cat "$e2e_reported")" = reported ] || exit 1
    echo told >"$e2e_reported"
    if declare -F e2e_on_fail >/dev/null; then e2e_on_fail >&2 || true; fi
    if [ -n "$e2e_artifacts" ]; then
        # What the game's windows and menus held, as the accessibility bus shows them.
        if [ -n "${E2E_A11Y_BUS:-}" ] && [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
            python3 "$e2e_here/a11y.py" tree "$pid" \
                >"$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-windows.txt" 2>&1 || true
        fi
        import -window root "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-failed.png" 2>/dev/null || true
        # The programs' own words are kept beside the screenshots.
        for log in "${e2e_logs[@]}"; do [ -f "$log" ] && cp "$log" "$e2e_artifacts/" || true; done
        echo "screenshots: $e2e_artifacts" >&2
    fi
    exit 1
}

# wait_until SECONDS COMMAND [ARGUMENT...]: runs COMMAND until it succeeds, at most SECONDS
# (a whole number); what it prints on its success is passed on. After the deadline, or as soon
# as the game has ended without it, the step fails naming COMMAND and what it last said. COMMAND
# should say on stderr why it does not hold yet: that is the failure's explanation. COMMAND runs
# in this shell, so the variables it sets stay set; its words pass through two files in $work.
wait_until() {
    poll_until "$@" && return 0
    if ((e2e_hopeless)); then
        fail "gave up at once on: ${*:2}${e2e_said:+ ($e2e_said)}"
    fi
    fail "waited $1 s ($e2e_tries tries) for: ${*:2}${e2e_said:+ (last: $e2e_said)}"
}

# poll_until SECONDS COMMAND [ARGUMENT...]: as wait_until, but the deadline only makes it return
# 1, with COMMAND's last words in $e2e_said, for a caller that has another way to go on; and
# COMMAND returning 2 ends the polling at once, as hopeless. A game that ends still fails the step.
poll_until() {
    local seconds=$1 deadline status
    shift
    local out=${work:?}/.wait-out err=$work/.wait-err
    e2e_tries=0
    e2e_said=
    e2e_hopeless=0
    deadline=$((${EPOCHREALTIME/[.,]/} + seconds * 1000000))
    while :; do
        e2e_tries=$((e2e_tries + 1))
        status=0
        "$@" >"$out" 2>"$err" || status=$?
        if ((status == 0)); then
            [ ! -s "$out" ] || cat "$out"
            return 0
        fi
        ((status != 2)) || { e2e_hopeless=1; break; }
        if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
            # One more look: what was awaited may have come just before the end.
            if "$@" >"$out" 2>"$err"; then
                [ ! -s "$out" ] || cat "$out"
                return 0
            fi
            e2e_said=$(tail -n 5 "$err")
            fail "the game ended while waiting for: $*${e2e_said:+ (last: $e2e_said)}"
        fi
        ((${EPOCHREALTIME/[.,]/} < deadline)) || break
        sleep 0.05
    done
    e2e_said=$(tail -n 8 "$err")
    return 1
}

# artifacts_in DIR: screenshots go there, emptied first.
artifacts_in() {
    e2e_artifacts=$1
    mkdir -p "$e2e_artifacts"
    rm -f "$e2e_artifacts"/*.png "$e2e_artifacts"/*.pdf "$e2e_artifacts"/*.log "$e2e_artifacts"/*.txt
}

# shot NAME: the whole screen as NN-NAME.png of the current step; prints the file's path.
shot() {
    local file
    file="$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-$1.png"
    import -window root "$file" || fail "no screenshot $file"
    echo "$file"
}

# ---- windows ----

# visible_window PATTERN: the id of the newest visible window whose title matches PATTERN.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) || true
    if [ -z "$id" ]; then
        # A window the program has but the screen does not show: say so, it is not a slow start.
        id=$(xdotool search --name "$1" 2>/dev/null | tail -n 1) || true
        if [ -n "$id" ]; then
            echo "the window titled /$1/ exists but is not shown on the screen" \
                 "($(xwininfo -id "$id" 2>/dev/null | awk '/Map State/ { print $3 }'))" >&2
        else
            local shown w
            shown=$(for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
                        printf "'%s' " "$(xdotool getwindowname "$w" 2>/dev/null)"
                    done) || true
            echo "no window titled /$1/; visible: $shown" >&2
        fi
        return 1
    fi
    echo "$id"
}

# wait_window PATTERN [SECONDS]: the id of a visible window whose title matches PATTERN. Twenty
# seconds by default: a busy machine may take long to lay a puzzle out.
wait_window() {
    wait_until "${2:-20}" visible_window "$1"
}

# no_window PATTERN: no visible window's title matches PATTERN.
no_window() {
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then
        echo "a window titled /$1/ is still shown" >&2
        return 1
    fi
}

# wait_gone PATTERN [SECONDS]: until no visible window's title matches PATTERN.
wait_gone() {
    wait_until "${2:-10}" no_window "$1"
}

# window_shown ID: window ID is still on the screen.
window_shown() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# window_closed ID: window ID is no longer on the screen.
window_closed() {
    if window_shown "$1"; then
        echo "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) is still shown" >&2
        return 1
    fi
}

# file_written PATH: PATH exists and is not empty.
file_written() {
    [ -s "$1" ] || { echo "no file $1 yet" >&2; return 1; }
}

# wait_file PATH [SECONDS]: until PATH exists and is not empty.
wait_file() {
    wait_until "${2:-10}" file_written "$1"
}

# has_focus ID: window ID has the keyboard. When it does not get it by itself within half a
# second, the window manager is asked for it, and again each second (a request made while the
# window is still being mapped is lost); not at once, since a request still on its way when the
# window has the keyboard already may move the keyboard about later, and close an open menu.
e2e_focus_asks=0
has_focus() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || true
    [ "$focused" = "$1" ] && return 0
    # Without a window manager, the X server is asked directly.
    if ((++e2e_focus_asks % 20 == 10)); then
        xdotool windowactivate "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1 || true
    fi
    echo "the keyboard is with window ${focused:-none} ($(xdotool getwindowname "${focused:-0}" 2>/dev/null))" >&2
    return 1
}

# wait_focus ID [SECONDS]: asks the window manager to give window ID the keyboard, and waits until
# it has it, so that the keys sent next reach that window and no other.
wait_focus() {
    e2e_focus_asks=0
    wait_until "${2:-10}" has_focus "$1"
}

# geometry ID: sets X, Y, WIDTH, HEIGHT of the window's inside on the screen. xwininfo, since
# xdotool counts a window manager's title bar twice.
geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "no window $1"
    X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# wider_than ID PIXELS: the inside of window ID is more than PIXELS wide.
wider_than() {
    geometry "$1"
    ((WIDTH > $2)) || { echo "window $1 is $WIDTH pixels wide, not more than $2" >&2; return 1; }
}


# drawn ID: window ID shows the same as at the last look, and more than one colour: it has been
# drawn and is not being drawn any more. Polled by wait_drawn.
e2e_last_sum=
drawn() {
    local sum colours
    geometry "$1"
    sum=$(import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1)
    if [ "$sum" != "$e2e_last_sum" ]; then
        e2e_last_sum=$sum
        echo "window $1 was still changing" >&2
        return 1
    fi
    colours=$(import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" -format %k info: 2>/dev/null) || colours=0
    ((colours > 1)) || { echo "window $1 is all one colour" >&2; return 1; }
}

# wait_drawn ID [SECONDS]: until window ID has been drawn and stays as it is, before a screenshot
# that is kept as a picture of that moment.
wait_drawn() {
    e2e_last_sum=
    wait_until "${2:-10}" drawn "$1"
}

# ended PID: the process has ended.
ended() {
    if kill -0 "$1" 2>/dev/null; then
        echo "process $1 is still running" >&2
        return 1
    fi
}

# wait_ended [SECONDS]: until the game ($pid) has ended; then its status is in $status and pid is
# cleared.
wait_ended() {
    wait_until "${1:-10}" ended "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
}

# ---- the window manager ----

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    echo "no window manager has taken over the screen" >&2
    return 1
}

# start_wm [LOG]: Openbox on the virtual screen, so windows get focus, stacking and close boxes as
# on a desktop; none when one runs already (xvfb.sh --openbox), whose words are then kept with the
# logs. Waits until it has taken over the screen.
start_wm() {
    if wm_running 2>/dev/null; then
        [ -z "${E2E_WM_LOG:-}" ] || e2e_logs+=("$E2E_WM_LOG")
        return 0
    fi
    openbox --sm-disable >"${1:-/dev/null}" 2>&1 &
    e2e_wm_pid=$!
    wait_until 30 wm_running
}

# ---- menus, by the texts of their items ----

# start_a11y: a desktop session bus with the accessibility bus on it, as a desktop has, for the
# games started after it: menus are then found by their texts (menu_pick). Needs HOME set to the
# test's own folder first: the accessibility bus's socket lies in it. Stopped by stop_a11y.
e2e_bus_pid=
start_a11y() {
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing: install the package dbus-daemon"
    command -v busctl >/dev/null || fail "busctl is missing: install the package systemd"
    [ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
        fail "the accessibility bus is missing: install the package at-spi2-core"
    e2e_bus_file=$(mktemp)
    dbus-daemon --session --nofork --print-address=3 3>"$e2e_bus_file" >/dev/null 2>&1 &
    e2e_bus_pid=$!
    wait_until 10 e2e_bus_address
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$e2e_bus_file")
    export DBUS_SESSION_BUS_ADDRESS
    # The session bus starts the accessibility bus (at-spi-bus-launcher) when first asked for it.
    E2E_A11Y_BUS=$(wait_until 20 e2e_a11y_address)
    export E2E_A11Y_BUS
    # Qt's programs speak to it as when a screen reader runs.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
e2e_bus_address() {
    # The address is whole when its line has ended.
    local line
    read -r line <"$e2e_bus_file" && [ -n "$line" ] && return 0
    echo "dbus-daemon has not told its address" >&2
    kill -0 "$e2e_bus_pid" 2>/dev/null || fail "dbus-daemon ended at its start"
    return 1
}
e2e_a11y_address() {
    local answer
    answer=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" call org.a11y.Bus /org/a11y/bus org.a11y.Bus GetAddress) ||
        return 1
    # s "unix:path=…"
    answer=${answer#s \"}
    echo "${answer%\"}"
}

stop_a11y() {
    [ -n "$e2e_bus_pid" ] || return 0
    # The accessibility bus's launcher goes with the session bus, and its bus with it.
    kill "$e2e_bus_pid" 2>/dev/null || true
    wait "$e2e_bus_pid" 2>/dev/null || true
    e2e_bus_pid=
    rm -f "$e2e_bus_file"
}

# e2e_app: the game's ($pid) bus name on the accessibility bus, in $e2e_app_bus; looked up once
# for each game.
e2e_app_pid=
e2e_app() {
    [ "$e2e_app_pid" = "$pid" ] && return 0
    e2e_app_bus=$(wait_until 10 python3 "$e2e_here/a11y.py" app "$pid")
    e2e_app_pid=$pid
}

# e2e_below BUS PATH NAME...: a11y.py below; 2 (hopeless) when a name is not in the game at all.
e2e_below() {
    local status=0
    python3 "$e2e_here/a11y.py" below "$@" || status=$?
    ((status != 3)) || return 2
    return "$status"
}

# look BUS PATH: sets lx ly lw lh lenabled lshowing lhighlighted lchecked of the object.
look() {
    local found
    found=$(python3 "$e2e_here/a11y.py" look "$1" "$2") || return 1
    read -r lx ly lw lh lenabled lshowing lhighlighted lchecked <<<"$found"
}

# on_screen BUS PATH [highlighted]: the object is on the screen (and highlighted, as the pointer
# over a menu item makes it); 2 (hopeless) when the submenu's item it opens from
# ($e2e_menu_parent) has left the screen meanwhile: its menu has closed.
on_screen() {
    if [ -n "${e2e_menu_parent:-}" ]; then
        look $e2e_menu_parent || return 1
        ((lshowing == 1)) || { echo "the menu holding its submenu's item has closed" >&2; return 2; }
    fi
    look "$1" "$2" || return 1
    ((lshowing == 1 && lw > 0 && lh > 0)) || { echo "not on the screen (${e2e_item_name:-})" >&2; return 1; }
    [ -z "${3:-}" ] || ((lhighlighted == 1)) || { echo "not highlighted (${e2e_item_name:-})" >&2; return 1; }
}

# menu_pick [--shot NAME] MENU ITEM [ITEM...]: as a player picks from the game's menu bar: a
# click on MENU, the pointer on each submenu's ITEM in turn until the next one opens, and a click
# on the last ITEM, each found on the screen by its text through the accessibility bus
# (start_a11y). The last item must be enabled; its check mark before the click is left in
# $mchecked. --shot takes a screenshot NAME with the menus open and the last item highlighted,
# just before the click. Menus that close before the click (a submenu left behind as the pointer
# jumps into it, a desktop that takes the keyboard from the window meanwhile) are opened again,
# three times at most: the click is made only while the item is seen highlighted.
menu_pick() {
    local name= attempt i node
    if [ "$1" = --shot ]; then
        name=$2
        shift 2
    fi
    e2e_names=("$@")
    e2e_nodes=()
    # Where each item is in the game, shown or not, looked up once, each below the one before.
    e2e_app
    node="$e2e_app_bus root"
    for ((i = 0; i < $#; i++)); do
        # shellcheck disable=SC2086
        poll_until 10 e2e_below $node "${e2e_names[i]}" >"$work/.node" ||
            fail "the game has no menu item '${e2e_names[*]:0:i+1}' ($e2e_said)"
        node=$(<"$work/.node")
        e2e_nodes+=("$node")
    done
    for attempt in 1 2 3; do
        e2e_menu_try "$name" && return 0
        echo "the menus closed before '$*' was clicked ($e2e_said); opened again"
    done
    fail "the menus closed three times before '$*' could be picked (last: $e2e_said)"
}
e2e_menu_try() {
    local name=$1 last=$((${#e2e_nodes[@]} - 1)) i node
    e2e_menu_parent=
    # The menu bar's title opens its menu, unless it is open still from the attempt before.
    # shellcheck disable=SC2086
    if ! on_screen ${e2e_nodes[1]} 2>/dev/null; then
        look ${e2e_nodes[0]} || fail "the menu bar's '${e2e_names[0]}' is not on the bus"
        xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2)) click 1
    fi
    for ((i = 1; i <= last; i++)); do
        node=(${e2e_nodes[i]})
        e2e_item_name="${e2e_names[*]:0:i+1}"
        ((i == 1)) || e2e_menu_parent=${e2e_nodes[i - 1]}
        poll_until 10 on_screen "${node[@]}" || break
        # A submenu opens while the pointer rests on its item.
        xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2))
        ((i == last)) || continue
        ((lenabled == 1)) || fail "the menu item '${e2e_names[*]}' is greyed"
        mchecked=$lchecked
        poll_until 10 on_screen "${node[@]}" highlighted || break
        [ -z "$name" ] || shot "$name" >/dev/null
        # Once more just before the click.
        e2e_said=$(on_screen "${node[@]}" highlighted 2>&1) || break
        xdotool click 1
        e2e_menu_parent=
        return 0
    done
    e2e_menu_parent=
    return 1
}

# ---- the board ----
# These need $work, a scratch folder, and $picture, the puzzle's source picture.

# board_points MODE ZOOM: board_points.py on a fresh screenshot of the board's window ($board_id).
e2e_board_points() {
    local mode=$1 zoom=$2 expected=${3:-$picture}
    import -window root "$work/board.ppm" || return 1
    python3 "$e2e_here/board_points.py" "$work/board.ppm" "$expected" "$mode" "$board_area" "$zoom"
}

# find_cells ID ZOOM: every cell's screen point in the associative array at ("row,column" ->
# "x y"), as board_points.py finds the grid in a screenshot of window ID at ZOOM percent; polled
# until the grid has been drawn. Sets board_area and board_zoom for the checks below.
find_cells() {
    geometry "$1"
    board_area="$X,$Y,$WIDTH,$HEIGHT"
    board_zoom=$2
    local r c x y
    wait_until 20 e2e_board_points points "$board_zoom" >"$work/points"
    declare -gA at=()
    while read -r r c x y; do at[$r,$c]="$x $y"; done <"$work/points"
}

# board_shows EXPECTED [MODE]: a screenshot of the board reads back as EXPECTED says (a picture
# for board_points.py's mode MODE, "expect" by default); kept as $work/board-shown.ppm.
board_shows() {
    e2e_board_points "${2:-expect}" "$board_zoom" "$1" || return 1
    cp "$work/board.ppm" "$work/board-shown.ppm"
}

# check_board EXPECTED NAME [MODE]: until the board reads back as EXPECTED says; its screenshot
# is kept as NAME.
check_board() {
    wait_until 10 board_shows "$1" "${3:-expect}"
    convert "$work/board-shown.ppm" "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-$2.png"
}

# click_cell ROW COLUMN [BUTTON] [MODIFIER]: a click at the cell, with a key held when asked.
click_cell() {
    local xy=(${at[$1,$2]})
    if [ -n "${4:-}" ]; then
        xdotool mousemove "${xy[0]}" "${xy[1]}" keydown "$4" click "${3:-1}" keyup "$4"
    else
        xdotool mousemove "${xy[0]}" "${xy[1]}" click "${3:-1}"
    fi
}

# drag_cells ROW FIRST LAST: the left button pressed on the first cell, carried along the row to
# the last and let go there.
drag_cells() {
    local from=(${at[$1,$2]}) to=(${at[$1,$3]})
    xdotool mousemove "${from[0]}" "${from[1]}" mousedown 1 mousemove "${to[0]}" "${to[1]}" mouseup 1
}

# cursor_on ROW COLUMN: a screenshot of the board's window shows the keyboard's cell cursor on
# the cell (find_cells first): the cell whose middle is nearest to the cursor's ring's middle.
cursor_on() {
    local xy key best= d min=
    import -window root "$work/board.ppm" || return 1
    xy=($(python3 "$e2e_here/cursor_at.py" "$work/board.ppm" ${board_area//,/ })) || return 1
    for key in "${!at[@]}"; do
        local p=(${at[$key]})
        d=$(((p[0] - xy[0]) ** 2 + (p[1] - xy[1]) ** 2))
        [ -n "$min" ] && ((d >= min)) || { min=$d; best=$key; }
    done
    [ "$best" = "$1,$2" ] ||
        { echo "the cursor is on row ${best%,*} column ${best#*,}, not row $1 column $2" >&2; return 1; }
}

# check_cursor ROW COLUMN: until the board shows the keyboard's cursor on the cell.
check_cursor() {
    wait_until 10 cursor_on "$1" "$2"
}

# runs_of_row ROW: the runs of ink of the picture's row, as "first:last" columns.
runs_of_row() {
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' | sed -n "${1}p" |
        awk '{ n = length($0); s = 0
               for (i = 1; i <= n + 1; i++) { ch = substr($0, i, 1)
                   if (ch == "#" && !s) s = i
                   if (ch != "#" && s) { printf "%d:%d ", s, i - 1; s = 0 } } }'
}

# picture_rows: the number of rows of the picture.
picture_rows() {
    sed -n '/^$/,$p' "$picture" | sed '/^$/d' | wc -l
}

# ---- the end ----

# e2e_stop: ends what the helpers and the script started (the game in $pid, the buses, the window
# manager) and removes the helpers' files; the first thing of the script's EXIT trap. Nothing in
# it fails the step: the game may have ended already.
e2e_stop() {
    trap - ERR
    set +e
    [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null
    stop_a11y
    [ -z "${e2e_wm_pid:-}" ] || kill "$e2e_wm_pid" 2>/dev/null
    rm -f "$e2e_reported"
}

# e2e_workspace: a folder of the script's own in $work, removed when the script ends, after
# e2e_stop. A script with more to end keeps its own EXIT trap instead.
e2e_workspace() {
    work=$(mktemp -d)
    pid=
    trap 'e2e_stop; rm -rf "$work"' EXIT
}

# own_settings [START_LINES]: the game's settings, data and home inside $work, so nothing of the
# player's is read or written; with START_LINES (printf's format, such as 'leng=3\n'), the settings
# store's "start" group holds them. The program is made to use the screen, not the offscreen
# platform of the widget tests.
own_settings() {
    export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    mkdir -p "$XDG_CONFIG_HOME"
    if [ $# -gt 0 ]; then
        mkdir -p "$XDG_CONFIG_HOME/Vemora"
        # shellcheck disable=SC2059
        printf "[start]\n$1" >"$XDG_CONFIG_HOME/Vemora/Vemora.conf"
    fi
    unset QT_QPA_PLATFORM
}

# copy_program BIN: the program, its collection and help files from BIN in $work/bin, so the
# results file it writes beside itself is the test's own, and empty.
copy_program() {
    mkdir -p "$work/bin"
    cp "$1/vemora" "$1/Vemora.dat" "$1"/*.hlp "$work/bin/"
}

# status_text STATUS: a process's exit status in words; a status above 128 is the shell's way of
# saying that a signal ended the process.
status_text() {
    if (($1 > 128)); then
        echo "signal $(($1 - 128)) (SIG$(kill -l $(($1 - 128)) 2>/dev/null || echo '?'))"
    else
        echo "exit status $1"
    fi
}
