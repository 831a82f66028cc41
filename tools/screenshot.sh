#!/bin/sh
# Makes the README's picture of the main window: mivtray under Wine on Xvfb with
# fixture fonts on its command line (one of them refused, for the error list),
# cut out of the virtual desktop.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

cmake --preset windows >/dev/null
cmake --build --preset windows --target mivora_fixtures
fixtures="$top/build/windows/tests/wine/fixtures"
env -u DISPLAY tools/run-mivtray.sh "$fixtures/one.ttf" "$fixtures/trio.ttc" "$fixtures/not-a-font.ttf"
mkdir -p docs
convert build/mivtray-screenshot.png -crop 206x316+0+0 +repage docs/mivtray-main-window.png
echo "docs/mivtray-main-window.png"
