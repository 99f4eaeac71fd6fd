#!/usr/bin/env bash
# Installs what is missing, builds Orvanth with its tests and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh scripts/build-packages.txt scripts/test-packages.txt scripts/browser-packages.txt
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_WERROR=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j4
