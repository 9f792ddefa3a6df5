#!/usr/bin/env bash
# Starts the real program under Xvfb, waits for its main window, checks that a
# screenshot of it is not blank, then closes it.
set -euo pipefail
export X_SESSION="$(cd "$(dirname "$0")/.." && pwd)/launch/x-session.sh"
binary=$1
export QT_QPA_PLATFORM=xcb   # a real X window, whatever the other tests use
export LC_ALL=C.UTF-8        # xwininfo prints the Japanese title only in a UTF-8 locale
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/mirevo"   # a folder of its own: its settings file lands there
cd "$work"
source "$X_SESSION"
run_with_x_server 1024x768x24 bash -c '
  set -euo pipefail
  source "$X_SESSION"
  wait_for_x_server
  ./mirevo & pid=$!
  title="Mirevo　－　新規.txt"
  # Generous: the first start on a new machine also builds the font cache.
  for i in $(seq 1 600); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n1 | awk "{print \$1}") || true
    [ -n "${id:-}" ] && break
    sleep 0.1
  done
  if [ -z "${id:-}" ]; then echo "window \"$title\" did not appear"; kill $pid; exit 1; fi
  echo "window appeared after about $((i / 10)) s"
  sleep 0.5
  import -window root shot.png
  colours=$(convert shot.png -format "%k" info:)
  echo "window $id shown; screenshot has $colours colours"
  kill $pid
  wait $pid || true
  [ "$colours" -gt 20 ] || { echo "screenshot looks blank"; exit 1; }
'
