#!/usr/bin/env bash
# Measures the real orvanth in a 960 x 720 window under Xvfb:
#   - the time from launch to the first text screen shown in the window;
#   - over 10 s of the frame loop, first with the craft standing still and then
#     turning (three presses of the right arrow): the CPU time of the orvanth
#     process (utime + stime from /proc), the frames drawn, and the median and
#     99th percentile of the intervals between frames (one frame a retrace).
# The window host writes the frame times when ORVANTH_FRAME_LOG names a file.
# Exits 1 when a target is missed.
#
# Usage: scripts/measure-window.sh [BUILD_DIR]     (default: build-bench)
#   MEASURE_SECONDS=N   length of each measured stretch (default 10)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

build=${1:-build-bench}
seconds=${MEASURE_SECONDS:-10}
readonly REFRESH_HZ=70.086
readonly STILL_CPU_TARGET=2 TURNING_CPU_TARGET=10 FRAME_TOLERANCE=2 STARTUP_TARGET_MS=100

mapfile -t packages < scripts/build-packages.txt
scripts/packages.sh "${packages[@]}" xvfb xdotool
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target orvanth >/dev/null

work=$(mktemp -d)
xvfb_pid=
orvanth_pid=
cleanup() {
    [ -n "$orvanth_pid" ] && kill "$orvanth_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "measure-window: $*" >&2
    exit 2
}

# An X server of our own on a free display number.
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# The launch time is taken in the shell that then becomes orvanth.
(
    export ORVANTH_FRAME_LOG="$work/frames.log"
    echo "$EPOCHREALTIME" >"$work/launch"
    exec "$build/orvanth"
) >"$work/orvanth.out" 2>"$work/orvanth.err" &
orvanth_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orvanth$' | head -n1) ||
    fail "no orvanth window appeared: $(cat "$work/orvanth.err")"
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
[ "$geometry" = 960x720 ] || fail "the window is $geometry, not 960x720"

sleep 1  # the start-up screen and its prompt
xdotool windowfocus --sync "$window"
xdotool key space
sleep 1  # the flight begins

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One stretch: its name, start and end (system clock, seconds) and the CPU
# ticks of orvanth and of the X server within it.
measure() {
    local ticks0 xticks0 start end ticks1 xticks1
    ticks0=$(cpu_ticks "$orvanth_pid")
    xticks0=$(cpu_ticks "$xvfb_pid")
    start=$EPOCHREALTIME
    sleep "$seconds"
    end=$EPOCHREALTIME
    ticks1=$(cpu_ticks "$orvanth_pid")
    xticks1=$(cpu_ticks "$xvfb_pid")
    echo "$1 $start $end $((ticks1 - ticks0)) $((xticks1 - xticks0))" >>"$work/stretches"
}

measure still
xdotool key --delay 50 Right Right Right
sleep 1
measure turning

xdotool key q
for _ in $(seq 100); do
    kill -0 "$orvanth_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$orvanth_pid" 2>/dev/null; then
    fail "orvanth did not quit on Q"
fi
wait "$orvanth_pid" || fail "orvanth exited with an error: $(cat "$work/orvanth.err")"
orvanth_pid=
[ -s "$work/frames.log" ] || fail "no frame log: was orvanth built with its window host?"

missed=0
report() {  # label, value, target text, 1 when met
    local verdict=met
    if [ "$4" != 1 ]; then
        verdict=MISSED
        missed=1
    fi
    printf '%-34s %12s   target %-12s %s\n' "$1" "$2" "$3" "$verdict"
}

launch=$(cat "$work/launch")
first_screen=$(awk '$1 == "first-screen" {print $2; exit}' "$work/frames.log")
startup_ms=$(awk -v a="$launch" -v b="$first_screen" 'BEGIN {printf "%.1f", (b / 1e6 - a) * 1000}')
echo "orvanth in a 960 x 720 window under Xvfb, ${seconds} s a stretch"
report "start-up to first text screen" "$startup_ms ms" "< $STARTUP_TARGET_MS ms" \
    "$(awk -v v="$startup_ms" -v t="$STARTUP_TARGET_MS" 'BEGIN {print (v < t) ? 1 : 0}')"

while read -r name start end ticks xticks; do
    # Frame times (microseconds) inside the stretch, then their intervals.
    awk -v a="$start" -v b="$end" '$1 == "frame" && $2 >= a * 1e6 && $2 < b * 1e6 {print $2}' \
        "$work/frames.log" >"$work/$name.frames"
    awk 'NR > 1 {print ($1 - previous) / 1000} {previous = $1}' "$work/$name.frames" |
        sort -n >"$work/$name.intervals"
    frames=$(wc -l <"$work/$name.frames")
    count=$(wc -l <"$work/$name.intervals")
    rank() { awk -v p="$1" -v n="$count" 'BEGIN {r = int(p * n); if (r < p * n) r++; print r < 1 ? 1 : r}'; }
    median=$(sed -n "$(rank 0.5)p" "$work/$name.intervals")
    p99=$(sed -n "$(rank 0.99)p" "$work/$name.intervals")
    read -r duration expected cpu xcpu < <(awk -v a="$start" -v b="$end" -v t="$ticks" \
        -v x="$xticks" -v hz="$ticks_per_second" -v r="$REFRESH_HZ" \
        'BEGIN {d = b - a; printf "%.3f %.1f %.1f %.1f\n", d, d * r, 100 * t / hz / d, 100 * x / hz / d}')
    if [ "$name" = still ]; then cpu_target=$STILL_CPU_TARGET; else cpu_target=$TURNING_CPU_TARGET; fi
    report "$name: CPU of one core" "$cpu %" "<= $cpu_target %" \
        "$(awk -v v="$cpu" -v t="$cpu_target" 'BEGIN {print (v <= t) ? 1 : 0}')"
    report "$name: frames in $duration s" "$frames" "$expected ± $FRAME_TOLERANCE" \
        "$(awk -v v="$frames" -v e="$expected" -v t="$FRAME_TOLERANCE" \
            'BEGIN {d = v - e; if (d < 0) d = -d; print (d <= t) ? 1 : 0}')"
    printf '%-34s %12s   %s\n' "$name: interval median / 99th" "$median / $p99 ms" \
        "(a refresh is $(awk -v r="$REFRESH_HZ" 'BEGIN {printf "%.3f", 1000 / r}') ms)"
    printf '%-34s %12s\n' "$name: X server CPU (not a target)" "$xcpu %"
done <"$work/stretches"

exit "$missed"
