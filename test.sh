#!/usr/bin/env bash
# Installs what is missing, builds (Release and Debug) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# A comma locale for the tests that read numbers under one.
if ! locale -a | grep -qix 'it_IT.utf8'; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8
fi

jobs=$(nproc)
# Both build types: the results must be the same bits in each.
for preset in release debug; do
    echo "== $preset build (CMakePresets.json)"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs"
done
echo "All tests passed."
