#!/usr/bin/env bash
# A program's documents against the program: every option its --help lists
# is described in its manual page and in the README (each as a word of its
# own, so that --terminal-graphics does not stand for --terminal), every
# present mode with --present where the program has it, and groff reads the
# page without a warning.
#   manual_page.sh PROGRAM MANUAL_PAGE README
set -euo pipefail
usage="usage: manual_page.sh PROGRAM MANUAL_PAGE README"
program="${1:?$usage}"
page="${2:?$usage}"
readme="${3:?$usage}"
name=$(basename "$program")

# The page as a reader sees it: roff's escaped hyphens made plain.
text="$(sed 's/\\-/-/g' "$page")"
failures=0
options=$("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "$name --help lists no option"; exit 1; }
while IFS= read -r option; do
    word="(^|[^a-z-])$option([^a-z-]|\$)"
    if ! grep -qE -- "$word" <<<"$text"; then
        echo "the manual page of $name does not describe $option"
        failures=$((failures + 1))
    fi
    if ! grep -qE -- "$word" "$readme"; then
        echo "the README does not describe $name's $option"
        failures=$((failures + 1))
    fi
done <<<"$options"
if grep -qx -- --present <<<"$options"; then
    for mode in auto exact vsync multiply host; do
        if ! grep -qE "^\.B $mode\b" <<<"$text"; then
            echo "the manual page does not describe --present $mode"
            failures=$((failures + 1))
        fi
    done
fi

# The heading's third field is the date of the page, which man shows at its
# foot: a month and a year.
months="January|February|March|April|May|June|July|August|September|October|November|December"
if ! grep -qE "^\.TH [^ ]+ [0-9] \"($months) [0-9]{4}\"" "$page"; then
    echo "the manual page of $name gives no date in its heading: $(head -n 1 "$page")"
    failures=$((failures + 1))
fi

warnings="$(groff -man -ww -z "$page" 2>&1)"
if [[ -n "$warnings" ]]; then
    echo "groff warns about the manual page of $name:"
    echo "$warnings"
    failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "the manual page of $name and the README describe its $(wc -l <<<"$options") options"
