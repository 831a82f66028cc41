#!/bin/sh
# Makes the README's pictures of every window: mivtray and mivconf under
# Wine's virtual desktop on Xvfb, driven by a small program of the tests, each
# window cut out of the whole screen into docs/.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

cmake --preset windows >/dev/null
cmake --build --preset windows --target mivtray mivconf mivora_fixtures mivora_screen_driver
home="$top/build/windows/wine"
fixtures="$top/build/windows/tests/wine/fixtures"
work="$top/build/screens"
rm -rf "$work"
mkdir -p "$work" docs
cp build/windows/mivtray/mivtray.exe build/windows/mivconf/mivconf.exe "$work/"
# A folder deep enough that its scan takes a moment.
python3 - "$work/library" <<'PYTHON'
import sys
from pathlib import Path
for shelf in range(150):
    for box in range(100):
        (Path(sys.argv[1]) / f"shelf{shelf:03d}" / f"box{box:02d}").mkdir(parents=True)
PYTHON

tools/wine-env.sh restart "$home" >/dev/null
display=$(cat "$home/display")
wine() { tools/wine-env.sh run "$home" "$@"; }
driver() { wine "$top/build/windows/tests/wine/mivora_screen_driver.exe" "$@"; }
windows_path() { tools/wine-env.sh path "$home" "$1"; }
screen() { DISPLAY=$display xwd -root -silent | convert xwd:- "$work/screen.png"; }
# Cuts the windows of the classes given, and what lies between them, out of the last screen.
cut() {
  out=$1
  shift
  box=""
  for class in "$@"; do
    box="$box $(driver rect "$class" | tr -d '\r')"
  done
  # shellcheck disable=SC2086  # four numbers a window
  set -- $box
  x0=$1 y0=$2 x1=$(($1 + $3)) y1=$(($2 + $4))
  shift 4
  while [ $# -ge 4 ]; do
    [ "$1" -lt "$x0" ] && x0=$1
    [ "$2" -lt "$y0" ] && y0=$2
    [ $(($1 + $3)) -gt "$x1" ] && x1=$(($1 + $3))
    [ $(($2 + $4)) -gt "$y1" ] && y1=$(($2 + $4))
    shift 4
  done
  convert "$work/screen.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "docs/$out"
  echo "docs/$out"
}

wine reg delete 'HKCU\Software\MIVORA' /f >/dev/null 2>&1 || true
# The fonts lie in a folder of the Wine drive C:, whose path the row's tooltip shows.
fonts_folder="$home/prefix/drive_c/フォント"
rm -rf "$fonts_folder"
mkdir -p "$fonts_folder"
fonts=""
for font in one.ttf trio.ttc jp.ttf not-a-font.ttf; do
  cp "$fixtures/$font" "$fonts_folder/"
  fonts="$fonts C:\\フォント\\$font"
done
# shellcheck disable=SC2086  # one piece per font
wine "$work/mivtray.exe" $fonts >/dev/null 2>&1 &
driver wait MivoraForm1

# A row's tooltip: its face and its file.
driver point MivoraForm1 101 2
driver wait tooltips_class32
sleep 1
screen
cut mivtray-row-tooltip.png MivoraForm1 tooltips_class32
driver pointer 1000 600

driver select MivoraForm1 101 1
driver command MivoraForm1 103
driver wait MivoraForm3
driver move MivoraForm3 240 20
sleep 2
screen
cut mivtray-main-window.png MivoraForm1 MivoraForm4
cut mivtray-sample-window.png MivoraForm1 MivoraForm3

driver command MivoraForm1 203
driver wait MivoraFrmSplash
sleep 1
screen
cut mivtray-version-window.png MivoraFrmSplash
driver command MivoraFrmSplash 106

driver minimize MivoraForm1
sleep 2
screen
# The right end of the task bar, where the tray holds the icon.
convert "$work/screen.png" -gravity SouthEast -crop 160x24+0+0 +repage docs/mivtray-tray-icon.png
echo docs/mivtray-tray-icon.png

# The tray icon's menu, from its left edge to the corner of the screen.
driver tray-menu
driver wait '#32768'
# shellcheck disable=SC2046  # left top width height
set -- $(driver rect '#32768' | tr -d '\r')
# On its first item, the pointer has left the icon and its tip has gone.
driver pointer $(($1 + $3 / 2)) $(($2 + 10))
sleep 1
screen
convert "$work/screen.png" -crop "$((1280 - $1 + 8))x$((1024 - $2 + 8))+$(($1 - 8))+$(($2 - 8))" \
  +repage docs/mivtray-tray-menu.png
echo docs/mivtray-tray-menu.png
driver escape

# Faces of many kinds, each row drawn in its own face, and the find box.
corpus="$top/build/windows/tests/wine/corpus"
more=""
for font in "$corpus/dejavu-0-0.ttf" "$corpus/dejavu-5-0.ttf" "$corpus/dejavu-6-2.ttf" \
  "$corpus/ipa-0-1.ttf" "$corpus/ipa-1-0.ttf" "$corpus/noto-styles-NotoSans-Regular.ttf" \
  "$fixtures/symbol.ttf" "$fixtures/sjis-shadow.ttf" "$fixtures/script-thai.ttf" \
  "$fixtures/script-hebrew.ttf" "$fixtures/script-symbols.ttf" "$fixtures/styles-bold.ttf" \
  "$fixtures/styles-italic.ttf" "$fixtures/styles-regular.ttf"; do
  [ -f "$font" ] || continue
  cp "$font" "$fonts_folder/"
  more="$more C:\\フォント\\$(basename "$font")"
done
# shellcheck disable=SC2086  # one piece per font; a later start hands them over
wine "$work/mivtray.exe" $more >/dev/null 2>&1
driver size MivoraForm1 360 420
driver command MivoraForm1 205
sleep 2
screen
cut mivtray-own-faces.png MivoraForm1
driver key MivoraForm1 301
driver wait '#32770'
driver move '#32770' 430 120
driver type "Corpus"
sleep 1
screen
cut mivtray-find-box.png MivoraForm1 '#32770'
driver escape
driver command MivoraForm1 205

# Rows by name, a family's styles after its regular row; and the sample window
# comparing the faces of the first rows chosen.
driver command MivoraForm1 206
sleep 1
screen
cut mivtray-by-name.png MivoraForm1
driver select MivoraForm1 101 0 7
driver command MivoraForm1 103
driver wait MivoraForm3
driver move MivoraForm3 370 0
driver size MivoraForm3 560 420
sleep 2
screen
cut mivtray-compare-window.png MivoraForm1 MivoraForm3

driver command MivoraForm1 202
driver wait MivconfForm1
sleep 1
screen
cut mivconf-dialog.png MivconfForm1
driver command MivconfForm1 107
driver wait MivconfForm2
sleep 1
screen
cut mivconf-help-window.png MivconfForm2

wine "$work/mivtray.exe" "$(windows_path "$work/library")" >/dev/null 2>&1 &
driver wait MivoraInfowin
screen
cut mivtray-scan-window.png MivoraInfowin

tools/wine-env.sh stop "$home"
