# Helpers of the end-to-end scripts: numbered steps that name themselves when they fail, waiting
# for windows by title, screenshots kept as artefacts, and the window manager. Sourced, not run.

e2e_step_no=0
e2e_step_name="start"
e2e_artifacts=""
e2e_logs=()  # files copied beside the screenshots when a step fails

# Any command that fails unexpectedly fails the step it belongs to, by name.
set -o errtrace
trap 'fail "a command failed: $BASH_COMMAND"' ERR

# step NAME: the next step; its number prefixes its screenshots and any failure.
step() {
    e2e_step_no=$((e2e_step_no + 1))
    e2e_step_name=$1
    printf '== step %02d: %s\n' "$e2e_step_no" "$e2e_step_name"
}

e2e_reported=$(mktemp)
fail() {
    trap - ERR
    # A step that failed inside $(...) has told already; its caller only stops.
    [ -s "$e2e_reported" ] && exit 1
    echo reported >"$e2e_reported"
    printf 'FAILED at step %02d (%s): %s\n' "$e2e_step_no" "$e2e_step_name" "$*" >&2
    if declare -F e2e_on_fail >/dev/null; then e2e_on_fail >&2 || true; fi
    if [ -n "$e2e_artifacts" ]; then
        import -window root "$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-failed.png" 2>/dev/null || true
        # The programs' own words are kept beside the screenshots.
        for log in "${e2e_logs[@]}"; do [ -f "$log" ] && cp "$log" "$e2e_artifacts/" || true; done
        echo "screenshots: $e2e_artifacts" >&2
    fi
    exit 1
}

# artifacts_in DIR: screenshots go there, emptied first.
artifacts_in() {
    e2e_artifacts=$1
    mkdir -p "$e2e_artifacts"
    rm -f "$e2e_artifacts"/*.png "$e2e_artifacts"/*.pdf "$e2e_artifacts"/*.log
}

# shot NAME: the whole screen as NN-NAME.png of the current step; prints the file's path.
shot() {
    local file
    file="$e2e_artifacts/$(printf '%02d' "$e2e_step_no")-$1.png"
    import -window root "$file" || fail "no screenshot $file"
    echo "$file"
}

# wait_window PATTERN [SECONDS]: the id of a visible window whose title matches PATTERN. Twenty
# seconds by default: a busy machine may take long to lay a puzzle out.
wait_window() {
    local pattern=$1 tries=$((${2:-20} * 10)) id
    for _ in $(seq 1 "$tries"); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    # A window the program has but the screen does not show: say so, it is not a slow start.
    id=$(xdotool search --name "$pattern" 2>/dev/null | tail -n 1) || true
    if [ -n "$id" ]; then
        fail "the window titled /$pattern/ exists but is not shown on the screen" \
             "($(xwininfo -id "$id" 2>/dev/null | awk '/Map State/ { print $3 }'))"
    fi
    local shown
    shown=$(for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
                printf "'%s' " "$(xdotool getwindowname "$w" 2>/dev/null)"
            done) || true
    fail "no window titled /$pattern/ within ${2:-20} s (visible: $shown)"
}

# wait_gone PATTERN [SECONDS]: until no visible window's title matches PATTERN.
wait_gone() {
    local pattern=$1 tries=$((${2:-10} * 10))
    for _ in $(seq 1 "$tries"); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window titled /$pattern/ is still open after ${2:-10} s"
}

# wait_file PATH [SECONDS]: until PATH exists and is not empty.
wait_file() {
    local tries=$((${2:-10} * 10))
    for _ in $(seq 1 "$tries"); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "no file $1 within ${2:-10} s"
}

# focus ID: the window takes the keyboard, as a click on its title would give it.
focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
    sleep 0.2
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

# start_wm: Openbox on the virtual screen, so windows get focus, stacking and close boxes as on a
# desktop. Waits until it has taken over the screen.
start_wm() {
    openbox --sm-disable >"${1:-/dev/null}" 2>&1 &
    e2e_wm_pid=$!
    for _ in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "the window manager did not start within 30 s: $(cat "${1:-/dev/null}")"
}

# wait_focus ID [SECONDS]: asks the window manager to give window ID the keyboard, and waits until
# it has it, so that the keys sent next reach that window and no other.
wait_focus() {
    local tries=$((${2:-10} * 20)) i
    for ((i = 0; i < tries; i++)); do
        # Asked again now and then: a request made while the window was still being mapped is lost.
        if ((i % 20 == 0)); then xdotool windowactivate "$1" >/dev/null 2>&1 || true; fi
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    fail "window $1 did not get the keyboard within ${2:-10} s (it is with $(xdotool getwindowfocus 2>/dev/null || echo none))"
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
