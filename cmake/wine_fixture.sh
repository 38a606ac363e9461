#!/usr/bin/env bash
# The Wine server and the X display the 32-bit tests run on, as CTest
# fixtures, so that `ctest --preset win32` needs nothing started by hand:
#
#   wine_fixture.sh start STATE [PROGRAM ARG...]
#                                         start both, detached, warm Wine up,
#                                         and run PROGRAM once under Wine
#   wine_fixture.sh stop STATE            stop what start started
#   wine_fixture.sh run STATE PROGRAM...  run a Windows program under Wine on them
#
# STATE is a folder of the build tree: start leaves the display and the X
# server's process id there, and run reads the display back. Without it (a
# test run with the fixtures excluded) run uses the caller's display. The
# Wine prefix is the build tree's own, wineprefix beside STATE (made on the
# first start): stop ends its server, and the tests' Wine programs with it,
# never a user's ./plughost on the project's prefix.
# The first Wine process of a server to draw sets up the display driver and
# the desktop, which takes seconds, more when several race for it; the
# PROGRAM given to start (one that draws) pays that once, before the tests.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/common.sh"

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }
fail() { echo "wine_fixture.sh: $*" >&2; exit 2; }

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  start | stop | run) [ $# -ge 2 ] || fail "$1 needs the state folder; see --help" ;;
  *) fail "unknown verb [${1:-}]; see --help" ;;
esac
verb=$1 state=$2
shift 2
own_wine_prefix "$(cd "$(dirname "$state")" && pwd)/wineprefix"

case $verb in
  start)
    rm -rf "$state"
    mkdir -p "$state"
    start_xvfb
    echo "$DISPLAY" >"$state/display"
    echo "$XVFB_PID" >"$state/xvfb.pid"
    start_wine
    # The desktop, made by a program that opens a window and ends: made by
    # the warm-up's child runner instead, its process would hold the
    # runner's output pipe open and the runner would wait for its end.
    wine rundll32.exe </dev/null >/dev/null 2>&1 || true
    if [ $# -gt 0 ]; then
      wine "$@" </dev/null >"$state/warm-up.log" 2>&1 || { cat "$state/warm-up.log" >&2; fail "warm-up failed: $*"; }
    fi
    echo "Wine server for $WINEPREFIX, X display $DISPLAY"
    ;;
  stop)
    stop_wine
    if [ -f "$state/xvfb.pid" ]; then
      XVFB_PID=$(cat "$state/xvfb.pid")
      stop_xvfb
    fi
    rm -rf "$state"
    ;;
  run)
    [ $# -ge 1 ] || fail "run needs a program"
    [ -f "$state/display" ] && DISPLAY=$(cat "$state/display") && export DISPLAY
    quiet_wine_env
    exec wine "$@"
    ;;
esac
