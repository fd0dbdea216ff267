#!/usr/bin/env bash
# The catalogue's check refuses a language that lacks an id, changes a
# placeholder or adds an id, and passes the catalogue as it stands.
# Usage: catalogue_faults.sh MAKE_CATALOGUE_PY CATALOGUE_FOLDER
set -u
script=$1
folder=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$script" --check it "$folder"/*.po || fail=1
if command -v msgfmt > /dev/null; then
    # Translators' tools read the files: gettext's own syntax check.
    for po in "$folder"/*.po; do
        msgfmt --check-format -o "$work"/messages.mo "$po" || fail=1
    done
fi
check() {  # NAME, a sed edit of en.po, the fault expected on stderr
    cp "$folder"/it.po "$folder"/en.po "$work"/
    sed -i "$2" "$work"/en.po
    if python3 "$script" --check it "$work"/it.po "$work"/en.po 2> "$work"/err; then
        echo "FAIL $1: accepted"
        fail=1
    elif ! grep -qF "$3" "$work"/err; then
        echo "FAIL $1: said $(cat "$work"/err), not $3"
        fail=1
    fi
}
check "missing id" '/^msgid "curves.and_more"/,+1d' "id 'curves.and_more' is missing"
check "renamed placeholder" 's/{list} and {count} more/{list} and {number} more/' \
    "id 'curves.and_more' has placeholders ['list', 'number'], the source has ['count', 'list']"
check "extra id" '$a msgid "only.english"\nmsgstr "x"' "id 'only.english' is not in the source language"
check "stray brace" 's/{list} and {count} more/{list} and {count more/' "a brace outside a placeholder"
exit $fail
