#!/usr/bin/env bash
# A --plot file under faults: the target is always the old file or one
# whole new file, the run says why and exits 3 (4 for a broken chart
# module), and nothing is loaded from the working directory.
# Usage: chart_write_faults.sh ROCCALC_CLI PLOT_MODULE
set -uo pipefail
cli=$(realpath "$1")
module=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# expect NAME STATUS STDERR_PATTERN -- command...
expect() {
    local name=$1 status=$2 pattern=$3
    shift 4
    "$@" >out.txt 2>err.txt
    local got=$?
    [ "$got" -eq "$status" ] || fail "$name: status $got, not $status ($(cat err.txt))"
    if [ -z "$pattern" ]; then
        [ ! -s err.txt ] || fail "$name: stderr is not empty: $(cat err.txt)"
    else
        grep -qE -- "$pattern" err.txt || fail "$name: stderr lacks /$pattern/: $(cat err.txt)"
    fi
}

"$cli" --pfa 1 --pd 90 --plot keep.png >/dev/null || fail "a first PNG"
"$cli" --pfa 1 --pd 90 --plot keep.svg >/dev/null || fail "a first SVG"
cp keep.png keep.png.orig
cp keep.svg keep.svg.orig
same() { cmp -s "$1" "$1.orig" || fail "$2: the old $1 was changed"; }
fresh() { cp keep.png.orig keep.png; }
no_leftovers() {
    local left
    left=$(find . -maxdepth 1 -name '.keep.*' | head -1)
    [ -z "$left" ] || fail "$1: a temporary file is left: $left"
}

# No memory for the image: refused before the old file is touched. (A
# sanitizer's shadow memory cannot live under a memory limit: not there.)
if [ -z "${ASAN_OPTIONS:-}" ]; then
    fresh
    expect "image too large" 3 'no memory for an image' -- \
        bash -c "ulimit -v 400000; exec '$cli' --pfa 1 --plot keep.png --plot-size 10000x10000"
    same keep.png "image too large"
    no_leftovers "image too large"
fi

# No memory in the middle of a charted batch: said, status 5, and standard
# output holds whole rows. The limit at which that happens depends on the
# build, so limits are tried upward from where the program can just load
# until a run has memory enough.
if [ -z "${ASAN_OPTIONS:-}" ]; then
    { echo pfa,pd; for i in $(seq 1 20000); do echo "1,$((i % 98 + 1))"; done; } >big.csv
    short=0
    for limit in $(seq 40000 5000 600000); do
        bash -c "ulimit -v $limit; exec '$cli' --batch big.csv --plot big.svg" >out.txt 2>err.txt
        got=$?
        [ "$got" = 127 ] && continue # the libraries themselves do not fit yet
        [ "$got" = 0 ] && break
        if [ "$got" != 5 ]; then
            fail "memory limit $limit: status $got ($(head -c 300 err.txt))"
            break
        fi
        short=$((short + 1))
        grep -q '^roccalc-cli: not enough memory for this run' err.txt ||
            fail "memory limit $limit: $(head -c 300 err.txt)"
        [ ! -s out.txt ] || [ "$(tail -c 1 out.txt | od -An -c | tr -d ' ')" = '\n' ] ||
            fail "memory limit $limit: standard output ends mid-row"
    done
    [ "$short" -gt 0 ] || fail "no memory limit ran short of memory"
fi

# A file size limit: reported (not a kill by SIGXFSZ), the old file kept.
fresh
expect "file size limit" 3 'File too large' -- \
    bash -c "ulimit -f 40; exec '$cli' --pfa 1 --plot keep.png --plot-size 3000x3000"
same keep.png "file size limit"
no_leftovers "file size limit"

