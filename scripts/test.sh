#!/usr/bin/env bash
# Builds everything and runs the tests, with warnings as errors. By default it builds twice:
# plainly in build/ (optimised as a release build is, with assertions kept, so that the
# optimiser's warnings are seen too) and with AddressSanitizer + UndefinedBehaviorSanitizer in
# build-asan/ (a debug build, without the benchmarks, which time nothing useful there), and runs
# every test of both with ctest, one more at a time than the machine has cores. Exits non-zero on
# any failure.
#
# Usage: scripts/test.sh [--plain | --sanitize] [-R REGEX]
#   --plain      only the plain build
#   --sanitize   only the sanitizer build
#   -R REGEX     only the tests whose names match REGEX (as ctest -R)
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n 's/^# \{0,1\}//; 9,12p' "$0" >&2
    exit 2
}

builds=(plain sanitize)
filter=()
while [[ $# -gt 0 ]]; do
    case $1 in
    --plain) builds=(plain) ;;
    --sanitize) builds=(sanitize) ;;
    -R)
        [[ $# -ge 2 ]] || usage
        filter=(-R "$2")
        shift
        ;;
    *) usage ;;
    esac
    shift
done

scripts/install-deps.sh || exit 1
source scripts/toolchain.sh

# Compile through ccache when it is there. Paths are hashed relative to the project's root and the
# working directory is left out of the hash, so that a fresh clone in another folder of the same
# machine reuses what an earlier clone compiled. The test programs share a precompiled header,
# which ccache caches only when told that neither __DATE__/__TIME__ nor #defines before it matter.
# In depend mode ccache takes a file's headers from the compiler's dependency list instead of
# running the preprocessor first, which on an empty cache (a new machine) costs a sixth of the
# build.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
    export CCACHE_DEPEND=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Tests run one more at a time than the machine has cores: the longest, the window manager test,
# mostly waits for its X server and window manager, and the core it leaves idle runs another.
jobs=$(($(nproc 2>/dev/null || echo 2) + 1))
status=0
run_suite() {
    local dir=$1
    shift
    echo "=== $dir: configure and build"
    if ! cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON "${launcher[@]}" "$@" ||
        ! cmake --build "$dir"; then
        echo "=== $dir: build FAILED"
        status=1
        return
    fi
    echo "=== $dir: tests"
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$jobs" "${filter[@]}" || status=1
}

for build in "${builds[@]}"; do
    case $build in
    plain) run_suite build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3 -DSANITIZE=OFF ;;
    sanitize) run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF ;;
    esac
done

exit $status
