#!/usr/bin/env bash
# Installs what is missing, builds Orvanth and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh scripts/build-packages.txt
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target orvanth
exec build/orvanth
