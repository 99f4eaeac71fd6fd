#!/usr/bin/env bash
# Full screen under Xvfb, as a person toggles it, without a window manager
# and with a real one (openbox):
#   - Alt+Enter covers the whole screen and the picture is laid out for it
#     (the headless frame at 1280 x 1024), and Alt+Enter brings the window
#     back to its size;
#   - --fullscreen starts on the whole screen, and Alt+Enter then gives the
#     window its first size;
#   - a size forced on the window, in full screen and out of it, gets the
#     whole picture laid out for it;
#   - a storm of presses 1 ms apart never stalls the flight (Q ends it at
#     once), and presses 5 ms apart end in the state their number asks for;
#   - with the window manager, unmapping and mapping the full-screen window
#     hundreds of times (which makes X errors about the window's old frame)
#     leaves the program flying, with at most one line for each kind of error;
#     without one, the same never holds up the flight;
#   - with the window manager, minimising and restoring the full-screen
#     window leaves no gap in the flight and the window in full screen;
#   - a lost connection to the X server, cut or the server killed, ends the
#     program with exit status 1 and one line.
# The frame log, written out when the program ends, shows the flight's pace
# in each stretch: a refresh is 14 ms, and no gap between frames may reach
# half a second nor more than a few exceed 100 ms (a toggle, an unmap and map
# or a minimise and restore each holding the flight up would make dozens).
#
#   full_screen_test.sh ORVANTH PROBE
# Exit status 77 (skipped) when Xvfb, xdotool, ImageMagick, openbox or xprop are missing.
set -u

. "$(dirname "$0")/harness.sh"

orvanth=$1
probe=$2
need_tools Xvfb xdotool import openbox xprop

start_work

. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY

"$probe" headless-frame 40 "$work/still.ppm" || fail "no headless frame"

start_orvanth() {
    ORVANTH_FRAME_LOG="$work/frames.log" "$orvanth" "$@" >"$work/stdout" 2>"$work/stderr" &
    orvanth_pid=$!
    : >"$work/stretches"
    find_window
    xdotool key --window "$window" x
}

geometry() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p'; }

has_size() {
    fail_if_ended "a size of $1"
    [ "$(geometry)" = "$1" ]
}

# Waits for the window to have this size.
wait_for_size() {
    until_within "$WINDOW_WAIT_SECONDS" has_size "$1" || fail "$2: the window is $(geometry), $1 expected"
}

# Waits until the window's size has stayed the same for two seconds
# (the toggles asked for done), and sets settled to it.
settle() {
    local same=0 last=""
    settled=$(geometry)
    until_within "$WINDOW_WAIT_SECONDS" size_stays || fail "$1: the window's size never settled"
}
size_stays() {
    fail_if_ended "the window's size to settle"
    local now
    now=$(geometry)
    if [ "$now" = "$settled" ]; then
        same=$((same + 1))
    else
        same=0
        settled=$now
    fi
    ((same >= 20))
}

shows_full_picture() {
    fail_if_ended "the full-screen picture"
    differing="no screenshot"
    import -window "$window" -depth 8 "ppm:$work/full.ppm" 2>/dev/null || return 1
    differing=$("$probe" compare "$work/still.ppm" "$work/full.ppm" 0 0 320 8 2>"$work/compare.log")
    [ "$differing" = "0" ]
}

# The screen covered, the picture laid out for all of it.
check_full_picture() {
    until_within "$WINDOW_WAIT_SECONDS" shows_full_picture ||
        fail "$1: $differing pixels differ from the headless frame laid out for $(geometry) ($(cat "$work/compare.log"))"
}

