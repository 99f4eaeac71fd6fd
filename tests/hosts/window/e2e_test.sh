#!/usr/bin/env bash
# The real orvanth binary in a real window under Xvfb, driven by xdotool and
# checked by screenshots, as a person would see it:
#   - the window's first size and icon, and the start-up key list in the
#     text mode;
#   - the red craft after the first key, pixel for pixel the headless host's
#     frame (scaling undone) outside the status text, since it stands still;
#   - the craft turned after the right arrow;
#   - the farewell on standard output after Q, with exit code 0;
#   - a clean end when the window is closed or destroyed, and on SIGINT;
#   - Q ends it with standard input, output or error closed, and so do
#     closing the window and SIGTERM with standard output closed;
#   - a beep opens audio without writing anything, HOME missing.
#
#   e2e_test.sh ORVANTH PROBE [CLOSE_HELPER]
#   e2e_test.sh --no-display ORVANTH   (also the command line: help,
#       version and bad options, none of which may look for a display)
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick are missing.
set -u

. "$(dirname "$0")/harness.sh"


if [ "${1:-}" = "--no-display" ]; then
    orvanth=$2
    err=$(mktemp)
    timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$orvanth" >/dev/null 2>"$err"
    rc=$?
    message=$(cat "$err")
    [ "$rc" -eq 1 ] || fail "exit status $rc without a display, 1 expected"
    [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "more than one line: $message"
    case "$message" in
        *Xvfb*) ;;
        *) fail "the message does not say how to run it: $message" ;;
    esac
    echo "no display: $message"

    # The command line is read before any display is looked for: help and
    # version need none, and a bad command line opens no window (DISPLAY
    # names a server that is not there, so trying would fail otherwise).
    # Arguments | exit status | what standard output holds ("-": nothing) |
    # what the one line on standard error holds (empty: no line).
    while IFS='|' read -r arguments status out_pattern err_pattern; do
        read -ra argv <<<"$arguments"
        out=$(mktemp)
        timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77 "$orvanth" "${argv[@]}" \
            >"$out" 2>"$err"
        rc=$?
        [ "$rc" -eq "$status" ] || fail "orvanth $arguments: exit status $rc, $status expected"
        if [ "$out_pattern" = "-" ]; then
            [ -s "$out" ] && fail "orvanth $arguments: standard output $(head -c 200 "$out")"
        else
            grep -qE -- "$out_pattern" "$out" || fail "orvanth $arguments: standard output $(head -c 200 "$out")"
        fi
        lines=$(wc -l <"$err")
        if [ -n "$err_pattern" ]; then
            [ "$lines" -eq 1 ] || fail "orvanth $arguments: $lines lines on standard error: $(cat "$err")"
            grep -qE -- "$err_pattern" "$err" || fail "orvanth $arguments: $(cat "$err")"
        else
            [ "$lines" -eq 0 ] || fail "orvanth $arguments: standard error $(cat "$err")"
        fi
        rm -f "$out"
        echo "orvanth $arguments: exit status $rc"
    done <<'CASES'
