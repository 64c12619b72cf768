#!/usr/bin/env bash
# CPU use of an idle client in the town and its resident memory there,
# headless, on the sample data against the local gateway, in a Release
# build: the client logs in, enters the sample world and gets no more input;
# from 10 s after its start its user and system time are read from
# /proc/<pid>/stat for 30 s, and VmRSS from /proc/<pid>/status at the end.
#   bench/idle.sh [-s seconds] [-d build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/sample_gateway.sh
. bench/sample_gateway.sh

seconds=30
build=build-bench-gcc-release
while getopts "s:d:" opt; do
  case $opt in
  s) seconds=$OPTARG ;;
  d) build=$OPTARG ;;
  *) exit 2 ;;
  esac
done
for tool in lanyu mkdata devgate; do
  [ -x "$build/$tool" ] || { echo "bench/idle.sh: $build/$tool is missing (build the Release flavour first)" >&2 && exit 2; }
done

work=$(mktemp -d)
gate=
client=
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  [ -n "$gate" ] && kill "$gate" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_sample_gateway

# Into the world, then nothing until the run is ended from here.
printf '800 key 32\n1600 key 32\n2200 move 288 395\n2400 click 288 395\n' >"$work/idle.script"
build=$(cd "$build" && pwd)
(cd "$work" && exec env LANYU_HEADLESS=1 LANYU_HOME="$work/client" LANYU_INPUT_SCRIPT="$work/idle.script" \
  "$build/lanyu" -r qmvt -gwsip 127.1.0.1 -gwsport "$port" -account bench -password secret1 >/dev/null 2>&1) &
client=$!

ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
sleep 10
kill -0 "$client" 2>/dev/null || { echo "bench/idle.sh: the client ended early" >&2 && exit 1; }
grep -q "REQ 1 " "$work/devgate.log" || echo "bench/idle.sh: the gateway saw no login" >&2
first=$(ticks)
sleep "$seconds"
last=$(ticks)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$client/status")
hz=$(getconf CLK_TCK)
awk -v t=$((last - first)) -v hz="$hz" -v s="$seconds" -v rss="$rss" \
  'BEGIN {printf "idle in the town: %.1f%% of a core over %d s; resident set %d kB\n", 100 * t / hz / s, s, rss}'
