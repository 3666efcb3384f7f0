#!/usr/bin/env bash
# Installs what the build needs, builds velk and matrixgame (optimised, into build/) and starts
# velk; arguments are passed on to it, so a problem file named here is opened.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
source scripts/toolchain.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velk matrixgame

echo "Starting build/bin/velk; build/bin/matrixgame starts the console program."
exec build/bin/velk "$@"
