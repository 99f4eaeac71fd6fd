#!/usr/bin/env bash
# The manual page against the program: every option orvanth --help lists is
# described in docs/man/orvanth.6, every present mode with it, and groff reads
# the page without a warning.
#   manual_page.sh ORVANTH MANUAL_PAGE
set -euo pipefail
orvanth="${1:?usage: manual_page.sh ORVANTH MANUAL_PAGE}"
page="${2:?usage: manual_page.sh ORVANTH MANUAL_PAGE}"

# The page as a reader sees it: roff's escaped hyphens made plain.
text="$(sed 's/\\-/-/g' "$page")"
failures=0
while IFS= read -r option; do
    if ! grep -qF -- "$option" <<<"$text"; then
        echo "the manual page does not describe $option"
        failures=$((failures + 1))
    fi
done < <("$orvanth" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
for mode in auto exact vsync multiply host; do
    if ! grep -qE "^\.B $mode\b" <<<"$text"; then
        echo "the manual page does not describe --present $mode"
        failures=$((failures + 1))
    fi
done

warnings="$(groff -man -ww -z "$page" 2>&1)"
if [[ -n "$warnings" ]]; then
    echo "groff warns about the manual page:"
    echo "$warnings"
    failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "the manual page describes every option"
