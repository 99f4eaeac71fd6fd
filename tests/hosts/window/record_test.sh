#!/usr/bin/env bash
# A flight recorded in the window and flown again by the capture tool: keys
# typed with xdotool under Xvfb into orvanth --record, the script replayed by
# orvanth-capture --keys, and the window's screenshots, taken in the flight
# and noted in the script with the frames they show, pixel for pixel the
# captured frames of those numbers (the readout's row aside: its digits
# follow the real clock in the window). Then the script flown
# in the window with --play while --record writes what the program takes:
# every key taken at the very frame the first flight took it; a script
# without a quit key ended by a key pressed while it plays. Each ending said
# in the script's last comment (Q, a key ending --play, closing the window,
# SIGINT, SIGTERM), the flight cut short kept and ended with an Esc that
# the capture tool flies, and a run ended at the start-up screen recording
# no flight. --record refused over the script --play reads, and over a file
# that holds something unless --force is given; a script's pipe that nobody
# reads holding up neither the flight nor its end.
#
#   record_test.sh ORVANTH ORVANTH_CAPTURE PROBE [CLOSE_HELPER]
# Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick are missing;
# without CLOSE_HELPER, closing the window is left out.
set -u

. "$(dirname "$0")/harness.sh"

orvanth=$1
capture=$2
probe=$3
close_helper=${4:-}
need_tools Xvfb xdotool convert

start_work

. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY

# Job control: a background job then keeps SIGINT, as from a terminal.
set -m

"$orvanth" --record "$work/flight.keys" --screenshots "$work/shots" >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
find_window

# Start, turn, speed up and turn the other way, as a person would, with a
# screenshot while the craft turns and one at the end.
sleep 0.3
for key in x Right Right Print Up F Left; do
    xdotool key --window "$window" "$key"
    sleep 0.15
done
sleep 0.3
xdotool key --window "$window" Print
until_within "$WINDOW_WAIT_SECONDS" grep -q 'orvanth-0002.png$' "$work/stderr" ||
    fail "no second screenshot: $(cat "$work/stderr")"
