#!/usr/bin/env bash
# The capture tool of a build for another machine, run here through the
# build's emulator, writes the same files, byte for byte, as a reference
# build's tool for the same key script: every PNG frame, the GIF, the GIF at
# 4:3 (as docs/flight.gif is made), the text screens and their pictures. A
# port that changes a single pixel, a palette entry or a line of text fails
# here. Run by CTest in a cross build given ORVANTH_REFERENCE_CAPTURE:
#   same_as_reference_test.sh KEYS REFERENCE_CAPTURE CAPTURE [EMULATOR...]
# REFERENCE_CAPTURE runs natively; CAPTURE runs as EMULATOR... CAPTURE.
set -uo pipefail

usage="usage: same_as_reference_test.sh KEYS REFERENCE_CAPTURE CAPTURE [EMULATOR...]"
keys=$(realpath "${1:?$usage}")
reference=$(realpath "${2:?$usage}")
capture=$(realpath "${3:?$usage}")
shift 3
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fly FOLDER COMMAND...: the key script flown by COMMAND, every kind of file
# it writes in FOLDER.
fly() {
    local folder=$1
    shift
    mkdir -p "$folder"
    "$@" --keys "$keys" --png "$folder/frames" --gif "$folder/flight.gif" \
        --text "$folder/screens.txt" --text-png "$folder/screens" ||
        { echo "FAIL: $* exited $?"; exit 1; }
    "$@" --keys "$keys" --aspect --gif "$folder/flight-4x3.gif" ||
        { echo "FAIL: $* --aspect exited $?"; exit 1; }
}

fly "$work/reference" "$reference"
fly "$work/port" "${emulator[@]}" "$capture"

written=$(cd "$work/reference" && find . -type f | sort)
[ "$(cd "$work/port" && find . -type f | sort)" = "$written" ] || {
    echo "FAIL: the two tools wrote different sets of files:"
    diff <(cd "$work/reference" && find . -type f | sort) <(cd "$work/port" && find . -type f | sort)
    exit 1
}
different=0
while read -r file; do
    cmp -s "$work/reference/$file" "$work/port/$file" || {
        echo "FAIL: ${file#./} differs"
        different=$((different + 1))
    }
done <<<"$written"
((different == 0)) || { echo "$different of $(wc -l <<<"$written") files differ"; exit 1; }
echo "$(wc -l <<<"$written") files, byte for byte the same: $(basename "$keys") flown by ${emulator[*]:+${emulator[*]} }$(basename "$capture") and by the reference tool"
