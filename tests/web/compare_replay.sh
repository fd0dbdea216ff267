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
