#!/usr/bin/env bash
# Measures the real orvanth in a window under Xvfb, in each window size:
#   - the time from launch to the first text screen shown (first size only);
#   - over a stretch of the frame loop with the craft standing still, one
#     with it turning (three presses of the right arrow) and one with the
#     turning craft held by the Pause key: the CPU time of the
#     orvanth process and of the X server, the frames drawn, the intervals
#     between them (median, 99th percentile) and the refreshes missed (an
#     interval over 1.5 refreshes). The CPU time is the time each process
#     ran, as perf's task-clock counts it, where perf may watch them; the
#     kernel's tick counts (utime + stime from /proc) are shown beside it, and
#     used alone without perf. Held by Pause, the window must present
#     nothing and cost no more than standing. The ticks charge a process whole ticks at
#     random instants, which for one that wakes 70 times a second for a
#     fraction of a millisecond comes out high and scatters widely;
#   - in the first size, the key-to-screen time over MEASURE_PRESSES presses
#     of the right arrow spread over the refresh interval, two ways: from
#     outside, the X client orvanth-key-to-screen injects each key through
#     XTest and watches the window's pixels through XDamage; and in-process,
#     from the frame log, the time from the host taking the key event to the
#     present of the first picture after the program polled it;
#   - a stretch with the craft turning while a video is recorded
#     (Ctrl+Shift+F5, in the format of --video-format in ORVANTH_ARGS): the
#     same frame counts, every frame drawn handed to the video, and the CPU
#     time with the encoder's thread.
# The window host writes its events when ORVANTH_FRAME_LOG names a file.
# Exits 1 when a target is missed.
#
# Usage: scripts/measure-window.sh [BUILD_DIR]     (default: build-bench)
#   MEASURE_SECONDS=N        length of each stretch (default 10)
#   MEASURE_PRESSES=N        key presses timed (default 200; 0 for none)
#   MEASURE_SIZES="WxH ..."  window sizes (default "960x720 1920x1440")
#   MEASURE_DEPTH=N          the X server's colour depth (default 24)
#   ORVANTH_BINARY=PATH      measure this orvanth instead of building one
#   ORVANTH_ARGS="..."       options for orvanth (--scaling nearest, say)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

build=${1:-build-bench}
seconds=${MEASURE_SECONDS:-10}
presses=${MEASURE_PRESSES:-200}
sizes=${MEASURE_SIZES:-960x720 1920x1440}
depth=${MEASURE_DEPTH:-24}
readonly REFRESH_HZ=70.086 FRAME_TOLERANCE=2 STARTUP_TARGET_MS=100
readonly SCREEN="2048x1536x$depth"  # room for the largest window
# CPU targets in % of one core: standing and turning in the first size,
# orvanth and X server together when turning in the others.
readonly STILL_CPU_TARGET=0.6 TURNING_CPU_TARGET=1.5 TURNING_XCPU_TARGET=1.5 LARGE_TOTAL_TARGET=4
# Key to screen, in refreshes: median and 99th percentile.
readonly INPROCESS_MEDIAN=0.6 INPROCESS_P99=1.1 OUTSIDE_MEDIAN=1 OUTSIDE_P99=1.5
readonly RIGHT_ARROW_SCAN=77

scripts/packages.sh scripts/build-packages.txt googletest libgtest-dev xvfb xdotool libxtst-dev libxdamage-dev linux-perf
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target orvanth orvanth-key-to-screen >/dev/null
orvanth=${ORVANTH_BINARY:-$build/orvanth}
key_to_screen=$build/tests/hosts/window/orvanth-key-to-screen

work=$(mktemp -d)
xvfb_pid=
orvanth_pid=
cleanup() {
    [ -n "$orvanth_pid" ] && kill "$orvanth_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${MEASURE_KEEP:-}" ] && cp -r "$work" "$MEASURE_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "measure-window: $*" >&2
    exit 2
}

