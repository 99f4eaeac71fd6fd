# Sourced by the window tests: every wait for the program under Xvfb is a
# wait for a condition, polled, with a deadline long enough for a loaded
# machine (a sanitizer build, a parallel test run, two slow cores), so that
# only a real fault runs it out. A program that ends while it is waited for
# fails the wait at once, with its exit status and what it said.
#
# The sourcing script defines fail MESSAGE, runs the program in the
# background with its pid in orvanth_pid and its standard error in
# $work/stderr, and names the screen probe in probe.

# How long one wait may take, in seconds.
WINDOW_WAIT_SECONDS=${WINDOW_WAIT_SECONDS:-60}

# until_within SECONDS COMMAND...: runs COMMAND every tenth of a second until
# it succeeds (status 0) or SECONDS have passed (status 1).
until_within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Fails when orvanth has ended; WHAT says what it was waited for.
fail_if_ended() {
    [ -z "$orvanth_pid" ] && return 0
    kill -0 "$orvanth_pid" 2>/dev/null && return 0
    wait "$orvanth_pid"
    local status=$?
    orvanth_pid=""
    fail "orvanth ended (exit status $status) while waiting for $1: $(cat "$work/stderr" 2>/dev/null)"
}

# Sets window to orvanth's window (titled Orvanth) once it appears.
find_window() {
    local deadline=$((SECONDS + WINDOW_WAIT_SECONDS))
    window=""
    for (( ; ; )); do
        window=$(xdotool search --name '^Orvanth$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        fail_if_ended "its window"
        ((SECONDS < deadline)) ||
            fail "no window titled Orvanth appeared within $WINDOW_WAIT_SECONDS s: $(cat "$work/stderr" 2>/dev/null)"
        sleep 0.1
    done
}

orvanth_ended() { ! kill -0 "$orvanth_pid" 2>/dev/null; }

# wait_for_end WHAT: waits for orvanth to end after WHAT; sets rc to its exit
# status.
wait_for_end() {
    until_within "$WINDOW_WAIT_SECONDS" orvanth_ended ||
        fail "orvanth did not end within $WINDOW_WAIT_SECONDS s after $1"
    wait "$orvanth_pid"
    rc=$?
    orvanth_pid=""
}

# headless_pictures: the headless host's start-up screen ($work/text.ppm) and
# frame 40 of a flight ($work/still.ppm), drawn by $probe, to compare the
# window with; sets x0 and y0 (the cursor cell's corner), cursor_cell and
# readout, the rectangles left out: the cursor cell blinks, and the
# readout follows the real clock.
headless_pictures() {
    local cursor row column
    cursor=$("$probe" headless-text "$work/text.ppm") || fail "no headless text screen"
    read -r _ row column <<<"$cursor"
    "$probe" headless-frame 40 "$work/still.ppm" || fail "no headless frame"
    x0=$(((column - 1) * 9))
    y0=$(((row - 1) * 16))
    cursor_cell="$x0 $y0 $((x0 + 9)) $((y0 + 16))"
    readout="0 0 320 8"
}
