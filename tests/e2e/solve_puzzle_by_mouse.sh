#!/usr/bin/env bash
# Puzzle 3 solved by dragging along every run of ink, at 200%, its time recorded under a name and
# a hashed password: now a part of the whole flow (whole_flow.sh, its third start), which this
# runs. Run on a screen of its own (xvfb.sh); arguments: the program folder, the puzzles folder;
# screenshots in e2e-artifacts/solve-puzzle-by-mouse of the current folder, or in
# $VEMORA_E2E_ARTIFACTS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/whole_flow.sh" "$1" "$2" "$PWD/e2e-artifacts/solve-puzzle-by-mouse"
