#!/usr/bin/env bash
# Abuses the real orvanth in a window under Xvfb, as a hostile desktop might,
# and says how it held up. Without a window manager, then with openbox:
#   - a key storm: flight keys (and keys that are no command) typed as fast
#     as xdotool types them, for ABUSE_KEY_SECONDS;
#   - a resize storm: ABUSE_RESIZES sizes from 1 x 1 to 4000 x 3000, the
#     extremes among them;
#   - a full-screen storm: ABUSE_TOGGLES presses of Alt+Enter, 1 ms apart and
#     then 5 ms apart;
#   - ABUSE_UNMAPS unmaps and maps of the full-screen window;
#   - with openbox, ABUSE_MINIMISES minimises and restores in full screen;
# all of them ABUSE_ROUNDS times over in one run of the program, and at
# last the X server killed under the program. For each storm: its size and
# pace, the longest gap between two frames the program drew while it lasted
# (from the frame log), and the program's resident memory (VmRSS) before and
# after; for each round, the memory back in the window after it. Fails (exit
# status 1) when the program ends during a storm, when Q does not end it with
# the farewell and exit status 0, when it writes anything but one line for
# each kind of X error, when the flight stalls for a second, when the memory
# in the window after the last round is more than ABUSE_GROWTH_KB above that
# after the first (the first round may fill queues and caches that stay), or
# when the dying X server does not end it with one line and exit status 1.
# A sanitizer build has a growth bound of its own (see below).
#
# Usage: scripts/abuse-window.sh [BUILD_DIR]     (default: build)
#   ABUSE_ROUNDS=N        rounds of storms (default 2)
#   ABUSE_KEY_SECONDS=N   length of the key storm (default 30)
#   ABUSE_RESIZES=N       sizes in the resize storm (default 1000)
#   ABUSE_TOGGLES=N       Alt+Enter presses in each toggle storm (default 500)
#   ABUSE_UNMAPS=N        unmaps and maps (default 500)
#   ABUSE_MINIMISES=N     minimises and restores under openbox (default 100)
#   ABUSE_GROWTH_KB=N     the memory growth allowed (default 1024; 8192 for
#                         a build with AddressSanitizer)
#   ORVANTH_BINARY=PATH   abuse this orvanth (a sanitizer build, say) instead
#   ORVANTH_JOBS=N        compilers run at once for the build (default: one
#                         for each processor)
set -uo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.." || exit 2

build=${1:-build}
rounds=${ABUSE_ROUNDS:-2}
key_seconds=${ABUSE_KEY_SECONDS:-30}
resizes=${ABUSE_RESIZES:-1000}
toggles=${ABUSE_TOGGLES:-500}
unmaps=${ABUSE_UNMAPS:-500}
minimises=${ABUSE_MINIMISES:-100}
readonly BATCH=50  # xdotool commands chained in one run

if [ -z "${ORVANTH_BINARY:-}" ]; then
    cmake -S . -B "$build" >/dev/null &&
        cmake --build "$build" -j"${ORVANTH_JOBS:-$(nproc)}" --target orvanth >/dev/null ||
        { echo "abuse-window: the build failed" >&2; exit 2; }
fi
orvanth=${ORVANTH_BINARY:-$build/orvanth}
# AddressSanitizer keeps the memory freed in its quarantine and hands it out
# again only once it has passed through it, so a build with it settles later:
# from the first round to the second its memory in the window grew by 1.5 to
# 4.1 MB in eight runs (and by 3.4 and 4.3 MB over three rounds), and by
# 0.06 and 0.19 MB with the quarantine turned off (quarantine_size_mb=0).
# About twice the most that was measured is its bound; a leak is
# LeakSanitizer's to report when the program ends. (grep reads the whole
# list: with -q it would stop early and fail readelf's pipe.)
if readelf --dyn-syms -W "$orvanth" 2>/dev/null | grep -w __asan_init >/dev/null; then
    growth_kb=${ABUSE_GROWTH_KB:-8192}
else
    growth_kb=${ABUSE_GROWTH_KB:-1024}
fi
for tool in Xvfb xdotool xprop openbox; do
    command -v "$tool" >/dev/null || { echo "abuse-window: $tool is not installed" >&2; exit 2; }
done

# The window tests' work folder, its cleanup and the sanitizers' leak
# suppressions; this script's own messages and exit statuses follow.
. tests/hosts/window/harness.sh
start_work

