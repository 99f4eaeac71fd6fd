#!/usr/bin/env bash
# Orvanth for 64-bit ARM Linux (Debian's arm64), built on this x86-64 Debian
# machine with Debian's cross compiler against Debian's arm64 libraries
# (cmake/toolchains/aarch64-linux-gnu.cmake) and tested under QEMU's user
# mode. Installs what is missing first: scripts/arm64-packages.txt, the
# arm64 architecture added to dpkg for its :arm64 packages.
#
#   scripts/arm64.sh test          the checks CI runs, in build-arm64
#   scripts/arm64.sh build OUTDIR  the release's package, in build-arm64-release
#
# test builds with the tests and runs them under QEMU: the unit tests, and
# the capture tool writing the same files for docs/flight.keys as this
# machine's; left out are the package and the H.264 and VP9 videos of a
# whole flight at 1600 x 1200 (the emulated encoders take minutes). build
# makes a Release build, runs every test of the cross build, those too, and
# writes the Debian package, orvanth_VERSION_arm64.deb, into OUTDIR.
#
# The capture tool to compare with is ORVANTH_REFERENCE_CAPTURE when set
# (CI gives the test suite's, the release script its amd64 package's), else
# one built for this machine in build-arm64-reference. ORVANTH_JOBS sets how
# many compilers and tests run at once (default: one for each processor).
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/arm64.sh test | build OUTDIR"
case ${1:-} in
    test) [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; } ;;
    build) [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; } ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
mode=$1
jobs=${ORVANTH_JOBS:-$(nproc)}
toolchain=cmake/toolchains/aarch64-linux-gnu.cmake

lists=(scripts/build-packages.txt scripts/arm64-packages.txt)
# The package's test: lintian, dpkg-shlibdeps, desktop-file-validate.
[ "$mode" = build ] && lists+=(scripts/test-packages.txt)
scripts/packages.sh "${lists[@]}"

reference=${ORVANTH_REFERENCE_CAPTURE:-}
if [ -z "$reference" ]; then
    cmake -S . -B build-arm64-reference -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTH_TESTS=OFF \
        -DORVANTH_WERROR=ON >/dev/null
    cmake --build build-arm64-reference -j"$jobs" --target orvanth-capture
    reference=build-arm64-reference/orvanth-capture
fi
[ -x "$reference" ] || { echo "arm64.sh: no capture tool to compare with at $reference" >&2; exit 1; }
reference=$(realpath "$reference")

if [ "$mode" = test ]; then
    folder=build-arm64
    type=RelWithDebInfo
    warnings=-DORVANTH_WERROR=ON
    # What costs minutes under QEMU for what no port breaks alone: the
    # package, and the whole flight through the encoders at 1600 x 1200
    # (the lossless videos, which hold every pixel, stay).
    leave_out=(-E '^package$|^Formats/CapturedVideo\..*/flight_(mp4|webm)( |$)')
else
    folder=build-arm64-release
    type=Release
    # As in scripts/release.sh: at -O3 GCC 12 warns of string copies that
    # cannot overlap, so warnings are left to the test build.
    warnings=-DORVANTH_WERROR=OFF
    leave_out=()
fi
cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE="$type" \
    "$warnings" -DORVANTH_REFERENCE_CAPTURE="$reference" >/dev/null
cmake --build "$folder" -j"$jobs"
# A test that fails is run once more before it counts, as in scripts/test.sh:
# QEMU makes every test about five times slower.
ctest --test-dir "$folder" --output-on-failure -j"$jobs" --repeat until-pass:2 "${leave_out[@]}"
[ "$mode" = test ] && exit 0

outdir=$2
mkdir -p "$outdir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$folder" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/*_arm64.deb)
mv "$deb" "$outdir/"
echo "arm64.sh: $outdir/$(basename "$deb"), $(stat -c %s "$outdir/$(basename "$deb")") bytes"
