#!/usr/bin/env bash
# Times launch-to-window-mapped under Xvfb for the program and for a minimal
# Qt editor window, in the same run, and prints both and their ratio.
#   bench/app/launch-time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tests/launch/x-session.sh"
build=$(realpath "${1:-build}")
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/mirevo" "$build/bench/minimal_window" "$work/"
cd "$work"
export runs
export LC_ALL=C.UTF-8   # xwininfo prints the Japanese title only in a UTF-8 locale
run_with_x_server 1280x1024x24 bash -c '
  # Milliseconds from start until a window of that name is viewable.
  launch() {
    local title=$1; shift
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 & local pid=$!
    until timeout 2 xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do
      if ! kill -0 $pid 2>/dev/null || [ $(( ($(date +%s%N) - start) / 1000000000 )) -ge 10 ]; then
        echo "launch of $1 failed" >&2; kill $pid 2>/dev/null; return 1
      fi
      sleep 0.005
    done
    end=$(date +%s%N)
    kill $pid; wait $pid 2>/dev/null || true
    echo $(( (end - start) / 1000000 ))
  }
  until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done   # the server is up
  median() { sort -n | awk "{a[NR]=\$1} END {print a[int((NR+1)/2)]}"; }
  launch minimal ./minimal_window >/dev/null || true  # warm the file cache
  launch "Mirevo　－　新規.txt" ./mirevo >/dev/null || true
  for i in $(seq "$runs"); do
    launch minimal ./minimal_window >> minimal.txt || true
    launch "Mirevo　－　新規.txt" ./mirevo >> mirevo.txt || true
  done
  m=$(median < minimal.txt); p=$(median < mirevo.txt)
  echo "minimal Qt window: median ${m} ms over $runs runs ($(tr "\n" " " < minimal.txt))"
  echo "mirevo:            median ${p} ms over $runs runs ($(tr "\n" " " < mirevo.txt))"
  awk -v p="$p" -v m="$m" "BEGIN { printf \"ratio %.2f (target <= 1.5)\n\", p / m }"
'