xdotool key --window "$window" q
wait_for_end "Q"
[ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$work/stderr")"

grep -q '^start x$' "$work/flight.keys" || fail "no start key in the script: $(cat "$work/flight.keys")"
keys=$(grep -cE '^[0-9]+ ' "$work/flight.keys")
[ "$keys" -eq 6 ] || fail "$keys flight keys recorded, 6 expected: $(cat "$work/flight.keys")"
quit_frame=$(awk '$2 == "q" { print $1 }' "$work/flight.keys")
[ -n "$quit_frame" ] || fail "no Q in the script: $(cat "$work/flight.keys")"
[ "$(tail -n 1 "$work/flight.keys")" = "# Q (or Esc) ended the flight here" ] ||
    fail "the script does not end by saying Q ended it: $(cat "$work/flight.keys")"
echo "recorded: $(grep -vc '^#' "$work/flight.keys") lines, Q at frame $quit_frame"

"$capture" --keys "$work/flight.keys" --png "$work/frames" 2>"$work/capture.log" ||
    fail "orvanth-capture could not fly the script: $(cat "$work/capture.log")"
last=$(ls "$work/frames" | tail -n 1)
[ "$last" = "$(printf 'frame-%06d.png' "$quit_frame")" ] ||
    fail "the capture ended at $last, not at the Q's frame $quit_frame"

# Each screenshot is noted in the script with the frame it shows: the
# capture tool's frame of that number, pixel for pixel (the readout's row
# aside: its digits follow the real clock in the window).
shots=0
while read -r name frame; do
    convert "$work/shots/$name" -depth 8 "ppm:$work/shot.ppm"
    red=$("$probe" red "$work/shot.ppm")
    [ "$red" -gt 200 ] || fail "$name shows no craft ($red red pixels)"
    png=$(printf '%s/frames/frame-%06d.png' "$work" "$frame")
    [ -s "$png" ] || fail "$name shows frame $frame, which the capture did not reach"
    convert "$png" -depth 8 "ppm:$work/frame.ppm"
    differing=$("$probe" compare "$work/frame.ppm" "$work/shot.ppm" 0 0 320 8 2>&1)
    [ "$differing" = 0 ] || fail "$name: $differing pixels differ from the captured frame $frame"
    echo "replayed: $name ($red red pixels) is the captured frame $frame, pixel for pixel"
    shots=$((shots + 1))
done < <(sed -n 's/^# \(orvanth-[0-9]*\.png\) shows frame \([0-9]*\)$/\1 \2/p' "$work/flight.keys")
[ "$shots" -eq 2 ] || fail "$shots screenshots noted in the script, 2 expected: $(cat "$work/flight.keys")"

# The flight played in the window: the program takes the same keys at the
# same frames, and quits by the script's Q.
"$orvanth" --play "$work/flight.keys" --record "$work/played.keys" >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
wait_for_end "the played flight's Q"
[ "$rc" -eq 0 ] || fail "played: exit status $rc: $(cat "$work/stderr")"
diff <(grep -v '^#' "$work/flight.keys") <(grep -v '^#' "$work/played.keys") >"$work/played.diff" ||
    fail "the played flight took other keys than the recorded one: $(cat "$work/played.diff")"
echo "played: every key taken at its recorded frame"

# A script without a quit key flies until a key is pressed.
printf 'start x\n1 Right\n30 F\n' >"$work/open.keys"
"$orvanth" --play "$work/open.keys" --record "$work/open-played.keys" >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
find_window
sleep 1
kill -0 "$orvanth_pid" 2>/dev/null || fail "the open script ended by itself: $(cat "$work/stderr")"
# (The key's release finds the window gone, which xdotool reports; the key
# is then let go of at the X server itself, or it would go on repeating
# into the next window.)
xdotool key --window "$window" Left 2>/dev/null
wait_for_end "a key pressed while a script plays"
xdotool keyup Left
[ "$rc" -eq 0 ] || fail "played, ended by a key: exit status $rc: $(cat "$work/stderr")"
[ "$(tail -n 2 "$work/open-played.keys" | head -n 1)" = "# a key ended the playing here" ] &&
    tail -n 1 "$work/open-played.keys" | grep -qE '^[0-9]+ 0x1B$' ||
    fail "the recording of a playing ended by a key: $(cat "$work/open-played.keys")"

# Each way of ending the run but Q, in the flight and at the start-up
# screen: the script's last comment says what ended it. A flight cut short
# holds every key flown, each written as it was taken, and ends with an Esc
# for the next frame, which the capture tool flies to its end; a run ended
# at the start-up screen holds no flight, which is said in one line, and
# which the capture tool does not fly. A screenshot at the start-up screen
# shows that the window handles its events (and its signals) by then.
end_run() {
    case $1 in
        close) "$close_helper" "$window" || fail "could not ask the window to close" ;;
        SIGINT) kill -INT "$orvanth_pid" ;;
        SIGTERM) kill -TERM "$orvanth_pid" ;;
    esac
}
# How | where | the script's last comment.
while read -r how where comment; do
    [ "$how" = close ] && [ -z "$close_helper" ] && continue
    script="$work/$how-$where.keys"
    "$orvanth" --record "$script" --screenshots "$work/shots-$how-$where" >"$work/stdout" 2>"$work/stderr" &
    orvanth_pid=$!
    find_window
    sleep 0.3
    xdotool key --window "$window" Print
    until_within "$WINDOW_WAIT_SECONDS" grep -q 'orvanth-0001.png$' "$work/stderr" ||
        fail "$how at the $where: no screenshot: $(cat "$work/stderr")"
    if [ "$where" = flight ]; then
        for key in x Right; do
            xdotool key --window "$window" "$key"
            sleep 0.15
        done
        until_within "$WINDOW_WAIT_SECONDS" grep -qE '^[0-9]+ 0x00,0x4D$' "$script" ||
            fail "$how: the right arrow is not in the script while flying: $(cat "$script")"
    fi
    end_run "$how"
    wait_for_end "$how at the $where"
    [ "$rc" -eq 0 ] || fail "exit status $rc after $how at the $where: $(cat "$work/stderr")"
    if [ "$where" = flight ]; then
        grep -q '^start x$' "$script" && [ "$(tail -n 2 "$script" | head -n 1)" = "# $comment" ] &&
            tail -n 1 "$script" | grep -qE '^[0-9]+ 0x1B$' ||
            fail "the script cut by $how: $(cat "$script")"
        "$capture" --keys "$script" --text "$work/cut.txt" 2>"$work/capture.log" ||
            fail "orvanth-capture could not fly the script cut by $how: $(cat "$work/capture.log")"
        echo "$how: the script holds the flight, says so and ends with Esc; the capture tool flies it"
    else
        [ "$(tail -n 1 "$script")" = "# $comment" ] ||
            fail "the script of $how at the start-up screen: $(cat "$script")"
        ! grep -qE '^(start|[0-9]+) ' "$script" ||
            fail "$how at the start-up screen recorded keys: $(cat "$script")"
        [ "$(grep -c 'the flight never began' "$work/stderr")" -eq 1 ] ||
            fail "$how at the start-up screen is not said: $(cat "$work/stderr")"
        ! "$capture" --keys "$script" --text "$work/cut.txt" 2>"$work/capture.log" ||
            fail "orvanth-capture flew the flight that $how at the start-up screen never began"
        echo "$how at the start-up screen: no flight recorded, and said so"
    fi
