#!/bin/sh
# Benchmarks under Wine, one command each; they print medians and ratios.
#
#   tools/bench.sh load [COUNT] [REPEATS]   mivtray loading COUNT fonts (1000, then 3000) from its
#                                           command line and as a dropped folder, against a
#                                           minimal two-read program and bare AddFontResourceW,
#                                           REPEATS (3) times alternating, with 1,000 faces
#                                           installed in the benchmarks' own Wine prefix
#   tools/bench.sh families [COUNT] [REPEATS]  the same as load for COUNT (1000, then 3000) style
#                                           files, families of four styles each
#   tools/bench.sh release [COUNT] [REPEATS]  COUNT fonts (1000, 3000, then 10000) dropped and
#                                           released by 解除 (every row chosen, every other row)
#                                           and by the program's end, against bare
#                                           RemoveFontResourceW, REPEATS (3) times
#   tools/bench.sh drop [COUNT] [REPEATS]   COUNT fonts (10000, then 30000) in one drop onto the
#                                           shown window against bare AddFontResourceW, REPEATS
#                                           (3) times: ms per file, the first row, the longest wait
#                                           between rows, the most private memory meanwhile, and
#                                           the end against bare RemoveFontResourceW
#   tools/bench.sh refused [COUNT]          a drop of COUNT (2000) files the font table refuses
#   tools/bench.sh reads [COUNT] [REPEATS]  what reading a face's styles costs beside each add,
#                                           on COUNT (1000) style files of families of four
#   tools/bench.sh memory [COUNT]           private memory with COUNT (1000) faces listed,
#                                           against a plain window with as many rows, with and
#                                           without those fonts registered; what the Windows
#                                           side's heaps hold and took
#   tools/bench.sh scan [REPEATS]           the folder scanner on 20,000 files in 2,000 folders,
#                                           against a bare FindFirstFileExW walk
#   tools/bench.sh names [REPEATS]          the reader of name tables on the hostile fixtures whose
#                                           tables claim more than their files hold: time and memory
#   tools/bench.sh start [LEFTOVERS] [REPEATS]  mivtray.exe started with a font on its command
#                                           line: until the font is listed, with an empty work
#                                           folder and with LEFTOVERS (100000) files left in it,
#                                           REPEATS (3) times alternating, and until they are gone
#   tools/bench.sh find [ROWS]              type-to-find on ROWS (10000) rows: ms per character
#                                           typed a key at a time, and of a held key's repeats
#   tools/bench.sh page [COUNT]             COUNT (3000) fonts listed and drawn a page at a time,
#                                           in the list's font and in their own faces, pages of
#                                           the window, the screen and 175 rows, and 40 lines of
#                                           the sample window's comparison: ms per page
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
what=${1:-load}

cmake --preset windows >/dev/null
cmake --build --preset windows --target mivora_registration_bench mivora_scan_bench \
  mivora_names_bench mivora_start_bench mivora_list_bench mivtray mivora_fixtures
python3 -c 'import fontTools' 2>/dev/null && python=python3 || python=/usr/bin/python3
# A Wine prefix of the benchmarks' own: the tests' stays as it is.
home="$top/build/bench/wine"
tests="$top/build/windows/tests/wine"
windows_path() { tools/wine-env.sh path "$home" "$1"; }

# As on a machine with many fonts: faces of their own in the prefix's Windows
# fonts folder, which Wine loads when its server starts.
install_faces() {
  count=$1
  tools/wine-env.sh start "$home" >/dev/null
  fonts_folder="$home/prefix/drive_c/windows/Fonts"
  if [ "$(find "$fonts_folder" -name 'installed*.ttf' | wc -l)" -ne "$count" ]; then
    rm -f "$fonts_folder"/installed*.ttf
    if [ "$count" -gt 0 ]; then
      made="$top/build/bench/installed-$count"
      [ -d "$made" ] || "$python" tools/make_fixtures.py \
        /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$made" --many "$count" "Mivora Installed"
      cp "$made"/installed*.ttf "$fonts_folder/"
    fi
  fi
}
install_faces "${MIVORA_BENCH_INSTALLED_FACES:-1000}"
tools/wine-env.sh restart "$home" >/dev/null