--help|0|^Usage: orvanth|
--version|0|^orvanth [0-9]+\.[0-9]+\.[0-9]+$|
--bogus|2|-|unknown option "--bogus"
--scale 0|2|-|--scale needs a whole number
--scaling smooth|2|-|--scaling needs sharp, integer or nearest
--play|2|-|--play needs a value
--terminal|1|-|cannot run in the terminal: standard input and output are not a terminal
|1|-|cannot connect to the X display ":77"
CASES

    # The settings file is read before any display is looked for: a wrong
    # line is one line naming the file and the line, exit status 2 and no
    # window (which would fail with 1 here); the command line overrides it.
    # The file's text (printf's escapes) | arguments | exit status | what
    # standard output holds ("-": nothing) | the line on standard error,
    # exactly (empty: no line).
    settings=$(mktemp -d)
    mkdir "$settings/orvanth"
    file="$settings/orvanth/orvanth.conf"
    out=$(mktemp)
    while IFS='|' read -r text arguments status out_pattern said; do
        printf "$text" >"$file"
        read -ra argv <<<"$arguments"
        timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77 XDG_CONFIG_HOME="$settings" \
            "$orvanth" "${argv[@]}" >"$out" 2>"$err"
        rc=$?
        what="orvanth $arguments with the file \"$text\""
        [ "$rc" -eq "$status" ] || fail "$what: exit status $rc, $status expected: $(cat "$err")"
        if [ "$out_pattern" = "-" ]; then
            [ -s "$out" ] && fail "$what: standard output $(head -c 200 "$out")"
        else
            grep -qE -- "$out_pattern" "$out" || fail "$what: standard output $(head -c 200 "$out")"
        fi
        [ "$(cat "$err")" = "$said" ] || fail "$what: standard error $(cat "$err")"
        echo "$what: exit status $rc${said:+, $said}"
    done <<CASES
scaling = integer\nscale = 0\n||2|-|orvanth: $file:2: scale needs a whole number from 1 to 16, not "0" (orvanth --help lists the options)
# a comment\nfulscreen = true\n||2|-|orvanth: $file:2: unknown setting "fulscreen" (orvanth --help lists the options)
fullscreen = yes\n|--print-config|2|-|orvanth: $file:1: fullscreen needs true or false, not "yes" (orvanth --help lists the options)
scaling = nearest\n|--print-config|0|^scaling = nearest\$|
scaling = nearest\n|--scaling integer --print-config|0|^scaling = integer\$|
screenshots = ~/shots\n|--print-config|0|^screenshots = $HOME/shots\$|
bogus = 1\n|--no-config --print-config|0|^scaling = sharp\$|
bogus = 1\n|--help|0|^Usage: orvanth|
|--config $settings/none.conf|2|-|orvanth: cannot read the settings file $settings/none.conf: No such file or directory (orvanth --help lists the options)
CASES
    # What --print-config writes reads back as the same settings.
    printf 'scale = 3\npresent = vsync\n' >"$file"
    XDG_CONFIG_HOME="$settings" "$orvanth" --print-config >"$out" || fail "--print-config failed"
    XDG_CONFIG_HOME="$settings" "$orvanth" --config "$out" --print-config >"$settings/again" ||
        fail "--print-config's output is not read back: $(cat "$settings/again")"
    cmp -s "$out" "$settings/again" || fail "--print-config's output read back differs"
    grep -qx 'scale = 3' "$out" && grep -qx 'present = vsync' "$out" || fail "--print-config: $(cat "$out")"
    echo "--print-config: its output read back gives the same"
    rm -rf "$settings" "$out"

    # DISPLAY that names no display says so, its bytes shown escaped.
    for display in garbage $'\e[2J'; do
        timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" "$orvanth" \
            >/dev/null 2>"$err"
        rc=$?
        [ "$rc" -eq 1 ] || fail "DISPLAY=$display: exit status $rc, 1 expected"
        [ "$(wc -l <"$err")" -eq 1 ] && grep -q "which is not an X display's name" "$err" &&
            ! grep -q $'\e' "$err" || fail "DISPLAY=$display: $(cat -v "$err")"
        echo "DISPLAY=$(printf '%q' "$display"): $(cat "$err")"
    done

    # A Wayland display that does not answer is named with what failed, in
    # the program's one line (the Wayland library's own is never reached);
    # with DISPLAY too, both are named.
    runtime=$(mktemp -d)
    while IFS='|' read -r display said; do
        x=(-u DISPLAY)
        [ -n "$display" ] && x=(DISPLAY="$display")
        timeout 10 env -u SDL_VIDEODRIVER "${x[@]}" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-77 \
            "$orvanth" >/dev/null 2>"$err"
        rc=$?
        [ "$rc" -eq 1 ] || fail "Wayland display without a compositor: exit status $rc, 1 expected"
        [ "$(wc -l <"$err")" -eq 1 ] || fail "Wayland display without a compositor: $(cat "$err")"
        grep -qF -- "$said" "$err" || fail "Wayland display without a compositor: $(cat "$err")"
        echo "${display:-no X display}, Wayland display without a compositor: $(cat "$err")"
    done <<CASES
