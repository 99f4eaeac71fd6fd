#!/usr/bin/env bash
# Installs what is missing, builds orvanth alone (no tests, no benchmarks)
# and runs it, with the arguments given passed on to it:
#
#   scripts/run.sh [orvanth's options...]   for example --scale 1, --terminal
#
# ORVANTH_JOBS sets how many compilers run at once (default: one for each
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh scripts/build-packages.txt
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=OFF >/dev/null
cmake --build build -j"${ORVANTH_JOBS:-$(nproc)}" --target orvanth
exec build/orvanth "$@"
