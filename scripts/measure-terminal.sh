#!/usr/bin/env bash
# Measures orvanth in a terminal: for each way of showing the graphics
# screen, the bytes per second written to the terminal and the CPU the
# process takes, while the craft stands and while it turns. orvanth runs in a
# pseudo-terminal of COLUMNS x ROWS cells of 10 x 20 pixels (by default
# 160 x 50, a picture of 1600 x 1000 pixels where sixel draws it) that reads
# everything at once, as a fast local terminal would.
#   scripts/measure-terminal.sh [ORVANTH] [SECONDS] [OTHER_ORVANTH...]
# Further builds after SECONDS are measured side by side with the first, in
# turn, so that the machine's load falls alike on each; a build given as
# NAME=PATH is named NAME in the table; ROUNDS=N takes each
# figure N times and gives the lowest and highest. KINDS picks the outputs
# (kitty sixel symbols).
set -euo pipefail
orvanth=${1:-build-tests/orvanth}
seconds=${2:-5}
shift $(($# < 2 ? $# : 2))
columns=${COLUMNS_CELLS:-160}
rows=${ROWS_CELLS:-50}
rounds=${ROUNDS:-1}
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }

python3 - "$seconds" "$columns" "$rows" "$rounds" "$orvanth" "$@" <<'PY'
import fcntl, os, pty, select, signal, struct, sys, termios, time

seconds, columns, rows, rounds = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
builds = [(b.split("=", 1) if "=" in b else (b, b)) for b in sys.argv[5:]]
ticks = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks

def run(orvanth, kind, colourterm):
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        if colourterm:
            env["COLORTERM"] = "truecolor"
        else:
            env.pop("COLORTERM", None)
        os.execve(orvanth, [orvanth, "--terminal-graphics", kind], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, columns * 10, rows * 20))
    os.kill(pid, signal.SIGWINCH)
    total = 0
    def read_for(duration):
        nonlocal total
        end = time.monotonic() + duration
        got = 0
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return got
            r, _, _ = select.select([fd], [], [], left)
            if r:
                try:
                    data = os.read(fd, 1 << 20)
                except OSError:
                    return got
                got += len(data)
                if b"\x1b[c" in data:
                    os.write(fd, b"\x1b[?62c")  # the device attributes: no more to wait for
    read_for(1.0)
    os.write(fd, b"\r")
    read_for(1.0)
    c0 = cpu(pid); standing = read_for(seconds); c1 = cpu(pid)
    os.write(fd, b"\x1b[C\x1b[C\x1b[A")  # right, right, up: the craft turns
    read_for(1.0)
    c2 = cpu(pid); turning = read_for(seconds); c3 = cpu(pid)
    os.write(fd, b"q")
    read_for(0.5)
    os.waitpid(pid, 0)
    os.close(fd)
    return standing / seconds, (c1 - c0) / seconds, turning / seconds, (c3 - c2) / seconds

kinds = [x for x in [("kitty", True, "kitty graphics"), ("sixel", True, "sixel"),
                     ("symbols", True, "symbols, 24-bit colour"),
                     ("symbols", False, "symbols, 256 colours")]
         if x[0] in os.environ.get("KINDS", "kitty sixel symbols").split()]
figures = {}  # (kind's name, build) -> a list of (standing bytes, CPU, turning bytes, CPU)
for _ in range(rounds):
    for kind, colourterm, name in kinds:
        for label, orvanth in builds:
            figures.setdefault((name, label), []).append(run(orvanth, kind, colourterm))

def span(values, show):
    low, high = min(values), max(values)
    return show(low) if show(low) == show(high) else f"{show(low)}–{show(high)}"

kb = lambda v: f"{v/1000:,.1f}"
percent = lambda v: f"{v*100:.1f}"
several = len(builds) > 1
print(f"| output |{' build |' if several else ''} standing: kB/s | standing: CPU % | turning: kB/s | turning: CPU % |")
print(f"|---|{'---|' if several else ''}---:|---:|---:|---:|")
for kind, colourterm, name in kinds:
    for label, _ in builds:
        runs = figures[(name, label)]
        columns_of = [span([r[i] for r in runs], kb if i % 2 == 0 else percent) for i in range(4)]
        build = f" {label} |" if several else ""
        print(f"| {name} |{build} " + " | ".join(columns_of) + " |")
PY
