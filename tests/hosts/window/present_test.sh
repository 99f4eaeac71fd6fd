#!/usr/bin/env bash
# orvanth --present MODE in a real window under Xvfb, whose framebuffer
# cannot wait for vertical blank and whose refresh rate is not known: auto
# and exact fly without a word; vsync, multiply and host say in one line on
# standard error why they cannot be had, and fly exact. Q ends each flight.
#   present_test.sh ORVANTH
set -u
orvanth=${1:?usage: present_test.sh ORVANTH}

. "$(dirname "$0")/harness.sh"
need_tools Xvfb xdotool

start_work

. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER WAYLAND_DISPLAY

while IFS='|' read -r mode says; do
    log="$work/$mode.frames"
    ORVANTH_FRAME_LOG="$log" "$orvanth" --present "$mode" >"$work/out" 2>"$work/stderr" &
    orvanth_pid=$!
    find_window
    xdotool key --window "$window" space
    sleep 0.5  # a little flight; the keys wait in the PC's buffer in any case
    xdotool key --window "$window" q
    wait_for_end "Q with --present $mode"
    [ "$rc" -eq 0 ] || fail "--present $mode: exit status $rc: $(cat "$work/stderr")"
    frames=$(grep -c '^frame ' "$log")
    [ "$frames" -gt 0 ] || fail "--present $mode: no frame drawn"
    lines=$(wc -l <"$work/stderr")
    if [ -z "$says" ]; then
        [ "$lines" -eq 0 ] || fail "--present $mode: standard error $(cat "$work/stderr")"
    else
        [ "$lines" -eq 1 ] || fail "--present $mode: $lines lines on standard error: $(cat "$work/stderr")"
        grep -qxF -- "$says" "$work/stderr" || fail "--present $mode: $(cat "$work/stderr")"
    fi
    echo "--present $mode: $frames frames, ${says:-nothing said}"
done <<'CASES'
auto|
exact|
vsync|orvanth: --present vsync: presents cannot wait for vertical blank here; presenting exact
multiply|orvanth: --present multiply: the monitor's refresh rate is not known; presenting exact
host|orvanth: --present host: presents cannot wait for vertical blank here; presenting exact
CASES
