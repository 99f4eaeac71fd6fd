#!/usr/bin/env bash
# orvanth in a real terminal emulator: xterm as a VT340 with sixel graphics,
# under Xvfb. It must find sixel by asking, and its picture in the
# screenshot must be the headless host's first frame at 640 x 480 (twice the
# width, each row the source row under it), below the frame-rate figure.
#   xterm_test.sh ORVANTH PROBE
# Exit status 77 (skipped) when Xvfb, xterm, xdotool or ImageMagick is missing.
set -u
orvanth=$(realpath "$1")
probe=$2
here=$(dirname "$0")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xterm xdotool import compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
# The program never reads the settings file of the one who runs the tests:
# its settings folder is one that is not there.
export XDG_CONFIG_HOME="$work/no-settings"
xvfb_pid=""
xterm_pid=""
cleanup() {
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../../scripts/xvfb.sh
. "$here/../../../scripts/xvfb.sh"
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# The "fixed" font's cells are 6 x 13 pixels: 107 x 38 cells leave room for
# a picture of 640 x 480 at the top-left corner.
xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -xrm 'XTerm*allowSendEvents: true' \
    -b 0 -bg black -fg grey -fn fixed -geometry 107x38+0+0 \
    -e sh -c "'$orvanth' --terminal; echo \$? >'$work/rc'; sleep 30" &
xterm_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --class xterm 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no xterm window"
sleep 2  # the start-up screen (a key typed sooner waits for it anyway)
xdotool key --window "$window" Return
"$probe" 640 480 "$work/expected.ppm" || fail "no headless frame"
# Below the frame-rate figure (its 8 source rows are the first 20 picture rows).
convert "$work/expected.ppm" -crop 640x456+0+24 +repage "$work/expected.png"
# The picture comes once the flight has started; a slow machine takes longer.
differing=unknown
for _ in $(seq 40); do
    sleep 0.5
    import -window "$window" "$work/shot.png" || continue
    convert "$work/shot.png" -crop 640x456+0+24 +repage "$work/shown.png"
    # xterm turns sixel colours given in percent back into 8 bits: allow that.
    differing=$(compare -metric AE -fuzz 2% "$work/shown.png" "$work/expected.png" null: 2>&1)
    [ "$differing" = 0 ] && break
done
[ "$differing" = 0 ] || fail "$differing pixels differ from the headless frame"

xdotool key --window "$window" q
for _ in $(seq 50); do
    [ -s "$work/rc" ] && break
    sleep 0.1
done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/rc" 2>/dev/null) after Q"
echo "xterm shows the headless frame, pixel for pixel, at 640 x 480"
