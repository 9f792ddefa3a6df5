# Sourced by the tests that start the real program under Xvfb.

# Waits until the X server answers (a loaded machine can take seconds).
wait_for_x_server() {
  for i in $(seq 1 600); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "the X server did not start" >&2
  return 1
}
