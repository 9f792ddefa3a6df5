#!/usr/bin/env bash
# Long lines, measured on the real program under Xvfb with openbox:
#  1. bench_long_lines, when the build has it (xcb platform): typing one
#     character at the end of a line of 1 K, 100 K and 1 M characters, and
#     End on it, with the ratio to the 1 K line;
#  2. idle processor time with the caret resting in a 1,000,000-character
#     line: the page whose first line it is, just opened (caret at the line's
#     start), then after End (xdotool); beside it the caret in a short line
#     (the first line of the 1 K page); in ms of processor time per second,
#     over 5 s (one clock tick in 5 s is 2 ms/s);
#  3. time until the page is ready (the program has gone idle) for the page
#     with a 1,000,000-character line and for the standard 10 MB page, net of
#     the start-up with no page, in ns per byte of the file, and their ratio.
# A reference binary, when given, is measured in the same run beside the
# program (parts 2 and 3).
#   bench/app/long-lines.sh [BUILD_DIR] [RUNS] [REFERENCE_BINARY]
# The standard 10 MB page comes from MIREVO_BENCH_PAGES (default
# BUILD_DIR/bench-pages, made by make-pages.sh); the long-line pages are made
# on the fly by make-long-line-pages.py. The X server picks a free display.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tests/launch/x-session.sh"
here=$(dirname "$(realpath "$0")")
export timing="$here/x-timing.sh"
build=$(realpath "${1:-build}")
runs=${2:-3}
reference=${3:+$(realpath "$3")}
pages=$(realpath "${MIREVO_BENCH_PAGES:-$build/bench-pages}")
[ -f "$pages/big.html" ] || { echo "no $pages/big.html: make the standard pages first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/reference" "$work/pages"
cp "$build/mirevo" "$work/program/"
[ -n "$reference" ] && cp "$reference" "$work/reference/mirevo"
python3 "$here/make-long-line-pages.py" "$work/pages"
cp "$pages/big.html" "$work/pages/"
bench=""
[ -x "$build/bench/bench_long_lines" ] && bench="$build/bench/bench_long_lines"
cd "$work"
export runs bench
export LC_ALL=C.UTF-8 # xwininfo prints the Japanese title only in a UTF-8 locale
export XDG_DATA_HOME="$work/data"
run_with_x_server 1280x1024x24 bash -c '
  . "$timing"
  until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done
  wm=$(start_wm) || exit 1

  if [ -n "$bench" ]; then
    echo "== In-process benchmark (bench_long_lines) =="
    QT_QPA_PLATFORM=xcb MIREVO_BENCH_PAGES=pages "$bench" 2>&1 | sed "s/\x1b\[[0-9;]*m//g" | grep -v "^\*\*\*"
    echo
  fi

  title() { echo "Mirevo　－　$1"; }
  # Processor time of the process over 5 s, in ms per second.
  cpu_rate() {
    local a b
    a=$(cpu_ticks $1); sleep 5; b=$(cpu_ticks $1)
    awk -v a="$a" -v b="$b" -v t="$(tick_ms)" "BEGIN { printf \"%.1f\", (b - a) * t / 5 }"
  }
  # Idle processor time with the caret at the start of the first line of the
  # page, then with END, at its end: "AT_START [AFTER_END]".
  resting() {
    local binary=$1 page=$2 end=${3:-} start pid active
    start=$(now)
    $binary pages/$page >/dev/null 2>&1 & pid=$!
    wait_viewable $pid "$(title $page)" $start 60 || { kill $pid; return 1; }
    wait_idle $pid 30 >/dev/null || true # without a fast path it may never go idle
    active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    [ "$active" = "$(title $page)" ] || echo "warning: the active window is \"$active\"" >&2
    local rates
    rates=$(cpu_rate $pid)
    if [ -n "$end" ]; then
      xdotool key End
      wait_idle $pid 30 >/dev/null || true
      rates="$rates $(cpu_rate $pid)"
    fi
    kill $pid; wait $pid 2>/dev/null || true
    echo "$rates"
  }
  # Milliseconds from start until the page is ready: its title shown and the
  # program idle.
  ready() {
    local binary=$1 page=$2 shown=$3 start pid idle
    start=$(now)
    $binary $page >/dev/null 2>&1 & pid=$!
    wait_viewable $pid "$(title $shown)" $start 60 || { kill $pid; return 1; }
    if ! idle=$(wait_idle $pid 60); then
      echo "never idle" >&2; kill $pid; return 1
    fi
    kill $pid; wait $pid 2>/dev/null || true
    echo $(( (idle - start) / 1000000 ))
  }

  ready ./program/mirevo "" 新規.txt >/dev/null || true # warm the caches
  for binary in program reference; do
    [ -x ./$binary/mirevo ] || continue
    for i in $(seq "$runs"); do
      set -- $(resting ./$binary/mirevo long-line-first-1m.html end || echo "- -")
      echo "$1" >> $binary-start.txt; echo "$2" >> $binary-end.txt
      resting ./$binary/mirevo long-line-1k.html >> $binary-short.txt || echo - >> $binary-short.txt
      ready ./$binary/mirevo "" 新規.txt >> $binary-nopage.txt || true
      ready ./$binary/mirevo pages/long-line-1m.html long-line-1m.html >> $binary-long.txt || true
      ready ./$binary/mirevo pages/big.html big.html >> $binary-big.txt || true
    done
  done
  kill $wm

  list() { tr "\n" " " < $1; }
  echo "== Idle processor time, caret resting in a 1,000,000-character line (ms per s over 5 s; target: as with the caret in a short line) =="
  for binary in program reference; do
    [ -s $binary-start.txt ] || continue
    printf "%-10s at the line start: median %s (%s)  after End: median %s (%s)\n" $binary: \
      "$(median < $binary-start.txt)" "$(list $binary-start.txt)" \
      "$(median < $binary-end.txt)" "$(list $binary-end.txt)"
    printf "%-10s caret in a short line: median %s (%s)\n" "" \
      "$(median < $binary-short.txt)" "$(list $binary-short.txt)"
  done
  long_bytes=$(stat -c %s pages/long-line-1m.html); big_bytes=$(stat -c %s pages/big.html)
  echo
  echo "== Page ready (until idle), net of the start-up with no page; median of $runs runs =="
  for binary in program reference; do
    [ -s $binary-big.txt ] || continue
    n=$(median < $binary-nopage.txt); l=$(median < $binary-long.txt); b=$(median < $binary-big.txt)
    echo "$binary: no page ${n} ms ($(list $binary-nopage.txt))"
    awk -v n="$n" -v l="$l" -v b="$b" -v lb="$long_bytes" -v bb="$big_bytes" "BEGIN {
      lp = (l - n) * 1e6 / lb; bp = (b - n) * 1e6 / bb
      printf \"  1M-line page (%d bytes): %d ms, %.0f ns/byte\n\", lb, l, lp
      printf \"  10 MB page (%d bytes):   %d ms, %.0f ns/byte\n\", bb, b, bp
      printf \"  ratio per byte, 1M-line page / 10 MB page: %.2f (target <= 1)\n\", lp / bp }"
    echo "  runs: 1M-line page $(list $binary-long.txt); 10 MB page $(list $binary-big.txt)"
  done
'
