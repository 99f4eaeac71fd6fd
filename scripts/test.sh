#!/usr/bin/env bash
# Installs what is missing, builds Orvanth with its tests and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages < <(cat scripts/build-packages.txt scripts/test-packages.txt)
scripts/packages.sh "${packages[@]}"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_WERROR=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j4
