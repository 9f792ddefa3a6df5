#!/usr/bin/env bash
# The real program at scale factors 1 and 2 under Xvfb: the window's size on
# the screen follows the factor, and the geometry stored in mirevo.ini (twips)
# comes back unchanged after a start and a close (Ctrl+Q).
# SHOTS=folder keeps a screenshot at each factor.
set -euo pipefail
export X_SESSION="$(cd "$(dirname "$0")/.." && pwd)/launch/x-session.sh"
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export WORK=$work SHOTS=${SHOTS:-}
source "$X_SESSION"
for scale in 1 2; do
  dir=$work/x$scale
  mkdir -p "$dir"
  cp "$binary" "$dir/mirevo"
  # 80, 60, 600 x 500 logical pixels; the tool box stays closed.
  printf '[WindowPos]\r\nX=1200\r\nY=900\r\nWidth=9000\r\nHeight=7500\r\nState=0\r\n[Tool]\r\nToolBoxVisibility=False\r\n' \
    >"$dir/mirevo.ini"
  cp "$dir/mirevo.ini" "$dir/written.ini"
  export DIR=$dir SCALE=$scale
  QT_SCALE_FACTOR=$scale run_with_x_server 2560x1600x24 bash -c '
    set -euo pipefail
    cd "$DIR"
    source "$X_SESSION"
    wait_for_x_server
    ./mirevo & pid=$!
    title="Mirevo　－　新規.txt"
    for i in $(seq 1 600); do
      id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n1 | awk "{print \$1}") || true
      [ -n "${id:-}" ] && break
      sleep 0.1
    done
    [ -n "${id:-}" ] || { echo "FAIL: no window at scale $SCALE"; kill $pid; exit 1; }
    sleep 0.5
    size=$(xwininfo -id "$id" | awk "/Width:/ {w=\$2} /Height:/ {h=\$2} END {print w \"x\" h}")
    echo "scale $SCALE: window $size"
    [ "$size" = "$((600 * SCALE))x$((500 * SCALE))" ] || { echo "FAIL: window size $size at scale $SCALE"; kill $pid; exit 1; }
    [ -n "$SHOTS" ] && import -window root -crop "$((700 * SCALE))x$((600 * SCALE))+0+0" "$SHOTS/main-x$SCALE.png"
    # Focus once the window is mapped (focusing it earlier is an X error).
    for i in $(seq 1 100); do
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && xdotool windowfocus --sync "$id" 2>/dev/null && break
      sleep 0.1
    done
    xdotool key --clearmodifiers ctrl+q
    for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "FAIL: Ctrl+Q did not end the program"; kill $pid; exit 1; fi
  '
  for key in X Y Width Height State; do
    want=$(grep -a "^$key=" "$dir/written.ini" | tr -d '\r')
    got=$(grep -a "^$key=" "$dir/mirevo.ini" | tr -d '\r')
    [ "$want" = "$got" ] || { echo "FAIL: at scale $scale, $want came back as $got"; exit 1; }
  done
  echo "scale $scale: twips geometry round-trips"
done
