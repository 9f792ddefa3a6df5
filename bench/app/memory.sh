#!/usr/bin/env bash
# Resident memory of the real program under Xvfb: with no page, with the
# standard 10 MB page and with a 50 MB page made from it, each once the
# program has gone idle. Prints the peak (VmHWM) and the resident memory at
# rest (VmRSS), the targets, and a reference binary's figures measured in the
# same run when one is given, with the ratios.
#   bench/app/memory.sh [BUILD_DIR] [PAGES_DIR] [REFERENCE_BINARY] [RUNS]
# The X server picks a free display.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../tests/launch/x-session.sh"
here=$(dirname "$(realpath "$0")")
export timing="$here/x-timing.sh"
build=$(realpath "${1:-build}")
pages=$(realpath "${2:-$build/bench-pages}")
reference=${3:-}
runs=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/reference"
cp "$build/mirevo" "$work/program/"
[ -n "$reference" ] && cp "$reference" "$work/reference/mirevo"
cp "$pages/big.html" "$work/big.html"
bash "$here/make-big-page.sh" "$pages/big.html" "$work/big50.html" 5
cd "$work"
export runs
export LC_ALL=C.UTF-8
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
run_with_x_server 1280x1024x24 bash -c '
  . "$timing"
  kib() { awk "/^$1:/ {print \$2}" /proc/$2/status; }
  # Starts the binary on the page, waits for the window titled after it and
  # until the program has gone idle, then prints VmHWM and VmRSS in KiB.
  measure() {
    local binary=$1 page=$2 title=$3 pid start
    start=$(now)
    $binary $page >/dev/null 2>launch.log & pid=$!
    if ! wait_viewable $pid "$title" $start 120 || ! wait_idle $pid 120 >/dev/null; then
      echo "launch failed: $binary $page" >&2; tail -5 launch.log >&2
      kill $pid 2>/dev/null; return 1
    fi
    echo "$(kib VmHWM $pid) $(kib VmRSS $pid)"
    kill $pid; wait $pid 2>/dev/null || true
  }
  until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done
  mib() { awk -v k="$1" "BEGIN { printf \"%.1f\", k / 1024 }"; }
  run() { # binary label
    local binary=$1 label=$2
    [ -x "$binary" ] || return 0
    measure "$binary" "" "Mirevo　－　新規.txt" >/dev/null || true   # warm the caches
    for i in $(seq "$runs"); do
      measure "$binary" "" "Mirevo　－　新規.txt" >> "$label-none.txt" || true
      measure "$binary" big.html "Mirevo　－　big.html" >> "$label-10.txt" || true
      measure "$binary" big50.html "Mirevo　－　big50.html" >> "$label-50.txt" || true
    done
  }
  run ./program/mirevo program
  run ./reference/mirevo reference
  size50=$(stat -c %s big50.html)
  report() { # label
    local label=$1 page peak rest what
    for page in none 10 50; do
      [ -s "$label-$page.txt" ] || continue
      peak=$(awk "{print \$1}" "$label-$page.txt" | median)
      rest=$(awk "{print \$2}" "$label-$page.txt" | median)
      eval "${label}_peak_$page=$peak; ${label}_rest_$page=$rest"
      case $page in none) what="no page   ";; 10) what="10 MB page";; 50) what="50 MB page";; esac
      printf "%-10s %s: peak %7s MiB, at rest %7s MiB   (peaks: %s)\n" "$label" "$what" \
        "$(mib $peak)" "$(mib $rest)" "$(awk "{printf \"%.1f \", \$1 / 1024}" "$label-$page.txt")"
    done
  }
  report program
  awk -v p="${program_peak_10:-0}" "BEGIN { printf \"  10 MB page peak %.1f MiB (target <= 130 MiB): %s\n\", p / 1024, (p > 0 && p / 1024 <= 130) ? \"met\" : \"NOT met\" }"
  awk -v p="${program_peak_50:-0}" -v s="$size50" "BEGIN { printf \"  50 MB page peak %.1f MB = %.2f x the page (%.1f MB; target <= 8 x): %s\n\", p * 1024 / 1e6, p * 1024 / s, s / 1e6, (p > 0 && p * 1024 / s <= 8) ? \"met\" : \"NOT met\" }"
  if [ -x ./reference/mirevo ]; then
    report reference
    for page in none 10 50; do
      eval "p=\${program_peak_$page:-}; r=\${reference_peak_$page:-}"
      eval "q=\${program_rest_$page:-}; s=\${reference_rest_$page:-}"
      [ -n "$p" ] && [ -n "$r" ] && awk -v p="$p" -v r="$r" -v q="$q" -v s="$s" -v page="$page" "BEGIN { printf \"  program / reference, %s: peak %.2f, at rest %.2f\n\", page == \"none\" ? \"no page\" : page \" MB page\", p / r, q / s }"
    done
  fi
'
