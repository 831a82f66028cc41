#!/bin/sh
# Sets up the machine, builds both presets and runs every test: the portable
# core natively with sanitizers, then the Windows programs under Wine.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup-debian.sh
tools/check-format.sh

cmake --preset native
cmake --build --preset native
ctest --preset native

cmake --preset windows
cmake --build --preset windows
ctest --preset windows
