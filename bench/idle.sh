#!/usr/bin/env bash
# CPU use of an idle client in the town and its resident memory there,
# headless, on the sample data against the local gateway, in a Release
# build: the client logs in, enters the sample world and gets no more input;
# from 10 s after its start its user and system time are read from
# /proc/<pid>/stat for 30 s, and VmRSS from /proc/<pid>/status at the end.
# With -x it runs in a window on a virtual X server (Xvfb, started here on a
# free display number) and the X server's own share is shown apart. With -c
# the resting frames and those composed in part are composed whole and
# compared all the same (LANYU_REST_CHECK=1): the client's counts of the
# frames that would have rested, of those composed in part, and of those
# that differed are shown, with the frames composed whole by cause (the
# share of a core then is not the resting client's).
#   bench/idle.sh [-s seconds] [-d build-dir] [-x] [-c]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/sample_gateway.sh
. bench/sample_gateway.sh

seconds=30
build=build-bench-gcc-release
window=0
check=0
while getopts "s:d:xc" opt; do
  case $opt in
  s) seconds=$OPTARG ;;
  d) build=$OPTARG ;;
  x) window=1 ;;
  c) check=1 ;;
  *) exit 2 ;;
  esac
done
require_sample_tools
# Another client left running shares the machine, and its frames the cores.
if others=$(pgrep -x lanyu | tr '\n' ' ') && [ -n "$others" ]; then
  echo "bench/idle.sh: other clients are running (pids $others): their load skews the figures" >&2
fi

work=$(mktemp -d)
gate=
client=
xserver=
xdisplay=
id=
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null && wait "$client" 2>/dev/null || true
  [ -n "$gate" ] && kill "$gate" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_sample_gateway

headless=(LANYU_HEADLESS=1 LANYU_REST_CHECK="$check")
if [ "$window" = 1 ]; then
  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "bench/idle.sh: -x needs Xvfb and xdotool (apt-get install xvfb xdotool)" >&2 && exit 2; }
  done
  # The first display number nobody holds; Xvfb tells it back once it listens.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xserver=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  xdisplay=":$(cat "$work/display")"
  headless=(LANYU_HEADLESS=0 LANYU_REST_CHECK="$check" DISPLAY="$xdisplay")
fi

# Into the world, then nothing until the run is ended from here.
printf '800 key 32\n1600 key 32\n2200 move 288 395\n2400 click 288 395\n' >"$work/idle.script"
build=$(cd "$build" && pwd)
(cd "$work" && exec env "${headless[@]}" LANYU_HOME="$work/client" LANYU_INPUT_SCRIPT="$work/idle.script" \
  "$build/lanyu" -r qmvt -gwsip 127.1.0.1 -gwsport "$port" -account bench -password secret1 >/dev/null 2>"$work/client.err") &
client=$!

# Without a window manager nobody gives the window the focus, and a client
# without it draws nothing: it is given here once the window shows.
if [ -n "$xserver" ]; then
  for _ in $(seq 1 200); do
    id=$(DISPLAY="$xdisplay" xdotool search --class lanyu 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] && DISPLAY="$xdisplay" xdotool windowfocus "$id" 2>/dev/null ||
    echo "bench/idle.sh: the client's window did not show" >&2
fi

ticks() { awk '{print $14 + $15}' "/proc/${1:-$client}/stat"; }
sleep 10
kill -0 "$client" 2>/dev/null || { echo "bench/idle.sh: the client ended early" >&2 && exit 1; }
grep -q "REQ 1 " "$work/devgate.log" || echo "bench/idle.sh: the gateway saw no login" >&2
first=$(ticks)
[ -n "$xserver" ] && xfirst=$(ticks "$xserver")
sleep "$seconds"
last=$(ticks)
[ -n "$xserver" ] && xlast=$(ticks "$xserver")
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$client/status")
hz=$(getconf CLK_TCK)
awk -v t=$((last - first)) -v hz="$hz" -v s="$seconds" -v rss="$rss" \
  'BEGIN {printf "idle in the town: %.1f%% of a core over %d s; resident set %d kB\n", 100 * t / hz / s, s, rss}'
if [ -n "$xserver" ]; then
  awk -v t=$((xlast - xfirst)) -v hz="$hz" -v s="$seconds" \
    'BEGIN {printf "the X server meanwhile: %.1f%% of a core\n", 100 * t / hz / s}'
fi
if [ "$check" = 1 ]; then
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  client=
  grep "^lanyu: " "$work/client.err" || echo "bench/idle.sh: the client told no counts" >&2
fi
