#!/usr/bin/env bash
# Fails when a source file under src/ includes a header of a layer it may not
# see. The table below is the architecture: each folder and the folders whose
# headers it may include, its own always among them.
#   layering_check.sh SOURCE_DIR
set -euo pipefail
src="${1:?usage: layering_check.sh SOURCE_DIR}/src"

program="platform geometry motion render app"
below_hosts="$program pc text hosts/common"
up_to_hosts="$below_hosts images video keyscript picture present hosts/headless hosts/window hosts/terminal hosts/web"
declare -A may_include=(
    [platform]="platform"
    [pc]="platform pc"
    [geometry]="platform geometry"
    [motion]="platform geometry motion"
    [render]="platform geometry render"
    [app]="$program"
    [text]="platform text"
    [commandline]="platform text commandline"
    [keyscript]="$program pc text keyscript"
    [images]="platform pc picture images"  # a text screen scaled as the window scales it
    [video]="platform pc images video"
    [picture]="platform pc picture"
    [present]="platform pc present"
    [hosts/common]="$program pc text hosts/common"
    [hosts/headless]="$below_hosts hosts/headless"
    [hosts/window]="$below_hosts images video keyscript picture present hosts/window"
    [hosts/web]="$below_hosts keyscript picture hosts/web"
    [hosts/terminal]="$below_hosts hosts/terminal"
    [capture]="$below_hosts hosts/headless images video keyscript commandline capture"
    [main]="$up_to_hosts commandline main"  # the entry point runs any host
)

# The layer a path under src/ belongs to: hosts/<name> or the first folder.
layer_of() {
    case "$1" in
        hosts/*) echo "$1" | cut -d/ -f1-2 ;;
        *) echo "$1" | cut -d/ -f1 ;;
    esac
}

failures=0
while IFS= read -r -d '' file; do
    relative="${file#"$src"/}"
    from="$(layer_of "$relative")"
    allowed="${may_include[$from]:-}"
    if [[ -z "$allowed" ]]; then
        echo "$relative: folder $from is not in the layer table"
        failures=$((failures + 1))
        continue
    fi
    while IFS= read -r header; do
        [[ "$header" == */* ]] || continue  # a header beside the file
        to="$(layer_of "$header")"
        if [[ " $allowed " != *" $to "* ]]; then
            echo "$relative: includes $header, but $from may include only: $allowed"
            failures=$((failures + 1))
        fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if ((failures > 0)); then
    echo "$failures include(s) against the layers"
    exit 1
fi
echo "every include keeps to the layers"
