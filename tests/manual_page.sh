#!/usr/bin/env bash
# A program's manual page, the one reference of its options, against the
# program: every option its --help lists is described in the page's
# OPTIONS section and every option described there is listed by --help,
# every present mode is described with --present where the program has it,
# and groff reads the page without a warning.
#   manual_page.sh PROGRAM MANUAL_PAGE
set -euo pipefail
usage="usage: manual_page.sh PROGRAM MANUAL_PAGE"
program="${1:?$usage}"
page="${2:?$usage}"
name=$(basename "$program")

# The page as a reader sees it: roff's escaped hyphens made plain.
text="$(sed 's/\\-/-/g' "$page")"
failures=0

# The options of --help: those an option line starts with ("  -h, --help",
# "  --scale N"), not those its descriptions mention.
listed=$("$program" --help | sed -nE 's/^  ((-[a-zA-Z], )?--[a-z][a-z-]*).*/\1/p' |
    tr -s ', ' '\n' | sort -u)
[ -n "$listed" ] || { echo "$name --help lists no option"; exit 1; }
# The options of the page: those of the tags in its OPTIONS section (the
# line after each .TP), not those its paragraphs mention.
described=$(awk '/^\.SH/ { options = ($2 == "OPTIONS") }
                 options && after_tp { print } { after_tp = ($0 == ".TP") }' <<<"$text" |
    grep -oE -- '(^|[ "])--?[a-zA-Z][a-z-]*' | tr -d ' "' | sort -u || true)
[ -n "$described" ] || { echo "the manual page of $name describes no option"; exit 1; }

while IFS= read -r option; do
    echo "the manual page of $name does not describe $option"
    failures=$((failures + 1))
done < <(comm -23 <(echo "$listed") <(echo "$described"))
while IFS= read -r option; do
    echo "the manual page of $name describes $option, which $name --help does not list"
    failures=$((failures + 1))
done < <(comm -13 <(echo "$listed") <(echo "$described"))

if grep -qx -- --present <<<"$listed"; then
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
echo "the manual page of $name describes the $(wc -l <<<"$listed") options of its --help, and no other"
