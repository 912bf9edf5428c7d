#!/usr/bin/env bash
# ./build.sh run   installs what is missing, builds and starts the editor
# ./build.sh test  installs what is missing, builds and runs every test
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=build
JOBS=$(nproc)

install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < packages.txt
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo=sudo
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

build() {
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD_DIR" -j "$JOBS"
}

run_tests() {
    # Each widget and GL test starts its own Xvfb with Mesa's software GL
    # (tests/support/with-own-display.sh).
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
}

case "${1:-}" in
    run)
        install_packages
        build
        exec "$BUILD_DIR/bin/quillform"
        ;;
    test)
        install_packages
        build
        run_tests
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
