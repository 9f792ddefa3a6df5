#!/usr/bin/env bash
# Times the real program under Xvfb with the standard 10 MB page named on the
# command line: until its window is mapped (beside the window mapped with no
# page) and until the page is ready (the program has gone idle). A reference binary,
# when given, is timed in the same run for the page-ready comparison.
#   bench/app/window-first.sh [BUILD_DIR] [RUNS] [PAGES_DIR] [REFERENCE_BINARY]
# The X server picks a free display.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tests/launch/x-session.sh"
export timing="$(dirname "$(realpath "$0")")/x-timing.sh"
build=$(realpath "${1:-build}")
runs=${2:-7}
pages=$(realpath "${3:-$build/bench-pages}")
reference=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/reference"
cp "$build/mirevo" "$work/program/"
[ -n "$reference" ] && cp "$reference" "$work/reference/mirevo"
cp "$pages/big.html" "$work/big.html"
cd "$work"
export runs
export LC_ALL=C.UTF-8
export XDG_DATA_HOME="$work/data"
run_with_x_server 1280x1024x24 bash -c '
  . "$timing"
  # Milliseconds from start until a window of each title is viewable, in
  # order; "idle" stands for the moment the program has gone idle (page ready).
  launch() {
    local binary=$1 page=$2; shift 2
    local start pid out="" idle
    start=$(now)
    $binary $page >/dev/null 2>&1 & pid=$!
    for title in "$@"; do
      if [ "$title" = idle ]; then
        if ! idle=$(wait_idle $pid); then
          echo "launch failed: never idle" >&2; kill $pid 2>/dev/null; return 1
        fi
        out="$out $(( (idle - start) / 1000000 ))"
        continue
      fi
      if ! wait_viewable $pid "$title" $start; then
        echo "launch failed waiting for $title" >&2; kill $pid 2>/dev/null; return 1
      fi
      out="$out $(( ($(now) - start) / 1000000 ))"
    done
    kill $pid; wait $pid 2>/dev/null || true
    echo $out
  }
  until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done
  empty="Mirevo　－　新規.txt"; ready="Mirevo　－　big.html"
  launch ./program/mirevo "" "$empty" >/dev/null || true   # warm the caches
  for i in $(seq "$runs"); do
    launch ./program/mirevo "" "$empty" >> nopage.txt || true
    set -- $(launch ./program/mirevo big.html "$empty" idle || echo "- -")
    echo "$1" >> mapped.txt; echo "$2" >> ready.txt
    if [ -x ./reference/mirevo ]; then
      # The reference shows its window only once the page is in.
      launch ./reference/mirevo big.html "$ready" idle | awk "{print \$2}" >> reference.txt || true
    fi
  done
  n=$(median < nopage.txt); m=$(median < mapped.txt); r=$(median < ready.txt)
  echo "window mapped, no page:        median ${n} ms ($(tr "\n" " " < nopage.txt))"
  echo "window mapped, 10 MB page:     median ${m} ms ($(tr "\n" " " < mapped.txt))"
  awk -v m="$m" -v n="$n" "BEGIN { printf \"ratio %.2f (target <= 1.5)\n\", m / n }"
  echo "page ready, 10 MB page:        median ${r} ms ($(tr "\n" " " < ready.txt))"
  if [ -s reference.txt ]; then
    f=$(median < reference.txt)
    echo "page ready, reference binary:  median ${f} ms ($(tr "\n" " " < reference.txt))"
    awk -v r="$r" -v f="$f" "BEGIN { printf \"ready ratio %.2f (target <= 1.0 within noise)\n\", r / f }"
  fi
'