|cannot open a window: cannot connect to the Wayland display "wayland-77" (no compositor listens at $runtime/wayland-77)
:77|cannot connect to the X display ":77" (no X server answers there, or it refused the connection); cannot connect to the Wayland display "wayland-77"
CASES
    # In a terminal without a display orvanth runs in the terminal by
    # itself, but not when asked for what only the window has.
    if command -v script >/dev/null; then
        timeout 10 script -qec "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
            '$orvanth' --scale 2" /dev/null </dev/null >"$err"
        rc=$?
        said=$(tr -d '\r' <"$err")
        [ "$rc" -eq 1 ] || fail "--scale 2 in a terminal without a display: exit status $rc, 1 expected"
        [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && grep -q 'cannot open a window' <<<"$said" &&
            grep -qF 'orvanth --terminal' <<<"$said" ||
            fail "--scale 2 in a terminal without a display: $said"
        echo "--scale 2 in a terminal without a display: $said"

        # --terminal with one of the two streams not a terminal names that one.
        while IFS='@' read -r command said_expected; do
            timeout 10 script -qec "env -u DISPLAY -u WAYLAND_DISPLAY '$orvanth' --terminal $command" \
                /dev/null </dev/null >"$err"
            said=$(tr -d '\r' <"$err")
            grep -qF "cannot run in the terminal: $said_expected" <<<"$said" ||
                fail "--terminal $command: $said"
            echo "--terminal $command: $said"
        done <<'CASES'
2>&1 | cat@standard output is not a terminal
</dev/null@standard input is not a terminal
CASES
    fi
    rm -rf "$err" "$runtime"
    exit 0
fi

orvanth=$1
probe=$2
close_helper=${3:-}
need_tools Xvfb xdotool import

start_work

# An X server of our own on a free display number.
. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY

# Job control: a background job then keeps SIGINT, as from a terminal.
set -m

start_orvanth() {
    "$orvanth" "$@" >"$work/stdout" 2>"$work/stderr" &
    orvanth_pid=$!
    find_window
}

shot() {
    import -window "$window" -depth 8 "ppm:$work/$1.ppm" 2>/dev/null
}

# Whether the window shows the expected picture now; sets differing.
# Arguments: expected picture, screenshot name, rectangles left out. The
# window scales with $scaling.
scaling=sharp
shows_picture() {
    local expected=$1 name=$2
    shift 2
    fail_if_ended "$name"
    differing="no screenshot"
    shot "$name" || return 1
    differing=$("$probe" compare --scaling "$scaling" "$expected" "$work/$name.ppm" "$@" 2>"$work/compare.log")
    [ "$differing" = "0" ]
}

# Takes screenshots until the window shows the expected picture.
wait_for_picture() {
    until_within "$WINDOW_WAIT_SECONDS" shows_picture "$@" ||
        fail "$2: $differing pixels differ from the headless picture ($(cat "$work/compare.log"))"
}

# Whether the window's picture has changed from the expected one by more than
# MOST pixels (the status text left out); sets differing.
# Arguments: expected picture, screenshot name, MOST.
shows_change() {
    fail_if_ended "$2"
    differing="no screenshot"
    shot "$2" || return 1
    differing=$("$probe" compare "$1" "$work/$2.ppm" 0 0 320 8 2>/dev/null)
    [ "$differing" -gt "$3" ]
}

# The start-up screen shown, the cursor's cell left out: the window takes keys.
wait_for_start_up() { wait_for_picture "$work/text.ppm" "$1" $x0 $y0 $((x0 + 9)) $((y0 + 16)); }

# fly NAME [START_KEY]: the flight started from the start-up screen with a
# key (x unless given), once the craft is shown.
fly() {
    wait_for_start_up "$1-start-up"
    xdotool key --window "$window" "${2:-x}"
    wait_for_picture "$work/still.ppm" "$1-craft" 0 0 320 8
}

# --- One flight: start-up screen, craft, turn, quit ------------------------------
start_orvanth
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "960x720" ] || fail "first window size $geometry, 960x720 expected"
if command -v xprop >/dev/null; then
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' ||
        fail "the window has no icon: $(xprop -id "$window" _NET_WM_ICON | head -c 200)"
    echo "the window's icon: 64 x 64"
