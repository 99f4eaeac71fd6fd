#!/usr/bin/env bash
# Orvanth for 64-bit Windows, cross-built on Debian and checked under Wine.
#
#   scripts/windows.sh build OUTDIR   writes OUTDIR/orvanth-VERSION-windows-x64.zip
#   scripts/windows.sh test           builds it if needed, then checks it under Wine
#
# The build installs what is missing (scripts/windows-packages.txt), adds
# the source lines of the machine's own Debian suites to apt, and builds
# SDL2, libpng and giflib for Windows from Debian's source packages with
# Debian's MinGW-w64 compiler (zlib for Windows is a Debian package). The
# libraries are kept in build-windows/ (ORVANTH_WINDOWS_BUILD sets another
# folder), so a second run builds only Orvanth. The programs are linked
# statically: they need no DLL but Windows' own. The Windows build has the
# window, without the terminal host and without videos.
#
# The test (scripts/wine-packages.txt) runs the zip's programs under Wine
# with an X server of its own: the capture tool writes the same files, byte
# for byte, as the Linux build's for docs/flight.keys; orvanth's window
# flies keys typed with xdotool, and its screenshot is the capture tool's
# picture of that frame; the command line's help, version, mistakes and
# missing files; names with spaces and in other languages throughout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANTH_WINDOWS_BUILD:-$root/build-windows}
jobs=${ORVANTH_JOBS:-$(nproc)}
mingw=x86_64-w64-mingw32

