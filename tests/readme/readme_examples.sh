#!/usr/bin/env bash
# Runs every ```console block of Markdown pages (the README, docs/*.md) in
# an empty folder, one folder per page, with the built roccalc-cli first on
# PATH, and compares what it prints (stdout and stderr as they interleave)
# with what the block shows. A `$ cat FILE` whose FILE does not exist yet
# makes it from the lines the block shows for it, so input files come from
# the page itself (and a block that reads a file made by an earlier block
# must stay on the same page, after it).
# With a manual page (roff) instead, its .EX blocks are run the same way;
# as the page wraps long lines, line breaks are left out of the comparison.
# A Markdown page is also checked for what would leave an example or a
# reader stranded: every relative link and picture must name a file that
# exists (and a #heading of it, for a page), a fence that names console in
# any other spelling than ```console would hide its block from this test,
# and a `$ roccalc-cli` line in a block that is not a console block would
# be an example that no test runs.
# Usage: readme_examples.sh PAGE... FOLDER_OF_ROCCALC_CLI
set -uo pipefail
if [ $# -lt 2 ]; then
    echo "usage: readme_examples.sh PAGE... FOLDER_OF_ROCCALC_CLI" >&2
    exit 2
fi
pages=("${@:1:$#-1}")
cli_folder=$(realpath -e "${!#}") || exit 2
export PATH="$cli_folder:$PATH"
# The pages show what an English locale prints (a point in numbers).
unset LC_ALL LANGUAGE
# (bash itself may have no such locale: only the examples read the variable)
{ export LANG=C.UTF-8 LC_MESSAGES=en_US.UTF-8; } 2> /dev/null
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

total_blocks=0
total_failures=0

# The anchor a heading gets: lower case, punctuation left out, blanks as
# hyphens, and -1, -2, … after a repeated one.
declare -A anchors_made=()
declare -A anchors=()
collect_anchors() {
    local page=$1 line text slug fence=false
    [ -n "${anchors_made[$page]:-}" ] && return
    anchors_made[$page]=1
    declare -A seen=()
    while IFS= read -r line || [ -n "$line" ]; do
        if [[ $line == '```'* ]]; then
            if $fence; then fence=false; else fence=true; fi
            continue
        fi
        $fence && continue
        [[ $line =~ ^#{1,6}\ +(.*[^ ])\ *$ ]] || continue
        text=${BASH_REMATCH[1]}
        text=${text,,}
        slug=$(printf '%s' "$text" | sed -E 's/[^[:alnum:] _-]//g; s/ /-/g')
        if [ -n "${seen[$slug]:-}" ]; then
            seen[$slug]=$((seen[$slug] + 1))
            slug="$slug-$((seen[$slug] - 1))"
        else
            seen[$slug]=1
        fi
        anchors["$page#$slug"]=1
    done <"$page"
}

# Every relative link and picture of a Markdown page, outside code; the
# count of those that lead nowhere in `broken`.
broken=0
check_links() {
    local page=$1 shown=$2 line number=0 fence=false target path anchor file
    broken=0
    local folder
    folder=$(dirname "$page")
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        if [[ $line == '```'* ]]; then
            if $fence; then fence=false; else fence=true; fi
            continue
        fi
        $fence && continue
        [[ $line == *']('* ]] || continue
        # Code spans hold no links.
        # shellcheck disable=SC2016
        line=$(printf '%s' "$line" | sed -E 's/`[^`]*`//g')
        while IFS= read -r target; do
            [ -n "$target" ] || continue
            target=${target#](}
            target=${target%)}
            target=${target%% *}
            # Addresses with a scheme and absolute paths are not this page's.
            [[ $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: || $target == /* ]] && continue
            path=${target%%#*}
            anchor=
            [[ $target == *'#'* ]] && anchor=${target#*#}
            if [ -z "$path" ]; then
                file=$page
            else
                file=$folder/$path
            fi
            if [ ! -e "$file" ]; then
                echo "$shown:$number: the link \"$target\" names no file"
                broken=$((broken + 1))
            elif [ -n "$anchor" ]; then
                if [[ $file != *.md ]]; then
                    echo "$shown:$number: the link \"$target\" has a #heading, but not a page"
                    broken=$((broken + 1))
                    continue
                fi
                file=$(realpath "$file")
                collect_anchors "$file"
                if [ -z "${anchors["$file#$anchor"]:-}" ]; then
                    echo "$shown:$number: the link \"$target\" names no heading of ${path:-this page}"
                    broken=$((broken + 1))
                fi
            fi
        done < <(printf '%s\n' "$line" | grep -oE '\]\([^)]*\)')
    done <"$page"
}

run_page() {
    local shown=$1 page=$2 wrapped=false
    local work
    work=$(mktemp -d -p "$top")
    local failures=0 blocks=0 faults=0
    broken=0
    if [[ $page == *.md ]]; then
        check_links "$page" "$shown"
    fi
    if [[ $page == *.1 ]]; then
        # .EX/.EE become console blocks; the page's escapes become characters.
        sed -e 's/^\.EX$/```console/' -e 's/^\.EE$/```/' -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" \
            -e 's/\\e/\\/g' "$page" >"$top/.examples.md"
        page="$top/.examples.md"
        wrapped=true
    fi

    local commands=() outputs=() fence=none line line_number=0 start=0

    run_block() {
        local script="" expected="" i got
        for i in "${!commands[@]}"; do
            if [[ ${commands[$i]} =~ ^cat\ ([^ ]+)$ ]] && [ ! -e "${BASH_REMATCH[1]}" ]; then
                printf '%s' "${outputs[$i]}" >"${BASH_REMATCH[1]}"
            fi
            script+="${commands[$i]}"$'\n'
            expected+="${outputs[$i]}"
        done
        got=$(bash -c "$script" 2>&1; printf x)
        got=${got%x}
        blocks=$((blocks + 1))
        if $wrapped; then
            got=${got//$'\n'/}
            expected=${expected//$'\n'/}
        fi
        if [ "$got" != "$expected" ]; then
            failures=$((failures + 1))
            echo "$shown:$start: the block prints something else:"
            diff <(printf '%s' "$expected") <(printf '%s' "$got") | sed 's/^/    /'
        fi
    }

    cd "$work" || exit 1
    while IFS= read -r line || [ -n "$line" ]; do
        line_number=$((line_number + 1))
        case $fence in
            none)
                if [ "$line" = '```console' ]; then
                    fence=console
                    start=$line_number
                    commands=()
                    outputs=()
                elif [[ $line == '```'* ]]; then
                    fence=other
                    if [[ ${line,,} == *console* ]]; then
                        echo "$shown:$line_number: \"$line\" is not \"\`\`\`console\": its examples would not run"
                        faults=$((faults + 1))
                    fi
                fi
                ;;
            other)
                if [[ $line == '```'* ]]; then
                    fence=none
                elif [[ $line == '$ roccalc-cli'* ]]; then
                    echo "$shown:$line_number: an example of roccalc-cli outside a console block: no test runs it"
                    faults=$((faults + 1))
                fi
                ;;
            console)
                if [ "$line" = '```' ]; then
                    fence=none
                    run_block
                elif [[ $line == '$ '* ]]; then
                    commands+=("${line#'$ '}")
                    outputs+=("")
                elif [ ${#commands[@]} -gt 0 ]; then
                    outputs[-1]+="$line"$'\n'
                fi
                ;;
        esac
    done <"$page"
    cd "$top" || exit 1
    if [ "$fence" = console ]; then
        echo "$shown:$start: the console block is never closed"
        faults=$((faults + 1))
    fi

    echo "$shown: $blocks console blocks, $failures differ, $broken broken links, $faults other faults"
    total_blocks=$((total_blocks + blocks))
    total_failures=$((total_failures + failures + broken + faults))
}

# Paths as given, before any folder changes.
resolved=()
for shown in "${pages[@]}"; do
    if ! path=$(realpath -e "$shown"); then
        exit 2
    fi
    resolved+=("$path")
done
for i in "${!pages[@]}"; do
    run_page "${pages[$i]}" "${resolved[$i]}"
done
[ "$total_blocks" -gt 0 ] && [ "$total_failures" -eq 0 ]
