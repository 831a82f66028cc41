#!/bin/sh
# Runs the Windows programs under Wine, with one Wine prefix per build tree and
# the settings of a Japanese Windows (code page 932).
#
#   wine-env.sh start HOME               create the prefix once; start a display when none is set
#   wine-env.sh restart HOME             the same with a new Wine server: fonts that an ended
#                                        program left registered are gone then
#   wine-env.sh run HOME PROGRAM [ARG]   run a program (starts what is missing first)
#   wine-env.sh path HOME FILE           the Windows path of a file of this machine
#   wine-env.sh stop HOME                end every Wine process of the prefix and the display
#
# HOME is a folder of the build tree; the prefix and the display's files live there.
set -eu

command=$1
mkdir -p "$2"
home=$(cd "$2" && pwd)
shift 2

export WINEPREFIX="$home/prefix"
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer at the first start

display_running() {
  [ -f "$home/xvfb.pid" ] && kill -0 "$(cat "$home/xvfb.pid")" 2>/dev/null
}

use_display() {
  if [ -z "${DISPLAY:-}" ] && display_running && [ -s "$home/display" ]; then
    DISPLAY=$(cat "$home/display")
    export DISPLAY
  fi
}

start_display() {
  rm -f "$home/display" "$home/display.number"
  # Xvfb writes its display number to the descriptor once it takes connections.
  # The lock's descriptor is closed for the programs that stay: they must not hold it.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$home/display.number" \
    >/dev/null 2>&1 9>&- &
  echo $! >"$home/xvfb.pid"
  tries=0
  while [ ! -s "$home/display.number" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
      echo "wine-env: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo ":$(head -n 1 "$home/display.number")" >"$home/display"
}

start() {
  (
    flock 9
    if [ -z "${DISPLAY:-}" ] && ! display_running; then start_display; fi
    use_display
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 9>&-
      # One virtual desktop holds every window: it draws their frames and a task
      # bar with the tray without a window manager, and windows show at once
      # instead of waiting for X.
      wine reg.exe add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f \
        >/dev/null 2>&1 9>&-
      wine reg.exe add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1280x1024 /f \
        >/dev/null 2>&1 9>&-
      wineserver -w
    fi
    # A server that stays up spares every test program its start; so do the
    # services, started here once.
    if wineserver -p >/dev/null 2>&1 9>&-; then
      wine cmd.exe /c exit >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$home/lock"
}

case "$command" in
  start)
    start
    ;;
  restart)
    wineserver -k >/dev/null 2>&1 || true
    start
    ;;
  run)
    start
    use_display
    # Wine's own services, started on demand, inherit the program's output and
    # outlive it: a pipe given to them would stay open. They get a file instead,
    # which is shown once the program ends.
    output=$(mktemp "$home/output.XXXXXX")
    status=0
    wine "$@" >"$output" 2>&1 || status=$?
    cat "$output"
    rm -f "$output"
    exit $status
    ;;
  path)
    start
    winepath -w "$1" 2>/dev/null
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    if display_running; then kill "$(cat "$home/xvfb.pid")" 2>/dev/null || true; fi
    rm -f "$home/xvfb.pid" "$home/display" "$home/display.number"
    ;;
  *)
    echo "usage: wine-env.sh start|restart|run|path|stop HOME [...]" >&2
    exit 2
    ;;
esac
