# Sourced by the tests and benchmarks that start the real program under Xvfb.

# Runs a command with DISPLAY set to a new Xvfb server whose screen is $1
# ("1024x768x24"), then stops the server; returns the command's status.
# Xvfb picks a free display itself and names it on a descriptor once it
# accepts connections, so servers started at the same moment never share one.
# It never resets: a reset when the last program leaves could drop the next
# one's connection.
run_with_x_server() {
  local screen=$1
  shift
  local dir display="" status=0 server
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 1 600); do
    display=$(head -n1 "$dir/display" 2>/dev/null) || true
    [[ "$display" =~ ^[0-9]+$ ]] && break
    display=""
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    kill "$server" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  # A server started so takes no lock file; one in the usual form keeps
  # scripts that look for free displays by lock files (xvfb-run -a) off it.
  local lock=/tmp/.X$display-lock
  [ -e "$lock" ] || printf '%10d\n' "$server" >"$lock" 2>/dev/null || true
  DISPLAY=:$display "$@" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  [ "$(tr -d ' ' <"$lock" 2>/dev/null)" = "$server" ] && rm -f "$lock"
  rm -rf "$dir"
  return $status
}

# Waits until the X server answers (a loaded machine can take seconds).
wait_for_x_server() {
  for i in $(seq 1 600); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "the X server did not start" >&2
  return 1
}
