#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each of them for a while, starting
# from its seed corpus in fuzz/corpus/<target>:
#   keys   arbitrary byte streams as keys into the whole program, invariants
#          checked after every frame;
#   lines  arbitrary 32-bit end points into the line drawer;
#   terminal_input
#          arbitrary bytes from a terminal into the terminal host's decoder.
#
#   scripts/fuzz.sh [seconds-per-target [build-dir]]
#
# Defaults: 30 s each, build-fuzz. New inputs the fuzzer finds go to
# <build-dir>/fuzz/found-<target>, a failing input to
# <build-dir>/fuzz/failed-<target>/ (replay it by passing the file to the
# target's binary). ORVANTH_JOBS sets how many compilers run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-build-fuzz}
jobs=${ORVANTH_JOBS:-$(nproc)}

# libFuzzer's runtime comes with clang's compiler-rt libraries.
scripts/packages.sh scripts/build-packages.txt scripts/test-packages.txt clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTH_FUZZ=ON -DORVANTH_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target orvanth-fuzz-keys orvanth-fuzz-lines \
    orvanth-fuzz-terminal_input

for target in keys lines terminal_input; do
    found="$build/fuzz/found-$target"
    failed="$build/fuzz/failed-$target"
    mkdir -p "$found" "$failed"
    echo "fuzzing $target for $seconds s" >&2
    # A key stream of 20000 frames takes about a second and a half; an input
    # still running after 25 s counts as a hang.
    if ! "$build/fuzz/orvanth-fuzz-$target" -max_total_time="$seconds" -timeout=25 \
        -print_final_stats=1 -artifact_prefix="$failed/" "$found" "fuzz/corpus/$target"; then
        echo "fuzz target $target failed; the input is in $failed" >&2
        exit 1
    fi
done
