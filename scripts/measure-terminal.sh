#!/usr/bin/env bash
# Measures orvanth in a terminal: for each way of showing the graphics
# screen, the bytes per second written to the terminal and the CPU the
# process takes, while the craft stands and while it turns. orvanth runs in a
# pseudo-terminal of COLUMNS x ROWS cells of 10 x 20 pixels (by default
# 160 x 50, a picture of 1600 x 1000 pixels where sixel draws it) that reads
# everything at once, as a fast local terminal would.
#   scripts/measure-terminal.sh [ORVANTH] [SECONDS]
set -euo pipefail
orvanth=${1:-build-tests/orvanth}
seconds=${2:-5}
columns=${COLUMNS_CELLS:-160}
rows=${ROWS_CELLS:-50}
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }

python3 - "$orvanth" "$seconds" "$columns" "$rows" <<'PY'
import fcntl, os, pty, select, signal, struct, sys, termios, time

orvanth, seconds, columns, rows = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
ticks = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks

def run(kind, colourterm):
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

print(f"| output | standing: bytes/s | standing: CPU | turning: bytes/s | turning: CPU |")
print(f"|---|---:|---:|---:|---:|")
for kind, colourterm, name in [x for x in [("kitty", True, "kitty graphics"), ("sixel", True, "sixel"),
                               ("symbols", True, "symbols, 24-bit colour"),
                               ("symbols", False, "symbols, 256 colours")] if x[0] in os.environ.get("KINDS", "kitty sixel symbols")]:
    s, sc, t, tc = run(kind, colourterm)
    print(f"| {name} | {s/1000:,.1f} kB/s | {sc*100:.1f} % | {t/1000:,.1f} kB/s | {tc*100:.1f} % |")
PY