failed=0
problem() {
    echo "abuse-window: $*" >&2
    failed=1
}
fail() {
    echo "abuse-window: $*" >&2
    exit 1
}

. scripts/xvfb.sh
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY

now_us() { echo "${EPOCHREALTIME/./}"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$orvanth_pid/status" 2>/dev/null; }
alive() { kill -0 "$orvanth_pid" 2>/dev/null; }

start_orvanth() {
    ORVANTH_FRAME_LOG="$work/frames.log" "$orvanth" >"$work/stdout" 2>"$work/stderr" &
    orvanth_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orvanth$' | head -n 1)
    [ -n "$window" ] || fail "no orvanth window appeared: $(cat "$work/stderr")"
    xdotool key --window "$window" x
    sleep 1  # the flight under way
    windowed=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
    : >"$work/storms"
    rss_flying=$(rss_kb)
    rss_rounds=()
}

# Back in the window, as at the start, for the memory after a round.
back_to_window() {
    full_screen "$windowed"
    sleep 1
    rss_rounds+=("$(rss_kb)")
    rss_peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$orvanth_pid/status")
}

# Runs the storm "$@" as the stretch NAME (first argument), which COUNT
# (second) things make up. The stretch ends a second after the last request
# went to the X server, so that what it made the program do is in it.
storm() {
    local name=$1 count=$2 before start end after
    shift 2
    before=$(rss_kb)
    start=$(now_us)
    storm_note=
    "$@"
    sleep 1
    end=$(now_us)
    alive || fail "orvanth ended during the $name: $(head -c 600 "$work/stderr")"
    after=$(rss_kb)
    echo "$start|$end|$before|$after|$name|$count|$storm_note" >>"$work/storms"
}

# xdotool commands, BATCH of them a run: the words of one command come in
# on standard input, a command a line.
chained() {
    local words=() n=0 line
    while IFS= read -r line; do
        # shellcheck disable=SC2206 # a command's words
        words+=($line)
        n=$((n + 1))
        if [ "$n" -eq "$BATCH" ]; then
            xdotool "${words[@]}" 2>/dev/null
            words=() n=0
        fi
    done
    [ "$n" -gt 0 ] && xdotool "${words[@]}" 2>/dev/null
    return 0
}

readonly KEYS=(Left Right Up Down f b s c v a KP_4 KP_6 KP_8 KP_2 KP_Add KP_Subtract KP_5
    4 6 8 2 plus minus 5 g h j k l z x n m space Tab BackSpace F1 F10 ctrl+g)
key_storm() {
    local start until keys=() typed=0
    start=$(now_us)
    until=$((start + key_seconds * 1000000))
    for _ in $(seq 20); do keys+=("${KEYS[@]}"); done
    while [ "$(now_us)" -lt "$until" ]; do
        xdotool key --window "$window" --delay 0 "${keys[@]}"
        typed=$((typed + ${#keys[@]}))
    done
    storm_note="$typed $(($(now_us) - start))"  # keys typed, in microseconds
}

# A new size every 20 ms, about a frame and a half, so that the program
# draws most of them.
resize_storm() {
    awk -v n="$resizes" -v w="$window" 'BEGIN {
        srand(16)
        split("1 1 4000 3000 1 3000 4000 1 320 200 4000 3000 1 1", fixed, " ")
        for (i = 0; i < n; i++) {
            if (i < 7) printf "windowsize %s %d %d sleep 0.02\n", w, fixed[2 * i + 1], fixed[2 * i + 2]
            else printf "windowsize %s %d %d sleep 0.02\n", w, 1 + int(rand() * 4000), 1 + int(rand() * 3000)
        }
        printf "windowsize %s 960 720\n", w
    }' | chained
}

toggle_storm() {  # delay in ms
    local presses=()
    for _ in $(seq "$toggles"); do presses+=(alt+Return); done
    xdotool key --window "$window" --delay "$1" "${presses[@]}"
}

# Whatever state the storms left, full screen (or the window, of SIZE).
full_screen() {
    local size=${1:-1280x1024} geometry
    for _ in $(seq 3); do
        for _ in $(seq 20); do
            geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
            [ "$geometry" = "$size" ] && return 0
            sleep 0.1
        done
        xdotool key --window "$window" alt+Return
    done
    fail "the window does not come to $size: it is $geometry"
}

unmap_storm() {
    for _ in $(seq "$unmaps"); do echo "windowunmap $window windowmap $window"; done | chained
}

minimise_storm() {
    for _ in $(seq "$minimises"); do
        timeout 5 xdotool windowminimize --sync "$window" || fail "the window was not minimised"
        timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null ||
            fail "the window was not restored"
    done
}

wait_for_window_manager() {
    local check
    for _ in $(seq 100); do
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
        [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q "# $check\$" && return 0
        sleep 0.1
    done
    fail "openbox did not take over the screen"
}

quit_and_report() {
    local manager=$1
    xdotool key --window "$window" q
    for _ in $(seq 100); do alive || break; sleep 0.05; done
    alive && fail "$manager: Q did not end orvanth within 5 s"
    wait "$orvanth_pid"
    rc=$?
    orvanth_pid=
    [ "$rc" -eq 0 ] || problem "$manager: exit status $rc after Q"
    grep -q "See ya later!" "$work/stdout" || problem "$manager: no farewell after Q"
    while IFS= read -r line; do
        case $line in
            "orvanth: the X server refused a request"*) ;;
            *) problem "$manager: unexpected line on standard error: $line" ;;
        esac
    done <"$work/stderr"
    while IFS='|' read -r start end before after name count note; do
        # The keys the host took from the desktop, and the longest gap between
        # frames, the times around the stretch's ends counted.
        read -r keys longest < <(awk -v from="$start" -v to="$end" '
            $1 == "key" && $2 >= from && $2 <= to { keys++ }
            $1 == "frame" {
                if (last && $2 >= from && last <= to) {
                    t = $2 < to ? $2 : to
                    if (t - last > most) most = t - last
                }
                if ($2 <= to) last = $2
            }
            END { printf "%d %d\n", keys, most / 1000 }' "$work/frames.log")
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) / 1e6}')
        case $name in
            key*) read -r typed typing <<<"$note"
                what=$(awk -v t="$typed" -v d="$typing" -v k="$keys" \
                    'BEGIN {printf "%d keys a minute typed, %d taken", t * 60e6 / d, k * 60e6 / d}') ;;
            *) what="$count" ;;
        esac
        printf '%-8s %-29s %-42s %6s s  gap %4d ms  VmRSS %6d -> %6d kB\n' \
            "$manager" "$name" "$what" "$seconds" "$longest" "$before" "$after"
        [ "$longest" -lt 1000 ] || problem "$manager, $name: the flight stalled for $longest ms"
    done <"$work/storms"
    local first=${rss_rounds[0]} last=${rss_rounds[-1]}
    printf '%-8s X error lines: %d; flying in the %s window, VmRSS %d kB before the storms, after each round %s kB (peak %d kB)\n' \
        "$manager" "$(wc -l <"$work/stderr")" "$windowed" "$rss_flying" "${rss_rounds[*]}" "$rss_peak"
    [ $((last - first)) -le "$growth_kb" ] ||
        problem "$manager: the memory grew by $((last - first)) kB from the first round to the last"
}

