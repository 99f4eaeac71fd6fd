#!/usr/bin/env bash
# The browser build end to end, run by CTest:
#   end_to_end.sh WEB_BUILD_DIR SCREEN_PROBE ICON_TOOL CAPTURE
# Builds the page with Emscripten into WEB_BUILD_DIR (its web/ folder), its
# icons drawn by the native build's ICON_TOOL (orvanth-icon), has the
# headless host draw the reference pictures (orvanth-screen-probe) and fly
# the shared flights (CAPTURE, orvanth-capture), and
# checks the page in Chromium (end_to_end.mjs). Exits 77, which CTest reports as skipped,
# where Emscripten or Chromium is not installed, or where ORVANTH_SKIP_BROWSER
# is set (scripts/test.sh --no-browser: the native tests alone).
set -euo pipefail

web_build=$1
probe=$2
icon_tool=$3
capture=$4
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ -z "${ORVANTH_SKIP_BROWSER:-}" ] ||
    skip "the browser's test is left out (ORVANTH_SKIP_BROWSER is set: scripts/test.sh --no-browser)"
command -v emcmake >/dev/null || skip "Emscripten is not installed (apt-get install emscripten node-acorn node-terser)"
command -v node >/dev/null || skip "Node.js is not installed (apt-get install nodejs)"
chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || skip "Chromium is not installed (apt-get install chromium)"

# Debian's Emscripten finds its JavaScript parser among Debian's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$web_build"
echo "Building the page with Emscripten in $web_build"
if ! emcmake cmake -S "$source_dir" -B "$web_build" -DORVANTH_ICON_TOOL="$icon_tool" >"$web_build/configure.log" 2>&1 ||
    ! cmake --build "$web_build" -j2 >"$web_build/build.log" 2>&1; then
    cat "$web_build/configure.log" "$web_build/build.log" 2>/dev/null | tail -40
    exit 1
fi

if [ ! -d "$source_dir/tests/hosts/web/node_modules/playwright-core" ]; then
    command -v npm >/dev/null || skip "npm is not installed, and playwright-core comes from the npm registry"
    echo "Installing playwright-core (tests/hosts/web/package-lock.json)"
    npm ci --prefix "$source_dir/tests/hosts/web" --no-audit --no-fund --loglevel=error
fi

reference=$(mktemp -d)
trap 'rm -rf "$reference"' EXIT
# The start-up screen without its cursor, which blinks in the browser, and a
# frame of the still craft past the first readout, started with "x" as the
# browser test starts it.
"$probe" headless-text "$reference/start-up.ppm" >/dev/null
"$probe" headless-frame 30 "$reference/still-craft.ppm"

node "$source_dir/tests/hosts/web/end_to_end.mjs" "$web_build/web" "$reference" "$chromium" "$capture"
