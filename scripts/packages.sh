#!/usr/bin/env bash
# Installs the Debian packages that are not installed yet among those named on
# the command line, saying first which they are and what they are for, then
# showing apt-get's own progress. Needs root, or sudo.
#
#   scripts/packages.sh [LIST | PACKAGE]...
#
# A LIST is the path of a package list (scripts/*-packages.txt): its first
# line, a comment, says what its packages are for; then comes a package a
# line, with what follows a # on a line a comment. A PACKAGE is a name.
# A name may end in :ARCH (libsdl2-dev:arm64), a package of another
# architecture to install beside this machine's own: dpkg is told of that
# architecture first (multiarch), which it keeps.
set -euo pipefail

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
groups=()
# want PURPOSE PACKAGE...: notes those of the packages that are missing.
want() {
    local purpose=$1 package absent=()
    shift
    for package; do
        installed "$package" || absent+=("$package")
    done
    [ ${#absent[@]} -eq 0 ] && return 0
    missing+=("${absent[@]}")
    groups+=("$purpose:" "${absent[*]}")
}
# indented N: the text on standard input folded at its spaces to fit 78
# columns with N of them in front.
indented() {
    fold -s -w $((78 - $1)) | sed -e "s/ *$//" -e "s/^/$(printf '%*s' "$1" '')/"
}

names=()
for argument; do
    case $argument in
        */*)
            [ -r "$argument" ] || { echo "packages.sh: no package list $argument" >&2; exit 2; }
            mapfile -t listed < <(sed 's/#.*//' "$argument" | awk 'NF {print $1}')
            want "$(sed -n '1s/^#[[:space:]]*//p' "$argument")" "${listed[@]}" ;;
        *) names+=("$argument") ;;
    esac
done
[ ${#names[@]} -eq 0 ] || want "and also" "${names[@]}"
[ ${#missing[@]} -eq 0 ] && exit 0

{
    echo "Installing ${#missing[@]} Debian packages, with the packages they need in turn:"
    for ((i = 0; i < ${#groups[@]}; i += 2)); do
        indented 2 <<<"${groups[i]}"
        indented 4 <<<"${groups[i + 1]}"
    done
    echo "On a fresh machine this takes some minutes; apt-get shows its progress below."
} >&2

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
# Through sudo too, which clears the environment: no question about the
# keyboard's layout (console-setup) may stop the install.
as_root+=(env DEBIAN_FRONTEND=noninteractive)
# The other architectures the missing packages are of, each added once.
for package in "${missing[@]}"; do
    case $package in
        *:*)
            architecture=${package##*:}
            if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
                ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
                echo "Adding the architecture $architecture to dpkg, for $package" >&2
                "${as_root[@]}" dpkg --add-architecture "$architecture"
            fi ;;
    esac
done
fancy=()
[ -t 1 ] && fancy=(-o Dpkg::Progress-Fancy=1)  # a progress bar while packages are set up
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${fancy[@]}" "${missing[@]}"