done <<'CASES'
close flight the window was closed here
SIGINT flight SIGINT ended the run here
SIGTERM flight SIGTERM ended the run here
close start-up the window was closed at the start-up screen: no flight was flown
SIGINT start-up SIGINT ended the run at the start-up screen: no flight was flown
SIGTERM start-up SIGTERM ended the run at the start-up screen: no flight was flown
CASES

# A script that is wrong is said before any window opens.
printf 'start x\n5 Right\n2 Left\n' >"$work/wrong.keys"
"$orvanth" --play "$work/wrong.keys" >"$work/stdout" 2>"$work/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "a wrong script: exit status $rc, 2 expected"
grep -q 'wrong.keys' "$work/stderr" || fail "a wrong script: $(cat "$work/stderr")"
echo "played: a key ends an open script; a wrong one is one line and exit status 2"

# --record over the script --play reads, by its name or through a link: one
# line and exit status 2, the script left as it was.
ln -s flight.keys "$work/link.keys"
before=$(cksum <"$work/flight.keys")
for record in "$work/flight.keys" "$work/link.keys"; do
    "$orvanth" --play "$work/flight.keys" --record "$record" >"$work/stdout" 2>"$work/stderr"
    rc=$?
    [ "$rc" -eq 2 ] || fail "--record over the played script: exit status $rc, 2 expected"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q 'name the same file' "$work/stderr" ||
        fail "--record over the played script: $(cat "$work/stderr")"
    [ "$(cksum <"$work/flight.keys")" = "$before" ] || fail "--record wrote over the played script"
done
echo "--record over the played script: refused in one line, the script kept"

# --record over a file that holds something: one line and exit status 2,
# the file kept; with --force it is written over.
printf 'start x\n14 q\n' >"$work/kept.keys"
before=$(cksum <"$work/kept.keys")
"$orvanth" --record "$work/kept.keys" >"$work/stdout" 2>"$work/stderr"
rc=$?
[ "$rc" -eq 2 ] || fail "--record over a file that holds something: exit status $rc, 2 expected"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q 'holds something already (--force writes over it)' "$work/stderr" ||
    fail "--record over a file that holds something: $(cat "$work/stderr")"
[ "$(cksum <"$work/kept.keys")" = "$before" ] || fail "--record wrote over a file that holds something"
"$orvanth" --record "$work/kept.keys" --force >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
find_window
xdotool key --window "$window" x
until_within "$WINDOW_WAIT_SECONDS" grep -q '^start x$' "$work/kept.keys" ||
    fail "--force: the start key is not in the script: $(cat "$work/kept.keys")"
xdotool key --window "$window" q
wait_for_end "Q with --force"
[ "$rc" -eq 0 ] || fail "--force: exit status $rc: $(cat "$work/stderr")"
! grep -q '^14 q$' "$work/kept.keys" || fail "--force: the old script is still there: $(cat "$work/kept.keys")"
echo "--record over a file that holds something: refused in one line, written over with --force"

# A pipe that nobody reads, full before the flight: the window flies and Q
# ends it as ever; the lines the pipe never took are said in one line.
mkfifo "$work/full.fifo"
exec 3<>"$work/full.fifo"
timeout 2 cat /dev/zero >&3 2>/dev/null
"$orvanth" --record "$work/full.fifo" >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
find_window
sleep 0.3
for key in x Right F; do
    xdotool key --window "$window" "$key"
    sleep 0.15
done
xdotool key --window "$window" q
wait_for_end "Q with nobody reading the script's pipe"
exec 3>&-
[ "$rc" -eq 0 ] || fail "a pipe nobody reads: exit status $rc: $(cat "$work/stderr")"
[ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q 'it took no more lines in a second' "$work/stderr" ||
    fail "a pipe nobody reads: $(cat "$work/stderr")"
echo "a pipe nobody reads: the flight and Q as ever, the lines lost said in one line"
exit 0