fi

# The cursor cell is left out: it blinks.
headless_pictures
wait_for_start_up start-up
echo "start-up key list: as the headless host renders it"

xdotool key --window "$window" x
# The status text (the first row of 8 x 8 cells) is left out: the readout
# depends on the pace of the real clock.
wait_for_picture "$work/still.ppm" craft 0 0 320 8
red=$("$probe" red "$work/craft.ppm")
[ "$red" -gt 1000 ] || fail "only $red red pixels: no craft to be seen"
echo "craft after a key: $red red pixels, the headless frame pixel for pixel"

xdotool key --window "$window" Right
until_within "$WINDOW_WAIT_SECONDS" shows_change "$work/still.ppm" turned 100 ||
    fail "the craft did not turn after the right arrow ($differing pixels)"
red=$("$probe" red "$work/turned.ppm")
[ "$red" -gt 1000 ] || fail "the turned craft is gone ($red red pixels)"
echo "right arrow: the craft turned ($differing pixels changed)"

xdotool key --window "$window" q
wait_for_end "Q"
[ "$rc" -eq 0 ] || fail "exit status $rc after Q"
grep -q "See ya later!" "$work/stdout" || fail "no farewell on standard output: $(cat "$work/stdout")"
[ -s "$work/stderr" ] && fail "unexpected output on standard error: $(cat "$work/stderr")"
echo "Q: farewell on standard output, exit status 0"

# --- The Pause key ------------------------------------------------------------------
# Pause holds the program: the picture of the turning craft stays as it
# was; the next key (F) ends the pause and is not taken, so the recorded
# flight holds the two Pause lines and no F.
held_pixels() {
    compare -metric AE "$work/$1.ppm" "$work/$2.ppm" null: 2>&1 | cut -d' ' -f1
}
start_orvanth --record "$work/paused.keys"
fly pause
xdotool key --window "$window" Right
until_within "$WINDOW_WAIT_SECONDS" shows_change "$work/still.ppm" pause-turning 100 ||
    fail "the craft did not turn before the pause ($differing pixels)"
xdotool key --window "$window" Pause
sleep 0.5
shot paused-1
sleep 1
shot paused-2
differing=$(held_pixels paused-1 paused-2)
[ "$differing" = 0 ] || fail "Pause: $differing pixels changed while paused"
xdotool key --window "$window" f
moved() {
    fail_if_ended "the end of the pause"
    shot unpaused && [ "$(held_pixels paused-1 unpaused)" != 0 ]
}
until_within "$WINDOW_WAIT_SECONDS" moved || fail "the craft did not turn on after the pause"
xdotool key --window "$window" q
wait_for_end "Q after a pause"
[ "$rc" -eq 0 ] || fail "exit status $rc after a pause"
[ "$(grep -c '^[0-9]* Pause$' "$work/paused.keys")" -eq 2 ] && ! grep -q '^[0-9]* f$' "$work/paused.keys" ||
    fail "the recorded pause: $(cat "$work/paused.keys")"
echo "Pause: the picture held for a second, F ended the pause untaken, recorded as $(grep -c Pause "$work/paused.keys") Pause lines"

