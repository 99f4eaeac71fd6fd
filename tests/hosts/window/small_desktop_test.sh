#!/usr/bin/env bash
# The first window on a desktop too small for the --scale asked for, under
# Xvfb: a 1600 x 900 screen whose top 40 rows a panel takes (the work area
# a desktop announces on the root window, which SDL reads as the usable
# area). A window that does not fit opens as the largest that does, in the
# usable area (4:3, and a whole multiple of 320 x 240 with integer
# scaling), one line saying so; one that fits opens as asked, nothing said.
# Either way the start-up key list and the craft are the headless host's
# pictures, scaled as the window scales them. The crt look in a window too
# low for its scanlines is drawn sharp, pixel for pixel, and one line says
# so.
#
#   small_desktop_test.sh ORVANTH PROBE
# Exit status 77 (skipped) when Xvfb, xdotool, xprop or ImageMagick are
# missing.
set -u

. "$(dirname "$0")/harness.sh"

orvanth=$1
probe=$2
need_tools Xvfb xdotool xprop import

start_work
unset WAYLAND_DISPLAY
. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"

start_xvfb "$work" 1600x900x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
# x, y, width and height of the area the panel leaves.
read -r area_x area_y area_width area_height <<<"0 40 1600 860"
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area_x, $area_y, $area_width, $area_height" ||
    fail "could not set the work area"

headless_pictures

# Whether the window shows the expected picture now; sets differing.
# Arguments: expected picture, name, rectangles left out.
shows_picture() {
    local expected=$1 name=$2
    shift 2
    fail_if_ended "$name"
    differing="no screenshot"
    import -window "$window" -depth 8 "ppm:$work/$name.ppm" 2>/dev/null || return 1
    differing=$("$probe" compare --scaling "$scaling" "$expected" "$work/$name.ppm" "$@" \
        2>"$work/compare.log")
    [ "$differing" = "0" ]
}

wait_for_picture() {
    until_within "$WINDOW_WAIT_SECONDS" shows_picture "$@" ||
        fail "$2: $differing pixels differ from the headless picture ($(cat "$work/compare.log"))"
}

# --scale | scaling | look | the first window's size | what standard error
# holds (empty: nothing).
while IFS='|' read -r scale scaling look size said; do
    what="--scale $scale --scaling $scaling --look $look"
    "$orvanth" --scale "$scale" --scaling "$scaling" --look "$look" >"$work/stdout" 2>"$work/stderr" &
    orvanth_pid=$!
    find_window
    geometry=$(xdotool getwindowgeometry "$window")
    shown=$(sed -n 's/.*Geometry: //p' <<<"$geometry")
    [ "$shown" = "$size" ] || fail "$what: a window of $shown, $size expected"
    read -r x y < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
    IFS=x read -r width height <<<"$size"
    ((x >= area_x && y >= area_y && x + width <= area_x + area_width &&
        y + height <= area_y + area_height)) ||
        fail "$what: the window at $x, $y is not inside the work area"

    # shellcheck disable=SC2086 # the rectangles are words
    wait_for_picture "$work/text.ppm" "text-$scale-$scaling" $cursor_cell
    xdotool key --window "$window" x
    # shellcheck disable=SC2086
    wait_for_picture "$work/still.ppm" "craft-$scale-$scaling" $readout
    xdotool key --window "$window" q
    wait_for_end "Q, $what"
    [ "$rc" -eq 0 ] || fail "$what: exit status $rc"
    if [ -n "$said" ]; then
        [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -qF -- "$said" "$work/stderr" ||
            fail "$what: standard error $(cat "$work/stderr")"
    else
        [ -s "$work/stderr" ] && fail "$what: standard error $(cat "$work/stderr")"
    fi
    echo "$what: $size at $x, $y${said:+; $(cat "$work/stderr")}"
done <<'CASES'
16|sharp|sharp|1146x860|orvanth: --scale 16 asks for a window of 5120 x 3840, larger than the 1600 x 860 the desktop has free; it opens at 1146 x 860
16|integer|sharp|960x720|orvanth: --scale 16 asks for a window of 5120 x 3840, larger than the 1600 x 860 the desktop has free; it opens at 960 x 720
3|nearest|sharp|960x720|
3|sharp|crt|960x720|orvanth: the crt look draws its scanlines where the picture is at least 1200 pixels high (3 a scanline); at 960 x 720 it is drawn sharp
CASES
