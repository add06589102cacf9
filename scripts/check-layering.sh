#!/usr/bin/env bash
# Fails when a library of src/ includes or links a library that is not below it. The floors come
# from the table in docs/Dependencies.md: a library may use only libraries on lower floors, and
# the sub-libraries of src/platform/ (platform_core, platform_ui, ...) all stand on platform's floor.
# Every violation is one line naming the file, the line and the include or the link.
set -euo pipefail
cd "$(dirname "$0")/.."

doc=docs/Dependencies.md
declare -A floor=()
# The rows read "| 5 | `ui` | ...": the backticks are the table's, not a command.
# shellcheck disable=SC2016
while read -r number library; do
    floor[$library]=$number
done < <(sed -nE 's/^\| *([0-9]+) *\| *`([a-z_]+)` *\|.*/\1 \2/p' "$doc")
if [ ${#floor[@]} -eq 0 ]; then
    echo "check-layering: no floors in the table of $doc" >&2
    exit 2
fi

violations=0
report() {
    echo "check-layering: $1" >&2
    violations=$((violations + 1))
}

# The library a path under src/ belongs to: its first folder.
library_of() {
    local rest=${1#src/}
    echo "${rest%%/*}"
}

# Whether library $1 may use library $2; reports with the place $3 and the use $4 when not.
check_use() {
    local user=$1 used=$2 where=$3 what=$4
    [ "$user" = "$used" ] && return 0
    if [ -z "${floor[$used]:-}" ]; then
        report "$where: $what names $used, which has no floor in $doc"
    elif [ "${floor[$used]}" -ge "${floor[$user]}" ]; then
        report "$where: $what: $user (floor ${floor[$user]}) may use only libraries below it, and $used is on floor ${floor[$used]}"
    fi
}

for dir in src/*/; do
    library=$(library_of "$dir")
    [ -n "${floor[$library]:-}" ] || report "src/$library has no floor in $doc"
done

includes=0
while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    number=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ \"([^\"]+)\" ]] || continue
    path=${BASH_REMATCH[1]}
    # "Local.h" beside the file is the file's own library.
    [[ $path == */* ]] || continue
    includes=$((includes + 1))
    user=${file#src/}
    user=${user%%/*}
    [ -n "${floor[$user]:-}" ] || continue
    check_use "$user" "${path%%/*}" "$file:$number" "#include \"$path\""
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' || true)

# A link entry: one of our targets (a library's name or platform_*) or an outside one (Foo::Bar,
# PkgConfig::X, a generator expression), which is not ours to order.
links=0
while IFS= read -r cmake; do
    user=$(library_of "$cmake")
    [ -n "${floor[$user]:-}" ] || continue
    # Each call on one line, so a list that wraps is read whole.
    calls=$(tr '\n' ' ' <"$cmake" | grep -oE '(twinfield_library|target_link_libraries)[[:space:]]*\([^)]*\)' || true)
    while IFS= read -r call; do
        [ -n "$call" ] || continue
        read -r -a words <<<"${call#*(}"
        words[-1]=${words[-1]%)}
        # The first word is the target being defined or linked.
        for word in "${words[@]:1}"; do
            case $word in
            DEPS | PRIVATE_DEPS | PUBLIC | PRIVATE | INTERFACE | "") continue ;;
            *::* | *'$<'* | *'>'*) continue ;;
            platform_*) used=platform ;;
            *) used=$word ;;
            esac
            links=$((links + 1))
            check_use "$user" "$used" "$cmake" "links $word"
        done
    done <<<"$calls"
done < <(find src -name CMakeLists.txt -not -path src/CMakeLists.txt | sort)

if [ "$violations" -gt 0 ]; then
    echo "check-layering: $violations use(s) against the floors of $doc" >&2
    exit 1
fi
echo "check-layering: ${#floor[@]} libraries, $includes includes and $links links, every one downwards"
