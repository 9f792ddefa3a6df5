#!/usr/bin/env bash
# A page opened through the desktop: with the installed desktop entry as the
# default for HTML, `xdg-open page.html` starts the installed program on it.
# Ctrl+Q then closes it, and the settings land in the user's configuration
# folder, not beside the installed executable.
set -euo pipefail
export X_SESSION="$(cd "$(dirname "$0")/.." && pwd)/launch/x-session.sh"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/run
export XDG_DATA_DIRS=$prefix/share:/usr/share PATH=$prefix/bin:/usr/bin:/bin:$PATH
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset BROWSER XDG_CURRENT_DESKTOP DESKTOP_SESSION || true
xdg-mime default org.example.mirevo.desktop text/html
default=$(xdg-mime query default text/html)
[ "$default" = org.example.mirevo.desktop ] || { echo "FAIL: default for text/html is '$default'"; exit 1; }

printf '<!DOCTYPE html>\n<HTML>\n<HEAD>\n<TITLE>t</TITLE>\n</HEAD>\n<BODY>\n<P>page</P>\n</BODY>\n</HTML>\n' \
  >"$work/page.html"
export WORK=$work
source "$X_SESSION"
run_with_x_server 1024x768x24 bash -c '
  set -euo pipefail
  source "$X_SESSION"
  wait_for_x_server
  xdg-open "$WORK/page.html" &
  title="Mirevo　－　page.html"
  open() { xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n1 | awk "{print \$1}"; }
  for i in $(seq 1 600); do
    id=$(open) || true
    [ -n "${id:-}" ] && break
    sleep 0.1
  done
  [ -n "${id:-}" ] || { echo "FAIL: window \"$title\" did not appear"; exit 1; }
  echo "xdg-open started the installed program on the page (window $id)"
  # Focus once the window is mapped (focusing it earlier is an X error).
  for i in $(seq 1 100); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && xdotool windowfocus --sync "$id" 2>/dev/null && break
    sleep 0.1
  done
  sleep 0.3
  xdotool key --clearmodifiers ctrl+q
  for i in $(seq 1 100); do
    [ -z "$(open)" ] && break
    sleep 0.1
  done
  [ -z "$(open)" ] || { echo "FAIL: Ctrl+Q did not close the window"; exit 1; }
'
settings=$XDG_CONFIG_HOME/mirevo/mirevo.ini
[ -f "$settings" ] || { echo "FAIL: no settings file at $settings"; exit 1; }
grep -q "page.html" "$settings" || { echo "FAIL: the opened page is not in the recent files"; exit 1; }
[ ! -e "$prefix/bin/mirevo.ini" ] || { echo "FAIL: settings written beside the installed program"; exit 1; }
echo "settings kept in $settings"
