# The Debian packages of each use, sourced by run.sh and test.sh.
# shellcheck shell=bash
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libgl-dev qt6-svg-dev libboost-dev libfmt-dev fonts-liberation
                dpkg-dev file pybind11-dev python3-dev python3-numpy rapidjson-dev)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev desktop-file-utils appstream clang-format
               lintian groff-base locales python3-pandas python3-pytest python3-dask gettext mypy
               python3-nbclient python3-nbformat python3-ipykernel poppler-utils)
# The web page and its replay door: emscripten (its optimizer needs acorn),
# the font subsetter, and Chromium with its driver for the page's test.
WEB_PACKAGES=(emscripten node-acorn nodejs fonttools python3 chromium chromium-driver
              python3-selenium)
# npm, to fetch the page test's accessibility checker: Debian's package where
# the installed Node.js has none of its own (a Node.js that bundles npm
# conflicts with it).
NPM_PACKAGE=npm