fonts() {  # a folder of $1 fonts, each with a face of its own
  folder="$top/build/bench/fonts-$1"
  if [ ! -d "$folder" ]; then
    "$python" tools/make_fixtures.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$folder" \
      --many "$1"
  fi
  echo "$folder"
}

families() {  # a folder of $1 style files, four to a family
  folder="$top/build/bench/families-$1"
  if [ ! -d "$folder" ]; then
    "$python" tools/make_fixtures.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$folder" \
      --families "$(($1 / 4))"
  fi
  echo "$folder"
}

case "$what" in
  load | families)
    for count in ${2:-1000 3000}; do
      if [ "$what" = load ]; then folder=$(fonts "$count"); else folder=$(families "$count"); fi
      tools/wine-env.sh restart "$home" >/dev/null
      tools/wine-env.sh run "$home" "${MIVORA_BENCH_PROGRAMS:-$tests}/mivora_registration_bench.exe" \
        load "$(windows_path "$folder")" "${3:-3}"
    done
    ;;
  release)
    for count in ${2:-1000 3000 10000}; do
      folder=$(fonts "$count")
      tools/wine-env.sh restart "$home" >/dev/null
      tools/wine-env.sh run "$home" "${MIVORA_BENCH_PROGRAMS:-$tests}/mivora_registration_bench.exe" \
        release "$(windows_path "$folder")" "${3:-3}"
    done
    ;;
  drop)
    for count in ${2:-10000 30000}; do
      folder=$(fonts "$count")
      tools/wine-env.sh restart "$home" >/dev/null
      output="$top/build/bench/drop-$count.txt"
      tools/wine-env.sh run "$home" "${MIVORA_BENCH_PROGRAMS:-$tests}/mivora_registration_bench.exe" \
        drop "$(windows_path "$folder")" "${3:-3}" >"$output" 2>&1 &
      runner=$!
      # Windows' counters of private memory read 0 under Wine: the Linux side
      # of the program's process is read instead, as it runs.
      peak=0
      while kill -0 "$runner" 2>/dev/null; do
        pid=$(pgrep -f '^[^ ]*mivora_registration_bench.exe drop' | head -n 1 || true)
        if [ -n "$pid" ]; then
          now=$(awk '/^Private_(Clean|Dirty):/ { sum += $2 } END { print sum + 0 }' \
            "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)
          [ "$now" -gt "$peak" ] && peak=$now
        fi
        sleep 0.5
      done
      cat "$output"
      echo "  at most $((peak / 1024)) MB private memory during the loads"
    done
    ;;
  reads)
    folder=$(families "${2:-1000}")
    tools/wine-env.sh restart "$home" >/dev/null
    tools/wine-env.sh run "$home" "$tests/mivora_registration_bench.exe" reads \
      "$(windows_path "$folder")" "${3:-3}"
    ;;
  refused)
    folder="$top/build/bench/refused-${2:-2000}"
    if [ ! -d "$folder" ]; then
      mkdir -p "$folder"
      i=0
      while [ $i -lt "${2:-2000}" ]; do
        echo "not a font" >"$folder/refused$i.ttf"
        i=$((i + 1))
      done
    fi
    tools/wine-env.sh run "$home" "$tests/mivora_registration_bench.exe" refused \
      "$(windows_path "$folder")"
    ;;
  memory)
    folder=$(fonts "${2:-1000}")
    signals="$top/build/bench/signals"
    mkdir -p "$signals"
    # Windows' counters of private memory read 0 under Wine: the Linux side of
    # the program's process is read instead, once it is ready.
    measure() {
      name=$1
      shift
      rm -f "$signals/ready" "$signals/measured"
      tools/wine-env.sh run "$home" "${MIVORA_BENCH_PROGRAMS:-$tests}/mivora_registration_bench.exe" "$@" >"$signals/output" 2>&1 &
      while [ ! -f "$signals/ready" ]; do sleep 0.2; done
      # The program's own process, not the shell that started it.
      pid=$(pgrep -f '^[^ ]*mivora_registration_bench.exe memory' | head -n 1)
      kilobytes=$(awk '/^Private_(Clean|Dirty):/ { sum += $2 } END { print sum }' \
        "/proc/$pid/smaps_rollup")
      touch "$signals/measured"
      wait
      echo "$(head -n 1 "$signals/output"): $kilobytes kB private"
      tail -n +2 "$signals/output"
      echo "$kilobytes" >"$signals/$name.kb"
    }
    there=$(windows_path "$signals")
    measure mivtray memory "$(windows_path "$folder")" "$there"
    measure plain memory-minimal "$(windows_path "$folder")" "$there"
    measure registering memory-minimal "$(windows_path "$folder")" "$there" register
    awk -v a="$(cat "$signals/mivtray.kb")" -v b="$(cat "$signals/plain.kb")" \
      -v c="$(cat "$signals/registering.kb")" \
      'BEGIN { printf "ratio %.2f to the plain window, %.2f to the one that registers\n", a / b, a / c }'
    ;;
  scan)
    folder="$top/build/bench/tree"
    if [ ! -d "$folder" ]; then
      "$python" - "$folder" <<'PYTHON'
