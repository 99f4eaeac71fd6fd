#!/usr/bin/env bash
# Videos recorded in the window while xdotool flies, under Xvfb: one started
# and ended by Ctrl+Shift+F5, one started by Ctrl+Alt+F5 and ended by the
# flight's end. Each holds exactly the frames the frame log says were handed
# to it, one per frame drawn and none missed, at the display's rate; and,
# recorded lossless, each of its frames is pixel for pixel the capture
# tool's frame of the same number for the same keys (the readout's row
# aside: its digits follow the real clock in the window).
#
# The X server takes Ctrl+Alt+F5 as its switch to a text console, as a
# desktop's does, so the key would never reach the window: the test's server
# is given a keymap without those server keys first.
#
#   video_test.sh ORVANTH ORVANTH_CAPTURE PROBE VIDEO_FRAMES
# Exit status 77 (skipped) when Xvfb, xdotool, setxkbmap or ImageMagick are
# missing.
set -u

. "$(dirname "$0")/harness.sh"

orvanth=$1
capture=$2
probe=$3
video_frames=$4
need_tools Xvfb xdotool setxkbmap convert

start_work

. "$(dirname "$0")/../../../scripts/xvfb.sh"
. "$(dirname "$0")/waits.sh"
start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
unset WAYLAND_DISPLAY
setxkbmap -option srvrkeys:none || fail "setxkbmap could not take the server keys away"

ORVANTH_FRAME_LOG="$work/frames.log" "$orvanth" --record "$work/flight.keys" \
    --videos "$work/videos" --video-format mkv >"$work/stdout" 2>"$work/stderr" &
orvanth_pid=$!
find_window
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true

# Keys through the X server's own input (XTest), as a keyboard's come.
press() {
    local key
    for key; do
        xdotool key "$key"
        sleep 0.15
    done
}
video_named() { grep -q "video .*orvanth-000$1\.mkv\$" "$work/stderr"; }

sleep 0.3
press x Right
press ctrl+shift+F5 Right F
sleep 0.3
press ctrl+shift+F5
until_within "$WINDOW_WAIT_SECONDS" video_named 1 ||
    fail "Ctrl+Shift+F5 made no video: $(cat "$work/stderr")"
press Left ctrl+alt+F5 Up
sleep 0.5
press q
wait_for_end "Q"
[ "$rc" -eq 0 ] || fail "exit status $rc: $(cat "$work/stderr")"
video_named 2 || fail "Ctrl+Alt+F5's video was not ended by the flight's end: $(cat "$work/stderr")"

"$capture" --keys "$work/flight.keys" --png "$work/frames" 2>"$work/capture.log" ||
    fail "orvanth-capture could not fly the script: $(cat "$work/capture.log")"

# The frames each video was handed, by the frame log: a "video" line follows
# the "frame" line of each frame drawn into a video. One line per video:
# its first frame's number and how many frames it was handed; the frames
# handed are consecutive, or the video missed one.
awk '$1 == "frame" { frame++ }
     $1 == "video" {
         if (frame != last + 1) { if (count) print first, count; first = frame; count = 0 }
         count++; last = frame
     }
     END { if (count) print first, count }' "$work/frames.log" >"$work/handed"
[ "$(wc -l <"$work/handed")" -eq 2 ] ||
    fail "the frame log shows $(wc -l <"$work/handed") runs of video frames, 2 expected: $(cat "$work/handed")"

number=1
while read -r first count; do
    video=$work/videos/orvanth-000$number.mkv
    mkdir "$work/decoded$number"
    "$video_frames" "$video" "$work/decoded$number" >"$work/read$number" ||
        fail "$video cannot be read"
    read -r frames size <"$work/read$number"
    [ "$frames" -eq "$count" ] ||
        fail "video $number holds $frames frames, the frame log handed it $count"
    [ "$size" = 320x200 ] || fail "video $number is $size, not 320x200"
    # Frame k at k refreshes of 1000/70086 s, to the container's millisecond.
    late=$(tail -n +2 "$work/read$number" | awk '{ k = NR - 1; t = int((k * 1000000 + 35043) / 70086)
                                                if ($1 != t) { print k ": " $1 " ms, not " t; exit } }')
    [ -z "$late" ] || fail "video $number is not at the display's pace: frame $late"
    for ((k = 1; k <= frames; k++)); do
        png=$(printf '%s/frames/frame-%06d.png' "$work" $((first + k - 1)))
        [ -s "$png" ] || fail "video $number's frame $k is flight frame $((first + k - 1)), which the capture did not reach"
        convert "$png" -depth 8 "ppm:$work/frame.ppm"
        shot=$(printf '%s/decoded%d/frame-%06d.ppm' "$work" "$number" "$k")
        differing=$("$probe" compare "$work/frame.ppm" "$shot" 0 0 320 8 2>&1) ||
            fail "video $number's frame $k: $differing pixels differ from the captured frame $((first + k - 1))"
    done
    echo "video $number: flight frames $first to $((first + frames - 1)), each the captured frame, none missed"
    number=$((number + 1))
done <"$work/handed"