say() { echo "windows.sh: $*" >&2; }
die() {
    say "$*"
    exit 1
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# --- Debian's source packages ---------------------------------------------------

# Source lines beside each Debian suite apt already uses, in a file of their
# own, when apt has none yet: apt-get source needs them.
add_source_lines() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2'; then
        return 0
    fi
    local lines
    lines=$(mktemp)
    # The deb822 files (Debian 12's own) and the one-line sources.list.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -r "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /Types:/ && /debian/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" >>"$lines"
    done
    if [ -r /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$lines.list"
    fi
    [ -s "$lines" ] || [ -s "$lines.list" ] || die "apt names no Debian suite to take source lines from"
    say "adding the source lines of apt's Debian suites, for apt-get source"
    if [ -s "$lines" ]; then
        "${as_root[@]}" install -m 644 "$lines" /etc/apt/sources.list.d/orvanth-debian-sources.sources
    fi
    if [ -s "$lines.list" ]; then
        "${as_root[@]}" install -m 644 "$lines.list" /etc/apt/sources.list.d/orvanth-debian-sources.list
    fi
    rm -f "$lines" "$lines.list"
    "${as_root[@]}" apt-get update -qq
}

# source_of PACKAGE: unpacks Debian's source of PACKAGE under $build/sources
# (once) and prints its folder. A security update's source is not always
# served: then the main suite's version is taken.
source_of() {
    local package=$1 folder
    mkdir -p "$build/sources"
    folder=$(find "$build/sources" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)
    if [ -z "$folder" ]; then
        (
            cd "$build/sources"
            apt-get source -qq "$package" >/dev/null 2>&1 ||
                apt-get source -qq "$package/$(. /etc/os-release && echo "$VERSION_CODENAME")" >/dev/null 2>&1
        ) || die "apt-get source $package failed"
        folder=$(find "$build/sources" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n 1)
    fi
    [ -n "$folder" ] || die "no source folder for $package"
    echo "$folder"
}

# --- The libraries for Windows ----------------------------------------------------

libraries=$build/libraries
toolchain=$root/cmake/toolchains/windows-x64.cmake

# built NAME VERSION: true when that version of NAME is in $libraries.
built() { [ -e "$libraries/.built-$1-$2" ]; }
mark_built() { touch "$libraries/.built-$1-$2"; }

build_cmake_library() {
    local name=$1 folder=$2
    shift 2
    local version
    version=$(basename "$folder")
    built "$name" "$version" && return 0
    say "building $version for Windows"
    local started=$SECONDS
    rm -rf "$build/objects/$name" && mkdir -p "$build/objects"
    cmake -S "$folder" -B "$build/objects/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$libraries" "$@" \
        >"$build/objects/$name.log" 2>&1 &&
        cmake --build "$build/objects/$name" -j"$jobs" >>"$build/objects/$name.log" 2>&1 &&
        cmake --install "$build/objects/$name" >>"$build/objects/$name.log" 2>&1 ||
        die "$version did not build: $build/objects/$name.log"
    mark_built "$name" "$version"
    say "$version built in $((SECONDS - started)) s"
}

# giflib has a plain Makefile for Unix: its library's files are compiled
# here, as that Makefile compiles them.
build_giflib() {
    local folder=$1 version
    version=$(basename "$folder")
    built giflib "$version" && return 0
    say "building $version for Windows"
    local objects=$build/objects/giflib
    rm -rf "$objects" && mkdir -p "$objects" "$libraries/lib" "$libraries/include"
    local sources
    sources=$(sed -n '/^SOURCES *=/,/[^\\]$/p' "$folder/Makefile" | sed 's/^SOURCES *=//; s/\\//g')
    for source in $sources; do
        "$mingw-gcc-posix" -std=gnu99 -O2 -Wall -c "$folder/$source" -o "$objects/${source%.c}.o" ||
            die "$version did not build ($source)"
    done
    rm -f "$libraries/lib/libgif.a"
    "$mingw-ar" rcs "$libraries/lib/libgif.a" "$objects"/*.o
    install -m 644 "$folder/gif_lib.h" "$libraries/include/"
    mark_built giflib "$version"
}

build_libraries() {
    mkdir -p "$libraries"
    local sdl png gif
    sdl=$(source_of libsdl2)
    png=$(source_of libpng1.6)
    gif=$(source_of giflib)
    build_cmake_library sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    build_cmake_library libpng "$png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
    build_giflib "$gif"
}

# --- Orvanth and its zip ------------------------------------------------------------

build_orvanth() {
    local started=$SECONDS
    cmake -S "$root" -B "$build/orvanth" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DORVANTH_WINDOWS_LIBRARIES="$libraries" -DCMAKE_BUILD_TYPE=Release \
        -DORVANTH_WERROR=ON -DORVANTH_TESTS=OFF -DORVANTH_TERMINAL=OFF -DORVANTH_VIDEO=OFF \
        -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
        >"$build/orvanth.log" 2>&1 || die "configuring Orvanth failed: $build/orvanth.log"
    cmake --build "$build/orvanth" -j"$jobs" >>"$build/orvanth.log" 2>&1 ||
        die "Orvanth did not build: $build/orvanth.log"
    say "Orvanth built for Windows in $((SECONDS - started)) s"
}

# The version, from the one place the project keeps it (project() in
# CMakeLists.txt), as the build read it.
version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/orvanth/CMakeCache.txt"; }

# A text file with Windows' line ends.
windows_text() { sed 's/\r*$/\r/' "$1" >"$2"; }

write_readme() {
    cat <<EOF
Orvanth $1 for Windows (64-bit)

A real-time wireframe flight demo from the DOS era, rebuilt.

orvanth.exe          the flight in a window: double-click it.
                     Any key starts the flight; the arrow keys turn the
                     craft, F and B speed it up and slow it down, Q or Esc
                     ends it. Alt+Enter: full screen. Ctrl+F5: a
                     screenshot, in your Pictures folder.
                     "orvanth --help" in a console lists every option.
orvanth-capture.exe  flies a key script without a window and writes the
                     frames as PNG, an animated GIF and the text screens:
                     orvanth-capture --keys flight.keys --gif flight.gif
flight.keys          the key script of the flight on the project's page.

Nothing to install: the programs need no other file. Settings, if you
want them, go in %APPDATA%\\orvanth\\orvanth.conf, one option a line
("orvanth --print-config" shows how). This build has no terminal mode
and writes no videos; the Linux build does both.

The licences of Orvanth and of what is built into it are in licences\\.
EOF
}

build_zip() {
    local out=$1
    "$root/scripts/packages.sh" "$root/scripts/windows-packages.txt"
    add_source_lines
    build_libraries
    build_orvanth
    local name folder
    name="orvanth-$(version)-windows-x64"
    folder=$build/zip/$name
    rm -rf "$folder" && mkdir -p "$folder/licences" "$out"
    # Stripped as they are linked (-s): strip itself would stamp the time.
    for program in orvanth orvanth-capture; do
        cp "$build/orvanth/$program.exe" "$folder/"
    done
    write_readme "$(version)" >"$build/zip/README.txt"
    windows_text "$build/zip/README.txt" "$folder/README.txt"
    windows_text "$root/docs/flight.keys" "$folder/flight.keys"
    local licences=(
        "orvanth.txt:$root/dist/copyright"
        "SDL2.txt:$(source_of libsdl2)/LICENSE.txt"
        "libpng.txt:$(source_of libpng1.6)/LICENSE"
        "giflib.txt:$(source_of giflib)/COPYING"
        "zlib.txt:/usr/share/doc/libz-mingw-w64/copyright"
        "mingw-w64-runtime.txt:/usr/share/doc/mingw-w64-x86-64-dev/copyright"
        "gcc-runtime.txt:/usr/share/doc/gcc-mingw-w64-base/copyright"
        "fonts-console-data.txt:/usr/share/doc/console-data/copyright"
        "fonts-console-setup.txt:/usr/share/doc/console-setup-linux/copyright"
    )
    for licence in "${licences[@]}"; do
        [ -r "${licence#*:}" ] || die "no licence file ${licence#*:}"
        windows_text "${licence#*:}" "$folder/licences/${licence%%:*}"
    done
    # Each file dated by the last commit, so that the same programs give
    # the same zip.
    local date
    date=$(git -C "$root" log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)
    find "$folder" -exec touch -d "$date" {} +
    rm -f "$out/$name.zip"
    (cd "$build/zip" && find "$name" | LC_ALL=C sort | zip -q -X -9 "$out/$name.zip" -@)
    say "$out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KiB)"
}

# --- The checks under Wine --------------------------------------------------------

# The DLLs every Windows has, which the programs may import.
WINDOWS_OWN_DLLS='(advapi32|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|setupapi|shell32|user32|version|winmm)\.dll'

passes=0
failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        passes=$((passes + 1))
    else
        echo "FAILED: $what"
        # What the last program run said, to tell why.
        [ -n "${err:-}" ] && echo "  its standard error: ${err:0:500}"
        failures=$((failures + 1))
    fi
}

# The Linux capture tool, to compare with: ORVANTH_LINUX_CAPTURE when set
# (CI's, from the test suite's build), or built here without the window,
# the terminal or videos.
linux_capture() {
    if [ -n "${ORVANTH_LINUX_CAPTURE:-}" ]; then
        [ -x "$ORVANTH_LINUX_CAPTURE" ] || die "ORVANTH_LINUX_CAPTURE: no program $ORVANTH_LINUX_CAPTURE"
        # Absolute, since the checks run in a folder of their own.
        realpath "$ORVANTH_LINUX_CAPTURE"
        return
    fi
    local folder=$build/linux
    cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=OFF \
        -DORVANTH_WINDOW=OFF -DORVANTH_TERMINAL=OFF -DORVANTH_VIDEO=OFF >"$folder.log" 2>&1 &&
        cmake --build "$folder" -j"$jobs" --target orvanth-capture >>"$folder.log" 2>&1 ||
        die "the Linux capture tool did not build: $folder.log"
    echo "$folder/orvanth-capture"
}

test_windows() {
    "$root/scripts/packages.sh" "$root/scripts/wine-packages.txt"
    local zips=$build/zips
    build_zip "$zips"
    local capture_linux
    capture_linux=$(linux_capture)

    local work=$build/wine-check
    rm -rf "$work" && mkdir -p "$work"
    # Unpacked as a user would, into a folder whose name has spaces and
    # letters from other languages.
    local place="$work/Spiele für alle/飞行 demo"
    mkdir -p "$place"
    unzip -q "$zips/orvanth-$(version)-windows-x64.zip" -d "$place"
    place="$place/orvanth-$(version)-windows-x64"

    # Wine in a prefix of its own; its user folders (Pictures) inside it.
    export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export HOME=$work/home LC_ALL=C.UTF-8
    mkdir -p "$HOME"
    local wine
    wine=$(command -v wine || echo /usr/lib/wine/wine64)
    # Every Wine program of the prefix shares one Wine desktop, made for the
    # display the first of them has: so the X server comes first, and no
    # Wine server of an earlier run is left holding a desktop of its own.
    wineserver -k 2>/dev/null || true
    . "$root/scripts/xvfb.sh"
    start_xvfb "$work" || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    unset WAYLAND_DISPLAY
    trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
    local started=$SECONDS
    "$wine" cmd /c exit >/dev/null 2>&1 || true
    say "Wine's prefix is ready ($((SECONDS - started)) s)"
    # One Wine server for all the checks, once the prefix is there: one that
    # stops when its last program ends can be going while the next check's
    # program connects, which then fails with "Connection reset by peer".
    wineserver -p || true
    cd "$place"

    # What the programs are to Windows: orvanth a windowed program (no
    # console window from Explorer), the capture tool a console one; both
    # needing no DLL but the system's own.
    local subsystems=() dlls
    for program in orvanth orvanth-capture; do
        subsystems+=("$("$mingw-objdump" -p "$program.exe" | sed -n 's/^Subsystem.*(\(.*\))$/\1/p')")
    done
    check "orvanth.exe is a Windows GUI program, orvanth-capture.exe a console one (${subsystems[*]})" \
        [ "${subsystems[0]}" = "Windows GUI" ] && [ "${subsystems[1]}" = "Windows CUI" ]
    dlls=$("$mingw-objdump" -p orvanth.exe orvanth-capture.exe | sed -n 's/^[[:space:]]*DLL Name: //p' |
        tr 'A-Z' 'a-z' | sort -u | grep -vxE "$WINDOWS_OWN_DLLS" | tr '\n' ' ' || true)
    check "the programs need no DLL but Windows' own${dlls:+ (not: $dlls)}" [ -z "$dlls" ]

    # The capture tool: the same files as Linux's, byte for byte.
    mkdir -p "$work/linux" "Flüge und Bilder"
    cp "$root/docs/flight.keys" "Flug über den Wolken.keys"
    (cd "$work/linux" && "$capture_linux" --keys "$root/docs/flight.keys" --png frames \
        --gif flight.gif --text screens.txt --text-png screens)
    check "orvanth-capture.exe runs docs/flight.keys" \
        "$wine" orvanth-capture.exe --keys "Flug über den Wolken.keys" --png "Flüge und Bilder/frames" \
        --gif "Flüge und Bilder/flight.gif" --text "Flüge und Bilder/screens.txt" \
        --text-png "Flüge und Bilder/screens"
    check "its PNG, GIF and text files are the Linux build's, byte for byte" \
        diff -r "$work/linux" "Flüge und Bilder"
    check "its 4:3 GIF is docs/flight.gif" \
        eval '"$wine" orvanth-capture.exe --keys flight.keys --gif - --aspect | cmp -s - "$root/docs/flight.gif"'

    # The command line.
    local out err rc
    run() {
        rc=0
        "$wine" "$@" >"$work/out" 2>"$work/err" </dev/null || rc=$?
        out=$(tr -d '\r' <"$work/out")
        # Without Wine's own lines, which it may add (a prefix brought up
        # to date, a debug channel): the program's words alone.
        err=$(tr -d '\r' <"$work/err" | grep -vE '^(wine: |[0-9a-f]{4}:(err|fixme|warn|trace):)' || true)
    }
    run orvanth.exe --help
    check "orvanth --help: the options, status 0" \
        eval '[ $rc -eq 0 ] && [[ "$out" == "Usage: orvanth "* ]] && grep -q -- --screenshots <<<"$out"'
    run orvanth-capture.exe --help
    check "orvanth-capture --help: Linux's text" eval '[ $rc -eq 0 ] && [ "$out" = "$("$capture_linux" --help)" ]'
    run orvanth.exe --version
    check "orvanth --version" eval '[ $rc -eq 0 ] && [ "$out" = "orvanth $(version)" ]'
    run orvanth-capture.exe --version
    check "orvanth-capture --version" eval '[ $rc -eq 0 ] && [ "$out" = "$("$capture_linux" --version)" ]'
    for program in orvanth orvanth-capture; do
        run "$program.exe" --no-such-option
        check "$program --no-such-option: one line, status 2" \
            eval '[ $rc -eq 2 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && [[ "$err" == "$program: "*--no-such-option* ]]'
    done
    run orvanth-capture.exe --keys "Keine Datei ü.keys" --gif x.gif
    check "orvanth-capture --keys with a missing file: its name, status 2" \
        eval '[ $rc -eq 2 ] && grep -qF "Keine Datei \\xC3\\xBC.keys: No such file" <<<"$err"'
    run orvanth.exe --play "Keine Datei ü.keys"
    check "orvanth --play with a missing file: its name, status 2" \
        eval '[ $rc -eq 2 ] && grep -qF "Keine Datei \\xC3\\xBC.keys: No such file" <<<"$err"'
    run orvanth.exe --terminal
    check "orvanth --terminal: the build has no terminal host, in one line, status 2" \
        eval '[ $rc -eq 2 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "without the terminal host" <<<"$err"'
    run orvanth-capture.exe --keys flight.keys --video flight.mp4
    check "orvanth-capture --video: the build has no videos, in one line, status 2" \
        eval '[ $rc -eq 2 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "without videos" <<<"$err"'

    # The settings file, in the roaming application data folder.
    local appdata
    appdata=$(winepath -u "$("$wine" cmd /c echo %APPDATA% | tr -d '\r')" 2>/dev/null)
    mkdir -p "$appdata/orvanth"
    printf 'scale = 3\n' >"$appdata/orvanth/orvanth.conf"
    run orvanth.exe --print-config
    check "orvanth reads its settings from %APPDATA%\\orvanth\\orvanth.conf" \
        eval '[ $rc -eq 0 ] && grep -qx "scale = 3" <<<"$out"'
    rm -rf "$appdata/orvanth"

    test_window
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# orvanth.exe's window on an X server of its own: keys typed with xdotool
# into a recorded flight, a screenshot in the flight, Alt+Enter; then the
# capture tool flies the recorded script, and the screenshot is its picture
# of the frame the script notes (the readout's row aside: its digits follow
# the real clock in the window).
test_window() {
    local pid window=""
    "$wine" orvanth.exe --record "Flüge und Bilder/im Fenster.keys" >"$work/window.out" 2>"$work/window.err" &
    pid=$!
    for _ in $(seq 600); do
        window=$(xdotool search --name '^Orvanth$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    check "orvanth.exe opens its window under Wine" [ -n "$window" ]
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        return
    fi
    sleep 1
    local size
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    for key in x Right Right Up F Left; do
        xdotool key --window "$window" "$key" 2>/dev/null
        sleep 0.2
    done
    # The craft stops turning and stops, so that the screenshot's frame and
    # the ones around it agree.
    xdotool key --window "$window" c s 2>/dev/null
    sleep 0.5
    xdotool key --window "$window" ctrl+F5 2>/dev/null
    for _ in $(seq 100); do
        grep -q 'orvanth: screenshot' "$work/window.err" && break
        sleep 0.1
    done
    xdotool key --window "$window" alt+Return 2>/dev/null
    local full
    for _ in $(seq 100); do
        full=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [ "$full" = 1280x1024 ] && break
        sleep 0.1
    done
    check "Alt+Enter: full screen (${size} to ${full:-nothing})" [ "$full" = 1280x1024 ]
    xdotool key --window "$window" q 2>/dev/null
    local rc=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$pid" || rc=$?
    check "Q ends orvanth.exe with status 0" [ "$rc" -eq 0 ]

    local script="Flüge und Bilder/im Fenster.keys" shot frame keys
    keys=$(grep -cE '^[0-9]+ ' "$script" 2>/dev/null || true)
    check "the flight took the 7 keys typed and the Q ($keys recorded)" [ "$keys" = 8 ]
    # The message shows the name's backslashes doubled.
    shot=$(tr -d '\r' <"$work/window.err" | sed -n 's/^orvanth: screenshot //p' | head -n 1 |
        sed 's/\\\\/\\/g')
    frame=$(sed -n 's/^# orvanth-[0-9]*\.png shows frame \([0-9]*\)$/\1/p' "$script" 2>/dev/null | head -n 1)
    local in_pictures=no
    [[ "$shot" == *'\Pictures\orvanth-'*.png && -n "$frame" ]] && in_pictures=yes
    check "the screenshot ($shot) is in the Pictures folder and the script names its frame" \
        [ "$in_pictures" = yes ]
    [ -n "$shot" ] && [ -n "$frame" ] || return 0
    shot=$(winepath -u "$shot" 2>/dev/null)
    "$capture_linux" --keys "$script" --png "$work/replayed" --aspect 2>"$work/replay.log" ||
        say "the capture tool could not fly the recorded script: $(cat "$work/replay.log")"
    local png
    png=$(printf '%s/replayed/frame-%06d.png' "$work" "$frame")
    # The readout is the screen's top 8 rows, 48 in the 4:3 picture.
    convert "$shot" -crop 1600x1152+0+48 +repage -depth 8 "ppm:$work/shot.ppm" 2>/dev/null || true
    convert "$png" -crop 1600x1152+0+48 +repage -depth 8 "ppm:$work/frame.ppm" 2>/dev/null || true
    check "the screenshot is the capture tool's frame $frame, pixel for pixel" \
        eval '[ -s "$work/shot.ppm" ] && cmp -s "$work/shot.ppm" "$work/frame.ppm"'
}

case ${1:-} in
    build)
        [ $# -eq 2 ] || die "usage: scripts/windows.sh build OUTDIR"
        mkdir -p "$2"
        build_zip "$(cd "$2" && pwd)"
        ;;
    test) test_windows ;;
    *) die "usage: scripts/windows.sh build OUTDIR | scripts/windows.sh test" ;;
esac
