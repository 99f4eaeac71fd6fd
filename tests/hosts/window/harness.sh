# Sourced first by the window tests: how they fail and skip, and the work
# folder they run in, with whatever they started (the X server, a window
# manager, the program) stopped and the folder removed however they end.
#
# need_tools TOOL...  skips the test (exit status 77) when a tool is missing.
# start_work          makes $work and sets xvfb_pid, wm_pid and orvanth_pid
#                     empty; the test fills in what it starts.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need_tools() {
    local tool
    for tool; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

cleanup() {
    [ -n "$orvanth_pid" ] && kill "$orvanth_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

start_work() {
    work=$(mktemp -d)
    xvfb_pid=""
    wm_pid=""
    orvanth_pid=""
    trap cleanup EXIT
}

# The program never reads the settings file of the one who runs the tests:
# its settings folder is one that is not there.
XDG_CONFIG_HOME=$(mktemp -d -u)
export XDG_CONFIG_HOME

# Under the sanitizers, the desktop libraries keep memory until the process
# ends, even when no display answers: that is theirs, not a leak of ours.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
