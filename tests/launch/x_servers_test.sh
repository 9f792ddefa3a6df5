#!/usr/bin/env bash
# Four X servers started at the same moment through run_with_x_server each
# get a display of their own, and each answers on it.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/x-session.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WORK=$work
for n in 1 2 3 4; do
  run_with_x_server 640x480x24 bash -c '
    xwininfo -root >/dev/null || exit 1
    echo "$DISPLAY" >"$WORK/display.$0"
    # Held open until every server has named its display.
    for i in $(seq 1 600); do
      [ "$(ls "$WORK" | grep -c "^display\.")" -ge 4 ] && exit 0
      sleep 0.05
    done
    exit 1
  ' "$n" &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
[ $failed -eq 0 ] || { echo "FAIL: a server did not start or answer"; exit 1; }
displays=$(cat "$work"/display.* | sort -u | wc -l)
echo "displays: $(cat "$work"/display.* | tr '\n' ' ')"
[ "$displays" -eq 4 ] || { echo "FAIL: $displays different displays for 4 servers"; exit 1; }
