# Sourced by the benchmark scripts that play the client: writes the sample
# data into $work/client and starts the local gateway on it from $build;
# sets gate (the gateway's pid) and port.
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
