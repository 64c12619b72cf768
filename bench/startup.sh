#!/usr/bin/env bash
# Start-up time and peak memory of the client, measured on the sample data
# against the local gateway, in a Release build:
#   - start-up: from exec until the login window has been drawn (a key on
#     the news picture opens it; a frame after it shows, the run writes the
#     frame, whose file's time ends the measure), and apart from it the
#     pauses the client sleeps on the way (the logs' pauses, read
#     from one run under strace when it is there), its processor time and the
#     whole run with its end (the logs not named yet wait out their pauses
#     there);
#   - peak memory: the largest resident set of a run that logs in, enters
#     the sample world and stays there for a few seconds.
# Each is measured several times; the median time and the largest resident
# set are printed.
#   bench/startup.sh [-r runs] [-d build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/sample_gateway.sh
. bench/sample_gateway.sh

runs=5
build=
while getopts "r:d:" opt; do
  case $opt in
  r) runs=$OPTARG ;;
  d) build=$OPTARG ;;
  *) exit 2 ;;
  esac
done
if [ -z "$build" ]; then
  build=build-bench-gcc-release
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANYU_TESTS=OFF -DLANYU_BENCH=ON >/dev/null
  if ! cmake --build "$build" -j "$(nproc)" --target lanyu mkdata devgate >"$build/build.log" 2>&1; then
    tail -40 "$build/build.log" >&2
    echo "bench/startup.sh: the Release build failed (whole log: $build/build.log)" >&2
    exit 1
  fi
fi
[ -x /usr/bin/time ] || { echo "bench/startup.sh needs /usr/bin/time (package time)" >&2 && exit 2; }

work=$(mktemp -d)
gate=
cleanup() {
  [ -n "$gate" ] && kill "$gate" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_sample_gateway

export LANYU_HEADLESS=1 LANYU_HOME="$work/client"
build=$(cd "$build" && pwd)
client=("$build/lanyu" -r qmvt -gwsip 127.1.0.1 -gwsport "$port" -account bench -password secret1)

# One run; prints "seconds kilobytes processor-seconds shown-seconds": the
# whole run, its peak, its processor time and, when the run wrote the frame
# the script dumps, how long after exec the frame was written.
measure() {
  rm -f "$work/shown.png"
  local start
  start=$(date +%s.%N)
  # The client writes its logs under the current folder.
  (cd "$work" && LANYU_INPUT_SCRIPT="$1" /usr/bin/time -f "%e %M %U %S" -o "$work/time" "${client[@]}" >/dev/null 2>&1) ||
    true
  local shown=-
  [ -f "$work/shown.png" ] && shown=$(awk -v a="$start" -v b="$(stat -c %.9Y "$work/shown.png")" 'BEGIN {printf "%.3f", b - a}')
  awk -v shown="$shown" '{print $1, $2, $3 + $4, shown}' "$work/time"
}

# The login window appears on the first key after the news picture; a frame
# after it shows, the run writes it (the end of the start-up) and quits.
printf '0 key 32\n20 key 32\n=20 wait login\n40 dump %s\n80 quit\n' "$work/shown.png" >"$work/login.script"
# Into the world and five seconds there.
printf '800 key 32\n1600 key 32\n2200 move 288 395\n2400 click 288 395\n8000 quit\n' >"$work/world.script"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: >"$work/startup"
: >"$work/peak"
for _ in $(seq 1 "$runs"); do
  measure "$work/login.script" >>"$work/startup"
  measure "$work/world.script" >>"$work/peak"
done

startup=$(cut -d' ' -f4 "$work/startup" | median)
whole=$(cut -d' ' -f1 "$work/startup" | median)
startup_cpu=$(cut -d' ' -f3 "$work/startup" | median)
# The pauses: every sleep of one start-up run, as strace times them.
pauses=
if command -v strace >/dev/null; then
  (cd "$work" && LANYU_INPUT_SCRIPT="$work/login.script" strace -f -T -e trace=clock_nanosleep,nanosleep -o "$work/sleeps" \
    "${client[@]}" >/dev/null 2>&1) || true
  pauses=$(awk -F'<' '/nanosleep/ {gsub(/>/, "", $NF); s += $NF} END {printf "%.3f", s}' "$work/sleeps")
fi
startup_kb=$(cut -d' ' -f2 "$work/startup" | sort -n | tail -1)
peak_kb=$(cut -d' ' -f2 "$work/peak" | sort -n | tail -1)
entered=$(grep -c "REQ 1 " "$work/devgate.log" || true)
echo "start-up to the login window: ${startup} s (median of $runs), peak resident set ${startup_kb} kB"
echo "  the whole run, to its end three frames later: ${whole} s (processor time ${startup_cpu} s)"
if [ -n "$pauses" ]; then
  awk -v p="$pauses" 'BEGIN {printf "  the pauses the run slept, with those at its end: %.3f s\n", p}'
fi
echo "peak resident set in the sample world: ${peak_kb} kB ($entered logins seen by the gateway)"
