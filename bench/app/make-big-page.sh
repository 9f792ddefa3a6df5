#!/usr/bin/env bash
# Writes a bigger page made of the standard 10 MB page: its head and foot once,
# the sections between <main> and </main> repeated COPIES times (5: about 50 MB).
#   bench/app/make-big-page.sh PAGE OUT [COPIES]
set -euo pipefail
page=$1
out=$2
copies=${3:-5}
open=$(grep -n -m1 -x "<main>" "$page" | cut -d: -f1)
close=$(grep -n -m1 -x "</main>" "$page" | cut -d: -f1)
if [ -z "$open" ] || [ -z "$close" ]; then
  echo "no <main> section in $page" >&2
  exit 1
fi
{
  head -n "$open" "$page"
  for _ in $(seq "$copies"); do
    sed -n "$((open + 1)),$((close - 1))p" "$page"
  done
  tail -n "+$close" "$page"
} > "$out"