# A full disk, where a small tmpfs can be mounted (root, a mount namespace).
if unshare -m true 2>/dev/null; then
    mkdir small
    cp keep.png small/keep.png
    unshare -m bash -c "mount -t tmpfs -o size=128k none small && cp keep.png small/ &&
        head -c 40000 /dev/zero > small/filler 2>/dev/null;
        '$cli' --pfa 1 --plot small/keep.png --plot-size 3000x3000 >/dev/null 2>err.txt;
        echo \$? > status.txt; cmp -s small/keep.png keep.png.orig && echo same > kept.txt;
        ls -a small > listing.txt" 2>/dev/null
    if [ -f status.txt ]; then
        [ "$(cat status.txt)" = 3 ] || fail "full disk: status $(cat status.txt)"
        grep -q 'No space left on device' err.txt || fail "full disk: $(cat err.txt)"
        [ -f kept.txt ] || fail "full disk: the old file was changed"
        ! grep -q '^\.keep' listing.txt || fail "full disk: a temporary file is left"
    fi
fi

# A FIFO whose reader goes away early: the run ends by SIGPIPE, as it does
# on standard output, and the FIFO stays a FIFO.
mkfifo pipe.png
head -c 10 pipe.png >/dev/null &
expect "FIFO reader gone" 141 '' -- timeout 10 "$cli" --pfa 1 --plot pipe.png --plot-size 3000x3000
wait
[ -p pipe.png ] || fail "FIFO reader gone: the FIFO was replaced"

# Eight writers at once: the file is one whole SVG, never a mixture.
for round in 1 2 3 4 5; do
    for i in 1 2 3 4 5 6 7 8; do
        "$cli" --pfa "$i" --pd 90 --plot shared.svg >/dev/null &
    done
    wait
    [ "$(grep -c '</svg>' shared.svg)" = 1 ] && [ "$(tail -c 7 shared.svg)" = "</svg>" ] ||
        fail "concurrent writers, round $round: shared.svg is not one whole SVG"
done
no_leftovers "concurrent writers"

# The chart module: only the real one beside the program, with the reason
# for each place tried when it is not there or not it.
mkdir bin
cp "$cli" bin/roccalc-cli
expect "no module" 4 'roccalc_plot.so" cannot be opened: No such file' -- \
    bin/roccalc-cli --pfa 1 --plot a.png
head -c "$(($(stat -c %s "$module") / 2))" "$module" >bin/roccalc_plot.so
expect "module cut in half" 4 'is cut short or damaged' -- bin/roccalc-cli --pfa 1 --plot a.png
echo "not a module" >bin/roccalc_plot.so
expect "text as module" 4 'is not a shared object' -- bin/roccalc-cli --pfa 1 --plot a.png
rm bin/roccalc_plot.so
mkdir bin/roccalc_plot.so
expect "directory as module" 4 'is a directory' -- bin/roccalc-cli --pfa 1 --plot a.png
rmdir bin/roccalc_plot.so
if command -v g++ >/dev/null; then
    # A foreign module that would leave a mark if it ever ran.
    printf '#include <cstdio>\nextern "C" __attribute__((constructor)) void planted() { std::fopen("RAN", "w"); }\n' >planted.cpp
    g++ -shared -fPIC planted.cpp -o roccalc_plot.so
    expect "module in the working directory" 4 'cannot be opened' -- \
        bin/roccalc-cli --pfa 1 --plot a.png
    [ ! -e RAN ] || fail "a module in the working directory was loaded"
    cp roccalc_plot.so bin/roccalc_plot.so
    rm -f RAN
    expect "foreign module beside" 4 'is not the chart module' -- bin/roccalc-cli --pfa 1 --plot a.png
    rm -f RAN bin/roccalc_plot.so
    # Without /proc the working directory is not tried either.
    if unshare -m true 2>/dev/null; then
        unshare -m bash -c "mount -t tmpfs none /proc && bin/roccalc-cli --pfa 1 --plot a.png" \
            >/dev/null 2>err.txt
        [ ! -e RAN ] || fail "without /proc a module in the working directory was loaded"
    fi
fi

echo "chart write faults: $failures failed"
[ "$failures" -eq 0 ]