# --- The first size and the scaling from the command line ---------------------------
# Text and craft at 640 x 480 with each scaling: sharp (text 1.8 x down, so
# blended rows), integer (720 x 400 text at 1 x, the craft at 2 x 2) and
# nearest, each compared with the headless pictures scaled that way.
for scaling in sharp integer nearest; do
    start_orvanth --scale 2 --scaling "$scaling"
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "640x480" ] || fail "--scale 2: window size $geometry, 640x480 expected"
    wait_for_start_up "start-up-$scaling"
    xdotool key --window "$window" x
    wait_for_picture "$work/still.ppm" "craft-$scaling" 0 0 320 8
    xdotool key --window "$window" q
    wait_for_end "Q"
    echo "--scale 2 --scaling $scaling: 640x480, text and craft as the headless host's, scaled $scaling"
done
scaling=sharp

# --- Screenshots: Print Screen at the start-up screen, Ctrl+F5 in flight -----------
start_orvanth --screenshots "$work/shots"
wait_for_start_up start-up-again
xdotool key --window "$window" Print
xdotool key --window "$window" x
wait_for_picture "$work/still.ppm" craft-again 0 0 320 8
xdotool key --window "$window" ctrl+F5
# The name goes to standard error once the file is whole.
until_within "$WINDOW_WAIT_SECONDS" grep -q 'orvanth-0002.png$' "$work/stderr" ||
    fail "no second screenshot: $(cat "$work/stderr")"
xdotool key --window "$window" q
wait_for_end "Q"
[ "$rc" -eq 0 ] || fail "exit status $rc after Q, with screenshots"
[ "$(grep -c '^orvanth: screenshot ' "$work/stderr")" -eq 2 ] || fail "screenshots: $(cat "$work/stderr")"
grep -q "^orvanth: screenshot $work/shots/orvanth-0002.png\$" "$work/stderr" || fail "$(cat "$work/stderr")"
# By default both are 4:3 in square pixels, 1600 x 1200: the frame still an
# indexed picture, each pixel a 5 x 6 block; the text screen scaled sharply.
# At the centre of each screen pixel both are the window's own scaling.
for shot in 1:1600x1200:text 2:1600x1200:still; do
    IFS=: read -r number size expected <<<"$shot"
    file="$work/shots/orvanth-000$number.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "$size" ] || fail "$file is not $size"
    convert "$file" -depth 8 "ppm:$work/shot-$number.ppm"
done
[ "$(identify -format '%[type]' "$work/shots/orvanth-0002.png")" = Palette ] ||
    fail "the graphics screenshot is not an indexed picture"
differing=$("$probe" compare "$work/text.ppm" "$work/shot-1.ppm" \
    $x0 $y0 $((x0 + 9)) $((y0 + 16)))
[ "$differing" = 0 ] || fail "Print Screen: $differing pixels differ from the start-up screen"
differing=$("$probe" compare "$work/still.ppm" "$work/shot-2.ppm" 0 0 320 8)
[ "$differing" = 0 ] || fail "Ctrl+F5: $differing pixels differ from the headless frame"
echo "screenshots: the start-up screen and the indexed frame at 1600x1200, named on standard error"

# A shot that cannot be written (its folder would be inside a file): one
# line, and the flight goes on.
: >"$work/a-file"
start_orvanth --screenshots "$work/a-file/shots"
wait_for_start_up unwritable-start-up
xdotool key --window "$window" Print
until_within "$WINDOW_WAIT_SECONDS" grep -q '^orvanth: cannot write a screenshot' "$work/stderr" ||
    fail "a shot that cannot be written: $(cat "$work/stderr")"
fly unwritable
xdotool key --window "$window" q
wait_for_end "Q after a shot that could not be written"
[ "$rc" -eq 0 ] || fail "exit status $rc after a shot that could not be written"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "a shot that cannot be written: $(cat "$work/stderr")"
echo "a shot that cannot be written: $(cat "$work/stderr"); the flight went on"