import sys
from pathlib import Path
top = Path(sys.argv[1])
for group in range(20):
    for folder in range(100):
        place = top / f"group{group:02d}" / f"folder{folder:03d}"
        place.mkdir(parents=True)
        for number in range(10):
            (place / f"font{number}.ttf").write_bytes(b"")
PYTHON
    fi
    tools/wine-env.sh run "$home" "$tests/mivora_scan_bench.exe" "$(windows_path "$folder")" \
      "${2:-5}"
    ;;
  names)
    # Each file in a process of its own, whose peak memory the system tells.
    for name in name-bomb.ttf name-bomb-lengths.ttc name-bomb-faces.ttc huge-name.ttf; do
      file=$(windows_path "$tests/fixtures/hostile/$name")
      if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "  peak %M kB" tools/wine-env.sh run "$home" \
          "$tests/mivora_names_bench.exe" "${2:-5}" "$file"
      else
        tools/wine-env.sh run "$home" "$tests/mivora_names_bench.exe" "${2:-5}" "$file"
      fi
    done
    ;;
  start)
    leftovers=${2:-100000}
    work="$home/prefix/drive_c/windows/temp/mivora_worktemp"
    font=$(windows_path "$tests/fixtures/one.ttf")
    program=${MIVORA_BENCH_MIVTRAY:-$top/build/windows/mivtray/mivtray.exe}
    results="$top/build/bench/start"
    rm -rf "$results"
    mkdir -p "$results"
    repeat=1
    while [ $repeat -le "${3:-3}" ]; do
      for kind in empty leftovers; do
        rm -rf "$work"
        if [ $kind = leftovers ]; then
          # In folders of a thousand, as many extractions leave them.
          "$python" - "$work" "$leftovers" <<'PYTHON'
import sys
from pathlib import Path
top, count = Path(sys.argv[1]), int(sys.argv[2])
for number in range(count):
    folder = top / f"archive{number // 1000:03d}"
    if number % 1000 == 0:
        folder.mkdir(parents=True)
    (folder / f"font{number % 1000:03d}.ttf").write_bytes(b"x" * 64)
PYTHON
        fi
        line=$(tools/wine-env.sh run "$home" "$tests/mivora_start_bench.exe" \
          "$(windows_path "$program")" "$font")
        echo "repeat $repeat, $kind: $line"
        echo "$line" | awk '{ print $2 }' >>"$results/$kind.listed"
        echo "$line" | awk '{ print $5 }' >>"$results/$kind.cleaned"
      done
      repeat=$((repeat + 1))
    done
    median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    empty=$(median "$results/empty.listed")
    with=$(median "$results/leftovers.listed")
    echo "listed after $empty ms with an empty work folder, $with ms with $leftovers leftovers" \
      "(ratio $(awk -v a="$with" -v b="$empty" 'BEGIN { printf "%.2f", a / b }')); leftovers gone" \
      "after $(median "$results/leftovers.cleaned") ms"
    ;;
  page)
    folder=$(fonts "${2:-3000}")
    tools/wine-env.sh restart "$home" >/dev/null
    tools/wine-env.sh run "$home" "$tests/mivora_list_bench.exe" page "$(windows_path "$folder")"
    ;;
  find)
    tools/wine-env.sh run "$home" "$tests/mivora_list_bench.exe" find "${2:-10000}"
    ;;
  *)
    sed -n '2,/^set -eu$/p' "$0" | sed '$d'
    exit 2
    ;;
esac