echo "orvanth $("$orvanth" --version | cut -d' ' -f2) abused in a window under Xvfb"
for manager in none openbox; do
    if [ "$manager" = openbox ]; then
        openbox >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        wait_for_window_manager
    fi
    start_orvanth
    for _ in $(seq "$rounds"); do
        storm "key storm" "$key_seconds s" key_storm
        storm "resize storm" "$resizes sizes, 1x1 to 4000x3000" resize_storm
        storm "Alt+Enter 1 ms apart" "$toggles presses" toggle_storm 1
        storm "Alt+Enter 5 ms apart" "$toggles presses" toggle_storm 5
        full_screen
        storm "unmap and map in full screen" "$unmaps times" unmap_storm
        if [ "$manager" = openbox ]; then
            full_screen
            storm "minimise and restore" "$minimises times" minimise_storm
        fi
        back_to_window
    done
    quit_and_report "$manager"
done

# The X server dies under the program.
start_orvanth
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
for _ in $(seq 100); do alive || break; sleep 0.05; done
alive && fail "orvanth did not end within 5 s of its X server"
wait "$orvanth_pid"
rc=$?
orvanth_pid=
lines=$(wc -l <"$work/stderr")
echo "X server killed: exit status $rc, $lines line(s): $(head -n 3 "$work/stderr")"
[ "$rc" -eq 1 ] && [ "$lines" -eq 1 ] || problem "the dying X server: exit status $rc, $lines lines"
exit "$failed"
