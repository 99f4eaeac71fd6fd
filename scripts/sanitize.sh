#!/usr/bin/env bash
# Builds Orvanth and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (signed overflow and shift checks on, every error fatal) and runs the whole
# test suite in that build.
#
#   scripts/sanitize.sh [build-dir [ctest arguments...]]
#
# The build directory defaults to build-sanitize; any further arguments go to
# ctest (for example -E <regex> to leave tests out). ORVANTH_JOBS sets how many
# compilers and tests run at once (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
shift $(($# > 0 ? 1 : 0))
jobs=${ORVANTH_JOBS:-$(nproc)}

scripts/packages.sh scripts/build-packages.txt scripts/test-packages.txt scripts/browser-packages.txt

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_SANITIZE=ON \
    -DORVANTH_TESTS=ON >/dev/null
cmake --build "$build" -j"$jobs"

# Leaks count as failures too; a use after return is caught, not just after free.
# The page's module is built by Emscripten and is the same in any build, so
# its end-to-end test, which the suite has run, is not run again here; the
# page's host code is tested under the sanitizers by its unit tests.
export ORVANTH_SKIP_BROWSER=1
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A failed test runs once more before it counts, as in scripts/test.sh.
ctest --test-dir "$build" --output-on-failure -j"$jobs" --repeat until-pass:2 "$@"
