#!/bin/sh
# Builds the release package: build/Mivora-VERSION.zip, whose one top folder
# Mivora-VERSION/ holds mivtray.exe, mivconf.exe and the Japanese read-me (as
# readme.txt, UTF-8 with a byte order mark and CR LF line ends, so that Notepad
# shows it on any Japanese Windows).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup-debian.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target mivtray mivconf
version=$(sed -n 's/^#define MIVORA_VERSION_TEXT "\(.*\)"$/\1/p' common/version.h)
package="$top/build/Mivora-$version.zip"
python3 - "$package" "Mivora-$version" <<'PYTHON'
import sys
import zipfile
from pathlib import Path

top = Path.cwd()
readme = (top / "docs/readme-ja.txt").read_text(encoding="utf-8")
folder = sys.argv[2]
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as package:
    for program in ("mivtray/mivtray.exe", "mivconf/mivconf.exe"):
        package.write(top / "build/windows" / program, f"{folder}/{Path(program).name}")
    package.writestr(f"{folder}/readme.txt", "\ufeff" + readme.replace("\n", "\r\n"))
PYTHON
echo "$package"
