#!/usr/bin/env bash
# Installs what is missing, builds (Release, Debug and the web page) and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
command -v npm > /dev/null || bash scripts/install-deps.sh "$NPM_PACKAGE"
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
# The browser build: the same core in WebAssembly, its replay door compared
# byte for byte with the native roccalc-cli, and the page in Chromium.
echo "== web build (emscripten)"
cmake --preset web -DROCCALC_NATIVE_CLI="$PWD/build/cli/roccalc-cli"
cmake --build --preset web -j"$jobs"
ctest --preset web -j"$jobs"
echo "All tests passed."
