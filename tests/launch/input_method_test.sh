#!/usr/bin/env bash
# Japanese typed through a real input method: ibus with the Anthy engine under
# Xvfb, the real program with QT_IM_MODULE=ibus, romaji typed with xdotool,
# converted and committed. The page is then saved with Ctrl+S and must hold
# the converted text exactly once; Ctrl+Z takes the whole commit back in one
# step. Exits 77 (skipped) only when the input method cannot start.
# SHOTS=folder keeps screenshots of the preedit and the candidate window.
set -euo pipefail
export X_SESSION="$(cd "$(dirname "$0")/.." && pwd)/launch/x-session.sh"
binary=$1
skip() { echo "SKIP: $*"; exit 77; }
for tool in ibus-daemon ibus dbus-run-session xdotool Xvfb; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/libexec/ibus-engine-anthy ] || skip "ibus-anthy is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/mirevo"
: >"$work/page.txt"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The engine is a Python program of the system's: its interpreter first.
export PATH=/usr/bin:/bin:$PATH
export NO_AT_BRIDGE=1 GTK_A11Y=none
export WORK=$work SHOTS=${SHOTS:-}
cd "$work"

source "$X_SESSION"
set +e
run_with_x_server 1024x768x24 dbus-run-session -- bash -c '
  set -euo pipefail
  skip() { echo "SKIP: $*"; exit 77; }
  shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png" || true; }
  source "$X_SESSION"
  wait_for_x_server
  # Anthy starts in Latin mode unless told otherwise: Hiragana (0).
  gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0 2>/dev/null || true
  ibus-daemon --daemonize --replace --xim --cache=refresh >"$WORK/ibus.log" 2>&1 \
    || skip "ibus-daemon did not start"
  engine=""
  for i in $(seq 1 100); do
    ibus engine anthy >/dev/null 2>&1 || true
    engine=$(ibus engine 2>/dev/null || true)
    [ "$engine" = anthy ] && break
    sleep 0.2
  done
  [ "$engine" = anthy ] || skip "the Anthy engine did not start (engine: ${engine:-none})"

  ./mirevo page.txt & pid=$!
  title="Mirevo　－　page.txt"
  window() { xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n1 | awk "{print \$1}"; }
  for i in $(seq 1 600); do
    id=$(window) || true
    [ -n "${id:-}" ] && break
    sleep 0.1
  done
  [ -n "${id:-}" ] || { echo "FAIL: window \"$title\" did not appear"; exit 1; }
  # Focus once the window is mapped (focusing it earlier is an X error).
  for i in $(seq 1 100); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && xdotool windowfocus --sync "$id" 2>/dev/null && break
    sleep 0.1
  done
  # Ctrl+S, then the file once it differs from what it was (at most 10 s).
  save() {
    local before; before=$(cat page.txt)
    xdotool key ctrl+s
    for i in $(seq 1 100); do [ "$(cat page.txt)" != "$before" ] && break; sleep 0.1; done
  }
  # The engine is set once the window has the focus, so that ibus gives it
  # to the input context of the window. A loaded machine may still let the first
  # keys go by as plain Latin: the text is then cleared and typed again.
  for attempt in 1 2 3; do
    sleep $((attempt * 2 - 1))
    ibus engine anthy >/dev/null 2>&1 || true
    sleep 0.5
    xdotool key ctrl+a Delete
    xdotool type --delay 80 nihongo
    sleep 0.8
    shot preedit
    # Space converts, a second space opens the candidate list on the next
    # candidate, Up goes back to the first, Return commits it.
    xdotool key --delay 300 space space
    sleep 1
    shot candidates
    xdotool key --delay 300 Up
    sleep 0.5
    shot chosen
    xdotool key Return
    sleep 0.5
    save
    grep -q "nihongo" page.txt || break
    echo "try $attempt: the input method was not ready, the keys came as Latin"
  done
  cp page.txt committed.txt
  xdotool key ctrl+z
  sleep 0.3
  save
  cp page.txt undone.txt
  xdotool key ctrl+q
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill $pid 2>/dev/null || true
' 2>"$work/session.log"
rc=$?
set -e
[ $rc -eq 77 ] && exit 77
[ $rc -eq 0 ] || { echo "FAIL: the session ended with $rc"; cat "$work/session.log" "$work/ibus.log"; exit 1; }
committed=$(cat "$work/committed.txt")
undone=$(cat "$work/undone.txt")
echo "committed text: '$committed'; after one undo: '$undone'"
[ "$committed" = "日本語" ] || { echo "FAIL: expected 日本語 once"; exit 1; }
[ -z "$undone" ] || { echo "FAIL: one undo should take the whole commit back"; exit 1; }
