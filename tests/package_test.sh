#!/usr/bin/env bash
# The install and the Debian package: cmake --install puts the programs,
# manual pages, desktop entry and icon in place; CPack builds a package of
# them, whose file list is checked and which Debian's package checker,
# lintian, passes without an error or a warning; the desktop entry passes
# desktop-file-validate and names the program and icon installed.
#   package_test.sh BUILD_DIR [EMULATOR...]
# EMULATOR... runs the installed program in a build for another machine
# (qemu-aarch64 for an arm64 build); the package is of the build's machine.
# Exit status 77 (skipped) when dpkg-deb or lintian is missing.
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

build=${1:?usage: package_test.sh BUILD_DIR [EMULATOR...]}
shift
emulator=("$@")
for tool in dpkg-deb lintian cpack; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected=(
    usr/games/orvanth
    usr/bin/orvanth-capture
    usr/share/man/man6/orvanth.6.gz
    usr/share/man/man1/orvanth-capture.1.gz
    usr/share/applications/orvanth.desktop
    usr/share/icons/hicolor/scalable/apps/orvanth.svg
    usr/share/icons/hicolor/48x48/apps/orvanth.png
    usr/share/icons/hicolor/256x256/apps/orvanth.png
    usr/share/doc/orvanth/copyright
    usr/share/doc/orvanth/changelog.gz
    usr/share/lintian/overrides/orvanth
)

# cmake --install, into a staging folder.
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null 2>"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
for file in "${expected[@]}"; do
    [ -e "$work/staged/$file" ] || fail "cmake --install did not install $file"
done
"${emulator[@]}" "$work/staged/usr/games/orvanth" --version | grep -qE '^orvanth [0-9]' ||
    fail "the installed orvanth does not run"
echo "cmake --install: ${#expected[@]} files in place"

# The desktop entry as the desktops read it: valid, its program and its icon
# where the menu looks for them.
entry="$work/staged/usr/share/applications/orvanth.desktop"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 ||
        fail "desktop-file-validate: $(cat "$work/desktop.log")"
    [ -s "$work/desktop.log" ] && fail "desktop-file-validate: $(cat "$work/desktop.log")"
    echo "desktop entry: desktop-file-validate finds nothing to say"
else
    echo "desktop entry: desktop-file-validate is not installed (Debian: desktop-file-utils), not checked by it"
fi
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$work/staged/usr/games/$program" ] || fail "the desktop entry runs $program, which is not installed in games"
icon=$(sed -n 's/^Icon=//p' "$entry")
ls "$work"/staged/usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 ||
    fail "the desktop entry's icon $icon is not installed in the hicolor theme"
echo "desktop entry: runs $program, shows the icon $icon"

# The package.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no package: $(tail -5 "$work/cpack.log")"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/files"
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
[ "$(dpkg-deb -f "$deb" Package)" = orvanth ] || fail "the package is not named orvanth"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
echo "package $(basename "$deb"): $(grep -vc '/$' "$work/files") files, depends on $(dpkg-deb -f "$deb" Depends)"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
grep -v 'running with root privileges' "$work/lintian.log" || true
if grep -qE '^[EW]: ' "$work/lintian.log"; then
    fail "lintian found errors or warnings"
fi
echo "lintian: no errors, no warnings"
exit 0
