#!/bin/sh
# Runs the Windows programs under Wine, with one Wine prefix per build tree and
# the settings of a Japanese Windows (code page 932).
#
#   wine-env.sh start HOME               create the prefix once; start a display when none is set
#   wine-env.sh restart HOME             the same with a new Wine server: fonts that an ended
#                                        program left registered are gone then
#   wine-env.sh run HOME PROGRAM [ARG]   run a program (starts what is missing first)
#   wine-env.sh test HOME PROGRAM [ARG]  run a test program in a Wine session of its own (below)
#   wine-env.sh path HOME FILE           the Windows path of a file of this machine
#   wine-env.sh stop HOME                end every Wine process of the prefix, of its sessions
#                                        for tests, and their displays
#
# HOME is a folder of the build tree; the prefix and the display's files live there.
#
# A test gets a Wine server, a display and a desktop of its own: one of the
# session slots of HOME (slot0, slot1, …, one per test running at once), each
# with a prefix made from HOME's and a display of its own, whose Wine server is
# ended and started anew for every test. Within one Wine server every font that
# any program registered stays known to the programs started later (Wine
# keeps it in the registry of the session, the vertical "@" names even after
# their release), and so does every tray icon's tooltip window of explorer.exe.
# In long runs of the suite that state grew with every test, and from some
# moment on every program that started crashed inside Wine's font set-up while
# it connected to its desktop (an access violation in win32u, then "failed to
# create desktop window"), and waited for ever, until the Wine server was
# killed. A session per test starts each one from a clean server. Tests in
# sessions of their own share no settings, work folder, desktop, display or
# keyboard: they may run side by side.
set -eu

command=$1
# A command that fails on the way to its program says at which step: a test
# that ends at once then tells why in its output.
step="setting up"
trap 'status=$?; [ $status -eq 0 ] || [ "$step" = running ] ||
  echo "wine-env: $command ended with status $status while $step" >&2' EXIT
mkdir -p "$2"
home=$(cd "$2" && pwd)
shift 2

export WINEDEBUG=-all
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
# No Mono or Gecko installer at the first start, and no menu entries made for
# the desktop of the machine at every start of a Wine server.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

use_home() {
  home=$1
  export WINEPREFIX="$home/prefix"
}
use_home "$home"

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
    if wineserver -p >/dev/null 2>&1 9>&- && [ -z "${MIVORA_SERVER_ONLY:-}" ]; then
      wine cmd.exe /c exit >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$home/lock"
}

# Runs a program and shows its output once it ended. Wine's own services,
# started on demand, inherit the program's output and outlive it: a pipe given
# to them would stay open. They get a file instead.
run_program() {
  output=$(mktemp "$home/output.XXXXXX")
  status=0
  wine "$@" >"$output" 2>&1 || status=$?
  cat "$output"
  rm -f "$output"
  return $status
}

# Takes a free session slot and keeps it for this process's life (descriptor 8).
take_slot() {
  parent=$home
  slot=0
  while :; do
    mkdir -p "$parent/slot$slot"
    exec 8>"$parent/slot$slot/in-use"
    if flock -n 8; then break; fi
    slot=$((slot + 1))
  done
  use_home "$parent/slot$slot"
  if [ ! -f "$WINEPREFIX/.made-from-prefix" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # A copy, not links: a file that a session writes in place (Wine's update
    # of its system files, a profile written anew) would otherwise change
    # under the parent prefix and every other slot at once, while their
    # programs load it. The update's timestamp goes along, so that the first
    # session of a slot finds its prefix up to date and rewrites nothing.
    cp -a "$parent/prefix/drive_c" "$parent/prefix/dosdevices" "$WINEPREFIX/"
    cp -a "$parent/prefix/"*.reg "$parent/prefix/.update-timestamp" "$WINEPREFIX/"
    : >"$WINEPREFIX/.made-from-prefix"
  fi
}

# Starts the session's keeper (MIVORA_SESSION_KEEPER, a program of the
# tests' own) and waits until it says the desktop is ready: it lives until
# the session's server ends, so that the desktop does too. Without one, a
# program that ends at once starts the desktop and Wine's services.
keep_session() {
  if [ -z "${MIVORA_SESSION_KEEPER:-}" ]; then
    wine cmd.exe /c exit >/dev/null 2>&1 || true
    return
  fi
  said="$home/keeper.out"
  rm -f "$said"
  wine "$MIVORA_SESSION_KEEPER" >"$said" 2>&1 &
  keeper=$!
  tries=0
  while ! grep -q '^ready' "$said" 2>/dev/null; do
    if ! kill -0 "$keeper" 2>/dev/null || [ $tries -gt 1200 ]; then
      echo "wine-env: the session's desktop did not get ready: $(cat "$said" 2>/dev/null)" >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.05
  done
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
    step=running
    run_program "$@"
    ;;
  test)
    # The prefix the slots are made from, once.
    step="making the prefix"
    [ -f "$WINEPREFIX/system.reg" ] || start
    step="taking a session slot"
    take_slot
    # Nothing of the slot's last test stays, and nothing of this one holds the slot.
    step="ending the slot's last server"
    wineserver -k >/dev/null 2>&1 || true
    step="starting the session's server and display"
    MIVORA_SERVER_ONLY=1 start 8>&-
    use_display
    step="waiting for the session's desktop"
    keep_session 8>&-
    step=running
    status=0
    run_program "$@" 8>&- || status=$?
    # A program that ends without a word still leaves its status in the output.
    [ $status -eq 0 ] || echo "wine-env: the program ended with status $status" >&2
    wineserver -k >/dev/null 2>&1 || true
    exit $status
    ;;
  path)
    start
    winepath -w "$1" 2>/dev/null
    ;;
  stop)
    for session in "$home" "$home"/slot*; do
      [ -d "$session" ] || continue
      use_home "$session"
      wineserver -k >/dev/null 2>&1 || true
      if display_running; then kill "$(cat "$home/xvfb.pid")" 2>/dev/null || true; fi
      rm -f "$home/xvfb.pid" "$home/display" "$home/display.number"
    done
    ;;
  *)
    echo "usage: wine-env.sh start|restart|run|test|path|stop HOME [...]" >&2
    exit 2
    ;;
esac
