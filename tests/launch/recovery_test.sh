#!/usr/bin/env bash
# Types into a real page in the real program under Xvfb, kills the program
# with SIGKILL once its recovery copy is written, starts it again, answers
# Yes to the restore question and saves: the page must hold the typed text.
# Then the same after a normal save, where no question may appear.
set -euo pipefail
export X_SESSION="$(cd "$(dirname "$0")/.." && pwd)/launch/x-session.sh"
binary=$1
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 0; }
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/mirevo"
export XDG_DATA_HOME="$work/data"
cd "$work"
printf '<p>old</p>\n' > page.html
source "$X_SESSION"
run_with_x_server 1024x768x24 bash -c '
  set -euo pipefail
  source "$X_SESSION"
  wait_for_x_server
  copies="$XDG_DATA_HOME/mirevo/recovery"

  window() { # waits for a window of this exact title and prints its id
    for i in $(seq 1 600); do
      id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
      [ -n "${id:-}" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    echo "window \"$1\" did not appear" >&2; return 1
  }
  save() { # File > Save through the keyboard
    xdotool windowfocus --sync "$1"; xdotool key alt+f; sleep 0.3; xdotool key s; sleep 0.5
  }

  # 1. Typed text survives SIGKILL.
  ./mirevo page.html & pid=$!
  main=$(window "Mirevo　－　page.html")
  xdotool windowfocus --sync "$main"; sleep 0.3
  xdotool key ctrl+End; xdotool type --delay 30 "typed"
  for i in $(seq 1 150); do ls "$copies"/*.mrec >/dev/null 2>&1 && break; sleep 0.1; done
  ls "$copies"/*.mrec >/dev/null 2>&1 || { echo "no recovery copy was written"; exit 1; }
  sleep 0.3
  kill -9 $pid; wait $pid 2>/dev/null || true
  grep -q typed page.html && { echo "the page was written without a save"; exit 1; }

  ./mirevo page.html & pid=$!
  box=$(window "Mirevo")
  xdotool windowfocus --sync "$box"; sleep 0.3; xdotool key Return
  main=$(window "Mirevo　－　page.html")
  sleep 0.5
  save "$main"
  for i in $(seq 1 50); do grep -q "typed" page.html && break; sleep 0.1; done
  grep -q "typed" page.html || { echo "the restored text was not saved: $(cat page.html)"; exit 1; }
  echo "restored after SIGKILL: $(tr -d "\n" < page.html)"
  kill $pid; wait $pid 2>/dev/null || true

  # 2. After a normal save, no question.
  rm -f "$copies"/*.mrec
  ./mirevo page.html & pid=$!
  main=$(window "Mirevo　－　page.html")
  xdotool windowfocus --sync "$main"; sleep 0.3
  xdotool key ctrl+End; xdotool type --delay 30 "more"
  for i in $(seq 1 150); do ls "$copies"/*.mrec >/dev/null 2>&1 && break; sleep 0.1; done
  save "$main"
  for i in $(seq 1 50); do grep -q "more" page.html && ! ls "$copies"/*.mrec >/dev/null 2>&1 && break; sleep 0.1; done
  ls "$copies"/*.mrec >/dev/null 2>&1 && { echo "the copy outlived the save"; exit 1; }
  kill -9 $pid; wait $pid 2>/dev/null || true
  ./mirevo page.html & pid=$!
  window "Mirevo　－　page.html" >/dev/null
  sleep 1
  if xdotool search --onlyvisible --name "^Mirevo\$" >/dev/null 2>&1; then echo "a restore question appeared after a save"; exit 1; fi
  echo "no question after a normal save"
  kill $pid; wait $pid 2>/dev/null || true
'
