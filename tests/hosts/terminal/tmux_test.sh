#!/usr/bin/env bash
# orvanth in a terminal, end to end, in tmux: without a display it runs in the
# terminal by itself and says so; its start-up screen reads as the headless
# host's, with the cursor where the PC's is; a flight started, turned and
# quit by keys shows block symbols that move; Ctrl+C and Ctrl+Z do not stop
# it; a terminal too small gets one line asking for a larger one, takes no
# keys for the PC meanwhile and lets Q leave; the
# farewell stays in the terminal; after every way out (Q, Esc, the
# interrupt, termination, hang-up and crash signals) the terminal's settings
# are as before, and so they are while a job-control stop holds it.
#   tmux_test.sh ORVANTH ORVANTH_CAPTURE
# Exit status 77 (skipped) when tmux is missing.
set -u
orvanth=$(realpath "$1")
capture=$(realpath "$2")

fail() {
    echo "FAIL: $*" >&2
    [ -n "${socket:-}" ] && tmux -L "$socket" capture-pane -p -t run >&2 2>/dev/null
    exit 1
}

if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

work=$(mktemp -d)
# The program never reads the settings file of the one who runs the tests:
# its settings folder is one that is not there.
export XDG_CONFIG_HOME="$work/no-settings"
socket=""
runs=0
trap '[ -n "$socket" ] && tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# The headless host's two text screens.
printf 'start Enter\n5 Q\n' | "$capture" --keys - --text "$work/screens.txt" ||
    fail "no text screens from the capture tool"
sed -n '1,/^\f$/p' "$work/screens.txt" | sed '$d' >"$work/start.txt"
sed -n '/^\f$/,$p' "$work/screens.txt" | sed '1d' >"$work/farewell.txt"

screen() { tmux -L "$socket" capture-pane -p -t run | sed 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# Waits up to 20 s for the screen to hold the text.
wait_for() {
    for _ in $(seq 200); do
        if screen | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.1
    done
    fail "waited in vain for \"$1\""
}

wait_for_file() {
    for _ in $(seq 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "orvanth did not end"
}

# Starts orvanth in a fresh 100 x 40 tmux window, with the terminal's
# settings taken before and after, and its process id and exit status kept.
start() {
    rm -f "$work"/{before,after,pid,rc,err}
    [ -n "$socket" ] && tmux -L "$socket" kill-server 2>/dev/null
    runs=$((runs + 1))
    socket="orvanth-test-$$-$runs"  # a server of its own for each run
    tmux -L "$socket" -f /dev/null new-session -d -s run -x 100 -y 40 \
        "cd '$work'; stty -a >before; sh -c 'echo \$\$ >pid; exec env -u DISPLAY -u WAYLAND_DISPLAY \"$orvanth\" $*' 2>err; echo \$? >rc; stty -a >after; sleep 600"
    wait_for_file "$work/pid"
    wait_for "Press any key to begin..."
}

# The settings after the run as before it; with "resized", but for the size.
same_settings() {
    wait_for_file "$work/rc"
    wait_for_file "$work/after"
    if [ "${2:-}" = resized ]; then
        sed -i 's/rows [0-9]*; columns [0-9]*;//' "$work/before" "$work/after"
    fi
    diff "$work/before" "$work/after" >/dev/null || fail "$1: terminal settings changed: $(diff "$work/before" "$work/after")"
}

# --- The whole run: start-up, flight, farewell ---------------------------
start
screen >"$work/shown-start.txt"
diff "$work/start.txt" "$work/shown-start.txt" >/dev/null ||
    fail "start-up screen differs from the headless host's: $(diff "$work/start.txt" "$work/shown-start.txt")"
prompt_row=$(wc -l <"$work/start.txt")
# The prompt ends its line: the PC's cursor waits at the start of the next.
cursor=$(tmux -L "$socket" display -p -t run '#{cursor_y} #{cursor_x} #{cursor_flag}')
[ "$cursor" = "$prompt_row 0 1" ] ||
    fail "cursor at $cursor (row, column from 0, shown), not below the prompt"

tmux -L "$socket" send-keys -t run Enter
wait_for "▀"
sleep 0.5
screen >"$work/standing1.txt"
sleep 0.3
screen >"$work/standing2.txt"
tmux -L "$socket" send-keys -t run Right Right Up
sleep 1
screen >"$work/turning.txt"
cmp -s "$work/standing2.txt" "$work/turning.txt" && fail "the picture did not change while turning"
# Ctrl+C and Ctrl+Z are keys for the program, not signals that stop it.
tmux -L "$socket" send-keys -t run C-c C-z
sleep 0.5
state=$(ps -o stat= -p "$(cat "$work/pid")")
case $state in
    T* | Z* | "") fail "Ctrl+C or Ctrl+Z stopped orvanth (state \"$state\")" ;;
esac
# A terminal too small for the text screen gets one line asking for more.
tmux -L "$socket" resize-window -t run -x 60 -y 20
wait_for "make the terminal at least 80 x 25"
[ "$(screen | grep -c .)" -eq 1 ] || fail "more than one line in a small terminal"
tmux -L "$socket" resize-window -t run -x 100 -y 40
wait_for "▀"
tmux -L "$socket" send-keys -t run q
same_settings "Q"
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc") after Q"
screen | head -n "$(wc -l <"$work/farewell.txt")" >"$work/shown-farewell.txt"
grep -q "no display" "$work/err" || fail "no line saying it runs in the terminal: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one line on standard error: $(cat "$work/err")"
# The farewell stays in the terminal after the line on standard error.
screen | grep -vF "$(cat "$work/err")" | head -n "$(wc -l <"$work/farewell.txt")" >"$work/shown-farewell.txt"
diff "$work/farewell.txt" "$work/shown-farewell.txt" >/dev/null ||
    fail "farewell differs: $(diff "$work/farewell.txt" "$work/shown-farewell.txt")"
echo "start-up, flight and farewell as the headless host's"

# --- Every other way out gives the terminal back ---------------------------
for way in Escape INT TERM HUP SEGV; do
    start --terminal-graphics symbols
    tmux -L "$socket" send-keys -t run Enter
    wait_for "▀"
    case $way in
        Escape) tmux -L "$socket" send-keys -t run Escape ;;
        *) kill -s "$way" "$(cat "$work/pid")" ;;
    esac
    same_settings "$way"
    echo "$way: exit status $(cat "$work/rc"), terminal settings as before"
