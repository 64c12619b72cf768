#!/usr/bin/env bash
# Resident memory of the client in the town, headless, on the sample data
# against the local gateway, in a Release build: the client logs in, enters
# the sample world and gets no more input; after a settling time its
# /proc/<pid>/smaps is read and the resident set is shown by kind of
# mapping (the heap, anonymous maps, stacks, the program, each shared
# library, other mapped files), with the peak (VmHWM) and the thread count.
#   bench/memory.sh [-s seconds] [-d build-dir] [-l limit-kB] [-k]
# -l names the largest resident set allowed (61,440 kB, 60 MB, unless
# given); -k fails (exit 1) when the resident set in the town is larger.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/sample_gateway.sh
. bench/sample_gateway.sh

seconds=8
build=build-bench-gcc-release
limit=61440
check=0
while getopts "s:d:l:k" opt; do
  case $opt in
  s) seconds=$OPTARG ;;
  d) build=$OPTARG ;;
  l) limit=$OPTARG ;;
  k) check=1 ;;
  *) exit 2 ;;
  esac
done
require_sample_tools

work=$(mktemp -d)
gate=
client=
cleanup() {
  # The client saves its settings as it ends: its folder goes after it.
  [ -n "$client" ] && { kill "$client" 2>/dev/null; wait "$client" 2>/dev/null; } || true
  [ -n "$gate" ] && kill "$gate" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_sample_gateway

# Into the world (the same input as bench/idle.sh), then nothing.
printf '800 key 32\n1600 key 32\n2200 move 288 395\n2400 click 288 395\n' >"$work/town.script"
build=$(cd "$build" && pwd)
(cd "$work" && exec env LANYU_HEADLESS=1 LANYU_HOME="$work/client" LANYU_INPUT_SCRIPT="$work/town.script" \
  "$build/lanyu" -r qmvt -gwsip 127.1.0.1 -gwsport "$port" -account bench -password secret1 >/dev/null 2>&1) &
client=$!

# The world is entered about 2.5 s after the start; the rest settles.
sleep $((3 + seconds))
kill -0 "$client" 2>/dev/null || { echo "bench/memory.sh: the client ended early" >&2 && exit 1; }
grep -q "REQ 1 " "$work/devgate.log" || echo "bench/memory.sh: the gateway saw no login" >&2
cp "/proc/$client/smaps" "$work/smaps"
cp "/proc/$client/status" "$work/status"
threads=$(ls "/proc/$client/task" | wc -l)

rss=$(awk '/^VmRSS/ {print $2}' "$work/status")
hwm=$(awk '/^VmHWM/ {print $2}' "$work/status")
echo "resident in the town: $rss kB (peak $hwm kB, limit $limit kB), $threads threads"
awk -v program="$build/lanyu" '
  /^[0-9a-f]+-[0-9a-f]+ / {
    name = $6
    for (i = 7; i <= NF; ++i) name = name " " $i
    if (name == "") kind = "anonymous maps (large blocks, stacks of threads)"
    else if (name == "[heap]") kind = "heap"
    else if (name == "[stack]") kind = "main stack"
    else if (name == program) kind = "the program"
    else if (name ~ /\.so/) { n = name; sub(/.*\//, "", n); kind = "library " n }
    else if (name ~ /^\[/) kind = "kernel " name
    else kind = "file " name
    next
  }
  /^Rss:/ { rss[kind] += $2 }
  END { for (k in rss) if (rss[k] > 0) printf "%8d kB  %s\n", rss[k], k }
' "$work/smaps" | sort -rn
if [ "$check" = 1 ] && [ "$rss" -gt "$limit" ]; then
  echo "bench/memory.sh: the resident set in the town is over the limit" >&2
  exit 1
fi