. "$(dirname "$0")/xvfb.sh"
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Milliseconds a process ran while `sleep $seconds` ran, as perf counts
# them; "-" where perf cannot watch it.
run_ms() {
    if ! perf stat -x, -e task-clock -p "$1" -o "$2" -- sleep "$seconds" 2>/dev/null; then
        echo - >"$2"
        return
    fi
    awk -F, '$3 ~ /^task-clock/ {ms = $1} END {print (ms == "") ? "-" : ms}' "$2" >"$2.ms"
    mv "$2.ms" "$2"
}

# One stretch: its name, start and end (system clock, seconds), the CPU
# ticks of orvanth and of the X server within it, and the milliseconds they
# ran ("-" without perf).
measure() {
    local ticks0 xticks0 start end ticks1 xticks1 watching=
    ticks0=$(cpu_ticks "$orvanth_pid")
    xticks0=$(cpu_ticks "$xvfb_pid")
    start=$EPOCHREALTIME
    if command -v perf >/dev/null; then
        run_ms "$orvanth_pid" "$work/ran.orvanth" &
        watching="$!"
        run_ms "$xvfb_pid" "$work/ran.x" &
        watching="$watching $!"
        # shellcheck disable=SC2086 # two process ids
        wait $watching
    else
        sleep "$seconds"
        echo - >"$work/ran.orvanth"
        echo - >"$work/ran.x"
    fi
    end=$EPOCHREALTIME
    ticks1=$(cpu_ticks "$orvanth_pid")
    xticks1=$(cpu_ticks "$xvfb_pid")
    echo "$1 $start $end $((ticks1 - ticks0)) $((xticks1 - xticks0))" \
        "$(cat "$work/ran.orvanth") $(cat "$work/ran.x")" >>"$work/$size.stretches"
}

# One run of orvanth in a window of $size on an X server of its own.
run_in() {
    local first=$1
    start_xvfb "$work" "$SCREEN" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    # The launch time is taken in the shell that then becomes orvanth.
    (
        export ORVANTH_FRAME_LOG="$work/$size.frames.log"
        echo "$EPOCHREALTIME" >"$work/launch"
        # shellcheck disable=SC2086 # the options are words
        exec "$orvanth" --videos "$work/videos" ${ORVANTH_ARGS:-}
    ) >"$work/orvanth.out" 2>"$work/orvanth.err" &
    orvanth_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orvanth$' | head -n1) ||
        fail "no orvanth window appeared: $(cat "$work/orvanth.err")"
    sleep 1  # the start-up screen and its prompt
    xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
    [ "$geometry" = "$size" ] || fail "the window is $geometry, not $size"
    xdotool windowfocus --sync "$window"
    xdotool key space
    sleep 1  # the flight begins

    measure still
    xdotool key --delay 50 Right Right Right
    sleep 1
    measure turning
    xdotool key ctrl+shift+F5
    sleep 1
    measure recording
    xdotool key ctrl+shift+F5
    xdotool key Pause
    sleep 0.5
    measure paused
    xdotool key space  # ends the pause, and is not taken
    xdotool key c
    if [ "$first" = 1 ] && [ "$presses" -gt 0 ]; then
        sleep 0.5
        echo "$EPOCHREALTIME" >"$work/presses.start"
        "$key_to_screen" "$window" "$presses" >"$work/outside.ms" ||
            fail "key-to-screen client failed"
    fi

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
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    [ -s "$work/$size.frames.log" ] || fail "no frame log: was orvanth built with its window host?"
}

missed=0
report() {  # label, value, target text, 1 when met
    local verdict=met
    if [ "$4" != 1 ]; then
        verdict=MISSED
        missed=1
    fi
    printf '%-40s %14s   target %-12s %s\n' "$1" "$2" "$3" "$verdict"
}
at_most() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? 1 : 0}'; }
# The value of rank ceil(p n) in a sorted file of n values.
percentile() {
    local n
    n=$(wc -l <"$2")
    [ "$n" -gt 0 ] || { echo nan; return; }
    sed -n "$(awk -v p="$1" -v n="$n" 'BEGIN {r = int(p * n); if (r < p * n) r++; print r < 1 ? 1 : r}')p" "$2"
}
refreshes() { awk -v v="$1" -v r="$REFRESH_HZ" 'BEGIN {printf "%.2f", v * r / 1000}'; }  # ms