# --- Closing the window ---------------------------------------------------------------
if [ -n "$close_helper" ]; then
    start_orvanth
    fly close
    "$close_helper" "$window" || fail "could not ask the window to close"
    wait_for_end "the window was closed"
    [ "$rc" -eq 0 ] || fail "exit status $rc after closing the window"
    echo "window closed: ended at once, exit status 0"
fi

# --- The window destroyed by another client ------------------------------------------
# As a window manager or a task bar may do it (XDestroyWindow, not a polite
# close): the run ends as closing the window ends it, with nothing to wait
# for on the X server and nothing said of the requests that found the
# window gone.
start_orvanth
fly destroyed
xdotool windowclose "$window" || fail "could not destroy the window"
wait_for_end "the window was destroyed"
[ "$rc" -eq 0 ] || fail "exit status $rc after the window was destroyed: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "the window destroyed: $(cat "$work/stderr")"
echo "window destroyed: ended at once, exit status 0"

# --- A beep with no home: nothing left behind -------------------------------------------
# Ctrl+G as the start key beeps, which opens audio. With HOME missing (a
# folder of the test's own that is not there, so that a faulty run makes it
# nowhere else) and no session runtime folder, the sound system must write
# nowhere: not HOME, not the temporary folder (TMPDIR here, an empty one of
# the test's own).
mkdir "$work/tmp"
missing_home=$work/no-home
saved_home=$HOME
saved_runtime=${XDG_RUNTIME_DIR-}
export HOME=$missing_home TMPDIR="$work/tmp"
unset XDG_RUNTIME_DIR
start_orvanth
export HOME="$saved_home"
unset TMPDIR
[ -n "$saved_runtime" ] && export XDG_RUNTIME_DIR="$saved_runtime"
fly beep ctrl+g
xdotool key --window "$window" q
wait_for_end "Q after a beep"
[ "$rc" -eq 0 ] || fail "exit status $rc after a beep without HOME"
[ -e "$missing_home" ] && fail "HOME was created: $(find "$missing_home" | head -n 5)"
left=$(find "$work/tmp" -mindepth 1 | head -n 5)
[ -z "$left" ] || fail "files left in the temporary folder: $left"
echo "beep without HOME: nothing written"

# --- Closed standard streams ------------------------------------------------------------
# Started without standard input, output or error (or both of the last), the
# program must still end on Q, on its window's close button and on SIGTERM: a
# closed descriptor is /dev/null before the X connection can take its number
# and receive the farewell. Closed stream | how it is ended.
: >"$work/stdout"
: >"$work/stderr"
while read -r closed ending; do
    [ "$ending" = "closing the window" ] && [ -z "$close_helper" ] && continue
    case $closed in
        input) "$orvanth" <&- >"$work/stdout" 2>"$work/stderr" & ;;
        output) "$orvanth" >&- 2>"$work/stderr" & ;;
        error) "$orvanth" >"$work/stdout" 2>&- & ;;
        output+error) "$orvanth" >&- 2>&- & ;;
    esac
    orvanth_pid=$!
    find_window
    fly "closed-$closed"
    case $ending in
        Q) xdotool key --window "$window" q ;;
        "closing the window") "$close_helper" "$window" || fail "could not ask the window to close" ;;
        SIGTERM) kill -TERM "$orvanth_pid" ;;
    esac
    wait_for_end "$ending with standard $closed closed"
    [ "$rc" -eq 0 ] || fail "exit status $rc after $ending with standard $closed closed"
    echo "standard $closed closed: $ending ends it, exit status 0"
done <<'CASES'
input Q
output Q
error Q
output+error Q
output closing the window
output SIGTERM
output+error SIGTERM
CASES

# --- SIGINT ---------------------------------------------------------------------------
start_orvanth
fly sigint
kill -INT "$orvanth_pid"
wait_for_end "SIGINT"
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGINT"
echo "SIGINT: ended at once, exit status 0"
exit 0
