#!/bin/sh
# Sets up the machine, builds the presets and runs every test: the portable
# core natively with sanitizers, its threads under ThreadSanitizer, then the
# Windows programs under Wine.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup-debian.sh
tools/check-format.sh

cmake --preset native
cmake --build --preset native
ctest --preset native

# The threads of the core, under ThreadSanitizer.
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan

cmake --preset windows
cmake --build --preset windows
ctest --preset windows
