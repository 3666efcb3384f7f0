#!/usr/bin/env bash
# Builds everything twice, plainly and with AddressSanitizer + UndefinedBehaviorSanitizer,
# with warnings as errors, and runs every test in both builds. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh || exit 1

status=0
run_suite() {
    local dir=$1
    shift
    echo "=== $dir: configure and build"
    if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON "$@" ||
        ! cmake --build "$dir"; then
        echo "=== $dir: build FAILED"
        status=1
        return
    fi
    echo "=== $dir: tests"
    ctest --test-dir "$dir" --output-on-failure --timeout 300 || status=1
}

run_suite build
run_suite build-asan -DSANITIZE=ON

exit $status