# The window manager has taken over the screen: it names its check window on
# the root window.
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Each stretch of the run is a line "start end name" (microseconds of the
# system clock, as in the frame log) in stretches.
begin_stretch() { stretch_name=$1 stretch_start=${EPOCHREALTIME/./}; }
end_stretch() { echo "$stretch_start ${EPOCHREALTIME/./} $stretch_name" >>"$work/stretches"; }

# The frames between START and END (microseconds): "LONGEST SLOW", the
# longest time from one frame to the next in milliseconds and the number of
# those longer than 100 ms. The times around the stretch's ends count (to END
# itself when no frame came after it): a stall over all of it is a gap too.
# Nothing at all when no frame came before END.
frame_gaps() {
    awk -v from="$1" -v to="$2" '
        function gap(t) {
            if (t - last > most) most = t - last
            if (t - last > 100000) slow++
        }
        $1 == "frame" {
            if (last && $2 >= from && last <= to) gap($2 < to ? $2 : to)
            if ($2 > to) { after = 1; exit }
            last = $2
        }
        END {
            if (!last) exit
            if (!after && last < to) gap(to)
            printf "%d %d\n", most / 1000, slow
        }' "$work/frames.log"
}

# Once the program has ended and written its frame log: the flight kept its
# pace through every stretch of this run.
check_stretches() {
    local start end name longest slow
    while read -r start end name; do
        read -r longest slow < <(frame_gaps "$start" "$end")
        [ -n "$longest" ] || fail "$1, $name: no frame drawn by its end"
        [ "$longest" -lt 500 ] || fail "$1, $name: the flight stalled for $longest ms"
        [ "$slow" -le 5 ] ||
            fail "$1, $name: $slow gaps of more than 100 ms between frames (longest $longest ms)"
        echo "$1, $name: longest gap between frames $longest ms, $slow over 100 ms"
    done <"$work/stretches"
}

# The window was minimised (unmapped), or is back.
is_minimised() { ! xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; }

quit_and_check() {
    xdotool key --window "$window" q
    wait_for_end "Q ($1)"
    [ "$rc" -eq 0 ] || fail "$1: exit status $rc after Q: $(cat "$work/stderr")"
    grep -q "See ya later!" "$work/stdout" || fail "$1: no farewell"
}

toggle_storm() {
    local presses=()
    for _ in $(seq "$1"); do presses+=(alt+Return); done
    xdotool key --window "$window" --delay "$2" "${presses[@]}"
}

for manager in none openbox; do
    if [ "$manager" = openbox ]; then
        openbox >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        until_within "$WINDOW_WAIT_SECONDS" window_manager_up ||
            fail "openbox did not take the screen: $(cat "$work/openbox.log")"
    fi
    # Started in full screen: the whole screen, and Alt+Enter gives the
    # window its first size.
    start_orvanth --fullscreen
    wait_for_size 1280x1024 "$manager: --fullscreen"
    check_full_picture "$manager: --fullscreen"
    xdotool key --window "$window" alt+Return
    wait_for_size 960x720 "$manager: Alt+Enter after --fullscreen"
    check_full_picture "$manager: Alt+Enter after --fullscreen"
    quit_and_check "$manager, --fullscreen"
    echo "$manager: --fullscreen starts on the whole screen; Alt+Enter gives the window its first size"

    start_orvanth
    first=$(geometry)
    begin_stretch "Alt+Enter twice"
    xdotool key --window "$window" alt+Return
    wait_for_size 1280x1024 "$manager: Alt+Enter"
    check_full_picture "$manager: Alt+Enter"
    xdotool key --window "$window" alt+Return
    wait_for_size "$first" "$manager: Alt+Enter again"
    end_stretch
    echo "$manager: Alt+Enter to full screen, picture laid out for 1280x1024, and back to $first"

    if [ "$manager" = none ]; then
        # Sizes the program did not ask for, as a window manager that will
        # not give it the whole screen, or not the size it had, would
        # leave it: the whole picture, laid out for what is really drawn.
        xdotool key --window "$window" alt+Return
        wait_for_size 1280x1024 "$manager: Alt+Enter once more"
        for forced in 1000x600 777x333; do
            xdotool windowsize "$window" "${forced%x*}" "${forced#*x}"
            wait_for_size "$forced" "$manager: a size forced on the window"
            check_full_picture "$manager: $forced forced on the window"
            if [ "$forced" = 1000x600 ]; then
                xdotool key --window "$window" alt+Return
                wait_for_size "$first" "$manager: out of full screen from a forced size"
            fi
        done
        echo "$manager: sizes forced on the window, in full screen and out of it: the whole picture laid out for each"
        xdotool windowsize "$window" "${first%x*}" "${first#*x}"
        wait_for_size "$first" "$manager: the first size again"
    fi

    # 200 presses 1 ms apart: no stall. (Key presses that close on a
    # release are what the X server's own key repeat looks like, so some of
    # them count as a held key's repeats and the end state is not theirs.)
    begin_stretch "200 presses 1 ms apart"
    toggle_storm 200 1
    settle "$manager: 200 presses"
    end_stretch
    # 100 presses 5 ms apart leave it as it was, 101 turn it over.
    before=$settled
    other=1280x1024
    [ "$before" = 1280x1024 ] && other=$first
    begin_stretch "201 presses 5 ms apart"
    toggle_storm 100 5
    settle "$manager: 100 presses"
    [ "$settled" = "$before" ] || fail "$manager: 100 presses: the window is $settled, $before expected"
    toggle_storm 101 5
    settle "$manager: 101 presses"
    [ "$settled" = "$other" ] || fail "$manager: 101 presses: the window is $settled, $other expected"
    [ "$other" = 1280x1024 ] || {
        xdotool key --window "$window" alt+Return
        wait_for_size 1280x1024 "$manager: one more press"
    }
    end_stretch
    echo "$manager: 100 presses end as they began, 101 turn it over"

    # Unmapped and mapped again and again in full screen.
    begin_stretch "300 unmaps and maps"
    for _ in $(seq 2); do
        for _ in $(seq 150); do
            xdotool windowunmap "$window" windowmap "$window" 2>/dev/null
        done
        kill -0 "$orvanth_pid" 2>/dev/null || {
            wait "$orvanth_pid"
            fail "$manager: ended (exit status $?) while its window was unmapped and mapped: $(head -c 400 "$work/stderr")"
        }
    done
    wait_for_size 1280x1024 "$manager: after 300 unmaps and maps"
    end_stretch

    # Minimised and restored in full screen, through the window manager.
    if [ "$manager" = openbox ]; then
        begin_stretch "minimise and restore, 20 times"
        for _ in $(seq 20); do
            xdotool windowminimize "$window"
            until_within "$WINDOW_WAIT_SECONDS" is_minimised || fail "the window was not minimised"
            xdotool windowactivate "$window" 2>/dev/null
            until_within "$WINDOW_WAIT_SECONDS" eval '! is_minimised' ||
                fail "the window was not restored"
        done
        wait_for_size 1280x1024 "$manager: after 20 minimises and restores"
        end_stretch
        xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
            fail "$manager: restored, the window is no longer in full screen"
        echo "$manager: minimised and restored 20 times, still in full screen"
    fi
    quit_and_check "$manager"
    while IFS= read -r line; do
        case "$line" in
            "orvanth: the X server refused a request"*) ;;
            *) fail "$manager: unexpected line on standard error: $line" ;;
        esac
    done <"$work/stderr"
    kinds=$(wc -l <"$work/stderr")
    [ "$kinds" -le 3 ] || fail "$manager: $kinds lines of X errors: $(cat "$work/stderr")"
    echo "$manager: 300 unmaps and maps in full screen: still flying ($kinds X error line(s)), Q ends it"
    check_stretches "$manager"
done

# The X server goes away under the program: the connection is cut.
start_orvanth
xdotool windowkill "$window"
wait_for_end "its X connection was cut"
[ "$rc" -eq 1 ] || fail "exit status $rc after the X connection was cut, 1 expected"
lines=$(wc -l <"$work/stderr")
[ "$lines" -eq 1 ] || fail "$lines lines after the X connection was cut: $(cat "$work/stderr")"
grep -q "lost the connection to the X display" "$work/stderr" || fail "$(cat "$work/stderr")"
echo "X connection cut: $(cat "$work/stderr"), exit status 1"

# The X server itself dies under the program.
start_orvanth
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
wait_for_end "the X server was killed"
[ "$rc" -eq 1 ] || fail "exit status $rc after the X server was killed, 1 expected"
lines=$(wc -l <"$work/stderr")
[ "$lines" -eq 1 ] || fail "$lines lines after the X server was killed: $(cat "$work/stderr")"
grep -q "lost the connection to the X display" "$work/stderr" || fail "$(cat "$work/stderr")"
echo "X server killed: $(cat "$work/stderr"), exit status 1"
exit 0
