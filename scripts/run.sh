#!/usr/bin/env bash
# Builds the programs and starts velk; arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

if [[ -x build/bin/velk ]]; then
    exec build/bin/velk "$@"
fi
echo "Built into build/bin/: $(ls build/bin | tr '\n' ' ')"
echo "velk is not part of this build yet; matrixgame starts with build/bin/matrixgame."
