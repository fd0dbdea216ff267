# The Debian packages of each use, sourced by run.sh and test.sh.
# shellcheck shell=bash
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libgl-dev qt6-svg-dev libboost-dev libfmt-dev fonts-liberation
                dpkg-dev file pybind11-dev python3-dev python3-numpy)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev desktop-file-utils appstream clang-format
               lintian groff-base locales python3-pandas python3-pytest python3-dask)
# The web page and its replay door: emscripten (its optimizer needs acorn),
# the font subsetter, Chromium with its driver for the page's test, and npm
# to fetch that test's accessibility checker.
WEB_PACKAGES=(emscripten node-acorn nodejs npm fonttools python3 chromium chromium-driver
              python3-selenium)
