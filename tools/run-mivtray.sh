#!/bin/sh
# Sets up the machine, builds mivtray and runs it under Wine with the font files
# given here. On a display it runs until closed; with none it runs on Xvfb for a
# few seconds and leaves a screenshot in build/mivtray-screenshot.png.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup-debian.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target mivtray mivconf

home="$top/build/windows/wine"
program="$top/build/windows/mivtray/mivtray.exe"
# mivtray splits its command line at blanks, so each file goes as its Windows path.
arguments=""
for file in "$@"; do
  arguments="$arguments $(tools/wine-env.sh path "$home" "$(realpath "$file")")"
done
arguments=${arguments# }

if [ -n "${DISPLAY:-}" ]; then
  # shellcheck disable=SC2086  # the paths are the pieces
  exec tools/wine-env.sh run "$home" "$program" $arguments
fi

shot="$top/build/mivtray-screenshot.png"
# shellcheck disable=SC2086
tools/wine-env.sh run "$home" "$program" $arguments >/dev/null 2>&1 &
sleep 8
DISPLAY=$(cat "$home/display") xwd -root -silent | convert xwd:- "$shot"
tools/wine-env.sh stop "$home"
echo "mivtray ran on Xvfb; its screen is in $shot"
