#!/usr/bin/env bash
# The completion script, sourced in bash: option names, file names after
# --batch, nothing after an option that takes a number, each subcommand's
# own options after it; and for every command, the options it completes
# are the options its --help lists.
# Usage: completion_test.sh COMPLETION_SCRIPT ROCCALC_CLI
set -euo pipefail
source "$1"
cli=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/rows.csv" "$folder/session.replay"
cd "$folder"

complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _roccalc_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
    local got=$1 wanted=$2 what=$3
    if [ "$got" != "$wanted" ]; then
        echo "$what: got '$got', wanted '$wanted'" >&2
        exit 1
    fi
}

expect "$(complete_words roccalc-cli --re)" "--replay " "--re"
expect "$(complete_words roccalc-cli --batch "")" "rows.csv session.replay " "--batch "
expect "$(complete_words roccalc-cli --pfa "")" " " "--pfa "
expect "$(complete_words roccalc-cli --plot "")" " " "--plot without a picture"
touch chart.svg
expect "$(complete_words roccalc-cli --plot "")" "chart.svg " "--plot"
expect "$(complete_words roccalc-cli de)" "design " "a subcommand"
expect "$(complete_words roccalc-cli design --mo)" "--model " "design --mo"
expect "$(complete_words roccalc-cli design --cfar "")" "ca go os so " "design --cfar"
expect "$(complete_words roccalc-cli ra)" "range " "the range subcommand"
expect "$(complete_words roccalc-cli range --spr)" "--spreading " "range --spr"
expect "$(complete_words roccalc-cli range --absorption "")" "francois-garrison thorp " "range --absorption"
expect "$(complete_words roccalc-cli design --model "")" "0 1 2 3 4 all coherent " "design --model"
expect "$(complete_words roccalc-cli design --pulses "")" " " "design --pulses"
expect "$(complete_words roccalc-cli design --plot "")" "chart.svg " "design --plot"
expect "$(complete_words roccalc-cli design --pfa 1 --n)" " " "design has no --numbers"

# Every command: the long options --help lists, and the ones completed
# after "--", are the same set.
for command in "" design "range radar"; do
    listed=$("$cli" $command --help | grep -oE '^ +(-[a-z?], )?--[a-z-]+' | grep -oE -- '--[a-z-]+' |
        sort -u | tr '\n' ' ')
    completed=$(complete_words roccalc-cli ${command%% *} -- | tr ' ' '\n' | grep -v -- '--help-all' |
        grep . | sort -u | tr '\n' ' ')
    expect "$completed" "$listed" "the options of '${command:-roccalc-cli}'"
done
echo "completions as expected"
