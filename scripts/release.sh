#!/usr/bin/env bash
# Makes a release of Orvanth in one folder: the Debian packages for x86-64
# and 64-bit ARM, the portable Windows zip, the page as a zip for any static
# web server, and SHA256SUMS of them all. The version is the project's
# (project() in CMakeLists.txt), as every program's --version gives it.
#
#   scripts/release.sh OUTDIR
#
# OUTDIR must be empty or new. Installs what is missing first, then builds
# and checks each artefact with what CI leaves out:
#   orvanth_VERSION_amd64.deb     a Release build; the package test (the
#                                 install, the desktop entry, lintian)
#   orvanth_VERSION_arm64.deb     scripts/arm64.sh build: every test of the
#                                 cross build under QEMU, the package's and
#                                 the whole flight's videos included
#   orvanth-VERSION-windows-x64.zip   scripts/windows.sh build
#   orvanth-VERSION-web.zip       the page built with Emscripten, its files
#                                 at the top of the zip
# ORVANTH_JOBS sets how many compilers and tests run at once (default: one
# for each processor).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/release.sh OUTDIR"
case ${1:-} in
    -h | --help) echo "$usage"; exit 0 ;;
    '' | -*) echo "$usage" >&2; exit 2 ;;
esac
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
outdir=$1
if [ -e "$outdir" ] && [ -n "$(ls -A "$outdir")" ]; then
    echo "release.sh: $outdir is not empty: a release goes into a folder of its own" >&2
    exit 2
fi
mkdir -p "$outdir"
outdir=$(realpath "$outdir")
jobs=${ORVANTH_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step() { printf '\n== %s\n' "$*"; }

scripts/packages.sh scripts/build-packages.txt scripts/test-packages.txt \
    scripts/browser-packages.txt

step "amd64: the Release build and its Debian package"
# Warnings are CI's to catch, in its RelWithDebInfo build: at -O3 GCC 12
# warns of string copies that cannot overlap (-Wrestrict inside libstdc++).
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORVANTH_TESTS=OFF >/dev/null
cmake --build build-release -j"$jobs"
version=$(build-release/orvanth-capture --version | awk '{ print $2 }')
echo "version $version"
bash tests/package_test.sh build-release
(cd build-release && cpack -G DEB -B "$work/amd64" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; exit 1; }
mv "$work/amd64/orvanth_${version}_amd64.deb" "$outdir/"

step "arm64: the cross build, tested under QEMU, and its Debian package"
ORVANTH_REFERENCE_CAPTURE=build-release/orvanth-capture scripts/arm64.sh build "$outdir"

step "the page, for any static web server"
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-release-web -DORVANTH_ICON_TOOL="$(realpath build-release/tools/icon/orvanth-icon)" >/dev/null
cmake --build build-release-web -j"$jobs"
page=orvanth-$version-web.zip
[ -f build-release-web/web/index.html ] || { echo "release.sh: the page was not built" >&2; exit 1; }
(cd build-release-web/web && find . -type f | sed 's|^\./||' | LC_ALL=C sort >"$work/page-files" &&
    cmake -E tar cf "$outdir/$page" --format=zip --files-from="$work/page-files")
echo "$page: $(tr '\n' ' ' <"$work/page-files")"

step "Windows: the portable zip"
if [ ! -f scripts/windows.sh ]; then
    echo "release.sh: scripts/windows.sh is missing: the Windows zip cannot be built" >&2
    exit 1
fi
bash scripts/windows.sh build "$outdir"

step "checksums"
artefacts=("orvanth_${version}_amd64.deb" "orvanth_${version}_arm64.deb"
    "orvanth-$version-windows-x64.zip" "$page")
for artefact in "${artefacts[@]}"; do
    [ -f "$outdir/$artefact" ] || { echo "release.sh: $artefact was not made" >&2; exit 1; }
done
(cd "$outdir" && sha256sum "${artefacts[@]}" >SHA256SUMS && sha256sum --quiet -c SHA256SUMS)
echo "release $version in $outdir:"
(cd "$outdir" && stat -c '  %n  %s bytes' "${artefacts[@]}" SHA256SUMS)
