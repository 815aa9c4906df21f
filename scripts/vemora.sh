#!/usr/bin/env bash
# Builds Vemora on Debian 12 and either starts the game or runs every test.
#   scripts/vemora.sh play   install what is missing, build, start the game
#   scripts/vemora.sh test   install what is missing, build, run all tests (CTest summary last),
#                            then build and run them again under AddressSanitizer and UBSan
#   scripts/vemora.sh bench  install what is missing, build, run every benchmark, print one table
#                            of figures against the goals in bench/goals.tsv
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libsodium-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation fonts-dejavu-core xvfb xauth xdotool imagemagick python3
          clang-format openbox x11-utils poppler-utils desktop-file-utils appstream shared-mime-info
          xdg-utils libfile-mimeinfo-perl librsvg2-bin cups printer-driver-cups-pdf)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=${VEMORA_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
play)
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j"$jobs" --target vemora
    exec "$build/bin/vemora" "${@:2}"
    ;;
test)
    # Every C++ file stands as clang-format writes it (.clang-format at the top).
    find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMORA_BENCH=ON -DVEMORA_WERROR=ON
    cmake --build "$build" -j"$jobs"
    # CUPS and cups-pdf are installed above, so printing through a real queue is tested, never
    # left out by the configure step.
    ctest --test-dir "$build" -N -R '^e2e\.PrintThroughCups$' | grep -q 'Total Tests: 1' ||
        { echo "e2e.PrintThroughCups is not registered: see the configure warnings" >&2; exit 1; }
    # Tests never see the player's settings or files: a throwaway home and headless Qt.
    export HOME="$(mktemp -d)" XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen
    (cd "$build" && ctest --output-on-failure -j"$jobs")

    # The whole suite again under AddressSanitizer (with its leak check) and
    # UndefinedBehaviorSanitizer. The first report ends the program that makes it; every report
    # is also kept in a folder, so one made by a program that a test started in the background
    # fails the run as well. Leaks are suppressed only inside system libraries (tests/lsan.supp).
    asan=${VEMORA_ASAN_BUILD_DIR:-build-asan}
    sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    reports="$PWD/$asan/sanitizer-reports"
    rm -rf "$reports" && mkdir -p "$reports"
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:log_path=$reports/asan"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DVEMORA_WERROR=ON "-DCMAKE_CXX_FLAGS=-O1 $sanitize" \
          "-DCMAKE_EXE_LINKER_FLAGS=$sanitize"
    cmake --build "$asan" -j"$jobs"
    status=0
    (cd "$asan" && ctest --output-on-failure -j"$jobs") || status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports:" >&2
        cat "$reports"/* >&2
        exit 1
    fi
    exit $status
    ;;
bench)
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMORA_BENCH=ON
    programs=(vemora)
    for f in bench/bench_*.cpp; do programs+=("$(basename "$f" .cpp)"); done
    cmake --build "$build" -j"$jobs" --target "${programs[@]}"
    export HOME="$(mktemp -d)" XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen
    exec python3 bench/report.py "$build/bin"
    ;;
*)
    echo "usage: $0 play|test|bench" >&2
    exit 2
    ;;
esac
