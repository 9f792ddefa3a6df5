# Shell helpers for timing the real program on an X server, sourced by the
# timing scripts inside their X session (needs xwininfo and /proc).

# Nanoseconds since the epoch.
now() { date +%s%N; }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Processor time a process has used so far (user + system), in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

# Milliseconds per clock tick of cpu_ticks.
tick_ms() { echo $((1000 / $(getconf CLK_TCK))); }

# Waits until a window of exactly that title is viewable. Fails when the
# process ends or LIMIT seconds (default 20) after START (from now).
wait_viewable() {
  local pid=$1 title=$2 start=$3 limit=${4:-20}
  until timeout 2 xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do
    if ! kill -0 "$pid" 2>/dev/null || [ $((($(now) - start) / 1000000000)) -ge "$limit" ]; then
      echo "the window \"$title\" did not appear" >&2
      return 1
    fi
    sleep 0.005
  done
}

# Waits until the process has used no processor time for 200 ms and prints
# the moment (from now) after which it used none: the moment it went idle.
# Fails, printing the last moment it was seen busy, when it has not gone
# idle within LIMIT seconds (default 60) or has ended.
wait_idle() {
  local pid=$1 limit=${2:-60}
  local start last="" last_change stable=0 ticks
  start=$(now)
  last_change=$start
  while [ $stable -lt 10 ]; do
    ticks=$(cpu_ticks "$pid")
    [ -n "$ticks" ] || { echo "$last_change"; return 1; }
    if [ "$ticks" != "$last" ]; then
      last=$ticks; last_change=$(now); stable=0
    else
      stable=$((stable + 1))
    fi
    if [ $((($(now) - start) / 1000000000)) -ge "$limit" ]; then
      echo "$last_change"
      return 1
    fi
    sleep 0.02
  done
  echo "$last_change"
}

# Starts openbox and waits until it manages the display; prints its pid.
# Tries again when it ends without starting; fails after three tries.
start_wm() {
  local pid try i
  for try in 1 2 3; do
    openbox >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 100); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        echo "$pid"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null
  done
  echo "openbox did not start" >&2
  return 1
}
