#!/usr/bin/env bash
# Builds Vemora on Debian 12 and either starts the game or runs every test.
#   scripts/vemora.sh play          install what playing needs, build, start the game
#   scripts/vemora.sh test          install what testing needs too, check the format, build and run
#                                   all tests (preset ci, in build/; CTest summary last), then build
#                                   and run them again under AddressSanitizer and UBSan (preset asan,
#                                   in build-asan/)
#   scripts/vemora.sh bench         install what testing needs, build the benchmarks (preset bench,
#                                   in build-bench/), run each, print one table of figures against
#                                   the goals in bench/goals.tsv
#   scripts/vemora.sh deps [--test] only install the packages: those of play, with --test also
#                                   those of the tests, benchmarks and tools of the presets
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and playing the game needs.
play_packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libsodium-dev fonts-liberation
               fonts-dejavu-core librsvg2-bin)
# What the tests, the benchmarks, the format check and the dev and bench presets need besides.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev ninja-build clang-format-14 python3 xvfb xauth
               xdotool imagemagick openbox x11-utils poppler-utils dbus-daemon systemd at-spi2-core
               desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl cups
               printer-driver-cups-pdf)

# deps [--test]: installs the packages that are missing (with sudo unless run as root).
deps() {
    local wanted=("${play_packages[@]}") missing=() p sudo=""
    case "${1:-}" in
    --test) wanted+=("${test_packages[@]}") ;;
    "") ;;
    *) echo "usage: $0 deps [--test]" >&2; exit 2 ;;
    esac
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
deps)
    deps "${@:2}"
    ;;
play)
    deps
    # build/ is the test command's folder too: a folder it configured keeps its choices (tests
    # and benchmarks built); a new one builds the game without the tests' packages.
    if [ -f build/CMakeCache.txt ]; then
        cmake -S . -B build
    else
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMORA_TESTS=OFF
    fi
    cmake --build build -j"$jobs" --target vemora
    exec build/bin/vemora "${@:2}"
    ;;
test)
    deps --test
    # Every C++ file stands as clang-format 14 writes it (.clang-format at the top).
    bash scripts/pre-commit --all
    cmake --preset ci
    cmake --build --preset ci -j"$jobs"
    # CUPS and cups-pdf are installed above, so printing through a real queue is tested, never
    # left out by the configure step.
    ctest --preset ci -N -R '^e2e\.PrintThroughCups$' | grep -q 'Total Tests: 1' ||
        { echo "e2e.PrintThroughCups is not registered: see the configure warnings" >&2; exit 1; }
    # Tests never see the player's settings or files: a throwaway home and headless Qt.
    export HOME="$(mktemp -d)" XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen
    ctest --preset ci -j"$jobs"

    # The whole suite again under AddressSanitizer (with its leak check) and
    # UndefinedBehaviorSanitizer. The first report ends the program that makes it; every report
    # is also kept in a folder, so one made by a program that a test started in the background
    # fails the run as well. The preset adds its options (halting, leak check, and the
    # suppressions of tests/lsan.supp, for leaks inside system libraries only) to these.
    reports="$PWD/build-asan/sanitizer-reports"
    rm -rf "$reports" && mkdir -p "$reports"
    export ASAN_OPTIONS="log_path=$reports/asan" UBSAN_OPTIONS="log_path=$reports/ubsan"
    cmake --preset asan
    cmake --build --preset asan -j"$jobs"
    status=0
    ctest --preset asan -j"$jobs" || status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports:" >&2
        cat "$reports"/* >&2
        exit 1
    fi
    exit $status
    ;;
bench)
    deps --test
    cmake --preset bench
    cmake --build --preset bench -j"$jobs"
    export HOME="$(mktemp -d)" XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen
    exec python3 bench/report.py build-bench/bin
    ;;
*)
    echo "usage: $0 play|test|bench|deps [--test]" >&2
    exit 2
    ;;
esac
