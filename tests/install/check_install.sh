#!/usr/bin/env bash
# Installs the build into a throwaway prefix and checks it as a desktop would meet it: the files
# in their places, the desktop entry and metainfo valid, ".krs" files known as saved puzzles and
# given to the game, and the installed game started by its desktop entry's command line from
# another folder, opening a saved puzzle from its installed collection and showing its help.
# Run on a screen of its own (tests/e2e/xvfb.sh); arguments: the build folder, the application id, the saved-puzzle writer.
set -euo pipefail
build=$1
id=$2
make_saved=$3

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# wait_window from the end-to-end scripts; this script's own fail replaces theirs.
source "$(cd "$(dirname "$0")" && pwd)/../e2e/lib.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

for f in bin/vemora share/vemora/Vemora.dat share/vemora/vemora-{rus,ukr,engl,Fran,Germ}.hlp \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || fail "the ${size}px icon is not installed"
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a ${size}px PNG: $(file -b "$png")"
done
# The game must find its data in share/, not beside itself.
[ ! -e "$prefix/bin/Vemora.dat" ] || fail "the collection is installed beside the program"
echo "installed: program, collection, five help files, desktop entry, metainfo, file type, icons"

out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
! grep -E '^[EW]:' <<<"$out" || fail "appstreamcli: $out"
echo "desktop entry and metainfo are valid"

# A desktop of our own: the prefix's share/ is the user's data folder, the system's the rest.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/home" "$work/config/Vemora"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$share XDG_DATA_DIRS=/usr/share
export XDG_CURRENT_DESKTOP=
update-mime-database "$share/mime"
saved="$elsewhere/my puzzle.krs"
"$make_saved" "$share/vemora/Vemora.dat" 3 "$saved"
type=$(xdg-mime query filetype "$saved")
[ "$type" = application/x-vemora-puzzle ] || fail "a .krs file is of type '$type'"
handler=$(xdg-mime query default application/x-vemora-puzzle)
[ "$handler" = "$id.desktop" ] || fail "saved puzzles open with '$handler'"
echo "a .krs file is application/x-vemora-puzzle and opens with $handler"

# Start the game as the file manager would: the entry's command line with the file for %f.
printf '[start]\nLengDialog=0\nleng=3\n' >"$XDG_CONFIG_HOME/Vemora/Vemora.conf"
command=$(sed -n 's/^Exec=//p' "$share/applications/$id.desktop")
command=${command//%f/\"\$saved\"}
eval "argv=($command)"
[ "${argv[0]}" = "$prefix/bin/vemora" ] || fail "the entry starts '${argv[0]}'"
unset QT_QPA_PLATFORM


touch "$work/before-start"
# Whatever the game writes from now on is newer than that mark, even where file times are coarse.
later_than_mark() { touch "$work/probe" && [ "$work/probe" -nt "$work/before-start" ]; }
wait_until 3 later_than_mark
cd "$elsewhere"
"${argv[@]}" &
pid=$!
main=$(wait_window '^Vemora №3$') || fail "the saved puzzle 3 did not open from the installed collection"
echo "the installed game, started from another folder, opened puzzle 3 of its collection"
wait_focus "$main"
xdotool key F1
wait_window '^Vemora Help$' >/dev/null || fail "F1 did not show the installed English help"
echo "F1 showed the installed English help"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
written=$(find "$prefix" -newer "$work/before-start" ! -type d)
[ -z "$written" ] || fail "the game wrote into its installation: $written"
echo "nothing was written into the installation"