if command -v perf >/dev/null && perf stat -e task-clock -- true >/dev/null 2>&1; then
    how="CPU: the time each process ran (perf's task-clock)"
else
    how="CPU: the kernel's tick counts (perf cannot watch the processes here)"
fi
echo "orvanth in a window under Xvfb (${SCREEN}), ${seconds} s a stretch; $how"
first=1
for size in $sizes; do
    run_in "$first"
    log=$work/$size.frames.log
    if [ "$first" = 1 ]; then
        launch=$(cat "$work/launch")
        first_screen=$(awk '$1 == "first-screen" {print $2; exit}' "$log")
        startup_ms=$(awk -v a="$launch" -v b="$first_screen" 'BEGIN {printf "%.1f", (b / 1e6 - a) * 1000}')
        report "start-up to first text screen" "$startup_ms ms" "< $STARTUP_TARGET_MS ms" \
            "$(awk -v v="$startup_ms" -v t="$STARTUP_TARGET_MS" 'BEGIN {print (v < t) ? 1 : 0}')"
    fi
    still_cpu=- still_xcpu=-
    while read -r name start end ticks xticks ran xran; do
        # Frame times (microseconds) in the stretch's first $seconds s (perf
        # takes a moment to start and stop around them), then their intervals.
        awk -v a="$start" -v s="$seconds" '$1 == "frame" && $2 >= a * 1e6 && $2 < (a + s) * 1e6 {print $2}' \
            "$log" >"$work/$name.frames"
        awk 'NR > 1 {print ($1 - previous) / 1000} {previous = $1}' "$work/$name.frames" |
            sort -n >"$work/$name.intervals"
        frames=$(wc -l <"$work/$name.frames")
        late=$(awk -v r="$REFRESH_HZ" '$1 > 1.5 * 1000 / r' "$work/$name.intervals" | wc -l)
        read -r duration expected tcpu txcpu < <(awk -v a="$start" -v b="$end" -v t="$ticks" \
            -v x="$xticks" -v hz="$ticks_per_second" -v r="$REFRESH_HZ" \
            -v s="$seconds" \
            'BEGIN {d = b - a; printf "%.3f %.1f %.1f %.1f\n", s, s * r, 100 * t / hz / d, 100 * x / hz / d}')
        if [ "$ran" != - ] && [ "$xran" != - ]; then
            # Run time over the stretch perf watched.
            read -r cpu xcpu < <(awk -v o="$ran" -v x="$xran" -v s="$seconds" \
                'BEGIN {printf "%.2f %.2f\n", o / 10 / s, x / 10 / s}')
            printf '%-40s %14s\n' "$size $name: by ticks, orvanth / X server" "$tcpu / $txcpu %"
        else
            cpu=$tcpu xcpu=$txcpu
        fi
        label="$size $name"
        if [ "$name" = recording ]; then
            printf '%-40s %14s\n' "$label: orvanth / X server CPU" "$cpu / $xcpu %"
            # A "video" line follows the "frame" line of its frame.
            handed=$(awk -v a="$start" -v s="$seconds" '$1 == "frame" {t = $2}
                $1 == "video" && t >= a * 1e6 && t < (a + s) * 1e6' "$log" | wc -l)
            report "$label: frames drawn not in the video" "$((frames - handed))" "0" \
                "$([ "$handed" = "$frames" ] && echo 1 || echo 0)"
        elif [ "$name" = paused ]; then
            # The picture is held: frames are the refreshes the window wakes
            # for, and nothing is presented.
            presents=$(awk -v a="$start" -v s="$seconds" \
                '$1 == "present" && $2 >= a * 1e6 && $2 < (a + s) * 1e6' "$log" | wc -l)
            printf '%-40s %14s   (standing: %s / %s %%)\n' "$label: orvanth / X server CPU" \
                "$cpu / $xcpu %" "$still_cpu" "$still_xcpu"
            report "$label: presents" "$presents" "0" "$([ "$presents" = 0 ] && echo 1 || echo 0)"
        elif [ "$first" = 1 ] && [ "$name" = still ]; then
            report "$label: orvanth CPU" "$cpu %" "<= $STILL_CPU_TARGET %" "$(at_most "$cpu" "$STILL_CPU_TARGET")"
            printf '%-40s %14s\n' "$label: X server CPU" "$xcpu %"
        elif [ "$first" = 1 ]; then
            report "$label: orvanth CPU" "$cpu %" "<= $TURNING_CPU_TARGET %" "$(at_most "$cpu" "$TURNING_CPU_TARGET")"
            report "$label: X server CPU" "$xcpu %" "<= $TURNING_XCPU_TARGET %" "$(at_most "$xcpu" "$TURNING_XCPU_TARGET")"
        else
            printf '%-40s %14s\n' "$label: orvanth / X server CPU" "$cpu / $xcpu %"
            if [ "$name" = turning ]; then
                total=$(awk -v a="$cpu" -v b="$xcpu" 'BEGIN {printf "%.2f", a + b}')
                report "$label: orvanth + X server CPU" "$total %" "<= $LARGE_TOTAL_TARGET %" \
                    "$(at_most "$total" "$LARGE_TOTAL_TARGET")"
            fi
        fi
        if [ "$name" = still ]; then
            still_cpu=$cpu still_xcpu=$xcpu
        fi
        report "$label: frames in $duration s" "$frames" "$expected ± $FRAME_TOLERANCE" \
            "$(awk -v v="$frames" -v e="$expected" -v t="$FRAME_TOLERANCE" \
                'BEGIN {d = v - e; if (d < 0) d = -d; print (d <= t) ? 1 : 0}')"
        report "$label: refreshes missed" "$late" "0" "$([ "$late" = 0 ] && echo 1 || echo 0)"
        printf '%-40s %14s   %s\n' "$label: interval median / 99th" \
            "$(percentile 0.5 "$work/$name.intervals") / $(percentile 0.99 "$work/$name.intervals") ms" \
            "(a refresh is $(awk -v r="$REFRESH_HZ" 'BEGIN {printf "%.3f", 1000 / r}') ms)"
    done <"$work/$size.stretches"

    if [ "$first" = 1 ] && [ "$presses" -gt 0 ]; then
        # In-process: keys are taken from the buffer in the order stored; a
        # right arrow's time runs from its storing to the next present after
        # the poll that took it.
        awk -v from="$(cat "$work/presses.start")" -v scan="$RIGHT_ARROW_SCAN" '
            $1 == "key" {keys[stored++] = $2; scans[stored - 1] = $3}
            $1 == "poll" {if (taken < stored) {t = taken++; if (scans[t] == scan && keys[t] >= from * 1e6) waiting[t] = keys[t]}}
            $1 == "present" {for (t in waiting) {print ($2 - waiting[t]) / 1000; delete waiting[t]}}
        ' "$log" | sort -n >"$work/inprocess.ms"
        sort -n "$work/outside.ms" >"$work/outside.sorted"
        for way in inprocess outside; do
            if [ "$way" = inprocess ]; then
                file=$work/inprocess.ms label="key to screen, in-process" tm=$INPROCESS_MEDIAN tp=$INPROCESS_P99
            else
                file=$work/outside.sorted label="key to screen, under Xvfb" tm=$OUTSIDE_MEDIAN tp=$OUTSIDE_P99
            fi
            n=$(wc -l <"$file")
            median=$(refreshes "$(percentile 0.5 "$file")")
            p99=$(refreshes "$(percentile 0.99 "$file")")
            report "$label: median ($n presses)" "$median refr." "<= $tm" "$(at_most "$median" "$tm")"
            report "$label: 99th percentile" "$p99 refr." "<= $tp" "$(at_most "$p99" "$tp")"
        done
    fi
    first=0
done

exit "$missed"
