#!/bin/sh
# Measures registration under Wine: COUNT fonts (1000 unless given), each with a
# face of its own, loaded one by one into mivtray's main window.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
count=${1:-1000}

cmake --preset windows >/dev/null
cmake --build --preset windows --target mivora_registration_bench
fonts="$top/build/bench-fonts-$count"
if [ ! -d "$fonts" ]; then
  python3 -c 'import fontTools' 2>/dev/null && python=python3 || python=/usr/bin/python3
  "$python" tools/make_fixtures.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$fonts" \
    --many "$count"
fi
home="$top/build/windows/wine"
tools/wine-env.sh restart "$home"
tools/wine-env.sh run "$home" "$top/build/windows/tests/wine/mivora_registration_bench.exe" \
  "$(tools/wine-env.sh path "$home" "$fonts")"
