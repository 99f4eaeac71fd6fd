#!/usr/bin/env bash
# orvanth --present MODE in a real window under Xvfb, whose framebuffer
# cannot wait for vertical blank and whose refresh rate is not known: auto
# and exact fly without a word; vsync, multiply and host say in one line on
# standard error why they cannot be had, and fly exact. Q ends each flight.
#   window_present_test.sh ORVANTH
set -u
orvanth=${1:?usage: window_present_test.sh ORVANTH}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
orvanth_pid=""
cleanup() {
    [ -n "$orvanth_pid" ] && kill "$orvanth_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export LSAN_OPTIONS="suppressions=$(dirname "$0")/window_lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"

. "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER WAYLAND_DISPLAY

while IFS='|' read -r mode says; do
    log="$work/$mode.frames"
    ORVANTH_FRAME_LOG="$log" "$orvanth" --present "$mode" >"$work/out" 2>"$work/err" &
    orvanth_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvanth$' | head -n 1)
    [ -n "$window" ] || fail "--present $mode: no window"
    xdotool key --window "$window" space
    sleep 0.5
    xdotool key --window "$window" q
    for _ in $(seq 100); do
        kill -0 "$orvanth_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$orvanth_pid" 2>/dev/null && fail "--present $mode: Q did not end the flight"
    wait "$orvanth_pid"
    rc=$?
    orvanth_pid=""
    [ "$rc" -eq 0 ] || fail "--present $mode: exit status $rc: $(cat "$work/err")"
    frames=$(grep -c '^frame ' "$log")
    [ "$frames" -gt 0 ] || fail "--present $mode: no frame drawn"
    lines=$(wc -l <"$work/err")
    if [ -z "$says" ]; then
        [ "$lines" -eq 0 ] || fail "--present $mode: standard error $(cat "$work/err")"
    else
        [ "$lines" -eq 1 ] || fail "--present $mode: $lines lines on standard error: $(cat "$work/err")"
        grep -qxF -- "$says" "$work/err" || fail "--present $mode: $(cat "$work/err")"
    fi
    echo "--present $mode: $frames frames, ${says:-nothing said}"
done <<'CASES'
auto|
exact|
vsync|orvanth: --present vsync: presents cannot wait for vertical blank here; presenting exact
multiply|orvanth: --present multiply: the monitor's refresh rate is not known; presenting exact
host|orvanth: --present host: presents cannot wait for vertical blank here; presenting exact
CASES
