# Sourced by the benchmark scripts that play the client: writes the sample
# data into $work/client and starts the local gateway on it from $build;
# sets gate (the gateway's pid) and port.

# Exits (2) naming the first of the client and its two tools missing from
# $build.
require_sample_tools() {
  for tool in lanyu mkdata devgate; do
    [ -x "$build/$tool" ] || { echo "$(basename "$0"): $build/$tool is missing (build the Release flavour first)" >&2 && exit 2; }
  done
}

start_sample_gateway() {
  "$build/mkdata" "$work/client" >/dev/null
  "$build/devgate" --host 127.1.0.1 --port-file "$work/port" --transcript "$work/devgate.log" >/dev/null 2>&1 &
  gate=$!
  for _ in $(seq 1 100); do
    [ -s "$work/port" ] && break
    sleep 0.05
  done
  port=$(cat "$work/port")
}
