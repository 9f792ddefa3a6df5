#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks it: its
# Depends field (libraries found by dpkg-shlibdeps plus the run-time
# packages), its files under /usr, and that dpkg accepts it on this system.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LC_ALL=C.UTF-8

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/mirevo_*.deb)
echo "package: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = mirevo ] || { echo "FAIL: package name"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.45 ] || { echo "FAIL: version"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Split into package names, one a line, alternatives included.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$')
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
            fonts-noto-cjk qt6-translations-l10n libqt6svg6; do
  grep -qx "$need" <<<"$names" || { echo "FAIL: Depends lacks $need"; exit 1; }
done
grep -q '^libicu' <<<"$names" || { echo "FAIL: Depends lacks the ICU library"; exit 1; }
# Every dependency is a package that exists here (setup installs them all).
for name in $names; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" \
    || { echo "FAIL: Depends names $name, which is not installed here"; exit 1; }
done

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
diff -u "$here/installed-files.txt" <(echo "$files") || { echo "FAIL: package files"; exit 1; }
# The packaged program is stripped of its debugging symbols and still runs.
dpkg-deb -x "$deb" "$out/root"
"$out/root/usr/bin/mirevo" --version | grep -qx "mirevo 1.45" || { echo "FAIL: packaged program"; exit 1; }
if file "$out/root/usr/bin/mirevo" | grep -q "with debug_info"; then
  echo "FAIL: the packaged program keeps its debugging symbols"; exit 1
fi
echo "package size: $(stat -c %s "$deb") bytes"
