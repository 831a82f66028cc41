#!/bin/sh
# Sets up the machine, builds mivtray and runs it under Wine with the font files
# given here. On a display it runs until closed; with none it runs on Xvfb for a
# few seconds and leaves a screenshot in build/mivtray-screenshot.png.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup-debian.sh
cmake --preset windows >/dev/null
# The tests' fonts too, with face names of their own, for a first try.
cmake --build --preset windows --target mivtray mivconf mivora_fixtures

home="$top/build/windows/wine"
program="$top/build/windows/mivtray/mivtray.exe"
# Each file as its Windows path; Wine quotes those with blanks on the command
# line, which mivtray takes as one path each.
for file in "$@"; do
  windows=$(tools/wine-env.sh path "$home" "$(realpath "$file")")
  shift
  set -- "$@" "$windows"
done

if [ -n "${DISPLAY:-}" ]; then
  exec tools/wine-env.sh run "$home" "$program" "$@"
fi

shot="$top/build/mivtray-screenshot.png"
tools/wine-env.sh run "$home" "$program" "$@" >/dev/null 2>&1 &
sleep 8
DISPLAY=$(cat "$home/display") xwd -root -silent | convert xwd:- "$shot"
tools/wine-env.sh stop "$home"
echo "mivtray ran on Xvfb; its screen is in $shot"
