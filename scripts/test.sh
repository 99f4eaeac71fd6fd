#!/usr/bin/env bash
# Installs what is missing, builds Orvanth with its tests in build-tests and
# runs them all, then says why each skipped test was skipped.
#
#   scripts/test.sh [--no-browser]
#
# --no-browser leaves out the browser's packages (scripts/browser-packages.txt:
# Emscripten and Chromium, the bulk of a fresh machine's download) and the
# test of the page in the browser, which is reported as skipped: the native
# tests alone. ORVANTH_JOBS sets how many compilers run at once (default:
# one for each processor).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/test.sh [--no-browser]"
lists=(scripts/build-packages.txt scripts/test-packages.txt scripts/browser-packages.txt)
for argument; do
    case $argument in
        --no-browser)
            lists=(scripts/build-packages.txt scripts/test-packages.txt)
            # The page's test in the browser reads it and skips.
            export ORVANTH_SKIP_BROWSER=1 ;;
        -h | --help) echo "$usage"; exit 0 ;;
        *) echo "test.sh: unknown argument $argument" >&2; echo "$usage" >&2; exit 2 ;;
    esac
done
jobs=${ORVANTH_JOBS:-$(nproc)}

scripts/packages.sh "${lists[@]}"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_WERROR=ON >/dev/null
cmake --build build-tests -j"$jobs"
status=0
# A test that fails is run once more before it counts: the window's tests
# hold the flight to its pace through storms of window-manager events, and
# on a machine of two busy cores a stall past their bound comes now and
# then (about one run in six, the same before and after the code of the
# day). Its first failure stays in the output.
ctest --test-dir build-tests --output-on-failure -j4 --repeat until-pass:2 || status=$?

# CTest names the skipped tests but keeps their reasons in its log: each
# test says its own on a line of its output that begins with SKIP.
log=build-tests/Testing/Temporary/LastTest.log
if [ -f "$log" ]; then
    skipped=$(awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 }
        /^SKIP(PED)?: / { sub(/^SKIP(PED)?: /, ""); print "  " name ": " $0 }' "$log" | sort)
    [ -z "$skipped" ] || printf 'Skipped, and why:\n%s\n' "$skipped"
fi
exit "$status"
