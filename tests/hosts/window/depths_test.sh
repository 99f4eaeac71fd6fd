#!/usr/bin/env bash
# The window on displays of 24, 16, 15 and 30 bits a pixel, under Xvfb: at 24
# bits drawn by the X server (scaled there with nearest pixels and whole
# factors, with sharp pixels in a window four times as wide as the picture
# but for their blended rows, made here; otherwise for sharp pixels here),
# at 16 and 15 into SDL's framebuffer, and otherwise (30 bits), or when
# asked, through SDL's renderer, scaled by whole factors then, so that any
# renderer's scaling gives the same pixels; the frame log says which way
# each run took. The start-up key list, the craft after the first key, the
# craft again once the window is made another shape and size (drawn whole
# again),
# and, after the craft has turned for a while in that window (every picture
# since then presented only where it changed), the craft back at its start
# after V: each pixel for pixel the headless host's picture to the
# display's colour precision (a component may be off by 16 at 15 and 16
# bits, and by 1 at 30, where the screenshot tool narrows 10 bits back to
# 8). A part left stale, or colours put into the wrong bits, show as
# differences. On a display of 8 bits a pixel, which goes through a
# palette, nothing can draw the window: one line says so.
#
#   depths_test.sh ORVANTH PROBE
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick are missing.
set -u

. "$(dirname "$0")/harness.sh"

orvanth=$1
probe=$2
need_tools Xvfb xdotool import

start_work
unset WAYLAND_DISPLAY
. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"

headless_pictures

# Whether the window shows the expected picture now; sets differing.
# Arguments: tolerance, expected picture, name, rectangles left out.
shows_picture() {
    local tolerance=$1 expected=$2 name=$3
    shift 3
    fail_if_ended "$name"
    differing="no screenshot"
    # A screenshot that does not come within 20 s is taken again: the wait
    # for the picture keeps its own deadline.
    timeout 20 import -window "$window" -depth 8 "ppm:$work/$name.ppm" 2>/dev/null || return 1
    # shellcheck disable=SC2068 # the rectangles are words
    differing=$("$probe" compare --scaling "$scaling" --tolerance "$tolerance" "$expected" "$work/$name.ppm" $@ \
        2>"$work/compare.log")
    [ "$differing" = "0" ]
}

# Screenshots until the window shows the expected picture.
wait_for_picture() {
    until_within "$WINDOW_WAIT_SECONDS" shows_picture "$@" ||
        fail "$3: $differing pixels differ from the headless picture ($(cat "$work/compare.log"))"
}

asan_options=${ASAN_OPTIONS:-}
# Depth | how far a colour component may be off | the scaling | the SDL
# renderer asked for by name, or - for what the program chooses | the ways
# the frame log then says the pictures went.
while read -r depth tolerance scaling asked path resized; do
    what="$depth bits, $scaling, $path"
    unset SDL_RENDER_DRIVER
    export ASAN_OPTIONS=$asan_options
    if [ "$path" = renderer ]; then
        if [ "$asked" != - ]; then
            export SDL_RENDER_DRIVER=$asked
            what="$what, SDL's $asked"
        fi
        # A library SDL loads and unloads again while it looks for renderers
        # keeps a few bytes, which LeakSanitizer can then no longer name to
        # leave them out: leaks are checked in the other runs.
        export ASAN_OPTIONS="$asan_options:detect_leaks=0"
    fi
    start_xvfb "$work" "1280x1024x$depth" || fail "Xvfb at $depth bits did not start"
    ORVANTH_FRAME_LOG="$work/frames.log" "$orvanth" --scaling "$scaling" >"$work/stdout" \
        2>"$work/stderr" &
    orvanth_pid=$!
    find_window

    # shellcheck disable=SC2086
    wait_for_picture "$tolerance" "$work/text.ppm" "text-$depth" $cursor_cell
    xdotool key --window "$window" x
    # shellcheck disable=SC2086
    wait_for_picture "$tolerance" "$work/still.ppm" "craft-$depth" $readout
    # Another shape and size (within the screen, for the screenshots: the
    # window moved to its corner first), in most runs with bars above and
    # below the picture: drawn whole again.
    xdotool windowmove --sync "$window" 0 0
    xdotool windowsize --sync "$window" "${resized%x*}" "${resized#*x}"
    # shellcheck disable=SC2086
    wait_for_picture "$tolerance" "$work/still.ppm" "resized-$depth" $readout
    xdotool key --window "$window" Right Right Right Up
    sleep 1
    xdotool key --window "$window" v
    # shellcheck disable=SC2086
    wait_for_picture "$tolerance" "$work/still.ppm" "back-$depth" $readout
    xdotool key --window "$window" q
    wait_for_end "Q at $depth bits"
    [ "$rc" -eq 0 ] || fail "exit status $rc at $depth bits"
    [ -s "$work/stderr" ] && fail "standard error at $depth bits: $(cat "$work/stderr")"
    taken=$(awk '$1 == "present-path" {print $3}' "$work/frames.log" | sort -u | paste -sd,)
    [ "$taken" = "$path" ] || fail "$what: the pictures went by ${taken:-nothing}"
    kill "$xvfb_pid"
    # Not for ever: a server that does not end on SIGTERM within 10 s is
    # killed.
    timeout 10 tail --pid="$xvfb_pid" -f /dev/null || kill -KILL "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    echo "$what: start-up screen, craft, and the craft back after turning, as the headless host's"
done <<'DEPTHS'
24 0 sharp - xrender-copy,xrender-rows 1280x960
24 0 nearest - xrender 1000x800
24 0 integer - xrender 1000x800
16 16 sharp - framebuffer 1000x800
15 16 sharp - framebuffer 1000x800
30 1 integer - renderer 1000x800
24 0 integer software renderer 1000x800
DEPTHS
unset SDL_RENDER_DRIVER
export ASAN_OPTIONS=$asan_options

# 8 bits a pixel: one line that says such a display is not supported, and
# the exit status of any window that cannot open.
start_xvfb "$work" 1280x1024x8 || fail "Xvfb at 8 bits did not start"
timeout 60 "$orvanth" >"$work/stdout" 2>"$work/stderr"
rc=$?
[ "$rc" -eq 1 ] || fail "exit status $rc at 8 bits, 1 expected: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q '8 bits a pixel.* not supported' "$work/stderr" ||
    fail "at 8 bits: $(cat "$work/stderr")"
echo "8 bits: $(cat "$work/stderr")"
