#!/usr/bin/env bash
# orvanth-capture from the command line, run by CTest:
#   cli_test.sh PATH_TO_ORVANTH_CAPTURE
# Exit statuses and messages, files never left half-written, the same bytes
# from two runs, and the GIF's frame count and delays as ImageMagick reads
# them. Exits 77 (skipped) where ImageMagick's identify is missing.
set -uo pipefail

tool=$(realpath "$1")
command -v identify >/dev/null || { echo "SKIPPED: ImageMagick is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect STATUS MESSAGE_PART -- ARGS...: runs the tool, checks its exit status
# and that standard error is one line holding MESSAGE_PART.
expect() {
    local status=$1 message=$2
    shift 3
    "$tool" "$@" >out.txt 2>err.txt
    local got=$?
    [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $(cat err.txt)"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "$*: not one line on standard error: $(cat err.txt)"
    grep -qF -- "$message" err.txt || fail "$*: \"$message\" not in: $(cat err.txt)"
}

# --- Help ---------------------------------------------------------------------
"$tool" --help >help.txt 2>&1 || fail "--help exited $?"
for option in --keys --frames --png --every --gif --video --lossless --text --text-png --help \
    Example; do
    grep -qF -- "$option" help.txt || fail "--help does not mention $option"
done

"$tool" --version >version.txt 2>&1 || fail "--version exited $?"
grep -qE '^orvanth-capture [0-9]+\.[0-9]+\.[0-9]+$' version.txt || fail "--version: $(cat version.txt)"

# --- Bad usage: exit 2 ----------------------------------------------------------
printf '1 F\n2 Hom\n' >bad.keys
printf '1 F\n' >endless.keys
expect 2 "nothing to write" --
expect 2 'unknown option "--fps"' -- --gif a.gif --fps 30
expect 2 "cannot open key script missing.keys: No such file or directory" -- \
    --keys missing.keys --gif a.gif --frames 5
expect 2 "cannot read key script .: Is a directory" -- --keys . --gif a.gif --frames 5
expect 2 'bad.keys:2: unknown key "Hom"' -- --keys bad.keys --gif a.gif --frames 5
expect 2 "would never end" -- --keys endless.keys --gif a.gif
[ ! -e a.gif ] || fail "a refused run left a.gif"
# --text-png writes two pictures named after its file: never to standard
# output, and never as hidden files for a name that is only an extension.
expect 2 "--text-png cannot write to standard output" -- --text-png - --frames 5
expect 2 "--text-png needs a name before the extension" -- --text-png .png --frames 5
[ -z "$(ls -A | grep -e '-start' -e '-end')" ] || fail "a refused --text-png wrote $(ls -A)"
printf '20 F\n10 B\n' >unordered.keys
expect 2 "unordered.keys:2: frame 10 comes after frame 20 on line 1" -- \
    --keys unordered.keys --gif a.gif --frames 30
expect 2 '--frames needs a whole number from 1 to 2000000000, not "2147483648"' -- \
    --gif a.gif --frames 2147483648
# A script that is no text at all, or one endless line, is one short line of
# message and exit 2, whatever memory the machine has.
expect 2 "standard input:1: a line longer than 4096 bytes" -- --keys - --gif a.gif --frames 5 \
    </dev/zero
head -c 65536 /dev/urandom >random.keys
expect 2 "random.keys:" -- --keys random.keys --gif a.gif --frames 5
[ "$(wc -c <err.txt)" -lt 600 ] || fail "random bytes gave a long message: $(wc -c <err.txt) bytes"
# What the script says comes back escaped: no escape sequence, bell or NUL
# reaches the terminal, and the message is whole.
printf '1 \033[31mred\007\n2 F\0x\n' >control.keys
expect 2 'control.keys:1: unknown key "\x1B[31mred\x07"' -- --keys control.keys --gif a.gif \
    --frames 5
printf '1 F\0x\n' >nul.keys
expect 2 'nul.keys:1: unknown key "F\x00x"' -- --keys nul.keys --gif a.gif --frames 5
for file in err.txt; do
    ! LC_ALL=C grep -q $'[\x01-\x09\x0B-\x1F\x7F]' "$file" || fail "a control byte in a message"
done

# --- Failed writes: exit 1 ------------------------------------------------------
expect 1 "cannot create folder /dev/null/frames" -- --png /dev/null/frames --frames 3
expect 1 "cannot write /dev/full: No space left on device" -- --gif /dev/full --frames 3
expect 1 "cannot write /dev/full: No space left on device" -- --text /dev/full --frames 3
ln -s /dev/full full.mp4
expect 1 "cannot write full.mp4: No space left on device" -- --video full.mp4 --frames 3
expect 2 '--video "a.avi": the extension names no video' -- --video a.avi --frames 3
expect 2 '--video "a.webm": a lossless video is written as .mp4 or .mkv' -- \
    --video a.webm --lossless --frames 3
# A disk that fills up: a 1 KiB file size limit stops the first PNG.
(trap '' XFSZ; ulimit -f 1; exec "$tool" --png full --frames 3) 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "full disk exited $status: $(cat err.txt)"
grep -qF "cannot write full/frame-000001.png: File too large" err.txt || fail "full disk: $(cat err.txt)"
[ -z "$(ls -A full)" ] || fail "full disk left files: $(ls -A full)"

# --- Runs ----------------------------------------------------------------------
printf 'start Space\n1 Right\n2 F\n3 F\n10 Up\n40 Q\n' >flight.keys
"$tool" --keys flight.keys --png one --gif one.gif 2>err.txt || fail "run 1: $(cat err.txt)"
"$tool" --keys - --png two --gif two.gif <flight.keys 2>err.txt || fail "run 2: $(cat err.txt)"
[ "$(ls one | wc -l)" -eq 40 ] || fail "expected 40 PNGs, got $(ls one | wc -l)"
for file in one/*.png; do
    cmp -s "$file" "two/${file#one/}" || fail "$file differs between two runs"
done
cmp -s one.gif two.gif || fail "the GIFs of two runs differ"
[ ! -s err.txt ] || fail "a run wrote to standard error without a terminal: $(cat err.txt)"
[ "$(identify -format '%m %w %h %[type]\n' one/frame-000001.png)" = "PNG 320 200 Palette" ] ||
    fail "frame 1: $(identify -format '%m %w %h %[type]' one/frame-000001.png)"

# A --text-png name without an extension gets ".png".
"$tool" --text-png screens --frames 3 2>err.txt || fail "--text-png screens: $(cat err.txt)"
for file in screens-start.png screens-end.png; do
    [ "$(identify -format '%m %w %h' "$file" 2>&1)" = "PNG 720 400" ] || fail "no picture $file"
done

# The longest name a folder takes (255 bytes) is written as any other,
# though the temporary file beside it holds the name and more.
long_name="$(printf 'n%.0s' $(seq 251)).gif"
"$tool" --gif "$long_name" --frames 3 2>err.txt || fail "a 255-byte name: $(cat err.txt)"
[ -s "$long_name" ] || fail "nothing under a 255-byte name"

# 40 frames: frames 1, 3, ..., 39 as 20 images, shown 3 or 2 hundredths each,
# 57 hundredths in all (refreshes 1 to 41: 40 / 70.086 s).
delays=$(identify -format '%T ' one.gif)
[ "$delays" = "3 3 3 3 3 3 2 3 3 3 3 3 3 2 3 3 3 3 3 2 " ] || fail "GIF delays: $delays"
[ "$(identify one.gif | wc -l)" -eq 20 ] || fail "GIF frames: $(identify one.gif | wc -l)"
[ "$(identify -format '%w %h\n' one.gif | head -n 1)" = "320 200" ] || fail "GIF size"

# --- Progress: on a terminal only ------------------------------------------------
if command -v script >/dev/null; then
    script -qec "\"$tool\" --keys flight.keys --png bar" /dev/null >bar.txt 2>&1
    grep -qF "40/40 frames, 0:00 left" bar.txt || fail "no progress bar on a terminal: $(cat -v bar.txt)"
fi

# A terminal as narrow as a split pane, resized while the run goes on: each
# redraw fits the width of that moment and stays on one line (a line longer
# than the terminal wraps, and every redraw leaves a copy of it behind).
if command -v tmux >/dev/null; then
    socket="orvanth-capture-test-$$"
    tmux -L "$socket" -f /dev/null new-session -d -s bar -x 50 -y 20 \
        "cd '$work' && echo \$\$ >bar.pid && exec '$tool' --frames 2000000 --png narrow"
    for columns in 50 30 70 40; do
        tmux -L "$socket" resize-window -t bar -x "$columns" -y 20
        sleep 0.5  # a few redraws at this width
        shown=$(tmux -L "$socket" capture-pane -p -t bar | grep .)
        [ "$(wc -l <<<"$shown")" -eq 1 ] ||
            fail "the bar took more than one line at $columns columns: $shown"
        [ "$(head -n 1 <<<"$shown" | wc -m)" -le "$columns" ] ||
            fail "the bar is wider than $columns columns: $shown"
        grep -qF "/2000000 frames" <<<"$shown" || fail "no bar at $columns columns: $shown"
    done
    kill -s TERM "$(cat bar.pid)"
    tmux -L "$socket" kill-server 2>/dev/null
fi

# --- Closed standard streams -----------------------------------------------------
# Started without standard input, output or error, the tool writes the same
# files; nothing meant for the terminal lands in them (the GIF, sent to a
# standard output that is not there, goes nowhere).
for stream in 0 1 2; do
    rm -rf closed
    case $stream in
        0) "$tool" --keys flight.keys --png closed --gif - <&- >/dev/null 2>err.txt ;;
        1) "$tool" --keys flight.keys --png closed --gif - >&- 2>err.txt ;;
        2) "$tool" --keys flight.keys --png closed --gif - >/dev/null 2>&- ;;
    esac
    status=$?
    [ "$status" -eq 0 ] || fail "with descriptor $stream closed: exit $status: $(cat err.txt)"
    for file in one/*.png; do
        cmp -s "$file" "closed/${file#one/}" ||
            { fail "with descriptor $stream closed, closed/${file#one/} differs"; break; }
    done
done

# --- Signals: nothing left behind --------------------------------------------------
# A long capture, ended by each signal once it has written some frames:
# status 128 + the signal, no temporary file left, the frames written whole.
set -m  # background runs in their own process group, so SIGINT reaches them
for signal in INT:130 TERM:143 HUP:129; do
    name=${signal%%:*}
    rm -rf long long.gif long.mp4
    "$tool" --frames 2000000 --png long --gif long.gif --video long.mp4 2>err.txt &
    pid=$!
    for _ in $(seq 200); do
        [ "$(ls long 2>/dev/null | wc -l)" -ge 3 ] && break
        sleep 0.05
    done
    kill -s "$name" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq "${signal##*:}" ] || fail "SIG$name: exit $status, not ${signal##*:}"
    leftovers=$(find . -name '*.tmp')
    [ -z "$leftovers" ] || fail "SIG$name left $leftovers"
    [ ! -e long.gif ] || fail "SIG$name left an unfinished long.gif"
    [ ! -e long.mp4 ] || fail "SIG$name left an unfinished long.mp4"
    [ "$(ls long | wc -l)" -ge 3 ] || fail "SIG$name: the finished frames are gone"
    identify long/*.png >/dev/null 2>&1 || fail "SIG$name: a frame left is not whole"
done
# Ctrl-C in a shell loop of captures ends the loop, not only the capture in
# it: the tool ends by the signal itself, as a shell expects of a program it
# interrupts, and not by an exit status that says it dealt with the signal.
rm -rf long
bash -c 'for round in 1 2; do "$0" --frames 2000000 --png long; echo "round $round"; done' \
    "$tool" >loop.txt 2>&1 &
pid=$!
for _ in $(seq 200); do
    [ "$(ls long 2>/dev/null | wc -l)" -ge 3 ] && break
    sleep 0.05
done
kill -s INT -- "-$pid"  # the whole job, shell and tool, as Ctrl-C sends it
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
    fail "Ctrl-C did not end a shell loop of captures: $(cat loop.txt)"
    kill -s KILL -- "-$pid"
fi
wait "$pid"
! grep -q "round" loop.txt || fail "Ctrl-C ended the capture, but the shell's loop went on"
leftovers=$(find . -name '*.tmp')
[ -z "$leftovers" ] || fail "Ctrl-C in a loop left $leftovers"
set +m

# A reader that stops reading: the GIF on standard output into head, while
# PNG frames are written too. The capture ends quietly with status 141
# (SIGPIPE), nothing left half-written. With SIGPIPE ignored from the start,
# the failed write is an error like any other: one line, status 1.
printf 'start Space\n1 Right\n' >turning.keys
rm -rf piped
"$tool" --keys turning.keys --frames 2000000 --png piped --gif - 2>err.txt |
    head -c 100000 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] || fail "GIF into head: exit $status, not 141: $(cat err.txt)"
[ ! -s err.txt ] || fail "GIF into head: a word on standard error: $(cat err.txt)"
leftovers=$(find . -name '*.tmp')
[ -z "$leftovers" ] || fail "GIF into head left $leftovers"
[ "$(ls piped | wc -l)" -ge 1 ] || fail "GIF into head: the finished frames are gone"
identify piped/*.png >/dev/null 2>&1 || fail "GIF into head: a frame left is not whole"
rm -rf piped
(trap '' PIPE; exec "$tool" --keys turning.keys --frames 2000000 --png piped --gif -) \
    2>err.txt | head -c 100000 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 1 ] || fail "GIF into head, SIGPIPE ignored: exit $status, not 1"
grep -qF "cannot write standard output: Broken pipe" err.txt ||
    fail "GIF into head, SIGPIPE ignored: $(cat err.txt)"
leftovers=$(find . -name '*.tmp')
[ -z "$leftovers" ] || fail "GIF into head, SIGPIPE ignored, left $leftovers"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "orvanth-capture: all command-line checks passed"
