#!/usr/bin/env bash
# Builds orvanth with one host each, the window only and the terminal only,
# each in a build folder of its own (the build with both is the test
# suite's), and checks each program: it is linked without the other host's
# library, --help and --version answer as in every build, the host it has
# runs (and says why it cannot open here), and the one it lacks is refused
# in one line with exit status 2. Only orvanth is built, without the tests.
#
#   scripts/configurations.sh [BUILD_PREFIX]
#
# The build folders are BUILD_PREFIX-window-only and BUILD_PREFIX-terminal-only
# (BUILD_PREFIX defaults to build-hosts). ORVANTH_JOBS sets how many
# compilers run at once (default: every processor).
set -uo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-build-hosts}
jobs=${ORVANTH_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect PROGRAM STATUS TEXT ARGS...: runs PROGRAM with ARGS, without a
# display and with standard input and output no terminal, and checks its
# exit status and that standard error is one line holding TEXT.
expect() {
    local program=$1 status=$2 text=$3
    shift 3
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
    local got=$?
    local shown="$(basename "$(dirname "$program")")/orvanth $*"
    [ "$got" -eq "$status" ] || fail "$shown: exit status $got, not $status: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$shown: not one line on standard error: $(cat "$work/err")"
    grep -qF -- "$text" "$work/err" || fail "$shown: \"$text\" not in: $(cat "$work/err")"
    echo "$shown: $got, $(cat "$work/err")"
}

# build NAME CMAKE_OPTIONS...: configures and builds orvanth alone in
# PREFIX-NAME and prints the program's path.
build() {
    local folder="$prefix-$1"
    shift
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_WERROR=ON \
        -DORVANTH_TESTS=OFF -DORVANTH_WINDOW=ON -DORVANTH_TERMINAL=ON "$@" >"$work/configure" ||
        { cat "$work/configure" >&2; return 1; }
    cmake --build "$folder" -j"$jobs" --target orvanth >"$work/build" 2>&1 ||
        { cat "$work/build" >&2; return 1; }
    echo "$folder/orvanth"
}

window=$(build window-only -DORVANTH_TERMINAL=OFF) || fail "the window-only build failed"
terminal=$(build terminal-only -DORVANTH_WINDOW=OFF) || fail "the terminal-only build failed"
((failures == 0)) || exit 1

# Each has its own host's library and not the other's (the terminal's, zlib,
# comes with the pictures' libraries in either; which host each has is
# checked by running them, below).
ldd "$window" | grep -q libSDL2 || fail "the window-only orvanth does not link SDL2"
! ldd "$terminal" | grep -q libSDL2 || fail "the terminal-only orvanth links SDL2"

# The same command line in every build.
for program in "$window" "$terminal"; do
    "$program" --help >"$work/help" 2>&1 || fail "$program --help exited $?"
    head -n 1 "$work/help" | grep -q '^Usage: orvanth ' || fail "$program --help: $(head -n 1 "$work/help")"
    "$program" --version >"$work/version" 2>&1 || fail "$program --version exited $?"
    grep -qE '^orvanth [0-9]+\.[0-9]+\.[0-9]+$' "$work/version" || fail "$program --version: $(cat "$work/version")"
    expect "$program" 2 'unknown option "--bogus"' --bogus
done
cmp -s <("$window" --help) <("$terminal" --help) || fail "the two builds' --help differ"

# The host each has runs; the one it lacks is refused.
expect "$window" 1 "cannot open a window: no display"
expect "$window" 2 "built without the terminal host" --terminal
expect "$window" 2 "built without the terminal host" --terminal-graphics sixel
expect "$terminal" 1 "cannot run in the terminal" --terminal
expect "$terminal" 2 "built without the window host" --scale 2
expect "$terminal" 2 "built without the window host"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "orvanth builds and runs with the window only and with the terminal only"
