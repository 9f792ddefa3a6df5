#!/usr/bin/env bash
# Installs into a temporary prefix and checks the tree: its file list, the
# desktop entry and metainfo (through their validators), the icons' sizes and
# the man page.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
export LC_ALL=C.UTF-8

cmake --install "$build" --prefix "$prefix" >/dev/null
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
if ! diff -u "$here/installed-files.txt" <(echo "$actual"); then
  echo "FAIL: installed files differ from installed-files.txt"; exit 1
fi
[ -x "$prefix/bin/mirevo" ] || { echo "FAIL: bin/mirevo is not executable"; exit 1; }
"$prefix/bin/mirevo" --version | grep -qx "mirevo 1.45" || { echo "FAIL: installed --version"; exit 1; }

desktop=$prefix/share/applications/org.example.mirevo.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; echo "FAIL: desktop entry"; exit 1; }
if grep -E "(error|warning):" <<<"$out"; then echo "FAIL: desktop entry warnings"; exit 1; fi
[ -n "$out" ] && echo "$out"
for line in "Name=Mirevo" "Exec=mirevo %f" "Icon=org.example.mirevo" \
            "Categories=Development;WebDevelopment;TextEditor;" \
            "MimeType=text/html;application/xhtml+xml;text/plain;"; do
  grep -qxF "$line" "$desktop" || { echo "FAIL: desktop entry lacks $line"; exit 1; }
done
grep -q '^GenericName\[ja\]=.*エディタ' "$desktop" || { echo "FAIL: Japanese GenericName"; exit 1; }
grep -q '^Comment\[ja\]=' "$desktop" || { echo "FAIL: Japanese Comment"; exit 1; }

appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.example.mirevo.metainfo.xml" \
  || { echo "FAIL: metainfo"; exit 1; }

for size in 48 256; do
  got=$(identify -format "%wx%h" "$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.mirevo.png")
  [ "$got" = "${size}x${size}" ] || { echo "FAIL: ${size} px icon is $got"; exit 1; }
  # Drawn, not blank: the picture has its colours.
  colours=$(convert "$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.mirevo.png" -format "%k" info:)
  [ "$colours" -gt 8 ] || { echo "FAIL: ${size} px icon has $colours colours"; exit 1; }
done

warnings=$(groff -man -ww -z -K utf8 "$prefix/share/man/man1/mirevo.1" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; echo "FAIL: man page warnings"; exit 1; }
MANWIDTH=80 man -l "$prefix/share/man/man1/mirevo.1" 2>/dev/null | grep -q "editor for writing HTML pages" \
  || { echo "FAIL: man page does not render"; exit 1; }
echo "install tree: $(wc -l <"$here/installed-files.txt") files, validators pass"
