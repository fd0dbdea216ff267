#!/usr/bin/env bash
# Runs every ```console block of the README in an empty folder, with the
# built roccalc-cli first on PATH, and compares what it prints (stdout and
# stderr as they interleave) with what the block shows. A `$ cat FILE` whose
# FILE does not exist yet makes it from the lines the block shows for it,
# so input files come from the README itself.
# With a manual page (roff) instead, its .EX blocks are run the same way;
# as the page wraps long lines, line breaks are left out of the comparison.
# Usage: readme_examples.sh README.md|PAGE.1 FOLDER_OF_ROCCALC_CLI
set -uo pipefail
readme=$(realpath "$1")
export PATH="$(realpath "$2"):$PATH"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
wrapped=false
if [[ $readme == *.1 ]]; then
    # .EX/.EE become console blocks; the page's escapes become characters.
    sed -e 's/^\.EX$/```console/' -e 's/^\.EE$/```/' -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" \
        -e 's/\\e/\\/g' "$readme" >"$work/.examples.md"
    readme="$work/.examples.md"
    wrapped=true
fi

failures=0
blocks=0
commands=()
outputs=()
inside=false
line_number=0
start=0

run_block() {
    local script="" expected="" i
    for i in "${!commands[@]}"; do
        if [[ ${commands[$i]} =~ ^cat\ ([^ ]+)$ ]] && [ ! -e "${BASH_REMATCH[1]}" ]; then
            printf '%s' "${outputs[$i]}" >"${BASH_REMATCH[1]}"
        fi
        script+="${commands[$i]}"$'\n'
        expected+="${outputs[$i]}"
    done
    local got
    got=$(bash -c "$script" 2>&1; printf x)
    got=${got%x}
    blocks=$((blocks + 1))
    if $wrapped; then
        got=${got//$'\n'/}
        expected=${expected//$'\n'/}
    fi
    if [ "$got" != "$expected" ]; then
        failures=$((failures + 1))
        echo "README.md:$start: the block prints something else:"
        diff <(printf '%s' "$expected") <(printf '%s' "$got") | sed 's/^/    /'
    fi
}

while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    if ! $inside; then
        if [ "$line" = '```console' ]; then
            inside=true
            start=$line_number
            commands=()
            outputs=()
        fi
        continue
    fi
    if [ "$line" = '```' ]; then
        inside=false
        run_block
    elif [[ $line == '$ '* ]]; then
        commands+=("${line#'$ '}")
        outputs+=("")
    elif [ ${#commands[@]} -gt 0 ]; then
        outputs[-1]+="$line"$'\n'
    fi
done <"$readme"

echo "$blocks console blocks, $failures differ"
[ "$blocks" -gt 0 ] && [ "$failures" -eq 0 ]
