# Sourced by the scripts that need an X server of their own.
#
# start_xvfb DIR [SCREEN]: starts Xvfb (SCREEN as WIDTHxHEIGHTxDEPTH, by
# default 1280x1024x24) on a free display number, which Xvfb itself picks and
# writes to DIR/display once it is ready; sets xvfb_pid and exports DISPLAY.
# Returns 1 if it is not up within 60 s (a loaded machine), with its log in
# DIR/xvfb.log.
start_xvfb() {
    local dir=$1 screen=${2:-1280x1024x24}
    rm -f "$dir/display"
    # -noreset: by default the server resets each time its last client
    # leaves, and a client connecting meanwhile is turned away; the tests
    # start one program after another, so that would make them fail now and
    # then, the more often the busier the machine.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 600); do
        [ -s "$dir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -s "$dir/display" ] || return 1
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
}