done

# --- A terminal too small holds the run: the keys typed then are not the
# PC's (Enter does not start the flight), and Q leaves ------------------------
start --terminal-graphics symbols
tmux -L "$socket" resize-window -t run -x 60 -y 20
wait_for "make the terminal at least 80 x 25 (Q quits)"
tmux -L "$socket" send-keys -t run Enter
sleep 0.3
tmux -L "$socket" resize-window -t run -x 100 -y 40
wait_for "Press any key to begin..."
tmux -L "$socket" resize-window -t run -x 60 -y 20
wait_for "make the terminal at least 80 x 25"
tmux -L "$socket" send-keys -t run q
same_settings "Q in a terminal too small" resized
[ "$(cat "$work/rc")" = 0 ] || fail "exit status $(cat "$work/rc") after Q in a terminal too small"
echo "terminal too small: keys held back, Q leaves, terminal settings as before"

# --- A stop from the shell's job control gives the terminal back while
# stopped, and the program takes it again when continued ---------------------
[ -n "$socket" ] && tmux -L "$socket" kill-server 2>/dev/null
socket="orvanth-test-$$-stop"
rm -f "$work"/{before,stopped,after,pid}
tmux -L "$socket" -f /dev/null new-session -d -s run -x 100 -y 40 \
    "cd '$work'; env -u DISPLAY -u WAYLAND_DISPLAY PS1='$ ' bash --norc --noprofile -i"
sleep 0.5
tmux -L "$socket" send-keys -t run "stty -a >before; '$orvanth' --terminal-graphics symbols & echo \$! >pid; fg" Enter
wait_for_file "$work/pid"
wait_for "Press any key to begin..."
tmux -L "$socket" send-keys -t run Enter
wait_for "▀"
pid=$(cat "$work/pid")
kill -s TSTP "$pid"
for _ in $(seq 50); do
    case $(ps -o stat= -p "$pid") in T*) break ;; esac
    sleep 0.1
done
case $(ps -o stat= -p "$pid") in T*) ;; *) fail "a stop signal did not stop orvanth" ;; esac
tmux -L "$socket" send-keys -t run "stty -a >stopped; fg" Enter
wait_for_file "$work/stopped"
diff "$work/before" "$work/stopped" >/dev/null ||
    fail "terminal settings while stopped: $(diff "$work/before" "$work/stopped")"
wait_for "▀"
tmux -L "$socket" send-keys -t run q
wait_for "See ya later!"
tmux -L "$socket" send-keys -t run "stty -a >after" Enter
wait_for_file "$work/after"
diff "$work/before" "$work/after" >/dev/null ||
    fail "terminal settings after a stop: $(diff "$work/before" "$work/after")"
echo "stopped and continued: terminal given back while stopped and taken again"

# --- The terminal itself going away ends the program --------------------------
start --terminal-graphics symbols
tmux -L "$socket" send-keys -t run Enter
wait_for "▀"
pid=$(cat "$work/pid")
tmux -L "$socket" kill-server
for _ in $(seq 100); do
    case $(ps -o stat= -p "$pid" 2>/dev/null) in "" | Z*) break ;; esac
    sleep 0.1
done
case $(ps -o stat= -p "$pid" 2>/dev/null) in
    "" | Z*) echo "terminal gone: orvanth ended" ;;
    *) kill -9 "$pid"; fail "orvanth runs on after its terminal went away" ;;
esac
