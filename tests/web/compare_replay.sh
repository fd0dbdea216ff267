#!/usr/bin/env bash
# The browser build's replay door against the native roccalc-cli on random
# steps of a session: the same stdout, stderr and exit status, byte for byte.
# compare_replay.sh NODE DOOR NATIVE_CLI SEED COUNT WORKDIR
set -euo pipefail
node=$1 door=$2 native=$3 seed=$4 count=$5 work=$6
mkdir -p "$work"
"$node" "$(dirname "$0")/random_sessions.js" "$seed" "$count" > "$work/sessions.replay"
status=0
"$node" "$door" --replay - < "$work/sessions.replay" > "$work/web.out" 2> "$work/web.err" ||
    status=$?
echo "$status" > "$work/web.status"
status=0
"$native" --replay - --separator . < "$work/sessions.replay" > "$work/native.out" \
    2> "$work/native.err" || status=$?
echo "$status" > "$work/native.status"
for part in out err status; do
    if ! cmp -s "$work/web.$part" "$work/native.$part"; then
        echo "the replay door's $part differs from roccalc-cli's:" >&2
        diff "$work/web.$part" "$work/native.$part" | head -20 >&2
        exit 1
    fi
done
echo "$(grep -c . "$work/native.out") answers of $count stretches: identical"

# The same separators taken and refused (Unicode's kind Po), on a short
# session: equal output for those taken, a usage error for both otherwise.
head -200 "$work/sessions.replay" > "$work/short.replay"
for separator in , · ٫ "'" x - 5 ''; do
    from_web=0 from_native=0
    "$node" "$door" --replay "$work/short.replay" --separator "$separator" > "$work/sep.web" \
        2>/dev/null || from_web=$?
    "$native" --replay "$work/short.replay" --separator "$separator" > "$work/sep.native" \
        2>/dev/null || from_native=$?
    if [ "$from_web" != "$from_native" ] || ! cmp -s "$work/sep.web" "$work/sep.native"; then
        echo "--separator '$separator': the door exits $from_web, roccalc-cli $from_native," \
            "or prints otherwise" >&2
        exit 1
    fi
done
echo "separators: the same taken and refused"

# A closed standard output is a write error in both, said alike.
for door_or_native in web native; do
    status=0
    if [ "$door_or_native" = web ]; then
        "$node" "$door" --replay "$work/short.replay" >&- 2> "$work/closed.$door_or_native" || status=$?
    else
        "$native" --replay "$work/short.replay" >&- 2> "$work/closed.$door_or_native" || status=$?
    fi
    echo "$status" >> "$work/closed.$door_or_native"
done
if ! cmp -s "$work/closed.web" "$work/closed.native"; then
    echo "a closed standard output: the door says otherwise:" >&2
    diff "$work/closed.web" "$work/closed.native" >&2
    exit 1
fi
echo "closed standard output: $(head -1 "$work/closed.native"), status $(tail -1 "$work/closed.native")"
